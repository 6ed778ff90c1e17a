#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine: the test runner of the Windows build.
# The first call creates the wine prefix; every call makes sure that one persistent wineserver
# runs, started with its output detached, so that tests neither wait seconds for wine's background
# services nor leave the test runner waiting on pipes those services inherited.
set -e
WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/vexaro-wine-$(id -u)}
WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX WINEDEBUG
# wineserver refuses a prefix folder that does not exist yet, and wine would then start a
# short-lived server of its own.
mkdir -p "$WINEPREFIX"
# wine's programs: on the PATH where a distribution puts them there, else in Debian's wine64.
finde() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/lib/wine/$1" ] && echo "/usr/lib/wine/$1"; } || {
    echo "wine.sh: $1 not found (Debian: apt-get install wine64)" >&2
    exit 127
  }
}
wine=$(finde wine64)
server=$(finde wineserver)
# A prefix is ready once its first start has ended well (the mark); a start that failed leaves a
# half-made prefix behind (seen once in CI: every test then failed in a fraction of a second), so
# it is made anew, once, and a second failure shows what wine said.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.bereit" ]; then
    for versuch in 1 2; do
      "$server" -p </dev/null >/dev/null 2>&1 9>&- || true
      if "$wine" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&-; then
        touch "$WINEPREFIX/.bereit"
        break
      fi
      "$server" -k </dev/null >/dev/null 2>&1 9>&- || true
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
    done
    if [ ! -f "$WINEPREFIX/.bereit" ]; then
      echo "wine.sh: wine could not make its prefix $WINEPREFIX (attempt $versuch):" >&2
      cat "$WINEPREFIX.log" >&2
      exit 1
    fi
  fi
  # What starts here outlives this call: it must not keep the lock either.
  "$server" -p </dev/null >/dev/null 2>&1 9>&- || true
) 9>"$WINEPREFIX.lock"
exec "$wine" "$@"
