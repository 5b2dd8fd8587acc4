/*
 * Sets up the keyword report, builds the query behind its record list and prints a single keyword.
 * bericht() hands abfrage() and stichwortdrucken() to the report as its filter and print function.
 * The print runs from the keyword and its note through the superior and subordinate keywords to
 * links and sources. The element numbers given in bericht() are the ones stichwortdrucken() passes
 * with its lines, and 5 and 8 also decide whether whole sections are printed.
 */
#include "stichwoerter.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/stichwort_satz.h"
#include "base/saetze/stichwoerter.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

namespace Stichwoerter {

using Sprachemodul::T;
using namespace Listen;

namespace {

// Fixes the typeface and one of the flags for this report's elements. The italic flag comes last
// in schrift(), after the fixed "#False#", so the parameters here are not in the order in which
// they are passed on.
Modul::Druckelement normal(const char* groesse, const char* fett, const char* unterstrichen, const char* kursiv = "#False#")
{
    return schrift("Arial", groesse, fett, unterstrichen, "#False#", kursiv);
}

}  // namespace

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Stichwort, 560, 559);
    b.vorauswahl = QStringLiteral("Stichwortsatz");
    // The print settings; the window's place is read from the add-in description file.
    b.inidatei = QStringLiteral("Stichwörter.ini");
    b.positionsdatei = QStringLiteral("Stichwoerter.ini");
    b.leerText = 557;
    b.leerTitel = 558;
    b.listeTip = 561;
    b.drucklisteTip = 562;
    b.buchstabe = QStringLiteral("S");
    b.datumsfilter = false;
    // The list passes three strings, but only the search pattern is used; the other two are
    // dropped, in keeping with the date filter switched off above.
    b.filter = [](const QString& muster, const QString&, const QString&) { return abfrage(muster); };
    b.einstellungen.ausrichtungAktuell = true;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(element("Stichworttitel", 2, normal("16", "#True#", "#True#"), false));
    a.push_back(element("Stichwortanmerkung", 3, normal("12", "#False#", "#False"), false));
    a.push_back(element("Überstichwort", 4, normal("8", "#False#", "#False"), false));
    a.push_back(element("Unterstichworttitel", 5, normal("12", "#True#", "#False#"), true));
    a.push_back(element("Unterstichwort", 11, normal("10", "#False#", "#False", "#TRUE#"), false));
    anhaengen(a, quellen("15", "#False#", "10"));

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(550));
    s.push_back(eintrag(2, 551, 552));
    s.push_back(eintrag(3, 553, 553));
    s.push_back(eintrag(4, 554, 554));
    s.push_back(eintrag(5, 555, 555, true));
    s.push_back(eintrag(11, 556, 555));
    anhaengen(s, quellen_eintraege());
    b.seite.kopftitel = 200;
    b.drucken = stichwortdrucken;
    return b;
}

Listen::Abfrage abfrage(const QString& muster)
{
    // Search and order use the same list column, so the records come sorted by the text the
    // pattern is compared with.
    Abfrage a = suche(Saetze::tabelle(Saetze::Satzart::Stichwort), Saetze::listenspalte(Saetze::Satzart::Stichwort), muster);
    ordnen(a, Saetze::listenspalte(Saetze::Satzart::Stichwort));
    return a;
}

void stichwortdrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    auto r = drucksatz(offen, "Stichwort", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    const Modul::Druckelemente& d = Modul::druckelemente();
    Kopf k;
    // The titles hold no keyword name, unlike those of the reference report; the name appears only
    // in the title line of the table.
    k.drucktitel = QStringLiteral(" ||- %d -");
    k.exporttitel = QStringLiteral(" ");
    k.nurDruckdatum = true;
    schritt(51, 10);
    const bool kopf = tabelle_beginnen(pv, k);

    const Saetze::Stichwort wort = Saetze::Stichwoerter::aus_zeile(*r);
    titelzeile(pv, kopf, textzahl::trim(wort.name), 2);
    // The added blank means that an empty note still yields a string of one character, so the line
    // is never handed over empty.
    zeile(pv, rtf::toPlain(wort.text) + u' ', 3);
    schritt(564, 40);
    // The name is trimmed before the test, so a superior keyword that is missing or consists of
    // blanks gives no line with a bare caption.
    const QString ober = textzahl::trim(Modul::stichworttext(offen, wort.ober));
    if (!ober.isEmpty())
        zeile(pv, T(554) + QStringLiteral(": ") + ober, 4);
    Modul::trennzeile_drucken(1, 3);

    if (d.an(5)) {
        schritt(563, 60);
        const std::vector<Saetze::Eintrag> unter = Saetze::Stichwoerter::untergeordnete(*offen.kd, nummer);
        // One variable serves the whole loop: whatever a call leaves in it is what the next call
        // receives.
        QString titel = T(555);
        for (const Saetze::Eintrag& u : unter)
            Modul::verweiszeile_drucken(0, QStringLiteral("-"), titel, 5, textzahl::trim(u.text), 11, QString(), 0);
        // The separator belongs to the list above it; a keyword without subordinates gets neither.
        if (!unter.empty())
            Modul::trennzeile_drucken(1, 3);
    }
    // Element 8 governs three parts at once: the links, the keyword's own sources, and then the
    // sources in the opposite direction. Switching it off drops them all.
    if (d.an(8)) {
        schritt(226, 70);
        Modul::verknuepfungen_drucken(offen, QStringLiteral("Stichwort"), nummer, QString(), 8, 9, 10);
        schritt(225, 80);
        Modul::quellen_drucken(offen, Modul::Richtung::Eigene, nummer, QStringLiteral("S"), 8, 9, 10);
        schritt(0, 90);
        Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, QStringLiteral("S"), 8, 9, 10);
    }
    abschluss(pv, k, false);
}

}  // namespace Stichwoerter
