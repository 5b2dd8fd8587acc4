// Event sentences of the reports, seen from one person.
//
// The reports' sentence differs from the main program's (main/core/ereignistext): names without
// titles and birth names, the reason always taken from the event, and in "Ltext" nothing for the
// first main person of a two-person event. The kind rows are the ones loaded into Allgemein.
#include "allgemein.h"
#include "drucklauf.h"
#include "modul.h"

#include "base/saetze/personen.h"
#include "base/datenbankmodul.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/leser.h"
#include "base/sprachemodul.h"
#include "genealogy/tafeltext.h"
#include "genealogy/geschlecht.h"
#include "sys/textzahl.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Modul {

namespace {

struct Person {
    QString vnamen, nnamen, geschlecht;
};

// Where a sentence's records come from: a statement each, or for a run prepared once.
struct Quellen {
    explicit Quellen(db::Database& kd) : d(kd), ereignisse(kd) {}
    db::Database& d;
    Saetze::Ereignisse::Satzleser ereignisse;
    Saetze::Leser* personen = nullptr;  // a run's person look-up (the print run's, else own)
    std::unique_ptr<Saetze::Leser> eigene;
    std::optional<std::pair<QString, QString>> marker;

    std::optional<Person> person(qint64 nummer)
    {
        if (personen) {
            const auto p = personen->person(nummer);
            if (!p)
                return std::nullopt;
            return Person{p->vnamen, p->nnamen, textzahl::trim(p->geschlecht)};
        }
        const std::optional<Saetze::Personen::Namen> n = Saetze::Personen::namen(d, nummer);
        const std::optional<Saetze::Personen::Eltern> e = Saetze::Personen::eltern(d, nummer);
        if (!n || !e)
            return std::nullopt;
        return Person{n->vnamen, n->nnamen, textzahl::trim(e->geschlecht)};
    }

    QString name(const std::optional<Person>& p)
    {
        if (!p)
            return QStringLiteral(" ??? ");
        if (!marker)
            marker = Drucklauf::rufnamenmarker(d);
        return ZIVIR1::Rufnamen_zeigen(textzahl::trim(p->vnamen), marker->first, marker->second) + u' ' +
               textzahl::trim(p->nnamen);
    }
};

QString satz(Quellen& q, qint64 ereignis, qint64 personNr, const QString& modus, QString& ort)
{
    db::Database& d = q.d;

    // 1. The event and its kind.
    int art = 0;
    db::Value grund;
    QString kurztext;
    bool gefunden = false;
    try {
        if (const auto f = q.ereignisse.satzfelder(ereignis)) {
            gefunden = true;
            art = f->art;
            grund = f->grund;
            kurztext = f->kurztext;
        }
    } catch (const db::Error&) {
    }
    QString V, N, grundtext;
    if (const ZIVIR1::Ereignisart* k = allgemein().Ereignisarten.finden(art)) {
        V = textzahl::trim(k->text_vor);
        N = textzahl::trim(k->text_nach);
        grundtext = textzahl::trim(k->ereignisgrund);
    }

    // 2. Reason: a Null reason is stored as the blank of an empty text.
    QString R;
    if (gefunden && grund.isNull()) {
        try {
            Saetze::Ereignisse::grund_leeren(d, ereignis);
        } catch (const db::Error&) {
        }
    } else if (!textzahl::trim(grund.text()).isEmpty()) {
        R = grundtext + u' ' + grund.text() + u' ';
    }

    // 3. Place.
    if (!textzahl::trim(ort).isEmpty())
        ort = QStringLiteral("in ") + textzahl::trim(ort);
    const QString P = ort;

    // 4.-5. Main persons: only the exact "d"; the first is person 1, the last further one person 2.
    qint64 M1 = 0, M2 = 0;
    {
        std::set<std::pair<qint64, QString>> gesehen;
        for (const auto& [p, u] : q.ereignisse.hauptbeteiligte(ereignis)) {
            if (!gesehen.insert({p, u}).second || u != QStringLiteral("d"))
                continue;
            if (M1 == 0)
                M1 = p;
            else
                M2 = p;
        }
    }
    std::optional<Person> p1 = M1 ? q.person(M1) : std::nullopt;
    std::optional<Person> p2 = M2 ? q.person(M2) : std::nullopt;
    if (M1 && M2 && (!p1 || p1->geschlecht != QStringLiteral("M"))) {
        std::swap(M1, M2);
        std::swap(p1, p2);
    }

    // 6.-8. The names, with the role of the report's person after the first.
    QString A = M1 ? q.name(p1) : QString();
    if (const std::optional<QString> rolle = q.ereignisse.rolle(personNr, ereignis)) {
        if (personNr != M1 && rolle->toUpper() != QStringLiteral("D") && !rolle->isEmpty()) {
            const int nummer = Rollentexte + textzahl::asc(*rolle);
            const ZIVIR1::Geschlecht g = p1 ? ZIVIR1::Geschlecht_lesen(p1->geschlecht) : ZIVIR1::Geschlecht::Maennlich;
            A += QStringLiteral(" [") +
                 ZIVIR1::Geschlecht_text(g, Sprachemodul::Text_holen(nummer), Sprachemodul::Text_holen(nummer + 1)) +
                 QStringLiteral("] ");
        }
    }
    const QString B = M2 ? q.name(p2) : QString();

    // 9. The parts of the mode.
    QStringList teile;
    if (modus == QStringLiteral("Kurztext")) {
        if (M2)
            teile = {V, A, P, N, B};
        else if (M1)
            teile = {V, A, P, N};
    } else if (modus == QStringLiteral("Ltext")) {
        if (M2) {
            if (personNr != M1)
                teile = {A, P, N, B};
        } else if (M1) {
            teile = {A, P};
        }
    } else if (modus == QStringLiteral("Namen")) {
        if (personNr != M1)
            teile = {(personNr != 0 && M1 != 0) ? N + u' ' + A : A, P};
        else if (personNr != M2)
            teile = {(personNr != 0 && M2 != 0) ? N + u' ' + B : B, P};
    } else {
        return QString();
    }
    teile << R << kurztext;
    QString satz = teile.join(u' ');

    // 10. Double blanks collapse; the ends are trimmed only then.
    if (satz.contains(QStringLiteral("  "))) {
        while (satz.contains(QStringLiteral("  ")))
            satz.replace(QStringLiteral("  "), QStringLiteral(" "));
        satz = textzahl::trim(satz);
    }
    return satz;
}

}  // namespace

QString ereignissatz_mit_ort(Datenbankmodul::Offen& offen, qint64 ereignis, qint64 personNr, const QString& modus, QString& ort)
{
    if (!offen.offen())
        return QString();
    Quellen q(*offen.kd);
    q.personen = Drucklauf::leser(*offen.kd);
    return satz(q, ereignis, personNr, modus, ort);
}

QString ereigniszeile(Datenbankmodul::Offen& offen, qint64 ereignis)
{
    if (!offen.offen())
        return QString();
    const Drucklauf lauf(offen);
    Saetze::Leser* l = Drucklauf::leser(*offen.kd);
    std::optional<Saetze::Leser::Ereignis> e;
    std::vector<qint64> haupt;
    QString ort;
    try {
        e = l ? l->ereignis(ereignis) : std::nullopt;
        if (e) {
            haupt = l->hauptpersonen(ereignis);
            ort = l->ortsname(e->ort).value_or(QString());
        }
    } catch (const db::Error&) {
    }
    if (!e)
        return QString();
    // A report that lists events below its records loads the kinds it needs.
    Allgemein& a = allgemein();
    if (a.Ereignisarten.zeilen.empty())
        a.ereignis_art_laden(offen);
    const QString satz =
        ereignissatz_mit_ort(offen, ereignis, haupt.empty() ? 0 : haupt.front(), QStringLiteral("Kurztext"), ort);
    // The kind's name where the sentence says neither the kind's words nor its reason.
    const ZIVIR1::Ereignisart* k = a.Ereignisarten.finden(e->art);
    const bool worte = k && !haupt.empty() && !(textzahl::trim(k->text_vor).isEmpty() && textzahl::trim(k->text_nach).isEmpty());
    const bool grund = k && !textzahl::trim(k->ereignisgrund).isEmpty() && !textzahl::trim(e->grund).isEmpty();
    const bool gesagt = worte || grund;
    const QString datum = datumszeile(e->vonNull ? 0 : e->von, e->vonXX, e->bisNull ? 0 : e->bis, e->bisXX, e->ca,
                                      k && !gesagt ? textzahl::trim(k->art) : QString(), !unterstrichdatum());
    const QString zeile = (datum + QStringLiteral("  ") + satz.trimmed()).trimmed();
    if (!zeile.isEmpty())
        return zeile;
    // Nothing to say of the event (no date, no person, a kind not loaded): its stored text.
    try {
        const std::pair<QString, QString> m = Drucklauf::rufnamenmarker(*offen.kd);
        return ZIVIR1::Rufnamen_zeigen(textzahl::trim(Saetze::Ereignisse::listentext(*offen.kd, ereignis).value_or(QString())),
                                       m.first, m.second);
    } catch (const db::Error&) {
        return QString();
    }
}

struct Ereignissatz::Lauf {
    explicit Lauf(Datenbankmodul::Offen& o) : offen(o) {}
    Datenbankmodul::Offen& offen;
    db::Database* kd = nullptr;
    std::unique_ptr<Quellen> quellen;
};

Ereignissatz::Ereignissatz(Datenbankmodul::Offen& offen) : d(std::make_unique<Lauf>(offen)) {}

Ereignissatz::~Ereignissatz() = default;

QString Ereignissatz::mit_ort(qint64 ereignis, qint64 person, const QString& modus, QString& ort)
{
    Datenbankmodul::Offen& o = d->offen;
    if (!o.offen())
        return QString();
    if (!d->quellen || d->kd != o.kd.get()) {
        d->kd = o.kd.get();
        d->quellen = std::make_unique<Quellen>(*o.kd);
    }
    Quellen& q = *d->quellen;
    q.personen = Drucklauf::leser(*o.kd);
    if (!q.personen) {
        if (!q.eigene)
            q.eigene = std::make_unique<Saetze::Leser>(*o.kd);
        q.personen = q.eigene.get();
    }
    return satz(q, ereignis, person, modus, ort);
}

}  // namespace Modul
