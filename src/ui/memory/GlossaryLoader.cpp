/*
 * Runs each load as one job on the worker: the files are read and merged, a check is built over
 * them, and the result is sent back to this object's thread as a queued call. The load number
 * taken when the job is posted decides there whether the result is still wanted.
 */
#include "ui/memory/GlossaryLoader.h"

#include "model/glossary/GlossaryCheck.h"
#include "model/glossary/GlossaryReader.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"
#include "ui/window/PathText.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// Puts the line before the reason when the error names one; a line of 0 means the reason stands
// alone.
QString ReasonOf(const GlossaryError& error)
{
    const QString reason = QString::fromStdString(error.Reason());
    return error.Line() > 0
        ? QCoreApplication::translate("GlossaryLoader", "строка %1: %2").arg(error.Line()).arg(reason)
        : reason;
}

} // namespace

GlossaryLoader::GlossaryLoader(QObject* parent)
    : QObject(parent)
{
}

GlossaryLoader::~GlossaryLoader()
{
    // Waiting jobs are dropped first, so that the wait lasts no longer than the job already
    // running, which uses this object.
    fWorker.DropPending();
    fWorker.WaitIdle();
}

void GlossaryLoader::Load(Request request)
{
    fWorker.DropPending();
    // The number is taken here, on the caller's thread, and compared there too, so the counter
    // needs no lock.
    fWorker.Post([this, request = std::move(request), load = ++fLoads] {
        Result result = Run(request);
        QMetaObject::invokeMethod(
            this,
            [this, load, result = std::move(result)] {
                // With loads 1 and 2 posted, the counter is at 2 when the result of 1 arrives, and
                // that result is dropped.
                if (load == fLoads)
                    emit Loaded(result);
            },
            Qt::QueuedConnection);
    });
}

// Each file is read on its own: one that fails is noted with its reason, and the entries of the
// others still count.
GlossaryLoader::Result GlossaryLoader::Run(const Request& request)
{
    Result result;
    auto glossary = std::make_shared<Glossary>();
    for (const QString& path : request.files) {
        try {
            Glossary read = ReadGlossary(LocalPath(path));
            result.entries[path] = read.entries.size();
            std::ranges::move(read.entries, std::back_inserter(glossary->entries));
        } catch (const GlossaryError& error) {
            result.failures[path] = ReasonOf(error);
        } catch (const std::exception& error) {
            result.failures[path] = QString::fromStdString(error.what());
        }
    }
    // Without entries the dictionaries are not loaded at all and the check stays null.
    if (!glossary->entries.empty()) {
        result.check = std::make_shared<const GlossaryCheck>(std::move(glossary), StemsOf(request.sourceLanguage),
                                                             StemsOf(request.targetLanguage));
    }
    return result;
}

std::shared_ptr<const WordStems> GlossaryLoader::StemsOf(const std::string& language)
{
    // The reference into the map lets a first request fill the slot that later ones find. An empty
    // language gets a slot too, with stems made without a dictionary.
    std::shared_ptr<const WordStems>& stems = fStems[language];
    if (!stems) {
        std::unique_ptr<SpellDictionary> dictionary =
            language.empty() ? nullptr : LoadDictionary(language, DictionaryFolders());
        stems = std::make_shared<const WordStems>(std::move(dictionary));
    }
    return stems;
}
