// SPDX-License-Identifier: MIT
#include "wandler/arbeitsblatt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/bytewort.h"
#include "text/kodierung.h"
#include "text/zeichensatz.h"
#include "wandler/ausgabepuffer.h"
#include "wandler/html.h"
#include "wandler/schreiber.h"
#include "wandler/wandelfrage.h"

namespace {

// Black on white, a type size pupils read without effort; the margins fit A4 (210 x 297 mm)
// and Letter (216 x 279 mm) alike. The numbers, the boxes to tick (a list marker: the one
// pseudo-element before the letter) and the letters A to D are counters and markers of the style,
// written once, not in every question. What the style puts before a text is isolated for the
// direction of writing, as the marker is by default.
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
    "li { overflow-wrap: anywhere; }\n"
    ".fragen { counter-reset: frage; }\n"
    ".fragen > li { counter-increment: frage; break-inside: avoid; page-break-inside: avoid;"
    " margin: 0 0 6mm; font-weight: bold; }\n"
    ".fragen > li::before { content: counter(frage) \". \"; unicode-bidi: isolate; }\n"
    ".fragen ol { counter-reset: antwort; margin: 2mm 0 0; font-weight: normal; }\n"
    ".fragen li li { counter-increment: antwort; list-style: \"\\2610\" inside;"
    " margin: 0 0 1mm 7mm; padding-left: 2.6em; text-indent: -2.6em; }\n"
    ".fragen li li::marker { font-size: 14pt; line-height: 1; }\n"
    ".fragen li li::before { content: \" \" counter(antwort, upper-alpha) \") \";"
    " unicode-bidi: isolate; }\n"
    ".loesungen { break-before: page; page-break-before: always; }\n"
    ".loesungen ol { counter-reset: loesung; columns: 2; column-gap: 10mm; }\n"
    ".loesungen li { counter-increment: loesung; break-inside: avoid; margin: 0 0 1mm; }\n"
    ".loesungen li::before { content: counter(loesung) \". \"; unicode-bidi: isolate; }\n"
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

// The numbers, boxes and letters come from the style above, once, and the end tags the parser
// adds itself (of a `li` before the next, of the last before `</ol>`) are left out: a question
// is its texts and a few bytes, since the kernel's copy of the output is much of a sheet's cost.
// The markup before each of a question's five texts, and after its last:
constexpr std::array<std::string_view, 5> kVorText = {"<li>", "\n<ol><li>", "\n<li>", "\n<li>",
                                                      "\n<li>"};
constexpr std::string_view kNachFrage = "</ol>\n";
// A line of the key up to the text of the right answer, by its number.
constexpr std::array<std::string_view, 4> kLoesung = {"<li><b>A</b> ", "<li><b>B</b> ",
                                                      "<li><b>C</b> ", "<li><b>D</b> "};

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
    std::array<bool, kVorText.size()> bleibt{};
    std::size_t groesse = kNachFrage.size();
    for (std::size_t i = 0; i < kVorText.size(); ++i) {
      bleibt[i] = bleibtImBlatt(textVon(satz, i));
      groesse += kVorText[i].size() + textVon(satz, i).size();
    }
    if (std::all_of(bleibt.begin(), bleibt.end(), [](bool b) { return b; })) {
      // Most questions: their size is known, so room for them is asked for once.
      Satzbau bau(aus(), groesse);
      for (std::size_t i = 0; i < kVorText.size(); ++i) {
        bau.schreibe(kVorText[i]);
        bau.schreibe(textVon(satz, i));
      }
      bau.schreibe(kNachFrage);
    } else {
      for (std::size_t i = 0; i < kVorText.size(); ++i) {
        aus().schreibe(kVorText[i]);
        schreibeText(aus(), textVon(satz, i), bleibt[i]);
      }
      aus().schreibe(kNachFrage);
    }
    if (mitLoesungen_) {
      const auto richtig = static_cast<std::size_t>(satz.wert - 1);
      const std::string_view text = textVon(satz, 1 + richtig);
      if (bleibt[1 + richtig]) {
        Satzbau bau(schluessel_, kLoesung[richtig].size() + text.size() + 1);
        bau.schreibe(kLoesung[richtig]);
        bau.schreibe(text);
        bau.schreibe('\n');
      } else {
        schluessel_.schreibe(kLoesung[richtig]);
        schreibeText(schluessel_, text, false);
        schluessel_.schreibe('\n');
      }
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
  // Whether a text is written as it stands: neither the terminal's rule nor HTML changes it (most
  // texts), asked in one look.
  static bool bleibtImBlatt(std::string_view text) {
    return bytewort::keinesVon(text, [](bytewort::Sechzehn bytes) {
      return aendertFuerTerminal(bytes) | aendertAlsHtml(bytes);
    });
  }

  // A text as the sheet shows it; `bleibt` as `bleibtImBlatt` said.
  void schreibeText(Ausgabepuffer& ziel, std::string_view text, bool bleibt) {
    if (bleibt) {
      ziel.schreibe(text);
      return;
    }
    // A UTF-8 text with letters outside ASCII (umlauts) mostly stands as it is on the terminal:
    // no copy for that then.
    const Kodierung kodierung = kodierung_();
    if (bleibtFuerUtf8Terminal(text, kodierung)) {
      schreibeAlsHtml(ziel, text);
      return;
    }
    schreibeAlsHtml(ziel, fuerTerminal(text, kodierung, Zeichensatz::utf8));
  }
  static void schreibeAlsHtml(Ausgabepuffer& ziel, std::string_view text) {
    if (bleibtAlsHtml(text)) {
      ziel.schreibe(text);
      return;
    }
    ziel.schreibe(alsHtml(text));
  }

  std::string titel_;  // as HTML
  bool mitLoesungen_;
  Ablage& ablage_;
  Ausgabepuffer schluessel_;
  std::function<Kodierung()> kodierung_;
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
