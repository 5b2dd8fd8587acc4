/*
 * Builds and runs the reading queries behind reports and record lists. The first half puts the
 * condition for chosen persons into fixed statements, for walks along parent links and for sorted
 * lists. The second half assembles a Listenabfrage step by step: a starting function, then
 * conditions, then ordnen, and finally abfragezeilen runs it. SQL text and bound values grow
 * together, so placeholders must come from bind.
 */
#include "berichte.h"

#include "adresse_satz.h"
#include "bild_satz.h"
#include "dokument_satz.h"
#include "erfassung.h"
#include "name_satz.h"
#include "namenszeichen.h"
#include "notiz_satz.h"
#include "ort_satz.h"
#include "personenfilter.h"
#include "stichwort_satz.h"

#include <QStringList>

namespace Saetze::Personen {

namespace {

// The condition the chosen persons meet, in brackets; it binds no value.
QString gewaehlt_bedingung()
{
    std::vector<db::Value> werte;
    const QString w = Personenfilter().gewaehlt(true).bedingung(werte);
    // The callers splice this text into statements with their own numbering and bind nothing for
    // it, so a filter that added a value would leave a placeholder unfilled or clash with ?1.
    Q_ASSERT(werte.empty());
    return u'(' + w + u')';
}

}  // namespace

// ?1 stands twice in the first statement, so one bind covers father and mother; the brackets keep
// the OR from bypassing the chosen condition.
Wahlwalk::Wahlwalk(db::Database& kd)
    : m_kinder(kd, QStringLiteral("SELECT Counter FROM Daten WHERE (vater = ?1 OR mutter = ?1) AND ") + gewaehlt_bedingung() +
                       QStringLiteral(" ORDER BY geburtsdatum")),
      m_eltern(kd, "SELECT vater, mutter FROM Daten WHERE Counter = ?1"),
      m_gewaehlt(kd, QStringLiteral("SELECT Counter FROM Daten WHERE Counter = ?1 AND ") + gewaehlt_bedingung())
{}

std::vector<qint64> Wahlwalk::kinder(qint64 person)
{
    m_kinder.bind(1, person);
    std::vector<qint64> l;
    while (m_kinder.step())
        l.push_back(m_kinder.integer(0));
    return l;
}

std::optional<std::pair<qint64, qint64>> Wahlwalk::eltern(qint64 person)
{
    m_eltern.bind(1, person);
    std::optional<std::pair<qint64, qint64>> r;
    if (m_eltern.step())
        r.emplace(m_eltern.integer(0), m_eltern.integer(1));
    // One step reads the single row wanted, so the statement is reset by hand before the next
    // person is bound.
    m_eltern.reset();
    return r;
}

bool Wahlwalk::gewaehlt(qint64 person)
{
    m_gewaehlt.bind(1, person);
    const bool ja = m_gewaehlt.step();
    m_gewaehlt.reset();
    return ja;
}

std::vector<Geburtszeile> gewaehlte_nach_geburt(db::Database& kd)
{
    db::Statement q(kd, QStringLiteral("SELECT Counter, geburtsdatum, geburt_XX FROM Daten WHERE ") + gewaehlt_bedingung() +
                            QStringLiteral(" ORDER BY geburtsdatum, rowid"));
    std::vector<Geburtszeile> l;
    while (q.step())
        l.push_back({q.integer(0), q.value(1), q.text(2)});
    return l;
}

std::vector<Namenszeile> gewaehlte_nach_namen(db::Database& kd, bool nachNachname)
{
    // Both variants select three columns so that the loop can read the same positions. By list
    // name the sort runs through listname_ordnung(), so ordnung holds the stored text, not the
    // sort expression.
    db::Statement q(kd, (nachNachname ? QStringLiteral("SELECT Counter, nnamen, listname FROM Daten WHERE ")
                                      : QStringLiteral("SELECT Counter, listname, listname FROM Daten WHERE ")) +
                            gewaehlt_bedingung() +
                            (nachNachname ? QStringLiteral(" ORDER BY nnamen, rowid")
                                          : (QStringLiteral(" ORDER BY ") + listname_ordnung() + QStringLiteral(", rowid"))));
    std::vector<Namenszeile> l;
    while (q.step())
        l.push_back({q.integer(0), q.text(1), q.text(2)});
    return l;
}

}  // namespace Saetze::Personen

namespace Saetze {

QString listenspalte(Satzart art)
{
    switch (art) {
    case Satzart::Person: return Personen::listenspalte();
    case Satzart::Familie: return Familien::listenspalte();
    case Satzart::Ereignis: return Ereignisse::listenspalte();
    case Satzart::Dokument: return Dokumente::listenspalte();
    case Satzart::Bild: return Bilder::listenspalte();
    case Satzart::Name: return Namen::listenspalte();
    case Satzart::Ort: return Orte::listenspalte();
    case Satzart::Notiz: return Notizen::listenspalte();
    case Satzart::Adresse: return Adressen::listenspalte();
    case Satzart::Stichwort: return Stichwoerter::listenspalte();
    // Charts and galleries have no column function here and fall through to Name below.
    case Satzart::Baum:
    case Satzart::Galerie: break;
    }
    return QStringLiteral("Name");
}

}  // namespace Saetze

namespace Saetze::Satz {

QString Listenabfrage::bind(const db::Value& v)
{
    // Pushing first makes size() the one-based number: with two values held, the next becomes ?3.
    werte.push_back(v);
    return QStringLiteral("?%1").arg(werte.size());
}

Listenabfrage alle_zeilen(const QString& tabelle, const QString& feld)
{
    Listenabfrage a;
    a.sql = QStringLiteral("SELECT * FROM %1 WHERE 1").arg(tabelle);
    ordnen(a, feld);
    return a;
}

Listenabfrage zeilen_nach_muster(const QString& tabelle, const QString& feld, const QString& muster)
{
    Listenabfrage a;
    // No ORDER BY yet: the caller appends conditions and must call ordnen last, whereas
    // alle_zeilen returns a closed query.
    a.sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabelle);
    musterbedingung(a, feld, muster);
    return a;
}

void musterbedingung(Listenabfrage& a, const QString& feld, const QString& muster)
{
    // The constant also lets rows with a Null column through, which LIKE would drop, and binds no
    // value.
    if (muster == QStringLiteral("*"))
        a.sql += QStringLiteral("1");
    else
        a.sql += feld + QStringLiteral(" LIKE ") + a.bind(db::Value(db::userPattern(muster)));
}

void geaendert_bereich(Listenabfrage& a, std::optional<qint64> von, std::optional<qint64> bis)
{
    // The upper bound is exclusive so that a time of day counts: von 100 and bis 101 take in
    // 100.75 but not 101.
    if (von)
        a.sql += QStringLiteral(" AND geaendert >= ") + a.bind(db::Value(*von));
    if (bis)
        a.sql += QStringLiteral(" AND geaendert < ") + a.bind(db::Value(*bis));
}

namespace {

bool ist_listname(const QString& feld)
{
    return feld.compare(QLatin1String("Listname"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void ordnen(Listenabfrage& a, const QString& feld)
{
    a.sql += QStringLiteral(" ORDER BY %1, Counter").arg(ist_listname(feld) ? listname_ordnung(feld) : feld);
}

bool zeile_vorhanden(db::Database& kd, const QString& tabelle, qint64 n)
{
    // No matching row gives Null; a match returns n itself, so even record 0 would count as
    // present.
    return !kd.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(n)}).isNull();
}

}  // namespace Saetze::Satz

namespace Saetze::Satz {

std::vector<Eintrag> abfragezeilen(db::Database& kd, const Listenabfrage& a, const QString& feld)
{
    std::vector<Eintrag> r;
    // A person's list name shows as the user reads it, from the name columns beside it.
    const bool personen = ist_listname(feld);
    const Listenanzeige anzeige = personen ? listenanzeige(kd) : Listenanzeige{};
    // The order here fixes the positions read below: w[0] the number, w[1] the list column, and
    // w[2] to w[4] only for persons.
    QStringList spalten{QStringLiteral("Counter"), feld};
    if (personen)
        spalten << QStringLiteral("vnamen") << QStringLiteral("nnamen") << QStringLiteral("Geburtsname");
    // A query run anew hands its rows again from the first.
    kd.openDynaset(a.sql, a.werte, spalten, [&](qint64 pos, const std::vector<db::Value>& w) {
        if (pos == 0)
            r.clear();
        r.push_back({w[0].toInt(),
                     personen ? listname_zeigen({w[1].text(), w[2].text(), w[3].text(), w[4].text()}, anzeige) : w[1].text()});
    });
    return r;
}

}  // namespace Saetze::Satz
