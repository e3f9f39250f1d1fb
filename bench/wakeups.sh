#!/usr/bin/env bash
# Wake-ups and CPU of the game in the demo and the music room, beside the
# idle menu for reference. Each case starts the game afresh under Xvfb with
# SDL's dummy output, pinned to two cores, enters the case with the mouse,
# lets it settle, and over SECS seconds reads the process's CPU time
# (/proc/PID/stat, synthesizer and output included) and the UI thread's
# wake-ups (its voluntary context switches, /proc/PID/task/PID/status).
# Several games are measured in turn within each run, for a side-by-side
# figure of two builds.
#
#   bench/wakeups.sh [game ...]      (default build/game/polkarina)
#   RUNS=3 SECS=20 CPUS=0,1 CASES="menu demo room room-song"
#
# Needs Xvfb, xwininfo and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
games=("$@")
[[ ${#games[@]} -gt 0 ]] || games=(build/game/polkarina)
runs=${RUNS:-3}
secs=${SECS:-20}
cpus=${CPUS:-0,1}
cases=${CASES:-menu demo room room-song}
export SDL_AUDIODRIVER=dummy

for tool in Xvfb xwininfo xdotool; do
  command -v $tool >/dev/null || { echo "needs $tool (apt-get install xdotool x11-utils xvfb)"; exit 1; }
done

Xvfb :96 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup() { [[ -n $pid ]] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null; }
trap cleanup EXIT
export DISPLAY=:96
sleep 1

title='ポルカリーナ Ver2.00'
# Clicks at a point given relative to the frame window's top-left corner.
click() {
  local x0 y0
  x0=$(xwininfo -name "$title" | awk '/Absolute upper-left X/ {print $4}')
  y0=$(xwininfo -name "$title" | awk '/Absolute upper-left Y/ {print $4}')
  xdotool mousemove $((x0 + $1)) $((y0 + $2)) click 1
  sleep 0.5
}
# Points of the frame window (640 x 480, no window manager): the game menu,
# its items "デモ鑑賞(&D)" and "音楽鑑賞(&L)", and the room's fifth title.
menu() { click 36 8; }
enter() {
  case $1 in
    menu) ;;
    demo) menu; click 66 123 ;;
    room) menu; click 66 171 ;;
    room-song) menu; click 66 171; click 198 265 ;;
  esac
}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$1/task/$1/status; }

printf '%-10s %-45s %4s %8s %12s\n' case game run cpu% wakeups/s
for c in $cases; do
  for r in $(seq 1 "$runs"); do
    for g in "${games[@]}"; do
      taskset -c "$cpus" "$g" >/dev/null 2>&1 & pid=$!
      until [[ "$(xwininfo -name "$title" 2>/dev/null)" == *IsViewable* ]]; do sleep 0.05; done
      sleep 1
      enter "$c"
      sleep 2
      c0=$(cpu_ticks $pid); w0=$(wakeups $pid); t0=$(date +%s%N)
      sleep "$secs"
      c1=$(cpu_ticks $pid); w1=$(wakeups $pid); t1=$(date +%s%N)
      kill $pid; wait $pid 2>/dev/null || true; pid=
      wall=$(echo "scale=3; ($t1 - $t0) / 1000000000" | bc)
      printf '%-10s %-45s %4d %8.2f %12.1f\n' "$c" "$g" "$r" \
        "$(echo "scale=4; 100 * ($c1 - $c0) / $ticks / $wall" | bc)" \
        "$(echo "scale=2; ($w1 - $w0) / $wall" | bc)"
    done
  done
done
