#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game on a pseudo-terminal, as a person would, and checks that it waits for keys.

It must wait at the menu, after "Antwort: " (which must be on screen before anything is typed),
and at the closing prompt after a clean round; then one Enter ends it with status 0. Then it
plays question files with umlauts and with control characters on a UTF-8 terminal: the player
sees the author's characters, in the question and in the --debug echo, and no byte of the file
controls the terminal.
Usage: terminal.py GAME CHECKER
"""
import locale
import os
import pty
import select
import sys
import tempfile
import time

FRAGEN = b"Erste Frage?\na\nb\nc\nd\n2\nZweite Frage?\na\nb\nc\nd\n4\n"
STILL = 0.7  # seconds of silence that count as waiting


# The file's bytes, and how its question and first answer must show on the screen.
UMLAUTE = "Gr\u00f6\u00dfe f\u00fcr \u00dcbung?"
ANZEIGEN = [
    ("UTF-8", f"{UMLAUTE}\n\u20ac\nB\nC\nD\n1\n".encode("utf-8"), UMLAUTE, "\u20ac"),
    ("UTF-8 mit BOM", f"\ufeff{UMLAUTE}\nA\nB\nC\nD\n1\n".encode("utf-8"), UMLAUTE, "A"),
    ("Windows-1252", f"{UMLAUTE}\n\u20ac\nB\nC\nD\n1\n".encode("cp1252"), UMLAUTE, "\u20ac"),
    ("Steuerzeichen", b"Frage\x1b[2J\x1b]0;HACKED\x07?\nA\x7f\nB\nC\nD\n1\n",
     "Frage?[2J?]0;HACKED??", "A?"),
    # 0x9D and 0x9C are OSC and ST on an 8-bit terminal: a window title, were they let through.
    ("C1 aus Windows-1252", b"Titel\x9d2;TITEL\x9c?\n\xe4\nB\nC\nD\n1\n",
     "Titel\ufffd2;TITEL\u0153?", "\u00e4"),
    ("C1 in UTF-8", "Titel\u009d2;TITEL\u009c?\n\u00e4\nB\nC\nD\n1\n".encode("utf-8"),
     "Titel?2;TITEL??", "\u00e4"),
]


class Sitzung:
    def __init__(self, spiel, ordner, argumente=(), umgebung=None, tasten=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(ordner)
            if tasten is not None:
                # Keys from a pipe, the screen still a terminal.
                lesen, schreiben = os.pipe()
                os.write(schreiben, tasten)
                os.close(schreiben)
                os.dup2(lesen, 0)
            os.execve(spiel, [spiel, *argumente], umgebung or dict(os.environ))
        self.bildschirm = b""

    def lies(self, sekunden):
        ende = time.monotonic() + sekunden
        while (rest := ende - time.monotonic()) > 0:
            bereit, _, _ = select.select([self.fd], [], [], rest)
            if not bereit:
                break
            try:
                daten = os.read(self.fd, 4096)
            except OSError:  # the game has ended and closed the terminal
                break
            if not daten:
                break
            self.bildschirm += daten

    def warte_auf(self, text):
        ende = time.monotonic() + 10
        while text not in self.bildschirm and time.monotonic() < ende:
            self.lies(0.1)
        if text not in self.bildschirm:
            raise AssertionError(f"never shown: {text!r}; screen so far: {self.bildschirm!r}")

    def muss_warten(self, wo):
        """The screen ends where expected, nothing more comes and the game is still running."""
        vorher = len(self.bildschirm)
        self.lies(STILL)
        if len(self.bildschirm) != vorher:
            raise AssertionError(f"{wo}: did not wait, wrote {self.bildschirm[vorher:]!r}")
        if os.waitpid(self.pid, os.WNOHANG) != (0, 0):
            raise AssertionError(f"{wo}: the game ended instead of waiting")

    def tippe(self, text):
        """Types and waits for the terminal's echo, so that the echo is not taken for output."""
        vorher = len(self.bildschirm)
        os.write(self.fd, text)
        echo = text.replace(b"\n", b"\r\n")
        ende = time.monotonic() + 10
        while echo not in self.bildschirm[vorher:] and time.monotonic() < ende:
            self.lies(0.05)


# Terminals by their locale: the character set the screen must get. C and POSIX count as UTF-8
# (a present-day terminal with no locale set).
TERMINALS = [
    ("C.UTF-8", "utf-8"),
    ("C", "utf-8"),
    ("de_DE.ISO-8859-1", "latin-1"),
    ("de_DE@euro", "iso8859-15"),
]


def vorhanden(name):
    if name in ("C", "C.UTF-8"):
        return True
    try:
        alt = locale.setlocale(locale.LC_CTYPE)
        locale.setlocale(locale.LC_CTYPE, name)
        locale.setlocale(locale.LC_CTYPE, alt)
        return True
    except locale.Error:
        return False


def pruefe_anzeige(spiel, lang, zeichensatz):
    umgebung = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    umgebung["LANG"] = lang
    for name, datei, frage, antwort in ANZEIGEN:
        with tempfile.TemporaryDirectory() as ordner:
            with open(os.path.join(ordner, "fragen.dat"), "wb") as f:
                f.write(datei)
            sitzung = Sitzung(spiel, ordner, ["--debug"], umgebung)
            sitzung.warte_auf(b"[E]Ende\r\n")
            sitzung.tippe(b"s\n")
            sitzung.warte_auf(b"Antwort: ")
            sitzung.tippe(b"1\n")
            sitzung.warte_auf(b"Druecken sie zum Beenden ENTER\r\n")
            sitzung.tippe(b"\n")
            sitzung.lies(0.5)
            os.waitpid(sitzung.pid, 0)
            bild = sitzung.bildschirm
            frage = frage.encode(zeichensatz, errors="replace")
            antwort = antwort.encode(zeichensatz, errors="replace")
            for zeile in (b"DEBUG: " + frage + b"\r\n", b"\r\n" + frage + b"\r\n1) " + antwort + b"\r\n"):
                if zeile not in bild:
                    raise AssertionError(f"{lang}, {name}: {zeile!r} not on screen: {bild!r}")
            gesteuert = [b for b in bild if (b < 0x20 and b not in b"\r\n\t") or b == 0x7F]
            if zeichensatz != "utf-8":
                # An 8-bit terminal takes 0x80 to 0x9F as controls.
                gesteuert += [b for b in bild if 0x80 <= b <= 0x9F]
            else:
                gesteuert += [z for z in bild.decode("utf-8") if 0x80 <= ord(z) <= 0x9F]
            if gesteuert or b"\xef\xbb\xbf" in bild:
                raise AssertionError(f"{lang}, {name}: control bytes or a byte order mark reached the screen: {bild!r}")
    print(f"{lang}: texts from question files show as their authors wrote them, and control nothing")


def pruefe_tasten_aus_rohr(spiel):
    """Whether output is a terminal is asked of standard output, not of the keyboard's input."""
    name, datei, frage, antwort = ANZEIGEN[3]
    with tempfile.TemporaryDirectory() as ordner:
        with open(os.path.join(ordner, "fragen.dat"), "wb") as f:
            f.write(datei)
        sitzung = Sitzung(spiel, ordner, [], dict(os.environ, LANG="C.UTF-8"), b"s\n1\n\n")
        sitzung.warte_auf(b"Druecken sie zum Beenden ENTER\r\n")
        sitzung.lies(0.3)
        os.waitpid(sitzung.pid, 0)
        if frage.encode() not in sitzung.bildschirm or b"\x1b" in sitzung.bildschirm:
            raise AssertionError(f"keys from a pipe: the screen got {sitzung.bildschirm!r}")
    print("keys from a pipe: the screen is still treated as a terminal")


def pruefe_bericht(pruefen, lang, zeichensatz):
    """The checker's report on a terminal: its quotes in the terminal's set, no control."""
    with tempfile.TemporaryDirectory() as ordner:
        with open(os.path.join(ordner, "fragen.dat"), "wb") as f:
            f.write("Frage?\nA\nB\nC\nD\nvier \u00e4\x1b[2J\n".encode("utf-8"))
        umgebung = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        umgebung["LANG"] = lang
        sitzung = Sitzung(pruefen, ordner, ["fragen.dat"], umgebung)
        sitzung.warte_auf(b"das Spiel laedt 1 Frage")
        sitzung.lies(0.3)
        os.waitpid(sitzung.pid, 0)
        zitat = '(Zeile 6: "vier \u00e4\\x1B[2J")'.encode(zeichensatz)
        if zitat not in sitzung.bildschirm or b"\x1b" in sitzung.bildschirm:
            raise AssertionError(f"{lang}: the checker's report showed {sitzung.bildschirm!r}")
    print(f"{lang}: the checker quotes in the terminal's characters")


def main():
    spiel = os.path.abspath(sys.argv[1])
    pruefen = os.path.abspath(sys.argv[2])
    for lang, zeichensatz in TERMINALS:
        if vorhanden(lang):
            pruefe_anzeige(spiel, lang, zeichensatz)
            pruefe_bericht(pruefen, lang, zeichensatz)
        else:
            print(f"{lang}: locale not made here, skipped (localedef makes it)")
    pruefe_tasten_aus_rohr(spiel)
    with tempfile.TemporaryDirectory() as ordner:
        with open(os.path.join(ordner, "fragen.dat"), "wb") as datei:
            datei.write(FRAGEN)
        sitzung = Sitzung(spiel, ordner)

        sitzung.warte_auf(b"[E]Ende\r\n")
        sitzung.muss_warten("menu")
        sitzung.tippe(b"\n")  # Enter alone changes nothing
        sitzung.muss_warten("menu after Enter")
        if not sitzung.bildschirm.endswith(b"[E]Ende\r\n\r\n"):
            raise AssertionError(f"Enter alone changed the screen: {sitzung.bildschirm[-80:]!r}")
        sitzung.tippe(b"s\n")

        for frage, antwort in ((b"Erste Frage?", b"2\n"), (b"Zweite Frage?", b"4\n")):
            sitzung.warte_auf(frage)
            sitzung.warte_auf(b"Antwort: ")
            if not sitzung.bildschirm.endswith(b"Antwort: "):
                raise AssertionError(f"prompt not last on screen: {sitzung.bildschirm[-80:]!r}")
            sitzung.muss_warten(f"prompt of {frage!r}")
            sitzung.tippe(antwort)

        sitzung.warte_auf(b"Druecken sie zum Beenden ENTER\r\n")
        if b'Sie haben "40" Punkte erreicht.' not in sitzung.bildschirm:
            raise AssertionError(f"wrong score: {sitzung.bildschirm[-200:]!r}")
        sitzung.muss_warten("closing prompt")
        sitzung.tippe(b"\n")

        ende = time.monotonic() + 10
        while time.monotonic() < ende:
            sitzung.lies(0.1)
            pid, status = os.waitpid(sitzung.pid, os.WNOHANG)
            if pid:
                if os.waitstatus_to_exitcode(status) != 0:
                    raise AssertionError(f"exit status {os.waitstatus_to_exitcode(status)}")
                print("the game waited at the menu, at each prompt and at the end")
                return 0
        raise AssertionError("Enter at the closing prompt did not end the game")


if __name__ == "__main__":
    sys.exit(main())
