/*
 * Rebuilds an older tree in three passes over its rows, first texts, then persons, then pictures,
 * each pass creating groups in the emptied chart. Persons and pictures whose record is gone are
 * left out. Only when the boxes exist are they filled, and only then are the parent lines drawn,
 * because a line needs the boxes at both its ends. The line defaults and the chart font are shared
 * state that these steps set for one another, so their order matters.
 */
#include "umwandlung.h"

#include "baumbau.h"
#include "gruppen.h"

#include "base/dateienmodul.h"
#include "base/saetze/baum_satz.h"
#include "base/saetze/leser.h"
#include "db/db.h"
#include "main/core/bilder.h"
#include "print/document.h"

#include <QImage>

namespace Flowchart {

namespace {

// Twips of the old rows to chart units (pixels at 96 dpi).
double einheiten(double twips)
{
    // A twip is 1/1440 inch and a pixel at 96 dpi is 1/96 inch, so 15 twips make one unit: 2100
    // twips become 140.
    return twips / 15.0;
}

QFont schrift(const Saetze::Baumzeile& z)
{
    QFont f(z.font_name.trimmed());
    // A row without a positive size keeps the default size of the QFont.
    if (z.font_size > 0)
        f.setPointSizeF(z.font_size);
    f.setBold(z.font_bold != 0);
    f.setItalic(z.font_kursiv != 0);
    f.setUnderline(z.font_underline != 0);
    f.setStrikeOut(z.font_strich != 0);
    return f;
}

bool gleich(const QFont& a, const QFont& b)
{
    // Sizes are compared in tenths of a point, so small rounding differences do not make two fonts
    // unequal: 8.25 and 8.3 both give 83.
    return a.family() == b.family() && qRound(a.pointSizeF() * 10) == qRound(b.pointSizeF() * 10) && a.bold() == b.bold() &&
           a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

// The header member sized to its text; every loop has a bound.
void kopf_groesse(fc::Box* m)
{
    // Fits the height at width 1000 first and keeps it as f, then narrows the box from its
    // one-line width in steps of 10 until the fitted height exceeds f by more than 20. If the
    // width runs down to 19 or less before that, the search restarts once at 1000 with no
    // allowance, so that any growth above f ends it. The final width gives back 20, since the last
    // step was too narrow.
    m->textPlacement = fc::TextOneLine;
    m->SetSize(1000, 10);
    m->fitHeightToText();
    double f = m->bounds().height(), w = m->oneLineSize().width();
    m->SetSize(w, f + 20);
    double zugabe = 20;
    for (int schritt = 0; schritt < 2000; ++schritt) {
        if (f + zugabe < m->bounds().height())
            break;
        if (w - 10 > 9) {
            w -= 10;
        } else {
            if (zugabe == 0)
                break;
            w = 1000;
            zugabe = 0;
        }
        m->SetSize(w, f);
        m->fitHeightToText();
    }
    m->textPlacement = 0;
    m->SetSize(w + 20, f);
    m->fitHeightToText();
}

}  // namespace

void stammbaum_import_ex30(db::Database& db, fc::Chart& chart, qint64 baum, QString& elternwahl)
{
    chart.clearChart();
    // These defaults hold when the tree has no record, and singly when a field of the record is
    // blank.
    elternwahl = QStringLiteral("VM");
    QString code = QStringLiteral("9EHDO");
    int linienart = 1;
    if (const std::optional<Saetze::Baum> b = Saetze::Baeume::lesen(db, baum)) {
        linienart = int(b->linien_art);
        if (!b->linien_prioritaet.text().trimmed().isEmpty())
            elternwahl = b->linien_prioritaet.text().trimmed();
        if (!b->textumfang.trimmed().isEmpty())
            code = b->textumfang.trimmed();
    }
    chart.lineDefaults.form = linienart == 1 ? 2 : 1;
    chart.lineDefaults.startSymbol = chart.lineDefaults.middleSymbol = chart.lineDefaults.endSymbol = 0;

    for (const Saetze::Baumzeile& zeile : Saetze::Baeume::zeilen(db, baum, QStringLiteral("T"))) {
        fc::Box* m = chart.createBox(10, 10, 140, 70);
        m->transparent = true;
        m->userString = QStringLiteral("|GH|");
        fc::Group* g = chart.createGroup(m);
        fc::Box* h = chart.createBox(10, 10, 140, 70);
        h->userString = QStringLiteral("|H|");
        g->attach(h, 0, 0, 100, 100);
        for (fc::Box* b : {m, h}) {
            b->shape = QStringLiteral("Rectangle");
            b->boxStyle = 0;
            b->transparent = true;
        }
        h->text = QLatin1Char(' ') + zeile.text;
        h->font = schrift(zeile);
        h->textColor = print::bgrColor(zeile.font_color);
        kopf_groesse(h);
        // The header was attached over 0 to 100 percent of its master, so the master has to take
        // the size measured for the text instead of its initial 140 by 70.
        m->SetSize(h->bounds().width(), h->bounds().height());
        m->MoveTo(einheiten(zeile.x), einheiten(zeile.y));
    }

    bool erste = true;
    Saetze::Leser leser(db);
    for (const Saetze::Baumzeile& zeile : Saetze::Baeume::zeilen(db, baum, QStringLiteral("D"))) {
        const qint64 p = zeile.quelle;
        const std::optional<Saetze::Leser::Person> person = leser.person(p);
        if (!person)
            continue;
        const qint64 v = person->vater, mu = person->mutter, bild = person->bild;
        fc::Box* m = chart.createBox(einheiten(zeile.x), einheiten(zeile.y), einheiten(zeile.breite), einheiten(zeile.hoehe));
        m->pattern = QStringLiteral("TopInBottomOut");
        fc::Group* g = tafelgruppe_erstellen(
            &chart, QStringLiteral("|GP|"), personenkennung(p, v, mu) + QStringLiteral("|TU") + code, bildkennung(bild, true), m);
        m->shadowX = m->shadowY = 0;
        const QFont f = schrift(zeile);
        for (fc::Box* b : g->memberBoxes()) {
            b->shape = QStringLiteral("Rectangle");
            b->shadowX = b->shadowY = 0;
            if (b->userString.contains(QLatin1String("|B|"))) {
                b->picturePos = 1;
                continue;
            }
            b->textPlacement = fc::TextMiddle;
            // The font of the first person box becomes the chart font. Boxes whose font equals it
            // drop their own and so follow the chart font; the others keep theirs.
            if (erste) {
                chart.chartFont = f;
                erste = false;
            }
            if (!gleich(f, chart.chartFont))
                b->font = f;
            else
                b->font.reset();
            b->textColor = print::bgrColor(zeile.font_color);
            b->fillColor = print::bgrColor(zeile.tafel_color);
        }
    }

    for (const Saetze::Baumzeile& zeile : Saetze::Baeume::zeilen(db, baum, QStringLiteral("B"))) {
        const qint64 n = zeile.quelle;
        const std::optional<std::pair<QString, QString>> bildsatz = leser.bilddatei(n);
        if (!bildsatz)
            continue;
        QString datei = Dateienmodul::Datei_suchen(
            Dateienmodul::Verzeichnis_von_Pfad(bildsatz->first) + bildsatz->second.trimmed(), ZIVIR1::Bilderordner(), 0);
        Bilder::Bilddatei_eintragen(n, datei);
        const QImage bild(datei);
        const double anteil = zeile.breite / 100.0;
        // The row's width field holds a percentage here. A picture 400 pixels wide at 50 gives 400
        // * 15 * 0.5 = 3000 twips, which is 200 units.
        const double w = std::round(bild.width() * 15 * anteil), h = std::round(bild.height() * 15 * anteil);
        // An unreadable file gives an empty QImage of width and height 0; the lower bound of 1
        // keeps the box from having no extent.
        fc::Box* m =
            chart.createBox(einheiten(zeile.x), einheiten(zeile.y), std::max(1.0, einheiten(w)), std::max(1.0, einheiten(h)));
        fc::Group* g =
            tafelgruppe_erstellen(&chart, QStringLiteral("|GB|"), QString(), QString::number(n) + QStringLiteral("|B|X0|Y0|"), m);
        m->shape = QStringLiteral("Rectangle");
        m->transparent = false;
        m->fillColor = Qt::white;
        m->frameColor = Qt::black;
        m->gradient = 0;
        m->shadowX = m->shadowY = 0;
        m->locked = true;
        for (fc::Box* b : g->memberBoxes()) {
            b->shape = QStringLiteral("Rectangle");
            b->shadowX = b->shadowY = 0;
            b->transparent = true;
            b->picturePos = 1;
            if (b->userString != u"|GB|")
                b->locked = true;
        }
    }

    for (fc::Box* b : chart.boxes()) {
        qint64 n = 0;
        tafel_fuellen(&db, b, n);
    }
    // Set before the lines are drawn below, because they are defaults for new lines.
    chart.lineDefaults.autoRoute = false;
    chart.lineDefaults.segments = 3;
    for (fc::Box* b : chart.boxes())
        if (b->userString.contains(QLatin1String("|P|")))
            elternlinien_zeichnen(&chart, b, true, elternwahl);
    for (fc::Line* l : chart.lines()) {
        l->shadowX = l->shadowY = 0;
        l->startSymbol = l->endSymbol = 0;
        l->recompute();
    }
    chart.fitDocument(100);
}

}  // namespace Flowchart
