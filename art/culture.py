#!/usr/bin/env python3
"""Writes the top pictures of the culture steps (CulturePeek/episode_<category>_<NN>.svg, chapters
01 and 07 of each category): the chapter's dialogue partner and the learner's figure on either
side of the category's picture, on a wide banner in the category's tint. Built from the sources of
figures.py and Category/, so the episodes always match them. Run after changing any of those and
commit the SVG files it writes.
"""
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # keep art/ free of caches
import figures  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
W, H = 960, 540


def inner(svg):
    # The drawing inside the root element, with its ids made unique for embedding.
    body = svg[svg.index(">") + 1: svg.rindex("</svg>")]
    return body


def nested(svg, x, y, size, suffix):
    body = inner(svg)
    body = re.sub(r'id="(\w+)"', lambda m: f'id="{m.group(1)}_{suffix}"', body)
    body = re.sub(r'url\(#(\w+)\)', lambda m: f'url(#{m.group(1)}_{suffix})', body)
    native = int(re.search(r'width="(\d+)"', svg).group(1))
    return f'<g transform="translate({x} {y}) scale({size / native:.4f})">{body}</g>'


def episode(category, chapter):
    tint = figures.CATEGORIES[category][2]
    accent = figures.CATEGORIES[category][0] if category != "hospital" else "#1E9E6A"
    card = (HERE / "Category" / f"category_{category}.svg").read_text()
    partner = figures.npc(category, chapter)
    learner = figures.player(category)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<rect width="{W}" height="{H}" fill="{tint}"/>'
            f'<circle cx="820" cy="90" r="160" fill="#fff" opacity="0.35"/>'
            f'<circle cx="110" cy="470" r="140" fill="#fff" opacity="0.3"/>'
            f'<path d="M0 430 C240 390 720 390 960 430 V540 H0 Z" fill="{accent}" opacity="0.18"/>'
            + nested(card, 330, 120, 300, "card")
            + '<circle cx="180" cy="280" r="142" fill="#fff"/><circle cx="780" cy="280" r="142" fill="#fff"/>'
            + nested(partner, 50, 150, 260, "npc")
            + nested(learner, 650, 150, 260, "player")
            + "</svg>\n")


def main():
    for category in figures.CATEGORIES:
        for chapter in (1, 7):
            figures.write(HERE / "CulturePeek" / f"episode_{category}_{chapter:02d}.svg", episode(category, chapter))


if __name__ == "__main__":
    main()
