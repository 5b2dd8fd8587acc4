// Pictures of records and rich text in the report table.
#include "allgemein.h"
#include "drucklauf.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/leser.h"
#include "base/sprachemodul.h"
#include "print/document.h"
#include "rtf/rtf.h"
#include "sys/gehalten.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <deque>

namespace Modul {

namespace {

// The file of that name in the folder, found without regard to case; "" when missing.
QString datei_in(const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || name.isEmpty())
        return QString();
    const QString p = sys::findCaseInsensitive(ordner, name);
    return (!p.isEmpty() && QFileInfo(p).isFile()) ? p : QString();
}

// The file in one of the folder's immediate subfolders (in name order, letter case ignored).
QString datei_in_unterordnern(const QString& ordner, const QString& name)
{
    QStringList unter = QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(unter.begin(), unter.end(), [&](const QString& x, const QString& y) { return c.compare(x, y) < 0; });
    for (const QString& u : unter)
        if (const QString p = datei_in(ordner + u'/' + u, name); !p.isEmpty())
            return p;
    return QString();
}

QString& laufwerkswurzel()
{
    static QString w = QStringLiteral("/");
    return w;
}

// The pictures read and scaled last, so that a picture that many records show is decoded and
// scaled once and goes to the print layer and the PDF as one picture. A few entries of bounded
// size: a picture larger than a quarter of the bound is not kept.
constexpr qsizetype kBildspeicher = 64 * 1024 * 1024;

struct Gelesen {
    QString pfad;
    QDateTime geaendert;
    qint64 groesse = 0;
    QImage bild;
};

struct Skaliert {
    qint64 quelle = 0;
    QSize ziel;
    QImage bild;
};

template <typename Eintrag>
void merken(std::deque<Eintrag>& liste, Eintrag e)
{
    if (e.bild.isNull() || e.bild.sizeInBytes() > kBildspeicher / 4)
        return;
    liste.push_front(std::move(e));
    qsizetype summe = 0;
    for (auto it = liste.begin(); it != liste.end(); ++it) {
        summe += it->bild.sizeInBytes();
        if (summe > kBildspeicher / 2 || it - liste.begin() >= 4) {
            liste.erase(it, liste.end());
            break;
        }
    }
}

struct Bildspeicher {
    std::deque<Gelesen> gelesen;
    std::deque<Skaliert> skaliert;
};

Bildspeicher& bildspeicher()
{
    static Bildspeicher b;
    return b;
}

// The picture file as read, or from the pictures read last when it is unchanged since.
QImage bildLesen(const QFileInfo& datei)
{
    const QString pfad = datei.absoluteFilePath();
    const QDateTime geaendert = datei.lastModified();
    const qint64 groesse = datei.size();
    std::deque<Gelesen>& g = bildspeicher().gelesen;
    const auto it = std::find_if(
        g.begin(), g.end(), [&](const Gelesen& e) { return e.pfad == pfad && e.geaendert == geaendert && e.groesse == groesse; });
    // (a file held open by the program reads as no picture, kept or not)
    if (it != g.end() && !sys::gehalten(pfad))
        return it->bild;
    QImage bild = sys::bildLesen(pfad);
    merken(g, Gelesen{pfad, geaendert, groesse, bild});
    return bild;
}

}  // namespace

void setLaufwerkswurzel(const QString& ordner)
{
    laufwerkswurzel() = ordner.isEmpty() ? QStringLiteral("/") : ordner;
}

QString bilddatei(Datenbankmodul::Offen& offen, qint64 bild)
{
    db::Database* kd = offen.kd.get();
    if (!kd || bild <= 0)
        return QString();
    try {
        if (Saetze::Leser* l = Drucklauf::leser(*kd)) {
            const auto d = l->bilddatei(bild);
            return d ? textzahl::trim(d->first) + textzahl::trim(d->second) : QString();
        }
        const std::optional<Saetze::Bild> b = Saetze::Bilder::lesen(*kd, bild);
        return b ? textzahl::trim(b->bildpfad) + textzahl::trim(b->bildfile) : QString();
    } catch (const db::Error&) {
        return QString();
    }
}

void bild_laden(Datenbankmodul::Offen& offen, qint64 bild)
{
    Allgemein& a = allgemein();
    a.Bild_original = QImage();
    QString pfad = bilddatei(offen, bild);
    if (pfad.isEmpty())
        return;
    const QString gefunden = bildpfad_suchen(pfad);
    if (gefunden.isEmpty())
        return;
    const QFileInfo datei(gefunden);
    if (datei.isFile())
        a.Bild_original = bildLesen(datei);
}

QString bilderordner()
{
    const QString ordner = INI::ini_lesen(kontext().programmIni(), QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"),
                                          kontext().programmordner + QStringLiteral("/Bilder"));
    return sys::PathResolver(kontext().programmordner).resolve(sys::toSlashes(ordner));
}

QString bildpfad_suchen(QString& pfad)
{
    // 1. File name and folder of the stored path.
    const QString schraeg = sys::toSlashes(pfad);
    const qsizetype trenn = schraeg.lastIndexOf(u'/');
    const QString name = trenn >= 0 ? schraeg.mid(trenn + 1) : schraeg;
    QString ordner = trenn >= 0 ? schraeg.left(trenn) : QString();
    while (ordner.endsWith(u'/'))
        ordner.chop(1);
    pfad = trenn >= 0 ? schraeg.left(trenn + 1) : QString();
    if (name.isEmpty())
        return QString();

    // 2. Where it was stored (drive letters and case resolved).
    if (!ordner.isEmpty()) {
        const sys::PathResolver aufloeser(kontext().programmordner);
        const QString p = aufloeser.resolve(ordner + u'/' + name);
        if (QFileInfo(p).isFile())
            return p;
    }
    // 3. The picture folder of the program folder.
    const QString bilder = sys::findCaseInsensitive(kontext().programmordner, QStringLiteral("Bilder"));
    if (!bilder.isEmpty()) {
        if (const QString p = datei_in(bilder, name); !p.isEmpty())
            return p;
        // 4. Its subfolders, one level deep.
        if (const QString p = datei_in_unterordnern(bilder, name); !p.isEmpty())
            return p;
    }
    // 5. The picture folder at the root of the drive: its subfolders first, then the folder.
    const QString wurzelbilder = sys::findCaseInsensitive(laufwerkswurzel(), QStringLiteral("Bilder"));
    if (!wurzelbilder.isEmpty() && QFileInfo(wurzelbilder).isDir()) {
        if (const QString p = datei_in_unterordnern(wurzelbilder, name); !p.isEmpty())
            return p;
        if (const QString p = datei_in(wurzelbilder, name); !p.isEmpty())
            return p;
    }
    return QString();
}

void bild_skalieren_extern(int breite, int& hoehe)
{
    Allgemein& a = allgemein();
    if (a.Bild_original.isNull())
        return;
    const int minhoehe = textzahl::ganz(textzahl::val(INI::ini_lesen(kontext().programmIni(), QStringLiteral("Ansicht"),
                                                                     QStringLiteral("Bildminhoehe"), QStringLiteral("2000"))));
    if (hoehe < minhoehe)
        hoehe = minhoehe;
    const double bw = a.Bild_original.width() * print::TwipsPerPixel;
    const double bh = a.Bild_original.height() * print::TwipsPerPixel;
    double f = std::min(breite / bw, hoehe / bh);
    if (f > 1)
        f = 1;
    // Without transparency, smoothly to the box, in memory: the same picture a round trip through
    // picture files gave.
    const QSize ziel(std::max(1, int(std::lround(a.Bild_original.width() * f))),
                     std::max(1, int(std::lround(a.Bild_original.height() * f))));
    std::deque<Skaliert>& s = bildspeicher().skaliert;
    const qint64 quelle = a.Bild_original.cacheKey();
    const auto it = std::find_if(s.begin(), s.end(), [&](const Skaliert& e) { return e.quelle == quelle && e.ziel == ziel; });
    if (it != s.end()) {
        a.Imagebild = it->bild;
    } else {
        a.Imagebild = a.Bild_original.convertToFormat(QImage::Format_RGB32)
                          .scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        merken(s, Skaliert{quelle, ziel, a.Imagebild});
    }
    if (!a.Imagebild.isNull())
        a.Bild_original = a.Imagebild;
}

namespace {

// Where a colour table goes into an RTF text: after the font table when there is one, else after
// the "\\rtf1" word that opens the text.
qsizetype farbtabelle_stelle(const QString& t)
{
    const qsizetype fonts = t.indexOf(QStringLiteral("{\\fonttbl"));
    if (fonts >= 0) {
        int tiefe = 0;
        for (qsizetype i = fonts; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == u'\\') {
                ++i;  // an escaped brace or backslash counts for nothing
            } else if (c == u'{') {
                ++tiefe;
            } else if (c == u'}' && --tiefe == 0) {
                return i + 1;
            }
        }
    }
    const qsizetype kopf = t.indexOf(QStringLiteral("\\rtf"));
    if (kopf < 0)
        return 0;
    qsizetype i = kopf + 4;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    return i < t.size() && t.at(i) == u' ' ? i + 1 : i;
}

}  // namespace

QString rtf_skalieren(QString& text, double faktor)
{
    // 1.-2. Through the rich-text layer: blank text gives "", else the text as RTF (RTF is read
    // for its plain text alone, plain text made RTF through a document).
    const bool istRtf = rtf::isRtf(text);
    QTextDocument box;
    if (!istRtf)
        rtf::read(text, box);
    if (textzahl::trim(istRtf ? rtf::toPlain(text) : rtf::plainText(box)).trimmed().isEmpty()) {
        text.clear();
        return QString();
    }
    QString t = istRtf ? text : rtf::write(box);

    // 3. Font sizes (half points) times the factor.
    qsizetype pos = 0;
    while ((pos = t.indexOf(QStringLiteral("\\fs"), pos, Qt::CaseInsensitive)) >= 0) {
        const qsizetype start = pos + 3;
        qsizetype ende = t.size();
        const qsizetype back = t.indexOf(u'\\', start);
        const qsizetype blank = t.indexOf(u' ', start);
        if (back >= 0)
            ende = std::min(ende, back);
        if (blank >= 0)
            ende = std::min(ende, blank);
        if (start < t.size() && t[start] >= u'1' && t[start] <= u'9') {
            // The number itself ends at its last digit; what follows up to the token end stays.
            qsizetype zahlende = start;
            while (zahlende < ende && t[zahlende].isDigit())
                ++zahlende;
            const double n = t.mid(start, zahlende - start).toDouble();
            const QString neu = QString::number(textzahl::ganz64(std::floor(n * faktor)));
            t.replace(start, zahlende - start, neu);
            ende += neu.size() - (zahlende - start);
        }
        pos = std::max(ende, start);
    }
    // 4.-5. Underscores as blanks; paragraphs as line breaks, so a cell stays one paragraph.
    t.replace(u'_', u' ');
    t.replace(QStringLiteral("\\par"), QStringLiteral("\\line"));
    // 6. A colour table of black, red and navy when there is none, in the header where RTF wants
    // it, so the text stays RTF.
    if (!t.contains(QStringLiteral("\\colortbl")))
        t.insert(farbtabelle_stelle(t),
                 QStringLiteral("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"));
    text = t;
    return t;
}

}  // namespace Modul
