#!/bin/bash
# Renders every tune of the program folder with FluidSynth and reports, per tune,
# its length in seconds and sixteenths and its peak and RMS level; flags a tune
# that clips, is too quiet, or falls silent for more than two seconds anywhere.
# Then checks the sounds the same way the test does.
#
#   tools/check-media.sh [BUILD_DIR]      (default: build)
# Needs fluidsynth, sox, python3 and the TimGM6mb SoundFont. Not run in CI.
set -euo pipefail
build=${1:-build}
game=$build/game
check=$build/tools/mediacheck/polka-mediacheck
sf2=/usr/share/sounds/sf2/TimGM6mb.sf2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bad=0

printf '%-13s %8s %10s %9s %9s %s\n' tune seconds sixteenths "peak dB" "RMS dB" notes
for mid in mode0 mode1 mode1end mode2 mode3 nrace1 nrace2 nrace3 nrace4 nrace5 srace1 srace2 srace3; do
  f=$game/$mid.mid
  if [ ! -f "$f" ]; then echo "$mid.mid: missing"; bad=1; continue; fi
  read -r _ secs six _ < <("$check" "$f")
  fluidsynth -ni -q -F "$tmp/$mid.wav" -r 44100 "$sf2" "$f" >/dev/null 2>&1
  stat=$(sox "$tmp/$mid.wav" -n stat 2>&1)
  peak=$(awk '/Maximum amplitude/ {print $3}' <<<"$stat")
  minp=$(awk '/Minimum amplitude/ {print -$3}' <<<"$stat")
  rms=$(awk '/RMS     amplitude/ {print $3}' <<<"$stat")
  # Longest run of 0.25 s windows below -50 dBFS within the tune (the render
  # goes on past its end while the last notes die away).
  gap=$(sox "$tmp/$mid.wav" -t raw -e floating-point -b 32 -c 1 -r 4000 - | python3 -c '
import sys, struct, math
d = sys.stdin.buffer.read(); n = min(len(d) // 4, int(float(sys.argv[1]) * 4000))
x = struct.unpack("<%df" % n, d[:n * 4]); w = 1000
run = best = 0
for i in range(0, n - w, w):
    r = math.sqrt(sum(v * v for v in x[i:i + w]) / w)
    run = run + 1 if r < 0.00316 else 0
    best = max(best, run)
print(best * w / 4000)' "$secs")
  notes=""
  awk -v p="$peak" -v m="$minp" 'BEGIN { exit !(p >= 0.999 || m >= 0.999) }' && notes="$notes CLIPS" && bad=1
  awk -v r="$rms" 'BEGIN { exit !(r < 0.01) }' && notes="$notes QUIET" && bad=1
  awk -v g="$gap" 'BEGIN { exit !(g > 2) }' && notes="$notes silent-for-${gap}s" && bad=1
  awk -v p="$peak" -v m="$minp" -v r="$rms" -v s="$secs" -v x="$six" -v n="$mid" -v t="$notes" 'BEGIN {
    if (m > p) p = m
    printf "%-13s %8.1f %10d %9.1f %9.1f%s\n", n ".mid", s, x, 20 * log(p) / log(10), 20 * log(r) / log(10), t }'
done
echo
"$check" "$game" | grep -v '\.mid ' || bad=1
exit $bad
