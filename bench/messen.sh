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

# Interleaved measurements: `merke NAME ORT EINGABE VORHER BEFEHL...` notes one (arguments as for
# `miss`, run once a round); `miss_reihum` then runs every noted one once a round, `laeufe`
# rounds, so that a slow minute of a shared machine falls on all of them alike; records and
# prints the medians as `miss` does.
gemerkt=()
merke() {
  local eintrag
  printf -v eintrag '%q ' "$@"
  gemerkt+=("$eintrag")
}
miss_reihum() {
  declare -A zeitenVon speicherVon
  local eintrag
  for ((runde = 0; runde < laeufe; runde++)); do
    for eintrag in "${gemerkt[@]}"; do
      eval "set -- $eintrag"
      local name=$1 ort=$2 eingabe=$3 vorher=$4
      shift 4
      eval "$vorher"
      local anfang=$EPOCHREALTIME
      (cd "$ort" && /usr/bin/time -f '%M' -o "$ordner/zeit.txt" "$@" < "$ordner/$eingabe" \
        > /dev/null 2>&1) || (($? == 1))
      local ende=$EPOCHREALTIME
      zeitenVon[$name]+="$(awk "BEGIN { print $ende - $anfang }") "
      speicherVon[$name]+="$(tail -n 1 "$ordner/zeit.txt") "
    done
  done
  local mitte=$((laeufe / 2 + 1))
  for eintrag in "${gemerkt[@]}"; do
    eval "set -- $eintrag"
    local name=$1
    sekunden[$name]=$(printf '%s\n' ${zeitenVon[$name]} | sort -g | sed -n "${mitte}p")
    kib[$name]=$(printf '%s\n' ${speicherVon[$name]} | sort -n | sed -n "${mitte}p")
    printf '%-44s %9.4f s %9s KiB\n' "$name" "${sekunden[$name]}" "${kib[$name]}"
  done
  gemerkt=()
}
