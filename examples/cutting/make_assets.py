#!/usr/bin/env python3
"""Draws the cutting sample's pictures (SVG through rsvg-convert, with the fruit, card and
backdrop of the touch samples and their green answer button) and records its sounds (espeak-ng,
sox). Run from anywhere; writes into cutting/ next to this file, then run make_scene.py. The
results are committed, so the player never needs these tools.
"""
import pathlib
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
import make_assets as art  # noqa: E402  the shared pictures of the touch samples

BUNDLE = HERE / "cutting"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
CARD = 216  # pixels: a node is shown 190 canvas units wide and grows to 215 when hovered
FONT = 'font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"'
INK = "#2F3A66"
FRUIT = {"apple": art.APPLE, "banana": art.BANANA, "grapes": art.GRAPES}
COLOURS = {"red": "#D9302C", "yellow": "#F5CD2A", "purple": "#8E44AD"}


def card(inner):
    """A node card: the touch samples' 220 px card, drawn at the size a hovered node is shown."""
    return f'<g transform="scale({CARD / 220})">{art.card("#FFF8E8", inner)}</g>'


def apples(count):
    """`count` apples on one card, so that the number of apples can be seen at a glance."""
    places = {1: [(110, 110, 0.8)], 2: [(62, 110, 0.5), (158, 110, 0.5)],
              3: [(62, 78, 0.46), (158, 78, 0.46), (110, 158, 0.46)]}[count]
    return "".join(f'<g transform="translate({x - 110 * s} {y - 110 * s}) scale({s})">{art.APPLE}</g>' for x, y, s in places)


def number(value):
    return f'<text x="110" y="156" font-size="130" fill="{INK}" {FONT}>{value}</text>'


def colour(name):
    blob = (f'<path d="M110 34 C 150 30, 176 58, 170 96 C 166 128, 140 140, 110 138 C 76 140, 48 124, 50 90 '
            f'C 52 58, 76 38, 110 34 Z" fill="{COLOURS[name]}" stroke="{art.OUTLINE}" stroke-width="5"/>')
    return blob + f'<text x="110" y="192" font-size="46" fill="{INK}" {FONT}>{name}</text>'


def main():
    for folder in (IMAGES, SOUNDS):
        folder.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.png"):
        old.unlink()
    for value, word in enumerate(["one", "two", "three"], start=1):
        art.render(word, CARD, CARD, card(number(value)), IMAGES)
        art.render(f"apples{value}", CARD, CARD, card(apples(value)), IMAGES)
    for name, picture in FRUIT.items():
        art.render(name, CARD, CARD, card(picture), IMAGES)
    for name in COLOURS:
        art.render(name, CARD, CARD, card(colour(name)), IMAGES)
    # One kit for every sample: the backdrop and panel of the touch samples, the answer button of
    # the multiple-choice sample.
    shutil.copy(HERE.parent / "touch_v2" / "touch_v2" / "images" / "background.png", IMAGES / "background.png")
    shutil.copy(HERE.parent / "touch_v2" / "touch_v2" / "images" / "panel.png", IMAGES / "panel.png")
    shutil.copy(HERE.parent / "touch_wt" / "touch_wt" / "images" / "answer.png", IMAGES / "answer.png")

    art.speak(SOUNDS, "instruction1", "Draw a line from each number to the card with that many apples, then press the green button.")
    art.speak(SOUNDS, "instruction2", "Draw a line from each fruit to its colour, then press the green button.")
    art.speak(SOUNDS, "winner", "Well done!")
    art.tone(SOUNDS, "correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    art.tone(SOUNDS, "wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")


if __name__ == "__main__":
    main()
