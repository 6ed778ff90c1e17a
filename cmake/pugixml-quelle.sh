#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches the sources of pugixml, the XML library of the converter, for a cross build (Windows):
# Debian's source package of the version the machine's libpugixml-dev has (else the archive's),
# from the archive apt is configured with, and unpacks its upstream tarball into ZIEL (default
# build/quellen/pugixml, where the build looks without being told). Source entries are made from
# the machine's own package entries in a folder of this run's, so apt's configuration is left as
# it is; the archive's signed indexes vouch for the files. Needs apt-get (Debian); nothing else is
# downloaded. Usage: cmake/pugixml-quelle.sh [ZIEL]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=${1:-$wurzel/build/quellen/pugixml}
if [[ -f $ziel/src/pugixml.cpp ]]; then
  echo "pugixml sources in $ziel"
  exit 0
fi
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
# apt fetches as its own user where it can: the folder must be open to it.
chmod 755 "$arbeit"
mkdir -p "$arbeit/teile" "$arbeit/listen/partial" "$arbeit/zwischen/archives/partial" "$arbeit/paket"
# The configured entries as source entries: deb822 files with the type changed, one-line files
# with each `deb` line made `deb-src`.
touch "$arbeit/sources.list"
for datei in /etc/apt/sources.list.d/*.sources; do
  [[ -f $datei ]] && sed 's/^Types:.*/Types: deb-src/' "$datei" > "$arbeit/teile/$(basename "$datei")"
done
for datei in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $datei ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$datei" >> "$arbeit/sources.list"
done
apt=(apt-get -q -o "Dir::Etc::SourceParts=$arbeit/teile" -o "Dir::Etc::SourceList=$arbeit/sources.list"
     -o "Dir::State::Lists=$arbeit/listen" -o "Dir::Cache=$arbeit/zwischen")
"${apt[@]}" update > "$arbeit/update.log" 2>&1 || { cat "$arbeit/update.log"; exit 1; }
paket=pugixml
version=$(dpkg-query -W -f='${source:Version}' libpugixml-dev 2>/dev/null || true)
[[ -n $version ]] && paket="pugixml=$version"
(cd "$arbeit/paket" && "${apt[@]}" source --download-only "$paket") > "$arbeit/source.log" 2>&1 ||
  { cat "$arbeit/source.log"; exit 1; }
tarball=$(ls "$arbeit"/paket/pugixml_*.orig.tar.*)
mkdir -p "$ziel"
tar -xf "$tarball" -C "$ziel" --strip-components=1
[[ -f $ziel/src/pugixml.cpp ]] || { echo "no src/pugixml.cpp in $(basename "$tarball")"; exit 1; }
echo "pugixml sources from $(basename "$tarball") in $ziel"
