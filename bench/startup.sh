#!/usr/bin/env bash
# Start-up time to the shown frame window (median of 5 runs), CPU use of the idle
# game with the menu tune playing over 20 s, and its resident memory.
# Runs under Xvfb; needs a built game in build/game.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/game/polkarina}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

Xvfb :97 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=:97
sleep 1

startups=()
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$game" & pid=$!
  # The frame window is shown when its window is mapped and viewable.
  until [[ "$(xwininfo -name 'ポルカリーナ Ver2.00' 2>/dev/null)" == *IsViewable* ]]; do sleep 0.005; done
  t1=$(date +%s%N)
  startups+=($(( (t1 - t0) / 1000000 )))
  kill $pid; wait $pid 2>/dev/null || true
done
median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
echo "start-up to shown frame: ${startups[*]} ms; median ${median} ms"

"$game" & pid=$!
sleep 3
ticks=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' /proc/$pid/stat)
sleep 20
read -r u1 s1 < <(awk '{print $14, $15}' /proc/$pid/stat)
cpu=$(echo "scale=2; 100 * ($u1 + $s1 - $u0 - $s0) / $ticks / 20" | bc)
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
echo "idle with the menu tune: ${cpu}% of one core over 20 s; resident ${rss} kB"
kill $pid; wait $pid 2>/dev/null || true
