/*
 * Copies the marked records of seven kinds, with the links between them, from one database into
 * another under new numbers. uebertragen attaches the source to the target's connection, runs a
 * Lauf inside one transaction and announces the new records after the commit. Each kind gets a
 * first pass that copies its rows and fills its map from old to new numbers. Later blocks look
 * their links up in the maps of earlier ones; links that cannot be resolved yet are put right by a
 * separate link pass, so the order of the blocks matters.
 */
#include "austausch.h"

#include "bilder.h"
#include "melder.h"
#include "schreiber.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

namespace Saetze::Austausch {

namespace {

// The selections of the marked rows; events in ascending number order.
const char* const Auswahl[Artenzahl] = {
    "SELECT Counter FROM Daten WHERE Marker = 1",    "SELECT Counter FROM Ereignis WHERE Marker = 1 ORDER BY Counter",
    "SELECT Counter FROM Ort WHERE Marker = 1",      "SELECT Counter FROM Referenz WHERE Marker = 1",
    "SELECT Counter FROM Dokument WHERE Marker = 1", "SELECT Counter FROM Bilder WHERE Marker = 1",
    "SELECT Counter FROM Adressen WHERE Marker = 1",
};
// Auswahl, Tabellen, Satzarten and Quellenart are all indexed by Art, so their orders must agree:
// entry 3 is the notes in each of them (Referenz, Satzart::Notiz, R).
const char* const Tabellen[Artenzahl] = {"Daten", "Ereignis", "Ort", "Referenz", "Dokument", "Bilder", "Adressen"};
// The kinds of record the kinds copy.
constexpr Satzart Satzarten[Artenzahl] = {Satzart::Person,   Satzart::Ereignis, Satzart::Ort,    Satzart::Notiz,
                                          Satzart::Dokument, Satzart::Bild,     Satzart::Adresse};
// The owner letters of the source links, by kind.
const char16_t* const Quellenart[Artenzahl] = {u"D", u"E", u"O", u"R", u"U", u"B", u"A"};

std::vector<qint64> markierte(db::Database& kd, Art art)
{
    std::vector<qint64> r;
    db::Statement q(kd, Auswahl[art]);
    while (q.step())
        r.push_back(q.integer(0));
    return r;
}

// A copied column; a link column whose map is complete before its block is looked up as the row
// is written (the same result as a link pass after the block).
struct Spalte {
    // Not explicit, so that a column list can mix plain names with {name, map} pairs. Only the
    // pointers are kept: the name and the map must outlive the column.
    Spalte(const char* n, const Nummernkarte* k = nullptr) : name(n), karte(k) {}
    const char* name;
    const Nummernkarte* karte;
};

// The names of the columns (with a map only, when asked), joined by ", ", each followed by its
// placeholder from ?erster on when given.
QString liste(const std::vector<Spalte>& spalten, bool nurLinks = false, int erster = 0)
{
    // erster counts up only for columns that are listed, which keeps the placeholders without
    // gaps: vater and mutter from 2 on give "vater = ?2, mutter = ?3".
    QStringList s;
    for (const Spalte& c : spalten)
        if (!nurLinks || c.karte)
            s << (erster ? QStringLiteral("%1 = ?%2").arg(QLatin1String(c.name)).arg(erster++) : QLatin1String(c.name));
    return s.join(QStringLiteral(", "));
}

// One kind's first pass: the source row (the source attached to the target's connection as
// "quelle") copied column by column under a new number inside the engine, markierung False; link
// columns of maps filled by the block itself keep their old values for its link pass.
class Zeilenkopie {
public:
    // For a table Ort with the columns Name and a mapped Referenz the statement reads: INSERT INTO
    // main.Ort (Counter, Name, Referenz, markierung) SELECT ?1, Name, ?3, 0 FROM quelle.Ort WHERE
    // Counter = ?2. The values of unmapped columns thus never pass through this program. The
    // column marker is in the lists of all kinds, so a copy stays marked in the target, while
    // markierung is cleared.
    Zeilenkopie(db::Database& ziel, const char* tabelle, const std::vector<Spalte>& spalten)
        : m_spalten(spalten), m_links(ziel, links(tabelle, spalten)),
          m_schreiben(
              ziel, Still::Kopie,
              QStringLiteral("INSERT INTO main.%1 (Counter, %2, markierung) SELECT ?1%3, 0 FROM quelle.%1 WHERE Counter = ?2")
                  .arg(QLatin1String(tabelle), liste(spalten), werte(spalten)))
    {}
    // False when the source row is gone.
    bool kopieren(qint64 alt, qint64 neu)
    {
        m_links.bind(1, alt);
        if (!m_links.step())
            return false;
        m_schreiben.bind(1, neu);
        m_schreiben.bind(2, alt);
        int k = 0;
        for (const Spalte& c : m_spalten)
            if (c.karte) {
                // k counts the mapped columns only: column k of m_links belongs to placeholder k +
                // 3, as werte numbered them, because ?1 and ?2 hold the new and the old number.
                m_schreiben.bind(k + 3, c.karte->neu(m_links.integer(k)));
                ++k;
            }
        m_links.reset();
        m_schreiben.ausfuehren();
        return true;
    }

private:
    static QString links(const char* tabelle, const std::vector<Spalte>& spalten)
    {
        // Without a mapped column Counter is selected instead, so the statement stays valid and
        // its step still tells whether the source row exists.
        const QString s = liste(spalten, true);
        return QStringLiteral("SELECT %1 FROM quelle.%2 WHERE Counter = ?1")
            .arg(s.isEmpty() ? QStringLiteral("Counter") : s, QLatin1String(tabelle));
    }
    // what the copy takes of each column: a mapped link bound (?3 ...), else the source's column
    static QString werte(const std::vector<Spalte>& spalten)
    {
        QString w;
        int k = 0;
        for (const Spalte& c : spalten)
            w += c.karte ? QStringLiteral(", ?%1").arg(3 + k++) : QStringLiteral(", ") + QLatin1String(c.name);
        return w;
    }
    std::vector<Spalte> m_spalten;
    db::Statement m_links;
    Schreibanweisung m_schreiben;
};

// A link pass: the link columns of each copy looked up in their maps (Null as 0).
class Linkdurchgang {
public:
    // Every column passed here needs a map, because umstellen uses it without a check. m_links
    // must stay declared before the two statements: they are built from it, and the parameter has
    // been moved from by then.
    Linkdurchgang(db::Database& ziel, const char* tabelle, std::vector<Spalte> links)
        : m_links(std::move(links)),
          m_lesen(ziel, QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1").arg(liste(m_links), QLatin1String(tabelle))),
          m_schreiben(ziel, Still::Kopie,
                      QStringLiteral("UPDATE %1 SET %2 WHERE Counter = ?1").arg(QLatin1String(tabelle), liste(m_links, true, 2)))
    {}
    // Reads the old numbers out of the copy itself and overwrites them, so it may run only once
    // per row: a second run would look up new numbers as if they were old. The pass is needed
    // where a row can point to one copied later: if person 5 has father 9, the map has no entry
    // for 9 yet when 5 is written.
    void umstellen(qint64 neu)
    {
        m_lesen.bind(1, neu);
        if (!m_lesen.step())
            return;
        m_schreiben.bind(1, neu);
        for (size_t i = 0; i < m_links.size(); ++i)
            m_schreiben.bind(int(i) + 2, m_links[i].karte->neu(m_lesen.integer(int(i))));
        m_lesen.reset();
        m_schreiben.ausfuehren();
    }

private:
    std::vector<Spalte> m_links;
    db::Statement m_lesen;
    Schreibanweisung m_schreiben;
};

// One copy run, meant for a single call of ausfuehren, since maps, counts and the list of created
// records pile up in its members. The options are held by reference and must outlive it.
class Lauf {
public:
    Lauf(db::Database& quelle, db::Database& ziel, const Kopieroptionen& o) : q(quelle), z(ziel), opt(o) {}

    // The records created by ausfuehren.
    const std::vector<std::pair<Satzart, qint64>>& neue() const { return angelegt; }

    // A kind left out of umfang leaves its map empty, so links to it find no new number. The
    // percentages are fixed marks per block, not measured by rows; they are reported for skipped
    // kinds too, and 60 comes twice.
    Zeilen ausfuehren()
    {
        const Umfang& u = opt.umfang;
        // Notes.
        punkt("notizen");
        if (u[Notizen]) {
            const auto alte =
                erster_durchgang(Notizen, false, {"Name", "Memo", "erfasst", "geaendert", "marker", "Oberreferenz"});
            Linkdurchgang l(z, "Referenz", {{"Oberreferenz", &karte[Notizen]}});
            for (qint64 a : alte)
                l.umstellen(karte[Notizen].neu(a));
        }
        schritt(20);
        // Pictures; their links after the places.
        punkt("bilder");
        // The old numbers are kept for the bildlinks block: a picture's Ort can be looked up only
        // once the places have their numbers, and until then the copies hold the source's link
        // numbers.
        std::vector<qint64> bilder;
        if (u[Bilder])
            bilder = erster_durchgang(Bilder, true,
                                      {"bildpfad", "bildfile", "MCIpfad", "MCIfile", "Listentext", "bildText", "MCItext", "datum",
                                       "Ort", "ca", "datum_xx", "marker", "erfasst", "geaendert", "Referenz"});
        schritt(30);
        // Places: the candidate goes on from the pictures (or the notes).
        punkt("orte");
        if (u[Orte]) {
            // The candidate is not reset here: if the last picture got 340 and Ort is filled only
            // up to 300, the first place gets 341.
            const auto alte = erster_durchgang(
                Orte, false,
                {"oberort", "Name", "Soundex", {"Referenz", &karte[Notizen]}, "geaendert", "erfasst", "Memo", "marker"});
            Linkdurchgang l(z, "Ort", {{"oberort", &karte[Orte]}});
            for (qint64 a : alte)
                l.umstellen(karte[Orte].neu(a));
        }
        schritt(40);
        punkt("bildlinks");
        if (u[Bilder]) {
            Linkdurchgang l(z, "Bilder", {{"Ort", &karte[Orte]}, {"Referenz", &karte[Notizen]}});
            for (qint64 a : bilder)
                l.umstellen(karte[Bilder].neu(a));
        }
        schritt(50);
        // Persons, then their name words.
        punkt("personen");
        std::vector<qint64> personen;
        if (u[Personen]) {
            // Bild, Ort and Referenz are looked up during the copy, since their maps are complete
            // by now. vater and mutter point into the table being copied and wait for the link
            // pass.
            personen = erster_durchgang(Personen, true,
                                        {"Geschlecht",
                                         "vater",
                                         "mutter",
                                         "vnamen",
                                         "vnsoundex",
                                         "nnamen",
                                         "NNsoundex",
                                         "geburtsdatum",
                                         "geburt_XX",
                                         "sterbedatum",
                                         "sterbe_XX",
                                         "listname",
                                         {"Bild", &karte[Bilder]},
                                         {"Ort", &karte[Orte]},
                                         "ca1",
                                         "ca2",
                                         "Memo",
                                         "Tafeltext",
                                         "namenrtf",
                                         "erfasst",
                                         "geaendert",
                                         "marker",
                                         "kekuel",
                                         {"Referenz", &karte[Notizen]},
                                         "ahnentafel",
                                         "geburtsname",
                                         "GUID",
                                         "OnlineDB",
                                         "OnlineabfrageDB",
                                         "OnlineDate",
                                         "OnlineMemo"});
            Linkdurchgang l2(z, "Daten", {{"vater", &karte[Personen]}, {"mutter", &karte[Personen]}});
            for (qint64 a : personen)
                l2.umstellen(karte[Personen].neu(a));
        }
        schritt(60);
        punkt("namen");
        if (u[Personen])
            namenwoerter(personen);
        schritt(60);
        punkt("ereignisse");
        if (u[Ereignisse])
            ereignisse();
        schritt(70);
        punkt("dokumente");
        if (u[Dokumente]) {
            const auto alte = erster_durchgang(Dokumente, true,
                                               {"dok_art",
                                                "art",
                                                "Level",
                                                "vorlage",
                                                "anmerkung",
                                                "datum",
                                                "datum_xx",
                                                "Listentext",
                                                "Text",
                                                {"Referenz", &karte[Notizen]},
                                                {"Bild", &karte[Bilder]},
                                                "oberdoc",
                                                "erfasst",
                                                "geaendert",
                                                {"Ort", &karte[Orte]},
                                                "dokref",
                                                "ca",
                                                "marker",
                                                "dateipfad"});
            Linkdurchgang l(z, "Dokument", {{"oberdoc", &karte[Dokumente]}});
            for (qint64 a : alte)
                l.umstellen(karte[Dokumente].neu(a));
        }
        schritt(80);
        punkt("adressen");
        if (u[Adressen])
            erster_durchgang(Adressen, true, {"Listenname", "Memo", "adresse", "erfasst", "geaendert", "marker"});
        schritt(90);
        punkt("quellen");
        quellen();
        schritt(100);
        return zeilen;
    }

private:
    void punkt(const char* name)
    {
        if (opt.pruefpunkt)
            opt.pruefpunkt(name);
    }
    void schritt(int prozent)
    {
        if (opt.fortschritt)
            opt.fortschritt(prozent);
    }

    // Returns the old numbers of the rows really copied, which the callers hand to their link
    // pass. A row gone from the source gets no map entry and no count, but the candidate has
    // already moved on, so the new numbers can have a gap. zuruecksetzen makes the search for free
    // numbers start from the bottom of the table.
    std::vector<qint64> erster_durchgang(Art art, bool zuruecksetzen, const std::vector<Spalte>& spalten)
    {
        const char* t = Tabellen[art];
        const std::vector<qint64> alte = markierte(q, art);
        if (zuruecksetzen)
            kandidat = 0;
        Nummernsuche frei(z, QLatin1String(t));
        Zeilenkopie kopie(z, t, spalten);
        std::vector<qint64> kopiert;
        kopiert.reserve(alte.size());
        for (qint64 alt : alte) {
            const qint64 neu = frei.suchen(kandidat);
            if (!kopie.kopieren(alt, neu))
                continue;
            karte[art].setzen(alt, neu);
            angelegt.emplace_back(Satzarten[art], neu);
            kopiert.push_back(alt);
            ++zeilen[QLatin1String(t)];
            if (art == Ereignisse)
                teilnehmer(alt, neu);
        }
        return kopiert;
    }

    // Both statements are prepared at the first copied event and reused for the later ones. Quelle
    // goes through the person map, so the persons must be copied before the events.
    void teilnehmer(qint64 alt, qint64 neu)
    {
        if (!teilnehmer_lesen) {
            teilnehmer_lesen.emplace(q, "SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1");
            teilnehmer_schreiben = std::make_unique<Schreibanweisung>(
                z, Still::Kopie, QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"));
        }
        teilnehmer_lesen->bind(1, alt);
        while (teilnehmer_lesen->step()) {
            teilnehmer_schreiben->bind(1, karte[Personen].neu(teilnehmer_lesen->integer(0)));
            teilnehmer_schreiben->bind(2, neu);
            teilnehmer_schreiben->bind(3, teilnehmer_lesen->value(1));
            teilnehmer_schreiben->ausfuehren();
            ++zeilen[QStringLiteral("Ereignis_DS")];
        }
    }

    void ereignisse()
    {
        erster_durchgang(Ereignisse, true,
                         {"art",
                          "Level",
                          "datum_von",
                          "datum_von_xx",
                          "datum_bis",
                          "datum_bis_xx",
                          "chronik",
                          {"Ort", &karte[Orte]},
                          "Text",
                          {"Bild", &karte[Bilder]},
                          {"Referenz", &karte[Notizen]},
                          "erfasst",
                          "geaendert",
                          "Listentext",
                          "kurztext",
                          "Bild_chronik",
                          "ca",
                          "grund",
                          "marker"});
    }

    // The name links of each copied person, their words found again in the target by text or
    // added; a link whose word is missing in the source is skipped.
    void namenwoerter(const std::vector<qint64>& personen)
    {
        // Words are not selected by a mark but come along with the persons whose links name them
        // in Ziel. If person 7 became 31 and word 12 stands in the target as 4, the link is
        // written with Quelle 31 and Ziel 4, its other columns unchanged.
        db::Statement links(
            q, "SELECT Namen, Stellung, Ursprung, Quelle, Ziel, Art FROM Namen_DS WHERE Quelle = ?1 ORDER BY Stellung");
        db::Statement wort(q, "SELECT Namen, Soundex, Text, erfasst, geaendert FROM Namen WHERE Counter = ?1");
        db::Statement finden(z, "SELECT Counter FROM Namen WHERE Namen = ?1 ORDER BY Counter LIMIT 1");
        Schreibanweisung neues(
            z, Still::Kopie,
            QStringLiteral(
                "INSERT INTO Namen (Counter, Namen, Soundex, Text, erfasst, geaendert) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        Schreibanweisung link(
            z, Still::Kopie,
            QStringLiteral(
                "INSERT INTO Namen_DS (Namen, Stellung, Ursprung, Quelle, Ziel, Art) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        Nummernsuche frei(z, QStringLiteral("Namen"));
        Nummernkarte& woerter = karte_namen;
        kandidat = 0;
        for (qint64 p : personen) {
            links.bind(1, p);
            while (links.step()) {
                wort.bind(1, links.integer(4));
                if (!wort.step())
                    continue;
                const db::Value text = wort.value(0);
                finden.bind(1, text);
                // The search runs on the target's own connection and so also finds words added
                // earlier in this run; a word shared by several persons is added once.
                if (finden.step()) {
                    kandidat = finden.integer(0);
                    finden.reset();
                } else {
                    // suchen also stores the number in kandidat, so both branches leave the word's
                    // target number there. The search goes on from the last word: from 4, with the
                    // numbers up to 60 taken, it tries 54 and 104, returns to 54 and ends at 61.
                    const qint64 neu = frei.suchen(kandidat);
                    neues.bind(1, neu);
                    for (int i = 0; i < 5; ++i)
                        neues.bind(i + 2, wort.value(i));
                    neues.ausfuehren();
                    angelegt.emplace_back(Satzart::Name, neu);
                    ++zeilen[QStringLiteral("Namen")];
                }
                // Reset only here, because a new row takes its values from the current row of
                // wort.
                wort.reset();
                woerter.setzen(links.integer(4), kandidat);
                link.bind(1, links.value(0));
                link.bind(2, links.value(1));
                link.bind(3, links.value(2));
                link.bind(4, karte[Personen].neu(links.integer(3)));
                link.bind(5, woerter.neu(links.integer(4)));
                link.bind(6, links.value(5));
                link.ausfuehren();
                ++zeilen[QStringLiteral("Namen_DS")];
            }
        }
    }

    // The source links of each ticked owner kind's copies, kept only when the linked record was
    // copied too.
    void quellen()
    {
        // Runs as the last block because a link may point to any kind and needs that kind's
        // finished map. A link from person 12 to note 5 (12, D, 5, R) becomes 40, D, 18, R when
        // the two were copied as 40 and 18; if note 5 was not copied, the link is dropped.
        db::Statement lesen(q, "SELECT Quelle, Art_Quelle, Ziel, Art_Ziel FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2");
        Schreibanweisung schreiben(
            z, Still::Kopie,
            QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, ?2, ?3, ?4)"));
        for (int k = 0; k < Artenzahl; ++k) {
            const Art art = Art(k);
            if (!opt.umfang[art])
                continue;
            for (qint64 alt : markierte(q, art)) {
                lesen.bind(1, alt);
                lesen.bind(2, Quellenart[art]);
                while (lesen.step()) {
                    const Nummernkarte* zk = zielkarte(lesen.text(3));
                    // 0 stands for both an unknown target letter and a record that was not copied.
                    // It cannot be mistaken for a new number, since suchen gives out numbers from
                    // 1 on.
                    const qint64 ziel = zk ? zk->neu(lesen.integer(2)) : 0;
                    if (ziel == 0)
                        continue;
                    schreiben.bind(1, karte[art].neu(lesen.integer(0)));
                    schreiben.bind(2, lesen.value(1));
                    schreiben.bind(3, ziel);
                    schreiben.bind(4, lesen.value(3));
                    schreiben.ausfuehren();
                    ++zeilen[QStringLiteral("Quellen_DS")];
                }
            }
        }
    }

    // The map of a link's target letter; exact letters only.
    const Nummernkarte* zielkarte(const QString& art) const
    {
        for (int k = 0; k < Artenzahl; ++k)
            if (art == QStringView(Quellenart[k]))
                return &karte[k];
        return nullptr;
    }

    db::Database& q;
    db::Database& z;
    const Kopieroptionen& opt;
    std::array<Nummernkarte, Artenzahl> karte;
    // Name words are not among the kinds of Art and so need a map of their own.
    Nummernkarte karte_namen;
    qint64 kandidat = 0;
    Zeilen zeilen;
    // The records created, announced once the copy has committed.
    std::vector<std::pair<Satzart, qint64>> angelegt;
    std::optional<db::Statement> teilnehmer_lesen;
    std::unique_ptr<Schreibanweisung> teilnehmer_schreiben;
};

}  // namespace

QString tabelle(Art art)
{
    return QLatin1String(Tabellen[art]);
}

bool hat_markierte(db::Database& kd, Art art)
{
    db::Statement q(kd, QStringLiteral("SELECT 1 FROM %1 WHERE Marker = 1 LIMIT 1").arg(QLatin1String(Tabellen[art])));
    return q.step();
}

qint64 markierte_zaehlen(db::Database& kd, Art art)
{
    return qint64(markierte(kd, art).size());
}

qint64 kopiert(const Zeilen& z, Art art)
{
    // A table into which nothing was copied has no entry in the counts, which is reported as 0.
    const auto it = z.find(tabelle(art));
    return it == z.end() ? 0 : it->second;
}

Nummernsuche::Nummernsuche(db::Database& kd, const QString& tabelle)
    : m_frage(kd, QStringLiteral("SELECT 1 FROM %1 WHERE Counter = ?1").arg(tabelle))
{}

bool Nummernsuche::belegt(qint64 n)
{
    m_frage.bind(1, n);
    const bool r = m_frage.step();
    // Ends the read, so that no open query stays on the table when the caller inserts its row.
    m_frage.reset();
    return r;
}

// Looks for a free number above c in strides of 50, then goes back one stride and walks up singly;
// the result is also left in c as the start of the next search. With 1 to 120 taken and c = 0 it
// tries 50, 100 and 150, returns to 100 and ends at 121. A gap between two strides is passed over:
// with 1 to 200 taken except 75 the result is 201. A negative c counts as 0.
qint64 Nummernsuche::suchen(qint64& c)
{
    constexpr qint64 hoechste = std::numeric_limits<qint64>::max();
    // Near the highest number the steps would run over it: the search starts again from 0 once,
    // and a table without a free positive number is refused.
    for (int runde = 0; runde < 2; ++runde) {
        qint64 s = std::max<qint64>(c, 0);
        bool oben = false;
        do {
            // Tested before the addition, because s + 50 would overflow beyond this point. The
            // single steps then go on from s itself, without going back a stride.
            if (s > hoechste - 50) {
                oben = true;
                break;
            }
            s += 50;
        } while (belegt(s));
        if (!oben)
            s = std::max<qint64>(s - 50, 0);
        while (s < hoechste) {
            ++s;
            if (!belegt(s)) {
                c = s;
                return s;
            }
        }
        c = 0;
    }
    throw std::runtime_error("no free record number");
}

// Nothing is reserved: the number is free only until a row takes it. Each call prepares its own
// query, so for many numbers in one table a Nummernsuche that is kept does less work.
qint64 freien_Counter_suchen(db::Database& kd, const QString& tabelle, qint64& kandidat)
{
    return Nummernsuche(kd, tabelle).suchen(kandidat);
}

Zeilen uebertragen(db::Database& quelle, db::Database& ziel, const Kopieroptionen& o,
                   const std::function<void(db::Database&)>& vorher)
{
    // the only write into the source, before the target's transaction reads it: a marked picture
    // without a place gets place 0
    if (o.umfang[Bilder])
        for (qint64 b : markierte(quelle, Bilder))
            Saetze::Bilder::ort_nachtragen(quelle, b);
    still_schreiben(ziel, Still::Anbindung, QStringLiteral("ATTACH DATABASE ?1 AS quelle"), {db::Value(quelle.canonicalPath())});
    // Declared before t and lauf and therefore destroyed after them, also when an exception passes
    // through: the transaction has ended by the time the source is detached, which the engine
    // refuses while the attached database is still in use.
    struct Abhaengen {
        db::Database& d;
        ~Abhaengen()
        {
            // An exception leaving a destructor would end the program, and this one may run while
            // another exception is already on its way; so a failed detach is swallowed.
            try {
                still_schreiben(d, Still::Anbindung, QStringLiteral("DETACH DATABASE quelle"));
            } catch (...) {
            }
        }
    } abhaengen{ziel};
    // Covers vorher as well as the run: an exception from either, or from one of the callbacks in
    // the options, skips both the commit and the announcements. The places added to the source's
    // pictures above are outside it and are not undone with it.
    db::Transaction t(ziel);
    if (vorher)
        vorher(ziel);
    Lauf lauf(quelle, ziel, o);
    Zeilen r = lauf.ausfuehren();
    t.commit();
    // after the commit, so that a large copy does not queue each of its rows
    for (const auto& [art, n] : lauf.neue())
        melden(ziel, art, n, Satzaenderung::Angelegt);
    return r;
}

}  // namespace Saetze::Austausch
