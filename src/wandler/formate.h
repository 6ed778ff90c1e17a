// SPDX-License-Identifier: MIT
// The one list of the converter's formats (format.h says what a unit is), and everything that is
// looked up in it: a format by its word, by a name's ending, by an input's content; the words for
// the help and for the message about an unknown word.
//
// A file's name picks the format whose ending it has; an input of another ending (or standard
// input) goes by its content: first what no format reads (a ZIP container such as `.xlsx`, UTF-16
// or UTF-32, other binary bytes) is refused, then each unit's content rule (XML's first), then
// HTML is refused, else the `rest` format (a question file). An output ending no format has is
// refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wandler/format.h"

// The formats, in the order the help lists them.
const std::vector<const Format*>& formate();

// The format `--von`/`--nach` name with `wort`, else nullptr.
const Format* formatAusWort(std::string_view wort);
// "csv, aiken, gift oder fragen": the words that read (`lesen`) or that write.
std::string woerterDerFormate(bool lesen);
// The words of the formats that make a page to print (`zumDrucken`).
std::string woerterZumDrucken();
// The format whose ending `name` has, else nullptr.
const Format* formatAusEndung(std::string_view name);
// The format for an output: its ending's, the `rest` format for standard output ("-"), else
// nullptr (no format writes files of that ending).
const Format* formatFuerAusgabe(std::string_view name);

// What the first block of an input shows, when it is nothing a format reads: a German
// description of what it looks like and what to do, for the message; else "".
std::string fremderInhalt(std::string_view vorschau);
// The format whose content rule matches first, else `sonst`.
const Format* formatAusInhalt(std::string_view vorschau, const Format* sonst);
// HTML (a web page; also markup with another document type): a description for the message,
// else "".
std::string htmlInhalt(std::string_view vorschau);
// An input's format from its name ("-": standard input) and first block: its ending's, or where
// the ending lets the content decide or is unknown, the content's (else the ending's, else the
// `rest` format); nullptr when the content is refused (`fremderInhalt` or `htmlInhalt` says why).
const Format* formatFuerEingabe(std::string_view name, std::string_view vorschau);
