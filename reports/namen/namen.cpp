/*
 * Describes the name-word report to the list window and prints a single name word. The element
 * numbers tie the parts together: the same number stands in the print elements, in the entries of
 * the settings page and in the print calls, so a change to one has to be made in all three.
 * bericht hands over namensatz_drucken as the per-record procedure, which prints from the title
 * down to the sources and reports its progress on the way.
 */
#include "namen.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/name_satz.h"
#include "base/saetze/namen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

namespace Namen {

using Sprachemodul::T;
using namespace Listen;

namespace {

Modul::Druckelement klein(const char* fett, const char* unterstrichen)
{
    return schrift("Arial", "8", fett, unterstrichen, "#False#", "#False#");
}

}  // namespace

Listen::Bericht bericht()
{
    // The common values for a record kind come first; the lines below set this report's own on top
    // of them.
    Bericht b = satzbericht(Saetze::Satzart::Name, 654, 662);
    b.vorauswahl = QStringLiteral("Namensatz");
    b.inidatei = QStringLiteral("Namen.ini");
    b.leerText = 661;
    b.leerTitel = 660;
    b.abbruchTitel = 514;
    b.drucklisteTip = 562;
    // This letter goes into the per-record file names, and namensatz_drucken passes the same one
    // when it prints keywords and sources.
    b.buchstabe = QStringLiteral("N");
    b.positionSpeichern = true;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(titelelement("Namen"));
    a.push_back(element("Ort", 5, klein("#False#", "#False#"), true));
    a.push_back(element("Uebername", 3, klein("#True#", "#False#"), true));
    a.push_back(element("Uebernametext", 13, klein("#False#", "#False"), false));
    a.push_back(element("Personentitel", 6, schrift("Arial", "16", "#TRUE#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Personen", 11, schrift("Arial", "12", "#True#", "#False", "#False#", "#False#"), false));
    a.push_back(element("Personenref", 14, klein("#False#", "#False"), false));
    a.push_back(element("Stichworttitel", 7, schrift("Arial", "16", "#TRUE#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Stichwort", 4, schrift("Arial", "12", "#False#", "#False", "#False#", "#False#"), false));
    a.push_back(element("Oberstichwort", 12, klein("#False#", "#False"), false));
    anhaengen(a, quellen("16", "#False#"));
    // Factor 0 is the one namensatz_drucken takes as Textfaktor[0] for the size of the word's
    // text.
    a.push_back(faktorabschnitt("Memotext", 0));

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(651));
    s.push_back(eintrag(2, 652, 0));
    s.push_back(textbereich(659));
    s.push_back(eintrag(5, 223, 0, true));
    s.push_back(eintrag(3, 657, 0, true));
    s.push_back(eintrag(13, 658, 0));
    s.push_back(eintrag(6, 226, 0, true));
    s.push_back(eintrag(11, 68, 0));
    s.push_back(eintrag(14, 53, 0));
    s.push_back(eintrag(7, 611, 0, true));
    s.push_back(eintrag(4, 613, 0));
    s.push_back(eintrag(12, 621, 0));
    anhaengen(s, quellen_eintraege());
    b.seite.kopftitel = 645;
    b.drucken = namensatz_drucken;
    return b;
}

void namensatz_drucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    auto r = drucksatz(offen, "Namen", nummer);
    // Leaves before the table is begun, so a record that cannot be read puts nothing into the
    // document.
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const Saetze::Name wort = Saetze::Namen::aus_zeile(*r);
    const QString name = textzahl::trim(wort.namen);
    Kopf k = satzkopf(offen, wort);
    // The parts are separated by "|": reference R and name Berg give "R|Berg|- %d -" for print and
    // "R|Berg" for export.
    k.drucktitel = k.referenz + u'|' + name + QStringLiteral("|- %d -");
    k.exporttitel = k.referenz + u'|' + name;
    k.fusszeile = 9;
    const bool kopf = tabelle_beginnen(pv, k);

    titelzeile(pv, kopf, name, 2);
    schritt(654, 10);
    textzeile(offen, pv, wort.text, d.Textfaktor[0], 0, false);
    // Read right after the text is put out, so the row count is also the number of the last text
    // row. If that row has text in column 1, rows 1 up to it are kept together across three
    // columns, and the title is not parted from its text.
    const int textreihe = pv.tableCell(print::Rows).toInt();
    if (!pv.tableCell(print::Text, textreihe, 1).toString().isEmpty())
        pv.setTableCell(print::KeepTogether, 1, 1, textreihe, 3, true);

    const qint64 ort = wort.ort;
    // A place number of 0 means that the word has no place.
    if (d.an(5) && ort != 0) {
        schritt(663, 30);
        zeile(pv, Modul::ortsname(offen, ort), 5);
    }
    const qint64 ober = wort.obername;
    if (d.an(3) && ober != 0) {
        schritt(664, 50);
        const auto w = Saetze::Namen::wort(kd, ober);
        // If the superior name's record is not found, element 3 gets an empty text and element 13
        // is left out.
        rechtszeile(pv, w ? T(665) + textzahl::trim(w->namen) : QString(), 3);
        // The text is stored as RTF. It is judged after conversion and trimming, so one that holds
        // nothing but formatting or blanks adds no line.
        const QString obertext = w ? rtf::toPlain(w->text).trimmed() : QString();
        if (!obertext.isEmpty())
            rechtszeile(pv, obertext, 13);
    }
    Modul::trennzeile_drucken(1, 3);

    // Switch 6 governs the whole section: its title, the persons (11) and their references (14).
    if (d.an(6))
        Modul::verknuepfungen_drucken(offen, QStringLiteral("Namen"), nummer, QString(), 6, 11, 14);
    if (d.an(7)) {
        schritt(620, 70);
        // Titled "Stichwörter", not by the step's caption.
        stichwoerter_drucken(offen, pv, nummer, QStringLiteral("N"), 611, 7, 4);
    }
    schritt(0, 90);
    Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, QStringLiteral("N"), 8, 9, 10);
    // Comes last and takes the same Kopf that tabelle_beginnen was given.
    abschluss(pv, k);
}

}  // namespace Namen
