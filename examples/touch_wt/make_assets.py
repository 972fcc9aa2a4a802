#!/usr/bin/env python3
"""Draws the multiple-choice sample's pictures (SVG through rsvg-convert, with the fruit of the
touch v2 sample), writes its item data assets and records its sounds (espeak-ng, sox).

Run from anywhere; writes into touch_wt/ next to this file. The results are committed, so the
player never needs these tools.
"""
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
import make_assets as art  # noqa: E402  the shared pictures of the touch samples

BUNDLE = HERE / "touch_wt"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
DATA = BUNDLE / "data"
FRUIT = {"apple": art.APPLE, "banana": art.BANANA, "grapes": art.GRAPES, "pear": art.PEAR}
CROSS = (f'<circle cx="178" cy="42" r="28" fill="#E0483E" stroke="{art.OUTLINE}" stroke-width="4"/>'
         '<path d="M166 30 l24 24 M190 30 l-24 24" stroke="white" stroke-width="8" stroke-linecap="round"/>')


def main():
    for folder in (IMAGES, SOUNDS, DATA):
        folder.mkdir(parents=True, exist_ok=True)
    for name, picture in FRUIT.items():
        art.render(name, 220, 220, art.card("#FFF8E8", picture), IMAGES)
        art.render(f"{name}_selected", 220, 220,
                   f'<rect x="6" y="6" width="208" height="208" rx="36" fill="#FFF3B0" stroke="#F9B928" stroke-width="10"/>'
                   + picture, IMAGES)
        art.render(f"{name}_right", 220, 220, art.card("#E6F7E0", picture, tick=True), IMAGES)
        art.render(f"{name}_wrong", 220, 220,
                   f'<rect x="6" y="6" width="208" height="208" rx="36" fill="#FBE3E1" stroke="#E0483E" stroke-width="10"/>'
                   + picture + CROSS, IMAGES)
        for correct in (True, False):
            asset = {"format": 1, "dataAsset": "InteractiveTouchWTItemAttribute",
                     "fields": {"activeImage": {"path": f"images/{name}_selected.png", "pixelsPerUnit": 100},
                                "answerImage": {"path": f"images/{name}_{'right' if correct else 'wrong'}.png",
                                                "pixelsPerUnit": 100},
                                "isCorrectAnswer": correct}}
            (DATA / f"{name}_{'yes' if correct else 'no'}.json").write_text(json.dumps(asset, indent=1) + "\n")
    art.render("answer", 260, 140,
               f'<rect x="5" y="5" width="250" height="130" rx="40" fill="#3FAE4A" stroke="{art.OUTLINE}" stroke-width="5"/>'
               '<path d="M90 72 l26 26 l52 -56" fill="none" stroke="white" stroke-width="16" stroke-linecap="round" '
               'stroke-linejoin="round"/>', IMAGES)
    art.render("view", 96, 96, f'<rect x="3" y="3" width="90" height="90" rx="28" fill="#FFFFFF" fill-opacity="0.6" '
                              f'stroke="{art.OUTLINE}" stroke-width="4"/>', IMAGES)
    art.render("bar", 32, 32, f'<rect x="2" y="2" width="28" height="28" rx="14" fill="#2F3A66"/>', IMAGES)
    art.render("background", 1920, 1080,
               '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD3FF"/>'
               '<stop offset="1" stop-color="#DFF3FF"/></linearGradient></defs>'
               '<rect width="1920" height="1080" fill="url(#sky)"/>'
               '<path d="M0 900 C 400 840, 800 940, 1200 890 C 1500 855, 1750 900, 1920 880 L1920 1080 L0 1080 Z" fill="#7CC66A"/>',
               IMAGES)
    render_panel = f'<rect x="4" y="4" width="88" height="88" rx="24" fill="#2F3A66" stroke="{art.OUTLINE}" stroke-width="4"/>'
    art.render("panel", 96, 96, render_panel, IMAGES)

    def speak(name, text):
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(SOUNDS / f"{name}.wav"), text], check=True)
        subprocess.run(["sox", str(SOUNDS / f"{name}.wav"), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(SOUNDS / f"{name}.wav")

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    speak("instruction1", "Choose every apple, then press the green button.")
    speak("instruction2", "Choose the grapes, then press the green button.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("tap", "synth", "0.12", "pluck", "587")


if __name__ == "__main__":
    main()
