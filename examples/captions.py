#!/usr/bin/env python3
"""Writes the words of every sample's voice lines into its scenes, as the "caption" of each sound
source that plays one, and brings the catalogs' sizes and digests up to date.

The words are the texts the samples' make_assets.py scripts give espeak-ng (`speak(name, text)`),
so run this after one of them (or a make_scene.py) has written a scene. A host that asks for
captions sees them while the sound plays (docs/access.md).
"""
import ast
import hashlib
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
# Samples whose sounds another sample's script records.
RECORDED_BY = {"calculator_v2": "calculator"}


def literal(node):
    return node.value if isinstance(node, ast.Constant) and isinstance(node.value, str) else None


def speak_calls(tree):
    """{sound name: words} of the speak() calls with literal texts under a syntax tree."""
    words = {}
    for node in ast.walk(tree):
        if not isinstance(node, ast.Call):
            continue
        name = node.func.attr if isinstance(node.func, ast.Attribute) else getattr(node.func, "id", "")
        texts = [literal(a) for a in node.args if literal(a) is not None]
        if name == "speak" and len(texts) >= 2:
            words[texts[0]] = texts[1]
    return words


def spoken(script):
    """{sound name: words} of the voice lines a script records."""
    tree = ast.parse(script.read_text())
    words = speak_calls(tree)
    # Lines made in a loop over a table of the script: "reading%d" % number for each entry.
    if script.parent.name == "speech":
        module = {}
        exec(compile(ast.Module([n for n in tree.body if isinstance(n, ast.Assign) and
                                 any(getattr(t, "id", "") == "STAGES" for t in n.targets)], []), str(script), "exec"), module)
        for number, (sentence, _, _) in enumerate(module["STAGES"], 1):
            words["reading%d" % number] = "Press the microphone and read aloud: %s." % sentence
    return words


def shared_words():
    """The lines that several scripts record with the same words ("winner": "Well done!"); a
    sample that copies one from another gets its words too."""
    said = {}
    for script in HERE.glob("*/make_*.py"):
        for name, text in spoken(script).items():
            said.setdefault(name, []).append(text)
    return {name: texts[0] for name, texts in said.items() if len(texts) > 1 and len(set(texts)) == 1}


def sample_words(sample, shared):
    folder = HERE / RECORDED_BY.get(sample.name, sample.name)
    words = dict(shared)
    for script in sorted(folder.glob("make_*.py")):
        words.update(spoken(script))
    return words


def caption_sources(node, words):
    changed = 0
    if isinstance(node, dict):
        fields = node.get("fields", {})
        if node.get("type") == "AudioSource" and isinstance(fields.get("clip"), str):
            name = pathlib.PurePosixPath(fields["clip"]).stem
            if name in words and fields.get("caption") != words[name]:
                fields["caption"] = words[name]
                changed += 1
        for value in node.values():
            changed += caption_sources(value, words)
    elif isinstance(node, list):
        for value in node:
            changed += caption_sources(value, words)
    return changed


def rewrite(scene, words):
    """Captions a scene file in its own layout; the number of sources captioned."""
    text = scene.read_text()
    data = json.loads(text)
    layout = next(((indent, ascii) for indent in (None, 1, 2, 4) for ascii in (False, True)
                   if json.dumps(data, indent=indent, ensure_ascii=ascii) + "\n" == text), (1, False))
    changed = caption_sources(data, words)
    if changed:
        scene.write_text(json.dumps(data, indent=layout[0], ensure_ascii=layout[1]) + "\n")
    return changed


def update_catalog(sample):
    """The size and digest of every folder bundle of the sample's catalog (docs/catalog-format.md)."""
    catalog = sample / "catalog.json"
    text = catalog.read_text()
    for entry in json.loads(text).get("bundles", []):
        folder = sample / entry["location"].replace("{BundleRoot}/", "")
        if not folder.is_dir() or "sha256" not in entry:
            continue
        files = sorted((p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()), key=lambda f: f.encode())
        listing = "".join(hashlib.sha256((folder / f).read_bytes()).hexdigest() + "  " + f + "\n" for f in files)
        size = sum((folder / f).stat().st_size for f in files)
        text = text.replace('"size": %d' % entry["size"], '"size": %d' % size, 1)
        text = text.replace(entry["sha256"], hashlib.sha256(listing.encode()).hexdigest())
    catalog.write_text(text)


def main():
    shared = shared_words()
    for sample in sorted(p for p in HERE.iterdir() if (p / "catalog.json").is_file()):
        words = sample_words(sample, shared)
        changed = sum(rewrite(scene, words) for scene in sorted(sample.glob("*/scenes/*.json")))
        if changed:
            update_catalog(sample)
            print("%s: %d sound sources captioned" % (sample.name, changed))


if __name__ == "__main__":
    main()
