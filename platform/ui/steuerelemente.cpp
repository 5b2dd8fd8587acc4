#include "steuerelemente.h"

#include <QBrush>
#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QPointer>
#include <QResizeEvent>

namespace Ui {

// ---- changed flag ----

void Aenderungsflag::setzen(bool an)
{
    if (an == m_gesetzt)
        return;
    m_gesetzt = an;
    emit geaendert(an);
}

void Aenderungsflag::binden(QWidget* knopf)
{
    QPointer<QWidget> k(knopf);
    knopf->setEnabled(m_gesetzt);
    connect(this, &Aenderungsflag::geaendert, knopf, [k](bool an) {
        if (k)
            k->setEnabled(an);
    });
}

// ---- outlook bar ----

OutlookBar::OutlookBar(QWidget* parent) : QToolBox(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumSize(Breite, 100);
}

QSize OutlookBar::sizeHint() const
{
    return QSize(Breite, QToolBox::sizeHint().height());
}

void OutlookBar::leeren()
{
    while (count() > 0) {
        QWidget* w = widget(0);
        removeItem(0);
        delete w;
    }
}

int OutlookBar::gruppeHinzufuegen(const QString& titel)
{
    auto* l = new QListWidget;
    l->setViewMode(QListView::IconMode);
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(false);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setMovement(QListView::Static);
    l->setIconSize(QSize(32, 32));
    // Room for the longest caption ("Schnellerfassung") beside the scroll bar.
    l->setGridSize(QSize(Breite - 24, 64));
    l->setWordWrap(true);
    l->setResizeMode(QListView::Adjust);
    const int g = addItem(l, titel);
    connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* it) {
        const int gr = indexOf(l);
        emit eintragGeklickt(gr, l->row(it), it->data(Qt::UserRole).toString());
    });
    // Seen on the viewport: a click may refill the bar, so that the list under the pointer at the
    // second click is not the one that saw the first.
    l->viewport()->installEventFilter(this);
    return g;
}

bool OutlookBar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int g = 0; g < count(); ++g) {
            QListWidget* l = liste(g);
            if (!l || l->viewport() != o)
                continue;
            if (QListWidgetItem* it = l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
                emit eintragDoppelgeklickt(g, l->row(it), it->data(Qt::UserRole).toString());
            break;
        }
    return QToolBox::eventFilter(o, e);
}

QListWidget* OutlookBar::liste(int gruppe) const
{
    return qobject_cast<QListWidget*>(widget(gruppe));
}

void OutlookBar::eintragHinzufuegen(int gruppe, const QString& titel, const QIcon& icon, const QString& schluessel,
                                    const QString& sprechblase)
{
    QListWidget* l = liste(gruppe);
    if (!l)
        return;
    auto* it = new QListWidgetItem(icon, titel, l);
    // The grid grows with the tallest caption (a name with its dates wraps onto several lines).
    const QSize raster = l->gridSize();
    const int textHoehe = l->fontMetrics()
                              .boundingRect(QRect(0, 0, raster.width() - 8, 10000), Qt::AlignHCenter | Qt::TextWordWrap, titel)
                              .height();
    if (l->iconSize().height() + textHoehe + 12 > raster.height())
        l->setGridSize(QSize(raster.width(), l->iconSize().height() + textHoehe + 12));
    it->setData(Qt::UserRole, schluessel);
    it->setTextAlignment(Qt::AlignHCenter);
    if (!sprechblase.isEmpty())
        it->setToolTip(sprechblase);
}

int OutlookBar::eintraganzahl(int gruppe) const
{
    QListWidget* l = liste(gruppe);
    return l ? l->count() : 0;
}

QString OutlookBar::schluessel(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->data(Qt::UserRole).toString() : QString();
}

QString OutlookBar::beschriftung(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->text() : QString();
}

QString OutlookBar::sprechblase(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->toolTip() : QString();
}

QIcon OutlookBar::icon(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->icon() : QIcon();
}

void OutlookBar::klicken(int gruppe, int eintrag)
{
    if (!isEnabled())
        return;
    QListWidget* l = liste(gruppe);
    if (l && l->item(eintrag))
        emit eintragGeklickt(gruppe, eintrag, schluessel(gruppe, eintrag));
}

// ---- toolbar ----

Werkzeugleiste::Werkzeugleiste(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QToolButton* Werkzeugleiste::knopfHinzufuegen(const QString& schluessel, const QIcon& icon, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(schluessel);
    b->setIcon(icon);
    b->setText(text);
    b->setAutoRaise(true);
    auto* m = new QMenu(b);
    b->setMenu(m);
    b->setPopupMode(QToolButton::DelayedPopup);
    b->setProperty("Stil", 2);
    QAction* a = addWidget(b);
    b->setProperty("Aktion", QVariant::fromValue<QObject*>(a));
    connect(b, &QToolButton::clicked, this, [this, schluessel] { emit knopfGeklickt(schluessel); });
    connect(m, &QMenu::triggered, this, [this, schluessel](QAction* e) {
        emit listeGeklickt(schluessel, e->data().toString());
    });
    m_knoepfe.insert(schluessel, b);
    return b;
}

QToolButton* Werkzeugleiste::knopf(const QString& schluessel) const { return m_knoepfe.value(schluessel); }

void Werkzeugleiste::setAktiv(const QString& schluessel, bool an)
{
    if (QToolButton* b = knopf(schluessel))
        b->setEnabled(an);
}

bool Werkzeugleiste::aktiv(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    return b && b->isEnabled();
}

void Werkzeugleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QToolButton* b = knopf(schluessel))
        if (auto* a = qobject_cast<QAction*>(b->property("Aktion").value<QObject*>()))
            a->setVisible(an);
}

bool Werkzeugleiste::sichtbar(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    if (!b)
        return false;
    auto* a = qobject_cast<QAction*>(b->property("Aktion").value<QObject*>());
    return a && a->isVisible();
}

void Werkzeugleiste::setTooltip(const QString& schluessel, const QString& text)
{
    if (QToolButton* b = knopf(schluessel))
        b->setToolTip(text);
}

void Werkzeugleiste::setStil(const QString& schluessel, int s)
{
    if (QToolButton* b = knopf(schluessel)) {
        b->setProperty("Stil", s);
        b->setPopupMode(s == 5 ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        if (s != 5)
            b->menu()->clear();
        // The button keeps its old size and look until told: the split arrow would show only on hover.
        QEvent stil(QEvent::StyleChange);
        QCoreApplication::sendEvent(b, &stil);
        b->updateGeometry();
        b->update();
    }
}

int Werkzeugleiste::stil(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    return b ? b->property("Stil").toInt() : 0;
}

void Werkzeugleiste::listeLeeren(const QString& schluessel)
{
    if (QToolButton* b = knopf(schluessel))
        b->menu()->clear();
}

void Werkzeugleiste::listeHinzufuegen(const QString& schluessel, const QString& eintrag, const QString& text)
{
    QToolButton* b = knopf(schluessel);
    if (!b)
        return;
    QAction* a = text == QLatin1String("-") ? b->menu()->addSeparator() : b->menu()->addAction(text);
    a->setData(eintrag);
}

std::vector<std::pair<QString, QString>> Werkzeugleiste::liste(const QString& schluessel) const
{
    std::vector<std::pair<QString, QString>> v;
    if (QToolButton* b = knopf(schluessel))
        for (QAction* a : b->menu()->actions())
            v.emplace_back(a->data().toString(), a->isSeparator() ? QStringLiteral("-") : a->text());
    return v;
}

void Werkzeugleiste::klicken(const QString& schluessel)
{
    if (QToolButton* b = knopf(schluessel); b && b->isEnabled())
        emit knopfGeklickt(schluessel);
}

void Werkzeugleiste::listeKlicken(const QString& schluessel, const QString& eintrag)
{
    if (knopf(schluessel))
        emit listeGeklickt(schluessel, eintrag);
}

// ---- status bar ----

Statusleiste::Statusleiste(QWidget* parent) : QStatusBar(parent) {}

void Statusleiste::panelHinzufuegen(const QString& schluessel, int breite, const QString& name)
{
    auto* p = new QToolButton(this);
    p->setObjectName(schluessel);
    if (!name.isEmpty()) {
        p->setToolTip(name);
        p->setAccessibleName(name);
    }
    p->setAutoRaise(true);
    p->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (breite > 0)
        p->setMinimumWidth(breite);
    addPermanentWidget(p, breite > 0 ? 0 : 1);
    connect(p, &QToolButton::clicked, this, [this, schluessel] { emit panelGeklickt(schluessel); });
    m_panels.insert(schluessel, p);
    m_sichtbar.insert(schluessel, true);
}

QToolButton* Statusleiste::panel(const QString& schluessel) const { return m_panels.value(schluessel); }

void Statusleiste::setText(const QString& schluessel, const QString& text)
{
    if (QToolButton* p = panel(schluessel))
        p->setText(text);
}

QString Statusleiste::text(const QString& schluessel) const
{
    QToolButton* p = panel(schluessel);
    return p ? p->text() : QString();
}

void Statusleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QToolButton* p = panel(schluessel)) {
        p->setVisible(an);
        m_sichtbar[schluessel] = an;
    }
}

bool Statusleiste::sichtbar(const QString& schluessel) const { return m_sichtbar.value(schluessel, false); }

// ---- menu bar ----

namespace {

// The platform's colours, with the grey background of styles 0 and 1 (&HE0E0E0 = 14737632).
QPalette menuefarben(const QWidget* w, bool grau)
{
    QPalette p = w->style()->standardPalette();
    if (grau) {
        const QColor farbe(0xE0, 0xE0, 0xE0);
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::Button, farbe);
    }
    return p;
}

}  // namespace

Menueleiste::Menueleiste(QMenuBar* leiste) : QObject(leiste), m_leiste(leiste) {}

QMenu* Menueleiste::neuesMenue(const QString& titel)
{
    auto* m = new QMenu(titel, m_leiste);
    aussehen(m);
    return m;
}

void Menueleiste::aussehen(QMenu* m) const
{
    m->setToolTipsVisible(m_hilfezeit > 0);
    m->setPalette(menuefarben(m_leiste, m_grau));
}

void Menueleiste::setStil(int stil)
{
    if (stil < 0 || stil > 4)
        return;
    m_stil = stil;
    m_grau = stil <= 1;
    m_hilfezeit = stil == 0 || stil == 3 ? 0 : 6000;
    m_leiste->setPalette(menuefarben(m_leiste, m_grau));
    m_leiste->setAutoFillBackground(m_grau);
    for (QMenu* m : std::as_const(m_menues))
        aussehen(m);
}

QMenu* Menueleiste::menue(const QString& schluessel)
{
    if (QMenu* m = m_menues.value(schluessel))
        return m;
    QAction* a = m_items.value(schluessel);
    if (!a)
        return nullptr;
    // An item that receives children becomes a submenu.
    QMenu* m = neuesMenue(a->text());
    a->setMenu(m);
    m_menues.insert(schluessel, m);
    return m;
}

QAction* Menueleiste::hinzufuegen(const QString& eltern, const QString& schluessel, const QString& text,
                                  const QString& statustext, const QString& tag)
{
    QAction* a = nullptr;
    if (eltern.isEmpty()) {
        QMenu* m = neuesMenue(text);
        a = m_leiste->addMenu(m);
        m_menues.insert(schluessel, m);
    } else {
        QMenu* m = menue(eltern);
        if (!m)
            return nullptr;
        if (text == QLatin1String("-")) {
            a = m->addSeparator();
        } else {
            a = m->addAction(text);
            connect(a, &QAction::triggered, this, [this, schluessel] { emit geklickt(schluessel); });
        }
    }
    a->setStatusTip(statustext);
    if (!statustext.isEmpty())
        a->setToolTip(statustext);
    a->setData(tag);
    a->setObjectName(schluessel);
    if (!schluessel.isEmpty())
        m_items.insert(schluessel, a);
    m_eltern.insert(a, eltern);
    return a;
}

QAction* Menueleiste::item(const QString& schluessel) const { return m_items.value(schluessel); }

QAction* Menueleiste::kontextmenueHinzufuegen(const QString& schluessel, const QString& titel)
{
    QMenu* m = neuesMenue(titel);
    m->setTitle(titel);
    QAction* a = m->menuAction();
    a->setObjectName(schluessel);
    m_menues.insert(schluessel, m);
    m_items.insert(schluessel, a);
    m_eltern.insert(a, QString());
    m_kontext.insert(schluessel);
    return a;
}

bool Menueleiste::kontextmenueZeigen(const QString& schluessel, const QPoint& pos)
{
    QMenu* m = m_menues.value(schluessel);
    if (!m)
        return false;
    m->popup(pos);
    return true;
}

void Menueleiste::entfernen(const QString& schluessel)
{
    QAction* a = m_items.value(schluessel);
    if (!a)
        return;
    kinderEntfernen(schluessel);
    const QString eltern = m_eltern.take(a);
    m_items.remove(schluessel);
    QMenu* eigenes = m_menues.take(schluessel);
    if (m_kontext.remove(schluessel)) {
        // the action belongs to the menu itself
    } else if (eltern.isEmpty()) {
        m_leiste->removeAction(a);
    } else if (QMenu* m = m_menues.value(eltern)) {
        m->removeAction(a);
        a->deleteLater();
    }
    if (eigenes)
        eigenes->deleteLater();
}

QList<QAction*> Menueleiste::kinder(const QString& eltern) const
{
    QMenu* m = m_menues.value(eltern);
    return m ? m->actions() : QList<QAction*>();
}

void Menueleiste::kinderEntfernen(const QString& eltern)
{
    QMenu* m = m_menues.value(eltern);
    if (!m)
        return;
    const QList<QAction*> liste = m->actions();
    for (int i = liste.size() - 1; i >= 0; --i) {
        QAction* a = liste[i];
        const QString k = m_items.key(a);
        if (!k.isEmpty()) {
            kinderEntfernen(k);
            m_items.remove(k);
            if (QMenu* sub = m_menues.take(k))
                sub->deleteLater();
        }
        m_eltern.remove(a);
        m->removeAction(a);
        a->deleteLater();
    }
}

void Menueleiste::allesEntfernen()
{
    m_leiste->clear();
    for (QMenu* m : std::as_const(m_menues))
        m->deleteLater();
    m_menues.clear();
    m_items.clear();
    m_eltern.clear();
    m_kontext.clear();
}

void Menueleiste::setAktiv(const QString& schluessel, bool an)
{
    if (QAction* a = item(schluessel))
        a->setEnabled(an);
}

bool Menueleiste::aktiv(const QString& schluessel) const
{
    QAction* a = item(schluessel);
    return a && a->isEnabled();
}

void Menueleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QAction* a = item(schluessel))
        a->setVisible(an);
}

bool Menueleiste::sichtbar(const QString& schluessel) const
{
    QAction* a = item(schluessel);
    return a && a->isVisible();
}

void Menueleiste::klicken(const QString& schluessel)
{
    if (QAction* a = item(schluessel); a && a->isEnabled())
        emit geklickt(schluessel);
}

// ---- MDI area with background picture ----

Hintergrundflaeche::Hintergrundflaeche(QWidget* parent) : QMdiArea(parent) {}

bool Hintergrundflaeche::setBild(const QString& datei)
{
    QImage bild;
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        bild = QImageReader(datei).read();
    return setBild(bild);
}

bool Hintergrundflaeche::setBild(const QImage& bild)
{
    m_bild = bild.isNull() ? QPixmap() : QPixmap::fromImage(bild);
    m_skaliert = QPixmap();
    setBackground(palette().brush(QPalette::Dark));
    viewport()->update();
    return !m_bild.isNull();
}

// Stretched over the whole area, scaled when first drawn at a size.
void Hintergrundflaeche::paintEvent(QPaintEvent* e)
{
    const QSize groesse = viewport()->size();
    if (m_bild.isNull() || groesse.isEmpty()) {
        QMdiArea::paintEvent(e);
        return;
    }
    if (m_skaliert.size() != groesse)
        m_skaliert = m_bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(viewport());
    for (const QRect& r : e->region())
        p.drawPixmap(r, m_skaliert, r);
}

namespace {

class Maskenfilter : public QObject {
public:
    Maskenfilter(QLineEdit* feld, const QString& maske) : QObject(feld), m_feld(feld), m_maske(maske) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_feld || e->type() != QEvent::KeyPress || m_feld->isReadOnly() || m_feld->text().size() != m_maske.size())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            if (m_feld->hasSelectedText()) {
                leeren(m_feld->selectionStart(), m_feld->selectedText().size());
                return true;
            }
            int pos = m_feld->cursorPosition();
            if (k->key() == Qt::Key_Backspace) {
                do
                    --pos;
                while (pos >= 0 && !frei(pos));
            } else {
                while (pos < m_maske.size() && !frei(pos))
                    ++pos;
            }
            if (pos >= 0 && pos < m_maske.size())
                setzen(pos, u'_', pos);
            return true;
        }
        const QString t = k->text();
        if (t.size() != 1 || !t[0].isPrint())
            return false;
        const QChar c = t[0];
        int pos = m_feld->cursorPosition();
        if (m_feld->hasSelectedText()) {
            pos = m_feld->selectionStart();
            leeren(pos, m_feld->selectedText().size());
        }
        if (c == u'-' || c == u'.' || c == u'/') {
            while (pos < m_maske.size() && frei(pos))
                ++pos;
            m_feld->setCursorPosition(std::min<int>(pos + 1, m_maske.size()));
            return true;
        }
        if (!c.isDigit() && c != u'_')
            return true;
        while (pos < m_maske.size() && !frei(pos))
            ++pos;
        if (pos >= m_maske.size()) {
            // Behind the last position of a box that holds nothing yet (a click right of its
            // text): the entry starts at its first position.
            if (m_feld->text() != leererText())
                return true;
            pos = 0;
            while (pos < m_maske.size() && !frei(pos))
                ++pos;
            if (pos >= m_maske.size())
                return true;
        }
        int weiter = pos + 1;
        while (weiter < m_maske.size() && !frei(weiter))
            ++weiter;
        setzen(pos, c, weiter);
        return true;
    }

private:
    bool frei(int pos) const { return m_maske[pos] == u'_'; }
    QString leererText() const { return m_maske; }
    // Replaces one position as an edit of the user (textEdited, modified) and puts the cursor.
    void setzen(int pos, QChar c, int cursor)
    {
        m_feld->setSelection(pos, 1);
        m_feld->insert(QString(c));
        m_feld->setCursorPosition(cursor);
    }
    void leeren(int anfang, int laenge)
    {
        QString teil = m_feld->text().mid(anfang, laenge);
        for (int i = 0; i < teil.size(); ++i)
            if (frei(anfang + i))
                teil[i] = u'_';
        m_feld->setSelection(anfang, laenge);
        m_feld->insert(teil);
        m_feld->setCursorPosition(anfang);
    }

    QLineEdit* m_feld;
    QString m_maske;
};

}  // namespace

void Maske_einrichten(QLineEdit* feld, const QString& maske)
{
    if (feld)
        feld->installEventFilter(new Maskenfilter(feld, maske));
}

QLineEdit* Datumsbox(const QString& name)
{
    auto* e = new QLineEdit(QStringLiteral("__-__-____"));
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("__-__-______")) + 12);
    Maske_einrichten(e);
    return e;
}

}  // namespace Ui
