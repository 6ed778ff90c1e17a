// SPDX-License-Identifier: MIT
#include "wandler/xml_schreiber.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "wandler/xml.h"

namespace {

// Writes question records as quiz XML, passing each piece straight to the output buffer. Fixed
// markup goes through `schreibeMarkup`, which swaps in the chosen line end, and record texts
// through `schreibeText`, which escapes them. A text sent the wrong way would lose its escaping.
class Xmlschreiber : public Schreiber {
 public:
  Xmlschreiber(Ausgabepuffer& aus, bool crlf) : Schreiber(aus), zeilenende_(crlf ? "\r\n" : "\n") {}

  void beginne() override {
    schreibeMarkup("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
  }

 protected:
  void schreibeSatz(const Wandelfrage& satz) override {
    ++nummer_;
    schreibeMarkup("  <question type=\"multichoice\">\n    <name>\n      <text>Frage ");
    aus().schreibe(std::to_string(nummer_));
    schreibeMarkup("</text>\n    </name>\n    <questiontext format=\"plain_text\">\n      <text>");
    schreibeText(satz.text);
    schreibeMarkup(
        "</text>\n    </questiontext>\n    <defaultgrade>1</defaultgrade>\n"
        "    <single>true</single>\n    <shuffleanswers>false</shuffleanswers>\n"
        "    <answernumbering>123</answernumbering>\n");
    for (std::size_t i = 0; i < 4; ++i) {
      // `wert` counts from 1, so 3 marks the answer at index 2; a value outside 1 to 4 would give
      // all four fraction 0.
      const bool richtig = static_cast<int>(i + 1) == satz.wert;
      schreibeMarkup(richtig ? "    <answer fraction=\"100\" format=\"plain_text\">\n      <text>"
                             : "    <answer fraction=\"0\" format=\"plain_text\">\n      <text>");
      schreibeText(satz.antworten[i]);
      schreibeMarkup("</text>\n    </answer>\n");
    }
    // Ends without a line feed: the one after a record is left to `schreibeZeilenende`.
    schreibeMarkup("  </question>");
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }
  // After the last record's line end; where the input's last line had none, `</quiz>` lacks it.
  void schreibeSchluss(bool ohneZeilenende) override {
    schreibeMarkup(ohneZeilenende ? "\n</quiz>" : "</quiz>\n");
  }

 private:
  // Markup, its line feeds as the file's line ends.
  void schreibeMarkup(std::string_view markup) {
    // Each pass cuts off what it wrote: with CR LF, "a\nb" gives "a", CR LF, then "b" after the
    // loop.
    for (std::size_t ende = markup.find('\n'); ende != std::string_view::npos;
         ende = markup.find('\n')) {
      aus().schreibe(markup.substr(0, ende));
      aus().schreibe(zeilenende_);
      markup.remove_prefix(ende + 1);
    }
    aus().schreibe(markup);
  }

  // XML's markup characters as references; a CR too, which a parser would take for a line end.
  void schreibeText(std::string_view text) {
    // Only the unread rest is searched, so the `&` of a reference just written is not escaped
    // again: "a<b" gives "a", "&lt;", "b".
    for (std::size_t pos = text.find_first_of("&<>\r"); pos != std::string_view::npos;
         pos = text.find_first_of("&<>\r")) {
      aus().schreibe(text.substr(0, pos));
      switch (text[pos]) {
        case '&':
          aus().schreibe("&amp;");
          break;
        case '<':
          aus().schreibe("&lt;");
          break;
        case '>':
          aus().schreibe("&gt;");
          break;
        default:
          aus().schreibe("&#13;");
          break;
      }
      text.remove_prefix(pos + 1);
    }
    aus().schreibe(text);
  }

  // Views one of two string literals, which last as long as the program.
  std::string_view zeilenende_;
  std::size_t nummer_ = 0;
};

}  // namespace

std::unique_ptr<Schreiber> erzeugeXmlschreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Xmlschreiber>(auftrag.aus, auftrag.crlf);
}

// The result points into `text`, and its length tells the cases apart: one byte for a control
// character (LF included), three for a noncharacter.
std::string_view xmlUnhaltbar(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // Where `char` is signed, an uncast EF byte would be negative and never equal 0xEFU.
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x20U && byte != '\t' && byte != '\r') {
      return text.substr(pos, 1);
    }
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (byte == 0xEFU && text.substr(pos + 1, 2) == "\xBF\xBE") {
      return text.substr(pos, 3);
    }
    // `pos + 1` is at most `text.size()`, where `substr` gives an empty view instead of throwing,
    // so an EF at the very end just does not match.
    if (byte == 0xEFU && text.substr(pos + 1, 2) == "\xBF\xBF") {
      return text.substr(pos, 3);
    }
  }
  return {};
}
