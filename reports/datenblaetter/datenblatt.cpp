/*
 * Prints one person's sheet as a four-column table and describes this report to the frame.
 * bericht() supplies the settings elements, the settings page and datenblattdrucken as the print
 * function; the slot numbers given there are the ones the print functions ask for, so both ends
 * must change together. datenblattdrucken reads the person under one read transaction, prints the
 * name rows and then, as the switches allow, the relatives, the life events and the references.
 * Pictures travel through the shared Modul::allgemein().Bild_original, which has to be loaded
 * before it is scaled and placed.
 */
#include "datenblatt.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/personen.h"
#include "reports/lists/standard.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/drucklauf.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/leser.h"
#include "base/saetze/orte.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "genealogy/listenname.h"
#include "genealogy/personentext.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

#include <algorithm>

namespace Datenblaetter {

using Sprachemodul::T;
using namespace Listen;
using Saetze::Ereignisse::Lebenslaufeintrag;

namespace {

// Attaches a picture switch to an element's settings, stored in slot k of Bildprint with the value
// "1". The element is taken and returned by value, so the call can wrap element(...) directly in
// the list in bericht().
Elementangabe mitBild(Elementangabe e, int k)
{
    e.weitere.push_back({QStringLiteral("Bildprint"), Schluessel::Bildprint, k, QStringLiteral("1")});
    return e;
}

// A rich text's plain text as the printed sheet shows it: name words joined by underscores as
// separate words, paragraphs as line breaks.
QString wie_gedruckt(QString rtf)
{
    // The parameter has the same name as the namespace; this compiles because a name before :: is
    // looked up among namespaces and types only. The scaling runs first so that the plain text is
    // taken from the form that gets printed.
    return rtf::toPlain(Modul::rtf_skalieren(rtf, 1)).trimmed();
}

// Works on its own copy, since datum_luecken_entfernen changes its argument in place. Without the
// underscore setting the text comes back unchanged.
QString luecken_weg(QString t)
{
    if (unterstrichdatum())
        Modul::datum_luecken_entfernen(t);
    return t;
}

// A new row whose text spans n cells from cell s in element e (alignment 3).
int spannzeile(print::Control& pv, int s, int n, const QString& text, int e)
{
    const int r = Modul::neue_zeile(pv);
    // A span is set only for more than one cell. s + n - 1 must stay within the table's four
    // columns: name rows use 2 and 3, headings 1 and 4.
    if (n > 1)
        pv.setTableCell(print::ColSpan, r, s, n);
    Modul::zelle_formatieren(pv, r, s, e);
    pv.setTableCell(print::Align, r, s, 3);
    pv.setTableCell(print::Text, r, s, text);
    return r;
}

int ueberschrift(print::Control& pv, const QString& text, int e)
{
    // A heading spans the whole table and is tied to the row after it, so it cannot end a page
    // alone. Callers should therefore print it only when a row is sure to follow.
    const int r = spannzeile(pv, 1, 4, text, e);
    pv.setTableCell(print::KeepWithNext, r, 0, true);
    pv.setTableCell(print::TitleRow, r, 0, true);
    return r;
}

// The picture of picture record bild in column 4 of row r, enlarged to the column and the row.
void bild(Datenbankmodul::Offen& offen, print::Control& pv, int r, qint64 bild)
{
    // bild_laden puts the picture into the shared Bild_original, and the two calls below work on
    // that, so no other picture may be loaded in between. Callers test for a picture record before
    // calling.
    Modul::bild_laden(offen, bild);
    int hoehe = pv.tableCell(print::RowHeight, r, 0).toInt();
    Modul::bild_skalieren_extern(pv.tableCell(print::ColWidth, 0, 4).toInt(), hoehe);
    bildzelle(offen, pv, r, 4, Modul::allgemein().Bild_original, bild);
}

void relatives(Datenbankmodul::Offen& offen, print::Control& pv, qint64 person, qint64 vater, qint64 mutter)
{
    db::Database& kd = *offen.kd;
    // The text number comes first and the percentage second here, the reverse of the chronicle's
    // schritt.
    schritt(0, 20);
    if (vater > 0)
        personausgeben(offen, pv, T(211), vater);
    if (mutter > 0)
        personausgeben(offen, pv, vater > 0 ? QString() : T(211), mutter);
    bool weitere = false;
    // titel keeps its text until a spouse has really been printed, so a missing record does not
    // use up the heading. The children and siblings below follow the same pattern.
    QString titel = T(212);
    for (qint64 p : Saetze::Verknuepfungen::ehepartner(kd, person))
        if (personausgeben(offen, pv, titel, p)) {
            titel.clear();
            weitere = true;
        }
    // Sons, daughters, then the children of another or no sex under a heading of their own.
    const std::vector<Saetze::Personen::Kind> kinder = Saetze::Personen::kinder_nach_geburt(kd, person);
    const int titeltexte[3] = {213, 214, 41000};
    // Each group runs over the whole list again, which keeps the order by birth within a group:
    // children M, W, M come out as first, third, then second. A group without a printable child
    // shows no heading, because personausgeben writes the heading itself.
    for (int g = 0; g < 3; ++g) {
        titel = T(titeltexte[g]);
        for (const Saetze::Personen::Kind& k : kinder) {
            const int art = k.geschlecht == QStringLiteral("M") ? 0 : k.geschlecht == QStringLiteral("W") ? 1 : 2;
            if (art == g && personausgeben(offen, pv, titel, k.nummer)) {
                titel.clear();
                weitere = true;
            }
        }
    }
    schritt(215, 30);
    titel = T(215);
    for (qint64 g : Saetze::Personen::geschwister(kd, person, vater, mutter))
        if (personausgeben(offen, pv, titel, g)) {
            titel.clear();
            weitere = true;
        }
    // Only spouses, children and siblings set weitere; a printed parent does not.
    if (weitere)
        Modul::trennzeile_drucken(1, 4);
}

void lebenslauf(Datenbankmodul::Offen& offen, print::Control& pv, qint64 person)
{
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    Modul::Allgemein& allg = Modul::allgemein();
    std::vector<Lebenslaufeintrag> ereignisse = Saetze::Ereignisse::lebenslauf(kd, person);
    schritt(216, 40);
    // Leaves before the heading is written, so a person without events gets neither a heading nor
    // a closing line.
    if (ereignisse.empty())
        return;
    sortieren(ereignisse);
    const int format = pv.exportFormat();
    const QString basis = Modul::exportbasis();
    const bool luecken = unterstrichdatum();
    ueberschrift(pv, T(216), 5);
    const int n = int(ereignisse.size());
    for (int i = 0; i < n; ++i) {
        const Lebenslaufeintrag& e = ereignisse[size_t(i)];
        // The share runs from 40 to just below 70: four events show 40, 47, 55 and 62.
        schritt(216, 40 + 30 * i / n);
        // Date row: kind icon, date, kind name.
        const int r = Modul::neue_zeile(pv);
        // Ties the date row to the sentence row that follows, so a page break cannot part them.
        pv.setTableCell(print::KeepWithNext, r, 0, true);
        Modul::zelle_formatieren(pv, r, 2, 7);
        pv.setTableCell(print::Align, r, 2, 3);
        pv.setTableCell(print::Text, r, 2, datumstext(e, luecken));
        // The kind's number serves in two forms: kind 12 is looked up as "I12", while its symbol
        // is named "12I" when it is placed.
        const Modul::Ereignisbild icon = allg.Ereignis_images.value(QStringLiteral("I") + QString::number(e.art));
        if (format == 4) {
            Modul::zelle_formatieren(pv, r, 1, 6);
            pv.setTableCell(print::Align, r, 1, 7);
            pv.setTableCell(print::Text, r, 1, textzahl::trim(icon.tag.left(10)));
        } else {
            symbolzelle(pv, r, icon.bild, QString::number(e.art) + u'I',
                        print::htmlPageName(basis, QStringLiteral("E"), e.nummer));
        }
        // The tag holds two parts: the first ten characters stand in for the icon in export format
        // 4, and the rest is the kind's name.
        const QString artname = textzahl::trim(icon.tag.mid(10));
        if (d.an(14) && !artname.isEmpty()) {
            Modul::zelle_formatieren(pv, r, 3, 14);
            pv.setTableCell(print::Align, r, 3, 3);
            pv.setTableCell(print::Text, r, 3, artname);
        }
        // Sentence row, with the event's picture beside it.
        QString satz;
        if (e.chronik == QStringLiteral("T")) {
            QString t = e.text;
            satz = format == 1 ? wie_gedruckt(t) : Modul::rtf_skalieren(t, 1);
        } else {
            QString ort = textzahl::trim(Modul::ortsname(offen, e.ort));
            // The sentence is built around the person of this sheet, not the event's main person
            // as in the chronicle, so the same event can read differently on two sheets.
            satz = Modul::ereignissatz_mit_ort(offen, e.nummer, person, QStringLiteral("Namen"), ort);
        }
        const bool mitBild = d.Bildprint[1] == 1 && e.bild != 0;
        const int z = Modul::neue_zeile(pv);
        Modul::zelle_formatieren(pv, z, 2, 7);
        // The sentence shares element 7 with the date but is not to be bold, so this must come
        // after zelle_formatieren.
        pv.setTableCell(print::FontBold, z, 2, false);
        pv.setTableCell(print::Align, z, 2, 3);
        // The text starts in column 2: a span of 2 leaves column 4 free for the picture, a span of
        // 3 fills the row.
        pv.setTableCell(print::ColSpan, z, 2, mitBild ? 2 : 3);
        pv.setTableCell(print::Text, z, 2, satz);
        if (mitBild)
            bild(offen, pv, z, e.bild);
    }
    Modul::trennzeile_drucken(1, 4);
}

// Prints the references, the memo, the place and the sources in that order. Memo and place each
// bring their own separating line, and only when they have something to show, so a missing part
// leaves no gap.
void verweisblock(Datenbankmodul::Offen& offen, print::Control& pv, const Saetze::Person& p, qint64 person)
{
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const bool zweite = d.an(12);
    verweisanfang(offen, pv, person, QStringLiteral("D"), zweite, {70, 75, 80});
    schritt(222, 85);
    const QString& memo = p.memo;
    // The plain form decides whether there is a note at all, since rich text without words is
    // still a non-empty string. It is printed only for HTML; otherwise the row receives the memo
    // as stored.
    const QString notiz = rtf::toPlain(memo);
    if (!textzahl::trim(notiz).isEmpty()) {
        QString titel = T(222);
        Modul::verweiszeile_drucken(0, QString(), titel, 10, pv.exportFormat() == 1 ? notiz.trimmed() : memo, 11, QString(), 12);
        Modul::trennzeile_drucken(1, 4);
    }
    schritt(223, 90);
    const qint64 ort = p.ort;
    const QString ortname = ort > 0 ? textzahl::trim(Modul::ortsname(offen, ort)) : QString();
    if (!ortname.isEmpty()) {
        QString titel = T(223);
        QString ref;
        // The place's reference needs element 12 switched on, a reference record and a name that
        // is not blank; otherwise ref stays empty and the row shows the place alone.
        if (zweite)
            if (auto r = Saetze::Orte::referenz(kd, ort); r && !textzahl::trim(Modul::referenzname(offen, *r)).isEmpty())
                ref = T(209) + textzahl::trim(Modul::referenzname(offen, *r));
        Modul::verweiszeile_drucken(ort, QStringLiteral("O"), titel, 10, ortname, 11, ref, 12);
        Modul::trennzeile_drucken(1, 4);
    }
    schritt(224, 95);
    Modul::quellen_drucken(offen, Modul::Richtung::Verweise, person, QStringLiteral("D"), 10, 11, 12);
}

// What the rows of a related person show.
struct Verwandter {
    QString namenrtf, geschlecht, ahnennummer, lebensdaten;
    qint64 referenz = 0;
};

// The related person, through the print run's prepared look-ups where one runs; nullopt for a
// missing person.
std::optional<Verwandter> verwandter(Datenbankmodul::Offen& offen, qint64 person)
{
    // Parents are stored as 0 when unknown, so numbers up to 0 end here without a look-up.
    if (person <= 0)
        return std::nullopt;
    // leser gives a null pointer when no prepared look-ups exist, and the record is then read
    // singly. Both ways must fill the same fields, or a sheet would change with the way it is
    // printed.
    if (Saetze::Leser* l = Modul::Drucklauf::leser(*offen.kd)) {
        const std::optional<Saetze::Leser::Person> p = l->person(person);
        if (!p)
            return std::nullopt;
        return Verwandter{p->namenrtf, p->geschlecht, p->ahnennummer,
                          ZIVIR1::Lebensdatentext(p->lebensdaten, Modul::unterstrichdatum()), p->referenz};
    }
    const std::optional<Saetze::Person> p = Saetze::Personen::lesen(*offen.kd, person);
    if (!p)
        return std::nullopt;
    return Verwandter{p->namenrtf, p->geschlecht, p->ahnennummer, Modul::lebensdaten(offen, person), p->referenz};
}

}  // namespace

// A start date of 0 means undated and is sorted as Datum_unbekannt, which puts it last: 700, 0,
// 300 becomes 300, 700, 0. The sort is stable, so events with the same date, and the undated ones,
// keep the order in which they were read.
void sortieren(std::vector<Lebenslaufeintrag>& e)
{
    auto schluessel = [](const Lebenslaufeintrag& x) { return x.datum_von == 0 ? double(ZIVIR1::Datum_unbekannt) : x.datum_von; };
    std::stable_sort(e.begin(), e.end(),
                     [&](const Lebenslaufeintrag& a, const Lebenslaufeintrag& b) { return schluessel(a) < schluessel(b); });
}

QString datumstext(const Lebenslaufeintrag& e, bool luecken)
{
    QString von = maskiertes_datum(e.datum_von, e.von_xx);
    QString bis = maskiertes_datum(e.datum_bis, e.bis_xx);
    // Compares the masked texts, so an end that looks the same as the start is dropped even if the
    // stored values differ. Otherwise start A and end B become "A bis B".
    if (bis == von)
        bis.clear();
    QString t = bis.isEmpty() ? von : von + QStringLiteral(" bis ") + bis;
    if (luecken)
        Modul::datum_luecken_entfernen(t);
    // An undated event prints no date, nor its qualifier; a date kept as text stands where the
    // date would.
    if (textzahl::trim(t).isEmpty())
        t = ZIVIR1::Datum_als_text(e.text);
    if (textzahl::trim(t).isEmpty())
        return QString();
    if (!textzahl::trim(e.ca).isEmpty())
        t = textzahl::trim(e.ca) + u' ' + t;
    return t.trimmed();
}

// Returns false without touching the table when the person does not exist. The heading is written
// only after that test, which is why callers may clear their title only on true.
bool personausgeben(Datenbankmodul::Offen& offen, print::Control& pv, const QString& titel, qint64 person)
{
    const std::optional<Verwandter> p = verwandter(offen, person);
    if (!p)
        return false;
    const Modul::Druckelemente& d = Modul::druckelemente();
    if (!titel.isEmpty())
        ueberschrift(pv, titel, 1);
    // The info line is put together even if element 3 is off. Each addition is set off by ten
    // blanks, and ancestor number 5 is appended as the caption of text 210 followed by "=(5)".
    QString info = p->lebensdaten;
    const QString ref = Modul::referenzname(offen, p->referenz);
    if (!textzahl::trim(ref).isEmpty())
        info += QString(10, u' ') + T(209) + ref;
    const QString ahnen = textzahl::trim(p->ahnennummer);
    if (!ahnen.isEmpty())
        info += QString(10, u' ') + T(210) + QStringLiteral("=(") + ahnen + u')';
    info = luecken_weg(info);

    QString name = rtf::toPlain(p->namenrtf);
    name.replace(u'_', u' ');
    if (name.trimmed().isEmpty())
        name = ZIVIR1::ohneNamen_lesen();
    const int r = spannzeile(pv, 2, 3, name.trimmed(), 2);
    pv.setTableCell(print::KeepWithNext, r, 0, true);
    const QString sex = textzahl::trim(p->geschlecht) == QStringLiteral("W") ? QStringLiteral("Frau") : QStringLiteral("Mann");
    symbolzelle(pv, r, Modul::allgemein().Quellenimage.value(sex), sex,
                print::htmlPageName(Modul::exportbasis(), QStringLiteral("D"), person));
    // letzte is the last row of this person's block. The name row was tied to its successor above;
    // the tie is taken off the last row at the end, so the next person may start a new page. With
    // element 3 off both are the same row.
    int letzte = r;
    if (d.an(3)) {
        letzte = spannzeile(pv, 2, 3, info, 3);
        // The symbol cell spans the name and info rows, so this can be set only once the info row
        // exists.
        pv.setTableCell(print::RowSpan, r, 1, 2);
    }
    pv.setTableCell(print::KeepWithNext, letzte, 0, false);
    return true;
}

void datenblattdrucken(Datenbankmodul::Offen& offen, qint64 person)
{
    print::Control* c = Modul::PrintView();
    Datenbankmodul::Offen& o = offen;
    // The returns here and for a missing person come before the table is begun, so none of them
    // leaves an open table behind.
    if (!c || !o.offen())
        return;
    // The sheet's look-ups read under one lock.
    const db::ReadTransaction lesen(*o.kd);
    const std::optional<Saetze::Person> p = Saetze::Personen::lesen(*o.kd, person);
    if (!p)
        return;
    print::Control& pv = *c;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const int format = pv.exportFormat();
    // A page of its own per person is titled with the person's name.
    if (format == 1 && !Modul::exportbasis().isEmpty()) {
        const QString name = wie_gedruckt(p->namenrtf).simplified();
        // simplified() turns line breaks and runs of blanks into single spaces, as a page title is
        // one line. If no name is left, the list name is used, or an empty title if that is
        // missing too.
        pv.setTitle(name.isEmpty() ? Saetze::Personen::gezeigter_listname(*o.kd, person).value_or(QString()).simplified() : name);
    }

    Kopf k = satzkopf(offen, *p);
    k.kopf = 8;
    k.fuss = 9;
    k.spalten = 4;
    const QString ahnen = textzahl::trim(p->ahnennummer);
    // Reference "R1" and ancestor number 5 give "R1|(5)", to which the print title adds the page
    // part. If both are missing only "|" remains, and the export title is left empty.
    const QString h = k.referenz + u'|' + (ahnen.isEmpty() ? QString() : u'(' + ahnen + u')');
    k.drucktitel = h + QStringLiteral("|- %d -");
    k.exporttitel = textzahl::trim(h) == QStringLiteral("|") ? QString() : h;
    const bool kopf = tabelle_beginnen(pv, k);

    // Name row with the person's picture.
    const qint64 bildnr = p->bild;
    const bool mitBild = d.Bildprint[0] == 1 && bildnr > 0;
    // With a header the name needs a new row; without one the table's first row is still free and
    // is used.
    const int r = kopf ? Modul::neue_zeile(pv) : 1;
    pv.setTableCell(print::ColSpan, r, 1, mitBild ? 3 : 4);
    Modul::zelle_formatieren(pv, r, 1, 4);
    // A factor of 0 or less counts as 1, and the base size is at least 1, so an empty setting
    // cannot produce size 0. With the values in bericht(), size 10 and factor 2 give 20.
    const double faktor = d.Textfaktor[0] > 0 ? d.Textfaktor[0] : 1;
    pv.setTableCell(print::FontSize, r, 1, std::max(1.0, textzahl::val(d[4].Fontsize)) * faktor);
    QString namen = p->namenrtf;
    // A person without names is titled as the main program names it.
    if (wie_gedruckt(namen).isEmpty())
        namen = ZIVIR1::ohneNamen_lesen().trimmed();
    if (format == 1) {
        pv.setTableCell(print::Text, r, 1, wie_gedruckt(namen));
    } else {
        pv.setTableCell(print::Align, r, 1, 1);
        pv.setTableCell(print::Text, r, 1, Modul::rtf_skalieren(namen, faktor));
    }
    schritt(208, 10);
    if (mitBild)
        bild(offen, pv, r, bildnr);

    if (d.an(4))
        spannzeile(pv, 1, 3, luecken_weg(Modul::lebensdaten(offen, person)), 4);
    if (d.an(15) && !ahnen.isEmpty())
        spannzeile(pv, 1, 3, ahnen, 15);
    if (d.an(13)) {
        // The relationship is worked out only when element 13 is on, and a blank result prints no
        // row.
        const QString v = Modul::verwandtschaft_bestimmen(offen, person);
        if (!textzahl::trim(v).isEmpty())
            spannzeile(pv, 1, 4, luecken_weg(v), 13);
    }
    Modul::trennzeile_drucken(1, 4);

    // Elements 1, 5 and 10 are the heading styles of these sections and also their switches:
    // turning one off drops the whole section.
    if (d.an(1))
        relatives(offen, pv, person, p->vater, p->mutter);
    if (d.an(5))
        lebenslauf(offen, pv, person);
    if (d.an(10))
        verweisblock(offen, pv, *p, person);
    schritt(0, 100);
    // The export footer has to go in while the table is still open, so endTable comes last.
    exportfuss(pv, k);
    pv.endTable();
}

Listen::Bericht bericht()
{
    // Starts from the general person report and replaces what differs; fields not set here keep
    // the values from personenbericht().
    Bericht b = personenbericht();
    b.titel = 41001;
    b.hilfe = 207;
    b.vorauswahl = QStringLiteral("Datenblattsatz");
    b.inidatei = QStringLiteral("Datenblaetter.ini");
    b.leerText = 205;
    b.leerTitel = 41001;
    b.drucklisteTip = 202;
    b.nachDruckFiltern = true;
    // Discards the inherited settings, so it must stand before the elements are added below; later
    // it would wipe them out.
    b.einstellungen = Modul::Berichtsangabe{};
    b.einstellungen.ausrichtungAktuell = true;

    auto& a = b.einstellungen.elemente;
    const char* f = "#False#";
    const char* g = "#False";
    const char* w = "#True#";
    // The second argument is the slot that the print functions pass to d.an and zelle_formatieren.
    // The slots need not be in order, but each number must stay unique.
    a.push_back(element("Personentitel", 1, schrift("Arial", "15", w, w, f, f), true));
    a.push_back(mitBild(element("Namen", 2, schrift("Arial", "12", f, g, f, f), true), 0));
    a.push_back(element("Info", 3, schrift("Arial", "8", f, g, f, f), true));
    a.push_back(element("Ahnennummer", 15, schrift("Arial", "10", f, g, f, f), true));
    a.push_back(element("Geburts-Sterbedatum", 4, schrift("Arial", "10", w, g, f, f), true));
    // Slot 1 switches the event pictures in lebenslauf, while slot 0 above switches the person's
    // picture beside the name.
    a.push_back(mitBild(element("TitelLebenslauf", 5, schrift("Arial", "20", w, w, f, f), true), 1));
    a.push_back(element("KurzLebenslauf", 6, schrift("Arial", "12", f, g, f, f), true));
    a.push_back(element("DatumLebenslauf", 7, schrift("Arial", "12", w, f, f, f), true));
    a.push_back(element("Header", 8, schrift("Arial", "8", f, g, f, f), true));
    a.push_back(element("Footer", 9, schrift("Arial", "8", f, g, f, f), true));
    a.push_back(element("TitelQuellenetc", 10, schrift("Arial", "12", w, w, f, f), true));
    a.push_back(element("TexteQuellenetc", 11, schrift("Arial", "8", w, g, f, f), true));
    a.push_back(element("TexteReferenzenetc", 12, schrift("Arial", "8", f, g, f, f), true));
    a.push_back(element("Verwandtinfo", 13, schrift("Arial", "10", f, g, f, w), true));
    a.push_back(element("Ereignisart", 14, schrift("Arial", "10", f, g, f, w), true));
    Elementangabe diverse;
    diverse.abschnitt = QStringLiteral("Diverse");
    // Slot 0 of Textfaktor is the factor by which datenblattdrucken enlarges the name.
    diverse.weitere = {{QStringLiteral("Namenfaktor"), Schluessel::Textfaktor, 0, QStringLiteral("2")},
                       {QStringLiteral("Ereignisabstand"), Schluessel::Textfaktor, 1, QStringLiteral("4")},
                       {QStringLiteral("Textrand"), Schluessel::Textrand, 0, QStringLiteral("100")}};
    a.push_back(diverse);

    // The entries refer to the elements by slot number, and the two picture switches to slots 0
    // and 1 of Bildprint. Their order is the page's own and follows neither the slot numbers nor
    // the list above.
    auto& s = b.seite.elemente;
    s.push_back(eintrag(8, 52, 51, true));
    s.push_back(eintrag(4, 72, 73, true));
    s.push_back(eintrag(15, 228, 229, true));
    s.push_back(eintrag(13, 80, 81, true));
    s.push_back(textbereich(74));
    s.push_back(bildschalter(0));
    s.push_back(eintrag(1, 70, 71, true));
    s.push_back(eintrag(2, 68, 69));
    s.push_back(eintrag(3, 66, 67, true));
    s.push_back(eintrag(5, 64, 65, true));
    s.push_back(eintrag(7, 62, 63));
    s.push_back(eintrag(14, 82, 83, true));
    s.push_back(eintrag(6, 59, 60));
    s.push_back(bildschalter(1, 61));
    anhaengen(s, quellen_eintraege(10));
    s.push_back(eintrag(9, 50, 51, true));
    // Header and footer slots must match the 8 and 9 that datenblattdrucken sets in its Kopf.
    b.seite.kopf = 8;
    b.seite.fuss = 9;
    b.seite.kopftitel = 41001;
    b.drucken = datenblattdrucken;
    return b;
}

}  // namespace Datenblaetter
