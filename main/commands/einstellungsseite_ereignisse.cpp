/*
 * Edits the event kinds, which live in the event database and not in the settings file. The list's
 * "Tag" property names the kind whose data fill the fields, while the current entry names the kind
 * wanted next. ereignisladen joins the two: it stores the fields under the Tag, reads the current
 * entry, shows it and moves the Tag on. Creating, deleting and reloading empty the Tag before they
 * rebuild the list, so that the next ereignisladen does not write old fields back. Stored changes
 * go on to the open recordsets and the main window through nach_aenderung.
 */
#include "einstellungsseite_ereignisse.h"
#include "einstellungsspalten.h"

#include "main/core/container.h"
#include "genealogy/ereignistext.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace ZIVIR1 {

using Sprachemodul::T;

EinstellungsseiteEreignisse::EinstellungsseiteEreignisse(const QString& ini, Programm::Zustand& zustand,
                                                         Datenbankmodul::Offen& offen, Container* hauptfenster, QWidget* parent)
    : Einstellungsseite(3, ini, zustand, parent), m_offen(offen), m_haupt(hauptfenster)
{
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(artzeile_bauen());
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(artfelder_bauen(), 3);
    mitte->addLayout(artrechts_bauen(), 2);
    haupt->addLayout(mitte, 1);
    Ereigniss_Text = new QLabel;
    Ereigniss_Text->setObjectName(QStringLiteral("Ereigniss_Text"));
    Ereigniss_Text->setFrameShape(QFrame::StyledPanel);
    haupt->addWidget(Ereigniss_Text);
    // The maintainer edits the shipped kinds: in maintenance mode with editing on in the main window.
    m_wartung = INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Ereignisse"),
                               QStringLiteral("0")) == QLatin1String("1") &&
                m_haupt && m_haupt->bearbeitungAn();
    // These are hidden and not left out, because satz_aus_feldern reads Level and Aenderbar
    // outside maintenance mode too.
    for (QWidget* w : std::initializer_list<QWidget*>{Aenderbar, Level, Ereignisindex, Index, Neu_Button[1]})
        w->setVisible(m_wartung);
}

// Gives null unless the database is there and open; the callers ask again each time and do nothing
// on null, so the page also works without an event database.
db::Database* EinstellungsseiteEreignisse::ereignisdb() const
{
    auto& d = m_offen.ereignisDb;
    return d && d->isOpen() ? d.get() : nullptr;
}

// Null when no family database is open. Deleting a kind goes on without it, resetting the
// chronicle level does not.
db::Database* EinstellungsseiteEreignisse::familiendb() const
{
    auto& d = m_offen.kd;
    return d && d->isOpen() ? d.get() : nullptr;
}

void EinstellungsseiteEreignisse::fuellen(db::Database*, const db::Dynaset*)
{
    // The table of kinds depends on the program's language and must be known before the list is
    // filled and a kind is read.
    if (db::Database* e = ereignisdb())
        m_tabelle = Ereignisarttabelle(*e, zustand().sprache);
    kindsliste_fuellen();
    // On the first filling the Tag is still unset, so this only shows a kind and stores none.
    ereignisladen();
}

void EinstellungsseiteEreignisse::vergleichswerte(Spaltenwerte& werte) const
{
    // The kind in the editor as it would be stored.
    const Ereignisartsatz s = satz_aus_feldern();
    // The roles come in the order of the list and not of the clicks: roles 1 and 3 give "1 3"
    // whichever was chosen first, so choosing a role again after dropping it leaves no change.
    QStringList rollen;
    for (int r : s.rollen)
        rollen << QString::number(r);
    werte = {{QStringLiteral("Index"), db::Value(s.index)},
             {QStringLiteral("Art"), db::Value(s.art)},
             {QStringLiteral("Text_vor"), db::Value(s.text_vor)},
             {QStringLiteral("Text_nach"), db::Value(s.text_nach)},
             {QStringLiteral("sortIndex"), db::Value(s.sortindex)},
             {QStringLiteral("Level"), db::Value(s.level)},
             {QStringLiteral("Aenderbar"), db::Value(s.aenderbar)},
             {QStringLiteral("Intend"), db::Value(s.intend)},
             {QStringLiteral("maxhauptpersonen"), db::Value(s.maxhauptpersonen)},
             {QStringLiteral("txtzeichen"), db::Value(s.txtzeichen)},
             {QStringLiteral("GedTag"), db::Value(s.gedtag)},
             {QStringLiteral("Ereignisgrund"), db::Value(s.ereignisgrund)},
             {QStringLiteral("Personenarten"), db::Value(rollen.join(u' '))},
             {QStringLiteral("Icon"), db::Value(s.icon)},
             {QStringLiteral("Icon_Druck"), db::Value(s.icon_druck)}};
}

// ereignisladen does the work: it stores the fields under the kind in the editor and then shows
// the current entry as the database now holds it.
void EinstellungsseiteEreignisse::uebernehmen()
{
    // The kind in the editor is stored.
    ereignisladen();
}

QHBoxLayout* EinstellungsseiteEreignisse::artzeile_bauen()
{
    // The kind chosen, the reload and the new and delete buttons.
    auto* oben = new QHBoxLayout;
    Ereignis_art_liste = new QComboBox;
    Ereignis_art_liste->setObjectName(QStringLiteral("Ereignis_art_liste"));
    Ereignis_art_liste->setToolTip(T(2058));
    Ereignis_art_liste->setAccessibleName(T(2050));
    Ereignis_art_liste->setMinimumWidth(260);
    Image1 = new QToolButton;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image1->setToolTip(T(20704));
    Neu_Button[0] = new QPushButton(T(1609));
    Neu_Button[1] = new QPushButton(T(1609) + QStringLiteral(" (0)"));
    loeschen = new QPushButton(T(1610));
    loeschen->setObjectName(QStringLiteral("loeschen"));
    // Both buttons share one handler; their number decides which start value Neu_Click passes when
    // it creates the kind.
    for (int i = 0; i < 2; ++i) {
        Neu_Button[i]->setObjectName(QStringLiteral("Neu_Button(%1)").arg(i));
        Neu_Button[i]->setToolTip(T(1609));
        connect(Neu_Button[i], &QPushButton::clicked, this, [this, i] { Neu_Click(i); });
    }
    loeschen->setToolTip(T(1610));
    oben->addWidget(Einstellungsbeschriftung(2050, Ereignis_art_liste));
    oben->addWidget(Ereignis_art_liste, 1);
    oben->addWidget(Image1);
    oben->addWidget(Neu_Button[0]);
    oben->addWidget(Neu_Button[1]);
    oben->addWidget(loeschen);
    // activated does not fire when code sets the current entry, so whoever rebuilds the list has
    // to call ereignisladen itself.
    connect(Ereignis_art_liste, &QComboBox::activated, this, [this] { ereignisladen(); });
    connect(Image1, &QToolButton::clicked, this, &EinstellungsseiteEreignisse::Image1_Click);
    connect(loeschen, &QPushButton::clicked, this, &EinstellungsseiteEreignisse::loeschen_Click);
    return oben;
}

QFormLayout* EinstellungsseiteEreignisse::artfelder_bauen()
{
    // The kind's texts, its chronicle level and the most persons of a role.
    auto* f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The pointer comes by reference because the lambda creates the field and stores it in the
    // member; a tipp of 0 means no tool tip.
    auto zeile = [&](QLineEdit*& e, const char* name, int label, int tipp) {
        e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        if (tipp)
            e->setToolTip(T(tipp));
        f->addRow(Einstellungsbeschriftung(label, e), e);
    };
    zeile(Db_Ereignis_Art, "Db_Ereignis_Art", 20705, 2061);
    zeile(DB_Text_vor, "DB_Text_vor", 2054, 0);
    zeile(DB_Text_Nach, "DB_Text_Nach", 2055, 0);
    zeile(Ereignisgrund, "Ereignisgrund", 2070, 2071);
    zeile(GedTag, "GedTag", 2056, 2065);
    zeile(txtzeichen, "txtzeichen", 20706, 2072);
    txtzeichen->setMaxLength(10);
    zeile(Indexsort, "Indexsort", 20707, 2059);
    zeile(Einzug, "Einzug", 20708, 2060);
    DB_Chroniklevel = new QComboBox;
    DB_Chroniklevel->setObjectName(QStringLiteral("DB_Chroniklevel"));
    DB_Chroniklevel->setToolTip(T(2066));
    // Seven entries with the indexes 0 to 6, and the index is the level itself: text 1513 stands
    // for level 3. Inserting or reordering entries would change the meaning of stored levels.
    for (int n = 1510; n <= 1516; ++n)
        DB_Chroniklevel->addItem(T(n));
    Reset_Chroniklevel = new QPushButton(T(38202));
    Reset_Chroniklevel->setObjectName(QStringLiteral("Reset_Chroniklevel"));
    Reset_Chroniklevel->setToolTip(T(2040));
    auto* levelzeile = new QHBoxLayout;
    levelzeile->addWidget(DB_Chroniklevel, 1);
    levelzeile->addWidget(Reset_Chroniklevel);
    f->addRow(Einstellungsbeschriftung(2057, DB_Chroniklevel), levelzeile);
    pmaxcombo = new QComboBox;
    pmaxcombo->setObjectName(QStringLiteral("pmaxcombo"));
    pmaxcombo->addItems({QStringLiteral("1"), QStringLiteral("2")});
    f->addRow(Einstellungsbeschriftung(2069, pmaxcombo), pmaxcombo);
    connect(Reset_Chroniklevel, &QPushButton::clicked, this, &EinstellungsseiteEreignisse::Reset_Chroniklevel_Click);
    // The preview label is created after these fields in the constructor; that works because no
    // text is set until the page is filled.
    connect(DB_Text_vor, &QLineEdit::textChanged, this, [this] { vorschau_zeigen(); });
    connect(DB_Text_Nach, &QLineEdit::textChanged, this, [this] { vorschau_zeigen(); });
    // satz_aus_feldern reads the Level field and not this list. A stored level of 9 shows no entry
    // here but stays in Level, and is kept until the user chooses another.
    connect(DB_Chroniklevel, &QComboBox::activated, this, [this](int i) { Level->setText(QString::number(i)); });
    return f;
}

QVBoxLayout* EinstellungsseiteEreignisse::artrechts_bauen()
{
    // The kind's two pictures and its person roles, then the maintainer's fields.
    auto* rechts = new QVBoxLayout;
    auto* symbole = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        DB_Ereignis_Icon[i] = new QToolButton;
        DB_Ereignis_Icon[i]->setObjectName(QStringLiteral("DB_Ereignis_Icon(%1)").arg(i));
        DB_Ereignis_Icon[i]->setToolTip(T(2063 + i));
        DB_Ereignis_Icon[i]->setAccessibleName(T(2063 + i));
        DB_Ereignis_Icon[i]->setIconSize(QSize(32, 32));
        DB_Ereignis_Icon[i]->setMinimumSize(44, 44);
        connect(DB_Ereignis_Icon[i], &QToolButton::clicked, this, [this, i] { Icon_Click(i); });
        symbole->addWidget(DB_Ereignis_Icon[i]);
    }
    symbole->addStretch();
    rechts->addLayout(symbole);
    personenarten = new QListWidget;
    personenarten->setObjectName(QStringLiteral("personenarten"));
    personenarten->setSelectionMode(QAbstractItemView::MultiSelection);
    rechts->addWidget(Einstellungsbeschriftung(2068, personenarten));
    rechts->addWidget(personenarten, 1);
    rechts->addLayout(wartungsfelder_bauen());
    return rechts;
}

QFormLayout* EinstellungsseiteEreignisse::wartungsfelder_bauen()
{
    // The maintainer's fields: the flag, the number, the level as a number.
    auto* wartung = new QFormLayout;
    Aenderbar = new QCheckBox(T(20709));
    Aenderbar->setObjectName(QStringLiteral("Aenderbar"));
    wartung->addRow(Aenderbar);
    Index = new QLabel;
    Index->setObjectName(QStringLiteral("Index"));
    Ereignisindex = new QLineEdit;
    Ereignisindex->setObjectName(QStringLiteral("Ereignisindex"));
    Ereignisindex->setReadOnly(true);
    Level = new QLineEdit;
    Level->setObjectName(QStringLiteral("Level"));
    Level->setReadOnly(true);
    auto* nummern = new QHBoxLayout;
    nummern->addWidget(Index);
    nummern->addWidget(Ereignisindex);
    nummern->addWidget(Level);
    wartung->addRow(nummern);
    // clicked reports only the user's click; after setChecked in satz_zeigen, ereignisladen
    // therefore calls aenderbar_zeigen itself.
    connect(Aenderbar, &QCheckBox::clicked, this, [this] { aenderbar_zeigen(); });
    return wartung;
}

void EinstellungsseiteEreignisse::kindsliste_fuellen()
{
    // Cleared before anything can fail, so without a database or after a read error the list is
    // empty. The Tag is a property of the box and outlives this; callers that need it gone empty
    // it themselves.
    Ereignis_art_liste->clear();
    db::Database* e = ereignisdb();
    if (!e)
        return;
    Ereignisarten arten;
    try {
        arten = Ereignisarten_laden(*e, m_tabelle);
    } catch (const db::Error&) {
        return;
    }
    Container* c = m_haupt;
    for (const Ereignisartenlisteneintrag& x : Ereignisartenliste_fuellen(arten, 0)) {
        // Two blanks for each step of depth: an einzug of 2 puts four blanks before the text.
        const QString text = QString(x.einzug * 2, u' ') + x.text;
        // The key without its first character is the kind's number. It is kept as the entry's
        // data, by which ereignisladen reads the kind and findData finds the entry again.
        const int index = textzahl::ganz(textzahl::val(x.schluessel.mid(1)));
        // Without a main window, or without a picture under that name, the entry is added as plain
        // text.
        if (c && c->ereignisbilder().contains(x.bild))
            Ereignis_art_liste->addItem(c->ereignisbilder().value(x.bild), text, index);
        else
            Ereignis_art_liste->addItem(text, index);
    }
}

Ereignisartsatz EinstellungsseiteEreignisse::satz_aus_feldern() const
{
    Ereignisartsatz s;
    // The kind in the editor is the one the list's Tag names; its number is never taken from a field.
    s.index = textzahl::ganz(textzahl::val(Ereignis_art_liste->property("Tag").toString()));
    s.art = Db_Ereignis_Art->text();
    s.text_vor = DB_Text_vor->text();
    s.text_nach = DB_Text_Nach->text();
    s.sortindex = textzahl::ganz(textzahl::val(Indexsort->text()));
    s.level = textzahl::ganz(textzahl::val(Level->text()));
    s.aenderbar = Aenderbar->isChecked();
    s.intend = Einzug->text();
    s.maxhauptpersonen = textzahl::ganz(textzahl::val(pmaxcombo->currentText()));
    s.txtzeichen = txtzeichen->text();
    s.gedtag = GedTag->text();
    s.ereignisgrund = Ereignisgrund->text();
    for (int i = 0; i < personenarten->count(); ++i)
        if (personenarten->item(i)->isSelected())
            s.rollen << personenarten->item(i)->data(Qt::UserRole).toInt();
    // The pictures come from the kept bytes, since the buttons hold only what was drawn from them.
    s.icon = m_icon[0];
    s.icon_druck = m_icon[1];
    return s;
}

// Brings those who show the kinds up to date after one was stored, created or deleted: first the
// open recordsets, then the main window's own data.
void EinstellungsseiteEreignisse::nach_aenderung()
{
    auto& o = m_offen;
    // Either recordset may be absent. An error ends only the requerying; the main window is still
    // reloaded below.
    try {
        if (o.Ereignisarten)
            o.Ereignisarten->requery();
        if (o.Deutsch)
            o.Deutsch->requery();
    } catch (const db::Error&) {
    }
    if (Container* c = m_haupt)
        c->ereignis_data_laden();
}

void EinstellungsseiteEreignisse::art_speichern()
{
    db::Database* e = ereignisdb();
    // An empty Tag means no kind is in the editor; storing then would write blank fields.
    if (!e || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    try {
        // The others are told only when the store reports success. An error is shown here and not
        // passed on, so the caller continues.
        if (Ereignisart_speichern(*e, m_tabelle, satz_aus_feldern()))
            nach_aenderung();
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, meldungstitel());
    }
}

// Changes the kind in the editor, and storing has to come first because showing overwrites both
// the fields and the Tag. Example: the Tag is "12" and the user picks the entry with number 205;
// the fields are stored as kind 12, then 205 is read and shown, and the Tag becomes "205".
void EinstellungsseiteEreignisse::ereignisladen()
{
    db::Database* e = ereignisdb();
    if (!e)
        return;
    aenderbar_zeigen();
    art_speichern();
    // After a rebuild the wanted kind may not be in the list; the first entry then takes its
    // place.
    if (Ereignis_art_liste->currentIndex() < 0 && Ereignis_art_liste->count() > 0)
        Ereignis_art_liste->setCurrentIndex(0);
    std::optional<Ereignisartsatz> s;
    if (Ereignis_art_liste->currentIndex() >= 0)
        try {
            s = Ereignisart_lesen(*e, m_tabelle, Ereignis_art_liste->currentData().toInt());
        } catch (const db::Error&) {
        }
    // With nothing selected or after a read error the editor is emptied along with the Tag, so
    // art_speichern has nothing to store next time.
    satz_zeigen(s ? &*s : nullptr);
    aenderbar_zeigen();
    // Taken last, so that the kind just shown counts as unchanged.
    stand_merken();
}

void EinstellungsseiteEreignisse::satz_zeigen(const Ereignisartsatz* s)
{
    for (QLineEdit* f :
         {Db_Ereignis_Art, DB_Text_vor, DB_Text_Nach, Indexsort, Level, Einzug, txtzeichen, GedTag, Ereignisgrund, Ereignisindex})
        f->clear();
    personenarten->clear();
    // The bytes are set before symbol_zeigen draws from them, and are empty when there is no kind.
    m_icon[0] = s ? s->icon : QByteArray();
    m_icon[1] = s ? s->icon_druck : QByteArray();
    symbol_zeigen(0);
    symbol_zeigen(1);
    // The list's Tag names the kind in the editor, none when it is empty.
    Ereignis_art_liste->setProperty("Tag", s ? QString::number(s->index) : QString());
    if (!s)
        return;
    DB_Text_vor->setText(s->text_vor);
    DB_Text_Nach->setText(s->text_nach);
    Indexsort->setText(QString::number(s->sortindex));
    Db_Ereignis_Art->setText(s->art);
    Ereignisindex->setText(QString::number(s->index));
    Index->setText(QString::number(s->index));
    Level->setText(QString::number(s->level));
    // Levels outside 0 to 6 have no entry and show none; the Level field above still holds the
    // number.
    DB_Chroniklevel->setCurrentIndex(s->level >= 0 && s->level <= 6 ? s->level : -1);
    Aenderbar->setChecked(s->aenderbar);
    Einzug->setText(s->intend);
    GedTag->setText(s->gedtag);
    Ereignisgrund->setText(s->ereignisgrund);
    // The entry's index is one less than the number: 1 gives index 0, 2 gives 1. A 0 gives -1 and
    // shows no entry, and anything above 2 shows the second.
    pmaxcombo->setCurrentIndex(std::clamp(s->maxhauptpersonen - 1, -1, 1));
    txtzeichen->setText(s->txtzeichen);
    for (const auto& [n, text] : Rollenliste()) {
        // Creating the item with the list as parent puts it there at once, which setSelected
        // needs, as the selection belongs to the list. The role's number goes along as data
        // because the text alone could not be stored.
        auto* item = new QListWidgetItem(text, personenarten);
        item->setData(Qt::UserRole, n);
        item->setSelected(s->rollen.contains(n));
    }
}

// Opens or locks what depends on the kind's flag: its name, first picture, GedTag, number and the
// delete button. The other fields, such as the texts before and after, the sort number and the
// roles, stay open for every kind.
void EinstellungsseiteEreignisse::aenderbar_zeigen()
{
    const bool an = Aenderbar->isChecked();
    Db_Ereignis_Art->setReadOnly(!an);
    Db_Ereignis_Art->setEnabled(an);
    DB_Ereignis_Icon[0]->setEnabled(an);
    GedTag->setEnabled(an);
    Index->setEnabled(an);
    loeschen->setVisible(an);
}

void EinstellungsseiteEreignisse::vorschau_zeigen()
{
    // Today's date, the text before, a dotted gap and the text after, so the user sees how the two
    // texts frame an event's data.
    Ereigniss_Text->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + u' ' + DB_Text_vor->text() +
                            QStringLiteral(" ........ ") + DB_Text_Nach->text());
}

void EinstellungsseiteEreignisse::symbol_zeigen(int nr)
{
    QPixmap p;
    // No bytes and bytes that cannot be read both leave the pixmap null; the button then shows an
    // ellipsis so that it does not look blank.
    if (!m_icon[nr].isEmpty())
        p.loadFromData(m_icon[nr]);
    DB_Ereignis_Icon[nr]->setIcon(p.isNull() ? QIcon() : QIcon(p));
    if (p.isNull())
        DB_Ereignis_Icon[nr]->setText(QStringLiteral("…"));
    else
        DB_Ereignis_Icon[nr]->setText(QString());
}

// Puts a picture file into the editor only; the database gets it when the kind is next stored. A
// file that is not allowed or cannot be read returns false and leaves the present picture as it
// is.
bool EinstellungsseiteEreignisse::Icon_setzen(int nr, const QString& datei)
{
    if (!Ereignisicon_erlaubt(datei))
        return false;
    QImage bild(sys::toSlashes(datei));
    if (bild.isNull())
        return false;
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // Written anew as PNG whatever the file's format, so the kept bytes of a BMP or ICO are PNG
    // too.
    bild.save(&puffer, "PNG");
    m_icon[nr] = daten;
    symbol_zeigen(nr);
    return true;
}

void EinstellungsseiteEreignisse::Icon_Click(int nr)
{
    // The first picture follows the flag, as its button does in aenderbar_zeigen; the second may
    // be changed for every kind.
    if (nr == 0 && !Aenderbar->isChecked()) {
        Ui::ask(T(2300), Ui::OK, Ui::KeinSymbol, meldungstitel());
        return;
    }
    const QString ordner = Programm::pfad(QStringLiteral("bmp\\ereignisse"));
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(2063 + nr), QStringLiteral("*.PNG (20 x 20)|*.PNG|*.BMP (20 x 20)|*.BMP|*.ICO (20 x 20)|*.ICO"),
                         sys::toSlashes(ordner) + u'/', false);
    // Closing the file dialog without a choice gives no value and changes nothing.
    if (datei)
        Icon_setzen(nr, *datei);
}

void EinstellungsseiteEreignisse::Neu_Click(int nr)
{
    db::Database* e = ereignisdb();
    if (!e)
        return;
    sys::BusyCursor sanduhr;
    // The kind in the editor is kept before the new one takes its place.
    art_speichern();
    int n = 0;
    try {
        // Button 0 passes Erste_eigene_Ereignisart and button 1 passes 0. The new kind takes over
        // the level of the one in the editor, so Level has to be read before the editor is
        // refilled.
        n = Ereignisart_anlegen(*e, nr == 0 ? Erste_eigene_Ereignisart : 0, textzahl::ganz(textzahl::val(Level->text())));
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, meldungstitel());
        return;
    }
    // The old kind was stored above; with its Tag still set, ereignisladen would store it a second
    // time. A failed creation returns before this and leaves the editor untouched.
    Ereignis_art_liste->setProperty("Tag", QString());
    nach_aenderung();
    kindsliste_fuellen();
    // The new kind is found by its number, as its place depends on how the list is ordered. If it
    // is not there, findData gives -1 and ereignisladen takes the first entry.
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->findData(n));
    ereignisladen();
}

void EinstellungsseiteEreignisse::loeschen_Click()
{
    db::Database* e = ereignisdb();
    if (!e || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    // The number comes from the Tag, so the kind shown in the editor is the one deleted.
    const int index = textzahl::ganz(textzahl::val(Ereignis_art_liste->property("Tag").toString()));
    // A kind that events use is refused before anything is asked.
    try {
        // This early look only spares the user the questions. An error in it is passed over
        // because Ereignisart_loeschen is given the family database as well and can answer
        // Benutzt.
        if (db::Database* kd = familiendb(); kd && Ereignisart_benutzt(*kd, index) > 0) {
            Ui::ask(T(20710), Ui::OK, Ui::Information, meldungstitel());
            return;
        }
    } catch (const db::Error&) {
    }
    if (Ui::ask(T(5701), Ui::JaNein, Ui::Fragezeichen, titel(), 2) != Ui::ErgJa)
        return;
    if (Ui::ask(T(1021), Ui::OKAbbrechen, Ui::KeinSymbol, titel(), 2) != Ui::ErgOK)
        return;
    Loeschergebnis r = Loeschergebnis::Fehlt;
    try {
        r = Ereignisart_loeschen(*e, familiendb(), index);
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, meldungstitel());
        return;
    }
    if (r == Loeschergebnis::Benutzt) {
        Ui::ask(T(20710), Ui::OK, Ui::Information, meldungstitel());
        return;
    }
    // Only Benutzt and Geschuetzt end here. Every other result, Fehlt included, rebuilds the list,
    // so a kind that was already gone disappears from it.
    if (r == Loeschergebnis::Geschuetzt) {
        Ui::ask(T(2300), Ui::OK, Ui::KeinSymbol, meldungstitel());
        return;
    }
    // Has to happen before ereignisladen, whose first step would otherwise store the fields under
    // the deleted kind's number.
    Ereignis_art_liste->setProperty("Tag", QString());
    nach_aenderung();
    kindsliste_fuellen();
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->count() > 0 ? 0 : -1);
    ereignisladen();
}

// Changes the family database and not the kind itself. It is written as soon as both questions are
// confirmed, without waiting for OK.
void EinstellungsseiteEreignisse::Reset_Chroniklevel_Click()
{
    db::Database* kd = familiendb();
    if (!kd || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    if (Ui::ask(T(2040), Ui::OKAbbrechen, Ui::KeinSymbol, titel(), 2) != Ui::ErgOK)
        return;
    if (Ui::ask(T(1021), Ui::JaNein, Ui::Warnung, titel(), 2) != Ui::ErgJa)
        return;
    try {
        // The level is the one chosen in the list, whether or not it has been stored with the
        // kind. With no entry chosen the index is -1 and becomes level 0.
        Chroniklevel_zuruecksetzen(*kd, textzahl::ganz(textzahl::val(Ereignis_art_liste->property("Tag").toString())),
                                   std::max(0, DB_Chroniklevel->currentIndex()));
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, meldungstitel());
        return;
    }
    Ui::ask(T(2041), Ui::OK, Ui::Information, meldungstitel());
}

void EinstellungsseiteEreignisse::Image1_Click()
{
    sys::BusyCursor sanduhr;
    // Noted as a number before the list is rebuilt, because clearing it drops the selection and
    // the entry may return at another place.
    const int index = Ereignis_art_liste->currentData().toInt();
    // Stores the edits first, so that the rebuilt list already shows a changed name.
    ereignisladen();
    // The edits are stored by now; without a Tag the second ereignisladen only reads and shows the
    // kind.
    Ereignis_art_liste->setProperty("Tag", QString());
    kindsliste_fuellen();
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->findData(index));
    ereignisladen();
}

}  // namespace ZIVIR1
