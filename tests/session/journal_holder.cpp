// A second editor for the lock tests, in one of two forms:
//
//   journal_holder FILE FOLDER        opens the journal of FILE in FOLDER and journals one text
//   journal_holder --load FILE APPNAME  prints "ready", and once a line comes on stdin loads FILE
//                                     through an edit session, as the window does, its journal
//                                     in APPNAME's data folder of the tests
//
// then prints "held" (or "loaded") and keeps the file until stdin closes or it is killed. Prints
// "in use" and exits 1 when another editor holds it.
#include "model/session/EditSession.h"
#include "model/session/RecoveryJournal.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

namespace {

void WaitForStdinToClose()
{
    std::fflush(stdout);
    for (int c = 0; c != EOF;)
        c = std::getchar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--load") == 0) {
        QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[3]));
        QStandardPaths::setTestModeEnabled(true);
        EditSession session;
        // Started together, the editors are as far apart as their processes' starts: the line
        // lets them begin within a moment of each other.
        std::puts("ready");
        std::fflush(stdout);
        for (int c = 0; c != '\n' && c != EOF;)
            c = std::getchar();
        const EditSession::LoadResult loaded = session.Load(argv[2], u"");
        if (loaded.refusal == EditSession::Refusal::InUseElsewhere) {
            std::puts("in use");
            return 1;
        }
        std::puts(loaded.refusal ? "refused" : "loaded");
        WaitForStdinToClose();
        return 0;
    }
    if (argc != 3)
        return 2;
    const JournalOpening opening = RecoveryJournal::Open(IdentifyFile(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (opening.inUseElsewhere) {
        std::puts("in use");
        return 1;
    }
    opening.journal->Append(u"A", u"typed in the other editor");
    opening.journal->Flush();
    std::puts("held");
    WaitForStdinToClose();
    return 0;
}
