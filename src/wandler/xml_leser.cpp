// SPDX-License-Identifier: MIT
#include "wandler/xml_leser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/kodierung.h"
#include "text/utf8.h"
#include "wandler/gewicht.h"
#include "wandler/html.h"
#include "wandler/texte.h"

namespace {

constexpr std::string_view kPluginfile = "@@PLUGINFILE@@";

bool gleichOhneGross(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto klein = [](char z) { return z >= 'A' && z <= 'Z' ? static_cast<char>(z + 32) : z; };
           return klein(x) == klein(y);
         });
}

std::string_view ohneLeerraum(std::string_view text) {
  return getrimmt(text, " \t\r\n");
}

// The encoding an XML declaration at the start names, or "" without one.
std::string_view erklaerteKodierung(std::string_view anfang) {
  if (anfang.substr(0, 5) != "<?xml") {
    return {};
  }
  const std::string_view erklaerung = anfang.substr(0, anfang.find("?>"));
  const std::size_t wort = erklaerung.find("encoding");
  if (wort == std::string_view::npos) {
    return {};
  }
  const std::size_t auf = erklaerung.find_first_of("\"'", wort);
  if (auf == std::string_view::npos) {
    return {};
  }
  const std::size_t zu = erklaerung.find(erklaerung[auf], auf + 1);
  return zu == std::string_view::npos ? std::string_view()
                                      : erklaerung.substr(auf + 1, zu - auf - 1);
}

// Why pugixml stopped, in the author's words.
std::string grundVon(const pugi::xml_parse_result& ergebnis, bool amEnde) {
  switch (ergebnis.status) {
    case pugi::status_unrecognized_tag:
      return "ein < beginnt kein gueltiges Tag";
    case pugi::status_bad_pi:
      return "eine fehlerhafte Anweisung <?...?> (etwa die XML-Deklaration)";
    case pugi::status_bad_comment:
      return "ein fehlerhafter Kommentar <!--...-->";
    case pugi::status_bad_cdata:
      return "ein fehlerhafter CDATA-Abschnitt <![CDATA[...]]>";
    case pugi::status_bad_doctype:
      return "eine fehlerhafte Dokumenttypdeklaration <!DOCTYPE ...>";
    case pugi::status_bad_pcdata:
      return "fehlerhafter Text";
    case pugi::status_bad_start_element:
      return "ein fehlerhaftes Start-Tag";
    case pugi::status_bad_attribute:
      return "ein fehlerhaftes Attribut (Name=\"Wert\")";
    case pugi::status_bad_end_element:
      return "ein fehlerhaftes End-Tag";
    case pugi::status_end_element_mismatch:
      return amEnde ? "die Datei endet, bevor alle Elemente geschlossen sind"
                    : "ein End-Tag, das nicht zum offenen Element passt";
    case pugi::status_no_document_element:
      return "die Datei enthaelt kein Element";
    case pugi::status_out_of_memory:
      return "zu wenig Speicher, um die Datei zu zerlegen";
    default:
      break;
  }
  return std::string("der XML-Leser meldet \"") + ergebnis.description() + "\"";
}

// The text of an element: its text and CDATA parts in order. The file is UTF-8, but the parser
// writes a character reference to a surrogate or beyond U+10FFFF as bytes that are none: each
// such sequence becomes U+FFFD, as the HTML reader makes an impossible reference.
std::string inhaltVon(pugi::xml_node knoten) {
  std::string text;
  for (const pugi::xml_node teil : knoten.children()) {
    if (teil.type() == pugi::node_pcdata || teil.type() == pugi::node_cdata) {
      text += teil.value();
    }
  }
  if (erkenneKodierung(text).kodierung != Kodierung::cp1252) {
    return text;
  }
  std::string gueltig;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t laenge = laengeUtf8(std::string_view(text).substr(pos));
    if (laenge > 0) {
      gueltig.append(text, pos, laenge);
      pos += laenge;
      continue;
    }
    gueltig += "\xEF\xBF\xBD";
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0U) == 0x80U) {
      ++pos;
    }
  }
  return gueltig;
}

// A text stored as plain text: white space around a line break becomes one blank, none at the
// ends; every other byte stays, so that blanks and TABs the author wrote come back.
std::string alsEinfacherText(std::string_view roh) {
  constexpr std::string_view kLeer = " \t\n";
  std::string text;
  text.reserve(roh.size());
  for (std::size_t pos = 0; pos < roh.size();) {
    if (kLeer.find(roh[pos]) == std::string_view::npos) {
      text += roh[pos++];
      continue;
    }
    const std::size_t ende = std::min(roh.size(), roh.find_first_not_of(kLeer, pos));
    const std::string_view lauf = roh.substr(pos, ende - pos);
    if (lauf.find('\n') == std::string_view::npos) {
      text += lauf;
    } else if (pos > 0 && ende < roh.size()) {
      text += ' ';
    }
    pos = ende;
  }
  return text;
}

// The German name of a question type the game cannot ask.
std::string artVon(std::string_view typ) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kArten = {{
      {"truefalse", "eine Wahr-Falsch-Frage"},
      {"shortanswer", "eine Kurzantwortfrage"},
      {"numerical", "eine numerische Frage"},
      {"matching", "eine Zuordnungsfrage"},
      {"randomsamatch", "eine Zuordnungsfrage aus Kurzantwortfragen"},
      {"essay", "eine Freitextfrage"},
      {"description", "eine Beschreibung ohne Antworten"},
      {"cloze", "ein Lueckentext"},
      {"multianswer", "ein Lueckentext"},
      {"ddwtos", "ein Lueckentext zum Ziehen"},
      {"gapselect", "ein Lueckentext mit Auswahl"},
      {"calculated", "eine Rechenfrage"},
      {"calculatedsimple", "eine Rechenfrage"},
      {"calculatedmulti", "eine Rechenfrage"},
  }};
  const auto* art = std::find_if(kArten.begin(), kArten.end(),
                                 [typ](const auto& eintrag) { return eintrag.first == typ; });
  if (art != kArten.end()) {
    return std::string(art->second) + " (" + std::string(typ) + ")";
  }
  return "";
}

class Xmlleser : public Zeilenformatleser {
 public:
  using Zeilenformatleser::Zeilenformatleser;

  bool naechster(Wandelfrage& satz) override {
    if (!geladen_) {
      geladen_ = true;
      if (!lade()) {
        return false;
      }
      frage_ = dokument_.document_element().child("question");
    }
    while (!frage_.empty()) {
      const pugi::xml_node frage = frage_;
      frage_ = frage_.next_sibling("question");
      if (wandleFrage(frage, satz)) {
        return true;
      }
    }
    return false;
  }

 private:
  // Reads the whole input and parses it; false (after a message) when it is no question bank.
  bool lade() {
    // The line source drops a CR before a line feed, as XML's own line-end rule does.
    while (!quelle().amEnde()) {
      const std::string_view zeile = quelle().leseZeile();
      puffer_ += zeile;
      if (!quelle().amEnde()) {
        puffer_ += '\n';
      } else {
        ohneZeilenende_ = !zeile.empty();
      }
    }
    if (!quelle().ausgang().gut()) {
      return false;
    }
    if (!pruefeKodierung()) {
      return false;
    }
    for (std::size_t pos = puffer_.find('\n'); pos != std::string::npos;
         pos = puffer_.find('\n', pos + 1)) {
      zeilenanfaenge_.push_back(pos + 1);
    }
    // The parser writes into the buffer: what is to be known of it is taken before.
    const std::size_t inhaltsende = puffer_.find_last_not_of(" \t\r\n") + 1;
    // Whitespace-only text is kept where it is all of an element (an answer of blanks is a text of
    // its own), not between elements, where it would cost a node for each indentation. Document
    // types are kept to be looked at; their entities are never expanded.
    const pugi::xml_parse_result ergebnis = dokument_.load_buffer_inplace(
        puffer_.data(), puffer_.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype,
        pugi::encoding_utf8);
    if (!ergebnis) {
      const auto stelle = static_cast<std::size_t>(std::max<std::ptrdiff_t>(ergebnis.offset, 0));
      // The parser stops at the end of the input when an element is left open.
      const bool amEnde = stelle >= inhaltsende;
      meldungen().fehler(zeileVon(stelle), "kein gueltiges XML: " + grundVon(ergebnis, amEnde));
      return false;
    }
    bool gut = true;
    for (const pugi::xml_node knoten : dokument_.children()) {
      if (knoten.type() == pugi::node_doctype &&
          std::string_view(knoten.value()).find("<!ENTITY") != std::string_view::npos) {
        meldungen().fehler(zeileVon(knoten),
                           "eine Dokumenttypdeklaration mit Entitaeten (<!ENTITY>) wird nicht "
                           "gelesen; eine Fragensammlung braucht keine");
        gut = false;
      }
    }
    const pugi::xml_node wurzel = dokument_.document_element();
    if (gut && std::string_view(wurzel.name()) != "quiz") {
      meldungen().fehler(zeileVon(wurzel), "das Element " + meldungen().zitat(wurzel.name()) +
                                               " ist keine Fragensammlung einer Lernplattform "
                                               "(<quiz>)");
      gut = false;
    }
    return gut;
  }

  // Decides the encoding and leaves `puffer_` as UTF-8; false after a message.
  bool pruefeKodierung() {
    const std::string_view anfang = std::string_view(puffer_).substr(0, 4);
    if (anfang.substr(0, 2) == "\xFF\xFE" || anfang.substr(0, 2) == "\xFE\xFF" ||
        anfang == std::string_view("\0\0\xFE\xFF", 4) ||
        (anfang.size() >= 2 && (anfang[0] == '\0' || anfang[1] == '\0'))) {
      meldungen().fehler(1, "die Datei ist UTF-16 oder UTF-32; bitte als UTF-8 speichern");
      return false;
    }
    const bool bom = puffer_.compare(0, kBom.size(), kBom) == 0;
    const std::string_view kodierung =
        erklaerteKodierung(std::string_view(puffer_).substr(bom ? kBom.size() : 0));
    if (!bom &&
        (gleichOhneGross(kodierung, "windows-1252") || gleichOhneGross(kodierung, "iso-8859-1"))) {
      puffer_ = nachUtf8(puffer_, Kodierung::cp1252);
      return true;
    }
    // A byte order mark says UTF-8, whatever the declaration says.
    if (!bom && !kodierung.empty() && !gleichOhneGross(kodierung, "utf-8")) {
      meldungen().fehler(1, "die Kodierung " + meldungen().zitat(kodierung) +
                                " wird nicht gelesen; bitte die Datei als UTF-8 speichern");
      return false;
    }
    const Kodierungsbefund befund = erkenneKodierung(puffer_);
    if (befund.kodierung == Kodierung::cp1252) {
      const auto zeilen = static_cast<std::size_t>(
          std::count(puffer_.begin(),
                     puffer_.begin() + static_cast<std::ptrdiff_t>(befund.entscheidend), '\n'));
      meldungen().fehler(zeilen + 1,
                         "ein Byte, das kein UTF-8 ist; XML ohne andere Angabe ist UTF-8 (bitte "
                         "die Datei als UTF-8 speichern oder encoding=\"windows-1252\" angeben)");
      return false;
    }
    return true;
  }

  [[nodiscard]] std::size_t zeileVon(std::size_t stelle) const {
    return static_cast<std::size_t>(
               std::upper_bound(zeilenanfaenge_.begin(), zeilenanfaenge_.end(), stelle) -
               zeilenanfaenge_.begin()) +
           1;
  }
  [[nodiscard]] std::size_t zeileVon(pugi::xml_node knoten) const {
    return zeileVon(static_cast<std::size_t>(std::max<std::ptrdiff_t>(knoten.offset_debug(), 0)));
  }

  // A question the game cannot ask (`grund` names it by its `<name>`): an error, or left out.
  bool unbrauchbar(std::size_t zeile, const std::string& grund) {
    lasseAusOderMelde(zeile, grund, kNurVierAntworten);
    return false;
  }

  bool kaputt(std::size_t zeile, const std::string& name, const std::string& grund) {
    meldungen().fehler(zeile, "Frage " + name + ": " + grund);
    return false;
  }

  // The text of `<text>` in `teil` as the game shows it; `format` from `teil`, else `vorgabe`.
  // The first image of a question is kept for a message.
  std::string textVon(pugi::xml_node teil, std::string_view vorgabe) {
    const pugi::xml_attribute eigenes = teil.attribute("format");
    const std::string_view format = eigenes.empty() ? vorgabe : eigenes.value();
    const bool einfach = format == "plain_text" || format == "markdown";
    const std::string roh = inhaltVon(teil.child("text"));
    // In HTML a file of the question is named by its place-holder; plain text only shows it.
    const std::size_t stelle = einfach ? std::string::npos : roh.find(kPluginfile);
    const pugi::xml_node datei = teil.child("file");
    if (!bild_ && (!datei.empty() || stelle != std::string::npos)) {
      bild_ = true;
      if (!datei.empty()) {
        bildname_ = datei.attribute("name").value();
      } else {
        const std::size_t anfang = std::min(roh.size(), stelle + kPluginfile.size() + 1);
        bildname_ = roh.substr(anfang, roh.find_first_of("\"' <>", anfang) - anfang);
      }
    }
    return einfach ? alsEinfacherText(roh) : htmlAlsText(roh);
  }

  // Whether the game can ask `frage` as its type and answers go; the right answer's index.
  bool istSpielbar(pugi::xml_node frage, const std::string& name,
                   const std::vector<pugi::xml_node>& antworten, std::size_t& richtig) {
    const std::size_t zeile = zeileVon(frage);
    const pugi::xml_attribute typ = frage.attribute("type");
    if (std::string_view(typ.value()) != "multichoice") {
      const std::string art = artVon(typ.value());
      return unbrauchbar(
          zeile, name + " ist " +
                     (!art.empty()  ? art
                      : typ.empty() ? std::string("eine Frage ohne Typ (type)")
                                    : "eine Frage vom Typ " + meldungen().zitat(typ.value())));
    }
    const std::string_view einzeln = ohneLeerraum(frage.child("single").text().get());
    if (einzeln == "false" || einzeln == "0") {
      return unbrauchbar(zeile, name + " hat mehrere richtige Antworten (<single>false</single>)");
    }
    if (antworten.size() != 4) {
      return unbrauchbar(
          zeile, name + " hat " + std::to_string(antworten.size()) + " Antworten statt vier");
    }
    std::size_t richtige = 0;
    for (std::size_t i = 0; i < antworten.size(); ++i) {
      const std::string_view bruch = antworten[i].attribute("fraction").value();
      const Gewicht gewicht = leseGewicht(ohneLeerraum(bruch));
      const std::string anteil = "fraction=" + meldungen().zitat(bruch);
      if (gewicht == Gewicht::ungueltig) {
        return kaputt(zeileVon(antworten[i]), name,
                      "das Gewicht der Antwort " + std::to_string(i + 1) + " ist keine Zahl (" +
                          anteil + ")");
      }
      if (gewicht == Gewicht::teilweise) {
        std::string grund = name;
        grund += ": Antwort " + std::to_string(i + 1) + " gibt Teilpunkte (" + anteil + ")";
        return unbrauchbar(zeileVon(antworten[i]), grund);
      }
      if (gewicht == Gewicht::richtig) {
        ++richtige;
        richtig = i;
      }
    }
    if (richtige != 1) {
      return unbrauchbar(zeile, name + (richtige == 0 ? std::string(" hat keine richtige Antwort")
                                                      : " hat " + std::to_string(richtige) +
                                                            " richtige Antworten statt einer"));
    }
    return true;
  }

  bool wandleFrage(pugi::xml_node frage, Wandelfrage& satz) {
    const std::size_t zeile = zeileVon(frage);
    if (std::string_view(frage.attribute("type").value()) == "category") {
      const std::string kategorie = inhaltVon(frage.child("category").child("text"));
      meldungen().hinweis(zeile, "Kategorie " + meldungen().zitat(ohneLeerraum(kategorie)) +
                                     " wird uebersprungen; eine Fragendatei kennt keine "
                                     "Kategorien");
      return false;
    }
    const std::string name =
        meldungen().zitat(ohneLeerraum(inhaltVon(frage.child("name").child("text"))));
    const auto alle = frage.children("answer");
    const std::vector<pugi::xml_node> antworten(alle.begin(), alle.end());
    std::size_t richtig = 0;
    if (!istSpielbar(frage, name, antworten, richtig)) {
      return false;
    }
    bild_ = false;
    bildname_.clear();
    pugi::xml_node fragetext = frage.child("questiontext");
    texte_[0] = textVon(fragetext, "html");
    const pugi::xml_attribute format = fragetext.attribute("format");
    for (std::size_t i = 0; i < 4; ++i) {
      texte_[i + 1] = textVon(antworten[i], format.empty() ? "html" : format.value());
    }
    fragetext = fragetext.empty() ? frage : fragetext;
    if (texte_[0].empty()) {
      return kaputt(zeileVon(fragetext), name,
                    "die Frage hat keinen Text; in einer Fragendatei beendet eine leere Frage die "
                    "Liste");
    }
    if (bild_) {
      meldungen().hinweis(zeile, "Frage " + name + ": das eingebettete Bild " +
                                     (bildname_.empty() ? "" : meldungen().zitat(bildname_) + " ") +
                                     "wird nicht uebernommen; das Spiel zeigt nur Text");
    }
    satz.text = texte_[0];
    satz.zeilen[0] = zeileVon(fragetext);
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = texte_[i + 1];
      satz.zeilen[i + 1] = zeileVon(antworten[i]);
    }
    satz.wert = static_cast<std::int32_t>(richtig + 1);
    satz.loesung = loesungsziffer(satz.wert);
    satz.zeilen[kLoesungszeile] = satz.zeilen[richtig + 1];
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = ohneZeilenende_;
    return true;
  }

  bool geladen_ = false;
  std::string puffer_;  // the whole input as UTF-8; the parser's tree points into it
  bool ohneZeilenende_ = false;
  std::vector<std::size_t> zeilenanfaenge_;  // the offset of each line but the first
  pugi::xml_document dokument_;
  pugi::xml_node frage_;  // the next <question> to look at
  bool bild_ = false;     // the question at hand has an image
  std::string bildname_;  // the name of its first one
  std::array<std::string, 5> texte_;
};

}  // namespace

std::unique_ptr<Leser> erzeugeXmlleser(const Leseauftrag& auftrag) {
  return std::make_unique<Xmlleser>(auftrag);
}
