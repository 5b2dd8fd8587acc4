/*
 * Sets up the reference report and prints a single note record as a document. bericht() starts
 * from the general record report, adds print elements with their settings entries, and installs
 * referenzdrucken as the print function. referenzdrucken loads the record, begins a table and
 * writes title, memo, superior note, subordinate notes, addresses, uses and sources in that order.
 * Element numbers tie both halves together: the number an element is registered under is the one
 * the print function tests with d.an() and passes along with the printed line.
 */
#include "referenzen.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/notiz_satz.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

namespace Referenzen {

using Sprachemodul::T;
using namespace Listen;

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Notiz, 758, 763);
    b.vorauswahl = QStringLiteral("Referenzsatz");
    b.inidatei = QStringLiteral("Referenzen.ini");
    b.leerText = 614;
    b.leerTitel = 755;
    b.drucklisteTip = 562;
    b.buchstabe = QStringLiteral("R");
    b.positionSpeichern = true;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(titelelement("Referenz"));
    a.push_back(element("Ueberref", 3, schrift("Arial", "10", "#True#", "#True#", "#False#", "#False#"), true));
    a.push_back(element("Ueberreftxt", 13, schrift("Arial", "10", "#False#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Unterref", 5, schrift("Arial", "10", "#True#", "#True#", "#False#", "#False#"), true));
    a.push_back(element("Unterreftxt", 7, schrift("Arial", "10", "#False#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Adressen", 6, schrift("Arial", "16", "#TRUE#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Adressetitel", 4, schrift("Arial", "12", "#True#", "#False", "#False#", "#False#"), false));
    a.push_back(element("Adresse", 12, schrift("Arial", "8", "#False#", "#False", "#False#", "#False#"), true));
    anhaengen(a, quellen("16", "#False#"));
    a.push_back(faktorabschnitt("Memotext", 0));

    // The numbers 3, 13, 5, 7, 6, 4 and 12 repeat those of the elements above, and referenzdrucken
    // uses them again. A number changed in one place must change in all three.
    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 53, 0));
    s.push_back(textbereich(751));
    s.push_back(eintrag(3, 752, 0, true));
    s.push_back(eintrag(13, 753, 0, true));
    s.push_back(eintrag(5, 754, 0, true));
    s.push_back(eintrag(7, 755, 0, true));
    s.push_back(eintrag(6, 606, 0, true));
    s.push_back(eintrag(4, 607, 0));
    s.push_back(eintrag(12, 610, 0, true));
    anhaengen(s, quellen_eintraege());
    b.seite.kopftitel = 645;
    b.drucken = referenzdrucken;
    return b;
}

void referenzdrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    // Without a record the function returns before the table is begun, so no closing abschluss()
    // is owed.
    auto r = drucksatz(offen, "Referenz", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const Saetze::Notiz notiz = Saetze::Notizen::aus_zeile(*r);
    const QString& name = notiz.name;
    Kopf k;
    // Only the first 30 characters of the name go into the titles; a name of 40 loses its last ten
    // there, while the title line below prints it in full.
    k.drucktitel = u'|' + name.left(30) + QStringLiteral("|- %d -");
    k.exporttitel = u'|' + name.left(30);
    k.erfasst = notiz.erfasst;
    k.geaendert = notiz.geaendert;
    k.fusszeile = 9;
    const bool kopf = tabelle_beginnen(pv, k);

    titelzeile(pv, kopf, textzahl::trim(name), 2);
    schritt(759, 10);
    textzeile(offen, pv, notiz.memo, d.Textfaktor[0], 0, false);
    // The row count is read at this moment, so the range covers the title and memo rows written so
    // far. Moved further down, it would also take in the rows of later sections.
    pv.setTableCell(print::KeepTogether, 1, 1, pv.tableCell(print::Rows).toInt(), 3, true);
    Modul::trennzeile_drucken(1, 3);

    if (d.an(3)) {
        schritt(752, 20);
        if (const auto ober = Saetze::Notizen::lesen(kd, notiz.ober)) {
            rechtszeile(pv, T(760) + textzahl::trim(ober->name), 3);
            const QString text = rtf::toPlain(ober->memo).trimmed();
            // This check sits inside that of element 3, so the superior note's text cannot appear
            // without its name. A memo that is blank once its formatting is removed adds no line.
            if (d.an(13) && !text.isEmpty())
                rechtszeile(pv, text, 13);
        }
    }
    if (d.an(5)) {
        schritt(754, 30);
        for (const Saetze::Notiz& u : Saetze::Notizen::untergeordnete(kd, nummer)) {
            rechtszeile(pv, T(761) + textzahl::trim(u.name), 5);
            const QString text = rtf::toPlain(u.memo).trimmed();
            if (d.an(7) && !text.isEmpty())
                rechtszeile(pv, text, 7);
        }
    }
    Modul::trennzeile_drucken(1, 3);

    // Element 6 switches the whole address part. Element 12 alone does not: when it is off, the
    // call still happens, with -1 in its place.
    if (d.an(6)) {
        schritt(619, 50);
        // Titled "Adressen", not by the step's caption.
        adressen_drucken(offen, pv, nummer, QStringLiteral("R"), 606, 6, 4, d.an(12) ? 12 : -1, false);
    }
    schritt(0, 70);
    Modul::verwendungen_drucken(offen, Saetze::Verweise::Verwendet::Referenz, nummer);
    schritt(0, 80);
    Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, QStringLiteral("R"), 8, 9, 10);
    abschluss(pv, k);
}

}  // namespace Referenzen
