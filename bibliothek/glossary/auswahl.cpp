#include "auswahl.h"

#include "austausch.h"
#include "begriffseite.h"
#include "quellenfrm.h"
#include "seite.h"

#include "base/benutzer.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "reportframe/kontext.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Bibliothek {

using Sprachemodul::T;

namespace {

constexpr int Px = 15;  // twips per pixel
constexpr int Breite = 1000;
// Text numbers of the search menu's items 1 to 11 (letters in Menuebuchstaben).
constexpr int Menuetexte[12] = {0, 2256, 2254, 2250, 2251, 2257, 2259, 2258, 2252, 2260, 2253, 2255};
qint64 nummer(const QListWidgetItem* it)
{
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

bool enthaelt(const QListWidget* l, qint64 n)
{
    for (int i = 0; i < l->count(); ++i)
        if (nummer(l->item(i)) == n)
            return true;
    return false;
}

QToolButton* knopf(QWidget* eltern, const char* name, QStyle::StandardPixmap bild, int tipp)
{
    auto* b = new QToolButton(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(eltern->style()->standardIcon(bild));
    b->setToolTip(T(tipp));
    b->setAccessibleName(T(tipp));
    return b;
}

}  // namespace

Auswahl::~Auswahl()
{
    Ui::setDruckerpruefung({});
}

Auswahl::Auswahl(const QString& ordner, std::shared_ptr<db::Database> d, bool wartung, QWidget* parent)
    : Modul::Auswahlfenster(ordner + QStringLiteral("/Bibliothek.ini"), parent), ordner_(ordner), db_(std::move(d)),
      wartung_(wartung)
{
    setObjectName(QStringLiteral("Auswahl"));
    // A fixed border without minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The Font button opens the font dialog with the screen's fonts; it needs no printer.
    Ui::setDruckerpruefung([] { return true; });
    aufbauen();
    StatusBar->setSichtbar(QStringLiteral("Edit"), wartung_);
    StatusBar->setSichtbar(QStringLiteral("Drucken"), wartung_);
    hoehe_setzen();
    position_laden();

    laden();
    titel_setzen(T(2201));
    // Without short help the tooltips go (the controls keep their accessible names).
    if (Modul::kontext().kurzhilfe != 1)
        tipps_entfernen();
}

void Auswahl::laden()
{
    // Bookmark; a number that no term has any more is reset in the window.
    marker_ = textzahl::ganz64(textzahl::val(INI::ini_lesen(iniDatei(), "Marker", "Marker", QStringLiteral("0"))));
    if (marker_ != 0) {
        const std::optional<Begriff> b = begriff_lesen(*db_, marker_);
        marker_ = b ? marker_ : 0;
        if (b)
            Markerlabel->setText(b->namen);
    }
    listen_fuellen(0, alle_begriffe(*db_));
    listen_fuellen(1, alle_begriffe(*db_));
    for (const Quelle& q : alle_quellen(*db_))
        sortiert_einfuegen(Quellenliste, q.titel, q.counter);
    const qint64 letztes =
        textzahl::ganz64(textzahl::val(INI::ini_lesen(iniDatei(), "Marker", "letzteswort", QStringLiteral("0"))));
    if (letztes > 0)
        zeile_waehlen(letztes);
}

void Auswahl::tipps_entfernen()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w != Toolbar && w->parentWidget() != Toolbar) {
            if (w->accessibleName().isEmpty())
                w->setAccessibleName(w->toolTip());
            w->setToolTip(QString());
        }
}

void Auswahl::aufbauen()
{
    setWindowTitle(T(2207));
    // The term page is the window's face: its editors go among the lists and pickers.
    seite_ = new Begriffseite(this);
    QWidget* const mitte = seite_;
    setCentralWidget(mitte);
    Toolbar = seite_->Toolbar;
    Textfeld = seite_->Textfeld;
    Hauptbegriffcheck = seite_->Hauptbegriffcheck;
    Begriffname = seite_->Begriffname;
    Quellendatensatz = seite_->Quellendatensatz;
    Sieheauchdatensatz = seite_->Sieheauchdatensatz;
    nochbearbeiten = seite_->nochbearbeiten;
    std::copy(std::begin(seite_->Vorkommen), std::end(seite_->Vorkommen), std::begin(Vorkommen));
    auto* haupt = new QVBoxLayout(mitte);
    seite_anlegen(mitte, *haupt);
    haupt->addWidget(bearbeitungsteil_anlegen(mitte));
    tabfolge_setzen();
    fortschritt_anlegen(mitte, QSize(420, 130), QFrame::Panel, QFrame::Raised);
    menueleiste_anlegen();
    panels_anlegen();
    verbinden();
}

// Search, list and page.
void Auswahl::seite_anlegen(QWidget* mitte, QVBoxLayout& haupt)
{
    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* suchzeile = new QHBoxLayout;
    Presse[0] = new QLineEdit(mitte);
    Presse[0]->setObjectName(QStringLiteral("Presse0"));
    Presse[0]->setToolTip(T(2203));
    Presse[0]->setAccessibleName(T(2203));
    Soundexcheck = new QCheckBox(T(45000), mitte);
    Soundexcheck->setObjectName(QStringLiteral("Soundexcheck"));
    Soundexcheck->setToolTip(T(2208));
    suchzeile->addWidget(Presse[0], 1);
    suchzeile->addWidget(Soundexcheck);
    links->addLayout(suchzeile);
    Liste[0] = new QListWidget(mitte);
    Liste[0]->setObjectName(QStringLiteral("Liste0"));
    Liste[0]->setAccessibleName(T(2201));
    links->addWidget(Liste[0], 1);
    oben->addLayout(links, 2);

    auto* rechts = new QVBoxLayout;
    const struct {
        const char* schluessel;
        int tipp;
        QStyle::StandardPixmap bild;
    } extra[] = {{"Vorlage", 45024, QStyle::SP_FileDialogListView}, {"Fontkleiner", 45025, QStyle::SP_ArrowDown}};
    for (const auto& e : extra) {
        QAction* a = Toolbar->addAction(style()->standardIcon(e.bild), T(e.tipp));
        a->setToolTip(T(e.tipp));
        a->setObjectName(QString::fromLatin1(e.schluessel));
        const QString k = QString::fromLatin1(e.schluessel);
        connect(a, &QAction::triggered, this, [this, k] { leiste_klick(k); });
    }
    rechts->addWidget(Toolbar);
    rechts->addWidget(Textfeld, 1);
    rechts->addWidget(Hauptbegriffcheck);
    oben->addLayout(rechts, 3);
    haupt.addLayout(oben, 1);
}

// What only the editing view shows: the term's name and marker, its sources, see-also terms and
// categories, the exchange.
QWidget* Auswahl::bearbeitungsteil_anlegen(QWidget* mitte)
{
    Bearbeitungsteil = new QWidget(mitte);
    Bearbeitungsteil->setObjectName(QStringLiteral("Bearbeitungsteil"));
    auto* bt = new QVBoxLayout(Bearbeitungsteil);
    bt->setContentsMargins(0, 0, 0, 0);

    auto* zeile = new QHBoxLayout;
    Dateioperation[0] = knopf(Bearbeitungsteil, "Dateioperation0", QStyle::SP_FileIcon, 45014);
    auto* nameLabel = new QLabel(T(45023), Bearbeitungsteil);
    nameLabel->setBuddy(Begriffname);
    Dateioperation[1] = knopf(Bearbeitungsteil, "Dateioperation1", QStyle::SP_TrashIcon, 45015);
    nochbearbeitenfilter = new QCheckBox(T(45005), Bearbeitungsteil);
    nochbearbeitenfilter->setObjectName(QStringLiteral("nochbearbeitenfilter"));
    Markerlabel = new QPushButton(Bearbeitungsteil);
    Markerlabel->setObjectName(QStringLiteral("Markerlabel"));
    Markerlabel->setFlat(true);
    Markerlabel->setToolTip(T(45042));
    Markerlabel->setAccessibleName(T(45042));
    Markerlabel->setMinimumWidth(140);
    marker = new QPushButton(T(45006), Bearbeitungsteil);
    marker->setObjectName(QStringLiteral("marker"));
    zeile->addWidget(Dateioperation[0]);
    zeile->addWidget(nameLabel);
    zeile->addWidget(Begriffname, 1);
    zeile->addWidget(Dateioperation[1]);
    zeile->addWidget(nochbearbeitenfilter);
    zeile->addWidget(Markerlabel);
    zeile->addWidget(marker);
    bt->addLayout(zeile);

    auto* rahmen = new QHBoxLayout;
    Quellenrahmen = new QGroupBox(T(45002), Bearbeitungsteil);
    Quellenrahmen->setObjectName(QStringLiteral("Quellenrahmen"));
    auto* ql = new QVBoxLayout(Quellenrahmen);
    Quellenliste = new QListWidget(Quellenrahmen);
    Quellenliste->setObjectName(QStringLiteral("Quellenliste"));
    Quellenliste->setToolTip(T(45038));
    Quellenliste->setAccessibleName(T(45038));
    Quellenfrmbutton = new QPushButton(T(45003), Quellenrahmen);
    Quellenfrmbutton->setObjectName(QStringLiteral("Quellenfrmbutton"));
    ql->addWidget(Quellenliste);
    ql->addWidget(Quellendatensatz);
    ql->addWidget(Quellenfrmbutton);
    rahmen->addWidget(Quellenrahmen, 1);

    Sieheauchrahmen = new QGroupBox(T(45004), Bearbeitungsteil);
    Sieheauchrahmen->setObjectName(QStringLiteral("Sieheauchrahmen"));
    auto* sl = new QVBoxLayout(Sieheauchrahmen);
    Presse[1] = new QLineEdit(Sieheauchrahmen);
    Presse[1]->setObjectName(QStringLiteral("Presse1"));
    Presse[1]->setToolTip(T(45034));
    Presse[1]->setAccessibleName(T(45034));
    Liste[1] = new QListWidget(Sieheauchrahmen);
    Liste[1]->setObjectName(QStringLiteral("Liste1"));
    Liste[1]->setToolTip(T(45035));
    Liste[1]->setAccessibleName(T(45035));
    sl->addWidget(Presse[1]);
    sl->addWidget(Liste[1]);
    sl->addWidget(Sieheauchdatensatz);
    rahmen->addWidget(Sieheauchrahmen, 1);

    Vorkommenrahmen = new QGroupBox(T(45007), Bearbeitungsteil);
    Vorkommenrahmen->setObjectName(QStringLiteral("Vorkommenrahmen"));
    auto* vl = new QGridLayout(Vorkommenrahmen);
    for (int i = 0; i < Kategorienzahl; ++i)
        vl->addWidget(Vorkommen[i], i % 6, i / 6);
    vl->addWidget(nochbearbeiten, 5, 1);
    rahmen->addWidget(Vorkommenrahmen);
    bt->addLayout(rahmen);

    auto* austausch = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        HTMLexport[i] = new QPushButton(T(45009 + i), Bearbeitungsteil);
        HTMLexport[i]->setObjectName(QStringLiteral("HTMLexport%1").arg(i));
        HTMLexport[i]->setToolTip(T(45019));
        austausch->addWidget(HTMLexport[i]);
        connect(HTMLexport[i], &QPushButton::clicked, this, [this, i] { html_export(i); });
    }
    Hintergrundfile = new QLineEdit(QStringLiteral("Background.gif"), Bearbeitungsteil);
    Hintergrundfile->setObjectName(QStringLiteral("Hintergrundfile"));
    Hintergrundfile->setToolTip(T(45020));
    Hintergrundfile->setAccessibleName(T(45020));
    Hintergrundfile->setMaximumWidth(130);
    austausch->addWidget(Hintergrundfile);
    DBexport = new QPushButton(T(45011), Bearbeitungsteil);
    DBexport->setObjectName(QStringLiteral("DBexport"));
    Datensortieren = new QPushButton(T(45012), Bearbeitungsteil);
    Datensortieren->setObjectName(QStringLiteral("Datensortieren"));
    austausch->addWidget(DBexport);
    austausch->addWidget(Datensortieren);
    Importrahmen = new QGroupBox(T(45013), Bearbeitungsteil);
    Importrahmen->setObjectName(QStringLiteral("Importrahmen"));
    auto* il = new QHBoxLayout(Importrahmen);
    Dateioperation[2] = knopf(Importrahmen, "Dateioperation2", QStyle::SP_DialogOpenButton, 45016);
    auto* trennLabel = new QLabel(T(45022), Importrahmen);
    seperator = new QLineEdit(QStringLiteral("#"), Importrahmen);
    seperator->setObjectName(QStringLiteral("seperator"));
    seperator->setMaximumWidth(40);
    trennLabel->setBuddy(seperator);
    auto* katLabel = new QLabel(T(45021), Importrahmen);
    Vorkommentext = new QLineEdit(Importrahmen);
    Vorkommentext->setObjectName(QStringLiteral("Vorkommentext"));
    Vorkommentext->setMaximumWidth(80);
    katLabel->setBuddy(Vorkommentext);
    Dateioperation[6] = knopf(Importrahmen, "Dateioperation6", QStyle::SP_FileDialogDetailedView, 45017);
    Dateioperation[3] = knopf(Importrahmen, "Dateioperation3", QStyle::SP_DialogSaveButton, 45018);
    for (QWidget* w : std::initializer_list<QWidget*>{Dateioperation[2], trennLabel, seperator, katLabel, Vorkommentext,
                                                      Dateioperation[6], Dateioperation[3]})
        il->addWidget(w);
    austausch->addWidget(Importrahmen, 1);
    bt->addLayout(austausch);
    return Bearbeitungsteil;
}

// Tab walks the controls as they stand, the page's editors among the window's own.
void Auswahl::tabfolge_setzen()
{
    std::vector<QWidget*> kette = {Presse[0],
                                   Soundexcheck,
                                   Liste[0],
                                   Textfeld,
                                   Hauptbegriffcheck,
                                   Dateioperation[0],
                                   Begriffname,
                                   Dateioperation[1],
                                   nochbearbeitenfilter,
                                   Markerlabel,
                                   marker,
                                   Quellenliste,
                                   Quellendatensatz,
                                   Quellenfrmbutton,
                                   Presse[1],
                                   Liste[1],
                                   Sieheauchdatensatz};
    kette.insert(kette.end(), std::begin(Vorkommen), std::end(Vorkommen));
    kette.insert(kette.end(), {nochbearbeiten, HTMLexport[0], HTMLexport[1], Hintergrundfile, DBexport, Datensortieren,
                               Dateioperation[2], seperator, Vorkommentext, Dateioperation[6], Dateioperation[3]});
    for (size_t i = 1; i < kette.size(); ++i)
        QWidget::setTabOrder(kette[i - 1], kette[i]);
}

void Auswahl::menueleiste_anlegen()
{
    QMenu* md = menuBar()->addMenu(T(152));
    md->setObjectName(QStringLiteral("MD"));
    md->addAction(T(154), this, [this] { panelaufruf(QStringLiteral("ENDE")); })->setObjectName(QStringLiteral("MDE"));
    QMenu* ml = menuBar()->addMenu(T(160));
    ml->setObjectName(QStringLiteral("ML"));
    ml->addAction(T(156), this, [this] { filter_zuruecksetzen(); })->setObjectName(QStringLiteral("MLR"));
    QAction* drucken = ml->addAction(T(157), this, [this] { panelaufruf(QStringLiteral("Drucken")); });
    drucken->setObjectName(QStringLiteral("MLD"));
    drucken->setVisible(false);
    QMenu* mf = ml->addMenu(T(2203));
    mf->setObjectName(QStringLiteral("ML_F"));
    ML_Fi = mf->addAction(T(2209), this, [this] { kategorie_waehlen(0); });
    ML_Fi->setObjectName(QStringLiteral("ML_Fi"));
    ML_Fi->setCheckable(true);
    ML_Fi->setChecked(true);
    for (int i = 1; i <= 11; ++i) {
        ML_F[i] = mf->addAction(T(Menuetexte[i]), this, [this, i] { kategorie_waehlen(i); });
        ML_F[i]->setObjectName(QStringLiteral("ML_F%1").arg(i));
        ML_F[i]->setCheckable(true);
    }
    QMenu* mh = menuBar()->addMenu(T(30));
    mh->setObjectName(QStringLiteral("MH"));
    QAction* hilfe = mh->addAction(T(31), this, [this] { panelaufruf(QStringLiteral("Hilfe")); });
    hilfe->setObjectName(QStringLiteral("MHH"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    RM = new QMenu(this);
    RM->setObjectName(QStringLiteral("RM"));
}

// The status bar: edit, print, help, clock, info.
void Auswahl::panels_anlegen()
{
    StatusBar = new Ui::Statusleiste(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);
    const struct {
        const char* schluessel;
        int tipp;
        QString text;
        QStyle::StandardPixmap bild;
    } panels[] = {{"Edit", 112, T(45039), QStyle::SP_FileDialogDetailedView},
                  {"Drucken", 113, QString(T(157)).remove(u'&'), QStyle::SP_FileDialogContentsView},
                  {"Hilfe", 114, QString(T(31)).remove(u'&'), QStyle::SP_DialogHelpButton},
                  {"Uhr", 0, QString(), QStyle::SP_CustomBase},
                  {"Info", 32, QStringLiteral("Info"), QStyle::SP_MessageBoxInformation}};
    for (const auto& p : panels) {
        const QString k = QString::fromLatin1(p.schluessel);
        StatusBar->panelHinzufuegen(k, 90, p.tipp ? T(p.tipp) : T(45043));
        StatusBar->setText(k, p.text);
        if (p.bild != QStyle::SP_CustomBase) {
            StatusBar->panel(k)->setIcon(style()->standardIcon(p.bild));
            StatusBar->panel(k)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        if (p.tipp)
            StatusBar->panel(k)->setToolTip(T(p.tipp));
    }
    // Printing is none of the glossary's, and the clock only shows the time.
    StatusBar->panel(QStringLiteral("Drucken"))->setEnabled(false);
    StatusBar->panel(QStringLiteral("Uhr"))->setEnabled(false);
    auto* uhr = new QTimer(this);
    const auto stellen = [this] {
        StatusBar->setText(QStringLiteral("Uhr"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
    };
    stellen();
    connect(uhr, &QTimer::timeout, this, stellen);
    uhr->start(15000);
    connect(StatusBar, &Ui::Statusleiste::panelGeklickt, this, [this](const QString& k) { panelaufruf(k); });
}

// The controls' events.
void Auswahl::verbinden()
{
    for (int i = 0; i < 2; ++i) {
        connect(Presse[i], &QLineEdit::returnPressed, this, [this, i] { suchen(i); });
        connect(Liste[i], &QListWidget::itemClicked, this, [this, i] { liste_klick(i); });
        Liste[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Liste[i], &QWidget::customContextMenuRequested, this, [this, i](const QPoint& p) {
            if (!RM->isEmpty())
                RM->popup(Liste[i]->viewport()->mapToGlobal(p) - QPoint(RM->sizeHint().width() / 2, 0));
        });
    }
    connect(Liste[0], &QListWidget::currentRowChanged, this, [this] {
        if (QApplication::mouseButtons() == Qt::NoButton && Liste[0]->hasFocus())
            liste_klick(0);  // the keyboard moves through the list
    });
    connect(Soundexcheck, &QCheckBox::clicked, this, [this] { suchen(0); });
    connect(nochbearbeitenfilter, &QCheckBox::clicked, this, [this] { suchen(0); });
    connect(Liste[1], &QListWidget::itemDoubleClicked, this, [this] { verweis_hinzufuegen(); });
    connect(Quellenliste, &QListWidget::itemDoubleClicked, this, [this] { quelle_hinzufuegen(); });
    for (QListWidget* l : {Sieheauchdatensatz, Quellendatensatz})
        connect(l, &QListWidget::itemDoubleClicked, this, [l](QListWidgetItem* it) { delete l->takeItem(l->row(it)); });
    connect(Dateioperation[0], &QToolButton::clicked, this, [this] { neuer_begriff(); });
    connect(Dateioperation[1], &QToolButton::clicked, this, [this] { begriff_loeschen(); });
    connect(Dateioperation[2], &QToolButton::clicked, this, [this] { importieren(); });
    connect(Dateioperation[3], &QToolButton::clicked, this, [this] { liste_export(); });
    connect(Dateioperation[6], &QToolButton::clicked, this, [this] { nach_nummer(); });
    connect(DBexport, &QPushButton::clicked, this, [this] { db_export(); });
    connect(Datensortieren, &QPushButton::clicked, this, [this] { sortieren(); });
    connect(Quellenfrmbutton, &QPushButton::clicked, this, [this] { quellen_verwalten(); });
    connect(marker, &QPushButton::clicked, this, [this] { marker_setzen(); });
    connect(Markerlabel, &QPushButton::clicked, this, [this] { marker_folgen(); });
}

void Auswahl::hoehe_setzen()
{
    Toolbar->setVisible(bearbeiten_);
    Hauptbegriffcheck->setVisible(bearbeiten_);
    Bearbeitungsteil->setVisible(bearbeiten_);
    Textfeld->setLocked(!bearbeiten_);
    Textfeld->setFixedHeight((bearbeiten_ ? 2900 : 5400) / Px);
    int hoehe = (bearbeiten_ ? 9000 : verlassen_ ? 6800 : 6700) / Px;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    centralWidget()->layout()->activate();
    hoehe = qMax(hoehe, minimumSizeHint().height());
    setFixedSize(Breite, hoehe);
}

void Auswahl::titel_setzen(const QString& anfang)
{
    setWindowTitle(anfang + u' ' + QString::number(Liste[0]->count()));
}

void Auswahl::melden(const QString& text)
{
    obenHalten(false);
    Benutzer::melden(text, Benutzer::KeinSymbol, T(2207));
}

// ---- lists ---------------------------------------------------------------------------------------

void Auswahl::listen_fuellen(int i, const std::vector<Zeile>& z)
{
    QListWidget* l = Liste[i];
    const QSignalBlocker sperre(l);
    l->clear();
    for (const Zeile& x : z) {
        auto* it = new QListWidgetItem(x.text, l);
        it->setData(Qt::UserRole, x.counter);
    }
    if (l->count() > 0)
        l->setCurrentRow(0);
}

std::vector<Zeile> Auswahl::zeilen(int i) const
{
    std::vector<Zeile> out;
    out.reserve(size_t(Liste[i]->count()));
    for (int r = 0; r < Liste[i]->count(); ++r)
        out.push_back({nummer(Liste[i]->item(r)), Liste[i]->item(r)->text()});
    return out;
}

qint64 Auswahl::ausgewaehlt() const
{
    return nummer(Liste[0]->currentItem());
}

void Auswahl::zeile_waehlen(qint64 n)
{
    const QSignalBlocker sperre(Liste[0]);
    for (int r = 0; r < Liste[0]->count(); ++r)
        if (nummer(Liste[0]->item(r)) == n) {
            Liste[0]->setCurrentRow(r);
            Liste[0]->scrollToItem(Liste[0]->item(r));
            return;
        }
}

Suche Auswahl::suche(int i) const
{
    Suche s;
    s.text = Presse[i]->text();
    s.soundex = Soundexcheck->isChecked();
    s.nur_nochbearbeiten = nochbearbeitenfilter->isChecked();
    if (!ML_Fi->isChecked())
        for (int m = 1; m <= 11; ++m)
            if (ML_F[m]->isChecked()) {
                s.kategorie = QString(QChar(Menuebuchstaben[m - 1]));
                break;
            }
    if (i == 1)
        s.ohne = gezeigt_;
    return s;
}

void Auswahl::suchen(int i)
{
    if (!aenderungen_sichern())
        return;
    if (bearbeiten_)
        liste_klick(0);
    Liste[i]->setEnabled(false);
    std::vector<Zeile> z;
    try {
        z = Bibliothek::suchen(*db_, suche(i));
    } catch (const db::Error& e) {
        melden(e.text);
    }
    listen_fuellen(i, z);
    Liste[i]->setEnabled(true);
    Liste[i]->setFocus();
    if (!z.empty())
        liste_klick(i);
    else if (i == 0)
        Textfeld->clear();
}

void Auswahl::kategorie_waehlen(int item)
{
    ML_Fi->setChecked(item == 0);
    for (int m = 1; m <= 11; ++m)
        ML_F[m]->setChecked(m == item);
    if (item == 0)
        return;  // applies from the next search
    suchen(0);
    titel_setzen(ML_F[item]->text().remove(u'&') + T(2210));
}

void Auswahl::filter_zuruecksetzen()
{
    Liste[0]->setEnabled(false);
    for (int m = 1; m <= 11; ++m)
        ML_F[m]->setChecked(false);
    Presse[0]->clear();
    listen_fuellen(0, alle_begriffe(*db_));
    Liste[0]->setEnabled(true);
    Liste[0]->setFocus();
    liste_klick(0);
    titel_setzen(T(2201));
}

void Auswahl::nach_nummer()
{
    Liste[0]->setEnabled(false);
    Suche s;
    s.nach_nummer = true;
    listen_fuellen(0, Bibliothek::suchen(*db_, s));
    if (Liste[0]->count() > 0) {
        const QSignalBlocker sperre(Liste[0]);
        Liste[0]->setCurrentRow(Liste[0]->count() - 1);
    }
    Liste[0]->setEnabled(true);
}

// ---- showing and saving --------------------------------------------------------------------------

void Auswahl::liste_klick(int i)
{
    if (!Liste[i]->isEnabled() || i != 0)
        return;  // a click in the picker shows nothing
    const qint64 n = ausgewaehlt();
    if (!aenderungen_sichern())
        return;
    zeile_waehlen(n);
    Textfeld->clear();
    if (const std::optional<Begriff> b = n ? begriff_lesen(*db_, n) : std::nullopt) {
        Begriffname->setText(b->namen);
        gezeigt_ = b->counter;
        erlaeuterung_ = b->erlaeuterung;
        vorkommen_ = b->vorkommen;
        if (bearbeiten_)
            editoren_laden(*b);
        else
            seite_zeigen(*b);
    }
    seite_->stand_merken();
}

bool Auswahl::geaendert() const
{
    return bearbeiten_ && seite_->geaendert();
}

bool Auswahl::aenderungen_sichern()
{
    if (!geaendert())
        return true;
    if (begriff_speichern(ausgewaehlt()))
        return true;
    zeile_waehlen(gezeigt_);  // the editors keep the term whose save failed
    return false;
}

bool Auswahl::begriff_speichern(qint64 geklickt)
{
    bool gut = true;
    Liste[0]->setEnabled(false);
    Bearbeitung b = seite_->bearbeitung();
    b.counter = gezeigt_;
    try {
        QString name;
        if (speichern(*db_, b, &name)) {
            Begriffname->setText(name);
            seite_->stand_merken();
            listen_fuellen(0, Bibliothek::suchen(*db_, suche(0)));
            zeile_waehlen(geklickt);
        }
    } catch (const db::Error& e) {
        melden(T(45040) + u'\r' + e.text);
        gut = false;
    }
    Liste[0]->setEnabled(true);
    Liste[0]->setFocus();
    return gut;
}

void Auswahl::seite_zeigen(const Begriff& b)
{
    for (int i = 0; i < Kategorienzahl; ++i)
        Vorkommen[i]->setChecked(b.vorkommen.contains(QChar(Kategorien[i])));
    const Seite s = seite_bauen(*db_, b, seitenvorlage(), [](int n) { return T(n); });
    Textfeld->setTextRTF(s.rtf);
    sprungmenue(s.siehe, s.auch);
}

void Auswahl::editoren_laden(const Begriff& b)
{
    for (int i = 0; i < Kategorienzahl; ++i)
        Vorkommen[i]->setChecked(b.vorkommen.contains(QChar(Kategorien[i])));
    Hauptbegriffcheck->setChecked(b.hauptbegriff);
    nochbearbeiten->setChecked(b.nochbearbeiten);
    Ui::RTF_laden(*Textfeld, b.erlaeuterung);
    Quellendatensatz->clear();
    for (const Quelle& q : quellen_des_begriffs(*db_, b.counter))
        sortiert_einfuegen(Quellendatensatz, q.titel, q.counter);
    Sieheauchdatensatz->clear();
    const std::vector<Verweis> v = verweise(*db_, b.counter);
    for (const Verweis& x : v)
        sortiert_einfuegen(Sieheauchdatensatz, x.namen, x.counter);
    sprungmenue(v, {});
}

void Auswahl::sprungmenue(const std::vector<Verweis>& a, const std::vector<Verweis>& b)
{
    RM->clear();
    for (const Verweis& v : a)
        RM->addAction(v.namen, this, [this, n = v.counter] { springen(n); })->setObjectName(QStringLiteral("RMA"));
    if (!a.empty() && !b.empty())
        RM->addSeparator()->setObjectName(QStringLiteral("leer"));
    for (const Verweis& v : b)
        RM->addAction(v.namen, this, [this, n = v.counter] { springen(n); })->setObjectName(QStringLiteral("RMB"));
}

void Auswahl::sortiert_einfuegen(QListWidget* l, const QString& text, qint64 n)
{
    int r = 0;
    while (r < l->count() && db::compareText(l->item(r)->text(), text) <= 0)
        ++r;
    auto* it = new QListWidgetItem(text);
    it->setData(Qt::UserRole, n);
    l->insertItem(r, it);
}

void Auswahl::springen(qint64 m)
{
    const QString t = Presse[0]->text();
    if (!t.isEmpty() && t != QStringLiteral("*")) {
        Presse[0]->clear();
        suchen(0);
    }
    Liste[0]->setEnabled(false);
    const qint64 vorher = ausgewaehlt();
    listen_fuellen(0, Bibliothek::suchen(*db_, suche(0)));
    zeile_waehlen(vorher);
    zeile_waehlen(m);
    Liste[0]->setEnabled(true);
    liste_klick(0);
}

// ---- views and commands --------------------------------------------------------------------------

void Auswahl::panelaufruf(const QString& k)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (k == QStringLiteral("Edit") && wartung_) {
        ansicht_wechseln();
    } else if (k == QStringLiteral("ENDE")) {
        QApplication::restoreOverrideCursor();
        // The shown term's edits are saved first; a refused save keeps the program open.
        if (aenderungen_sichern())
            beenden();
        return;
    } else if (k == QStringLiteral("Hilfe")) {
        const QString fehlt = hilfe_oeffnen(2206);
        if (!fehlt.isEmpty()) {
            QApplication::restoreOverrideCursor();
            melden(T(115) + u'\r' + fehlt);
            return;
        }
    } else if (k == QStringLiteral("Info")) {
        QApplication::restoreOverrideCursor();
        info_zeigen();
        return;
    }
    QApplication::restoreOverrideCursor();
}

void Auswahl::ansicht_wechseln()
{
    if (!aenderungen_sichern())
        return;
    if (bearbeiten_)
        verlassen_ = true;
    bearbeiten_ = !bearbeiten_;
    hoehe_setzen();
    liste_klick(0);
}

void Auswahl::neuer_begriff()
{
    if (!aenderungen_sichern())
        return;
    liste_klick(0);
    qint64 n = 0;
    try {
        n = Bibliothek::neuer_begriff(*db_);
    } catch (const db::Error& e) {
        melden(e.text);
        return;
    }
    Presse[0]->clear();
    suchen(0);
    zeile_waehlen(n);
    if (ausgewaehlt() == n) {
        liste_klick(0);
    } else {
        // The list's filters leave the new term out: the editors show it all the same.
        Liste[0]->clearSelection();
        const Begriff b = *begriff_lesen(*db_, n);
        gezeigt_ = n;
        editoren_laden(b);
    }
    // The new term's name box starts empty; left so, the term keeps its stored name.
    Begriffname->clear();
    seite_->stand_merken();
    Begriffname->setFocus();
}

void Auswahl::begriff_loeschen()
{
    const qint64 n = ausgewaehlt();
    if (n == 0)
        return;
    const QString name = Liste[0]->currentItem()->text();
    if (Benutzer::fragen(T(45041).arg(name.trimmed()), Benutzer::JaNein, Benutzer::Fragezeichen, T(2207)) != Benutzer::ErgJa)
        return;
    try {
        Bibliothek::loeschen(*db_, n);
    } catch (const db::Error& e) {
        melden(e.text);
    }
    const int zeile = Liste[0]->currentRow();
    listen_fuellen(0, Bibliothek::suchen(*db_, suche(0)));
    const QSignalBlocker sperre(Liste[0]);
    Liste[0]->setCurrentRow(qMin(zeile, Liste[0]->count() - 1));
}

void Auswahl::verweis_hinzufuegen()
{
    const QListWidgetItem* it = Liste[1]->currentItem();
    if (!it || !bearbeiten_)
        return;
    if (!enthaelt(Sieheauchdatensatz, nummer(it)) && nummer(it) != gezeigt_)
        sortiert_einfuegen(Sieheauchdatensatz, it->text(), nummer(it));
}

void Auswahl::quelle_hinzufuegen()
{
    const QListWidgetItem* it = Quellenliste->currentItem();
    if (!it || !bearbeiten_)
        return;
    if (!enthaelt(Quellendatensatz, nummer(it)))
        sortiert_einfuegen(Quellendatensatz, it->text(), nummer(it));
}

void Auswahl::marker_setzen()
{
    INI::ini_schreiben(iniDatei(), QStringLiteral("Marker"), QStringLiteral("Marker"), QString::number(gezeigt_));
    Markerlabel->setText(Begriffname->text());
    marker_ = gezeigt_;
}

void Auswahl::marker_folgen()
{
    if (!aenderungen_sichern())
        return;
    liste_klick(0);
    suchen(0);
    if (marker_ != 0)
        zeile_waehlen(marker_);
}

QString Auswahl::ausdrucke() const
{
    return Modul::kontext().programmordner + QStringLiteral("/Ausdrucke");
}

Kategoriewahl Auswahl::kategoriewahl() const
{
    Kategoriewahl k;
    k.alle = ML_Fi->isChecked();
    for (int m = 1; m <= 11; ++m)
        if (ML_F[m]->isChecked()) {
            k.buchstaben += QChar(Menuebuchstaben[m - 1]);
            k.titel += ML_F[m]->text().remove(u'&') + u' ';
        }
    return k;
}

void Auswahl::html_export(int i)
{
    Liste[0]->setEnabled(false);
    try {
        QDir().mkpath(ausdrucke());
        const Ausgabe a = i == 0 ? html_mit_links(*db_, zeilen(0), kategoriewahl(), Hintergrundfile->text(),
                                                  ordner_ + QStringLiteral("/html-templates"), ausdrucke())
                                 : html_ohne_links(*db_, zeilen(0), kategoriewahl(), ausdrucke());
        if (a.meldung != 0)
            melden(T(a.meldung));
    } catch (const db::Error& e) {
        melden(T(45030) + u'\r' + e.text);
    }
    Liste[0]->setEnabled(true);
}

void Auswahl::db_export()
{
    try {
        QDir().mkpath(ausdrucke());
        tab_export(*db_, zeilen(0), ausdrucke() + QStringLiteral("/db-begriffe.txt"));
    } catch (const db::Error& e) {
        melden(T(45030) + u'\r' + e.text);
    }
}

void Auswahl::liste_export()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fortschrittsbalken[0]->setValue(0);
    Fortschrittframe->move((centralWidget()->width() - Fortschrittframe->width()) / 2,
                           (centralWidget()->height() - Fortschrittframe->height()) / 2);
    Fortschrittframe->show();
    Fortschrittframe->raise();
    Liste[0]->setEnabled(false);
    Listenergebnis r;
    bool fehler = false;
    try {
        r = bar_export(*db_, zeilen(0), Modul::kontext().programmordner + QStringLiteral("/begriffe.dat"), [this](int p) {
            Fortschrittsbalken[0]->setValue(p);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::Error& e) {
        fehler = true;
        QApplication::restoreOverrideCursor();
        melden(T(45030) + u'\r' + e.text);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    if (!fehler) {
        if (!r.strich.isEmpty()) {
            melden(T(Strich_im_Namen).arg(r.strich));
            melden(T(45050));
            melden(T(45051));
        } else {
            melden(T(45052).arg(r.anzahl));
        }
    }
    {
        const QSignalBlocker sperre(Liste[0]);
        if (Liste[0]->count() > 0)
            Liste[0]->setCurrentRow(0);
    }
    Liste[0]->setEnabled(true);
    Fortschrittframe->hide();
}

void Auswahl::importieren()
{
    Liste[0]->setEnabled(false);
    if (Vorkommentext->text().isEmpty())
        Vorkommentext->setText(QStringLiteral(" "));
    const QString ordner = Modul::kontext().programmordner;
    Importergebnis r;
    try {
        r = Bibliothek::importieren(*db_, ordner + QStringLiteral("/B-Import.txt"), seperator->text(), Vorkommentext->text());
    } catch (const db::Error& e) {
        melden(e.text);
    }
    if (r.datei_fehlt) {
        melden(T(45053).arg(QDir::toNativeSeparators(ordner)));
        Liste[0]->setEnabled(true);
        return;
    }
    if (!r.fehlerzeilen.isEmpty())
        melden(T(45054) + r.fehlerzeilen.join(u'\r' + T(45054)));
    seite_->stand_merken();  // the editors' edits are dropped
    listen_fuellen(0, Bibliothek::suchen(*db_, suche(0)));
    zeile_waehlen(r.letzte_nummer);
    melden(T(r.unterschiedlich ? 45056 : 45055));
    Liste[0]->setEnabled(true);
}

void Auswahl::sortieren()
{
    if (!aenderungen_sichern())
        return;
    liste_klick(0);
    Liste[0]->setEnabled(false);
    try {
        umnummerieren(*db_);
    } catch (const db::Error& e) {
        melden(e.text);
    }
    Presse[0]->clear();
    listen_fuellen(0, alle_begriffe(*db_));
    Liste[0]->setEnabled(true);
    liste_klick(0);
}

void Auswahl::quellen_verwalten()
{
    Quellenfrm f(db_, this);
    f.exec();
    // The picker shows the sources as they are now.
    Quellenliste->clear();
    for (const Quelle& q : alle_quellen(*db_))
        sortiert_einfuegen(Quellenliste, q.titel, q.counter);
}

void Auswahl::leiste_klick(const QString& k)
{
    if (k == QStringLiteral("Vorlage")) {
        Textfeld->selectAllText();
        Textfeld->setSelFontName(QStringLiteral("Arial"));
        Textfeld->setSelFontSize(12);
        Textfeld->setSelBold(true);
        Textfeld->setSelItalic(false);
        Textfeld->setSelUnderline(false);
        Textfeld->setSelStrikeThru(false);
        Textfeld->setSelAlignment(2);
        Textfeld->setBulletIndent(0);
        Textfeld->setSelBullet(false);
        Textfeld->setSelColor(Qt::black);
        liste_klick(0);
        const QSignalBlocker sperre(Liste[0]);
        Liste[0]->setCurrentRow(Liste[0]->currentRow() + 1);
    } else if (k == QStringLiteral("Fontkleiner")) {
        if (Textfeld->selLength() == 0)
            Textfeld->selectAllText();
        const double g = Textfeld->selFontSize().value_or(0);
        Textfeld->setSelFontSize(g - 2 > 0 ? g - 2 : 10);
    }
    Ui::RTF_Leiste_anzeigen(*Textfeld, *Toolbar);
    Textfeld->setFocus();
}

void Auswahl::closeEvent(QCloseEvent* e)
{
    // Closing saves the shown term's edits as leaving it does; a refused save keeps the window.
    if (!aenderungen_sichern()) {
        e->ignore();
        return;
    }
    Modul::Auswahlfenster::closeEvent(e);
}

void Auswahl::schliessen()
{
    INI::ini_schreiben(iniDatei(), QStringLiteral("Marker"), QStringLiteral("letzteswort"), QString::number(ausgewaehlt()));
}

Auswahl* starten(const QString& ordner)
{
    // The glossary's texts come through the older lookup of the base library.
    Programm::zustand().textbuild = Programm::Textbuild::Glossar;
    const bool wartung = !sys::findCaseInsensitive(ordner, QStringLiteral("bibliothek.vbp")).isEmpty();
    const QString datei = ordner + QStringLiteral("/glossary.mdb");
    if (wartung) {
        try {
            sicherungskopie(datei, ordner + QStringLiteral("/sicher-glossary.mdb"));
        } catch (const db::Error& e) {
            Modul::melden(T(45031) + u'\r' + e.text, Modul::Warnung);
        }
    }
    std::shared_ptr<db::Database> d;
    try {
        d = Sprachemodul::Datenbank_oeffnen(datei);
    } catch (const db::Error& e) {
        Modul::melden(T(45032) + u'\r' + QDir::toNativeSeparators(datei) + u'\r' + e.text, Modul::Fehler);
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
        return nullptr;
    }
    return new Auswahl(ordner, d, wartung);
}

}  // namespace Bibliothek
