/*
 * Runs the dialog that picks one person or gathers several for a family or an event role.
 * Personwahl_oeffnen() puts the request into one shared slot, opens the window and takes the
 * result out of the same slot. The constructor builds the controls, connects them and then
 * einrichten() sets them up for the mode. Filter changes lead through filtern_person() to
 * liste_fuellen(), which holds record numbers and reads row texts on demand. Accepting and
 * rejecting both end in done(), which writes the result into m_a while m_gewaehlt is set. The
 * database rules are left to the functions of personwahl.h.
 */
#include "personform.h"

#include "ereignisse.h"

#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/satzliste.h"

#include "ui/filterpaar.h"
#include "ui/steuerelemente.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;
using M = Personwahlmodus;
const QString Hauptpersonfrage = QStringLiteral("Wollen Sie wirklich die Hauptperson ändern?");
// The new own text: the label of the chosen persons.
constexpr int Text_gewaehlte = 20310;

using Datenbankmodul::kd;
void melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, Meldungstitel());
}

QLineEdit* datumsbox(const char* name)
{
    QLineEdit* e = Ui::Datumsbox(QString::fromLatin1(name));
    e->setToolTip(T(5720));
    return e;
}

// OK and Cancel; OK starts disabled (the search and date boxes keep their Return).
QDialogButtonBox* knoepfe(QPushButton*& ok, QPushButton*& abbrechen, int i)
{
    // Both button pointers are references to the caller's members, so OK[i] and Cancel[i] are
    // filled here and must exist before verbinden() connects them.
    auto* b = new QDialogButtonBox;
    ok = b->addButton(T(56), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK(%1)").arg(i));
    ok->setToolTip(T(59));
    abbrechen = b->addButton(T(57), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("Cancel(%1)").arg(i));
    abbrechen->setToolTip(T(64));
    ok->setEnabled(false);
    return b;
}

// One fixed-pitch font serves the person list, the event label and the chosen list, so columns
// made with blanks line up; the width of 78 characters in personenliste() is measured with it too.
QFont listenschrift()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace

// A function-local static: built on first use and shared by the whole program, so it carries one
// request at a time.
Personwahlauftrag& personwahlauftrag()
{
    static Personwahlauftrag a;
    return a;
}

Personwahlauftrag Personwahl_oeffnen(const Personwahlauftrag& auftrag)
{
    Personwahlauftrag& x = personwahlauftrag();
    x = auftrag;
    // The result fields are wiped even if the caller passes in a request that was used before, so
    // a cancelled dialog reports no person.
    x.gewaehlt = false;
    x.person = 0;
    x.listentext.clear();
    // The record number handed to the window depends on the mode: the family in family mode,
    // otherwise the event if there is one, otherwise the person left out. A spouse search with
    // ereignis 0 and auslassen 12 therefore passes 12.
    const qint64 satz = auftrag.modus == M::Familienform ? auftrag.familie
                        : auftrag.ereignis != 0          ? auftrag.ereignis
                                                         : auftrag.auslassen;
    Fenster_aufrufen(QStringLiteral("Personform"), 0, satz, auftrag.behalten);
    Personwahlauftrag r = x;
    // The result is copied out before the slot is emptied; emptying it keeps the next opening from
    // finding this request or its seiten pointer.
    x = {};
    return r;
}

Personform::Personform(const Personwahlauftrag& auftrag, QWidget* parent) : QDialog(parent), m_a(auftrag)
{
    setObjectName(QStringLiteral("Personform"));
    // Left through OK, Cancel or a closing double-click only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(T(8352));
    // Decided once and kept, because reject() later sets the mode to Keiner, for which
    // Personwahl_einzeln() would answer true whatever the dialog was opened for.
    m_einzeln = Personwahl_einzeln(m_a);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(filterzeilen());
    // personenliste() sets the member Personenliste while the label is made, so this line must
    // come before the one that adds the list to the layout.
    haupt->addWidget(Beschriftung(3402, personenliste()));
    haupt->addWidget(Personenliste, 2);
    haupt->addWidget(knoepfe(OK[0], Cancel[0], 0));
    haupt->addWidget(wahlteil(), 1);
    // The connections must stand before einrichten(): its last choice of a role relies on
    // rolle_gewechselt() being called to load the stored persons.
    verbinden();
    einrichten();
}

// The search line, the marker and sex switches, the date range.
QGridLayout* Personform::filterzeilen()
{
    auto* filter = new QGridLayout;
    const Ui::Suchzeile such(
        {.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Stern});
    such.verbinden(
        this,
        [this] {
            filtern_person();
            // With the focus on the list, the next Return picks the current row through
            // eventFilter().
            Personenliste->setFocus();
        },
        [this] { Filter_Reset(); });
    Presse = such.feld();
    Presse->installEventFilter(this);
    Presse_reset = such.knopf();
    filter->addWidget(Beschriftung(4031, Presse), 0, 0);
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(Presse, 1);
    suchzeile->addWidget(Presse_reset);
    filter->addLayout(suchzeile, 0, 1);

    auto* schalter = new QHBoxLayout;
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    schalter->addWidget(Filtermarker);
    auto* geschlecht =
        new Ui::Filterpaar(T(8016), T(8017), QStringLiteral("geschlechtfilter"), Ui::Filterpaar::Regel::HoechstensEiner, this);
    connect(geschlecht, &Ui::Filterpaar::geklickt, this, [this] { filtern_person(); });
    for (int i = 0; i < 2; ++i) {
        // Box 0 goes to the filter as male and box 1 as female; einrichten() relies on the same
        // order when it presets the spouse's sex.
        geschlechtfilter[i] = geschlecht->box(i);
        schalter->addWidget(geschlechtfilter[i]);
    }
    schalter->addStretch();
    filter->addLayout(schalter, 1, 1);

    auto* daten = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = datumsbox(i == 0 ? "Presse_Datum(0)" : "Presse_Datum(1)");
        daten->addWidget(Presse_Datum[i]);
        Ui::Enter_im_Feld_behalten(Presse_Datum[i]);
        // The index tells datum_enter() which end of the range it completes: 0 is the from box, 1
        // the to box.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datum_enter(i); });
    }
    daten->addStretch();
    filter->addWidget(Beschriftung(5720, Presse_Datum[0]), 2, 0);
    filter->addLayout(daten, 2, 1);
    filter->setColumnStretch(1, 1);
    return filter;
}

QListView* Personform::personenliste()
{
    Personenliste = new QListView;
    Personenliste->setObjectName(QStringLiteral("Personenliste"));
    Personenliste->setFont(listenschrift());
    // With uniform sizes the view can take one row's size for the rest and need not ask for the
    // text of each row, which would read them from the database.
    Personenliste->setUniformItemSizes(true);
    Personenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste = new Satzliste(Personenliste);
    Personenliste->setModel(m_liste);
    // Wide enough for 78 characters of the fixed font plus the scroll bar and a small margin.
    Personenliste->setMinimumWidth(QFontMetrics(listenschrift()).horizontalAdvance(QString(78, u'M')) +
                                   Personenliste->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    Personenliste->setMinimumHeight(QFontMetrics(listenschrift()).lineSpacing() * 12);
    Personenliste->installEventFilter(this);
    return Personenliste;
}

// The several-person part: the event, the kind of choice, the chosen persons, its own OK and Cancel.
QWidget* Personform::wahlteil()
{
    // One container holds the whole lower part, so einrichten() can hide or show it with a single
    // call.
    m_unten = new QWidget;
    auto* u = new QGridLayout(m_unten);
    u->setContentsMargins(0, 0, 0, 0);
    Ereignislabel = new QLabel;
    Ereignislabel->setObjectName(QStringLiteral("Ereignislabel"));
    Ereignislabel->setFrameShape(QFrame::StyledPanel);
    Ereignislabel->setFont(listenschrift());
    u->addWidget(Ereignislabel, 0, 0, 1, 2);
    Personenarten = new QComboBox;
    Personenarten->setObjectName(QStringLiteral("Personenarten"));
    u->addWidget(Beschriftung(2068, Personenarten), 1, 0);
    u->addWidget(Personenarten, 1, 1);
    Personenwahl = new QListWidget;
    Personenwahl->setObjectName(QStringLiteral("Personenwahl"));
    Personenwahl->setFont(listenschrift());
    Personenwahl->setToolTip(T(20311));
    Personenwahl->setMinimumHeight(QFontMetrics(listenschrift()).lineSpacing() * 6);
    u->addWidget(Beschriftung(Text_gewaehlte, Personenwahl), 2, 0, 1, 2);
    u->addWidget(Personenwahl, 3, 0, 1, 2);
    u->setColumnStretch(1, 1);
    u->setRowStretch(3, 1);
    QDialogButtonBox* unten = knoepfe(OK[1], Cancel[1], 1);
    u->addWidget(unten, 4, 0, 1, 2);
    return m_unten;
}

void Personform::verbinden()
{
    // Both button pairs do the same work; einrichten() leaves just one of them visible.
    for (int i = 0; i < 2; ++i) {
        connect(OK[i], &QPushButton::clicked, this, [this] { ok(); });
        connect(Cancel[i], &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern_person(); });
    connect(Personenliste, &QAbstractItemView::clicked, this, [this] { person_geklickt(); });
    connect(Personenliste, &QAbstractItemView::doubleClicked, this, [this] { person_waehlen(); });
    connect(Personenwahl, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { wahl_entfernen(Personenwahl->row(it)); });
    connect(Personenarten, &QComboBox::currentIndexChanged, this, [this] { rolle_gewechselt(); });
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });
}

void Personform::einrichten()
{
    if (m_a.modus == M::FStkopieren) {
        // Nothing to pick: the chooser closes as soon as it runs.
        m_geschlossen = true;
        // The zero timer waits until an event loop runs, since finishing inside the constructor
        // would not stop a later exec(). QDialog::done() is called directly, and with
        // m_geschlossen set no result is written.
        QTimer::singleShot(0, this, [this] { QDialog::done(QDialog::Rejected); });
        return;
    }
    // The event modes count here even with ereignis 0. The role box is then filled but hidden, and
    // rolle_gewechselt() loads nothing for it.
    const bool rollen = m_a.modus == M::Familienform || m_a.modus == M::EreignisseForm || m_a.modus == M::Kurzeingabeform;
    Personenliste->setToolTip(T(m_einzeln ? 1054 : 20311));
    OK[0]->setVisible(m_einzeln);
    Cancel[0]->setVisible(m_einzeln);
    m_unten->setVisible(!m_einzeln);
    Ereignislabel->setVisible(m_a.modus != M::Familienform);

    // Adding the first item to an empty box makes it current and would already call
    // rolle_gewechselt(). Signals stay blocked until the box is filled and set back to -1, so the
    // choice made further down is a real change and loads the persons once.
    const bool alt = Personenarten->blockSignals(true);
    if (m_a.modus == M::Familienform) {
        Personenarten->addItem(QStringLiteral("Startperson"), 0);
    } else if (rollen) {
        // If the event cannot be read, r keeps its defaults: the box offers just the further and
        // the main person, and the maximum is 0.
        Ereignisartrollen r;
        if (m_a.ereignis != 0 && kd()) {
            try {
                Ereignislabel->setText(textzahl::trim(Ereignis_listentext_gezeigt(*kd(), m_a.ereignis).value_or(QString())));
                r = Ereignisartrollen_lesen(*kd(), DM::offen().ereignisDb.get(), Programm::zustand().sprache, m_a.ereignis);
            } catch (const db::Error&) {
            }
        }
        // 0 means no limit on main persons, see Wahl_hinzufuegen().
        m_maxhaupt = r.maxhauptpersonen;
        for (const Wahlart& w : Wahlarten_bilden(r.personenarten))
            Personenarten->addItem(T(w.text), w.daten);
    }
    Personenarten->setCurrentIndex(-1);
    Personenarten->blockSignals(alt);

    if (m_a.modus == M::Kurzeingabeehepartner) {
        // The spouse's sex is preset as the opposite of the caller's: a male caller checks box 1,
        // a female one box 0. With the sex unknown both stay off and the list shows either.
        geschlechtfilter[0]->setChecked(!m_a.maennlich && !m_a.unbekannt);
        geschlechtfilter[1]->setChecked(m_a.maennlich && !m_a.unbekannt);
        const Ehepartnersuche s = Ehepartnersuche_bilden(m_a, Ehepartnerjahre_lesen(), T(8209));
        setWindowTitle(s.titel);
        Presse_Datum[0]->setText(s.von_box);
        Presse_Datum[1]->setText(s.bis_box);
    }
    // The sex boxes and dates must be set before this call, because the filter is read from the
    // controls.
    filtern_person();
    if (m_a.modus == M::Stammbaumformtafel && m_a.tafel != 0)
        liste_fuellen(m_a.tafel);

    // The main person (text 1784) is preferred. In family mode the box holds just "Startperson",
    // findText() gives -1 and entry 0 is taken. Either way the index leaves -1, which makes
    // rolle_gewechselt() load the stored persons.
    if (Personenarten->count() > 0) {
        const int i = Personenarten->findText(T(1784));
        Personenarten->setCurrentIndex(i >= 0 ? i : 0);
    }
    adjustSize();
    unsetCursor();
}

bool Personform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys without text, such as the arrows, pass untouched. Otherwise the first character is
        // checked, and a result of 0 swallows the key before the search box sees it.
        if (o == Presse && !k->text().isEmpty()) {
            int taste = k->text().at(0).unicode();
            if (Taste_pruefen(taste) == 0)
                return true;
        }
        if (o == Personenliste && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The event ends here, so Return does not travel on to the dialog, where it could
            // press a default button.
            person_waehlen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Gives 0 when no row is current; liste_fuellen() takes 0 as no wish for a certain person.
qint64 Personform::aktuelle_person() const
{
    const QModelIndex i = Personenliste->currentIndex();
    return i.isValid() ? m_liste->satz(i.row()) : 0;
}

void Personform::zeigen(int zeile)
{
    const QModelIndex i = m_liste->index(zeile);
    Personenliste->setCurrentIndex(i);
    Personenliste->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// Refills the list from the filter controls and makes the person auf current. If auf is 0 or not
// among the rows, the first row is taken; an empty list gets no current row.
void Personform::liste_fuellen(qint64 auf)
{
    const Saetze::Personenfilter f = Personwahl_filter(
        Presse->text(), Filtermarker->isChecked(), geschlechtfilter[0]->isChecked(), geschlechtfilter[1]->isChecked(),
        Presse_Datum[0]->text(), Presse_Datum[1]->text(), m_a.auslassen, m_a.behalten);
    // The list holds the numbers of the filter's rows in its order; a row's text is read when
    // the list shows it, so that the list of a large database costs what it shows.
    std::vector<qint64> nummern;
    db::Database* d = kd();
    // Shared, because the function handed to m_liste below goes on using the row reader after this
    // method has returned.
    std::shared_ptr<Saetze::Personen::Listenzeilen> zeilen;
    if (d) {
        try {
            zeilen = std::make_shared<Saetze::Personen::Listenzeilen>(*d);
            nummern = f.nummern(*d);
        } catch (const db::Error& e) {
            // A failed query shows its error and leaves an empty list rather than the rows of the
            // previous filter.
            nummern.clear();
            melden(e);
        }
    }
    // The target row is worked out before the numbers are moved into the model. With the rows 7,
    // 12, 30 and auf 12 it is 1, with auf 99 it is 0, and with no rows -1.
    int ziel = nummern.empty() ? -1 : 0;
    if (auf != 0)
        if (const auto it = std::find(nummern.begin(), nummern.end(), auf); it != nummern.end())
            ziel = int(it - nummern.begin());
    m_liste->setzen(std::move(nummern), [this, zeilen](int zeile) {
        try {
            return zeilen ? zeilen->zeile(m_liste->satz(zeile)) : QString();
        } catch (const db::Error&) {
            return QString();  // a row the database no longer reads stays blank
        }
    });
    if (ziel >= 0)
        zeigen(ziel);
}

void Personform::filtern_person()
{
    QString t = Presse->text();
    // The finished pattern goes back into the box, since liste_fuellen() reads the search text
    // from there.
    Presse->setText(Suchmuster_bilden(t));
    // The current person must be noted before the refill replaces the rows. A person to keep takes
    // precedence over it, so each filtering moves the list back to that person.
    const qint64 vorher = aktuelle_person();
    liste_fuellen(m_a.behalten != 0 ? m_a.behalten : vorher);
    // A person chosen alone whom the search left out is no choice: OK waits for the next click.
    if (m_einzeln && m_gewaehlt && aktuelle_person() != vorher) {
        // With several persons the pick stands, because there the chosen list counts and not the
        // current row. Example for a single pick: 12 was clicked, the new filter starts at 7, so
        // OK is disabled until a row is clicked again.
        m_gewaehlt = false;
        for (QPushButton* b : OK)
            b->setEnabled(false);
    }
}

void Personform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    for (int i = 0; i < 2; ++i) {
        // Setting texts and check marks from code does not start the connected filtering of the
        // date boxes and the marker, so one call at the end is enough. The date window preset for
        // a spouse search is cleared as well.
        Presse_Datum[i]->setText(Programm::Leerdatum);
        geschlechtfilter[i]->setChecked(false);
    }
    Filtermarker->setChecked(false);
    filtern_person();
}

void Personform::datum_enter(int i)
{
    QLineEdit* box = Presse_Datum[i];
    // Completed before it is checked, so a bare year passes: "__-__-1850" becomes 01-01-1850 in
    // the from box and 31-12-1850 in the to box. A text that still is no date leaves the list
    // unfiltered and puts the focus back.
    box->setText(Datumsbox_ergaenzen(box->text(), i == 1));
    if (!Datumsbox_gueltig(box->text())) {
        Ui::ask(T(1061), Ui::OK, Ui::KeinSymbol, Meldungstitel());
        box->setFocus();
        return;
    }
    filtern_person();
}

void Personform::person_geklickt()
{
    if (!Personenliste->currentIndex().isValid())
        return;
    m_gewaehlt = true;
    for (QPushButton* b : OK)
        b->setEnabled(true);
}

void Personform::person_waehlen()
{
    const QModelIndex it = Personenliste->currentIndex();
    if (!it.isValid())
        return;
    // Return reaches this method without a click, so the pick is recorded here; done() hands over
    // no result without m_gewaehlt.
    person_geklickt();
    if (m_einzeln) {
        accept();
        return;
    }
    // The rule works on a copy, and the widget is rebuilt just when the copy changed. Nothing is
    // stored until ok() saves it.
    std::vector<Wahleintrag> w = wahl();
    // -1 is the item data of the main person from Wahlarten_bilden(). The family's "Startperson"
    // has 0, so the maximum and its question do not apply there.
    const bool haupt = Personenarten->currentData().toInt() == -1;
    if (Wahl_hinzufuegen(w, {m_liste->satz(it.row()), m_liste->text(it.row())}, haupt, m_maxhaupt, [] {
            return Ui::ask(Hauptpersonfrage, Ui::OKAbbrechen, Ui::Warnung, Meldungstitel(), 2) == Ui::ErgOK;
        })) {
        Personenwahl->clear();
        for (const Wahleintrag& e : w)
            (new QListWidgetItem(e.text, Personenwahl))->setData(Qt::UserRole, e.person);
    }
}

void Personform::wahl_entfernen(int zeile)
{
    QListWidgetItem* it = Personenwahl->item(zeile);
    if (!it)
        return;
    // The number must be read before the delete, which also takes the entry out of the widget. If
    // the filter hides that person, the list stays where it is.
    const qint64 p = it->data(Qt::UserRole).toLongLong();
    delete it;
    const std::vector<qint64>& nummern = m_liste->saetze;
    if (const auto z = std::find(nummern.begin(), nummern.end(), p); z != nummern.end()) {
        const QModelIndex i = m_liste->index(int(z - nummern.begin()));
        Personenliste->setCurrentIndex(i);
        Personenliste->scrollTo(i);
    }
}

// The row order of the widget becomes the order in which the persons are saved.
std::vector<Wahleintrag> Personform::wahl() const
{
    std::vector<Wahleintrag> w;
    for (int i = 0; i < Personenwahl->count(); ++i)
        w.push_back({Personenwahl->item(i)->data(Qt::UserRole).toLongLong(), Personenwahl->item(i)->text()});
    return w;
}

void Personform::rolle_gewechselt()
{
    // Cleared before anything else, so without a database or a role the list is empty. Changes to
    // the former role that ok() has not saved are dropped here.
    Personenwahl->clear();
    db::Database* d = kd();
    if (!d || Personenarten->currentIndex() < 0)
        return;
    try {
        // All entries are read before the first is shown, so an error leaves the list empty and
        // not half filled. An event number of 0 also gives an empty list.
        std::vector<Wahleintrag> w;
        if (m_a.modus == M::Familienform)
            w = Familienwahl_laden(*d, m_a.familie);
        else if (m_a.ereignis != 0)
            w = Rollenwahl_laden(*d, m_a.ereignis, Personenarten->currentData().toInt());
        for (const Wahleintrag& e : w)
            (new QListWidgetItem(e.text, Personenwahl))->setData(Qt::UserRole, e.person);
    } catch (const db::Error& e) {
        melden(e);
    }
}

bool Personform::ok()
{
    if (!m_gewaehlt)
        return false;
    db::Database* d = kd();
    // A single pick writes nothing here; it reaches the caller through done().
    if (d && !m_einzeln) {
        try {
            if (m_a.modus == M::Familienform)
                Familienwahl_speichern(*d, m_a.familie, wahl());
            else if (m_a.ereignis != 0 && Personenarten->currentIndex() >= 0)
                Rollenwahl_speichern(*d, m_a.ereignis, Personenarten->currentData().toInt(), wahl());
        } catch (const db::Error& e) {
            melden(e);
            // Returning before accept() keeps the dialog open with the chosen list intact, so the
            // user can try again or cancel.
            return false;
        }
    }
    accept();
    return true;
}

void Personform::reject()
{
    // Must be cleared before QDialog::reject(), which runs done(): with m_gewaehlt still set, a
    // cancelled dialog would hand over the current person and could copy a gallery. Escape comes
    // this way too.
    m_gewaehlt = false;
    m_a.modus = M::Keiner;
    QDialog::reject();
}

void Personform::done(int r)
{
    // The flag lets the caller's part run once, so a second call cannot repeat the gallery copy.
    if (!m_geschlossen) {
        m_geschlossen = true;
        if (m_gewaehlt)
            schliessen_fuer_aufrufer();
    }
    QDialog::done(r);
}

void Personform::schliessen_fuer_aufrufer()
{
    const QModelIndex it = Personenliste->currentIndex();
    // The result comes from the current row, also when several persons were gathered; those are
    // stored by ok().
    m_a.gewaehlt = it.isValid();
    m_a.person = it.isValid() ? m_liste->satz(it.row()) : 0;
    m_a.listentext = it.isValid() ? m_liste->text(it.row()) : QString();
    if (m_a.modus != M::Galerie_kopieren || !it.isValid() || !m_a.seiten || !kd())
        return;
    // The dialog disappears before the copy starts. If the copy fails, the error is shown but the
    // picked person stays in the result.
    hide();
    try {
        Galerie_kopieren(*kd(), *m_a.seiten, m_a.galerie, m_a.person);
    } catch (const db::Error& e) {
        melden(e);
    }
}

}  // namespace ZIVIR1
