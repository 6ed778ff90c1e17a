#!/usr/bin/env bash
# Builds the release packages and plays a short round from each, unpacked as a player would:
# the .deb (from the 'spiel' preset) and, where the Windows build exists, the ZIP under wine.
# Usage: packaging/pruefe-pakete.sh   (after 'cmake --workflow --preset spiel', and for the ZIP
# 'cmake --workflow --preset windows')
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
# The first two sample questions answered right, then the input ends.
tasten=$'s\n4\n3\n'

(cd "$wurzel/build/spiel" && cpack > "$ordner/cpack.log" 2>&1) || { cat "$ordner/cpack.log"; exit 1; }
deb=$(ls "$wurzel"/build/spiel/vexaro_*.deb)
dpkg-deb -x "$deb" "$ordner/deb"
for pfad in usr/games/vexaro usr/games/vexaro-pruefen usr/share/games/vexaro/fragen.dat \
            usr/share/man/man6/vexaro.6.gz; do
  [[ -e $ordner/deb/$pfad ]] || { echo "missing in $deb: $pfad"; exit 1; }
done
ausgabe=$(cd "$ordner/deb/usr/share/games/vexaro" && ../../../games/vexaro <<< "$tasten")
grep -q 'Sie haben "-100" Punkte erreicht.' <<< "$ausgabe" || { echo "$ausgabe"; exit 1; }
echo "$(basename "$deb"): installs game, checker, sample questions and man page; plays"

if [[ -d $wurzel/build/windows ]]; then
  (cd "$wurzel/build/windows" && cpack > "$ordner/cpack.log" 2>&1) || { cat "$ordner/cpack.log"; exit 1; }
  zip=$(ls "$wurzel"/build/windows/vexaro-*-windows-x86_64.zip)
  mkdir "$ordner/zip"
  (cd "$ordner/zip" && cmake -E tar xf "$zip")
  inhalt=$(cd "$ordner/zip" && find . -type f | sort | tr '\n' ' ')
  erwartet=$(printf './%s/%s ' "$(basename "$zip" .zip)" LIESMICH.txt \
    "$(basename "$zip" .zip)" fragen.dat "$(basename "$zip" .zip)" vexaro-pruefen.exe \
    "$(basename "$zip" .zip)" vexaro.exe)
  [[ $inhalt == "$erwartet" ]] || { echo "ZIP holds: $inhalt"; exit 1; }
  spielordner="$ordner/zip/$(basename "$zip" .zip)"
  grep -q $'\r$' "$spielordner/LIESMICH.txt" || { echo "LIESMICH.txt without CR LF"; exit 1; }
  ausgabe=$(cd "$spielordner" && "$wurzel/cmake/wine.sh" ./vexaro.exe <<< "$tasten")
  grep -q 'Sie haben "-100" Punkte erreicht.' <<< "$ausgabe" || { echo "$ausgabe"; exit 1; }
  echo "$(basename "$zip"): holds the game, the checker, LIESMICH.txt and the sample; plays"
fi
