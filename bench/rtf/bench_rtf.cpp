// Reading notes with many paragraphs: plain and bullet paragraphs into a document and to plain
// text. Prints the figures; an optional argument gives the paragraph count (default 5000).
#include "bench/common/ohne_anzeige.h"
#include "ui/richtextbox.h"
#include "rtf/rtf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>

namespace {

QString absaetze(int n, bool aufzaehlung)
{
    QString s = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\f0\\fs20 ");
    for (int i = 0; i < n; ++i) {
        if (aufzaehlung)
            s += QStringLiteral("{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-300\\li300 ");
        s += QStringLiteral("Absatz %1 mit etwas Text\\par ").arg(i);
    }
    return s + u'}';
}

double ms(QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    for (bool aufzaehlung : {false, true}) {
        const QString quelle = absaetze(n, aufzaehlung);
        QElapsedTimer t;
        t.start();
        QTextDocument doc;
        rtf::read(quelle, doc);
        const double lesen = ms(t);
        t.restart();
        const QString plain = rtf::toPlain(quelle);
        const double text = ms(t);
        t.restart();
        rtf::RichTextBox box;
        box.resize(600, 400);
        box.setTextRTF(quelle);
        const double feld = ms(t);
        std::printf("%d %s paragraphs: into a document %.0f ms, into a rich-text box %.0f ms, plain text %.0f ms"
                    " (%d blocks, %lld characters)\n",
                    n, aufzaehlung ? "bullet" : "plain", lesen, feld, text, doc.blockCount(),
                    static_cast<long long>(plain.size()));
    }
    return 0;
}
