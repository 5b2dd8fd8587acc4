/*
 * Shows the checks as a tree with tick boxes and follows a run with a progress bar. m_pruefbaum
 * holds the tick states and m_umfangitems the widget items, in the same order and number, so one
 * index serves both. A user's tick goes through umfang_geaendert() into m_pruefbaum, where
 * Pruefbaum_ankreuzen() may change related nodes, and from there back to the boxes.
 */
#include "pruefung_umfangseite.h"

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
#include <QStyle>
#include <QTimer>
#include <QWizardPage>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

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
        // The parent's item is looked up by index, so a title has to stand before its checks.
        auto* i = k.eltern < 0 ? new QTreeWidgetItem(Umfang) : new QTreeWidgetItem(m_umfangitems[size_t(k.eltern)]);
        i->setText(0, k.text);
        // The size before push_back is the item's own index, counted from 0, unlike the result
        // page's positions, which start at 1.
        i->setData(0, Pruefungsseiten::Position, int(m_umfangitems.size()));
        i->setData(0, Qt::UserRole + 2, k.schluessel);
        i->setData(0, Pruefungsseiten::Bild, k.bild);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(0, Qt::Unchecked);
        Pruefungsseiten::bilder_setzen(i);
        m_umfangitems.push_back(i);
    }
    Umfang->expandAll();
    // Connected after the filling, so that the check states set above do not call
    // umfang_geaendert().
    connect(Umfang, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int) { umfang_geaendert(i); });
    Pruefungsseiten::bilder_verbinden(Umfang);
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
    const int n = item->data(0, Pruefungsseiten::Position).toInt();
    const bool an = item->checkState(0) == Qt::Checked;
    // itemChanged also comes for changes other than the tick, such as an icon; those end here
    // because the state is the same.
    if (n < 0 || n >= int(m_pruefbaum.size()) || m_pruefbaum[size_t(n)].angekreuzt == an)
        return;
    Pruefung::Pruefbaum_ankreuzen(m_pruefbaum, n, an);
    // One click can change several nodes: ticking a title with three checks sets four boxes. The
    // signals are blocked so that these do not call umfang_geaendert() again.
    const bool alt = Umfang->blockSignals(true);
    for (size_t i = 0; i < m_pruefbaum.size(); ++i)
        m_umfangitems[i]->setCheckState(0, m_pruefbaum[i].angekreuzt ? Qt::Checked : Qt::Unchecked);
    Umfang->blockSignals(alt);
}

void Pruefung_umfangseite::bereich(qint64 h)
{
    // The bar counts in int, so a maximum of 3000000000 is cut to 2147483647.
    Fortschritt->setRange(0, int(std::min<qint64>(h, std::numeric_limits<int>::max())));
    Fortschritt->setValue(0);
}

// With a maximum of 1000 the bar moves at 0, 256, 512, 768 and 1000.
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
    // Fills the bar even if the last value reported lay below the maximum.
    Fortschritt->setValue(Fortschritt->maximum());
}

void Pruefung_umfangseite::fokus()
{
    Umfang->setFocus();
}

}  // namespace ZIVIR1
