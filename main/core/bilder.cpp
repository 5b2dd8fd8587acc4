/*
 * Brings a picture record to the screen, starts its film or sound and saves pictures to files. A
 * record's number leads to its stored path, the path to a file searched for in the configured
 * folders, and the file to a label scaled into its frame. Geometry is passed in twips and turned
 * into pixels only when a widget is placed. Several functions take the path by reference and hand
 * back the one found or written, so callers go on with the changed value.
 */
#include "bilder.h"
#include "verknuepfung_auswahl.h"

#include "base/bilddatei.h"
#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/bild_satz.h"
#include "base/sprachemodul.h"
#include "container.h"
#include "fenster_aufrufen.h"
#include "mci_form.h"
#include "sys/gehalten.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}

// Picture record n; nullopt when there is none or no database is open.
std::optional<Saetze::Bild> bildLesen(qint64 n)
{
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return std::nullopt;
    try {
        return Saetze::Bilder::lesen(*d, n);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

}  // namespace

// Shrinks to fit and centres, but does not enlarge. In a box of 100 x 100 at 0,0 a picture of 400
// x 200 gets the factor 0.25 and becomes 100 x 50 at 0,25; one of 40 x 20 keeps its size and lands
// at 30,40. The unit does not matter as long as both arguments use the same one.
QRect Bild_einpassen_rechnen(QSize n, const QRect& box)
{
    // Guards the divisions below; an empty picture gives an empty rectangle at the box's corner.
    if (n.width() <= 0 || n.height() <= 0)
        return QRect(box.topLeft(), QSize(0, 0));
    const double s = std::min(double(box.width()) / n.width(), double(box.height()) / n.height());
    int w = n.width(), h = n.height();
    if (s <= 1) {
        w = int(std::lround(n.width() * s));
        h = int(std::lround(n.height() * s));
    }
    return QRect(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h);
}

// The "Bilder" entry wins; its default is the folder "Bilder" below the "CD-ROM" entry, which in
// turn falls back to the drive found.
QString Bilderordner()
{
    return INI::lesen(
        "Verzeichnisse", "Bilder",
        QDir::cleanPath(INI::lesen("Verzeichnisse", "CD-ROM", Dateienmodul::CD_Laufwerk()) + QStringLiteral("/Bilder")));
}

QString Soundordner()
{
    return INI::lesen("Verzeichnisse", "Sound", QDir::cleanPath(Dateienmodul::Programmordner() + QStringLiteral("/Sound")));
}

// Goes by the last four characters without regard to case; anything else, an empty path included,
// gives -1. The numbers are also the index into the icon table of Medienzeichen_setzen, so a new
// kind needs an icon there.
int Multimedia_art(const QString& pfad)
{
    const QString e = pfad.right(4).toUpper();
    if (e == QLatin1String(".AVI"))
        return 0;
    if (e == QLatin1String(".MID"))
        return 1;
    if (e == QLatin1String(".WAV"))
        return 2;
    return -1;
}

void Medienzeichen_setzen(QLabel* multimed, const QString& pfad)
{
    if (!multimed)
        return;
    const int art = Multimedia_art(pfad);
    if (art < 0) {
        multimed->hide();
        return;
    }
    // Film, MIDI music, sound.
    static const QStyle::StandardPixmap zeichen[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaVolume, QStyle::SP_MediaVolume};
    multimed->setPixmap(multimed->style()->standardIcon(zeichen[art]).pixmap(16, 16));
    multimed->setProperty("Art", art);
    multimed->show();
}

qint64 Bild_tag(const QWidget* bild)
{
    return Feld_tag(bild);
}
void Bild_tag_setzen(QWidget* bild, qint64 n)
{
    Feld_tag_setzen(bild, n);
}

// Finds its widgets by object name and copes with a window that lacks some of them. The label is
// filled while hidden and shown at the very end, when the text and the media sign already belong
// to the new record.
void Bild_anzeigen(QWidget& fenster, qint64 n)
{
    auto* bild = fenster.findChild<QLabel*>(QStringLiteral("Bild"));
    auto* rahmen = fenster.findChild<QWidget*>(QStringLiteral("Bildrahmen"));
    auto* multimed = fenster.findChild<QLabel*>(QStringLiteral("multimed"));
    auto* original = fenster.findChild<QLabel*>(QStringLiteral("Originaltext"));
    const std::optional<Saetze::Bild> b = bildLesen(n);
    if (!b) {
        if (bild) {
            bild->clear();
            bild->hide();
        }
        if (multimed)
            multimed->hide();
        Bild_tag_setzen(bild, 0);
        return;
    }
    if (original)
        original->setText(textzahl::trim(b->bildtext));
    QString bildpfad = Dateienmodul::Verzeichnis_von_Pfad(b->bildpfad) + textzahl::trim(b->bildfile);
    QString mcipfad = Dateienmodul::Verzeichnis_von_Pfad(b->mcipfad) + textzahl::trim(b->mcifile);
    // Without a file name the path would be a bare folder; emptied, it hides the media sign.
    if (textzahl::trim(b->mcifile).isEmpty())
        mcipfad.clear();
    bildpfad = Dateienmodul::Datei_suchen(bildpfad, Bilderordner());
    Bilder::Bilddatei_eintragen(n, bildpfad);
    Bild_tag_setzen(bild, n);
    if (bild) {
        // The frame's geometry is used for the label as it stands, so the two need the same parent
        // widget.
        const QRect r = rahmen ? rahmen->geometry() : bild->geometry();
        Bilder::Bild_platzieren(bild, Ui::pixelZuTwips(r.left()), Ui::pixelZuTwips(r.top()), Ui::pixelZuTwips(r.width()),
                                Ui::pixelZuTwips(r.height()), bildpfad, false);
    }
    if (!mcipfad.isEmpty())
        mcipfad = Dateienmodul::Datei_suchen(mcipfad, Soundordner(), 1);
    Medienzeichen_setzen(multimed, mcipfad);
    if (bild)
        bild->setVisible(true);
}

// Hands the text, file name and path to the MCI_Form dialog, whose factory gets no other access to
// them.
Medienauftrag& medienauftrag()
{
    static Medienauftrag a;
    return a;
}

// An empty pfad is filled from the record and stays filled for the caller; a given one is played
// even when the record is missing, with its file name as caption. With neither, nothing happens.
void Multimedia_abspielen(qint64 n, QString& pfad)
{
    QString datei, text;
    const std::optional<Saetze::Bild> b = bildLesen(n);
    if (pfad.isEmpty() && b)
        pfad = Dateienmodul::Datei_suchen(textzahl::trim(b->mcipfad) + textzahl::trim(b->mcifile), Soundordner(), 1);
    if (pfad.isEmpty())
        return;
    if (b) {
        text = b->mcitext;
        datei = b->mcifile;
    }
    if (!QFileInfo(sys::toSlashes(pfad)).isFile()) {
        Ui::ask(T(5219) + pfad);
        return;
    }
    // Must be set before Modal_zeigen, since the dialog reads it while being created.
    medienauftrag() = {text, datei.isEmpty() ? sys::fileNamePart(pfad) : datei, sys::toSlashes(pfad)};
    Modal_zeigen({QStringLiteral("MCI_Form"), 0, 0, 0});
}

std::function<void()>& Einzelbild_drucken()
{
    static std::function<void()> f;
    return f;
}

void Medienfenster_registrieren()
{
    if (Dialog_registriert(QStringLiteral("MCI_Form")))
        return;
    // The function runs at each opening and not now, so it sees the job of that moment.
    // Registering once is enough, and a second call returns above.
    Dialog_registrieren(QStringLiteral("MCI_Form"),
                        [](const Fensteraufruf&) -> QDialog* { return new MCI_Form(Container::instanz(), medienauftrag()); });
}

}  // namespace ZIVIR1

namespace Bilder {

using ZIVIR1::T;
using ZIVIR1::titel;

void Bilddatei_eintragen(qint64 n, QString& pfad)
{
    db::Database* kd = Datenbankmodul::offen().kd.get();
    if (!kd) {
        pfad = sys::toSlashes(pfad);
        return;
    }
    Bilddatei::eintragen(*kd, n, pfad, titel(), [] { Ui::Fenster_oben_halten(QApplication::activeWindow(), 0, 0); });
}

// Takes the box in twips. The label is hidden first, so the old picture is not seen in the new
// place. With an empty path or an unreadable file it is cleared and takes up the whole box, and
// sichtbar alone decides whether it is shown afterwards.
void Bild_platzieren(QLabel* bild, int left, int top, int width, int height, QString& pfad, bool sichtbar)
{
    if (!bild)
        return;
    bild->hide();
    if (!pfad.isEmpty())
        pfad = Dateienmodul::Datei_suchen(pfad, ZIVIR1::Bilderordner());
    const QRect box(Ui::twipsZuPixel(left), Ui::twipsZuPixel(top), Ui::twipsZuPixel(width), Ui::twipsZuPixel(height));
    if (pfad.isEmpty()) {
        bild->clear();
        bild->setGeometry(box);
        bild->setVisible(sichtbar);
        return;
    }
    const QImage img = sys::bildLesen(sys::toSlashes(pfad), true);
    if (img.isNull()) {
        Ui::ask(T(1028) + pfad, Ui::OK, Ui::Stopp, titel());
        bild->clear();
        bild->setGeometry(box);
        bild->setVisible(sichtbar);
        return;
    }
    bild->setScaledContents(true);
    bild->setPixmap(QPixmap::fromImage(img));
    const QSize natur(Ui::pixelZuTwips(img.width()), Ui::pixelZuTwips(img.height()));
    const QRect z = ZIVIR1::Bild_einpassen_rechnen(natur, QRect(left, top, width, height));
    // Keeps the unscaled size so that Bild_einpassen can work from it after a resize instead of
    // from the already shrunk label.
    bild->setProperty("Naturgroesse", natur);
    bild->setGeometry(Ui::twipsZuPixel(z.left()), Ui::twipsZuPixel(z.top()), Ui::twipsZuPixel(z.width()),
                      Ui::twipsZuPixel(z.height()));
    bild->setVisible(sichtbar);
    bild->update();
}

void Bild_einpassen(QLabel* bild, QWidget* rahmen)
{
    if (!bild || !rahmen)
        return;
    QSize natur = bild->property("Naturgroesse").toSize();
    // Without the property toSize gives an invalid size; then the pixmap's own size serves, and a
    // label without a picture stays as it is.
    if (!natur.isValid()) {
        const QPixmap p = bild->pixmap();
        if (p.isNull())
            return;
        natur = QSize(Ui::pixelZuTwips(p.width()), Ui::pixelZuTwips(p.height()));
    }
    const QRect g = rahmen->geometry();
    const QRect z = ZIVIR1::Bild_einpassen_rechnen(natur, QRect(Ui::pixelZuTwips(g.left()), Ui::pixelZuTwips(g.top()),
                                                                Ui::pixelZuTwips(g.width()), Ui::pixelZuTwips(g.height())));
    bild->setGeometry(Ui::twipsZuPixel(z.left()), Ui::twipsZuPixel(z.top()), Ui::twipsZuPixel(z.width()),
                      Ui::twipsZuPixel(z.height()));
}

namespace {

// The picture in the format of the file's ending; "" on success, else the error text.
QString schreiben(const QImage& bild, const QString& datei, int qualitaet)
{
    QByteArray format = QFileInfo(datei).suffix().toLower().toLatin1();
    // One name for both endings, so that the test for formats saved without an alpha channel below
    // catches "jpeg" too.
    if (format == "jpeg")
        format = "jpg";
    if (bild.isNull())
        return T(39755);
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return T(39756).arg(QString::fromLatin1(format));
    QImageWriter w(datei, format);
    w.setQuality(std::clamp(qualitaet, 0, 100));
    const QImage b = (format == "jpg" || format == "bmp") ? bild.convertToFormat(QImage::Format_RGB32) : bild;
    return w.write(b) ? QString() : w.errorString();
}

// Writes the picture through a temporary file beside the target and puts it in the target's place.
QString schreibenUeber(const QImage& bild, const QString& ziel, int qualitaet)
{
    // The temporary folder lies beside the target so that the final rename stays within one file
    // system. It is removed with its content when the function ends, whatever the result.
    const QFileInfo zi(ziel);
    QTemporaryDir tmp(zi.absolutePath() + QStringLiteral("/.kd-bild-XXXXXX"));
    if (!tmp.isValid())
        return QStringLiteral("%1: %2").arg(zi.absolutePath(), tmp.errorString());
    const QString zwischen = tmp.filePath(QStringLiteral("bild.") + zi.suffix());
    const QString fehler = schreiben(bild, zwischen, qualitaet);
    if (!fehler.isEmpty())
        return fehler;
    // QFile::rename does not overwrite, so the old file has to go first; this happens only after
    // the new one is completely written.
    QFile::remove(ziel);
    if (!QFile::rename(zwischen, ziel))
        return QStringLiteral("%1: cannot be written").arg(ziel);
    return QString();
}

}  // namespace

// Saves under the source's name in the target folder, with BMP turned into JPG: "Opa.bmp" becomes
// "Opa.JPG". True means the wanted format was written and pfad names it. False can still come with
// a changed pfad, when the BMP file was written instead, so callers have to look at pfad as well.
bool Bild_speichern(const QImage& bild, QString& pfad, const QString& zielordner)
{
    if (pfad.isEmpty())
        return false;
    const QString quelle = sys::toSlashes(pfad);
    QString typ = quelle.right(3).toUpper();
    if (typ == QLatin1String("BMP"))
        typ = QStringLiteral("JPG");
    QString name = sys::fileNamePart(quelle);
    const qsizetype punkt = name.lastIndexOf(u'.');
    // Keeps the dot, or adds one to a name without any, because the type is appended directly.
    name = punkt >= 0 ? name.left(punkt + 1) : name + QLatin1Char('.');
    const QString basis = sys::withTrailingSeparator(sys::toSlashes(zielordner)) + name;
    const QString ziel = basis + typ;
    // Only JPG takes its quality from the settings, 70 by default; values outside 0 to 100 are
    // limited in schreiben.
    const int qualitaet = typ == QLatin1String("JPG")
                              ? textzahl::ganz(textzahl::val(
                                    INI::lesen(QStringLiteral("Grafik"), QStringLiteral("JPG-Faktor"), QStringLiteral("70"))))
                              : 100;
    const QString fehler = schreibenUeber(bild, ziel, qualitaet);
    if (fehler.isEmpty()) {
        pfad = ziel;
        return true;
    }
    Ui::ask(T(39754) + fehler);
    // As without a converter: the picture stays a BMP file, unless that would replace the source.
    const QString bmp = basis + QStringLiteral("bmp");
    if (QFileInfo(bmp).absoluteFilePath() != QFileInfo(quelle).absoluteFilePath() && schreibenUeber(bild, bmp, 100).isEmpty())
        pfad = bmp;
    return false;
}

}  // namespace Bilder
