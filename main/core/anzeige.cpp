/*
 * Fills the lists, trees and combo boxes of the record windows from prepared entries, and creates
 * and connects the small widgets around them. An entry's key is stored in a data role of its item;
 * in the link lists a click copies it into the list's "Tag" property, and a double click also
 * reads it to open the linked record. Filling replaces the whole content, so item pointers from
 * before are invalid afterwards. Several widgets are created without a parent and belong to nobody
 * until the caller puts them into a layout.
 */
#include "anzeige.h"
#include "container.h"
#include "fenster_aufrufen.h"
#include "datensatzfenster.h"
#include "verknuepfung_auswahl.h"

#include "genealogy/datum.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QBoxLayout>
#include <QVBoxLayout>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace ZIVIR1 {

const QHash<QString, QIcon>& Ereignisbilder()
{
    // The fallback is static because a reference to it is returned: it has to outlive the call
    // when there is no main window.
    static const QHash<QString, QIcon> keine;
    const Container* c = Container::instanz();
    return c ? c->ereignisbilder() : keine;
}

void Liste_fuellen(QTreeWidget* liste, const std::vector<Verknuepfungseintrag>& eintraege, const QList<QIcon>& bilder)
{
    liste->clear();
    // The column count is only raised, so a tree set up with more columns keeps them.
    if (liste->columnCount() < 1)
        liste->setColumnCount(1);
    liste->setRootIsDecorated(false);
    for (const Verknuepfungseintrag& e : eintraege) {
        auto* item = new QTreeWidgetItem(liste, QStringList{e.text});
        item->setData(0, Schluesselrolle, e.schluessel);
        // An index outside the picture list, such as -1, leaves the entry without an icon.
        if (e.icon >= 0 && e.icon < bilder.size())
            item->setIcon(0, bilder.at(e.icon));
    }
}

void Quellenliste_anzeigen(QTreeWidget* liste, const std::vector<Verknuepfungseintrag>& eintraege, const QList<QIcon>& bilder)
{
    Liste_fuellen(liste, eintraege, bilder);
    // The Tag still holds the key clicked in the old content; it is emptied so that it cannot name
    // an entry that is gone. Liste_fuellen alone leaves it as it was.
    liste->setProperty("Tag", QString());
}

void Liste_fuellen(QListWidget* liste, const std::vector<Listeneintrag>& eintraege)
{
    liste->clear();
    for (const Listeneintrag& e : eintraege) {
        auto* item = new QListWidgetItem(e.text, liste);
        item->setData(Schluesselrolle, e.daten);
    }
}

QString Meldungstitel()
{
    return Programm::zustand().titel;
}

Ui::Assistent* Eingelegter_Assistent(QWidget* fenster, int fertig)
{
    auto* w = new Ui::Assistent(fenster);
    w->setObjectName(QStringLiteral("Wizard"));
    // The plain widget flag makes the assistant lie inside fenster instead of opening as its own
    // window. Setting flags hides a widget, so this comes before it is shown.
    w->setWindowFlags(Qt::Widget);
    w->setKnopftext(Ui::Assistent::Zurueck, Sprachemodul::T(8400));
    w->setKnopftext(Ui::Assistent::Weiter, Sprachemodul::T(8401));
    w->setKnopftext(Ui::Assistent::Abbrechen, Sprachemodul::T(8402));
    w->setKnopftext(Ui::Assistent::Fertig, Sprachemodul::T(fertig));
    return w;
}

QString Indexname(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// "I12" gives 12 and "-1I" gives -1. No selection gives 0, and so does a key that is not a number
// after the "I" is removed.
int Ereignisart_gewaehlt(const QComboBox* combo)
{
    // Kinds are keyed "I" + number, filter entries "-1I" and "-2I".
    return combo->currentIndex() < 0 ? 0 : combo->currentData(Ereignisart_Schluesselrolle).toString().remove(QChar(u'I')).toInt();
}

void Ereignisartenliste_anzeigen(QComboBox* combo, const std::vector<Ereignisartenlisteneintrag>& eintraege,
                                 const QHash<QString, QIcon>& bilder)
{
    combo->clear();
    for (const Ereignisartenlisteneintrag& e : eintraege) {
        // addItem stores the key under Qt::UserRole, and Ereignisart_gewaehlt reads it through
        // Ereignisart_Schluesselrolle, so the two roles must be the same. The first entry added to
        // the emptied box becomes the current one; a caller wanting another selection sets it
        // after filling.
        combo->addItem(bilder.value(e.bild), e.text, e.schluessel);
        combo->setItemData(combo->count() - 1, e.einzug, Ereignisart_Einzugrolle);
    }
}

namespace {

// Calls a function when a key is released over the watched widget. The watcher is the widget's
// child and is deleted with it.
class Tastenwaechter : public QObject {
public:
    Tastenwaechter(QWidget* w, std::function<void(const QKeyEvent&)> f) : QObject(w), m_f(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A held key sends repeated release events; these are passed over, so one press reports
        // one release. The function must not be empty and must not delete the widget, since the
        // watcher would go with it while still running.
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            m_f(*static_cast<QKeyEvent*>(e));
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(const QKeyEvent&)> m_f;
};

}  // namespace

void Taste_losgelassen(QWidget* w, std::function<void(const QKeyEvent&)> f)
{
    // The widget owns the watcher, so no pointer is kept. A second call adds a second watcher, and
    // both functions then run.
    new Tastenwaechter(w, std::move(f));
}

QLabel* Beschriftung(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    // A mnemonic in the label's text moves the focus to the buddy.
    l->setBuddy(buddy);
    return l;
}

QLabel* Beschriftung(int text, QWidget* buddy)
{
    return Beschriftung(Sprachemodul::T(text), buddy);
}

QLineEdit* Qualifizierungsbox_anlegen(int tipp)
{
    auto* ca = new QLineEdit;
    ca->setObjectName(QStringLiteral("ca"));
    ca->setMaxLength(6);
    ca->setToolTip(Sprachemodul::T(tipp));
    ca->setMaximumWidth(ca->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));
    // Its longest word whole in every row it stands in.
    ca->setMinimumWidth(std::min(ca->maximumWidth(), ca->fontMetrics().horizontalAdvance(QStringLiteral("gesch.MM")) + 8));
    // The minimum is capped by the maximum, so the two widths cannot contradict each other in an
    // unusual font.
    return ca;
}

QToolButton* Plusknopf(const char* name)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("+"));
    return b;
}

QTreeWidget* Verknuepfungsliste_anlegen(const QString& name)
{
    auto* l = new QTreeWidget;
    l->setObjectName(name);
    l->setHeaderLabels({QStringLiteral(" ")});
    l->setHeaderHidden(true);
    l->setRootIsDecorated(false);
    // The entries are list names and texts in fixed columns.
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->setProperty("Tag", QString());
    return l;
}

void Verknuepfungsliste_verbinden(QTreeWidget* liste, const std::function<void()>& vorher)
{
    QObject::connect(liste, &QTreeWidget::itemClicked, liste,
                     [liste](QTreeWidgetItem* it) { liste->setProperty("Tag", it->data(0, Schluesselrolle).toString()); });
    // The key is copied before vorher runs, because vorher may refill the list and delete the
    // item. vorher runs even when the key then turns out unreadable or without a record number, in
    // which case nothing is opened.
    QObject::connect(liste, &QTreeWidget::itemDoubleClicked, liste, [liste, vorher](QTreeWidgetItem* it) {
        const QString k = it->data(0, Schluesselrolle).toString();
        liste->setProperty("Tag", k);
        if (vorher)
            vorher();
        const std::optional<Verknuepfungsziel> z = Schluessel_lesen(k);
        if (z && z->satz > 0)
            Verknuepfung_aufrufen(z->satz, z->art);
    });
}

void Lebenslauf_anzeigen(QTreeWidget* liste, const std::vector<Lebenslaufzeile>& zeilen, const QHash<QString, QIcon>& bilder,
                         qint64 auswahl)
{
    liste->clear();
    if (liste->columnCount() < 3)
        liste->setColumnCount(3);
    // Selection 5 looks for the key "I5"; 0 or less selects nothing. If several rows carry the
    // key, the last one becomes current.
    const QString gesucht = auswahl > 0 ? QStringLiteral("I") + QString::number(auswahl) : QString();
    for (const Lebenslaufzeile& z : zeilen) {
        auto* item = new QTreeWidgetItem(liste, QStringList{z.text, z.satz, z.zusatz});
        item->setData(0, Qt::UserRole, z.schluessel);
        const auto b = bilder.constFind(z.bild);
        if (b != bilder.constEnd())
            item->setIcon(0, *b);
        if (!gesucht.isEmpty() && z.schluessel == gesucht)
            liste->setCurrentItem(item);
    }
}

void Lebenslauf_pruefen_melden(db::Database& db, qint64 person, QWidget* fenster)
{
    const QString meldung = Lebenslauf_pruefen(db, person);
    if (meldung.isEmpty())
        return;
    QMessageBox box(QMessageBox::Critical, Programm::zustand().titel, meldung, QMessageBox::Ok, fenster);
    box.exec();
}

void Verwandtschaft_ermitteln(QLabel* label, db::Database& db, qint64 person, qint64 startperson)
{
    // The relationship is worked out even without a label. When there is no result, the label
    // keeps its previous text.
    if (const auto text = Verwandtschaft_ermitteln(db, person, startperson); text && label)
        label->setText(*text);
}

// Only the caption and the plus button are put into kopf; the caller has to place the returned
// list itself. The click handler holds f and offen by reference, so both must live as long as the
// list.
QListWidget* Zuordnungsliste_anlegen(QBoxLayout* kopf, Datensatzfenster& f, Datenbankmodul::Offen& offen, bool adressen,
                                     const QString& art, bool nur_mit_satz)
{
    auto* l = new QListWidget;
    l->setObjectName(adressen ? QStringLiteral("Adressenliste") : QStringLiteral("Stichwortliste"));
    QToolButton* anker = Plusknopf(adressen ? "Adressenanker" : "Stichwortanker");
    kopf->addWidget(Beschriftung(adressen ? 1075 : 1073, l), 1);
    kopf->addWidget(anker);
    QObject::connect(anker, &QToolButton::clicked, l, [l, &f, &offen, adressen, art, nur_mit_satz] {
        if (nur_mit_satz && f.satzTag() <= 0)
            return;
        if (adressen)
            Adressenauswahl_oeffnen(f, art);
        else
            Stichwortauswahl_oeffnen(f, art);
        // The list is loaded again after the selection, with the record number read afresh.
        // Without an open database the old entries stay.
        if (db::Database* d = offen.datenbank())
            Zuordnungsliste_fuellen(l, *d, f.satzTag(), adressen, art);
    });
    return l;
}

void Zuordnungsliste_fuellen(QListWidget* liste, db::Database& d, qint64 satz, bool adressen, const QString& art)
{
    try {
        // The entries are loaded before Liste_fuellen clears the list, so a database error leaves
        // the previous content standing.
        Liste_fuellen(liste, adressen ? Adressenliste_laden(d, satz, art) : Stichwortliste_laden(d, satz, art));
    } catch (const db::Error&) {
    }
}

void Zuordnungsliste_verbinden(QListWidget* liste, Datensatzfenster& f, bool adressen)
{
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &f, [&f, adressen](QListWidgetItem* it) {
        // The window's own record is saved before the linked address ("A") or keyword ("S") is
        // opened.
        f.Datensatz_speichern(false);
        Verknuepfung_aufrufen(it->data(Schluesselrolle).toLongLong(), adressen ? QStringLiteral("A") : QStringLiteral("S"));
    });
}

}  // namespace ZIVIR1
