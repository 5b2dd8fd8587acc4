/*
 * Adds a number box and an online memo line to the shared page for persons. Filling runs the base
 * page first, then copies the person's record into the fields; reading gathers them into a
 * Personeingabe, which also supplies the comparison values.
 */
#include "datenblattsonstiges.h"

#include "datenblatt.h"

#include "base/saetze/person_satz.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/textzahl.h"

#include <QLineEdit>

#include <optional>
#include <utility>

namespace ZIVIR1 {

namespace {

QLineEdit* feld(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

Datenblattsonstiges::Datenblattsonstiges(Satzfenster& fenster, Datenbankmodul::Offen& offen)
    : Sonstigeseite(fenster, offen, QStringLiteral("D"), feld("Ahnennummer"), 8079), m_fenster(fenster)
{
    // The box was created inside the base constructor call, so it is fetched back by object name;
    // both spellings must match or the pointer is null.
    m_ahnennummer = findChild<QLineEdit*>(QStringLiteral("Ahnennummer"));
    m_onlinememo = feld("Onlinememotext");
    unten_anfuegen(Sprachemodul::T(8032), m_onlinememo);
}

void Datenblattsonstiges::fuellen(db::Database* d, const db::Dynaset* satz)
{
    Sonstigeseite::fuellen(d, satz);
    // A null satz gives number 0, whatever record the window holds.
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    const std::optional<Saetze::Person> p = Datenblatt_person(d, n);
    // No person: the fields as they were.
    if (!p)
        return;
    m_ahnennummer->setText(textzahl::trim(p->ahnennummer));
    m_onlinememo->setText(textzahl::trim(p->onlinememo));
    memo_zeigen(p->memo);
    verweise_zeigen(d, p->ort, p->referenz);
}

void Datenblattsonstiges::eingabe_lesen(Personeingabe& e) const
{
    e.memo_rtf = memo();
    e.memo_leer = memo_leer();
    e.onlinememo = m_onlinememo->text();
    e.notiz = notiz();
    e.ort = ort();
    e.ahnennummer = m_ahnennummer->text();
}

void Datenblattsonstiges::vergleichswerte(Spaltenwerte& w) const
{
    Sonstigeseite::vergleichswerte(w);
    // Starts from a new Personeingabe, so fields eingabe_lesen does not set keep their initial
    // values in the comparison.
    Personeingabe e;
    eingabe_lesen(e);
    for (auto& wert : Vergleichswerte(e))
        w.push_back(std::move(wert));
}

}  // namespace ZIVIR1
