/*
 * Turns rows of the table Daten into Person values and back by means of one list that pairs each
 * column with a member. Reading, walking, saving and inserting all hand their work to that list,
 * so they agree on the columns. Only kennungen_ergaenzen writes its own statements, as it touches
 * single columns that are still unset.
 */
#include "person_satz.h"

#include "zeilen.h"

namespace Saetze::Personen {

namespace {

const Zeilen::Tabelle<Person>& tabelle()
{
    using Zeilen::feld;
    using P = Person;
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid. A member of Person without a pair here is unknown to every function that uses
    // the list, so a new column needs both the member and its pair. Column and member names may
    // differ, as with OnlineDB and online.
    static const Zeilen::Tabelle<Person> t{"Daten",
                                           {feld("Counter", &P::nummer),
                                            feld("vnamen", &P::vnamen),
                                            feld("nnamen", &P::nnamen),
                                            feld("Geburtsname", &P::geburtsname),
                                            feld("Titel", &P::titel),
                                            feld("geschlecht", &P::geschlecht),
                                            feld("geburtsdatum", &P::geburtsdatum),
                                            feld("geburt_XX", &P::geburt_xx),
                                            feld("ca1", &P::ca1),
                                            feld("sterbedatum", &P::sterbedatum),
                                            feld("sterbe_XX", &P::sterbe_xx),
                                            feld("ca2", &P::ca2),
                                            feld("vater", &P::vater),
                                            feld("mutter", &P::mutter),
                                            feld("ort", &P::ort),
                                            feld("bild", &P::bild),
                                            feld("referenz", &P::referenz),
                                            feld("listname", &P::listname),
                                            feld("namenrtf", &P::namenrtf),
                                            feld("memo", &P::memo),
                                            feld("tafeltext", &P::tafeltext),
                                            feld("ahnennummer", &P::ahnennummer),
                                            feld("Kekuel", &P::kekule),
                                            feld("Plausgeburt", &P::plausgeburt),
                                            feld("NNSoundex", &P::nnsoundex),
                                            feld("VNSoundex", &P::vnsoundex),
                                            feld("Lebt", &P::lebt),
                                            feld("GUID", &P::guid),
                                            feld("OnlineDB", &P::online),
                                            feld("OnlineabfrageDB", &P::onlineabfrage),
                                            feld("OnlineDate", &P::onlinedatum),
                                            feld("OnlineMemo", &P::onlinememo),
                                            feld("Ahnentafel", &P::ahnentafel),
                                            feld("markierung", &P::markierung),
                                            feld("marker", &P::marker),
                                            feld("erfasst", &P::erfasst),
                                            feld("geaendert", &P::geaendert)}};
    return t;
}

}  // namespace

std::optional<Person> lesen(db::Database& kd, qint64 person)
{
    return tabelle().lesen(kd, person);
}
Person aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}

void alle(db::Database& kd, const std::function<void(const Person&)>& f)
{
    // The empty braces stand for the bound values: the ordering clause has no placeholder.
    tabelle().durchlaufen(kd, QStringLiteral("ORDER BY Counter"), {}, f);
}

bool speichern(db::Database& kd, const Person& p, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, p, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Person p, const std::function<void()>& pruefpunkt)
{
    // p is the function's own copy and can be moved on, so the caller's Person does not learn the
    // new number; it comes back as the return value.
    return tabelle().einfuegen(kd, std::move(p), pruefpunkt);
}

void kennungen_ergaenzen(db::Database& kd, qint64 person, const QString& guid)
{
    // The test for NULL sits in the statement itself, so an identifier already there is kept, even
    // a blank one, and a second call finds nothing to fill.
    schreiben_wenn_geaendert(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
                             QStringLiteral("UPDATE Daten SET GUID = ?2 WHERE Counter = ?1 AND GUID IS NULL"),
                             {db::Value(person), db::Value(guid)});
    // A statement of its own, because the two columns may be unset independently: a person with a
    // GUID but no OnlineDate still gets the 0.
    schreiben_wenn_geaendert(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
                             QStringLiteral("UPDATE Daten SET OnlineDate = 0 WHERE Counter = ?1 AND OnlineDate IS NULL"),
                             {db::Value(person)});
}

}  // namespace Saetze::Personen
