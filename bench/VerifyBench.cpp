// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what `velmora-cli verify` of a 2 MiB sample image costs as a whole process, start
// and end of the program included: its wall time, and the peak resident memory that
// /usr/bin/time reports for it. Beside it, the wall time of a process that does nothing
// (/bin/true), started the same way: what starting any process costs on this machine at
// this moment. Medians of 15 runs of each after a warm-up; the kinds of run alternate, so
// that a drift of the machine's speed weighs on all alike. The program measured is the
// build's velmora-cli, or the one named as the first argument (as a package installs it).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"

namespace {

using velmora::bench::Median;
using velmora::bench::Run;
using velmora::bench::Seconds;

constexpr int kRuns = 15;
constexpr double kWallGoalMs = 10;
constexpr double kPeakGoalMiB = 16;

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : VELMORA_BENCH_CLI;
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    ::setenv("VELMORA_SCRATCH_DIR", (work / "scratch").c_str(), 1);
    const std::string report = (work / "time.txt").string();

    const std::vector<std::string> empty = {"/bin/true"};
    const std::vector<std::string> alone = {program, "verify", VELMORA_BENCH_FIRMWARE};
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), alone.begin(), alone.end());

    Run(empty);
    Run(alone);
    Run(timed);
    std::vector<double> emptySeconds;
    std::vector<double> wallSeconds;
    std::vector<double> cpuSeconds;
    std::vector<double> peakKiB;
    for (int i = 0; i < kRuns; ++i) {
        emptySeconds.push_back(Seconds([&] { Run(empty); }));
        wallSeconds.push_back(Seconds([&] { cpuSeconds.push_back(Run(alone)); }));
        Run(timed);
        double kib = 0;
        std::ifstream(report) >> kib;
        peakKiB.push_back(kib);
    }
    std::filesystem::remove_all(work);

    std::printf("a process doing nothing, wall   %8.1f ms  (anchor: /bin/true; median of %d)\n",
                Median(emptySeconds) * 1e3, kRuns);
    std::printf("verify of a 2 MiB image, wall   %8.1f ms  (goal at most %.0f ms; median of %d)\n",
                Median(wallSeconds) * 1e3, kWallGoalMs, kRuns);
    std::printf("verify of a 2 MiB image, CPU    %8.1f ms  (user + system; median of %d)\n",
                Median(cpuSeconds) * 1e3, kRuns);
    std::printf(
        "verify of a 2 MiB image, peak   %8.1f MiB (goal at most %.0f MiB; /usr/bin/time, "
        "median of %d)\n",
        Median(peakKiB) / 1024, kPeakGoalMiB, kRuns);
    return 0;
}
