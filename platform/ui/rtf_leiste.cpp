/*
 * Connects a rich-text box and its formatting toolbar in both directions. A change of the
 * selection runs RTF_Leiste_anzeigen, which reads the box's attributes and sets the buttons; a
 * click runs RTF_Leiste_Klick, which reads the button's new state and writes it to the selection.
 * Setting a button from code emits no click, so the two directions do not feed each other. The
 * Font button goes through a printer check and a font dialog, both replaceable through functions
 * kept for the whole program. RTF_laden works apart from the toolbar and fills the box.
 */
#include "rtf_leiste.h"

#include "ui/richtextbox.h"
#include "rtf/rtf.h"
#include "printui/drucker.h"
#include "sys/sys.h"
#include "sys/texte.h"
#include "ui/ui.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Empty until setSchriftdialog fills it; Schrift_waehlen takes an empty function as the sign to
// show the standard dialog.
Schriftdialog& schriftdialog()
{
    static Schriftdialog d;
    return d;
}

std::function<bool()>& druckerpruefung()
{
    static std::function<bool()> p;
    return p;
}

// The window of the field whose Font button was clicked: the dialog's owner when the program has
// no main window (a satellite), so that it stands over that window and hands it back its order.
QPointer<QWidget>& feldfenster()
{
    // Set just while a Font click has its dialog open. The QPointer turns null by itself if that
    // window is destroyed meanwhile.
    static QPointer<QWidget> w;
    return w;
}

// The standard font dialog: Qt's font choice with a colour button below it.
std::optional<Schriftwahl> standardSchriftdialog(const Schriftwahl& v)
{
    QDialog d(hauptfenster() ? hauptfenster() : feldfenster().data());
    d.setWindowTitle(sys::programTitle());
    auto* lay = new QVBoxLayout(&d);
    auto* fd = new QFontDialog(&d);
    // As a plain widget the font dialog can sit in the layout; with its own dialog flags it would
    // be a separate window.
    fd->setWindowFlags(Qt::Widget);
    fd->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts);
    // Esc and Enter in the font choice end the whole dialog (the embedded choice would only hide
    // itself and leave an empty dialog behind).
    QObject::connect(fd, &QDialog::rejected, &d, &QDialog::reject);
    QObject::connect(fd, &QDialog::accepted, &d, &QDialog::accept);
    // An empty name or a size of 0 or less stands for "not known" and falls back to Arial and 10
    // points.
    QFont f(v.name.isEmpty() ? QStringLiteral("Arial") : v.name);
    f.setPointSizeF(v.groesse > 0 ? v.groesse : 10);
    f.setBold(v.fett);
    f.setItalic(v.kursiv);
    f.setUnderline(v.unterstrichen);
    f.setStrikeOut(v.durchgestrichen);
    fd->setCurrentFont(f);
    lay->addWidget(fd);
    // The chosen colour lives here until OK. The lambdas below hold it by reference, which works
    // because d.exec() returns before this function's locals go.
    QColor farbe = v.farbe;
    auto* farbknopf = new QPushButton(sys::programText(4644), &d);
    auto faerben = [&] {
        QPixmap p(16, 16);
        p.fill(farbe);
        farbknopf->setIcon(QIcon(p));
    };
    faerben();
    QObject::connect(farbknopf, &QPushButton::clicked, &d, [&] {
        const QColor c = QColorDialog::getColor(farbe, &d);
        // Cancel in the colour dialog gives an invalid colour; the earlier choice then stays.
        if (c.isValid()) {
            farbe = c;
            faerben();
        }
    });
    lay->addWidget(farbknopf);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lay->addWidget(knoepfe);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont g = fd->currentFont();
    Schriftwahl w;
    w.name = g.family();
    // pointSizeF() is -1 for a font sized in pixels; RTF_Leiste_Klick therefore applies just sizes
    // above 0.
    w.groesse = g.pointSizeF();
    w.fett = g.bold();
    w.kursiv = g.italic();
    w.unterstrichen = g.underline();
    w.durchgestrichen = g.strikeOut();
    w.farbe = farbe;
    return w;
}

struct Knopfdef {
    const char* schluessel;
    const char* tooltip;
    const char* zeichen;
};

// The order here is the order of the buttons on the toolbar and of the keys in Schluessel(). The
// keys are also compared as literals in the routines below, so a renamed key must change there
// too. Tooltips and signs are read as UTF-8.
const Knopfdef knopfdefs[] = {
    {"Bold", "Fettschrift an/aus", "F"},
    {"Italic", "Kursiv an/aus", "K"},
    {"Underline", "Unterstrichen an/aus", "U"},
    {"Durchstrichen", "Durchstrichen an/aus", "S"},
    {"Linksbuendig", "Text links ausrichten", "\u2190"},
    {"Zentriert", "Text zentrieren", "\u2194"},
    {"Rechtsbuendig", "Text rechts ausrichten", "\u2192"},
    {"Bullet", "Aufz\u00e4hlung an/aus", "\u2022"},
    {"Font", "Schriftart einstellen", "A"},
};

// Draws the sign on a transparent 20 x 20 picture, the toolbar's icon size. The four character
// formats show their own effect, so the letter for Bold is itself bold; other keys get the plain
// sign.
QIcon knopfbild(const QString& zeichen, const QString& schluessel)
{
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter m(&p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    f.setBold(schluessel == QLatin1String("Bold"));
    f.setItalic(schluessel == QLatin1String("Italic"));
    f.setUnderline(schluessel == QLatin1String("Underline"));
    f.setStrikeOut(schluessel == QLatin1String("Durchstrichen"));
    m.setFont(f);
    m.setPen(Qt::black);
    m.drawText(p.rect(), Qt::AlignCenter, zeichen);
    return QIcon(p);
}

bool istAusrichtung(const QString& k)
{
    return k == QLatin1String("Linksbuendig") || k == QLatin1String("Zentriert") || k == QLatin1String("Rechtsbuendig");
}

}  // namespace

void setSchriftdialog(Schriftdialog d)
{
    schriftdialog() = std::move(d);
}
std::optional<Schriftwahl> Schrift_waehlen(const Schriftwahl& vorgabe)
{
    return schriftdialog() ? schriftdialog()(vorgabe) : standardSchriftdialog(vorgabe);
}
void setDruckerpruefung(std::function<bool()> p)
{
    druckerpruefung() = std::move(p);
}

RTF_Leiste::RTF_Leiste(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar"));
    setIconSize(QSize(20, 20));
    for (const Knopfdef& d : knopfdefs) {
        const QString k = QString::fromLatin1(d.schluessel);
        auto* b = new QToolButton(this);
        b->setObjectName(k);
        b->setIcon(knopfbild(QString::fromUtf8(d.zeichen), k));
        b->setToolTip(QString::fromUtf8(d.tooltip));
        // Font opens a dialog and has no state to hold, so gedrueckt("Font") stays false.
        b->setCheckable(k != QLatin1String("Font"));
        b->setAutoRaise(true);
        m_knoepfe.insert(k, b);
        // The action that addWidget returns is kept because a toolbar shows or hides an embedded
        // widget through its action, not through the widget's own setVisible.
        m_aktionen.insert(k, addWidget(b));
        // Qt toggles a checkable button before it emits clicked, so listeners of knopfGeklickt
        // already read the new state. The mixed mark is cleared before the signal for the same
        // reason.
        connect(b, &QToolButton::clicked, this, [this, k] {
            if (QToolButton* kn = knopf(k)) {
                kn->setProperty("gemischt", false);
                zeichnen(kn);
            }
            emit knopfGeklickt(k);
        });
    }
}

const QStringList& RTF_Leiste::Schluessel()
{
    static const QStringList s = [] {
        QStringList l;
        for (const Knopfdef& d : knopfdefs)
            l << QString::fromLatin1(d.schluessel);
        return l;
    }();
    return s;
}

QToolButton* RTF_Leiste::knopf(const QString& schluessel) const
{
    // An unknown key gives nullptr; the methods built on this then do nothing or return false.
    return m_knoepfe.value(schluessel);
}

bool RTF_Leiste::gedrueckt(const QString& schluessel) const
{
    const QToolButton* k = knopf(schluessel);
    return k && k->isChecked();
}

// Leaves the mixed mark as it is, and a marked button keeps the mixed look even when checked.
// Callers that know the state also call setGemischt(key, false).
void RTF_Leiste::setGedrueckt(const QString& schluessel, bool an)
{
    if (QToolButton* k = knopf(schluessel)) {
        k->setChecked(an);
        zeichnen(k);
    }
}

bool RTF_Leiste::gemischt(const QString& schluessel) const
{
    const QToolButton* k = knopf(schluessel);
    return k && k->property("gemischt").toBool();
}

// Setting the mark also releases the button, so that the toggle of the next click ends in pressed.
// Clearing it leaves the pressed state alone.
void RTF_Leiste::setGemischt(const QString& schluessel, bool an)
{
    if (QToolButton* k = knopf(schluessel)) {
        k->setProperty("gemischt", an);
        // A click on a mixed button presses it.
        if (an)
            k->setChecked(false);
        zeichnen(k);
    }
}

void RTF_Leiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QAction* a = m_aktionen.value(schluessel))
        a->setVisible(an);
}

bool RTF_Leiste::sichtbar(const QString& schluessel) const
{
    const QAction* a = m_aktionen.value(schluessel);
    return a && a->isVisible();
}

void RTF_Leiste::klicken(const QString& schluessel)
{
    if (QToolButton* k = knopf(schluessel))
        k->click();
}

void RTF_Leiste::zeichnen(QToolButton* k)
{
    // Mixed: a half-toned frame instead of the pressed look.
    k->setStyleSheet(k->property("gemischt").toBool()
                         ? QStringLiteral("QToolButton { background: #d8d8d8; border: 1px dotted #808080; }")
                         : QString());
}

void RTF_laden(rtf::RichTextBox& box, const QString& text)
{
    const bool rtf = text.contains(QLatin1String("rtf1")) && text.contains(QLatin1String("ansi"));
    if (rtf) {
        box.setTextRTF(text);
        // Rich text without visible characters goes on below and ends as an empty box in the
        // standard format.
        if (!box.text().trimmed().isEmpty())
            return;
    }
    // Only blanks count as the trimmed part, as elsewhere. A text of nothing but blanks leaves the
    // box empty, so that what the user types there starts with no blank before it.
    qsizetype a = 0, e = rtf ? 0 : text.size();
    // For the text "  ab " (size 5) a stops at 2 and e at 4, which gives "ab" and one blank. For
    // three blanks a and e meet at 3 and the box stays empty. Blank rich text starts with e = 0,
    // so its RTF source is not shown as plain text. Tabs and line breaks are kept.
    while (a < e && text.at(a) == u' ')
        ++a;
    while (e > a && text.at(e - 1) == u' ')
        --e;
    box.setText(a == e ? QString() : text.mid(a, e - a) + QLatin1Char(' '));
    // The setSel calls below act on the selection, so the whole text has to be selected first.
    box.selectAllText();
    box.setSelBold(false);
    box.setSelItalic(false);
    box.setSelUnderline(false);
    box.setSelStrikeThru(false);
    box.setSelFontName(QStringLiteral("Arial"));
    box.setSelFontSize(10);
    box.setSelColor(QColor(0, 0, 0));
    // textCursor() returns a copy; the move takes effect with setTextCursor.
    QTextCursor c = box.textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    box.setTextCursor(c);
    // New typing goes on in the same format.
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(10);
    f.setForeground(QColor(0, 0, 0));
    // Must follow the cursor move, since moving the cursor takes the typing format from its new
    // place. This replaces the whole format, so bold, italic and the rest are off as well.
    box.setCurrentCharFormat(f);
}

void RTF_Leiste_anzeigen(rtf::RichTextBox& box, RTF_Leiste& leiste)
{
    const std::pair<const char*, std::optional<bool>> attribute[] = {
        {"Bold", box.selBold()},           {"Italic", box.selItalic()},
        {"Underline", box.selUnderline()}, {"Durchstrichen", box.selStrikeThru()},
        {"Bullet", box.selBullet()},
    };
    // Each button starts as mixed and stays so when the box gives no single value. Otherwise the
    // state is set first and the mark cleared after it, which redraws the button in its final
    // look.
    for (const auto& [k, wert] : attribute) {
        const QString s = QString::fromLatin1(k);
        leiste.setGemischt(s, true);
        if (wert) {
            leiste.setGedrueckt(s, *wert);
            leiste.setGemischt(s, false);
        }
    }
    for (const char* k : {"Linksbuendig", "Rechtsbuendig", "Zentriert"})
        leiste.setGemischt(QString::fromLatin1(k), true);
    const std::optional<int> a = box.selAlignment();
    // Stays null for a mixed alignment and for 3 (justify), which has no button; all three buttons
    // then remain mixed. With 2, Zentriert is pressed and the other two are released.
    const char* gedrueckt = nullptr;
    if (a) {
        if (*a == 0)
            gedrueckt = "Linksbuendig";
        else if (*a == 1)
            gedrueckt = "Rechtsbuendig";
        else if (*a == 2)
            gedrueckt = "Zentriert";
    }
    if (gedrueckt) {
        for (const char* k : {"Linksbuendig", "Rechtsbuendig", "Zentriert"}) {
            leiste.setGemischt(QString::fromLatin1(k), false);
            leiste.setGedrueckt(QString::fromLatin1(k), qstrcmp(k, gedrueckt) == 0);
        }
    }
}

void RTF_Leiste_Klick(rtf::RichTextBox& box, RTF_Leiste& leiste, const QString& k)
{
    // The state after the click's toggle: true means the format is to be switched on.
    const bool an = leiste.gedrueckt(k);
    if (k == QLatin1String("Bold")) {
        box.setSelBold(an);
    } else if (k == QLatin1String("Italic")) {
        box.setSelItalic(an);
    } else if (k == QLatin1String("Underline")) {
        box.setSelUnderline(an);
    } else if (k == QLatin1String("Durchstrichen")) {
        box.setSelStrikeThru(an);
    } else if (istAusrichtung(k)) {
        // The alignments act as a group and ignore the toggled state. A click on the pressed one
        // releases it for a moment, and the loop presses it again, so one of the three stays
        // chosen.
        box.setSelAlignment(k == QLatin1String("Linksbuendig") ? 0 : k == QLatin1String("Zentriert") ? 2 : 1);
        for (const char* a : {"Linksbuendig", "Zentriert", "Rechtsbuendig"}) {
            leiste.setGemischt(QString::fromLatin1(a), false);
            leiste.setGedrueckt(QString::fromLatin1(a), k == QLatin1String(a));
        }
    } else if (k == QLatin1String("Bullet")) {
        leiste.setGemischt(k, false);
        // 300 twips are 15 points; without a bullet the indent goes back to 0.
        box.setBulletIndent(an ? 300 : 0);
        box.setSelBullet(an);
    } else if (k == QLatin1String("Font")) {
        // A set replacement decides alone; the print layer is asked just when there is none.
        // Without a printer the selection stays untouched.
        const bool drucker = druckerpruefung() ? druckerpruefung()() : print::printerPresent();
        if (!drucker) {
            ask(sys::programText(1012), OK, Stopp, sys::programTitle());
            return;
        }
        // Mixed attributes enter the dialog as defaults. A selection in sizes 8 and 12 is offered
        // as 10, and OK gives all of it the size shown in the dialog.
        Schriftwahl v;
        v.name = box.selFontName().value_or(QString());
        v.groesse = box.selFontSize().value_or(10);
        v.fett = box.selBold().value_or(false);
        v.kursiv = box.selItalic().value_or(false);
        v.durchgestrichen = box.selStrikeThru().value_or(false);
        v.unterstrichen = box.selUnderline().value_or(false);
        v.farbe = box.selColor().value_or(QColor(0, 0, 0));
        feldfenster() = box.window();
        const std::optional<Schriftwahl> w = Schrift_waehlen(v);
        feldfenster() = nullptr;
        // Cancel gives no value and changes nothing. An empty name or a size of 0 or less leaves
        // that attribute of the selection as it was.
        if (w) {
            if (!w->name.isEmpty())
                box.setSelFontName(w->name);
            if (w->groesse > 0)
                box.setSelFontSize(w->groesse);
            box.setSelBold(w->fett);
            box.setSelItalic(w->kursiv);
            box.setSelStrikeThru(w->durchgestrichen);
            box.setSelUnderline(w->unterstrichen);
            box.setSelColor(w->farbe);
        }
    }
    leiste.setGemischt(k, false);
    // The click may have taken the focus; giving it back lets the user type on in the box.
    box.setFocus();
}

// Each connection has the other object as its context, so it ends when either one is destroyed and
// the captured references are not used after that. The buttons are not set here; the first
// selChange does it.
void RTF_Leiste_verbinden(rtf::RichTextBox& box, RTF_Leiste& leiste)
{
    QObject::connect(&box, &rtf::RichTextBox::selChange, &leiste, [&box, &leiste] { RTF_Leiste_anzeigen(box, leiste); });
    QObject::connect(&leiste, &RTF_Leiste::knopfGeklickt, &box,
                     [&box, &leiste](const QString& k) { RTF_Leiste_Klick(box, leiste, k); });
}

}  // namespace Ui
