# SPDX-License-Identifier: MIT
"""A small GIFT reader of its own, written from the format's documented rules, to hold the
converter's reading and writing of GIFT against.

lies_gift(text) -> list of questions, each a dict:
  {"zeile": N, "art": "auswahl", "text": ..., "antworten": [...], "richtig": [indices],
   "teilweise": bool}
  or {"zeile": N, "art": "wahrfalsch" | "kurz" | "numerisch" | "zuordnung" | "freitext" |
   "beschreibung"}.
A question the game can ask is an "auswahl" with four answers, one right one and no partial
credit (`ist_spielfrage`).
"""
import html
import re

MASKIERBAR = "~=#{}:\\"
MARKEN = ("[html]", "[moodle]", "[plain]", "[markdown]")
BLOCKTAGS = {"address", "article", "aside", "blockquote", "br", "dd", "div", "dl", "dt",
             "figcaption", "figure", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header",
             "hr", "li", "main", "nav", "ol", "p", "pre", "section", "table", "tbody", "td",
             "tfoot", "th", "thead", "tr", "ul"}


class Zeichen(str):
    """One character of a GIFT text, and whether a backslash escaped it."""
    maskiert = False


def zerlege(roh):
    """The text as a list of characters; `\\X` becomes X marked as escaped (for X in
    ~=#{}:\\ and n, which stands for a line break); any other backslash stays one."""
    zeichen = []
    i = 0
    while i < len(roh):
        if roh[i] == "\\" and i + 1 < len(roh) and (roh[i + 1] in MASKIERBAR or roh[i + 1] == "n"):
            z = Zeichen("\n" if roh[i + 1] == "n" else roh[i + 1])
            z.maskiert = True
            zeichen.append(z)
            i += 2
        else:
            zeichen.append(Zeichen(roh[i]))
            i += 1
    return zeichen


def frei(zeichen, i, folge):
    """True when the unescaped `folge` starts at position i."""
    return all(i + k < len(zeichen) and zeichen[i + k] == c and not zeichen[i + k].maskiert
               for k, c in enumerate(folge))


def suche(zeichen, folge, ab=0):
    for i in range(ab, len(zeichen)):
        if frei(zeichen, i, folge):
            return i
    return -1


def text_von(zeichen):
    return "".join(zeichen)


def nimm_marke(zeichen, vorgabe):
    """Takes a format marker off the start (after white space): (format, rest)."""
    text = text_von(zeichen)
    weg = len(text) - len(text.lstrip(" \t\n"))
    for marke in MARKEN:
        if text[weg:].startswith(marke) and not any(z.maskiert for z in zeichen[weg:weg + len(marke)]):
            return marke[1:-1], zeichen[weg + len(marke):]
    return vorgabe, zeichen


def html_als_text(text):
    def tag(treffer):
        return " " if treffer.group(1).lower() in BLOCKTAGS else ""
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r"</?([A-Za-z][A-Za-z0-9]*)(?:[^>\"']|\"[^\"]*\"|'[^']*')*>", tag, text)
    text = html.unescape(text)
    return re.sub(r"[ \t\n\r\f\u00a0]+", " ", text).strip(" ")


def als_text(zeichen, format_):
    text = text_von(zeichen)
    if format_ == "html":
        return html_als_text(text)
    return re.sub(r"[ \t]*\n[ \t\n]*", " ", text).strip(" \t\n")


def gewicht(roh):
    """'richtig', 'falsch' or 'teilweise' for the N of %N%; None when it is no number."""
    if not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?", roh):
        return None
    wert = float(roh)
    if wert == 100:
        return "richtig"
    if wert <= 0:
        return "falsch"
    return "teilweise"


def lies_antworten(zeichen, format_):
    """The answer block's characters (without braces) -> (kind, answers)."""
    allgemein = suche(zeichen, "####")
    if allgemein >= 0:
        zeichen = zeichen[:allgemein]
    inhalt = text_von(zeichen).strip(" \t\n")
    if not inhalt:
        return "freitext", None
    raute = suche(zeichen, "#")
    vorne = text_von(zeichen[:raute] if raute >= 0 else zeichen).strip(" \t\n").upper()
    if vorne in ("T", "TRUE", "F", "FALSE"):
        return "wahrfalsch", None
    erstes = next(z for z in zeichen if z not in " \t\n")
    if erstes == "#" and not erstes.maskiert:
        return "numerisch", None
    stellen = [i for i in range(len(zeichen)) if frei(zeichen, i, "=") or frei(zeichen, i, "~")]
    if not stellen or text_von(zeichen[:stellen[0]]).strip(" \t\n"):
        raise ValueError("answer block does not start with = or ~")
    teile = [(zeichen[s], zeichen[s + 1:e]) for s, e in zip(stellen, stellen[1:] + [len(zeichen)])]
    if any(art == "=" for art, _ in teile) and suche(zeichen, "->") >= 0:
        return "zuordnung", None
    if all(art == "=" for art, _ in teile):
        return "kurz", None
    antworten = []
    for art, teil in teile:
        wertung = "richtig" if art == "=" else "falsch"
        if teil and teil[0] == "%" and not teil[0].maskiert:
            ende = text_von(teil).find("%", 1)
            wertung = gewicht(text_von(teil[1:ende])) if ende > 0 else None
            if wertung is None:
                raise ValueError("weight is no number")
            teil = teil[ende + 1:]
        rueckmeldung = suche(teil, "#")
        if rueckmeldung >= 0:
            teil = teil[:rueckmeldung]
        eigenes, teil = nimm_marke(teil, format_)
        antworten.append((als_text(teil, eigenes), wertung))
    return "auswahl", antworten


def lies_frage(zeilen):
    """One question from its (line number, text) lines."""
    nummer = zeilen[0][0]
    zeichen = zerlege("\n".join(text for _, text in zeilen))
    anfang = len(text_von(zeichen)) - len(text_von(zeichen).lstrip(" \t\n"))
    if frei(zeichen, anfang, "::"):
        ende = suche(zeichen, "::", anfang + 2)
        if ende < 0:
            raise ValueError("name not closed")
        anfang = ende + 2
    rest = zeichen[anfang:]
    auf = suche(rest, "{")
    if auf < 0:
        return {"zeile": nummer, "art": "beschreibung"}
    zu = suche(rest, "}", auf + 1)
    if zu < 0:
        raise ValueError("answer block not closed")
    format_, vor = nimm_marke(rest[:auf], "plain")
    nach = rest[zu + 1:]
    text = vor + (zerlege("_____") + nach if text_von(nach).strip(" \t\n") else [])
    art, antworten = lies_antworten(rest[auf + 1:zu], format_)
    frage = {"zeile": nummer, "art": art}
    if art == "auswahl":
        frage["text"] = als_text(text, format_)
        frage["antworten"] = [text for text, _ in antworten]
        frage["richtig"] = [i for i, (_, w) in enumerate(antworten) if w == "richtig"]
        frage["teilweise"] = any(w == "teilweise" for _, w in antworten)
    return frage


def lies_gift(text):
    if text.startswith("\ufeff"):
        text = text[1:]
    fragen, block = [], []
    zeilen = text.split("\n")
    if zeilen and zeilen[-1] == "":
        zeilen.pop()
    for nummer, zeile in enumerate(zeilen, 1):
        if zeile.endswith("\r"):
            zeile = zeile[:-1]
        inhalt = zeile.strip(" \t")
        if not inhalt:
            if block:
                fragen.append(lies_frage(block))
                block = []
            continue
        if inhalt.startswith("//") or inhalt.startswith("$CATEGORY:"):
            continue
        block.append((nummer, zeile))
    if block:
        fragen.append(lies_frage(block))
    return fragen


def ist_spielfrage(frage):
    return (frage["art"] == "auswahl" and len(frage["antworten"]) == 4
            and len(frage["richtig"]) == 1 and not frage["teilweise"])
