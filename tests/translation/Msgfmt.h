// Debian's msgfmt with the checks translation platforms run before they accept a file.
#pragma once

#include "CliRun.h"

inline Run Msgfmt(const QString& poPath)
{
    return RunProgram(QStringLiteral(MSGFMT), {QStringLiteral("--check-format"), QStringLiteral("--check-header"),
                                                QStringLiteral("-o"), QProcess::nullDevice(), poPath});
}
