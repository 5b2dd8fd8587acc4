/*
 * Reads, stores, adds and deletes event kinds, which are held as one row per kind in each language
 * table, with the same Index for the same kind in all of them. Reading and storing touch one table
 * named by the caller, while the search for a free number, adding and deleting run over the tables
 * that Ereignisartsprachen finds, so that the languages stay in step. Adding and deleting each put
 * their writes into one transaction. Table names go through sqlname before they enter a statement,
 * and the values that vary are bound as parameters.
 */
#include "ereignisartpflege.h"

#include "base/saetze/namen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"

#include <QFileInfo>

namespace ZIVIR1 {

namespace {

// A table name of the database as an SQL name (the names come from the database itself).
QString sqlname(const QString& tabelle)
{
    // A quote inside the name is doubled and the whole put in quotes, so a"b becomes "a""b" and
    // cannot end the identifier early.
    QString t = tabelle;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString mitBlank(const QString& s)
{
    // Trimming before adding the blank keeps repeated loading and saving from piling up blanks; an
    // empty text becomes a single blank.
    return s.trimmed() + u' ';
}

}  // namespace

QStringList Ereignisartsprachen(db::Database& ereignisdb)
{
    QStringList l;
    for (const QString& t : ereignisdb.tables())
        if (ereignisdb.field(t, QStringLiteral("Personenarten")) && ereignisdb.field(t, QStringLiteral("Index")))
            l << t;
    return l;
}

QString Ereignisarttabelle(db::Database& ereignisdb, const QString& sprache)
{
    // Upper and lower case do not matter in the comparison, but the table's own spelling is
    // returned. The fallback name is returned without a look whether that table exists.
    for (const QString& t : Ereignisartsprachen(ereignisdb))
        if (t.compare(sprache, Qt::CaseInsensitive) == 0)
            return t;
    return QStringLiteral("Deutsch");
}

std::optional<Ereignisartsatz> Ereignisart_lesen(db::Database& ereignisdb, const QString& tabelle, int index)
{
    // A table name cannot be a bound parameter, so arg puts it in place of %1; arg leaves ?1
    // alone, which is bound to the Index.
    auto ds =
        ereignisdb.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE [Index] = ?1").arg(sqlname(tabelle)), {db::Value(index)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    auto f = [&](const char* spalte) { return ds->field(QString::fromLatin1(spalte)); };
    Ereignisartsatz s;
    s.index = int(f("Index").toInt());
    s.art = f("Art").text();
    s.text_vor = mitBlank(f("Text_vor").text());
    s.text_nach = mitBlank(f("Text_nach").text());
    s.sortindex = f("sortIndex").isNull() ? 50 : int(f("sortIndex").toInt());
    s.level = int(f("Level").toInt());
    s.aenderbar = f("Aenderbar").toBool();
    // Kept as text so that an empty column can be told from 0 in the editor. Saving converts the
    // blank to 0, so an empty column holds 0 after the first save.
    s.intend = f("Intend").isNull() ? QStringLiteral(" ") : QString::number(f("Intend").toInt());
    s.maxhauptpersonen = f("maxhauptpersonen").isNull() ? 1 : int(f("maxhauptpersonen").toInt());
    s.txtzeichen = f("txtzeichen").text();
    s.gedtag = f("GedTag").isNull() || f("GedTag").text().isEmpty() ? QStringLiteral("EVEN") : f("GedTag").text();
    s.ereignisgrund = f("Ereignisgrund").text().trimmed();
    // The stored text " 1801 1805 " gives 1801 and 1805. The outer blanks yield no parts, and a
    // part that is not a number converts to 0 and is dropped.
    for (const QString& n : f("Personenarten").text().split(u' ', Qt::SkipEmptyParts))
        if (const int r = n.toInt(); r > 0)
            s.rollen << r;
    s.icon = f("Icon").bytes();
    s.icon_druck = f("Icon_Druck").bytes();
    return s;
}

bool Ereignisart_speichern(db::Database& ereignisdb, const QString& tabelle, const Ereignisartsatz& s)
{
    // The old row is read first because it shows that there is something to update and supplies
    // the name, tag and icon that are written back for a protected kind.
    auto alt = ereignisdb.openDynaset(
        QStringLiteral("SELECT Art, GedTag, Icon, Aenderbar FROM %1 WHERE [Index] = ?1").arg(sqlname(tabelle)),
        {db::Value(s.index)});
    if (alt->recordCount() == 0)
        return false;
    alt->moveFirst();
    // Name, screen icon and tag of a shipped kind are not the user's to change.
    const bool eigen = alt->field(QStringLiteral("Aenderbar")).toBool() || s.aenderbar;
    // Each role ends up between two blanks; a kind without roles stores one blank.
    QString rollen = QStringLiteral(" ");
    for (int n : s.rollen)
        rollen += QString::number(n) + u' ';
    const QString tag = s.gedtag.trimmed();
    // The blank is added before the cut: a text of nine characters keeps it, one of ten or more
    // loses it.
    QString zeichen = s.txtzeichen + u' ';
    zeichen.truncate(10);
    // A protected kind gets its stored Art, GedTag and Icon bound again, while its texts, sort
    // index, level, roles and Icon_Druck still change.
    ereignisdb.execute(
        QStringLiteral("UPDATE %1 SET Text_vor = ?1, Text_nach = ?2, sortIndex = ?3, Art = ?4, Level = ?5, Aenderbar = ?6, "
                       "Intend = ?7, maxhauptpersonen = ?8, txtzeichen = ?9, GedTag = ?10, Ereignisgrund = ?11, "
                       "Personenarten = ?12, Icon = ?13, Icon_Druck = ?14 WHERE [Index] = ?15")
            .arg(sqlname(tabelle)),
        {db::Value(s.text_vor), db::Value(s.text_nach), db::Value(s.sortindex),
         eigen ? db::Value(s.art) : alt->field(QStringLiteral("Art")), db::Value(s.level), db::Value(s.aenderbar),
         db::Value(int(s.intend.trimmed().toInt())), db::Value(s.maxhauptpersonen), db::Value(zeichen),
         eigen ? db::Value(tag.isEmpty() ? QStringLiteral(" ") : tag) : alt->field(QStringLiteral("GedTag")),
         db::Value(mitBlank(s.ereignisgrund)), db::Value(rollen), eigen ? db::Value(s.icon) : alt->field(QStringLiteral("Icon")),
         db::Value(s.icon_druck), db::Value(s.index)});
    return true;
}

int Ereignisart_freie_nummer(db::Database& ereignisdb, int start)
{
    int n = start;
    const QStringList tabellen = Ereignisartsprachen(ereignisdb);
    // After a hit the search begins again at the first table, because the raised number has not
    // been tested there. With 500 used in one table and 501 in another the result is 502. Without
    // language tables start itself comes back.
    for (bool belegt = true; belegt;) {
        belegt = false;
        for (const QString& t : tabellen)
            if (ereignisdb.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Index] = ?1").arg(sqlname(t)), {db::Value(n)})
                    .toInt() > 0) {
                belegt = true;
                ++n;
                break;
            }
    }
    return n;
}

int Ereignisart_anlegen(db::Database& ereignisdb, int start, int level)
{
    const int n = Ereignisart_freie_nummer(ereignisdb, start);
    db::Transaction tr(ereignisdb);
    for (const QString& t : Ereignisartsprachen(ereignisdb)) {
        // Sorted after the last kind: the kind lists show positions up to the number of kinds + 200 only.
        const qint64 sort =
            ereignisdb.scalar(QStringLiteral("SELECT COALESCE(MAX(sortIndex), 0) + 1 FROM %1").arg(sqlname(t))).toInt();
        // The sort index is worked out for each table, so a kind can stand at different positions
        // in two languages: a largest value of 70 gives 71, an empty table gives 1. Aenderbar
        // follows from the number, so 499 becomes a protected kind and 500 an own one.
        ereignisdb.execute(
            QStringLiteral("INSERT INTO %1 ([Index], Text_vor, Text_nach, sortIndex, Art, Level, Aenderbar, Intend, "
                           "GedTag, Personenarten, maxhauptpersonen, Ereignisgrund, txtzeichen) "
                           "VALUES (?1, ' ', ' ', ?4, '*******', ?2, ?3, 0, ' ', ' ', 1, ' ', ' ')")
                .arg(sqlname(t)),
            {db::Value(n), db::Value(level), db::Value(n >= Erste_eigene_Ereignisart), db::Value(sort)});
    }
    tr.commit();
    return n;
}

qint64 Ereignisart_benutzt(db::Database& kd, int index)
{
    return Saetze::Ereignisse::der_art(kd, index);
}

Loeschergebnis Ereignisart_loeschen(db::Database& ereignisdb, db::Database* kd, int index)
{
    const QStringList tabellen = Ereignisartsprachen(ereignisdb);
    bool gefunden = false, geschuetzt = false;
    // Every table is looked at before anything is deleted, and one table that marks the kind as
    // not changeable protects it in all of them.
    for (const QString& t : tabellen) {
        const db::Value a =
            ereignisdb.scalar(QStringLiteral("SELECT Aenderbar FROM %1 WHERE [Index] = ?1").arg(sqlname(t)), {db::Value(index)});
        // The count decides whether the row exists; by the flag alone a missing row could pass for
        // a protected one.
        const qint64 da =
            ereignisdb.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Index] = ?1").arg(sqlname(t)), {db::Value(index)})
                .toInt();
        if (da > 0) {
            gefunden = true;
            geschuetzt = geschuetzt || !a.toBool();
        }
    }
    if (!gefunden)
        return Loeschergebnis::Fehlt;
    // The order of the tests sets the answer: a protected kind that is also in use is reported as
    // Geschuetzt.
    if (geschuetzt)
        return Loeschergebnis::Geschuetzt;
    // kd may be null; the test for use is then left out.
    if (kd && Ereignisart_benutzt(*kd, index) > 0)
        return Loeschergebnis::Benutzt;
    db::Transaction tr(ereignisdb);
    for (const QString& t : tabellen)
        ereignisdb.execute(QStringLiteral("DELETE FROM %1 WHERE [Index] = ?1").arg(sqlname(t)), {db::Value(index)});
    tr.commit();
    return Loeschergebnis::Geloescht;
}

int Chroniklevel_zuruecksetzen(db::Database& kd, int art, int level)
{
    return Saetze::Ereignisse::level_setzen(kd, art, level);
}

std::vector<std::pair<int, QString>> Rollenliste()
{
    std::vector<std::pair<int, QString>> v;
    // Only odd numbers are asked for, at most 49. A skipped text leaves no gap in the list: with
    // 1803 blank, 1805 is the second entry, so a role has to be identified by its number and not
    // by its position.
    for (int n = 1801; n <= 1897; n += 2) {
        const QString t = Sprachemodul::T(n);
        if (t == QLatin1String("**ENDE**"))
            break;
        if (t.trimmed().isEmpty() || t.contains(QLatin1String("??")))
            continue;
        v.emplace_back(n, t);
    }
    return v;
}

bool Ereignisicon_erlaubt(const QString& datei)
{
    // Only the file name is tested, not the content: bild.bmp passes, bild.bmp.png does not.
    return QFileInfo(datei).fileName().toUpper().endsWith(QLatin1String(".BMP"));
}

}  // namespace ZIVIR1
