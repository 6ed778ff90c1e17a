// SPDX-License-Identifier: MIT
// Output that fails, and the words for why an open, a read or a write failed.
//
// A program must not report success when what it wrote was lost. So each of the three programs
// ends through `beendeAusgabe`, which flushes standard output, as coreutils' close_stdout does, and
// turns a loss into a message on standard error and a failing exit status.
#pragma once

#include <string>

// What was being done when a call failed: a missing file means something else for each.
enum class Vorgang { lesen, schreiben };

// The reason a call of the system failed, in German, for every program: the one table of them
// (`Ausgang` in text/ausgang.h says a failure with its context in these words).
std::string beschreibeFehler(int fehlernummer, Vorgang vorgang = Vorgang::lesen);

// Flushes standard output. Returns `status` when everything written arrived; otherwise writes
// "PROGRAMM: Ausgabe fehlgeschlagen: REASON" to standard error and returns `fehlstatus`.
int beendeAusgabe(const char* programm, int status, int fehlstatus);
