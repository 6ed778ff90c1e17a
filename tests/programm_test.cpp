#include "console/programm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionFall {
  std::vector<std::string> argumente;
  bool debug;
};

void PrintTo(const OptionFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.argumente);
}

class OptionTabelle : public testing::TestWithParam<OptionFall> {};

TEST_P(OptionTabelle, NurDasErsteArgumentGenauSoZaehlt) {
  EXPECT_EQ(verlangtDebug(GetParam().argumente), GetParam().debug)
      << testing::PrintToString(GetParam().argumente);
}

INSTANTIATE_TEST_SUITE_P(Argumente, OptionTabelle,
                         testing::Values(OptionFall{{"vexaro"}, false},
                                         OptionFall{{"vexaro", "--debug"}, true},
                                         OptionFall{{"vexaro", "--debug", "x"}, true},
                                         OptionFall{{"vexaro", "--DEBUG"}, false},
                                         OptionFall{{"vexaro", "-debug"}, false},
                                         OptionFall{{"vexaro", "--debug "}, false},
                                         OptionFall{{"vexaro", "x", "--debug"}, false},
                                         OptionFall{{}, false}));

}  // namespace
