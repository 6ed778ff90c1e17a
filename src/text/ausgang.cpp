// SPDX-License-Identifier: MIT
#include "text/ausgang.h"

#include <cerrno>
#include <ios>
#include <istream>
#include <system_error>
#include <utility>

#include "text/zitat.h"

Ausgang Ausgang::systemfehler(Vorgang vorgang, Schritt schritt, int fehlernummer) {
  Ausgang ausgang;
  ausgang.art_ = Art::system;
  ausgang.vorgang_ = vorgang;
  ausgang.schritt_ = schritt;
  ausgang.fehlernummer_ = fehlernummer;
  return ausgang;
}

Ausgang Ausgang::keineRegulaereDatei() {
  Ausgang ausgang;
  ausgang.art_ = Art::keineRegulaereDatei;
  ausgang.schritt_ = Schritt::oeffnen;
  return ausgang;
}

Ausgang Ausgang::zuWenigSpeicher(Vorgang vorgang) {
  Ausgang ausgang;
  ausgang.art_ = Art::zuWenigSpeicher;
  ausgang.vorgang_ = vorgang;
  return ausgang;
}

Ausgang Ausgang::imOrdner(std::string ordner) const {
  Ausgang ausgang = *this;
  ausgang.ordner_ = std::move(ordner);
  return ausgang;
}

std::string Ausgang::grund() const {
  switch (art_) {
    case Art::keine:
      return "";
    case Art::keineRegulaereDatei:
      return "keine regulaere Datei";
    case Art::zuWenigSpeicher:
      return "zu wenig Speicher";
    case Art::system:
      break;
  }
  // A missing file means something else for the input than for what is made: there its folder
  // is missing.
  const bool eingabe = schritt_ == Schritt::oeffnen || schritt_ == Schritt::lesen;
  return beschreibeFehler(fehlernummer_, eingabe ? Vorgang::lesen : Vorgang::schreiben);
}

std::string Ausgang::beschreibe() const {
  if (gut()) {
    return "";
  }
  if (art_ == Art::zuWenigSpeicher) {
    return "ist zu gross";
  }
  const bool eingabe = vorgang_ == Vorgang::lesen;
  if (ordner_.empty()) {
    return (eingabe ? "kann nicht gelesen werden: " : "kann nicht geschrieben werden: ") + grund();
  }
  // The input's temporary file keeps a pipe's bytes for the checker's second reading.
  const std::string folge =
      eingabe ? "kann nicht geprueft werden: " : "kann nicht geschrieben werden: ";
  const std::string zitiert = "'" + zitiereName(ordner_) + "'";
  if (schritt_ == Schritt::anlegen) {
    return folge + "im Ordner " + zitiert + " kann keine temporaere Datei" +
           (eingabe ? " fuer den zweiten Durchgang" : "") + " angelegt werden: " + grund();
  }
  return folge + "die temporaere Datei im Ordner " + zitiert +
         " kann nicht geschrieben oder gelesen werden: " + grund();
}

std::string Ausgang::ueberDatei(const std::string& genannt) const {
  return "Datei '" + genannt + "' " + beschreibe();
}

Ausgang liesBlock(std::istream& quelle, char* ziel, std::size_t groesse, std::size_t& gelesen) {
  const std::ios::iostate vorher = quelle.exceptions();
  Ausgang ausgang;
  errno = 0;
  try {
    // The stream passes on what its buffer threw, which carries the reason of the failed read.
    quelle.exceptions(vorher | std::ios::badbit);
    quelle.read(ziel, static_cast<std::streamsize>(groesse));
  } catch (const std::ios_base::failure& fehler) {
    const std::error_category& art = fehler.code().category();
    const bool vomSystem = art == std::system_category() || art == std::generic_category();
    // Else the buffer left the reason of the system's call behind.
    const int grund = vomSystem && fehler.code().value() != 0 ? fehler.code().value() : errno;
    ausgang = Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::lesen, grund);
  }
  gelesen = static_cast<std::size_t>(quelle.gcount());
  quelle.exceptions(vorher);
  return ausgang;
}
