/*
 * Renders pictures, tips and letters into a print control and shows, prints or exports them from
 * one window. A print kind first sets m_art, because that name picks the ini file; iniladen() then
 * puts margins and orientation into the control and derives the print area, and a render method
 * fills the document between startDoc() and endDoc(). The kept m_art, picture and letter let
 * erneutdrucken() repeat the output after a page setup. The single form sits in a guarded pointer:
 * instanz() creates it on demand, closing or entladen() removes it.
 */
#include "druckausgabeform.h"

#include "main/core/fenster_aufrufen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "print/paginator.h"
#include "printui/previewwidget.h"
#include "ui/richtextbox.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStyle>
#include <QToolBar>

#include <cmath>

namespace Druckausgabe {

namespace {
const QString Filter = QStringLiteral("PDF-Files (*.pdf)|*.pdf");
}

QString Seiteneinrichtung_datei(const QString& art)
{
    return sys::toSlashes(Programm::pfad(QStringLiteral("INI\\") + art + QStringLiteral(".ini")));
}

// The file holds one number per line: left, right, top, bottom, orientation. Missing or blank
// lines keep the value from vorgabe: "567", an empty line and "850" set left and top, while right,
// bottom and orientation are inherited. Without a readable file there is no result at all, which
// the caller can tell from a partly filled one.
std::optional<Seiteneinrichtung> Seiteneinrichtung_lesen(const QString& datei, const Seiteneinrichtung& vorgabe)
{
    QFile f(datei);
    if (!QFileInfo(datei).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList zeilen = cp1252::decode(f.readAll()).split(QLatin1Char('\n'));
    Seiteneinrichtung s = vorgabe;
    int* felder[] = {&s.links, &s.rechts, &s.oben, &s.unten, &s.ausrichtung};
    for (int i = 0; i < 5 && i < zeilen.size(); ++i) {
        // Trimming also removes the carriage return left over from splitting at the line feed.
        const QString z = zeilen[i].trimmed();
        if (!z.isEmpty())
            *felder[i] = static_cast<int>(std::lround(textzahl::val(z)));
    }
    // Anything but 1 becomes 0, including a value inherited from vorgabe.
    s.ausrichtung = s.ausrichtung == 1 ? 1 : 0;
    return s;
}

bool Seiteneinrichtung_schreiben(const QString& datei, const Seiteneinrichtung& s)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    // The text goes to a temporary file that replaces the old one only on commit(), so a failed
    // write leaves the previous setup intact.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    // The order must match the field list in Seiteneinrichtung_lesen(), as the lines carry no
    // names.
    for (int v : {s.links, s.rechts, s.oben, s.unten, s.ausrichtung})
        text += textzahl::str(static_cast<long long>(v)) + QStringLiteral("\r\n");
    f.write(cp1252::encode(text));
    return f.commit();
}

// Shrinks the picture to the print area with its proportions kept and centres it; a smaller one is
// not enlarged. A picture of 2000 x 1000 in an area of 1000 x 800 at (100, 200) becomes 1000 x 500
// at (100, 350), because half of the 300 left over goes above it.
QRect Bild_einpassen(QSize bild, const QRect& druckbereich)
{
    double w = bild.width(), h = bild.height();
    const double bw = druckbereich.width(), bh = druckbereich.height();
    if (w > bw) {
        h *= bw / w;
        w = bw;
    }
    // Tested on the height already reduced above: 2000 x 4000 in 1000 x 800 is first 1000 x 2000
    // and then 400 x 800.
    if (h > bh) {
        w *= bh / h;
        h = bh;
    }
    const int x = druckbereich.left() + static_cast<int>(std::lround((bw - w) / 2));
    const int y = druckbereich.top() + static_cast<int>(std::lround((bh - h) / 2));
    return QRect(x, y, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

QString Exportfilter()
{
    return Filter;
}

bool Exportname_gilt(const QString& datei)
{
    const QString ende = datei.right(4).toUpper();
    // Only a PDF is written: an ending that merely occurs in the filter text ("ILES") is asked again.
    return datei.size() >= 4 && Filter.toUpper().contains(ende) && ende == QLatin1String(".PDF");
}

Tipsuche& tipsuche()
{
    static Tipsuche s;
    return s;
}

void Tipsuche_setzen(Tipsuche suche)
{
    tipsuche() = std::move(suche);
}

}  // namespace Druckausgabe

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// The form deletes itself on close; the guarded pointer then turns null instead of dangling, and
// instanz() builds a new form.
QPointer<Druckausgabeform>& aktuell()
{
    static QPointer<Druckausgabeform> p;
    return p;
}

// Width of the picture column of the tips.
constexpr int Bildspalte = 3900;

}  // namespace

Druckausgabeform& Druckausgabeform::instanz()
{
    if (!aktuell())
        aktuell() = new Druckausgabeform(Programm::zustand(), Ui::hauptfenster());
    return *aktuell();
}

Druckausgabeform* Druckausgabeform::geladen()
{
    return aktuell().data();
}

void Druckausgabeform::entladen()
{
    Druckausgabeform* f = aktuell().data();
    if (!f)
        return;
    // A closed form can still be waiting for its deletion; closeEvent() has saved its position by
    // then, so it is not saved twice.
    if (!f->m_positionGesichert)
        Fensterposition_speichern(*f);
    // Cleared before the delete so that nothing called during destruction finds the form through
    // geladen().
    aktuell().clear();
    delete f;
}

Druckausgabeform::Druckausgabeform(const Programm::Zustand& zustand, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_zustand(zustand)
{
    setObjectName(QStringLiteral("Druckausgabeform"));
    setProperty("Tag", 5402);
    setWindowTitle(T(5402));
    setWindowIcon(QApplication::windowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);
    steuerung_.setDialogParent(this);

    // Toolbar and preview must both exist before anordnen() runs, which uses them without a check.
    werkzeugleiste_bauen();
    Vorschau = new print::PreviewWidget(steuerung_, this);
    Vorschau->setObjectName(QStringLiteral("PrintView"));
    resize(Ui::twipsZuPixel(9000), Ui::twipsZuPixel(9000));

    Fensterposition_laden(*this);
    Ui::Formular_uebersetzen(this);
    // The print control's own dialogs: caption, button, device line, page line; zoom choices.
    steuerung_.setDialogTexts({T(1101), T(1102), T(1103), T(1104)});
    Vorschau->setZoomChoices(T(1105));
    unsetCursor();
    anordnen();
}

void Druckausgabeform::werkzeugleiste_bauen()
{
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    // key, picture and caption (also the tool tip): print, export, page setup
    const struct {
        const char* schluessel;
        QIcon bild;
        int text;
    } knoepfe[] = {
        {"drucker", QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_DialogApplyButton)),
         4042},
        {"save", style()->standardIcon(QStyle::SP_DialogSaveButton), 5421},
        {"INI", QIcon::fromTheme(QStringLiteral("document-page-setup"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)),
         5312},
    };
    for (const auto& k : knoepfe) {
        // The same key names the action for aktivieren() and picks the branch in
        // toolbarbuttonclick(), so a renamed key has to change in all three places. The lambda
        // takes a copy, since the loop variable is gone when the click comes.
        const QString key = QString::fromLatin1(k.schluessel);
        QAction* a = Toolbar->addAction(k.bild, T(k.text));
        a->setToolTip(T(k.text));
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key] { toolbarbuttonclick(key); });
    }
}

Druckausgabeform::~Druckausgabeform()
{
    // Done before the base destructors run, so that a lookup during them gets no half-destroyed
    // form. The comparison spares a newer form that may already have taken the place.
    if (aktuell() == this)
        aktuell().clear();
}

// Places the toolbar at the upper right and the preview below it. At a width of 600 pixels, a
// margin of 10 and a toolbar of 100 x 30, the toolbar starts at x = 490 and the preview is 590
// wide from y = 30.
void Druckausgabeform::anordnen()
{
    // The resize() below can bring a resize event that calls this method again; the flag ends that
    // recursion.
    if (m_inGroesse)
        return;
    m_inGroesse = true;
    const int min = Ui::twipsZuPixel(4500);
    // A maximized window is left alone, as resizing it would work against its state.
    if (!isMaximized() && (width() < min || height() < min))
        resize(std::max(width(), min), std::max(height(), min));
    const int rand = Ui::twipsZuPixel(150);
    const QSize tb = Toolbar->sizeHint();
    Toolbar->setGeometry(std::max(0, width() - rand - tb.width()), 0, tb.width(), tb.height());
    // The lower bound of 1 keeps the preview's size positive in a very small window.
    Vorschau->setGeometry(0, tb.height(), std::max(1, width() - rand),
                          std::max(1, height() - Ui::twipsZuPixel(420) - tb.height()));
    m_inGroesse = false;
}

void Druckausgabeform::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    anordnen();
}

void Druckausgabeform::aktivieren()
{
    for (const char* k : {"drucker", "save"})
        if (auto* a = Toolbar->findChild<QAction*>(QString::fromLatin1(k)))
            a->setEnabled(true);
    // Override cursors are stacked and one restore removes one of them, so the loop runs until
    // none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Druckausgabeform::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The event comes on losing activation too; only gaining it counts here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void Druckausgabeform::closeEvent(QCloseEvent* e)
{
    Fensterposition_speichern(*this);
    m_positionGesichert = true;
    e->accept();
}

// The window is visible but disabled while a document is rendered, so no toolbar click can start a
// second output in the middle. Each call needs freigeben() afterwards.
void Druckausgabeform::zeigenUndSperren()
{
    anordnen();
    show();
    raise();
    setEnabled(false);
}

void Druckausgabeform::freigeben()
{
    setEnabled(true);
    activateWindow();
    setFocus();
}

// ---- page setup ----

void Druckausgabeform::iniladen()
{
    // The control's present values serve as defaults, so lines missing from the file leave its
    // margins and orientation alone.
    const Druckausgabe::Seiteneinrichtung jetzt{steuerung_.marginLeft(), steuerung_.marginRight(), steuerung_.marginTop(),
                                                steuerung_.marginBottom(), steuerung_.orientation()};
    const std::optional<Druckausgabe::Seiteneinrichtung> s =
        m_art.isEmpty() ? std::nullopt
                        : Druckausgabe::Seiteneinrichtung_lesen(Druckausgabe::Seiteneinrichtung_datei(m_art), jetzt);
    if (s) {
        steuerung_.setMarginLeft(s->links);
        steuerung_.setMarginRight(s->rechts);
        steuerung_.setMarginTop(s->oben);
        steuerung_.setMarginBottom(s->unten);
        steuerung_.setOrientation(s->ausrichtung);
    } else {
        // With no print kind or no file the margins stay and only the orientation is reset.
        steuerung_.setOrientation(0);
    }
    // Read back from the control so that both branches above end in the same state. The order is
    // left, right, top, bottom; a page 12000 wide with side margins of 1000 and 500 leaves a print
    // width of 10500.
    m_rand[0] = steuerung_.marginLeft();
    m_rand[1] = steuerung_.marginRight();
    m_rand[2] = steuerung_.marginTop();
    m_rand[3] = steuerung_.marginBottom();
    m_druckbreite = steuerung_.pageWidth() - m_rand[0] - m_rand[1];
    m_druckhoehe = steuerung_.pageHeight() - m_rand[2] - m_rand[3];
}

void Druckausgabeform::inispeichern()
{
    // Before the first output there is no print kind and so no file name to save under.
    if (m_art.isEmpty())
        return;
    Druckausgabe::Seiteneinrichtung_schreiben(Druckausgabe::Seiteneinrichtung_datei(m_art),
                                              {steuerung_.marginLeft(), steuerung_.marginRight(), steuerung_.marginTop(),
                                               steuerung_.marginBottom(), steuerung_.orientation()});
}

// ---- toolbar ----

void Druckausgabeform::toolbarbuttonclick(const QString& key)
{
    if (key == QLatin1String("INI")) {
        steuerung_.action(14);
        // Saving has to come first: iniladen() reads the file back and would otherwise put the old
        // values over those just set in the control. Only then is the print area right for the
        // repeated output.
        inispeichern();
        iniladen();
        anordnen();
        erneutdrucken();
    } else if (key == QLatin1String("drucker")) {
        steuerung_.action(12);
    } else if (key == QLatin1String("save")) {
        speichern();
    }
}

void Druckausgabeform::speichern()
{
    const QString ordner = INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"), QString());
    // A rejected name brings the file dialog back; cancelling, an empty choice or an export
    // attempt ends the loop.
    for (;;) {
        const std::optional<QString> gewaehlt =
            Ui::speichernWaehlen(this, T(5421), Druckausgabe::Exportfilter(), sys::toSlashes(ordner), QStringLiteral("*.pdf"));
        if (!gewaehlt || gewaehlt->isEmpty())
            return;
        const QString name = Ui::mitEndung(*gewaehlt, QStringLiteral("*.pdf"));
        if (!Druckausgabe::Exportname_gilt(name)) {
            Ui::ask(T(5422) + QDir::toNativeSeparators(name), Ui::OK, Ui::Stopp, m_zustand.titel);
            continue;
        }
        bool ok = false;
        {
            // The inner block ends the busy pointer before a failure message waits for the user.
            sys::BusyCursor sanduhr;
            ok = steuerung_.pdfExport(sys::toSlashes(name));
        }
        if (!ok)
            Ui::ask(T(26701) + QDir::toNativeSeparators(name), Ui::OK, Ui::Stopp, m_zustand.titel);
        // Reached after a failed export as well, so the user has to start the export again.
        return;
    }
}

// ---- the print kinds ----

void Druckausgabeform::erneutdrucken()
{
    if (m_art == QLatin1String("Bild")) {
        // A copy, because druckenbild() takes a reference and assigns it to m_bild; passing the
        // member would make source and target the same object. The letter below is copied for the
        // same reason.
        const QImage bild = m_bild;
        druckenbild(bild, m_bildTwips);
    } else if (m_art == QLatin1String("Tips")) {
        drucktip();
    } else if (m_art == QLatin1String("Anschreiben")) {
        const Druckausgabe::Anschreiben brief = m_brief;
        druckeanschreiben(brief);
    }
}

void Druckausgabeform::druckenbild(const QImage& bild, QSize twips)
{
    sys::BusyCursor sanduhr;
    m_bild = bild;
    // A size with a negative side, such as a default QSize, means that none was given; the size
    // then follows from the pixels.
    m_bildTwips = twips.isValid() ? twips
                                  : QSize(static_cast<int>(bild.width() * print::TwipsPerPixel),
                                          static_cast<int>(bild.height() * print::TwipsPerPixel));
    // Must be set before iniladen(), which looks up the page setup under this name.
    m_art = QStringLiteral("Bild");
    iniladen();
    zeigenUndSperren();
    bildRendern();
    freigeben();
}

void Druckausgabeform::bildRendern()
{
    const QRect ziel = Druckausgabe::Bild_einpassen(m_bildTwips, QRect(m_rand[0], m_rand[2], m_druckbreite, m_druckhoehe));
    steuerung_.setPageBorder(0);
    steuerung_.startDoc();
    steuerung_.drawPicture(m_bild, ziel);
    steuerung_.endDoc();
    Vorschau->refresh(1);
}

void Druckausgabeform::drucktip()
{
    // The search hands over the tip source for the length of the call. The form does not keep it,
    // so a repeated output searches again; without a search nothing is printed.
    if (Druckausgabe::tipsuche())
        Druckausgabe::tipsuche()([this](Druckausgabe::Tipquelle& t) { drucktip(t); });
}

void Druckausgabeform::drucktip(Druckausgabe::Tipquelle& tips)
{
    // Tip number 0 means no current tip. Leaving before m_art changes keeps the previous output
    // repeatable.
    if (tips.aktuellerTip() == 0) {
        Ui::ask(T(3009), Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    sys::BusyCursor sanduhr;
    m_art = QStringLiteral("Tips");
    iniladen();
    zeigenUndSperren();
    tipsRendern(tips);
    freigeben();
}

void Druckausgabeform::tipsRendern(Druckausgabe::Tipquelle& tips)
{
    steuerung_.setPageBorder(1);
    steuerung_.startDoc();
    steuerung_.setFontName(QStringLiteral("Arial"));
    steuerung_.setFontBold(false);
    steuerung_.setFontItalic(false);
    steuerung_.setFontUnderline(false);
    steuerung_.setFontStrikethru(false);
    const QStringList v = sys::buildVersion().split(QLatin1Char('.'));
    steuerung_.setFooter(m_zustand.titel + QLatin1Char(' ') + T(1001) + v.value(0) + QLatin1Char('.') + v.value(1) +
                         QLatin1Char('.') + v.value(2) + QStringLiteral(" Tips||Seite: %d"));

    const std::vector<qint64> auswahl = tips.auswahl();
    // An empty selection leaves the source where it is, and its current tip is the one printed.
    if (!auswahl.empty())
        tips.gehe_zu(auswahl.front());
    // One row to begin with; the text column gets the print width that the picture column leaves
    // over.
    steuerung_.startTable(2, 1, {Bildspalte, m_druckbreite - Bildspalte}, 0);
    steuerung_.setTableCell(print::PictureAlign, 1, 1, 7);
    steuerung_.setTableCell(print::Align, 1, 2, 0);
    int r = 1;
    // Writes the current tip first and moves on afterwards, so there is at least one row. With the
    // selection {5, 9}, tip 5 fills row 1, i becomes 1, tip 9 fills row 2, i becomes 2 and the
    // loop ends. With an empty selection it ends after row 1.
    for (size_t i = 0;;) {
        steuerung_.setTableCell(print::Text, r, 2, tips.tiptext());
        const QImage bild = tips.Bildinhalt();
        if (!bild.isNull()) {
            steuerung_.setTableCell(print::Picture, r, 1, bild);
            // The picture as the cell draws it: its own size, shrunk to the column.
            const int hoehe =
                static_cast<int>(std::ceil(print::Paginator::pictureSize(bild, Bildspalte - 2 * print::CellPadding, 0).height()));
            // Raised only, never lowered, so a row already taller than its picture keeps its
            // height.
            if (steuerung_.tableCell(print::RowHeight, r).toInt() < hoehe)
                steuerung_.setTableCell(print::RowHeight, r, 0, hoehe);
        }
        const qint64 vorher = tips.aktuellerTip();
        if (++i >= auswahl.size())
            break;
        tips.gehe_zu(auswahl[i]);
        // If the source did not move, the loop stops rather than print the same tip again.
        if (tips.aktuellerTip() == vorher)
            break;
        // The table grows by one row only once the next tip is known to exist, so no empty row is
        // left at the end.
        r = steuerung_.tableCell(print::Rows).toInt() + 1;
        steuerung_.setTableCell(print::Rows, 0, 0, r);
    }
    steuerung_.endTable();
    steuerung_.endDoc();
    Vorschau->refresh(1);
    // Puts the source back on the first selected tip, as the loop has moved it to the last one
    // reached.
    if (!auswahl.empty())
        tips.gehe_zu(auswahl.front());
}

// Keeps the letter for a repeated output. Unlike the picture and tip output, it neither shows nor
// locks the window.
void Druckausgabeform::druckeanschreiben(const Druckausgabe::Anschreiben& brief)
{
    m_brief = brief;
    m_art = QStringLiteral("Anschreiben");
    iniladen();
    anschreibenRendern();
}

void Druckausgabeform::anschreibenRendern()
{
    steuerung_.startDoc();
    // The plain text decides: a header of formatting or blanks alone counts as none, and border
    // and header are then set accordingly.
    const bool kopf = !print::plainText(m_brief.Kopftext).trimmed().isEmpty();
    steuerung_.setPageBorder(kopf ? 3 : 1);
    steuerung_.setHeader(kopf ? m_brief.Kopftext : QString());
    steuerung_.setFooter(m_brief.Fusstext);
    steuerung_.addText(m_brief.Brieftext);
    steuerung_.endDoc();
    Vorschau->refresh(1);
}

void Druckausgabe_registrieren()
{
    // Goes through the static entladen(), which does nothing when no form is loaded, so the
    // registered function holds no pointer to one.
    Entlader_registrieren(QStringLiteral("Druckausgabeform"), [] { Druckausgabeform::entladen(); });
}

}  // namespace ZIVIR1
