/*
 * Builds and runs the main window: menu, outlook bar, toolbar with the start-person combo, status
 * bar and the MDI area holding the record windows. The constructor makes the controls and then
 * hooks up timers, callbacks and an application-wide event filter; Elemente_anzeigen fills in
 * texts and menus, and the first activation opens the starting windows. Clicks travel as string
 * keys to the command functions or to Fenster_aufrufen. The record window last active is
 * remembered in m_aktiv, on which the command states depend. The start person lives both in
 * Startperson() and in the combo's Tag, and code that changes one has to keep the other in step.
 */
#include "container.h"
#include "genealogy/tafeltext.h"

#include "befehlsstatus.h"
#include "befehlsverteiler.h"
#include "datenbank_wechsel.h"
#include "datensatzablauf.h"
#include "fenster_aufrufen.h"
#include "genealogy/kekule.h"
#include "navigation.h"
#include "datensatzfenster.h"
#include "zeitgeber.h"
#include "zivir1_datenbank.h"

#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "base/saetze/melder.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/fenster.h"
#include "ui/spaetesicon.h"
#include "ui/ui.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMediaPlayer>
#include <QProgressBar>
#include <QStyle>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace ZIVIR1 {

namespace {

// Set first in the constructor and cleared in the destructor. It is null while there is no main
// window, so the free functions that use it test it first.
Container* g_container = nullptr;

using Sprachemodul::T;

QString datumText(double serial)
{
    return db::fromSerial(serial).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// The numbers text and balloon are looked up with T(). icon is the base name of the picture under
// bmp/prog, and schluessel is what a click hands on, in most entries the name of the window to
// open.
struct Outlookeintrag {
    int text;
    const char* icon;
    const char* schluessel;
    int balloon;
};
struct Outlookgruppe {
    int text;
    std::vector<Outlookeintrag> eintraege;
};

// Built once on the first call; the order of groups and entries is the order on the bar. Keys are
// compared with window names case-sensitively, so the spelling of a key has to match the window's
// name exactly.
const std::vector<Outlookgruppe>& outlooktabelle()
{
    static const std::vector<Outlookgruppe> t{
        {4101,
         {{4102, "Datenblattform", "Datenblattform", 4202},
          {4106, "Datenblattschnellform", "Datenblattschnellform", 8301},
          {4103, "Familienform", "Familienform", 4203},
          {4104, "Ereignisseform", "EreignisseForm", 4204},
          {4105, "Namenform", "Namenform", 4205},
          {4114, "Orteform", "Orteform", 4214},
          {7602, "Pruefungform", "Pruefungform", 7614},
          {3401, "Jahrestage", "Jtageform", 4021}}},
        {4110,
         {{4111, "Dokumentenform", "Dokumentenform", 4211},
          {4115, "Adressenform", "Adressenform", 4215},
          {4112, "Notizenform", "Notizenform", 4212},
          {4113, "Stichwortform", "Stichwortform", 4213}}},
        {4120,
         {{4121, "Baeumeform", "Baeumeform", 4221},
          {4122, "AGalerienform", "AGalerienform", 4222},
          {4123, "Bilderform", "Bilderform", 4223}}},
        {7603,
         {{9724, "DB_Internet", "DB_Internetform", 7617},
          {9727, "DB_Internet_suchen", "DB_Internetabfrageform", 9728},
          {4116, "Anschreibenform", "Anschreibenform", 4216}}},
        {4130,
         {{4131, "Listenform", "Listenform", 4231},
          {412, "Statistikform", "Statistikform", 4232},
          {4133, "Internetform", "Internetform", 4233},
          {4134, "Toolsform", "Toolsform", 4234},
          {4135, "Exchangeform", "Exchangeform", 4235}}},
        {4140,
         {{4141, "Hilfe", "Hilfe", 4241},
          {4143, "Tipform", "Tipform", 4243},
          {4142, "Filmeform", "Filmeform", 4242},
          {4144, "Bibliothekform", "Bibliothekform", 4244},
          {4145, "Handbuch", "Handbuch", 4245},
          {4146, "Infoform", "Infoform", 4246}}},
    };
    return t;
}

// The icon of an outlook-bar or toolbar key: its shipped picture, else the standard icon given.
QIcon programmIcon(const QString& schluessel, QStyle* s, QStyle::StandardPixmap ersatz)
{
    const QString p = Programmbild(schluessel);
    return p.isEmpty() ? s->standardIcon(ersatz) : Ui::spaetesIcon(p);
}

// Caption texts of windows that the outlook bar does not name.
const std::pair<const char*, int> weitereTitel[] = {
    {"Galerieform", 4122},        {"Stammbaumform", 4121},        {"Geschichteform", 3616},
    {"Familieauswahlform", 1094}, {"Stammbaum_wizardForm", 4801}, {"Ahnentafel_wizardForm", 4801},
};

}  // namespace

// Tries .ico, .gif and .png in this order and returns the first file that exists. An empty result
// tells programmIcon to take the standard icon instead.
QString Programmbild(const QString& schluessel)
{
    for (const char* endung : {".ico", ".gif", ".png"}) {
        const QString p = sys::toSlashes(Programm::pfad(QStringLiteral("bmp/prog/") + schluessel + QString::fromLatin1(endung)));
        if (QFileInfo(p).isFile())
            return p;
    }
    return QString();
}

// Looks through the outlook table first, by key as well as by icon name: "Jtageform" and
// "Jahrestage" both lead to text 3401. Then come the extra titles. A name found in neither is
// returned unchanged, so a caller gets a usable title in each case unless the name itself is
// empty.
QString Fenstertitel(const QString& name)
{
    for (const Outlookgruppe& g : outlooktabelle())
        for (const Outlookeintrag& e : g.eintraege)
            if (name == QLatin1String(e.schluessel) || name == QLatin1String(e.icon))
                return Ui::ohneKuerzel(T(e.text));
    for (const auto& [fenster, text] : weitereTitel)
        if (name == QLatin1String(fenster))
            return Ui::ohneKuerzel(T(text));
    return name;
}

// Returned by reference so that callers can assign it. 0 means that no start person is set.
qint64& Startperson()
{
    static qint64 s = 0;
    return s;
}

// For 5 March this gives "05.03." and "05-03-". Day and month keep their leading zero and the
// closing separator, so that a year can follow.
QStringList Jahrestage_muster(const QDate& tag)
{
    return {tag.toString(QStringLiteral("dd.MM.")), tag.toString(QStringLiteral("dd-MM-"))};
}

// Sets the toolbar button "Jahrestage" by whether a person or an event falls on today's day and
// month. aktiviert() reads the state of that button afterwards to decide whether to open the
// anniversary window. Without a main window or an open database the button stays as it is.
void Jahrestage_suchen()
{
    Container* c = Container::instanz();
    db::Database* d = c ? c->oeffnung().datenbank() : nullptr;
    if (!d)
        return;
    const QStringList m = Jahrestage_muster(QDate::currentDate());
    // The stars allow any text before and after, as in "*05.03.*", since the date stands somewhere
    // inside the list name.
    const std::vector<QString> p{QLatin1Char('*') + m[0] + QLatin1Char('*'), QLatin1Char('*') + m[1] + QLatin1Char('*')};
    bool gefunden = false;
    try {
        gefunden = Saetze::Personen::listname_passt(*d, p);
        // An event's list text writes its date as "yyyy-mm-dd": its day is looked for that way too.
        const QDate h = QDate::currentDate();
        // Text in single quotes is taken literally by the date format, so 5 March becomes
        // "*-03-05*" and "*.03.05*". The leading separator keeps the pattern behind a year.
        const std::vector<QString> e{p[0], p[1], h.toString(QStringLiteral("'*-'MM'-'dd'*'")),
                                     h.toString(QStringLiteral("'*.'MM'.'dd'*'"))};
        if (!gefunden)
            gefunden = Saetze::Ereignisse::listentext_passt(*d, e);
    } catch (const db::Error&) {
    }
    // A database error leaves gefunden false, so a failed search ends like one without a hit.
    c->werkzeugleiste()->setAktiv(QStringLiteral("Jahrestage"), gefunden);
    c->werkzeugleiste()->setTooltip(QStringLiteral("Jahrestage"), T(gefunden ? 4021 : 4023));
}

namespace {
// Fills the start-person combo's entries from the families; its tag becomes the marked start person.
void Startpersonen_eintragen(QComboBox* k, db::Database* d)
{
    k->clear();
    k->setProperty("Tag", qint64(0));
    std::vector<std::pair<QString, qint64>> eintraege;
    if (d) {
        try {
            const std::pair<QString, QString> ruf = Rufnamenmarker(*d);
            for (const Saetze::Familien::Startperson& sp : Saetze::Familien::startpersonen(*d)) {
                const qint64 p = sp.person;
                QString t = Rufnamen_zeigen(sp.listname, ruf.first, ruf.second);
                // One pass is not enough: four blanks become two, and only the next round makes
                // them one.
                while (t.contains(QStringLiteral("  ")))
                    t.replace(QStringLiteral("  "), QStringLiteral(" "));
                // A person who comes up for several families is listed once, with the name text
                // met first. The test for the start family below stands outside this condition, so
                // a repeated person can still become the marked one.
                if (std::none_of(eintraege.begin(), eintraege.end(), [&](const auto& e) { return e.second == p; }))
                    eintraege.emplace_back(t, p);
                if (sp.startfamilie)
                    k->setProperty("Tag", p);
            }
        } catch (const db::Error&) {
        }
    }
    // Sorted only after collecting, by the rules of the user's locale. The person number travels
    // with the text and becomes the item's data, by which findData later finds the entry whatever
    // its position.
    std::sort(eintraege.begin(), eintraege.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [t, p] : eintraege)
        k->addItem(t, p);
}
}  // namespace

// Reloads the combo and takes over the start person marked in the database.
// Startpersonen_eintragen leaves that number in the Tag, from there it goes to Startperson(), the
// Kekule numbers are computed from it, and last the matching entry is selected. With no marked
// person nothing is selected.
void Startpersonen_laden()
{
    Container* c = Container::instanz();
    if (!c)
        return;
    QComboBox* k = c->startpersonenwahl();
    // The former blocking state is kept and put back at the end, so a caller that had already
    // blocked the signals does not find them released.
    const bool alt = k->blockSignals(true);
    k->setEnabled(false);
    db::Database* d = c->oeffnung().datenbank();
    Startpersonen_eintragen(k, d);
    Startperson() = k->property("Tag").toLongLong();
    if (Startperson() > 0) {
        if (d)
            try {
                // An error here is swallowed: the numbers may then be missing, but the combo still
                // shows the start person.
                Kekule_berechnen(*d, Startperson());
            } catch (const db::Error&) {
            }
        k->setCurrentIndex(k->findData(Startperson()));
    } else {
        k->setCurrentIndex(-1);
    }
    k->setEnabled(k->count() > 0);
    k->blockSignals(alt);
}

Container::Container(Programm::Zustand& zustand, Datenbankmodul::Offen& offen) : m_zustand(zustand), m_offen(offen)
{
    g_container = this;
    // The program's icon in the title bars of the main window and of every window inside.
    QApplication::setWindowIcon(Ui::Programmsymbol());
    Ui::Bedienhilfe_einrichten();
    setObjectName(QStringLiteral("Container"));
    setWindowTitle(m_zustand.titel);
    Ui::setHauptfenster(this);
    aufbauen();
    // Has to follow aufbauen(), which creates the two timers and the label passed here.
    online = Zeitgeber_einrichten(*this, m_zustand, Fenstertimer, internetdateitimer, Onlinestatus);
    Fensterschritte& s = fensterschritte();
    s.titel_setzen = [](const QString& t) {
        if (g_container)
            g_container->setWindowTitle(t);
    };
    // This callback holds a pointer to the window, which is why the destructor resets the whole
    // set of callbacks.
    s.navigationsmenues_fuellen = [this] { Navigationsmenues_fuellen(m_offen); };
    s.startpersonen_laden = [] { Startpersonen_laden(); };
    // On the application object the filter sees the events of every object in the program's main
    // thread. That is how F1 and the Alt+arrow keys work whichever control has the focus.
    qApp->installEventFilter(this);
}

Container::~Container()
{
    qApp->removeEventFilter(this);
    fensterschritte() = {};
    // The comparison protects the pointer if another main window has registered itself in the
    // meantime; the same holds for Ui::hauptfenster() below.
    if (g_container == this)
        g_container = nullptr;
    if (Ui::hauptfenster() == this)
        Ui::setHauptfenster(nullptr);
}

Container* Container::instanz()
{
    return g_container;
}

Hauptrahmen* Hauptrahmen::offen()
{
    return g_container;
}

void Container::knopfAktiv(const QString& knopf, bool an)
{
    if (toolbar)
        toolbar->setAktiv(knopf, an);
}

void Container::knopfSichtbar(const QString& knopf, bool an)
{
    if (toolbar)
        toolbar->setSichtbar(knopf, an);
}

bool Container::istKnopfSichtbar(const QString& knopf) const
{
    return toolbar && toolbar->sichtbar(knopf);
}

QToolButton* Container::knopf(const QString& knopf) const
{
    return toolbar ? toolbar->knopf(knopf) : nullptr;
}

void Container::kontextmenueZeigen(const QString& menue, const QPoint& global)
{
    if (MenuBar)
        MenuBar->kontextmenueZeigen(menue, global);
}

QAction* Container::menueeintrag(const QString& eintrag) const
{
    return MenuBar ? MenuBar->item(eintrag) : nullptr;
}

db::Database* Container::familiendatenbank() const
{
    return m_offen.datenbank();
}

void Container::fensterschliesserAktiv(bool an)
{
    if (Fensterschliesser)
        Fensterschliesser->setEnabled(an);
}

// Makes closeEvent accept at once, without saving the record windows and without the closing
// question. The folder settings and the window position are still written.
void Container::ohneFrageSchliessen()
{
    schliessenOhneFrage = true;
    close();
}

bool Container::bearbeitungAn() const
{
    return Editon && Editon->isChecked();
}

QIcon Container::ereignisbild(const QString& schluessel) const
{
    return Ereignis_images.value(schluessel);
}

void Container::aufbauen()
{
    QStyle* st = style();
    MenuBar = new Ui::Menueleiste(menuBar());
    connect(MenuBar, &Ui::Menueleiste::geklickt, this, &Container::menueKlick);

    Backpic = new Ui::Hintergrundflaeche(this);
    Backpic->setObjectName(QStringLiteral("Backpic"));
    setCentralWidget(Backpic);
    // Mouse movement over the background hides the balloon help of the active window.
    Backpic->viewport()->setMouseTracking(true);
    Backpic->viewport()->installEventFilter(this);
    // Qt reports a null window when no subwindow is active any more. m_aktiv then keeps its value,
    // so commands still go to the record window used last. Subwindows holding something other than
    // a record window do not change it either.
    connect(Backpic, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w)
            if (auto* f = qobject_cast<Datensatzfenster*>(w->widget()))
                m_aktiv = f;
    });

    OutBar = new Ui::OutlookBar;
    OutBar->setObjectName(QStringLiteral("OutBar"));
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("OutBarDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget of height 0 replaces the dock's title bar, which would otherwise still be
    // drawn although the dock can be neither moved nor closed.
    auto* ohneTitel = new QWidget(dock);
    ohneTitel->setFixedHeight(0);
    dock->setTitleBarWidget(ohneTitel);
    dock->setWidget(OutBar);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(OutBar, &Ui::OutlookBar::eintragGeklickt, this, [this](int g, int i, const QString&) { OutBar_ItemClick(g, i); });

    toolbar = new Ui::Werkzeugleiste(this);
    toolbar->setObjectName(QStringLiteral("toolbar(0)"));
    addToolBar(Qt::TopToolBarArea, toolbar);
    // The key identifies the button in later calls such as setAktiv and is at the same time the
    // base name of its picture. The standard icon is used when no such picture file exists.
    const std::pair<const char*, QStyle::StandardPixmap> knoepfe[] = {
        {"Fensterrueck", QStyle::SP_ArrowBack},
        {"Fenstervor", QStyle::SP_ArrowForward},
        {"neu", QStyle::SP_FileIcon},
        {"save", QStyle::SP_DialogSaveButton},
        {"suchen", QStyle::SP_FileDialogContentsView},
        {"loeschen", QStyle::SP_TrashIcon},
        {"Datenbank", QStyle::SP_DriveHDIcon},
        {"Datenbank_ja", QStyle::SP_DriveNetIcon},
        {"drucken", QStyle::SP_FileDialogListView},
        {"Jahrestage", QStyle::SP_MessageBoxInformation},
        {"Online", QStyle::SP_DriveNetIcon},
        {"Online_suche", QStyle::SP_BrowserReload},
    };
    for (const auto& [k, icon] : knoepfe)
        toolbar->knopfHinzufuegen(QString::fromLatin1(k), programmIcon(QString::fromLatin1(k), st, icon), QString::fromLatin1(k));
    // Possible only now, because the loop above has just created the "save" button.
    aenderungsflag().binden(toolbar->knopf(QStringLiteral("save")));
    connect(toolbar, &Ui::Werkzeugleiste::knopfGeklickt, this, [](const QString& k) { Toolbar_ButtonClick(k); });
    connect(toolbar, &Ui::Werkzeugleiste::listeGeklickt, this,
            [](const QString& k, const QString& e) { Toolbar_ButtonMenuClick(k, e); });

    // The info box on the right of the toolbar.
    auto* abstand = new QWidget;
    // The empty widget takes up the free width and so pushes the box added after it to the right
    // edge.
    abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(abstand);
    auto* rechts = new QWidget;
    rechts->setObjectName(QStringLiteral("Toolbarrechtsinfo"));
    auto* rl = new QHBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    Kekule1Ahnenlabel = new QLabel;
    Kekule1Ahnenlabel->setObjectName(QStringLiteral("Kekule1Ahnenlabel"));
    Kekule1Zivir = new QComboBox;
    Kekule1Zivir->setObjectName(QStringLiteral("Kekule1Zivir"));
    Kekule1Zivir->setMinimumContentsLength(24);
    Kekule1Zivir->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the whole name and dates
    Kekule1Zivir->setProperty("Tag", qint64(0));
    Onlinestatus = new QLabel;
    Onlinestatus->setObjectName(QStringLiteral("Onlinestatus"));
    Editon = new QCheckBox;
    Editon->setObjectName(QStringLiteral("Editon"));
    // Stays hidden until statusbaranzeige in mode 0 finds the setting "Editbutton" at 1.
    // bearbeitungAn() asks only for the check mark, not for visibility.
    Editon->hide();
    Fensterschliesser = new QToolButton;
    Fensterschliesser->setObjectName(QStringLiteral("Fensterschliesser"));
    Fensterschliesser->setText(QStringLiteral("X"));
    Fensterschliesser->setEnabled(false);
    rl->addWidget(Kekule1Ahnenlabel);
    rl->addWidget(Kekule1Zivir);
    rl->addWidget(Onlinestatus);
    rl->addWidget(Editon);
    rl->addWidget(Fensterschliesser);
    toolbar->addWidget(rechts);
    connect(Fensterschliesser, &QToolButton::clicked, this, [] { Datenbankmodul::Fenster_speichern_schliessen(QString()); });
    // The signal activated comes only from a choice by the user. Setting the index from code does
    // not emit it, so reloading the list cannot write a start family.
    connect(Kekule1Zivir, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const qint64 p = Kekule1Zivir->itemData(i).toLongLong();
        // Choosing the current start person again changes nothing and saves the database write and
        // the new computation of the numbers.
        if (p == Kekule1Zivir->property("Tag").toLongLong())
            return;
        Kekule1Zivir->setProperty("Tag", p);
        if (db::Database* d = familiendatenbank()) {
            try {
                // The database comes first: if it throws, Startperson() is not changed and no
                // numbers are computed.
                Saetze::Familien::startfamilie_von(*d, p);
                Startperson() = p;
                Kekule_berechnen(*d, p);
            } catch (const db::Error& e) {
                Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
            }
        }
        Kekule1Zivir->setToolTip(Kekule1Zivir->itemText(i));
    });
    // A listed person saved or deleted anywhere: the entries again, the start person kept.
    connect(&Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert, this,
            [this](Saetze::Satzart art, qint64 satz, Saetze::Satzaenderung, const QObject*) {
                // Changes to persons who are not in the combo are ignored, and so are records of
                // other kinds.
                if (art != Saetze::Satzart::Person || Kekule1Zivir->findData(satz) < 0)
                    return;
                const bool alt = Kekule1Zivir->blockSignals(true);
                // A tooltip exists only after a choice by the user; only then is it renewed, since
                // the person's name may have changed.
                const bool tipp = !Kekule1Zivir->toolTip().isEmpty();
                Startpersonen_eintragen(Kekule1Zivir, familiendatenbank());
                // Startpersonen_eintragen has set the Tag from the mark in the database. The start
                // person in use is put back here, so that an edited record does not switch it.
                Kekule1Zivir->setProperty("Tag", Startperson());
                Kekule1Zivir->setCurrentIndex(Kekule1Zivir->findData(Startperson()));
                if (tipp)
                    Kekule1Zivir->setToolTip(Kekule1Zivir->currentText());
                Kekule1Zivir->setEnabled(Kekule1Zivir->count() > 0);
                Kekule1Zivir->blockSignals(alt);
            });

    StatusBar = new Ui::Statusleiste(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar(1)"));
    setStatusBar(StatusBar);
    // "Erstellt: " without its colon
    const auto bezeichnung = [](const QString& t) {
        const QString s = t.trimmed();
        return s.endsWith(u':') ? s.chopped(1) : s;
    };
    StatusBar->panelHinzufuegen(QStringLiteral("Versionsinfo"), 120, T(4246));
    StatusBar->panelHinzufuegen(QStringLiteral("Datensatznr"), 140, bezeichnung(T(255)));
    StatusBar->panelHinzufuegen(QStringLiteral("Erstellt"), 160, bezeichnung(T(1068)));
    StatusBar->panelHinzufuegen(QStringLiteral("Infotext"), 0, T(26710));
    StatusBar->panelHinzufuegen(QStringLiteral("geaendert"), 160, bezeichnung(T(1069)));
    StatusBar->setText(QStringLiteral("Versionsinfo"), m_zustand.titel.trimmed());
    connect(StatusBar, &Ui::Statusleiste::panelGeklickt, this, [](const QString& k) { Fenster_aufrufen(k); });

    // Both timers are created stopped. The constructor hands them to Zeitgeber_einrichten
    // afterwards, and aktiviert() starts this one.
    Fenstertimer = new QTimer(this);
    Fenstertimer->setObjectName(QStringLiteral("Fenstertimer"));
    Fenstertimer->setInterval(1000);
    internetdateitimer = new QTimer(this);
    internetdateitimer->setObjectName(QStringLiteral("internetdateitimer"));
    internetdateitimer->setInterval(1000);

    // Twips run 1440 to the inch, so this is about 8 by 5.7 inches.
    setMinimumSize(Ui::twipsZuPixel(11500), Ui::twipsZuPixel(8200));
}

// Mode 0 resets the online sign, shows the edit check box if it is switched on in the settings,
// and ignores the other arguments. Other modes describe the current record: record 3 of 120 shows
// text 1090 followed by "3/120". A count of 0 hides the number panel, and a date of 0 hides its
// date panel.
void Container::statusbaranzeige(int modus, qint64 anzahl, qint64 nummer, double erstellt, double geaendert, const QString& info)
{
    if (modus == 0) {
        Onlinestatus->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, QIcon::Disabled));
        Onlinestatus->setProperty("Bild", QStringLiteral("Onlinesw"));
        Onlinestatus->setToolTip(T(4047));
        if (INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Editbutton"),
                           QStringLiteral("0")) == QLatin1String("1"))
            Editon->show();
        return;
    }
    StatusBar->setText(QStringLiteral("Datensatznr"),
                       T(1090) + QString::number(nummer) + QLatin1Char('/') + QString::number(anzahl));
    StatusBar->setSichtbar(QStringLiteral("Datensatznr"), anzahl > 0);
    StatusBar->setText(QStringLiteral("Erstellt"), T(1068) + datumText(erstellt));
    StatusBar->setSichtbar(QStringLiteral("Erstellt"), erstellt != 0);
    StatusBar->setText(QStringLiteral("geaendert"), T(1069) + datumText(geaendert));
    StatusBar->setSichtbar(QStringLiteral("geaendert"), geaendert != 0);
    StatusBar->setText(QStringLiteral("Infotext"), info.trimmed());
}

// The bar is made on the first call and then reused. It shows for 0 to 99; a negative value, or
// 100 and more, hides it, so the caller ends the display simply by reporting 100.
void Container::sicherungsfortschritt(int prozent)
{
    if (!Sicherungsanzeige) {
        Sicherungsanzeige = new QProgressBar;
        Sicherungsanzeige->setObjectName(QStringLiteral("Sicherungsanzeige"));
        Sicherungsanzeige->setRange(0, 100);
        StatusBar->addPermanentWidget(Sicherungsanzeige);
    }
    // QProgressBar replaces "%p" with the percentage, while the single "%" after it stays as text.
    // The width is measured with "100" in that place, so the bar is wide enough from the start and
    // does not grow with the digits.
    const QString text = T(1034) + QStringLiteral("%p %");
    Sicherungsanzeige->setFormat(text);
    Sicherungsanzeige->setMinimumWidth(
        Sicherungsanzeige->fontMetrics().horizontalAdvance(QString(text).replace(QStringLiteral("%p"), QStringLiteral("100"))) +
        24);
    Sicherungsanzeige->setValue(prozent);
    Sicherungsanzeige->setVisible(prozent >= 0 && prozent < 100);
}

// Fills in the texts and builds the outlook bar and the menus. It clears what it rebuilds, so it
// can run again. The window is disabled meanwhile, so that no click reaches a bar or menu that is
// only half built.
void Container::Elemente_anzeigen()
{
    setEnabled(false);
    sys::BusyCursor sanduhr;
    const ini::ReadCache einmalLesen;
    const std::pair<const char*, int> tips[] = {{"Fensterrueck", 4025}, {"Fenstervor", 4026},  {"neu", 1609},
                                                {"save", 1616},         {"suchen", 4031},      {"loeschen", 1610},
                                                {"Datenbank", 4041},    {"drucken", 4042},     {"Jahrestage", 4021},
                                                {"Online", 4049},       {"Online_suche", 4048}};
    for (const auto& [k, n] : tips)
        toolbar->setTooltip(QString::fromLatin1(k), T(n));
    toolbar->setSichtbar(QStringLiteral("Datenbank_ja"), false);
    toolbar->setSichtbar(QStringLiteral("Datenbank"), true);
    Kekule1Ahnenlabel->setText(T(4032));
    Kekule1Ahnenlabel->setToolTip(T(4033));
    Fensterschliesser->setToolTip(T(2403));
    Fensterschliesser->setAccessibleName(Ui::ohneKuerzel(T(2403)));  // its caption is only "X"
    Containermenueseinrichten();
    // The order matters: the menu has to be built before the list of recent files can set captions
    // and visibility on its D_DB entries.
    ZIVIR1::Menue_aufbauen();
    MENUE_letzte_files_laden();
    // The rebuilt edit menu takes the command states of the active window again.
    Menue_einstellen(aktiverFenstername());
    setEnabled(true);
}

// Loads the pictures of the event kinds into one map under a letter and the kind's index: index 12
// gives "I12" for lists and "D12" for printing. ereignisbild() reads them by these keys and
// returns an empty icon for an unknown one. The table is named after the program language.
void Container::ereignis_data_laden()
{
    Ereignis_images.clear();
    // Read when a list first shows them: most kinds are never drawn in a session.
    const QIcon fehlt = Ui::spaetesIcon(QStyle::SP_MessageBoxQuestion);
    // An event database that is already open is used as it is; only without one is Ereignis.mdb
    // opened from the program folder.
    auto db = m_offen.ereignisDb;
    try {
        if (!db)
            db = db::Database::open(sys::toSlashes(Programm::pfad(QStringLiteral("Ereignis.mdb"))),
                                    db::Database::Options{false, true, false});
        auto ds = db->openDynaset(QStringLiteral("SELECT * FROM [%1] ORDER BY sortIndex").arg(m_zustand.sprache));
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
                const QString index = ds->field(QStringLiteral("Index")).text();
                for (const auto& [feld, vor] : {std::pair{"Icon", "I"}, std::pair{"Icon_Druck", "D"}}) {
                    Ereignis_images.insert(QString::fromLatin1(vor) + index,
                                           Ui::spaetesIcon(ds->field(QString::fromLatin1(feld)).bytes(), fehlt));
                }
            }
    } catch (const db::Error&) {
    }
    // These three do not come from the database. Standing after the try block, they are there even
    // when the table could not be read.
    Ereignis_images.insert(QStringLiteral("FP"), Ui::spaetesIcon(QStyle::SP_DirHomeIcon));
    Ereignis_images.insert(QStringLiteral("MP"), Ui::spaetesIcon(QStyle::SP_ArrowUp));
    Ereignis_images.insert(QStringLiteral("WP"), Ui::spaetesIcon(QStyle::SP_ArrowDown));
}

bool Container::containerbildladen(const QString& datei)
{
    sys::BusyCursor sanduhr;
    return Backpic->setBild(datei.isEmpty() ? QString() : sys::toSlashes(datei));
}

bool Container::containerbildladen(const QImage& bild)
{
    sys::BusyCursor sanduhr;
    return Backpic->setBild(bild);
}

// 0 stops the music, any other value starts it. The property "Musik" records that music is wanted,
// and musikWeiter() checks it before it goes on to the next file. A call while music is playing
// leaves the current file and the play list alone.
void Container::musikspielen(int spielen)
{
    if (spielen == 0) {
        if (MCIcontrol) {
            MCIcontrol->stop();
            // An empty source makes the player let go of the file, which stopping alone does not
            // do.
            MCIcontrol->setSource(QUrl());
        }
        setProperty("Musik", false);
        return;
    }
    setProperty("Musik", true);
    if (MCIcontrol && MCIcontrol->playbackState() == QMediaPlayer::PlayingState)
        return;
    // Play list: *.MID, then *.RMI of the sound folder (there are no system sound folders here).
    musikliste.clear();
    const QString ordner = sys::toSlashes(
        INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("Sound"), Programm::pfad(QStringLiteral("Sound"))));
    QDir d(ordner);
    // Two separate searches keep the *.mid files ahead of the *.rmi files; within each kind they
    // are sorted by name without regard to case.
    for (const char* muster : {"*.mid", "*.rmi"}) {
        QStringList namen = d.entryList({QString::fromLatin1(muster)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& n : namen)
            musikliste << d.filePath(n);
    }
    if (musikliste.isEmpty())
        return;
    // Player and connections are made once, when there is first something to play. Connecting on
    // each start would advance the list several times at the end of one file.
    if (!MCIcontrol) {
        MCIcontrol = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        MCIcontrol->setAudioOutput(m_audio);
        connect(MCIcontrol, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia)
                musikWeiter();
        });
        // A file the media system cannot play (MIDI without a synthesizer) stops the music with a
        // note in the status bar.
        connect(MCIcontrol, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
            MCIcontrol->stop();
            StatusBar->setText(QStringLiteral("Infotext"), text);
        });
    }
    musikaktuell = 0;
    MCIcontrol->setSource(QUrl::fromLocalFile(musikliste.first()));
    MCIcontrol->play();
}

// Runs at the end of a file and wraps round: with three files, index 2 is followed by (2 + 1) % 3
// = 0. The empty list is excluded first, as the remainder would otherwise divide by zero.
void Container::musikWeiter()
{
    if (musikliste.isEmpty() || musikaktuell < 0 || !property("Musik").toBool())
        return;
    musikaktuell = (musikaktuell + 1) % musikliste.size();
    MCIcontrol->setSource(QUrl::fromLocalFile(musikliste.at(musikaktuell)));
    MCIcontrol->play();
}

// Clears the bar before filling it, so a repeated call does not double the groups. Balloon texts
// are handed over only when the short help is set to 1.
void Container::Containermenueseinrichten()
{
    OutBar->leeren();
    const bool kurzhilfe = m_zustand.kurzhilfe == 1;
    for (const Outlookgruppe& g : outlooktabelle()) {
        const int gi = OutBar->gruppeHinzufuegen(Ui::ohneKuerzel(T(g.text)));
        for (const Outlookeintrag& e : g.eintraege)
            OutBar->eintragHinzufuegen(gi, Ui::ohneKuerzel(T(e.text)),
                                       programmIcon(QString::fromLatin1(e.icon), style(), QStyle::SP_FileDialogDetailedView),
                                       QString::fromLatin1(e.schluessel), kurzhilfe ? T(e.balloon) : QString());
    }
    Startpersonen_laden();
}

void Container::MENUE_letzte_files_laden()
{
    // A slot whose file is gone is written as empty; all slots in one write of the settings.
    QStringList pfade;
    // An emptied slot receives the path of xxx.xxx in the program folder rather than an empty
    // value.
    const QString leer = QDir::toNativeSeparators(m_zustand.programmordner + QStringLiteral("/xxx.xxx"));
    INI::ini_aendern(Programm::programmIni(), [&](ini::IniFile& f) {
        // Cleared inside the callback, so that a repeated run would start afresh instead of adding
        // the slots twice.
        pfade.clear();
        for (int slot = 0; slot < 4; ++slot) {
            const QString k = QString::number(slot);
            const QString pfad = INI::ini_wert(f, QStringLiteral("KD-Files"), k, QStringLiteral("\\xxx.xxx"));
            const bool da = QFileInfo(sys::toSlashes(pfad)).isFile();
            if (!da)
                f.setValue(QStringLiteral("KD-Files"), k, leer);
            pfade << (da ? pfad : QString());
        }
    });
    // The file could not be changed: the slots as they read.
    for (int slot = int(pfade.size()); slot < 4; ++slot) {
        const QString pfad = INI::ini_lesen(Programm::programmIni(), QStringLiteral("KD-Files"), QString::number(slot),
                                            QStringLiteral("\\xxx.xxx"));
        pfade << (QFileInfo(sys::toSlashes(pfad)).isFile() ? pfad : QString());
    }
    int zaehler = 0;
    // The menu key follows the slot, the number shown follows the count of files present. With
    // slots 0 and 2 filled, D_DB_0 starts with "1" and D_DB_2 with "2", while D_DB_1 and D_DB_3
    // are hidden.
    for (int slot = 0; slot < pfade.size(); ++slot) {
        const QString key = QStringLiteral("D_DB_") + QString::number(slot);
        if (pfade[slot].isEmpty()) {
            MenuBar->setSichtbar(key, false);
            continue;
        }
        ++zaehler;
        if (QAction* a = MenuBar->item(key)) {
            a->setText(QString::number(zaehler) + QLatin1Char(' ') + sys::fileNamePart(pfade[slot]));
            a->setVisible(true);
        }
    }
    if (QAction* a = MenuBar->item(QStringLiteral("D_DB_0"))) {
        a->setCheckable(true);
        a->setChecked(true);
    }
}

// Runs each time the main window becomes active. The large block belongs to the first time only;
// command states, the online check and the window timer are renewed on every call.
void Container::aktiviert()
{
    if (!m_ersteAktivierung) {
        sys::BusyCursor sanduhr;
        // Set before any window is opened: a dialog shown in this block can change the activation
        // and lead back here through changeEvent, and the block must not start again then.
        m_ersteAktivierung = true;
        MENUE_letzte_files_laden();
        statusbaranzeige(0, 0, 0, 0, 0, QString());
        // Wizard, tips and news open here only once their windows exist.
        if (INI::lesen("Ansicht", "ErsterProgstart", "").isEmpty() && Dialog_registriert(QStringLiteral("Wizardform")))
            Modal_zeigen({QStringLiteral("Wizardform"), 0, 0, 0});
        setWindowTitle(Hauptfenstertitel(m_offen.datei));
        if (INI::lesen("Ansicht", "Einfuehrung", "1") == QLatin1String("1"))
            Fenster_aufrufen(QStringLiteral("Einfuehrungsform"));
        if (INI::lesen("Tipps", "Autostart", "1") == QLatin1String("1") && Dialog_registriert(QStringLiteral("Tipform")))
            Fenster_aufrufen(QStringLiteral("Tipform"));
        // Text 981 is used as a file name unless it contains a question mark. The news window
        // opens only if the file can be read and the part of its first line before the first comma
        // is not empty.
        const QString news = T(981);
        if (!news.contains(QLatin1Char('?')) && Dialog_registriert(QStringLiteral("Updateinfo"))) {
            QFile f(sys::toSlashes(Programm::pfad(news)));
            if (f.open(QIODevice::ReadOnly)) {
                QString erstes = QString::fromLatin1(f.readLine());
                erstes = erstes.section(QLatin1Char(','), 0, 0).trimmed();
                f.close();
                if (!erstes.isEmpty())
                    Modal_zeigen({QStringLiteral("Updateinfo"), 0, 0, 0});
            }
        }
        if (INI::lesen("Ansicht", "Jahrestage", "1") == QLatin1String("1"))
            Jahrestage_suchen();
        else
            toolbar->setAktiv(QStringLiteral("Jahrestage"), false);
        // The anniversary window takes precedence. Only when the search found nothing, or was
        // switched off, is the current entry of the navigation opened, with its number passed as
        // text.
        if (toolbar->aktiv(QStringLiteral("Jahrestage")))
            Fenster_aufrufen(QStringLiteral("Jtageform"));
        else if (const int n = Navigation_aktuell(m_offen); n > 0)
            Fenster_aufrufen(QString::number(n));
    }
    Menue_einstellen(aktiverFenstername());
    // One of the two settings is enough. The online object does its own starting; without it the
    // timer is started directly.
    if (INI::lesen("Internet", "AutoUpdatecheck", "1") == QLatin1String("1") ||
        INI::lesen("Internet", "Autoverbindung", "1") == QLatin1String("1"))
        online ? online->starten() : internetdateitimer->start();
    // Starting a running timer begins its interval anew, so the first tick comes a full second
    // after the latest activation.
    Fenstertimer->start();
    emit aktiviertSignal();
}

// Lists the frames that hold a record window, in order of creation. A frame whose content has been
// taken out has no widget and is left out; fensterEntladen relies on that.
QList<Datensatzfenster*> Container::fenster() const
{
    QList<Datensatzfenster*> v;
    for (QMdiSubWindow* s : Backpic->subWindowList())
        if (auto* f = qobject_cast<Datensatzfenster*>(s->widget()))
            v << f;
    return v;
}

Datensatzfenster* Container::fenster(const QString& name) const
{
    for (Datensatzfenster* f : fenster())
        if (f->name() == name)
            return f;
    return nullptr;
}

// Prefers the remembered window, but only while it is still in the area. Then comes the active
// subwindow, then the record window created last. The result is null only when no record window is
// open.
Datensatzfenster* Container::aktivesFenster() const
{
    const QList<Datensatzfenster*> alle = fenster();
    if (m_aktiv && alle.contains(m_aktiv.data()))
        return m_aktiv.data();
    if (QMdiSubWindow* s = Backpic->activeSubWindow())
        if (auto* f = qobject_cast<Datensatzfenster*>(s->widget()))
            return f;
    return alle.isEmpty() ? nullptr : alle.last();
}

// With no record window open the name is "Container", which Menue_einstellen receives in place of
// a window name.
QString Container::aktiverFenstername() const
{
    Datensatzfenster* f = aktivesFenster();
    return f ? f->name() : QStringLiteral("Container");
}

QMdiSubWindow* Container::rahmen(const Datensatzfenster* f) const
{
    for (QMdiSubWindow* s : Backpic->subWindowList())
        if (s->widget() == f)
            return s;
    return nullptr;
}

// Takes a record window into the MDI area and makes it the active one. Name, title and event
// filter are set before the frame is shown; the stored place is loaded afterwards, and the command
// states come last.
QMdiSubWindow* Container::fensterAufnehmen(Datensatzfenster* f)
{
    Fenster_vorbereiten(*f);
    QMdiSubWindow* s = Backpic->addSubWindow(f);
    s->setObjectName(f->name());
    s->setWindowTitle(f->windowTitle().isEmpty() ? f->name() : f->windowTitle());
    s->installEventFilter(this);
    m_aktiv = f;
    s->setWindowIcon(QApplication::windowIcon());
    s->show();
    Fensterposition_laden(*f);
    // Every window that can be sized opens filling the work area, whatever place was stored.
    if (f->groesseVeraenderbar()) {
        if (!s->isMaximized()) {
            // The normal size is set to the whole work area before maximizing, so that restoring
            // the window does not bring back the stored place.
            s->setGeometry(QRect(QPoint(0, 0), Backpic->viewport()->size()));
            s->showMaximized();
        }
    }
    Fensterschliesser->setEnabled(true);
    // Now that the window is in place its members count for the command states.
    Menue_einstellen(f->name());
    return s;
}

void Container::fensterAktivieren(Datensatzfenster* f)
{
    if (QMdiSubWindow* s = rahmen(f)) {
        s->show();
        f->show();
        Backpic->setActiveSubWindow(s);
        m_aktiv = f;
    }
}

// Takes a window out on behalf of the program; it neither asks nor saves, unlike the close branch
// in eventFilter. Window and frame are deleted later by the event loop, so code of the window that
// is still running can finish.
void Container::fensterEntladen(Datensatzfenster* f)
{
    QMdiSubWindow* s = rahmen(f);
    if (!s)
        return;
    // Without the filter, and with m_aktiv cleared below, nothing here refers to the window while
    // it is being taken apart.
    s->removeEventFilter(this);
    if (m_aktiv == f)
        m_aktiv = nullptr;
    // Given the inner widget, Qt only detaches it and leaves the QMdiSubWindow in the area, so the
    // frame has to be removed separately.
    Backpic->removeSubWindow(f);
    // the empty frame goes at once, not when the event loop deletes it (a modal window such as
    // a chart wizard may be shown before that)
    s->hide();
    s->deleteLater();
    f->hide();
    f->deleteLater();
    f->setParent(nullptr);
    // The frame may still be in the list until it is deleted, but it has no widget any more and is
    // not counted by fenster().
    if (fenster().isEmpty())
        Fensterschliesser->setEnabled(false);
}

QSize Container::innenTwips() const
{
    return QSize(Ui::pixelZuTwips(Backpic->width()), Ui::pixelZuTwips(Backpic->height()));
}

int Container::outlookbarTwips() const
{
    return Ui::pixelZuTwips(OutBar->width());
}

// Opens the window behind an item of the outlook bar. The bar is disabled during the call, so a
// second click cannot start another opening while the first is still saving or asking.
void Container::OutBar_ItemClick(int gruppe, int eintrag)
{
    const QString k = OutBar->schluessel(gruppe, eintrag);
    OutBar->setEnabled(false);
    // The call below may unload this window. Afterwards the pointer is therefore compared with the
    // active window first, and its name is read only if the two are the same.
    Datensatzfenster* a = aktivesFenster();
    if (a && a->name() == k) {
        // already open
    } else if (k == QLatin1String("Hilfe")) {
        Helpfiles::HTML_Hilfe(Programm::pfad(T(3)), QStringLiteral("Willkommen.htm"));
    } else if (k == QLatin1String("Datenblattform")) {
        // The data sheet opens with the start person; 0 is passed on when none is set.
        Fenster_aufrufen(k, 0, Startperson(), 0);
    } else {
        Fenster_aufrufen(k);
    }
    // A window that stayed (one that may not be left, or below a dialog) keeps its item marked.
    if (a && aktivesFenster() == a && a->name() != k)
        OutBar->markieren(a->name());
    OutBar->setEnabled(true);
}

// A command may have set programmende. The window is closed only after the command has returned,
// and closeEvent then accepts without a question.
void Container::menueKlick(const QString& schluessel)
{
    if (schluessel != QLatin1String("Close"))
        Befehl_ausfuehren(schluessel);
    if (m_zustand.programmende)
        close();
}

// Settings and window position are written first, even if the closing is then refused. After that
// the order is: break off the transfer, save and close the record windows, ask the user. A failure
// at the windows ends the closing before the question appears.
void Container::closeEvent(QCloseEvent* e)
{
    INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilderaktuell"), QStringLiteral("\\*.*"));
    INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Soundaktuell"), QStringLiteral("\\*.*"));
    Fensterposition_speichern(*this);
    if (m_zustand.programmende || schliessenOhneFrage) {
        e->accept();
        return;
    }
    // As File > exit: a running Internet transfer is broken off first.
    if (online)
        online->internet().abbrechen();
    if (!Datenbankmodul::Fenster_speichern_schliessen(QString())) {
        e->ignore();
        return;
    }
    if (Ui::ask(T(1015), Ui::OKAbbrechen, Ui::Fragezeichen, m_zustand.titel) == Ui::ErgOK) {
        // Remembered so that a further close request goes through without asking again.
        m_zustand.programmende = true;
        e->accept();
    } else {
        e->ignore();
    }
}

// Leaves the very first activation to showEvent. Later ones come through here, and only when the
// window has become active, not when it loses the focus.
void Container::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_ersteAktivierung)
        aktiviert();
}

// A timer of 0 ms postpones the first activation until the event loop runs again, when the window
// has been shown. The flag is tested once more inside because a second show event could have
// queued another call.
void Container::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_ersteAktivierung)
        QTimer::singleShot(0, this, [this] {
            if (!m_ersteAktivierung)
                aktiviert();
        });
}

void Container::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
}

// Serves the whole application as well as the objects it was installed on, so each branch first
// checks which object the event is for. Returning true ends the event here.
bool Container::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseMove && Backpic && o == Backpic->viewport())
        if (Datensatzfenster* f = aktivesFenster())
            if (auto* b = f->findChild<QWidget*>(QStringLiteral("ballonhelp")))
                b->hide();
    if (e->type() == QEvent::Close)
        if (auto* s = qobject_cast<QMdiSubWindow*>(o))
            if (auto* f = qobject_cast<Datensatzfenster*>(s->widget())) {
                // The window may refuse to be left. The close event is then both ignored and held
                // back, so the frame stays open with its filter in place.
                if (!f->verlassen_erlaubt()) {
                    e->ignore();
                    return true;
                }
                // The user closes a record window: save, place, command states.
                Fenster_schliessen(*f);
                // The application-wide filter runs before the frame's own one. Taking the latter
                // off here keeps the same close event from saving and closing the window a second
                // time.
                s->removeEventFilter(this);
                if (m_aktiv == f)
                    m_aktiv = nullptr;
                s->setAttribute(Qt::WA_DeleteOnClose);
                // The window being closed is still counted at this point, so 1 means that none
                // will remain.
                if (fenster().size() <= 1)
                    Fensterschliesser->setEnabled(false);
                return false;
            }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
        // Key events also pass through here for window objects that are not widgets; the cast
        // drops them. Help opens from the main window and from modal dialogs, not from other
        // separate windows.
        QWidget* w = qobject_cast<QWidget*>(o);
        if (w && (w->window() == this || w->window()->isModal())) {
            Fenster_aufrufen(QStringLiteral("Hilfe"));
            return true;
        }
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Acts on releasing the arrow while Alt is still held. Releases produced by automatic
        // repetition are skipped, so holding the key down moves one step only. Left passes 37 and
        // right 39.
        if (k->modifiers() == Qt::AltModifier && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
            QWidget* w = qobject_cast<QWidget*>(o);
            if (w && (w == this || isAncestorOf(w)) && !k->isAutoRepeat()) {
                Navigation_Tasten(k->key() == Qt::Key_Left ? 37 : 39, 4);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace ZIVIR1
