// SPDX-License-Identifier: MIT
// A worksheet to print (`arbeitsblatt`; `.html`, `.htm`; written only): one self-contained HTML5
// file (UTF-8, its CSS inside, no script, nothing loaded from elsewhere) that any browser shows and
// prints from its print dialog.
//
// The page: the title, lines for name, class and date, then the questions numbered 1 to N, each
// with its four answers A to D and a box to tick; a question never split across two pages
// (`break-inside: avoid`). After the last question, on a page of its own, the answer key: each
// question's number, the letter and the text of its right answer. The paper is the print
// dialog's (`size: auto`), with margins that fit A4 and Letter alike; page numbers stand in the
// page's bottom margin (CSS margin boxes, which Chromium prints; a browser without them prints
// none).
//
// Every text of the input is shown as the game shows it on a UTF-8 terminal (`fuerTerminal`: a
// Windows-1252 input's letters as their characters, a control as `?`) and then escaped for HTML
// (`alsHtml`), so that it shows as written and opens no element. Numbers, boxes and letters come
// from the page's style (counters), not from each question's markup. Each text ends its own list
// item, and what the style puts before it is isolated for the direction of writing, so that a
// direction character in one text can turn neither another text nor a number or letter.
//
// The key waits in the writer's `Ablage` until the last question is written (up to 16 MiB in
// memory, then in a temporary file: memory does not grow beyond that with the number of
// questions). A sheet cannot carry an empty or blank
// text, nor a solution the game reads as other than 1 to 4: a sheet needs answers to tick and a
// key. Its texts are UTF-8 as written, whatever the input (no conversion at the end).
#pragma once

#include <string>
#include <string_view>

#include "wandler/format.h"

extern const Format kArbeitsblatt;

// The title a sheet gets without `--titel`: the input's name without its folders and its ending;
// for standard input ("-") "Arbeitsblatt".
std::string blatttitel(std::string_view eingabe);
