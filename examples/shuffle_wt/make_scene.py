#!/usr/bin/env python3
"""Writes the spelling sample's scene (shuffle_wt/scenes/main.json), its catalog and its play
script win.script: a picture (a cat, then the sun) over a row of scrambled letter cards to swap
into its name, with a question window behind the "?" button that hides the cards while it is
open. Run after make_assets.py; the stages are built with ../shuffle/make_scene.py."""
import importlib.util
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
_found = importlib.util.spec_from_file_location("shuffle_scene", HERE.parent / "shuffle" / "make_scene.py")
base = importlib.util.module_from_spec(_found)
_found.loader.exec_module(base)
t, rect, label, panel = base.t, base.rect, base.label, base.panel

ROW_Y = -0.7


def ui_sprite(name):
    return {"path": f"images/{name}.png", "pixelsPerUnit": 100}


def question_button():
    """The "?" button beside the picture: a small canvas in the world."""
    scale = 1 / base.PPU
    return {"name": "QuestionButton", "transform": {"position": [7.3, 2.6], "scale": [scale, scale, 1]},
            "components": [rect(size=(130, 130)), t("Canvas", renderMode="WorldSpace", sortingOrder=6),
                           t("Image", sprite=ui_sprite("question")), t("Button")]}


def question_window(question, picture):
    """The question window, closed until the "?" button opens it; "Panel/Exit" closes it."""
    exit_button = {"name": "Exit", "components": [rect((0.5, 0), (0, 110), (260, 140)), t("Image", sprite=ui_sprite("answer")),
                                                  t("Button")]}
    image = {"name": "Picture", "components": [rect(pos=(0, 10), size=(260, 260)),
                                               t("Image", sprite=ui_sprite(picture), raycastTarget=False)]}
    text = label("Text", question, 60, anchor=(0.5, 1), pos=(0, -115), box=(1050, 160))
    return {"name": "Question", "active": False, "components": [
        rect(), t("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=4, sortingOrder=20),
        t("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080], screenMatchMode="Expand")],
        "children": [{"name": "Shade", "components": [rect(stretch=True), t("Image", color="#1B2440A0")]},
                     {"name": "Panel", "components": [rect(size=(1150, 680)), panel()],
                      "children": [text, image, exit_button]}]}


def picture(name):
    return {"name": "Picture", "transform": {"position": [0, 2.3]}, "components": [base.sprite(name, 0)]}


def letters(word):
    return [(text, text, f"letter_{text}") for text in word]


def stage(number, word, start, picture_name, question):
    return base.stage(number, f"instruction{number}", letters(word), list(start),
                      [base.frames(len(word), ROW_Y), picture(picture_name), question_button(),
                       question_window(question, picture_name)], y=ROW_Y)


def main():
    stages = [stage(1, "CAT", "TCA", "cat", "What is this animal? Put the letters in order to spell its name."),
              stage(2, "SUN", "NSU", "sun", "What shines in the sky all day? Put the letters in order to spell it.")]
    out = HERE / "shuffle_wt" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    scene = base.scene("Spell the word", "ShuffleWTGameManager", stages, [base.reset_button()])
    out.write_text(base.json.dumps(scene, indent=1) + "\n")
    base.write_catalog(HERE, "shuffle_wt")

    play = base.Script()
    play.stage(1, letters("CAT"), "TCA")
    play.tap("Stage/Stage1/QuestionButton", 1.5)  # the window hides the cards while it is open
    play.tap("Stage/Stage1/Question/Panel/Exit")
    play.swap(2, 1)
    play.swap(2, 3)
    play.wait(3)
    play.stage(2, letters("SUN"), "NSU")
    # Three cards allow six swaps: swapping the first two back and forth seven times makes the
    # seventh a wrong answer; then one swap spells the word.
    for _ in range(7):
        play.swap(1, 2)
    play.swap(2, 3)
    play.wait(3)
    play.write(HERE / "win.script")


if __name__ == "__main__":
    main()
