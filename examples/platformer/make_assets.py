#!/usr/bin/env python3
"""Draws the platformer sample's pictures, records its sounds, writes its scene, its winning play
script and its catalog.

A spelling lesson: a little explorer walks over a row of letter blocks (the arrow buttons hold
the walk) and spells the name of the fruit shown by standing still on each letter in turn. The
fruit, the palette, the backdrop, the sounds and the catalog writer are the bucket sample's
(examples/bucket), so the samples look like one family. Pictures are SVG rasterised with
rsvg-convert at the size they are shown on a 1920 x 1080 canvas; the explorer is an image whose
animator swaps its walk and idle frames.
"""
import importlib.util
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "platformer"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
DATA = BUNDLE / "data"

_spec = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bucket)

W = H = 200         # a letter block, and the explorer's box (the game gives it a block's size)
SPEED = 500         # canvas units a second, the walker's default
FRAME = 1 / 60      # a headless run's frame
STAGES = [  # the fruit, the word, the letters on the blocks (left to right), the blocks to stand on
    ("apple", "APPLE", "MPALET", [2, 1, 0, 1, 3, 4]),   # the M (block 0) is the wrong pick on purpose
    ("grapes", "GRAPES", "SGEARP", [1, 4, 3, 5, 2, 0]),
]
INK = "#28325A"
OUT = bucket.OUTLINE


def outlined(shapes, width=10):
    """Shapes drawn once thick in the outline colour and once filled: one dark edge around them all."""
    edge = "".join(s.replace("/>", ' stroke="%s" stroke-width="%d" stroke-linejoin="round" stroke-linecap="round"/>'
                             % (OUT, width)) for s, _ in shapes)
    fill = "".join(s.replace("/>", ' fill="%s"/>' % colour) for s, colour in shapes)
    return edge + fill


def limb(x, y, angle, length, colour, width=22):
    """A rounded limb from (x, y), `angle` degrees from straight down (positive: forwards)."""
    ex = x + length * math.sin(math.radians(angle))
    ey = y + length * math.cos(math.radians(angle))
    path = 'M%.1f %.1f L%.1f %.1f' % (x, y, ex, ey)
    return ('<path d="%s" stroke="%s" stroke-width="%d" stroke-linecap="round" fill="none"/>'
            '<path d="%s" stroke="%s" stroke-width="%d" stroke-linecap="round" fill="none"/>'
            % (path, OUT, width + 8, path, colour, width))


def explorer(legs=(0, 0), arms=(0, 0), bob=0, blink=False):
    """The explorer facing right, in a W x H box: legs and arms as (front, back) angles."""
    hip_y, shoulder_y = 142 + bob, 104 + bob
    back = limb(96, hip_y, legs[1], 44, "#2A5FA8") + limb(98, shoulder_y, arms[1], 36, "#E8B888", 16)
    body = outlined([('<ellipse cx="100" cy="%d" rx="34" ry="38"/>' % (120 + bob), "#3C8CE6")], 8)
    front = limb(104, hip_y, legs[0], 44, "#3A78C8")
    head = outlined([('<circle cx="104" cy="%d" r="38"/>' % (62 + bob), "#FFD7A8"),
                     ('<path d="M66 %d C70 %d 134 %d 142 %d C132 %d 80 %d 66 %d Z"/>'
                      % (58 + bob, 18 + bob, 14 + bob, 52 + bob, 40 + bob, 36 + bob, 58 + bob), "#7A4A22")], 8)
    eye = ('<path d="M112 %d h12" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (66 + bob, OUT) if blink else
           '<circle cx="118" cy="%d" r="6" fill="%s"/><circle cx="120" cy="%d" r="2" fill="#FFFFFF"/>'
           % (66 + bob, OUT, 64 + bob, ))
    smile = '<path d="M112 %d q10 8 20 0" stroke="%s" stroke-width="4" fill="none" stroke-linecap="round"/>' % (82 + bob, OUT)
    arm = limb(104, shoulder_y, arms[0], 36, "#FFD7A8", 16)
    return back + body + front + head + eye + smile + arm


WALK = [dict(legs=(28, -28), arms=(-30, 30), bob=0), dict(legs=(0, 0), arms=(0, 0), bob=-4),
        dict(legs=(-28, 28), arms=(30, -30), bob=0), dict(legs=(0, 0), arms=(0, 0), bob=-4)]


def block():
    """A letter block: a light, rounded stone the game tints white, grey, green or red."""
    return ('<rect x="6" y="6" width="%d" height="%d" rx="30" fill="#FFF3D6" stroke="%s" stroke-width="8"/>'
            '<rect x="22" y="22" width="%d" height="%d" rx="20" fill="none" stroke="#E3D2AC" stroke-width="6"/>'
            % (W - 12, H - 12, OUT, W - 44, H - 44))


def arrow_button(pointing_right):
    arrow = "M70 50 L130 100 L70 150 Z" if pointing_right else "M130 50 L70 100 L130 150 Z"
    return ('<circle cx="100" cy="100" r="90" fill="#FABE28" stroke="%s" stroke-width="8"/>'
            '<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (OUT, arrow, OUT))


def picture_card(kind):
    return ('<rect x="6" y="6" width="228" height="228" rx="36" fill="#FFFFFF" fill-opacity="0.85" %s/>'
            % bucket.STROKE) + bucket.FRUIT[kind](1.4, 22, 22)


def hills(width, height, base, amplitude, colour, seed):
    top = " ".join("L%d %.1f" % (x, base - amplitude * (0.6 * math.sin(x / 190 + seed) + 0.4 * math.sin(x / 73 + 2 * seed)))
                   for x in range(0, width + 1, 16))
    return '<path d="M0 %d %s L%d %d L0 %d Z" fill="%s"/>' % (base, top, width, height, height, colour)


def bushes(width, height):
    body = hills(width, height, 880, 26, "#5AAA48", 1.3)
    for x in range(60, width, 230):
        body += '<circle cx="%d" cy="860" r="%d" fill="#4C9A3E" stroke="%s" stroke-width="4"/>' % (x, 48 + (x % 3) * 8, OUT)
    return body


def rect(x, y, w, h, stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchoredPosition": [x, y], "sizeDelta": [w, h]}}


def image(path, raycast=False):
    return {"type": "Image", "fields": {"sprite": {"path": path, "pixelsPerUnit": 100}, "raycastTarget": raycast}}


def label(name, x, y, w, h, text, size, colour, alignment="MiddleCenter"):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Text", "fields": {
        "text": text, "fontSize": size, "color": colour, "alignment": alignment, "raycastTarget": False}}]}


def audio(clip, play_on_start=False):
    return {"type": "AudioSource", "fields": {"playOnStart": play_on_start, "clip": "sounds/%s.wav" % clip}}


def actor():
    animator = {"type": "Animator", "fields": {
        "states": [{"name": "Idle", "clip": "Actor_Idle", "loop": True}, {"name": "Walk", "clip": "Actor_Walk", "loop": True}],
        "parameters": [{"name": "speed", "type": "Float"}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.5}]}],
        "clips": ["data/actor_idle.json", "data/actor_walk.json"]}}
    return {"name": "PlayerActor", "components": [rect(0, 100, W, H), image("images/actor_idle0.png"), animator]}


def stage(number, kind, word, letters):
    name = "Stage%d" % number
    n = len(letters)
    blocks = [{"name": "Block%d" % k,
               "components": [rect(-(W * n / 2 - W / 2) + k * W, 0, W, H), image("images/block.png")],
               "children": [label("Letter", 0, 0, W, H, letter, 120, INK)]}
              for k, letter in enumerate(letters)]
    row = {"name": "Items", "components": [rect(0, -100, W * n, H), {"type": "PlatformerItemsAttribute", "fields": {
        "word": letters, "items": ["Stage/%s/PlatformerItems/Items/Block%d" % (name, k) for k in range(n)],
        "PlatformPrefabWidth": W, "PlatformPrefabHeight": H}}], "children": blocks}
    walker = {"name": "PlatformerItems",
              "components": [rect(0, -150, 1920, 500), {"type": "PlatformerItemsController", "fields": {"parallax": True}}],
              "children": [row, actor()]}
    background = {"name": "Background", "components": [rect(0, 0, 0, 0, True)],
                  "children": [{"name": "backImage", "components": [rect(0, 0, 2560, 1080), image("images/far_hills.png")]},
                               {"name": "frontImage", "components": [rect(0, 0, 2560, 1080), image("images/bushes.png")]}]}
    word_box = (140, 250, 1000, 200)
    checker = {"name": "Word", "components": [rect(*word_box), {"type": "PlatformerAnswerChecker", "fields": {"value": word}}],
               "children": [label("Answer", 0, 0, word_box[2], word_box[3], "", 150, INK, "MiddleLeft")]}
    controls = {"name": "Controls", "components": [rect(0, 0, 0, 0, True)],
                "children": [{"name": "LeftButton", "components": [rect(-830, -440, 180, 180), image("images/left.png", True),
                                                                    {"type": "PlatformerButtonLeft"}]},
                             {"name": "RightButton", "components": [rect(830, -440, 180, 180), image("images/right.png", True),
                                                                     {"type": "PlatformerButtonRight"}]}]}
    return {"name": name, "active": number == 1,
            "components": [rect(0, 0, 0, 0, True), {"type": "StageAttribute"}, audio("instruction%d" % number, True),
                           audio("winner"), audio("correct"), audio("wrong")],
            "children": [background,
                         label("Task", 0, 455, 1300, 100, "Stand still on each letter of the word", 52, INK),
                         {"name": "Picture", "components": [rect(-640, 250, 240, 240), image("images/%s_card.png" % kind)]},
                         label("Target", *word_box, word, 150, "#A8B4D4", "MiddleLeft"),
                         checker, walker, controls]}


def scene():
    canvas = [{"type": "RectTransform"},
              {"type": "Canvas", "fields": {"sortingOrder": 1, "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera",
                                            "planeDistance": 5}},
              {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                                  "screenMatchMode": "Expand"}}]
    stages = [stage(i + 1, kind, word, letters) for i, (kind, word, letters, _) in enumerate(STAGES)]
    return {"format": 1, "name": "Platformer",
            "objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
                        {"name": "Game", "children": [
                            {"name": "GameManager", "components": [{"type": "PlatformerGameManager"}]},
                            {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
                                "sprite": {"path": "images/sky.png", "pixelsPerUnit": 108}, "sortingOrder": -10}}]}]},
                        {"name": "Stage", "components": canvas, "children": stages}]}


def clip(name, frames, seconds_per_frame):
    return {"format": 1, "dataAsset": "AnimationClip", "fields": {
        "name": name, "length": seconds_per_frame * len(frames),
        "curves": [{"property": "sprite", "sprites": ["images/%s.png" % f for f in frames],
                    "keys": [{"time": i * seconds_per_frame, "value": i} for i in range(len(frames))]}]}}


def walk_steps(stage_number, n, stops):
    """The script's walk over one stage: from where the explorer stands, hold the arrow that
    leads to each block's middle, let go and stand still two seconds. The walk follows the
    game's own rule: the explorer walks while inside its range, the row scrolls beyond it."""
    step = SPEED * FRAME
    reach, scroll = W, W * n / 2 - 1.5 * W
    character = row = 0.0
    steps = []
    for k in stops:
        target = -W * n / 2 + W / 2 + k * W
        right = target > character - row
        frames = 0
        while abs(target - (character - row)) > step / 2:
            if (target > character - row) != right:
                break
            if right:
                if character <= reach:
                    character += step
                else:
                    row = max(row - step, -scroll)
            elif character >= -reach:
                character -= step
            else:
                row = min(row + step, scroll)
            frames += 1
        side = "RightButton" if right else "LeftButton"
        steps += [{"press": "Stage/Stage%d/Controls/%s" % (stage_number, side)}, {"frames": frames}, {"release": True},
                  {"wait": 2}]
    return steps


def win_script():
    steps = [{"wait": 0.5}]
    for number, (_, _, letters, stops) in enumerate(STAGES, 1):
        steps += walk_steps(number, len(letters), stops)
        steps.append({"wait": 1.5})  # the winner sound, then the next stage
    return {"format": 1, "steps": steps}


def main():
    for folder in (IMAGES, SOUNDS, DATA, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for i, pose in enumerate(WALK):
        bucket.write_svg_png(IMAGES / ("actor_walk%d.png" % i), W, H, explorer(**pose))
    bucket.write_svg_png(IMAGES / "actor_idle0.png", W, H, explorer())
    bucket.write_svg_png(IMAGES / "actor_idle1.png", W, H, explorer(blink=True))
    (DATA / "actor_walk.json").write_text(json.dumps(clip("Actor_Walk", ["actor_walk%d" % i for i in range(4)], 0.125)) + "\n")
    idle = clip("Actor_Idle", ["actor_idle0", "actor_idle1"], 0.15)
    idle["fields"]["length"] = 2.4  # eyes open, and a blink now and then
    idle["fields"]["curves"][0]["keys"] = [{"time": 0, "value": 0}, {"time": 2.2, "value": 1}, {"time": 2.35, "value": 0}]
    (DATA / "actor_idle.json").write_text(json.dumps(idle) + "\n")
    bucket.write_svg_png(IMAGES / "block.png", W, H, block())
    bucket.write_svg_png(IMAGES / "left.png", 200, 200, arrow_button(False))
    bucket.write_svg_png(IMAGES / "right.png", 200, 200, arrow_button(True))
    for kind, _, _, _ in STAGES:
        bucket.write_svg_png(IMAGES / ("%s_card.png" % kind), 240, 240, picture_card(kind))
    bucket.write_svg_png(IMAGES / "far_hills.png", 2560, 1080, hills(2560, 1080, 700, 60, "#9ED08A", 0.4))
    bucket.write_svg_png(IMAGES / "bushes.png", 2560, 1080, bushes(2560, 1080))
    bucket.write_svg_png(IMAGES / "sky.png", 1920, 1080,
                         '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#78BEFF"/>'
                         '<stop offset="1" stop-color="#C8E6FF"/></linearGradient></defs>'
                         '<rect width="1920" height="1080" fill="url(#sky)"/><circle cx="1660" cy="170" r="80" fill="#FFE27A"/>')

    bucket.speak("instruction1", "Spell apple. Walk with the arrows and stand still on each letter, one after the other.",
                 SOUNDS)
    bucket.speak("instruction2", "Now spell grapes.", SOUNDS)
    bucket.effect_sounds(SOUNDS)
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=1) + "\n")
    (HERE / "win.script").write_text(json.dumps(win_script(), indent=1) + "\n")
    bucket.write_catalog(HERE, "platformer")


if __name__ == "__main__":
    main()
