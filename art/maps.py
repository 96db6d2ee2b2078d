#!/usr/bin/env python3
"""Writes the introduction's map sources (Introduce/map_<country>.svg): one stylised world with a
route from the learner's country to Korea, so each language sees its own starting point. The
continents are loose shapes on an equirectangular grid (x = longitude, y = latitude); the pins sit
at the capitals. Run it after a change and commit the SVG files it writes.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
W, H = 960, 600


def xy(lon, lat):
    return (lon + 180) / 360 * W, (80 - lat) / 140 * H


def shape(points):
    pts = [xy(lon, lat) for lon, lat in points]
    d = f"M{pts[0][0]:.0f} {pts[0][1]:.0f} " + " ".join(f"L{x:.0f} {y:.0f}" for x, y in pts[1:]) + " Z"
    return f'<path d="{d}" fill="#D6E9FF" stroke="#D6E9FF" stroke-width="18" stroke-linejoin="round"/>'


CONTINENTS = [
    [(-165, 68), (-140, 70), (-95, 72), (-65, 62), (-55, 50), (-80, 30), (-97, 18), (-85, 10), (-105, 20), (-118, 32), (-125, 48), (-150, 58)],
    [(-80, 10), (-60, 6), (-35, -6), (-40, -22), (-58, -38), (-70, -52), (-75, -20), (-80, -4)],
    [(-10, 36), (-8, 44), (-5, 58), (20, 70), (60, 70), (100, 76), (140, 72), (175, 66), (160, 58), (140, 48), (130, 40), (122, 30),
     (110, 20), (104, 10), (98, 16), (90, 22), (78, 8), (70, 22), (58, 24), (44, 14), (36, 30), (28, 36), (10, 38)],
    [(-16, 30), (10, 36), (32, 31), (44, 12), (50, 10), (40, -16), (30, -34), (18, -34), (12, -10), (8, 4), (-16, 14)],
    [(96, 4), (106, -6), (120, -8), (140, -6), (150, -10), (128, -4), (116, 2), (104, 2)],
    [(114, -22), (128, -14), (142, -12), (152, -26), (146, -38), (132, -32), (116, -34)],
]

KOREA = (127, 37.5)
ORIGINS = {
    "map_usa": ((-77, 39), "#3D63E6"),
    "map_rus": ((37.6, 55.7), "#7C4DFF"),
    "map_chn": ((116.4, 39.9), "#E5484D"),
    "map_idn": ((106.8, -6.2), "#E8891C"),
    "map_vnm": ((105.8, 21.0), "#1E9E6A"),
}


def pin(x, y, color, scale=1.0):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({scale})">'
            f'<ellipse cx="0" cy="2" rx="12" ry="5" fill="#000" opacity="0.15"/>'
            f'<path d="M0 0 C-6 -14 -22 -26 -22 -42 a22 22 0 0 1 44 0 C22 -26 6 -14 0 0 Z" fill="{color}"/>'
            f'<circle cx="0" cy="-42" r="9" fill="#fff"/></g>')


def world():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="2" fill="#C3D6EA"/>'
                   for x in range(24, W, 48) for y in range(24, H, 48))
    return (f'<rect width="{W}" height="{H}" rx="40" fill="#F3F8FF"/>' + dots + "".join(shape(c) for c in CONTINENTS))


def route(a, b):
    (x1, y1), (x2, y2) = xy(*a), xy(*b)
    lift = max(60.0, abs(x2 - x1) * 0.35)
    cx, cy = (x1 + x2) / 2, min(y1, y2) - lift
    return (f'<path d="M{x1:.0f} {y1:.0f} Q{cx:.0f} {cy:.0f} {x2:.0f} {y2:.0f}" fill="none" stroke="#2A96FF" '
            'stroke-width="7" stroke-dasharray="2 16" stroke-linecap="round"/>')


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            + world() + body + "</svg>\n")


def write(path, text):
    # Leaves unchanged files alone so the build does not redraw them.
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    out = HERE / "Introduce"
    kx, ky = xy(*KOREA)
    korea_rings = (f'<circle cx="{kx:.0f}" cy="{ky:.0f}" r="46" fill="#2A96FF" opacity="0.12"/>'
                   f'<circle cx="{kx:.0f}" cy="{ky:.0f}" r="26" fill="#2A96FF" opacity="0.2"/>')
    for name, (origin, color) in ORIGINS.items():
        ox, oy = xy(*origin)
        body = korea_rings + route(origin, KOREA) + pin(ox, oy, color, 0.9) + pin(kx, ky, "#2A96FF", 1.15)
        write(out / f"{name}.svg", svg(body))
    write(out / "map_kor.svg", svg(korea_rings + pin(kx, ky, "#2A96FF", 1.3)))


if __name__ == "__main__":
    main()
