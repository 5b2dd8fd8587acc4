/*
 * Turns a term into a formatted page by reading the template into a text document, exchanging the
 * markers for texts and writing the document back as rich text. seite_bauen gathers the texts from
 * the term and the database, decides by groups which of them stay, and passes one marker after the
 * other to ersetzen. The linked terms are returned beside the page, split in the same way as on
 * it.
 */
#include "seite.h"

#include "rtf/rtf.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace Bibliothek {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString linie(QChar c)
{
    return QString(43, c) + crlf;
}

QString namensliste(const std::vector<Verweis>& v)
{
    QStringList n;
    for (const Verweis& x : v)
        n << x.namen;
    return n.join(QStringLiteral(", "));
}

// Replaces every occurrence of the marker from the start, going on after each insertion.
void ersetzen(QTextDocument& doc, const QString& marke, const QString& ersatz)
{
    // A replacement that is itself rich text is parsed once and inserted as a fragment, which
    // keeps its formatting; other text goes in plain.
    const bool reich = ersatz.contains(QStringLiteral("{\\rtf1"));
    QTextDocumentFragment fragment;
    if (reich) {
        QTextDocument tmp;
        rtf::read(ersatz, tmp);
        fragment = QTextDocumentFragment(&tmp);
    }
    QString einfach = ersatz;
    // The pair goes first: replacing single returns first would turn one line end into two.
    einfach.replace(crlf, QStringLiteral("\n")).replace(u'\r', u'\n');
    QTextCursor c(&doc);
    for (;;) {
        // A hit comes back as a selection, which the insertion overwrites. The cursor then stands
        // behind the new text, so a marker inside that text is not found again by this loop.
        c = doc.find(marke, c);
        if (c.isNull())
            break;
        if (reich)
            c.insertFragment(fragment);
        else
            c.insertText(einfach);
    }
}

}  // namespace

QString seitenvorlage()
{
    QFile f(QStringLiteral(":/glossary/seite.rtf"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

QString kategorienamen(const QString& vorkommen, const Textquelle& text)
{
    QStringList n;
    // Follows the order of Kategorien, not that of the given letters, and names a repeated letter
    // once.
    for (int i = 0; i < Kategorienzahl; ++i)
        if (i != Kategorie_ohne_Text && vorkommen.contains(QChar(Kategorien[i])))
            n << text(Kategorietext + i).remove(u'&');
    return n.join(QStringLiteral(", "));
}

Seite seite_bauen(db::Database& d, const Begriff& b, const QString& vorlage, const Textquelle& text)
{
    Seite s;
    QString ersatz[15];
    // Entry r names the content that decides over marker r: 3 and 4 (line and title) point to 5,
    // so without sources all three markers are replaced by nothing. Markers 1 and 2 decide for
    // themselves.
    const int gruppe[15] = {0, 1, 2, 5, 5, 5, 8, 8, 8, 11, 11, 11, 14, 14, 14};
    static const char* const marken[15] = {"",
                                           "<<Begriff>>",
                                           "<<Erlaeuterung>>",
                                           "<<Quellenlinie>>",
                                           "<<Quellentitel>>",
                                           "<<Quellen>>",
                                           "<<Vorkommenlinie>>",
                                           "<<Vorkommentitel>>",
                                           "<<Vorkommen>>",
                                           "<<sieheauchlinie>>",
                                           "<<sieheauchtitel>>",
                                           "<<sieheauch>>",
                                           "<<weiterebegriffelinie>>",
                                           "<<weiterebegriffetitel>>",
                                           "<<weiterebegriffe>>"};
    const QChar makron(0x00AF);
    ersatz[3] = linie(makron);
    ersatz[4] = QStringLiteral("Quellen:") + crlf;
    ersatz[6] = linie(u'_');
    ersatz[7] = QStringLiteral("Vorkommen:") + crlf;
    ersatz[9] = linie(makron);
    ersatz[10] = QStringLiteral("Siehe:");
    ersatz[12] = linie(makron);
    ersatz[13] = QStringLiteral("Auch:") + crlf;

    ersatz[1] = b.namen;
    ersatz[2] = b.erlaeuterung;
    const QString t = klartext(b.erlaeuterung).trimmed();

    const QString kat = kategorienamen(b.vorkommen, text);
    ersatz[8] = kat.isEmpty() ? QString() : kat + crlf;

    QStringList q;
    for (const Quelle& x : quellen_des_begriffs(d, b.counter))
        q << x.text;
    ersatz[5] = q.isEmpty() ? QString() : q.join(crlf) + crlf;

    for (Verweis& v : verweise(d, b.counter))
        (v.hauptbegriff ? s.siehe : s.auch).push_back(std::move(v));
    ersatz[11] = s.siehe.empty() ? QString() : namensliste(s.siehe) + crlf;
    ersatz[14] = s.auch.empty() ? QString() : namensliste(s.auch) + crlf;

    QTextDocument doc;
    rtf::read(vorlage, doc);
    // Runs backwards, so the explanation goes in after markers 3 to 14 are done: a "<<Quellen>>"
    // written in it stays as text.
    for (int r = 14; r >= 1; --r) {
        QString rep = ersatz[gruppe[r]].isEmpty() ? QString() : ersatz[r];
        // The line before "Siehe:" is also dropped when the explanation holds no plain text, even
        // if there are linked main terms.
        if (r == 9 && t.isEmpty())
            rep.clear();
        ersetzen(doc, QString::fromLatin1(marken[r]), rep);
    }
    s.rtf = rtf::write(doc);
    return s;
}

}  // namespace Bibliothek
