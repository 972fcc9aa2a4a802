#!/usr/bin/env python3
"""Draws the touch v2 sample's pictures (SVG through rsvg-convert) and records its sounds
(espeak-ng, sox).

Run from anywhere; writes into touch_v2/images and touch_v2/sounds next to this file. The results
are committed, so the player never needs these tools.
"""
import pathlib
import subprocess
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
IMAGES = HERE / "touch_v2" / "images"
SOUNDS = HERE / "touch_v2" / "sounds"
OUTLINE = "#2B2233"


def render(name, width, height, body, images=IMAGES):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">{body}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as file:
        file.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), file.name, "-o", str(images / f"{name}.png")],
                   check=True)
    pathlib.Path(file.name).unlink()


def speak(sounds, name, text):
    """A voice line: espeak-ng at 140 words a minute (clearer for children), 22 050 Hz mono."""
    subprocess.run(["espeak-ng", "-s", "140", "-w", str(sounds / f"{name}.wav"), text], check=True)
    subprocess.run(["sox", str(sounds / f"{name}.wav"), "-r", "22050", "-c", "1", str(sounds / f"{name}_.wav")], check=True)
    (sounds / f"{name}_.wav").replace(sounds / f"{name}.wav")


def tone(sounds, name, *effect):
    """A short effect sound made by sox."""
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(sounds / f"{name}.wav"), *effect], check=True)


def card(fill, inner, tick=False):
    """A 220 px rounded card with a picture; a chosen card is green-edged with a tick."""
    edge = "#3FAE4A" if tick else OUTLINE
    body = (f'<rect x="6" y="6" width="208" height="208" rx="36" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{10 if tick else 5}"/>{inner}')
    if tick:
        body += (f'<circle cx="178" cy="42" r="28" fill="#3FAE4A" stroke="{OUTLINE}" stroke-width="4"/>'
                 '<path d="M164 42 l10 11 l19 -22" fill="none" stroke="white" stroke-width="8" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return body


APPLE = (f'<path d="M110 70 C 70 45, 40 80, 50 125 C 58 165, 90 180, 110 170 C 130 180, 162 165, 170 125 '
         f'C 180 80, 150 45, 110 70 Z" fill="#D9302C" stroke="{OUTLINE}" stroke-width="5"/>'
         f'<path d="M110 72 C 108 58, 112 46, 120 38" fill="none" stroke="#6B4423" stroke-width="7" stroke-linecap="round"/>'
         f'<path d="M122 52 C 138 36, 158 40, 162 48 C 150 60, 132 60, 122 52 Z" fill="#4CAF50" stroke="{OUTLINE}" '
         f'stroke-width="4"/><ellipse cx="82" cy="100" rx="10" ry="18" fill="white" opacity="0.45"/>')
BANANA = (f'<path d="M48 70 C 60 150, 130 178, 176 150 C 182 146, 180 138, 172 138 C 128 150, 84 128, 66 66 '
          f'C 64 58, 50 58, 48 70 Z" fill="#F5CD2A" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'
          f'<path d="M50 66 l-4 -14 l14 2 Z" fill="#6B4423" stroke="{OUTLINE}" stroke-width="3"/>')
GRAPES = "".join(f'<circle cx="{x}" cy="{y}" r="21" fill="#8E44AD" stroke="{OUTLINE}" stroke-width="4"/>'
                 for x, y in [(86, 84), (134, 84), (110, 104), (80, 126), (140, 126), (110, 148), (110, 172)])
GRAPES += f'<path d="M110 64 C 108 52, 114 44, 122 40" fill="none" stroke="#4CAF50" stroke-width="7" stroke-linecap="round"/>'
PEAR = (f'<path d="M110 50 C 92 50, 88 80, 84 100 C 60 120, 64 175, 110 176 C 156 175, 160 120, 136 100 '
        f'C 132 80, 128 50, 110 50 Z" fill="#A5C93A" stroke="{OUTLINE}" stroke-width="5"/>'
        f'<path d="M110 52 C 110 42, 114 36, 118 32" fill="none" stroke="#6B4423" stroke-width="6" stroke-linecap="round"/>')


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, picture in [("apple", APPLE), ("banana", BANANA), ("grapes", GRAPES), ("pear", PEAR)]:
        render(name, 220, 220, card("#FFF8E8", picture))
        render(f"{name}_chosen", 220, 220, card("#E6F7E0", picture, tick=True))
    render("background", 1920, 1080,
           '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD3FF"/>'
           '<stop offset="1" stop-color="#DFF3FF"/></linearGradient></defs>'
           '<rect width="1920" height="1080" fill="url(#sky)"/>'
           '<path d="M0 860 C 400 800, 800 900, 1200 850 C 1500 815, 1750 860, 1920 840 L1920 1080 L0 1080 Z" fill="#7CC66A"/>'
           '<circle cx="1690" cy="330" r="90" fill="#FFE36E"/>')
    render("panel", 96, 96, f'<rect x="4" y="4" width="88" height="88" rx="24" fill="#2F3A66" stroke="{OUTLINE}" stroke-width="4"/>')
    render("reset", 140, 140,
           f'<circle cx="70" cy="70" r="64" fill="#F9B928" stroke="{OUTLINE}" stroke-width="5"/>'
           f'<path d="M100 70 A 30 30 0 1 1 82 42" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
           f'<path d="M74 26 L 96 40 L 72 56 Z" fill="{OUTLINE}"/>')

    speak(SOUNDS, "instruction1", "Tap every apple.")
    speak(SOUNDS, "instruction2", "Tap every banana.")
    speak(SOUNDS, "winner", "Well done!")
    speak(SOUNDS, "time_up", "Time is up!")
    tone(SOUNDS, "correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    tone(SOUNDS, "wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone(SOUNDS, "tap", "synth", "0.12", "pluck", "587")
    tone(SOUNDS, "checker", "synth", "0.3", "triangle", "330", "vol", "0.5", "fade", "0", "0.3", "0.1")


if __name__ == "__main__":
    main()
