// "Поиск по памяти": where a word or a phrase stands in the sources and translations of the open
// pair and of the memory files in use, to see how it was translated before. A window of its own
// beside the main one; it searches as the user types (once typing pauses) and on Enter, and lists
// the hits as they come, the word marked. Enter or a double click on a row of the open file shows
// its record as a click in the tree would.
#pragma once

#include "model/memory/PairUnits.h"
#include "model/memory/TranslationMemory.h"
#include "model/paths/RecordPathCache.h"
#include "ui/memory/ConcordanceSearch.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class ConcordanceRows;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;
struct WindowServices;

class ConcordanceWindow : public QWidget {
    Q_OBJECT

public:
    ConcordanceWindow(WindowServices& services, std::shared_ptr<const PairUnits> pair,
                      std::vector<std::shared_ptr<const MemoryFile>> files);

    // Shows the window in front, the query selected, and searches again: the texts may have
    // changed since.
    void Open();
    // What is searched from now on. A pair that goes is dropped at once, rows and all: its records
    // go with their tree.
    void UsePair(std::shared_ptr<const PairUnits> pair);
    void UseFiles(std::vector<std::shared_ptr<const MemoryFile>> files);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Search();
    void Found(const std::vector<Concordance::Hit>& hits);
    void SayStatus();
    void ShowRecord(int row);

    WindowServices& fServices;
    std::shared_ptr<const PairUnits> fPair;
    std::vector<std::shared_ptr<const MemoryFile>> fFiles;
    RecordPathCache fPaths;
    QLineEdit* edtConcordance;
    QCheckBox* chkWholeWords;
    QLabel* lblConcordanceStatus;
    QTreeView* lstConcordance;
    ConcordanceRows* fRows;
    QTimer fTyping;
    ConcordanceSearch fSearch;
};
