// Test helper: a report program's folder in a temporary folder, the program started as a
// satellite of its "listen" folder: the program folder's files copied in, programm.ini and the
// registry there, the report frame's state cleared at the end.
#pragma once

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"

#include "tests/hilfen/benutzer.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/registry.h"
#include "print/control.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace testhilfe {

// The folders "listen" and "export", the registry's file in dir, and the program folder's files
// named copied in (over any there).
inline void berichtsordner_anlegen(const QTemporaryDir& dir, std::initializer_list<const char*> dateien)
{
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("listen"));
    QDir(dir.path()).mkpath(QStringLiteral("export"));
    registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
    const QString programm = QStringLiteral(KD_PROGRAM_DIR);
    for (const char* n : dateien) {
        const QString name = QString::fromLatin1(n);
        QFile::remove(dir.filePath(name));
        ASSERT_TRUE(QFile::copy(programm + u'/' + name, dir.filePath(name))) << n;
    }
}

// A key of the folder's programm.ini.
inline void programmini(const QTemporaryDir& dir, const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    INI::ini_schreiben(dir.filePath(QStringLiteral("programm.ini")), abschnitt, schluessel, wert);
}

// The start as a satellite of "listen", the event kinds read, the frame printing into pv.
inline void bericht_starten(const QTemporaryDir& dir, print::Control& pv)
{
    ASSERT_EQ(Modul::Main(dir.filePath(QStringLiteral("listen"))), 0);
    Modul::allgemein().ereignis_art_laden(Datenbankmodul::offen());
    Modul::setPrintView(&pv);
}

// The frame's print control, main window and print elements cleared, the family database and the
// text databases closed, the registry back at its own file.
inline void bericht_beenden()
{
    Modul::setPrintView(nullptr);
    Modul::kontext().hauptfenster = nullptr;
    Modul::druckelemente() = Modul::Druckelemente{};
    Datenbankmodul::offen().schliessen();
    Sprachemodul::Datenbanken_schliessen(QString());
    Sprachemodul::Sprachdatenbank_schliessen();
    registry::setStorePath(QString());
}

// The file's text (UTF-8), "" when it cannot be read.
inline QString dateitext(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// What the fixtures of a report program's tests share: the program folder, the user stand-in and
// the print control the frame prints into.
class Berichtsprogramm : public ::testing::Test {
protected:
    // After the start-up: the open family database.
    db::Database& kd() { return *Datenbankmodul::offen().kd; }
    QString pfad(const QString& name) const { return dir.filePath(name); }
    void ini(const QString& abschnitt, const QString& schluessel, const QString& wert)
    {
        programmini(dir, abschnitt, schluessel, wert);
    }
    static QString lesen(const QString& datei) { return dateitext(datei); }

    QTemporaryDir dir;
    Benutzerattrappe benutzer;
    print::Control pv;
};

}  // namespace testhilfe
