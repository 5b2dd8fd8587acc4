// A small messy family built in the sample database's copy: persons with or without names and
// dates, events with their links, spouse rows; the person filter's hits and the sheet's texts.
#pragma once

#include "fixture.h"
#include "base/datenbankmodul.h"

#include "reports/datenblaetter/datenblatt.h"
#include "reports/lists/personen.h"
#include "reports/lists/vorlage.h"

#include "reportframe/druckelemente.h"
#include "reportframe/einstellungen.h"

#include "base/saetze/personen.h"
#include "base/soundexmodul.h"
#include "genealogy/datum.h"

#include <QDate>

#include <set>
#include <vector>

namespace personentest {

inline double tag(int j, int m, int t)
{
    return double(ZIVIR1::Serial_aus_Datum(QDate(j, m, t)));
}

// A person of the test family; names may be blank, dates unknown.
struct Neu {
    QString vn{}, nn{}, sex{};
    double geb = ZIVIR1::Datum_unbekannt;
    // The masks are stored just as given: a test that sets geb or tod has to set the matching mask
    // too, or the one paired with the unknown date stays.
    QString geb_xx = QStringLiteral("XXX_______");
    double tod = ZIVIR1::Datum_unbekannt;
    QString tod_xx = QStringLiteral("XXX_______");
    qint64 vater = 0, mutter = 0;
    int marker = 0;
    QString lebensdaten{};
    int markierung = 0, lebt = -1;
};

// Writes rows into the started program's database and then queries or prints them, so starten
// comes first. The numbers returned by person and ereignis are the keys that link, ehe and blatt
// take.
class Personenbericht : public Beispiel {
protected:
    void leeren()
    {
        // The link tables go too: ereignis numbers from 1 again after this, and old links would
        // attach themselves to the new events.
        for (const char* t : {"Daten", "Daten_DS", "Ereignis", "Ereignis_DS", "Quellen_DS", "Adressen_DS", "Stichwort_DS"})
            kd().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    qint64 person(const Neu& p)
    {
        Saetze::Personen::Neuperson n;
        n.geschlecht = p.sex;
        QString liste = vb_trim(p.nn) + QStringLiteral(", ") + vb_trim(p.vn);
        // The life dates start at position 49 whatever the name's length: "Ammer, Jo" has 9
        // characters and gets 40 blanks, while a longer text is cut at 49. With both names blank a
        // bare comma leads.
        n.listname = liste.leftJustified(49, u' ', true) + p.lebensdaten;
        const qint64 c = Saetze::Personen::anlegen(kd(), n);
        // The record is created with sex and list name alone; the update fills in the rest by its
        // new number. Names go in untrimmed, unlike in the list name, and the change stamp lies
        // half a day into 1 May 2020.
        kd().execute(
            QStringLiteral("UPDATE Daten SET vnamen = ?2, nnamen = ?3, namenrtf = ?4, vater = ?5, mutter = ?6, "
                           "geburtsdatum = ?7, geburt_XX = ?8, sterbedatum = ?9, sterbe_XX = ?10, marker = ?11, "
                           "VNSoundex = ?12, NNSoundex = ?13, geaendert = ?14, Markierung = ?15, Lebt = ?16 WHERE Counter = ?1"),
            {db::Value(c), db::Value(p.vn), db::Value(p.nn), db::Value(p.vn + u' ' + p.nn), db::Value(p.vater),
             db::Value(p.mutter), db::Value(p.geb), db::Value(p.geb_xx), db::Value(p.tod), db::Value(p.tod_xx),
             db::Value(qint64(p.marker)), db::Value(Soundexmodul::Soundex_bilden(p.vn)),
             db::Value(Soundexmodul::Soundex_bilden(p.nn)), db::Value(tag(2020, 5, 1) + 0.5), db::Value(qint64(p.markierung)),
             db::Value(qint64(p.lebt))});
        return c;
    }
    static QString vb_trim(const QString& s) { return s.trimmed(); }
    qint64 ereignis(qint64 p, int art, double von, const QString& von_xx, double bis = 0, const QString& ca = QString(),
                    const QString& chronik = QString(), const QString& text = QString(),
                    const QString& rolle = QStringLiteral("d"))
    {
        // On an empty table max is NULL, so the first number is 0 + 1 = 1.
        const qint64 c = kd().scalar(QStringLiteral("SELECT coalesce(max(Counter), 0) + 1 FROM Ereignis")).toInt();
        // Both dates share the mask von_xx (?4), and a bis of 0 means no end date, stored as an
        // empty value.
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, "
                                    "Chronik, Text, Ort, Bild, Kurztext) VALUES (?1, ?2, ?3, ?4, ?5, ?4, ?6, ?7, ?8, 0, 0, ' ')"),
                     {db::Value(c), db::Value(qint64(art)), db::Value(von), db::Value(von_xx),
                      bis == 0 ? db::Value() : db::Value(bis), db::Value(ca), db::Value(chronik), db::Value(text)});
        link(p, c, rolle);
        return c;
    }
    void link(qint64 p, qint64 e, const QString& rolle)
    {
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                     {db::Value(p), db::Value(e), db::Value(rolle)});
    }
    void ehe(qint64 a, qint64 b)
    {
        // One row from a to b; the opposite direction needs a second call.
        kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'E')"),
                     {db::Value(a), db::Value(b)});
    }
    std::set<qint64> treffer(const Listen::Personenwahl& w)
    {
        // The set drops order and duplicates, so a comparison shows only which persons were hit.
        std::set<qint64> r;
        for (const Listen::Eintrag& e : Listen::zeilen(kd(), Listen::personenabfrage(w), QStringLiteral("Listname")))
            r.insert(e.nummer);
        return r;
    }
    void einstellungen()
    {
        Modul::einstellungen_laden(Datenblaetter::bericht().einstellungen, pfad(QStringLiteral("fehlt.ini")),
                                   Modul::druckelemente(), pv);
    }
    // The sheets of the list's persons as HTML pages beside datei, one file per person.
    void htmlSeiten(const QString& datei, const std::vector<Listen::Eintrag>& liste)
    {
        Listen::Lauf l;
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        // The letter and the person's number go into the file name: x.html becomes x-D7.html for
        // person 7.
        l.buchstabe = QStringLiteral("D");
        l.drucken = [](qint64 n) { Datenblaetter::datenblattdrucken(Datenbankmodul::offen(), n); };
        l.beginn = [&] { einstellungen(); };
        l.einzelnFragen = [] { return true; };
        pv.setExportFormat(1);
        pv.setExportFile(datei);
        Listen::auswahldrucken(l, liste);
    }
    void blatt(qint64 p)
    {
        // No settings are loaded here: the print switches stay as the last einstellungen call or
        // the test itself left them.
        pv.startDoc();
        Datenblaetter::datenblattdrucken(Datenbankmodul::offen(), p);
        pv.endDoc();
    }
    QStringList alle() const
    {
        QStringList r;
        // Four columns, one after another: with 5 rows, row 2 of column 3 is at index 2 * 5 + 1 =
        // 11.
        for (int s = 1; s <= 4; ++s)
            r << spalte(s);
        return r;
    }
};

}  // namespace personentest

using namespace personentest;
