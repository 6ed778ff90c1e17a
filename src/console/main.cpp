// SPDX-License-Identifier: MIT
// Vexaro, a quiz game for the text console.
#include <string>
#include <vector>

#include "console/programm.h"
#include "text/ausgabe.h"

int main(int argc, char* argv[]) {
  const int status = starteProgramm(std::vector<std::string>(argv, argv + argc));
  return beendeAusgabe("vexaro", status, 1);
}
