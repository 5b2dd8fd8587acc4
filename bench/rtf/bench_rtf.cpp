// Reading notes with many paragraphs: plain and bullet paragraphs into a document, into a
// rich-text box and to plain text, medians of five. The document and the box stand beside their
// yardstick of the same run, printed as the ratio: the paragraphs' texts put into a document
// plainly, a block each (bullet paragraphs as indented blocks beginning with a bullet character),
// and into a plain text box of the same size. An optional argument gives the paragraph count
// (default 5000).
#include "bench/common/ohne_anzeige.h"
#include "ui/richtextbox.h"
#include "rtf/rtf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QString text(int i)
{
    return QStringLiteral("Absatz %1 mit etwas Text").arg(i);
}

QString absaetze(int n, bool aufzaehlung)
{
    QString s = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\f0\\fs20 ");
    for (int i = 0; i < n; ++i) {
        if (aufzaehlung)
            s += QStringLiteral("{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-300\\li300 ");
        s += text(i) + QStringLiteral("\\par ");
    }
    return s + u'}';
}

// The milliseconds of a step, the median of five runs.
double median(const std::function<void()>& schritt)
{
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        schritt();
        t.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The yardstick's document: the texts a block each; bullet paragraphs as indented blocks that
// begin with a bullet character.
void plain_fuellen(QTextDocument& doc, const QStringList& texte, bool aufzaehlung)
{
    QTextCursor c(&doc);
    QTextBlockFormat eingerueckt;
    eingerueckt.setLeftMargin(20);
    eingerueckt.setTextIndent(-20);
    for (int i = 0; i < texte.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        if (aufzaehlung) {
            c.setBlockFormat(eingerueckt);
            c.insertText(QStringLiteral("\u2022\t"));
        }
        c.insertText(texte[i]);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    QStringList texte;
    for (int i = 0; i < n; ++i)
        texte << text(i);
    for (bool aufzaehlung : {false, true}) {
        const QString quelle = absaetze(n, aufzaehlung);
        int bloecke = 0, plain_bloecke = 0;
        qsizetype zeichen = 0;
        const double lesen = median([&] {
            QTextDocument doc;
            rtf::read(quelle, doc);
            bloecke = doc.blockCount();
        });
        const double text = median([&] { zeichen = rtf::toPlain(quelle).size(); });
        const double feld = median([&] {
            rtf::RichTextBox box;
            box.resize(600, 400);
            box.setTextRTF(quelle);
        });
        const double plain = median([&] {
            QTextDocument doc;
            plain_fuellen(doc, texte, aufzaehlung);
            plain_bloecke = doc.blockCount();
        });
        const double plain_feld = median([&] {
            QTextEdit box;
            box.resize(600, 400);
            plain_fuellen(*box.document(), texte, aufzaehlung);
        });
        std::printf("%d %s paragraphs: into a document %.1f ms, plain %.1f ms (%d blocks): ratio %.2f; into a rich-text box "
                    "%.1f ms, plain %.1f ms: ratio %.2f; plain text %.1f ms (%d blocks, %lld characters)\n",
                    n, aufzaehlung ? "bullet" : "plain", lesen, plain, plain_bloecke, lesen / plain, feld, plain_feld,
                    feld / plain_feld, text, bloecke, static_cast<long long>(zeichen));
    }
    return 0;
}
