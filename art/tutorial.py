#!/usr/bin/env python3
"""Writes the tutorial's slideshow frames art/Tutorial/frame_<page>_<n>.svg (620 x 620).

Each frame is a simplified phone screen in the app's palette: page 1 shows the six field cards
and a tap on one, then the study list it opens; page 2 walks the study steps of a chapter, one
highlighted per frame; page 3 highlights the header's buttons one after another; the pointer
hints over them are the layout's. No text: the
captions are translated text widgets. Run it after changing it and commit the SVG files.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Tutorial")

INK = "#1B2430"
INK2 = "#56606E"
PRIMARY = "#2A96FF"
PRIMARY_STRONG = "#1A6FD1"
SOFT = "#E6F2FF"
LINE = "#E2E7EE"
BG = "#F3F6FA"
SUCCESS = "#197A42"
WARNING = "#F5A524"
ACCENTS = ["#16A5B8", "#7C4DFF", "#E8508E", "#3D63E6", "#E8891C", "#1E9E6A"]

# The phone's screen inside the frame.
SX, SY, SW, SH = 170, 40, 280, 540


def phone(screen):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="620" height="620" viewBox="0 0 620 620">'
        f'<circle cx="310" cy="310" r="300" fill="{SOFT}"/>'
        '<ellipse cx="310" cy="596" rx="170" ry="14" fill="#000" opacity="0.07"/>'
        f'<rect x="{SX - 14}" y="{SY - 14}" width="{SW + 28}" height="{SH + 28}" rx="44" fill="{INK}"/>'
        f'<clipPath id="screen"><rect x="{SX}" y="{SY}" width="{SW}" height="{SH}" rx="32"/></clipPath>'
        f'<g clip-path="url(#screen)"><rect x="{SX}" y="{SY}" width="{SW}" height="{SH}" fill="{BG}"/>{screen}</g>'
        "</svg>\n"
    )


def header(highlight=None):
    """The header bar: logo, and on the right the how-to, settings and home buttons."""
    out = [f'<rect x="{SX}" y="{SY}" width="{SW}" height="64" fill="#fff"/>',
           f'<rect x="{SX}" y="{SY + 64}" width="{SW}" height="2" fill="{LINE}"/>',
           f'<rect x="{SX + 16}" y="{SY + 16}" width="32" height="32" rx="9" fill="{PRIMARY}"/>']
    for i, name in enumerate(["home", "tutorial", "settings"]):
        cx = SX + SW - 28 - i * 44
        cy = SY + 32
        if name == highlight:
            out.append(f'<circle cx="{cx}" cy="{cy}" r="22" fill="{PRIMARY}" opacity="0.2"/>')
        colour = PRIMARY_STRONG if name == highlight else INK2
        if name == "home":
            out.append(f'<path d="M{cx - 11} {cy + 10} V{cy - 2} L{cx} {cy - 12} L{cx + 11} {cy - 2} V{cy + 10} Z" fill="{colour}"/>')
        elif name == "tutorial":
            out.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="none" stroke="{colour}" stroke-width="4"/>'
                       f'<rect x="{cx - 2}" y="{cy - 2}" width="4" height="9" rx="2" fill="{colour}"/>'
                       f'<circle cx="{cx}" cy="{cy - 7}" r="2.5" fill="{colour}"/>')
        else:
            out.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="none" stroke="{colour}" stroke-width="6" stroke-dasharray="5 4"/>'
                       f'<circle cx="{cx}" cy="{cy}" r="5" fill="{colour}"/>')
    return "".join(out)


def tap(cx, cy):
    """Where the learner is shown to touch. The frame leaves it empty: the tutorial layout places an
    animated pointer hint (Images/Tutorial/pointer_*) there, at these frame coordinates (app/layouts/
    TutorialLayout.cpp, kPointers)."""
    return ""


def field_cards(tapped=None):
    out = [header()]
    for i, accent in enumerate(ACCENTS):
        x = SX + 20 + (i % 2) * 126
        y = SY + 90 + (i // 2) * 142
        out.append(f'<rect x="{x}" y="{y}" width="114" height="128" rx="18" fill="#fff"/>')
        out.append(f'<rect x="{x + 12}" y="{y + 12}" width="90" height="76" rx="12" fill="{accent}" opacity="0.85"/>')
        out.append(f'<circle cx="{x + 57}" cy="{y + 50}" r="20" fill="#fff" opacity="0.85"/>')
        out.append(f'<rect x="{x + 22}" y="{y + 100}" width="70" height="12" rx="6" fill="{LINE}"/>')
    if tapped is not None:
        x = SX + 20 + (tapped % 2) * 126 + 57
        y = SY + 90 + (tapped // 2) * 142 + 64
        out.append(tap(x, y))
    return "".join(out)


def study_list(highlight=None, done=0):
    """A chapter's seven steps as a winding path of round buttons."""
    out = [header(),
           f'<rect x="{SX}" y="{SY + 66}" width="{SW}" height="120" fill="{ACCENTS[0]}" opacity="0.18"/>',
           f'<circle cx="{SX + 70}" cy="{SY + 130}" r="36" fill="#fff"/>',
           f'<circle cx="{SX + 70}" cy="{SY + 122}" r="14" fill="{ACCENTS[0]}"/>',
           f'<path d="M{SX + 50} {SY + 152} C{SX + 54} {SY + 136} {SX + 86} {SY + 136} {SX + 90} {SY + 152} Z" fill="{ACCENTS[0]}"/>',
           f'<rect x="{SX + 122}" y="{SY + 112}" width="130" height="16" rx="8" fill="#fff"/>',
           f'<rect x="{SX + 122}" y="{SY + 138}" width="90" height="12" rx="6" fill="#fff" opacity="0.7"/>']
    points = [(SX + 70, SY + 230), (SX + 160, SY + 270), (SX + 220, SY + 330), (SX + 140, SY + 370),
              (SX + 60, SY + 420), (SX + 140, SY + 470), (SX + 220, SY + 510)]
    path = " ".join(f"{'M' if i == 0 else 'L'}{x} {y}" for i, (x, y) in enumerate(points))
    out.append(f'<path d="{path}" fill="none" stroke="{LINE}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    for i, (x, y) in enumerate(points):
        lit = i == highlight
        fill = PRIMARY if lit else (SUCCESS if i < done else "#fff")
        out.append(f'<circle cx="{x}" cy="{y}" r="{30 if lit else 24}" fill="{fill}"/>')
        mark = "#fff" if lit or i < done else INK2
        if i < done and not lit:
            out.append(f'<path d="M{x - 10} {y} L{x - 3} {y + 8} L{x + 11} {y - 8}" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            out.append(f'<circle cx="{x}" cy="{y}" r="8" fill="{mark}"/>')
    if highlight is not None:
        x, y = points[highlight]
        out.append(tap(x + 18, y + 18))
    return "".join(out)


def header_hint(button):
    index = {"settings": 2, "tutorial": 1, "home": 0}[button]
    out = [study_list(None, done=2).replace(header(), header(button), 1)]
    out.append(tap(SX + SW - 28 - index * 44 + 8, SY + 32 + 16))
    return "".join(out)


FRAMES = {
    "frame_1_1": lambda: field_cards(),
    "frame_1_2": lambda: field_cards(tapped=0),
    "frame_1_3": lambda: study_list(),
    "frame_2_1": lambda: study_list(0, 0),
    "frame_2_2": lambda: study_list(1, 1),
    "frame_2_3": lambda: study_list(3, 3),
    "frame_2_4": lambda: study_list(5, 5),
    "frame_3_1": lambda: header_hint("settings"),
    "frame_3_2": lambda: header_hint("tutorial"),
    "frame_3_3": lambda: header_hint("home"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in FRAMES.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(phone(draw()))
    print(f"wrote {len(FRAMES)} tutorial frames to {OUT}")


if __name__ == "__main__":
    main()
