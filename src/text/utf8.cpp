// SPDX-License-Identifier: MIT
#include "text/utf8.h"

namespace {

// The length a lead byte announces and the range its second byte must lie in, so that overlong
// forms, surrogates and values beyond U+10FFFF are ruled out at the second byte already.
struct Anfangsbyte {
  // Stays 0 for a byte that can start no longer sequence; `laengeUtf8` and `istUtf8Anfang` both
  // turn that into a refusal.
  std::size_t laenge;
  unsigned char zweitesVon;
  unsigned char zweitesBis;
};

Anfangsbyte anfangsbyte(unsigned char byte) {
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (byte >= 0xC2U && byte <= 0xDFU) {
    return {2, 0x80U, 0xBFU};
  }
  if (byte == 0xE0U) {
    return {3, 0xA0U, 0xBFU};
  }
  // U+D800, the first surrogate, would be ED A0 80, so the second byte has to end at 0x9F.
  if (byte == 0xEDU) {
    return {3, 0x80U, 0x9FU};
  }
  // This range also covers 0xE0 and 0xED, so their narrower rules have to be tested before it.
  if (byte >= 0xE1U && byte <= 0xEFU) {
    return {3, 0x80U, 0xBFU};
  }
  if (byte == 0xF0U) {
    return {4, 0x90U, 0xBFU};
  }
  if (byte >= 0xF1U && byte <= 0xF3U) {
    return {4, 0x80U, 0xBFU};
  }
  // F4 8F BF BF is U+10FFFF, the last character there is.
  if (byte == 0xF4U) {
    return {4, 0x80U, 0x8FU};
  }
  return {0, 0, 0};
}

// How many bytes at the start of `bytes` fit a UTF-8 sequence (at most its length).
std::size_t passendeBytes(std::string_view bytes, const Anfangsbyte& art) {
  // The lead byte is counted unseen, so the result is at least 1 even where `art.laenge` is 0.
  std::size_t passend = 1;
  for (; passend < art.laenge && passend < bytes.size(); ++passend) {
    const auto folge = static_cast<unsigned char>(bytes[passend]);
    const unsigned char von = passend == 1 ? art.zweitesVon : 0x80U;
    const unsigned char bis = passend == 1 ? art.zweitesBis : 0xBFU;
    if (folge < von || folge > bis) {
      break;
    }
  }
  return passend;
}

}  // namespace

void haengeUtf8An(std::string& ziel, std::uint32_t zeichen) {
  if (zeichen < 0x80U) {
    ziel += static_cast<char>(zeichen);
  } else if (zeichen < 0x800U) {
    ziel += static_cast<char>(0xC0U | (zeichen >> 6U));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  } else if (zeichen < 0x10000U) {
    ziel += static_cast<char>(0xE0U | (zeichen >> 12U));
    ziel += static_cast<char>(0x80U | ((zeichen >> 6U) & 0x3FU));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  } else {
    ziel += static_cast<char>(0xF0U | (zeichen >> 18U));
    ziel += static_cast<char>(0x80U | ((zeichen >> 12U) & 0x3FU));
    ziel += static_cast<char>(0x80U | ((zeichen >> 6U) & 0x3FU));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  }
}

std::size_t laengeUtf8(std::string_view bytes, std::uint32_t& zeichen) {
  if (bytes.empty()) {
    return 0;
  }
  const auto erstes = static_cast<unsigned char>(bytes[0]);
  if (erstes < 0x80U) {
    zeichen = erstes;
    return 1;
  }
  const Anfangsbyte art = anfangsbyte(erstes);
  if (art.laenge == 0 || bytes.size() < art.laenge || passendeBytes(bytes, art) < art.laenge) {
    return 0;
  }
  // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 BC
  // that gives 3, and the loop makes (3 << 6) | 0x3C = 0xFC.
  std::uint32_t wert = erstes & (0x7FU >> art.laenge);
  for (std::size_t i = 1; i < art.laenge; ++i) {
    wert = (wert << 6U) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
  }
  zeichen = wert;
  return art.laenge;
}

std::size_t laengeUtf8(std::string_view bytes) {
  std::uint32_t zeichen = 0;
  return laengeUtf8(bytes, zeichen);
}

bool istUtf8Anfang(std::string_view bytes) {
  if (bytes.empty()) {
    return true;
  }
  const Anfangsbyte art = anfangsbyte(static_cast<unsigned char>(bytes[0]));
  // A complete sequence is no start any more, and neither is an ASCII byte, whose length here is
  // 0. E2 82 passes, being two fitting bytes of three; E0 80 fails at its second byte.
  return art.laenge > bytes.size() && passendeBytes(bytes, art) == bytes.size();
}
