#!/usr/bin/env python3
"""Draws the pictures of the animation example and writes its catalog (size and digest of the
bundle folder). Run it again after changing a file of the bundle."""

import hashlib
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
BUNDLE = HERE / "animation"
IMAGES = BUNDLE / "images"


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


def heart(cracked):
    def pixel(x, y):
        u = (x - 31.5) / 22
        v = (30 - y) / 22
        inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
        if not inside:
            return (0, 0, 0, 0)
        if cracked and abs((x - 32) + 0.6 * math.sin(y / 4) * 6) < 2:
            return (60, 10, 20, 255)
        shade = 1 - 0.3 * (y / 64)
        return (230 * shade, 40 * shade, 70 * shade, 255)
    return pixel


def capsule(width, height, colour):
    radius = width / 2

    def pixel(x, y):
        cx = radius - 0.5
        cy = min(max(y, radius), height - radius) - 0.5
        if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
            return (0, 0, 0, 0)
        edge = 0.75 if x < 2 or x > width - 3 else 1
        return (colour[0] * edge, colour[1] * edge, colour[2] * edge, 255)
    return pixel


def folder_digest(folder):
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    lines = "".join(f"{hashlib.sha256(p.read_bytes()).hexdigest()}  {p.relative_to(folder).as_posix()}\n"
                    for p in sorted(files, key=lambda p: p.relative_to(folder).as_posix().encode()))
    return sum(p.stat().st_size for p in files), hashlib.sha256(lines.encode()).hexdigest()


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    write_png(IMAGES / "heart.png", 64, 64, heart(False))
    write_png(IMAGES / "heart_broken.png", 64, 64, heart(True))
    write_png(IMAGES / "limb.png", 16, 64, capsule(16, 64, (70, 110, 200)))
    write_png(IMAGES / "body.png", 40, 80, capsule(40, 80, (240, 170, 60)))
    write_png(IMAGES / "head.png", 48, 48, capsule(48, 48, (250, 220, 180)))
    size, digest = folder_digest(BUNDLE)
    (HERE / "catalog.json").write_text(f"""{{
  "version": 1,
  "keys": [
    {{"key": "examples/build/animation/main.unity", "bundle": "animation", "scene": "scenes/main.json"}}
  ],
  "bundles": [
    {{"name": "animation", "location": "{{BundleRoot}}/animation", "size": {size}, "sha256": "{digest}"}}
  ]
}}
""")


if __name__ == "__main__":
    main()
