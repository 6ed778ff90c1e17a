// SPDX-License-Identifier: MIT
// GIFT, the plain-text question format of learning platforms, read into one `Satz` a question.
//
// Questions are separated by blank lines; lines starting with `//` (after blanks) are comments,
// a `$CATEGORY:` line is no question. A question: an optional name `::NAME::` (dropped), its text
// (several lines are joined: a line break with the blanks around it becomes one blank), and its
// answers in `{...}`, at its end or inside it (then the text shows `_____` where they stood).
// `\~ \= \# \{ \} \: \\` stand for the character, `\n` for a line break. A format marker
// (`[html]`, `[moodle]`, `[plain]`, `[markdown]`) at the start of the text holds for its answers
// too, unless one starts with a marker of its own; `[html]` texts become plain text (html.h).
// Answers: `=` a right one, `~` a wrong one, a weight `%N%` after either (100: right, 0 or
// less: wrong, anything between: partial credit); `#...` after an answer and `####...` at the end
// are feedback and dropped; texts are trimmed. A block with a `=` and a `->` anywhere is a
// matching question.
//
// The game asks multiple-choice questions with four answers and exactly one right one. Every
// other question (true/false, short answer, numerical, matching, essay, description, partial
// credit, another number of answers or of right ones) is an error naming its line and why; with
// `auslassen` it is left out and named in a `Hinweis`. A question the format itself does not
// allow (a block that is never closed, a weight that is no number, an empty text) is always an
// error.
//
// The texts come out as UTF-8: a file with a byte that is not UTF-8 is read as Windows-1252
// (a `Hinweis` says so); one that has both UTF-8 characters and such bytes is an error.
#pragma once

#include <memory>

#include "wandler/leser.h"

std::unique_ptr<Leser> erzeugeGiftleser(Zeilenquelle& quelle, Meldungen& meldungen, bool auslassen);
