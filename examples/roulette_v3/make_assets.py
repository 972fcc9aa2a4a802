#!/usr/bin/env python3
"""Draws the roulette v3 sample's pictures, records its sounds, writes its scene and updates its
catalog.

The fruit, the palette and the backdrop are the bucket sample's (examples/bucket/make_assets.py),
so the samples look like one family. Pictures are SVG rasterised with rsvg-convert at the size they
are shown on a 1920 x 1080 canvas; voice lines come from espeak-ng and tones from sox. The results
are committed, so the player never needs these tools.
"""
import importlib.util
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "roulette_v3"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_spec = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bucket)

HINT = "SliderInstructionVertical"  # its name makes it the vertical hint, shown 4.6 s
ITEM = 160       # an item's picture, pixels
PITCH = 190      # distance between items on a strip
WHEEL_W = 220    # the wheel's frame
WHEEL_H = 3 * PITCH


def tile(glow=None):
    """The rounded tile behind a fruit: plain, highlighted (in the window) or found (green)."""
    fill = {"default": "#FFF6DC", "highlight": "#FFE27A", "correct": "#9BE08C"}[glow]
    return '<rect x="6" y="6" width="148" height="148" rx="28" fill="%s" %s/>' % (fill, bucket.STROKE)


def fruit_tile(kind, look):
    return tile(look) + bucket.FRUIT[kind](1.0, 10, 10)


def frame():
    """The wheel's window: a thick rounded ring around the middle item."""
    return ('<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#2B1D0E" stroke-width="12"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#FABE28" stroke-width="6"/>'
            % (WHEEL_W - 12, ITEM + 28, WHEEL_W - 12, ITEM + 28))


def check_button():
    return ('<rect x="6" y="6" width="228" height="148" rx="36" fill="#3CC850" %s/>'
            '<path d="M72 82 L106 114 L170 46" fill="none" stroke="#FFFFFF" stroke-width="22" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % bucket.STROKE)


HAND_W, HAND_H = 169, 195  # drawn in a 130 x 150 box, shown 1.3 times as large


def hand():
    """A pointing hand, the index finger up, for the sliding hint (fingertip at the top)."""
    shapes = ['<rect x="40" y="6" width="26" height="84" rx="13"/>',            # index finger
              '<rect x="22" y="60" width="86" height="84" rx="28"/>',           # palm and folded fingers
              '<ellipse cx="24" cy="96" rx="14" ry="26" transform="rotate(-25 24 96)"/>']  # thumb
    outline = "".join(shape.replace("/>", ' fill="%s" stroke="%s" stroke-width="10"/>' % (bucket.OUTLINE, bucket.OUTLINE))
                      for shape in shapes)
    fill = "".join(shape.replace("/>", ' fill="#FFFFFF"/>') for shape in shapes)
    knuckles = "".join('<path d="M%d 62 L%d 84" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x, x, bucket.OUTLINE)
                       for x in (66, 86))
    return '<g transform="scale(1.3) translate(10 0)">%s%s%s</g>' % (outline, fill, knuckles)


def hand_skeleton():
    """The hint: a hand that touches the strip, slides it down and lifts off, over and over."""
    fade = [{"time": 0, "color": "#FFFFFF00"}, {"time": 0.2, "color": "#FFFFFFFF"},
            {"time": 1.3, "color": "#FFFFFFFF"}, {"time": 1.6, "color": "#FFFFFF00"}]
    slide = [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0, "curve": "Cubic"},
             {"time": 1.3, "x": 0, "y": -2 * PITCH / 2}, {"time": 1.8, "x": 0, "y": -2 * PITCH / 2}]
    return {"format": 1, "dataAsset": "SkeletonData", "fields": {
        "scale": 1,
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "y": PITCH / 2}],
        "slots": [{"name": "hand", "bone": "hand", "attachment": "hand"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "hand", "name": "hand",
             "sprite": {"path": "images/hand.png", "pixelsPerUnit": 1, "pivot": [0.45, 0.96]}}]}],
        "animations": [{"name": "SliderInstructionVertical", "duration": 1.8,
                        "bones": [{"bone": "hand", "translate": slide}],
                        "slots": [{"slot": "hand", "color": fade}]}]}}


def rect(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                                "anchoredPosition": [x, y], "sizeDelta": [w, h]}}


def image(path, raycast=True):
    return {"type": "Image", "fields": {"sprite": {"path": path, "pixelsPerUnit": 100}, "raycastTarget": raycast}}


def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = "sounds/%s.wav" % clip
    return {"type": "AudioSource", "fields": fields}


def item(kind, number, index):
    value = "%s%d" % (kind, number)
    look = lambda name, png: {"name": name, "components": [rect(0, 0, ITEM, ITEM), image("images/%s" % png, False)]}
    return {"name": value,
            "components": [rect(0, -PITCH / 2 - index * PITCH, ITEM, ITEM, (0.5, 1), (0.5, 0.5)),
                           image("images/%s_tile.png" % kind),
                           {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [ITEM - 20, ITEM - 20]}},
                           {"type": "RouletteV3Item", "fields": {"value": value}}],
            "children": [look("DefaultImage", "%s_tile.png" % kind),
                         dict(look("HighlightImage", "%s_highlight.png" % kind), active=False),
                         dict(look("CorrectImage", "%s_correct.png" % kind), active=False),
                         {"name": "Particles", "components": [rect(0, 0, 10, 10),
                                                              {"type": "ParticleSystem", "fields": {
                                                                  "playOnStart": False, "loop": False, "startSpeed": 300,
                                                                  "startSize": 24, "startLifetime": 0.6,
                                                                  "startColor": "#FFE27AFF"}}]}]}


def wheel(name, x, strip, correct):
    path = "Stage/%s/RouletteItems/" + name
    items = [item(kind, number, i) for i, (kind, number) in enumerate(strip)]
    return {"name": name,
            "components": [rect(x, 40, WHEEL_W, WHEEL_H), image("images/wheel_back.png"),
                           {"type": "ScrollView", "fields": {"content": "%s/ViewArea/Content", "viewport": "%s/ViewArea",
                                                             "horizontal": False, "movementType": "Clamped",
                                                             "inertia": False}},
                           {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [WHEEL_W - 40, 10]}},
                           audio("slide"),
                           {"type": "RouletteV3Logic", "fields": {"correctItemsValue": correct}}],
            "children": [{"name": "ViewArea", "components": [rect(0, 0, WHEEL_W, WHEEL_H), {"type": "RectMask2D"}],
                          "children": [{"name": "Content",
                                        "components": [rect(0, PITCH, WHEEL_W, PITCH * len(strip), (0.5, 1), (0.5, 1))],
                                        "children": items}]},
                         {"name": "Window", "components": [rect(0, 0, WHEEL_W, ITEM + 40), image("images/window.png", False)]},
                         # The hint rides on the strip, right of its middle, drawn over the canvas.
                         {"name": "SlideInstruction", "transform": {"position": [50, 0, 0]},
                          "components": [{"type": "SkeletonAnimation", "fields": {
                              "skeletonData": "data/hand.json", "animationName": HINT, "loop": True,
                              "sortingOrder": 5}}]}]}, path


def stage(number, wheels, instruction, active):
    children = [{"name": "RouletteItems", "components": [rect(0, 0, 1920, 1080)], "children": []},
                {"name": "AnswerButton", "components": [rect(0, -400, 240, 160), image("images/check.png"), {"type": "Button"}]},
                {"name": "Task", "components": [rect(0, 440, 1600, 100), {"type": "Text", "fields": {
                    "text": instruction, "fontSize": 56, "color": "#28325A", "raycastTarget": False}}]}]
    name = "Stage%d" % number
    for wheel_args in wheels:
        body, path = wheel(*wheel_args)
        fix = lambda value: value.replace("%s", path % name) if isinstance(value, str) else value
        for component in body["components"]:
            if component["type"] == "ScrollView":
                component["fields"]["content"] = fix(component["fields"]["content"]).replace("%s", "")
                component["fields"]["viewport"] = fix(component["fields"]["viewport"]).replace("%s", "")
        children[0]["children"].append(body)
    return {"name": name, "active": active, "components": [rect(0, 0, 1920, 1080), {"type": "StageAttribute"},
                                                            audio("instruction%d" % number, True), audio("winner"),
                                                            audio("correct"), audio("wrong")],
            "children": children}


def scene():
    # Each strip starts one item down, so its third item sits in the window.
    stage1 = stage(1, [("Wheel", 0, [("banana", 1), ("apple", 1), ("grapes", 1), ("apple", 2), ("banana", 2),
                                     ("grapes", 2)], ["apple1", "apple2"])],
                   "Find both apples", True)
    stage2 = stage(2, [("Left", -300, [("apple", 1), ("grapes", 1), ("apple", 2), ("banana", 1), ("grapes", 2)], ["banana1"]),
                       ("Right", 300, [("banana", 1), ("apple", 1), ("banana", 2), ("grapes", 1), ("apple", 2)],
                        ["grapes1"])],
                   "Banana on the left, grapes on the right", False)
    return game_scene("Roulette v3", "RouletteV3GameManager", [stage1, stage2])


def game_scene(title, manager, stages, render_mode="ScreenSpaceCamera"):
    """The roulette samples' scene: the camera, the game manager on "GameManager", the backdrop
    and the stages under "Stage", which carries the canvas they draw in."""
    if render_mode == "ScreenSpaceCamera":
        canvas = {"sortingOrder": 1, "renderMode": render_mode, "worldCamera": "Main Camera", "planeDistance": 5}
    else:
        canvas = {"renderMode": render_mode}
    canvas = [{"type": "RectTransform"}, {"type": "Canvas", "fields": canvas},
              {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                                  "screenMatchMode": "Expand"}}]
    return {"format": 1, "name": title,
            "objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
                        {"name": "Game", "children": [
                            {"name": "GameManager", "components": [{"type": manager}]},
                            {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
                                "sprite": {"path": "images/background.png", "pixelsPerUnit": 108}, "sortingOrder": -10}}]}]},
                        {"name": "Stage", "components": canvas, "children": stages}]}


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes", BUNDLE / "data"):
        folder.mkdir(parents=True, exist_ok=True)
    for kind in bucket.FRUIT:
        for look, suffix in (("default", "tile"), ("highlight", "highlight"), ("correct", "correct")):
            bucket.write_svg_png(IMAGES / ("%s_%s.png" % (kind, suffix)), ITEM, ITEM, fruit_tile(kind, look))
    bucket.write_svg_png(IMAGES / "window.png", WHEEL_W, ITEM + 40, frame())
    bucket.write_svg_png(IMAGES / "check.png", 240, 160, check_button())
    bucket.write_svg_png(IMAGES / "wheel_back.png", WHEEL_W, WHEEL_H,
                         '<rect x="4" y="4" width="%d" height="%d" rx="30" fill="#28325A" %s/>'
                         % (WHEEL_W - 8, WHEEL_H - 8, bucket.STROKE))
    bucket.write_svg_png(IMAGES / "background.png", 1920, 1080, bucket.background())
    bucket.write_svg_png(IMAGES / "hand.png", HAND_W, HAND_H, hand())
    (BUNDLE / "data" / "hand.json").write_text(json.dumps(hand_skeleton(), indent=1) + "\n")

    bucket.speak("instruction1", "Turn the wheel until an apple is in the window, then press the green button. Find both apples.", SOUNDS)
    bucket.speak("instruction2", "Turn the left wheel to the banana and the right wheel to the grapes, then press the green button.", SOUNDS)
    bucket.effect_sounds(SOUNDS)
    bucket.tone("slide", "synth", "0.06", "sine", "660", "vol", "0.4", sounds=SOUNDS)
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=1) + "\n")
    bucket.write_catalog(HERE, "roulette_v3")


if __name__ == "__main__":
    main()
