/*
 * Describes and prints the document report. bericht() lists the print elements with their ini
 * sections and the matching page entries, and names Dokumentdrucken as the print function;
 * abfrage() turns the window's filter into the query behind the record list. Dokumentdrucken reads
 * one record and writes it row by row into the frame's print control, from the head to the shared
 * closing part. The parts are tied together by the element numbers: the one given to klein() and
 * eintrag() is tested again with d.an() and passed to zeile(), so a number has to change in all
 * these places at once.
 */
#include "dokumente.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/bilder.h"
#include "base/saetze/dokument_satz.h"
#include "base/saetze/dokumente.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

namespace Dokumente {

using Sprachemodul::T;
using namespace Listen;

namespace {

// The small rows share this one font setting, so a change here alters reference, date and place,
// type, note, file name and picture path together.
Elementangabe klein(const char* name, int n)
{
    return element(name, n, schrift("Arial", "8", "#False#", "#False", "#False#", "#False#"), true);
}

}  // namespace

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Dokument, 284, 264);
    b.vorauswahl = QStringLiteral("Dokumentensatz");
    b.inidatei = QStringLiteral("Dokumente.ini");
    b.leerText = 263;
    b.leerTitel = 262;
    b.drucklisteTip = 268;
    b.buchstabe = QStringLiteral("U");
    b.datumbeschriftung = 21508;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    a.push_back(titelelement("Dokname"));
    a.push_back(klein("Dokref", 3));
    a.push_back(klein("DatumOrt", 13));
    a.push_back(klein("Typ", 14));
    a.push_back(klein("Anmerkung", 15));
    a.push_back(klein("Dateiname", 16));
    Elementangabe bild;
    bild.abschnitt = QStringLiteral("Bild");
    // Index 1 is the slot that Dokumentdrucken reads as d.Bildprint[1]; bildschalter(1) below has
    // to name the same one.
    bild.weitere = {{QStringLiteral("Bildprint"), Schluessel::Bildprint, 1}};
    a.push_back(bild);
    a.push_back(klein("BildDatei", 17));
    Elementangabe text;
    text.abschnitt = QStringLiteral("Doktext");
    // Textfaktor goes to slot 0, read as d.Textfaktor[0] when the text is scaled, and Drucken to
    // number 6, the one asked with d.an(6) before the text is written.
    text.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0}, {QStringLiteral("Drucken"), Schluessel::Print, 6}};
    a.push_back(text);

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 251, 251));
    s.push_back(eintrag(3, 252, 253, true));
    s.push_back(eintrag(13, 254, 255, true));
    s.push_back(eintrag(14, 256, 256, true));
    s.push_back(eintrag(15, 257, 257, true));
    s.push_back(eintrag(16, 258, 258, true));
    s.push_back(bildschalter(1));
    s.push_back(eintrag(17, 259, 259, true));
    s.push_back(textbereich(260, 6));
    verweisabschnitte(b, true, true);
    b.drucken = Dokumentdrucken;
    return b;
}

Listen::Abfrage abfrage(const Filter& f)
{
    // The SQL text and its values grow side by side: each condition is appended to a.sql while its
    // values go into a.werte. Conditions therefore have to be added in one go with their values,
    // and the ordering has to stay last.
    Abfrage a = suche(Saetze::tabelle(Saetze::Satzart::Dokument), Saetze::listenspalte(Saetze::Satzart::Dokument), f.muster);
    Saetze::Dokumente::Filter s;
    s.art = f.art;
    // Both date switches use the same two boxes. With this one off, s keeps its default bounds and
    // the typed dates have no effect on the document date.
    if (f.dokumentdatum) {
        s.von = Modul::datumszahl(f.von);
        s.bis = Modul::datumszahl(f.bis);
    }
    a.sql += Saetze::Dokumente::bedingungen(s, a.werte);
    if (f.aenderungsdatum)
        aenderungsbereich(a, f.von, f.bis);
    ordnen(a, Saetze::listenspalte(Saetze::Satzart::Dokument));
    return a;
}

QString typzeile(int art, const QString& artname, const QString& dokArt, const QString& vorlage)
{
    // Kind 5 named "Brief" with type "D" and form "K" gives text 272, "Brief", CR LF, text 274,
    // five blanks, text 277. Kind 0 drops the first line whatever its name. A letter found in
    // neither table adds nothing, but the five blanks stay. "H" stands in both tables with
    // different texts, so they can't be merged.
    QString t;
    if (art != 0)
        t = T(272) + artname + QStringLiteral("\r\n");
    const QString d = textzahl::trim(dokArt), v = textzahl::trim(vorlage);
    const std::pair<const char*, int> typen[] = {{"H", 273}, {"D", 274}, {"T", 275}};
    for (const auto& [k, n] : typen)
        if (d == QLatin1String(k))
            t += T(n);
    t += QStringLiteral("     ");
    const std::pair<const char*, int> vorlagen[] = {{"O", 276}, {"K", 277}, {"A", 278}, {"?", 279}, {"H", 280}};
    for (const auto& [k, n] : vorlagen)
        if (v == QLatin1String(k))
            t += T(n);
    return t;
}

void Dokumentdrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    auto r = drucksatz(offen, "Dokument", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    const Saetze::Dokument dok = Saetze::Dokumente::aus_zeile(*r);
    const Modul::Druckelemente& d = Modul::druckelemente();
    const QString name = textzahl::trim(dok.listentext);
    Kopf k = satzkopf(offen, dok);
    // Reference "U12" and name "Taufschein" give the print title "U12|Taufschein|- %d -" and the
    // export title "U12 Taufschein". The same k goes to satzende() at the end.
    k.drucktitel = k.referenz + u'|' + name + QStringLiteral("|- %d -");
    k.exporttitel = k.referenz + u' ' + name;
    const bool kopf = tabelle_beginnen(pv, k);
    schritt(269, 10);
    titelzeile(pv, kopf, name, 2);
    // The switch alone decides here, so an empty reference still prints its label; note and file
    // path further down also need a value.
    if (d.an(3))
        zeile(pv, T(270) + textzahl::trim(dok.dokref), 3);
    if (d.an(13)) {
        QString ort = T(271) + Modul::ortsname(offen, dok.ort) + u' ';
        // Tells whether a place name was added by comparing lengths. If text 271 were "Ort:", the
        // name "Ulm" would give 7 characters against 4 and stay; an empty name gives 4 against 4,
        // and the bare label is cleared.
        if (textzahl::trim(ort).size() <= textzahl::trim(T(271)).size())
            ort.clear();
        const QString datum = maskiertes_datum(dok.datum.toDouble(), dok.datum_xx.text());
        QString teil = T(281);
        if (!textzahl::trim(dok.ca).isEmpty())
            teil += textzahl::trim(dok.ca) + u' ';
        teil += datum;
        // The same length test for the date part: the row prints only when the ca text or the date
        // adds something to the label. A place alone does not bring it up.
        if (textzahl::trim(teil).size() > textzahl::trim(T(281)).size())
            zeile(pv, ort + u' ' + teil, 13);
    }
    if (d.an(14)) {
        const int art = int(dok.art.toInt());
        const ZIVIR1::Ereignisart* kind = Modul::allgemein().Ereignisarten.finden(art);
        // A kind that is not in the table gets an empty name; typzeile() still writes its label as
        // long as the number is not 0.
        zeile(pv, typzeile(art, kind ? textzahl::trim(kind->art) : QString(), dok.dok_art, dok.vorlage), 14);
    }
    if (d.an(15) && !textzahl::trim(dok.anmerkung).isEmpty())
        zeile(pv, T(282) + textzahl::trim(dok.anmerkung), 15);
    if (d.an(16) && !textzahl::trim(dok.dateipfad).isEmpty())
        zeile(pv, T(283) + textzahl::trim(dok.dateipfad), 16);
    zeile(pv, QString(), 2);

    // The document's picture across the page.
    const qint64 bild = dok.bild;
    if (d.Bildprint[1] == 1 && bild != 0) {
        // The height limit is the page without its margins and a further 300 units.
        const int z = bildzeile(offen, pv, bild, pv.pageHeight() - pv.marginTop() - pv.marginBottom() - 300, false);
        if (d.an(17)) {
            // Ties the picture row to the path row below, so that a page break does not part them.
            pv.setTableCell(print::KeepWithNext, z, 0, true);
            if (std::optional<QString> pfad = Saetze::Bilder::datei(*offen.kd, bild))
                zeile(pv, T(283) + Modul::bildpfad_suchen(*pfad), 17);
        }
    }
    // The document text.
    {
        // The row is created even with the text switched off; only its content depends on d.an(6).
        // It may break across pages, since a text can be longer than one page.
        const int z = Modul::neue_zeile(pv);
        pv.setTableCell(print::ColSpan, z, 1, 3);
        pv.setTableCell(print::MayBreak, z, 0, true);
        if (d.an(6)) {
            const QString& rtf = dok.text;
            // The record is const, so scaling works on a copy. Export format 1 gets plain text
            // instead of RTF.
            QString t = rtf;
            pv.setTableCell(print::Text, z, 1,
                            pv.exportFormat() == 1 ? rtf::toPlain(rtf).trimmed() : Modul::rtf_skalieren(t, d.Textfaktor[0]));
        }
    }
    Satzende e;
    e.ursprung = QStringLiteral("U");
    e.stichwort = 4;
    satzende(offen, pv, nummer, k, e);
}

}  // namespace Dokumente
