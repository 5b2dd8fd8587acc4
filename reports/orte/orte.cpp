/*
 * Describes the place report to the list window and prints a single place. ortdrucken puts out the
 * title, the text with its picture and the superior place itself, then leaves the remaining
 * sections to satzende. Element and switch numbers in bericht have to match those used in the
 * print calls.
 */
#include "orte.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/saetze/ort_satz.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "sys/textzahl.h"

namespace Orte {

using Sprachemodul::T;
using namespace Listen;

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Ort, 600, 616);
    b.vorauswahl = QStringLiteral("Ortsatz");
    b.inidatei = QStringLiteral("orte.ini");
    b.leerText = 614;
    b.leerTitel = 615;
    b.abbruchTitel = 514;
    b.drucklisteTip = 602;
    b.buchstabe = QStringLiteral("O");
    b.einstellungen.ausrichtungAktuell = true;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(titelelement("Ortsname"));
    a.push_back(hintergrundtext("Hintergrundtext", "2"));
    a.push_back(element("Ueberort", 3, schrift("Arial", "8", "#False#", "#False", "#False#", "#False#"), false));

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 603, 603));
    s.push_back(textbereich(604));
    s.push_back(bildschalter(1));
    s.push_back(eintrag(3, 605, 605));
    // Called after the report's own elements and entries are in, and with the whole Bericht rather
    // than one of its lists.
    verweisabschnitte(b, false, true);
    b.drucken = ortdrucken;
    return b;
}

void ortdrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    auto r = drucksatz(offen, "Ort", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    const Modul::Druckelemente& d = Modul::druckelemente();
    const Saetze::Ort o = Saetze::Orte::aus_zeile(*r);
    const QString name = textzahl::trim(o.name);
    Kopf k = satzkopf(offen, o);
    // The middle part stays empty: reference R gives "R||- %d -", without the place name.
    k.drucktitel = k.referenz + QStringLiteral("||- %d -");
    k.exporttitel = k.referenz;
    const bool kopf = tabelle_beginnen(pv, k);

    schritt(617, 10);
    titelzeile(pv, kopf, name, 2);
    // Index 1 is the picture switch that bericht puts on the settings page with bildschalter(1).
    textzeile(offen, pv, o.memo, d.Textfaktor[0], o.bild, d.Bildprint[1] == 1);

    schritt(618, 30);
    // Looked up without testing the number first; an empty name, not the number, decides that no
    // line is printed.
    const QString ober = textzahl::trim(Modul::ortsname(offen, o.oberort));
    if (!ober.isEmpty())
        zeile(pv, T(618) + ober, 3);
    Modul::trennzeile_drucken(1, 3);
    Satzende s;
    // The same letter as in the per-record file names; it marks this record as a place for the
    // closing sections.
    s.ursprung = QStringLiteral("O");
    s.verwendungen = Saetze::Verweise::Verwendet::Ort;
    // Takes k along because ortdrucken, unlike the names report, makes no closing call of its own.
    satzende(offen, pv, nummer, k, s);
}

}  // namespace Orte
