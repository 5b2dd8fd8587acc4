/*
 * Shows a record's links on one page: an optional source list with a "+" button, and below it the
 * lists described by Art. The constructor builds the widgets once, and fuellen empties and reloads
 * them for the window's current record. The source list is also reloaded after its link dialog.
 * The remaining methods read the shown rows back or open a source by its text.
 */
#include "verknuepfungsseite.h"

#include "anzeige.h"
#include "verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

Verknuepfungsseite::Verknuepfungsseite(Satzfenster& fenster, Datenbankmodul::Offen& offen, Art art)
    : m_fenster(fenster), m_offen(offen), m_art(std::move(art))
{
    auto* v = new QVBoxLayout(this);
    const auto speichern = [this] { m_fenster.Datensatz_speichern(false); };
    if (m_art.quellen) {
        m_quellen = Verknuepfungsliste_anlegen(QStringLiteral("Quellenliste"));
        if (m_art.quellentipp)
            m_quellen->setToolTip(Sprachemodul::Text_holen(m_art.quellentipp));
        QToolButton* anker = Plusknopf("Quellenanker");
        auto* kopf = new QHBoxLayout;
        kopf->addWidget(Beschriftung(1606, m_quellen), 1);
        kopf->addWidget(anker);
        v->addLayout(kopf);
        v->addWidget(m_quellen, 1);
        connect(anker, &QToolButton::clicked, this, [this] {
            // A record without a positive number cannot carry links yet, so the dialog stays
            // closed.
            const qint64 n = m_fenster.satzTag();
            if (n <= 0)
                return;
            Quellenauswahl_oeffnen(m_fenster, m_offen, m_art.buchstabe);
            // The window may show another record once the dialog has returned; the list is then
            // left alone, so it does not get rows of the wrong record.
            if (db::Database* d = m_offen.datenbank(); d && m_fenster.satzTag() == n)
                quellen_fuellen(*d, n);
        });
        Verknuepfungsliste_verbinden(m_quellen,
                                     m_art.quellen_speichern ? std::function<void()>(speichern) : std::function<void()>());
    }
    for (const Liste& l : m_art.listen) {
        QTreeWidget* liste = Verknuepfungsliste_anlegen(l.name);
        if (l.tipp)
            liste->setToolTip(Sprachemodul::Text_holen(l.tipp));
        v->addWidget(Beschriftung(l.beschriftung, liste));
        v->addWidget(liste, 1);
        Verknuepfungsliste_verbinden(liste, l.speichern ? std::function<void()>(speichern) : std::function<void()>());
        // m_listen runs parallel to m_art.listen: fuellen uses the same index for the widget and
        // its loader.
        m_listen.push_back(liste);
    }
}

void Verknuepfungsseite::quellen_fuellen(db::Database& kd, qint64 n)
{
    try {
        Quellenliste_anzeigen(m_quellen, Quellenliste_laden(kd, n, m_art.buchstabe));
    } catch (const db::Error&) {
        // An empty list is shown on failure, so that no outdated rows remain.
        m_quellen->clear();
    }
}

void Verknuepfungsseite::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    // Clearing comes before the checks, so a missing database or record leaves an empty page and
    // not the links of the previous record.
    if (m_quellen)
        m_quellen->clear();
    for (QTreeWidget* l : m_listen)
        l->clear();
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    if (!kd || n <= 0)
        return;
    if (m_quellen)
        quellen_fuellen(*kd, n);
    // Each list on its own: one that cannot be read leaves the others.
    for (std::size_t i = 0; i < m_listen.size(); ++i)
        if (m_art.listen[i].laden)
            try {
                Liste_fuellen(m_listen[i], m_art.listen[i].laden(*kd, n));
            } catch (const db::Error&) {
                m_listen[i]->clear();
            }
}

namespace {

QStringList spalte(const QTreeWidget* l, int rolle)
{
    QStringList s;
    // A page built without sources has a null m_quellen and yields an empty list.
    if (l)
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            s << l->topLevelItem(i)->data(0, rolle).toString();
    return s;
}

}  // namespace

QStringList Verknuepfungsseite::quellen() const
{
    return spalte(m_quellen, Qt::DisplayRole);
}
QStringList Verknuepfungsseite::texte(std::size_t i) const
{
    return spalte(m_listen.at(i), Qt::DisplayRole);
}
QStringList Verknuepfungsseite::schluessel(std::size_t i) const
{
    return spalte(m_listen.at(i), Schluesselrolle);
}

bool Verknuepfungsseite::quelle_oeffnen(const QString& text)
{
    if (!m_quellen)
        return false;
    const QList<QTreeWidgetItem*> treffer = m_quellen->findItems(text, Qt::MatchExactly);
    if (treffer.isEmpty())
        return false;
    // Sends the signal a double click on the first exact match would send, so whatever is
    // connected to it runs. The result true only says that a row was found.
    emit m_quellen->itemDoubleClicked(treffer.front(), 0);
    return true;
}

}  // namespace ZIVIR1
