/*
 * Shows a report's document in a preview window, from which it can be printed, saved as RTF, PDF
 * or HTML, or built again with other settings. The window registers its control steuerung_ as the
 * print view that reports print into; the report found through kontext().bericht() fills it in
 * auswahldrucken(). Menu entries and toolbar buttons mostly lead to toolbarbuttonclick() with a
 * key text. Sizes are worked out in twips and applied in pixels, with erstesMal_ and inGroesse_
 * coordinating showEvent() and resizeEvent().
 */
#include "druckvorschau.h"

#include "auswahlfenster.h"

#include "allgemein.h"
#include "dokument.h"
#include "drucklauf.h"
#include "fenster.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "printui/previewwidget.h"
#include "ui/uebersetzen.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QDir>
#include <QPrinter>
#include <QSizePolicy>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace Modul {

namespace {

// Pairs of description and pattern for the save dialog. speicherart() also searches this text for
// a file's ending, so a change here changes which names are accepted.
const QString Filter = QStringLiteral("RTF-Texte (*.rtf)|*.rtf|PDF-Files (*.pdf)|*.pdf|HTML (*HTML)|*.html");

// The hourglass while the window works; the default pointer again at the end.
struct Sanduhr {
    // Qt keeps override cursors on a stack, so each one set needs its own restore; tying the two
    // to a scope covers early returns too.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

QAction* eintrag(QMenu* m, const QString& name, const QString& text)
{
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    return a;
}

}  // namespace

// Judges by the last four characters, whatever their case. "a.txt" fails because ".TXT" is not in
// the filter text, and a name shorter than four characters is refused at once, since an empty
// ending would be found in any text.
Speicherart speicherart(const QString& datei)
{
    const QString ende = datei.right(4).toUpper();
    if (datei.size() < 4 || !Filter.toUpper().contains(ende))
        return Speicherart::Abgelehnt;
    if (ende == QStringLiteral(".RTF"))
        return Speicherart::Rtf;
    if (ende == QStringLiteral(".PDF"))
        return Speicherart::Pdf;
    // "HTML" of ".html", and ".HTM", which the ending test lets pass as well: both are HTML.
    if (ende == QStringLiteral("HTML") || ende == QStringLiteral(".HTM"))
        return Speicherart::Html;
    // Reached by endings that merely occur somewhere in the filter text, such as "TEXT" out of
    // "RTF-Texte".
    return Speicherart::Abgelehnt;
}

// texte_setzen() has to come last: it hands the finished window with its menus and buttons to the
// translation and uses the Vorschau that vorschau_bauen() creates.
Druckvorschau::Druckvorschau(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Druckvorschau"));
    setWindowIcon(QApplication::windowIcon());
    setPrintView(&steuerung_);
    steuerung_.setDialogParent(this);
    druckmenue_bauen();
    hilfemenue_bauen();
    werkzeugleiste_bauen();
    vorschau_bauen();
    texte_setzen();
}

void Druckvorschau::druckmenue_bauen()
{
    QMenu* md = menuBar()->addMenu(QStringLiteral("180 &Drucken"));
    md->setObjectName(QStringLiteral("MD"));
    connect(eintrag(md, QStringLiteral("MDD"), QStringLiteral("180 &Drucken")), &QAction::triggered, this,
            [this] { toolbarbuttonclick(QStringLiteral("drucker")); });
    connect(eintrag(md, QStringLiteral("MDS"), QStringLiteral("181 &Speichern")), &QAction::triggered, this,
            [this] { toolbarbuttonclick(QStringLiteral("save")); });
    md->addSeparator();
    connect(eintrag(md, QStringLiteral("MDINI"), QStringLiteral("182 &Druckvorlage")), &QAction::triggered, this,
            [this] { toolbarbuttonclick(QStringLiteral("INI")); });
    md->addSeparator();
    QAction* mde = eintrag(md, QStringLiteral("MDE"), QStringLiteral("183 &Fenster schließen"));
    mde->setShortcut(QKeySequence(Qt::Key_F4));
    connect(mde, &QAction::triggered, this, &QWidget::close);
}

// The window is activated again after the call, so the preview has the focus back once the host
// has dealt with the request.
void Druckvorschau::hilfemenue_bauen()
{
    QMenu* mh = menuBar()->addMenu(QStringLiteral("&?"));
    mh->setObjectName(QStringLiteral("MH"));
    connect(eintrag(mh, QStringLiteral("MHH"), QStringLiteral("184 &Hilfe")), &QAction::triggered, this, [this] {
        if (IReportHost* h = kontext().bericht())
            h->panelaufruf(QStringLiteral("Hilfe"));
        activateWindow();
    });
}

void Druckvorschau::werkzeugleiste_bauen()
{
    Toolbar = addToolBar(QStringLiteral("Toolbar"));
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setMovable(false);
    // The buttons sit at the right edge, whatever the window's width.
    auto* luecke = new QWidget(Toolbar);
    luecke->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar->addWidget(luecke);
    // The first values are the keys toolbarbuttonclick() compares with, so both places have to
    // change together. "INITVorgaben" is offered here but not in the menu.
    const std::pair<const char*, int> knoepfe[] = {{"drucker", 190}, {"save", 191}, {"INITVorgaben", 192}, {"INI", 193}};
    for (const auto& [schluessel, nummer] : knoepfe) {
        QAction* a = Toolbar->addAction(QString::number(nummer));
        a->setObjectName(QString::fromLatin1(schluessel));
        a->setProperty("Tag", nummer);
        const QString art = QString::fromLatin1(schluessel);
        connect(a, &QAction::triggered, this, [this, art] { toolbarbuttonclick(art); });
    }
}

void Druckvorschau::vorschau_bauen()
{
    auto* mitte = new QWidget(this);
    auto* lay = new QVBoxLayout(mitte);
    lay->setContentsMargins(0, 0, 0, 0);
    Vorschau = new print::PreviewWidget(steuerung_, mitte);
    Vorschau->setObjectName(QStringLiteral("Vorschau"));
    lay->addWidget(Vorschau);
    setCentralWidget(mitte);
}

void Druckvorschau::texte_setzen()
{
    // The control's own texts: its printing window and its zoom choices.
    Ui::Formular_uebersetzen(this);
    steuerung_.setDialogTexts({Sprachemodul::Text_holen(185), Sprachemodul::Text_holen(186), Sprachemodul::Text_holen(187),
                               Sprachemodul::Text_holen(188)});
    Vorschau->setZoomChoices(Sprachemodul::Text_holen(189));
    standardDialoge(allgemein().Dialog, this);
}

// The print view is cleared only while it still points to this window's control; one registered by
// another window in the meantime is left alone.
Druckvorschau::~Druckvorschau()
{
    if (Modul::PrintView() == &steuerung_)
        setPrintView(nullptr);
}

// Works in twips. The first size follows the paper: orientation 1 gives 7000 x 5500 plus 200 x
// 900, that is 7200 x 6400, otherwise 4200 x 6900. Later the window's own size counts, raised to
// at least 4700 each way.
QSize Druckvorschau::groesse_bestimmen(bool ersteMal, QSize fenster) const
{
    if (ersteMal) {
        const QSize control = steuerung_.orientation() == 1 ? QSize(7000, 5500) : QSize(4000, 6000);
        return control + QSize(200, 900);
    }
    return QSize(std::max(fenster.width(), 4700), std::max(fenster.height(), 4700));
}

void Druckvorschau::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (inGroesse_)
        return;  // a resize is being handled
    // The resize() below can bring the same event again while this one is running; the flag makes
    // the inner call stop after the base class has handled it.
    inGroesse_ = true;
    const QSize jetzt(Ui::pixelZuTwips(width()), Ui::pixelZuTwips(height()));
    const bool ersteMal = erstesMal_ && !isVisible() && !isMaximized();
    const QSize soll = groesse_bestimmen(ersteMal, jetzt);
    if (soll != jetzt && !isMaximized())
        resize(Ui::twipsZuPixel(soll.width()), Ui::twipsZuPixel(soll.height()));
    // The printable area is the page without its margins; it is worked out here and again after
    // the settings have changed.
    druckbreite_ = steuerung_.pageWidth() - steuerung_.marginLeft() - steuerung_.marginRight();
    druckhoehe_ = steuerung_.pageHeight() - steuerung_.marginTop() - steuerung_.marginBottom();
    inGroesse_ = false;
}

// The main window's title comes first if it is not blank, then the product text, then the title in
// the context.
QString Druckvorschau::titel() const
{
    const Kontext& k = kontext();
    if (k.hauptfenster)
        if (const QWidget* w = k.hauptfenster->fenster(); w && !w->windowTitle().trimmed().isEmpty())
            return w->windowTitle();
    if (k.info.produkttext > 0)
        return Ui::ohneKuerzel(Sprachemodul::Text_holen(k.info.produkttext));
    return k.titel;
}

void Druckvorschau::showEvent(QShowEvent* e)
{
    setWindowTitle(titel());
    if (erstesMal_) {
        const QSize soll = groesse_bestimmen(true, QSize());
        QSize pixel(Ui::twipsZuPixel(soll.width()), Ui::twipsZuPixel(soll.height()));
        // The page readable at once: most of the screen's height, in the page's proportions,
        // centred on the screen.
        const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
        if (schirm) {
            const QRect frei = schirm->availableGeometry();
            // With 1000 pixels of free height this gives 900, and a width of 1200 for orientation
            // 1 or 675 otherwise. The size never falls below the one from groesse_bestimmen()
            // unless the screen itself is smaller.
            const int hoehe = frei.height() * 9 / 10;
            const int breite = steuerung_.orientation() == 1 ? hoehe * 4 / 3 : hoehe * 3 / 4;
            pixel = pixel.expandedTo(QSize(breite, hoehe)).boundedTo(frei.size());
            // The flag keeps resizeEvent() from replacing the size chosen here with its own.
            inGroesse_ = true;
            resize(pixel);
            move(frei.center() - QPoint(pixel.width() / 2, pixel.height() / 2));
            inGroesse_ = false;
        } else {
            inGroesse_ = true;
            resize(pixel);
            inGroesse_ = false;
        }
        // Later shows keep the size and place the user has given the window, until the "INI"
        // branch of toolbarbuttonclick() sets the flag again.
        erstesMal_ = false;
    }
    QMainWindow::showEvent(e);
    obenHalten();
}

void Druckvorschau::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void Druckvorschau::aktivieren()
{
    update();
    Vorschau->setBackColor(print::White);
    obenHalten();
    // A single restore removes just the topmost override cursor; the loop empties the whole stack,
    // including hourglasses set elsewhere in the program.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Druckvorschau::closeEvent(QCloseEvent* e)
{
    Ui::Fenster_oben_halten(this, 0, 0);
    if (IReportHost* h = kontext().bericht()) {
        // A selection window is told about the closing and deals with its own return; the window
        // of another kind of host is shown again here.
        if (auto* a = dynamic_cast<Auswahlfenster*>(h))
            a->vorschau_geschlossen();
        else if (QWidget* w = h->fenster()) {
            w->show();
            Ui::Fenster_oben_halten(w, 1, -1);
        }
    }
    QMainWindow::closeEvent(e);
}

void Druckvorschau::obenHalten()
{
    if (Ui::obenHaltenSchalter() == 1)
        Ui::Fenster_oben_halten(this, -1, 0);
}

// The preview is refreshed before the window appears, so it opens with the current document.
void Druckvorschau::anzeigen()
{
    Vorschau->refresh(1);
    show();
}

void Druckvorschau::toolbarbuttonclick(const QString& art)
{
    Ui::Fenster_oben_halten(this, 0, 0);
    IReportHost* h = kontext().bericht();
    if (art == QStringLiteral("INI")) {
        steuerung_.action(14);
        if (h) {
            // Saved first and then loaded, so the settings just changed are the ones the following
            // print run works with.
            h->initspeichern();
            h->initladen();
        }
        const bool sichtbar = isVisible();
        // showEvent() is where the first size is applied, so the window is hidden, the flag set
        // and the window shown again to fit paper that may have been turned. A window that was not
        // visible stays hidden.
        hide();
        erstesMal_ = true;
        if (sichtbar)
            show();
        druckbreite_ = steuerung_.pageWidth() - steuerung_.marginLeft() - steuerung_.marginRight();
        druckhoehe_ = steuerung_.pageHeight() - steuerung_.marginTop() - steuerung_.marginBottom();
        if (h) {
            // The scope has to outlive the print run below. It is optional because the host may
            // have no database opening, and it is built in place because a Drucklauf cannot be
            // copied.
            std::optional<Drucklauf> lauf;
            if (Datenbankmodul::Offen* o = h->oeffnung())
                lauf.emplace(*o);
            h->auswahldrucken();
        }
    } else if (art == QStringLiteral("INITVorgaben")) {
        if (h)
            h->init();
    } else if (art == QStringLiteral("save")) {
        speichern();
    } else if (art == QStringLiteral("drucker")) {
        // To the printer, not into a file a former print dialog chose.
        steuerung_.printer().setOutputFileName(QString());
        steuerung_.action(12);
    } else {
        return;
    }
    obenHalten();
}

// Asks for a file name until one with a known ending is chosen or the dialog is cancelled. A PDF
// is exported from the document already in the control; RTF and HTML need the report to run again
// with the export switched on.
void Druckvorschau::speichern()
{
    Dialoge& d = allgemein().Dialog;
    standardDialoge(d, this);
    const QString ordner = INI::ini_lesen(kontext().programmIni(), QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"),
                                          kontext().programmordner + QStringLiteral("/Ausdrucke"));
    for (;;) {
        const std::optional<QString> gewaehlt =
            d.speichern(Sprachemodul::Text_holen(194), Filter, ordner, QStringLiteral("*.pdf"));
        if (!gewaehlt || gewaehlt->isEmpty())
            return;
        const QString name = Ui::mitEndung(*gewaehlt, QStringLiteral("*.pdf"));
        const Speicherart was = speicherart(name);
        if (was == Speicherart::Abgelehnt) {
            melden(Sprachemodul::Text_holen(196) + QDir::toNativeSeparators(name), Fehler);
            continue;
        }
        // Created after the name is accepted, so the hourglass does not cover the file dialog or
        // the message about a refused name.
        Sanduhr sanduhr;
        if (was == Speicherart::Pdf) {
            if (!steuerung_.pdfExport(name))
                melden(schreibfehler(name), Fehler);
            return;
        }
        // The print run writes the file while it builds the document; the export then ends, so
        // that later runs (page set-up, print settings) and printing build the printout again
        // and leave the file alone.
        IReportHost* h = kontext().bericht();
        // One scope spans both print runs below, so they share the look-ups and the settings read.
        std::optional<Drucklauf> lauf;
        if (Datenbankmodul::Offen* o = h ? h->oeffnung() : nullptr)
            lauf.emplace(*o);
        // File and format must be set before the run starts, because the run takes its layout from
        // them.
        steuerung_.setExportFile(name);
        steuerung_.setExportFormat(was == Speicherart::Rtf ? 4 : 1);
        if (h)
            h->auswahldrucken();
        // Read before the reset. A run that ends through dokument_beenden() has already set an
        // HTML export back to 0, so no second run follows from here; an RTF export still shows 4,
        // and the second run puts the print layout back into the preview.
        const bool exportlayout = steuerung_.exportFormat() != 0;
        steuerung_.setExportFormat(0);
        steuerung_.setExportFile(QString());
        if (exportlayout && h)
            h->auswahldrucken();
        return;
    }
}

}  // namespace Modul
