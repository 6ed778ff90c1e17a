#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checker beside an earlier build of it, on the generated files of prozess.sh (N questions,
# default 1,000,000: long records, short ones, German words), the German words with a
# Windows-1252 line at the end of the list (a second reading), one line of a gigabyte, and the
# German words through a pipe. Each file RUNS times (default 9), the two binaries taking turns;
# the CPU time of each run (perf's task-clock, steadier than wall time on a shared machine) and
# the peak memory; medians, and the ratio new / earlier. Through the pipe, `cat` counts with it.
# Usage: bench/pruefen.sh EARLIER-CHECKER [N] [RUNS]   (after: cmake --workflow --preset bench)
set -euo pipefail
vorher=$(realpath "$1")
anzahl=${2:-1000000}
laeufe=${3:-9}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
pruefen=$wurzel/build/bench/vexaro-pruefen
messdaten=$wurzel/build/bench/bench/vexaro_messdaten
for programm in "$pruefen" "$messdaten" "$vorher"; do
  [[ -x $programm ]] || { echo "missing $programm" >&2; exit 1; }
done
command -v perf > /dev/null || { echo "perf is needed (Debian: linux-perf)" >&2; exit 1; }

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$messdaten" fragen "$anzahl" > "$ordner/lang.dat"
"$messdaten" kurz "$anzahl" > "$ordner/kurz.dat"
"$messdaten" deutsch "$anzahl" > "$ordner/deutsch.dat"
{ cat "$ordner/deutsch.dat"; printf 'M\xe4rz?\nA\nB\nC\nD\n1\n'; } > "$ordner/cp1252.dat"
truncate -s 1G "$ordner/zeile.dat"
echo "$anzahl questions; medians of $laeufe runs, CPU time (task-clock) and peak memory"
printf '%-14s %12s %12s %8s %12s %12s\n' file earlier new new/earl "peak earlier" "peak new"

# einmal PROGRAM FILE PIPE: prints "MILLISECONDS KIB" for one run.
einmal() {
  local befehl="'$1' '$2'"
  [[ $3 == rohr ]] && befehl="cat '$2' | '$1' -"
  perf stat -e task-clock -x, -o "$ordner/perf.txt" \
    /usr/bin/time -f '%M' -o "$ordner/zeit.txt" sh -c "$befehl > /dev/null" || (($? == 1))
  echo "$(grep task-clock "$ordner/perf.txt" | cut -d, -f1) $(tail -n 1 "$ordner/zeit.txt")"
}
mitte() { sort -g | sed -n "$((laeufe / 2 + 1))p"; }

for fall in lang kurz deutsch cp1252 zeile deutsch:rohr; do
  datei=$ordner/${fall%%:*}.dat
  art=datei
  [[ $fall == *:rohr ]] && art=rohr
  : > "$ordner/vorher.txt"
  : > "$ordner/neu.txt"
  for ((i = 0; i < laeufe; i++)); do
    einmal "$vorher" "$datei" $art >> "$ordner/vorher.txt"
    einmal "$pruefen" "$datei" $art >> "$ordner/neu.txt"
  done
  v=$(cut -d' ' -f1 "$ordner/vorher.txt" | mitte)
  n=$(cut -d' ' -f1 "$ordner/neu.txt" | mitte)
  vk=$(cut -d' ' -f2 "$ordner/vorher.txt" | mitte)
  nk=$(cut -d' ' -f2 "$ordner/neu.txt" | mitte)
  printf '%-14s %9.1f ms %9.1f ms %8.2f %8s KiB %8s KiB\n' "$fall" "$v" "$n" \
    "$(awk "BEGIN { print $n / $v }")" "$vk" "$nk"
done
