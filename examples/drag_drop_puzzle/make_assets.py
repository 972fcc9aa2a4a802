#!/usr/bin/env python3
"""Draws the sample of the placing game in turns (a tower of blocks, then a snowman, each built
from the bottom up), records its sounds and writes its scene and catalog.

Pictures are SVG rasterised with rsvg-convert at the size shown (108 pixels a unit, the world's
density on a 1920 x 1080 screen), with the outline and the backdrop of the other samples; voice
lines come from espeak-ng and tones from sox. Run from anywhere; writes into drag_drop_puzzle/
next to this file. The results are committed, so the player never needs these tools.
"""
import json
import math
import pathlib
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import write_catalog  # noqa: E402  shared with the touch samples
import make_assets as art  # noqa: E402  the shared outline colour and renderer

BUNDLE = HERE / "drag_drop_puzzle"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
PPU = 108
STROKE = f'stroke="{art.OUTLINE}" stroke-width="4" stroke-linejoin="round"'
FONT = 'font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"'
TOWER_X, TRAY_X = 3.5, -5.0

# name: (width, height) in units, colour, centre on the tower, place in the tray; bottom first.
# The parts of a stack touch; their markers stay more than 0.4 units clear of a neighbour placed
# on its own marker, so that a part arriving at its place touches no other marker.
BLOCKS = {"Big": ((2.4, 1.6), "#D9302C", -3.2, -3.0), "Middle": ((1.9, 1.4), "#F5CD2A", -1.7, 1.5),
          "Small": ((1.4, 1.2), "#3A7BD5", -0.4, -0.8)}
BALLS = {"Bottom": (1.1, -3.1, 1.3), "Body": (0.85, -1.25, -1.3), "Head": (0.62, 0.14, -3.3)}


def px(units):
    return round(units * PPU)


def block(w, h, fill, held=False):
    glow = f'<rect x="0" y="0" width="{w}" height="{h}" rx="22" fill="#FFFFFF" fill-opacity="0.7"/>' if held else ""
    return (glow + f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="16" fill="{fill}" {STROKE}/>'
            f'<rect x="20" y="18" width="{(w - 40) * 0.5}" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.4"/>')


def ball(r, face=False, held=False):
    c = r + 6
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="#FFFFFF" fill-opacity="0.7"/>' if held else ""
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="#FAFCFF" {STROKE}/>'
    body += f'<ellipse cx="{c - r * 0.35}" cy="{c - r * 0.4}" rx="{r * 0.25}" ry="{r * 0.15}" fill="#DDE8F5"/>'
    if face:
        body += (f'<circle cx="{c - r * 0.35}" cy="{c - r * 0.15}" r="{r * 0.1}" fill="{art.OUTLINE}"/>'
                 f'<circle cx="{c + r * 0.35}" cy="{c - r * 0.15}" r="{r * 0.1}" fill="{art.OUTLINE}"/>'
                 f'<path d="M{c} {c + r * 0.05} L{c + r * 0.6} {c + r * 0.2} L{c} {c + r * 0.3} Z" fill="#F28C28" {STROKE}/>')
    else:
        body += "".join(f'<circle cx="{c}" cy="{c + dy * r}" r="{r * 0.09}" fill="{art.OUTLINE}"/>' for dy in (-0.3, 0.05, 0.4))
    return body


def slot(inner_w, inner_h, shape):
    """Where a part goes: a dashed, see-through outline of it."""
    dash = f'fill="#FFFFFF" fill-opacity="0.35" stroke="{art.OUTLINE}" stroke-width="4" stroke-dasharray="14 10"'
    if shape == "ball":
        r = inner_w / 2 - 6
        return f'<circle cx="{inner_w / 2}" cy="{inner_h / 2}" r="{r}" {dash}/>'
    return f'<rect x="8" y="8" width="{inner_w - 16}" height="{inner_h - 16}" rx="16" {dash}/>'


def badge(text=None):
    """The turn of a space as a number; a green tick once it is full."""
    if text is None:
        return (f'<circle cx="48" cy="48" r="42" fill="#3FAE4A" {STROKE}/>'
                '<path d="M28 50 l14 14 l28 -30" fill="none" stroke="white" stroke-width="10" stroke-linecap="round" '
                'stroke-linejoin="round"/>')
    return (f'<circle cx="48" cy="48" r="42" fill="#2F3A66" {STROKE}/>'
            f'<text x="48" y="66" font-size="52" fill="#FFFFFF" {FONT}>{text}</text>')


def star():
    points = " ".join("%.1f,%.1f" % (150 + (130 if i % 2 == 0 else 58) * math.sin(i * math.pi / 5),
                                     150 - (130 if i % 2 == 0 else 58) * math.cos(i * math.pi / 5)) for i in range(10))
    return f'<polygon points="{points}" fill="#FFD23F" {STROKE}/>'


def draw():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.png"):
        old.unlink()
    for name, ((w, h), colour, _, _) in BLOCKS.items():
        art.render(f"block_{name.lower()}", px(w), px(h), block(px(w), px(h), colour), IMAGES)
        art.render(f"block_{name.lower()}_held", px(w), px(h), block(px(w), px(h), colour, held=True), IMAGES)
        art.render(f"slot_{name.lower()}", px(w), px(h), slot(px(w), px(h), "block"), IMAGES)
    for name, (r, _, _) in BALLS.items():
        size = 2 * px(r) + 12
        art.render(f"ball_{name.lower()}", size, size, ball(px(r), face=name == "Head"), IMAGES)
        art.render(f"ball_{name.lower()}_held", size, size, ball(px(r), face=name == "Head", held=True), IMAGES)
        art.render(f"slot_ball_{name.lower()}", size, size, slot(size, size, "ball"), IMAGES)
    for turn in (1, 2, 3):
        art.render(f"turn{turn}", 96, 96, badge(str(turn)), IMAGES)
    art.render("full", 96, 96, badge(), IMAGES)
    art.render("star", 300, 300, star(), IMAGES)
    shutil.copy(HERE.parent / "touch_v2" / "touch_v2" / "images" / "background.png", IMAGES / "background.png")


def record():
    art.speak(SOUNDS, "instruction1", "Build the tower from the bottom up: the big block first, then the middle one, then the small one.")
    art.speak(SOUNDS, "instruction2", "Build the snowman from the bottom up: the big ball first, then the body, then the head.")
    art.speak(SOUNDS, "winner", "Well done!")
    art.speak(SOUNDS, "goodbye", "You built them all. Goodbye!")
    art.tone(SOUNDS, "correct", "synth", "0.25", "sine", "660", "sine", "990", "fade", "0", "0.25", "0.12")
    art.tone(SOUNDS, "correct2", "synth", "0.25", "sine", "784", "sine", "1175", "fade", "0", "0.25", "0.12")
    art.tone(SOUNDS, "wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    art.tone(SOUNDS, "pick", "synth", "0.08", "sine", "660", "vol", "0.6")


def sprite(name, order, enabled=True):
    component = {"type": "SpriteRenderer", "fields": {"sprite": {"path": f"images/{name}.png", "pixelsPerUnit": PPU},
                                                      "sortingOrder": order}}
    if not enabled:
        component["enabled"] = False
    return component


def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = f"sounds/{clip}.wav"
    return {"type": "AudioSource", "fields": fields}


def item(name, picture, space, x, y):
    return {"name": name, "tag": "Item", "transform": {"position": [x, y]},
            "components": [sprite(picture, 3), {"type": "RigidBody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
                           audio("pick"), {"type": "DragDropPuzzleItem", "fields": {"spaceName": space}}],
            "children": [{"name": "Held", "components": [sprite(f"{picture}_held", 4)]}]}


def space(name, picture, slot_picture, turn, y, badge_dx):
    marker = {"name": "WinMarker", "components": [{"type": "BoxCollider2D", "fields": {"size": [0.3, 0.3], "isTrigger": True}}]}
    back = {"name": "BackImage", "components": [sprite(slot_picture, 1)], "children": [{"name": "Built", "components": [sprite(picture, 2)]}]}
    front = {"name": "FrontImage", "transform": {"position": [badge_dx, 0]}, "components": [sprite(f"turn{turn}", 6)],
             "children": [{"name": "Full", "components": [sprite("full", 6)]}]}
    return {"name": name, "tag": "Space", "transform": {"position": [TOWER_X, y]},
            "components": [{"type": "DragDropPuzzleSpaceAttribute", "fields": {"maxItem": 1, "order": turn}}],
            "children": [marker, back, front]}


def stage(number, instruction, items, spaces):
    return {"name": f"Stage{number}", "tag": "Stage",
            "components": [{"type": "DragDropPuzzleStageAttribute",
                            "fields": {"correctSounds": ["sounds/correct.wav", "sounds/correct2.wav"], "wrongSounds": ["sounds/wrong.wav"]}},
                           audio(instruction, True), audio("winner"), audio(), audio(), audio()],
            "children": items + spaces + [{"name": "WinState", "transform": {"position": [0, 3.1]},
                                           "components": [sprite("star", 8, enabled=False)]}]}


def scene():
    tower = stage(1, "instruction1",
                  [item(f"{name}Block", f"block_{name.lower()}", name, TRAY_X, tray) for name, (_, _, _, tray) in BLOCKS.items()],
                  [space(name, f"block_{name.lower()}", f"slot_{name.lower()}", turn, y, -size[0] / 2 - 0.7)
                   for turn, (name, (size, _, y, _)) in enumerate(BLOCKS.items(), start=1)])
    snowman = stage(2, "instruction2",
                    [item(f"{name}Ball", f"ball_{name.lower()}", name, TRAY_X, tray) for name, (_, _, tray) in BALLS.items()],
                    [space(name, f"ball_{name.lower()}", f"slot_ball_{name.lower()}", turn, y, -r - 0.7)
                     for turn, (name, (r, y, _)) in enumerate(BALLS.items(), start=1)])
    return {"format": 1, "name": "Build from the bottom up", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#8FD3FF"}}]},
        {"name": "Game", "children": [
            {"name": "GameManager", "components": [{"type": "DragDropPuzzleGameManager"}, audio(), audio("goodbye")]},
            {"name": "Background", "components": [sprite("background", -10)]}]},
        {"name": "Stage", "children": [tower, snowman]}]}


def main():
    draw()
    record()
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=1) + "\n")
    write_catalog(HERE, "drag_drop_puzzle")


if __name__ == "__main__":
    main()
