// Reads memory files (TMX) in the background, one after another, and indexes each, so that a
// large file never holds up typing. What a read gave, or why it failed, comes back as a signal on
// the window's thread.
#pragma once

#include "ui/memory/WorkerThread.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

struct MemoryFile;

class MemoryFileReader : public QObject {
    Q_OBJECT

public:
    explicit MemoryFileReader(QObject* parent = nullptr);
    // Stops the read under way and waits for it.
    ~MemoryFileReader() override;

    void Read(const QString& path);
    // Stops every read; none of them signals.
    void CancelAll();
    // How much of the file being read now is read, from 0 to 1; nothing while none is.
    std::optional<double> Progress() const;

signals:
    void FileRead(const QString& path, const std::shared_ptr<const MemoryFile>& file);
    // reason: "строка 12: ..." where the file names a line.
    void FileFailed(const QString& path, const QString& reason);

private:
    struct Job;

    void Finish(const std::shared_ptr<Job>& read);

    // The reads posted and not yet finished, in order.
    std::list<std::shared_ptr<Job>> fReads;
    WorkerThread fWorker;
};
