// The text of a PDF file as a reader gets it (pdftotext, pages in order), and a page as a picture
// (pdftoppm); nullopt when the tool is missing or fails.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <vector>

namespace testhilfe {

inline std::optional<QString> pdftotext(const QStringList& optionen, const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), QStringList(optionen) << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::optional<QString> pdfText(const QString& pdf)
{
    return pdftotext({QStringLiteral("-layout")}, pdf);
}

// One printed line: its page (from 1), where its first word starts (points from the sheet's left
// edge) and its words joined by one blank.
struct PdfZeile {
    int seite = 0;
    double links = 0, oben = 0;
    QString text;
};

// The lines of a PDF file in the order they are drawn: the words that follow each other on one
// base line.
inline std::optional<std::vector<PdfZeile>> pdfZeilen(const QString& pdf)
{
    const std::optional<QString> box = pdftotext({QStringLiteral("-bbox")}, pdf);
    if (!box)
        return std::nullopt;
    struct Wort {
        int seite;
        double x, y;
        QString text;
    };
    std::vector<Wort> woerter;
    int seite = 0;
    static const QRegularExpression marke(QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" "
                                                         "xMax=\"[-0-9.]+\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = marke.globalMatch(*box); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++seite;
            continue;
        }
        QString t = m.captured(3);
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        woerter.push_back({seite, m.captured(1).toDouble(), m.captured(2).toDouble(), t});
    }
    std::vector<PdfZeile> zeilen;
    for (const Wort& w : woerter) {
        if (zeilen.empty() || zeilen.back().seite != w.seite || std::abs(zeilen.back().oben - w.y) > 1)
            zeilen.push_back({w.seite, w.x, w.y, w.text});
        else
            zeilen.back().text += u' ' + w.text;
    }
    return zeilen;
}

// Page `seite` (from 1) of a PDF file drawn at `dpi` dots per inch.
inline std::optional<QImage> pdfSeitenbild(const QString& pdf, int seite = 1, int dpi = 96)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return std::nullopt;
    QTemporaryDir ordner;
    if (!ordner.isValid())
        return std::nullopt;
    const QString ziel = ordner.filePath(QStringLiteral("seite"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(seite),
             QStringLiteral("-l"), QString::number(seite), QStringLiteral("-singlefile"), pdf, ziel});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    QImage bild(ziel + QStringLiteral(".png"));
    if (bild.isNull())
        return std::nullopt;
    return bild;
}

}  // namespace testhilfe
