/*
 * Moves events between the table Ereignis and Geschichtszeile, one at a time by Counter, and lists
 * them by anniversary key. lesen fetches columns by name through feld, while the writes go through
 * still_schreiben with Still::Bank and match placeholders to values by position alone, so a new
 * column must enter the SQL and the value list at the same place. Inserting and deleting need two
 * steps each and hold them in a transaction; the updates are single statements.
 */
#include "geschichte.h"

#include "schreiber.h"

#include "referenzbank.h"

#include "base/datensatz.h"

namespace Saetze::Geschichte {

namespace {

db::Value feld(const db::Dynaset& r, const char* spalte)
{
    return Referenzbank::spalte_lesen(r, spalte);
}

}  // namespace

std::optional<Geschichtszeile> lesen(db::Database& g, qint64 n)
{
    auto r = g.openDynaset(QStringLiteral("SELECT * FROM Ereignis WHERE Counter = ?1"), {db::Value(n)});
    // An empty record set has no row to move to, so the missing event is answered before
    // moveFirst.
    if (r->recordCount() == 0)
        return std::nullopt;
    r->moveFirst();
    Geschichtszeile z;
    z.nummer = n;
    z.art = feld(*r, "Art");
    z.level = feld(*r, "Level");
    z.datum_von = feld(*r, "datum_von");
    z.datum_von_xx = feld(*r, "datum_von_xx");
    z.datum_bis = feld(*r, "datum_bis");
    z.datum_bis_xx = feld(*r, "datum_bis_xx");
    z.jtage_von = feld(*r, "jtage_von");
    z.chronik = feld(*r, "Chronik");
    z.text = feld(*r, "Text");
    z.ca = feld(*r, "ca");
    z.kurztext = feld(*r, "Kurztext");
    z.listentext = feld(*r, "Listentext");
    z.ort = feld(*r, "Ort");
    z.referenz = feld(*r, "Referenz");
    z.bildname = feld(*r, "Bildname");
    z.bildtext = feld(*r, "Bildtext");
    z.erfasst = feld(*r, "erfasst");
    z.geaendert = feld(*r, "geaendert");
    return z;
}

// z.nummer is ignored: with 12 in z and 41 as the next free number, the event is stored and
// returned as 41. z.bildname, z.referenz, z.bildtext and z.geaendert are not used either.
qint64 einfuegen(db::Database& g, const Geschichtszeile& z)
{
    db::Transaction t(g);
    // Picked inside the transaction that also inserts the row, so the number and its use belong
    // together.
    const qint64 m = Datensatz::naechster_Counter(g, QStringLiteral("Ereignis"));
    // ?13 stands twice, which gives erfasst and geaendert the same value; the two ' ' literals put
    // a single space, not Null, into Bildname and Referenz.
    still_schreiben(
        g, Still::Bank,
        QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                       "jtage_von, Chronik, Ort, Text, ca, Bildname, Referenz, erfasst, geaendert, Kurztext, Listentext) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ' ', ' ', ?13, ?13, ?14, ?15)"),
        {db::Value(m), z.art, z.level, z.datum_von, z.datum_von_xx, z.datum_bis, z.datum_bis_xx, z.jtage_von, z.chronik, z.ort,
         z.text, z.ca, z.erfasst, z.kurztext, z.listentext});
    t.commit();
    return m;
}

bool schreiben(db::Database& g, const Geschichtszeile& z)
{
    // In SQL a comparison with NULL is never true, so a Null bound to ?9 would miss the = ''
    // branch and overwrite the stored Chronik through ELSE.
    const db::Value chronik = z.chronik.isNull() ? db::Value(QString()) : z.chronik;
    return still_schreiben(
               g, Still::Bank,
               QStringLiteral("UPDATE Ereignis SET Art = ?2, Level = ?3, datum_von = ?4, datum_von_xx = ?5, datum_bis = ?6, "
                              "datum_bis_xx = ?7, jtage_von = ?8, Chronik = CASE WHEN ?9 = '' THEN Chronik ELSE ?9 END, "
                              "Text = ?10, ca = ?11, Referenz = ?12, Ort = ?13, Kurztext = ?14, Bildname = ?15, Bildtext = ?16, "
                              "geaendert = ?17, Listentext = ?18 WHERE Counter = ?1"),
               {db::Value(z.nummer), z.art, z.level, z.datum_von, z.datum_von_xx, z.datum_bis, z.datum_bis_xx, z.jtage_von,
                chronik, z.text, z.ca, z.referenz, z.ort, z.kurztext, z.bildname, z.bildtext, z.geaendert, z.listentext}) > 0;
}

void bildname_setzen(db::Database& g, qint64 n, const QString& pfad)
{
    still_schreiben(g, Still::Bank, QStringLiteral("UPDATE Ereignis SET Bildname = ?2 WHERE Counter = ?1"),
                    {db::Value(n), db::Value(pfad)});
}

void loeschen(db::Database& g, qint64 n)
{
    // Ereignis_DS points to the event through Ziel; the transaction keeps link rows from outliving
    // their event if the second delete does not happen.
    db::Transaction t(g);
    still_schreiben(g, Still::Bank, QStringLiteral("DELETE FROM Ereignis WHERE Counter = ?1"), {db::Value(n)});
    still_schreiben(g, Still::Bank, QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = ?1"), {db::Value(n)});
    t.commit();
}

std::vector<Jahrestag> am_jahrestag(db::Database& g, const QString& tag)
{
    std::vector<Jahrestag> v;
    // The key is compared as text, so "05-09" finds its events but "5-9" does not; Counter settles
    // the order of events with the same datum_von.
    db::Statement st(g, QStringLiteral("SELECT Counter, datum_von, Kurztext FROM Ereignis WHERE jtage_von = ?1 "
                                       "ORDER BY datum_von, Counter"));
    st.bind(1, tag);
    while (st.step())
        v.push_back({st.integer(0), st.real(1), st.text(2)});
    return v;
}

}  // namespace Saetze::Geschichte
