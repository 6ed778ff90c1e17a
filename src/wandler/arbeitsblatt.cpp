// SPDX-License-Identifier: MIT
#include "wandler/arbeitsblatt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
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
// All of a question's markup, in bytes.
constexpr std::size_t kMarkup = [] {
  std::size_t bytes = kNachFrage.size();
  for (const std::string_view vor : kVorText) {
    bytes += vor.size();
  }
  return bytes;
}();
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
    const Texte texte = {satz.text, satz.antworten[0], satz.antworten[1], satz.antworten[2],
                         satz.antworten[3]};
    const auto richtig = static_cast<std::size_t>(satz.wert - 1);
    const std::size_t textbytes = std::accumulate(
        texte.begin(), texte.end(), std::size_t{0},
        [](std::size_t summe, std::string_view text) { return summe + text.size(); });
    if (bleibenAlle(texte, textbytes)) {
      // Nearly every question: its texts as they stand, its size known, so room for it is asked
      // for once, and for its line of the key.
      {
        Satzbau bau(aus(), kMarkup + textbytes);
#pragma GCC unroll 5
        for (std::size_t i = 0; i < texte.size(); ++i) {
          bau.schreibe(kVorText[i]);
          bau.schreibe(texte[i]);
        }
        bau.schreibe(kNachFrage);
      }
      if (mitLoesungen_) {
        const std::string_view text = texte[1 + richtig];
        Satzbau bau(schluessel_, kLoesung[richtig].size() + text.size() + 1);
        bau.schreibe(kLoesung[richtig]);
        bau.schreibe(text);
        bau.schreibe('\n');
      }
      return;
    }
    std::array<bool, kVorText.size()> bleibt{};
    for (std::size_t i = 0; i < texte.size(); ++i) {
      bleibt[i] = bleibtImBlatt(texte[i]);
      aus().schreibe(kVorText[i]);
      schreibeText(aus(), texte[i], bleibt[i]);
    }
    aus().schreibe(kNachFrage);
    if (mitLoesungen_) {
      schluessel_.schreibe(kLoesung[richtig]);
      schreibeText(schluessel_, texte[1 + richtig], bleibt[1 + richtig]);
      schluessel_.schreibe('\n');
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
  using Texte = std::array<std::string_view, kVorText.size()>;

  // Whether a text is written as it stands: neither the terminal's rule nor HTML changes it (most
  // texts), asked in one look.
  static bool bleibtImBlatt(std::string_view text) {
    return bytewort::keinesVon(text, [](bytewort::Sechzehn bytes) {
      return aendertFuerTerminal(bytes) | aendertAlsHtml(bytes);
    });
  }

  // Whether all five texts of a question are written as they stand. Where they lie one after
  // another in the input, apart only by line ends (a question file's lines), one look over all of
  // their bytes answers for the five: it counts the bytes that stand, and a line end is none of
  // them, so the texts stand when their bytes are all that do.
  static bool bleibenAlle(const Texte& texte, std::size_t textbytes) {
    const std::string_view alle = zusammen(texte);
    // Fewer than sixteen bytes are no step of the look; more than 255 steps would overflow a
    // lane of its count.
    if (alle.size() < 16 || alle.size() > std::size_t{255} * 16) {
      return std::all_of(texte.begin(), texte.end(), bleibtImBlatt);
    }
    return zaehleBleibende(alle) == textbytes;
  }
  // The bytes from the first text to the end of the last, where each text follows the one before
  // after a line end (LF or CR LF) and none is empty; else an empty view. The places are compared
  // as addresses: the texts may be views of different objects.
  static std::string_view zusammen(const Texte& texte) {
    const auto adresse = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
    if (std::any_of(texte.begin(), texte.end(), [](std::string_view t) { return t.empty(); })) {
      return {};
    }
    for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
      const char* ende = texte[i].data() + texte[i].size();
      const std::uintptr_t naechster = adresse(texte[i + 1].data());
      const bool lf = naechster == adresse(ende) + 1 && ende[0] == '\n';
      const bool crlf = naechster == adresse(ende) + 2 && ende[0] == '\r' && ende[1] == '\n';
      if (!lf && !crlf) {
        return {};
      }
    }
    const char* anfang = texte.front().data();
    return {anfang, adresse(texte.back().data() + texte.back().size()) - adresse(anfang)};
  }

  // How many bytes of `bytes` (16 to 255 * 16) stand on the sheet as they are: sixteen a step,
  // counted in the lanes of a vector; the last step ends at the end and counts only the bytes
  // the step before did not look at.
  static std::size_t zaehleBleibende(std::string_view bytes) {
    using bytewort::Sechzehn;
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    Sechzehn summe{};
    for (; ende - p >= 16; p += 16) {
      summe -= bleibt16(bytewort::lade16(p));  // 0xFF is -1: one more in that lane
    }
    if (p != ende) {
      // Sixteen bytes 0, then sixteen 0xFF: read from `ende - p` on, 0xFF for the last `ende - p`
      // of the sixteen bytes and 0 for those counted before.
      static constexpr std::array<unsigned char, 32> kNeu = [] {
        std::array<unsigned char, 32> maske{};
        for (std::size_t i = 16; i < maske.size(); ++i) {
          maske[i] = 0xFF;
        }
        return maske;
      }();
      const Sechzehn neu =
          bytewort::lade16(reinterpret_cast<const char*>(kNeu.data()) + (ende - p));  // NOLINT
      summe -= bleibt16(bytewort::lade16(ende - 16)) & neu;
    }
    // The sixteen lanes, each at most 255, added in pairs as words of four lanes of sixteen bits,
    // then those four by one multiplication into the top lane.
    using Woerter = std::uint64_t __attribute__((vector_size(16)));
    const auto woerter = reinterpret_cast<Woerter>(summe);  // NOLINT: the same bytes, as two words
    constexpr std::uint64_t kJedeZweite = 0x00FF00FF00FF00FFU;
    const std::uint64_t paare = (woerter[0] & kJedeZweite) + ((woerter[0] >> 8U) & kJedeZweite) +
                                (woerter[1] & kJedeZweite) + ((woerter[1] >> 8U) & kJedeZweite);
    return static_cast<std::size_t>((paare * 0x0001000100010001U) >> 48U);
  }
  // The sheet's rule for sixteen bytes: 0xFF where a byte stands as it is (neither the terminal's
  // rule nor HTML changes it).
  static bytewort::Sechzehn bleibt16(bytewort::Sechzehn bytes) {
    return ~(aendertFuerTerminal(bytes) | aendertAlsHtml(bytes));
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
