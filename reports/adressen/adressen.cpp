/*
 * Describes the addresses report to the list frame and prints one address at a time. bericht fills
 * in texts, print elements and the settings page and hands over Adressedrucken as the print
 * function. Both sides rely on the same numbers: text factor 0 belongs to the address and 1 to the
 * memo, in the elements, on the page and in the print.
 */
#include "adressen.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/saetze/adresse_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

namespace Adressen {

using namespace Listen;

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Adresse, 359, 358);
    b.vorauswahl = QStringLiteral("Adressensatz");
    b.inidatei = QStringLiteral("Adressen.ini");
    b.leerText = 357;
    b.leerTitel = 356;
    b.listeTip = 360;
    b.drucklisteTip = 361;
    b.frageTitel = 359;
    b.buchstabe = QStringLiteral("A");
    b.positionSpeichern = true;

    // Written in this order: Header, Footer, Adresse, Adressenmemo, the link elements.
    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    Elementangabe adresse = titelelement("Adresse");
    adresse.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0}};
    a.push_back(adresse);
    a.push_back(faktorabschnitt("Adressenmemo", 1));
    anhaengen(a, quellen());

    // The list beside the address label sets the address factor, the other the memo factor.
    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(351));
    s.push_back(eintrag(2, 352, 353));
    s.push_back(textbereich(354, -1, 0));
    s.push_back(textbereich(355, -1, 1));
    anhaengen(s, quellen_eintraege());
    b.seite.kopftitel = 645;
    b.drucken = Adressedrucken;
    return b;
}

void Adressedrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    // Without a record to print, the method ends before the table is begun.
    auto r = drucksatz(offen, "Adressen", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    const Modul::Druckelemente& d = Modul::druckelemente();
    const Saetze::Adresse a = Saetze::Adressen::aus_zeile(*r);
    Kopf k;
    k.drucktitel = QStringLiteral("||- %d -");
    k.erfasst = a.erfasst;
    k.geaendert = a.geaendert;
    k.fusszeile = 9;
    const bool kopf = tabelle_beginnen(pv, k);

    schritt(354, 10);
    titelzeile(pv, kopf, textzahl::trim(a.listenname), 2);
    textzeile(offen, pv, a.anschrift, d.Textfaktor[0], 0, false);
    const QString& memo = a.memo;
    QString skaliert = memo;
    // The test looks at the plain text, since a memo can consist of markup alone; such a memo gets
    // neither separator nor row. The scaled copy serves only this test, and textzeile receives the
    // unscaled memo with its factor.
    if (!rtf::toPlain(Modul::rtf_skalieren(skaliert, d.Textfaktor[1])).trimmed().isEmpty()) {
        Modul::trennzeile_drucken(1, 3);
        textzeile(offen, pv, memo, d.Textfaktor[1], 0, false);
    }
    Modul::trennzeile_drucken(1, 3);

    schritt(0, 70);
    // 8, 9 and 10 are the print elements for title, entry and note. A listing without links prints
    // nothing, because its title goes out with the first link line.
    Modul::quellen_drucken(offen, Modul::Richtung::Eigene, nummer, QStringLiteral("A"), 8, 9, 10);
    schritt(0, 80);
    Modul::verknuepfungen_drucken(offen, QStringLiteral("Adressen"), nummer, QString(), 8, 9, 10);
    Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, QStringLiteral("A"), 8, 9, 10);
    abschluss(pv, k);
}

}  // namespace Adressen
