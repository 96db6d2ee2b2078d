#!/usr/bin/env python3
"""Writes the quiz pictures of the electronics chapters, art/Quiz/Ex/4_<chapter>_<filename>.svg.

The same frame, palette and rules as quiz.py (one flat object, no outlines, no text); the scenes
live here so that each field's pictures are drawn in one place. Run it after adding a scene and
commit the SVG files it writes.
"""

from quiz import ACCENTS, INK, LINE, PRIMARY_SOFT, WARNING, frame, write_scenes

CATEGORY = 4
HAT = "#F2B705"
HAT_SHADE = "#D99A00"


def hard_hat_with_strap(category):
    """4_2_f1: a yellow hard hat with its chin strap (안전모)."""
    _, _, dark = ACCENTS[category]
    shadow = '<ellipse cx="480" cy="372" rx="250" ry="30" fill="#000" opacity="0.08"/>'
    strap = (
        f'<path d="M330 330 C340 420 420 456 480 456 C540 456 620 420 630 330" fill="none" '
        f'stroke="{INK}" stroke-width="14" stroke-linecap="round" opacity="0.75"/>'
        f'<rect x="462" y="444" width="36" height="24" rx="6" fill="{dark}"/>'
    )
    dome = (
        f'<path d="M290 330 C290 200 370 124 480 124 C590 124 670 200 670 330 Z" fill="{HAT}"/>'
        f'<path d="M456 128 C450 190 450 270 456 330 H504 C510 270 510 190 504 128 C496 125 464 125 456 128 Z" fill="{HAT_SHADE}"/>'
        '<path d="M350 220 C370 180 410 154 446 146" fill="none" stroke="#fff" stroke-width="14" '
        'stroke-linecap="round" opacity="0.55"/>'
    )
    brim = (
        f'<path d="M220 336 C220 318 250 310 480 310 C710 310 740 318 740 336 C740 354 710 362 480 362 '
        f'C250 362 220 354 220 336 Z" fill="{HAT_SHADE}"/>'
        f'<rect x="300" y="318" width="360" height="10" rx="5" fill="{LINE}" opacity="0.5"/>'
    )
    sparkle = f'<path d="M200 150 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
    return frame(category, shadow + strap + dome + brim + sparkle)


def conveyor_belt_with_boxes(category):
    """4_3_f1: a conveyor belt carrying three boxes along on rollers (컨베이어 벨트)."""
    accent, _, dark = ACCENTS[category]
    legs = "".join(f'<rect x="{x}" y="330" width="22" height="100" rx="6" fill="{INK}" opacity="0.8"/>'
                   for x in (230, 700))
    belt = (
        f'<rect x="170" y="282" width="620" height="56" rx="28" fill="{INK}"/>'
        f'<rect x="186" y="292" width="588" height="10" rx="5" fill="#fff" opacity="0.18"/>'
    )
    rollers = "".join(f'<circle cx="{x}" cy="310" r="17" fill="{LINE}"/><circle cx="{x}" cy="310" r="6" fill="{dark}"/>'
                      for x in (204, 304, 404, 504, 604, 704, 756))
    boxes = ""
    for x, h in ((232, 92), (412, 118), (600, 80)):
        top = 282 - h
        boxes += (
            f'<rect x="{x}" y="{top}" width="128" height="{h}" rx="8" fill="#E0A86A"/>'
            f'<rect x="{x}" y="{top}" width="128" height="16" rx="6" fill="#C98C4E"/>'
            f'<rect x="{x + 54}" y="{top}" width="20" height="{h}" fill="#F3D9B0" opacity="0.8"/>'
        )
    arrow = (
        f'<path d="M360 420 H620" stroke="{accent}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M604 396 L640 420 L604 444 Z" fill="{accent}"/>'
    )
    sparkle = f'<path d="M180 120 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
    return frame(category, legs + belt + rollers + boxes + arrow + sparkle)


def robot_vacuum_charging(category):
    """4_4_f1: a round robot vacuum on its dock with a lightning bolt above it (충전)."""
    accent, _, dark = ACCENTS[category]
    dock = (
        f'<rect x="590" y="196" width="130" height="200" rx="26" fill="{INK}"/>'
        f'<rect x="610" y="220" width="90" height="20" rx="10" fill="#fff" opacity="0.25"/>'
        f'<circle cx="655" cy="290" r="10" fill="#3DDC84"/>'
        f'<rect x="560" y="380" width="190" height="26" rx="13" fill="{INK}" opacity="0.85"/>'
    )
    robot = (
        '<ellipse cx="430" cy="388" rx="190" ry="36" fill="#000" opacity="0.1"/>'
        f'<ellipse cx="430" cy="350" rx="190" ry="52" fill="{LINE}"/>'
        '<ellipse cx="430" cy="336" rx="190" ry="52" fill="#fff"/>'
        f'<ellipse cx="430" cy="330" rx="120" ry="30" fill="{PRIMARY_SOFT}"/>'
        f'<circle cx="430" cy="326" r="14" fill="{accent}"/>'
        f'<rect x="590" y="322" width="30" height="16" rx="6" fill="{dark}"/>'
    )
    bolt = (
        '<g transform="translate(430 150)">'
        f'<circle r="74" fill="{WARNING}" opacity="0.22"/>'
        f'<path d="M14 -58 L-34 8 H-2 L-14 58 L36 -10 H4 Z" fill="{WARNING}"/>'
        "</g>"
    )
    return frame(category, dock + robot + bolt)


def gift_on_appliance_box(category):
    """4_5_f1: a small gift box with a ribbon on top of a large appliance box (사은품)."""
    accent, _, dark = ACCENTS[category]
    big = (
        '<rect x="330" y="250" width="300" height="180" rx="12" fill="#E0A86A"/>'
        '<rect x="330" y="250" width="300" height="24" rx="10" fill="#C98C4E"/>'
        '<rect x="460" y="250" width="40" height="180" fill="#F3D9B0" opacity="0.8"/>'
        f'<rect x="360" y="330" width="70" height="60" rx="8" fill="#fff" opacity="0.75"/>'
    )
    gift = (
        f'<rect x="400" y="150" width="160" height="100" rx="10" fill="{accent}"/>'
        f'<rect x="390" y="128" width="180" height="34" rx="8" fill="{dark}"/>'
        f'<rect x="466" y="128" width="28" height="122" fill="{WARNING}"/>'
        f'<path d="M480 128 C450 86 410 92 420 116 C428 132 460 132 480 128 Z" fill="{WARNING}"/>'
        f'<path d="M480 128 C510 86 550 92 540 116 C532 132 500 132 480 128 Z" fill="{WARNING}"/>'
    )
    sparkle = (f'<path d="M250 150 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
               f'<path d="M690 200 l6 15 15 6 -15 6 -6 15 -6 -15 -15 -6 15 -6 Z" fill="{WARNING}"/>')
    return frame(category, big + gift + sparkle)


def ladder_truck_at_window(category):
    """4_6_f1: a ladder truck lifting a box up to a high apartment window (사다리차)."""
    accent, _, dark = ACCENTS[category]
    building = (
        '<rect x="600" y="60" width="250" height="380" rx="10" fill="#fff" opacity="0.9"/>'
        + "".join(f'<rect x="{x}" y="{y}" width="60" height="50" rx="6" fill="{PRIMARY_SOFT}"/>'
                  for x in (630, 730) for y in (170, 250, 330))
        + f'<rect x="630" y="90" width="60" height="50" rx="6" fill="{WARNING}" opacity="0.85"/>'
        + f'<rect x="730" y="90" width="60" height="50" rx="6" fill="{PRIMARY_SOFT}"/>'
    )
    truck = (
        f'<rect x="150" y="360" width="250" height="60" rx="12" fill="{accent}"/>'
        f'<rect x="330" y="320" width="90" height="100" rx="14" fill="{dark}"/>'
        '<rect x="346" y="334" width="58" height="36" rx="6" fill="#fff" opacity="0.6"/>'
        f'<circle cx="200" cy="428" r="26" fill="{INK}"/><circle cx="370" cy="428" r="26" fill="{INK}"/>'
        '<circle cx="200" cy="428" r="10" fill="#C9D1DB"/><circle cx="370" cy="428" r="10" fill="#C9D1DB"/>'
    )
    ladder = (
        '<g transform="translate(230 360) rotate(-48)">'
        f'<rect x="0" y="-14" width="420" height="10" rx="5" fill="{INK}" opacity="0.85"/>'
        f'<rect x="0" y="10" width="420" height="10" rx="5" fill="{INK}" opacity="0.85"/>'
        + "".join(f'<rect x="{x}" y="-8" width="8" height="24" fill="{INK}" opacity="0.6"/>' for x in range(24, 420, 40))
        + '</g>'
    )
    box = (
        '<rect x="500" y="62" width="86" height="70" rx="8" fill="#E0A86A"/>'
        '<rect x="532" y="62" width="22" height="70" fill="#F3D9B0" opacity="0.8"/>'
    )
    return frame(category, building + truck + ladder + box)


def laptop_with_cracked_screen(category):
    """4_7_f1: an open laptop with a cracked screen (파손)."""
    accent, _, dark = ACCENTS[category]
    laptop = (
        '<rect x="270" y="100" width="420" height="270" rx="20" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="270" y="100" width="420" height="270" rx="20" fill="{INK}"/>'
        f'<rect x="290" y="120" width="380" height="230" rx="8" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M210 378 H750 L722 430 H238 Z" fill="{LINE}"/>'
        '<rect x="430" y="384" width="100" height="12" rx="6" fill="#C9D1DB"/>'
    )
    crack = (
        f'<path d="M520 170 L488 214 L528 236 L470 292 L500 304 L452 350" fill="none" stroke="{INK}" '
        'stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'
        f'<path d="M528 236 L600 226 M488 214 L420 196 M470 292 L390 300 M500 304 L580 320" fill="none" '
        f'stroke="{INK}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
        f'<circle cx="520" cy="170" r="12" fill="{INK}"/>'
    )
    sparkle = f'<path d="M180 140 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
    return frame(category, laptop + crack + sparkle)


def washing_machine_with_warning(category):
    """4_8_f1: a washing machine with a warning triangle on its display and a wrench beside it (고장)."""
    accent, _, dark = ACCENTS[category]
    machine = (
        '<rect x="330" y="90" width="300" height="340" rx="26" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="330" y="90" width="300" height="340" rx="26" fill="#fff"/>'
        f'<rect x="330" y="90" width="300" height="70" rx="26" fill="{LINE}"/>'
        f'<rect x="350" y="108" width="120" height="36" rx="8" fill="{INK}"/>'
        f'<circle cx="560" cy="126" r="14" fill="{dark}"/><circle cx="600" cy="126" r="14" fill="{accent}"/>'
        f'<circle cx="480" cy="290" r="100" fill="{LINE}"/>'
        f'<circle cx="480" cy="290" r="76" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M420 300 C450 280 510 320 540 300 V330 C510 350 450 310 420 330 Z" fill="{accent}" opacity="0.35"/>'
    )
    warning = (
        f'<path d="M410 114 L426 138 H394 Z" fill="{WARNING}"/>'
        f'<rect x="408.5" y="121" width="3" height="9" fill="{INK}"/>'
        f'<rect x="408.5" y="132" width="3" height="3" fill="{INK}"/>'
    )
    wrench = (
        '<g transform="translate(720 330) rotate(-40)">'
        f'<rect x="-12" y="-10" width="24" height="120" rx="12" fill="{INK}" opacity="0.85"/>'
        f'<path d="M-34 -40 A36 36 0 1 0 34 -40 L14 -40 L14 -14 L-14 -14 L-14 -40 Z" fill="{INK}" opacity="0.85"/>'
        '</g>'
    )
    return frame(category, machine + warning + wrench)


def order_form_and_parts(category):
    """4_9_f1: a clipboard holding an order form beside a stack of small parts boxes (발주서)."""
    accent, _, dark = ACCENTS[category]
    board = (
        '<rect x="250" y="90" width="250" height="330" rx="18" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="250" y="90" width="250" height="330" rx="18" fill="{dark}"/>'
        '<rect x="270" y="120" width="210" height="280" rx="8" fill="#fff"/>'
        f'<rect x="330" y="76" width="90" height="36" rx="10" fill="{INK}"/>'
        f'<rect x="292" y="146" width="120" height="14" rx="7" fill="{accent}"/>'
        + "".join(f'<rect x="292" y="{y}" width="166" height="10" rx="5" fill="{LINE}"/>' for y in (186, 216, 246, 276))
        + f'<rect x="292" y="326" width="70" height="44" rx="8" fill="{PRIMARY_SOFT}"/>'
        + f'<path d="M304 348 l12 12 22 -24" fill="none" stroke="{accent}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    )
    boxes = ""
    for x, y in ((560, 330), (660, 330), (610, 250)):
        boxes += (
            f'<rect x="{x}" y="{y}" width="90" height="80" rx="8" fill="#E0A86A"/>'
            f'<rect x="{x + 34}" y="{y}" width="22" height="80" fill="#F3D9B0" opacity="0.8"/>'
        )
    return frame(category, board + boxes)


def launch_stage(category):
    """4_10_f1: a stage with a big screen, a microphone stand and a product on a table (발표회)."""
    accent, _, dark = ACCENTS[category]
    screen = (
        f'<rect x="260" y="70" width="440" height="230" rx="16" fill="{INK}"/>'
        f'<rect x="276" y="86" width="408" height="198" rx="8" fill="{PRIMARY_SOFT}"/>'
        f'<rect x="300" y="110" width="160" height="16" rx="8" fill="{accent}"/>'
        + "".join(f'<rect x="300" y="{y}" width="{w}" height="10" rx="5" fill="{LINE}"/>'
                  for y, w in ((146, 200), (170, 170), (194, 190)))
        + f'<circle cx="600" cy="190" r="54" fill="#fff"/><circle cx="600" cy="190" r="22" fill="{dark}"/>'
    )
    stage = f'<rect x="160" y="380" width="640" height="40" rx="10" fill="{dark}" opacity="0.85"/>'
    table = (
        '<rect x="470" y="320" width="220" height="16" rx="6" fill="#C98C4E"/>'
        '<rect x="490" y="336" width="14" height="44" fill="#C98C4E"/><rect x="656" y="336" width="14" height="44" fill="#C98C4E"/>'
        '<ellipse cx="580" cy="312" rx="70" ry="14" fill="#fff"/>'
        f'<circle cx="580" cy="306" r="8" fill="{accent}"/>'
    )
    mic = (
        f'<rect x="318" y="260" width="8" height="120" fill="{INK}"/>'
        f'<rect x="296" y="374" width="52" height="8" rx="4" fill="{INK}"/>'
        f'<rect x="310" y="236" width="24" height="36" rx="12" fill="{INK}"/>'
    )
    sparkle = f'<path d="M200 140 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
    return frame(category, screen + stage + table + mic + sparkle)


def video_call_on_laptop(category):
    """4_11_f1: a laptop showing a video call with two faces side by side (화상 회의)."""
    accent, _, dark = ACCENTS[category]
    laptop = (
        '<rect x="250" y="92" width="460" height="300" rx="22" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="250" y="92" width="460" height="300" rx="22" fill="{INK}"/>'
        f'<rect x="270" y="112" width="420" height="258" rx="10" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M190 400 H770 L740 446 H220 Z" fill="{LINE}"/>'
        '<rect x="430" y="402" width="100" height="12" rx="6" fill="#C9D1DB"/>'
    )
    faces = ""
    for x, skin, shirt in ((380, "#F6D3B8", accent), (580, "#D9A176", dark)):
        faces += (
            f'<rect x="{x - 92}" y="130" width="184" height="170" rx="12" fill="#fff"/>'
            f'<path d="M{x - 56} 300 C{x - 56} 250 {x + 56} 250 {x + 56} 300 Z" fill="{shirt}"/>'
            f'<circle cx="{x}" cy="205" r="38" fill="{skin}"/>'
            f'<path d="M{x - 38} 198 C{x - 36} 160 {x + 36} 160 {x + 38} 198 C{x + 20} 182 {x - 20} 182 {x - 38} 198 Z" fill="{INK}"/>'
        )
    bar = (
        f'<rect x="400" y="318" width="160" height="36" rx="18" fill="{INK}" opacity="0.85"/>'
        '<rect x="436" y="326" width="12" height="20" rx="6" fill="#fff"/>'
        f'<circle cx="480" cy="336" r="9" fill="{WARNING}"/>'
        '<rect x="508" y="328" width="22" height="16" rx="4" fill="#fff"/>'
    )
    return frame(category, laptop + faces + bar)


def rising_bar_chart(category):
    """4_12_f1: a bar chart with rising bars and an arrow going up (그래프)."""
    accent, _, dark = ACCENTS[category]
    board = (
        '<rect x="250" y="80" width="460" height="320" rx="20" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        '<rect x="250" y="80" width="460" height="320" rx="20" fill="#fff"/>'
        f'<path d="M300 120 V360 H670" fill="none" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>'
    )
    bars = ""
    for i, h in enumerate((60, 100, 90, 150, 200)):
        x = 330 + i * 66
        bars += f'<rect x="{x}" y="{352 - h}" width="44" height="{h}" rx="6" fill="{accent if i < 4 else dark}"/>'
    arrow = (
        f'<path d="M330 270 L420 220 L480 240 L610 140" fill="none" stroke="{WARNING}" stroke-width="10" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M584 132 L622 128 L612 166 Z" fill="{WARNING}"/>'
    )
    return frame(category, board + bars + arrow)


# File name (without .svg) -> scene.
SCENES = {
    "4_2_f1": hard_hat_with_strap,
    "4_3_f1": conveyor_belt_with_boxes,
    "4_4_f1": robot_vacuum_charging,
    "4_5_f1": gift_on_appliance_box,
    "4_6_f1": ladder_truck_at_window,
    "4_7_f1": laptop_with_cracked_screen,
    "4_8_f1": washing_machine_with_warning,
    "4_9_f1": order_form_and_parts,
    "4_10_f1": launch_stage,
    "4_11_f1": video_call_on_laptop,
    "4_12_f1": rising_bar_chart,
}


def main():
    write_scenes({name: (CATEGORY, scene) for name, scene in SCENES.items()}, "electronics quiz pictures")


if __name__ == "__main__":
    main()
