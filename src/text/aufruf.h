// SPDX-License-Identifier: MIT
// The command line as the tools read it, the way other command-line tools do: an argument that
// does not start with '-' names a file, so do "-" (standard input or output) and everything after
// "--"; "-h" and "--help" ask for the usage; every other option is the tool's own.
#pragma once

#include <string>
#include <vector>

// "PROGRAMM: TEXT" on standard error, through the display: a name quoted in `text` shows as its
// quote says and cannot act on the terminal.
void melde(const char* programm, const std::string& text);
// The same for a call that is wrong, and then `kurzaufruf`, the short usage; returns 2.
int meldeFalschenAufruf(const char* programm, const std::string& grund, const char* kurzaufruf);

// What is said of an option the tool does not know: its name, and that a file whose name starts
// with - is named after --.
std::string unbekannteOption(const std::string& argument);

struct Argumente {
  std::vector<std::string> dateien;
  bool hilfe = false;
};

// Calls `option(argument, i)` for each option that is not one of the above; it returns what is
// wrong with it, or "", and may take the arguments after it by moving `i` on. Returns the first
// thing that is wrong, or "". Stops at "-h" or "--help".
template <typename Option>
std::string leseArgumente(int argc, const char* const argv[], Argumente& argumente,
                          Option&& option) {
  bool optionenZuEnde = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (optionenZuEnde || argument == "-" || argument.empty() || argument[0] != '-') {
      argumente.dateien.push_back(argument);
    } else if (argument == "--") {
      optionenZuEnde = true;
    } else if (argument == "-h" || argument == "--help") {
      argumente.hilfe = true;
      return "";
    } else if (std::string fehler = option(argument, i); !fehler.empty()) {
      return fehler;
    }
  }
  return "";
}
