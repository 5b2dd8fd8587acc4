/*
 * Builds the numbered list of the chosen persons as one four-column table, for the preview or an
 * export. liste_drucken() first numbers all chosen persons with nummern(), then walks them in the
 * same order and gives each two rows: number, name and life events in the first, the relatives'
 * numbers in the second. verwandte() looks relatives up in that numbering, so the list refers to
 * itself by number, in HTML by link. The settings and the dialog page at the top define the
 * element numbers that the print run queries.
 */
#include "liste.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/dokument.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "print/export.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace Personenliste {

using Sprachemodul::T;
using namespace Listen;

// The element numbers given here are the ones liste_drucken() passes to d.an() and
// zelle_formatieren(), so both sides must change together.
Modul::Berichtsangabe einstellungen()
{
    using Modul::element;
    using Modul::schrift;
    Modul::Berichtsangabe b;
    b.ausrichtungAktuell = false;
    const char* f = "#False#";
    const char* g = "#False";
    const char* w = "#True#";
    b.elemente.push_back(element("Titel", 1, schrift("Arial", "15", w, w, f, f), false));
    b.elemente.push_back(element("Statistik", 2, schrift("Arial", "10", f, g, f, f), true));
    auto nr = element("Nr", 3, schrift("Arial", "12", w, g, f, f), false);
    nr.weitere = {{QStringLiteral("Bildprint"), Modul::Schluessel::Bildprint, 0, QStringLiteral("1")}};
    b.elemente.push_back(nr);
    b.elemente.push_back(element("Name", 4, schrift("Arial", "12", w, g, f, f), false));
    auto lauf = element("Lebenslauf", 5, schrift("Arial", "8", f, f, f, f), true);
    // Stored as the Print value of number 3, which is free because "Nr" is created without a
    // switch of its own. The line switch further down uses number 1, the title's, in the same way.
    lauf.weitere = {{QStringLiteral("Zeilenweise"), Modul::Schluessel::Print, 3, QStringLiteral("1")}};
    b.elemente.push_back(lauf);
    b.elemente.push_back(element("Verwandt", 6, schrift("Arial", "8", f, f, f, f), true));
    b.elemente.push_back(element("Header", 8, schrift("Arial", "8", f, g, f, f), true));
    b.elemente.push_back(element("Footer", 9, schrift("Arial", "8", f, g, f, f), true));
    Modul::Elementangabe linie;
    linie.abschnitt = QStringLiteral("Linie");
    linie.weitere = {{QStringLiteral("Print"), Modul::Schluessel::Print, 1, QStringLiteral("0")}};
    b.elemente.push_back(linie);
    return b;
}

// The first number of each entry has to match an element or switch number from einstellungen().
Modul::Initseite seite()
{
    Modul::Initseite s;
    // Switch 3 (one line per event) under the life events, switch 1 (a line after every person)
    // under the relatives, each with its caption; the title has no switch.
    s.elemente = {eintrag(8, 904, 0, true), eintrag(1, 910, 0), eintrag(2, 911, 0, true), bildschalter(0),
                  eintrag(3, 912, 0),       eintrag(4, 914, 0), eintrag(5, 916, 0, true), schalter(3, 41051),
                  eintrag(6, 934, 0, true), schalter(1, 41050), eintrag(9, 918, 0, true)};
    s.kopf = 8;
    s.fuss = 9;
    s.kopftitel = 200;
    return s;
}

// Counts in the order gewaehlte() delivers, which is also the order of the print loop, so printed
// numbers rise without gaps. If it delivers persons 40, 7 and 12, person 7 gets number 2.
Nummern nummern(db::Database& kd)
{
    Nummern n;
    int i = 0;
    for (const auto& p : Saetze::Personen::gewaehlte(kd))
        n[p.first] = ++i;
    return n;
}

// Numbering starts at 1, so "0" cannot be mistaken for a listed person.
QString nummer(const Nummern& n, qint64 person)
{
    const auto it = n.find(person);
    return QString::number(it == n.end() ? 0 : it->second);
}

// Parts appear in the order of the kinds table, not by date; a kind without an event is skipped.
QString lebensdaten(Datenbankmodul::Offen& offen, qint64 person, bool zeilenweise)
{
    std::vector<Saetze::Ereignisse::Lebenslaufeintrag> e = Saetze::Ereignisse::lebenslauf(*offen.kd, person);
    // Sorting by start date lets the search below take the first hit of a kind as its earliest
    // event; being stable, it keeps the delivered order for equal dates.
    std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.datum_von < b.datum_von; });
    const std::pair<int, const char*> arten[] = {{1, "*"}, {2, "~"}, {5, "+"}, {21, "[]"}};
    QStringList teile;
    for (const auto& [art, zeichen] : arten) {
        // The init-capture is needed because C++17 lambdas cannot capture a structured binding
        // directly.
        const auto it = std::find_if(e.begin(), e.end(), [art = art](const auto& x) { return x.art == art; });
        if (it == e.end())
            continue;
        QString t = maskiertes_datum(it->datum_von, it->von_xx);
        if (!textzahl::trim(it->ca).isEmpty())
            t = (textzahl::trim(it->ca) + u' ' + t).trimmed();
        t += u' ' + textzahl::trim(Modul::ortsname(offen, it->ort));
        // Drops unknown parts with their separator: "__-03-1850 Ulm" becomes "03-1850 Ulm".
        t.remove(QStringLiteral("__-"));
        // The leading blank separates the parts when they are joined without a line break, as in "
        // * 1850 Ulm + 1901 Bonn". The inner trim leaves the bare sign when neither date nor place
        // is known.
        teile << u' ' + (QLatin1String(zeichen) + u' ' + t).trimmed();
    }
    return teile.join(zeilenweise ? QStringLiteral("\r\n") : QString());
}

// Without a record from eltern() both texts stay empty, partners and children included. Relatives
// who are not chosen still appear, with the number 0.
Verwandte verwandte(db::Database& kd, qint64 person, const Nummern& n)
{
    Verwandte v;
    const auto e = Saetze::Personen::eltern(kd, person);
    if (!e)
        return v;
    // Adds one group to the plain and the HTML text in step, and nothing for an empty group. Two
    // blanks go before each group but the first. The caption is escaped for HTML; the numbers are
    // plain digits and need no escaping.
    auto gruppe = [&](int text, const std::vector<qint64>& personen) {
        if (personen.empty())
            return;
        QStringList t, h;
        for (qint64 p : personen) {
            const QString z = nummer(n, p);
            t << z;
            h << QStringLiteral("<a href=\"#%1\">%1</a>").arg(z);
        }
        const QString vor = v.text.isEmpty() ? QString() : QStringLiteral("  ");
        v.text += vor + T(text) + t.join(QStringLiteral(", "));
        v.html += vor + print::htmlEscape(T(text)) + h.join(QStringLiteral(", "));
    };
    // A number of 0 or less means that no parent is recorded; the group is then left out.
    if (e->vater > 0)
        gruppe(940, {e->vater});
    if (e->mutter > 0)
        gruppe(941, {e->mutter});
    gruppe(942, Saetze::Verknuepfungen::ehepartner(kd, person));
    std::vector<qint64> kinder;
    for (const auto& k : Saetze::Personen::kinder_nach_geburt(kd, person))
        kinder.push_back(k.nummer);
    gruppe(943, kinder);
    gruppe(944, Saetze::Personen::geschwister(kd, person, e->vater, e->mutter));
    return v;
}

// Format 0 is the preview, and just format 1 receives HTML cell contents. The settings must
// already be in the frame's table. A stop ends the loop early, but the table and the document are
// still closed, so the control is left in a finished state.
bool liste_drucken(Datenbankmodul::Offen& offen, print::Control& pv, const Lauf& l)
{
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    const int format = pv.exportFormat();
    const bool exportiert = format != 0;
    auto zeigen = [&](const QString& text, int prozent) {
        if (l.fortschritt)
            l.fortschritt(text, prozent);
    };
    pv.startDoc();
    // Emptied first, because the texts are set again below just for the preview and with their
    // elements switched on.
    pv.setHeader(QString());
    pv.setFooter(QString());
    zeigen(T(51), 0);
    // Header (database and page) and footer in the font the dialog edits for both.
    QString kopf = T(904);
    kopf.replace(QStringLiteral("?.KD"), Modul::kontext().datenbankdatei);
    kopf = kopf.simplified();
    // Splits the last word off with "||", so that the page number can follow it: "List a.KD Page"
    // becomes "List a.KD||Page", then " %d" is added. simplified() has removed trailing blanks, so
    // the last blank does stand before a word; a text of one word stays whole.
    const int seite = kopf.lastIndexOf(u' ');
    if (seite > 0)
        kopf = kopf.left(seite) + QStringLiteral("||") + kopf.mid(seite + 1);
    const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    if (!exportiert && (d.an(8) || d.an(9))) {
        kopfschrift(pv, 8);
        if (d.an(8))
            pv.setHeader(kopf + QStringLiteral(" %d"));
        if (d.an(9))
            pv.setFooter(QStringLiteral("||") + T(120) + jetzt);
    }
    const int breite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    // The first two columns take a fixed 1100. A printable width of 9000 leaves 7900, split into
    // 5266 and 2634; taking the last width by subtraction keeps the rounding loss inside the
    // table. A width below 1100 gives 0 instead of a negative value.
    const int rest = std::max(0, breite - 1100);
    pv.startTable(4, 1, {400, 700, rest * 2 / 3, rest - rest * 2 / 3});
    // An export gets its header as the first table row and its footer as the last, in place of
    // page headers.
    if (exportiert && d.an(8)) {
        pv.setTableCell(print::ColSpan, 1, 1, 4);
        Modul::zelle_formatieren(pv, 1, 1, 8);
        pv.setTableCell(print::Text, 1, 1, kopf);
    }
    // The title's row: 1 without a header, otherwise 2. The table grows for it just when there is
    // a title.
    const int t = pv.tableCell(print::Rows).toInt() + (d.an(8) ? 1 : 0);
    if (!textzahl::trim(l.titel).isEmpty()) {
        if (t > pv.tableCell(print::Rows).toInt())
            pv.setTableCell(print::Rows, 0, 0, t);
        pv.setTableCell(print::ColSpan, t, 1, 4);
        Modul::zelle_formatieren(pv, t, 1, 1);
        pv.setTableCell(print::Text, t, 1, l.titel);
    }
    zeigen(T(933), 10);
    // Must be complete before the loop, since a person's relatives may stand further down the
    // list.
    const Nummern n = nummern(kd);
    if (d.an(2)) {
        zeigen(T(911), 20);
        const auto [m, u] = Saetze::Personen::wahlzahlen(kd);
        QString titel;
        // Shows the chosen persons and the total: 12 chosen and 88 others print as 12 and 100.
        Modul::verweiszeile_drucken(0, QString(), titel, 2, QString::number(m) + T(931) + u' ' + QString::number(m + u) + T(932),
                                    2, QString(), 2);
        pv.setTableCell(print::ColSpan, pv.tableCell(print::Rows).toInt(), 1, 4);
    }
    Modul::trennzeile_drucken(1, 4);
    zeigen(T(902), 30);
    const QString basis = Modul::exportbasis();
    const bool zeilenweise = d[3].Print == 1;
    const std::vector<std::pair<qint64, QString>> personen = Saetze::Personen::gewaehlte(kd);
    const int anzahl = std::max<int>(1, int(personen.size()));
    bool gestoppt = false;
    int i = 0;
    for (const auto& pl : personen) {
        const qint64 p = pl.first;
        ++i;
        const int r = Modul::neue_zeile(pv);
        // The second row is reserved even when it stays empty; it is addressed as r + 1 below.
        Modul::neue_zeile(pv);
        if (l.person)
            l.person(100 * i / anzahl);
        // The loop covers 30 to 100 percent: person 5 of 20 gives 30 + 350 / 20 = 47, while the
        // person bar shows 25.
        zeigen(T(902), 30 + 70 * i / anzahl);
        // Lets long life events run down beside the relatives.
        pv.setTableCell(print::RowSpan, r, 4, 2);
        const auto eltern = Saetze::Personen::eltern(kd, p);
        if (d.Bildprint[0] == 1) {
            pv.setTableCell(print::RowSpan, r, 1, 2);
            pv.setTableCell(print::RowSpan, r, 2, 2);
            // Anything but "W", a missing record included, gets the "Mann" symbol.
            const QString sex =
                eltern && eltern->geschlecht == QStringLiteral("W") ? QStringLiteral("Frau") : QStringLiteral("Mann");
            symbolzelle(pv, r, Modul::allgemein().Quellenimage.value(sex), sex,
                        print::htmlPageName(basis, QStringLiteral("D"), p));
        }
        const QString nr = nummer(n, p);
        Modul::zelle_formatieren(pv, r, 2, 3);
        pv.setTableCell(print::Text, r, 2, nr);
        // This anchor is the target of the links from verwandte(), so both must use the same
        // number text.
        if (format == 1)
            pv.setCellHtml(r, 2, QStringLiteral("<a name=\"%1\">%1</a>").arg(nr));
        Modul::zelle_formatieren(pv, r, 3, 4);
        pv.setTableCell(print::Text, r, 3, Modul::personenname(offen, p, true));
        if (d.an(5)) {
            Modul::zelle_formatieren(pv, r, 4, 5);
            pv.setTableCell(print::Text, r, 4, lebensdaten(offen, p, zeilenweise));
        } else {
            // Without life events the name takes their column too.
            pv.setTableCell(print::ColSpan, r, 3, 2);
        }
        if (d.an(6)) {
            const Verwandte v = verwandte(kd, p, n);
            if (!v.text.isEmpty()) {
                Modul::zelle_formatieren(pv, r + 1, 3, 6);
                pv.setTableCell(print::Text, r + 1, 3, v.text);
                if (format == 1)
                    pv.setCellHtml(r + 1, 3, v.html);
            }
        }
        if (d.an(1))
            Modul::trennzeile_drucken(1, 4);
        // Asked after the person's rows are filled, so a stopped list ends with a complete entry.
        if (l.abbruch && l.abbruch()) {
            gestoppt = true;
            break;
        }
    }
    zeigen(QString(), 100);
    if (exportiert && d.an(9)) {
        // An extra row that keeps the footer apart from the last person.
        Modul::neue_zeile(pv);
        const int r = Modul::neue_zeile(pv);
        pv.setTableCell(print::ColSpan, r, 1, 4);
        Modul::zelle_formatieren(pv, r, 1, 9);
        pv.setTableCell(print::Text, r, 1, T(120) + datumstext(db::toSerial(QDateTime::currentDateTime())));
    }
    pv.endTable();
    Modul::dokument_abschliessen(pv);
    return !gestoppt;
}

// The suffix must equal the one auswahldrucken() gives to dokumentdrucken(), or the two names
// would differ.
QString exportdatei(const QString& datei)
{
    return exportname(datei, u'-' + T(905) + QStringLiteral(".html"));
}

}  // namespace Personenliste
