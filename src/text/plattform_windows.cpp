// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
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

namespace {

HANDLE griffVon(Strom strom) {
  return GetStdHandle(strom == Strom::ausgabe ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

Ausgabeart ermittleAusgabe(Strom strom) {
  Ausgabeart art;
  DWORD modus = 0;
  if (GetConsoleMode(griffVon(strom), &modus) != 0) {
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

bool schreibeAufKonsole(Strom strom, std::string_view utf8) {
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
  return WriteConsoleW(griffVon(strom), weit.data(), static_cast<DWORD>(breite), &geschrieben,
                       nullptr) != 0;
}

int letzterSystemfehler() {
  switch (GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:  // ReplaceFileW: the old file is open elsewhere
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

std::string ordnerFuerTemporaeres() {
  wchar_t ordner[MAX_PATH + 1];
  const DWORD laenge = GetTempPathW(MAX_PATH + 1, ordner);
  if (laenge == 0 || laenge > MAX_PATH) {
    return "";
  }
  // As UTF-8, which the quoting of names reads first.
  char name[4 * (MAX_PATH + 1)];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, ordner, static_cast<int>(laenge), name,
                                        static_cast<int>(sizeof name), nullptr, nullptr);
  return std::string(name, bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
}

std::intptr_t legeTemporaereDateiAn() {
  wchar_t ordner[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  // GetTempFileNameW makes a new, empty file of a name not in use.
  if (GetTempPathW(MAX_PATH + 1, ordner) == 0 || GetTempFileNameW(ordner, L"vxo", 0, name) == 0) {
    errno = letzterSystemfehler();
    return -1;
  }
  HANDLE datei = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (datei == INVALID_HANDLE_VALUE) {
    errno = letzterSystemfehler();
    DeleteFileW(name);
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(datei);
}

std::FILE* oeffneTemporaereDatei() {
  const std::intptr_t griff = legeTemporaereDateiAn();
  if (griff == -1) {
    return nullptr;
  }
  // The C runtime's descriptor takes the handle over, and the stream the descriptor.
  const int fd = _open_osfhandle(griff, _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(reinterpret_cast<HANDLE>(griff));  // NOLINT(performance-no-int-to-ptr)
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* datei = _fdopen(fd, "w+b");
  if (datei == nullptr) {
    const int fehler = errno;
    _close(fd);
    errno = fehler;
  }
  return datei;
}

void stelleAufBytes(std::FILE* strom) {
  _setmode(_fileno(strom), _O_BINARY);
}
