// SPDX-License-Identifier: MIT
// Findings of a conversion, one a line as compilers write them: `DATEI:ZEILE: Fehler: TEXT`
// (also `Warnung` and `Hinweis`), written as they are found.
//
// Texts quoted from a file and the file's name pass through `sichtbar`, so no byte of an input
// reaches the terminal as a control character: C0 controls, DEL and C1 controls (raw bytes 0x80
// to 0x9F outside a UTF-8 sequence, and U+0080 to U+009F in UTF-8) show as escapes such as `\r`
// or `\x1B`; a backslash stays a backslash.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// The bytes of `text` with every control character as a visible escape.
std::string sichtbar(std::string_view text);

class Meldungen {
 public:
  Meldungen(std::ostream& aus, std::string_view datei) : aus_(aus), datei_(sichtbar(datei)) {}

  void fehler(std::size_t zeile, std::string_view text) {
    ++fehler_;
    melde(zeile, "Fehler", text);
  }
  void warnung(std::size_t zeile, std::string_view text) { melde(zeile, "Warnung", text); }
  void hinweis(std::size_t zeile, std::string_view text) { melde(zeile, "Hinweis", text); }

  // Errors decide whether anything is written; warnings and hints only inform.
  [[nodiscard]] std::size_t fehler() const { return fehler_; }

 private:
  void melde(std::size_t zeile, const char* art, std::string_view text);

  std::ostream& aus_;
  std::string datei_;
  std::size_t fehler_ = 0;
};

// A text of the file in double quotes, made visible, for a message.
std::string zitat(std::string_view text);
