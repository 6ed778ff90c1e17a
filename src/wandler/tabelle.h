// SPDX-License-Identifier: MIT
// A spreadsheet table as a format (`csv`; `.csv`, `.tsv`; also a `.txt` or an input of unknown
// ending whose rows split into the same number of cells, at least six, or that starts `sep=X`).
//
// Read: one row a question: question, answers 1 to 4, solution `1`-`4` or `A`-`D` (either case)
// or the text of one answer; delimiter `;`, `,` or TAB, taken from the first row (or a `sep=X`
// first line, as one spreadsheet program writes it; `sep="` is no delimiter); RFC 4180 quotes; a
// first row that names the question and the solution, or whose solution cell is a word, is a
// header and may order the columns; rows of nothing but blanks, tabs and empty cells are skipped.
// Lines are numbered by table row, as a spreadsheet program numbers them.
// Written: a header row `Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung`, then one row a
// question, CR LF line ends, delimiter TAB for `.tsv`, else `;`; a cell is quoted when it holds
// the delimiter, `;`, `,`, a TAB, a quote (doubled inside), a CR or LF, or starts or ends with a
// blank, so that no spreadsheet program's import options can split or trim it. The solution
// cell is the number line's text. Texts in UTF-8 get a byte order mark, which spreadsheet
// programs need to read them as UTF-8.
#pragma once

#include "wandler/format.h"

extern const Format kTabelle;
