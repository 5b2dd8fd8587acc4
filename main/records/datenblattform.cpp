#include "datenblattform.h"

#include "datenblatt.h"
#include "genealogy/listenname.h"
#include "namenbox.h"
#include "namenwoerter.h"
#include "ortsbox.h"
#include "person_speichern.h"
#include "filterzeile.h"
#include "personenfilter.h"
#include "personendienste.h"
#include "personenform.h"
#include "verwandte.h"

#include "main/charts/baumbau.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/galeriesatz.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/charts/stammbaum.h"
#include "main/charts/stil.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bildfeld.h"
#include "genealogy/tafeltext.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/filterpaare.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/geburtsjahr.h"
#include "main/core/navigation.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/sonstigeseite.h"
#include "main/core/verknuepfungsseite.h"
#include "main/core/verwandtenleiste.h"
#include "main/reference/ereignisse.h"
#include "main/reference/kurzeingabeform.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "chart/view.h"
#include "ui/suchzeile.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QTimer>
#include <QDateTime>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

using Datenbankmodul::kd;

qint64 heute()
{
    return qint64(std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0)))));
}

QLineEdit* datumsbox(const QString& name)
{
    QLineEdit* e = Ui::Datumsbox(name);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("__-__-________")) + 16);
    e->setMaximumWidth(e->minimumWidth() + 20);
    return e;
}

// A birth or death box: takes a date as the user types it.
QLineEdit* lebensdatumsbox(const QString& name)
{
    QLineEdit* e = Ui::Datumseingabebox(name);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ca. 10.05.1855__")) + 16);
    e->setMaximumWidth(e->minimumWidth() + 20);
    e->setToolTip(Sprachemodul::T(32423));
    return e;
}

QString indexname(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The entry "Lebenslauf" of a toolbar button's drop-down (nothing when it has none).
void eintrag_aktiv(QToolButton* b, bool an)
{
    if (b && b->menu())
        for (QAction* a : b->menu()->actions())
            if (a->data().toString() == QLatin1String("Lebenslauf"))
                a->setEnabled(an);
}

}  // namespace

Datenblattform::Datenblattform()
    : Satzfenster(QStringLiteral("Datenblattform"), Tabelle{QStringLiteral("Daten"), Saetze::Personen::listenspalte(),
                                                            QStringLiteral("Datenblattsatz"), true, T(3402)})
{
    setWindowTitle(Fenstertitel(name()));
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"),
                       QStringLiteral("0"));
    if (DM::offen().ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*DM::offen().ereignisDb, Programm::zustand().sprache);
        } catch (const db::Error&) {
        }
    }
    m_generationen = std::clamp(textzahl::ganz(textzahl::val(INI::lesen(
                                    QStringLiteral("Ansicht"), QStringLiteral("Generationenanzahl"), QStringLiteral("2")))),
                                1, 9);
    // The list name is a text in fixed columns.
    Datenliste()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Presse()->setToolTip(T(20415));
    filterleiste();
    kopfleiste();
    seite_hinzufuegen(personenseite(), T(4102));
    seite_hinzufuegen(baumseite(), T(5301));
    seite_hinzufuegen(sonstigeseite(), T(8063));
    seite_hinzufuegen(verknuepfungsseite(), T(8064));

    // Right of the pages: the relatives bar with the relatives button below it.
    auto* rechts = new QVBoxLayout;
    Personen = new Ui::OutlookBar;
    Personen->setObjectName(QStringLiteral("Personen"));
    Personen->setProperty("Tag", qint64(0));
    Personen->setMinimumWidth(Personen->fontMetrics().horizontalAdvance(QStringLiteral("Hauptperson Ammerbach-Meier")));
    rechts->addWidget(Personen, 1);
    Ankerperson = new QPushButton(T(8062));
    Ankerperson->setObjectName(QStringLiteral("Ankerperson"));
    rechts->addWidget(Ankerperson);
    if (auto* leiste = qobject_cast<QBoxLayout*>(seitenleiste()))
        leiste->addLayout(rechts);
    // Queued: the load refills the bar, which removes the list that sent the click.
    connect(
        Personen, &Ui::OutlookBar::eintragGeklickt, this, [this](int, int, const QString& k) { person_geklickt(k.toLongLong()); },
        Qt::QueuedConnection);
    connect(Ankerperson, &QPushButton::clicked, this, [this] { Ankerperson_klick(); });
}

void Datenblattform::kopfleiste()
{
    // The jump buttons right of the title, the relationship button beside them.
    QHBoxLayout* kopf = nullptr;
    for (QHBoxLayout* l : findChildren<QHBoxLayout*>())
        if (l->indexOf(Satzpanel()) >= 0)
            kopf = l;
    Satzpanel()->setTextFormat(Qt::PlainText);
    QFont titel = Satzpanel()->font();
    titel.setBold(true);
    Satzpanel()->setFont(titel);
    const char* bilder[3] = {"Baeumeform", "Baeumeform", "AGalerienform"};
    const int tipps[3] = {20407, 20408, 20409};
    Verwandtinfoframe = new QPushButton;
    Verwandtinfoframe->setObjectName(QStringLiteral("Verwandtinfoframe"));
    Verwandtinfoframe->setFlat(true);
    connect(Verwandtinfoframe, &QPushButton::clicked, this, [this] { Ankerperson_klick(); });
    if (kopf)
        kopf->insertWidget(kopf->indexOf(Satzpanel()) + 1, Verwandtinfoframe);
    for (int i = 0; i < 3; ++i) {
        Sprungbutton[i] = new Verweisknopf;
        Sprungbutton[i]->setObjectName(indexname("Sprungbutton", i));
        Sprungbutton[i]->setIcon(QIcon(Programmbild(QString::fromLatin1(bilder[i]))));
        Sprungbutton[i]->setIconSize(QSize(24, 24));
        Sprungbutton[i]->setToolTip(T(tipps[i]));
        Sprungbutton[i]->setEnabled(false);
        if (kopf)
            kopf->insertWidget(kopf->indexOf(Verwandtinfoframe) + 1 + i, Sprungbutton[i]);
        connect(Sprungbutton[i], &QToolButton::clicked, this, [this, i] { Sprungbutton_klick(i); });
    }
}

void Datenblattform::filterleiste()
{
    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("Filterdatumbox"));
    auto* g = new QGridLayout(box);
    Presse_reset = Ui::Suchzeile(Presse(), {.knopftipp = T(20410)}).knopf();
    Presse_reset->setProperty("Tag", QString());
    nachsoundex = new QCheckBox(T(6335));
    nachsoundex->setObjectName(QStringLiteral("nachsoundex"));
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, [this] { filtern(); });
    for (int i = 0; i < 2; ++i) {
        geschlechtfilter[i] = paare[0]->box(i);
        Datumfilter[i] = paare[1]->box(i);
        Presse_Datum[i] = datumsbox(indexname("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(20414));
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { filterdatum_eingabe(i); });
        connect(Presse_Datum[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!Datum_lesen(Presse_Datum[i]->text()))
                Presse_Datum[i]->setText(Filterdatum_vervollstaendigen(Presse_Datum[i]->text(), i == 1));
        });
    }
    g->addWidget(Presse_reset, 0, 0);
    g->addWidget(nachsoundex, 0, 1);
    g->addWidget(geschlechtfilter[0], 0, 2);
    g->addWidget(geschlechtfilter[1], 0, 3);
    g->addWidget(Filtermarker, 0, 4, 1, 2);
    g->addWidget(Datumfilter[0], 1, 1);
    g->addWidget(Datumfilter[1], 1, 2);
    g->addWidget(Beschriftung(T(20414), Presse_Datum[0]), 1, 3);
    g->addWidget(Presse_Datum[0], 1, 4);
    g->addWidget(Presse_Datum[1], 1, 5);
    g->setColumnStretch(6, 1);
    listenseite()->insertWidget(0, box);
    connect(Presse_reset, &QAbstractButton::clicked, this, [this] { Filter_Reset(); });
    connect(nachsoundex, &QCheckBox::clicked, this, [this] { filtern(); });
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });
    // Keys and mouse in the list load the person of the current row.
    connect(Datenliste(), &QListView::activated, this, [this](const QModelIndex& i) {
        if (listensatz(i.row()) != satzTag())
            Datensatz_laden(listensatz(i.row()));
    });
}

Satzseite* Datenblattform::personenseite()
{
    auto* s = new Feldseite;
    auto* h = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* rechtsspalte = new QVBoxLayout;
    h->addLayout(links, 1);
    h->addLayout(rechtsspalte);

    nameartcaption = new QLabel;
    nameartcaption->setObjectName(QStringLiteral("nameartcaption"));
    Namen = new Namenbox;
    Namen->setObjectName(QStringLiteral("Namen"));
    Namen->setContextMenuPolicy(Qt::CustomContextMenu);
    Namen->setMinimumHeight(Namen->fontMetrics().height() * 4);
    Namen->setMaximumHeight(Namen->fontMetrics().height() * 6);
    {
        auto& offen = DM::offen();
        Namenfonts fonts{};
        if (offen.ereignisDb) {
            try {
                fonts = Namenfonts_laden(*offen.ereignisDb);
            } catch (const db::Error&) {
            }
        }
        Namen->einrichten(offen.kd.get(), offen.namenDb.get(), fonts);
    }
    auto* namenkopf = new QHBoxLayout;
    namenkopf->addWidget(Beschriftung(T(4105), Namen));
    namenkopf->addWidget(nameartcaption, 1);
    links->addLayout(namenkopf);
    links->addWidget(Namen);
    connect(Namen, &Namenbox::artanzeigeGeaendert, nameartcaption, &QLabel::setText);
    connect(Namen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { namenmenue_zeigen(Namen->mapToGlobal(p)); });

    verwandtschaftcheck = new QCheckBox(T(5724));
    verwandtschaftcheck->setObjectName(QStringLiteral("verwandtschaftcheck"));
    Lebenslauf = new QTreeWidget;
    Lebenslauf->setObjectName(QStringLiteral("Lebenslauf"));
    Lebenslauf->setColumnCount(3);
    Lebenslauf->setHeaderLabels({QStringLiteral("Art / Datum "), QStringLiteral("Text"), QString()});
    Lebenslauf->setRootIsDecorated(false);
    Lebenslauf->setColumnWidth(0, Lebenslauf->fontMetrics().horizontalAdvance(QStringLiteral(" 1850-03-05 1860-01-01 ~")) + 24);
    Lebenslauf->hideColumn(2);
    Lebenslauf->setContextMenuPolicy(Qt::CustomContextMenu);
    Lebenslauf->setProperty("Tag", QStringLiteral("0"));
    links->addWidget(Beschriftung(T(262), Lebenslauf));
    links->addWidget(Lebenslauf, 1);
    links->addWidget(verwandtschaftcheck);
    connect(verwandtschaftcheck, &QCheckBox::clicked, this, [this] { lebenslauf_laden(); });
    connect(Lebenslauf, &QTreeWidget::itemClicked, this, [this] { lebenslauf_klick(); });
    connect(Lebenslauf, &QTreeWidget::itemDoubleClicked, this, [this] { lebenslauf_doppelklick(); });
    connect(Lebenslauf, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (Hauptrahmen* c = Hauptrahmen::offen())
            c->kontextmenueZeigen(QStringLiteral("R_Menu_Lebenslauf"), Lebenslauf->viewport()->mapToGlobal(p));
    });

    // Right: the picture, below it the birth and death frame.
    rechtsspalte->addWidget(Bildfeld_anlegen(*this, QStringLiteral("Datenblatt")));
    Gebtotrahmen = new QGroupBox;
    Gebtotrahmen->setObjectName(QStringLiteral("Gebtotrahmen"));
    auto* r = new QGridLayout(Gebtotrahmen);
    const int datumtexte[2] = {20400, 20401};
    const int orttexte[2] = {20402, 20403};
    // Above the qualifier boxes their caption, so that they read as "ca., vor, nach".
    auto* kopf = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ca[i] = new QLineEdit;
        ca[i]->setObjectName(indexname("ca", i));
        ca[i]->setMaxLength(6);
        ca[i]->setToolTip(T(5733));
        ca[i]->setFixedWidth(ca[i]->fontMetrics().horizontalAdvance(QStringLiteral("gesch.MM")) + 8);
        Datumgebtot[i] = lebensdatumsbox(indexname("Datumgebtot", i));
        Datumicon[i] = new QLabel;
        Datumicon[i]->setObjectName(indexname("Datumicon", i));
        Datumicon[i]->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
        Ortsangabe[i] = new Verweisfeld;
        Ortsangabe[i]->setObjectName(indexname("Ortsangabe", i));
        Ortsbox_einrichten(Ortsangabe[i], *this, [] { Speichern_Status(-1, 0); });
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(ca[i]);
        zeile->addWidget(Datumgebtot[i]);
        zeile->addWidget(Datumicon[i]);
        zeile->addStretch();
        r->addWidget(Beschriftung(T(datumtexte[i]), Datumgebtot[i]), 2 * i + 1, 0);
        r->addLayout(zeile, 2 * i + 1, 1);
        r->addWidget(Beschriftung(T(orttexte[i]), Ortsangabe[i]), 2 * i + 2, 0);
        r->addWidget(Ortsangabe[i], 2 * i + 2, 1);
        connect(Datumgebtot[i], &QLineEdit::textChanged, this, [this] { alter_anzeigen(); });
        connect(Datumgebtot[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!m_fuellt && Datumgebtot[i]->isModified())
                datum_verlassen(i);
        });
    }
    QLabel* zusatz = Beschriftung(T(32408), ca[0]);
    zusatz->setObjectName(QStringLiteral("Zusatzbeschriftung"));
    zusatz->setMinimumWidth(ca[0]->minimumWidth());
    kopf->addWidget(zusatz);
    kopf->addStretch();
    r->addLayout(kopf, 0, 1);
    auto* geschlecht = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Persongeschlecht[i] = new QRadioButton(T(i == 0 ? 8016 : 8017));
        Persongeschlecht[i]->setObjectName(indexname("Persongeschlecht", i));
        geschlecht->addWidget(Persongeschlecht[i]);
    }
    geschlecht->addStretch();
    auto* geschlechtlabel = new QLabel(T(20404));
    geschlechtlabel->setBuddy(Persongeschlecht[0]);
    r->addWidget(geschlechtlabel, 5, 0);
    r->addLayout(geschlecht, 5, 1);
    Person_lebt = new QCheckBox(T(8018));
    Person_lebt->setObjectName(QStringLiteral("Person_lebt"));
    r->addWidget(Person_lebt, 6, 1);
    cageburtlabel = new QLabel;
    cageburtlabel->setObjectName(QStringLiteral("cageburtlabel"));
    cageburtlabel->setProperty("Tag", QStringLiteral("0"));
    r->addWidget(cageburtlabel, 7, 1);
    Altercaption = new QLabel;
    Altercaption->setObjectName(QStringLiteral("Altercaption"));
    r->addWidget(Altercaption, 8, 1);
    rechtsspalte->addWidget(Gebtotrahmen);
    rechtsspalte->addStretch();
    return s;
}

Satzseite* Datenblattform::baumseite()
{
    auto* s = new Feldseite;
    auto* v = new QVBoxLayout(s);
    auto* kopf = new QHBoxLayout;
    Verwandtinfo = new QLabel;
    Verwandtinfo->setObjectName(QStringLiteral("Verwandtinfo(0)"));
    kopf->addWidget(Verwandtinfo, 1);
    auto knopfpaar = [&](QToolButton** paar, const char* name, QLabel*& label, const char* labelname, int text) {
        auto* l = new QLabel(T(text));
        kopf->addWidget(l);
        for (int i = 0; i < 2; ++i) {
            paar[i] = new QToolButton;
            paar[i]->setObjectName(indexname(name, i == 0 ? 0 : 2));
            paar[i]->setText(i == 0 ? QStringLiteral("-") : QStringLiteral("+"));
        }
        label = new QLabel;
        label->setObjectName(QString::fromLatin1(labelname));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 8);
        l->setBuddy(paar[1]);
        kopf->addWidget(paar[0]);
        kopf->addWidget(label);
        kopf->addWidget(paar[1]);
        return l;
    };
    knopfpaar(Zoomplusminus, "Zoomplusminus", Zoomfaktorlabel, "Zoomfaktorlabel", 20411);
    knopfpaar(Generationplusminus, "Generationplusminus", Generationenzahllabel, "Generationenzahllabel", 20412);
    Zwischenablage = new QToolButton;
    Zwischenablage->setObjectName(QStringLiteral("Zwischenablage"));
    // the chart window's copy picture; the style's own where it is not shipped
    const QString kopierbild = Programmbild(QStringLiteral("Stammbaum_Zwischenablage"));
    Zwischenablage->setIcon(kopierbild.isEmpty() ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon(kopierbild));
    Zwischenablage->setToolTip(T(20413));
    kopf->addWidget(Zwischenablage);
    v->addLayout(kopf);
    Baum = new fc::Chart(this);
    Baum->setReadOnly(true);
    Flowchart::formen_anmelden(Baum);
    fc::AnchorPattern rechtslinks{QStringLiteral("RightLeft"), QPointF(100, 50), QPointF(0, 50), 3, QColor(0, 255, 0)};
    Baum->registerPattern(rechtslinks);
    FC = new fc::ChartView(Baum);
    FC->setObjectName(QStringLiteral("FC"));
    v->addWidget(FC, 1);
    m_baumtimer = new QTimer(this);
    m_baumtimer->setSingleShot(true);
    m_baumtimer->setInterval(1);
    connect(m_baumtimer, &QTimer::timeout, this, &Datenblattform::kleinen_baum_zeigen);
    connect(Zwischenablage, &QToolButton::clicked, this, [this] {
        Baum->copyToClipboard();
        Ui::ask(T(4022), Ui::OK, Ui::Information, Programm::zustand().titel);
    });
    connect(Baum, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(Baum, &fc::Chart::boxClickedButton, this, [this](fc::Box* b, int knopf) {
        if (!b)
            return;
        if (knopf == 1) {
            if (Hauptrahmen* c = Hauptrahmen::offen())
                c->kontextmenueZeigen(QStringLiteral("R_Menu_Datenblatt_Tafel"), QCursor::pos());
            return;
        }
        if (knopf != 0)
            return;
        const qint64 n = Flowchart::fuehrende_zahl(b->userString);
        if (b->userString.contains(QLatin1String("|P|"))) {
            Filter_Reset();
            if (n != satzTag() && n > 0) {
                FC->hide();
                Datensatz_laden(n);
                if (seite() == 2)
                    Stammbaumrefresh();
            }
        } else if (b->userString.contains(QLatin1String("|B|")) && n > 0) {
            Fenster_aufrufen(QStringLiteral("Bilderform"), 1, n, 0);
        }
    });
    connect(Baum, &fc::Chart::lineClickedButton, this, [this](fc::Line* l, int knopf) {
        if (!l || knopf != 1)
            return;
        Flowchart::linienstandard_speichern(Baum, QStringLiteral("Datenblattform"));
        if (Hauptrahmen* c = Hauptrahmen::offen())
            c->kontextmenueZeigen(QStringLiteral("R_Menu_Datenblatt_Linie"), QCursor::pos());
    });
    connect(FC, &fc::ChartView::wheelTurned, this, [this](int delta) {
        Flowchart::rad_zoomen(*FC, delta);
        m_zoom = FC->zoom();
        zoom_aendern(0);
    });
    connect(Baum, &fc::Chart::mouseDown, this, [this](int, int, double x, double y) { m_ziehen = QPointF(x, y); });
    connect(Baum, &fc::Chart::mouseUp, this, [this](int knopf, int, double x, double y) {
        if (knopf != 0 || !m_ziehen)
            return;
        if (const auto r = Flowchart::ziehrechteck(*m_ziehen, QPointF(x, y))) {
            FC->zoomToRect(*r);
            m_zoom = FC->zoom();
            zoom_aendern(0);
        }
        m_ziehen.reset();
    });
    for (int i = 0; i < 2; ++i) {
        connect(Generationplusminus[i], &QToolButton::clicked, this, [this, i] { generationen_aendern(i == 0 ? -1 : 1); });
        connect(Zoomplusminus[i], &QToolButton::clicked, this, [this, i] { zoom_aendern(i == 0 ? -10 : 10); });
    }
    generationen_aendern(0);
    zoom_aendern(0);
    return s;
}

Satzseite* Datenblattform::sonstigeseite()
{
    Ahnennummer = new QLineEdit;
    Ahnennummer->setObjectName(QStringLiteral("Ahnennummer"));
    auto* s = m_sonstiges = new Sonstigeseite(*this, QStringLiteral("D"), Ahnennummer, 8079);
    connect(s, &Sonstigeseite::stichwortDoppelgeklickt, this, [this](qint64 stichwort) {
        Datensatz_speichern(false);
        Verknuepfung_aufrufen(stichwort, QStringLiteral("S"));
    });
    Onlinememotext = new QLineEdit;
    Onlinememotext->setObjectName(QStringLiteral("Onlinememotext"));
    s->unten_anfuegen(T(8032), Onlinememotext);
    return s;
}

Satzseite* Datenblattform::verknuepfungsseite()
{
    const auto verweise = [](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, QStringLiteral("D")); };
    return m_verknuepfungen = new Verknuepfungsseite(
               *this, {QStringLiteral("D"), true, 0, true, {{QStringLiteral("Lupenliste"), 1087, 0, verweise, false}}});
}

unsigned Datenblattform::faehigkeiten() const
{
    return Satzfenster::faehigkeiten() | F_LebenslaufAnlegen | F_LebenslaufLoeschen | F_Namenarten | F_Ueberarbeiten |
           F_Stildialog;
}

// ---- The list and its filters ----------------------------------------------------------------------

void Datenblattform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    Saetze::Personenfilter::Zeile z;
    if (m_filterAktiv)
        z = Filterzeile_lesen(Presse()->text(), nachsoundex, Filtermarker, geschlechtfilter, Datumfilter, Presse_Datum);
    Abfrage a = Personenfilter_abfrage(z);
    sql = a.sql;
    werte = std::move(a.werte);
}

void Datenblattform::filtern()
{
    m_filterAktiv = true;
    Presse_reset->setProperty("Tag", QStringLiteral("FILTER AKTIV"));
    Satzfenster::filtern();
}

void Datenblattform::Filter_Reset()
{
    m_filterAktiv = false;
    Presse_reset->setProperty("Tag", QString());
    Satzfenster::Filter_Reset();
}

void Datenblattform::filterdatum_eingabe(int i)
{
    if (const auto t = Filterdatum_eingabe(Presse_Datum[i]->text())) {
        Presse_Datum[i]->setText(*t);
        filtern();
    } else {
        Ui::ask(T(1061), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        Presse_Datum[i]->setFocus();
    }
}

// ---- Loading ---------------------------------------------------------------------------------------

void Datenblattform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    m_fuellt = true;
    const qint64 n = satz ? satzTag() : 0;
    std::optional<Saetze::Person> p;
    if (d && n > 0) {
        try {
            p = Saetze::Personen::lesen(*d, n);
        } catch (const db::Error&) {
            p.reset();
        }
    }
    if (!p) {
        // No person: page 0, the fields as they were.
        m_fuellt = false;
        if (n > 0)
            setSeite(0);
        Sprungbutton[0]->setEnabled(false);
        Sprungbutton[1]->setEnabled(false);
        Sprungbutton[2]->setEnabled(false);
        return;
    }
    Ahnennummer->setText(textzahl::trim(p->ahnennummer));
    Onlinememotext->setText(textzahl::trim(p->onlinememo));
    sprungbilder(*d, n, db::Value(p->ahnentafel));
    titel_anzeigen(*d, n);

    const int plaus = int(p->plausgeburt);
    const bool ohne_geburt = p->geburtsdatum.isNull() || Datum_aus_Serial(p->geburtsdatum.toDouble()).year() == 4000;
    if (plaus != 0 && ohne_geburt) {
        cageburtlabel->setText(T(8048) + QString::number(plaus));
        cageburtlabel->setProperty("Tag", QString::number(plaus));
    } else {
        cageburtlabel->clear();
        cageburtlabel->setProperty("Tag", QStringLiteral("0"));
    }
    Person_lebt->setChecked(p->lebt != 0);
    Person_lebt->setEnabled(p->sterbedatum.isNull() || qint64(p->sterbedatum.toDouble()) == Datum_unbekannt);
    m_sonstiges->memo_zeigen(p->memo);
    m_sonstiges->verweise_zeigen(d, p->ort, p->referenz);
    Bildfeld_zeigen(*this, p->bild);
    Satzmarker()->setChecked(p->marker != 0);

    // an unknown sex: neither option chosen
    const Geschlecht g = Geschlecht_lesen(p->geschlecht);
    for (int i = 0; i < 2; ++i) {
        Persongeschlecht[i]->setAutoExclusive(false);
        Persongeschlecht[i]->setChecked(int(g) == i);
        Persongeschlecht[i]->setAutoExclusive(true);
    }
    const db::Value datum[2] = {p->geburtsdatum, p->sterbedatum};
    const QString maske[2] = {p->geburt_xx, p->sterbe_xx};
    const QString cas[2] = {p->ca1, p->ca2};
    for (int i = 0; i < 2; ++i) {
        Ortsangabe[i]->clear();
        Feld_tag_setzen(Ortsangabe[i], 0);
        Datumgebtot[i]->setText(Datenblatt_datumsbox(datum[i], maske[i]));
        Datumgebtot[i]->setModified(false);
        ca[i]->setText(textzahl::trim(cas[i]));
    }
    // Birth and death place: the own events of kind 1 and 5 that carry the person's dates.
    try {
        for (const Saetze::Verknuepfungen::Teilnahme& ev : Saetze::Verknuepfungen::weitere_ereignisse(*d, n)) {
            const db::Value& von = ev.datum_von;
            for (int i = 0; i < 2; ++i)
                if (ev.art == (i == 0 ? 1 : 5) && !von.isNull() && !datum[i].isNull() &&
                    textzahl::ganz64(von.toDouble()) == textzahl::ganz64(datum[i].toDouble()))
                    Feld_tag_setzen(Ortsangabe[i], ev.ort);
        }
        for (int i = 0; i < 2; ++i)
            Ortsangabe[i]->setText(Ortname_holen(*d, Feld_tag(Ortsangabe[i])));
    } catch (const db::Error&) {
    }
    try {
        Namen->laden(p->namenrtf, Namenwoerter_laden(*d, n));
        nameartcaption->setText(Namen->artanzeige());
    } catch (const db::Error&) {
    }
    Verwandtschaft_ermitteln(Verwandtinfo, *d, n, Startperson());
    Verwandtinfoframe->setText(Verwandtinfo->text());
    Verwandtinfoframe->setVisible(!Verwandtinfo->text().isEmpty());
    alter_anzeigen();
    m_fuellt = false;
}

void Datenblattform::sprungbilder(db::Database& d, qint64 n, const db::Value& ahnentafel)
{
    auto zustand = [](QToolButton* b, qint64 tag) {
        Feld_tag_setzen(b, tag);
        b->setEnabled(true);
        // A chart or gallery still to be made shows its picture grey.
        QFont f = b->font();
        f.setBold(tag != 0);
        b->setFont(f);
        b->setDown(false);
        b->setAutoRaise(tag == 0);
    };
    zustand(Sprungbutton[0], ahnentafel.isNull() ? 0 : ahnentafel.toInt());
    qint64 baum = 0, galerie = 0;
    try {
        baum = Saetze::Personen::freier_baum(d, n);
        galerie = Galerie_suchen(d, n, QStringLiteral("D"));
    } catch (const db::Error&) {
    }
    zustand(Sprungbutton[1], baum);
    zustand(Sprungbutton[2], galerie);
}

void Datenblattform::titel_anzeigen(db::Database& d, qint64 n)
{
    try {
        Saetze::Personen::geburtsname_fuellen(d, n);
        const std::optional<Saetze::Personen::Namen> p = Saetze::Personen::namen(d, n);
        if (!p)
            return;
        const Namensmarken m = Namensmarken_laden(d);
        Satzpanel()->setText(Rufnamen_zeigen(Datenblatt_titel({p->vnamen, p->nnamen, p->titel, p->geburtsname, p->listname},
                                                              m.vornamen_laenge, m.nachnamen_laenge, ohneNamen_lesen()),
                                             m.rufvor, m.rufnach));
    } catch (const db::Error&) {
    }
}

void Datenblattform::nach_laden()
{
    const qint64 n = satzTag();
    if (n == 0) {
        Personen->leeren();
        lebenslauf_menu();
        return;
    }
    if (seite() != 0 && m_filterAktiv)
        Filter_Reset();
    // Filled once the window is enabled again: the fill keeps the bar's enabled state.
    Verwandtenleiste_fuellen(*Personen, n, 0, 0, 0);
    if (seite() == 1)
        lebenslauf_laden();
    if (seite() == 2)
        Stammbaumrefresh();
    else
        FC->hide();  // the tree of another person: built when page 2 is shown
    if (db::Database* d = kd()) {
        try {
            if (const auto e = Saetze::Personen::eltern(*d, n))
                Neumenue_einrichten(name(), e->vater, e->mutter, e->geschlecht);
        } catch (const db::Error&) {
        }
    }
    lebenslauf_menu();
}

// ---- Date boxes ------------------------------------------------------------------------------------

bool Datenblattform::datum_verlassen(int i)
{
    // The message takes the focus, which leaves the box once more: asked once.
    if (m_datumMeldung)
        return false;
    m_datumMeldung = true;
    const bool gelesen = Datumsbox_uebernehmen(Datumgebtot[i], ca[i]);
    m_datumMeldung = false;
    if (!gelesen)
        return false;
    Datumgebtot[i]->setModified(false);
    lebt_pruefen();
    return true;
}

void Datenblattform::lebt_pruefen()
{
    if (Lebt_moeglich(Datumgebtot[0]->text(), Datumgebtot[1]->text(), heute())) {
        Person_lebt->setEnabled(true);
    } else {
        Person_lebt->setChecked(false);
        Person_lebt->setEnabled(false);
    }
}

void Datenblattform::alter_anzeigen()
{
    if (const auto t = Altersanzeige(Datumgebtot[0]->text(), Datumgebtot[1]->text(), T(8093), T(8022)))
        Altercaption->setText(*t);
    for (int i = 0; i < 2; ++i) {
        const QString box = Datumgebtot[i]->text();
        Datumicon[i]->setToolTip(Datum_lesen(box) ? Wochentag_holen(box) : QString());
    }
}

void Datenblattform::Lebensdaten_zeigen(const QString& geburt, const QString& tod)
{
    // The stored dates: shown, not an edit.
    gespeichertes_zeigen([&] {
        const bool alt = m_fuellt;
        m_fuellt = true;
        Datumgebtot[0]->setText(geburt);
        Datumgebtot[1]->setText(tod);
        m_fuellt = alt;
    });
    lebt_pruefen();
}

// ---- Saving ----------------------------------------------------------------------------------------

bool Datenblattform::eingaben_pruefen()
{
    m_bericht = {};
    // A date that cannot be stored stops the save with its message: nothing is stored. A date as
    // typed is put into the box's form first, its qualifier into the qualifier box.
    for (int i = 0; i < 2; ++i)
        if (!Datum_eingeben(Datumgebtot[i]->text()).gueltig()) {
            setSeite(1);
            m_datumMeldung = true;
            Datumsbox_uebernehmen(Datumgebtot[i], ca[i]);
            m_datumMeldung = false;
            return false;
        }
    for (int i = 0; i < 2; ++i)
        Datumsbox_uebernehmen(Datumgebtot[i], ca[i]);
    lebt_pruefen();
    // A death before the birth is asked about before anything is written.
    const Getipptes_Datum geburt = Datum_eingeben(Datumgebtot[0]->text()), tod = Datum_eingeben(Datumgebtot[1]->text());
    const auto g = Datumsspanne(double(geburt.serial), geburt.maske), t = Datumsspanne(double(tod.serial), tod.maske);
    if (g && t && t->second < g->first) {
        auto zeigen = [](const Getipptes_Datum& e) { return Datumluecken_entfernen(Datum_anzeigen(double(e.serial), e.maske)); };
        m_datumMeldung = true;
        const int antwort =
            Ui::ask(T(32422).arg(zeigen(tod), zeigen(geburt)), Ui::JaNein, Ui::Fragezeichen, Programm::zustand().titel, 2);
        m_datumMeldung = false;
        if (antwort != Ui::ErgJa) {
            setSeite(1);
            Datumgebtot[1]->setFocus();
            return false;
        }
        m_bericht.tod_vor_geburt = true;
    }
    return true;
}

Personeingabe Datenblattform::eingabe(qint64 satz) const
{
    Personeingabe e;
    e.person = satz;
    e.memo_rtf = m_sonstiges->memo();
    e.memo_leer = m_sonstiges->memo_leer();
    e.namen_rtf = Namen->textRTF();
    e.onlinememo = Onlinememotext->text();
    e.notiz = m_sonstiges->notiz();
    e.ort = m_sonstiges->ort();
    e.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
    e.maennlich = Persongeschlecht[0]->isChecked();
    e.unbekannt = !Persongeschlecht[0]->isChecked() && !Persongeschlecht[1]->isChecked();
    e.ahnennummer = Ahnennummer->text();
    e.geburt_box = Datumgebtot[0]->text();
    e.tod_box = Datumgebtot[1]->text();
    e.ca1 = ca[0]->text();
    e.ca2 = ca[1]->text();
    e.lebt = Person_lebt->isChecked();
    e.tod_vor_geburt = m_bericht.tod_vor_geburt;
    e.geburtsort = Feld_tag(Ortsangabe[0]);
    e.todesort = Feld_tag(Ortsangabe[1]);
    e.geburtsort_text = textzahl::trim(Ortsangabe[0]->text());
    e.todesort_text = textzahl::trim(Ortsangabe[1]->text());
    return e;
}

void Datenblattform::vergleichswerte(Spaltenwerte& w) const
{
    Satzfenster::vergleichswerte(w);
    for (auto& wert : Vergleichswerte(eingabe(satzTag())))
        w.push_back(std::move(wert));
}

void Datenblattform::weitere_schreiben(db::Database& d, qint64 satz)
{
    Namen->namen_ueberarbeiten_alle();
    Personeingabe e = eingabe(satz);
    e.woerter = Namen->woerter();
    const Speicheroptionen o = Speicheroptionen_laden(d);
    const Speicherbericht b = Person_speichern(d, e, o);
    m_bericht.gespeichert = b.stand == Speicherstand::Gespeichert;
    m_bericht.lebenslauf_meldung = b.lebenslauf_meldung;
    m_bericht.online_fragen = b.online_fragen;
}

void Datenblattform::nach_eigenem_speichern()
{
    if (m_bericht.gespeichert)
        nach_speichern_person();
}

void Datenblattform::nach_speichern_person()
{
    db::Database* d = kd();
    const qint64 n = satzTag();
    if (!d || n == 0)
        return;
    titel_anzeigen(*d, n);
    if (!m_bericht.lebenslauf_meldung.isEmpty())
        Ui::ask(m_bericht.lebenslauf_meldung, Ui::OK, Ui::Stopp, Programm::zustand().titel);
    Jahrestage_suchen();
    if (seite() == 1)
        lebenslauf_laden();
    if (m_bericht.online_fragen && Ui::ask(T(9734), Ui::JaNein, Ui::Information, Programm::zustand().titel) == Ui::ErgJa) {
        try {
            Onlineabfrage_merken(*d, n);
        } catch (const db::Error&) {
        }
    }
    m_bericht = {};
}

// ---- New persons, relatives, delete ----------------------------------------------------------------

void Datenblattform::datensatz_anlegen(const QString& typ)
{
    Datensatz_speichern(false);
    Filter_Reset();
    db::Database* d = kd();
    if (!d)
        return;
    qint64 gemacht = 0;
    const auto erzeugen = [this, &gemacht](const QString& geschlecht) {
        QString g = geschlecht;
        gemacht = Datensatz::neuer_Satz(this, QStringLiteral("Datenblatt"), g);
        return gemacht;
    };
    std::optional<Verwandtentyp> t = Verwandtentyp_lesen(typ);
    if (!t) {
        Ui::ask(typ, Ui::OK, Ui::KeinSymbol, Programm::zustand().titel);
        t = Verwandtentyp::Neu;
    }
    qint64 n = 0, heirat = 0;
    try {
        const Saetze::Melderquelle quelle(this);
        const Elternteil_fragen als_vater = []() -> std::optional<bool> {
            const int k = Ui::ask3(Programm::zustand().titel, T(8080), {T(256), T(257), T(57)}, 3);
            return k == 3 ? std::nullopt : std::optional<bool>(k == 1);
        };
        const Heiratsangaben h = Heiratsangaben_laden();
        n = Verwandten_anlegen(*d, satzTag(), *t, erzeugen, als_vater, &h, &heirat);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    unsetCursor();
    if (n == 0)
        return;
    Datensatz::Satz_anzeigen(*this, n);
    if (n == gemacht && satzTag() == n) {
        try {
            m_neu = Neue_Person_merken(*d, n, heirat);
        } catch (const db::Error&) {
            m_neu = {};
        }
    }
    if (*t == Verwandtentyp::Neu)
        Namen->setFocus();
}

bool Datenblattform::satz_verlassen(db::Database& kd, qint64 satz)
{
    const Neue_Person neu = std::exchange(m_neu, Neue_Person{});
    if (neu.person != satz)
        return false;
    const Saetze::Melderquelle quelle(this);
    return Neue_Person_verwerfen(kd, neu);
}

namespace {

// The titles of the events, one a line; beyond ten the count of the others.
QString ereignistitel(db::Database& kd, const std::vector<qint64>& ereignisse)
{
    constexpr std::size_t hoechstens = 10;
    QStringList zeilen;
    for (std::size_t i = 0; i < ereignisse.size() && i < hoechstens; ++i)
        zeilen << Ereignis_titel(Ereignis_listentext(kd, ereignisse[i]).value_or(QString()));
    if (ereignisse.size() > hoechstens)
        zeilen << T(32202).arg(ereignisse.size() - hoechstens);
    return zeilen.join(u'\n');
}

}  // namespace

bool Datenblattform::loeschen_fragen(db::Database& d, qint64 satz)
{
    const Saetze::Personen::Ereignisanteile a = Saetze::Personen::ereignisanteile(d, satz);
    m_eigene_loeschen = false;
    if (a.eigene.empty())
        return true;
    QString frage = T(32200) + QStringLiteral("\n\n") + ereignistitel(d, a.eigene);
    if (!a.geteilte.empty())
        frage += QStringLiteral("\n\n") + T(32201) + u'\n' + ereignistitel(d, a.geteilte);
    m_eigene_loeschen = Ui::ask(frage, Ui::JaNein, Ui::Warnung, Programm::zustand().titel) == Ui::ErgJa;
    return true;
}

void Datenblattform::weitere_loeschen(db::Database& d, qint64 satz)
{
    if (satz == m_neu.person)
        m_neu = {};
    const std::vector<qint64> weg = Person_loeschen(d, satz, std::exchange(m_eigene_loeschen, false), &m_arten);
    for (qint64 e : weg)
        Navigation_loeschen(QStringLiteral("EreignisseForm"), e, 0);
    if (!weg.empty())
        Jahrestage_suchen();
}

void Datenblattform::Ankerperson_klick()
{
    const qint64 n = satzTag();
    db::Database* d = kd();
    if (n == 0 || !d)
        return;
    Datensatz_speichern(false);
    Verwandtenauftrag a;
    a.person = n;
    a.unbekannt = !Persongeschlecht[0]->isChecked() && !Persongeschlecht[1]->isChecked();
    a.maennlich = Persongeschlecht[0]->isChecked() || (a.unbekannt && Als_Vater_verknuepft(*d, n));
    const int spanne = textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum"), QStringLiteral("30"))));
    const auto [geburt, tod] =
        Verwandtenauswahl_lebensdaten(Datumgebtot[0]->text(), Datumgebtot[1]->text(),
                                      textzahl::ganz(textzahl::val(cageburtlabel->property("Tag").toString())), spanne);
    a.geburt = geburt;
    a.tod = tod;
    a.nur_markierte = Filtermarker->isChecked();
    a.art = Verwandtenart::Ehepartner;
    Personenform_oeffnen(a);
    try {
        const Saetze::Melderquelle quelle(this);
        Saetze::Personen::plausgeburt_setzen(*d, n, DM::Geburt_plausibel(*d, n));
    } catch (const db::Error&) {
    }
    Datensatz_laden(n);
    Stammbaumrefresh();
}

// ---- Jumps -------------------------------------------------------------------------------------------

void Datenblattform::Sprungbutton_klick(int i)
{
    const qint64 n = satzTag();
    db::Database* d = kd();
    if (n == 0 || !d)
        return;
    Datensatz_speichern(false);
    try {
        if (i == 0) {
            const qint64 tafel = Saetze::Personen::ahnentafel(*d, n);
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 3, tafel, n);
        } else if (i == 1) {
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 1, Feld_tag(Sprungbutton[1]), n);
        } else {
            setCursor(Qt::WaitCursor);
            QString titel = Satzpanel()->text();
            titel.replace(u'\n', u' ').replace(u'\r', u' ');
            Galerie_springen(*d, n, QStringLiteral("D"), titel);
            unsetCursor();
        }
    } catch (const db::Error& e) {
        unsetCursor();
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
    }
}

// ---- Relatives bar, small tree -----------------------------------------------------------------------

void Datenblattform::person_geklickt(qint64 person)
{
    if (person == 0)
        return;
    Filter_Reset();
    Datensatz_laden(person);
    if (seite() == 2)
        Stammbaumrefresh();
}

void Datenblattform::Stammbaumrefresh()
{
    if (m_baumtimer)
        m_baumtimer->start();
}

void Datenblattform::kleinen_baum_zeigen()
{
    m_baumtimer->stop();
    auto& kd = Datenbankmodul::offen().kd;
    if (!kd)
        return;
    FC->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Flowchart::kleiner_baum(*kd, *Baum, satzTag(), m_generationen, {});
    const int minzoom =
        textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Stammbaum"), QStringLiteral("Minzoom"), QStringLiteral("5"))));
    FC->show();
    m_zoom = FC->zoomToFit(minzoom);
    zoom_aendern(0);
    QApplication::restoreOverrideCursor();
}

void Datenblattform::generationen_aendern(int schritt)
{
    m_generationen = std::clamp(m_generationen + schritt, 1, 9);
    Generationenzahllabel->setText(QString::number(m_generationen));
    Generationplusminus[0]->setEnabled(m_generationen > 1);
    Generationplusminus[1]->setEnabled(m_generationen < 9);
    if (schritt != 0)
        Stammbaumrefresh();
}

void Datenblattform::zoom_aendern(int schritt)
{
    if (schritt != 0) {
        m_zoom = std::clamp(m_zoom + schritt, 10, 200);
        if (m_zoom >= 100 && m_zoom <= 109)
            m_zoom = 100;
    }
    Zoomfaktorlabel->setText(QString::number(m_zoom) + u'%');
    if (schritt != 0 && FC)
        FC->setZoom(m_zoom);
    Zoomplusminus[0]->setEnabled(m_zoom > 10);
    Zoomplusminus[1]->setEnabled(m_zoom < 200);
}

// ---- Names box ---------------------------------------------------------------------------------------

void Datenblattform::Namenart_waehlen(int eintrag)
{
    Namen->art_waehlen(eintrag);
}

void Datenblattform::Namenschrift_aendern(int zeile)
{
    Namen->schrift_aendern(zeile);
}

void Datenblattform::namen_ueberarbeiten_alle_komplett()
{
    Namen->namen_ueberarbeiten_alle_komplett();
}

void Datenblattform::listennamenueberarbeiten()
{
    QProgressBar* leiste = Updateleiste();
    try {
        Listennamen_neu_aufbauen([leiste](int n, int anzahl, const QString&) {
            if (leiste && anzahl > 0 && (n == anzahl || n % 50 == 0)) {
                leiste->setValue(int(qint64(n) * 100 / anzahl));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
    }
}

void Datenblattform::Personen_leeren()
{
    Personen->leeren();
}

void Datenblattform::Stildialog_zeigen(const QString& dialog)
{
    // The style dialogs work on the small tree of the sheet.
    struct Blatt : Flowchart::Aufrufer {
        Datenblattform* f;
        explicit Blatt(Datenblattform* b) : f(b) {}
        QString Name() const override { return QStringLiteral("Datenblattform"); }
        QString Titel() const override { return f->windowTitle(); }
        fc::Chart* FC() const override { return f->Baum; }
        fc::ChartView* Ansicht() const override { return f->FC; }
    } blatt(this);
    Flowchart::Chartdialog_zeigen(dialog, &blatt);
    Stammbaumrefresh();
}

void Datenblattform::namenmenue_haken_setzen()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const Namensmenue haken = Namen->haken();
    for (int k = 0; k < Namensmenue_eintraege; ++k)
        if (QAction* a = k == 5 ? nullptr : c->menueeintrag(QStringLiteral("R_Menu_Namen_%1").arg(k))) {
            a->setCheckable(true);
            a->setChecked(haken[k]);
        }
}

void Datenblattform::namenmenue_zeigen(const QPoint& global)
{
    if (Hauptrahmen* c = Hauptrahmen::offen()) {
        namenmenue_haken_setzen();
        c->kontextmenueZeigen(QStringLiteral("R_Menu_Namen"), global);
    }
}

// ---- Life history --------------------------------------------------------------------------------------

void Datenblattform::lebenslauf_laden()
{
    db::Database* d = kd();
    Lebenslauf->clear();
    if (d && satzTag() > 0) {
        try {
            Lebenslauf_anzeigen(Lebenslauf, ZIVIR1::Lebenslauf_laden(*d, m_arten, satzTag(), verwandtschaftcheck->isChecked()),
                                Ereignisbilder());
        } catch (const db::Error&) {
            Lebenslauf->clear();
        }
    }
    QTreeWidgetItem* erste = Lebenslauf->topLevelItem(0);
    Lebenslauf->setProperty("Tag", erste ? erste->data(0, Qt::UserRole).toString() : QStringLiteral("0"));
    lebenslauf_menu();
}

void Datenblattform::lebenslauf_menu()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const bool seite1 = seite() == 1 && satzTag() > 0;
    const qint64 n = textzahl::ganz64(textzahl::val(Lebenslauf->property("Tag").toString().mid(1)));
    eintrag_aktiv(c->knopf(QStringLiteral("neu")), seite1);
    eintrag_aktiv(c->knopf(QStringLiteral("loeschen")), seite1 && n > 0);
}

void Datenblattform::lebenslauf_klick()
{
    QTreeWidgetItem* it = Lebenslauf->currentItem();
    if (!it)
        return;
    Lebenslauf->setProperty("Tag", it->data(0, Qt::UserRole).toString());
    lebenslauf_menu();
}

void Datenblattform::lebenslauf_doppelklick()
{
    QTreeWidgetItem* it = Lebenslauf->currentItem();
    if (!it)
        return;
    const QString k = it->data(0, Qt::UserRole).toString();
    const qint64 n = k.mid(1).toLongLong();
    if (n == 0)
        return;
    if (k.startsWith(u'I')) {
        Fenster_aufrufen(QStringLiteral("EreignisseForm"), 1, n, satzTag());
    } else if (k.startsWith(u'P')) {
        Datensatz_speichern(false);
        Filter_Reset();
        Datensatz_laden(n);
        setSeite(1);
    }
}

void Datenblattform::Datensatz_anlegen_Lebenslauf()
{
    const qint64 n = satzTag();
    if (n == 0)
        return;
    Datensatz_speichern(false);
    Kurzeingabeauftrag& a = kurzeingabeauftrag();
    a = Kurzeingabeauftrag{Kurzeingabe_aufrufer::Datenblatt, Kurzeingabe_titel(Satzpanel()->text()), 0, this};
    {
        const Saetze::Melderquelle quelle(this);
        Modal_zeigen(Fensteraufruf{QStringLiteral("Kurzeingabeform"), 0, n, 0});
    }
    a = {};
    lebenslauf_laden();
}

void Datenblattform::Datensatz_loeschen_Lebenslauf()
{
    db::Database* d = kd();
    const QString k = Lebenslauf->property("Tag").toString();
    const qint64 e = k.mid(1).toLongLong();
    const qint64 p = satzTag();
    if (d && k.startsWith(u'I') && e > 0 && p > 0) {
        try {
            const Saetze::Melderquelle quelle(this);
            const std::optional<QString> l = Ereignis_listentext(*d, e);
            if (l && Ui::ask(T(8072) + textzahl::trim(*l) + T(8073), Ui::JaNein, Ui::Fragezeichen, Programm::zustand().titel,
                             2) == Ui::ErgJa) {
                Ereignis_person_entfernen(*d, e, p);
                Datensatz_speichern(false);
                if (Ui::ask(T(5753), Ui::JaNein, Ui::Warnung, Programm::zustand().titel) == Ui::ErgJa) {
                    Ereignis_loeschen(*d, e);
                    Navigation_loeschen(QStringLiteral("EreignisseForm"), e, 0);
                    Jahrestage_suchen();
                }
            }
        } catch (const db::Error& f) {
            Ui::ask(f.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        }
    }
    lebenslauf_laden();
    Lebenslauf->setFocus();
}

// ---- Layout and keys ---------------------------------------------------------------------------------

void Datenblattform::tabausrichtungrefresh()
{
    if (!Tabulator()->isVisible())
        return;
    // A person page shows any person: the list filter goes before one is loaded there.
    if (seite() != 0 && m_filterAktiv)
        Filter_Reset();
    if (seite() == 1) {
        lebenslauf_laden();
        Bildfeld_zeigen(*this, Feld_tag(findChild<QWidget*>(QStringLiteral("Bild"))));
    } else if (seite() == 2 && (FC->isHidden() || Speichern_Status(0, 0)) && isEnabled()) {
        Stammbaumrefresh();
    }
    lebenslauf_menu();
}

void Datenblattform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        m_abbruch = true;
    Satzfenster::keyReleaseEvent(e);
}

void Personenfenster_registrieren()
{
    Fenster_registrieren(QStringLiteral("Datenblattform"),
                         [](const QString&) -> Datensatzfenster* { return new Datenblattform; });
}

}  // namespace ZIVIR1
