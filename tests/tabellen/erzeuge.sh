#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Exports fragen.fods with LibreOffice Calc (headless) as the tables spreadsheet users save, into
# the transcript cases of vexaro-wandeln: `;` in UTF-8 and in Windows-1252, `,` in UTF-8, and
# "Text (tab-separated)" as .txt, all of the first sheet; and the second sheet (a teacher's
# layout: extra columns, the right answer before the answers, an empty column) with `;`. Only needed to renew them; the results are checked in, so the
# tests need no office suite. Needs: apt-get install libreoffice-calc-nogui
# Usage: tests/tabellen/erzeuge.sh
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
faelle=$hier/../wandeln
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
# A profile of its own, so that nothing is left in the user's home.
export HOME=$arbeit/heim

# exportiere FALL DATEINAME FILTER-OPTIONEN [BLATT]
# Options: separator, text delimiter, character set, first line; with BLATT (its name) the
# further ones up to the sheet's number: format, language, text quoted, special numbers, as
# shown, formulas, trim blanks, sheet. LibreOffice then names the file after the sheet.
exportiere() {
  local fall=$1 name=$2 optionen=$3 blatt=${4:-} art=${2##*.}
  local filter=csv
  [[ $art == txt ]] && filter=txt
  mkdir -p "$arbeit/$fall"
  soffice --headless --convert-to "$filter:Text - txt - csv (StarCalc):$optionen" \
    --outdir "$arbeit/$fall" "$hier/fragen.fods" > /dev/null
  mkdir -p "$faelle/$fall/vorher"
  mv "$arbeit/$fall/fragen${blatt:+-$blatt}.$art" "$faelle/$fall/vorher/$name"
  echo "$fall/vorher/$name"
}

exportiere libreoffice-semikolon-utf8 tabelle.csv 59,34,76,1
exportiere libreoffice-semikolon-cp1252 tabelle.csv 59,34,1,1
exportiere libreoffice-komma-utf8 tabelle.csv 44,34,76,1
exportiere libreoffice-tabulator-txt tabelle.txt 9,34,76,1
exportiere libreoffice-lehrerblatt tabelle.csv 59,34,76,1,,0,true,true,false,false,false,2 \
  Lehrerblatt
