#include "console/eingabe.h"

#include <istream>
#include <limits>

#include "catalogue/zahl.h"

namespace {

using Zeichen = std::istream::traits_type;

// Skips white space and returns the next character without taking it; at the end of the input
// (or on a stream that had already failed) the stream fails and the result is EOF.
Zeichen::int_type ueberspringeLeerraum(std::istream& ein) {
  Zeichen::int_type zeichen = ein.good() ? ein.peek() : Zeichen::eof();
  while (!Zeichen::eq_int_type(zeichen, Zeichen::eof()) &&
         istLeerraum(Zeichen::to_char_type(zeichen))) {
    ein.ignore();
    zeichen = ein.peek();
  }
  if (Zeichen::eq_int_type(zeichen, Zeichen::eof())) {
    ein.setstate(std::ios::failbit);
  }
  return zeichen;
}

bool istDezimalziffer(Zeichen::int_type zeichen) {
  return !Zeichen::eq_int_type(zeichen, Zeichen::eof()) &&
         istZiffer(Zeichen::to_char_type(zeichen));
}

}  // namespace

bool liesWahl(std::istream& ein, char& wahl) {
  const auto zeichen = ueberspringeLeerraum(ein);
  if (Zeichen::eq_int_type(zeichen, Zeichen::eof())) {
    return false;
  }
  ein.ignore();
  wahl = Zeichen::to_char_type(zeichen);
  return true;
}

bool liesAntwort(std::istream& ein, std::int32_t& zahl) {
  auto zeichen = ueberspringeLeerraum(ein);
  if (Zeichen::eq_int_type(zeichen, Zeichen::eof())) {
    return false;
  }
  const bool negativ = zeichen == '-';
  if (zeichen == '-' || zeichen == '+') {
    ein.ignore();
    zeichen = ein.peek();
  }
  if (!istDezimalziffer(zeichen)) {
    ein.setstate(std::ios::failbit);
    return false;
  }
  Dezimalzahl wert(negativ);
  while (istDezimalziffer(zeichen)) {
    wert.haengeAn(Zeichen::to_char_type(zeichen));
    ein.ignore();
    zeichen = ein.peek();
  }
  if (!wert.passt()) {
    ein.setstate(std::ios::failbit);
    return false;
  }
  zahl = wert.wert();
  return true;
}

void verwirfZeichen(std::istream& ein) {
  ein.get();
}

void verwirfRestzeile(std::istream& ein) {
  if (ein.eof()) {
    return;
  }
  ein.clear();
  ein.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
