#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What vexaro-wandeln leaves in the folder of its output, and what it does to a file there (POSIX):

- ended by SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGKILL in the middle of a large conversion, the
  folder holds exactly what it held before, hidden files included, an existing output (with -f)
  untouched; on the signals it can handle it says so and ends as the signal ends a program
  (SIGQUIT without a core file);
- started with one of those signals ignored (nohup), it finishes when the signal comes;
- a device as output is refused, also with -f, and stays a device;
- a new file gets the mode of any new file under the umask; a file replaced with -f keeps its
  mode, and its owner and group where the program may give them (root); a user who cannot give
  the old group drops the group's rights rather than hand them to another group.

Every failure says how the converter ended: its status and its standard error.
Usage: wandeln_dateien.py VEXARO-WANDELN
"""
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

WARTEZEIT = 60  # seconds for a run to reach its point or to end, on a busy machine too
SATZ = "Welcher Fluss fließt durch Köln?\nRhein\nMain\nDonau\nWeser\n1\n".encode()
# Four blocks of the converter's reading: its output passes its own block of a MiB.
EINGABE = SATZ * ((4 << 20) // len(SATZ))
ABBRUCH = b"vexaro-wandeln: abgebrochen; es wird nichts geschrieben\n"
GESCHRIEBEN = f"vexaro-wandeln: {len(EINGABE) // len(SATZ)} Fragen nach 'aus.csv' geschrieben\n"
FREMD = 65534  # the user and group "nobody"


def inhalt(ordner):
    """Every name in the folder, hidden ones too, with its bytes."""
    ergebnis = {}
    for name in sorted(os.listdir(ordner)):
        with open(os.path.join(ordner, name), "rb") as datei:
            ergebnis[name] = datei.read()
    return ergebnis


def geschriebene_bytes(pid, ordner):
    """How much the converter has written into its file in `ordner`, named or not, seen through
    its open descriptors; 0 before it has one."""
    groesste = 0
    deskriptoren = f"/proc/{pid}/fd"
    try:
        nummern = os.listdir(deskriptoren)
    except OSError:
        return 0
    for nummer in nummern:
        pfad = os.path.join(deskriptoren, nummer)
        try:
            if os.readlink(pfad).startswith(ordner + "/"):
                groesste = max(groesste, os.stat(pfad).st_size)
        except OSError:
            continue
    return groesste


def kind_vorbereiten(ignoriert):
    """A test runner may have been started with a signal ignored (nohup): the program under test
    starts as from a terminal, with only `ignoriert` ignored, and may dump core, so that a core
    file it left would show."""
    for signalnummer in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
        signal.signal(signalnummer, signal.SIG_IGN if signalnummer == ignoriert else signal.SIG_DFL)
    _, hart = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hart, hart))


class Lauf:
    """The converter reading a large question file from a pipe that is held open, so that the
    conversion is surely under way; the input is fed by a thread of its own, which takes a
    converter that ends before reading it all as what it is, not as a failure of the test."""

    def __init__(self, programm, argumente, ordner, ignoriert=None):
        self.prozess = subprocess.Popen([programm, *argumente], cwd=ordner, stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        preexec_fn=lambda: kind_vorbereiten(ignoriert))
        self.gefuettert = 0
        self.geschlossen = False
        self.fuetterer = threading.Thread(target=self._fuettere, daemon=True)
        self.fuetterer.start()
        self.stderr = None

    def _fuettere(self):
        try:
            for anfang in range(0, len(EINGABE), 1 << 16):
                self.prozess.stdin.write(EINGABE[anfang:anfang + (1 << 16)])
                self.gefuettert = anfang + (1 << 16)
            self.prozess.stdin.flush()
        except (BrokenPipeError, ValueError):
            self.geschlossen = True  # the converter has ended (or the pipe was closed here)

    def wie_geendet(self):
        """The converter's status and standard error, for any message of the test."""
        status = self.prozess.poll()
        if status is not None and self.stderr is None:
            self.stderr = self.prozess.stderr.read()
        return (f"converter {'still running' if status is None else f'ended, status {status}'}"
                f", {self.gefuettert} of {len(EINGABE)} input bytes fed"
                + ("" if self.stderr is None else f", stderr {self.stderr!r}"))

    def warte_auf_ausgabe(self, ordner):
        """Waits until the converter's output has begun to grow; an error text, or None."""
        frist = time.monotonic() + WARTEZEIT
        while time.monotonic() < frist:
            if geschriebene_bytes(self.prozess.pid, ordner) > 0:
                return None
            if self.prozess.poll() is not None:
                return f"ended before it wrote any output ({self.wie_geendet()})"
            time.sleep(0.01)
        return f"wrote no output in {WARTEZEIT} s ({self.wie_geendet()})"

    def schliesse_eingabe(self):
        self.fuetterer.join(WARTEZEIT)
        try:
            self.prozess.stdin.close()
        except BrokenPipeError:
            pass

    def ende(self):
        """Waits for the end; the status, or None if it did not end."""
        try:
            status = self.prozess.wait(WARTEZEIT)
        except subprocess.TimeoutExpired:
            return None
        self.stderr = self.prozess.stderr.read()
        return status

    def aufraeumen(self):
        if self.prozess.poll() is None:
            self.prozess.kill()
            self.prozess.wait()
        self.schliesse_eingabe()
        self.prozess.stderr.close()


def ohne_namen_moeglich():
    """Whether the file system of the folders for temporary files keeps unnamed files (O_TMPFILE);
    where it does not, the converter writes a named file, which SIGKILL leaves behind."""
    ordner = tempfile.mkdtemp(prefix="vexaro_wandeln_")
    try:
        os.close(os.open(ordner, os.O_TMPFILE | os.O_RDWR, 0o600))
        return True
    except OSError:
        return False
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_signal(programm, signalnummer, vorhanden, ignoriert):
    """Sends the signal once the output has begun to grow. Ignored, the conversion must finish
    (with the input's end); else the folder must be as before."""
    ordner = os.path.realpath(tempfile.mkdtemp(prefix="vexaro_wandeln_"))
    lauf = None
    try:
        if vorhanden:
            with open(os.path.join(ordner, "aus.csv"), "wb") as datei:
                datei.write(b"alte Tabelle\n")
        # A hidden file of the user's: it must stay, and nothing hidden may come.
        with open(os.path.join(ordner, ".notiz"), "wb") as datei:
            datei.write(b"versteckt\n")
        vorher = inhalt(ordner)
        argumente = ["--von", "fragen", "-", "aus.csv"]
        if vorhanden:
            argumente.insert(0, "-f")
        lauf = Lauf(programm, argumente, ordner, signalnummer if ignoriert else None)
        fehler = lauf.warte_auf_ausgabe(ordner)
        if fehler:
            return [fehler]
        lauf.prozess.send_signal(signalnummer)
        if ignoriert:
            lauf.schliesse_eingabe()
        status = lauf.ende()
        if status is None:
            return [f"did not end {'with its input' if ignoriert else 'on the signal'}"
                    f" ({lauf.wie_geendet()})"]
        fehler = []
        gehandhabt = signalnummer != signal.SIGKILL
        soll_status = 0 if ignoriert else -signalnummer
        soll_stderr = GESCHRIEBEN.encode() if ignoriert else ABBRUCH if gehandhabt else b""
        if status != soll_status or lauf.stderr != soll_stderr:
            fehler.append(f"expected status {soll_status}, stderr {soll_stderr!r}"
                          f" ({lauf.wie_geendet()})")
        nachher = inhalt(ordner)
        if ignoriert:
            if sorted(nachher) != sorted(vorher) + ["aus.csv"] or not nachher["aus.csv"]:
                fehler.append(f"folder {sorted(nachher)}, expected {sorted(vorher)} and aus.csv")
        elif nachher != vorher:
            fehler.append(f"folder {sorted(nachher)}, expected {sorted(vorher)} as before")
        return fehler
    finally:
        if lauf is not None:
            lauf.aufraeumen()
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_geraet(programm):
    """A device as output, with -f: refused, and the device stays. Root makes one of its own (a
    second /dev/null, which a faulty converter could replace harmlessly); others use /dev/null,
    whose folder they cannot write to."""
    ordner = tempfile.mkdtemp(prefix="vexaro_wandeln_")
    try:
        with open(os.path.join(ordner, "f.dat"), "wb") as datei:
            datei.write(SATZ)
        if os.geteuid() == 0:
            geraet = os.path.join(ordner, "geraet.dat")
            os.mknod(geraet, stat.S_IFCHR | 0o666, os.makedev(1, 3))
            name = "geraet.dat"
        elif not os.access("/dev", os.W_OK):
            geraet = name = "/dev/null"
        else:
            return None
        lauf = subprocess.run([programm, "-f", "--nach", "fragen", "f.dat", name], cwd=ordner,
                              capture_output=True, timeout=WARTEZEIT)
        soll = (f"vexaro-wandeln: Datei '{name}' kann nicht geschrieben werden: ist keine regulaere"
                f" Datei und wird nicht ersetzt\n").encode()
        fehler = []
        if lauf.returncode != 2 or lauf.stderr != soll:
            fehler.append(f"expected status 2, stderr {soll!r}; got status {lauf.returncode},"
                          f" stderr {lauf.stderr!r}")
        if not stat.S_ISCHR(os.lstat(geraet).st_mode):
            fehler.append(f"{geraet} is no device any more")
        return fehler
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_modus(programm, maske, eingabe, ausgabe, alt, als):
    """The output's mode, owner and group after a run under `maske`; `alt` an old file's mode,
    owner and group, replaced with -f; `als` a user and group to run as. The result and None, or
    None and what went wrong."""
    ordner = tempfile.mkdtemp(prefix="vexaro_wandeln_")
    try:
        os.chmod(ordner, 0o777)
        with open(os.path.join(ordner, "f.dat"), "wb") as datei:
            datei.write(eingabe)
        argumente = [programm, "f.dat", ausgabe]
        if alt:
            ziel = os.path.join(ordner, ausgabe)
            with open(ziel, "wb") as datei:
                datei.write(b"alt\n")
            modus, besitzer, gruppe = alt
            os.chown(ziel, besitzer, gruppe)
            os.chmod(ziel, modus)
            argumente.insert(1, "-f")
        benutzer = {"user": als, "group": als, "extra_groups": []} if als is not None else {}
        lauf = subprocess.run(argumente, cwd=ordner, capture_output=True, timeout=WARTEZEIT,
                              preexec_fn=lambda: os.umask(maske), **benutzer)
        if lauf.returncode != 0:
            return None, f"status {lauf.returncode}, stderr {lauf.stderr!r}"
        angaben = os.stat(os.path.join(ordner, ausgabe))
        return (stat.S_IMODE(angaben.st_mode), angaben.st_uid, angaben.st_gid), None
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def main():
    programm = os.path.abspath(sys.argv[1])
    ergebnisse = []
    signale = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT]
    if ohne_namen_moeglich():
        signale.append(signal.SIGKILL)
    else:
        print("skip abbruch-SIGKILL: this file system keeps no unnamed files")
    for signalnummer in signale:
        for vorhanden in (False, True):
            name = f"abbruch-{signal.Signals(signalnummer).name}" + ("-mit-f" if vorhanden else "")
            ergebnisse.append((name, pruefe_signal(programm, signalnummer, vorhanden, False)))
    for signalnummer in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
        name = f"ignoriert-{signal.Signals(signalnummer).name}"
        ergebnisse.append((name, pruefe_signal(programm, signalnummer, False, True)))
    geraet = pruefe_geraet(programm)
    if geraet is None:
        print("skip geraet-mit-f: no device to offer that this user could not replace")
    else:
        ergebnisse.append(("geraet-mit-f", geraet))

    # umask, input, output, an old file replaced with -f (mode, owner, group), the user to run
    # as: the mode (and owner and group) the output must get. A UTF-8 table goes through a second
    # temporary file (its byte order mark in front).
    ascii_satz = b"F\nA\nB\nC\nD\n1\n"
    ich = (os.geteuid(), os.getegid())
    faelle = [
        ("tabelle", 0o022, ascii_satz, "t.csv", None, None, (0o644, *ich)),
        ("tabelle-utf8", 0o022, SATZ, "t.csv", None, None, (0o644, *ich)),
        ("tabelle-utf8-ersetzt-600", 0o022, SATZ, "t.csv", (0o600, *ich), None, (0o600, *ich)),
        ("fragendatei-ersetzt-444", 0o002, ascii_satz, "aus.dat", (0o444, *ich), None,
         (0o444, *ich)),
        ("fragendatei", 0o002, ascii_satz, "aus.dat", None, None, (0o664, *ich)),
        ("aiken-privat", 0o077, ascii_satz, "aus.txt", None, None, (0o600, *ich)),
    ]
    if os.geteuid() == 0:
        faelle += [
            # Root replacing a user's file gives it back to that user.
            ("fremde-datei-ersetzt", 0o022, ascii_satz, "aus.dat", (0o640, FREMD, FREMD), None,
             (0o640, FREMD, FREMD)),
            # A user replacing root's file cannot give it root's group: its rights go.
            ("als-anderer-ersetzt", 0o022, ascii_satz, "aus.dat", (0o640, 0, 0), FREMD,
             (0o600, FREMD, FREMD)),
        ]
    else:
        print("skip fremde-datei-ersetzt, als-anderer-ersetzt: need root to give files away")
    for name, maske, eingabe, ausgabe, alt, als, soll in faelle:
        ist, fehler = pruefe_modus(programm, maske, eingabe, ausgabe, alt, als)
        if fehler is None and ist != soll:
            fehler = (f"mode {ist[0]:o}, owner {ist[1]}:{ist[2]}; expected mode {soll[0]:o},"
                      f" owner {soll[1]}:{soll[2]}")
        ergebnisse.append((f"modus-{name}", [fehler] if fehler else []))

    fehlgeschlagen = 0
    for name, fehler in ergebnisse:
        if fehler:
            fehlgeschlagen += 1
            print(f"FAIL {name}: " + "; ".join(fehler))
        else:
            print(f"ok   {name}")
    return 1 if fehlgeschlagen else 0


if __name__ == "__main__":
    sys.exit(main())
