// SPDX-License-Identifier: MIT
// GIFT, the plain-text question format of learning platforms, as a format (`gift`; `.gift`; also a
// `.txt` or an input of unknown ending that holds an answer block, gift_zeichen.h).
//
// Reading (gift_leser.cpp):
//
//   Questions are separated by blank lines; lines starting with `//` (after blanks) are comments,
//   a `$CATEGORY:` line is no question. A question: an optional name `::NAME::` (dropped), its text
//   (several lines are joined: a line break with the blanks around it becomes one blank), and its
//   answers in `{...}`, at its end or inside it (then the text shows `_____` where they stood).
//   `\~ \= \# \{ \} \: \\` stand for the character, `\n` for a line break. A format marker
//   (`[html]`, `[moodle]`, `[plain]`, `[markdown]`) at the start of the text holds for its answers
//   too, unless one starts with a marker of its own; `[html]` texts become plain text (html.h).
//   Answers: `=` a right one, `~` a wrong one, a weight `%N%` after either (100: right, 0 or
//   less: wrong, anything between: partial credit); `#...` after an answer and `####...` at the end
//   are feedback and dropped; texts are trimmed. A block with a `=` and a `->` anywhere is a
//   matching question.
//
//   The game asks multiple-choice questions with four answers and exactly one right one. Every
//   other question (true/false, short answer, numerical, matching, essay, description, partial
//   credit, another number of answers or of right ones) is an error naming its line and why; with
//   `auslassen` it is left out and named in a `Hinweis`. A question the format itself does not
//   allow (a block that is never closed, a weight that is no number, an empty text) is always an
//   error.
//
//   The texts come out as UTF-8: a line with a byte that is not UTF-8 is read as Windows-1252
//   (a `Hinweis` says so, once); a file that has both UTF-8 characters and such bytes is an error,
//   and so is such a byte behind a byte order mark, which says UTF-8.
//
// Writing (gift_schreiber.cpp):
//   GIFT written for learning platforms: a comment line naming the source, then one block a
//   question, a blank line between them:
//
//       ::Frage 1::Welcher Fluss fliesst durch Wien?{
//       	~Rhein
//       	~Elbe
//       	=Donau
//       	~Moldau
//       }
//
//   `~ = # { } : \` in texts are escaped with a backslash; a text that starts like a format marker
//   (after blanks too) gets `[plain]` in front, and so does the question when any of its texts
//   holds a `<` or a `&`, which a platform would read as HTML (its answers take that marker); an
//   answer that starts with `%` an explicit weight (`%0%` or
//   `%100%`), so that each is read as it stands; when an answer holds `->`, the right one is
//   written `~%100%`, since `=` and `->` in one block make a matching question. Line ends LF, or
//   CR LF with `crlf`. The bytes of the texts pass unchanged (a Windows-1252 input is converted
//   afterwards, see wandler.h); the source's name is written in ASCII only, every other byte as
//   `?`.
//
// It cannot carry a right answer outside 1 to 4, an empty or blank text, or a CR at a text's end.
#pragma once

#include "wandler/format.h"

extern const Format kGift;
