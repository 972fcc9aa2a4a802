#!/usr/bin/env python3
"""Writes the touch v2 sample's scene (touch_v2/scenes/main.json): two stages of fruit cards,
"tap every apple" and "tap every banana", with a counter of the right cards found and a reset
button; then the catalog with the bundle's size and digest. Run after make_assets.py."""
import hashlib
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def t(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return t("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return t("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos),
             sizeDelta=list(size))


def sprite(name):
    return {"path": f"images/{name}.png", "pixelsPerUnit": 100}


def panel():
    """The rounded panel, sliced so that its corners keep their shape at any size."""
    return t("Image", sprite={"path": "images/panel.png", "pixelsPerUnit": 100, "border": [32, 32, 32, 32]},
             type="Sliced", raycastTarget=False)


def audio(clip, play_on_start=False):
    return t("AudioSource", playOnStart=play_on_start, clip=f"sounds/{clip}.wav")


def label(name, text, size, anchor=(0.5, 0.5), pos=(0, 0), box=(100, 100), stretch=False, colour="#FFFFFF"):
    return {"name": name, "components": [rect(anchor, pos, box, stretch),
                                         t("Text", text=text, fontSize=size, color=colour, raycastTarget=False)]}


def canvas(order):
    # Seen through the main camera, so that the host's buttons (drawn through the UI camera) stay on top.
    return [rect(), t("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=10, sortingOrder=order),
            t("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080], screenMatchMode="Expand")]


def card(name, fruit, correct, x, y):
    return {"name": name, "components": [
        rect(pos=(x, y), size=(220, 220)),
        t("Image", sprite=sprite(fruit)),
        t("Button", spriteState={"disabledSprite": sprite(f"{fruit}_chosen")}),
        audio("tap"),
        t("ParticleSystem", playOnStart=False, loop=False, startSpeed=3, startSize=0.25, startLifetime=0.6,
          startColor="#FFE14DFF"),
        t("InteractiveTouchV2Item", isCorrectItem=correct, value=1 if correct else 0)]}


def stage(number, prompt, instruction, cards):
    xs = [-675, -405, -135, 135, 405, 675]
    items = [card(f"{fruit.capitalize()}{i + 1}", fruit, fruit == cards[0][1], xs[i % 6], 0 if i < 6 else -260)
             for i, (_, fruit) in enumerate(cards)]
    # Names count each fruit separately: Apple1, Apple2 …
    seen = {}
    for item, (_, fruit) in zip(items, cards):
        seen[fruit] = seen.get(fruit, 0) + 1
        item["name"] = f"{fruit.capitalize()}{seen[fruit]}"
    return {"name": f"Stage{number}", "active": number == 1,
            "components": [rect(stretch=True), t("StageAttribute"), audio(instruction, True), audio("winner"),
                           audio("correct"), audio("wrong")],
            "children": [
                {"name": "Prompt", "components": [rect((0.5, 1), (0, -230), (1100, 120)), panel()],
                 "children": [label("PromptText", prompt, 64, stretch=True)]},
                {"name": "Item", "components": [rect(pos=(0, -40), size=(1800, 300)), t("InteractiveTouchV2ItemContainer")],
                 "children": items}]}


def main():
    game = {"name": "Game", "components": canvas(0), "children": [
        {"name": "GameManager", "components": [t("InteractiveTouchV2GameManager", useCounterText=True, useResetButton=True)]},
        {"name": "Background", "components": [rect(stretch=True), t("Image", sprite=sprite("background"), raycastTarget=False)]},
        {"name": "Counter", "components": [rect((0, 1), (200, -230), (200, 120)), panel()],
         "children": [label("CounterText", "0", 72, stretch=True)]},
        {"name": "ResetButton", "components": [rect((1, 0), (-150, 150), (140, 140)), t("Image", sprite=sprite("reset")),
                                               t("Button"), t("ResetButton")]}]}
    stages = {"name": "Stage", "components": canvas(1), "children": [
        stage(1, "Tap every apple", "instruction1",
              [(0, "apple"), (0, "banana"), (0, "apple"), (0, "grapes"), (0, "pear"), (0, "apple")]),
        stage(2, "Tap every banana", "instruction2",
              [(0, "banana"), (0, "apple"), (0, "pear"), (0, "banana"), (0, "grapes"), (0, "banana")])]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [t("Camera", orthographicSize=5, backgroundColor="#8FD3FF")]}
    scene = {"format": 1, "name": "Tap the fruit", "objects": [camera, game, stages]}
    out = HERE / "touch_v2" / "scenes" / "main.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1) + "\n")
    write_catalog(HERE, "touch_v2")


def write_catalog(here, bundle):
    """Writes here/catalog.json for the folder bundle here/bundle. A folder bundle's size is the
    sum of its files; its digest that of the sorted list of "<file digest>  <path>" lines."""
    folder = here / bundle
    files = sorted((p for p in folder.rglob("*") if p.is_file()), key=lambda p: p.relative_to(folder).as_posix().encode())
    listing = "".join(f"{hashlib.sha256(p.read_bytes()).hexdigest()}  {p.relative_to(folder).as_posix()}\n" for p in files)
    catalog = {"version": 1,
               "keys": [{"key": f"examples/build/{bundle}/main.unity", "bundle": bundle, "scene": "scenes/main.json"}],
               "bundles": [{"name": bundle, "location": "{BundleRoot}/" + bundle, "size": sum(p.stat().st_size for p in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (here / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


if __name__ == "__main__":
    main()
