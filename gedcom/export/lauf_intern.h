// The state of an export run, shared by its files: lauf.cpp (the stages in order and the links
// between records), person.cpp (the persons' records and events), familie.cpp (the family table
// and the families' records), saetze.cpp (the records the lines point to) and datei.cpp (header,
// trailer and the file). Not for use outside the export.
#pragma once

#include "lauf.h"
#include "zeilen.h"

#include "base/sprachemodul.h"

#include <QByteArray>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Gedcomexport::intern {

struct FamilieHash {
    size_t operator()(const Familie& f) const { return std::hash<qint64>()(f.mann * 1000003 + f.frau); }
};

// Events that belong to a couple: written in its FAM record, never in a person's record.
bool familienereignis(const QString& tag);
// Events of persons that a family record carries too: of a couple when both spouses take part.
bool auchFamilienereignis(const QString& tag);
// Events whose line takes "Y" when neither a date nor a place says that they happened.
bool mitJa(const QString& tag);

// A parent as the export sees it: 0 unless the person exists and is chosen (gewaehlt sorted).
inline qint64 elternteil(const std::vector<qint64>& gewaehlt, qint64 c)
{
    return c != 0 && std::binary_search(gewaehlt.begin(), gewaehlt.end(), c) ? c : 0;
}

// The kinds of records the written lines point to, in the order the file holds them.
enum Art { SQuelle, SNotiz, SOrt, SAdresse };

class Lauf {
public:
    Lauf(Bestand& b, const Optionen& o) : b_(b), o_(o) {}
    Ergebnis ausfuehren();

private:
    // the stages of the run; false when it was cancelled
    void artenBauen();
    bool familienBauen();
    bool personenSchreiben();
    bool familienSchreiben();
    bool verknuepfteSchreiben();
    Ergebnis dateiSchreiben();

    QString txt(int n) const { return o_.text ? o_.text(n) : Sprachemodul::Text_holen(n); }
    void log(int n) const
    {
        if (o_.protokoll)
            o_.protokoll(txt(n));
        if (o_.prozent)
            o_.prozent(0);
    }
    void fortschritt(qsizetype i, qsizetype n) const
    {
        if (o_.prozent && n > 0)
            o_.prozent(int(i * 100 / n));
    }
    bool abgebrochen() const { return o_.abbrechen && o_.abbrechen(); }

    // A kind with its tag in capitals (blank: none) and whether it belongs to couples.
    struct Artinfo {
        const Ereignisart* art = nullptr;
        QString tag;
        bool familie = false;
    };
    const Artinfo& art(int index) const;
    bool ausgeschlossen(int art, double datum) const;
    // A person's list name as the progress line shows it: as the lists show it, blanks tidied.
    QString anzeigename(const QString& listname) const;
    // Plain text of a rich text; the same texts recur thousands of times, so the short ones are
    // converted once (as many as klar_ keeps).
    QString klartext(const QString& rtf);
    QHash<QString, QString> klar_;

    void markieren(Art a, qint64 c);
    bool ortDa(qint64 ort) { return ort > 0 && !o_.ohneOrte && b_.ort(ort); }
    void ortzeile(Zeilen& z, int ebene, qint64 ort);
    void notizzeile(Zeilen& z, int ebene, qint64 ref);
    // Whether a typed link can give a line: none when every kind of target is left out.
    bool mitVerweisen() const { return !o_.ohneAdressen || !o_.ohneDokumente || !o_.ohneNotizen || !o_.ohneOrte; }
    // The lines of a record's typed links; ohneNotiz, ohneOrt: links already written as the
    // record's own note and place lines.
    void verweise(Zeilen& z, const std::vector<Verweis>& v, int ebene, qint64 ohneNotiz = 0, qint64 ohneOrt = 0);
    // the same for record c of kind besitzer, its links looked up
    void verweise(Zeilen& z, QChar besitzer, qint64 c, int ebene)
    {
        if (mitVerweisen())
            verweise(z, b_.verweiseVon(besitzer, c), ebene);
    }
    // The line of an event: its own tag, with "Y" when nothing else says it happened.
    void ereigniszeile(Zeilen& z, const QString& tag, const QString& wert, const QString& datum, qint64 ort);
    void paareFinden();
    // Family events of a chosen person that no couple of the table carries: in a family of that
    // spouse alone, added to the table when it has none (geschlecht: the chosen persons' sex).
    void einzelneFinden(const std::vector<char>& geschlecht);
    void elternFinden(const Kreis& k);
    // The TYPE of an event written as EVEN: its own type text, else its kind's name; a line of the
    // long text that only repeats the type (its label and the type, or the type alone or with the
    // short text, as the line of a tag of its own) is taken out of the text.
    QString typtext(const Ereignis& e, const Artinfo& k, QString& lang, const QString& kurz) const;

    // the person, the i-th chosen
    void person(const Person& p, size_t i);
    // the event of a person's record with its typed links
    void ereignis(const Ereignis& e, const std::vector<Verweis>& v);
    void familie(qsizetype n);
    // the record of a kind the lines point to
    void satz(Art a, qint64 c);
    void quelle(Zeilen& z, qint64 c);
    void notiz(Zeilen& z, qint64 c);
    void ort(Zeilen& z, qint64 c);
    void adresse(Zeilen& z, qint64 c);
    void kopf(Zeilen& z, bool utf8) const;
    // The header for the character set the file takes: UTF-8 when a text, the header's own
    // included, has a character the ANSI code page lacks.
    Zeilen kopfMitZeichensatz(bool& utf8) const;

    Bestand& b_;
    const Optionen& o_;
    std::vector<qint64> gewaehlt_;  // Counter order
    std::vector<Familie> fam_;
    // by chosen person (its place in gewaehlt_): the parents' entry number, 0 for none
    std::vector<qint32> famc_;
    std::vector<std::pair<qint32, qint32>> famVon_;  // spouse (place) and entry number, ordered
    std::vector<std::pair<qint32, qint32>> kinder_;  // entry number and child (place), ordered
    std::unordered_map<int, qsizetype> artIndex_;
    std::vector<Artinfo> arten_;
    std::unordered_set<qint64> familienereignisse_;  // events already written in a FAM record
    // entry index and event: the couples' events, by entry in the husband's order
    std::vector<std::pair<size_t, qint64>> paarEreignisse_;
    std::unordered_set<qint64> auchImPaar_;  // events of other tags written in a FAM record, while the table is built
    std::vector<qint64> imPaar_;             // the same in order, while the records are written
    // The chosen persons' rows of events couples may carry, by person: while the family table is built.
    struct Paarteilnahme {
        qint64 person = 0, ereignis = 0;
        qint64 zeile = 0;  // the row of Ereignis_DS
        int art = 0;
        bool haupt = false;  // a main person ("d"), not a partner of the event ("D")
    };
    std::vector<Paarteilnahme> paar_;
    std::pair<std::vector<Paarteilnahme>::const_iterator, std::vector<Paarteilnahme>::const_iterator> paarVon(qint64 c) const
    {
        return std::equal_range(paar_.begin(), paar_.end(), Paarteilnahme{c, 0, 0, 0, false},
                                [](const Paarteilnahme& x, const Paarteilnahme& y) { return x.person < y.person; });
    }

    std::set<qint64> markiert_[4];
    std::deque<std::pair<Art, qint64>> offen_;

    Zeilen personen_, familien_;
    // The written lines in UTF-8 pieces in a temporary file, so that the records never stand in
    // memory all at once; the file is made when the first piece comes.
    struct Stuecke {
        std::unique_ptr<QTemporaryFile> datei;
        std::vector<qint64> groessen;  // the pieces' sizes in bytes, in file order
        qint64 ende = 0;               // the bytes written
        bool ansi = true;              // every character reads the same in the ANSI code page and in ISO-8859-1
        bool fehler = false;           // the temporary file could not be made or written
        qint64 zeilen = 0;
        void nehmen(Zeilen& z);
        QString fehlertext() const;
        void nehmenAb(Zeilen& z, qsizetype groesse)
        {
            if (z.text().size() >= groesse)
                nehmen(z);
        }
    };
    Stuecke personenStuecke_, familienStuecke_;
    // The linked records, one piece each in the order they are made; the file takes them by kind
    // and number.
    Stuecke saetze_;
    struct Satzstelle {
        Art art;
        qint64 counter, pos, groesse;
    };
    std::vector<Satzstelle> satzstellen_;
    qint64 satzanzahl_[4] = {};
};

}  // namespace Gedcomexport::intern
