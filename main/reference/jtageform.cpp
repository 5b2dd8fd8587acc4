/*
 * Fills one window with a day's anniversaries and turns a double-click on a line into a jump to
 * the record behind it. The lines come from the Jahrestage_ functions as a text and a number;
 * fuellen stores the number in the list item, and doppelklick reads it back and has Jahrestag_ziel
 * turn it into a target. Showing the window runs Form_Activate, which refills the three lists for
 * heute, while a check box refills only the list it belongs to. The start-up setting is written on
 * closing or, failing that, on destruction, and m_entladen keeps it from being written twice.
 */
#include "jtageform.h"

#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// One function shared by all windows of this class, created on first use so that setSprung can be
// called at any time. While it is empty, doppelklick uses the normal openers.
std::function<void(const Jahrestag_sprung&)>& sprung()
{
    static std::function<void(const Jahrestag_sprung&)> s;
    return s;
}

// The literals are read as Latin-1, so section, key and default must stay plain ASCII in a UTF-8
// source.
QString ini(const char* abschnitt, const char* schluessel, const char* vorgabe)
{
    return INI::ini_lesen(Programm::programmIni(), QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel),
                          QString::fromLatin1(vorgabe));
}

// The fixed-pitch font keeps dates and names aligned in columns. With tipp 0 the list gets no tool
// tip. The list has no parent yet; the layout it is added to takes care of that.
QListWidget* liste(const char* name, int tipp = 0)
{
    auto* l = new QListWidget;
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (tipp)
        l->setToolTip(T(tipp));
    return l;
}

QCheckBox* kasten(const char* name, int text)
{
    auto* k = new QCheckBox(T(text));
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

}  // namespace

void Jtageform::setSprung(std::function<void(const Jahrestag_sprung&)> s)
{
    sprung() = std::move(s);
}

QLabel* Jtageform::datumsfeld()
{
    Datumpanel = new QLabel;
    Datumpanel->setObjectName(QStringLiteral("Satzpanel"));
    Datumpanel->setFrameShape(QFrame::StyledPanel);
    QFont f = Datumpanel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Datumpanel->setFont(f);
    // Measured with the enlarged bold font, not the label's former one, so the date is not cut
    // off: a 10 point font has become 14 points here.
    Datumpanel->setMinimumHeight(QFontMetrics(f).height() + 10);
    return Datumpanel;
}

QGroupBox* Jtageform::personenrahmen()
{
    Personenframe = new QGroupBox(T(3402));
    Personenframe->setObjectName(QStringLiteral("Personenframe"));
    auto* p = new QVBoxLayout(Personenframe);
    Personenliste = liste("Personenliste");
    p->addWidget(Personenliste, 1);
    auto* pk = new QHBoxLayout;
    nur_lebend = kasten("nur_lebend", 3405);
    naechste_Tage = kasten("naechste_Tage", 3406);
    pk->addWidget(nur_lebend);
    pk->addStretch();
    pk->addWidget(naechste_Tage);
    p->addLayout(pk);
    return Personenframe;
}

QGroupBox* Jtageform::namenstagerahmen()
{
    Namenstageframe = new QGroupBox(T(3403));
    Namenstageframe->setObjectName(QStringLiteral("Namenstageframe"));
    auto* n = new QVBoxLayout(Namenstageframe);
    Namenstageliste = liste("Namenstageliste");
    n->addWidget(Namenstageliste, 1);
    // The sample line has the form of a real one (day, two blanks, a long name) and is measured in
    // the list's own fixed font, so ordinary names fit without scrolling sideways.
    Namenstageframe->setMinimumWidth(
        Namenstageliste->fontMetrics().horizontalAdvance(QStringLiteral("00.00.  Bartholomäus Maximilian")) + 40);
    return Namenstageframe;
}

QGroupBox* Jtageform::geschichtsrahmen()
{
    Geschichtsframe = new QGroupBox(T(3404));
    Geschichtsframe->setObjectName(QStringLiteral("Geschichtsframe"));
    auto* g = new QVBoxLayout(Geschichtsframe);
    Geschichtstageliste = liste("Geschichtstageliste");
    g->addWidget(Geschichtstageliste, 1);
    auto* gk = new QHBoxLayout;
    // The index matters: jtage_Ereignisse reads box 0 for the family events and box 1 for the
    // world history.
    Ereignis_DB[0] = kasten("Ereignis_DB(0)", 3407);
    Ereignis_DB[1] = kasten("Ereignis_DB(1)", 3408);
    gk->addWidget(Ereignis_DB[0]);
    gk->addStretch();
    gk->addWidget(Ereignis_DB[1]);
    g->addLayout(gk);
    return Geschichtsframe;
}

// Builds the controls but fills no list; that waits for the first show event, so heute can still
// be set to another day after construction.
Jtageform::Jtageform(Datenbankmodul::Offen& offen) : Datensatzfenster(QStringLiteral("Jtageform")), m_offen(offen)
{
    setWindowTitle(T(3401));
    auto* l = new QVBoxLayout(this);
    l->addWidget(datumsfeld());
    auto* oben = new QHBoxLayout;
    oben->addWidget(personenrahmen(), 3);
    oben->addWidget(namenstagerahmen(), 1);
    l->addLayout(oben, 3);
    l->addWidget(geschichtsrahmen(), 2);
    Jahrestagestart = kasten("Jahrestagestart", 2256);
    Jahrestagestart->setToolTip(T(2254));
    l->addWidget(Jahrestagestart);

    // Loading: both event sources on, the start-up setting, today.
    Ereignis_DB[0]->setChecked(true);
    Ereignis_DB[1]->setChecked(true);
    // The default "1" switches the box on when the setting has never been stored.
    Jahrestagestart->setChecked(ini("Ansicht", "Jahrestage", "1") == QLatin1String("1"));

    // The clicked signal fires only for the user, so setting a box from code starts no database
    // search.
    connect(nur_lebend, &QCheckBox::clicked, this, [this] { jtage_Personen(); });
    connect(naechste_Tage, &QCheckBox::clicked, this, [this] { jtage_Personen(); });
    for (QCheckBox* k : Ereignis_DB)
        connect(k, &QCheckBox::clicked, this, [this] { jtage_Ereignisse(); });
    connect(Geschichtstageliste, &QListWidget::itemClicked, this, [this] { ereignis_geklickt(); });
    connect(Personenliste, &QListWidget::itemDoubleClicked, this, [this] { doppelklick(Jahrestagliste_art::Personen); });
    connect(Namenstageliste, &QListWidget::itemDoubleClicked, this, [this] { doppelklick(Jahrestagliste_art::Namenstage); });
    connect(Geschichtstageliste, &QListWidget::itemDoubleClicked, this, [this] { doppelklick(Jahrestagliste_art::Ereignisse); });

    Fenster_vorbereiten(*this);
    if (Hauptrahmen* c = Hauptrahmen::offen())
        c->statusbaranzeige(1, 0, 0, 0, 0, QString());
    setEnabled(true);
}

// The check box can still be read here, since child widgets are deleted by the base class
// destructor, which runs after this body.
Jtageform::~Jtageform()
{
    // Unloaded with the other windows (no close event): the setting is kept all the same.
    if (!m_entladen)
        INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Jahrestage"),
                           Jahrestagestart->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Row i of the widget shows zeilen[i]. ereignis_geklickt relies on this when it uses a row number
// as an index into m_ereignisse, so no line may be skipped or sorted here.
void Jtageform::fuellen(QListWidget* l, const Jahrestagliste& zeilen)
{
    l->clear();
    for (const Jahrestagzeile& z : zeilen) {
        auto* it = new QListWidgetItem(z.text);
        it->setData(Qt::UserRole, z.daten);
        l->addItem(it);
    }
}

void Jtageform::jtage_Personen()
{
    db::Database* d = m_offen.offen() ? m_offen.kd.get() : nullptr;
    if (!d)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The setting is in years and the search counts 365 days for each: the default 80 reaches
        // back 29200 days from heute for persons without a death date.
        const int jahre = textzahl::ganz(textzahl::val(ini("Ereignisse", "Lebenserwartung", "80")));
        fuellen(Personenliste, Jahrestage_Personen(*d, heute, nur_lebend->isChecked(), naechste_Tage->isChecked(), jahre));
    } catch (const db::Error&) {
        // The error ends here with an empty list, so control still reaches the call below that
        // takes the wait cursor away.
        Personenliste->clear();
    }
    QApplication::restoreOverrideCursor();
}

void Jtageform::jtage_Namen()
{
    // Cleared before anything can fail: without a name database, or after an error, the list is
    // empty and shows no names of another day.
    Namenstageliste->clear();
    if (db::Database* n = m_offen.namenDb.get())
        try {
            fuellen(Namenstageliste, Jahrestage_Namen(*n, heute));
        } catch (const db::Error&) {
        }
}

// A source that is switched off or not open is passed as null and left out. The result is kept in
// m_ereignisse because a later click needs the lines to find the neighbour of a separator.
void Jtageform::jtage_Ereignisse()
{
    db::Database* d = m_offen.offen() ? m_offen.kd.get() : nullptr;
    try {
        m_ereignisse = Jahrestage_Ereignisse(Ereignis_DB[0]->isChecked() ? d : nullptr,
                                             Ereignis_DB[1]->isChecked() ? m_offen.geschichteDb.get() : nullptr, heute);
    } catch (const db::Error&) {
        m_ereignisse.clear();
    }
    fuellen(Geschichtstageliste, m_ereignisse);
}

// Moves the selection off a separator. With an event in row 0 and the separator in row 1, a click
// on row 1 selects row 2, or row 0 when nothing follows. An ordinary line gives its own row back
// and nothing changes.
void Jtageform::ereignis_geklickt()
{
    const int zeile = Geschichtstageliste->currentRow();
    const int neu = Ereignistrenner_klick(m_ereignisse, zeile);
    if (neu != zeile && neu >= 0)
        Geschichtstageliste->setCurrentRow(neu);
}

void Jtageform::doppelklick(Jahrestagliste_art art)
{
    QListWidget* l = art == Jahrestagliste_art::Personen     ? Personenliste
                     : art == Jahrestagliste_art::Namenstage ? Namenstageliste
                                                             : Geschichtstageliste;
    QListWidgetItem* it = l->currentItem();
    if (!it)
        return;
    // A separator has no target, so a double-click on it ends here.
    const auto z = Jahrestag_ziel(art, it->data(Qt::UserRole).toLongLong());
    if (!z)
        return;
    // A function set by setSprung takes precedence over both openers. Otherwise persons go through
    // the link opener with kind "D", and name days and events open the window named in the target.
    if (sprung())
        sprung()(*z);
    else if (art == Jahrestagliste_art::Personen)
        Verknuepfung_aufrufen(z->satz, QStringLiteral("D"));
    else
        Fenster_aufrufen(z->fenster, z->seite, z->satz, 0);
}

// Runs on every show event except the one caused by maximizing, so the lists follow changes made
// to the data while the window was hidden.
void Jtageform::Form_Activate()
{
    Datumpanel->setText(heute.toString(QStringLiteral("dd. MM.")));
    jtage_Personen();
    jtage_Ereignisse();
    jtage_Namen();
    Navigation_speichern(m_offen, windowTitle(), name(), 0, 0, 0);
    // The window fills the main window; queued, since activation runs while it is being shown.
    QTimer::singleShot(0, this, [this] {
        // Maximizing can raise another show event. The flag makes showEvent skip Form_Activate
        // then; without it the lists would be filled again and the next maximizing queued. Because
        // this is the timer's context object, the call is dropped if the window is destroyed
        // first.
        m_rahmenwechsel = true;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
        m_rahmenwechsel = false;
    });
    unsetCursor();
}

void Jtageform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    if (!m_rahmenwechsel)
        Form_Activate();
}

// May be called more than once; only the first call has an effect. Setting m_entladen also tells
// the destructor that the setting is already stored.
void Jtageform::entladen()
{
    if (m_entladen)
        return;
    m_entladen = true;
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Jahrestage"),
                       Jahrestagestart->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Only a window inside a subwindow frame has a position worth keeping.
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Jtageform::closeEvent(QCloseEvent* e)
{
    entladen();
    Datensatzfenster::closeEvent(e);
}

}  // namespace ZIVIR1
