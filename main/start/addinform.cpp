/*
 * Lists the files of one category folder and opens the chosen one by its kind. The category name
 * arrives in the window's Tag property; on each activation or search the folder is read into an
 * entry list, the list widget is filled from it, and every item stores its index into that list. A
 * selection turns the index into an info text, a double-click or the button into a start. Starting
 * goes through the replaceable functions of one shared Addinumgebung. An update program sets the
 * ending flag, which then closes the main window.
 */
#include "addinform.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "startform.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDateTime>
#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// Built on the first call and kept until the program ends, so the pointers that
// Addinkategorie_suchen hands out stay valid. The order of the patterns is the order of the groups
// in the list.
const std::vector<Addinkategorie>& kategorien()
{
    static const std::vector<Addinkategorie> k = {
        {QStringLiteral("Listen"), 3318, QStringLiteral("listen"), {QStringLiteral("*.exe")}},
        {QStringLiteral("Exchange"), 4135, QStringLiteral("exchange"), {QStringLiteral("*.exe")}},
        {QStringLiteral("Tools"), 3320, QStringLiteral("tools"), {QStringLiteral("*.exe")}},
        {QStringLiteral("Statistik"), 412, QStringLiteral("statistik"), {QStringLiteral("*.exe")}},
        {QStringLiteral("Internet"), 4133, QStringLiteral("internet"), {QStringLiteral("*.exe")}},
        {QStringLiteral("Bibliothek"),
         7001,
         QStringLiteral("bibliothek"),
         {QStringLiteral("*.exe"), QStringLiteral("*.hlp"), QStringLiteral("*.chm"), QStringLiteral("*.pdf"),
          QStringLiteral("*.htm")}},
        {QStringLiteral("Filme"), 3308, QStringLiteral("Film"), {QStringLiteral("*.avi"), QStringLiteral("*.exe")}},
    };
    return k;
}

// The ending of a file name ("EXE"), upper case; "" without one.
QString endung(const QString& datei)
{
    const QString name = sys::fileNamePart(datei);
    const int p = name.lastIndexOf(u'.');
    return p <= 0 ? QString() : name.mid(p + 1).toUpper();
}

bool istProgramm(const QFileInfo& fi)
{
    if (!fi.isFile())
        return false;
    const QString e = endung(fi.fileName());
    return e == QLatin1String("EXE") || (e.isEmpty() && fi.isExecutable());
}

// The leading number of a version text as a value ("4.1.0.0" -> 4.1).
double versionswert(const QString& v)
{
    // Only the first two parts count: "4.1.2" gives 4.1, "4" gives 4, and an empty or unreadable
    // text gives 0, which Addininfo takes as no version.
    const QStringList teile = v.split(u'.');
    QString zahl = teile.value(0);
    if (teile.size() > 1)
        zahl += u'.' + teile.at(1);
    bool ok = false;
    const double d = zahl.toDouble(&ok);
    return ok ? d : 0.0;
}

}  // namespace

const Addinkategorie* Addinkategorie_suchen(const QString& name)
{
    for (const Addinkategorie& k : kategorien())
        if (k.name == name)
            return &k;
    return nullptr;
}

bool Addinmuster_passt(const QString& pfad, const QString& muster)
{
    const QFileInfo fi(pfad);
    if (!fi.isFile())
        return false;
    if (muster.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0)
        return istProgramm(fi);
    return endung(fi.fileName()) == endung(muster);
}

// Goes through the texts in order and takes the first match. With the text "TOOL.EXE|Calculator",
// the file "tool" is compared as "TOOL" and as "TOOL.EXE"; the second fits, so the title is
// "Calculator". Case is ignored on both sides, but the fallback returns the name as it was given.
QString Addintitel(const QString& datei)
{
    const QString gross = datei.toUpper();
    const QString mitExe = endung(datei).isEmpty() ? gross + QStringLiteral(".EXE") : gross;
    for (int n = 8501; n <= 8699; ++n) {
        const QString t = T(n);
        const int p = t.indexOf(u'|');
        // A text without "|" is taken whole, which lets the end mark be recognised; it cannot
        // serve as a title, since a match needs p >= 0.
        const QString links = (p < 0 ? t : t.left(p)).toUpper();
        if (links == QLatin1String("***ENDE***"))
            break;
        if (p >= 0 && (links == gross || links == mitExe))
            return t.mid(p + 1);
    }
    return datei;
}

QString Addinbeschreibung(const QString& pfad)
{
    const QFileInfo fi(sys::toSlashes(pfad));
    QString name = fi.fileName();
    if (!endung(name).isEmpty() && name.size() > 4 && name.at(name.size() - 4) == u'.')
        name.chop(4);
    else if (!endung(name).isEmpty())
        name = name.left(name.lastIndexOf(u'.'));
    const QString ini = sys::findCaseInsensitive(fi.absolutePath(), name + QStringLiteral(".ini"));
    if (ini.isEmpty())
        return QString();
    return INI::ini_lesen(ini, QStringLiteral("Titel"), QStringLiteral("Beschreibung"), QString());
}

QString Addinversion(const QString& pfad)
{
    return Dateienmodul::Dateiversion(pfad).version;
}

// An empty version text fails the prefix test too, so a file without one counts as outdated.
bool Addin_veraltet(const QString& pfad)
{
    return !Addinversion(pfad).startsWith(QLatin1String("4.1"));
}

QString Addininfo(const QString& pfad)
{
    QString s = Addinbeschreibung(pfad) + u'\n' + T(1092);
    const QString v = Addinversion(pfad);
    if (versionswert(v) != 0.0)
        s += v;
    else
        s += QLocale().toString(QFileInfo(sys::toSlashes(pfad)).lastModified().date(), QStringLiteral("dd MMM yyyy"));
    return s;
}

// The ending comes from the pattern, not the file, so a program without an ending still counts as
// "EXE". Programs get the film picture only in a folder whose path ends in "film"; "HTM" falls
// through to the disk.
QString Addinbildname(const QString& pfad, const QString& muster)
{
    const QString e = endung(muster);
    const bool film = QFileInfo(sys::toSlashes(pfad)).absolutePath().toUpper().endsWith(QLatin1String("FILM"));
    if (e == QLatin1String("HLP"))
        return QStringLiteral("hlp.ico");
    if (e == QLatin1String("CHM"))
        return QStringLiteral("chm.ico");
    if (e == QLatin1String("PDF"))
        return QStringLiteral("pdf.ico");
    if (e == QLatin1String("AVI") || (e == QLatin1String("EXE") && film))
        return QStringLiteral("filme.ico");
    return QStringLiteral("disk.ico");
}

// The outer loop runs over the patterns, so entries are grouped by pattern and sorted by name
// within each group. The folder is read once for all patterns.
Addinliste Addinliste_lesen(const QString& kategorie, const QString& suche)
{
    Addinliste l;
    const Addinkategorie* k = Addinkategorie_suchen(kategorie);
    if (!k)
        return l;
    const QString programm = Dateienmodul::Programmordner();
    QString ordner = sys::findCaseInsensitive(programm, k->ordner);
    if (ordner.isEmpty())
        ordner = QDir(programm).filePath(k->ordner);
    l.ordner = sys::withTrailingSeparator(sys::toSlashes(ordner));
    const QString s = suche.toUpper();
    const bool alle = s.isEmpty() || s == QLatin1String("*");
    const QFileInfoList dateien = QDir(l.ordner).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& m : k->muster) {
        for (const QFileInfo& fi : dateien) {
            if (!Addinmuster_passt(fi.absoluteFilePath(), m))
                continue;
            const QString pfad = l.ordner + fi.fileName();
            // The search sees the folder part too: "film" in the category Filme matches every
            // file, because each path contains that folder's name.
            if (!alle && !pfad.toUpper().contains(s))
                continue;
            // A file that fits two patterns is listed once, under the earlier pattern.
            bool doppelt = false;
            for (const Addineintrag& e : l.eintraege)
                doppelt = doppelt || e.datei == fi.fileName();
            if (doppelt)
                continue;
            Addineintrag e;
            e.datei = fi.fileName();
            e.titel = Addintitel(e.datei);
            e.muster = m;
            e.veraltet = k->name == QLatin1String("Exchange") && Addin_veraltet(pfad);
            l.eintraege.push_back(e);
        }
    }
    return l;
}

Addinumgebung& addinumgebung()
{
    static Addinumgebung u;
    return u;
}

void setAddinumgebung(const Addinumgebung& u)
{
    addinumgebung() = u;
}

namespace {

bool programm_starten(const QString& p)
{
    if (addinumgebung().programm_starten)
        return addinumgebung().programm_starten(p);
    return sys::startProgram(p, {});
}

bool dokument_oeffnen(const QString& p)
{
    if (addinumgebung().dokument_oeffnen)
        return addinumgebung().dokument_oeffnen(p);
    return sys::openDocument(p);
}

bool programm_aktivieren()
{
    if (addinumgebung().programm_aktivieren)
        return addinumgebung().programm_aktivieren();
    // The started program is in front once its window has taken the activation from this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return QGuiApplication::applicationState() != Qt::ApplicationActive;
}

// The main window's background music stops and its menu entry is unchecked.
void musik_aus(Container* c)
{
    QAction* a = c ? c->menueeintrag(QStringLiteral("E_M")) : nullptr;
    if (!a || !a->isChecked())
        return;
    c->musikspielen(0);
    a->setChecked(false);
}

void hauptprogramm_beenden()
{
    if (addinumgebung().hauptprogramm_beenden) {
        addinumgebung().hauptprogramm_beenden();
        return;
    }
    // Queued: the caller may be a window inside the main window.
    QTimer::singleShot(0, [] {
        if (QWidget* w = Ui::hauptfenster())
            w->close();
    });
}

}  // namespace

void Datei_ausfuehren(const QString& pfad, Programm::Zustand& zustand, Container* hauptfenster)
{
    sys::BusyCursor sanduhr;
    const QString p = sys::toSlashes(pfad);
    const QFileInfo fi(p);
    if (!fi.isFile()) {
        // A path ending in "/" names no file, as when a folder is joined to an empty name, and is
        // passed over without a message.
        if (!p.endsWith(u'/'))
            Ui::ask(T(3322) + pfad, Ui::OK, Ui::Warnung, zustand.titel);
        return;
    }
    const QString e = endung(fi.fileName());
    if (istProgramm(fi)) {
        bool gestartet = false;
        {
            // The start window lives only in this block, so its destructor removes it before an
            // error box can appear.
            Startform start;
            start.bild_laden(zustand.titel);
            start.nur_text(T(3203));
            start.adjustSize();
            Fenster_zentrieren(start);
            // Painting is forced now, because the start call that follows does not return to the
            // event loop.
            start.show();
            start.repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Started directly with an argument vector: no shell, the path cannot select another program.
            gestartet = programm_starten(fi.absoluteFilePath());
            if (gestartet) {
                QElapsedTimer uhr;
                uhr.start();
                // Asks at least once, then about every 20 ms, so at most some 86 rounds in 1728
                // ms. Running out of time is no error: gestartet stays true.
                while (!programm_aktivieren() && uhr.elapsed() < Addin_aktivierungsfrist_ms) {
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    QThread::msleep(20);
                }
            }
        }
        if (!gestartet) {
            Ui::ask(T(3323) + pfad, Ui::OK, Ui::Stopp, zustand.titel);
            return;
        }
        QString name = fi.fileName().toUpper();
        if (name == QLatin1String("UPDATE.EXE") || name == QLatin1String("UPDATE")) {
            zustand.programmende = true;
            return;
        }
        musik_aus(hauptfenster);
        return;
    }
    if (e == QLatin1String("PDF")) {
        // Music stops even if the PDF cannot be opened, unlike with a program that fails to start.
        if (!dokument_oeffnen(fi.absoluteFilePath()))
            Ui::ask(T(1099), Ui::OK, Ui::Stopp, zustand.titel);
        musik_aus(hauptfenster);
        return;
    }
    // A file with an ending not named here, such as "TXT", is left alone and the music goes on.
    if (e == QLatin1String("CHM") || e == QLatin1String("HLP") || e == QLatin1String("HTM") || e == QLatin1String("AVI") ||
        e == QLatin1String("MID") || e == QLatin1String("WAV")) {
        dokument_oeffnen(fi.absoluteFilePath());
        musik_aus(hauptfenster);
    }
}

// True means only that the entry was not refused; whether the file opened is not passed on. The
// folder must end in "/", as it is joined to the name directly.
bool Addin_starten(const QString& ordner, const Addineintrag& e, Programm::Zustand& zustand, Container* hauptfenster)
{
    if (e.veraltet) {
        Ui::ask(T(38701), Ui::OK, Ui::Stopp, zustand.titel);
        return false;
    }
    Datei_ausfuehren(ordner + e.datei, zustand, hauptfenster);
    if (zustand.programmende)
        hauptprogramm_beenden();
    return true;
}

// ---- the window ----

Addinform::Addinform(Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent)
    : Datensatzfenster(QStringLiteral("Addinform"), parent), m_zustand(zustand), m_haupt(hauptfenster)
{
    const Ui::Suchzeile such({.tipp = T(3301), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Mal}, this);
    such.verbinden(
        this, [this] { liste_zeigen(); }, [this] { liste_zeigen(); });
    m_presse = such.feld();
    m_reset = such.knopf();
    m_listen = new QListWidget(this);
    m_listen->setObjectName(QStringLiteral("Listen"));
    m_listen->setToolTip(T(3302));
    m_listen->setViewMode(QListView::IconMode);
    m_listen->setIconSize(QSize(30, 30));
    m_listen->setResizeMode(QListView::Adjust);
    m_listen->setWordWrap(true);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("Listeninfo"));
    m_info->setToolTip(T(3303));
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_aufruf = new QPushButton(T(3319), this);
    m_aufruf->setObjectName(QStringLiteral("Addinaufruf"));
    m_aufruf->hide();

    // textEdited is sent for edits by the user only, so the setText below does not call this
    // handler again. Typing "a*b" leaves "ab".
    connect(m_presse, &QLineEdit::textEdited, this, [this](const QString& t) {
        // "*" and "?" are no search characters here.
        QString s = t;
        s.remove(u'*').remove(u'?');
        if (s != t)
            m_presse->setText(s);
    });
    connect(m_listen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eintrag_starten(i); });
    connect(m_listen, &QListWidget::currentItemChanged, this, [this] { auswahl_zeigen(); });
    connect(m_aufruf, &QPushButton::clicked, this, [this] { eintrag_starten(m_listen->currentItem()); });
}

QString Addinform::kategorie() const
{
    return property("Tag").toString();
}

// Adds one pattern's group without clearing the widget, so liste_zeigen must empty it first and
// call this once per pattern.
void Addinform::Eintraege_zeigen(const QString& muster)
{
    const QString bilder = sys::findCaseInsensitive(Dateienmodul::Programmordner(), QStringLiteral("bmp"));
    const QString prog = bilder.isEmpty() ? QString() : sys::findCaseInsensitive(bilder, QStringLiteral("prog"));
    for (int i = 0; i < int(m_liste.eintraege.size()); ++i) {
        const Addineintrag& e = m_liste.eintraege[i];
        if (e.muster != muster)
            continue;
        auto* item = new QListWidgetItem(e.titel);
        // The index into m_liste is the only link from item to entry; it is valid until m_liste is
        // replaced.
        item->setData(Qt::UserRole, i);
        if (!prog.isEmpty()) {
            const QString bild = sys::findCaseInsensitive(prog, Addinbildname(m_liste.ordner + e.datei, e.muster));
            if (!bild.isEmpty())
                item->setIcon(QIcon(bild));
        }
        // Grey is only the look: the item can still be selected and double-clicked, and
        // Addin_starten refuses it.
        if (e.veraltet)
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        m_listen->addItem(item);
    }
}

void Addinform::liste_zeigen()
{
    sys::BusyCursor sanduhr;
    setEnabled(false);
    // The widget is emptied before m_liste is replaced, because old items hold indexes into the
    // old entries; a selection change in between would read the wrong entry or go past the end.
    // New items come only after the new entries are in place.
    m_listen->clear();
    m_info->clear();
    const Addinkategorie* k = Addinkategorie_suchen(kategorie());
    setWindowTitle(k ? Ui::ohneKuerzel(T(k->titeltext)) : QString());
    m_liste = Addinliste_lesen(kategorie(), m_presse->text());
    // This Tag belongs to the list widget and holds the folder; the window's own Tag holds the
    // category name.
    m_listen->setProperty("Tag", m_liste.ordner);
    if (k)
        for (const QString& m : k->muster)
            Eintraege_zeigen(m);
    // An empty list says why: no program in the group yet, or none matching the search.
    if (m_listen->count() == 0)
        m_info->setText(T(m_presse->text().trimmed().isEmpty() ? 25703 : 25704));
    setEnabled(true);
}

void Addinform::Filter_Reset()
{
    Filter_zuruecksetzen(*this);
    liste_zeigen();
}

// The list comes first: it sets the window title that the navigation step stores, and the rows the
// selection needs. Once shown, the button stays visible even if a later search finds nothing;
// eintrag_starten then gets no item and does nothing.
void Addinform::Form_Activate()
{
    liste_zeigen();
    if (m_listen->count() > 0) {
        m_aufruf->show();
        m_listen->setCurrentRow(0);
    }
    // Only a known category makes a step the window opener can open again.
    if (Addinkategorie_suchen(kategorie()) && m_haupt)
        Navigation_speichern(m_haupt->oeffnung(), windowTitle(), kategorie() + QStringLiteral("form"), 0, 0, 0);
    ausrichten();
    // The window fills the main window; queued, since activation runs while its frame is shown.
    // Maximising shows the window anew, which is no new activation.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, rahmen, [this, rahmen] {
            // showEvent checks this flag. Without it, maximising would run Form_Activate again,
            // which would queue the next maximising.
            m_rahmenwechsel = true;
            rahmen->showMaximized();
            m_rahmenwechsel = false;
        });
}

void Addinform::auswahl_zeigen()
{
    QListWidgetItem* i = m_listen->currentItem();
    if (!i) {
        m_info->clear();
        return;
    }
    // at() would throw on an index outside m_liste; the order of steps in liste_zeigen keeps the
    // stored indexes in range.
    const Addineintrag& e = m_liste.eintraege.at(i->data(Qt::UserRole).toInt());
    m_info->setText(Addininfo(m_liste.ordner + e.datei));
}

bool Addinform::eintrag_starten(QListWidgetItem* item)
{
    if (!item)
        return false;
    const int n = item->data(Qt::UserRole).toInt();
    if (n < 0 || n >= int(m_liste.eintraege.size()))
        return false;
    return Addin_starten(m_liste.ordner, m_liste.eintraege[n], m_zustand, m_haupt);
}

bool Addinform::event(QEvent* e)
{
    // The caption follows the category as soon as it is set, so the frame never shows the class name.
    if (e->type() == QEvent::DynamicPropertyChange && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "Tag")
        if (const Addinkategorie* k = Addinkategorie_suchen(kategorie()))
            setWindowTitle(Ui::ohneKuerzel(T(k->titeltext)));
    return Datensatzfenster::event(e);
}

void Addinform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    // Any other show counts as an activation, so the folder is read anew and new files appear.
    if (!m_rahmenwechsel)
        Form_Activate();
}

void Addinform::resizeEvent(QResizeEvent* e)
{
    Datensatzfenster::resizeEvent(e);
    ausrichten();
}

void Addinform::closeEvent(QCloseEvent* e)
{
    Fensterposition_speichern(*this);
    Datensatzfenster::closeEvent(e);
}

// Distances are given in twips and turned into pixels by px(): at 15 twips a pixel, px(140) is 9
// and px(200) is 13. The list takes the height the other rows leave. For a height of 600, a
// 24-pixel search row and a short info text, oben is 9 + 24 + 6 = 39, the info 53 and the list 600
// - 39 - 53 - 13 = 495.
void Addinform::ausrichten()
{
    if (isMinimized())
        return;
    const int t = Ui::pixelZuTwips(1);
    auto px = [t](int twips) { return twips / (t > 0 ? t : 15); };
    const int b = std::max(width(), px(4000));
    const int h = std::max(height(), px(2700));
    const int rand = px(140);
    const int zeile = m_presse->sizeHint().height();
    m_reset->setGeometry(rand, rand, zeile, zeile);
    m_presse->setGeometry(rand + zeile + 4, rand, std::max(40, b - px(200) - rand - zeile - 4), zeile);
    const int oben = rand + zeile + px(100);
    const int infoHoehe = std::max(px(800), m_info->sizeHint().height());
    const int knopf = m_aufruf->sizeHint().width();
    const int listeHoehe = std::max(px(600), h - oben - infoHoehe - px(200));
    m_listen->setGeometry(rand, oben, b - px(280), listeHoehe);
    const int infoOben = oben + listeHoehe + px(20);
    m_info->setGeometry(rand, infoOben, std::max(40, b - px(380) - knopf), infoHoehe);
    m_aufruf->setGeometry(m_info->geometry().right() + px(100), infoOben, knopf, m_aufruf->sizeHint().height());
}

// The factory keeps the address of zustand, so the state must live as long as windows can be
// opened. The main window is asked for at each opening, not now.
void Addinfenster_registrieren(Programm::Zustand& zustand)
{
    Fenster_registrieren(QStringLiteral("Addinform"),
                         [z = &zustand](const QString&) -> Datensatzfenster* { return new Addinform(*z, Container::instanz()); });
}

}  // namespace ZIVIR1
