#!/usr/bin/env python3
"""Writes the first tapping sample's scene (touch/scenes/main.json): fruit cards in the world,
the right ones under each stage's "TrueContainer", "tap the apples" then "tap the bananas", a
speaker that repeats the instruction, and a hand-shaped pointer; then the catalog. Run after
make_assets.py."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import audio, t, write_catalog  # noqa: E402  shared with touch v2

PIXELS_PER_UNIT = 108  # 1080 pixels over the camera's 10 units


def picture(name, order=1, shown=True):
    fields = {"sprite": {"path": f"images/{name}.png", "pixelsPerUnit": PIXELS_PER_UNIT}, "sortingOrder": order}
    component = t("SpriteRenderer", **fields)
    if not shown:
        component["enabled"] = False
    return component


def item(name, fruit, right, x):
    return {"name": name, "transform": {"position": [x, -0.6]},
            "components": [picture(fruit), audio("correct" if right else "wrong"), t("ResponseCorrect" if right else "ResponseWrong")],
            "children": [{"name": "Chosen", "components": [picture(f"{fruit}_{'chosen' if right else 'wrong'}", 2)]}]}


def stage(number, instruction, row, right_fruit):
    xs = [-4.5, -1.5, 1.5, 4.5]
    right, wrong, seen = [], [], {}
    for x, fruit in zip(xs, row):
        seen[fruit] = seen.get(fruit, 0) + 1
        (right if fruit == right_fruit else wrong).append(item(f"{fruit.capitalize()}{seen[fruit]}", fruit, fruit == right_fruit, x))
    speaker = {"name": "instruction", "transform": {"position": [0, 2.6]},
               "components": [picture("speaker"), t("BoxCollider2D", size=[2, 2]), t("InteractiveTouchInstruction")],
               "children": [{"name": "Pressed", "components": [picture("speaker_pressed", 2)]}]}
    return {"name": f"Stage{number}", "tag": "Stage",
            "components": [t("InteractiveTouchStageAttribute"), audio(instruction, True)],
            "children": [speaker, {"name": "TrueContainer", "children": right}, {"name": "FalseContainer", "children": wrong}]}


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    game = {"name": "Game", "children": [
        {"name": "GameManager", "components": [t("AudioSource", playOnStart=False), audio("winner"),
                                               t("GameManagerInteractiveTouch", defaultCursor="images/cursor.png")]},
        {"name": "Background", "components": [picture("background", 0)]}]}
    board = {"name": "WinnerAnimation", "transform": {"position": [0, 0.5]}, "components": [picture("winner_board", 5)]}
    stages = {"name": "Stage", "children": [
        stage(1, "instruction1", ["apple", "banana", "apple", "grapes"], "apple"),
        stage(2, "instruction2", ["pear", "banana", "grapes", "banana"], "banana")]}
    scene = {"format": 1, "name": "Tap the fruit", "objects": [camera, game, stages, board]}
    out = HERE / "touch" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "touch")


if __name__ == "__main__":
    main()
