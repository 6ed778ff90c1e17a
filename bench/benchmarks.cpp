// SPDX-License-Identifier: MIT
// Micro-benchmarks: the game's loader and round against the straightforward ones, side by side.
// After the usual table, a summary gives the speed-up at each size and the cost per record
// relative to the smallest size, which shows whether loading stays linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "catalogue/zeilenleser.h"
#include "console/runde.h"
#include "speicherpuffer.h"
#include "vergleich.h"

namespace {

const std::string& datei(std::size_t anzahl) {
  static std::map<std::size_t, std::string> dateien;
  auto& inhalt = dateien[anzahl];
  if (inhalt.empty()) {
    inhalt = erzeugeFragen(anzahl);
  }
  return inhalt;
}

void zaehle(benchmark::State& state, std::size_t anzahl) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anzahl));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datei(anzahl).size()));
}

void BM_Lader(benchmark::State& state) {
  const auto anzahl = static_cast<std::size_t>(state.range(0));
  datei(anzahl);  // made before the clock starts
  std::ostream stumm(nullptr);
  for (auto _ : state) {
    Speicherpuffer puffer(datei(anzahl));
    std::istream quelle(&puffer);
    Katalog katalog;
    leseFragen(quelle, katalog, stumm);
    benchmark::DoNotOptimize(katalog.size());
  }
  zaehle(state, anzahl);
}

void BM_EinfacherLader(benchmark::State& state) {
  const auto anzahl = static_cast<std::size_t>(state.range(0));
  datei(anzahl);
  for (auto _ : state) {
    Speicherpuffer puffer(datei(anzahl));
    std::istream quelle(&puffer);
    auto fragen = ladeEinfach(quelle);
    benchmark::DoNotOptimize(fragen.size());
  }
  zaehle(state, anzahl);
}

// Output that counts what it gets and keeps nothing, so that a round's figure is the round's own
// work and not a string growing (and the heap faulting in pages) behind it.
class Zaehler : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type zeichen) override {
    ++bytes;
    return zeichen;
  }
  std::streamsize xsputn(const char* /*text*/, std::streamsize anzahl) override {
    bytes += static_cast<std::size_t>(anzahl);
    return anzahl;
  }
};

// Both rounds flush every line as the game does, into a counting stream.
void BM_Runde(benchmark::State& state) {
  const auto anzahl = static_cast<std::size_t>(state.range(0));
  Speicherpuffer puffer(datei(anzahl));
  std::istream quelle(&puffer);
  Katalog katalog;
  std::ostream stumm(nullptr);
  leseFragen(quelle, katalog, stumm);
  const std::string antworten = erzeugeAntworten(anzahl).substr(2);
  for (auto _ : state) {
    std::istringstream ein(antworten);
    Zaehler zaehler;
    std::ostream aus(&zaehler);
    benchmark::DoNotOptimize(spieleRunde(katalog, ein, aus));
    benchmark::DoNotOptimize(zaehler.bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anzahl));
}

void BM_EinfacheRunde(benchmark::State& state) {
  const auto anzahl = static_cast<std::size_t>(state.range(0));
  Speicherpuffer puffer(datei(anzahl));
  std::istream quelle(&puffer);
  const auto fragen = ladeEinfach(quelle);
  const std::string antworten = erzeugeAntworten(anzahl).substr(2);
  for (auto _ : state) {
    std::istringstream ein(antworten);
    Zaehler zaehler;
    std::ostream aus(&zaehler);
    benchmark::DoNotOptimize(spieleEinfach(fragen, ein, aus));
    benchmark::DoNotOptimize(zaehler.bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anzahl));
}

BENCHMARK(BM_Lader)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_EinfacherLader)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Runde)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EinfacheRunde)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps every result (the median, where repetitions give one) for the summary.
class Sammler : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        const std::string name = run.run_name.function_name + "/" + run.run_name.args;
        ergebnisse_[name] = run.GetAdjustedRealTime();
      }
    }
  }

  void schreibeUebersicht() const {
    std::printf("\n%-16s %12s %12s %9s\n", "", "game", "plain", "speed-up");
    struct Paar {
      const char* eigen;
      const char* einfach;
    };
    for (const Paar paar :
         {Paar{"BM_Lader", "BM_EinfacherLader"}, Paar{"BM_Runde", "BM_EinfacheRunde"}}) {
      const std::string praefix = std::string(paar.eigen) + "/";
      for (const auto& [name, zeit] : ergebnisse_) {
        if (name.rfind(praefix, 0) != 0) {
          continue;
        }
        const std::string args = name.substr(praefix.size());
        const auto einfach = ergebnisse_.find(std::string(paar.einfach) + "/" + args);
        if (einfach != ergebnisse_.end()) {
          std::printf("%-16s %12.3f %12.3f %8.2fx\n", name.substr(3).c_str(), zeit, einfach->second,
                      einfach->second / zeit);
        }
      }
    }
    const auto klein = ergebnisse_.find("BM_Lader/10000");
    const auto gross = ergebnisse_.find("BM_Lader/1000000");
    if (klein != ergebnisse_.end() && gross != ergebnisse_.end()) {
      std::printf("loader cost per record at 1,000,000 vs 10,000: %.2f\n",
                  (gross->second / 1e6) / (klein->second / 1e4));
    }
  }

 private:
  std::map<std::string, double> ergebnisse_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Sammler sammler;
  benchmark::RunSpecifiedBenchmarks(&sammler);
  sammler.schreibeUebersicht();
  benchmark::Shutdown();
  return 0;
}
