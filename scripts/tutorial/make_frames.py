#!/usr/bin/env python3
"""Makes the tutorial's slideshow frames from the app's own screens, in every interface language.

For each language the built program is run offscreen through a first start as a learner would make
it (language, nickname, the category screen, the first field's study list), taking a screenshot of
each screen at the 1080 x 1920 reference size and dumping where its nodes are. Each frame in FRAMES
then shows a part of one of those screens (or the whole screen in a phone) with everything but the
element its caption explains dimmed, and a ring around that element. The frames are written as

    <out>/Images/Tutorial/<lang>/frame_<page>_<n>.png           620 x 620
    <out>/Images@0.5x/Tutorial/<lang>/frame_<page>_<n>.png      310 x 310
    <out>/Images/Tutorial/<lang>/spots.txt

where spots.txt names, for each frame that shows the learner what to touch, the point in the frame's
620 x 620 picture (top-left origin) where the tutorial layout places its animated pointer hint.
Every file is written beside its place and renamed into it, so a reader never sees half a picture.

    python3 scripts/tutorial/make_frames.py --app build/release/app/vkbusiness --data data \\
        --work build/release/tutorial-frames [--jobs N]

The build runs it whenever the program, this script or the content changes (cmake/TutorialFrames.cmake).
"""
import argparse
import base64
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

# Interface languages in the order of the language list, with their folder names.
LANGUAGES = ["kor", "eng", "rus", "chn", "idn", "vnm"]
# A learner's name on the screens (the category and study screens do not show it today).
NICKNAME = "Mina"

CANVAS_W, CANVAS_H = 1080, 1920
FRAME = 620

PRIMARY = "#2A96FF"
SOFT = "#E6F2FF"
INK = "#1B2430"
LINE = "#E2E7EE"

HEADER = "Canvas/HeaderPanel/Header(Clone)"
CARDS = "Canvas/Categories"
STEPS = "Canvas/StudiesPanel/StudyListPanel"

# Each frame: the screen it shows, the part of it (None: the whole screen in a phone; else the
# nodes that the square view must hold), the element it explains (ringed; None: nothing) and
# whether the learner is shown to touch it (a pointer hint at its centre).
FRAMES = [
    # Page 1: the six fields, a touch on one, the chapter it opens.
    ("frame_1_1", "category", None, None, False),
    ("frame_1_2", "category", [HEADER, f"{CARDS}/BtnCategory1", f"{CARDS}/BtnCategory2"],
     f"{CARDS}/BtnCategory1", True),
    ("frame_1_3", "studylist", [HEADER, "Canvas/Top"], "Canvas/Top", False),
    # Page 2: a chapter's steps in their order, from the warm-up quiz to the final quiz.
    ("frame_2_1", "studylist", [STEPS], f"{STEPS}/BtnPriorLearn", True),
    ("frame_2_2", "studylist", [STEPS], f"{STEPS}/BtnWord", False),
    ("frame_2_3", "studylist", [STEPS], f"{STEPS}/BtnScenario", False),
    ("frame_2_4", "studylist", [STEPS], f"{STEPS}/BtnSynthesis", False),
    # Page 3: the header's buttons: settings, how to use, home.
    ("frame_3_1", "category", [f"{HEADER}/ProfileBtn", f"{HEADER}/SettingBtn"], f"{HEADER}/SettingBtn", True),
    ("frame_3_2", "category", [f"{HEADER}/ProfileBtn", f"{HEADER}/SettingBtn"], f"{HEADER}/TutorialBtn", True),
    ("frame_3_3", "studylist", [f"{HEADER}/BackBtn", f"{HEADER}/HomeBtn"], f"{HEADER}/HomeBtn", True),
]

# The smallest part of a screen a frame shows: closer, the screen's texts would outgrow the frame's.
MIN_VIEW = 720
MARGIN = 48  # canvas units around the nodes a view must hold


def capture_script(index, work):
    """The driver script of one language's run."""
    return "\n".join([
        "expect-scene 0",
        f"choose /Dropdown {index}",
        "tap /BtnLanguageOk",
        "expect-active /Profile(Clone) true",
        "tap /InputNickname",
        f'type "{NICKNAME}"',
        "tap /BtnProfileStart",
        "expect-scene 1",
        # The first visit opens the tutorial itself; the frames show the screen under it.
        "tap Canvas/Tutorial/Card/BtnClose",
        "wait 1",
        f'screenshot "{os.path.join(work, "category.png")}"',
        "dump Canvas",
        "tap Canvas/Categories/BtnCategory1",
        "expect-scene 2",
        "wait 1",
        f'screenshot "{os.path.join(work, "studylist.png")}"',
        "dump Canvas",
        "quit",
        "",
    ])


def run_capture(app, data, lang, index, work):
    """Runs the program for one language; returns {screen: (png path, {node path: rect})}."""
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    storage = os.path.join(work, "storage")
    script = os.path.join(work, "capture.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(capture_script(index, work))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    done = subprocess.run(
        [app, "--offscreen", "--window-size", f"{CANVAS_W}x{CANVAS_H}", "--data", data, "--storage", storage,
         "--timeout", "5", "--script", script],
        env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{lang}: the capture run failed ({done.returncode}):\n{done.stderr[-2000:]}")
    rects = {"category": {}, "studylist": {}}
    dumps = []
    for line in done.stdout.splitlines():
        entry = json.loads(line)
        if entry.get("cmd") == "dump" and "path" in entry:
            if not dumps or dumps[-1] != entry["line"]:
                dumps.append(entry["line"])
            screen = "category" if len(dumps) == 1 else "studylist"
            if entry.get("active") and entry.get("rect"):
                rects[screen][entry["path"]] = entry["rect"]
    return {screen: (os.path.join(work, screen + ".png"), rects[screen]) for screen in rects}


def node_rect(rects, path, lang):
    if path not in rects:
        raise RuntimeError(f"{lang}: the screen has no active node {path}")
    return rects[path]


def view_of(rects, nodes, lang):
    """The square part of the screen (x, y, side) holding `nodes`, kept inside the screen."""
    left = min(node_rect(rects, n, lang)[0] for n in nodes) - MARGIN
    top = min(node_rect(rects, n, lang)[1] for n in nodes) - MARGIN
    right = max(sum(node_rect(rects, n, lang)[0::2]) for n in nodes) + MARGIN
    bottom = max(sum(node_rect(rects, n, lang)[1::2]) for n in nodes) + MARGIN
    side = min(max(right - left, bottom - top, MIN_VIEW), CANVAS_W)
    # A view may reach a margin past the screen's edge, so that a ring round a button at the edge
    # is not cut; the frame is white there, as the header and the phone's status bar are.
    x = min(max((left + right - side) / 2, -MARGIN), CANVAS_W - side + MARGIN)
    y = min(max((top + bottom - side) / 2, -MARGIN), CANVAS_H - side + MARGIN)
    return x, y, side


def frame_svg(png, rects, spec, lang):
    """The frame's SVG and its pointer spot (or None)."""
    name, _, nodes, target, touch = spec
    with open(png, "rb") as f:
        href = "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{FRAME}" height="{FRAME}" viewBox="0 0 {FRAME} {FRAME}">']
    if nodes is None:
        # The whole screen in a phone.
        sh = 540
        sw = sh * CANVAS_W / CANVAS_H
        sx, sy = (FRAME - sw) / 2, 40
        scale = sw / CANVAS_W
        ox, oy = sx, sy
        parts += [f'<circle cx="310" cy="310" r="300" fill="{SOFT}"/>',
                  '<ellipse cx="310" cy="596" rx="170" ry="14" fill="#000" opacity="0.07"/>',
                  f'<rect x="{sx - 14}" y="{sy - 14}" width="{sw + 28}" height="{sh + 28}" rx="44" fill="{INK}"/>',
                  f'<clipPath id="screen"><rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="32"/></clipPath>',
                  f'<g clip-path="url(#screen)"><image x="{sx}" y="{sy}" width="{sw}" height="{sh}" '
                  f'preserveAspectRatio="none" xlink:href="{href}"/>']
        clip_close = "</g>"
        radius = 32
    else:
        vx, vy, side = view_of(rects, nodes, lang)
        scale = FRAME / side
        ox, oy = -vx * scale, -vy * scale
        radius = 40
        parts += [f'<clipPath id="screen"><rect width="{FRAME}" height="{FRAME}" rx="{radius}"/></clipPath>',
                  f'<g clip-path="url(#screen)"><rect width="{FRAME}" height="{FRAME}" fill="#FFFFFF"/>'
                  f'<image x="{ox:.2f}" y="{oy:.2f}" width="{CANVAS_W * scale:.2f}" height="{CANVAS_H * scale:.2f}" '
                  f'preserveAspectRatio="none" xlink:href="{href}"/>']
        clip_close = "</g>"
    spot = None
    if target is not None:
        x, y, w, h = node_rect(rects, target, lang)
        pad = 14 / scale if nodes is not None else 10 / scale
        fx, fy = ox + (x - pad) * scale, oy + (y - pad) * scale
        fw, fh = (w + 2 * pad) * scale, (h + 2 * pad) * scale
        r = min(fw, fh) / 2 if min(w, h) <= 160 else 28 * scale + 8
        hole = (f'M{fx + r:.2f} {fy:.2f} h{fw - 2 * r:.2f} a{r:.2f} {r:.2f} 0 0 1 {r:.2f} {r:.2f} '
                f'v{fh - 2 * r:.2f} a{r:.2f} {r:.2f} 0 0 1 {-r:.2f} {r:.2f} h{-(fw - 2 * r):.2f} '
                f'a{r:.2f} {r:.2f} 0 0 1 {-r:.2f} {-r:.2f} v{-(fh - 2 * r):.2f} a{r:.2f} {r:.2f} 0 0 1 {r:.2f} {-r:.2f} Z')
        # Everything but the explained element is dimmed; a ring in the app's colour goes round it.
        parts.append(f'<path fill-rule="evenodd" fill="#0B1220" opacity="0.38" d="M-10 -10 H{FRAME + 10} '
                     f'V{FRAME + 10} H-10 Z {hole}"/>')
        parts.append(f'<path fill="none" stroke="{PRIMARY}" stroke-width="7" d="{hole}"/>')
        if touch:
            # On a wide card the touch goes to its empty lower right part, off the card's name.
            wide = w >= 2 * h
            tx, ty = (x + w * 0.82, y + h * 0.7) if wide else (x + w / 2, y + h / 2)
            spot = (ox + tx * scale, oy + ty * scale)
    parts.append(clip_close)
    if nodes is not None:
        parts.append(f'<rect x="1.5" y="1.5" width="{FRAME - 3}" height="{FRAME - 3}" rx="{radius - 1.5}" '
                     f'fill="none" stroke="{LINE}" stroke-width="3"/>')
    parts.append("</svg>\n")
    return "".join(parts), spot


def rasterise(svg_path, png_path, size, tag):
    tmp = f"{png_path}.{tag}.tmp"
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o", tmp, svg_path], check=True)
    os.replace(tmp, png_path)


def make_language(app, data, out, work_root, lang, tag):
    index = LANGUAGES.index(lang)
    work = os.path.join(work_root, lang)
    screens = run_capture(app, data, lang, index, work)
    full = os.path.join(out, "Images", "Tutorial", lang)
    half = os.path.join(out, "Images@0.5x", "Tutorial", lang)
    os.makedirs(full, exist_ok=True)
    os.makedirs(half, exist_ok=True)
    spots = []
    for spec in FRAMES:
        name, screen = spec[0], spec[1]
        png, rects = screens[screen]
        svg, spot = frame_svg(png, rects, spec, lang)
        svg_path = os.path.join(work, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg)
        rasterise(svg_path, os.path.join(full, name + ".png"), FRAME, tag)
        rasterise(svg_path, os.path.join(half, name + ".png"), FRAME // 2, tag)
        if spot is not None:
            spots.append(f"{name} {spot[0]:.1f} {spot[1]:.1f}")
    spots_path = os.path.join(full, "spots.txt")
    with open(f"{spots_path}.{tag}.tmp", "w", encoding="utf-8") as f:
        f.write("# Where each frame shows what to touch: frame name, x, y in its 620 x 620 picture.\n")
        f.write("\n".join(spots) + "\n")
    os.replace(f"{spots_path}.{tag}.tmp", spots_path)
    return lang


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--app", required=True, help="the built vkbusiness program")
    parser.add_argument("--data", required=True, help="the data folder the program reads and the frames go to")
    parser.add_argument("--work", required=True, help="a folder for the runs' screenshots and storage")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--stamp", help="a file touched once every frame is written")
    args = parser.parse_args()
    data = os.path.abspath(args.data)
    work = os.path.abspath(args.work)
    tag = str(os.getpid())
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        jobs = [pool.submit(make_language, args.app, data, data, work, lang, tag) for lang in LANGUAGES]
        failed = False
        for job in jobs:
            try:
                job.result()
            except (RuntimeError, subprocess.CalledProcessError, OSError, ValueError) as error:
                print(f"make_frames: {error}", file=sys.stderr)
                failed = True
    if failed:
        return 1
    print(f"tutorial frames: {len(FRAMES)} in each of {len(LANGUAGES)} languages")
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(LANGUAGES) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
