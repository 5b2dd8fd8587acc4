/*
 * Places a chart view inside its window, finds a zoom at which the document fits given limits, and
 * exports a chart to a file. Placement is reckoned in twips by a function without side effects and
 * turned back into pixels when applied; the scroll-bar result goes into one program-wide flag. The
 * export runs from the options dialog through the ini file to the save dialog and then to the
 * writer, which picks the scale by file kind. The question about a reduction reaches the writer as
 * a callback.
 */
#include "einpassen.h"

#include "chartdialoge.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "chart/output.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

namespace Flowchart {

// The top bar counts only together with a side bar: with hat_seitenleiste false both offsets stay
// 0, whatever kopfleiste holds. A hidden side bar gives no left offset but leaves the top one.
Flaeche flaeche_berechnen(QSize fenster, QSizeF dok, int seitenleiste, bool seitenleiste_sichtbar, int kopfleiste,
                          bool hat_seitenleiste)
{
    Flaeche f;
    int links = 0, oben = 0;
    if (hat_seitenleiste) {
        links = seitenleiste_sichtbar ? seitenleiste - 160 : 0;
        oben = std::max(0, kopfleiste - 100);
    }
    // one axis: centred in the free space when the document fits, else from the offset on
    auto achse = [](int frei, double dokument, int versatz, int& anfang, int& laenge) {
        // With 10000 free, a document of 4000 and an offset of 500, the view starts at 6000 / 2 +
        // 500 = 3500 and is 3880 long. A document of 12000 makes it start at 500 with a length of
        // 9880.
        if (frei > dokument) {
            anfang = int((frei - dokument) / 2 + versatz);
            laenge = int(dokument - 120);
        } else {
            anfang = versatz;
            laenge = frei - 120;
        }
    };
    const int frei_b = fenster.width() - links;
    const int frei_h = fenster.height() - oben;
    achse(frei_b, std::max(200.0, dok.width()), links, f.links, f.breite);
    achse(frei_h, std::max(200.0, dok.height()), oben, f.oben, f.hoehe);
    // An axis on which the document fits is always shorter than the free space less 120, so this
    // is true just when at least one axis had to be filled.
    f.rollbalken = f.breite >= frei_b - 120 || f.hoehe >= frei_h - 120;
    return f;
}

bool& rollbalken_gezeigt()
{
    static bool gezeigt = false;
    return gezeigt;
}

namespace {
// The document's extent in twips at the view's zoom, from its top-left corner (which may lie above
// or left of the origin) to its lower-right corner, wherever the view is scrolled.
QPointF ecke_in_twips(fc::ChartView* fc)
{
    const QRectF d = fc->chart()->docRect();
    // Both corners carry the same scroll offset, so the subtraction cancels it.
    const QPoint p = fc->docPtToClientPt(d.bottomRight()) - fc->docPtToClientPt(d.topLeft());
    const double t = sys::twipsPerPixel();
    return QPointF(p.x() * t, p.y() * t);
}
}  // namespace

void zeichenflaeche_anpassen(QWidget* fenster, fc::ChartView* fc, QWidget* kopfleiste, QWidget* seitenleiste)
{
    if (!fenster || !fc)
        return;
    const double t = sys::twipsPerPixel();
    const QPointF ecke = ecke_in_twips(fc);
    const Flaeche f =
        flaeche_berechnen(QSize(int(fenster->width() * t), int(fenster->height() * t)), QSizeF(ecke.x(), ecke.y()),
                          seitenleiste ? int(seitenleiste->width() * t) : 0, seitenleiste && seitenleiste->isVisible(),
                          kopfleiste ? int(kopfleiste->height() * t) : 0, seitenleiste != nullptr);
    // A very small window can give a length of 0 or less, so at least one pixel is kept each way.
    fc->setGeometry(int(f.links / t), int(f.oben / t), std::max(1, int(f.breite / t)), std::max(1, int(f.hoehe / t)));
    fc->showScrollers(f.rollbalken);
    rollbalken_gezeigt() = f.rollbalken;
}

int zoom_einpassen(fc::ChartView* fc, int hoehe_grenze, int breite_grenze)
{
    const int minzoom =
        textzahl::cint(textzahl::val(INI::lesen(QStringLiteral("Stammbaum"), QStringLiteral("Minzoom"), QStringLiteral("5"))));
    fc->setZoom(100);
    int z = fc->zoomToFit(1);
    // The search below only goes upward, so this start value is also the smallest result.
    z = std::clamp(z, std::max(1, minzoom), 100);
    for (int i = 0; i < 1000; ++i) {
        fc->setZoom(z + 1);
        const QPointF e = ecke_in_twips(fc);
        // Each step tries z + 1 and keeps it only if both sides fit: if 55 fits and 56 does not, z
        // stays 55.
        if (e.x() > breite_grenze || e.y() > hoehe_grenze || z + 1 >= 1000)
            break;
        ++z;
    }
    // The loop leaves the view at the zoom that failed, so the accepted one is set again.
    fc->setZoom(z);
    // from the document's top-left corner on
    fc->horizontalScrollBar()->setValue(fc->horizontalScrollBar()->minimum());
    fc->verticalScrollBar()->setValue(fc->verticalScrollBar()->minimum());
    return z;
}

int exportmassstab(const QSizeF& d)
{
    // The longer side decides: 6400 x 8000 gives 50, then 40. A side just above the limit, such as
    // 3201, rounds back to 100 and counts as no reduction.
    int m = 100;
    if (d.width() > 3200)
        m = std::min(m, int(std::lround(3200.0 / d.width() * 100)));
    if (d.height() > 3200)
        m = std::min(m, int(std::lround(3200.0 / d.height() * 100)));
    return m;
}

QString exportfilter(bool darstellung)
{
    const QString svg = Sprachemodul::Text_holen(20100) + QStringLiteral("|*.svg|");
    if (!darstellung)
        return QStringLiteral("BMP (*.bmp)|*.bmp|") + svg + QStringLiteral("GNX (*.GNX)|*.gnx");
    return QStringLiteral("JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|") + svg + Sprachemodul::Text_holen(20101) +
           QStringLiteral("|*.pdf|GNX (*.GNX)|*.gnx");
}

bool exportdarstellung_umschalten(bool, bool, fc::Chart* chart)
{
    // The two switches are ignored, so with a chart the export always offers the long filter list.
    return chart != nullptr;
}

bool grafik_schreiben(fc::Chart* chart, const QString& datei, const std::function<bool(int)>& verkleinern_fragen, QString* fehler,
                      const QString& abschnitt)
{
    const QString name = datei.trimmed();
    const QString art = fc::exportKind(name);
    if (!chart || art.isEmpty())
        return false;
    auto einstellung = [&](const char* schluessel) {
        return INI::lesen(abschnitt, QLatin1String(schluessel), QStringLiteral("0")) == u"1";
    };
    fc::RenderOptions o;
    o.background = einstellung("Export_Hintergrundfarbe");
    o.backgroundPicture = einstellung("Export_Hintergrundbild");
    double massstab = 1;
    if (art == u"png" || art == u"jpg" || art == u"bmp") {
        const int m = exportmassstab(chart->docRect().size());
        // Without a callback a needed reduction counts as refused. A side of 6400 gives m = 50,
        // asks about 50 percent and then writes at 0.5. Refusal leaves *fehler untouched, by which
        // the caller tells it from a failed write.
        if (m < 100 && !(verkleinern_fragen && verkleinern_fragen(100 - m)))
            return false;
        massstab = m / 100.0;
    }
    return fc::exportChart(*chart, name, massstab, o, fehler);
}

void grafik_exportieren(Aufrufer* fenster, fc::Chart* chart)
{
    if (!fenster || !chart)
        return;
    const QString ini = Programm::programmIni();
    const QString abschnitt = fenster->Name();
    const Programm::Zustand& zustand = fenster->Programmzustand();
    const QString titel = zustand.titel;
    // The dialog's answer comes back only through Grafik_speichern in the ini file: OK writes -1,
    // rejecting writes 0.
    Chartdialog_zeigen(QStringLiteral("FC_Grafikexportform"), fenster);
    if (INI::ini_lesen(ini, abschnitt, QStringLiteral("Grafik_speichern"), QStringLiteral("0")) != u"-1")
        return;
    const QString filter = exportfilter(exportdarstellung_umschalten(true, true, chart));
    const QString vorgabe = zustand.programmordner + QStringLiteral("/*.svg");
    QString name;
    for (;;) {
        QString angebot = INI::ini_lesen(ini, QStringLiteral("Grafikexport"), QStringLiteral("Dateipfad"), vorgabe);
        // Only a file that still exists is offered again; otherwise the program folder with the
        // pattern *.svg is used.
        if (!QFileInfo(angebot).isFile())
            angebot = vorgabe;
        const QFileInfo fi(angebot);
        const QString ordner = fi.isFile() ? fi.absoluteFilePath() : fi.absolutePath();
        const QString muster = QStringLiteral("*.") + (fi.suffix().isEmpty() ? QStringLiteral("svg") : fi.suffix().toLower());
        const std::optional<QString> wahl = Ui::speichernWaehlen(nullptr, Sprachemodul::Text_holen(2305), filter, ordner, muster);
        if (!wahl)
            return;
        name = wahl->trimmed();
        if (name.isEmpty())
            return;
        // Stored before the overwrite question, so that after Cancel the next round offers this
        // same file.
        INI::ini_schreiben(ini, QStringLiteral("Grafikexport"), QStringLiteral("Dateipfad"), name);
        if (!QFileInfo::exists(name))
            break;
        if (Ui::ask(Sprachemodul::Text_holen(233), Ui::OKAbbrechen, Ui::Stopp, titel, 2) == Ui::ErgOK)
            break;
    }
    // The chart-text kinds are exempt from the check for finite geometry; the other kinds stop
    // here before anything is written.
    if (fc::exportKind(name) != u"gnx" && fc::exportKind(name) != u"kdv" && !fc::geometryFinite(*chart)) {
        Ui::ask(Sprachemodul::Text_holen(26700), Ui::OK, Ui::Stopp, titel);
        return;
    }
    sys::BusyCursor sanduhr;
    QString fehler;
    const bool geschrieben = grafik_schreiben(
        chart, name,
        [&](int verkleinerung) {
            QString frage = Sprachemodul::Text_holen(4735);
            frage.replace(QStringLiteral("#SCALE#"), textzahl::str(qint64(verkleinerung)));
            return Ui::ask(frage, Ui::OKAbbrechen, Ui::Information, titel, 2) == Ui::ErgOK;
        },
        &fehler, abschnitt);
    // a refused reduction writes nothing and needs no message
    if (!geschrieben && !fehler.isEmpty())
        Ui::ask(Sprachemodul::Text_holen(26701) + name, Ui::OK, Ui::Stopp, titel);
}

}  // namespace Flowchart
