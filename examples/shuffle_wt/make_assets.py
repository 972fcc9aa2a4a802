#!/usr/bin/env python3
"""Draws the spelling sample's pictures and records its sounds; make_scene.py then writes its
scene, catalog and play script.

Its cards, slots, reset button and sounds are those of the ordering sample
(../shuffle/make_assets.py), its question window the panel and answer button of the multiple
choice sample (../touch_wt). SVG rasterised with rsvg-convert at the size shown, voice lines from
espeak-ng. Run from anywhere; writes into shuffle_wt/ next to this file. The results are committed,
so the player never needs these tools.
"""
import importlib.util
import math
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "shuffle_wt"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_found = importlib.util.spec_from_file_location("shuffle_assets", HERE.parent / "shuffle" / "make_assets.py")
shuffle = importlib.util.module_from_spec(_found)
_found.loader.exec_module(shuffle)
bucket = shuffle.bucket

LETTER_COLOURS = {"C": "#D62828", "A": "#2878D6", "T": "#3CAA3C", "S": "#E07B16", "U": "#8A3CAA", "N": "#D62878"}
PICTURE = 260  # pixels: the stage's picture, 2.4 units


def letter(text):
    return ('<text x="100" y="146" text-anchor="middle" font-size="128" fill="%s" stroke="%s" stroke-width="4" %s>%s</text>'
            % (LETTER_COLOURS[text], bucket.OUTLINE, shuffle.FONT, text))


def cat():
    s = bucket.STROKE
    return ('<path d="M62 92 L70 30 L112 70 Z" fill="#F2A541" %s/><path d="M198 92 L190 30 L148 70 Z" fill="#F2A541" %s/>'
            '<ellipse cx="130" cy="140" rx="96" ry="86" fill="#F2A541" %s/>'
            '<path d="M74 44 L80 74 L98 66 Z M186 44 L180 74 L162 66 Z" fill="#F7C6C0"/>'
            '<ellipse cx="96" cy="124" rx="14" ry="18" fill="#2B1D0E"/><ellipse cx="164" cy="124" rx="14" ry="18" fill="#2B1D0E"/>'
            '<circle cx="101" cy="117" r="5" fill="#FFFFFF"/><circle cx="169" cy="117" r="5" fill="#FFFFFF"/>'
            '<path d="M120 156 L140 156 L130 168 Z" fill="#D66A7A" %s/>'
            '<path d="M130 168 C 124 186, 106 186, 102 176 M130 168 C 136 186, 154 186, 158 176" fill="none" stroke="#2B1D0E" '
            'stroke-width="4" stroke-linecap="round"/>'
            '<path d="M58 150 L18 140 M58 162 L16 168 M202 150 L242 140 M202 162 L244 168" stroke="#2B1D0E" stroke-width="4" '
            'stroke-linecap="round"/>' % (s, s, s, s))


def sun():
    rays = "".join('<path d="M%.1f %.1f L%.1f %.1f" stroke="#F5A623" stroke-width="14" stroke-linecap="round"/>'
                   % (130 + 78 * math.cos(a), 130 + 78 * math.sin(a), 130 + 118 * math.cos(a), 130 + 118 * math.sin(a))
                   for a in (i * math.pi / 6 for i in range(12)))
    return (rays + '<circle cx="130" cy="130" r="66" fill="#FFD23F" %s/>' % bucket.STROKE
            + '<circle cx="108" cy="120" r="8" fill="#2B1D0E"/><circle cx="152" cy="120" r="8" fill="#2B1D0E"/>'
            '<path d="M104 146 C 118 162, 142 162, 156 146" fill="none" stroke="#2B1D0E" stroke-width="6" stroke-linecap="round"/>')


def question_button():
    return ('<rect x="4" y="4" width="122" height="122" rx="30" fill="#2F3A66" stroke="#2B2233" stroke-width="4"/>'
            '<text x="65" y="96" text-anchor="middle" font-size="84" fill="#FFFFFF" %s>?</text>' % shuffle.FONT)


def main():
    if IMAGES.exists():
        for old in IMAGES.glob("*.png"):
            old.unlink()
    shuffle.shared(IMAGES, SOUNDS)
    for text in LETTER_COLOURS:
        bucket.write_svg_png(IMAGES / f"letter_{text}.png", shuffle.CARD, shuffle.CARD, shuffle.card(letter(text)))
        bucket.write_svg_png(IMAGES / f"letter_{text}_held.png", shuffle.CARD, shuffle.CARD, shuffle.card(letter(text), held=True))
    bucket.write_svg_png(IMAGES / "cat.png", PICTURE, PICTURE, cat())
    bucket.write_svg_png(IMAGES / "sun.png", PICTURE, PICTURE, sun())
    bucket.write_svg_png(IMAGES / "question.png", 130, 130, question_button())
    shutil.copy(HERE.parent / "touch_wt" / "touch_wt" / "images" / "answer.png", IMAGES / "answer.png")
    shuffle.speak(SOUNDS, "instruction1", "Put the letters in order to spell cat.")
    shuffle.speak(SOUNDS, "instruction2", "Put the letters in order to spell sun.")


if __name__ == "__main__":
    main()
