#!/usr/bin/env bash
# Plays the bucket sample in a real X window (run under xvfb-run) and drags its first apple into
# the apple basket with xdotool, then presses the host's back button.
#   xvfb_drag.sh PLAYER CATALOG DATA RECORD SHOT OUT ERR
set -euo pipefail
unset SDL_VIDEODRIVER  # a real X window
player=$1 catalog=$2 data=$3 record=$4 shot=$5 out=$6 err=$7
"$player" play "$catalog" --host android --data "$data" --record "$record" --screenshot "$shot" --after 6 \
  >"$out" 2>"$err" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Mini-game player" | head -1)
# The pointer reaches the game once its scene runs: wait for the game manager to start.
for _ in $(seq 1 300); do
  grep -q "Initialize Game" "$err" && break
  sleep 0.1
done
sleep 0.5
# 1280 x 720 window, 72 pixels a world unit: the apple at (-6.5, 2.6), the basket's opening at (-3.5, -2.4).
xdotool mousemove --window "$window" 172 173
sleep 0.2
xdotool mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove --window "$window" $((172 + 18 * step)) $((173 + 30 * step))
  sleep 0.03
done
sleep 0.5
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$window" 48 48 click 1  # the host's back button
wait "$pid"
