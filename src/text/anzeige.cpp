// SPDX-License-Identifier: MIT
#include "text/anzeige.h"

#include <cstdint>
#include <cstring>
#include <ostream>

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>
#else
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#endif

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where it leaves the byte undefined.
constexpr std::uint16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kErsatzzeichen = "\xEF\xBF\xBD";  // U+FFFD

void haengeUtf8An(std::string& ziel, std::uint32_t zeichen) {
  if (zeichen < 0x80U) {
    ziel += static_cast<char>(zeichen);
  } else if (zeichen < 0x800U) {
    ziel += static_cast<char>(0xC0U | (zeichen >> 6U));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  } else {
    ziel += static_cast<char>(0xE0U | (zeichen >> 12U));
    ziel += static_cast<char>(0x80U | ((zeichen >> 6U) & 0x3FU));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  }
}

bool istSteuerzeichen(unsigned char byte) {
  return (byte < 0x20U && byte != '\t') || byte == 0x7FU;
}

// A byte of Windows-1252 from 0x80 up: a character there, never a control.
void haengeCp1252An(std::string& ziel, unsigned char byte, bool utf8) {
  if (!utf8) {
    ziel += static_cast<char>(byte);
  } else if (byte >= 0xA0U) {
    haengeUtf8An(ziel, byte);
  } else if (kCp1252[byte - 0x80U] == 0) {
    ziel += kErsatzzeichen;
  } else {
    haengeUtf8An(ziel, kCp1252[byte - 0x80U]);
  }
}

// The UTF-8 character at the start of `rest` (not ASCII), as a terminal shows it; returns how
// many bytes it took.
std::size_t haengeUtf8ZeichenAn(std::string& ziel, std::string_view rest, bool utf8) {
  const std::size_t laenge = laengeUtf8(rest);
  if (laenge == 0) {
    ziel += utf8 ? kErsatzzeichen : "?";
    return 1;
  }
  const std::string_view zeichen = rest.substr(0, laenge);
  const bool c1 =
      laenge == 2 && zeichen[0] == '\xC2' && static_cast<unsigned char>(zeichen[1]) < 0xA0U;
  if (c1) {
    ziel += '?';
  } else if (zeichen != kBom) {
    ziel += zeichen;
  }
  return laenge;
}

#if defined(_WIN32)
// The console's code page before the game changed it, restored on every way out.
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
#endif

}  // namespace

std::size_t laengeUtf8(std::string_view bytes) {
  if (bytes.empty()) {
    return 0;
  }
  const auto erstes = static_cast<unsigned char>(bytes[0]);
  std::size_t laenge = 0;
  std::uint32_t wert = 0;
  std::uint32_t kleinster = 0;
  if (erstes < 0x80U) {
    return 1;
  }
  if (erstes >= 0xC2U && erstes <= 0xDFU) {
    laenge = 2;
    wert = erstes & 0x1FU;
    kleinster = 0x80U;
  } else if (erstes >= 0xE0U && erstes <= 0xEFU) {
    laenge = 3;
    wert = erstes & 0x0FU;
    kleinster = 0x800U;
  } else if (erstes >= 0xF0U && erstes <= 0xF4U) {
    laenge = 4;
    wert = erstes & 0x07U;
    kleinster = 0x10000U;
  } else {
    return 0;
  }
  if (bytes.size() < laenge) {
    return 0;
  }
  for (std::size_t i = 1; i < laenge; ++i) {
    const auto folge = static_cast<unsigned char>(bytes[i]);
    if ((folge & 0xC0U) != 0x80U) {
      return 0;
    }
    wert = (wert << 6U) | (folge & 0x3FU);
  }
  const bool ersatzbereich = wert >= 0xD800U && wert <= 0xDFFFU;
  return wert < kleinster || wert > 0x10FFFFU || ersatzbereich ? 0 : laenge;
}

Kodierungsbefund erkenneKodierung(std::string_view bytes) {
  Kodierungsbefund befund;
  befund.bom = bytes.substr(0, kBom.size()) == kBom;
  bool nurAscii = true;
  for (std::size_t pos = 0; pos < bytes.size();) {
    // Most of a file is ASCII: skip it eight bytes at a time.
    std::uint64_t acht = 0;
    if (pos + sizeof acht <= bytes.size()) {
      std::memcpy(&acht, bytes.data() + pos, sizeof acht);
      if ((acht & 0x8080808080808080U) == 0) {
        pos += sizeof acht;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[pos]) < 0x80U) {
      ++pos;
      continue;
    }
    if (nurAscii) {
      nurAscii = false;
      befund.entscheidend = pos;
    }
    const std::size_t laenge = laengeUtf8(bytes.substr(pos));
    if (laenge == 0) {
      // A byte order mark says UTF-8 whatever follows; without one, a byte that is not UTF-8
      // decides for Windows-1252.
      befund.kodierung = befund.bom ? Kodierung::utf8 : Kodierung::cp1252;
      befund.entscheidend = befund.bom ? 0 : pos;
      return befund;
    }
    pos += laenge;
  }
  befund.kodierung = nurAscii ? Kodierung::ascii : Kodierung::utf8;
  return befund;
}

std::string fuerTerminal(std::string_view text, Kodierung kodierung, bool utf8) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80U) {
      ergebnis += istSteuerzeichen(byte) ? '?' : static_cast<char>(byte);
      ++pos;
    } else if (kodierung != Kodierung::utf8) {
      haengeCp1252An(ergebnis, byte, utf8);
      ++pos;
    } else {
      pos += haengeUtf8ZeichenAn(ergebnis, text.substr(pos), utf8);
    }
  }
  return ergebnis;
}

Anzeige Anzeige::alsTerminal(bool utf8) {
  Anzeige anzeige;
  anzeige.terminal_ = true;
  anzeige.utf8_ = utf8;
  return anzeige;
}

Anzeige Anzeige::fuerStandardausgabe() {
#if defined(_WIN32)
  DWORD modus = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modus) == 0) {
    return {};
  }
  Anzeige anzeige = alsTerminal(true);
  anzeige.konsole_ = true;
  return anzeige;
#else
  if (isatty(STDOUT_FILENO) == 0) {
    return {};
  }
  // The terminal's character set, from the environment's locale; the program's own locale is
  // left as it was.
  const char* bisher = std::setlocale(LC_CTYPE, nullptr);
  const std::string vorher = bisher != nullptr ? bisher : "C";
  std::setlocale(LC_CTYPE, "");
  const std::string zeichensatz = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, vorher.c_str());
  return alsTerminal(zeichensatz == "UTF-8");
#endif
}

void Anzeige::stelleEin(std::string_view datei) {
  if (!terminal_) {
    return;  // bytes go out unchanged, whatever the encoding: no need to look at them
  }
  kodierung_ = erkenneKodierung(datei).kodierung;
#if defined(_WIN32)
  if (konsole_ && kodierung_ != Kodierung::ascii) {
    if (vorherigeCodepage == 0) {
      vorherigeCodepage = GetConsoleOutputCP();
      std::atexit(stelleCodepageWiederHer);
      SetConsoleCtrlHandler(beiAbbruch, TRUE);
    }
    SetConsoleOutputCP(kodierung_ == Kodierung::utf8 ? CP_UTF8 : 1252);
  }
#endif
}

void Anzeige::schreibe(std::ostream& aus, std::string_view text) const {
  if (!terminal_) {
    aus << text;
    return;
  }
  const std::string sichtbar = fuerTerminal(text, kodierung_, utf8_);
#if defined(_WIN32)
  if (konsole_) {
    // The C runtime's stdout ignores the console's code page (under wine at least); the console
    // itself takes UTF-16 whatever its code page.
    aus.flush();
    const int laenge = static_cast<int>(sichtbar.size());
    const int breite = MultiByteToWideChar(CP_UTF8, 0, sichtbar.data(), laenge, nullptr, 0);
    std::wstring weit(static_cast<std::size_t>(breite), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, sichtbar.data(), laenge, weit.data(), breite);
    DWORD geschrieben = 0;
    if (breite > 0 && WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), weit.data(),
                                    static_cast<DWORD>(breite), &geschrieben, nullptr) == 0) {
      aus.setstate(std::ios::badbit);
    }
    return;
  }
#endif
  aus << sichtbar;
}
