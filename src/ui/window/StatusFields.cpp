#include "ui/window/StatusFields.h"

#include "model/paths/RecordLookup.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/FieldElision.h"
#include "ui/window/PathText.h"
#include "ui/window/StatusFieldLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields take at most three quarters of the bar, whatever they show: the rest is the status
// line's, so that a problem F8 names does not vanish behind them.
constexpr int kMessageShare = 4;

QLabel* NewField(QWidget* row, const QString& name, const QString& spokenName, Qt::TextElideMode mode)
{
    auto* field = new QLabel(row);
    field->setObjectName(name);
    field->setAccessibleName(spokenName);
    new FieldElision(*field, mode);
    return field;
}

} // namespace

StatusFields::StatusFields(QStatusBar& bar, TTreeView& tree, const EditSession& session)
    : fBar(bar)
    , fTree(tree)
    , fSession(session)
{
    pnlFields = new QWidget(&fBar);
    pnlFields->setObjectName(u"pnlFields"_s);
    fFields = new StatusFieldLayout(pnlFields);
    lblLength = NewField(pnlFields, u"lblLength"_s, QCoreApplication::translate("StatusFields", "Длина записи"),
                         Qt::ElideRight);
    lblLength->setToolTip(
        QCoreApplication::translate("StatusFields",
                                    "Длина записи в символах; у измененной записи после косой черты — "
                                    "длина загруженного текста"));
    fFields->PrependWidget(lblLength);
    // A long path keeps both ends: the branch it starts in and the record's own name.
    lblRecord = NewField(pnlFields, u"lblRecord"_s, QCoreApplication::translate("StatusFields", "Путь записи"),
                         Qt::ElideMiddle);
    fFields->PrependWidget(lblRecord);
    lblFile = NewField(pnlFields, u"lblFile"_s, QCoreApplication::translate("StatusFields", "Открытый файл"),
                       Qt::ElideMiddle);
    fFields->PrependWidget(lblFile);
    fBar.addPermanentWidget(pnlFields);
    fBar.installEventFilter(this);

    const auto showBoth = [this] {
        ShowRecordLength();
        ShowRecordPlace();
    };
    // The view's reset empties the selection without a word.
    connect(&session, &EditSession::AboutToReplaceTree, this, [this, showBoth] {
        showBoth();
        EndMessage(AboutRecord);
    });
    connect(&session, &EditSession::TreeReplaced, this, &StatusFields::ShowRecordPlace);
    // A save under another name makes that file the open one.
    connect(&session, &EditSession::BaselineMoved, this, showBoth);
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        EndMessage(AboutTexts);
        if (change.item == fTree.SelectedItem())
            ShowRecordLength();
    });
    connect(tree.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, showBoth] {
        showBoth();
        EndMessage(AboutRecord);
    });
    // A message's tooltip goes with it, whoever replaces or clears it.
    connect(&fBar, &QStatusBar::messageChanged, this, [this] { fBar.setToolTip({}); });
}

void StatusFields::Say(const QString& text, Scope scope, const QString& toolTip)
{
    fSaid = text;
    fScope = scope;
    fBar.showMessage(text);
    fBar.setToolTip(toolTip);
}

void StatusFields::ClearMessage()
{
    fScope = Standing;
    fBar.clearMessage();
}

void StatusFields::EndMessage(Scope scope)
{
    if (fScope == scope && fBar.currentMessage() == fSaid)
        ClearMessage();
}

void StatusFields::AddField(QLabel* field)
{
    // Hidden first, or the status bar would show it at once.
    field->hide();
    new FieldElision(*field, Qt::ElideRight);
    fFields->PrependWidget(field);
}

bool StatusFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &fBar && event->type() == QEvent::Resize)
        pnlFields->setMaximumWidth(fBar.width() - fBar.width() / kMessageShare);
    return false;
}

void StatusFields::ShowRecordLength()
{
    const TItem* item = fTree.SelectedItem();
    lblLength->setVisible(item != nullptr);
    if (!item) {
        lblLength->clear();
        return;
    }
    QString text = QString::number(CharacterCount(item->FText));
    if (const std::u16string* loaded = fSession.Changes().LoadedText(*item))
        text += u" / "_s + QString::number(CharacterCount(*loaded));
    lblLength->setText(text);
}

void StatusFields::ShowRecordPlace()
{
    const QModelIndex selected = fSession.Root() ? fTree.SelectedIndex() : QModelIndex();
    const ChildRows rows = selected.isValid() ? fTree.Items().RowsOf(selected) : ChildRows{};
    const QString record = rows.empty() ? QString() : ToQString(RecordPathOf(*fSession.Root(), rows));
    lblRecord->setText(record);
    lblRecord->setVisible(!record.isEmpty());
    lblFile->setVisible(fSession.Root() != nullptr);
    if (!fSession.Root()) {
        lblFile->clear();
        lblFile->setToolTip({});
        return;
    }
    const QString file = QFile::decodeName(fSession.Path().c_str());
    lblFile->setText(record.isEmpty() ? FileNamePart(file) : FileNamePart(file) + u':');
    lblFile->setToolTip(QCoreApplication::translate("StatusFields", "Ctrl+S сохраняет в файл ") + file);
}
