// SPDX-License-Identifier: MIT
// Fuzz target for vexaro-wandeln's conversions, four kinds of input picked by the first byte:
//  - even, bit 4 clear: the rest describes question records (texts without line feeds, solutions
//    mostly 1 to 4). They are written as a question file, converted to a table and back, and
//    must come back byte for byte, and the game's loader must find the same records; the same
//    through Aiken where no question starts like a choice (a file that starts with a byte order
//    mark: the same count of questions in the table). A record whose solution is not exactly 1
//    to 4 must make the table's way back fail with an error naming its row, unless it is the
//    text of exactly one answer (blanks at the ends aside): then that answer's number comes back.
//    Records that mix UTF-8 and Windows-1252 are one error; Aiken is tried only without empty or
//    blank texts, which it cannot carry. Mixed with a seed (`--mischen`), the game loads the same
//    questions, each with its own four answers and the same right one, in another order.
//  - odd, bit 4 clear: the rest is a table as any bytes. The conversion never crashes; it either
//    converts, and then the game loads exactly the converted questions and a second trip gives
//    the same bytes, or it names a row of the table in every message.
//  - even, bit 4 set: records as GIFT carries them (no blanks at a text's ends, solutions 1 to 4)
//    go question file -> GIFT -> question file and come back byte for byte (as UTF-8, when the
//    file is Windows-1252), and the game's loader finds them.
//  - odd, bit 4 set: the rest is GIFT as any bytes, read with and without --auslassen. It never
//    crashes; every message names a line of it; without errors the game loads exactly the
//    questions written, as UTF-8, and their way through GIFT and back gives the same bytes (or,
//    with an empty answer, which GIFT cannot carry, an error).
//  - `X` to `[` (0x58 to 0x5B): the XML bank of learning platforms. Even: records (solutions 1 to
//    4) go question file -> XML -> question file and come back byte for byte (as UTF-8, when the
//    file is Windows-1252), unless a text holds what XML cannot (a control character other than
//    TAB and CR, or nothing but blanks): then writing XML must fail. Odd: the rest is XML as any
//    bytes, read with and without --auslassen; it never crashes, every message names a line of
//    it, and without errors the game loads exactly the questions written, which go through XML
//    and back unchanged (or, with what XML cannot carry, give an error).
// The second byte picks a block size for the line source, so that lines cross block boundaries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/lader.h"
#include "mischmodell.h"
#include "pruefer/pruefung.h"
#include "speicherpuffer.h"
#include "text/kodierung.h"
#include "wandelhilfe.h"
#include "wandler/wandler.h"
#include "wandler/xml.h"

namespace {

void pruefe(bool bedingung) {
  if (!bedingung) {
    std::abort();
  }
}

Gewandelt wandleText(std::string_view eingabe, const Format* von, const Format* nach,
                     std::size_t block) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = nach;
  return wandleImSpeicher(eingabe, auftrag, block);
}

Katalog lade(const std::string& datei) {
  Speicherpuffer puffer(datei);
  std::istream quelle(&puffer);
  Katalog katalog;
  leseFragen(quelle, katalog);
  return katalog;
}

// Every message names a line from 1 to `zeilen`.
void pruefeMeldungen(const std::string& meldungen, std::size_t zeilen) {
  std::istringstream text(meldungen);
  std::string zeile;
  while (std::getline(text, zeile)) {
    pruefe(zeile.rfind("t:", 0) == 0);
    const std::size_t nummer = std::strtoull(zeile.c_str() + 2, nullptr, 10);
    pruefe(nummer >= 1 && nummer <= zeilen);
    const std::string_view rest(zeile.c_str() + zeile.find(':', 2));
    pruefe(rest.rfind(": Fehler: ", 0) == 0 || rest.rfind(": Warnung: ", 0) == 0 ||
           rest.rfind(": Hinweis: ", 0) == 0);
  }
}

struct Satz6 {
  std::string felder[6];
};

// One field as a record can hold it: a CR at a text's end is dropped (a question file with LF
// line ends cannot hold it), a question is never empty, a solution is mostly a digit 1 to 4 and
// sometimes the text as it came.
std::string alsFeld(std::string feld, std::size_t nummer) {
  while (!feld.empty() && feld.back() == '\r') {
    feld.pop_back();
  }
  if (nummer == 0 && feld.empty()) {
    return "?";
  }
  if (nummer == 5 && (feld.size() != 1 || feld[0] % 8 != 0)) {
    const char ziffer = static_cast<char>('1' + (feld.empty() ? 0 : feld[0] & 3));
    feld.assign(1, ziffer);
  }
  return feld;
}

// Cuts the bytes into records: fields end at 0xFF, line feeds become blanks.
std::vector<Satz6> erzeugeSaetze(std::string_view daten) {
  std::vector<Satz6> saetze;
  Satz6 satz;
  std::size_t feld = 0;
  std::string aktuell;
  auto schliesseFeld = [&]() {
    satz.felder[feld] = alsFeld(aktuell, feld);
    aktuell.clear();
    if (++feld == 6) {
      saetze.push_back(satz);
      feld = 0;
    }
  };
  for (const char zeichen : daten) {
    if (zeichen == '\xFF') {
      schliesseFeld();
    } else {
      aktuell += zeichen == '\n' ? ' ' : zeichen;
    }
  }
  if (feld > 0 || !aktuell.empty()) {
    do {
      schliesseFeld();
    } while (feld != 0);
  }
  return saetze;
}

bool istZiffer1Bis4(const std::string& text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '4';
}

std::string_view ohneRand(std::string_view text) {
  const std::size_t anfang = text.find_first_not_of(" \t");
  return anfang == std::string_view::npos
             ? std::string_view()
             : text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
}

// The number of the one answer whose text the solution is, else 0.
int antwortMitText(const Satz6& satz) {
  const std::string_view gesucht = ohneRand(satz.felder[5]);
  int gefunden = 0;
  for (int i = 1; i <= 4 && !gesucht.empty(); ++i) {
    if (ohneRand(satz.felder[i]) == gesucht) {
      gefunden = gefunden == 0 ? i : -1;
    }
  }
  return gefunden > 0 ? gefunden : 0;
}

// Empty, or only blanks and tabs: a text learning platforms refuse.
bool istLeer(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

bool beginntWieAuswahl(const std::string& text) {
  return (text.size() >= 2 && text[0] >= 'A' && text[0] <= 'Z' &&
          (text[1] == ')' || text[1] == '.') && (text.size() == 2 || text[2] == ' ')) ||
         text.rfind("ANSWER:", 0) == 0 || text.find_first_not_of(" \t") == std::string::npos;
}

// A question as the game sees it, its answers in any order: text, right answer, the answers sorted.
std::string abdruck(const Frage& frage) {
  std::vector<std::string> antworten(frage.antworten.begin(), frage.antworten.end());
  std::sort(antworten.begin(), antworten.end());
  std::string ergebnis(frage.text);
  ergebnis += '\n';
  ergebnis += frage.antworten[static_cast<std::size_t>(frage.loesung - 1)];
  for (const std::string& antwort : antworten) {
    ergebnis += '\n' + antwort;
  }
  return ergebnis;
}

// `original`: the game's questions of `datei`, every solution 1 to 4.
void pruefeGemischt(const std::string& datei, const Katalog& original, std::size_t block) {
  Auftrag auftrag;
  auftrag.von = formatAusWort("fragen");
  auftrag.nach = formatAusWort("fragen");
  auftrag.saat = block;
  const Gewandelt gemischt = wandleImSpeicher(datei, auftrag, block);
  pruefe(gemischt.fehler == 0);
  const Katalog geladen = lade(gemischt.ausgabe);
  pruefe(geladen.size() == original.size());
  std::vector<std::string> vorher;
  std::vector<std::string> nachher;
  for (std::size_t i = 0; i < geladen.size(); ++i) {
    vorher.push_back(abdruck(original[i]));
    nachher.push_back(abdruck(geladen[i]));
  }
  std::sort(vorher.begin(), vorher.end());
  std::sort(nachher.begin(), nachher.end());
  pruefe(vorher == nachher);
}

// Whether the checker names a `Fehler` in a question file: the converter then refuses it.
bool prueferFindetFehler(const std::string& datei) {
  std::istringstream quelle(datei);
  std::ostringstream bericht;
  std::ostringstream fehler;
  pruefeFragendatei(quelle, "f", bericht, fehler);
  std::istringstream zeilen(bericht.str());
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    // "f:ZEILE: Fehler: ...": the kind follows the line number.
    const std::size_t nachNummer = zeile.find(": ");
    if (zeile.rfind("f:", 0) == 0 && nachNummer != std::string::npos &&
        zeile.compare(nachNummer, 9, ": Fehler:") == 0) {
      return true;
    }
  }
  return false;
}

void pruefeRundreise(std::string_view daten, std::size_t block, bool ohneLetztesZeilenende) {
  const std::vector<Satz6> saetze = erzeugeSaetze(daten);
  std::string datei;
  std::string ueberTabelle;  // the file as it comes back from a table
  bool alleLoesungenGut = true;
  bool alleLesbar = true;  // as a number or as the text of one answer
  bool aikenTauglich = true;
  for (const Satz6& satz : saetze) {
    const int text = istZiffer1Bis4(satz.felder[5]) ? 0 : antwortMitText(satz);
    for (std::size_t i = 0; i < 6; ++i) {
      datei += satz.felder[i];
      datei += '\n';
      ueberTabelle +=
          i == 5 && text > 0 ? std::string(1, static_cast<char>('0' + text)) : satz.felder[i];
      ueberTabelle += '\n';
    }
    alleLoesungenGut = alleLoesungenGut && istZiffer1Bis4(satz.felder[5]);
    alleLesbar = alleLesbar && (istZiffer1Bis4(satz.felder[5]) || text > 0);
    aikenTauglich = aikenTauglich && !beginntWieAuswahl(satz.felder[0]) &&
                    std::none_of(satz.felder, satz.felder + 5, istLeer);
  }
  if (ohneLetztesZeilenende && !datei.empty()) {
    datei.pop_back();
    ueberTabelle.pop_back();
  }
  const Katalog original = lade(datei);
  pruefe(original.size() == saetze.size());
  if (prueferFindetFehler(datei)) {
    // A slip in the records, as the checker tells it: no conversion.
    const Gewandelt tabelle =
        wandleText(datei, formatAusWort("fragen"), formatAusWort("csv"), block);
    pruefe(tabelle.fehler > 0);
    return;
  }
  if (datei.rfind("\xEF\xBB\xBF", 0) == 0) {
    // A byte order mark is not carried, so no round trip is promised; but the questions are
    // the game's, also where the mark is all of the first line.
    const Gewandelt tabelle =
        wandleText(datei, formatAusWort("fragen"), formatAusWort("csv"), block);
    pruefe(tabelle.fehler == 0 && tabelle.ergebnis.fragen == saetze.size());
    return;
  }

  const Gewandelt tabelle = wandleText(datei, formatAusWort("fragen"), formatAusWort("csv"), block);
  if (mischtKodierungen(datei)) {
    pruefe(tabelle.fehler == 1);
    return;
  }
  pruefe(tabelle.fehler == 0 && tabelle.ergebnis.fragen == saetze.size());
  const Gewandelt zurueck =
      wandleText(tabelle.ausgabe, formatAusWort("csv"), formatAusWort("fragen"), block);
  pruefeMeldungen(zurueck.meldungen, saetze.size() + 1);
  if (!alleLesbar) {
    pruefe(zurueck.fehler > 0);
    return;
  }
  pruefe(zurueck.fehler == 0);
  pruefe(zurueck.ausgabe == ueberTabelle);
  if (!alleLoesungenGut) {
    return;  // the game reads another solution from the file than from its table
  }
  const Katalog geladen = lade(zurueck.ausgabe);
  pruefe(geladen.size() == original.size());
  for (std::size_t i = 0; i < geladen.size(); ++i) {
    pruefe(geladen[i].text == original[i].text);
    for (std::size_t j = 0; j < 4; ++j) {
      pruefe(geladen[i].antworten[j] == original[i].antworten[j]);
    }
    pruefe(geladen[i].loesung == original[i].loesung);
  }
  pruefeGemischt(datei, original, block);

  if (aikenTauglich) {
    const Gewandelt aiken =
        wandleText(datei, formatAusWort("fragen"), formatAusWort("aiken"), block);
    pruefe(aiken.fehler == 0);
    const Gewandelt vonAiken =
        wandleText(aiken.ausgabe, formatAusWort("aiken"), formatAusWort("fragen"), block);
    pruefe(vonAiken.fehler == 0);
    // Aiken is UTF-8: a Windows-1252 file comes back converted.
    pruefe(vonAiken.ausgabe == nachUtf8(datei, erkenneKodierung(datei).kodierung));
  }
}

void pruefeBeliebigeTabelle(std::string_view daten, std::size_t block) {
  const auto zeilen = static_cast<std::size_t>(std::count(daten.begin(), daten.end(), '\n')) + 1;
  const Gewandelt lauf = wandleText(daten, formatAusWort("csv"), formatAusWort("fragen"), block);
  pruefeMeldungen(lauf.meldungen, zeilen);
  if (lauf.fehler > 0) {
    return;
  }
  const Katalog katalog = lade(lauf.ausgabe);
  pruefe(katalog.size() == lauf.ergebnis.fragen);
  for (const Frage& frage : katalog) {
    pruefe(!frage.text.empty() && frage.loesung >= 1 && frage.loesung <= 4);
  }
  const Gewandelt tabelle =
      wandleText(lauf.ausgabe, formatAusWort("fragen"), formatAusWort("csv"), block);
  pruefe(tabelle.fehler == 0);
  const Gewandelt nochmal =
      wandleText(tabelle.ausgabe, formatAusWort("csv"), formatAusWort("fragen"), block);
  pruefe(nochmal.fehler == 0 && nochmal.ausgabe == lauf.ausgabe);
}

// Trims what GIFT does not carry: blanks at a text's ends (and a CR, which a line end would take).
std::string fuerGift(std::string feld) {
  const std::size_t anfang = feld.find_first_not_of(" \t\r");
  if (anfang == std::string::npos) {
    return "";
  }
  return feld.substr(anfang, feld.find_last_not_of(" \t\r") - anfang + 1);
}

void pruefeGiftRundreise(std::string_view daten, std::size_t block, bool ohneLetztesZeilenende) {
  std::vector<Satz6> saetze = erzeugeSaetze(daten);
  std::string datei;
  for (Satz6& satz : saetze) {
    for (std::size_t i = 0; i < 5; ++i) {
      satz.felder[i] = fuerGift(satz.felder[i]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
      if (satz.felder[i].empty()) {
        satz.felder[i] = "?";  // nor an empty text
      }
    }
    if (!istZiffer1Bis4(satz.felder[5])) {
      satz.felder[5] = "1";
    }
    for (const std::string& feld : satz.felder) {
      datei += feld;
      datei += '\n';
    }
  }
  if (ohneLetztesZeilenende && !datei.empty()) {
    datei.pop_back();
  }
  if (datei.rfind("\xEF\xBB\xBF", 0) == 0) {
    return;  // a byte order mark is not carried
  }
  const Gewandelt gift = wandleText(datei, formatAusWort("fragen"), formatAusWort("gift"), block);
  if (mischtKodierungen(datei)) {
    pruefe(gift.fehler == 1);
    return;
  }
  pruefe(gift.fehler == 0 && gift.ergebnis.fragen == saetze.size());
  pruefe(erkenneKodierung(gift.ausgabe).kodierung != Kodierung::cp1252);
  const Gewandelt zurueck =
      wandleText(gift.ausgabe, formatAusWort("gift"), formatAusWort("fragen"), block);
  pruefe(zurueck.fehler == 0);
  // GIFT is UTF-8: a Windows-1252 file comes back converted.
  const std::string erwartet = nachUtf8(datei, erkenneKodierung(datei).kodierung);
  pruefe(zurueck.ausgabe == erwartet);
  const Katalog geladen = lade(zurueck.ausgabe);
  pruefe(geladen.size() == saetze.size());
  const Katalog original = lade(erwartet);
  for (std::size_t i = 0; i < geladen.size(); ++i) {
    pruefe(geladen[i].text == original[i].text && geladen[i].loesung == original[i].loesung);
    for (std::size_t j = 0; j < 4; ++j) {
      pruefe(geladen[i].antworten[j] == original[i].antworten[j]);
    }
  }
}

// Any bytes read as `von` into a question file: every message names a line of them; without
// errors the question file is UTF-8 and the game loads exactly the questions written, each with
// a text and a right answer 1 to 4. Returns the conversion, and false when it ended in an error.
bool leseBeliebiges(std::string_view daten, std::size_t block, bool auslassen, const char* von,
                    Gewandelt& lauf, Katalog& katalog) {
  const auto zeilen = static_cast<std::size_t>(std::count(daten.begin(), daten.end(), '\n')) + 1;
  Auftrag auftrag;
  auftrag.von = formatAusWort(von);
  auftrag.nach = formatAusWort("fragen");
  auftrag.auslassen = auslassen;
  lauf = wandleImSpeicher(daten, auftrag, block);
  pruefeMeldungen(lauf.meldungen, zeilen);
  if (lauf.fehler > 0) {
    return false;
  }
  pruefe(erkenneKodierung(lauf.ausgabe).kodierung != Kodierung::cp1252);
  katalog = lade(lauf.ausgabe);
  pruefe(katalog.size() == lauf.ergebnis.fragen);
  for (const Frage& frage : katalog) {
    pruefe(!frage.text.empty() && frage.loesung >= 1 && frage.loesung <= 4);
  }
  return true;
}

void pruefeBeliebigesGift(std::string_view daten, std::size_t block, bool auslassen) {
  Gewandelt lauf;
  Katalog katalog;
  if (!leseBeliebiges(daten, block, auslassen, "gift", lauf, katalog)) {
    return;
  }
  const Gewandelt gift =
      wandleText(lauf.ausgabe, formatAusWort("fragen"), formatAusWort("gift"), block);
  // An empty answer is read, but GIFT cannot carry it back.
  const bool leer = std::any_of(katalog.begin(), katalog.end(), [](const Frage& frage) {
    return std::any_of(frage.antworten.begin(), frage.antworten.end(),
                       [](std::string_view antwort) { return istLeer(std::string(antwort)); });
  });
  pruefe((gift.fehler == 0) != leer);
  if (leer) {
    return;
  }
  const Gewandelt nochmal =
      wandleText(gift.ausgabe, formatAusWort("gift"), formatAusWort("fragen"), block);
  pruefe(nochmal.fehler == 0 && nochmal.ausgabe == lauf.ausgabe);
}

void pruefeXmlRundreise(std::string_view daten, std::size_t block, bool ohneLetztesZeilenende) {
  std::vector<Satz6> saetze = erzeugeSaetze(daten);
  std::string datei;
  bool haltbar = true;
  for (Satz6& satz : saetze) {
    if (!istZiffer1Bis4(satz.felder[5])) {
      satz.felder[5] = "1";
    }
    for (std::size_t i = 0; i < 6; ++i) {
      haltbar = haltbar && xmlUnhaltbar(satz.felder[i]).empty() && !istLeer(satz.felder[i]);
      datei += satz.felder[i];
      datei += '\n';
    }
  }
  if (ohneLetztesZeilenende && !datei.empty()) {
    datei.pop_back();
  }
  if (datei.rfind("\xEF\xBB\xBF", 0) == 0) {
    return;  // a byte order mark is not carried
  }
  const Gewandelt xml = wandleText(datei, formatAusWort("fragen"), formatAusWort("xml"), block);
  if (mischtKodierungen(datei) || !haltbar) {
    pruefe(xml.fehler > 0);
    return;
  }
  pruefe(xml.fehler == 0 && xml.ergebnis.fragen == saetze.size());
  pruefe(erkenneKodierung(xml.ausgabe).kodierung != Kodierung::cp1252);
  const Gewandelt zurueck =
      wandleText(xml.ausgabe, formatAusWort("xml"), formatAusWort("fragen"), block);
  pruefe(zurueck.fehler == 0);
  pruefe(zurueck.ausgabe == nachUtf8(datei, erkenneKodierung(datei).kodierung));
}

void pruefeBeliebigesXml(std::string_view daten, std::size_t block, bool auslassen) {
  Gewandelt lauf;
  Katalog katalog;
  if (!leseBeliebiges(daten, block, auslassen, "xml", lauf, katalog)) {
    return;
  }
  bool haltbar = true;
  for (const Frage& frage : katalog) {
    haltbar = haltbar && xmlUnhaltbar(frage.text).empty() && !istLeer(std::string(frage.text));
    for (const auto& antwort : frage.antworten) {
      haltbar = haltbar && xmlUnhaltbar(antwort).empty() && !istLeer(std::string(antwort));
    }
  }
  const Gewandelt xml =
      wandleText(lauf.ausgabe, formatAusWort("fragen"), formatAusWort("xml"), block);
  pruefe(haltbar ? xml.fehler == 0 : xml.fehler > 0);
  if (!haltbar) {
    return;
  }
  const Gewandelt nochmal =
      wandleText(xml.ausgabe, formatAusWort("xml"), formatAusWort("fragen"), block);
  pruefe(nochmal.fehler == 0 && nochmal.ausgabe == lauf.ausgabe);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2) {
    return 0;
  }
  const std::string_view rest(reinterpret_cast<const char*>(daten) + 2, groesse - 2);
  const std::size_t block = daten[1] % 32 + 1;
  const bool gift = (daten[0] & 0x10U) != 0;
  if ((daten[0] & 0xFCU) == 0x58U) {
    if (daten[0] % 2 == 0) {
      pruefeXmlRundreise(rest, block, (daten[0] & 2U) != 0);
    } else {
      pruefeBeliebigesXml(rest, block, (daten[0] & 2U) != 0);
    }
  } else if (daten[0] % 2 == 0) {
    if (gift) {
      pruefeGiftRundreise(rest, block, (daten[0] & 2U) != 0);
    } else {
      pruefeRundreise(rest, block, (daten[0] & 2U) != 0);
    }
  } else if (gift) {
    pruefeBeliebigesGift(rest, block, (daten[0] & 2U) != 0);
  } else {
    pruefeBeliebigeTabelle(rest, block);
  }
  return 0;
}
