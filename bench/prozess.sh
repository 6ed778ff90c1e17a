#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process benchmark: the built game and checker on generated files of N questions (default
# 1,000,000): long records (~128 bytes) and short ones (~19 bytes), beside `cat FILE > /dev/null`
# as the floor and the straightforward loader and round as the comparison; then the bundled
# 16-question sample, process start to exit. Prints the median wall time and peak memory of RUNS
# runs (default 5) each, then the ratios.
# With VORHER=PATH, the game binary at PATH (an earlier build) is measured beside the current one.
# Usage: [VORHER=PATH] bench/prozess.sh [N] [RUNS]   (after: cmake --workflow --preset bench)
set -euo pipefail
anzahl=${1:-1000000}
laeufe=${2:-5}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
spiel=$wurzel/build/bench/vexaro
pruefen=$wurzel/build/bench/vexaro-pruefen
messdaten=$wurzel/build/bench/bench/vexaro_messdaten
for programm in "$spiel" "$pruefen" "$messdaten"; do
  [[ -x $programm ]] || { echo "missing $programm: run 'cmake --workflow --preset bench' first" >&2; exit 1; }
done

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
mkdir lang kurz deutsch zeile klein
"$messdaten" fragen "$anzahl" > lang/fragen.dat
"$messdaten" kurz "$anzahl" > kurz/fragen.dat
"$messdaten" deutsch "$anzahl" > deutsch/fragen.dat
# One line of a gigabyte (sparse: NUL bytes that cost no disk), for the checker's memory.
truncate -s 1G zeile/fragen.dat
cp "$wurzel/beispiel/fragen.dat" klein/fragen.dat
"$messdaten" antworten "$anzahl" > antworten.txt
printf 'e\n' > ende.txt
echo "$anzahl questions: long $(stat -c %s lang/fragen.dat) bytes, short $(stat -c %s kurz/fragen.dat) bytes," \
  "German words $(stat -c %s deutsch/fragen.dat) bytes;" \
  "medians of $laeufe runs; $(nproc) cores"

source "$wurzel/bench/messen.sh"

for art in lang kurz; do
  miss "$art: cat" $art ende.txt 1 : cat fragen.dat
  miss "$art: game, load, menu, end" $art ende.txt 1 : "$spiel"
  if [[ -n ${VORHER:-} ]]; then
    miss "$art: earlier game, load, menu, end" $art ende.txt 1 : "$VORHER"
  fi
  miss "$art: straightforward, load, end" $art ende.txt 1 : "$messdaten" einfach fragen.dat
  miss "$art: checker" $art ende.txt 1 : "$pruefen"
done
miss "deutsch: game, load, menu, end" deutsch ende.txt 1 : "$spiel"
miss "deutsch: checker" deutsch ende.txt 1 : "$pruefen"
miss "zeile: checker, 1 GB line" zeile ende.txt 1 : "$pruefen"
miss "klein: game, 16 questions" klein ende.txt 50 : "$spiel"
miss "klein: straightforward, 16 questions" klein ende.txt 50 : "$messdaten" einfach fragen.dat
miss "lang: game, full round" lang antworten.txt 1 : "$spiel"
miss "lang: straightforward, full round" lang antworten.txt 1 : "$messdaten" einfach fragen.dat

mib() { echo "${kib[$1]} / 1024"; }
groesse_lang=$(stat -c %s lang/fragen.dat)
groesse_kurz=$(stat -c %s kurz/fragen.dat)
echo
verhaeltnis "long: game load / cat (target <= 2.5)" "${sekunden[lang: game, load, menu, end]} / ${sekunden[lang: cat]}"
for art in lang kurz; do
  verhaeltnis "$art: game load / cat" "${sekunden[$art: game, load, menu, end]} / ${sekunden[$art: cat]}"
  if [[ -n ${VORHER:-} ]]; then
    verhaeltnis "$art: earlier game load / cat" "${sekunden[$art: earlier game, load, menu, end]} / ${sekunden[$art: cat]}"
  fi
done
verhaeltnis "long: straightforward / game load (target >= 4)" "${sekunden[lang: straightforward, load, end]} / ${sekunden[lang: game, load, menu, end]}"
for art in lang kurz; do
  groesse=$([[ $art == lang ]] && echo "$groesse_lang" || echo "$groesse_kurz")
  verhaeltnis "$art: game peak / (1.25 x file + 16 MiB) (target <= 1)" \
    "$(mib "$art: game, load, menu, end") / (1.25 * $groesse / 1048576 + 16)"
  verhaeltnis "$art: checker peak MiB (target <= 32)" "$(mib "$art: checker")"
  verhaeltnis "$art: checker / game load (target <= 1.5)" "${sekunden[$art: checker]} / ${sekunden[$art: game, load, menu, end]}"
done
verhaeltnis "deutsch: checker / game load (target <= 1.5)" "${sekunden[deutsch: checker]} / ${sekunden[deutsch: game, load, menu, end]}"
verhaeltnis "1 GB line: checker peak MiB (target <= 32)" "$(mib "zeile: checker, 1 GB line")"
verhaeltnis "16 questions: game / straightforward (target <= 1)" "${sekunden[klein: game, 16 questions]} / ${sekunden[klein: straightforward, 16 questions]}"
verhaeltnis "full round: game / straightforward (target <= 1)" "${sekunden[lang: game, full round]} / ${sekunden[lang: straightforward, full round]}"
