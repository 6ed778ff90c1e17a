// SPDX-License-Identifier: MIT
// Zwischendatei on Windows. Paths arrive in the ANSI code page (as main's arguments do) and are
// widened for the wide-character file functions.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/plattform.h"
#include "wandler/datei.h"
#include "wandler/offene_namen.h"

namespace {

HANDLE alsHandle(std::intptr_t griff) {
  return reinterpret_cast<HANDLE>(griff);  // NOLINT(performance-no-int-to-ptr)
}

std::wstring breit(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const int laenge =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring ergebnis(static_cast<std::size_t>(laenge), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ergebnis.data(),
                      laenge);
  return ergebnis;
}

std::wstring ordnerVon(const std::wstring& pfad) {
  const std::size_t trenner = pfad.find_last_of(L"/\\:");
  return trenner == std::wstring::npos ? std::wstring(L".") : pfad.substr(0, trenner + 1);
}

// The Zwischendateien not yet in place, for the console's control handler (a thread of its own).
OffeneNamen<wchar_t> offene;

BOOL WINAPI brichAb(DWORD ereignis) {
  if (ereignis != CTRL_C_EVENT && ereignis != CTRL_BREAK_EVENT && ereignis != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  // The files are opened for deletion: each goes when the ending program closes its handle.
  offene.fuerJeden([](const wchar_t* name) { DeleteFileW(name); });
  constexpr char kMeldung[] = "vexaro-wandeln: abgebrochen; es wird nichts geschrieben\r\n";
  DWORD egal = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMeldung, sizeof kMeldung - 1, &egal, nullptr);
  return FALSE;  // the system's own handler ends the program with the usual status
}

}  // namespace

void raeumeBeiAbbruchAuf() {
  SetConsoleCtrlHandler(brichAb, TRUE);
}

bool istDieselbeDatei(const std::string& erste, const std::string& zweite) {
  auto kennung = [](const std::string& pfad, BY_HANDLE_FILE_INFORMATION& angaben) {
    HANDLE datei =
        CreateFileW(breit(pfad).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (datei == INVALID_HANDLE_VALUE) {
      return false;
    }
    const bool gut = GetFileInformationByHandle(datei, &angaben) != 0;
    CloseHandle(datei);
    return gut;
  };
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  return kennung(erste, a) && kennung(zweite, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

int Zwischendatei::legeNebenZielAn() {
  wchar_t name[MAX_PATH + 1];
  // Creates a new, empty file of a name not in use.
  if (GetTempFileNameW(ordnerVon(breit(ziel_)).c_str(), L"vxw", 0, name) == 0) {
    return letzterSystemfehler();
  }
  // Shared for deletion only, so that an interrupt can remove it while it is open.
  HANDLE datei = CreateFileW(name, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                             nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (datei == INVALID_HANDLE_VALUE) {
    const int fehler = letzterSystemfehler();
    DeleteFileW(name);
    return fehler;
  }
  griff_ = reinterpret_cast<std::intptr_t>(datei);
  // The name, kept as UTF-8 of the wide name, to find it again.
  const int laenge = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  name_.assign(static_cast<std::size_t>(laenge > 0 ? laenge - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name, -1, name_.data(), laenge, nullptr, nullptr);
  platz_ = offene.merke(name);
  return 0;
}

namespace {

std::wstring ausUtf8(const std::string& text) {
  const int laenge =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring ergebnis(static_cast<std::size_t>(laenge), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), ergebnis.data(),
                      laenge);
  return ergebnis;
}

}  // namespace

// NOLINTNEXTLINE(readability-make-member-function-const)
int Zwischendatei::schreibe(const char* daten, std::size_t laenge) {
  while (laenge > 0) {
    const DWORD stueck =
        laenge > (DWORD{1} << 30U) ? (DWORD{1} << 30U) : static_cast<DWORD>(laenge);
    DWORD geschrieben = 0;
    if (WriteFile(alsHandle(griff_), daten, stueck, &geschrieben, nullptr) == 0) {
      return letzterSystemfehler();
    }
    daten += geschrieben;
    laenge -= geschrieben;
  }
  return 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const)
int Zwischendatei::gibAus(std::size_t groesse, const std::function<int(std::string_view)>& nimm) {
  if (SetFilePointer(alsHandle(griff_), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return letzterSystemfehler();
  }
  using Block = std::array<char, kGroessterBlock>;
  const std::unique_ptr<Block> block(new Block);  // not zeroed: only what was read is handed on
  for (;;) {
    DWORD gelesen = 0;
    if (ReadFile(alsHandle(griff_), block->data(), static_cast<DWORD>(groesse), &gelesen,
                 nullptr) == 0) {
      return letzterSystemfehler();
    }
    if (gelesen == 0) {
      return 0;
    }
    if (const int fehler = nimm({block->data(), gelesen}); fehler != 0) {
      return fehler;
    }
  }
}

int Zwischendatei::uebernimm(bool ersetzen) {
  // As on POSIX: flushed to the disk only before it replaces a file.
  if (ersetzen && gibtEs(ziel_) && FlushFileBuffers(alsHandle(griff_)) == 0) {
    const int fehler = letzterSystemfehler();
    verwirf();
    return fehler;
  }
  CloseHandle(alsHandle(griff_));
  griff_ = -1;
  // Without MOVEFILE_REPLACE_EXISTING the move fails if the target exists, in the same step.
  const DWORD art = ersetzen ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : 0U;
  if (MoveFileExW(ausUtf8(name_).c_str(), breit(ziel_).c_str(), art) == 0) {
    const int fehler = letzterSystemfehler();
    verwirf();
    return fehler;
  }
  name_.clear();
  offene.vergiss(platz_);
  return 0;
}

void Zwischendatei::verwirf() {
  if (griff_ != -1) {
    CloseHandle(alsHandle(griff_));
    griff_ = -1;
  }
  if (!name_.empty()) {
    DeleteFileW(ausUtf8(name_).c_str());
    name_.clear();
  }
  offene.vergiss(platz_);
}

bool gibtEs(const std::string& pfad) {
  return GetFileAttributesW(breit(pfad).c_str()) != INVALID_FILE_ATTRIBUTES;
}
