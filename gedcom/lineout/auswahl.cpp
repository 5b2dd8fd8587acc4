/*
 * Leads a GEDCOM export through six wizard pages, from choosing persons to running it. Which
 * persons are written is kept as marks in the database: the two lists of the first page are only
 * views of them, so a move changes the marks and Filtern loads both lists again. The other choices
 * live in the widgets until optionen() gathers them, for the summary as well as for the run. Event
 * kinds must be loaded before the settings, because the exclusion lists are built from them.
 * During a run m_laeuft blocks a second start and turns closing into a cancel, which the export
 * learns of by asking for m_abbruch.
 */
#include "auswahl.h"

#include "einstellungen.h"

#include "gedcom/export/auswahl.h"

#include "reportframe/fenster.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/registerdaten.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "genealogy/datum.h"
#include "sys/paths.h"
#include "ui/ui.h"
#include "ui/filterpaar.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Lineout {

namespace {

using Sprachemodul::T;

// Section of the ini for the single settings; the exclusions and the window position have sections
// of their own.
const QString Abschnitt = QStringLiteral("Auswahl");

// Counterpart of the reader haken in initladen, which takes any value but "0" as ticked.
QString ja(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// The widgets come first, then the event kinds, then the stored settings that refer to them, and
// last the lists that depend on folder and filter.
Auswahl::Auswahl(const QString& eigenerOrdner, QWidget* parent) : QWidget(parent), m_ordner(eigenerOrdner)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(T(2001));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    wizard_bauen();
    Wizard->resize(Ui::twipsZuPixel(8400), Ui::twipsZuPixel(6900));
    // Needs all pages and the Start button, since it runs over the finished widgets.
    benennen();

    const Modul::Kontext& k = Modul::kontext();
    arten_laden();
    initladen();
    Text4->setText(k.datenbankdatei);
    // Changes of Nachfilename call weiterPruefen, which uses Wizard and Starten; both exist by
    // now.
    Nachfilename->setText(vorgeschlagenerName(k.datenbankdatei));
    nachdir->setText(QDir::toNativeSeparators(k.datenbankordner));
    dateien_zeigen();
    Filtern();

    // Resizable, and at first wide enough for two list names side by side (within the screen).
    setMinimumSize(Ui::twipsZuPixel(8400 + 100), Ui::twipsZuPixel(6900 + 400));
    if (const QScreen* bildschirm = screen())
        resize(anfangsgroesse(bildschirm->availableGeometry().size()));
    Modul::form_zentrieren(this);
    Wizard->restart();
    // Asks the wizard for its current page, so it has to follow the restart.
    weiterPruefen();
}

void Auswahl::wizard_bauen()
{
    // the pages are built in the order of the list
    Wizard =
        Modul::Assistent_einbetten(this, {seite1(), seite2(), seite3(), seite4(), seite5(), seite6()}, 2100, [] { return true; });
    // Key presses that the focused widget leaves unhandled travel up to the wizard; eventFilter
    // catches Esc and Enter there.
    Wizard->installEventFilter(this);

    // Start is a button of its own in place of finish: a run leaves the wizard on the last page,
    // ready for another.
    Wizard->setButtonLayout({QWizard::HelpButton, QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
                             QWizard::CustomButton1, QWizard::CancelButton});
    Wizard->setOption(QWizard::HaveCustomButton1, true);
    Wizard->setButtonText(QWizard::CustomButton1, Wizard->knopftext(Ui::Assistent::Fertig));
    // The button belongs to the wizard; this is only a pointer to it for switching it on and off.
    // It starts disabled, and weiterPruefen enables it on page 6.
    Starten = Wizard->button(QWizard::CustomButton1);
    Starten->setEnabled(false);

    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, &Auswahl::exportseite_pruefen);
    // The signal is shared by all custom buttons of a QWizard, hence the check of the number.
    connect(Wizard, &QWizard::customButtonClicked, this, [this](int b) {
        if (b == QWizard::CustomButton1)
            export_starten();
    });
    // Cancel takes the same way as the close button of the window, so closeEvent either saves the
    // settings or cancels a running export.
    connect(Wizard, &Ui::Assistent::abbrechenGeklickt, this, [this] { close(); });
}

// Sets object names from one table after everything is built. Widgets that already carry a name
// keep it, and null pointers are passed over.
void Auswahl::benennen()
{
    const auto name = [](QWidget* w, const QString& n) {
        if (w && w->objectName().isEmpty())
            w->setObjectName(n);
    };
    const std::pair<QWidget*, const char*> einzeln[] = {{Starten, "Starten"},
                                                        {Presse, "Presse"},
                                                        {nachsoundex, "nachsoundex"},
                                                        {Presse_reset, "Presse_reset"},
                                                        {Ladepersonenliste, "Ladepersonenliste"},
                                                        {Dokcheck, "Dokcheck"},
                                                        {Notizencheck, "Notizencheck"},
                                                        {Ortecheck, "Ortecheck"},
                                                        {Adressencheck, "Adressencheck"},
                                                        {Memonein, "Memonein"},
                                                        {Notizennein, "Notizennein"},
                                                        {Datumnach, "Datumnach"},
                                                        {NurOrtsnamenexport, "NurOrtsnamenexport"},
                                                        {Text0, "Text0"},
                                                        {Text1, "Text1"},
                                                        {Text2, "Text2"},
                                                        {Text3, "Text3"},
                                                        {Text4, "Text4"},
                                                        {nachdir, "nachdir"},
                                                        {nachfiles, "nachfiles"},
                                                        {Nachfilename, "Nachfilename"},
                                                        {Einstellungeninfo, "Einstellungeninfo"},
                                                        {Protokolltext, "Protokolltext"},
                                                        {Protokollinfo, "Protokollinfo"},
                                                        {protokollflood, "protokollflood"}};
    for (const auto& [w, n] : einzeln)
        name(w, QLatin1String(n));
    // Members of an array get their index in brackets: liste[1] is named "liste(1)".
    const auto reihe = [&](auto& r, const char* n) {
        for (size_t i = 0; i < std::size(r); ++i)
            name(r[i], QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i));
    };
    reihe(Presse_Datum, "Presse_Datum");
    reihe(Datumfilter, "Datumfilter");
    reihe(geschlechtfilter, "geschlechtfilter");
    reihe(inclvornachfahrencheck, "inclvornachfahrencheck");
    reihe(liste, "liste");
    reihe(listentitel, "listentitel");
    reihe(ausschluss, "ausschluss");
    reihe(Personausschlusscheck, "Personausschlusscheck");
}

Auswahl::~Auswahl() = default;

// Works out the first size of the window for a given screen; the constructor calls it after the
// minimum size is set, because that enters as the lower limit.
QSize Auswahl::anfangsgroesse(const QSize& bildschirm) const
{
    // A list name with birth and death dates and a mark is 76 characters wide in the fixed font;
    // beside the text the list needs its scroll bar and frame, the window its margins.
    const QListWidget* l = liste[0];
    const int listenbreite = QFontMetrics(l->font()).horizontalAdvance(QString(76, u'0')) +
                             l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * l->frameWidth() + 8;
    // Two lists side by side plus 80 pixels, but not below the minimum: with lists of 650 pixels
    // each the width asked for is 1380.
    const QSize soll(std::max(minimumWidth(), 2 * listenbreite + 80), minimumHeight());
    // First cut to 95 percent of the screen, then raised to the minimum size, which is itself cut
    // to the screen. On a screen 1280 wide the 1380 become 1216; on one only 500 wide, with a
    // minimum of 600, the 475 are raised to 500 and no further.
    return soll.boundedTo(bildschirm * 0.95).expandedTo(minimumSize().boundedTo(bildschirm));
}

QString Auswahl::iniDatei() const
{
    return QDir(m_ordner).filePath(QStringLiteral("GEDCOM-Export.ini"));
}
// The submitter's data have a file of their own, apart from the settings in GEDCOM-Export.ini.
QString Auswahl::absenderDatei() const
{
    return QDir(m_ordner).filePath(QStringLiteral("gedcom-import-txt.ini"));
}

// ---- pages ----------------------------------------------------------------------------------------

QWidget* Auswahl::seite1()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* filter = new QHBoxLayout;
    Ui::Suchzeile::Art such;
    such.name = such.knopfname = QString();
    such.tipp = T(103);
    such.knopftipp = T(110);
    such.knopf = Ui::Suchzeile::Knopf::Kreuz;
    const Ui::Suchzeile suche(such, w);
    // The first callback runs the search, the second the reset of the whole filter row.
    suche.verbinden(
        this, [this] { Filtern(); }, [this] { Pressereset(); });
    Presse = suche.feld();
    Presse_reset = suche.knopf();
    // The button shows an "x": screen readers say its tool tip instead.
    Presse_reset->setAccessibleName(T(110));
    nachsoundex = new QCheckBox(T(121), w);
    nachsoundex->setToolTip(T(122));
    // Uses clicked, not toggled: boxes set by code, as in Pressereset, send no clicked, so the
    // lists are not loaded again for each of them.
    connect(nachsoundex, &QCheckBox::clicked, this, &Auswahl::Filtern);
    filter->addWidget(Presse, 1);
    filter->addWidget(nachsoundex);
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(i));
        Presse_Datum[i]->setParent(w);
        Presse_Datum[i]->setToolTip(T(104));
        Presse_Datum[i]->setAccessibleName(T(62) + QStringLiteral(" (%1)").arg(i + 1));
        // Enter completes the date first and then filters. The empty date passes as well and is
        // compared on its own, since it stands for a box without an entry; anything else that is
        // not a date is reported and the focus returns to the box.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] {
            QLineEdit* e = Presse_Datum[i];
            e->setText(datumVervollstaendigen(e->text()));
            if (e->text() == Programm::Leerdatum || datumGueltig(e->text()))
                Filtern();
            else {
                Ui::ask(T(91), Ui::OK, Ui::KeinSymbol, T(2001));
                e->setFocus();
            }
        });
        filter->addWidget(Presse_Datum[i]);
    }
    const QString datumtext[3] = {QStringLiteral("*"), QStringLiteral("+"), QStringLiteral("#")};
    for (int i = 0; i < 3; ++i) {
        Datumfilter[i] = new QCheckBox(datumtext[i], w);
        Datumfilter[i]->setToolTip(T(105 + i));
        // Goes through datumfilter_klick, which may tick the other box before filtering.
        connect(Datumfilter[i], &QCheckBox::clicked, this, [this, i] { datumfilter_klick(i); });
        filter->addWidget(Datumfilter[i]);
    }
    // The pair belongs to the window while its two boxes are moved onto the page, so the object
    // that sends geklickt lives as long as the window.
    auto* geschlecht = new Ui::Filterpaar(QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("geschlechtfilter"),
                                          Ui::Filterpaar::Regel::Einer, this);
    connect(geschlecht, &Ui::Filterpaar::geklickt, this, &Auswahl::Filtern);
    for (int i = 0; i < 2; ++i) {
        geschlechtfilter[i] = geschlecht->box(i);
        geschlechtfilter[i]->setParent(w);                       // in the focus chain where it stands in the row
        geschlechtfilter[i]->setToolTip(T(i == 0 ? 108 : 111));  // 109 is the close button's text
        filter->addWidget(geschlechtfilter[i]);
    }
    // The reset stands last in the row, and last in the tab order.
    QWidget::setTabOrder(geschlechtfilter[1], Presse_reset);
    filter->addWidget(Presse_reset);
    v->addLayout(filter);

    auto* listen = new QHBoxLayout;
    // A fixed font keeps the columns within the list texts aligned, and anfangsgroesse measures
    // its 76 characters in it. The style hint asks for another typewriter font where Courier New
    // is not installed.
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::TypeWriter);
    for (int i = 0; i < 2; ++i) {
        // Each list under its caption: the left one holds the persons left out, the right one
        // the persons written.
        auto* spalte = new QVBoxLayout;
        listentitel[i] = new QLabel(w);
        liste[i] = new QListWidget(w);
        listentitel[i]->setBuddy(liste[i]);
        liste[i]->setAccessibleName(T(i == 0 ? 47300 : 47301));
        liste[i]->setFont(fest);
        liste[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        // The person's number travels in the item's user data. The index says which list it
        // leaves: 0 marks the person for export, 1 takes the mark away.
        connect(liste[i], &QListWidget::itemDoubleClicked, this, [this, i](QListWidgetItem* it) {
            if (it)
                person_verschieben(i, it->data(Qt::UserRole).toLongLong());
        });
        connect(liste[i], &QWidget::customContextMenuRequested, this, [this, i](const QPoint& p) {
            QMenu m(this);
            QAction* a = m.addAction(T(150));
            // The menu returns null when it is dismissed, and nothing is moved.
            if (m.exec(liste[i]->viewport()->mapToGlobal(p)) == a)
                alle_verschieben(i);
        });
        spalte->addWidget(listentitel[i]);
        spalte->addWidget(liste[i], 1);
        listen->addLayout(spalte);
    }
    v->addLayout(listen, 1);
    Ladepersonenliste = new QLabel(w);
    // The label shows person names; as plain text, characters such as "<" appear as they are and
    // are not read as markup.
    Ladepersonenliste->setTextFormat(Qt::PlainText);
    Ladepersonenliste->hide();
    v->addWidget(Ladepersonenliste);
    auto* incl = new QHBoxLayout;
    // Index 0 stands for the ancestors and 1 for the descendants, as the keys inclVorfahren and
    // inclNachfahren show; the text numbers run the other way round.
    inclvornachfahrencheck[0] = new QCheckBox(T(924), w);
    inclvornachfahrencheck[1] = new QCheckBox(T(923), w);
    incl->addWidget(inclvornachfahrencheck[0]);
    incl->addWidget(inclvornachfahrencheck[1]);
    incl->addStretch();
    v->addLayout(incl);
    return w;
}

QWidget* Auswahl::seite2()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(T(2026), w));
    // Index 1 is the list of kinds left out altogether, index 0 on page 3 the list of kinds left
    // out by date. The ini sections Ausschluss1 and Ausschluss0 follow the same numbers.
    ausschluss[1] = new QListWidget(w);
    ausschluss[1]->setSelectionMode(QAbstractItemView::MultiSelection);
    ausschluss[1]->setToolTip(T(2024));
    // Each click changes what page 3 may offer, so that list is rebuilt at once.
    connect(ausschluss[1], &QListWidget::itemClicked, this, [this] { ausschluss0_aufbauen(); });
    links->addWidget(ausschluss[1]);
    h->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(T(2045), w));
    Dokcheck = new QCheckBox(T(2046), w);
    Notizencheck = new QCheckBox(T(2047), w);
    Ortecheck = new QCheckBox(T(2048), w);
    Adressencheck = new QCheckBox(T(2050), w);
    Memonein = new QCheckBox(T(2022), w);
    Notizennein = new QCheckBox(T(2023), w);
    // The run writes memos and notes of events always; the boxes keep their setting only.
    Memonein->setEnabled(false);
    Notizennein->setEnabled(false);
    for (QCheckBox* c : {Dokcheck, Notizencheck, Ortecheck, Adressencheck, Memonein, Notizennein})
        rechts->addWidget(c);
    rechts->addStretch();
    h->addLayout(rechts);
    return w;
}

QWidget* Auswahl::seite3()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* links = new QVBoxLayout;
    Datumnach = Ui::Datumsbox(QStringLiteral("Datumnach"));
    Datumnach->setParent(w);
    // Follows each keystroke, so the captions that quote the date change along with it.
    connect(Datumnach, &QLineEdit::textChanged, this, [this] { datumnach_geaendert(); });
    connect(Datumnach, &QLineEdit::editingFinished, this, [this] {
        // A date as typed ("1905": its first day); one the box cannot read is named by the box,
        // today's date is put back.
        const QString heute = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        if (!Ui::Datumsbox_uebernehmen(Datumnach)) {
            Datumnach->setText(heute);
            return;
        }
        const QString t = datumVervollstaendigen(Datumnach->text());
        if (datumGueltig(t)) {
            // Sets the text only when completing changed it, which spares a needless change
            // signal.
            if (t != Datumnach->text())
                Datumnach->setText(t);
        } else {
            Ui::ask(T(91), Ui::OK, Ui::KeinSymbol, T(2001));
            Datumnach->setText(heute);
        }
    });
    links->addWidget(Datumnach);
    links->addWidget(new QLabel(T(2026), w));
    ausschluss[0] = new QListWidget(w);
    ausschluss[0]->setSelectionMode(QAbstractItemView::MultiSelection);
    ausschluss[0]->setToolTip(T(2024));
    // Saved at once and not just on closing: ausschluss0_aufbauen throws the rows away and takes
    // their selection back from the ini, so a click that was not written would be lost at the next
    // change on page 2.
    connect(ausschluss[0], &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it)
            INI::ini_schreiben(iniDatei(), QStringLiteral("Ausschluss0"), it->data(Qt::UserRole).toString(),
                               it->isSelected() ? QStringLiteral("True") : QStringLiteral("False"));
    });
    links->addWidget(ausschluss[0], 1);
    h->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(T(2025), w));
    const int nummern[3] = {2019, 2020, 2039};
    for (int i = 0; i < 3; ++i) {
        Personausschlusscheck[i] = new QCheckBox(T(nummern[i]), w);
        // Not applied by the run: kept as a setting only.
        Personausschlusscheck[i]->setEnabled(false);
        rechts->addWidget(Personausschlusscheck[i]);
    }
    NurOrtsnamenexport = new QCheckBox(QStringLiteral("Nur Ortsnamen exportieren ohne Details"), w);
    rechts->addWidget(NurOrtsnamenexport);
    rechts->addStretch();
    h->addLayout(rechts);
    return w;
}

QWidget* Auswahl::seite4()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* absender = new QGroupBox(T(2010), w);
    auto* f = new QFormLayout(absender);
    Text0 = new QLineEdit(absender);
    Text1 = new QPlainTextEdit(absender);
    Text2 = new QLineEdit(absender);
    f->addRow(T(2011), Text0);
    f->addRow(T(2012), Text1);
    f->addRow(T(2013), Text2);
    v->addWidget(absender);
    auto* datei = new QGroupBox(T(2014), w);
    auto* g = new QFormLayout(datei);
    Text3 = new QPlainTextEdit(datei);
    Text4 = new QLineEdit(datei);
    // For display only; the constructor fills it with the database file of the context.
    Text4->setReadOnly(true);
    g->addRow(T(2016), Text3);
    g->addRow(T(2015), Text4);
    v->addWidget(datei);
    return w;
}

QWidget* Auswahl::seite5()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Nachfilename = new QLineEdit(w);
    Nachfilename->setToolTip(T(2029));
    Nachfilename->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\\\/:*?]*")), Nachfilename));
    connect(Nachfilename, &QLineEdit::textChanged, this, [this] { weiterPruefen(); });
    // Completes the name when the box is left or Enter is pressed, not while typing, where it
    // would get in the way.
    connect(Nachfilename, &QLineEdit::editingFinished, this,
            [this] { Nachfilename->setText(dateinameErgaenzen(Nachfilename->text())); });
    v->addWidget(Nachfilename);
    auto* ordner = new QHBoxLayout;
    nachdir = new QLineEdit(w);
    connect(nachdir, &QLineEdit::editingFinished, this, &Auswahl::dateien_zeigen);
    auto* waehlen = new QPushButton(QStringLiteral("..."), w);
    connect(waehlen, &QPushButton::clicked, this, [this] {
        // The dialog starts at the present target. Its answer is split into folder and name, since
        // the page keeps the two in separate boxes.
        const auto d = Ui::dateiWaehlen(T(2001), QStringLiteral("GEDCOM (*.GED)|*.GED"),
                                        QDir(nachdir->text()).filePath(Nachfilename->text()), true);
        if (!d)
            return;
        const QFileInfo fi(*d);
        nachdir->setText(QDir::toNativeSeparators(fi.absolutePath()));
        Nachfilename->setText(dateinameErgaenzen(fi.fileName()));
        // Needed here because text set by code sends no editingFinished, which otherwise reloads
        // the list.
        dateien_zeigen();
    });
    ordner->addWidget(nachdir, 1);
    ordner->addWidget(waehlen);
    v->addLayout(ordner);
    nachfiles = new QListWidget(w);
    // Picking an existing file takes over its name; export_starten asks before such a file is
    // replaced.
    connect(nachfiles, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it)
            Nachfilename->setText(it->text());
    });
    v->addWidget(nachfiles, 1);
    return w;
}

QWidget* Auswahl::seite6()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Einstellungeninfo = new QPlainTextEdit(w);
    Einstellungeninfo->setReadOnly(true);
    Protokolltext = new QPlainTextEdit(w);
    Protokolltext->setReadOnly(true);
    Protokollinfo = new QLabel(w);
    Protokollinfo->setTextFormat(Qt::PlainText);
    protokollflood = new QProgressBar(w);
    // The progress callback of the run clamps its values to this range.
    protokollflood->setRange(0, 100);
    protokollflood->setValue(0);
    v->addWidget(Einstellungeninfo, 1);
    v->addWidget(Protokolltext, 1);
    v->addWidget(Protokollinfo);
    v->addWidget(protokollflood);
    return w;
}

// ---- settings ---------------------------------------------------------------------------------------

void Auswahl::arten_laden()
{
    m_arten.clear();
    const Modul::Kontext& k = Modul::kontext();
    // The name is looked up regardless of case, for file systems that distinguish it. If nothing
    // is found, the usual name is tried all the same, and a failure to load it is reported below.
    QString mdb = sys::findCaseInsensitive(k.programmordner, QStringLiteral("Ereignis.mdb"));
    if (mdb.isEmpty())
        mdb = k.programmordner + QStringLiteral("/Ereignis.mdb");
    // Stays empty if loading fails; the window then opens without event kinds, and both exclusion
    // lists are empty.
    std::vector<Gedcomexport::Ereignisart> alle;
    try {
        alle = Gedcomexport::ereignisartenLaden(mdb, k.sprache);
    } catch (const db::Error& e) {
        Modul::melden(e.text, Modul::Fehler);
    }
    const std::set<qint64> benutzt = Saetze::Ereignisse::arten_in_gebrauch(*Datenbankmodul::kd());
    // Keeps the order of the loaded table but offers only kinds that occur in the open database,
    // so the exclusion lists stay short.
    for (const auto& a : alle)
        if (benutzt.count(a.index))
            m_arten.push_back(a);
}

void Auswahl::initladen()
{
    const QString ini = iniDatei();
    const auto lesen = [&](const QString& abschnitt, const QString& s, const QString& vorgabe) {
        return INI::ini_lesen(ini, abschnitt, s, vorgabe);
    };
    // Any value but "0" counts as ticked, be it "1", "-1" or "True". The default is passed as the
    // stored text, so "1" means ticked when the key is not there.
    const auto haken = [&](const QString& s, const char* vorgabe) {
        return lesen(Abschnitt, s, QString::fromLatin1(vorgabe)).trimmed() != QLatin1String("0");
    };
    for (int i = 0; i < 2; ++i) {
        ausschluss[i]->clear();
        for (const auto& a : m_arten) {
            auto* it = new QListWidgetItem(a.art, ausschluss[i]);
            it->setData(Qt::UserRole, a.index);
            // The selection must be set after the item has been put into its list; an item without
            // a list has none.
            it->setSelected(Wahrheit::ist_wahr(lesen(i == 0 ? QStringLiteral("Ausschluss0") : QStringLiteral("Ausschluss1"),
                                                     QString::number(a.index), QStringLiteral("0")),
                                               Wahrheit::Form::Schalter));
        }
    }
    // Both lists were filled with all kinds. This drops from the list of page 3 those selected on
    // page 2, which is possible only now that the second list is complete.
    ausschluss0_aufbauen();
    const Gedcomexport::Absender a = absenderLesen(absenderDatei());
    // Without a submitter of its own the file names the user (their own data of the suite).
    Text0->setText(a.name.trimmed().isEmpty() ? Registerdaten::Benutzername() : a.name);
    Text1->setPlainText(a.adresse);
    Text2->setText(a.telefon);
    Text3->setPlainText(a.anmerkung);
    Datumnach->setText(
        lesen(Abschnitt, QStringLiteral("Datumnach"), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));
    Memonein->setChecked(haken(QStringLiteral("Memonein"), "0"));
    Notizennein->setChecked(haken(QStringLiteral("Notizennein"), "0"));
    inclvornachfahrencheck[0]->setChecked(haken(QStringLiteral("inclVorfahren"), "1"));
    inclvornachfahrencheck[1]->setChecked(haken(QStringLiteral("inclNachfahren"), "1"));
    Dokcheck->setChecked(haken(QStringLiteral("Dokcheck"), "1"));
    Notizencheck->setChecked(haken(QStringLiteral("Notizencheck"), "1"));
    Ortecheck->setChecked(haken(QStringLiteral("Ortecheck"), "1"));
    Adressencheck->setChecked(haken(QStringLiteral("Adressencheck"), "1"));
    NurOrtsnamenexport->setChecked(haken(QStringLiteral("Nurortsnamenexport"), "1"));
    for (int i = 0; i < 3; ++i)
        Personausschlusscheck[i]->setChecked(haken(QStringLiteral("Personausschluss%1").arg(i), "0"));
    // Called explicitly, since the box sends no signal if the stored date equals the text already
    // in it, and the captions would then lack the date.
    datumnach_geaendert();
}

void Auswahl::initspeichern()
{
    const QString ini = iniDatei();
    const auto schreiben = [&](const QString& s, const QString& wert) { INI::ini_schreiben(ini, Abschnitt, s, wert); };
    // Stored in twips, not pixels.
    INI::ini_schreiben(ini, QStringLiteral("Fenster"), QStringLiteral("Links"), QString::number(Ui::pixelZuTwips(x())));
    INI::ini_schreiben(ini, QStringLiteral("Fenster"), QStringLiteral("Top"), QString::number(Ui::pixelZuTwips(y())));
    // optionen() reads the whole window, but only the submitter is used here: name and telephone
    // trimmed, address and remark as typed.
    absenderSchreiben(absenderDatei(), optionen().absender);
    // The list of page 3 holds only kinds not excluded on page 2. Entries of the hidden kinds are
    // therefore not touched in Ausschluss0, and their selection returns once page 2 offers them
    // again.
    for (int i = 0; i < 2; ++i)
        for (int r = 0; r < ausschluss[i]->count(); ++r) {
            QListWidgetItem* it = ausschluss[i]->item(r);
            INI::ini_schreiben(ini, i == 0 ? QStringLiteral("Ausschluss0") : QStringLiteral("Ausschluss1"),
                               it->data(Qt::UserRole).toString(),
                               it->isSelected() ? QStringLiteral("True") : QStringLiteral("False"));
        }
    schreiben(QStringLiteral("Datumnach"), Datumnach->text());
    schreiben(QStringLiteral("Memonein"), ja(Memonein->isChecked()));
    schreiben(QStringLiteral("Notizennein"), ja(Notizennein->isChecked()));
    schreiben(QStringLiteral("inclVorfahren"), ja(inclvornachfahrencheck[0]->isChecked()));
    schreiben(QStringLiteral("inclNachfahren"), ja(inclvornachfahrencheck[1]->isChecked()));
    schreiben(QStringLiteral("Dokcheck"), ja(Dokcheck->isChecked()));
    schreiben(QStringLiteral("Notizencheck"), ja(Notizencheck->isChecked()));
    schreiben(QStringLiteral("Ortecheck"), ja(Ortecheck->isChecked()));
    schreiben(QStringLiteral("Adressencheck"), ja(Adressencheck->isChecked()));
    schreiben(QStringLiteral("Nurortsnamenexport"), ja(NurOrtsnamenexport->isChecked()));
    for (int i = 0; i < 3; ++i)
        schreiben(QStringLiteral("Personausschluss%1").arg(i), ja(Personausschlusscheck[i]->isChecked()));
}

void Auswahl::closeEvent(QCloseEvent* e)
{
    // The first attempt to close during a run only cancels it; the window stays open and has to be
    // closed again afterwards.
    if (m_laeuft) {
        m_abbruch = true;
        e->ignore();
        return;
    }
    // The settings are saved once, even if the window receives more than one close event.
    if (!m_gespeichert) {
        m_gespeichert = true;
        initspeichern();
    }
    e->accept();
}

bool Auswahl::eventFilter(QObject* o, QEvent* e)
{
    // Esc never closes the wizard; during a run it cancels the run.
    if (o == Wizard && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (m_laeuft)
            m_abbruch = true;
        // Consumed whether or not a run is active, since QWizard, being a dialog, would otherwise
        // take Esc as a cancel.
        return true;
    }
    // Enter in the person filter's boxes filters (their own handler) and stays on the page.
    if (o == Wizard && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const QWidget* f = QApplication::focusWidget();
        // A line edit sends returnPressed and then passes Enter on, so the filter has already run
        // when the key arrives here. Left to the wizard, it would press the default button and
        // could turn the page.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && f && (f == Presse || f == Presse_Datum[0] || f == Presse_Datum[1]))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- page 1 ------------------------------------------------------------------------------------------

void Auswahl::Filtern()
{
    // Loads both lists of page 1 from the database with one filter. It also serves as the refresh
    // after each move, so the lists show the marks as stored and not what a click assumed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Saetze::Personenfilter::Zeile f;
    // The pattern is written back into the box, so the user sees what is really searched for.
    Presse->setText(Gedcomexport::Suchmuster(Presse->text()));
    f.muster = Presse->text();
    f.soundex = nachsoundex->isChecked();
    f.von = Gedcomexport::Datumstag(Presse_Datum[0]->text());
    f.bis = Gedcomexport::Datumstag(Presse_Datum[1]->text());
    f.geburt = Datumfilter[0]->isChecked();
    f.tod = Datumfilter[1]->isChecked();
    f.geaendert = Datumfilter[2]->isChecked();
    f.maenner = geschlechtfilter[0]->isChecked();
    f.frauen = geschlechtfilter[1]->isChecked();
    for (int i = 0; i < 2; ++i) {
        liste[i]->clear();
        try {
            // The last argument chooses the side: list 0 asks for persons without the export mark,
            // list 1 for those with it.
            for (const Saetze::Eintrag& e : Gedcomexport::Personenliste(*Datenbankmodul::kd(), f, i == 1)) {
                auto* it = new QListWidgetItem(e.text, liste[i]);
                // The number identifies the person in later moves; the text is for display only.
                it->setData(Qt::UserRole, e.nummer);
            }
        } catch (const db::Error& e) {
            // An error is reported for each list separately, and the caption then counts the rows
            // that did arrive.
            Modul::melden(e.text, Modul::Fehler);
        }
        listentitel[i]->setText(T(i == 0 ? 47300 : 47301) + QStringLiteral(" (%1)").arg(liste[i]->count()));
    }
    QApplication::restoreOverrideCursor();
    // Next on page 1 depends on the list of persons to be written, which has just changed. A
    // filter that hides all of them therefore switches it off too.
    weiterPruefen();
}

// Clears the boxes one after the other and loads the lists once at the end, since setting a tick
// by code sends no clicked. The box nachsoundex keeps its state.
void Auswahl::Pressereset()
{
    Presse->clear();
    for (QCheckBox* c : Datumfilter)
        c->setChecked(false);
    Presse_Datum[0]->setText(Programm::Leerdatum);
    Presse_Datum[1]->setText(Programm::Leerdatum);
    for (QCheckBox* c : geschlechtfilter)
        c->setChecked(false);
    Filtern();
}

// With birth alone ticked, a click on it would leave neither, so death is ticked in its place, and
// the reverse. The third box, for changed records, is independent and may be the only one ticked
// or stay off.
void Auswahl::datumfilter_klick(int i)
{
    // Once birth or death is ticked, a click moves the range between them but never clears both.
    if (i < 2 && !Datumfilter[0]->isChecked() && !Datumfilter[1]->isChecked())
        Datumfilter[1 - i]->setChecked(true);
    Filtern();
}

void Auswahl::person_verschieben(int i, qint64 person)
{
    // An item without a number yields 0 here, which is no person.
    if (person <= 0)
        return;
    // The walk through relatives can take long; the disabled window takes no second move
    // meanwhile. It must be enabled again at the end on each path, so errors of the database are
    // caught in between.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool mitWalk = inclvornachfahrencheck[0]->isChecked() || inclvornachfahrencheck[1]->isChecked();
    if (mitWalk)
        Ladepersonenliste->show();
    try {
        // A person leaving list 0 gets the export mark, one leaving list 1 loses it. Mind the
        // order of the two flags: descendants come first, ancestors second, and as both are bool,
        // the compiler would not notice a swap.
        Gedcomexport::person_verschieben(*Datenbankmodul::kd(), person, i == 0, inclvornachfahrencheck[1]->isChecked(),
                                         inclvornachfahrencheck[0]->isChecked(),
                                         [this](const QString& name) { Ladepersonenliste->setText(name); });
    } catch (const db::Error& e) {
        Modul::melden(e.text, Modul::Fehler);
    }
    Ladepersonenliste->setText(T(928));
    // Reloads even after an error, so that the lists show whatever the database now holds.
    Filtern();
    Ladepersonenliste->hide();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

// Moves the rows the list shows, not all persons of that side: if the filter leaves 12 of 300,
// those 12 change. Relatives are not followed here, whatever the two boxes say.
void Auswahl::alle_verschieben(int i)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The numbers are collected before anything is changed, because Filtern empties the list at
    // the end.
    std::vector<qint64> v;
    v.reserve(size_t(liste[i]->count()));
    for (int r = 0; r < liste[i]->count(); ++r)
        v.push_back(liste[i]->item(r)->data(Qt::UserRole).toLongLong());
    try {
        Gedcomexport::Markierung_setzen(*Datenbankmodul::kd(), v, i == 0);
    } catch (const db::Error& e) {
        Modul::melden(e.text, Modul::Fehler);
    }
    QApplication::restoreOverrideCursor();
    Filtern();
}

// Decides Next on the two pages with a condition: page 1 needs a person to write, page 5 a file
// name that is not blank. Other pages leave the button as it is. Start needs page 6 and no active
// run, so this has to be called after each change of page, list, name or run state.
void Auswahl::weiterPruefen()
{
    const int s = Wizard->aktuelleSeite();
    if (s == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, liste[1]->count() > 0);
    else if (s == 5)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, !Nachfilename->text().trimmed().isEmpty());
    Starten->setEnabled(s == 6 && !m_laeuft);
}

// ---- pages 2, 3, 5 -----------------------------------------------------------------------------------

void Auswahl::ausschluss0_aufbauen()
{
    // Page 3 offers only the kinds page 2 still exports.
    const QString ini = iniDatei();
    // The rows are built again from the second list, and their selection comes from the ini, as
    // clearing has destroyed it.
    ausschluss[0]->clear();
    for (int r = 0; r < ausschluss[1]->count(); ++r) {
        QListWidgetItem* q = ausschluss[1]->item(r);
        if (q->isSelected())
            continue;
        auto* it = new QListWidgetItem(q->text(), ausschluss[0]);
        it->setData(Qt::UserRole, q->data(Qt::UserRole));
        const QString w =
            INI::ini_lesen(ini, QStringLiteral("Ausschluss0"), q->data(Qt::UserRole).toString(), QStringLiteral("0")).trimmed();
        // Accepts the spellings "True" in any case, "-1" and "1"; this window itself writes True
        // and False.
        it->setSelected(w.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || w == QLatin1String("-1") ||
                        w == QLatin1String("1"));
    }
}

void Auswahl::datumnach_geaendert()
{
    // Two of the captions quote the date, so they are put together anew from text and date each
    // time.
    Personausschlusscheck[0]->setText(T(2019) + QLatin1Char(' ') + Datumnach->text());
    Personausschlusscheck[1]->setText(T(2020) + QLatin1Char(' ') + Datumnach->text());
}

// Lists the GEDCOM files already in the target folder, so that a name in use can be seen before
// the run. A folder that does not exist shows an empty list.
void Auswahl::dateien_zeigen()
{
    nachfiles->clear();
    const QDir d(nachdir->text());
    // The extension is compared without regard to case and is the part after the last dot:
    // "baum.Ged" is listed, "baum.ged.bak" is not.
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (fi.suffix().compare(QLatin1String("GED"), Qt::CaseInsensitive) == 0)
            nachfiles->addItem(fi.fileName());
}

// ---- summary and run --------------------------------------------------------------------------------

Gedcomexport::Optionen Auswahl::optionen() const
{
    // Built anew from the widgets at each call, so the summary and the run see the present state.
    // The callbacks are not set here; export_starten adds them.
    Gedcomexport::Optionen o;
    o.zieldatei = zielpfad();
    o.ereignisarten = m_arten;
    for (int r = 0; r < ausschluss[1]->count(); ++r)
        if (ausschluss[1]->item(r)->isSelected())
            o.ausschlussImmer.insert(ausschluss[1]->item(r)->data(Qt::UserRole).toInt());
    // Without a valid date both the date and the exclusions tied to it stay at their defaults, so
    // a selection on page 3 has no effect.
    if (const auto d = datumGueltig(Datumnach->text())) {
        o.datumNach = ZIVIR1::Serial_aus_Datum(*d);
        for (int r = 0; r < ausschluss[0]->count(); ++r)
            if (ausschluss[0]->item(r)->isSelected())
                o.ausschlussNachDatum.insert(ausschluss[0]->item(r)->data(Qt::UserRole).toInt());
    }
    // A tick means leaving out: the four boxes become "without" options, though their names do not
    // say so.
    o.ohneDokumente = Dokcheck->isChecked();
    o.ohneNotizen = Notizencheck->isChecked();
    o.ohneOrte = Ortecheck->isChecked();
    o.ohneAdressen = Adressencheck->isChecked();
    o.nurOrtsnamen = NurOrtsnamenexport->isChecked();
    o.absender.name = Text0->text().trimmed();
    o.absender.adresse = Text1->toPlainText();
    o.absender.telefon = Text2->text().trimmed();
    o.absender.anmerkung = Text3->toPlainText();
    return o;
}

QString Auswahl::zielpfad() const
{
    // Folder and name are trimmed before joining, and native separators are turned into forward
    // slashes: "C:\Daten" and "baum.ged" become "C:/Daten/baum.ged" on Windows.
    return QDir(QDir::fromNativeSeparators(nachdir->text().trimmed())).filePath(Nachfilename->text().trimmed());
}

void Auswahl::exportseite_pruefen(int alt, int neu)
{
    // A blank file name may have switched Next off, and weiterPruefen would not switch it on again
    // on page 4, for instance, which has no condition of its own.
    if (alt == 5)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
    if (neu == 6) {
        // The log of an earlier run is cleared when the last page is entered, together with the
        // new summary.
        Protokolltext->clear();
        Einstellungeninfo->setPlainText(Gedcomexport::Zusammenfassung(optionen(), liste[1]->count(), Datumnach->text()));
    }
    weiterPruefen();
}

// Asks about an existing file, fixes the options, runs the export and reports the outcome. The
// callbacks let events through during the run, which is why the flags are set before it and the
// lists and buttons refreshed after it.
Gedcomexport::Ergebnis Auswahl::export_starten()
{
    Gedcomexport::Ergebnis r;
    // Returns a default result if a run is already active.
    if (m_laeuft)
        return r;
    const QString pfad = zielpfad();
    // Any answer but OK ends here, before a flag is set or the log is cleared.
    if (QFileInfo::exists(pfad) && Ui::ask(T(2034), Ui::OKAbbrechen, Ui::Stopp, T(2001), 2) != Ui::ErgOK) {
        r.status = Gedcomexport::Ergebnis::Abgebrochen;
        return r;
    }
    Gedcomexport::Optionen o = optionen();
    // The summary shows what this run applies.
    Einstellungeninfo->setPlainText(Gedcomexport::Zusammenfassung(o, liste[1]->count(), Datumnach->text()));
    Protokolltext->clear();
    // Handling events after each line makes the log visible while the export is still working.
    o.protokoll = [this](const QString& t) {
        Protokolltext->appendPlainText(t);
        QCoreApplication::processEvents();
    };
    o.info = [this](const QString& t) { Protokollinfo->setText(t); };
    o.prozent = [this](int p) { protokollflood->setValue(std::clamp(p, 0, 100)); };
    int zaehler = 0;
    // The counter is captured by value and lives on in the mutable lambda; the variable outside
    // stays 0. Every 200th query lets events through, so that Esc or closing can set m_abbruch,
    // and the flag is returned right after.
    o.abbrechen = [this, zaehler]() mutable {
        if (++zaehler % 200 == 0)
            QCoreApplication::processEvents();
        return m_abbruch;
    };
    // Set before the run, because from then on Esc and closing act as a cancel. An old cancel is
    // cleared at the same time, or the new run would stop at its first query.
    m_laeuft = true;
    m_abbruch = false;
    Starten->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r = Gedcomexport::exportieren(*Datenbankmodul::kd(), o);
    QApplication::restoreOverrideCursor();
    // Has to be reset before weiterPruefen below, which otherwise would leave Start disabled.
    m_laeuft = false;
    Protokollinfo->clear();
    // Errors and success are announced; a cancelled run ends without a message.
    if (r.status == Gedcomexport::Ergebnis::Fehler) {
        // what failed and why; a former file of the name stays as it was
        Protokolltext->appendPlainText(r.fehler);
        Ui::ask(r.fehler, Ui::OK, Ui::KeinSymbol, Modul::kontext().titel);
    } else if (r.status == Gedcomexport::Ergebnis::Fertig) {
        // The end names the file written and how many persons it holds.
        Ui::ask(T(2041) + QStringLiteral("\n\n") + QDir::toNativeSeparators(pfad) + QStringLiteral("\n") + T(47302) +
                    QString::number(r.personen),
                Ui::OK, Ui::Information, T(2001));
    }
    // The file just written appears in the list of page 5.
    dateien_zeigen();
    weiterPruefen();
    return r;
}

}  // namespace Lineout
