// SPDX-License-Identifier: MIT
// Zwischendatei on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/plattform.h"
#include "wandler/datei.h"
#include "wandler/offene_namen.h"

namespace {

int descriptor(std::intptr_t griff) {
  return static_cast<int>(griff);
}

// The folder part of a path, with its slash ("" for the current folder).
std::string ordnerVon(const std::string& pfad) {
  const std::size_t schraegstrich = pfad.rfind('/');
  return schraegstrich == std::string::npos ? std::string() : pfad.substr(0, schraegstrich + 1);
}

std::string dateinameVon(const std::string& pfad) {
  const std::size_t schraegstrich = pfad.rfind('/');
  return schraegstrich == std::string::npos ? pfad : pfad.substr(schraegstrich + 1);
}

// The Zwischendateien not yet in place: the signal handler only reads them and calls unlink(2).
OffeneNamen<char> offene;
constexpr std::array<int, 3> kAbbrueche = {SIGINT, SIGTERM, SIGHUP};

extern "C" void brichAb(int signal) {
  offene.fuerJeden([](const char* name) { unlink(name); });
  constexpr char kMeldung[] = "vexaro-wandeln: abgebrochen; es wird nichts geschrieben\n";
  const ssize_t egal = write(STDERR_FILENO, kMeldung, sizeof kMeldung - 1);
  static_cast<void>(egal);
  // Ends the program as the signal would have: the caller sees the usual status.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Interrupts wait while a name is taken or given up, so that none falls between the two.
class OhneAbbruch {
 public:
  OhneAbbruch() {
    sigset_t menge;
    sigemptyset(&menge);
    for (const int signal : kAbbrueche) {
      sigaddset(&menge, signal);
    }
    sigprocmask(SIG_BLOCK, &menge, &vorher_);
  }
  OhneAbbruch(const OhneAbbruch&) = delete;
  OhneAbbruch& operator=(const OhneAbbruch&) = delete;
  OhneAbbruch(OhneAbbruch&&) = delete;
  OhneAbbruch& operator=(OhneAbbruch&&) = delete;
  ~OhneAbbruch() { sigprocmask(SIG_SETMASK, &vorher_, nullptr); }

 private:
  sigset_t vorher_{};
};

}  // namespace

void raeumeBeiAbbruchAuf() {
  for (const int signal : kAbbrueche) {
    struct sigaction alt {};
    sigaction(signal, nullptr, &alt);
    if (alt.sa_handler == SIG_IGN) {
      continue;  // started with the signal ignored (nohup): so it stays
    }
    struct sigaction neu {};
    neu.sa_handler = brichAb;
    sigemptyset(&neu.sa_mask);
    for (const int andere : kAbbrueche) {
      sigaddset(&neu.sa_mask, andere);
    }
    sigaction(signal, &neu, nullptr);
  }
}

bool istDieselbeDatei(const std::string& erste, const std::string& zweite) {
  struct stat a {};
  struct stat b {};
  return stat(erste.c_str(), &a) == 0 && stat(zweite.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int Zwischendatei::legeNebenZielAn() {
  // Hidden, beside the output, so that the rename stays within one file system.
  const std::string vorlage = ordnerVon(ziel_) + "." + dateinameVon(ziel_) + ".XXXXXX";
  std::vector<char> name(vorlage.begin(), vorlage.end());
  name.push_back('\0');
  const OhneAbbruch ohneAbbruch;
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    return errno;
  }
  griff_ = fd;
  name_.assign(name.data());
  platz_ = offene.merke(name_);
  // mkstemp makes it private; the output gets the permissions of any new file.
  const mode_t maske = umask(0);
  umask(maske);
  fchmod(fd, static_cast<mode_t>(0666U & ~static_cast<unsigned>(maske)));
  return 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const)
int Zwischendatei::schreibe(const char* daten, std::size_t laenge) {
  while (laenge > 0) {
    const ssize_t geschrieben = write(descriptor(griff_), daten, laenge);
    if (geschrieben < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    daten += geschrieben;
    laenge -= static_cast<std::size_t>(geschrieben);
  }
  return 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const)
int Zwischendatei::gibAus(std::size_t groesse, const std::function<int(std::string_view)>& nimm) {
  if (lseek(descriptor(griff_), 0, SEEK_SET) < 0) {
    return errno;
  }
  using Block = std::array<char, kGroessterBlock>;
  const std::unique_ptr<Block> block(new Block);  // not zeroed: only what was read is handed on
  for (;;) {
    const ssize_t gelesen = read(descriptor(griff_), block->data(), groesse);
    if (gelesen < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (gelesen == 0) {
      return 0;
    }
    if (const int fehler = nimm({block->data(), static_cast<std::size_t>(gelesen)}); fehler != 0) {
      return fehler;
    }
  }
}

int Zwischendatei::uebernimm(bool ersetzen) {
  const OhneAbbruch ohneAbbruch;
  // Before a file is replaced, its successor reaches the disk: a crash right after the rename
  // must not leave an empty file where the old one was. A new name risks no old data, and the
  // flush would cost as much as the whole conversion (bench/README.md).
  if (ersetzen && gibtEs(ziel_) && fsync(descriptor(griff_)) != 0 && errno != EINVAL &&
      errno != EROFS) {
    const int fehler = errno;
    verwirf();
    return fehler;
  }
  if (close(descriptor(griff_)) != 0) {
    const int fehler = errno;
    griff_ = -1;
    verwirf();
    return fehler;
  }
  griff_ = -1;
  int fehler = 0;
  if (ersetzen) {
    fehler = rename(name_.c_str(), ziel_.c_str()) == 0 ? 0 : errno;
  } else if (link(name_.c_str(), ziel_.c_str()) == 0) {
    unlink(name_.c_str());
  } else {
    fehler = errno;
    if (fehler == EPERM || fehler == ENOTSUP || fehler == ENOSYS || fehler == EMLINK) {
      // No hard links here (FAT on a memory stick): reserve the name with O_EXCL, which fails if
      // it exists, then rename over the placeholder.
      const int platzhalter = open(ziel_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (platzhalter < 0) {
        fehler = errno;
      } else {
        close(platzhalter);
        fehler = rename(name_.c_str(), ziel_.c_str()) == 0 ? 0 : errno;
        if (fehler != 0) {
          unlink(ziel_.c_str());
        }
      }
    }
  }
  if (fehler != 0) {
    verwirf();
    return fehler;
  }
  name_.clear();
  offene.vergiss(platz_);
  return 0;
}

void Zwischendatei::verwirf() {
  if (griff_ >= 0) {
    close(descriptor(griff_));
    griff_ = -1;
  }
  if (!name_.empty()) {
    unlink(name_.c_str());
    name_.clear();
  }
  offene.vergiss(platz_);
}

bool gibtEs(const std::string& pfad) {
  struct stat angaben {};
  return lstat(pfad.c_str(), &angaben) == 0;
}
