// Runs a concordance's search for the window: the files' half on a thread of its own, the pair's
// half on the window's thread a few milliseconds at a time, so that typing goes on meanwhile. Hits
// come as they are found; a new search, or Stop, ends the one under way and drops what it had
// still to say.
#pragma once

#include "model/memory/Concordance.h"
#include "ui/memory/WorkerThread.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ConcordanceSearch : public QObject {
    Q_OBJECT

public:
    ConcordanceSearch();
    ~ConcordanceSearch() override;

    void Start(std::shared_ptr<const Concordance> concordance);
    void Stop();
    bool Running() const { return fConcordance && (!fPairDone || !fFilesDone); }

signals:
    void Found(const std::vector<Concordance::Hit>& hits);
    void Finished();

private:
    void SearchPairSlice();
    void FilesSearched(uint64_t search);
    void FinishIfDone();

    std::shared_ptr<const Concordance> fConcordance;
    // Counts the searches, so that what an ended one still hands over is dropped.
    uint64_t fSearch = 0;
    uint32_t fPairNext = 0;
    bool fPairDone = true;
    bool fFilesDone = true;
    std::shared_ptr<std::atomic<bool>> fCancel;
    QTimer fSlices;
    // Last: it stops before whatever its jobs report to.
    WorkerThread fFileWork;
};
