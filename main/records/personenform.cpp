/*
 * Dialog for linking relatives to one person: the upper list holds the chosen relatives of the
 * current kind, the lower one the candidates the filter finds. art_waehlen is the hub: it saves
 * the list of the kind being left, presets the filter for the new one, then runs filtern and
 * personen_laden. kandidat_waehlen and auswahl_entfernen change just the upper list;
 * speicher_liste writes it when the kind changes or the dialog closes. m_art is the kind whose
 * list is on screen, with 0 before the first choice and after closing, and m_kandidaten runs
 * parallel to the rows of the lower list.
 */
#include "personenform.h"

#include "main/core/anzeige.h"
#include "genealogy/datum.h"
#include "main/core/befehlsstatus.h"
#include "main/core/fenster_aufrufen.h"

#include "ui/filterpaar.h"
#include "ui/steuerelemente.h"
#include "base/benutzer.h"
#include "base/saetze/personen.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

using Datenbankmodul::kd;
void melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
}

// The request the opener hands to the dialog it makes.
Verwandtenauftrag& verwandtenauftrag()
{
    // Fenster_aufrufen passes just a name and numbers, so the rest of the request waits here until
    // the registered maker picks it up.
    static Verwandtenauftrag a;
    return a;
}

int arttext(Verwandtenart a)
{
    return 8206 + int(a);
}

// A standing figure; klein draws a child.
void figur(QPainter& m, qreal x, qreal y, qreal s, const QColor& farbe)
{
    // The figure is 12 s wide and 18 s high: at s = 1.6 and from (6, 2) it ends at about (25, 31)
    // and so fits the 32-pixel icon.
    m.setBrush(farbe);
    m.drawEllipse(QRectF(x + 3 * s, y, 6 * s, 6 * s));
    m.drawRoundedRect(QRectF(x, y + 7 * s, 12 * s, 11 * s), 3 * s, 3 * s);
}

QIcon artbild(Verwandtenart a)
{
    const QColor mann(40, 90, 190), frau(200, 60, 120), kind(60, 150, 70);
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    switch (a) {
    case Verwandtenart::Vater: figur(m, 6, 2, 1.6, mann); break;
    case Verwandtenart::Mutter: figur(m, 6, 2, 1.6, frau); break;
    case Verwandtenart::Ehepartner:
        figur(m, 0, 4, 1.4, mann);
        figur(m, 15, 4, 1.4, frau);
        break;
    case Verwandtenart::Kinder:
        figur(m, 0, 2, 1.4, mann);
        figur(m, 18, 14, 0.9, kind);
        break;
    }
    return QIcon(p);
}

}  // namespace

void Personenform_oeffnen(const Verwandtenauftrag& auftrag)
{
    // The request has to stand before the call, which makes the dialog, and is emptied after it so
    // that a later opening by another way does not find old data.
    verwandtenauftrag() = auftrag;
    Fenster_aufrufen(QStringLiteral("Personenform"), 0, auftrag.person, 0);
    verwandtenauftrag() = {};
}

void Verwandtenwahl_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The maker keeps the addresses of both objects, so they must outlive the registration.
    Dialog_registrieren(QStringLiteral("Personenform"), [z = &zustand, o = &offen](const Fensteraufruf& a) -> QDialog* {
        Verwandtenauftrag x = verwandtenauftrag();
        if (a.satz != 0)
            x.person = a.satz;
        return new Personenform(*z, *o, x);
    });
}

Personenform::Listenmass Personenform::listenmass(const QStyle& stil)
{
    Listenmass m{QFontDatabase::systemFont(QFontDatabase::FixedFont), 0, 0};
    const QFontMetrics fm(m.schrift);
    m.zeile = fm.lineSpacing();
    // Room for 72 characters of the fixed font, the scroll bar and a small margin; the fixed font
    // keeps the padded columns of the list names in line.
    m.breite = fm.horizontalAdvance(QString(72, u'M')) + stil.pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    return m;
}

Personenform::Personenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const Verwandtenauftrag& auftrag,
                           QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen), m_a(auftrag), m_spannen(Verwandtenspannen_laden())
{
    setObjectName(QStringLiteral("Personenform"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const Listenmass mass = listenmass(*style());

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(person_bauen(mass));
    haupt->addLayout(arten_bauen());
    auswahl_bauen(*haupt, mass);
    haupt->addLayout(filter_bauen());
    kandidaten_bauen(*haupt, mass);
    haupt->addLayout(fuss_bauen());
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });

    // The name must be there before art_waehlen, which puts it into the title and takes the
    // surname for a child search from it.
    m_listname = listname(m_a.person);
    Person->setText(m_listname);
    Personart[int(m_a.art)]->setChecked(true);
    art_waehlen(m_a.art);
    adjustSize();
}

QLabel* Personenform::person_bauen(const Listenmass& mass)
{
    Person = new QLabel;
    Person->setObjectName(QStringLiteral("Person"));
    Person->setFont(mass.schrift);
    Person->setFrameShape(QFrame::StyledPanel);
    Person->setProperty("Tag", m_a.person);
    Person->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Person;
}

QHBoxLayout* Personenform::arten_bauen()
{
    auto* arten = new QHBoxLayout;
    m_arten = new QButtonGroup(this);
    m_arten->setExclusive(true);
    for (int i = 1; i <= 4; ++i) {
        // The number i is kind, button id and index in Personart at once.
        const auto a = Verwandtenart(i);
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("Personart(%1)").arg(i));
        b->setText(T(arttext(a)));
        b->setIcon(artbild(a));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setMinimumWidth(96);
        Personart[i] = b;
        m_arten->addButton(b, i);
        arten->addWidget(b);
        // setChecked does not emit clicked, so the calls of it in art_waehlen do not lead back
        // into that method.
        connect(b, &QToolButton::clicked, this, [this, a] { art_waehlen(a); });
    }
    arten->addStretch();
    return arten;
}

void Personenform::auswahl_bauen(QVBoxLayout& haupt, const Listenmass& mass)
{
    Auswahlliste = new QListWidget;
    Auswahlliste->setObjectName(QStringLiteral("Auswahlliste"));
    Auswahlliste->setFont(mass.schrift);
    // Rows stand by name and not by order of insertion, so a row number tells nothing about who
    // was added last.
    Auswahlliste->setSortingEnabled(true);
    Auswahlliste->setMinimumWidth(mass.breite);
    Auswahlliste->setMinimumHeight(mass.zeile * 5);
    Auswahlliste->setToolTip(T(8218));
    Auswahltitel = Beschriftung(QString(), Auswahlliste);
    Auswahltitel->setObjectName(QStringLiteral("Auswahltitel"));
    haupt.addWidget(Auswahltitel);
    haupt.addWidget(Auswahlliste, 1);
    connect(Auswahlliste, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { auswahl_entfernen(Auswahlliste->row(it)); });
}

QGridLayout* Personenform::filter_bauen()
{
    auto* filter = new QGridLayout;
    const Ui::Suchzeile such({.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601)});
    such.verbinden(
        this, [this] { filtern(); }, [this] { Filter_Reset(); });
    Presse = such.feld();
    Presse_reset = such.knopf();
    filter->addWidget(Beschriftung(T(4031), Presse), 0, 0);
    auto* suche = new QHBoxLayout;
    suche->addWidget(Presse, 1);
    suche->addWidget(Presse_reset);
    filter->addLayout(suche, 0, 1);
    QHBoxLayout* zeitraum = datumsfenster_bauen();
    filter->addWidget(Beschriftung(T(5720), Presse_Datum[0]), 1, 0);
    filter->addLayout(zeitraum, 1, 1);
    filter->addLayout(schalter_bauen(), 2, 1);
    filter->setColumnStretch(1, 1);
    return filter;
}

QHBoxLayout* Personenform::datumsfenster_bauen()
{
    auto* zeitraum = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = Ui::Datumsbox(QStringLiteral("Presse_Datum(%1)").arg(i));
        // One character wider than a full date such as 01-05-1850, plus 16 pixels.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
        e->setToolTip(T(5720));
        Presse_Datum[i] = e;
        zeitraum->addWidget(e);
        Ui::Enter_im_Feld_behalten(e);
        connect(e, &QLineEdit::returnPressed, this, [this] { filtern(); });
    }
    zeitraum->addStretch();
    return zeitraum;
}

QHBoxLayout* Personenform::schalter_bauen()
{
    auto* schalter = new QHBoxLayout;
    auto* geschlecht =
        new Ui::Filterpaar(T(8016), T(8017), QStringLiteral("geschlechtfilter"), Ui::Filterpaar::Regel::HoechstensEiner, this);
    connect(geschlecht, &Ui::Filterpaar::geklickt, this, [this] { filtern(); });
    // Box 0 is the one art_waehlen sets for a father, box 1 the one for a mother, so the order of
    // the pair matters.
    for (int i = 0; i < 2; ++i) {
        geschlechtfilter[i] = geschlecht->box(i);
        schalter->addWidget(geschlechtfilter[i]);
    }
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    Filtermarker->setChecked(m_a.nur_markierte);
    schalter->addWidget(Filtermarker);
    plausibelmarker = new QCheckBox(T(8216));
    plausibelmarker->setObjectName(QStringLiteral("plausibelmarker"));
    plausibelmarker->setChecked(true);
    schalter->addWidget(plausibelmarker);
    schalter->addStretch();
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });
    connect(plausibelmarker, &QCheckBox::clicked, this, [this] { filtern(); });
    return schalter;
}

void Personenform::kandidaten_bauen(QVBoxLayout& haupt, const Listenmass& mass)
{
    Personenliste = new QListView;
    Personenliste->setObjectName(QStringLiteral("Personenliste"));
    Personenliste->setFont(mass.schrift);
    // Rows share one font and hold one-line names, so the view may measure one row for all, which
    // matters with a long list.
    Personenliste->setUniformItemSizes(true);
    Personenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Personenliste->setMinimumWidth(mass.breite);
    Personenliste->setMinimumHeight(mass.zeile * 12);
    Personenliste->setToolTip(T(8218));
    Personenliste->installEventFilter(this);
    // The model holds just the texts; the person of row i is m_kandidaten[i].
    m_modell = new QStringListModel(this);
    Personenliste->setModel(m_modell);
    haupt.addWidget(Beschriftung(T(3402), Personenliste));
    haupt.addWidget(Personenliste, 3);
    connect(Personenliste, &QListView::doubleClicked, this, [this] { kandidat_waehlen(); });
}

QHBoxLayout* Personenform::fuss_bauen()
{
    auto* fuss = new QHBoxLayout;
    Hinweis = new QLabel(T(8218));
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    fuss->addWidget(Hinweis, 1);
    OK = new QPushButton(T(2403));
    OK->setObjectName(QStringLiteral("OK"));
    // Push buttons in a dialog are auto-default, and Enter in a field could then press OK and
    // close the window in the middle of a search.
    OK->setAutoDefault(false);
    fuss->addWidget(OK, 0, Qt::AlignBottom);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    return fuss;
}

Personenform::~Personenform()
{
    // If the dialog is destroyed while still shown, the pointer set in showEvent has to be taken
    // back here, or it would stay on for the whole program.
    if (m_zeiger)
        QGuiApplication::restoreOverrideCursor();
}

QString Personenform::listname(qint64 person) const
{
    // No database, person 0, an unknown person and a failed read all give an empty name, without a
    // message.
    db::Database* d = kd();
    if (!d || person == 0)
        return {};
    try {
        // shown in the list and the caption: without call-name markers
        return Saetze::Personen::gezeigter_listname(*d, person).value_or(QString());
    } catch (const db::Error&) {
        return {};
    }
}

void Personenform::art_waehlen(Verwandtenart art)
{
    const int k = int(art);
    // A click on the kind already shown neither saves nor reloads, so unsaved changes in the upper
    // list stay; the button is just pressed in again.
    if (k == m_art) {
        Personart[k]->setChecked(true);
        return;
    }
    // Saving must come before m_art changes, since speicher_liste files the list under m_art. The
    // first call has m_art 0 and nothing to save.
    if (m_art != 0 && !speicher_liste()) {
        // The list that could not be written stays on screen.
        Personart[m_art]->setChecked(true);
        return;
    }
    for (QCheckBox* b : geschlechtfilter) {
        b->setEnabled(false);
        b->setChecked(false);
    }
    setWindowTitle(T(arttext(art)) + u' ' + m_listname.simplified());
    Auswahltitel->setText(T(arttext(art)));
    switch (art) {
    case Verwandtenart::Vater: geschlechtfilter[0]->setChecked(true); break;
    case Verwandtenart::Mutter: geschlechtfilter[1]->setChecked(true); break;
    // A spouse is sought with the other sex: a man presets box 1, a woman box 0. With the sex
    // unknown both stay clear.
    case Verwandtenart::Ehepartner:
        if (!m_a.unbekannt)
            geschlechtfilter[m_a.maennlich ? 1 : 0]->setChecked(true);
        break;
    // "Linde, Karl" gives the search "Linde*". Without a comma, or for a mother, the search text
    // is left as it stands, as it is for the other kinds.
    case Verwandtenart::Kinder:
        // A father's children are searched by his surname.
        if (const int komma = m_listname.indexOf(u','); m_a.maennlich && komma >= 1)
            Presse->setText(m_listname.left(komma) + u'*');
        break;
    }
    for (QCheckBox* b : geschlechtfilter)
        b->setEnabled(true);
    // The window is reckoned from the person's own birth and death and overwrites dates typed for
    // the former kind.
    const Datumsfenster f = Verwandten_datumsfenster(art, m_a.geburt, m_a.tod, m_spannen);
    Presse_Datum[0]->setText(f.von);
    Presse_Datum[1]->setText(f.bis);
    // filtern and personen_laden both read m_art, so it is set first.
    m_art = k;
    Personart[k]->setChecked(true);
    filtern();
    personen_laden();
}

void Personenform::filtern()
{
    QString such = Presse->text();
    Presse->setText(Suchmuster_bilden(such));
    Kandidatenfilter f;
    f.person = m_a.person;
    f.art = m_art != 0 ? Verwandtenart(m_art) : m_a.art;
    f.zeile = Kandidaten_zeile(Presse->text(), Filtermarker->isChecked(), geschlechtfilter[0]->isChecked(),
                               geschlechtfilter[1]->isChecked(), Presse_Datum[0]->text(), Presse_Datum[1]->text());
    f.plausibel = plausibelmarker->isChecked();
    f.geburt = m_a.geburt;
    f.tod = m_a.tod;
    f.spannen = m_spannen;
    std::vector<qint64> nummern;
    QStringList texte;
    if (db::Database* d = kd()) {
        try {
            // The list shows the list names as the data sheet does.
            Saetze::Personen::Listenzeilen zeilen(*d);
            // Number and text are taken in the same step, and an error empties both, so the rows
            // keep matching m_kandidaten.
            intern::Schritte(*d, Kandidaten_abfrage(f), [&](db::Statement& st) {
                nummern.push_back(st.integer(0));
                texte << zeilen.zeile(st.integer(0));
            });
        } catch (const db::Error& e) {
            nummern.clear();
            texte.clear();
            melden(e);
        }
    }
    m_kandidaten = std::move(nummern);
    m_modell->setStringList(texte);
    // With the first row current and the focus in the list, Enter takes the first candidate at
    // once.
    if (!m_kandidaten.empty())
        Personenliste->setCurrentIndex(m_modell->index(0));
    Personenliste->setFocus();
}

void Personenform::Filter_Reset()
{
    Filter_zuruecksetzen(static_cast<QWidget&>(*this));
    filtern();
}

void Personenform::auswahl_zeigen(const std::vector<qint64>& personen)
{
    Auswahlliste->clear();
    for (qint64 p : personen) {
        auto* it = new QListWidgetItem(listname(p));
        // The number travels with the item, because names can be equal and sorting moves the rows.
        it->setData(Qt::UserRole, p);
        Auswahlliste->addItem(it);
    }
    if (Auswahlliste->count() > 0)
        Auswahlliste->setCurrentRow(0);
}

void Personenform::personen_laden()
{
    // Cleared before the checks, so relatives of the former kind do not stay under the new title.
    Auswahlliste->clear();
    db::Database* d = kd();
    if (!d || m_art == 0)
        return;
    try {
        auswahl_zeigen(Verwandte_laden(*d, m_a.person, Verwandtenart(m_art), m_a.maennlich));
    } catch (const db::Error& e) {
        melden(e);
    }
}

std::vector<qint64> Personenform::auswahl() const
{
    std::vector<qint64> l;
    for (int i = 0; i < Auswahlliste->count(); ++i)
        l.push_back(Auswahlliste->item(i)->data(Qt::UserRole).toLongLong());
    return l;
}

bool Personenform::kandidat_waehlen()
{
    const QModelIndex i = Personenliste->currentIndex();
    // false means that there was no candidate to take; a refused or already listed one counts as
    // handled and gives true.
    if (!i.isValid() || i.row() >= int(m_kandidaten.size()) || m_art == 0)
        return false;
    const qint64 p = m_kandidaten[size_t(i.row())];
    std::vector<qint64> l = auswahl();
    const auto art = Verwandtenart(m_art);
    const bool elternteil = art == Verwandtenart::Vater || art == Verwandtenart::Mutter;
    if (std::find(l.begin(), l.end(), p) != l.end())
        return true;
    if (db::Database* d = kd()) {
        try {
            // Nobody becomes his own ancestor, and a link is replaced only when the user says so.
            // The list names without their column padding.
            auto name = [this](qint64 x) { return listname(x).simplified(); };
            const Verwandtenpruefung pr = Verwandten_pruefen(*d, m_a.person, p, art);
            if (const int text = Verwandtenverbot_text(pr, art)) {
                Benutzer::melden(T(text).arg(name(p), m_listname.simplified()), Benutzer::Warnung, m_zustand.titel);
                return true;
            }
            QString frage;
            // A parent place already filled asks whether to replace; a child asks when
            // Bisheriger_Elternteil names another parent whom this person would displace.
            if (elternteil && !l.empty())
                frage = T(8223).arg(name(l.front()), name(p));
            else if (art == Verwandtenart::Kinder)
                if (const qint64 bisher = Bisheriger_Elternteil(*d, p, m_a.person, m_a.maennlich))
                    frage = T(8224).arg(name(p), name(bisher), m_listname.simplified());
            // The 2 makes the second button, No, the default. Any answer but Yes ends without a
            // change.
            if (!frage.isEmpty() &&
                Benutzer::fragen(frage, Benutzer::JaNein, Benutzer::Fragezeichen, m_zustand.titel, 2) != Benutzer::ErgJa)
                return true;
            // An age the plausibility bounds do not expect is linked, with a warning.
            if (const auto g = Verwandtenalter_unplausibel(*d, p, art, m_a.geburt, m_a.tod, m_spannen)) {
                const QString jahr = QString::number(Datum_lesen(m_a.geburt.trimmed())->year());
                // A parent has text 32301, a spouse or child 32302; after the warning the choice
                // goes on.
                Benutzer::melden(
                    T(elternteil ? 32301 : 32302)
                        .arg(name(p), m_listname.simplified(), jahr, QString::number(g->von), QString::number(g->bis)),
                    Benutzer::Warnung, m_zustand.titel);
            }
        } catch (const db::Error& e) {
            melden(e);
            // A failed check takes nobody over, since a ban might apply.
            return true;
        }
    }
    // There is one father and one mother, so the new parent takes the place of the whole list;
    // spouses and children are added to it.
    if (elternteil)
        l.clear();
    // A person listed twice would be linked twice.
    if (std::find(l.begin(), l.end(), p) == l.end())
        l.push_back(p);
    auswahl_zeigen(l);
    return true;
}

bool Personenform::auswahl_entfernen(int zeile)
{
    QListWidgetItem* it = Auswahlliste->item(zeile);
    if (!it)
        return false;
    // A link goes only when the user says so; No is the default.
    const QString name = listname(it->data(Qt::UserRole).toLongLong()).simplified();
    if (Benutzer::fragen(T(8227).arg(name, m_listname.simplified()), Benutzer::JaNein, Benutzer::Fragezeichen, m_zustand.titel,
                         2) != Benutzer::ErgJa)
        return false;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete Auswahlliste->takeItem(zeile);
    return true;
}

bool Personenform::speicher_liste()
{
    db::Database* d = kd();
    // Nothing to store counts as success, or art_waehlen would hold the user at the old kind.
    if (!d || m_art == 0)
        return true;
    try {
        const std::vector<qint64> neu =
            Verwandte_speichern(*d, m_a.person, m_a.maennlich, Verwandtenart(m_art), auswahl(), Heiratsangaben_laden(m_offen));
        // One dialog may save several kinds, so the numbers of new events are gathered over all
        // its saves.
        m_neue_ereignisse.insert(m_neue_ereignisse.end(), neu.begin(), neu.end());
    } catch (const db::Error& e) {
        melden(e);
        return false;
    }
    return true;
}

bool Personenform::eventFilter(QObject* o, QEvent* e)
{
    if (o == Personenliste && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Key_Enter is the one of the number pad. Returning true swallows the key, so the dialog
        // does not act on it too.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            kandidat_waehlen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Personenform::showEvent(QShowEvent* e)
{
    // Override pointers form a stack, and a window can be shown repeatedly; m_zeiger sees to one
    // restore for one set. The arrow lies over a busy pointer set before.
    if (!m_zeiger) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_zeiger = true;
    }
    QDialog::showEvent(e);
}

void Personenform::hideEvent(QHideEvent* e)
{
    if (m_zeiger) {
        QGuiApplication::restoreOverrideCursor();
        m_zeiger = false;
    }
    QDialog::hideEvent(e);
}

void Personenform::done(int r)
{
    // OK and the close button both end in done; the flag makes the saving and the menu call happen
    // once.
    if (!m_geschlossen) {
        m_geschlossen = true;
        speicher_liste();
        // Cleared after the save, which needs it; from here on speicher_liste has nothing more to
        // write.
        m_art = 0;
        Menue_einstellen(QStringLiteral(" "));
    }
    QDialog::done(r);
}

}  // namespace ZIVIR1
