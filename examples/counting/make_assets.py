#!/usr/bin/env python3
"""Draws the counting sample's pictures, records its sounds and writes its scene and catalog.

A counting lesson in two stages: five apples to share out as 3 and 2, then cards of one, two and
three apples to make 4 and 5. The look is the bucket sample's (its drawing helpers, apple and
backdrop are reused from ../bucket/make_assets.py): SVG rasterised with rsvg-convert
(librsvg2-bin) at the size shown, voice lines and the counting voice from espeak-ng and tones from
sox. Run from anywhere; writes into counting/ next to this file. The results are committed, so the
player never needs these tools.
"""
import hashlib
import importlib.util
import json
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "counting"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_found = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_found)
_found.loader.exec_module(bucket)

PPU = bucket.PIXELS_PER_UNIT
STROKE = bucket.STROKE
OUTLINE = bucket.OUTLINE
FONT = 'font-family="DejaVu Sans" font-weight="bold"'
APPLE = 140            # pixels: an apple is 1.3 units wide
CARD = 170             # pixels: a card of apples
BASKET_W, BASKET_H = 300, 230
BUBBLE = 130           # the count's bubble above a basket
SPEAKER = 130
LIT = "#FFD23C"        # the glow of a basket that an item is over
NUMBERS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def dots(count, cx, cy, r=11, gap=30):
    x0 = cx - gap * (count - 1) / 2
    return "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x0 + gap * i, cy, r, OUTLINE) for i in range(count))


def basket_back(lit=False):
    glow = '<ellipse cx="150" cy="64" rx="146" ry="36" fill="%s" fill-opacity="0.8"/>' % LIT if lit else ""
    return glow + '<ellipse cx="150" cy="64" rx="128" ry="24" fill="#5A3614" %s/>' % STROKE


def basket_front(target, lit=False):
    """A basket whose plate shows its target as a numeral and as dots."""
    shape = "M20 64 L280 64 L252 222 L48 222 Z"
    glow = '<path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % (shape, LIT) if lit else ""
    weave = "".join('<path d="M%d 72 L%g 218" stroke="#8A5424" stroke-width="5"/>' % (x, x + (150 - x) * 0.2)
                    for x in range(46, 262, 24))
    body = '<path d="%s" fill="#B0702E" %s/>%s<path d="%s" fill="none" %s/>' % (shape, STROKE, weave, shape, STROKE)
    plate = ('<rect x="78" y="92" width="144" height="112" rx="24" fill="#FFF6DC" %s/>'
             '<text x="150" y="164" %s font-size="64" fill="%s" text-anchor="middle">%d</text>%s'
             % (STROKE, FONT, OUTLINE, target, dots(target, 150, 186, 8, 22)))
    return glow + body + plate


def card(apples, held=False):
    """A card showing `apples` small apples: the child counts what it is worth."""
    glow = '<rect x="2" y="2" width="166" height="166" rx="30" fill="#FFFFFF" fill-opacity="0.8"/>' if held else ""
    face = '<rect x="10" y="10" width="150" height="150" rx="24" fill="#FFFDF4" %s/>' % STROKE
    spots = {1: [(85, 85)], 2: [(55, 85), (115, 85)], 3: [(85, 52), (52, 112), (118, 112)]}[apples]
    fruit = "".join(bucket.apple(0.42, x - 29, y - 29) for x, y in spots)
    return glow + face + fruit


def bubble():
    return '<circle cx="65" cy="65" r="60" fill="#FFB347" %s/>' % STROKE


def speaker(pressed=False):
    fill = "#E09A10" if pressed else "#F9B928"
    return ('<circle cx="65" cy="65" r="60" fill="%s" %s/>'
            '<path d="M30 50 h18 l24 -21 v72 l-24 -21 h-18 Z" fill="white" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M84 44 q14 21 0 42 M96 32 q26 33 0 66" fill="none" stroke="white" stroke-width="7" stroke-linecap="round"/>'
            % (fill, STROKE, OUTLINE))


# --- the scene -----------------------------------------------------------------------------

def sprite(name, order, shown=True):
    component = {"type": "SpriteRenderer", "fields": {"sprite": {"path": "images/%s.png" % name, "pixelsPerUnit": PPU},
                                                      "sortingOrder": order}}
    if not shown:
        component["enabled"] = False
    return component


def audio(clip=None):
    fields = {"playOnStart": False}
    if clip:
        fields["clip"] = "sounds/%s.wav" % clip
    return {"type": "AudioSource", "fields": fields}


def box(width, height):
    return {"type": "BoxCollider2D", "fields": {"size": [width, height], "isTrigger": True}}


def item_object(name, picture, value, x, y):
    return {"name": name, "tag": "Item", "transform": {"position": [x, y]},
            "components": [sprite(picture, 5),
                           {"type": "RigidBody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
                           {"type": "DragDropCountingItem", "fields": {"ItemValue": value}}],
            "children": [{"name": "Held", "components": [sprite(picture + "_held", 4)]}]}


def basket_object(stage, name, target, x, y):
    return {"name": name, "tag": "Space", "transform": {"position": [x, y]},
            "components": [{"type": "RigidBody2D", "fields": {"bodyType": "Static"}},
                           {"type": "DragDropCountingSpaceAttribute",
                            "fields": {"WinStateValue": target, "counterText": "Stage/%s/Counter%s/Label" % (stage, name)}}],
            "children": [
                {"name": "BackImage", "components": [sprite("basket_back", 1)],
                 "children": [{"name": "Lit", "components": [sprite("basket_back_lit", 1, False)]}]},
                {"name": "FrontImage", "components": [sprite("basket_front_%d" % target, 2)],
                 "children": [{"name": "Lit", "components": [sprite("basket_front_%d_lit" % target, 2, False)]}]},
                {"name": "Bubble", "transform": {"position": [0, 1.75]}, "components": [sprite("bubble", 2)]},
                # An item counts when it reaches the basket's opening; it lights the basket up on its way.
                {"name": "WinMarker", "transform": {"position": [0, 0.2]}, "components": [box(1.6, 0.9)]},
                {"name": "Highlight", "components": [box(3.0, 2.4), {"type": "DragDropCountingCollisionEvent"}]}]}


def counter_object(name, x, y):
    """The count above a basket: a screen canvas scaled from 1920 x 1080, its label first."""
    return {"name": "Counter" + name,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 1}}, {"type": "CanvasScaler"}],
            "children": [{"name": "Label",
                          "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [x * PPU, y * PPU], "sizeDelta": [160, 110]}},
                                         {"type": "Text", "fields": {"text": "0", "fontSize": 80, "color": "#2B1D0E", "raycastTarget": False}}]}]}


def stage_object(number, items, baskets):
    name = "Stage%d" % number
    children = [{"name": "Instruction", "transform": {"position": [-6.6, 3.7]},
                 "components": [sprite("speaker", 6), box(1.2, 1.2), {"type": "DragDropCountingInstruction"}],
                 "children": [{"name": "Pressed", "components": [sprite("speaker_pressed", 6, False)]}]}]
    children += [item_object(*item) for item in items]
    children += [basket_object(name, b, target, x, y) for b, target, x, y in baskets]
    children += [counter_object(b, x, y + 1.75) for b, _, x, y in baskets]
    return {"name": name, "tag": "Stage",
            "components": [audio("instruction%d" % number), audio("winner"), audio("loser"), audio(),
                           {"type": "DragDropCountingStageAttribute",
                            "fields": {"counterAudio": ["sounds/%s.wav" % n for n in NUMBERS],
                                       "counterAudioKey": [str(i + 1) for i in range(len(NUMBERS))]}}],
            "children": children}


def scene():
    apples = [("Apple%d" % (i + 1), "apple", 1, -4 + 2 * i, 2.3) for i in range(5)]
    cards = [("Card%d" % (i + 1), "card%d" % n, n, x, 2.3) for i, (n, x) in enumerate([(1, -4.5), (3, -1.5), (2, 1.5), (3, 4.5)])]
    return {"format": 1, "name": "Counting", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
        {"name": "Game", "children": [
            {"name": "GameManager", "components": [audio(), {"type": "DragDropCountingGameManager"}]},
            {"name": "Background", "components": [sprite("background", -10)]}]},
        {"name": "Stage", "children": [
            stage_object(1, apples, [("BasketA", 3, -3.6, -2.1), ("BasketB", 2, 3.6, -2.1)]),
            stage_object(2, cards, [("BasketA", 4, -3.6, -2.1), ("BasketB", 5, 3.6, -2.1)])]}]}


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    files = sorted((p.relative_to(BUNDLE).as_posix() for p in BUNDLE.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((BUNDLE / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/counting/main.unity", "bundle": "counting", "scene": "scenes/main.json"}],
               "bundles": [{"name": "counting", "location": "{BundleRoot}/counting",
                            "size": sum((BUNDLE / f).stat().st_size for f in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (HERE / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.png"):
        old.unlink()
    draw = bucket.write_svg_png
    draw(IMAGES / "apple.png", APPLE, APPLE, bucket.apple())
    draw(IMAGES / "apple_held.png", APPLE, APPLE, bucket.GLOW + bucket.apple())
    for n in (1, 2, 3):
        draw(IMAGES / f"card{n}.png", CARD, CARD, card(n))
        draw(IMAGES / f"card{n}_held.png", CARD, CARD, card(n, held=True))
    draw(IMAGES / "basket_back.png", BASKET_W, BASKET_H, basket_back())
    draw(IMAGES / "basket_back_lit.png", BASKET_W, BASKET_H, basket_back(lit=True))
    for target in (2, 3, 4, 5):
        draw(IMAGES / f"basket_front_{target}.png", BASKET_W, BASKET_H, basket_front(target))
        draw(IMAGES / f"basket_front_{target}_lit.png", BASKET_W, BASKET_H, basket_front(target, lit=True))
    draw(IMAGES / "bubble.png", BUBBLE, BUBBLE, bubble())
    draw(IMAGES / "speaker.png", SPEAKER, SPEAKER, speaker())
    draw(IMAGES / "speaker_pressed.png", SPEAKER, SPEAKER, speaker(pressed=True))
    draw(IMAGES / "background.png", 1920, 1080, bucket.background())

    def speak(name, text):
        # espeak-ng at 140 words a minute is clearer for children.
        wav = SOUNDS / f"{name}.wav"
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(wav), text], check=True)
        subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(wav)

    speak("instruction1", "Put three apples in the basket with the three, and two apples in the basket with the two.")
    speak("instruction2", "Count the apples on the cards. Fill each basket up to its number.")
    speak("winner", "Well done!")
    speak("loser", "Not quite. Let's count again.")
    for word in NUMBERS:
        speak(word, word)
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene()) + "\n")
    update_catalog()


if __name__ == "__main__":
    main()
