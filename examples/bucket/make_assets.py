#!/usr/bin/env python3
"""Draws the bucket sample's pictures and records its sounds, then updates its catalog.

Pictures are SVG rasterised with rsvg-convert (librsvg2-bin) at the size they are shown; voice
lines come from espeak-ng and tones from sox. Run from anywhere; writes into bucket/images and
bucket/sounds next to this file and the bundle's size and digest into catalog.json. The results
are committed, so the player never needs these tools.
"""
import hashlib
import json
import math
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
IMAGES = HERE / "bucket" / "images"
SOUNDS = HERE / "bucket" / "sounds"


# The world is drawn at 108 pixels a unit: a 1920 x 1080 screen shows the camera's 10 units of
# height, so every picture is rasterised at the size it is shown and never scaled up.
PIXELS_PER_UNIT = 108
OUTLINE = "#2B1D0E"
STROKE = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE


def write_svg_png(path, width, height, body):
    """Writes `body` (SVG elements in a width x height view) as a PNG of that many pixels."""
    svg = path.with_suffix(".svg")
    svg.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                   % (width, height, width, height, body))
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(path), str(svg)], check=True)
    svg.unlink()


GLOW = '<circle cx="70" cy="70" r="66" fill="#FFFFFF" fill-opacity="0.75"/>'


def apple(scale=1.0, dx=0, dy=0):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<path d="M70 34 C58 20 18 22 16 66 C14 104 44 130 70 118 C96 130 126 104 124 66 C122 22 82 20 70 34 Z" '
            'fill="#D62828" %s/>'
            '<ellipse cx="48" cy="58" rx="12" ry="18" fill="#FFFFFF" fill-opacity="0.35"/>'
            '<path d="M70 36 L74 12" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M76 22 C88 6 108 10 110 16 C100 28 86 30 76 22 Z" fill="#3CAA3C" %s/></g>'
            % (dx, dy, scale, STROKE, OUTLINE, STROKE))


def banana(scale=1.0, dx=0, dy=0):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<path d="M18 40 C24 100 84 124 124 92 C128 88 126 82 120 84 C86 100 46 84 34 38 C32 30 16 30 18 40 Z" '
            'fill="#F5CD28" %s/>'
            '<path d="M18 40 L14 28 L26 26 L30 36" fill="#6B4A1E" %s/></g>' % (dx, dy, scale, STROKE, STROKE))


def grapes(scale=1.0, dx=0, dy=0):
    berries = [(48, 50), (92, 50), (70, 66), (44, 86), (96, 86), (70, 104), (70, 34)]
    body = "".join('<circle cx="%d" cy="%d" r="20" fill="#8A3CAA" %s/>' % (x, y, STROKE) for x, y in berries)
    body += "".join('<circle cx="%d" cy="%d" r="6" fill="#FFFFFF" fill-opacity="0.35"/>' % (x - 7, y - 7) for x, y in berries)
    return ('<g transform="translate(%g %g) scale(%g)">%s'
            '<path d="M70 16 L70 6" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M72 12 C84 0 104 4 106 10 C96 20 82 22 72 12 Z" fill="#3CAA3C" %s/></g>'
            % (dx, dy, scale, body, OUTLINE, STROKE))


FRUIT = {"apple": apple, "banana": banana, "grapes": grapes}
BASKET_W, BASKET_H = 276, 207


def basket_back():
    return ('<ellipse cx="138" cy="62" rx="120" ry="22" fill="#5A3614" %s/>' % STROKE)


def basket_front(label, full=False):
    """The front of a basket with a plate showing the fruit it takes (every kind: all three)."""
    weave = "".join('<path d="M%d 70 L%d 196" stroke="#8A5424" stroke-width="5"/>' % (x, x + (138 - x) * 0.2)
                    for x in range(44, 240, 24))
    weave += "".join('<path d="M%g %d L%g %d" stroke="#8A5424" stroke-width="5"/>' % (20 + (y - 62) * 0.2, y, 256 - (y - 62) * 0.2, y)
                     for y in range(94, 196, 26))
    body = ('<path d="M18 62 L258 62 L232 200 L44 200 Z" fill="#B0702E" %s/>%s'
            '<path d="M18 62 L258 62 L232 200 L44 200 Z" fill="none" %s/>' % (STROKE, weave, STROKE))
    kinds = label.split("_")
    plate_w = 70 + 62 * len(kinds)
    body += ('<rect x="%g" y="84" width="%d" height="92" rx="22" fill="#FFF6DC" %s/>' % (138 - plate_w / 2, plate_w, STROKE))
    for i, kind in enumerate(kinds):
        x = 138 - plate_w / 2 + 35 + 62 * i + 31 - 39
        body += FRUIT[kind](0.56, x, 91)
    if full:
        body += ('<circle cx="222" cy="60" r="30" fill="#3CC850" %s/>'
                 '<path d="M206 60 L218 72 L240 48" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" '
                 'stroke-linejoin="round"/>' % STROKE)
    return body


def background():
    hills = "M0 790 " + " ".join("L%d %.1f" % (x, 790 - 28 * math.sin(x / 260) - 14 * math.sin(x / 97)) for x in range(0, 1921, 16))
    return ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#78BEFF"/><stop offset="1" stop-color="#C8E6FF"/></linearGradient></defs>'
            '<rect width="1920" height="1080" fill="url(#sky)"/>'
            '<circle cx="1660" cy="170" r="80" fill="#FFE27A"/>'
            '<path d="%s L1920 1080 L0 1080 Z" fill="#6EBE5A"/>' % hills)


def flat(path, colour):
    """A flat colour: 16 x 16 pixels stretched by the UI without steps."""
    write_svg_png(path, 16, 16, '<rect width="16" height="16" fill="%s"/>' % colour)


BASKET_LABELS = ["apple", "banana", "grapes_apple", "apple_grapes_banana"]


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    bundle = HERE / "bucket"
    files = sorted((p.relative_to(bundle).as_posix() for p in bundle.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((bundle / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    size = sum((bundle / f).stat().st_size for f in files)
    catalog = HERE / "catalog.json"
    data = json.loads(catalog.read_text())
    entry = data["bundles"][0]
    text = catalog.read_text().replace(str(entry["size"]), str(size))
    catalog.write_text(text.replace(entry["sha256"], hashlib.sha256(listing.encode()).hexdigest()))


def speak(name, text, sounds=SOUNDS):
    """Records a voice line; espeak-ng at 140 words a minute is clearer for children."""
    wav = sounds / ("%s.wav" % name)
    subprocess.run(["espeak-ng", "-s", "140", "-w", str(wav), text], check=True)
    subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(wav.with_name(name + "_.wav"))], check=True)
    wav.with_name(name + "_.wav").replace(wav)


def tone(name, *effect, sounds=SOUNDS):
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(sounds / ("%s.wav" % name)), *effect], check=True)


def effect_sounds(sounds=SOUNDS):
    """The samples' correct, wrong and winner sounds."""
    speak("winner", "Well done!", sounds)
    tone("correct", "synth", "0.2", "sine", "880", "fade", "0", "0.2", "0.1", sounds=sounds)
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15", sounds=sounds)


def write_catalog(here, bundle):
    """Writes here/catalog.json for the folder bundle here/bundle (see docs/catalog-format.md)."""
    folder = here / bundle
    files = sorted((p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((folder / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/%s/main.unity" % bundle, "bundle": bundle, "scene": "scenes/main.json"}],
               "bundles": [{"name": bundle, "location": "{BundleRoot}/" + bundle,
                            "size": sum((folder / f).stat().st_size for f in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (here / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.png"):
        old.unlink()
    for name, draw in FRUIT.items():
        write_svg_png(IMAGES / f"{name}.png", 140, 140, draw())
        write_svg_png(IMAGES / f"{name}_active.png", 140, 140, GLOW + draw())
    write_svg_png(IMAGES / "basket_back.png", BASKET_W, BASKET_H, basket_back())
    for label in BASKET_LABELS:
        write_svg_png(IMAGES / f"basket_front_{label}.png", BASKET_W, BASKET_H, basket_front(label))
        write_svg_png(IMAGES / f"basket_full_{label}.png", BASKET_W, BASKET_H, basket_front(label, full=True))
    flat(IMAGES / "wall.png", "#785A1E")
    write_svg_png(IMAGES / "background.png", 1920, 1080, background())
    flat(IMAGES / "panel.png", "#28325A")
    flat(IMAGES / "button.png", "#FABE28")

    (SOUNDS / "instruction.wav").unlink(missing_ok=True)
    speak("instruction1", "Put the apples in the left basket, and the bananas in the right basket.")
    speak("instruction2", "Put the grapes and one apple in the left basket, and the bananas in the right basket.")
    speak("instruction3", "Put all the fruit in the basket.")
    effect_sounds()
    speak("time_up", "Time is up!")
    tone("drop", "synth", "0.15", "pluck", "523")
    tone("pick", "synth", "0.08", "sine", "660", "vol", "0.6")
    update_catalog()


if __name__ == "__main__":
    main()
