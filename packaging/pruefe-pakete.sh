#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release packages and plays a short round from each, unpacked as a player would:
# the .deb (from the 'spiel' preset) and, where the Windows build exists, the ZIP under wine.
# Usage: packaging/pruefe-pakete.sh [RELEASE-BUILD-FOLDER]   (after 'cmake --workflow --preset
# spiel', whose build/spiel is the default, or any Release build of the game such as build/bench;
# for the ZIP 'cmake --workflow --preset windows')
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$wurzel/build/spiel}" && pwd)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
# The first two sample questions answered right, then the input ends.
tasten=$'s\n4\n3\n'

(cd "$build" && cpack > "$ordner/cpack.log" 2>&1) || { cat "$ordner/cpack.log"; exit 1; }
deb=$(ls "$build"/vexaro_*.deb)
dpkg-deb -x "$deb" "$ordner/deb"
for pfad in usr/games/vexaro usr/games/vexaro-pruefen usr/games/vexaro-wandeln \
            usr/share/games/vexaro/fragen.dat \
            usr/share/man/man6/vexaro.6.gz usr/share/man/man6/vexaro-pruefen.6.gz \
            usr/share/man/man6/vexaro-wandeln.6.gz \
            usr/share/man/de/man6/vexaro.6.gz usr/share/man/de/man6/vexaro-pruefen.6.gz \
            usr/share/man/de/man6/vexaro-wandeln.6.gz \
            usr/share/doc/vexaro/copyright usr/share/doc/vexaro/changelog.gz \
            usr/share/doc/vexaro/LIESMICH usr/share/doc/vexaro/README.md; do
  [[ -e $ordner/deb/$pfad ]] || { echo "missing in $deb: $pfad"; exit 1; }
done
# Each document as its source says, letter for letter; only CRs may go.
gleich() { # INSTALLED SOURCE [gz]
  local installiert
  if [[ ${3:-} == gz ]]; then installiert=$(gzip -dc "$1" | tr -d '\r'); else installiert=$(tr -d '\r' < "$1"); fi
  [[ $installiert == "$(tr -d '\r' < "$2")" ]] || {
    echo "$1 differs from its source $2:"
    diff <(echo "$installiert") <(tr -d '\r' < "$2") | head -n 5 || true
    exit 1
  }
}
doc=$ordner/deb/usr/share/doc/vexaro
gleich "$doc/LIESMICH" "$wurzel/packaging/LIESMICH-linux.txt"
gleich "$doc/copyright" "$wurzel/packaging/copyright"
gleich "$doc/README.md" "$wurzel/README.md"
gleich "$doc/changelog.gz" "$wurzel/packaging/changelog" gz
for seite in vexaro vexaro-pruefen vexaro-wandeln; do
  gleich "$ordner/deb/usr/share/man/man6/$seite.6.gz" "$wurzel/packaging/man/$seite.6" gz
  gleich "$ordner/deb/usr/share/man/de/man6/$seite.6.gz" "$wurzel/packaging/man/de/$seite.6" gz
done
cmp -s "$ordner/deb/usr/share/games/vexaro/fragen.dat" "$wurzel/beispiel/fragen.dat" ||
  { echo "fragen.dat in $deb differs from beispiel/fragen.dat"; exit 1; }
# Debian's package checker must be there: a missing one would report nothing.
command -v lintian > /dev/null || { echo "lintian not found (Debian: apt-get install lintian)"; exit 1; }
# Debian's package checker: no error and no warning, and none of its hardening tags among the
# info tags (the others may stay). hardening-no-fortify-functions, too, must not come back: each
# program that calls a fortifiable function calls at least one of them into a buffer of a size the
# compiler sees, so that the C library checks it (the converter's read of its temporary file, the
# checker's snprintf).
befunde=$(lintian -I --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: |hardening' || true)
[[ -z $befunde ]] || { echo "lintian on $deb:"; echo "$befunde"; exit 1; }
# Every manual page renders without a warning from groff or man.
for seite in "$ordner"/deb/usr/share/man/man6/*.gz "$ordner"/deb/usr/share/man/de/man6/*.gz; do
  warnungen=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$seite" 2>&1 >/dev/null)
  [[ -z $warnungen ]] || { echo "$seite:"; echo "$warnungen"; exit 1; }
done
ausgabe=$(cd "$ordner/deb/usr/share/games/vexaro" && ../../../games/vexaro <<< "$tasten")
grep -q 'Sie haben "-100" Punkte erreicht.' <<< "$ausgabe" || { echo "$ausgabe"; exit 1; }
# The converter from the package: the sample to a table and back, and to XML and back (with the
# XML library the package depends on), byte for byte.
(cd "$ordner" && deb/usr/games/vexaro-wandeln deb/usr/share/games/vexaro/fragen.dat rund.csv 2> /dev/null &&
  deb/usr/games/vexaro-wandeln rund.csv rund.dat 2> /dev/null &&
  cmp -s rund.dat deb/usr/share/games/vexaro/fragen.dat &&
  deb/usr/games/vexaro-wandeln deb/usr/share/games/vexaro/fragen.dat rund.xml 2> /dev/null &&
  deb/usr/games/vexaro-wandeln rund.xml rund-xml.dat 2> /dev/null &&
  cmp -s rund-xml.dat deb/usr/share/games/vexaro/fragen.dat) || { echo "vexaro-wandeln round trip failed"; exit 1; }
# The XML library comes as a dependency of the package.
dpkg-deb -f "$deb" Depends | grep -q libpugixml || { echo "$deb does not depend on libpugixml"; exit 1; }
echo "$(basename "$deb"): lintian clean and hardened; game, checker, converter, sample, manual pages (en, de) and documents as their sources; plays"

if [[ -d $wurzel/build/windows ]]; then
  (cd "$wurzel/build/windows" && cpack > "$ordner/cpack.log" 2>&1) || { cat "$ordner/cpack.log"; exit 1; }
  zip=$(ls "$wurzel"/build/windows/vexaro-*-windows-x86_64.zip)
  mkdir "$ordner/zip"
  (cd "$ordner/zip" && cmake -E tar xf "$zip")
  inhalt=$(cd "$ordner/zip" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
  erwartet=$(printf "./$(basename "$zip" .zip)/%s " LIESMICH.txt LIZENZ-pugixml.txt LIZENZ.txt \
    fragen.dat vexaro-pruefen.exe vexaro-wandeln.exe vexaro.exe)
  [[ $inhalt == "$erwartet" ]] || { echo "ZIP holds: $inhalt"; exit 1; }
  spielordner="$ordner/zip/$(basename "$zip" .zip)"
  for text in LIESMICH.txt LIZENZ.txt LIZENZ-pugixml.txt; do
    grep -q $'\r$' "$spielordner/$text" || { echo "$text without CR LF"; exit 1; }
  done
  gleich "$spielordner/LIESMICH.txt" "$wurzel/packaging/LIESMICH.txt"
  gleich "$spielordner/LIZENZ.txt" "$wurzel/LICENSE"
  cmp -s "$spielordner/fragen.dat" "$wurzel/beispiel/fragen.dat" ||
    { echo "fragen.dat in $zip differs from beispiel/fragen.dat"; exit 1; }
  ausgabe=$(cd "$spielordner" && "$wurzel/cmake/wine.sh" ./vexaro.exe <<< "$tasten")
  grep -q 'Sie haben "-100" Punkte erreicht.' <<< "$ausgabe" || { echo "$ausgabe"; exit 1; }
  (cd "$spielordner" && "$wurzel/cmake/wine.sh" ./vexaro-wandeln.exe fragen.dat rund.csv 2> /dev/null &&
    "$wurzel/cmake/wine.sh" ./vexaro-wandeln.exe rund.csv rund.dat 2> /dev/null && cmp -s rund.dat fragen.dat &&
    "$wurzel/cmake/wine.sh" ./vexaro-wandeln.exe fragen.dat rund.xml 2> /dev/null &&
    "$wurzel/cmake/wine.sh" ./vexaro-wandeln.exe rund.xml rund-xml.dat 2> /dev/null &&
    cmp -s rund-xml.dat fragen.dat) ||
    { echo "vexaro-wandeln.exe round trip failed"; exit 1; }
  echo "$(basename "$zip"): holds the game, the checker, the converter, LIESMICH.txt, the licences and the sample; plays"
fi
