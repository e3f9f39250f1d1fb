#!/usr/bin/env bash
# Start-up time to the shown frame window (median of 5 runs), CPU use of the idle
# game with the menu tune playing over 20 s and its resident memory, and CPU
# use of the idle game with music off over 30 s.
# Runs under Xvfb; needs a built game in build/game.
#   GAME      the game's executable (default build/game/polkarina)
#   XDISPLAY  the Xvfb display number (default 97)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${GAME:-build/game/polkarina}")
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
num=${XDISPLAY:-97}

# A copy of the program folder, so that its settings file can be set.
folder=$(mktemp -d)
cp -r "$(dirname "$game")"/. "$folder"/
game="$folder/$(basename "$game")"

Xvfb :$num -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$folder"' EXIT
export DISPLAY=:$num
until xwininfo -root >/dev/null 2>&1; do sleep 0.1; done

startups=()
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$game" & pid=$!
  # The frame window is shown when its window is mapped and viewable.
  until [[ "$(xwininfo -name 'ポルカリーナ Ver2.00' 2>/dev/null)" == *IsViewable* ]]; do
    kill -0 $pid 2>/dev/null || { echo "the game ended before its frame showed" >&2; exit 1; }
    sleep 0.005
  done
  t1=$(date +%s%N)
  startups+=($(( (t1 - t0) / 1000000 )))
  kill $pid; wait $pid 2>/dev/null || true
done
median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
echo "start-up to shown frame: ${startups[*]} ms; median ${median} ms"

ticks=$(getconf CLK_TCK)
# CPU share of the running game over $1 seconds, after 3 s to settle.
idle_cpu() {
  "$game" & pid=$!
  sleep 3
  read -r u0 s0 < <(awk '{print $14, $15}' /proc/$pid/stat)
  sleep "$1"
  read -r u1 s1 < <(awk '{print $14, $15}' /proc/$pid/stat)
  cpu=$(echo "scale=3; 100 * ($u1 + $s1 - $u0 - $s0) / $ticks / $1" | bc)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
}

idle_cpu 20
echo "idle with the menu tune: ${cpu}% of one core over 20 s; resident ${rss} kB"

# Music off ("なし"), as the settings file keeps it.
printf '1\r\n 653\r\n' > "$folder/Pum.Dat"
idle_cpu 30
echo "idle with music off: ${cpu}% of one core over 30 s"
