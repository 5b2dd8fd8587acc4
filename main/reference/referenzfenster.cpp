/*
 * Gives the record windows of the reference kinds their common behaviour on top of Satzfenster: a
 * rebuilt list page with search row and optional sound search, an optional catalogue tree, and
 * ready-made pieces for the other pages. The tree is filled from the rows of the list when its
 * sub-page is first opened, and a save or a new record empties it again. A click in the tree loads
 * the record through Datensatz_laden, while a right click or a drop moves a node through
 * Treemodul. m_zuletzt remembers the node last chosen, the model's hervorgehoben marks the target
 * of a move, and m_unterseite_vorher tells which sub-page is being left.
 */
#include "referenzfenster.h"

#include "baumansicht.h"

#include "main/charts/galeriesatz.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/saetze/melder.h"
#include "base/saetze/satz.h"
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/programm.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

using Datenbankmodul::kd;

// The layout that holds a widget directly, searched from the window down.
QBoxLayout* layout_von(QWidget* fenster, QWidget* w)
{
    // indexOf sees only the direct members of a layout, so the innermost layout is found and not
    // one that merely encloses it. The result is nullptr when no box layout of the window holds w.
    for (QBoxLayout* l : fenster->findChildren<QBoxLayout*>())
        if (l->indexOf(w) >= 0)
            return l;
    return nullptr;
}

}  // namespace

QLineEdit* Feld_anlegen(const char* name, int tipp)
{
    // The field has no parent yet; it gets one when the caller puts it into a layout. A tipp of 0
    // means no tooltip.
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (tipp)
        e->setToolTip(T(tipp));
    return e;
}

Referenzfenster::Referenzfenster(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& fenstername,
                                 Art art)
    : Satzfenster(zustand, offen, fenstername, art.tabelle), m_art(std::move(art))
{
    // The base class has read art.tabelle before art was moved into m_art, so from here on only
    // m_art may be used.
    if (m_art.caption)
        setWindowTitle(T(m_art.caption));
    QFont titel = Satzpanel()->font();
    titel.setBold(true);
    Satzpanel()->setFont(titel);
    // The panel shows titles typed by the user; as plain text a "<" in one is shown as it is and
    // not read as markup.
    Satzpanel()->setTextFormat(Qt::PlainText);
    QHBoxLayout* suche = suchzeile_bauen();
    QListView* liste = Datenliste();
    // removeWidget only takes the list out of the layout and does not delete it; it is placed
    // again below the search row, here or on the sub-page.
    listenseite()->removeWidget(liste);
    // Without a tree the list page itself is the sub-page, and m_untertab, m_baum and
    // m_fortschritt are not created. Code that can run in such a window has to test m_untertab
    // first, as baum_leeren does.
    if (!m_art.baum) {
        listenseite()->insertLayout(0, suche);
        listenseite()->addWidget(liste, 1);
        m_unterseite = listenseite();
        return;
    }
    unterseiten_bauen(suche, liste);
}

QHBoxLayout* Referenzfenster::suchzeile_bauen()
{
    // The search row: the search box, its reset and the sound option.
    const Ui::Suchzeile such(Presse(), {.tipp = T(1600), .knopftipp = T(1601)});
    such.verbinden(this, {}, [this] { Filter_Reset(); });
    QLineEdit* presse = such.feld();
    // The search box belongs to the base window and may already sit in one of its layouts, so it
    // is taken out there before it joins the new row.
    if (QBoxLayout* l = layout_von(this, presse))
        l->removeWidget(presse);
    auto* suche = new QHBoxLayout;
    suche->addWidget(presse, 1);
    m_suchreset = such.knopf();
    suche->addWidget(m_suchreset);
    // m_soundex stays null for kinds without sound search, which is why its other uses test it
    // first.
    if (m_art.soundex) {
        m_soundex = new QCheckBox(T(6335));
        m_soundex->setObjectName(QStringLiteral("nachsoundex"));
        m_soundex->setToolTip(T(6336));
        suche->addWidget(m_soundex);
        // clicked comes from the user and not from setChecked, so switching the option off in
        // Filter_Reset or Unter_Tab_Click starts no extra search.
        connect(m_soundex, &QCheckBox::clicked, this, [this] { filtern(); });
    }
    return suche;
}

void Referenzfenster::unterseiten_bauen(QHBoxLayout* suche, QListView* liste)
{
    // The list page's two sub-pages: the search with the list, and the catalogue tree.
    m_untertab = new QTabWidget;
    m_untertab->setObjectName(QStringLiteral("Unter_Tab"));
    auto* listenblatt = new QWidget;
    auto* lv = new QVBoxLayout(listenblatt);
    lv->addLayout(suche);
    lv->addWidget(liste, 1);
    m_unterseite = lv;
    // The order of the tabs matters: Unter_Tab_Click and baum_leeren take 0 for the list and 1 for
    // the tree.
    m_untertab->addTab(listenblatt, T(6339));
    m_untertab->addTab(baumblatt_bauen(), T(6340));
    listenseite()->addWidget(m_untertab, 1);
    // Joined after both tabs are in, because adding the first tab already emits currentChanged and
    // would run Unter_Tab_Click too early.
    connect(m_untertab, &QTabWidget::currentChanged, this, [this](int neu) { Unter_Tab_Click(neu); });
}

QWidget* Referenzfenster::baumblatt_bauen()
{
    auto* baumblatt = new QWidget;
    auto* bv = new QVBoxLayout(baumblatt);
    m_baum = new Baumansicht;
    bv->addWidget(m_baum, 1);
    m_fortschritt = new QProgressBar;
    m_fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    m_fortschritt->hide();
    bv->addWidget(m_fortschritt);
    // A press chooses or moves a node, the drag keeps marking the node under the pointer, and the
    // drop moves the chosen node to the marked one.
    connect(m_baum, &Baumansicht::gedrueckt, this, &Referenzfenster::Datentree_MouseDown);
    connect(m_baum, &Baumansicht::ueber, this, &Referenzfenster::Datentree_DragOver);
    connect(m_baum, &Baumansicht::fallen, this, &Referenzfenster::Datentree_DragDrop);
    return baumblatt;
}

// A save or a new record empties the tree: it is filled afresh on the next visit.
void Referenzfenster::nach_eigenem_speichern()
{
    baum_leeren();
}
void Referenzfenster::nach_eigenem_anlegen(qint64)
{
    baum_leeren();
}

// ---- Search ------------------------------------------------------------------------------------------

void Referenzfenster::filtern()
{
    QString text = Presse()->text();
    // Suchmuster_bilden changes text in place, so its result need not be taken.
    Suchmuster_bilden(text);
    if (m_soundex && m_soundex->isChecked()) {
        // For a sound search the stars are taken out before the code is formed from the bare
        // words. listenabfrage takes its pattern from the box, so the code has to be written there
        // before the base search runs.
        text.remove(u'*');
        text = Soundexmodul::Soundex_bilden(textzahl::trim(text));
    }
    Presse()->setText(text);
    Satzfenster::filtern();
}

void Referenzfenster::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    const Tabelle& t = tabelle();
    if (m_soundex && m_soundex->isChecked()) {
        // Every word code ends in a blank, so the code matches whole words only.
        QString code = Presse()->text();
        code.remove(u'*');
        sql = Saetze::Satz::listenabfrage(t.name, t.listenspalte, true);
        // The blank is added after trimming, because trimming would remove it: a code G600 is
        // searched as "*G600 *".
        werte = {db::Value(u'*' + db::userPattern(textzahl::trim(code) + u' ') + u'*')};
        return;
    }
    QString muster = textzahl::trim(Presse()->text());
    // An empty box lists every record; Unter_Tab_Click relies on this when it clears the box on
    // the way back from the tree.
    if (muster.isEmpty())
        muster = QStringLiteral("*");
    sql = Saetze::Satz::listenabfrage(t.name, t.listenspalte);
    werte = {db::Value(muster)};
}

void Referenzfenster::Filter_Reset()
{
    // Switched off before the base reset, so that a list query made during the reset takes the
    // plain branch of listenabfrage.
    if (m_soundex)
        m_soundex->setChecked(false);
    Satzfenster::Filter_Reset();
}

// ---- Create ------------------------------------------------------------------------------------------

qint64 Referenzfenster::neuen_satz_anlegen(db::Database& d, const QString&)
{
    const QRect g = geometry();
    // The position centres a box taken as 5000 by 500 twips over the window: with the left edge at
    // 0 and a width of 9000 twips it starts at 2000.
    const std::optional<QString> antwort = Ui::input(T(m_art.titelfrage), zustand().titel, QString(),
                                                     Ui::pixelZuTwips(g.left()) + (Ui::pixelZuTwips(g.width()) - 5000) / 2,
                                                     Ui::pixelZuTwips(g.top()) + (Ui::pixelZuTwips(g.height()) - 500) / 2);
    const QString titel = antwort ? textzahl::trim(*antwort) : QString();
    // Cancelling and a blank title both end here with 0, meaning no record. The number is drawn
    // only afterwards, so a cancelled question uses none up.
    if (titel.isEmpty())
        return 0;
    const qint64 n = Datensatz::naechster_Counter(d, tabelle().name);
    satz_einfuegen(d, n, titel);
    return n;
}

// ---- List and tree -------------------------------------------------------------------------------------

void Referenzfenster::baum_leeren()
{
    if (!m_untertab)
        return;
    m_baum->leeren();
    // The value is a node index of the tree just emptied; kept, it could point to a different node
    // after the next filling.
    m_zuletzt = -1;
    // With signals on, going back to the list would run Unter_Tab_Click, which clears the search
    // and loads the record again. They are held back, so m_unterseite_vorher has to be set by
    // hand.
    const bool alt = m_untertab->blockSignals(true);
    m_untertab->setCurrentIndex(0);
    m_untertab->blockSignals(alt);
    m_unterseite_vorher = 0;
}

void Referenzfenster::baum_fuellen()
{
    db::Database* d = kd();
    const Treemodul::Katalogtabelle* t = Treemodul::Katalogtabelle_fuer(name());
    if (!d || !t)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window takes no input while the model is half built. Window, cursor and progress bar are
    // restored below both after success and after a database error.
    setEnabled(false);
    m_fortschritt->setValue(0);
    m_fortschritt->show();
    try {
        Treemodul::katalogbaum_fuellen(m_baum->modell, *d, *t, listenzeilen(), [this](int p) {
            // The bar is touched only when the percentage changes, not for every row reported.
            if (p != m_fortschritt->value())
                m_fortschritt->setValue(p);
        });
    } catch (const db::Error& e) {
        // A half-filled tree would pass for a complete one, since Unter_Tab_Click fills only an
        // empty model. Emptied, it is tried again on the next visit.
        m_baum->modell.leeren();
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
    m_baum->anzeigen();
    m_fortschritt->hide();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void Referenzfenster::Unter_Tab_Click(int neu)
{
    // Kept before it is overwritten: the list is refreshed on return only if the tree was really
    // shown.
    const int vorher = m_unterseite_vorher;
    if (neu == 1) {
        const qint64 n = satzTag();
        if (n == 0) {
            // No record shown: the list stays.
            const bool alt = m_untertab->blockSignals(true);
            m_untertab->setCurrentIndex(0);
            m_untertab->blockSignals(alt);
            return;
        }
        m_unterseite_vorher = 1;
        // The tree is built from the list's rows, so the search is widened to every record first;
        // with a filter still on, nodes would be missing. n was read before the refresh, and the
        // record is loaded again after it.
        Presse()->setText(QStringLiteral("*"));
        if (m_soundex)
            m_soundex->setChecked(false);
        Datenquelle_auffrischen();
        if (m_baum->modell.leer())
            baum_fuellen();
        Datensatz_laden(n);
        // Looked up after loading, so the mark sits on the record now shown. m_zuletzt takes the
        // same node, which makes it the one a drag would move even without a click in the tree.
        m_baum->modell.hervorgehoben = m_baum->modell.suchen(Treemodul::Schluessel(satzTag()));
        m_zuletzt = m_baum->modell.hervorgehoben;
        m_baum->hervorheben();
        return;
    }
    m_unterseite_vorher = 0;
    if (vorher == 1) {
        Presse()->clear();
        Datenquelle_auffrischen();
        Datensatz_laden(satzTag());
    }
}

void Referenzfenster::Datentree_MouseDown(int knoten, Qt::MouseButton taste)
{
    Treemodul::Baum& b = m_baum->modell;
    if (!b.gueltig(knoten))
        return;
    // Any button but the right one chooses: the node is marked, remembered as the start of a drag,
    // and its record loaded.
    if (taste != Qt::RightButton) {
        m_zuletzt = knoten;
        b.hervorgehoben = knoten;
        m_baum->hervorheben();
        Datensatz_laden(Treemodul::Satznummer(b.knoten(knoten).key));
        return;
    }
    db::Database* d = kd();
    const Treemodul::Katalogtabelle* t = Treemodul::Katalogtabelle_fuer(name());
    if (!d || !t)
        return;
    // The marked node is the target of the move and the clicked one is what moves. Without a valid
    // mark the clicked node stands in, so that the index is valid for the question that follows.
    if (!b.gueltig(b.hervorgehoben))
        b.hervorgehoben = knoten;
    // Old parent and target are read before the move, which changes the model; both are passed to
    // nachziehen along with the moved node so that their branches are brought up to date.
    const int alter_eltern = b.knoten(knoten).eltern;
    const int ziel = b.hervorgehoben;
    try {
        // the window shows the move itself: it ignores what it announced
        const Saetze::Melderquelle quelle(this);
        if (Treemodul::Rechtsklick_bestaetigen(b, knoten, zustand().titel) &&
            Treemodul::knoten_verschieben(b, *d, *t, 2, knoten, satzTag()) != Treemodul::Verschiebung::Nichts)
            m_baum->nachziehen(knoten, {alter_eltern, ziel});
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
    // Whether the move was made, declined or failed, the mark goes back to the node last chosen,
    // or to none when that node is no longer valid.
    b.hervorgehoben = b.gueltig(m_zuletzt) ? m_zuletzt : -1;
    m_baum->hervorheben();
}

void Referenzfenster::Datentree_DragOver(int knoten)
{
    // During a drag the mark doubles as the drop target: Datentree_DragDrop passes only the tree
    // and the moved node. Over empty space it becomes -1.
    m_baum->modell.hervorgehoben = m_baum->modell.gueltig(knoten) ? knoten : -1;
    m_baum->hervorheben();
}

void Referenzfenster::Datentree_DragDrop()
{
    Treemodul::Baum& b = m_baum->modell;
    db::Database* d = kd();
    const Treemodul::Katalogtabelle* t = Treemodul::Katalogtabelle_fuer(name());
    if (!d || !t || !b.gueltig(m_zuletzt))
        return;
    // As with the right click, the old parent has to be read before the move, since afterwards the
    // node already has its new one.
    const int alter_eltern = b.knoten(m_zuletzt).eltern;
    try {
        const Saetze::Melderquelle quelle(this);
        if (Treemodul::knoten_verschieben(b, *d, *t, 0, m_zuletzt, satzTag()) == Treemodul::Verschiebung::Verschoben)
            m_baum->nachziehen(m_zuletzt, {alter_eltern});
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
    m_baum->hervorheben();
}

// ---- Pieces of the pages -----------------------------------------------------------------------------

Verknuepfungsseite* Referenzfenster::verknuepfungsseite_anlegen(bool quellen, std::vector<Verknuepfungsseite::Liste> listen)
{
    // Fills in what the lists have in common before they are moved into the page: saving is on for
    // all, and the tooltip depends on whether the name ends in "(0)".
    for (Verknuepfungsseite::Liste& l : listen) {
        l.tipp = l.name.endsWith(QLatin1String("(0)")) ? 1608 : 1607;
        l.speichern = true;
    }
    return m_verknuepfungen = new Verknuepfungsseite(*this, offen(), {m_art.buchstabe, quellen, 1048, true, std::move(listen)});
}

Verknuepfungsseite*
Referenzfenster::verknuepfungsseite_anlegen(bool quellen, int oben,
                                            std::function<std::vector<Verknuepfungseintrag>(db::Database&, qint64)> laden)
{
    // Copied into a local so that the loader below owns its own text; it runs later, when a record
    // is loaded, and does not reach back into the window.
    const QString art = m_art.buchstabe;
    return verknuepfungsseite_anlegen(quellen,
                                      {{QStringLiteral("Lupenliste(1)"), oben, 0, std::move(laden), false},
                                       {QStringLiteral("Lupenliste(0)"), 1087, 0,
                                        [art](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, art); }, false}});
}

QListWidget* Referenzfenster::stichwortliste_anlegen(QBoxLayout* l)
{
    return zuordnungsliste_anlegen(l, false);
}

QListWidget* Referenzfenster::adressenliste_anlegen(QBoxLayout* l)
{
    return zuordnungsliste_anlegen(l, true);
}

QListWidget* Referenzfenster::zuordnungsliste_anlegen(QBoxLayout* l, bool adressen)
{
    auto* k = new QHBoxLayout;
    QListWidget* liste = Zuordnungsliste_anlegen(k, *this, offen(), adressen, m_art.buchstabe, true);
    liste->setToolTip(T(adressen ? 1063 : 1047));
    l->addLayout(k);
    l->addWidget(liste, 1);
    // Joined once the list stands in the page; the same flag that chose between keywords and
    // addresses goes to building, tooltip and signals alike.
    Zuordnungsliste_verbinden(liste, *this, adressen);
    return liste;
}

rtf::RichTextBox* Referenzfenster::rtf_anlegen(QBoxLayout* l, const QString& name, int tipp, Ui::RTF_Leiste** leiste)
{
    auto* box = new rtf::RichTextBox;
    box->setObjectName(name);
    if (tipp)
        box->setToolTip(T(tipp));
    l->addWidget(box, 1);
    auto* bar = new Ui::RTF_Leiste;
    bar->setObjectName(QStringLiteral("Toolbar"));
    Ui::RTF_Leiste_verbinden(*box, *bar);
    l->addWidget(bar, 0, Qt::AlignRight);
    // The toolbar is returned through the pointer only when the caller wants it; with nullptr it
    // is still built and joined to the box.
    if (leiste)
        *leiste = bar;
    return box;
}

QToolButton* Referenzfenster::sprungknopf_anlegen(int tipp, const QString& bild)
{
    m_sprung = new Verweisknopf;
    m_sprung->setObjectName(QStringLiteral("Sprungbutton"));
    m_sprung->setIcon(QIcon(Programmbild(bild)));
    m_sprung->setIconSize(QSize(24, 24));
    m_sprung->setToolTip(T(tipp));
    // Placed directly to the right of the title panel, in whatever row holds it.
    if (QBoxLayout* kopf = layout_von(this, Satzpanel()))
        kopf->insertWidget(kopf->indexOf(Satzpanel()) + 1, m_sprung);
    return m_sprung;
}

void Referenzfenster::galerieknopf_zeigen(qint64 n)
{
    if (!m_sprung)
        return;
    qint64 g = 0;
    // A failed search counts as no gallery: g stays 0 and the record is shown without a message.
    if (db::Database* d = kd(); d && n > 0)
        try {
            g = Galerie_suchen(*d, n, m_art.buchstabe);
        } catch (const db::Error&) {
        }
    Feld_tag_setzen(m_sprung, g);
    // Depends on the record and not on the gallery: record 12 without a gallery has a grey picture
    // but can be clicked, while with no record the button is off.
    m_sprung->setEnabled(n > 0);
    // Without a gallery yet the button shows the gallery picture greyed.
    const QIcon bild(Programmbild(QStringLiteral("AGalerienform")));
    m_sprung->setIcon(g != 0 ? bild : QIcon(bild.pixmap(QSize(24, 24), QIcon::Disabled)));
}

void Referenzfenster::galerie_springen()
{
    const qint64 n = satzTag();
    db::Database* d = kd();
    if (n == 0 || !d)
        return;
    // Saved before the jump, so that the gallery works from the record as it now stands in the
    // window.
    Datensatz_speichern(false);
    try {
        Galerie_springen(*d, n, m_art.buchstabe, Satzpanel()->text());
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
}

void Referenzfenster::datenbankknopf(qint64 treffer)
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    // Exactly one of the two buttons is visible: Datenbank for treffer 0, Datenbank_ja for a hit.
    // The hit's number is kept in the Tag property of Datenbank_ja, from where datenbanktreffer
    // reads it back.
    c->knopfSichtbar(QStringLiteral("Datenbank"), treffer == 0);
    c->knopfSichtbar(QStringLiteral("Datenbank_ja"), treffer != 0);
    c->knopfAktiv(QStringLiteral("Datenbank"), true);
    c->knopfAktiv(QStringLiteral("Datenbank_ja"), true);
    if (QToolButton* k = c->knopf(QStringLiteral("Datenbank_ja")))
        k->setProperty("Tag", treffer);
}

qint64 Referenzfenster::datenbanktreffer()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    QToolButton* k = c ? c->knopf(QStringLiteral("Datenbank_ja")) : nullptr;
    // The number counts only while Datenbank_ja is visible; without a main window, or with the
    // button hidden, the answer is 0.
    return k && c->istKnopfSichtbar(QStringLiteral("Datenbank_ja")) ? k->property("Tag").toLongLong() : 0;
}

}  // namespace ZIVIR1
