#include "catalogue/pruefung.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"

namespace {

struct Zeile {
  std::string text;
  bool vorhanden;  // false for a read past the end of the file, which finds nothing
};

// What follows leading white space and an optional sign, where a number's digits would start.
std::string_view nachVorzeichen(std::string_view text) {
  while (!text.empty() && istLeerraum(text.front())) {
    text.remove_prefix(1);
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return text;
}

// A line that holds nothing but a number, blanks around it allowed.
bool siehtAusWieZahl(std::string_view text) {
  text = nachVorzeichen(text);
  while (!text.empty() && istLeerraum(text.back())) {
    text.remove_suffix(1);
  }
  return !text.empty() && std::all_of(text.begin(), text.end(), istZiffer);
}

// What a number line holds. Answers may well be numbers (years, counts), but rarely exactly this.
bool istLoesungsziffer(std::string_view text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '4';
}

// A number line that does not start with a number at all.
bool siehtAusWieText(std::string_view text) {
  text = nachVorzeichen(text);
  return !text.empty() && !istZiffer(text.front());
}

std::vector<Zeile> leseAlle(std::istream& quelle) {
  Zeilenleser leser(quelle);
  std::vector<Zeile> zeilen;
  while (!leser.amEnde()) {
    const std::string_view text = leser.leseZeile();
    // The read that meets the end is a line only if it found something.
    if (!leser.amEnde() || !text.empty()) {
      zeilen.push_back({std::string(text), true});
    }
  }
  return zeilen;
}

// Walks the file record by record, as the game reads it, and reports what it finds.
class Pruefer {
 public:
  Pruefer(std::vector<Zeile> zeilen, const std::string& name, std::ostream& aus)
      : zeilen_(std::move(zeilen)), name_(name), aus_(aus) {}

  // Checks the next record. False when the game stops before it.
  bool pruefeSatz() {
    if (naechste_ >= zeilen_.size()) {
      return false;
    }
    const std::size_t anfang = naechste_ + 1;
    const Zeile frage = lies();
    if (frage.text.empty()) {
      meldeFruehesEnde(anfang);
      return false;
    }
    pruefeZeichen(anfang, frage);
    if (siehtAusWieZahl(frage.text)) {
      verdacht(anfang, "hier steht eine Zahl, wo eine Frage stehen sollte");
    }
    std::size_t vorhanden = 1;
    for (int antwort = 1; antwort <= 4; ++antwort) {
      vorhanden += pruefeAntwort(antwort) ? 1 : 0;
    }
    vorhanden += pruefeLoesung() ? 1 : 0;
    if (vorhanden < 6) {
      melde(anfang, "Fehler",
            "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) +
                " von 6 Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0");
    }
    return true;
  }

  [[nodiscard]] bool schwer() const { return schwer_; }

 private:
  // The next line; past the end, like the game, a read finds nothing.
  Zeile lies() {
    return naechste_ < zeilen_.size() ? zeilen_[naechste_++] : Zeile{std::string(), false};
  }

  // True when the file still had a line for this answer.
  bool pruefeAntwort(int antwort) {
    const std::size_t nummer = naechste_ + 1;
    const Zeile zeile = lies();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(nummer, zeile);
    if (zeile.text.empty()) {
      melde(nummer, "Warnung", "Antwort " + std::to_string(antwort) + " ist leer");
    } else if (istLoesungsziffer(zeile.text)) {
      verdacht(nummer,
               "hier steht eine Zahl, wo Antwort " + std::to_string(antwort) + " stehen sollte");
    }
    return true;
  }

  // True when the file still had a line for the number.
  bool pruefeLoesung() {
    const std::size_t nummer = naechste_ + 1;
    const Zeile zeile = lies();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(nummer, zeile);
    if (!istLoesungsziffer(zeile.text)) {
      const std::int32_t wert = wandleZahl(zeile.text);
      const bool keineRichtig = wert < 1 || wert > 4;
      melde(nummer, "Warnung",
            "Loesung \"" + zeile.text + "\" ist keine ganze Zahl von 1 bis 4; das Spiel liest " +
                std::to_string(wert) + (keineRichtig ? ", also ist keine Antwort richtig" : ""));
    }
    if (siehtAusWieText(zeile.text)) {
      verdacht(nummer, "hier steht Text, wo die Loesung stehen sollte");
    }
    return true;
  }

  // An empty line where a question is due: worth a word only if text follows.
  void meldeFruehesEnde(std::size_t nummer) {
    const auto mitText =
        std::count_if(zeilen_.begin() + static_cast<std::ptrdiff_t>(naechste_), zeilen_.end(),
                      [](const Zeile& zeile) { return !zeile.text.empty(); });
    if (mitText == 0) {
      return;
    }
    const std::size_t uebrig = zeilen_.size() - naechste_;
    melde(nummer, "Warnung",
          "leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und uebergeht die "
          "folgenden " +
              std::to_string(uebrig) + (uebrig == 1 ? " Zeile" : " Zeilen"));
  }

  // Notes that hold for any line the game reads.
  void pruefeZeichen(std::size_t nummer, const Zeile& zeile) {
    if (zeile.text.find('\r') != std::string::npos) {
      melde(nummer, "Hinweis", "Wagenruecklauf (CR) mitten in der Zeile");
    }
    if (std::any_of(zeile.text.begin(), zeile.text.end(),
                    [](char zeichen) { return static_cast<unsigned char>(zeichen) >= 0x80U; })) {
      melde(nummer, "Hinweis",
            "Zeichen ausserhalb von ASCII; die Konsole zeigt sie je nach Codepage anders");
    }
  }

  // The first place where a line seems to be missing or one too many, reported once.
  void verdacht(std::size_t nummer, const std::string& text) {
    if (!verdachtGemeldet_) {
      verdachtGemeldet_ = true;
      melde(nummer, "Warnung", text + "; fehlt davor eine Zeile oder ist eine zu viel?");
    }
  }

  void melde(std::size_t nummer, const char* art, const std::string& text) {
    aus_ << name_ << ':' << nummer << ": " << art << ": " << text << '\n';
    if (std::string_view(art) != "Hinweis") {
      schwer_ = true;
    }
  }

  std::vector<Zeile> zeilen_;
  std::size_t naechste_ = 0;
  const std::string& name_;
  std::ostream& aus_;
  bool schwer_ = false;
  bool verdachtGemeldet_ = false;
};

}  // namespace

int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus) {
  Pruefer pruefer(leseAlle(quelle), name, aus);
  std::size_t fragen = 0;
  while (pruefer.pruefeSatz()) {
    ++fragen;
  }
  aus << name << ": das Spiel laedt " << fragen << (fragen == 1 ? " Frage" : " Fragen") << '\n';
  return pruefer.schwer() ? 1 : 0;
}
