// The load and save commands: the file dialogs, reading a file into a new tree, writing the tree.
#include "TFrmMain.h"

#include "DatFile.h"
#include "LoadMessages.h"
#include "Messages.h"
#include "PathText.h"
#include "Progress.h"
#include "TItem.h"
#include "TMemo.h"
#include "TTreeView.h"
#include "ViewDepth.h"
#include "WalkGuard.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::btnDatClick()
{
    if (dlgOpen->exec() == QDialog::Accepted)
        edtDat->setText(dlgOpen->selectedFiles().value(0));
}

void TFrmMain::LoadFromCommandLine(const QString& path)
{
    edtDat->setText(path);
    btnLoad->click();
}

void TFrmMain::btnLoadClick()
{
    // A walk under way holds on to the tree that a load would destroy, so the click is ignored.
    if (fWalks > 0)
        return;
    const CommandControls controls(*this);
    const std::optional<LoadedFile> loaded = LoadFile(edtDat->text());
    if (!loaded)
        return;
    setWindowModified(false);
    const bool shown = BuildTree();
    MatchReference();
    EnableControls(true);
    if (loaded->truncatedAt) {
        ShowMessage(this, u"Чтение"_s, DamagedFileText(*loaded->truncatedAt));
    }
    if (!shown) {
        ShowMessage(this, u"Загрузка"_s,
                    u"Файл загружен, но дерево не показано: вложенность записей больше %1 "
                    u"уровней."_s.arg(kMaxViewDepth));
    }
    if (shown && !loaded->truncatedAt)
        ShowMessage(this, u"Загрузка"_s, LoadedText());
}

std::optional<TFrmMain::LoadedFile> TFrmMain::LoadFile(const QString& path)
{
    if (FRoot
        && !AskYesNo(this, u"Чтение"_s, u"Все сделаные изменения будут потеряны. Вы уверены? "_s))
        return std::nullopt;
    const std::string fileSystemPath = LocalPath(FileSystemPath(path));
    if (!DatFile::IsRegularFile(fileSystemPath)) {
        ShowMessage(this, u"Чтение"_s, UnreadableFileText());
        return std::nullopt;
    }
    ClearPane();
    trvMas->Clear();
    DropReferenceMatch();
    DatFile file(fileSystemPath);
    if (file.IsPacked()) {
        ShowMessage(this, u"Чтение"_s, PackedFileText());
        return std::nullopt;
    }
    FFileName = FileNamePart(path);
    StartProgress(file.Size(), u"Идет чтение данных, подождите ...");
    fChanged.Clear();
    FRoot.reset();
    FRoot = std::make_unique<TItem>();
    DatReadResult read;
    {
        const WalkGuard walk(fWalks);
        read = file.ReadInto(*FRoot);
    }
    StartProgress(0, {});
    return LoadedFile{read.truncatedAt};
}

void TFrmMain::btnSaveClick()
{
    SaveCommand();
}

bool TFrmMain::SaveCommand()
{
    if (!FRoot) {
        ShowMessage(this, u"Сохранение"_s, u"Нечего сохранять: файл не загружен."_s);
        return false;
    }
    if (dlgSave->exec() != QDialog::Accepted)
        return false;
    const QString path = dlgSave->selectedFiles().value(0);
    {
        const CommandControls controls(*this);
        SaveFile(path);
    }
    TakeSavedTexts();
    ShowMessage(this, u"Сохранение"_s, u"Сохранено\r\n"_s + path);
    return true;
}

void TFrmMain::SaveFile(const QString& path)
{
    // Written beside the target and renamed over it at the end: a failure keeps the old file.
    const WalkGuard walk(fWalks);
    SaveDatFile(*FRoot, LocalPath(FileSystemPath(path)), u"Идет сохранение данных, подождите...");
}
