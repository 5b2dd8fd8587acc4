#include "gruppen.h"

#include "kennung.h"
#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Flowchart {

void tafeleigenschaften_kopieren(const fc::Box* q, fc::Box* z) {
    const QRectF r = z->bounds();
    z->SetSize(q->bounds().width(), q->bounds().height());
    z->fillColor = q->fillColor;
    z->fillColor2 = q->fillColor2;
    z->gradient = q->gradient;
    z->frameColor = q->frameColor;
    z->shadowX = q->shadowX;
    z->shadowY = q->shadowY;
    z->shape = q->shape;
    z->picturePos = q->picturePos;
    z->font = q->font;
    z->picture = q->picture;
    z->picturePath = q->picturePath;
    z->text = q->text;
    z->secondText = q->secondText;
    z->textColor = q->textColor;
    z->textPlacement = q->textPlacement;
    z->toolTipText = q->toolTipText;
    z->transparent = q->transparent;
    z->userString = q->userString;
    z->setVisible(q->isVisible());
    z->tag = q->tag;
    z->userData = q->userData;
    z->pattern = q->pattern;
    z->boxStyle = q->boxStyle;
    z->expandable = q->expandable;
    z->mnpHandlesMask = q->mnpHandlesMask;
    z->setZIndex(q->ZIndex());
    z->MoveTo(r.x(), r.y());
    z->update();
}

fc::Group* tafelgruppe_kopieren(fc::Chart* chart, const fc::Group* alt) {
    if (!chart || !alt) return nullptr;
    const fc::Box* am = alt->MainObject();
    fc::Box* m = chart->createBox(10, 10, 140, 70);
    tafeleigenschaften_kopieren(am, m);
    fc::Group* g = chart->createGroup(m);
    const QRectF mr = am->bounds();
    for (const fc::Box* b : alt->memberBoxes()) {
        fc::Box* n = chart->createBox(10, 10, 140, 70);
        tafeleigenschaften_kopieren(b, n);
        const QRectF r = b->bounds();
        const double l = std::trunc(100 * (r.left() - mr.left()) / mr.width());
        const double t = std::trunc(100 * (r.top() - mr.top()) / mr.height());
        const double rr = 100 - std::trunc(100 * (mr.right() - r.right()) / mr.width());
        const double bb = 100 - std::trunc(100 * (mr.bottom() - r.bottom()) / mr.height());
        g->attach(n, l, t, rr, bb);  // clamps to 0-255
    }
    m->MoveTo(mr.x(), mr.y());
    return g;
}

bool gruppen_loeschen(fc::Chart* chart, int ohne_frage, const std::function<bool()>& fragen) {
    if (!chart) return false;
    if (ohne_frage != -1 && !(fragen && fragen())) return false;
    const std::vector<fc::Box*> auswahl = chart->selectedBoxes();
    for (fc::Box* b : auswahl) {
        b->tag = -1;
        b->setSelected(false);
    }
    while (fc::Box* b = chart->FindBox(-1)) {
        fc::Group* g = b->masterGroup() ? b->masterGroup() : b->subordinateGroup();
        if (!g) {
            chart->deleteBox(b);  // in no group: the box alone
            continue;
        }
        for (fc::Box* m : g->memberBoxes()) chart->deleteBox(m);
        chart->deleteBox(g->MainObject());
    }
    return true;
}

QString rtf_in_tafeltext(const QString& text) {
    QTextDocument doc;
    rtf::read(text, doc);
    QString out;
    bool b = false, i = false, u = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin()) out += QStringLiteral("\r\n");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            const bool nb = c.fontWeight() >= QFont::Bold, ni = c.fontItalic(), nu = c.fontUnderline();
            if (b && !nb) out += QStringLiteral("</b>");
            if (i && !ni) out += QStringLiteral("</i>");
            if (u && !nu) out += QStringLiteral("</u>");
            if (!b && nb) out += QStringLiteral("<b>");
            if (!i && ni) out += QStringLiteral("<i>");
            if (!u && nu) out += QStringLiteral("<u>");
            b = nb; i = ni; u = nu;
            QString s = f.text();
            s.replace(QChar(0x2028), QStringLiteral("\r\n"));
            out += s;
        }
    }
    return out;
}

}  // namespace Flowchart

namespace Flowchart {

Platz platz_begrenzen(Platz p) {
    if (p.r < 0) p.r = 0;
    if (p.b < 0) p.b = 0;
    if (p.l < 0) { p.l = 0; if (p.r < 50) p.r = 50; }
    if (p.t < 0) { p.t = 0; if (p.b < 50) p.b = 50; }
    if (p.l > 100) { p.l = 50; p.r = 100; }
    if (p.t > 100) { p.t = 50; p.b = 100; }
    if (p.r > 100) { p.r = 100; if (100 - p.l < 50) p.l = 50; }
    if (p.b > 100) { p.b = 100; if (100 - p.t < 50) p.t = 50; }
    return p;
}

void gruppenmitglieder_anordnen(fc::Box* box, int modus) {
    if (!box || box->subordinateGroup() || !box->masterGroup()) return;
    fc::Box* master = box->masterGroup()->MainObject();
    const QRectF m = master->bounds(), r = box->bounds();
    Platz p;
    if (m.width() > 0 && m.height() > 0)
        p = {100 * (r.left() - m.left()) / m.width(), 100 * (r.top() - m.top()) / m.height(),
             100 * (r.right() - m.left()) / m.width(), 100 * (r.bottom() - m.top()) / m.height()};
    p = platz_begrenzen(p);
    auto zahl = [](double v) { return QString::number(v, 'g', 15); };
    auto schreiben = [&](fc::Box* ziel, const char* l, const char* t, const char* rr, const char* b) {
        QString& k = ziel->userString;
        k = kennungwert_setzen(k, QLatin1String(l), zahl(p.l));
        k = kennungwert_setzen(k, QLatin1String(t), zahl(p.t));
        k = kennungwert_setzen(k, QLatin1String(rr), zahl(p.r));
        k = kennungwert_setzen(k, QLatin1String(b), zahl(p.b));
    };
    const QString& k = box->userString;
    if (k.contains(QLatin1String("|P|"))) {
        if (modus == 1) {
            schreiben(box, "|%L+", "|%T+", "|%R+", "|%B+");
            if (!kennungwert_lesen(k, QStringLiteral("|%L-")).isEmpty()) return;
        }
        schreiben(box, "|%L-", "|%T-", "|%R-", "|%B-");
    } else if (k.contains(QLatin1String("|B|"))) {
        schreiben(master, "|%BL", "|%BT", "|%BR", "|%BB");
    } else if (k.contains(QLatin1String("|T|"))) {
        schreiben(master, "|%L+", "|%T+", "|%R+", "|%B+");
    }
}

}  // namespace Flowchart
