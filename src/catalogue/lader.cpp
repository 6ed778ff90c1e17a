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

void leseFragen(std::istream& quelle, Katalog& ziel, std::ostream& aus, Echo mitEcho,
                Anzeige* anzeige) {
  using Merkmale = std::streambuf::traits_type;
  std::streambuf& puffer = *quelle.rdbuf();
  Abbild abbild;
  Satzanfaenge anfaenge;
  Satzsucher<Satzanfaenge> sucher(anfaenge);
  auto suche = [&](bool amEnde) { return sucher.suche(abbild.daten(), abbild.groesse(), amEnde); };
  bool fertig = false;
  // A file that tells its size is read whole, with one byte more, so that the read meets its end.
  if (const std::size_t rest = restVon(puffer); rest > 0) {
    abbild.wachse(rest + 1);
    anfaenge.reserve(geschaetzteSaetze(rest));
    abbild.nimmAuf(static_cast<std::size_t>(
        puffer.sgetn(abbild.daten(), static_cast<std::streamsize>(rest + 1))));
    fertig = abbild.groesse() <= rest && suche(true);
  }
  // Otherwise block by block, as they arrive, and not a block more once the list has ended.
  while (!fertig && !suche(false)) {
    if (Merkmale::eq_int_type(puffer.sgetc(), Merkmale::eof())) {
      suche(true);  // the rest of a list without its end
      break;
    }
    const auto verfuegbar =
        static_cast<std::size_t>(std::max<std::streamsize>(puffer.in_avail(), 1));
    machePlatz(abbild, anfaenge, verfuegbar);
    abbild.nimmAuf(static_cast<std::size_t>(
        puffer.sgetn(abbild.daten() + abbild.groesse(), static_cast<std::streamsize>(verfuegbar))));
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
}

std::string beschreibeOeffnung(Oeffnung oeffnung) {
  switch (oeffnung) {
    case Oeffnung::nichtGefunden:
      return beschreibeFehler(ENOENT);
    case Oeffnung::keineBerechtigung:
      return beschreibeFehler(EACCES);
    case Oeffnung::istOrdner:
      return beschreibeFehler(EISDIR);
    case Oeffnung::keineRegulaereDatei:
      return beschreibeFehler(kKeineRegulaereDatei);
    case Oeffnung::geoeffnet:
      break;
  }
  return "";
}

Oeffnung oeffneFragendatei(const std::string& dateiname, std::ifstream& datei) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  const fs::file_status art = fs::status(dateiname, fehler);
  if (art.type() == fs::file_type::not_found) {
    return Oeffnung::nichtGefunden;
  }
  if (art.type() == fs::file_type::directory) {
    return Oeffnung::istOrdner;
  }
  // A device such as /dev/zero would never end; a socket has no file to read.
  if (!fehler && art.type() != fs::file_type::regular && art.type() != fs::file_type::fifo) {
    return Oeffnung::keineRegulaereDatei;
  }
  // Binary mode: line ends are taken apart here, the same way on every platform.
  datei.open(dateiname, std::ios::in | std::ios::binary);
  if (!datei.is_open()) {
    const bool gesperrt = !fehler || fehler == std::errc::permission_denied;
    return gesperrt ? Oeffnung::keineBerechtigung : Oeffnung::nichtGefunden;
  }
  return Oeffnung::geoeffnet;
}

// By value, because that is the published interface of the game's loader: callers pass a
// temporary name as often as a kept one.
// cppcheck-suppress passedByValue
int ladeFragen(std::string dateiname,  // NOLINT(performance-unnecessary-value-param)
               Katalog& ziel, std::ostream& aus, Echo echo, Anzeige* anzeige) {
  // Declared before the file, so that it outlives the file's stream buffer, which reads into it.
  const std::unique_ptr<char[]> block(new char[kRohrblock]);
  std::ifstream datei;
  datei.rdbuf()->pubsetbuf(block.get(), static_cast<std::streamsize>(kRohrblock));
  if (oeffneFragendatei(dateiname, datei) != Oeffnung::geoeffnet) {
    return kNichtLesbar;
  }
  try {
    leseFragen(datei, ziel, aus, echo, anzeige);
  } catch (const std::bad_alloc&) {
    // Running out of memory is told like any other failure, never an abort.
    return kZuGross;
  } catch (const std::ios_base::failure& fehler) {
    // The file stream's buffer throws for a failed read; its code carries the system's reason.
    const std::error_category& art = fehler.code().category();
    const int grund = errno;
    errno = art == std::system_category() || art == std::generic_category() ? fehler.code().value()
                                                                            : grund;
    return kLesefehler;
  }
  return kGeladen;
}
