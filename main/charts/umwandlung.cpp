#include "umwandlung.h"

#include "baumbau.h"
#include "gruppen.h"

#include "base/dateienmodul.h"
#include "db/db.h"
#include "main/core/bilder.h"

#include <QImage>

namespace Flowchart {

namespace {

// Twips of the old rows to chart units (pixels at 96 dpi).
double einheiten(double twips)
{
    return twips / 15.0;
}

QFont schrift(const db::Statement& z)
{
    QFont f(z.text("Font_name").trimmed());
    if (z.real("font_size") > 0)
        f.setPointSizeF(z.real("font_size"));
    f.setBold(z.integer("Font_Bold") != 0);
    f.setItalic(z.integer("Font_kursiv") != 0);
    f.setUnderline(z.integer("Font_Underline") != 0);
    f.setStrikeOut(z.integer("Font_Strich") != 0);
    return f;
}

QColor vbfarbe(qint64 v)
{
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

bool gleich(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && qRound(a.pointSizeF() * 10) == qRound(b.pointSizeF() * 10) && a.bold() == b.bold() &&
           a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

// The header member sized to its text; every loop has a bound.
void kopf_groesse(fc::Box* m)
{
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
    elternwahl = QStringLiteral("VM");
    QString code = QStringLiteral("9EHDO");
    int linienart = 1;
    {
        db::Statement b(db, QStringLiteral("SELECT Linien_art, linien_priorität, Textumfang FROM Baum WHERE Counter = ?1"));
        b.bind(1, baum);
        if (b.step()) {
            linienart = int(b.integer(0));
            if (!b.text(1).trimmed().isEmpty())
                elternwahl = b.text(1).trimmed();
            if (!b.text(2).trimmed().isEmpty())
                code = b.text(2).trimmed();
            b.reset();
        }
    }
    chart.lineDefaults.form = linienart == 1 ? 2 : 1;
    chart.lineDefaults.startSymbol = chart.lineDefaults.middleSymbol = chart.lineDefaults.endSymbol = 0;

    db::Statement zeilen(db, QStringLiteral("SELECT * FROM Baum_DS WHERE Baum = ?1 AND Art = ?2"));
    zeilen.bind(1, baum).bind(2, u"T");
    while (zeilen.step()) {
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
        h->text = QLatin1Char(' ') + zeilen.text("Text");
        h->font = schrift(zeilen);
        h->textColor = vbfarbe(zeilen.integer("Font_color"));
        kopf_groesse(h);
        m->SetSize(h->bounds().width(), h->bounds().height());
        m->MoveTo(einheiten(zeilen.real("X")), einheiten(zeilen.real("Y")));
    }

    bool erste = true;
    db::Statement person(db, QStringLiteral("SELECT Vater, Mutter, Bild FROM Daten WHERE Counter = ?1"));
    zeilen.bind(1, baum).bind(2, u"D");
    while (zeilen.step()) {
        const qint64 p = zeilen.integer("Quelle");
        person.bind(1, p);
        if (!person.step())
            continue;
        const qint64 v = person.integer(0), mu = person.integer(1), bild = person.integer(2);
        person.reset();
        fc::Box* m = chart.createBox(einheiten(zeilen.real("X")), einheiten(zeilen.real("Y")), einheiten(zeilen.real("Breite")),
                                     einheiten(zeilen.real("hoehe")));
        m->pattern = QStringLiteral("TopInBottomOut");
        fc::Group* g = tafelgruppe_erstellen(
            &chart, QStringLiteral("|GP|"), personenkennung(p, v, mu) + QStringLiteral("|TU") + code, bildkennung(bild, true), m);
        m->shadowX = m->shadowY = 0;
        const QFont f = schrift(zeilen);
        for (fc::Box* b : g->memberBoxes()) {
            b->shape = QStringLiteral("Rectangle");
            b->shadowX = b->shadowY = 0;
            if (b->userString.contains(QLatin1String("|B|"))) {
                b->picturePos = 1;
                continue;
            }
            b->textPlacement = fc::TextMiddle;
            if (erste) {
                chart.chartFont = f;
                erste = false;
            }
            if (!gleich(f, chart.chartFont))
                b->font = f;
            else
                b->font.reset();
            b->textColor = vbfarbe(zeilen.integer("Font_color"));
            b->fillColor = vbfarbe(zeilen.integer("tafel_color"));
        }
    }

    db::Statement bildsatz(db, QStringLiteral("SELECT bildpfad, bildfile FROM Bilder WHERE Counter = ?1"));
    zeilen.bind(1, baum).bind(2, u"B");
    while (zeilen.step()) {
        const qint64 n = zeilen.integer("Quelle");
        bildsatz.bind(1, n);
        if (!bildsatz.step())
            continue;
        QString datei = Dateienmodul::Datei_suchen(
            Dateienmodul::Verzeichnis_von_Pfad(bildsatz.text(0)) + bildsatz.text(1).trimmed(), ZIVIR1::Bilderordner(), 0);
        bildsatz.reset();
        if (!datei.isEmpty())
            Bilder::Bilddatei_eintragen(n, datei);
        const QImage bild(datei);
        const double anteil = zeilen.real("Breite") / 100.0;
        const double w = std::round(bild.width() * 15 * anteil), h = std::round(bild.height() * 15 * anteil);
        fc::Box* m = chart.createBox(einheiten(zeilen.real("X")), einheiten(zeilen.real("Y")), std::max(1.0, einheiten(w)),
                                     std::max(1.0, einheiten(h)));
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
