#include "anschreibenseiten.h"

#include "genealogy/tafeltext.h"
#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/filterpaare.h"
#include "main/letters/anschreiben.h"
#include "main/records/filterzeile.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "base/saetze/adressen.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

constexpr int Erfasst = Qt::UserRole + 1;
constexpr int Geaendert = Qt::UserRole + 2;
constexpr int Pfad = Qt::UserRole + 1;

void tipp(const Programm::Zustand& z, QWidget* w, int nummer)
{
    if (z.kurzhilfe == 1)
        w->setToolTip(T(nummer));
}

qint64 zeilenwert(const QListWidget* l, int zeile)
{
    const QListWidgetItem* i = zeile >= 0 ? l->item(zeile) : nullptr;
    return i ? i->data(Schluesselrolle).toLongLong() : 0;
}

int zeile_mit(const QListWidget* l, qint64 n)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Schluesselrolle).toLongLong() == n)
            return i;
    return -1;
}

void zeile_setzen(QListWidget* l, int zeile)
{
    const bool alt = l->blockSignals(true);
    l->setCurrentRow(zeile);
    l->blockSignals(alt);
}

QString mit_crlf(const QString& t)
{
    QString s = t;
    return s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
QString ohne_crlf(const QString& t)
{
    QString s = t;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Drops ' { and } from typed text (the key filter of the search and date boxes).
class Tastenfilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            int taste = static_cast<QKeyEvent*>(e)->text().isEmpty() ? -1 : static_cast<QKeyEvent*>(e)->text().at(0).unicode();
            if (taste > 0 && Taste_pruefen(taste) == 0)
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

Ui::Suchzeile suchzeile(const Programm::Zustand& z, int i)
{
    return Ui::Suchzeile({.name = Indexname("Presse", i),
                          .knopfname = Indexname("Presse_reset", i),
                          .tipp = z.kurzhilfe == 1 ? T(1600) : QString(),
                          .knopftipp = T(1601)});
}

}  // namespace

// ---- the lists of pages 1 and 4 ----

void Auswahlliste::fuellen(db::Database* d, const Abfrage& a, bool personen, qint64 waehlen)
{
    const bool alt = m_liste->blockSignals(true);
    m_liste->setEnabled(false);
    m_liste->clear();
    if (d) {
        try {
            // persons' list names are shown without call-name markers
            const Saetze::Listenanzeige anzeige = personen ? Saetze::listenanzeige(*d) : Saetze::Listenanzeige{};
            intern::Zeilen(*d, a.sql, a.werte, [&](const db::Dynaset& ds) {
                const Saetze::Datierter_eintrag z =
                    personen ? Saetze::Personen::listeneintrag(ds, anzeige) : Saetze::Adressen::listeneintrag(ds);
                auto* i = new QListWidgetItem(z.text);
                i->setData(Schluesselrolle, z.nummer);
                i->setData(Erfasst, z.erfasst);
                i->setData(Geaendert, z.geaendert);
                m_liste->addItem(i);
            });
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        }
    }
    const int zeile = zeile_mit(m_liste, waehlen);
    if (zeile >= 0 || m_liste->count() > 0)
        m_liste->setCurrentRow(zeile >= 0 ? zeile : 0);
    m_liste->blockSignals(alt);
    m_liste->setEnabled(true);
}

qint64 Auswahlliste::wert(int zeile) const
{
    return zeilenwert(m_liste, zeile);
}

qint64 Auswahlliste::gewaehlt() const
{
    return zeilenwert(m_liste, m_liste->currentRow());
}

int Auswahlliste::zeile() const
{
    return m_liste->currentRow();
}

int Auswahlliste::zeile_von(qint64 n) const
{
    return zeile_mit(m_liste, n);
}

void Auswahlliste::zeigen(qint64 n, bool gesperrt)
{
    if (gesperrt)
        m_liste->setEnabled(false);
    zeile_setzen(m_liste, zeile_mit(m_liste, n));
    if (gesperrt)
        m_liste->setEnabled(true);
}

bool Auswahlliste::bereit() const
{
    return m_liste->isEnabled();
}

void Auswahlliste::status() const
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const QListWidgetItem* i = m_liste->currentItem();
    c->statusbaranzeige(1, i ? m_liste->count() : 0, i ? i->data(Schluesselrolle).toLongLong() : 0,
                        i ? i->data(Erfasst).toDouble() : 0, i ? i->data(Geaendert).toDouble() : 0, QString());
}

// ---- page 1 ----

Personenseite::Personenseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* filter = new Tastenfilter(this);
    auto* l1 = new QHBoxLayout(this);
    QGroupBox* filterrahmen = filterrahmen_bauen(*filter);
    const Ui::Suchzeile such = suchzeile(zustand, 0);
    Presse = such.feld();
    Presse->installEventFilter(filter);
    Presse_reset = such.knopf();
    l1->addLayout(liste_bauen(), 1);
    l1->addWidget(filterrahmen, 0, Qt::AlignTop);
    Liste_Personen->setEnabled(false);
    suche_verbinden();
}

QVBoxLayout* Personenseite::liste_bauen()
{
    // The search row and the persons.
    auto* links1 = new QVBoxLayout;
    auto* suche1 = new QHBoxLayout;
    Liste_Personen = new QListWidget;
    Liste_Personen->setObjectName(QStringLiteral("Liste_Personen"));
    Liste_Personen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_auswahl = Auswahlliste(Liste_Personen);
    suche1->addWidget(Presse, 1);
    suche1->addWidget(Presse_reset);
    links1->addLayout(suche1);
    links1->addWidget(Liste_Personen, 1);
    return links1;
}

QGroupBox* Personenseite::filterrahmen_bauen(QObject& tastenfilter)
{
    // The date filters with their period and the sex filters.
    auto* filterrahmen = new QGroupBox;
    filterrahmen->setObjectName(QStringLiteral("Filterrahmen(0)"));
    auto* g1 = new QGridLayout(filterrahmen);
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Personenseite::filtern);
    for (int i = 0; i < 2; ++i) {
        Datumfilter[i] = paare[1]->box(i);
        geschlechtfilter[i] = paare[0]->box(i);
        Presse_Datum[i] = Ui::Datumsbox(Indexname("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(1035));
        Presse_Datum[i]->installEventFilter(&tastenfilter);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { emit datumEingegeben(i); });
    }
    Datumfilter[0]->setChecked(true);
    geschlechtfilter[0]->setChecked(true);
    geschlechtfilter[1]->setChecked(true);
    auto* zeitraum = Beschriftung(T(20414), Presse_Datum[0]);
    g1->addWidget(Datumfilter[0], 0, 0);
    g1->addWidget(Datumfilter[1], 0, 1);
    g1->addWidget(zeitraum, 1, 0, 1, 2);
    g1->addWidget(Presse_Datum[0], 2, 0);
    g1->addWidget(Presse_Datum[1], 2, 1);
    g1->addWidget(geschlechtfilter[0], 3, 0);
    g1->addWidget(geschlechtfilter[1], 3, 1);
    g1->setRowStretch(4, 1);
    return filterrahmen;
}

void Personenseite::suche_verbinden()
{
    connect(Presse, &QLineEdit::returnPressed, this, &Personenseite::filtern);
    connect(Presse_reset, &QAbstractButton::clicked, this, [this] {
        Presse->clear();
        Datumfilter[0]->setChecked(true);
        Datumfilter[1]->setChecked(false);
        Presse_Datum[0]->setText(Programm::Leerdatum);
        Presse_Datum[1]->setText(Programm::Leerdatum);
        geschlechtfilter[0]->setChecked(true);
        geschlechtfilter[1]->setChecked(true);
        emit filtern();
    });
    // A choice is a selection (focus alone only moves the current row).
    connect(Liste_Personen, &QListWidget::itemSelectionChanged, this,
            [this] { emit personGeklickt(Liste_Personen->currentRow()); });
    connect(Liste_Personen, &QListWidget::itemDoubleClicked, this, &Personenseite::doppelklick);
}

QString Personenseite::suchtext() const
{
    return Presse->text();
}

void Personenseite::setSuchtext(const QString& t)
{
    Presse->setText(t);
}

void Personenseite::filterGesetzt()
{
    Presse_reset->setProperty("Tag", QStringLiteral("FILTER AKTIV"));
}

Saetze::Personenfilter::Zeile Personenseite::filterzeile() const
{
    return Filterzeile_lesen(Presse->text(), nullptr, nullptr, geschlechtfilter, Datumfilter, Presse_Datum);
}

QString Personenseite::datum(int i) const
{
    return Presse_Datum[i]->text();
}

void Personenseite::setDatum(int i, const QString& t)
{
    Presse_Datum[i]->setText(t);
}

void Personenseite::datumFokus(int i)
{
    Presse_Datum[i]->setFocus();
}

// ---- page 2 ----

Vorlagenseite::Vorlagenseite(const Programm::Zustand& zustand, QWidget* parent) : Ui::Eingabeseite(parent)
{
    auto* l2 = new QHBoxLayout(this);
    Artdesschreibens = new QListWidget;
    Artdesschreibens->setObjectName(QStringLiteral("Artdesschreibens"));
    tipp(zustand, Artdesschreibens, 5007);
    Artdesschreibens->setMaximumWidth(Ui::twipsZuPixel(3600));
    Brieftext = new rtf::RichTextBox;
    Brieftext->setObjectName(QStringLiteral("Brieftext(1)"));
    tipp(zustand, Brieftext, 5025);
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar(1)"));
    Ui::RTF_Leiste_verbinden(*Brieftext, *Toolbar);
    auto* rechts2 = new QVBoxLayout;
    rechts2->addWidget(Brieftext, 1);
    rechts2->addWidget(Toolbar, 0, Qt::AlignRight);
    l2->addWidget(Artdesschreibens);
    l2->addLayout(rechts2, 1);

    connect(Artdesschreibens, &QListWidget::itemSelectionChanged, this,
            [this] { emit vorlageGeklickt(Artdesschreibens->currentRow()); });
    // Any change of the text outside a load is reported, with or without the focus.
    connect(Brieftext, &QTextEdit::textChanged, this, &Ui::Eingabeseite::aenderung_melden);
    stand_merken();
}

void Vorlagenseite::auflisten(const QString& ordner)
{
    const bool alt = Artdesschreibens->blockSignals(true);
    Artdesschreibens->clear();
    for (const Anschreiben::Vorlage& v : Anschreiben::Vorlagen_auflisten(ordner)) {
        auto* i = new QListWidgetItem(v.name);
        i->setData(Pfad, v.datei);
        Artdesschreibens->addItem(i);
    }
    Artdesschreibens->setCurrentRow(-1);
    Artdesschreibens->blockSignals(alt);
}

int Vorlagenseite::anzahl() const
{
    return Artdesschreibens->count();
}

QString Vorlagenseite::name(int zeile) const
{
    const QListWidgetItem* i = zeile >= 0 ? Artdesschreibens->item(zeile) : nullptr;
    return i ? i->text() : QString();
}

int Vorlagenseite::zeile_von(const QString& name) const
{
    for (int i = 0; i < Artdesschreibens->count(); ++i)
        if (Artdesschreibens->item(i)->text() == name)
            return i;
    return -1;
}

void Vorlagenseite::zeigen(int zeile)
{
    zeile_setzen(Artdesschreibens, zeile);
}

bool Vorlagenseite::bereit() const
{
    return Artdesschreibens->isEnabled();
}

void Vorlagenseite::laden(int zeile)
{
    const QListWidgetItem* i = Artdesschreibens->item(zeile);
    if (!i)
        return;
    m_pfad = i->data(Pfad).toString();
    {
        const QSignalBlocker still(this);
        if (!Brieftext->loadFile(m_pfad))
            Brieftext->clear();
    }
    stand_merken();
}

bool Vorlagenseite::geaendert() const
{
    return !m_pfad.isEmpty() && Ui::Eingabeseite::geaendert();
}

void Vorlagenseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    werte.emplace_back(QStringLiteral("Brieftext"), db::Value(Brieftext->textRTF()));
}

bool Vorlagenseite::speichern()
{
    if (!Brieftext->saveFile(m_pfad))
        return false;
    stand_merken();
    return true;
}

bool Vorlagenseite::sichern_nach(const QString& pfad) const
{
    return Brieftext->saveFile(pfad);
}

void Vorlagenseite::uebernehmen(const QString& pfad)
{
    m_pfad = pfad;
    stand_merken();
}

void Vorlagenseite::leeren()
{
    m_pfad.clear();
    {
        const QSignalBlocker still(this);
        Brieftext->clear();
    }
    stand_merken();
}

QString Vorlagenseite::text() const
{
    return Brieftext->textRTF();
}

// ---- page 3 ----

Betreffseite::Betreffseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l3 = new QVBoxLayout(this);
    felder_bauen(zustand);
    QHBoxLayout* knoepfe3 = infoknoepfe_bauen(zustand);
    Label[0] = Beschriftung(5018, Betrefftext);
    Label[1] = Beschriftung(8003, Ehepartnerliste);
    Label[2] = Beschriftung(5016, Infotext);
    for (int i = 0; i < 3; ++i)
        Label[i]->setObjectName(Indexname("Label", 2 + i));
    l3->addWidget(Label[0]);
    l3->addWidget(Betrefftext);
    l3->addWidget(Label[1]);
    l3->addWidget(Ehepartnerliste);
    l3->addSpacing(Ui::twipsZuPixel(200));
    auto* infokopf = new QHBoxLayout;
    infokopf->addWidget(Label[2]);
    infokopf->addLayout(knoepfe3, 1);
    l3->addLayout(infokopf);
    l3->addWidget(Infotext, 1);

    connect(Ehepartnerliste, &QListWidget::itemSelectionChanged, this,
            [this] { emit ehepartnerGeklickt(Ehepartnerliste->currentRow()); });
    Betrefftext->installEventFilter(this);
    Infotext->installEventFilter(this);
}

void Betreffseite::felder_bauen(const Programm::Zustand& zustand)
{
    // the subject, the spouses to choose from and the text of what is known
    Betrefftext = new QLineEdit;
    Betrefftext->setObjectName(QStringLiteral("Betrefftext"));
    tipp(zustand, Betrefftext, 5009);
    Ehepartnerliste = new QListWidget;
    Ehepartnerliste->setObjectName(QStringLiteral("Ehepartnerliste"));
    Ehepartnerliste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    tipp(zustand, Ehepartnerliste, 5006);
    Infotext = new QPlainTextEdit;
    Infotext->setObjectName(QStringLiteral("Infotext"));
    tipp(zustand, Infotext, 5008);
}

QHBoxLayout* Betreffseite::infoknoepfe_bauen(const Programm::Zustand& zustand)
{
    // the two kinds of information added to the text, off until the person has them
    const int infoarten[2] = {5013, 5014};
    auto* knoepfe3 = new QHBoxLayout;
    knoepfe3->addStretch();
    for (int i = 0; i < 2; ++i) {
        Infoart[i] = new QPushButton(T(infoarten[i]));
        Infoart[i]->setObjectName(Indexname("Infoart", i));
        tipp(zustand, Infoart[i], 5011 + i);
        Infoart[i]->setEnabled(false);
        knoepfe3->addWidget(Infoart[i]);
        connect(Infoart[i], &QPushButton::clicked, this, [this, i] { emit infoartGeklickt(i); });
    }
    return knoepfe3;
}

bool Betreffseite::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == Betrefftext)
            emit betreffVerlassen();
        else if (o == Infotext)
            emit infotextVerlassen();
    }
    return QWidget::eventFilter(o, e);
}

QString Betreffseite::betreff() const
{
    return Betrefftext->text();
}

void Betreffseite::setBetreff(const QString& t)
{
    Betrefftext->setText(t);
}

QString Betreffseite::infotext() const
{
    return mit_crlf(Infotext->toPlainText());
}

void Betreffseite::setInfotext(const QString& t)
{
    Infotext->setPlainText(ohne_crlf(t));
}

void Betreffseite::infoarten_setzen(const QString& lebenslauf, const QString& verweise)
{
    Infoart[0]->setProperty("Tag", lebenslauf);
    Infoart[1]->setProperty("Tag", verweise);
    Infoart[0]->setEnabled(!lebenslauf.isEmpty());
    Infoart[1]->setEnabled(!verweise.isEmpty());
}

bool Betreffseite::infoartBereit(int i) const
{
    return Infoart[i]->isEnabled();
}

QString Betreffseite::infoart(int i) const
{
    return Infoart[i]->property("Tag").toString();
}

int Betreffseite::ehepartner_fuellen(const std::vector<Listeneintrag>& partner)
{
    const qint64 gewaehlt = zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow());
    const bool alt = Ehepartnerliste->blockSignals(true);
    Ehepartnerliste->clear();
    Liste_fuellen(Ehepartnerliste, partner);
    const bool da = Ehepartnerliste->count() > 0;
    Ehepartnerliste->setVisible(da);
    Label[1]->setVisible(da);
    const int z = da ? std::max(0, zeile_mit(Ehepartnerliste, gewaehlt)) : -1;
    Ehepartnerliste->setCurrentRow(z);
    Ehepartnerliste->blockSignals(alt);
    return std::max(0, z);
}

void Betreffseite::ehepartnerZeigen(int zeile)
{
    zeile_setzen(Ehepartnerliste, zeile);
}

qint64 Betreffseite::ehepartner() const
{
    return zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow());
}

// ---- page 4 ----

Empfaengerseite::Empfaengerseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* filter = new Tastenfilter(this);
    const Ui::Suchzeile such = suchzeile(zustand, 1);
    Presse = such.feld();
    Presse->installEventFilter(filter);
    Presse_reset = such.knopf();
    auto* l4 = new QHBoxLayout(this);
    l4->addLayout(liste_bauen(zustand), 1);
    l4->addWidget(filterrahmen_bauen(zustand), 0, Qt::AlignTop);
    suche_verbinden();
}

QVBoxLayout* Empfaengerseite::liste_bauen(const Programm::Zustand& zustand)
{
    // The search row, the addresses, the copy choice and the address with its note.
    auto* links4 = new QVBoxLayout;
    auto* suche4 = new QHBoxLayout;
    Liste_Adressen = new QListWidget;
    Liste_Adressen->setObjectName(QStringLiteral("Liste_Adressen"));
    m_auswahl = Auswahlliste(Liste_Adressen);
    Datenbankkopieren = new QCheckBox(T(38200));
    Datenbankkopieren->setObjectName(QStringLiteral("Datenbankkopieren(0)"));
    Datenbankkopieren->setChecked(true);
    tipp(zustand, Datenbankkopieren, 5022);
    suche4->addWidget(Presse, 1);
    suche4->addWidget(Presse_reset);
    links4->addLayout(suche4);
    links4->addWidget(Liste_Adressen, 1);
    links4->addWidget(Datenbankkopieren);
    auto* vorschau = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Adressentexte[i] = new rtf::RichTextBox;
        Adressentexte[i]->setObjectName(Indexname("Adressentexte", i));
        Adressentexte[i]->setReadOnly(true);
        Adressentexte[i]->setFixedHeight(Ui::twipsZuPixel(2000));
        tipp(zustand, Adressentexte[i], 5020 + i);
        vorschau->addWidget(Adressentexte[i]);
    }
    links4->addLayout(vorschau);
    return links4;
}

QGroupBox* Empfaengerseite::filterrahmen_bauen(const Programm::Zustand& zustand)
{
    // The source of the addresses and the bank's kind and country filters.
    auto* filterrahmen4 = new QGroupBox;
    filterrahmen4->setObjectName(QStringLiteral("Filterrahmen(1)"));
    auto* g4 = new QGridLayout(filterrahmen4);
    const int quellen[2] = {5032, 5033};
    const int filtertexte[2] = {4531, 4533};
    for (int i = 0; i < 2; ++i) {
        adressenquelle[i] = new QRadioButton(T(quellen[i]));
        adressenquelle[i]->setObjectName(Indexname("adressenquelle", i));
        ArtGebietfiltern[i] = new QComboBox;
        ArtGebietfiltern[i]->setObjectName(Indexname("ArtGebietfiltern", i));
        ArtGebietfiltern[i]->setMinimumContentsLength(16);
        tipp(zustand, ArtGebietfiltern[i], 4506 + i);
        g4->addWidget(adressenquelle[i], i, 0, 1, 2);
        g4->addWidget(Beschriftung(T(filtertexte[i]), ArtGebietfiltern[i]), 2 + i, 0);
        g4->addWidget(ArtGebietfiltern[i], 2 + i, 1);
        connect(adressenquelle[i], &QRadioButton::clicked, this, [this, i] { emit quelleGeklickt(i); });
        connect(ArtGebietfiltern[i], &QComboBox::activated, this, [this, i] {
            if (ArtGebietfiltern[i]->isEnabled())
                emit filtern();
        });
    }
    g4->setRowStretch(4, 1);
    adressenquelle[0]->setChecked(true);
    return filterrahmen4;
}

void Empfaengerseite::suche_verbinden()
{
    connect(Presse, &QLineEdit::returnPressed, this, &Empfaengerseite::filtern);
    connect(Presse_reset, &QAbstractButton::clicked, this, [this] {
        Presse->clear();
        ArtGebietfiltern[0]->setCurrentIndex(0);
        ArtGebietfiltern[1]->setCurrentIndex(0);
        emit filtern();
    });
    connect(Liste_Adressen, &QListWidget::itemSelectionChanged, this,
            [this] { emit adresseGeklickt(Liste_Adressen->currentRow()); });
    // A click on the row that is already current (the first one on entering the page) chooses it too.
    connect(Liste_Adressen, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { emit adresseGeklickt(Liste_Adressen->row(i)); });
    connect(Liste_Adressen, &QListWidget::itemDoubleClicked, this, &Empfaengerseite::doppelklick);
}

void Empfaengerseite::filterwerte_laden(db::Database* bank)
{
    for (int i = 0; i < 2; ++i) {
        if (!bank) {
            ArtGebietfiltern[i]->addItem(QStringLiteral(" "));
            continue;
        }
        try {
            ArtGebietfiltern[i]->addItems(Anschreiben::Adressen_werte(*bank, Saetze::Adressen::filterspalte(i != 0)));
        } catch (const db::Error&) {
            ArtGebietfiltern[i]->addItem(QStringLiteral(" "));
        }
    }
}

QString Empfaengerseite::suchtext() const
{
    return Presse->text();
}

void Empfaengerseite::setSuchtext(const QString& t)
{
    Presse->setText(t);
}

QString Empfaengerseite::filterwert(int i) const
{
    return ArtGebietfiltern[i]->currentText();
}

int Empfaengerseite::quelle() const
{
    return adressenquelle[1]->isChecked() ? 1 : 0;
}

void Empfaengerseite::quelle_setzen(int i)
{
    adressenquelle[i]->setChecked(true);
    const bool bank = i == 0;
    Datenbankkopieren->setVisible(bank);
    for (QComboBox* c : ArtGebietfiltern) {
        c->setEnabled(bank);
        if (!bank)
            c->setCurrentIndex(0);
    }
}

bool Empfaengerseite::adresseKopieren() const
{
    return Datenbankkopieren->isChecked();
}

void Empfaengerseite::anschrift_zeigen(db::Database* d, qint64 n)
{
    Adressentexte[0]->clear();
    Adressentexte[1]->clear();
    if (!d || n == 0)
        return;
    try {
        const std::optional<Saetze::Adressen::Anschrift> a = Saetze::Adressen::anschrift(*d, n);
        if (!a)
            return;
        Ui::RTF_laden(*Adressentexte[0], a->adresse);
        Ui::RTF_laden(*Adressentexte[1], a->memo);
    } catch (const db::Error&) {
    }
}

QString Empfaengerseite::anschrift() const
{
    return Adressentexte[0]->text();
}

// ---- page 5 ----

Briefseite::Briefseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l5 = new QVBoxLayout(this);
    Brieftext = new rtf::RichTextBox;
    Brieftext->setObjectName(QStringLiteral("Brieftext(0)"));
    tipp(zustand, Brieftext, 5025);
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar(0)"));
    Ui::RTF_Leiste_verbinden(*Brieftext, *Toolbar);
    l5->addLayout(titelzeile_bauen(zustand));
    Label[1] = Beschriftung(5025, Brieftext);
    Label[1]->setObjectName(QStringLiteral("Label(1)"));
    l5->addWidget(Label[1]);
    l5->addWidget(Brieftext, 1);
    l5->addWidget(Toolbar, 0, Qt::AlignRight);
    kopf_fuss_bauen(*l5);
}

QHBoxLayout* Briefseite::titelzeile_bauen(const Programm::Zustand& zustand)
{
    // the choice to keep the letter as a document, and its title
    Titeltext = new QLineEdit;
    Titeltext->setObjectName(QStringLiteral("Titeltext"));
    tipp(zustand, Titeltext, 5010);
    Datenbankkopieren = new QCheckBox;
    Datenbankkopieren->setObjectName(QStringLiteral("Datenbankkopieren(1)"));
    Datenbankkopieren->setChecked(true);
    Label[0] = Beschriftung(5026, Datenbankkopieren);
    Label[0]->setObjectName(QStringLiteral("Label(0)"));
    auto* titelzeile = new QHBoxLayout;
    titelzeile->addWidget(Datenbankkopieren);
    titelzeile->addWidget(Label[0]);
    titelzeile->addWidget(Titeltext, 1);
    return titelzeile;
}

void Briefseite::kopf_fuss_bauen(QVBoxLayout& l5)
{
    // the hidden head and foot texts that frame the letter
    Kopftext = new rtf::RichTextBox;
    Kopftext->setObjectName(QStringLiteral("Kopftext"));
    Kopftext->hide();
    Fusstext = new rtf::RichTextBox;
    Fusstext->setObjectName(QStringLiteral("Fusstext"));
    Fusstext->hide();
    l5.addWidget(Kopftext);
    l5.addWidget(Fusstext);
}

QString Briefseite::titel() const
{
    return Titeltext->text();
}

void Briefseite::setTitel(const QString& t)
{
    Titeltext->setText(t);
}

bool Briefseite::alsDokument() const
{
    return Datenbankkopieren->isChecked();
}

void Briefseite::dokument_zeigen(qint64 n)
{
    Datenbankkopieren->setProperty("Tag", QString::number(n));
}

bool Briefseite::vorhanden() const
{
    return !textzahl::trim(Brieftext->text()).isEmpty();
}

void Briefseite::leeren()
{
    Brieftext->clear();
}

void Briefseite::kopf_fuss_laden(const QString& ordner)
{
    Kopftext->clear();
    Fusstext->clear();
    for (auto [box, datei] : {std::pair{Kopftext, QStringLiteral("1.rtf")}, std::pair{Fusstext, QStringLiteral("2.rtf")}}) {
        const QString pfad = sys::findCaseInsensitive(ordner, datei);
        if (!pfad.isEmpty())
            box->loadFile(pfad);
    }
}

void Briefseite::zusammensetzen(const QString& vorlage, const std::array<QString, 31>& werte)
{
    Brieftext->setTextRTF(vorlage);
    for (rtf::RichTextBox* b : {Brieftext, Kopftext, Fusstext})
        Anschreiben::Platzhalter_ersetzen(*b, werte);
}

QString Briefseite::brief() const
{
    return Brieftext->textRTF();
}

QString Briefseite::kopf() const
{
    return Kopftext->textRTF();
}

QString Briefseite::fuss() const
{
    return Fusstext->textRTF();
}

}  // namespace ZIVIR1
