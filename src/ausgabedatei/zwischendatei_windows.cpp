// SPDX-License-Identifier: MIT
// Zwischendatei on Windows. Paths arrive in the ANSI code page (as main's arguments do) and are
// widened for the wide-character file functions. Windows has no unnamed file that can be given a
// name later: the file is named, and marked for deletion from its creation to `uebernimm`, so
// that the system removes it whenever the program ends before (killed, crashed); only a power
// cut, or a kill in the moment between the mark taken back and the rename, leaves it behind.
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
#include <thread>
#include <utility>

#include "ausgabedatei/offene_namen.h"
#include "ausgabedatei/zwischendatei.h"
#include "text/plattform.h"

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

// Marks the file to be deleted when its last handle is closed, or takes the mark back.
bool markiereZumLoeschen(HANDLE datei, BOOL loeschen) {
  FILE_DISPOSITION_INFO angabe{};
  angabe.DeleteFile = static_cast<BOOLEAN>(loeschen);
  return SetFileInformationByHandle(datei, FileDispositionInfo, &angabe, sizeof angabe) != 0;
}

// The Zwischendateien not yet in place, and what an interrupt says, for the console's control
// handler (a thread of its own).
OffeneNamen<wchar_t> offene;
Abbruchmeldung abbruchmeldung;

BOOL WINAPI brichAb(DWORD ereignis) {
  if (ereignis != CTRL_C_EVENT && ereignis != CTRL_BREAK_EVENT && ereignis != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  // The files are marked for deletion, or opened for it: each goes when the ending program
  // closes its handle.
  offene.fuerJeden([](const wchar_t* name) { DeleteFileW(name); });
  DWORD egal = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), abbruchmeldung.daten(),
            static_cast<DWORD>(abbruchmeldung.laenge()), &egal, nullptr);
  return FALSE;  // the system's own handler ends the program with the usual status
}

}  // namespace

void raeumeBeiAbbruchAuf(std::string_view meldung) {
  abbruchmeldung.setze(meldung, "\r\n");
  SetConsoleCtrlHandler(brichAb, TRUE);
}

std::thread starteOhneAbbruch(std::function<void()> arbeit) {
  return std::thread(std::move(arbeit));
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

int Zwischendatei::legeNebenZielAn(bool /*mitNamen*/) {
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
  // Whatever ends the program before `uebernimm`, the system removes the file with its handle.
  markiereZumLoeschen(datei, TRUE);
  // The name, kept as UTF-8 of the wide name, to find it again.
  const int laenge = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  name_.assign(static_cast<std::size_t>(laenge > 0 ? laenge - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name, -1, name_.data(), laenge, nullptr, nullptr);
  platz_ = offene.merke(name);
  return 0;
}

namespace {

std::wstring vollerPfad(const std::wstring& pfad) {
  const DWORD laenge = GetFullPathNameW(pfad.c_str(), 0, nullptr, nullptr);
  if (laenge == 0) {
    return pfad;
  }
  std::wstring ergebnis(laenge, L'\0');
  const DWORD geschrieben = GetFullPathNameW(pfad.c_str(), laenge, ergebnis.data(), nullptr);
  if (geschrieben == 0 || geschrieben >= laenge) {
    return pfad;
  }
  ergebnis.resize(geschrieben);
  return ergebnis;
}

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
Ausgang Zwischendatei::schreibe(const char* daten, std::size_t laenge) {
  while (laenge > 0) {
    const DWORD stueck =
        laenge > (DWORD{1} << 30U) ? (DWORD{1} << 30U) : static_cast<DWORD>(laenge);
    DWORD geschrieben = 0;
    if (WriteFile(alsHandle(griff_), daten, stueck, &geschrieben, nullptr) == 0) {
      return gescheitert(Ausgang::Schritt::schreiben, letzterSystemfehler());
    }
    daten += geschrieben;
    laenge -= geschrieben;
  }
  return {};
}

// NOLINTNEXTLINE(readability-make-member-function-const)
Ausgang Zwischendatei::gibAus(std::size_t groesse,
                              const std::function<Ausgang(std::string_view)>& nimm) {
  if (SetFilePointer(alsHandle(griff_), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return gescheitert(Ausgang::Schritt::behalten, letzterSystemfehler());
  }
  using Block = std::array<char, kGroessterBlock>;
  const std::unique_ptr<Block> block(new Block);  // not zeroed: only what was read is handed on
  for (;;) {
    DWORD gelesen = 0;
    if (ReadFile(alsHandle(griff_), block->data(), static_cast<DWORD>(groesse), &gelesen,
                 nullptr) == 0) {
      return gescheitert(Ausgang::Schritt::behalten, letzterSystemfehler());
    }
    if (gelesen == 0) {
      return {};
    }
    if (Ausgang ausgang = nimm({block->data(), gelesen}); !ausgang.gut()) {
      return ausgang;
    }
  }
}

Ausgang Zwischendatei::uebernimm(bool ersetzen) {
  const HANDLE datei = alsHandle(griff_);
  const bool ersetzt = ersetzen && gibtEs(ziel_);
  // As on POSIX: flushed to the disk only before it replaces a file.
  if (ersetzt && FlushFileBuffers(datei) == 0) {
    const int fehler = letzterSystemfehler();
    verwirf();
    return gescheitert(Ausgang::Schritt::umbenennen, fehler);
  }
  // From here on it is to stay.
  if (!markiereZumLoeschen(datei, FALSE)) {
    const int fehler = letzterSystemfehler();
    verwirf();
    return gescheitert(Ausgang::Schritt::umbenennen, fehler);
  }
  CloseHandle(datei);
  griff_ = -1;
  const std::wstring name = ausUtf8(name_);
  const std::wstring ziel = breit(ziel_);
  bool gelungen = false;
  bool verschieben = true;
  if (ersetzt) {
    // The old file's access rights (its ACL) go to its successor. Full paths: wine's
    // ReplaceFileW finds no folder in a bare file name.
    gelungen = ReplaceFileW(vollerPfad(ziel).c_str(), vollerPfad(name).c_str(), nullptr, 0, nullptr,
                            nullptr) != 0;
    const DWORD grund = GetLastError();
    // The old one gone meanwhile, or removed while the new one kept its name: moved there.
    verschieben =
        !gelungen && (grund == ERROR_FILE_NOT_FOUND || grund == ERROR_UNABLE_TO_MOVE_REPLACEMENT);
  }
  if (verschieben) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails if the target exists, in the same step.
    const DWORD art = ersetzen ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : 0U;
    gelungen = MoveFileExW(name.c_str(), ziel.c_str(), art) != 0;
  }
  if (!gelungen) {
    const int fehler = letzterSystemfehler();
    verwirf();
    return gescheitert(Ausgang::Schritt::umbenennen, fehler);
  }
  name_.clear();
  offene.vergiss(platz_);
  return {};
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
