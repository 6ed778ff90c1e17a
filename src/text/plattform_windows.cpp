// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/plattform.h"

namespace {

// The console's code page before the program changed it, restored on every way out.
UINT vorherigeCodepage = 0;

void stelleCodepageWiederHer() {
  if (vorherigeCodepage != 0) {
    SetConsoleOutputCP(vorherigeCodepage);
  }
}

BOOL WINAPI beiAbbruch(DWORD /*art*/) {
  stelleCodepageWiederHer();
  return FALSE;  // and let Windows end the program as usual
}

}  // namespace

Ausgabeart ermittleStandardausgabe() {
  Ausgabeart art;
  DWORD modus = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modus) != 0) {
    art.terminal = true;
    art.konsole = true;
  }
  return art;
}

void stelleKonsoleEin(Kodierung kodierung) {
  if (kodierung == Kodierung::ascii) {
    return;
  }
  if (vorherigeCodepage == 0) {
    vorherigeCodepage = GetConsoleOutputCP();
    std::atexit(stelleCodepageWiederHer);
    SetConsoleCtrlHandler(beiAbbruch, TRUE);
  }
  SetConsoleOutputCP(kodierung == Kodierung::utf8 ? CP_UTF8 : 1252);
}

bool schreibeAufKonsole(std::string_view utf8) {
  // The C runtime's stdout ignores the console's code page (under wine at least); the console
  // itself takes UTF-16 whatever its code page.
  const int laenge = static_cast<int>(utf8.size());
  const int breite = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), laenge, nullptr, 0);
  if (breite <= 0) {
    return true;
  }
  std::wstring weit(static_cast<std::size_t>(breite), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), laenge, weit.data(), breite);
  DWORD geschrieben = 0;
  return WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), weit.data(), static_cast<DWORD>(breite),
                       &geschrieben, nullptr) != 0;
}

void stelleEingabeAufBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
}
