#!/usr/bin/env python3
"""Draws the bucket sample's pictures (PNG) and records its sounds (espeak-ng, sox).

Run from anywhere; writes into bucket/images and bucket/sounds next to this file. The results
are committed, so the player never needs these tools.
"""
import math
import pathlib
import struct
import subprocess
import zlib

HERE = pathlib.Path(__file__).resolve().parent
IMAGES = HERE / "bucket" / "images"
SOUNDS = HERE / "bucket" / "sounds"


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) with y growing downwards."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                     chunk(b"IEND", b""))


def over(bottom, top):
    """Paints `top` (r, g, b, a) over `bottom`."""
    a = top[3] / 255
    out_a = a + bottom[3] / 255 * (1 - a)
    if out_a == 0:
        return (0, 0, 0, 0)
    mix = [(top[i] * a + bottom[i] * bottom[3] / 255 * (1 - a)) / out_a for i in range(3)]
    return (*mix, out_a * 255)


def disc(cx, cy, r, colour, soft=1.5):
    def shade(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cover = max(0.0, min(1.0, (r - d) / soft + 0.5))
        return (*colour[:3], colour[3] * cover)
    return shade


def layers(*shapes):
    def pixel(x, y):
        out = (0, 0, 0, 0)
        for shape in shapes:
            out = over(out, shape(x, y))
        return out
    return pixel


def lit(colour, cx, cy, r):
    """A disc with a soft highlight towards the top left."""
    base = disc(cx, cy, r, colour)
    def shade(x, y):
        r_, g, b, a = base(x, y)
        k = 1 + 0.35 * max(0, 1 - math.hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) / r)
        return (r_ * k, g * k, b * k, a)
    return shade


def apple(glow):
    shapes = [disc(64, 66, 58, (255, 255, 255, 200))] if glow else []
    shapes += [lit((214, 40, 40, 255), 64, 70, 46),
               lambda x, y: (110, 70, 30, 255) if 60 <= x <= 67 and 14 <= y <= 30 else (0, 0, 0, 0),
               disc(82, 22, 11, (60, 170, 60, 255))]
    return layers(*shapes)


def banana(glow):
    outer, inner = (64, 30, 70), (64, 8, 66)
    def crescent(colour, grow):
        def shade(x, y):
            d_out = math.hypot(x - outer[0], y - outer[1]) - (outer[2] + grow)
            d_in = math.hypot(x - inner[0], y - inner[1]) - (inner[2] - grow)
            inside = d_out < 0 and d_in > 0 and y > 40
            return (*colour[:3], colour[3]) if inside else (0, 0, 0, 0)
        return shade
    shapes = [crescent((255, 255, 255, 200), 8)] if glow else []
    shapes += [crescent((245, 205, 40, 255), 0)]
    return layers(*shapes)


def grapes(glow):
    centres = [(44, 44), (84, 44), (64, 62), (40, 80), (88, 80), (64, 98), (64, 30)]
    shapes = [disc(64, 66, 58, (255, 255, 255, 200))] if glow else []
    shapes += [lit((130, 60, 170, 255), cx, cy, 19) for cx, cy in centres]
    shapes += [disc(64, 14, 8, (60, 170, 60, 255))]
    return layers(*shapes)


def basket(part, full=False):
    """A woven basket, 256x192: the back rim, the front, or the whole basket shown when full."""
    def shade(x, y):
        top, bottom = 60, 184
        if part == "back":
            if 20 <= x <= 236 and 40 <= y <= 76:
                return (120, 72, 30, 255)
            return (0, 0, 0, 0)
        inset = (y - top) * 0.22
        if top <= y <= bottom and 16 + inset <= x <= 240 - inset:
            weave = 25 if ((x // 16) + (y // 16)) % 2 else 0
            colour = (176 - weave, 112 - weave, 48 - weave // 2, 255)
            if full and 60 <= y <= 150:
                # a green tick on the full basket
                u, v = x - 128, y - 110
                if abs(v - (-u * 1.1 + 10)) < 9 and u > -5 and u < 40 or abs(v - (u * 0.9 + 10)) < 9 and -35 < u <= 0:
                    return (60, 200, 80, 255)
            return colour
        return (0, 0, 0, 0)
    return shade


def background():
    def shade(x, y):
        if y > 125 + 4 * math.sin(x / 20):
            return (110, 190, 90, 255)
        t = y / 125
        return (120 + 80 * t, 190 + 40 * t, 255, 255)
    return shade


def panel(colour):
    return lambda x, y: colour


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, draw in [("apple", apple), ("banana", banana), ("grapes", grapes)]:
        write_png(IMAGES / f"{name}.png", 128, 128, draw(False))
        write_png(IMAGES / f"{name}_active.png", 128, 128, draw(True))
    write_png(IMAGES / "basket_back.png", 256, 192, basket("back"))
    write_png(IMAGES / "basket_front.png", 256, 192, basket("front"))
    write_png(IMAGES / "basket_full.png", 256, 192, basket("front", full=True))
    write_png(IMAGES / "wall.png", 16, 16, panel((120, 72, 30, 255)))
    write_png(IMAGES / "background.png", 320, 180, background())
    write_png(IMAGES / "panel.png", 16, 16, panel((40, 50, 90, 230)))
    write_png(IMAGES / "button.png", 16, 16, panel((250, 190, 40, 255)))

    def speak(name, text):
        subprocess.run(["espeak-ng", "-s", "150", "-w", str(SOUNDS / f"{name}.wav"), text], check=True)
        subprocess.run(["sox", str(SOUNDS / f"{name}.wav"), "-r", "22050", "-c", "1", str(SOUNDS / f"{name}_.wav")], check=True)
        (SOUNDS / f"{name}_.wav").replace(SOUNDS / f"{name}.wav")

    def tone(name, *effect):
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", str(SOUNDS / f"{name}.wav"), *effect], check=True)

    speak("instruction", "Put each fruit in its basket.")
    speak("winner", "Well done!")
    speak("time_up", "Time is up!")
    tone("correct", "synth", "0.2", "sine", "880", "fade", "0", "0.2", "0.1")
    tone("wrong", "synth", "0.35", "square", "180", "vol", "0.4", "fade", "0", "0.35", "0.15")
    tone("drop", "synth", "0.15", "pluck", "523")
    tone("pick", "synth", "0.08", "sine", "660", "vol", "0.6")


if __name__ == "__main__":
    main()
