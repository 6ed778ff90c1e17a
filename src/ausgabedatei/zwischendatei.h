// SPDX-License-Identifier: MIT
// Output that reaches its place whole or not at all (platform code: zwischendatei_posix.cpp,
// zwischendatei_windows.cpp, chosen by CMake; what both do alike: zwischendatei.cpp).
//
// A `Zwischendatei` is a fresh file in the output's folder (or, for standard output, in the
// system's folder for temporary files, removed when closed). Everything is written there first;
// only `uebernimm` puts it in place, in one step of the file system: with `ersetzen` it replaces
// a file there, else it fails with EEXIST if a file of that name exists, checked in the same step,
// so that a file made meanwhile is never clobbered.
//
// Until then no name points at it where the system allows that, so that a killed program or a
// power cut leaves the folder as it was: on Linux it is an unnamed file (O_TMPFILE), linked in by
// `uebernimm` (linkat(2), which fails if the name exists; to replace, linked under a hidden name
// and renamed over the old file at once). Where the file system refuses unnamed files it is a
// hidden file beside the output, linked in (link(2), or on a file system without hard links an
// O_EXCL placeholder that rename(2) then replaces). On Windows it is a named file marked for
// deletion, so that any end of the program removes it; only `uebernimm` takes the mark back just
// before ReplaceFileW or MoveFileExW puts it in place.
//
// A file replaced leaves its successor what it had: on POSIX its mode, and its owner and group
// where the program may give them (root; the group also where its user belongs to it; where the
// group cannot be kept the group's permissions are dropped rather than given to another group);
// on Windows its access rights, its ACL (ReplaceFileW). A new file gets the permissions of
// any new file (the umask). Before it replaces a file it is flushed to the disk, so that a crash
// cannot leave an empty file in the old one's place. A Zwischendatei not taken is removed by its
// destructor, and by an interrupt once `raeumeBeiAbbruchAuf` has run. A failure is an `Ausgang` of
// the output (`Vorgang::schreiben`) with its step and an errno value (Windows codes mapped to the
// nearest); for an anonymous file with the folder it is made in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "text/ausgang.h"

// Its methods change the file, not the object's fields: they are not const all the same.
class Zwischendatei {
 public:
  Zwischendatei() = default;
  Zwischendatei(const Zwischendatei&) = delete;
  Zwischendatei& operator=(const Zwischendatei&) = delete;
  Zwischendatei(Zwischendatei&&) = delete;
  Zwischendatei& operator=(Zwischendatei&&) = delete;
  ~Zwischendatei() { verwirf(); }

  // Creates the file for `ziel`; with `ziel` empty, an anonymous one. `mitNamen` takes the named
  // way even where an unnamed file could be made (the way of file systems that refuse those, so
  // that it can be tried anywhere). A failure is of the step `anlegen`.
  Ausgang legeAn(const std::string& ziel, bool mitNamen = false);
  // Every byte is written or the call fails (step `schreiben`).
  Ausgang schreibe(const char* daten, std::size_t laenge);
  // Reads the file from its start to its end and hands it to `nimm` in blocks of at most
  // `groesse` bytes (1 to `kGroessterBlock`); a failure of `nimm` ends the reading and is
  // returned as it is; a failed read is of the step `behalten`.
  Ausgang gibAus(std::size_t groesse, const std::function<Ausgang(std::string_view)>& nimm);
  // Closes the file and puts it in place (see above); a failure is of the step `umbenennen`, EEXIST
  // when the name is taken and `ersetzen` is false.
  Ausgang uebernimm(bool ersetzen);
  // Closes and removes the file, if there is one.
  void verwirf();

  // The room `gibAus` reads into: of a size fixed at compile time, so that a fortified build
  // checks every read against it.
  static constexpr std::size_t kGroessterBlock = std::size_t{1} << 20U;

 private:
  // The file for `ziel_` (the part of `legeAn` each platform does its own way): 0 or an errno
  // value.
  int legeNebenZielAn(bool mitNamen);
  // A failure in `schritt`, for an anonymous file with its folder.
  [[nodiscard]] Ausgang gescheitert(Ausgang::Schritt schritt, int fehlernummer) const;

  std::intptr_t griff_ = -1;  // a descriptor, or a HANDLE
  std::string name_;          // empty for an anonymous or unnamed file
  std::string ziel_;          // empty for an anonymous file
  int platz_ = -1;            // its entry in the list an interrupt clears up, or -1
};

// From here on an interrupt (SIGINT, SIGTERM, SIGHUP, SIGQUIT; on Windows Ctrl+C, Ctrl+Break and
// closing the console) removes every Zwischendatei not yet in place, writes `meldung` (the
// caller's words, without a line end) as a line on standard error and ends the program as the
// interrupt would have (SIGQUIT without a core file, as SIGTERM). A signal the program was
// started with ignored (nohup) stays ignored. Called once, before the first Zwischendatei.
void raeumeBeiAbbruchAuf(std::string_view meldung);

// A thread for `arbeit` that never takes an interrupt: on POSIX it starts with them blocked, so
// that they reach the thread that holds them back while a name is taken or given up (Windows'
// control handler runs on a thread of its own anyway). Throws std::system_error, as std::thread
// does, when no thread can be started.
std::thread starteOhneAbbruch(std::function<void()> arbeit);

// Whether both names lead to the same file (the same device and file number, links followed).
bool istDieselbeDatei(const std::string& erste, const std::string& zweite);

// Whether something (a file, a folder, ...) of that name exists.
bool gibtEs(const std::string& pfad);
