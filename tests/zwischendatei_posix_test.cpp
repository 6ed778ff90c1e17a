// SPDX-License-Identifier: MIT
// The output file on POSIX: no name until it is in place, what a replaced file keeps, and the
// clean-up of the named way on an interrupt.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ausgabedatei/zwischendatei.h"
#include "zwischendatei_ordner.h"

namespace {

using ZwischendateiPosix = ZwischendateiOrdner;

struct stat angabenVon(const std::string& pfad) {
  struct stat angaben {};
  EXPECT_EQ(stat(pfad.c_str(), &angaben), 0) << pfad;
  return angaben;
}

// Until it is in place no name points at it, so that a killed program leaves nothing; the named
// way shows one hidden name beside the output.
TEST_F(ZwischendateiPosix, UnbenanntBisZurUebernahme) {
  const int probe = open(ordner_.c_str(), O_TMPFILE | O_RDWR, 0600);
  if (probe < 0) {
    GTEST_SKIP() << "the file system of " << ordner_ << " keeps no unnamed files";
  }
  close(probe);
  const std::string ziel = (ordner_ / "aus.csv").string();
  Zwischendatei unbenannt;
  ASSERT_TRUE(unbenannt.legeAn(ziel).gut());
  ASSERT_TRUE(unbenannt.schreibe("neu\n", 4).gut());
  EXPECT_TRUE(inhalt().empty());
  ASSERT_TRUE(unbenannt.uebernimm(false).gut());
  EXPECT_EQ(inhalt(), std::vector<std::string>{"aus.csv"});

  Zwischendatei benannt;
  ASSERT_TRUE(benannt.legeAn(ziel, true).gut());
  const std::vector<std::string> namen = inhalt();
  ASSERT_EQ(namen.size(), 2U);
  EXPECT_EQ(namen[0].rfind(".aus.csv.", 0), 0U) << namen[0];
  ASSERT_TRUE(benannt.schreibe("neuer\n", 6).gut());
  ASSERT_TRUE(benannt.uebernimm(true).gut());
  EXPECT_EQ(inhalt(), std::vector<std::string>{"aus.csv"});
  EXPECT_EQ(lies(ziel), "neuer\n");
}

// The old file's mode (0 for none: a new file, under the umask) and the way: the mode after.
struct Rechtefall {
  mode_t alt;
  bool mitNamen;
  mode_t soll;
};

class Rechte : public ZwischendateiOrdner, public testing::WithParamInterface<Rechtefall> {
 protected:
  void SetUp() override {
    ZwischendateiOrdner::SetUp();
    maske_ = umask(027);
  }
  void TearDown() override {
    umask(maske_);
    ZwischendateiOrdner::TearDown();
  }

 private:
  mode_t maske_ = 0;
};

TEST_P(Rechte, ErsetzteDateiBehaeltIhrenModus) {
  const Rechtefall& fall = GetParam();
  const std::string ziel = (ordner_ / "aus.dat").string();
  if (fall.alt != 0) {
    std::ofstream(ziel) << "alt";
    ASSERT_EQ(chmod(ziel.c_str(), fall.alt), 0);
  }
  Zwischendatei datei;
  ASSERT_TRUE(datei.legeAn(ziel, fall.mitNamen).gut());
  ASSERT_TRUE(datei.schreibe("neu", 3).gut());
  ASSERT_TRUE(datei.uebernimm(fall.alt != 0).gut());
  EXPECT_EQ(lies(ziel), "neu");
  EXPECT_EQ(angabenVon(ziel).st_mode & 07777U, fall.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Modi, Rechte,
    testing::Values(Rechtefall{0, false, 0640}, Rechtefall{0, true, 0640},
                    Rechtefall{0600, false, 0600}, Rechtefall{0600, true, 0600},
                    Rechtefall{0444, false, 0444}, Rechtefall{0444, true, 0444},
                    Rechtefall{0751, false, 0751}, Rechtefall{0751, true, 0751}),
    [](const testing::TestParamInfo<Rechtefall>& info) {
      std::ostringstream name;
      if (info.param.alt == 0) {
        name << "neu";
      } else {
        name << "alt" << std::oct << info.param.alt;
      }
      name << (info.param.mitNamen ? "_benannt" : "_unbenannt");
      return name.str();
    });

// Root replacing a user's file gives the new one back to that user, with its group.
TEST_F(ZwischendateiPosix, RootGibtBesitzerUndGruppeWeiter) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root gives a file to another user";
  }
  constexpr uid_t kFremd = 65534;
  for (const bool mitNamen : {false, true}) {
    const std::string ziel = (ordner_ / "aus.dat").string();
    std::ofstream(ziel) << "alt";
    ASSERT_EQ(chown(ziel.c_str(), kFremd, kFremd), 0);
    ASSERT_EQ(chmod(ziel.c_str(), 0640), 0);
    Zwischendatei datei;
    ASSERT_TRUE(datei.legeAn(ziel, mitNamen).gut());
    ASSERT_TRUE(datei.uebernimm(true).gut());
    const struct stat angaben = angabenVon(ziel);
    EXPECT_EQ(angaben.st_uid, kFremd) << mitNamen;
    EXPECT_EQ(angaben.st_gid, kFremd) << mitNamen;
    EXPECT_EQ(angaben.st_mode & 07777U, 0640U) << mitNamen;
  }
}

// On an interrupt the named file goes, the caller's words are said and the program ends as the
// signal ends it (the unnamed file needs nothing: the system removes it with the program).
class Abbruch : public ZwischendateiOrdner, public testing::WithParamInterface<int> {};

TEST_P(Abbruch, RaeumtDieBenannteDateiAufUndSagtEs) {
  const int signal = GetParam();
  const std::string ziel = (ordner_ / "aus.csv").string();
  EXPECT_EXIT(
      {
        // As from a terminal, whatever the test runner was started with.
        for (const int art : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
          std::signal(art, SIG_DFL);
        }
        raeumeBeiAbbruchAuf("probe: abgebrochen");
        Zwischendatei datei;
        if (!datei.legeAn(ziel, true).gut() || !datei.schreibe("halb", 4).gut() ||
            inhalt().size() != 1) {
          std::_Exit(3);
        }
        std::raise(signal);
        std::_Exit(4);
      },
      testing::KilledBySignal(signal), "^probe: abgebrochen\n$");
  EXPECT_TRUE(inhalt().empty());
}

INSTANTIATE_TEST_SUITE_P(Signale, Abbruch, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A thread started for writing takes no interrupt: they stay with the thread that holds them
// back while a name is taken. Its starter's own mask is as before.
TEST(StarteOhneAbbruch, FadenNimmtKeinenAbbruch) {
  sigset_t vorher;
  sigemptyset(&vorher);
  pthread_sigmask(SIG_SETMASK, nullptr, &vorher);
  sigset_t imFaden;
  sigemptyset(&imFaden);
  std::thread faden =
      starteOhneAbbruch([&imFaden] { pthread_sigmask(SIG_SETMASK, nullptr, &imFaden); });
  faden.join();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    EXPECT_EQ(sigismember(&imFaden, signal), 1) << sigabbrev_np(signal);
  }
  sigset_t nachher;
  sigemptyset(&nachher);
  pthread_sigmask(SIG_SETMASK, nullptr, &nachher);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    EXPECT_EQ(sigismember(&nachher, signal), sigismember(&vorher, signal)) << sigabbrev_np(signal);
  }
}

}  // namespace
