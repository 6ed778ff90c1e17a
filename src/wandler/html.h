// SPDX-License-Identifier: MIT
// The plain text of an HTML fragment, as a learning platform's editor stores a question.
//
// Tags are dropped; the tags of block elements (`<p>`, `<div>`, `<br>`, `<li>`, headings, table
// cells, ...) and every run of white space (also a non-breaking space) become one blank;
// character references are decoded: the named ones of HTML 4 (`&amp;`, `&auml;`, `&szlig;`,
// `&nbsp;`, `&euro;`, Greek letters, ...), `&apos;`, and every numeric one (`&#228;`, `&#xE4;`;
// 0x80 to 0x9F as Windows-1252 reads them, an impossible value as U+FFFD). An unknown or
// unfinished reference and a `<` that starts no tag stay as they stand. Superscript and subscript
// keep their meaning: digits, signs and brackets as their characters (`2<sup>3</sup>` is `2³`,
// `H<sub>2</sub>O` is `H₂O`), anything else after `^` or `_`, in brackets when longer than one
// character (`x^(n+1)`). The result is trimmed. Input and output are UTF-8.
//
// What plain text cannot show is found on the way, for a message: an image (`<img>`, `<svg>`,
// dropped), a formula (MathML, or TeX `\(...\)`, `\[...\]`, `$$...$$`, whose source stays) and
// a table (its cells stand one after another).
//
// The other way, `alsHtml` makes a text HTML that shows it as written: `&`, `<`, `>`, `"` and `'`
// become character references, so that no byte of it can open an element or leave an attribute.
#pragma once

#include <string>
#include <string_view>

#include "text/bytewort.h"

struct HtmlVerlust {
  bool bild = false;
  bool formel = false;
  bool tabelle = false;
};

std::string htmlAlsText(std::string_view html);
// The same, and what was found is added to `verlust` (when given).
std::string htmlAlsText(std::string_view html, HtmlVerlust* verlust);
// A `Hinweis` of what `was` ("die Frage", "Antwort 2") showed that is lost; "" when nothing.
std::string beschreibeVerlust(std::string_view was, const HtmlVerlust& verlust);
std::string alsHtml(std::string_view text);
// Whether `alsHtml` leaves `text` as it stands (it holds none of those characters).
bool bleibtAlsHtml(std::string_view text);

// The characters `alsHtml` writes as references.
inline constexpr std::string_view kHtmlZeichen = "&<>\"'";
// The same rule for sixteen bytes (0xFF for each of those characters), for a caller that asks it
// together with a rule of its own in one look (`bytewort::keinesVon`).
inline bytewort::Sechzehn aendertAlsHtml(bytewort::Sechzehn bytes) {
  return bytewort::gleichEinem<kHtmlZeichen>(bytes);
}
