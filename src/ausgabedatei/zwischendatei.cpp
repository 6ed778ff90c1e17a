// SPDX-License-Identifier: MIT
// What a Zwischendatei does the same way on every platform.
#include "ausgabedatei/zwischendatei.h"

#include <cerrno>
#include <string>

#include "text/plattform.h"

int Zwischendatei::legeAn(const std::string& ziel, bool mitNamen) {
  verwirf();
  ziel_ = ziel;
  if (ziel.empty()) {
    // Anonymous, in the user's folder for temporary files; removed by the system once closed.
    griff_ = legeTemporaereDateiAn();
    return griff_ == -1 ? errno : 0;
  }
  return legeNebenZielAn(mitNamen);
}
