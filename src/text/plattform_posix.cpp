// SPDX-License-Identifier: MIT
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/plattform.h"

Ausgabeart ermittleAusgabe(Strom strom) {
  Ausgabeart art;
  if (isatty(strom == Strom::ausgabe ? STDOUT_FILENO : STDERR_FILENO) == 0) {
    return art;
  }
  art.terminal = true;
  // The terminal's character set, from the environment's locale; the program's own locale is
  // left as it was.
  const char* bisher = std::setlocale(LC_CTYPE, nullptr);
  const std::string vorher = bisher != nullptr ? bisher : "C";
  std::setlocale(LC_CTYPE, "");
  art.zeichensatz = zeichensatzVon(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, vorher.c_str());
  return art;
}

void stelleKonsoleEin(Kodierung /*kodierung*/) {}

bool schreibeAufKonsole(Strom /*strom*/, std::string_view /*utf8*/) {
  return false;  // there is no console here; a terminal is written to as a stream
}

std::string ordnerFuerTemporaeres() {
  const char* ordner = std::getenv("TMPDIR");
  return ordner != nullptr && *ordner != '\0' ? ordner : "/tmp";
}

std::intptr_t legeTemporaereDateiAn() {
  const std::string vorlage = ordnerFuerTemporaeres() + "/vexaro.XXXXXX";
  std::vector<char> name(vorlage.begin(), vorlage.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd >= 0) {
    // Gone as soon as it is closed, whatever happens to the program.
    unlink(name.data());
  }
  return fd;
}

std::FILE* oeffneTemporaereDatei() {
  const auto fd = static_cast<int>(legeTemporaereDateiAn());
  if (fd < 0) {
    return nullptr;
  }
  std::FILE* datei = fdopen(fd, "w+b");
  if (datei == nullptr) {
    const int fehler = errno;
    close(fd);
    errno = fehler;
  }
  return datei;
}

int letzterSystemfehler() {
  return errno;
}

void stelleAufBytes(std::FILE* /*strom*/) {}
