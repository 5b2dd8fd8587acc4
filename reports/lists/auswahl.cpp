/*
 * Runs a window in which the user filters a record list, collects records in a print list and
 * prints them. What differs between reports (table, field, captions, filter, print function) comes
 * from the Bericht given to the constructor. Rows flow from a query through satzzeilen into the
 * list model, from there into druckliste_ and on to Listen::auswahldrucken. The run reports back
 * through the callbacks in lauf_, whose laeuft flag also keeps a second start and the preselection
 * out while it prints. The controls must exist before the rows are loaded and the window is
 * measured.
 */
#include "auswahl.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/einstellungen.h"
#include "reportframe/initform.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namenszeichen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/uebersetzen.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Listen {

namespace {

using Sprachemodul::T;

// Strips the shortcut marks from menu captions so that the status bar can show them: "&Datei"
// becomes "Datei", and of a doubled ampersand one stays, so "A&&B" becomes "A&B".
QString ohneKuerzel(QString t)
{
    return t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The record list's rows of the query; the event texts naming persons without call-name markers,
// as the persons' list names are shown.
std::vector<Eintrag> satzzeilen(db::Database& kd, const Bericht& b, const Abfrage& a)
{
    std::vector<Eintrag> z = zeilen(kd, a, b.feld);
    if (b.tabelle.compare(QLatin1String("Ereignis"), Qt::CaseInsensitive) == 0) {
        // The two markers are fetched once for the whole list, not for each row.
        const auto [vor, nach] = Saetze::rufnamenmarker(kd);
        for (Eintrag& e : z)
            e.text = Saetze::ohne_rufmarker(e.text, vor, nach);
    }
    return z;
}

}  // namespace

// The record list: list texts and record numbers of the current query.
class Listenmodell : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // A valid parent is itself a row, and rows of a flat list have no children, hence 0.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(zeilen.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (!i.isValid() || i.row() >= int(zeilen.size()))
            return {};
        if (rolle == Qt::DisplayRole) {
            // The blanks that fill a list name's columns after its dates are no part of the row.
            const QString& t = zeilen[size_t(i.row())].text;
            // Only the displayed text is shortened. zeilen keeps the blanks, and hinzufuegen
            // passes that full text on to the print list.
            qsizetype n = t.size();
            while (n > 0 && t.at(n - 1).isSpace())
                --n;
            return t.left(n);
        }
        if (rolle == Qt::UserRole)
            return qlonglong(zeilen[size_t(i.row())].nummer);
        return {};
    }
    // Replaces all rows at once. The reset makes attached views drop their current row, so a row
    // number noted before this call must not be used after it.
    void setzen(std::vector<Eintrag> z)
    {
        beginResetModel();
        zeilen = std::move(z);
        endResetModel();
    }
    std::vector<Eintrag> zeilen;
};

// The base class is initialised first and still reads bericht; b_ then takes it over by move. From
// the body on, only b_ may be used.
Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, Bericht bericht, QWidget* parent)
    : Modul::Berichtsfenster(eigenerOrdner + u'/' + bericht.inidatei, bericht.einstellungen, offen, parent), m_offen(offen),
      ordner_(eigenerOrdner), b_(std::move(bericht))
{
    setObjectName(QStringLiteral("Auswahl"));
    setProperty("Tag", b_.titel);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    positionBeimSchliessen = b_.positionSpeichern;
    if (!b_.positionsdatei.isEmpty())
        setPositionsdatei(eigenerOrdner + u'/' + b_.positionsdatei);
    aufbauen();
    lauf_einrichten();
    laden();
}

// Connects the print run to the window through callbacks. Text and bar 0 show the run's own
// progress, text and bar 1 what setSchrittanzeige delivers.
void Auswahl::lauf_einrichten()
{
    lauf_.pv = &vorschau()->steuerung();
    lauf_.offen = &m_offen;
    lauf_.buchstabe = b_.buchstabe;
    // A report without a print function is allowed; the call then does nothing for the record.
    lauf_.drucken = [this](qint64 n) {
        if (b_.drucken)
            b_.drucken(m_offen, n);
    };
    // The list is refilled with the query from alle, not the one from the search and date boxes.
    // Where nachDruckFiltern is set, auswahldrucken filters again after the run.
    lauf_.beginn = [this] {
        initladen();
        modell_->setzen(satzzeilen(*m_offen.kd, b_, alle(b_.tabelle, b_.feld)));
    };
    lauf_.vorhanden = [this](qint64 n) { return vorhanden(*m_offen.kd, b_.tabelle, n); };
    lauf_.einzelnFragen = [this] {
        obenHalten(false);
        return Benutzer::fragen(T(35), Benutzer::JaNein, Benutzer::Fragezeichen, T(b_.frageTitel), 2) == Benutzer::ErgJa;
    };
    lauf_.fortschritt = [this](const QString& text, int prozent) {
        Fortschrittstext[0]->setText(text);
        Fortschrittsbalken[0]->setValue(prozent);
        // repaint draws at once. A mere update would wait for the event loop, which the run holds
        // up.
        Fortschrittframe->repaint();
    };
    // With this callback the print list's current row follows the run; auswahldrucken sets it back
    // to the first row afterwards.
    if (b_.nachDruckFiltern)
        lauf_.eintrag = [this](int i) { Druckliste->setCurrentRow(i); };
    // Lets clicks and redraws through during the run. This is also why auswahldrucken can be
    // entered again and has to check laeuft.
    lauf_.ereignisse = [] { QApplication::processEvents(); };
    // An abbruchTitel of 0 means that the report has no title of its own for this message, and
    // leerTitel serves instead.
    lauf_.abbruchMelden = [this] { melden(116, b_.abbruchTitel ? b_.abbruchTitel : b_.leerTitel); };
    lauf_.fehlerMelden = [this](const QString& f) { Benutzer::melden(f, Benutzer::Stopp, T(b_.leerTitel)); };
    setSchrittanzeige([this](const QString& text, int prozent) {
        Fortschrittstext[1]->setText(text);
        Fortschrittsbalken[1]->setValue(prozent);
    });
}

void Auswahl::laden()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ui::Formular_uebersetzen(this);
    setWindowTitle(T(b_.titel));
    // Measured after the translation, because the translated captions decide how much room the
    // controls need.
    groesse_festlegen();
    // MD_K exists only for reports with kurzhilfe, so the pointer is tested first.
    if (MD_K && Modul::kontext().kurzhilfe == 0)
        MD_K->setChecked(false);
    modell_->setzen(satzzeilen(*m_offen.kd, b_, alle(b_.tabelle, b_.feld)));
    const QString logo = Modul::kontext().programmordner + QStringLiteral("/bmp/prog/hilfelogo.jpg");
    // If the picture file is missing, the panel keeps the standard icon that aufbauen gave it.
    if (QFileInfo(logo).isFile())
        if (QToolButton* p = StatusBar->panel(QStringLiteral("Hilfe")))
            p->setIcon(QIcon(logo));
    // Needs the rows loaded above, as it searches them for the record. Reports with
    // vorauswahlBeiAktivierung leave this to showEvent and changeEvent, which would otherwise come
    // on top of it.
    if (!b_.vorauswahlBeiAktivierung)
        vorauswahl();
    QApplication::restoreOverrideCursor();
    obenHalten(true);
}

Auswahl::~Auswahl()
{
    // The step display holds a lambda with this window's pointer. Clearing it keeps later steps
    // from calling into a destroyed window.
    setSchrittanzeige({});
}

// Creates the controls, menus and status bar. Labels and tool tips made of digits, such as 21501,
// are text numbers that laden has translated; captions fetched through T are final at once.
void Auswahl::aufbauen()
{
    auto* mitte = new QWidget(this);
    auto* g = new QGridLayout(mitte);

    // Search box, date boxes and reset.
    auto* kopf = new QHBoxLayout();
    auto* suche = new QLabel(QStringLiteral("21501"), mitte);
    suche->setProperty("Tag", 21501);
    const Ui::Suchzeile such({.tipp = QStringLiteral("103"), .knopftipp = QStringLiteral("110")}, mitte);
    such.verbinden(
        this, [this] { filtern(); }, [this] { filter_zuruecksetzen(false); });
    Presse = such.feld();
    Presse_reset = such.knopf();
    suche->setBuddy(Presse);
    kopf->addWidget(suche);
    kopf->addWidget(Presse, 1);
    Image1 = new QLabel(mitte);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    Image1->setToolTip(QStringLiteral("48"));
    auto* datum = new QLabel(QString::number(b_.datumbeschriftung), mitte);
    datum->setProperty("Tag", b_.datumbeschriftung);
    kopf->addWidget(datum);
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(i));
        Presse_Datum[i]->setParent(mitte);
        Presse_Datum[i]->setToolTip(QStringLiteral("104"));
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datum_enter(i); });
        if (i == 0) {
            datum->setBuddy(Presse_Datum[0]);
            kopf->addWidget(Presse_Datum[0]);
            kopf->addWidget(Image1);
        } else {
            kopf->addWidget(Presse_Datum[1]);
        }
    }
    // Without a date filter the date boxes are hidden, not left out, since filtern,
    // filter_zuruecksetzen and the tab order use them in either case.
    if (!b_.datumsfilter)
        for (QWidget* w : {static_cast<QWidget*>(datum), static_cast<QWidget*>(Image1), static_cast<QWidget*>(Presse_Datum[0]),
                           static_cast<QWidget*>(Presse_Datum[1])})
            w->hide();
    Presse_reset->setCursor(Qt::PointingHandCursor);
    // The reset stands last in the row, and last in the tab order.
    QWidget::setTabOrder(Presse_Datum[1], Presse_reset);
    kopf->addWidget(Presse_reset);
    g->addLayout(kopf, 0, 0, 1, 4);

    Zusatz = new QWidget(mitte);
    Zusatz->setObjectName(QStringLiteral("Zusatz"));
    auto* zl = new QHBoxLayout(Zusatz);
    zl->setContentsMargins(0, 0, 0, 0);
    g->addWidget(Zusatz, 1, 0, 1, 4);

    // Record list and print list.
    QFont fest(QStringLiteral("Courier New"));
    // The list names are filled with blanks to form columns, which line up only in a fixed-width
    // font. The hint asks for such a font where Courier New is not installed.
    fest.setStyleHint(QFont::Monospace);
    fest.setPointSizeF(8.25);
    auto* l1 = new QLabel(QStringLiteral("21503"), mitte);
    l1->setProperty("Tag", 21503);
    auto* l2 = new QLabel(QStringLiteral("21504"), mitte);
    l2->setProperty("Tag", 21504);
    g->addWidget(l1, 2, 0);
    g->addWidget(l2, 2, 2);
    liste = new QListView(mitte);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setUniformItemSizes(true);
    liste->setFont(fest);
    liste->setMinimumSize(470, 340);
    // Hidden during a run, the list keeps its room.
    QSizePolicy lp = liste->sizePolicy();
    lp.setRetainSizeWhenHidden(true);
    liste->setSizePolicy(lp);
    liste->setContextMenuPolicy(Qt::CustomContextMenu);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modell_ = new Listenmodell(this);
    liste->setModel(modell_);
    l1->setBuddy(liste);
    if (b_.listeTip > 0)
        liste->setToolTip(QString::number(b_.listeTip));
    connect(liste, &QListView::doubleClicked, this, [this](const QModelIndex& i) { hinzufuegen(i.row()); });
    Druckliste = new QListWidget(mitte);
    Druckliste->setObjectName(QStringLiteral("Druckliste"));
    QFont fett = fest;
    fett.setBold(true);
    Druckliste->setFont(fett);
    Druckliste->setMinimumSize(360, 340);
    Druckliste->setToolTip(QString::number(b_.drucklisteTip));
    Druckliste->setContextMenuPolicy(Qt::CustomContextMenu);
    l2->setBuddy(Druckliste);
    connect(Druckliste, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { druckliste_entfernen(Druckliste->row(it)); });
    g->addWidget(liste, 3, 0);
    g->addWidget(Druckliste, 3, 2);
    // The side columns stand to the right of their lists: 1 + 2 * i gives grid column 1 beside the
    // record list and 3 beside the print list.
    for (int i = 0; i < 2; ++i) {
        Neben[i] = new QVBoxLayout();
        Neben[i]->setAlignment(Qt::AlignTop);
        g->addLayout(Neben[i], 3, 1 + 2 * i);
    }
    g->setColumnStretch(0, 3);
    g->setColumnStretch(2, 2);
    setCentralWidget(mitte);

    RM = new QMenu(this);
    RM->setObjectName(QStringLiteral("RM"));
    RM->addAction(T(150), this, &Auswahl::alle_auswaehlen);
    RM2 = new QMenu(this);
    RM2->setObjectName(QStringLiteral("RM2"));
    RM2->addAction(T(151), this, &Auswahl::druckliste_leeren);
    connect(liste, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { RM->popup(liste->viewport()->mapToGlobal(p)); });
    connect(Druckliste, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { RM2->popup(Druckliste->viewport()->mapToGlobal(p)); });

    // Progress while printing, over the lists.
    fortschritt_anlegen(mitte, QSize(420, 130), QFrame::Panel, QFrame::Raised);

    // Menus.
    const Menues m = menues_anlegen([this] { filter_zuruecksetzen(true); });
    // Comes after menues_anlegen because the entry goes into its file menu. Both insertions are
    // made before m.beenden, which gives the order MD_K, separator, beenden.
    if (b_.kurzhilfe) {
        MD_K = new QAction(T(153), m.datei);
        MD_K->setObjectName(QStringLiteral("MD_K"));
        MD_K->setCheckable(true);
        MD_K->setChecked(true);
        m.datei->insertAction(m.beenden, MD_K);
        m.datei->insertSeparator(m.beenden);
    }

    StatusBar = new Ui::Statusleiste(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);
    const std::pair<const char*, QString> panels[] = {
        {"KD", ohneKuerzel(T(154))}, {"Drucken", ohneKuerzel(T(157))}, {"Hilfe", ohneKuerzel(T(159))}, {"Info", T(21500)}};
    // Runs parallel to panels: icon i belongs to panel i, so a new panel needs an entry in both
    // and a higher loop limit.
    const QStyle::StandardPixmap bilder[] = {QStyle::SP_DialogCloseButton, QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_DialogHelpButton, QStyle::SP_MessageBoxInformation};
    for (int i = 0; i < 4; ++i) {
        const QString k = QString::fromLatin1(panels[i].first);
        StatusBar->panelHinzufuegen(k, 100);
        StatusBar->setText(k, panels[i].second);
        StatusBar->panel(k)->setIcon(style()->standardIcon(bilder[i]));
        StatusBar->panel(k)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    connect(StatusBar, &Ui::Statusleiste::panelGeklickt, this, [this](const QString& k) {
        // In reports with kdSchliesst this panel closes the window; otherwise its key goes to
        // panelaufruf like the others.
        if (k == QStringLiteral("KD") && b_.kdSchliesst)
            close();
        else
            panelaufruf(k);
    });
}

void Auswahl::groesse_festlegen()
{
    // Lifts the limits that setFixedSize left from an earlier pass, since adjustSize could not get
    // past them. This lets the method run again after controls were added or widened.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Controls added since the last pass count before the window is measured.
    for (QWidget* w : {centralWidget(), static_cast<QWidget*>(this)})
        if (w && w->layout())
            w->layout()->activate();
    adjustSize();
    setFixedSize(size());
    position_laden();
}

void Auswahl::listenbreite(int zeichen)
{
    // Longer names (an imported tree's) scroll rather than push the window past a screen.
    zeichen = std::min(zeichen, 90);
    for (QAbstractItemView* l : {static_cast<QAbstractItemView*>(liste), static_cast<QAbstractItemView*>(Druckliste)}) {
        // The width is that of zeichen capital M, plus both frame edges, the scroll bar and 8
        // pixels. With 120 characters asked for, 90 are measured. The minimum width is only ever
        // raised, and a window already fixed in size takes it up at the next groesse_festlegen.
        const int text = QFontMetrics(l->font()).horizontalAdvance(QString(zeichen, u'M'));
        const int rand = 2 * l->frameWidth() + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
        l->setMinimumWidth(std::max(l->minimumWidth(), text + rand));
    }
}

// The reference is to the model's own rows, whose content changes with each filtering; a caller
// that needs the rows longer must copy them.
const std::vector<Eintrag>& Auswahl::datensaetze() const
{
    return modell_->zeilen;
}

void Auswahl::melden(int text, int titel)
{
    // The window stops being held on top before the message box opens.
    obenHalten(false);
    Benutzer::melden(T(text), Benutzer::KeinSymbol, T(titel));
}

// ---- filter --------------------------------------------------------------------------------------

void Auswahl::filtern()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString muster = Modul::suchmuster(Presse->text());
    // The pattern made from the input goes back into the box, so the user sees what is really
    // searched for.
    Presse->setText(muster);
    const QString von = Presse_Datum[0]->text(), bis = Presse_Datum[1]->text();
    // A report's own filter function takes precedence; listenfilter serves the reports that bring
    // none.
    const Abfrage a = b_.filter ? b_.filter(muster, von, bis) : listenfilter(b_.tabelle, b_.feld, muster, von, bis);
    // If the query throws, setzen is not reached and the list keeps its previous rows. Catching
    // the error here also makes sure that the wait cursor is taken back below.
    try {
        modell_->setzen(satzzeilen(*m_offen.kd, b_, a));
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, T(b_.leerTitel));
    }
    QApplication::restoreOverrideCursor();
}

// Handles the return key in date box i. The text as datum_eingeben renders it is put back even
// when it is no valid date; only a valid one starts the filter, otherwise a message follows and
// the focus returns to the box.
void Auswahl::datum_enter(int i)
{
    const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[i]->text());
    if (e.text != Presse_Datum[i]->text())
        Presse_Datum[i]->setText(e.text);
    if (e.gueltig) {
        filtern();
        return;
    }
    Benutzer::melden(T(91), Benutzer::KeinSymbol, Modul::kontext().titel);
    Presse_Datum[i]->setFocus();
}

// menue is true from the menu and false from the reset button, and is handed on to the report's
// hook. The hook runs before filtern so that the query already sees the report's additional
// controls reset.
void Auswahl::filter_zuruecksetzen(bool menue)
{
    Presse->clear();
    Presse_Datum[0]->setText(Programm::Leerdatum);
    Presse_Datum[1]->setText(Programm::Leerdatum);
    if (zusatzZuruecksetzen)
        zusatzZuruecksetzen(menue);
    filtern();
}

// ---- print list ----------------------------------------------------------------------------------

void Auswahl::drucklisteZeigen()
{
    // The widget is rebuilt from druckliste_, which holds the actual entries. Row i therefore is
    // entry i, and both removal by double click and the run's row marking rely on that.
    Druckliste->setUpdatesEnabled(false);
    Druckliste->clear();
    for (const Eintrag& e : druckliste_.eintraege()) {
        auto* it = new QListWidgetItem(e.text, Druckliste);
        it->setData(Qt::UserRole, qlonglong(e.nummer));
    }
    Druckliste->setUpdatesEnabled(true);
}

void Auswahl::hinzufuegen(int zeile)
{
    const std::vector<Eintrag>& z = modell_->zeilen;
    if (zeile < 0 || zeile >= int(z.size()))
        return;
    // The display is rebuilt only when druckliste_ reports that it took the entry.
    if (druckliste_.hinzufuegen(z[size_t(zeile)].text, z[size_t(zeile)].nummer))
        drucklisteZeigen();
}

void Auswahl::alle_auswaehlen()
{
    // Replaces the print list with the rows that the filter shows at the moment. The display is
    // rebuilt once at the end, not after each entry.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    druckliste_.leeren();
    for (const Eintrag& e : modell_->zeilen)
        druckliste_.anhaengen(e.text, e.nummer);
    drucklisteZeigen();
    QApplication::restoreOverrideCursor();
}

void Auswahl::druckliste_leeren()
{
    druckliste_.leeren();
    drucklisteZeigen();
}

// Replaces the print list rather than adding to it. eintraege must not be the list held by
// druckliste_ itself, because that is emptied before the entries are read.
void Auswahl::druckliste_setzen(const std::vector<Eintrag>& eintraege)
{
    druckliste_.leeren();
    for (const Eintrag& e : eintraege)
        druckliste_.anhaengen(e.text, e.nummer);
    drucklisteZeigen();
}

void Auswahl::druckliste_entfernen(int i)
{
    if (i < 0 || i >= druckliste_.anzahl())
        return;
    druckliste_.entfernen(i);
    drucklisteZeigen();
}

void Auswahl::vorauswahl()
{
    if (b_.vorauswahl.isEmpty())
        return;
    // The ini file names the record to preselect. A missing entry reads as "0", and numbers up to
    // 0 mean that there is none.
    const qint64 n = textzahl::ganz64(textzahl::val(
        INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("ADD-IN"), b_.vorauswahl, QStringLiteral("0"))));
    if (n <= 0)
        return;
    const std::vector<Eintrag>& z = modell_->zeilen;
    // The search covers the rows now in the list. A record that the filter hides is not found, and
    // nothing is selected or added.
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i].nummer == n) {
            liste->setCurrentIndex(modell_->index(int(i)));
            if (b_.vorauswahlBeiAktivierung)
                liste->setFocus();
            hinzufuegen(int(i));
            return;
        }
}

// ---- commands ------------------------------------------------------------------------------------

Auswahl::Panelbefehle Auswahl::panelbefehle()
{
    // The values follow the member order of Panelbefehle: the print command, the report's help,
    // and the message to which the missing item is added on a new line.
    return {[this] {
                if (druckliste_.leer())
                    melden(b_.leerText, b_.leerTitel);
                else
                    auswahldrucken();
            },
            b_.hilfe,
            [this](const QString& fehlt) { Benutzer::melden(T(115) + u'\r' + fehlt, Benutzer::KeinSymbol, T(b_.leerTitel)); }};
}

void Auswahl::druckeinstellungen()
{
    Modul::initform f(b_.seite, this);
    f.exec();
}

void Auswahl::initrand()
{
    // Prints the selection anew from the open preview. The settings must be stored before
    // auswahldrucken, since lauf_.beginn reads them back through initladen.
    vorschau()->steuerung().action(14);
    initspeichern();
    vorschau()->close();
    repaint();
    auswahldrucken();
}

void Auswahl::auswahldrucken()
{
    // A run lets window events through: a second start inside it is refused.
    if (lauf_.laeuft)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (b_.nachDruckFiltern)
        liste->hide();
    // Hands over the address of the abort flag, so that the progress display and the run share the
    // same one.
    lauf_beginnen(&lauf_.abbruch);
    // The namespace must be spelled out: inside this method the bare name would find the member of
    // the same name.
    const Ergebnis e = Listen::auswahldrucken(lauf_, druckliste_.eintraege());
    lauf_beenden();
    // Undoes what the run did to both lists: the first print row becomes current again, filtern
    // brings back the rows for the search boxes after lauf_.beginn has replaced them, and the
    // hidden list reappears.
    if (b_.nachDruckFiltern) {
        if (Druckliste->count() > 0)
            Druckliste->setCurrentRow(0);
        filtern();
        liste->show();
    }
    QApplication::restoreOverrideCursor();
    // With Besetzt the selection window stays open. After any other result the preview is shown
    // and this window hides behind it.
    if (e == Ergebnis::Besetzt)
        return;
    vorschau()->anzeigen();
    hide();
}

// ---- events ---------------------------------------------------------------------------------------

void Auswahl::changeEvent(QEvent* e)
{
    // The run can open message boxes, and closing one activates the window again. The test of
    // laeuft below keeps that from adding a record to the print list in the middle of the run.
    QMainWindow::changeEvent(e);
    // A report that preselects at every activation adds the record again each time.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && b_.vorauswahlBeiAktivierung && !lauf_.laeuft)
        vorauswahl();
}

void Auswahl::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They are left out below, so only a show called by the program preselects here.
    QMainWindow::showEvent(e);
    // Shown (at the start, after the preview) counts as activated, also where no window manager
    // activates it.
    if (b_.vorauswahlBeiAktivierung && !lauf_.laeuft && !e->spontaneous())
        vorauswahl();
}

}  // namespace Listen
