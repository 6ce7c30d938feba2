// The load and save commands: the file dialogs, reading a file into a new tree, writing the tree.
#include "ui/window/TFrmMain.h"

#include "model/tree/TItem.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/ViewDepth.h"
#include "ui/window/LoadMessages.h"
#include "ui/window/Messages.h"
#include "ui/window/PathText.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

// Fills the field without loading; a cancelled dialog leaves it as it was. OpenAndLoad clicks this
// button and then reads the dialog's result to decide whether to load.
void TFrmMain::btnDatClick()
{
    if (dlgOpen->exec() == QDialog::Accepted)
        edtDat->setText(dlgOpen->selectedFiles().value(0));
}

void TFrmMain::LoadFromCommandLine(const QString& path)
{
    edtDat->setText(path);
    // The path came from elsewhere, so the message says which file it was.
    if (!QFileInfo(FileSystemPath(path)).isFile()) {
        ShowMessage(this, u"Чтение"_s, UnreadableNamedFileText(path));
        return;
    }
    btnLoad->click();
}

// Takes the path from edtDat, so callers set the field before they click. An empty result from
// LoadFile means the user declined or the file was refused, and any message has been shown by
// then.
void TFrmMain::btnLoadClick()
{
    const CommandControls controls(*this);
    const std::optional<LoadedFile> loaded = LoadFile(edtDat->text());
    if (!loaded)
        return;
    // closeEvent reads this flag to decide whether to ask about saving, so it is cleared only once
    // a load has gone through.
    setWindowModified(false);
    // False means the records nest deeper than the view can show. The file is loaded all the same,
    // so the controls are still enabled below.
    const bool shown = BuildTree();
    EnableControls(true);
    if (loaded->truncatedAt) {
        ShowMessage(this, u"Чтение"_s, DamagedFileText(*loaded->truncatedAt));
    }
    if (!shown) {
        ShowMessage(this, u"Загрузка"_s,
                    u"Файл загружен, но дерево не показано: вложенность записей больше %1 "
                    u"уровней."_s.arg(kMaxViewDepth));
    }
    // The success box needs both a shown tree and an undamaged file; the two warnings above are
    // independent and may both appear.
    if (shown && !loaded->truncatedAt)
        ShowMessage(this, u"Загрузка"_s, LoadedText());
    if (loaded->trailingBytes > 0)
        stsWork->showMessage(TrailingBytesText(loaded->trailingBytes));
    OfferRecovery();
}

// A journal that does not match the file is set aside without a question. A matching one is
// replayed on a yes and set aside on a no, so neither refusal nor mismatch replays anything.
void TFrmMain::OfferRecovery()
{
    const EarlierJournal* earlier = fSession->Earlier();
    if (!earlier)
        return;
    const QString caption = u"Восстановление"_s;
    if (!earlier->matches) {
        const std::optional<QString> kept = fSession->SetEarlierAside();
        ShowMessage(this, caption, StaleJournalText(kept.value_or(QString())));
        return;
    }
    if (!AskYesNo(this, caption, RecoveryQuestion(*earlier))) {
        if (const std::optional<QString> kept = fSession->SetEarlierAside())
            stsWork->showMessage(u"Несохраненные изменения не восстановлены; журнал сохранен: "_s + *kept);
        return;
    }
    const size_t recovered = fSession->Recover();
    stsWork->showMessage(u"Восстановлено записей: %1"_s.arg(recovered));
}

std::optional<TFrmMain::LoadedFile> TFrmMain::LoadFile(const QString& path)
{
    // The question depends on a loaded tree, so the first load of a session asks nothing.
    if (fSession->Root()
        && !AskYesNo(this, u"Чтение"_s, u"Все сделаные изменения будут потеряны. Вы уверены? "_s))
        return std::nullopt;
    const EditSession::LoadResult loaded =
        fSession->Load(LocalPath(FileSystemPath(path)), u"Идет чтение данных, подождите ...");
    if (loaded.refusal) {
        ShowMessage(this, u"Чтение"_s, RefusalText(*loaded.refusal));
        return std::nullopt;
    }
    // Set after the refusal check, so a refused file does not put its name in place of the earlier
    // one.
    FFileName = FileNamePart(path);
    // Trailing bytes are what the file holds past its root: 1000 bytes with a root of 990 leave
    // 10. A truncated file counts as 0, so it gets the damage message alone.
    return LoadedFile{loaded.truncatedAt,
                      loaded.truncatedAt ? 0 : loaded.fileSize - loaded.rootBytes};
}

void TFrmMain::btnSaveClick()
{
    SaveCommand();
}

// AgreeToClose lets the window close on this result, so a cancelled dialog must return false: the
// changes are still unsaved.
bool TFrmMain::SaveCommand()
{
    if (!fSession->Root()) {
        ShowMessage(this, u"Сохранение"_s, u"Нечего сохранять: файл не загружен."_s);
        return false;
    }
    if (dlgSave->exec() != QDialog::Accepted)
        return false;
    const QString path = dlgSave->selectedFiles().value(0);
    {
        // The block ends the guard before the box below opens.
        const CommandControls controls(*this);
        SaveFile(path);
    }
    ShowMessage(this, u"Сохранение"_s, u"Сохранено\r\n"_s + path);
    return true;
}

void TFrmMain::SaveFile(const QString& path)
{
    // Written beside the target and renamed over it at the end: a failure keeps the old file.
    fSession->Save(LocalPath(FileSystemPath(path)), u"Идет сохранение данных, подождите...");
}

// Writes to the path the session loaded from, not to what edtDat holds now, so typing another path
// there does not redirect Ctrl+S. The decoded path serves only for the message.
void TFrmMain::SaveInPlace()
{
    if (!fSession->Root()) {
        stsWork->showMessage(u"Нечего сохранять: файл не загружен."_s);
        return;
    }
    const QString path = QFile::decodeName(fSession->Path().c_str());
    {
        const CommandControls controls(*this);
        fSession->Save(fSession->Path(), u"Идет сохранение данных, подождите...");
    }
    stsWork->showMessage(u"Сохранено: "_s + path);
}
