// The text of a PDF file as a reader gets it (pdftotext, pages in order); nullopt when the tool
// is missing or fails.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

namespace testhilfe {

inline std::optional<QString> pdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testhilfe
