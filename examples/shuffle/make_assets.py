#!/usr/bin/env python3
"""Draws the ordering sample's pictures and records its sounds; make_scene.py then writes its
scene, catalog and play script.

The look is the bucket sample's (its drawing helpers, apple and backdrop are reused from
../bucket/make_assets.py, the panel of the touch samples from ../touch_v2): SVG rasterised with
rsvg-convert (librsvg2-bin) at the size shown, voice lines from espeak-ng and tones from sox. Run
from anywhere; writes into shuffle/ next to this file. The results are committed, so the player
never needs these tools. ../shuffle_wt/make_assets.py draws its letter cards with `card` below.
"""
import importlib.util
import pathlib
import shutil
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "shuffle"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"


def _load(name, path):
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


bucket = _load("bucket_assets", HERE.parent / "bucket" / "make_assets.py")

PPU = bucket.PIXELS_PER_UNIT
CARD = 200      # pixels: a card is 1.85 units wide
SLOT = 232      # pixels: a slot's frame, a little larger than its card
PITCH = 324     # pixels between two slots (3 units)
NUMBER_COLOURS = {1: "#D62828", 2: "#2878D6", 3: "#3CAA3C", 4: "#E07B16"}
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def card(inner, held=False):
    """A cream card with `inner` drawn on it; held, it glows yellow."""
    glow = ('<rect x="2" y="2" width="196" height="196" rx="38" fill="#FFE27A" stroke="#F9B928" stroke-width="4"/>'
            if held else "")
    return (glow + '<rect x="12" y="12" width="176" height="176" rx="30" fill="#FFF8E8" %s/>' % bucket.STROKE + inner)


def number(n):
    return ('<text x="100" y="146" text-anchor="middle" font-size="132" fill="%s" stroke="%s" stroke-width="4" %s>%d</text>'
            % (NUMBER_COLOURS[n], bucket.OUTLINE, FONT, n))


def apples(n):
    """n apples on a card, laid out so that they can be counted at a glance."""
    spots = {1: [(100, 100)], 2: [(64, 100), (136, 100)], 3: [(100, 64), (62, 132), (138, 132)],
             4: [(64, 64), (136, 64), (64, 136), (136, 136)]}[n]
    scale = 0.62 if n == 1 else 0.46
    return "".join(bucket.apple(scale, x - 70 * scale, y - 70 * scale) for x, y in spots)


def slot_frame():
    return ('<rect x="6" y="6" width="220" height="220" rx="34" fill="#FFFFFF" fill-opacity="0.35" '
            'stroke="#2B1D0E" stroke-width="4" stroke-dasharray="14 10"/>')


def steps(count):
    """Bars under the slots growing from left to right: small first, big last."""
    body = ""
    for i in range(count):
        height = 22 + 64 * i / max(1, count - 1)
        x = PITCH * i + (PITCH - 200) / 2
        body += ('<rect x="%g" y="%g" width="200" height="%g" rx="14" fill="#B0702E" %s/>'
                 % (x, 96 - height, height, bucket.STROKE))
    return body


def reset_button(pressed=False):
    fill = "#E0A418" if pressed else "#FABE28"
    arrow = ('<path d="M103 52 A 34 34 0 1 0 109 86" fill="none" stroke="#2B1D0E" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M88 34 L112 52 L88 70 Z" fill="#2B1D0E"/>')
    return ('<circle cx="75" cy="75" r="%d" fill="%s" %s/>' % (66 if pressed else 70, fill, bucket.STROKE)
            + '<g transform="translate(-2 2)">%s</g>' % arrow)


def speak(sounds, name, text):
    wav = sounds / f"{name}.wav"
    subprocess.run(["espeak-ng", "-s", "140", "-w", str(wav), text], check=True)
    subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(sounds / f"{name}_.wav")], check=True)
    (sounds / f"{name}_.wav").replace(wav)


def tone(sounds, name, *effect):
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(sounds / f"{name}.wav"), *effect], check=True)


def shared(images, sounds):
    """The pieces both ordering samples use: slot frame, reset button, backdrop, panel, sounds."""
    for folder in (images, sounds):
        folder.mkdir(parents=True, exist_ok=True)
    bucket.write_svg_png(images / "slot.png", SLOT, SLOT, slot_frame())
    bucket.write_svg_png(images / "reset.png", 150, 150, reset_button())
    bucket.write_svg_png(images / "reset_pressed.png", 150, 150, reset_button(pressed=True))
    bucket.write_svg_png(images / "background.png", 1920, 1080, bucket.background())
    shutil.copy(HERE.parent / "touch_wt" / "touch_wt" / "images" / "panel.png", images / "panel.png")
    speak(sounds, "winner", "Well done!")
    tone(sounds, "pick", "synth", "0.08", "sine", "660", "vol", "0.6")
    tone(sounds, "drop", "synth", "0.15", "pluck", "523")
    tone(sounds, "reset", "synth", "0.3", "sine", "880-330", "vol", "0.5", "fade", "0", "0.3", "0.1")


def main():
    if IMAGES.exists():
        for old in IMAGES.glob("*.png"):
            old.unlink()
    shared(IMAGES, SOUNDS)
    for n in range(1, 4):
        bucket.write_svg_png(IMAGES / f"number{n}.png", CARD, CARD, card(number(n)))
        bucket.write_svg_png(IMAGES / f"number{n}_held.png", CARD, CARD, card(number(n), held=True))
    for n in range(1, 5):
        bucket.write_svg_png(IMAGES / f"apples{n}.png", CARD, CARD, card(apples(n)))
        bucket.write_svg_png(IMAGES / f"apples{n}_held.png", CARD, CARD, card(apples(n), held=True))
    for count in (3, 4):
        bucket.write_svg_png(IMAGES / f"steps{count}.png", PITCH * count, 100, steps(count))
    speak(SOUNDS, "instruction1", "Put the numbers in order, from the smallest to the biggest.")
    speak(SOUNDS, "instruction2", "Put the cards in order, from the fewest apples to the most.")


if __name__ == "__main__":
    main()
