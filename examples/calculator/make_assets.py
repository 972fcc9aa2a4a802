#!/usr/bin/env python3
"""Draws, records and lays out the two keypad samples: the calculator exercise (calc/, beside this
file) and the calculator v2 (../calculator_v2/calculator_v2/).

Pictures are SVG rasterised with rsvg-convert (Debian librsvg2-bin) at the size they are shown on
a 1920x1080 screen; voices come from espeak-ng, effects from sox. The scene files and catalogs are
written here too, so that every picture, sound and object name stays in one place. The results
are committed; the player never needs these tools.
"""
import hashlib
import json
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
CALC = HERE / "calc"
V2_SAMPLE = HERE.parent / "calculator_v2"
V2 = V2_SAMPLE / "calculator_v2"

INK = "#2b2d42"  # the dark outline of everything a child touches
FONT = "DejaVu Sans"


# ---- pictures ----------------------------------------------------------------------------------

def svg(path, width, height, body):
    path.parent.mkdir(parents=True, exist_ok=True)
    source = path.with_suffix(".svg")
    source.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                      f'viewBox="0 0 {width} {height}">{body}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(path), str(source)], check=True)
    source.unlink()


def panel(width, height, fill, stroke=INK, radius=28, inset=4):
    return (f'<rect x="{inset}" y="{inset}" width="{width - 2 * inset}" height="{height - 2 * inset}" rx="{radius}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{2 * inset if stroke else 0}"/>')


def label(x, y, text, size, fill=INK):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" fill="{fill}" '
            f'text-anchor="middle" dominant-baseline="central">{text}</text>')


def apple(cx, cy, r=26, crossed=False):
    body = (f'<circle cx="{cx}" cy="{cy + 3}" r="{r}" fill="#d62828" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{cx - r * 0.35}" cy="{cy - r * 0.3}" r="{r * 0.28}" fill="#ff8a8a"/>'
            f'<rect x="{cx - 3}" y="{cy - r - 10}" width="6" height="16" rx="3" fill="#6e461e"/>'
            f'<ellipse cx="{cx + 11}" cy="{cy - r - 4}" rx="11" ry="6" fill="#3caa3c" stroke="{INK}" stroke-width="3"/>')
    if crossed:
        body = f'<g opacity="0.35">{body}</g>' + (f'<path d="M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} '
                                                   f'L{cx - r} {cy + r}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    return body


def apples(count, x, y, crossed=0, per_row=5, step=64):
    out = ""
    for i in range(count):
        out += apple(x + (i % per_row) * step, y + (i // per_row) * step, crossed=i >= count - crossed)
    return out


def background(path):
    svg(path, 1920, 1080,
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#78befe"/>'
        '<stop offset="1" stop-color="#c8ebff"/></linearGradient></defs>'
        '<rect width="1920" height="1080" fill="url(#sky)"/>'
        '<path d="M0 900 Q480 860 960 900 T1920 890 V1080 H0 Z" fill="#6ebe5a"/>'
        '<circle cx="1760" cy="130" r="70" fill="#ffe680"/>')


def ui_kit(images):
    """The pieces both samples share: answer boxes, marks, keys, buttons."""
    svg(images / "space.png", 160, 160, panel(160, 160, "#ffffff", radius=30))
    svg(images / "space_active.png", 160, 160, panel(160, 160, "none", "#f4a300", radius=30, inset=6))
    svg(images / "mark_correct.png", 160, 160,
        panel(160, 160, "none", "#2a9d4a", radius=30, inset=6) +
        '<circle cx="136" cy="24" r="22" fill="#2a9d4a"/><path d="M124 24 L133 33 L148 15" stroke="#fff" '
        'stroke-width="6" fill="none" stroke-linecap="round"/>')
    svg(images / "mark_wrong.png", 160, 160,
        panel(160, 160, "none", "#d62828", radius=30, inset=6) +
        '<circle cx="136" cy="24" r="22" fill="#d62828"/><path d="M127 15 L145 33 M145 15 L127 33" stroke="#fff" '
        'stroke-width="6" stroke-linecap="round"/>')
    svg(images / "key.png", 120, 120, panel(120, 120, "#fdf6e3", radius=24))
    svg(images / "key_pressed.png", 120, 120, panel(120, 120, "#f4c95d", radius=24))
    svg(images / "button_green.png", 280, 120, panel(280, 120, "#4caf50", radius=30))
    svg(images / "button_green_pressed.png", 280, 120, panel(280, 120, "#2e7d32", radius=30))
    svg(images / "button_red.png", 120, 120, panel(120, 120, "#e76f51", radius=24))


# ---- sounds ------------------------------------------------------------------------------------

def speak(sounds, name, text):
    sounds.mkdir(parents=True, exist_ok=True)
    raw = sounds / f"{name}_raw.wav"
    subprocess.run(["espeak-ng", "-s", "140", "-w", str(raw), text], check=True)
    subprocess.run(["sox", str(raw), "-r", "22050", "-c", "1", str(sounds / f"{name}.wav")], check=True)
    raw.unlink()


def tone(sounds, name, *effect):
    sounds.mkdir(parents=True, exist_ok=True)
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(sounds / f"{name}.wav"), *effect], check=True)


def effects(sounds):
    tone(sounds, "click", "synth", "0.06", "sine", "700", "vol", "0.6", "fade", "0", "0.06", "0.03")
    tone(sounds, "click2", "synth", "0.06", "sine", "820", "vol", "0.6", "fade", "0", "0.06", "0.03")
    tone(sounds, "correct", "synth", "0.25", "sine", "660:990", "fade", "0", "0.25", "0.1")
    tone(sounds, "wrong", "synth", "0.35", "sine", "220", "vol", "0.5", "fade", "0", "0.35", "0.15")
    tone(sounds, "full", "synth", "0.2", "sine", "160", "vol", "0.5", "fade", "0", "0.2", "0.1")
    tone(sounds, "tune", "synth", "0.15", "sine", "523", "synth", "0.15", "sine", "659", ":", "synth", "0.15", "sine",
         "659", ":", "synth", "0.3", "sine", "784", "fade", "0", "0.3", "0.1")


# ---- scene building ----------------------------------------------------------------------------

def comp(kind, enabled=True, **fields):
    out = {"type": kind}
    if not enabled:
        out["enabled"] = False
    if fields:
        out["fields"] = fields
    return out


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=[x, y], sizeDelta=[w, h])


def stretch():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def obj(name, components, children=(), **extra):
    out = {"name": name, "components": list(components)}
    if children:
        out["children"] = list(children)
    out.update(extra)
    return out


def sprite(path):
    return {"path": path, "pixelsPerUnit": 100}


def image(path, enabled=True, hits=True):
    return comp("Image", enabled, sprite=sprite(path), raycastTarget=hits)


def text(value, size, colour=INK, hits=False):
    return comp("Text", text=value, fontSize=size, color=colour, raycastTarget=hits)


def audio(clip=None, on_start=False):
    fields = {"playOnStart": on_start}
    if clip:
        fields["clip"] = f"sounds/{clip}.wav"
    return comp("AudioSource", **fields)


def camera():
    return obj("Main Camera", [comp("Camera", orthographicSize=5.4)], tag="MainCamera", transform={"position": [0, 0, -10]})


def scaler():
    return comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080], screenMatchMode="Expand")


def write_bundle(sample, bundle, key, scene):
    (bundle / "scenes").mkdir(parents=True, exist_ok=True)
    (bundle / "scenes" / "main.json").write_text(json.dumps(scene, indent=1) + "\n")
    files = sorted(p for p in bundle.rglob("*") if p.is_file())
    listing = "".join(f"{hashlib.sha256(p.read_bytes()).hexdigest()}  {p.relative_to(bundle).as_posix()}\n" for p in files)
    catalog = {"version": 1,
               "keys": [{"key": f"examples/build/{key}/main.unity", "bundle": bundle.name, "scene": "scenes/main.json"}],
               "bundles": [{"name": bundle.name, "location": "{BundleRoot}/" + bundle.name,
                            "size": sum(p.stat().st_size for p in files),
                            "sha256": hashlib.sha256(listing.encode()).hexdigest()}]}
    (sample / "catalog.json").write_text(json.dumps(catalog, indent=2) + "\n")


# ---- the calculator exercise -------------------------------------------------------------------

CALC_STAGES = [
    # (name, picture, answer): pictures show the sum with apples to count
    [("Ex1", "3 + 4 =", apples(3, 50, 110, step=56) + label(225, 110, "+", 64) + apples(4, 290, 110, step=56), 7),
     ("Ex2", "9 − 5 =", apples(9, 60, 80, crossed=5, per_row=5, step=58), 4)],
    [("Ex1", "6 + 6 =", apples(6, 50, 80, per_row=3, step=56) + label(250, 110, "+", 64) + apples(6, 320, 80, per_row=3, step=56), 12),
     ("Ex2", "10 − 3 =", apples(10, 40, 80, crossed=3, per_row=5, step=58), 7)],
]


def calc_card(path, equation, picture):
    svg(path, 900, 220, panel(900, 220, "#fffdf5") + picture + label(720, 110, equation, 72))


def calc_space(name, value):
    return obj(name, [rect(0, 0, 160, 160), image("images/space.png"), comp("Button"),
                      comp("CalculatorSpaceAttribute", spaceTextLength=2, value=value)],
               [obj("SpaceText", [stretch(), text("", 80)]),
                obj("Image", [stretch(), image("images/space.png", hits=False)],
                    [obj("ActiveImage", [stretch(), image("images/space_active.png", hits=False)]),
                     obj("ResponseCorrect", [stretch(), image("images/mark_correct.png", hits=False)]),
                     obj("ResponseWrong", [stretch(), image("images/mark_wrong.png", hits=False)])])])


def calc_key(name, x, y, component, caption, picture="key", w=120):
    return obj(name, [rect(x, y, w, 120), image(f"images/{picture}.png"), comp("Button"), component],
               [obj("Pressed", [stretch(), image(f"images/{picture}_pressed.png", enabled=False, hits=False)]),
                obj("Label", [stretch(), text(caption, 64, "#ffffff" if picture != "key" else INK)])])


def calc_scene():
    stages = []
    for number, exercises in enumerate(CALC_STAGES, start=1):
        cards = []
        for row, (name, equation, picture, value) in enumerate(exercises):
            card = f"images/card{number}_{row + 1}.png"
            calc_card(CALC / card, equation, picture)
            cards.append(obj(name, [rect(-100, 120 - 250 * row, 900, 220), image(card, hits=False),
                                    comp("CalculatorAnswerChecker")],
                             [obj("Space", [rect(560, 0, 160, 160)], [calc_space("Answer", value)])]))
        stages.append(obj(f"Stage{number}", [stretch(), comp("CalculatorStageAttribute"), audio(f"instruction{number}", True),
                                             audio("winner"), audio("try_again"), audio()],
                          [obj("Exercise", [rect(0, 120, 1400, 560)], cards)]))
    keys = [calc_key(f"Key{d}", -860 + 150 * d, 0, comp("CalculatorKeypadLogic", keypadValue=d), str(d)) for d in range(10)]
    keys.append(calc_key("Del", 720, 0, comp("CalculatorKeypadDel"), "←", "key"))
    keys.append(calc_key("Submit", 0, 150, comp("CalculatorExerciseCompletion"), "Check", "button_green", 280))
    board = obj("Board", [comp("RectTransform"), comp("Canvas"), scaler()],
                [obj("Background", [stretch(), image("images/background.png", hits=False)]),
                 obj("GameManager", [rect(), comp("CalculatorGameManager"), audio()]),
                 obj("Stage", [stretch()], stages),
                 obj("Keypad", [rect(0, -400, 1880, 140), audio("click")], keys)])
    return {"format": 1, "name": "Calculator", "objects": [camera(), board]}


# ---- the calculator v2 -------------------------------------------------------------------------

def v2_card(path, picture):
    svg(path, 1100, 240, panel(1100, 240, "#fffdf5") + picture)


def v2_space(name, x, answer, digits=2):
    return obj(name, [rect(x, 0, 160, 160), image("images/space.png"), audio("click"),
                      comp("CalculatorV2SpaceAttribute", maxDigits=digits, absoluteAnswerValue=answer)],
               [obj("SpaceText", [stretch(), text("", 80)]),
                obj("ActiveImage", [stretch(), image("images/space_active.png", hits=False)]),
                obj("CorrectImage", [stretch(), image("images/mark_correct.png", hits=False)]),
                obj("WrongImage", [stretch(), image("images/mark_wrong.png", hits=False)])])


def v2_exercise(name, y, card, spaces, equation=None, result=0):
    fields = {"calculatorPrefab": "#Calculator", "isArithmatic": equation is not None}
    if equation is not None:
        fields.update(equations=equation, equationsResult=result)
    return obj(name, [rect(-330, y, 1100, 240), image(card, hits=False), comp("CalculatorV2Exercise", **fields)], spaces)


def v2_calculator():
    svg(V2 / "images" / "calculator.png", 440, 720,
        panel(440, 720, "#3d5a80", radius=40) + '<rect x="30" y="30" width="380" height="70" rx="16" fill="#98c1d9"/>' +
        label(200, 66, "drag me", 34, "#1d3557"))
    keys = []
    for d in range(10):
        col, row = (d - 1) % 3, (d - 1) // 3
        x, y = (-124 + 124 * col, 150 - 124 * row) if d else (0, -222)
        keys.append(obj(f"Key{d}", [rect(x, y, 100, 100), image("images/key.png"), comp("Button"),
                                     comp("CalculatorV2Keynum", keypadValue=d)],
                        [obj("Label", [stretch(), text(str(d), 56)])]))
    keys.insert(0, obj("Close", [rect(172, 296, 80, 80), image("images/button_red.png"), comp("Button")],
                       [obj("Label", [stretch(), text("×", 56, "#ffffff")])]))
    keys.insert(1, obj("Answer", [rect(124, -222, 100, 100), image("images/button_green.png"), comp("Button")],
                       [obj("Label", [stretch(), text("OK", 40, "#ffffff")])]))
    keys.insert(2, obj("Delete", [rect(-124, -222, 100, 100), image("images/key.png"), comp("Button")],
                       [obj("Label", [stretch(), text("←", 56)])]))
    animator = comp("Animator",
                    states=[{"name": "Shown", "clip": "Shown", "length": 1},
                            {"name": "PopUp", "clip": "CalculatorV2PopUpAnim", "length": 0.25},
                            {"name": "Hide", "clip": "CalculatorV2HideAnim", "length": 0.2}],
                    entryState="Shown",
                    parameters=[{"name": "isActive", "type": "Trigger"}, {"name": "isDisable", "type": "Trigger"}],
                    transitions=[{"from": "AnyState", "to": "PopUp", "conditions": [{"parameter": "isActive", "mode": "If"}]},
                                 {"from": "AnyState", "to": "Hide", "conditions": [{"parameter": "isDisable", "mode": "If"}]}])
    return obj("Calculator", [rect(0, 0, 440, 720), image("images/calculator.png"), comp("CanvasGroup"), animator,
                              audio("full"), audio("click"), audio("click2"), comp("CalculatorV2CalculatorLogic")],
               [obj("Container", [stretch()], [obj("Keypad", [stretch()], keys)])],
               # world units: the main camera shows 19.2 x 10.8 of them, centred on the origin
               transform={"position": [6.0, 0.2, 0]})


def v2_scene():
    images = V2 / "images"
    v2_card(images / "card1_1.png", apples(4, 60, 120, step=58) + label(380, 120, "+", 64) +
            f'<rect x="430" y="40" width="160" height="160" rx="30" fill="none" stroke="{INK}" stroke-width="6" '
            f'stroke-dasharray="16 12"/>' + label(660, 120, "=", 64) + apples(9, 720, 90, per_row=5, step=58))
    v2_card(images / "card1_2.png", apples(6, 60, 90, per_row=3, step=58) + label(520, 120, "2 × 3 =", 72))
    v2_card(images / "card2_1.png",
            '<rect x="40" y="70" width="300" height="60" rx="8" fill="#f4c95d" stroke="#2b2d42" stroke-width="4"/>' +
            "".join(f'<rect x="{40 + 30 * i}" y="70" width="4" height="{30 if i % 5 else 45}" fill="#2b2d42"/>' for i in range(11)) +
            label(190, 170, "1 m = 100 cm", 34) + label(520, 120, "m  =  300 cm", 60) + label(345, 120, "", 10))
    v2_card(images / "card2_2.png", apples(10, 60, 90, per_row=5, step=58) + label(620, 120, "+        = 10", 64))
    stage1 = obj("Stage1", [stretch(), comp("StageAttribute"), audio("v2_instruction1", True), audio("tune"),
                            audio("correct"), audio("wrong")],
                 [obj("Exercises", [stretch()],
                      [obj("Panel", [stretch(), comp("Image", color="#00000040", raycastTarget=False)]),
                       v2_exercise("Exercise1", 220, "images/card1_1.png", [v2_space("A", -40, "5")], "A+4", 9),
                       v2_exercise("Exercise2", -100, "images/card1_2.png", [v2_space("B", 300, "6")])])])
    stage2 = obj("Stage2", [stretch(), comp("StageAttribute"), audio("v2_instruction2", True), audio("tune"),
                            audio("correct"), audio("wrong")],
                 [obj("Exercises", [stretch()],
                      [obj("Panel", [stretch(), comp("Image", color="#00000040", raycastTarget=False)]),
                       v2_exercise("Exercise1", 220, "images/card2_1.png", [v2_space("A", 0, "3")], "A[m->cm]", 300),
                       v2_exercise("Exercise2", -100, "images/card2_2.png",
                                   [v2_space("A", 100, "6"), v2_space("B", 360, "4")], "A+B", 10)])])
    # Drawn through the main camera, so that the host's buttons (drawn through theirs) stay on top.
    board = obj("CalculatorV2", [comp("RectTransform"),
                                 comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=10),
                                 scaler()],
                [obj("Background", [stretch(), image("images/background.png", hits=False)]),
                 obj("GameManager", [rect(), comp("CalculatorV2GameManager"), audio()]),
                 obj("Stage", [stretch()], [stage1, stage2])])
    return {"format": 1, "name": "CalculatorV2", "objects": [camera(), board], "templates": [v2_calculator()]}


def main():
    for bundle in (CALC, V2):
        background(bundle / "images" / "background.png")
        ui_kit(bundle / "images")
        effects(bundle / "sounds")
        speak(bundle / "sounds", "winner", "Well done!")
    speak(CALC / "sounds", "instruction1", "Count the apples. Type each answer, then press Check.")
    speak(CALC / "sounds", "instruction2", "Now bigger numbers. Type each answer, then press Check.")
    speak(CALC / "sounds", "try_again", "Not quite. Try again.")
    speak(V2 / "sounds", "v2_instruction1", "Tap a box, and type the missing number on the calculator.")
    speak(V2 / "sounds", "v2_instruction2", "Turn metres into centimetres. Then find two numbers that make ten.")
    write_bundle(HERE, CALC, "calc", calc_scene())
    write_bundle(V2_SAMPLE, V2, "calculator_v2", v2_scene())


if __name__ == "__main__":
    main()
