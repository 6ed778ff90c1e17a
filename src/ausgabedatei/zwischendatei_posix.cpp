// SPDX-License-Identifier: MIT
// Zwischendatei on POSIX systems; the unnamed file is Linux's (O_TMPFILE).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ausgabedatei/offene_namen.h"
#include "ausgabedatei/zwischendatei.h"
#include "text/plattform.h"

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

// The Zwischendateien not yet in place, and what an interrupt says: the signal handler only
// reads them and calls unlink(2) and write(2).
OffeneNamen<char> offene;
Abbruchmeldung abbruchmeldung;
constexpr std::array<int, 4> kAbbrueche = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void brichAb(int signal) {
  offene.fuerJeden([](const char* name) { unlink(name); });
  const ssize_t egal = write(STDERR_FILENO, abbruchmeldung.daten(), abbruchmeldung.laenge());
  static_cast<void>(egal);
  // SIGQUIT is handled as SIGTERM is: after the clean-up no core file is left behind either.
  struct rlimit kern {};
  getrlimit(RLIMIT_CORE, &kern);
  kern.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &kern);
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

// Gives the file behind `fd` what the file `alt` it replaces has: its owner and group where the
// program may give them (root both; others the group, if they belong to it), and its mode. Where
// the group stays another, the old group's rights go to nobody rather than to the new group.
// 0 or an error; a file system without owners and modes (FAT) is no error.
int uebertrageRechte(int fd, const struct stat& alt) {
  const uid_t besitzer = geteuid() == 0 ? alt.st_uid : static_cast<uid_t>(-1);
  // Whether owner and group could be given shows in the file's status below; a failure here is
  // no error of its own.
  [[maybe_unused]] const int gegeben = fchown(fd, besitzer, alt.st_gid);
  struct stat neu {};
  if (fstat(fd, &neu) != 0) {
    return errno;
  }
  mode_t modus = alt.st_mode & 07777U;
  if (neu.st_gid != alt.st_gid) {
    modus &= ~static_cast<mode_t>(S_IRWXG);
  }
  if (fchmod(fd, modus) != 0 && errno != EPERM && errno != ENOTSUP) {
    return errno;
  }
  return 0;
}

// Gives the unnamed file behind `fd` the name `name`, in one step that fails with EEXIST if the
// name is taken. 0 or an error.
int verlinke(int fd, const std::string& name) {
  const std::string ueberProc = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, ueberProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return 0;
  }
  if (errno != ENOENT || access("/proc/self/fd", F_OK) == 0) {
    return errno;
  }
  // No /proc mounted: straight from the descriptor (which needs the right to find any file).
  return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Puts the unnamed file behind `fd` in place of `ziel`, which may exist: linked under a hidden
// name that is not taken, then renamed over it at once. 0 or an error; nothing left on an error.
int ersetzeMitUnbenannter(int fd, const std::string& ziel) {
  constexpr std::string_view kZeichen =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device zufall;
  std::uniform_int_distribution<std::size_t> wahl(0, kZeichen.size() - 1);
  for (int versuch = 0; versuch < 100; ++versuch) {
    std::string name = ordnerVon(ziel) + "." + dateinameVon(ziel) + ".";
    for (int i = 0; i < 6; ++i) {
      name += kZeichen[wahl(zufall)];
    }
    const int fehler = verlinke(fd, name);
    if (fehler == EEXIST) {
      continue;
    }
    if (fehler != 0) {
      return fehler;
    }
    if (rename(name.c_str(), ziel.c_str()) == 0) {
      return 0;
    }
    const int grund = errno;
    unlink(name.c_str());
    return grund;
  }
  return EEXIST;
}

// Puts the named file `name` in place of `ziel`: replacing it, or only where there is none,
// checked in the same step. 0 or an error.
int legeBenannteAb(const std::string& name, const std::string& ziel, bool ersetzen) {
  if (ersetzen) {
    return rename(name.c_str(), ziel.c_str()) == 0 ? 0 : errno;
  }
  if (link(name.c_str(), ziel.c_str()) == 0) {
    unlink(name.c_str());
    return 0;
  }
  const int fehler = errno;
  if (fehler != EPERM && fehler != ENOTSUP && fehler != ENOSYS && fehler != EMLINK) {
    return fehler;
  }
  // No hard links here (FAT on a memory stick): reserve the name with O_EXCL, which fails if it
  // exists, then rename over the placeholder.
  const int platzhalter = open(ziel.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (platzhalter < 0) {
    return errno;
  }
  close(platzhalter);
  if (rename(name.c_str(), ziel.c_str()) == 0) {
    return 0;
  }
  const int grund = errno;
  unlink(ziel.c_str());
  return grund;
}

}  // namespace

void raeumeBeiAbbruchAuf(std::string_view meldung) {
  abbruchmeldung.setze(meldung, "\n");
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

std::thread starteOhneAbbruch(std::function<void()> arbeit) {
  const OhneAbbruch ohneAbbruch;  // the new thread keeps the mask it starts with
  return std::thread(std::move(arbeit));
}

bool istDieselbeDatei(const std::string& erste, const std::string& zweite) {
  struct stat a {};
  struct stat b {};
  return stat(erste.c_str(), &a) == 0 && stat(zweite.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int Zwischendatei::legeNebenZielAn(bool mitNamen) {
  const std::string ordner = ordnerVon(ziel_);
  if (!mitNamen) {
    // Unnamed, in the output's folder (so that linking it in stays within one file system),
    // with the permissions of any new file.
    const int fd =
        open(ordner.empty() ? "." : ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
      griff_ = fd;
      return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) {
      return errno;
    }
    // This file system (or kernel) keeps no unnamed files: a hidden name, as follows.
  }
  const std::string vorlage = ordner + "." + dateinameVon(ziel_) + ".XXXXXX";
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
Ausgang Zwischendatei::schreibe(const char* daten, std::size_t laenge) {
  while (laenge > 0) {
    const ssize_t geschrieben = write(descriptor(griff_), daten, laenge);
    if (geschrieben < 0) {
      if (errno == EINTR) {
        continue;
      }
      return gescheitert(Ausgang::Schritt::schreiben, errno);
    }
    daten += geschrieben;
    laenge -= static_cast<std::size_t>(geschrieben);
  }
  return {};
}

// NOLINTNEXTLINE(readability-make-member-function-const)
Ausgang Zwischendatei::gibAus(std::size_t groesse,
                              const std::function<Ausgang(std::string_view)>& nimm) {
  if (lseek(descriptor(griff_), 0, SEEK_SET) < 0) {
    return gescheitert(Ausgang::Schritt::behalten, errno);
  }
  using Block = std::array<char, kGroessterBlock>;
  const std::unique_ptr<Block> block(new Block);  // not zeroed: only what was read is handed on
  for (;;) {
    const ssize_t gelesen = read(descriptor(griff_), block->data(), groesse);
    if (gelesen < 0) {
      if (errno == EINTR) {
        continue;
      }
      return gescheitert(Ausgang::Schritt::behalten, errno);
    }
    if (gelesen == 0) {
      return {};
    }
    if (Ausgang ausgang = nimm({block->data(), static_cast<std::size_t>(gelesen)});
        !ausgang.gut()) {
      return ausgang;
    }
  }
}

Ausgang Zwischendatei::uebernimm(bool ersetzen) {
  const OhneAbbruch ohneAbbruch;
  const int fd = descriptor(griff_);
  int fehler = 0;
  struct stat alt {};
  if (ersetzen && lstat(ziel_.c_str(), &alt) == 0) {
    if (S_ISREG(alt.st_mode)) {
      fehler = uebertrageRechte(fd, alt);
    }
    // Before a file is replaced, its successor reaches the disk: a crash right after the rename
    // must not leave an empty file where the old one was. A new name risks no old data, and the
    // flush would cost as much as the whole conversion (bench/README.md).
    if (fehler == 0 && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
      fehler = errno;
    }
  }
  // An unnamed file is linked in through its descriptor, before it is closed.
  if (fehler == 0 && name_.empty()) {
    fehler = ersetzen ? ersetzeMitUnbenannter(fd, ziel_) : verlinke(fd, ziel_);
  }
  // A file system that writes only now tells its failure here.
  if (close(fd) != 0 && fehler == 0) {
    fehler = errno;
  }
  griff_ = -1;
  if (fehler == 0 && !name_.empty()) {
    fehler = legeBenannteAb(name_, ziel_, ersetzen);
  }
  if (fehler != 0) {
    verwirf();
    return gescheitert(Ausgang::Schritt::umbenennen, fehler);
  }
  name_.clear();
  offene.vergiss(platz_);
  return {};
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
