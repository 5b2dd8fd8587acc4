#include "einstellungenform.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

using Sprachemodul::T;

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
    kennzeichnung_laden();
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

void Einstellungen_registrieren(Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Dialog_registrieren(QStringLiteral("Einstellungenform"), [z = &zustand, o = &offen](const Fensteraufruf&) -> QDialog* {
        return new Einstellungenform(*z, *o, Container::instanz());
    });
}

}  // namespace ZIVIR1
