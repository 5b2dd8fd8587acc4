/*
 * Stores shown records as numbered rows in table Navigation and the current step's number in the
 * Navigation field of table Version, so the history lives in the database. Saving a step drops the
 * rows after the current one, adds the new row and moves the number to it; deleting a record's
 * steps closes the gaps and moves the number along. Navigation_oeffnen sets the navigierend flag
 * and hands a step number to Fenster_aufrufen, and a save made meanwhile records nothing. The
 * drop-down lists are worked out from the rows around the current number.
 */
#include "navigation.h"

#include "befehlsstatus.h"
#include "container.h"
#include "datenbank_wechsel.h"
#include "fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <map>

namespace ZIVIR1 {

namespace {

// Reads the kept record set again so that it sees rows changed by direct SQL. A missing set is
// skipped and a database error dropped, so callers can go on to refill the menus.
void requery(Datenbankmodul::Offen& offen)
{
    try {
        if (auto& nav = offen.Navigation)
            nav->requery();
    } catch (const db::Error&) {
    }
}

}  // namespace

// The reference leads to one static flag, so callers read and assign it through this function. It
// starts as false and belongs to no single opening: all of them share it.
bool& navigierend()
{
    static bool b = false;
    return b;
}

// The result 0 means "no current step"; a missing database and a failed query give it too.
int Navigation_aktuell(const Datenbankmodul::Offen& offen)
{
    db::Database* d = offen.datenbank();
    if (!d)
        return 0;
    try {
        return static_cast<int>(d->scalar(QStringLiteral("SELECT Navigation FROM Version")).toInt());
    } catch (const db::Error&) {
        return 0;
    }
}

// The UPDATE has no WHERE and so sets the field in every row of Version. The kept Version set is
// read again afterwards, as direct SQL bypasses it.
void Navigation_setzen(Datenbankmodul::Offen& offen, int schritt)
{
    db::Database* d = offen.datenbank();
    if (!d)
        return;
    try {
        d->execute(QStringLiteral("UPDATE Version SET Navigation = ?1"), {db::Value(schritt)});
        if (auto& v = offen.Version)
            v->requery();
    } catch (const db::Error&) {
    }
}

namespace {

// The navigation table emptied (a delete that fails leaves it), the position at its start and the
// menus filled anew.
void verlauf_leeren(Datenbankmodul::Offen& offen)
{
    if (db::Database* d = offen.datenbank())
        try {
            // The error is caught right here so that the position is still reset and the menus are
            // still refilled below.
            d->execute(QStringLiteral("DELETE FROM Navigation"));
        } catch (const db::Error&) {
        }
    requery(offen);
    Navigation_setzen(offen, 0);
    Navigationsmenues_fuellen(offen);
}

}  // namespace

// With steps 1 to 5 and current step 3, a different record deletes rows 4 and 5, is inserted as 4,
// and 4 becomes current. The record of step 3 shown again just rewrites row 3, and steps 4 and 5
// stay.
void Navigation_speichern(Datenbankmodul::Offen& offen, const QString& titel, const QString& fenster, int seite, qint64 satz,
                          qint64 untersatz)
{
    db::Database* d = offen.datenbank();
    // A record opened from the history must not be stored as a new step: that could cut off the
    // steps after it, and going forward would no longer work.
    if (navigierend() || !d) {
        Navigationsmenues_fuellen(offen);
        return;
    }
    int n = Navigation_aktuell(offen);
    // The limit itself still passes: at 32000 the new step becomes 32001. The save after that
    // shows the message, empties the history and stores its record as step 1.
    if (n > Navigation_hoechstwert) {
        Ui::ask(Sprachemodul::Text_holen(4027), Ui::OK, Ui::Information, Programm::zustand().titel);
        verlauf_leeren(offen);
        n = 0;
    }
    // Rows count from 1, while position 0 stands for an empty history. The SELECT below then finds
    // no row 1 and the record is inserted under that number.
    if (n == 0)
        n = 1;
    QString t = titel;
    // The title ends up on one line with one blank at its end, so an empty title is stored as a
    // blank and not as an empty text.
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t = textzahl::trim(t) + QLatin1Char(' ');
    try {
        // Cutting off, writing the row and moving the position belong together; the commit is
        // reached only when all of them succeeded, so the current number keeps matching a row.
        db::Transaction tr(*d);
        auto ds = d->openDynaset(QStringLiteral("SELECT Fenster, Satz FROM Navigation WHERE Counter = ?1"), {db::Value(n)});
        bool neu = true;
        if (ds->recordCount() > 0) {
            ds->moveFirst();
            // Window and record alone decide whether it is the same step. Another page or
            // sub-record of that record updates the row in place.
            if (ds->field(QStringLiteral("Fenster")).text() == fenster && ds->field(QStringLiteral("Satz")).toInt() == satz) {
                neu = false;
            } else {
                d->execute(QStringLiteral("DELETE FROM Navigation WHERE Counter > ?1"), {db::Value(n)});
                // The new step follows the current one (n is at least 1, so it never takes the
                // number of the row just kept).
                ++n;
            }
        }
        // Ends the read on the step table before the row is written and the transaction committed.
        ds.reset();
        if (neu)
            d->execute(QStringLiteral("INSERT INTO Navigation (Counter, Titel, Fenster, Tabulator, Satz, Untersatz) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                       {db::Value(n), db::Value(t.left(255)), db::Value(fenster), db::Value(seite), db::Value(satz),
                        db::Value(untersatz)});
        else
            d->execute(QStringLiteral("UPDATE Navigation SET Titel = ?2, Fenster = ?3, Tabulator = ?4, Satz = ?5, "
                                      "Untersatz = ?6 WHERE Counter = ?1"),
                       {db::Value(n), db::Value(t.left(255)), db::Value(fenster), db::Value(seite), db::Value(satz),
                        db::Value(untersatz)});
        // Written directly and not through Navigation_setzen, which would swallow an error: here a
        // failure has to reach the catch below before the commit.
        d->execute(QStringLiteral("UPDATE Version SET Navigation = ?1"), {db::Value(n)});
        tr.commit();
    } catch (const db::Error&) {
        requery(offen);
        return;  // a failed write is dropped
    }
    requery(offen);
    if (auto& v = offen.Version)
        try {
            v->requery();
        } catch (const db::Error&) {
        }
    Navigationsmenues_fuellen(offen);
}

// Lets a db::Error through to the caller, unlike the save and delete functions. The current number
// stays as it is, and the gap ends the forward list at that point.
void Navigation_schritt_entfernen(Datenbankmodul::Offen& offen, int schritt)
{
    if (db::Database* d = offen.datenbank())
        d->execute(QStringLiteral("DELETE FROM Navigation WHERE Counter = ?1"), {db::Value(schritt)});
    if (auto& nav = offen.Navigation)
        nav->requery();
}

// Navigation_loeschen matches one sub-record per call, so this list supplies the values to call it
// with. Parameters count from 1, result columns from 0.
std::vector<qint64> Navigation_untersaetze(const Datenbankmodul::Offen& offen, const QString& fenster, qint64 satz)
{
    std::vector<qint64> v;
    db::Database* d = offen.datenbank();
    if (!d)
        return v;
    db::Statement s(*d, "SELECT DISTINCT Untersatz FROM Navigation WHERE Fenster = ?1 AND Satz = ?2");
    s.bind(1, fenster).bind(2, satz);
    while (s.step())
        v.push_back(s.integer(0));
    return v;
}

// With steps 1 to 5, current step 3 and matches in 2 and 3, the remaining 1, 4 and 5 become 1, 2
// and 3. No row has the old number 3, so vorher = 1 wins over nachher = 2 and step 1 becomes
// current.
void Navigation_loeschen(Datenbankmodul::Offen& offen, const QString& fenster, qint64 satz, qint64 untersatz)
{
    db::Database* d = offen.datenbank();
    if (!d)
        return;
    try {
        db::Transaction tr(*d);
        // Read before anything is renumbered, because it is compared with the old numbers below.
        const int aktuell = Navigation_aktuell(offen);
        d->execute(QStringLiteral("DELETE FROM Navigation WHERE Fenster = ?1 AND Satz = ?2 AND Untersatz = ?3"),
                   {db::Value(fenster), db::Value(satz), db::Value(untersatz)});
        std::vector<std::pair<qint64, int>> zeilen;  // rowid, old number
        {
            // The rows are collected first so that no record set is open on the table while it is
            // renumbered. The rowid still finds a row after its Counter has changed, and the
            // ascending order is what the search for the neighbours relies on.
            auto ds = d->openDynaset(QStringLiteral("SELECT rowid AS rid, Counter FROM Navigation ORDER BY Counter"));
            if (ds->recordCount() > 0)
                for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                    zeilen.emplace_back(ds->field(QStringLiteral("rid")).toInt(),
                                        static_cast<int>(ds->field(QStringLiteral("Counter")).toInt()));
        }
        int neuAktuell = 0;
        int vorher = 0, nachher = 0;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const int neu = static_cast<int>(i) + 1;
            const int alt = zeilen[i].second;
            if (alt == aktuell)
                neuAktuell = neu;
            // vorher is overwritten until the last row before the current step; nachher keeps the
            // first row after it.
            if (alt < aktuell)
                vorher = neu;
            if (alt > aktuell && nachher == 0)
                nachher = neu;
            // Rows in front of the first gap already have the right number and cost no write.
            if (alt != neu)
                d->execute(QStringLiteral("UPDATE Navigation SET Counter = ?1 WHERE rowid = ?2"),
                           {db::Value(neu), db::Value(zeilen[i].first)});
        }
        // A removed current step points to the nearest remaining one.
        if (neuAktuell == 0 && aktuell > 0)
            neuAktuell = vorher > 0 ? vorher : nachher;
        // The number is 0 when no step is left or when there was no current step before.
        d->execute(QStringLiteral("UPDATE Version SET Navigation = ?1"), {db::Value(neuAktuell)});
        tr.commit();
    } catch (const db::Error&) {
    }
    requery(offen);
    Navigationsmenues_fuellen(offen);
}

// For current step 15 the query covers 5 to 26: the back list runs from 14 down to 5, the forward
// list from 16 up to 26. Without a database or after an error both lists are empty.
Navigationsmenues Navigationsmenues_berechnen(const Datenbankmodul::Offen& offen)
{
    Navigationsmenues m;
    db::Database* d = offen.datenbank();
    if (!d)
        return m;
    const int a = Navigation_aktuell(offen);
    // The query names no order, so the titles are looked up by number.
    std::map<int, QString> schritte;
    try {
        auto ds = d->openDynaset(QStringLiteral("SELECT Counter, Titel FROM Navigation WHERE Counter >= ?1 AND Counter <= ?2"),
                                 {db::Value(a - 10), db::Value(a + 11)});
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                schritte[static_cast<int>(ds->field(QStringLiteral("Counter")).toInt())] =
                    ds->field(QStringLiteral("Titel")).text();
    } catch (const db::Error&) {
        return m;
    }
    // Nearest step first. A missing number is passed over here, whereas the forward list below
    // ends at the first one.
    for (int i = a - 1; i >= a - 10 && i >= 1; --i)
        if (auto it = schritte.find(i); it != schritte.end())
            m.zurueck.emplace_back(QString::number(i) + QLatin1Char('S'), it->second);
    for (int j = a + 1; j <= a + 11; ++j) {
        auto it = schritte.find(j);
        if (it == schritte.end())
            break;
        m.vor.emplace_back(QString::number(j) + QLatin1Char('S'), it->second);
    }
    return m;
}

// Does nothing without the main window or its toolbar, so callers need no check of their own.
void Navigationsmenues_fuellen(Datenbankmodul::Offen& offen)
{
    Container* c = Container::instanz();
    if (!c || !c->werkzeugleiste())
        return;
    const Navigationsmenues m = Navigationsmenues_berechnen(offen);
    Ui::Werkzeugleiste* t = c->werkzeugleiste();
    // The pairs hold pointers into m, which therefore has to be a local that outlives the loop.
    for (const auto& [knopf, liste] :
         {std::pair{QStringLiteral("Fensterrueck"), &m.zurueck}, std::pair{QStringLiteral("Fenstervor"), &m.vor}}) {
        t->listeLeeren(knopf);
        for (const auto& [k, titel] : *liste)
            t->listeHinzufuegen(knopf, k, titel);
        t->setAktiv(knopf, !liste->empty());
    }
}

// The step number goes to Fenster_aufrufen as text in place of a window name. Every exception is
// caught because the flag has to be reset: left set, it would stop later records from being stored
// as steps.
void Navigation_oeffnen(Datenbankmodul::Offen& offen, int schritt)
{
    navigierend() = true;
    try {
        Fenster_aufrufen(QString::number(schritt), 0, 0, 0);
    } catch (...) {
    }
    navigierend() = false;
    Navigationsmenues_fuellen(offen);
}

void Navigation_zurueck_ohne_diagramm(Datenbankmodul::Offen& offen)
{
    db::Database* d = offen.datenbank();
    const int schritt = Navigation_aktuell(offen);
    if (navigierend() || !d || schritt <= 0)
        return;
    try {
        const QString fenster =
            d->scalar(QStringLiteral("SELECT Fenster FROM Navigation WHERE Counter = ?1"), {db::Value(schritt)}).text();
        if (fenster.isEmpty() || fenster == QLatin1String("Stammbaumform"))
            return;
    } catch (const db::Error&) {
        return;
    }
    Navigation_oeffnen(offen, schritt);
}

// Any negative value goes back, any other forward: from step 7, -3 opens 6 and 0 opens 8.
void Navigation_schritt(Datenbankmodul::Offen& offen, int richtung)
{
    Navigation_oeffnen(offen, Navigation_aktuell(offen) + (richtung < 0 ? -1 : 1));
}

// The whole shift value is compared, so Alt together with another modifier does nothing. The keys
// take the same path as a click on the toolbar button.
void Navigation_Tasten(int taste, int shift)
{
    if (shift != 4)
        return;
    if (taste == 37)
        Toolbar_ButtonClick(QStringLiteral("Fensterrueck"));
    else if (taste == 39)
        Toolbar_ButtonClick(QStringLiteral("Fenstervor"));
}

// The history is emptied only after Fenster_speichern_schliessen has returned true; otherwise it
// stays as it is.
void Navigation_leeren(Datenbankmodul::Offen& offen)
{
    if (Datenbankmodul::Fenster_speichern_schliessen(QString()))
        verlauf_leeren(offen);
}

}  // namespace ZIVIR1
