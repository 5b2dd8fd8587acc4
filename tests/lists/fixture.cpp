#include "fixture.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "ini/registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void sicherstellenApp()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_lists";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

void Beispiel::SetUp()
{
    sicherstellenApp();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("listen"));
    QDir(dir.path()).mkpath(QStringLiteral("export"));
    registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
    const QString prog = QStringLiteral(KD_PROGRAM_DIR);
    for (const char* n : {"ADD-IN-LANGUAGE.MDB", "Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb", "Beispiel.KD"}) {
        QFile::remove(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(QFile::copy(prog + u'/' + QString::fromLatin1(n), dir.filePath(QString::fromLatin1(n)))) << n;
    }
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("Bilder"))))
        QFile::link(prog + QStringLiteral("/Bilder"), dir.filePath(QStringLiteral("Bilder")));
    ini(QStringLiteral("KD-Files"), QStringLiteral("0"), dir.filePath(QStringLiteral("Beispiel.KD")));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
}

void Beispiel::TearDown()
{
    Modul::setPrintView(nullptr);
    Modul::kontext().hauptfenster = nullptr;
    Modul::druckelemente() = Modul::Druckelemente{};
    Datenbankmodul::offen().schliessen();
    Sprachemodul::Datenbanken_schliessen(QString());
    Sprachemodul::Sprachdatenbank_schliessen();
    registry::setStorePath(QString());
}

void Beispiel::starten(const QString& sprache)
{
    ini(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), sprache);
    ASSERT_EQ(Modul::Main(dir.filePath(QStringLiteral("listen"))), 0);
    Modul::allgemein().ereignis_art_laden();
    Modul::setPrintView(&pv);
}

db::Database& Beispiel::kd()
{
    return *Datenbankmodul::offen().kd;
}

void Beispiel::ini(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    INI::ini_schreiben(dir.filePath(QStringLiteral("programm.ini")), abschnitt, schluessel, wert);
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
    for (int s = 1; s <= 3; ++s)
        r << spalte(s);
    return r;
}

QString Beispiel::lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
