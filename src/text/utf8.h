// SPDX-License-Identifier: MIT
// UTF-8 sequences: how long the valid sequence at a place is and which character it holds,
// whether a cut-off start could still become one, and a character written as UTF-8. The strict
// rules only: an overlong form, a surrogate or a value beyond U+10FFFF is no sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte order mark: a file that starts with it is UTF-8, and the mark is no part of its text.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The character that stands for bytes that are no character.
constexpr std::uint32_t kErsatzzeichen = 0xFFFD;

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when it is not one
// (overlong forms, surrogates and values beyond U+10FFFF are not). Sets `zeichen` when valid.
std::size_t laengeUtf8(std::string_view bytes, std::uint32_t& zeichen);
std::size_t laengeUtf8(std::string_view bytes);
// True when `bytes` could still become a valid UTF-8 sequence with more bytes after them.
bool istUtf8Anfang(std::string_view bytes);

// Appends a character as UTF-8.
void haengeUtf8An(std::string& ziel, std::uint32_t zeichen);
