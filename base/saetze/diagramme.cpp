/*
 * Keeps charts and galleries: their head data, their drawings and the index rows saying which
 * records a drawing shows. A chart's drawing is text in its own Flowchart column. A gallery page
 * keeps its drawing in one Galerie_DS row, while rows with Flowchart 'X' name the pictures on that
 * page. Drawing and index describe the same content, so saving replaces both in one transaction
 * and removing a person has to edit both. person_entfernen and galerien_loeschen make several
 * writes without opening a transaction and need the caller's.
 */
#include "diagramme.h"

#include "intern.h"
#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"
#include "base/schema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

namespace Saetze::Diagramme {

std::optional<Galeriekopf> galerie(db::Database& kd, qint64 galerie)
{
    db::Statement q(kd, "SELECT Name, Quelle_Art, erfasst, geaendert FROM Galerie WHERE Counter = ?1");
    q.bind(1, galerie);
    if (!q.step())
        return std::nullopt;
    return Galeriekopf{q.text(0), q.text(1), q.real(2), q.real(3)};
}

bool baum_vorhanden(db::Database& kd, qint64 baum)
{
    return spalte(kd, "SELECT Counter FROM Baum WHERE Counter = ?1", baum).has_value();
}

QString baum_name(db::Database& kd, qint64 baum)
{
    return kd.scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).text().trimmed();
}

QString baum_vorlage(db::Database& kd, qint64 baum)
{
    return kd.scalar(QStringLiteral("SELECT INI FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).text().trimmed();
}

void baum_vorlage_setzen(db::Database& kd, qint64 baum, const QString& datei)
{
    schreiben(kd, Satzart::Baum, baum, Satzaenderung::Gespeichert, QStringLiteral("UPDATE Baum SET INI = ?1 WHERE Counter = ?2"),
              {db::Value(datei), db::Value(baum)});
}

std::optional<Daten> daten(db::Database& kd, bool galerie, qint64 nummer)
{
    // A table name cannot be bound, so there are two whole statements; both must select the same
    // columns in the same order.
    db::Statement q(kd, galerie ? "SELECT erfasst, geaendert FROM Galerie WHERE Counter = ?1"
                                : "SELECT erfasst, geaendert FROM Baum WHERE Counter = ?1");
    q.bind(1, nummer);
    if (!q.step())
        return std::nullopt;
    return Daten{q.real(0), q.real(1)};
}

qint64 galerien(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie")).toInt();
}

std::optional<QString> galerie_hintergrundbild(db::Database& kd, qint64 galerie)
{
    return text_der_zeile(kd, "SELECT Hintergrundbild FROM Galerie WHERE Counter = ?1", galerie);
}

void galerie_hintergrundbild_setzen(db::Database& kd, qint64 galerie, const QString& bild)
{
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Galerie SET Hintergrundbild = ?1 WHERE Counter = ?2"),
              {db::Value(bild), db::Value(galerie)});
}

std::optional<Hintergrund> baum_hintergrund(db::Database& kd, qint64 baum)
{
    db::Statement q(kd, "SELECT Hintergrundfarbe, Hintergrundbild FROM Baum WHERE Counter = ?1");
    q.bind(1, baum);
    if (!q.step())
        return std::nullopt;
    // Both columns are passed on as raw values, so an unset colour is not mistaken for colour 0.
    return Hintergrund{q.value(0), q.value(1)};
}

// Colour and picture are written together, so a caller changing one must pass the current value of
// the other.
void baum_hintergrund_setzen(db::Database& kd, qint64 baum, qint64 farbe, const QString& bild)
{
    schreiben(kd, Satzart::Baum, baum, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Baum SET Hintergrundfarbe = ?1, Hintergrundbild = ?2 WHERE Counter = ?3"),
              {db::Value(farbe), db::Value(bild), db::Value(baum)});
}

std::optional<Baumkopf> baumkopf(db::Database& kd, qint64 baum)
{
    db::Statement q(kd, "SELECT Name, Text, Quelle_Art, Bild, Quelle FROM Baum WHERE Counter = ?1");
    q.bind(1, baum);
    if (!q.step())
        return std::nullopt;
    // Only the kind is trimmed, since it is compared with single letters; name and text stay as
    // stored.
    return Baumkopf{q.text(0), q.text(1), q.text(2).trimmed(), q.integer(3), q.integer(4)};
}

// When a record has several charts, the one with the lowest number wins. A result of 0 means there
// is none.
qint64 baum_von(db::Database& kd, qint64 quelle, const QString& art)
{
    db::Statement q(kd, "SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = ?2 ORDER BY Counter LIMIT 1");
    q.bind(1, quelle);
    q.bind(2, art);
    return q.step() ? q.integer(0) : 0;
}

std::vector<qint64> personen(db::Database& kd, qint64 baum)
{
    // Grouping merges several boxes of one person, and MIN(rowid) places the person at the first
    // of them: index rows 4, 9, 4 give 4, 9. The join leaves out persons without a record.
    return nummern(kd,
                   QStringLiteral("SELECT B.quelle FROM Baum_DS AS B JOIN Daten AS P ON P.Counter = B.quelle "
                                  "WHERE B.Baum = ?1 AND B.Art = 'D' GROUP BY B.quelle ORDER BY MIN(B.rowid)"),
                   {db::Value(baum)});
}

namespace {

// The record number a box's tag string starts with (0 when none).
qint64 fuehrende_nummer(const QString& kennung)
{
    // "123|P|" gives 123 and "P12" gives 0. A run of digits too long for 64 bits also gives 0,
    // since toLongLong then fails.
    qsizetype i = 0;
    while (i < kennung.size() && kennung.at(i).isDigit())
        ++i;
    return i > 0 ? kennung.left(i).toLongLong() : 0;
}

}  // namespace

// Boxes refer to each other by position in the "boxes" array, so taking one out shifts the numbers
// of those behind it. The function therefore collects the boxes to drop, widens that set by
// groups, builds a table from old to new positions and rewrites groups and lines with it. It
// returns nullopt when there is nothing to change: text that does not parse, no object at the top,
// or no box of this person. Callers then leave the row as it is.
std::optional<QString> ohne_person(const QString& text, qint64 person)
{
    QJsonParseError fehler;
    QJsonDocument d = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    QJsonObject o = d.object();
    const QJsonArray boxen = o.value(QLatin1String("boxes")).toArray();
    std::set<int> weg;
    for (int i = 0; i < boxen.size(); ++i) {
        const QString u = boxen.at(i).toObject().value(QLatin1String("u")).toString();
        // Both tests are needed. The number alone would also hit a box of another kind with the
        // same number, and the marker alone would hit every person.
        if (u.contains(QLatin1String("|P|")) && fuehrende_nummer(u) == person)
            weg.insert(i);
    }
    if (weg.empty())
        return std::nullopt;
    // A group holding such a box goes whole.
    const QJsonArray gruppen = o.value(QLatin1String("groups")).toArray();
    // Lists a group's box positions: the one under "m" and the first element of each entry under
    // "x". A missing or non-numeric position becomes -1.
    auto mitglieder = [](const QJsonObject& g) {
        std::vector<int> v{g.value(QLatin1String("m")).toInt(-1)};
        for (const QJsonValue& x : g.value(QLatin1String("x")).toArray())
            v.push_back(x.toArray().at(0).toInt(-1));
        return v;
    };
    for (const QJsonValue& g : gruppen) {
        const std::vector<int> m = mitglieder(g.toObject());
        if (std::any_of(m.begin(), m.end(), [&weg](int i) { return weg.count(i) > 0; }))
            weg.insert(m.begin(), m.end());
    }
    // Members without a position were noted as -1, which is no box.
    weg.erase(-1);
    // Maps old to new positions, with -1 for a dropped box. With five boxes and weg holding 1 and
    // 3, neu becomes 0, -1, 1, -1, 2.
    std::vector<int> neu(size_t(boxen.size()), -1);
    QJsonArray bleiben;
    for (int i = 0; i < boxen.size(); ++i)
        if (!weg.count(i)) {
            neu[size_t(i)] = int(bleiben.size());
            bleiben.append(boxen.at(i));
        }
    // A missing or out-of-range position is answered like a dropped box, so damaged references
    // disappear instead of reading past the table.
    auto index = [&neu](const QJsonValue& v) {
        const int i = v.toInt(-1);
        return i >= 0 && size_t(i) < neu.size() ? neu[size_t(i)] : -1;
    };
    QJsonArray gruppen_neu;
    for (const QJsonValue& v : gruppen) {
        QJsonObject g = v.toObject();
        const int m = index(g.value(QLatin1String("m")));
        // A group cannot stand without its "m" box. This is also where the groups taken out whole
        // above are left behind.
        if (m < 0)
            continue;
        g.insert(QLatin1String("m"), m);
        QJsonArray x;
        for (const QJsonValue& e : g.value(QLatin1String("x")).toArray()) {
            QJsonArray a = e.toArray();
            const int i = index(a.at(0));
            if (i < 0)
                continue;
            // Only the position is exchanged; the other elements of the entry are carried over.
            a.replace(0, i);
            x.append(a);
        }
        g.insert(QLatin1String("x"), x);
        gruppen_neu.append(g);
    }
    QJsonArray linien;
    for (const QJsonValue& v : o.value(QLatin1String("lines")).toArray()) {
        QJsonArray l = v.toArray();
        const int von = index(l.at(0)), nach = index(l.at(1));
        if (von < 0 || nach < 0)
            continue;
        l.replace(0, von);
        l.replace(1, nach);
        linien.append(l);
    }
    // insert replaces the three arrays under their old keys; other keys of the drawing stay in the
    // object.
    o.insert(QLatin1String("boxes"), bleiben);
    o.insert(QLatin1String("groups"), gruppen_neu);
    o.insert(QLatin1String("lines"), linien);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Reads everything first and writes afterwards, so no query is still stepping through a table
// while its rows change. The block scopes end each statement before the first write.
void person_entfernen(db::Database& kd, qint64 person)
{
    const std::vector<db::Value> n{db::Value(person)};
    // This only narrows the search: for person 12 the pattern "12|" also finds "112|". ohne_person
    // then compares the whole number, and rows where it finds nothing are not written.
    const QString muster = QString::number(person) + u'|';
    struct Text {
        qint64 satz;
        qint64 rowid;
        QString text;
    };
    std::vector<Text> baeume, seiten;
    {
        db::Statement q(kd, "SELECT rowid, Counter, Flowchart FROM Baum WHERE instr(Flowchart, ?1) > 0");
        q.bind(1, muster);
        while (q.step())
            if (auto t = ohne_person(q.text(2), person))
                baeume.push_back({q.integer(1), q.integer(0), *t});
    }
    {
        // Rows with 'X' hold a picture link and no drawing. A NULL drawing drops out too, because
        // a comparison with NULL is not true.
        db::Statement q(kd,
                        "SELECT rowid, Galerie, Flowchart FROM Galerie_DS WHERE Flowchart <> 'X' AND instr(Flowchart, ?1) > 0");
        q.bind(1, muster);
        while (q.step())
            if (auto t = ohne_person(q.text(2), person))
                seiten.push_back({q.integer(1), q.integer(0), *t});
    }
    // The index is searched on its own, since it may name the person where the drawing has no box
    // for them, and the other way round.
    std::set<qint64> geaendert_baum, geaendert_galerie;
    {
        db::Statement q(kd, "SELECT DISTINCT Baum FROM Baum_DS WHERE Art = 'D' AND Quelle = ?1");
        q.bind(1, person);
        while (q.step())
            geaendert_baum.insert(q.integer(0));
    }
    {
        db::Statement q(kd, "SELECT DISTINCT Galerie FROM Galerie_DS WHERE Quelle_Art = 'D' AND Quelle = ?1");
        q.bind(1, person);
        while (q.step())
            geaendert_galerie.insert(q.integer(0));
    }
    for (const Text& t : baeume) {
        schreiben(kd, Satzart::Baum, t.satz, Satzaenderung::Gespeichert,
                  QStringLiteral("UPDATE Baum SET Flowchart = ?2 WHERE rowid = ?1"), {db::Value(t.rowid), db::Value(t.text)});
    }
    // A gallery has many rows, so the page is addressed by rowid, while the announcement names the
    // gallery.
    for (const Text& t : seiten) {
        schreiben(kd, Satzart::Galerie, t.satz, Satzaenderung::Gespeichert,
                  QStringLiteral("UPDATE Galerie_DS SET Flowchart = ?2 WHERE rowid = ?1"),
                  {db::Value(t.rowid), db::Value(t.text)});
    }
    // the charts and galleries that showed the person, each announced as saved
    for (qint64 b : geaendert_baum)
        schreiben(kd, Satzart::Baum, b, Satzaenderung::Gespeichert,
                  QStringLiteral("DELETE FROM Baum_DS WHERE Baum = ?2 AND Art = 'D' AND Quelle = ?1"), {n[0], db::Value(b)});
    // One delete per gallery covers all pages on which the person is indexed.
    for (qint64 g : geaendert_galerie)
        schreiben(kd, Satzart::Galerie, g, Satzaenderung::Gespeichert,
                  QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie = ?2 AND Quelle_Art = 'D' AND Quelle = ?1"),
                  {n[0], db::Value(g)});
}

// Takes the index rows along and clears the references that persons and families hold to the
// chart, all in one transaction.
void baum_loeschen(db::Database& kd, qint64 baum)
{
    const std::vector<db::Value> n{db::Value(baum)};
    db::Transaction t(kd);
    schreiben(kd, Satzart::Baum, baum, Satzaenderung::Geloescht,
              {"DELETE FROM Baum_DS WHERE Baum = ?1", "DELETE FROM Baum WHERE Counter = ?1"}, n);
    // Without these two updates, persons and families would keep the number of a chart that is
    // gone. 0 means no chart; baumliste tests for values above it.
    schreiben_wenn_geaendert(kd, Satzart::Baum, baum, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Daten SET Ahnentafel = 0 WHERE Ahnentafel = ?1"), n);
    schreiben_wenn_geaendert(kd, Satzart::Baum, baum, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Familie SET Ahnentafel = 0 WHERE Ahnentafel = ?1"), n);
    t.commit();
}

void galerie_loeschen(db::Database& kd, qint64 galerie)
{
    const std::vector<db::Value> n{db::Value(galerie)};
    db::Transaction t(kd);
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Geloescht,
              {"DELETE FROM Galerie_DS WHERE Galerie = ?1", "DELETE FROM Galerie WHERE Counter = ?1"}, n);
    t.commit();
}

namespace {

// Serves charts and galleries alike; tabelle supplies the table name, which cannot be bound. The
// name is cut to 255 characters.
bool umbenennen(db::Database& kd, Satzart art, qint64 satz, const QString& name)
{
    db::Transaction t(kd);
    // No changed row means there is no such record; the function then leaves without a commit.
    if (schreiben_wenn_geaendert(kd, art, satz, Satzaenderung::Gespeichert,
                                 QStringLiteral("UPDATE %1 SET Name = ?1 WHERE Counter = ?2").arg(tabelle(art)),
                                 {db::Value(name.left(255)), db::Value(satz)}) == 0)
        return false;
    t.commit();
    return true;
}

}  // namespace

bool baum_umbenennen(db::Database& kd, qint64 baum, const QString& name)
{
    return umbenennen(kd, Satzart::Baum, baum, name);
}

bool galerie_umbenennen(db::Database& kd, qint64 galerie, const QString& name)
{
    return umbenennen(kd, Satzart::Galerie, galerie, name);
}

void galerien_loeschen(db::Database& kd, qint64 quelle, const QString& quelle_art)
{
    // The numbers are fetched as a complete list before the loop starts deleting from the same
    // table.
    for (qint64 g : nummern(kd, QStringLiteral("SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2"),
                            {db::Value(quelle), db::Value(quelle_art)})) {
        schreiben_wenn_geaendert(kd, Satzart::Galerie, g, Satzaenderung::Geloescht,
                                 QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie = ?1"), {db::Value(g)});
        satz_loeschen(kd, Satzart::Galerie, g);
    }
}

// Replaces the whole index instead of comparing old and new. verweise must therefore be complete:
// whatever it lacks is no longer found through the index, and an empty list leaves none.
void baum_speichern(db::Database& kd, qint64 baum, const QString& text, const std::vector<Baumverweis>& verweise)
{
    db::Transaction t(kd);
    schreiben(kd, Satzart::Baum, baum, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Baum SET Flowchart = ?1, geaendert = ?2 WHERE Counter = ?3"),
              {db::Value(text), db::Value::fromDateTime(QDateTime::currentDateTime()), db::Value(baum)});
    schreiben(kd, Satzart::Baum, baum, Satzaenderung::Gespeichert, QStringLiteral("DELETE FROM Baum_DS WHERE Baum = ?1"),
              {db::Value(baum)});
    // One statement is prepared and bound anew for each link. The rows go in in the order of
    // verweise, which personen later reads back through rowid.
    Schreibanweisung zeile(kd, Satzart::Baum, Satzaenderung::Gespeichert,
                           QStringLiteral("INSERT INTO Baum_DS (Baum, Art, Quelle) VALUES (?1, ?2, ?3)"));
    for (const Baumverweis& v : verweise)
        zeile.bind(1, baum).bind(2, v.art).bind(3, v.satz).ausfuehren(baum);
    t.commit();
}

// Rewrites one page and leaves the others alone. Saving page 2 with pictures 5 and 8 leaves three
// rows for it: one with the drawing and two with 'X'.
void galerieseite_speichern(db::Database& kd, qint64 galerie, int p, const QString& text, const std::vector<qint64>& bilder)
{
    db::Transaction t(kd);
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Galerie SET geaendert = ?1 WHERE Counter = ?2"),
              {db::Value::fromDateTime(QDateTime::currentDateTime()), db::Value(galerie)});
    // This removes the drawing row and the picture rows of the page together, so both kinds have
    // to be written again below.
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2"),
              {db::Value(galerie), db::Value(qint64(p))});
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (?1, ?2, ?3)"),
              {db::Value(galerie), db::Value(qint64(p)), db::Value(text)});
    // The 'X' marks these rows as picture links; seitentext skips them when it looks for the
    // drawing.
    Schreibanweisung zeile(
        kd, Satzart::Galerie, Satzaenderung::Gespeichert,
        QStringLiteral("INSERT INTO Galerie_DS (Galerie, Quelle, Quelle_Art, Seite, Flowchart) VALUES (?1, ?2, 'B', ?3, 'X')"));
    for (qint64 b : bilder)
        zeile.bind(1, galerie).bind(2, b).bind(3, p).ausfuehren(galerie);
    t.commit();
}

// Puts the new page behind page p. With pages 1, 2, 3 and p = 1, the old 2 and 3 become 3 and 4
// and the new page is 2.
void galerieseite_einfuegen(db::Database& kd, qint64 galerie, int p, const QString& text)
{
    db::Transaction t(kd);
    // The shift has to come before the insert; the new row has page p + 1 and would otherwise be
    // moved as well.
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Galerie_DS SET Seite = Seite + 1 WHERE Galerie = ?1 AND Seite > ?2"),
              {db::Value(galerie), db::Value(qint64(p))});
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (?1, ?2, ?3)"),
              {db::Value(galerie), db::Value(qint64(p + 1)), db::Value(text)});
    t.commit();
}

// Closes the gap after deleting: with pages 1, 2, 3 and p = 2, page 3 becomes page 2.
void galerieseite_loeschen(db::Database& kd, qint64 galerie, int p)
{
    db::Transaction t(kd);
    // The delete has to come first. After the shift, the following page would carry number p and
    // be deleted in its place.
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2"),
              {db::Value(galerie), db::Value(qint64(p))});
    schreiben(kd, Satzart::Galerie, galerie, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Galerie_DS SET Seite = Seite - 1 WHERE Galerie = ?1 AND Seite > ?2"),
              {db::Value(galerie), db::Value(qint64(p))});
    t.commit();
}

// Copies a chart as a chart of kind 'S' for the family, with a new number, name and dates. ersetzt
// is 0 or a chart to delete first; it must not be baum itself, because the copy is read from baum
// after that deletion.
qint64 baum_kopieren_familie(db::Database& kd, qint64 baum, qint64 familie, const QString& name, qint64 ersetzt)
{
    // The columns taken over unchanged. One name has an umlaut, which is why the list is built
    // with fromUtf8.
    static const char* const spalten[] = {"Flowchart", "linien_priorität", "Textumfang", "Text", "baumtext",
                                          "Bild",      "Hintergrundfarbe", "INI"};
    QString liste;
    for (const char* s : spalten)
        liste += (liste.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromUtf8(s);
    db::Transaction t(kd);
    if (ersetzt != 0)
        baum_loeschen(kd, ersetzt);
    const qint64 neu = Datensatz::naechster_Counter(kd, QStringLiteral("Baum"));
    const db::Value jetzt = db::Value::fromDateTime(QDateTime::currentDateTime());
    // The list is inserted twice through %1, so target and source columns are in the same order.
    // ?4 serves both dates. If baum does not exist, the SELECT yields no row to insert.
    schreiben(kd, Satzart::Baum, neu, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle_Art, Quelle, erfasst, geaendert, Chronik, %1) "
                             "SELECT ?1, ?2, 'S', ?3, ?4, ?4, 'T', %1 FROM Baum WHERE Counter = ?5")
                  .arg(liste),
              {db::Value(neu), db::Value(name.left(255)), db::Value(familie), jetzt, db::Value(baum)});
    // the index rows of the copied boxes, so that the picture and check windows find the copy too
    QString felder;
    // Taking the columns from the schema means a column added to Baum_DS there is copied without a
    // change here. Baum is left out because it receives the new number. Each name brings its own
    // leading comma, so fields Art and Quelle give "(Baum, Art, Quelle) SELECT ?1, Art, Quelle".
    if (const Schema::Tabelle* ds = Schema::tabelle(QStringLiteral("Baum_DS")))
        for (const Schema::Feld& f : ds->felder)
            if (f.name != QLatin1String("Baum"))
                felder += QStringLiteral(", ") + f.name;
    schreiben(kd, Satzart::Baum, neu, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Baum_DS (Baum%1) SELECT ?1%1 FROM Baum_DS WHERE Baum = ?2").arg(felder),
              {db::Value(neu), db::Value(baum)});
    t.commit();
    return neu;
}

void galerienamen_nachtragen(db::Database& kd)
{
    // Only NULL names are filled; a blank name stays as it is.
    still_schreiben(kd, Still::Ausbesserung, QStringLiteral("UPDATE Galerie SET Name = ?1 WHERE Name IS NULL"),
                    {db::Value(QStringLiteral("???"))});
}

qint64 galerie_anlegen(db::Database& kd, qint64 quelle, const QString& quelle_art, const db::Value& name,
                       const db::Value& hintergrundbild)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Galerie"));
    const db::Value jetzt = db::Value::fromDateTime(QDateTime::currentDateTime());
    // A Null name is passed on as Null instead of becoming text, and galerienamen_nachtragen can
    // find it later. Other names are cut to 255 characters.
    schreiben(kd, Satzart::Galerie, n, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Galerie (Counter, erfasst, geaendert, Quelle, Name, Quelle_Art, Hintergrundbild) "
                             "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6)"),
              {db::Value(n), jetzt, db::Value(quelle), name.isNull() ? name : db::Value(name.text().left(255)),
               db::Value(quelle_art), hintergrundbild});
    return n;
}

std::optional<Zeichnung> zeichnung(db::Database& kd, qint64 baum)
{
    db::Statement q(kd, "SELECT Quelle, Quelle_Art, Flowchart, Textumfang FROM Baum WHERE Counter = ?1");
    q.bind(1, baum);
    if (!q.step())
        return std::nullopt;
    return Zeichnung{q.integer(0), q.text(1).trimmed(), q.text(2), q.text(3)};
}

namespace {

// Each query must yield number, name and kind in this order. muster is a pointer because some
// queries have no placeholder, and binding is then skipped.
std::vector<Listenzeile> listenzeilen(db::Database& kd, const char* sql, const QString* muster = nullptr)
{
    std::vector<Listenzeile> v;
    db::Statement q(kd, sql);
    if (muster)
        q.bind(1, db::Value(*muster));
    while (q.step())
        v.push_back({q.integer(0), q.text(1), q.text(2).trimmed()});
    return v;
}

}  // namespace

std::vector<Listenzeile> baumliste(db::Database& kd)
{
    // Lists only charts whose owner still exists, and each kind finds its owner differently. 'S'
    // and 'D' look up Quelle among families and persons. 'F' also wants a chart number set on the
    // family. 'A' ignores Quelle and looks for a person whose Ahnentafel names this chart. Charts
    // of another kind do not appear.
    return listenzeilen(
        kd, "SELECT b.Counter, b.Name, b.Quelle_Art FROM Baum b WHERE "
            "(TRIM(b.Quelle_Art) = 'S' AND EXISTS (SELECT 1 FROM Familie f WHERE f.Counter = b.Quelle)) OR "
            "(TRIM(b.Quelle_Art) = 'F' AND EXISTS (SELECT 1 FROM Familie f WHERE f.Counter = b.Quelle AND f.Ahnentafel > 0)) OR "
            "(TRIM(b.Quelle_Art) = 'A' AND EXISTS (SELECT 1 FROM Daten d WHERE d.Ahnentafel = b.Counter)) OR "
            "(TRIM(b.Quelle_Art) = 'D' AND EXISTS (SELECT 1 FROM Daten d WHERE d.Counter = b.Quelle)) ORDER BY b.rowid");
}

std::vector<Listenzeile> baumliste(db::Database& kd, const QString& muster)
{
    // One bound pattern serves both uses of ?1. This search does not look at owners, so it can
    // return charts that the list without a pattern leaves out.
    return listenzeilen(kd, "SELECT Counter, Name, Quelle_Art FROM Baum WHERE Name LIKE ?1 OR Text LIKE ?1 ORDER BY rowid",
                        &muster);
}

std::vector<Listenzeile> galerieliste(db::Database& kd)
{
    return listenzeilen(kd, "SELECT Counter, Name, Quelle_Art FROM Galerie ORDER BY rowid");
}

std::vector<Listenzeile> galerieliste(db::Database& kd, const QString& muster)
{
    return listenzeilen(kd, "SELECT Counter, Name, Quelle_Art FROM Galerie WHERE Name LIKE ?1 ORDER BY rowid", &muster);
}

// Writes the same column as baum_vorlage_setzen, but passes on the result of Satz::aendern.
bool baum_vorlage_aendern(db::Database& kd, qint64 baum, const QString& datei)
{
    return Satz::aendern(kd, Satzart::Baum, baum, {{QStringLiteral("INI"), db::Value(datei)}});
}

std::optional<QString> seitentext(db::Database& kd, qint64 galerie, int p)
{
    // The IS NULL test is needed because NULL <> 'X' is not true in SQL, and a page with an unset
    // drawing would seem missing. A page made up only of 'X' rows gives nullopt; altbilder reads
    // those.
    db::Statement q(kd, "SELECT Flowchart FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2 "
                        "AND (Flowchart IS NULL OR Flowchart <> 'X') ORDER BY rowid");
    q.bind(1, galerie).bind(2, p);
    if (!q.step())
        return std::nullopt;
    return q.text(0);
}

bool seite_vorhanden(db::Database& kd, qint64 galerie, int p)
{
    // Any row counts, including picture links, so a page can exist here while seitentext finds no
    // drawing.
    return !kd.scalar(QStringLiteral("SELECT Galerie FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2 LIMIT 1"),
                      {db::Value(galerie), db::Value(qint64(p))})
                .isNull();
}

bool hat_seiten(db::Database& kd, qint64 galerie)
{
    return spalte(kd, "SELECT Galerie FROM Galerie_DS WHERE Galerie = ?1 LIMIT 1", galerie).has_value();
}

std::optional<qint64> letzte_seite(db::Database& kd, qint64 galerie)
{
    // MAX over no rows still returns one row, holding NULL; this is how a gallery without pages is
    // recognised.
    const db::Value v = kd.scalar(QStringLiteral("SELECT MAX(Seite) FROM Galerie_DS WHERE Galerie = ?1"), {db::Value(galerie)});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<db::Value> galerie_hintergrund(db::Database& kd, qint64 galerie)
{
    // Hands out the raw column value, where galerie_hintergrundbild gives text.
    return spalte(kd, "SELECT Hintergrundbild FROM Galerie WHERE Counter = ?1", galerie);
}

std::optional<qint64> galerie_von(db::Database& kd, qint64 quelle, const QString& art)
{
    // The lowest number comes first when the record has several galleries. Unlike baum_von, which
    // returns 0, a missing one gives nullopt.
    const db::Value v =
        kd.scalar(QStringLiteral("SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2 ORDER BY Counter"),
                  {db::Value(quelle), db::Value(art)});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::vector<Altbild> altbilder(db::Database& kd, qint64 galerie, int p)
{
    // A flag is set for any number other than 0, so -1 counts as true; Null counts as false.
    auto wahr = [](const db::Value& v) { return !v.isNull() && v.toInt() != 0; };
    db::Statement q(kd, "SELECT Quelle, X, Y, Faktor, Text, Text_Ausgabe, Font, font_size, Font_Bold, "
                        "Font_kursiv, Font_Underline, Font_Strich, Font_color FROM Galerie_DS "
                        "WHERE Galerie = ?1 AND Seite = ?2 AND Flowchart = 'X' ORDER BY rowid");
    q.bind(1, galerie).bind(2, p);
    std::vector<Altbild> v;
    // The colour, column 12, is read ahead of the flags in 8 to 11 because the struct orders them
    // that way. An unset Faktor becomes 100; rows from galerieseite_speichern are such a case,
    // since it does not write that column.
    while (q.step())
        v.push_back({q.integer(0), q.real(1), q.real(2), int(q.isNull(3) ? 100 : q.integer(3)), q.text(4), q.text(5), q.text(6),
                     q.value(7), q.value(12), wahr(q.value(8)), wahr(q.value(9)), wahr(q.value(10)), wahr(q.value(11))});
    return v;
}

std::vector<Eintrag> tafelpersonen(db::Database& kd, qint64 baum, bool familien)
{
    // With familien the path runs from the chart's families over their 'F' links to the persons,
    // and DISTINCT merges someone who belongs to two of these families. Otherwise the person's own
    // Ahnentafel decides. Neither query fixes an order.
    db::Statement q(kd, familien ? "SELECT DISTINCT d.Counter, d.listname FROM Familie f JOIN Daten_DS l ON l.Quelle = f.Counter "
                                   "AND l.Art = 'F' JOIN Daten d ON d.Counter = l.Ziel WHERE f.Ahnentafel = ?1"
                                 : "SELECT Counter, listname FROM Daten WHERE Ahnentafel = ?1");
    q.bind(1, baum);
    std::vector<Eintrag> v;
    while (q.step())
        v.push_back({q.integer(0), q.text(1)});
    return v;
}

bool galerieseite_da(db::Database& kd, qint64 galerie, int p)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2"),
                     {db::Value(galerie), db::Value(qint64(p))})
               .toInt() > 0;
}

std::optional<Personenbox> personenbox(db::Database& kd, qint64 person)
{
    db::Statement s(kd, "SELECT Vater, Mutter, Bild FROM Daten WHERE Counter = ?1");
    s.bind(1, person);
    if (!s.step())
        return std::nullopt;
    return Personenbox{s.integer(0), s.integer(1), s.integer(2)};
}

std::vector<qint64> kinder(db::Database& kd, qint64 person)
{
    // person should not be 0, since that would match rows that store 0 for a missing parent.
    return nummern(kd, QStringLiteral("SELECT Counter FROM Daten WHERE Vater = ?1 OR Mutter = ?1"), {db::Value(person)});
}

// Walks the family tree breadth first, upwards through parents or downwards through children. The
// list is both result and queue: it starts with the person, and each entry is looked up in turn.
// If 1 has parents 2 and 3, and 2 has parents 4 and 0, the result is 1, 2, 3, 4.
std::vector<qint64> verwandte(db::Database& kd, qint64 person, bool vorfahren)
{
    std::vector<qint64> liste{person};
    // Keeps out relatives reached by two paths, and also ends the walk if the records form a
    // circle.
    std::set<qint64> drin{person};
    db::Statement s(kd, vorfahren ? "SELECT Vater, Mutter FROM Daten WHERE Counter = ?1"
                                  : "SELECT Counter FROM Daten WHERE Vater = ?1 OR Mutter = ?1");
    // The size is read anew on each turn because the loop appends to the list. Access goes by
    // index, since push_back may move the elements.
    for (size_t i = 0; i < liste.size(); ++i) {
        s.bind(1, liste[i]);
        std::vector<qint64> neu;
        while (s.step()) {
            neu.push_back(s.integer(0));
            if (vorfahren)
                neu.push_back(s.integer(1));
        }
        // The statement must be reset before the next turn can bind another number.
        s.reset();
        for (qint64 n : neu)
            if (n != 0 && drin.insert(n).second)
                liste.push_back(n);
    }
    return liste;
}

}  // namespace Saetze::Diagramme

namespace Saetze::Diagramme {

std::vector<Quellbaum> quellbaeume(db::Database& kd)
{
    // Charts of the same name have no fixed order among themselves.
    db::Statement st(kd, "SELECT Name, Quelle, Quelle_Art FROM Baum WHERE Quelle_Art = 'S' OR Quelle_Art = 'D' ORDER BY Name");
    return zeilen_von<Quellbaum>(st, [](const db::Statement& q) -> Quellbaum { return {q.text(0), q.integer(1), q.text(2)}; });
}

bool mit_fehlender_person(db::Database& kd, qint64 baum, const QString& art)
{
    // Existence is tested against Daten whatever art is, so art has to be a kind whose Quelle is a
    // person number. With index rows for 4 and 9 and only person 4 on record, the answer is true;
    // a chart without rows of that kind gives false.
    db::Statement st(kd, "SELECT 1 FROM Baum_DS AS B WHERE B.Baum = ?1 AND B.Art = ?2 AND "
                         "(B.Quelle = 0 OR NOT EXISTS (SELECT 1 FROM Daten WHERE Counter = B.Quelle)) LIMIT 1");
    st.bind(1, baum).bind(2, art);
    return st.step();
}

}  // namespace Saetze::Diagramme
