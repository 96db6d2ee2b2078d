#!/usr/bin/env python3
"""Writes the figure sources: the dialogue partners (Scenarios/Npc), the learner's figure per
category (Scenarios/Player) and the six learner characters (Characters).

The figures share one drawing so that 84 portraits stay consistent: a bust in a round frame,
built from interchangeable parts (hair, skin, outfit, accessories). The category decides the
outfit; the chapter number picks the face, so every chapter has its own partner. Run it after a
change of the parts and commit the SVG files it writes; the build only rasterises them.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

INK = "#1B2430"
SKINS = ["#F6D3B8", "#EDBB94", "#D9A176", "#B97D55", "#8D5A3B"]
HAIRS = ["#2B2118", "#4A3122", "#7A4B2A", "#C99A5B", "#1F1F24", "#8C8C94"]

# Category: (name, outfit colour, outfit shade, background tint, extra colour)
CATEGORIES = {
    "travel": ("#16A5B8", "#0E7F8E", "#DDF4F7", "#F5A524"),
    "entertainment": ("#7C4DFF", "#5A2FD6", "#ECE5FF", "#1B2430"),
    "cosmetics": ("#E8508E", "#C23872", "#FDE6EF", "#FFFFFF"),
    "electronic": ("#3D63E6", "#2946B8", "#E3EAFF", "#2A96FF"),
    "trade": ("#2C3E5C", "#1D2B42", "#FFF0DC", "#E8891C"),
    "hospital": ("#FFFFFF", "#D5DEE8", "#DFF4EA", "#1E9E6A"),
}

# ---- Hair ------------------------------------------------------------------------------------

def hair_back(style, color):
    if style == "bob":
        return f'<path d="M126 182 C116 98 168 78 200 80 C232 78 284 98 274 182 L280 240 C266 250 248 246 240 236 L240 170 L160 170 L160 236 C152 246 134 250 120 240 Z" fill="{color}"/>'
    if style == "long":
        return f'<path d="M126 178 C116 98 166 78 200 78 C234 78 284 98 274 178 L292 318 C250 330 150 330 108 318 Z" fill="{color}"/>'
    if style == "bun":
        return f'<circle cx="200" cy="86" r="30" fill="{color}"/>'
    if style == "ponytail":
        return f'<path d="M250 110 C300 120 306 200 286 262 C278 236 270 200 258 170 Z" fill="{color}"/>'
    if style == "curly":
        circles = [(150, 128), (170, 104), (200, 96), (230, 104), (250, 128), (262, 156), (138, 156)]
        return "".join(f'<circle cx="{x}" cy="{y}" r="28" fill="{color}"/>' for x, y in circles)
    return ""


def hair_front(style, color):
    if style in ("short", "ponytail"):
        return f'<path d="M137 168 C132 108 166 88 204 90 C244 92 270 118 263 168 C252 140 232 126 202 128 C174 128 150 140 137 168 Z" fill="{color}"/>'
    if style == "side":
        return f'<path d="M136 172 C126 104 176 78 216 90 C252 100 272 130 264 174 C256 150 242 132 218 126 C192 142 160 148 136 172 Z" fill="{color}"/>'
    if style in ("bob", "long"):
        return f'<path d="M139 162 C140 110 170 92 200 92 C232 92 262 110 261 162 C242 140 216 124 190 128 C170 132 152 146 139 162 Z" fill="{color}"/>'
    if style == "bun":
        return f'<path d="M138 170 C132 112 166 94 200 94 C234 94 268 112 262 170 C254 136 230 120 200 120 C170 120 146 136 138 170 Z" fill="{color}"/>'
    if style == "curly":
        return f'<path d="M140 160 C146 118 174 104 200 104 C226 104 254 118 260 160 C244 142 222 134 200 134 C178 134 156 142 140 160 Z" fill="{color}"/>'
    if style == "buzz":
        return f'<path d="M140 152 C144 108 174 94 200 94 C226 94 256 108 260 152 C246 132 226 124 200 124 C174 124 154 132 140 152 Z" fill="{color}"/>'
    if style == "spiky":
        return f'<path d="M136 168 L140 118 L156 126 L162 96 L182 112 L196 86 L210 110 L230 92 L238 118 L258 110 L264 168 C252 144 230 130 200 130 C170 130 148 144 136 168 Z" fill="{color}"/>'
    return ""


def hijab(color):
    return (f'<path d="M124 190 C114 104 166 80 200 80 C234 80 286 104 276 190 L300 300 L100 300 Z" fill="{color}"/>'
            f'<path d="M136 186 C134 124 168 104 200 104 C232 104 266 124 264 186 C262 236 236 256 200 256 C164 256 138 236 136 186 Z" fill="#000" opacity="0.08"/>')

# ---- Face ------------------------------------------------------------------------------------

def head(skin):
    return (f'<rect x="178" y="222" width="44" height="50" rx="14" fill="{skin}"/>'
            f'<rect x="178" y="236" width="44" height="14" fill="#000" opacity="0.08"/>'
            f'<circle cx="138" cy="182" r="13" fill="{skin}"/><circle cx="262" cy="182" r="13" fill="{skin}"/>'
            f'<ellipse cx="200" cy="172" rx="62" ry="72" fill="{skin}"/>')


def face(smile, glasses, brows_color):
    eyes = (f'<ellipse cx="176" cy="180" rx="6.5" ry="8.5" fill="{INK}"/>'
            f'<ellipse cx="224" cy="180" rx="6.5" ry="8.5" fill="{INK}"/>'
            f'<circle cx="178" cy="177" r="2.2" fill="#fff"/><circle cx="226" cy="177" r="2.2" fill="#fff"/>')
    brows = (f'<path d="M164 160 Q176 153 188 159" stroke="{brows_color}" stroke-width="5" fill="none" stroke-linecap="round"/>'
             f'<path d="M212 159 Q224 153 236 160" stroke="{brows_color}" stroke-width="5" fill="none" stroke-linecap="round"/>')
    cheeks = ('<circle cx="160" cy="204" r="10" fill="#FF7A8A" opacity="0.28"/>'
              '<circle cx="240" cy="204" r="10" fill="#FF7A8A" opacity="0.28"/>')
    if smile == "open":
        mouth = f'<path d="M184 208 Q200 226 216 208 Z" fill="{INK}"/><path d="M190 214 Q200 222 210 214" stroke="#FF8A8A" stroke-width="4" fill="none"/>'
    elif smile == "soft":
        mouth = f'<path d="M188 212 Q200 220 212 212" stroke="{INK}" stroke-width="4.5" fill="none" stroke-linecap="round"/>'
    else:
        mouth = f'<path d="M182 208 Q200 226 218 208" stroke="{INK}" stroke-width="4.5" fill="none" stroke-linecap="round"/>'
    nose = '<path d="M200 186 Q196 196 202 198" stroke="#000" stroke-opacity="0.18" stroke-width="4" fill="none" stroke-linecap="round"/>'
    out = eyes + brows + cheeks + nose + mouth
    if glasses:
        out += (f'<rect x="156" y="164" width="40" height="32" rx="12" fill="#fff" fill-opacity="0.15" stroke="{INK}" stroke-width="4.5"/>'
                f'<rect x="204" y="164" width="40" height="32" rx="12" fill="#fff" fill-opacity="0.15" stroke="{INK}" stroke-width="4.5"/>'
                f'<path d="M196 178 L204 178" stroke="{INK}" stroke-width="4.5"/>')
    return out

# ---- Outfits ---------------------------------------------------------------------------------

SHOULDERS = "M64 400 C64 318 118 276 200 276 C282 276 336 318 336 400 Z"


def outfit(category, main, shade, extra, player):
    body = f'<path d="{SHOULDERS}" fill="{main}"/>'
    if category == "travel":
        body += ('<path d="M168 276 L200 338 L232 276 Z" fill="#fff"/>'
                 f'<path d="M170 280 L200 312 L230 280 L214 330 L200 318 L186 330 Z" fill="{extra}"/>'
                 f'<path d="M120 300 L150 400 M280 300 L250 400" stroke="{shade}" stroke-width="6"/>'
                 f'<circle cx="270" cy="336" r="9" fill="{extra}"/>')
    elif category == "entertainment":
        body += (f'<path d="M150 284 C170 300 230 300 250 284 L244 400 L156 400 Z" fill="{shade}"/>'
                 '<path d="M176 278 Q200 296 224 278" stroke="#fff" stroke-opacity="0.5" stroke-width="5" fill="none"/>')
    elif category == "cosmetics":
        body += ('<path d="M150 290 L150 400 L250 400 L250 290 C232 300 168 300 150 290 Z" fill="#fff"/>'
                 f'<path d="M150 290 L132 276 M250 290 L268 276" stroke="#fff" stroke-width="10" stroke-linecap="round"/>'
                 f'<rect x="212" y="320" width="28" height="14" rx="4" fill="{main}"/>')
    elif category == "electronic":
        body += (f'<path d="M164 278 Q200 310 236 278" stroke="{shade}" stroke-width="10" fill="none"/>'
                 f'<path d="M176 282 L196 350 M224 282 L204 350" stroke="{extra}" stroke-width="5"/>'
                 '<rect x="184" y="346" width="32" height="42" rx="6" fill="#fff"/>'
                 f'<rect x="190" y="354" width="20" height="12" rx="3" fill="{extra}"/>')
    elif category == "trade":
        body += ('<path d="M166 276 L200 360 L234 276 Z" fill="#fff"/>'
                 f'<path d="M192 288 L208 288 L212 300 L204 352 L200 358 L196 352 L188 300 Z" fill="{extra}"/>'
                 f'<path d="M166 276 L200 360 L180 316 L160 290 Z M234 276 L200 360 L220 316 L240 290 Z" fill="{shade}"/>')
    elif category == "hospital":
        body += ('<path d="M170 278 L200 330 L230 278 Z" fill="#2FB37D"/>'
                 '<path d="M168 278 L200 380 L174 400 L150 400 L150 290 Z M232 278 L200 380 L226 400 L250 400 L250 290 Z" fill="#E9EEF4"/>'
                 f'<path d="M176 290 C160 340 190 360 206 344" stroke="{INK}" stroke-width="5" fill="none" stroke-linecap="round"/>'
                 f'<circle cx="208" cy="342" r="9" fill="#8A94A3" stroke="{INK}" stroke-width="4"/>'
                 '<rect x="226" y="330" width="20" height="26" rx="3" fill="#2A96FF"/>')
    elif category == "learner":
        body += ('<path d="M170 278 L200 318 L230 278 Z" fill="#fff"/>'
                 f'<path d="M150 290 L150 400 M250 290 L250 400" stroke="{shade}" stroke-width="8"/>'
                 f'<path d="M182 282 L200 342 L218 282" stroke="{extra}" stroke-width="5" fill="none"/>'
                 f'<rect x="186" y="338" width="28" height="36" rx="6" fill="#fff"/>')
    if player:
        # The learner wears the brand star badge in every outfit, so the player's side of a
        # dialogue is recognisable at a glance.
        body += ('<circle cx="128" cy="338" r="17" fill="#2A96FF"/>'
                 '<path d="M128 326 L131.5 334.5 L140 335 L133.5 340.5 L135.5 349 L128 344.5 L120.5 349 L122.5 340.5 L116 335 L124.5 334.5 Z" fill="#fff"/>')
    return body


def headset(color):
    return (f'<path d="M136 176 C132 96 268 96 264 176" stroke="{INK}" stroke-width="9" fill="none"/>'
            f'<rect x="124" y="164" width="22" height="38" rx="9" fill="{INK}"/>'
            f'<rect x="254" y="164" width="22" height="38" rx="9" fill="{INK}"/>'
            f'<path d="M135 200 C140 230 160 238 178 232" stroke="{INK}" stroke-width="5" fill="none" stroke-linecap="round"/>'
            f'<circle cx="180" cy="232" r="6" fill="{color}"/>')


def travel_cap(color):
    return (f'<path d="M142 128 C150 88 250 88 258 128 Z" fill="{color}"/>'
            '<path d="M138 126 L262 126 L256 138 L144 138 Z" fill="#0E7F8E"/>'
            '<circle cx="200" cy="110" r="7" fill="#F5A524"/>')


def nurse_cap():
    return ('<path d="M156 112 L244 112 L236 86 L164 86 Z" fill="#fff" stroke="#D5DEE8" stroke-width="3"/>'
            '<path d="M194 92 h12 v6 h6 v12 h-6 v6 h-12 v-6 h-6 v-12 h6 Z" fill="#E5484D" transform="translate(0,-4) scale(1)"/>')


def portrait(category, skin, hair_color, style, glasses=False, smile="smile", bg=None,
             main=None, shade=None, extra=None, player=False, hat=None, covering=None):
    cat = CATEGORIES.get(category, ("#2A96FF", "#1A6FD1", "#E6F2FF", "#F5A524"))
    main = main or cat[0]
    shade = shade or cat[1]
    bg = bg or cat[2]
    extra = extra or cat[3]
    parts = [f'<circle cx="200" cy="200" r="200" fill="{bg}"/>',
             '<circle cx="320" cy="90" r="34" fill="#fff" opacity="0.55"/>',
             '<circle cx="70" cy="120" r="18" fill="#fff" opacity="0.45"/>']
    figure = []
    if covering:
        figure.append(hijab(covering))
    else:
        figure.append(hair_back(style, hair_color))
    figure.append(outfit(category, main, shade, extra, player))
    figure.append(head(skin))
    if covering:
        figure.append(f'<path d="M136 176 C134 118 168 98 200 98 C232 98 266 118 264 176 C252 140 230 124 200 124 C170 124 148 140 136 176 Z" fill="{covering}"/>')
    else:
        figure.append(hair_front(style, hair_color))
    figure.append(face(smile, glasses, hair_color if hair_color not in ("#C99A5B", "#8C8C94") else "#6B5B4B"))
    if hat == "headset":
        figure.append(headset(cat[0]))
    elif hat == "cap":
        figure.append(travel_cap(main))
    elif hat == "nurse":
        figure.append(nurse_cap())
    parts.append('<g clip-path="url(#frame)">' + "".join(figure) + "</g>")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">'
            '<defs><clipPath id="frame"><circle cx="200" cy="200" r="200"/></clipPath></defs>'
            + "".join(parts) + "</svg>\n")


STYLES = ["short", "bob", "side", "long", "bun", "buzz", "curly", "ponytail", "spiky"]
PLAYER_STYLE = "side"
PLAYER_HAIR = "#7A4B2A"


def player(category):
    # The learner stands apart from every partner: the app's own blue behind them and warm brown
    # hair, which no partner has in that style.
    return portrait(category, "#EDBB94", PLAYER_HAIR, PLAYER_STYLE, smile="open", player=True, bg="#D6E9FF")


def npc(category, chapter):
    # Spread the parts with different strides so that neighbouring chapters never look alike.
    k = chapter - 1
    c = list(CATEGORIES).index(category)
    style = STYLES[(k * 4 + c) % len(STYLES)]
    skin = SKINS[(k * 2 + c) % len(SKINS)]
    hair = HAIRS[(k * 5 + c * 3) % len(HAIRS)]
    if style == PLAYER_STYLE and hair == PLAYER_HAIR:
        hair = HAIRS[(HAIRS.index(hair) + 1) % len(HAIRS)]
    glasses = (k + c) % 4 == 1
    smile = ["smile", "soft", "open"][(k + c * 2) % 3]
    hat = None
    if category == "entertainment" and k % 3 == 0:
        hat = "headset"
    if category == "travel" and k % 4 == 2:
        hat = "cap"
    if category == "hospital" and k % 5 == 3:
        hat = "nurse"
    main = None
    shade = None
    if category == "entertainment":
        main, shade = [("#7C4DFF", "#5A2FD6"), ("#1B2430", "#7C4DFF"), ("#E8508E", "#1B2430"),
                       ("#16A5B8", "#1B2430")][k % 4]
    if category == "trade":
        main = ["#2C3E5C", "#4A4F59", "#3B2F2A"][k % 3]
    if category == "electronic":
        main = ["#3D63E6", "#56606E", "#16A5B8"][k % 3]
    return portrait(category, skin, hair, style, glasses, smile, main=main, shade=shade, hat=hat)


LEARNERS = {
    # name: (skin, hair, style, glasses, smile, covering)
    "tingting": ("#F6D3B8", "#1F1F24", "bun", False, "open", None),
    "kujo": ("#F1C9A8", "#1F1F24", "spiky", True, "smile", None),
    "harta": ("#C98B5E", "#2B2118", "long", False, "smile", "#16A5B8"),
    "elena": ("#F7DCC8", "#C99A5B", "long", False, "soft", None),
    "john": ("#EDBB94", "#7A4B2A", "short", False, "open", None),
    "huan": ("#D9A176", "#2B2118", "side", False, "smile", None),
}


def write(path, text):
    # Leaves unchanged files alone so the build does not redraw them.
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    for category in CATEGORIES:
        for chapter in range(1, 13):
            path = HERE / "Scenarios" / "Npc" / f"npc_{category}_{chapter:02d}.svg"
            write(path, npc(category, chapter))
        path = HERE / "Scenarios" / "Player" / f"player_{category}.svg"
        write(path, player(category))
    for name, (skin, hair, style, glasses, smile, covering) in LEARNERS.items():
        path = HERE / "Characters" / f"{name}.svg"
        write(path, portrait("learner", skin, hair, style, glasses, smile, bg="#E6F2FF",
                             main="#2A96FF", shade="#1A6FD1", extra="#F5A524", covering=covering))


if __name__ == "__main__":
    main()
