/*
 * Prints a numbered list of ancestors or descendants into the four-column table of a print
 * control. auswahldrucken loads the settings, writes title, introduction and picture, builds the
 * numbering table and hands each of its rows to persondrucken, which appends the rows of one
 * person from top to bottom. All steps share the Lauf: its numbering table, the first row of each
 * person, the exported pictures and the export base name. The database reader is shared through a
 * thread-local pointer that has to be set before persondrucken runs. Cells depend on the export
 * format: 0 takes pictures directly, 1 takes HTML, 4 takes text.
 */
#include "druck.h"

#include "reportframe/dokumentlauf.h"
#include "reportframe/modul.h"

#include "db/db.h"

#include "base/ini.h"
#include "base/saetze/leser.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "genealogy/geschlecht.h"
#include "genealogy/listenname.h"
#include "genealogy/personentext.h"
#include "genealogy/tafeltext.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace Kinlist {

namespace {

using Sprachemodul::T;

// Text made of white space alone counts as empty here, so a field holding a few blanks prints no
// row.
bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The reader of the running print. auswahldrucken sets it before the person loop and clears it on
// leaving; persondrucken and ereignisse_drucken dereference it without a check, so they may run
// only in between.
thread_local Saetze::Leser* aktiv = nullptr;

// Rows count from 1, so the result is also the number of the last row; without a table it is 0.
int zeilen(print::Control& pv)
{
    print::Table* t = pv.table();
    return t ? int(t->rows.size()) : 0;
}

// Appends one row by raising the table's row count and returns the number of the new, last row.
// The callers fill that row at once, so the blocks depend on rows being added strictly in printing
// order.
int neueZeile(print::Control& pv)
{
    const int n = zeilen(pv) + 1;
    pv.setTableCell(print::Rows, 0, 0, n);
    return n;
}

int exportart(const print::Control& pv)
{
    return pv.exportFormat();
}

// The font of element n on one cell.
void stil(Lauf& l, int row, int col, int n)
{
    Modul::zelle_formatieren(*l.pv, row, col, n);
}

// Cuts off the fraction. Pictures are measured in pixels while rows and columns are in twips, so
// sizes pass through here before they are compared.
int twips(int pixel)
{
    return int(pixel * print::TwipsPerPixel);
}

// Fits a picture into width x height twips: the smaller ratio, never enlarged.
QImage einpassen(const QImage& bild, int breite, int hoehe)
{
    // A null picture or a space without extent gives the picture back unchanged, which also keeps
    // the division below away from an empty picture.
    if (bild.isNull() || breite <= 0 || hoehe <= 0)
        return bild;
    // Example: a picture of 3000 x 1500 twips in a space of 1500 x 1500 gives the ratios 0.5 and
    // 1.0, so both sides are halved to 1500 x 750. The 1.0 in the list is what prevents enlarging.
    const double f = std::min({double(breite) / twips(bild.width()), double(hoehe) / twips(bild.height()), 1.0});
    if (f >= 1.0)
        return bild;
    // At least one pixel is asked for on each side, since a very narrow picture could otherwise be
    // cut down to a width or height of 0.
    return bild.scaled(std::max(1, int(bild.width() * f)), std::max(1, int(bild.height() * f)), Qt::KeepAspectRatio,
                       Qt::SmoothTransformation);
}

QString exportordner(const Lauf& l)
{
    return QFileInfo(l.pv->exportFile()).absolutePath();
}

// The name a picture has in the export: the source's file name, BMP becoming JPG.
QString exportname(const QString& quelle)
{
    // The last three letters are compared without regard to case: "foto.bmp" becomes "foto.JPG",
    // while "foto.png" keeps its name.
    QString name = QFileInfo(quelle).fileName();
    if (name.right(3).toUpper() == QStringLiteral("BMP"))
        name = name.left(name.size() - 3) + QStringLiteral("JPG");
    return name;
}

// Writes the picture beside the export file once per run; returns its file name.
QString bild_exportieren(Lauf& l, const QImage& bild, const QString& quelle)
{
    const QString name = exportname(quelle);
    const QString ziel = exportordner(l) + u'/' + name;
    // The set holds full target paths and is emptied at the start of each run. A sex symbol used
    // by hundreds of persons is thus written to disk once, and a new run writes it again.
    if (!l.exportiert.contains(ziel)) {
        l.exportiert.insert(ziel);
        QImage b = bild;
        // JPEG has no alpha channel, so the picture is brought into a format without one first.
        // QImage::save picks the file type from the suffix of the target name.
        if (name.right(3).toUpper() == QStringLiteral("JPG") || name.right(4).toUpper() == QStringLiteral("JPEG"))
            b = b.convertToFormat(QImage::Format_RGB32);
        b.save(ziel);
    }
    return name;
}

QString bildmarkup(const QString& datei)
{
    // The link is relative because bild_exportieren puts the picture into the folder of the export
    // file; page and pictures can then be moved together.
    return QStringLiteral("<img src=") + print::htmlFileAttribute(QStringLiteral("./") + datei) +
           QStringLiteral(" Border=\"0\" Alt=\"\">");
}

// The record page of another report, when it exists: its file name.
QString seite(const Lauf& l, const QString& art, qint64 satz)
{
    // The base name is filled during an HTML run and empty otherwise, so other formats get no page
    // links. A page is linked just when its file is already on disk, and the bare file name is
    // returned for a relative link.
    if (l.exportbasis.isEmpty())
        return QString();
    const QString p = print::htmlPageName(l.exportbasis, art, satz);
    return QFileInfo::exists(p) ? QFileInfo(p).fileName() : QString();
}

// A symbol or icon cell of an export or print: picture, RTF text or HTML markup with page link.
void symbolzelle(Lauf& l, int row, int col, const QImage& bild, const QString& schluessel, const QString& seitenart, qint64 satz,
                 int bildausrichtung)
{
    // The key forms the picture's file name: "Frau" is passed on as "Frau.BMP" and so lands in the
    // export as "Frau.JPG". Format 1 writes markup and format 0 the picture itself; with any other
    // format the cell stays as it is, and ereignisse_drucken and namenszeile handle format 4
    // before they call.
    print::Control& pv = *l.pv;
    const int art = exportart(pv);
    if (art == 1) {
        const QString datei = bild_exportieren(l, bild, schluessel + QStringLiteral(".BMP"));
        const QString s = seite(l, seitenart, satz);
        QString m;
        if (!s.isEmpty())
            m = QStringLiteral("<a href=") + print::htmlFileAttribute(QStringLiteral("./") + s) + QStringLiteral("><img src=") +
                print::htmlFileAttribute(QStringLiteral("./") + datei) + QStringLiteral(" Border=\"0\" Alt=") +
                print::htmlAttribute(T(36)) + u'>';
        else
            m = bildmarkup(datei);
        pv.setTableCell(print::Align, row, col, 7);
        pv.setTableCell(print::FontSize, row, col, 1);
        pv.setCellHtml(row, col, m);
    } else if (art == 0) {
        pv.setTableCell(print::Picture, row, col, bild);
        pv.setTableCell(print::PictureAlign, row, col, bildausrichtung);
    }
}

// Looks the symbol up in the run's cache. If it is missing or null, a plain square of 16 x 16
// pixels takes its place, reddish for "Frau" and bluish for any other name, and is stored so that
// the next person finds it.
QImage symbol(Lauf& l, const QString& name)
{
    auto it = l.symbole.constFind(name);
    if (it != l.symbole.constEnd() && !it->isNull())
        return *it;
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(name == QStringLiteral("Frau") ? QColor(200, 60, 60) : QColor(60, 90, 200));
    l.symbole.insert(name, b);
    return b;
}

// The number reference " «n»" of a relative, "" when not listed or numbers are off.
QString bezug(const Lauf& l, qint64 satz)
{
    // The number comes from the person's first row in the numbering table, the one with the full
    // block. Example: a person first listed at row 4 with the number 12 gives " «12»", even if the
    // same person comes up again at row 9.
    if (!Modul::druckelemente().an(Personnr))
        return QString();
    const int z = l.ersteZeile.value(QString::number(satz), -1);
    if (z < 0)
        return QString();
    return QStringLiteral(" \u00AB") + l.tabelle[size_t(z)].nummer + QStringLiteral("\u00BB");
}

// Writes one row with the label in column 2 and the value in column 3. With markup set, the value
// goes into the cell as HTML, so the caller must have escaped the names in it. With spannen the
// value also covers column 4; the parents' and partners' lines pass false because a picture may
// still claim that column.
void labelzeile(Lauf& l, int element, const QString& label, const QString& wert, bool spannen, bool markup = false)
{
    print::Control& pv = *l.pv;
    const int r = neueZeile(pv);
    stil(l, r, 2, element);
    stil(l, r, 3, element);
    pv.setTableCell(print::Align, r, 2, 2);
    pv.setTableCell(print::Align, r, 3, 0);
    pv.setTableCell(print::Text, r, 2, label);
    if (markup)
        pv.setCellHtml(r, 3, wert);
    else
        pv.setTableCell(print::Text, r, 3, wert);
    if (spannen)
        pv.setTableCell(print::ColSpan, r, 3, 2);
}

// Ties the row that is last at this moment to the one after it, so that no page break falls
// between them. It has to be called before neueZeile; afterwards it would mark the new row
// instead.
void weiter(print::Control& pv)
{
    pv.setTableCell(print::KeepWithNext, zeilen(pv), 0, true);
}

// Turns a stored date and its mask into text, empty for a Null date. Unknown parts show as "__-"
// after masking and become blanks, which trimming removes at the edges: "__-12" ends as "12". A
// text that begins with 4000 is treated as no date.
QString datumtext(double serial, bool nullwert, const QString& maske)
{
    if (nullwert)
        return QString();
    QString s = ZIVIR1::Datum_maskieren(ZIVIR1::Datumtext(serial, u'-'), maske);
    s.replace(QStringLiteral("__-"), QStringLiteral("   "));
    s = s.trimmed();
    if (s.startsWith(QStringLiteral("4000")))
        return QString();
    return s;
}

struct Ereignis {
    qint64 counter = 0;
    double von = 0;
};

// Prints the events of one person in two passes: the first reads and filters them, the second
// turns each into text. Styles 0 to 7 write a row per event; styles 8 to 15 collect everything in
// one paragraph that is written after the loop. A style outside 0 to 15 prints no events.
void ereignisse_drucken(Lauf& l, const Auftrag& a, qint64 person, double geburt, double tod)
{
    if (a.ausgabeart < 0 || a.ausgabeart > 15)
        return;
    Saetze::Leser& q = *aktiv;
    print::Control& pv = *l.pv;
    using Daten = Saetze::Leser::Ereignis;
    std::vector<Daten> liste;
    for (qint64 z : q.ereignisse(person)) {
        std::optional<Daten> gelesen = q.ereignis(z);
        if (!gelesen)
            continue;
        Daten& d = *gelesen;
        const bool gewaehlt = std::find(a.ereignisarten.begin(), a.ereignisarten.end(), d.art) != a.ereignisarten.end();
        // The event must be of a chosen kind and within the wanted level. With chroniklevel 2,
        // events of level 1 and 2 pass, while 0 and 3 are left out; level 0 is skipped at every
        // setting.
        if (!gewaehlt || d.level == 0 || d.level > a.chroniklevel)
            continue;
        // Kind 1 is printed just when it falls on the birth date given in the person's record, and
        // kind 5 below is held against the date of death in the same way. The casts drop the
        // fraction, so 100.75 and 100.0 count as the same day.
        if (d.art == 1 && qint64(d.von) != qint64(geburt))
            continue;
        if (d.art == 5 && qint64(d.von) != qint64(tod))
            continue;
        liste.push_back(std::move(d));
    }
    // Sorted by start; the stable sort leaves events with an equal start in the order in which the
    // reader delivered them.
    std::stable_sort(liste.begin(), liste.end(), [](const Daten& x, const Daten& y) { return x.von < y.von; });

    // With this setting the event's text loses its own formatting, so that it appears in the font
    // set for the Lebenslauf element.
    const bool gleicherFont = Modul::druckelemente()[Lebenslauf].Print == 1;
    const int art = exportart(pv);
    QString absatz;
    for (const Daten& e : liste) {
        QString von = datumtext(e.von, e.vonNull, e.vonXX);
        QString bis = datumtext(e.bis, e.bisNull, e.bisXX);
        // An event whose end reads the same as its start shows one date. Otherwise, with the start
        // 1850, the end 1852 and the addition "ca", the result is "ca 1850-1852".
        if (bis == von)
            bis.clear();
        QString D = blank(bis) ? von : von + u'-' + bis;
        if (!blank(e.ca))
            D = e.ca.trimmed() + u' ' + D;
        QString P;
        if (e.ort != 0) {
            const std::optional<QString> ort = q.ortsname(e.ort);
            if (ort && !ort->trimmed().isEmpty())
                P = QStringLiteral(" in ") + ort->trimmed();
        }
        QString Z;
        // Names the first main person of the event other than the one being printed. The search
        // stops at that person even if no name can be read, and Z then stays empty.
        for (qint64 mit : q.hauptpersonen(e.counter)) {
            if (mit == person)
                continue;
            if (const auto k = q.kurzname(mit))
                Z = u' ' + ZIVIR1::benannt(ZIVIR1::Personenname(k->vnamen, k->nnamen, l.rufmarker));
            break;
        }
        QString S, Tz, G;
        const auto it = l.arten.constFind(e.art);
        if (it != l.arten.constEnd()) {
            // Builds the sentence form of the event. With the text before "geboren", the date
            // "1850" and nothing else, the surplus blanks are trimmed away and the first letter is
            // raised: "Geboren 1850". For a kind without an entry in the table, S, Tz and G stay
            // empty.
            S = ((it->text_vor.trimmed() + u' ' + D).trimmed() + u' ' + it->text_nach.trimmed() + u' ' + Z + e.kurztext)
                    .trimmed();
            if (!S.isEmpty())
                S[0] = S[0].toUpper();
            Tz = it->txtzeichen.trimmed();
            if (!e.grundNull && !blank(e.grund))
                G = u' ' + it->ereignisgrund + e.grund;
        }
        QString R = e.text;
        if (gleicherFont && !R.isEmpty())
            R = print::plainText(R);
        // The paragraph styles join the texts of several events into one string. RTF documents
        // cannot be strung together like that, so those styles use the plain text.
        const QString Rplain = R.isEmpty() ? QString() : print::plainText(R);
        const QString crlf = QStringLiteral("\r\n");

        if (a.ausgabeart <= 7) {
            QString zeile;
            // Styles 0 to 4 start from the bare date, 5 to 7 from the sentence S. The place P and
            // the reason G are added by style, and where both appear the reason comes first.
            switch (a.ausgabeart) {
            case 0: zeile = D + Z; break;
            case 1: zeile = D + Z + P; break;
            case 2: zeile = D + Z + G + P; break;
            case 3: zeile = D; break;
            case 4: zeile = D + P; break;
            case 5: zeile = S + QStringLiteral(". "); break;
            case 6: zeile = S + P + QStringLiteral(". "); break;
            case 7: zeile = S + G + P + QStringLiteral(". "); break;
            }
            weiter(pv);
            const int r = neueZeile(pv);
            const QImage icon = it != l.arten.constEnd() ? it->icon : QImage();
            // Format 4 shows the kind's text sign in column 2 in place of its icon. In the other
            // formats an event without an icon leaves the column empty.
            if (art == 4) {
                stil(l, r, 2, Lebenslauf);
                pv.setTableCell(print::Align, r, 2, 5);
                pv.setTableCell(print::Text, r, 2, Tz);
            } else if (!icon.isNull()) {
                symbolzelle(l, r, 2, icon, QString::number(e.art) + u'I', QStringLiteral("E"), e.counter, 2);
            }
            pv.setTableCell(print::ColSpan, r, 3, 2);
            stil(l, r, 3, Lebenslauf);
            pv.setTableCell(print::Align, r, 3, 3);
            pv.setTableCell(print::Text, r, 3, zeile);
            // A picture placed in the cell needs the room, so the row grows to the icon's height;
            // the maximum keeps a greater height that is already set.
            if (!icon.isNull() && art == 0)
                pv.setTableCell(print::RowHeight, r, 0,
                                std::max(pv.tableCell(print::RowHeight, r).toInt(), twips(icon.height())));
            // Styles 3 and 4 give the event's text a row of its own below the date, where it can
            // keep its formatting unless gleicherFont has removed it.
            if ((a.ausgabeart == 3 || a.ausgabeart == 4) && !R.isEmpty()) {
                const int r2 = neueZeile(pv);
                pv.setTableCell(print::ColSpan, r2, 3, 2);
                stil(l, r2, 3, Lebenslauf);
                pv.setTableCell(print::Align, r2, 3, 3);
                pv.setTableCell(print::Text, r2, 3, R);
            }
        } else {
            switch (a.ausgabeart) {
            case 8: absatz += S + QStringLiteral(". "); break;
            case 9: absatz += S + P + QStringLiteral(". "); break;
            case 10: absatz += S + G + P + QStringLiteral(". "); break;
            case 11: absatz += u' ' + Tz + D + Z + QStringLiteral(". "); break;
            case 12: absatz += u' ' + Tz + D + Z + P + QStringLiteral(". "); break;
            case 13: absatz += u' ' + Tz + D + Z + G + QStringLiteral(". "); break;
            case 14: absatz += u' ' + Tz + D + Z + crlf + Rplain; break;
            case 15: absatz += u' ' + Tz + D + Z + P + QStringLiteral(". ") + crlf + Rplain; break;
            }
        }
    }
    // The collected paragraph becomes a single row over columns 3 and 4. If no event passed the
    // filter it is empty, and no row is added.
    if (a.ausgabeart >= 8 && !absatz.isEmpty()) {
        weiter(pv);
        const int r = neueZeile(pv);
        pv.setTableCell(print::ColSpan, r, 3, 2);
        stil(l, r, 3, Lebenslauf);
        pv.setTableCell(print::Align, r, 3, 0);
        pv.setTableCell(print::Text, r, 3, absatz);
    }
}

// Rough height of a row for the picture fitting: its set height or one line of its font.
int zeilenhoehe(print::Control& pv, int r)
{
    // Takes the largest of the set height and each cell's font height with 30 percent added for
    // spacing. A 10 point font at 20 twips a point gives 260. Text that wraps onto further lines
    // is not counted, and row r must already exist.
    const print::Table* t = pv.table();
    const print::Row& row = t->rows[size_t(r - 1)];
    int h = row.height;
    for (const print::Cell& c : row.cells)
        h = std::max(h, int(c.font.size * print::TwipsPerPoint * 1.3));
    return h;
}

// The first row of an entry: the sex symbol (none for a person of unknown sex; the row keeps the
// symbol's height), the number when numbers are on, the look of the name cell. Returns the
// name's column.
int namenszeile(Lauf& l, int r, int h, const QString& geschlecht)
{
    print::Control& pv = *l.pv;
    const ZIVIR1::Geschlecht g = ZIVIR1::Geschlecht_lesen(geschlecht);
    // Any sex other than female takes the "Mann" symbol. For an unknown sex it merely supplies the
    // row height, as the condition below leaves the symbol cell out.
    const QString sym = g == ZIVIR1::Geschlecht::Weiblich ? QStringLiteral("Frau") : QStringLiteral("Mann");
    const QImage symbild = symbol(l, sym);
    pv.setTableCell(print::RowHeight, r, 0, twips(symbild.height()));
    if (exportart(pv) != 4 && g != ZIVIR1::Geschlecht::Unbekannt)
        symbolzelle(l, r, 1, symbild, sym, QStringLiteral("D"), l.tabelle[size_t(h)].satz.toLongLong(), 3);
    const bool nummer = Modul::druckelemente().an(Personnr);
    if (nummer) {
        stil(l, r, 2, Personnr);
        pv.setTableCell(print::Align, r, 2, 4);
        pv.setTableCell(print::Text, r, 2, l.tabelle[size_t(h)].nummer);
    }
    // With numbers off, the name moves into the number's column. The callers read from the result
    // whether numbers are on: 3 means yes, 2 means no.
    const int spalte = nummer ? 3 : 2;
    stil(l, r, spalte, Person);
    pv.setTableCell(print::Align, r, spalte, 3);
    return spalte;
}

// The line of a person whose block stands at row zuerst: the first row of an entry with the
// number referred to ("siehe oben" when numbers are off); in HTML a link to that entry.
void verweiszeile(Lauf& l, int h, int zuerst, const QString& name, const QString& geschlecht)
{
    print::Control& pv = *l.pv;
    const int art = exportart(pv);
    const int r = neueZeile(pv);
    const int spalte = namenszeile(l, r, h, geschlecht);
    const bool nummer = spalte == 3;
    // The name cell reaches to the last column either way: columns 3 and 4 with a number, columns
    // 2 to 4 without one.
    pv.setTableCell(print::ColSpan, r, spalte, nummer ? 2 : 3);
    const QString text = nummer ? T(47100).arg(name, l.tabelle[size_t(zuerst)].nummer) : T(47101).arg(name);
    // The link's target is the row index in the numbering table, not the printed number. It
    // matches the anchor that persondrucken sets at the full block.
    if (art == 1)
        pv.setCellHtml(r, spalte,
                       QStringLiteral("<a href=") + print::htmlAttribute(u'#' + QString::number(zuerst)) + u'>' +
                           print::htmlEscape(text) + QStringLiteral("</a>"));
    else
        pv.setTableCell(print::Text, r, spalte, text);
}

}  // namespace

// Copies the kinds read from the database into this report's own type. The values are assigned by
// position, so their order has to follow the fields of Ereignisart; the icon is moved out of the
// temporary result.
std::vector<Ereignisart> arten_laden(db::Database& d, const QString& sprache, bool farbig)
{
    std::vector<Ereignisart> v;
    for (ZIVIR1::Ereignisdruckart& a : ZIVIR1::Ereignisarten_fuer_Druck(d, sprache, farbig))
        v.push_back({a.index, a.art, a.text_vor, a.text_nach, a.txtzeichen, a.ereignisgrund, std::move(a.icon)});
    return v;
}

// Appends the translated page name to the base. With the base "/x/baum" and the text "liste" the
// page is "/x/baum-liste.html"; a translation that contains a dot already brings its own ending.
QString listenseite(const QString& basis)
{
    QString t = T(853);
    if (!t.contains(u'.'))
        t += QStringLiteral(".html");
    return basis + u'-' + t;
}

// Enlarges or shrinks RTF text by rewriting each font size in it. Plain text and a factor of 1
// come back unchanged.
QString rtf_skalieren(const QString& rtf, double faktor)
{
    if (faktor == 1.0 || !rtf::isRtf(rtf))
        return rtf;
    static const QRegularExpression fs(QStringLiteral("\\\\fs(\\d+)"));
    QString out;
    qsizetype pos = 0;
    auto it = fs.globalMatch(rtf);
    // The matches refer to the unchanged input, so pos stays valid while the result grows
    // separately. With the factor 1.5, \fs20 becomes \fs30; the part after the last match is added
    // below.
    while (it.hasNext()) {
        const auto m = it.next();
        out += rtf.mid(pos, m.capturedStart() - pos);
        out += QStringLiteral("\\fs") + QString::number(qRound(m.captured(1).toInt() * faktor));
        pos = m.capturedEnd();
    }
    out += rtf.mid(pos);
    // Text without any size command would not react to the factor. It gets a size after each \pard
    // instead, starting from 20, so the factor 1.5 inserts \fs30.
    if (!out.contains(QStringLiteral("\\fs")))
        out.replace(QStringLiteral("\\pard"), QStringLiteral("\\pard\\fs%1").arg(qRound(20 * faktor)));
    return out;
}

namespace {

// The life data and the ancestor number under the name.
void lebenszeilen(Lauf& l, const Saetze::Leser::Person& pz)
{
    // These rows stay within column 3, because column 4 is still kept free for the picture. An
    // element that is switched off or has no content adds no row.
    print::Control& pv = *l.pv;
    if (Modul::druckelemente().an(Persongebgest)) {
        const QString d = ZIVIR1::Lebensdatentext(pz.lebensdaten, true);
        if (!d.isEmpty()) {
            weiter(pv);
            const int r = neueZeile(pv);
            stil(l, r, 3, Persongebgest);
            pv.setTableCell(print::Align, r, 3, 0);
            pv.setTableCell(print::Text, r, 3, d);
        }
    }
    if (Modul::druckelemente().an(Ahnennummer)) {
        QString n = pz.ahnennummer.trimmed();
        if (!n.isEmpty()) {
            // Unless the program's ini says otherwise, placeholders for unknown parts are taken
            // out of the text: "__.12" is printed as "12".
            if (textzahl::val(INI::ini_lesen(l.programmIni, QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"),
                                             QStringLiteral("1"))) == 1) {
                n.remove(QStringLiteral("__."));
                n.remove(QStringLiteral("__-"));
            }
            weiter(pv);
            labelzeile(l, Ahnennummer, T(230), n, false);
        }
    }
}

// A relative's name and life dates as the block names them; none when the record is missing.
std::optional<QString> namensangabe(const Lauf& l, Saetze::Leser& q, qint64 nummer)
{
    const auto k = q.kurzname(nummer);
    if (!k)
        return std::nullopt;
    return (ZIVIR1::benannt(ZIVIR1::Personenname(k->vnamen, k->nnamen, l.rufmarker)) + u' ' +
            ZIVIR1::Lebensdatentext(k->lebensdaten, true))
        .trimmed();
}

// The father's and the mother's line: name and dates, the number of their entry.
void elternzeilen(Lauf& l, Saetze::Leser& q, qint64 vater, qint64 mutter)
{
    print::Control& pv = *l.pv;
    const int art = exportart(pv);
    // A parent number of 0 means that no parent is recorded. If one of the two is missing, has no
    // readable record or yields an empty text, the other still gets a line.
    if (!Modul::druckelemente().an(Eltern) || (vater == 0 && mutter == 0))
        return;
    const std::pair<qint64, int> eltern[] = {{vater, 1120}, {mutter, 1121}};
    for (const auto& [e, text] : eltern) {
        if (e == 0)
            continue;
        const std::optional<QString> angabe = namensangabe(l, q, e);
        if (!angabe)
            continue;
        const QString& N = *angabe;
        if (N.isEmpty())
            continue;
        const QString b = bezug(l, e);
        weiter(pv);
        if (art == 1) {
            // The name and dates, linked to the parent's record page when it exists; the
            // number linked to the parent's entry.
            const QString s = seite(l, QStringLiteral("D"), e);
            QString m = s.isEmpty() ? print::htmlEscape(N)
                                    : QStringLiteral("<a href=") + print::htmlFileAttribute(s) + QStringLiteral(" >") +
                                          print::htmlEscape(N) + QStringLiteral("</a>,");
            // bezug returns a text just when the parent is in ersteZeile, so the lookup here finds
            // the row and needs no fallback value.
            if (!b.isEmpty())
                m += QStringLiteral("<a href=") +
                     print::htmlAttribute(u'#' + QString::number(l.ersteZeile.value(QString::number(e)))) + QStringLiteral(" >") +
                     print::htmlEscape(b) + QStringLiteral("</a>,");
            labelzeile(l, Eltern, T(text), m, false, true);
        } else {
            labelzeile(l, Eltern, T(text), N + b, false);
        }
    }
}

// The partners in one line each, every partner once.
void partnerzeilen(Lauf& l, Saetze::Leser& q, qint64 satz, bool nummer)
{
    print::Control& pv = *l.pv;
    const int art = exportart(pv);
    if (!Modul::druckelemente().an(Ehepartner))
        return;
    QString text, markup;
    // Holds the partners already printed, as a couple may be connected more than once. For person
    // 5 with the pairs (5, 8) and (8, 5), the first prints 8 and the second is skipped. A partner
    // whose record cannot be read is not entered.
    QSet<qint64> genommen;
    const std::vector<std::pair<qint64, qint64>> verbindungen = q.partnerschaften(satz);
    for (const auto& [x, y] : verbindungen) {
        if (genommen.contains(x) || genommen.contains(y))
            continue;
        const qint64 p = x == satz ? y : x;
        const std::optional<QString> angabe = namensangabe(l, q, p);
        if (!angabe)
            continue;
        const QString& N = *angabe;
        const QString b = bezug(l, p);
        // Plain text and HTML are built side by side, one line per partner in both; the format
        // decides at the end which of them is used.
        if (!text.isEmpty()) {
            text += QStringLiteral("\r\n");
            markup += QStringLiteral("<br>");
        }
        text += N + b;
        const int z = l.ersteZeile.value(QString::number(p), -1);
        // With numbers on, the link sits on the number behind the name. With numbers off bezug is
        // empty, so the name itself carries the link; a partner who is not listed stays unlinked.
        if (z >= 0 && nummer)
            markup += print::htmlEscape(N) + QStringLiteral("<a href=") + print::htmlAttribute(u'#' + QString::number(z)) +
                      QStringLiteral(" >") + print::htmlEscape(b) + QStringLiteral("</a>");
        else if (z >= 0)
            markup += QStringLiteral("<a href=") + print::htmlAttribute(u'#' + QString::number(z)) + QStringLiteral(" >") +
                      print::htmlEscape(N) + QStringLiteral("</a>");
        else
            markup += print::htmlEscape(N);
        genommen.insert(p);
    }
    if (!blank(text)) {
        weiter(pv);
        if (art == 1)
            labelzeile(l, Ehepartner, T(1122), markup, false, true);
        else
            labelzeile(l, Ehepartner, T(1122), text, false);
    }
}

// The person's picture beside the block from its first row (erste) on, the block kept as high as
// the picture; false when there is none to print.
bool bildspalte(Lauf& l, Saetze::Leser& q, qint64 bildnr, int erste, bool nummer)
{
    print::Control& pv = *l.pv;
    const int art = exportart(pv);
    // Nothing in the table has been touched when the function returns false, here or further down,
    // so the caller can still widen the cells over the picture's column.
    if (bildnr == 0 || Modul::druckelemente().Bildprint[1] != 1)
        return false;
    // The stored file, else where the frame's search finds it (the program's picture folder).
    QString pfad;
    if (const auto datei = q.bilddatei(bildnr)) {
        QString gespeichert = datei->first.trimmed() + datei->second.trimmed();
        pfad = Modul::bildpfad_suchen(gespeichert);
    }
    QImage bild;
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
        bild = sys::bildLesen(pfad);
    if (bild.isNull())
        return false;
    // The picture spans the rows that exist now. The name, life data, parents and partners must
    // therefore be printed before this call, and the events after it.
    const int letzte = zeilen(pv);
    // Without a number the name stands in column 2 and may take column 3 as well, which leaves
    // column 4 to the picture.
    if (!nummer)
        pv.setTableCell(print::ColSpan, erste, 2, 2);
    // For a block from row 10 to row 13 the span is 4 rows.
    pv.setTableCell(print::RowSpan, erste, 4, letzte - erste + 1);
    int H = 0;
    for (int r = erste; r <= letzte; ++r)
        H += zeilenhoehe(pv, r);
    // A short block is stretched through its first row. With rows of 300 and 260 twips and a
    // minimum of 1500, 940 are missing; the first row goes from 300 to 1240, and the block
    // measures 1500.
    if (H < l.ausdruck.pBildMinHoehe) {
        pv.setTableCell(print::RowHeight, erste, 0, pv.tableCell(print::RowHeight, erste).toInt() + l.ausdruck.pBildMinHoehe - H);
        H = l.ausdruck.pBildMinHoehe;
    }
    const QImage passend = einpassen(bild, Modul::druckelemente().Spaltenbreite[4], H);
    // The block is kept at least as high as the picture: the first row takes what the
    // other rows of the span leave.
    int rest = 0;
    for (int r = erste + 1; r <= letzte; ++r)
        rest += zeilenhoehe(pv, r);
    // Continues that example: a fitted picture 1500 twips high with 260 in the other rows needs
    // 1240 in the first. A row that is already higher stays as it is.
    pv.setTableCell(print::RowHeight, erste, 0,
                    std::max(pv.tableCell(print::RowHeight, erste).toInt(), twips(passend.height()) - rest));
    if (art == 1)
        pv.setCellHtml(erste, 4, bildmarkup(bild_exportieren(l, passend, pfad)));
    else if (art == 4)
        pv.setTableCell(print::Text, erste, 4, bild_exportieren(l, passend, pfad));
    else
        pv.setTableCell(print::Picture, erste, 4, passend);
    return true;
}

// The memo, the Kekule number and the filing reference after the events.
void schlusszeilen(Lauf& l, Saetze::Leser& q, const Saetze::Leser::Person& pz)
{
    // A Null memo is blank; the database is left as it is.
    const QString memo = pz.memoNull ? QStringLiteral(" ") : pz.memo;
    const qint64 kekuel = pz.kekuel, referenz = pz.referenz;
    if (Modul::druckelemente().an(Memo)) {
        // Formatting is removed before the test, so a memo that consists of formatting without any
        // text prints no row.
        const QString m = print::plainText(memo).trimmed();
        if (!m.isEmpty())
            labelzeile(l, Memo, T(227), m, true);
    }
    if (Modul::druckelemente().an(Kekuel) && kekuel != 0)
        labelzeile(l, Kekuel, T(524), QString::number(kekuel), false);
    // A reference number above 0 prints its line even if no name is found for it; the value is
    // then empty.
    if (Modul::druckelemente().an(Ablagereferenz) && referenz > 0) {
        QString name;
        if (const auto r = q.referenzname(referenz))
            name = r->trimmed();
        labelzeile(l, Ablagereferenz, T(762), name, true);
    }
}

}  // namespace

// Prints the block of row h. It expects the reader in aktiv and a filled numbering table with
// ersteZeile, and h must be a valid index, as none of this is checked here.
void persondrucken(Lauf& l, const Auftrag& a, int h)
{
    Saetze::Leser& q = *aktiv;
    print::Control& pv = *l.pv;
    const Nummernzeile& nz = l.tabelle[size_t(h)];
    const qint64 satz = nz.satz.toLongLong();
    // A row without a record number, or with one whose record cannot be read, prints nothing, and
    // the list goes on with the next row.
    const std::optional<Saetze::Leser::Person> gelesen = nz.satz.isEmpty() ? std::nullopt : q.person(satz);
    if (!gelesen)
        return;
    const Saetze::Leser::Person& pz = *gelesen;
    const std::pair<QString, QString>& ruf = l.rufmarker;
    const QString name = ZIVIR1::benannt(ZIVIR1::Personenname(pz.vnamen, pz.nnamen, ruf));
    const QString geschlecht = pz.geschlecht;
    const double geburt = pz.geburtsdatum, tod = pz.sterbedatum;
    const int art = exportart(pv);

    // Reports the name and the progress in percent. With 11 rows, row 5 gives 100 / 10 * 5 = 50; a
    // list of one row reports 100 at once, which avoids a division by zero.
    if (l.person)
        l.person(name, l.tabelle.size() > 1 ? int(100.0 / double(l.tabelle.size() - 1) * h) : 100);

    // A person listed before (a common ancestor on a further line): one line that refers to the
    // block at the first number.
    const int zuerst = l.ersteZeile.value(nz.satz, h);
    // For a person at rows 3 and 9, ersteZeile holds 3: row 3 prints the full block, and row 9
    // ends here after one line of reference.
    if (zuerst != h) {
        verweiszeile(l, h, zuerst, name, pz.geschlecht);
        return;
    }

    // First row: sex symbol, number, name.
    const int erste = neueZeile(pv);
    pv.setTableCell(print::KeepWithNext, erste, 0, true);
    const int namensspalte = namenszeile(l, erste, h, geschlecht);
    const bool nummer = namensspalte == 3;
    // The anchor is named after the row index h. The links in the parents', partners' and
    // reference lines use the same index, so both sides have to change together.
    if (art == 1)
        pv.setCellHtml(erste, namensspalte,
                       QStringLiteral("<a name=") + print::htmlAttribute(QString::number(h)) + u'>' + print::htmlEscape(name) +
                           QStringLiteral("</a>"));
    else
        pv.setTableCell(print::Text, erste, namensspalte, name);

    // The order matters: these three add the rows beside which bildspalte then sets the picture.
    lebenszeilen(l, pz);
    elternzeilen(l, q, pz.vater, pz.mutter);
    partnerzeilen(l, q, satz, nummer);
    // Without a picture, column 4 is free, and the name and the lines below it are widened over
    // it. Rows added later set their own span.
    if (!bildspalte(l, q, pz.bild, erste, nummer)) {
        pv.setTableCell(print::ColSpan, erste, namensspalte, nummer ? 2 : 3);
        for (int r = erste + 1; r <= zeilen(pv); ++r)
            pv.setTableCell(print::ColSpan, r, 3, 2);
    }
    // Events.
    ereignisse_drucken(l, a, satz, geburt, tod);
    schlusszeilen(l, q, pz);
}

Ergebnis auswahldrucken(Lauf& l, const Auftrag& a)
{
    print::Control& pv = *l.pv;
    auto aufgabe = [&](int b, int t) {
        if (l.aufgabe)
            l.aufgabe(b, t);
    };
    // Checked before any state is reset or the control is touched, so a call without marked
    // persons leaves the last run's table in place.
    if (a.markiert <= 0) {
        if (l.melden)
            l.melden(893);
        return Ergebnis::KeinePersonen;
    }
    // Clears what an earlier run left behind. An old abort flag would end the list after its first
    // person, and old entries in exportiert would keep pictures from being written again.
    l.abbruch = false;
    l.fehler.clear();
    l.exportiert.clear();
    aufgabe(0, 195);
    if (l.person)
        l.person(QString(), 0);

    Modul::einstellungen_laden(bericht(), l.iniDatei, Modul::druckelemente(), pv);
    l.ausdruck = ausdruck_lesen(l.iniDatei);
    const int art = pv.exportFormat();
    if (art == 1) {
        const QString f = pv.exportFile();
        // The base is the export file without its ending, "/x/baum.html" giving "/x/baum". A dot
        // counts just when it lies behind the last separator, so "/a.b/baum" is kept whole.
        const qsizetype punkt = f.lastIndexOf(u'.');
        const qsizetype trenner = std::max(f.lastIndexOf(u'/'), f.lastIndexOf(u'\\'));
        l.exportbasis = punkt > trenner ? f.left(punkt) : f;
        pv.setExportFile(listenseite(l.exportbasis));
    } else {
        l.exportbasis.clear();
    }

    Modul::Kopfzeilen kopfzeilen = Modul::Kopfzeilen::mitSchalter(a.kopfzeile, a.fusszeile, Header, Footer);
    kopfzeilen.seitenzahl = true;
    Modul::Dokumentlauf dokument(pv, kopfzeilen);
    std::vector<int> breiten;
    for (int i = 1; i <= 4; ++i)
        breiten.push_back(Modul::druckelemente().Spaltenbreite[size_t(i)]);
    dokument.beginnen(breiten, [&] {
        pv.setTableCell(print::Align, 1, 1, 6);
        pv.setTableCell(print::Align, 1, 3, 6);
        pv.setTableCell(print::Align, 1, 2, 3);
    });
    // An HTML page is titled by the list's title, else by the selection's caption.
    pv.setTitle(blank(a.listentitel) ? a.personenselect.simplified() : a.listentitel.simplified());

    const QString bild = a.bildpfad.trimmed();
    const bool mitBild = !bild.isEmpty() && QFileInfo(bild).isFile();
    // This may name a row that does not exist yet. The title and the picture each create it when
    // they need it, so a list without either gets no blank row.
    int titelzeile = zeilen(pv) + (Modul::druckelemente().an(Header) ? 1 : 0);
    if (!blank(a.listentitel)) {
        if (zeilen(pv) < titelzeile)
            pv.setTableCell(print::Rows, 0, 0, titelzeile);
        stil(l, titelzeile, 1, Titel);
        pv.setTableCell(print::Align, titelzeile, 1, 7);
        // The title leaves column 4 free just when the picture will stand beside it. If there is
        // an introduction, the picture goes next to that, and the title takes the full width.
        pv.setTableCell(print::ColSpan, titelzeile, 1, mitBild && blank(print::plainText(a.einleitung)) ? 3 : 4);
        pv.setTableCell(print::Text, titelzeile, 1, a.listentitel);
    }
    if (!blank(print::plainText(a.einleitung))) {
        // Moving titelzeile on to the introduction is what brings the picture down into this row.
        titelzeile = neueZeile(pv);
        aufgabe(10, 803);
        pv.setTableCell(print::Align, titelzeile, 0, 7);
        stil(l, titelzeile, 1, Ablagereferenz);
        pv.setTableCell(print::ColSpan, titelzeile, 1, mitBild ? 3 : 4);
        // HTML pages receive the plain text; the other formats keep the RTF, scaled by the factor
        // for the introduction.
        pv.setTableCell(print::Text, titelzeile, 1,
                        art == 1 ? print::plainText(a.einleitung)
                                 : rtf_skalieren(a.einleitung, Modul::druckelemente().Textfaktor[0]));
    }
    aufgabe(20, 406);
    if (mitBild) {
        const QImage b(bild);
        // A file that exists but cannot be read as a picture is passed over, and the list is
        // printed without it.
        if (!b.isNull()) {
            if (zeilen(pv) < titelzeile)
                pv.setTableCell(print::Rows, 0, 0, titelzeile);
            const int hoehe = std::max(pv.tableCell(print::RowHeight, titelzeile).toInt(), l.ausdruck.tBildMinHoehe);
            pv.setTableCell(print::RowHeight, titelzeile, 0, hoehe);
            const QImage passend = einpassen(b, Modul::druckelemente().Spaltenbreite[4], hoehe);
            if (art == 4) {
                pv.setTableCell(print::Text, titelzeile, 4, bild_exportieren(l, passend, bild));
            } else if (art == 1) {
                pv.setTableCell(print::Align, titelzeile, 4, 7);
                pv.setTableCell(print::FontSize, titelzeile, 4, 1);
                pv.setCellHtml(titelzeile, 4, bildmarkup(bild_exportieren(l, passend, bild)));
            } else {
                pv.setTableCell(print::Picture, titelzeile, 4, passend);
            }
            if (twips(passend.height()) > hoehe)
                pv.setTableCell(print::RowHeight, titelzeile, 0, twips(passend.height()));
        }
    }
    if (Modul::druckelemente().an(Titelinfo) && !blank(a.personenselect)) {
        const int r = neueZeile(pv);
        stil(l, r, 1, Titelinfo);
        pv.setTableCell(print::Align, r, 1, 6);
        pv.setTableCell(print::ColSpan, r, 1, 4);
        pv.setTableCell(print::Text, r, 1, a.personenselect.trimmed());
    }
    if (Modul::druckelemente().an(Sortierinfo)) {
        const int r = neueZeile(pv);
        stil(l, r, 1, Sortierinfo);
        pv.setTableCell(print::Align, r, 1, 6);
        pv.setTableCell(print::ColSpan, r, 1, 4);
        pv.setTableCell(print::Text, r, 1, T(894) + a.sortiertext.trimmed() + u' ' + a.nummerierungtext.trimmed());
    }
    Modul::trennzeile_drucken(pv, 1, 4);
    aufgabe(40, 895);

    // Has to come before the person loop, which runs over this table. The numbering reports its
    // own progress through the callback.
    l.tabelle = nummerierungen(*l.kd, a.nummerierung, a.start, a.vorfahren, a.markiert, [&](int p) { aufgabe(p, 895); });
    l.ersteZeile.clear();
    // Runs backwards because insert replaces an earlier value. If a person stands at rows 2 and 6,
    // 6 is entered first and then overwritten by 2, so the first row remains.
    for (int i = int(l.tabelle.size()) - 1; i >= 0; --i)
        if (!l.tabelle[size_t(i)].satz.isEmpty())
            l.ersteZeile.insert(l.tabelle[size_t(i)].satz, i);
    aufgabe(60, 851);

    Saetze::Leser leser(*l.kd);
    aktiv = &leser;
    l.rufmarker = ZIVIR1::Rufnamenmarker(*l.kd);
    // Clears the pointer however the function is left. It is declared after the reader and
    // therefore destroyed before it, so aktiv does not outlive the object it points to.
    struct Zurueck {
        ~Zurueck() { aktiv = nullptr; }
    } zurueck;
    for (int h = 0; h < int(l.tabelle.size()); ++h) {
        // A heading is printed at the first row and wherever its text differs from that of the row
        // before; rows of one section therefore have to lie together in the table.
        if (h == 0 || l.tabelle[size_t(h)].ueberschrift != l.tabelle[size_t(h - 1)].ueberschrift) {
            const int r = neueZeile(pv);
            stil(l, r, 1, AbschnittTitel);
            pv.setTableCell(print::Align, r, 1, 6);
            pv.setTableCell(print::ColSpan, r, 1, 4);
            pv.setTableCell(print::Text, r, 1, l.tabelle[size_t(h)].ueberschrift);
            pv.setTableCell(print::KeepWithNext, r, 0, true);
        }
        persondrucken(l, a, h);
        if (l.ereignisse)
            l.ereignisse();
        // The abort flag is looked at after each complete person, straight after the callback, so
        // no block is cut off halfway. The closing text and the end of the document still follow.
        if (l.abbruch)
            break;
    }

    if (!blank(print::plainText(a.schluss))) {
        Modul::trennzeile_drucken(pv, 1, 4);
        const int r = neueZeile(pv);
        aufgabe(100, 808);
        stil(l, r, 1, Ablagereferenz);
        pv.setTableCell(print::ColSpan, r, 1, 4);
        pv.setTableCell(print::Text, r, 1,
                        art == 1 ? print::plainText(a.schluss) : rtf_skalieren(a.schluss, Modul::druckelemente().Textfaktor[1]));
    }
    const Modul::Dokumentende ende = dokument.beenden(l.abbruch, l.fehler, [&l] {
        if (l.melden)
            l.melden(116);
    });
    // From here on seite finds no base name and makes no more page links.
    l.exportbasis.clear();
    if (ende == Modul::Dokumentende::Abgebrochen)
        return Ergebnis::Abgebrochen;
    // The document's end can ask for another pass; the whole print then runs again with the same
    // order, and that pass gives the result. It sets up its own reader and clears aktiv when it
    // ends, which does no harm because this pass no longer reads from it.
    if (ende == Modul::Dokumentende::Vorschaulauf)
        return auswahldrucken(l, a);
    return Ergebnis::Fertig;
}

}  // namespace Kinlist
