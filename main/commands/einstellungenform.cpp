#include "einstellungenform.h"

#include "main/core/container.h"
#include "genealogy/ereignistext.h"
#include "main/core/fenster_aufrufen.h"
#include "main/dialoge/pfadform.h"
#include "main/tipps/tipform.h"

#include "base/datenbankmodul.h"
#include "base/zivir1_text.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
using A = Einstellungsart;

// Removes the characters that must not reach a stored text through the field.
void zeichen_sperren(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        QString s;
        for (const QChar c : t)
            if (int taste = c.unicode(); Taste_pruefen(taste) != 0)
                s += c;
        if (s != t)
            e->setText(s);
    });
}

// A folder or file as shown: "/" between its parts, no doubled separators.
QString pfad_zeigen(const QString& pfad)
{
    QString p = sys::toSlashes(pfad);
    while (p.contains(QStringLiteral("//")))
        p.replace(QStringLiteral("//"), QStringLiteral("/"));
    return p;
}

QLabel* beschriftung(int text, QWidget* buddy)
{
    auto* l = new QLabel(Ui::ohneKuerzel(T(text)));
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// The two columns of a settings page; its frames, each made when first used, alternate between them.
class Einstellungsspalten {
public:
    explicit Einstellungsspalten(QWidget* seite)
    {
        auto* spalten = new QHBoxLayout(seite);
        for (QVBoxLayout*& s : m_spalte) {
            s = new QVBoxLayout;
            spalten->addLayout(s, 1);
        }
    }
    // The frame of the text (0: one without a title).
    QFormLayout* rahmen(int text)
    {
        if (auto* f = m_rahmen.value(text))
            return f;
        auto* box = new QGroupBox(text ? Ui::ohneKuerzel(T(text)) : QString());
        auto* f = new QFormLayout(box);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_rahmen.insert(text, f);
        m_spalte[(m_rahmen.size() - 1) % 2]->addWidget(box);
        return f;
    }
    void abschliessen()
    {
        for (QVBoxLayout* s : m_spalte)
            s->addStretch();
    }

private:
    QVBoxLayout* m_spalte[2] = {};
    QHash<int, QFormLayout*> m_rahmen;
};

namespace {

QWidget* schalter_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* b = new QCheckBox(Ui::ohneKuerzel(T(e.text)));
    b->setObjectName(e.feld);
    f.addRow(b);
    return b;
}

QWidget* liste_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    l->setEditable(true);
    l->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                 QStringLiteral("8"), QStringLiteral("10")});
    f.addRow(beschriftung(e.text, l), l);
    return l;
}

// A period's "from" or "to" list in the frame's table of periods (made with the first one).
QWidget* zeitraum_bauen(const Einstellung& e, QFormLayout& f, QGridLayout*& zeitraeume)
{
    if (!zeitraeume) {
        zeitraeume = new QGridLayout;
        zeitraeume->addWidget(new QLabel(T(20700)), 0, 1);
        zeitraeume->addWidget(new QLabel(T(20701)), 0, 2);
        f.addRow(zeitraeume);
    }
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    l->addItems(Zeitraumeintraege(Zeitraum_negativ(e.feld)));
    const int zeile = e.feld.back() == u')' ? e.feld.at(e.feld.size() - 2).digitValue() + 1 : 1;
    const int sp = e.feld.startsWith(QLatin1String("Zeitraumvon")) ? 1 : 2;
    if (sp == 1)
        zeitraeume->addWidget(beschriftung(e.text, l), zeile, 0);
    zeitraeume->addWidget(l, zeile, sp);
    QObject::connect(l, &QComboBox::activated, l, [l](int i) { l->setProperty("Tag", textzahl::val(l->itemText(i))); });
    return l;
}

// A row of its own for a field and the controls beside it.
QHBoxLayout* zeile_bauen(QWidget*& zeile)
{
    zeile = new QWidget;
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

}  // namespace

QString Einstellungenform::titel() const
{
    return m_zustand.titel;
}

db::Database* Einstellungenform::ereignisdb() const
{
    auto& d = m_offen.ereignisDb;
    return d && d->isOpen() ? d.get() : nullptr;
}

db::Database* Einstellungenform::familiendb() const
{
    auto& d = m_offen.kd;
    return d && d->isOpen() ? d.get() : nullptr;
}

Einstellungenform::Einstellungenform(Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                                     QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("Einstellungenform"));
    setWindowTitle(T(2001));
    m_ini = Programm::programmIni();
    m_kurzhilfe = m_zustand.kurzhilfe;

    auto* haupt = new QVBoxLayout(this);
    Tabulator = new QTabWidget(this);
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    haupt->addWidget(Tabulator);
    seiten_bauen();
    haupt->addLayout(knoepfe_bauen());

    laden();
    wartung_zeigen();
    // wide enough for every page's tab
    resize(std::max(sizeHint().width(),
                    Tabulator->tabBar()->sizeHint().width() + 4 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin)),
           sizeHint().height());
}

void Einstellungenform::seiten_bauen()
{
    const std::vector<Einstellung> tabelle = Einstellungstabelle(m_ini);
    const int seitentexte[8] = {2250, 2200, 2150, 2050, 2207, 2224, 2284, 2222};
    for (int s = 0; s < 8; ++s)
        Tabulator->addTab(s == 3 ? ereignisseite_bauen() : seite_bauen(s, tabelle), Ui::ohneKuerzel(T(seitentexte[s])));
    // The two update check boxes always show one state.
    auto* a0 = qobject_cast<QCheckBox*>(feld(QStringLiteral("Autoupdatecheck(0)")));
    auto* a1 = qobject_cast<QCheckBox*>(feld(QStringLiteral("Autoupdatecheck(1)")));
    connect(a0, &QCheckBox::clicked, a1, &QCheckBox::setChecked);
    connect(a1, &QCheckBox::clicked, a0, &QCheckBox::setChecked);
}

QHBoxLayout* Einstellungenform::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OK = new QPushButton(T(56), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    Cancel = new QPushButton(T(57), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    knoepfe->addWidget(OK);
    knoepfe->addWidget(Cancel);
    connect(OK, &QPushButton::clicked, this, &Einstellungenform::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &Einstellungenform::reject);
    return knoepfe;
}

void Einstellungenform::laden()
{
    m_geladen = Einstellungen_lesen(m_ini);
    werte_zeigen(m_geladen);
    if (auto* gdi = qobject_cast<QCheckBox*>(feld(QStringLiteral("GDI_Plus"))); gdi && sys::osType() < 18) {
        gdi->setChecked(false);
        gdi->setEnabled(false);
    }
    if (db::Database* kd = familiendb()) {
        try {
            m_kennzeichnung_geladen = Kennzeichnung_lesen(*kd);
        } catch (const db::Error&) {
        }
    }
    const Kennzeichnung& k = m_kennzeichnung_geladen;
    Rufnamenkennzeichnung[0]->setText(k.rufname_vor);
    Rufnamenkennzeichnung[1]->setText(k.rufname_nach);
    Titelkennzeichnung[0]->setText(k.titel_vor);
    Titelkennzeichnung[1]->setText(k.titel_nach);
    Geburtsnamekennzeichnung[0]->setText(k.geburtsname_vor);
    Geburtsnamekennzeichnung[1]->setText(k.geburtsname_nach);
    Spaltenbreite[0]->setText(QString::number(k.nachname_laenge));
    Spaltenbreite[1]->setText(QString::number(k.vorname_laenge));

    if (db::Database* e = ereignisdb())
        m_tabelle = Ereignisarttabelle(*e, m_zustand.sprache);
    kindsliste_fuellen();
    ereignisladen();
}

void Einstellungenform::wartung_zeigen()
{
    Container* c = m_haupt;
    m_wartung = INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Ereignisse"),
                               QStringLiteral("0")) == QLatin1String("1") &&
                c && c->bearbeitungAn();
    for (QWidget* w : std::initializer_list<QWidget*>{Aenderbar, Level, Ereignisindex, Index, Neu_Button[1]})
        w->setVisible(m_wartung);
    Tabulator->setCurrentIndex(m_wartung ? 3 : 0);
}

QWidget* Einstellungenform::seite_bauen(int seite, const std::vector<Einstellung>& tabelle)
{
    auto* w = new QWidget;
    Einstellungsspalten spalten(w);
    QGridLayout* zeitraeume = nullptr;
    for (const Einstellung& e : tabelle) {
        if (e.seite != seite)
            continue;
        if (QWidget* f = feld_bauen(e, *spalten.rahmen(e.rahmen), zeitraeume))
            m_felder.insert(e.feld, f);
    }
    if (seite == 0) {
        Tippreset = new QPushButton(Ui::ohneKuerzel(T(2105)));
        Tippreset->setObjectName(QStringLiteral("Tippreset"));
        spalten.rahmen(2256)->addRow(Tippreset);
        connect(Tippreset, &QPushButton::clicked, this, &Einstellungenform::Tippreset_Click);
    }
    if (seite == 5)
        kennzeichnung_bauen(spalten);
    spalten.abschliessen();
    if (seite == 0)
        if (auto* k = qobject_cast<QCheckBox*>(m_felder.value(QStringLiteral("Kurzhilfestart"))))
            connect(k, &QCheckBox::clicked, this, [this](bool an) { m_zustand.kurzhilfe = an ? 1 : 0; });
    return w;
}

QWidget* Einstellungenform::feld_bauen(const Einstellung& e, QFormLayout& f, QGridLayout*& zeitraeume)
{
    switch (e.art) {
    case A::Schalter: return schalter_bauen(e, f);
    case A::Text:
    case A::Zahl: return textfeld_bauen(e, f);
    case A::Liste: return liste_bauen(e, f);
    case A::Zeitraum: return zeitraum_bauen(e, f, zeitraeume);
    case A::Ordner:
    case A::Bild: return pfad_bauen(e, f);
    case A::Menues: menues_bauen(f); return nullptr;
    case A::Zaehler: return zaehler_bauen(e, f);
    }
    return nullptr;
}

QWidget* Einstellungenform::textfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    QWidget* feld = t;
    if (e.feld == QLatin1String("Plauszeitraum") || e.feld == QLatin1String("Lebenserwartung")) {
        QHBoxLayout* h = zeile_bauen(feld);
        h->addWidget(t);
        h->addWidget(new QLabel(T(2363)));
    }
    f.addRow(beschriftung(e.text, t), feld);
    connect(t, &QLineEdit::editingFinished, this, [this, n = e.feld] {
        if (focusWidget() != OK && focusWidget() != Cancel)
            feld_verlassen(n);
    });
    return t;
}

QWidget* Einstellungenform::pfad_bauen(const Einstellung& e, QFormLayout& f)
{
    const int nr = e.feld.at(e.feld.size() - 2).digitValue();
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);  // a whole path
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    h->addWidget(t, 1);
    Drive[nr] = new QToolButton;
    Drive[nr]->setObjectName(QStringLiteral("Drive(%1)").arg(nr));
    Drive[nr]->setText(QStringLiteral("…"));
    Drive[nr]->setToolTip(T(e.art == A::Bild ? 14 : e.text));
    h->addWidget(Drive[nr]);
    f.addRow(beschriftung(e.text, t), zeile);
    connect(Drive[nr], &QToolButton::clicked, this, [this, nr] { Drive_Click(nr); });
    return t;
}

void Einstellungenform::menues_bauen(QFormLayout& f)
{
    const QString texte[5] = {T(2302), T(2299), T(2260), T(2303), T(38201)};
    for (int i = 0; i < 5; ++i) {
        Menuansicht[i] = new QRadioButton(Ui::ohneKuerzel(texte[i]));
        Menuansicht[i]->setObjectName(QStringLiteral("Menuansicht(%1)").arg(i));
        f.addRow(Menuansicht[i]);
    }
}

QWidget* Einstellungenform::zaehler_bauen(const Einstellung& e, QFormLayout& f)
{
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    Generationplusminus[0] = new QToolButton;
    Generationplusminus[0]->setObjectName(QStringLiteral("Generationplusminus(0)"));
    Generationplusminus[0]->setText(QStringLiteral("-"));
    Generationplusminus[2] = new QToolButton;
    Generationplusminus[2]->setObjectName(QStringLiteral("Generationplusminus(2)"));
    Generationplusminus[2]->setText(QStringLiteral("+"));
    Generationenzahllabel = new QLabel;
    Generationenzahllabel->setObjectName(e.feld);
    Generationenzahllabel->setAlignment(Qt::AlignCenter);
    Generationenzahllabel->setMinimumWidth(24);
    h->addWidget(Generationplusminus[0]);
    h->addWidget(Generationenzahllabel);
    h->addWidget(Generationplusminus[2]);
    h->addStretch();
    f.addRow(beschriftung(e.text, Generationplusminus[0]), zeile);
    connect(Generationplusminus[0], &QToolButton::clicked, this, [this] { Generation_Click(0); });
    connect(Generationplusminus[2], &QToolButton::clicked, this, [this] { Generation_Click(2); });
    return Generationenzahllabel;
}

void Einstellungenform::kennzeichnung_bauen(Einstellungsspalten& spalten)
{
    // The name markers and list-name widths of the database.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(T(2231)), 0, 1);
    grid->addWidget(new QLabel(T(2235)), 0, 2);
    QLineEdit** reihen[3] = {Rufnamenkennzeichnung, Titelkennzeichnung, Geburtsnamekennzeichnung};
    const int texte[3] = {2240, 2241, 118};
    const char* namen[3] = {"Rufnamenkennzeichnung", "Titelkennzeichnung", "Geburtsnamekennzeichnung"};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 2; ++i) {
            auto* e = new QLineEdit;
            e->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(namen[r])).arg(i));
            e->setMaxLength(1);
            e->setMaximumWidth(40);
            e->setAccessibleName(T(texte[r]) + u' ' + T(i ? 2235 : 2231));
            if (r < 2)
                zeichen_sperren(e);
            reihen[r][i] = e;
            if (i == 0)
                grid->addWidget(beschriftung(texte[r], e), r + 1, 0);
            grid->addWidget(e, r + 1, i + 1);
        }
    QFormLayout* f = spalten.rahmen(2239);
    f->addRow(grid);
    for (int i = 0; i < 2; ++i) {
        Spaltenbreite[i] = new QLineEdit;
        Spaltenbreite[i]->setObjectName(QStringLiteral("Spaltenbreite(%1)").arg(i));
        Spaltenbreite[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Spaltenbreite[i]));
        Spaltenbreite[i]->setMaximumWidth(60);
        f->addRow(beschriftung(20702 + i, Spaltenbreite[i]), Spaltenbreite[i]);
        connect(Spaltenbreite[i], &QLineEdit::editingFinished, this,
                [this, i] { feld_verlassen(QStringLiteral("Spaltenbreite(%1)").arg(i)); });
    }
}

QWidget* Einstellungenform::ereignisseite_bauen()
{
    auto* w = new QWidget;
    auto* haupt = new QVBoxLayout(w);
    haupt->addLayout(artzeile_bauen());
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(artfelder_bauen(), 3);
    mitte->addLayout(artrechts_bauen(), 2);
    haupt->addLayout(mitte, 1);
    Ereigniss_Text = new QLabel;
    Ereigniss_Text->setObjectName(QStringLiteral("Ereigniss_Text"));
    Ereigniss_Text->setFrameShape(QFrame::StyledPanel);
    haupt->addWidget(Ereigniss_Text);
    return w;
}

QHBoxLayout* Einstellungenform::artzeile_bauen()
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
    for (int i = 0; i < 2; ++i) {
        Neu_Button[i]->setObjectName(QStringLiteral("Neu_Button(%1)").arg(i));
        Neu_Button[i]->setToolTip(T(1609));
        connect(Neu_Button[i], &QPushButton::clicked, this, [this, i] { Neu_Click(i); });
    }
    loeschen->setToolTip(T(1610));
    oben->addWidget(beschriftung(2050, Ereignis_art_liste));
    oben->addWidget(Ereignis_art_liste, 1);
    oben->addWidget(Image1);
    oben->addWidget(Neu_Button[0]);
    oben->addWidget(Neu_Button[1]);
    oben->addWidget(loeschen);
    connect(Ereignis_art_liste, &QComboBox::activated, this, [this] { ereignisladen(); });
    connect(Image1, &QToolButton::clicked, this, &Einstellungenform::Image1_Click);
    connect(loeschen, &QPushButton::clicked, this, &Einstellungenform::loeschen_Click);
    return oben;
}

QFormLayout* Einstellungenform::artfelder_bauen()
{
    // The kind's texts, its chronicle level and the most persons of a role.
    auto* f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto zeile = [&](QLineEdit*& e, const char* name, int label, int tipp) {
        e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        if (tipp)
            e->setToolTip(T(tipp));
        f->addRow(beschriftung(label, e), e);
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
    for (int n = 1510; n <= 1516; ++n)
        DB_Chroniklevel->addItem(T(n));
    Reset_Chroniklevel = new QPushButton(T(38202));
    Reset_Chroniklevel->setObjectName(QStringLiteral("Reset_Chroniklevel"));
    Reset_Chroniklevel->setToolTip(T(2040));
    auto* levelzeile = new QHBoxLayout;
    levelzeile->addWidget(DB_Chroniklevel, 1);
    levelzeile->addWidget(Reset_Chroniklevel);
    f->addRow(beschriftung(2057, DB_Chroniklevel), levelzeile);
    pmaxcombo = new QComboBox;
    pmaxcombo->setObjectName(QStringLiteral("pmaxcombo"));
    pmaxcombo->addItems({QStringLiteral("1"), QStringLiteral("2")});
    f->addRow(beschriftung(2069, pmaxcombo), pmaxcombo);
    connect(Reset_Chroniklevel, &QPushButton::clicked, this, &Einstellungenform::Reset_Chroniklevel_Click);
    connect(DB_Text_vor, &QLineEdit::textChanged, this, [this] { vorschau_zeigen(); });
    connect(DB_Text_Nach, &QLineEdit::textChanged, this, [this] { vorschau_zeigen(); });
    connect(DB_Chroniklevel, &QComboBox::activated, this, [this](int i) { Level->setText(QString::number(i)); });
    return f;
}

QVBoxLayout* Einstellungenform::artrechts_bauen()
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
    rechts->addWidget(beschriftung(2068, personenarten));
    rechts->addWidget(personenarten, 1);
    rechts->addLayout(wartungsfelder_bauen());
    return rechts;
}

QFormLayout* Einstellungenform::wartungsfelder_bauen()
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
    connect(Aenderbar, &QCheckBox::clicked, this, [this] { aenderbar_zeigen(); });
    return wartung;
}

void Einstellungenform::werte_zeigen(const Einstellungswerte& w)
{
    const std::vector<Einstellung> tabelle = Einstellungstabelle(m_ini);
    for (const Einstellung& e : tabelle) {
        const QString v = w.value(e.feld);
        QWidget* f = feld(e.feld);
        switch (e.art) {
        case A::Schalter:
            if (auto* b = qobject_cast<QCheckBox*>(f))
                b->setChecked(v == QLatin1String("1"));
            break;
        case A::Liste:
            if (auto* l = qobject_cast<QComboBox*>(f))
                l->setCurrentText(v);
            break;
        case A::Zeitraum:
            if (auto* l = qobject_cast<QComboBox*>(f)) {
                l->setProperty("Tag", textzahl::val(v));
                l->setCurrentIndex(Zeitraum_index(Zeitraumeintraege(Zeitraum_negativ(e.feld)), textzahl::val(v)));
            }
            break;
        case A::Menues:
            if (Menuansicht[0])
                Menuansicht[std::clamp(textzahl::ganz(textzahl::val(v)), 0, 4)]->setChecked(true);
            break;
        case A::Zaehler:
            Generationenzahllabel->setText(v);
            Generation_Click(1);
            break;
        default:
            if (auto* t = qobject_cast<QLineEdit*>(f)) {
                // folders and files are shown with "/" between their parts
                t->setText(e.art == A::Ordner || e.art == A::Bild ? pfad_zeigen(v) : v);
                t->setProperty("Tag", v);
            }
        }
    }
}

Einstellungswerte Einstellungenform::werte() const
{
    Einstellungswerte w;
    for (const Einstellung& e : Einstellungstabelle(m_ini)) {
        QWidget* f = feld(e.feld);
        switch (e.art) {
        case A::Schalter:
            if (auto* b = qobject_cast<QCheckBox*>(f))
                w[e.feld] = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case A::Liste:
            if (auto* l = qobject_cast<QComboBox*>(f))
                w[e.feld] = l->currentText();
            break;
        case A::Zeitraum:
            if (f)
                w[e.feld] = textzahl::str(f->property("Tag").toDouble()).trimmed();
            break;
        case A::Menues:
            for (int i = 0; i < 5; ++i)
                if (Menuansicht[i] && Menuansicht[i]->isChecked())
                    w[e.feld] = QString::number(i);
            break;
        case A::Zaehler: w[e.feld] = Generationenzahllabel->text(); break;
        default:
            if (auto* t = qobject_cast<QLineEdit*>(f)) {
                // a folder left as shown keeps the form it was stored in
                const QString alt = t->property("Tag").toString();
                const bool pfad = e.art == A::Ordner || e.art == A::Bild;
                w[e.feld] = pfad && t->text() == pfad_zeigen(alt) ? alt : t->text();
            }
        }
    }
    return w;
}

Kennzeichnung Einstellungenform::kennzeichnung() const
{
    Kennzeichnung k;
    k.rufname_vor = Rufnamenkennzeichnung[0]->text();
    k.rufname_nach = Rufnamenkennzeichnung[1]->text();
    k.titel_vor = Titelkennzeichnung[0]->text();
    k.titel_nach = Titelkennzeichnung[1]->text();
    k.geburtsname_vor = Geburtsnamekennzeichnung[0]->text();
    k.geburtsname_nach = Geburtsnamekennzeichnung[1]->text();
    k.nachname_laenge =
        textzahl::ganz(textzahl::val(Feld_pruefen(QStringLiteral("Spaltenbreite(0)"), Spaltenbreite[0]->text(), {}).wert));
    k.vorname_laenge =
        textzahl::ganz(textzahl::val(Feld_pruefen(QStringLiteral("Spaltenbreite(1)"), Spaltenbreite[1]->text(), {}).wert));
    return k;
}

void Einstellungenform::feld_verlassen(const QString& name)
{
    auto* t = qobject_cast<QLineEdit*>(feld(name));
    if (!t && name.startsWith(QLatin1String("Spaltenbreite(")))
        t = Spaltenbreite[name.at(name.size() - 2).digitValue()];
    if (!t)
        return;
    const Feldpruefung p = Feld_pruefen(name, t->text(), t->property("Tag").toString());
    if (p.meldung)
        Ui::ask(T(p.meldung), Ui::OK, Ui::KeinSymbol, titel());
    t->setText(p.wert);
    if (p.fokus_bleibt)
        t->setFocus();
}

void Einstellungenform::Generation_Click(int nr)
{
    int n = textzahl::ganz(textzahl::val(Generationenzahllabel->text()));
    if (nr == 0)
        --n;
    else if (nr == 2)
        ++n;
    n = Generationen_begrenzen(n);
    Generationenzahllabel->setText(QString::number(n));
    Generationplusminus[0]->setEnabled(n > 1);
    Generationplusminus[2]->setEnabled(n < 9);
}

void Einstellungenform::Drive_Click(int nr)
{
    auto* t = qobject_cast<QLineEdit*>(feld(QStringLiteral("Pfadangabe(%1)").arg(nr)));
    if (!t)
        return;
    if (nr < 5) {
        Gewaehlter_Pfad() = t->text();
        Fenster_aufrufen(QStringLiteral("Pfadform"));
        t->setText(Gewaehlter_Pfad());
        return;
    }
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(14), QStringLiteral("Bilder (BMP,JPG)|*.bmp;*.jpg"), t->text(), false);
    if (!datei)
        return;
    Container* c = m_haupt;
    if (!c || !c->containerbildladen(*datei)) {
        Ui::ask(T(2208), Ui::OK, Ui::Warnung, titel());
        return;
    }
    t->setText(*datei);
}

void Einstellungenform::Tippreset_Click()
{
    Tipps_zuruecksetzen(Tipdatenbank(m_zustand.sprache), m_ini);
    Ui::ask(T(2075), Ui::OK, Ui::Information, titel());
}

void Einstellungenform::einstellungsichern()
{
    Einstellungen_sichern(m_ini, werte(), m_geladen, familiendb(), kennzeichnung());
}

void Einstellungenform::OK_Click()
{
    if (auto* g = qobject_cast<QLineEdit*>(feld(QStringLiteral("Geschichtszeitraum")))) {
        const Feldpruefung p = Feld_pruefen(g->objectName(), g->text(), {});
        if (p.fokus_bleibt) {
            Ui::ask(T(p.meldung), Ui::OK, Ui::KeinSymbol, titel());
            Tabulator->setCurrentIndex(1);
            g->setFocus();
            return;
        }
    }
    for (const QString& n :
         {QStringLiteral("Plauszeitraum"), QStringLiteral("Lebenserwartung"), QStringLiteral("jpgfaktor"),
          QStringLiteral("Bildmindesthoehe"), QStringLiteral("AbstandElternKinder(0)"), QStringLiteral("AbstandElternKinder(1)"),
          QStringLiteral("Galerie_Abmessung_Standart(0)"), QStringLiteral("Galerie_Abmessung_Standart(1)"),
          QStringLiteral("Spaltenbreite(0)"), QStringLiteral("Spaltenbreite(1)")})
        feld_verlassen(n);
    ereignisladen();
    einstellungsichern();
    if (Container* c = m_haupt) {
        c->Elemente_anzeigen();
        const bool musik = INI::ini_lesen(m_ini, QStringLiteral("Ansicht"), QStringLiteral("Musikstart"), QStringLiteral("1")) !=
                           QLatin1String("0");
        if (QAction* a = c->menueeintrag(QStringLiteral("E_M"))) {
            a->setCheckable(true);
            a->setChecked(musik);
        }
        c->musikspielen(musik ? 1 : 0);
    }
    accept();
}

void Einstellungenform::reject()
{
    // Nothing is written; what was tried out goes back.
    m_zustand.kurzhilfe = m_kurzhilfe;
    auto* bild = qobject_cast<QLineEdit*>(feld(QStringLiteral("Pfadangabe(5)")));
    if (Container* c = m_haupt; c && bild && bild->text() != m_geladen.value(QStringLiteral("Pfadangabe(5)")))
        c->containerbildladen(m_geladen.value(QStringLiteral("Pfadangabe(5)")));
    QDialog::reject();
}

void Einstellungenform::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        Fenster_aufrufen(QStringLiteral("Hilfe"));
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- the event-kind page ----

void Einstellungenform::kindsliste_fuellen()
{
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
        const QString text = QString(x.einzug * 2, u' ') + x.text;
        const int index = textzahl::ganz(textzahl::val(x.schluessel.mid(1)));
        if (c && c->ereignisbilder().contains(x.bild))
            Ereignis_art_liste->addItem(c->ereignisbilder().value(x.bild), text, index);
        else
            Ereignis_art_liste->addItem(text, index);
    }
}

Ereignisartsatz Einstellungenform::satz_aus_feldern() const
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
    s.icon = m_icon[0];
    s.icon_druck = m_icon[1];
    return s;
}

void Einstellungenform::nach_aenderung()
{
    auto& o = m_offen;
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

void Einstellungenform::art_speichern()
{
    db::Database* e = ereignisdb();
    if (!e || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    try {
        if (Ereignisart_speichern(*e, m_tabelle, satz_aus_feldern()))
            nach_aenderung();
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, titel());
    }
}

void Einstellungenform::ereignisladen()
{
    db::Database* e = ereignisdb();
    if (!e)
        return;
    aenderbar_zeigen();
    art_speichern();
    if (Ereignis_art_liste->currentIndex() < 0 && Ereignis_art_liste->count() > 0)
        Ereignis_art_liste->setCurrentIndex(0);
    const int index = Ereignis_art_liste->currentData().toInt();
    for (QLineEdit* f :
         {Db_Ereignis_Art, DB_Text_vor, DB_Text_Nach, Indexsort, Level, Einzug, txtzeichen, GedTag, Ereignisgrund, Ereignisindex})
        f->clear();
    personenarten->clear();
    std::optional<Ereignisartsatz> s;
    if (Ereignis_art_liste->currentIndex() >= 0)
        try {
            s = Ereignisart_lesen(*e, m_tabelle, index);
        } catch (const db::Error&) {
        }
    if (!s) {
        Ereignis_art_liste->setProperty("Tag", QString());
        m_icon[0].clear();
        m_icon[1].clear();
        symbol_zeigen(0);
        symbol_zeigen(1);
        aenderbar_zeigen();
        return;
    }
    DB_Text_vor->setText(s->text_vor);
    DB_Text_Nach->setText(s->text_nach);
    Indexsort->setText(QString::number(s->sortindex));
    m_icon[0] = s->icon;
    m_icon[1] = s->icon_druck;
    symbol_zeigen(0);
    symbol_zeigen(1);
    Db_Ereignis_Art->setText(s->art);
    Ereignisindex->setText(QString::number(s->index));
    Index->setText(QString::number(s->index));
    Level->setText(QString::number(s->level));
    DB_Chroniklevel->setCurrentIndex(s->level >= 0 && s->level <= 6 ? s->level : -1);
    Aenderbar->setChecked(s->aenderbar);
    Einzug->setText(s->intend);
    Ereignis_art_liste->setProperty("Tag", QString::number(s->index));
    GedTag->setText(s->gedtag);
    Ereignisgrund->setText(s->ereignisgrund);
    pmaxcombo->setCurrentIndex(std::clamp(s->maxhauptpersonen - 1, -1, 1));
    txtzeichen->setText(s->txtzeichen);
    for (const auto& [n, text] : Rollenliste()) {
        auto* item = new QListWidgetItem(text, personenarten);
        item->setData(Qt::UserRole, n);
        item->setSelected(s->rollen.contains(n));
    }
    aenderbar_zeigen();
}

void Einstellungenform::aenderbar_zeigen()
{
    const bool an = Aenderbar->isChecked();
    Db_Ereignis_Art->setReadOnly(!an);
    Db_Ereignis_Art->setEnabled(an);
    DB_Ereignis_Icon[0]->setEnabled(an);
    GedTag->setEnabled(an);
    Index->setEnabled(an);
    loeschen->setVisible(an);
}

void Einstellungenform::vorschau_zeigen()
{
    Ereigniss_Text->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + u' ' + DB_Text_vor->text() +
                            QStringLiteral(" ........ ") + DB_Text_Nach->text());
}

void Einstellungenform::symbol_zeigen(int nr)
{
    QPixmap p;
    if (!m_icon[nr].isEmpty())
        p.loadFromData(m_icon[nr]);
    DB_Ereignis_Icon[nr]->setIcon(p.isNull() ? QIcon() : QIcon(p));
    if (p.isNull())
        DB_Ereignis_Icon[nr]->setText(QStringLiteral("…"));
    else
        DB_Ereignis_Icon[nr]->setText(QString());
}

bool Einstellungenform::Icon_setzen(int nr, const QString& datei)
{
    if (!Ereignisicon_erlaubt(datei))
        return false;
    QImage bild(sys::toSlashes(datei));
    if (bild.isNull())
        return false;
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    m_icon[nr] = daten;
    symbol_zeigen(nr);
    return true;
}

void Einstellungenform::Icon_Click(int nr)
{
    if (nr == 0 && !Aenderbar->isChecked()) {
        Ui::ask(T(2300), Ui::OK, Ui::KeinSymbol, titel());
        return;
    }
    const QString ordner = Programm::pfad(QStringLiteral("bmp\\ereignisse"));
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(2063 + nr), QStringLiteral("*.PNG (20 x 20)|*.PNG|*.BMP (20 x 20)|*.BMP|*.ICO (20 x 20)|*.ICO"),
                         sys::toSlashes(ordner) + u'/', false);
    if (datei)
        Icon_setzen(nr, *datei);
}

void Einstellungenform::Neu_Click(int nr)
{
    db::Database* e = ereignisdb();
    if (!e)
        return;
    sys::BusyCursor sanduhr;
    // The kind in the editor is kept before the new one takes its place.
    art_speichern();
    int n = 0;
    try {
        n = Ereignisart_anlegen(*e, nr == 0 ? Erste_eigene_Ereignisart : 0, textzahl::ganz(textzahl::val(Level->text())));
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, titel());
        return;
    }
    Ereignis_art_liste->setProperty("Tag", QString());
    nach_aenderung();
    kindsliste_fuellen();
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->findData(n));
    ereignisladen();
}

void Einstellungenform::loeschen_Click()
{
    db::Database* e = ereignisdb();
    if (!e || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    const int index = textzahl::ganz(textzahl::val(Ereignis_art_liste->property("Tag").toString()));
    // A kind that events use is refused before anything is asked.
    try {
        if (db::Database* kd = familiendb(); kd && Ereignisart_benutzt(*kd, index) > 0) {
            Ui::ask(T(20710), Ui::OK, Ui::Information, titel());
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
        Ui::ask(x.text, Ui::OK, Ui::Stopp, titel());
        return;
    }
    if (r == Loeschergebnis::Benutzt) {
        Ui::ask(T(20710), Ui::OK, Ui::Information, titel());
        return;
    }
    if (r == Loeschergebnis::Geschuetzt) {
        Ui::ask(T(2300), Ui::OK, Ui::KeinSymbol, titel());
        return;
    }
    Ereignis_art_liste->setProperty("Tag", QString());
    nach_aenderung();
    kindsliste_fuellen();
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->count() > 0 ? 0 : -1);
    ereignisladen();
}

void Einstellungenform::Reset_Chroniklevel_Click()
{
    db::Database* kd = familiendb();
    if (!kd || Ereignis_art_liste->property("Tag").toString().isEmpty())
        return;
    if (Ui::ask(T(2040), Ui::OKAbbrechen, Ui::KeinSymbol, titel(), 2) != Ui::ErgOK)
        return;
    if (Ui::ask(T(1021), Ui::JaNein, Ui::Warnung, titel(), 2) != Ui::ErgJa)
        return;
    try {
        Chroniklevel_zuruecksetzen(*kd, textzahl::ganz(textzahl::val(Ereignis_art_liste->property("Tag").toString())),
                                   std::max(0, DB_Chroniklevel->currentIndex()));
    } catch (const db::Error& x) {
        Ui::ask(x.text, Ui::OK, Ui::Stopp, titel());
        return;
    }
    Ui::ask(T(2041), Ui::OK, Ui::Information, titel());
}

void Einstellungenform::Image1_Click()
{
    sys::BusyCursor sanduhr;
    const int index = Ereignis_art_liste->currentData().toInt();
    ereignisladen();
    Ereignis_art_liste->setProperty("Tag", QString());
    kindsliste_fuellen();
    Ereignis_art_liste->setCurrentIndex(Ereignis_art_liste->findData(index));
    ereignisladen();
}

void Einstellungen_registrieren(Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Dialog_registrieren(QStringLiteral("Einstellungenform"), [z = &zustand, o = &offen](const Fensteraufruf&) -> QDialog* {
        return new Einstellungenform(*z, *o, Container::instanz());
    });
}

}  // namespace ZIVIR1
