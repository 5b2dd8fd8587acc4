/*
 * Runs a modal browser over the entries of one reference table: search them in a list or a tree,
 * rename, add, delete or move them, and hand a copied number back to the calling window. m_satz,
 * the current entry with 0 for none, ties the list, tree, name box and further pages together. A
 * search fills the list through liste_zeigen and then loads a row; zeigen brings title, name box,
 * list and tree to the same entry. m_ladend mutes the list's selection signal while code changes
 * the list. Pending edits are saved before another entry is loaded by a search or a click in the
 * tree.
 */
#include "referenzbrowser.h"

#include "baumansicht.h"

#include "main/core/befehlsstatus.h"
#include <QCheckBox>
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satzfenster.h"

#include "base/datensatz.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/treemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

QString titel()
{
    return Programm::zustand().titel;
}

// Runs f on leaving the widget.
class Verlassen : public QObject {
public:
    // The watched widget becomes the parent and deletes the filter with itself, which is why
    // callers can write a bare new and keep no pointer.
    Verlassen(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // FocusOut also arrives when the whole window loses activation, so f may run often and
        // without any change made. Returning false lets the widget handle the event as well.
        if (e->type() == QEvent::FocusOut)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

}  // namespace

bool Editon_gedrueckt()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    return c && c->bearbeitungAn();
}

// Gives an empty string at each step that fails: no main frame, a window of another type, no list,
// or no current row.
QString Aufruferliste_text(const QString& fenster)
{
    Hauptrahmen* c = Hauptrahmen::offen();
    auto* f = c ? qobject_cast<Satzfenster*>(c->fenster(fenster)) : nullptr;
    return f && f->Datenliste() ? f->Datenliste()->currentIndex().data().toString() : QString();
}

// m_edit is computed from the member m_bank, since the parameter has been moved from by then, so
// m_bank must be declared before m_edit. Without a database the browser therefore never enters
// editing mode.
Referenzbrowser::Referenzbrowser(const QString& name, const Referenzdb::Bankart& art, std::shared_ptr<db::Database> bank,
                                 bool editiermodus, bool baum, const QString& datei)
    : m_art(art), m_bank(std::move(bank)), m_edit(editiermodus && m_bank)
{
    setObjectName(name);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(kopf_bauen());

    // Page 0: the search and the list, beside the tree for the tree browsers.
    m_tabulator = new QTabWidget;
    m_tabulator->setObjectName(QStringLiteral("Tabulator"));
    QWidget* listenblatt = listenblatt_bauen();
    m_tabulator->addTab(baum ? baumseite_bauen(listenblatt) : listenblatt, T(6339));
    // Connected after page 0 is in, because adding the first tab emits currentChanged while the
    // widgets of the bottom row do not exist yet.
    connect(m_tabulator, &QTabWidget::currentChanged, this, &Referenzbrowser::seite_gewechselt);
    v->addWidget(m_tabulator, 1);
    unterleiste_bauen(*v);
    // Enter belongs to the search box, the name box and the lists, never to a button.
    for (QPushButton* k : {m_kopieren, Neuknopf, Loeschknopf})
        k->setAutoDefault(false);

    if (!m_bank) {
        m_tabulator->setEnabled(false);
        m_kopieren->setEnabled(false);
        Ui::ask(T(22000).arg(datei), Ui::OK, Ui::Stopp, titel());
        // Put off to the event loop: a reject inside the constructor would come before the dialog
        // is run and would not end it.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    resize(Ui::twipsZuPixel(8400), Ui::twipsZuPixel(m_edit ? 7200 : 6600));
}

QHBoxLayout* Referenzbrowser::kopf_bauen()
{
    // Title panel and copy button.
    auto* kopf = new QHBoxLayout;
    m_panel = new QLabel;
    m_panel->setObjectName(QStringLiteral("Satzpanel"));
    // Names are shown as typed; with automatic detection, text that looks like markup would be
    // rendered.
    m_panel->setTextFormat(Qt::PlainText);
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setMinimumHeight(m_panel->sizeHint().height() + 8);
    QFont f = m_panel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_panel->setFont(f);
    // Mirrors m_satz as a property of the panel. setSatz keeps the two equal, so the number should
    // be changed only through it.
    m_panel->setProperty("Tag", qint64(0));
    kopf->addWidget(m_panel, 1);
    m_kopieren = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), T(22001));
    m_kopieren->setObjectName(QStringLiteral("kopieren"));
    kopf->addWidget(m_kopieren);
    connect(m_kopieren, &QPushButton::clicked, this, [this] { kopieren(); });
    return kopf;
}

QWidget* Referenzbrowser::listenblatt_bauen()
{
    auto* listenblatt = new QWidget;
    m_listenlayout = new QVBoxLayout(listenblatt);
    auto* suche = new QHBoxLayout;
    const Ui::Suchzeile such({.tipp = T(1600), .knopftipp = T(1601), .platzhalter = true});
    such.verbinden(
        this, [this] { filtern(); }, [this] { Filter_Reset(); });
    m_presse = such.feld();
    suche->addWidget(m_presse, 1);
    Presse_reset = such.knopf();
    suche->addWidget(Presse_reset);
    m_listenlayout->addLayout(suche);
    m_liste = new QListWidget;
    m_liste->setObjectName(QStringLiteral("Datenliste"));
    m_listenlayout->addWidget(m_liste, 1);

    // textEdited comes only from the user's input, so the setText below does not call this again.
    // Typing or pasting a'b{c} leaves abc.
    connect(m_presse, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The characters ' { and } cannot be typed.
        QString s = t;
        s.remove(u'\'').remove(u'{').remove(u'}');
        if (s != t)
            m_presse->setText(s);
    });
    // Covers mouse and keyboard selection. Loading selects the row again through zeigen and
    // auswaehlen; m_ladend keeps that from loading in a circle, and the null test covers a list
    // that has lost its current row.
    connect(m_liste, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        if (!m_ladend && it)
            laden(it->data(Qt::UserRole).toLongLong());
    });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_doppelklick)
            kopieren();
    });
    return listenblatt;
}

QWidget* Referenzbrowser::baumseite_bauen(QWidget* listenblatt)
{
    // Page 0 becomes a tab widget of its own, with the list at index 0 and the tree at 1. Browsers
    // without a tree never get here, so the other methods test Innentab or Baum before use.
    Innentab = new QTabWidget;
    Innentab->setObjectName(QStringLiteral("Innentab"));
    Innentab->addTab(listenblatt, T(6339));
    auto* baumblatt = new QWidget;
    auto* bv = new QVBoxLayout(baumblatt);
    Baum = new Baumansicht;
    Baum->setDragEnabled(m_edit);
    bv->addWidget(Baum, 1);
    Fortschritt = new QProgressBar;
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->hide();
    bv->addWidget(Fortschritt);
    Innentab->addTab(baumblatt, T(6340));
    auto* seite0 = new QWidget;
    auto* s0 = new QVBoxLayout(seite0);
    s0->addWidget(Innentab);

    connect(Innentab, &QTabWidget::currentChanged, this, &Referenzbrowser::Innenseite_waehlen);
    connect(Baum, &Baumansicht::gedrueckt, this, &Referenzbrowser::Baum_gedrueckt);
    connect(Baum, &Baumansicht::ueber, this, [this](int k) {
        if (!m_edit)
            return;
        // A node number that is not valid clears the highlight with -1.
        Baum->modell.hervorgehoben = Baum->modell.gueltig(k) ? k : -1;
        Baum->hervorheben();
    });
    connect(Baum, &Baumansicht::fallen, this, &Referenzbrowser::Baum_fallen);
    return seite0;
}

void Referenzbrowser::unterleiste_bauen(QVBoxLayout& v)
{
    // The bottom row of editing mode.
    Unterleiste = new QWidget;
    Unterleiste->setObjectName(QStringLiteral("Unterleiste"));
    auto* u = new QHBoxLayout(Unterleiste);
    u->setContentsMargins(0, 0, 0, 0);
    Neuknopf = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), T(4504));
    Neuknopf->setObjectName(QStringLiteral("neu"));
    u->addWidget(Neuknopf);
    m_namensbox = new QLineEdit;
    m_namensbox->setObjectName(QStringLiteral("Namensbox"));
    u->addWidget(m_namensbox, 1);
    Loeschknopf = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), T(4503));
    Loeschknopf->setObjectName(QStringLiteral("loeschen"));
    u->addWidget(Loeschknopf);
    v.addWidget(Unterleiste);
    // The row is built in viewing mode too and only hidden, because zeigen writes the name box in
    // either mode.
    Unterleiste->setVisible(m_edit);
    m_namensbox->setEnabled(m_edit);

    connect(Neuknopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(Loeschknopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(m_namensbox, &QLineEdit::textEdited, this, &Referenzbrowser::Name_getippt);
    connect(m_namensbox, &QLineEdit::returnPressed, this, [this] {
        if (Innentab && Innentab->currentIndex() == 1)
            Baum->setFocus();
        else
            m_liste->setFocus();
    });
    // editingFinished comes on Enter as well as on losing the focus, so Name_verlassen must bear
    // being run twice for the same text.
    connect(m_namensbox, &QLineEdit::editingFinished, this, &Referenzbrowser::Name_verlassen);
}

// ---- Pieces ------------------------------------------------------------------------------------------

rtf::RichTextBox* Referenzbrowser::rtf_anlegen(QVBoxLayout* l, const QString& name, int tipp, Ui::RTF_Leiste** leiste)
{
    auto* box = new rtf::RichTextBox;
    box->setObjectName(name);
    if (tipp)
        box->setToolTip(T(tipp));
    box->setReadOnly(!m_edit);
    l->addWidget(box, 1);
    auto* bar = new Ui::RTF_Leiste;
    bar->setObjectName(QStringLiteral("Toolbar"));
    Ui::RTF_Leiste_verbinden(*box, *bar);
    l->addWidget(bar, 0, Qt::AlignRight);
    bar->setVisible(m_edit);
    // A toolbar click changes the format without the box having to lose focus, so it saves at
    // once.
    connect(bar, &Ui::RTF_Leiste::knopfGeklickt, this, [this] { speichern(); });
    new Verlassen(box, [this] { speichern(); });
    // The toolbar is an optional result; pass null when it is not needed.
    if (leiste)
        *leiste = bar;
    return box;
}

void Referenzbrowser::beim_verlassen_speichern(QWidget* w)
{
    new Verlassen(w, [this] { speichern(); });
}

// Pages added here get indexes from 1 up, and seite_gewechselt lets them open only with a current
// entry.
void Referenzbrowser::seite_hinzufuegen(QWidget* seite, const QString& titel)
{
    m_tabulator->addTab(seite, titel);
}

QString Referenzbrowser::neutitel() const
{
    return titel();
}

void Referenzbrowser::fehler(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
}

// Empty for a missing database, for a number below 1 and after a database error. Only the error is
// reported to the user.
std::optional<Saetze::Referenzbank::Bankeintrag> Referenzbrowser::eintrag_lesen(qint64 n) const
{
    try {
        if (bank() && n > 0)
            return Referenzdb::Eintrag_lesen(*bank(), m_art, n);
    } catch (const db::Error& e) {
        fehler(e);
    }
    return std::nullopt;
}

void Referenzbrowser::kopiermeldung(int text, bool kreis)
{
    Ui::ask(kreis ? T(text) + QStringLiteral("\n\n") + T(22004) : T(text), Ui::OK, Ui::Information, titel());
}

// An error is shown here and then looks like a search without hits, so callers need no handling of
// their own.
std::vector<Referenzdb::Zeile> Referenzbrowser::suchen(const QString& muster)
{
    if (!m_bank)
        return {};
    try {
        return Referenzdb::Liste(*m_bank, m_art, muster);
    } catch (const db::Error& e) {
        fehler(e);
        return {};
    }
}

void Referenzbrowser::liste_zeigen(const std::vector<Referenzdb::Zeile>& zeilen)
{
    // Clearing and filling can change the current item; the flag keeps rows from being loaded on
    // the way.
    m_ladend = true;
    m_liste->clear();
    for (const Referenzdb::Zeile& z : zeilen) {
        auto* it = new QListWidgetItem(textzahl::trim(z.text), m_liste);
        it->setData(Qt::UserRole, z.nr);
    }
    m_ladend = false;
    // Selects the current entry again if it is among the new rows. It must follow the filling, as
    // auswaehlen resets m_ladend itself.
    auswaehlen(m_satz);
}

// Changes the selection only and loads nothing. With 0 or a number that is not listed, no row
// stays selected.
void Referenzbrowser::auswaehlen(qint64 n)
{
    m_ladend = true;
    m_liste->setCurrentItem(nullptr);
    for (int i = 0; i < m_liste->count(); ++i)
        if (m_liste->item(i)->data(Qt::UserRole).toLongLong() == n && n != 0) {
            m_liste->setCurrentRow(i);
            m_liste->scrollToItem(m_liste->item(i));
            break;
        }
    m_ladend = false;
}

void Referenzbrowser::setSatz(qint64 n)
{
    m_satz = n;
    m_panel->setProperty("Tag", n);
}

// Returns 0 for an empty list, which the callers pass on to laden as no entry.
qint64 Referenzbrowser::erste_zeile() const
{
    return m_liste->count() > 0 ? m_liste->item(0)->data(Qt::UserRole).toLongLong() : 0;
}

void Referenzbrowser::anfangen(qint64 n)
{
    liste_zeigen(suchen(QStringLiteral("*")));
    m_presse->setText(QStringLiteral("*"));
    // A start number of 0 means the first row.
    laden(n != 0 ? n : erste_zeile());
}

void Referenzbrowser::zeigen(qint64 n, const QString& name)
{
    setSatz(n);
    m_panel->setText(textzahl::trim(name));
    {
        const QSignalBlocker b(m_namensbox);
        m_namensbox->setText(textzahl::trim(name));
    }
    auswaehlen(n);
    if (Baum && !Baum->modell.leer()) {
        // Lets the tree follow the entry shown. m_zuletzt is set along with the highlight because
        // a later drag moves that node. If no node has the key, both marks stay as they were.
        const int k = Baum->modell.suchen(Treemodul::Schluessel(n));
        if (k >= 0) {
            Baum->modell.hervorgehoben = k;
            m_zuletzt = k;
            Baum->hervorheben();
        }
    }
}

void Referenzbrowser::laden(qint64 n)
{
    // The number is not used: an empty name is shown and m_satz becomes 0.
    zeigen(0, QString());
    (void)n;
}

// ---- Search ------------------------------------------------------------------------------------------

void Referenzbrowser::filtern()
{
    // Saving comes first, while m_satz still names the entry being left.
    speichern();
    const QString muster = Referenzdb::Suchmuster(m_presse->text(), praefixsuche());
    m_presse->setText(muster);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without an entry number, liste_zeigen selects nothing, and the first hit is then loaded.
    // With no hits laden gets 0.
    setSatz(0);
    liste_zeigen(suchen(muster));
    laden(erste_zeile());
    QApplication::restoreOverrideCursor();
}

void Referenzbrowser::Filter_Reset()
{
    speichern();
    m_presse->setText(QStringLiteral("*"));
    liste_zeigen(suchen(QStringLiteral("*")));
    laden(erste_zeile());
}

// ---- Copy and hand-back --------------------------------------------------------------------------------

void Referenzbrowser::kopieren() {}

// accept and reject both end in done, so saving and handing back happen however the dialog is
// closed. Saving goes first, because zurueckgeben makes the calling window read its data again.
void Referenzbrowser::done(int r)
{
    speichern();
    Menue_einstellen(QStringLiteral(" "));
    zurueckgeben();
    QDialog::done(r);
}

void Referenzbrowser::zurueckgeben()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    // Hands back only if a number was copied, a calling window is named and the main frame is
    // open; a caller closed in the meantime is caught below.
    if (m_kopie <= 0 || aufrufer().isEmpty() || !c)
        return;
    Datensatzfenster* f = c->fenster(aufrufer());
    if (!f)
        return;
    hide();
    f->Filter_Reset();
    f->Datenquelle_auffrischen();
    f->Datensatz_laden(m_kopie);
}

void Referenzbrowser::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
        return;
    }
    // The other keys must reach QDialog, which closes the dialog on Escape.
    QDialog::keyPressEvent(e);
}

// ---- Pages ----------------------------------------------------------------------------------------------

void Referenzbrowser::seite_gewechselt(int seite)
{
    // The tab widget has already switched when the signal arrives, so the page being left is known
    // only from m_seite.
    const int vorher = m_seite;
    if (vorher != 0 && isVisible())
        speichern();
    if (seite != 0 && m_satz <= 0) {
        Ui::ask(T(keinEintragText()), Ui::OK, Ui::Warnung, titel());
        // Blocked so that going back does not call this method again. With m_satz 0 and a click on
        // page 2, the message appears, the tab returns to 0, and m_seite is set by hand.
        const QSignalBlocker b(m_tabulator);
        m_tabulator->setCurrentIndex(0);
        m_seite = 0;
        return;
    }
    m_seite = seite;
    if (seite != 0)
        laden(m_satz);
    else if (Innentab && Innentab->currentIndex() == 1)
        Baum->setFocus();
    else
        m_liste->setFocus();
}

void Referenzbrowser::baum_fuellen()
{
    if (!m_bank || !Baum)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fortschritt->setValue(0);
    Fortschritt->show();
    try {
        Treemodul::katalogbaum_fuellen(Baum->modell, *m_bank,
                                       Treemodul::Katalogtabelle{m_art.tabelle, m_art.namenspalte, m_art.elternspalte},
                                       m_liste->count(), [this](int p) { Fortschritt->setValue(p); });
    } catch (const db::Error& e) {
        // A half-filled tree is dropped. The lines after the catch run in both cases, so the
        // progress bar is hidden and the cursor restored after an error too.
        Baum->modell.leeren();
        fehler(e);
    }
    Baum->anzeigen();
    Fortschritt->hide();
    QApplication::restoreOverrideCursor();
}

void Referenzbrowser::Innenseite_waehlen(int seite)
{
    if (!Innentab)
        return;
    if (Innentab->currentIndex() != seite) {
        Innentab->setCurrentIndex(seite);  // comes back here through the signal
        return;
    }
    const int vorher = m_innen;
    m_innen = seite;
    // The full list goes in first because baum_fuellen passes its row count along. The tree is
    // filled only when empty, that is on the first visit or after baum_leeren. Loading comes last,
    // since zeigen can mark the entry only in a filled tree.
    if (seite == 1) {
        const qint64 n = m_satz;
        m_presse->setText(QStringLiteral("*"));
        liste_zeigen(suchen(QStringLiteral("*")));
        if (Baum->modell.leer())
            baum_fuellen();
        laden(n != 0 ? n : erste_zeile());
        Baum->setFocus();
    } else if (vorher == 1) {
        // Back from the tree, the entry chosen there is selected in the list; if it is not listed,
        // the first row is loaded instead.
        auswaehlen(m_satz);
        if (!m_liste->currentItem())
            laden(erste_zeile());
        m_liste->setFocus();
    }
}

void Referenzbrowser::baum_leeren()
{
    if (!Baum)
        return;
    Baum->leeren();
    m_zuletzt = -1;
    // Blocked because the tab change would otherwise run Innenseite_waehlen, which may load an
    // entry and move the focus. m_innen therefore has to be set here.
    const QSignalBlocker b(Innentab);
    Innentab->setCurrentIndex(0);
    m_innen = 0;
}

void Referenzbrowser::Baum_gedrueckt(int knoten, Qt::MouseButton taste)
{
    Treemodul::Baum& b = Baum->modell;
    if (!b.gueltig(knoten))
        return;
    // Any button but the right one chooses the node: it is marked, pending edits are saved, and
    // then its entry is loaded. The right button, in editing mode only, offers to move the pressed
    // node to the highlighted one.
    if (taste != Qt::RightButton) {
        m_zuletzt = knoten;
        b.hervorgehoben = knoten;
        Baum->hervorheben();
        speichern();
        laden(Treemodul::Satznummer(b.knoten(knoten).key));
        return;
    }
    if (!m_edit)
        return;
    if (!b.gueltig(b.hervorgehoben))
        b.hervorgehoben = knoten;
    // The old parent and the target are noted before the move, so that nachziehen can be given
    // both places the move concerns.
    const int alt = b.knoten(knoten).eltern;
    const int ziel = b.hervorgehoben;
    try {
        const Treemodul::Katalogtabelle t{m_art.tabelle, m_art.namenspalte, m_art.elternspalte};
        // The question comes first; if it is declined, the move is not tried.
        if (Treemodul::Rechtsklick_bestaetigen(b, knoten, titel()) &&
            Treemodul::knoten_verschieben(b, *m_bank, t, 2, knoten, m_satz, true) != Treemodul::Verschiebung::Nichts)
            Baum->nachziehen(knoten, {alt, ziel});
    } catch (const db::Error& e) {
        fehler(e);
    }
    // Whether moved, declined or failed, the highlight goes back to the node last chosen, or to
    // none if that is no longer valid.
    b.hervorgehoben = b.gueltig(m_zuletzt) ? m_zuletzt : -1;
    Baum->hervorheben();
}

void Referenzbrowser::Baum_fallen()
{
    Treemodul::Baum& b = Baum->modell;
    // The node being dragged is the one last chosen, m_zuletzt; the old parent is read before the
    // move.
    if (!m_edit || !b.gueltig(m_zuletzt))
        return;
    const int alt = b.knoten(m_zuletzt).eltern;
    try {
        const Treemodul::Katalogtabelle t{m_art.tabelle, m_art.namenspalte, m_art.elternspalte};
        if (Treemodul::knoten_verschieben(b, *m_bank, t, 0, m_zuletzt, m_satz, true) == Treemodul::Verschiebung::Verschoben)
            Baum->nachziehen(m_zuletzt, {alt});
    } catch (const db::Error& e) {
        fehler(e);
    }
    Baum->hervorheben();
}

// ---- New, delete, name box -----------------------------------------------------------------------------

void Referenzbrowser::neu()
{
    if (!m_edit)
        return;
    speichern();
    const QRect g = geometry();
    // The position centres a box of 5000 by 500 twips over the dialog. With the left edge at 1500
    // and a width of 8400 it starts at 1500 + (8400 - 5000) / 2 = 3200.
    const std::optional<QString> antwort =
        Ui::input(T(neufrage()), neutitel(), QString(), Ui::pixelZuTwips(g.left()) + (Ui::pixelZuTwips(g.width()) - 5000) / 2,
                  Ui::pixelZuTwips(g.top()) + (Ui::pixelZuTwips(g.height()) - 500) / 2);
    if (!antwort || textzahl::trim(*antwort).isEmpty())
        return;
    try {
        const qint64 n = Datensatz::naechster_Counter(*m_bank, m_art.tabelle);
        Referenzdb::Eintrag_anlegen(*m_bank, m_art, n, *antwort);
        // The emptied tree is built again on the next visit, then with the new entry. setSatz
        // precedes liste_zeigen so that the new row is selected.
        baum_leeren();
        m_presse->setText(QStringLiteral("*"));
        setSatz(n);
        liste_zeigen(suchen(QStringLiteral("*")));
        laden(n);
    } catch (const db::Error& e) {
        fehler(e);
    }
    m_namensbox->setFocus();
}

void Referenzbrowser::loeschen()
{
    if (!m_edit || m_satz < 1)
        return;
    if (Ui::ask(T(loeschfrage()), Ui::JaNein, Ui::Fragezeichen, titel(), 2) != Ui::ErgJa ||
        Ui::ask(T(1021), Ui::JaNein, Ui::Fragezeichen, titel(), 2) != Ui::ErgJa)
        return;
    // Read before baum_leeren, which switches the inner tab back to the list.
    const bool vom_baum = Innentab && Innentab->currentIndex() == 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Referenzdb::Eintrag_loeschen(*m_bank, m_art, m_satz);
    } catch (const db::Error& e) {
        // No return here: list and tree are reset after an error too, and the wait cursor is
        // restored.
        fehler(e);
    }
    baum_leeren();
    // Set to 0 before the list is shown, so that no row is looked up under the deleted number.
    setSatz(0);
    m_presse->clear();
    liste_zeigen(suchen(QStringLiteral("*")));
    laden(nach_loeschen_erste(vom_baum) ? erste_zeile() : 0);
    QApplication::restoreOverrideCursor();
}

void Referenzbrowser::Name_getippt(const QString& t)
{
    m_panel->setText(textzahl::trim(t));
    // With no current entry only the title follows the typing; Name_verlassen creates the entry
    // when the box is left.
    if (!m_edit || m_satz <= 0)
        return;
    try {
        // Written with each keystroke. The stored name ends in a space, which zeigen and
        // liste_zeigen trim off again.
        Referenzdb::Name_schreiben(*m_bank, m_art, m_satz, t + u' ');
    } catch (const db::Error& e) {
        fehler(e);
    }
    // The current row may belong to another entry or be missing, so its number is checked before
    // its text is changed.
    if (QListWidgetItem* it = m_liste->currentItem(); it && it->data(Qt::UserRole).toLongLong() == m_satz)
        it->setText(t);
}

void Referenzbrowser::Name_verlassen()
{
    if (!m_edit)
        return;
    const QString text = m_namensbox->text();
    try {
        // A name typed without a current entry creates one, a blank name does not. setSatz then
        // makes a second run for the same text take the rename path instead of creating another.
        if (m_satz <= 0) {
            if (textzahl::trim(text).isEmpty())
                return;
            const qint64 n = Datensatz::naechster_Counter(*m_bank, m_art.tabelle);
            Referenzdb::Eintrag_anlegen(*m_bank, m_art, n, text);
            setSatz(n);
        }
        // Skips the write if the entry is no longer in the table.
        if (!Referenzdb::Eintrag_vorhanden(*m_bank, m_art, m_satz))
            return;
        Referenzdb::Name_schreiben(*m_bank, m_art, m_satz, text + u' ');
    } catch (const db::Error& e) {
        fehler(e);
        return;
    }
    if (Baum) {
        // The node is renamed in place, which spares filling the whole tree again; it may have no
        // visible item yet.
        const int k = Baum->modell.suchen(Treemodul::Schluessel(m_satz));
        if (k >= 0) {
            Baum->modell.knoten(k).text = textzahl::trim(text);
            if (QTreeWidgetItem* it = Baum->eintrag(k))
                it->setText(0, textzahl::trim(text));
        }
    }
    // Only while the list is showing: the search is emptied and all entries are listed, with the
    // current one selected again by liste_zeigen.
    if (!Innentab || Innentab->currentIndex() == 0) {
        m_presse->clear();
        liste_zeigen(suchen(QStringLiteral("*")));
    }
}

}  // namespace ZIVIR1
