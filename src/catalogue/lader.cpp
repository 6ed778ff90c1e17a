// SPDX-License-Identifier: MIT
#include "catalogue/lader.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <utility>

#include "catalogue/satzsucher.h"
#include "text/ausgabe.h"

namespace {

// What a pipe's image starts with; it doubles whenever it is full. Small, so that a short list
// from a pipe costs little memory: a long one reaches a large block within a few doublings, and
// from there `realloc` remaps rather than copies.
constexpr std::size_t kErsterSchritt = std::size_t{4} << 10U;

// One read from a pipe: as much as a pipe holds. A regular file is read around this buffer.
constexpr std::size_t kRohrblock = std::size_t{64} << 10U;

// Room in the index for records of 32 bytes on average, so that a usual file's index never has
// to move (each move touches fresh pages); address space beyond the real count is never touched
// and costs no memory. Files of shorter records grow the index, by remapping, not copying.
std::size_t geschaetzteSaetze(std::size_t bytes) {
  return bytes / 32 + 1;
}

// The bytes left in the stream, when it can tell (a regular file, a string); else 0.
std::size_t restVon(std::streambuf& puffer) {
  const std::streampos hier = puffer.pubseekoff(0, std::ios::cur, std::ios::in);
  if (hier == std::streampos(-1)) {
    return 0;
  }
  const std::streampos ende = puffer.pubseekoff(0, std::ios::end, std::ios::in);
  puffer.pubseekpos(hier, std::ios::in);
  return ende > hier ? static_cast<std::size_t>(ende - hier) : 0;
}

// Makes room for `weitere` bytes more; a pipe's image doubles, so that its bytes move rarely.
void machePlatz(Abbild& abbild, Satzanfaenge& anfaenge, std::size_t weitere) {
  if (weitere <= abbild.kapazitaet() - abbild.groesse()) {
    return;
  }
  const std::size_t kapazitaet =
      std::max({abbild.kapazitaet() * 2, abbild.groesse() + weitere, kErsterSchritt});
  abbild.wachse(kapazitaet);
  anfaenge.reserve(geschaetzteSaetze(kapazitaet));
}

void echo(std::ostream& aus, const Anzeige& anzeige, std::string_view text) {
  aus << "DEBUG: ";
  anzeige.schreibe(aus, text);
  aus << std::endl;
}

}  // namespace

Ausgang leseFragen(std::istream& quelle, Katalog& ziel, std::ostream& aus, Echo mitEcho,
                   Anzeige* anzeige) {
  std::streambuf& puffer = *quelle.rdbuf();
  Abbild abbild;
  Satzanfaenge anfaenge;
  Satzsucher<Satzanfaenge> sucher(anfaenge);
  auto suche = [&](bool amEnde) { return sucher.suche(abbild.daten(), abbild.groesse(), amEnde); };
  bool fertig = false;
  std::size_t gelesen = 0;
  // A file that tells its size is read whole, with one byte more, so that the read meets its end.
  if (const std::size_t rest = restVon(puffer); rest > 0) {
    abbild.wachse(rest + 1);
    anfaenge.reserve(geschaetzteSaetze(rest));
    Ausgang ausgang = liesBlock(quelle, abbild.daten(), rest + 1, gelesen);
    if (!ausgang.gut()) {
      return ausgang;
    }
    abbild.nimmAuf(gelesen);
    fertig = abbild.groesse() <= rest && suche(true);
  }
  // Otherwise block by block, as they arrive (a read waits only for the first byte of a block),
  // and not a block more once the list has ended.
  while (!fertig && !suche(false)) {
    const auto verfuegbar =
        static_cast<std::size_t>(std::max<std::streamsize>(puffer.in_avail(), 1));
    machePlatz(abbild, anfaenge, verfuegbar);
    Ausgang ausgang = liesBlock(quelle, abbild.daten() + abbild.groesse(), verfuegbar, gelesen);
    if (!ausgang.gut()) {
      return ausgang;
    }
    if (gelesen == 0) {
      suche(true);  // the rest of a list without its end
      break;
    }
    abbild.nimmAuf(gelesen);
  }

  // Without a display of the caller's, texts go out as bytes, as the default display writes them.
  Anzeige ohneTerminal{};
  Anzeige& zeige = anzeige != nullptr ? *anzeige : ohneTerminal;
  // The encoding of what the game loads, up to the end of the list, however the bytes came.
  zeige.stelleEin(std::string_view(abbild.daten(), sucher.listenende()));
  ziel = Katalog(std::move(abbild), std::move(anfaenge));
  if (mitEcho == Echo::an) {
    for (const Frage frage : ziel) {
      echo(aus, zeige, frage.text);
      for (const auto& antwort : frage.antworten) {
        echo(aus, zeige, antwort);
      }
      aus << "DEBUG: " << frage.loesung << std::endl;
    }
  }
  return {};
}

Ausgang oeffneFragendatei(const std::string& dateiname, std::ifstream& datei) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  const fs::file_status art = fs::status(dateiname, fehler);
  const auto gescheitert = [](int fehlernummer) {
    return Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::oeffnen, fehlernummer);
  };
  if (art.type() == fs::file_type::not_found) {
    return gescheitert(ENOENT);
  }
  if (art.type() == fs::file_type::directory) {
    return gescheitert(EISDIR);
  }
  // A device such as /dev/zero would never end; a socket has no file to read.
  if (!fehler && art.type() != fs::file_type::regular && art.type() != fs::file_type::fifo) {
    return Ausgang::keineRegulaereDatei();
  }
  // Binary mode: line ends are taken apart here, the same way on every platform.
  datei.open(dateiname, std::ios::in | std::ios::binary);
  if (!datei.is_open()) {
    const bool gesperrt = !fehler || fehler == std::errc::permission_denied;
    return gescheitert(gesperrt ? EACCES : ENOENT);
  }
  return {};
}

// By value, because that is the published interface of the game's loader: callers pass a
// temporary name as often as a kept one.
// cppcheck-suppress passedByValue
Ausgang ladeFragen(std::string dateiname,  // NOLINT(performance-unnecessary-value-param)
                   Katalog& ziel, std::ostream& aus, Echo echo, Anzeige* anzeige) {
  // Declared before the file, so that it outlives the file's stream buffer, which reads into it.
  const std::unique_ptr<char[]> block(new char[kRohrblock]);
  std::ifstream datei;
  datei.rdbuf()->pubsetbuf(block.get(), static_cast<std::streamsize>(kRohrblock));
  if (Ausgang ausgang = oeffneFragendatei(dateiname, datei); !ausgang.gut()) {
    return ausgang;
  }
  try {
    return leseFragen(datei, ziel, aus, echo, anzeige);
  } catch (const std::bad_alloc&) {
    // Running out of memory is told like any other failure, never an abort.
    return Ausgang::zuWenigSpeicher(Vorgang::lesen);
  }
}
