// The state of an import run and the writers of its records, shared by the files of the run:
// lauf.cpp (the stages, the transaction, the rename), dokument.cpp, notiz.cpp, ort.cpp,
// adresse.cpp, ereignis.cpp, person.cpp and familie.cpp (one kind of record each).
// Not for use outside the import.
#pragma once

#include "anweisung.h"
#include "geburtsjahr.h"
#include "lauf.h"
#include "staging.h"
#include "texte.h"

#include "db/db.h"
#include "genealogy/listenname.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Gedcomimport::intern {

struct Abbruch {};

// Whether two tags are the same, compared in place (tags are short: no call for it); a literal's
// length is known without counting.
inline bool tagGleich(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
template <size_t N>
inline bool tagGleich(QStringView a, const char16_t (&b)[N])
{
    if (a.size() != qsizetype(N - 1))
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (a[qsizetype(i)] != b[i])
            return false;
    return true;
}

// What a tag's line does, by tag: the handler of a tag, or nullptr for a line the table leaves
// to the writer's general rule.
template <class H>
struct Taghandler {
    QStringView tag;
    H tun;
};
template <class H, size_t N>
H handlerFuer(const Taghandler<H> (&tabelle)[N], QStringView tag)
{
    for (const Taghandler<H>& t : tabelle)
        if (tagGleich(t.tag, tag))
            return t.tun;
    return nullptr;
}

// A text as the rows take it (UTF-8), made once for a row built on a helper thread.
inline std::string utf8(QStringView v)
{
    std::string s;
    db::appendUtf8(v, s);
    return s;
}

inline QString links255(const QString& s)
{
    return s.left(255);
}

// The row's text of a column of 255 characters: the text with one blank after it, cut there,
// in UTF-8 at once.
inline std::string utf8MitBlank255(QStringView s)
{
    std::string out;
    if (s.size() >= 255) {
        db::appendUtf8(s.left(255), out);
    } else {
        db::appendUtf8(s, out);
        out += ' ';
    }
    return out;
}

// The row's text of a column of `breite` characters: the text padded with blanks or cut there,
// in UTF-8 at once.
inline std::string utf8Aufgefuellt(QStringView s, int breite)
{
    std::string out;
    db::appendUtf8(s.left(breite), out);
    if (s.size() < breite)
        out.append(size_t(breite - s.size()), ' ');
    return out;
}

inline QString ohneBlanks(QStringView s)
{
    return s.trimmed().toString();
}

// The text with one blank after it, made in one piece.
inline QString mitBlank(QStringView s)
{
    QString t;
    t.reserve(s.size() + 1);
    t += s;
    t += QLatin1Char(' ');
    return t;
}

// Texts that are looked up by name: key without case and trailing blanks -> Counters in the
// order of creation (the first one is what a query finds).
class Namensindex {
public:
    qint64 finden(QStringView name) const { return findenSchluessel(vergleichsschluessel(name)); }
    qint64 findenSchluessel(const QString& key) const
    {
        const auto it = m_.constFind(key);
        return it == m_.constEnd() || it->isEmpty() ? 0 : it->first();
    }
    void setzen(qint64 counter, const QString& name)
    {
        const auto alt = namen_.constFind(counter);
        const QString key = vergleichsschluessel(name);
        if (alt != namen_.constEnd()) {
            if (*alt == key)
                return;
            QList<qint64>& l = m_[*alt];
            l.removeOne(counter);
        }
        namen_.insert(counter, key);
        QList<qint64>& l = m_[key];
        auto pos = std::lower_bound(l.begin(), l.end(), counter);
        l.insert(pos, counter);
    }

private:
    QHash<QString, QList<qint64>> m_;
    QHash<qint64, QString> namen_;
};

struct Link {
    qint64 quelle, ziel;
    char aq, az;
    bool operator==(const Link& o) const { return quelle == o.quelle && ziel == o.ziel && aq == o.aq && az == o.az; }
};
// The links a record has made: few, so kept in a short list.
class Linkmenge {
public:
    // False when it is there already.
    bool einfuegen(const Link& l)
    {
        for (int k = 0; k < n_; ++k)
            if (klein_[k] == l)
                return false;
        if (std::find(mehr_.begin(), mehr_.end(), l) != mehr_.end())
            return false;
        if (n_ < int(std::size(klein_)))
            klein_[n_++] = l;
        else
            mehr_.push_back(l);
        return true;
    }

private:
    Link klein_[4];
    int n_ = 0;
    std::vector<Link> mehr_;
};

struct Datumswerte {
    QString ca = QStringLiteral(" ");
    double datum = KeinDatum;
    QString xx = MaskeKeinDatum;
    // the to date of a range, and the qualifier where only the from date is kept (a person's birth)
    double bis = KeinDatum;
    QString bisXX = MaskeKeinDatum;
    QString caEinzeln = QStringLiteral(" ");
    // The date of one line, whole: nothing of a date read before stays. False when the text is
    // not held exactly.
    bool lesen(QStringView text)
    {
        const Datumsangabe a = datumLesen(text);
        *this = Datumswerte{};
        if (!a.ca.isEmpty())
            ca = a.ca;
        if (!a.caEinzeln.isEmpty())
            caEinzeln = a.caEinzeln;
        datum = a.von;
        xx = a.vonXX;
        bis = a.bis;
        bisXX = a.bisXX;
        return a.genau;
    }
    // the date where the record holds no to date
    Datumswerte einzeln() const
    {
        Datumswerte w = *this;
        w.ca = caEinzeln;
        w.bis = KeinDatum;
        w.bisXX = MaskeKeinDatum;
        return w;
    }
};

// What a thread building persons keeps for itself.
struct Kontext {
    QHash<quint64, int> artKurz;  // event kind by short tag
};

// A step of a person's import that changes the run's state: record numbers, the look-up tables,
// rows. The texts are built apart from the steps, ahead on other threads.
struct Schritt {
    enum Art : quint8 { EreignisAnfang, EreignisEnde, Unterereignis, Verweis, Adresse, Ort, Notiz, Quelle, PersonEnde } art;
    qint32 zeile;
    qint32 ereignis;    // its event in the draft, -1 for the person
    qint32 unter = -1;  // Unterereignis: the nested event; Notiz: its texts in the draft, -1 none yet
    qint32 wert = -2;   // Verweis, Adresse: the row named, looked up ahead (-2: not yet);
                        // Ort, Notiz: its look-up key in the draft (-2: none yet)
};

// Name and text of a note as the rows below its line give them.
struct Notiztext {
    QString titel, memo;
};

struct EreignisEntwurf {
    qint64 p1 = 0, p2 = 0;
    Datumswerte w;
    int art = 0, level = 0;
    QString kopfteil, satz;
    std::string memo8, kurz8, grund8, ca8;  // as the row takes them (UTF-8)
    int ortZeile = -1;                      // its last place line
    int datumAlsText = -1;                  // its DATE line whose text the memo keeps, -1 none
    // the finished list text of a person's own event, built for the place name it assumes
    bool fertig = false;
    QString ortAnnahme;
    std::string liste8;
    // set while the steps run
    qint64 counter = 0, ort = 0;
    Linkmenge schon;
};

// A person as the walk over its rows gives it: the texts, and the steps still to run.
struct Entwurf {
    qint64 person = 0;
    bool schwer = false;  // a step's outcome would change the walk: walked again step by step
    std::vector<Schritt> schritte;
    std::vector<EreignisEntwurf> ereignisse;
    std::vector<Notiztext> notizen;
    std::vector<QString> schluessel;  // look-up keys of places and notes
    Datumswerte geb, tod;
    bool verstorben = false;  // a death, burial or cremation record, dated or not
    QString name;
    // the row's texts in UTF-8
    std::string sex, memo, listname, geburtsname, namenrtf, vnamen, nnamen, titel, nnSoundex, vnSoundex, guid, gebXX, gebCa,
        todXX, todCa;
    QString uid;           // the file's identifier of the person (_UID), kept as its GUID
    double geaendert = 0;  // the file's change date, 0 none
    struct Wort {
        QString wort, art, soundex;
    };
    std::vector<Wort> woerter;
    qint64 referenz = 0;
    Linkmenge schon;
};

// The members a family record names: the spouses and the children, each with its head row.
struct Glieder {
    qint64 mann = 0, frau = 0;
    int mannKopf = -1, frauKopf = -1;
    struct Kind {
        qint64 person;
        int kopf;
    };
    std::vector<Kind> kinder;
};

class Lauf {
public:
    Lauf(Staging& s, const Tagtexte& t, const Laufoptionen& o) : s_(s), tags_(t), o_(o) {}
    Laufergebnis ausfuehren();

private:
    // The record heads by record type, in file order.
    struct Koepfe {
        std::vector<int> quellen, adressen /* ADDR, SUBM, AUTH */, nurAdressen /* ADDR */, notizen, orte, personen, familien;
    };
    Koepfe koepfe() const;

    // the run's frame (lauf.cpp): the target, the work database, the row writers, the passes,
    // the closing messages
    void zielBestimmen(const QDir& ordner);
    void eigeneArbeitsdateienEntfernen(const QDir& ordner) const;
    void arbeitsdatenbankAnlegen(const QDir& ordner, QString& arbeit, int kerne);
    QStringList zielanweisungenAnlegen(db::Database& d);
    void durchgaengeLaufen(const QDateTime& nun);
    void abschlussmeldungen();
    // the stages of the run (lauf.cpp)
    void ersterDurchgang(const Koepfe& k);
    void protokollAnlegen(const QDateTime& nun);
    void zweiterDurchgang(const Koepfe& k);
    void personenFuellen(const std::vector<int>& personen);
    void geburtsjahreSchaetzen();

    // documents (dokument.cpp)
    qint64 dokumentNeu(const QString& titel, const QString& text, bool zeile);
    int dokumentFuellen(int i, qint64 counter, QString titel);
    qint64 dokumentspeichernZeile(int& i, const QString& titel, const QString& text);
    // notes (notiz.cpp)
    qint64 notizNeu(const QString& titel, const QString& text);
    // neu: the note is not written yet; its row is made with what the rows give
    int notizFuellen(int i, qint64 counter, QString titel, const Notiztext* fertig = nullptr, bool neu = false);
    Notiztext notizText(int i, QString titel) const;
    // fertig, schluessel: the note's texts and the text's look-up key when made ahead
    qint64 notizspeichernZeile(int& i, const QString& titel, const QString& text, const Notiztext* fertig = nullptr,
                               const QString* schluessel = nullptr);
    // places (ort.cpp)
    qint64 ortspeichern(const QString& titel, const QString& text, const QString* schluessel = nullptr);
    int ortFuellen(int i, qint64 counter);
    // addresses (adresse.cpp)
    qint64 adresseNeu(const QString& text, const QString& titel);
    int adresseFuellen(int i, qint64 counter);
    // persons (person.cpp)
    void personFuellen(int i);
    void personAbschliessen(Entwurf& e);
    // The walk over a person's rows. With `sofort` every step runs as it comes; without, the walk
    // only reads and can run on any thread, its steps noted in the draft.
    void personGehen(Kontext& k, Entwurf& e, int kopf, bool sofort);
    // The walk's state, and the handler of a person's line by its tag (nullptr: none).
    struct Personengang;
    using Personenzeile = void (*)(Lauf& l, Personengang& g, const QString& wert);
    static Personenzeile personenzeileFuer(QStringView tag);
    // The walk's stages: the lines below the head, the NAME lines, the name words, the columns.
    void personZeilenGehen(Personengang& g, int kopf);
    void personNameGehen(Personengang& g);
    void personNamenswoerter(Personengang& g);
    void personSpalten(Personengang& g);
    // families (familie.cpp)
    void familiespeichern(int i);
    // The rows below a family's source pointer at row `quelle`, for the records it goes to.
    void zitatZeilen(int quelle, const std::vector<std::pair<qint64, char>>& ziele);
    // The parents of the children, as the families give them; a child of several families gets
    // those of its birth family, and the other families' parents as other relations.
    void elternSetzen(const std::vector<int>& familien);
    // The members of the family at head row `kopf`; pointers to missing persons reported or not.
    Glieder glieder(int kopf, bool fehlendeMelden);
    // The families (indexes into `familien`) that name the child at head row `kind`, its birth
    // family first, then the others in the order of its FAMC lines and of the file.
    std::vector<int> familienReihe(int kind, const std::vector<int>& namen, const std::vector<int>& familien) const;
    // The person a family's HUSB, WIFE or CHIL line names (its head row, -1 none), looked up once.
    int personZeile(int j)
    {
        if (personZeilen_.empty())
            personZeilen_.assign(size_t(s_.size()), -2);
        qint32& z = personZeilen_[size_t(j)];
        if (z == -2)
            z = s_.suchen(s_.kennung2(j), u"INDI");
        return z;
    }
    std::vector<qint32> personZeilen_;  // by row, -2: not looked up yet

    // events and the steps of a walk (ereignis.cpp)
    int ereignisGehen(Kontext& k, Entwurf& e, int kopf, qint64 p1, qint64 p2, bool sofort);
    struct Ereignisgang;
    const Ereignisart& ereignisKopf(Ereignisgang& g);
    void ereignisSchliessen(Ereignisgang& g, const Ereignisart& art);
    bool schrittMachen(Entwurf& e, Schritt s, bool sofort);
    // Runs a step; for an event's start whether it is taken, for a source whether its rows went with it.
    bool schrittAusfuehren(Entwurf& e, const Schritt& s);
    void ereignisseSchreiben();
    QString listentext(const EreignisEntwurf& ev, const QString& ort, const QString& name1, const QString& name2) const;
    QString ortnameFuer(const EreignisEntwurf& ev) const;

    // Whether a DATE or PLAC line stands right below row i: a line of a tag of its own with one is
    // an event.
    bool mitDatumOderOrt(int i) const
    {
        const double ebene = s_.nr(i);
        for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j)
            if (s_.nr(j) == ebene + 1 && (tagGleich(s_.kennung(j), u"DATE") || tagGleich(s_.kennung(j), u"PLAC")))
                return true;
        return false;
    }

    // The last row below row i (deeper rows up to the next record): what a note or a document
    // written from that row takes along.
    int unterEnde(int i) const
    {
        const double ebene = s_.nr(i);
        int letzte = i;
        for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j)
            letzte = j;
        return letzte;
    }

    // Walks the lines below record row i, up to the next record, with `unter` only those deeper
    // than row i: pointer lines are linked to (counter, art) once each, every other line goes to
    // f(tag, v) or f(tag, v, row), v its text trimmed with a blank after it. Returns the last row walked.
    template <class F>
    int zeilenGehen(int i, bool unter, qint64 counter, char art, F f)
    {
        Linkmenge schon;
        const double ebene = s_.nr(i);
        int letzte = i;
        for (int j = i + 1; j < s_.size() && (!unter || s_.nr(j) > ebene) && s_.nr(j) != 0; ++j) {
            letzte = j;
            if (s_[j].k2Len > 0)
                verweis(schon, j, counter, art);
            else if constexpr (std::is_invocable_v<F, QStringView, const QString&, int>)
                f(s_.kennung(j), mitBlank(s_.text(j).trimmed()), j);
            else
                f(s_.kennung(j), mitBlank(s_.text(j).trimmed()));
        }
        return letzte;
    }
    // Lines of the writing program's bookkeeping (its record number, identifier, change date):
    // kept out of the texts.
    static bool buchhaltung(QStringView tag)
    {
        return tagGleich(tag, u"RIN") || tagGleich(tag, u"_UID") || tagGleich(tag, u"_UPD") || tagGleich(tag, u"CHAN");
    }
    // A record walked row by row: whether row j is one of its bookkeeping lines or below one (left
    // out), b keeping the last such row and the change date they give.
    struct Buchhaltung {
        int bis = -1;
        double geaendert = 0;
    };
    bool buchhaltungsZeile(int j, double ebene, Buchhaltung& b) const
    {
        if (j <= b.bis)
            return true;
        const QStringView tag = s_.kennung(j);
        if (s_.nr(j) != ebene + 1 || !buchhaltung(tag))
            return false;
        if (tagGleich(tag, u"CHAN") || (tagGleich(tag, u"_UPD") && !b.geaendert))
            b.geaendert = aenderung(j);
        b.bis = unterEnde(j);
        return true;
    }
    // The change date and time of the CHAN line at row j (its DATE and TIME) or of an _UPD line;
    // 0 when it gives none.
    double aenderung(int j) const;
    // A line of a memo under its tag's label.
    QString memozeile(QStringView tag, const QString& v) const
    {
        return QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + rtfWertOderHtml(v) +
               QStringLiteral("} \\par ");
    }

    void link(qint64 quelle, char aq, qint64 ziel, char az)
    {
        // the kind letters are ASCII: their one byte is their UTF-8, bound where it lies
        const char q[1] = {aq}, z[1] = {az};
        if (uchar(aq) < 0x80 && uchar(az) < 0x80) {
            z_->insQuellenDS.bind(1, quelle)
                .bindUtf8(2, std::string_view(q, 1))
                .bind(3, ziel)
                .bindUtf8(4, std::string_view(z, 1));
        } else {
            const char16_t q16[1] = {char16_t(uchar(aq))}, z16[1] = {char16_t(uchar(az))};
            z_->insQuellenDS.bind(1, quelle).bind(2, QStringView(q16, 1)).bind(3, ziel).bind(4, QStringView(z16, 1));
        }
        z_->insQuellenDS.execute();
    }
    void linkEinmal(Linkmenge& schon, qint64 quelle, char aq, qint64 ziel, char az)
    {
        if (schon.einfuegen(Link{quelle, ziel, aq, az}))
            link(quelle, aq, ziel, az);
    }
    // A pointer line: a link to the record it names (found by pointer and the line's tag as type).
    // z: the row the pointer names when already looked up, -2 to look it up here
    void verweis(Linkmenge& schon, int i, qint64 quelle, char aq, int z = -2);
    // A pointer to a record that is not there.
    void fehlenderVerweis(int i);
    // The level-0 records by their pointer (case folded), for the log of references that find no
    // record of their own type; built in the first pass.
    QHash<QString, int> kopfZeilen_;
    void logLink(qint64 quelle, char aq)
    {
        if (o_.verknuepfen && logDok_ > 0)
            link(quelle, aq, logDok_, 'U');
    }
    // The label of a tag's line: its text, else the tag; a tag of the writing program's own
    // without a text is read as a word ("_MILT" -> "Milt").
    QString label(QStringView tag) const
    {
        const QString t = tags_.translate(tag);
        if (!t.isEmpty())
            return t;
        qsizetype von = 0;
        while (von < tag.size() && tag[von] == u'_')
            ++von;
        if (von == 0 || von == tag.size())
            return tag.toString();
        const QString wort = tag.mid(von).toString().replace(u'_', u' ').toLower();
        return wort.left(1).toUpper() + wort.mid(1);
    }
    // A footnote the writing program made of a citation (_FOOT, _ABBR below a SOUR line): it
    // repeats the source linked and its page, so it is not kept.
    bool zitatWiederholung(int j) const
    {
        const QStringView tag = s_.kennung(j);
        if (!tagGleich(tag, u"_FOOT") && !tagGleich(tag, u"_ABBR"))
            return false;
        const double ebene = s_.nr(j);
        for (int k = j - 1; k >= 0; --k)
            if (s_.nr(k) < ebene)
                return tagGleich(s_.kennung(k), u"SOUR");
        return false;
    }
    void pruefen();
    void text(int nr);
    void stufe(const char* name) const
    {
        if (o_.stufe)
            o_.stufe(name);
    }
    void melden(const QString& art, const QString& t);
    void artenIndexBauen();
    int artFuer(Kontext& k, QStringView tag) const;
    QString personName(qint64 p) const;
    template <class F>
    void schritt(const std::vector<int>& zeilen, F f);

    Staging& s_;
    const Tagtexte& tags_;
    const Laufoptionen& o_;
    Laufergebnis r_;
    std::shared_ptr<db::Database> d_;
    double jetzt_ = 0;
    double heute_ = 0;
    ZIVIR1::Namensmarken marken_;  // of the new database's Version row, for the list names

    qint64 nPerson_ = 0, nWort_ = 0, nDok_ = 0, nNotiz_ = 0, nOrt_ = 0, nAdr_ = 0, nEreignis_ = 0;
    qint32 letzterKopf_ = -1;
    qint64 logDok_ = 0;

    Namensindex dokIndex_, notizIndex_, ortIndex_;
    QHash<qint64, QString> ortName_;                          // trimmed names
    QSet<QString> ortGemeldet_;                               // spellings merged into another place
    QHash<qint64, std::pair<QString, QString>> notizInhalt_;  // name, memo as stored
    // the text and name of the line without rows below it that made what a note holds
    QHash<qint64, std::pair<QString, QString>> notizQuelle_;
    struct Wort {
        qint64 counter;
        QString namen, vorkommen;
    };
    QHash<QString, Wort> woerter_;
    QSet<qint64> adressenGefuellt_;
    std::vector<QString> namen_;  // "vnamen nnamen" by person
    Stammbaum baum_;
    std::vector<std::pair<const Entwurf*, int>> offen_;  // events done, not written yet
    // what the run found wrong, by kind in the order of their first message: its first messages
    // and how many there were
    struct Meldungsart {
        QStringList erste;
        qint64 anzahl = 0;
    };
    QHash<QString, Meldungsart> meldungen_;
    QStringList meldungsarten_;
    QHash<QString, int> artIndex_;
    Kontext kontext_;  // of the run's own thread
    Entwurf vorrat_;   // the lists a person built on the run's own thread leaves for the next one

    std::unique_ptr<Zielanweisungen> z_;  // the rows of the new database
};

}  // namespace Gedcomimport::intern
