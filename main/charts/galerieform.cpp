/*
 * Shows one page of a picture gallery at a time in a chart view and lets the user draw on it,
 * save, print, zoom and turn pages. Activation leads to Datensatz_laden, which first stores
 * pending changes, then reads the page's text or converts an older page. The window tag and the
 * "Seite" property name the page that loading and saving work on, so they may change only after
 * the old page is stored. While m_laedt is set, chart signals do not count as edits; m_stand keeps
 * the state the page is compared with.
 */
#include "galerieform.h"

#include "druckoptionen.h"
#include "druckoptionenform.h"
#include "einpassen.h"
#include "galerie.h"
#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"
#include "werkzeugknoepfe.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bilder.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/dialoge/textform.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// Also the stem of the settings sections "Galerieform_Bild" and "Galerieform_Text", which the
// context commands spell out themselves; a new name here would separate the two.
const QString kName = QStringLiteral("Galerieform");
}  // namespace

db::Database* Galerieform::Datenbank() const
{
    return m_offen.datenbank();
}

// One set of choosers shared by all gallery windows. It starts empty; Galeriefenster_registrieren
// fills what is not set yet, and tafel_anfragen takes a missing chooser for "nothing chosen".
Galeriewaehler& galeriewaehler()
{
    static Galeriewaehler w;
    return w;
}

// The order matters: the view exists before the bars that use it, and m_stand before the chart
// signals are connected, since their handlers call it. The window starts in view mode, with the
// side bar hidden and the chart read-only.
Galerieform::Galerieform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : ZIVIR1::Datensatzfenster(kName), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(ZIVIR1::Fenstertitel(kName));
    QVBoxLayout* l = zeichenflaeche_anlegen(this, m_chart, m_ansicht);
    oberleiste_bauen(*l);
    seitenleiste_bauen(*l);
    hinweis_anlegen();
    m_stand = new Diagrammstand(*m_chart, this);
    diagramm_verbinden();
    m_seite->hide();
    m_chart->setReadOnly(true);
}

void Galerieform::oberleiste_bauen(QVBoxLayout& l)
{
    QStyle* st = style();
    QHBoxLayout* ol = oberleiste_anlegen(l, m_oben, Toolbar0, st, 25005, 25002,
                                         {
                                             {"Pfeillinks", 25003, QStyle::SP_ArrowLeft, false},
                                         });
    // Shows the page counted from 1, while the "Seite" property and the database calls count from
    // 0.
    Seitenanzahl = new QLabel(QStringLiteral("1"));
    Seitenanzahl->setObjectName(QStringLiteral("Seitenanzahl"));
    Seitenanzahl->setToolTip(T(25006));
    Seitenanzahl->setAlignment(Qt::AlignCenter);
    Seitenanzahl->setMinimumWidth(Ui::twipsZuPixel(500));
    QFont fett = Seitenanzahl->font();
    fett.setBold(true);
    Seitenanzahl->setFont(fett);
    ol->addWidget(Seitenanzahl);
    auto* rechts = new Ui::Werkzeugleiste;
    // Datensatz_laden and keyReleaseEvent find this second bar by its object name, so the name
    // must stay the same in all three places.
    rechts->setObjectName(QStringLiteral("Toolbar(0)_rechts"));
    knoepfe_hinzufuegen(*rechts, st, {{"Pfeilrechts", 25004, QStyle::SP_ArrowRight, false}});
    ol->addWidget(rechts);
    m_satzpanel = satzpanel_anlegen();
    ol->addWidget(m_satzpanel, 1);

    connect(Toolbar0, &Ui::Werkzeugleiste::knopfGeklickt, this, &Galerieform::Toolbar_ButtonClick);
    connect(rechts, &Ui::Werkzeugleiste::knopfGeklickt, this, &Galerieform::Toolbar_ButtonClick);
    connect(Toolbar0, &Ui::Werkzeugleiste::listeGeklickt, this,
            [this](const QString&, const QString& e) { Toolbar_ButtonMenuClick(e); });
}

void Galerieform::seitenleiste_bauen(QVBoxLayout& l)
{
    seitenleiste_anlegen(l, m_seite, Toolbar2, m_ansicht, style(),
                         {
                             {"bild", 4747, QStyle::SP_DirIcon, true},
                             {"text", 4749, QStyle::SP_FileDialogInfoView, true},
                             {"raster", 4752, QStyle::SP_FileDialogDetailedView, true},
                         });
    // The Tag holds the number of the chosen picture as text, "0" for none; tafel_anfragen fills
    // it and tafel_erstellt reads it.
    Toolbar2->knopf(QStringLiteral("bild"))->setProperty("Tag", QStringLiteral("0"));
    connect(Toolbar2, &Ui::Werkzeugleiste::knopfGeklickt, this, &Galerieform::Toolbar_ButtonClick);
}

void Galerieform::hinweis_anlegen()
{
    // shown over the page while a page of the older format is converted
    ImportLabel = new QLabel(T(3502), this);
    ImportLabel->setObjectName(QStringLiteral("ImportLabel"));
    ImportLabel->setAlignment(Qt::AlignCenter);
    ImportLabel->setAutoFillBackground(true);
    ImportLabel->setFrameShape(QFrame::Box);
    ImportLabel->setMargin(12);
    ImportLabel->hide();
}

void Galerieform::diagramm_verbinden()
{
    // Loading and saving alter the chart themselves; without the m_laedt test those alterations
    // would be checked as if the user had made them.
    connect(m_chart, &fc::Chart::modified, this, [this] {
        if (!m_laedt)
            m_stand->pruefen();
    });
    // The answer travels back through the pointer, so the handler has to run inside the signal; a
    // queued connection would answer too late.
    connect(m_chart, &fc::Chart::boxCreateRequested, this, [this](fc::Box*, bool* erlaubt) { *erlaubt = tafel_anfragen(); });
    connect(m_chart, &fc::Chart::boxCreated, this, [this](fc::Box* b) { tafel_erstellt(b); });
    connect(m_chart, &fc::Chart::boxClicked, this, [this](fc::Box* b) { tafel_geklickt(b); });
    connect(m_chart, &fc::Chart::boxClickedButton, this, [this](fc::Box* b, int k) { tafel_knopf(b, k); });
    // A click reported without a line is treated as one on the bare page and can bring up the
    // page's menu.
    connect(m_chart, &fc::Chart::lineClickedButton, this, [this](fc::Line* l, int k) {
        if (!l)
            tafel_knopf(nullptr, k);
    });
    connect(m_chart, &fc::Chart::boxDeleting, this, [this](fc::Box* b, bool* erlaubt) { *erlaubt = tafel_loeschen(b); });
    // Brings the chart's read-only state back in line with the edit button on a press; a button
    // other than 0 in edit mode leaves it as it is.
    connect(m_chart, &fc::Chart::mouseDown, this, [this](int knopf, int, double, double) {
        if (!(knopf != 0 && bearbeiten()))
            m_chart->setReadOnly(!bearbeiten());
    });
    connect(m_ansicht, &fc::ChartView::wheelTurned, this, [this](int delta) { rad(delta); });
}

// The checked state of the edit button is the edit mode itself; there is no second flag that could
// drift away from it.
bool Galerieform::bearbeiten() const
{
    return Toolbar0->knopf(QStringLiteral("edit"))->isChecked();
}
int Galerieform::zoom() const
{
    return m_ansicht->zoom();
}

// The page box is checked after the zoom is set and before the drawing area is fitted; the
// magnifier buttons, the zoom list and the wheel keep the same order.
void Galerieform::setZoom(int prozent)
{
    m_ansicht->setZoom(prozent);
    FC_Seiten_Groesse_pruefen();
    flaeche_anpassen();
}

QString Galerieform::Titel() const
{
    return m_satzpanel->text();
}
void Galerieform::Geaendert()
{
    m_stand->pruefen();
}

void Galerieform::flaeche_anpassen()
{
    zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
}

// Empty without a database or without a stored value; the search for the background then falls
// back to its default picture.
QString Galerieform::hintergrundbild() const
{
    db::Database* d = Datenbank();
    if (!d)
        return {};
    return Saetze::Diagramme::galerie_hintergrundbild(*d, fensterTag()).value_or(QString());
}

void Galerieform::showEvent(QShowEvent* e)
{
    ZIVIR1::Datensatzfenster::showEvent(e);
    // The surrounding MDI window does not exist yet in the constructor, hence the connection here.
    // Show events can come repeatedly, so m_verbunden keeps the slot from being connected twice.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()); rahmen && rahmen->mdiArea() && !m_verbunden) {
        connect(rahmen->mdiArea(), &QMdiArea::subWindowActivated, this, &Galerieform::fensterwechsel);
        m_verbunden = true;
    }
    // Put off until control returns to the event loop, so the page is loaded after the show event
    // has been dealt with.
    QTimer::singleShot(0, this, [this] { aktivieren(); });
}

void Galerieform::resizeEvent(QResizeEvent* e)
{
    ZIVIR1::Datensatzfenster::resizeEvent(e);
    // A minimized window has no useful size to fit the drawing area to.
    if (isMinimized())
        return;
    flaeche_anpassen();
    ImportLabel->adjustSize();
    ImportLabel->move((width() - ImportLabel->width()) / 2, (height() - ImportLabel->height()) / 2);
}

// Leaving the gallery stores its changes after a question, coming back loads the page anew.
// m_deaktiviert remembers that the window was left, so switching between other windows does not
// ask again and a repeated activation does not reload.
void Galerieform::fensterwechsel(QMdiSubWindow* aktiv)
{
    auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
    // a dialog over the main window leaves no window active: nothing changes
    if (!aktiv || !rahmen || m_laedt)
        return;
    if (aktiv == rahmen) {
        if (!m_deaktiviert)
            return;
        m_deaktiviert = false;
        // Makes the loaded number differ from the window tag; otherwise aktivieren would take the
        // page as already shown and keep it.
        m_geladen = 0;
        aktivieren();
        return;
    }
    if (m_deaktiviert)
        return;
    m_deaktiviert = true;
    db::Database* d = Datenbank();
    // a new gallery never saved keeps its page on screen (declining would delete the gallery)
    if (d && fensterTag() != 0 && m_stand->geaendert() && galerie_hat_zeilen(*d, fensterTag()))
        speichern(false, false);
}

void Galerieform::aktivieren()
{
    // Loading can trigger further activations; they must not start a second load inside the first.
    if (m_laedt)
        return;
    ZIVIR1::Menue_einstellen(kName);
    if (QWidget* rahmen = parentWidget(); rahmen && !rahmen->isMaximized())
        rahmen->showMaximized();
    // an activation while the page is shown already (the frame shown again) keeps it
    if (fensterTag() != 0 && (fensterTag() != m_geladen || seite_nr() != m_geladene_seite)) {
        diagrammoptionen_anwenden(m_chart, kName, QStringLiteral("STANDART"));
        FlowChart_editiermodus(0);
        m_chart->drawBoxes = false;
        Toolbar0->knopf(QStringLiteral("edit"))->setProperty("Tag", 0);
        Datensatz_laden(fensterTag(), seite_nr());
        zoom_passend();
    }
    m_ansicht->show();
    // Undoes an override cursor set before the activation, if there is one; Qt ignores the call
    // when none is set.
    QApplication::restoreOverrideCursor();
    Datensatz::Satz_fehlt(*this, m_zustand, m_offen);
}

// Replaces the page on screen by page p (counted from 0) of gallery n. Each way out after the wait
// cursor is set has to clear m_laedt, enable the window again and restore the cursor.
void Galerieform::Datensatz_laden(qint64 n, int p)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    // Must come before the tag and "Seite" change, because speichern takes its target from them
    // and would otherwise write the old page over the new one.
    if (m_stand->geaendert())
        speichern(false, false);
    setFensterTag(n);
    setProperty("Seite", p);
    Seitenanzahl->setText(QString::number(p + 1));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    // Set before the chart is cleared, so neither the clearing nor the filling counts as an edit.
    m_laedt = true;
    m_chart->clearChart();
    ZIVIR1::Menue_einstellen(kName);
    const std::optional<Saetze::Diagramme::Galeriekopf> kopf = Saetze::Diagramme::galerie(*d, n);
    if (!kopf) {
        // With no gallery row the tag becomes 0, by which seite_laden recognises the failure.
        setFensterTag(0);
        m_laedt = false;
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        return;
    }
    // Noted for aktivieren, which skips loading as long as number and page still match.
    m_geladen = n;
    m_geladene_seite = p;
    if (const auto t = galerietitel(kopf->quelle_art, kopf->name.trimmed()))
        m_satzpanel->setText(*t);
    const double erfasst = kopf->erfasst;
    const double geaendert = kopf->geaendert;
    // Without a page row the page is either one of the older format or the first page of a new
    // gallery; both go through the conversion.
    if (const auto text = seitentext(*d, n, p)) {
        QString fehler;
        if (!text->trimmed().isEmpty() && !m_chart->fromText(*text, &fehler)) {
            // Clears away whatever was read before the error. The user sees the message and an
            // empty page, and the stored row is not touched here.
            m_chart->clearChart();
            Ui::ask(T(21200) + QStringLiteral("\n") + fehler, Ui::OK, Ui::Stopp, m_zustand.titel);
        }
        // The page box has to exist before the pictures are loaded, since that step also gives it
        // its background.
        FC_Seiten_Groesse_pruefen();
        seitenbilder_laden(*d, *m_chart, hintergrundbild());
        m_chart->update();
    } else {
        Import_ex_alter_Version();
    }
    if (ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen()) {
        const qint64 anzahl = Saetze::Diagramme::galerien(*d);
        c->statusbaranzeige(1, anzahl, n, erfasst, geaendert, QString());
        c->knopfAktiv(QStringLiteral("loeschen"), true);
    }
    m_chart->clearSelection();
    // The arrows mark the ends of the gallery: page 0 has no left one, and the right one needs a
    // row for page p + 1. Toolbar_ButtonClick relies on this, as it tests only the lower end
    // itself.
    Toolbar0->setAktiv(QStringLiteral("Pfeillinks"), p != 0);
    if (auto* r = findChild<Ui::Werkzeugleiste*>(QStringLiteral("Toolbar(0)_rechts")))
        r->setAktiv(QStringLiteral("Pfeilrechts"), seite_vorhanden(*d, n, p + 1));
    FlowChart_editiermodus(0);
    kopfgruppen_umstellen(*m_chart);
    // Cleared after the header groups are converted, so that conversion belongs to the loaded
    // state and does not count as an edit.
    m_laedt = false;
    // the empty first page of a gallery without any row holds nothing of the user's: unchanged
    // until something is drawn on it or the gallery is renamed
    m_stand->merken();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    ZIVIR1::Navigation_speichern(m_offen, m_satzpanel->text(), kName, 0, n, p);
}

// The old flag value is put back rather than false, because this also runs in the middle of
// Datensatz_laden, where loading has to stay marked as under way.
void Galerieform::FC_Seiten_Groesse_pruefen()
{
    const bool war = m_laedt;
    m_laedt = true;
    seitenbox_pruefen(*m_chart, hintergrundbild());
    m_laedt = war;
}

// Fills the chart from older rows, or with just a page box for a new gallery. The result tells
// whether the gallery has no rows at all.
bool Galerieform::Import_ex_alter_Version()
{
    db::Database* d = Datenbank();
    if (!d)
        return false;
    // Lies on top of the loader's own wait cursor; Qt stacks them, so each one set needs its own
    // restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportLabel->adjustSize();
    ImportLabel->move((width() - ImportLabel->width()) / 2, (height() - ImportLabel->height()) / 2);
    ImportLabel->show();
    ImportLabel->raise();
    FC_Seiten_Groesse_pruefen();
    Umwandlungsumfeld u;
    const QSize sichtbar = m_ansicht->viewport()->size();
    // A view that has hardly any size yet would squeeze the converted pictures, so up to 50 pixels
    // in either direction the default area of 15000 by 9000 twips stays in force.
    if (sichtbar.width() > 50 && sichtbar.height() > 50)
        u.flaeche = QSizeF(Ui::pixelZuTwips(sichtbar.width()), Ui::pixelZuTwips(sichtbar.height()));
    // A picture number without a record gives an empty path, which the conversion takes as a
    // missing file.
    u.bilddatei = [d](qint64 bild) {
        const std::optional<Saetze::Bilder::Ablage> a = Saetze::Bilder::ablage(*d, bild);
        if (!a)
            return QString();
        const QString pfad = Dateienmodul::Verzeichnis_von_Pfad(a->pfad) + a->datei.trimmed();
        QString datei = Dateienmodul::Datei_suchen(pfad, ZIVIR1::Bilderordner());
        // a file found elsewhere is stored; one found nowhere asks whether the record forgets it
        Bilder::Bilddatei_eintragen(bild, datei);
        return datei;
    };
    // a gallery without any row gets its first page by saving (or goes when that is declined); a page
    // of the older format is only shown converted, its rows stay until the page is changed
    const bool neue_galerie = !galerie_hat_zeilen(*d, fensterTag());
    seite_umwandeln(*d, *m_chart, fensterTag(), seite_nr(), u);
    ImportLabel->hide();
    QApplication::restoreOverrideCursor();
    return neue_galerie;
}

// Writes the page that the tag and "Seite" name. The first flag skips the question, the second
// leaves out reloading the pictures afterwards.
void Galerieform::speichern(bool ohne_sicherheitsabfrage, bool stbaumexit)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    const qint64 n = fensterTag();
    const int p = seite_nr();
    // storing without a question (the save command) gives a gallery without any row its first page
    if (ohne_sicherheitsabfrage && n != 0 && !galerie_hat_zeilen(*d, n))
        m_stand->merken(true);
    // Has to precede the question, so that it is decided on the page's present state.
    m_stand->abgleichen();
    if (!Datensatz::Speicherabfrage(*this, m_zustand, ohne_sicherheitsabfrage)) {
        // a gallery created and never saved leaves nothing behind
        if (n != 0 && !galerie_hat_zeilen(*d, n))
            galerie_verwerfen(m_offen, n);
        return;
    }
    // Saving deletes temporary boxes and takes the pictures out of the chart; with the flag set,
    // the modified signals this causes are ignored.
    m_laedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString hintergrund = hintergrundbild();
    bool gespeichert = true;
    try {
        seite_speichern(*d, *m_chart, n, p);
    } catch (const db::Error& e) {
        // the stored page stays as it was; the changes stay on screen, still to be saved
        QApplication::restoreOverrideCursor();
        // The wait cursor is lifted for the message and set again afterwards, so the restore at
        // the end finds one to remove in either case.
        Ui::ask(T(25001) + QStringLiteral("\n") + e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gespeichert = false;
    }
    // The pictures were taken out for saving and are put back for display, after a failed save
    // too.
    if (!stbaumexit)
        seitenbilder_laden(*d, *m_chart, hintergrund);
    m_laedt = false;
    // Success makes the present state the new reference; after a failure the page is compared with
    // the old one, so the edits still count as unsaved.
    if (gespeichert)
        m_stand->merken();
    else
        m_stand->pruefen();
    ZIVIR1::Navigation_speichern(m_offen, m_satzpanel->text(), kName, 0, n, p);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Inserts an empty page after the one shown and opens it for editing. With pages 0 to 2 and page 1
// on screen, the old page 2 becomes 3 and the new page is 2.
void Galerieform::datensatz_anlegen(const QString&)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    // Stored before the insertion, while "Seite" still matches the page on screen.
    if (m_stand->geaendert())
        speichern(false, false);
    const qint64 n = fensterTag();
    const int p = seite_nr();
    // True if the user has just declined to save a gallery that never had a row; there is then
    // nothing to insert into.
    if (!galerie_hat_zeilen(*d, n))
        return;
    // A throwaway chart supplies the text of the new page. Its page box is sized from the
    // background first and loses the picture afterwards, so the text keeps the size but no picture
    // data.
    fc::Chart leer;
    fc::Box* s = seitenbox_pruefen(leer, hintergrundbild());
    s->picture = QImage();
    s->picturePath.clear();
    try {
        if (!seite_einfuegen(*d, n, p, leer.toText()))
            return;
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    Datensatz_laden(n, p + 1);
    // Comes after the load, because Datensatz_laden itself ends in view mode.
    FlowChart_editiermodus(-1);
}

void Galerieform::datensatz_loeschen()
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    if (Ui::ask(T(3515), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2) != Ui::ErgJa)
        return;
    const qint64 n = fensterTag();
    const int p = seite_nr();
    // Replaced by the page that takes the deleted one's place: deleting page 0 of three shows 0
    // again, deleting page 2 shows 1.
    int zeigen = p;
    try {
        zeigen = seite_loeschen(*d, n, p);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    ZIVIR1::Navigation_loeschen(m_offen, kName, n, p);
    ZIVIR1::Speichern_Status(0, -1);
    Datensatz_laden(n, zeigen);
}

void Galerieform::Datensatz_drucken()
{
    // Names this window as the caller just while the dialog runs; it is cleared before the preview
    // opens, whether or not the dialog was accepted.
    aufrufendes_fenster() = this;
    Druckoptionenform dialog(this, true, this);
    dialog.setObjectName(QStringLiteral("Galeriedruckoptionenform"));
    ZIVIR1::Fenster_zentrieren(dialog);
    const int r = Ui::modal(&dialog);
    aufrufendes_fenster() = nullptr;
    if (r == QDialog::Accepted)
        druckvorschau_zeigen(m_chart, dialog.einstellungen(), this, true);
}

// Only -1 turns editing on, any other value turns it off. The drawing area is fitted again both
// ways, because showing or hiding the side bar changes the room left.
void Galerieform::FlowChart_editiermodus(int an)
{
    m_chart->clearSelection();
    QToolButton* edit = Toolbar0->knopf(QStringLiteral("edit"));
    if (an == -1) {
        m_seite->show();
        {
            // Setting the button from code must not send its signals, which could lead back into
            // this function.
            QSignalBlocker b(edit);
            edit->setChecked(true);
        }
        flaeche_anpassen();
        m_chart->setReadOnly(false);
        pruefe_grid_verfuegbar();
    } else {
        m_seite->hide();
        // Of the three names only "stift" begins with an s, so the pen is pressed and the other
        // two tools are released.
        for (const char* k : {"stift", "bild", "text"})
            Toolbar2->knopf(QString::fromLatin1(k))->setChecked(k[0] == 's');
        {
            QSignalBlocker b(edit);
            edit->setChecked(false);
        }
        flaeche_anpassen();
        m_chart->setReadOnly(true);
        // Switched off along with the mode, since drawing, page marks and grid belong to editing.
        m_chart->drawBoxes = false;
        m_chart->options.showPageMarks = false;
        m_chart->options.showGrid = false;
        Toolbar2->knopf(QStringLiteral("raster"))->setChecked(false);
        m_chart->update();
    }
}

// Here the page is already on screen, so the options go through m_stand; aktivieren can set them
// directly because it loads the page right after.
void Galerieform::optionen_anwenden()
{
    m_stand->uebernehmen([this] { diagrammoptionen_anwenden(m_chart, kName, QStringLiteral("STANDART")); });
}

// View mode has the grid switched off, so checking it there would be pointless.
void Galerieform::pruefe_grid_verfuegbar()
{
    if (!bearbeiten())
        return;
    raster_pruefen(*m_chart, *m_ansicht, *Toolbar2->knopf(QStringLiteral("raster")));
}

// Height comes before width, both in twips less a margin: 600 pixels of height at 15 twips each
// give 9000 - 750 = 8250.
void Galerieform::zoom_passend()
{
    zoom_einpassen(m_ansicht, Ui::pixelZuTwips(height()) - 750, Ui::pixelZuTwips(width()) - 160);
    flaeche_anpassen();
}

// The three tools exclude one another: the named one is pressed, the others are released. The
// section selects the drawing settings, with "-" passed for the pen.
void Galerieform::werkzeug(const QString& abschnitt, const QString& knopf)
{
    zeichenwerkzeug_setzen(*m_chart, abschnitt);
    for (const char* k : {"stift", "bild", "text"})
        Toolbar2->knopf(QString::fromLatin1(k))->setChecked(knopf == QLatin1String(k));
}

void Galerieform::Toolbar_ButtonClick(const QString& k)
{
    db::Database* d = Datenbank();
    // False for a key the given bar does not have, so any key can be tested against either bar.
    const auto an = [&](Ui::Werkzeugleiste* t) { return t->knopf(k) && t->knopf(k)->isChecked(); };
    if (k == u"edit") {
        optionen_anwenden();
        // The click has toggled the button already, so its checked state is the mode the user
        // wants.
        FlowChart_editiermodus(an(Toolbar0) ? -1 : 0);
    } else if (k == u"lupe") {
        zoom_passend();
    } else if (k == u"lupeminus" || k == u"lupeplus") {
        m_ansicht->setZoom(zoom_schritt(zoom(), k == u"lupeplus"));
        FC_Seiten_Groesse_pruefen();
        flaeche_anpassen();
    } else if (k == u"Pfeillinks" || k == u"Pfeilrechts") {
        const int p = seite_nr() + (k == u"Pfeilrechts" ? 1 : -1);
        if (p < 0)
            return;
        Datensatz_laden(fensterTag(), p);
        zoom_passend();
    } else if (k == u"prop") {
        Chartdialog_zeigen(QStringLiteral("FC_Optionenform"), this);
        // Returns to the pen after the options dialog, so the next drag does not draw a box by
        // accident.
        Toolbar_ButtonClick(QStringLiteral("stift"));
    } else if (seitenknopf(*m_chart, k, an(Toolbar2))) {
    } else if (k == u"stift") {
        werkzeug(QStringLiteral("-"), QStringLiteral("stift"));
        m_chart->drawBoxes = false;
    } else if (k == u"bild") {
        werkzeug(kName + QStringLiteral("_Bild"), k);
    } else if (k == u"text") {
        werkzeug(kName + QStringLiteral("_Text"), k);
    } else if (k == u"Zwischenablage") {
        m_chart->copyToClipboard();
        Ui::ask(T(25705), Ui::OK, Ui::Information, m_zustand.titel);  // the gallery page, not a family tree
    } else {
        Ui::ask(k + QStringLiteral(" Aufruf nicht gefunden"), Ui::OK, Ui::KeinSymbol, QStringLiteral("BETA VERSION"));
    }
    Q_UNUSED(d);
}

void Galerieform::Toolbar_ButtonMenuClick(const QString& e)
{
    const std::optional<int> z = lupenstufe(e);
    if (!z)
        return;
    // A level of 0 stands for fitting the page to the window; other levels are percentages.
    if (*z == 0) {
        zoom_passend();
        return;
    }
    m_ansicht->setZoom(*z);
    FC_Seiten_Groesse_pruefen();
    flaeche_anpassen();
}

void Galerieform::rad(int delta)
{
    rad_zoomen(*m_ansicht, delta);
    FC_Seiten_Groesse_pruefen();
    flaeche_anpassen();
}

// Runs before a drawn box is accepted and opens the chooser of the pressed tool. The choice waits
// in the button's Tag or in Texttmp for tafel_erstellt; with no choice, or with the pen, the box
// is refused.
bool Galerieform::tafel_anfragen()
{
    const Galeriewaehler& w = galeriewaehler();
    if (Toolbar2->knopf(QStringLiteral("bild"))->isChecked()) {
        QToolButton* knopf = Toolbar2->knopf(QStringLiteral("bild"));
        // Reset first, so a cancelled choice cannot bring back the picture of the previous box.
        knopf->setProperty("Tag", QStringLiteral("0"));
        const qint64 n = w.bild ? w.bild(knopf) : 0;
        if (n != 0)
            knopf->setProperty("Tag", QString::number(n));
        // The Tag decides and not the return value, so a chooser that only writes to the button
        // works as well.
        return textzahl::val(knopf->property("Tag").toString()) != 0;
    }
    if (Toolbar2->knopf(QStringLiteral("text"))->isChecked()) {
        Texttmp.clear();
        Texttmp = w.text ? w.text() : QString();
        return !Texttmp.isEmpty();
    }
    return false;
}

// Turns the accepted box into the master of a picture or text group, depending on the pressed
// tool, and fills it with what tafel_anfragen left behind.
void Galerieform::tafel_erstellt(fc::Box* b)
{
    db::Database* d = Datenbank();
    if (!b)
        return;
    m_chart->clearSelection();
    const QString art = Toolbar2->knopf(QStringLiteral("bild"))->isChecked()   ? QStringLiteral("|GB|")
                        : Toolbar2->knopf(QStringLiteral("text"))->isChecked() ? QStringLiteral("|GT|")
                                                                               : QString();
    if (art.isEmpty()) {
        Ui::ask(Sprachemodul::Text_holen(39761), Ui::OK, Ui::KeinSymbol, m_zustand.titel);
    } else {
        QString inhalt = Texttmp;
        if (art == u"|GB|") {
            const QString a = kName + QStringLiteral("_Bild");
            // Builds the picture member's string: Tag "34" with the default margins gives
            // "34|B|X10|Y10|", the form that fuehrende_zahl and the picture exchange read.
            inhalt = QStringLiteral("%1|B|X%2|Y%3|")
                         .arg(textzahl::val(Toolbar2->knopf(QStringLiteral("bild"))->property("Tag").toString()), 0, 'f', 0)
                         .arg(INI::lesen(a, QStringLiteral("BildRandX"), QStringLiteral("10")),
                              INI::lesen(a, QStringLiteral("BildrandY"), QStringLiteral("10")));
        }
        fc::Group* g = tafelgruppe_erstellen(m_chart, art, QString(), inhalt, b);
        // Group, style, then pictures and contents: each step works on the members that the one
        // before has set up.
        tafelstil_anwenden(g, m_chart, kName, QStringLiteral("STANDART"), -1, QString());
        gruppenbilder_laden(d, g, m_chart);
        for (fc::Box* m : g->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(d, m, n);
        }
        b->setSelected(true);
    }
    m_stand->pruefen();
}

void Galerieform::tafel_geklickt(fc::Box* b)
{
    if (!bearbeiten()) {
        m_chart->setReadOnly(true);
        m_chart->clearSelection();
    }
    gruppe_gewaehlt(*m_chart, b);
}

// Button 1 opens the context menu in both modes; any other button opens the single picture window,
// but only in view mode and on a picture group.
void Galerieform::tafel_knopf(fc::Box* b, int knopf)
{
    if (knopf == 1) {
        const Galeriemenue m = galeriemenue(b, bearbeiten());
        if (m.master) {
            // Taken out and put back, so the master counts as newly selected even if it was
            // selected before; the menu's commands then find it.
            m.master->setSelected(false);
            m.master->setSelected(true);
        }
        letztes_menue = m.schluessel;
        ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
        if (c && !m.schluessel.isEmpty())
            c->kontextmenueZeigen(m.schluessel, QCursor::pos());
        return;
    }
    // a picture group in view mode shows its picture; the click lands on the picture or the master
    if (b && b->masterGroup())
        b = b->masterGroup()->MainObject();
    if (!b || !m_chart->readOnly() || !hat(b, "|GB|"))
        return;
    fc::Group* g = b->subordinateGroup();
    if (!g)
        return;
    for (fc::Box* m : g->memberBoxes())
        if (hat(m, "|B|")) {
            // The picture number leads the member's string; at 0 there is no picture to show. Only
            // the first picture member is looked at.
            const qint64 n = fuehrende_zahl(m->userString);
            if (n > 0)
                ZIVIR1::Fenster_aufrufen(QStringLiteral("Einzelbildform"), 0, n, 0);
            return;
        }
}

// Always refuses the chart's own deletion. Boxes that may go are marked with tag -1 instead and
// removed together once the gesture is over, so a group never loses single members.
// m_loeschantwort is 0 before the question, 1 for yes and -1 for no.
bool Galerieform::tafel_loeschen(fc::Box* b)
{
    if (!b || ist_seitenbox(b))
        return false;
    if (b->tag == -1)
        return false;  // already going with its group
    if (m_loeschantwort == 0) {
        // Asked before the timer is started, because the dialog's own event loop would otherwise
        // run the timer while the question is still open.
        m_loeschantwort = Ui::ask(T(4764), Ui::OKAbbrechen, Ui::Fragezeichen, m_zustand.titel, 2) == Ui::ErgOK ? 1 : -1;
        // one answer for the whole gesture
        QTimer::singleShot(0, this, [this] {
            m_loeschantwort = 0;
            bool weg = false;
            // Searches afresh after each deletion instead of walking a list, as removing one box
            // may take others with it.
            while (fc::Box* x = m_chart->FindBox(-1)) {
                m_chart->deleteBox(x);
                weg = true;
            }
            if (weg)
                m_stand->pruefen();
        });
    }
    if (m_loeschantwort != 1)
        return false;
    // the group goes as a whole, after the gesture
    fc::Group* g = b->subordinateGroup() ? b->subordinateGroup() : b->masterGroup();
    // A box in no group is marked alone; otherwise the master and all members are marked,
    // whichever of them was hit.
    if (!g) {
        b->tag = -1;
    } else {
        g->MainObject()->tag = -1;
        for (fc::Box* m : g->memberBoxes())
            m->tag = -1;
    }
    b->setSelected(false);
    return false;
}

void Galerieform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ShiftModifier) {
        if (e->key() == Qt::Key_Right) {
            auto* r = findChild<Ui::Werkzeugleiste*>(QStringLiteral("Toolbar(0)_rechts"));
            // Follows the arrow's state, so the keyboard cannot leave the gallery's last page
            // either.
            if (r && r->aktiv(QStringLiteral("Pfeilrechts")))
                Toolbar_ButtonClick(QStringLiteral("Pfeilrechts"));
            return;
        }
        if (e->key() == Qt::Key_Left && Toolbar0->aktiv(QStringLiteral("Pfeillinks"))) {
            Toolbar_ButtonClick(QStringLiteral("Pfeillinks"));
            return;
        }
    }
    ZIVIR1::Navigation_Tasten(e->key(), int(e->modifiers() & Qt::ShiftModifier ? 1 : 0));
    ZIVIR1::Datensatzfenster::keyReleaseEvent(e);
}

// Success is read from the window tag, which Datensatz_laden sets to 0 when the gallery has no
// row.
bool Galerieform::seite_laden(qint64 galerie, int seite)
{
    ZIVIR1::Speichern_Status(0, -1);
    Datensatz_laden(galerie, seite);
    return fensterTag() == galerie;
}

void Galerieform::umbenannt()
{
    db::Database* d = Datenbankmodul::kd();
    // a gallery without any row keeps its new name only when its first page is stored
    if (d && fensterTag() != 0 && !galerie_hat_zeilen(*d, fensterTag()))
        m_stand->merken(true);
}

// Stores the page on screen in gallery neu under the same page number. The tag changes first
// because speichern takes its target from it, and no question is asked.
void Galerieform::seite_speichern_unter(qint64 neu)
{
    setFensterTag(neu);
    m_stand->merken(true);  // nothing of the page is stored in the copy yet
    speichern(true, false);
}

void Galerieform::zeigen(qint64 galerie, int seite, const QString& titel)
{
    ZIVIR1::Speichern_Status(0, -1);
    Datensatz_laden(galerie, seite);
    // Set after loading, which writes a title of its own; the caller's title is the one that
    // stays.
    m_satzpanel->setText(titel);
}

namespace {

// The picture chooser's hand-back for a drawn picture box: the chosen number in the "bild"
// button's Tag.
qint64 bild_waehlen(QWidget* knopf)
{
    // The receiver lives on the stack, so the order pointing to it is emptied as soon as the
    // dialog closes. A cancelled choice returns 0, because tafel_anfragen has put "0" into the Tag
    // beforehand.
    ZIVIR1::Knopfbildempfaenger annahme(*knopf, false);
    ZIVIR1::bildwahlauftrag() = {kName, &annahme};
    ZIVIR1::Modal_zeigen({QStringLiteral("Bildwahlform"), 0, 0, 0});
    ZIVIR1::bildwahlauftrag() = {};
    return textzahl::ganz64(textzahl::val(knopf->property("Tag").toString()));
}

}  // namespace

// Makes the gallery window and its commands known to the program. Choosers set earlier are kept.
void Galeriefenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Galeriewaehler& w = galeriewaehler();
    if (!w.bild)
        w.bild = bild_waehlen;
    if (!w.text)
        w.text = [] { return ZIVIR1::Textform_oeffnen(kName, QString()); };
    // The factory keeps the addresses of both arguments, so they must outlive every later opening
    // of the window.
    ZIVIR1::Fenster_registrieren(
        kName, [z = &zustand, o = &offen](const QString&) -> ZIVIR1::Datensatzfenster* { return new Galerieform(*z, *o); });
    Galeriebefehle_anmelden();
}

}  // namespace Flowchart
