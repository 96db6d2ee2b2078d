#!/usr/bin/env python3
"""Writes the quiz question pictures of the trade chapters 2 to 12 (art/Quiz/Ex/5_<chapter>_<file>.svg).

The scenes share the frame, palette and rules of quiz.py (a flat object on the category's tint, no
outlines, no text); they live in a file of their own so that the trade chapters' pictures can grow
beside the other fields' without touching one list. Run it after adding a scene and commit the SVG
files it writes.
"""

from quiz import ACCENTS, INK, LINE, PRIMARY, PRIMARY_SOFT, SKINS, WARNING, frame, hand, write_scenes


def desk_phone_dialing(category):
    """5_2_f1: a desk phone, a finger pressing its keys, call waves leaving the lifted handset (전화를 걸다)."""
    accent, _, dark = ACCENTS[category]
    base = (
        '<path d="M300 430 L340 270 H620 L660 430 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<path d="M300 430 L340 270 H620 L660 430 Z" fill="{INK}"/>'
        f'<rect x="400" y="296" width="160" height="34" rx="6" fill="{PRIMARY_SOFT}"/>'
    )
    keys = "".join(
        f'<rect x="{398 + (i % 3) * 58}" y="{344 + (i // 3) * 28}" width="48" height="20" rx="6" '
        f'fill="{accent if i == 4 else "#fff"}" opacity="{1 if i == 4 else 0.85}"/>'
        for i in range(9)
    )
    handset = (
        '<g transform="translate(300 170) rotate(-24)">'
        f'<rect x="-20" y="-18" width="220" height="44" rx="22" fill="{dark}"/>'
        f'<rect x="-34" y="-30" width="64" height="72" rx="22" fill="{dark}"/>'
        f'<rect x="170" y="-30" width="64" height="72" rx="22" fill="{dark}"/>'
        "</g>"
    )
    cord = f'<path d="M330 300 C300 330 270 300 250 270 C236 246 250 230 262 226" fill="none" stroke="{dark}" stroke-width="8" stroke-linecap="round"/>'
    waves = "".join(
        f'<path d="M{600 + d} {120 - d // 2} C{640 + d} {150 - d // 2} {640 + d} {200 + d // 2} {600 + d} {230 + d // 2}" '
        f'fill="none" stroke="{WARNING}" stroke-width="14" stroke-linecap="round" opacity="{1 - d / 160}"/>'
        for d in (0, 40, 80)
    )
    skin = SKINS[1]
    finger = (
        '<g transform="translate(484 360) rotate(-30)">'
        f'<rect x="-14" y="-6" width="28" height="96" rx="14" fill="{skin}"/>'
        f'<path d="M-40 80 C-40 50 40 50 40 80 V170 H-40 Z" fill="{skin}"/>'
        f'<path d="M-48 150 H48 V230 H-48 Z" fill="{PRIMARY}"/>'
        "</g>"
    )
    return frame(category, base + keys + cord + handset + waves + finger)


def envelope_with_clipped_sheet(category):
    """5_3_f1: an open envelope with a document sheet held to it by a large paper clip (첨부 파일)."""
    accent, _, dark = ACCENTS[category]
    sheet = (
        '<g transform="translate(520 250) rotate(8)">'
        '<rect x="-110" y="-190" width="220" height="280" rx="12" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="-110" y="-190" width="220" height="280" rx="12" fill="#fff"/>'
        + "".join(f'<rect x="-80" y="{-150 + i * 34}" width="{160 - (i % 2) * 50}" height="12" rx="6" fill="{LINE}"/>' for i in range(6))
        + f'<rect x="-80" y="52" width="70" height="16" rx="8" fill="{accent}"/>'
        "</g>"
    )
    envelope = (
        '<path d="M260 250 H560 V430 H260 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<path d="M260 250 H560 V430 H260 Z" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M260 250 L410 350 L560 250" fill="none" stroke="{PRIMARY}" stroke-width="10" stroke-linejoin="round"/>'
        f'<path d="M260 430 L380 330 M560 430 L440 330" stroke="{PRIMARY}" stroke-width="8" opacity="0.5"/>'
    )
    clip = (
        '<g transform="translate(590 70) rotate(14)">'
        f'<path d="M0 150 V20 C0 -10 44 -10 44 20 V170 C44 206 -16 206 -16 170 V40" fill="none" stroke="{dark}" stroke-width="12" stroke-linecap="round"/>'
        "</g>"
    )
    return frame(category, sheet + envelope + clip)


def fragile_box(category):
    """5_4_f1: a closed cardboard box with a red broken-glass mark and a pair of upward arrows (파손 주의)."""
    accent, _, dark = ACCENTS[category]
    box = (
        '<path d="M300 200 L480 150 L660 200 V420 L480 470 L300 420 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<path d="M300 200 L480 250 V470 L300 420 Z" fill="#D9A56A"/>'
        '<path d="M480 250 L660 200 V420 L480 470 Z" fill="#C48A4E"/>'
        '<path d="M300 200 L480 150 L660 200 L480 250 Z" fill="#E8BE86"/>'
        '<path d="M390 175 L570 225" stroke="#fff" stroke-width="14" opacity="0.5"/>'
    )
    glass = (
        '<g transform="translate(390 350) skewY(15)">'
        '<path d="M-36 -70 H36 C36 -20 20 0 0 4 C-20 0 -36 -20 -36 -70 Z" fill="#C42B2F"/>'
        '<rect x="-5" y="2" width="10" height="44" fill="#C42B2F"/>'
        '<rect x="-28" y="44" width="56" height="10" rx="4" fill="#C42B2F"/>'
        '<path d="M-8 -70 L4 -48 L-6 -34 L6 -16" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>'
        "</g>"
    )
    arrows = (
        '<g transform="translate(570 330) skewY(-15)">'
        + "".join(
            f'<path d="M{x} 50 V-20" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M{x - 22} -6 L{x} -40 L{x + 22} -6 Z" fill="{INK}"/>'
            for x in (-24, 24)
        )
        + "</g>"
    )
    return frame(category, box + glass + arrows)


def price_tag_arrow_down(category):
    """5_5_f1: a price tag on a string with a large arrow pointing down beside it (가격 인하)."""
    accent, _, dark = ACCENTS[category]
    tag = (
        '<g transform="translate(400 270) rotate(-18)">'
        '<path d="M-150 -80 H90 L150 0 L90 80 H-150 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<path d="M-150 -80 H90 L150 0 L90 80 H-150 Z" fill="#fff"/>'
        f'<circle cx="96" cy="0" r="14" fill="{accent}" opacity="0.35"/>'
        f'<rect x="-110" y="-36" width="150" height="22" rx="11" fill="{accent}"/>'
        f'<rect x="-110" y="10" width="110" height="18" rx="9" fill="{LINE}"/>'
        "</g>"
        f'<path d="M492 212 C540 150 580 130 620 120" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    )
    arrow = (
        f'<rect x="640" y="150" width="56" height="170" rx="14" fill="{dark}"/>'
        f'<path d="M600 300 H736 L668 400 Z" fill="{dark}"/>'
    )
    return frame(category, tag + arrow)


def contract_being_signed(category):
    """5_6_f1: a contract sheet on a desk and a pen writing a signature at the bottom (서명하다)."""
    accent, _, dark = ACCENTS[category]
    sheet = (
        '<g transform="translate(450 260) rotate(-6)">'
        '<rect x="-150" y="-200" width="300" height="380" rx="12" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="-150" y="-200" width="300" height="380" rx="12" fill="#fff"/>'
        f'<rect x="-100" y="-166" width="200" height="18" rx="9" fill="{accent}"/>'
        + "".join(f'<rect x="-110" y="{-124 + i * 30}" width="{220 - (i % 3) * 40}" height="10" rx="5" fill="{LINE}"/>' for i in range(7))
        + f'<path d="M-110 130 H110" stroke="{INK}" stroke-width="4" opacity="0.4"/>'
        + f'<path d="M-96 122 C-80 90 -64 140 -46 112 C-30 88 -20 132 0 110 C14 96 22 120 36 114" fill="none" stroke="{PRIMARY}" stroke-width="6" stroke-linecap="round"/>'
        "</g>"
    )
    pen = (
        '<g transform="translate(476 372) rotate(-35)">'
        '<path d="M0 0 L14 -22 H30 L44 0 Z" fill="#C9D1DC"/>'
        f'<rect x="8" y="-210" width="28" height="190" rx="8" fill="{dark}"/>'
        f'<rect x="8" y="-210" width="28" height="30" rx="8" fill="{INK}"/>'
        "</g>"
    )
    return frame(category, sheet + pen)


def passbook_money_in(category):
    """5_7_f1: an open bank passbook with a coin dropping into it, a plus mark and an arrow pointing in (입금)."""
    accent, _, dark = ACCENTS[category]
    book = (
        '<path d="M260 260 L480 230 L700 260 V420 L480 390 L260 420 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<path d="M260 260 L480 230 V390 L260 420 Z" fill="{PRIMARY_SOFT}"/>'
        '<path d="M480 230 L700 260 V420 L480 390 Z" fill="#fff"/>'
        f'<path d="M480 230 V390" stroke="{PRIMARY}" stroke-width="6"/>'
        + "".join(f'<path d="M{300} {300 + i * 30 - i * 4} L{450} {280 + i * 30 - i * 4}" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>' for i in range(3))
        + "".join(f'<path d="M{510} {282 + i * 30} L{660} {302 + i * 30}" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>' for i in range(3))
    )
    coin = (
        f'<circle cx="480" cy="150" r="46" fill="{WARNING}"/>'
        '<circle cx="480" cy="150" r="32" fill="#fff" opacity="0.35"/>'
        f'<path d="M480 206 V222" stroke="{WARNING}" stroke-width="8" stroke-linecap="round" opacity="0.6"/>'
    )
    plus = (
        f'<g transform="translate(640 190)"><circle r="40" fill="{accent}"/>'
        '<rect x="-8" y="-26" width="16" height="52" rx="6" fill="#fff"/>'
        '<rect x="-26" y="-8" width="52" height="16" rx="6" fill="#fff"/></g>'
    )
    arrow = (
        f'<path d="M220 140 C300 120 360 150 410 196" fill="none" stroke="{dark}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M382 206 L430 216 L420 168 Z" fill="{dark}"/>'
    )
    return frame(category, book + coin + plus + arrow)


def stacked_containers(category):
    """5_8_f1: three steel shipping containers stacked on the ground, ribbed sides, no ship (컨테이너)."""
    accent, _, dark = ACCENTS[category]

    def container(x, y, colour):
        ribs = "".join(f'<rect x="{x + 16 + i * 24}" y="{y + 10}" width="8" height="80" rx="3" fill="#fff" opacity="0.22"/>' for i in range(10))
        return (
            f'<rect x="{x}" y="{y}" width="260" height="100" rx="6" fill="{colour}"/>' + ribs
            + f'<rect x="{x + 226}" y="{y + 12}" width="6" height="76" rx="3" fill="{INK}" opacity="0.35"/>'
        )

    body = (
        container(220, 340, accent) + container(490, 340, PRIMARY) + container(355, 236, dark)
    )
    return frame(category, body)


def approval_stamp(category):
    """5_9_f1: a document under a large rubber stamp, a green check mark stamped on it (승인)."""
    accent, _, dark = ACCENTS[category]
    sheet = (
        '<g transform="translate(420 300) rotate(-4)">'
        '<rect x="-160" y="-150" width="320" height="250" rx="12" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="-160" y="-150" width="320" height="250" rx="12" fill="#fff"/>'
        + "".join(f'<rect x="-120" y="{-116 + i * 30}" width="{200 - (i % 2) * 60}" height="10" rx="5" fill="{LINE}"/>' for i in range(4))
        + '<circle cx="60" cy="40" r="46" fill="none" stroke="#1E9E6A" stroke-width="8"/>'
        + '<path d="M36 40 L54 58 L88 22" fill="none" stroke="#1E9E6A" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
        "</g>"
    )
    stamp = (
        '<g transform="translate(640 150) rotate(18)">'
        f'<ellipse cx="0" cy="-70" rx="34" ry="34" fill="{dark}"/>'
        f'<rect x="-14" y="-50" width="28" height="70" fill="{dark}"/>'
        f'<rect x="-60" y="16" width="120" height="34" rx="8" fill="{accent}"/>'
        f'<rect x="-64" y="48" width="128" height="12" rx="4" fill="{INK}"/>'
        "</g>"
    )
    return frame(category, sheet + stamp)


def wet_damaged_box(category):
    """5_10_f1: a dented, wet cardboard box with water drops falling on it and a torn corner (손상)."""
    accent, _, dark = ACCENTS[category]
    box = (
        '<path d="M300 220 L480 180 L660 220 V420 L480 460 L300 420 Z" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<path d="M300 220 L480 260 V460 L300 420 Z" fill="#C99A62"/>'
        '<path d="M480 260 L660 220 V420 L480 460 Z" fill="#B5834A"/>'
        '<path d="M300 220 L480 180 L660 220 L480 260 Z" fill="#DDB27C"/>'
        # a dent and a torn corner
        '<path d="M350 300 C380 320 390 350 370 380" fill="none" stroke="#8C6235" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M660 220 L620 236 L640 262 L660 250 Z" fill="#8C6235"/>'
        # wet patches
        f'<path d="M500 330 C540 310 600 330 620 370 C600 400 530 410 500 380 Z" fill="{PRIMARY}" opacity="0.25"/>'
        f'<path d="M320 360 C350 350 390 370 400 400 C370 412 330 405 320 390 Z" fill="{PRIMARY}" opacity="0.25"/>'
    )
    drops = "".join(
        f'<path d="M{x} {y} C{x - 14} {y + 22} {x - 14} {y + 38} {x} {y + 40} C{x + 14} {y + 38} {x + 14} {y + 22} {x} {y} Z" fill="{PRIMARY}"/>'
        for x, y in ((380, 80), (470, 50), (560, 90), (640, 60), (320, 130))
    )
    return frame(category, box + drops)


def cards_across_booth_counter(category):
    """5_11_f1: over a booth counter, one pair of hands gives a business card and another receives it (명함 교환)."""
    accent, soft, dark = ACCENTS[category]
    counter = (
        f'<rect x="120" y="380" width="720" height="70" rx="10" fill="{dark}"/>'
        f'<rect x="120" y="380" width="720" height="16" rx="8" fill="{accent}"/>'
        '<rect x="160" y="160" width="640" height="30" rx="8" fill="#fff" opacity="0.7"/>'
    )
    card = (
        '<g transform="translate(480 300) rotate(-6)">'
        '<rect x="-80" y="-46" width="160" height="92" rx="10" fill="#fff"/>'
        f'<rect x="-60" y="-26" width="60" height="12" rx="6" fill="{accent}"/>'
        f'<rect x="-60" y="0" width="110" height="8" rx="4" fill="{LINE}"/>'
        f'<rect x="-60" y="16" width="80" height="8" rx="4" fill="{LINE}"/>'
        "</g>"
    )
    hands = (
        hand(370, 300, SKINS[0], PRIMARY) + hand(370, 340, SKINS[0], PRIMARY)
        + hand(590, 300, SKINS[2], INK, mirror=True) + hand(590, 340, SKINS[2], INK, mirror=True)
    )
    return frame(category, counter + hands + card)


def glasses_clinking(category):
    """5_12_f1: two small glasses raised and touching above a set dinner table, sparkles where they meet (건배)."""
    accent, _, dark = ACCENTS[category]
    table = (
        f'<rect x="140" y="380" width="680" height="60" rx="12" fill="{dark}"/>'
        + "".join(f'<ellipse cx="{x}" cy="378" rx="44" ry="12" fill="#fff"/><ellipse cx="{x}" cy="372" rx="26" ry="8" fill="{accent}" opacity="0.6"/>' for x in (250, 370, 590, 710))
    )

    def glass(cx, tilt):
        return (
            f'<g transform="translate({cx} 250) rotate({tilt})">'
            '<path d="M-40 -70 H40 L30 60 H-30 Z" fill="#fff" opacity="0.9"/>'
            f'<path d="M-34 -20 H34 L30 60 H-30 Z" fill="{WARNING}" opacity="0.55"/>'
            f'<rect x="-36" y="58" width="72" height="12" rx="5" fill="{LINE}"/>'
            "</g>"
        )

    sparkle = "".join(
        f'<path d="M{x} {y} l7 17 17 7 -17 7 -7 17 -7 -17 -17 -7 17 -7 Z" fill="{WARNING}"/>'
        for x, y in ((480, 120), (430, 150), (530, 150))
    )
    return frame(category, table + glass(430, 14) + glass(530, -14) + sparkle)


# File name (without .svg) -> (category, scene).
SCENES = {
    "5_2_f1": (5, desk_phone_dialing),
    "5_3_f1": (5, envelope_with_clipped_sheet),
    "5_4_f1": (5, fragile_box),
    "5_5_f1": (5, price_tag_arrow_down),
    "5_6_f1": (5, contract_being_signed),
    "5_7_f1": (5, passbook_money_in),
    "5_8_f1": (5, stacked_containers),
    "5_9_f1": (5, approval_stamp),
    "5_10_f1": (5, wet_damaged_box),
    "5_11_f1": (5, cards_across_booth_counter),
    "5_12_f1": (5, glasses_clinking),
}


def main():
    write_scenes(SCENES, "trade quiz pictures")


if __name__ == "__main__":
    main()
