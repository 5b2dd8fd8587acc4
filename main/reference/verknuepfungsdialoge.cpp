#include "verknuepfungsdialoge.h"

#include "main/core/anzeige.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/adressen.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;
const QString Abschnitt = QStringLiteral("Quellenliste");

void melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
}

// The search text as Enter leaves it: "*" for blanks, a "*" at each end where missing.
QString suchmuster(QLineEdit* presse)
{
    QString t = presse->text();
    Suchmuster_bilden(t);
    presse->setText(t);
    return t;
}

// A search field with its reset button; Enter searches.
QLineEdit* suchzeile(QBoxLayout* l, QObject* ziel, std::function<void()> suchen, std::function<void()> zuruecksetzen)
{
    auto* zeile = new QHBoxLayout;
    const Ui::Suchzeile such(
        {.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Stern});
    such.verbinden(ziel, std::move(suchen), std::move(zuruecksetzen));
    zeile->addWidget(such.feld(), 1);
    zeile->addWidget(such.knopf());
    l->addLayout(zeile);
    return such.feld();
}

// OK and Cancel (and further buttons) at the foot of a dialog.
QDialogButtonBox* knoepfe(QDialog* d, QBoxLayout* l, std::function<void()> ok)
{
    auto* b = new QDialogButtonBox;
    QPushButton* o = b->addButton(T(56), QDialogButtonBox::AcceptRole);
    o->setObjectName(QStringLiteral("OK"));
    o->setToolTip(T(59));
    QPushButton* c = b->addButton(T(57), QDialogButtonBox::RejectRole);
    c->setObjectName(QStringLiteral("Cancel"));
    c->setToolTip(T(64));
    QObject::connect(o, &QPushButton::clicked, d, ok);
    QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
    l->addWidget(b);
    return b;
}

void eintrag_zeigen(QListWidget* l, qint64 n, const QString& text, qint64 auswahl)
{
    auto* it = new QListWidgetItem(text, l);
    it->setData(Qt::UserRole, n);
    if (n == auswahl)
        l->setCurrentItem(it);
}

// Fills a list with the entries of the search and selects the record (0 = the first).
void liste_laden(QListWidget* l, const std::function<std::vector<Saetze::Eintrag>(db::Database&)>& suche, qint64 auswahl)
{
    l->clear();
    db::Database* d = kd();
    if (!d)
        return;
    try {
        for (const Saetze::Eintrag& e : suche(*d))
            eintrag_zeigen(l, e.nummer, e.text, auswahl);
    } catch (const db::Error&) {
    }
    if (!l->currentItem() && l->count() > 0)
        l->setCurrentRow(0);
}

// Fills the list with the entries the look-up finds for the pattern, the chosen one current.
void liste_laden(QListWidget* l, std::vector<Saetze::Eintrag> (*suche)(db::Database&, const QString&), const QString& muster,
                 qint64 auswahl)
{
    l->clear();
    db::Database* d = kd();
    if (!d)
        return;
    try {
        for (const Saetze::Eintrag& e : suche(*d, db::userPattern(muster)))
            eintrag_zeigen(l, e.nummer, e.text, auswahl);
    } catch (const db::Error&) {
    }
    if (!l->currentItem() && l->count() > 0)
        l->setCurrentRow(0);
}

}  // namespace

bool Verknuepfungsdialog_schliessen(bool geaendert)
{
    return !geaendert || Ui::ask(T(130), Ui::OKAbbrechen, Ui::Stopp, Programm::zustand().titel, 2) == Ui::ErgOK;
}

// ---- General link dialog -----------------------------------------------------------------------------

Quellenform::Quellenform(qint64 besitzer, const QString& art, const QString& titel, QWidget* parent)
    : QDialog(parent), m_besitzer(besitzer), m_art(art)
{
    setObjectName(QStringLiteral("Quellenform"));
    setWindowTitle(titel.isEmpty() ? T(7403) : titel);
    auto* l = new QVBoxLayout(this);
    Presse = suchzeile(
        l, this,
        [this] {
            suchmuster(Presse);
            filter_Setzen();
        },
        [this] { Filter_Reset(); });
    l->addLayout(listen_bauen(), 1);
    knoepfe(this, l, [this] { ok(); });
    letzte_oeffnung_laden();
    links_zeigen();
    m_stand = ziele();
    resize(1000, 480);
}

QHBoxLayout* Quellenform::listen_bauen()
{
    // a tab of records for each kind of source, beside them the links
    auto* mitte = new QHBoxLayout;
    Quellentab = new QTabWidget;
    Quellentab->setObjectName(QStringLiteral("Quellentab"));
    for (const Quellenart& k : Quellenarten()) {
        auto* liste = new QListWidget;
        liste->setObjectName(QStringLiteral("Liste") + QLatin1String(k.art));
        Quellentab->addTab(liste, T(k.name));
        connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { m_angeklickt = it; });
        connect(liste, &QListWidget::itemDoubleClicked, this, [this] { hinzufuegen(); });
    }
    mitte->addWidget(Quellentab, 3);
    Quellenliste = new QTreeWidget;
    Quellenliste->setObjectName(QStringLiteral("Quellenliste"));
    Quellenliste->setHeaderLabels({QStringLiteral("  ")});
    Quellenliste->setRootIsDecorated(false);
    Quellenliste->setToolTip(T(7401));
    mitte->addWidget(Quellenliste, 2);
    connect(Quellenliste, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { entfernen(Quellenliste->indexOfTopLevelItem(it)); });
    connect(Quellentab, &QTabWidget::currentChanged, this, [this] { filter_Setzen(); });
    return mitte;
}

void Quellenform::letzte_oeffnung_laden()
{
    // The search, tab and record of the last confirmed opening.
    Presse->setText(INI::lesen(Abschnitt, QStringLiteral("Filter"), QStringLiteral("*")));
    const int tab = textzahl::ganz(textzahl::val(INI::lesen(Abschnitt, QStringLiteral("Tab"), QStringLiteral("0"))));
    Quellentab->blockSignals(true);
    Quellentab->setCurrentIndex(tab >= 0 && tab < Quellentab->count() ? tab : 0);
    Quellentab->blockSignals(false);
    filter_Setzen();
    const qint64 letzter =
        textzahl::ganz64(textzahl::val(INI::lesen(Abschnitt, QStringLiteral("LetzterSatz"), QStringLiteral("0"))));
    QListWidget* aktuell = liste(Quellentab->currentIndex());
    for (int i = 0; i < aktuell->count(); ++i)
        if (aktuell->item(i)->data(Qt::UserRole).toLongLong() == letzter)
            aktuell->setCurrentRow(i);
}

QListWidget* Quellenform::liste(int tab) const
{
    return qobject_cast<QListWidget*>(Quellentab->widget(tab));
}

void Quellenform::filter_Setzen()
{
    m_angeklickt = nullptr;
    const int tab = Quellentab->currentIndex();
    liste_laden(
        liste(tab), [&](db::Database& d) { return Quellenart_suchen(d, Quellenarten()[tab], Presse->text()); }, 0);
}

void Quellenform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    filter_Setzen();
    Presse->setFocus();
}

void Quellenform::links_zeigen()
{
    Quellenliste->clear();
    if (db::Database* d = kd()) {
        try {
            Quellenliste_anzeigen(Quellenliste, Quellen_bearbeiten_laden(*d, m_besitzer, m_art));
        } catch (const db::Error&) {
        }
    }
}

void Quellenform::hinzufuegen()
{
    m_angeklickt = nullptr;
    const int tab = Quellentab->currentIndex();
    QListWidgetItem* it = liste(tab)->currentItem();
    if (!it)
        return;
    const QString schluessel =
        Verknuepfungsschluessel(QLatin1Char(Quellenarten()[tab].art[0]), it->data(Qt::UserRole).toLongLong());
    for (int i = 0; i < Quellenliste->topLevelItemCount(); ++i)
        if (Quellenliste->topLevelItem(i)->data(0, Schluesselrolle).toString() == schluessel)
            return;
    auto* neu = new QTreeWidgetItem(Quellenliste, QStringList{it->text()});
    neu->setData(0, Schluesselrolle, schluessel);
}

void Quellenform::entfernen(int zeile)
{
    if (zeile < 0 || zeile >= Quellenliste->topLevelItemCount())
        return;
    delete Quellenliste->takeTopLevelItem(zeile);
}

std::vector<Verknuepfungsziel> Quellenform::ziele() const
{
    std::vector<Verknuepfungsziel> z;
    for (int i = 0; i < Quellenliste->topLevelItemCount(); ++i) {
        if (const std::optional<Verknuepfungsziel> ziel =
                Schluessel_lesen(Quellenliste->topLevelItem(i)->data(0, Schluesselrolle).toString()))
            z.push_back(*ziel);
    }
    return z;
}

bool Quellenform::geaendert() const
{
    const auto sortiert = [](std::vector<Verknuepfungsziel> z) {
        std::sort(z.begin(), z.end(), [](const Verknuepfungsziel& a, const Verknuepfungsziel& b) {
            return std::tie(a.art, a.satz) < std::tie(b.art, b.satz);
        });
        return z;
    };
    return sortiert(ziele()) != sortiert(m_stand);
}

void Quellenform::ok()
{
    db::Database* d = kd();
    if (!d)
        return;
    // A record clicked once and still selected is the one the user means to link.
    if (m_angeklickt && m_angeklickt == liste(Quellentab->currentIndex())->currentItem())
        hinzufuegen();
    try {
        Quellen_schreiben(*d, m_besitzer, m_art, ziele());
    } catch (const db::Error& e) {
        // Nothing was written; the choices stay in the dialog.
        melden(e);
        return;
    }
    QListWidgetItem* gewaehlt = liste(Quellentab->currentIndex())->currentItem();
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("Filter"), Presse->text());
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("Tab"), QString::number(Quellentab->currentIndex()));
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("LetzterSatz"),
                       QString::number(gewaehlt ? gewaehlt->data(Qt::UserRole).toLongLong() : 0));
    m_stand = ziele();
    accept();
}

void Quellenform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

// ---- Single-link picker ------------------------------------------------------------------------------

Ankerform::Ankerform(bool ort, const QString& fenster, qint64 satz, qint64 aktuell, const QString& info, QLineEdit* ziel,
                     QWidget* parent)
    : QDialog(parent), m_ort(ort), m_fenster(fenster), m_satz(satz), m_ziel(ziel)
{
    setObjectName(QStringLiteral("Ankerform"));
    setWindowTitle(T(ort ? 1070 : 1071));
    auto* l = new QVBoxLayout(this);
    l->addWidget(infozeile_bauen(info));
    Presse = suchzeile(
        l, this, [this] { suchen(); }, [this] { Filter_Reset(); });
    liste_bauen(*l);
    Anker = new QLabel;
    Anker->setObjectName(QStringLiteral("Anker"));
    Anker->setProperty("Tag", aktuell);
    Anker->hide();
    l->addWidget(Anker);
    knoepfe_bauen(*l);
    m_stand = aktuell;
    m_stand_text = ziel ? ziel->text() : QString();
    Anker->setText(m_stand_text);
    liste_fuellen();
    resize(420, 460);
}

QLabel* Ankerform::infozeile_bauen(const QString& info)
{
    auto* i = new QLabel(info);
    i->setObjectName(QStringLiteral("info"));
    i->setToolTip(T(3806));
    return i;
}

void Ankerform::liste_bauen(QVBoxLayout& l)
{
    Datenliste = new QListWidget;
    Datenliste->setObjectName(QStringLiteral("Datenliste"));
    l.addWidget(Datenliste, 1);
    // The row the user selects, by click or by key, is the choice (a row merely given the focus is not).
    connect(Datenliste, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        if (it && it->isSelected())
            waehlen();
    });
    connect(Datenliste, &QListWidget::itemClicked, this, [this] { waehlen(); });
    connect(Datenliste, &QListWidget::itemDoubleClicked, this, [this] {
        waehlen();
        ok();
    });
}

void Ankerform::knoepfe_bauen(QVBoxLayout& l)
{
    // OK and Cancel, the new record and the link removed.
    QDialogButtonBox* b = knoepfe(this, &l, [this] { ok(); });
    QPushButton* h = b->addButton(T(69), QDialogButtonBox::ActionRole);
    h->setObjectName(QStringLiteral("Hinzufuegen"));
    h->setToolTip(T(74));
    QPushButton* x = b->addButton(T(58), QDialogButtonBox::DestructiveRole);
    x->setObjectName(QStringLiteral("Loeschen"));
    x->setToolTip(T(1043));
    connect(h, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(x, &QPushButton::clicked, this, [this] { loeschen(); });
}

void Ankerform::liste_fuellen()
{
    // The choice stands out when it is listed. A choice the search left out falls back to the link
    // the record has, and no row stands out but the one OK writes.
    const QSignalBlocker still(Datenliste);
    QString muster = Presse->text().trimmed().isEmpty() ? QStringLiteral("*") : Presse->text();
    liste_laden(Datenliste, m_ort ? &Saetze::Orte::nach_namen : &Saetze::Notizen::nach_namen, muster, wahl());
    if (!zeile(wahl())) {
        Anker->setProperty("Tag", m_stand);
        Anker->setText(m_stand_text);
    }
    Datenliste->setCurrentItem(zeile(wahl()));
    if (!Datenliste->currentItem())
        Datenliste->clearSelection();
}

QListWidgetItem* Ankerform::zeile(qint64 satz) const
{
    for (int i = 0; satz != 0 && i < Datenliste->count(); ++i)
        if (Datenliste->item(i)->data(Qt::UserRole).toLongLong() == satz)
            return Datenliste->item(i);
    return nullptr;
}

qint64 Ankerform::wahl() const
{
    return Anker->property("Tag").toLongLong();
}

void Ankerform::suchen()
{
    suchmuster(Presse);
    liste_fuellen();
}

void Ankerform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    liste_fuellen();
}

void Ankerform::waehlen()
{
    QListWidgetItem* it = Datenliste->currentItem();
    if (!it)
        return;
    Anker->setProperty("Tag", it->data(Qt::UserRole).toLongLong());
    Anker->setText(it->text());
}

void Ankerform::hinzufuegen()
{
    const auto name = Ui::input(T(m_ort ? 6505 : 6710), Programm::zustand().titel);
    if (!name)
        return;
    QLineEdit feld(name->trimmed());
    Feld_tag_setzen(&feld, 0);
    if (m_ort)
        Ort_anlegen(feld);
    else
        Notiz_anlegen(feld);
    // The new record is shown, not chosen.
    liste_fuellen();
    if (QListWidgetItem* neu = zeile(Feld_tag(&feld)))
        Datenliste->scrollToItem(neu);
}

void Ankerform::loeschen()
{
    Anker->setText(QString());
    Anker->setProperty("Tag", qint64(0));
    ok();
}

void Ankerform::ok()
{
    const qint64 n = wahl();
    bool zeigen = m_fenster == QLatin1String("Kurzeingabeform") && m_ort;
    if (!zeigen) {
        if (db::Database* d = kd()) {
            try {
                zeigen = Einzelverknuepfung_schreiben(*d, m_fenster, m_ort, m_satz, n);
            } catch (const db::Error&) {
                zeigen = false;
            }
        }
    }
    if (zeigen && m_ziel) {
        Feld_tag_setzen(m_ziel, n);
        m_ziel->setText(Anker->text());
    }
    m_stand = n;
    accept();
}

void Ankerform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

// ---- Multi-link picker -------------------------------------------------------------------------------

namespace {

// The info line's lead text by the owner's kind letter; empty where the picker has none.
QString infotext(bool stichwort, const QString& art)
{
    const QString a = art.trimmed();
    if (a.size() != 1)
        return QString();
    switch (a[0].unicode()) {
    case 'B': return stichwort ? T(5224) : QString();
    case 'D': return T(8082);
    case 'E': return stichwort ? T(5711) : QString();
    case 'F': return T(6022);
    case 'N': return stichwort ? T(6333) : QString();
    case 'O': return T(6501);
    case 'R': return stichwort ? QString() : T(6706);
    case 'U': return T(7259);
    default: return QString();
    }
}

}  // namespace

Ankerxxform::Ankerxxform(bool stichwort, const QString& art, qint64 besitzer, const QString& titel, QWidget* parent)
    : QDialog(parent), m_stichwort(stichwort), m_art(art.trimmed()), m_besitzer(besitzer)
{
    setObjectName(QStringLiteral("Ankerxxform"));
    setWindowTitle(T(stichwort ? 4901 : 4520));
    auto* l = new QVBoxLayout(this);
    info = new QLabel;
    info->setObjectName(QStringLiteral("info"));
    if (const QString t = infotext(stichwort, m_art); !t.isEmpty())
        info->setText(t + titel.left(40));
    l->addWidget(info);
    Presse = suchzeile(
        l, this, [this] { suchen(); }, [this] { Filter_Reset(); });
    l->addLayout(listen_bauen(), 1);
    QDialogButtonBox* b = knoepfe(this, l, [this] { ok(); });
    QPushButton* h = b->addButton(T(69), QDialogButtonBox::ActionRole);
    h->setObjectName(QStringLiteral("Hinzufuegen"));
    h->setToolTip(T(74));
    connect(h, &QPushButton::clicked, this, [this] { neu(); });
    links_laden();
    m_stand = ziele();
    liste_fuellen(0);
    resize(620, 440);
}

QHBoxLayout* Ankerxxform::listen_bauen()
{
    // the records, the arrows that link and unlink, the links
    auto* mitte = new QHBoxLayout;
    Datenliste = new QListWidget;
    Datenliste->setObjectName(QStringLiteral("Datenliste"));
    mitte->addWidget(Datenliste, 1);
    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch();
    QToolButton* k[2];
    for (int i = 0; i < 2; ++i) {
        k[i] = new QToolButton;
        k[i]->setObjectName(i == 0 ? QStringLiteral("kopieren(0)") : QStringLiteral("kopieren(1)"));
        k[i]->setArrowType(i == 0 ? Qt::RightArrow : Qt::LeftArrow);
        k[i]->setToolTip(T(3804));
        pfeile->addWidget(k[i]);
    }
    pfeile->addStretch();
    mitte->addLayout(pfeile);
    verknuepfung = new QListWidget;
    verknuepfung->setObjectName(QStringLiteral("verknuepfung"));
    verknuepfung->setSortingEnabled(true);
    verknuepfung->setToolTip(T(3803));
    mitte->addWidget(verknuepfung, 1);
    connect(k[0], &QToolButton::clicked, this, [this] { hinzufuegen(); });
    connect(k[1], &QToolButton::clicked, this, [this] { entfernen(); });
    connect(Datenliste, &QListWidget::itemDoubleClicked, this, [this] { hinzufuegen(); });
    connect(verknuepfung, &QListWidget::itemDoubleClicked, this, [this] { entfernen(); });
    return mitte;
}

void Ankerxxform::links_laden()
{
    // the owner's keywords or addresses as stored
    if (db::Database* d = kd()) {
        try {
            Liste_fuellen(verknuepfung,
                          m_stichwort ? Stichwortliste_laden(*d, m_besitzer, m_art) : Adressenliste_laden(*d, m_besitzer, m_art));
        } catch (const db::Error&) {
        }
    }
}

void Ankerxxform::liste_fuellen(qint64 auswahl)
{
    const QString muster = Presse->text().trimmed().isEmpty() ? QStringLiteral("*") : Presse->text().trimmed();
    liste_laden(Datenliste, m_stichwort ? &Saetze::Stichwoerter::nach_namen : &Saetze::Adressen::nach_namen, muster, auswahl);
}

void Ankerxxform::suchen()
{
    suchmuster(Presse);
    liste_fuellen(0);
}

void Ankerxxform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    liste_fuellen(0);
}

void Ankerxxform::hinzufuegen()
{
    QListWidgetItem* it = Datenliste->currentItem();
    if (!it || it->text().trimmed().isEmpty())
        return;
    for (int i = 0; i < verknuepfung->count(); ++i)
        if (verknuepfung->item(i)->text().trimmed() == it->text().trimmed())
            return;
    auto* neu = new QListWidgetItem(it->text(), verknuepfung);
    neu->setData(Schluesselrolle, it->data(Qt::UserRole));
}

void Ankerxxform::entfernen()
{
    delete verknuepfung->currentItem();
}

void Ankerxxform::neu()
{
    const auto text = Ui::input(T(m_stichwort ? 4906 : 3808), Programm::zustand().titel);
    if (!text)
        return;
    QLineEdit feld(text->trimmed());
    Feld_tag_setzen(&feld, 0);
    if (m_stichwort)
        Stichwort_anlegen(feld);
    else
        Adresse_anlegen(feld);
    if (Feld_tag(&feld) == 0)
        return;
    liste_fuellen(Feld_tag(&feld));
    hinzufuegen();
}

void Ankerxxform::ok()
{
    db::Database* d = kd();
    if (!d)
        return;
    try {
        Mehrfachverknuepfung_schreiben(*d, m_stichwort, m_besitzer, m_art, ziele());
    } catch (const db::Error& e) {
        melden(e);
        return;
    }
    m_stand = ziele();
    accept();
}

std::vector<qint64> Ankerxxform::ziele() const
{
    std::vector<qint64> z;
    for (int i = 0; i < verknuepfung->count(); ++i)
        z.push_back(verknuepfung->item(i)->data(Schluesselrolle).toLongLong());
    return z;
}

bool Ankerxxform::geaendert() const
{
    std::vector<qint64> z = ziele();
    std::sort(z.begin(), z.end());
    std::vector<qint64> s = m_stand;
    std::sort(s.begin(), s.end());
    return z != s;
}

void Ankerxxform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

}  // namespace ZIVIR1
