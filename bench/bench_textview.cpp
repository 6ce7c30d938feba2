// Showing the combined text of the whole file in the read-only view, offscreen: the time from
// the show to the first painted screen, the time until every line is indexed, and the memory
// the view adds. The window's display is bound, so events go through at every report.
#include "LargeFile.h"
#include "model/format/TFileStream.h"
#include "model/tree/CombinedTextSource.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/window/WindowProgress.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// One loaded tree at a time, read from the generated file as the window reads it.
TItem& CachedTree(const benchmark::State& state)
{
    static int64_t cachedSize = -1;
    static std::unique_ptr<TItem> cached;
    if (cachedSize != state.range(0)) {
        cached.reset();
        TFileStream stream =
            TFileStream::OpenForReading(LargeFilePath(DataFolder(), int32_t(state.range(0))));
        cached = std::make_unique<TItem>();
        cached->LoadBlock(stream);
        cached->FItemType = kBranchType;
        cachedSize = state.range(0);
    }
    return *cached;
}

int64_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks + info.hblkhd);
}

class TimedView : public TCombinedTextView {
public:
    using TCombinedTextView::TCombinedTextView;
    std::optional<Clock::time_point> firstPaint;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        TCombinedTextView::paintEvent(event);
        if (!firstPaint)
            firstPaint = Clock::now();
    }
};

// The view in a window the size of the editor's text pane, above a progress bar and status line.
struct PaneWindow {
    PaneWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addWidget(bar);
        layout->addWidget(status);
        window.resize(560, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
        BindProgressDisplay(&progress);
    }
    ~PaneWindow() { BindProgressDisplay(nullptr); }

    QWidget window;
    TimedView* view = new TimedView(&window);
    QProgressBar* bar = new QProgressBar(&window);
    QStatusBar* status = new QStatusBar(&window);
    WindowProgress progress{*bar, *status};
};

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// As the window shows a branch: the progress range from the item count, then the view.
void BM_ShowRootFirstPaint(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    PaneWindow pane;
    double indexed = 0;
    int64_t added = 0;
    for (auto _ : state) {
        pane.view->Clear();
        QCoreApplication::processEvents();
        const int64_t heapBefore = HeapInUse();
        pane.view->firstPaint.reset();
        const Clock::time_point start = Clock::now();
        StartProgress(root.CountItems(), u"Идет сборка текста, подождите...");
        pane.view->Show(root);
        StartProgress(0, {});
        const Clock::time_point end = Clock::now();
        if (!pane.view->firstPaint)
            qFatal("the view never painted");
        state.SetIterationTime(Seconds(start, *pane.view->firstPaint));
        indexed += Seconds(start, end);
        added += HeapInUse() - heapBefore;
    }
    const auto runs = double(state.iterations());
    state.counters["indexed_ms"] = indexed * 1000 / runs;
    state.counters["added_MiB"] = double(added) / runs / (1024 * 1024);
    state.counters["added_per_record_B"] = double(added) / runs / double(state.range(0));
}

// Select all and copy, with the window's display bound: the whole file's text to the clipboard.
void BM_CopyRoot(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    PaneWindow pane;
    pane.view->Show(root);
    pane.view->SelectAll();
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        const Clock::time_point start = Clock::now();
        pane.view->Copy();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    state.counters["characters"] = double(QGuiApplication::clipboard()->text().size());
}

// The index alone, with no display bound: what the view's show costs beyond its reports.
void BM_IndexRoot(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    ProgressDisplay* bound = BoundProgressDisplay();
    BindProgressDisplay(nullptr);
    for (auto _ : state) {
        CombinedTextSource source(root);
        while (source.IndexNext()) {
        }
        benchmark::DoNotOptimize(source.LineCount());
    }
    BindProgressDisplay(bound);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_IndexRoot)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyRoot)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_ShowRootFirstPaint)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
