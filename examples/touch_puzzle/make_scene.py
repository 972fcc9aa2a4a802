#!/usr/bin/env python3
"""Writes the memory sample's scene (touch_puzzle/scenes/main.json): three pairs of fruit cards,
then four, face down; then the catalog. Run after make_assets.py."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import audio, t, write_catalog  # noqa: E402  shared with the touch v2 sample

PIXELS_PER_UNIT = 108  # 1080 pixels over the camera's 10 units


def sprite(name, order):
    return t("SpriteRenderer", sprite={"path": f"images/{name}.png", "pixelsPerUnit": PIXELS_PER_UNIT}, sortingOrder=order)


def card(name, fruit, x, y):
    return {"name": name, "transform": {"position": [x, y]},
            "components": [sprite("card_back", 1), t("BoxCollider2D", size=[2, 2]), audio("flip"),
                           t("ParticleSystem", playOnStart=False, loop=False, startSpeed=3, startSize=0.25,
                             startLifetime=0.6, startColor="#FFE14DFF"),
                           t("InteractiveTouchPuzzleItem")],
            "children": [{"name": f"{fruit.capitalize()}Face", "components": [sprite(fruit, 1)]}]}


def stage(number, layout):
    """layout: (fruit, x, y) per card; the two cards of a fruit make its pair."""
    pairs = {}
    for fruit, x, y in layout:
        cards = pairs.setdefault(fruit, [])
        cards.append(card(f"{fruit.capitalize()}{len(cards) + 1}", fruit, x, y))
    return {"name": f"Stage{number}", "active": number == 1,
            "components": [t("StageAttribute"), audio("instruction", True), audio("winner"), audio("correct"), audio("wrong")],
            "children": [{"name": "ItemPair", "children": [{"name": fruit.capitalize(), "children": cards}
                                                           for fruit, cards in pairs.items()]}]}


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    game = {"name": "Game", "children": [
        {"name": "GameManager", "components": [t("InteractiveTouchPuzzleGameManager")]},
        {"name": "Background", "components": [sprite("background", 0)]}]}
    top, bottom = 1.3, -1.9
    stages = {"name": "Stage", "children": [
        stage(1, [("apple", -3, top), ("banana", 0, top), ("grapes", 3, top),
                  ("banana", -3, bottom), ("grapes", 0, bottom), ("apple", 3, bottom)]),
        stage(2, [("pear", -4.5, top), ("apple", -1.5, top), ("grapes", 1.5, top), ("banana", 4.5, top),
                  ("grapes", -4.5, bottom), ("banana", -1.5, bottom), ("pear", 1.5, bottom), ("apple", 4.5, bottom)])]}
    scene = {"format": 1, "name": "Find the pairs", "objects": [camera, game, stages]}
    out = HERE / "touch_puzzle" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "touch_puzzle")


if __name__ == "__main__":
    main()
