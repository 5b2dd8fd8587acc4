// Event sentences of the reports, seen from one person.
//
// The reports' sentence differs from the main program's (main/core/ereignistext): names without
// titles and birth names, the reason always taken from the event, and in "Ltext" nothing for the
// first main person of a two-person event. The kind rows are the ones loaded into Allgemein.
#include "allgemein.h"
#include "modul.h"

#include "base/saetze/personen.h"
#include "base/datenbankmodul.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "genealogy/tafeltext.h"
#include "genealogy/geschlecht.h"
#include "sys/textzahl.h"

#include <optional>
#include <set>
#include <utility>

namespace Modul {

namespace {

struct Person {
    QString vnamen, nnamen, geschlecht;
};

std::optional<Person> person(db::Database& d, qint64 nummer)
{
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
    return ZIVIR1::Rufnamen_zeigen(*Datenbankmodul::offen().kd, textzahl::trim(p->vnamen)) + u' ' + textzahl::trim(p->nnamen);
}

}  // namespace

QString ereignissatz_mit_ort(qint64 ereignis, qint64 personNr, const QString& modus, QString& ort)
{
    Datenbankmodul::Offen& o = Datenbankmodul::offen();
    if (!o.offen())
        return QString();
    db::Database& d = *o.kd;

    // 1. The event and its kind.
    int art = 0;
    db::Value grund;
    QString kurztext;
    bool gefunden = false;
    try {
        if (const auto f = Saetze::Ereignisse::satzfelder(d, ereignis)) {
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
        for (const auto& [q, u] : Saetze::Ereignisse::hauptbeteiligte(d, ereignis)) {
            if (!gesehen.insert({q, u}).second || u != QStringLiteral("d"))
                continue;
            if (M1 == 0)
                M1 = q;
            else
                M2 = q;
        }
    }
    std::optional<Person> p1 = M1 ? person(d, M1) : std::nullopt;
    std::optional<Person> p2 = M2 ? person(d, M2) : std::nullopt;
    if (M1 && M2 && (!p1 || p1->geschlecht != QStringLiteral("M"))) {
        std::swap(M1, M2);
        std::swap(p1, p2);
    }

    // 6.-8. The names, with the role of the report's person after the first.
    QString A = M1 ? name(p1) : QString();
    if (const std::optional<QString> rolle = Saetze::Ereignisse::rolle(d, personNr, ereignis)) {
        if (personNr != M1 && rolle->toUpper() != QStringLiteral("D") && !rolle->isEmpty()) {
            const int nummer = Rollentexte + textzahl::asc(*rolle);
            const ZIVIR1::Geschlecht g = p1 ? ZIVIR1::Geschlecht_lesen(p1->geschlecht) : ZIVIR1::Geschlecht::Maennlich;
            A += QStringLiteral(" [") +
                 ZIVIR1::Geschlecht_text(g, Sprachemodul::Text_holen(nummer), Sprachemodul::Text_holen(nummer + 1)) +
                 QStringLiteral("] ");
        }
    }
    const QString B = M2 ? name(p2) : QString();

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

}  // namespace Modul
