// The filing references, names, keywords and addresses reports on the sample database with a few
// messy records added: their record blocks with switches on and off, the export header and
// closing rows, the keyword filter and the addresses' change-date range, the per-record HTML pages,
// the settings files and the addresses' two size lists.
#include "fixture.h"

#include "reports/adressen/adressen.h"
#include "reports/lists/auswahl.h"
#include "reports/lists/vorlage.h"
#include "reports/namen/namen.h"
#include "reports/referenzen/referenzen.h"
#include "reports/stichwoerter/stichwoerter.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/ini.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/notizen.h"
#include "base/saetze/stichwoerter.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "genealogy/datum.h"

#include "tests/hilfen/kind.h"
#include "base/datenbankmodul.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using Sprachemodul::T;

namespace {

void einstellungen_neu_laden(const Listen::Bericht& b, print::Control& pv)
{
    Modul::druckelemente() = Modul::Druckelemente{};
    Modul::einstellungen_laden(b.einstellungen, QStringLiteral("/nonexistent/x.ini"), Modul::druckelemente(), pv);
}

int stelle(const QStringList& l, const QString& t)
{
    return int(l.indexOf(t));
}

// The section names of a settings file in their order.
QStringList abschnitte(const QString& datei)
{
    QStringList r;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& z : f.readAll().split('\n')) {
        const QString s = QString::fromUtf8(z).trimmed();
        if (s.startsWith(u'[') && s.endsWith(u']'))
            r << s.mid(1, s.size() - 2);
    }
    return r;
}

}  // namespace

class Stamm : public Beispiel {
protected:
    void starten()
    {
        Beispiel::starten();
        // A reference whose name is longer than 30 characters, without memo, superior or links.
        kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz, erfasst, geaendert) VALUES "
                                    "(20, 'Sammlung Pfarrer Heinrich Wiegand zu Lohra', '', 0, 46000, 46001)"));
        // A name without records, place or superior; a name that a person bears in two name words.
        kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Text, Ort, obername, Referenz) VALUES "
                                    "(90, 'Ohneleut', '', 0, 0, 0)"));
        kd().execute(
            QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Ursprung, Stellung) VALUES (1, 8, 'D', 2), (1, 8, 'D', 3)"));
        kd().execute(QStringLiteral("UPDATE Namen SET Referenz = 5, Ort = 1 WHERE Counter = 8"));
        // The name's keywords: one that exists, one that is gone.
        kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (8, 'N', 7), (8, 'N', 999)"));
        // Keyword 6 (linked to persons, an event, a place and a family) links to a document and is
        // linked from a person; a keyword with a quote.
        kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (6, 'S', 4, 'U'), "
                                    "(5, 'D', 6, 'S'), (2, 'R', 3, 'R')"));
        kd().execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, text, Oberstichwort) VALUES "
                                    "(30, 'Kind''s Taufe', '', 0)"));
        // An address without memo and links; a changed date for the range filter.
        kd().execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Memo, erfasst, geaendert) VALUES "
                                    "(40, 'Ohne Ort', 'Postfach 7', '', 40000, 40000)"));
        kd().execute(QStringLiteral("UPDATE Adressen SET geaendert = ?1 WHERE Counter = 3"),
                     {db::Value(ZIVIR1::Serial_aus_Datum(QDate(2001, 6, 15)))});
    }
    // Prints record n into the preview (or, with format 1/4, into an export file).
    void drucken(void (*f)(Datenbankmodul::Offen&, qint64), qint64 n, int format = 0)
    {
        pv.setExportFormat(format);
        pv.setExportFile(format ? pfad(format == 1 ? QStringLiteral("export/x.html") : QStringLiteral("export/x.rtf"))
                                : QString());
        pv.startDoc();
        f(Datenbankmodul::offen(), n);
        pv.endDoc();
    }
    int trennzeilen() const { return int(spalte(1).count(QStringLiteral("."))); }
};

TEST_F(Stamm, ReferenceBlockWithSwitchesOnAndOff)
{
    starten();
    einstellungen_neu_laden(Referenzen::bericht(), pv);
    // Preview with the header on: row 1 empty, the name in row 2, the page header with the name.
    drucken(Referenzen::referenzdrucken, 1);
    EXPECT_TRUE(pv.tableCell(print::Text, 1, 1).toString().isEmpty());
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Kirchenbücher"));
    EXPECT_EQ(pv.header(), QStringLiteral("|Kirchenbücher|- %d -"));
    EXPECT_TRUE(pv.footer().startsWith(T(117)));
    QStringList t = spalte(2);
    // The subordinates by name, the uses of the reference.
    const int lohra = stelle(t, T(761) + QStringLiteral("Kirchenbuch Lohra"));
    const int marburg = stelle(t, T(761) + QStringLiteral("Kirchenbuch Marburg"));
    ASSERT_GE(lohra, 0) << t.join(u'|').toStdString();
    EXPECT_GT(marburg, lohra);
    const int mitUnter = trennzeilen();

    // Reference 2: its superior with the superior's memo, the addresses, the links to it.
    drucken(Referenzen::referenzdrucken, 2);
    t = spalte(2);
    EXPECT_TRUE(t.contains(T(760) + QStringLiteral("Kirchenbücher")));
    EXPECT_TRUE(t.contains(T(218)));
    // Superior and subordinates off: no such rows, the separator after them stays.
    Modul::druckelemente()[3].Print = 0;
    Modul::druckelemente()[5].Print = 0;
    drucken(Referenzen::referenzdrucken, 1);
    EXPECT_FALSE(enthaelt(spalte(2), T(761)));
    EXPECT_EQ(trennzeilen(), mitUnter);
    drucken(Referenzen::referenzdrucken, 2);
    EXPECT_FALSE(enthaelt(spalte(2), T(760)));

    // A long name: cut to 30 in the page header and the export's header row, whole in the name row.
    einstellungen_neu_laden(Referenzen::bericht(), pv);
    const QString lang = QStringLiteral("Sammlung Pfarrer Heinrich Wiegand zu Lohra");
    drucken(Referenzen::referenzdrucken, 20);
    EXPECT_EQ(pv.header(), u'|' + lang.left(30) + QStringLiteral("|- %d -"));
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), lang);
    // Without memo, superior, subordinates or links: name, memo row and two separators only.
    EXPECT_EQ(pv.tableCell(print::Rows).toInt(), 3 + 2 * 2);
    drucken(Referenzen::referenzdrucken, 20, 1);
    EXPECT_EQ(pv.tableCell(print::Text, 1, 1).toString(), u'|' + lang.left(30));
    // The header row's separator: its line, without the dot that holds it open on a printed page.
    EXPECT_TRUE(pv.tableCell(print::Text, 2, 1).toString().isEmpty());
    EXPECT_EQ(pv.tableCell(print::BackColor, 3, 1).toInt(), 1);
    EXPECT_EQ(pv.tableCell(print::Text, 4, 1).toString(), lang);
    EXPECT_TRUE(pv.header().isEmpty());
    // The closing rows in element 9.
    const int n = pv.tableCell(print::Rows).toInt();
    EXPECT_TRUE(pv.tableCell(print::Text, n, 1).toString().startsWith(T(117)));
    EXPECT_TRUE(pv.tableCell(print::Text, n, 3).toString().startsWith(T(120)));
    EXPECT_EQ(pv.tableCell(print::FontSize, n, 1).toDouble(), 12.0);
}

TEST_F(Stamm, ReferenceAddressDetailFollowsItsSwitch)
{
    starten();
    kd().execute(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (4, 'R', 1), (4, 'R', 999)"));
    kd().execute(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (6, 'R', 998)"));
    einstellungen_neu_laden(Referenzen::bericht(), pv);
    struct Fall {
        qint64 referenz;
        int detail;
        bool titel, name, text;
    };
    const Fall faelle[] = {{4, 1, true, true, true}, {4, 0, true, true, false}, {6, 1, false, false, false}};
    for (const Fall& f : faelle) {
        Modul::druckelemente()[12].Print = f.detail;
        const int ohne = [&] {
            Modul::druckelemente()[6].Print = 0;
            drucken(Referenzen::referenzdrucken, f.referenz);
            return trennzeilen();
        }();
        Modul::druckelemente()[6].Print = 1;
        drucken(Referenzen::referenzdrucken, f.referenz);
        const QStringList t = spalte(2);
        SCOPED_TRACE(f.referenz * 10 + f.detail);
        EXPECT_EQ(t.contains(T(606)), f.titel);
        EXPECT_EQ(t.contains(QStringLiteral("Hessisches Staatsarchiv Marburg")), f.name);
        EXPECT_EQ(enthaelt(t, QStringLiteral("Friedrichsplatz 15")), f.text);
        // Only addresses that exist print, with one separator after them.
        EXPECT_EQ(trennzeilen(), ohne + (f.titel ? 1 : 0));
    }
}

TEST_F(Stamm, NameBlockWithSwitchesOnAndOff)
{
    starten();
    einstellungen_neu_laden(Namen::bericht(), pv);
    // Name 8: filing reference in the header's left part, its place, its superior name with text.
    drucken(Namen::namensatz_drucken, 8);
    EXPECT_EQ(pv.header(), Modul::referenzname(Datenbankmodul::offen(), 5) + QStringLiteral("|Fritz|- %d -"));
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Fritz"));
    QStringList t = spalte(2);
    const QStringList eins = spalte(1);
    EXPECT_TRUE(eins.contains(Modul::ortsname(Datenbankmodul::offen(), 1)));
    EXPECT_TRUE(t.contains(T(665) + QStringLiteral("Friedrich")));
    // The persons, the one with two name words twice; the keyword that exists under its title.
    EXPECT_TRUE(t.contains(T(226)));
    const int personen =
        int(std::count_if(t.begin(), t.end(), [](const QString& s) { return s.startsWith(QStringLiteral("Ammerbach")); }));
    EXPECT_EQ(personen, 2) << t.join(u'|').toStdString();
    ASSERT_TRUE(t.contains(T(611)));
    EXPECT_EQ(t.indexOf(QStringLiteral("Militär")), t.indexOf(T(611)) + 1);
    // The persons' lines never carry a detail; the place, superior, persons and keywords off.
    for (int e : {3, 5, 6, 7})
        Modul::druckelemente()[e].Print = 0;
    drucken(Namen::namensatz_drucken, 8);
    t = spalte(2);
    EXPECT_FALSE(spalte(1).contains(Modul::ortsname(Datenbankmodul::offen(), 1)));
    EXPECT_FALSE(enthaelt(t, T(665)));
    EXPECT_FALSE(t.contains(T(226)));
    EXPECT_FALSE(t.contains(T(611)));

    // A name without records: name, empty text row, one separator; no reference in the header.
    einstellungen_neu_laden(Namen::bericht(), pv);
    drucken(Namen::namensatz_drucken, 90);
    EXPECT_EQ(pv.header(), QStringLiteral("|Ohneleut|- %d -"));
    EXPECT_EQ(pv.tableCell(print::Rows).toInt(), 3 + 2);
    EXPECT_TRUE(pv.tableCell(print::Text, 3, 1).toString().isEmpty());
    EXPECT_FALSE(pv.tableCell(print::KeepTogether, 1, 1).toBool());
    drucken(Namen::namensatz_drucken, 90, 1);
    EXPECT_EQ(pv.tableCell(print::Text, 1, 1).toString(), QStringLiteral("|Ohneleut"));
}

TEST_F(Stamm, KeywordBlockWithSwitchesOnAndOff)
{
    starten();
    einstellungen_neu_laden(Stichwoerter::bericht(), pv);
    // Keyword 6: its records of every kind, its own links before the links to it.
    drucken(Stichwoerter::stichwortdrucken, 6);
    EXPECT_EQ(pv.header(), QStringLiteral(" ||- %d -"));
    EXPECT_TRUE(pv.footer().startsWith(QStringLiteral("| | ") + T(120)));
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Auswanderung"));
    QStringList t = spalte(2);
    ASSERT_TRUE(t.contains(T(226)));
    ASSERT_TRUE(t.contains(T(217)));
    ASSERT_TRUE(t.contains(T(218)));
    EXPECT_LT(t.indexOf(T(226)), t.indexOf(T(217)));
    EXPECT_LT(t.indexOf(T(217)), t.indexOf(T(218)));
    EXPECT_TRUE(enthaelt(t, QStringLiteral("Passagierliste Bremen")));
    // Element 8 off: none of the three link sections.
    Modul::druckelemente()[8].Print = 0;
    drucken(Stichwoerter::stichwortdrucken, 6);
    t = spalte(2);
    for (int n : {226, 217, 218})
        EXPECT_FALSE(t.contains(T(n))) << n;

    // Keyword 1: its subordinates by text under their title; keyword 2: its superior.
    einstellungen_neu_laden(Stichwoerter::bericht(), pv);
    drucken(Stichwoerter::stichwortdrucken, 1);
    t = spalte(2);
    const int titel = stelle(t, T(555));
    ASSERT_GE(titel, 0);
    EXPECT_EQ(t.mid(titel + 1, 4), (QStringList{QStringLiteral("Handwerk"), QStringLiteral("Kaufleute"),
                                                QStringLiteral("Landwirtschaft"), QStringLiteral("Lehrberuf")}));
    const int mitUnter = trennzeilen();
    Modul::druckelemente()[5].Print = 0;
    drucken(Stichwoerter::stichwortdrucken, 1);
    EXPECT_FALSE(spalte(2).contains(T(555)));
    EXPECT_EQ(trennzeilen(), mitUnter - 1);
    drucken(Stichwoerter::stichwortdrucken, 2);
    EXPECT_TRUE(spalte(1).contains(T(554) + QStringLiteral(": Berufe")));
    // Exporting: the header row holds a blank, no closing rows.
    drucken(Stichwoerter::stichwortdrucken, 2, 1);
    EXPECT_EQ(pv.tableCell(print::Text, 1, 1).toString(), QStringLiteral(" "));
    EXPECT_FALSE(enthaelt(spalte(1), T(117)));

    EXPECT_EQ(Saetze::Stichwoerter::untergeordnete(kd(), 7).size(), 1u);
    EXPECT_TRUE(Saetze::Stichwoerter::untergeordnete(kd(), 999).empty());
}

TEST_F(Stamm, AddressBlockAndItsTwoFactors)
{
    starten();
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\fs20 Zeile}}");
    kd().execute(QStringLiteral("UPDATE Adressen SET Adresse = ?1, Memo = ?1 WHERE Counter = 1"), {db::Value(rtf)});
    einstellungen_neu_laden(Adressen::bericht(), pv);
    // With a memo: name, address, separator, memo, separator.
    drucken(Adressen::Adressedrucken, 1);
    EXPECT_EQ(pv.header(), QStringLiteral("||- %d -"));
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Hessisches Staatsarchiv Marburg"));
    EXPECT_EQ(pv.tableCell(print::Text, 4, 1).toString(), QStringLiteral("."));
    EXPECT_EQ(pv.tableCell(print::Text, 6, 1).toString().contains(QStringLiteral("Zeile")), true);
    EXPECT_EQ(pv.tableCell(print::Text, 7, 1).toString(), QStringLiteral("."));
    // The address and memo factors act apart.
    struct Fall {
        double adresse, memo;
    };
    for (const Fall& f : {Fall{1, 2}, Fall{2, 1}}) {
        Modul::druckelemente().Textfaktor = {f.adresse, f.memo};
        drucken(Adressen::Adressedrucken, 1);
        EXPECT_EQ(pv.tableCell(print::Text, 3, 1).toString().contains(QStringLiteral("\\fs40")), f.adresse == 2);
        EXPECT_EQ(pv.tableCell(print::Text, 6, 1).toString().contains(QStringLiteral("\\fs40")), f.memo == 2);
    }
    // HTML: plain text; the closing rows.
    drucken(Adressen::Adressedrucken, 1, 1);
    EXPECT_EQ(pv.tableCell(print::Text, 5, 1).toString(), QStringLiteral("Zeile"));
    EXPECT_TRUE(enthaelt(spalte(1), T(117)));
    // Without memo or links: name, address, one separator.
    einstellungen_neu_laden(Adressen::bericht(), pv);
    drucken(Adressen::Adressedrucken, 40);
    EXPECT_EQ(pv.tableCell(print::Rows).toInt(), 3 + 2);
    // Address 2 is carried by a person and a place.
    drucken(Adressen::Adressedrucken, 2);
    EXPECT_TRUE(spalte(2).contains(T(226)));
}

TEST_F(Stamm, FiltersQuoteAndDateRange)
{
    starten();
    auto nummern = [&](const Listen::Abfrage& a, const QString& feld) {
        std::vector<qint64> r;
        for (const Listen::Eintrag& e : Listen::zeilen(kd(), a, feld))
            r.push_back(e.nummer);
        return r;
    };
    const QString st = QStringLiteral("Stichwort");
    struct Fall {
        const char* eingabe;
        std::vector<qint64> treffer;
    };
    const Fall faelle[] = {{"'s", {30}}, {"kind's taufe", {30}}, {"Lehr*", {4}}, {"?ilitär", {7}}, {"MILITÄR", {7}}, {"'", {30}},
                           {"%", {}}};
    for (const Fall& f : faelle)
        EXPECT_EQ(nummern(Stichwoerter::abfrage(Modul::suchmuster(QString::fromUtf8(f.eingabe))), st), f.treffer) << f.eingabe;
    // Addresses: the change-date range.
    const QString ln = QStringLiteral("Listenname");
    const auto b = Adressen::bericht();
    EXPECT_EQ(nummern(Listen::listenfilter(b.tabelle, b.feld, QStringLiteral("*"), QStringLiteral("01-01-2001"),
                                           QStringLiteral("31-12-2001")),
                      ln),
              std::vector<qint64>{3});
    EXPECT_EQ(nummern(Listen::listenfilter(b.tabelle, b.feld, QStringLiteral("*Ohne*"), QStringLiteral("__-__-____"),
                                           QStringLiteral("__-__-____")),
                      ln),
              std::vector<qint64>{40});
}

TEST_F(Stamm, PerRecordPagesNameTheirFilesAndLinkBack)
{
    starten();
    struct Fall {
        Listen::Bericht b;
        std::vector<qint64> satz;
    };
    const Fall faelle[] = {{Referenzen::bericht(), {2, 3}},
                           {Namen::bericht(), {4, 8}},
                           {Stichwoerter::bericht(), {1, 6}},
                           {Adressen::bericht(), {1, 2}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.b.buchstabe.toStdString());
        Listen::Lauf l;
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        l.buchstabe = f.b.buchstabe;
        l.drucken = [&f](qint64 n) { f.b.drucken(Datenbankmodul::offen(), n); };
        const Listen::Bericht b = f.b;
        l.beginn = [&] { einstellungen_neu_laden(b, pv); };
        l.einzelnFragen = [] { return true; };
        pv.setExportFormat(1);
        pv.setExportFile(pfad(QStringLiteral("export/s.html")));
        std::vector<Listen::Eintrag> liste;
        for (qint64 n : f.satz)
            liste.push_back({QString::number(n), n});
        liste.push_back({QStringLiteral("null"), 0});
        Listen::auswahldrucken(l, liste);
        ASSERT_EQ(l.dateien.size(), 2);
        for (size_t i = 0; i < f.satz.size(); ++i)
            EXPECT_EQ(QFileInfo(l.dateien[int(i)]).fileName(), QStringLiteral("s-%1%2.html").arg(f.b.buchstabe).arg(f.satz[i]));
    }
    // Reference 3's page links to the page of reference 2, which links to it.
    const QString drei = lesen(pfad(QStringLiteral("export/s-R3.html")));
    EXPECT_TRUE(drei.contains(QStringLiteral("s-R2.html"))) << drei.toStdString();
    EXPECT_EQ(Saetze::Notizen::untergeordnete(kd(), 1).size(), 2u);
    EXPECT_FALSE(Saetze::Notizen::lesen(kd(), 999));
}

TEST_F(Stamm, SettingsFilesDefaultsOrderAndFactors)
{
    starten();
    struct Fall {
        Listen::Bericht b;
        int element;
        const char* groesse;
        bool fett, unterstrichen, kursiv;
        int schalter;
        QStringList anfang;  // the first sections written, then Druckrand and Format at the end
    };
    const Fall faelle[] = {
        {Referenzen::bericht(),
         8,
         "16",
         true,
         false,
         false,
         1,
         {"Header", "Footer", "Referenz", "Ueberref", "Ueberreftxt", "Unterref", "Unterreftxt", "Adressen", "Adressetitel",
          "Adresse", "Titelquellen", "Quellentexte", "Quellenreferenz", "Memotext"}},
        {Namen::bericht(),
         14,
         "8",
         false,
         false,
         false,
         0,
         {"Header", "Footer", "Namen", "Ort", "Uebername", "Uebernametext", "Personentitel", "Personen", "Personenref",
          "Stichworttitel", "Stichwort", "Oberstichwort", "Titelquellen", "Quellentexte", "Quellenreferenz", "Memotext"}},
        {Stichwoerter::bericht(),
         11,
         "10",
         false,
         false,
         true,
         0,
         {"Header", "Footer", "Stichworttitel", "Stichwortanmerkung", "Überstichwort", "Unterstichworttitel", "Unterstichwort",
          "Titelquellen", "Quellentexte", "Quellenreferenz"}},
        {Adressen::bericht(),
         8,
         "16",
         true,
         true,
         false,
         1,
         {"Header", "Footer", "Adresse", "Adressenmemo", "Titelquellen", "Quellentexte", "Quellenreferenz"}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.b.inidatei.toStdString());
        einstellungen_neu_laden(f.b, pv);
        const Modul::Druckelemente& d = Modul::druckelemente();
        const Modul::Druckelement& e = d[f.element];
        EXPECT_EQ(e.Fontsize, QString::fromLatin1(f.groesse));
        EXPECT_EQ(Wahrheit::ist_wahr(e.Fontbold), f.fett);
        EXPECT_EQ(Wahrheit::ist_wahr(e.Fontunderline), f.unterstrichen);
        EXPECT_EQ(Wahrheit::ist_wahr(e.Fontitalic), f.kursiv);
        EXPECT_EQ(e.Print, f.schalter);
        EXPECT_EQ(d.Textfaktor[0], 1.0);
        // Written back: the sections in order, "#False" unchanged, a factor of 1.5 read back.
        const QString datei = pfad(QStringLiteral("listen/") + f.b.inidatei);
        Modul::druckelemente().Textfaktor = {1.5, 2.5};
        Modul::einstellungen_speichern(f.b.einstellungen, datei, Modul::druckelemente(), pv);
        QStringList erwartet = f.anfang;
        erwartet << QStringLiteral("Druckrand") << QStringLiteral("Format");
        EXPECT_EQ(abschnitte(datei), erwartet);
        EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Header"), QStringLiteral("Fontunderline"), QString()),
                  QStringLiteral("#False"));
        Modul::druckelemente() = Modul::Druckelemente{};
        Modul::einstellungen_laden(f.b.einstellungen, datei, Modul::druckelemente(), pv);
        const bool faktoren = f.b.buchstabe != QStringLiteral("S");
        EXPECT_EQ(Modul::druckelemente().Textfaktor[0], faktoren ? 1.5 : 1.0);
        EXPECT_EQ(Modul::druckelemente().Textfaktor[1], f.b.buchstabe == QStringLiteral("A") ? 2.5 : 1.0);
    }
    // Header and footer share one font: with both on the header element's.
    einstellungen_neu_laden(Namen::bericht(), pv);
    Modul::druckelemente()[0].Fontname = QStringLiteral("Courier");
    Modul::druckelemente()[1].Fontname = QStringLiteral("Times");
    drucken(Namen::namensatz_drucken, 8);
    EXPECT_EQ(pv.headerFont().name, QStringLiteral("Courier"));
    Modul::druckelemente()[0].Print = 0;
    drucken(Namen::namensatz_drucken, 8);
    EXPECT_EQ(pv.headerFont().name, QStringLiteral("Times"));
}

TEST_F(Stamm, WindowsListSelectAndKeepTheirSettingsFiles)
{
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Stichwortsatz"), QStringLiteral("6"));
    starten();
    // The keyword window: position from the description file, settings in their own file, no
    // date boxes, its filter with a quote, select all and the double-click without doubles.
    const QString beschreibung = pfad(QStringLiteral("listen/Stichwoerter.ini"));
    INI::ini_schreiben(beschreibung, QStringLiteral("Fenster"), QStringLiteral("Links"), QStringLiteral("1500"));
    INI::ini_schreiben(beschreibung, QStringLiteral("Fenster"), QStringLiteral("Top"), QStringLiteral("1200"));
    {
        Listen::Auswahl w(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Stichwoerter::bericht());
        EXPECT_EQ(w.pos(), QPoint(100, 80));
        EXPECT_TRUE(testhilfe::kind<QLineEdit>(&w, "Presse_Datum_0")->isHidden());
        ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->item(0)->data(Qt::UserRole).toLongLong(), 6);
        testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("'s"));
        w.filtern();
        ASSERT_EQ(w.datensaetze().size(), 1u);
        w.hinzufuegen(0);
        w.hinzufuegen(0);
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 2);
        w.alle_auswaehlen();
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
        testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("nichts dergleichen"));
        w.filtern();
        w.alle_auswaehlen();
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0);
        w.initspeichern();
        w.move(300, 300);
        w.close();
    }
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("listen/Stichwörter.ini"))));
    EXPECT_EQ(INI::ini_lesen(beschreibung, QStringLiteral("Fenster"), QStringLiteral("Links"), QString()),
              QStringLiteral("1500"));
    EXPECT_EQ(INI::ini_lesen(beschreibung, QStringLiteral("Header"), QStringLiteral("Fontname"), QStringLiteral("-")),
              QStringLiteral("-"));

    // The addresses dialog: the list beside the address label sets the address factor, the
    // other the memo factor.
    Modul::druckelemente() = Modul::Druckelemente{};
    Modul::druckelemente().Textfaktor = {1, 1.5};
    Modul::initform f(Adressen::bericht().seite);
    ASSERT_TRUE(druck::groesse(&f, 0) && druck::groesse(&f, 1));
    EXPECT_EQ(druck::groesse(&f, 0)->count(), 7);
    EXPECT_EQ(druck::groesse(&f, 1)->count(), 7);
    EXPECT_EQ(druck::groesse(&f, 1)->currentData().toInt(), 15);
    EXPECT_EQ(druck::beschriftung(&f, 0)->buddy(), druck::groesse(&f, 0));
    EXPECT_EQ(druck::beschriftung(&f, 0)->property("Tag").toInt(), 354);
    druck::groesse(&f, 0)->setCurrentIndex(druck::groesse(&f, 0)->findData(30));
    f.Groesse_Click(0);
    druck::groesse(&f, 1)->setCurrentIndex(druck::groesse(&f, 1)->findData(20));
    f.Groesse_Click(1);
    EXPECT_EQ(Modul::druckelemente().Textfaktor[0], 3.0);
    EXPECT_EQ(Modul::druckelemente().Textfaktor[1], 2.0);
}

// The reports' look-ups by link target and by superior record run on indexes of the schema.
TEST_F(Stamm, LookupsByTargetAndSuperiorUseIndexes)
{
    starten();
    const char* abfragen[] = {
        "SELECT Counter FROM Referenz WHERE Oberreferenz = 1", "SELECT Counter FROM Stichwort WHERE Oberstichwort = 1",
        "SELECT Quelle FROM Namen_DS WHERE Ziel = 1",          "SELECT Quelle FROM Stichwort_DS WHERE Ziel = 1",
        "SELECT Quelle FROM Adressen_DS WHERE Ziel = 1",       "SELECT Quelle FROM Quellen_DS WHERE Ziel = 1 AND Art_Ziel = 'S'"};
    for (const char* sql : abfragen) {
        QString plan;
        kd().openDynaset(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql), {}, {QStringLiteral("detail")},
                         [&](qint64, const std::vector<db::Value>& w) { plan += w[0].text(); });
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX"))) << sql << ": " << plan.toStdString();
    }
}

// Each window: its caption, its preselection key, the date boxes where the report has them, and
// its settings file written beside the program.
TEST_F(Stamm, EachWindowPreselectsByItsOwnKey)
{
    struct Fall {
        Listen::Bericht (*bericht)();
        const char* schluessel;
        qint64 satz;
        int titel;
        bool datum;
        const char* datei;
    };
    const Fall faelle[] = {{Referenzen::bericht, "Referenzsatz", 2, 758, true, "Referenzen.ini"},
                           {Namen::bericht, "Namensatz", 8, 654, true, "Namen.ini"},
                           {Stichwoerter::bericht, "Stichwortsatz", 7, 560, false, "Stichwörter.ini"},
                           {Adressen::bericht, "Adressensatz", 3, 359, true, "Adressen.ini"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        ini(QStringLiteral("ADD-IN"), QString::fromLatin1(f.schluessel), QString::number(f.satz));
        starten();
        Listen::Auswahl w(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), f.bericht());
        EXPECT_EQ(w.windowTitle(), T(f.titel));
        ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->item(0)->data(Qt::UserRole).toLongLong(), f.satz);
        EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse_Datum_1")->isHidden(), !f.datum);
        w.initspeichern();
        EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("listen/") + QString::fromUtf8(f.datei))));
        TearDown();
        SetUp();
    }
}
