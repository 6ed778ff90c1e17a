// SPDX-License-Identifier: MIT
#include "wandler/zeilenquelle.h"

#include <cstring>
#include <utility>

Zeilenquelle::Zeilenquelle(std::istream& quelle, std::size_t blockgroesse)
    : quelle_(quelle),
      kapazitaet_(blockgroesse > 0 ? blockgroesse : 1),
      block_(new char[kapazitaet_]) {}

// Reads until the block holds a line feed or the input ends; moves what is left of the block
// to its front first.
void Zeilenquelle::fuelleNach() {
  const std::size_t rest = gueltig_ - ganzeZeilen_;
  std::memmove(block_.get(), block_.get() + ganzeZeilen_, rest);
  gueltig_ = rest;
  ganzeZeilen_ = 0;
  std::size_t gesucht = 0;  // bytes already known to hold no line feed
  for (;;) {
    if (gueltig_ == kapazitaet_) {
      // A line longer than the block: the block grows, the line stays whole.
      std::unique_ptr<char[]> groesser(new char[kapazitaet_ * 2]);
      std::memcpy(groesser.get(), block_.get(), gueltig_);
      block_ = std::move(groesser);
      kapazitaet_ *= 2;
    }
    if (!eingabeZuEnde_) {
      quelle_.read(block_.get() + gueltig_, static_cast<std::streamsize>(kapazitaet_ - gueltig_));
      const auto gelesen = static_cast<std::size_t>(quelle_.gcount());
      gueltig_ += gelesen;
      if (!quelle_) {
        eingabeZuEnde_ = true;
        lesefehler_ = quelle_.bad();
      }
    }
    // The last line feed in the block: everything up to it is whole lines.
    for (std::size_t pos = gueltig_; pos > gesucht; --pos) {
      if (block_[pos - 1] == '\n') {
        ganzeZeilen_ = pos;
        break;
      }
    }
    if (ganzeZeilen_ > 0 || eingabeZuEnde_) {
      break;
    }
    gesucht = gueltig_;
  }
  // At the end of the input the unfinished last line goes with the rest.
  letzterAbschnitt_ = eingabeZuEnde_;
  if (eingabeZuEnde_) {
    ganzeZeilen_ = gueltig_;
  }
  const std::string_view abschnitt(block_.get(), ganzeZeilen_);
  if (beobachter_) {
    beobachter_(abschnitt);
  }
  leser_ = Zeilenleser(abschnitt);
}

void Zeilenquelle::beobachte(std::function<void(std::string_view)> beobachter) {
  beobachter_ = std::move(beobachter);
  if (begonnen_ && beobachter_) {
    beobachter_(std::string_view(block_.get(), ganzeZeilen_));
  }
}

std::string_view Zeilenquelle::vorschau() {
  if (!begonnen_) {
    begonnen_ = true;
    fuelleNach();
  }
  return {block_.get(), gueltig_};
}

std::string_view Zeilenquelle::leseZeile() {
  if (endeGetroffen_) {
    return {};
  }
  if (!begonnen_) {
    begonnen_ = true;
    fuelleNach();
  }
  for (;;) {
    const std::string_view zeile = leser_.leseZeile();
    if (!leser_.amEnde()) {
      ++nummer_;
      return zeile;
    }
    if (letzterAbschnitt_) {
      // What follows the last line feed: the last line, or nothing.
      endeGetroffen_ = true;
      ++nummer_;
      return zeile;
    }
    // A run of whole lines ends with a line feed: the read after it is no line of the file.
    fuelleNach();
  }
}
