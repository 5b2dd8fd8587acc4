/*
 * Builds the rows of a record block in a print control, for the print view or for an export file.
 * A block runs in a fixed order: tabelle_beginnen starts the section and the table, the row
 * routines append to it, and satzende or abschluss adds the closing rows and ends it. The
 * control's exportFormat steers the branches: 0 prints, 1 writes HTML, and other values take the
 * RTF path, where a picture is given as its file name. Pictures pass through the one shared
 * Bild_original of the report frame, so each is loaded, scaled and placed before the next. The
 * date text and the list of written picture files are kept between calls.
 */
#include "bausteine.h"

#include "bericht.h"

#include "reportframe/allgemein.h"
#include "reportframe/dokument.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/adresse_satz.h"
#include "base/saetze/satz.h"
#include "base/saetze/stichwort_satz.h"
#include "base/saetze/stichwoerter.h"
#include "base/saetze/verknuepfungen.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "db/db.h"
#include "imaging/imaging.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace Listen {

namespace {

using Sprachemodul::T;

QString heute()
{
    // Qt reads "mm" as minutes and "MM" as months, so the format text is changed before a date is
    // formatted with it.
    QString f = T(118);
    f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    // The local date costs a look at the time zone; a run of thousands of records asks for it once a second.
    static QString format, text;
    // Zero makes the first call format the date.
    static qint64 bis = 0;
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    // Formats anew when the second is over, when the clock was set back (now lies before the
    // moment of the last formatting), or when the format text changed. After midnight the old date
    // can thus stand for up to a second.
    if (jetzt >= bis || jetzt < bis - 1000 || f != format) {
        format = f;
        text = QDate::currentDate().toString(f);
        bis = jetzt + 1000;
    }
    return text;
}

int drittel(const print::Control& pv)
{
    // Whole-number division: a page 12000 wide with margins of 1000 each gives 10000 / 3 = 3333.
    // The column left over in tabelle_beginnen takes up the rounding.
    return (pv.pageWidth() - pv.marginLeft() - pv.marginRight()) / 3;
}

std::vector<qint64> ziele(db::Database& kd, const char* tabelle, qint64 quelle, const QString& ursprung)
{
    return Saetze::Verknuepfungen::eintraege(kd, QString::fromLatin1(tabelle), quelle, ursprung);
}

// A new row whose text spans n cells from cell s in element e.
int spannzeile(print::Control& pv, int s, int n, const QString& text, int e)
{
    const int r = Modul::neue_zeile(pv);
    pv.setTableCell(print::ColSpan, r, s, n);
    Modul::zelle_formatieren(pv, r, s, e);
    pv.setTableCell(print::Text, r, s, text);
    return r;
}

}  // namespace

void kopfschrift(print::Control& pv, int e)
{
    Modul::kopfschrift(pv.headerFont(), Modul::druckelemente()[e]);
}

std::unique_ptr<db::Dynaset> drucksatz(Datenbankmodul::Offen& offen, const char* tabelle, qint64 nummer)
{
    // The opening is tested before kd is dereferenced below. Callers must be ready for null and
    // then print nothing of the record.
    if (!Modul::PrintView() || !offen.offen())
        return nullptr;
    return Saetze::Satz::zeile(*offen.kd, QString::fromLatin1(tabelle), nummer);
}

QString datumstext(double serial)
{
    if (ZIVIR1::kein_Datum(serial))
        return QString();
    // The same month correction as in heute(): "mm" would print minutes.
    QString f = T(118);
    f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return db::fromSerial(serial).date().toString(f);
}

bool tabelle_beginnen(print::Control& pv, const Kopf& k)
{
    const Modul::Druckelemente& d = Modul::druckelemente();
    const bool exportiert = pv.exportFormat() != 0;
    // Each record heads its own pages.
    pv.startSection();
    // Emptied for each record, since the header and footer of the record before would otherwise
    // stay when this one's elements are off.
    pv.setHeader(QString());
    pv.setFooter(QString());
    // An export gets no page footer here; exportfuss writes the same dates as a table row at the
    // block's end.
    if (d.an(k.fuss) && !exportiert) {
        // Header and footer share one font: the header's when it is printed (set below), else
        // the footer's.
        Modul::kopfschrift(pv.headerFont(), d[k.fuss]);
        if (k.nurDruckdatum)
            pv.setFooter(QStringLiteral("| | ") + T(120) + heute());
        else
            pv.setFooter(T(117) + datumstext(k.erfasst) + QStringLiteral("| ") + T(119) + datumstext(k.geaendert) +
                         QStringLiteral("| ") + T(120) + heute());
    }
    // The widths add up to the printable width. With 10000 twips, three columns are 600, 6067 and
    // 3333; four are 600, 1500, 4567 and 3333.
    const int breite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    // Anything but 4 counts as 3, so n is also the number of the last column.
    const int n = k.spalten == 4 ? 4 : 3;
    if (n == 4)
        pv.startTable(4, 1, {600, 1500, breite - 2100 - drittel(pv), drittel(pv)});
    else
        pv.startTable(3, 1, {600, breite - 600 - drittel(pv), drittel(pv)});
    for (int s = 2; s < n; ++s)
        pv.setTableCell(print::Align, 1, s, 3);
    pv.setTableCell(print::Align, 1, n, 8);
    // The table is already started here with its one row. False tells the caller that row 1 is
    // still free, which titelzeile then uses.
    if (!d.an(k.kopf))
        return false;
    // The title spans all cells but the last. That last cell lies outside the span, so it gets the
    // header element's colours by itself to make the row look like one band.
    if (exportiert) {
        Modul::zelle_formatieren(pv, 1, 1, k.kopf);
        pv.setTableCell(print::ColSpan, 1, 1, n - 1);
        pv.setTableCell(print::Text, 1, 1, k.exporttitel);
        pv.setTableCell(print::ForeColor, 1, n, textzahl::ganz64(textzahl::val(d[k.kopf].Fontcolor)));
        pv.setTableCell(print::BackColor, 1, n, textzahl::ganz64(textzahl::val(d[k.kopf].Backcolor)));
        Modul::trennzeile_drucken(1, n);
    } else {
        // Comes after the footer's font was set and replaces it, as both share headerFont.
        Modul::kopfschrift(pv.headerFont(), d[k.kopf]);
        pv.setHeader(k.drucktitel);
        pv.setPageBorder(2);
    }
    return true;
}

int titelzeile(print::Control& pv, bool kopf, const QString& text, int e)
{
    // kopf must be the result of tabelle_beginnen. In an export with the header on, row 1 holds
    // the header, so writing the title there would replace it; with the header off, a new row
    // would leave row 1 empty above the title.
    const int r = kopf ? Modul::neue_zeile(pv) : 1;
    pv.setTableCell(print::ColSpan, r, 1, 3);
    Modul::zelle_formatieren(pv, r, 1, e);
    pv.setTableCell(print::Align, r, 1, 1);
    pv.setTableCell(print::Text, r, 1, text.trimmed());
    return r;
}

int zeile(print::Control& pv, const QString& text, int e)
{
    return spannzeile(pv, 1, 3, text, e);
}

QString bild_exportieren(Datenbankmodul::Offen& offen, print::Control& pv, qint64 bild)
{
    QString pfad = Modul::bilddatei(offen, bild);
    // An empty path ends the export here, before the search for the file.
    if (pfad.isEmpty())
        return QString();
    return datei_exportieren(pv, Modul::bildpfad_suchen(pfad));
}

namespace {

// A file as it lay when it was read or written: its path, time and size.
struct Dateistand {
    QString pfad;
    QDateTime geaendert;
    // -1 marks a file that is not there; an existing empty file has 0.
    qint64 groesse = -1;

    static Dateistand von(const QString& pfad)
    {
        const QFileInfo i(pfad);
        return i.isFile() ? Dateistand{i.absoluteFilePath(), i.lastModified(), i.size()} : Dateistand{pfad, {}, -1};
    }
    // Time and size stand in for the contents, so no file has to be read to see that it is
    // unchanged.
    bool operator==(const Dateistand& o) const { return pfad == o.pfad && geaendert == o.geaendert && groesse == o.groesse; }
};

// The picture files the export wrote last, each with the file it was made from and its quality:
// a picture that many records show is written once, as long as neither file changed since.
struct Geschrieben {
    Dateistand quelle, ziel;
    int qualitaet = 0;
};

std::vector<Geschrieben>& geschrieben()
{
    static std::vector<Geschrieben> g;
    return g;
}

}  // namespace

QString datei_exportieren(print::Control& pv, const QString& quelle)
{
    if (quelle.isEmpty())
        return QString();
    const QFileInfo info(quelle);
    QString endung = info.suffix().toUpper();
    // "foto.bmp" becomes "foto.JPG", and "scan.2020.png" becomes "scan.2020.PNG", because only the
    // last ending is taken off.
    if (endung == QStringLiteral("BMP") || endung.isEmpty())
        endung = QStringLiteral("JPG");
    const QString name = info.completeBaseName() + u'.' + endung;
    const QString ziel = QFileInfo(pv.exportFile()).absolutePath() + u'/' + name;
    const int qualitaet = textzahl::ganz(textzahl::val(INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("Grafik"),
                                                                      QStringLiteral("JPG-Faktor"), QStringLiteral("70"))));
    // Both states are taken before anything is written: von goes into the new entry, nach shows
    // whether the target is still the file written last time.
    const Dateistand von = Dateistand::von(quelle), nach = Dateistand::von(ziel);
    std::vector<Geschrieben>& g = geschrieben();
    // The picture is reused only if the source exists and source, target and quality all match an
    // entry. A deleted target has size -1 and so matches none, which makes it be written again.
    if (std::any_of(g.begin(), g.end(), [&](const Geschrieben& e) {
            return e.quelle.groesse >= 0 && e.quelle == von && e.ziel == nach && e.qualitaet == qualitaet;
        }))
        return name;
    // An unreadable picture gives "", and the callers then leave out the tag or the name.
    const QImage img(quelle);
    if (img.isNull())
        return QString();
    // The export folder is the picture's own: the user's file stays as it is.
    if (QFileInfo(ziel).canonicalFilePath() == info.canonicalFilePath())
        return name;
    // A non-empty result of save counts as failure; no entry is made, so the next record tries
    // again.
    if (!imaging::save(img, ziel, qualitaet).isEmpty())
        return QString();
    // An older entry for this target describes contents that have just been replaced.
    std::erase_if(g, [&](const Geschrieben& e) { return e.ziel.pfad == nach.pfad; });
    // The target's state is read again after the save, since nach still holds the one from before.
    // The newest entry stands in front, so the limit below drops the oldest.
    g.insert(g.begin(), Geschrieben{von, Dateistand::von(ziel), qualitaet});
    if (g.size() > 16)
        g.pop_back();
    return name;
}

QString bildtag(const QString& datei)
{
    // The path is relative to the page, so the export folder can be moved as a whole.
    return QStringLiteral("<img src=") + print::htmlFileAttribute(QStringLiteral("./") + datei) +
           QStringLiteral(" Border=\"0\" Alt=\"\">");
}

void textzeile(Datenbankmodul::Offen& offen, print::Control& pv, const QString& rtf, double faktor, qint64 bild,
               bool bildschalter)
{
    const int r = Modul::neue_zeile(pv);
    QString t = rtf;
    pv.setTableCell(print::Text, r, 1, pv.exportFormat() == 1 ? rtf::toPlain(rtf).trimmed() : Modul::rtf_skalieren(t, faktor));
    // Without a picture the text takes all three columns; otherwise it takes two and leaves column
    // 3, a third of the width, to the picture.
    if (!bildschalter || bild == 0) {
        pv.setTableCell(print::ColSpan, r, 1, 3);
        return;
    }
    pv.setTableCell(print::ColSpan, r, 1, 2);
    Modul::bild_laden(offen, bild);
    // Column 0 addresses the row itself. The height is read after the text was set and passed on
    // as the picture's height for the scaling.
    int hoehe = pv.tableCell(print::RowHeight, r, 0).toInt();
    Modul::bild_skalieren_extern(drittel(pv), hoehe);
    bildzelle(offen, pv, r, 3, Modul::allgemein().Bild_original, bild);
}

void bildzelle(Datenbankmodul::Offen& offen, print::Control& pv, int r, int s, const QImage& img, qint64 bild)
{
    // Passed as a function so that the file is written only when bildzelle is in an export.
    bildzelle(pv, r, s, img, [&] { return bild_exportieren(offen, pv, bild); });
}

void bildzelle(print::Control& pv, int r, int s, const QImage& img, const std::function<QString()>& exportieren)
{
    if (pv.exportFormat() == 0) {
        pv.setTableCell(print::Picture, r, s, QVariant::fromValue(img));
    } else {
        const QString datei = exportieren();
        if (pv.exportFormat() == 1) {
            if (!img.isNull())
                pv.setTableCell(print::Picture, r, s, QVariant::fromValue(img));
            pv.setTableCell(print::FontSize, r, s, 1);
            pv.setTableCell(print::Align, r, s, 7);
            // Without a written file no tag is set, so the page does not point at a missing
            // picture.
            if (!datei.isEmpty())
                pv.setCellHtml(r, s, bildtag(datei));
        } else {
            pv.setTableCell(print::Text, r, s, datei);
        }
    }
    // The height is converted from pixels to twips. The row is only ever raised: text or another
    // picture that needs more room keeps it.
    const int bildhoehe = int(img.height() * print::TwipsPerPixel);
    if (!img.isNull() && bildhoehe > pv.tableCell(print::RowHeight, r, 0).toInt())
        pv.setTableCell(print::RowHeight, r, 0, bildhoehe);
}

int bildzeile(Datenbankmodul::Offen& offen, print::Control& pv, qint64 bild, int hoehe, bool nurMitBild)
{
    Modul::bild_laden(offen, bild);
    // Tested before the row is made, so a picture that fails to load leaves no empty row. The 0
    // cannot be mistaken for a row, as rows count from 1.
    if (nurMitBild && Modul::allgemein().Bild_original.isNull())
        return 0;
    const int z = Modul::neue_zeile(pv);
    pv.setTableCell(print::ColSpan, z, 1, 3);
    pv.setTableCell(print::PictureRow, z, 0, true);
    if (hoehe < 0)
        hoehe = pv.tableCell(print::RowHeight, z, 0).toInt();
    Modul::bild_skalieren_extern(pv.pageWidth() - pv.marginLeft() - pv.marginRight(), hoehe);
    bildzelle(offen, pv, z, 1, Modul::allgemein().Bild_original, bild);
    return z;
}

bool unterstrichdatum()
{
    return Modul::unterstrichdatum();
}

void adressen_drucken(Datenbankmodul::Offen& offen, print::Control& pv, qint64 quelle, const QString& ursprung, int titeltext,
                      int tp, int ep, int np, bool leereAuslassen)
{
    db::Database& kd = *offen.kd;
    const std::vector<qint64> liste = ziele(kd, "Adressen_DS", quelle, ursprung);
    if (liste.empty())
        return;
    QString titel = T(titeltext);
    // This changes the shared print elements and is not undone: element np stays switched on for
    // what is printed later.
    if (np >= 0)
        Modul::druckelemente()[np].Print = 1;
    bool gedruckt = false;
    for (qint64 z : liste) {
        // A link without a valid number, or one whose address no longer exists, is passed over.
        const std::optional<Saetze::Adresse> a = z > 0 ? Saetze::Adressen::lesen(kd, z) : std::nullopt;
        if (!a)
            continue;
        const QString name = textzahl::trim(a->listenname);
        const QString text = rtf::toPlain(a->anschrift).trimmed();
        // Applies even with np < 0, where the address text itself is not printed.
        if (leereAuslassen && text.isEmpty())
            continue;
        // With np -1 the text is empty and the element number becomes 0, so no negative number is
        // handed on.
        Modul::verweiszeile_drucken(z, QStringLiteral("A"), titel, tp, name, ep, np >= 0 ? text : QString(), std::max(np, 0));
        gedruckt = true;
    }
    // The list may hold links and still print nothing, so the separator depends on a printed line
    // and not on the list's length.
    if (gedruckt)
        Modul::trennzeile_drucken(1, pv.tableCell(print::Cols).toInt());
}

void stichwoerter_drucken(Datenbankmodul::Offen& offen, print::Control& pv, qint64 quelle, const QString& ursprung, int titeltext,
                          int tp, int ep, int np, bool ober)
{
    db::Database& kd = *offen.kd;
    const std::vector<qint64> liste = ziele(kd, "Stichwort_DS", quelle, ursprung);
    if (liste.empty())
        return;
    QString titel = T(titeltext);
    bool gedruckt = false;
    for (qint64 z : liste) {
        const std::optional<Saetze::Stichwort> s = z > 0 ? Saetze::Stichwoerter::lesen(kd, z) : std::nullopt;
        if (!s)
            continue;
        const QString wort = textzahl::trim(s->name);
        QString notiz;
        if (ober) {
            // The parent keyword, when it exists.
            if (const std::optional<QString> o = Saetze::Stichwoerter::oberstichwort(kd, z))
                notiz = T(621) + u':' + textzahl::trim(*o);
        }
        Modul::verweiszeile_drucken(z, QStringLiteral("S"), titel, tp, wort, ep, notiz, np);
        gedruckt = true;
    }
    if (gedruckt)
        Modul::trennzeile_drucken(1, pv.tableCell(print::Cols).toInt());
}

void verweisanfang(Datenbankmodul::Offen& offen, print::Control& pv, qint64 nummer, const QString& art, bool ober,
                   const std::array<int, 3>& prozent)
{
    schritt(225, prozent[0]);
    Modul::quellen_drucken(offen, Modul::Richtung::Eigene, nummer, art, 10, 11, 12);
    schritt(220, prozent[1]);
    // The -1 prints the names alone, without the address text.
    adressen_drucken(offen, pv, nummer, art, 220, 10, 11, -1, false);
    schritt(221, prozent[2]);
    stichwoerter_drucken(offen, pv, nummer, art, 221, 10, 11, 12, ober);
}

QString exportname(const QString& datei, const QString& anhang)
{
    const int punkt = datei.lastIndexOf(u'.');
    const int strich = std::max(datei.lastIndexOf(u'/'), datei.lastIndexOf(u'\\'));
    // The dot counts only behind the last slash. "aus/liste.htm" with "_1" gives "aus/liste_1"; in
    // "C:/a.b/liste" the dot at 4 lies before the slash at 6, so the name is kept whole.
    return (punkt > strich ? datei.left(punkt) : datei) + anhang;
}

bool dokumentdrucken(print::Control& pv, const QString& anhang, const std::function<void()>& drucken)
{
    // Remembered before the run, because the answer is needed again after drucken. Any other
    // format runs drucken alone and keeps its export settings.
    const bool html = pv.exportFormat() == 1;
    if (html) {
        const QString datei = exportname(pv.exportFile(), anhang);
        pv.setExportFile(datei);
        // With "aus/liste.htm" and anhang "_p.htm" the export file is "aus/liste_p.htm" and the
        // base "aus/liste_p". Both must be set before drucken, which prints with them.
        Modul::setExportbasis(exportname(datei, QString()));
    }
    drucken();
    if (!html)
        return false;
    QString datei = pv.exportFile();
    Modul::html_nachbearbeiten(datei);
    // Format, file and base are reset together, so that what is printed next goes to the view and
    // not into the finished file.
    pv.setExportFormat(0);
    pv.setExportFile(QString());
    Modul::setExportbasis(QString());
    return true;
}

void exportfuss(print::Control& pv, const Kopf& k)
{
    if (pv.exportFormat() == 0 || !Modul::druckelemente().an(k.fuss))
        return;
    // This row stays empty and sets the footer off from the record.
    Modul::neue_zeile(pv);
    const int r = Modul::neue_zeile(pv);
    const int n = k.spalten == 4 ? 4 : 3;
    // Each cell is formatted, also those the span covers, with fusszeile or, when that is -1, with
    // the footer's own element.
    for (int s = 1; s <= n; ++s)
        Modul::zelle_formatieren(pv, r, s, k.fusszeile >= 0 ? k.fusszeile : k.fuss);
    pv.setTableCell(print::ColSpan, r, 1, n - 1);
    pv.setTableCell(print::Align, r, 1, 3);
    pv.setTableCell(print::Text, r, 1,
                    T(117) + datumstext(k.erfasst) + QStringLiteral("      ") + T(119) + datumstext(k.geaendert));
    pv.setTableCell(print::Align, r, n, 5);
    pv.setTableCell(print::Text, r, n, T(120) + heute());
}

void symbolzelle(print::Control& pv, int r, const QImage& bild, const QString& name, const QString& seite, int spalte)
{
    if (bild.isNull())
        return;
    if (pv.exportFormat() == 0) {
        pv.setTableCell(print::Picture, r, spalte, QVariant::fromValue(bild));
        const int h = int(bild.height() * print::TwipsPerPixel);
        if (h > pv.tableCell(print::RowHeight, r, 0).toInt())
            pv.setTableCell(print::RowHeight, r, 0, h);
        return;
    }
    // An RTF export gets no icon.
    if (pv.exportFormat() != 1)
        return;
    const QString datei = name + QStringLiteral(".JPG");
    const QString ziel = QFileInfo(pv.exportFile()).absolutePath() + u'/' + datei;
    // The same icon serves many rows, so a file already there is kept and not written again.
    if (!Modul::exportdatei_vorhanden(ziel))
        imaging::save(bild, ziel, 70);
    pv.setTableCell(print::Picture, r, spalte, QVariant::fromValue(bild));
    pv.setTableCell(print::FontSize, r, spalte, 1);
    pv.setTableCell(print::Align, r, spalte, 7);
    const QString tag = bildtag(datei);
    // The link is set only if the page exists; otherwise the icon stands alone. Only the page's
    // file name is used, so the page must lie in the folder of the export file.
    if (!seite.isEmpty() && Modul::exportseite_vorhanden(seite))
        pv.setCellHtml(r, spalte,
                       QStringLiteral("<a href=") + print::htmlFileAttribute(QStringLiteral("./") + QFileInfo(seite).fileName()) +
                           u'>' + tag + QStringLiteral("</a>"));
    else
        pv.setCellHtml(r, spalte, tag);
}

int rechtszeile(print::Control& pv, const QString& text, int e)
{
    return spannzeile(pv, 2, 2, text, e);
}

void satzende(Datenbankmodul::Offen& offen, print::Control& pv, qint64 nummer, const Kopf& k, const Satzende& s)
{
    const Modul::Druckelemente& d = Modul::druckelemente();
    // Both the report's switch and the print element must be on. A section left out also leaves
    // out its step, so the progress may jump, for example from 40 straight to 80.
    if (s.adressen && d.an(5)) {
        schritt(619, 40);
        adressen_drucken(offen, pv, nummer, s.ursprung, 606, 5, 6, 11, s.leereAdressenAuslassen);
    }
    if (s.stichwoerter && d.an(7)) {
        schritt(620, 60);
        stichwoerter_drucken(offen, pv, nummer, s.ursprung, 611, 7, s.stichwort);
    }
    if (s.verwendungen)
        Modul::verwendungen_drucken(offen, *s.verwendungen, nummer);
    if (s.quellen) {
        schritt(225, 80);
        // Own links come first, then those pointing at the record, both with the same three
        // elements.
        Modul::quellen_drucken(offen, Modul::Richtung::Eigene, nummer, s.ursprung, 8, 9, 10);
        schritt(s.verweisschritt, 90);
        Modul::quellen_drucken(offen, Modul::Richtung::Verweise, nummer, s.ursprung, 8, 9, 10);
    }
    abschluss(pv, k, s.exportfuss);
}

void abschluss(print::Control& pv, const Kopf& k, bool mitExportfuss)
{
    schritt(0, 100);
    // The footer row must come before endTable, as it adds rows to the open table.
    if (mitExportfuss)
        exportfuss(pv, k);
    pv.endTable();
}

}  // namespace Listen
