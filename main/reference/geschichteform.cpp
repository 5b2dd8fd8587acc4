/*
 * Shows the world-history events in a dialog of three pages, saves edits without a save button and
 * copies events into the family database. The list's Tag names the event to load, m_gezeigt the
 * one in the fields. Datensatz_laden fills the fields and keeps them as m_stand;
 * Datensatz_speichern writes only when they differ from it. The save therefore has to run before
 * another event is loaded, as the list click, the filter and the new entry do. m_laedt keeps list
 * changes made in code from being taken for clicks. On closing, done() passes a copied event to
 * the events window.
 */
#include "geschichteform.h"

#include "kurzeingabe.h"
#include "ereignisse.h"
#include "jtageform.h"
#include "kurzeingabeform.h"
#include "referenzbrowser.h"
#include "referenzdb.h"

#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satzfenster.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/melder.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/richtextbox.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;

// The picture box (twips) the picture is fitted into.
constexpr int BildBreite = 5400, BildHoehe = 3600;

// The item's key is the kind number behind an I, so "I12" gives 12. A key without a number gives
// 0.
int artschluessel(const QComboBox* c, int i)
{
    return c->itemData(i, Ereignisart_Schluesselrolle).toString().remove(QChar(u'I')).toInt();
}

}  // namespace

const QString& Geschichteform::titel() const
{
    return m_zustand.titel;
}

db::Database* Geschichteform::geschichte() const
{
    // m_offen keeps the ownership. The pointer is null while the history database is not open, so
    // the callers test it before use.
    return m_offen.geschichteDb.get();
}

void Geschichteform::melden(const db::Error& e) const
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
}

Geschichteform::Geschichteform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 satz, QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen)
{
    setObjectName(QStringLiteral("Geschichteform"));
    setWindowTitle(T(3616));
    // If the kinds cannot be read, m_arten stays as constructed and the window opens all the same.
    if (m_offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*m_offen.ereignisDb, m_zustand.sprache);
        } catch (const db::Error&) {
        }
    }
    // This must be known before the pages are built, since knopfzeile() takes the visibility of
    // its buttons from it.
    m_editieren = Referenzdb::Editiermodus(QStringLiteral("Geschichte"), Editon_gedrueckt());

    auto* l = new QVBoxLayout(this);
    l->addLayout(kopfzeile());
    tabulator = new QTabWidget;
    tabulator->setObjectName(QStringLiteral("tabulator"));
    tabulator->addTab(listenseite(), T(22100));
    tabulator->addTab(ereignisseite(), T(8066));
    tabulator->addTab(sonstigeseite(), T(8063));
    l->addWidget(tabulator, 1);
    l->addLayout(knopfzeile());
    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged. From then on each change of page saves a changed event.
    connect(tabulator, &QTabWidget::currentChanged, this, [this](int) { Datensatz_speichern(); });
    editiermodus_zeigen();
    resize(820, 600);
    erste_anzeige(satz);
}

Geschichteform::~Geschichteform() = default;

QHBoxLayout* Geschichteform::kopfzeile()
{
    auto* kopf = new QHBoxLayout;
    Ereignis_icons = new QLabel;
    Ereignis_icons->setObjectName(QStringLiteral("Ereignis_icons"));
    Ereignis_icons->setToolTip(T(3623));
    Ereignis_icons->setFixedSize(20, 20);
    Ereignis_icons->setAlignment(Qt::AlignCenter);
    kopf->addWidget(Ereignis_icons);
    Satzpanel = new QLabel;
    Satzpanel->setObjectName(QStringLiteral("Satzpanel"));
    Satzpanel->setToolTip(T(3628));
    Satzpanel->setFrameShape(QFrame::StyledPanel);
    Satzpanel->setMinimumHeight(Satzpanel->fontMetrics().height() + 8);
    QFont f = Satzpanel->font();
    f.setBold(true);
    Satzpanel->setFont(f);
    kopf->addWidget(Satzpanel, 1);
    kopieren = new QPushButton(T(22101));
    kopieren->setObjectName(QStringLiteral("kopieren"));
    kopieren->setToolTip(T(3610));
    // Push buttons in a QDialog are auto-default, so without this Enter in the search box or a
    // date box could press one of them as well.
    kopieren->setAutoDefault(false);
    kopf->addWidget(kopieren);
    connect(kopieren, &QPushButton::clicked, this, [this] { kopieren_klick(); });
    return kopf;
}

QHBoxLayout* Geschichteform::knopfzeile()
{
    auto* unten = new QHBoxLayout;
    neu = new QPushButton(T(4504));
    neu->setObjectName(QStringLiteral("neu(0)"));
    neu->setToolTip(T(4504));
    loeschen = new QPushButton(T(4503));
    loeschen->setObjectName(QStringLiteral("loeschen(0)"));
    loeschen->setToolTip(T(4503));
    for (QPushButton* b : {neu, loeschen}) {
        b->setAutoDefault(false);
        b->setVisible(m_editieren);
        unten->addWidget(b);
    }
    unten->addStretch();
    auto* zu = new QPushButton(T(5317));
    zu->setObjectName(QStringLiteral("Schliessen"));
    zu->setAutoDefault(false);
    unten->addWidget(zu);
    connect(neu, &QPushButton::clicked, this, [this] { neu_aufrufen(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { loeschen_aufrufen(0); });
    // accept() ends in done(), where the last save takes place.
    connect(zu, &QPushButton::clicked, this, &QDialog::accept);
    return unten;
}

// Read-only without the editing mode: copying still works.
void Geschichteform::editiermodus_zeigen()
{
    for (QLineEdit* e : {datum_Ereignis[0], datum_Ereignis[1], ca, Kurztext, bildText, Ort, Referenz})
        e->setReadOnly(!m_editieren);
    Ereignis_text->setReadOnly(!m_editieren);
    // A combo box has no read-only state, so these two are disabled instead.
    for (QWidget* w : std::initializer_list<QWidget*>{Ereignis_art_liste[1], Chroniklevel})
        w->setEnabled(m_editieren);
    for (QWidget* w : std::initializer_list<QWidget*>{inchronik[0], inchronik[1], toolbar, Bildanker})
        w->setVisible(m_editieren);
}

// Activation: all events, the filter's blank kind, the event asked for (else the first).
void Geschichteform::erste_anzeige(qint64 satz)
{
    Filter_zuruecksetzen(static_cast<QWidget&>(*this));
    Ereignis_art_liste[0]->setCurrentIndex(0);
    Ereignis_art_liste[0]->setEnabled(true);
    liste_fuellen(Geschichtsfilter_abfrage({}));
    // With 0 the first line takes over. A number that cannot be read makes Datensatz_laden return
    // without filling the fields.
    setListentag(satz);
    if (satz == 0 && Ereignisliste->count() > 0)
        setListentag(Ereignisliste->item(0)->data(Qt::UserRole).toLongLong());
    Datensatz_laden();
    tabulator->setCurrentIndex(0);
    unsetCursor();
}

QWidget* Geschichteform::listenseite()
{
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    auto* z1 = new QHBoxLayout;
    const Ui::Suchzeile such(
        {.tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Neuladen, .platzhalter = true});
    such.verbinden(
        this, [this] { Ereignisse_filtern(); }, [this] { Filter_Reset(); });
    Presse = such.feld();
    Presse->setClearButtonEnabled(false);
    z1->addWidget(Presse, 1);
    Presse_reset = such.knopf();
    z1->addWidget(Presse_reset);
    v->addLayout(z1);
    auto* z2 = new QHBoxLayout;
    Ereignis_art_liste[0] = new QComboBox;
    Ereignis_art_liste[0]->setObjectName(QStringLiteral("Ereignis_art_liste(0)"));
    Ereignis_art_liste[0]->setToolTip(T(3720));
    Ereignisartenliste_anzeigen(Ereignis_art_liste[0], Ereignisartenliste_fuellen(m_arten, 2), Ereignisbilder());
    z2->addWidget(Beschriftung(3720, Ereignis_art_liste[0]));
    z2->addWidget(Ereignis_art_liste[0], 1);
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(i == 0 ? QStringLiteral("Presse_Datum(0)") : QStringLiteral("Presse_Datum(1)"));
        Presse_Datum[i]->setToolTip(T(1035));
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this] { Ereignisse_filtern(); });
    }
    z2->addWidget(Beschriftung(5720, Presse_Datum[0]));
    z2->addWidget(Presse_Datum[0]);
    z2->addWidget(Presse_Datum[1]);
    v->addLayout(z2);
    Ereignisliste = new QListWidget;
    Ereignisliste->setObjectName(QStringLiteral("Ereignisliste"));
    // The list line is laid out in columns.
    Ereignisliste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The number is kept apart from the current row, so an event can be loaded that has no line in
    // the list.
    Ereignisliste->setProperty("Tag", qint64(0));
    v->addWidget(Ereignisliste, 1);

    // activated comes only from a choice by the user, so the setCurrentIndex calls of the reset
    // code start no filter run.
    connect(Ereignis_art_liste[0], &QComboBox::activated, this, [this] {
        if (Ereignis_art_liste[0]->isEnabled())
            Ereignisse_filtern();
    });
    connect(Ereignisliste, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        // Clearing the list reports a null item, and liste_auf moves the row in code; neither may
        // save or load. For a click the order counts: the save needs the fields and m_gezeigt of
        // the old event, so it comes before the new Tag and the load.
        if (!it || m_laedt)
            return;
        Datensatz_speichern();
        setListentag(it->data(Qt::UserRole).toLongLong());
        Datensatz_laden();
    });
    connect(Ereignisliste, &QListWidget::itemDoubleClicked, this, [this] { tabulator->setCurrentIndex(1); });
    return s;
}

QWidget* Geschichteform::ereignisseite()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    int r = 0;
    Ereignis_art_liste[1] = new QComboBox;
    Ereignis_art_liste[1]->setObjectName(QStringLiteral("Ereignis_art_liste(1)"));
    Ereignisartenliste_anzeigen(Ereignis_art_liste[1], Ereignisartenliste_fuellen(m_arten, 0), Ereignisbilder());
    g->addWidget(Beschriftung(3720, Ereignis_art_liste[1]), r, 0);
    g->addWidget(Ereignis_art_liste[1], r++, 1, 1, 2);

    auto* daten = new QHBoxLayout;
    // The qualifier box has to exist before the loop, which ties both date boxes to it.
    ca = Qualifizierungsbox_anlegen(3621);
    daten->addWidget(ca);
    for (int i = 0; i < 2; ++i) {
        datum_Ereignis[i] = Ui::Datumsbox(i == 0 ? QStringLiteral("datum_Ereignis(0)") : QStringLiteral("datum_Ereignis(1)"));
        datum_Ereignis[i]->setToolTip(T(3620));
        Ui::Qualifizierungsbox_setzen(datum_Ereignis[i], ca);
        Wochentag_Ereignis[i] = Wochentag_beschriftung(i);
        if (i == 1) {
            // "to" between the from date with its weekday and the to date
            auto* bis = new QLabel(T(25701));
            bis->setObjectName(QStringLiteral("bis_Ereignis"));
            bis->setBuddy(datum_Ereignis[1]);
            daten->addWidget(bis);
        }
        daten->addWidget(datum_Ereignis[i]);
        daten->addWidget(Wochentag_Ereignis[i]);
        // The second argument tells the reader that the box is the end date. A text that cannot be
        // read leaves the weekdays alone, and so does a signal that arrives while the window is
        // not visible.
        connect(datum_Ereignis[i], &QLineEdit::editingFinished, this, [this, i] {
            // The box has read itself and said what is wrong with a date it cannot hold.
            if (m_editieren && isVisible() && Kurzeingabe_datum(datum_Ereignis[i]->text(), i == 1))
                wochentage_zeigen();
        });
    }
    daten->addStretch();
    g->addWidget(Beschriftung(3719, datum_Ereignis[0]), r, 0);
    g->addLayout(daten, r++, 1, 1, 2);

    Kurztext = new QLineEdit;
    Kurztext->setObjectName(QStringLiteral("Kurztext"));
    Kurztext->setMaxLength(255);
    Kurztext->setToolTip(T(3622));
    for (int i = 0; i < 2; ++i) {
        inchronik[i] = new QRadioButton(T(5736));
        inchronik[i]->setObjectName(i == 0 ? QStringLiteral("inchronik(0)") : QStringLiteral("inchronik(1)"));
        inchronik[i]->setToolTip(T(i == 0 ? 3606 : 3607));
        // Both buttons share a parent and would exclude each other on their own, and then one
        // could not be left unchecked. An event without a chronicle letter needs both unchecked,
        // so the click handler does the excluding.
        inchronik[i]->setAutoExclusive(false);
        connect(inchronik[i], &QRadioButton::clicked, this, [this, i] {
            inchronik[1 - i]->setChecked(false);
            // Without auto-exclusion a click on a checked button unchecks it; this sets it again,
            // so a click cannot clear the choice.
            inchronik[i]->setChecked(true);
        });
    }
    g->addWidget(Beschriftung(1615, Kurztext), r, 0);
    g->addWidget(Kurztext, r, 1);
    // Index 1, stored as "K", sits beside the short text and index 0, stored as "T", beside the
    // formatted text further down, the reverse of their order in the array.
    g->addWidget(inchronik[1], r++, 2);

    Autotext = new QLabel;
    Autotext->setObjectName(QStringLiteral("Autotext"));
    Autotext->setWordWrap(true);
    Autotext->setFrameShape(QFrame::StyledPanel);
    Autotext->setMinimumHeight(Autotext->fontMetrics().height() + 8);
    g->addWidget(Autotext, r++, 1, 1, 2);

    Ereignis_text = new rtf::RichTextBox;
    Ereignis_text->setObjectName(QStringLiteral("Ereignis_text"));
    Ereignis_text->setToolTip(T(5738));
    toolbar = new Ui::RTF_Leiste;
    toolbar->setObjectName(QStringLiteral("toolbar"));
    auto* memo = new QVBoxLayout;
    memo->setSpacing(0);
    memo->addWidget(toolbar);
    memo->addWidget(Ereignis_text, 1);
    auto* memolabel = Beschriftung(3705, Ereignis_text);
    memolabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    g->addWidget(memolabel, r, 0);
    g->addLayout(memo, r, 1);
    g->addWidget(inchronik[0], r, 2, Qt::AlignTop);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    Ui::RTF_Leiste_verbinden(*Ereignis_text, *toolbar);

    // Key releases in these two boxes tell typing by the user from texts set in code, which send
    // no key events.
    Kurztext->installEventFilter(this);
    Ereignis_text->installEventFilter(this);
    connect(Ereignis_art_liste[1], &QComboBox::activated, this, [this] { art_gewaehlt(); });
    return s;
}

QWidget* Geschichteform::sonstigeseite()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    int r = 0;
    Bildrahmen = new QFrame;
    Bildrahmen->setObjectName(QStringLiteral("Bildrahmen"));
    Bildrahmen->setFrameShape(QFrame::StyledPanel);
    // The frame has the size of the twips box that bild_zeigen passes on for fitting the picture,
    // so both must keep using the same constants.
    Bildrahmen->setFixedSize(Ui::twipsZuPixel(BildBreite), Ui::twipsZuPixel(BildHoehe));
    // The picture is placed inside the frame by its own geometry.
    Bild = new QLabel(Bildrahmen);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bildanker = Plusknopf("Bildanker");
    Bildanker->setToolTip(T(4880));
    auto* bildzeile = new QHBoxLayout;
    bildzeile->addWidget(Bildrahmen);
    bildzeile->addWidget(Bildanker, 0, Qt::AlignTop);
    bildzeile->addStretch();
    g->addWidget(Beschriftung(4880, Bildrahmen), r, 0, Qt::AlignTop);
    g->addLayout(bildzeile, r++, 1);

    bildText = new QLineEdit;
    bildText->setObjectName(QStringLiteral("bildText"));
    bildText->setMaxLength(255);
    bildText->setToolTip(T(3624));
    g->addWidget(Beschriftung(3625, bildText), r, 0);
    g->addWidget(bildText, r++, 1);

    Chroniklevel = new QComboBox;
    Chroniklevel->setObjectName(QStringLiteral("Chroniklevel"));
    Chroniklevel->setToolTip(T(5748));
    // The seven entries have the indexes 0 to 6, and the index is the stored level:
    // Datensatz_laden sets it and werte() reads it back. Another order of the texts would change
    // the meaning of saved events.
    for (int i = 1510; i <= 1516; ++i)
        Chroniklevel->addItem(T(i));
    g->addWidget(Beschriftung(5747, Chroniklevel), r, 0);
    g->addWidget(Chroniklevel, r++, 1, Qt::AlignLeft);

    Ort = new QLineEdit;
    Ort->setObjectName(QStringLiteral("Ort"));
    // 254 characters leave room for the blank that a save adds before it cuts the text to 255.
    Ort->setMaxLength(254);
    Ort->setToolTip(T(1045));
    g->addWidget(Beschriftung(1070, Ort), r, 0);
    g->addWidget(Ort, r++, 1);
    Referenz = new QLineEdit;
    Referenz->setObjectName(QStringLiteral("Referenz"));
    Referenz->setMaxLength(254);
    Referenz->setToolTip(T(1046));
    g->addWidget(Beschriftung(1071, Referenz), r, 0);
    g->addWidget(Referenz, r++, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);

    for (QLineEdit* e : {bildText, Ort, Referenz}) {
        e->installEventFilter(this);
    }
    connect(Bildanker, &QToolButton::clicked, this, [this] { Bildanker_klick(); });
    return s;
}

qint64 Geschichteform::listentag() const
{
    return Ereignisliste->property("Tag").toLongLong();
}
void Geschichteform::setListentag(qint64 n)
{
    Ereignisliste->setProperty("Tag", n);
}
// The family number of the last event copied in this window. The property is unset until then and
// reads as 0.
qint64 Geschichteform::kopiert() const
{
    return kopieren->property("Tag").toLongLong();
}

bool Geschichteform::geaendert() const
{
    // The whole set of fields is compared, so an entry typed and taken back counts as unchanged.
    // werte() has to read each field and export the formatted text, so it comes last, after the
    // two cheap tests.
    return m_editieren && m_gezeigt != 0 && !(werte() == m_stand);
}

bool Geschichteform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == Ort || o == Referenz || o == bildText)) {
        // The characters ' { } cannot be typed into these boxes.
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t == QLatin1String("'") || t == QLatin1String("{") || t == QLatin1String("}"))
            return true;
    }
    // On release the box already holds the typed character. The two flags remember where the user
    // typed last: the short text clears m_memoflag, the formatted text sets it.
    // Datensatz_speichern offers to copy the formatted text into the short text only in the second
    // case.
    if (e->type() == QEvent::KeyRelease && m_editieren && !m_laedt) {
        if (o == Kurztext) {
            m_textflag = true;
            m_memoflag = false;
        } else if (o == Ereignis_text && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
            // Keys without a text, such as the arrows or Shift, do not get here. Real typing also
            // selects the formatted text for the chronicle.
            m_textflag = true;
            m_memoflag = true;
            inchronik[0]->setChecked(true);
            inchronik[1]->setChecked(false);
        }
    }
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
        Fenster_aufrufen(QStringLiteral("Hilfe"));
    return QDialog::eventFilter(o, e);
}

int Geschichteform::gewaehlte_art() const
{
    const int i = Ereignis_art_liste[1]->currentIndex();
    // 0 stands for no selection, for instance after art_waehlen got a kind that is not in the
    // list.
    return i < 0 ? 0 : artschluessel(Ereignis_art_liste[1], i);
}

void Geschichteform::art_waehlen(int art)
{
    QComboBox* c = Ereignis_art_liste[1];
    int gefunden = -1;
    for (int i = 0; i < c->count(); ++i)
        if (artschluessel(c, i) == art) {
            gefunden = i;
            break;
        }
    // For a kind that is not in the list this is -1, which empties the box instead of leaving the
    // kind of the event shown before.
    c->setCurrentIndex(gefunden);
    Ereignis_icons->clear();
    // The icons are stored under the same kind of key as the list items, so kind 12 is looked up
    // as "I12". Without a match the label stays empty from the clear() above.
    const auto b = Ereignisbilder().constFind(u'I' + QString::number(art));
    if (gefunden >= 0 && b != Ereignisbilder().constEnd())
        Ereignis_icons->setPixmap(b->pixmap(16, 16));
}

void Geschichteform::autotext_zeigen(int art)
{
    const Ereignisart* a = m_arten.finden(art);
    // A kind without sentence parts shows none.
    const bool teile = a && !(a->text_vor.trimmed().isEmpty() && a->text_nach.trimmed().isEmpty());
    // With "was born in" and "as a twin" the label reads "was born in .... as a twin"; with only
    // the second part the trim leaves ".... as a twin".
    Autotext->setText(teile ? (a->text_vor + QStringLiteral(" .... ") + a->text_nach).trimmed() : QString());
}

void Geschichteform::art_gewaehlt()
{
    const int art = gewaehlte_art();
    // The box already shows this kind; the call is made for the icon in the title line.
    art_waehlen(art);
    autotext_zeigen(art);
}

void Geschichteform::liste_fuellen(const Abfrage& a)
{
    // Without the flag, clearing and adding could reach the currentItemChanged handler and save or
    // load in the middle of the refill. db::Error is caught below, so the flag is reset after a
    // failed query too.
    m_laedt = true;
    Ereignisliste->clear();
    if (db::Database* g = geschichte()) {
        try {
            // Column 0 of the query is the event's number, column 1 its list line. The number goes
            // into UserRole, by which liste_auf and the save find the line again.
            intern::Schritte(*g, a, [this](db::Statement& st) {
                auto* it = new QListWidgetItem(st.text(1));
                it->setData(Qt::UserRole, st.integer(0));
                Ereignisliste->addItem(it);
            });
        } catch (const db::Error& e) {
            melden(e);
        }
    }
    m_laedt = false;
}

void Geschichteform::liste_auf(qint64 n)
{
    m_laedt = true;
    // Without a line for n the current row stays where it is.
    for (int i = 0; i < Ereignisliste->count(); ++i)
        if (Ereignisliste->item(i)->data(Qt::UserRole).toLongLong() == n) {
            Ereignisliste->setCurrentRow(i);
            Ereignisliste->scrollToItem(Ereignisliste->item(i));
            break;
        }
    m_laedt = false;
}

void Geschichteform::wochentage_zeigen()
{
    for (int i = 0; i < 2; ++i) {
        const QString t = datum_Ereignis[i]->text();
        // A date with an unknown part has no weekday, so its label is emptied.
        Wochentag_Ereignis[i]->setText(Ereignis_datum_vollstaendig(t) ? Wochentag_holen(t) : QString());
    }
}

bool Geschichteform::datum_pruefen(int i)
{
    const QString t = datum_Ereignis[i]->text();
    if (!Kurzeingabe_datum(t, i == 1)) {
        Wochentag_Ereignis[i]->clear();
        Ui::ask(T(3604), Ui::OK, Ui::Stopp, titel());
        // The page is switched first so that the box receiving the focus is in view.
        tabulator->setCurrentIndex(1);
        datum_Ereignis[i]->setFocus();
        return false;
    }
    wochentage_zeigen();
    return true;
}

void Geschichteform::bild_zeigen(QString pfad)
{
    // The text "Kein Bild" in place of a path also means no picture. The parameter is a copy, so
    // clearing it leaves the caller's event alone.
    if (pfad.trimmed().isEmpty() || pfad.trimmed() == QLatin1String("Kein Bild"))
        pfad.clear();
    Bilder::Bild_platzieren(Bild, 0, 0, BildBreite, BildHoehe, pfad, true);
    // Taken after the call, so it holds the path as Bild_platzieren left it; Datensatz_laden
    // compares it with the stored one.
    m_bildpfad = pfad;
}

void Geschichteform::Datensatz_laden()
{
    db::Database* g = geschichte();
    const qint64 n = listentag();
    if (!g || n == 0)
        return;
    std::optional<Geschichtsereignis> e;
    try {
        e = Geschichte_lesen(*g, n);
    } catch (const db::Error&) {
    }
    // Without a database, a number or a readable row the method leaves before touching anything,
    // so the fields, m_gezeigt and m_stand still belong together and a later save writes the event
    // shown before.
    if (!e)
        return;
    m_laedt = true;
    m_gezeigt = n;
    liste_auf(n);
    art_waehlen(e->art);
    // A level outside 0 to 6, say 9, is shown as 6. This alone does not count as a change, because
    // m_stand is read from the box afterwards.
    Chroniklevel->setCurrentIndex(e->level >= 0 && e->level <= 6 ? e->level : 6);
    const auto [von, bis] = Geschichte_datumsboxen(*e);
    datum_Ereignis[0]->setText(von);
    datum_Ereignis[1]->setText(bis);
    wochentage_zeigen();
    ca->setText(e->ca);
    inchronik[0]->setChecked(e->chronik.startsWith(u'T'));
    inchronik[1]->setChecked(e->chronik.startsWith(u'K'));
    Ui::RTF_laden(*Ereignis_text, e->text);
    Referenz->setText(e->referenz);
    Ort->setText(e->ort);
    bildText->setText(e->bildtext);
    Kurztext->setText(textzahl::trim(e->kurztext));
    // The stored path is looked for; a path found elsewhere is written back only in editing mode.
    const QString gespeichert = e->bildname.trimmed();
    bild_zeigen(e->bildname);
    if (m_editieren && !m_bildpfad.isEmpty() && m_bildpfad != gespeichert) {
        try {
            Geschichte_bildname_setzen(*g, n, m_bildpfad);
        } catch (const db::Error&) {
        }
    }
    autotext_zeigen(e->art);
    Satzpanel->setText(u' ' + textzahl::trim(e->kurztext));
    // Typing in the event shown before must not bring up the question about the short text for
    // this one.
    m_textflag = m_memoflag = false;
    m_laedt = false;
    // The snapshot comes from the fields and not from the row read. Differences that arise only on
    // the way through the boxes, such as trimmed blanks or formatted text written out anew, are
    // then not taken for edits.
    m_stand = werte();
}

Geschichtsereignis Geschichteform::werte() const
{
    Geschichtsereignis e;
    e.counter = m_gezeigt;
    e.art = gewaehlte_art();
    // No selection is index -1 and counts as level 0.
    e.level = std::max(0, Chroniklevel->currentIndex());
    // A text that cannot be read leaves the default bound and mask of Geschichtsereignis. Saving
    // and copying therefore check both boxes before they use the result.
    if (const auto v = Kurzeingabe_datum(datum_Ereignis[0]->text(), false)) {
        e.von = v->first;
        e.von_xx = v->second;
    }
    if (const auto b = Kurzeingabe_datum(datum_Ereignis[1]->text(), true)) {
        e.bis = b->first;
        e.bis_xx = b->second;
    }
    // With neither button checked the letter is empty, and the save then keeps the stored one.
    e.chronik = inchronik[0]->isChecked() ? QStringLiteral("T") : inchronik[1]->isChecked() ? QStringLiteral("K") : QString();
    e.text = Ereignis_text->textRTF();
    e.ca = ca->text();
    e.kurztext = Kurztext->text();
    e.ort = Ort->text();
    e.referenz = Referenz->text();
    e.bildtext = bildText->text();
    e.bildname = m_bildpfad.isEmpty() ? QStringLiteral(" ") : m_bildpfad;
    return e;
}

void Geschichteform::Datensatz_speichern()
{
    if (!geaendert())
        return;
    db::Database* g = geschichte();
    if (!g)
        return;
    // An unreadable date keeps the event unsaved on its page.
    if (!Ui::Datumsboxen_uebernehmen(this)) {
        tabulator->setCurrentIndex(1);
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (!Kurzeingabe_datum(datum_Ereignis[i]->text(), i == 1)) {
            // The date is already known to be unreadable; the call is made for its message and for
            // the focus on the box.
            datum_pruefen(i);
            return;
        }
    const QString plain = Ereignis_text->text().trimmed();
    // This applies only when the last typing was in the formatted text. An empty short text is
    // filled without asking, an existing one is replaced only after a yes, and the text is cut to
    // the 255 characters the box takes.
    if (m_textflag && m_memoflag && !plain.isEmpty()) {
        if (Kurztext->text().trimmed().isEmpty() || Ui::ask(T(3605), Ui::JaNein, Ui::Fragezeichen, titel(), 2) == Ui::ErgJa)
            Kurztext->setText(textzahl::left(plain, 255));
    }
    // After a no the question comes back only when the formatted text is typed in again.
    m_textflag = false;
    // Read after the question, which may have changed the short text.
    const Geschichtsereignis e = werte();
    try {
        // False means that the row is no longer there. m_stand is left alone, as it is after an
        // error, so the event still counts as changed.
        if (!Geschichte_schreiben(*g, e, Ereignis_art_liste[1]->currentText()))
            return;
    } catch (const db::Error& f) {
        melden(f);
        return;
    }
    m_stand = e;
    Satzpanel->setText(u' ' + textzahl::trim(e.kurztext));
    // The list line follows the save.
    try {
        // The line is read back as Geschichte_schreiben built it. Only its text is replaced: after
        // a change of date it keeps its place until the list is filled again.
        const QString l = Ereignis_listentext(*g, m_gezeigt).value_or(QString());
        for (int i = 0; i < Ereignisliste->count(); ++i)
            if (Ereignisliste->item(i)->data(Qt::UserRole).toLongLong() == m_gezeigt)
                Ereignisliste->item(i)->setText(l);
    } catch (const db::Error&) {
    }
}

void Geschichteform::Ereignisse_filtern()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The save comes before the refill because the first event found replaces the fields below.
    Datensatz_speichern();
    Geschichtsfilter f;
    QString muster = Presse->text();
    Suchmuster_bilden(muster);
    // The completed pattern goes back into the box, so the user sees what is searched for.
    Presse->setText(muster);
    f.suchtext = muster;
    f.von_box = Presse_Datum[0]->text();
    f.bis_box = Presse_Datum[1]->text();
    const int i = Ereignis_art_liste[0]->currentIndex();
    f.art = i < 0 ? -1 : artschluessel(Ereignis_art_liste[0], i);
    liste_fuellen(Geschichtsfilter_abfrage(f));
    // The wait cursor must be gone before the message below waits for an answer.
    QApplication::restoreOverrideCursor();
    if (Ereignisliste->count() == 0) {
        Ui::ask(T(3601), Ui::OK, Ui::Information, titel());
        // When nothing is found the whole list comes back, while the filter controls keep their
        // entries.
        liste_fuellen(Geschichtsfilter_abfrage({}));
    }
    if (Ereignisliste->count() > 0) {
        setListentag(Ereignisliste->item(0)->data(Qt::UserRole).toLongLong());
        Datensatz_laden();
    }
}

void Geschichteform::Filter_Reset()
{
    Filter_zuruecksetzen(static_cast<QWidget&>(*this));
    Ereignis_art_liste[0]->setCurrentIndex(0);
    Ereignis_art_liste[0]->setEnabled(true);
    // Resetting the controls in code starts no query of its own, so the list is filled by this one
    // call.
    Ereignisse_filtern();
}

void Geschichteform::neu_aufrufen()
{
    if (!m_editieren)
        return;
    Datensatz_speichern();
    Kurzeingabeauftrag& a = kurzeingabeauftrag();
    // a refers to the order record that outlives this call and is how the quick entry gets its
    // task. The result has to be read before the record is emptied again.
    a = Kurzeingabeauftrag{Kurzeingabe_aufrufer::Geschichte, T(3603), 0, nullptr};
    Modal_zeigen(Fensteraufruf{QStringLiteral("Kurzeingabeform"), 0, 0, 0});
    const qint64 n = a.ergebnis;
    a = {};
    const qint64 vorher = m_gezeigt;
    // The filter is dropped so that it cannot hide the new event's line.
    Filter_zuruecksetzen(static_cast<QWidget&>(*this));
    Ereignis_art_liste[0]->setCurrentIndex(0);
    Ereignis_art_liste[0]->setEnabled(true);
    liste_fuellen(Geschichtsfilter_abfrage({}));
    // A result of 0 means that no event was created; the one shown before is loaded again.
    setListentag(n != 0 ? n : vorher);
    Datensatz_laden();
}

void Geschichteform::loeschen_aufrufen(int index)
{
    db::Database* g = geschichte();
    if (index != 0 || !m_editieren || !g || m_gezeigt == 0)
        return;
    // The first question names the event by its title line, and only a yes leads to the second.
    // Any other answer to either ends the method with nothing deleted.
    if (Ui::ask(T(3602) + QStringLiteral("\n\n") + Satzpanel->text().trimmed(), Ui::JaNein, Ui::Fragezeichen, titel(), 2) !=
        Ui::ErgJa)
        return;
    if (Ui::ask(T(1021), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return;
    try {
        Geschichte_loeschen(*g, m_gezeigt);
    } catch (const db::Error& e) {
        melden(e);
        return;
    }
    // With 0 geaendert() is false, so neither the next load nor closing tries to save the deleted
    // event. If the list is now empty, the fields keep their texts, but copying, deleting and
    // choosing a picture stay blocked.
    m_gezeigt = 0;
    liste_fuellen(Geschichtsfilter_abfrage({}));
    if (Ereignisliste->count() > 0) {
        setListentag(Ereignisliste->item(0)->data(Qt::UserRole).toLongLong());
        Datensatz_laden();
    }
}

void Geschichteform::kopieren_klick()
{
    db::Database* d = kd();
    if (!d || m_gezeigt == 0)
        return;
    Datensatz_speichern();
    // The save does nothing for an unchanged event or without the editing mode, so the dates are
    // checked here again before werte() is used for the copy.
    for (int i = 0; i < 2; ++i)
        if (!Kurzeingabe_datum(datum_Ereignis[i]->text(), i == 1)) {
            datum_pruefen(i);
            return;
        }
    Geschichtskopie k;
    k.ereignis = werte();
    k.artname = Ereignis_art_liste[1]->currentText();
    const Ereignisart* a = m_arten.finden(k.ereignis.art);
    // The kind's level goes first: a kind with level 3 makes a copy with level 3 even if the event
    // shows 6. Only a kind that is unknown or has no level leaves the event's own.
    k.level = a && a->level ? *a->level : k.ereignis.level;
    k.text_in_chronik = inchronik[0]->isChecked();
    k.text_plain = Ereignis_text->text();
    k.bildpfad = m_bildpfad;
    k.marker = textzahl::ganz64(textzahl::val(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                                             QStringLiteral("NeueMarkieren"), QStringLiteral("1"))));
    qint64 n = 0;
    try {
        // A family event with the same kind and dates does not rule out the copy; after OK a
        // further one is made.
        if (const auto x = Geschichte_kopie_suchen(*d, k))
            if (Ui::ask(T(3608) + x->listentext, Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
                return;
        const Saetze::Melderquelle quelle(this);
        n = Geschichte_kopieren(*d, k);
    } catch (const db::Error& e) {
        melden(e);
        return;
    }
    Jahrestage_suchen();
    Ui::ask(T(3609), Ui::OK, Ui::Information, titel());
    // done() reads this to show the copy in the events window. A further copy overwrites it, so
    // the last one is shown.
    kopieren->setProperty("Tag", n);
}

void Geschichteform::Bildanker_klick()
{
    db::Database* g = geschichte();
    if (!m_editieren || !g || m_gezeigt == 0)
        return;
    QString start = m_bildpfad;
    // The file dialog starts at the current picture if that file exists, otherwise in the picture
    // folder.
    if (start.isEmpty() || !QFileInfo(sys::toSlashes(start)).isFile())
        start = Bilderordner() + QStringLiteral("\\*.*");
    const auto w = Ui::dateiWaehlen(
        T(4880), QStringLiteral("Alle Bilder|*.jpg;*.bmp;*.ico|JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|ICO (*.ico)|*.ico"), start,
        false);
    const QString pfad = w ? *w : QString();
    try {
        // The path is written at once, and after an error the old picture stays on show. m_stand
        // still has the old path, so the next save sees a change and writes the whole event.
        Geschichte_bildname_setzen(*g, m_gezeigt, pfad);
    } catch (const db::Error& e) {
        melden(e);
        return;
    }
    bild_zeigen(pfad);
}

void Geschichteform::done(int r)
{
    // The closing work runs once. The flag is set before that work starts, so a call arriving
    // during it only closes the dialog.
    if (m_geschlossen) {
        QDialog::done(r);
        return;
    }
    m_geschlossen = true;
    Datensatz_speichern();
    Menue_einstellen(QStringLiteral(" "));
    const qint64 n = kopiert();
    if (n != 0) {
        hide();
        Hauptrahmen* c = Hauptrahmen::offen();
        // In an open events window the filter goes first, so that it cannot hide the copy, then
        // the list is refreshed and the copy loaded. If that window is not open, it is opened with
        // the copy's number; without a main frame neither happens.
        if (Datensatzfenster* f = c ? c->fenster(QStringLiteral("EreignisseForm")) : nullptr) {
            f->Filter_Reset();
            f->Datenquelle_auffrischen();
            f->Datensatz_laden(n);
        } else if (c) {
            Fenster_aufrufen(QStringLiteral("EreignisseForm"), 1, n, 0);
        }
    }
    QDialog::done(r);
}

void Chronikfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The lambdas keep the addresses of zustand and offen, so both objects must live as long as
    // the windows can be opened. a.satz is the event to show first, 0 the first of the list.
    Dialog_registrieren(QStringLiteral("Geschichteform"), [z = &zustand, o = &offen](const Fensteraufruf& a) -> QDialog* {
        return new Geschichteform(*z, *o, a.satz);
    });
    Fenster_registrieren(QStringLiteral("Jtageform"),
                         [o = &offen](const QString&) -> Datensatzfenster* { return new Jtageform(*o); });
}

}  // namespace ZIVIR1
