#include "catalogue/pruefung.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"

namespace {

struct Zeile {
  std::string text;
  bool vorhanden;  // false for a read past the end of the file, which finds nothing
};

bool istGanzeZahl(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (char zeichen : text) {
    if (!istZiffer(zeichen)) {
      return false;
    }
  }
  return true;
}

// A line that holds nothing but a number, blanks around it allowed.
bool siehtAusWieZahl(std::string_view text) {
  while (!text.empty() && istLeerraum(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && istLeerraum(text.back())) {
    text.remove_suffix(1);
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return istGanzeZahl(text);
}

// What a number line holds. Answers may well be numbers (years, counts), but rarely exactly this.
bool istLoesungsziffer(std::string_view text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '4';
}

// A number line that does not start with a number at all.
bool siehtAusWieText(std::string_view text) {
  while (!text.empty() && istLeerraum(text.front())) {
    text.remove_prefix(1);
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return !text.empty() && !istZiffer(text.front());
}

class Pruefer {
 public:
  Pruefer(const std::string& name, std::ostream& aus) : name_(name), aus_(aus) {}

  void melde(std::size_t zeile, const char* art, const std::string& text) {
    aus_ << name_ << ':' << zeile << ": " << art << ": " << text << '\n';
    if (std::string_view(art) != "Hinweis") {
      schwer_ = true;
    }
  }

  // Notes that hold for any line the game reads.
  void pruefeZeichen(std::size_t nummer, const Zeile& zeile) {
    if (zeile.text.find('\r') != std::string::npos) {
      melde(nummer, "Hinweis", "Wagenruecklauf (CR) mitten in der Zeile");
    }
    for (char zeichen : zeile.text) {
      if (static_cast<unsigned char>(zeichen) >= 0x80U) {
        melde(nummer, "Hinweis",
              "Zeichen ausserhalb von ASCII; die Konsole zeigt sie je nach Codepage anders");
        break;
      }
    }
  }

  // The first place where a line seems to be missing or one too many, reported once.
  void verdacht(std::size_t nummer, const std::string& text) {
    if (!verdachtGemeldet_) {
      verdachtGemeldet_ = true;
      melde(nummer, "Warnung", text + "; fehlt davor eine Zeile oder ist eine zu viel?");
    }
  }

  [[nodiscard]] bool schwer() const { return schwer_; }

 private:
  const std::string& name_;
  std::ostream& aus_;
  bool schwer_ = false;
  bool verdachtGemeldet_ = false;
};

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

}  // namespace

int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus) {
  const std::vector<Zeile> zeilen = leseAlle(quelle);
  Pruefer pruefer(name, aus);
  std::size_t naechste = 0;
  // Like the game: past the end every read finds nothing.
  auto lies = [&]() -> Zeile {
    return naechste < zeilen.size() ? zeilen[naechste++] : Zeile{std::string(), false};
  };

  std::size_t fragen = 0;
  while (naechste < zeilen.size()) {
    const std::size_t anfang = naechste + 1;
    const Zeile frage = lies();
    if (frage.text.empty()) {
      std::size_t danach = 0;
      for (std::size_t i = naechste; i < zeilen.size(); ++i) {
        danach += zeilen[i].text.empty() ? 0 : 1;
      }
      if (danach > 0) {
        const std::size_t uebrig = zeilen.size() - naechste;
        pruefer.melde(anfang, "Warnung",
                      "leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
                      "uebergeht die folgenden " +
                          std::to_string(uebrig) + (uebrig == 1 ? " Zeile" : " Zeilen"));
      }
      break;
    }
    pruefer.pruefeZeichen(anfang, frage);
    if (siehtAusWieZahl(frage.text)) {
      pruefer.verdacht(anfang, "hier steht eine Zahl, wo eine Frage stehen sollte");
    }
    std::size_t vorhanden = 1;
    for (int antwort = 1; antwort <= 4; ++antwort) {
      const std::size_t nummer = naechste + 1;
      const Zeile zeile = lies();
      if (!zeile.vorhanden) {
        continue;
      }
      ++vorhanden;
      pruefer.pruefeZeichen(nummer, zeile);
      if (zeile.text.empty()) {
        pruefer.melde(nummer, "Warnung", "Antwort " + std::to_string(antwort) + " ist leer");
      } else if (istLoesungsziffer(zeile.text)) {
        pruefer.verdacht(nummer, "hier steht eine Zahl, wo Antwort " + std::to_string(antwort) +
                                     " stehen sollte");
      }
    }
    const std::size_t nummer = naechste + 1;
    const Zeile loesung = lies();
    if (loesung.vorhanden) {
      ++vorhanden;
      pruefer.pruefeZeichen(nummer, loesung);
      if (!istLoesungsziffer(loesung.text)) {
        const std::int32_t wert = wandleZahl(loesung.text);
        pruefer.melde(nummer, "Warnung",
                      "Loesung \"" + loesung.text + "\" ist keine ganze Zahl von 1 bis 4; das " +
                          "Spiel liest " + std::to_string(wert) +
                          (wert < 1 || wert > 4 ? ", also ist keine Antwort richtig" : ""));
      }
      if (siehtAusWieText(loesung.text)) {
        pruefer.verdacht(nummer, "hier steht Text, wo die Loesung stehen sollte");
      }
    }
    if (vorhanden < 6) {
      pruefer.melde(anfang, "Fehler",
                    "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) +
                        " von 6 Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0");
    }
    ++fragen;
  }
  aus << name << ": das Spiel laedt " << fragen << (fragen == 1 ? " Frage" : " Fragen") << '\n';
  return pruefer.schwer() ? 1 : 0;
}
