// Test helper: GEDCOM data imported as the importer does it into a new family database of a test
// folder (the importer's files copied from the build's program folder; no import-log document,
// no links to it, no birth-year estimates). KD_PROGRAM_DIR names the program folder; the test
// links kd_gedcom_import.
#pragma once

#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testhilfe {

// Imports the data (the file's bytes) into <ordner>/<name>; returns its path, "" (and a test
// failure) when the import fails. gedcomDatei names the file in the new database; a programmIni
// given is read as the importer reads it (its scope entries still off).
inline QString gedcomImportieren(const QByteArray& daten, const QString& ordner, const QString& name,
                                 const QString& gedcomDatei = QString(), const QString& programmIni = QString())
{
    const QDir programm(QStringLiteral(KD_PROGRAM_DIR));
    const QDir ex(programm.filePath(QStringLiteral("exchange")));
    const QDir arbeit(ordner);
    for (const QString& f :
         ex.entryList({QStringLiteral("*.char"), QStringLiteral("gedtmpvorlage.mdb"), QStringLiteral("gedtags-*.txt")}))
        QFile::copy(ex.filePath(f), arbeit.filePath(f));
    Gedcomimport::Tagtexte tags;
    EXPECT_TRUE(tags.laden(arbeit.filePath(QStringLiteral("gedtags-deutsch.txt"))));
    Gedcomimport::Leseoptionen lo;
    lo.importordner = ordner;
    lo.tagdatei = arbeit.filePath(QStringLiteral("gedtags-deutsch.txt"));
    Gedcomimport::Leseergebnis le = Gedcomimport::gedLesen(daten, lo, &tags);
    EXPECT_EQ(le.status, Gedcomimport::Leseergebnis::Gelesen);
    if (le.status != Gedcomimport::Leseergebnis::Gelesen || !le.staging)
        return QString();
    Gedcomimport::Laufoptionen o;
    if (!programmIni.isEmpty())
        Gedcomimport::umfangLesen(QString(), programmIni, o);
    o.importordner = ordner;
    o.zielname = name;
    o.vorlage = programm.filePath(QStringLiteral("KD.MDB"));
    o.ereignisarten =
        Gedcomimport::ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
    o.gedcomDatei = gedcomDatei.isEmpty() ? arbeit.filePath(name + QStringLiteral(".ged")) : gedcomDatei;
    o.kopfRtf = le.kopfRtf;
    o.protokoll = false;
    o.verknuepfen = false;
    o.plausgeburt = false;
    o.ueberschreiben = [](const QString&) { return true; };
    const Gedcomimport::Laufergebnis r = Gedcomimport::importieren(*le.staging, tags, o);
    EXPECT_EQ(r.status, Gedcomimport::Laufergebnis::Fertig) << r.fehler.toStdString();
    return r.status == Gedcomimport::Laufergebnis::Fertig ? r.zielpfad : QString();
}

// The same for a file: its bytes imported, the file named in the new database.
inline QString gedcomImportieren(const QString& ged, const QString& ordner, const QString& name)
{
    QFile f(ged);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ged.toStdString();
    return gedcomImportieren(f.readAll(), ordner, name, ged);
}

}  // namespace testhilfe
