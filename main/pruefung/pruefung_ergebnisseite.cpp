/*
 * Fills a tree widget from a result tree and shows the selected node's detail text and hidden
 * mark. Each item made by zeigen() carries its node's key and its position, index + 1; the
 * position leads to the detail text, the key together with the parent's key to the entry in the
 * hidden-findings file. Selecting a node runs knoten_gewaehlt(), clicking the hide box
 * verbergen_geklickt(). Both use m_ignorierdatei, so setIgnorierdatei() has to come before the
 * first selection, including the one zeigen() can make itself.
 */
#include "pruefung_ergebnisseite.h"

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

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QWizardPage>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

QString schluessel(const QTreeWidgetItem* i)
{
    return i ? i->data(0, Qt::UserRole + 2).toString() : QString();
}

// [Ereignisse] Baumaufklappen: the result tree is expanded after a run.
bool Baumaufklappen_gesetzt()
{
    // Only the exact text "1" counts as set; with another value the tree is collapsed after a run.
    return INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"), QStringLiteral("1")) == QLatin1String("1");
}

}  // namespace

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
    Pruefungsseiten::tipp(zustand, Fehlerinfo, 7607);
    Ignorieren0 = new QCheckBox(T(7611));
    Ignorieren0->setObjectName(QStringLiteral("Ignorieren(0)"));
    Ignorieren0->setEnabled(false);
    Pruefungsseiten::tipp(zustand, Ignorieren0, 7612);
    Ergebnisbaumaufklappen = new QCheckBox(T(7615));
    Ergebnisbaumaufklappen->setObjectName(QStringLiteral("Ergebnisbaumaufklappen"));
    // The box shows the setting from the start, so that closing the window without a run keeps it.
    Ergebnisbaumaufklappen->setChecked(Baumaufklappen_gesetzt());
    Pruefungsseiten::tipp(zustand, Ergebnisbaumaufklappen, 7616);
    auto* boxen = new QHBoxLayout;
    boxen->addWidget(Ignorieren0);
    boxen->addStretch();
    boxen->addWidget(Ergebnisbaumaufklappen);
    l3->addWidget(Ergebnis, 1);
    l3->addWidget(Fehlerinfo);
    l3->addLayout(boxen);

    Pruefungsseiten::bilder_verbinden(Ergebnis);
    connect(Ergebnis, &QTreeWidget::currentItemChanged, this, [this] { knoten_gewaehlt(); });
    connect(Ergebnis, &QTreeWidget::itemDoubleClicked, this, &Pruefung_ergebnisseite::oeffnen);
    // clicked comes from the user, not from setChecked(), so showing a finding's state in the box
    // does not write it back to the file.
    connect(Ignorieren0, &QCheckBox::clicked, this, &Pruefung_ergebnisseite::verbergen_geklickt);
    connect(Ergebnisbaumaufklappen, &QCheckBox::clicked, this, &Pruefung_ergebnisseite::aufklappen);
}

void Pruefung_ergebnisseite::leeren()
{
    Ergebnis->clear();
}

// A loaded tree keeps its stored open states. After a run the expand setting overrules them and
// the outcome is written into ergebnis, which is why it is not const.
void Pruefung_ergebnisseite::zeigen(Pruefung::Ergebnisbaum& ergebnis, bool gelaufen, const QString& eintrag)
{
    Ergebnis->clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(ergebnis.knoten.size());
    for (size_t n = 0; n < ergebnis.knoten.size(); ++n) {
        const Pruefung::Ergebnisknoten& k = ergebnis.knoten[n];
        // A parent has to stand before its children, as its index is accepted only if that item
        // already exists. Node 5 with parent 2 hangs under item 2; with parent 5, 7 or -1 it
        // becomes a root.
        QTreeWidgetItem* eltern = k.eltern >= 0 && k.eltern < int(items.size()) ? items[size_t(k.eltern)] : nullptr;
        auto* i = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(Ergebnis);
        i->setText(0, k.text);
        i->setData(0, Pruefungsseiten::Position, int(n + 1));
        i->setData(0, Pruefungsseiten::Bild, k.bild);
        i->setData(0, Qt::UserRole + 2, k.schluessel);
        items.push_back(i);
    }
    for (size_t n = 0; n < items.size(); ++n) {
        items[n]->setExpanded(ergebnis.knoten[n].offen);
        Pruefungsseiten::bilder_setzen(items[n]);
    }
    const bool funde = Ergebnis->topLevelItemCount() > 0;
    if (!gelaufen) {
        // The first node whose key matches is taken. Keys are trimmed here, so eintrag must come
        // without outer blanks. Selecting the node runs knoten_gewaehlt(), which fills the detail
        // text and sets the hide box.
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
    // setChecked() emits no clicked signal, so the expanding or collapsing has to be called here.
    if (funde)
        aufklappen(Ergebnisbaumaufklappen->isChecked());
    // Has to follow aufklappen(), which changes the open states; read earlier, the old ones would
    // be stored.
    for (size_t n = 0; n < ergebnis.knoten.size(); ++n)
        if (QTreeWidgetItem* i = ergebnisknoten(int(n + 1)))
            ergebnis.knoten[n].offen = i->isExpanded();
}

QTreeWidgetItem* Pruefung_ergebnisseite::ergebnisknoten(int position) const
{
    for (QTreeWidgetItemIterator it(Ergebnis); *it; ++it)
        if ((*it)->data(0, Pruefungsseiten::Position).toInt() == position)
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
        // Lets pending layout and painting run before the scrolling; user input is held back so
        // that no click is handled in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (QTreeWidgetItem* erste = Ergebnis->topLevelItem(0))
            Ergebnis->scrollToItem(erste);
    } else {
        Ergebnis->collapseAll();
    }
    for (QTreeWidgetItemIterator it(Ergebnis); *it; ++it)
        Pruefungsseiten::bilder_setzen(*it);
}

void Pruefung_ergebnisseite::knoten_gewaehlt()
{
    QTreeWidgetItem* i = Ergebnis->currentItem();
    Fehlerinfo->setText(i ? Pruefung::Fehlerdetail_holen(i->data(0, Pruefungsseiten::Position).toInt()) : QString());
    // The parent tells what is selected: a root has none, a check node such as " 7701Pruefen" sits
    // under " 7700Titel", and a finding sits under a check. Only a finding can be hidden, so the
    // box is enabled for that case alone.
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
    // The same section and entry that knoten_gewaehlt() looks up, so the mark shows again when the
    // finding is next selected. The item itself stays in the tree.
    Pruefung::Fund_verbergen(m_ignorierdatei, schluessel(i->parent()), schluessel(i), an);
}

}  // namespace ZIVIR1
