/*
 * Ties the query field, the search and the list together. A pause in typing, Enter, the check box,
 * opening the window and new data while it is visible all end in Search, which drops the running
 * search, gives the rows a fresh concordance and starts on it; hits then come back through Found.
 * The rows and the search share that concordance, as hits are read through it. SayStatus works the
 * status line out from the present state, so callers change the state first.
 */
#include "ui/memory/ConcordanceWindow.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "ui/memory/ConcordanceDelegate.h"
#include "ui/memory/ConcordanceRows.h"
#include "ui/views/UiText.h"
#include "ui/window/WindowServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Typing searches once it pauses this long: a search per key would be dropped at the next one.
constexpr int kTypingPauseMs = 250;

} // namespace

ConcordanceWindow::ConcordanceWindow(WindowServices& services, std::shared_ptr<const PairUnits> pair,
                                     std::vector<std::shared_ptr<const MemoryFile>> files)
    : QWidget(&services.window, Qt::Window)
    , fServices(services)
    , fPair(std::move(pair))
    , fFiles(std::move(files))
    , edtConcordance(new QLineEdit(this))
    , chkWholeWords(new QCheckBox(QCoreApplication::translate("ConcordanceWindow", "Только слова целиком"), this))
    , lblConcordanceStatus(new QLabel(this))
    , lstConcordance(new QTreeView(this))
    , fRows(new ConcordanceRows(
          [this](const TItem& record) {
              // Runs when a row's origin is asked for, not now, and only for a hit that has a
              // record, so hits from memory files need no match or root.
              const ChildRows rows = fServices.session.Match()->RowsOf(record);
              return ToQString(fPaths.DisplayPathOf(*fServices.session.Root(), rows));
          },
          this))
{
    setObjectName(u"frmConcordance"_s);
    setWindowTitle(QCoreApplication::translate("ConcordanceWindow", "Поиск по памяти"));
    resize(860, 460);
    edtConcordance->setObjectName(u"edtConcordance"_s);
    edtConcordance->setPlaceholderText(QCoreApplication::translate("ConcordanceWindow", "Слово или фраза"));
    edtConcordance->setClearButtonEnabled(true);
    edtConcordance->setToolTip(
        QCoreApplication::translate("ConcordanceWindow",
                                    "Ищется по мере ввода и по Enter, без учёта регистра, в эталоне и переводах "
                                    "этого файла и в файлах памяти переводов"));
    chkWholeWords->setObjectName(u"chkWholeWords"_s);
    lblConcordanceStatus->setObjectName(u"lblConcordanceStatus"_s);
    lstConcordance->setObjectName(u"lstConcordance"_s);
    lstConcordance->setAccessibleName(QCoreApplication::translate("ConcordanceWindow", "Найденное в памяти переводов"));
    lstConcordance->setToolTip(
        QCoreApplication::translate("ConcordanceWindow", "Enter или двойной щелчок: показать запись этого файла"));
    lstConcordance->setModel(fRows);
    // The view does not take ownership of a delegate; as its parent it deletes it.
    lstConcordance->setItemDelegate(new ConcordanceDelegate(lstConcordance));
    lstConcordance->setRootIsDecorated(false);
    // The shown texts have no line breaks, so one row's height can serve for all.
    lstConcordance->setUniformRowHeights(true);
    lstConcordance->setAllColumnsShowFocus(true);
    lstConcordance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header has sections to size only once the model is set above.
    lstConcordance->header()->resizeSection(ConcordanceRows::SourceColumn, 330);
    lstConcordance->header()->resizeSection(ConcordanceRows::TranslationColumn, 330);

    auto* query = new QHBoxLayout;
    query->addWidget(edtConcordance, 1);
    query->addWidget(chkWholeWords);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(query);
    layout->addWidget(lstConcordance, 1);
    layout->addWidget(lblConcordanceStatus);

    // A key restarts the wait: keys at 0, 100 and 200 ms lead to one search, at 450 ms.
    fTyping.setSingleShot(true);
    fTyping.setInterval(kTypingPauseMs);
    connect(&fTyping, &QTimer::timeout, this, &ConcordanceWindow::Search);
    connect(edtConcordance, &QLineEdit::textChanged, this, [this] {
        // Started before SayStatus, which tells from the running timer that the typed text is
        // still to be searched.
        fTyping.start();
        SayStatus();
    });
    connect(edtConcordance, &QLineEdit::returnPressed, this, &ConcordanceWindow::Search);
    connect(chkWholeWords, &QCheckBox::toggled, this, &ConcordanceWindow::Search);
    connect(lstConcordance, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { ShowRecord(index.row()); });
    connect(&fSearch, &ConcordanceSearch::Found, this, &ConcordanceWindow::Found);
    connect(&fSearch, &ConcordanceSearch::Finished, this, &ConcordanceWindow::SayStatus);
    // Closing hides the window, and hideEvent then ends the search.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
}

void ConcordanceWindow::Open()
{
    show();
    raise();
    activateWindow();
    edtConcordance->setFocus();
    edtConcordance->selectAll();
    // Hiding stopped the search, and the pair or the files may have been replaced since, so the
    // query left in the field is searched again.
    Search();
}

void ConcordanceWindow::UsePair(std::shared_ptr<const PairUnits> pair)
{
    fPair = std::move(pair);
    // Emptied before the search, so that its rows get no path worked out for the former pair.
    fPaths.Clear();
    // A hidden window does not search, but lets go of the rows that refer to the former pair; Open
    // fills them again.
    if (isVisible())
        Search();
    else
        fRows->Reset(nullptr);
}

void ConcordanceWindow::UseFiles(std::vector<std::shared_ptr<const MemoryFile>> files)
{
    fFiles = std::move(files);
    // Nothing more is needed while hidden: Open searches with the new files.
    if (isVisible())
        Search();
}

void ConcordanceWindow::hideEvent(QHideEvent* event)
{
    // Both stop before SayStatus, which would otherwise leave the line saying that a search goes
    // on.
    fTyping.stop();
    fSearch.Stop();
    SayStatus();
    QWidget::hideEvent(event);
}

void ConcordanceWindow::Search()
{
    // Enter or the check box can come within the typing pause; without this the timer would search
    // the same text a second time.
    fTyping.stop();
    fSearch.Stop();
    const QString query = edtConcordance->text().trimmed();
    // Either half is enough: with no pair the files are still searched, and the other way round.
    if (query.isEmpty() || (!fPair && fFiles.empty())) {
        fRows->Reset(nullptr);
        SayStatus();
        return;
    }
    auto concordance = std::make_shared<const Concordance>(ConcordancePattern(ToUtf16(query), chkWholeWords->isChecked()),
                                                           fPair, fFiles);
    // Comes before Start, so that the rows are empty and hold this concordance when its first hits
    // arrive.
    fRows->Reset(concordance);
    fSearch.Start(std::move(concordance));
    SayStatus();
}

void ConcordanceWindow::Found(const std::vector<Concordance::Hit>& hits)
{
    fRows->Append(hits);
    SayStatus();
}

void ConcordanceWindow::SayStatus()
{
    const QString found = QCoreApplication::translate("ConcordanceWindow", "Найдено: %1").arg(fRows->rowCount());
    // A pending pause is asked about first: the rows then still belong to the previous text, so
    // their count is left out.
    if (fTyping.isActive())
        lblConcordanceStatus->setText(QCoreApplication::translate("ConcordanceWindow", "Ищется…"));
    else if (fSearch.Running())
        lblConcordanceStatus->setText(QCoreApplication::translate("ConcordanceWindow", "Ищется… ") + found);
    else if (!fPair && fFiles.empty())
        lblConcordanceStatus->setText(
            QCoreApplication::translate("ConcordanceWindow",
                                        "Искать негде: нет ни эталона, ни файлов памяти переводов (Ctrl+Shift+M)"));
    else if (edtConcordance->text().trimmed().isEmpty())
        lblConcordanceStatus->setText(QString());
    else
        lblConcordanceStatus->setText(found);
}

void ConcordanceWindow::ShowRecord(int row)
{
    const TItem* record = fRows->RecordAt(row);
    if (!record) {
        // This stays until SayStatus next runs, for instance when more hits arrive.
        lblConcordanceStatus->setText(
            QCoreApplication::translate("ConcordanceWindow",
                                        "Это единица файла памяти переводов: в открытом файле записи у неё нет"));
        return;
    }
    // The record's rows are looked up inside the guarded call, from the match as it is then.
    fServices.guard.RunExclusive(
        [this, record] { fServices.navigator.Show(fServices.session.Match()->RowsOf(*record)); });
}
