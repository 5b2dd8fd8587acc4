// The companion databases of the program folder from their text sources:
//   ereignis <folder> <target>            event kinds per language (<language>.tsv), their icons
//                                         (icons/<Index>.png, icons/<Index>_druck.png) and Namenfont.tsv
//   geschichte <source.tsv> <kinds.tsv> <target>   world-history events; kind names from kinds.tsv
//   namen <source.tsv> <target>           name reference with name days
//   orte <source.tsv> <target>            place reference
//   notizen <source.tsv> <target>         notes reference of one language (a filing plan)
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "base/schema_begleit.h"
#include "base/soundexmodul.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <map>
#include <set>

using SchemaBegleit::Datenbank;

namespace {

// Replaces an empty or all-blank text by one blank; other text comes back unchanged, outer blanks
// included.
QString blank(const QString& s)
{
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
}

// ---- event-kind icons: icons/<Index>.png (screen) and icons/<Index>_druck.png (print) ----

// The file's bytes when it holds a picture, else empty with the reason in fehler.
QByteArray iconLesen(const QString& pfad, QString& fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("no icon %1").arg(pfad);
        return {};
    }
    const QByteArray b = f.readAll();
    // Decoding serves only as a check; the file's own bytes are returned, not a re-encoded
    // picture. An empty file fails here too, so an empty result always comes with a reason.
    if (QImage::fromData(b).isNull()) {
        fehler = QStringLiteral("%1 is no picture").arg(pfad);
        return {};
    }
    return b;
}

// ---- Ereignis.mdb ----

QString personenarten(const QString& s, QString& fehler)
{
    // The list starts with a blank and each number is followed by one, so "1801 1805" becomes "
    // 1801 1805 " and each number stands between blanks. No roles at all give a single blank,
    // which is valid; callers must therefore look at fehler to notice a failure.
    QString out = QStringLiteral(" ");
    for (const QString& n : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = n.toInt(&ok);
        if (!ok || v < 1801 || v > 1897 || v % 2 == 0) {
            fehler = QStringLiteral("role %1 is no odd text number from 1801 to 1897").arg(n);
            return {};
        }
        out += n + QLatin1Char(' ');
    }
    return out;
}

// Reads and checks the tables of all languages in memory and calls mkdb::schreiben only when
// everything fits, so a faulty source ends the command before the target is written. The first
// language in SchemaBegleit::sprachen() is the measure for the others.
int ereignis(const QString& ordner, const QString& ziel)
{
    using Arten = std::map<qint64, QString>;  // Index -> GedTag
    std::map<QString, std::vector<mkdb::Zeile>> tabellen;
    std::map<QString, Arten> tags;
    // The schema decides which files are read: each table comes from the file of the same name
    // with .tsv in the source folder.
    for (const Schema::Tabelle& t : SchemaBegleit::tabellen(Datenbank::Ereignis)) {
        std::vector<mkdb::Zeile> z;
        if (!mkdb::zeilenLesen(QDir(ordner).filePath(t.name + QStringLiteral(".tsv")), t, z))
            return 1;
        // This table does not hold event kinds, so it is kept as read and stays out of the
        // comparison between languages.
        if (t.name == QLatin1String("Namenfont")) {
            tabellen[t.name] = std::move(z);
            continue;
        }
        Arten& a = tags[t.name];
        for (mkdb::Zeile& r : z) {
            QString fehler;
            const QString rollen = personenarten(r.text(QStringLiteral("Personenarten")), fehler);
            if (!fehler.isEmpty())
                return mkdb::fail(QStringLiteral("%1: kind %2: %3").arg(t.name).arg(r.zahl(QStringLiteral("Index"))).arg(fehler));
            r.setzen(QStringLiteral("Personenarten"), rollen);
            // A reason is stored trimmed with exactly one blank behind it, and a missing one as a
            // single blank.
            const QString grund = r.text(QStringLiteral("Ereignisgrund")).trimmed();
            r.setzen(QStringLiteral("Ereignisgrund"), grund.isEmpty() ? QStringLiteral(" ") : grund + QLatin1Char(' '));
            for (const char* c : {"Text_vor", "Text_nach", "GedTag", "txtzeichen"})
                r.setzen(QString::fromLatin1(c), blank(r.text(QString::fromLatin1(c))));
            if (r.zahl(QStringLiteral("maxhauptpersonen")) < 1 || r.zahl(QStringLiteral("maxhauptpersonen")) > 2)
                return mkdb::fail(QStringLiteral("%1: kind %2: maxhauptpersonen must be 1 or 2")
                                      .arg(t.name)
                                      .arg(r.zahl(QStringLiteral("Index"))));
            const qint64 idx = r.zahl(QStringLiteral("Index"));
            // emplace refuses an Index that is already there, which reveals a kind listed twice.
            // The tag is trimmed because blank() has just turned an empty one into a blank; the
            // comparison below then sees it as empty.
            if (!a.emplace(idx, r.text(QStringLiteral("GedTag")).trimmed()).second)
                return mkdb::fail(QStringLiteral("%1: kind %2 twice").arg(t.name).arg(idx));
            // The same icons for every language, by the kind's number.
            for (const auto& [spalte, endung] : {std::pair{"Icon", ".png"}, std::pair{"Icon_Druck", "_druck.png"}}) {
                // Kind 7 takes icons/7.png for Icon and icons/7_druck.png for Icon_Druck. Both are
                // required; one missing or unreadable picture ends the command.
                const QByteArray b = iconLesen(
                    QDir(ordner).filePath(QStringLiteral("icons/%1%2").arg(idx).arg(QString::fromLatin1(endung))), fehler);
                if (b.isEmpty())
                    return mkdb::fail(QStringLiteral("%1: kind %2: %3").arg(t.name).arg(idx).arg(fehler));
                r.setzen(QString::fromLatin1(spalte), b);
            }
        }
        tabellen[t.name] = std::move(z);
    }
    // Every language has the same kinds with the same GEDCOM tags: events refer to them by number.
    const Arten& de = tags[SchemaBegleit::sprachen().first()];
    // Comparing whole maps catches a missing kind, an extra one and a differing tag alike. Text
    // columns are not compared, since they differ by language.
    for (const auto& [sprache, a] : tags)
        if (a != de)
            return mkdb::fail(
                QStringLiteral("%1: kinds or GEDCOM tags differ from %2").arg(sprache, SchemaBegleit::sprachen().first()));
    // Looking up a table that was not read yields an empty list, so its absence ends here as well.
    if (tabellen[QStringLiteral("Namenfont")].size() != 10)
        return mkdb::fail(QStringLiteral("Namenfont needs the ten rows 0 to 9"));
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        // The tables have to exist before rows go in; all rows then share one transaction,
        // committed before success is returned.
        SchemaBegleit::anlegen(d, Datenbank::Ereignis);
        db::Transaction tr(d);
        for (const auto& [name, zeilen] : tabellen)
            for (const mkdb::Zeile& z : zeilen)
                z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// ---- Geschichte.mdb ----

bool artnamen(const QString& pfad, std::map<qint64, std::pair<QString, qint64>>& out)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(pfad, t))
        return false;
    // Columns are found by their header, so their order is free and further columns do no harm.
    const int i = int(t.kopf.indexOf(QStringLiteral("Index"))), a = int(t.kopf.indexOf(QStringLiteral("Art"))),
              l = int(t.kopf.indexOf(QStringLiteral("Level")));
    if (i < 0 || a < 0 || l < 0)
        return mkdb::fail(pfad + QStringLiteral(": needs the columns Index, Art and Level")) == 0;
    // Maps each Index to its name and level. If an Index appears twice, the later row wins.
    for (const QStringList& z : t.zeilen)
        out[z[i].toLongLong()] = {z[a].trimmed(), z[l].toLongLong()};
    return true;
}

// Completes each event from its kind and its date before anything is written. Kind names and
// levels come from the second source, so an event with an unknown kind number stops the command.
int geschichte(const QString& quelle, const QString& arten, const QString& ziel)
{
    std::map<qint64, std::pair<QString, qint64>> kinds;
    if (!artnamen(arten, kinds))
        return 1;
    const Schema::Tabelle& t = *SchemaBegleit::tabelle(Datenbank::Geschichte, QStringLiteral("Ereignis"));
    std::vector<mkdb::Zeile> zeilen;
    if (!mkdb::zeilenLesen(quelle, t, zeilen))
        return 1;
    qint64 counter = 0;
    for (mkdb::Zeile& z : zeilen) {
        // Events are numbered from 1 in the order of the source, and the messages below use the
        // same number.
        z.setzen(QStringLiteral("Counter"), ++counter);
        auto k = kinds.find(z.zahl(QStringLiteral("Art")));
        if (k == kinds.end())
            return mkdb::fail(
                QStringLiteral("%1: event %2: no kind %3").arg(quelle).arg(counter).arg(z.zahl(QStringLiteral("Art"))));
        // The level belongs to the kind, so a level given in the event's own row is overwritten.
        z.setzen(QStringLiteral("Level"), k->second.second);
        const QString mv = z.text(QStringLiteral("datum_von_xx"));
        qint64 von = z.zahl(QStringLiteral("datum_von"));
        // A mask that begins with XXX means that the start is open. The lower limit goes into von
        // as well as into the row, because the list text below is built from von.
        if (mv.startsWith(QLatin1String("XXX"))) {
            von = mkdb::DatumUntergrenze;  // an open start
            z.setzen(QStringLiteral("datum_von"), double(von));
        }
        // Month and day are kept only for a fully known date: 28 July gives "07-28", while a
        // single X anywhere in the mask gives a blank.
        z.setzen(QStringLiteral("jtage_von"),
                 mv.contains(QLatin1Char('X')) ? QStringLiteral(" ") : mkdb::datumAus(von).toString(QStringLiteral("MM-dd")));
        if (z.text(QStringLiteral("Chronik")).trimmed().isEmpty())
            z.setzen(QStringLiteral("Chronik"), QStringLiteral("T"));
        // The short text is required because it ends the list text and also stands in for a
        // missing long text.
        const QString kurz = z.text(QStringLiteral("Kurztext")).trimmed();
        if (kurz.isEmpty())
            return mkdb::fail(QStringLiteral("%1: event %2 has no short text").arg(quelle).arg(counter));
        if (z.text(QStringLiteral("Text")).trimmed().isEmpty())
            z.setzen(QStringLiteral("Text"), kurz);
        const QString ca = z.text(QStringLiteral("ca"));
        // Puts the list line together: "~" for a date marked in ca or a blank otherwise, the sort
        // date, the kind's name and the short text, divided by bars. The mark takes one character
        // either way, so the dates start at the same place.
        const QString liste = (ca.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("~")) + mkdb::sortDatum(von, mv) +
                              QStringLiteral("| ") + mkdb::fest(k->second.first, 12) + QStringLiteral(" | ") + kurz;
        // Longer lines are cut to their first 254 characters, which shortens the short text at the
        // end first.
        z.setzen(QStringLiteral("Listentext"), liste.left(254));
    }
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        SchemaBegleit::anlegen(d, Datenbank::Geschichte);
        db::Transaction tr(d);
        for (const mkdb::Zeile& z : zeilen)
            z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// ---- namen.mdb ----

// Occurrence letters as the name browser writes them: in the reverse order of its boxes
// (V N K R P T D S G), followed by one blank.
QString vorkommen(const QString& s, QString& fehler)
{
    // Walking this fixed row instead of the input sorts the letters and drops repeats: "V G" and
    // "GVV" both become "GV ". That makes the result usable for comparing two rows, as namen does.
    const QString reihe = QStringLiteral("GSDTPRKNV");
    QString out;
    for (const QChar c : reihe)
        if (s.contains(c))
            out += c;
    // An unknown letter is left out of the result and reported through fehler, which callers must
    // check; blanks between letters are allowed.
    for (const QChar c : s)
        if (!c.isSpace() && !reihe.contains(c))
            fehler = QStringLiteral("unknown name kind %1").arg(c);
    return out + QLatin1Char(' ');
}

// Parents are named by their text; each resolves to the nearest row above with that text.
bool obereAufloesen(std::vector<mkdb::Zeile>& zeilen, const QString& namenSpalte, const QString& oberSpalte,
                    const std::vector<QString>& oberNamen, const QString& quelle)
{
    // Holds, for each name in lower case, the Counter of the last row seen with it. Rows need
    // their Counter before this runs, and oberNamen must have one entry per row in the same order.
    std::map<QString, qint64> zuletzt;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const QString o = oberNamen[i].trimmed();
        if (o.isEmpty()) {
            // A row without a parent is a top entry and gets 0, which no row has as its number
            // because counting starts at 1.
            zeilen[i].setzen(oberSpalte, 0);
        } else {
            auto it = zuletzt.find(o.toLower());
            if (it == zuletzt.end())
                return mkdb::fail(QStringLiteral("%1: row %2: parent %3 is not listed above").arg(quelle).arg(i + 1).arg(o)) == 0;
            zeilen[i].setzen(oberSpalte, it->second);
        }
        // Entered only after the row's own parent is resolved, so a row cannot become its own
        // parent. A place "Neustadt" with the parent "Neustadt" finds the earlier row of that
        // name. A later row of the same name replaces the entry, which makes the nearest one above
        // count.
        zuletzt[zeilen[i].text(namenSpalte).trimmed().toLower()] = zeilen[i].zahl(QStringLiteral("Counter"));
    }
    return true;
}

// The parent column of the source holds names; read it apart and let the rest be read as usual.
bool mitOberspalte(const QString& quelle, const Schema::Tabelle& t, const QString& oberSpalte, std::vector<mkdb::Zeile>& zeilen,
                   std::vector<QString>& oberNamen)
{
    mkdb::Tabelle src;
    if (!mkdb::tsvLesen(quelle, src))
        return false;
    const int o = int(src.kopf.indexOf(oberSpalte));
    if (o < 0)
        return mkdb::fail(quelle + QStringLiteral(": no column ") + oberSpalte) == 0;
    QStringList kopf = src.kopf;
    // The header loses the parent column here and each row loses the field at the same position
    // below, so names and values stay paired.
    kopf.removeAt(o);
    int nr = 0;
    for (const QStringList& z : src.zeilen) {
        ++nr;
        mkdb::Zeile zeile(t);
        QStringList rest = z;
        // Pushed for each row, even when empty, so that oberNamen keeps in step with zeilen.
        oberNamen.push_back(rest.takeAt(o));
        for (int i = 0; i < kopf.size(); ++i) {
            QString fehler;
            // A value the column does not accept ends the reading. The row number in the message
            // counts data rows, not the lines of the file.
            if (!zeile.setzenText(kopf[i], rest[i], fehler))
                return mkdb::fail(QStringLiteral("%1: row %2: %3").arg(quelle).arg(nr).arg(fehler)) == 0;
        }
        // The row's place in the source becomes its key, starting at 1; obereAufloesen later
        // stores these numbers as parents.
        zeile.setzen(QStringLiteral("Counter"), qint64(nr));
        zeilen.push_back(std::move(zeile));
    }
    return true;
}

// Brings names, occurrence letters and name days into their stored form first and resolves the
// parents afterwards, when all rows are complete.
int namen(const QString& quelle, const QString& ziel)
{
    const Schema::Tabelle& t = *SchemaBegleit::tabelle(Datenbank::Namen, QStringLiteral("Namen"));
    std::vector<mkdb::Zeile> zeilen;
    std::vector<QString> ober;
    if (!mitOberspalte(quelle, t, QStringLiteral("Obername"), zeilen, ober))
        return 1;
    // A name may appear several times as long as its letters differ: the same word with "V" and
    // with "N" makes two rows. Case is ignored, and since the letters are already sorted, "VG" and
    // "GV" count as equal.
    std::set<std::pair<QString, QString>> gesehen;
    for (mkdb::Zeile& z : zeilen) {
        const QString wort = z.text(QStringLiteral("Namen")).trimmed();
        QString fehler;
        const QString v = vorkommen(z.text(QStringLiteral("Vorkommen")), fehler);
        if (!fehler.isEmpty() || wort.isEmpty())
            return mkdb::fail(
                QStringLiteral("%1: %2: %3").arg(quelle, wort, fehler.isEmpty() ? QStringLiteral("empty name") : fehler));
        if (!gesehen.insert({wort.toLower(), v}).second)
            return mkdb::fail(QStringLiteral("%1: %2 twice").arg(quelle, wort));
        z.setzen(QStringLiteral("Vorkommen"), v);
        // Stored with one blank behind the word. obereAufloesen trims the names it reads back, so
        // parents are still found.
        z.setzen(QStringLiteral("Namen"), wort + QLatin1Char(' '));
        z.setzen(QStringLiteral("Soundex"), Soundexmodul::Soundex_bilden(wort));
        const QString tag = z.text(QStringLiteral("Namenstag")).trimmed();
        if (tag.isEmpty()) {
            // A row without a name day gets this placeholder instead of an empty text.
            z.setzen(QStringLiteral("Namenstag"), QStringLiteral("__-__"));
        } else if (!QDate::fromString(QStringLiteral("2000-") + tag, QStringLiteral("yyyy-MM-dd")).isValid()) {
            return mkdb::fail(QStringLiteral("%1: %2: name day %3 is no mm-dd").arg(quelle, wort, tag));
        }
    }
    if (!obereAufloesen(zeilen, QStringLiteral("Namen"), QStringLiteral("Obername"), ober, quelle))
        return 1;
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        SchemaBegleit::anlegen(d, Datenbank::Namen);
        db::Transaction tr(d);
        for (const mkdb::Zeile& z : zeilen)
            z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// ---- Orte.mdb ----

int orte(const QString& quelle, const QString& ziel)
{
    const Schema::Tabelle& t = *SchemaBegleit::tabelle(Datenbank::Orte, QStringLiteral("Ort"));
    std::vector<mkdb::Zeile> zeilen;
    std::vector<QString> ober;
    if (!mitOberspalte(quelle, t, QStringLiteral("Oberort"), zeilen, ober))
        return 1;
    // Unlike the names, places may repeat: towns of the same name under different parents are
    // kept, and a child belongs to the nearest one listed above it. The order of the source
    // therefore carries meaning.
    for (mkdb::Zeile& z : zeilen) {
        const QString name = z.text(QStringLiteral("Name")).trimmed();
        if (name.isEmpty())
            return mkdb::fail(quelle + QStringLiteral(": a place without a name"));
        // Stored trimmed, without the blank that the name reference puts behind its words.
        z.setzen(QStringLiteral("Name"), name);
    }
    if (!obereAufloesen(zeilen, QStringLiteral("Name"), QStringLiteral("Oberort"), ober, quelle))
        return 1;
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        SchemaBegleit::anlegen(d, Datenbank::Orte);
        db::Transaction tr(d);
        for (const mkdb::Zeile& z : zeilen)
            z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// ---- notes reference ----

int notizen(const QString& quelle, const QString& ziel)
{
    const Schema::Tabelle& t = *SchemaBegleit::tabelle(Datenbank::Notizen, QStringLiteral("Referenz"));
    std::vector<mkdb::Zeile> zeilen;
    std::vector<QString> ober;
    if (!mitOberspalte(quelle, t, QStringLiteral("Oberreferenz"), zeilen, ober))
        return 1;
    // Names must be unique over the whole plan, ignoring case, even under different parents; each
    // parent name thus has only one possible match.
    std::set<QString> gesehen;
    for (mkdb::Zeile& z : zeilen) {
        const QString name = z.text(QStringLiteral("Name")).trimmed();
        if (name.isEmpty())
            return mkdb::fail(quelle + QStringLiteral(": an entry without a name"));
        // The copy into a family database finds an entry by its name.
        if (!gesehen.insert(name.toLower()).second)
            return mkdb::fail(QStringLiteral("%1: %2 twice").arg(quelle, name));
        z.setzen(QStringLiteral("Name"), name);
        // An entry without a memo stores a single blank, and a given memo stays as written.
        z.setzen(QStringLiteral("Memo"), blank(z.text(QStringLiteral("Memo"))));
    }
    if (!obereAufloesen(zeilen, QStringLiteral("Name"), QStringLiteral("Oberreferenz"), ober, quelle))
        return 1;
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        SchemaBegleit::anlegen(d, Datenbank::Notizen);
        db::Transaction tr(d);
        for (const mkdb::Zeile& z : zeilen)
            z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// Building these objects enters the commands before main runs. Each lambda checks the number of
// arguments first and answers a wrong one with -1, which makes main print the usage text given
// here.
const mkdb::Befehl b1{"ereignis", "<source folder> <target.mdb>",
                      [](const QStringList& a) { return a.size() == 2 ? ereignis(a[0], a[1]) : -1; }};
// Takes one argument more than the others, since the kinds come from a source of their own.
const mkdb::Befehl b2{"geschichte", "<source.tsv> <kinds.tsv> <target.mdb>",
                      [](const QStringList& a) { return a.size() == 3 ? geschichte(a[0], a[1], a[2]) : -1; }};
const mkdb::Befehl b3{"namen", "<source.tsv> <target.mdb>",
                      [](const QStringList& a) { return a.size() == 2 ? namen(a[0], a[1]) : -1; }};
const mkdb::Befehl b4{"orte", "<source.tsv> <target.mdb>",
                      [](const QStringList& a) { return a.size() == 2 ? orte(a[0], a[1]) : -1; }};
const mkdb::Befehl b5{"notizen", "<source.tsv> <target.mdb>",
                      [](const QStringList& a) { return a.size() == 2 ? notizen(a[0], a[1]) : -1; }};

}  // namespace
