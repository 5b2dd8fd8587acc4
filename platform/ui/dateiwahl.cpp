/*
 * Keeps a drive box, a folder tree and a file list on one folder. Choices in the drive box or the
 * tree lead to setOrdner(), which checks the folder, moves all three lists and then emits
 * ordnerGewechselt. The chosen file name is kept apart from the list, so auswaehlen() can look for
 * it again after each refill. The constructor must build the three lists before it lays them out
 * and connects them.
 */
#include "dateiwahl.h"

#include "dateisymbole.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStorageInfo>
#include <QTreeView>

namespace Ui {

namespace {

QLabel* beschriftung(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

Dateiwahl::Dateiwahl(const QString& laufwerktext, const QString& ordnertext, const QString& dateientext, const QString& muster,
                     QWidget* parent)
    : QWidget(parent), m_muster(muster)
{
    // The lists are made without a parent; the grid layout in anordnen() gives them to this
    // widget. verbinden() comes last because it needs the model and all three lists.
    laufwerke_bauen(laufwerktext);
    ordner_bauen(ordnertext);
    Dateien = new QListWidget;
    Dateien->setObjectName(QStringLiteral("Dateien"));
    Dateien->setAccessibleName(QString(dateientext).remove(QLatin1Char('&')));
    anordnen(laufwerktext, ordnertext, dateientext);
    verbinden();
}

void Dateiwahl::laufwerke_bauen(const QString& laufwerktext)
{
    Laufwerk = new QComboBox;
    Laufwerk->setObjectName(QStringLiteral("Laufwerk"));
    Laufwerk->setAccessibleName(QString(laufwerktext).remove(QLatin1Char('&')));
    QStringList wurzeln;
    // Several mounts can report the same root, so each root is taken once; volumes that are not
    // ready are left out.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !wurzeln.contains(v.rootPath()))
            wurzeln << v.rootPath();
    wurzeln.sort();
    // The shown text has the system's separators, while the item data keeps Qt's form, which
    // findData() in setOrdner() compares with QStorageInfo's root path.
    for (const QString& w : wurzeln)
        Laufwerk->addItem(QDir::toNativeSeparators(w), w);
}

void Dateiwahl::ordner_bauen(const QString& ordnertext)
{
    m_modell = new QFileSystemModel(this);
    namenssymbole(*m_modell);
    // Files are left out of the tree; the list beside it reads them by itself in setOrdner().
    m_modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_modell->setRootPath(QString());
    Verzeichnisse = new QTreeView;
    Verzeichnisse->setObjectName(QStringLiteral("Verzeichnisse"));
    Verzeichnisse->setAccessibleName(QString(ordnertext).remove(QLatin1Char('&')));
    Verzeichnisse->setModel(m_modell);
    // Column 0 is the name; the model's further columns are hidden.
    for (int c = 1; c < m_modell->columnCount(); ++c)
        Verzeichnisse->hideColumn(c);
    Verzeichnisse->setHeaderHidden(true);
}

void Dateiwahl::anordnen(const QString& laufwerktext, const QString& ordnertext, const QString& dateientext)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(beschriftung(laufwerktext, Laufwerk), 0, 0);
    g->addWidget(Laufwerk, 1, 0);
    g->addWidget(beschriftung(ordnertext, Verzeichnisse), 2, 0);
    g->addWidget(Verzeichnisse, 3, 0);
    g->addWidget(beschriftung(dateientext, Dateien), 0, 1);
    // The file list spans rows 1 to 3, level with the drive box, the folder label and the tree.
    g->addWidget(Dateien, 1, 1, 3, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
}

void Dateiwahl::verbinden()
{
    // the model reads folders on a thread of its own: the current folder is shown once it is read
    connect(m_modell, &QFileSystemModel::directoryLoaded, this,
            [this] { Verzeichnisse->scrollTo(Verzeichnisse->currentIndex(), QAbstractItemView::PositionAtCenter); });
    // activated comes only from the user's choice, so the setCurrentIndex() in setOrdner() does
    // not call back into setLaufwerk().
    connect(Laufwerk, &QComboBox::activated, this, &Dateiwahl::setLaufwerk);
    connect(Verzeichnisse, &QTreeView::clicked, this, [this](const QModelIndex& i) { setOrdner(m_modell->filePath(i)); });
    // clicked covers the single mouse click, activated the keyboard.
    connect(Verzeichnisse, &QTreeView::activated, this, [this](const QModelIndex& i) { setOrdner(m_modell->filePath(i)); });
    connect(Dateien, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { klicken(it->text()); });
}

// An empty or missing folder returns false before anything is touched, so the lists and m_ordner
// keep the last valid folder.
bool Dateiwahl::setOrdner(const QString& ordner)
{
    const QFileInfo fi(ordner);
    if (ordner.isEmpty() || !fi.isDir())
        return false;
    m_ordner = QDir::cleanPath(fi.absoluteFilePath());
    // the drive of the folder
    const QString wurzel = QStorageInfo(m_ordner).rootPath();
    int i = Laufwerk->findData(wurzel);
    // A volume mounted after the box was filled is added at its end, outside the sorted order.
    if (i < 0) {
        Laufwerk->addItem(QDir::toNativeSeparators(wurzel), wurzel);
        i = Laufwerk->count() - 1;
    }
    Laufwerk->setCurrentIndex(i);
    const QModelIndex idx = m_modell->index(m_ordner);
    // Walks from the folder up through its parents, so that every level above it is open and it
    // can be seen.
    for (QModelIndex o = idx; o.isValid(); o = o.parent())
        Verzeichnisse->expand(o);
    Verzeichnisse->setCurrentIndex(idx);
    Verzeichnisse->scrollTo(idx, QAbstractItemView::PositionAtCenter);
    Dateien->clear();
    // QDir ignores case in name patterns unless told otherwise, so "*.KD" also lists "a.kd". The
    // list must be filled before auswaehlen() searches it.
    Dateien->addItems(QDir(m_ordner).entryList({m_muster}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    auswaehlen();
    emit ordnerGewechselt(m_ordner);
    return true;
}

// A name that is not listed is kept and becomes selected once a folder containing it is shown. No
// signal is emitted, unlike in klicken().
void Dateiwahl::setGewaehlt(const QString& datei)
{
    m_gewaehlt = datei;
    auswaehlen();
}

// The old selection goes first, so when the name is empty or not in this folder no other file
// looks chosen.
void Dateiwahl::auswaehlen()
{
    Dateien->clearSelection();
    Dateien->setCurrentItem(nullptr);
    if (m_gewaehlt.isEmpty())
        return;
    for (int i = 0; i < Dateien->count(); ++i)
        if (Dateien->item(i)->text().compare(m_gewaehlt, Qt::CaseInsensitive) == 0) {
            Dateien->setCurrentRow(i);
            return;
        }
}

void Dateiwahl::setLaufwerk(int index)
{
    if (index >= 0 && index < Laufwerk->count())
        setOrdner(Laufwerk->itemData(index).toString());
}

// The name is stored before the signal, so a listener that asks gewaehlt() gets the new one.
void Dateiwahl::klicken(const QString& datei)
{
    m_gewaehlt = datei;
    auswaehlen();
    emit dateiGeklickt(datei);
}

QStringList Dateiwahl::dateien() const
{
    QStringList r;
    for (int i = 0; i < Dateien->count(); ++i)
        r << Dateien->item(i)->text();
    return r;
}

}  // namespace Ui
