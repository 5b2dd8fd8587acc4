/*
 * Builds the widgets of the person page, fills them from a stored person and hands their content
 * to the save. The constructor sets up all fields; fuellen reads the person, person_zeigen writes
 * the fields, and geladen then tells the outside. The life history is not part of that load:
 * lebenslauf_laden fills it and keeps the key of the chosen entry in the tree's Tag property.
 * Before a save, daten_pruefen brings the date boxes into their stored form, and eingabe_lesen
 * collects the values afterwards. The flags m_fuellt and m_datumMeldung keep the date boxes'
 * handlers quiet while the page itself changes or questions them.
 */
#include "datenblattpersonenseite.h"

#include "datenblatt.h"
#include "namenbox.h"
#include "ortsbox.h"

#include "main/core/anzeige.h"
#include "main/core/bildfeld.h"
#include "main/core/hauptrahmen.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "genealogy/geschlecht.h"
#include "genealogy/lebenslauf.h"
#include "genealogy/listenname.h"
#include "genealogy/verknuepfung.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// Midnight of today as a serial, floored to a whole day; lebt_pruefen passes it on as the current
// day.
qint64 heute()
{
    return qint64(std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0)))));
}

// A birth or death box: takes a date as the user types it.
QLineEdit* lebensdatumsbox(const QString& name)
{
    QLineEdit* e = Ui::Datumsbox(name);
    // Measured with the box's own font, so that a qualifier in front of a full date fits; the
    // maximum lets the box grow by 20 pixels at most, which keeps the frame narrow.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ca. 10.05.1855__")) + 16);
    e->setMaximumWidth(e->minimumWidth() + 20);
    e->setToolTip(T(32423));
    return e;
}

}  // namespace

// The four arguments are kept as references, so they must outlive the page. The left column has
// the stretch: a wider window gives its room to the names and the life history, while the right
// column keeps its width.
Datenblattpersonenseite::Datenblattpersonenseite(Satzfenster& fenster, const Programm::Zustand& zustand,
                                                 Datenbankmodul::Offen& offen, const Ereignisarten& arten)
    : m_fenster(fenster), m_zustand(zustand), m_offen(offen), m_arten(arten)
{
    auto* h = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    h->addLayout(links, 1);
    h->addLayout(rechts);
    namenfeld(links);
    lebenslauffeld(links);
    // Right: the picture, below it the frame of birth and death.
    rechts->addWidget(Bildfeld_anlegen(fenster, offen, QStringLiteral("Datenblatt")));
    rechts->addWidget(lebensdatenrahmen());
    rechts->addStretch();
}

void Datenblattpersonenseite::namenfeld(QVBoxLayout* links)
{
    m_namenart = new QLabel;
    m_namenart->setObjectName(QStringLiteral("nameartcaption"));
    m_namen = new Namenbox;
    m_namen->setObjectName(QStringLiteral("Namen"));
    m_namen->setContextMenuPolicy(Qt::CustomContextMenu);
    // Between four and six text lines high; the remaining height goes to the life history, which
    // is added with a stretch.
    m_namen->setMinimumHeight(m_namen->fontMetrics().height() * 4);
    m_namen->setMaximumHeight(m_namen->fontMetrics().height() * 6);
    {
        auto& offen = m_offen;
        // Without the event database, or when reading from it fails, the value-initialised fonts
        // stay in place and the page is built all the same.
        Namenfonts fonts{};
        if (offen.ereignisDb) {
            try {
                fonts = Namenfonts_laden(*offen.ereignisDb);
            } catch (const db::Error&) {
            }
        }
        m_namen->einrichten(m_zustand, offen, offen.kd.get(), offen.namenDb.get(), fonts);
    }
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Beschriftung(T(4105), m_namen));
    kopf->addWidget(m_namenart, 1);
    links->addLayout(kopf);
    links->addWidget(m_namen);
    connect(m_namen, &Namenbox::artanzeigeGeaendert, m_namenart, &QLabel::setText);
    // What the box changes itself (a word's kind from the menu, a completion) is tested as an edit.
    connect(m_namen, &Namenbox::geaendert, this, &Satzseite::aenderung_melden);
    connect(m_namen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit namenmenueGewuenscht(m_namen->mapToGlobal(p)); });
}

void Datenblattpersonenseite::lebenslauffeld(QVBoxLayout* links)
{
    m_verwandtschaft = new QCheckBox(T(5724));
    m_verwandtschaft->setObjectName(QStringLiteral("verwandtschaftcheck"));
    m_lebenslauf = new QTreeWidget;
    m_lebenslauf->setObjectName(QStringLiteral("Lebenslauf"));
    m_lebenslauf->setColumnCount(3);
    m_lebenslauf->setHeaderLabels({QStringLiteral("Art / Datum "), QStringLiteral("Text"), QString()});
    m_lebenslauf->setRootIsDecorated(false);
    // Room for two dates and a mark, measured in the tree's font, so that the width follows the
    // font size.
    m_lebenslauf->setColumnWidth(0,
                                 m_lebenslauf->fontMetrics().horizontalAdvance(QStringLiteral(" 1850-03-05 1860-01-01 ~")) + 24);
    m_lebenslauf->hideColumn(2);
    m_lebenslauf->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tag holds the key of the chosen entry. lebenslauf_laden and lebenslauf_klick write it,
    // lebenslauf_eintrag reads it; "0" stands for no entry.
    m_lebenslauf->setProperty("Tag", QStringLiteral("0"));
    links->addWidget(Beschriftung(T(262), m_lebenslauf));
    links->addWidget(m_lebenslauf, 1);
    links->addWidget(m_verwandtschaft);
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's click reloads the
    // history, for the person the window shows at that moment.
    connect(m_verwandtschaft, &QCheckBox::clicked, this, [this] { lebenslauf_laden(m_offen.datenbank(), m_fenster.satzTag()); });
    connect(m_lebenslauf, &QTreeWidget::itemClicked, this, [this] { lebenslauf_klick(); });
    // The key sits in the UserRole of column 0, the same value that a single click puts into Tag.
    connect(m_lebenslauf, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QTreeWidgetItem* it = m_lebenslauf->currentItem())
            emit lebenslaufGeoeffnet(it->data(0, Qt::UserRole).toString());
    });
    // A scroll area such as the tree reports the point in the coordinates of its viewport. Mapping
    // it through the tree itself would shift the menu by the height of the header.
    connect(m_lebenslauf, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (Hauptrahmen* c = Hauptrahmen::offen())
            c->kontextmenueZeigen(QStringLiteral("R_Menu_Lebenslauf"), m_lebenslauf->viewport()->mapToGlobal(p));
    });
}

// In the paired arrays of dates, qualifiers, icons and places, index 0 is birth and index 1 is
// death. Grid row 0 holds the qualifier caption; pair i takes row 2i+1 for the date and 2i+2 for
// the place, so birth has rows 1 and 2, death rows 3 and 4. Sex, alive box, estimate and age
// follow in rows 5 to 8, so a further pair would collide with them.
QGroupBox* Datenblattpersonenseite::lebensdatenrahmen()
{
    auto* rahmen = new QGroupBox;
    rahmen->setObjectName(QStringLiteral("Gebtotrahmen"));
    auto* r = new QGridLayout(rahmen);
    const int datumtexte[2] = {20400, 20401};
    const int orttexte[2] = {20402, 20403};
    for (int i = 0; i < 2; ++i) {
        m_ca[i] = new QLineEdit;
        m_ca[i]->setObjectName(Indexname("ca", i));
        m_ca[i]->setMaxLength(6);
        m_ca[i]->setToolTip(T(5733));
        m_ca[i]->setFixedWidth(m_ca[i]->fontMetrics().horizontalAdvance(QStringLiteral("gesch.MM")) + 8);
        m_datum[i] = lebensdatumsbox(Indexname("Datumgebtot", i));
        // Pairs the two boxes, so that a qualifier typed in front of a date can move to its own
        // box when the date is taken over.
        Ui::Qualifizierungsbox_setzen(m_datum[i], m_ca[i]);
        m_datumicon[i] = new QLabel;
        m_datumicon[i]->setObjectName(Indexname("Datumicon", i));
        m_datumicon[i]->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
        m_ort[i] = new Verweisfeld;
        m_ort[i]->setObjectName(Indexname("Ortsangabe", i));
        // A place found or created on leaving the box is tested as an edit of the page.
        Ortsbox_einrichten(m_ort[i], m_fenster, [this] { aenderung_melden(); });
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(m_ca[i]);
        zeile->addWidget(m_datum[i]);
        zeile->addWidget(m_datumicon[i]);
        zeile->addStretch();
        r->addWidget(Beschriftung(T(datumtexte[i]), m_datum[i]), 2 * i + 1, 0);
        r->addLayout(zeile, 2 * i + 1, 1);
        r->addWidget(Beschriftung(T(orttexte[i]), m_ort[i]), 2 * i + 2, 0);
        r->addWidget(m_ort[i], 2 * i + 2, 1);
        // textChanged also comes from setText, so the age and the weekday follow a load as well as
        // typing.
        connect(m_datum[i], &QLineEdit::textChanged, this, [this] { alter_anzeigen(); });
        // editingFinished also arrives when the box merely loses the focus. setText clears the
        // modified mark, so a loaded date that nobody touched is not treated as an edit.
        connect(m_datum[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!m_fuellt && m_datum[i]->isModified())
                datum_verlassen(i);
        });
    }
    // Above the qualifier boxes their caption, so that they read as "ca., vor, nach".
    auto* kopf = new QHBoxLayout;
    QLabel* zusatz = Beschriftung(T(32408), m_ca[0]);
    zusatz->setObjectName(QStringLiteral("Zusatzbeschriftung"));
    zusatz->setMinimumWidth(m_ca[0]->minimumWidth());
    kopf->addWidget(zusatz);
    kopf->addStretch();
    r->addLayout(kopf, 0, 1);
    auto* geschlecht = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_geschlecht[i] = new QRadioButton(T(i == 0 ? 8016 : 8017));
        m_geschlecht[i]->setObjectName(Indexname("Persongeschlecht", i));
        geschlecht->addWidget(m_geschlecht[i]);
    }
    geschlecht->addStretch();
    auto* geschlechtlabel = new QLabel(T(20404));
    geschlechtlabel->setBuddy(m_geschlecht[0]);
    r->addWidget(geschlechtlabel, 5, 0);
    r->addLayout(geschlecht, 5, 1);
    m_lebt = new QCheckBox(T(8018));
    m_lebt->setObjectName(QStringLiteral("Person_lebt"));
    r->addWidget(m_lebt, 6, 1);
    m_cageburt = new QLabel;
    m_cageburt->setObjectName(QStringLiteral("cageburtlabel"));
    r->addWidget(m_cageburt, 7, 1);
    m_alter = new QLabel;
    m_alter->setObjectName(QStringLiteral("Altercaption"));
    r->addWidget(m_alter, 8, 1);
    return rahmen;
}

// ---- Loading -------------------------------------------------------------------------------------

void Datenblattpersonenseite::fuellen(db::Database* d, const db::Dynaset* satz)
{
    // Without a record the number counts as 0, whatever the window's tag still says.
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    const std::optional<Saetze::Person> p = Datenblatt_person(d, n);
    // No person: the fields as they were.
    if (p) {
        // While this is set, a focus change during the fill cannot start datum_verlassen and
        // report an edit.
        m_fuellt = true;
        person_zeigen(*d, n, *p);
        m_fuellt = false;
    }
    // Sent after the fill, so a receiver already finds the new values in the page, such as
    // geschaetzte_geburt. The pointer refers to a local variable and is valid only during the
    // signal; a receiver that needs the person later must copy it.
    emit geladen(p ? &*p : nullptr);
}

void Datenblattpersonenseite::person_zeigen(db::Database& d, qint64 n, const Saetze::Person& p)
{
    // The estimated year counts only while no birth date is known, and a date in the year 4000 is
    // treated like a null one. With an estimate of 1850 and no date, m_geschaetzt becomes 1850;
    // with a known date it becomes 0 and the caption is emptied.
    const int plaus = int(p.plausgeburt);
    const bool ohne_geburt = p.geburtsdatum.isNull() || Datum_aus_Serial(p.geburtsdatum.toDouble()).year() == 4000;
    m_geschaetzt = plaus != 0 && ohne_geburt ? plaus : 0;
    if (m_geschaetzt != 0)
        m_cageburt->setText(T(8048) + QString::number(plaus));
    else
        m_cageburt->clear();
    m_lebt->setChecked(p.lebt != 0);
    // The alive box can be changed only as long as no death date is known; null and
    // Datum_unbekannt both count as not known.
    m_lebt->setEnabled(p.sterbedatum.isNull() || qint64(p.sterbedatum.toDouble()) == Datum_unbekannt);
    Bildfeld_zeigen(m_fenster, p.bild);

    // an unknown sex: neither option chosen
    const Geschlecht g = Geschlecht_lesen(p.geschlecht);
    // An auto-exclusive button refuses to be unchecked while it is the chosen one, so the
    // exclusivity is lifted for the moment of setting. Otherwise the previous person's sex would
    // remain for a person of unknown sex.
    for (int i = 0; i < 2; ++i) {
        m_geschlecht[i]->setAutoExclusive(false);
        m_geschlecht[i]->setChecked(int(g) == i);
        m_geschlecht[i]->setAutoExclusive(true);
    }
    const db::Value datum[2] = {p.geburtsdatum, p.sterbedatum};
    const QString maske[2] = {p.geburt_xx, p.sterbe_xx};
    const QString cas[2] = {p.ca1, p.ca2};
    for (int i = 0; i < 2; ++i) {
        // Text and tag are emptied first, because the search below only sets places that it finds;
        // the previous person's place would otherwise stay.
        m_ort[i]->clear();
        Feld_tag_setzen(m_ort[i], 0);
        m_datum[i]->setText(Datenblatt_datumsbox(datum[i], maske[i]));
        m_datum[i]->setModified(false);
        m_ca[i]->setText(textzahl::trim(cas[i]));
    }
    // Birth and death place: the own events of kind 1 and 5 that carry the person's dates.
    try {
        // Kind 1 is compared with the birth date and kind 5 with the death date, both as whole
        // numbers, and a null date on either side matches nothing. If several events match, the
        // last one in the list sets the place.
        for (const Saetze::Verknuepfungen::Teilnahme& ev : Saetze::Verknuepfungen::weitere_ereignisse(d, n)) {
            const db::Value& von = ev.datum_von;
            for (int i = 0; i < 2; ++i)
                if (ev.art == (i == 0 ? 1 : 5) && !von.isNull() && !datum[i].isNull() &&
                    textzahl::ganz64(von.toDouble()) == textzahl::ganz64(datum[i].toDouble()))
                    Feld_tag_setzen(m_ort[i], ev.ort);
        }
        // The names are fetched after the search, once for each box, from the tag that remained.
        for (int i = 0; i < 2; ++i)
            m_ort[i]->setText(Ortname_holen(d, Feld_tag(m_ort[i])));
    } catch (const db::Error&) {
    }
    // Caught apart from the places, so that a failed place lookup does not keep the names from
    // being loaded, and a failure here still lets the age be shown.
    try {
        m_namen->laden(p.namenrtf, Namenwoerter_laden(d, n));
        m_namenart->setText(m_namen->artanzeige());
    } catch (const db::Error&) {
    }
    alter_anzeigen();
}

int Datenblattpersonenseite::geschaetzte_geburt() const
{
    return m_geschaetzt;
}

// ---- Date boxes ----------------------------------------------------------------------------------

bool Datenblattpersonenseite::datum_verlassen(int i)
{
    // The box has read itself (and said what is wrong with a date it cannot hold).
    if (m_datumMeldung || !Datum_eingeben(m_datum[i]->text()).gueltig())
        return false;
    // With the mark cleared, a second editingFinished for the same text, as after Enter and then
    // leaving the box, is ignored.
    m_datum[i]->setModified(false);
    lebt_pruefen();
    // The date in its box's form may be the stored one again (and the alive box changed with it).
    aenderung_melden();
    return true;
}

// Works on the box texts, not on the stored values, so it has to run after each change of a date
// that was taken over. If the person cannot be alive, the tick is removed and the box locked. If
// it becomes possible again, the box is only unlocked: the earlier tick is not remembered.
void Datenblattpersonenseite::lebt_pruefen()
{
    if (Lebt_moeglich(m_datum[0]->text(), m_datum[1]->text(), heute())) {
        m_lebt->setEnabled(true);
    } else {
        m_lebt->setChecked(false);
        m_lebt->setEnabled(false);
    }
}

void Datenblattpersonenseite::alter_anzeigen()
{
    if (const auto t = Altersanzeige(m_datum[0]->text(), m_datum[1]->text(), T(8093), T(8022)))
        m_alter->setText(*t);
    // A weekday is looked up only for a text that reads as a date; a half-typed one clears the
    // tooltip.
    for (int i = 0; i < 2; ++i) {
        const QString box = m_datum[i]->text();
        m_datumicon[i]->setToolTip(Datum_lesen(box) ? Wochentag_holen(box) : QString());
    }
}

void Datenblattpersonenseite::lebensdaten_zeigen(const QString& geburt, const QString& tod)
{
    // The stored dates: shown, not an edit.
    gespeichertes_zeigen([&] {
        // The former value is put back instead of false, so that a call during a fill does not end
        // the protection of that fill too early.
        const bool alt = m_fuellt;
        m_fuellt = true;
        m_datum[0]->setText(geburt);
        m_datum[1]->setText(tod);
        m_fuellt = alt;
    });
    lebt_pruefen();
}

// Works in three passes: both texts are checked, then both are brought into form, then they are
// compared. With a valid birth and an unreadable death, the birth box therefore stays as typed,
// and only the death box gets its message.
bool Datenblattpersonenseite::daten_pruefen(const std::function<void()>& seite_zeigen, bool& tod_vor_geburt)
{
    tod_vor_geburt = false;
    for (int i = 0; i < 2; ++i)
        if (!Datum_eingeben(m_datum[i]->text()).gueltig()) {
            seite_zeigen();
            // The message takes the focus and can make the box send editingFinished; the flag lets
            // datum_verlassen return at once, so no second round starts.
            m_datumMeldung = true;
            Ui::Datumsbox_uebernehmen(m_datum[i]);
            m_datumMeldung = false;
            return false;
        }
    for (int i = 0; i < 2; ++i)
        Ui::Datumsbox_uebernehmen(m_datum[i]);
    lebt_pruefen();
    const Getipptes_Datum geburt = Datum_eingeben(m_datum[0]->text()), tod = Datum_eingeben(m_datum[1]->text());
    const auto g = Datumsspanne(double(geburt.serial), geburt.maske), t = Datumsspanne(double(tod.serial), tod.maske);
    // Spans are compared, since a date with gaps covers more than one day. The question comes only
    // if the last possible day of death lies before the first possible day of birth: a birth known
    // only as 1855 and a death on 10.05.1855 pass. If either date has no span, nothing is asked.
    if (g && t && t->second < g->first) {
        auto zeigen = [](const Getipptes_Datum& e) { return Datumluecken_entfernen(Datum_anzeigen(double(e.serial), e.maske)); };
        m_datumMeldung = true;
        const int antwort = Ui::ask(T(32422).arg(zeigen(tod), zeigen(geburt)), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2);
        m_datumMeldung = false;
        // An answer other than yes stops the save and leads back to the death box, with
        // tod_vor_geburt still false.
        if (antwort != Ui::ErgJa) {
            seite_zeigen();
            m_datum[1]->setFocus();
            return false;
        }
        tod_vor_geburt = true;
    }
    return true;
}

// ---- The save and the changed state --------------------------------------------------------------

void Datenblattpersonenseite::eingabe_lesen(Personeingabe& e) const
{
    e.namen_rtf = m_namen->textRTF();
    e.woerter = m_namen->woerter();
    // The page keeps no pointer to the picture field, so it is found by its object name; its tag
    // is the picture's key.
    e.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
    e.maennlich = m_geschlecht[0]->isChecked();
    // maennlich is false for a woman and for an unknown sex alike, so this second value is needed
    // to tell them apart.
    e.unbekannt = !m_geschlecht[0]->isChecked() && !m_geschlecht[1]->isChecked();
    e.geburt_box = m_datum[0]->text();
    e.tod_box = m_datum[1]->text();
    e.ca1 = m_ca[0]->text();
    e.ca2 = m_ca[1]->text();
    e.lebt = m_lebt->isChecked();
    // A place goes out as tag and as text, because a text in the box may have no tag.
    e.geburtsort = Feld_tag(m_ort[0]);
    e.todesort = Feld_tag(m_ort[1]);
    e.geburtsort_text = textzahl::trim(m_ort[0]->text());
    e.todesort_text = textzahl::trim(m_ort[1]->text());
}

void Datenblattpersonenseite::vergleichswerte(Spaltenwerte& w) const
{
    // The base page's values come first. The page's own come through eingabe_lesen, the same
    // reader the save uses, so a field added there can be compared and stored from one source.
    Satzseite::vergleichswerte(w);
    Personeingabe e;
    eingabe_lesen(e);
    for (auto& wert : Vergleichswerte(e))
        w.push_back(std::move(wert));
    // A word's kind chosen from the menu is an edit even where its style looks like the old one.
    QStringList woerter;
    // A word with text gives one line of word and kinds, such as Anna|V. If the kind becomes N,
    // the line reads Anna|N and the page counts as changed although the text is the same. Blank
    // words are left out.
    for (const Namenwort& n : e.woerter)
        if (!textzahl::trim(n.wort).isEmpty())
            woerter << textzahl::trim(n.wort) + u'|' + textzahl::trim(n.arten);
    w.emplace_back(QStringLiteral("Namenwoerter"), db::Value(woerter.join(u'\n')));
}

void Datenblattpersonenseite::namen_ueberarbeiten()
{
    m_namen->namen_ueberarbeiten_alle();
}

// ---- Names box -----------------------------------------------------------------------------------

void Datenblattpersonenseite::namenart_waehlen(int eintrag)
{
    m_namen->art_waehlen(eintrag);
}

void Datenblattpersonenseite::namenschrift_aendern(int zeile)
{
    m_namen->schrift_aendern(zeile);
}

void Datenblattpersonenseite::namen_ueberarbeiten_komplett()
{
    m_namen->namen_ueberarbeiten_alle_komplett();
}

Namensmenue Datenblattpersonenseite::namenhaken() const
{
    return m_namen->haken();
}

void Datenblattpersonenseite::namen_fokus()
{
    m_namen->setFocus();
}

// ---- Life history and picture --------------------------------------------------------------------

void Datenblattpersonenseite::lebenslauf_laden(db::Database* d, qint64 person)
{
    // Emptied before the checks, so that without a database or a person the list stays empty and
    // the key becomes "0".
    m_lebenslauf->clear();
    if (d && person > 0) {
        try {
            Lebenslauf_anzeigen(m_lebenslauf, Lebenslauf_laden(*d, m_arten, person, m_verwandtschaft->isChecked()),
                                Ereignisbilder());
        } catch (const db::Error&) {
            // A failure during display must not leave part of a history behind.
            m_lebenslauf->clear();
        }
    }
    QTreeWidgetItem* erste = m_lebenslauf->topLevelItem(0);
    // The first entry becomes the chosen one. The key is written before the signal, because the
    // signal carries no value and a receiver has to ask lebenslauf_eintrag.
    m_lebenslauf->setProperty("Tag", erste ? erste->data(0, Qt::UserRole).toString() : QStringLiteral("0"));
    emit lebenslaufGewaehlt();
}

QString Datenblattpersonenseite::lebenslauf_eintrag() const
{
    return m_lebenslauf->property("Tag").toString();
}

void Datenblattpersonenseite::lebenslauf_fokus()
{
    m_lebenslauf->setFocus();
}

void Datenblattpersonenseite::lebenslauf_klick()
{
    QTreeWidgetItem* it = m_lebenslauf->currentItem();
    if (!it)
        return;
    m_lebenslauf->setProperty("Tag", it->data(0, Qt::UserRole).toString());
    emit lebenslaufGewaehlt();
}

void Datenblattpersonenseite::bild_auffrischen()
{
    // The key is read back from the field itself, so the person need not be loaded again.
    Bildfeld_zeigen(m_fenster, Feld_tag(findChild<QWidget*>(QStringLiteral("Bild"))));
}

}  // namespace ZIVIR1
