// The limit a report run is measured against: the report's own page contents (every line of text
// with its font and place, every picture, the headers and footers) written with a plain QPdfWriter
// program at the report's resolution, timed in the same run. A report benchmark prints its own
// time, this limit, their ratio and its peak memory.
#pragma once

#include "bench/common/speicher.h"
#include "print/control.h"
#include "print/paginator.h"
#include "print/render.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kd_bench {

// What the pages of a laid-out document show, in twips from the paper corner: every line of text
// at its baseline in its font, every picture in its rectangle.
struct Seiteninhalt {
    struct Text {
        QPointF punkt;
        int font = 0;  // into fonts
        QString text;
    };
    struct Bild {
        QRectF rect;
        QImage image;
    };
    struct Seite {
        std::vector<Text> texte;
        std::vector<Bild> bilder;
    };
    QPageLayout papier;
    std::vector<QFont> fonts;
    std::vector<print::Font> schriften;  // the report's fonts behind fonts
    std::vector<Seite> seiten;

    int font(const print::Font& f)
    {
        for (size_t i = 0; i < schriften.size(); ++i)
            if (schriften[i] == f)
                return int(i);
        schriften.push_back(f);
        fonts.push_back(print::qfont(f));
        return int(fonts.size()) - 1;
    }

    // The lines of a laid-out text whose top left lies at `at`, those between top and bottom.
    void zeilen(Seite& seite, const QTextLayout& tl, const QString& text, const QPointF& at, int f, double top, double bottom)
    {
        for (int l = 0; l < tl.lineCount(); ++l) {
            const QTextLine line = tl.lineAt(l);
            const double y = at.y() + line.y();
            if (y + line.height() <= top || y >= bottom || line.textLength() <= 0)
                continue;
            QString z = text.mid(line.textStart(), line.textLength());
            if (z.endsWith(QChar::LineSeparator))
                z.chop(1);
            seite.texte.push_back({QPointF(at.x() + line.x(), y + line.ascent()), f, z});
        }
    }

    // The lines of a rich document at `at`, each in the font its first character has.
    void zeilen(Seite& seite, QTextDocument* d, const QPointF& at, double top, double bottom)
    {
        for (QTextBlock tb = d->begin(); tb.isValid(); tb = tb.next()) {
            const QRectF br = d->documentLayout()->blockBoundingRect(tb);
            const QTextLayout* tl = tb.layout();
            for (int l = 0; l < tl->lineCount(); ++l) {
                const QTextLine line = tl->lineAt(l);
                const double y = at.y() + br.top() + line.y();
                if (y + line.height() <= top || y >= bottom || line.textLength() <= 0)
                    continue;
                QFont q;
                for (auto it = tb.begin(); !it.atEnd(); ++it)
                    if (it.fragment().position() - tb.position() + it.fragment().length() > line.textStart()) {
                        q = it.fragment().charFormat().font();
                        break;
                    }
                print::Font pf;
                pf.name = q.family();
                pf.size = q.pointSizeF() > 0 ? q.pointSizeF() : 10.0;
                pf.bold = q.bold();
                pf.italic = q.italic();
                pf.underline = q.underline();
                pf.strike = q.strikeOut();
                seite.texte.push_back({QPointF(at.x() + br.left() + line.x(), y + line.ascent()), font(pf),
                                       tb.text().mid(line.textStart(), line.textLength())});
            }
        }
    }
};

// The texts, pictures, headers and footers of every page of the document as the report's pages
// hold them, the texts laid out as the report laid them out.
inline Seiteninhalt seiteninhalt(const print::Document& doc, const print::Layout& lay)
{
    using namespace print;
    Seiteninhalt s;
    s.papier = pageLayout(doc.page);
    s.seiten.resize(size_t(lay.pageCount()));
    for (int i = 0; i < lay.pageCount(); ++i) {
        Seiteninhalt::Seite& seite = s.seiten[size_t(i)];
        const Page& page = lay.pages[size_t(i)];
        for (const auto& [kopf, area] :
             {std::pair{doc.headerOf(page.section), lay.headerArea}, {doc.footerOf(page.section), lay.footerArea}}) {
            if (kopf.isEmpty() || area.height() <= 0)
                continue;
            const int f = s.font(doc.headerFont);
            const HeaderParts h = headerParts(plainText(kopf), i + 1);
            for (const auto& [text, align] :
                 {std::pair{h.left, Qt::AlignLeft}, {h.centre, Qt::AlignHCenter}, {h.right, Qt::AlignRight}})
                if (!text.isEmpty()) {
                    const PlainText t = layoutPlain(text, doc.headerFont, align, area.width());
                    s.zeilen(seite, *t.layout, t.layout->text(), area.topLeft(), f, area.top(), area.bottom() + 1);
                }
        }
        for (const Fragment& fr : page.items) {
            const Block& b = doc.blocks[size_t(fr.block)];
            if (fr.kind == Fragment::Picture) {
                const PlacedPicture& pic = std::get<PlacedPicture>(b);
                if (!pic.image.isNull())
                    seite.bilder.push_back({QRectF(pic.rect), pic.image});
            } else if (fr.kind == Fragment::Body) {
                const RichBody& body = std::get<RichBody>(b);
                s.zeilen(seite, body.document(lay.body.width()), QPointF(lay.body.left(), fr.y - fr.offset), fr.y,
                         fr.y + fr.height);
            } else {
                const Table& t = std::get<Table>(b);
                const auto& heights = lay.rowHeights[size_t(fr.block)];
                const int n = static_cast<int>(t.rows.size());
                double x = lay.body.left();
                for (int c = 0; c < t.columns(); ++c) {
                    if (!coveredCell(lay.covered[size_t(fr.block)], fr.row, c)) {
                        const Cell& cell = t.rows[size_t(fr.row)].cells[size_t(c)];
                        const int rs = std::clamp(cell.rowSpan, 1, n - fr.row);
                        double h = 0;
                        for (int r = fr.row; r < fr.row + rs; ++r)
                            h += heights[size_t(r)];
                        const QRectF box(x + CellPadding, fr.y - fr.offset, cellWidth(t, c, cell.colSpan) - 2 * CellPadding, h);
                        const double bottom = rs > 1 ? lay.body.bottom() + 1.0 : fr.y + fr.height;
                        if (!cell.picture.isNull())
                            seite.bilder.push_back(
                                {QRectF(box.topLeft(), Paginator::pictureSize(cell.picture, box.width(), box.height())),
                                 cell.picture});
                        if (cell.isRich()) {
                            QTextDocument* d = cell.richDocument();
                            d->setTextWidth(std::max(1.0, box.width()));
                            s.zeilen(seite, d, box.topLeft(), fr.y, bottom);
                        } else if (!cell.text.isEmpty()) {
                            const PlainText pt = layoutPlain(cell.text, cell.font, horizontal(cell.align), box.width());
                            s.zeilen(seite, *pt.layout, pt.layout->text(), box.topLeft(), s.font(cell.font), fr.y, bottom);
                        }
                    }
                    x += t.widths[size_t(c)];
                }
            }
        }
    }
    return s;
}

// Seconds to write the pages' contents into `datei` (removed afterwards) with QPdfWriter alone, at
// the report's 1200 dots per inch, each line of text drawn at its place.
inline double pdfGrenze(const Seiteninhalt& s, const QString& datei)
{
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter w(datei);
        w.setResolution(1200);
        w.setPageLayout(s.papier);
        QPainter p(&w);
        const double scale = 1200.0 / print::TwipsPerInch;
        for (size_t i = 0; i < s.seiten.size(); ++i) {
            if (i > 0)
                w.newPage();
            p.save();
            p.scale(scale, scale);
            for (const Seiteninhalt::Bild& b : s.seiten[i].bilder)
                p.drawImage(b.rect, b.image);
            int font = -1;
            for (const Seiteninhalt::Text& x : s.seiten[i].texte) {
                if (x.font != font)
                    p.setFont(s.fonts[size_t(font = x.font)]);
                p.drawText(x.punkt, x.text);
            }
            p.restore();
        }
    }
    const double sekunden = t.elapsed() / 1000.0;
    QFile::remove(datei);
    return sekunden;
}

// Prints "limit (N pages of the report's own contents with QPdfWriter) X s, ratio R" for a run
// of `sekunden` that made the pages of `s`; returns R (0 without pages).
inline double grenzeDrucken(double sekunden, const Seiteninhalt& s, const QString& datei)
{
    if (s.seiten.empty())
        return 0;
    size_t texte = 0;
    for (const Seiteninhalt::Seite& x : s.seiten)
        texte += x.texte.size();
    const double g = pdfGrenze(s, datei);
    const double r = g > 0 ? sekunden / g : 0.0;
    std::printf("  limit: %zu pages of the report's own contents (%zu texts) with QPdfWriter %.3f s; ratio %.2f\n",
                s.seiten.size(), texte, g, r);
    return r;
}

// Prints the run's peak memory, then the limit of the control's document and the ratio; returns
// the ratio (0 without pages).
inline double grenzeDrucken(double sekunden, const print::Control& pv, const QString& datei)
{
    spitzeDrucken();
    return pv.pageCount() > 0 ? grenzeDrucken(sekunden, seiteninhalt(pv.document(), pv.layout()), datei) : 0;
}

}  // namespace kd_bench
