#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Worksheets printed by a real browser: vexaro-wandeln writes them, headless Chromium prints them
to PDF, poppler's pdftotext reads each page back.

Checked page by page: every question with its four answers on one page, in order, each once; the
answer key starting on a page of its own, after the last question, each entry the right letter
and text; umlauts of a Windows-1252 file and a question `<script>alert(1)</script>` shown as
written; the number of pages of 40 questions on A4 within a stated range. Mixed with a seed: the
same bytes twice, another order for another seed, the sheet in the order of the question file
mixed with the same seed, each key right for its own sheet, and the game counts that file's
right answers right.

A4 is the print dialog's choice of paper: the test prints a copy of the sheet with an
`@page { size: A4 }` rule after the sheet's own, which leaves the paper to the dialog. Headless
Chromium's own paper is Letter: the file as written prints on Letter.

Usage: arbeitsblatt.py VEXARO-WANDELN VEXARO BEISPIEL
Without Chromium or pdftotext it says so and is skipped (status 77); CI installs both.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

UEBERSPRUNGEN = 77
# A page of a sheet takes six questions of one-line texts on A4 (measured: 40 take 7 pages, and
# the key one more); with a page of slack below and two above: 7 to 10 pages.
SEITEN_FUER_40 = range(7, 11)

fehler = []


def pruefe(bedingung, meldung):
    if not bedingung:
        fehler.append(meldung)
    return bedingung


def browser():
    for name in ("chromium", "chromium-browser"):
        pfad = shutil.which(name)
        if pfad:
            return pfad
    return None


def drucke(chromium, html, pdf, papier=None):
    """Prints `html` to `pdf` (one browser start, a fresh profile); `papier` e.g. "A4"."""
    if papier:
        with open(html, encoding="utf-8") as datei:
            text = datei.read()
        html = html + f".{papier}.html"
        with open(html, "w", encoding="utf-8") as datei:
            datei.write(text.replace("</head>", f"<style>@page {{ size: {papier}; }}</style></head>", 1))
    with tempfile.TemporaryDirectory() as profil:
        # The sandbox needs what root and many containers lack; the page is the test's own.
        lauf = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
             f"--user-data-dir={profil}", f"--print-to-pdf={pdf}", "file://" + os.path.abspath(html)],
            capture_output=True, timeout=60)
    if lauf.returncode != 0 or not os.path.exists(pdf):
        raise RuntimeError(f"chromium failed on {html}: {lauf.stderr.decode(errors='replace')}")


def seiten(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
    anzahl = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    groesse = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    texte = [subprocess.run(["pdftotext", "-f", str(k), "-l", str(k), pdf, "-"], capture_output=True,
                            check=True).stdout.decode("utf-8") for k in range(1, anzahl + 1)]
    return texte, (float(groesse.group(1)), float(groesse.group(2)))


def lies_fragendatei(pfad, kodierung="utf-8"):
    with open(pfad, "rb") as datei:
        zeilen = datei.read().decode(kodierung).split("\n")
    return [(zeilen[i], zeilen[i + 1:i + 5], int(zeilen[i + 5])) for i in range(0, len(zeilen) - 5, 6)]


FRAGE = re.compile(r"^(\d+)\. (.*)$")
ANTWORT = re.compile(r"^\u2610 ([A-D])\) (.*)$")
LOESUNG = re.compile(r"^(\d+)\. ([A-D]) (.*)$")


def lies_blatt(texte, titel):
    """The questions (page, number, text, answers) and the key (number -> letter, text) a printed
    sheet shows, and the page its key starts on."""
    fragen, schluessel, schluesselseite = [], {}, None
    for seite, text in enumerate(texte, 1):
        zeilen = [z.strip() for z in text.splitlines() if z.strip() and not z.startswith("Seite ")]
        if seite == 1:
            # The heading and the lines to fill in (pdftotext puts them where it likes).
            zeilen = [z for z in zeilen if z not in (titel, "Name:", "Klasse:", "Datum:")]
        if zeilen and zeilen[0] == f"Loesungen: {titel}":
            pruefe(schluesselseite is None, f"page {seite}: a second start of the key")
            schluesselseite = seite
        if schluesselseite is not None:
            for zeile in zeilen[1 if seite == schluesselseite else 0:]:
                treffer = LOESUNG.match(zeile)
                if pruefe(treffer, f"page {seite}: key line {zeile!r}"):
                    schluessel[int(treffer.group(1))] = (treffer.group(2), treffer.group(3))
            continue
        pruefe(not any(z.startswith("Loesungen") for z in zeilen), f"page {seite}: key not at its start")
        for zeile in zeilen:
            antwort = ANTWORT.match(zeile)
            frage = FRAGE.match(zeile)
            if antwort:
                # An answer belongs to the question above it on the same page.
                if pruefe(fragen and fragen[-1][0] == seite,
                          f"page {seite}: answer {zeile!r} without its question on the page"):
                    fragen[-1][3].append([antwort.group(1), antwort.group(2)])
            elif frage:
                fragen.append([seite, int(frage.group(1)), frage.group(2), []])
            elif pruefe(fragen and fragen[-1][0] == seite, f"page {seite}: stray line {zeile!r}"):
                # A text too long for one line goes on in the next.
                teil = fragen[-1][3][-1] if fragen[-1][3] else fragen[-1]
                teil[-1 if teil is not fragen[-1] else 2] += " " + zeile
    fragen = [(seite, nummer, text, [tuple(a) for a in antworten])
              for seite, nummer, text, antworten in fragen]
    return fragen, schluessel, schluesselseite


def pruefe_blatt(name, texte, soll, titel, mit_schluessel=True):
    """The sheet shows the questions `soll` (text, answers, right 1-4) in order, none split, and
    the key for them on a page of its own."""
    fragen, schluessel, schluesselseite = lies_blatt(texte, titel)
    pruefe(texte[0].startswith(titel + "\n") and "Name:" in texte[0] and "Klasse:" in texte[0]
           and "Datum:" in texte[0], f"{name}: title and lines for name, class and date on page 1")
    pruefe(len(fragen) == len(soll), f"{name}: {len(fragen)} questions printed, {len(soll)} expected")
    for (seite, nummer, text, antworten), (soll_text, soll_antworten, _), erwartet in zip(
            fragen, soll, range(1, len(soll) + 1)):
        pruefe(nummer == erwartet and text == soll_text,
               f"{name}: page {seite}: question {nummer} {text!r}, expected {erwartet} {soll_text!r}")
        pruefe(antworten == list(zip("ABCD", soll_antworten)),
               f"{name}: page {seite}: question {nummer}: answers {antworten} not whole on its page")
    if not mit_schluessel:
        pruefe(schluesselseite is None, f"{name}: a key although left out")
        return fragen
    letzte = fragen[-1][0] if fragen else 0
    if pruefe(schluesselseite == letzte + 1, f"{name}: key starts on page {schluesselseite}, "
                                             f"the last question is on page {letzte}"):
        erwartet = {i: ("ABCD"[richtig - 1], antworten[richtig - 1])
                    for i, (_, antworten, richtig) in enumerate(soll, 1)}
        pruefe(schluessel == erwartet, f"{name}: key {schluessel}\n  expected {erwartet}")
    return fragen


def wandle(programm, ordner, *argumente, status=0):
    lauf = subprocess.run([programm, *argumente], cwd=ordner, capture_output=True, timeout=60)
    pruefe(lauf.returncode == status,
           f"vexaro-wandeln {' '.join(argumente)}: status {lauf.returncode}: {lauf.stderr.decode()}")
    return lauf.stderr.decode()


def vierzig_fragen():
    """40 questions in Windows-1252, umlauts in every one, the first an attempt at a script."""
    fragen = [("<script>alert(1)</script>", ["<b>fett</b>", "a & b", "\"x\"", "'y'"], 2)]
    for i in range(2, 41):
        fragen.append((f"Frage {i}: Wie heißt die größte Stadt in Österreich, Gruß Ä?",
                       [f"Wien {i}", f"Graz {i} – „Süd“", f"Linz {i} ß", f"Salzburg {i} €"], i % 4 + 1))
    return fragen


def schreibe_fragendatei(pfad, fragen, kodierung):
    with open(pfad, "wb") as datei:
        for text, antworten, richtig in fragen:
            datei.write("\n".join([text, *antworten, str(richtig)]).encode(kodierung) + b"\n")


def main():
    wandeln, spiel, beispiel = (os.path.abspath(a) for a in sys.argv[1:4])
    chromium = browser()
    if not chromium or not shutil.which("pdftotext"):
        print("SKIPPED: Chromium (Debian: chromium) or pdftotext (poppler-utils) not installed; "
              "the worksheets cannot be printed here")
        return UEBERSPRUNGEN
    with tempfile.TemporaryDirectory() as ordner:
        shutil.copy(beispiel, os.path.join(ordner, "fragen.dat"))
        original = lies_fragendatei(beispiel)

        # The sample on A4 and, as the file is written, on Letter.
        wandle(wandeln, ordner, "fragen.dat", "blatt.html")
        for papier, breite in (("A4", 595), (None, 612)):
            pdf = os.path.join(ordner, f"blatt-{papier}.pdf")
            drucke(chromium, os.path.join(ordner, "blatt.html"), pdf, papier)
            texte, groesse = seiten(pdf)
            pruefe(round(groesse[0]) == breite, f"sample on {papier or 'Letter'}: page {groesse}")
            pruefe_blatt(f"sample ({papier or 'Letter'})", texte, original, "fragen")
            pruefe(all(f"Seite {k} von {len(texte)}" in text for k, text in enumerate(texte, 1)),
                   f"sample ({papier or 'Letter'}): page numbers missing")

        # 40 questions from a Windows-1252 file, with a title of its own.
        vierzig = vierzig_fragen()
        schreibe_fragendatei(os.path.join(ordner, "vierzig.dat"), vierzig, "cp1252")
        wandle(wandeln, ordner, "--titel", "Test <i>Gruppe</i> & Ä", "vierzig.dat", "vierzig.htm")
        with open(os.path.join(ordner, "vierzig.htm"), "rb") as datei:
            roh = datei.read()
        pruefe(b"<script" not in roh.lower() and b"<b>fett" not in roh and b"<i>Gruppe" not in roh,
               "40: an element of the input in the file")
        pdf = os.path.join(ordner, "vierzig.pdf")
        drucke(chromium, os.path.join(ordner, "vierzig.htm"), pdf, "A4")
        texte, _ = seiten(pdf)
        pruefe(len(texte) in SEITEN_FUER_40, f"40 questions on A4: {len(texte)} pages, expected "
                                             f"{SEITEN_FUER_40.start} to {SEITEN_FUER_40.stop - 1}")
        pruefe_blatt("40", texte, vierzig, "Test <i>Gruppe</i> & Ä")

        # Mixed: the same seed the same bytes, the order of the question file mixed alike.
        blaetter = {}
        for saat in ("7", "8"):
            for ziel in (f"g{saat}.html", f"g{saat}-nochmal.html", f"g{saat}.dat"):
                meldungen = wandle(wandeln, ordner, "--mischen", "--saat", saat, "fragen.dat", ziel)
                pruefe("Hinweis" not in meldungen, f"a seed was given, none chosen: {meldungen}")
            with open(os.path.join(ordner, f"g{saat}.html"), "rb") as a, \
                    open(os.path.join(ordner, f"g{saat}-nochmal.html"), "rb") as b:
                pruefe(a.read() == b.read(), f"--saat {saat} twice: different files")
            gemischt = lies_fragendatei(os.path.join(ordner, f"g{saat}.dat"))
            # The mixed file's right answers are the original's, by their texts.
            richtig = {text: antworten[r - 1] for text, antworten, r in original}
            pruefe(sorted(t for t, _, _ in gemischt) == sorted(t for t, _, _ in original)
                   and all(antworten[r - 1] == richtig[text] for text, antworten, r in gemischt),
                   f"--saat {saat}: the mixed question file lost a question or its right answer")
            pdf = os.path.join(ordner, f"g{saat}.pdf")
            drucke(chromium, os.path.join(ordner, f"g{saat}.html"), pdf, "A4")
            texte, _ = seiten(pdf)
            blaetter[saat] = [text for _, _, text, _ in pruefe_blatt(f"--saat {saat}", texte, gemischt, "fragen")]
            spiele_richtig(spiel, ordner, f"g{saat}.dat", richtig)
        pruefe(blaetter["7"] != blaetter["8"], "--saat 7 and --saat 8: the same order")
        pruefe(blaetter["7"] != [t for t, _, _ in original], "--saat 7: the order of the input")

        # Without a seed one is chosen and said, so that the sheet can be made again.
        meldungen = wandle(wandeln, ordner, "--mischen", "--ohne-loesungen", "fragen.dat", "frei.html")
        saat = re.search(r"Hinweis: gemischt mit --saat (\d+);", meldungen)
        if pruefe(saat, f"no seed said: {meldungen}"):
            wandle(wandeln, ordner, "--mischen", "--ohne-loesungen", "--saat", saat.group(1),
                   "fragen.dat", "wieder.html")
            with open(os.path.join(ordner, "frei.html"), "rb") as a, \
                    open(os.path.join(ordner, "wieder.html"), "rb") as b:
                frei = a.read()
                pruefe(frei == b.read(), "the seed said does not make the same sheet")
                pruefe(b"Loesungen" not in frei, "--ohne-loesungen: a key all the same")
    print("\n".join(fehler) or "worksheets print as they should")
    return 1 if fehler else 0


def spiele_richtig(spiel, ordner, datei, richtig):
    """The game plays the mixed file; answering each question's originally right text scores all."""
    fragen = lies_fragendatei(os.path.join(ordner, datei))
    with tempfile.TemporaryDirectory() as platz:
        shutil.copy(os.path.join(ordner, datei), os.path.join(platz, "fragen.dat"))
        tasten = "S\n" + "".join(f"{antworten.index(richtig[text]) + 1}\n"
                                 for text, antworten, _ in fragen) + "\n"
        lauf = subprocess.run([spiel], cwd=platz, input=tasten.encode(), capture_output=True, timeout=60)
    punkte = f'Sie haben "{20 * len(fragen)}" Punkte erreicht.'
    pruefe(lauf.returncode == 0 and punkte in lauf.stdout.decode(errors="replace"),
           f"the game on {datei}: expected {punkte!r}")


if __name__ == "__main__":
    sys.exit(main())
