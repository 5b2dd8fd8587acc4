/*
 * Shows the charts or the galleries of the database as an icon list that can be filtered, opened
 * from and deleted from; m_galerien decides which of the two a window serves. Each entry carries a
 * key such as "12D", number and kind letter. The key of the chosen entry is kept in m_gewaehlt,
 * which drives opening and deleting and finds the entry again after a refresh. Loading, filtering
 * and refreshing all end in zeigen. The free functions at the end delete a record together with
 * its window and its navigation entries.
 */
#include "baeumeform.h"

#include "stammbaum.h"

#include "base/datenbankmodul.h"
#include "main/core/datenbank_wechsel.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/melder.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/diagrammfenster.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

// One icon per kind letter: a tree for free trees, a table for ancestor tables, a frame for galleries.
QIcon artbild(const QString& art, bool galerie)
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // The gallery test comes first because galleries use the letter D too and would otherwise get
    // the colour of a tree.
    const QColor farbe = galerie                        ? QColor(0x75, 0x50, 0x7b)
                         : (art == u"S" || art == u"D") ? QColor(0x4e, 0x9a, 0x06)
                                                        : QColor(0x20, 0x4a, 0x87);
    m.setPen(QPen(farbe, 3));
    if (galerie) {
        m.drawRect(6, 8, 36, 30);
        m.drawLine(10, 34, 20, 22);
        m.drawLine(20, 22, 28, 30);
    } else if (art == u"S" || art == u"D") {
        m.drawRect(17, 4, 14, 10);
        m.drawRect(4, 34, 14, 10);
        m.drawRect(30, 34, 14, 10);
        m.drawLine(24, 14, 24, 24);
        m.drawLine(11, 24, 37, 24);
        m.drawLine(11, 24, 11, 34);
        m.drawLine(37, 24, 37, 34);
    } else {
        m.drawRect(4, 18, 12, 12);
        m.drawRect(24, 6, 12, 10);
        m.drawRect(24, 32, 12, 10);
        m.drawLine(16, 24, 24, 11);
        m.drawLine(16, 24, 24, 37);
    }
    m.setPen(farbe.darker());
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(11);
    m.setFont(f);
    m.drawText(QRect(34, 0, 14, 14), Qt::AlignCenter, art);
    return QIcon(p);
}

// The Counter at the front of an entry's key ("12D").
qint64 schluesselzahl(const QString& k)
{
    // Stops at the first character that is not a digit: "12D" gives 12. A key that does not begin
    // with a digit gives 0.
    qsizetype i = 0;
    while (i < k.size() && k[i].isDigit())
        ++i;
    return k.left(i).toLongLong();
}

}  // namespace

Baeumeform::Baeumeform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, bool galerien)
    : ZIVIR1::Datensatzfenster(galerien ? QStringLiteral("AGalerienform") : QStringLiteral("Baeumeform")), m_zustand(zustand),
      m_offen(offen), m_galerien(galerien)
{
    setWindowTitle(galerien ? T(4122) : T(4121));
    auto* l = new QVBoxLayout(this);
    l->addLayout(suchzeile_bauen());
    l->addWidget(liste_bauen(), 1);
    l->addLayout(knopfzeile_bauen());
    verbinden();

    ZIVIR1::Fenster_vorbereiten(*this);
    setEnabled(true);
    L_View_laden();
    // Loading marks an entry but does not choose it; treating it as clicked sets m_gewaehlt and
    // shows the button, so the window can be used without a first click.
    if (L_View->currentItem())
        geklickt();
    ZIVIR1::Navigation_speichern(m_offen, galerien ? windowTitle() : T(4121), name(), 0, 0, 0);
}

QHBoxLayout* Baeumeform::suchzeile_bauen()
{
    auto* zeile = new QHBoxLayout;
    const Ui::Suchzeile such({.tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Pfeil, .platzhalter = true});
    such.verbinden(
        this, [this] { filtern(); }, [this] { Filter_Reset(); });
    m_presse = such.feld();
    Presse_reset = such.knopf();
    zeile->addWidget(m_presse, 1);
    zeile->addWidget(Presse_reset);
    return zeile;
}

QListWidget* Baeumeform::liste_bauen()
{
    // the charts or galleries as icons with their names
    L_View = new QListWidget;
    L_View->setObjectName(QStringLiteral("L_View"));
    L_View->setViewMode(QListView::IconMode);
    L_View->setIconSize(QSize(48, 48));
    L_View->setGridSize(QSize(180, 90));
    L_View->setWordWrap(true);
    L_View->setResizeMode(QListView::Adjust);
    // Static keeps the user from dragging the icons about.
    L_View->setMovement(QListView::Static);
    if (m_galerien)
        L_View->setToolTip(T(3505));
    return L_View;
}

QHBoxLayout* Baeumeform::knopfzeile_bauen()
{
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    Aufrufen = new QPushButton(T(65));
    Aufrufen->setObjectName(QStringLiteral("Aufrufen"));
    // Stays hidden until geklickt has recorded an entry, since aufrufen does nothing without one.
    Aufrufen->hide();
    unten->addWidget(Aufrufen);
    return unten;
}

void Baeumeform::verbinden()
{
    connect(L_View, &QListWidget::itemClicked, this, [this] { geklickt(); });
    connect(L_View, &QListWidget::itemDoubleClicked, this, [this] {
        // aufrufen reads m_gewaehlt and not the list, so the entry has to be recorded first.
        geklickt();
        aufrufen();
    });
    connect(Aufrufen, &QPushButton::clicked, this, &Baeumeform::aufrufen);
    // A chart or gallery written anywhere (a chart also when its owner changed) refreshes the list
    // once the write's event has run: the list may be what sent it.
    connect(&Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert, this,
            [this](Saetze::Satzart art, qint64, Saetze::Satzaenderung, const QObject*) {
                using A = Saetze::Satzart;
                // The chart list also follows persons and families, the gallery list just
                // galleries.
                const bool betroffen = m_galerien ? art == A::Galerie : art == A::Baum || art == A::Person || art == A::Familie;
                // The flag bundles a burst of writes: 50 changes in one go lead to a single
                // refresh.
                if (!betroffen || m_auffrischen_geplant)
                    return;
                m_auffrischen_geplant = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Cleared before the refresh, so that a write reported while it runs can
                        // plan the next one. With `this` as context, the queued call is dropped if
                        // the window is destroyed first.
                        m_auffrischen_geplant = false;
                        auffrischen();
                    },
                    Qt::QueuedConnection);
            });
}

void Baeumeform::showEvent(QShowEvent* e)
{
    ZIVIR1::Datensatzfenster::showEvent(e);
    // The window sits in a frame, and it is the frame that is maximised; without a parent nothing
    // happens.
    if (QWidget* rahmen = parentWidget(); rahmen && !rahmen->isMaximized())
        rahmen->showMaximized();
}

void Baeumeform::zeigen(const std::vector<Listeneintrag>& v)
{
    // The old items are destroyed here, which is why the choice is remembered as a key and not as
    // an item pointer.
    L_View->clear();
    for (const Listeneintrag& e : v) {
        auto* it = new QListWidgetItem(artbild(e.art, m_galerien), e.name.trimmed());
        it->setData(Qt::UserRole, e.schluessel());
        L_View->addItem(it);
    }
    eintrag_markieren();
}

void Baeumeform::L_View_laden()
{
    // Back to the full list: later refreshes then ignore the search field, even if text still
    // stands in it.
    m_gefiltert = false;
    if (db::Database* d = m_offen.datenbank())
        zeigen(m_galerien ? galerien_liste(*d) : baeume_liste(*d));
}

void Baeumeform::auffrischen()
{
    db::Database* d = m_offen.datenbank();
    if (!d)
        return;
    const QString gewaehlt = m_gewaehlt;
    try {
        // A copy that is not written back, unlike in filtern, so a refresh in the background does
        // not change what the user is typing.
        QString f = m_presse->text();
        if (m_gefiltert)
            zeigen(m_galerien ? galerien_filtern(*d, f) : baeume_filtern(*d, f));
        else
            zeigen(m_galerien ? galerien_liste(*d) : baeume_liste(*d));
    } catch (const db::Error&) {
        // When the query fails, zeigen has not been entered yet and the old list stays on screen.
        return;
    }
    // zeigen has marked the last entry; this moves the mark back to the former choice. The whole
    // key is compared, so a record whose kind letter has changed counts as gone.
    for (int i = 0; i < L_View->count(); ++i)
        if (L_View->item(i)->data(Qt::UserRole).toString() == gewaehlt) {
            L_View->setCurrentRow(i);
            statusinfo(schluesselzahl(gewaehlt));
            return;
        }
    // The chosen record is no longer listed, so it must not be opened or deleted through the old
    // key.
    m_gewaehlt.clear();
    Aufrufen->hide();
}

void Baeumeform::filtern()
{
    db::Database* d = m_offen.datenbank();
    if (!d)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString f = m_presse->text();
    const auto v = m_galerien ? galerien_filtern(*d, f) : baeume_filtern(*d, f);
    // Set after the query has returned, so a failing filter does not change what a refresh loads.
    m_gefiltert = true;
    // The field shows the text as the filter call left it in f.
    m_presse->setText(f);
    zeigen(v);
    QApplication::restoreOverrideCursor();
}

void Baeumeform::Filter_Reset()
{
    ZIVIR1::Filter_zuruecksetzen(*static_cast<ZIVIR1::Datensatzfenster*>(this));
    m_presse->setText(QStringLiteral("*"));
    // The reset goes through the filter as well, so m_gefiltert is true afterwards and refreshes
    // filter with the field's text.
    filtern();
}

void Baeumeform::eintrag_markieren()
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    if (L_View->count() == 0) {
        statusinfo(0);
        // With nothing in the list there is nothing to delete; geklickt switches the button on
        // again.
        if (c)
            c->knopfAktiv(QStringLiteral("loeschen"), false);
        return;
    }
    // Marks the last entry and shows its data, but leaves m_gewaehlt alone: the choice is made in
    // geklickt.
    L_View->setCurrentRow(L_View->count() - 1);
    statusinfo(schluesselzahl(L_View->currentItem()->data(Qt::UserRole).toString()));
}

void Baeumeform::statusinfo(qint64 n)
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    db::Database* d = m_offen.datenbank();
    if (!c || !d)
        return;
    double erfasst = 0, geaendert = 0;
    // A number without a record, such as the 0 passed for an empty list, gives no data; both times
    // are then shown as 0.
    const std::optional<Saetze::Diagramme::Daten> daten = Saetze::Diagramme::daten(*d, m_galerien, n);
    const bool da = daten.has_value();
    if (da) {
        erfasst = daten->erfasst;
        geaendert = daten->geaendert;
    }
    // Galleries also show the length of the list and the record's number; for charts these two
    // stay 0.
    if (m_galerien)
        c->statusbaranzeige(1, da ? L_View->count() : 0, da ? n : 0, erfasst, geaendert, QString());
    else
        c->statusbaranzeige(1, 0, 0, erfasst, geaendert, QString());
}

void Baeumeform::geklickt()
{
    QListWidgetItem* it = L_View->currentItem();
    if (!it)
        return;
    m_gewaehlt = it->data(Qt::UserRole).toString();
    statusinfo(schluesselzahl(m_gewaehlt));
    Aufrufen->show();
    if (m_galerien)
        ZIVIR1::Menue_einstellen(name());
    if (ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen())
        c->knopfAktiv(QStringLiteral("loeschen"), true);
}

void Baeumeform::aufrufen()
{
    db::Database* d = m_offen.datenbank();
    if (!d || m_gewaehlt.isEmpty())
        return;
    const qint64 n = schluesselzahl(m_gewaehlt);
    // The kind letter is the last character of the key: "12D" gives "D".
    const QString art = m_gewaehlt.right(1);
    if (m_galerien) {
        const std::optional<Saetze::Diagramme::Galeriekopf> kopf = Saetze::Diagramme::galerie(*d, n);
        // The record may have gone since the list was loaded, so it is looked up again before a
        // window is opened.
        if (!kopf) {
            statusinfo(0);
            return;
        }
        const QString name = kopf->name;
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Galerieform"), 0, n, 0);
        // 0 stands for a letter without a caption: the gallery still opens, but its panel text is
        // left as it is.
        const int text = art == u"D" ? 3508 : art == u"F" ? 3509 : art == u"O" ? 3510 : art == u"U" ? 3511 : 0;
        if (ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen())
            if (ZIVIR1::Datensatzfenster* g = c->fenster(QStringLiteral("Galerieform")))
                if (text && g->Satzpanel())
                    g->Satzpanel()->setText(T(text) + name);
        return;
    }
    if (!Saetze::Diagramme::baum_vorhanden(*d, n)) {
        statusinfo(0);
        return;
    }
    const int nummer = art_nummer(art);
    // A negative number means that the letter has no chart kind, so no window is opened.
    if (nummer < 0)
        return;
    ZIVIR1::Fenster_aufrufen(QStringLiteral("Stammbaumform"), nummer, n, 0);
}

void Baeumeform::datensatz_loeschen()
{
    db::Database* d = m_offen.datenbank();
    if (!d || m_gewaehlt.isEmpty())
        return;
    const qint64 n = schluesselzahl(m_gewaehlt);
    if (m_galerien) {
        // Galerie_loeschen asks for confirmation itself; asking here too would put the question
        // twice.
        Galerie_loeschen(m_zustand, m_offen, n);
        return;
    }
    if (!Datensatz::Loeschabfrage(m_zustand))
        return;
    baum_entfernen(*d, n);
    Baumverlauf_loeschen(m_offen, n);
    // The choice is cleared before the list is loaded again, so the deleted chart's key cannot be
    // used any more. Loading also ends a filter.
    m_gewaehlt.clear();
    Aufrufen->hide();
    L_View_laden();
}

void Baum_loeschen(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 baum)
{
    db::Database* d = offen.datenbank();
    if (!d || !Datensatz::Loeschabfrage(zustand))
        return;
    // The rows first: when they cannot be removed the chart window stays as it is.
    baum_entfernen(*d, baum);
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    if (c)
        if (ZIVIR1::Datensatzfenster* f = c->fenster(QStringLiteral("Stammbaumform")))
            f->setFensterTag(0);
    ZIVIR1::Speichern_Status(0, -1);
    ZIVIR1::Fenster_entladen(QStringLiteral("Stammbaumform"));
    Baumverlauf_loeschen(offen, baum);
    // Goes back to the entry before the current one, read after the chart's own entries have been
    // removed. Position 5 gives 4; position 1 gives 0 and is therefore taken itself; position 0
    // gives -1, and the else branch closes the window instead.
    int k = ZIVIR1::Navigation_aktuell(offen) - 1;
    if (k == 0)
        k = ZIVIR1::Navigation_aktuell(offen);
    if (k > 0) {
        // The position is passed as text in the place of a window name.
        ZIVIR1::Fenster_aufrufen(QString::number(k), 0, 0, 0);
        ZIVIR1::Navigationsmenues_fuellen(offen);
    } else {
        Datenbankmodul::Fenster_speichern_schliessen(QStringLiteral(" "));
    }
}

void Galerie_loeschen(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 galerie)
{
    db::Database* d = offen.datenbank();
    if (!d || !Datensatz::Loeschabfrage(zustand))
        return;
    galerie_entfernen(*d, galerie);
    ZIVIR1::Speichern_Status(0, -1);
    // The gallery's window is closed before its navigation entries go, and the gallery list is
    // opened last, when the record no longer exists.
    Datenbankmodul::Fenster_speichern_schliessen(QStringLiteral(" "));
    ZIVIR1::Navigation_loeschen(offen, QStringLiteral("Galerieform"), galerie, 0);
    if (ZIVIR1::Loeschen_bestaetigen(zustand, 0))
        Ui::ask(T(8070), Ui::OK, Ui::Information, zustand.titel);
    ZIVIR1::Fenster_aufrufen(QStringLiteral("AGalerienform"), 0, 0, 0);
}

void Baumverlauf_loeschen(Datenbankmodul::Offen& offen, qint64 baum)
{
    if (!offen.datenbank())
        return;
    // Starts with 0, so the chart's entry without a sub-record is removed even when no sub-records
    // are found; with 3 and 7 found, the entries 0, 3 and 7 go. They are collected before the
    // first deletion, which changes the history they are read from.
    std::vector<qint64> untersaetze{0};
    for (qint64 u : ZIVIR1::Navigation_untersaetze(offen, QStringLiteral("Stammbaumform"), baum))
        untersaetze.push_back(u);
    for (qint64 u : untersaetze)
        ZIVIR1::Navigation_loeschen(offen, QStringLiteral("Stammbaumform"), baum, u);
}

void Listenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // One class is registered under both names, with the flag captured by value for each. zustand
    // and offen are captured as pointers, so they must outlive the registration.
    for (const bool galerien : {false, true})
        ZIVIR1::Fenster_registrieren(galerien ? QStringLiteral("AGalerienform") : QStringLiteral("Baeumeform"),
                                     [z = &zustand, o = &offen, galerien](const QString&) -> ZIVIR1::Datensatzfenster* {
                                         return new Baeumeform(*z, *o, galerien);
                                     });
}

}  // namespace Flowchart
