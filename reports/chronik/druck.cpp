/*
 * Prints the chosen events as one three-column table in the print control, with title, picture and
 * introduction above and a closing text below. For each event drucken reads the fields afresh,
 * takes the wording from ereignistext and the date from datumstext, and lets the kind of wording
 * decide whether the kind's name follows the date. It relies on shared state: the element settings
 * and Modul::allgemein().Bild_original, where a picture is loaded, scaled and placed in that
 * order. Progress, messages and cancelling run through Lauf.
 */
#include "druck.h"

#include "chronik.h"

#include "reports/lists/bausteine.h"

#include "reportframe/dokumentlauf.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QFileInfo>

namespace Chronik {

using Sprachemodul::T;

QString tagestext(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return QString();
    const double serial = datum.toDouble();
    // Datum_unbekannt is a threshold: every serial from it upwards yields no text.
    if (serial >= ZIVIR1::Datum_unbekannt)
        return QString();
    QString t = ZIVIR1::Datumtext(serial, u'-');
    return Modul::datum_maskieren(t, maske);
}

QString datumstext(const Saetze::Ereignisse::Chronikfelder& f, bool ohneLuecken, const QString& art)
{
    QString von = tagestext(f.datum_von, f.von_xx);
    QString bis = tagestext(f.datum_bis, f.bis_xx);
    // Compared after masking, so two different days count as equal when their masks hide the
    // difference: with day and month unknown both read "__-__-1900", and one is enough.
    if (bis == von)
        bis.clear();
    // The year starts at position 6 of "dd-mm-yyyy": "31-12-4000" gives "4000".
    if (von.mid(6) == QStringLiteral("4000"))
        von.clear();
    if (bis.mid(6) == QStringLiteral("4000"))
        bis.clear();
    QString t = !von.isEmpty() && !bis.isEmpty() ? von + QStringLiteral(" bis ") + bis : von;
    if (ohneLuecken)
        Modul::datum_luecken_entfernen(t);
    // A date the columns cannot hold stands as the event's memo keeps it.
    if (textzahl::trim(t).isEmpty())
        t = ZIVIR1::Datum_als_text(f.text);
    if (!textzahl::trim(f.ca).isEmpty())
        t = textzahl::trim(f.ca) + u' ' + t;
    t = t.trimmed();
    if (!art.isEmpty())
        t = t.isEmpty() ? art : t + u' ' + art;
    return t;
}

// The long text comes back as stored, so a caller that needs plain text must convert it when lang
// is set. Without a main person there is nobody to build the sentence around; the short text then
// goes out with satz false, and drucken may add the kind's name to the date.
Ereignistext ereignistext(Datenbankmodul::Offen& offen, qint64 ereignis, const Saetze::Ereignisse::Chronikfelder& f)
{
    db::Database& kd = *offen.kd;
    if (textzahl::trim(f.chronik).compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0)
        return {f.text, true};
    const qint64 person = Saetze::Ereignisse::hauptperson(kd, ereignis);
    if (person == 0)
        return {f.kurztext, false};
    QString ort = f.ort > 0 ? Modul::ortsname(offen, f.ort) : QString();
    return {Modul::ereignissatz_mit_ort(offen, ereignis, person, QStringLiteral("Kurztext"), ort), false, true};
}

namespace {

bool leer(const QString& rtfOderText)
{
    // Rich text that holds only formatting is not an empty string; reducing it to plain text first
    // keeps it from opening an empty row.
    return rtf::toPlain(rtfOderText).trimmed().isEmpty();
}

// A sentence built from the kind's own words ("Heirat von ... mit", "... geboren") names the kind
// already, so the date is not followed by the kind's name as well.
bool nennt_art(const Ereignistext& et, int art)
{
    if (et.lang || !et.satz)
        return false;
    // A kind that is not found gives a null pointer and counts as not named, so the date keeps the
    // kind's name.
    const ZIVIR1::Ereignisart* k = Modul::allgemein().Ereignisarten.finden(art);
    return k && (!textzahl::trim(k->text_vor).isEmpty() || !textzahl::trim(k->text_nach).isEmpty());
}

}  // namespace

// l.pv and l.offen must be set once there are events; the callbacks may be left empty. Cancelling
// ends only the event loop: the closing text and the end of the document still follow.
Ergebnis drucken(Lauf& l, const Auftrag& a)
{
    auto schritt = [&](int prozent, int text) {
        if (l.fortschritt)
            l.fortschritt(prozent, text);
    };
    // Tested before the print control is touched, so an empty choice leaves its content as it was.
    if (a.ereignisse.empty()) {
        if (l.melden)
            l.melden(513);
        return Ergebnis::Leer;
    }
    print::Control& pv = *l.pv;
    Datenbankmodul::Offen& offen = *l.offen;
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& d = Modul::druckelemente();
    l.abbruch = false;
    schritt(0, 0);

    const int format = pv.exportFormat();
    const bool exportiert = format != 0;
    const bool html = format == 1;
    Modul::Kopfzeilen k = Modul::Kopfzeilen::mitSchalter(a.kopfzeile, a.fusszeile, Header, Footer);
    k.exportseite = 844;
    k.seitenzahl = true;
    Modul::Dokumentlauf dokument(pv, k);
    const int breite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    // The middle column takes the remainder, so the widths add up to breite exactly: 10000 gives
    // 600, 6067 and 3333.
    const QString basis = dokument.beginnen({600, breite - 600 - breite / 3, breite / 3}, [&] {
        pv.setTableCell(print::Align, 1, 2, 3);
        pv.setTableCell(print::Align, 1, 3, 8);
    });
    auto zeilen = [&] { return pv.tableCell(print::Rows).toInt(); };

    // r is the row for the next block: a new one after the header, or the last existing row
    // without a header. The title and picture blocks set Rows to r before writing and then move r
    // one past the end, so a skipped block leaves no empty row.
    int r = d.an(Header) ? zeilen() + 1 : zeilen();
    if (!textzahl::trim(a.titel).isEmpty()) {
        pv.setTableCell(print::Rows, 0, 0, r);
        Modul::zelle_formatieren(pv, r, 1, Titel);
        pv.setTableCell(print::Align, r, 1, 7);
        pv.setTableCell(print::ColSpan, r, 1, 3);
        pv.setTableCell(print::Text, r, 1, a.titel);
        r = zeilen() + 1;
    }
    schritt(10, 406);

    const QString bild = a.bild.trimmed();
    if (!bild.isEmpty() && QFileInfo(bild).isFile()) {
        pv.setTableCell(print::Rows, 0, 0, r);
        Modul::Allgemein& g = Modul::allgemein();
        // The scaling call receives only the target size, so the picture has to stand in the
        // shared Bild_original beforehand.
        g.Bild_original = sys::bildLesen(bild);
        int hoehe = pv.tableCell(print::RowHeight, r, 0).toInt();
        Modul::bild_skalieren_extern(breite, hoehe);
        pv.setTableCell(print::ColSpan, r, 1, 3);
        pv.setTableCell(print::Align, r, 1, 7);
        Listen::bildzelle(pv, r, 1, g.Bild_original, [&] { return Listen::datei_exportieren(pv, bild); });
        r = zeilen() + 1;
    }

    if (!leer(a.einleitung)) {
        pv.setTableCell(print::Rows, 0, 0, r);
        schritt(20, 803);
        pv.setTableCell(print::Align, r, 1, 7);
        Modul::zelle_formatieren(pv, r, 1, Ereignis);
        pv.setTableCell(print::ColSpan, r, 1, 3);
        QString t = a.einleitung;
        pv.setTableCell(print::Text, r, 1, html ? rtf::toPlain(t).trimmed() : Modul::rtf_skalieren(t, 1));
    }
    Modul::trennzeile_drucken(1, 3);

    schritt(20, 824);
    const bool ohneLuecken = Listen::unterstrichdatum();
    const bool einzeilig = d.an(Gleichezeile);
    const int n = int(a.ereignisse.size());
    for (int i = 1; i <= n && !l.abbruch; ++i) {
        // i counts from 1, so the loop ends at 90: three events show 43, 66 and 90.
        schritt(20 + i * 70 / n, 0);
        const qint64 nummer = a.ereignisse[size_t(i - 1)];
        const auto f = Saetze::Ereignisse::chronikfelder(kd, nummer);
        // An event that is no longer found prints nothing, yet the callback still runs, so Esc is
        // noticed here too.
        if (!f) {
            if (l.ereignisse)
                l.ereignisse();
            continue;
        }
        int e = Modul::neue_zeile(pv);
        // erste stays on the date row while e moves to the text row in the two-row layout;
        // KeepTogether below needs both ends.
        const int erste = e;
        pv.setTableCell(print::Align, e, 0, 0);
        if (!einzeilig)
            pv.setTableCell(print::KeepWithNext, e, 0, true);
        // Slot 2 governs the kind's icon here; the event's own picture hangs on slot 1 further
        // down.
        if (d.Bildprint[Bildprint] == 1) {
            if (const Modul::Ereignisbild* b = Modul::ereignisbild(f->art)) {
                if (format == 4) {
                    pv.setTableCell(print::Align, e, 1, 7);
                    pv.setTableCell(print::Text, e, 1, textzahl::trim(b->tag.left(10)));
                } else {
                    Listen::symbolzelle(pv, e, b->bild, QString::number(f->art) + u'I',
                                        html ? print::htmlPageName(basis, QStringLiteral("E"), nummer) : QString());
                }
            }
        }
        const Ereignistext et = ereignistext(offen, nummer, *f);
        const QString datum = datumstext(
            *f, ohneLuecken, d.an(Ereignisdatum) && !nennt_art(et, f->art) ? Modul::ereignisartname(f->art) : QString());
        Modul::zelle_formatieren(pv, e, 2, Ereignisdatum);
        if (einzeilig) {
            // Date and text share one string here, so a long text must be plain; a date put before
            // rich text would break its markup.
            const QString text = et.lang ? rtf::toPlain(et.text).trimmed() : et.text.trimmed();
            // An undated event starts with its text.
            pv.setTableCell(print::Text, e, 2, datum.isEmpty() ? text : datum + u' ' + text);
        } else {
            pv.setTableCell(print::ColSpan, e, 2, 2);
            pv.setTableCell(print::Text, e, 2, datum);
            e = Modul::neue_zeile(pv);
            Modul::zelle_formatieren(pv, e, 2, Ereignis);
            QString t = et.text;
            if (et.lang)
                t = exportiert || d[Ereignis].Print != 0 ? rtf::toPlain(t).trimmed() : Modul::rtf_skalieren(t, d.Textfaktor[0]);
            else
                t = t.trimmed();
            pv.setTableCell(print::Text, e, 2, t);
        }
        bool mitBild = false;
        if (d.Bildprint[Iconprint] == 1 && f->bild != 0) {
            Modul::bild_laden(offen, f->bild);
            Modul::Allgemein& g = Modul::allgemein();
            // A picture that could not be loaded leaves mitBild false, and the text then takes
            // over the picture's column.
            if (!g.Bild_original.isNull()) {
                int hoehe = pv.tableCell(print::RowHeight, e, 0).toInt();
                Modul::bild_skalieren_extern(breite / 3, hoehe);
                Listen::bildzelle(offen, pv, e, 3, g.Bild_original, f->bild);
                mitBild = true;
            }
        }
        if (!mitBild)
            pv.setTableCell(print::ColSpan, e, 2, 2);
        // Only the event's own rows are held together.
        pv.setTableCell(print::KeepTogether, erste, 0, e, 0, true);
        if (l.ereignisse)
            l.ereignisse();
    }

    if (!leer(a.schluss)) {
        Modul::trennzeile_drucken(1, 3);
        const int s = Modul::neue_zeile(pv);
        schritt(100, 808);
        Modul::zelle_formatieren(pv, s, 1, Ereignis);
        pv.setTableCell(print::ColSpan, s, 1, 3);
        pv.setTableCell(print::Text, s, 1, exportiert ? rtf::toPlain(a.schluss).trimmed() : a.schluss);
    }
    // Copied first because the flag is cleared below, while the return value still depends on it.
    const bool abgebrochen = l.abbruch;
    if (abgebrochen) {
        if (l.melden)
            l.melden(116);
        l.abbruch = false;
    }
    dokument.abschliessen();
    return abgebrochen ? Ergebnis::Abgebrochen : Ergebnis::Fertig;
}

}  // namespace Chronik
