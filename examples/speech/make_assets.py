#!/usr/bin/env python3
"""Draws the speech sample's pictures, records its sounds, writes its scene and updates its catalog.

The fruit, palette and sky are the bucket sample's own (imported from examples/bucket/make_assets.py)
so the samples stay one family. Pictures are SVG rasterised with rsvg-convert (librsvg2-bin) at the
size they are shown; the model readings come from espeak-ng and tones from sox. Run from anywhere;
the results are committed, so the player never needs these tools.
"""
import hashlib
import importlib.util
import json
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # the bucket script is imported; keep the examples folder clean

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "speech"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_spec = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bucket)

# Each stage: the sentence, the fruit pictured beside it, how many.
STAGES = [
    ("I like red apples", "apple", 3),
    ("Bananas are yellow", "banana", 2),
    ("Grapes are sweet", "grapes", 2),
]
LANGUAGE = "en-GB"


def card(kind, count):
    """A light card with `count` fruit of a kind in a row: what the sentence is about."""
    width = 200 + 150 * count
    body = '<rect x="4" y="4" width="%d" height="252" rx="36" fill="#FFF6DC" %s/>' % (width - 8, bucket.STROKE)
    for i in range(count):
        body += bucket.FRUIT[kind](1.0, 100 + 150 * i + 5, 60)
    return width, 260, body


def microphone():
    """The answer button: a round yellow button with a microphone."""
    return ('<circle cx="90" cy="90" r="84" fill="#FABE28" %s/>'
            '<rect x="68" y="34" width="44" height="76" rx="22" fill="#28325A" %s/>'
            '<path d="M50 86 C50 138 130 138 130 86" fill="none" stroke="#28325A" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M90 128 L90 148 M66 150 L114 150" stroke="#28325A" stroke-width="9" stroke-linecap="round"/>'
            % (bucket.STROKE, bucket.STROKE))


def rect(anchor, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": position, "sizeDelta": size}}


def image(path, raycast=False):
    return {"type": "Image", "fields": {"sprite": {"path": path, "pixelsPerUnit": 100}, "raycastTarget": raycast}}


def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


def canvas(order):
    return [{"type": "RectTransform"},
            {"type": "Canvas", "fields": {"sortingOrder": order, "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera",
                                          "planeDistance": 5}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                                "screenMatchMode": "Expand"}}]


def stage(number, sentence, kind, count):
    width, height, _ = card(kind, count)
    return {"name": "Stage%d" % number,
            "components": canvas(2) + [
                {"type": "StageAttribute"},
                audio("sounds/reading%d.wav" % number, True), audio("sounds/winner.wav"), audio("sounds/correct.wav"),
                audio("sounds/wrong.wav"),
                {"type": "SpeechToTextStageAttribute", "fields": {"answerWords": sentence}}],
            "children": [
                {"name": "Card", "components": [rect([0.5, 0.5], [0, 210], [width, height]), image("images/card%d.png" % number)]},
                {"name": "QuestionText", "components": [
                    rect([0.5, 0.5], [0, -20], [1500, 140]),
                    {"type": "Text", "fields": {"text": sentence, "fontSize": 88, "color": "#28325A", "raycastTarget": False}}]}]}


def scene():
    bars = [{"name": "Bar%d" % i, "components": [rect([0.5, 0.5], [-60 + 40 * i, 0], [24, 40]), image("images/bar.png")]}
            for i in range(4)]
    panel = {"name": "Speech",
             "components": canvas(3) + [
                 {"type": "SpeechToTextAttribute", "fields": {"langCode": LANGUAGE, "barsSensitivity": [8, 12, 8],
                                                              "barColor": "#28325AFF"}},
                 audio("sounds/heard.wav")],
             "children": [
                 {"name": "AnswerButton", "components": [rect([0.5, 0], [0, 250], [180, 180]), image("images/microphone.png", True),
                                                         {"type": "Button"}, audio("sounds/pick.wav")]},
                 {"name": "Visualizer", "components": [rect([0.5, 0], [230, 250], [200, 200])], "children": bars}]}
    return {"format": 1, "name": "Speech",
            "objects": [
                {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                 "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
                {"name": "Game", "children": [
                    {"name": "GameManager", "components": [{"type": "SpeechToTextGameManager"}]},
                    {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
                        "sprite": {"path": "images/background.png", "pixelsPerUnit": 108}, "sortingOrder": -10}}]}]},
                {"name": "SpeechToText"},
                {"name": "Stage", "children": [stage(i + 1, *s) for i, s in enumerate(STAGES)]},
                panel]}


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    files = sorted((p.relative_to(BUNDLE).as_posix() for p in BUNDLE.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((BUNDLE / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    size = sum((BUNDLE / f).stat().st_size for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/speech/main.unity", "bundle": "speech", "scene": "scenes/main.json"}],
               "bundles": [{"name": "speech", "location": "{BundleRoot}/speech", "size": size,
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (HERE / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def main():
    for folder in (IMAGES, SOUNDS):
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*"):
            old.unlink()
    for number, (_, kind, count) in enumerate(STAGES, 1):
        width, height, body = card(kind, count)
        bucket.write_svg_png(IMAGES / ("card%d.png" % number), width, height, body)
    bucket.write_svg_png(IMAGES / "microphone.png", 180, 180, microphone())
    bucket.write_svg_png(IMAGES / "background.png", 1920, 1080, bucket.background())
    bucket.flat(IMAGES / "bar.png", "#FFFFFF")

    def speak(name, text):
        # espeak-ng at 140 words a minute is clearer for children.
        wav = SOUNDS / f"{name}.wav"
        subprocess.run(["espeak-ng", "-v", "en-gb", "-s", "140", "-w", str(wav), text], check=True)
        subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(wav.with_name(name + "_.wav"))], check=True)
        wav.with_name(name + "_.wav").replace(wav)

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    for number, (sentence, _, _) in enumerate(STAGES, 1):
        speak("reading%d" % number, "Press the microphone and read aloud: %s." % sentence)
    speak("winner", "Well done!")
    tone("correct", "synth", "0.2", "sine", "880", "fade", "0", "0.2", "0.1")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("heard", "synth", "0.12", "sine", "740", "vol", "0.6")
    tone("pick", "synth", "0.08", "sine", "660", "vol", "0.6")
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=2) + "\n")
    update_catalog()


if __name__ == "__main__":
    main()
