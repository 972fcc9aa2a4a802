#!/usr/bin/env bash
# Plays the end-quiz sample in a real X window (run under xvfb-run) and records the session: made-up
# input taps through the intro, then the answer "8" is chosen inside the answers' web page and the
# Answer button pressed, by xdotool clicks ("click") or by keys in keyboard play ("keys").
#   xvfb_answer.sh click|keys PLAYER CATALOG GAMEDATA INPUT DATA SHOT RECORDING OUT ERR
set -euo pipefail
unset SDL_VIDEODRIVER  # a real X window
how=$1 player=$2 catalog=$3 gamedata=$4 input=$5 data=$6 shot=$7 recording=$8 out=$9 err=${10}
modes=()
[[ $how == keys ]] && modes=(--extra accessModes=keyboard)
"$player" play "$catalog" --host android --extra gameDataJSON="$(cat "$gamedata")" "${modes[@]}" --input "$input" \
  --data "$data" --screenshot "$shot" --after 11 --record "$recording" >"$out" 2>"$err" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Mini-game player" | head -1)
# The first question's views are up once the host hears of the question.
for _ in $(seq 1 300); do
  grep -q "onUnityEndQuizQuestionEvent" "$out" && break
  sleep 0.1
done
sleep 1
if [[ $how == keys ]]; then
  # Keys go to the window under the pointer. The order: the Answer button, the host's two
  # buttons, the answers' page; "8" is the page's third choice.
  xdotool mousemove --window "$window" 5 5
  xdotool key --delay 150 Tab Tab Tab Tab Right Right Return
  sleep 0.5
  xdotool key --delay 150 Tab Return
else
  # 1280 x 720 window: "8" is the third answer box, at the left of the second row.
  xdotool mousemove --window "$window" 323 665 click 1
  sleep 0.5
  xdotool mousemove --window "$window" 1153 622 click 1
fi
wait "$pid"
