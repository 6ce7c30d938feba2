/*
 * Builds the find and replace window and turns its buttons, Enter keys and shortcuts into signals;
 * it searches nothing itself. On a signal, a receiver can read what to do from FindText,
 * ReplaceText, Options and InBranch, and write back through ShowBranch and ShowResult. The
 * controls themselves hold that state, so the getters give what stands in the window at the moment
 * of the call. The one flag kept beside them is fWorking: while SetWorking has it on, a plain
 * Escape asks for a stop instead of closing, and closing asks for a stop first.
 */
#include "ui/replace/TFrmReplace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The controls get this as their parent, so Qt deletes them with the window and the raw pointers
// need no delete.
TFrmReplace::TFrmReplace(QWidget* parent)
    : QDialog(parent)
    , edtFindText(new QLineEdit(this))
    , edtReplaceText(new QLineEdit(this))
    , chkCase(new QCheckBox(QCoreApplication::translate("TFrmReplace", "С учетом регистра"), this))
    , chkWords(new QCheckBox(QCoreApplication::translate("TFrmReplace", "Слова целиком"), this))
    , chkRegex(new QCheckBox(QCoreApplication::translate("TFrmReplace", "Регулярное выражение"), this))
    , rbtFile(new QRadioButton(QCoreApplication::translate("TFrmReplace", "Во всем файле"), this))
    , rbtBranch(new QRadioButton(QCoreApplication::translate("TFrmReplace", "В выбранной ветви"), this))
    , btnFindNext(new QPushButton(QCoreApplication::translate("TFrmReplace", "Найти далее"), this))
    , btnReplace(new QPushButton(QCoreApplication::translate("TFrmReplace", "Заменить"), this))
    , btnReplaceAll(new QPushButton(QCoreApplication::translate("TFrmReplace", "Заменить все"), this))
    , btnClose(new QPushButton(QCoreApplication::translate("TFrmReplace", "Закрыть"), this))
    , lblBranch(new QLabel(this))
    , lblResult(new QLabel(this))
{
    setWindowTitle(QCoreApplication::translate("TFrmReplace", "Найти и заменить"));
    // The object names repeat the member names. Code or a style sheet that looks a control up by
    // its name depends on these strings, so rename both together.
    setObjectName(u"frmReplace"_s);
    edtFindText->setObjectName(u"edtFindText"_s);
    edtReplaceText->setObjectName(u"edtReplaceText"_s);
    chkCase->setObjectName(u"chkCase"_s);
    chkWords->setObjectName(u"chkWords"_s);
    chkRegex->setObjectName(u"chkRegex"_s);
    rbtFile->setObjectName(u"rbtFile"_s);
    rbtBranch->setObjectName(u"rbtBranch"_s);
    btnFindNext->setObjectName(u"btnFindNext"_s);
    btnReplace->setObjectName(u"btnReplace"_s);
    btnReplaceAll->setObjectName(u"btnReplaceAll"_s);
    btnClose->setObjectName(u"btnClose"_s);
    lblBranch->setObjectName(u"lblBranch"_s);
    lblResult->setObjectName(u"lblResult"_s);
    // Wrapping lets a long message grow downwards instead of widening the window, and the mouse
    // can select its text for copying.
    lblResult->setWordWrap(true);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Radio buttons with the same parent exclude each other, so checking one clears the other.
    // With one checked from the start, InBranch has a definite answer before the user chooses.
    rbtFile->setChecked(true);

    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel(QCoreApplication::translate("TFrmReplace", "&Найти:"), this);
    // The "&" in a label's text makes an Alt shortcut, but a label takes no input itself: the
    // buddy is the field that gets the focus.
    findLabel->setBuddy(edtFindText);
    auto* replaceLabel = new QLabel(QCoreApplication::translate("TFrmReplace", "&Заменить на:"), this);
    replaceLabel->setBuddy(edtReplaceText);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(edtFindText, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(edtReplaceText, 1, 1);

    // The left column holds how to match, the right one where; the branch's path stands right
    // under the button it explains.
    auto* choices = new QGridLayout;
    choices->addWidget(chkCase, 0, 0);
    choices->addWidget(chkWords, 1, 0);
    choices->addWidget(chkRegex, 2, 0);
    choices->addWidget(rbtFile, 0, 1);
    choices->addWidget(rbtBranch, 1, 1);
    choices->addWidget(lblBranch, 2, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnFindNext, btnReplace, btnReplaceAll, btnClose}) {
        // Enter belongs to the fields: a default button would take it from them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(lblResult);

    setTabOrder(edtFindText, edtReplaceText);
    edtFindText->setToolTip(QCoreApplication::translate("TFrmReplace", "Что искать; Enter: найти далее"));
    // The backslashes are doubled for C++: the user reads \0, \1–\9, \n and \t, and the last pair
    // of the text as \\.
    edtReplaceText->setToolTip(
        QCoreApplication::translate("TFrmReplace",
                                    "Чем заменить; Enter: заменить найденное и найти следующее.\n"
                                    "С регулярным выражением: \\0 совпадение, \\1–\\9 группы, "
                                    "\\n перенос строки, \\t табуляция, \\\\ обратная косая черта"));
    btnFindNext->setToolTip(QCoreApplication::translate("TFrmReplace", "Найти далее (Enter в поле «Найти»)"));
    btnReplace->setToolTip(
        QCoreApplication::translate("TFrmReplace",
                                    "Заменить найденное и найти следующее (Enter в поле «Заменить на»)"));
    btnReplaceAll->setToolTip(QCoreApplication::translate("TFrmReplace", "Заменить все совпадения (Ctrl+Alt+Enter)"));
    btnClose->setToolTip(QCoreApplication::translate("TFrmReplace", "Закрыть (Escape)"));
    chkRegex->setToolTip(QCoreApplication::translate("TFrmReplace",
                                                     "Регулярное выражение PCRE2: ^ и $ на каждой строке, . не берет "
                                                     "перенос строки, \\R берет перенос"));
    rbtBranch->setToolTip(QCoreApplication::translate("TFrmReplace",
                                                      "Ветвь — запись, выбранная в дереве, когда был выбран этот пункт "
                                                      "или нажато Ctrl+H, со всеми записями под ней"));
    chkWords->setToolTip(
        QCoreApplication::translate("TFrmReplace", "Совпадение не должно примыкать к букве, цифре или знаку _"));

    // Enter in a field and the matching button emit the same signal, so a receiver needs one
    // handler for both.
    connect(edtFindText, &QLineEdit::returnPressed, this, &TFrmReplace::FindNextAsked);
    connect(edtReplaceText, &QLineEdit::returnPressed, this, &TFrmReplace::ReplaceAsked);
    connect(btnFindNext, &QPushButton::clicked, this, &TFrmReplace::FindNextAsked);
    connect(btnReplace, &QPushButton::clicked, this, &TFrmReplace::ReplaceAsked);
    connect(btnReplaceAll, &QPushButton::clicked, this, &TFrmReplace::ReplaceAllAsked);
    // reject() ends in done(), so this button also stops work under way before the window closes.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // toggled comes for both directions and only on a change: going back to the whole file emits
    // nothing, and neither does a click on the branch button when it is already chosen.
    connect(rbtBranch, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit BranchChosen();
    });
    // Qt has separate codes for the main Enter key (Key_Return) and the one on the number pad
    // (Key_Enter), so each needs its own shortcut.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::ALT | Qt::Key_Return, Qt::CTRL | Qt::ALT | Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                &TFrmReplace::ReplaceAllAsked);
    // By default a QShortcut answers only while its parent's window is active, so Ctrl+H pressed
    // in this window has to be handled here.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, this,
            &TFrmReplace::Present);
}

// Works for a hidden window and for one already open: show() does nothing to a visible window, so
// raising and activating it are steps of their own. show() returns at once, unlike exec().
void TFrmReplace::Present()
{
    show();
    raise();
    activateWindow();
    edtFindText->setFocus(Qt::ShortcutFocusReason);
    // Selected explicitly, since setFocus sends no focus event when the field already has the
    // focus. Typing then replaces the old text.
    edtFindText->selectAll();
}

void TFrmReplace::SetFindText(const QString& text)
{
    edtFindText->setText(text);
}

QString TFrmReplace::FindText() const
{
    return edtFindText->text();
}

QString TFrmReplace::ReplaceText() const
{
    return edtReplaceText->text();
}

FindOptions TFrmReplace::Options() const
{
    // The values fill FindOptions by position: case, whole words, regular expression. All three
    // are bool, so a wrong order would still compile.
    return {chkCase->isChecked(), chkWords->isChecked(), chkRegex->isChecked()};
}

bool TFrmReplace::InBranch() const
{
    return rbtBranch->isChecked();
}

void TFrmReplace::ShowBranch(const QString& path)
{
    // An empty path means that there is no branch, and the label says so instead of showing a bare
    // prefix.
    lblBranch->setText(path.isEmpty() ? QCoreApplication::translate("TFrmReplace", "Ветвь не выбрана")
                                      : QCoreApplication::translate("TFrmReplace", "Ветвь: ") + path);
}

void TFrmReplace::ShowResult(const QString& text)
{
    lblResult->setText(text);
}

QString TFrmReplace::Result() const
{
    // The label is the only place the text is kept: this gives back what ShowResult set last, and
    // an empty string before that.
    return lblResult->text();
}

// Only records the state; no control is disabled here. Pair each true with a false when the work
// ends, on failure too: while the flag stays on, Escape keeps asking for a stop and does not close
// the window.
void TFrmReplace::SetWorking(bool working)
{
    fWorking = working;
}

void TFrmReplace::keyPressEvent(QKeyEvent* event)
{
    // As a progress dialog's Escape: the work stops, the window stays for the next try.
    if (fWorking && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning without the base call is what keeps the window open, because QDialog closes on
        // Escape. With a modifier held, or with no work under way, the key goes on to QDialog.
        emit StopAsked();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept(), reject() and the title bar's close button all come through here, so one check covers
// these ways of closing. The signal goes out before the window hides, and fWorking is left for
// SetWorking to clear.
void TFrmReplace::done(int result)
{
    // A window that closes leaves nothing of its own running.
    if (fWorking)
        emit StopAsked();
    QDialog::done(result);
}
