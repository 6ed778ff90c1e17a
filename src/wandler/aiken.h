// SPDX-License-Identifier: MIT
// Aiken, the simplest question format of learning platforms (`aiken`; `.txt`, unless its content
// shows a table or GIFT; an input of unknown ending with a line starting `ANSWER:`).
//
// Read: the question on one line, choices `A)` to `D)` (or `A.`), then `ANSWER: X`; blank lines
// between questions. A question with other than four choices is one the game cannot ask.
// Written: question line, `A) ` to `D) `, `ANSWER: X`, a blank line between questions, LF, in
// UTF-8 as learning platforms expect. It cannot carry a right answer outside A to D, an empty
// or blank text, or a CR at a text's end; a question that starts like a choice gets a `Warnung`.
#pragma once

#include "wandler/format.h"

extern const Format kAiken;
