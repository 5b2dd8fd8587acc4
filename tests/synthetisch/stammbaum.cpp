/*
 * Grows a random family tree in memory, then prints it as GEDCOM text. stammbaumSchreiben fills
 * `leute` and `ehen` generation by generation, with people and families referring to each other by
 * 1-based numbers, and opens the file only when the tree is complete. The lines then pass through
 * the buffering Schreiber, which must be emptied once more at the end. One Zufall serves both
 * phases, so adding, removing or moving a single draw changes everything drawn after it.
 */
#include "stammbaum.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace Synthetisch {

namespace {

// A small generator of its own, so that a seed gives the same file on every platform.
class Zufall {
public:
    explicit Zufall(quint64 seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    quint64 naechste()
    {
        // The state only steps by a fixed odd constant, so it visits all 2^64 values before
        // repeating; the mixing below works on the copy z.
        quint64 z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be positive, as the remainder by zero is undefined.
    int bis(int n) { return int(naechste() % quint64(n)); }    // 0 .. n-1
    // Both ends are included: zwischen(-5, 5) draws bis(11), 0 to 10, and shifts it to -5 to 5.
    int zwischen(int a, int b) { return a + bis(b - a + 1); }  // a .. b
    // Keeps the top 53 bits, which a double holds exactly, so the result can be 0 but never
    // reaches 1.
    double anteil() { return double(naechste() >> 11) / double(1ull << 53); }
    template <class T, size_t N>
    const T& aus(const T (&feld)[N])
    {
        return feld[bis(int(N))];
    }
    template <class T>
    void mischen(std::vector<T>& v)
    {
        // Fisher-Yates from the back: each place swaps with one at or before it. Vectors of size 0
        // or 1 use no draw.
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[size_t(bis(int(i)))]);
    }

private:
    quint64 s_;
};

// Must have as many entries as vornamenW: neu picks between the two arrays with ?:, and with
// unequal sizes they would decay to pointers that aus() cannot take.
const char* const vornamenM[] = {"Johann",  "Georg",  "Friedrich", "Wilhelm", "Heinrich", "Karl",  "Ernst",
                                 "August",  "Ludwig", "Christian", "Peter",   "Paul",     "Jakob", "Michael",
                                 "Andreas", "Martin", "Franz",     "Josef",   "Anton",    "Konrad"};
const char* const vornamenW[] = {"Maria",      "Anna",     "Elisabeth", "Katharina", "Margarethe", "Sophie",    "Luise",
                                 "Wilhelmine", "Dorothea", "Christine", "Johanna",   "Barbara",    "Magdalena", "Theresia",
                                 "Agnes",      "Eva",      "Helene",    "Klara",     "Rosa",       "Ottilie"};
const char* const nachnamen[] = {
    "Müller",  "Schmidt", "Schneider", "Fischer",  "Weber",  "Meyer",    "Wagner",   "Becker",  "Schulz",  "Hoffmann",
    "Schäfer", "Koch",    "Bauer",     "Richter",  "Klein",  "Wolf",     "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun",   "Krüger",  "Hofmann",   "Hartmann", "Lange",  "Schmitt",  "Werner",   "Schmitz", "Krause",  "Meier",
    "Lehmann", "Schmid",  "Schulze",   "Maier",    "Köhler", "Herrmann", "König",    "Walter",  "Mayer",   "Huber",
    "Kaiser",  "Fuchs",   "Peters",    "Lang",     "Scholz", "Möller",   "Weiß",     "Jung",    "Hahn",    "Schubert"};
const char* const orte[] = {"Aachen",      "Bamberg",    "Coburg",    "Dresden", "Erfurt", "Fulda",    "Gotha",     "Hameln",
                            "Ingolstadt",  "Jena",       "Kassel",    "Lübeck",  "Mainz",  "Nürnberg", "Oldenburg", "Passau",
                            "Quedlinburg", "Regensburg", "Stralsund", "Trier",   "Ulm",    "Verden",   "Weimar",    "Zwickau"};
const char* const berufe[] = {"Bauer", "Schmied", "Müller", "Lehrer", "Weber", "Pfarrer", "Kaufmann", "Tagelöhner"};
const char* const monate[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The records are numbered 1 to these counts, and the references use 1 + id % count, so none
// points to a missing record: id 9 cites S10, id 10 cites S1.
constexpr int Quellen = 10, Notizen = 12;

struct Mensch {
    bool mann;
    QByteArray vorname, nachname;
    int jahr;
    int herkunft;           // family as child, 0 none
    std::vector<int> ehen;  // families as spouse
};

// Mirrors the links in Mensch: mann and frau match its ehen, kinder its herkunft. Both sides are
// written to the file, so they must be changed together.
struct Ehe {
    int mann, frau, jahr;
    std::vector<int> kinder;
};

// The destructor writes nothing, so text still in the buffer is lost unless leeren() is called
// last.
class Schreiber {
public:
    explicit Schreiber(QFile& f) : f_(f) { puffer_.reserve(1 << 20); }
    Schreiber& operator<<(const char* t)
    {
        puffer_ += t;
        return *this;
    }
    Schreiber& operator<<(const QByteArray& t)
    {
        puffer_ += t;
        return *this;
    }
    Schreiber& operator<<(qint64 n)
    {
        puffer_ += QByteArray::number(n);
        return *this;
    }
    Schreiber& operator<<(int n)
    {
        puffer_ += QByteArray::number(n);
        return *this;
    }
    // Without this overload a char would be promoted to int, and '@' would come out as 64.
    Schreiber& operator<<(char c)
    {
        puffer_ += c;
        return *this;
    }
    // ends a line with CR LF
    void ende()
    {
        puffer_ += "\r\n";
        // Emptying 4096 bytes early keeps the buffer within 1 MiB as long as no line is longer
        // than that. The result can be ignored here because ok_ remembers a failure.
        if (puffer_.size() > (1 << 20) - 4096)
            leeren();
    }
    // A short write counts as a failure, and one failure makes every later call return false too.
    bool leeren()
    {
        const bool ok = f_.write(puffer_) == puffer_.size();
        puffer_.clear();
        ok_ = ok_ && ok;
        return ok_;
    }

private:
    QFile& f_;
    QByteArray puffer_;
    bool ok_ = true;
};

QByteArray datum(Zufall& z, int jahr, bool unscharf)
{
    // One draw picks the form by bands: below 0.08 ABT, to 0.10 BEF or AFT, to 0.20 month and
    // year, otherwise a full date. It is used up even when unscharf is false.
    const double r = z.anteil();
    const QByteArray j = QByteArray::number(jahr);
    if (unscharf && r < 0.08)
        return "ABT " + j;
    if (unscharf && r < 0.10)
        return (z.bis(2) ? "BEF " : "AFT ") + j;
    if (unscharf && r < 0.20)
        return QByteArray(z.aus(monate)) + ' ' + j;
    // Stopping at day 28 gives a valid date in every month without a leap year check.
    return QByteArray::number(z.zwischen(1, 28)) + ' ' + z.aus(monate) + ' ' + j;
}

}  // namespace

bool stammbaumSchreiben(const QString& datei, int anzahl, quint32 seed, Stammbaum* ergebnis)
{
    // The two founding couples are already four people; with exactly 4 the loop below never runs
    // and there are no families.
    anzahl = std::max(anzahl, 4);
    Zufall z(seed);
    std::vector<Mensch> leute;  // person n is leute[n - 1]
    std::vector<Ehe> ehen;      // family n is ehen[n - 1]
    leute.reserve(size_t(anzahl));
    // Returns the new person's number, which is the size after appending.
    const auto neu = [&](bool mann, const QByteArray& nachname, int jahr, int herkunft) {
        Mensch m{mann, z.aus(mann ? vornamenM : vornamenW), nachname, jahr, herkunft, {}};
        if (z.anteil() < 0.3)
            m.vorname += QByteArray(" ") + z.aus(mann ? vornamenM : vornamenW);
        leute.push_back(std::move(m));
        return int(leute.size());
    };
    std::vector<int> generation;
    for (int k = 0; k < std::max(2, anzahl / 200); ++k) {
        generation.push_back(neu(true, z.aus(nachnamen), 1600 + z.bis(21), 0));
        generation.push_back(neu(false, z.aus(nachnamen), 1600 + z.bis(21), 0));
    }
    // Repeated entries act as weights: 2 and 3 are twice as likely as 1, 4 or 5.
    static const int kinderzahl[] = {1, 2, 2, 3, 3, 4, 5};
    // Ends because every round adds someone: a couple has at least one child, or four newcomers
    // are added.
    while (int(leute.size()) < anzahl) {
        std::vector<int> maenner, frauen, naechste;
        for (int p : generation)
            (leute[size_t(p - 1)].mann ? maenner : frauen).push_back(p);
        z.mischen(maenner);
        z.mischen(frauen);
        // Pairs by position after the shuffle; the surplus of the larger sex stays unmarried.
        for (size_t k = 0; k < std::min(maenner.size(), frauen.size()) && int(leute.size()) < anzahl; ++k) {
            const int m = maenner[k], f = frauen[k];
            // The number is taken before the family is stored, so no other family may be appended
            // before the push_back below.
            const int fam = int(ehen.size()) + 1;
            // Counts from the younger partner's birth: 1700 and 1704 with a draw of 20 give 1724,
            // and children from 1725 to 1739.
            Ehe e{m, f, std::max(leute[size_t(m - 1)].jahr, leute[size_t(f - 1)].jahr) + z.zwischen(18, 30), {}};
            for (int n = z.aus(kinderzahl); n > 0 && int(leute.size()) < anzahl; --n)
                e.kinder.push_back(neu(z.bis(2) == 0, leute[size_t(m - 1)].nachname, e.jahr + z.zwischen(1, 15), fam));
            leute[size_t(m - 1)].ehen.push_back(fam);
            leute[size_t(f - 1)].ehen.push_back(fam);
            naechste.insert(naechste.end(), e.kinder.begin(), e.kinder.end());
            ehen.push_back(std::move(e));
        }
        // Happens only when one sex was missing and no couple formed. The limit is not checked
        // here, so the total can exceed anzahl by up to three.
        if (naechste.empty())
            for (int k = 0; k < 4; ++k)
                naechste.push_back(neu(z.bis(2) == 0, z.aus(nachnamen), 1700, 0));
        // half of the next generation marries in from outside, the rest among themselves
        const size_t kinder = naechste.size();
        // The bound was fixed before the loop because naechste grows inside it; otherwise
        // newcomers would bring in partners of their own. A newcomer is not tied to p but joins
        // the pool shuffled in the next round.
        for (size_t k = 0; k < kinder && int(leute.size()) < anzahl; ++k)
            if (z.anteil() < 0.5) {
                const Mensch& p = leute[size_t(naechste[k] - 1)];
                naechste.push_back(neu(!p.mann, z.aus(nachnamen), p.jahr + z.zwischen(-5, 5), 0));
            }
        generation = std::move(naechste);
    }

    QFile f(datei);
    // Without QIODevice::Text the CR LF pairs go out unchanged on Windows too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Schreiber w(f);
    // Uses no draw: the same number always gives the same place, wrapping after 24 entries.
    const auto ort = [](int k) { return orte[size_t(k) % std::size(orte)]; };
    // The comma joins text and line end into one statement, which lets the unbraced ifs and loops
    // below cover both.
    w << "0 HEAD", w.ende();
    w << "1 SOUR KINDREL-SYNTH", w.ende();
    w << "2 VERS 1.0", w.ende();
    w << "1 GEDC", w.ende();
    w << "2 VERS 5.5", w.ende();
    w << "2 FORM LINEAGE-LINKED", w.ende();
    w << "1 CHAR UTF-8", w.ende();
    for (int q = 1; q <= Quellen; ++q) {
        w << "0 @S" << q << "@ SOUR", w.ende();
        w << "1 TITL Kirchenbuch " << ort(q) << ' ' << (1600 + 30 * q) << '-' << (1630 + 30 * q), w.ende();
        w << "1 AUTH Pfarramt " << ort(q), w.ende();
    }
    for (int n = 1; n <= Notizen; ++n) {
        w << "0 @N" << n << "@ NOTE Gemeinsame Notiz " << n, w.ende();
        w << "1 CONT Nachtrag zur Notiz " << n << '.', w.ende();
    }
    for (size_t i = 0; i < leute.size(); ++i) {
        const Mensch& p = leute[i];
        const int id = int(i + 1);
        w << "0 @I" << id << "@ INDI", w.ende();
        w << "1 NAME " << p.vorname << " /" << p.nachname << '/', w.ende();
        w << "2 GIVN " << p.vorname, w.ende();
        w << "2 SURN " << p.nachname, w.ende();
        w << "1 SEX " << (p.mann ? "M" : "F"), w.ende();
        w << "1 BIRT", w.ende();
        w << "2 DATE " << datum(z, p.jahr, true), w.ende();
        w << "2 PLAC " << ort(id), w.ende();
        w << "2 SOUR @S" << (1 + id % Quellen) << '@', w.ende();
        w << "3 PAGE S. " << (id % 400 + 1), w.ende();
        if (z.anteil() < 0.7) {
            w << (z.anteil() < 0.85 ? "1 BAPM" : "1 CHR"), w.ende();
            w << "2 DATE " << datum(z, p.jahr, false), w.ende();
            w << "2 PLAC " << ort(id), w.ende();
        }
        // Age at death is 0 to 90. The second draw happens only for births before 1920.
        if (p.jahr < 1920 && z.anteil() < 0.9) {
            const int tod = p.jahr + z.bis(91);
            w << "1 DEAT", w.ende();
            w << "2 DATE " << datum(z, tod, true), w.ende();
            // Person 5 is born in Fulda (index 5) and dies in Lübeck (35 % 24 = 11).
            w << "2 PLAC " << ort(id * 7), w.ende();
            if (z.anteil() < 0.6) {
                w << "1 BURI", w.ende();
                w << "2 DATE " << datum(z, tod, false), w.ende();
                w << "2 PLAC " << ort(id * 7), w.ende();
            }
        }
        if (z.anteil() < 0.3)
            w << "1 OCCU " << z.aus(berufe), w.ende();
        // One draw decides both cases: 10% get a note of their own, the next 5% a reference to a
        // shared one.
        const double notiz = z.anteil();
        if (notiz < 0.1) {
            w << "1 NOTE Eintrag im Kirchenbuch, Seite " << (id % 300 + 1) << '.', w.ende();
            w << "2 CONT Zweite Zeile der Notiz.", w.ende();
        } else if (notiz < 0.15) {
            w << "1 NOTE @N" << (1 + id % Notizen) << '@', w.ende();
        }
        // Founders and those married in have 0 here and get no parent family.
        if (p.herkunft)
            w << "1 FAMC @F" << p.herkunft << '@', w.ende();
        for (int fam : p.ehen)
            w << "1 FAMS @F" << fam << '@', w.ende();
    }
    for (size_t i = 0; i < ehen.size(); ++i) {
        const Ehe& e = ehen[i];
        const int id = int(i + 1);
        w << "0 @F" << id << "@ FAM", w.ende();
        w << "1 HUSB @I" << e.mann << '@', w.ende();
        w << "1 WIFE @I" << e.frau << '@', w.ende();
        if (z.anteil() < 0.05) {
            w << "1 ENGA", w.ende();
            w << "2 DATE " << datum(z, e.jahr - 1, false), w.ende();
        }
        w << "1 MARR", w.ende();
        w << "2 DATE " << datum(z, e.jahr, true), w.ende();
        w << "2 PLAC " << ort(id), w.ende();
        if (z.anteil() < 0.02) {
            w << "1 DIV", w.ende();
            w << "2 DATE " << datum(z, e.jahr + z.zwischen(2, 20), false), w.ende();
        }
        for (int k : e.kinder)
            w << "1 CHIL @I" << k << '@', w.ende();
    }
    w << "0 TRLR", w.ende();
    // QFile buffers as well, so a full disk may show only at the flush.
    if (!w.leeren() || !f.flush())
        return false;
    f.close();
    if (ergebnis)
        *ergebnis = {qint64(leute.size()), qint64(ehen.size())};
    // Read after close(), since closing can fail too.
    return f.error() == QFileDevice::NoError;
}

}  // namespace Synthetisch
