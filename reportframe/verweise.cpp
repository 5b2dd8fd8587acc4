// Rows of the report table below a record: separators, link lines, the listings built on them,
// and the HTML export's post-processing.
#include "allgemein.h"
#include "drucklauf.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/leser.h"
#include "base/saetze/satz.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/verweise.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "imaging/imaging.h"
#include "print/control.h"
#include "print/export.h"
#include "sys/textzahl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace Modul {

namespace {

QString& basis()
{
    static QString b;
    return b;
}

int zeilen(print::Control& c)
{
    return c.tableCell(print::Rows).toInt();
}
int spalten(print::Control& c)
{
    return c.tableCell(print::Cols).toInt();
}

int neueZeile(print::Control& c)
{
    return neue_zeile(c);
}

void stil(print::Control& c, int row, int col, int e)
{
    zelle_formatieren(c, row, col, e);
}

// One link line before it is printed: the linked record and the texts of its line.
struct Linie {
    qint64 nummer = 0;
    QString buchstabe;
    QString eintrag, notiz;
    std::optional<double> datum;
};

Linie linie(db::Database& kd, qint64 nummer, const QString& buchstabe, const QString& eintrag, const QString& notiz)
{
    Saetze::Leser* l = Drucklauf::leser(kd);
    return {nummer, buchstabe, eintrag, notiz,
            l ? l->ordnungsdatum(buchstabe, nummer) : Saetze::Satz::ordnungsdatum(kd, buchstabe, nummer)};
}

}  // namespace

int neue_zeile(print::Control& c)
{
    const int n = zeilen(c) + 1;
    c.setTableCell(print::Rows, 0, 0, n);
    return n;
}

void zelle_formatieren(print::Control& c, int row, int col, int e)
{
    const Druckelement& el = druckelemente()[e];
    c.setTableCell(print::FontName, row, col, el.Fontname);
    c.setTableCell(print::FontSize, row, col, textzahl::val(el.Fontsize));
    c.setTableCell(print::FontBold, row, col, Wahrheit::ist_wahr(el.Fontbold));
    c.setTableCell(print::FontItalic, row, col, Wahrheit::ist_wahr(el.Fontitalic));
    c.setTableCell(print::FontUnderline, row, col, Wahrheit::ist_wahr(el.Fontunderline));
    c.setTableCell(print::FontStrike, row, col, Wahrheit::ist_wahr(el.Fontstrikethru));
    c.setTableCell(print::ForeColor, row, col, textzahl::ganz64(textzahl::val(el.Fontcolor)));
    c.setTableCell(print::BackColor, row, col, textzahl::ganz64(textzahl::val(el.Backcolor)));
}

void setExportbasis(const QString& b)
{
    basis() = b;
}
QString exportbasis()
{
    return basis();
}

namespace {

// The files a run of one page per record knows: those of the folder at its start and its own.
struct Exportordner {
    bool aktiv = false;
    QSet<QString> dateien;
};
Exportordner& exportordner()
{
    static Exportordner o;
    return o;
}

}  // namespace

bool exportseite_vorhanden(const QString& seite)
{
    const Exportordner& o = exportordner();
    return o.aktiv ? o.dateien.contains(seite) : QFileInfo::exists(seite);
}

bool exportdatei_vorhanden(const QString& datei)
{
    Exportordner& o = exportordner();
    if (!o.aktiv)
        return QFileInfo::exists(datei);
    if (o.dateien.contains(datei))
        return true;
    // A file of the folder under another spelling of its path, or one written since.
    if (!QFileInfo::exists(datei))
        return false;
    o.dateien.insert(datei);
    return true;
}

void exportseite_anmelden(const QString& seite)
{
    if (exportordner().aktiv)
        exportordner().dateien.insert(seite);
}

void exportseiten_beginnen(const QString& b)
{
    Exportordner& o = exportordner();
    o.dateien.clear();
    o.aktiv = true;
    // The pages are named base, "-", kind letter and number: the folder's files of that start.
    const QFileInfo info(b);
    const QString name = info.fileName();
    const QString vorne = b.left(b.size() - name.size());
    for (const QString& f : info.dir().entryList({name + QStringLiteral("-*")}, QDir::Files))
        o.dateien.insert(vorne + f);
}

void exportseiten_beenden()
{
    exportordner().aktiv = false;
    exportordner().dateien.clear();
}

QString exportseite_setzen(print::Control& c, int seite)
{
    QString b;
    if (c.exportFormat() == 1) {
        const QString f = c.exportFile();
        const qsizetype punkt = f.lastIndexOf(u'.');
        const qsizetype trenner = std::max(f.lastIndexOf(u'/'), f.lastIndexOf(u'\\'));
        b = punkt > trenner ? f.left(punkt) : f;
        QString name = Sprachemodul::Text_holen(seite).trimmed();
        if (!name.contains(u'.'))
            name += QStringLiteral(".html");
        c.setExportFile(b + u'-' + name);
    }
    setExportbasis(b);
    return b;
}

void trennzeile_drucken(int p, int q)
{
    if (print::Control* c = PrintView())
        trennzeile_drucken(*c, p, q);
}

void trennzeile_drucken(print::Control& c, int p, int q)
{
    const int a = neueZeile(c);
    if (a > 1)
        c.setTableCell(print::KeepWithNext, a - 1, 0, true);
    c.setTableCell(print::FontName, a, 0, QStringLiteral("Arial"));
    c.setTableCell(print::FontSize, a, 0, 1);
    // The dot holds the thin row open on a printed page; an HTML page shows the row without it.
    if (c.exportFormat() != 1)
        c.setTableCell(print::Text, a, p, QStringLiteral("."));
    c.setTableCell(print::TitleRow, a, 0, true);
    c.setTableCell(print::ColSpan, a, p, q - p + 1);
    c.setTableCell(print::KeepWithNext, a, 0, true);
    const int b = neueZeile(c);
    c.setTableCell(print::FontName, b, 0, QStringLiteral("Arial"));
    c.setTableCell(print::FontSize, b, 0, 1);
    c.setTableCell(print::RowHeight, b, 0, 30);
    c.setTableCell(print::BackColor, b, p, 1);
    c.setTableCell(print::KeepWithNext, b, 0, false);
    c.setTableCell(print::ColSpan, b, p, q - p + 1);
}

void verweiszeile_drucken(qint64 satz, const QString& schluessel, QString& titel, int tp, const QString& eintrag, int ep,
                          const QString& notiz, int np)
{
    print::Control* c = PrintView();
    if (!c)
        return;
    Allgemein& a = allgemein();
    // 1. The kind icon.
    int s = 1;
    if (!schluessel.isEmpty()) {
        a.Bild_original = a.Quellenimage.value(schluessel);
        s = 2;
    } else {
        a.Bild_original = QImage();
    }
    const int letzte = spalten(*c);
    const int erste = zeilen(*c) + 1;

    // 3. The title, on the first line of a block only.
    if (!titel.isEmpty()) {
        const int r = neueZeile(*c);
        c->setTableCell(print::TitleRow, r, s, true);
        stil(*c, r, s, tp);
        c->setTableCell(print::Align, r, s, 0);
        c->setTableCell(print::Text, r, s, titel);
        c->setTableCell(print::ColSpan, r, s, letzte - s + 1);
        titel.clear();
    }

    // 4. The entry, from the left as the reports' own lines, in the middle of the icon's height.
    const int r = neueZeile(*c);
    c->setTableCell(print::ColSpan, r, s, letzte - s + 1);
    stil(*c, r, s, ep);
    c->setTableCell(print::Align, r, s, 4);
    c->setTableCell(print::Text, r, s, eintrag);

    // 5. The kind in column 1.
    if (!schluessel.isEmpty()) {
        const int format = c->exportFormat();
        if (format == 0) {
            c->setTableCell(print::Picture, r, 1, QVariant::fromValue(a.Bild_original));
        } else if (format == 4) {
            stil(*c, r, 1, ep);
            c->setTableCell(print::Text, r, 1, schluessel + u'.');
        } else if (!a.Bild_original.isNull()) {  // a kind without an icon gets no picture
            const QString buchstabe =
                (schluessel == QStringLiteral("Mann") || schluessel == QStringLiteral("Frau")) ? QStringLiteral("D") : schluessel;
            const QString ordner = QFileInfo(c->exportFile()).absolutePath();
            const QString bilddatei = schluessel + QStringLiteral(".JPG");
            if (!exportdatei_vorhanden(ordner + u'/' + bilddatei)) {
                const int qualitaet = textzahl::ganz(textzahl::val(INI::ini_lesen(
                    kontext().programmIni(), QStringLiteral("Grafik"), QStringLiteral("JPG-Faktor"), QStringLiteral("70"))));
                imaging::save(a.Bild_original, ordner + u'/' + bilddatei, qualitaet);
            }
            c->setTableCell(print::Picture, r, 1, QVariant::fromValue(a.Bild_original));
            c->setTableCell(print::Align, r, 1, 7);
            c->setTableCell(print::FontSize, r, 1, 1);
            c->setTableCell(print::RowHeight, r, 0, int(a.Bild_original.height() * print::TwipsPerPixel));
            const QString seite = print::htmlPageName(basis(), buchstabe, satz);
            const QString bild = QStringLiteral("<img src=") + print::htmlFileAttribute(QStringLiteral("./") + bilddatei) +
                                 QStringLiteral(" Border=\"0\" Alt=");
            if (!basis().isEmpty() && exportseite_vorhanden(seite))
                c->setCellHtml(r, 1,
                               QStringLiteral("<a href=") +
                                   print::htmlFileAttribute(QStringLiteral("./") + QFileInfo(seite).fileName()) + u'>' + bild +
                                   print::htmlAttribute(Sprachemodul::Text_holen(36)) + QStringLiteral("></a>"));
            else
                c->setCellHtml(r, 1, bild + QStringLiteral("\"\">"));
        }
    }
    // 6. The row is at least as high as the icon.
    const int bildhoehe = int(a.Bild_original.height() * print::TwipsPerPixel);
    if (!a.Bild_original.isNull() && bildhoehe > c->tableCell(print::RowHeight, r, 0).toInt())
        c->setTableCell(print::RowHeight, r, 0, bildhoehe);

    // 7. The note, when its element prints.
    if (!notiz.isEmpty() && druckelemente()[np].Print == 1) {
        const int n = neueZeile(*c);
        c->setTableCell(print::ColSpan, n, s, letzte - s + 1);
        stil(*c, n, s, np);
        c->setTableCell(print::Align, n, s, 3);
        c->setTableCell(print::Text, n, s, notiz);
    }
    // 8. The block stays together.
    c->setTableCell(print::KeepTogether, erste, 1, zeilen(*c), 3, true);
}

Verweis verweis_aufloesen(Datenbankmodul::Offen& o, qint64 satz, const QString& art)
{
    Verweis v;
    if (!o.offen())
        return v;
    const Drucklauf lauf(o);
    try {
        Saetze::Leser* l = Drucklauf::leser(*o.kd);
        if (const std::optional<Saetze::Verweise::Zeile> z =
                l ? l->verweis(art, satz) : Saetze::Verweise::zeile(*o.kd, art, satz)) {
            // A person by its fields, not by the columns of its list name; an event in the event
            // report's words, not by its stored list text; a note's name as stored.
            v.eintrag = art == QStringLiteral("D")   ? person_benannt(o, satz, true)
                        : art == QStringLiteral("E") ? ereigniszeile(o, satz)
                        : art == QStringLiteral("R") ? z->eintrag
                                                     : textzahl::trim(z->eintrag);
            if (z->ablage)
                v.notiz = Sprachemodul::Text_holen(209) + textzahl::trim(*z->ablage);
            else if (z->ober)
                v.notiz = Sprachemodul::Text_holen(219) + textzahl::trim(*z->ober);
        }
    } catch (const db::Error&) {
    }
    if (unterstrichdatum())
        datum_luecken_entfernen(v.eintrag);
    return v;
}

namespace {

// The lines in date order, then by their text; the lines without a date after the dated ones.
void linien_drucken(std::vector<Linie>& l, QString& titel, int tp, int ep, int np)
{
    std::stable_sort(l.begin(), l.end(), [](const Linie& a, const Linie& b) {
        if (a.datum.has_value() != b.datum.has_value())
            return a.datum.has_value();
        if (a.datum && *a.datum != *b.datum)
            return *a.datum < *b.datum;
        return db::compareText(a.eintrag, b.eintrag) < 0;
    });
    for (const Linie& z : l)
        verweiszeile_drucken(z.nummer, z.buchstabe, titel, tp, z.eintrag, ep, z.notiz, np);
}

// The linked records resolved by their kind letters and printed as link lines in date order.
void enden_drucken(Datenbankmodul::Offen& o, const std::vector<Saetze::Verknuepfungen::Ende>& enden, QString& titel, int tp,
                   int ep, int np)
{
    std::vector<Linie> linien;
    for (const Saetze::Verknuepfungen::Ende& e : enden) {
        const QString buchstabe = textzahl::trim(e.art);
        const Verweis v = verweis_aufloesen(o, e.nummer, buchstabe);
        linien.push_back(linie(*o.kd, e.nummer, buchstabe, v.eintrag, v.notiz));
    }
    linien_drucken(linien, titel, tp, ep, np);
}

}  // namespace

void quellen_drucken(Datenbankmodul::Offen& o, Richtung richtung, qint64 satz, const QString& art, int tp, int ep, int np)
{
    if (!o.offen())
        return;
    const Drucklauf lauf(o);
    const bool eigene = richtung == Richtung::Eigene;
    QString titel = Sprachemodul::Text_holen(eigene ? 217 : 218);
    const std::vector<Saetze::Verknuepfungen::Ende> liste =
        eigene ? Saetze::Verknuepfungen::ziele(*o.kd, satz, art) : Saetze::Verknuepfungen::quellen(*o.kd, satz, art);
    enden_drucken(o, liste, titel, tp, ep, np);
}

void verknuepfungen_drucken(Datenbankmodul::Offen& o, const QString& tabelle, qint64 satz, const QString&, int tp, int ep, int np)
{
    if (!o.offen())
        return;
    const Drucklauf lauf(o);
    const std::optional<std::vector<Saetze::Verknuepfungen::Ende>> verwender =
        Saetze::Verknuepfungen::verwender(*o.kd, tabelle, satz);
    if (!verwender)
        return;
    QString titel = Sprachemodul::Text_holen(226);
    enden_drucken(o, *verwender, titel, tp, ep, np);
}

void verwendungen_drucken(Datenbankmodul::Offen& o, Saetze::Verweise::Verwendet was, qint64 nummer, const Verwendungsdruck& v)
{
    if (!o.offen())
        return;
    const Drucklauf lauf(o);
    QString titel = Sprachemodul::Text_holen(v.titel);
    for (Saetze::Verweise::Verwendungen& art : Saetze::Verweise::verwendungen(*o.kd, was, nummer, Drucklauf::leser(*o.kd))) {
        // Each kind's lines in date order.
        std::vector<Linie> linien;
        for (Saetze::Satz::Verwendung& z : art.zeilen) {
            z.eintrag = art.art == QStringLiteral("D")   ? person_benannt(o, z.nummer, true)
                        : art.art == QStringLiteral("E") ? ereigniszeile(o, z.nummer)
                                                         : textzahl::trim(z.eintrag);
            QString notiz;
            if (v.ablage && z.ablage > 0) {
                const QString name = textzahl::trim(referenzname(o, z.ablage));
                if (!name.isEmpty())
                    notiz = Sprachemodul::Text_holen(209) + name;
            }
            linien.push_back(linie(*o.kd, z.nummer, art.art, textzahl::trim(z.eintrag), notiz));
        }
        linien_drucken(linien, titel, v.tp, v.ep, v.np);
    }
}

void html_nachbearbeiten(QString& name)
{
    // The pages carry the report's own markup as markup already, and escaped text in them is
    // user text that stays escaped: each page stays as the export wrote it (whole, put in place
    // beside its name). What is left are the work copies an older pass left beside the pages.
    const QFileInfo info(name);
    const bool muster = info.fileName().contains(u'*') || info.fileName().contains(u'?');
    if (!muster) {
        // A plain name needs no listing of the folder (a per-record export fills it with pages);
        // a run of one page per record knows the work copies its folder held at its start.
        const Exportordner& o = exportordner();
        if (o.aktiv && !o.dateien.contains(name + u'x'))
            return;
        if (info.isFile())
            QFile::remove(info.absoluteFilePath() + u'x');
        return;
    }
    QDir ordner = info.absoluteDir();
    for (const QString& rest : ordner.entryList({QStringLiteral("*.htmlx")}, QDir::Files))
        ordner.remove(rest);
}

}  // namespace Modul
