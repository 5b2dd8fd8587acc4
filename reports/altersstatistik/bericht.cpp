/*
 * Lays out the age report as one four-column table on a print control, either as pages or for an
 * export. The run goes from top to bottom: title, introduction, chart, criteria, age list, and
 * then the document is closed. Sections append their rows at the table's current end, so the order
 * of the blocks is the order on the page. The texts, the figures and the list rows come in ready,
 * while names and life dates are looked up in the database person by person. Exports also write
 * picture files beside the document, and their failures travel back in the run's error text.
 */
#include "bericht.h"

#include "einstellungen.h"

#include "reportframe/dokument.h"
#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "genealogy/personentext.h"
#include "genealogy/tafeltext.h"

#include "base/saetze/leser.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "print/document.h"
#include "print/export.h"
#include "print/savefile.h"
#include "sys/textzahl.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace Altersstatistik {

namespace {

using Sprachemodul::T;

int zeilen(const print::Control& pv)
{
    return pv.tableCell(print::Rows).toInt();
}

// Text made of blanks alone counts as empty too.
bool leer(const QString& s)
{
    return textzahl::trim(s).isEmpty();
}

void kopfschrift(print::Control& pv, int e)
{
    Modul::kopfschrift(pv.headerFont(), Modul::druckelemente()[e]);
}

// Without a picture of its own, a person gets a plain 16 by 16 square, reddish for women and blue
// for men, so the callers can rely on a picture with a size.
QImage symbol(const QImage& bild, bool frau)
{
    if (!bild.isNull())
        return bild;
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(frau ? QColor(200, 60, 60) : QColor(60, 90, 200));
    return b;
}

// A picture written as JPG; its file name, "" when it could not be written.
QString jpg_schreiben(const QImage& bild, const QString& pfad)
{
    // JPG has no transparency, so the picture is first brought into a format without an alpha
    // channel.
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    if (!print::saveFile(pfad, [&](QIODevice& f) { return rgb.save(&f, "JPG"); }))
        return QString();
    // The bare name is enough because the documents refer to the picture relative to their own
    // folder.
    return QFileInfo(pfad).fileName();
}

QString bildmarkup(const QString& datei, const QString& alt)
{
    return QStringLiteral("<img src=") + print::htmlFileAttribute(QStringLiteral("./") + datei) +
           QStringLiteral(" Border=\"0\" Alt=") + print::htmlAttribute(alt) + u'>';
}

// Cuts the extension only if the last dot stands behind the last path separator:
// "C:/a.b/liste.rtf" gives "C:/a.b/liste", while "C:/a.b/liste" stays whole. Without any dot both
// searches give -1 and the name is returned unchanged.
QString basis_von(const QString& datei)
{
    const qsizetype punkt = datei.lastIndexOf(u'.');
    const qsizetype trenner = std::max(datei.lastIndexOf(u'/'), datei.lastIndexOf(u'\\'));
    return punkt > trenner ? datei.left(punkt) : datei;
}

}  // namespace

// Builds the criteria as lines joined by CR LF for a single table cell: the sexes chosen, the way
// of assigning, one line per group, the persons without a date, the age range.
QString kriterientext(const Berichtsinhalt& b, const std::pair<QString, QString>& ruf)
{
    QStringList z;
    const Diagrammwahl& w = b.wahl;
    z << T(w.maenner && w.frauen ? 1222 : w.maenner ? 1223 : w.frauen ? 1224 : 1225);
    z << T(w.nachGeburt ? 1226 : 1227);
    const Zahltexte t = zahltexte(b.zahlen, ruf);
    // The third group has no word of its own, and its 0 leaves the word out. Groups without
    // persons get no line: counts of 12, 0 and 3 give two lines.
    const int gruppenwort[3] = {1228, 1229, 0};
    for (int g = 0; g < 3; ++g)
        if (b.zahlen.gruppe[g].anzahl > 0)
            z << QString::number(b.zahlen.gruppe[g].anzahl) + (gruppenwort[g] ? T(gruppenwort[g]) : QString()) + T(1206) +
                     t.schnitt[g] + T(1207);
    if (b.zahlen.ohneDatum > 0)
        z << QString::number(b.zahlen.ohneDatum) + T(1209);
    z << T(1208) + t.altervonbis.value_or(QStringLiteral(" -"));
    return z.join(QStringLiteral("\r\n"));
}

// The control is needed from the start, the database for the criteria and the age list; the
// callbacks may be unset, as each is tested before its call. The error text in l belongs to this
// run and is cleared at its start.
Ergebnis auswahldrucken(Berichtslauf& l, const Berichtsinhalt& b)
{
    print::Control& pv = *l.pv;
    const Modul::Druckelemente& d = Modul::druckelemente();
    auto aufgabe = [&l](int p, int t) {
        if (l.aufgabe)
            l.aufgabe(p, t);
    };
    l.fehler.clear();
    const int art = pv.exportFormat();
    const bool exportlauf = art != 0;
    // The export's base: the export file without its extension (HTML and RTF alike).
    const QString basis = exportlauf ? basis_von(pv.exportFile()) : QString();
    // The base is taken before the rename and stays without the suffix; the names of the persons'
    // pages are built from it further down.
    if (art == 1)
        pv.setExportFile(basis + u'-' + T(1205) + QStringLiteral(".html"));
    // The base outlives this call inside Modul, so it is set anew for each run and emptied after
    // the document is closed, ahead of every return.
    Modul::setExportbasis(art == 1 ? basis : QString());
    const QString ordner = exportlauf ? QFileInfo(pv.exportFile()).absolutePath() : QString();

    pv.setHeader(QString());
    pv.setFooter(QString());
    pv.startDoc();
    const bool kopf = d.an(Kopf), fuss = d.an(Fuss);
    pv.setPageBorder(exportlauf ? 0 : (kopf && fuss ? 3 : kopf ? 2 : fuss ? 1 : 0));
    aufgabe(40, 51);
    const QString kopftext = T(1220) + b.datenbank;
    // The page header and footer take the font the print-settings dialog sets for both (the header's).
    if (!exportlauf && (kopf || fuss))
        kopfschrift(pv, Kopf);
    // Pages carry date and time in the footer; an export gets a closing table row with the date
    // instead.
    if (!exportlauf && fuss) {
        pv.setFooter(QStringLiteral("||") + T(120) + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    }
    const Spalten s = spalten(l.ini);
    const int druckbreite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    // The third column takes what the others leave: a print width of 9000 with 400, 1500 and 2000
    // set leaves it 5100. If the set widths exceed the page, it becomes 0 rather than negative.
    pv.startTable(4, 1,
                  {s.breite[0], s.breite[1], std::max(0, druckbreite - s.breite[0] - s.breite[1] - s.breite[2]), s.breite[2]});
    pv.setTableCell(print::Align, 1, 1, 6);
    if (!leer(kopftext) && kopf) {
        if (exportlauf) {
            Modul::zelle_formatieren(pv, 1, 1, Kopf);
            pv.setTableCell(print::Text, 1, 1, kopftext);
            pv.setTableCell(print::ColSpan, 1, 1, 4);
            Modul::trennzeile_drucken(1, 4);
        } else {
            pv.setHeader(kopftext + QStringLiteral("||- %d -"));
        }
    }
    // The table starts with one row. Without a header the title uses the last row present; with
    // one it goes a row further, on pages too, where the header itself is outside the table.
    int n = zeilen(pv) + (kopf ? 1 : 0);
    if (!leer(b.titel)) {
        pv.setTableCell(print::Rows, 0, 0, std::max(n, zeilen(pv)));
        Modul::zelle_formatieren(pv, n, 1, Titel);
        pv.setTableCell(print::Align, n, 0, 2);
        pv.setTableCell(print::Text, n, 1, b.titel);
        pv.setTableCell(print::ColSpan, n, 1, 4);
    }
    QString einleitung = b.einleitung;
    // The introduction is RTF, whose markup alone makes the string non-empty, so its plain text
    // decides whether there is anything to print.
    if (!leer(print::plainText(einleitung))) {
        n = Modul::neue_zeile(pv);
        pv.setTableCell(print::Text, n, 1, art == 1 ? print::plainText(einleitung) : Modul::rtf_skalieren(einleitung, 1));
        pv.setTableCell(print::ColSpan, n, 1, 4);
        Modul::trennzeile_drucken(1, 4);
    }
    if (d.Bildprint[0] == 1 && !b.grafik.isNull()) {
        n = Modul::neue_zeile(pv);
        // The picture is shrunk to the print width but never enlarged. If a pixel counts 15 twips,
        // 1600 pixels need 24000; on a width of 9600 the factor is 0.4 and the picture becomes 640
        // pixels wide.
        const double f = std::min(1.0, double(druckbreite) / (b.grafik.width() * print::TwipsPerPixel));
        const QImage bild =
            f < 1.0 ? b.grafik.scaledToWidth(std::max(1, int(b.grafik.width() * f)), Qt::SmoothTransformation) : b.grafik;
        if (exportlauf) {
            const QString datei = jpg_schreiben(bild, basis + u'-' + T(1205) + QStringLiteral(".jpg"));
            // A failed write is only noted here; the report goes on without the picture.
            if (datei.isEmpty())
                l.fehler = Modul::schreibfehler(basis + u'-' + T(1205) + QStringLiteral(".jpg"));
            if (art == 1) {
                pv.setTableCell(print::Align, n, 1, 7);
                if (!datei.isEmpty())
                    pv.setCellHtml(n, 1, bildmarkup(datei, QString()));
            } else {
                pv.setTableCell(print::Text, n, 1, datei);
            }
        } else {
            pv.setTableCell(print::Picture, n, 1, bild);
        }
        pv.setTableCell(print::ColSpan, n, 1, 4);
        const int hoehe = int(bild.height() * print::TwipsPerPixel);
        // The row is raised to the picture's height but never lowered.
        if (pv.tableCell(print::RowHeight, n).toInt() < hoehe)
            pv.setTableCell(print::RowHeight, n, 0, hoehe);
    }
    if (d.an(TitelKriterien)) {
        aufgabe(50, 911);
        n = Modul::neue_zeile(pv);
        // Keeps the heading on the same page as the criteria below it.
        pv.setTableCell(print::KeepWithNext, n, 0, true);
        Modul::zelle_formatieren(pv, n, 1, TitelKriterien);
        pv.setTableCell(print::Align, n, 1, 0);
        pv.setTableCell(print::ColSpan, n, 1, 4);
        pv.setTableCell(print::Text, n, 1, T(1215));
        n = Modul::neue_zeile(pv);
        Modul::zelle_formatieren(pv, n, 1, Kriterien);
        pv.setTableCell(print::Align, n, 1, 0);
        pv.setTableCell(print::ColSpan, n, 1, 4);
        pv.setTableCell(print::Text, n, 1, kriterientext(b, ZIVIR1::Rufnamenmarker(*l.kd)));
    }
    bool abgebrochen = false;
    if (d.an(TitelAltersliste)) {
        if (!d.an(Neueseite))
            Modul::trennzeile_drucken(1, 4);
        aufgabe(70, 1217);
        n = Modul::neue_zeile(pv);
        if (d.an(Neueseite))
            pv.setTableCell(print::PageBreakBefore, n, 0, true);
        pv.setTableCell(print::KeepWithNext, n, 0, true);
        // The heading starts in column 2 and spans three, so it stands above the text columns and
        // leaves the icon column free.
        Modul::zelle_formatieren(pv, n, 2, TitelAltersliste);
        pv.setTableCell(print::Align, n, 2, 0);
        pv.setTableCell(print::ColSpan, n, 2, 3);
        pv.setTableCell(print::Text, n, 2, T(1216));
        QString icons[2];  // the icon files written beside an HTML page
        // Read once for the list: the markers, the date switch, the persons' look-up prepared.
        const auto marker = ZIVIR1::Rufnamenmarker(*l.kd);
        const bool luecken_weg = Modul::unterstrichdatum();
        Saetze::Leser leser(*l.kd);
        const QImage symbole[2] = {symbol(b.mann, false), symbol(b.frau, true)};  // one picture each for every row
        const qsizetype anzahl = qsizetype(b.liste.size());
        for (qsizetype i = 0; i < anzahl; ++i) {
            // The share stays below 100 inside the loop: row index 50 of 250 reports 20. The 100
            // follows after the list, also when it was cancelled or is switched off.
            if (l.person)
                l.person(int(i * 100 / anzahl));
            const Listenzeile& z = b.liste[size_t(i)];
            const auto p = leser.person(z.nummer);
            // A number without a person is skipped before a row is added, so no blank row remains.
            if (!p)
                continue;
            // Only "W" gives the woman's icon; any other entry, an empty one included, gets the
            // man's.
            const bool frau = textzahl::trim(p->geschlecht) == QLatin1String("W");
            const QString wort = frau ? QStringLiteral("Frau") : QStringLiteral("Mann");
            const QImage& icon = symbole[frau ? 1 : 0];
            n = Modul::neue_zeile(pv);
            pv.setTableCell(print::PictureAlign, n, 1, 0);
            if (art == 0) {
                pv.setTableCell(print::Picture, n, 1, icon);
            } else if (art == 1) {
                QString& datei = icons[frau ? 1 : 0];
                // The icon file is written when first needed and its name kept for later rows;
                // after a failure the name stays empty and the next such row tries again.
                if (datei.isEmpty())
                    datei = jpg_schreiben(icon, ordner + u'/' + wort + QStringLiteral(".JPG"));
                pv.setTableCell(print::Align, n, 1, 7);
                pv.setTableCell(print::FontSize, n, 1, 1);
                const QString seite = print::htmlPageName(basis, QStringLiteral("D"), z.nummer);
                // The icon links to the person's page only if that file already exists, so the
                // pages must be there before this list is exported.
                if (!datei.isEmpty() && QFileInfo::exists(seite))
                    pv.setCellHtml(n, 1,
                                   QStringLiteral("<a href=") +
                                       print::htmlFileAttribute(QStringLiteral("./") + QFileInfo(seite).fileName()) + u'>' +
                                       bildmarkup(datei, T(36)) + QStringLiteral("</a>"));
                else if (!datei.isEmpty())
                    pv.setCellHtml(n, 1, bildmarkup(datei, QString()));
            }
            for (int c = 2; c <= 4; ++c) {
                Modul::zelle_formatieren(pv, n, c, Alterszeilen);
                pv.setTableCell(print::Align, n, c, 0);
            }
            pv.setTableCell(print::Text, n, 2, z.alter());
            pv.setTableCell(print::Text, n, 3, ZIVIR1::Personenname(p->vnamen, p->nnamen, marker));
            pv.setTableCell(print::Text, n, 4, ZIVIR1::Lebensdatentext(p->lebensdaten, luecken_weg));
            // On pages the row must hold the icon as well as the text: a row of 300 with an icon
            // of 240 and a spacing of 60 ends at 360.
            const int hoehe =
                std::max(pv.tableCell(print::RowHeight, n).toInt(), art == 0 ? int(icon.height() * print::TwipsPerPixel) : 0);
            pv.setTableCell(print::RowHeight, n, 0, hoehe + int(d.Abstand));
            // Asked after the row is complete; the table and the document are still closed in the
            // normal way below.
            if (l.abbrechen && l.abbrechen()) {
                abgebrochen = true;
                break;
            }
        }
    }
    if (l.person)
        l.person(100);
    aufgabe(100, 1219);
    if (exportlauf && fuss) {
        // Two rows are added and the last one is used, which leaves a blank row above the date.
        pv.setTableCell(print::Rows, 0, 0, zeilen(pv) + 2);
        n = zeilen(pv);
        Modul::zelle_formatieren(pv, n, 1, Fuss);
        pv.setTableCell(print::Align, n, 1, 5);
        pv.setTableCell(print::ColSpan, n, 1, 4);
        QString f = T(118);
        // Qt reads "mm" as minutes and "MM" as the month, so a pattern like dd.mm.yyyy has to be
        // changed first.
        f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
        pv.setTableCell(print::Text, n, 1, T(120) + QDate::currentDate().toString(f));
    }
    pv.endTable();
    const Modul::Dokumentende ende = Modul::dokument_beenden(pv, abgebrochen, l.fehler, [&l] {
        if (l.melden)
            l.melden(116);
    });
    Modul::setExportbasis(QString());
    if (ende == Modul::Dokumentende::Abgebrochen)
        return Ergebnis::Abgebrochen;
    // The whole report is laid out once more, with the format read afresh from the control. That
    // run clears the error text at its start, hence the copy; an error of its own takes precedence
    // over the saved one.
    if (ende == Modul::Dokumentende::Vorschaulauf) {
        // The pictures' failures of the export run stay reported.
        const QString fehler = l.fehler;
        const Ergebnis e = auswahldrucken(l, b);
        if (l.fehler.isEmpty())
            l.fehler = fehler;
        return e;
    }
    return Ergebnis::Fertig;
}

}  // namespace Altersstatistik
