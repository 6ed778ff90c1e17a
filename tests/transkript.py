#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays one recorded session with the real game and compares every byte it writes.

A case is a folder holding:
  fragen.dat   the question file, copied into a fresh working folder (absent: the game finds none)
  args         optional: the arguments, one per line
  stdin        the key presses, piped in whole (absent: no input at all)
  stdout       what the game must write to standard output
  stderr       optional: what it must write to standard error (absent: nothing)
  result       optional: its exit status (absent: 0)
Usage: transkript.py [--vor PROGRAM] [--crlf] GAME CASE
  --vor PROGRAM   run the game through PROGRAM (wine, for a Windows build)
  --crlf          the game writes text-mode output, as on Windows: every line end it writes must
                  reach the output as CR LF, so the recorded LF line ends are expected as CR LF
"""
import os
import shutil
import subprocess
import sys
import tempfile

from fallhilfe import lies, optionen, vergleiche


def main():
    vor, crlf, argumente_hier = optionen(sys.argv[1:])
    spiel, fall = os.path.abspath(argumente_hier[0]), argumente_hier[1]
    argumente = lies(os.path.join(fall, "args")).decode().splitlines()
    with tempfile.TemporaryDirectory() as ordner:
        fragen = os.path.join(fall, "fragen.dat")
        if os.path.isdir(fragen):
            shutil.copytree(fragen, os.path.join(ordner, "fragen.dat"))
        elif os.path.exists(fragen):
            shutil.copyfile(fragen, os.path.join(ordner, "fragen.dat"))
        try:
            lauf = subprocess.run([*vor, spiel, *argumente], cwd=ordner, capture_output=True,
                                  timeout=60,
                                  input=lies(os.path.join(fall, "stdin")))
        except subprocess.TimeoutExpired:
            print("the game did not end: it waits for input that cannot come")
            return 1

    fehler = vergleiche(lauf, fall, ("stdout", "stderr") if crlf else ())
    print("\n".join(fehler) or "transcript matches")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
