#!/usr/bin/env python3
"""Writes the bar-chart sample's scene (touch_bars/scenes/main.json): columns of five segments,
each to be set to the number under it (a grey one given as an example), answered with the green
button; then the catalog. Run after make_assets.py."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import audio, canvas, label, panel, rect, sprite, t, write_catalog  # noqa: E402  shared with touch v2

SEGMENTS = 5


def column(stage, name, x, correct, filled=False):
    segments = []
    for i in range(1, SEGMENTS + 1):
        segment = f"{name}_{i}"
        segments.append({"name": segment, "components": [
            rect(pos=(0, -200 + 100 * (i - 1)), size=(180, 90)), t("Image", sprite=sprite("segment_off")), audio("click"),
            t("InteractiveTouchBarsItem", image=f"Stage/Stage{stage}/{name}/{segment}",
              activeSprite=sprite("segment_given" if filled else "segment_on"), inactiveSprite=sprite("segment_off"))]})
    return [{"name": name, "components": [rect(pos=(x, 0), size=(200, 500)),
                                          t("InteractiveTouchBarsColumn", correctValue=correct, isFilled=filled)],
             "children": segments},
            {"name": f"{name}Number", "components": [rect(pos=(x, -335), size=(140, 100)), panel()],
             "children": [label("Text", str(correct), 72, stretch=True)]}]


def stage(number, columns):
    children = [{"name": "Prompt", "components": [rect((0.5, 1), (0, -180), (1300, 110)), panel()],
                 "children": [label("PromptText", "Make each bar as tall as its number", 56, stretch=True)]}]
    for args in columns:
        children += column(number, *args)
    return {"name": f"Stage{number}", "active": number == 1,
            "components": [rect(stretch=True), t("StageAttribute"), audio("instruction", True), audio("winner"),
                           audio("correct"), audio("wrong")],
            "children": children}


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    game = {"name": "Game", "components": canvas(0), "children": [
        {"name": "GameManager", "components": [t("InteractiveTouchBarsGameManager")]},
        {"name": "Background", "components": [rect(stretch=True), t("Image", sprite=sprite("background"), raycastTarget=False)]},
        {"name": "AnswerButton", "components": [rect((1, 0), (-230, 150), (260, 140)), t("Image", sprite=sprite("answer")),
                                                t("Button")]}]}
    stages = {"name": "Stage", "components": canvas(1), "children": [
        stage(1, [("Given", -450, 2, True), ("Apples", 0, 4), ("Pears", 450, 1)]),
        stage(2, [("Apples", -450, 3), ("Pears", 0, 5), ("Grapes", 450, 2)])]}
    scene = {"format": 1, "name": "Bars to the numbers", "objects": [camera, game, stages]}
    out = HERE / "touch_bars" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "touch_bars")


if __name__ == "__main__":
    main()
