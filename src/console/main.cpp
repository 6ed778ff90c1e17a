// Vexaro, a quiz game for the text console.
#include <string>
#include <vector>

#include "console/programm.h"

int main(int argc, char* argv[]) {
  return starteProgramm(std::vector<std::string>(argv, argv + argc));
}
