/*
 * Runs the window of the place chronicle: the user ticks places in a tree and event kinds in a
 * list, enters titles and texts, and prints or keeps it all as a template. The ticks of the places
 * live in baum_ and are copied to the tree widget, while those of the kinds live in the list
 * widget itself and are read from there when needed. SpeichernTag holds the path of the template
 * in use and OrttreeTag the record number of the place last chosen. Printing gathers the whole
 * state into an Auftrag before the run starts.
 */
#include "auswahl.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Ortschronik {

namespace {

using Sprachemodul::T;

}  // namespace

QString iniDatei(const QString& eigenerOrdner)
{
    return eigenerOrdner + QStringLiteral("/Rizodoruzov.ini");
}

// The steps build on each other: the widgets must exist before anything is loaded, the kinds must
// be loaded before vorlageclear fills the list from them, and artenLaden then sets ticks on the
// entries it finds in that list. The tree is filled before the preselected place is looked up in
// it.
Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Modul::Chronikfenster(Ortschronik::iniDatei(eigenerOrdner), angabe(), offen, eigenerOrdner, 3000, parent)
{
    aufbauen();
    schriftOhneDrucker();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    position_laden();
    levelliste(Levelaufruf);
    Modul::allgemein().ereignis_art_laden(m_offen);
    vorlageclear();
    artenLaden();
    QApplication::restoreOverrideCursor();

    if (Saetze::Orte::anzahl(*m_offen.kd) == 0) {
        keineOrte_ = true;
        meldung(T(3011), Ui::OK, Ui::Stopp);
        // Queued, because a quit called directly before the application's event loop runs has no
        // effect. The return leaves the tree empty.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    baumFuellen();
    vorauswahlZeigen();
}

void Auswahl::artenLaden()
{
    std::vector<Artposten> arten = artenLesen();
    const ini::IniFile einstellungen = INI::ini_inhalt(iniDatei());
    // The settings are keyed by the kind's index. A kind without an entry, such as a newly added
    // one, comes out unticked.
    for (Artposten& a : arten)
        a.an = Wahrheit::ist_wahr(
            INI::ini_wert(einstellungen, QStringLiteral("Ereignisarten"), QString::number(a.index), Wahrheit::flagtext(false)));
    arten_sortieren(arten);
    artenZeigen(arten);
    if (Ereignisarten->count() > 0)
        Ereignisarten->setCurrentRow(0);
}

void Auswahl::vorauswahlZeigen()
{
    // The calling program leaves the number of the place to start with in its own settings; a
    // missing entry reads as 0.
    qint64 nummer = textzahl::ganz64(textzahl::val(INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("ADD-IN"),
                                                                  QStringLiteral("Ortsatz"), QStringLiteral("0"))));
    const int k = vorauswahl(baum_, nummer);
    if (k >= 0) {
        Chroniktitel->setPlainText(T(3006) + baum_.knoten(k).text);
        // Set by hand, since setCurrentItem does not raise itemClicked, whose handler sets it
        // otherwise.
        OrttreeTag = nummer;
        baumZeigen();
        Orttree->setCurrentItem(eintrag(k));
        Orttree->expandItem(eintrag(k));
    }
}

// ---- building the window -------------------------------------------------------------------------

void Auswahl::aufbauen()
{
    menues_anlegen({});

    Tabulator = new QTabWidget(this);
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    Tabulator->addTab(seiteOrte(), T(3020));
    Tabulator->addTab(seiteAuswahl(), T(3021));
    Tabulator->addTab(seiteText(0), T(3022));
    // The closing text's tab is named as its label.
    Tabulator->addTab(seiteText(1), T(808));
    // Connected after the tabs are added, so the change raised by the first addTab moves no focus.
    // The targets stand in the order of the tabs; a tab added or moved needs the same change in
    // this array and in the bound of 4.
    connect(Tabulator, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* ziel[] = {Orttree, Chroniktitel, RTFtextFeld[0], RTFtextFeld[1]};
        if (i >= 0 && i < 4)
            ziel[i]->setFocus();
    });
    setCentralWidget(Tabulator);
    fortschritt_anlegen(this, QSize(360, 120), QFrame::Box, QFrame::Plain);

    statusleiste_anlegen(false);
}

QWidget* Auswahl::seiteOrte()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    Orttree = new QTreeWidget(s);
    Orttree->setObjectName(QStringLiteral("Orttree"));
    Orttree->setHeaderHidden(true);
    Orttree->setAccessibleName(T(3020));
    // itemChanged also fires when code sets a tick. fuellen_ holds those back; without it, filling
    // or refreshing the tree would run Orttree_NodeCheck again for the changed items.
    connect(Orttree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) {
        if (fuellen_)
            return;
        // Each item carries its node id from baum_. The tick is stored there first, because
        // Orttree_NodeCheck works on baum_ and not on the widget.
        const int k = it->data(0, Qt::UserRole).toInt();
        baum_.knoten(k).checked = it->checkState(0) == Qt::Checked;
        Orttree_NodeCheck(k);
    });
    connect(Orttree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        const int k = it->data(0, Qt::UserRole).toInt();
        baum_.hervorgehoben = k;
        // The node id is good for the present filling of the tree alone, so the record number is
        // what is remembered.
        OrttreeTag = Treemodul::Satznummer(baum_.knoten(k).key);
    });
    connect(Orttree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { doppelklick(it->data(0, Qt::UserRole).toInt()); });
    lay->addWidget(Orttree);
    return s;
}

QWidget* Auswahl::seiteAuswahl()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    Chroniktitel = new QPlainTextEdit(s);
    Chroniktitel->setObjectName(QStringLiteral("Chroniktitel"));
    Chroniktitel->setFixedHeight(60);
    Kopfzeile = new QLineEdit(s);
    Kopfzeile->setObjectName(QStringLiteral("Kopfzeile"));
    Kopfzeile->setToolTip(T(813));
    Fusszeile = new QLineEdit(s);
    Fusszeile->setObjectName(QStringLiteral("Fusszeile"));
    Fusszeile->setToolTip(T(813));
    Anmerkungen = new QPlainTextEdit(s);
    Anmerkungen->setObjectName(QStringLiteral("Anmerkungen"));
    Anmerkungen->setToolTip(T(823));
    auto* links = new QVBoxLayout;
    for (const auto& [w, t] :
         {std::pair<QWidget*, int>{Chroniktitel, 802}, {Kopfzeile, 812}, {Fusszeile, 821}, {Anmerkungen, 822}}) {
        links->addWidget(Ui::Beschriftung(t, w, s));
        links->addWidget(w);
    }
    g->addLayout(links, 0, 0);

    auto* rechts = new QVBoxLayout;
    Ereignisarten = new QListWidget(s);
    Ereignisarten->setObjectName(QStringLiteral("Ereignisarten"));
    // Mouse events of a list widget arrive at its viewport, so a filter on the list itself would
    // miss the right click.
    Ereignisarten->viewport()->installEventFilter(this);
    rechts->addWidget(Ui::Beschriftung(840, Ereignisarten, s));
    rechts->addWidget(Ereignisarten, 1);
    auto* hinweis = new QLabel(T(882), s);
    hinweis->setWordWrap(true);
    rechts->addWidget(hinweis);
    Levelaufruf = new QComboBox(s);
    Levelaufruf->setObjectName(QStringLiteral("Levelaufruf"));
    auto* lz = new QHBoxLayout;
    lz->addWidget(Ui::Beschriftung(814, Levelaufruf, s));
    lz->addWidget(Levelaufruf);
    lz->addStretch();
    rechts->addLayout(lz);
    Orteohnedaten = new QCheckBox(T(3009), s);
    Orteohnedaten->setObjectName(QStringLiteral("Orteohnedaten"));
    Orteohnedaten->setToolTip(T(3010));
    rechts->addWidget(Orteohnedaten);
    rechts->addWidget(new QLabel(T(3024), s));
    auto* kn = new QHBoxLayout;
    const int texte[] = {32321, 32322, 32323};
    for (int i = 0; i < 3; ++i) {
        Speichern[i] = new QPushButton(T(texte[i]), s);
        Speichern[i]->setObjectName(QStringLiteral("Speichern_%1").arg(i));
        // The index picks the action in speichernKlick: 0 saves a template, 1 opens one, 2 deletes
        // the one in use.
        connect(Speichern[i], &QPushButton::clicked, this, [this, i] { speichernKlick(i); });
        kn->addWidget(Speichern[i]);
    }
    rechts->addLayout(kn);
    g->addLayout(rechts, 0, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return s;
}

QWidget* Auswahl::seiteText(int i)
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    // Has to come first: the tool bar and text field put into the layout below are read from
    // Toolbar[i] and RTFtextFeld[i]. Index 0 is the introduction, 1 the closing text.
    textfeld_anlegen(i, s);
    lay->addWidget(Ui::Beschriftung(i == 0 ? 803 : 808, RTFtextFeld[i], s));
    lay->addWidget(Toolbar[i]);
    lay->addWidget(RTFtextFeld[i], 1);
    return s;
}

// ---- the place tree --------------------------------------------------------------------------------

void Auswahl::baumFuellen()
{
    // The window is locked while the tree is rebuilt, as the old items and node ids stop being
    // valid on the way.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Treemodul::katalogbaum_fuellen(baum_, *m_offen.kd, *Treemodul::Katalogtabelle_fuer(QStringLiteral("Auswahl")));
    } catch (const db::Error&) {
        // A database error leaves an empty tree rather than a partly filled one, and the window
        // stays usable.
        baum_.leeren();
    }
    // Setting the check states below raises itemChanged for each item; the flag keeps the handler
    // from taking that for a user's tick.
    fuellen_ = true;
    Orttree->clear();
    // Indexed by node id, with a null pointer left for ids that are not valid. With ids 0, 1 and 3
    // valid the vector has four places and the one at 2 stays null.
    eintraege_.assign(size_t(baum_.umfang()), nullptr);
    for (int id = 0; id < baum_.umfang(); ++id) {
        if (!baum_.gueltig(id))
            continue;
        const Treemodul::Knoten& k = baum_.knoten(id);
        // Relies on a parent having a lower id than its children, so that its item exists already.
        // A parent not yet made would leave the child at the top level.
        QTreeWidgetItem* eltern = k.eltern >= 0 ? eintraege_[size_t(k.eltern)] : nullptr;
        auto* it = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(Orttree);
        it->setText(0, k.text);
        it->setData(0, Qt::UserRole, id);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, k.checked ? Qt::Checked : Qt::Unchecked);
        eintraege_[size_t(id)] = it;
    }
    fuellen_ = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

void Auswahl::baumZeigen()
{
    // The items are kept and just their ticks are set anew from baum_, so open branches and the
    // current item stay as they are.
    fuellen_ = true;
    for (int id = 0; id < int(eintraege_.size()); ++id)
        if (eintraege_[size_t(id)] && baum_.gueltig(id))
            eintraege_[size_t(id)]->setCheckState(0, baum_.knoten(id).checked ? Qt::Checked : Qt::Unchecked);
    fuellen_ = false;
}

QTreeWidgetItem* Auswahl::eintrag(int knoten) const
{
    // Returns null for an id outside the tree as well as for an unused one, so callers with an
    // unchecked id have to test the result.
    return knoten >= 0 && knoten < int(eintraege_.size()) ? eintraege_[size_t(knoten)] : nullptr;
}

void Auswahl::Orttree_NodeCheck(int knoten)
{
    // teilbaum_setzen changes ticks in baum_ alone; the refresh after it brings them to the
    // screen.
    teilbaum_setzen(baum_, knoten);
    baumZeigen();
}

void Auswahl::doppelklick(int knoten)
{
    if (!baum_.gueltig(knoten))
        return;
    // Ticks this one place without going through teilbaum_setzen, so the places below it keep
    // their state. A place already ticked stays ticked.
    baum_.knoten(knoten).checked = true;
    baumZeigen();
}

// ---- the kind list ---------------------------------------------------------------------------------

std::vector<Artposten> Auswahl::artenLesen() const
{
    // Returns the entries in the order shown, which after ticking can differ from the sorted
    // order.
    std::vector<Artposten> v;
    for (int i = 0; i < Ereignisarten->count(); ++i) {
        const QListWidgetItem* it = Ereignisarten->item(i);
        v.push_back({it->data(Qt::UserRole).toInt(), it->text(), it->checkState() == Qt::Checked});
    }
    return v;
}

void Auswahl::artenZeigen(const std::vector<Artposten>& liste)
{
    // Deletes the items and with them the current row, so callers that want one set it afterwards.
    // The list passed in must be a copy, such as artenLesen returns, and not refer to the items.
    Ereignisarten->clear();
    for (const Artposten& a : liste) {
        auto* it = new QListWidgetItem(a.text, Ereignisarten);
        it->setData(Qt::UserRole, a.index);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(a.an ? Qt::Checked : Qt::Unchecked);
    }
}

void Auswahl::ereignisarten_sortieren()
{
    std::vector<Artposten> v = artenLesen();
    arten_sortieren(v);
    artenZeigen(v);
}

void Auswahl::alleArten(bool an)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ereignisarten->setEnabled(false);
    for (int i = 0; i < Ereignisarten->count(); ++i)
        Ereignisarten->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    Ereignisarten->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

bool Auswahl::eventFilter(QObject* o, QEvent* e)
{
    // The pointer is tested first, since events can come through the filter before the list has
    // been made.
    if (Ereignisarten && o == Ereignisarten->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            QMenu menu(this);
            menu.addAction(T(150), this, [this] { alleArten(true); });
            menu.addAction(T(151), this, [this] { alleArten(false); });
            menu.exec(m->globalPosition().toPoint());
            // The release counts as handled and does not reach the list, so the right click acts
            // through the menu alone.
            return true;
        }
        // A tick leaves the list in its order: the entry under the pointer stays the one ticked.
    }
    return Modul::Auswahlfenster::eventFilter(o, e);
}

// ---- templates -------------------------------------------------------------------------------------

void Auswahl::vorlageclear()
{
    // Needs the level list to be filled already; in an empty combo box index 0 selects nothing.
    Levelaufruf->setCurrentIndex(0);
    Ui::RTF_laden(*RTFtextFeld[0], QString());
    Ui::RTF_laden(*RTFtextFeld[1], QString());
    RTFtextFeld[0]->clear();
    RTFtextFeld[1]->clear();
    Chroniktitel->clear();
    Kopfzeile->clear();
    Fusszeile->clear();
    Anmerkungen->clear();
    Orteohnedaten->setChecked(true);
    // With no template in use there is nothing to delete. The button and SpeichernTag go together:
    // both are set on saving or opening and both reset here.
    Speichern[2]->setEnabled(false);
    SpeichernTag.clear();
    std::vector<Artposten> v;
    // Kinds without a name are left out, and the rest start unticked.
    for (const ZIVIR1::Ereignisart& a : Modul::allgemein().Ereignisarten.zeilen)
        if (!a.art.isEmpty())
            v.push_back({a.index, a.art, false});
    artenZeigen(v);
}

void Auswahl::vorlagespeichern(const QString& datei)
{
    Vorlage v;
    vorlage_fuellen(v);
    // Places are stored by record number, not by node id, since opening the template fills the
    // tree anew.
    for (int k : gepruefte(baum_))
        v.orte.push_back(Treemodul::Satznummer(baum_.knoten(k).key));
    // Stores unticked kinds too, so opening the template can switch a kind off as well as on.
    for (const Artposten& a : artenLesen())
        v.arten.emplace_back(a.index, a.an);
    v.alleOrte = Orteohnedaten->isChecked();
    // After a failed save the former template stays the one in use.
    if (!vorlage_speichern(datei, v))
        return;
    SpeichernTag = datei;
    Speichern[2]->setEnabled(true);
}

void Auswahl::vorlageoeffnen(const QString& datei)
{
    // Starts from an empty form, because the introduction and closing text below are loaded just
    // when the template has them; otherwise those of the former template would remain.
    vorlageclear();
    const QString db = INI::ini_lesen(datei, QStringLiteral("Datenbank"), QStringLiteral("Datei"), QString());
    // If the template's database is missing, the message is shown and loading goes on.
    if (vorlagedatenbank_oeffnen(db) == Vorlagedatenbank::Fehlt)
        meldung(T(100), Ui::OK, Ui::Stopp);
    // Must come after the database is chosen and before the numbers are collected, as the
    // template's places are matched against this tree.
    baumFuellen();
    std::vector<qint64> orte;
    for (int id = 0; id < baum_.umfang(); ++id)
        if (baum_.gueltig(id))
            orte.push_back(Treemodul::Satznummer(baum_.knoten(id).key));
    std::vector<int> nummern;
    for (const Artposten& a : artenLesen())
        nummern.push_back(a.index);
    const Vorlage v = vorlage_laden(datei, nummern, orte);
    for (qint64 o : v.orte)
        baum_.knoten(baum_.suchen(Treemodul::Schluessel(o))).checked = true;
    baumZeigen();
    Levelaufruf->setCurrentIndex(v.level);
    std::vector<Artposten> arten = artenLesen();
    // Pairs are matched by index, not by position. A kind the template does not name keeps the
    // tick it has in the list.
    for (Artposten& a : arten)
        for (const auto& s : v.arten)
            if (s.first == a.index)
                a.an = s.second;
    arten_sortieren(arten);
    artenZeigen(arten);
    if (Ereignisarten->count() > 0)
        Ereignisarten->setCurrentRow(0);
    Chroniktitel->setPlainText(v.titel);
    Kopfzeile->setText(v.kopfzeile);
    Fusszeile->setText(v.fusszeile);
    Orteohnedaten->setChecked(v.alleOrte);
    if (!v.einleitung.isEmpty())
        Ui::RTF_laden(*RTFtextFeld[0], v.einleitung);
    if (!v.schluss.isEmpty())
        Ui::RTF_laden(*RTFtextFeld[1], v.schluss);
    Anmerkungen->setPlainText(v.anmerkungen);
    // From here on closing the window writes the form back to this file.
    SpeichernTag = datei;
    Speichern[2]->setEnabled(true);
}

void Auswahl::speichernKlick(int i)
{
    // Undone in the last line. An early return added in between would leave it switched off.
    obenHalten(false);
    const QString start = Modul::kontext().programmordner + QStringLiteral("/ini/");
    const QString filter = QStringLiteral("*.ocr|*.ocr");
    if (i == 0) {
        // Proposes the template in use, or the ini folder when there is none.
        const std::optional<QString> d =
            Ui::speichernWaehlen(this, T(32321), filter, SpeichernTag.isEmpty() ? start : SpeichernTag, QStringLiteral("*.ocr"));
        if (d)
            vorlagespeichern(*d);
    } else if (i == 1) {
        const std::optional<QString> d = Ui::dateiWaehlen(T(32322), filter, start, false);
        if (d && QFileInfo(*d).isFile())
            vorlageoeffnen(*d);
    } else if (i == 2) {
        // Two questions must both be confirmed; a refusal of the first skips the second. The file
        // must also still exist.
        if (meldung(T(827) + QStringLiteral("\n\n") + SpeichernTag, Ui::OKAbbrechen, Ui::Stopp) == Ui::ErgOK &&
            meldung(T(832), Ui::OKAbbrechen, Ui::Stopp) == Ui::ErgOK && QFileInfo(SpeichernTag).isFile()) {
            // The name of the accompanying text file stands inside the template, so it has to be
            // read before the template is removed.
            const QString begleit = INI::ini_lesen(SpeichernTag, QStringLiteral("Zeilen"), QStringLiteral("Texte"), QString());
            if (!begleit.isEmpty() && QFileInfo(begleit).isFile())
                QFile::remove(begleit);
            QFile::remove(SpeichernTag);
            // Also empties SpeichernTag; otherwise schliessen would write the deleted template
            // anew.
            vorlageclear();
        }
    }
    obenHalten(true);
}

// ---- commands ------------------------------------------------------------------------------------

Auswahl::Panelbefehle Auswahl::panelbefehle()
{
    const auto drucken = [this] {
        // Tests that a place was clicked or preselected. Which places are printed depends on the
        // ticks in baum_, not on OrttreeTag.
        if (OrttreeTag == 0)
            meldung(T(614), Ui::OK, Ui::KeinSymbol);
        else
            auswahldrucken();
    };
    return {drucken, 3001,
            [this](const QString& fehlt) { Auswahlfenster::meldung(T(115) + u'\n' + fehlt, Ui::OK, Ui::KeinSymbol, T(3004)); }};
}

void Auswahl::druckeinstellungen()
{
    Modul::Initseite seite;
    seite.kopf = Kopf;
    seite.fuss = Fuss;
    seite.kopftitel = 824;
    using I = Modul::Initelement;
    // The place text's size list (factor 0) beside its label, the event text's (factor 1) under
    // the event text's sample.
    seite.elemente = {I{Kopf, 801, 0, -1, -1},
                      I{Titel, 802, 0, -1, -1},
                      I{3, 603, 0, -1, -1},
                      I{4, 603, 0, -1, -1},
                      I{5, 603, 0, -1, -1},
                      I{6, 603, 0, -1, -1},
                      I{Ueberort, 605, 0, 810, -1},
                      I{0, 604, 77, -1, -1, I::Textbereich, 0},
                      I{Ortsbild, 406, 0, 47, -1, I::Bildschalter},
                      I{Ereignisdatum, 62, 0, 3028, -1},
                      I{Ereignistext, 805, 0, 0, -1},
                      I{0, 76, 76, -1, -1, I::Textbereich, 1},
                      I{MitArt, 3025, 3026, 3026, -1},
                      I{Ereignisbild, 406, 0, 47, -1, I::Bildschalter},
                      I{Ereignisicon, 36, 0, 810, -1, I::Bildschalter},
                      I{Fuss, 821, 0, -1, -1}};
    Modul::initform f(seite, this);
    // Switch 8 sits beside the date sample, switch 9 stands alone; the event text's switch is 10.
    f.schalter_beschriften(EineZeile, T(3027));
    f.schalter_beschriften(MitArt, T(3025));
    // Hides the sample and leaves the switch, as this element is just an on/off choice.
    if (QLabel* t = f.element(MitArt))
        t->hide();
    f.schalter_beschriften(Ereignistext, T(807));
    auto* einzug = new QComboBox(f.seite());
    einzug->setObjectName(QStringLiteral("Einzug"));
    einzug->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Eleven choices from 0 to 1000, so the index times 100 is the value. Index 3, which is 300,
    // stays selected when the current indentation is none of them: 500 selects index 5, 250 leaves
    // 300 showing. The stored value is not touched by this.
    for (int v = 0; v <= 1000; v += 100)
        einzug->addItem(QString::number(v), v);
    einzug->setCurrentIndex(3);
    for (int i = 0; i < einzug->count(); ++i)
        if (einzug->itemData(i).toInt() == Modul::druckelemente().Textrand)
            einzug->setCurrentIndex(i);
    // activated comes from a user's choice and not from setCurrentIndex, so the preselection above
    // writes nothing back.
    connect(einzug, &QComboBox::activated, &f, [einzug, &f] {
        if (f.isVisible())
            Modul::druckelemente().Textrand = einzug->currentData().toInt();
    });
    auto* einzugzeile = new QWidget(&f);
    auto* ez = new QHBoxLayout(einzugzeile);
    ez->setContentsMargins(0, 0, 0, 0);
    ez->addWidget(Ui::Beschriftung(3008, einzug, einzugzeile));
    ez->addWidget(einzug);
    ez->addStretch();
    // Beside the dialog's buttons: the indentation is no element of the page.
    if (auto* g = qobject_cast<QGridLayout*>(f.layout()))
        g->addWidget(einzugzeile, 2, 0);
    // Date and short text, or date, kind and long text: at most one of the two.
    QCheckBox* a = f.schalter(EineZeile);
    QCheckBox* b = f.schalter(MitArt);
    if (a && b) {
        // Ticking one clears the other, whose own toggled(false) then does nothing, so the two
        // handlers do not call each other in a circle. Both may be off.
        connect(a, &QCheckBox::toggled, &f, [b](bool an) {
            if (an)
                b->setChecked(false);
        });
        connect(b, &QCheckBox::toggled, &f, [a](bool an) {
            if (an)
                a->setChecked(false);
        });
    }
    f.exec();
}

void Auswahl::auswahldrucken()
{
    // A copy of the form's state: events are let through during the run, and what the user changes
    // meanwhile does not alter this job.
    Auftrag a;
    auftrag_fuellen(a);
    // Each place goes in with its depth in the tree beside its record number.
    for (int k : gepruefte(baum_))
        a.orte.push_back({Treemodul::Satznummer(baum_.knoten(k).key), ebene(baum_, k)});
    for (const Artposten& p : artenLesen())
        if (p.an)
            a.arten.push_back(p.index);
    // The list counts from 0 and the level from 1: the first entry gives level 1.
    a.level = Levelaufruf->currentIndex() + 1;
    a.alleOrte = Orteohnedaten->isChecked();

    // lauf_ is a member, so the address of its cancel flag and the hooks capturing this stay valid
    // as long as the window does.
    lauf_.offen = &m_offen;
    lauf_.pv = &vorschau()->steuerung();
    lauf_.melden = [this](const QString& t) { meldung(t, Ui::OK, Ui::KeinSymbol); };
    lauf_.fortschritt = [this](int prozent, int text, const QString& ort) {
        fortschritt_setzen(prozent, text);
        Fortschrittstext[1]->setText(ort);
    };
    // Lets the window take input during printing, so that a cancel can reach lauf_.abbruch.
    lauf_.ereignisse = [] { QApplication::processEvents(); };
    // The job refers to the local a, so drucklauf has to finish it before returning. The second
    // argument tells whether any place is ticked; the job's result is false when the run came out
    // empty.
    drucklauf(&lauf_.abbruch, !a.orte.empty(), [&] {
        // The print settings are read again for each run, ahead of the first output.
        initladen();
        return drucken(lauf_, a) != Ergebnis::Leer;
    });
}

void Auswahl::schliessen()
{
    // The template in use is saved without asking, with whatever the form shows now.
    if (!SpeichernTag.isEmpty())
        vorlagespeichern(SpeichernTag);
    // Writes the ticks under the same section and keys that artenLaden reads at the next start;
    // kind 7, ticked, becomes key "7" with the flag text for true.
    std::vector<std::pair<QString, QString>> arten;
    for (const Artposten& a : artenLesen())
        arten.emplace_back(QString::number(a.index), Wahrheit::flagtext(a.an));
    INI::ini_aendern(iniDatei(), [&](ini::IniFile& f) { f.setValues(QStringLiteral("Ereignisarten"), arten); });
    // Comes last, after the form has been read and the settings are written.
    Chronikfenster::schliessen();
}

}  // namespace Ortschronik
