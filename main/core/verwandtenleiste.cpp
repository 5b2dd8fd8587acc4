/*
 * Collects the persons related to a person or an event into titled groups and shows them in an
 * Ui::OutlookBar. Verwandtenleiste_berechnen reads the database and returns plain data, and
 * Verwandtenleiste_fuellen turns that data into bar groups and entries and then selects the
 * person's own entry. One process-wide flag keeps two computations from overlapping. Each bar
 * keeps its last arguments as a dynamic property, so a change announced by the record layer can
 * queue a refill through the same function.
 */
#include "verwandtenleiste.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "genealogy/geschlecht.h"
#include "genealogy/listenname.h"
#include "genealogy/personentext.h"
#include "genealogy/tafeltext.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"

#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

bool& beschaeftigt()
{
    // A single flag serves every bar: a call that comes in while another is still computing gets
    // nullopt and leaves its own bar unchanged.
    static bool b = false;
    return b;
}

// A default-constructed value stands for "no such person"; callers test gibt, since a record
// number other than 0 may still point to no record.
struct Person {
    bool gibt = false;
    QString geschlecht;
    qint64 vater = 0, mutter = 0;
};

// Number 0 (no father or mother entered) and a number without a record both give gibt == false, so
// callers can pass parent numbers on unchecked.
Person personLesen(db::Database& d, qint64 n)
{
    Person p;
    if (n == 0)
        return p;
    const std::optional<Saetze::Person> s = Saetze::Personen::lesen(d, n);
    if (!s)
        return p;
    p.gibt = true;
    p.geschlecht = s->geschlecht;
    p.vater = s->vater;
    p.mutter = s->mutter;
    return p;
}

// One participant in one role. ereignis is the event in which this pair was first met; it later
// decides the heading for role 'd'.
struct Teilnahme {
    qint64 person;
    int rolle;
    qint64 ereignis;
};

// The distinct participants of an event, ordered by role as the query gives them.
std::vector<std::pair<qint64, QString>> teilnehmer(db::Database& d, qint64 ereignis)
{
    return Saetze::Ereignisse::personen_nach_rolle(d, ereignis);
}

}  // namespace

QString Verwandter_text(db::Database& d, qint64 n)
{
    const std::optional<Saetze::Person> p = Saetze::Personen::lesen(d, n);
    if (!p)
        return QString();
    Saetze::Personen::geburtsname_fuellen(d, n);
    const QString name = textzahl::trim(p->geburtsname).isEmpty() ? p->nnamen : p->geburtsname;
    QString t = Rufnamen_zeigen(d, textzahl::trim(p->vnamen)) + QLatin1Char(' ') + name;
    // A person without any name shows the text for no name, as in the lists, not a blank entry.
    if (textzahl::trim(t).isEmpty())
        t = ohneNamen_lesen();
    // " *" birth and " +" death, each with its qualifier in front; the bar wraps its entries at
    // blanks, so a qualifier is bound to its date ("*um 1850" stays on one line).
    QString daten = Lebensdaten_zeigen({p->geburtsdatum, p->sterbedatum, p->geburt_xx, p->sterbe_xx, p->ca1, p->ca2}, u'+');
    // Only the blank in front of the death sign may break the line. In "*um 1850 +1900" the blank
    // at index 3 becomes a no-break space and the one at index 8 stays. Without a death part
    // indexOf gives -1 and each blank is replaced.
    const qsizetype tod = daten.indexOf(QLatin1String(" +"));
    for (qsizetype i = 0; i < daten.size(); ++i)
        if (daten[i] == u' ' && i != tod)
            daten[i] = QChar(0x00A0);
    if (!daten.isEmpty())
        t += u' ' + daten;
    return t;
}

std::optional<Verwandtenleiste> Verwandtenleiste_berechnen(db::Database& d, qint64 person, qint64 ereignis, bool mitEreignis,
                                                           bool nurEreignisse)
{
    if (INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("0")) ==
        QLatin1String("1"))
        return std::nullopt;
    if (beschaeftigt())
        return std::nullopt;
    beschaeftigt() = true;
    // Clears the flag on each way out, including an exception that the handler below does not
    // catch. It has to stand after the two early returns: a rejected nested call must not release
    // the flag of the call still running.
    struct Freigabe {
        ~Freigabe() { beschaeftigt() = false; }
    } freigabe;

    Verwandtenleiste l;
    auto gruppe = [&](const QString& titel) { l.gruppen.push_back({titel, {}}); };
    // Adds to the group opened last, so gruppe has to be called first; without a group the entry
    // is dropped.
    auto eintrag = [&](qint64 n, const QString& bild) {
        if (!l.gruppen.empty())
            l.gruppen.back().eintraege.push_back({Verwandter_text(d, n), bild, n});
    };
    // No sex picture for a person of unknown sex.
    auto bildNach = [](const Person& p) {
        const Geschlecht g = Geschlecht_lesen(p.geschlecht);
        return g == Geschlecht::Maennlich  ? QStringLiteral("Mann")
               : g == Geschlecht::Weiblich ? QStringLiteral("Frau")
                                           : QString();
    };

    // A database error ends the collecting but not the function: the groups gathered up to then
    // are still returned and shown.
    try {
        const Person ich = personLesen(d, person);
        // 4: the main persons of the event.
        if (mitEreignis && ich.gibt) {
            // The group is opened before any participant is checked, so its heading can stand
            // without entries.
            gruppe(T(1784));
            for (const auto& [q, u] : teilnehmer(d, ereignis)) {
                if (u != QLatin1String("d") || q == 0)
                    continue;
                const Person p = personLesen(d, q);
                if (p.gibt)
                    eintrag(q, bildNach(p));
            }
        }
        // 5: parents, children, siblings, partners.
        if (!nurEreignisse && ich.gibt) {
            // One parent number is enough for the heading; a parent whose record cannot be read is
            // left out below it.
            if (ich.vater != 0 || ich.mutter != 0) {
                gruppe(QStringLiteral("Eltern"));
                if (const Person v = personLesen(d, ich.vater); v.gibt)
                    eintrag(ich.vater, bildNach(v));
                if (const Person m = personLesen(d, ich.mutter); m.gibt)
                    eintrag(ich.mutter, bildNach(m));
            }
            // Opens the group only at the first person that exists, so an empty result leaves no
            // heading. The person itself is skipped, which matters for the siblings, as it shares
            // its own parents.
            auto liste = [&](const std::vector<qint64>& personen, const QString& titel) {
                bool erste = true;
                for (const qint64 n : personen) {
                    if (n == person)
                        continue;
                    const Person k = personLesen(d, n);
                    if (!k.gibt)
                        continue;
                    if (erste)
                        gruppe(titel);
                    erste = false;
                    eintrag(n, bildNach(k));
                }
            };
            // The person is passed in both parent positions, so its sex need not be known to find
            // the children.
            liste(Saetze::Personen::nach_eltern(d, person, person), QStringLiteral("Kinder"));
            if (ich.vater != 0 || ich.mutter != 0)
                liste(Saetze::Personen::nach_eltern(d, ich.vater, ich.mutter), QStringLiteral("Geschwister"));
            bool erste = true;
            for (const qint64 partner : Saetze::Verknuepfungen::ehepartner_nach_zeilen(d, person)) {
                const Person p = personLesen(d, partner);
                if (!p.gibt)
                    continue;
                if (erste)
                    gruppe(QStringLiteral("Partner"));
                erste = false;
                // The query may name a partner more than once. The last group is the partners'
                // group here, because the first existing partner has just opened it, so searching
                // it is enough to drop repeats.
                const auto& e = l.gruppen.back().eintraege;
                if (std::any_of(e.begin(), e.end(), [&](const Verwandteneintrag& x) { return x.satz == partner; }))
                    continue;
                eintrag(partner, bildNach(p));
            }
        }
        // 6: participants of the same events, by role.
        std::vector<qint64> ereignisse;
        // A given event is used alone, and only if someone takes part in it with role "d". Without
        // an event, the person's own main events are gathered instead.
        if (ereignis != 0 || !ich.gibt) {
            for (const auto& tu : teilnehmer(d, ereignis))
                if (tu.second == QLatin1String("d")) {
                    ereignisse.push_back(ereignis);
                    break;
                }
        } else {
            ereignisse = Saetze::Verknuepfungen::hauptereignisse_einmal(d, person);
        }
        std::vector<Teilnahme> paare;
        for (qint64 e : ereignisse) {
            for (const auto& tu : teilnehmer(d, e)) {
                const qint64 q = tu.first;
                const QString& u = tu.second;
                // The person is left out only when the list was built from its own events. For a
                // given event it stays in, so that its entry can be found and selected at the end.
                if ((q == person && ereignis == 0) || q == 0)
                    continue;
                // The role becomes a character code, 'd' = 100 and 'D' = 68, with 0 for an empty
                // role. Sorting and text numbers both work on this code.
                const int rolle = u.isEmpty() ? 0 : textzahl::asc(u);
                // Keeps one entry per person and role over all events; somebody with two different
                // roles is listed under both.
                if (std::none_of(paare.begin(), paare.end(),
                                 [&](const Teilnahme& t) { return t.person == q && t.rolle == rolle; }))
                    paare.push_back({q, rolle, e});
            }
        }
        // Highest code first: 'd' (100) comes before 'D' (68), and an empty role (0) comes last.
        // The stable sort keeps the order of the events within a role.
        std::stable_sort(paare.begin(), paare.end(), [](const Teilnahme& a, const Teilnahme& b) { return a.rolle > b.rolle; });
        QString letzte;
        bool gruppeDa = false;
        for (const Teilnahme& t : paare) {
            QString titel;
            if (t.rolle == 'd') {
                // Main persons get a heading that depends on the kind of their event, so entries
                // of the same role can fall under two titles.
                const auto f = Saetze::Ereignisse::satzfelder(d, t.ereignis);
                const qint64 art = f ? f->art : 0;
                titel = T(art == 37 ? 1813 : 1784);
            } else if (t.rolle == 'D') {
                titel = T(1782);
            } else {
                // Other roles find their heading by code: 'A' (65) takes text 1865, an empty role
                // text 1800.
                titel = T(t.rolle + 1800);
                if (titel.isEmpty())
                    titel = QStringLiteral("?");
            }
            // Participants under heading 1784 appear here only in the events-only mode; the
            // comparison is by title, so 'd' entries under text 1813 pass.
            if (!nurEreignisse && titel == T(1784))
                continue;
            // Only the previous title is compared. If 'd' entries come from events of kind 37,
            // another kind and 37 again, three groups result.
            if (!gruppeDa || titel != letzte) {
                gruppe(titel);
                letzte = titel;
                gruppeDa = true;
            }
            const Person p = personLesen(d, t.person);
            if (p.gibt)
                eintrag(t.person, bildNach(p));
        }
    } catch (const db::Error&) {
    }
    // 7: the person's own entry.
    for (int g = 0; g < int(l.gruppen.size()) && l.aktuelleGruppe < 0; ++g)
        for (int i = 0; i < int(l.gruppen[size_t(g)].eintraege.size()); ++i)
            if (l.gruppen[size_t(g)].eintraege[size_t(i)].satz == person && person != 0) {
                // The first hit wins: break leaves the inner loop, and the outer condition ends
                // the search once aktuelleGruppe is no longer negative.
                l.aktuelleGruppe = g;
                l.aktuellerEintrag = i;
                break;
            }
    return l;
}

namespace {

// Draws a head and shoulders in code. An empty name gives a null icon, so the entry shows text
// alone; any name other than "Frau" gets the second colour.
QIcon personenbild(const QString& art)
{
    if (art.isEmpty())
        return QIcon();
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(art == QLatin1String("Frau") ? QColor(200, 60, 120) : QColor(40, 90, 190));
    m.setPen(Qt::NoPen);
    m.drawEllipse(8, 2, 8, 8);
    m.drawRoundedRect(5, 11, 14, 12, 4, 4);
    return QIcon(p);
}

}  // namespace

namespace {

// The bar refills itself with its last arguments once a person or an event has changed (after
// the write's event has run: the bar may be what sent it).
void mitlauschen(Ui::OutlookBar& leiste, qint64 person, qint64 ereignis, int mitEreignis, int nurEreignisse)
{
    // Stored on every call, ahead of the check below, so the one connection made per bar refills
    // it with the newest arguments.
    leiste.setProperty("Verwandtenleiste", QVariantList{person, ereignis, mitEreignis, nurEreignisse});
    if (leiste.property("Verwandtenleiste_lauscht").toBool())
        return;
    leiste.setProperty("Verwandtenleiste_lauscht", true);
    // The bar is the context object of the connection, so Qt drops it when the bar is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(&Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert, &leiste,
                     [l = &leiste](Saetze::Satzart art, qint64, Saetze::Satzaenderung, const QObject*) {
                         if ((art != Saetze::Satzart::Person && art != Saetze::Satzart::Ereignis) ||
                             l->property("Verwandtenleiste_geplant").toBool())
                             return;
                         // Merges a burst of changes: ten announcements before the event loop runs
                         // again lead to one refill.
                         l->setProperty("Verwandtenleiste_geplant", true);
                         QMetaObject::invokeMethod(
                             l,
                             [l] {
                                 // Reset before the refill, so that a change announced during it
                                 // can queue another one.
                                 l->setProperty("Verwandtenleiste_geplant", false);
                                 const QVariantList a = l->property("Verwandtenleiste").toList();
                                 if (a.size() == 4)
                                     Verwandtenleiste_fuellen(*l, a[0].toLongLong(), a[1].toLongLong(), a[2].toInt(),
                                                              a[3].toInt());
                             },
                             Qt::QueuedConnection);
                     });
}

}  // namespace

void Verwandtenleiste_fuellen(Ui::OutlookBar& leiste, qint64 person, qint64 ereignis, int mitEreignis, int nurEreignisse)
{
    // Comes before the check for an open database, so a bar that stays unfilled now still reacts
    // to later announcements.
    mitlauschen(leiste, person, ereignis, mitEreignis, nurEreignisse);
    auto& o = Datenbankmodul::offen();
    if (!o.offen())
        return;
    const std::optional<Verwandtenleiste> l =
        Verwandtenleiste_berechnen(*o.kd, person, ereignis, mitEreignis != 0, nurEreignisse != 0);
    if (!l)
        return;
    const int vorher = leiste.currentIndex();
    // the bar's own state: isEnabled() is also false while the window around it is disabled
    // (during a load), and putting that back would leave the bar dead
    const bool aktiv = !leiste.testAttribute(Qt::WA_ForceDisabled);
    leiste.setEnabled(false);
    leiste.leeren();
    for (const Verwandtengruppe& g : l->gruppen) {
        const int i = leiste.gruppeHinzufuegen(g.titel);
        for (const Verwandteneintrag& e : g.eintraege)
            leiste.eintragHinzufuegen(i, e.text, personenbild(e.bild), QString::number(e.satz), e.text);
    }
    if (l->aktuelleGruppe >= 0) {
        leiste.setCurrentIndex(l->aktuelleGruppe);
        if (auto* w = qobject_cast<QListWidget*>(leiste.widget(l->aktuelleGruppe))) {
            // Moving the current row would otherwise emit the list's signals as if the user had
            // chosen the entry.
            const QSignalBlocker b(w);
            w->setCurrentRow(l->aktuellerEintrag);
        }
    } else if (vorher >= 0 && vorher < leiste.count()) {
        // Without an entry for the person, the group that was open before is opened again by its
        // index, provided the new content has that many groups.
        leiste.setCurrentIndex(vorher);
    }
    leiste.setEnabled(aktiv);
}

}  // namespace ZIVIR1
