#!/usr/bin/env python3
"""Draws the end-quiz sample's pictures, records its sounds, writes its animation clips, its scene,
its game data (the host's five questions) and its catalog.

Kiki the knight meets Grumble the dragon at the end of a lesson: each right answer is a sword
strike, each wrong one a puff of fire. The palette, outline and sky are the bucket sample's
(imported from examples/bucket/make_assets.py), so the samples stay one family. Pictures are SVG
rasterised with rsvg-convert at the size they are shown on a 1920 x 1080 screen; the tones come
from sox. Run from anywhere; the results are committed, so the player never needs these tools.
"""
import base64
import hashlib
import importlib.util
import json
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # the bucket script is imported; keep the examples folder clean

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "endquiz"
IMAGES = BUNDLE / "images"
SOUNDS = BUNDLE / "sounds"
DATA = BUNDLE / "data"

_spec = importlib.util.spec_from_file_location("bucket_assets", HERE.parent / "bucket" / "make_assets.py")
bucket = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bucket)

PPU = bucket.PIXELS_PER_UNIT  # the world at 108 pixels a unit: the camera shows 10 units of height
STROKE = bucket.STROKE
OUTLINE = bucket.OUTLINE
NAVY = "#28325A"
CREAM = "#FFF6DC"
FONT = "font-family=\"DejaVu Sans\" font-weight=\"bold\""

# How long one cycle of each fighter animation lasts (the clips below are made this long).
LENGTHS = {"intro": 0.8, "idle": 0.6, "attack": 0.6, "damage": 0.5, "status": 0.6, "win": 0.6, "lose": 0.8}


# --- Pictures ---------------------------------------------------------------------------------

def knight():
    """Kiki: a round knight in a blue tunic, facing right (the sword is a picture of its own)."""
    return ('<ellipse cx="110" cy="250" rx="70" ry="10" fill="#000000" fill-opacity="0.15"/>'
            '<rect x="62" y="196" width="30" height="50" rx="12" fill="#5A3614" %(s)s/>'
            '<rect x="118" y="196" width="30" height="50" rx="12" fill="#5A3614" %(s)s/>'
            '<path d="M40 120 C40 70 180 70 180 120 L176 200 C150 222 70 222 44 200 Z" fill="#2D6CDF" %(s)s/>'
            '<path d="M70 150 L110 180 L150 150" fill="none" stroke="#FABE28" stroke-width="10" stroke-linecap="round"/>'
            '<circle cx="110" cy="70" r="56" fill="#C8CDD8" %(s)s/>'
            '<rect x="70" y="58" width="92" height="30" rx="12" fill="#FFE0BD" %(s)s/>'
            '<circle cx="126" cy="73" r="6" fill="%(o)s"/><circle cx="150" cy="73" r="6" fill="%(o)s"/>'
            '<path d="M110 16 C104 2 124 -4 130 12" fill="none" stroke="#D62828" stroke-width="10" stroke-linecap="round"/>'
            '<circle cx="58" cy="150" r="26" fill="#FFE0BD" %(s)s/>' % {"s": STROKE, "o": OUTLINE})


def sword():
    """A sword pointing up, its handle at the bottom (where it turns)."""
    return ('<path d="M30 8 L42 30 L42 150 L18 150 L18 30 Z" fill="#E8EEF5" %(s)s/>'
            '<path d="M30 20 L30 146" stroke="#B8C2D0" stroke-width="4"/>'
            '<rect x="2" y="148" width="56" height="14" rx="6" fill="#FABE28" %(s)s/>'
            '<rect x="22" y="160" width="16" height="34" rx="6" fill="#8A5424" %(s)s/>' % {"s": STROKE})


def dragon():
    """Grumble: a chubby green dragon, facing left."""
    return ('<ellipse cx="160" cy="276" rx="110" ry="12" fill="#000000" fill-opacity="0.15"/>'
            '<path d="M220 150 C300 120 310 60 290 40 C300 90 250 130 210 128 Z" fill="#3CAA3C" %(s)s/>'
            '<path d="M170 90 L230 20 L240 110 Z" fill="#8AD070" %(s)s/>'
            '<ellipse cx="170" cy="190" rx="100" ry="86" fill="#3CAA3C" %(s)s/>'
            '<ellipse cx="150" cy="210" rx="56" ry="56" fill="#C8EBA0" %(s)s/>'
            '<rect x="110" y="248" width="36" height="30" rx="12" fill="#2E8A2E" %(s)s/>'
            '<rect x="196" y="248" width="36" height="30" rx="12" fill="#2E8A2E" %(s)s/>'
            '<ellipse cx="92" cy="110" rx="78" ry="62" fill="#3CAA3C" %(s)s/>'
            '<path d="M40 60 L52 20 L72 56 Z" fill="#FABE28" %(s)s/><path d="M100 52 L118 14 L130 56 Z" fill="#FABE28" %(s)s/>'
            '<ellipse cx="40" cy="128" rx="34" ry="26" fill="#5CC05C" %(s)s/>'
            '<circle cx="26" cy="124" r="5" fill="%(o)s"/><circle cx="48" cy="124" r="5" fill="%(o)s"/>'
            '<circle cx="84" cy="96" r="16" fill="#FFFFFF" %(s)s/><circle cx="80" cy="98" r="7" fill="%(o)s"/>'
            '<path d="M60 76 L100 84" stroke="%(o)s" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M14 150 C40 166 70 160 86 146" fill="none" stroke="%(o)s" stroke-width="6" stroke-linecap="round"/>'
            % {"s": STROKE, "o": OUTLINE})


def flame():
    """A puff of fire blown to the left."""
    return ('<path d="M196 60 C150 10 90 30 60 20 C80 40 20 40 6 60 C20 80 80 80 60 100 C90 90 150 110 196 60 Z" '
            'fill="#FF8A1E" %(s)s/>'
            '<path d="M180 60 C150 36 110 50 86 44 C100 56 60 58 50 62 C62 70 100 68 86 80 C110 74 150 84 180 60 Z" '
            'fill="#FFD54A"/>' % {"s": STROKE})


def burst():
    """The star that flashes on whoever is hit."""
    import math
    points = []
    for i in range(16):
        radius = 92 if i % 2 == 0 else 44
        angle = math.pi * i / 8
        points.append("%.1f,%.1f" % (100 + radius * math.cos(angle), 100 + radius * math.sin(angle)))
    return ('<polygon points="%s" fill="#FFD54A" %s/><circle cx="100" cy="100" r="30" fill="#FFFFFF" fill-opacity="0.8"/>'
            % (" ".join(points), STROKE))


def dizzy():
    """Stars circling over a stunned head."""
    star = ('<path d="M0 -22 L6 -7 L22 -7 L9 3 L14 19 L0 9 L-14 19 L-9 3 L-22 -7 L-6 -7 Z" fill="#FFD54A" %s '
            'transform="translate(%d %d)"/>')
    return ('<ellipse cx="100" cy="50" rx="86" ry="26" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="10 8"/>'
            + star % (STROKE, 30, 46) + star % (STROKE, 100, 26) + star % (STROKE, 170, 46))


def heart(broken=False):
    body = ('<path d="M36 62 C10 44 4 30 4 20 C4 10 12 4 21 4 C28 4 33 8 36 14 C39 8 44 4 51 4 C60 4 68 10 68 20 '
            'C68 30 62 44 36 62 Z" fill="%s" %s/>' % ("#8C8C96" if broken else "#E8284A", STROKE))
    if broken:
        body += '<path d="M36 14 L30 28 L40 36 L32 50" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % OUTLINE
    else:
        body += '<ellipse cx="22" cy="20" rx="8" ry="6" fill="#FFFFFF" fill-opacity="0.5"/>'
    return body


def panel(width, height, fill=CREAM, radius=36):
    """A rounded panel with the outline, drawn at the size it is shown."""
    return '<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="%s" %s/>' % (width - 6, height - 6, radius, fill, STROKE)


def bubble():
    """The dragon's speech bubble, its tail towards the dragon (bottom right)."""
    return ('<path d="M40 4 L920 4 C940 4 956 20 956 40 L956 180 C956 200 940 216 920 216 L830 216 L900 266 '
            'L740 216 L40 216 C20 216 4 200 4 180 L4 40 C4 20 20 4 40 4 Z" fill="%s" %s/>' % (NAVY, STROKE))


def badge(text, fill, star):
    shape = ('<rect x="4" y="4" width="592" height="252" rx="60" fill="%s" %s/>'
             '<text x="%d" y="160" font-size="96" %s fill="#FFFFFF" stroke="%s" stroke-width="5" paint-order="stroke" '
             'text-anchor="middle">%s</text>' % (fill, STROKE, 370 if star else 300, FONT, OUTLINE, text))
    if star:
        shape += ('<path d="M100 70 L118 112 L164 112 L128 138 L142 182 L100 156 L58 182 L72 138 L36 112 L82 112 Z" '
                  'fill="#FFD54A" %s/>' % STROKE)
    return shape


def button(text):
    return ('<rect x="4" y="4" width="292" height="122" rx="40" fill="#3CC850" %s/>'
            '<rect x="30" y="16" width="240" height="26" rx="13" fill="#FFFFFF" fill-opacity="0.35"/>'
            '<text x="150" y="86" font-size="54" %s fill="#FFFFFF" stroke="%s" stroke-width="4" paint-order="stroke" '
            'text-anchor="middle">%s</text>' % (STROKE, FONT, OUTLINE, text))


def pointer():
    return '<path d="M6 8 L54 8 L30 40 Z" fill="%s" %s/>' % (NAVY, STROKE)


def avatar(face):
    """A round portrait for the intro dialogue: the fighter inside a circle."""
    return ('<defs><clipPath id="round"><circle cx="110" cy="110" r="102"/></clipPath></defs>'
            '<circle cx="110" cy="110" r="104" fill="#C8E6FF"/><g clip-path="url(#round)"><g transform="translate(%s)">%s</g></g>'
            '<circle cx="110" cy="110" r="104" fill="none" %s/>' % (face[0], face[1], STROKE))


def apples_picture():
    """Three apples in a row: the picture in the first question, sent inline in the host's HTML."""
    body = "".join(bucket.apple(0.9, 10 + 120 * i, 6) for i in range(3))
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="380" height="130" viewBox="0 0 380 130">%s</svg>' % body
    return "data:image/svg+xml;base64," + base64.b64encode(svg.encode()).decode()


def arena():
    """The bucket sample's sky and hills with two stone platforms for the fighters."""
    stones = ('<ellipse cx="%d" cy="%d" rx="230" ry="46" fill="#B8B0A0" %s/>'
              '<ellipse cx="%d" cy="%d" rx="200" ry="30" fill="#D8D0C0"/>')
    return (bucket.background() + stones % (398, 760, STROKE, 398, 752) + stones % (1522, 760, STROKE, 1522, 752))


# --- Animation clips --------------------------------------------------------------------------

def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def curve(prop, *pairs, path="", interpolation=None, sprites=None):
    c = {"property": prop, "keys": keys(*pairs)}
    if path:
        c["path"] = path
    if interpolation:
        c["interpolation"] = interpolation
    if sprites:
        c["sprites"] = sprites
    return c


def clip(name, length, *curves):
    return name, {"format": 1, "dataAsset": "AnimationClip", "fields": {"name": name, "length": length, "curves": list(curves)}}


def fighter_clips(who, side):
    """side -1 faces right (the knight, attacking to the right), +1 faces left (the dragon)."""
    L = LENGTHS
    reach = -1.6 * side
    clips = [
        clip(who + "_Ready", 0.1, curve("localPosition.x", (0, 3.5 * side)), curve("color.a", (0, 0))),
        clip(who + "_Intro", L["intro"], curve("localPosition.x", (0, 3.5 * side), (L["intro"], 0), interpolation="Cubic"),
             curve("color.a", (0, 0), (0.3, 1))),
        clip(who + "_Idle", L["idle"], curve("localPosition.y", (0, 0), (L["idle"] / 2, 0.06), (L["idle"], 0), interpolation="Cubic")),
        clip(who + "_Damage", L["damage"],
             curve("localPosition.x", (0, 0), (0.08, 0.35 * side), (0.16, -0.2 * side), (0.24, 0.1 * side), (0.32, 0)),
             curve("color.g", (0, 1), (0.05, 0.35), (0.4, 1)), curve("color.b", (0, 1), (0.05, 0.35), (0.4, 1))),
        clip(who + "_Win", L["win"], curve("localPosition.y", (0, 0), (0.3, 0.7), (0.6, 0), interpolation="Cubic")),
        clip(who + "_Lose", L["lose"], curve("localEulerAngles.z", (0, 0), (0.6, -75 * side)),
             curve("localPosition.y", (0, 0), (0.6, -0.4)), curve("color.a", (0, 1), (0.8, 0.55))),
    ]
    if who == "Knight":
        clips.append(clip("Knight_Attack", L["attack"], curve("localPosition.x", (0, 0), (0.25, reach), (0.4, reach), (0.6, 0)),
                          curve("localEulerAngles.z", (0, 0), (0.15, 40), (0.3, -110), (0.6, 0), path="Sword")))
        clips.append(clip("Knight_Win", L["win"], curve("localPosition.y", (0, 0), (0.3, 0.7), (0.6, 0), interpolation="Cubic"),
                          curve("localEulerAngles.z", (0, 0), (0.3, 45), (0.6, 0), path="Sword")))
    else:
        clips.append(clip("Dragon_Attack", L["attack"], curve("localPosition.x", (0, 0), (0.2, reach * 0.6), (0.45, reach * 0.6), (0.6, 0)),
                          curve("active", (0, 0), (0.15, 1), (0.5, 0), path="Flame", interpolation="Constant"),
                          curve("localScale.x", (0, 0.3), (0.15, 0.3), (0.3, 1), path="Flame")))
        clips.append(clip("Dragon_Status", L["status"], curve("localEulerAngles.z", (0, -6), (0.3, 6), (0.6, -6), interpolation="Cubic"),
                          curve("localPosition.y", (0, -0.1), (0.3, -0.05), (0.6, -0.1))))
    # The later Win replaces the plain one for the knight (its sword goes up too).
    named = {}
    for name, data in clips:
        named[name] = data
    return named


def effect_clips():
    return dict([
        clip("Effect_None", 0.1, curve("color.a", (0, 0))),
        clip("Effect_Damage", 0.4, curve("color.a", (0, 1), (0.4, 0)),
             curve("localScale.x", (0, 0.4), (0.4, 1.3)), curve("localScale.y", (0, 0.4), (0.4, 1.3)),
             curve("sprite", (0, 0), sprites=["images/burst.png"])),
        clip("Effect_Status", 0.6, curve("color.a", (0, 1), (0.45, 1), (0.6, 0)),
             curve("localScale.x", (0, 1)), curve("localScale.y", (0, 1)),
             curve("localPosition.y", (0, 1.5), (0.3, 1.65), (0.6, 1.5), interpolation="Cubic"),
             curve("sprite", (0, 0), sprites=["images/dizzy.png"])),
    ])


def ui_clips():
    return dict([
        clip("Heart_Break", 0.5, curve("localScale.x", (0, 1), (0.15, 1.35), (0.5, 0.6)),
             curve("localScale.y", (0, 1), (0.15, 1.35), (0.5, 0.6)), curve("color.a", (0, 1), (0.2, 1), (0.5, 0))),
        clip("Dialog_Pop", 0.2, curve("localScale.x", (0, 1), (0.1, 1.04), (0.2, 1)), curve("localScale.y", (0, 1), (0.1, 1.04), (0.2, 1))),
        clip("Pointer_Hidden", 0.1, curve("color.a", (0, 0))),
        clip("Pointer_Bob", 0.6, curve("color.a", (0, 1)), curve("anchoredPosition.y", (0, -90), (0.3, -80), (0.6, -90), interpolation="Cubic")),
    ])


def state(name, clip_name, loop=False):
    return {"name": name, "clip": clip_name, "loop": loop}


def fighter_animator(who):
    states = [state("Ready", who + "_Ready", True), state("Intro", who + "_Intro"), state("Idle", who + "_Idle", True),
              state("Attack", who + "_Attack"), state("Damage", who + "_Damage"), state("Win", who + "_Win", True),
              state("Lose", who + "_Lose")]
    transitions = [
        {"from": "Ready", "to": "Intro", "conditions": [{"parameter": "gameStart", "mode": "If"}]},
        {"from": "Intro", "to": "Idle", "hasExitTime": True, "exitTime": 1},
        {"from": "AnyState", "to": "Attack", "conditions": [{"parameter": "doAttack", "mode": "If"}]},
        {"from": "AnyState", "to": "Damage", "conditions": [{"parameter": "getDamage", "mode": "If"}]},
        {"from": "AnyState", "to": "Win", "conditions": [{"parameter": "isWin", "mode": "If"}]},
        {"from": "Attack", "to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1},
        {"from": "Damage", "to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1},
    ]
    for source in ("Idle", "Damage", "Attack") + (("Status",) if who == "Dragon" else ()):
        transitions.append({"from": source, "to": "Lose", "conditions": [{"parameter": "isLose", "mode": "If"}]})
    if who == "Dragon":
        states.append(state("Status", "Dragon_Status", True))
        transitions.insert(2, {"from": "AnyState", "to": "Status", "conditions": [{"parameter": "getStatus", "mode": "If"}]})
    clips = ["data/%s.json" % name.lower() for name in fighter_clips(who, 1)]
    return {"type": "Animator", "fields": {
        "states": states, "entryState": "Ready",
        "parameters": [{"name": n, "type": "Trigger"} for n in ("gameStart", "doAttack", "getDamage", "getStatus", "isWin")] +
                      [{"name": "isLose", "type": "Bool"}],
        "transitions": transitions, "clips": clips}}


def effect_animator():
    return {"type": "Animator", "fields": {
        "states": [state("None", "Effect_None", True), state("Damage", "Effect_Damage"), state("Status", "Effect_Status")],
        "entryState": "None",
        "parameters": [{"name": "getDamage", "type": "Trigger"}, {"name": "getStatus", "type": "Trigger"}],
        "transitions": [
            {"from": "AnyState", "to": "Damage", "conditions": [{"parameter": "getDamage", "mode": "If"}]},
            {"from": "AnyState", "to": "Status", "conditions": [{"parameter": "getStatus", "mode": "If"}]},
            {"from": "Damage", "to": "None", "hasExitTime": True, "exitTime": 1},
            {"from": "Status", "to": "None", "hasExitTime": True, "exitTime": 1}],
        "clips": ["data/effect_none.json", "data/effect_damage.json", "data/effect_status.json"]}}


# --- Scene ------------------------------------------------------------------------------------

def rect(anchor, position, size, anchor_max=None, pivot=None):
    fields = {"anchorMin": anchor, "anchorMax": anchor_max or anchor, "anchoredPosition": position, "sizeDelta": size}
    if pivot:
        fields["pivot"] = pivot
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect([0, 0], [0, 0], [0, 0], [1, 1])


def image(path, raycast=False):
    return {"type": "Image", "fields": {"sprite": {"path": path, "pixelsPerUnit": 100}, "raycastTarget": raycast}}


def plain(color, raycast=False):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def text(value, size, color=NAVY, alignment="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": alignment, "raycastTarget": False}}


def audio(clip=None, volume=1.0, loop=False, play_on_start=False):
    fields = {"playOnStart": play_on_start, "volume": volume, "loop": loop}
    if clip:
        fields["clip"] = "sounds/%s.wav" % clip
    return {"type": "AudioSource", "fields": fields}


def ui(name, components, children=()):
    return {"name": name, "layer": 5, "components": components, "children": list(children)}


def unit_fields(name, max_health):
    L = LENGTHS
    return {"maxHealth": max_health, "unitName": name, "animAttribute": {
        "unitAnimLength": {"introTime": L["intro"], "idleTime": L["idle"], "attackTime": L["attack"], "damageTime": L["damage"],
                           "statusTime": L["status"], "winTime": L["win"], "loseTime": L["lose"]},
        "opponetEffectAnimLength": {"damageTime": 0.4, "attackTime": 0.4, "statusTime": 0.6}}}


def sprite(path, order, pivot=None):
    s = {"path": path, "pixelsPerUnit": PPU}
    if pivot:
        s["pivot"] = pivot
    return {"type": "SpriteRenderer", "fields": {"sprite": s, "sortingOrder": order}}


def station(name, position, unit, extra_child, sounds):
    return {"name": name, "transform": {"position": position}, "children": [
        {"name": "Unit", "components": unit + [audio(s) for s in sounds], "children": [extra_child]},
        {"name": "OpponetAttackEffect", "transform": {"position": [0, 0.4, 0]},
         "components": [sprite("images/burst.png", 5), effect_animator()]}]}


def hud(name, anchor, position, health):
    return ui(name, [rect(anchor, position, [440, 130]), image("images/hud_panel.png"),
                     {"type": "EndQuizHUD"}],
              [ui("Name", [rect([0.5, 1], [0, -34], [380, 50]), text("", 40)]), health])


def hearts(count):
    return ui("Health", [rect([0.5, 0.5], [0, -22], [260, 64])], [
        ui("Heart%d" % i, [rect([0.5, 0.5], [-84 + 84 * i, 0], [72, 66]), image("images/heart.png"),
                           {"type": "Animator", "fields": {"states": [state("Break", "Heart_Break")], "entryState": "Break",
                                                           "clips": ["data/heart_break.json"]}}],
           [ui("HeartDamaged", [rect([0.5, 0.5], [0, 0], [72, 66]), image("images/heart_broken.png")])])
        for i in range(count)])


def enemy_bar():
    return ui("Health", [rect([0.5, 0.5], [0, -18], [360, 34]), plain("#5A3614FF"),
                         {"type": "Slider", "fields": {"interactable": False, "transition": "None",
                                                       "fillRect": "EndQuizBattle/BattleUI/EnemyHUD/Health/HealthBar"}}], [
        ui("HealthBar", [rect([0, 0], [0, 0], [0, 0], [0, 1]), plain("#3CC850FF")]),
        ui("StatusText", [rect([0.5, 0.5], [0, -40], [360, 44]), text("Stunned!", 36, "#C02E2E")])])


def answer_boxes():
    boxes = []
    for i in range(4):
        x = -305 if i % 2 == 0 else 305
        y = 62 if i < 2 else -62
        boxes.append(ui("Box%d" % i, [rect([0.5, 0.5], [x, y], [580, 110]), image("images/answer_box.png", raycast=True),
                                      {"type": "EndQuizPlayerSingleDialogBox"}], [
            ui("ActiveImage", [rect([0.5, 0.5], [0, 0], [580, 110]), image("images/answer_box_active.png")]),
            ui("Text", [rect([0.5, 0.5], [0, 0], [540, 100]), text("", 44)])]))
    return boxes


INTRO = [
    {"name": "Meeting", "dialog": [
        {"name": "Grumble", "sentences": ["Grr! I guard the end of every lesson.", "Only clever heroes may pass!"]},
        {"name": "Kiki", "sentences": ["I learned a lot today.", "Ask me anything, dragon!"]}]},
    {"name": "Challenge", "dialog": [
        {"name": "Kiki", "sentences": ["A dragon blocks the way!", "Let me through, please."]},
        {"name": "Grumble", "sentences": ["First answer my questions.", "Pick an answer, then press Answer!"]}]},
]

OWN_QUESTIONS = [  # shown only when no host gives questions
    {"theQuestion": "2 + 2 = ?", "answers": ["4", "5", "3"], "trueAnswer": 0},
    {"theQuestion": "Which is a fruit?", "answers": ["chair", "apple", "shoe"], "trueAnswer": 1},
    {"theQuestion": "How many legs has a cat?", "answers": ["2", "3", "4"], "trueAnswer": 2},
]


def scene():
    question_ui = ui("QuestionUI", [stretch(), {"type": "EndQuiz_QuizSystem", "fields": {"questionSet": OWN_QUESTIONS}}], [
        ui("QuizStatus", [rect([0.5, 1], [0, -60], [220, 80]), image("images/pill.png")],
           [ui("QuizNumber", [rect([0.5, 0.5], [0, 0], [200, 70]), text("", 44)])]),
        ui("EnemyDialog", [rect([0.5, 0.5], [0, 0], [0, 0])], [
            ui("DialogBox", [rect([0.5, 0.5], [0, 250], [960, 270]), image("images/bubble.png")], [
                ui("Text", [rect([0.5, 0.5], [0, 25], [880, 180]), text("", 48, "#FFFFFF")])])]),
        ui("PlayerDialog", [rect([0.5, 0.5], [0, 0], [0, 0])], [
            ui("DialogBox", [rect([0.5, 0.5], [-160, -395], [1240, 250]), {"type": "EndQuizPlayerDialogBoxController"}],
               answer_boxes()),
            ui("AnswerButton", [rect([0.5, 0.5], [770, -395], [300, 130]), image("images/answer_button.png", raycast=True),
                                {"type": "Button"}, audio("pick")]),
            ui("Webview", [rect([0.5, 0.5], [-160, -395], [1240, 250])])])])

    avatars = [ui(name + "Avatar", [rect([0.5, 0.5], [-630, 30], [220, 220]), image("images/avatar_%s.png" % key)])
               for name, key in (("Kiki", "knight"), ("Grumble", "dragon"))]
    intro = ui("IntroDialog", [stretch(), {"type": "EndQuizIntroDialogueManager", "fields": {"dialogOptions": INTRO}}], [
        ui("DialogBox", [rect([0.5, 0], [0, 180], [1560, 300]),
                         {"type": "Animator", "fields": {
                             "states": [{"name": "Still", "length": 1, "loop": True}, state("Pop", "Dialog_Pop")],
                             "entryState": "Still", "parameters": [{"name": "Pop", "type": "Trigger"}],
                             "transitions": [{"from": "AnyState", "to": "Pop", "conditions": [{"parameter": "Pop", "mode": "If"}]},
                                             {"from": "Pop", "to": "Still", "hasExitTime": True, "exitTime": 1}],
                             "clips": ["data/dialog_pop.json"]}}], [
            ui("TextBox", [rect([0.5, 0.5], [120, 0], [1300, 280]), image("images/dialog_box.png", raycast=True),
                           {"type": "Button", "fields": {"transition": "None"}}], [
                ui("Name", [rect([0, 1], [190, 6], [320, 76]), image("images/name_plate.png")],
                   [ui("Text", [rect([0.5, 0.5], [0, 0], [300, 66]), text("", 40, "#FFFFFF")])]),
                ui("Text", [rect([0.5, 0.5], [0, -10], [1200, 180]), text("", 48, NAVY, "MiddleLeft")]),
                ui("Pointer", [rect([1, 0.5], [-60, -90], [60, 48]), image("images/pointer.png"),
                               {"type": "Animator", "fields": {
                                   "states": [state("Hidden", "Pointer_Hidden", True), state("Bob", "Pointer_Bob", True)],
                                   "entryState": "Hidden", "parameters": [{"name": "pointerActive", "type": "Bool"}],
                                   "transitions": [
                                       {"from": "Hidden", "to": "Bob", "conditions": [{"parameter": "pointerActive", "mode": "If"}]},
                                       {"from": "Bob", "to": "Hidden", "conditions": [{"parameter": "pointerActive", "mode": "IfNot"}]}],
                                   "clips": ["data/pointer_hidden.json", "data/pointer_bob.json"]}}])]),
            ui("Ava", [rect([0.5, 0.5], [0, 0], [0, 0])], avatars)])])

    pop_up = ui("PopUp", [stretch()], [
        ui("Panel", [stretch(), plain("#00000059")]),
        ui("TruePopUp", [rect([0.5, 0.5], [0, 40], [600, 260]), image("images/pop_true.png"), audio("correct")]),
        ui("FalsePopUp", [rect([0.5, 0.5], [0, 40], [600, 260]), image("images/pop_false.png"), audio("wrong")])])

    battle_ui = ui("BattleUI", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 5, "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera", "planeDistance": 5}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                            "screenMatchMode": "Expand"}}], [
        hud("PlayerHUD", [0, 1], [350, -85], hearts(3)),
        hud("EnemyHUD", [1, 1], [-350, -85], enemy_bar()),
        question_ui, intro, pop_up])

    knight_unit = [sprite("images/knight.png", 2, [0.5, 0.05]), fighter_animator("Knight"),
                   {"type": "EndQuizUnit", "fields": unit_fields("Kiki", 3)}]
    dragon_unit = [sprite("images/dragon.png", 2, [0.5, 0.05]), fighter_animator("Dragon"),
                   {"type": "EndQuizUnit", "fields": unit_fields("Grumble", 0)}]
    sword_child = {"name": "Sword", "transform": {"position": [0.85, 1.05, 0]},
                   "components": [sprite("images/sword.png", 3, [0.5, 0.1])]}
    flame_child = {"name": "Flame", "active": False, "transform": {"position": [-2.0, 1.2, 0]},
                   "components": [sprite("images/flame.png", 4, [1.0, 0.5])]}

    return {"format": 1, "name": "EndQuiz", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#78BEFF"}}]},
        {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"path": "images/background.png", "pixelsPerUnit": PPU}, "sortingOrder": -10}}]},
        {"name": "EndQuizBattle", "children": [
            {"name": "GameManager", "components": [{"type": "EndQuizBattleSystem"},
                                                   audio("music", 0.45, loop=True, play_on_start=True)]},
            battle_ui,
            station("PlayerBattleStation", [-5.2, -2.15, 0], knight_unit, sword_child,
                    ["swish", "thud", "fanfare", "sad", "wobble"]),
            station("EnemyBattleStation", [5.2, -2.15, 0], dragon_unit, flame_child,
                    ["whoosh", "thud", "roar", "sad", "wobble"])]}]}


# --- The host's questions ---------------------------------------------------------------------

def host_questions():
    def question(serial, rank, contents, answers, right):
        return {"serial": serial, "rank": rank, "contents": contents,
                "answers": [{"contents": a, "rightAnswer": i == right, "rank": i} for i, a in enumerate(answers)]}
    return {"questions": [
        question("eq-apples", 0, "<p>How many <b>apples</b>?</p><p><img src='%s' alt='three apples'></p>" % apples_picture(),
                 ["<p>2</p>", "<p>3</p>", "<p>4</p>"], 1),
        question("eq-colour", 1, "<p>Which word is a <u>colour</u>?</p>",
                 ["<p>table</p>", "<p>jump</p>", "<p><span style='color:#3CAA3C'>green</span></p>"], 2),
        question("eq-sum", 2, "<p>5 + 3 = <b>?</b></p>", ["<p>8</p>", "<p>7</p>", "<p>9</p>", "<p>6</p>"], 0),
        question("eq-moo", 3, "<p>Which animal says <i>moo</i>?</p>", ["<p>cat</p>", "<p>cow</p>", "<p>duck</p>"], 1),
        # The host escapes its text for regular expressions: "\u2026" is read as an ellipsis.
        question("eq-next", 4, "<p>What comes next? <b>2, 4, 6, \\u2026</b></p>", ["<p>7</p>", "<p>10</p>", "<p>8</p>"], 2),
    ]}


def update_catalog():
    """Writes the folder bundle's size and digest into catalog.json (see docs/catalog-format.md)."""
    files = sorted((p.relative_to(BUNDLE).as_posix() for p in BUNDLE.rglob("*") if p.is_file()), key=lambda f: f.encode())
    listing = "".join(hashlib.sha256((BUNDLE / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
    size = sum((BUNDLE / f).stat().st_size for f in files)
    catalog = {"version": 1,
               "keys": [{"key": "examples/build/endquiz/main.unity", "bundle": "endquiz", "scene": "scenes/main.json"}],
               "bundles": [{"name": "endquiz", "location": "{BundleRoot}/endquiz", "size": size,
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (HERE / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


def main():
    for folder in (IMAGES, SOUNDS, DATA, BUNDLE / "scenes"):
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*"):
            old.unlink()
    w = bucket.write_svg_png
    w(IMAGES / "background.png", 1920, 1080, arena())
    w(IMAGES / "knight.png", 220, 262, knight())
    w(IMAGES / "sword.png", 60, 200, sword())
    w(IMAGES / "dragon.png", 320, 290, dragon())
    w(IMAGES / "flame.png", 200, 120, flame())
    w(IMAGES / "burst.png", 200, 200, burst())
    w(IMAGES / "dizzy.png", 200, 80, dizzy())
    w(IMAGES / "heart.png", 72, 66, heart())
    w(IMAGES / "heart_broken.png", 72, 66, heart(True))
    w(IMAGES / "hud_panel.png", 440, 130, panel(440, 130))
    w(IMAGES / "pill.png", 220, 80, panel(220, 80, CREAM, 38))
    w(IMAGES / "dialog_box.png", 1300, 280, panel(1300, 280, CREAM, 48))
    w(IMAGES / "name_plate.png", 320, 76, panel(320, 76, NAVY, 36))
    w(IMAGES / "bubble.png", 960, 270, bubble())
    w(IMAGES / "pop_true.png", 600, 260, badge("Great!", "#3CC850", True))
    w(IMAGES / "pop_false.png", 600, 260, badge("Oops!", "#FF8A1E", False))
    w(IMAGES / "answer_button.png", 300, 130, button("Answer!"))
    w(IMAGES / "pointer.png", 60, 48, pointer())
    w(IMAGES / "avatar_knight.png", 220, 220, avatar(("30 -10", knight().replace('<ellipse cx="110" cy="250"', '<ellipse cx="-999" cy="-999"'))))
    w(IMAGES / "avatar_dragon.png", 220, 220, avatar(("50 10", '<g transform="scale(0.85)">%s</g>' % dragon())))
    # The panel's own answer boxes (drawn only without a host) look like the host's.
    packaged = HERE.parent.parent / "launcher" / "packaged"
    (IMAGES / "answer_box.png").write_bytes((packaged / "EndQuizBattle_AnswerBox.png").read_bytes())
    (IMAGES / "answer_box_active.png").write_bytes((packaged / "EndQuizBattle_AnswerBoxActive.png").read_bytes())

    def tone(name, *effect):
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    tone("correct", "synth", "0.12", "sine", "660", "synth", "0.12", "sine", "880", ":", "synth", "0.3", "sine", "1175",
         "fade", "0", "0.3", "0.15")
    tone("wrong", "synth", "0.45", "sine", "220:165", "vol", "0.5", "fade", "0", "0.45", "0.2")
    tone("pick", "synth", "0.08", "sine", "660", "vol", "0.6")
    tone("swish", "synth", "0.3", "pinknoise", "band", "-n", "2500", "1500", "vol", "0.5", "fade", "0.02", "0.3", "0.2")
    tone("whoosh", "synth", "0.45", "brownnoise", "band", "-n", "600", "500", "vol", "0.8", "fade", "0.05", "0.45", "0.25")
    tone("thud", "synth", "0.25", "sine", "110:55", "vol", "0.9", "fade", "0", "0.25", "0.15")
    tone("fanfare", "synth", "0.15", "square", "523", "vol", "0.25", ":", "synth", "0.15", "square", "659", "vol", "0.25", ":",
         "synth", "0.4", "square", "784", "vol", "0.25", "fade", "0", "0.4", "0.2")
    tone("roar", "synth", "0.6", "sawtooth", "140:90", "vol", "0.35", "tremolo", "18", "60", "fade", "0.05", "0.6", "0.3")
    tone("sad", "synth", "0.25", "sine", "392", "vol", "0.5", ":", "synth", "0.25", "sine", "330", "vol", "0.5", ":",
         "synth", "0.5", "sine", "262", "vol", "0.5", "fade", "0", "0.5", "0.3")
    tone("wobble", "synth", "0.5", "sine", "600", "vol", "0.4", "tremolo", "9", "90")
    melody = []
    for note, length in (("C4", 0.4), ("E4", 0.4), ("G4", 0.4), ("E4", 0.4), ("F4", 0.4), ("A4", 0.4), ("G4", 0.8),
                         ("E4", 0.4), ("D4", 0.4), ("C4", 0.8)):
        melody += ["synth", str(length), "triangle", note, "vol", "0.3", "fade", "0.02", str(length), "0.1", ":"]
    tone("music", *melody[:-1])

    for name, data in {**fighter_clips("Knight", -1), **fighter_clips("Dragon", 1), **effect_clips(), **ui_clips()}.items():
        (DATA / (name.lower() + ".json")).write_text(json.dumps(data, indent=1) + "\n")
    (BUNDLE / "scenes" / "main.json").write_text(json.dumps(scene(), indent=2) + "\n")
    (HERE / "gameDataJSON.json").write_text(json.dumps(host_questions(), indent=2) + "\n")
    update_catalog()


if __name__ == "__main__":
    main()
