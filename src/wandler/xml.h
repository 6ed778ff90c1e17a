// SPDX-License-Identifier: MIT
// The XML question bank of learning platforms as a format (`xml`; `.xml`; also an input of
// unknown ending that starts with an XML declaration, `<quiz` or `<!DOCTYPE quiz`): `<quiz>` with
// one `<question type="...">` an entry.
//
// Read with pugixml (xml_leser.cpp). The input is read whole into memory and parsed there, so
// memory grows with the file (its bytes and the parser's tree); nothing else of it is kept. It is
// UTF-8 (with or without a byte order mark), or Windows-1252 where its XML declaration says
// `windows-1252` or `iso-8859-1` (read as Windows-1252, as web browsers do); any other declared
// encoding, UTF-16 or UTF-32, or a byte that is not UTF-8 in a UTF-8 file is an error. Malformed
// XML is an error naming the line where the parser stopped. A document type that declares
// entities is refused: entities are never expanded and no other file is ever read.
//
// What plays: `<question type="multichoice">` with `<single>true</single>` (or none) and exactly
// four `<answer>`s, one with `fraction="100"`, the others 0 (or a penalty below 0). Texts are
// `<questiontext>` and each answer's `<text>`, CDATA or escaped: `html` and `moodle_auto_format`
// (also a format the reader does not know) through the converter's HTML-to-text reader
// (html.h); `plain_text` and `markdown` as they stand, but white space around a line break, which
// a question file cannot hold, one blank (none at a text's ends). `type="category"` entries are
// no questions: each is named in a `Hinweis` and skipped. Every other question (another type,
// several right answers, partial credit, another number of answers) is an error naming its line
// and its `<name>`; with `auslassen` it is left out and named in a `Hinweis`. An embedded image
// (`<file>`, `@@PLUGINFILE@@`) is named in a `Hinweis`: the console shows only the text. A
// question without text is an error (it would end a question file's list).
//
// Written (xml_schreiber.cpp): UTF-8 with an XML declaration; each question as
// `<question type="multichoice">` named `Frage N`, its texts as `plain_text`, so that a platform
// shows them exactly as written and this reader gives the same bytes back (`<`, `>`, `&`
// escaped, a CR as `&#13;`), `<single>true</single>`, `<shuffleanswers>false</shuffleanswers>`
// (the game's order), answers numbered 1 to 4, fractions 100 and 0; indented with blanks, LF (CR LF
// with `crlf`). When the input's last line had no line end, neither has `</quiz>`.
//
// It cannot carry a right answer outside 1 to 4, an empty or blank text (learning platforms refuse
// them), or a control character other than TAB and CR.
#pragma once

#include <string_view>

#include "wandler/format.h"

extern const Format kXml;

// What of `text` XML 1.0 cannot hold, even as a character reference: a control character other
// than TAB and CR, or U+FFFE or U+FFFF. Those bytes, or "" when there is none.
std::string_view xmlUnhaltbar(std::string_view text);
