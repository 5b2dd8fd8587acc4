/*
 * Shows one family at a time on three pages and keeps the rows that depend on it in step when it
 * is saved, created or deleted. Satzfenster supplies the course of loading and saving, and the
 * overrides here fill in the family's part: name check, caption, jump buttons, list query.
 * Familienseite holds name, members and start person: fuellen() reads them, lesen() turns them
 * into column values and schreiben() rewrites the dependent rows through Familie_nachschreiben().
 * The jumps and the member chooser save pending edits first, because they work from the stored
 * family.
 */
#include "familienform.h"

#include "familie.h"

#include "main/charts/galeriesatz.h"
#include "main/core/sonstigeseite.h"
#include "main/core/verknuepfungsseite.h"
#include "main/core/anzeige.h"
#include "main/core/bildfeld.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/reference/personform.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/familie_satz.h"
#include "base/saetze/familien.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "db/db.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

}  // namespace

// The family's page: its name, its members with the start person ticked, its picture. A save
// writes the members' family name.
class Familienseite : public Satzseite {
public:
    Familienseite(Familienform& fenster, Datenbankmodul::Offen& offen) : m_fenster(fenster)
    {
        auto* g = new QGridLayout(this);
        m_name = new QLineEdit;
        m_name->setObjectName(QStringLiteral("Namen"));
        m_name->setMaxLength(255);
        g->addWidget(Beschriftung(T(21003), m_name), 0, 0, 1, 2);
        g->addWidget(m_name, 1, 0, 1, 2);

        m_mitglieder = new QListWidget;
        m_mitglieder->setObjectName(QStringLiteral("startnamenliste"));
        // Sorted by text, so the rows follow the list names and not the order of the links.
        // schreiben() stores the members in row order, which makes this order that of the links
        // after a save.
        m_mitglieder->setSortingEnabled(true);
        // The list names are texts in fixed columns.
        m_mitglieder->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QToolButton* anker = Plusknopf("Startpersonenanker");
        anker->setToolTip(T(21004));
        auto* mkopf = new QHBoxLayout;
        mkopf->addWidget(Beschriftung(T(21005), m_mitglieder), 1);
        mkopf->addWidget(anker);
        g->addLayout(mkopf, 2, 0);
        g->addWidget(m_mitglieder, 3, 0);
        g->addWidget(Bildfeld_anlegen(fenster, offen, QStringLiteral("Familien")), 2, 1, 2, 1);
        g->setColumnStretch(0, 3);
        g->setColumnStretch(1, 2);
        g->setRowStretch(3, 1);
        connect(m_mitglieder, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { mitglied_geklickt(it); });
        connect(anker, &QToolButton::clicked, &fenster, &Familienform::Startpersonenanker_klick);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // The number is taken from the window, but only with a row at hand; 0 leaves the page with
        // an empty list and no start person.
        const qint64 n = satz ? m_fenster.satzTag() : 0;
        m_mitglieder->clear();
        m_start = 0;
        if (!d || !satz || n == 0)
            return;
        try {
            const Saetze::Familie f = Saetze::Familien::aus_zeile(*satz);
            // Showing a family can therefore write to the database: here, and again in
            // Startperson_festlegen() below.
            if (f.erfasst == 0)
                Saetze::Familien::erfasst_nachtragen(*d, n);
            m_gespeichert = f.name;
            m_name->setText(f.name);
            Bildfeld_zeigen(m_fenster, f.bild);
            // mitglied_geklickt() ignores clicks while the list is disabled, so a half-filled list
            // cannot change the start person. If an error interrupts the filling, the list stays
            // disabled.
            m_mitglieder->setEnabled(false);
            const std::vector<Familienmitglied> m = Familienmitglieder_laden(*d, n);
            Saetze::Personen::Listenzeilen zeilen(*d);
            for (const Familienmitglied& x : m) {
                auto* it = new QListWidgetItem(textzahl::rtrim(zeilen.zeile(x.person)), m_mitglieder);
                it->setData(Qt::UserRole, x.person);
                // The tick box can be clicked by the user, but the same click reaches
                // mitglied_geklickt(), which sets all ticks anew and leaves the clicked member as
                // the one ticked.
                it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            }
            // Uses m, which is in link order, and not the sorted rows. With a stored start person
            // 30 and the links 45, 12, the result is 45 even if 12 stands on top in the list.
            const qint64 start = Startperson_festlegen(*d, n, f.tafel_eins, m);
            haken_setzen(start);
            // The proband follows the shown family; the ancestors are renumbered only by a save.
            Startperson() = start;
            m_mitglieder->setEnabled(true);
        } catch (const db::Error&) {
        }
    }

    void lesen(Spaltenwerte& w) const override
    {
        Saetze::Familie f;
        f.name = m_name->text();
        f.tafel_eins = m_start;
        // Saving a family makes it the start family; Familie_nachschreiben() then takes that role
        // from the others.
        f.start_fam = QStringLiteral("X");
        f.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
        // eingaben() also yields Ort, Referenz and Text, which f leaves unset. They are removed
        // below, or the blanks would stand beside the values of the shared page, which is given
        // the same three columns in sonstigeseite().
        for (auto& spalte : Saetze::Familien::eingaben(f))
            w.push_back(std::move(spalte));
        // The other page's.
        Spalten_entfernen(w, {QLatin1String("Ort"), QLatin1String("Referenz"), QLatin1String("Text")});
    }

    void schreiben(db::Database& d, qint64 satz) override
    {
        // The member rows are rewritten from the list as shown, so a list that is not filled
        // completely must not be saved.
        std::vector<qint64> m;
        for (int i = 0; i < m_mitglieder->count(); ++i)
            m.push_back(m_mitglieder->item(i)->data(Qt::UserRole).toLongLong());
        Familie_nachschreiben(d, satz, m_name->text(), m);
        // Taken over after the rows are written: if writing throws, caption and
        // name_zuruecksetzen() keep the old name.
        m_gespeichert = m_name->text();
    }

    QString name() const { return m_name->text(); }
    // The name as stored (the caption's), and the box given it back after a refused save.
    const QString& gespeicherter_name() const { return m_gespeichert; }
    void name_zuruecksetzen() { m_name->setText(m_gespeichert); }
    qint64 startperson() const { return m_start; }
    int mitglieder() const { return m_mitglieder->count(); }

private:
    // A click on a member: it becomes the start person.
    void mitglied_geklickt(QListWidgetItem* item)
    {
        // The disabled state means that fuellen() has not finished.
        if (!item || !m_mitglieder->isEnabled())
            return;
        haken_setzen(item->data(Qt::UserRole).toLongLong());
        aenderung_melden();
    }
    void haken_setzen(qint64 start)
    {
        // A start that is 0 or not among the rows is kept in m_start, but leaves every member
        // unticked.
        m_start = start;
        for (int i = 0; i < m_mitglieder->count(); ++i) {
            QListWidgetItem* it = m_mitglieder->item(i);
            it->setCheckState(it->data(Qt::UserRole).toLongLong() == start ? Qt::Checked : Qt::Unchecked);
        }
    }

    Familienform& m_fenster;
    QLineEdit* m_name = nullptr;
    QListWidget* m_mitglieder = nullptr;
    QString m_gespeichert;
    qint64 m_start = 0;  // the family's start person (the ticked member)
};

Familienform::Familienform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Satzfenster(
          zustand, offen, QStringLiteral("Familienform"),
          Tabelle{QStringLiteral("Familie"), Saetze::Familien::listenspalte(), QStringLiteral("Familiensatz"), true, T(4103)})
{
    setWindowTitle(Fenstertitel(name()));
    kopfleiste();
    // The order of these calls fixes the page numbers: the family page is page 1, to which
    // setSeite(1) and tabausrichtungrefresh() refer.
    seite_hinzufuegen(m_familie = new Familienseite(*this, offen), textzahl::trim(T(6020)));
    seite_hinzufuegen(sonstigeseite(), T(8063));
    seite_hinzufuegen(verknuepfungsseite(), T(8064));
    connect(Datenliste(), &QListView::activated, this, [this](const QModelIndex& i) {
        // Activating the row already shown does nothing, so its unsaved edits are not replaced by
        // a reload.
        if (listensatz(i.row()) != satzTag())
            Datensatz_laden(listensatz(i.row()));
    });
}

// After the template's save: the header with its caption again (the template shows the bare name),
// the start-person box from all families, the ancestors renumbered.
void Familienform::nach_eigenem_speichern()
{
    nach_laden();
    Startpersonen_laden();
}

void Familienform::kopfleiste()
{
    // The header row is built by the base class, so it is found by the layout that contains
    // Satzpanel(). If there is none, the buttons are still created but not placed.
    QHBoxLayout* kopf = nullptr;
    for (QHBoxLayout* l : findChildren<QHBoxLayout*>())
        if (l->indexOf(Satzpanel()) >= 0)
            kopf = l;
    // The caption contains the family's name; as plain text, a name with "<" or "&" is shown as
    // typed instead of being read as markup.
    Satzpanel()->setTextFormat(Qt::PlainText);
    QFont f = Satzpanel()->font();
    f.setBold(true);
    Satzpanel()->setFont(f);
    const char* bilder[3] = {"Baeumeform", "Familienform", "AGalerienform"};
    for (int i = 0; i < 3; ++i) {
        m_spruenge[i] = new Verweisknopf;
        m_spruenge[i]->setObjectName(QStringLiteral("Sprungbutton(%1)").arg(i));
        m_spruenge[i]->setIcon(QIcon(Programmbild(QString::fromLatin1(bilder[i]))));
        m_spruenge[i]->setIconSize(QSize(24, 24));
        m_spruenge[i]->setToolTip(T(21000 + i));
        m_spruenge[i]->setEnabled(false);
        // Buttons 0, 1 and 2 land one, two and three places to the right of the caption, in the
        // order of Sprungbutton_klick().
        if (kopf)
            kopf->insertWidget(kopf->indexOf(Satzpanel()) + 1 + i, m_spruenge[i]);
        connect(m_spruenge[i], &QToolButton::clicked, this, [this, i] { Sprungbutton_klick(i); });
    }
}

Satzseite* Familienform::sonstigeseite()
{
    auto* s = m_sonstiges = new Sonstigeseite(*this, offen(), QStringLiteral("F"));
    // The same three columns that Familienseite::lesen() removes; a change here needs the same
    // change there, or a column is delivered twice or not at all.
    s->spalten_setzen({QStringLiteral("Ort"), QStringLiteral("Referenz"), QStringLiteral("Text")});
    connect(s, &Sonstigeseite::stichwortGeklickt, this,
            [](qint64 stichwort) { Verknuepfung_aufrufen(stichwort, QStringLiteral("S")); });
    return s;
}

Satzseite* Familienform::verknuepfungsseite()
{
    const auto verweise = [](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, QStringLiteral("F")); };
    return m_verknuepfungen = new Verknuepfungsseite(
               *this, offen(), {QStringLiteral("F"), true, 0, false, {{QStringLiteral("Lupenliste"), 1087, 0, verweise, false}}});
}

// ---- Loading -----------------------------------------------------------------------------------------

void Familienform::sprungbilder(db::Database& d, qint64 n, qint64 ahnentafel)
{
    // The ancestor table's number comes from the loaded row; the other two are looked up. If a
    // lookup fails, its number stays 0 and the buttons are set up all the same.
    qint64 tags[3] = {ahnentafel, 0, 0};
    try {
        tags[1] = Freier_Baum_suchen(d, n);
        tags[2] = Galerie_suchen(d, n, QStringLiteral("F"));
    } catch (const db::Error&) {
    }
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = m_spruenge[i];
        // The tag of button 1 is more than decoration: Sprungbutton_klick() opens the free tree by
        // it.
        Feld_tag_setzen(b, tags[i]);
        b->setEnabled(true);
        // A chart or gallery still to be made shows a flat button.
        b->setAutoRaise(tags[i] == 0);
    }
}

void Familienform::nach_laden()
{
    const db::Dynaset* zeile = aktueller_satz();
    db::Database* d = datenbank();
    if (!zeile || !d) {
        for (QToolButton* b : m_spruenge)
            b->setEnabled(false);
        return;
    }
    // Uses the stored name and not the text in the box, so unsaved typing does not reach the
    // caption. After a save schreiben() has already renewed it.
    Satzpanel()->setText(T(6020) + m_familie->gespeicherter_name());
    try {
        sprungbilder(*d, satzTag(), Saetze::Familien::aus_zeile(*zeile).ahnentafel);
    } catch (const db::Error&) {
    }
}

void Familienform::filtern()
{
    QString text = Presse()->text();
    // listenabfrage() reads the pattern from the box, so it has to be written back before the base
    // class filters.
    Presse()->setText(Suchmuster_bilden(text));
    Satzfenster::filtern();
}

void Familienform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    Abfrage a = Familienliste_abfrage(Presse()->text());
    sql = a.sql;
    werte = std::move(a.werte);
}

void Familienform::tabausrichtungrefresh()
{
    // The picture lies on page 1; its number is kept as the field's tag, so it can be shown again
    // without reading the family.
    if (seite() == 1)
        Bildfeld_zeigen(*this, Feld_tag(findChild<QWidget*>(QStringLiteral("Bild"))));
}

qint64 Familienform::startperson() const
{
    return m_familie->startperson();
}

// ---- Saving, creating, deleting ------------------------------------------------------------------

bool Familienform::eingaben_pruefen()
{
    db::Database* d = datenbank();
    if (!d)
        return false;
    qint64 andere = 0;
    try {
        // The family's own number is excluded, so saving it under an unchanged name does not count
        // as taken. If the query fails, andere stays 0 and the test for an empty name alone
        // decides.
        andere = Familienname_vergeben(*d, m_familie->name(), satzTag());
    } catch (const db::Error&) {
    }
    if (andere == 0 && !textzahl::trim(m_familie->name()).isEmpty())
        return true;
    Ui::ask(T(andere != 0 ? 6025 : 21006), Ui::OK, Ui::Stopp, zustand().titel);
    // The refused text is replaced by the stored name and page 1 is brought forward, so the user
    // sees which field was meant.
    m_familie->name_zuruecksetzen();
    setSeite(1);
    return false;
}

void Familienform::weitere_loeschen(db::Database& d, qint64 satz)
{
    // Deletes in the transaction of the caller and opens none of its own.
    Familie_loeschen(d, satz);
}

qint64 Familienform::neuen_satz_anlegen(db::Database& d, const QString&)
{
    // Centres an area of 5000 by 500 twips over the window. With the left edge at 3000 and a width
    // of 15000 twips, x is 3000 + 10000 / 2 = 8000.
    const int x = Ui::pixelZuTwips(mapToGlobal(QPoint(0, 0)).x()) + (Ui::pixelZuTwips(width()) - 5000) / 2;
    const int y = Ui::pixelZuTwips(mapToGlobal(QPoint(0, 0)).y()) + (Ui::pixelZuTwips(height()) - 500) / 2;
    // A cancelled input box gives no value and is treated like an empty name: 0 is returned and no
    // family is created.
    const QString name = textzahl::trim(Ui::input(T(6003), zustand().titel, QString(), x, y).value_or(QString()));
    if (name.isEmpty())
        return 0;
    try {
        // The comparison reduces the number read to 1 or 0, so an entry of "5" is passed on as 1.
        const qint64 markieren = textzahl::val(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                                              QStringLiteral("NeueMarkieren"), QStringLiteral("1"))) != 0;
        return Familie_anlegen(d, name, markieren);
    } catch (const db::Error& e) {
        // A taken name is answered here and, as nothing was written, reported as 0; other errors
        // go on to the caller.
        if (e.number != db::ErrDuplicateKey)
            throw;
        Ui::ask(T(6025), Ui::OK, Ui::Stopp, zustand().titel);
        return 0;
    }
}

// ---- Members and jumps -----------------------------------------------------------------------------

void Familienform::Startpersonenanker_klick()
{
    // Remembered before saving, so chooser and reload refer to the same family.
    const qint64 n = satzTag();
    if (n == 0)
        return;
    // A pending edit is saved first: the chooser writes the members itself, and a later save
    // would put the old list back.
    Datensatz_speichern(false);
    Personwahlauftrag a;
    a.modus = Personwahlmodus::Familienform;
    a.familie = n;
    Personwahl_oeffnen(a);
    // The chooser has changed the members in the database, so the page is read again; this may
    // also settle a new start person.
    Datensatz_laden(n);
}

void Familienform::Sprungbutton_klick(int i)
{
    // Saved before the checks, so that a member just ticked is stored before its ancestor table
    // opens.
    Datensatz_speichern(false);
    const qint64 n = satzTag();
    db::Database* d = datenbank();
    if (!d)
        return;
    const int nein = Familiensprung_pruefen(i, n, startperson(), std::size_t(m_familie->mitglieder()));
    if (nein != 0) {
        Ui::ask(T(nein), Ui::OK, nein == 1060 ? Ui::KeinSymbol : Ui::Stopp, zustand().titel);
        // Refusal 1060 means that no start person is set; page 1 is where one can be ticked.
        if (nein == 1060)
            setSeite(1);
        return;
    }
    try {
        if (i == 0) {
            // Asked from the database and not from the button's tag. Without a value the click
            // ends with no jump.
            const std::optional<qint64> tafel = Saetze::Familien::ahnentafel(*d, n);
            if (!tafel)
                return;
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 2, *tafel, n);
        } else if (i == 1) {
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 0, Feld_tag(m_spruenge[1]), n);
        } else {
            setCursor(Qt::WaitCursor);
            Galerie_springen(*d, n, QStringLiteral("F"), Satzpanel()->text());
            unsetCursor();
        }
    } catch (const db::Error& e) {
        // Galerie_springen() can throw while the wait cursor is set, so it is taken back here too;
        // for the other two jumps this changes nothing.
        unsetCursor();
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
}

void Familienfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The factory keeps pointers to both arguments and uses them at each opening, so they must
    // live as long as the window can be opened.
    Fenster_registrieren(QStringLiteral("Familienform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Familienform(*z, *o); });
}

}  // namespace ZIVIR1
