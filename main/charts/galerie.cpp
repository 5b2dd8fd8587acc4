/*
 * Manages the pages of picture galleries: their background box, their pictures, their storage and
 * the conversion of pages from older rows. A page is a chart with one ungrouped page box at the
 * back, which sets the document size, and groups for pictures, texts and headers above it. Groups
 * and members are told apart by marks such as "|GB|" or "|T|" in their userString. seite_speichern
 * removes the pictures before writing the text, so a page needs seitenbilder_laden afterwards to
 * show them again.
 */
#include "galerie.h"

#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"

#include "freierbaum.h"
#include "gruppen.h"
#include "kennung.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "main/core/navigation.h"
#include "print/document.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Flowchart {

namespace {

// An existing file of that path, its parts found without regard to case; "" when none.
QString datei_finden(const QString& pfad)
{
    if (pfad.trimmed().isEmpty())
        return {};
    const QString p = sys::PathResolver(Dateienmodul::Programmordner()).resolve(pfad.trimmed());
    return QFileInfo(p).isFile() ? p : QString();
}

QString galerieordner()
{
    return QStringLiteral("bmp/Galerie/");
}

// Stands in for incomplete rows: a blank name becomes Arial, a null size 8 points and a null
// colour 0, which is black. Sizes are raised to at least 1, because QFont accepts only point sizes
// above zero.
void box_schrift(fc::Box* b, const QString& name, const db::Value& groesse, bool fett, bool kursiv, bool unter, bool durch,
                 const db::Value& farbe)
{
    QFont f(name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed());
    f.setPointSizeF(groesse.isNull() ? 8.0 : std::max(1.0, groesse.toDouble()));
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setUnderline(unter);
    f.setStrikeOut(durch);
    b->font = f;
    const qint64 c = farbe.isNull() ? 0 : farbe.toInt();
    b->textColor = print::bgrColor(c);
}

}  // namespace

// An unknown kind gives no value rather than an empty title, so the caller can tell the two apart.
std::optional<QString> galerietitel(const QString& art, const QString& name)
{
    const QString a = art.trimmed();
    if (a == u"D")
        return Sprachemodul::T(3508) + name;
    if (a == u"F")
        return Sprachemodul::T(3509) + name;
    if (a == u"O")
        return Sprachemodul::T(3510) + name;
    if (a == u"U")
        return Sprachemodul::T(3511) + name;
    return std::nullopt;
}

std::optional<QString> seitentext(db::Database& db, qint64 n, int p)
{
    return Saetze::Diagramme::seitentext(db, n, p);
}

bool seite_vorhanden(db::Database& db, qint64 n, int p)
{
    return Saetze::Diagramme::seite_vorhanden(db, n, p);
}

bool galerie_hat_zeilen(db::Database& db, qint64 n)
{
    return Saetze::Diagramme::hat_seiten(db, n);
}

void galerie_verwerfen(Datenbankmodul::Offen& offen, qint64 n)
{
    if (db::Database* d = offen.datenbank())
        Saetze::Diagramme::galerie_loeschen(*d, n);
    // Runs even without an open database; only the deletion of the gallery rows depends on one.
    ZIVIR1::Navigation_loeschen(offen, QStringLiteral("Galerieform"), n, 0);
}

// The page box carries no mark of its own and is recognised by exclusion: tag 0, no group on
// either side and no "|" in its userString. That string holds at most a file path, so writing a
// "|" into it would make the page box unfindable.
bool ist_seitenbox(const fc::Box* b)
{
    return b && b->tag == 0 && !b->masterGroup() && !b->subordinateGroup() && !b->userString.contains(QLatin1Char('|'));
}

fc::Box* seitenbox(const fc::Chart& chart)
{
    for (fc::Box* b : chart.boxes())
        if (ist_seitenbox(b))
            return b;
    return nullptr;
}

QSizeF standardseite()
{
    const QString ini = Programm::programmIni();
    const double b =
        textzahl::val(INI::ini_lesen(ini, QStringLiteral("Galerie"), QStringLiteral("Standartbreite"), QStringLiteral("500")));
    const double h =
        textzahl::val(INI::ini_lesen(ini, QStringLiteral("Galerie"), QStringLiteral("Standarthoehe"), QStringLiteral("300")));
    // Each side falls back by itself: a stored width of 0 with a height of 400 gives 500 by 400.
    return QSizeF(b > 0 ? b : 500, h > 0 ? h : 300);
}

// Tries the page's own file, then the given name, then the bare file name in the gallery folder.
// If "d:/alt/bild.gif" is gone, "bmp/Galerie/bild.gif" is tried. A blank name stands for the
// default picture, and the result is empty when nothing is found.
QString hintergrund_suchen(const QString& seitenkennung, const QString& hintergrundbild)
{
    if (const QString s = datei_finden(seitenkennung); !s.isEmpty())
        return s;
    QString name = hintergrundbild.trimmed();
    if (name.isEmpty())
        name = galerieordner() + QStringLiteral("buch.gif");
    if (const QString s = datei_finden(name); !s.isEmpty())
        return s;
    return datei_finden(galerieordner() + sys::fileNamePart(name));
}

fc::Box* seitenbox_pruefen(fc::Chart& chart, const QString& hintergrundbild)
{
    fc::Box* s = seitenbox(chart);
    if (!s) {
        const QSizeF g = standardseite();
        s = chart.createBox(0, 0, g.width(), g.height());
        s->tag = 0;
        s->userString.clear();
        s->fillColor = Qt::white;
        s->toBack();
    }
    // A picture already present is kept, so this function can be called repeatedly without reading
    // the file again.
    if (s->picture.isNull()) {
        const QString datei = hintergrund_suchen(s->userString, hintergrundbild);
        const QImage bild = datei.isEmpty() ? QImage() : QImage(datei);
        if (!bild.isNull()) {
            s->picture = bild;
            s->picturePath = datei;
            // The file actually found is remembered in the userString, which is stored with the
            // page and tried first next time.
            s->userString = datei;
        }
    }
    s->boxStyle = 0;
    s->shadowX = s->shadowY = 0;
    s->fillColor = Qt::white;
    s->frameColor = Qt::white;
    s->picturePos = 4096;
    s->fitToPicture();
    s->MoveTo(0, 0);
    s->locked = true;
    s->toBack();
    // Measured after fitting and moving, so that the document ends exactly at the page box's right
    // and lower edges.
    const QRectF r = s->bounds();
    chart.setDocRect(QRectF(0, 0, r.right(), r.bottom()));
    s->update();
    return s;
}

void seitenbilder_laden(db::Database& db, fc::Chart& chart, const QString& hintergrundbild)
{
    for (fc::Box* b : chart.boxes())
        if (hat(b, "|B|")) {
            qint64 n = 0;
            tafel_fuellen(&db, b, n);
        }
    if (fc::Box* s = seitenbox(chart)) {
        // seitenbox_pruefen loads a file only into an empty picture, so clearing it here forces a
        // new search. A chart without a page box gets none from this function.
        s->picture = QImage();
        seitenbox_pruefen(chart, hintergrundbild);
    }
}

// Turns header groups into text groups, after which galeriemenue offers them the text menu. The
// group's mark and the members' marks are changed together, as both are looked up separately.
void kopfgruppen_umstellen(fc::Chart& chart)
{
    for (fc::Box* b : chart.boxes()) {
        if (!hat(b, "|GH|"))
            continue;
        b->userString.replace(QLatin1String("|GH|"), QLatin1String("|GT|"));
        if (fc::Group* g = b->subordinateGroup())
            for (fc::Box* m : g->memberBoxes())
                m->userString.replace(QLatin1String("|H|"), QLatin1String("|T|"));
    }
}

bool seite_speichern(db::Database& db, fc::Chart& chart, qint64 n, int p)
{
    temporaere_boxen_loeschen(chart);
    if (!Saetze::Diagramme::galerie(db, n))
        return false;
    std::vector<qint64> bilder;
    for (fc::Box* b : chart.boxes()) {
        // Picture numbers are read from the userString, which stays intact while the pictures are
        // removed.
        if (hat(b, "|B|"))
            bilder.push_back(fuehrende_zahl(b->userString));
        b->picture = QImage();
        b->picturePath.clear();
    }
    chart.backgroundPicture = QImage();
    chart.backgroundPath.clear();
    const QString text = chart.toText();
    Saetze::Diagramme::galerieseite_speichern(db, n, p, text, bilder);
    return true;
}

bool seite_einfuegen(db::Database& db, qint64 n, int p, const QString& text)
{
    if (!galerie_hat_zeilen(db, n))
        return false;
    Saetze::Diagramme::galerieseite_einfuegen(db, n, p, text);
    return true;
}

// Returns the page to show next. After page 5 of 5 is deleted the highest left is 4, so 4 is
// returned; while a page numbered p or higher remains, or none at all, p is returned.
int seite_loeschen(db::Database& db, qint64 n, int p)
{
    Saetze::Diagramme::galerieseite_loeschen(db, n, p);
    const std::optional<qint64> hoechste = Saetze::Diagramme::letzte_seite(db, n);
    if (hoechste && *hoechste < p)
        return int(*hoechste);
    return p;
}

// Takes the wished percentage but shrinks it until the picture fits to the right of x and below y.
// With faktor 100, x 1000, w 6000 and an area 4000 wide, the scale is 3000 / 6000 = 0.5. A
// position outside the area would give zero or less, hence the floor of 0.01.
double umwandlungsmassstab(int faktor, double x, double y, double w, double h, const QSizeF& flaeche)
{
    double s = faktor / 100.0;
    if (w > 0)
        s = std::min(s, (flaeche.width() - x) / w);
    if (h > 0)
        s = std::min(s, (flaeche.height() - y) / h);
    return std::max(s, 0.01);
}

void seite_umwandeln(db::Database& db, fc::Chart& chart, qint64 n, int p, const Umwandlungsumfeld& u)
{
    const std::vector<Saetze::Diagramme::Altbild> alle = Saetze::Diagramme::altbilder(db, n, p);
    // Stored positions are in twips and are divided by twips per pixel; 15 corresponds to 96 dpi
    // (1440 / 96).
    const double tx = u.twips_x > 0 ? u.twips_x : 15, ty = u.twips_y > 0 ? u.twips_y : 15;
    // picture rows
    for (const Saetze::Diagramme::Altbild& z : alle) {
        // Rows without a source picture are headers and are handled by the second loop.
        if (z.quelle == 0)
            continue;
        const std::optional<QString> bt = Saetze::Bilder::bildtext(db, z.quelle);
        if (!bt)
            continue;
        const QString bildtext = *bt;
        const QString datei = u.bilddatei ? u.bilddatei(z.quelle) : QString();
        const QImage bild = datei.isEmpty() ? QImage() : QImage(datei);
        // Without a readable picture there is no size to build from, so the row yields neither box
        // nor caption.
        if (bild.isNull())
            continue;
        // Pixels become twips here, to be scaled in the same unit as the area: 400 pixels are 6000
        // twips, and at scale 0.5 with tx 15 the box is 200 wide.
        const double w = bild.width() * 15.0, h = bild.height() * 15.0;
        const double s = umwandlungsmassstab(z.faktor, z.x, z.y, w, h, u.flaeche);
        fc::Box* box = chart.createBox(std::round(z.x / tx), std::round(z.y / ty), std::max(1.0, std::round(w * s / tx)),
                                       std::max(1.0, std::round(h * s / ty)));
        fc::Group* g = tafelgruppe_erstellen(&chart, QStringLiteral("|GB|"), QString(),
                                             QString::number(z.quelle) + QStringLiteral("|B|X0|Y0|"), box);
        box->shape = QStringLiteral("Rectangle");
        box->transparent = false;
        box->fillColor = Qt::white;
        box->frameColor = Qt::black;
        box->gradient = 0;
        box->shadowX = box->shadowY = 0;
        fc::Box* bildbox = nullptr;
        for (fc::Box* m : g->memberBoxes()) {
            m->shape = QStringLiteral("Rectangle");
            m->shadowX = m->shadowY = 0;
            m->transparent = true;
            m->picturePos = 1;
            m->locked = true;
            if (hat(m, "|B|"))
                bildbox = m;
        }
        const QString text = z.text.trimmed();
        box->toolTipText = text.isEmpty() ? bildtext : text;
        const QChar a = z.ausgabe.isEmpty() ? QChar() : z.ausgabe.at(0);
        // Code B takes the picture's own text, T the text of the row; with other codes, or a blank
        // text, no caption group is made.
        const QString beschriftung = a == u'B' ? bildtext : a == u'T' ? text : QString();
        if (beschriftung.isEmpty() || !bildbox)
            continue;
        const QRectF r = bildbox->bounds();
        fc::Box* kb = chart.createBox(10, 10, 140, 70);
        kb->shape = QStringLiteral("Rectangle");
        kb->transparent = true;
        kb->frameColor = Qt::transparent;
        fc::Group* k = tafelgruppe_erstellen(&chart, QStringLiteral("|GT|"), QString(), beschriftung, kb);
        for (fc::Box* m : k->memberBoxes()) {
            m->shape = QStringLiteral("Rectangle");
            m->boxStyle = 0;
            m->transparent = true;
            m->frameColor = Qt::transparent;
            if (!hat(m, "|T|"))
                continue;
            m->text = beschriftung + QLatin1Char(' ');
            m->textPlacement = fc::TextTop;
            box_schrift(m, z.font, z.groesse, z.fett, z.kursiv, z.unter, z.durch, z.farbe);
            const double breite = std::max(1.0, r.width());
            // Text and font must be set before this, since the height is measured from them at the
            // picture's width.
            kb->SetSize(breite, std::max(1.0, std::ceil(m->heightForWidth(breite))));
        }
        kb->MoveTo(r.left(), r.bottom());
    }
    // header rows: a header group with a text member holding the header text
    for (const Saetze::Diagramme::Altbild& z : alle) {
        if (z.quelle != 0)
            continue;
        const QString text = z.text.trimmed();
        fc::Box* kb = chart.createBox(10, 10, 140, 70);
        kb->shape = QStringLiteral("Rectangle");
        kb->transparent = true;
        kb->frameColor = Qt::transparent;
        fc::Group* k = tafelgruppe_erstellen(&chart, QStringLiteral("|GH|"), QString(), text, kb);
        for (fc::Box* m : k->memberBoxes()) {
            m->shape = QStringLiteral("Rectangle");
            m->boxStyle = 0;
            m->transparent = true;
            m->frameColor = Qt::transparent;
            if (!hat(m, "|H|"))
                continue;
            // The three blanks serve the measuring only and widen the box; the plain text is put
            // back afterwards. A measured width of 180.4 gives 181 + 20 = 201.
            m->text = text + QStringLiteral("   ");
            box_schrift(m, z.font, z.groesse, z.fett, z.kursiv, z.unter, z.durch, z.farbe);
            m->textPlacement = fc::TextTop;
            const QSizeF eine = m->oneLineSize();
            m->text = text;
            m->textPlacement = fc::TextMiddle;
            kb->SetSize(std::ceil(eine.width()) + 20, std::max(1.0, std::ceil(eine.height())));
        }
        kb->MoveTo(std::round(z.x / tx), std::round(z.y / ty));
    }
    for (fc::Box* b : chart.boxes()) {
        qint64 nr = 0;
        tafel_fuellen(&db, b, nr);
    }
}

// A click on a member or on the master leads to the same master box. In view mode, or for a box in
// no group such as the page box, the master is null; a group with an unknown mark gives an empty
// menu name together with its master.
Galeriemenue galeriemenue(fc::Box* box, bool bearbeiten)
{
    if (!bearbeiten)
        return {QStringLiteral("R_Menu_Galerie"), nullptr};
    fc::Box* master = nullptr;
    if (box && box->masterGroup())
        master = box->masterGroup()->MainObject();
    else if (box && box->subordinateGroup())
        master = box;
    if (!master)
        return {QStringLiteral("R_Menu_Galerie_Edit"), nullptr};
    const QString art = master->userString.left(4);
    if (art == u"|GT|")
        return {QStringLiteral("R_Menu_Galerie_Text"), master};
    if (art == u"|GB|")
        return {QStringLiteral("R_Menu_Galerie_Bild"), master};
    if (art == u"|GH|")
        return {QStringLiteral("R_Menu_Galerie_Header"), master};
    return {QString(), master};
}

}  // namespace Flowchart
