#!/usr/bin/env bash
# Whole-process benchmark: the built game on a generated file of N questions (default 1,000,000),
# beside `wc -l` on the same file and the straightforward loader and round as the comparison.
# Prints the median wall time and peak memory of RUNS runs (default 3) each.
# Usage: bench/prozess.sh [N] [RUNS]   (after: cmake --workflow --preset bench)
set -euo pipefail
anzahl=${1:-1000000}
laeufe=${2:-3}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
spiel=$wurzel/build/bench/vexaro
messdaten=$wurzel/build/bench/bench/vexaro_messdaten
for programm in "$spiel" "$messdaten"; do
  [[ -x $programm ]] || { echo "missing $programm: run 'cmake --workflow --preset bench' first" >&2; exit 1; }
done

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
"$messdaten" fragen "$anzahl" > fragen.dat
"$messdaten" antworten "$anzahl" > antworten.txt
printf 'e\n' > ende.txt
echo "$anzahl questions, $(stat -c %s fragen.dat) bytes; medians of $laeufe runs; $(nproc) cores"

# Runs a command RUNS times with the given standard input; prints median seconds and KiB.
miss() {
  local name=$1 eingabe=$2
  shift 2
  local zeiten=() speicher=()
  for ((i = 0; i < laeufe; i++)); do
    /usr/bin/time -f '%e %M' -o zeit.txt "$@" < "$eingabe" > /dev/null
    read -r sekunden kib < zeit.txt
    zeiten+=("$sekunden")
    speicher+=("$kib")
  done
  local mitte=$((laeufe / 2))
  printf '%-34s %8s s %9s KiB\n' "$name" \
    "$(printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$((mitte + 1))p")" \
    "$(printf '%s\n' "${speicher[@]}" | sort -n | sed -n "$((mitte + 1))p")"
}

miss "wc -l" /dev/null wc -l fragen.dat
miss "game: load, menu, end" ende.txt "$spiel"
miss "straightforward: load, end" ende.txt "$messdaten" einfach fragen.dat
miss "game: full round" antworten.txt "$spiel"
miss "straightforward: full round" antworten.txt "$messdaten" einfach fragen.dat
