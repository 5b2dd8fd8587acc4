/*
 * Describes and prints the event report. bericht() sets up print elements, page entries and the
 * print function, and abfrage() builds the query for the record list. ereignisdrucken() writes one
 * event from top to bottom: date and kind, sentence with symbol, place, text beside the picture,
 * participants grouped by role, keywords, and the shared closing part. Element numbers and the
 * Bildprint and Textfaktor slots link the two halves: what bericht() registers under a number is
 * what the print asks for by the same number. Pictures pass through the shared Modul::allgemein(),
 * so loading, scaling and placing them must keep their order.
 */
#include "ereignisse.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "genealogy/geschlecht.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

#include <optional>

namespace Ereignisse {

using Sprachemodul::T;
using namespace Listen;

namespace {

// Turns the flags into the ini spelling "#True#" or "#False#" that schrift() takes. Its third
// style value stays false for each element here, and kursiv goes into the fourth, so the argument
// order differs from the parameter order.
Elementangabe el(const char* name, int n, const char* groesse, bool fett, bool unterstrichen, bool kursiv, bool schalter)
{
    auto w = [](bool b) { return b ? "#True#" : "#False#"; };
    return element(name, n, schrift("Arial", groesse, w(fett), w(unterstrichen), "#False#", w(kursiv)), schalter);
}

// An element without font or number: its ini section holds nothing but the one key given.
Elementangabe nurSchalter(const char* name, Schluessel s)
{
    Elementangabe a;
    a.abschnitt = QString::fromLatin1(name);
    a.weitere.push_back(std::move(s));
    return a;
}

}  // namespace

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Ereignis, 525, 515);
    b.vorauswahl = QStringLiteral("Ereignissatz");
    b.inidatei = QStringLiteral("Ereignisse.ini");
    b.leerText = 513;
    b.leerTitel = 514;
    b.drucklisteTip = 510;
    b.buchstabe = QStringLiteral("E");
    b.positionSpeichern = true;
    b.datumbeschriftung = 21508;

    auto& a = b.einstellungen.elemente;
    anhaengen(a, kopf_und_fuss());
    Elementangabe datum = el("Datum", 2, "12", true, false, false, true);
    // Slot 0 governs the symbol of the event kind beside the sentence, although the key sits in
    // the date section; slot 1, used by EreignisBild below, governs the event's own picture.
    datum.weitere.push_back({QStringLiteral("Bildprint"), Schluessel::Bildprint, 0});
    a.push_back(datum);
    a.push_back(el("Kurztext", 3, "12", false, false, false, false));
    a.push_back(el("Ereignisort", 4, "8", false, false, false, false));
    a.push_back(nurSchalter("EreignisBild", {QStringLiteral("Bildprint"), Schluessel::Bildprint, 1, QStringLiteral("1"), false}));
    Elementangabe text;
    text.abschnitt = QStringLiteral("Ereignistext");
    text.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0},
                    {QStringLiteral("Bildprint"), Schluessel::Bildprint, 1}};
    a.push_back(text);
    a.push_back(el("VerbundenePersonen", 5, "20", true, true, false, true));
    a.push_back(el("Statusperson", 6, "12", true, false, true, false));
    a.push_back(el("Personreferenz", 7, "8", false, false, false, true));
    // Numbers 8, 9 and 10 are the ones the keyword rows are printed with: heading, text and
    // reference.
    a.push_back(el("Titelquellen", 8, "15", true, true, false, true));
    a.push_back(el("Quellentexte", 9, "10", false, false, false, false));
    a.push_back(el("Quellenreferenz", 10, "8", false, false, false, true));
    a.push_back(el("Person", 11, "12", false, false, false, false));

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 502, 502));
    s.push_back(bildschalter(0));
    s.push_back(eintrag(3, 503, 503));
    s.push_back(eintrag(4, 223, 223));
    s.push_back(textbereich(504));
    s.push_back(bildschalter(1));
    s.push_back(eintrag(5, 503, 503, true));
    s.push_back(eintrag(6, 506, 506));
    s.push_back(eintrag(11, 505, 505));
    s.push_back(eintrag(7, 521, 521, true));
    anhaengen(s, quellen_eintraege());
    b.drucken = ereignisdrucken;
    return b;
}

Listen::Abfrage abfrage(const Filter& f)
{
    // Conditions and their values are appended in step to a.sql and a.werte, so the ordering has
    // to come after the last condition.
    Abfrage a = suche(Saetze::tabelle(Saetze::Satzart::Ereignis), Saetze::listenspalte(Saetze::Satzart::Ereignis), f.muster);
    Saetze::Ereignisse::Filter s;
    if (f.ereignisdatum) {
        // The typed dates are completed before they become numbers. With the switch off both
        // bounds keep their defaults, and the boxes can still serve the change date below.
        s.von = Modul::datumszahl(Modul::datum_vervollstaendigen(f.von));
        s.bis = Modul::datumszahl(Modul::datum_vervollstaendigen(f.bis));
    }
    s.unbekannt = ZIVIR1::Datum_unbekannt;
    s.art = f.art;
    s.markiert = f.markiert;
    a.sql += Saetze::Ereignisse::bedingungen(s, a.werte);
    if (f.aenderungsdatum)
        aenderungsbereich(a, f.von, f.bis);
    ordnen(a, Saetze::listenspalte(Saetze::Satzart::Ereignis));
    return a;
}

void ereignisdrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    Datenbankmodul::Offen& o = offen;
    // Without a print control or an open database nothing is printed, and both are dereferenced
    // right after this.
    if (!Modul::PrintView() || !o.offen())
        return;
    print::Control& pv = *Modul::PrintView();
    // The lock lives until the function returns, so it also covers the look-ups made in
    // satzende().
    db::Database& kd = *o.kd;
    // The record's look-ups read under one lock; the row through a statement the connection keeps.
    const db::ReadTransaction lesen(kd);
    const std::optional<Saetze::Ereignis> gelesen = Saetze::Ereignisse::lesen(kd, nummer);
    if (!gelesen)
        return;
    const Saetze::Ereignis& ereignis = *gelesen;
    const Modul::Druckelemente& d = Modul::druckelemente();
    Modul::Allgemein& allg = Modul::allgemein();
    const int format = pv.exportFormat();
    const QString basis = Modul::exportbasis();
    const bool luecken = !unterstrichdatum();

    Kopf k = satzkopf(offen, ereignis);
    k.drucktitel = k.referenz + QStringLiteral("||- %d -");
    k.exporttitel = k.referenz;
    tabelle_beginnen(pv, k);
    schritt(520, 10);

    // Dates and kind.
    const int art = int(ereignis.art);
    // May be null for a kind missing from the table. The date row then gets an empty kind name,
    // and the symbol further down is skipped.
    const ZIVIR1::Ereignisart* kind = allg.Ereignisarten.finden(art);
    rechtszeile(pv,
                Modul::datumszeile(ereignis.datum_von.toDouble(), ereignis.datum_von_xx, ereignis.datum_bis.toDouble(),
                                   ereignis.datum_bis_xx, ereignis.ca, kind ? textzahl::trim(kind->art) : QString(), luecken),
                2);

    // The sentence, of the main participant (role "d").
    const qint64 haupt = Saetze::Ereignisse::hauptperson(kd, nummer);
    QString ort;
    // The row number is kept because the symbol goes into this same row. The place row below does
    // not use ort but looks the name up from the record.
    const int satz = rechtszeile(pv, Modul::ereignissatz_mit_ort(offen, nummer, haupt, QStringLiteral("Kurztext"), ort), 3);
    if (kind && d.Bildprint[0] == 1) {
        // Icons are stored under "I" and the kind number: kind 12 is looked up as "I12". The name
        // handed to symbolzelle() has it the other way round, "12I".
        const QString schluessel = QStringLiteral("I") + QString::number(art);
        const Modul::Ereignisbild icon = allg.Ereignis_images.value(schluessel);
        // Export format 4 takes no image here: the cell gets a text tag of at most 10 characters
        // instead.
        if (format == 4) {
            Modul::zelle_formatieren(pv, satz, 1, 3);
            pv.setTableCell(print::Align, satz, 1, 7);
            pv.setTableCell(print::Text, satz, 1, textzahl::trim(icon.tag.left(10)));
        } else {
            symbolzelle(pv, satz, icon.bild, QString::number(art) + u'I',
                        print::htmlPageName(basis, QStringLiteral("E"), nummer));
        }
    }

    // Place.
    schritt(92, 20);
    const QString ortname = textzahl::trim(Modul::ortsname(offen, ereignis.ort));
    if (!ortname.isEmpty())
        rechtszeile(pv, T(93) + ortname, 4);
    // This rule is drawn even when the event has no place.
    Modul::trennzeile_drucken(1, 3);

    // Text and picture.
    {
        const QString rtf = ereignis.text;
        const QString klartext = rtf::toPlain(rtf);
        // trimmed() also strips line breaks, so a text made of blank paragraphs counts as empty
        // and causes no rule below.
        const bool text = !textzahl::trim(klartext).trimmed().isEmpty();
        const int z = Modul::neue_zeile(pv);
        // The record is const, so scaling gets a copy. The plain text worked out for the empty
        // test is reused for export format 1.
        QString t = rtf;
        pv.setTableCell(print::Text, z, 2, format == 1 ? klartext.trimmed() : Modul::rtf_skalieren(t, d.Textfaktor[0]));
        const qint64 bild = ereignis.bild;
        bool bildGesetzt = false;
        if (d.Bildprint[1] == 1 && bild != 0) {
            // Loading puts the picture into the shared state, scaling works on it there, and
            // bildzelle() then takes Bild_original from it. Another picture loaded in between
            // would end up in this cell.
            Modul::bild_laden(offen, bild);
            // Read only after the text has been set in the row, as the picture stands beside that
            // text.
            int hoehe = pv.tableCell(print::RowHeight, z, 0).toInt();
            // The width is a third of the printable width: a page of 12000 with margins of 1500 on
            // each side leaves 9000, so the picture gets 3000.
            Modul::bild_skalieren_extern((pv.pageWidth() - pv.marginLeft() - pv.marginRight()) / 3, hoehe);
            bildGesetzt = true;
            bildzelle(offen, pv, z, 3, allg.Bild_original, bild);
        } else {
            // Without a picture the text takes over column 3 as well.
            pv.setTableCell(print::ColSpan, z, 2, 2);
        }
        if (text || bildGesetzt)
            Modul::trennzeile_drucken(1, 3);
    }

    // Participants by role, the role letters descending.
    schritt(503, 60);
    // With element 5 off the participants are not even read, and the empty list leaves out
    // heading, rows and closing rule together.
    const std::vector<Saetze::Ereignisse::Beteiligter> beteiligte =
        d.an(5) ? Saetze::Ereignisse::beteiligte(kd, nummer) : std::vector<Saetze::Ereignisse::Beteiligter>{};
    if (!beteiligte.empty()) {
        rechtszeile(pv, T(503), 5);
        QString vorige;
        for (const Saetze::Ereignisse::Beteiligter& b : beteiligte) {
            const QString& rolle = b.rolle;
            // "D", "d" and an empty role share text 1784. The empty test also protects rolle.at(0)
            // in the other branch, where the letter's character code is added to Modul::Rollen:
            // "P" is 80 and gives text Modul::Rollen + 80.
            const QString kopf = rolle == QStringLiteral("D") || rolle == QStringLiteral("d") || rolle.isEmpty()
                                     ? T(1784)
                                     : T(Modul::Rollen + rolle.at(0).unicode());
            // Compares heading texts, not role letters, so "D" followed by "d" gets one heading.
            // This relies on the list being sorted by role; in mixed order headings would repeat.
            if (kopf != vorige) {
                rechtszeile(pv, kopf, 6);
                vorige = kopf;
            }
            // Comes after the heading, so a role whose entry has no person still shows its
            // heading.
            if (b.person.isNull())
                continue;
            QString name = Modul::person_benannt(offen, b.person.toInt());
            if (!luecken)
                Modul::datum_luecken_entfernen(name);
            const int z = rechtszeile(pv, name, 11);
            // No sex symbol for a person of unknown sex.
            const ZIVIR1::Geschlecht g = ZIVIR1::Geschlecht_lesen(b.geschlecht);
            // An unknown sex also ends up as "Mann" here; the condition below keeps it from being
            // used, so the two belong together.
            const QString sex = g == ZIVIR1::Geschlecht::Weiblich ? QStringLiteral("Frau") : QStringLiteral("Mann");
            if (format != 4 && g != ZIVIR1::Geschlecht::Unbekannt)
                symbolzelle(pv, z, allg.Quellenimage.value(sex), sex,
                            print::htmlPageName(basis, QStringLiteral("D"), b.person.toInt()));
            // Only the parts that have a value are joined. A reference "A1" and the number 5
            // without an ancestor number give text 522, "A1, ", text 524, " 5". A number of 0
            // counts as not set.
            if (d.an(7)) {
                QStringList teile;
                const QString ref = Modul::referenzname(offen, b.ablage);
                if (!ref.isEmpty())
                    teile << T(522) + ref;
                if (!textzahl::trim(b.ahnennummer).isEmpty())
                    teile << T(523) + textzahl::trim(b.ahnennummer);
                if (b.kekuel.toDouble() != 0)
                    teile << T(524) + u' ' + b.kekuel.text();
                rechtszeile(pv, teile.join(QStringLiteral(", ")), 7);
            }
        }
        Modul::trennzeile_drucken(1, 3);
    }

    // Keywords.
    schritt(221, 70);
    const std::vector<qint64> woerter = Saetze::Ereignisse::stichwoerter(kd, nummer);
    QString titel = T(221);
    // Uses the elements registered as Titelquellen, Quellentexte and Quellenreferenz, so their
    // fonts and switches apply to the keywords.
    for (qint64 z : woerter)
        Modul::verweiszeile_drucken(z, QStringLiteral("S"), titel, 8, Modul::stichworttext(offen, z), 9, QString(), 10);
    if (!woerter.empty())
        Modul::trennzeile_drucken(1, 3);
    Satzende e;
    e.ursprung = QStringLiteral("E");
    // The keywords have just been printed above, so the closing part must leave them out or they
    // would appear twice; addresses and export footer are turned off as well.
    e.adressen = e.stichwoerter = e.exportfuss = false;
    satzende(offen, pv, nummer, k, e);
}

}  // namespace Ereignisse
