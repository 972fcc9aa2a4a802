#!/usr/bin/env python3
"""Draws the bar-chart sample's pictures (SVG through rsvg-convert, in the touch samples' look)
and records its sounds (espeak-ng, sox).

Run from anywhere; writes into touch_bars/images and touch_bars/sounds next to this file. The
results are committed, so the player never needs these tools.
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
import make_assets as art  # noqa: E402  the shared pictures of the touch samples

IMAGES = HERE / "touch_bars" / "images"
SOUNDS = HERE / "touch_bars" / "sounds"


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    art.render("segment_on", 180, 90, f'<rect x="4" y="4" width="172" height="82" rx="18" fill="#F28C28" '
                                      f'stroke="{art.OUTLINE}" stroke-width="5"/>', IMAGES)
    art.render("segment_off", 180, 90, '<rect x="4" y="4" width="172" height="82" rx="18" fill="#FFFFFF" fill-opacity="0.55" '
                                       'stroke="#5A6B8C" stroke-width="4" stroke-dasharray="12 8"/>', IMAGES)
    art.render("segment_given", 180, 90, f'<rect x="4" y="4" width="172" height="82" rx="18" fill="#8E9BB5" '
                                         f'stroke="{art.OUTLINE}" stroke-width="5"/>', IMAGES)
    art.render("answer", 260, 140,
               f'<rect x="5" y="5" width="250" height="130" rx="40" fill="#3FAE4A" stroke="{art.OUTLINE}" stroke-width="5"/>'
               '<path d="M90 72 l26 26 l52 -56" fill="none" stroke="white" stroke-width="16" stroke-linecap="round" '
               'stroke-linejoin="round"/>', IMAGES)
    art.render("panel", 96, 96, f'<rect x="4" y="4" width="88" height="88" rx="24" fill="#2F3A66" stroke="{art.OUTLINE}" '
                                f'stroke-width="4"/>', IMAGES)
    art.render("background", 1920, 1080,
               '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD3FF"/>'
               '<stop offset="1" stop-color="#DFF3FF"/></linearGradient></defs>'
               '<rect width="1920" height="1080" fill="url(#sky)"/>'
               '<path d="M0 960 C 400 930, 800 990, 1200 955 C 1500 935, 1750 960, 1920 950 L1920 1080 L0 1080 Z" fill="#7CC66A"/>',
               IMAGES)

    def speak(name, text):
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(SOUNDS / f"{name}.wav"), text], check=True)
        subprocess.run(["sox", str(SOUNDS / f"{name}.wav"), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(SOUNDS / f"{name}.wav")

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    speak("instruction", "Make each bar as tall as the number under it, then press the green button.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("click", "synth", "0.06", "sine", "880", "vol", "0.5")


if __name__ == "__main__":
    main()
