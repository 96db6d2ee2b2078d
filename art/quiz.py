#!/usr/bin/env python3
"""Writes the quiz question pictures art/Quiz/Ex/<category>_<chapter>_<filename>.svg.

Each picture is 960 x 540 in the style of the culture pictures: a soft tint of the category's
accent, two white highlight circles, a low-opacity ground shadow and one flat object drawn from
palette colours, no outlines and no text (a quiz picture must not give its answer away in
writing, and every label is a translated text widget). What each shows is written in the
question's `remark` column of the Exercise_ tables; the scene functions below are named after
the file they draw. Run it after adding a scene and commit the SVG files it writes.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Quiz", "Ex")

INK = "#1B2430"
PRIMARY = "#2A96FF"
PRIMARY_SOFT = "#E6F2FF"
LINE = "#E2E7EE"
WARNING = "#F5A524"
SKINS = ["#F6D3B8", "#EDBB94", "#D9A176", "#B97D55"]

# Accent and its soft tint (the background) per category number.
ACCENTS = {
    1: ("#16A5B8", "#DDF4F7", "#0E7F8E"),   # travel
    2: ("#7C4DFF", "#EEE8FF", "#5A31D6"),   # entertainment
    3: ("#E8508E", "#FCE6EF", "#C23570"),   # cosmetics
    4: ("#3D63E6", "#E5EBFC", "#2946B8"),   # electronics
    5: ("#E8891C", "#FDEEDB", "#B96610"),   # trade
    6: ("#1E9E6A", "#E0F4EB", "#137A50"),   # hospital
}


def frame(category, body):
    accent, soft, _ = ACCENTS[category]
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">'
        f'<rect width="960" height="540" fill="{soft}"/>'
        '<circle cx="820" cy="90" r="160" fill="#fff" opacity="0.35"/>'
        '<circle cx="110" cy="470" r="140" fill="#fff" opacity="0.3"/>'
        f'<path d="M0 430 C240 390 720 390 960 430 V540 H0 Z" fill="{accent}" opacity="0.18"/>'
        '<ellipse cx="480" cy="452" rx="300" ry="26" fill="#000" opacity="0.07"/>'
        f"{body}</svg>\n"
    )


def hand(x, y, skin, sleeve, mirror=False):
    """A hand reaching in from below with its sleeve; the thumb on top of the held object."""
    flip = f' transform="translate({x} {y}) scale(-1 1)"' if mirror else f' transform="translate({x} {y})"'
    return (
        f"<g{flip}>"
        f'<path d="M-150 190 L-60 40 L20 70 L-40 220 Z" fill="{sleeve}"/>'
        f'<rect x="-88" y="26" width="96" height="34" rx="10" fill="#fff" opacity="0.9" transform="rotate(28 -40 43)"/>'
        f'<path d="M-50 40 C-30 -10 40 -30 90 -22 C110 -18 112 4 92 8 L40 16 C70 22 80 44 60 52 L-20 70 Z" fill="{skin}"/>'
        f'<path d="M30 -20 C50 -46 84 -52 96 -40 C104 -30 92 -20 78 -16 Z" fill="{skin}"/>'
        "</g>"
    )


def business_card_both_hands(category):
    """1_1_f1: a business card held out with both hands."""
    accent, _, dark = ACCENTS[category]
    skin = SKINS[1]
    card = (
        '<g transform="translate(480 250) rotate(-4)">'
        '<rect x="-190" y="-110" width="380" height="220" rx="18" fill="#000" opacity="0.08" transform="translate(8 10)"/>'
        '<rect x="-190" y="-110" width="380" height="220" rx="18" fill="#fff"/>'
        f'<rect x="-190" y="-110" width="380" height="34" rx="18" fill="{accent}"/>'
        f'<rect x="-190" y="-90" width="380" height="14" fill="{accent}"/>'
        f'<circle cx="-118" cy="10" r="42" fill="{PRIMARY_SOFT}"/>'
        f'<circle cx="-118" cy="0" r="16" fill="{PRIMARY}"/>'
        f'<path d="M-146 38 C-140 18 -96 18 -90 38 Z" fill="{PRIMARY}"/>'
        f'<rect x="-50" y="-22" width="170" height="20" rx="10" fill="{INK}"/>'
        f'<rect x="-50" y="14" width="120" height="14" rx="7" fill="{LINE}"/>'
        f'<rect x="-50" y="42" width="200" height="14" rx="7" fill="{LINE}"/>'
        f'<rect x="-50" y="70" width="150" height="14" rx="7" fill="{LINE}"/>'
        "</g>"
    )
    hands = hand(320, 330, skin, dark) + hand(640, 330, skin, dark, mirror=True)
    sparkle = (
        f'<path d="M760 130 l10 24 24 10 -24 10 -10 24 -10 -24 -24 -10 24 -10 Z" fill="{WARNING}"/>'
        f'<path d="M200 120 l6 14 14 6 -14 6 -6 14 -6 -14 -14 -6 14 -6 Z" fill="{WARNING}" opacity="0.8"/>'
    )
    return frame(category, card + hands + sparkle)


def hotel_by_the_sea(category):
    """1_2_f1: a hotel building by the sea, with a bed sign (the answer is 숙소, lodging)."""
    accent, _, dark = ACCENTS[category]
    sea = (
        f'<path d="M0 360 C160 340 320 380 480 360 C640 340 800 380 960 360 V540 H0 Z" fill="{PRIMARY}" opacity="0.35"/>'
        f'<path d="M0 400 C160 380 320 420 480 400 C640 380 800 420 960 400 V540 H0 Z" fill="{PRIMARY}" opacity="0.45"/>'
        '<path d="M0 430 C240 410 720 410 960 430 V540 H0 Z" fill="#F3E3C3"/>'
    )
    sun = f'<circle cx="790" cy="130" r="56" fill="{WARNING}"/>'
    windows = "".join(
        f'<rect x="{x}" y="{y}" width="34" height="30" rx="6" fill="{PRIMARY_SOFT}"/>'
        for y in (172, 222, 272, 322) for x in (386, 436, 486, 536)
    )
    building = (
        '<rect x="362" y="118" width="236" height="324" rx="14" fill="#000" opacity="0.07" transform="translate(8 6)"/>'
        '<rect x="362" y="118" width="236" height="324" rx="14" fill="#fff"/>'
        f'<rect x="362" y="118" width="236" height="36" rx="14" fill="{accent}"/>'
        f'<rect x="362" y="138" width="236" height="16" fill="{accent}"/>'
        f"{windows}"
        f'<rect x="450" y="372" width="60" height="70" rx="8" fill="{dark}"/>'
    )
    sign = (
        '<g transform="translate(640 170)">'
        f'<rect width="150" height="110" rx="24" fill="{dark}"/>'
        '<rect x="28" y="40" width="94" height="30" rx="8" fill="#fff"/>'
        '<rect x="28" y="30" width="14" height="56" rx="6" fill="#fff"/>'
        '<rect x="108" y="54" width="14" height="32" rx="6" fill="#fff"/>'
        f'<circle cx="58" cy="34" r="12" fill="#fff"/>'
        f'<rect x="69" y="110" width="12" height="168" fill="{dark}"/>'
        "</g>"
    )
    palm = (
        '<path d="M210 440 C214 360 226 300 250 250" stroke="#8D5A3B" stroke-width="16" fill="none" stroke-linecap="round"/>'
        '<path d="M250 250 C210 220 160 230 140 250 C180 240 220 246 250 250 Z" fill="#1E9E6A"/>'
        '<path d="M250 250 C270 200 320 190 350 206 C310 208 280 226 250 250 Z" fill="#1E9E6A"/>'
        '<path d="M250 250 C230 196 200 176 170 180 C206 196 232 222 250 250 Z" fill="#137A50"/>'
        '<path d="M250 250 C300 240 340 260 352 290 C320 270 286 258 250 250 Z" fill="#137A50"/>'
    )
    return frame(category, sun + sea + building + sign + palm)


def access_pass_on_lanyard(category):
    """2_1_f1: an access pass card on a lanyard with a small lock mark (출입증)."""
    accent, _, dark = ACCENTS[category]
    lanyard = (
        f'<path d="M360 0 C380 120 430 170 466 196" fill="none" stroke="{accent}" stroke-width="26" stroke-linecap="round"/>'
        f'<path d="M600 0 C580 120 530 170 494 196" fill="none" stroke="{dark}" stroke-width="26" stroke-linecap="round"/>'
        f'<rect x="456" y="184" width="48" height="40" rx="10" fill="{INK}"/>'
        f'<rect x="470" y="214" width="20" height="30" rx="6" fill="{INK}"/>'
    )
    card = (
        '<g transform="translate(480 316) rotate(3)">'
        '<rect x="-120" y="-110" width="240" height="300" rx="22" fill="#000" opacity="0.08" transform="translate(8 10)"/>'
        '<rect x="-120" y="-110" width="240" height="300" rx="22" fill="#fff"/>'
        f'<rect x="-120" y="-110" width="240" height="70" rx="22" fill="{accent}"/>'
        f'<rect x="-120" y="-66" width="240" height="26" fill="{accent}"/>'
        '<rect x="-28" y="-96" width="56" height="12" rx="6" fill="#fff" opacity="0.9"/>'
        f'<circle cx="0" cy="10" r="46" fill="{PRIMARY_SOFT}"/>'
        f'<circle cx="0" cy="-2" r="18" fill="{PRIMARY}"/>'
        f'<path d="M-30 40 C-24 18 24 18 30 40 Z" fill="{PRIMARY}"/>'
        f'<rect x="-70" y="78" width="140" height="16" rx="8" fill="{INK}"/>'
        f'<rect x="-50" y="106" width="100" height="12" rx="6" fill="{LINE}"/>'
        f'<rect x="-90" y="138" width="180" height="26" rx="6" fill="{LINE}"/>'
        "</g>"
    )
    lock = (
        '<g transform="translate(640 250)">'
        f'<circle r="52" fill="{WARNING}"/>'
        '<path d="M-16 -6 V-18 A16 16 0 0 1 16 -18 V-6" fill="none" stroke="#fff" stroke-width="8"/>'
        '<rect x="-24" y="-8" width="48" height="38" rx="8" fill="#fff"/>'
        f'<circle cx="0" cy="8" r="6" fill="{WARNING}"/><rect x="-3" y="8" width="6" height="12" fill="{WARNING}"/>'
        "</g>"
    )
    return frame(category, lanyard + card + lock)


def cosmetics_display_shelf(category):
    """3_1_f1: lipsticks and cream jars neatly arranged on a store display shelf (진열대)."""
    accent, _, dark = ACCENTS[category]
    shelf = (
        '<rect x="210" y="96" width="540" height="346" rx="18" fill="#fff"/>'
        f'<rect x="210" y="96" width="540" height="40" rx="18" fill="{accent}"/>'
        f'<rect x="210" y="118" width="540" height="18" fill="{accent}"/>'
        f'<rect x="230" y="250" width="500" height="14" rx="7" fill="{LINE}"/>'
        f'<rect x="230" y="410" width="500" height="14" rx="7" fill="{LINE}"/>'
    )
    shades = ["#C23570", "#E8508E", "#F08BB3", "#B5224F", "#E8508E", "#C23570", "#F08BB3"]
    lipsticks = "".join(
        f'<g transform="translate({262 + i * 70} 250)">'
        f'<rect x="-16" y="-40" width="32" height="40" rx="5" fill="{INK}"/>'
        f'<rect x="-12" y="-60" width="24" height="22" rx="3" fill="#E5C07B"/>'
        f'<path d="M-9 -60 V-82 L9 -94 V-60 Z" fill="{shade}"/>'
        "</g>"
        for i, shade in enumerate(shades)
    )
    jars = "".join(
        f'<g transform="translate({280 + i * 100} 410)">'
        f'<rect x="-36" y="-58" width="72" height="58" rx="14" fill="{colour}"/>'
        f'<rect x="-40" y="-74" width="80" height="22" rx="8" fill="{lid}"/>'
        '<rect x="-22" y="-36" width="44" height="14" rx="7" fill="#fff" opacity="0.8"/>'
        "</g>"
        for i, (colour, lid) in enumerate([("#F8C9DB", accent), ("#F3B4CB", dark), ("#F8C9DB", "#E5C07B"),
                                           ("#F3B4CB", accent), ("#F8C9DB", dark)])
    )
    sparkle = f'<path d="M790 120 l10 24 24 10 -24 10 -10 24 -10 -24 -24 -10 24 -10 Z" fill="{WARNING}"/>'
    return frame(category, shelf + lipsticks + jars + sparkle)


def laptop_sending_mail(category):
    """4_1_f1: a laptop screen showing an envelope with a send arrow (메일)."""
    accent, _, dark = ACCENTS[category]
    laptop = (
        '<rect x="250" y="92" width="460" height="300" rx="22" fill="#000" opacity="0.08" transform="translate(8 8)"/>'
        f'<rect x="250" y="92" width="460" height="300" rx="22" fill="{INK}"/>'
        f'<rect x="270" y="112" width="420" height="258" rx="10" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M190 400 H770 L740 446 H220 Z" fill="{LINE}"/>'
        '<rect x="430" y="402" width="100" height="12" rx="6" fill="#C9D1DB"/>'
    )
    envelope = (
        '<g transform="translate(452 242)">'
        '<rect x="-110" y="-72" width="220" height="144" rx="14" fill="#fff"/>'
        f'<path d="M-106 -64 L0 16 L106 -64" fill="none" stroke="{accent}" stroke-width="12" stroke-linejoin="round"/>'
        f'<path d="M-106 66 L-30 -6 M106 66 L30 -6" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>'
        "</g>"
    )
    arrow = (
        '<g transform="translate(612 170)">'
        f'<circle r="46" fill="{dark}"/>'
        '<path d="M-22 4 L22 -18 L8 24 L0 8 Z" fill="#fff"/>'
        "</g>"
    )
    sparkle = f'<path d="M170 130 l8 20 20 8 -20 8 -8 20 -8 -20 -20 -8 20 -8 Z" fill="{WARNING}"/>'
    return frame(category, laptop + envelope + arrow + sparkle)


def cargo_ship_leaving_port(category):
    """5_1_f1: a cargo ship with containers leaving a port, an arrow out to sea (수출)."""
    accent, _, dark = ACCENTS[category]
    sea = (
        f'<path d="M0 330 C160 312 320 348 480 330 C640 312 800 348 960 330 V540 H0 Z" fill="{PRIMARY}" opacity="0.35"/>'
        f'<path d="M0 380 C160 362 320 398 480 380 C640 362 800 398 960 380 V540 H0 Z" fill="{PRIMARY}" opacity="0.45"/>'
    )
    port = (
        f'<rect x="0" y="250" width="170" height="290" fill="{LINE}"/>'
        f'<rect x="60" y="90" width="16" height="170" fill="{dark}"/>'
        f'<rect x="60" y="90" width="150" height="14" fill="{dark}"/>'
        f'<rect x="180" y="104" width="6" height="70" fill="{INK}"/>'
        f'<rect x="166" y="174" width="34" height="22" rx="4" fill="{accent}"/>'
    )
    colours = [accent, PRIMARY, dark, "#1E9E6A", accent, PRIMARY]
    containers = "".join(
        f'<rect x="{390 + (i % 3) * 82}" y="{246 - (i // 3) * 40}" width="76" height="36" rx="4" fill="{c}"/>'
        f'<rect x="{402 + (i % 3) * 82}" y="{254 - (i // 3) * 40}" width="52" height="6" rx="3" fill="#fff" opacity="0.5"/>'
        for i, c in enumerate(colours)
    )
    ship = (
        '<path d="M330 286 H720 L670 360 H372 Z" fill="#000" opacity="0.08" transform="translate(6 8)"/>'
        f'<path d="M330 286 H720 L670 360 H372 Z" fill="{INK}"/>'
        f'<rect x="330" y="286" width="390" height="14" fill="#C42B2F"/>'
        f'<rect x="640" y="196" width="58" height="90" rx="6" fill="#fff"/>'
        f'<rect x="650" y="210" width="38" height="14" rx="4" fill="{PRIMARY_SOFT}"/>'
        f'<rect x="662" y="166" width="16" height="32" fill="{dark}"/>'
        f"{containers}"
    )
    arrow = (
        f'<path d="M760 250 H880" stroke="{WARNING}" stroke-width="18" stroke-linecap="round"/>'
        f'<path d="M860 218 L902 250 L860 282 Z" fill="{WARNING}"/>'
    )
    return frame(category, sea + port + ship + arrow)


def nurse_with_clipboard(category):
    """6_1_f1: a nurse in a light uniform holding a clipboard, a small cross badge (간호사)."""
    accent, soft, dark = ACCENTS[category]
    skin = SKINS[0]
    hair = "#3B2A20"
    body = (
        # uniform with a V neck and a cross badge
        '<path d="M330 452 C330 330 390 286 480 286 C570 286 630 330 630 452 Z" fill="#fff"/>'
        f'<path d="M330 452 C330 330 390 286 480 286 C570 286 630 330 630 452 Z" fill="{accent}" opacity="0.25"/>'
        f'<path d="M448 288 L480 340 L512 288 Z" fill="{skin}"/>'
        f'<rect x="540" y="330" width="36" height="36" rx="8" fill="#fff"/>'
        '<rect x="553" y="336" width="10" height="24" rx="2" fill="#C42B2F"/>'
        '<rect x="546" y="343" width="24" height="10" rx="2" fill="#C42B2F"/>'
    )
    head = (
        f'<rect x="458" y="238" width="44" height="56" rx="14" fill="{skin}"/>'
        f'<ellipse cx="480" cy="186" rx="66" ry="76" fill="{hair}"/>'
        f'<ellipse cx="480" cy="200" rx="56" ry="64" fill="{skin}"/>'
        f'<path d="M420 170 C430 120 530 110 544 170 C520 150 450 146 420 170 Z" fill="{hair}"/>'
        # nurse cap
        f'<path d="M436 118 C450 92 510 92 524 118 L516 134 H444 Z" fill="#fff"/>'
        '<rect x="474" y="104" width="12" height="22" rx="2" fill="#C42B2F"/>'
        '<rect x="469" y="109" width="22" height="12" rx="2" fill="#C42B2F"/>'
        f'<circle cx="458" cy="204" r="6" fill="{INK}"/><circle cx="502" cy="204" r="6" fill="{INK}"/>'
        f'<path d="M464 232 C474 242 486 242 496 232" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="446" cy="222" r="8" fill="#F08BB3" opacity="0.5"/><circle cx="514" cy="222" r="8" fill="#F08BB3" opacity="0.5"/>'
    )
    clipboard = (
        '<g transform="translate(380 360) rotate(-8)">'
        f'<rect x="-58" y="-70" width="116" height="150" rx="12" fill="{dark}"/>'
        '<rect x="-46" y="-56" width="92" height="124" rx="6" fill="#fff"/>'
        f'<rect x="-22" y="-80" width="44" height="22" rx="6" fill="{INK}"/>'
        f'<rect x="-32" y="-30" width="64" height="10" rx="5" fill="{LINE}"/>'
        f'<rect x="-32" y="-8" width="50" height="10" rx="5" fill="{LINE}"/>'
        f'<rect x="-32" y="14" width="64" height="10" rx="5" fill="{LINE}"/>'
        f'<path d="M-30 42 L-20 52 L-2 34" fill="none" stroke="{accent}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
        "</g>"
        f'<ellipse cx="420" cy="410" rx="22" ry="18" fill="{skin}"/>'
    )
    cross = (
        f'<g transform="translate(760 150)"><circle r="54" fill="#fff"/>'
        f'<rect x="-12" y="-34" width="24" height="68" rx="6" fill="{accent}"/>'
        f'<rect x="-34" y="-12" width="68" height="24" rx="6" fill="{accent}"/></g>'
    )
    return frame(category, body + head + clipboard + cross)


def leg_in_cast_with_crutch(category):
    """6_2_f1: a leg in a plaster cast beside a crutch, a bone badge (정형외과)."""
    accent, soft, dark = ACCENTS[category]
    skin = SKINS[1]
    leg = (
        # trouser leg coming down from the upper left, the cast from knee to toes
        f'<path d="M300 120 L400 120 L420 250 L330 262 Z" fill="{dark}"/>'
        '<path d="M328 240 L424 228 L440 392 C442 420 430 436 404 438 L346 440 Z" fill="#fff"/>'
        f'<path d="M328 240 L424 228 L440 392 C442 420 430 436 404 438 L346 440 Z" fill="{LINE}" opacity="0.5"/>'
        '<path d="M346 440 L404 438 C470 436 520 440 532 420 C540 404 520 392 490 392 L440 392 Z" fill="#fff"/>'
        f'<rect x="336" y="290" width="96" height="10" rx="5" fill="{LINE}"/>'
        f'<rect x="340" y="340" width="96" height="10" rx="5" fill="{LINE}"/>'
        f'<ellipse cx="528" cy="412" rx="14" ry="12" fill="{skin}"/>'
    )
    crutch = (
        '<g transform="translate(640 250) rotate(8)">'
        f'<rect x="-46" y="-150" width="92" height="22" rx="11" fill="{INK}"/>'
        f'<rect x="-36" y="-130" width="12" height="240" rx="6" fill="#9AA5B4"/>'
        f'<rect x="24" y="-130" width="12" height="240" rx="6" fill="#9AA5B4"/>'
        f'<rect x="-30" y="-20" width="60" height="18" rx="8" fill="{INK}"/>'
        f'<rect x="-6" y="100" width="12" height="90" rx="6" fill="#9AA5B4"/>'
        f'<rect x="-12" y="186" width="24" height="16" rx="6" fill="{INK}"/>'
        "</g>"
    )
    badge = (
        f'<g transform="translate(780 140)"><circle r="58" fill="#fff"/>'
        f'<g fill="{accent}"><rect x="-28" y="-7" width="56" height="14" rx="7"/>'
        '<circle cx="-30" cy="-10" r="11"/><circle cx="-30" cy="10" r="11"/>'
        '<circle cx="30" cy="-10" r="11"/><circle cx="30" cy="10" r="11"/></g></g>'
    )
    return frame(category, leg + crutch + badge)


def arm_with_blood_pressure_cuff(category):
    """6_3_f1: an arm with a blood pressure cuff, a tube to a round gauge and a squeeze bulb (혈압)."""
    accent, soft, dark = ACCENTS[category]
    skin = SKINS[2]
    arm = (
        # a forearm resting on the table from the left, the hand open on the right
        f'<rect x="150" y="300" width="420" height="70" rx="35" fill="{skin}"/>'
        f'<ellipse cx="590" cy="335" rx="58" ry="40" fill="{skin}"/>'
        f'<rect x="600" y="306" width="70" height="18" rx="9" fill="{skin}"/>'
        f'<rect x="606" y="330" width="74" height="18" rx="9" fill="{skin}"/>'
        f'<rect x="600" y="354" width="66" height="18" rx="9" fill="{skin}"/>'
        # the cuff wrapped round the upper arm
        f'<rect x="210" y="284" width="170" height="102" rx="20" fill="{dark}"/>'
        f'<rect x="226" y="298" width="138" height="10" rx="5" fill="{accent}" opacity="0.6"/>'
        f'<rect x="226" y="362" width="138" height="10" rx="5" fill="{accent}" opacity="0.6"/>'
    )
    tube = (
        f'<path d="M300 284 C300 200 360 170 440 170" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M330 386 C330 440 240 450 200 420" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<ellipse cx="180" cy="410" rx="34" ry="42" fill="{INK}" transform="rotate(-30 180 410)"/>'
    )
    gauge = (
        f'<g transform="translate(510 170)"><circle r="78" fill="{INK}"/><circle r="66" fill="#fff"/>'
        f'<g stroke="{LINE}" stroke-width="6" stroke-linecap="round">'
        '<path d="M0 -56 V-44"/><path d="M40 -40 L31 -31"/><path d="M56 0 H44"/><path d="M-40 -40 L-31 -31"/>'
        '<path d="M-56 0 H-44"/></g>'
        f'<path d="M0 0 L30 -34" stroke="{WARNING}" stroke-width="7" stroke-linecap="round"/>'
        f'<circle r="9" fill="{INK}"/></g>'
    )
    return frame(category, arm + tube + gauge)


def thermometer_and_flushed_face(category):
    """6_4_f1: a thermometer with a high red reading beside a flushed face with a drop of sweat (열이 나다)."""
    accent, soft, dark = ACCENTS[category]
    skin = SKINS[0]
    hair = "#2E2A26"
    face = (
        f'<ellipse cx="400" cy="250" rx="128" ry="140" fill="{hair}"/>'
        f'<ellipse cx="400" cy="272" rx="112" ry="122" fill="{skin}"/>'
        f'<path d="M290 230 C300 150 500 140 512 230 C470 190 340 190 290 230 Z" fill="{hair}"/>'
        '<ellipse cx="338" cy="306" rx="30" ry="18" fill="#E8505B" opacity="0.45"/>'
        '<ellipse cx="462" cy="306" rx="30" ry="18" fill="#E8505B" opacity="0.45"/>'
        f'<path d="M340 268 C352 258 366 258 376 268" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M424 268 C434 258 448 258 460 268" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M378 338 C392 330 408 330 422 338" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M520 210 C536 236 540 252 528 262 C516 270 502 262 504 246 C506 234 512 224 520 210 Z" fill="{PRIMARY}" opacity="0.8"/>'
        f'<path d="M330 396 C330 440 470 440 470 396 L470 452 H330 Z" fill="{accent}"/>'
    )
    thermometer = (
        '<g transform="translate(660 250) rotate(12)">'
        '<rect x="-26" y="-170" width="52" height="260" rx="26" fill="#fff"/>'
        '<circle cy="110" r="44" fill="#fff"/>'
        '<circle cy="110" r="30" fill="#E8505B"/>'
        '<rect x="-10" y="-130" width="20" height="240" rx="10" fill="#E8505B"/>'
        f'<g fill="{LINE}"><rect x="12" y="-150" width="10" height="4"/><rect x="12" y="-110" width="10" height="4"/>'
        '<rect x="12" y="-70" width="10" height="4"/><rect x="12" y="-30" width="10" height="4"/>'
        '<rect x="12" y="10" width="10" height="4"/></g>'
        "</g>"
        f'<g transform="translate(790 120)"><circle r="40" fill="#fff"/>'
        f'<rect x="-7" y="-24" width="14" height="32" rx="7" fill="{WARNING}"/><circle cy="20" r="7" fill="{WARNING}"/></g>'
    )
    return frame(category, face + thermometer)


def ticket_machine_with_slip(category):
    """6_5_f1: a ticket machine handing out a numbered slip, a queue screen above it (번호표)."""
    accent, soft, dark = ACCENTS[category]
    machine = (
        f'<rect x="390" y="200" width="180" height="250" rx="22" fill="{dark}"/>'
        '<rect x="412" y="224" width="136" height="70" rx="10" fill="#fff"/>'
        f'<circle cx="480" cy="330" r="22" fill="{accent}"/><circle cx="480" cy="330" r="12" fill="#fff" opacity="0.7"/>'
        f'<rect x="430" y="372" width="100" height="12" rx="6" fill="{INK}"/>'
        # the slip coming out of the slot, with a printed block of digits drawn as bars
        '<g transform="translate(480 380) rotate(-6)"><rect x="-40" y="0" width="80" height="96" rx="6" fill="#fff"/>'
        f'<rect x="-26" y="18" width="52" height="24" rx="4" fill="{INK}"/>'
        f'<rect x="-26" y="54" width="52" height="8" rx="4" fill="{LINE}"/><rect x="-26" y="70" width="36" height="8" rx="4" fill="{LINE}"/></g>'
    )
    screen = (
        f'<rect x="330" y="70" width="300" height="100" rx="14" fill="{INK}"/>'
        f'<rect x="356" y="96" width="110" height="48" rx="8" fill="{accent}"/>'
        f'<rect x="486" y="96" width="118" height="48" rx="8" fill="#fff" opacity="0.85"/>'
        f'<rect x="474" y="170" width="12" height="30" fill="{INK}"/>'
    )
    return frame(category, screen + machine)


def inflamed_stomach(category):
    """6_6_f1: a stomach with a red inflamed patch and small heat lines (위염)."""
    accent, soft, dark = ACCENTS[category]
    stomach = (
        f'<path d="M430 110 C430 150 420 170 400 190 C340 250 330 350 400 400 C470 450 600 430 630 340 '
        f'C650 280 620 230 560 220 C520 214 500 190 500 150 L500 110 Z" fill="#F4A6A0"/>'
        f'<rect x="428" y="70" width="72" height="60" rx="20" fill="#F4A6A0"/>'
        f'<path d="M620 330 C660 340 690 360 700 400" fill="none" stroke="#F4A6A0" stroke-width="40" stroke-linecap="round"/>'
        '<ellipse cx="500" cy="320" rx="78" ry="56" fill="#D83B3B" opacity="0.75"/>'
        '<ellipse cx="500" cy="320" rx="40" ry="28" fill="#B81E1E" opacity="0.6"/>'
    )
    heat = (
        f'<g fill="none" stroke="{WARNING}" stroke-width="8" stroke-linecap="round">'
        '<path d="M420 230 C410 214 430 204 420 188"/><path d="M580 240 C570 224 590 214 580 198"/>'
        '<path d="M650 280 C640 264 660 254 650 238"/></g>'
        f'<g transform="translate(790 150)"><circle r="44" fill="#fff"/>'
        f'<rect x="-8" y="-26" width="16" height="34" rx="8" fill="{accent}"/><circle cy="22" r="8" fill="{accent}"/></g>'
    )
    return frame(category, stomach + heat)


def jewelry_on_tray(category):
    """6_7_f1: a ring, a necklace and earrings on a small tray (액세서리)."""
    accent, soft, dark = ACCENTS[category]
    gold = "#E0B341"
    tray = (
        '<ellipse cx="480" cy="380" rx="250" ry="60" fill="#fff"/>'
        f'<ellipse cx="480" cy="372" rx="226" ry="48" fill="{LINE}"/>'
    )
    necklace = (
        f'<path d="M330 360 C340 270 460 250 480 330 C500 250 620 270 630 360" fill="none" stroke="{gold}" stroke-width="8"/>'
        f'<path d="M480 330 L466 356 L480 382 L494 356 Z" fill="{PRIMARY}"/>'
    )
    ring = (
        f'<ellipse cx="380" cy="372" rx="40" ry="22" fill="none" stroke="{gold}" stroke-width="12"/>'
        '<circle cx="380" cy="348" r="12" fill="#fff"/><circle cx="380" cy="348" r="7" fill="#BFE3FF"/>'
    )
    earrings = (
        f'<g fill="{gold}"><circle cx="580" cy="376" r="10"/><circle cx="614" cy="380" r="10"/></g>'
        f'<g fill="{accent}"><path d="M580 386 L572 404 L588 404 Z"/><path d="M614 390 L606 408 L622 408 Z"/></g>'
    )
    return frame(category, tray + necklace + ring + earrings)


def wrist_with_patient_band(category):
    """6_8_f1: a wrist wearing a patient wristband with a small barcode (환자 팔찌)."""
    accent, soft, dark = ACCENTS[category]
    skin = SKINS[1]
    arm = (
        f'<path d="M150 330 L560 290 L570 380 L160 420 Z" fill="{PRIMARY_SOFT}"/>'
        f'<path d="M150 330 L330 312 L340 402 L160 420 Z" fill="{dark}"/>'
        f'<path d="M330 312 L560 290 C620 286 660 300 690 320 C720 340 720 370 690 380 L570 380 L340 402 Z" fill="{skin}"/>'
        f'<rect x="690" y="318" width="70" height="18" rx="9" fill="{skin}"/>'
        f'<rect x="696" y="342" width="76" height="18" rx="9" fill="{skin}"/>'
    )
    band = (
        '<g transform="rotate(-5 520 340)">'
        '<rect x="490" y="282" width="56" height="112" rx="14" fill="#fff"/>'
        f'<rect x="498" y="300" width="40" height="48" rx="4" fill="{LINE}"/>'
        f'<g fill="{INK}"><rect x="502" y="306" width="3" height="36"/><rect x="508" y="306" width="5" height="36"/>'
        '<rect x="516" y="306" width="2" height="36"/><rect x="521" y="306" width="4" height="36"/><rect x="528" y="306" width="3" height="36"/></g>'
        f'<rect x="498" y="356" width="40" height="8" rx="4" fill="{accent}"/>'
        "</g>"
    )
    return frame(category, arm + band)


def ointment_tube(category):
    """6_9_f1: a tube of ointment with a little cream squeezed out (연고)."""
    accent, soft, dark = ACCENTS[category]
    tube = (
        '<g transform="rotate(-14 480 300)">'
        '<path d="M260 250 L560 236 L560 364 L260 350 Z" fill="#fff"/>'
        f'<rect x="240" y="244" width="30" height="112" rx="6" fill="{LINE}"/>'
        f'<rect x="330" y="268" width="170" height="64" rx="12" fill="{accent}"/>'
        '<rect x="352" y="286" width="90" height="10" rx="5" fill="#fff" opacity="0.8"/>'
        '<rect x="352" y="304" width="60" height="10" rx="5" fill="#fff" opacity="0.6"/>'
        f'<rect x="560" y="270" width="40" height="60" rx="6" fill="{dark}"/>'
        f'<rect x="600" y="282" width="26" height="36" rx="4" fill="{dark}"/>'
        "</g>"
    )
    cream = (
        '<path d="M660 240 C700 220 740 236 736 262 C760 268 764 296 740 304 C720 316 684 312 672 296 C650 290 646 256 660 240 Z" fill="#FDFDFD"/>'
        '<path d="M676 258 C690 250 708 252 716 262" fill="none" stroke="#E6EBF0" stroke-width="6" stroke-linecap="round"/>'
    )
    return frame(category, tube + cream)


def receipt_with_coins(category):
    """6_10_f1: a long paper receipt with a coin stack beside it (진료비 영수증)."""
    accent, soft, dark = ACCENTS[category]
    gold = "#E0B341"
    receipt = (
        '<path d="M380 90 H560 V430 L545 418 L530 430 L515 418 L500 430 L485 418 L470 430 L455 418 L440 430 L425 418 L410 430 L395 418 L380 430 Z" fill="#fff"/>'
        f'<rect x="410" y="120" width="120" height="14" rx="7" fill="{dark}"/>'
        f'<g fill="{LINE}"><rect x="410" y="160" width="120" height="10" rx="5"/><rect x="410" y="190" width="90" height="10" rx="5"/>'
        '<rect x="410" y="220" width="120" height="10" rx="5"/><rect x="410" y="250" width="70" height="10" rx="5"/>'
        '<rect x="410" y="280" width="110" height="10" rx="5"/></g>'
        f'<rect x="410" y="330" width="120" height="4" fill="{INK}" opacity="0.5"/>'
        f'<rect x="470" y="350" width="60" height="16" rx="8" fill="{accent}"/>'
    )
    coins = ''.join(
        f'<ellipse cx="660" cy="{420 - 22 * i}" rx="56" ry="18" fill="{gold}"/>'
        f'<ellipse cx="660" cy="{414 - 22 * i}" rx="56" ry="18" fill="#F2CF6B"/>'
        for i in range(4)
    )
    return frame(category, receipt + coins)


def wheelchair_with_bag(category):
    """6_11_f1: an empty wheelchair beside a packed bag (휠체어)."""
    accent, soft, dark = ACCENTS[category]
    chair = (
        f'<circle cx="470" cy="350" r="92" fill="none" stroke="{INK}" stroke-width="16" opacity="0.85"/>'
        f'<circle cx="470" cy="350" r="14" fill="{INK}" opacity="0.85"/>'
        f'<circle cx="600" cy="424" r="22" fill="{INK}" opacity="0.85"/>'
        f'<rect x="410" y="250" width="190" height="34" rx="12" fill="{accent}"/>'
        f'<rect x="400" y="120" width="34" height="160" rx="12" fill="{accent}"/>'
        f'<path d="M417 126 L380 110" stroke="{dark}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M590 278 L600 404" stroke="{dark}" stroke-width="12" stroke-linecap="round"/>'
        f'<rect x="440" y="200" width="130" height="14" rx="7" fill="{dark}"/>'
    )
    bag = (
        f'<path d="M686 296 C686 262 746 262 746 296" fill="none" stroke="{dark}" stroke-width="10"/>'
        '<rect x="650" y="296" width="132" height="132" rx="18" fill="#fff"/>'
        f'<rect x="650" y="340" width="132" height="14" fill="{LINE}"/>'
        f'<rect x="704" y="334" width="24" height="26" rx="5" fill="{WARNING}"/>'
    )
    return frame(category, chair + bag)


def ice_pack_on_knee(category, skin=SKINS[1]):
    """6_12_f1: an ice pack resting on a bent knee (찜질)."""
    accent, soft, dark = ACCENTS[category]
    leg = (
        f'<path d="M230 400 L470 250" stroke="{skin}" stroke-width="96" stroke-linecap="round"/>'
        f'<path d="M470 250 L660 420" stroke="{skin}" stroke-width="84" stroke-linecap="round"/>'
        f'<ellipse cx="700" cy="432" rx="70" ry="26" fill="{skin}"/>'
        f'<path d="M200 420 L400 296" stroke="{dark}" stroke-width="100" stroke-linecap="round" opacity="0.9"/>'
    )
    pack = (
        '<g transform="rotate(-30 470 200)">'
        f'<rect x="390" y="150" width="160" height="96" rx="26" fill="{PRIMARY}"/>'
        f'<rect x="406" y="164" width="128" height="68" rx="18" fill="{PRIMARY_SOFT}" opacity="0.55"/>'
        '<rect x="430" y="180" width="26" height="26" rx="6" fill="#fff" opacity="0.9"/>'
        '<rect x="472" y="190" width="22" height="22" rx="6" fill="#fff" opacity="0.75"/>'
        "</g>"
    )
    return frame(category, leg + pack)


# File name (without .svg) -> (category, scene).
SCENES = {
    "1_1_f1": (1, business_card_both_hands),
    "1_2_f1": (1, hotel_by_the_sea),
    "2_1_f1": (2, access_pass_on_lanyard),
    "3_1_f1": (3, cosmetics_display_shelf),
    "4_1_f1": (4, laptop_sending_mail),
    "5_1_f1": (5, cargo_ship_leaving_port),
    "6_1_f1": (6, nurse_with_clipboard),
    "6_2_f1": (6, leg_in_cast_with_crutch),
    "6_3_f1": (6, arm_with_blood_pressure_cuff),
    "6_4_f1": (6, thermometer_and_flushed_face),
    "6_5_f1": (6, ticket_machine_with_slip),
    "6_6_f1": (6, inflamed_stomach),
    "6_7_f1": (6, jewelry_on_tray),
    "6_8_f1": (6, wrist_with_patient_band),
    "6_9_f1": (6, ointment_tube),
    "6_10_f1": (6, receipt_with_coins),
    "6_11_f1": (6, wheelchair_with_bag),
    "6_12_f1": (6, ice_pack_on_knee),
}


def write_scenes(scenes, what="quiz pictures"):
    """Writes each scene of `scenes` (file name -> (category, scene function)) as OUT/<name>.svg."""
    os.makedirs(OUT, exist_ok=True)
    for name, (category, scene) in scenes.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(scene(category))
    print(f"wrote {len(scenes)} {what} to {OUT}")


def main():
    write_scenes(SCENES)


if __name__ == "__main__":
    main()
