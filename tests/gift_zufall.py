#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""vexaro-wandeln's GIFT held against an independent GIFT reader (giftleser.py), on random files.

- Random GIFT files (names, comments, categories, escapes, weights, feedback, HTML texts, missing
  words, questions of other kinds, blank lines with blanks, CR LF, a byte order mark) are
  converted with --auslassen: the question file must hold exactly the questions the independent
  reader finds the game can ask, with the same texts and right answers, and the summary must
  count the others as left out. The independent reader must also find what the generator meant.
- Random question files are converted to GIFT: the independent reader must read the same
  questions and right answers from it, and GIFT -> question file must give the same bytes.
Usage: gift_zufall.py [--vor PROGRAM] [--crlf] PROGRAM [SEED]
"""
import os
import random
import re
import subprocess
import sys
import tempfile

from fallhilfe import optionen
from giftleser import MARKEN, ist_spielfrage, lies_gift

WOERTER = ["Wien", "Donau", "K\u00f6ln", "Stra\u00dfe", "\u20ac", "Gr\u00fc\u00dfe", "3", "42",
           "a", "x-y", "Caf\u00e9", "\u00e4\u00f6\u00fc"]
SONDER = ["~", "=", "#", "{", "}", ":", "\\", "%", "::", "\\n", "->", "[", "]", "//", "$", "&",
          "<", ">", "\"", "'", "_____", "####", "&amp;", "<b>"]


def maskiere(text):
    return re.sub(r"([~=#{}:\\])", r"\\\1", text)


def zufallstext(zufall, leer_erlaubt=False, mit_tab=True):
    """A text without blanks at its ends, maybe with special characters and inner blanks."""
    if leer_erlaubt and zufall.random() < 0.05:
        return ""
    teile = []
    for _ in range(zufall.randint(1, 5)):
        teile.append(zufall.choice(SONDER) if zufall.random() < 0.3 else zufall.choice(WOERTER))
    text = teile[0]
    for teil in teile[1:]:
        text += zufall.choice([" ", " ", " ", "  ", "\t"] if mit_tab else [" "]) + teil
    if zufall.random() < 0.05:
        text = zufall.choice(MARKEN) + text
    if zufall.random() < 0.05:
        text = "%" + text
    return text


def html_form(zufall, text):
    """The text as an editor's HTML; `text` has single blanks only."""
    ersatz = {"&": ["&amp;"], "<": ["&lt;"], ">": ["&gt;"], "\"": ["&quot;", "\""],
              "'": ["&#39;", "&apos;", "'"], "\u00e4": ["&auml;", "\u00e4", "&#228;"],
              "\u00f6": ["&ouml;", "&#xF6;"], "\u00fc": ["&uuml;", "\u00fc"],
              "\u00df": ["&szlig;", "\u00df"], "\u20ac": ["&euro;", "&#8364;", "&#x20AC;"],
              " ": [" ", " ", "&nbsp;", "<br>", "\n", " <span dir=\"ltr\"></span>"]}
    innen = "".join(zufall.choice(ersatz.get(z, [z])) for z in text)
    innen = re.sub(r"\n(?=\s*//)", " ", innen)  # a line that starts with // is a comment
    if zufall.random() < 0.5:
        innen = innen.replace("Wien", "<b>Wien</b>")
    huelle = zufall.choice(["<p>{}</p>", "<p dir=\"ltr\" style=\"text-align: left;\">{}<br></p>",
                            "{}", "<div>{}</div>"])
    return "[html]" + huelle.format(innen)


def gift_text(zufall, text, html):
    """`text` written as GIFT: HTML or plain, escaped; a plain text that starts like a format
    marker gets [plain] in front."""
    if html:
        return maskiere(html_form(zufall, text))
    geschrieben = maskiere(text)
    if text.startswith(MARKEN) or zufall.random() < 0.05:
        geschrieben = "[plain]" + geschrieben
    return geschrieben


def zufallsfrage(zufall, nummer):
    """A question as GIFT lines, and what it means: (text, answers, right) for a question the
    game can ask, else None."""
    html = zufall.random() < 0.3
    text = zufallstext(zufall, mit_tab=not html).replace("\\n", "n")
    if html:
        text = re.sub(r"\s+", " ", text)
    zeilen = []
    if zufall.random() < 0.7:
        zeilen.append(f"// question: {nummer}  name: {zufallstext(zufall)}")
    name = ""
    if zufall.random() < 0.7:
        name = "::" + maskiere(zufallstext(zufall)) + "::"
    art = zufall.choices(["auswahl", "wahrfalsch", "kurz", "numerisch", "freitext",
                          "beschreibung", "zuordnung", "teilweise", "anzahl"],
                         [60, 5, 5, 3, 3, 3, 3, 4, 6])[0]
    geschrieben = gift_text(zufall, text, html)
    if not name and geschrieben.startswith("//"):
        geschrieben = "[plain]" + geschrieben  # else the line is a comment
    # A plain text over two lines: the line break and the blanks around it read as one blank.
    stellen = [m.start() for m in re.finditer(r"(?<=[^ \t]) (?=[^ \t])", geschrieben)]
    if not html and stellen and zufall.random() < 0.3:
        stelle = zufall.choice(stellen)
        zweite = geschrieben[stelle + 1:]
        if not zweite.startswith(("//", "$CATEGORY:")):
            geschrieben = (geschrieben[:stelle] + zufall.choice(["", " ", "\t"]) + "\n" +
                           zufall.choice(["", "  ", "\t"]) + zweite)
    if art == "beschreibung":
        return [*zeilen, name + geschrieben], None
    block = {"wahrfalsch": zufall.choice(["{T}", "{FALSE#" + maskiere(zufallstext(zufall)) + "}",
                                          "{ TRUE }"]),
             "kurz": "{=" + maskiere(zufallstext(zufall)) + " =zwei}",
             "numerisch": "{#1822:5}",
             "freitext": zufall.choice(["{}", "{ }", "{####" + maskiere(zufallstext(zufall)) + "}"]),
             "zuordnung": "{=a -> 1 =b -> 2 =c -> 3}"}.get(art)
    if block is not None:
        return [*zeilen, name + geschrieben + block], None
    anzahl = 4 if art != "anzahl" else zufall.choice([2, 3, 5])
    antworten = [zufallstext(zufall, leer_erlaubt=True, mit_tab=not html) for _ in range(anzahl)]
    if html:
        antworten = [re.sub(r"\s+", " ", a).replace("\\n", "n") for a in antworten]
    richtig = zufall.randrange(anzahl)
    # A `->` in a block with a `=` makes a matching question for any GIFT reader.
    pfeil = any("->" in antwort for antwort in antworten)
    teile = []
    for i, antwort in enumerate(antworten):
        if i == richtig:
            marke = "~%100%" if pfeil else zufall.choice(["=", "=", "~%100%", "=%100%"])
        elif art == "teilweise" and i == (richtig + 1) % anzahl:
            marke = "~%50%"
        else:
            marke = zufall.choice(["~", "~", "~%0%", "~%-100%", "~%-33.33333%"])
        if antwort.startswith("%") and "%" not in marke:
            marke += "%100%" if marke == "=" else "%0%"
        teil = marke + gift_text(zufall, antwort, html)
        if zufall.random() < 0.3:
            teil += "#" + maskiere(zufallstext(zufall).replace("->", "-"))
        teile.append(teil)
    if zufall.random() < 0.2:
        teile.append("####" + maskiere(zufallstext(zufall)))
    # The answers: on the line of the text, or one a line with a TAB as the export writes them,
    # maybe with a comment among them; at the end of the text, or inside it.
    danach_roh = zufallstext(zufall) if not html and zufall.random() < 0.15 else ""
    danach = " " + maskiere(danach_roh) if danach_roh else ""
    if zufall.random() < 0.5:
        zeilen.append(name + geschrieben + "{" + " ".join(teile) + "}" + danach)
    else:
        zeilen.append(name + geschrieben + "{")
        for teil in teile:
            zeilen.append("\t" + teil)
            if zufall.random() < 0.1:
                zeilen.append("// " + zufallstext(zufall))
        zeilen.append("}" + danach)
    if danach_roh:
        text += "_____ " + danach_roh
    if art != "auswahl":
        return zeilen, None
    return zeilen, (text, antworten, richtig)


def zufallsgift(zufall):
    stuecke, gemeint = [], []
    if zufall.random() < 0.5:
        stuecke.append(["// question: 0  name: Switch category to $course$/top/Kat",
                        "$CATEGORY: $course$/top/Kat"])
    for nummer in range(zufall.randint(15, 30)):
        zeilen, bedeutung = zufallsfrage(zufall, nummer + 1)
        stuecke.append(zeilen)
        gemeint.append(bedeutung)
    ende = zufall.choice(["\n", "\r\n"])
    trenner = [ende * 2, ende * 3, ende + " \t" + ende]
    text = ""
    for i, zeilen in enumerate(stuecke):
        if i > 0:
            text += zufall.choice(trenner)
        text += ende.join(zeilen)
    text += zufall.choice([ende, ""])
    if zufall.random() < 0.2:
        text = "\ufeff" + text
    return text, gemeint


def lies_fragendatei(daten):
    zeilen = daten.decode("utf-8").split("\n")
    if zeilen[-1] == "":
        zeilen.pop()
    return [tuple(zeilen[i:i + 6]) for i in range(0, len(zeilen), 6)]


class Lauf:
    def __init__(self, vor, crlf, programm, ordner):
        self.vor, self.crlf, self.programm, self.ordner = vor, crlf, programm, ordner

    def wandle(self, eingabe, endung_ein, endung_aus, *optionen_):
        ein = os.path.join(self.ordner, "ein" + endung_ein)
        aus = os.path.join(self.ordner, "aus" + endung_aus)
        with open(ein, "wb") as datei:
            datei.write(eingabe)
        lauf = subprocess.run([*self.vor, self.programm, "-f", *optionen_, ein, aus],
                              capture_output=True, timeout=120)
        if self.crlf:
            # Standard error is text mode (Windows): every line end arrives as CR LF.
            if lauf.stderr.count(b"\n") != lauf.stderr.count(b"\r\n"):
                raise RuntimeError(f"a line end without CR on standard error: {lauf.stderr!r}")
            lauf.stderr = lauf.stderr.replace(b"\r\n", b"\n")
        ausgabe = None
        if os.path.exists(aus):
            with open(aus, "rb") as datei:
                ausgabe = datei.read()
            os.remove(aus)
        return lauf, ausgabe


def pruefe_gift_ein(lauf, zufall, fehler):
    text, gemeint = zufallsgift(zufall)
    fragen = lies_gift(text)
    # The independent reader finds what was meant.
    for frage, bedeutung in zip(fragen, gemeint):
        if bedeutung is not None:
            erwartet = {"text": bedeutung[0], "antworten": bedeutung[1], "richtig": [bedeutung[2]]}
            bekommen = {k: frage.get(k) for k in erwartet}
            if bekommen != erwartet:
                fehler.append(f"independent reader: expected {erwartet!r}, got {bekommen!r}")
    if len(fragen) != len(gemeint):
        fehler.append(f"independent reader: {len(fragen)} questions, {len(gemeint)} written")
    spiel = [(f["text"], *f["antworten"], str(f["richtig"][0] + 1))
             for f in fragen if ist_spielfrage(f)]
    ergebnis, ausgabe = lauf.wandle(text.encode("utf-8"), ".gift", ".dat", "--auslassen")
    meldungen = ergebnis.stderr.decode("utf-8", "replace")
    if not spiel:
        if ergebnis.returncode != 1 or ausgabe is not None:
            fehler.append(f"no question left: status {ergebnis.returncode}\n{meldungen}")
        return
    if ergebnis.returncode != 0 or ausgabe is None:
        fehler.append(f"status {ergebnis.returncode}\n{meldungen}\n{text}")
        return
    bekommen = lies_fragendatei(ausgabe)
    if bekommen != spiel:
        for soll, ist in zip(spiel, bekommen):
            if soll != ist:
                fehler.append(f"question: expected {soll!r}\n          got {ist!r}")
                break
        fehler.append(f"{len(spiel)} questions expected, {len(bekommen)} written")
    ausgelassen = len(fragen) - len(spiel)
    zusammenfassung = f"{len(spiel)} {'Frage' if len(spiel) == 1 else 'Fragen'} nach"
    if zusammenfassung not in meldungen or (ausgelassen and f", {ausgelassen} ausgelassen" not in meldungen):
        fehler.append(f"summary: {len(spiel)} written, {ausgelassen} left out expected:\n{meldungen}")


def zufallsfragendatei(zufall):
    saetze = []
    for _ in range(zufall.randint(1, 30)):
        texte = [zufallstext(zufall).replace("\\n", "\\ n")]
        texte += [zufallstext(zufall, leer_erlaubt=False) for _ in range(4)]
        richtig = zufall.randrange(4)
        saetze.append((*texte, str(richtig + 1)))
    daten = "".join(z + "\n" for satz in saetze for z in satz)
    if zufall.random() < 0.2:
        daten = daten[:-1]
    return daten.encode("utf-8"), saetze


def pruefe_gift_aus(lauf, zufall, fehler):
    daten, saetze = zufallsfragendatei(zufall)
    ergebnis, gift = lauf.wandle(daten, ".dat", ".gift")
    if ergebnis.returncode != 0 or gift is None:
        fehler.append(f"to GIFT: status {ergebnis.returncode}\n{ergebnis.stderr!r}")
        return
    fragen = lies_gift(gift.decode("utf-8"))
    gelesen = [(f["text"], *f["antworten"], str(f["richtig"][0] + 1)) if ist_spielfrage(f) else f
               for f in fragen]
    if gelesen != saetze:
        for soll, ist in zip(saetze, gelesen):
            if soll != ist:
                fehler.append(f"GIFT read independently: expected {soll!r}\n"
                              f"                                got {ist!r}")
                break
        fehler.append(f"{len(saetze)} questions written, {len(gelesen)} read\n{gift!r}")
    zurueck, fragendatei = lauf.wandle(gift, ".gift", ".dat")
    if fragendatei != daten:
        fehler.append(f"question file -> GIFT -> question file differs:\n{daten!r}\n{fragendatei!r}"
                      f"\n{zurueck.stderr!r}")


def main():
    vor, crlf, argumente = optionen(sys.argv[1:])
    programm = os.path.abspath(argumente[0])
    anfang = int(argumente[1]) if len(argumente) > 1 else 1
    fehler = []
    with tempfile.TemporaryDirectory() as ordner:
        lauf = Lauf(vor, crlf, programm, ordner)
        for saat in range(anfang, anfang + 12):
            vorher = len(fehler)
            pruefe_gift_ein(lauf, random.Random(saat), fehler)
            pruefe_gift_aus(lauf, random.Random(-saat), fehler)
            if len(fehler) > vorher:
                fehler.insert(vorher, f"seed {saat}:")
                break
    print("\n".join(fehler) or "GIFT matches the independent reader")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
