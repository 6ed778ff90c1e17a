// SPDX-License-Identifier: MIT
#include "wandler/gift_zeichen.h"

#include <algorithm>

namespace {

// No marker is the start of another, so their order does not decide a match. The comparison is
// exact: `[HTML]` is no marker.
constexpr std::array<std::string_view, 4> kMarken = {kGiftHtml, "[moodle]", kGiftPlain,
                                                     "[markdown]"};

}  // namespace

namespace {

// Where the first byte that is no white space stands (the size when none).
std::size_t ersteNichtLeere(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && istGiftLeerraum(text[pos])) {
    ++pos;
  }
  return pos;
}

}  // namespace

// The view returned points into the marker table, not into `text`; `giftMarkenlaenge` therefore
// counts the white space again instead of subtracting pointers.
std::string_view sucheGiftMarke(std::string_view text) {
  const std::string_view rest = text.substr(ersteNichtLeere(text));
  if (rest.empty() || rest.front() != '[') {
    return {};  // most texts: no marker to compare
  }
  const auto* marke = std::find_if(kMarken.begin(), kMarken.end(), [rest](std::string_view m) {
    return rest.substr(0, m.size()) == m;
  });
  return marke == kMarken.end() ? std::string_view() : *marke;
}

// `  [html]x` gives 2 + 6 = 8, the offset where the text proper starts.
std::size_t giftMarkenlaenge(std::string_view text) {
  const std::string_view marke = giftMarke(text);
  return marke.empty() ? 0 : ersteNichtLeere(text) + marke.size();
}

namespace {

// Each set starts with the backslash because `findeUnmaskiertIn` must stop there too, to step over
// what it escapes.
constexpr std::string_view kKlammern = "\\{}";
constexpr std::string_view kAuf = "\\{";
constexpr std::string_view kAntwortmarken = "\\=~";
constexpr std::string_view kRaute = "\\#";
constexpr std::string_view kDoppelpunkt = "\\:";
constexpr std::string_view kStrich = "\\-";

}  // namespace

std::size_t findeUnmaskiert(std::string_view text, std::string_view zeichen, std::size_t ab) {
  // The sets the reader and the content rule look for, each with a search of its own.
  const auto ist = [zeichen](std::string_view menge) {
    // The order counts: `{}` matches `\{}`, while `}{` would go to the plain loop below, which
    // finds the same places byte by byte.
    return zeichen.size() + 1 == menge.size() &&
           std::equal(zeichen.begin(), zeichen.end(), menge.begin() + 1);
  };
  if (ist(kKlammern)) {
    return findeUnmaskiertIn<kKlammern>(text, ab);
  }
  if (ist(kAntwortmarken)) {
    return findeUnmaskiertIn<kAntwortmarken>(text, ab);
  }
  if (ist(kRaute)) {
    return findeUnmaskiertIn<kRaute>(text, ab);
  }
  if (ist(kAuf)) {
    return findeUnmaskiertIn<kAuf>(text, ab);
  }
  if (ist(kDoppelpunkt)) {
    return findeUnmaskiertIn<kDoppelpunkt>(text, ab);
  }
  if (ist(kStrich)) {
    return findeUnmaskiertIn<kStrich>(text, ab);
  }
  for (std::size_t pos = ab; pos < text.size(); ++pos) {
    if (text[pos] == '\\') {
      // Together with the loop's own step this passes the escaped byte. A backslash at the very
      // end just ends the loop.
      ++pos;
    } else if (zeichen.find(text[pos]) != std::string_view::npos) {
      return pos;
    }
  }
  return std::string_view::npos;
}

std::size_t findeUnmaskiertFolge(std::string_view text, std::string_view folge, std::size_t ab) {
  // Only the first character must be unescaped: in `\:::` the search passes the first colon and
  // finds `::` at 2. An empty sequence is never found.
  const std::string_view erstes = folge.substr(0, 1);
  for (std::size_t pos = findeUnmaskiert(text, erstes, ab); pos != std::string_view::npos;
       pos = findeUnmaskiert(text, erstes, pos + 1)) {
    if (text.substr(pos, folge.size()) == folge) {
      return pos;
    }
  }
  return std::string_view::npos;
}

bool hatGiftAntwortblock(std::string_view block) {
  for (std::size_t auf = findeUnmaskiert(block, "{"); auf != std::string_view::npos;
       auf = findeUnmaskiert(block, "{", auf + 1)) {
    // Either brace stops the search. In `{a{=b}` the brace at 0 meets another `{` at 2, so the
    // outer loop starts again from there and finds `=` before the `}` at 5.
    const std::size_t zu = findeUnmaskiert(block, "{}", auf + 1);
    if (zu == std::string_view::npos) {
      // With no brace left after this one, no later block can exist either.
      return false;
    }
    // Cutting at the end only keeps the offsets of `block`, so `auf + 1` still fits.
    if (block[zu] == '}' &&
        findeUnmaskiert(block.substr(0, zu), "=~", auf + 1) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}
