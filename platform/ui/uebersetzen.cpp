// Window translation covers these widget kinds:
//   window                caption := text of its Tag
//   QGroupBox, QLabel     caption := text of the Tag; tooltip rule
//   QMenu / QAction       a caption holding a number other than 0 becomes its text
//   QTabWidget, QTabBar   each tab: caption := text of the tab's data (QTabBar::tabData); tooltip rule
//   QToolBar              each action: caption := text of the action's Tag; tooltip rule; entries of
//                         its drop-down menus (of actions and of tool buttons): text of the entry's
//                         Tag only, so a list entry such as "200%" keeps its caption
//   QStatusBar            each panel: tooltip rule only
//   QTreeWidget, QTableWidget  column headings := text of the heading's Tag (header data, Qt::UserRole);
//                         tooltip rule
//   Uebersetzbar          translates itself (wizard and wizard pages)
//   QTimer etc.           nothing (no widgets)
//   any other widget      Tag > 0: its "text" (buttons, check boxes, line edits); tooltip rule
// Tooltip rule: with short help on, or in the main window, a tooltip that holds a number > 0 becomes
// its text; otherwise the tooltip is cleared. The number is kept in "TipTag", so a later translation
// (language switch) finds it again.
#include "uebersetzen.h"
#include "ui.h"

#include "base/programm.h"
#include "base/sprachemodul.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

namespace Ui {

using Sprachemodul::Text_holen;

namespace {

// Leading whole number of a text, for captions like "4032 Kekule 1 Ahne".
bool fuehrendeZahl(const QString& s, int& zahl)
{
    const QString t = s.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const int start = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == start)
        return false;
    bool ok = false;
    zahl = t.left(i).toInt(&ok);
    return ok;
}

int tagVon(const QObject* o, const char* name = "Tag")
{
    const QVariant v = o->property(name);
    if (!v.isValid())
        return 0;
    int n = 0;
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toInt();
    return fuehrendeZahl(v.toString(), n) ? n : 0;
}

bool tipsAn(const QWidget* fenster)
{
    return Programm::zustand().kurzhilfe == 1 || istHauptfenster(fenster);
}

// Tooltip rule over a getter and setter.
template <typename Get, typename Set>
void tooltipRegel(QObject* traeger, bool an, Get get, Set set, const QByteArray& merker = "TipTag")
{
    int nr = tagVon(traeger, merker.constData());
    if (nr == 0) {
        int n = 0;
        if (fuehrendeZahl(get(), n) && n > 0) {
            nr = n;
            traeger->setProperty(merker.constData(), nr);
        }
    }
    // A tool tip has no access key: the caption's "&&" is the one "&" it shows.
    if (an && nr > 0)
        set(Text_holen(nr).replace(QStringLiteral("&&"), QStringLiteral("&")));
    else
        set(QString());
}

void tooltipWidget(QWidget* w, bool an)
{
    tooltipRegel(
        w, an, [w] { return w->toolTip(); }, [w](const QString& s) { w->setToolTip(s); });
}

void tooltipAction(QAction* a, bool an)
{
    tooltipRegel(
        a, an, [a] { return a->toolTip() == a->text() ? QString() : a->toolTip(); }, [a](const QString& s) { a->setToolTip(s); });
}

void menueUebersetzen(QMenu* m)
{
    for (QAction* a : m->actions()) {
        int nr = tagVon(a, "CaptionTag");
        if (nr == 0) {
            int n = 0;
            if (fuehrendeZahl(a->text(), n) && n != 0) {
                nr = n;
                a->setProperty("CaptionTag", nr);
            }
        }
        if (nr != 0)
            a->setText(Text_holen(nr));
    }
}

// Entries of a tool bar drop-down: only an entry with a Tag is translated.
void dropdownUebersetzen(QMenu* m)
{
    for (QAction* e : m->actions())
        if (e->property("Tag").isValid())
            e->setText(Text_holen(tagVon(e)));
}

// The drop-down list of a tool button follows the tool bar rule, not the menu rule.
bool istDropdown(const QMenu* m)
{
    return qobject_cast<const QToolButton*>(m->parent()) != nullptr;
}

void kopfzeileUebersetzen(QTreeWidget* t)
{
    QTreeWidgetItem* h = t->headerItem();
    for (int c = 0; h && c < t->columnCount(); ++c) {
        const int nr = h->data(c, Qt::UserRole).toInt();
        if (nr > 0)
            h->setText(c, Text_holen(nr));
    }
}

void kopfzeileUebersetzen(QTableWidget* t)
{
    for (int c = 0; c < t->columnCount(); ++c) {
        QTableWidgetItem* h = t->horizontalHeaderItem(c);
        if (!h)
            continue;
        const int nr = h->data(Qt::UserRole).toInt();
        if (nr > 0)
            h->setText(Text_holen(nr));
    }
}

void tabsUebersetzen(QTabBar* bar, bool an)
{
    for (int i = 0; i < bar->count(); ++i) {
        const int nr = bar->tabData(i).toInt();
        if (nr > 0)
            bar->setTabText(i, Text_holen(nr));
        tooltipRegel(
            bar, an, [bar, i] { return bar->tabToolTip(i); }, [bar, i](const QString& s) { bar->setTabToolTip(i, s); },
            QByteArray("TabTipTag") + QByteArray::number(i));
    }
}

void steuerelementUebersetzen(QWidget* w, bool an)
{
    if (auto* u = dynamic_cast<Uebersetzbar*>(w)) {
        u->uebersetzen([](int n) { return Text_holen(n); });
        return;
    }
    const int tag = tagVon(w);
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (w->property("Tag").isValid())
            g->setTitle(Text_holen(tag));
        tooltipWidget(w, an);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (w->property("Tag").isValid()) {
            // A label that names no field shows its access-key marks as typed: they go ("&&" stays one "&").
            const QString t = Text_holen(tag);
            l->setText(l->buddy() || Qt::mightBeRichText(t) ? t : ohneKuerzel(t));
        }
        tooltipWidget(w, an);
    } else if (auto* m = qobject_cast<QMenu*>(w)) {
        if (istDropdown(m))
            dropdownUebersetzen(m);
        else
            menueUebersetzen(m);
    } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
        for (QAction* a : mb->actions()) {
            int nr = tagVon(a, "CaptionTag");
            int n = 0;
            if (nr == 0 && fuehrendeZahl(a->text(), n) && n != 0)
                a->setProperty("CaptionTag", nr = n);
            if (nr != 0)
                a->setText(Text_holen(nr));
        }
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        tabsUebersetzen(tw->tabBar(), an);
    } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
        if (!qobject_cast<QTabWidget*>(tb->parentWidget()))
            tabsUebersetzen(tb, an);
    } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            if (a->property("Tag").isValid())
                a->setText(Text_holen(tagVon(a)));
            tooltipAction(a, an);
            if (QMenu* m = a->menu())
                dropdownUebersetzen(m);
        }
    } else if (auto* sb = qobject_cast<QStatusBar*>(w)) {
        for (QWidget* panel : sb->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            tooltipWidget(panel, an);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        kopfzeileUebersetzen(tree);
        tooltipWidget(w, an);
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
        kopfzeileUebersetzen(table);
        tooltipWidget(w, an);
    } else {
        if (tag > 0) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(Text_holen(tag));
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(Text_holen(tag));
        }
        tooltipWidget(w, an);
    }
}

bool gehoertZuToolbar(QWidget* w)
{
    // The buttons inside a tool bar are translated through its actions.
    return qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget());
}

}  // namespace

void Formular_uebersetzen(QWidget* fenster)
{
    if (!fenster)
        return;
    fenster->setCursor(Qt::WaitCursor);
    if (fenster->property("Tag").isValid())
        fenster->setWindowTitle(Text_holen(tagVon(fenster)));
    const bool an = tipsAn(fenster);
    const QList<QWidget*> kinder = fenster->findChildren<QWidget*>();
    for (QWidget* w : kinder) {
        if (gehoertZuToolbar(w))
            continue;
        steuerelementUebersetzen(w, an);
    }
    // Menus of a main window's menu bar are separate widgets but still children: covered above.
}

bool istHauptfenster(const QWidget* fenster)
{
    return fenster && fenster->objectName() == QLatin1String("Container");
}

}  // namespace Ui
