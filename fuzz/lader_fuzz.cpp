// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as a question file, loaded from memory.
//
// Beyond "no crash" it checks the loader, reading a pipe block by block and a file whole, also with
// a byte order mark put in front, against a byte-by-byte reading of the file format written here
// independently; every record's question text is non-empty, there are at most
// ceil(lines / 6) records, and the echo has exactly six "DEBUG: " lines a record. The line reader
// alone must split the file the same way, and the checker, which reads its lines with a reader of
// its own, must count as many questions; so must the converter, turning the file into a table,
// also with a byte order mark put in front, and its table wants a byte order mark exactly when the
// bytes up to the end of the list are UTF-8. The first byte picks the small blocks in which a
// pipe hands the file over, so that lines and CR LF pairs cross block boundaries.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/lader.h"
#include "catalogue/zeilenleser.h"
#include "mischmodell.h"
#include "pruefer/pruefung.h"
#include "speicherpuffer.h"
#include "text/kodierung.h"
#include "wandelhilfe.h"

namespace {

void pruefe(bool bedingung) {
  if (!bedingung) {
    std::abort();
  }
}

// Lines and fields are views of the input: no copy per line, so that an input costs little more
// than the code under test.
struct Zeile {
  std::string_view text;
  bool mitZeilenende;
  std::size_t anfang;  // where in the file it starts
};

// The file split into lines, the straightforward way, with the read after the last line. Into
// `zeilen`, which keeps its room from one input to the next: under AddressSanitizer every growth
// of a fresh vector is a fresh block, and the faults on its pages cost more than the splitting.
void zerlege(std::string_view datei, std::vector<Zeile>& zeilen) {
  zeilen.clear();
  zeilen.reserve(static_cast<std::size_t>(std::count(datei.begin(), datei.end(), '\n')) + 1);
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < datei.size(); ++i) {
    if (datei[i] == '\n') {
      std::string_view zeile = datei.substr(anfang, i - anfang);
      if (!zeile.empty() && zeile.back() == '\r') {
        zeile.remove_suffix(1);
      }
      zeilen.push_back({zeile, true, anfang});
      anfang = i + 1;
    }
  }
  zeilen.push_back({datei.substr(anfang), false, anfang});
}

// A number line as C's atoi reads it, written out here rather than shared with the loader:
// white space, a sign, digits; 0 when no digit follows or the value leaves 32 bits.
std::int32_t alsZahl(std::string_view zeile) {
  std::size_t pos = zeile.find_first_not_of(" \t\n\v\f\r");
  if (pos == std::string_view::npos) {
    return 0;
  }
  const bool negativ = zeile[pos] == '-';
  if (zeile[pos] == '-' || zeile[pos] == '+') {
    ++pos;
  }
  std::int64_t betrag = 0;
  for (; pos < zeile.size() && zeile[pos] >= '0' && zeile[pos] <= '9'; ++pos) {
    betrag = std::min<std::int64_t>(betrag * 10 + (zeile[pos] - '0'), std::int64_t{1} << 32U);
  }
  const std::int64_t wert = negativ ? -betrag : betrag;
  return wert < INT32_MIN || wert > INT32_MAX ? 0 : static_cast<std::int32_t>(wert);
}

struct Datensatz {
  std::string_view felder[5];
  std::int32_t loesung;
};

// The records as the file format describes them, into `saetze` (kept from input to input, as the
// lines are); `listenende` is set to where the list ends (the empty question line, or the end of
// the file).
void erwarteteSaetze(const std::vector<Zeile>& zeilen, std::vector<Datensatz>& saetze,
                     std::size_t& listenende) {
  saetze.clear();
  saetze.reserve(zeilen.size() / 6 + 1);
  std::size_t naechste = 0;
  auto lese = [&]() -> std::string_view {
    return naechste < zeilen.size() ? zeilen[naechste++].text : std::string_view();
  };
  auto endeGetroffen = [&] { return naechste >= zeilen.size(); };
  listenende = SIZE_MAX;
  while (!endeGetroffen()) {
    Datensatz satz;
    satz.felder[0] = lese();
    if (satz.felder[0].empty()) {
      listenende = zeilen[naechste - 1].mitZeilenende ? zeilen[naechste - 1].anfang : SIZE_MAX;
      break;
    }
    for (int i = 1; i < 5; ++i) {
      satz.felder[i] = lese();
    }
    satz.loesung = alsZahl(lese());
    saetze.push_back(satz);
  }
}

// What the reading here makes of an input: its lines and records, where its list ends. One for
// the input as given and one for it behind a byte order mark, each kept for the next input.
struct Lesung {
  std::vector<Zeile> zeilen;
  std::vector<Datensatz> saetze;
  std::size_t listenende = 0;

  void lies(std::string_view datei) {
    zerlege(datei, zeilen);
    erwarteteSaetze(zeilen, saetze, listenende);
  }
};

// The game loads the file whole as the reading here says. The converter turns the file into a
// table: as many questions as the game loads, or an error
// for the last of them, cut short by the end of the file, and one for a list that mixes UTF-8 and
// Windows-1252; a byte order mark in front of the table
// exactly when the game reads the list as UTF-8.
void pruefeWandler(std::string_view datei, const Lesung& lesung, std::size_t block) {
  Speicherpuffer puffer(datei);
  std::istream quelle(&puffer);
  Katalog katalog;
  leseFragen(quelle, katalog);
  pruefe(katalog.size() == lesung.saetze.size());
  const std::string_view liste = datei.substr(0, std::min(lesung.listenende, datei.size()));

  Auftrag auftrag;
  auftrag.von = formatAusWort("fragen");
  auftrag.nach = formatAusWort("csv");
  const Gewandelt tabelle = wandleImSpeicher(datei, auftrag, block);
  if (mischtKodierungen(liste)) {
    pruefe(tabelle.fehler >= 1);  // the mix, at least
    return;
  }
  if (tabelle.fehler == 0) {
    pruefe(tabelle.ergebnis.fragen == katalog.size());
    pruefe(tabelle.ergebnis.bom == (erkenneKodierung(liste).kodierung == Kodierung::utf8));
  } else {
    // The checker's errors (a record cut short, a slip) stop the conversion before any record.
    pruefe(tabelle.ergebnis.fragen == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view datei(reinterpret_cast<const char*>(daten), groesse);
  static Lesung lesung;
  lesung.lies(datei);
  const std::vector<Zeile>& zeilen = lesung.zeilen;
  const std::vector<Datensatz>& erwartet = lesung.saetze;

  // Blocks of 1 to 16 bytes, as a pipe may give them, for the loader and the line reader.
  const std::size_t block = groesse > 0 ? daten[0] % 16 + 1 : 1;
  Speicherpuffer puffer(datei, Lesart::wieRohr, block);
  std::istream quelle(&puffer);
  Katalog katalog;
  std::ostringstream echo;
  leseFragen(quelle, katalog, echo, Echo::an);

  pruefe(katalog.size() == erwartet.size());
  // The lines of the file: one a line feed, plus a last one without its line end.
  const std::size_t anzahlZeilen = zeilen.size() - (zeilen.back().text.empty() ? 1 : 0);
  pruefe(katalog.size() <= (anzahlZeilen + 5) / 6);
  for (std::size_t i = 0; i < katalog.size(); ++i) {
    const Frage& frage = katalog[i];
    pruefe(!frage.text.empty());
    pruefe(frage.text == erwartet[i].felder[0]);
    for (std::size_t j = 0; j < 4; ++j) {
      pruefe(frage.antworten[j] == erwartet[i].felder[j + 1]);
    }
    pruefe(frage.loesung == erwartet[i].loesung);
  }

  const std::string text = echo.str();
  std::size_t echozeilen = 0;
  for (std::size_t anfang = 0; anfang < text.size(); ++echozeilen) {
    pruefe(text.compare(anfang, 7, "DEBUG: ") == 0);
    const std::size_t ende = text.find('\n', anfang);
    pruefe(ende != std::string::npos);
    anfang = ende + 1;
  }
  pruefe(echozeilen == 6 * katalog.size());

  // The line reader alone, over the same bytes.
  Zeilenleser leser(datei);
  for (const Zeile& soll : zeilen) {
    pruefe(leser.leseZeile() == soll.text);
    pruefe(leser.amEnde() == !soll.mitZeilenende);
  }
  pruefe(leser.leseZeile().empty() && leser.amEnde());

  // The checker reads lines with a reader of its own: it must count the questions the game loads.
  // As a pipe only now and then: a pipe is kept in a temporary file, which costs a file a run.
  const bool alsRohr = groesse > 0 && (daten[0] & 0x80U) != 0;
  Speicherpuffer fuerPruefer(datei, alsRohr ? Lesart::wieRohr : Lesart::wieDatei, block);
  std::istream quelle2(&fuerPruefer);
  std::ostringstream bericht;
  std::ostringstream fehler;
  pruefe(pruefeFragendatei(quelle2, "f", bericht, fehler) <= 1);
  const std::string zusammenfassung = "f: das Spiel laedt " + std::to_string(katalog.size()) +
                                      (katalog.size() == 1 ? " Frage\n" : " Fragen\n");
  const std::string ganz = bericht.str();
  pruefe(ganz.size() >= zusammenfassung.size() &&
         ganz.compare(ganz.size() - zusammenfassung.size(), std::string::npos, zusammenfassung) ==
             0);

  pruefeWandler(datei, lesung, block);
  static std::string mitBom;
  static Lesung lesungMitBom;
  mitBom.assign("\xEF\xBB\xBF").append(datei);
  lesungMitBom.lies(mitBom);
  pruefeWandler(mitBom, lesungMitBom, block);
  return 0;
}
