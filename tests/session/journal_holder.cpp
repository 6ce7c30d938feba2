// A second editor, as far as the journal goes: opens the journal of FILE in FOLDER, journals one
// text, prints "held" and keeps the journal until stdin closes or it is killed. Prints "in use"
// and exits 1 when another editor holds it.
#include "model/session/RecoveryJournal.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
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
    std::fflush(stdout);
    for (int c = 0; c != EOF;)
        c = std::getchar();
    return 0;
}
