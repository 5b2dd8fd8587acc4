#include "pruefungform.h"

#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/pruefung/pruefungen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/ini.h"
#include "sys/sys.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizardPage>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

constexpr int Position = Qt::UserRole;
constexpr int Bild = Qt::UserRole + 1;

std::function<void(const Pruefung::Sprungziel&)>& sprung()
{
    static std::function<void(const Pruefung::Sprungziel&)> s;
    return s;
}

QString schluessel(const QTreeWidgetItem* i)
{
    return i ? i->data(0, Qt::UserRole + 2).toString() : QString();
}

// [Ereignisse] Baumaufklappen: the result tree is expanded after a run.
bool Baumaufklappen_gesetzt()
{
    return INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"), QStringLiteral("1")) == QLatin1String("1");
}

void tipp(const Programm::Zustand& zustand, QWidget* w, int nummer)
{
    if (zustand.kurzhilfe == 1)
        w->setToolTip(T(nummer));
}

// A node's picture: a group open or closed, a check's own picture.
void bilder_setzen(QTreeWidgetItem* i)
{
    int b = i->data(0, Bild).toInt();
    if (i->childCount() > 0)
        b = i->isExpanded() ? 5 : 4;
    const QStyle::StandardPixmap p = b == 3   ? QStyle::SP_FileIcon
                                     : b == 5 ? QStyle::SP_DirOpenIcon
                                     : b == 4 ? QStyle::SP_DirClosedIcon
                                              : QStyle::SP_CustomBase;
    QStyle* st = i->treeWidget() ? i->treeWidget()->style() : QApplication::style();
    i->setIcon(0, p == QStyle::SP_CustomBase ? QIcon() : st->standardIcon(p));
}

void bilder_verbinden(QTreeWidget* t)
{
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [](QTreeWidgetItem* i) { bilder_setzen(i); });
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, [](QTreeWidgetItem* i) { bilder_setzen(i); });
}

// The report of a run in the window: the progress bar, the node being worked on, the events.
class Fensterbericht : public Pruefung::Bericht {
public:
    Fensterbericht(Pruefung::Ergebnisbaum& baum, const QString& ignorierdatei, bool alle, Pruefung_umfangseite& seite)
        : Bericht(baum, seite.pruefbaum(), ignorierdatei, alle), m_seite(seite)
    {}
    void bereich(qint64 h) override { m_seite.bereich(h); }
    void fortschritt(qint64 w) override { m_seite.fortschritt(w); }
    void ereignisse_verarbeiten() override
    {
        if (++m_takt % 256 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void knoten_bearbeiten(int index) override { m_seite.knoten_zeigen(index); }

private:
    Pruefung_umfangseite& m_seite;
    qint64 m_takt = 0;
};

}  // namespace

void Pruefungform::setSprung(std::function<void(const Pruefung::Sprungziel&)> s)
{
    sprung() = std::move(s);
}

Pruefung_startseite::Pruefung_startseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l1 = new QVBoxLayout(this);
    Ignorieren1 = new QCheckBox(T(7609));
    Ignorieren1->setObjectName(QStringLiteral("Ignorieren(1)"));
    tipp(zustand, Ignorieren1, 7610);
    l1->addStretch();
    l1->addWidget(Ignorieren1, 0, Qt::AlignCenter);
    l1->addStretch();
}

bool Pruefung_startseite::verborgene_melden() const
{
    return Ignorieren1->isChecked();
}

Pruefung_umfangseite::Pruefung_umfangseite(QWidget* parent) : QWidget(parent)
{
    auto* l2 = new QVBoxLayout(this);
    Umfang = new QTreeWidget;
    Umfang->setObjectName(QStringLiteral("Umfang"));
    Umfang->setHeaderHidden(true);
    Fortschritt = new QProgressBar;
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setTextVisible(false);
    l2->addWidget(Umfang, 1);
    l2->addWidget(Fortschritt);

    m_pruefbaum = Pruefung::Pruefbaum_bauen(&Sprachemodul::Text_holen);
    for (const Pruefung::Pruefknoten& k : m_pruefbaum) {
        auto* i = k.eltern < 0 ? new QTreeWidgetItem(Umfang) : new QTreeWidgetItem(m_umfangitems[size_t(k.eltern)]);
        i->setText(0, k.text);
        i->setData(0, Position, int(m_umfangitems.size()));
        i->setData(0, Qt::UserRole + 2, k.schluessel);
        i->setData(0, Bild, k.bild);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(0, Qt::Unchecked);
        bilder_setzen(i);
        m_umfangitems.push_back(i);
    }
    Umfang->expandAll();
    connect(Umfang, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int) { umfang_geaendert(i); });
    bilder_verbinden(Umfang);
}

void Pruefung_umfangseite::alle_ankreuzen()
{
    for (Pruefung::Pruefknoten& k : m_pruefbaum)
        k.angekreuzt = true;
    const bool alt = Umfang->blockSignals(true);
    for (QTreeWidgetItem* i : m_umfangitems)
        i->setCheckState(0, Qt::Checked);
    Umfang->blockSignals(alt);
}

void Pruefung_umfangseite::umfang_geaendert(QTreeWidgetItem* item)
{
    const int n = item->data(0, Position).toInt();
    const bool an = item->checkState(0) == Qt::Checked;
    if (n < 0 || n >= int(m_pruefbaum.size()) || m_pruefbaum[size_t(n)].angekreuzt == an)
        return;
    Pruefung::Pruefbaum_ankreuzen(m_pruefbaum, n, an);
    const bool alt = Umfang->blockSignals(true);
    for (size_t i = 0; i < m_pruefbaum.size(); ++i)
        m_umfangitems[i]->setCheckState(0, m_pruefbaum[i].angekreuzt ? Qt::Checked : Qt::Unchecked);
    Umfang->blockSignals(alt);
}

void Pruefung_umfangseite::bereich(qint64 h)
{
    Fortschritt->setRange(0, int(std::min<qint64>(h, std::numeric_limits<int>::max())));
    Fortschritt->setValue(0);
}

void Pruefung_umfangseite::fortschritt(qint64 w)
{
    // The bar is redrawn now and then, not for every row.
    if (w % 256 == 0 || w == Fortschritt->maximum())
        Fortschritt->setValue(int(w));
}

void Pruefung_umfangseite::knoten_zeigen(int index)
{
    if (index >= 0 && index < int(m_umfangitems.size()))
        Umfang->setCurrentItem(m_umfangitems[size_t(index)]);
}

void Pruefung_umfangseite::fertig()
{
    Fortschritt->setValue(Fortschritt->maximum());
}

void Pruefung_umfangseite::fokus()
{
    Umfang->setFocus();
}

Pruefung_ergebnisseite::Pruefung_ergebnisseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l3 = new QVBoxLayout(this);
    Ergebnis = new QTreeWidget;
    Ergebnis->setObjectName(QStringLiteral("Ergebnis"));
    Ergebnis->setHeaderHidden(true);
    Fehlerinfo = new QLabel;
    Fehlerinfo->setObjectName(QStringLiteral("Fehlerinfo"));
    Fehlerinfo->setFrameShape(QFrame::StyledPanel);
    Fehlerinfo->setFrameShadow(QFrame::Sunken);
    Fehlerinfo->setWordWrap(true);
    Fehlerinfo->setMinimumHeight(fontMetrics().height() * 3 + 8);
    Fehlerinfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Fehlerinfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tipp(zustand, Fehlerinfo, 7607);
    Ignorieren0 = new QCheckBox(T(7611));
    Ignorieren0->setObjectName(QStringLiteral("Ignorieren(0)"));
    Ignorieren0->setEnabled(false);
    tipp(zustand, Ignorieren0, 7612);
    Ergebnisbaumaufklappen = new QCheckBox(T(7615));
    Ergebnisbaumaufklappen->setObjectName(QStringLiteral("Ergebnisbaumaufklappen"));
    // The box shows the setting from the start, so that closing the window without a run keeps it.
    Ergebnisbaumaufklappen->setChecked(Baumaufklappen_gesetzt());
    tipp(zustand, Ergebnisbaumaufklappen, 7616);
    auto* boxen = new QHBoxLayout;
    boxen->addWidget(Ignorieren0);
    boxen->addStretch();
    boxen->addWidget(Ergebnisbaumaufklappen);
    l3->addWidget(Ergebnis, 1);
    l3->addWidget(Fehlerinfo);
    l3->addLayout(boxen);

    bilder_verbinden(Ergebnis);
    connect(Ergebnis, &QTreeWidget::currentItemChanged, this, [this] { knoten_gewaehlt(); });
    connect(Ergebnis, &QTreeWidget::itemDoubleClicked, this, &Pruefung_ergebnisseite::oeffnen);
    connect(Ignorieren0, &QCheckBox::clicked, this, &Pruefung_ergebnisseite::verbergen_geklickt);
    connect(Ergebnisbaumaufklappen, &QCheckBox::clicked, this, &Pruefung_ergebnisseite::aufklappen);
}

void Pruefung_ergebnisseite::leeren()
{
    Ergebnis->clear();
}

void Pruefung_ergebnisseite::zeigen(Pruefung::Ergebnisbaum& ergebnis, bool gelaufen, const QString& eintrag)
{
    Ergebnis->clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(ergebnis.knoten.size());
    for (size_t n = 0; n < ergebnis.knoten.size(); ++n) {
        const Pruefung::Ergebnisknoten& k = ergebnis.knoten[n];
        QTreeWidgetItem* eltern = k.eltern >= 0 && k.eltern < int(items.size()) ? items[size_t(k.eltern)] : nullptr;
        auto* i = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(Ergebnis);
        i->setText(0, k.text);
        i->setData(0, Position, int(n + 1));
        i->setData(0, Bild, k.bild);
        i->setData(0, Qt::UserRole + 2, k.schluessel);
        items.push_back(i);
    }
    for (size_t n = 0; n < items.size(); ++n) {
        items[n]->setExpanded(ergebnis.knoten[n].offen);
        bilder_setzen(items[n]);
    }
    const bool funde = Ergebnis->topLevelItemCount() > 0;
    if (!gelaufen) {
        for (QTreeWidgetItemIterator it(Ergebnis); *it; ++it)
            if (schluessel(*it).trimmed() == eintrag) {
                Ergebnis->setCurrentItem(*it);
                break;
            }
        Ergebnisbaumaufklappen->setEnabled(funde);
        if (!funde)
            Fehlerinfo->setText(T(7613));
        return;
    }
    Fehlerinfo->setText(funde ? QString() : T(7613));
    Ergebnisbaumaufklappen->setEnabled(funde);
    Ergebnisbaumaufklappen->setChecked(Baumaufklappen_gesetzt());
    if (funde)
        aufklappen(Ergebnisbaumaufklappen->isChecked());
    for (size_t n = 0; n < ergebnis.knoten.size(); ++n)
        if (QTreeWidgetItem* i = ergebnisknoten(int(n + 1)))
            ergebnis.knoten[n].offen = i->isExpanded();
}

QTreeWidgetItem* Pruefung_ergebnisseite::ergebnisknoten(int position) const
{
    for (QTreeWidgetItemIterator it(Ergebnis); *it; ++it)
        if ((*it)->data(0, Position).toInt() == position)
            return *it;
    return nullptr;
}

QString Pruefung_ergebnisseite::gewaehlt() const
{
    return schluessel(Ergebnis->currentItem());
}

bool Pruefung_ergebnisseite::aufklappen_gewaehlt() const
{
    return Ergebnisbaumaufklappen->isChecked();
}

void Pruefung_ergebnisseite::aufklappen(bool an)
{
    if (an) {
        Ergebnis->expandAll();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (QTreeWidgetItem* erste = Ergebnis->topLevelItem(0))
            Ergebnis->scrollToItem(erste);
    } else {
        Ergebnis->collapseAll();
    }
    for (QTreeWidgetItemIterator it(Ergebnis); *it; ++it)
        bilder_setzen(*it);
}

void Pruefung_ergebnisseite::knoten_gewaehlt()
{
    QTreeWidgetItem* i = Ergebnis->currentItem();
    Fehlerinfo->setText(i ? Pruefung::Fehlerdetail_holen(i->data(0, Position).toInt()) : QString());
    if (!i || !i->parent()) {
        Ignorieren0->setEnabled(false);
        Ignorieren0->setChecked(false);
    } else if (schluessel(i->parent()).contains(QStringLiteral("Titel"))) {
        Ignorieren0->setEnabled(false);
    } else {
        Ignorieren0->setEnabled(true);
        Ignorieren0->setChecked(Pruefung::Fund_verborgen(m_ignorierdatei, schluessel(i->parent()), schluessel(i)));
    }
}

void Pruefung_ergebnisseite::verbergen_geklickt(bool an)
{
    QTreeWidgetItem* i = Ergebnis->currentItem();
    if (!i || !i->parent())
        return;
    Pruefung::Fund_verbergen(m_ignorierdatei, schluessel(i->parent()), schluessel(i), an);
}

Pruefungform::Pruefungform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent)
    : Datensatzfenster(QStringLiteral("Pruefungform"), parent), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(T(7601));
    startseite_ = new Pruefung_startseite(zustand);
    umfangseite_ = new Pruefung_umfangseite;
    ergebnisseite_ = new Pruefung_ergebnisseite(zustand);
    assistent_bauen();

    // The hidden-findings file of the current database; without it page 1 is not offered.
    const auto& o = m_offen;
    m_ignorierdatei = Pruefung::Ignorierdatei(o.ordner, o.datei);
    ergebnisseite_->setIgnorierdatei(m_ignorierdatei);
    const bool wiederholt = !o.datei.isEmpty() && QFileInfo::exists(ini::resolveFile(m_ignorierdatei));
    Wizard->setSeiteSichtbar(1, wiederholt);
    verbinden();
    Wizard->setAktuelleSeite(wiederholt ? 1 : 2);
    setEnabled(true);
}

void Pruefungform::assistent_bauen()
{
    Wizard = Eingelegter_Assistent(this, 8405);
    Wizard->setKnopftext(Ui::Assistent::Hilfe, T(8406));
    Wizard->setOption(QWizard::HaveHelpButton, false);
    Wizard->setOption(QWizard::NoCancelButton, true);
    Wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    Wizard->seiteHinzufuegen(startseite_);
    Wizard->seiteHinzufuegen(umfangseite_);
    Wizard->seiteHinzufuegen(ergebnisseite_);
    Wizard->setKopf(1, T(7618), T(7619));
    Wizard->setKopf(2, T(7620), T(7621));
    Wizard->setKopf(3, T(7624), T(7625));
    // The finish button closes the window from every page.
    for (int n = 1; n <= 3; ++n)
        Wizard->seite(n)->setFinalPage(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);
}

void Pruefungform::verbinden()
{
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Pruefungform::seite_gezeigt);
    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, [this](int alt, int neu) {
        if (alt == 2 && neu == 3 && !m_laden)
            pruefungen_ausfuehren();
    });
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] {
        // Unloading deletes the window: not inside the wizard's own signal.
        QTimer::singleShot(0, this, [this] {
            entladen();
            if (Hauptrahmen::offen() && Hauptrahmen::offen()->fenster(name()) == this)
                Fenster_entladen(name());
            else
                close();
        });
    });
    connect(ergebnisseite_, &Pruefung_ergebnisseite::oeffnen, this, &Pruefungform::Datensatz_oeffnen);
}

Pruefungform::~Pruefungform()
{
    entladen();
}

bool Pruefungform::maximiert() const
{
    if (auto* r = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return r->isMaximized();
    return isMaximized();
}

void Pruefungform::seite_gezeigt(int seite)
{
    Wizard->setKnopftext(Ui::Assistent::Weiter, T(8401));
    if (seite == 2) {
        Wizard->setKnopftext(Ui::Assistent::Weiter, T(7622));
        if (!m_erstanzeige && maximiert()) {
            QApplication::processEvents();
            umfangseite_->alle_ankreuzen();
            m_erstanzeige = true;
        }
    }
}

void Pruefungform::pruefungen_ausfuehren()
{
    ergebnisseite_->leeren();
    umfangseite_->fokus();
    db::Database* d = m_offen.kd.get();
    if (d && d->isOpen()) {
        Fensterbericht b(m_ergebnis, m_ignorierdatei, startseite_->verborgene_melden(), *umfangseite_);
        b.proband = Startperson();
        sys::BusyCursor sanduhr;
        try {
            Pruefung::Pruefungen_ausfuehren(*d, b);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        }
        umfangseite_->fertig();
    } else {
        m_ergebnis.leeren();
    }
    ergebnisseite_->zeigen(m_ergebnis, true);
    Pruefung::Ergebnis_speichern(Pruefung::Ergebnisdatei(), m_ergebnis);
    Ui::ask(T(7608), Ui::OK, Ui::Information, m_zustand.titel);
}

void Pruefungform::Datensatz_oeffnen()
{
    const auto z = Pruefung::Sprungziel_fuer(ergebnisseite_->gewaehlt());
    if (!z)
        return;
    if (sprung())
        sprung()(*z);
    else
        Fenster_aufrufen(z->fenster, z->seite, z->satz, 0);
}

void Pruefungform::Form_Activate()
{
    const QString datei = Pruefung::Ergebnisdatei();
    if (QFile::exists(datei)) {
        Pruefung::Ergebnis_laden(datei, m_ergebnis);
        ergebnisseite_->zeigen(m_ergebnis, false,
                               INI::lesen(QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), QStringLiteral("0")));
        // Passing page 2 on the way runs nothing.
        m_laden = true;
        Wizard->setAktuelleSeite(3);
        m_laden = false;
    } else {
        Navigation_speichern(m_offen, T(7601), name(), Wizard->aktuelleSeite(), 0, 0);
    }
    // The window fills the main window; queued, since activation runs while it is being shown.
    QTimer::singleShot(0, this, [this] {
        m_rahmenwechsel = true;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
        else if (isWindow())
            showMaximized();
        m_rahmenwechsel = false;
        // Page 2 shown before the window was maximised gets its first display now.
        if (Wizard->aktuelleSeite() == 2)
            seite_gezeigt(2);
    });
    unsetCursor();
}

void Pruefungform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    if (!m_rahmenwechsel)
        Form_Activate();
}

void Pruefungform::entladen()
{
    if (m_entladen)
        return;
    m_entladen = true;
    const QString ini = Programm::programmIni();
    INI::ini_schreiben(ini, QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), ergebnisseite_->gewaehlt().trimmed());
    INI::ini_schreiben(ini, QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"),
                       Pruefung::Nummerntext(ergebnisseite_->aufklappen_gewaehlt() ? 1 : 0));
    // Once unloaded the window has no frame; its place was stored before.
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Pruefungform::closeEvent(QCloseEvent* e)
{
    entladen();
    Datensatzfenster::closeEvent(e);
}

void Pruefungfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Fenster_registrieren(QStringLiteral("Pruefungform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Pruefungform(*z, *o); });
}

}  // namespace ZIVIR1
