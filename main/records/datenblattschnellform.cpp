/*
 * Runs the quick-entry window, a wizard of four pages: document list, document, person list,
 * person. The chosen document and person are held as numbers in m_tag[0] and m_tag[1]; the lists
 * set them, and the page loads and saves work on them. Showing a page loads it, and leaving page 2
 * or 4 sends it through speichern. During a load m_fuellt mutes the change check, and stand_merken
 * then takes the filled fields as the state later edits are measured against. Persons created here
 * are remembered in m_neue so that they can be discarded again when another person is loaded or
 * the window closes.
 */
#include "datenblattschnellform.h"

#include "schnelldokumentseite.h"
#include "schnellpersonenseite.h"

#include "ortsbox.h"
#include "filterzeile.h"
#include "personenfilter.h"

#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/filterpaare.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verwandtenleiste.h"
#include "main/reference/personform.h"

#include "base/saetze/melder.h"
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/suchzeile.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/outlookbar.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

using Datenbankmodul::kd;
}  // namespace

// The order counts: the person page is built with m_arten, so the event kinds are loaded first,
// and the two filters at the end read boxes and fill lists that assistent_bauen creates.
Datenblattschnellform::Datenblattschnellform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Datensatzfenster(QStringLiteral("Datenblattschnellform")), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(Fenstertitel(name()));
    ereignisarten_laden();
    assistent_bauen();
    assistent_verbinden();
    Sortierung->setCurrentIndex(0);
    Dokument_filtern();
    Datenblatt_filtern();
}

void Datenblattschnellform::ereignisarten_laden()
{
    // Without the event database, or when reading it fails, m_arten stays as it was constructed
    // and the window opens all the same.
    if (!m_offen.ereignisDb)
        return;
    try {
        m_arten = Ereignisarten_laden(*m_offen.ereignisDb, m_zustand.sprache);
    } catch (const db::Error&) {
    }
}

void Datenblattschnellform::assistent_bauen()
{
    Wizard = Eingelegter_Assistent(this, 8405);
    Wizard->setKnopftext(Ui::Assistent::Hilfe, T(8406));
    Wizard->setOption(QWizard::NoCancelButton, true);
    Wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    // The order of these four calls gives the pages the numbers 1 to 4 that the rest of the class
    // tests for: 1 and 2 belong to the document, 3 and 4 to the person.
    Wizard->seiteHinzufuegen(dokumentlistenseite());
    Wizard->seiteHinzufuegen(dokumentseite());
    Wizard->seiteHinzufuegen(personenlistenseite());
    Wizard->seiteHinzufuegen(personenseite());
    for (int n = 1; n <= 4; ++n) {
        // Text numbers run with the page: page 1 takes 8350 and 8360, page 4 takes 8353 and 8363.
        // New pages need texts at the matching numbers.
        Wizard->setKopf(n, T(8349 + n), T(8359 + n));
        // A final page offers Finish, so the user can end the wizard from each of the four pages.
        Wizard->seite(n)->setFinalPage(true);
        // The next button waits for a chosen document (pages 1, 2) or person (page 3).
        Wizard->setSeiteBrauchtAuswahl(n, n < 4);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);
}

void Datenblattschnellform::assistent_verbinden()
{
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Datenblattschnellform::seite_gezeigt);
    // Leaving page 2 or 4 saves it (the wizard reports the change once the new page is current).
    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, [this](int alt, int) { speichern(alt, false); });
    connect(Wizard, &Ui::Assistent::hilfeGeklickt, this, &Datenblattschnellform::hilfe);
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] {
        // Unloading deletes the window: not inside the wizard's own signal.
        QTimer::singleShot(0, this, [this] {
            // The pointer is compared as well as the name, because the main window may hold
            // another window, or none, under this name; then this one closes itself.
            if (Hauptrahmen::offen() && Hauptrahmen::offen()->fenster(name()) == this)
                Fenster_entladen(name());
            else
                close();
        });
    });
}

void Datenblattschnellform::hilfe()
{
    // The page is read before the save and the record numbers after it. Saving first means the
    // full form opens on what was just typed, provided the save went through.
    const int s = seite_aktuell();
    Datensatz_speichern(false);
    if (s == 1 || s == 2)
        Fenster_aufrufen(QStringLiteral("Dokumentenform"), 1, dokument(), 0);
    else if (s == 3 || s == 4)
        Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, person(), 0);
}

// ---- Pages ---------------------------------------------------------------------------------------------

QWidget* Datenblattschnellform::dokumentlistenseite()
{
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    auto* kopf = new QHBoxLayout;
    const Ui::Suchzeile such0({.name = QStringLiteral("Presse(0)"),
                               .knopfname = QStringLiteral("Presse_reset(0)"),
                               .tipp = T(1600),
                               .knopftipp = T(1601)});
    Presse_[0] = such0.feld();
    Presse_reset[0] = such0.knopf();
    // Mind the crossed indices: Filtermarker[1] belongs to the document list and Filtermarker[0]
    // to the person list, while Presse_, Presse_reset and Datenliste use 0 for documents and 1 for
    // persons.
    Filtermarker[1] = new QCheckBox(T(8086));
    Filtermarker[1]->setObjectName(QStringLiteral("Filtermarker(1)"));
    Sortierung = new QComboBox;
    Sortierung->setObjectName(QStringLiteral("Sortierung(0)"));
    // Each entry carries its text number as data; Dokument_filtern hands that number to
    // Dokumentfilter_abfrage as the sort order, so the entries can be rearranged without touching
    // the query.
    for (int t : {8302, 8303, 8304})
        Sortierung->addItem(T(t), t);
    kopf->addWidget(Beschriftung(T(1600), Presse_[0]));
    kopf->addWidget(Presse_[0], 1);
    kopf->addWidget(Presse_reset[0]);
    kopf->addWidget(Filtermarker[1]);
    kopf->addWidget(Sortierung);
    v->addLayout(kopf);
    Datenliste[0] = new QListWidget;
    Datenliste[0]->setObjectName(QStringLiteral("Datenliste(0)"));
    v->addWidget(Datenliste[0], 1);
    // The search text takes effect on Enter, not while typing, since the filter rewrites the box
    // with the finished pattern.
    connect(Presse_[0], &QLineEdit::returnPressed, this, &Datenblattschnellform::Dokument_filtern);
    connect(Presse_reset[0], &QAbstractButton::clicked, this, [this] { Filter_Reset(0); });
    connect(Filtermarker[1], &QCheckBox::clicked, this, &Datenblattschnellform::Dokument_filtern);
    // activated reports choices made by the user; the setCurrentIndex in the constructor does not
    // send it, so no query runs before the constructor asks for one.
    connect(Sortierung, &QComboBox::activated, this, [this] { Dokument_filtern(); });
    return s;
}

QWidget* Datenblattschnellform::dokumentseite()
{
    m_dok = new Schnelldokumentseite;
    // bearbeitet leads to aenderung_pruefen, which compares the page with its remembered state
    // instead of taking each signal as a change.
    connect(m_dok, &Ui::Eingabeseite::bearbeitet, this, &Datenblattschnellform::aenderung_pruefen);
    return m_dok;
}

QWidget* Datenblattschnellform::personenlistenseite()
{
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    auto* kopf = new QHBoxLayout;
    const Ui::Suchzeile such1({.name = QStringLiteral("Presse(1)"),
                               .knopfname = QStringLiteral("Presse_reset(1)"),
                               .tipp = T(1600),
                               .knopftipp = T(1601)});
    Presse_[1] = such1.feld();
    Presse_reset[1] = such1.knopf();
    nachsoundex = new QCheckBox(T(6335));
    nachsoundex->setObjectName(QStringLiteral("nachsoundex"));
    Filtermarker[0] = new QCheckBox(T(8086));
    Filtermarker[0]->setObjectName(QStringLiteral("Filtermarker(0)"));
    kopf->addWidget(Beschriftung(T(1600), Presse_[1]));
    kopf->addWidget(Presse_[1], 1);
    kopf->addWidget(Presse_reset[1]);
    kopf->addWidget(nachsoundex);
    kopf->addWidget(Filtermarker[0]);
    v->addLayout(kopf);

    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("Filterdatum"));
    auto* g = new QGridLayout(box);
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    // Both sexes are let through from the start; Filter_Reset ticks both boxes again as well.
    paare[0]->setzen(true, true);
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Datenblattschnellform::Datenblatt_filtern);
    for (int i = 0; i < 2; ++i) {
        // The pairs own the logic between their two boxes; the members keep direct pointers so
        // that Filter_Reset and Filterzeile_lesen can reach the boxes by index.
        geschlechtfilter[i] = paare[0]->box(i);
        Datumfilter[i] = paare[1]->box(i);
        Presse_Datum[i] = Ui::Datumsbox(Indexname("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(20414));
        // A date typed here goes through filterdatum_eingabe first, which checks it before the
        // list is filtered.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { filterdatum_eingabe(i); });
    }
    g->addWidget(geschlechtfilter[0], 0, 0);
    g->addWidget(geschlechtfilter[1], 0, 1);
    g->addWidget(Datumfilter[0], 1, 0);
    g->addWidget(Datumfilter[1], 1, 1);
    g->addWidget(Beschriftung(T(20414), Presse_Datum[0]), 0, 2, 1, 2);
    g->addWidget(Presse_Datum[0], 1, 2);
    g->addWidget(Presse_Datum[1], 1, 3);
    auto* filterzeile = new QHBoxLayout;
    filterzeile->addStretch();
    filterzeile->addWidget(box);
    v->addLayout(filterzeile);

    Datenliste[1] = new QListWidget;
    Datenliste[1]->setObjectName(QStringLiteral("Datenliste(1)"));
    // The list name is a text in fixed columns.
    Datenliste[1]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(Datenliste[1], 1);
    connect(Presse_[1], &QLineEdit::returnPressed, this, &Datenblattschnellform::Datenblatt_filtern);
    connect(Presse_reset[1], &QAbstractButton::clicked, this, [this] { Filter_Reset(1); });
    connect(nachsoundex, &QCheckBox::clicked, this, &Datenblattschnellform::Datenblatt_filtern);
    connect(Filtermarker[0], &QCheckBox::clicked, this, &Datenblattschnellform::Datenblatt_filtern);

    // Both lists are wired here, the document list too, so dokumentlistenseite must have run
    // before this method or Datenliste[0] would not exist yet.
    for (int i = 0; i < 2; ++i) {
        QListWidget* liste = Datenliste[i];
        // The row is looked up when the click arrives, because the list may have been refilled
        // since the connection was made.
        connect(liste, &QListWidget::itemClicked, this,
                [this, i, liste](QListWidgetItem* it) { liste_klick(i, liste->row(it)); });
        connect(liste, &QListWidget::itemDoubleClicked, this, [this, i](QListWidgetItem* it) {
            // The number is set outright, not toggled: the first click of the pair has already
            // gone through liste_klick and may have cleared an entry that was chosen before.
            m_tag[i] = it->data(Qt::UserRole).toLongLong();
            datenlisterefresh(i, false);
            Wizard->klicken(Ui::Assistent::Weiter);
        });
        // Qt can send this signal for a double click as well. The mouse-button test leaves that
        // case to the handler above, otherwise the wizard would go on two pages at once.
        connect(liste, &QListWidget::itemActivated, this, [this, i](QListWidgetItem* it) {
            // Enter: the current entry is chosen and the wizard goes on.
            if (QApplication::mouseButtons() != Qt::NoButton)
                return;
            m_tag[i] = it->data(Qt::UserRole).toLongLong();
            datenlisterefresh(i, false);
            if (m_tag[i] > 0)
                Wizard->klicken(Ui::Assistent::Weiter);
        });
    }
    return s;
}

QWidget* Datenblattschnellform::personenseite()
{
    // The page receives m_arten when it is built, so event kinds loaded later would not be passed
    // on by this class.
    m_person = new Schnellpersonenseite(m_arten);
    Schnellpersonenseite* const p = m_person;
    connect(p, &Ui::Eingabeseite::bearbeitet, this, &Datenblattschnellform::aenderung_pruefen);
    for (int r = 0; r < 6; ++r) {
        // A place typed and made a record on leaving the box is an edit of the page.
        Ortsbox_einrichten(p->Ortsangabe[r], *this, [p] { p->aenderung_melden(); });
        // The row is captured by value: the handler runs long after the loop has ended and needs
        // its own r.
        connect(p->Lebenslaufimage[r], &QToolButton::clicked, this, [this, r] { Lebenslaufimage_klick(r); });
    }
    connect(p->Ankerperson, &QToolButton::clicked, this, &Datenblattschnellform::Ankerperson_klick);
    // Queued: the load refills the bar, which removes the list that sent the click.
    connect(
        p->Personen, &Ui::OutlookBar::eintragGeklickt, this,
        [this](int, int, const QString& k) {
            // The save comes before the switch because Datenblatt_speichern writes to the person
            // in m_tag[1]; with the order reversed the edits would land on the relative just
            // clicked.
            Datensatz_speichern(false);
            m_tag[1] = k.toLongLong();
            Datenblatt_laden(m_tag[1]);
        },
        Qt::QueuedConnection);
    return p;
}

// ---- Members of the record-window contract ---------------------------------------------------------

unsigned Datenblattschnellform::faehigkeiten() const
{
    return F_Speichern | F_Anlegen | F_FilterReset;
}

int Datenblattschnellform::seite_aktuell() const
{
    return Wizard->aktuelleSeite();
}
void Datenblattschnellform::seite_setzen(int s)
{
    Wizard->setAktuelleSeite(s);
}
qint64 Datenblattschnellform::dokument() const
{
    return m_tag[0];
}
qint64 Datenblattschnellform::person() const
{
    return m_tag[1];
}

QLineEdit* Datenblattschnellform::Presse() const
{
    // Gives the search box of the half the user is in: on page 2 that is still the box of the
    // document list, on page 4 that of the person list.
    return Presse_[seite_aktuell() >= 3 ? 1 : 0];
}

Ui::Eingabeseite* Datenblattschnellform::eingabeseite(int s) const
{
    // Pages 2 and 4 are the two that hold editable fields. For the list pages the result is
    // nullptr, which seite_geaendert reads as unchanged.
    if (s == 2)
        return m_dok;
    if (s == 4)
        return m_person;
    return nullptr;
}

bool Datenblattschnellform::seite_geaendert(int s) const
{
    const Ui::Eingabeseite* p = eingabeseite(s);
    return p && p->geaendert();
}

void Datenblattschnellform::aenderung_pruefen()
{
    // While a load sets the fields they report edits too; without this test loading a record would
    // mark it as changed.
    if (m_fuellt)
        return;
    // The flag follows the comparison in both directions, so a text typed and typed back switches
    // saving off again. As used here, Speichern_Status(0, 0) reads the flag, (-1, 0) raises it and
    // (0, -1) clears it.
    const bool g = seite_geaendert(seite_aktuell());
    if (g != Speichern_Status(0, 0))
        Speichern_Status(g ? -1 : 0, g ? 0 : -1);
}

void Datenblattschnellform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    // The wizard fills the main window; queued, since the frame is being shown.
    QTimer::singleShot(0, this, [this] {
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
    });
    // The window can be shown more than once; UniqueConnection keeps a second show from connecting
    // the slot again. It works because the slot is a member function, not a lambda.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(rahmen, &QMdiSubWindow::windowStateChanged, this, &Datenblattschnellform::rahmen_zustand, Qt::UniqueConnection);
}

void Datenblattschnellform::rahmen_zustand(Qt::WindowStates alt, Qt::WindowStates neu)
{
    // Another window of the main window became active (not a message box or another program).
    if ((alt & Qt::WindowActive) && !(neu & Qt::WindowActive) && window()->isActiveWindow())
        Form_Deactivate();
}

void Datenblattschnellform::Form_Deactivate()
{
    // m_deaktiviert stops a second run while the first is still saving, since the save can open a
    // message and the window state may change meanwhile. After entladen the save is already done.
    if (m_deaktiviert || m_geschlossen)
        return;
    m_deaktiviert = true;
    Datensatz_speichern(false);
    m_deaktiviert = false;
}

bool Datenblattschnellform::event(QEvent* e)
{
    // The opener hands over document, person and step as properties, "Schritt" last.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == QByteArrayLiteral("Schritt"))
        aufruf_uebernehmen();
    return Datensatzfenster::event(e);
}

void Datenblattschnellform::aufruf_uebernehmen()
{
    // Runs when "Schritt" arrives, so the two record numbers must be set as properties before it.
    // A missing or zero step is clamped to page 1, a step of 9 to page 4.
    m_tag[0] = property("Datenliste0").toLongLong();
    m_tag[1] = property("Datenliste1").toLongLong();
    const int s = std::clamp(property("Schritt").toInt(), 1, 4);
    // If the wanted page is already current there is no page change to load it, so seite_gezeigt
    // is called directly.
    if (seite_aktuell() == s)
        seite_gezeigt(s);
    else
        seite_setzen(s);
}

void Datenblattschnellform::seite_gezeigt(int s)
{
    // Save starts switched off because the page is about to be loaded fresh; the kept-edits branch
    // below can switch it on again. Search is offered on the two list pages.
    if (Hauptrahmen* c = Hauptrahmen::offen()) {
        c->knopfAktiv(QStringLiteral("neu"), true);
        c->knopfAktiv(QStringLiteral("save"), false);
        c->knopfAktiv(QStringLiteral("suchen"), s == 1 || s == 3);
    }
    // Page 4 is loaded unless it still holds edits that could not be saved for this very person.
    // With m_ungespeichert 12 and m_tag[1] 12 the fields stay as typed; with m_tag[1] 15 person 15
    // is loaded and the kept edits are dropped.
    if (s == 1)
        datenlisterefresh(0);
    else if (s == 2)
        Dokument_laden(m_tag[0]);
    else if (s == 3)
        datenlisterefresh(1);
    else if (s == 4 && (m_ungespeichert == 0 || m_ungespeichert != m_tag[1]))
        Datenblatt_laden(m_tag[1]);
    else if (s == 4)
        aenderung_pruefen();  // the kept edits are still to be saved
    // Set after the loads, from the number of the half the page belongs to: pages 1 and 2 look at
    // the document, 3 and 4 at the person. Zero means nothing is chosen.
    Wizard->setAuswahl(m_tag[s >= 3 ? 1 : 0] != 0);
    if (s >= 3 && m_tag[1] != 0)
        neumenue_person();
    statuszeile();
}

void Datenblattschnellform::Befehle_nachstellen()
{
    if (seite_aktuell() >= 3 && m_tag[1] != 0)
        neumenue_person();
}

void Datenblattschnellform::neumenue_person()
{
    db::Database* d = kd();
    if (!d)
        return;
    try {
        // The menu is set up from the chosen person's parents and sex. If the person is not there
        // or the read fails, the menu stays as it was.
        if (const auto e = Saetze::Personen::eltern(*d, m_tag[1]))
            Neumenue_einrichten(QStringLiteral("Datenblattschnellform_Person"), e->vater, e->mutter, e->geschlecht);
    } catch (const db::Error&) {
    }
}

// ---- Lists -------------------------------------------------------------------------------------------

void Datenblattschnellform::liste_fuellen(int index, const Abfrage& a)
{
    // The query is kept so that datenlisterefresh can run it again after a save or a new record
    // without rebuilding it from the filter boxes.
    m_abfrage[index] = a;
    QListWidget* l = Datenliste[index];
    l->clear();
    db::Database* d = kd();
    // An empty query is possible before the first filter has run; the list then simply stays
    // empty.
    if (!d || a.sql.isEmpty())
        return;
    try {
        std::optional<Saetze::Personen::Listenzeilen> zeilen;  // persons' list names as the user reads them
        // Built for the person list alone. Whether it is set also decides the text below: persons
        // get their line by number, documents show column 1 of the query.
        if (index != 0)
            zeilen.emplace(*d);
        db::Statement q(*d, a.sql);
        // Statement parameters count from 1, the values from 0: a.werte[0] goes to parameter 1.
        for (std::size_t i = 0; i < a.werte.size(); ++i)
            q.bind(int(i + 1), a.werte[i]);
        while (q.step()) {
            // Passing the list as parent appends the entry at once, so the query's order is the
            // order on screen.
            auto* it = new QListWidgetItem(zeilen ? zeilen->zeile(q.integer(0)) : textzahl::trim(q.text(1)), l);
            // The record number travels with the entry; clicks and the marking in
            // datenlisterefresh go by it, not by the row.
            it->setData(Qt::UserRole, q.integer(0));
        }
    } catch (const db::Error& e) {
        // Entries read before the error stay in the list, so after this message it may be
        // incomplete.
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Meldungstitel());
    }
}

// Rebuilds the marking of a list from m_tag and, if lesen is set, its entries from the kept query.
// Pass false when just the choice has changed, which saves running the query again.
void Datenblattschnellform::datenlisterefresh(int index, bool lesen)
{
    QListWidget* l = Datenliste[index];
    // A disabled list means a refresh is already under way, and a nested call is dropped.
    // isEnabledTo(this) looks at the list relative to the window, so the window being disabled as
    // a whole, as in Ankerperson_klick, does not count.
    if (!l->isEnabledTo(this))
        return;
    l->setEnabled(false);
    // The menu for relatives is emptied first and set up again further down if a person is still
    // chosen.
    Neumenue_einrichten(QString(), 0, 0, QString());
    if (lesen)
        liste_fuellen(index, m_abfrage[index]);
    l->clearSelection();
    // If the chosen record is filtered out no row is marked, but m_tag keeps its number, so the
    // choice outlives a change of filter.
    for (int i = 0; i < l->count(); ++i)
        if (m_tag[index] > 0 && l->item(i)->data(Qt::UserRole).toLongLong() == m_tag[index]) {
            l->setCurrentRow(i);
            l->scrollToItem(l->item(i));
        }
    if (index == 1 && m_tag[1] > 0)
        neumenue_person();
    l->setEnabled(true);
    l->setFocus();
    // The wizard's next button depends on the list of the current half. Refreshing the persons
    // while page 1 or 2 is shown must not touch it: there the left side is false and the right
    // side true.
    if ((seite_aktuell() >= 3) == (index == 1))
        Wizard->setAuswahl(m_tag[index] != 0);
    statuszeile();
}

void Datenblattschnellform::liste_klick(int index, int zeile)
{
    QListWidget* l = Datenliste[index];
    if (!l->isEnabledTo(this) || zeile < 0 || zeile >= l->count())
        return;
    const qint64 n = l->item(zeile)->data(Qt::UserRole).toLongLong();
    // A click on the entry already chosen takes the choice back: with 7 chosen, clicking 7 gives 0
    // and clicking 9 gives 9.
    m_tag[index] = n == m_tag[index] ? 0 : n;
    datenlisterefresh(index, false);
}

void Datenblattschnellform::Dokument_filtern()
{
    setCursor(Qt::WaitCursor);
    // The finished pattern is written back, so the user sees what is searched: "abc" becomes
    // "*abc*", an empty box "*". Running it again leaves the text as it is.
    const QString muster = Schnellmuster(Presse_[0]->text());
    Presse_[0]->setText(muster);
    // The new query is stored first; datenlisterefresh then runs it from m_abfrage.
    m_abfrage[0] = Dokumentfilter_abfrage(muster, Filtermarker[1]->isChecked(), Sortierung->currentData().toInt());
    datenlisterefresh(0);
    unsetCursor();
}

void Datenblattschnellform::Datenblatt_filtern()
{
    setCursor(Qt::WaitCursor);
    const QString muster = Schnellmuster(Presse_[1]->text());
    Presse_[1]->setText(muster);
    // All filter controls of the page are read together here, so each of their signals can lead to
    // this one method.
    m_abfrage[1] = Personenfilter_abfrage(
        Filterzeile_lesen(muster, nachsoundex, Filtermarker[0], geschlechtfilter, Datumfilter, Presse_Datum));
    datenlisterefresh(1);
    unsetCursor();
}

void Datenblattschnellform::Filter_Reset()
{
    Filter_Reset(seite_aktuell() >= 3 ? 1 : 0);
}

void Datenblattschnellform::Filter_Reset(int index)
{
    // clear and setChecked do not send the returnPressed and clicked signals that Presse_,
    // Filtermarker and nachsoundex are wired to, so the query runs once, at the end of each
    // branch.
    if (index == 0) {
        Presse_[0]->clear();
        Filtermarker[1]->setChecked(false);
        Dokument_filtern();
        return;
    }
    Presse_[1]->clear();
    Filtermarker[0]->setChecked(false);
    nachsoundex->setChecked(false);
    for (int i = 0; i < 2; ++i) {
        Datumfilter[i]->setChecked(false);
        // Back to the blank date, not to an empty text.
        Presse_Datum[i]->setText(Programm::Leerdatum);
        geschlechtfilter[i]->setChecked(true);
    }
    Datenblatt_filtern();
}

void Datenblattschnellform::filterdatum_eingabe(int i)
{
    // A readable date is written back in the form Filterdatum_eingabe returns, then the list is
    // filtered. An unreadable one leaves the list as it is and puts the user back into the box.
    if (const auto t = Filterdatum_eingabe(Presse_Datum[i]->text())) {
        Presse_Datum[i]->setText(*t);
        Datenblatt_filtern();
    } else {
        Ui::ask(T(1061), Ui::OK, Ui::KeinSymbol, Meldungstitel());
        Presse_Datum[i]->setFocus();
    }
}

void Datenblattschnellform::statuszeile()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    db::Database* d = kd();
    if (!c)
        return;
    // The bar is cleared first, so that without a choice, without a record or after a read error
    // it does not go on showing the previous record.
    c->statusbaranzeige(1, 0, 0, 0, 0, QString());
    const int index = seite_aktuell() >= 3 ? 1 : 0;
    if (!d || m_tag[index] <= 0)
        return;
    try {
        // The index picks the table as well: 0 reads the stamps from Dokument, 1 from Daten.
        const auto s = Saetze::Satz::stempel(*d, index == 0 ? QStringLiteral("Dokument") : QStringLiteral("Daten"), m_tag[index]);
        if (!s)
            return;
        c->statusbaranzeige(1, Datenliste[index]->count(), m_tag[index], s->erfasst, s->geaendert, QString());
    } catch (const db::Error&) {
    }
}

// ---- The document page -------------------------------------------------------------------------

void Datenblattschnellform::Dokument_laden(qint64 n)
{
    // Muted until the fields are filled, so that clearing and setting them does not count as
    // editing.
    m_fuellt = true;
    m_dok->Dokumentname->clear();
    m_dok->Dokumententext->clear();
    Schnelldokument dok;
    if (db::Database* d = kd()) {
        try {
            dok = Schnelldokument_laden(*d, n);
        } catch (const db::Error&) {
        }
    }
    // A missing document, a failed read and a missing database end alike: dok keeps its defaults
    // and the page stays empty and locked.
    m_dok->Dokumentname->setEnabled(dok.gefunden);
    m_dok->Dokumententext->setEnabled(dok.gefunden);
    m_dok->Toolbar->setEnabled(dok.gefunden);
    if (dok.gefunden) {
        Ui::RTF_laden(*m_dok->Dokumententext, dok.text);
        m_dok->Dokumentname->setText(dok.listentext);
        // Taken over just when the document was found; otherwise m_tag[0] keeps its former value.
        m_tag[0] = n;
        m_dok->Dokumententext->setFocus();
    }
    Neumenue_einrichten(QString(), 0, 0, QString());
    m_fuellt = false;
    // Must follow the filling: this state is what later edits are compared with.
    m_dok->stand_merken();
}

void Datenblattschnellform::Dokument_speichern()
{
    db::Database* d = kd();
    if (!d)
        return;
    Schnelldokument_speichern(*d, m_tag[0], m_dok->Dokumentname->text(), m_dok->Dokumententext->textRTF());
    // Not reached when the save throws. The error goes up to speichern, and the page still counts
    // as changed.
    m_dok->stand_merken();
}

// ---- The person page ---------------------------------------------------------------------------

void Datenblattschnellform::neue_personen_verwerfen(qint64 ausser)
{
    // Goes through the persons made in this window and removes those Neue_Person_verwerfen agrees
    // to discard, sparing `ausser`. Walking backwards also keeps the lower indices valid when an
    // entry is erased.
    db::Database* d = kd();
    if (!d)
        return;
    const Saetze::Melderquelle quelle(this);
    // The last made first: a wife made for a new man is linked to him until she goes.
    for (std::size_t i = m_neue.size(); i-- > 0;) {
        const qint64 p = m_neue[i].person;
        if (p == ausser)
            continue;
        try {
            // A person that was not discarded, or whose removal failed, stays in m_neue and is
            // tried again at the next load.
            if (!Neue_Person_verwerfen(*d, m_neue[i]))
                continue;
        } catch (const db::Error&) {
            continue;
        }
        m_neue.erase(m_neue.begin() + std::ptrdiff_t(i));
        // The chosen person may be the one just removed; its number must not be used for loading
        // or saving any more.
        if (m_tag[1] == p)
            m_tag[1] = 0;
    }
}

void Datenblattschnellform::verlassen()
{
    // First discards what can be discarded, then forgets the rest: persons left after that stay in
    // the database and are no longer candidates for removal.
    neue_personen_verwerfen();
    m_neue.clear();
}

void Datenblattschnellform::Datenblatt_laden(qint64 n)
{
    // n is spared: a new person whose page is loaded again would otherwise be removed just before
    // being read.
    neue_personen_verwerfen(n);
    // Loading replaces the fields, so edits kept back after a failed save end here.
    m_ungespeichert = 0;
    m_fuellt = true;
    Schnellblatt b;
    if (db::Database* d = kd()) {
        try {
            b = Schnellblatt_laden(*d, n, m_tag[0]);
        } catch (const db::Error&) {
            b = Schnellblatt{};
        }
    }
    // Without the person the fields show the defaults of Schnellblatt and are locked, so the page
    // cannot be filled in for nobody.
    const bool an = b.gefunden;
    for (int k = 0; k < 5; ++k) {
        m_person->Namen[k]->setText(b.namen[k]);
        m_person->Namen[k]->setEnabled(an);
    }
    for (QRadioButton* r : m_person->Persongeschlecht)
        r->setEnabled(an);
    // Option 2 is the unknown sex; it also serves when no person is found.
    m_person->Persongeschlecht[an ? b.geschlecht : 2]->setChecked(true);
    m_person->personengeschlechtrahmen->setVisible(an);
    m_person->Ankerperson->setEnabled(an);
    for (int r = 0; r < 6; ++r) {
        const Schnellzeile& z = b.zeilen[size_t(r)];
        // The button carries the event number of its row. Lebenslaufimage_klick opens that event,
        // and Datenblatt_speichern hands the number back to the save.
        m_person->Lebenslaufimage[r]->setProperty("Tag", z.ereignis);
        m_person->Lebenslaufimage[r]->setToolTip(z.ereignis > 0 ? T(8372) : QString());
        m_person->Lebenslaufimage[r]->setCursor(z.ereignis > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_person->Lebenslaufimage[r]->setVisible(an);
        m_person->Datumlebenslauf[r]->setText(z.datum);
        m_person->ca[r]->setText(z.ca);
        m_person->Ortsangabe[r]->setText(z.ort_text);
        // The place's record number is kept beside its visible text; the save reads both.
        Feld_tag_setzen(m_person->Ortsangabe[r], z.ort);
        m_person->Kurztext[r]->setText(z.kurztext);
        for (QWidget* w : {static_cast<QWidget*>(m_person->Datumlebenslauf[r]), static_cast<QWidget*>(m_person->ca[r]),
                           static_cast<QWidget*>(m_person->Ortsangabe[r]), static_cast<QWidget*>(m_person->Kurztext[r])})
            w->setEnabled(an);
        // A proof ties an event to a document, so without a loaded document the box is locked and
        // unticked.
        m_person->Docverknuepfung[r]->setEnabled(an && b.dokument);
        m_person->Docverknuepfung[r]->setChecked(an && b.dokument && z.beleg);
    }
    // In the marriage row the short text is the spouse's text, and the field carries the spouse's
    // number. Changing one without the other would show one person and save another.
    Feld_tag_setzen(m_person->Kurztext[Schnellzeile_Ehe], b.ehepartner);
    // The spouse as loaded is kept apart from the one in the field, so that the save receives both
    // the old and the new one.
    m_ehepartner_geladen = b.ehepartner_geladen;
    // Held for the save, which needs to know which box each word came from.
    m_woerter = b.woerter;
    m_person->Ankerperson->setProperty("Tag", b.ehepartner_geladen);
    m_person->Docdatenblattverknuepfung->setEnabled(an && b.dokument);
    m_person->Docdatenblattverknuepfung->setChecked(an && b.dokument && b.person_beleg);
    m_person->Docname->setText(b.dokumentname);
    m_person->Docname->setVisible(an && b.dokument);
    m_person->Docpic->setVisible(an && b.dokument);
    if (an) {
        Neumenue_einrichten(QStringLiteral("Datenblattschnellform_Person"), b.vater, b.mutter, b.geschlecht_text);
        Verwandtenleiste_fuellen(*m_person->Personen, n, 0, 0, 0);
        // Set just when the person was found; a failed load leaves the former number.
        m_tag[1] = n;
    } else {
        Neumenue_einrichten(QString(), 0, 0, QString());
        Verwandtenleiste_fuellen(*m_person->Personen, 0, 0, 0, 0);
    }
    m_fuellt = false;
    // Has to come after all fields are set, including spouse and proofs, or the page would count
    // as changed right after loading.
    m_person->stand_merken();
    statuszeile();
}

void Datenblattschnellform::Datensatz_speichern(bool ohneFrage)
{
    speichern(seite_aktuell(), ohneFrage);
}

void Datenblattschnellform::speichern(int s, bool ohneFrage)
{
    // s is the page to save and not necessarily the current one: on a page change the wizard is
    // already on the new page. The list pages have nothing to save.
    if (s != 2 && s != 4)
        return;
    // a field typed in and typed back, a place box left as it was: nothing to ask about
    if (Speichern_Status(0, 0) && !seite_geaendert(s))
        Speichern_Status(0, -1);
    // The question comes before the write; if it says no, the method ends without touching the
    // database.
    if (!Datensatz::Speicherabfrage(*this, m_zustand, ohneFrage))
        return;
    try {
        if (s == 2) {
            Dokument_speichern();
            // The list shows the document's list text, which may just have been changed.
            datenlisterefresh(0);
        } else {
            Datenblatt_speichern();
        }
    } catch (const db::Error& e) {
        // Errors of both saves end here as a message, so callers such as the page change or
        // closing go on.
        Ui::ask(Sprachemodul::Text_holen(20001) + QLatin1Char('\n') + e.text, Ui::OK, Ui::Stopp, Meldungstitel());
    }
}

void Datenblattschnellform::Datenblatt_speichern()
{
    db::Database* d = kd();
    if (!d || m_tag[1] == 0)
        return;
    // Every date box reads what was typed into it (a save from the toolbar leaves no box); one it
    // cannot read keeps the edits unsaved, also when the page is left.
    if (!Ui::Datumsboxen_uebernehmen(this)) {
        // Remembering the person makes seite_gezeigt leave the fields alone when page 4 comes
        // back, instead of loading the stored data over the edits.
        m_ungespeichert = m_tag[1];
        aenderung_pruefen();
        return;
    }
    // The page is collected into a fresh Schnellblatt. What is not a visible field, such as event
    // numbers, place and spouse numbers, comes from the tags and members set by Datenblatt_laden.
    Schnellblatt b;
    for (int k = 0; k < 5; ++k)
        b.namen[k] = m_person->Namen[k]->text();
    for (int r = 0; r < 6; ++r) {
        Schnellzeile& z = b.zeilen[size_t(r)];
        z.ereignis = m_person->Lebenslaufimage[r]->property("Tag").toLongLong();
        z.datum = m_person->Datumlebenslauf[r]->text();
        z.ca = m_person->ca[r]->text();
        // Number and typed text go along together, since a text can stand in the box without
        // belonging to a record.
        z.ort = Feld_tag(m_person->Ortsangabe[r]);
        z.ort_text = textzahl::trim(m_person->Ortsangabe[r]->text());
        z.kurztext = m_person->Kurztext[r]->text();
        z.beleg = m_person->Docverknuepfung[r]->isChecked();
    }
    b.ehepartner = Feld_tag(m_person->Kurztext[Schnellzeile_Ehe]);
    b.ehepartner_geladen = m_ehepartner_geladen;
    b.woerter = m_woerter;
    b.person_beleg = m_person->Docdatenblattverknuepfung->isChecked();
    Schnellspeicherung s;
    s.person = m_tag[1];
    s.dokument = m_tag[0];
    // Two flags carry three states: with both false the middle option is chosen, which is female.
    s.maennlich = m_person->Persongeschlecht[0]->isChecked();
    s.unbekannt = m_person->Persongeschlecht[2]->isChecked();
    // Both questions are passed as functions because the save finds out itself whether they are
    // needed, and asks them while it runs.
    s.datumsfolge_trotzdem = [](int) { return Ui::ask(T(8356), Ui::OKAbbrechen, Ui::Stopp, Meldungstitel(), 2) == Ui::ErgOK; };
    s.namen_uebernehmen = [] { return Ui::ask(T(8355), Ui::JaNein, Ui::Fragezeichen, Meldungstitel()) == Ui::ErgJa; };
    const Schnellbericht r = Schnellblatt_speichern(*d, b, s, Speicheroptionen_laden(*d, m_zustand, m_offen), m_arten);
    if (r.stand == Schnellstand::Datum_unlesbar) {
        // Nothing was written: the edits stay unsaved, also when the page is left.
        m_ungespeichert = m_tag[1];
        aenderung_pruefen();
        Ui::ask(T(1614), Ui::OK, Ui::KeinSymbol, Meldungstitel());
        // The save may have been started by leaving the page; focus goes to the unreadable row
        // just when the person page is still the one shown.
        if (seite_aktuell() == 4)
            m_person->Datumlebenslauf[r.zeile]->setFocus();
        return;
    }
    if (r.stand == Schnellstand::Nicht_gefunden) {
        Ui::ask(T(39750).arg(m_tag[1]), Ui::OK, Ui::Stopp, Meldungstitel());
        return;
    }
    // What remains is the save cancelled at the date-order question. The state is not remembered
    // as saved, so the edits still count as changes.
    if (r.stand != Schnellstand::Gespeichert)
        return;
    m_ungespeichert = 0;
    m_person->stand_merken();
    for (int i = 0; i < 6; ++i) {
        // Rows that had no event may have received one. Its number must go onto the button, or the
        // next save would hand in 0 for an event that already exists.
        m_person->Lebenslaufimage[i]->setProperty("Tag", b.zeilen[size_t(i)].ereignis);
        m_person->Lebenslaufimage[i]->setCursor(b.zeilen[size_t(i)].ereignis > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // datenlisterefresh returns at once on a disabled list, so the list is enabled first to make
    // sure the changed name shows.
    Datenliste[1]->setEnabled(true);
    datenlisterefresh(1);
    Jahrestage_suchen();
}

// ---- New records ---------------------------------------------------------------------------------

void Datenblattschnellform::datensatz_anlegen(const QString& typ)
{
    db::Database* d = kd();
    if (!d)
        return;
    // Open edits are saved before anything is created, because the new record takes over the page
    // and the chosen number.
    Datensatz_speichern(false);
    const int s = seite_aktuell();
    try {
        // The page decides what is made: a document on pages 1 and 2, a person or relative on
        // pages 3 and 4, where typ says which.
        if (s <= 2) {
            QString geschlecht;
            const qint64 n = Datensatz::neuer_Satz(this, m_zustand, m_offen, QStringLiteral("Dokument"), geschlecht);
            unsetCursor();
            if (n == 0)
                return;
            m_tag[0] = n;
            datenlisterefresh(0);
            seite_setzen(2);
            m_dok->Dokumententext->setFocus();
            return;
        }
        const qint64 p = m_tag[1];
        const qint64 ehepartner = Feld_tag(m_person->Kurztext[Schnellzeile_Ehe]);
        qint64 gemacht = 0;
        // gemacht notes the number of a person really created. Schnell_anlegen may return an
        // existing relative without calling this function, and gemacht then stays 0.
        const auto erzeugen = [this, &gemacht](const QString& geschlecht) {
            QString g = geschlecht;
            return gemacht = Datensatz::neuer_Satz(this, m_zustand, m_offen, QStringLiteral("Datenblatt"), g);
        };
        const qint64 t = Schnell_anlegen(*d, p, ehepartner, typ, m_tag[0], erzeugen);
        unsetCursor();
        if (t == 0)
            return;
        // The filter is cleared because the new person might not match it and would be missing
        // from the list. This first refresh still marks the old person; the one after setting
        // m_tag[1] marks the new one.
        Filter_Reset(1);
        m_tag[1] = t;
        datenlisterefresh(1);
        // From page 3 the page change loads the person. On page 4 there is no change, so the load
        // is called directly.
        if (seite_aktuell() != 4)
            seite_setzen(4);
        else
            Datenblatt_laden(t);
        // A new spouse shows the person as spouse of the marriage row.
        if ((typ == QLatin1String("Ehemann") || typ == QLatin1String("Ehefrau")) && ehepartner == 0 && t != p)
            m_person->gespeichertes_zeigen([&] {
                // The page now shows t, so its marriage row names p, the person the spouse was
                // made for. Number and text are set together, as on loading.
                Feld_tag_setzen(m_person->Kurztext[Schnellzeile_Ehe], p);
                m_person->Kurztext[Schnellzeile_Ehe]->setText(Ehepartnertext(*d, p));
            });
        // Remembered just when the person was created by this call and is still the one shown.
        // With typ "Vater" and an existing father, t is his number and gemacht is 0, so he is not
        // put up for discarding.
        if (gemacht == t && m_tag[1] == t)
            m_neue.push_back(Neue_Person_merken(*d, t));
        m_person->Namen[0]->setFocus();
    } catch (const db::Error& e) {
        unsetCursor();
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Meldungstitel());
    }
}

// ---- Spouse, events, closing --------------------------------------------------------------------

void Datenblattschnellform::Ankerperson_klick()
{
    if (m_tag[1] == 0)
        return;
    // The window is locked while the picker is open, so that the person the choice is meant for
    // cannot change underneath it.
    setEnabled(false);
    Personwahlauftrag a;
    a.modus = Personwahlmodus::Kurzeingabeehepartner;
    a.auslassen = m_tag[1];
    a.behalten = Feld_tag(m_person->Kurztext[Schnellzeile_Ehe]);
    // The picker gets what stands in the fields now, saved or not.
    a.vornamen = m_person->Namen[0]->text();
    a.nachnamen = m_person->Namen[1]->text();
    a.maennlich = m_person->Persongeschlecht[0]->isChecked();
    a.unbekannt = m_person->Persongeschlecht[2]->isChecked();
    // Rows 0 to 4 are birth to burial; row 5, the occupation, is not a life date and is left out.
    for (int r = 0; r < 5; ++r)
        a.lebensdaten[r] = m_person->Datumlebenslauf[r]->text();
    const Personwahlauftrag e = Personwahl_oeffnen(a);
    // A cancelled choice, no person, the person itself and a forbidden relative all leave the
    // marriage row as it is.
    if (e.gewaehlt && e.person != 0 && e.person != m_tag[1] && ehepartner_erlaubt(e.person)) {
        Feld_tag_setzen(m_person->Kurztext[Schnellzeile_Ehe], e.person);
        if (db::Database* d = kd())
            m_person->Kurztext[Schnellzeile_Ehe]->setText(Ehepartnertext(*d, e.person));
        // The fields were set by program, so the page is told of the edit explicitly. The link in
        // the database follows with the next save.
        m_person->aenderung_melden();
    }
    setEnabled(true);
}

bool Datenblattschnellform::ehepartner_erlaubt(qint64 kandidat)
{
    db::Database* d = kd();
    // When the rule cannot be checked, for want of a database or after an error, the candidate is
    // refused.
    if (!d)
        return false;
    try {
        // No descendant or ancestor of the person becomes its spouse: the picker's rule and text.
        const Verwandtenpruefung pr = Verwandten_pruefen(*d, m_tag[1], kandidat, Verwandtenart::Ehepartner);
        // Zero means the pair is allowed; another value is the number of the text to show, which
        // takes the candidate's name first and the person's second.
        if (const int text = Verwandtenverbot_text(pr, Verwandtenart::Ehepartner)) {
            const auto name = [d](qint64 p) {
                // The list name is laid out in fixed columns; simplified() reduces its runs of
                // blanks to single ones for use in a sentence.
                return Saetze::Personen::gezeigter_listname(*d, p).value_or(QString()).simplified();
            };
            Ui::ask(T(text).arg(name(kandidat), name(m_tag[1])), Ui::OK, Ui::Warnung, Meldungstitel());
            return false;
        }
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Meldungstitel());
        return false;
    }
    return true;
}

void Datenblattschnellform::Lebenslaufimage_klick(int r)
{
    // The number comes from the last load or save. A row without an event has 0 and brings the
    // message instead.
    const qint64 e = m_person->Lebenslaufimage[r]->property("Tag").toLongLong();
    if (e > 0)
        Fenster_aufrufen(QStringLiteral("EreignisseForm"), 1, e, 0);
    else
        Ui::ask(T(8374), Ui::OK, Ui::Warnung, Meldungstitel());
}

void Datenblattschnellform::entladen()
{
    // Hiding and closing both lead here, often one after the other; the first call does the work.
    if (m_geschlossen)
        return;
    // Set before the save, so that a window change caused by the save's own message does not start
    // another save through Form_Deactivate.
    m_geschlossen = true;
    Datensatz_speichern(false);
    // After the save, so that what was typed for a new person is stored before it is decided
    // whether that person is discarded.
    neue_personen_verwerfen();
    m_neue.clear();
    QString t = QStringLiteral("Schnelleingabe:");
    if (db::Database* d = kd()) {
        try {
            // If the chosen person has just been discarded m_tag[1] is 0, and the entry may keep
            // the bare prefix.
            if (const auto l = Saetze::Personen::listname(*d, m_tag[1]))
                t += *l;
        } catch (const db::Error&) {
        }
    }
    // Page and both numbers are handed over together, the same three values aufruf_uebernehmen
    // takes when the window is opened.
    Navigation_speichern(m_offen, t, name(), seite_aktuell(), m_tag[0], m_tag[1]);
}

void Datenblattschnellform::closeEvent(QCloseEvent* e)
{
    entladen();
    Datensatzfenster::closeEvent(e);
}

// When the parent itself has become invisible, this window was merely hidden along with it and
// stays loaded; with no parent, or a visible one, the hiding is meant for this window.
void Datenblattschnellform::hideEvent(QHideEvent* e)
{
    // The main window unloads its windows by hiding them.
    if (!parentWidget() || parentWidget()->isVisible())
        entladen();
    Datensatzfenster::hideEvent(e);
}

void Schnellerfassung_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // Windows are built later, on request, and the function keeps the addresses of zustand and
    // offen; both must outlive the registration. The name has to match the one the constructor
    // passes to Datensatzfenster.
    Fenster_registrieren(
        QStringLiteral("Datenblattschnellform"),
        [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Datenblattschnellform(*z, *o); });
}

}  // namespace ZIVIR1
