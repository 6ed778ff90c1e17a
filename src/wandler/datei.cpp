// SPDX-License-Identifier: MIT
// What a Zwischendatei does the same way on every platform.
#include <cerrno>
#include <string>

#include "text/plattform.h"
#include "wandler/datei.h"

int Zwischendatei::legeAn(const std::string& ziel) {
  verwirf();
  ziel_ = ziel;
  if (ziel.empty()) {
    // Anonymous, in the user's folder for temporary files; removed by the system once closed.
    griff_ = legeTemporaereDateiAn();
    return griff_ == -1 ? errno : 0;
  }
  return legeNebenZielAn();
}
