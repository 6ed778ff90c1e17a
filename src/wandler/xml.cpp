// SPDX-License-Identifier: MIT
#include "wandler/xml.h"

#include <cstddef>
#include <string>

#include "wandler/meldungen.h"
#include "wandler/texte.h"
#include "wandler/wandelfrage.h"
#include "wandler/xml_leser.h"
#include "wandler/xml_schreiber.h"

namespace {

// After a byte order mark and white space: an XML declaration, the bank's root or its document
// type.
bool siehtAusWieXml(std::string_view vorschau) {
  const std::string_view anfang = getrimmt(ohneBom(vorschau), " \t\r\n");
  return anfang.substr(0, 5) == "<?xml" || anfang.substr(0, 5) == "<quiz" ||
         anfang.substr(0, 14) == "<!DOCTYPE quiz";
}

// What XML cannot hold of a record's texts, even as a reference.
void pruefeXml(const Wandelfrage& satz, Meldungen& meldungen) {
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string_view text = textVon(satz, i);
    if (const std::string_view zeichen = xmlUnhaltbar(text); !zeichen.empty()) {
      meldungen.fehler(
          satz.zeilen[i],
          (i == 0 ? std::string("die Frage") : "Antwort " + std::to_string(i)) + " enthaelt " +
              // The two noncharacters would show as nothing.
              (zeichen.size() == 3
                   ? zeichen[2] == '\xBE' ? std::string("U+FFFE") : std::string("U+FFFF")
                   : meldungen.zitat(zeichen)) +
              ", das XML nicht halten kann (auch nicht als Zeichenreferenz)");
    }
  }
}

}  // namespace

const Format kXml = {
    "xml",
    "XML-Fragensammlung (xml)",
    "XML",
    {".xml"},
    false,
    false,
    siehtAusWieXml,
    // Before every other rule: markup may hold lines that look like another format's.
    -1,
    erzeugeXmlleser,
    nullptr,
    true,
    erzeugeXmlschreiber,
    true,
    false,
    // A CR is written as a character reference.
    {true, true, false, false, "XML braucht eine der Antworten 1 bis 4 als richtige",
     "XML kann keinen leeren Text tragen, Lernplattformen weisen ihn ab"},
    pruefeXml,
    false,
    false,
};
