#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the game, the checker and the converter in ways that must end cleanly, and checks the exact exit status
and standard error of each: files that cannot be read (missing, a device, a failing read, no
permission), wrong calls, standard input that fails (a folder, a closed descriptor), standard
output that fails (a full device, a closed descriptor, a pipe without reader, a file size limit
reached at the answer prompt), a worksheet's answer key beyond what it keeps in memory, with and
without a temporary folder, a question file larger than the memory allows and one that just
fits, and a question file that is a pipe kept open after its list has ended. Every run that could
wait for a key nobody presses has a time limit.

Usage: ablaeufe.py [--vor EMULATOR...] [--nur-portabel] [--ohne-speichergrenze] VEXARO PRUEFEN
                   WANDELN
"""
import argparse
import os
import re
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SATZ = b"Frage?\nA\nB\nC\nD\n2\n"
ENDE = b"Druecken sie zum Beenden ENTER\n"
MENUE = b"MENUE\n[S]Start\n[I]Info\n[C]Credits\n[E]Ende\n"
SPEICHERGRENZE = 256 << 20  # address space; the question file below is four times that
PASSEND = 150 << 20  # a file that fits in it, if its image is no larger than the file
# Files run under an address-space limit: their size, and the limit.
SPEICHERFAELLE = {
    "riesig": (4 * SPEICHERGRENZE, SPEICHERGRENZE),
    "passend": (PASSEND, SPEICHERGRENZE),
    "zeile": (300 << 20, 64 << 20),
    "viele": (None, 64 << 20),  # half a million short questions, more than the limit held
}
VIELE = SATZ * 500_000
WARTEZEIT = 10  # seconds a run that must end by itself may take

# name, program, arguments, what fragen.dat is, keys (bytes, or "ordner"/"zu"/"offen": standard
# input a folder, closed, or a pipe held open without data), how stdout goes, expected status,
# expected standard error (bytes or a pattern; None: not checked), expected standard output
# (None: not checked), runs on Linux only.
FAELLE = [
    ("spiel-datei-fehlt", "spiel", [], None, b"\n", "rohr", 1,
     b"Datei 'fragen.dat' nicht gefunden\n", ENDE, False),
    # Opens as a file, but its first read fails with EIO.
    ("spiel-lesefehler", "spiel", [], "/proc/self/mem", b"\n", "rohr", 1,
     b"Datei 'fragen.dat' kann nicht gelesen werden: Ein-/Ausgabefehler\n", ENDE, True),
    ("spiel-passt-knapp", "spiel", [], "passend", b"e\n", "rohr", 0, b"", MENUE + ENDE, True),
    ("spiel-eingabe-ordner", "spiel", [], SATZ, "ordner", "rohr", 1,
     b"vexaro: Eingabe fehlgeschlagen: ist ein Ordner\n", MENUE, True),
    ("spiel-eingabe-geschlossen", "spiel", [], SATZ, "zu", "rohr", 1,
     b"vexaro: Eingabe fehlgeschlagen: ist geschlossen\n", MENUE, True),
    # The end of the input is no error: it ends the menu as Ende does.
    ("spiel-eingabe-leer", "spiel", [], SATZ, b"", "rohr", 0, b"", MENUE + ENDE, False),
    ("spiel-ausgabe-ohne-leser", "spiel", [], SATZ, b"e\n", "ohne-leser", 1,
     b"vexaro: Ausgabe fehlgeschlagen: der Empfaenger hat die Verbindung geschlossen\n", None,
     True),
    ("spiel-ausgabe-voll-ohne-tasten", "spiel", [], SATZ, "offen", "voll", 1,
     b"vexaro: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    # The file size limit is reached exactly where the answer prompt begins: the prompt is the
    # first write that fails, and the game must see that before it waits for an answer.
    ("spiel-ausgabe-scheitert-am-prompt", "spiel", [], SATZ, "offen", "grenze", 1,
     b"vexaro: Ausgabe fehlgeschlagen: die Datei ist zu gross\n", None, True),
    ("spiel-geraet-statt-datei", "spiel", [], "/dev/zero", b"\n", "rohr", 1,
     b"Datei 'fragen.dat' nicht gefunden\n", ENDE, True),
    ("spiel-zu-gross", "spiel", [], "riesig", b"\n", "rohr", 1,
     b"Datei 'fragen.dat' ist zu gross\n", ENDE, True),
    ("spiel-ausgabe-voll", "spiel", [], SATZ, b"s\n2\n\n", "voll", 1,
     b"vexaro: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    ("spiel-ausgabe-geschlossen", "spiel", [], SATZ, b"s\n2\n\n", "zu", 1,
     b"vexaro: Ausgabe fehlgeschlagen: ist geschlossen\n", None, True),
    ("pruefen-sauber", "pruefen", [], SATZ, b"", "rohr", 0, b"",
     b"fragen.dat: das Spiel laedt 1 Frage\n", False),
    ("pruefen-warnung", "pruefen", [], b"F\nA\nB\nC\nD\n5\n", b"", "rohr", 1, b"", None, False),
    ("pruefen-hilfe", "pruefen", ["-h"], None, b"", "rohr", 0, b"", None, False),
    ("pruefen-zwei-dateien", "pruefen", ["fragen.dat", "fragen.dat"], SATZ, b"", "rohr", 2,
     b"vexaro-pruefen: mehr als eine Datei genannt\n"
     b"Aufruf: vexaro-pruefen [--] [DATEI] (-h fuer Hilfe)\n", b"", False),
    ("pruefen-unbekannte-option", "pruefen", ["-x"], SATZ, b"", "rohr", 2,
     b"vexaro-pruefen: unbekannte Option '-x'; ein Dateiname, der mit - beginnt, steht nach --\nAufruf: vexaro-pruefen [--] [DATEI] (-h fuer Hilfe)\n",
     b"", False),
    ("pruefen-hilfe-lang", "pruefen", ["--help"], None, b"", "rohr", 0, b"", None, False),
    # After "--" a name that starts with "-" is a file's.
    ("pruefen-optionen-zu-ende", "pruefen", ["--", "-x"], SATZ, b"", "rohr", 2,
     b"vexaro-pruefen: Datei '-x' kann nicht gelesen werden: nicht gefunden\n", b"", False),
    # "-" is standard input, read as bytes (a Ctrl-Z would end it in a Windows text stream).
    ("pruefen-standardeingabe", "pruefen", ["-"], None, b"Frage\x1a?\nA\nB\nC\nD\n2\n", "rohr",
     1, b"", b"-:1: Warnung: Steuerzeichen 0x1A in der Zeile; auf einem Terminal zeigt das Spiel "
     b"dafuer ?\n-: das Spiel laedt 1 Frage\n", False),
    # Nothing of a file's name reaches standard error raw: it would retitle the terminal.
    ("pruefen-name-mit-steuerzeichen", "pruefen", ["nix\x1b]2;AUCH\x07.dat"], None, b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'nix\\x1B]2;AUCH\\x07.dat' kann nicht gelesen werden: nicht gefunden\n",
     b"", True),
    # A pipe without "-" is not read: the message names the way to it.
    ("pruefen-datei-fehlt", "pruefen", [], None, b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: nicht gefunden (ohne DATEI "
     b"wird fragen.dat geprueft; - liest die Standardeingabe)\n", b"",
     False),
    ("pruefen-ordner", "pruefen", [], "ordner", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: ist ein Ordner\n", b"",
     False),
    ("pruefen-geraet", "pruefen", [], "/dev/zero", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: keine regulaere Datei\n",
     b"", True),
    # One line of a gigabyte: the checker keeps only the start of a line, whatever its length.
    ("pruefen-riesige-zeile", "pruefen", [], "riesig", b"", "rohr", 1, b"",
     b"fragen.dat:1: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     b"stellt sie mit leeren Antworten und Loesung 0\nfragen.dat: das Spiel laedt 1 Frage\n",
     True),
    # A line of 300 MB with 64 MiB of address space: the checker's memory does not grow with it.
    ("pruefen-lange-zeile-wenig-speicher", "pruefen", [], "zeile", b"", "rohr", 1, b"",
     b"fragen.dat:1: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     b"stellt sie mit leeren Antworten und Loesung 0\nfragen.dat: das Spiel laedt 1 Frage\n",
     True),
    # /proc/self/mem opens, but reading its start fails: a read error, not the end of the file.
    ("pruefen-lesefehler", "pruefen", [], "/proc/self/mem", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: Ein-/Ausgabefehler\n", None,
     True),
    ("pruefen-ausgabe-voll", "pruefen", [], SATZ, b"", "voll", 2,
     b"vexaro-pruefen: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    ("pruefen-ausgabe-geschlossen", "pruefen", [], SATZ, b"", "zu", 2,
     b"vexaro-pruefen: Ausgabe fehlgeschlagen: ist geschlossen\n", None, True),
    # Shuffled, every question is held: running out of memory says why.
    ("wandeln-mischen-zu-wenig-speicher", "wandeln",
     ["--mischen", "--saat", "1", "fragen.dat", "aus.csv"], "viele", b"", "rohr", 2,
     b"vexaro-wandeln: zu wenig Speicher (zum Mischen werden alle Fragen gehalten)\n", b"", True),
    # The converter's output on standard output fails: the failure, and no word of success first.
    ("wandeln-ausgabe-voll", "wandeln", ["fragen.dat", "-"], SATZ, b"", "voll", 2,
     b"vexaro-wandeln: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    ("wandeln-ausgabe-geschlossen", "wandeln", ["fragen.dat", "-"], SATZ, b"", "zu", 2,
     b"vexaro-wandeln: Ausgabe fehlgeschlagen: ist geschlossen\n", None, True),
]


def lege_an(ordner, datei):
    ziel = os.path.join(ordner, "fragen.dat")
    if datei is None:
        return
    if isinstance(datei, bytes):
        with open(ziel, "wb") as f:
            f.write(datei)
    elif datei == "ordner":
        os.mkdir(ziel)
    elif datei == "viele":
        with open(ziel, "wb") as f:
            f.write(VIELE)
    elif datei in SPEICHERFAELLE:
        # Sparse: NUL bytes that cost no disk.
        with open(ziel, "wb") as f:
            f.truncate(SPEICHERFAELLE[datei][0])
    else:
        os.symlink(datei, ziel)


def passt(ist, soll):
    return soll.fullmatch(ist) is not None if isinstance(soll, re.Pattern) else ist == soll


def pruefe_fall(vor, programme, fall):
    """Runs one row of FAELLE; returns what differed from it."""
    (_, programm, argumente, datei, tasten, ausgabe, status, stderr, stdout, _) = fall
    ordner = tempfile.mkdtemp(prefix="vexaro_ablauf_")
    offen = []  # descriptors held here for the run, closed after it
    try:
        lege_an(ordner, datei)
        ziel = {"rohr": subprocess.PIPE, "zu": subprocess.DEVNULL}.get(ausgabe)
        if ausgabe == "voll":
            ziel = os.open("/dev/full", os.O_WRONLY)
            offen.append(ziel)
        elif ausgabe == "ohne-leser":
            leser, ziel = os.pipe()
            os.close(leser)
            offen.append(ziel)
        elif ausgabe == "grenze":
            ziel = os.open(os.path.join(ordner, "ausgabe"), os.O_WRONLY | os.O_CREAT, 0o644)
            offen.append(ziel)
        # Where the file size limit falls: the menu, after "s", and the question above the prompt.
        grenze = len(MENUE) + len(b"Frage?\n1) A\n2) B\n3) C\n4) D\n")
        eingabe, quelle = None, None
        if isinstance(tasten, bytes):
            eingabe = tasten
        elif tasten == "ordner":
            quelle = os.open(ordner, os.O_RDONLY)
            offen.append(quelle)
        elif tasten == "offen":
            quelle, schreiber = os.pipe()
            os.write(schreiber, b"s\n")
            offen += [quelle, schreiber]

        def vorher():
            if datei in SPEICHERFAELLE:
                speicher = SPEICHERFAELLE[datei][1]
                resource.setrlimit(resource.RLIMIT_AS, (speicher, speicher))
            if ausgabe == "zu":
                os.close(1)
            if tasten == "zu":
                os.close(0)
            if ausgabe == "ohne-leser":
                signal.signal(signal.SIGPIPE, signal.SIG_IGN)
            if ausgabe == "grenze":
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (grenze, grenze))

        try:
            lauf = subprocess.run(vor + [programme[programm]] + argumente, cwd=ordner,
                                  input=eingabe, stdin=quelle, stdout=ziel,
                                  stderr=subprocess.PIPE,
                                  timeout=WARTEZEIT if tasten == "offen" else 60,
                                  preexec_fn=vorher if os.name == "posix" else None)
        except subprocess.TimeoutExpired:
            return ["did not end by itself: it waits for a key nobody can press"]
        ist_stderr = lauf.stderr.replace(b"\r\n", b"\n")
        ist_stdout = (lauf.stdout or b"").replace(b"\r\n", b"\n")
        fehlt = []
        if lauf.returncode != status:
            fehlt.append(f"status {lauf.returncode}, expected {status}")
        if stderr is not None and not passt(ist_stderr, stderr):
            fehlt.append(f"stderr {ist_stderr!r}, expected {stderr!r}")
        if stdout is not None and ausgabe == "rohr" and ist_stdout != stdout:
            fehlt.append(f"stdout {ist_stdout!r}, expected {stdout!r}")
        return fehlt
    finally:
        for fd in offen:
            os.close(fd)
        shutil.rmtree(ordner, ignore_errors=True)


def lies_bis(rohr, ende, frist):
    """Reads from a pipe until `ende` has come or the time is up; returns what came."""
    gelesen = b""
    while ende not in gelesen and time.monotonic() < frist:
        bereit, _, _ = select.select([rohr], [], [], max(0.0, frist - time.monotonic()))
        if not bereit:
            break
        stueck = os.read(rohr.fileno(), 65536)
        if not stueck:
            break
        gelesen += stueck
    return gelesen


def pruefe_rohr_als_fragendatei(vor, spiel):
    """A named pipe as question file whose writer keeps it open after the empty line that ends
    the list (with a record after it in the same write): the menu must come without the pipe's
    end, and only the record before the empty line is played."""
    ordner = tempfile.mkdtemp(prefix="vexaro_ablauf_")
    schreiber = None
    lauf = None
    try:
        rohr = os.path.join(ordner, "fragen.dat")
        os.mkfifo(rohr)
        lauf = subprocess.Popen(vor + [spiel], cwd=ordner, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        frist = time.monotonic() + WARTEZEIT
        while schreiber is None and time.monotonic() < frist and lauf.poll() is None:
            try:
                schreiber = os.open(rohr, os.O_WRONLY | os.O_NONBLOCK)
            except OSError:  # no reader yet
                time.sleep(0.01)
        if schreiber is None:
            lauf.kill()
            return [f"never opened the pipe; stderr {lauf.communicate()[1]!r}"]
        os.write(schreiber, SATZ + b"\n" + b"Danach?\nA\nB\nC\nD\n1\n")
        menue = lies_bis(lauf.stdout, MENUE, frist)
        if menue != MENUE:
            lauf.kill()
            return [f"no menu while the pipe stays open: {menue!r}"]
        lauf.stdin.write(b"s\n2\n\n")
        lauf.stdin.close()
        rest = lies_bis(lauf.stdout, ENDE, frist)
        try:
            status = lauf.wait(max(0.1, frist - time.monotonic()))
        except subprocess.TimeoutExpired:
            lauf.kill()
            return [f"did not end; stdout {rest!r}"]
        soll = (b"Frage?\n1) A\n2) B\n3) C\n4) D\nAntwort: Ergebnis ist richtig\n"
                b"Sie haben \"20\" Punkte erreicht.\n" + ENDE)
        fehlt = []
        if status != 0:
            fehlt.append(f"status {status}, expected 0")
        if rest.replace(b"\r\n", b"\n") != soll:
            fehlt.append(f"stdout {rest!r}, expected {soll!r}")
        return fehlt
    finally:
        if lauf is not None and lauf.poll() is None:
            lauf.kill()
            lauf.wait()
        if lauf is not None:
            for strom in (lauf.stdout, lauf.stderr):
                strom.close()
        if schreiber is not None:
            os.close(schreiber)
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_ohne_leserecht(spiel, pruefen):
    """A question file its reader may not read: the game says "nicht gefunden" (as for every
    unusable file), the checker names the reason. As root, the programs run as nobody."""
    if os.name != "posix":
        return None
    vor = []
    if os.geteuid() == 0:
        setpriv = shutil.which("setpriv")
        if setpriv is None:
            return None
        vor = [setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"]
    ordner = tempfile.mkdtemp(prefix="vexaro_ablauf_")
    try:
        os.chmod(ordner, 0o755)
        datei = os.path.join(ordner, "fragen.dat")
        with open(datei, "wb") as f:
            f.write(SATZ)
        os.chmod(datei, 0o200)
        fehlt = []
        for programm, status, stderr in [
                (spiel, 1, b"Datei 'fragen.dat' nicht gefunden\n"),
                (pruefen, 2, b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: "
                             b"keine Berechtigung\n")]:
            lauf = subprocess.run(vor + [programm], cwd=ordner, input=b"\n",
                                  capture_output=True, timeout=60)
            if lauf.returncode != status or lauf.stderr != stderr:
                fehlt.append(f"{os.path.basename(programm)}: status {lauf.returncode}, "
                             f"stderr {lauf.stderr!r}; expected {status}, {stderr!r}")
        return fehlt
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_lange_loesungen(vor, wandeln):
    """A worksheet keeps its answer key until the last question: up to 16 MiB in memory, from the
    first part that does not fit on in a temporary file. A right answer of more than that comes
    out whole and in order, the next key line after it; a temporary folder that is missing then fails the conversion, said,
    with nothing written, and is not needed for a sheet whose key stays in memory."""
    lang = b"x" * ((16 << 20) + 1000)
    ordner = tempfile.mkdtemp(prefix="vexaro_ablauf_")
    fehlt = []
    try:
        with open(os.path.join(ordner, "lang.dat"), "wb") as f:
            f.write(b"F\na\n" + lang + b"\nc\nd\n2\nG\ne\nf\ng\nh\n1\n")
        with open(os.path.join(ordner, "kurz.dat"), "wb") as f:
            f.write(SATZ)
        umgebung = dict(os.environ, TMPDIR=os.path.join(ordner, "fehlt"))
        for name, eingabe, env, status, stderr in [
                ("lang", "lang.dat", None, 0,
                 b"vexaro-wandeln: 2 Fragen nach 'blatt.html' geschrieben\n"),
                ("lang-ohne-temp", "lang.dat", umgebung, 2,
                 b"vexaro-wandeln: Datei 'blatt.html' kann nicht geschrieben werden: im Ordner '"
                 + os.path.join(ordner, "fehlt").encode() + b"' kann keine temporaere Datei "
                 b"angelegt werden: Ordner nicht gefunden\n"),
                ("kurz-ohne-temp", "kurz.dat", umgebung, 0,
                 b"vexaro-wandeln: 1 Frage nach 'blatt.html' geschrieben\n")]:
            blatt = os.path.join(ordner, "blatt.html")
            if os.path.exists(blatt):
                os.remove(blatt)
            lauf = subprocess.run(vor + [wandeln, eingabe, "blatt.html"], cwd=ordner, env=env,
                                  capture_output=True, timeout=60)
            if lauf.returncode != status or lauf.stderr != stderr:
                fehlt.append(f"{name}: status {lauf.returncode}, stderr {lauf.stderr!r}; "
                             f"expected {status}, {stderr!r}")
                continue
            if status != 0:
                if os.path.exists(blatt):
                    fehlt.append(f"{name}: a sheet was written")
                continue
            with open(blatt, "rb") as f:
                inhalt = f.read()
            schluss = (b"<li><b>B</b> " + lang + b"\n<li><b>A</b> e\n</ol>\n</section>\n"
                       b"</body>\n</html>\n" if name == "lang" else
                       b"<li><b>B</b> B\n</ol>\n</section>\n</body>\n</html>\n")
            if not inhalt.endswith(schluss) or inhalt.count(lang) != (2 if name == "lang" else 0):
                fehlt.append(f"{name}: the key is not as written: ...{inhalt[-200:]!r}")
        return fehlt
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vor", nargs="+", default=[])
    parser.add_argument("--nur-portabel", action="store_true")
    parser.add_argument("--ohne-speichergrenze", action="store_true")
    parser.add_argument("spiel")
    parser.add_argument("pruefen")
    parser.add_argument("wandeln")
    args = parser.parse_args()
    programme = {"spiel": os.path.abspath(args.spiel), "pruefen": os.path.abspath(args.pruefen),
                 "wandeln": os.path.abspath(args.wandeln)}

    ergebnisse = []
    for fall in FAELLE:
        name, datei, nur_linux = fall[0], fall[3], fall[9]
        if nur_linux and args.nur_portabel:
            continue
        if datei in SPEICHERFAELLE and args.ohne_speichergrenze:
            continue
        if datei == "/proc/self/mem" and not os.path.exists(datei):
            continue
        ergebnisse.append((name, pruefe_fall(args.vor, programme, fall)))
    if not args.nur_portabel:
        ergebnisse.append(("spiel-rohr-bleibt-offen",
                           pruefe_rohr_als_fragendatei(args.vor, programme["spiel"])))
        ergebnisse.append(("wandeln-lange-loesungen",
                           pruefe_lange_loesungen(args.vor, programme["wandeln"])))
        ohne_recht = pruefe_ohne_leserecht(programme["spiel"], programme["pruefen"])
        if ohne_recht is None:
            print("skip ohne-leserecht: no setpriv to drop root's rights")
        else:
            ergebnisse.append(("ohne-leserecht", ohne_recht))

    fehler = 0
    for name, fehlt in ergebnisse:
        if fehlt:
            fehler += 1
            print(f"FAIL {name}: " + "; ".join(fehlt))
        else:
            print(f"ok   {name}")
    print(f"{len(ergebnisse) - fehler} ok, {fehler} failed")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
