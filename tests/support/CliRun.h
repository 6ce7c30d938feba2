// Runs lexorium-cli as a user would, on real files in a temporary folder.
#pragma once

#include "Permissions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdint>
#include <sys/resource.h>
#include <vector>

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// fileSizeLimit: the most bytes the program may write to a file, as a full disk would allow.
// The program runs bound by file permissions, also when the tests run as root.
inline Run RunProgram(const QString& program, const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    process.setChildProcessModifier([fileSizeLimit] {
        DropPermissionOverridesForGood();
        if (fileSizeLimit == RLIM_INFINITY)
            return;
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(program, args);
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

inline Run Cli(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    return RunProgram(QStringLiteral(LEXORIUM_CLI), args, fileSizeLimit);
}

inline QByteArray ToBytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
