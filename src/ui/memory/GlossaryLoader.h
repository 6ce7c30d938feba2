// Reads the glossary files and loads the languages' dictionaries in the background (a dictionary
// takes a third of a second), then builds there the one check over the entries of all the files
// read. A later load overtakes one not finished: only the last says what it gave, on the window's
// thread. Each language's word forms are loaded once and kept.
#pragma once

#include "ui/memory/WorkerThread.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GlossaryCheck;
class WordStems;

class GlossaryLoader : public QObject {
    Q_OBJECT

public:
    struct Request {
        QStringList files;
        // "ru", "en", or empty for none: then a word is a form only of itself.
        std::string sourceLanguage;
        std::string targetLanguage;

        bool operator==(const Request&) const = default;
    };

    struct Result {
        // Null when no file gave an entry.
        std::shared_ptr<const GlossaryCheck> check;
        // The entries of each file read, and why each other could not be.
        std::map<QString, size_t> entries;
        // "строка 12: ..." where the file names a line.
        std::map<QString, QString> failures;
    };

    explicit GlossaryLoader(QObject* parent = nullptr);
    // Drops the loads waiting and waits for the one under way.
    ~GlossaryLoader() override;

    void Load(Request request);

signals:
    void Loaded(const GlossaryLoader::Result& result);

private:
    Result Run(const Request& request);
    // The worker's own: never touched from the window's thread.
    std::shared_ptr<const WordStems> StemsOf(const std::string& language);

    std::map<std::string, std::shared_ptr<const WordStems>> fStems;
    // Counts the loads, so that one overtaken by a later one is dropped.
    uint64_t fLoads = 0;
    // Last: it stops before whatever its jobs use.
    WorkerThread fWorker;
};
