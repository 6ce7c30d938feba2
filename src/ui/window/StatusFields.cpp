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
#include <QAccessible>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields take at most three quarters of the bar, whatever they show: the rest is the status
// line's, so that a problem F8 names does not vanish behind them.
constexpr int kMessageShare = 4;

QString LengthName()
{
    return QCoreApplication::translate("StatusFields", "Длина записи");
}

QString RecordName()
{
    return QCoreApplication::translate("StatusFields", "Путь записи");
}

QString FileName()
{
    return QCoreApplication::translate("StatusFields", "Открытый файл");
}

QLabel* NewField(QWidget* row, const QString& name, Qt::TextElideMode mode)
{
    auto* field = new QLabel(row);
    field->setObjectName(name);
    new FieldElision(*field, mode);
    return field;
}

// A screen reader hears what the field is and what it shows: a bare number or path says little.
void ShowField(QLabel& field, const QString& spokenName, const QString& text, const QString& spokenText)
{
    field.setText(text);
    field.setAccessibleName(spokenText.isEmpty() ? spokenName : spokenName + u": "_s + spokenText);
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
    lblLength = NewField(pnlFields, u"lblLength"_s, Qt::ElideRight);
    lblLength->setToolTip(
        QCoreApplication::translate("StatusFields",
                                    "Длина записи в символах; у измененной записи после косой черты — "
                                    "длина загруженного текста"));
    fFields->PrependWidget(lblLength);
    // A long path keeps both ends: the branch it starts in and the record's own name.
    lblRecord = NewField(pnlFields, u"lblRecord"_s, Qt::ElideMiddle);
    fFields->PrependWidget(lblRecord);
    lblFile = NewField(pnlFields, u"lblFile"_s, Qt::ElideMiddle);
    fFields->PrependWidget(lblFile);
    fBar.addPermanentWidget(pnlFields);
    fBar.installEventFilter(this);
    // The bar's name while it shows no message; a message is its name while it shows.
    fBar.setAccessibleName(tr("Строка состояния"));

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
    // The bar tells of a new message only: the same one again (a step that wrapped to the same
    // record) is said again all the same.
    if (!text.isEmpty() && fBar.currentMessage() == text) {
        QAccessibleEvent again(&fBar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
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
        ShowField(*lblLength, LengthName(), {}, {});
        return;
    }
    const QString length = QString::number(CharacterCount(item->FText));
    const std::u16string* loaded = fSession.Changes().LoadedText(*item);
    if (!loaded) {
        ShowField(*lblLength, LengthName(), length, length);
        return;
    }
    const QString loadedLength = QString::number(CharacterCount(*loaded));
    ShowField(*lblLength, LengthName(), length + u" / "_s + loadedLength,
              tr("%1, загруженного текста %2").arg(length, loadedLength));
}

void StatusFields::ShowRecordPlace()
{
    const QModelIndex selected = fSession.Root() ? fTree.SelectedIndex() : QModelIndex();
    const ChildRows rows = selected.isValid() ? fTree.Items().RowsOf(selected) : ChildRows{};
    const QString record = rows.empty() ? QString() : ToQString(RecordPathOf(*fSession.Root(), rows));
    ShowField(*lblRecord, RecordName(), record, record);
    lblRecord->setVisible(!record.isEmpty());
    lblFile->setVisible(fSession.Root() != nullptr);
    if (!fSession.Root()) {
        ShowField(*lblFile, FileName(), {}, {});
        lblFile->setToolTip({});
        return;
    }
    const QString file = QFile::decodeName(fSession.Path().c_str());
    const QString name = FileNamePart(file);
    ShowField(*lblFile, FileName(), record.isEmpty() ? name : name + u':', name);
    lblFile->setToolTip(QCoreApplication::translate("StatusFields", "Ctrl+S сохраняет в файл ") + file);
}
