/*
 * Loads, builds and stores free family trees, with the chart as working copy and the database row
 * as the lasting one. freien_baum_laden takes one of three ways: it converts rows of the older
 * format, restores the stored text, or has ersten_baum_bauen make a first chart from the settings.
 * Pictures are not part of the stored text: saving strips them from the live chart, and
 * baumbilder_laden brings them back from the identifiers in each box's userString. The outcome
 * reaches the caller through the flags of Ladeergebnis, and progress through an optional callback.
 */
#include "freierbaum.h"

#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"

#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"
#include "umwandlung.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "db/db.h"
#include "ini/ini.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Flowchart {

namespace {

void fortschritt(const Baumfenster& f, int wert)
{
    if (f.fortschritt)
        f.fortschritt(wert);
}

// Compares just these properties instead of using QFont's own operator, so a difference in, say,
// the style hint does not make two fonts unequal.
bool gleiche_schrift(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.italic() == b.italic() &&
           a.strikeOut() == b.strikeOut() && a.underline() == b.underline() && a.weight() == b.weight();
}

void schrift_merken(const QFont& f)
{
    const QString a = QStringLiteral("Stammbaumform");
    auto wahr = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    INI::schreiben(a, QStringLiteral("Standart_Schriftname1"), f.family());
    INI::schreiben(a, QStringLiteral("Standart_SchriftBold1"), wahr(f.bold()));
    INI::schreiben(a, QStringLiteral("Standart_SchriftItalic1"), wahr(f.italic()));
    INI::schreiben(a, QStringLiteral("Standart_SchriftSize1"), textzahl::str(f.pointSizeF()).trimmed());
    INI::schreiben(a, QStringLiteral("Standart_SchriftStrikethrough1"), wahr(f.strikeOut()));
    INI::schreiben(a, QStringLiteral("Standart_SchriftUnderline1"), wahr(f.underline()));
}

// With no row, a blank path or a missing file, the chart's present background stays as it is.
void hintergrund_laden(db::Database& db, fc::Chart& chart, qint64 baum)
{
    const auto h = Saetze::Diagramme::baum_hintergrund(db, baum);
    const QString datei = h ? h->bild.text().trimmed() : QString();
    if (!datei.isEmpty() && QFileInfo(datei).isFile()) {
        chart.backgroundPath = datei;
        chart.backgroundPicture = sys::bildLesen(datei);
        chart.update();
    }
}

}  // namespace

// Modes "0" and "1" stop at 2 generations, the others use max. Mode "4" is the one with two
// passes: with max 99, ancestors to 99 and then descendants to 99 in the opposite direction. An
// unknown mode gives no pass, which leaves the root group standing alone.
std::vector<Baupass> baupaesse(const QString& modus, int max)
{
    using R = Baumrichtung;
    if (modus == u"0")
        return {{R::Vorfahren, 2, 1, false}};
    if (modus == u"1")
        return {{R::Nachfahren, 2, 0, false}};
    if (modus == u"2")
        return {{R::Vorfahren, max, 1, false}};
    if (modus == u"3" || modus == u"5")
        return {{R::Nachfahren, max, 0, false}};
    if (modus == u"4")
        return {{R::Vorfahren, max, 1, false}, {R::Nachfahren, max, 0, true}};
    return {};
}

qint64 bauwurzel(db::Database& db, qint64 person, const QString& modus)
{
    if (modus != u"5")
        return person;
    // The limit also ends the climb when the stored fathers form a circle. If 7 has father 4 and 4
    // has father 0, the result is 4; a person without a parent record is likewise the end of the
    // line.
    for (int i = 0; i < 100; ++i) {
        const auto e = Saetze::Personen::eltern(db, person);
        if (!e)
            break;
        const qint64 v = e->vater;
        if (v == 0)
            break;
        person = v;
    }
    return person;
}

QString gruppengrafik(const QString& kennung)
{
    QString datei = kennungwert_lesen(kennung, QStringLiteral("|%G"));
    if (datei.isEmpty())
        return {};
    datei = apppath_aufloesen(datei, Dateienmodul::Programmordner());
    return QFileInfo(datei).isFile() ? datei : QString();
}

void baumbilder_laden(db::Database& db, fc::Chart& chart, qint64 baum, const Baumfenster& fenster, int von, int bis)
{
    const std::vector<fc::Box*> boxen = chart.boxes();
    for (size_t i = 0; i < boxen.size(); ++i) {
        fc::Box* b = boxen[i];
        // Spreads the boxes over von to bis: from 20 to 90 with 140 boxes, box 70 reports 20 + 70
        // * 70 / 140 = 55. The value bis itself is left to the caller.
        fortschritt(fenster, von + int((bis - von) * i / boxen.size()));
        if (hat(b, "|B|")) {
            qint64 n = 0;
            tafel_fuellen(&db, b, n);
        } else if (hat(b, "|GP|") || hat(b, "|GT|") || hat(b, "|GB|")) {
            const QString datei = gruppengrafik(b->userString);
            const QImage g = datei.isEmpty() ? QImage() : QImage(datei);
            // A missing or unreadable graphic leaves the box's picture and path untouched, so the
            // two stay in step.
            if (!g.isNull()) {
                b->picturePath = datei;
                b->picture = g;
                b->update();
            }
        }
    }
    hintergrund_laden(db, chart, baum);
}

void temporaere_boxen_loeschen(fc::Chart& chart)
{
    // Collected first, so that no box is deleted while the chart's box list is being walked.
    std::vector<fc::Box*> weg;
    for (fc::Box* b : chart.boxes())
        if (b->tag == -1)
            weg.push_back(b);
    for (fc::Box* b : weg)
        chart.deleteBox(b);
}

// The root box is created before the person is looked up. If the person is missing, no group
// exists, the passes are skipped and the chart keeps that one box; gebaut is set all the same.
void ersten_baum_bauen(db::Database& db, fc::Chart& chart, qint64 person, const Baumfenster& fenster, Ladeergebnis& e)
{
    ini::ReadCache einmal_gelesen;
    const QString a = QStringLiteral("Stammbaumform");
    const QString muster = INI::lesen(a, QStringLiteral("STANDART_Ankerpattern"), QStringLiteral("TopBottom"));
    const QString modus = INI::lesen(a, QStringLiteral("KindEltern"), QStringLiteral("0"));
    fc::Box* wurzelbox = chart.createBox(10, 10, 140, 70);
    const qint64 wurzel = bauwurzel(db, person, modus);
    fc::Group* gruppe = nullptr;
    if (const auto p = Saetze::Personen::lesen(db, wurzel)) {
        const bool zeigen = INI::lesen(a, QStringLiteral("Bildzeigen_Tafel"), QStringLiteral("1")) != QLatin1String("0");
        gruppe = tafelgruppe_erstellen(&chart, QStringLiteral("|GP|"), personenkennung(wurzel, p->vater, p->mutter),
                                       bildkennung(p->bild, zeigen), wurzelbox);
        tafelstil_anwenden(gruppe, &chart, a, QStringLiteral("STANDART"), -1, QString());
        gruppenbilder_laden(&db, gruppe, &chart);
        for (fc::Box* m : gruppe->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(&db, m, n);
        }
        tafelgroesse_anpassen(
            gruppe, INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Autosize"), QStringLiteral("min")));
    }
    diagrammoptionen_anwenden(&chart, a, QStringLiteral("STANDART"));
    int richtung = textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Ausrichten"), QStringLiteral("0"))));
    const bool symmetrisch = textzahl::val(INI::lesen(a, QStringLiteral("Symetrisch"), QStringLiteral("1"))) != 0;
    const bool zentriert = textzahl::val(INI::lesen(a, QStringLiteral("zentriert"), QStringLiteral("0"))) != 0;
    const int max = textzahl::ganz(textzahl::val(INI::lesen(a, QStringLiteral("Generationenmax"), QStringLiteral("99"))));
    if (gruppe)
        for (const Baupass& p : baupaesse(modus, max)) {
            if (p.gegenrichtung)
                richtung = richtung ^ 1;
            baum_aus_datenbank_aufbauen(&db, &chart, gruppe, p.richtung, muster, fenster, p.generationen);
            baum_ausrichten(a, &chart, wurzelbox, richtung, p.layoutmodus, zentriert, symmetrisch, p.gegenrichtung);
        }
    wurzelbox->MoveTo(wurzelbox->pos().x(), wurzelbox->pos().y());
    chart.fitDocument(100);
    e.gebaut = true;

    // more than one path from the root to a person box
    fc::Box* w = chart.FindBox(wurzel);
    // Path counting starts at the box that masters the root's group: the found box itself if it
    // has a subordinate group, otherwise its group's main object, or the box alone when it is in
    // no group.
    fc::Box* wm = w ? (w->subordinateGroup() ? w : w->masterGroup() ? w->masterGroup()->MainObject() : w) : nullptr;
    if (wm) {
        const auto zahlen = pfadzahlen(wm);
        for (const auto& [box, n] : zahlen)
            if (n > 1 && box->userString.startsWith(QLatin1String("|GP|")))
                e.mehrfach = true;
    }
}

Ladeergebnis freien_baum_laden(db::Database& db, fc::Chart& chart, qint64 baum, const Baumfenster& fenster)
{
    Ladeergebnis e;
    fortschritt(fenster, 0);
    const auto z = Saetze::Diagramme::zeichnung(db, baum);
    // Cleared before the row is checked, so a missing row leaves an empty chart and not the
    // previous tree.
    chart.clearChart();
    if (!z)
        return e;
    e.gefunden = true;
    e.wurzel = z->quelle;
    // a family's tree belongs to the family: its root is the family's start person
    if (z->quelle_art == u"S") {
        const auto f = Saetze::Familien::chronikkopf(db, e.wurzel);
        // A missing family gives root 0.
        e.wurzel = f ? f->tafel_eins : 0;
    }
    const QString text = z->flowchart;
    // This marker in place of a drawing means the tree still exists only as rows of the older
    // format. The branch returns on its own and never reaches the first build, even when the
    // conversion yields no boxes.
    if (text == u"IMPORT_FEHLT") {
        fortschritt(fenster, 10);
        stammbaum_import_ex30(db, chart, baum, e.elternwahl);
        ankermuster_anmelden(chart);
        e.umgewandelt = true;
        if (chart.boxes().empty())
            return e;
        diagrammoptionen_anwenden(&chart, QStringLiteral("Stammbaumform"), QStringLiteral("STANDART"));
        hintergrund_laden(db, chart, baum);
        fortschritt(fenster, 20);
        schrift_merken(chart.chartFont);
        baumbilder_laden(db, chart, baum, fenster, 20, 90);
        return e;
    }
    INI::schreiben(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), z->textumfang.trimmed());
    fortschritt(fenster, 10);
    // Blank text is no error: it skips the reading and leaves the chart empty for the first build
    // below.
    if (!text.trimmed().isEmpty() && !chart.fromText(text, &e.fehler)) {
        // left as stored: nothing is built over it
        e.unlesbar = true;
        chart.clearChart();
        return e;
    }
    // a chart stored before a pattern name was known gets every pattern its boxes may name
    ankermuster_anmelden(chart);
    // Also true for readable text that holds no boxes; such a tree is built afresh too.
    if (chart.boxes().empty()) {
        ersten_baum_bauen(db, chart, e.wurzel, fenster, e);
    } else {
        diagrammoptionen_anwenden(&chart, QStringLiteral("Stammbaumform"), QStringLiteral("STANDART"));
    }
    fortschritt(fenster, 20);
    schrift_merken(chart.chartFont);

    // person boxes follow the chart's font; pictures of persons as the database has them now
    for (fc::Box* b : chart.boxes()) {
        if (hat(b, "|P|")) {
            // Dropping an equal font lets the box follow later changes of the chart font. A font
            // that differs stays with the box.
            if (b->font && gleiche_schrift(*b->font, chart.chartFont))
                b->font.reset();
        } else if (hat(b, "|B|")) {
            fc::Group* g = b->masterGroup();
            if (g && g->MainObject()->userString.startsWith(QLatin1String("|GP|"))) {
                qint64 n = 0;
                for (fc::Box* m : g->memberBoxes()) {
                    if (!hat(m, "|P|"))
                        continue;
                    if (const auto bild = Saetze::Personen::bild(db, fuehrende_zahl(m->userString)))
                        n = *bild;
                }
                // Replaces the number before "|B|" and keeps the rest: "12|B|X0|Y0|" becomes
                // "40|B|X0|Y0|" when the person now has picture 40. Without a picture the number
                // becomes 0.
                b->userString = QString::number(n) + b->userString.mid(b->userString.indexOf(QLatin1String("|B|")));
            }
        }
    }
    if (!e.gebaut)
        baumbilder_laden(db, chart, baum, fenster, 20, 90);
    fortschritt(fenster, 90);
    return e;
}

// Temporary boxes are deleted before the row is checked, so they are gone even when the result is
// false. With bilder_zurueck false the live chart stays without pictures and background after
// saving.
bool freien_baum_speichern(db::Database& db, fc::Chart& chart, qint64 baum, bool bilder_zurueck, const Baumfenster& fenster)
{
    temporaere_boxen_loeschen(chart);
    fortschritt(fenster, 0);
    if (!Saetze::Diagramme::baum_vorhanden(db, baum))
        return false;
    // pictures are files: taken out before the text is made
    const std::vector<fc::Box*> boxen = chart.boxes();
    for (size_t i = 0; i < boxen.size(); ++i) {
        boxen[i]->picture = QImage();
        boxen[i]->picturePath.clear();
        fortschritt(fenster, int(50 * i / boxen.size()));
    }
    chart.backgroundPicture = QImage();
    chart.backgroundPath.clear();
    QString text = chart.toText();
    // A single blank reads as "nothing stored yet" both in freien_baum_laden and in
    // nie_gespeichert, so an emptied chart is built anew at the next load.
    if (text.isEmpty())
        text = QStringLiteral(" ");
    std::vector<Saetze::Diagramme::Baumverweis> verweise;
    // Person boxes give a "D" row and picture boxes a "B" row, each with the number that leads the
    // userString: "40|B|X0|Y0|" is stored as B, 40. Other boxes get no index row.
    for (const fc::Box* b : boxen)
        if (const char* art = hat(b, "|P|") ? "D" : hat(b, "|B|") ? "B" : nullptr)
            verweise.push_back({art, fuehrende_zahl(b->userString)});
    Saetze::Diagramme::baum_speichern(db, baum, text, verweise);
    if (bilder_zurueck)
        baumbilder_laden(db, chart, baum, fenster, 50, 99);
    fortschritt(fenster, 100);
    return true;
}

bool nie_gespeichert(db::Database& db, qint64 baum)
{
    const auto z = Saetze::Diagramme::zeichnung(db, baum);
    // A missing row gives false, and so does a tree still waiting for conversion, since its marker
    // text is not blank.
    return z && z->flowchart.trimmed().isEmpty();
}

void baum_verwerfen(db::Database& db, qint64 baum)
{
    Saetze::Diagramme::baum_loeschen(db, baum);
}

}  // namespace Flowchart
