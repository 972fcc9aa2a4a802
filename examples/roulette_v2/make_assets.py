#!/usr/bin/env python3
"""Draws the roulette v2 sample's pictures, records its sounds, writes its scene and updates its
catalog.

A reading lesson: turn each wheel of words until the name of the fruit beside it sits in the
window; the wheel is judged when the finger lifts. The fruit, the palette, the backdrop, the
sounds and the catalog writer are those of the roulette v3 sample (examples/roulette_v3), so the
samples look like one family.
"""
import importlib.util
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "roulette_v2"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_spec = importlib.util.spec_from_file_location("roulette_v3_assets", HERE.parent / "roulette_v3" / "make_assets.py")
wheels = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wheels)
bucket = wheels.bucket
rect, image, audio = wheels.rect, wheels.image, wheels.audio

WORDS = ["APPLE", "BANANA", "GRAPES", "PEAR", "PLUM", "LEMON"]
WORD_W, WORD_H = 300, 120  # a word's tile, pixels at 1080p
PITCH = 150                # distance between words on a strip
WHEEL_W = 340
WHEEL_H = 3 * PITCH        # three words show; the middle one is in the window
PICTURE = 300


def word_tile(word):
    return ('<rect x="5" y="5" width="%d" height="%d" rx="26" fill="#FFF6DC" %s/>'
            '<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="52" fill="#28325A" '
            'text-anchor="middle">%s</text>' % (WORD_W - 10, WORD_H - 10, bucket.STROKE, WORD_W / 2, WORD_H / 2 + 19, word))


def border():
    """The window: a thick rounded ring around the middle word."""
    return ('<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#2B1D0E" stroke-width="12"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#FABE28" stroke-width="6"/>'
            % (WHEEL_W - 12, WORD_H + 28, WHEEL_W - 12, WORD_H + 28))


def fruit_card(kind):
    return ('<rect x="6" y="6" width="%d" height="%d" rx="40" fill="#FFFFFF" fill-opacity="0.85" %s/>'
            % (PICTURE - 12, PICTURE - 12, bucket.STROKE)) + bucket.FRUIT[kind](1.6, 38, 38)


def word(name, index):
    return {"name": name,
            "components": [rect(0, -PITCH / 2 - index * PITCH, WORD_W, WORD_H, (0.5, 1), (0.5, 0.5)),
                           image("images/word_%s.png" % name.lower()),
                           {"type": "CanvasGroup"},
                           {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [WORD_W - 40, WORD_H - 20]}},
                           {"type": "RouletteV2Item", "fields": {"inactiveAlphaValue": 0.5}}]}


def wheel(stage_name, name, x, strip, start, answer):
    path = "Stage/%s/RouletteItems/%s" % (stage_name, name)
    # The strip is clamped to the view, so the words from the second to the last but one can be
    # turned into the window; `start` is the one in it at first.
    return {"name": name,
            "components": [rect(x, 20, WHEEL_W, WHEEL_H), image("images/wheel_back.png"),
                           {"type": "ScrollView", "fields": {"content": path + "/ViewArea/Content",
                                                             "viewport": path + "/ViewArea", "horizontal": False,
                                                             "movementType": "Clamped", "inertia": False}},
                           {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [WHEEL_W - 60, 10]}},
                           {"type": "RouletteV2Logic", "fields": {"correctItem": answer, "isAnswerCorrectLock": True}}],
            "children": [{"name": "ViewArea", "components": [rect(0, 0, WHEEL_W, WHEEL_H), {"type": "RectMask2D"}],
                          "children": [{"name": "Content",
                                        "components": [rect(0, (start - 1) * PITCH, WHEEL_W, PITCH * len(strip), (0.5, 1),
                                                            (0.5, 1))],
                                        "children": [word(w, i) for i, w in enumerate(strip)]}]},
                         {"name": "Border", "components": [rect(0, 0, WHEEL_W, WORD_H + 40), image("images/border.png", False)]}]}


def stage(number, task, pairs, active):
    name = "Stage%d" % number
    items = {"name": "RouletteItems", "components": [rect(0, 0, 1920, 1080)], "children": []}
    pictures = []
    for wheel_name, kind, x, strip, start in pairs:
        pictures.append({"name": "Picture" + wheel_name,
                         "components": [rect(x - 360, 20, PICTURE, PICTURE), image("images/%s_card.png" % kind, False)]})
        items["children"].append(wheel(name, wheel_name, x, strip, start, kind.upper()))
    task_label = {"name": "Task", "components": [rect(0, 430, 1400, 100), {"type": "Text", "fields": {
        "text": task, "fontSize": 56, "color": "#28325A", "raycastTarget": False}}]}
    return {"name": name, "active": active,
            "components": [rect(0, 0, 1920, 1080), {"type": "StageAttribute"}, audio("instruction%d" % number, True),
                           audio("winner"), audio("correct"), audio("wrong")],
            "children": pictures + [items, task_label]}


def scene():
    stage1 = stage(1, "Find the word for the fruit", [("Wheel", "apple", 260, ["PEAR", "GRAPES", "PLUM", "APPLE", "BANANA", "LEMON"], 2)],
                   True)
    stage2 = stage(2, "Find both words", [("Left", "banana", -220, ["APPLE", "PLUM", "PEAR", "BANANA", "GRAPES", "LEMON"], 2),
                                          ("Right", "grapes", 660, ["BANANA", "APPLE", "PEAR", "LEMON", "GRAPES", "PLUM"], 2)],
                   False)
    return wheels.game_scene("Roulette v2", "RouletteV2GameManager", [stage1, stage2])


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for w in WORDS:
        bucket.write_svg_png(IMAGES / ("word_%s.png" % w.lower()), WORD_W, WORD_H, word_tile(w))
    for kind in ("apple", "banana", "grapes"):
        bucket.write_svg_png(IMAGES / ("%s_card.png" % kind), PICTURE, PICTURE, fruit_card(kind))
    bucket.write_svg_png(IMAGES / "border.png", WHEEL_W, WORD_H + 40, border())
    bucket.write_svg_png(IMAGES / "wheel_back.png", WHEEL_W, WHEEL_H,
                         '<rect x="4" y="4" width="%d" height="%d" rx="30" fill="#C9D8F0" %s/>'
                         % (WHEEL_W - 8, WHEEL_H - 8, bucket.STROKE))
    bucket.write_svg_png(IMAGES / "background.png", 1920, 1080, bucket.background())

    bucket.speak("instruction1", "Turn the wheel until the name of the fruit is in the window, then let go.", SOUNDS)
    bucket.speak("instruction2", "Turn each wheel to the name of its fruit.", SOUNDS)
    bucket.effect_sounds(SOUNDS)
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=1) + "\n")
    bucket.write_catalog(HERE, "roulette_v2")


if __name__ == "__main__":
    main()
