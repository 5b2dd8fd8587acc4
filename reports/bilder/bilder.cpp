/*
 * Defines the picture report and prints one picture record. bericht gathers the settings, the
 * print elements with their fonts and the rows of the page dialog, and hands over Bilddrucken as
 * the print function; abfrage turns the window's filter into the query for the record list.
 * Bilddrucken loads the record, starts the table, prints block after block and closes with
 * satzende. The element numbers tie these parts together: the number given to el is the one the
 * page rows name and the one Bilddrucken tests with d.an and passes on for the text.
 */
#include "bilder.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/bilder.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QFileInfo>

namespace Bilder {

using Sprachemodul::T;
using namespace Listen;

namespace {

Elementangabe el(const char* name, int n, const char* groesse, bool fett, bool unterstrichen, bool kursiv, bool schalter = true)
{
    // Flags that are not set default to "#False#", an underline that is not set to "#False".
    return element(name, n,
                   schrift("Arial", groesse, fett ? "#True#" : "#False#", unterstrichen ? "#True#" : "#False", "#False#",
                           kursiv ? "#True#" : "#False#"),
                   schalter);
}

// The records holding the picture, each with the kind code its record's own kind gives (none:
// the record prints nothing), under one title.
void verwender_drucken(const std::vector<Saetze::Bilder::Verwender>& v, int titeltext,
                       const std::vector<std::pair<const char*, const char*>>& arten)
{
    QString titel = T(titeltext);
    for (const Saetze::Bilder::Verwender& x : v)
        for (const auto& [a, code] : arten)
            if (x.art == QLatin1String(a))
                Modul::verweiszeile_drucken(x.nummer, QString::fromLatin1(code), titel, 10, x.name, 11, QString(), 12);
}

}  // namespace

Listen::Bericht bericht()
{
    Bericht b = satzbericht(Saetze::Satzart::Bild, 405, 407);
    b.vorauswahl = QStringLiteral("Bildersatz");
    b.vorauswahlBeiAktivierung = true;
    b.inidatei = QStringLiteral("Bilder.ini");
    b.leerText = 403;
    b.leerTitel = 405;
    b.abbruchTitel = 200;
    b.drucklisteTip = 434;
    b.buchstabe = QStringLiteral("B");
    b.positionSpeichern = true;
    b.kdSchliesst = true;
    b.datumbeschriftung = 21508;
    b.einstellungen.ausrichtungAktuell = true;

    auto& a = b.einstellungen.elemente;
    a.push_back(el("Titeltext", 1, "15", true, true, false));
    Elementangabe text = el("Bildtext", 2, "12", false, false, false);
    // The picture switches live in the sections of text elements: number 0 here, number 1 with the
    // multimedia title.
    text.weitere.push_back({QStringLiteral("Bildprint"), Schluessel::Bildprint, 0});
    a.push_back(text);
    a.push_back(el("BildDateinamen", 3, "8", false, false, false));
    // Created without a print switch; Bilddrucken accordingly prints the title without testing
    // element 4.
    a.push_back(el("Titel", 4, "15", true, true, false, false));
    Elementangabe mm = el("TitelMultimedia", 5, "20", true, true, false);
    mm.weitere.push_back({QStringLiteral("Bildprint"), Schluessel::Bildprint, 1});
    a.push_back(mm);
    a.push_back(el("TextMultimedia", 6, "12", false, false, false));
    a.push_back(el("Header", 8, "8", false, false, false));
    a.push_back(el("Footer", 9, "8", false, false, false));
    a.push_back(el("TitelQuellenetc", 10, "12", true, true, false));
    a.push_back(el("TexteQuellenetc", 11, "8", true, false, false));
    a.push_back(el("TexteReferenzenetc", 12, "8", false, false, false));
    a.push_back(el("Ort", 13, "10", false, false, true));
    a.push_back(el("MediaDateinamen", 14, "10", false, false, true));
    // This section holds no element number and no font, just the text margin with its default of
    // 100.
    Elementangabe diverse;
    diverse.abschnitt = QStringLiteral("Diverse");
    diverse.weitere = {{QStringLiteral("Textrand"), Schluessel::Textrand, 0, QStringLiteral("100")}};
    a.push_back(diverse);

    // The dialog's page: header, title, place and date, the picture text, the multimedia block,
    // the links, the footer.
    auto& s = b.seite.elemente;
    // The first number of each entry must be an element number from the list above. The order here
    // is that of the dialog and need not follow the numbers.
    s.push_back(eintrag(8, 52, 51, true));
    s.push_back(eintrag(4, 423, 0));
    s.push_back(eintrag(13, 420, 0, true));
    s.push_back(eintrag(1, 409, 0, true));
    s.push_back(eintrag(2, 421, 0));
    s.push_back(eintrag(3, 404, 0, true));
    s.push_back(eintrag(5, 413, 0, true));
    s.push_back(eintrag(6, 415, 0));
    s.push_back(eintrag(14, 422, 0, true));
    anhaengen(s, quellen_eintraege(10));
    s.push_back(eintrag(9, 50, 51, true));
    b.seite.kopf = 8;
    b.seite.fuss = 9;
    b.seite.kopftitel = 200;
    b.drucken = Bilddrucken;
    return b;
}

Listen::Abfrage abfrage(const Filter& f)
{
    Abfrage a = suche(Saetze::tabelle(Saetze::Satzart::Bild), Saetze::listenspalte(Saetze::Satzart::Bild), f.muster);
    Saetze::Bilder::Filter s;
    // The date bounds are filled only when the picture-date switch is on; otherwise they keep
    // their initial values and texts left in the date fields have no effect.
    if (f.bilddatum) {
        s.von = Modul::datumszahl(f.von);
        s.bis = Modul::datumszahl(f.bis);
    }
    s.markiert = f.markiert;
    // The conditions are appended to the statement while their values go into a.werte, so text and
    // values must grow together in the same order.
    a.sql += Saetze::Bilder::bedingungen(s, a.werte);
    if (f.aenderungsdatum)
        aenderungsbereich(a, f.von, f.bis);
    // The sort order goes on last, because SQL allows no further conditions after it.
    ordnen(a, Saetze::listenspalte(Saetze::Satzart::Bild));
    return a;
}

QString ortdatumzeile(const QString& ort, const QString& ca, double datum, const QString& maske, bool luecken)
{
    // Each later part brings its own leading blank, and the final trim removes the one left over
    // when the place is empty. "Ulm", "um" and a date known only as 1900 give "Ulm um __-__-1900",
    // or "Ulm um 1900" without the gaps.
    QString t = textzahl::trim(ort);
    if (!textzahl::trim(ca).isEmpty())
        t += u' ' + textzahl::trim(ca);
    t += u' ' + maskiertes_datum(datum, maske);
    if (!luecken)
        Modul::datum_luecken_entfernen(t);
    return t.trimmed();
}

int bildtexttitel(const QString& text, const QString& pfad)
{
    // Text and path together give 410, the text alone 411, the path alone 412. With 0 the caller
    // leaves out heading and row.
    if (!text.isEmpty() && !pfad.isEmpty())
        return 410;
    if (!text.isEmpty())
        return 411;
    return pfad.isEmpty() ? 0 : 412;
}

int multimediatitel(const QString& text, const QString& datei, bool dateiVorhanden)
{
    // Whether the file exists matters only when there is no text. A text with a missing file still
    // gets 414 and the file name is printed, while a missing file on its own gives 0 and no block.
    if (!text.isEmpty() && !datei.isEmpty())
        return 414;
    if (!text.isEmpty())
        return 415;
    return !datei.isEmpty() && dateiVorhanden ? 416 : 0;
}

void Bilddrucken(Datenbankmodul::Offen& offen, qint64 nummer)
{
    // Without a record the function returns before a table is begun, so there is nothing for
    // satzende to close.
    auto r = drucksatz(offen, "Bilder", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    db::Database& kd = *offen.kd;
    const Saetze::Bild b = Saetze::Bilder::aus_zeile(*r);
    const Modul::Druckelemente& d = Modul::druckelemente();

    Kopf k = satzkopf(offen, b);
    k.kopf = 8;
    k.fuss = 9;
    const QString referenzteil = k.referenz + QStringLiteral("| ");
    k.drucktitel = referenzteil + QStringLiteral("|- %d -");
    // An empty reference leaves "| ", which trims to a lone bar; the export then gets an empty
    // title instead of that bar.
    k.exporttitel = textzahl::trim(referenzteil) == QStringLiteral("|") ? QString() : referenzteil;
    tabelle_beginnen(pv, k);

    // Title and picture.
    schritt(423, 10);
    const QString titel = textzahl::trim(b.listentext);
    if (!titel.isEmpty())
        titelzeile(pv, true, titel, 4);
    schritt(406, 10);
    bildzeile(offen, pv, nummer, -1, true);

    // Place and date.
    schritt(408, 20);
    if (d.an(13)) {
        const QString t = ortdatumzeile(Modul::ortsname(offen, b.ort), b.ca, b.datum.toDouble(), b.datum_xx, !unterstrichdatum());
        if (!t.isEmpty())
            pv.setTableCell(print::Align, zeile(pv, t, 13), 1, 3);
    }

    // The picture's text and file.
    schritt(409, 30);
    if (d.an(1)) {
        // This separator depends on the switch alone, whereas the one after the block also needs a
        // text or a path.
        Modul::trennzeile_drucken(1, 3);
        const QString text = textzahl::trim(b.bildtext);
        // With element 3 off the path stays empty, so a record that has a file but no text prints
        // no heading here.
        const QString pfad = d.an(3) ? textzahl::trim(b.bildpfad + b.bildfile) : QString();
        if (const int t = bildtexttitel(text, pfad)) {
            QString ueberschrift = T(t);
            Modul::verweiszeile_drucken(0, QString(), ueberschrift, 1, text, 2, pfad, 3);
            Modul::trennzeile_drucken(1, 3);
        }
    }

    // The multimedia text and file.
    schritt(413, 35);
    if (d.an(5)) {
        const QString text = textzahl::trim(b.mcitext);
        QString datei;
        const QString name = textzahl::trim(b.mcifile);
        if (d.an(14) && !name.isEmpty()) {
            datei = textzahl::trim(b.mcipfad);
            // A backslash is added only to a folder that lacks a separator: "C:\Ton" and "a.wav"
            // become "C:\Ton\a.wav". An empty folder leaves the bare name, without a leading
            // backslash.
            if (!datei.isEmpty() && !datei.endsWith(u'\\') && !datei.endsWith(u'/'))
                datei += u'\\';
            datei += name;
        }
        // The existence test uses the path as resolved with the program folder; the row below
        // prints the stored path unchanged.
        const bool vorhanden =
            !datei.isEmpty() && QFileInfo(sys::PathResolver(Modul::kontext().programmordner).resolve(datei)).isFile();
        if (const int t = multimediatitel(text, datei, vorhanden)) {
            QString ueberschrift = T(t);
            Modul::verweiszeile_drucken(0, QString(), ueberschrift, 5, text, 6, datei, 14);
            Modul::trennzeile_drucken(1, 3);
        }
    }

    // The linked records.
    if (d.an(10)) {
        // Switch 10 belongs to the heading but governs the whole block of links; elements 11 and
        // 12 only style its rows.
        verweisanfang(offen, pv, nummer, QStringLiteral("B"), true, {40, 50, 55});
        schritt(223, 60);
        if (const auto o = Saetze::Bilder::ort(kd, nummer)) {
            // The label from text 209 is added only to a reference that is not empty, so it never
            // stands alone.
            const QString ablage = textzahl::trim(Modul::referenzname(offen, o->ablage));
            QString t = T(223);
            Modul::verweiszeile_drucken(o->nummer, QStringLiteral("O"), t, 10, o->name, 11,
                                        ablage.isEmpty() ? QString() : T(209) + ablage, 12);
            Modul::trennzeile_drucken(1, 3);
        }
        schritt(417, 65);
        Modul::Verwendungsdruck v;
        // The same three elements as in the other link rows: 10 for the title, 11 for the name, 12
        // for the reference.
        v.titel = 417;
        v.tp = 10;
        v.ep = 11;
        v.np = 12;
        v.ablage = true;
        Modul::verwendungen_drucken(offen, Saetze::Verweise::Verwendet::Bild, nummer, v);
        schritt(430, 90);
        // Only the kinds listed here print a row: D becomes BP and S becomes BS, and a record of
        // another kind is passed over. A new kind needs its pair here and, for galleries, in the
        // list below.
        verwender_drucken(Saetze::Bilder::baeume(kd, nummer), 430, {{"D", "BP"}, {"S", "BS"}});
        schritt(431, 95);
        verwender_drucken(Saetze::Bilder::galerien(kd, nummer), 431, {{"O", "GO"}, {"D", "GD"}, {"F", "GF"}, {"U", "GU"}});
        schritt(224, 98);
        Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, QStringLiteral("B"), 10, 11, 12);
    }
    // Addresses, keywords and sources are turned off for the end of the record; the sources have
    // their own call in the links block above.
    Satzende e;
    e.adressen = e.stichwoerter = e.quellen = false;
    satzende(offen, pv, nummer, k, e);
}

}  // namespace Bilder
