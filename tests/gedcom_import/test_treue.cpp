// Small GEDCOM files of tests/data/gedcom, each imported and its rows and messages compared with
// those written beside it (<name>.erwartet). KD_GOLDEN_SCHREIBEN=1 writes those files anew.
// zeichen-*: one family in each encoding and line end; eigenheiten: indented levels, blank lines,
// a user tag, a name without slashes, a note continued; satzarten: every line each kind of record
// and event takes in its own way, and lines it takes under their label.
#include "umgebung.h"

#include "db/db.h"

#include <QDate>
#include <QDirIterator>

using namespace Gedcomimport;
using namespace testhilfe;

namespace {

const QDir daten(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom"));

QString datum(const db::Value& v)
{
    const qint64 t = v.toInt();
    return t == 767011 ? QStringLiteral("-") : QDate(1899, 12, 30).addDays(t).toString(Qt::ISODate);
}

// The rows a file gives, one line each, without what changes from run to run (times, GUIDs).
QStringList zeilenAbbild(db::Database& d)
{
    QStringList l;
    const auto alle = [&](const QString& name, const QString& sql, const std::vector<QString>& datumsspalten) {
        auto ds = d.openDynaset(sql);
        if (ds->recordCount() == 0)
            return;
        const QStringList spalten = ds->columns();
        for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
            QStringList f;
            for (const QString& n : spalten) {
                const db::Value v = ds->field(n);
                QString t = std::find(datumsspalten.begin(), datumsspalten.end(), n) != datumsspalten.end() ? datum(v) : v.text();
                t.replace(RtfKopf, QStringLiteral("{RTF "));
                f << n + u'=' + t;
            }
            l << name + QStringLiteral(": ") + f.join(QStringLiteral(" | "));
        }
    };
    alle(QStringLiteral("Daten"),
         QStringLiteral("SELECT Counter, vnamen, nnamen, titel, geschlecht, geburtsdatum, geburt_XX, ca1, sterbedatum, "
                        "sterbe_XX, ca2, vater, mutter, referenz, memo FROM Daten ORDER BY Counter"),
         {QStringLiteral("geburtsdatum"), QStringLiteral("sterbedatum")});
    alle(QStringLiteral("Namen_DS"),
         QStringLiteral("SELECT Quelle, Namen, Art, Stellung FROM Namen_DS ORDER BY Quelle, Stellung"), {});
    alle(QStringLiteral("Ereignis"),
         QStringLiteral("SELECT Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, Kurztext, Grund, Ort, "
                        "Listentext, Text FROM Ereignis ORDER BY Counter"),
         {QStringLiteral("datum_von"), QStringLiteral("datum_bis")});
    alle(QStringLiteral("Ereignis_DS"), QStringLiteral("SELECT Quelle, Ziel, Ursprung FROM Ereignis_DS ORDER BY Ziel, Quelle"),
         {});
    alle(QStringLiteral("Daten_DS"), QStringLiteral("SELECT Quelle, Ziel, Art FROM Daten_DS ORDER BY Quelle, Ziel"), {});
    alle(QStringLiteral("Quellen_DS"),
         QStringLiteral("SELECT Quelle, Art_Quelle, Ziel, Art_Ziel FROM Quellen_DS ORDER BY Art_Quelle, Quelle, Art_Ziel, Ziel"),
         {});
    alle(QStringLiteral("Dokument"), QStringLiteral("SELECT Counter, Listentext FROM Dokument ORDER BY Counter"), {});
    alle(QStringLiteral("Referenz"), QStringLiteral("SELECT Counter, Name FROM Referenz ORDER BY Counter"), {});
    alle(QStringLiteral("Ort"), QStringLiteral("SELECT Counter, Name FROM Ort ORDER BY Counter"), {});
    // the records' texts and their other fields
    alle(QStringLiteral("Dokumenttext"),
         QStringLiteral("SELECT Counter, Text, Datum, datum_xx, ca, Dokref, Dateipfad FROM Dokument ORDER BY Counter"),
         {QStringLiteral("Datum")});
    alle(QStringLiteral("Notiztext"), QStringLiteral("SELECT Counter, Memo FROM Referenz ORDER BY Counter"), {});
    alle(QStringLiteral("Ortstext"), QStringLiteral("SELECT Counter, Soundex, Memo FROM Ort ORDER BY Counter"), {});
    alle(QStringLiteral("Adressen"), QStringLiteral("SELECT Counter, Listenname, Adresse, Memo FROM Adressen ORDER BY Counter"),
         {});
    alle(QStringLiteral("Adressen_DS"), QStringLiteral("SELECT Quelle, Ursprung, Ziel FROM Adressen_DS ORDER BY Quelle, Ziel"),
         {});
    return l;
}

QStringList importiert(const QString& ged)
{
    Importordner u;
    QFile f(ged);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    Leseergebnis le = u.lesen(f.readAll());
    EXPECT_EQ(le.status, Leseergebnis::Gelesen);
    Laufoptionen o;
    o.importordner = u.dir.path();
    o.vorlage = programm(QStringLiteral("KD.MDB"));
    o.ereignisarten = ereignisartenLaden(programm(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
    o.gedcomDatei = ged;
    o.protokoll = o.verknuepfen = o.plausgeburt = false;
    const Laufergebnis r = importieren(*le.staging, u.tags, o);
    EXPECT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    auto d = db::Database::open(r.zielpfad);
    QStringList l = zeilenAbbild(*d);
    d->close();
    for (const QString& m : le.protokoll + r.meldungen)  // what was not imported
        l << QStringLiteral("Meldung: ") + m;
    return l;
}

}  // namespace

TEST(GedcomGolden, EachFileGivesItsRows)
{
    const QStringList dateien = daten.entryList({QStringLiteral("*.ged")}, QDir::Files, QDir::Name);
    ASSERT_GE(dateien.size(), 4);
    const bool schreiben = qEnvironmentVariableIntValue("KD_GOLDEN_SCHREIBEN") == 1;
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        const QStringList ist = importiert(daten.filePath(name));
        QFile f(daten.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".erwartet")));
        if (schreiben) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write((ist.join(u'\n') + u'\n').toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no rows written beside the file";
        const QStringList soll = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(ist.size(), soll.size());
        for (qsizetype i = 0; i < std::max(ist.size(), soll.size()); ++i)
            EXPECT_EQ(ist.value(i), soll.value(i)) << "row " << i;
    }
}

TEST(GedcomGolden, EveryEncodingAndLineEndGivesTheSameRows)
{
    // ANSEL, ANSI, IBM PC, UTF-8 (with and without byte-order mark) and UTF-16 with CR LF, LF or
    // CR alone: the same family, the same rows, no message
    const QStringList dateien = daten.entryList({QStringLiteral("zeichen-*.ged")}, QDir::Files, QDir::Name);
    ASSERT_GE(dateien.size(), 12);
    const QStringList soll = importiert(daten.filePath(QStringLiteral("zeichen-utf8-lf.ged")));
    ASSERT_TRUE(soll.filter(QStringLiteral("Meldung:")).isEmpty());
    ASSERT_TRUE(soll.contains(QStringLiteral("Ort: Counter=3 | Name=Ötztal ")));
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(importiert(daten.filePath(name)), soll);
    }
}
