/*
 * Builds, copies, sizes, refreshes and deletes groups of chart boxes: a master whose userString
 * starts with a four-character kind such as |GP|, and attached members marked |P|, |B|, |T| or
 * |H|. Tags in these strings hold both the content and the places of the members as percentages of
 * the master. gruppenmitglieder_anordnen writes the places and gruppenbilder_laden attaches the
 * members by them again. gruppen_auffrischen runs the whole chain for a group: style, pictures and
 * places, texts, and last the size if a text no longer fits.
 */
#include "gruppen.h"

#include "kennung.h"
#include "stil.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/bilder.h"
#include "base/saetze/personen.h"
#include "db/db.h"
#include "main/core/bilder.h"
#include "formen.h"
#include "genealogy/tafeltext.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "sys/gehalten.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace Flowchart {

// Takes over size, look, content and tags of q, while z stays where it is: its position is saved
// first and set again after the size has changed. As userString goes along, the copy stands for
// the same record as the source.
void tafeleigenschaften_kopieren(const fc::Box* q, fc::Box* z)
{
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

// Rebuilds the group box by box, attaching each copied member by its percent place in the old
// master. With a master from 10 to 210 and a member from 30 to 110, left is 100 * 20 / 200 = 10
// and right is 100 - 100 * 100 / 200 = 50. The new boxes start at a dummy place, and the master
// goes to the source's place last, once its members are attached.
fc::Group* tafelgruppe_kopieren(fc::Chart* chart, const fc::Group* alt)
{
    if (!chart || !alt)
        return nullptr;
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
        // Right and bottom are measured from the far edge, so that truncating widens a member
        // inside the master instead of narrowing it: an edge at 49.5 percent gives 100 -
        // trunc(50.5) = 50.
        const double rr = 100 - std::trunc(100 * (mr.right() - r.right()) / mr.width());
        const double bb = 100 - std::trunc(100 * (mr.bottom() - r.bottom()) / mr.height());
        g->attach(n, l, t, rr, bb);  // clamps to 0-255
    }
    m->MoveTo(mr.x(), mr.y());
    return g;
}

// Deletes the selected boxes together with their whole groups. Only -1 in ohne_frage skips the
// question; otherwise a missing callback counts as a no. The result is true once the deletion was
// allowed, even if nothing was selected.
bool gruppen_loeschen(fc::Chart* chart, int ohne_frage, const std::function<bool()>& fragen)
{
    if (!chart)
        return false;
    if (ohne_frage != -1 && !(fragen && fragen()))
        return false;
    const std::vector<fc::Box*> auswahl = chart->selectedBoxes();
    for (fc::Box* b : auswahl) {
        b->tag = -1;
        b->setSelected(false);
    }
    // The next marked box is searched anew after each deletion, because a group takes its other
    // marked boxes with it and the saved selection may then point to deleted ones. A member finds
    // its group through masterGroup, a master through subordinateGroup.
    while (fc::Box* b = chart->FindBox(-1)) {
        fc::Group* g = b->masterGroup() ? b->masterGroup() : b->subordinateGroup();
        if (!g) {
            chart->deleteBox(b);  // in no group: the box alone
            continue;
        }
        for (fc::Box* m : g->memberBoxes())
            chart->deleteBox(m);
        chart->deleteBox(g->MainObject());
    }
    return true;
}

// Moves the selection from a clicked member to the master of its group. A box whose own string
// starts with |G is a master itself and is left alone. On a read-only chart the members are still
// deselected, but the master is not selected.
void gruppe_gewaehlt(fc::Chart& chart, fc::Box* b)
{
    fc::Group* g = b ? b->masterGroup() : nullptr;
    if (!g || b->userString.startsWith(QLatin1String("|G")))
        return;
    for (fc::Box* m : g->memberBoxes())
        if (m->userString != g->MainObject()->userString)
            m->setSelected(false);
    if (!chart.readOnly())
        g->MainObject()->setSelected(true);
}

// Reads the RTF into a text document and writes its text with tags for bold, italic and underline.
// A tag is written only where a format changes from one fragment to the next. The state is kept
// across paragraphs, so a bold run over two of them stays one run with the line break inside.
QString rtf_in_tafeltext(const QString& text)
{
    QTextDocument doc;
    rtf::read(text, doc);
    QString out;
    bool b = false, i = false, u = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin())
            out += QStringLiteral("\r\n");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            const bool nb = c.fontWeight() >= QFont::Bold, ni = c.fontItalic(), nu = c.fontUnderline();
            if (b && !nb)
                out += QStringLiteral("</b>");
            if (i && !ni)
                out += QStringLiteral("</i>");
            if (u && !nu)
                out += QStringLiteral("</u>");
            if (!b && nb)
                out += QStringLiteral("<b>");
            if (!i && ni)
                out += QStringLiteral("<i>");
            if (!u && nu)
                out += QStringLiteral("<u>");
            b = nb;
            i = ni;
            u = nu;
            QString s = f.text();
            // Qt keeps a forced line break inside a paragraph as U+2028; it becomes the same break
            // as the end of a paragraph.
            s.replace(QChar(0x2028), QStringLiteral("\r\n"));
            out += s;
        }
    }
    return out;
}

}  // namespace Flowchart

namespace Flowchart {

// Brings a percent place back into 0 to 100 and gives it at least 50 percent where an edge had to
// be corrected. Left -10 and right 30 become 0 and 50; 120 and 150 become 50 and 100; 80 and 130
// become 50 and 100. A place already in range is not widened, however narrow. The negative right
// and bottom edges come first, so the later steps can still raise them.
Platz platz_begrenzen(Platz p)
{
    if (p.r < 0)
        p.r = 0;
    if (p.b < 0)
        p.b = 0;
    if (p.l < 0) {
        p.l = 0;
        if (p.r < 50)
            p.r = 50;
    }
    if (p.t < 0) {
        p.t = 0;
        if (p.b < 50)
            p.b = 50;
    }
    if (p.l > 100) {
        p.l = 50;
        p.r = 100;
    }
    if (p.t > 100) {
        p.t = 50;
        p.b = 100;
    }
    if (p.r > 100) {
        p.r = 100;
        if (100 - p.l < 50)
            p.l = 50;
    }
    if (p.b > 100) {
        p.b = 100;
        if (100 - p.t < 50)
            p.t = 50;
    }
    return p;
}

// Stores where a member now lies in its master, as limited percentages. Masters and boxes without
// a group are ignored. A person keeps the place in its own string, while a picture or text writes
// it into the master's string, which is where gruppenbilder_laden looks for it.
void gruppenmitglieder_anordnen(fc::Box* box, int modus)
{
    if (!box || box->subordinateGroup() || !box->masterGroup())
        return;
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
        // The plus tags hold the person's place beside a picture, the minus tags its place without
        // one. Modus 1 writes the plus set and fills the minus set only when it is still missing;
        // any other modus writes the minus set alone.
        if (modus == 1) {
            schreiben(box, "|%L+", "|%T+", "|%R+", "|%B+");
            if (!kennungwert_lesen(k, QStringLiteral("|%L-")).isEmpty())
                return;
        }
        schreiben(box, "|%L-", "|%T-", "|%R-", "|%B-");
    } else if (k.contains(QLatin1String("|B|"))) {
        schreiben(master, "|%BL", "|%BT", "|%BR", "|%BB");
    } else if (k.contains(QLatin1String("|T|"))) {
        schreiben(master, "|%L+", "|%T+", "|%R+", "|%B+");
    }
}

}  // namespace Flowchart

namespace Flowchart {

namespace {

// A percent value of a tag, rounded to a whole number from 0 to 255.
int prozent(const fc::Box* b, const char* code)
{
    const double v = textzahl::val(kennungwert_lesen(b->userString, QLatin1String(code)));
    return int(std::clamp(std::round(v), 0.0, 255.0));
}

// Attaches b again at the percentages found in the tags of quelle, which may be the member itself
// or the master. It is detached first so that the new place replaces the old attachment.
void anheften(fc::Group* g, fc::Box* b, const fc::Box* quelle, const char* l, const char* t, const char* r, const char* u)
{
    g->detach(b);
    g->attach(b, prozent(quelle, l), prozent(quelle, t), prozent(quelle, r), prozent(quelle, u));
}

QString programmordner()
{
    return Dateienmodul::Programmordner();
}

QString platzhalter()
{
    const QString ordner = programmordner() + QStringLiteral("/bmp/prog/");
    return Dateienmodul::Datei_suchen(ordner + QStringLiteral("bildfehlt.gif"), ordner, 0);
}

void bild_setzen(fc::Box* b, const QString& datei)
{
    b->picturePath = datei;
    b->picture = datei.isEmpty() ? QImage() : QImage(datei);
    b->picturePos = 1;
}

// No database, a number that is not positive, a missing row and a database error all end as
// nullopt, so that callers need a single test.
std::optional<std::pair<QString, QString>> bildsatz(db::Database* db, qint64 nummer)
{
    if (!db || nummer <= 0)
        return std::nullopt;
    try {
        const std::optional<Saetze::Bilder::Ablage> a = Saetze::Bilder::ablage(*db, nummer);
        if (!a)
            return std::nullopt;
        return std::make_pair(a->pfad, a->datei);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

// Returns 0 for a person without a picture as well as after a failed query; gruppenbilder_laden
// treats both as no picture.
qint64 personenbild(db::Database* db, qint64 person)
{
    if (!db)
        return 0;
    try {
        return Saetze::Personen::bild(*db, person).value_or(0);
    } catch (const db::Error&) {
        return 0;
    }
}

QString ohne_auszeichnung(QString t)
{
    for (const char* m : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
        t.remove(QLatin1String(m));
    return t.trimmed();
}

}  // namespace

// Makes the given box the master of a new group and creates the members its kind asks for. For
// |GP| and |GB|, bild is the string of the picture box; for |GT| and |GH| it is the text itself.
// Any other kind yields a group without members.
fc::Group* tafelgruppe_erstellen(fc::Chart* chart, const QString& art, const QString& mitglied, const QString& bild,
                                 fc::Box* master)
{
    if (!chart || !master)
        return nullptr;
    master->userString = art;
    fc::Group* g = chart->createGroup(master);
    const QString kind = art.left(4);
    if (kind == u"|GP|") {
        fc::Box* p = chart->createBox(0, 0, 25, 100);
        p->userString = mitglied;
        p->tag = fuehrende_zahl(mitglied);
        const QString vorne = bild.section(QLatin1Char('|'), 0, 0);
        // A minus sign before the first bar, as in -1|B|, means no picture box, and the person
        // takes the full width. With 12|B| the picture is attached from 10 to 80 percent across
        // and the person from 0 to 75.
        if (!bild.isEmpty() && !vorne.contains(QLatin1Char('-'))) {
            fc::Box* b = chart->createBox(0, 0, 100, 100);
            b->userString = bild;
            g->attach(b, 10, 0, 80, 90);
            g->attach(p, 0, 0, 75, 100);
        } else {
            g->attach(p, 0, 0, 100, 100);
        }
        p->font = chart->chartFont;
    } else if (kind == u"|GB|") {
        fc::Box* b = chart->createBox(0, 0, 100, 100);
        b->shadowX = b->shadowY = 0;
        b->userString = bild;
        g->attach(b, 0, 0, 100, 100);
        b->picturePos = 1;
    } else if (kind == u"|GT|") {
        fc::Box* t = chart->createBox(0, 0, 100, 100);
        // The tag string keeps the RTF as it came, and only the shown text is converted.
        t->userString = QStringLiteral("|T|") + bild;
        t->text = rtf_in_tafeltext(bild);
        t->textPlacement = fc::TextTop;
        t->font = chart->chartFont;
        g->attach(t, 0, 0, 100, 100);
    } else if (kind == u"|GH|") {
        // a header of an older page: its text member, as for a text group, so the text survives
        fc::Box* t = chart->createBox(0, 0, 100, 100);
        t->userString = QStringLiteral("|H|") + bild;
        t->text = bild;
        t->textPlacement = fc::TextTop;
        t->font = chart->chartFont;
        g->attach(t, 0, 0, 100, 100);
    }
    master->mnpHandlesMask = 510;
    master->MoveTo(master->pos().x(), master->pos().y());
    return g;
}

// Fills a box according to its tag. nummer works both ways: for a person a value other than 0
// chooses whom to show, and 0 is replaced by the number leading the tags; for a picture it is
// always overwritten from the tags. Callers working through several boxes must therefore reset it
// to 0 for each. Text and header boxes keep their text and only lose the tooltip.
void tafel_fuellen(db::Database* db, fc::Box* box, qint64& nummer)
{
    if (!box)
        return;
    QString& k = box->userString;
    if (hat(box, "|P|")) {
        QString tu = kennungwert_lesen(k, QStringLiteral("|TU"));
        // The setting is used only for a box without its own |TU value and is then written into
        // the box, so the next filling reads it from there.
        if (!k.contains(QLatin1String("|TU"))) {
            tu = INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), QStringLiteral("8DEHO"));
            k = kennungwert_setzen(k, QStringLiteral("|TU"), tu);
        }
        if (nummer == 0)
            nummer = fuehrende_zahl(k);
        QString text = db ? ZIVIR1::Tafeltext_bilden(*db, nummer, ZIVIR1::Textumfang_lesen(tu), true) : QString();
        if (text.isEmpty())
            text = QStringLiteral(" ");
        box->text = text;
        box->toolTipText = ohne_auszeichnung(text);
    } else if (hat(box, "|B|")) {
        nummer = fuehrende_zahl(k);
        // Number 0 clears the picture. A positive number looks for the stored file, and a negative
        // one or a file not found leads to the placeholder. If the placeholder is missing too, the
        // box keeps the picture it has.
        if (nummer == 0) {
            bild_setzen(box, QString());
        } else {
            QString datei;
            if (nummer > 0)
                if (const auto satz = bildsatz(db, nummer))
                    datei = Dateienmodul::Datei_suchen(Dateienmodul::Verzeichnis_von_Pfad(satz->first) + satz->second.trimmed(),
                                                       ZIVIR1::Bilderordner(), 1);
            if (datei.isEmpty())
                datei = platzhalter();
            if (!datei.isEmpty())
                bild_setzen(box, datei);
        }
    } else if (hat(box, "|T|") || hat(box, "|H|")) {
        box->toolTipText.clear();
    }
    box->update();
}

// Loads the master's own picture, then settles which members exist and where they lie; the first
// member of each kind counts. In a group with a person, the picture box is present only if the
// picture number is not 0 and the master carries |%B.J. It is created or deleted to match, and the
// person changes between its plus and minus places.
void gruppenbilder_laden(db::Database* db, fc::Group* g, fc::Chart* chart)
{
    if (!g || !chart)
        return;
    fc::Box* master = g->MainObject();
    fc::Box *bild = nullptr, *person = nullptr, *text = nullptr;
    for (fc::Box* b : g->memberBoxes()) {
        if (hat(b, "|B|")) {
            if (!bild)
                bild = b;
        } else if (hat(b, "|P|")) {
            if (!person)
                person = b;
        } else if (hat(b, "|T|")) {
            if (!text)
                text = b;
        }
    }

    // the master's own picture
    QString eigen = kennungwert_lesen(master->userString, QStringLiteral("|%G"));
    if (eigen.isEmpty()) {
        master->picture = QImage();
        master->picturePath.clear();
    } else {
        eigen = apppath_aufloesen(eigen, programmordner());
        QString datei = eigen;
        // If the stored path is no file, its last part is looked for in the program's bmp/baum
        // folder, so D:\\bilder\\eiche.jpg is tried there as eiche.jpg. If that fails as well, the
        // master's present picture stays.
        if (!QFileInfo(datei).isFile()) {
            datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
            datei = programmordner() + QStringLiteral("/bmp/baum/") + datei.section(QLatin1Char('/'), -1);
        }
        if (QFileInfo(datei).isFile()) {
            master->picturePath = datei;
            master->picture = sys::bildLesen(datei);
        }
    }

    const bool zeigen = master->userString.contains(QLatin1String("|%B.J"));
    if (!person) {
        if (bild) {
            // Without a person, a picture that is not to be shown or has no row is deleted only in
            // a |GP| group; in other kinds the box stays where it is.
            if (zeigen && bildsatz(db, fuehrende_zahl(bild->userString))) {
                anheften(g, bild, master, "|%BL", "|%BT", "|%BR", "|%BB");
                bild->toFront();
            } else if (hat(master, "|GP|")) {
                chart->deleteBox(bild);
            }
        } else if (text) {
            anheften(g, text, master, "|%L+", "|%T+", "|%R+", "|%B+");
        }
    } else {
        const qint64 p = fuehrende_zahl(person->userString);
        // A person number of 0 gives -1 rather than 0, so the test below still provides a picture
        // box when the master wants pictures.
        const qint64 nummer = p != 0 ? personenbild(db, p) : -1;
        if (nummer != 0 && zeigen) {
            if (!bild) {
                bild = chart->createBox(10, 10, 10, 10);
                bild->userString = QString::number(nummer) + QStringLiteral("|B|");
                qint64 n = 0;
                tafel_fuellen(db, bild, n);
            }
            anheften(g, person, person, "|%L+", "|%T+", "|%R+", "|%B+");
            anheften(g, bild, master, "|%BL", "|%BT", "|%BR", "|%BB");
            // The picture is raised last and so lies above the person where the two overlap.
            person->toFront();
            bild->toFront();
        } else {
            if (bild)
                chart->deleteBox(bild);
            anheften(g, person, person, "|%L-", "|%T-", "|%R-", "|%B-");
            person->toFront();
        }
    }
    master->MoveTo(master->pos().x(), master->pos().y());
}

namespace {

// No more narrowing steps than this, whatever the text measuring does.
constexpr int kHoechstschritte = 1000;

// Looks for the narrowest width at which the text needs no more height than at the present width.
// The width falls by 10 until the text no longer fits; adding 20 then goes back to the last
// fitting width with 10 to spare. If 100 fits and 90 does not, the box becomes 110 wide. When no
// limit is found above 10, it ends at 100 by 50.
void person_min(fc::Box* m)
{
    if (fuehrende_zahl(m->userString) == 0)
        m->text = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QStringLiteral("N.N."));
    double w = m->bounds().width();
    double h = m->heightForWidth(w);
    m->SetSize(w, h);
    for (int schritt = 0; m->heightForWidth(w) <= h; ++schritt) {
        w -= 10;
        if (w < 10 || schritt >= kHoechstschritte) {
            w = 80;
            h = 50;
            break;
        }
    }
    m->SetSize(w + 20, h);
}

void text_min(fc::Box* m)
{
    const int platz = m->textPlacement;
    m->textPlacement = fc::TextOneLine;
    m->SetSize(1000, 10);
    const QSizeF zeile = m->oneLineSize();
    double w = zeile.width(), h = zeile.height();
    m->SetSize(w, h + 20);
    double zugabe = 20;
    bool gefunden = false;
    for (int schritt = 0; schritt < 2 * kHoechstschritte && !gefunden; ++schritt) {
        if (h + zugabe < m->heightForWidth(w)) {
            gefunden = true;
            break;
        }
        w -= 10;
        if (w < 10) {
            zugabe -= 20;
            w = 1000;
            if (zugabe < 0)
                break;
        }
    }
    if (!gefunden) {
        w = 80;
        h = 50;
    }
    m->textPlacement = platz;
    m->SetSize(w + 20, h);
    m->fitHeightToText();
}

}  // namespace

namespace {
// A member whose text needs more height than it has.
bool texte_passen_nicht(const fc::Group* g)
{
    // The tolerance of half a unit keeps rounding differences from counting as a text that does
    // not fit.
    for (const fc::Box* b : g->memberBoxes())
        if (!b->text.isEmpty() && b->heightForWidth(b->bounds().width()) > b->bounds().height() + 0.5)
            return true;
    return false;
}
}  // namespace

// A percentage of 70, 50, 30 or 10 scales picture groups only. \"gleich\" gives a picture its full
// size and a person group the fixed size of the settings. \"min\" shrinks the first member of the
// group's kind to its content and derives the master from it. Any other modus changes nothing.
void tafelgroesse_anpassen(fc::Group* g, const QString& modus)
{
    if (!g)
        return;
    fc::Box* master = g->MainObject();
    const QString art = master->userString.left(4);
    const char* code = art == u"|GB|"   ? "|B|"
                       : art == u"|GP|" ? "|P|"
                       : art == u"|GT|" ? "|T|"
                       : art == u"|GH|" ? "|H|"
                                        : nullptr;
    fc::Box* mitglied = nullptr;
    if (code)
        for (fc::Box* b : g->memberBoxes())
            if (hat(b, code)) {
                mitglied = b;
                break;
            }

    auto bilder_skalieren = [&](int anteil) {
        for (fc::Box* b : g->memberBoxes()) {
            if (!hat(b, "|B|") || b->picture.isNull())
                continue;
            // The size always comes from the image, not from the box, so repeated scaling does not
            // add up. An image of 800 by 600 at 50 percent gives 400 by 300; with |X 10 and |Y 5
            // as margins the master becomes 420 by 310.
            b->SetSize(b->picture.width() * anteil / 100.0, b->picture.height() * anteil / 100.0);
            const double x = textzahl::val(kennungwert_lesen(b->userString, QStringLiteral("|X")));
            const double y = textzahl::val(kennungwert_lesen(b->userString, QStringLiteral("|Y")));
            master->SetSize(b->bounds().width() + 2 * x, b->bounds().height() + 2 * y);
        }
    };
    if (modus == u"70" || modus == u"50" || modus == u"30" || modus == u"10") {
        if (art == u"|GB|")
            bilder_skalieren(modus.toInt());
        return;
    }
    if (modus == u"gleich") {
        if (art == u"|GB|") {
            bilder_skalieren(100);
        } else if (art == u"|GP|") {
            const QString a = QStringLiteral("Stammbaumform_Tafel");
            // The _var entry goes before the plain one, and 200 by 100 applies when neither is
            // set.
            const double w = textzahl::val(INI::lesen(a, QStringLiteral("FIXBreite_var"),
                                                      INI::lesen(a, QStringLiteral("FIXBreite"), QStringLiteral("200"))));
            const double h = textzahl::val(
                INI::lesen(a, QStringLiteral("FIXHoehe_var"), INI::lesen(a, QStringLiteral("FIXHoehe"), QStringLiteral("100"))));
            master->SetSize(w, h);
            master->MoveTo(master->pos().x(), master->pos().y());
        }
        return;
    }
    if (modus != u"min" || !mitglied)
        return;
    const QRectF mr = master->bounds(), br = mitglied->bounds();
    // The member's share of the master must be taken before the member shrinks. A member 150 wide
    // in a master of 200 has 0.75; shrunk to 90, it leads to a master of 90 / 0.75 = 120.
    const double sw = std::round(br.width() / mr.width() * 100) / 100;
    const double sh = std::round(br.height() / mr.height() * 100) / 100;
    if (art == u"|GB|")
        mitglied->fitToPicture();
    else if (art == u"|GP|")
        person_min(mitglied);
    else
        text_min(mitglied);
    if (sw > 0 && sh > 0)
        master->SetSize(mitglied->bounds().width() / sw, mitglied->bounds().height() / sh);
}

// Restyles and refills the groups of one kind: the selected ones, or all of them when alle is -1.
// They are collected and marked in userData first, and the mark is cleared again both on
// cancelling and when a group's turn comes.
void gruppen_auffrischen(db::Database* db, const QString& fenster, fc::Chart* chart, const QString& art, const QString& stil,
                         int alle)
{
    if (!chart)
        return;
    std::vector<fc::Group*> markiert;
    for (fc::Group* g : chart->groups()) {
        fc::Box* m = g->MainObject();
        if ((m->isSelected() || alle == -1) && m->userString.left(4) == art) {
            m->userData = 1;
            markiert.push_back(g);
        }
    }
    int schrift = -1;
    // Only a selection of several groups with alle at 0 asks. Answer 1 leaves schrift at -1,
    // answer 2 sets it to 0, and any other answer ends the call before a group is restyled.
    if (markiert.size() > 1 && alle == 0) {
        QString frage = Sprachemodul::Text_holen(8077);
        frage.replace(QStringLiteral("#Zahl#"), textzahl::str(qint64(markiert.size())));
        const int antwort = Stammbaum_Layout_Msgbox(frage);
        if (antwort != 1 && antwort != 2) {
            for (fc::Group* g : markiert)
                g->MainObject()->userData = 0;
            return;
        }
        schrift = antwort == 1 ? -1 : 0;
    }
    const QString groesse = INI::lesen(fenster + QStringLiteral("_Tafel"), QStringLiteral("Autosize"), QStringLiteral("min"));
    for (fc::Group* g : markiert) {
        g->MainObject()->userData = 0;
        tafelstil_anwenden(g, chart, fenster, stil, schrift, QStringLiteral("???"));
        // This may create or delete the picture box, so the members are listed and filled only
        // afterwards.
        gruppenbilder_laden(db, g, chart);
        for (fc::Box* b : g->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(db, b, n);
        }
        // a larger font: the group is sized again, and grows where its texts still need more height
        if (texte_passen_nicht(g)) {
            tafelgroesse_anpassen(g, groesse);
            fc::Box* master = g->MainObject();
            for (fc::Box* b : g->memberBoxes()) {
                const QRectF br = b->bounds(), mr = master->bounds();
                const double noetig = b->text.isEmpty() ? 0 : b->heightForWidth(br.width());
                // The master grows in proportion to what the member lacks: a member 40 high that
                // needs 60, in a master 100 high, gives 60 * 100 / 40 = 150. Both bounds are read
                // anew for each member, since an earlier one may already have enlarged the master.
                if (noetig > br.height() + 0.5 && br.height() > 0 && mr.height() > 0)
                    master->SetSize(mr.width(), std::ceil(noetig * mr.height() / br.height()));
            }
            master->MoveTo(master->pos().x(), master->pos().y());
        }
    }
}

int Stammbaum_Layout_Msgbox(const QString& frage)
{
    using Sprachemodul::Text_holen;
    return Ui::ask3(Programm::zustand().titel, frage, {Text_holen(8092), Text_holen(8090), Text_holen(8091)}, 3);
}

// Opens the local anheften to other callers and does nothing if the group, the box or the source
// is null.
void mitglied_anheften(fc::Group* g, fc::Box* b, const fc::Box* quelle, const char* l, const char* t, const char* r,
                       const char* u)
{
    if (g && b && quelle)
        anheften(g, b, quelle, l, t, r, u);
}

void formen_anmelden(fc::Chart* chart)
{
    if (!chart)
        return;
    for (const ZIVIR1::Form& f : ZIVIR1::Formenliste())
        chart->registerShape(f.name.trimmed());
}

}  // namespace Flowchart
