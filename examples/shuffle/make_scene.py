#!/usr/bin/env python3
"""Writes the ordering sample's scene (shuffle/scenes/main.json), its catalog and its play script
win.script: "put the numbers in order" (1 to 3), then "put the cards in order" (1 to 4 apples),
each a row of slots whose cards swap when one is dropped on another. Run after make_assets.py.
../shuffle_wt/make_scene.py builds its stages with the helpers here."""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "touch_v2"))
from make_scene import label, panel, rect, t, write_catalog  # noqa: E402  the UI kit of the samples

PPU = 108   # pixels per world unit, as the pictures were drawn
PITCH = 3   # world units between two slots
ROW_Y = 0.4


def sprite(name, order, enabled=True):
    component = t("SpriteRenderer", sprite={"path": f"images/{name}.png", "pixelsPerUnit": PPU}, sortingOrder=order)
    if not enabled:
        component["enabled"] = False
    return component


def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = f"sounds/{clip}.wav"
    return {"type": "AudioSource", "fields": fields}


def square(half):
    return t("PolygonCollider2D", points=[[-half, -half], [half, -half], [half, half], [-half, half]])


def item(name, kind, picture):
    """A card: its picture, its held look "ActiveImage", its pick-up sound; it follows the pointer."""
    return {"name": name, "transform": {"position": [0, 3.5]},
            "components": [sprite(picture, 5), square(0.9), audio("pick"), t("DragAndDropEvent"),
                           t("ShuffleItem", ItemType=kind)],
            "children": [{"name": "ActiveImage", "components": [sprite(picture + "_held", 5, enabled=False)]}]}


def slot(number, x, y, initial, correct):
    return {"name": f"Slot{number}", "transform": {"position": [x, y]},
            "components": [t("RigidBody2D", bodyType="Static"), square(1.1), sprite("slot", 1), audio("drop"),
                           t("ShuffleSpace", initialItem=initial, correctItem=correct)]}


def xs(count):
    return [PITCH * (i - (count - 1) / 2) for i in range(count)]


def stage(number, instruction, cards, start, extra, y=ROW_Y):
    """cards: (name, kind, picture) in the right order; start: the kinds as the slots hold them."""
    correct = [kind for _, kind, _ in cards]
    return {"name": f"Stage{number}",
            "components": [t("StageAttribute"), audio(instruction, True), audio("winner"), audio(), audio()],
            "children": [
                {"name": "Item", "children": [item(*c) for c in cards]},
                {"name": "Space", "children": [slot(i + 1, x, y, start[i], correct[i]) for i, x in enumerate(xs(len(cards)))]},
                *extra]}


def prompt(text):
    """The stage's rule as words, at the top of the screen."""
    return {"name": "Prompt", "components": [
        rect(), t("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=5, sortingOrder=3),
        t("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080], screenMatchMode="Expand")],
        "children": [{"name": "Panel", "components": [rect((0.5, 1), (0, -190), (1150, 120)), panel()],
                      "children": [label("Text", text, 56, stretch=True)]}]}


def steps(count):
    return {"name": "Steps", "transform": {"position": [0, ROW_Y - 1.85]}, "components": [sprite(f"steps{count}", 0)]}


def frames(count, y=ROW_Y):
    """The slots' places, seen while a card is lifted out of one (a slot hides its own picture)."""
    return {"name": "Frames", "children": [{"name": f"Frame{i + 1}", "transform": {"position": [x, y]},
                                            "components": [sprite("slot", 0)]} for i, x in enumerate(xs(count))]}


def reset_button():
    return {"name": "ResetButton", "transform": {"position": [7.3, -2.9]},
            "components": [sprite("reset", 5), t("CircleCollider2D", radius=0.68), audio("reset"), t("ShuffleResetButton")],
            "children": [{"name": "ActiveImage", "components": [sprite("reset_pressed", 5, enabled=False)]}]}


def scene(name, manager, stages, extra=()):
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#78BEFF")]}
    game = {"name": "Game", "children": [{"name": "GameManager", "components": [t(manager)]},
                                         {"name": "Background", "components": [sprite("background", -10)]}]}
    return {"format": 1, "name": name, "objects": [camera, game, {"name": "Stage", "children": stages}, *extra]}


class Script:
    """Play-script steps that drag cards onto slots, keeping track of which card each slot holds."""

    def __init__(self):
        self.steps = [{"wait": 1.5}]

    def stage(self, number, cards, start):
        self.number = number
        self.names = {kind: name for name, kind, _ in cards}
        self.start = list(start)
        self.held = list(start)

    def reset(self):
        """Presses the reset button: every card back where it started; the swap count goes on."""
        self.tap("ResetButton")
        self.held = list(self.start)

    def swap(self, a, b, frames=20):
        """Drags the card in slot a (1-based) onto slot b; the two cards change places."""
        path = f"Stage/Stage{self.number}/"
        self.steps.append({"drag": {"from": path + "Item/" + self.names[self.held[a - 1]], "to": path + f"Space/Slot{b}",
                                    "frames": frames}})
        self.steps.append({"wait": 0.4})
        self.held[a - 1], self.held[b - 1] = self.held[b - 1], self.held[a - 1]

    def tap(self, target, wait=0.5):
        self.steps += [{"tap": target}, {"wait": wait}]

    def wait(self, seconds):
        self.steps.append({"wait": seconds})

    def write(self, path):
        path.write_text('{"format": 1, "steps": [\n' + ",\n".join("  " + json.dumps(s) for s in self.steps) + "\n]}\n")


NUMBERS = [("One", "one", "number1"), ("Two", "two", "number2"), ("Three", "three", "number3")]
APPLES = [("OneApple", "one", "apples1"), ("TwoApples", "two", "apples2"), ("ThreeApples", "three", "apples3"),
          ("FourApples", "four", "apples4")]
NUMBERS_START = ["three", "one", "two"]
APPLES_START = ["three", "one", "four", "two"]


def main():
    stages = [stage(1, "instruction1", NUMBERS, NUMBERS_START, [frames(3), steps(3), prompt("Smallest number first")]),
              stage(2, "instruction2", APPLES, APPLES_START, [frames(4), steps(4), prompt("Fewest apples first")])]
    out = HERE / "shuffle" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene("Put them in order", "ShuffleGameManager", stages, [reset_button()]), indent=1) + "\n")
    write_catalog(HERE, "shuffle")

    play = Script()
    play.stage(1, NUMBERS, NUMBERS_START)
    # Three cards allow six swaps: the two right-hand cards swapped back and forth seven times
    # make the seventh a wrong answer; then one swap puts the row in order.
    for _ in range(7):
        play.swap(2, 3)
    play.swap(1, 3)
    play.wait(3)
    play.stage(2, APPLES, APPLES_START)
    play.swap(1, 2)
    play.reset()
    play.swap(1, 2)
    play.swap(2, 4)
    play.swap(3, 4)
    play.wait(3)
    play.write(HERE / "win.script")


if __name__ == "__main__":
    main()
