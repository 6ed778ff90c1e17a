// SPDX-License-Identifier: MIT
// Fuzz target: the whole dialogue in-process, from question file to closing prompt.
//
// The input is split into the option, the question file and the key presses:
//   byte 0     bit 0: "--debug" as first argument; bit 1: "--debug" only as second argument;
//              bit 2: "--DEBUG"; bit 3: no question file at all; bit 4: play it once more
//              as on a terminal (bit 5: a UTF-8 one)
//   bytes 1-2  length of the question file (little endian), cut to what is there
//   then       the question file, then the key presses
// The run must end (the input is finite), and its output must read as the game's: the echo,
// menu passes with their screens, every question at most once and in file order with a verdict,
// a score line equal to 20 x right - 10 x wrong, the closing prompt; and the exit status must be
// 1 exactly when there was no file. On the terminal no control byte of the file may show, and a
// file of plain printable ASCII must show exactly as through the pipe.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bildschirme.h"
#include "catalogue/lader.h"
#include "catalogue/zeilenleser.h"
#include "console/programm.h"
#include "speicherpuffer.h"
#include "text/anzeige.h"

namespace {

void pruefe(bool bedingung) {
  if (!bedingung) {
    std::abort();
  }
}

const std::string kSchluss = "Druecken sie zum Beenden ENTER\n";

// Reads the output from a position on, trying every way the game could have written it.
class Leser {
 public:
  Leser(std::string_view ausgabe, const Katalog& katalog) : text_(ausgabe), katalog_(katalog) {}

  bool schluss(std::size_t pos) const { return text_.substr(pos) == kSchluss; }

  bool runde(std::size_t pos) const {
    std::int64_t richtig = 0;
    std::int64_t falsch = 0;
    for (const Frage frage : katalog_) {
      std::string block = std::string(frage.text) + "\n";
      for (std::size_t i = 0; i < 4; ++i) {
        block += std::to_string(i + 1) + ") " + std::string(frage.antworten[i]) + "\n";
      }
      block += "Antwort: ";
      if (!nimm(pos, block)) {
        return false;
      }
      if (nimm(pos, "Ergebnis ist richtig\n")) {
        ++richtig;
      } else if (nimm(pos, "Ergebnis ist falsch\n")) {
        ++falsch;
      } else {
        return false;
      }
    }
    return nimm(pos, "Sie haben \"" + std::to_string(20 * richtig - 10 * falsch) +
                         "\" Punkte erreicht.\n") &&
           schluss(pos);
  }

  // A menu pass: the menu, then another pass after a screen or notice, or the round, or the end.
  bool menue(std::size_t pos) const {
    for (;;) {
      if (!nimm(pos, kMenue)) {
        return false;
      }
      if (runde(pos) || schluss(pos)) {
        return true;
      }
      std::size_t weiter = pos;
      if (!nimm(weiter, kInfo) && !nimm(weiter, kCredits) && !nimm(weiter, kFalsch)) {
        return false;
      }
      pos = weiter;
    }
  }

 private:
  bool nimm(std::size_t& pos, std::string_view erwartet) const {
    if (text_.substr(pos, erwartet.size()) != erwartet) {
      return false;
    }
    pos += erwartet.size();
    return true;
  }

  std::string_view text_;
  const Katalog& katalog_;
};

std::string echoVon(const Katalog& katalog) {
  std::string echo;
  for (const Frage frage : katalog) {
    echo += "DEBUG: " + std::string(frage.text) + "\n";
    for (std::string_view antwort : frage.antworten) {
      echo += "DEBUG: " + std::string(antwort) + "\n";
    }
    echo += "DEBUG: " + std::to_string(frage.loesung) + "\n";
  }
  return echo;
}

// The same game as it shows on a terminal: no control byte from the file may reach the screen,
// and a file of plain printable ASCII shows exactly as through a pipe.
void pruefeTerminal(std::string_view datei, const std::string& tasten, bool mitEcho, bool utf8,
                    const std::string& ausgabeImRohr) {
  Anzeige anzeige = Anzeige::alsTerminal(utf8 ? Zeichensatz::utf8 : Zeichensatz::latin1);
  Katalog katalog;
  std::ostringstream aus;
  std::ostringstream fehler;
  Speicherpuffer puffer(datei);
  std::istream quelle(&puffer);
  leseFragen(quelle, katalog, aus, mitEcho ? Echo::an : Echo::aus, &anzeige);
  std::istringstream ein(tasten);
  pruefe(fuehreDialog(Ausgang(), katalog, ein, aus, fehler, anzeige) == 0);
  const std::string bild = aus.str();
  const auto istSteuerbyte = [](char zeichen) {
    const auto byte = static_cast<unsigned char>(zeichen);
    return (byte < 0x20U && byte != '\t') || byte == 0x7FU;
  };
  pruefe(std::none_of(bild.begin(), bild.end(),
                      [&](char zeichen) { return zeichen != '\n' && istSteuerbyte(zeichen); }));
  // An 8-bit terminal takes 0x80 to 0x9F as controls; a UTF-8 one takes U+0080 to U+009F.
  const auto c1 = utf8 ? std::string_view("\xC2") : std::string_view();
  for (std::size_t pos = 0; pos + c1.size() < bild.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(bild[pos + c1.size()]);
    pruefe(bild.compare(pos, c1.size(), c1) != 0 || byte < 0x80U || byte > 0x9FU);
  }
  const bool schlicht = std::none_of(datei.begin(), datei.end(), [&](char zeichen) {
    return zeichen != '\n' &&
           (istSteuerbyte(zeichen) || static_cast<unsigned char>(zeichen) >= 0x80U);
  });
  if (schlicht) {
    pruefe(bild == ausgabeImRohr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 3) {
    return 0;
  }
  const std::uint8_t schalter = daten[0];
  std::vector<std::string> argumente{"vexaro"};
  if ((schalter & 1U) != 0) {
    argumente.emplace_back("--debug");
  } else if ((schalter & 2U) != 0) {
    argumente.insert(argumente.end(), {"-x", "--debug"});
  } else if ((schalter & 4U) != 0) {
    argumente.emplace_back("--DEBUG");
  }
  const bool ohneDatei = (schalter & 8U) != 0;
  const std::size_t laenge =
      std::min<std::size_t>(groesse - 3, daten[1] | static_cast<std::size_t>(daten[2]) << 8U);
  const std::string_view datei(reinterpret_cast<const char*>(daten) + 3, laenge);
  const std::string tasten(reinterpret_cast<const char*>(daten) + 3 + laenge, groesse - 3 - laenge);

  const bool mitEcho = verlangtDebug(argumente);
  pruefe(mitEcho == ((schalter & 1U) != 0));
  Katalog katalog;
  std::ostringstream aus;
  std::ostringstream fehler;
  if (!ohneDatei) {
    Speicherpuffer puffer(datei);
    std::istream quelle(&puffer);
    leseFragen(quelle, katalog, aus, mitEcho ? Echo::an : Echo::aus);
  }
  std::istringstream ein(tasten);
  const int status = fuehreDialog(
      ohneDatei ? Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::oeffnen, ENOENT)
                : Ausgang(),
      katalog, ein, aus, fehler);

  const std::string ausgabe = aus.str();
  if (ohneDatei) {
    pruefe(status == 1);
    pruefe(fehler.str() == "Datei 'fragen.dat' nicht gefunden\n");
    pruefe(ausgabe == kSchluss);
    return 0;
  }
  pruefe(status == 0);
  pruefe(fehler.str().empty());
  const std::string echo = mitEcho ? echoVon(katalog) : std::string();
  pruefe(ausgabe.compare(0, echo.size(), echo) == 0);
  pruefe(Leser(ausgabe, katalog).menue(echo.size()));
  if ((schalter & 16U) != 0) {
    pruefeTerminal(datei, tasten, mitEcho, (schalter & 32U) != 0, ausgabe);
  }
  return 0;
}
