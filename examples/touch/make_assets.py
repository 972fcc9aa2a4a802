#!/usr/bin/env python3
"""Draws the first tapping sample's pictures (SVG through rsvg-convert, with the fruit of the touch
v2 sample) and records its sounds (espeak-ng, sox).

Run from anywhere; writes into touch/images and touch/sounds next to this file. The results are
committed, so the player never needs these tools.
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
import make_assets as art  # noqa: E402  the shared pictures of the touch samples

IMAGES = HERE / "touch" / "images"
SOUNDS = HERE / "touch" / "sounds"
CROSS = (f'<circle cx="178" cy="42" r="28" fill="#E0483E" stroke="{art.OUTLINE}" stroke-width="4"/>'
         '<path d="M166 30 l24 24 M190 30 l-24 24" stroke="white" stroke-width="8" stroke-linecap="round"/>')
SPEAKER = (f'<path d="M50 80 h30 l40 -35 v130 l-40 -35 h-30 Z" fill="white" stroke="{art.OUTLINE}" stroke-width="6" '
           'stroke-linejoin="round"/><path d="M140 70 q25 40 0 80 M160 50 q45 60 0 120" fill="none" stroke="white" '
           'stroke-width="10" stroke-linecap="round"/>')


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, picture in [("apple", art.APPLE), ("banana", art.BANANA), ("grapes", art.GRAPES), ("pear", art.PEAR)]:
        art.render(name, 220, 220, art.card("#FFF8E8", picture), IMAGES)
        art.render(f"{name}_chosen", 220, 220, art.card("#E6F7E0", picture, tick=True), IMAGES)
        art.render(f"{name}_wrong", 220, 220,
                   f'<rect x="6" y="6" width="208" height="208" rx="36" fill="#FBE3E1" stroke="#E0483E" stroke-width="10"/>'
                   + picture + CROSS, IMAGES)
    for name, fill in [("speaker", "#F9B928"), ("speaker_pressed", "#E09A10")]:
        art.render(name, 220, 220, f'<circle cx="110" cy="110" r="100" fill="{fill}" stroke="{art.OUTLINE}" stroke-width="6"/>'
                                   + SPEAKER, IMAGES)
    art.render("cursor", 72, 90, f'<path d="M10 18 L10 80 L26 66 L38 88 L50 82 L38 60 L60 60 Z" fill="white" '
                                 f'stroke="{art.OUTLINE}" stroke-width="5" stroke-linejoin="round"/>', IMAGES)
    art.render("winner_board", 900, 300,
               f'<rect x="8" y="8" width="884" height="284" rx="60" fill="#3FAE4A" stroke="{art.OUTLINE}" stroke-width="8"/>'
               '<text x="450" y="190" font-family="DejaVu Sans" font-weight="bold" font-size="120" fill="white" '
               'text-anchor="middle">Well done!</text>', IMAGES)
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

    speak("instruction1", "Tap the apples.")
    speak("instruction2", "Tap the bananas.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")


if __name__ == "__main__":
    main()
