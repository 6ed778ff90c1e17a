// SPDX-License-Identifier: MIT
// The formats the converter knows and how a file name (or its first bytes) picks one.
//
// `.csv` and `.tsv` are tables; `.gift` is GIFT; `.xml` is a learning platform's XML bank; `.txt`
// is Aiken unless its content says otherwise (spreadsheet programs save "Text (tab-separated)" as
// `.txt`; a GIFT bank may come as `.txt`); anything else is a question file, unless its content
// is XML. Endings are compared without regard to case. Standard input has no name: its content
// decides.
#pragma once

#include <optional>
#include <string_view>

enum class Format { csv, aiken, gift, xml, fragen };

// `csv`, `aiken`, `gift`, `xml` or `fragen`, as an option names it.
std::optional<Format> formatAusWort(std::string_view wort);
Format formatFuerAusgabe(std::string_view name);
Format formatFuerEingabe(std::string_view name, std::string_view vorschau);
// The format the first block of an input shows: Aiken when a line starts with `ANSWER:`; a table
// when it starts with `sep=X` or its rows split by `;`, TAB or `,` into the same number of cells,
// at least six; GIFT when it holds an answer block (a `{`, later a `}`, between them a `=` or `~`,
// none of them escaped); XML when it starts with an XML declaration or `<quiz`; else `sonst`.
Format formatAusInhalt(std::string_view vorschau, Format sonst);
// The delimiter a table written to `name` gets: TAB for `.tsv`, else `;`.
char trennerFuerAusgabe(std::string_view name);

// Aiken's line rules, for its reader, its writer and the checks before writing: the line that
// names the right answer starts with `kAntwortMarke`.
constexpr std::string_view kAntwortMarke = "ANSWER:";
bool istAntwortzeile(std::string_view zeile);
// A blank line: empty, or only blanks and tabs. It ends the question it stands in (one without
// its ANSWER line is an error); between questions it is skipped. The writer puts one between every
// two questions, so a question whose text is blank cannot be written as one.
bool istLeerzeile(std::string_view zeile);
// The letter of a choice line (`A)` to `Z)` or `A.` to `Z.`, then a blank or the end of the
// line), else 0.
char auswahlBuchstabe(std::string_view zeile);
