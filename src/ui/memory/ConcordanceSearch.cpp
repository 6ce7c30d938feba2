/*
 * Runs both halves side by side and reports hits through Found on the object's own thread, in
 * batches with no fixed order between the halves; Finished follows once both are done. fSearch
 * numbers the searches: Stop, which Start calls first, raises it, and queued reports carrying an
 * older number are dropped.
 */
#include "ui/memory/ConcordanceSearch.h"

#include <QElapsedTimer>

namespace {

// A slice of the pair's half stops after this long, checked every kSliceUnits units: well below
// what a person notices between two keys.
constexpr qint64 kSliceNanoseconds = 8'000'000;
constexpr uint32_t kSliceUnits = 4096;

} // namespace

ConcordanceSearch::ConcordanceSearch()
{
    fSlices.setInterval(0);
    connect(&fSlices, &QTimer::timeout, this, &ConcordanceSearch::SearchPairSlice);
}

ConcordanceSearch::~ConcordanceSearch()
{
    Stop();
}

void ConcordanceSearch::Start(std::shared_ptr<const Concordance> concordance)
{
    Stop();
    fConcordance = std::move(concordance);
    fPairNext = 0;
    fPairDone = false;
    fFilesDone = false;
    fSlices.start();
    // A new flag for each search: the job keeps its own reference, so a later Start cannot undo
    // the cancelling.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    fCancel = cancel;
    fFileWork.Post([this, concordance = fConcordance, cancel, search = fSearch] {
        const bool whole = concordance->SearchFiles(*cancel, [this, search](std::vector<Concordance::Hit> hits) {
            // Queued, since this runs on the worker's thread, while fSearch and the signal belong
            // to the object's own.
            QMetaObject::invokeMethod(
                this,
                [this, search, hits = std::move(hits)] {
                    if (search == fSearch)
                        emit Found(hits);
                },
                Qt::QueuedConnection);
        });
        if (whole)
            QMetaObject::invokeMethod(this, [this, search] { FilesSearched(search); }, Qt::QueuedConnection);
    });
}

void ConcordanceSearch::Stop()
{
    ++fSearch;
    if (fCancel)
        *fCancel = true;
    fCancel.reset();
    fFileWork.DropPending();
    fSlices.stop();
    fConcordance.reset();
}

void ConcordanceSearch::SearchPairSlice()
{
    const uint64_t search = fSearch;
    const uint32_t size = fConcordance->PairSize();
    std::vector<Concordance::Hit> hits;
    QElapsedTimer clock;
    clock.start();
    // At least one step runs, so an empty pair goes through the check below too.
    do
        fPairNext = fConcordance->SearchPair(fPairNext, kSliceUnits, hits);
    while (fPairNext < size && clock.nsecsElapsed() < kSliceNanoseconds);
    if (fPairNext == size) {
        fSlices.stop();
        fPairDone = true;
    }
    if (!hits.empty())
        emit Found(hits);
    // Whoever took the hits may have started another search meanwhile.
    if (search == fSearch)
        FinishIfDone();
}

void ConcordanceSearch::FilesSearched(uint64_t search)
{
    if (search != fSearch)
        return;
    fFilesDone = true;
    FinishIfDone();
}

void ConcordanceSearch::FinishIfDone()
{
    if (!fPairDone || !fFilesDone)
        return;
    // Dropped before Finished is emitted: a handler may start a search, whose concordance would be
    // lost if this came after.
    fConcordance.reset();
    emit Finished();
}
