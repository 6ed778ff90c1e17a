// SPDX-License-Identifier: MIT
#include "pruefer/pruefung.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"
#include "text/anzeige.h"

namespace {

std::string_view ohneLeerraumAmAnfang(std::string_view text) {
  while (!text.empty() && istLeerraum(text.front())) {
    text.remove_prefix(1);
  }
  return text;
}

// What follows leading white space and an optional sign, where a number's digits would start.
std::string_view nachVorzeichen(std::string_view text) {
  text = ohneLeerraumAmAnfang(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return text;
}

std::string_view ohneLeerraumAmEnde(std::string_view text) {
  while (!text.empty() && istLeerraum(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// A line that holds nothing but a number, blanks around it allowed.
bool siehtAusWieZahl(std::string_view text) {
  text = ohneLeerraumAmEnde(nachVorzeichen(text));
  return !text.empty() && std::all_of(text.begin(), text.end(), istZiffer);
}

// What a number line holds. Answers may well be numbers (years, counts), but rarely exactly this.
bool istLoesungsziffer(std::string_view text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '4';
}

// A number line the game reads as 1 to 4 with nothing around the digit but white space.
bool istGuteLoesung(std::string_view text) {
  return istLoesungsziffer(ohneLeerraumAmEnde(ohneLeerraumAmAnfang(text)));
}

enum class Art { keine, hinweis, warnung, fehler };

struct Befund {
  Art art = Art::keine;
  std::string text;
};

// Walks the file record by record, as the game reads it, and reports what it finds.
class Pruefer {
 public:
  Pruefer(std::istream& quelle, const std::string& name, std::ostream& aus)
      : leser_(quelle), name_(name), aus_(aus) {}

  // Checks the next record. False when the game stops before it.
  bool pruefeSatz() {
    if (leser_.amEnde()) {
      return false;
    }
    satzAnfang_ = gelesen_ + 1;
    befunde_.fill({});
    const Zeile frage = lese();
    if (frage.text.empty()) {
      meldeFruehesEnde();
      gibBefundeAus();
      return false;
    }
    pruefeZeichen(frage);
    if (siehtAusWieZahl(frage.text)) {
      verdacht(frage, "hier steht eine Zahl, wo eine Frage stehen sollte");
    }
    std::size_t vorhanden = 1;
    for (int antwort = 1; antwort <= 4; ++antwort) {
      vorhanden += pruefeAntwort(antwort) ? 1 : 0;
    }
    vorhanden += pruefeLoesung() ? 1 : 0;
    if (vorhanden < 6) {
      merke(satzAnfang_, Art::fehler,
            "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) +
                " von 6 Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0");
    }
    gibBefundeAus();
    return true;
  }

  // After the last record: a file that gives the game nothing to ask deserves a word.
  void pruefeAnzahl(std::size_t fragen) {
    if (fragen == 0 && !schwer_) {
      befunde_.fill({});
      satzAnfang_ = 1;
      merke(1, Art::warnung,
            gelesen_ == 0 ? "die Datei ist leer; das Spiel laedt keine Frage"
                          : "die erste Zeile ist leer; das Spiel laedt keine Frage");
      gibBefundeAus();
    }
  }

  // After the whole file: its encoding, named once, at the line that decided it.
  void pruefeZeichensatz() {
    befunde_.fill({});
    if (bom_) {
      satzAnfang_ = 1;
      merke(
          1, Art::hinweis,
          "Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem Terminal nicht");
    } else if (erstesUngueltiges_ != 0 && utf8Folge_) {
      satzAnfang_ = erstesUngueltiges_;
      merke(erstesUngueltiges_, Art::warnung,
            "die Datei mischt UTF-8 mit Bytes, die kein UTF-8 sind; das Spiel liest sie als "
            "Windows-1252, und so zeigt sie keine Konsole richtig");
    } else if (erstesUngueltiges_ != 0) {
      satzAnfang_ = erstesUngueltiges_;
      merke(erstesUngueltiges_, Art::hinweis, "Kodierung Windows-1252, erkannt in dieser Zeile");
    } else if (erstesFremdes_ != 0) {
      satzAnfang_ = erstesFremdes_;
      merke(erstesFremdes_, Art::hinweis, "Kodierung UTF-8, erkannt in dieser Zeile");
    }
    gibBefundeAus();
  }

  [[nodiscard]] bool schwer() const { return schwer_; }

 private:
  struct Zeile {
    std::string_view text;  // valid until the next read
    std::size_t nummer;
    bool vorhanden;  // false for a read past the end of the file, which finds nothing
  };

  // The next line; past the end, like the game, a read finds nothing.
  Zeile lese() {
    if (leser_.amEnde()) {
      return {{}, gelesen_ + 1, false};
    }
    const std::string_view text = leser_.leseZeile();
    // The read that meets the end is a line only if it found something.
    const bool vorhanden = !leser_.amEnde() || !text.empty();
    if (vorhanden) {
      ++gelesen_;
      beobachteZeichensatz(text);
    }
    return {text, gelesen_, vorhanden};
  }

  // True when the file still had a line for this answer.
  bool pruefeAntwort(int antwort) {
    const Zeile zeile = lese();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (zeile.text.empty()) {
      merke(zeile.nummer, Art::warnung, "Antwort " + std::to_string(antwort) + " ist leer");
    } else if (istLoesungsziffer(zeile.text)) {
      verdacht(zeile,
               "hier steht eine Zahl, wo Antwort " + std::to_string(antwort) + " stehen sollte");
    }
    return true;
  }

  // True when the file still had a line for the number.
  bool pruefeLoesung() {
    const Zeile zeile = lese();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (!istGuteLoesung(zeile.text)) {
      const std::int32_t wert = wandleZahl(zeile.text);
      const bool keineRichtig = wert < 1 || wert > 4;
      merke(zeile.nummer, Art::warnung,
            "Loesung \"" + std::string(zeile.text) +
                "\" ist keine ganze Zahl von 1 bis 4; das Spiel liest " + std::to_string(wert) +
                (keineRichtig ? ", also ist keine Antwort richtig" : ""));
    }
    return true;
  }

  // An empty line where a question is due: worth a word only if text follows. Reads the rest of
  // the file, which the game skips.
  void meldeFruehesEnde() {
    const std::size_t nummer = gelesen_;
    bool mitText = false;
    while (!leser_.amEnde()) {
      mitText = !lese().text.empty() || mitText;
    }
    if (!mitText) {
      return;
    }
    const std::size_t uebrig = gelesen_ - nummer;
    merke(nummer, Art::warnung,
          "leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und uebergeht die "
          "folgenden " +
              std::to_string(uebrig) + (uebrig == 1 ? " Zeile" : " Zeilen"));
  }

  // Notes that hold for any line the game reads.
  void pruefeZeichen(const Zeile& zeile) {
    if (zeile.text.find('\r') != std::string_view::npos) {
      merke(zeile.nummer, Art::hinweis, "Wagenruecklauf (CR) mitten in der Zeile");
    }
    const auto* const steuer = std::find_if(zeile.text.begin(), zeile.text.end(), [](char zeichen) {
      const auto byte = static_cast<unsigned char>(zeichen);
      return (byte < 0x20U && byte != '\t' && byte != '\r') || byte == 0x7FU;
    });
    if (steuer != zeile.text.end()) {
      static constexpr std::string_view kHex = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(*steuer);
      merke(zeile.nummer, Art::warnung,
            std::string("Steuerzeichen 0x") + kHex[byte >> 4U] + kHex[byte & 0xFU] +
                " in der Zeile; auf einem Terminal zeigt das Spiel dafuer ?");
    }
  }

  // What decides the file's encoding for the game: bytes outside ASCII, and whether they are
  // UTF-8. Lines cannot split a UTF-8 sequence, so each line is looked at alone.
  void beobachteZeichensatz(std::string_view text) {
    if (gelesen_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") {
      bom_ = true;
    }
    for (std::size_t pos = 0; pos < text.size();) {
      if (static_cast<unsigned char>(text[pos]) < 0x80U) {
        ++pos;
        continue;
      }
      erstesFremdes_ = erstesFremdes_ == 0 ? gelesen_ : erstesFremdes_;
      const std::size_t laenge = laengeUtf8(text.substr(pos));
      if (laenge == 0) {
        erstesUngueltiges_ = erstesUngueltiges_ == 0 ? gelesen_ : erstesUngueltiges_;
        ++pos;
      } else {
        utf8Folge_ = true;
        pos += laenge;
      }
    }
  }

  // The first place where a line seems to be missing or one too many, reported once.
  void verdacht(const Zeile& zeile, const std::string& text) {
    if (!verdachtGemeldet_) {
      verdachtGemeldet_ = true;
      merke(zeile.nummer, Art::warnung, text + "; fehlt davor eine Zeile oder ist eine zu viel?");
    }
  }

  // Keeps the most serious finding of a line of the record at hand; the first of equals.
  void merke(std::size_t nummer, Art art, std::string text) {
    Befund& befund = befunde_.at(nummer - satzAnfang_);
    if (art > befund.art) {
      befund = {art, std::move(text)};
    }
  }

  void gibBefundeAus() {
    static constexpr std::array<const char*, 4> kArten = {"", "Hinweis", "Warnung", "Fehler"};
    for (std::size_t i = 0; i < befunde_.size(); ++i) {
      const Befund& befund = befunde_[i];
      if (befund.art != Art::keine) {
        aus_ << name_ << ':' << satzAnfang_ + i << ": "
             << kArten.at(static_cast<std::size_t>(befund.art)) << ": " << befund.text << '\n';
        schwer_ = schwer_ || befund.art > Art::hinweis;
      }
    }
  }

  Zeilenleser leser_;
  std::size_t gelesen_ = 0;     // lines read so far
  std::size_t satzAnfang_ = 1;  // number of the first line of the record at hand
  std::array<Befund, 6> befunde_;
  const std::string& name_;
  std::ostream& aus_;
  bool schwer_ = false;
  bool verdachtGemeldet_ = false;
  bool bom_ = false;
  bool utf8Folge_ = false;             // a valid UTF-8 sequence beyond ASCII was seen
  std::size_t erstesFremdes_ = 0;      // line of the first byte outside ASCII
  std::size_t erstesUngueltiges_ = 0;  // line of the first byte that is not UTF-8
};

}  // namespace

int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus) {
  Pruefer pruefer(quelle, name, aus);
  std::size_t fragen = 0;
  while (pruefer.pruefeSatz()) {
    ++fragen;
  }
  pruefer.pruefeAnzahl(fragen);
  pruefer.pruefeZeichensatz();
  aus << name << ": das Spiel laedt " << fragen << (fragen == 1 ? " Frage" : " Fragen") << '\n';
  return pruefer.schwer() ? 1 : 0;
}
