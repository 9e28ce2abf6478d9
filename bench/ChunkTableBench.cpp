// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the window takes to show the chunk table of the most hostile chain a damaged
// file can hold, a 2 MiB image with a chunk every 16 bytes (131,050 rows): the real window,
// on the offscreen display, opens the file, shows the table (Ctrl+K) and paints it; then
// the last chunk's payload is replaced and the change undone, each painting the table
// again. Each run is a window process of its own, so that its largest resident memory is
// the window's alone. The table once took seconds and most of a gigabyte; the goal is half
// a second for each painting and 100 MB for the process. Medians of 5 runs after a warm-up;
// the memory is the largest of them.
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/chunks/ChunkTable.h"
#include "app/dialogs/Dialogs.h"
#include "app/window/MainWindow.h"
#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"
#include "bench/DenseChain.h"
#include "common/ByteOrder.h"
#include "firmware/ImageBuffer.h"
#include "scratch/ScratchDirectory.h"

namespace {

using velmora::bench::Median;
using velmora::bench::Seconds;

constexpr int kRuns = 5;
constexpr double kGoalSeconds = 0.5;
constexpr long kGoalMegabytes = 100;
constexpr const char* kWindowRun = "--window";

// The answers of a user who opens the file, chooses the payload and says yes to each
// question; any error box ends the run, so that no refusal passes for a fast change.
class BenchDialogs : public velmora::app::Dialogs {
  public:
    explicit BenchDialogs(QString payload) : payload_(std::move(payload)) {}
    void ShowError(QWidget*, const QString& text) override { Fail(text); }
    void ShowMessage(QWidget*, const QString& text) override { Fail(text); }
    void ShowInformation(QWidget*, const QString&) override {}
    Answer Confirm(QWidget*, const QString&) override { return Answer::Yes; }
    bool Ask(QWidget*, const QString&) override { return true; }
    bool Warn(QWidget*, const QString&) override { return true; }
    bool AskWithTicks(QWidget*, const QString&, std::vector<velmora::app::TickedLine>&) override {
        return true;
    }
    bool Execute(QWidget*, velmora::app::OpenDialogState& dialog) override {
        dialog.FileName = payload_;
        return true;
    }
    bool ExecuteSave(QWidget*, velmora::app::OpenDialogState&) override { return false; }
    void ShowModal(QDialog&) override {}

  private:
    [[noreturn]] static void Fail(const QString& text) {
        std::fprintf(stderr, "bench: the window says: %s\n", text.toLocal8Bit().constData());
        std::exit(1);
    }
    QString payload_;
};

// The dense chain with a last chunk that can take a new payload: every chunk's header overlaps
// the next seven's, so the chain jumps a header's length to its last chunk, 256 bytes before
// the end of the file, whose fields then lie in no other chunk's.
std::vector<std::uint8_t> DenseChainWithChangeableEnd() {
    std::vector<std::uint8_t> bytes = velmora::bench::DenseChain(16);
    constexpr std::uint32_t kLast = velmora::bench::kDenseFileSize - 256;
    constexpr std::uint32_t kHeader = 128;
    velmora::WriteBigEndian(std::span(bytes), kLast - kHeader + 8, kHeader);
    velmora::WriteBigEndian(std::span(bytes), kLast + 8, 0);
    return bytes;
}

// One window process: prints the seconds of the table's first painting, of the change's
// and of the undo's.
int RunWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string file = argv[2];
    velmora::firmware::Image image;
    const auto scratch = velmora::scratch::Scratch::FromEnvironment();
    BenchDialogs dialogs(QString::fromLocal8Bit(argv[3]));
    velmora::app::MainWindow window(image, scratch, dialogs);
    window.show();
    window.openFile(file);
    const auto trigger = [&](const char* action) {
        window.findChild<QAction*>(QLatin1String(action))->trigger();
        QApplication::processEvents();
        window.repaint();
    };
    const double table = Seconds([&] { trigger("chunks"); });
    auto* chunks = window.findChild<velmora::app::ChunkTable*>(QStringLiteral("chunkTable"));
    chunks->selectRow(chunks->model()->rowCount() - 1);
    const double change = Seconds([&] { trigger("replacePayload"); });
    const double undo = Seconds([&] { trigger("undo"); });
    std::printf("%d %f %f %f\n", chunks->model()->rowCount(), table, change, undo);
    return 0;
}

struct WindowFigures {
    int rows = 0;
    double table = 0, change = 0, undo = 0;
    long maxRssKiB = 0;
};

WindowFigures MeasureWindow(const std::string& file, const std::string& payload) {
    const velmora::bench::Ran ran = velmora::bench::RunProgram(
        {std::filesystem::read_symlink("/proc/self/exe").string(), kWindowRun, file, payload},
        true);
    WindowFigures figures;
    if (ran.status != 0 || std::sscanf(ran.output.c_str(), "%d %lf %lf %lf", &figures.rows,
                                       &figures.table, &figures.change, &figures.undo) != 4) {
        std::fprintf(stderr, "bench: the window run failed\n");
        std::exit(1);
    }
    figures.maxRssKiB = ran.maxRssKiB;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kWindowRun) == 0) return RunWindow(argc, argv);
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("VELMORA_SCRATCH_DIR", (work / "scratch").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    std::filesystem::create_directories(work / "runtime");
    std::filesystem::permissions(work / "runtime", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    const std::string file =
        velmora::bench::Written(work / "every16.bin", DenseChainWithChangeableEnd());
    const std::string payload =
        velmora::bench::Written(work / "payload.bin", std::vector<std::uint8_t>(16, 0x5A));

    MeasureWindow(file, payload);
    std::vector<double> table, change, undo;
    long maxRssKiB = 0;
    int rows = 0;
    for (int i = 0; i < kRuns; ++i) {
        const WindowFigures run = MeasureWindow(file, payload);
        table.push_back(run.table);
        change.push_back(run.change);
        undo.push_back(run.undo);
        maxRssKiB = std::max(maxRssKiB, run.maxRssKiB);
        rows = run.rows;
    }
    std::filesystem::remove_all(work);
    const auto line = [&](const char* what, const std::vector<double>& seconds) {
        std::printf("%-42s %8.1f ms  (goal at most %.0f ms; %d rows; median of %d)\n", what,
                    Median(seconds) * 1e3, kGoalSeconds * 1e3, rows, kRuns);
    };
    line("chunk table shown, a chunk every 16 bytes", table);
    line("payload replaced, the table painted again", change);
    line("change undone, the table painted again", undo);
    std::printf("%-42s %8.1f MB  (goal at most %ld MB; the largest of %d)\n",
                "the window process, resident at most", static_cast<double>(maxRssKiB) / 1024,
                kGoalMegabytes, kRuns);
    return 0;
}
