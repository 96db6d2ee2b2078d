#!/usr/bin/env python3
"""Writes the quiz pictures of the cosmetics chapters from 2 on, art/Quiz/Ex/3_<chapter>_<filename>.svg.

Same frame, palette and rules as art/quiz.py (one flat object, no outlines, no text: the picture
must not give its answer away in writing); kept apart so that the cosmetics scenes grow here
without touching the shared list. What each picture shows is the row's `remark` in the Exercise_
tables. Run it after adding a scene and commit the SVG files it writes.
"""

from quiz import ACCENTS, INK, LINE, SKINS, WARNING, frame, write_scenes

CATEGORY = 3


def magnifier_over_pores(category):
    """3_2_f1: a magnifying glass over a patch of skin showing tiny pores (모공)."""
    accent, _, dark = ACCENTS[category]
    skin = SKINS[0]
    patch = (
        f'<rect x="200" y="150" width="560" height="290" rx="120" fill="{skin}"/>'
        '<ellipse cx="330" cy="220" rx="90" ry="30" fill="#fff" opacity="0.35"/>'
    )
    # Pores are scattered evenly under the lens and fainter outside it.
    pores_out = "".join(
        f'<circle cx="{x}" cy="{y}" r="3" fill="#B97D55" opacity="0.35"/>'
        for x, y in [(250, 300), (290, 380), (330, 260), (610, 200), (700, 320), (660, 400), (560, 410)]
    )
    lens_cx, lens_cy, r = 470, 290, 118
    pores_in = "".join(
        f'<circle cx="{lens_cx + dx}" cy="{lens_cy + dy}" r="8" fill="#9C6240" opacity="0.75"/>'
        for dx, dy in [(-60, -40), (-10, -62), (44, -36), (-70, 18), (-18, -4), (36, 14),
                       (72, -6), (-44, 62), (8, 50), (58, 58)]
    )
    lens = (
        f'<circle cx="{lens_cx}" cy="{lens_cy}" r="{r}" fill="{skin}"/>'
        f'{pores_in}'
        f'<circle cx="{lens_cx}" cy="{lens_cy}" r="{r}" fill="#fff" opacity="0.18"/>'
        f'<path d="M{lens_cx - 70} {lens_cy - 60} a92 92 0 0 1 60 -34" stroke="#fff" stroke-width="12" '
        'stroke-linecap="round" fill="none" opacity="0.8"/>'
        f'<circle cx="{lens_cx}" cy="{lens_cy}" r="{r}" stroke="{accent}" stroke-width="22" fill="none"/>'
        f'<path d="M{lens_cx + 86} {lens_cy + 86} L{lens_cx + 200} {lens_cy + 170}" stroke="{dark}" '
        'stroke-width="34" stroke-linecap="round"/>'
        f'<path d="M{lens_cx + 90} {lens_cy + 90} L{lens_cx + 118} {lens_cy + 112}" stroke="{INK}" '
        'stroke-width="36" stroke-linecap="butt" opacity="0.25"/>'
    )
    sparkle = f'<path d="M790 120 l10 24 24 10 -24 10 -10 24 -10 -24 -24 -10 24 -10 Z" fill="{WARNING}"/>'
    return frame(category, patch + pores_out + lens + sparkle)


def lip_tint_with_swatch(category):
    """3_3_f1: a lip tint bottle with its wand beside a swatch of its color (립틴트)."""
    accent, _, dark = ACCENTS[category]
    tint = "#D7265E"
    bottle = (
        '<rect x="318" y="186" width="120" height="236" rx="26" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="318" y="186" width="120" height="236" rx="26" fill="{tint}"/>'
        '<rect x="334" y="204" width="22" height="196" rx="11" fill="#fff" opacity="0.35"/>'
        f'<rect x="330" y="150" width="96" height="44" rx="10" fill="{INK}"/>'
    )
    # The wand lies across, its cap in the hand's place, the applicator tip coloured.
    wand = (
        '<g transform="rotate(-28 560 250)">'
        f'<rect x="470" y="120" width="74" height="150" rx="14" fill="{INK}"/>'
        f'<rect x="496" y="266" width="22" height="96" rx="8" fill="{LINE}"/>'
        f'<path d="M494 360 h26 l-4 44 a9 9 0 0 1 -18 0 Z" fill="{tint}"/>'
        '</g>'
    )
    swatch = (
        f'<path d="M560 378 C600 350 660 352 700 372 C730 388 724 410 690 414 C640 420 590 416 566 404 '
        f'C548 396 546 386 560 378 Z" fill="{tint}" opacity="0.85"/>'
        '<path d="M590 376 C620 366 650 366 676 374" stroke="#fff" stroke-width="6" stroke-linecap="round" '
        'fill="none" opacity="0.5"/>'
    )
    sparkle = f'<path d="M790 120 l10 24 24 10 -24 10 -10 24 -10 -24 -24 -10 24 -10 Z" fill="{WARNING}"/>'
    return frame(category, bottle + wand + swatch + sparkle)


def sunscreen_shielded_from_sun(category):
    """3_4_f1: a sunscreen tube with a shield in front of it stopping the rays of the sun (자외선 차단)."""
    accent, _, dark = ACCENTS[category]
    sun_x, sun_y = 230, 170
    rays = "".join(
        f'<rect x="-8" y="-118" width="16" height="40" rx="8" fill="{WARNING}" '
        f'transform="translate({sun_x} {sun_y}) rotate({a})"/>'
        for a in range(0, 360, 45)
    )
    sun = f'{rays}<circle cx="{sun_x}" cy="{sun_y}" r="62" fill="{WARNING}"/>'
    # Three beams run from the sun towards the tube and stop at the shield.
    beams = "".join(
        f'<path d="M{sun_x + 70} {sun_y + dy} L{440 - 10} {sun_y + 60 + dy * 2}" stroke="{WARNING}" '
        'stroke-width="10" stroke-linecap="round" stroke-dasharray="4 22" opacity="0.9"/>'
        for dy in (-20, 20, 60)
    )
    shield = (
        f'<path d="M470 140 C520 160 560 160 600 140 V250 C600 310 560 350 535 366 '
        f'C510 350 470 310 470 250 Z" fill="{accent}"/>'
        '<path d="M500 170 C520 178 545 178 570 170 V246 C570 286 550 312 535 324 Z" fill="#fff" opacity="0.3"/>'
    )
    tube = (
        '<g transform="rotate(-12 700 300)">'
        '<rect x="650" y="190" width="110" height="220" rx="24" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<path d="M650 214 a24 24 0 0 1 24 -24 h62 a24 24 0 0 1 24 24 V380 H650 Z" fill="#fff"/>'
        f'<rect x="650" y="300" width="110" height="40" fill="{WARNING}" opacity="0.85"/>'
        f'<rect x="672" y="380" width="66" height="42" rx="8" fill="{dark}"/>'
        '</g>'
    )
    return frame(category, sun + beams + shield + tube)


def cream_jar_and_calendar(category):
    """3_5_f1: a cream jar beside a calendar page with one date circled (유통기한)."""
    accent, _, dark = ACCENTS[category]
    page = (
        '<rect x="210" y="120" width="330" height="300" rx="22" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="210" y="120" width="330" height="300" rx="22" fill="#fff"/>'
        f'<path d="M210 142 a22 22 0 0 1 22 -22 h286 a22 22 0 0 1 22 22 V180 H210 Z" fill="{accent}"/>'
        f'<rect x="262" y="100" width="16" height="44" rx="8" fill="{INK}"/>'
        f'<rect x="472" y="100" width="16" height="44" rx="8" fill="{INK}"/>'
    )
    cells = "".join(
        f'<rect x="{236 + c * 58}" y="{200 + r * 52}" width="40" height="34" rx="8" fill="{LINE}"/>'
        for r in range(4) for c in range(5)
    )
    mark = (
        f'<circle cx="{236 + 3 * 58 + 20}" cy="{200 + 2 * 52 + 17}" r="34" fill="none" stroke="#C42B2F" stroke-width="9"/>'
    )
    jar = (
        '<rect x="600" y="262" width="190" height="150" rx="36" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="600" y="262" width="190" height="150" rx="36" fill="#F8C9DB"/>'
        f'<rect x="588" y="218" width="214" height="60" rx="18" fill="{dark}"/>'
        '<rect x="640" y="318" width="110" height="34" rx="17" fill="#fff" opacity="0.8"/>'
    )
    return frame(category, page + cells + mark + jar)


def present_with_ribbon(category):
    """3_6_f1: a present box wrapped in paper and tied with a ribbon bow (선물 포장)."""
    accent, _, dark = ACCENTS[category]
    box = (
        '<rect x="320" y="210" width="320" height="220" rx="16" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="320" y="210" width="320" height="220" rx="16" fill="{accent}"/>'
        f'<rect x="300" y="176" width="360" height="66" rx="14" fill="{dark}"/>'
    )
    dots = "".join(
        f'<circle cx="{350 + c * 56}" cy="{280 + r * 52}" r="9" fill="#fff" opacity="0.45"/>'
        for r in range(3) for c in range(6) if c != 2 and c != 3
    )
    ribbon = (
        f'<rect x="458" y="176" width="44" height="254" fill="{WARNING}"/>'
        f'<path d="M480 176 C430 110 370 120 384 156 C394 182 450 182 480 176 Z" fill="{WARNING}"/>'
        f'<path d="M480 176 C530 110 590 120 576 156 C566 182 510 182 480 176 Z" fill="{WARNING}"/>'
        '<circle cx="480" cy="176" r="18" fill="#E5C07B"/>'
        f'<path d="M470 190 L440 250 L462 244 L472 266 Z" fill="{WARNING}"/>'
        f'<path d="M490 190 L520 250 L498 244 L488 266 Z" fill="{WARNING}"/>'
    )
    return frame(category, box + dots + ribbon)


def broken_pump_bottle(category):
    """3_7_f1: a pump bottle of foundation with a broken pump head and a crack in the bottle (불량)."""
    accent, _, dark = ACCENTS[category]
    bottle = (
        '<rect x="380" y="210" width="200" height="230" rx="30" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="380" y="210" width="200" height="230" rx="30" fill="#E9C2A6"/>'
        '<rect x="398" y="228" width="30" height="190" rx="15" fill="#fff" opacity="0.35"/>'
        f'<rect x="440" y="300" width="80" height="60" rx="12" fill="#fff" opacity="0.7"/>'
        f'<rect x="440" y="178" width="80" height="40" rx="8" fill="{INK}"/>'
    )
    # The pump head sits askew and broken off its stem; a jagged crack runs down the bottle.
    pump = (
        f'<rect x="466" y="120" width="28" height="62" rx="6" fill="{INK}"/>'
        f'<g transform="rotate(24 520 104)"><rect x="470" y="86" width="120" height="34" rx="10" fill="{INK}"/>'
        f'<rect x="580" y="96" width="34" height="14" rx="5" fill="{INK}"/></g>'
        '<path d="M472 118 l10 8 l8 -10 l8 9" stroke="#fff" stroke-width="5" fill="none" stroke-linecap="round"/>'
    )
    crack = ('<path d="M512 214 L500 252 L522 276 L498 318 L518 346 L504 384" stroke="#7A4A2E" '
             'stroke-width="7" fill="none" stroke-linejoin="round" stroke-linecap="round"/>')
    warn = (
        '<circle cx="690" cy="170" r="46" fill="#C42B2F"/>'
        '<rect x="682" y="138" width="16" height="44" rx="8" fill="#fff"/>'
        '<circle cx="690" cy="198" r="9" fill="#fff"/>'
    )
    return frame(category, bottle + pump + crack + warn)


def sealed_bag_with_toner(category):
    """3_8_f1: a clear plastic bag closed with a red seal strip, a toner bottle inside (밀봉)."""
    accent, _, dark = ACCENTS[category]
    bottle = (
        f'<rect x="420" y="210" width="120" height="200" rx="22" fill="{accent}"/>'
        '<rect x="436" y="226" width="20" height="160" rx="10" fill="#fff" opacity="0.4"/>'
        f'<rect x="446" y="170" width="68" height="48" rx="10" fill="{dark}"/>'
        '<rect x="446" y="290" width="68" height="40" rx="8" fill="#fff" opacity="0.75"/>'
    )
    bag = (
        '<path d="M330 150 H630 L650 430 C650 444 640 450 626 450 H334 C320 450 310 444 310 430 Z" '
        'fill="#DCEBFA" opacity="0.55"/>'
        '<path d="M350 180 L340 420" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.7"/>'
        '<rect x="318" y="128" width="324" height="34" rx="8" fill="#C42B2F"/>'
        '<rect x="330" y="140" width="300" height="10" rx="5" fill="#fff" opacity="0.5"/>'
    )
    check = (
        '<circle cx="720" cy="160" r="44" fill="#197A42"/>'
        '<path d="M700 160 l14 14 l26 -28" stroke="#fff" stroke-width="10" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
    )
    return frame(category, bottle + bag + check)


def open_product_catalog(category):
    """3_9_f1: an open product catalog showing photos of cream jars and bottles on its pages (카탈로그)."""
    accent, _, dark = ACCENTS[category]
    book = (
        '<path d="M200 150 C300 130 400 140 480 170 C560 140 660 130 760 150 V430 C660 410 560 420 480 450 '
        'C400 420 300 410 200 430 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<path d="M200 150 C300 130 400 140 480 170 V450 C400 420 300 410 200 430 Z" fill="#fff"/>'
        '<path d="M480 170 C560 140 660 130 760 150 V430 C660 410 560 420 480 450 Z" fill="#F7F9FC"/>'
        f'<path d="M476 170 h8 v280 h-8 Z" fill="{LINE}"/>'
    )
    # Photo frames with products on each page; short grey bars stand for text (no letters).
    left = (
        f'<rect x="240" y="180" width="200" height="130" rx="12" fill="{ACCENTS[category][1]}"/>'
        f'<rect x="280" y="214" width="50" height="70" rx="12" fill="{accent}"/>'
        f'<rect x="290" y="198" width="30" height="20" rx="5" fill="{dark}"/>'
        '<rect x="350" y="244" width="60" height="40" rx="12" fill="#F8C9DB"/>'
        f'<rect x="344" y="232" width="72" height="16" rx="6" fill="{dark}"/>'
    )
    right = (
        f'<rect x="520" y="170" width="200" height="130" rx="12" fill="{ACCENTS[category][1]}"/>'
        '<rect x="560" y="196" width="40" height="84" rx="16" fill="#fff"/>'
        f'<rect x="566" y="184" width="28" height="16" rx="4" fill="{accent}"/>'
        '<rect x="620" y="224" width="66" height="56" rx="14" fill="#F3B4CB"/>'
        f'<rect x="614" y="212" width="78" height="18" rx="7" fill="{accent}"/>'
    )
    lines = "".join(
        f'<rect x="{x}" y="{y}" width="{w}" height="12" rx="6" fill="{LINE}"/>'
        for x, y, w in [(240, 330, 180), (240, 352, 150), (240, 374, 170),
                        (520, 322, 180), (520, 344, 140), (520, 366, 165)]
    )
    return frame(category, book + left + right + lines)


def rising_bar_chart(category):
    """3_10_f1: a bar chart whose bars rise from left to right, with an upward arrow (증가하다)."""
    accent, _, dark = ACCENTS[category]
    board = (
        '<rect x="220" y="110" width="520" height="330" rx="24" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="220" y="110" width="520" height="330" rx="24" fill="#fff"/>'
        f'<rect x="270" y="392" width="420" height="8" rx="4" fill="{INK}" opacity="0.7"/>'
        f'<rect x="270" y="150" width="8" height="250" rx="4" fill="{INK}" opacity="0.7"/>'
    )
    bars = "".join(
        f'<rect x="{310 + i * 92}" y="{392 - h}" width="56" height="{h}" rx="10" fill="{c}"/>'
        for i, (h, c) in enumerate([(60, "#F8C9DB"), (105, "#F3B4CB"), (150, accent), (205, dark)])
    )
    arrow = (
        f'<path d="M320 300 L420 250 L500 262 L640 170" stroke="{WARNING}" stroke-width="14" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M610 150 L668 150 L652 206 Z" fill="{WARNING}"/>'
    )
    return frame(category, board + bars + arrow)


def barcode_being_scanned(category):
    """3_11_f1: a hand-held scanner with a red beam reading the black-striped code on a cosmetics box (바코드)."""
    accent, _, dark = ACCENTS[category]
    box = (
        '<rect x="210" y="200" width="300" height="220" rx="18" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="210" y="200" width="300" height="220" rx="18" fill="{accent}"/>'
        '<rect x="250" y="250" width="220" height="120" rx="10" fill="#fff"/>'
    )
    widths = [6, 3, 8, 4, 3, 9, 5, 3, 7, 4, 6, 3, 8, 5, 3, 6]
    x = 268
    stripes = ""
    for w in widths:
        stripes += f'<rect x="{x}" y="266" width="{w}" height="88" fill="{INK}"/>'
        x += w + 6
    scanner = (
        '<g transform="rotate(-18 650 220)">'
        f'<rect x="560" y="150" width="190" height="86" rx="26" fill="{INK}"/>'
        f'<rect x="660" y="220" width="56" height="150" rx="20" fill="{INK}"/>'
        '<rect x="570" y="170" width="26" height="46" rx="8" fill="#C42B2F"/>'
        '</g>'
    )
    beam = '<path d="M560 226 L470 300 L470 322 L566 258 Z" fill="#C42B2F" opacity="0.45"/>'
    return frame(category, box + stripes + beam + scanner)


def fair_booth(category):
    """3_12_f1: an exhibition booth with a banner above a counter and shelves of cosmetics (부스)."""
    accent, soft, dark = ACCENTS[category]
    back = (
        '<rect x="210" y="110" width="540" height="320" rx="14" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="210" y="110" width="540" height="320" rx="14" fill="#fff"/>'
        f'<rect x="210" y="110" width="540" height="70" rx="14" fill="{accent}"/>'
        f'<rect x="210" y="160" width="540" height="20" fill="{accent}"/>'
        '<rect x="300" y="132" width="360" height="26" rx="13" fill="#fff" opacity="0.35"/>'
        f'<rect x="200" y="110" width="16" height="330" rx="6" fill="{INK}"/>'
        f'<rect x="744" y="110" width="16" height="330" rx="6" fill="{INK}"/>'
    )
    shelves = "".join(
        f'<rect x="250" y="{y}" width="460" height="10" rx="5" fill="{LINE}"/>' for y in (250, 320)
    )
    items = "".join(
        f'<rect x="{270 + i * 58}" y="{250 - h}" width="34" height="{h}" rx="8" fill="{c}"/>'
        for i, (h, c) in enumerate([(46, accent), (36, "#F8C9DB"), (52, dark), (40, "#F3B4CB"),
                                     (46, accent), (36, "#F8C9DB"), (52, dark), (40, "#F3B4CB")])
    ) + "".join(
        f'<rect x="{280 + i * 76}" y="{320 - 30}" width="48" height="30" rx="10" fill="{c}"/>'
        for i, c in enumerate(["#F8C9DB", accent, "#F3B4CB", dark, "#F8C9DB", accent])
    )
    counter = (
        f'<rect x="330" y="350" width="300" height="90" rx="12" fill="{dark}"/>'
        '<rect x="330" y="350" width="300" height="18" rx="9" fill="#fff" opacity="0.3"/>'
    )
    return frame(category, back + shelves + items + counter)


# File name (without .svg) -> scene.
SCENES = {
    "3_2_f1": magnifier_over_pores,
    "3_3_f1": lip_tint_with_swatch,
    "3_4_f1": sunscreen_shielded_from_sun,
    "3_5_f1": cream_jar_and_calendar,
    "3_6_f1": present_with_ribbon,
    "3_7_f1": broken_pump_bottle,
    "3_8_f1": sealed_bag_with_toner,
    "3_9_f1": open_product_catalog,
    "3_10_f1": rising_bar_chart,
    "3_11_f1": barcode_being_scanned,
    "3_12_f1": fair_booth,
}


def main():
    write_scenes({name: (CATEGORY, scene) for name, scene in SCENES.items()}, "cosmetics quiz pictures")


if __name__ == "__main__":
    main()
