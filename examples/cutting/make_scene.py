#!/usr/bin/env python3
"""Writes the cutting sample's scene (cutting/scenes/main.json): two stages of cards in two
columns, "each number to that many apples" and "each fruit to its colour", joined by lines drawn
from the left column and judged with the green button; then the catalog. Run after
make_assets.py."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import audio, canvas, label, panel, rect, sprite, t, write_catalog  # noqa: E402  shared with touch v2

CARD = 190            # canvas units
ROWS = [110, -110, -330]
COLUMN = 450
LINE = 0.12           # world units: 13 pixels at 1080p


def node(name, picture, x, y):
    return {"name": name, "components": [
        rect(pos=(x, y), size=(CARD, CARD)), t("Image", sprite=sprite(picture), preserveAspect=True),
        t("LineRenderer", positions=[[0, 0, 0], [0, 0, 0]], startWidth=LINE, endWidth=LINE,
          startColor="#2F3A66", endColor="#2F3A66", sortingOrder=-1),
        t("DragDropCuttingNode")]}


def stage(number, prompt, instruction, left, right, pairs):
    """`left` and `right`: (node name, picture) from the top; `pairs`: the one right answer."""
    path = f"DragAndDropCutting/Stage/Stage{number}/NodeItems/"
    nodes = [node(name, picture, -COLUMN, y) for (name, picture), y in zip(left, ROWS)]
    nodes += [node(name, picture, COLUMN, y) for (name, picture), y in zip(right, ROWS)]
    answer = {"connections": [{"Node1": path + a, "Node2": path + b, "connectedNodes": [path + a, path + b]} for a, b in pairs]}
    return {"name": f"Stage{number}", "active": number == 1,
            "components": [rect(stretch=True), t("StageAttribute"), audio(instruction, True), audio("winner"),
                           audio("correct"), audio("wrong")],
            "children": [
                {"name": "Prompt", "components": [rect((0.5, 1), (0, -230), (1300, 120)), panel()],
                 "children": [label("PromptText", prompt, 60, stretch=True)]},
                {"name": "NodeItems", "components": [rect(stretch=True), t("DragDropCuttingConnections", possibleAnswers=[answer])],
                 "children": nodes}]}


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    game = {"name": "Game", "children": [
        {"name": "GameManager", "components": [t("DragDropCuttingGameManager")]},
        {"name": "Background", "components": [t("SpriteRenderer", sprite={"path": "images/background.png", "pixelsPerUnit": 108},
                                                sortingOrder=-10)]}]}
    stages = {"name": "Stage", "components": [rect(stretch=True)], "children": [
        stage(1, "Join each number to that many apples", "instruction1",
              [("One", "one"), ("Two", "two"), ("Three", "three")],
              [("Apples3", "apples3"), ("Apples1", "apples1"), ("Apples2", "apples2")],
              [("One", "Apples1"), ("Two", "Apples2"), ("Three", "Apples3")]),
        stage(2, "Join each fruit to its colour", "instruction2",
              [("Apple", "apple"), ("Banana", "banana"), ("Grapes", "grapes")],
              [("Yellow", "yellow"), ("Purple", "purple"), ("Red", "red")],
              [("Apple", "Red"), ("Banana", "Yellow"), ("Grapes", "Purple")])]}
    answer = {"name": "AnswerButton", "components": [rect((1, 0.5), (-200, -110), (260, 140)),
                                                     t("Image", sprite=sprite("answer")), t("Button")]}
    lines = {"name": "DragAndDropCutting", "components": canvas(0), "children": [stages, answer]}
    events = {"name": "EventSystem", "components": [t("EventSystem")]}
    scene = {"format": 1, "name": "Join the pairs", "objects": [camera, events, game, lines]}
    out = HERE / "cutting" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "cutting")


if __name__ == "__main__":
    main()
