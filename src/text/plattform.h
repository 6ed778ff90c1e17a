// SPDX-License-Identifier: MIT
// What the text layer needs of the system, one file per platform behind this interface:
// plattform_posix.cpp (a terminal and its locale) and plattform_windows.cpp (the console).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/kodierung.h"
#include "text/zeichensatz.h"

struct Ausgabeart {
  bool terminal = false;  // a terminal or console: texts are shown, not passed on
  bool konsole = false;   // a Windows console, written to in UTF-16
  Zeichensatz zeichensatz = Zeichensatz::utf8;
};

// The two outputs a program writes texts to.
enum class Strom { ausgabe, fehlerausgabe };

// What standard output (or standard error) is.
Ausgabeart ermittleAusgabe(Strom strom);

// Sets a console's code page to the file's for the rest of the run (restored at the end, also
// on Ctrl-C); nothing where there is no console.
void stelleKonsoleEin(Kodierung kodierung);

// Writes UTF-8 text to the console behind `strom` as UTF-16. False when the console refused it.
bool schreibeAufKonsole(Strom strom, std::string_view utf8);

// An anonymous file for a program's own use, read and written as bytes, in the user's folder for
// temporary files (TMPDIR, else /tmp; on Windows the folder GetTempPathW names, since the C
// runtime's tmpfile() writes to the drive's root, which needs administrator rights), removed by
// the system once closed. Its descriptor (a HANDLE on Windows), or -1 with errno set.
std::intptr_t legeTemporaereDateiAn();

// The same file as a C stream; null with errno set.
std::FILE* oeffneTemporaereDatei();

// The folder those files go to, as the system names it, for a message when one cannot be made.
std::string ordnerFuerTemporaeres();

// The reason the last system call failed, as an errno value: errno, or on Windows the last error
// mapped to the nearest errno value.
int letzterSystemfehler();

// A standard stream (stdin, stdout) as bytes, without a translation of line ends (Windows);
// elsewhere nothing. The converter's output is bytes; the checker's report on standard output is
// text, with the platform's line ends.
void stelleAufBytes(std::FILE* strom);
