#!/usr/bin/env python3
"""Draws the puzzle sample's pictures, records its sounds and writes its scene and catalog.

The look is the bucket sample's (its drawing helpers and backdrop are reused from
../bucket/make_assets.py): SVG rasterised with rsvg-convert (librsvg2-bin) at the size shown,
voice lines from espeak-ng and tones from sox. Run from anywhere; writes into puzzle/ next to this
file. The results are committed, so the player never needs these tools.
"""
import hashlib
import importlib.util
import json
import math
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "puzzle"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"

_found = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_found)
_found.loader.exec_module(bucket)

PPU = bucket.PIXELS_PER_UNIT
PIECE = 150   # pixels: a piece is 1.39 units wide
HOLE = 190    # pixels: a hole is 1.76 units wide, so a placed piece sits inside its rim
COLOURS = {"circle": "#D62828", "square": "#2878D6", "triangle": "#F5CD28", "star": "#3CAA3C"}


def shape(kind, size, fill, extra=""):
    """The outline of `kind` centred in a size x size view."""
    c, r = size / 2, size / 2 - 10
    if kind == "circle":
        return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, r, fill, extra)
    if kind == "square":
        return '<rect x="%g" y="%g" width="%g" height="%g" rx="14" fill="%s" %s/>' % (c - r * 0.86, c - r * 0.86, r * 1.72, r * 1.72, fill, extra)
    if kind == "triangle":
        pts = [(c, c - r), (c + r * 0.95, c + r * 0.8), (c - r * 0.95, c + r * 0.8)]
    else:
        pts = [(c + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
                c - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5)) for i in range(10)]
    return '<polygon points="%s" fill="%s" %s/>' % (" ".join("%.1f,%.1f" % p for p in pts), fill, extra)


def piece(kind, held=False):
    glow = '<circle cx="75" cy="75" r="72" fill="#FFFFFF" fill-opacity="0.75"/>' if held else ""
    shine = '<ellipse cx="55" cy="50" rx="14" ry="9" fill="#FFFFFF" fill-opacity="0.35"/>'
    return glow + shape(kind, PIECE, COLOURS[kind], bucket.STROKE) + shine


def hole(kind):
    """A wooden board with the shape cut into it: the child sees which piece fits."""
    board = '<rect x="4" y="4" width="182" height="182" rx="26" fill="#B0702E" %s/>' % bucket.STROKE
    cut = '<g transform="translate(20 20)">%s</g>' % shape(kind, PIECE, "#4A2A10", 'stroke="#2B1D0E" stroke-width="4" stroke-dasharray="12 8"')
    return board + cut


def sprite(path, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": {"path": path, "pixelsPerUnit": PPU}, "sortingOrder": order}}


def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


def square_collider(half):
    return {"type": "PolygonCollider2D", "fields": {"points": [[-half, -half], [half, -half], [half, half], [-half, half]]}}


def piece_object(name, kind, x, y):
    return {"name": name, "transform": {"position": [x, y]},
            "components": [sprite("images/%s.png" % kind, 5),
                           {"type": "RigidBody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
                           square_collider(0.6), audio("sounds/pick.wav"), {"type": "DragAndDropEvent"},
                           {"type": "PuzzleItem", "fields": {"Value": 1, "ItemType": kind}}],
            "children": [{"name": "Held", "components": [sprite("images/%s_held.png" % kind, 6)]}]}


def hole_object(name, kind, x, y):
    return {"name": name, "transform": {"position": [x, y]},
            "components": [sprite("images/hole_%s.png" % kind, 1),
                           {"type": "RigidBody2D", "fields": {"bodyType": "Static"}},
                           square_collider(0.85), audio("sounds/drop.wav"),
                           {"type": "PuzzleSpace", "fields": {"AlowedItem": [kind]}}]}


def stage_object(number, pieces, holes):
    return {"name": "Stage%d" % number,
            "components": [{"type": "StageAttribute"}, audio("sounds/instruction%d.wav" % number, True),
                           audio("sounds/winner.wav"), audio("sounds/correct.wav"), audio("sounds/wrong.wav"),
                           {"type": "PuzzleTimerStageHandler", "fields": {"time": 0}}],
            "children": [{"name": "Item", "children": [piece_object(k.capitalize(), k, x, 2.6) for k, x in pieces]},
                         {"name": "Space", "children": [hole_object(k.capitalize() + "Hole", k, x, -2.2) for k, x in holes]}]}


def scene():
    return {"format": 1, "name": "Puzzle", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
        {"name": "Game", "children": [
            {"name": "GameManager", "components": [{"type": "PuzzleGameManager", "fields": {"CountBySpace": True}}]},
            {"name": "Background", "components": [sprite("images/background.png", -10)]}]},
        {"name": "Stage", "children": [
            stage_object(1, [("circle", -4), ("square", 0), ("triangle", 4)], [("triangle", -4), ("circle", 0), ("square", 4)]),
            stage_object(2, [("star", -5.4), ("circle", -1.8), ("triangle", 1.8), ("square", 5.4)],
                         [("square", -5.4), ("star", -1.8), ("circle", 1.8), ("triangle", 5.4)])]}]}


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    files = sorted((p.relative_to(BUNDLE).as_posix() for p in BUNDLE.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((BUNDLE / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/puzzle/main.unity", "bundle": "puzzle", "scene": "scenes/main.json"}],
               "bundles": [{"name": "puzzle", "location": "{BundleRoot}/puzzle",
                            "size": sum((BUNDLE / f).stat().st_size for f in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (HERE / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.png"):
        old.unlink()
    for kind in COLOURS:
        bucket.write_svg_png(IMAGES / f"{kind}.png", PIECE, PIECE, piece(kind))
        bucket.write_svg_png(IMAGES / f"{kind}_held.png", PIECE, PIECE, piece(kind, held=True))
        bucket.write_svg_png(IMAGES / f"hole_{kind}.png", HOLE, HOLE, hole(kind))
    bucket.write_svg_png(IMAGES / "background.png", 1920, 1080, bucket.background())

    def speak(name, text):
        wav = SOUNDS / f"{name}.wav"
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(wav), text], check=True)
        subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(wav)

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    speak("instruction1", "Put each shape in the hole of the same shape.")
    speak("instruction2", "Now the star too: put each shape in the hole of the same shape.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.2", "sine", "880", "fade", "0", "0.2", "0.1")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("drop", "synth", "0.15", "pluck", "523")
    tone("pick", "synth", "0.08", "sine", "660", "vol", "0.6")
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene()) + "\n")
    update_catalog()


if __name__ == "__main__":
    main()
