/*
 * Builds a small family database in a temporary folder, runs the GEDCOM export on it and judges
 * the text that comes out. A test fills the tables through the fixture's insert helpers, which go
 * through setze(), then calls ausfuehren(), which writes the file at ziel and returns it decoded.
 * That text goes either to gedcomFehler(), which returns readable findings so that an empty list
 * means a passed check, or to gedcomSaetze(), which cuts it into records for comparison line by
 * line. SetUp() has to run before the helpers, because they share its open database d.
 */
#include "pruefung.h"

#include "genealogy/datum.h"
#include "sys/cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace kdtest {

// Parses line by line and collects findings rather than stopping at the first. Empty text yields
// three: no CR LF, no HEAD and no TRLR.
QStringList gedcomFehler(const QString& text)
{
    QStringList f;
    if (!text.endsWith(QLatin1String("\r\n")))
        f << QStringLiteral("no CR LF at the end");
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    // The closing CR LF leaves one empty piece after the split. Only that one is dropped, so a
    // further blank line at the end is still reported as a syntax error.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    // Groups: 1 level (0 to 99, no leading zero), 2 identifier with its trailing blank, 3 tag, 5
    // value. A tag followed by a lone blank does not match, since a value needs at least one
    // character.
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]?) (@[^@ ]+@ )?([A-Za-z0-9_]{1,31})( (.+))?$"));
    static const QRegularExpression zeiger(QStringLiteral("^@[^@ ]+@$"));
    static const QRegularExpression kalender(QStringLiteral("@#D[A-Z ]+@"));  // a date's calendar escape
    QSet<QString> ids, ziele;
    // Starting at -1 makes level 0 the only level accepted for the first line.
    int vorher = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        const QString wo = QStringLiteral("line %1 '%2': ").arg(i + 1).arg(z.left(60));
        // Counts UTF-16 units without the CR LF, not bytes of the file.
        if (z.size() > 255)
            f << wo + QStringLiteral("longer than 255");
        if (z.contains(u'\r') || z.contains(u'\n'))
            f << wo + QStringLiteral("line break inside");
        const auto m = re.match(z);
        if (!m.hasMatch()) {
            f << wo + QStringLiteral("syntax");
            // vorher keeps the level of the last line that parsed, so the next line is measured
            // against that one.
            continue;
        }
        const int ebene = m.captured(1).toInt();
        // A level may fall by any amount but rise only by one: after 1, a 3 is reported (3 > 2).
        // As vorher then becomes 3, one jump gives one finding.
        if (ebene > vorher + 1)
            f << wo + QStringLiteral("level jumps");
        vorher = ebene;
        if (!m.captured(2).isEmpty()) {
            // The group ends in a blank; trimmed, "@I1@ " becomes equal to the pointer value
            // "@I1@".
            const QString id = m.captured(2).trimmed();
            if (ebene != 0)
                f << wo + QStringLiteral("identifier below level 0");
            if (ids.contains(id))
                f << wo + QStringLiteral("identifier twice");
            ids.insert(id);
        }
        const QString wert = m.captured(5);
        if (zeiger.match(wert).hasMatch())
            ziele.insert(wert);
        else if (QString(wert).remove(QLatin1String("@@")).remove(kalender).contains(u'@'))
            f << wo + QStringLiteral("single @ in a value");
    }
    // Checked only when all identifiers are known, because records point forward: a person's FAMC
    // line comes before the family. The set reports each unresolved pointer once.
    for (const QString& z : ziele)
        if (!ids.contains(z))
            f << QStringLiteral("pointer to a missing record ") + z;
    if (zeilen.isEmpty() || zeilen.first() != QLatin1String("0 HEAD"))
        f << QStringLiteral("no HEAD");
    if (zeilen.isEmpty() || zeilen.last() != QLatin1String("0 TRLR"))
        f << QStringLiteral("no TRLR");
    return f;
}

// Each level-0 line switches the key, and the lines up to the next one are appended under it in
// file order, the level-0 line first. "0 @I1@ INDI" gives the key "@I1@", "0 HEAD" gives "HEAD".
// Records with the same key run together in one list; gedcomFehler() is what reports a repeated
// identifier.
QMap<QString, QStringList> gedcomSaetze(const QString& text)
{
    QMap<QString, QStringList> m;
    QString schluessel;
    for (const QString& z : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (z.startsWith(QLatin1String("0 "))) {
            const QStringList teile = z.split(u' ');
            schluessel = teile.value(1);
        }
        m[schluessel] << z;
    }
    return m;
}

// The order matters: an event whose kind number is not listed, such as 99, is exported as the
// first entry. Beruf has a blank tag and comes out as EVEN with "TYPE Beruf".
std::vector<Gedcomexport::Ereignisart> testarten()
{
    return {{0, QStringLiteral("Ereignis"), QStringLiteral("EVEN")}, {1, QStringLiteral("Geburt"), QStringLiteral("BIRT")},
            {4, QStringLiteral("Heirat"), QStringLiteral("MARR")},   {5, QStringLiteral("Tod"), QStringLiteral("DEAT")},
            {7, QStringLiteral("Scheidung"), QStringLiteral("DIV")}, {12, QStringLiteral("Wohnort"), QStringLiteral("RESI")},
            {50, QStringLiteral("Beruf"), QStringLiteral(" ")}};
}

void Exportdb::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    d = db::Database::open(dir.filePath(QStringLiteral("test.kd")), db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    ziel = dir.filePath(QStringLiteral("test.ged"));
}

void Exportdb::TearDown()
{
    // d is still null when SetUp() stopped at its first assertion; GoogleTest calls TearDown()
    // even then.
    if (d)
        d->close();
}

void Exportdb::setze(const QString& sql, const std::vector<db::Value>& p)
{
    d->execute(sql, p);
}

// Both dates are stored as unknown, so a test that needs one sets date and mask by UPDATE. A
// parent number of 0 means none.
void Exportdb::person(qint64 c, const char* vn, const char* nn, const char* sex, qint64 vater, qint64 mutter, bool gewaehlt)
{
    setze(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, listname, "
                         "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX, ort, referenz, markierung, memo, ahnennummer) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 767011, 'XXX_______', 767011, 'XXX_______', 0, 0, ?8, NULL, NULL)"),
          {db::Value(c), db::Value(vn), db::Value(nn), db::Value(sex), db::Value(vater), db::Value(mutter),
           db::Value(QString::fromUtf8(nn) + QStringLiteral(", ") + QString::fromUtf8(vn)), db::Value(gewaehlt)});
}

// A datum that cannot be read, the empty string included, is stored as the unknown date. The mask
// is not derived from it: "01-01-1851" needs "XX________" to come out as just 1851.
void Exportdb::ereignis(qint64 c, int art, const char* datum, const char* maske, const char* ca, qint64 ort)
{
    double serial = ZIVIR1::Datum_unbekannt;
    if (auto t = ZIVIR1::Datum_lesen(QString::fromLatin1(datum)))
        serial = double(ZIVIR1::Serial_aus_Datum(*t));
    setze(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, ca, Kurztext, Text, Grund, Ort, "
                         "Referenz, markierung) VALUES (?1, ?2, ?3, ?4, ?5, ' ', NULL, NULL, ?6, 0, 0)"),
          {db::Value(c), db::Value(art), db::Value(serial), db::Value(maske), db::Value(ca), db::Value(ort)});
}

void Exportdb::teilnahme(qint64 person, qint64 ereignis, const char* ursprung)
{
    setze(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
          {db::Value(person), db::Value(ereignis), db::Value(ursprung)});
}

// Stores one direction only; a test that wants the link both ways calls it twice with the numbers
// swapped.
void Exportdb::ehe(qint64 a, qint64 b)
{
    setze(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)"),
          {db::Value(a), db::Value(b)});
}

void Exportdb::ort(qint64 c, const char* name, qint64 referenz)
{
    setze(QStringLiteral("INSERT INTO Ort (Counter, Name, Memo, Referenz, markierung) VALUES (?1, ?2, ' ', ?3, 0)"),
          {db::Value(c), db::Value(QString::fromUtf8(name)), db::Value(referenz)});
}

void Exportdb::notiz(qint64 c, const char* name, const char* memo)
{
    setze(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo, markierung) VALUES (?1, ?2, ?3, 0)"),
          {db::Value(c), db::Value(QString::fromUtf8(name)), db::Value(QString::fromUtf8(memo))});
}

// The letters name the kind of record at each end: "E" to "U" ties an event to a document, "U" to
// "A" a document to an address.
void Exportdb::verweis(qint64 quelle, const char* artQuelle, qint64 ziel, const char* artZiel)
{
    setze(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, ?2, ?3, ?4)"),
          {db::Value(quelle), db::Value(artQuelle), db::Value(ziel), db::Value(artZiel)});
}

Gedcomexport::Optionen Exportdb::alles()
{
    Gedcomexport::Optionen o;
    o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = false;
    o.nurOrtsnamen = false;
    return o;
}

// Works on a copy of the options, so what is filled in here does not reach the caller; a test that
// then calls exportieren() itself must set file and kinds again.
QString Exportdb::ausfuehren(Gedcomexport::Optionen o, Gedcomexport::Ergebnis* r)
{
    o.zieldatei = ziel;
    if (o.ereignisarten.empty())
        o.ereignisarten = testarten();
    if (!o.text)
        o.text = [](int n) { return QStringLiteral("T%1").arg(n); };
    // A fixed time lets tests compare the header's DATE and TIME lines; the single digits 9, 5 and
    // 7 show the padding to 09:05:07.
    o.zeitpunkt = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    const Gedcomexport::Ergebnis e = Gedcomexport::exportieren(*d, o);
    if (r)
        *r = e;
    // ASSERT_EQ would not compile in a function that returns a value, so the run goes on and still
    // returns what it can read.
    EXPECT_EQ(e.status, Gedcomexport::Ergebnis::Fertig) << e.fehler.toStdString();
    QFile f(ziel);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return e.utf8 ? QString::fromUtf8(b) : cp1252::decode(b);
}

}  // namespace kdtest
