#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process benchmark of vexaro-wandeln: every reader and every writer on the same N questions
# (default 300,000 of the long records of prozess.sh), beside the game loading them (load, menu,
# end) and `cat` of each file. Each format's file is written once from the question file (and
# must read back to the same bytes); then, interleaved (one run of each in turn, RUNS rounds,
# default 5, medians): `cat`, the game, every format into a question file (its reader) and the
# question file into every format (its writer), also a table with every cell quoted as
# LibreOffice Calc exports text cells. The ratios against the game's load follow.
# With VORHER=DIR, the converter of an earlier build (DIR holds its vexaro-wandeln) runs every
# conversion in the same rounds, and its ratios are shown beside.
# Then the memory for one line of a gigabyte (the sparse file of prozess.sh, NUL bytes, and one of
# letters), /usr/bin/time's peak of the game and of the converter (table both ways, the GIFT and
# Aiken readers), and of a GIFT question whose text is that line of letters.
# Usage: [VORHER=DIR] bench/wandeln.sh [N] [RUNS]   (after: cmake --workflow --preset bench)
set -euo pipefail
anzahl=${1:-300000}
laeufe=${2:-5}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
spiel=$wurzel/build/bench/vexaro
wandeln=$wurzel/build/bench/vexaro-wandeln
messdaten=$wurzel/build/bench/bench/vexaro_messdaten
for programm in "$spiel" "$wandeln" "$messdaten" ${VORHER:+"$VORHER/vexaro-wandeln"}; do
  [[ -x $programm ]] || { echo "missing $programm: run 'cmake --workflow --preset bench' first" >&2; exit 1; }
done

# The formats: the word of --von and --nach, the ending of its files, and what the converter does
# with it (l: reads it, s: writes it). A new format is one line here.
formate=(
  "fragen dat ls"
  "csv csv ls"
  "aiken txt ls"
  "gift gift ls"
  "arbeitsblatt html s"
)

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
mkdir spiel
"$messdaten" fragen "$anzahl" > quelle.dat
cp quelle.dat spiel/fragen.dat
printf 'e\n' > ende.txt
for eintrag in "${formate[@]}"; do
  read -r wort endung was <<< "$eintrag"
  [[ $was == *s* && $wort != fragen ]] || continue
  "$wandeln" --nach "$wort" quelle.dat "quelle.$endung" 2> /dev/null
  if [[ $was == *l* ]]; then
    "$wandeln" --von "$wort" "quelle.$endung" zurueck.dat 2> /dev/null
    cmp -s quelle.dat zurueck.dat || { echo "$wort: the round trip changed the file" >&2; exit 1; }
    rm zurueck.dat
  fi
done
# Every cell quoted, as LibreOffice Calc exports text cells.
sed 's/;/";"/g; s/^/"/; s/\r$/"\r/' quelle.csv > zitiert.csv
echo "$anzahl questions; medians of $laeufe interleaved runs; $(nproc) cores; load $(cut -d ' ' -f 1-3 /proc/loadavg)"
for datei in quelle.* zitiert.csv; do
  echo "  $datei: $(stat -c %s "$datei") bytes"
done

source "$wurzel/bench/messen.sh"

# A conversion by the current converter and, with VORHER, by the earlier one.
wandlung() {
  local name=$1 von=$2 nach=$3 ein=$4 aus=$5
  merke "$name" . ende.txt "rm -f $aus" "$wandeln" --von "$von" --nach "$nach" "$ein" "$aus"
  # A format the earlier converter does not know yet is measured without it.
  if [[ -n ${VORHER:-} ]] && "$VORHER/vexaro-wandeln" --help 2>&1 | grep -qw -- "$von" &&
    "$VORHER/vexaro-wandeln" --help 2>&1 | grep -qw -- "$nach"; then
    merke "$name (earlier)" . ende.txt "rm -f $aus" "$VORHER/vexaro-wandeln" --von "$von" \
      --nach "$nach" "$ein" "$aus"
  fi
}

merke "cat question file" . ende.txt : cat quelle.dat
merke "game: load, menu, end" spiel ende.txt : "$spiel"
wandlungen=()
for eintrag in "${formate[@]}"; do
  read -r wort endung was <<< "$eintrag"
  if [[ $wort == fragen ]]; then
    wandlung "fragen -> fragen" fragen fragen quelle.dat aus.dat
    wandlungen+=("fragen -> fragen")
    continue
  fi
  merke "cat $wort" . ende.txt : cat "quelle.$endung"
  if [[ $was == *l* ]]; then
    wandlung "$wort -> fragen" "$wort" fragen "quelle.$endung" aus.dat
    wandlungen+=("$wort -> fragen")
  fi
  if [[ $was == *s* ]]; then
    wandlung "fragen -> $wort" fragen "$wort" quelle.dat "aus.$endung"
    wandlungen+=("fragen -> $wort")
  fi
done
wandlung "csv (all quoted) -> fragen" csv fragen zitiert.csv aus.dat
wandlungen+=("csv (all quoted) -> fragen")
miss_reihum

echo
spielzeit=${sekunden[game: load, menu, end]}
for name in "${wandlungen[@]}"; do
  if [[ -n ${sekunden[$name (earlier)]:-} ]]; then
    printf '%-44s %8.2f  earlier %6.2f  now/earlier %6.2f\n' "$name / game load" \
      "$(awk "BEGIN { print ${sekunden[$name]} / $spielzeit }")" \
      "$(awk "BEGIN { print ${sekunden[$name (earlier)]} / $spielzeit }")" \
      "$(awk "BEGIN { print ${sekunden[$name]} / ${sekunden[$name (earlier)]} }")"
  else
    verhaeltnis "$name / game load" "${sekunden[$name]} / $spielzeit"
  fi
done
verhaeltnis "game load / cat" "$spielzeit / ${sekunden[cat question file]}"
echo "targets: every conversion <= 1.5 x the game's load, GIFT <= 2"

# One line of a gigabyte: NUL bytes (sparse, as prozess.sh makes it), and letters.
echo
mkdir -p zeile/nul zeile/text
truncate -s 1G zeile/nul/fragen.dat
head -c 1G /dev/zero | tr '\0' 'x' > zeile/text/fragen.dat
speicher() {  # NAME ORT BEFEHL...: the peak memory of one run, and its status
  local name=$1 ort=$2
  shift 2
  local status=0
  (cd "$ort" && /usr/bin/time -f '%M %e' -o "$ordner/zeit.txt" "$@" < ende.txt > /dev/null 2>&1) ||
    status=$?
  read -r kb s < <(tail -n 1 "$ordner/zeit.txt")
  printf '%-44s %9.1f MiB %7.2f s  status %d\n' "$name" "$(awk "BEGIN { print $kb / 1024 }")" "$s" "$status"
}
cp ende.txt zeile/nul/ && cp ende.txt zeile/text/
for art in nul text; do
  speicher "1 GB line ($art): game" "zeile/$art" "$spiel"
  speicher "1 GB line ($art): fragen -> csv" "zeile/$art" "$wandeln" fragen.dat "$ordner/zeile.csv"
  rm -f zeile.csv
  speicher "1 GB line ($art): csv -> fragen" "zeile/$art" "$wandeln" --von csv fragen.dat "$ordner/zeile.dat"
  rm -f zeile.dat
  # The readers that read lines whole: each must hold the line once.
  for von in gift aiken; do
    speicher "1 GB line ($art): $von -> fragen" "zeile/$art" "$wandeln" --von "$von" fragen.dat \
      "$ordner/zeile.dat"
    rm -f zeile.dat
  done
  if [[ -n ${VORHER:-} ]]; then
    speicher "1 GB line ($art): fragen -> csv (earlier)" "zeile/$art" "$VORHER/vexaro-wandeln" \
      fragen.dat "$ordner/zeile.csv"
    rm -f zeile.csv
    for von in gift aiken; do
      speicher "1 GB line ($art): $von -> fragen (earlier)" "zeile/$art" "$VORHER/vexaro-wandeln" \
        --von "$von" fragen.dat "$ordner/zeile.dat"
      rm -f zeile.dat
    done
  fi
done
# A GIFT question whose text is the line of letters: read and written whole, not refused.
rm -rf zeile/nul
mkdir zeile/frage
{ cat zeile/text/fragen.dat; printf '{=a ~b ~c ~d}\n'; } > zeile/frage/fragen.gift
rm -rf zeile/text
cp ende.txt zeile/frage/
speicher "1 GB GIFT question: gift -> fragen" zeile/frage "$wandeln" fragen.gift "$ordner/zeile.dat"
rm -f zeile.dat
if [[ -n ${VORHER:-} ]]; then
  speicher "1 GB GIFT question: gift -> fragen (earlier)" zeile/frage "$VORHER/vexaro-wandeln" \
    fragen.gift "$ordner/zeile.dat"
  rm -f zeile.dat
fi
echo "target: the converter's peak no more than the game's (<= 1.1 GB), or streamed through"
