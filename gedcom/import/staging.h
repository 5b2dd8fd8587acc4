// The staged GEDCOM lines: one row per stored line, in file order, kept in memory only, compactly
// (all texts in blocks), with an index of the record heads (identifier, record type) as a hash.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Gedcomimport {

struct GedZeile {
    float nr = 0;        // level
    qint32 counter = 0;  // line number
    qint32 kdnr = 0;     // record made from this record head
    quint32 kOff = 0, k2Off = 0, tOff = 0, tLen = 0;
    quint8 kLen = 0, k2Len = 0;  // tags and pointers are cut at 255 characters, as the table holds them
    char kdtyp = ' ';
};
static_assert(sizeof(GedZeile) == 32, "two million lines take 64 MB");

// Memory for the staging's blocks straight from the system, in 2 MB pages where it gives them:
// filling a block then costs one page fault instead of 512.
struct Blockfreigabe {
    size_t bytes = 0;
    void operator()(void* p) const;
};
template <class T>
using Block = std::unique_ptr<T[], Blockfreigabe>;
void* blockspeicher(size_t bytes);

// While it exists, a thread keeps a few 2 MB blocks ready with their pages in place, so that the
// reading does not wait for the system to clear them (the first one made serves).
class Blockvorrat {
public:
    Blockvorrat();
    ~Blockvorrat();
    Blockvorrat(const Blockvorrat&) = delete;
    Blockvorrat& operator=(const Blockvorrat&) = delete;
    void* nehmen();  // a ready block, nullptr when none is

private:
    static constexpr size_t Vorrat = 3;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<void*> bereit_;
    bool ende_ = false;
    std::thread t_;
};

class Staging {
public:
    // blank: the text is stored with a blank after it; dateizeile: the line of the file it stands
    // at (0: its counter), CONT and CONC lines and dropped lines counted
    void anhaengen(qint32 counter, double nr, QStringView kennung, QStringView kennung2, QStringView text, bool blank = false,
                   qint32 dateizeile = 0);
    int size() const { return anzahl_; }
    bool leer() const { return anzahl_ == 0; }
    const GedZeile& operator[](int i) const { return zeilen_[size_t(i) >> ZeilenBits][size_t(i) & ZeilenMaske]; }
    GedZeile& zeile(int i) { return zeilen_[size_t(i) >> ZeilenBits][size_t(i) & ZeilenMaske]; }

    QStringView kennung(int i) const { return sicht((*this)[i].kOff, (*this)[i].kLen); }
    QStringView kennung2(int i) const { return sicht((*this)[i].k2Off, (*this)[i].k2Len); }
    QStringView text(int i) const { return sicht((*this)[i].tOff, (*this)[i].tLen); }
    double nr(int i) const { return (*this)[i].nr; }

    // The row of a record head by identifier and record type (compared as the database does:
    // without regard to case and trailing blanks); -1 when there is none.
    int suchen(QStringView kennung, QStringView typ) const;
    // Builds the index over every row whose Kennung begins with "@" (first row wins).
    void indexBauen();
    // A tag or record type stored once for every row that has it (the same text, the same
    // place in the rows' texts): one of at most 8 characters that is no identifier.
    static bool einmalAbgelegt(QStringView kennung);
    // The row of a line number; -1 when there is none.
    int zeileVon(qint32 counter) const;
    // The line of the file row i stands at, as an editor counts it (its counter where the rows
    // were appended without one).
    qint32 dateizeile(int i) const;

    void leeren();

private:
    // Rows and texts in blocks, so that growing never copies them and nothing is reserved in
    // vain; a text offset is the block number (high 12 bits) and the place in the block.
    static constexpr int ZeilenBits = 16;
    static constexpr size_t ZeilenMaske = (size_t(1) << ZeilenBits) - 1;
    static constexpr int TextBits = 20;
    static constexpr qsizetype TextBlock = qsizetype(1) << TextBits;
    QStringView sicht(quint32 off, quint32 len) const
    {
        if (len == 0)
            return QStringView();
        return QStringView(texte_[off >> TextBits].get() + (off & (TextBlock - 1)), qsizetype(len));
    }
    quint32 ablegen(QStringView s, bool blank = false);
    quint32 kurzAblegen(QStringView s);  // short texts once (tags, record types)
    // The block tables get their full size with the first row and never move.
    static constexpr size_t ZeilenBloecke = size_t(1) << 15;
    static constexpr size_t TextBloecke = size_t(1) << (32 - TextBits);
    void tabellenAnlegen();
    std::vector<Block<GedZeile>> zeilen_;
    int anzahl_ = 0;
    std::vector<Block<char16_t>> texte_;
    size_t textBloecke_ = 0;
    int aktuell_ = -1;    // block that takes the next short text
    qsizetype frei_ = 0;  // first free place in it
    QHash<QString, quint32> kurz_;
    QHash<quint64, quint32> kurzAscii_;  // short ASCII texts packed into a number
    // the last of them by a few bits of their number: a tag is nearly always found here
    std::array<std::pair<quint64, quint32>, 64> kurzZuletzt_ = leererZuletzt();
    static std::array<std::pair<quint64, quint32>, 64> leererZuletzt()
    {
        std::array<std::pair<quint64, quint32>, 64> a;
        a.fill({~quint64(0), 0});  // no text has this number
        return a;
    }
    QMultiHash<quint64, int> index_;  // record heads by the hash of identifier and type
    // where the file's line and the counter part: (first row, file line less counter) at each change
    std::vector<std::pair<int, qint32>> versatz_;
};

// The processors this process may run on.
int prozessoren();

// A text of at most 8 ASCII characters as one number (distinct texts, distinct numbers); false
// for any other text.
bool kurzschluessel(QStringView s, quint64& zahl);

// Key of the comparison the database makes: case folded, trailing blanks removed.
QString vergleichsschluessel(QStringView s);

}  // namespace Gedcomimport
