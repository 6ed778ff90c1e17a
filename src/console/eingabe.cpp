// SPDX-License-Identifier: MIT
#include "console/eingabe.h"

#include <cerrno>
#include <cstdio>
#include <istream>
#include <limits>
#include <system_error>

#include "catalogue/zahl.h"

namespace {

using Merkmale = std::istream::traits_type;  // how the stream tells characters from its end

// Skips white space and returns the next character without taking it; at the end of the input
// (or on a stream that had already failed) the stream fails and the result is EOF.
Merkmale::int_type ueberspringeLeerraum(std::istream& ein) {
  Merkmale::int_type zeichen = ein.good() ? ein.peek() : Merkmale::eof();
  while (!Merkmale::eq_int_type(zeichen, Merkmale::eof()) &&
         istLeerraum(Merkmale::to_char_type(zeichen))) {
    ein.ignore();
    zeichen = ein.peek();
  }
  if (Merkmale::eq_int_type(zeichen, Merkmale::eof())) {
    ein.setstate(std::ios::failbit);
  }
  return zeichen;
}

bool istDezimalziffer(Merkmale::int_type zeichen) {
  return !Merkmale::eq_int_type(zeichen, Merkmale::eof()) &&
         istZiffer(Merkmale::to_char_type(zeichen));
}

}  // namespace

bool leseWahl(std::istream& ein, char& wahl) {
  const auto zeichen = ueberspringeLeerraum(ein);
  if (Merkmale::eq_int_type(zeichen, Merkmale::eof())) {
    return false;
  }
  ein.ignore();
  wahl = Merkmale::to_char_type(zeichen);
  return true;
}

bool leseAntwort(std::istream& ein, std::int32_t& zahl) {
  auto zeichen = ueberspringeLeerraum(ein);
  if (Merkmale::eq_int_type(zeichen, Merkmale::eof())) {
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
    wert.haengeAn(Merkmale::to_char_type(zeichen));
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
  if (ein.eof() || ein.bad()) {
    return;
  }
  ein.clear();
  ein.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

Standardeingabe::int_type Standardeingabe::pruefe(int zeichen) {
  if (zeichen != EOF) {
    return traits_type::to_int_type(static_cast<char>(zeichen));
  }
  if (std::ferror(stdin) != 0) {
    // errno still holds the reason of the read that failed: nothing since has touched it.
    fehlgeschlagen_ = true;
    fehlernummer_ = errno;
    throw std::system_error(fehlernummer_, std::system_category(), "Standardeingabe");
  }
  return traits_type::eof();
}

Standardeingabe::int_type Standardeingabe::underflow() {
  const int zeichen = std::getc(stdin);
  if (zeichen != EOF) {
    std::ungetc(zeichen, stdin);
  }
  return pruefe(zeichen);
}

Standardeingabe::int_type Standardeingabe::uflow() {
  return pruefe(std::getc(stdin));
}

Standardeingabe::int_type Standardeingabe::pbackfail(int_type zeichen) {
  if (traits_type::eq_int_type(zeichen, traits_type::eof()) ||
      std::ungetc(static_cast<unsigned char>(traits_type::to_char_type(zeichen)), stdin) == EOF) {
    return traits_type::eof();
  }
  return zeichen;
}
