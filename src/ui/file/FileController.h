// The open file: loading it (with the offer to bring back what a crashed editor left), saving it
// in place or under another name, the title's mark of unsaved changes, the field that says while
// they are not safe from a crash, and the question before a close would throw them away.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QLabel;
struct WindowServices;

class FileController : public QObject {
    Q_OBJECT

public:
    explicit FileController(WindowServices& services);

    // Types path into edtDat and loads it, as a click on "Загрузить" would; a path that names no
    // file is refused with its name, since it came from elsewhere.
    void LoadFromCommandLine(const QString& path);
    // Asks about unsaved changes; true when the window may close. What was not saved is then
    // given up, and not offered back at the next load.
    bool AgreeToClose();

private:
    // What a load that replaced the tree found: where the data ran out, for a damaged file, and
    // how many bytes follow the tree.
    struct LoadedFile {
        std::optional<int64_t> truncatedAt;
        int64_t trailingBytes = 0;
    };

    void btnDatClick();
    void btnLoadClick();
    void btnSaveClick();
    void OpenAndLoad();
    std::optional<LoadedFile> LoadFile(const QString& path);
    // False when the tree is too deep for the view, which then stays empty.
    bool BuildTree();
    void OfferRecovery();
    // The permanent field that says the changes are not safe from a crash, while they are not.
    void ShowProtection();
    // False when there was nothing to save; a failed save throws.
    bool SaveInPlace();
    void ShowModified();

    WindowServices& fServices;
    // The file-name part of the open file's path, as typed or chosen: the root's label.
    QString FFileName;
    QLabel* lblUnprotected;
};
