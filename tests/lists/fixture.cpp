/*
 * Lays out a folder with copied databases and ini entries, starts the report program on it and
 * reads printed tables back as string lists. SetUp has to run before starten, which writes the
 * language first and then starts. The readers see whatever table pv holds at that moment.
 */
#include "fixture.h"

#include "base/datenbankmodul.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/berichtsordner.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

void sicherstellenApp()
{
    testhilfe::anwendung("test_lists");
}

void Beispiel::SetUp()
{
    sicherstellenApp();
    testhilfe::berichtsordner_anlegen(
        dir, {"ADD-IN-LANGUAGE.MDB", "Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb", "Beispiel.KD"});
    // A fatal assertion inside the helper only leaves the helper, so this check ends the set-up
    // here.
    if (HasFatalFailure())
        return;
    const QString prog = QStringLiteral(KD_PROGRAM_DIR);
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("Bilder"))))
        QFile::link(prog + QStringLiteral("/Bilder"), dir.filePath(QStringLiteral("Bilder")));
    ini(QStringLiteral("KD-Files"), QStringLiteral("0"), dir.filePath(QStringLiteral("Beispiel.KD")));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
}

void Beispiel::TearDown()
{
    testhilfe::bericht_beenden();
}

void Beispiel::starten(const QString& sprache)
{
    ini(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), sprache);
    testhilfe::bericht_starten(dir, pv);
}

QStringList Beispiel::spalte(int s) const
{
    QStringList r;
    const int n = pv.tableCell(print::Rows).toInt();
    for (int z = 1; z <= n; ++z)
        r << pv.tableCell(print::Text, z, s).toString();
    return r;
}

QStringList Beispiel::texte() const
{
    QStringList r;
    // All rows of column 1 come before those of column 2.
    for (int s = 1; s <= 3; ++s)
        r << spalte(s);
    return r;
}
