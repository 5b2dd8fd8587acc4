// A GEDCOM file imported through the importer's whole run into a new family database, as the
// tests of other areas need one: the shipped tag texts, character tables and staging template are
// copied into the folder first. Needs kd_gedcom_import.
#pragma once

#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testhilfe {

// Imports the file into <ordner>/<name>; returns the new database's path ("" when it failed, with
// the failure reported to the running test).
inline QString gedcomImportieren(const QString& ged, const QString& ordner, const QString& name)
{
    const QDir programm(QStringLiteral(KD_PROGRAM_DIR));
    const QDir ex(programm.filePath(QStringLiteral("exchange")));
    const QDir arbeit(ordner);
    for (const QString& f : ex.entryList({QStringLiteral("*.char"), QStringLiteral("gedtmpvorlage.mdb"),
                                          QStringLiteral("gedtags-*.txt")}))
        QFile::copy(ex.filePath(f), arbeit.filePath(f));
    Gedcomimport::Tagtexte tags;
    EXPECT_TRUE(tags.laden(arbeit.filePath(QStringLiteral("gedtags-deutsch.txt"))));
    Gedcomimport::Leseoptionen lo;
    lo.importordner = ordner;
    lo.tagdatei = arbeit.filePath(QStringLiteral("gedtags-deutsch.txt"));
    QFile f(ged);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ged.toStdString();
    Gedcomimport::Leseergebnis le = Gedcomimport::gedLesen(f.readAll(), lo, &tags);
    EXPECT_EQ(le.status, Gedcomimport::Leseergebnis::Gelesen);
    if (le.status != Gedcomimport::Leseergebnis::Gelesen || !le.staging)
        return QString();
    Gedcomimport::Laufoptionen o;
    o.importordner = ordner;
    o.zielname = name;
    o.vorlage = programm.filePath(QStringLiteral("KD.MDB"));
    o.ereignisarten = Gedcomimport::ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")),
                                                       QStringLiteral("Deutsch"));
    o.gedcomDatei = ged;
    o.kopfRtf = le.kopfRtf;
    o.protokoll = false;
    o.verknuepfen = false;
    o.plausgeburt = false;
    o.stagingNummern = false;
    o.schreiber = le.schreiber;
    o.ueberschreiben = [](const QString&) { return true; };
    const Gedcomimport::Laufergebnis r = Gedcomimport::importieren(*le.staging, tags, o);
    EXPECT_EQ(r.status, Gedcomimport::Laufergebnis::Fertig) << r.fehler.toStdString();
    return r.status == Gedcomimport::Laufergebnis::Fertig ? r.zielpfad : QString();
}

}  // namespace testhilfe
