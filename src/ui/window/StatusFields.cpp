#include "ui/window/StatusFields.h"

#include "model/paths/RecordLookup.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/PathText.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// At most this wide, the field beside the length leaves the status line room for its messages.
constexpr int kRecordFieldWidth = 110;

} // namespace

StatusFields::StatusFields(QStatusBar& bar, TTreeView& tree, const EditSession& session)
    : fBar(bar)
    , fTree(tree)
    , fSession(session)
{
    lblLength = new QLabel(&fBar);
    lblLength->setObjectName(u"lblLength"_s);
    lblLength->setToolTip(u"Длина записи в символах; у измененной записи после косой черты — "
                          u"длина загруженного текста"_s);
    fBar.addPermanentWidget(lblLength);
    lblRecord = new QLabel(&fBar);
    lblRecord->setObjectName(u"lblRecord"_s);
    fBar.insertPermanentWidget(0, lblRecord);

    const auto showBoth = [this] {
        ShowRecordLength();
        ShowRecordPlace();
    };
    // The view's reset empties the selection without a word.
    connect(&session, &EditSession::AboutToReplaceTree, this, showBoth);
    connect(&session, &EditSession::TreeReplaced, this, &StatusFields::ShowRecordPlace);
    // A save under another name makes that file the open one.
    connect(&session, &EditSession::BaselineMoved, this, showBoth);
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        if (change.item == fTree.SelectedItem())
            ShowRecordLength();
    });
    connect(tree.selectionModel(), &QItemSelectionModel::selectionChanged, this, showBoth);
    // A message's tooltip goes with it, whoever replaces or clears it.
    connect(&fBar, &QStatusBar::messageChanged, this, [this] { fBar.setToolTip({}); });
}

void StatusFields::Say(const QString& text, const QString& toolTip)
{
    fBar.showMessage(text);
    fBar.setToolTip(toolTip);
}

void StatusFields::ClearMessage()
{
    fBar.clearMessage();
}

void StatusFields::AddField(QLabel* field)
{
    // Hidden first, or the status bar would show it at once.
    field->hide();
    fBar.insertPermanentWidget(0, field);
}

void StatusFields::ShowRecordLength()
{
    const TItem* item = fTree.SelectedItem();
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
    if (!fSession.Root()) {
        lblRecord->clear();
        lblRecord->setToolTip({});
        return;
    }
    const QString file = QFile::decodeName(fSession.Path().c_str());
    const QModelIndex selected = fTree.SelectedIndex();
    const ChildRows rows = selected.isValid() ? fTree.Items().RowsOf(selected) : ChildRows{};
    const QString record = rows.empty() ? QString() : ToQString(RecordPathOf(*fSession.Root(), rows));
    const QString name = FileNamePart(file);
    // The status line's messages need the room: a long path keeps its end, the record's name.
    const QString place = record.isEmpty() ? name : name + u": "_s + record;
    lblRecord->setText(lblRecord->fontMetrics().elidedText(place, Qt::ElideLeft, kRecordFieldWidth));
    lblRecord->setToolTip(u"Ctrl+S сохраняет в файл "_s + file
                          + (record.isEmpty() ? QString() : u"\nЗапись: "_s + record));
}
