// The base of tests that work on real files: every test function starts in a fresh temporary
// folder, removed after it.
#pragma once

#include <QDir>
#include <QObject>
#include <QTemporaryDir>

#include <optional>

class TemporaryFolderTest : public QObject {
    Q_OBJECT

protected slots:
    void init();

protected:
    QDir Folder() const { return QDir(fFolder->path()); }

private:
    std::optional<QTemporaryDir> fFolder;
};
