/*
 * Lays out the place chronicle as a seven-column table and reports whether the run finished, was
 * cancelled or had no places. drucken writes the title, introduction, places and closing text in
 * that order and fetches the events of the chosen places in one lookup; ortdrucken then writes one
 * place, its heading rows first and the matching events below. Both append rows to the same print
 * control, so a place that yields nothing is undone by setting the row count back.
 */
#include "ortschronik.h"

#include "reports/lists/bausteine.h"

#include "reportframe/dokumentlauf.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <numeric>

namespace Ortschronik {

using Sprachemodul::T;
namespace E = Saetze::Ereignisse;

// The widths add up to breite, because the text column takes what the others leave. With breite
// 10000 and einzug 300, rest is 8800, the last column (pictures) gets 2933 and the text column
// 8800 - 600 - 2933 = 5267.
std::vector<int> spaltenbreiten(int breite, int einzug)
{
    const int rest = breite - 4 * einzug;
    return {einzug, einzug, einzug, einzug, 600, rest - 600 - rest / 3, rest / 3};
}

namespace {

// A null date, a serial at or above the unknown-date mark, and a mask with X in third place all
// give an empty text. X in first place hides the day, X in second place the month.
QString datumsteil(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return QString();
    const double serial = datum.toDouble();
    if (serial >= ZIVIR1::Datum_unbekannt || maske.mid(2, 1) == QStringLiteral("X"))
        return QString();
    QString t = ZIVIR1::Datumtext(serial, u'.');
    // The replacements below rely on the fixed positions of a ten-character date; a shorter text
    // is passed on unmasked.
    if (t.size() < 10)
        return t;
    // Two underscores replace the two digits so that the month stays at position 3 for the next
    // step. 12.03.1850 with X first becomes __.03.1850 and finally 03.1850; with both X only 1850
    // remains.
    if (maske.mid(0, 1) == QStringLiteral("X"))
        t.replace(0, 2, QStringLiteral("__"));
    if (maske.mid(1, 1) == QStringLiteral("X"))
        t.replace(3, 2, QStringLiteral("__"));
    t.remove(QStringLiteral("__."));
    return t;
}

bool leer(const QString& text)
{
    return rtf::toPlain(text).trimmed().isEmpty();
}

}  // namespace

// A range appears only when both ends give a text and the masked texts differ; otherwise the start
// text is returned alone, even if it is empty.
QString datumstext(const E::Chronikfelder& f)
{
    const QString von = datumsteil(f.datum_von, f.von_xx);
    const QString bis = datumsteil(f.datum_bis, f.bis_xx);
    return !von.isEmpty() && !bis.isEmpty() && von != bis ? von + QStringLiteral(" bis ") + bis : von;
}

namespace {

int neue(print::Control& pv)
{
    return Modul::neue_zeile(pv);
}

// The event's sentence from its main participant, else its short text.
QString satz(Datenbankmodul::Offen& offen, qint64 ereignis, const E::Chronikfelder& f, const QString& modus)
{
    if (E::hauptperson(*offen.kd, ereignis) == 0)
        return f.kurztext;
    QString ort;
    return Modul::ereignissatz_mit_ort(offen, ereignis, 0, modus, ort);
}

}  // namespace

// Returns false when the place record cannot be read or the place is dropped for lack of events.
// With ereignisse null the events are looked up here; otherwise the given list is printed in its
// order.
bool ortdrucken(Lauf& l, const Auftrag& a, int d, qint64 nummer, const std::vector<qint64>* ereignisse)
{
    print::Control& pv = *l.pv;
    Datenbankmodul::Offen& offen = *l.offen;
    db::Database& kd = *offen.kd;
    const Modul::Druckelemente& el = Modul::druckelemente();
    d = std::clamp(d, 1, Tiefste);
    const int format = pv.exportFormat();
    const bool exportiert = format != 0;
    const int h = pv.tableCell(print::Rows).toInt();
    const std::optional<Saetze::Ort> o = Saetze::Orte::lesen(kd, nummer);
    if (!o) {
        if (l.melden)
            l.melden(T(32320));
        return false;
    }
    const int breite7 = spaltenbreiten(pv.pageWidth() - pv.marginLeft() - pv.marginRight(), el.Textrand)[6];
    std::vector<int> kopf;
    // Collects the heading rows in kopf, because the picture beside them and the final column
    // spans need the complete set. A negative element skips the formatting.
    auto kopfzeile = [&](const QString& text, int element) {
        const int r = neue(pv);
        if (element >= 0)
            Modul::zelle_formatieren(pv, r, d, element);
        pv.setTableCell(print::Text, r, d, text);
        pv.setTableCell(print::KeepWithNext, r, 0, true);
        kopf.push_back(r);
    };
    // Levels select consecutive heading elements: level 3 uses Ortsname1 + 2.
    kopfzeile(textzahl::trim(o->name), Ortsname1 + d - 1);
    if (el.an(Ueberort) && o->oberort != 0)
        if (const auto ober = Saetze::Orte::lesen(kd, o->oberort))
            kopfzeile(T(618) + textzahl::trim(ober->name), Ueberort);
    if (!leer(o->memo)) {
        QString m = o->memo;
        kopfzeile(format == 1 ? rtf::toPlain(m).trimmed() : Modul::rtf_skalieren(m, el.Textfaktor[0]), -1);
    }
    bool ortsbild = false;
    if (el.Bildprint[Ortsbild] == 1 && o->bild != 0) {
        Modul::bild_laden(offen, o->bild);
        Modul::Allgemein& g = Modul::allgemein();
        if (!g.Bild_original.isNull()) {
            // The picture is scaled to the summed height of the heading rows and its cell spans
            // exactly those rows, so this must follow the last kopfzeile call.
            int hoehe = 0;
            for (int r : kopf)
                hoehe += pv.tableCell(print::RowHeight, r, 0).toInt();
            Modul::bild_skalieren_extern(breite7, hoehe);
            pv.setTableCell(print::RowSpan, kopf.front(), 7, int(kopf.size()));
            Listen::bildzelle(offen, pv, kopf.front(), 7, g.Bild_original, o->bild);
            ortsbild = true;
        }
    }
    // The heading runs from column d to 6 beside a picture and to 7 without one: for d = 2 that is
    // 5 or 6 columns.
    for (int r : kopf)
        pv.setTableCell(print::ColSpan, r, d, ortsbild ? 7 - d : 8 - d);

    bool gedruckt = false;
    const QString basis = Modul::exportbasis();
    const std::vector<qint64> eigene = ereignisse ? std::vector<qint64>() : E::datiert_am_ort(kd, nummer);
    for (qint64 n : ereignisse ? *ereignisse : eigene) {
        const std::optional<E::Chronikfelder> f = E::chronikfelder(kd, n);
        if (!f || f->level > a.level || std::find(a.arten.begin(), a.arten.end(), f->art) == a.arten.end())
            continue;
        gedruckt = true;
        int e = neue(pv);
        if (el.Bildprint[Ereignisicon] == 1 && format != 4)
            if (const Modul::Ereignisbild* b = Modul::ereignisbild(f->art))
                Listen::symbolzelle(pv, e, b->bild, QString::number(f->art) + u'I',
                                    format == 1 ? print::htmlPageName(basis, QStringLiteral("E"), n) : QString(), d);
        const int s = d + 1;
        const QString datum = datumstext(*f);
        if (el.an(EineZeile)) {
            pv.setTableCell(print::Text, e, s, datum + u' ' + satz(offen, n, *f, QStringLiteral("Kurztext")).trimmed());
        } else if (el.an(MitArt)) {
            pv.setTableCell(print::Text, e, s,
                            datum + u' ' + Modul::ereignisartname(f->art) + QStringLiteral("  ") +
                                satz(offen, n, *f, QStringLiteral("Ltext")).trimmed());
        } else {
            // Two rows: the date, kept together with the next row, then the text. e moves on to
            // the text row, so the picture and the closing span below apply to that row.
            pv.setTableCell(print::Text, e, s, datum);
            pv.setTableCell(print::ColSpan, e, s, 7 - d);
            pv.setTableCell(print::KeepWithNext, e, 0, true);
            e = neue(pv);
            Modul::zelle_formatieren(pv, e, s, Ereignistext);
            QString t;
            // Mark T, in either letter case, prints the event's own text; any other value prints
            // the sentence from satz.
            if (textzahl::trim(f->chronik).compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0) {
                t = f->text;
                t = exportiert || el.an(Text) ? rtf::toPlain(t).trimmed() : Modul::rtf_skalieren(t, el.Textfaktor[1]);
            } else {
                t = satz(offen, n, *f, QStringLiteral("Kurztext")).trimmed();
            }
            pv.setTableCell(print::Text, e, s, t);
        }
        bool bild = false;
        if (el.Bildprint[Ereignisbild] == 1 && f->bild != 0) {
            Modul::bild_laden(offen, f->bild);
            Modul::Allgemein& g = Modul::allgemein();
            if (!g.Bild_original.isNull()) {
                int hoehe = pv.tableCell(print::RowHeight, e, 0).toInt();
                Modul::bild_skalieren_extern(breite7, hoehe);
                Listen::bildzelle(offen, pv, e, 7, g.Bild_original, f->bild);
                bild = true;
            }
        }
        // Text starts one column right of the icon: for d = 2 it covers columns 3 to 6 beside a
        // picture, otherwise 3 to 7.
        pv.setTableCell(print::ColSpan, e, s, bild ? 6 - d : 7 - d);
    }
    // A place without printed events stays only if all places are wanted or it has subordinate
    // places. Going back to h rows discards the headings already written.
    if (!a.alleOrte && !gedruckt && !Saetze::Orte::hat_unterorte(kd, nummer)) {
        pv.setTableCell(print::Rows, 0, 0, h);
        return false;
    }
    return true;
}

Ergebnis drucken(Lauf& l, const Auftrag& a)
{
    auto schritt = [&](int prozent, int text, const QString& ort) {
        if (l.fortschritt)
            l.fortschritt(prozent, text, ort);
    };
    if (a.orte.empty()) {
        if (l.melden)
            l.melden(T(614));
        return Ergebnis::Leer;
    }
    print::Control& pv = *l.pv;
    const Modul::Druckelemente& el = Modul::druckelemente();
    // Cleared here so that a cancel left from an earlier run does not stop this one; it is tested
    // after each place, right after the event callback.
    l.abbruch = false;
    schritt(0, 0, QString());
    const int format = pv.exportFormat();
    const bool exportiert = format != 0;
    // The header and footer lines trimmed, both in the header's look; no separator under an
    // export's header row, its footer row left-aligned.
    Modul::Kopfzeilen k;
    k.kopf = a.kopfzeile;
    k.fuss = a.fusszeile;
    k.schrift = Kopf;
    k.kopfelement = Kopf;
    k.fusselement = Kopf;
    k.exportseite = 3007;
    k.kopfGetrimmt = true;
    k.kopfTrenner = false;
    k.fussRechts = false;
    k.seitenzahl = true;
    Modul::Dokumentlauf dokument(pv, k);
    const int breite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    dokument.beginnen(spaltenbreiten(breite, el.Textrand), [&] { schritt(10, 801, QString()); });

    // Row 1 is taken by the header; otherwise the title or the introduction may use it.
    bool ersteFrei = !dokument.kopf();
    auto zeile = [&] {
        if (ersteFrei) {
            ersteFrei = false;
            return 1;
        }
        return Modul::neue_zeile(pv);
    };
    if (!a.titel.trimmed().isEmpty()) {
        const int r = zeile();
        Modul::zelle_formatieren(pv, r, 1, Titel);
        pv.setTableCell(print::ColSpan, r, 1, 7);
        pv.setTableCell(print::Text, r, 1, a.titel);
    }
    if (!leer(a.einleitung)) {
        schritt(20, 803, QString());
        const int r = zeile();
        Modul::zelle_formatieren(pv, r, 1, Ereignistext);
        pv.setTableCell(print::ColSpan, r, 1, 7);
        QString t = a.einleitung;
        pv.setTableCell(print::Text, r, 1, format == 1 ? rtf::toPlain(t).trimmed() : Modul::rtf_skalieren(t, 1));
        Modul::trennzeile_drucken(1, 7);
    }
    schritt(30, 600, QString());
    if (l.ereignisse)
        l.ereignisse();

    const int j = int(a.orte.size());
    std::vector<qint64> nummern;
    for (const Auftrag::Ort& o : a.orte)
        nummern.push_back(o.nummer);
    const QHash<qint64, std::vector<qint64>> am_ort = E::datiert_an_orten(*l.offen->kd, nummern);
    int vorher = 0;
    for (int k = 1; k <= j; ++k) {
        const Auftrag::Ort& o = a.orte[size_t(k - 1)];
        // The places share the progress from 30 to 100: four places give 47, 65, 82 and 100,
        // rounded down.
        schritt(30 + k * 70 / j, 0, Saetze::Orte::name(*l.offen->kd, o.nummer).value_or(QString()).trimmed());
        const int d = std::clamp(o.ebene, 1, Tiefste);
        // Taken before the separator, so that a dropped place loses its separator too; the reset
        // inside ortdrucken starts after that line and cannot remove it.
        const int h = pv.tableCell(print::Rows).toInt();
        // A separator is drawn on the way back to a higher level: levels 1, 2, 3, 2 get one before
        // the last place, starting at column 2. vorher holds the level of the last place kept, so
        // dropped places do not count.
        if (vorher > 0 && d < vorher)
            Modul::trennzeile_drucken(d, 7);
        if (ortdrucken(l, a, d, o.nummer, &*am_ort.constFind(o.nummer)))
            vorher = d;
        else
            pv.setTableCell(print::Rows, 0, 0, h);
        if (l.ereignisse)
            l.ereignisse();
        if (l.abbruch)
            break;
    }
    // The flag is remembered and cleared, but the closing text and the end of the document still
    // follow, so a cancelled run ends as a complete document with the places printed so far.
    const bool abgebrochen = l.abbruch;
    if (abgebrochen) {
        if (l.melden)
            l.melden(T(116));
        l.abbruch = false;
    }
    if (!leer(a.schluss)) {
        Modul::trennzeile_drucken(1, 7);
        schritt(100, 808, QString());
        const int r = Modul::neue_zeile(pv);
        Modul::zelle_formatieren(pv, r, 1, Ereignistext);
        pv.setTableCell(print::ColSpan, r, 1, 7);
        pv.setTableCell(print::Text, r, 1, exportiert ? rtf::toPlain(a.schluss).trimmed() : a.schluss);
    }
    dokument.abschliessen();
    return abgebrochen ? Ergebnis::Abgebrochen : Ergebnis::Fertig;
}

}  // namespace Ortschronik
