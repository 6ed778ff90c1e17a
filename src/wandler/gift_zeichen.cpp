// SPDX-License-Identifier: MIT
#include "wandler/gift_zeichen.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, 4> kMarken = {kGiftHtml, "[moodle]", kGiftPlain,
                                                     "[markdown]"};

}  // namespace

std::string_view giftMarke(std::string_view text) {
  const std::string_view rest =
      text.substr(std::min(text.size(), text.find_first_not_of(kGiftLeerraum)));
  const auto* marke = std::find_if(kMarken.begin(), kMarken.end(), [rest](std::string_view m) {
    return rest.substr(0, m.size()) == m;
  });
  return marke == kMarken.end() ? std::string_view() : *marke;
}

std::size_t giftMarkenlaenge(std::string_view text) {
  const std::string_view marke = giftMarke(text);
  return marke.empty() ? 0 : text.find_first_not_of(kGiftLeerraum) + marke.size();
}

std::size_t findeUnmaskiert(std::string_view text, std::string_view zeichen, std::size_t ab) {
  for (std::size_t pos = ab; pos < text.size(); ++pos) {
    if (text[pos] == '\\') {
      ++pos;
    } else if (zeichen.find(text[pos]) != std::string_view::npos) {
      return pos;
    }
  }
  return std::string_view::npos;
}

std::size_t findeUnmaskiertFolge(std::string_view text, std::string_view folge, std::size_t ab) {
  for (std::size_t pos = ab; pos < text.size(); ++pos) {
    if (text[pos] == '\\') {
      ++pos;
    } else if (text.substr(pos, folge.size()) == folge) {
      return pos;
    }
  }
  return std::string_view::npos;
}

bool hatGiftAntwortblock(std::string_view block) {
  for (std::size_t auf = findeUnmaskiert(block, "{"); auf != std::string_view::npos;
       auf = findeUnmaskiert(block, "{", auf + 1)) {
    const std::size_t zu = findeUnmaskiert(block, "{}", auf + 1);
    if (zu == std::string_view::npos) {
      return false;
    }
    if (block[zu] == '}' &&
        findeUnmaskiert(block.substr(0, zu), "=~", auf + 1) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}
