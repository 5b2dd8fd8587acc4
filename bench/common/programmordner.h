// The program folder a benchmark runs on: the folder the environment variable KD_PROGRAM_DIR names
// (a copy of the program folder with settings of its own), else the build's program folder
// compiled in; and a folder of the run's own standing for it, so that a run reads what that folder
// holds and writes nothing back into it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace kd_bench {

inline QString programmordner()
{
    const QString genannt = qEnvironmentVariable("KD_PROGRAM_DIR");
    return QDir(genannt.isEmpty() ? QStringLiteral(KD_PROGRAM_DIR) : genannt).absolutePath();
}

// The entries of the program folder in ordner: each file and folder linked, the settings files
// (*.ini) copied, and the folders of its first level (the satellites' folders with their settings
// files) made anew, their entries linked and their settings files copied in the same way. False,
// with the reason on the error output, when the program folder is missing or an entry cannot be
// made.
inline bool programmordner_anlegen(const QString& ordner)
{
    const auto eintraege = [](const QDir& quelle, const QDir& ziel, bool unterordner, const auto& selbst) -> bool {
        for (const QFileInfo& fi : quelle.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString neu = ziel.filePath(fi.fileName());
            bool gemacht = false;
            if (fi.isDir() && unterordner)
                gemacht = ziel.mkdir(fi.fileName()) && selbst(QDir(fi.absoluteFilePath()), QDir(neu), false, selbst);
            else if (fi.isFile() && fi.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0)
                gemacht = QFile::copy(fi.absoluteFilePath(), neu) &&
                          QFile::setPermissions(neu, QFile::permissions(neu) | QFileDevice::WriteOwner);
            else
                gemacht = QFile::link(fi.absoluteFilePath(), neu);
            if (!gemacht) {
                std::fprintf(stderr, "cannot take %s into the run's program folder\n", qPrintable(fi.absoluteFilePath()));
                return false;
            }
        }
        return true;
    };
    const QDir quelle(programmordner());
    if (!quelle.exists()) {
        std::fprintf(stderr, "no program folder %s\n", qPrintable(quelle.path()));
        return false;
    }
    return eintraege(quelle, QDir(ordner), true, eintraege);
}

}  // namespace kd_bench
