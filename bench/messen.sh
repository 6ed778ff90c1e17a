# SPDX-License-Identifier: MIT
# What the whole-process benchmarks share; sourced by prozess.sh and wandeln.sh, which set
# `laeufe` (runs per measurement) and `ordner` (their scratch folder).

declare -A sekunden kib
# miss NAME ORT EINGABE WIEDERHOLT VORHER BEFEHL...: runs BEFEHL `laeufe` times (each WIEDERHOLT
# times in a row, for very short ones) in folder ORT with standard input EINGABE, after VORHER (a
# command run untimed before each run, `:` for none); records and prints the median seconds (per
# run) and KiB.
miss() {
  local name=$1 ort=$2 eingabe=$3 wiederholt=$4 vorher=$5
  shift 5
  local zeiten=() speicher=()
  for ((i = 0; i < laeufe; i++)); do
    eval "$vorher"
    local anfang=$EPOCHREALTIME
    for ((j = 0; j < wiederholt; j++)); do
      # Status 1 is the checker's "found something" (the gigabyte line), not a failure.
      (cd "$ort" && /usr/bin/time -f '%M' -o "$ordner/zeit.txt" "$@" < "$ordner/$eingabe" \
        > /dev/null 2>&1) || (($? == 1))
    done
    local ende=$EPOCHREALTIME
    zeiten+=("$(awk "BEGIN { print ($ende - $anfang) / $wiederholt }")")
    speicher+=("$(tail -n 1 "$ordner/zeit.txt")")  # the last line: after "exited with status 1"
  done
  local mitte=$((laeufe / 2 + 1))
  sekunden[$name]=$(printf '%s\n' "${zeiten[@]}" | sort -g | sed -n "${mitte}p")
  kib[$name]=$(printf '%s\n' "${speicher[@]}" | sort -n | sed -n "${mitte}p")
  printf '%-44s %9.4f s %9s KiB\n' "$name" "${sekunden[$name]}" "${kib[$name]}"
}

# verhaeltnis TEXT AUSDRUCK: prints the arithmetic expression's value beside the text.
verhaeltnis() { printf '%-58s %8.2f\n' "$1" "$(awk "BEGIN { print $2 }")"; }
