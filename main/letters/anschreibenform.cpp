#include "anschreibenform.h"

#include "main/druck/druckausgabeform.h"
#include "genealogy/tafeltext.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/filterpaare.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/records/filterzeile.h"
#include "main/records/personenfilter.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema_begleit.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "base/saetze/adressen.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "ui/richtextbox.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"
#include "ui/wizard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

constexpr int Erfasst = Qt::UserRole + 1;
constexpr int Geaendert = Qt::UserRole + 2;
constexpr int Pfad = Qt::UserRole + 1;

QString titel()
{
    return Programm::zustand().titel;
}
void tipp(QWidget* w, int nummer)
{
    if (Programm::zustand().kurzhilfe == 1)
        w->setToolTip(T(nummer));
}

qint64 zeilenwert(const QListWidget* l, int zeile)
{
    const QListWidgetItem* i = zeile >= 0 ? l->item(zeile) : nullptr;
    return i ? i->data(Schluesselrolle).toLongLong() : 0;
}

int zeile_von(const QListWidget* l, qint64 n)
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

// Fills the list from the person or the address query; the list stays disabled until the caller
// enables it.
void liste_laden(QListWidget* l, db::Database* d, const Abfrage& a, bool personen)
{
    l->setEnabled(false);
    l->clear();
    if (!d)
        return;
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
            l->addItem(i);
        });
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
    }
}

// The main status bar: count, number, created and changed of the list's current row, or zeros.
void statusleiste(const QListWidget* l)
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const QListWidgetItem* i = l->currentItem();
    c->statusbaranzeige(1, i ? l->count() : 0, i ? i->data(Schluesselrolle).toLongLong() : 0, i ? i->data(Erfasst).toDouble() : 0,
                        i ? i->data(Geaendert).toDouble() : 0, QString());
}

// The info box's text with CR LF line ends, as the letter and the document keep it.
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

}  // namespace

Anschreibenform::Anschreibenform(Datenbankmodul::Offen& offen, QWidget* parent)
    : Datensatzfenster(QStringLiteral("Anschreibenform"), parent), m_offen(offen)
{
    setWindowTitle(T(5001));
    setProperty("Tag", 5001);
    auto* filter = new Tastenfilter(this);

    Wizard = new Ui::Assistent(this);
    Wizard->setObjectName(QStringLiteral("Wizard"));
    Wizard->setWindowFlags(Qt::Widget);
    Wizard->setKnopftext(Ui::Assistent::Zurueck, T(8400));
    Wizard->setKnopftext(Ui::Assistent::Weiter, T(8401));
    Wizard->setKnopftext(Ui::Assistent::Fertig, T(270));
    Wizard->setOption(QWizard::HaveHelpButton, false);
    Wizard->setOption(QWizard::NoCancelButton, true);

    // ---- page 1: the person ----
    auto* s1 = new QWidget;
    auto* l1 = new QHBoxLayout(s1);
    auto* links1 = new QVBoxLayout;
    auto* suche1 = new QHBoxLayout;
    Liste_Personen = new QListWidget;
    Liste_Personen->setObjectName(QStringLiteral("Liste_Personen"));
    Liste_Personen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* filterrahmen = new QGroupBox;
    filterrahmen->setObjectName(QStringLiteral("Filterrahmen(0)"));
    auto* g1 = new QGridLayout(filterrahmen);
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Anschreibenform::filter_Personen);
    for (int i = 0; i < 2; ++i) {
        const Ui::Suchzeile such({.name = Indexname("Presse", i),
                                  .knopfname = Indexname("Presse_reset", i),
                                  .tipp = Programm::zustand().kurzhilfe == 1 ? T(1600) : QString(),
                                  .knopftipp = T(1601)});
        Presse[i] = such.feld();
        Presse[i]->installEventFilter(filter);
        Presse_reset[i] = such.knopf();
        Datumfilter[i] = paare[1]->box(i);
        geschlechtfilter[i] = paare[0]->box(i);
        Presse_Datum[i] = Ui::Datumsbox(Indexname("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(1035));
        Presse_Datum[i]->installEventFilter(filter);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datum_eingabe(i); });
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
    suche1->addWidget(Presse[0], 1);
    suche1->addWidget(Presse_reset[0]);
    links1->addLayout(suche1);
    links1->addWidget(Liste_Personen, 1);
    l1->addLayout(links1, 1);
    l1->addWidget(filterrahmen, 0, Qt::AlignTop);

    // ---- page 2: the template ----
    auto* s2 = new QWidget;
    auto* l2 = new QHBoxLayout(s2);
    Artdesschreibens = new QListWidget;
    Artdesschreibens->setObjectName(QStringLiteral("Artdesschreibens"));
    tipp(Artdesschreibens, 5007);
    Artdesschreibens->setMaximumWidth(Ui::twipsZuPixel(3600));
    for (int i = 0; i < 2; ++i) {
        Brieftext[i] = new rtf::RichTextBox;
        Brieftext[i]->setObjectName(Indexname("Brieftext", i));
        tipp(Brieftext[i], 5025);
        Toolbar[i] = new Ui::RTF_Leiste;
        Toolbar[i]->setObjectName(Indexname("Toolbar", i));
        Ui::RTF_Leiste_verbinden(*Brieftext[i], *Toolbar[i]);
    }
    auto* rechts2 = new QVBoxLayout;
    rechts2->addWidget(Brieftext[1], 1);
    rechts2->addWidget(Toolbar[1], 0, Qt::AlignRight);
    l2->addWidget(Artdesschreibens);
    l2->addLayout(rechts2, 1);

    // ---- page 3: subject, spouse, information ----
    auto* s3 = new QWidget;
    auto* l3 = new QVBoxLayout(s3);
    Betrefftext = new QLineEdit;
    Betrefftext->setObjectName(QStringLiteral("Betrefftext"));
    tipp(Betrefftext, 5009);
    Ehepartnerliste = new QListWidget;
    Ehepartnerliste->setObjectName(QStringLiteral("Ehepartnerliste"));
    Ehepartnerliste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    tipp(Ehepartnerliste, 5006);
    Infotext = new QPlainTextEdit;
    Infotext->setObjectName(QStringLiteral("Infotext"));
    tipp(Infotext, 5008);
    const int infoarten[2] = {5013, 5014};
    auto* knoepfe3 = new QHBoxLayout;
    knoepfe3->addStretch();
    for (int i = 0; i < 2; ++i) {
        Infoart[i] = new QPushButton(T(infoarten[i]));
        Infoart[i]->setObjectName(Indexname("Infoart", i));
        tipp(Infoart[i], 5011 + i);
        Infoart[i]->setEnabled(false);
        knoepfe3->addWidget(Infoart[i]);
        connect(Infoart[i], &QPushButton::clicked, this, [this, i] { infoart_klick(i); });
    }
    Label[2] = Beschriftung(5018, Betrefftext);
    Label[3] = Beschriftung(8003, Ehepartnerliste);
    Label[4] = Beschriftung(5016, Infotext);
    for (int i : {2, 3, 4})
        Label[i]->setObjectName(Indexname("Label", i));
    l3->addWidget(Label[2]);
    l3->addWidget(Betrefftext);
    l3->addWidget(Label[3]);
    l3->addWidget(Ehepartnerliste);
    l3->addSpacing(Ui::twipsZuPixel(200));
    auto* infokopf = new QHBoxLayout;
    infokopf->addWidget(Label[4]);
    infokopf->addLayout(knoepfe3, 1);
    l3->addLayout(infokopf);
    l3->addWidget(Infotext, 1);

    // ---- page 4: the recipient ----
    auto* s4 = new QWidget;
    auto* l4 = new QHBoxLayout(s4);
    auto* links4 = new QVBoxLayout;
    auto* suche4 = new QHBoxLayout;
    Liste_Adressen = new QListWidget;
    Liste_Adressen->setObjectName(QStringLiteral("Liste_Adressen"));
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
        tipp(ArtGebietfiltern[i], 4506 + i);
        Adressentexte[i] = new rtf::RichTextBox;
        Adressentexte[i]->setObjectName(Indexname("Adressentexte", i));
        Adressentexte[i]->setReadOnly(true);
        Adressentexte[i]->setFixedHeight(Ui::twipsZuPixel(2000));
        tipp(Adressentexte[i], 5020 + i);
        g4->addWidget(adressenquelle[i], i, 0, 1, 2);
        g4->addWidget(Beschriftung(T(filtertexte[i]), ArtGebietfiltern[i]), 2 + i, 0);
        g4->addWidget(ArtGebietfiltern[i], 2 + i, 1);
        connect(adressenquelle[i], &QRadioButton::clicked, this, [this, i] { adressenquelle_waehlen(i); });
        connect(ArtGebietfiltern[i], &QComboBox::activated, this, [this, i] {
            if (ArtGebietfiltern[i]->isEnabled())
                filter_Adressen();
        });
    }
    g4->setRowStretch(4, 1);
    adressenquelle[0]->setChecked(true);
    Datenbankkopieren[0] = new QCheckBox(QStringLiteral("Adresse in aktuelle Datenbank kopieren?"));
    Datenbankkopieren[0]->setObjectName(QStringLiteral("Datenbankkopieren(0)"));
    Datenbankkopieren[0]->setChecked(true);
    tipp(Datenbankkopieren[0], 5022);
    suche4->addWidget(Presse[1], 1);
    suche4->addWidget(Presse_reset[1]);
    links4->addLayout(suche4);
    links4->addWidget(Liste_Adressen, 1);
    links4->addWidget(Datenbankkopieren[0]);
    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(Adressentexte[0]);
    vorschau->addWidget(Adressentexte[1]);
    links4->addLayout(vorschau);
    l4->addLayout(links4, 1);
    l4->addWidget(filterrahmen4, 0, Qt::AlignTop);

    // ---- page 5: the letter ----
    auto* s5 = new QWidget;
    auto* l5 = new QVBoxLayout(s5);
    Titeltext = new QLineEdit;
    Titeltext->setObjectName(QStringLiteral("Titeltext"));
    tipp(Titeltext, 5010);
    Datenbankkopieren[1] = new QCheckBox;
    Datenbankkopieren[1]->setObjectName(QStringLiteral("Datenbankkopieren(1)"));
    Datenbankkopieren[1]->setChecked(true);
    Label[0] = Beschriftung(5026, Datenbankkopieren[1]);
    Label[0]->setObjectName(QStringLiteral("Label(0)"));
    Label[1] = Beschriftung(5025, Brieftext[0]);
    Label[1]->setObjectName(QStringLiteral("Label(1)"));
    Kopftext = new rtf::RichTextBox;
    Kopftext->setObjectName(QStringLiteral("Kopftext"));
    Kopftext->hide();
    Fusstext = new rtf::RichTextBox;
    Fusstext->setObjectName(QStringLiteral("Fusstext"));
    Fusstext->hide();
    auto* titelzeile = new QHBoxLayout;
    titelzeile->addWidget(Datenbankkopieren[1]);
    titelzeile->addWidget(Label[0]);
    titelzeile->addWidget(Titeltext, 1);
    l5->addLayout(titelzeile);
    l5->addWidget(Label[1]);
    l5->addWidget(Brieftext[0], 1);
    l5->addWidget(Toolbar[0], 0, Qt::AlignRight);
    l5->addWidget(Kopftext);
    l5->addWidget(Fusstext);

    for (QWidget* s : {s1, s2, s3, s4, s5})
        Wizard->seiteHinzufuegen(s);
    const int koepfe[5] = {5050, 5052, 5054, 5056, 5058};
    for (int n = 1; n <= 5; ++n)
        Wizard->setKopf(n, T(koepfe[n - 1]), T(koepfe[n - 1] + 1));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);

    // ---- handlers ----
    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, &Anschreibenform::vor_seitenwechsel);
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Anschreibenform::seite_gezeigt);
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] {
        // The wizard hides itself when finished: shown again, then the letter is printed.
        QTimer::singleShot(0, this, [this] {
            Wizard->show();
            Datensatz_drucken();
        });
    });
    connect(Presse[0], &QLineEdit::returnPressed, this, &Anschreibenform::filter_Personen);
    connect(Presse[1], &QLineEdit::returnPressed, this, &Anschreibenform::filter_Adressen);
    connect(Presse_reset[0], &QAbstractButton::clicked, this, [this] {
        Presse[0]->clear();
        Datumfilter[0]->setChecked(true);
        Datumfilter[1]->setChecked(false);
        Presse_Datum[0]->setText(Programm::Leerdatum);
        Presse_Datum[1]->setText(Programm::Leerdatum);
        geschlechtfilter[0]->setChecked(true);
        geschlechtfilter[1]->setChecked(true);
        filter_Personen();
    });
    connect(Presse_reset[1], &QAbstractButton::clicked, this, [this] {
        Presse[1]->clear();
        ArtGebietfiltern[0]->setCurrentIndex(0);
        ArtGebietfiltern[1]->setCurrentIndex(0);
        filter_Adressen();
    });
    // A choice is a selection (focus alone only moves the current row).
    connect(Liste_Personen, &QListWidget::itemSelectionChanged, this, [this] { person_klick(Liste_Personen->currentRow()); });
    connect(Liste_Personen, &QListWidget::itemDoubleClicked, this, [this] {
        vor_seitenwechsel(1, 2);
        Wizard->setAktuelleSeite(2);
    });
    connect(Artdesschreibens, &QListWidget::itemSelectionChanged, this,
            [this] { vorlage_klick(Artdesschreibens->currentRow()); });
    connect(Ehepartnerliste, &QListWidget::itemSelectionChanged, this,
            [this] { ehepartner_klick(Ehepartnerliste->currentRow()); });
    connect(Liste_Adressen, &QListWidget::itemSelectionChanged, this, [this] { adresse_klick(Liste_Adressen->currentRow()); });
    // A click on the row that is already current (the first one on entering the page) chooses it too.
    connect(Liste_Adressen, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { adresse_klick(Liste_Adressen->row(i)); });
    connect(Liste_Adressen, &QListWidget::itemDoubleClicked, this, [this] {
        vor_seitenwechsel(4, 5);
        Wizard->setAktuelleSeite(5);
    });
    Betrefftext->installEventFilter(this);
    Infotext->installEventFilter(this);
    // Typing in the template editor and its format buttons change the template.
    connect(Brieftext[1], &QTextEdit::textChanged, this, [this] {
        if (!Brieftext[1]->property("laden").toBool() && Wizard->aktuelleSeite() == 2)
            vorlage_pruefen();
    });
    connect(Toolbar[1], &Ui::RTF_Leiste::knopfGeklickt, this, [this] { vorlage_pruefen(); });

    // ---- load ----
    const QString bank = Programm::pfad(SchemaBegleit::dateiname(SchemaBegleit::Datenbank::Adressen));
    if (QFileInfo(bank).isFile()) {
        try {
            m_adressenbank = db::Database::open(bank);
        } catch (const db::Error&) {
            m_adressenbank.reset();
        }
    }
    if (db::Database* b = m_adressenbank.get()) {
        for (int i = 0; i < 2; ++i) {
            try {
                ArtGebietfiltern[i]->addItems(Anschreiben::Adressen_werte(*b, Saetze::Adressen::filterspalte(i != 0)));
            } catch (const db::Error&) {
                ArtGebietfiltern[i]->addItem(QStringLiteral(" "));
            }
        }
    } else {
        for (QComboBox* c : ArtGebietfiltern)
            c->addItem(QStringLiteral(" "));
    }
    if (m_offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*m_offen.ereignisDb, Programm::zustand().sprache);
        } catch (const db::Error&) {
        }
    }
    anschreibenvorlagen_laden();
    Liste_Personen->setEnabled(false);
    Wizard->setAktuelleSeite(1);
}

Anschreibenform::~Anschreibenform()
{
    entladen();
}

// ---- state helpers ----

void Anschreibenform::knopf(const char* schluessel, bool an)
{
    if (Hauptrahmen* c = Hauptrahmen::offen())
        c->knopfAktiv(QString::fromLatin1(schluessel), an);
}

bool Anschreibenform::brief_vorhanden() const
{
    return !textzahl::trim(Brieftext[0]->text()).isEmpty();
}

db::Database* Anschreibenform::adressendatenbank() const
{
    return adressenquelle[1]->isChecked() ? m_offen.kd.get() : m_adressenbank.get();
}

bool Anschreibenform::anschreibenneu()
{
    if (!brief_vorhanden())
        return false;
    if (Ui::ask(T(5028), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return false;
    m_person = zeilenwert(Liste_Personen, Liste_Personen->currentRow());
    Brieftext[0]->clear();
    return true;
}

// ---- page 1 ----

void Anschreibenform::personen_fuellen()
{
    // The letter's search looks at first names, surnames and list names only.
    const Abfrage a = Personenfilter_abfrage(
        Filterzeile_lesen(Presse[0]->text(), nullptr, nullptr, geschlechtfilter, Datumfilter, Presse_Datum),
        Saetze::Personenfilter::Namen);
    const bool alt = Liste_Personen->blockSignals(true);
    liste_laden(Liste_Personen, m_offen.kd.get(), a, true);
    int zeile = zeile_von(Liste_Personen, m_person);
    Liste_Personen->setCurrentRow(zeile >= 0 ? zeile : (Liste_Personen->count() > 0 ? 0 : -1));
    Liste_Personen->blockSignals(alt);
    Liste_Personen->setEnabled(true);
    const int z = Liste_Personen->currentRow();
    statusleiste(Liste_Personen);
    if (Wizard->aktuelleSeite() == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, z >= 0);
    // The first person of a new opening is chosen as a click would choose it.
    if (m_person == 0 && z >= 0)
        person_klick(z);
}

void Anschreibenform::filter_Personen()
{
    sys::BusyCursor sanduhr;
    QString t = textzahl::trim(Presse[0]->text());
    if (!t.startsWith(u'*'))
        t.prepend(u'*');
    if (!t.endsWith(u'*') || t == QLatin1String("*"))
        t.append(u'*');
    Presse[0]->setText(t);
    Presse_reset[0]->setProperty("Tag", QStringLiteral("FILTER AKTIV"));
    personen_fuellen();
    m_person = zeilenwert(Liste_Personen, Liste_Personen->currentRow());
}

void Anschreibenform::datum_eingabe(int i)
{
    const std::optional<QString> t = Filterdatum_eingabe(Presse_Datum[i]->text());
    if (!t) {
        Ui::ask(T(1061), Ui::OK, Ui::KeinSymbol, titel());
        Presse_Datum[i]->setFocus();
        return;
    }
    Presse_Datum[i]->setText(*t);
    filter_Personen();
}

void Anschreibenform::person_klick(int zeile)
{
    if (!Liste_Personen->isEnabled() || zeile < 0)
        return;
    const qint64 n = zeilenwert(Liste_Personen, zeile);
    if (n != m_person && m_person != 0 && brief_vorhanden() && !anschreibenneu()) {
        Liste_Personen->setEnabled(false);
        zeile_setzen(Liste_Personen, zeile_von(Liste_Personen, m_person));
        Liste_Personen->setEnabled(true);
        return;
    }
    infoarten_ermitteln();
    m_person = n;
    statusleiste(Liste_Personen);
    if (Wizard->aktuelleSeite() == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

void Anschreibenform::infoarten_ermitteln()
{
    const qint64 p = zeilenwert(Liste_Personen, Liste_Personen->currentRow());
    m_lebenslauf.clear();
    m_verweise.clear();
    if (db::Database* d = m_offen.kd.get()) {
        try {
            m_lebenslauf = Anschreiben::Lebenslauf_text(*d, m_arten, p);
            m_verweise = Anschreiben::Dokumentverweise_text(*d, p);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        }
    }
    m_infoperson = p;
    Infoart[0]->setProperty("Tag", m_lebenslauf);
    Infoart[1]->setProperty("Tag", m_verweise);
    Infoart[0]->setEnabled(!m_lebenslauf.isEmpty());
    Infoart[1]->setEnabled(!m_verweise.isEmpty());
}

// ---- page 2 ----

void Anschreibenform::anschreibenvorlagen_laden()
{
    const bool alt = Artdesschreibens->blockSignals(true);
    Artdesschreibens->clear();
    for (const Anschreiben::Vorlage& v : Anschreiben::Vorlagen_auflisten(Anschreiben::Vorlagenordner())) {
        auto* i = new QListWidgetItem(v.name);
        i->setData(Pfad, v.datei);
        Artdesschreibens->addItem(i);
    }
    Artdesschreibens->setCurrentRow(-1);
    Artdesschreibens->blockSignals(alt);
    m_vorlage = -1;
    knopf("loeschen", false);
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, false);
}

void Anschreibenform::vorlage_klick(int zeile)
{
    if (!Artdesschreibens->isEnabled() || zeile < 0)
        return;
    auto laden = [this](int z) {
        const QListWidgetItem* i = Artdesschreibens->item(z);
        if (!i)
            return;
        m_vorlagenpfad = i->data(Pfad).toString();
        Brieftext[1]->setProperty("laden", true);
        if (!Brieftext[1]->loadFile(m_vorlagenpfad))
            Brieftext[1]->clear();
        Brieftext[1]->setProperty("laden", false);
        m_vorlagenstand = Brieftext[1]->textRTF();
    };
    if (zeile != m_vorlage && brief_vorhanden() && !anschreibenneu()) {
        zeile_setzen(Artdesschreibens, m_vorlage);
        laden(m_vorlage);
        return;
    }
    // Changes to the template shown so far are offered for saving first.
    if (zeile != m_vorlage)
        Datensatz_speichern(false);
    m_vorlage = zeile;
    laden(zeile);
    knopf("loeschen", true);
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

bool Anschreibenform::vorlage_geaendert() const
{
    return !m_vorlagenpfad.isEmpty() && Brieftext[1]->textRTF() != m_vorlagenstand;
}

void Anschreibenform::vorlage_pruefen()
{
    const bool g = vorlage_geaendert();
    if (g != Speichern_Status(0, 0))
        Speichern_Status(g ? -1 : 0, g ? 0 : -1);
}

void Anschreibenform::Datensatz_speichern(bool ohneFrage)
{
    // a template typed in and typed back is no change
    if (Speichern_Status(0, 0) && !vorlage_geaendert())
        Speichern_Status(0, -1);
    // also when the template page is being left (the wizard shows the next page already)
    if (!Datensatz::Speicherabfrage(*this, ohneFrage) || m_vorlagenpfad.isEmpty())
        return;
    if (!Brieftext[1]->saveFile(m_vorlagenpfad)) {
        Ui::ask(T(21300) + QDir::toNativeSeparators(m_vorlagenpfad), Ui::OK, Ui::Stopp, titel());
        vorlage_pruefen();  // still to be saved
        return;
    }
    m_vorlagenstand = Brieftext[1]->textRTF();
}

void Anschreibenform::datensatz_anlegen(const QString&)
{
    if (Wizard->aktuelleSeite() != 2)
        return;
    const QString ordner = Anschreiben::Vorlagenordner();
    for (;;) {
        const std::optional<QString> antwort = Ui::input(T(5029), titel());
        if (!antwort || textzahl::trim(*antwort).isEmpty())
            return;
        Datensatz_speichern(false);
        const Anschreiben::Neuer_Name n = Anschreiben::Vorlagenname_pruefen(ordner, *antwort);
        if (n.ergebnis == Anschreiben::Neuer_Name::Leer)
            return;
        if (n.ergebnis == Anschreiben::Neuer_Name::Vorhanden)
            continue;
        QDir().mkpath(ordner);
        if (!Brieftext[1]->saveFile(n.pfad)) {
            Ui::ask(T(21300) + QDir::toNativeSeparators(n.pfad), Ui::OK, Ui::Stopp, titel());
            return;
        }
        anschreibenvorlagen_laden();
        for (int i = 0; i < Artdesschreibens->count(); ++i)
            if (Artdesschreibens->item(i)->text() == n.name) {
                zeile_setzen(Artdesschreibens, i);
                m_vorlage = i;
                m_vorlagenpfad = n.pfad;
                m_vorlagenstand = Brieftext[1]->textRTF();
                knopf("loeschen", true);
                Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
                break;
            }
        return;
    }
}

void Anschreibenform::datensatz_loeschen()
{
    if (Wizard->aktuelleSeite() != 2 || m_vorlagenpfad.isEmpty() || !Datensatz::Loeschabfrage())
        return;
    if (!QFile::remove(m_vorlagenpfad) && QFileInfo::exists(m_vorlagenpfad)) {
        Ui::ask(T(21301) + QDir::toNativeSeparators(m_vorlagenpfad), Ui::OK, Ui::Stopp, titel());
        return;
    }
    m_vorlagenpfad.clear();
    Brieftext[1]->setProperty("laden", true);
    Brieftext[1]->clear();
    Brieftext[1]->setProperty("laden", false);
    m_vorlagenstand = Brieftext[1]->textRTF();
    Speichern_Status(0, -1);
    anschreibenvorlagen_laden();
}

// ---- page 3 ----

void Anschreibenform::ehepartner_klick(int zeile)
{
    if (zeile < 0)
        return;
    if (brief_vorhanden() && zeile != m_ehepartner && !anschreibenneu()) {
        zeile_setzen(Ehepartnerliste, m_ehepartner);
        return;
    }
    m_ehepartner = zeile;
}

void Anschreibenform::betreff_verlassen()
{
    if (!m_betreff.isEmpty() && Betrefftext->text() != m_betreff && brief_vorhanden() && !anschreibenneu())
        Betrefftext->setText(m_betreff);
    m_betreff = Betrefftext->text();
}

void Anschreibenform::infotext_verlassen()
{
    const QString t = mit_crlf(Infotext->toPlainText());
    if (t != m_info && brief_vorhanden() && !anschreibenneu())
        Infotext->setPlainText(ohne_crlf(m_info));
    m_info = mit_crlf(Infotext->toPlainText());
}

void Anschreibenform::infoart_klick(int i)
{
    if (!Infoart[i]->isEnabled())
        return;
    QString neu = mit_crlf(Infotext->toPlainText()) + Infoart[i]->property("Tag").toString();
    if (brief_vorhanden() && !anschreibenneu())
        neu = m_info;
    Infotext->setPlainText(ohne_crlf(neu));
    m_info = neu;
}

bool Anschreibenform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == Betrefftext)
            betreff_verlassen();
        else if (o == Infotext)
            infotext_verlassen();
    }
    return Datensatzfenster::eventFilter(o, e);
}

// ---- page 4 ----

void Anschreibenform::adressen_fuellen(const Abfrage& a)
{
    const bool alt = Liste_Adressen->blockSignals(true);
    liste_laden(Liste_Adressen, adressendatenbank(), a, false);
    if (Liste_Adressen->count() > 0)
        Liste_Adressen->setCurrentRow(0);
    Liste_Adressen->blockSignals(alt);
    Liste_Adressen->setEnabled(true);
    adresse_laden(zeilenwert(Liste_Adressen, Liste_Adressen->currentRow()));
    statusleiste(Liste_Adressen);
}

void Anschreibenform::adressenquelle_waehlen(int i)
{
    adressenquelle[i]->setChecked(true);
    const bool bank = i == 0;
    Datenbankkopieren[0]->setVisible(bank);
    for (QComboBox* c : ArtGebietfiltern) {
        c->setEnabled(bank);
        if (!bank)
            c->setCurrentIndex(0);
    }
    adressen_fuellen(Anschreiben::Adressenfilter_abfrage(QString(), QString(), QString()));
    m_adresse = zeilenwert(Liste_Adressen, Liste_Adressen->currentRow());
    if (Wizard->aktuelleSeite() == 4)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_adresse != 0);
}

void Anschreibenform::filter_Adressen()
{
    sys::BusyCursor sanduhr;
    QString t = Presse[1]->text();
    Suchmuster_bilden(t);
    Presse[1]->setText(t);
    adressen_fuellen(
        Anschreiben::Adressenfilter_abfrage(t, ArtGebietfiltern[0]->currentText(), ArtGebietfiltern[1]->currentText()));
    if (Liste_Adressen->currentRow() >= 0)
        adresse_klick(Liste_Adressen->currentRow());
}

void Anschreibenform::adresse_klick(int zeile)
{
    if (!Liste_Adressen->isEnabled() || zeile < 0)
        return;
    const qint64 n = zeilenwert(Liste_Adressen, zeile);
    if (n != m_adresse && m_adresse != 0 && brief_vorhanden() && !anschreibenneu()) {
        const int alt = zeile_von(Liste_Adressen, m_adresse);
        zeile_setzen(Liste_Adressen, alt);
        adresse_laden(m_adresse);
        return;
    }
    m_adresse = n;
    adresse_laden(n);
    if (Wizard->aktuelleSeite() == 4)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

void Anschreibenform::adresse_laden(qint64 n)
{
    Adressentexte[0]->clear();
    Adressentexte[1]->clear();
    db::Database* d = adressendatenbank();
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

// ---- page changes ----

void Anschreibenform::Befehle_nachstellen()
{
    const bool vorlagen = Wizard->aktuelleSeite() == 2;
    knopf("neu", vorlagen);
    knopf("loeschen", vorlagen && m_vorlage >= 0);
}

void Anschreibenform::vor_seitenwechsel(int alt, int neu)
{
    if (alt == 2)
        Datensatz_speichern(false);
    knopf("neu", false);
    knopf("loeschen", false);
    Speichern_Status(0, -1);
    if (neu == 2) {
        knopf("neu", true);
        knopf("loeschen", m_vorlage >= 0);
    }
    if (neu == 3) {
        db::Database* d = m_offen.kd.get();
        const qint64 p = zeilenwert(Liste_Personen, Liste_Personen->currentRow());
        // A person chosen before the wizard opened was never clicked: its info texts are built here.
        if (p != 0 && p != m_infoperson)
            infoarten_ermitteln();
        const std::optional<QString> vorschlag = d ? Anschreiben::Betreff_vorschlag(*d, p) : std::nullopt;
        // The same person again keeps the subject and title the user may have edited.
        if (vorschlag && *vorschlag != m_vorschlag && Betrefftext->text() != *vorschlag) {
            if (anschreibenneu() || !brief_vorhanden()) {
                Betrefftext->setText(*vorschlag);
                m_betreff = *vorschlag;
                const QString vorlage = m_vorlage >= 0 ? Artdesschreibens->item(m_vorlage)->text() : QString();
                Titeltext->setText(Anschreiben::Titel_bilden(*d, p, vorlage, *vorschlag));
                Brieftext[0]->clear();
                m_vorschlag = *vorschlag;
            }
        }
        const qint64 gewaehlt = zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow());
        const bool alt_ = Ehepartnerliste->blockSignals(true);
        Ehepartnerliste->clear();
        if (d) {
            std::vector<Listeneintrag> partner = Anschreiben::Ehepartner_laden(*d, p);
            const std::pair<QString, QString> ruf = Rufnamenmarker(*d);
            for (Listeneintrag& e : partner)
                e.text = Rufnamen_zeigen(e.text, ruf.first, ruf.second);
            Liste_fuellen(Ehepartnerliste, partner);
        }
        const bool da = Ehepartnerliste->count() > 0;
        Ehepartnerliste->setVisible(da);
        Label[3]->setVisible(da);
        int z = da ? std::max(0, zeile_von(Ehepartnerliste, gewaehlt)) : -1;
        Ehepartnerliste->setCurrentRow(z);
        Ehepartnerliste->blockSignals(alt_);
        m_ehepartner = std::max(0, z);
    }
}

void Anschreibenform::seite_gezeigt(int neu)
{
    knopf("drucken", false);
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, false);
    switch (neu) {
    case 1: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, Liste_Personen->currentRow() >= 0); break;
    case 2: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_vorlage >= 0); break;
    case 3: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true); break;
    case 4:
        if (m_adresse == 0) {
            // The first address is shown and chosen: it can be taken as it is.
            adressenquelle_waehlen(adressenquelle[1]->isChecked() ? 1 : 0);
            Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_adresse != 0);
        } else {
            Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
        }
        break;
    case 5:
        if (textzahl::trim(Brieftext[0]->text()).isEmpty())
            anschreibenerstellen();
        knopf("drucken", true);
        Wizard->setKnopfAktiv(Ui::Assistent::Fertig, true);
        break;
    default: break;
    }
}

// ---- composing, storing, printing ----

void Anschreibenform::anschreibenerstellen()
{
    if (m_vorlage < 0 || !Artdesschreibens->item(m_vorlage))
        return;
    db::Database* d = m_offen.kd.get();
    if (!d)
        return;
    const QString ordner = Anschreiben::Vorlagenordner();
    Kopftext->clear();
    Fusstext->clear();
    for (auto [box, datei] : {std::pair{Kopftext, QStringLiteral("1.rtf")}, std::pair{Fusstext, QStringLiteral("2.rtf")}}) {
        const QString pfad = sys::findCaseInsensitive(ordner, datei);
        if (!pfad.isEmpty())
            box->loadFile(pfad);
    }
    Anschreiben::Briefangaben a;
    a.person = zeilenwert(Liste_Personen, Liste_Personen->currentRow());
    a.ehepartner = Ehepartnerliste->isVisible() || Ehepartnerliste->count() > 0
                       ? zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow())
                       : 0;
    a.empfaenger = Adressentexte[0]->text();
    a.betreff = Betrefftext->text();
    a.infotext = mit_crlf(Infotext->toPlainText());
    a.heute = QDate::currentDate();
    try {
        const auto werte =
            Anschreiben::Werte_ermitteln(*d, a, Anschreiben::Absender_lesen(Programm::pfad(QStringLiteral("reg.dat"))));
        Brieftext[0]->setTextRTF(Brieftext[1]->textRTF());
        for (rtf::RichTextBox* b : {Brieftext[0], Kopftext, Fusstext})
            Anschreiben::Platzhalter_ersetzen(*b, werte);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
    }
}

void Anschreibenform::Datensatz_drucken()
{
    if (Wizard->aktuelleSeite() != 5)
        return;
    db::Database* d = m_offen.kd.get();
    if (!d)
        return;
    {
        sys::BusyCursor sanduhr;
        Anschreiben::Ablage a;
        a.dokument = Datenbankkopieren[1]->isChecked();
        a.dokumentnummer = m_dokument;
        a.titel = Titeltext->text();
        a.betreff = Betrefftext->text();
        a.infotext = mit_crlf(Infotext->toPlainText());
        a.brief_rtf = Brieftext[0]->textRTF();
        a.adresse_kopieren = Datenbankkopieren[0]->isChecked();
        a.adressenquelle = adressendatenbank();
        a.adresse = zeilenwert(Liste_Adressen, Liste_Adressen->currentRow());
        a.marker = textzahl::ganz64(
            textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))));
        a.jetzt = QDateTime::currentDateTime();
        try {
            const Anschreiben::Ablageergebnis r = Anschreiben::Brief_ablegen(*d, a);
            if (r.dokument > 0)
                m_dokument = r.dokument;
            Datenbankkopieren[1]->setProperty("Tag", QString::number(m_dokument));
        } catch (const db::Error& e) {
            Ui::ask(T(21302) + e.text, Ui::OK, Ui::Stopp, titel());
            return;
        }
    }
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.druckeanschreiben({Kopftext->textRTF(), Fusstext->textRTF(), Brieftext[0]->textRTF()});
    unsetCursor();
    Ui::modal(&f);
    knopf("drucken", true);
}

// ---- window ----

void Anschreibenform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    if (m_rahmenwechsel)
        return;
    personen_fuellen();
    Navigation_speichern(T(5001), name(), 0, 0, 0);
    QTimer::singleShot(0, this, [this] {
        m_rahmenwechsel = true;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
        m_rahmenwechsel = false;
        seite_gezeigt(Wizard->aktuelleSeite());
    });
    unsetCursor();
}

void Anschreibenform::entladen()
{
    if (m_entladen)
        return;
    m_entladen = true;
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Anschreibenform::closeEvent(QCloseEvent* e)
{
    Datensatz_speichern(false);
    entladen();
    Datensatzfenster::closeEvent(e);
}

void Anschreibenfenster_registrieren()
{
    Fenster_registrieren(QStringLiteral("Anschreibenform"),
                         [](const QString&) -> Datensatzfenster* { return new Anschreibenform(Datenbankmodul::offen()); });
}

}  // namespace ZIVIR1
