// SPDX-License-Identifier: MIT
// Output that fails, and the words for why a read or a write failed.
//
// A program must not report success when what it wrote was lost. So each of the three programs
// ends through `beendeAusgabe`, which flushes standard output, as coreutils' close_stdout does, and
// turns a loss into a message on standard error and a failing exit status.
#pragma once

#include <string>

// The reason for a failed write, in German.
std::string beschreibeFehler(int fehlernummer);

// Flushes standard output. Returns `status` when everything written arrived; otherwise writes
// "PROGRAMM: Ausgabe fehlgeschlagen: REASON" to standard error and returns `fehlstatus`.
int beendeAusgabe(const char* programm, int status, int fehlstatus);
