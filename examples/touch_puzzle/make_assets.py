#!/usr/bin/env python3
"""Draws the memory sample's cards (SVG through rsvg-convert, with the fruit of the touch v2
sample) and records its sounds (espeak-ng, sox).

Run from anywhere; writes into touch_puzzle/images and touch_puzzle/sounds next to this file. The
results are committed, so the player never needs these tools.
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
import make_assets as art  # noqa: E402  the shared pictures of the touch samples

IMAGES = HERE / "touch_puzzle" / "images"
SOUNDS = HERE / "touch_puzzle" / "sounds"


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, picture in [("apple", art.APPLE), ("banana", art.BANANA), ("grapes", art.GRAPES), ("pear", art.PEAR)]:
        art.render(name, 220, 220, art.card("#FFF8E8", picture), IMAGES)
    stars = "".join(f'<path d="M{x} {y - 16} l5 11 l12 1 l-9 8 l3 12 l-11 -6 l-11 6 l3 -12 l-9 -8 l12 -1 Z" '
                    f'fill="#FFE36E" stroke="{art.OUTLINE}" stroke-width="2"/>'
                    for x, y in [(70, 70), (150, 70), (110, 110), (70, 150), (150, 150)])
    art.render("card_back", 220, 220,
               f'<rect x="6" y="6" width="208" height="208" rx="36" fill="#4F6BD8" stroke="{art.OUTLINE}" '
               f'stroke-width="5"/><rect x="26" y="26" width="168" height="168" rx="22" fill="none" stroke="#8FA6F5" '
               f'stroke-width="6"/>{stars}', IMAGES)
    art.render("background", 1920, 1080,
               '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD3FF"/>'
               '<stop offset="1" stop-color="#DFF3FF"/></linearGradient></defs>'
               '<rect width="1920" height="1080" fill="url(#sky)"/>'
               '<path d="M0 900 C 400 840, 800 940, 1200 890 C 1500 855, 1750 900, 1920 880 L1920 1080 L0 1080 Z" fill="#7CC66A"/>',
               IMAGES)

    def speak(name, text):
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(SOUNDS / f"{name}.wav"), text], check=True)
        subprocess.run(["sox", str(SOUNDS / f"{name}.wav"), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(SOUNDS / f"{name}.wav")

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    speak("instruction", "Find the pairs. Turn over two cards with the same fruit.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("flip", "synth", "0.1", "pinknoise", "vol", "0.3", "fade", "0", "0.1", "0.08")


if __name__ == "__main__":
    main()
