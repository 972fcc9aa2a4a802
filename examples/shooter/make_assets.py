#!/usr/bin/env python3
"""Draws the shooter sample's pictures, records its sounds, writes its skeletons, enemy kinds,
heart clip and scene, and updates its catalog.

The palette, outline and backdrop are the bucket sample's (examples/bucket/make_assets.py), so the
samples look like one family. Pictures are SVG rasterised with rsvg-convert at the size they are
shown on a 1920 x 1080 screen (108 pixels a unit); the skeletons are laid out in those pixels
(scale 1/108). Voice lines come from espeak-ng and tones from sox. The results are committed, so
the player never needs these tools.
"""
import hashlib
import importlib.util
import json
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "shooter"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
DATA = BUNDLE / "data"

_spec = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bucket)

PPU = bucket.PIXELS_PER_UNIT
STROKE = bucket.STROKE
OUTLINE = bucket.OUTLINE
SKINS = {"green": "#5AC85A", "purple": "#A064DC", "orange": "#FA9632"}
BULLET_COLOUR = "#FFD23C"


def sprite(name):
    return {"path": "images/%s.png" % name, "pixelsPerUnit": PPU}


# Pictures -------------------------------------------------------------------------------------

def hero_head():
    return ('<circle cx="50" cy="50" r="44" fill="#F5D2AA" %s/>'
            '<path d="M8 46 C8 10 92 10 92 46 L92 52 L8 52 Z" fill="#3C64C8" %s/>'
            '<rect x="52" y="40" width="38" height="20" rx="10" fill="#9BE6FF" %s/>'
            '<circle cx="40" cy="70" r="5" fill="%s"/><path d="M56 80 Q66 86 76 78" fill="none" stroke="%s" '
            'stroke-width="4" stroke-linecap="round"/>' % (STROKE, STROKE, STROKE, OUTLINE, OUTLINE))


def hero_torso():
    return ('<rect x="6" y="4" width="88" height="88" rx="26" fill="#3C64C8" %s/>'
            '<rect x="30" y="30" width="40" height="30" rx="8" fill="#FABE28" %s/>' % (STROKE, STROKE))


def hero_arm():
    return ('<rect x="4" y="12" width="70" height="24" rx="12" fill="#3C64C8" %s/>'
            '<rect x="60" y="6" width="66" height="30" rx="8" fill="#505A6E" %s/>'
            '<rect x="118" y="12" width="18" height="14" rx="4" fill="#FABE28" %s/>'
            '<circle cx="66" cy="24" r="12" fill="#F5D2AA" %s/>' % (STROKE, STROKE, STROKE, STROKE))


def hero_leg():
    return ('<rect x="6" y="4" width="26" height="62" rx="12" fill="#28325A" %s/>'
            '<rect x="2" y="58" width="40" height="22" rx="10" fill="#505A6E" %s/>' % (STROKE, STROKE))


def monster_body(colour):
    return ('<path d="M20 140 C6 140 4 120 8 96 C14 40 40 8 76 8 C112 8 138 40 144 96 C148 120 146 140 132 140 Z" '
            'fill="%s" %s/>'
            '<ellipse cx="50" cy="56" rx="20" ry="24" fill="#FFFFFF" %s/><circle cx="42" cy="58" r="9" fill="%s"/>'
            '<ellipse cx="96" cy="56" rx="20" ry="24" fill="#FFFFFF" %s/><circle cx="88" cy="58" r="9" fill="%s"/>'
            '<path d="M34 30 L58 38 M112 30 L88 38" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            % (colour, STROKE, STROKE, OUTLINE, STROKE, OUTLINE, OUTLINE))


def monster_foot(colour):
    return '<ellipse cx="26" cy="16" rx="22" ry="12" fill="%s" %s/>' % (colour, STROKE)


def sign():
    return ('<rect x="54" y="70" width="12" height="46" fill="#8C5A32" %s/>'
            '<rect x="4" y="4" width="112" height="74" rx="16" fill="#FFF6DC" %s/>' % (STROKE, STROKE))


def bullet():
    return ('<circle cx="18" cy="18" r="16" fill="#FFFFFF" fill-opacity="0.45"/>'
            '<circle cx="18" cy="18" r="10" fill="#FFFFFF" %s/>' % STROKE)


def heart(broken):
    path = ('M32 56 C10 42 4 30 4 20 C4 10 12 4 20 4 C26 4 30 8 32 12 C34 8 38 4 44 4 C52 4 60 10 60 20 '
            'C60 30 54 42 32 56 Z')
    crack = '<path d="M32 12 L26 24 L36 32 L28 46" fill="none" stroke="%s" stroke-width="4"/>' % OUTLINE if broken else ""
    return '<path d="%s" fill="%s" %s/>%s' % (path, "#B43C50" if broken else "#E63C5A", STROKE, crack)


# Skeletons ------------------------------------------------------------------------------------

def key_rotate(*pairs):
    return [{"time": t, "angle": a, "curve": "Cubic"} for t, a in pairs]


def key_move(*triples):
    return [{"time": t, "x": x, "y": y, "curve": "Cubic"} for t, x, y in triples]


def hero_skeleton():
    """The hero, facing right, its feet at the origin: hip, torso, head, legs and the arm with the
    blaster. "aim" points straight down; the constraints turn body and arm part of the way to it
    (the body a third as far), so a positive mix aims lower."""
    bones = [{"name": "root"},
             {"name": "body", "parent": "root", "y": 80},
             {"name": "legBack", "parent": "body", "x": -16},
             {"name": "legFront", "parent": "body", "x": 16},
             {"name": "head", "parent": "body", "y": 100},
             {"name": "arm", "parent": "body", "x": 8, "y": 75, "length": 130},
             {"name": "aim", "parent": "root", "rotation": -90}]
    slots = [{"name": "legBack", "bone": "legBack", "attachment": "leg", "color": "#C8C8D2"},
             {"name": "torso", "bone": "body", "attachment": "torso"},
             {"name": "legFront", "bone": "legFront", "attachment": "leg"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "arm", "bone": "arm", "attachment": "arm"}]
    attachments = [{"slot": "legBack", "name": "leg", "sprite": sprite("hero_leg"), "y": -38},
                   {"slot": "legFront", "name": "leg", "sprite": sprite("hero_leg"), "y": -38},
                   {"slot": "torso", "name": "torso", "sprite": sprite("hero_torso"), "y": 45},
                   {"slot": "head", "name": "head", "sprite": sprite("hero_head"), "y": 45},
                   {"slot": "arm", "name": "arm", "sprite": sprite("hero_arm"), "x": 62}]
    legs = lambda swing, t: [{"bone": "legBack", "rotate": key_rotate((0, swing), (t / 2, -swing), (t, swing))},
                             {"bone": "legFront", "rotate": key_rotate((0, -swing), (t / 2, swing), (t, -swing))}]
    animations = [
        {"name": "run", "duration": 0.5,
         "bones": legs(32, 0.5) + [{"bone": "body", "translate": key_move((0, 0, 0), (0.25, 0, 8), (0.5, 0, 0))}]},
        {"name": "intro", "duration": 0.8,
         "bones": [{"bone": "arm", "rotate": key_rotate((0, 0), (0.3, 50), (0.6, 50), (0.8, 0))},
                   {"bone": "head", "rotate": key_rotate((0, 0), (0.3, 8), (0.8, 0))}]},
        {"name": "idle", "duration": 1.2,
         "bones": [{"bone": "body", "translate": key_move((0, 0, 0), (0.6, 0, -4), (1.2, 0, 0))}]},
        {"name": "attack", "duration": 0.35,
         "bones": [{"bone": "arm", "translate": key_move((0, 0, 0), (0.05, -14, 0), (0.35, 0, 0))}],
         "events": [{"time": 0.05, "name": "attack_event"}]},
        {"name": "damage", "duration": 0.5,
         "bones": [{"bone": "body", "rotate": key_rotate((0, 0), (0.15, 14), (0.5, 0))}],
         "slots": [{"slot": "torso", "color": [{"time": 0, "color": "#FF6464"}, {"time": 0.5, "color": "#FFFFFF"}]},
                   {"slot": "head", "color": [{"time": 0, "color": "#FF6464"}, {"time": 0.5, "color": "#FFFFFF"}]}]},
        {"name": "win", "duration": 1,
         "bones": [{"bone": "root", "translate": key_move((0, 0, 0), (0.25, 0, 70), (0.5, 0, 0), (0.75, 0, 40), (1, 0, 0))},
                   {"bone": "arm", "rotate": key_rotate((0, 0), (0.25, 70), (1, 70))}]},
        {"name": "lose", "duration": 1,
         "bones": [{"bone": "body", "rotate": key_rotate((0, 0), (0.6, 70), (1, 75)),
                    "translate": key_move((0, 0, 0), (0.6, -20, -50), (1, -20, -55))},
                   {"bone": "arm", "rotate": key_rotate((0, 0), (0.6, -60), (1, -60))}]},
    ]
    constraints = [{"name": "body_target", "bone": "body", "target": "aim", "rotateMix": 0, "offsetRotation": 60},
                   {"name": "hand_target", "bone": "arm", "target": "aim", "rotateMix": 0}]
    return {"format": 1, "dataAsset": "SkeletonData",
            "fields": {"scale": 1 / PPU, "bones": bones, "slots": slots,
                       "skins": [{"name": "default", "attachments": attachments}],
                       "transformConstraints": constraints, "animations": animations}}


def monster_skeleton():
    """A monster facing left, its feet at the origin, holding up a sign on the bone "number"; a skin
    per colour."""
    bones = [{"name": "root"},
             {"name": "body", "parent": "root", "y": 18},
             {"name": "footBack", "parent": "root", "x": 28},
             {"name": "footFront", "parent": "root", "x": -28},
             {"name": "number", "parent": "body", "x": -26, "y": 30}]
    slots = [{"name": "footBack", "bone": "footBack", "attachment": "foot", "color": "#C8C8D2"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "footFront", "bone": "footFront", "attachment": "foot"},
             {"name": "sign", "bone": "number", "attachment": "sign"}]
    skins = [{"name": "default", "attachments": [{"slot": "sign", "name": "sign", "sprite": sprite("sign"), "y": -19}]}]
    for name in SKINS:
        skins.append({"name": name, "attachments": [
            {"slot": "body", "name": "body", "sprite": sprite("monster_%s" % name), "y": 66},
            {"slot": "footBack", "name": "foot", "sprite": sprite("foot_%s" % name), "y": 10},
            {"slot": "footFront", "name": "foot", "sprite": sprite("foot_%s" % name), "y": 10}]})
    fade = [{"slot": s, "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.45, "color": "#FFFFFF00"}]}
            for s in ("footBack", "body", "footFront", "sign")]
    animations = [
        {"name": "walk", "duration": 0.5,
         "bones": [{"bone": "body", "translate": key_move((0, 0, 0), (0.25, 0, -8), (0.5, 0, 0))},
                   {"bone": "footBack", "translate": key_move((0, -10, 0), (0.25, 10, 8), (0.5, -10, 0))},
                   {"bone": "footFront", "translate": key_move((0, 10, 8), (0.25, -10, 0), (0.5, 10, 8))}]},
        {"name": "idle", "duration": 1.2,
         "bones": [{"bone": "body", "scale": [{"time": 0, "x": 1, "y": 1, "curve": "Cubic"},
                                              {"time": 0.6, "x": 0.97, "y": 1.04, "curve": "Cubic"},
                                              {"time": 1.2, "x": 1, "y": 1}]}]},
        {"name": "attack", "duration": 0.4,
         "bones": [{"bone": "body", "rotate": key_rotate((0, 0), (0.15, 14), (0.4, 0))}]},
        {"name": "explode", "duration": 0.5,
         "bones": [{"bone": "body", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.45, "x": 1.6, "y": 1.6}]}],
         "slots": fade},
    ]
    return {"format": 1, "dataAsset": "SkeletonData",
            "fields": {"scale": 1 / PPU, "bones": bones, "slots": slots, "skins": skins, "animations": animations}}


def enemy_kind(name, label, wrong, skin):
    return {"format": 1, "dataAsset": "ShooterEnemyAttribute",
            "fields": {"enemyName": name, "isWrongEnemy": wrong, "skeletonDataAsset": "data/monster.json",
                       "damageAudio": "sounds/boing.wav", "explodeAudio": "sounds/pop.wav", "shootAudio": "sounds/zap.wav",
                       "textValue": label, "skinValue": skin}}


HEART_BREAK = {"format": 1, "dataAsset": "AnimationClip", "fields": {
    "name": "Heart_Break", "length": 0.6,
    "curves": [{"property": "sprite", "sprites": [sprite("heart"), sprite("heart_broken")],
                "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 1}]},
               {"property": "localScale.x", "keys": [{"time": 0, "value": 1}, {"time": 0.15, "value": 1.3},
                                                     {"time": 0.6, "value": 0.8}]},
               {"property": "localScale.y", "keys": [{"time": 0, "value": 1}, {"time": 0.15, "value": 1.3},
                                                     {"time": 0.6, "value": 0.8}]},
               {"property": "color.a", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 0.35}]}]}}


# Scene ----------------------------------------------------------------------------------------

def audio(clip=None, play_on_start=False):
    fields = {"playOnStart": play_on_start}
    if clip:
        fields["clip"] = "sounds/%s.wav" % clip
    return {"type": "AudioSource", "fields": fields}


def text_mesh(text, size, colour, order, anchor="MiddleCenter"):
    return {"type": "TextMesh", "fields": {"text": text, "characterSize": size, "color": colour, "bold": True,
                                           "sortingOrder": order, "anchor": anchor}}


def hero_animator():
    states = [("run", 0.5, True), ("intro", 0.8, False), ("idle", 1.2, True), ("attack", 0.35, False),
              ("damage", 0.5, False), ("win", 1, True), ("lose", 1, False)]
    on = lambda trigger: [{"parameter": trigger, "mode": "If"}]
    return {"type": "Animator", "fields": {
        "states": [{"name": n, "clip": n, "length": length, "loop": loop} for n, length, loop in states],
        "entryState": "run",
        "parameters": [{"name": t, "type": "Trigger"} for t in ("run", "intro", "attack", "damage", "win", "lose", "reset")],
        "transitions": [{"from": "AnyState", "to": "attack", "conditions": on("attack")},
                        {"from": "AnyState", "to": "damage", "conditions": on("damage")},
                        {"from": "AnyState", "to": "win", "conditions": on("win")},
                        {"from": "AnyState", "to": "lose", "conditions": on("lose")},
                        {"from": "run", "to": "intro", "conditions": on("intro")},
                        {"from": "intro", "to": "idle", "hasExitTime": True, "exitTime": 1},
                        {"from": "attack", "to": "idle", "hasExitTime": True, "exitTime": 1},
                        {"from": "damage", "to": "idle", "hasExitTime": True, "exitTime": 1},
                        {"from": "lose", "to": "run", "conditions": on("reset")}]}}


def hero():
    hearts = [{"name": "Heart%d" % i, "transform": {"position": [-0.65 + 0.65 * (i - 1), 0]},
               "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("heart"), "sortingOrder": 6}},
                              {"type": "Animator", "fields": {"states": [{"name": "Break", "clip": "Heart_Break"}],
                                                              "clips": ["data/heart_break.json"]}}]}
              for i in (1, 2, 3)]
    return {"name": "Player", "transform": {"position": [-7, 0, 0]}, "children": [{
        "name": "Hero", "transform": {"position": [-7.5, -3.4, 0]},
        "components": [hero_animator(),
                       {"type": "SkeletonAnimation", "fields": {"skeletonData": "data/hero.json", "useAnimator": True,
                                                                "sortingOrder": 2}},
                       {"type": "CapsuleCollider2D", "fields": {"size": [1.0, 2.5], "offset": [0, 1.25]}},
                       audio("pew"), audio("hit"), audio("lose"),
                       {"type": "ShooterPlayerIdleBehaviour"}, {"type": "ShooterPlayerIntroBehaviour"},
                       {"type": "ShooterPlayer", "fields": {"bulletColor": BULLET_COLOUR}}],
        "children": [{"name": "Hearts", "transform": {"position": [0, 3.0]},
                      "components": [{"type": "ShooterHeartSystem"}], "children": hearts},
                     {"name": "FirePoint", "transform": {"position": [1.3, 1.45]},
                      "components": [{"type": "ShooterFirePoint", "fields": {"myType": "Player",
                                                                             "bulletPrefab": "#HeroBullet"}}]}]}]}


# Where the enemies of a group walk to: 9.6 stops at 2.6 after two seconds; 14.6 and 16.6 run out
# of speed right of x = 4 after four seconds, at 4.6 and 6.6. Farther lanes stand behind.
POINTS = [(9.6, -4.0, 0), (14.6, -2.9, 0.1), (16.6, -1.6, 0.2)]


def stage(number, task, pool, active):
    pool = ["data/enemies/%s.json" % name for name in pool]
    return {"name": "Stage%d" % number, "active": active,
            "components": [{"type": "StageAttribute"}, audio("instruction%d" % number, True), audio("winner"),
                           audio("correct"), audio("wrong")],
            "children": [hero(),
                         {"name": "Enemy"},
                         {"name": "SpawnPoints",
                          "components": [{"type": "ShooterSpawnPointContainer", "fields": {
                              "enemyprefab": "#Enemy", "enemies": pool, "startEnemiesData": pool}}],
                          "children": [{"name": "Point%d" % (i + 1), "transform": {"position": list(p)},
                                        "components": [{"type": "ShooterPointAttribute"}]} for i, p in enumerate(POINTS)]},
                         {"name": "Task", "transform": {"position": [0, 4.0, 0]},
                          "components": [text_mesh(task, 0.62, "#28325A", 10)]}]}


def bullet_template(name):
    return {"name": name,
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("bullet"), "sortingOrder": 5}},
                           {"type": "RigidBody2D", "fields": {"gravityScale": 0, "freezeRotation": True}},
                           {"type": "CircleCollider2D", "fields": {"radius": 0.12}},
                           {"type": "ShooterBullet", "fields": {"bulletSpeed": 10}}]}


def enemy_template():
    return {"name": "Enemy",
            "components": [{"type": "SkeletonAnimation", "fields": {"sortingOrder": 1}},
                           {"type": "CapsuleCollider2D", "fields": {"size": [1.3, 1.6], "offset": [0, 0.8]}},
                           audio(), audio(), audio(),
                           {"type": "ShooterEnemy"}],
            "children": [{"name": "FirePoint", "transform": {"position": [-0.8, 0.9]},
                          "components": [{"type": "ShooterFirePoint", "fields": {"myType": "Enemy",
                                                                                 "bulletPrefab": "#EnemyBullet"}}]},
                         {"name": "Text", "transform": {"position": [0, 0, -0.01]},
                          "components": [text_mesh("", 0.48, "#28325A", 3)]}]}


STAGE1 = [("Two", "2", False, "green"), ("Four", "4", False, "purple"), ("One", "1", True, "orange"),
          ("Three", "3", True, "green"), ("Five", "5", True, "purple")]
STAGE2 = [("Seven", "7", False, "orange"), ("Six", "6", True, "green"), ("Eight", "8", True, "purple"),
          ("Nine", "9", True, "green")]


def scene():
    return {"format": 1, "name": "Shooter",
            "objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
                        {"name": "Game", "children": [
                            {"name": "GameManager", "components": [{"type": "ShooterGameManager"}]},
                            {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
                                "sprite": sprite("background"), "sortingOrder": -10}}]}]},
                        {"name": "Stage", "children": [
                            stage(1, "Shoot the even numbers", [k[0] for k in STAGE1], True),
                            stage(2, "Shoot the answer to 3 + 4", [k[0] for k in STAGE2], False)]}],
            "templates": [enemy_template(), bullet_template("HeroBullet"), bullet_template("EnemyBullet")]}


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    files = sorted((p.relative_to(BUNDLE).as_posix() for p in BUNDLE.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((BUNDLE / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/shooter/main.unity", "bundle": "shooter", "scene": "scenes/main.json"}],
               "bundles": [{"name": "shooter", "location": "{BundleRoot}/shooter",
                            "size": sum((BUNDLE / f).stat().st_size for f in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (HERE / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main():
    for folder in (IMAGES, SOUNDS, BUNDLE / "scenes", DATA / "enemies"):
        folder.mkdir(parents=True, exist_ok=True)
    draw = bucket.write_svg_png
    draw(IMAGES / "background.png", 1920, 1080, bucket.background())
    draw(IMAGES / "hero_head.png", 100, 100, hero_head())
    draw(IMAGES / "hero_torso.png", 100, 96, hero_torso())
    draw(IMAGES / "hero_arm.png", 140, 44, hero_arm())
    draw(IMAGES / "hero_leg.png", 44, 84, hero_leg())
    for name, colour in SKINS.items():
        draw(IMAGES / ("monster_%s.png" % name), 152, 146, monster_body(colour))
        draw(IMAGES / ("foot_%s.png" % name), 52, 32, monster_foot(colour))
    draw(IMAGES / "sign.png", 120, 120, sign())
    draw(IMAGES / "bullet.png", 36, 36, bullet())
    draw(IMAGES / "heart.png", 64, 60, heart(False))
    draw(IMAGES / "heart_broken.png", 64, 60, heart(True))

    def speak(name, text):
        # espeak-ng at 140 words a minute is clearer for children.
        wav = SOUNDS / ("%s.wav" % name)
        subprocess.run(["espeak-ng", "-s", "140", "-w", str(wav), text], check=True)
        subprocess.run(["sox", str(wav), "-r", "22050", "-c", "1", str(wav.with_name(name + "_.wav"))], check=True)
        wav.with_name(name + "_.wav").replace(wav)

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / ("%s.wav" % name)), *effect], check=True)

    speak("instruction1", "Tap the monsters that hold an even number.")
    speak("instruction2", "Tap the monster that holds the answer to three plus four.")
    speak("winner", "Well done!")
    tone("correct", "synth", "0.2", "sine", "880", "fade", "0", "0.2", "0.1")
    tone("wrong", "synth", "0.35", "sine", "196", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone("pew", "synth", "0.15", "sine", "1200-500", "vol", "0.4", "fade", "0", "0.15", "0.1")
    tone("zap", "synth", "0.2", "square", "500-220", "vol", "0.25", "fade", "0", "0.2", "0.12")
    tone("hit", "synth", "0.25", "sine", "160-90", "vol", "0.6", "fade", "0", "0.25", "0.15")
    tone("boing", "synth", "0.25", "sine", "300-600", "vol", "0.4", "fade", "0", "0.25", "0.1")
    tone("pop", "synth", "0.3", "pinknoise", "vol", "0.35", "fade", "0", "0.3", "0.25")
    tone("lose", "synth", "0.9", "sine", "392-196", "vol", "0.4", "fade", "0", "0.9", "0.4")

    write_json(DATA / "hero.json", hero_skeleton())
    write_json(DATA / "monster.json", monster_skeleton())
    write_json(DATA / "heart_break.json", HEART_BREAK)
    for name, label, wrong, skin in STAGE1 + STAGE2:
        write_json(DATA / "enemies" / ("%s.json" % name), enemy_kind(name, label, wrong, skin))
    write_json(BUNDLE / "scenes" / "main.json", scene())
    update_catalog()


if __name__ == "__main__":
    main()
