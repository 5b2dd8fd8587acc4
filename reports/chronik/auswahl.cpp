/*
 * Lets the user gather the events of a chronicle and hands them to the print. Either the main
 * program's current record or a template file fixes a form and a start record; from these the
 * persons and their events are marked in the database, and the two event lists are read back from
 * those marks through their filters. The database therefore holds the choice, and the lists are
 * only a view that has to be read again after each change of marks. A level change repeats the
 * marking, and a double click flips a single event. The print takes the rows of the chosen list as
 * they stand.
 */
#include "auswahl.h"

#include "chronik.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/fenster.h"
#include "reportframe/initform.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Chronik {

namespace {

using Sprachemodul::T;
namespace E = Saetze::Ereignisse;

}  // namespace

QString iniDatei(const QString& eigenerOrdner)
{
    return eigenerOrdner + QStringLiteral("/chronik.ini");
}

Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Modul::Chronikfenster(Chronik::iniDatei(eigenerOrdner), angabe(), offen, eigenerOrdner, 824, parent)
{
    // The widgets have to exist before anything else here runs: the later calls fill the combo
    // boxes, and opening the context at the end already reads them in filtern.
    aufbauen();
    schriftOhneDrucker();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    position_laden();
    // The filter boxes and Levelaufruf count differently. Index 0 of Chroniklevel goes to the
    // filter as level 0, while index 0 of Levelaufruf is passed to the marking as level 1.
    for (QComboBox* c : Chroniklevel)
        levelliste(c, true);
    levelliste(Levelaufruf);
    Modul::allgemein().ereignis_art_laden(m_offen);
    artenFuellen();
    // T(825) is not a file name but the entry for the current record; vorlageoeffnen compares with
    // it and takes the context. The window is not visible yet, so vorlageclear is skipped.
    vorlageoeffnen(T(825));
    Tabulator->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
    obenHalten(true);
}

void Auswahl::artenFuellen()
{
    std::vector<std::pair<QString, int>> arten;
    for (const ZIVIR1::Ereignisart& a : Modul::allgemein().Ereignisarten.zeilen)
        arten.emplace_back(a.art, a.index);
    // The kinds are sorted in a copy, so the shared list keeps its order. Kinds of the same name
    // stay in the order in which they were loaded.
    std::stable_sort(arten.begin(), arten.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (QComboBox* c : Ereignis_art_liste) {
        const QSignalBlocker still(c);
        c->addItem(QString(9, u' '), -1);
        // The kind's index travels as item data, because after sorting the position in the box
        // says nothing about it. The blank entry carries -1.
        for (const auto& a : arten)
            c->addItem(a.first, a.second);
        // Adding the first item to an empty combo box makes it current by itself; this takes that
        // choice back, so that the box starts with nothing selected.
        c->setCurrentIndex(-1);
    }
}

// ---- building the window -------------------------------------------------------------------------

void Auswahl::aufbauen()
{
    menues_anlegen([this] { filterReset(); });
    // The returned action is kept because vorlageoeffnen enables it once a template is loaded and
    // vorlageclear disables it again.
    loeschen = vorlagenleiste({32305, 32306, 32307}, [this](const QString& k) { menuVorlage(k); });

    Tabulator = new QTabWidget(this);
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    Tabulator->addTab(seiteTitel(), T(802));
    Tabulator->addTab(seiteEreignisse(), T(32301));
    Tabulator->addTab(seiteSchluss(), T(808));
    setCentralWidget(Tabulator);
    fortschritt_anlegen(this, QSize(360, 120), QFrame::Box, QFrame::Plain);

    statusleiste_anlegen();
}

QWidget* Auswahl::seiteTitel()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    Kopfzeile = new QLineEdit(s);
    Kopfzeile->setObjectName(QStringLiteral("Kopfzeile"));
    Kopfzeile->setToolTip(T(813));
    g->addWidget(Ui::Beschriftung(812, Kopfzeile, s), 0, 0);
    g->addWidget(Kopfzeile, 0, 1);
    Chroniktitel = new QPlainTextEdit(s);
    Chroniktitel->setObjectName(QStringLiteral("Chroniktitel"));
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    Chroniktitel->setFont(f);
    Chroniktitel->setFixedHeight(60);
    g->addWidget(Ui::Beschriftung(802, Chroniktitel, s), 1, 0, Qt::AlignTop);
    g->addWidget(Chroniktitel, 1, 1);
    Levelaufruf = new QComboBox(s);
    Levelaufruf->setObjectName(QStringLiteral("Levelaufruf"));
    // The signal activated comes only from the user, not from setCurrentIndex, and also when the
    // same entry is picked again. Levels set by code therefore do not start a new marking by this
    // path.
    connect(Levelaufruf, &QComboBox::activated, this, [this] { levelGewaehlt(); });
    g->addWidget(Ui::Beschriftung(814, Levelaufruf, s), 2, 0);
    g->addWidget(Levelaufruf, 2, 1, Qt::AlignLeft);

    auto* rahmen = new QVBoxLayout;
    bild = new QLabel(s);
    bild->setObjectName(QStringLiteral("bild"));
    // bildanzeigen scales to the size of this label, so the fixed size is also the limit for the
    // shown picture.
    bild->setFixedSize(200, 140);
    bild->setAlignment(Qt::AlignCenter);
    bild->setFrameShape(QFrame::Box);
    BildOeffnen = new QPushButton(QStringLiteral("+"), s);
    BildOeffnen->setObjectName(QStringLiteral("BildOeffnen"));
    BildOeffnen->setToolTip(T(815));
    BildOeffnen->setAccessibleName(T(815));
    QFont p(QStringLiteral("Arial"), 15);
    p.setBold(true);
    BildOeffnen->setFont(p);
    BildOeffnen->setFixedSize(30, 30);
    connect(BildOeffnen, &QPushButton::clicked, this, &Auswahl::bildWaehlen);
    rahmen->addWidget(bild);
    rahmen->addWidget(BildOeffnen, 0, Qt::AlignRight);
    rahmen->addStretch();
    g->addLayout(rahmen, 0, 2, 3, 1);

    // This call has to come before the next lines, which place RTFtextFeld[0] and Toolbar[0] in
    // the grid. The closing page does the same with index 1.
    textfeld_anlegen(0, s);
    g->addWidget(Ui::Beschriftung(803, RTFtextFeld[0], s), 3, 0, 1, 3);
    g->addWidget(Toolbar[0], 4, 0, 1, 3);
    g->addWidget(RTFtextFeld[0], 5, 0, 1, 3);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    return s;
}

QWidget* Auswahl::seiteEreignisse()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    // Index 0 is the group of events not chosen, index 1 the group of chosen ones. The same index
    // runs through search field, boxes and lists, and the handlers capture it by value.
    for (int i = 0; i < 2; ++i) {
        auto* gruppe = new QGroupBox(T(32302 + i), s);
        auto* gl = new QVBoxLayout(gruppe);
        auto* z = new QHBoxLayout;
        const Ui::Suchzeile such({.name = QStringLiteral("Presse_%1").arg(i),
                                  .knopfname = QStringLiteral("Presse_reset_%1").arg(i),
                                  .tipp = T(103),
                                  .knopftipp = T(110),
                                  .namen = true},
                                 gruppe);
        such.verbinden(
            this, [this, i] { filtern(i); }, [this, i] { presseReset(i); });
        Presse[i] = such.feld();
        z->addWidget(Presse[i], 2);
        Presse_reset[i] = such.knopf();
        z->addWidget(Presse_reset[i]);
        // Each list owns two neighbouring date boxes: list 0 has 0 and 1, list 1 has 2 and 3.
        // datumEnter gets back to the list with k / 2, and filtern to the boxes with 2 * i and 2 *
        // i + 1.
        for (int k = 2 * i; k <= 2 * i + 1; ++k) {
            Presse_Datum[k] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(k));
            Presse_Datum[k]->setParent(gruppe);
            Presse_Datum[k]->setFixedWidth(95);
            Presse_Datum[k]->setToolTip(T(104));
            // The remainder numbers the boxes within their group, so boxes 2 and 3 are announced
            // as (1) and (2), just like 0 and 1.
            Presse_Datum[k]->setAccessibleName(T(62) + QStringLiteral(" (%1)").arg(k % 2 + 1));
            connect(Presse_Datum[k], &QLineEdit::returnPressed, this, [this, k] { datumEnter(k); });
            z->addWidget(Presse_Datum[k]);
        }
        Chroniklevel[i] = new QComboBox(gruppe);
        Chroniklevel[i]->setObjectName(QStringLiteral("Chroniklevel_%1").arg(i));
        Chroniklevel[i]->setToolTip(T(814));
        Chroniklevel[i]->setAccessibleName(T(814));
        connect(Chroniklevel[i], &QComboBox::activated, this, [this, i] { filtern(i); });
        z->addWidget(Chroniklevel[i]);
        Ereignis_art_liste[i] = new QComboBox(gruppe);
        Ereignis_art_liste[i]->setObjectName(QStringLiteral("Ereignis_art_liste_%1").arg(i));
        Ereignis_art_liste[i]->setToolTip(T(82));
        Ereignis_art_liste[i]->setAccessibleName(T(82));
        Ereignis_art_liste[i]->setMinimumWidth(150);
        connect(Ereignis_art_liste[i], &QComboBox::activated, this, [this, i] { filtern(i); });
        z->addWidget(Ereignis_art_liste[i], 1);
        gl->addLayout(z);
        liste[i] = new QListWidget(gruppe);
        liste[i]->setObjectName(QStringLiteral("liste_%1").arg(i));
        liste[i]->setAccessibleName(T(32302 + i));
        QFont f(QStringLiteral("Courier New"), 9);
        f.setBold(i == 1);
        liste[i]->setFont(f);
        connect(liste[i], &QListWidget::itemDoubleClicked, this, [this, i] { verschieben(i); });
        gl->addWidget(liste[i]);
        lay->addWidget(gruppe);
    }
    return s;
}

QWidget* Auswahl::seiteSchluss()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    textfeld_anlegen(1, s);
    g->addWidget(Ui::Beschriftung(808, RTFtextFeld[1], s), 0, 0, 1, 2);
    g->addWidget(Toolbar[1], 1, 0, 1, 2);
    g->addWidget(RTFtextFeld[1], 2, 0, 1, 2);
    Fusszeile = new QLineEdit(s);
    Fusszeile->setObjectName(QStringLiteral("Fusszeile"));
    Fusszeile->setToolTip(T(813));
    g->addWidget(Ui::Beschriftung(821, Fusszeile, s), 3, 0);
    g->addWidget(Fusszeile, 3, 1);
    Anmerkungen = new QPlainTextEdit(s);
    Anmerkungen->setObjectName(QStringLiteral("Anmerkungen"));
    Anmerkungen->setToolTip(T(823));
    Anmerkungen->setFixedHeight(90);
    g->addWidget(Ui::Beschriftung(822, Anmerkungen, s), 4, 0, Qt::AlignTop);
    g->addWidget(Anmerkungen, 4, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    return s;
}

// ---- marking and lists ---------------------------------------------------------------------------

void Auswahl::Datensatzmarkierung(const QString& untertyp, qint64 start)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(T(835));
    // The box index is one lower than the level: index 0 means level 1, index 5 means level 6. An
    // empty box gives -1 and so 0, which markieren raises to 1.
    const Markierung m = markieren(*m_offen.kd, untertyp, start, Levelaufruf->currentIndex() + 1,
                                   [this](const QString& name) { statusBar()->showMessage(name); });
    statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
    // The message waits until the wait cursor is gone. Clearing form and start afterwards means
    // that a later level change marks no person instead of repeating the failed search.
    if (m.meldung != 0) {
        meldung(T(m.meldung), Ui::OK, Ui::KeinSymbol);
        untertyp_.clear();
        start_ = 0;
    }
    // Both lists are read again even after a message, because markieren has by then replaced the
    // former marks in the database.
    filtern(0);
    filtern(1);
}

void Auswahl::filtern(int i)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The finished search pattern is written back, so the field shows what is really searched for.
    // filter passes this text through suchmuster once more.
    Presse[i]->setText(Modul::suchmuster(Presse[i]->text()));
    const int art = Modul::gewaehlte_art(*Ereignis_art_liste[i]);
    // A level box without a selection has index -1, which becomes 0 here. The last argument
    // decides which half is read: list 1 asks for the marked events, list 0 for the others.
    const E::Chronikfilter f = filter(Presse[i]->text(), Presse_Datum[2 * i]->text(), Presse_Datum[2 * i + 1]->text(), art,
                                      std::max(0, Chroniklevel[i]->currentIndex()), i == 1);
    liste[i]->clear();
    for (const Saetze::Eintrag& e : E::chronikliste(*m_offen.kd, f)) {
        auto* it = new QListWidgetItem(e.text, liste[i]);
        // The event number is the only link from a row back to the database; verschieben and
        // auswahldrucken both read it from here.
        it->setData(Qt::UserRole, e.nummer);
    }
    QApplication::restoreOverrideCursor();
}

void Auswahl::verschieben(int i)
{
    QListWidgetItem* it = liste[i]->currentItem();
    if (!it)
        return;
    // The number has to be fetched before filtern runs, since that clears the list and deletes the
    // item behind the pointer.
    const qint64 n = it->data(Qt::UserRole).toLongLong();
    // An event from list 0 gets the mark, one from list 1 loses it. If the database does not take
    // the change, both lists stay as they are.
    if (!E::chronikmarke_setzen(*m_offen.kd, n, i == 0))
        return;
    filtern(i);
    filtern(1 - i);
    QListWidget* andere = liste[1 - i];
    // The event is looked up by number because its row in the other list depends on sorting and
    // filter. If that list's filter hides it, nothing is found and no row is selected.
    for (int k = 0; k < andere->count(); ++k)
        if (andere->item(k)->data(Qt::UserRole).toLongLong() == n) {
            andere->setCurrentRow(k);
            andere->scrollToItem(andere->item(k));
            break;
        }
}

void Auswahl::datumEnter(int k)
{
    const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[k]->text());
    // The text returned by the check goes into the box in either case, but only a valid date
    // refilters. After an invalid one the old list stays and the focus returns to the box.
    Presse_Datum[k]->setText(e.text);
    if (e.gueltig) {
        filtern(k / 2);
        return;
    }
    meldung(T(91), Ui::OK, Ui::KeinSymbol);
    Presse_Datum[k]->setFocus();
}

void Auswahl::presseReset(int i)
{
    Presse[i]->clear();
    // Setting indexes and texts by code fires neither activated nor returnPressed, so the list is
    // read just once, by the call at the end. Index 0 of the kinds is the blank entry.
    Chroniklevel[i]->setCurrentIndex(0);
    Ereignis_art_liste[i]->setCurrentIndex(0);
    Presse_Datum[2 * i]->setText(Programm::Leerdatum);
    Presse_Datum[2 * i + 1]->setText(Programm::Leerdatum);
    filtern(i);
}

void Auswahl::filterReset()
{
    // Search texts and dates of both lists are emptied, but the chosen levels and kinds stay,
    // unlike in presseReset.
    for (int i = 0; i < 2; ++i)
        Presse[i]->clear();
    for (QLineEdit* d : Presse_Datum)
        d->setText(Programm::Leerdatum);
    filtern(0);
    filtern(1);
}

void Auswahl::levelSetzen(int index)
{
    // Only the box changes here, neither the marks nor LevelaufrufTag. Whoever calls this has to
    // bring the tag in line, as vorlageoeffnen does right after it.
    Levelaufruf->blockSignals(true);
    Levelaufruf->setCurrentIndex(index);
    Levelaufruf->blockSignals(false);
}

void Auswahl::levelGewaehlt()
{
    // LevelaufrufTag holds the level last marked with. If the tag is 2 and the user picks 4 but
    // does not confirm, the box goes back to 2 and the marks are untouched. A window not yet
    // visible does not ask.
    if (isVisible() && meldung(T(833), Ui::OKAbbrechen, Ui::Stopp) != Ui::ErgOK) {
        levelSetzen(LevelaufrufTag);
        return;
    }
    Datensatzmarkierung(untertyp_, start_);
    LevelaufrufTag = Levelaufruf->currentIndex();
}

// ---- context and templates -----------------------------------------------------------------------

void Auswahl::kontextUebernehmen()
{
    // The values read are remembered, so that kontextVerfolgen can tell later whether the main
    // program has moved to another record.
    aufruf_ = aufruf_lesen(Modul::kontext().programmIni());
    const Kontext k = kontext_bestimmen(m_offen, aufruf_);
    untertyp_ = k.untertyp;
    start_ = k.start;
    // Empty texts of the context leave the fields as they are, which is why kontextVerfolgen
    // empties them first. The picture is different: an empty path removes it.
    if (!k.titel.isEmpty())
        Chroniktitel->setPlainText(k.titel);
    if (!k.einleitung.isEmpty())
        Ui::RTF_laden(*RTFtextFeld[0], k.einleitung);
    if (!k.schluss.isEmpty())
        RTFtextFeld[1]->setPlainText(k.schluss);
    bildanzeigen(k.bild);
    // Old event marks have to go before the new marking. Afterwards this call would also wipe the
    // events that Datensatzmarkierung has just selected.
    E::chronikmarken_loeschen(*m_offen.kd);
    Datensatzmarkierung(untertyp_, start_);
}

void Auswahl::kontextVerfolgen()
{
    // A print run processes window events, so an activation can arrive here in the middle of it;
    // the context must not change then. On the first show the constructor has already read the
    // record, and an equal one ends here.
    if (laeuft() || !vorlagedatei_.isEmpty() || aufruf_lesen(Modul::kontext().programmIni()) == aufruf_)
        return;
    // What the former record gave goes; the chosen level, header, footer and notes stay.
    Chroniktitel->setPlainText(QStringLiteral(" "));
    Ui::RTF_laden(*RTFtextFeld[0], QString());
    Ui::RTF_laden(*RTFtextFeld[1], QString());
    bildanzeigen(QString());
    kontextUebernehmen();
}

void Auswahl::changeEvent(QEvent* e)
{
    Modul::Auswahlfenster::changeEvent(e);
    // ActivationChange is sent on gaining and on losing the focus; the second test keeps only the
    // gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        kontextVerfolgen();
}

void Auswahl::showEvent(QShowEvent* e)
{
    Modul::Auswahlfenster::showEvent(e);
    // Shown again after the preview counts as activated, also where no window manager activates it.
    if (!e->spontaneous())
        kontextVerfolgen();
}

void Auswahl::vorlagespeichern(const QString& datei)
{
    if (datei.isEmpty())
        return;
    Vorlage v;
    // The page fields are filled first; then come the values this window keeps outside its input
    // fields.
    vorlage_fuellen(v);
    v.untertyp = untertyp_;
    v.start = start_;
    v.bild = bildTag;
    // The events are taken from the marks in the database and not from list 1, whose filter may
    // hide some. A saved template thus keeps the whole choice.
    v.ereignisse = E::gewaehlte(*m_offen.kd);
    // The template becomes the current one only after it was written; on failure the former file
    // stays current.
    if (!vorlage_schreiben(datei, v))
        return;
    vorlagedatei_ = datei;
}

void Auswahl::vorlageoeffnen(const QString& datei)
{
    // An open template is saved without asking before another one or the context replaces it. This
    // has to precede vorlageclear, which empties the fields and forgets the file name.
    if (!vorlagedatei_.isEmpty())
        vorlagespeichern(vorlagedatei_);
    if (isVisible())
        vorlageclear();
    if (datei == T(825)) {
        kontextUebernehmen();
        return;
    }
    if (datei.trimmed().isEmpty() || !QFileInfo(datei).isFile())
        return;
    const std::optional<Vorlage> v = vorlage_lesen(datei);
    if (!v)
        return;
    // Set before the messages below: while they are open the window may be activated again, and a
    // name here keeps kontextVerfolgen from taking over the current record.
    vorlagedatei_ = datei;
    QString db = v->datenbank;
    // A template without a database name can be tied to the main program's database. If the user
    // declines, the name stays empty and goes on to vorlagedatenbank_oeffnen like that.
    if (db.trimmed().isEmpty() && meldung(T(32304), Ui::OKAbbrechen, Ui::Stopp) == Ui::ErgOK)
        db = INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("KD-Files"), QStringLiteral("0"), QString());
    const bool gefunden = vorlagedatenbank_oeffnen(db) == Vorlagedatenbank::Offen;
    if (!gefunden)
        meldung(T(842), Ui::OK, Ui::Stopp);
    // felder tells how many fields the file really held, and missing ones leave the window
    // untouched. With 5 fields the header line is the last one set, since 5 > 4 holds, while the
    // title needs more than 5.
    if (v->felder > 1)
        untertyp_ = v->untertyp;
    if (v->felder > 2)
        start_ = v->start;
    if (v->felder > 3)
        levelSetzen(v->level);
    LevelaufrufTag = Levelaufruf->currentIndex();
    if (v->felder > 4)
        Kopfzeile->setText(v->kopfzeile);
    if (v->felder > 5)
        Chroniktitel->setPlainText(v->titel);
    if (v->felder > 6)
        bildanzeigen(v->bild);
    if (v->felder > 7)
        Ui::RTF_laden(*RTFtextFeld[0], v->einleitung);
    if (v->felder > 8)
        Ui::RTF_laden(*RTFtextFeld[1], v->schluss);
    if (v->felder > 9)
        Fusszeile->setText(v->fusszeile);
    if (v->felder > 10)
        Anmerkungen->setPlainText(v->anmerkungen);
    // The order counts: old marks go, the context is marked, then the template's own events are
    // added. Event numbers belong to one database, so they are skipped when that database could
    // not be opened.
    E::chronikmarken_loeschen(*m_offen.kd);
    Datensatzmarkierung(untertyp_, start_);
    if (gefunden)
        for (qint64 n : v->ereignisse)
            E::chronikmarke_setzen(*m_offen.kd, n, true);
    // Datensatzmarkierung filtered before the template's events were marked, so both lists have to
    // be read once more.
    filtern(1);
    filtern(0);
    loeschen->setEnabled(true);
}

void Auswahl::vorlageclear()
{
    // Runs while untertyp_ and start_ still name the old context, because levelGewaehlt marks anew
    // with them. At level 0 nothing has to be marked again.
    if (Levelaufruf->currentIndex() != 0) {
        levelSetzen(0);
        levelGewaehlt();
    }
    Ui::RTF_laden(*RTFtextFeld[0], QString());
    Ui::RTF_laden(*RTFtextFeld[1], QString());
    Chroniktitel->setPlainText(QStringLiteral(" "));
    Kopfzeile->setText(QStringLiteral(" "));
    Fusszeile->setText(QStringLiteral(" "));
    Anmerkungen->setPlainText(QStringLiteral(" "));
    bildanzeigen(QString());
    loeschen->setEnabled(false);
    vorlagedatei_.clear();
}

void Auswahl::menuVorlage(const QString& k)
{
    Vorlagenmenue m;
    m.filter = QStringLiteral("*.cro|*.cro");
    // The callback refers to m, a local variable, and is stored in it. It may therefore be used
    // only until vorlagenbefehl returns.
    m.waehlen = [this, &m](bool speichern) {
        return speichern ? Ui::speichernWaehlen(this, T(32305), m.filter, ordner_, QStringLiteral("*.cro"))
                         : Ui::dateiWaehlen(T(32306), m.filter, ordner_ + u'/', false);
    };
    m.loeschfrage = VorlageLoeschen;
    m.titel = 824;
    m.geloescht = [this] { vorlageclear(); };
    vorlagenbefehl(k, vorlagedatei_, m);
}

// ---- picture -------------------------------------------------------------------------------------

void Auswahl::bildanzeigen(const QString& datei)
{
    // An empty name, a missing file and an unreadable picture all end as a null image and clear
    // label and bildTag together. The tag set here thus names a file that could be loaded.
    const QImage b = datei.isEmpty() || !QFileInfo(datei).isFile() ? QImage() : QImage(datei);
    if (b.isNull()) {
        bild->clear();
        bildTag.clear();
        return;
    }
    // The proportions are kept: a picture of 800 x 400 becomes 200 x 100 in the label of 200 x
    // 140.
    bild->setPixmap(QPixmap::fromImage(b.scaled(bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    bildTag = datei;
}

void Auswahl::bildWaehlen()
{
    obenHalten(false);
    const QString ordner = Modul::bilderordner();
    // The dialog starts at the picture shown now, if its file still exists, otherwise in the
    // picture folder.
    const QString start = QFileInfo(bildTag).isFile() ? bildTag : ordner + u'/';
    const QString d =
        Ui::dateiWaehlen(T(815),
                         QStringLiteral("Alle Bilder|*.gif;*.jpg;*.bmp;*.ico|JPG (*.jpg)|*.jpg|GIF(*.gif)|*.gif|BMP "
                                        "(*.bmp)|*.bmp|ICO (*.ico)|*.ico"),
                         start, false)
            .value_or(QString());
    // A cancelled dialog yields an empty string, and the present picture stays.
    if (!d.trimmed().isEmpty() && QFileInfo(d.trimmed()).isFile())
        bildanzeigen(d.trimmed());
    obenHalten(true);
}

// ---- commands ------------------------------------------------------------------------------------

Auswahl::Panelbefehle Auswahl::panelbefehle()
{
    return {[this] { auswahldrucken(); }, 839,
            [this](const QString& fehlt) { Auswahlfenster::meldung(fehlt + u'\n' + T(115), Ui::OK, Ui::KeinSymbol, T(838)); }};
}

void Auswahl::druckeinstellungen()
{
    Modul::initform f({{8, 801, 801, -1, -1},
                       {1, 802, 0, -1, -1},
                       {7, 62, 0, 810, 0},
                       {13, 843, 0, 47, -1},
                       {14, 805, 0, 807, -1},
                       {10, 808, 0, -1, -1},
                       {9, 821, 821, -1, -1}},
                      this, false);
    // The size factor of the long event texts, and the switch of the kinds' icons.
    f.groesse_beschriften(0, T(76));
    f.schalter_beschriften(7, T(82));
    f.schalter_beschriften(14, T(807));
    f.bildschalter_anfuegen(Bildprint, Iconprint, T(36), T(810));
    f.exec();
}

void Auswahl::auswahldrucken()
{
    Auftrag a;
    auftrag_fuellen(a);
    a.bild = bildTag;
    // What is printed is what list 1 shows, in its order. An event hidden by that list's filter is
    // not printed, though it stays marked and is saved with a template.
    for (int k = 0; k < liste[1]->count(); ++k)
        a.ereignisse.push_back(liste[1]->item(k)->data(Qt::UserRole).toLongLong());

    lauf_.offen = &m_offen;
    lauf_.pv = &vorschau()->steuerung();
    lauf_.melden = [this](int t) { meldung(T(t), Ui::OK, Ui::KeinSymbol); };
    lauf_.fortschritt = [this](int prozent, int text) { fortschritt_setzen(prozent, text); };
    // Handling window events during the run lets the window repaint and react to the user while
    // pages are made.
    lauf_.ereignisse = [] { QApplication::processEvents(); };
    // The flag for cancelling lives in the member lauf_, so its address outlasts this call. The
    // lambda holds the local job by reference and has to be finished when drucklauf returns.
    drucklauf(&lauf_.abbruch, !a.ereignisse.empty(), [&] {
        initladen();
        return drucken(lauf_, a) != Ergebnis::Leer;
    });
}

}  // namespace Chronik
