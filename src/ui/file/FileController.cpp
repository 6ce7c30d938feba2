/*
 * Carries a file through its life in the window: choosing, loading, recovering unsaved changes,
 * saving and closing. The path field is the link between choosing and loading, and the edit
 * session holds the data and the recovery journal. The buttons run their work through the command
 * guard, and most commands click those buttons instead of calling the methods, so the two ways in
 * behave alike. After a load the tree is built first, then the messages are shown, and last comes
 * the offer to recover changes. The window's modified mark follows the session and decides whether
 * closing asks a question.
 */
#include "ui/file/FileController.h"

#include "model/session/EditSession.h"
#include "progress/Progress.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/views/ViewDepth.h"
#include "ui/window/LoadMessages.h"
#include "ui/window/Messages.h"
#include "ui/window/PathText.h"
#include "ui/window/WindowServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

FileController::FileController(WindowServices& services)
    : fServices(services)
{
    MainControls& c = services.controls;
    CommandGuard& guard = services.guard;
    guard.AddControl(c.btnLoad);
    guard.AddControl(c.btnSave);
    connect(c.btnDat, &QPushButton::clicked, this, [this, &guard] { guard.Run([this] { btnDatClick(); }); });
    connect(c.btnLoad, &QPushButton::clicked, this, [this, &guard] { guard.RunExclusive([this] { btnLoadClick(); }); });
    // Enter in the path field loads, as a click on "Загрузить" would.
    connect(c.edtDat, &QLineEdit::returnPressed, c.btnLoad, &QPushButton::click);
    connect(c.btnSave, &QPushButton::clicked, this, [this, &guard] { guard.Run([this] { btnSaveClick(); }); });

    EditSession& session = services.session;
    // Both signals can flip the modified mark: an edit changes the texts, and a moved baseline
    // changes what they are compared with.
    connect(&session, &EditSession::TextChanged, this, &FileController::ShowModified);
    connect(&session, &EditSession::BaselineMoved, this, &FileController::ShowModified);
    // A field, not a message: the next message would wipe it while the changes stay unprotected.
    lblUnprotected = new QLabel(QCoreApplication::translate("FileController", "Изменения не защищены от сбоя"));
    lblUnprotected->setObjectName(u"lblUnprotected"_s);
    services.status.AddField(lblUnprotected);
    connect(&session, &EditSession::ProtectionChanged, this, &FileController::ShowProtection);

    c.btnDat->setToolTip(QCoreApplication::translate("FileController", "Выбрать файл"));
    CommandRegistry& commands = services.commands;
    // No key is given, so this command is missing from the key list but can be found in the
    // palette.
    commands.Add(
        {QCoreApplication::translate("FileController", "Выбрать файл"), {}, [button = c.btnDat] { button->click(); }});
    commands.Add({QCoreApplication::translate("FileController", "Выбрать и загрузить файл"),
                  {QKeySequence(Qt::CTRL | Qt::Key_O)},
                  [this] { OpenAndLoad(); },
                  false,
                  {c.btnDat}});
    commands.Add(
        {QCoreApplication::translate("FileController", "Загрузить"), {}, [button = c.btnLoad] { button->click(); }});
    commands.Add({QCoreApplication::translate("FileController", "Сохранить в открытый файл"),
                  {QKeySequence(Qt::CTRL | Qt::Key_S)},
                  [this] { SaveInPlace(); },
                  true,
                  {c.btnSave}});
    // A click on a disabled button does nothing, so the key saves only while the button could.
    commands.Add({QCoreApplication::translate("FileController", "Сохранить под именем"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                  [button = c.btnSave] { button->click(); },
                  false,
                  {c.btnSave}});
}

void FileController::LoadFromCommandLine(const QString& path)
{
    // The path goes into the field first, because btnLoadClick reads it from there. It stays there
    // when the file cannot be read, so the user can correct it.
    fServices.controls.edtDat->setText(path);
    if (!QFileInfo(FileSystemPath(path)).isFile()) {
        ShowMessage(&fServices.window, QCoreApplication::translate("FileController", "Чтение"),
                    UnreadableNamedFileText(path));
        return;
    }
    // Loading by a click takes the same guarded path as loading by hand.
    fServices.controls.btnLoad->click();
}

// Returns whether the window may close. An unmodified window closes without a question; the
// journal is dropped in both cases, but not before the answer is final.
bool FileController::AgreeToClose()
{
    if (fServices.window.isWindowModified()) {
        QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                        QCoreApplication::translate("FileController",
                                                    "Изменения не сохранены. Сохранить их перед закрытием?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &fServices.window);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        // Discard agrees at once, Save agrees if SaveInPlace returns true, and Cancel or a closed
        // box leaves this false.
        bool agreed = answer == QMessageBox::Discard;
        // As Ctrl+S: the open file, in place; a failed save shows its error and keeps the window.
        if (answer == QMessageBox::Save)
            fServices.guard.RunForClose([this, &agreed] { agreed = SaveInPlace(); });
        if (!agreed)
            return false;
    }
    // Reached when nothing is unsaved or the user gave the changes up, so the journal has nothing
    // left to bring back. Dropping it before the question would lose that protection if the user
    // cancels.
    fServices.session.DiscardJournal();
    return true;
}

void FileController::btnDatClick()
{
    QFileDialog& dialog = *fServices.controls.dlgOpen;
    // value(0) gives an empty string for an empty list, where indexing would be out of bounds.
    if (dialog.exec() == QDialog::Accepted)
        fServices.controls.edtDat->setText(dialog.selectedFiles().value(0));
}

void FileController::OpenAndLoad()
{
    // The click returns after the dialog has closed, as exec waits inside the slot, so result()
    // below is the answer just given.
    fServices.controls.btnDat->click();
    if (fServices.controls.dlgOpen->result() == QDialog::Accepted)
        fServices.controls.btnLoad->click();
}

// Order matters here: the file replaces the session's data, then the tree is built over it, then
// the user is told. A load refused or declined in LoadFile ends it before the window's mark or the
// tree is touched.
void FileController::btnLoadClick()
{
    const CommandGuard::Disabled disabled(fServices.guard);
    const std::optional<LoadedFile> loaded = LoadFile(fServices.controls.edtDat->text());
    if (!loaded)
        return;
    // The data has just come from the file, so any mark left by the previous one no longer
    // applies.
    fServices.window.setWindowModified(false);
    const bool shown = BuildTree();
    fServices.guard.EnableControls(true);
    QWidget* const window = &fServices.window;
    // A damaged file and a tree too deep to show are reported separately and can both appear for
    // one file. The plain success message further down is for a load with neither.
    if (loaded->truncatedAt)
        ShowMessage(window, QCoreApplication::translate("FileController", "Чтение"),
                    DamagedFileText(*loaded->truncatedAt));
    if (!shown) {
        ShowMessage(
            window, QCoreApplication::translate("FileController", "Загрузка"),
            QCoreApplication::translate("FileController",
                                        "Файл загружен, но дерево не показано: вложенность записей больше %1 уровней.")
                .arg(kMaxViewDepth));
    }
    if (shown && !loaded->truncatedAt)
        ShowMessage(window, QCoreApplication::translate("FileController", "Загрузка"), LoadedText());
    if (loaded->trailingBytes > 0)
        fServices.status.Say(TrailingBytesText(loaded->trailingBytes));
    // Comes last, as the journal's changes are put into the records loaded above. It is also
    // reached when the tree could not be shown.
    OfferRecovery();
}

// An empty result means that the user declined or the session refused the file; in the second case
// the reason has already been shown, so the caller just returns.
std::optional<FileController::LoadedFile> FileController::LoadFile(const QString& path)
{
    EditSession& session = fServices.session;
    // The question depends on a file being open, not on its having changes. No is the default, so
    // a hasty Enter keeps the open file.
    if (session.Root()
        && !AskYesNo(&fServices.window, QCoreApplication::translate("FileController", "Чтение"),
                     QCoreApplication::translate("FileController",
                                                 "Все сделаные изменения будут потеряны. Вы уверены? "),
                     DefaultAnswer::No))
        return std::nullopt;
    const EditSession::LoadResult loaded
        = session.Load(LocalPath(FileSystemPath(path)),
                       ToUtf16(QCoreApplication::translate("FileController", "Идет чтение данных, подождите ...")));
    if (loaded.refusal) {
        ShowMessage(&fServices.window, QCoreApplication::translate("FileController", "Чтение"),
                    RefusalText(*loaded.refusal));
        return std::nullopt;
    }
    // Set after the refusal check, so a refused load keeps the earlier name.
    FFileName = FileNamePart(path);
    // Trailing bytes are what the file holds past the root: a size of 1000 with 990 root bytes
    // gives 10. For a truncated file the count is 0, so the caller does not report damage as extra
    // data too.
    return LoadedFile{loaded.truncatedAt, loaded.truncatedAt ? 0 : loaded.fileSize - loaded.rootBytes};
}

bool FileController::BuildTree()
{
    // Needs a loaded session, as the root is used without a check; btnLoadClick calls this after
    // LoadFile has succeeded.
    TItem& root = *fServices.session.Root();
    // The depth is tested before anything else is done, so false means that neither the progress
    // text nor the tree was touched.
    if (SubtreeDepth(root) > kMaxViewDepth)
        return false;
    // The view makes a row when it first shows it: there is no walk to report.
    StartProgress(0, ToUtf16(QCoreApplication::translate("FileController", "Идет формирование дерева, подождите ...")));
    TTreeView& tree = *fServices.controls.trvMas;
    tree.Clear();
    // The root stands for the file and has no record, so no name of its own.
    tree.ShowTree(root, FFileName);
    // Pairs with the call above and takes its text away again.
    StartProgress(0, {});
    return true;
}

// Settles a journal left from earlier. One that cannot be used, or that the user declines, is set
// aside and the user is told about it; otherwise its changes are recovered into the session.
void FileController::OfferRecovery()
{
    EditSession& session = fServices.session;
    if (!session.Offer())
        return;
    // A copy, so the texts below do not depend on what Offer() returns once the journal has been
    // set aside.
    const RecoveryOffer offer = *session.Offer();
    QWidget* const window = &fServices.window;
    const QString caption = QCoreApplication::translate("FileController", "Восстановление");
    // A lambda, so that the journal is moved just on the paths that call it and stays in place for
    // Recover. An empty KeptJournal stands in when the session returns none.
    const auto setAside = [&session] { return session.SetEarlierAside().value_or(KeptJournal{}); };
    switch (offer.kind) {
    // The journal is set aside while the message text is being built, so this has happened by the
    // time the box appears. The cases below work the same way.
    case RecoveryOffer::Kind::Damaged: ShowMessage(window, caption, DamagedJournalText(setAside())); return;
    case RecoveryOffer::Kind::Unreadable:
        // readError is read without a check, so an offer of this kind must carry one.
        ShowMessage(window, caption, UnreadableJournalText(*offer.readError, setAside()));
        return;
    case RecoveryOffer::Kind::Stale: ShowMessage(window, caption, StaleJournalText(setAside())); return;
    case RecoveryOffer::Kind::TooLarge: ShowMessage(window, caption, TooLargeJournalText(setAside())); return;
    case RecoveryOffer::Kind::Changes: break;
    }
    // The journal is readable but has no records to restore, so there is nothing to ask about.
    if (offer.records == 0) {
        ShowMessage(window, caption, MissingRecordsText(offer, setAside()));
        return;
    }
    if (!AskYesNo(window, caption, RecoveryQuestion(offer))) {
        const KeptJournal kept = setAside();
        // The path is long, and the status line cuts it off.
        fServices.status.Say(QCoreApplication::translate("FileController", "Несохраненные изменения не восстановлены. ")
                                 + KeptText(kept),
                             StatusFields::Standing, KeptJournalHint(kept));
        return;
    }
    // Recover does the work here, and its result supplies the text for the status line.
    fServices.status.Say(RecoveredText(session.Recover()));
}

// The label stays for as long as the problem lasts, and its tooltip keeps the full text after the
// status message is gone. When protection returns, label and tooltip are cleared without a
// message.
void FileController::ShowProtection()
{
    const std::optional<JournalProblem>& problem = fServices.session.Unprotected();
    lblUnprotected->setVisible(problem.has_value());
    if (!problem) {
        lblUnprotected->setToolTip({});
        return;
    }
    const QString text = UnprotectedText(*problem);
    lblUnprotected->setToolTip(text);
    fServices.status.Say(text);
}

void FileController::btnSaveClick()
{
    QWidget* const window = &fServices.window;
    if (!fServices.session.Root()) {
        ShowMessage(window, QCoreApplication::translate("FileController", "Сохранение"),
                    QCoreApplication::translate("FileController", "Нечего сохранять: файл не загружен."));
        return;
    }
    QFileDialog& dialog = *fServices.controls.dlgSave;
    // Cancelling leaves the file, the path field and the name as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.selectedFiles().value(0);
    {
        // Lives for the save alone: the inner braces end it before the message box below opens.
        const CommandGuard::Disabled disabled(fServices.guard);
        // Written beside the target and renamed over it at the end: a failure keeps the old file.
        fServices.session.Save(LocalPath(FileSystemPath(path)),
                               ToUtf16(QCoreApplication::translate("FileController",
                                                                   "Идет сохранение данных, подождите...")));
    }
    // The file saved to is the open one now: the next load, Ctrl+S and the root name it.
    fServices.controls.edtDat->setText(path);
    // Everything from here on follows the save, so an exception out of Save leaves the earlier
    // name and path in place.
    FFileName = FileNamePart(path);
    fServices.controls.trvMas->Items().SetRootLabel(FFileName);
    ShowMessage(window, QCoreApplication::translate("FileController", "Сохранение"),
                QCoreApplication::translate("FileController", "Сохранено") + u"\r\n"_s + path);
}

// Returns true once Save has come back, and false when no file is loaded. If Save throws, nothing
// is returned, and the flag in AgreeToClose keeps its false.
bool FileController::SaveInPlace()
{
    EditSession& session = fServices.session;
    if (!session.Root()) {
        fServices.status.Say(QCoreApplication::translate("FileController", "Нечего сохранять: файл не загружен."));
        return false;
    }
    // Decoded for the status line; Save below gets the session's own path, so the file name does
    // not depend on a conversion there and back.
    const QString path = QFile::decodeName(session.Path().c_str());
    {
        const CommandGuard::Disabled disabled(fServices.guard);
        session.Save(session.Path(),
                     ToUtf16(QCoreApplication::translate("FileController", "Идет сохранение данных, подождите...")));
    }
    // Success goes to the status line and not into a box, so saving by key does not interrupt the
    // work.
    fServices.status.Say(QCoreApplication::translate("FileController", "Сохранено: ") + path, StatusFields::AboutTexts);
    return true;
}

// The answer is asked of the session on each call and not counted here, so the mark can go off as
// well as on.
void FileController::ShowModified()
{
    // A replace all sends thousands of changes: the title is set only when its mark flips.
    const bool changed = fServices.session.HasChanges();
    if (fServices.window.isWindowModified() != changed)
        fServices.window.setWindowModified(changed);
}
