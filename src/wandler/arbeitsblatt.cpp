// SPDX-License-Identifier: MIT
#include "wandler/arbeitsblatt.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "text/kodierung.h"
#include "text/zeichensatz.h"
#include "wandler/ausgabepuffer.h"
#include "wandler/html.h"
#include "wandler/schreiber.h"
#include "wandler/wandelfrage.h"

namespace {

// Black on white, a type size pupils read without effort; the margins fit A4 (210 x 297 mm)
// and Letter (216 x 279 mm) alike.
constexpr std::string_view kKopf1 =
    "<!DOCTYPE html>\n"
    "<html lang=\"de\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>";
constexpr std::string_view kKopf2 =
    "</title>\n"
    "<style>\n"
    "@page {\n"
    "  size: auto;\n"
    "  margin: 15mm 15mm 18mm;\n"
    "  @bottom-center { content: \"Seite \" counter(page) \" von \" counter(pages);"
    " font: 9pt Arial, Helvetica, sans-serif; }\n"
    "}\n"
    "html { color: #000; background: #fff; font: 12pt/1.35 Arial, Helvetica, sans-serif; }\n"
    "body { margin: 0; }\n"
    "@media screen { body { max-width: 190mm; margin: 1em auto; padding: 0 1em; } }\n"
    "h1 { font-size: 18pt; margin: 0 0 4mm; }\n"
    "h2 { font-size: 15pt; margin: 0 0 4mm; }\n"
    ".felder { display: flex; gap: 6mm; margin: 0 0 8mm; }\n"
    ".feld { display: flex; flex: 1; white-space: nowrap; }\n"
    ".feld.name { flex: 2; }\n"
    ".linie { flex: 1; border-bottom: 1px solid #000; margin-left: 2mm; }\n"
    "ol { list-style: none; margin: 0; padding: 0; }\n"
    ".frage { break-inside: avoid; page-break-inside: avoid; margin: 0 0 6mm; }\n"
    ".frage > p { font-weight: bold; margin: 0 0 2mm; }\n"
    ".antworten li { margin: 0 0 1mm 7mm; padding-left: 2.6em; text-indent: -2.6em; }\n"
    ".kasten { font-size: 14pt; line-height: 1; }\n"
    ".text { unicode-bidi: isolate; overflow-wrap: anywhere; }\n"
    ".loesungen { break-before: page; page-break-before: always; }\n"
    ".loesungen ol { columns: 2; column-gap: 10mm; }\n"
    ".loesungen li { break-inside: avoid; margin: 0 0 1mm; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>";
constexpr std::string_view kKopf3 =
    "</h1>\n"
    "<div class=\"felder\"><span class=\"feld name\">Name:<span class=\"linie\"></span></span>"
    "<span class=\"feld\">Klasse:<span class=\"linie\"></span></span>"
    "<span class=\"feld\">Datum:<span class=\"linie\"></span></span></div>\n"
    "<ol class=\"fragen\">\n";

// What stands around a question's texts: before each answer (the end of the text before it, its
// box and letter), and after the last one. Each a single piece, so that a question is a few
// copies into the output.
constexpr std::array<std::string_view, 4> kVorAntwort = {
    "</span></p>\n<ol class=\"antworten\">\n"
    "<li><span class=\"kasten\">\xE2\x98\x90</span> A) <span class=\"text\">",
    "</span></li>\n<li><span class=\"kasten\">\xE2\x98\x90</span> B) <span class=\"text\">",
    "</span></li>\n<li><span class=\"kasten\">\xE2\x98\x90</span> C) <span class=\"text\">",
    "</span></li>\n<li><span class=\"kasten\">\xE2\x98\x90</span> D) <span class=\"text\">",
};
constexpr std::string_view kNachFrage = "</span></li>\n</ol></li>\n";

// The question's number and a dot, in `ziffern`, written from its end.
std::string_view nummerMitPunkt(std::size_t nummer, std::array<char, 24>& ziffern) {
  char* const ende = ziffern.data() + ziffern.size();
  char* p = ende;
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + nummer % 10);
    nummer /= 10;
  } while (nummer != 0);
  return {p, static_cast<std::size_t>(ende - p)};
}

class Arbeitsblatt : public Schreiber {
 public:
  explicit Arbeitsblatt(const Schreibauftrag& auftrag)
      : Schreiber(auftrag.aus),
        titel_(alsHtml(fuerTerminal(auftrag.titel, erkenneKodierung(auftrag.titel).kodierung,
                                    Zeichensatz::utf8))),
        mitLoesungen_(auftrag.mitLoesungen),
        ablage_(auftrag.ablage),
        schluessel_(auftrag.ablage),
        kodierung_(auftrag.kodierung) {}

  void beginne() override {
    aus().schreibe(kKopf1);
    aus().schreibe(titel_);
    aus().schreibe(kKopf2);
    aus().schreibe(titel_);
    aus().schreibe(kKopf3);
  }

 protected:
  void schreibeSatz(const Wandelfrage& satz) override {
    ++nummer_;
    std::array<char, 24> ziffern{};
    const std::string_view nummer = nummerMitPunkt(nummer_, ziffern);
    aus().schreibe("<li class=\"frage\"><p>");
    aus().schreibe(nummer);
    aus().schreibe(" <span class=\"text\">");
    schreibeText(aus(), satz.text);
    for (std::size_t i = 0; i < 4; ++i) {
      aus().schreibe(kVorAntwort[i]);
      schreibeText(aus(), satz.antworten[i]);
    }
    aus().schreibe(kNachFrage);
    if (mitLoesungen_) {
      const auto richtig = static_cast<std::size_t>(satz.wert - 1);
      schluessel_.schreibe("<li>");
      schluessel_.schreibe(nummer);
      schluessel_.schreibe(" <b>");
      schluessel_.schreibe(static_cast<char>('A' + richtig));
      schluessel_.schreibe("</b> <span class=\"text\">");
      schreibeText(schluessel_, satz.antworten[richtig]);
      schluessel_.schreibe("</span></li>\n");
    }
  }
  // Each record ends its own lines: nothing is held back.
  void schreibeZeilenende() override {}

  void schreibeSchluss(bool /*ohneZeilenende*/) override {
    aus().schreibe("</ol>\n");
    if (mitLoesungen_) {
      aus().schreibe("<section class=\"loesungen\">\n<h2>Loesungen: ");
      aus().schreibe(titel_);
      aus().schreibe("</h2>\n<ol>\n");
      schluessel_.leere();
      ablage_.gibAus(aus());
      aus().schreibe("</ol>\n</section>\n");
    }
    aus().schreibe("</body>\n</html>\n");
  }

 private:
  void schreibeText(Ausgabepuffer& ziel, std::string_view text) {
    // Most texts pass both unchanged: no copy for them, and no need of the input's encoding.
    if (bleibtFuerTerminal(text) && bleibtAlsHtml(text)) {
      ziel.schreibe(text);
      return;
    }
    ziel.schreibe(alsHtml(fuerTerminal(text, kodierung_(), Zeichensatz::utf8)));
  }

  std::string titel_;  // as HTML
  bool mitLoesungen_;
  Ablage& ablage_;
  Ausgabepuffer schluessel_;
  std::function<Kodierung()> kodierung_;
  std::size_t nummer_ = 0;
};

std::unique_ptr<Schreiber> erzeugeArbeitsblatt(const Schreibauftrag& auftrag) {
  return std::make_unique<Arbeitsblatt>(auftrag);
}

}  // namespace

std::string blatttitel(std::string_view eingabe) {
  if (eingabe == "-") {
    return "Arbeitsblatt";
  }
  const std::size_t ordner = eingabe.find_last_of("/\\");
  if (ordner != std::string_view::npos) {
    eingabe.remove_prefix(ordner + 1);
  }
  const std::size_t punkt = eingabe.rfind('.');
  if (punkt != std::string_view::npos && punkt > 0) {
    eingabe = eingabe.substr(0, punkt);
  }
  return std::string(eingabe);
}

const Format kArbeitsblatt = {
    "arbeitsblatt",
    "Arbeitsblatt (arbeitsblatt)",
    "Arbeitsblatt",
    {".html", ".htm"},
    false,
    false,
    nullptr,
    0,
    nullptr,
    nullptr,
    false,
    erzeugeArbeitsblatt,
    false,  // its writer writes UTF-8 itself, text by text
    false,
    // No line ends in its texts: a CR shows as the game shows a control.
    {true, true, false, false,
     "ein Arbeitsblatt braucht eine der Antworten 1 bis 4 als richtige, fuer seine Loesungen",
     "ein Arbeitsblatt braucht zu jeder Frage und Antwort einen Text"},
    nullptr,
    true,
    false,
};
