/*
 * Runs the quick event entry on a real row of the database: anfangen creates a scratch event, and
 * the sentence preview and the person chooser work on that row while the dialog is open. m_n holds
 * its number, and 0 means there is nothing to save or discard. speichern checks the dates and
 * hands over to ereignisupdate or geschichteupdate, which set m_bleiben when the dialog must stay
 * open. A family save turns the scratch row into the record; a world-history save inserts into
 * another database and drops the scratch row afterwards. Cancel and the destructor remove what is
 * left through ablegen.
 */
#include "kurzeingabeform.h"

#include "ereignisse.h"
#include "personform.h"

#include "main/core/verknuepfungsfeld.h"
#include "main/core/anzeige.h"
#include "main/core/ehepartnerfragen_dialog.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verwandtenleiste.h"

#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <algorithm>

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {
using Datenbankmodul::kd;
using Sprachemodul::T;
const QString& titel()
{
    return Programm::zustand().titel;
}
void melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
}

// The duplicate check of a save, with the dates as the codec reads the boxes: the other event of
// the same kind and dates when the user answers Cancel at text 3712, else nullopt.
std::optional<Doppeltes_ereignis> doppelt_abgelehnt(db::Database& d, const Kurzeingabe_werte& w, qint64 ausser)
{
    const auto von = Ereignis_datum_lesen(w.von_box);
    const auto bis = Ereignis_datum_lesen(w.bis_box);
    // An unreadable date is not treated as a duplicate; the write that follows rejects it.
    if (!von || !bis)
        return std::nullopt;
    // The search must leave out the entry's own row, which may already hold the same kind and
    // dates.
    const auto x = Doppeltes_ereignis_suchen(d, w.art, von->first, bis->first, ausser);
    if (x && Ui::ask(T(3712) + x->listentext, Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return x;
    return std::nullopt;
}

}  // namespace

QLabel* Bis_beschriftung(QLineEdit* bis)
{
    auto* l = new QLabel(T(25701));
    l->setObjectName(QStringLiteral("bis_Ereignis"));
    // The buddy lets the label's shortcut key move the focus to the to box.
    l->setBuddy(bis);
    return l;
}

// Starts empty but reserves the width of a long weekday name, so the row does not shift when a day
// appears.
QLabel* Wochentag_beschriftung(int i)
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("Wochentag_Ereignis(%1)").arg(i));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Donnerstag")));
    return l;
}

// One job for the whole program, created on first use.
Kurzeingabeauftrag& kurzeingabeauftrag()
{
    static Kurzeingabeauftrag a;
    return a;
}

// The order counts: the kinds are loaded before the kind box is filled from them, and anfangen
// comes last because it writes a row from all the controls.
Kurzeingabeform::Kurzeingabeform(Kurzeingabe_aufrufer aufrufer, qint64 person, const QString& titeltext, QWidget* parent)
    : QDialog(parent), m_aufrufer(aufrufer), m_person(person)
{
    setObjectName(QStringLiteral("Kurzeingabeform"));
    setWindowTitle(titeltext);
    // Kept for done, which uses it to decide whether the save status has to be set back.
    m_flag = Speichern_Status(0, 0);
    // Save and Cancel are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (DM::offen().ereignisDb) {
        try {
            // Failing to read the kinds does not stop the dialog; m_arten then stays as it was
            // constructed.
            m_arten = Ereignisarten_laden(*DM::offen().ereignisDb, Programm::zustand().sprache);
        } catch (const db::Error&) {
        }
    }
    // A world-history event has no reason, no persons and no typed links.
    const bool geschichte = aufrufer == Kurzeingabe_aufrufer::Geschichte;

    // Left: the event's fields; right: its persons and its typed links.
    auto* oben = new QHBoxLayout;
    oben->addLayout(felder_bauen(geschichte), 1);
    auto* rechts = new QVBoxLayout;
    personen_bauen(*rechts, person, geschichte);
    quellen_bauen(*rechts, geschichte);
    oben->addLayout(rechts);

    auto* l = new QVBoxLayout(this);
    l->addLayout(oben, 1);
    l->addLayout(knoepfe_bauen());
    // Smaller for the world history, where the right column is hidden.
    resize(geschichte ? 640 : 860, geschichte ? 440 : 520);
    anfangen(person);
}

// r is the next free row: a label is placed at r, and its field at r++ ends the row. The helpers
// create the member widgets, so each must run before its widget is placed.
QGridLayout* Kurzeingabeform::felder_bauen(bool geschichte)
{
    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(Beschriftung(3720, artliste_bauen()), r, 0);
    g->addWidget(Ereignis_art_liste, r++, 1);
    // Built ahead of the label, which takes the first date box as an argument.
    QHBoxLayout* daten = daten_bauen();
    g->addWidget(Beschriftung(3719, datum_Ereignis[0]), r, 0);
    g->addLayout(daten, r++, 1);
    grund_bauen(*g, r++, geschichte);
    QHBoxLayout* ortzeile = ort_bauen();
    g->addWidget(Beschriftung(1070, Ort), r, 0);
    g->addLayout(ortzeile, r++, 1);
    g->addWidget(Beschriftung(1615, kurztext_bauen()), r, 0);
    g->addWidget(Kurztext, r++, 1);

    autocaption = new QLabel;
    autocaption->setObjectName(QStringLiteral("autocaption"));
    autocaption->setWordWrap(true);
    autocaption->setFrameShape(QFrame::StyledPanel);
    // Room for two lines from the start, so the fields below do not jump when the sentence wraps.
    autocaption->setMinimumHeight(2 * autocaption->fontMetrics().lineSpacing() + 6);
    autocaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->addWidget(autocaption, r++, 0, 1, 2);

    QVBoxLayout* memo = memo_bauen();
    g->addWidget(Beschriftung(3705, memotext), r, 0, Qt::AlignTop);
    g->addLayout(memo, r++, 1);
    g->setColumnStretch(1, 1);
    // r already points past the text box, so r - 1 is its row: seven rows from 0 to 6 leave r at
    // 7. That row takes the spare height.
    g->setRowStretch(r - 1, 1);
    return g;
}

QComboBox* Kurzeingabeform::artliste_bauen()
{
    Ereignis_art_liste = new QComboBox;
    Ereignis_art_liste->setObjectName(QStringLiteral("Ereignis_art_liste"));
    Ereignisartenliste_anzeigen(Ereignis_art_liste, Ereignisartenliste_fuellen(m_arten, 0), Ereignisbilder());
    if (Ereignis_art_liste->count() > 0)
        Ereignis_art_liste->setCurrentIndex(0);
    // The activated signal reports only a choice by the user. The sentence is built first because
    // the row's list text contains it; the other way round the row would keep the sentence of the
    // former kind.
    connect(Ereignis_art_liste, &QComboBox::activated, this, [this] {
        Autotext_bilden();
        zeile_schreiben();
    });
    return Ereignis_art_liste;
}

// For the world history the box is hidden but still created, because werte reads it for every
// caller.
void Kurzeingabeform::grund_bauen(QGridLayout& g, int zeile, bool geschichte)
{
    Ereignisgrund = new QLineEdit;
    Ereignisgrund->setObjectName(QStringLiteral("Ereignisgrund"));
    Ereignisgrund->setMaxLength(255);
    Ereignisgrund->setToolTip(T(5773));
    Grundlabel = Beschriftung(3722, Ereignisgrund);
    Grundlabel->setObjectName(QStringLiteral("Grundlabel"));
    g.addWidget(Grundlabel, zeile, 0);
    g.addWidget(Ereignisgrund, zeile, 1);
    connect(Ereignisgrund, &QLineEdit::textEdited, this, [this] { Autotext_bilden(); });
    if (geschichte)
        for (QWidget* w : std::initializer_list<QWidget*>{Grundlabel, Ereignisgrund})
            w->hide();
}

QLineEdit* Kurzeingabeform::kurztext_bauen()
{
    Kurztext = new QLineEdit;
    Kurztext->setObjectName(QStringLiteral("Kurztext"));
    Kurztext->setMaxLength(255);
    Kurztext->setToolTip(T(5740));
    Kurztext->installEventFilter(this);
    connect(Kurztext, &QLineEdit::textEdited, this, [this] {
        // Only this field sets the mark that makes reject ask before typed text is thrown away.
        m_getippt = true;
        Autotext_bilden();
    });
    return Kurztext;
}

QHBoxLayout* Kurzeingabeform::daten_bauen()
{
    auto* daten = new QHBoxLayout;
    // Created before the loop, since both date boxes are tied to this one qualifier box.
    ca = Qualifizierungsbox_anlegen();
    daten->addWidget(ca);
    for (int i = 0; i < 2; ++i) {
        datum_Ereignis[i] = Ui::Datumsbox(i == 0 ? QStringLiteral("datum_Ereignis(0)") : QStringLiteral("datum_Ereignis(1)"));
        datum_Ereignis[i]->setToolTip(T(5734) + u'\n' + T(32423));
        Ui::Qualifizierungsbox_setzen(datum_Ereignis[i], ca);
        datum_Ereignis[i]->setFixedWidth(datum_Ereignis[i]->fontMetrics().horizontalAdvance(QStringLiteral("__-__-________")) +
                                         16);
        Wochentag_Ereignis[i] = Wochentag_beschriftung(i);
        if (i == 1)
            daten->addWidget(Bis_beschriftung(datum_Ereignis[1]));
        daten->addWidget(datum_Ereignis[i]);
        daten->addWidget(Wochentag_Ereignis[i]);
        // The index is captured by value, because the loop variable is gone by the time the signal
        // arrives. The check runs when the box is left or Enter is pressed, not on every key.
        connect(datum_Ereignis[i], &QLineEdit::editingFinished, this, [this, i] { datum_pruefen(i); });
    }
    daten->addStretch();
    return daten;
}

QHBoxLayout* Kurzeingabeform::ort_bauen()
{
    auto* ortzeile = new QHBoxLayout;
    Ort = new Verweisfeld;
    Ort->setObjectName(QStringLiteral("Ort"));
    Ort->setToolTip(T(1045));
    // The filter remembers the place before a change, completes it after a key and creates it on
    // leaving; see eventFilter.
    Ort->installEventFilter(this);
    ortzeile->addWidget(Ort, 1);
    Ortanker = Plusknopf("Ortanker");
    ortzeile->addWidget(Ortanker);
    connect(Ortanker, &QToolButton::clicked, this, [this] { Ortanker_klick(); });
    return ortzeile;
}

QVBoxLayout* Kurzeingabeform::memo_bauen()
{
    memotext = new rtf::RichTextBox;
    memotext->setObjectName(QStringLiteral("memotext"));
    memotext->setToolTip(T(8021));
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Ui::RTF_Leiste_verbinden(*memotext, *Toolbar);
    auto* memo = new QVBoxLayout;
    // No gap, so the tool bar sits directly on the text it formats.
    memo->setSpacing(0);
    memo->addWidget(Toolbar);
    memo->addWidget(memotext, 1);
    return memo;
}

// The bar stays empty here; Personen_fuellen needs the scratch event, which does not exist yet.
void Kurzeingabeform::personen_bauen(QVBoxLayout& rechts, qint64 person, bool geschichte)
{
    Personen = new Ui::OutlookBar;
    Personen->setObjectName(QStringLiteral("Personen"));
    Personen->setProperty("Tag", person);
    Personen->setMinimumWidth(Personen->fontMetrics().horizontalAdvance(QStringLiteral("Hauptperson Ammerbach")) + 24);
    Personen->setFrameShape(QFrame::StyledPanel);
    Personen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Ankerperson = Plusknopf("Ankerperson");
    auto* personenkopf = new QHBoxLayout;
    auto* personenlabel = Beschriftung(3704, Personen);
    personenkopf->addWidget(personenlabel, 1);
    personenkopf->addWidget(Ankerperson);
    rechts.addLayout(personenkopf);
    rechts.addWidget(Personen, 3);
    connect(Ankerperson, &QToolButton::clicked, this, [this] { personen_waehlen(); });
    if (geschichte)
        for (QWidget* w : std::initializer_list<QWidget*>{personenlabel, Personen, Ankerperson})
            w->hide();
}

// Lists the pending links, which belong to no event until the save copies them to the new one.
void Kurzeingabeform::quellen_bauen(QVBoxLayout& rechts, bool geschichte)
{
    Quellenliste = new QTreeWidget;
    Quellenliste->setObjectName(QStringLiteral("Quellenliste"));
    Quellenliste->setHeaderHidden(true);
    Quellenliste->setRootIsDecorated(false);
    Quellenanker = Plusknopf("Quellenanker");
    Quellenlisteloeschen = new QToolButton;
    Quellenlisteloeschen->setObjectName(QStringLiteral("Quellenlisteloeschen"));
    Quellenlisteloeschen->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Quellenlisteloeschen->setToolTip(T(3723));
    auto* quellenkopf = new QHBoxLayout;
    auto* quellenlabel = Beschriftung(3718, Quellenliste);
    quellenkopf->addWidget(quellenlabel, 1);
    quellenkopf->addWidget(Quellenanker);
    quellenkopf->addWidget(Quellenlisteloeschen);
    rechts.addLayout(quellenkopf);
    rechts.addWidget(Quellenliste, 2);
    connect(Quellenanker, &QToolButton::clicked, this, [this] { Quellenanker_klick(); });
    connect(Quellenlisteloeschen, &QToolButton::clicked, this, [this] { Quellenliste_loeschen(); });
    if (geschichte)
        for (QWidget* w : std::initializer_list<QWidget*>{quellenlabel, Quellenliste, Quellenanker, Quellenlisteloeschen})
            w->hide();
}

QHBoxLayout* Kurzeingabeform::knoepfe_bauen()
{
    // No default button: Enter in a box does not save.
    auto* b = new QHBoxLayout;
    b->addStretch();
    auto* s = new QPushButton(T(3708));
    s->setObjectName(QStringLiteral("Speichern"));
    s->setToolTip(T(3710));
    // Push buttons in a QDialog are auto-default unless told otherwise, so this has to be switched
    // off for both buttons.
    s->setAutoDefault(false);
    // Kept as a member because anfangen stores the scratch event's number in its Tag property.
    Speichern = s;
    auto* c = new QPushButton(T(57));
    c->setObjectName(QStringLiteral("Cancel"));
    c->setToolTip(T(3711));
    c->setAutoDefault(false);
    b->addWidget(s);
    b->addWidget(c);
    connect(s, &QPushButton::clicked, this, [this] { speichern(); });
    // reject is virtual, so the click runs this class's version with its question and clean-up,
    // not the plain one.
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

void Kurzeingabeform::anfangen(qint64 person)
{
    // Activation: the pending typed links, the scratch event, its sentence and its persons.
    db::Database* d = kd();
    // Without a database m_n stays 0, and speichern then refuses to save.
    if (!d)
        return;
    // With the setting on, links still pending are offered again. Otherwise they are deleted,
    // because the next save would attach whatever is pending to its event.
    if (INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Quellenauto"), QStringLiteral("0")) == QLatin1String("1"))
        Quellenliste_laden();
    else
        Quellenliste_loeschen();
    try {
        m_n = Kurzereignis_anlegen(*d, person,
                                   textzahl::ganz64(textzahl::val(INI::lesen(
                                       QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1")))));
    } catch (const db::Error& e) {
        // The dialog still opens after this error, but with m_n at 0 it has no row to work on.
        melden(e);
        return;
    }
    Speichern->setProperty("Tag", m_n);
    // The sentence and the person bar are built from the scratch row, so the row is written first.
    zeile_schreiben();
    Autotext_bilden();
    Personen_fuellen();
    datum_Ereignis[0]->setFocus();
}

Kurzeingabeform::~Kurzeingabeform()
{
    // A dialog that goes without Save or Cancel leaves no scratch event behind.
    ablegen();
}

Kurzeingabe_werte Kurzeingabeform::werte() const
{
    Kurzeingabe_werte w;
    // Keys in the list may carry the letter I: "I12" gives kind 12. No selection, or a key that is
    // no number, gives 0.
    w.art = Ereignis_art_liste->currentIndex() < 0
                ? 0
                : Ereignis_art_liste->currentData(Ereignisart_Schluesselrolle).toString().remove(QChar(u'I')).toInt();
    w.level = Kurzeingabe_level(m_arten, w.art);
    w.von_box = datum_Ereignis[0]->text();
    w.bis_box = datum_Ereignis[1]->text();
    w.ca = ca->text();
    // Both forms of the place are collected: the family event stores the record number, the world
    // history the text.
    w.ort = Feld_tag(Ort);
    w.ort_text = Ort->text();
    w.text_rtf = memotext->textRTF();
    // Trimmed, so a text of nothing but blanks or line breaks counts as empty.
    w.text_leer = memotext->text().trimmed().isEmpty();
    w.kurztext = Kurztext->text();
    w.grund = Ereignisgrund->text();
    w.artname = Ereignis_art_liste->currentText();
    // Taken from the label, so it is only as fresh as the last Autotext_bilden. Code that changes
    // a field must rebuild the sentence before it saves.
    w.satz = autocaption->text();
    return w;
}

void Kurzeingabeform::zeile_schreiben()
{
    ereignisrsupdaten(m_n);
}

// Number 0 means that there is no scratch event, so there is no row to write.
void Kurzeingabeform::ereignisrsupdaten(qint64 nnr)
{
    db::Database* d = kd();
    if (!d || nnr == 0)
        return;
    try {
        Kurzereignis_schreiben(*d, nnr, werte());
    } catch (const db::Error&) {
        // An unreadable date box: the row keeps what it had; the box reports it when left.
        return;
    }
    // Reached only when the row was really written.
    Jahrestage_suchen();
}

// Needs the scratch event. Only the kind is written to the row, which works even while a date is
// half typed; after an error the label keeps its former sentence.
void Kurzeingabeform::Autotext_bilden()
{
    db::Database* d = kd();
    if (!d || m_n == 0)
        return;
    QString ort = textzahl::trim(Ort->text());
    int art = 0;
    try {
        // The kind is read from the row, which the kind box keeps current.
        Kurzereignis_art_setzen(*d, m_n, werte().art);
        // Place, reason and short text are handed over from the boxes, because typing in them
        // rebuilds the sentence without writing the row.
        autocaption->setText(Ereignistext_bilden(*d, m_arten, m_n, m_person, Modus_Kurztext, ort,
                                                 textzahl::trim(Ereignisgrund->text()), textzahl::trim(Kurztext->text()), art));
    } catch (const db::Error&) {
    }
}

void Kurzeingabeform::Personen_fuellen()
{
    Verwandtenleiste_fuellen(*Personen, m_person, m_n, 0, -1);
    // Room for a person's name and both dates under the icon.
    const QSize feld(Personen->minimumWidth() - 24, 32 + 3 * Personen->fontMetrics().lineSpacing() + 8);
    // Some pages may not be lists and are skipped. The larger height wins, so a list that already
    // has taller cells keeps them: at a line spacing of 15 the cell needs 32 + 45 + 8 = 85 pixels.
    for (int i = 0; i < Personen->count(); ++i)
        if (auto* l = qobject_cast<QListWidget*>(Personen->widget(i)))
            l->setGridSize(QSize(feld.width(), std::max(feld.height(), l->gridSize().height())));
}

void Kurzeingabeform::personen_waehlen()
{
    // The chooser reads the scratch event (Speichern's Tag) with its current kind and edits the
    // persons of one of the kind's roles.
    zeile_schreiben();
    // Keeps the entry from being changed while the chooser works on the same row.
    setEnabled(false);
    Personwahlauftrag a;
    a.modus = Personwahlmodus::Kurzeingabeform;
    a.ereignis = m_n;
    a.behalten = m_person;
    Personwahl_oeffnen(a);
    // The chooser may have changed the participants in the database, so bar and sentence are made
    // anew from there.
    Personen_fuellen();
    Autotext_bilden();
    setEnabled(true);
}

void Kurzeingabeform::Ortanker_klick()
{
    Ortauswahl_oeffnen(*Ort, objectName(), windowTitle(), m_n);
    // The sentence contains the place, which the chooser may have replaced.
    Autotext_bilden();
}

void Kurzeingabeform::Quellenliste_laden()
{
    if (db::Database* d = kd())
        try {
            // The member function hides the free function of the same name, hence the namespace in
            // front. Owner 0 stands for links that are still pending.
            Quellenliste_anzeigen(Quellenliste, ZIVIR1::Quellenliste_laden(*d, 0, QStringLiteral("E")));
        } catch (const db::Error&) {
        }
}

void Kurzeingabeform::Quellenanker_klick()
{
    Auswahlauftrag a;
    a.titel = QStringLiteral("Neues Ereignis");
    a.quellentab = QStringLiteral("E");
    a.formen = objectName();
    // The job travels through a shared variable, so it is set before the window opens and emptied
    // directly afterwards; otherwise the next window to look at it would find this one.
    auswahlauftrag() = a;
    Fenster_aufrufen(QStringLiteral("Quellenform"), 0, 0, 0);
    auswahlauftrag() = {};
    Quellenliste_laden();
}

// Empties the stored pending links as well as the list. Clearing only the display would let the
// next save copy links the user can no longer see.
void Kurzeingabeform::Quellenliste_loeschen()
{
    Quellenliste->clear();
    if (db::Database* d = kd())
        try {
            Saetze::Verknuepfungen::vorgemerkte_verwerfen(*d, QStringLiteral("E"));
        } catch (const db::Error& e) {
            melden(e);
        }
}

// Every event is passed on to the base class, so the boxes still handle their keys and focus
// changes themselves.
bool Kurzeingabeform::eventFilter(QObject* o, QEvent* e)
{
    if (o == Kurztext && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) {
        // The caption goes in as it stands, whatever characters it holds.
        Kurztext->insert(windowTitle());
        Autotext_bilden();
    } else if (o == Ort && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress)) {
        // The filter sees a key press before the box does, so the place is remembered as it was
        // before the change.
        Ortsangabe_merken(*Ort);
    } else if (o == Ort && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A held key sends repeated releases; only the final one starts the completion.
        if (!k->isAutoRepeat())
            AllgemeineModule::Eingabe_vervollstaendigen(*Ort, Saetze::Satzart::Ort, AllgemeineModule::Tastencode(*k));
    } else if (o == Ort && e->type() == QEvent::FocusOut) {
        // A context menu or another application is no leaving; nor is the dialog closing.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && isVisible()) {
            // A typed place is dealt with before the sentence is rebuilt, so the sentence uses the
            // text the box ends up with.
            Ort_anlegen(*Ort);
            Autotext_bilden();
        }
    }
    return QDialog::eventFilter(o, e);
}

bool Kurzeingabeform::datum_pruefen(int i)
{
    const QString t = datum_Ereignis[i]->text();
    // Cleared first, so a date that has become unreadable or incomplete does not keep the weekday
    // of the former one.
    Wochentag_Ereignis[i]->clear();
    // The box has read itself and said what is wrong with a date it cannot hold.
    if (!Ereignis_datum_lesen(t))
        return false;
    // A date with unknown parts, such as a year alone, is valid but has no weekday.
    if (Ereignis_datum_vollstaendig(t))
        Wochentag_Ereignis[i]->setText(Wochentag_holen(t));
    return true;
}

// May be called repeatedly, as m_n is 0 after a save or a successful removal. After an error m_n
// keeps its number, so the destructor tries once more.
void Kurzeingabeform::ablegen()
{
    if (m_n == 0)
        return;
    if (db::Database* d = kd())
        try {
            Kurzereignis_verwerfen(*d, m_n);
        } catch (const db::Error& e) {
            melden(e);
            return;
        }
    m_n = 0;
}

// accept ends in done, so the save status is handled there as it is after Cancel.
void Kurzeingabeform::schliessen()
{
    QDialog::accept();
}

bool Kurzeingabeform::speichern()
{
    // Reset on each attempt, because a failed one leaves it set and would keep the dialog open for
    // good.
    m_bleiben = false;
    if (!kd() || m_n == 0)
        return false;
    // A date the codec cannot read stops the save: nothing is stored over it.
    if (!Ui::Datumsboxen_uebernehmen(this))
        return false;
    // Stops at the first box that cannot be read and puts the focus there, so the user lands on
    // the date to correct.
    for (int i = 0; i < 2; ++i)
        if (!datum_pruefen(i)) {
            Ui::ask(T(1082), Ui::OK, Ui::Warnung, titel());
            datum_Ereignis[i]->setFocus();
            return false;
        }
    if (m_aufrufer == Kurzeingabe_aufrufer::Geschichte)
        geschichteupdate();
    else
        ereignisupdate();
    if (m_bleiben)
        return false;
    if (m_aufrufer == Kurzeingabe_aufrufer::Geschichte)
        ablegen();  // the scratch event only served the dialog
    schliessen();
    return true;
}

// Returns in one of three states: m_bleiben set and the scratch event still there, the scratch
// event dropped in favour of an existing one, or the event saved. In the last two m_n is 0.
void Kurzeingabeform::ereignisupdate()
{
    db::Database* d = kd();
    if (!d || m_n == 0) {
        m_bleiben = true;
        return;
    }
    const Kurzeingabe_werte w = werte();
    const auto von = Ereignis_datum_lesen(w.von_box);
    if (!von) {
        m_bleiben = true;
        return;
    }
    try {
        if (const auto x = doppelt_abgelehnt(*d, w, m_n)) {
            // If the person already takes part in the other event there is nothing to ask: the
            // answer stays No and only the scratch event is removed.
            const bool dabei = m_person != 0 && Saetze::Verknuepfungen::nimmt_teil(*d, x->satz, m_person, QStringLiteral("D"));
            int antwort = Ui::ErgNein;
            if (!dabei) {
                // Yes adds the person to the existing event, No just drops the new entry, and
                // Cancel returns to the dialog with nothing changed.
                antwort = Ui::ask(T(3713), Ui::JaNeinAbbrechen, Ui::Fragezeichen, titel(), 3);
                if (antwort == Ui::ErgAbbrechen) {
                    m_bleiben = true;
                    return;
                }
            }
            // Yes: the person joins the existing event; the scratch event goes in every case.
            db::Transaction t(*d);
            if (antwort == Ui::ErgJa)
                Ereignis_teilnehmer_sichern(*d, x->satz, m_person);
            // In the same transaction as the joining, so a failure cannot leave the person joined
            // and the scratch event still there.
            Kurzereignis_verwerfen(*d, m_n);
            t.commit();
            // Only after the commit: if that fails, the dialog must still know its scratch event.
            m_n = 0;
            // Reports the existing event when the person joined it, and 0 when nothing was stored.
            m_gespeichert = antwort == Ui::ErgJa && m_person != 0 ? x->satz : 0;
            return;
        }
        // Birth or death: the person's date, after a question when one is stored.
        bool datum_setzen = false;
        if (m_person != 0 && (w.art == 1 || w.art == 5)) {
            const db::Value alt = Saetze::Personen::lebensdatum(*d, m_person, w.art == 1);
            datum_setzen = true;
            // An empty date and one in the year 4000 both count as not stored and are filled
            // without a question.
            if (!alt.isNull() && Datum_aus_Serial(alt.toDouble()).year() != 4000) {
                const QString text = Datumtext(alt.toDouble(), u'-');
                datum_setzen =
                    Ui::ask(T(25700) + QStringLiteral("\r\r") + text, Ui::OKAbbrechen, Ui::Stopp, titel(), 2) == Ui::ErgOK;
            }
        }
        // When the user refuses to replace a stored date, person 0 is passed: the event is saved
        // and the birth or death date stays as it was.
        Kurzereignis_speichern(*d, m_n, w, datum_setzen ? m_person : 0, von->first, von->second);
    } catch (const db::Error& e) {
        // Nothing of the save was written; the dialog stays with the scratch event.
        melden(e);
        m_bleiben = true;
        return;
    }
    Jahrestage_suchen();
    Ehepartnerfragen_Dialog fragen(this);
    try {
        // Works on the event just committed, so it comes after the save and before m_n is cleared.
        // An error here does not undo the event.
        Ehepartner_verknuepfen(*d, m_n, fragen);
    } catch (const db::Error&) {
    }
    m_gespeichert = m_n;
    m_n = 0;
    // Only a data sheet shows these dates, and only with a person is there something to refresh.
    // An error leaves the save valid.
    if (m_aufrufer == Kurzeingabe_aufrufer::Datenblatt && m_datenblatt && m_person != 0)
        try {
            Datenblatt_auffrischen(*d, m_person, *m_datenblatt);
        } catch (const db::Error&) {
        }
}

void Kurzeingabeform::geschichteupdate()
{
    // The target is the world-history database, not the one that holds the scratch event.
    db::Database* g = DM::offen().geschichteDb.get();
    if (!g) {
        m_bleiben = true;
        return;
    }
    const Kurzeingabe_werte w = werte();
    try {
        if (doppelt_abgelehnt(*g, w, 0)) {
            Ui::ask(T(3714), Ui::JaNein, Ui::Fragezeichen, titel());
            return;
        }
        // Inserts a new row from the entry's values; the scratch event is left for speichern to
        // remove.
        m_gespeichert = Geschichtsereignis_schreiben(*g, w);
    } catch (const db::Error& e) {
        melden(e);
        m_bleiben = true;
    }
}

// Save and Cancel both pass through here, so the status is set back however the dialog ends.
void Kurzeingabeform::done(int r)
{
    // The entry saves itself: the place box's type-ahead leaves the caller's record unchanged.
    if (!m_flag)
        Speichern_Status(0, -1);
    QDialog::done(r);
}

void Kurzeingabeform::reject()
{
    // The question comes before anything is deleted: without OK the dialog goes on with its
    // scratch event intact. Escape takes this way too.
    if (m_getippt && Ui::ask(T(130), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return;
    ablegen();
    QDialog::reject();
}

}  // namespace ZIVIR1
