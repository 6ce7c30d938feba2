// Runs lexorium-cli and gettext's msgfmt as a translator would, on real files in a temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdint>
#include <vector>

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

inline Run RunProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

inline Run Cli(const QStringList& args)
{
    return RunProgram(QStringLiteral(LEXORIUM_CLI), args);
}

// Debian's msgfmt with the checks translation platforms run before they accept a file.
inline Run Msgfmt(const QString& poPath)
{
    return RunProgram(QStringLiteral(MSGFMT), {QStringLiteral("--check-format"), QStringLiteral("--check-header"),
                                                QStringLiteral("-o"), QProcess::nullDevice(), poPath});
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
