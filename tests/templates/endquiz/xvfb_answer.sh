#!/usr/bin/env bash
# Plays the end-quiz sample in a real X window (run under xvfb-run) and records the session: made-up
# input taps through the intro, then xdotool clicks the answer "8" inside the answers' web page and
# the Answer button.
#   xvfb_answer.sh PLAYER CATALOG GAMEDATA INPUT DATA SHOT RECORDING OUT ERR
set -euo pipefail
unset SDL_VIDEODRIVER  # a real X window
player=$1 catalog=$2 gamedata=$3 input=$4 data=$5 shot=$6 recording=$7 out=$8 err=$9
"$player" play "$catalog" --host android --extra gameDataJSON="$(cat "$gamedata")" --input "$input" --data "$data" \
  --screenshot "$shot" --after 11 --record "$recording" >"$out" 2>"$err" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Mini-game player" | head -1)
# The first question's views are up once the host hears of the question.
for _ in $(seq 1 300); do
  grep -q "onUnityEndQuizQuestionEvent" "$out" && break
  sleep 0.1
done
sleep 1
# 1280 x 720 window: "8" is the third answer box, at the left of the second row.
xdotool mousemove --window "$window" 323 665 click 1
sleep 0.5
xdotool mousemove --window "$window" 1153 622 click 1
wait "$pid"
