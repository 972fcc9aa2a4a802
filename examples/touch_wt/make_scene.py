#!/usr/bin/env python3
"""Writes the multiple-choice sample's scene (touch_wt/scenes/main.json): a scrolling row of
fruit cards under a question, "choose every apple" then "choose the grapes", each answered with
the green button; then the catalog. Run after make_assets.py."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import audio, canvas, label, panel, rect, sprite, t, write_catalog  # noqa: E402  shared with touch v2

CARD, GAP = 220, 50


def item(name, fruit, correct, x):
    return {"name": name, "components": [
        rect(pos=(x, 0), size=(CARD, CARD)), t("Image", sprite=sprite(fruit)), t("Button"), audio("tap"),
        t("InteractiveTouchWTItem", attributes=f"data/{fruit}_{'yes' if correct else 'no'}.json")]}


def stage(number, prompt, question, instruction, fruit_row, answer_fruit, scrollable=True):
    items, seen = [], {}
    width = len(fruit_row) * (CARD + GAP)
    for i, fruit in enumerate(fruit_row):
        seen[fruit] = seen.get(fruit, 0) + 1
        x = -width / 2 + (CARD + GAP) * (i + 0.5)
        items.append(item(f"{fruit.capitalize()}{seen[fruit]}", fruit, fruit == answer_fruit, x))
    path = f"Stage/Stage{number}/ItemContainer"
    button = lambda name, picture, anchor, pos, size: {  # noqa: E731
        "name": name, "components": [rect(anchor, pos, size), t("Image", sprite=sprite(picture)), t("Button")]}
    answer = button("AnswerButton", "answer", (0.5, 0), (0, 150), (260, 140))
    answer["components"].append(t("InteractiveTouchWTAnswerButton"))
    ask = button("QuestionButton", "panel", (1, 1), (-160, -230), (120, 120))
    ask["children"] = [label("Mark", "?", 80, stretch=True)]
    exit_button = button("Exit", "answer", (0.5, 0), (0, 90), (200, 110))
    window = {"name": "Question", "active": False, "components": [rect(stretch=True)], "children": [
        {"name": "Panel", "components": [rect(size=(1100, 480)), panel()],
         "children": [label("Text", question, 64, pos=(0, 80), box=(1000, 200)), exit_button]}]}
    return {"name": f"Stage{number}", "active": number == 1,
            "components": [rect(stretch=True), t("StageAttribute"), audio(instruction, True), audio("winner"),
                           audio("correct"), audio("wrong")],
            "children": [
                {"name": "Prompt", "components": [rect((0.5, 1), (0, -230), (1100, 120)), panel()],
                 "children": [label("PromptText", prompt, 60, stretch=True)]},
                {"name": "ItemContainer",
                 "components": [rect(pos=(0, 20), size=(1720, 300)), panel(),
                                t("ScrollView", content=f"{path}/ViewArea/Items", viewport=f"{path}/ViewArea",
                                  vertical=False, movementType="Elastic")],
                 "children": [
                     {"name": "ViewArea", "components": [rect(stretch=True)],
                      "children": [{"name": "Items", "components": [rect(size=(width, CARD)),
                                                                  t("InteractiveTouchV2ItemContainer", scrollableAnswers=scrollable)],
                                    "children": items}]},
                     {"name": "Scrollbar", "components": [rect((0.5, 0), (0, 14), (1600, 16)), t("Image", sprite=sprite("bar"), raycastTarget=False)]}]},
                answer, ask, window]}


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    game = {"name": "Game", "components": canvas(0), "children": [
        {"name": "GameManager", "components": [t("InteractiveTouchWTGameManager")]},
        {"name": "Background", "components": [rect(stretch=True), t("Image", sprite=sprite("background"), raycastTarget=False)]}]}
    stages = {"name": "Stage", "components": canvas(1), "children": [
        stage(1, "Choose every apple", "Which fruit are apples?", "instruction1",
              ["apple", "banana", "apple", "grapes", "pear", "apple"], "apple", scrollable=False),
        stage(2, "Choose the grapes", "Which fruit grows in bunches?", "instruction2",
              ["pear", "grapes", "banana", "apple", "banana", "pear"], "grapes")]}
    scene = {"format": 1, "name": "Choose and answer", "objects": [camera, game, stages]}
    out = HERE / "touch_wt" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "touch_wt")


if __name__ == "__main__":
    main()
