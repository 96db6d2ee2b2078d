#!/usr/bin/env python3
"""Writes the quiz pictures of the travel chapters from 3 on, art/Quiz/Ex/1_<chapter>_<filename>.svg.

The same style and frame as art/quiz.py (whose helpers it uses): one flat scene per picture, no
outlines and no text. The travel chapters keep their scenes here so that each field's pictures
can grow without every writer editing one list. Run it after adding a scene and commit the SVG
files it writes.
"""
import math

from quiz import ACCENTS, INK, LINE, PRIMARY, PRIMARY_SOFT, WARNING, frame, write_scenes


def cloud(x, y, s=1.0, opacity=1.0):
    return (
        f'<g transform="translate({x} {y}) scale({s})" opacity="{opacity}">'
        '<circle cx="0" cy="0" r="26" fill="#fff"/><circle cx="30" cy="-10" r="32" fill="#fff"/>'
        '<circle cx="64" cy="2" r="24" fill="#fff"/><rect x="-10" y="0" width="86" height="24" rx="12" fill="#fff"/>'
        "</g>"
    )


def window_seat(category):
    """1_3_f1: a plane seat beside an oval cabin window, clouds and the sea outside (창가 자리)."""
    accent, _, dark = ACCENTS[category]
    wall = (
        '<rect x="150" y="60" width="660" height="390" rx="40" fill="#fff"/>'
        f'<rect x="150" y="60" width="660" height="26" rx="13" fill="{LINE}"/>'
    )
    # The window: a rounded frame with sky, two clouds and a strip of sea, clipped to its shape.
    window = (
        '<defs><clipPath id="pane"><rect x="262" y="120" width="170" height="230" rx="85"/></clipPath></defs>'
        f'<rect x="246" y="104" width="202" height="262" rx="101" fill="{LINE}"/>'
        '<g clip-path="url(#pane)">'
        f'<rect x="262" y="120" width="170" height="230" fill="{PRIMARY_SOFT}"/>'
        f'<rect x="262" y="280" width="170" height="70" fill="{PRIMARY}" opacity="0.45"/>'
        f'{cloud(290, 180, 0.8)}{cloud(350, 240, 0.6, 0.9)}'
        f'<circle cx="398" cy="196" r="16" fill="{WARNING}"/>'
        "</g>"
        f'<rect x="262" y="120" width="170" height="40" rx="20" fill="{INK}" opacity="0.12"/>'
    )
    # The seat, seen from the aisle: backrest, headrest cover, cushion and armrest.
    seat = (
        f'<rect x="486" y="150" width="170" height="250" rx="44" fill="{accent}"/>'
        f'<rect x="508" y="164" width="126" height="58" rx="20" fill="#fff" opacity="0.9"/>'
        f'<rect x="466" y="346" width="230" height="72" rx="28" fill="{dark}"/>'
        f'<rect x="640" y="300" width="86" height="26" rx="13" fill="{INK}" opacity="0.8"/>'
        f'<rect x="690" y="320" width="22" height="96" rx="10" fill="{INK}" opacity="0.8"/>'
    )
    return frame(category, wall + window + seat)


def twin_room(category):
    """1_4_f1: a hotel room with two single beds side by side and a lamp between them (트윈룸)."""
    accent, _, dark = ACCENTS[category]
    wall = (
        '<rect x="120" y="70" width="720" height="330" rx="30" fill="#fff"/>'
        f'<rect x="120" y="330" width="720" height="70" rx="0" fill="{LINE}"/>'
        f'<rect x="390" y="110" width="180" height="110" rx="12" fill="{PRIMARY_SOFT}"/>'
        f'<rect x="402" y="122" width="156" height="86" rx="8" fill="{PRIMARY}" opacity="0.25"/>'
    )

    def bed(x):
        return (
            f'<rect x="{x}" y="210" width="190" height="60" rx="16" fill="{dark}"/>'
            f'<rect x="{x - 10}" y="262" width="210" height="120" rx="22" fill="#fff"/>'
            f'<rect x="{x - 10}" y="300" width="210" height="82" rx="22" fill="{accent}"/>'
            f'<rect x="{x + 30}" y="240" width="130" height="40" rx="18" fill="{PRIMARY_SOFT}"/>'
            f'<rect x="{x}" y="376" width="14" height="40" rx="6" fill="{INK}" opacity="0.6"/>'
            f'<rect x="{x + 176}" y="376" width="14" height="40" rx="6" fill="{INK}" opacity="0.6"/>'
        )

    lamp = (
        f'<rect x="450" y="300" width="60" height="100" rx="10" fill="{INK}" opacity="0.75"/>'
        f'<rect x="474" y="250" width="12" height="52" fill="{INK}" opacity="0.75"/>'
        f'<path d="M446 256 L514 256 L498 212 L462 212 Z" fill="{WARNING}"/>'
    )
    return frame(category, wall + bed(210) + bed(560) + lamp)


def rain_and_umbrella(category):
    """1_5_f1: a rain cloud with falling drops over an open umbrella (우천 시, in case of rain)."""
    accent, _, dark = ACCENTS[category]
    cloud_shape = (
        '<g transform="translate(300 70)">'
        '<circle cx="80" cy="90" r="62" fill="#9AA7B8"/><circle cx="170" cy="60" r="80" fill="#9AA7B8"/>'
        '<circle cx="270" cy="92" r="60" fill="#9AA7B8"/><rect x="40" y="90" width="280" height="64" rx="32" fill="#9AA7B8"/>'
        "</g>"
    )
    drops = "".join(
        f'<path d="M{x} {y} c-7 12 -10 18 -10 23 a10 10 0 0 0 20 0 c0 -5 -3 -11 -10 -23 Z" fill="{PRIMARY}" opacity="0.8"/>'
        for x, y in ((350, 250), (420, 232), (500, 258), (580, 236), (650, 252), (385, 300), (615, 296))
    )
    umbrella = (
        '<g transform="translate(96 150) scale(0.8)">'
        f'<path d="M300 360 C300 280 380 236 480 236 C580 236 660 280 660 360 Z" fill="{accent}"/>'
        f'<path d="M300 360 C330 340 360 340 390 360 C420 340 450 340 480 360 C510 340 540 340 570 360 C600 340 630 340 660 360 Z" fill="{dark}"/>'
        f'<rect x="474" y="350" width="12" height="80" fill="{INK}"/>'
        f'<path d="M486 428 C486 450 452 450 452 430" stroke="{INK}" stroke-width="12" fill="none" stroke-linecap="round"/>'
        f'<rect x="474" y="222" width="12" height="18" rx="4" fill="{INK}"/>'
        "</g>"
    )
    return frame(category, cloud_shape + drops + umbrella)


def luggage_cart(category):
    """1_6_f1: an airport luggage cart loaded with two suitcases (카트)."""
    accent, _, dark = ACCENTS[category]
    cart = (
        f'<path d="M300 120 L340 120 L380 380 L660 380" stroke="{INK}" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<rect x="370" y="372" width="300" height="22" rx="10" fill="{INK}"/>'
        f'<circle cx="420" cy="420" r="28" fill="{INK}"/><circle cx="420" cy="420" r="10" fill="{LINE}"/>'
        f'<circle cx="630" cy="420" r="28" fill="{INK}"/><circle cx="630" cy="420" r="10" fill="{LINE}"/>'
    )
    big = (
        f'<rect x="392" y="200" width="170" height="170" rx="20" fill="{accent}"/>'
        f'<rect x="450" y="176" width="54" height="30" rx="10" fill="none" stroke="{dark}" stroke-width="10"/>'
        f'<rect x="430" y="200" width="14" height="170" fill="{dark}" opacity="0.5"/>'
        f'<rect x="510" y="200" width="14" height="170" fill="{dark}" opacity="0.5"/>'
    )
    small = (
        f'<rect x="572" y="250" width="96" height="120" rx="16" fill="{WARNING}"/>'
        f'<rect x="600" y="230" width="40" height="24" rx="8" fill="none" stroke="#C7801A" stroke-width="8"/>'
        f'<rect x="572" y="296" width="96" height="12" fill="#fff" opacity="0.6"/>'
    )
    return frame(category, cart + big + small)


def palace_gate(category):
    """1_7_f1: a Korean palace gate with a curved tiled roof and red pillars (궁)."""
    accent, _, dark = ACCENTS[category]
    red = "#C8453A"
    wall = (
        '<rect x="150" y="300" width="660" height="140" fill="#E9DCC7"/>'
        '<rect x="150" y="300" width="660" height="18" fill="#D8C7AC"/>'
    )
    body = (
        '<rect x="270" y="230" width="420" height="210" fill="#F3E9D8"/>'
        f'<rect x="290" y="240" width="30" height="200" fill="{red}"/>'
        f'<rect x="640" y="240" width="30" height="200" fill="{red}"/>'
        f'<path d="M380 440 V330 A100 100 0 0 1 580 330 V440 Z" fill="{INK}" opacity="0.85"/>'
        f'<rect x="270" y="226" width="420" height="22" fill="{accent}"/>'
        f'<rect x="270" y="248" width="420" height="10" fill="{dark}"/>'
    )
    # The roof: a wide band whose ends curve upward, with a ridge on top.
    roof = (
        f'<path d="M170 214 C230 232 300 226 340 200 L620 200 C660 226 730 232 790 214 '
        f'C770 236 730 246 690 246 L270 246 C230 246 190 236 170 214 Z" fill="{INK}"/>'
        f'<path d="M250 200 C300 170 340 150 380 132 L580 132 C620 150 660 170 710 200 Z" fill="#3A4656"/>'
        f'<rect x="370" y="120" width="220" height="16" rx="6" fill="{INK}"/>'
        f'<path d="M360 128 C350 118 346 108 350 100 L372 120 Z" fill="{INK}"/>'
        f'<path d="M600 128 C610 118 614 108 610 100 L588 120 Z" fill="{INK}"/>'
    )
    return frame(category, wall + body + roof)


def side_dishes(category):
    """1_8_f1: a Korean table with a bowl of rice and many small side-dish bowls around it (반찬)."""
    accent, _, dark = ACCENTS[category]
    table = (
        '<ellipse cx="480" cy="330" rx="330" ry="120" fill="#000" opacity="0.06"/>'
        '<ellipse cx="480" cy="316" rx="330" ry="120" fill="#C98B5A"/>'
        '<ellipse cx="480" cy="306" rx="318" ry="110" fill="#DDA574"/>'
    )

    def bowl(x, y, food, r=46):
        return (
            f'<ellipse cx="{x}" cy="{y + 10}" rx="{r}" ry="{r * 0.42:.0f}" fill="#000" opacity="0.08"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.42:.0f}" fill="#fff"/>'
            f'<ellipse cx="{x}" cy="{y - 4}" rx="{r - 10}" ry="{(r - 10) * 0.4:.0f}" fill="{food}"/>'
        )

    dishes = "".join(bowl(x, y, c) for x, y, c in (
        (300, 280, "#D9452B"), (400, 240, "#5FAE3E"), (560, 240, "#E9B949"),
        (660, 280, "#8C5A3C"), (330, 360, "#5FAE3E"), (630, 360, "#D9452B")))
    rice = (
        f'<ellipse cx="480" cy="330" rx="62" ry="26" fill="{dark}"/>'
        '<path d="M430 322 C440 280 520 280 530 322 Z" fill="#fff"/>'
        '<ellipse cx="480" cy="322" rx="50" ry="14" fill="#F7F7F2"/>'
    )
    chopsticks = (
        f'<rect x="700" y="330" width="120" height="8" rx="4" fill="{INK}" transform="rotate(-18 700 330)"/>'
        f'<rect x="708" y="344" width="120" height="8" rx="4" fill="{INK}" transform="rotate(-18 708 344)"/>'
    )
    return frame(category, table + dishes + rice + chopsticks)


def calendar_moved_day(category):
    """1_9_f1: a calendar page with one day crossed out and an arrow to another, circled day
    (날짜를 바꾸다, to change the date)."""
    accent, _, dark = ACCENTS[category]
    page = (
        '<rect x="268" y="96" width="424" height="340" rx="24" fill="#000" opacity="0.07" transform="translate(8 8)"/>'
        '<rect x="268" y="96" width="424" height="340" rx="24" fill="#fff"/>'
        f'<path d="M268 120 A24 24 0 0 1 292 96 H668 A24 24 0 0 1 692 120 V160 H268 Z" fill="{accent}"/>'
        f'<rect x="330" y="76" width="16" height="44" rx="8" fill="{INK}"/>'
        f'<rect x="614" y="76" width="16" height="44" rx="8" fill="{INK}"/>'
    )
    cells = "".join(
        f'<rect x="{300 + c * 54}" y="{184 + r * 58}" width="42" height="42" rx="8" fill="{LINE}"/>'
        for r in range(4) for c in range(7)
    )
    crossed = (
        f'<path d="M358 252 L392 286 M392 252 L358 286" stroke="#D9452B" stroke-width="8" stroke-linecap="round"/>'
    )
    circled = f'<circle cx="591" cy="321" r="30" fill="none" stroke="{dark}" stroke-width="8"/>'
    arrow = (
        f'<path d="M396 300 C450 350 520 360 556 334" stroke="{WARNING}" stroke-width="8" fill="none" stroke-linecap="round"/>'
        f'<path d="M540 318 L562 330 L546 350" stroke="{WARNING}" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
    )
    return frame(category, page + cells + crossed + circled + arrow)


def noise_through_the_wall(category):
    """1_10_f1: a hotel bed with a pillow pressed over the sleeper's ears and sound waves coming
    through the wall (소음, noise)."""
    accent, _, dark = ACCENTS[category]
    wall = f'<rect x="640" y="80" width="40" height="360" fill="{LINE}"/>'
    waves = "".join(
        f'<path d="M{x} {y - r} A{r} {r} 0 0 0 {x} {y + r}" stroke="{WARNING}" stroke-width="10" fill="none" stroke-linecap="round"/>'
        for x, y, r in ((620, 200, 30), (596, 200, 58), (572, 200, 86))
    )
    bed = (
        f'<rect x="170" y="240" width="400" height="120" rx="20" fill="#fff"/>'
        f'<rect x="170" y="300" width="400" height="60" rx="20" fill="{accent}"/>'
        f'<rect x="150" y="200" width="28" height="220" rx="10" fill="{dark}"/>'
        f'<rect x="562" y="280" width="24" height="140" rx="10" fill="{dark}"/>'
    )
    sleeper = (
        '<circle cx="250" cy="238" r="40" fill="#EDBB94"/>'
        f'<path d="M214 226 C214 200 286 200 286 226 Z" fill="{INK}"/>'
        f'<rect x="196" y="190" width="118" height="44" rx="20" fill="{PRIMARY_SOFT}" transform="rotate(-12 255 212)"/>'
        f'<path d="M236 248 l10 -6 M258 248 l10 -6" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    )
    return frame(category, wall + waves + bed + sleeper)


def receipt_and_coins(category):
    """1_11_f1: a paper receipt with a torn zigzag edge beside a few coins (영수증)."""
    accent, _, dark = ACCENTS[category]
    # The torn bottom edge: down and up in steps of 10 from right to left.
    torn = " ".join(f"L{570 - i * 10} {446 if i % 2 else 430}" for i in range(1, 19))
    outline = f"M390 90 H570 V430 {torn} Z"
    paper = (
        f'<path d="{outline}" fill="#000" opacity="0.07" transform="translate(8 6)"/>'
        f'<path d="{outline}" fill="#fff"/>'
    )
    lines = "".join(
        f'<rect x="414" y="{y}" width="{w}" height="12" rx="6" fill="{LINE}"/>'
        f'<rect x="{530 - 14}" y="{y}" width="30" height="12" rx="6" fill="{LINE}"/>'
        for y, w in ((150, 80), (182, 96), (214, 70), (246, 88))
    )
    total = (
        f'<rect x="414" y="296" width="132" height="4" fill="{INK}" opacity="0.5"/>'
        f'<rect x="414" y="316" width="60" height="16" rx="6" fill="{accent}"/>'
        f'<rect x="500" y="316" width="46" height="16" rx="6" fill="{dark}"/>'
        f'<rect x="430" y="112" width="100" height="18" rx="8" fill="{INK}" opacity="0.8"/>'
    )
    coins = "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="44" ry="16" fill="#C7801A"/>'
        f'<ellipse cx="{x}" cy="{y - 8}" rx="44" ry="16" fill="{WARNING}"/>'
        for x, y in ((660, 420), (668, 396), (650, 372), (290, 420))
    )
    return frame(category, paper + lines + total + coins)


def star_rating(category):
    """1_12_f1: five stars in a row on a card, four filled and one empty (별점)."""
    accent, _, dark = ACCENTS[category]

    def star(cx, cy, filled):
        points = []
        for i in range(10):
            r = 46 if i % 2 == 0 else 20
            a = math.radians(-90 + i * 36)
            points.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
        fill = WARNING if filled else "#fff"
        stroke = "" if filled else f' stroke="{LINE}" stroke-width="6" stroke-linejoin="round"'
        return f'<polygon points="{" ".join(points)}" fill="{fill}"{stroke}/>'

    card = (
        '<rect x="190" y="170" width="580" height="200" rx="32" fill="#000" opacity="0.07" transform="translate(8 8)"/>'
        '<rect x="190" y="170" width="580" height="200" rx="32" fill="#fff"/>'
        f'<rect x="230" y="306" width="200" height="14" rx="7" fill="{LINE}"/>'
        f'<rect x="230" y="330" width="140" height="14" rx="7" fill="{LINE}"/>'
        f'<circle cx="700" cy="320" r="22" fill="{accent}"/>'
    )
    stars = "".join(star(270 + i * 105, 240, i < 4) for i in range(5))
    return frame(category, card + stars)


# File name (without .svg) -> (category, scene).
SCENES = {
    "1_3_f1": (1, window_seat),
    "1_4_f1": (1, twin_room),
    "1_5_f1": (1, rain_and_umbrella),
    "1_6_f1": (1, luggage_cart),
    "1_7_f1": (1, palace_gate),
    "1_8_f1": (1, side_dishes),
    "1_9_f1": (1, calendar_moved_day),
    "1_10_f1": (1, noise_through_the_wall),
    "1_11_f1": (1, receipt_and_coins),
    "1_12_f1": (1, star_rating),
}


def main():
    write_scenes(SCENES, "quiz pictures")


if __name__ == "__main__":
    main()
