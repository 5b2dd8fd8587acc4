/*
 * Lets the user list, show, edit, save, create and delete the records of one table, as the base of
 * windows that add their own detail pages. liste_oeffnen runs the query into m_ds and gives the
 * list model the record numbers in the same order; the texts are read from m_ds as rows are shown.
 * Datensatz_laden places m_ds on a record and fills the pages, Datensatz_speichern gathers their
 * values, writes them in one transaction and opens the list again. The flags m_laedt and
 * m_speichert keep changes made by the code from counting as edits. Satzmelder reports changes
 * from elsewhere to satz_geaendert.
 */
#include "satzfenster.h"

#include "anzeige.h"
#include "hauptrahmen.h"
#include "datensatzablauf.h"
#include "fenster_aufrufen.h"
#include "navigation.h"
#include "satzliste.h"
#include "verknuepfungsfeld.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"

#include "base/saetze/namenszeichen.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ZIVIR1 {

// ---- List ----------------------------------------------------------------------------------------

// A row is the full height of the list's font and a little more, so the dots of a capital umlaut
// and the descenders are not cut off by the row.
class Satzzeile : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A font height of 17 gives at least 17 + 2 * 2 = 21 pixels; a greater height from the base
    // class is kept.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, i);
        s.setHeight(std::max(s.height(), option.fontMetrics.height() + 2 * Rand));
        return s;
    }
    static constexpr int Rand = 2;
};

// ---- Template ------------------------------------------------------------------------------------

namespace {

// The moment of a save or a creation: date and time.
double jetzt()
{
    return db::toSerial(QDateTime::currentDateTime());
}

}  // namespace

// ---- Template --------------------------------------------------------------------------------------

Satzfenster::Satzfenster(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& fenstername,
                         Tabelle tabelle, QWidget* parent)
    : Datensatzfenster(fenstername, parent), m_zustand(zustand), m_offen(offen), m_tabelle(std::move(tabelle))
{
    auto* aussen = new QHBoxLayout(this);
    m_haupt = new QVBoxLayout;
    aussen->addLayout(m_haupt, 1);
    // The outer horizontal layout doubles as the side bar: what is added to it through
    // seitenleiste() stands beside the main column.
    m_seitenleiste = aussen;
    kopf_bauen();
    m_haupt->addWidget(tabulator_bauen(), 1);
    m_haupt->addWidget(updaterahmen_bauen());
    // Has to come after the three building methods, which create the widgets connected here.
    verbinden();
    // The list is opened on first use, once the window's own query is in place.
}

void Satzfenster::kopf_bauen()
{
    // The title panel with the marker, and the search box below.
    auto* kopf = new QHBoxLayout;
    m_haupt->addLayout(kopf);
    m_panel = new QLabel;
    m_panel->setObjectName(QStringLiteral("Satzpanel"));
    m_panel->setTextFormat(Qt::PlainText);  // a record's texts may carry markup of their own
    kopf->addWidget(m_panel, 1);
    m_marker = new QCheckBox(Sprachemodul::Text_holen(8084));
    m_marker->setObjectName(QStringLiteral("Satzmarker"));
    m_marker->setProperty("Tag", 8084);
    kopf->addWidget(m_marker);
    // Hidden and not left out, so m_marker can be used for a table without markers too.
    m_marker->setVisible(m_tabelle.marker);

    // The star is the pattern for the whole list, see listenabfrage.
    m_presse = new QLineEdit(QStringLiteral("*"));
    m_presse->setObjectName(QStringLiteral("Presse"));
    m_presse->setToolTip(Sprachemodul::Text_holen(1600));  // a window may name its search otherwise
    m_haupt->addWidget(m_presse);
}

QTabWidget* Satzfenster::tabulator_bauen()
{
    // The pages, the list page first.
    m_tab = new QTabWidget;
    m_tab->setObjectName(QStringLiteral("Tabulator"));
    auto* listenseite = new QWidget;
    m_listenseite = new QVBoxLayout(listenseite);
    m_liste = new QListView;
    m_liste->setObjectName(QStringLiteral("Datenliste"));
    // The view measures one row for all of them. That fits, as the height comes from the font, and
    // it spares reading the text of every row just to lay out the list.
    m_liste->setUniformItemSizes(true);
    m_liste->setItemDelegate(new Satzzeile(m_liste));
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_modell = new Satzliste(m_liste);
    m_liste->setModel(m_modell);
    m_listenseite->addWidget(m_liste, 1);
    m_tab->addTab(listenseite, m_tabelle.listenseite);
    return m_tab;
}

QWidget* Satzfenster::updaterahmen_bauen()
{
    // The progress of a long update, hidden until one runs.
    m_rahmen = new QWidget;
    m_rahmen->setObjectName(QStringLiteral("Updaterahmen"));
    auto* rl = new QVBoxLayout(m_rahmen);
    m_leiste = new QProgressBar;
    m_leiste->setObjectName(QStringLiteral("Updateleiste"));
    rl->addWidget(m_leiste);
    m_rahmen->hide();
    return m_rahmen;
}

void Satzfenster::verbinden()
{
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { Datensatz_laden(listensatz(i.row())); });
    // A key that moves in the list loads the record it moves to.
    // Alt with a key walks the navigation history instead; a modifier key itself loads nothing.
    Taste_losgelassen(m_liste, [this](const QKeyEvent& k) {
        if ((k.modifiers() & Qt::AltModifier) || k.key() == Qt::Key_Alt || k.key() == Qt::Key_AltGr || k.key() == Qt::Key_Shift ||
            k.key() == Qt::Key_Control || k.key() == Qt::Key_Meta)
            return;
        // On release the key has already moved the current row. If that row still holds the record
        // shown, nothing is loaded again.
        const QModelIndex i = m_liste->currentIndex();
        const qint64 n = i.isValid() ? listensatz(i.row()) : 0;
        if (n > 0 && n != satzTag())
            Datensatz_laden(n);
    });
    // Page changes made while a record loads are left out of the check.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_laedt)
            Datensatz::Tab_pruefen(*this, m_zustand);
    });
    connect(m_presse, &QLineEdit::returnPressed, this, [this] { filtern(); });
    // The signal clicked comes from the user alone; setChecked in Datensatz_laden does not send
    // it, so showing a record does not write its marker.
    connect(m_marker, &QCheckBox::clicked, this, [this] { Satzmarker_MouseUp(); });
    connect(&Satzmelder::instanz(), &Satzmelder::satzGeaendert, this, &Satzfenster::satz_geaendert);
}

Satzfenster::~Satzfenster() = default;

// The actions the window offers, as a bit set. An override starts from this value and adds its own
// bits, as Platzhalter does with F_Datenbank.
unsigned Satzfenster::faehigkeiten() const
{
    unsigned f = F_Laden | F_Speichern | F_Anlegen | F_Loeschen | F_Filtern | F_FilterReset | F_Tabrefresh;
    if (m_tabelle.marker)
        f |= F_Satzmarker;
    return f;
}

void Satzfenster::seite_hinzufuegen(Satzseite* seite, const QString& titel)
{
    // The tab widget takes ownership of the page; m_seiten just lists it. The order of these calls
    // is also the order in which the pages are filled, read and written.
    m_seiten.push_back(seite);
    m_tab->addTab(seite, titel);
    connect(seite, &Satzseite::bearbeitet, this, &Satzfenster::aenderung_pruefen);
}

QLayout* Satzfenster::seitenleiste()
{
    return m_seitenleiste;
}

// Null unless a record is shown and m_ds stands on a row. The pointer is borrowed from m_ds and
// becomes invalid when liste_oeffnen replaces the set.
const db::Dynaset* Satzfenster::aktueller_satz() const
{
    // A list left empty or moved past its rows has no current row.
    return satzTag() > 0 && m_ds && !m_ds->noMatch() && !m_ds->eof() && !m_ds->bof() ? m_ds.get() : nullptr;
}

// Both have to agree: the window's changed state, read by Speichern_Status(0, 0), and at least one
// page that reports a difference.
bool Satzfenster::geaendert() const
{
    return Speichern_Status(0, 0) && werte_geaendert();
}

bool Satzfenster::werte_geaendert() const
{
    if (satzTag() == 0)
        return false;
    return std::any_of(m_seiten.begin(), m_seiten.end(), [](const Satzseite* s) { return s->geaendert(); });
}

// Called when fields and stored record agree, at the end of a load and after a committed save.
void Satzfenster::stand_merken()
{
    for (Satzseite* s : m_seiten)
        s->stand_merken();
}

// Runs when a page reports an edit and after a save that did not go through. Since the pages are
// asked afresh, an edit that is taken back also ends the changed state.
void Satzfenster::aenderung_pruefen()
{
    if (m_laedt || m_speichert || satzTag() == 0)
        return;
    const bool g = werte_geaendert();
    if (g == Speichern_Status(0, 0))
        return;
    // A -1 in the first place sets the changed state, in the second place it clears it.
    Speichern_Status(g ? -1 : 0, g ? 0 : -1);
}

// Runs zeigen, which refreshes fields from stored data, without counting that as an edit. The
// values from before go to the pages afterwards, so a page can tell refreshed values from typed
// ones. The values are matched by index, so zeigen must not add a page.
void Satzfenster::gespeichertes_zeigen(const std::function<void()>& zeigen)
{
    std::vector<Spaltenwerte> seiten_vorher;
    for (const Satzseite* s : m_seiten)
        seiten_vorher.push_back(s->werte_jetzt());
    // The previous value is put back, not false, so a call from within a load does not end that
    // load's protection.
    const bool alt = m_laedt;
    m_laedt = true;
    zeigen();
    m_laedt = alt;
    if (satzTag() == 0)
        return;
    for (size_t i = 0; i < m_seiten.size(); ++i)
        m_seiten[i]->gezeigtes_merken(seiten_vorher[i]);
}

// Null when no database is open or the query failed. The window keeps ownership.
db::Dynaset* Satzfenster::Data_Source() const
{
    liste_bereitstellen();
    return m_ds.get();
}

// Const readers need the list too, but opening it changes the window, hence the cast.
// liste_oeffnen sets m_listeOffen before its query, so a failed query is not repeated by each
// reader.
void Satzfenster::liste_bereitstellen() const
{
    if (!m_listeOffen)
        const_cast<Satzfenster*>(this)->liste_oeffnen();
}

void Satzfenster::showEvent(QShowEvent* e)
{
    liste_bereitstellen();
    Datensatzfenster::showEvent(e);
}

int Satzfenster::listenzeilen() const
{
    return m_modell->rowCount();
}

qint64 Satzfenster::listensatz(int zeile) const
{
    return m_modell->satz(zeile);
}

QString Satzfenster::listentext(int zeile) const
{
    return m_modell->text(zeile);
}

// With records 12, 7, 30 and m_ds on position 2, record 30 gives row 2 without a search. Record 7
// fails the comparison, is searched for and gives 1; record 99 gives -1.
int Satzfenster::listenzeile(qint64 satz) const
{
    const auto& z = m_modell->saetze;
    // The list holds the rows of the record set in its order: its position is the row.
    if (m_ds && !m_ds->noMatch()) {
        const qint64 p = m_ds->position();
        if (p >= 0 && size_t(p) < z.size() && z[size_t(p)] == satz)
            return int(p);
    }
    const auto it = std::find(z.begin(), z.end(), satz);
    return it == z.end() ? -1 : int(it - z.begin());
}

void Satzfenster::Datensatz_laden(qint64 satz)
{
    // Taken before laden_beginnen receives the new number, as the record being left is needed
    // below.
    const qint64 alt = satzTag();
    liste_bereitstellen();
    // Until this is cleared at the end, aenderung_pruefen and satz_geaendert return at once.
    // Filling the fields then marks nothing as changed, and a change message arriving meanwhile
    // starts no second load.
    m_laedt = true;
    Datensatz::laden_beginnen(*this, satz);
    if (alt != 0 && alt != satz)
        if (db::Database* kd = datenbank()) {
            bool entfernt = false;
            try {
                // A true result means the record left behind is gone, so the list is opened again
                // before the new record is looked up in it. An error here does not hold up the
                // load.
                entfernt = satz_verlassen(*kd, alt);
            } catch (const db::Error&) {
            }
            if (entfernt)
                liste_oeffnen();
        }
    if (satz != 0 && m_ds) {
        try {
            // Places m_ds on the record; aktueller_satz and the quick way in listenzeile depend on
            // this position.
            m_ds->findFirst(QStringLiteral("Counter = %1").arg(satz));
        } catch (const db::Error&) {
        }
    }
    const db::Dynaset* zeile = satz != 0 ? aktueller_satz() : nullptr;
    db::Database* kd = datenbank();
    if (zeile) {
        m_panel->setText(zeile->field(m_tabelle.listenspalte).text());
        if (m_tabelle.marker)
            m_marker->setChecked(Saetze::Satz::markiert(*zeile));
        if (const int z = listenzeile(satz); z >= 0)
            m_liste->setCurrentIndex(m_modell->index(z));
        if (!m_tabelle.addin.isEmpty())
            INI::schreiben(QStringLiteral("ADD-IN"), m_tabelle.addin, QString::number(satz));
    }
    // Also done without a row, for record 0 or one the list lacks, so that the pages do not go on
    // showing the previous record.
    for (Satzseite* s : m_seiten)
        s->fuellen(kd, zeile);
    m_leiste->setValue(100);
    Speichern_Status(0, -1);
    Datensatz::laden_beenden(*this, m_offen);
    nach_laden();
    // Comes after nach_laden so that fields set there belong to the state later edits are compared
    // with.
    stand_merken();
    statusleiste();
    m_laedt = false;
}

db::Database* Satzfenster::datenbank() const
{
    return m_offen.offen() ? m_offen.kd.get() : nullptr;
}

// Gives satz_verlassen its turn for the last record shown, as Datensatz_laden does on a change of
// record. The result is not used, so the list is not opened again.
void Satzfenster::verlassen()
{
    db::Database* kd = datenbank();
    if (!kd || satzTag() == 0)
        return;
    try {
        satz_verlassen(*kd, satzTag());
    } catch (const db::Error&) {
    }
}

void Satzfenster::statusleiste()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    // The window itself enables delete while it shows a record.
    c->knopfAktiv(QStringLiteral("loeschen"), loeschen_moeglich());
    Saetze::Satz::Stempel stempel;
    if (const db::Dynaset* z = aktueller_satz())
        stempel = Saetze::Satz::stempel(*z);
    // Position and count both of the list the window shows, filtered or not.
    const int zeile = m_liste->currentIndex().row();
    // Rows count from 0 and the display from 1, so row 4 shows as 5. If the current row is not the
    // record shown, position and count both go out as 0.
    const qint64 position = zeile >= 0 && satzTag() > 0 && listensatz(zeile) == satzTag() ? zeile + 1 : 0;
    c->statusbaranzeige(1, position > 0 ? listenzeilen() : 0, position, stempel.erfasst, stempel.geaendert, QString());
}

// The order matters: typed dates are taken over before the check, the check comes before the pages
// are read, and list and panel are renewed only once the transaction is committed.
void Satzfenster::Datensatz_speichern(bool ohneFrage)
{
    if (!Datensatz::Speicherabfrage(*this, m_zustand, ohneFrage))
        return;
    db::Database* kd = datenbank();
    const qint64 satz = satzTag();
    if (!kd || satz == 0)
        return;
    // Every date box reads what was typed into it (a save from the toolbar leaves no box).
    if (!Ui::Datumsboxen_uebernehmen(this) || !eingaben_pruefen()) {
        // The edits stay unsaved: the record is changed as its pages say.
        m_gespeichert = false;
        aenderung_pruefen();
        return;
    }
    Spaltenwerte werte;
    for (const Satzseite* s : m_seiten)
        s->lesen(werte);
    // Added on every save, so the list of values is not empty even when the pages supply none.
    werte.push_back(Saetze::Satz::aenderungsdatum(jetzt()));

    try {
        // Marks this window as the source of the change messages, which satz_geaendert uses to
        // ignore its own.
        const Saetze::Melderquelle quelle(this);
        // Keeps aenderung_pruefen quiet while the pages write. The catch clears it before calling
        // that method, which would otherwise return without doing anything.
        m_speichert = true;
        db::Transaction t(*kd);
        Saetze::Satz::aendern(*kd, m_tabelle.name, satz, werte);
        for (Satzseite* s : m_seiten)
            s->schreiben(*kd, satz);
        weitere_schreiben(*kd, satz);
        t.commit();
        m_speichert = false;
    } catch (const db::Error& e) {
        // Nothing was written; the edits stay in the fields and the record stays changed.
        m_speichert = false;
        m_gespeichert = false;
        aenderung_pruefen();
        Ui::ask(Sprachemodul::Text_holen(20001) + QLatin1Char('\n') + e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    m_gespeichert = true;
    stand_merken();
    // The panel shows the list column, so it changes only if a page wrote that column. Case is
    // ignored, as in SQL column names.
    for (const auto& [spalte, wert] : werte)
        if (spalte.compare(m_tabelle.listenspalte, Qt::CaseInsensitive) == 0)
            m_panel->setText(wert.text());
    // The save may have changed the record's text or its place in the list. liste_oeffnen finds it
    // again by its number.
    liste_oeffnen();
    Datensatz::nach_speichern(*this, m_offen);
    statusleiste();
    nach_eigenem_speichern();
}

// Can be overridden, as Platzhalter does for one table. A result of 0 or less tells
// datensatz_anlegen that there is no new record to show.
qint64 Satzfenster::neuen_satz_anlegen(db::Database& kd, const QString&)
{
    const qint64 n = Datensatz::naechster_Counter(kd, m_tabelle.name);
    std::optional<qint64> marker;
    // Stays empty for a table without markers. Otherwise the setting decides, with 1 as the
    // default; text that is no number counts as 0.
    if (m_tabelle.marker)
        marker = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1")).toLongLong();
    Saetze::Satz::leer_anlegen(kd, m_tabelle.name, m_tabelle.listenspalte, n, jetzt(), marker);
    return n;
}

void Satzfenster::datensatz_anlegen(const QString& art)
{
    Datensatz_speichern(false);
    db::Database* kd = datenbank();
    if (!kd)
        return;
    qint64 n = 0;
    try {
        const Saetze::Melderquelle quelle(this);
        n = neuen_satz_anlegen(*kd, art);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    if (n <= 0)
        return;
    nach_eigenem_anlegen(n);
    Datensatz::Satz_anzeigen(*this, n);
}

void Satzfenster::datensatz_loeschen()
{
    if (satzTag() == 0 || !Datensatz::Loeschabfrage(m_zustand, m_panel->text()))
        return;
    const qint64 n = satzTag();
    db::Database* kd = datenbank();
    if (!kd)
        return;
    try {
        // Asked before the transaction starts, so none is open while the answer is pending. A
        // false result leaves everything as it is.
        if (!loeschen_fragen(*kd, n))
            return;
        const Saetze::Melderquelle quelle(this);
        db::Transaction t(*kd);
        // Runs while the record itself still exists, and in the same transaction, so both go or
        // neither does.
        weitere_loeschen(*kd, n);
        Saetze::Satz::loeschen(*kd, m_tabelle.name, n);
        t.commit();
    } catch (const db::Error& e) {
        // Nothing was deleted.
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    // Edits to the deleted record are dropped here, before nach_loeschen goes on; there is no row
    // left to save them to.
    Speichern_Status(0, -1);
    // The 0 matches the steps stored without a sub-record.
    Navigation_loeschen(m_offen, name(), n, 0);
    Datensatz::nach_loeschen(*this);
}

// Loading the same number again does not count as leaving the record, so satz_verlassen is not
// called. If the new list lacks the record, the pages are filled without a row.
void Satzfenster::filtern()
{
    liste_oeffnen();
    Datensatz_laden(satzTag());
}

void Satzfenster::Filter_Reset()
{
    // Comes first because liste_oeffnen reads the search box.
    Filter_zuruecksetzen(*this);
    liste_oeffnen();
}

// Written to the table at once, apart from the save of the pages and without touching the changed
// state.
void Satzfenster::Satzmarker_MouseUp()
{
    if (!m_tabelle.marker || satzTag() == 0)
        return;
    const Saetze::Melderquelle quelle(this);
    Saetze::Satz::marker_setzen(*datenbank(), m_tabelle.name, satzTag(), m_marker->isChecked());
}

void Satzfenster::Datenquelle_auffrischen()
{
    liste_oeffnen();
}

void Satzfenster::liste_oeffnen()
{
    m_listeOffen = true;
    db::Database* kd = datenbank();
    const qint64 gezeigt = satzTag();
    // Released before the new query. From here until it succeeds m_ds is null, which the text
    // function below checks for.
    m_ds.reset();
    std::vector<qint64> saetze;
    saetze.reserve(m_modell->saetze.size());  // a list filled again is about as long
    if (kd) {
        try {
            QString sql;
            std::vector<db::Value> werte;
            listenabfrage(sql, werte);
            // The record numbers come with the query's one pass; the texts when they are shown.
            m_ds = kd->openDynaset(sql, werte, {Saetze::Satz::nummernspalte()},
                                   [&saetze](qint64 position, const std::vector<db::Value>& z) {
                                       // Position 0 means the query's pass begins anew; numbers
                                       // from an earlier pass are dropped so that there is one
                                       // entry per row.
                                       if (position == 0)
                                           saetze.clear();
                                       saetze.push_back(z[0].toInt());
                                   });
            if (m_ds->recordCount() > 0) {
                m_ds->moveFirst();
                // The new set stands on its first row, so the record shown has to be found again
                // for aktueller_satz.
                if (gezeigt > 0)
                    m_ds->findFirst(QStringLiteral("Counter = %1").arg(gezeigt));
            }
        } catch (const db::Error&) {
            // Both are emptied together, since a row in the list has to have the same position in
            // the set.
            m_ds.reset();
            saetze.clear();
        }
    }
    // Persons' list names (from their name columns) and the event texts naming persons are shown
    // without call-name markers.
    const bool personen = m_tabelle.name.compare(QLatin1String("Daten"), Qt::CaseInsensitive) == 0;
    Saetze::Listenanzeige anzeige;
    if (kd && (personen || m_tabelle.name.compare(QLatin1String("Ereignis"), Qt::CaseInsensitive) == 0))
        anzeige = Saetze::listenanzeige(*kd);
    // a query of its own may leave out the titles
    const bool mitTitel = m_ds && m_ds->columns().contains(QLatin1String("Titel"), Qt::CaseInsensitive);
    // Display settings and column name are copied into the function, but m_ds is reached through
    // the window, so the set current at the time of the call is read.
    m_modell->setzen(std::move(saetze), [this, anzeige, personen, mitTitel, spalte = m_tabelle.listenspalte](int zeile) {
        try {
            if (!m_ds)
                return QString();
            const QString text = m_ds->valueAt(zeile, spalte).text();
            if (!personen)
                return Saetze::ohne_rufmarker(text, anzeige.rufvor, anzeige.rufnach);
            return Saetze::listname_zeigen({text, m_ds->valueAt(zeile, QStringLiteral("vnamen")).text(),
                                            m_ds->valueAt(zeile, QStringLiteral("nnamen")).text(),
                                            m_ds->valueAt(zeile, QStringLiteral("Geburtsname")).text(),
                                            mitTitel ? m_ds->valueAt(zeile, QStringLiteral("Titel")).text() : QString()},
                                           anzeige);
        } catch (const db::Error&) {
            return QString();
        }
    });
    // If the new list lacks the record, no row is chosen here.
    if (gezeigt > 0)
        if (const int z = listenzeile(gezeigt); z >= 0)
            m_liste->setCurrentIndex(m_modell->index(z));
}

// "Mei" becomes the converted pattern followed by a star and so finds texts that begin with it. An
// empty box, blanks or a single star all give "*", the whole list; that star goes in as it stands,
// without conversion.
void Satzfenster::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    QString muster = textzahl::trim(m_presse->text());
    if (muster.isEmpty())
        muster = QStringLiteral("*");
    sql = Saetze::Satz::listenabfrage(m_tabelle.name, m_tabelle.listenspalte);
    werte = {db::Value(muster == QLatin1String("*") ? muster : db::userPattern(muster) + QLatin1Char('*'))};
}

void Satzfenster::satz_geaendert(Saetze::Satzart art, qint64 satz, Satzaenderung a, const QObject* quelle)
{
    // A list not opened yet needs no refresh, as its first opening reads the current rows.
    // Messages about other tables and those this window caused itself are ignored too.
    if (quelle == this || m_laedt || !m_listeOffen || Saetze::satzart(m_tabelle.name) != art)
        return;
    if (a == Satzaenderung::Geloescht && satz == satzTag()) {
        // The record shown here is gone: the list without it, the first remaining record.
        Speichern_Status(0, -1);
        liste_oeffnen();
        Datensatz_laden(listensatz(0));
        return;
    }
    // Any other change can add a row, alter its text or move it, so the list is read again before
    // deciding about the pages.
    liste_oeffnen();
    // Another window saved the record shown here: show what was stored, unless it is being edited.
    if (a == Satzaenderung::Gespeichert && satz == satzTag() && !geaendert())
        Datensatz_laden(satz);
    else
        statusleiste();
}

}  // namespace ZIVIR1
