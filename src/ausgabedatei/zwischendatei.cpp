// SPDX-License-Identifier: MIT
// What a Zwischendatei does the same way on every platform.
#include "ausgabedatei/zwischendatei.h"

#include <cerrno>
#include <string>

#include "text/plattform.h"

Ausgang Zwischendatei::legeAn(const std::string& ziel, bool mitNamen) {
  verwirf();
  ziel_ = ziel;
  int fehler = 0;
  if (ziel.empty()) {
    // Anonymous, in the user's folder for temporary files; removed by the system once closed.
    griff_ = legeTemporaereDateiAn();
    fehler = griff_ == -1 ? errno : 0;
  } else {
    fehler = legeNebenZielAn(mitNamen);
  }
  return fehler == 0 ? Ausgang() : gescheitert(Ausgang::Schritt::anlegen, fehler);
}

Ausgang Zwischendatei::gescheitert(Ausgang::Schritt schritt, int fehlernummer) const {
  const Ausgang ausgang = Ausgang::systemfehler(Vorgang::schreiben, schritt, fehlernummer);
  // An anonymous file is not where the output goes: its folder is said.
  return ziel_.empty() ? ausgang.imOrdner(ordnerFuerTemporaeres()) : ausgang;
}
