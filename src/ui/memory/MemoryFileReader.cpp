/*
 * Takes paths on the window's thread, parses and indexes each on the worker thread, and hands the
 * outcome back as a signal. A shared Job carries one read through: it waits in the list and in the
 * worker's queue, is filled in by the worker, and returns to the window's thread by a queued call
 * that removes it from the list. The two threads meet in the Job's atomics while the read runs;
 * its file and failure are looked at after that call.
 */
#include "ui/memory/MemoryFileReader.h"

#include "model/memory/MemoryIndex.h"
#include "model/memory/TmxReader.h"
#include "model/memory/TranslationMemory.h"
#include "ui/window/PathText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// Shared by the window's thread, which polls and cancels, and the worker, which reads.
struct MemoryFileReader::Job {
    QString path;
    int64_t size = 0;
    std::atomic<bool> cancel = false;
    std::atomic<bool> started = false;
    std::atomic<int64_t> bytesRead = 0;
    std::shared_ptr<const MemoryFile> file;
    QString failure;
};

namespace {

// A line number of zero or less means the error names no line, and the reason then stands alone.
QString ReasonOf(const TmxError& error)
{
    const QString reason = QString::fromStdString(error.Reason());
    return error.Line() > 0
        ? QCoreApplication::translate("MemoryFileReader", "строка %1: %2").arg(error.Line()).arg(reason)
        : reason;
}

// Gives null when the index was not built; the cancel flag goes to both the parsing and the
// indexing, so either can stop early.
std::shared_ptr<const MemoryFile> ReadAndIndex(const QString& path, const std::atomic<bool>& cancel,
                                               std::atomic<int64_t>& bytesRead)
{
    TmxDocument document = ReadTmx(LocalPath(path), {}, {&cancel, &bytesRead});
    // These are views into the texts of document.units, so the units must stay unchanged from here
    // and live as long as the index; one MemoryFile therefore holds both.
    std::vector<std::u16string_view> sources;
    sources.reserve(document.units.size());
    for (const TmxUnit& unit : document.units)
        sources.emplace_back(unit.source);
    std::optional<MemoryIndex> index = MemoryIndex::Build(std::move(sources), &cancel);
    if (!index)
        return nullptr;
    // Moving the units keeps each text where it is, so the index's views stay valid.
    return std::make_shared<const MemoryFile>(
        MemoryFile{QFileInfo(path).fileName().toStdString(), std::move(document), std::move(*index)});
}

} // namespace

MemoryFileReader::MemoryFileReader(QObject* parent)
    : QObject(parent)
{
}

// A posted job uses this object to report back, so the worker has to be idle before the members
// go.
MemoryFileReader::~MemoryFileReader()
{
    CancelAll();
    fWorker.WaitIdle();
}

void MemoryFileReader::Read(const QString& path)
{
    // Held by the list and by the posted job together, so that clearing the list cannot free a Job
    // the worker is still filling.
    auto read = std::make_shared<Job>();
    read->path = path;
    read->size = QFileInfo(path).size();
    fReads.push_back(read);
    fWorker.Post([this, read] {
        read->started = true;
        try {
            read->file = ReadAndIndex(read->path, read->cancel, read->bytesRead);
        } catch (const TmxError& error) {
            read->failure = ReasonOf(error);
        } catch (const std::exception& error) {
            read->failure = QString::fromStdString(error.what());
        }
        // Queued after file and failure are set, which lets Finish read these plain fields without
        // a lock.
        QMetaObject::invokeMethod(this, [this, read] { Finish(read); }, Qt::QueuedConnection);
    });
}

void MemoryFileReader::CancelAll()
{
    // Reads not begun are dropped from the queue, while one under way learns of it from its flag.
    // This does not wait for that one to end.
    fWorker.DropPending();
    for (const std::shared_ptr<Job>& read : fReads)
        read->cancel = true;
    fReads.clear();
}

// The first started read in the list counts: 300 of 1200 bytes gives 0.25. The cap covers a file
// that yields more than the size taken when it was asked for, and a size of 0 gives 0 instead of a
// division by zero.
std::optional<double> MemoryFileReader::Progress() const
{
    for (const std::shared_ptr<Job>& read : fReads) {
        if (read->started)
            return read->size > 0 ? std::min(1.0, double(read->bytesRead) / double(read->size)) : 0.0;
    }
    return std::nullopt;
}

void MemoryFileReader::Finish(const std::shared_ptr<Job>& read)
{
    // A read cancelled since has been forgotten: it says nothing.
    if (read->cancel || !std::erase(fReads, read))
        return;
    // The read has left the list by now, so a slot that asks for Progress or posts another read
    // finds the list up to date.
    if (read->file)
        emit FileRead(read->path, read->file);
    else
        emit FileFailed(read->path, read->failure);
}
