// SPDX-License-Identifier: MIT
#include "console/menue.h"

#include "console/eingabe.h"
#include "inhalt.h"

namespace {

// Shows the menu and its two screens as fixed lines and turns one typed letter into a number for
// the caller. `ladeMenue` loops: it writes the menu, gets a letter from `leseWahl`, then returns
// or prints a reply and comes round again. Each screen goes through `schreibeZeilen`, whose
// `std::endl` flushes every line, so the menu is out before the read waits.
void schreibeZeilen(std::ostream& aus, std::initializer_list<const char*> zeilen) {
  for (const char* zeile : zeilen) {
    aus << zeile << std::endl;
  }
}

void zeigeInfo(std::ostream& aus) {
  // "1.1.01" on purpose: the product fixes four notations (1.1.1.129, "1.0", "2010": vexaro.rc.in).
  schreibeZeilen(
      aus, {"Programmversion: 1.1.01", "Fuer Updates auf folgende Seite gehen:", kUpdateAdresse});
}

void zeigeCredits(std::ostream& aus) {
  schreibeZeilen(aus,
                 {"Programmierung", "", kProgrammierer[0], kProgrammierer[1], kProgrammierer[2], "",
                  "Fragen", "", "", kProgrammierer[0], kProgrammierer[1], kWeitereAutoren[0],
                  kWeitereAutoren[1], kWeitereAutoren[2]});
}

}  // namespace

int ladeMenue(std::istream& ein, std::ostream& aus) {
  for (;;) {
    schreibeZeilen(aus, {"MENUE", "[S]Start", "[I]Info", "[C]Credits", "[E]Ende"});
    char wahl = 0;
    // Input that ended, or output that failed: nothing can be chosen any more.
    if (!aus || !leseWahl(ein, wahl)) {
      // The output is tested first, so once it has failed no key is waited for.
      return 2;
    }
    switch (wahl) {
      case 'S':
      case 's':
        return 1;
      case 'E':
      case 'e':
        return 2;
      case 'I':
      case 'i':
        zeigeInfo(aus);
        aus << std::endl;
        break;
      case 'C':
      case 'c':
        zeigeCredits(aus);
        aus << std::endl;
        break;
      default:
        aus << "Dieser Menuepunkt existiert nicht" << std::endl;
        break;
    }
    // Takes the Enter after "x"; of "xi" it takes the i, and the next `leseWahl` skips the line
    // end as white space.
    verwirfZeichen(ein);
  }
}
