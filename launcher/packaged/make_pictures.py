#!/usr/bin/env python3
"""Draws the pictures the player ships in its packaged folder: the end-quiz answer box, plain and
chosen, which the battle's web pages show behind each answer. Drawn in the samples' palette (the
bucket sample's outline) with rsvg-convert (librsvg2-bin) at the size a box has on a 1080p
screen; the results are committed, so the player never needs the tool."""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
OUTLINE = "#2B1D0E"
WIDTH, HEIGHT = 600, 150


def box(fill, shine, stroke_width):
    inset = stroke_width / 2 + 2
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="40" fill="%s" stroke="%s" stroke-width="%g"/>'
            '<rect x="%g" y="%g" width="%g" height="30" rx="15" fill="%s" fill-opacity="0.55"/>'
            % (inset, inset, WIDTH - 2 * inset, HEIGHT - 2 * inset, fill, OUTLINE, stroke_width,
               inset + 26, inset + 12, WIDTH - 2 * inset - 52, shine))


def write(name, body):
    svg = HERE / (name + ".svg")
    svg.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                   % (WIDTH, HEIGHT, WIDTH, HEIGHT, body))
    subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-o", str(HERE / (name + ".png")), str(svg)],
                   check=True)
    svg.unlink()


def main():
    write("EndQuizBattle_AnswerBox", box("#FFF6DC", "#FFFFFF", 6))
    write("EndQuizBattle_AnswerBoxActive", box("#FFD54A", "#FFF3B0", 10))


if __name__ == "__main__":
    main()
