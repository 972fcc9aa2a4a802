#!/usr/bin/env bash
# Plays the memory sample in a real X window (run under xvfb-run) with xdotool clicks as a child
# would: a wrong pair first, then every pair, waiting for the cards to turn back.
#   xvfb_memory.sh PLAYER CATALOG DATA RECORD OUT ERR
set -euo pipefail
unset SDL_VIDEODRIVER  # a real X window
player=$1 catalog=$2 data=$3 record=$4 out=$5 err=$6
slowdown=${XVFB_SLOWDOWN:-1}
"$player" play "$catalog" --host android --data "$data" --record "$record" >"$out" 2>"$err" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Mini-game player" | head -1)
# The pointer reaches the game once its scene runs: wait for the game manager to start.
for _ in $(seq 1 $((300 * slowdown))); do
  grep -q "start time" "$err" && break
  sleep 0.1
done
sleep 0.5
# 1280 x 720 window, 72 pixels a world unit, the world's centre at (640, 360). The waits are
# for a card's turn and the sounds at full speed; XVFB_SLOWDOWN stretches them for slow builds.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep "$(awk -v s="$3" -v f="$slowdown" 'BEGIN { print s * f }')"
}
click 424 266 0.5; click 640 266 1.6                     # apple, banana: a wrong pair
click 424 266 0.5; click 856 497 0.6                     # the apples
click 640 266 0.5; click 424 497 0.6                     # the bananas
click 856 266 0.5; click 640 497 3                       # the grapes; the winner sound, stage 2
click 316 266 0.5; click 748 497 0.6                     # the pears
click 532 266 0.5; click 964 497 0.6                     # the apples
click 748 266 0.5; click 316 497 0.6                     # the grapes
click 964 266 0.5; click 532 497 0.1                     # the bananas
timeout $((30 * slowdown)) tail --pid="$pid" -f /dev/null
wait "$pid"
