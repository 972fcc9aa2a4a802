#!/usr/bin/env python3
"""Draws the first roulette sample's pictures, records its sounds, writes its scene and updates its
catalog.

A counting lesson: count the fruit in the picture, open the wheel beside it by tapping its box,
turn the wheel to that number and tap the box again. The fruit, the palette, the backdrop, the
sounds and the catalog writer are those of the other roulette samples (examples/roulette_v3),
which take the bucket sample's fruit (examples/bucket), so all samples look like one family.

The wheels sit in an overlay canvas: this game measures its snapping in screen pixels, so its
world units must be pixels. The backdrop stays a world sprite, so the host's buttons show.
"""
import importlib.util
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "roulette"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_spec = importlib.util.spec_from_file_location("roulette_v3_assets", HERE.parent / "roulette_v3" / "make_assets.py")
wheels = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wheels)
bucket = wheels.bucket
rect, image, audio = wheels.rect, wheels.image, wheels.audio

NUMBERS = range(1, 6)   # each group of a strip holds the numbers 1 to 5, top to bottom
TILE = 130              # a number's tile, pixels at 1080p
PITCH = 150             # distance between numbers on a strip
GROUP = PITCH * len(NUMBERS)
WHEEL_W = 220
OPEN_H = 3 * PITCH + 20  # the open wheel shows three numbers
MARKER_H = 170           # the box the chosen number sits in
PICTURE_W, PICTURE_H = 440, 320


def number_tile(n):
    return ('<rect x="5" y="5" width="%d" height="%d" rx="26" fill="#FFF6DC" %s/>'
            '<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="84" fill="#28325A" '
            'text-anchor="middle">%d</text>' % (TILE - 10, TILE - 10, bucket.STROKE, TILE / 2, TILE / 2 + 30, n))


def question_tile():
    return ('<rect x="5" y="5" width="%d" height="%d" rx="26" fill="#FFE27A" %s/>'
            '<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="92" fill="#28325A" '
            'text-anchor="middle">?</text>' % (TILE - 10, TILE - 10, bucket.STROKE, TILE / 2, TILE / 2 + 32))


def ring(inset, width):
    """A white rounded ring the size of the marker: the game tints it (outline and fill)."""
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="#FFFFFF" stroke-width="%g"/>'
            % (inset + width / 2, inset + width / 2, WHEEL_W - 2 * inset - width, MARKER_H - 2 * inset - width,
               30 - inset, width))


def picture(kind, count):
    """A panel with `count` fruit of one kind, in one or two rows."""
    body = '<rect x="6" y="6" width="%d" height="%d" rx="36" fill="#FFFFFF" fill-opacity="0.85" %s/>' % (
        PICTURE_W - 12, PICTURE_H - 12, bucket.STROKE)
    per_row = 2 if count == 4 else count
    rows = (count + per_row - 1) // per_row
    scale = 0.9 if rows == 1 else 0.8
    size = 140 * scale
    for i in range(count):
        row, col = divmod(i, per_row)
        in_row = min(per_row, count - row * per_row)
        x = PICTURE_W / 2 + (col - (in_row - 1) / 2) * (size + 10) - size / 2
        y = PICTURE_H / 2 + (row - (rows - 1) / 2) * (size + 6) - size / 2
        body += bucket.FRUIT[kind](scale, x, y)
    return body


def speaker(pressed):
    fill = "#E09A10" if pressed else "#F9B928"
    return ('<circle cx="65" cy="65" r="58" fill="%s" %s/>'
            '<path d="M30 50 h16 l22 -20 v70 l-22 -20 h-16 Z" fill="#FFFFFF" %s/>'
            '<path d="M80 44 q14 21 0 42 M92 32 q24 33 0 66" fill="none" stroke="#FFFFFF" stroke-width="7" '
            'stroke-linecap="round"/>' % (fill, bucket.STROKE, bucket.STROKE))


def group(name, y):
    items = [{"name": str(n), "components": [rect(0, -i * PITCH, TILE, TILE), image("images/number%d.png" % n)]}
             for i, n in enumerate(NUMBERS)]
    return {"name": name, "components": [rect(0, y, WHEEL_W, GROUP)], "children": items}


def wheel(stage_name, name, x, answer):
    path = "Stage/%s/RouletteContainer/%s" % (stage_name, name)
    # Three copies of the numbers, so that the strip wraps around without a gap; the first number
    # of the middle copy starts in the box.
    strip = [group("ItemTop", GROUP), group("ItemCenter", 0), group("ItemBottom", -GROUP)]
    marker = {"name": "WinMarker",
              "components": [rect(0, 0, WHEEL_W, MARKER_H), image("images/marker_outline.png"), {"type": "Button"}],
              "children": [{"name": "Fill", "components": [rect(0, 0, WHEEL_W, MARKER_H),
                                                           {"type": "Image", "fields": {
                                                               "sprite": {"path": "images/marker_fill.png", "pixelsPerUnit": 100},
                                                               "color": "#FABE28", "raycastTarget": False}}]}]}
    marker["components"][1]["fields"]["color"] = "#2B1D0E"
    return {"name": name,
            "components": [rect(x, 20, WHEEL_W, OPEN_H), {"type": "RectMask2D"},
                           {"type": "ScrollView", "fields": {"content": path + "/ItemContainer", "horizontal": False,
                                                             "movementType": "Unrestricted", "inertia": False}},
                           {"type": "RouletteLogic", "fields": {"winValue": answer}}],
            # The question tile shows in the closed box until a number is chosen; the open wheel's
            # background covers it.
            "children": [{"name": "Question", "components": [rect(0, 0, TILE, TILE), image("images/question.png")]},
                         {"name": "Background", "components": [rect(0, 0, WHEEL_W, OPEN_H), image("images/wheel_back.png")]},
                         {"name": "ItemContainer", "components": [rect(0, 0, WHEEL_W, OPEN_H)], "children": strip},
                         {"name": "Selector", "components": [rect(0, 0, WHEEL_W, MARKER_H), image("images/selector.png", False)]},
                         marker]}


def stage(number, task, pairs, active):
    name = "Stage%d" % number
    container = {"name": "RouletteContainer", "components": [rect(0, 0, 1920, 1080)], "children": []}
    pictures = []
    for wheel_name, kind, count, x in pairs:
        pictures.append({"name": "Picture" + wheel_name,
                         "components": [rect(x - 400, 20, PICTURE_W, PICTURE_H),
                                        image("images/%s%d.png" % (kind, count), False)]})
        container["children"].append(wheel(name, wheel_name, x, str(count)))
    speaker_button = {"name": "Speaker",
                      "components": [rect(-700, 430, 130, 130), image("images/speaker.png"), {"type": "Button"},
                                     {"type": "RouletteInstruction"}],
                      "children": [{"name": "Pressed", "components": [rect(0, 0, 130, 130),
                                                                      image("images/speaker_pressed.png", False)]}]}
    task_label = {"name": "Task", "components": [rect(60, 430, 1200, 100), {"type": "Text", "fields": {
        "text": task, "fontSize": 56, "color": "#28325A", "raycastTarget": False}}]}
    return {"name": name, "active": active,
            "components": [rect(0, 0, 1920, 1080),
                           {"type": "RouletteStageAttribute", "fields": {"correctSounds": ["sounds/correct.wav"],
                                                                         "wrongSounds": ["sounds/wrong.wav"]}},
                           audio("instruction%d" % number, True), audio("winner"), audio(), audio()],
            "children": pictures + [container, speaker_button, task_label]}


def scene():
    stage1 = stage(1, "How many apples?", [("Wheel", "apple", 3, 260)], True)
    stage2 = stage(2, "How many of each?", [("Bananas", "banana", 2, -180), ("Grapes", "grapes", 4, 620)],
                   False)
    return wheels.game_scene("Roulette", "RouletteGameManager", [stage1, stage2], "ScreenSpaceOverlay")


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for n in NUMBERS:
        bucket.write_svg_png(IMAGES / ("number%d.png" % n), TILE, TILE, number_tile(n))
    bucket.write_svg_png(IMAGES / "question.png", TILE, TILE, question_tile())
    bucket.write_svg_png(IMAGES / "marker_outline.png", WHEEL_W, MARKER_H, ring(2, 14))
    bucket.write_svg_png(IMAGES / "marker_fill.png", WHEEL_W, MARKER_H, ring(16, 10))
    bucket.write_svg_png(IMAGES / "selector.png", WHEEL_W, MARKER_H,
                         '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#2B1D0E" stroke-width="12"/>'
                         '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#FABE28" stroke-width="6"/>'
                         % (WHEEL_W - 12, MARKER_H - 12, WHEEL_W - 12, MARKER_H - 12))
    bucket.write_svg_png(IMAGES / "wheel_back.png", WHEEL_W, OPEN_H,
                         '<rect x="4" y="4" width="%d" height="%d" rx="30" fill="#28325A" %s/>'
                         % (WHEEL_W - 8, OPEN_H - 8, bucket.STROKE))
    for kind, count in (("apple", 3), ("banana", 2), ("grapes", 4)):
        bucket.write_svg_png(IMAGES / ("%s%d.png" % (kind, count)), PICTURE_W, PICTURE_H, picture(kind, count))
    bucket.write_svg_png(IMAGES / "speaker.png", 130, 130, speaker(False))
    bucket.write_svg_png(IMAGES / "speaker_pressed.png", 130, 130, speaker(True))
    bucket.write_svg_png(IMAGES / "background.png", 1920, 1080, bucket.background())

    bucket.speak("instruction1", "Count the apples. Tap the box, turn the wheel to the number, and tap the box again.",
                 SOUNDS)
    bucket.speak("instruction2", "Count the bananas and the grapes. Set each wheel to its number.", SOUNDS)
    bucket.effect_sounds(SOUNDS)
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=1) + "\n")
    bucket.write_catalog(HERE, "roulette")


if __name__ == "__main__":
    main()
