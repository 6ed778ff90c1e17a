// SPDX-License-Identifier: MIT
// A worksheet to print: one self-contained HTML5 file (UTF-8, its CSS inside, no script, nothing
// loaded from elsewhere) that any browser shows and prints from its print dialog.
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
// (`alsHtml`), so that it shows as written and opens no element. Each text is isolated for the
// direction of writing, so that a direction character in one text cannot turn another.
//
// The key waits in an `Ablage` until the last question is written (a temporary file: memory does
// not grow with the number of questions). The writer takes every record as one a sheet can hold:
// four answers, none empty, and a solution 1 to 4 (the caller checks).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/kodierung.h"
#include "wandler/ausgabepuffer.h"
#include "wandler/schreiber.h"

struct Blattvorgaben {
  std::string titel;  // bytes as given (UTF-8, else read as Windows-1252)
  bool mitLoesungen = true;
};

// Where the answer key waits: written as a `Senke`, handed back whole at the end.
class Ablage : public Senke {
 public:
  // Everything written so far, in order, into `aus`.
  virtual void gibAus(Ausgabepuffer& aus) = 0;
};

// An Ablage in memory: for tests.
class Speicherablage : public Ablage {
 public:
  void schreibe(std::string_view bytes) override { text_.append(bytes); }
  void gibAus(Ausgabepuffer& aus) override { aus.schreibe(text_); }

 private:
  std::string text_;
};

// The title a sheet gets without `--titel`: the input's name without its folders and its ending;
// for standard input ("-") "Arbeitsblatt".
std::string blatttitel(std::string_view eingabe);

// `kodierung` says, when a record is written, which encoding its texts are in.
std::unique_ptr<Schreiber> erzeugeArbeitsblatt(Ausgabepuffer& aus, const Blattvorgaben& vorgaben,
                                               Ablage& ablage,
                                               std::function<Kodierung()> kodierung);
