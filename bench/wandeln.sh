#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process benchmark of vexaro-wandeln: a table of N rows (default 1,000,000, the long
# records of prozess.sh) converted into a question file, beside the game loading that result
# (load, menu, end) and `cat` of the table as the floor; the table as vexaro-wandeln writes it
# (quoted only where needed) and as LibreOffice writes it (every text cell quoted); then the way
# back, question file to table. Replacing a file (-f) flushes it to the disk first: measured too. Medians of RUNS runs (default 5), wall time and peak memory,
# then the ratios.
# Usage: bench/wandeln.sh [N] [RUNS]   (after: cmake --workflow --preset bench)
set -euo pipefail
anzahl=${1:-1000000}
laeufe=${2:-5}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
spiel=$wurzel/build/bench/vexaro
wandeln=$wurzel/build/bench/vexaro-wandeln
messdaten=$wurzel/build/bench/bench/vexaro_messdaten
for programm in "$spiel" "$wandeln" "$messdaten"; do
  [[ -x $programm ]] || { echo "missing $programm: run 'cmake --workflow --preset bench' first" >&2; exit 1; }
done

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
mkdir spiel
"$messdaten" fragen "$anzahl" > quelle.dat
"$wandeln" quelle.dat tabelle.csv 2> /dev/null
# Every cell quoted, as LibreOffice Calc exports text cells.
sed 's/;/";"/g; s/^/"/; s/\r$/"\r/' tabelle.csv > zitiert.csv
"$wandeln" tabelle.csv spiel/fragen.dat 2> /dev/null
cmp -s quelle.dat spiel/fragen.dat || { echo "round trip changed the file" >&2; exit 1; }
printf 'e\n' > ende.txt
echo "$anzahl rows: table $(stat -c %s tabelle.csv) bytes, quoted $(stat -c %s zitiert.csv) bytes," \
  "question file $(stat -c %s spiel/fragen.dat) bytes; medians of $laeufe runs; $(nproc) cores"

source "$wurzel/bench/messen.sh"

miss "cat table" . ende.txt 1 : cat tabelle.csv
miss "game: load result, menu, end" spiel ende.txt 1 : "$spiel"
miss "table -> question file" . ende.txt 1 "rm -f aus.dat" "$wandeln" tabelle.csv aus.dat
miss "quoted table -> question file" . ende.txt 1 "rm -f aus.dat" "$wandeln" zitiert.csv aus.dat
miss "table -> question file, replacing (-f)" . ende.txt 1 : "$wandeln" -f tabelle.csv aus.dat
miss "question file -> table" . ende.txt 1 "rm -f aus.csv" "$wandeln" quelle.dat aus.csv

echo
verhaeltnis "table -> question file / game load (target <= 2)" \
  "${sekunden[table -> question file]} / ${sekunden[game: load result, menu, end]}"
verhaeltnis "quoted table -> question file / game load (target <= 2)" \
  "${sekunden[quoted table -> question file]} / ${sekunden[game: load result, menu, end]}"
verhaeltnis "table -> question file, replacing / game load" \
  "${sekunden[table -> question file, replacing (-f)]} / ${sekunden[game: load result, menu, end]}"
verhaeltnis "question file -> table / game load" \
  "${sekunden[question file -> table]} / ${sekunden[game: load result, menu, end]}"
verhaeltnis "converter peak MiB, table -> question file" "${kib[table -> question file]} / 1024"
