/*
 * Drives a GEDCOM import through a four-page wizard. A file chosen on the first page goes through
 * dateiKlick to gedoeffnen, which leaves the rows read in m_gelesen and the tag texts in m_tags;
 * starten later feeds both to the import library and keeps the path of the finished database in
 * m_zielpfad, which beenden writes back for the main program. Reading and import run in the
 * window's own thread and call back into it to handle events, so m_arbeitet locks out a second
 * action while m_abbruch carries the wish to cancel. Target folder and scope pass through
 * linein.ini, and the run reads its scope from there, so it must be saved before the run starts.
 */
#include "auswahl.h"

#include "reportframe/fenster.h"
#include "reportframe/infoform.h"
#include "reportframe/modul.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/richtextbox.h"
#include "ui/fenster.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QFont>
#include <QFontMetricsF>
#include <QVBoxLayout>

#include <algorithm>

namespace Linein {

namespace {

using Sprachemodul::T;

// Strips leading separators of either kind and in any number, so that the name can be joined below
// a folder: "\/tags.ini" becomes "tags.ini". QDir::filePath hands an absolute path back unchanged,
// and a leading slash could make the name one and drop the folder.
QString ohneTrenner(QString s)
{
    while (s.startsWith(QLatin1Char('\\')) || s.startsWith(QLatin1Char('/')))
        s.remove(0, 1);
    return s;
}

void melden(const QString& text, int symbol)
{
    Ui::ask(text, Ui::OK, symbol, Modul::kontext().titel);
}

}  // namespace

// The order matters: the pages must exist before initladen, which ticks rows of Wahlliste and
// fills Zielordner, and the wizard before ordnerZeigen, which switches its Next button. Next and
// Start begin disabled because nothing has been read yet.
Auswahl::Auswahl(const QString& eigenerOrdner, QWidget* parent) : QWidget(parent), m_eigen(eigenerOrdner)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(T(1301));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file list starts in the program folder; programmordner needs m_eigen, which the
    // initializer list has already set.
    m_ordner = programmordner();
    // what an import ended before its end left behind
    Gedcomimport::arbeitsdateienEntfernen(m_eigen);

    // the pages are built in the order of the list
    Wizard = Modul::Assistent_einbetten(this, {seite1(), seite2(), seite3(), seite4()}, 1360, [this] { return !m_geschlossen; });

    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Auswahl::seiteGezeigt);
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] { starten(); });
    connect(Wizard, &Ui::Assistent::abbrechenGeklickt, this, &Auswahl::beenden);
    // every key reaches the window first: Esc cancels a reading or a run on any page
    qApp->installEventFilter(this);

    initladen();
    Wizard->restart();
    ordnerZeigen(m_ordner);
    weiterAktiv(false);
    startAktiv(false);
    resize(Wizard->sizeHint().width() + Ui::twipsZuPixel(100), Wizard->sizeHint().height() + Ui::twipsZuPixel(400));
    Modul::form_zentrieren(this);
    QApplication::restoreOverrideCursor();
}

// The filter sits on the application object, not on this window, so it is taken off there before
// the window goes.
Auswahl::~Auswahl()
{
    qApp->removeEventFilter(this);
}

// One ini holds all the window keeps: the ticks under Umfang (keys 0 to 2), the target under Ziel,
// the position under Fenster. The same path is handed to umfangLesen for the run, so section and
// key names must agree with what is written here.
QString Auswahl::iniDatei() const
{
    return QDir(m_eigen).filePath(QStringLiteral("linein.ini"));
}

// Without a program folder in the context the parent of the importer's own folder is taken:
// "/suite/linein" leads to "/suite". starten looks for KD.MDB and Ereignis.mdb there, and beenden
// writes the hand-back there.
QString Auswahl::programmordner() const
{
    const QString k = Modul::kontext().programmordner;
    if (!k.isEmpty())
        return k;
    QDir d(m_eigen);
    d.cdUp();
    return d.path();
}

QWidget* Auswahl::seite1()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    Verzeichnisse = new QLineEdit;
    Verzeichnisse->setObjectName(QStringLiteral("Verzeichnisse"));
    Durchsuchen = new QPushButton(QStringLiteral("..."));
    Durchsuchen->setObjectName(QStringLiteral("Durchsuchen"));
    h->addWidget(Verzeichnisse, 1);
    h->addWidget(Durchsuchen);
    v->addLayout(h);
    Dateien = new QListWidget;
    Dateien->setObjectName(QStringLiteral("Dateien"));
    v->addWidget(Dateien, 1);
    Zaehlerlabel = new QLabel;
    Zaehlerlabel->setObjectName(QStringLiteral("Zaehlerlabel"));
    Zaehlerlabel->hide();
    v->addWidget(Zaehlerlabel);
    // editingFinished comes on Enter and also when the box loses the focus. A folder that does not
    // exist is ignored by ordnerZeigen, and the typed text then stays in the box.
    connect(Verzeichnisse, &QLineEdit::editingFinished, this, [this] { ordnerZeigen(Verzeichnisse->text()); });
    connect(Durchsuchen, &QPushButton::clicked, this, [this] {
        const auto f = Ui::dateiWaehlen(T(1360), QStringLiteral("GEDCOM (*.ged)|*.ged"), QDir(m_ordner).filePath(m_datei), false);
        if (!f)
            return;
        const QFileInfo fi(*f);
        // The folder has to be set first, because dateiKlick joins the bare file name to m_ordner.
        ordnerZeigen(fi.absolutePath());
        dateiKlick(fi.fileName());
    });
    connect(Dateien, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { dateiKlick(it->text()); });
    return w;
}

QWidget* Auswahl::seite2()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    GEDinfo = new rtf::RichTextBox;
    GEDinfo->setObjectName(QStringLiteral("GEDinfo"));
    GEDinfo->setReadOnly(true);
    v->addWidget(GEDinfo, 1);
    Gedinfopersonen = new QLabel;
    Gedinfopersonen->setObjectName(QStringLiteral("Gedinfopersonen"));
    Gedinfopersonen->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    v->addWidget(Gedinfopersonen);
    return w;
}

QWidget* Auswahl::seite3()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Wahlliste = new QListWidget;
    Wahlliste->setObjectName(QStringLiteral("Wahlliste"));
    // The row number is also the key in the Umfang section and the offset of the text number (1320
    // to 1322), so the rows cannot be reordered without changing the meaning of stored settings.
    for (int i = 0; i < 3; ++i) {
        auto* it = new QListWidgetItem(T(1320 + i), Wahlliste);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    v->addWidget(Wahlliste);
    // where the new database goes
    auto* beschriftung = new QLabel(T(1368));
    beschriftung->setObjectName(QStringLiteral("Zielbeschriftung"));
    v->addWidget(beschriftung);
    auto* h = new QHBoxLayout;
    Zielordner = new QLineEdit;
    Zielordner->setObjectName(QStringLiteral("Zielordner"));
    beschriftung->setBuddy(Zielordner);
    Zielwahl = new QPushButton(QStringLiteral("..."));
    Zielwahl->setObjectName(QStringLiteral("Zielwahl"));
    h->addWidget(Zielordner, 1);
    h->addWidget(Zielwahl);
    v->addLayout(h);
    connect(Zielordner, &QLineEdit::editingFinished, this, [this] {
        // The box also reports when it merely loses the focus. Without this comparison, tabbing
        // through it would turn a suggested folder into a fixed one, and later files could no
        // longer move the suggestion.
        if (QDir::fromNativeSeparators(Zielordner->text().trimmed()) != m_ziel)
            zielordnerSetzen(Zielordner->text());
    });
    // A dialog left without a choice returns no value, and the target stays as it was.
    connect(Zielwahl, &QPushButton::clicked, this, [this] {
        if (const auto o = Ui::ordnerWaehlen(T(1369), m_ziel))
            zielordnerSetzen(*o);
    });
    return w;
}

QWidget* Auswahl::seite4()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Label1 = new QLabel(T(1313));
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    Gedcounter_label = new QLabel(QStringLiteral("0"));
    Gedcounter_label->setObjectName(QStringLiteral("Gedcounter_label"));
    QFont f = Gedcounter_label->font();
    f.setPointSize(24);
    f.setBold(true);
    Gedcounter_label->setFont(f);
    v->addWidget(Gedcounter_label);
    Fortschrittinfo = new QPlainTextEdit;
    Fortschrittinfo->setObjectName(QStringLiteral("Fortschrittinfo"));
    Fortschrittinfo->setReadOnly(true);
    Fortschrittinfo->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    v->addWidget(Fortschrittinfo, 1);
    Fortschrittpersonpanel = new QProgressBar;
    Fortschrittpersonpanel->setObjectName(QStringLiteral("Fortschrittpersonpanel"));
    Fortschrittpersonpanel->setRange(0, 100);
    Fortschrittpersonpanel->hide();
    v->addWidget(Fortschrittpersonpanel);
    Fortschrittperson = new QLabel;
    Fortschrittperson->setObjectName(QStringLiteral("Fortschrittperson"));
    v->addWidget(Fortschrittperson);
    return w;
}

void Auswahl::initladen()
{
    const QString ini = iniDatei();
    // Defaults for keys that are not in the ini, one for each row. umfangSpeichern writes True or
    // False instead, so alsWahr meets both spellings.
    static const char* const vorgabe[3] = {"-1", "-1", "0"};
    for (int i = 0; i < 3; ++i) {
        const QString wert = INI::ini_lesen(ini, QStringLiteral("Umfang"), QString::number(i), QString::fromLatin1(vorgabe[i]));
        Wahlliste->item(i)->setCheckState(Gedcomimport::alsWahr(wert) ? Qt::Checked : Qt::Unchecked);
    }
    const QString ziel = INI::ini_lesen(ini, QStringLiteral("Ziel"), QStringLiteral("Ordner"), QString()).trimmed();
    // A remembered folder counts only while it still exists. If it was deleted or its drive is
    // gone, the window falls back to a suggestion and the ini entry stays untouched.
    m_zielFest = !ziel.isEmpty() && QFileInfo(ziel).isDir();
    if (m_zielFest) {
        m_ziel = QDir::cleanPath(QDir::fromNativeSeparators(ziel));
        Zielordner->setText(QDir::toNativeSeparators(m_ziel));
    } else {
        zielVorschlagen();
    }
}

// Takes the first candidate that exists and can be written. With a GEDCOM file on a read-only
// disc, for example, the documents folder is next in line. If none fits, m_ziel keeps its former
// value, which may be empty; starten checks it again before the run.
void Auswahl::zielVorschlagen()
{
    if (m_zielFest)
        return;
    // the folder of the GEDCOM file read, where it can be written; else the documents folder;
    // else the importer's own
    QStringList kandidaten;
    // Empty at the call from initladen, when no file has been read yet.
    if (!m_gelesenePfad.isEmpty())
        kandidaten << QFileInfo(m_gelesenePfad).absolutePath();
    kandidaten << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << m_eigen;
    for (const QString& k : kandidaten) {
        const QFileInfo fi(k);
        // writableLocation may return an empty string when the system names no such folder, so an
        // empty candidate is passed over.
        if (!k.isEmpty() && fi.isDir() && fi.isWritable()) {
            m_ziel = QDir::cleanPath(fi.absoluteFilePath());
            break;
        }
    }
    Zielordner->setText(QDir::toNativeSeparators(m_ziel));
}

// Fixes the target by the user's choice, so zielVorschlagen leaves it alone from now on. The path
// is kept cleaned and with forward slashes, the form the comparisons with m_ziel expect; the box
// and the ini get the native form. Whether the folder exists is not checked here but in starten.
void Auswahl::zielordnerSetzen(const QString& ordner)
{
    const QString o = QDir::cleanPath(QDir::fromNativeSeparators(ordner.trimmed()));
    // Blank input cleans to an empty string and "./" to "."; neither names a folder, so the box
    // returns to the current target.
    if (o.isEmpty() || o == QStringLiteral(".")) {
        Zielordner->setText(QDir::toNativeSeparators(m_ziel));
        return;
    }
    m_ziel = o;
    m_zielFest = true;
    Zielordner->setText(QDir::toNativeSeparators(m_ziel));
    INI::ini_schreiben(iniDatei(), QStringLiteral("Ziel"), QStringLiteral("Ordner"), QDir::toNativeSeparators(m_ziel));
}

// Saves the scope alone: the target is written when it is chosen or used, the window position on
// closing.
void Auswahl::initspeichern()
{
    umfangSpeichern();
}

void Auswahl::umfangSpeichern()
{
    const QString ini = iniDatei();
    for (int i = 0; i < 3; ++i)
        INI::ini_schreiben(ini, QStringLiteral("Umfang"), QString::number(i),
                           Wahlliste->item(i)->checkState() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
    INI::ini_schreiben(ini, QStringLiteral("Import"), QStringLiteral("Start"), QStringLiteral("JA"));
}

// Does nothing while a reading or a run is active, since events are still handled then, and
// nothing for a folder that does not exist. Otherwise it rebuilds the list and sets Next anew, so
// that Next is on only if the remembered file is in the list and rows have been read.
void Auswahl::ordnerZeigen(const QString& ordner)
{
    if (m_arbeitet)
        return;
    const QDir d(ordner);
    if (!d.exists())
        return;
    m_ordner = QDir::cleanPath(d.absolutePath());
    Verzeichnisse->setText(QDir::toNativeSeparators(m_ordner));
    Dateien->clear();
    bool gefunden = false;
    const QStringList namen =
        d.entryList({QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList gesehen;
    for (const QString& n : namen) {
        // Two patterns are given for one extension, so a name is kept to a single row. The check
        // respects case: on a file system that does too, a.ged and A.GED stay two entries.
        if (gesehen.contains(n))
            continue;
        gesehen << n;
        auto* it = new QListWidgetItem(n, Dateien);
        if (!m_datei.isEmpty() && n.compare(m_datei, Qt::CaseInsensitive) == 0) {
            // Selecting by code sends no itemClicked, so this does not start a new reading.
            Dateien->setCurrentItem(it);
            gefunden = true;
        }
    }
    // the remembered file is selected again but not read again
    weiterAktiv(gefunden && gelesen());
}

void Auswahl::dateiKlick(const QString& name)
{
    if (m_arbeitet)
        return;
    m_datei = name;
    const QString pfad = QDir(m_ordner).filePath(name);
    // The file may have vanished since the list was built.
    if (name.isEmpty() || !QFileInfo(pfad).isFile()) {
        weiterAktiv(false);
        return;
    }
    weiterAktiv(true);
    gedoeffnen(pfad);
}

// Serves as the cancel query of both the reading and the run. Every 256th call lets waiting events
// through, which is how Esc or the Cancel button can set m_abbruch at all; the flag is returned
// after that, so a key press just handled takes effect in the same call. Handling events more
// often would slow the loops down.
bool Auswahl::unterbrechen()
{
    if ((++m_takt & 255) == 0)
        QCoreApplication::processEvents();
    return m_abbruch;
}

// Replaces m_gelesen by the result of a new reading. The old target suggestion, the header page
// and the buttons are brought up to date only after the reading has succeeded; the other outcomes
// leave through the switch.
void Auswahl::gedoeffnen(const QString& datei)
{
    m_abbruch = false;
    m_arbeitet = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Zaehlerlabel->show();
    GEDinfo->clear();
    Gedcomimport::Leseoptionen o;
    o.importordner = m_eigen;
    o.tagdatei = QDir(m_eigen).filePath(ohneTrenner(T(1303)));
    o.abbrechen = [this] { return unterbrechen(); };
    o.zaehler = [this](int saetze, int zeile) {
        // Only every 64th record updates the label (0, 64, 128 and so on), which keeps the drawing
        // from slowing the reading.
        if ((saetze & 63) == 0)
            Zaehlerlabel->setText(T(1313) + QStringLiteral(" %1 / %2").arg(saetze).arg(zeile));
    };
    o.meldung = [](const QString& m) { melden(m, Ui::Stopp); };
    m_gelesen = Gedcomimport::gedoeffnen(datei, o, m_tags);
    QApplication::restoreOverrideCursor();
    Zaehlerlabel->hide();
    // Must be reset before the switch: closeEvent refuses to close while it is set, so the close
    // calls below would only count as a cancel.
    m_arbeitet = false;
    switch (m_gelesen.status) {
    case Gedcomimport::Leseergebnis::KeinGedcom:
        // Dropping the result makes gelesen() false, and starten then refuses to run.
        m_gelesen = {};
        weiterAktiv(false);
        melden(T(1311), Ui::Stopp);
        return;
    case Gedcomimport::Leseergebnis::VorlageFehlt:
        melden(T(1330), Ui::Stopp);
        m_geschlossen = true;
        close();
        return;
    case Gedcomimport::Leseergebnis::TagdateiFehlt:
        melden(T(1304) + QDir::toNativeSeparators(o.tagdatei), Ui::Stopp);
        m_geschlossen = true;
        close();
        return;
    case Gedcomimport::Leseergebnis::Abgebrochen:
        m_abbruch = false;
        Fortschrittpersonpanel->hide();
        melden(T(1327), Ui::OK);
        return;
    case Gedcomimport::Leseergebnis::Lesefehler:
        m_gelesen = {};
        weiterAktiv(false);
        melden(T(1311), Ui::Stopp);
        return;
    case Gedcomimport::Leseergebnis::Gelesen: break;
    }
    // Set before the suggestion, which starts from the folder of this path. starten passes the
    // same path to the import.
    m_gelesenePfad = datei;
    zielVorschlagen();
    GEDinfo->setTextRTF(m_gelesen.kopfRtf);
    {
        // the values in one column behind the widest label, each piece measured in its font
        qreal breit = 0;
        for (QTextBlock b = GEDinfo->document()->begin(); b.isValid(); b = b.next()) {
            // Lines without a tab, or with the tab at the very start, have no label to measure.
            if (b.text().indexOf(u'\t') <= 0)
                continue;
            qreal x = 0;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QString t = it.fragment().text();
                const qsizetype tab = t.indexOf(u'\t');
                const QFontMetricsF fm(it.fragment().charFormat().font());
                // A label may consist of several pieces in different fonts, so their widths add up
                // until the piece with the tab: 30 and 15 pixels make 45, and two spaces of 4
                // pixels each bring the column to 53. The widest line decides.
                x += fm.horizontalAdvance(tab < 0 ? t : t.left(tab));
                if (tab >= 0) {
                    breit = std::max(breit, x + fm.horizontalAdvance(QStringLiteral("  ")));
                    break;
                }
            }
        }
        if (breit > 0)
            GEDinfo->setTabStopDistance(breit);
    }
    Gedinfopersonen->setText(QString::number(m_gelesen.personen) + T(1317));
    Fortschrittinfo->clear();
    Gedcounter_label->setText(QStringLiteral("%1 / %2").arg(m_gelesen.saetze).arg(m_gelesen.zeilennummer));
    // Next needs at least one person.
    weiterAktiv(m_gelesen.personen > 0);
    startAktiv(true);
}

// Remembers the state besides setting the button, because seiteGezeigt has to restore it after the
// wizard has reset its buttons. startAktiv works the same way; switching the button directly would
// lose the state at the next page change.
void Auswahl::weiterAktiv(bool an)
{
    m_weiter = an;
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, an);
}

void Auswahl::startAktiv(bool an)
{
    m_start = an;
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, an);
}

void Auswahl::seiteGezeigt(int neu)
{
    // the wizard sets its buttons anew on every page change: the states of the import win
    if (neu == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_weiter);
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, m_start);
    // Coming back to the first page lists the folder again, so files added meanwhile appear; this
    // also decides Next anew.
    if (neu == 1)
        ordnerZeigen(m_ordner);
    else if (neu == 3)
        umfangSpeichern();
}

// Adds one line to the log box and scrolls to the end. The text of this box is later split into
// lines for the log file, so whatever should stand in that file has to pass through here first.
void Auswahl::fortschritt(const QString& t)
{
    if (Fortschrittinfo->toPlainText().isEmpty())
        Fortschrittinfo->setPlainText(t);
    else
        Fortschrittinfo->appendPlainText(t);
    Fortschrittinfo->verticalScrollBar()->setValue(Fortschrittinfo->verticalScrollBar()->maximum());
}

// Checks the target, saves the scope, runs the import and reports the outcome. Without rows read,
// or during another activity, it returns an untouched default result.
Gedcomimport::Laufergebnis Auswahl::starten()
{
    Gedcomimport::Laufergebnis r;
    if (m_arbeitet || !gelesen())
        return r;
    // the target folder as the page shows it now; one that cannot take the database is not used
    if (QDir::cleanPath(QDir::fromNativeSeparators(Zielordner->text().trimmed())) != m_ziel)
        zielordnerSetzen(Zielordner->text());
    if (const QFileInfo fi(m_ziel); m_ziel.isEmpty() || !fi.isDir() || !fi.isWritable()) {
        melden(T(1370) + QDir::toNativeSeparators(m_ziel), Ui::Stopp);
        return r;
    }
    // A run makes even a merely suggested folder the remembered one, so the next start of the
    // window offers it again.
    INI::ini_schreiben(iniDatei(), QStringLiteral("Ziel"), QStringLiteral("Ordner"), QDir::toNativeSeparators(m_ziel));
    m_zielFest = true;
    m_abbruch = false;
    m_arbeitet = true;
    // the scope as the page shows it now, also when it changed after the page was shown
    umfangSpeichern();
    Fortschrittinfo->clear();
    Fortschrittpersonpanel->setValue(0);
    Fortschrittpersonpanel->show();
    const QString prog = programmordner();
    Gedcomimport::Laufoptionen o;
    o.importordner = m_eigen;
    o.zielordner = m_ziel;
    o.vorlage = QDir(prog).filePath(QStringLiteral("KD.MDB"));
    o.gedcomDatei = m_gelesenePfad;
    o.kopfRtf = m_gelesen.kopfRtf;
    // Reads the scope back from the ini, so umfangSpeichern has to come first; otherwise the run
    // would use the ticks of an earlier save.
    Gedcomimport::umfangLesen(iniDatei(), Modul::kontext().programmIni(), o);
    o.abbrechen = [this] { return unterbrechen(); };
    o.fortschritt = [this](const QString& t) {
        fortschritt(t);
        QCoreApplication::processEvents();
    };
    o.prozent = [this](int p) { Fortschrittpersonpanel->setValue(p); };
    // Any answer but OK refuses to overwrite.
    o.ueberschreiben = [](const QString& ziel) {
        return Ui::ask(T(1315) + QStringLiteral("\n") + QDir::toNativeSeparators(ziel), Ui::OKAbbrechen, Ui::Stopp,
                       Modul::kontext().titel, 2) == Ui::ErgOK;
    };
    // Nothing may escape from here: m_arbeitet would stay set, and closeEvent would then refuse to
    // close the window.
    try {
        o.ereignisarten =
            Gedcomimport::ereignisartenLaden(QDir(prog).filePath(QStringLiteral("Ereignis.mdb")), Modul::kontext().sprache);
        // The pointer is valid because gelesen() was checked above, and m_arbeitet keeps
        // dateiKlick from replacing the rows while events are handled during the run.
        r = Gedcomimport::importieren(*m_gelesen.staging, m_tags, o);
    } catch (const db::Error& e) {
        r.status = Gedcomimport::Laufergebnis::Fehler;
        r.fehler = e.text;
    } catch (const std::exception& e) {
        r.status = Gedcomimport::Laufergebnis::Fehler;
        r.fehler = QString::fromLocal8Bit(e.what());
    } catch (...) {
        r.status = Gedcomimport::Laufergebnis::Fehler;
    }
    m_arbeitet = false;
    Fortschrittperson->clear();
    Fortschrittpersonpanel->hide();
    switch (r.status) {
    case Gedcomimport::Laufergebnis::Fertig:
        // Set after a completed run only. beenden hands over m_zielpfad, so a cancelled or failed
        // run does not put a new path there.
        m_tag = r.zielname;
        m_zielpfad = r.zielpfad;
        Gedcounter_label->setText(
            QString::number(r.personen + r.familien + r.ereignisse + r.dokumente + r.notizen + r.orte + r.adressen));
        // Start stays off until another file has been read; the same rows are not offered for a
        // second run.
        startAktiv(false);
        break;
    case Gedcomimport::Laufergebnis::Abgebrochen:
        m_abbruch = false;
        melden(T(1327), Ui::OK);
        break;
    case Gedcomimport::Laufergebnis::Verweigert: break;
    case Gedcomimport::Laufergebnis::Fehler:
        fortschritt(r.fehler);
        melden(r.fehler, Ui::Stopp);
        break;
    }
    // what the reading and the run found wrong with the file, then the log beside the new database
    const QStringList meldungen = m_gelesen.protokoll + r.meldungen;
    if (!meldungen.isEmpty()) {
        fortschritt(T(1398) + QString::number(meldungen.size()));
        for (const QString& z : meldungen)
            fortschritt(z);
    }
    if (r.status == Gedcomimport::Laufergebnis::Fertig) {
        // Written last, so that the file holds the progress lines and the messages just added. The
        // line naming the file follows only if writing succeeded, and is therefore not in the file
        // itself.
        const QString log = Gedcomimport::protokolldatei(r);
        if (Gedcomimport::protokollSchreiben(log, Fortschrittinfo->toPlainText().split(QLatin1Char('\n'))))
            fortschritt(T(1399) + QDir::toNativeSeparators(log));
    }
    return r;
}

void Auswahl::beenden()
{
    if (m_arbeitet) {
        // leaving during a reading or a run: cancel it first, never hand back a half database
        m_abbruch = true;
        return;
    }
    // Also called without a completed import; m_zielpfad is empty then.
    if (!Gedcomimport::rueckgabeSchreiben(programmordner(), m_zielpfad))
        melden(T(1329), Ui::Stopp);
    m_geschlossen = true;
    close();
}

void Auswahl::closeEvent(QCloseEvent* e)
{
    // The close is refused and turned into a cancel. The user closes again once the activity has
    // ended.
    if (m_arbeitet) {
        m_abbruch = true;
        e->ignore();
        return;
    }
    // the hand-back happens through Beenden only
    m_geschlossen = true;
    Ui::Fenster_oben_halten(this, 0, 0);
    // The position is stored in twips, not pixels.
    INI::ini_schreiben(iniDatei(), QStringLiteral("Fenster"), QStringLiteral("Links"), QString::number(Ui::pixelZuTwips(x())));
    INI::ini_schreiben(iniDatei(), QStringLiteral("Fenster"), QStringLiteral("Top"), QString::number(Ui::pixelZuTwips(y())));
    Sprachemodul::Datenbanken_schliessen(QString());
    e->accept();
}

// Sees the events of the whole application, so it first checks that the key goes to this window or
// a widget inside it; message boxes and file dialogs are windows of their own and keep their Esc.
// The key is consumed here. Pressed while nothing runs it has no lasting effect, since gedoeffnen
// and starten clear the flag at their beginning.
bool Auswahl::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            m_abbruch = true;
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace Linein
