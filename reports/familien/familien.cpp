/*
 * Supplies the family report's settings and prints one family record as rows of a print table.
 * bericht() fills the report description and stores Familiedrucken in it, which is how the print
 * code gets called for a chosen family. The two halves meet in the element numbers: the numbers
 * declared with each font are used again for the settings page and for the printed rows. Printing
 * opens the table first, then writes title, text, place and members, and leaves the closing
 * sections to satzende.
 */
#include "familien.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "genealogy/geschlecht.h"
#include "base/saetze/familie_satz.h"
#include "base/saetze/familien.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "sys/textzahl.h"

namespace Familien {

using Sprachemodul::T;
using namespace Listen;

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Familie, 712, 711);
    b.vorauswahl = QStringLiteral("Familiensatz");
    b.inidatei = QStringLiteral("Familien.ini");
    b.leerText = 709;
    b.leerTitel = 710;
    b.drucklisteTip = 714;
    b.buchstabe = QStringLiteral("F");
    b.kurzhilfe = true;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(titelelement("Familienname"));
    a.push_back(hintergrundtext("Hintergrundtext", "1"));
    a.push_back(element("Ort", 3, schrift("Arial", "8", "#False#", "#False", "#False#", "#False#"), false));
    a.push_back(element("Stammhaltertitel", 13, schrift("Arial", "16", "#True#", "#True#", "#False#", "#False#"), true));
    Elementangabe person = element("Stammhalter", 14, schrift("Arial", "12", "#True#", "#False#", "#False#", "#False#"), false);
    Elementangabe ref = element("Stammhalterref", 15, schrift("Arial", "8", "#False#", "#False#", "#False#", "#False#"), false);
    // Both elements name a switch but are flagged not to read it. Familiedrucken asks only for
    // element 13 before it prints members, so names and references come and go with that one
    // switch.
    person.schalter = ref.schalter = QStringLiteral("Print");
    person.schalterLesen = ref.schalterLesen = false;
    a.push_back(person);
    a.push_back(ref);

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 701, 702));
    s.push_back(textbereich(703));
    s.push_back(bildschalter(1));
    s.push_back(eintrag(3, 223, 704));
    s.push_back(eintrag(13, 705, 705, true));
    s.push_back(eintrag(14, 706, 707));
    s.push_back(eintrag(15, 53, 53));
    verweisabschnitte(b, true, true);
    b.drucken = Familiedrucken;
    return b;
}

void Familiedrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    // Without a record the function returns before a table is begun, so nothing is left half open.
    auto f = drucksatz(offen, "Familie", nummer);
    if (!f)
        return;
    print::Control& pv = *Modul::PrintView();
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const Saetze::Familie familie = Saetze::Familien::aus_zeile(*f);
    const QString name = textzahl::trim(familie.name);
    Kopf k = satzkopf(offen, familie);
    // For reference F12 and name Meyer this gives "F12|Meyer||- %d -". The %d stays in the text as
    // it is; nothing in this function fills it in.
    k.drucktitel = k.referenz + u'|' + name + QStringLiteral("||- %d -");
    k.exporttitel = k.referenz + u' ' + name + u' ';
    const bool kopf = tabelle_beginnen(pv, k);

    schritt(792, 10);
    titelzeile(pv, kopf, name, 2);
    textzeile(offen, pv, familie.text, d.Textfaktor[0], familie.bild, d.Bildprint[1] == 1);

    schritt(663, 30);
    const QString ort = textzahl::trim(Modul::ortsname(offen, familie.ort));
    // The place row is dropped when the trimmed name is empty, while the separator below is
    // printed either way.
    if (!ort.isEmpty())
        zeile(pv, T(93) + ort, 3);
    Modul::trennzeile_drucken(1, 3);

    // Members; the start person is marked as the head of the line.
    if (d.an(13)) {
        schritt(715, 30);
        // This is a person number. It is compared with each member, so a start person who is not
        // among the members leaves every row unmarked.
        const qint64 start = familie.tafel_eins;
        const std::vector<Saetze::Familien::Mitglied> mitglieder = Saetze::Familien::mitglieder(kd, nummer);
        QString titel = T(705);
        // A family without members gets neither member rows nor the separator after them.
        if (!mitglieder.empty()) {
            for (const Saetze::Familien::Mitglied& m : mitglieder) {
                const qint64 p = m.person;
                QString eintrag = Modul::person_mit_lebensdaten(offen, p, true);
                if (p == start)
                    eintrag += u' ' + T(716);
                const QString ref = Modul::referenzname(offen, m.referenz);
                // No sex picture for a person of unknown sex.
                const ZIVIR1::Geschlecht g = ZIVIR1::Geschlecht_lesen(m.geschlecht);
                // The prefix T(209) is added only to a reference that has text, so it cannot stand
                // alone in a row.
                Modul::verweiszeile_drucken(p,
                                            g == ZIVIR1::Geschlecht::Maennlich  ? QStringLiteral("Mann")
                                            : g == ZIVIR1::Geschlecht::Weiblich ? QStringLiteral("Frau")
                                                                                : QString(),
                                            titel, 13, eintrag, 14, ref.isEmpty() ? QString() : T(209) + ref, 15);
            }
            Modul::trennzeile_drucken(1, 3);
        }
    }
    Satzende s;
    s.ursprung = QStringLiteral("F");
    s.leereAdressenAuslassen = true;
    s.verweisschritt = 225;
    satzende(offen, pv, nummer, k, s);
}

}  // namespace Familien
