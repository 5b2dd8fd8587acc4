#include "lauf.h"

#include "anweisung.h"
#include "vorbereiter.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/soundexmodul.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <memory>

namespace Gedcomimport {

// ---- event kinds ----

std::vector<Ereignisart> ereignisartenLaden(const QString& ereignisMdb, const QString& sprache)
{
    std::vector<Ereignisart> v;
    auto d = db::Database::open(ereignisMdb, db::Database::Options{false, true, false});
    QString tabelle = sprache;
    if (!d->hasTable(tabelle))
        tabelle = QStringLiteral("Deutsch");
    if (!d->hasTable(tabelle))
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No event kinds in ") + ereignisMdb};
    const QString sql = QStringLiteral("SELECT * FROM [%1] ORDER BY [Index]").arg(tabelle);
    auto ds = d->openDynaset(sql);
    if (ds->recordCount() > 0) {
        for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
            Ereignisart a;
            a.index = int(ds->field(QStringLiteral("Index")).toInt());
            a.art = ds->field(QStringLiteral("art")).text();
            a.gedtag = ds->field(QStringLiteral("GEDTag")).text();
            a.textVor = ds->field(QStringLiteral("Text_vor")).text();
            a.textNach = ds->field(QStringLiteral("Text_nach")).text();
            a.level = int(ds->field(QStringLiteral("Level")).toInt());
            v.push_back(a);
        }
    }
    ds->close();
    d->close();
    return v;
}

// ---- settings ----

bool alsWahr(const QString& wert)
{
    const QString w = wert.trimmed();
    if (w.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool zahl = false;
    const double d = w.toDouble(&zahl);
    return zahl && d != 0;
}

void umfangLesen(const QString& lineinIni, const QString& programmIni, Laufoptionen& o)
{
    const auto umfang = [&](const char* k) {
        return alsWahr(INI::ini_lesen(lineinIni, QStringLiteral("Umfang"), QString::fromLatin1(k), QStringLiteral("True")));
    };
    o.protokoll = umfang("0");
    o.verknuepfen = umfang("1");
    o.plausgeburt = umfang("2");
    bool ok = false;
    int n = INI::ini_lesen(programmIni, QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum"), QStringLiteral("30")).trimmed().toInt(&ok);
    o.generationenzeitraum = ok ? n : 30;
    n = INI::ini_lesen(programmIni, QStringLiteral("Ereignisse"), QStringLiteral("Lebenserwartung"), QStringLiteral("80")).trimmed().toInt(&ok);
    o.lebenserwartung = ok ? n : 80;
}

// ---- hand-back ----

bool rueckgabeSchreiben(const QString& programmordner, const QString& datenbankname)
{
    const QDir ex(QDir(programmordner).filePath(QStringLiteral("exchange")));
    const QString tmp = ex.filePath(QStringLiteral("import.tmp"));
    QFile::remove(tmp);
    if (datenbankname.isEmpty())
        return true;
    const QString tm = ex.filePath(QStringLiteral("import.tm"));
    const QByteArray zeile =
        (QDir::toNativeSeparators(ex.filePath(datenbankname)) + QStringLiteral("\r\n")).toUtf8();
    {
        QFile f(tm);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(zeile) != zeile.size() || !f.flush())
            return false;
        f.close();
        if (f.error() != QFileDevice::NoError)
            return false;
    }
    // the copy is made beside the target and renamed, so import.tmp appears complete or not at all
    const QString teil = ex.filePath(QStringLiteral("import.tmp.part"));
    QFile::remove(teil);
    if (!QFile::copy(tm, teil))
        return false;
    if (QFileInfo(teil).size() != zeile.size() || !QFile::rename(teil, tmp)) {
        QFile::remove(teil);
        return false;
    }
    return true;
}

// ---- the run ----

namespace {

struct Abbruch {};

// A text as the rows take it (UTF-8), made once for a row built on a helper thread.
std::string utf8(QStringView v)
{
    std::string s;
    db::appendUtf8(v, s);
    return s;
}

QString links255(const QString& s)
{
    return s.left(255);
}

QString ohneBlanks(QStringView s)
{
    return s.trimmed().toString();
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
    void lesen(const QString& text)
    {
        const Datumsangabe a = datumLesen(text);
        if (!a.ca.isEmpty())
            ca = a.ca;
        if (!a.caEinzeln.isEmpty())
            caEinzeln = a.caEinzeln;
        datum = a.von;
        xx = a.vonXX;
        bis = a.bis;
        bisXX = a.bisXX;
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
    QHash<quint64, int> artKurz;   // event kind by short tag
};

// A step of a person's import that changes the run's state: record numbers, the look-up tables,
// rows. The texts are built apart from the steps, ahead on other threads.
struct Schritt {
    enum Art : quint8 { EreignisAnfang, EreignisEnde, Unterereignis, Verweis, Adresse, Ort, Notiz, Quelle, PersonEnde } art;
    qint32 zeile;
    qint32 ereignis;     // its event in the draft, -1 for the person
    qint32 unter = -1;   // Unterereignis: the nested event; Notiz: its texts in the draft, -1 none yet
    qint32 wert = -2;    // Verweis, Adresse: the row named, looked up ahead (-2: not yet);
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
    std::string memo8, kurz8, grund8, ca8;   // as the row takes them (UTF-8)
    int ortZeile = -1;                       // its last place line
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
    bool schwer = false;   // a step's outcome would change the walk: walked again step by step
    std::vector<Schritt> schritte;
    std::vector<EreignisEntwurf> ereignisse;
    std::vector<Notiztext> notizen;
    std::vector<QString> schluessel;   // look-up keys of places and notes
    Datumswerte geb, tod;
    QString name;
    // the row's texts in UTF-8
    std::string sex, memo, listname, namenrtf, vnamen, nnamen, titel, nnSoundex, vnSoundex, guid, gebXX, gebCa, todXX,
        todCa;
    struct Wort {
        QString wort, art, soundex;
    };
    std::vector<Wort> woerter;
    qint64 referenz = 0;
    Linkmenge schon;
};

// Writes the record numbers into the staging database while the run goes on.
class Nummernfaden {
public:
    ~Nummernfaden() { warten(); }
    void starten(std::shared_ptr<Stagingschreiber> schreiber, QString datei, std::vector<Kopfnummer> n)
    {
        // while the staging database is still being written, the numbers go in with its rows
        if (schreiber && schreiber->datei() == datei && schreiber->nummernGeben(n)) {
            t_ = std::thread([this, schreiber] {
                QString f;
                if (!schreiber->warten(&f))
                    meldungen_ << f;
            });
            return;
        }
        t_ = std::thread([this, schreiber, datei, n = std::move(n)] {
            bool frisch = false;
            if (schreiber) {
                QString f;
                if (!schreiber->warten(&f))
                    meldungen_ << f;
                else
                    frisch = schreiber->datei() == datei && schreiber->ersteNummern();
            }
            if (!QFile::exists(datei))
                return;
            try {
                stagingNummernSchreiben(datei, n, frisch);
            } catch (const db::Error& e) {
                meldungen_ << e.text;
            }
        });
    }
    // Waits for it; what went wrong.
    QStringList warten()
    {
        if (t_.joinable())
            t_.join();
        return meldungen_;
    }

private:
    std::thread t_;
    QStringList meldungen_;
};

class Lauf {
public:
    Lauf(Staging& s, const Tagtexte& t, const Laufoptionen& o) : s_(s), tags_(t), o_(o) {}
    Laufergebnis ausfuehren();

private:
    // writers
    qint64 dokumentNeu(const QString& titel, const QString& text, bool zeile);
    int dokumentFuellen(int i, qint64 counter, QString titel);
    qint64 notizNeu(const QString& titel, const QString& text);
    int notizFuellen(int i, qint64 counter, QString titel, const Notiztext* fertig = nullptr);
    Notiztext notizText(int i, QString titel) const;
    // fertig, schluessel: the note's texts and the text's look-up key when made ahead
    qint64 notizspeichernZeile(int& i, const QString& titel, const QString& text, const Notiztext* fertig = nullptr,
                               const QString* schluessel = nullptr);
    qint64 dokumentspeichernZeile(int& i, const QString& titel, const QString& text);
    qint64 ortspeichern(const QString& titel, const QString& text, const QString* schluessel = nullptr);
    int ortFuellen(int i, qint64 counter);
    qint64 adresseNeu(const QString& text, const QString& titel);
    int adresseFuellen(int i, qint64 counter);
    void personFuellen(int i);
    void familiespeichern(int i);
    void ereignisseSchreiben();

    // The walks over a person's or an event's rows. With `sofort` every step runs as it comes;
    // without, the walk only reads and can run on any thread, its steps noted in the draft.
    void personGehen(Kontext& k, Entwurf& e, int kopf, bool sofort);
    int ereignisGehen(Kontext& k, Entwurf& e, int kopf, qint64 p1, qint64 p2, bool sofort);
    bool schrittMachen(Entwurf& e, Schritt s, bool sofort);
    // Runs a step; for an event's start whether it is taken, for a source whether its rows went with it.
    bool schrittAusfuehren(Entwurf& e, const Schritt& s);
    void personAbschliessen(Entwurf& e);
    int unterEnde(int i) const;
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
    std::vector<qint32> personZeilen_;   // by row, -2: not looked up yet
    QString listentext(const EreignisEntwurf& ev, const QString& ort, const QString& name1, const QString& name2) const;
    QString ortnameFuer(const EreignisEntwurf& ev) const;

    void link(qint64 quelle, char aq, qint64 ziel, char az);
    void linkEinmal(Linkmenge& schon, qint64 quelle, char aq, qint64 ziel, char az);
    // z: the row the pointer names when already looked up, -2 to look it up here
    void verweis(Linkmenge& schon, int i, qint64 quelle, char aq, int z = -2);
    void logLink(qint64 quelle, char aq);
    QString label(QStringView tag) const;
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
    template <class F> void schritt(const std::vector<int>& zeilen, F f);
    // The record heads by record type, in file order.
    struct Koepfe {
        std::vector<int> quellen, adressen /* ADDR, SUBM, AUTH */, nurAdressen /* ADDR */, notizen, orte, personen, familien;
    };
    Koepfe koepfe() const;

    Staging& s_;
    const Tagtexte& tags_;
    const Laufoptionen& o_;
    Laufergebnis r_;
    std::shared_ptr<db::Database> d_;
    double jetzt_ = 0;
    double heute_ = 0;

    qint64 nPerson_ = 0, nWort_ = 0, nDok_ = 0, nNotiz_ = 0, nOrt_ = 0, nAdr_ = 0, nEreignis_ = 0;
    qint32 letzterKopf_ = -1;
    qint64 logDok_ = 0;

    Namensindex dokIndex_, notizIndex_, ortIndex_;
    QHash<qint64, QString> ortName_;                      // trimmed names
    QHash<qint64, std::pair<QString, QString>> notizInhalt_;   // name, memo as stored
    struct Wort {
        qint64 counter;
        QString namen, vorkommen;
    };
    QHash<QString, Wort> woerter_;
    QSet<qint64> adressenGefuellt_;
    std::vector<QString> namen_;       // "vnamen nnamen" by person
    Stammbaum baum_;
    std::vector<std::pair<const Entwurf*, int>> offen_;   // events done, not written yet
    QMap<QString, int> meldungen_;
    QHash<QString, int> artIndex_;
    Kontext kontext_;   // of the run's own thread

    std::unique_ptr<Zielanweisungen> z_;   // the rows of the new database
    Nummernfaden nummernFaden_;
};

void Lauf::pruefen()
{
    if (o_.abbrechen && o_.abbrechen())
        throw Abbruch{};
}

void Lauf::text(int nr)
{
    const QString t = Sprachtext(nr);
    r_.protokoll << t;
    if (o_.fortschritt)
        o_.fortschritt(t);
}

void Lauf::melden(const QString& art, const QString& t)
{
    int& n = meldungen_[art];
    if (++n <= 20) {
        r_.protokoll << t;
        r_.meldungen << t;
    }
}

QString Lauf::label(QStringView tag) const
{
    const QString t = tags_.translate(tag);
    return t.isEmpty() ? tag.toString() : t;
}

void Lauf::artenIndexBauen()
{
    artIndex_.clear();
    for (size_t k = o_.ereignisarten.size(); k-- > 0;) {
        const QString key = vergleichsschluessel(o_.ereignisarten[k].gedtag);
        if (!key.isEmpty())
            artIndex_.insert(key, int(k));   // the first kind of a tag wins
    }
}

int Lauf::artFuer(Kontext& k, QStringView tag) const
{
    // short ASCII tags (nearly all) are looked up once each
    quint64 zahl;
    if (kurzschluessel(tag, zahl)) {
        const auto it = k.artKurz.constFind(zahl);
        if (it != k.artKurz.constEnd())
            return *it;
        const int a = artIndex_.value(vergleichsschluessel(tag), -1);
        k.artKurz.insert(zahl, a);
        return a;
    }
    return artIndex_.value(vergleichsschluessel(tag), -1);
}

QString Lauf::personName(qint64 p) const
{
    if (p <= 0 || size_t(p) >= namen_.size())
        return QString();
    return namen_[size_t(p)];
}

void Lauf::link(qint64 quelle, char aq, qint64 ziel, char az)
{
    const char16_t q[1] = {char16_t(uchar(aq))}, z[1] = {char16_t(uchar(az))};
    z_->insQuellenDS.bind(1, quelle).bind(2, QStringView(q, 1)).bind(3, ziel).bind(4, QStringView(z, 1));
    z_->insQuellenDS.execute();
}

void Lauf::linkEinmal(Linkmenge& schon, qint64 quelle, char aq, qint64 ziel, char az)
{
    if (schon.einfuegen(Link{quelle, ziel, aq, az}))
        link(quelle, aq, ziel, az);
}

// A pointer line: a link to the record it names (found by pointer and the line's tag as type).
void Lauf::verweis(Linkmenge& schon, int i, qint64 quelle, char aq, int z)
{
    if (z == -2)
        z = s_.suchen(s_.kennung2(i), s_.kennung(i));
    if (z < 0) {
        melden(QStringLiteral("Verweis"), QStringLiteral("Zeile %1: Verweis auf einen fehlenden Datensatz %2 %3")
                                                .arg(s_[i].counter)
                                                .arg(s_.kennung(i).toString(), s_.kennung2(i).toString()));
        return;
    }
    linkEinmal(schon, quelle, aq, s_[z].kdnr, s_[z].kdtyp);
}

void Lauf::logLink(qint64 quelle, char aq)
{
    if (o_.verknuepfen && logDok_ > 0)
        link(quelle, aq, logDok_, 'U');
}

Lauf::Koepfe Lauf::koepfe() const
{
    Koepfe k;
    for (int i = 0; i < s_.size(); ++i) {
        if (s_.nr(i) != 0 || s_[i].kLen == 0 || s_[i].k2Len == 0)
            continue;
        // the record type without trailing blanks and case
        QStringView k2 = s_.kennung2(i);
        while (!k2.isEmpty() && k2.back() == QLatin1Char(' '))
            k2.chop(1);
        const auto istTyp = [k2](const char* typ) { return k2.compare(QLatin1String(typ), Qt::CaseInsensitive) == 0; };
        if (istTyp("INDI"))
            k.personen.push_back(i);
        else if (istTyp("FAM"))
            k.familien.push_back(i);
        else if (istTyp("SOUR"))
            k.quellen.push_back(i);
        else if (istTyp("NOTE"))
            k.notizen.push_back(i);
        else if (istTyp("PLAC"))
            k.orte.push_back(i);
        else if (istTyp("ADDR"))
            k.adressen.push_back(i), k.nurAdressen.push_back(i);
        else if (istTyp("SUBM") || istTyp("AUTH"))
            k.adressen.push_back(i);
    }
    return k;
}

template <class F> void Lauf::schritt(const std::vector<int>& zeilen, F f)
{
    const size_t n = zeilen.size();
    int zuletzt = -1;
    for (size_t k = 0; k < n; ++k) {
        f(zeilen[k]);
        pruefen();
        if (o_.prozent) {
            const int p = int(100 * (k + 1) / n);
            if (p != zuletzt)
                o_.prozent(zuletzt = p);
        }
    }
}

// ---- documents ----

qint64 Lauf::dokumentNeu(const QString& titel, const QString& text, bool zeile)
{
    const qint64 c = ++nDok_;
    const QString t = zeile ? links255(titel) : titel.left(255);
    z_->insDok.bind(1, c).bind(2, t).bind(3, text).bind(4, jetzt_).bind(5, u"__________").bind(6, u"     ")
        .bind(7, jetzt_).bind(8, jetzt_);
    z_->insDok.execute();
    dokIndex_.setzen(c, t);
    ++r_.dokumente;
    return c;
}

int Lauf::dokumentFuellen(int i, qint64 counter, QString titel)
{
    Datumswerte w;
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + roh + QLatin1Char('}');
    QString notiz, ref, rfn, datei;
    Linkmenge schon;
    const double ebene = s_.nr(i);
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j) {
        letzte = j;
        if (s_[j].k2Len > 0) {
            verweis(schon, j, counter, 'U');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        const auto labelZeile = [&] {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 }\r\n {") + v + QStringLiteral("} \r\n");
        };
        if (tag == u"ABBR") {
            titel = v;
        } else if (tag == u"TITL" || tag == u"NAME") {
            titel = v;
            labelZeile();
        } else if (tag == u"NOTE") {
            labelZeile();
            notiz += v;
        } else if (tag == u"REF") {
            ref += v;
        } else if (tag == u"RFN") {
            rfn += v;
        } else if (tag == u"FILE") {
            datei += v;
        } else if (tag == u"DATE") {
            datumtranslate(v, w.ca, w.datum, w.xx);
        } else {
            labelZeile();
        }
    }
    if (titel.isEmpty())
        titel = notiz;
    titel = links255(titel + QLatin1Char(' '));
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    const QString dokref = links255((ref + QLatin1Char(' ') + rfn).trimmed() + QLatin1Char(' '));
    z_->updDok.bind(1, titel).bind(2, memo).bind(3, w.xx).bind(4, w.datum).bind(5, (w.ca + QLatin1Char(' ')).left(6))
        .bind(6, dokref).bind(7, jetzt_).bind(8, datei + QLatin1Char(' ')).bind(9, counter);
    z_->updDok.execute();
    dokIndex_.setzen(counter, titel);
    return letzte;
}

qint64 Lauf::dokumentspeichernZeile(int& i, const QString& titel, const QString& text)
{
    const qint64 c = dokumentNeu(titel, text, true);
    i = dokumentFuellen(i, c, titel);
    return c;
}

// ---- notes ----

qint64 Lauf::notizNeu(const QString& titelIn, const QString& text)
{
    const QString titel = titelIn.isEmpty() ? text.left(255) : titelIn.left(255);
    if (const qint64 c = notizIndex_.finden(text))
        return c;
    const qint64 c = ++nNotiz_;
    z_->insNotiz.bind(1, c).bind(2, titel).bind(3, text).bind(4, jetzt_).bind(5, jetzt_);
    z_->insNotiz.execute();
    notizIndex_.setzen(c, titel);
    notizInhalt_.insert(c, {titel, text});
    ++r_.notizen;
    return c;
}

Notiztext Lauf::notizText(int i, QString titel) const
{
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    QString einzeilig;
    if (!roh.trimmed().isEmpty()) {
        memo += QLatin1Char('{') + roh + QLatin1Char('}');
        einzeilig = QString(roh).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).trimmed();
    }
    const double ebene = s_.nr(i);
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j) {
        if (s_[j].k2Len > 0)
            continue;
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        if (tag == u"ABBR")
            titel = v;
        else if ((tag == u"TITL" || tag == u"NAME") && titel.isEmpty())
            titel = v;
        else
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
    }
    if (titel.trimmed().isEmpty())
        titel = einzeilig;
    return {links255(titel + QLatin1Char(' ')), rtfvbcrlftranslate2(memo) + QLatin1Char('}')};
}

int Lauf::notizFuellen(int i, qint64 counter, QString titel, const Notiztext* fertig)
{
    const Notiztext t = fertig ? *fertig : notizText(i, std::move(titel));
    Linkmenge schon;
    const double ebene = s_.nr(i);
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j) {
        letzte = j;
        if (s_[j].k2Len > 0)
            verweis(schon, j, counter, 'R');
    }
    const auto alt = notizInhalt_.constFind(counter);
    if (alt == notizInhalt_.constEnd() || alt->first != t.titel || alt->second != t.memo) {
        z_->updNotiz.bind(1, t.titel).bind(2, jetzt_).bind(3, KeinDatum).bind(4, t.memo).bind(5, counter);
        z_->updNotiz.execute();
        notizInhalt_.insert(counter, {t.titel, t.memo});
        notizIndex_.setzen(counter, t.titel);
    }
    return letzte;
}

qint64 Lauf::notizspeichernZeile(int& i, const QString& titel, const QString& text, const Notiztext* fertig,
                                 const QString* schluessel)
{
    qint64 c = schluessel ? notizIndex_.findenSchluessel(*schluessel) : notizIndex_.finden(text);
    if (!c) {
        c = ++nNotiz_;
        const QString name = titel.left(255);
        z_->insNotiz.bind(1, c).bind(2, name).bind(3, text).bind(4, jetzt_).bind(5, jetzt_);
        z_->insNotiz.execute();
        notizIndex_.setzen(c, name);
        notizInhalt_.insert(c, {name, text});
        ++r_.notizen;
    }
    i = notizFuellen(i, c, titel, fertig);
    return c;
}

// ---- places ----

qint64 Lauf::ortspeichern(const QString& titel, const QString& text, const QString* schluessel)
{
    if (titel.trimmed().isEmpty())
        return 0;
    if (const qint64 c = schluessel ? ortIndex_.findenSchluessel(*schluessel) : ortIndex_.finden(titel))
        return c;
    const qint64 c = ++nOrt_;
    const QString name = links255(titel.trimmed() + QLatin1Char(' '));
    QString memo = text + QLatin1Char(' ');
    if (titel.trimmed().size() > 255)
        memo = titel.trimmed() + QStringLiteral("\r\n") + memo;
    z_->insOrt.bind(1, c).bind(2, name).bind(3, Soundexmodul::Soundex_bilden(name.trimmed()).trimmed().left(255))
        .bind(4, memo).bind(5, jetzt_).bind(6, jetzt_);
    z_->insOrt.execute();
    ortIndex_.setzen(c, name);
    ortName_.insert(c, name.trimmed());
    ++r_.orte;
    return c;
}

int Lauf::ortFuellen(int i, qint64 counter)
{
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + roh + QLatin1Char('}');
    QString titel;
    Linkmenge schon;
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        letzte = j;
        if (s_[j].k2Len > 0) {
            verweis(schon, j, counter, 'O');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        if (tag == u"TITL" || tag == u"NAME" || tag == u"PLAC")
            titel += v;
        else
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
    }
    memo += QStringLiteral("\r\n{") + titel + QLatin1Char('}');
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    if (titel.isEmpty())
        titel = QStringLiteral("????");
    titel = titel.left(254).trimmed();
    z_->updOrt.bind(1, titel).bind(2, Soundexmodul::Soundex_bilden(titel)).bind(3, memo).bind(4, jetzt_).bind(5, jetzt_)
        .bind(6, counter);
    z_->updOrt.execute();
    ortIndex_.setzen(counter, titel);
    ortName_.insert(counter, titel.trimmed());
    return letzte;
}

// ---- addresses ----

qint64 Lauf::adresseNeu(const QString& text, const QString& titel)
{
    const qint64 c = ++nAdr_;
    z_->insAdr.bind(1, c).bind(2, links255((titel.isEmpty() ? text : titel) + QLatin1Char(' '))).bind(3, text)
        .bind(4, jetzt_).bind(5, jetzt_);
    z_->insAdr.execute();
    ++r_.adressen;
    return c;
}

int Lauf::adresseFuellen(int i, qint64 counter)
{
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) != 0; ++j)
        letzte = j;
    if (adressenGefuellt_.contains(counter))
        return letzte;   // the second filling of an ADDR record gives the same row
    adressenGefuellt_.insert(counter);
    QString memo = RtfKopf, adr = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + roh + QLatin1Char('}');
    QString titel, ersatz;
    // what each line of an address record adds: to the title, the address text, the stand-in title
    struct Adresszeile {
        QStringView tag;
        void (*dazu)(const QString& v, QString& titel, QString& adr, QString& ersatz);
    };
    static const Adresszeile zeilen[] = {
        {u"TITL", [](const QString& v, QString& t, QString&, QString&) { t += v; }},
        {u"NAME", [](const QString& v, QString& t, QString& a, QString&) {
             t += v;
             a += QStringLiteral("{ \\b ") + v + QStringLiteral(" \\b0 } \\par ");
         }},
        {u"ADDR", [](const QString& v, QString&, QString& a, QString& e) {
             a += QStringLiteral(" {") + v + QStringLiteral("} \\par ");
             e = v;
         }},
        {u"ADR1", [](const QString& v, QString&, QString& a, QString&) { a += QStringLiteral(" {") + v + QStringLiteral("} \\par "); }},
        {u"ADR2", [](const QString& v, QString&, QString& a, QString&) { a += QStringLiteral(" {") + v + QStringLiteral("} \\par "); }},
        {u"CTRY", [](const QString& v, QString&, QString& a, QString&) { a += QStringLiteral(" {") + v + QStringLiteral("} \\par "); }},
        {u"PLAC", [](const QString& v, QString&, QString& a, QString&) {
             a += QStringLiteral(" { \\b ") + v + QStringLiteral("  \\b0 } \\par ");
         }},
        {u"POST", [](const QString& v, QString&, QString& a, QString&) { a += QStringLiteral("{ \\b ") + v + QStringLiteral(" \\b0 } "); }},
    };
    Linkmenge schon;
    for (int j = i + 1; j <= letzte; ++j) {
        if (s_[j].k2Len > 0) {
            verweis(schon, j, counter, 'A');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        const auto z = std::find_if(std::begin(zeilen), std::end(zeilen), [&](const Adresszeile& a) { return a.tag == tag; });
        if (z != std::end(zeilen))
            z->dazu(v, titel, adr, ersatz);
        else   // any other line goes to the memo under its label
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
    }
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    adr = rtfvbcrlftranslate2(adr) + QLatin1Char('}');
    if (titel.isEmpty())
        titel = ersatz;
    titel = titel.left(254) + QLatin1Char(' ');
    z_->updAdr.bind(1, titel).bind(2, memo).bind(3, adr).bind(4, KeinDatum).bind(5, jetzt_).bind(6, counter);
    z_->updAdr.execute();
    return letzte;
}

// ---- events ----

// The last row below row i (deeper rows up to the next record): what a note or a document
// written from that row takes along.
int Lauf::unterEnde(int i) const
{
    const double ebene = s_.nr(i);
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j)
        letzte = j;
    return letzte;
}

bool Lauf::schrittMachen(Entwurf& e, Schritt s, bool sofort)
{
    if (sofort)
        return schrittAusfuehren(e, s);
    // what only reads is done here, ahead
    switch (s.art) {
    case Schritt::Verweis:
        s.wert = s_.suchen(s_.kennung2(s.zeile), s_.kennung(s.zeile));
        break;
    case Schritt::Adresse:
        s.wert = s_.suchen(s_.kennung2(s.zeile), u"ADDR");
        break;
    case Schritt::Ort:
    case Schritt::Notiz:
        s.wert = qint32(e.schluessel.size());
        e.schluessel.push_back(vergleichsschluessel(s.art == Schritt::Ort ? s_.text(s.zeile)
                                                                          : QStringView(s_.text(s.zeile).trimmed())));
        break;
    default:
        break;
    }
    e.schritte.push_back(s);
    // a source found by its text leaves its rows to the event: the walk would differ
    if (s.art == Schritt::Quelle && unterEnde(s.zeile) != s.zeile)
        e.schwer = true;
    return true;
}

int Lauf::ereignisGehen(Kontext& k, Entwurf& e, int kopf, qint64 p1, qint64 p2, bool sofort)
{
    const int nr = int(e.ereignisse.size());
    {
        EreignisEntwurf& ev = e.ereignisse.emplace_back();
        ev.p1 = p1;
        ev.p2 = p2;
    }
    if (!schrittMachen(e, {Schritt::EreignisAnfang, kopf, nr}, sofort))
        return kopf;
    Datumswerte w;
    QString memo = RtfKopf;
    QString kurz = ohneBlanks(s_.text(kopf));
    // "1 DEAT Y": the event happened, nothing more
    const bool nurJa = kurz == u"Y";
    if (nurJa)
        kurz.clear();
    QString titel, grund, typ;
    bool mitTyp = false;
    int a = artFuer(k, s_.kennung(kopf));
    if (a < 0)
        a = 0;
    static const Ereignisart keine;
    const Ereignisart& art = o_.ereignisarten.empty() ? keine : o_.ereignisarten[size_t(a)];
    const double ebene = s_.nr(kopf);
    int letzte = kopf;
    for (int j = kopf; j < s_.size(); ++j) {
        if (j > kopf && (s_.nr(j) <= ebene || s_.nr(j) == 0))
            break;
        letzte = j;
        if (s_[j].k2Len > 0) {
            schrittMachen(e, {Schritt::Verweis, j, nr}, sofort);
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString roh = s_.text(j).toString();
        const QString v = roh.trimmed() + QLatin1Char(' ');
        if (tag == u"DATE") {
            w.lesen(roh);
        } else if (tag == u"TITL" || tag == u"NAME") {
            titel += v;
        } else if (tag == u"NOTE") {
            memo += QStringLiteral("{ \\b ") + roh + QStringLiteral(" \\b0 }\r\n");
            kurz += QLatin1Char(' ') + roh;
        } else if (tag == u"CAUS" || tag == u"OCCU") {
            grund = roh;
        } else if (tag == u"PLAC") {
            e.ereignisse[size_t(nr)].ortZeile = j;
            schrittMachen(e, {Schritt::Ort, j, nr}, sofort);
        } else if (tag == u"TYPE") {
            typ = roh.trimmed();
            mitTyp = true;
            memo += QStringLiteral("{ \\b ") + tags_.translate(u"TYPE") + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        } else if (tag == u"REFN" || tag == u"PAGE") {
            int text = -1;
            if (!sofort) {
                text = int(e.notizen.size());
                e.notizen.push_back(notizText(j, v));
            }
            schrittMachen(e, {Schritt::Notiz, j, nr, text}, sofort);
            j = unterEnde(j);
        } else if (tag == u"SOUR") {
            if (schrittMachen(e, {Schritt::Quelle, j, nr}, sofort))
                j = unterEnde(j);
        } else if (tag == u"EVEN") {
            if (j > kopf) {
                const int unter = int(e.ereignisse.size());
                j = ereignisGehen(k, e, j, p1, p2, sofort);
                schrittMachen(e, {Schritt::Unterereignis, j, nr, unter}, sofort);
            }
        } else if (!art.gedtag.isEmpty() && tag.compare(rtrim(art.gedtag), Qt::CaseInsensitive) == 0) {
            if (!v.trimmed().isEmpty() && !(j == kopf && nurJa))
                memo += QLatin1Char('{') + v + QStringLiteral("} \\par ");
        } else {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        }
        letzte = j;
    }
    if (titel.isEmpty())
        titel = kurz.trimmed();
    if (titel.size() > 255)
        memo += QStringLiteral("{ \\i ") + tags_.translate(u"TYPE") + QStringLiteral(": ") + titel + QStringLiteral(" \\i0 } \\par ");
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    // list text: date column, type column, sentence (the place follows when the steps have run)
    const QString marke = w.ca.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("~");
    QString spalte;
    if (w.xx == QStringLiteral("XX________"))
        spalte = datumText(w.datum, QStringLiteral("yyyy")) + QStringLiteral("      ") + marke;
    else if (w.xx == QStringLiteral("X_________"))
        spalte = datumText(w.datum, QStringLiteral("yyyy-MM")) + QStringLiteral("   ") + marke;
    else if (w.xx == QStringLiteral("__________"))
        spalte = datumText(w.datum, QStringLiteral("yyyy-MM-dd")) + marke;
    else
        spalte = QString(11, QLatin1Char(' '));
    if (mitTyp)
        typ += QLatin1Char(' ');
    const QString typspalte = auffuellen(mitTyp ? typ : art.art, 12);
    QString satz = (art.textVor.trimmed() + QStringLiteral(" ##PERSON1## ") + art.textNach.trimmed() +
                    QStringLiteral(" ##PERSON2## ") + kurz.trimmed())
                       .trimmed();
    if (kurz.trimmed() == grund.trimmed())
        kurz.clear();
    EreignisEntwurf& ev = e.ereignisse[size_t(nr)];
    ev.w = w;
    ev.art = art.index;
    ev.level = art.level;
    ev.kopfteil = spalte + QStringLiteral("| ") + typspalte + QStringLiteral(" | ");
    ev.satz = (mitTyp ? typ : QString()) + satz;
    ev.kurz8 = utf8(links255(kurz + QLatin1Char(' ')));
    ev.grund8 = utf8(links255(grund + QLatin1Char(' ')));
    ev.ca8 = utf8(auffuellen(w.ca, 6));
    ev.memo8 = utf8(memo);
    schrittMachen(e, {Schritt::EreignisEnde, kopf, nr}, sofort);
    return letzte;
}

bool Lauf::schrittAusfuehren(Entwurf& e, const Schritt& s)
{
    EreignisEntwurf* ev = s.ereignis >= 0 ? &e.ereignisse[size_t(s.ereignis)] : nullptr;
    switch (s.art) {
    case Schritt::EreignisAnfang:
        if (s_[s.zeile].counter == letzterKopf_)
            return false;
        letzterKopf_ = s_[s.zeile].counter;
        ev->counter = ++nEreignis_;
        return true;
    case Schritt::Verweis:
        if (ev)
            verweis(ev->schon, s.zeile, ev->counter, 'E', s.wert);
        else
            verweis(e.schon, s.zeile, e.person, 'D', s.wert);
        return true;
    case Schritt::Adresse: {
        const int z = s.wert != -2 ? s.wert : s_.suchen(s_.kennung2(s.zeile), u"ADDR");
        if (z >= 0) {
            z_->insAdressenDS.bind(1, e.person).bind(2, u"D").bind(3, qint64(s_[z].kdnr));
            z_->insAdressenDS.execute();
        } else {
            melden(QStringLiteral("Verweis"), QStringLiteral("Zeile %1: Verweis auf einen fehlenden Datensatz %2 %3")
                                                    .arg(s_[s.zeile].counter)
                                                    .arg(s_.kennung(s.zeile).toString(), s_.kennung2(s.zeile).toString()));
        }
        return true;
    }
    case Schritt::Ort: {
        const qint64 o = ortspeichern(s_.text(s.zeile).toString(), QString(),
                                      s.wert >= 0 ? &e.schluessel[size_t(s.wert)] : nullptr);
        if (ev)
            ev->ort = o;
        return true;
    }
    case Schritt::Notiz: {
        int j = s.zeile;
        const QString v = s_.text(j).trimmed().toString() + QLatin1Char(' ');
        const qint64 n = notizspeichernZeile(j, v, v, s.unter >= 0 ? &e.notizen[size_t(s.unter)] : nullptr,
                                             s.wert >= 0 ? &e.schluessel[size_t(s.wert)] : nullptr);
        if (ev) {
            link(ev->counter, 'E', n, 'R');
        } else {
            e.referenz = n;
            link(e.person, 'D', n, 'R');
        }
        return true;
    }
    case Schritt::Quelle: {
        const QStringView wert = s_.text(s.zeile).trimmed();
        qint64 dok = dokIndex_.finden(wert);
        bool genommen = false;
        if (!dok) {
            int j = s.zeile;
            const QString v = wert.toString() + QLatin1Char(' ');
            dok = dokumentspeichernZeile(j, v, v);
            genommen = true;
        }
        link(ev ? ev->counter : e.person, ev ? 'E' : 'D', dok, 'U');
        return genommen;
    }
    case Schritt::Unterereignis:
        link(ev->counter, 'E', e.ereignisse[size_t(s.unter)].counter, 'E');
        return true;
    case Schritt::EreignisEnde:
        offen_.emplace_back(&e, s.ereignis);
        ++r_.ereignisse;
        return true;
    case Schritt::PersonEnde:
        personAbschliessen(e);
        return true;
    }
    return true;
}

// The place name an event's list text ends with: "" for none.
QString Lauf::ortnameFuer(const EreignisEntwurf& ev) const
{
    return ev.ort > 0 ? ortName_.value(ev.ort) : QString();
}

// List text: date column, type column, sentence with the place and the participants' names.
QString Lauf::listentext(const EreignisEntwurf& ev, const QString& ort, const QString& name1, const QString& name2) const
{
    static const QString p1 = QStringLiteral("##PERSON1##"), p2 = QStringLiteral("##PERSON2##");
    QString t = ev.kopfteil + ev.satz;
    if (!ort.isEmpty())
        t += QStringLiteral(" in ") + ort;
    t.truncate(255);
    for (int k = 0; k < 2; ++k) {
        if ((k == 0 ? ev.p1 : ev.p2) <= 0)
            continue;
        const QString& name = k == 0 ? name1 : name2;
        if (t.contains(p1))
            t.replace(p1, name);
        else
            t.replace(p2, name);
        t = t.left(255);
        QString rest = t.mid(29);
        rest.replace(QStringLiteral("  "), QStringLiteral(" "));
        t = t.left(29) + rest.left(255);
    }
    t.remove(p1);
    t.remove(p2);
    return t;
}

// The events done since the last call.
void Lauf::ereignisseSchreiben()
{
    for (const auto& [entwurf, nr] : offen_) {
        const EreignisEntwurf& e = entwurf->ereignisse[size_t(nr)];
        const QString ort = ortnameFuer(e);
        db::Statement& a = z_->insEreignis;
        a.bind(1, e.counter).bind(2, e.art).bind(3, e.w.datum).bind(4, e.w.xx).bind(5, e.w.bis)
            .bind(6, e.w.bisXX).bind(7, e.ca8).bind(8, e.kurz8).bind(9, e.memo8);
        if (e.fertig && ort == e.ortAnnahme)
            a.bind(10, e.liste8);
        else
            a.bind(10, listentext(e, ort, personName(e.p1), personName(e.p2)));
        a.bind(11, e.grund8).bind(12, e.ort).bind(13, e.level).bind(14, jetzt_).bind(15, jetzt_);
        a.execute();
        for (qint64 p : {e.p1, e.p2}) {
            if (p <= 0)
                continue;
            z_->insEreignisDS.bind(1, p).bind(2, e.counter).bind(3, u"d");
            z_->insEreignisDS.execute();
            logLink(e.counter, 'E');
        }
    }
    offen_.clear();
}


// ---- persons ----

void Lauf::personGehen(Kontext& k, Entwurf& e, int kopf, bool sofort)
{
    e.person = s_[kopf].kdnr;
    if (!sofort) {
        // room for a usual person at once
        e.schritte.reserve(32);
        e.ereignisse.reserve(4);
        e.schluessel.reserve(8);
        e.notizen.reserve(4);
        e.woerter.reserve(6);
    }
    Datumswerte geb, tod;
    QString sex = QStringLiteral("W");
    Namensteile teile;
    bool nameGelesen = false;
    QString memo = RtfKopf;
    if (!s_.text(kopf).trimmed().isEmpty())
        memo += QLatin1Char('{') + s_.text(kopf).toString() + QLatin1Char('}');
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const QStringView tag = s_.kennung(j);
        if (tag == u"FAMS" || tag == u"FAMC")
            continue;
        if (s_[j].k2Len > 0) {
            schrittMachen(e, {tag == u"ADDR" ? Schritt::Adresse : Schritt::Verweis, j, -1}, sofort);
            continue;
        }
        if (artFuer(k, tag) >= 0) {
            const size_t ev = e.ereignisse.size();
            j = ereignisGehen(k, e, j, e.person, 0, sofort);
            if (tag == u"BIRT")
                geb = e.ereignisse[ev].w.einzeln();
            else if (tag == u"DEAT")
                tod = e.ereignisse[ev].w.einzeln();
            continue;
        }
        const QString roh = s_.text(j).toString();
        const QString wert = roh.trimmed();
        if (tag == u"DATE") {
            // the working date of the original only fed the capture date; the run's time is used
        } else if (tag == u"SEX") {
            if (wert == QStringLiteral("M"))
                sex = QStringLiteral("M");
        } else if (tag == u"NAME" && nameGelesen) {
            // a further name: into the memo with its lines, the person keeps the first
            const double ebene = s_.nr(j);
            for (int k = j; k < s_.size() && (k == j || (s_.nr(k) > ebene && s_.nr(k) != 0)); ++k) {
                j = k;
                if (s_[k].k2Len > 0)
                    schrittMachen(e, {Schritt::Verweis, k, -1}, sofort);
                else
                    memo += QStringLiteral("{ \\b ") + label(s_.kennung(k)) + QStringLiteral(" \\b0 }") +
                            s_.text(k).trimmed().toString() + QStringLiteral("\r\n\r\n");
            }
        } else if (tag == u"NAME" || tag == u"TITL") {
            nameGelesen = nameGelesen || tag == u"NAME";
            j = namentranslate(s_, j, tags_, teile);
        } else if (tag == u"NOTE") {
            memo += QStringLiteral("{ \\b ") + wert + QStringLiteral(" \\b0 }\r\n\r\n");
        } else if (tag == u"PLAC") {
            schrittMachen(e, {Schritt::Ort, j, -1}, sofort);
        } else if (tag == u"REF") {
            int text = -1;
            if (!sofort) {
                text = int(e.notizen.size());
                e.notizen.push_back(notizText(j, wert + QLatin1Char(' ')));
            }
            schrittMachen(e, {Schritt::Notiz, j, -1, text}, sofort);
            j = unterEnde(j);
        } else if (tag == u"SOUR") {
            if (schrittMachen(e, {Schritt::Quelle, j, -1}, sofort))
                j = unterEnde(j);
        } else if (tag == u"EVEN") {
            j = ereignisGehen(k, e, j, e.person, 0, sofort);
        } else {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 }") + wert + QStringLiteral("\r\n\r\n");
        }
    }
    e.memo = utf8(rtfvbcrlftranslate2(memo) + QLatin1Char('}'));

    const QString vn = teile.vorname, nn = teile.nachname;
    // name words
    const QString teil[6] = {teile.vorname, teile.rufname, teile.nachname, teile.geburtsname, teile.titel, teile.spitzname};
    const char buchstabe[6] = {'V', 'R', 'N', 'G', 'T', 'S'};
    QString alle;
    for (const QString& t : teil)
        alle += t + QLatin1Char(' ');
    alle = alle.trimmed();
    while (alle.contains(QStringLiteral("  ")))
        alle.replace(QStringLiteral("  "), QStringLiteral(" "));
    QStringList woerter = alle.split(QLatin1Char(' '));
    for (int a = 0; a < woerter.size(); ++a)
        for (int b = a + 1; b < woerter.size(); ++b)
            if (!woerter[a].isEmpty() && woerter[a] == woerter[b]) {
                woerter[a].clear();
                break;
            }
    QStringList arten;
    for (int a = 0; a < woerter.size(); ++a)
        arten << QString();
    for (int t = 0; t < 6; ++t) {
        if (teil[t].trimmed().isEmpty())
            continue;
        for (int a = 0; a < woerter.size(); ++a)
            if (!woerter[a].isEmpty() && teil[t].contains(woerter[a]))
                arten[a] += QLatin1Char(buchstabe[t]);
    }
    for (int a = 0; a < woerter.size(); ++a)
        if (!woerter[a].isEmpty())
            e.woerter.push_back({woerter[a], arten[a], Soundexmodul::Soundex_bilden(woerter[a])});
    e.namenrtf = utf8(rtfAusText(woerter.join(QLatin1Char(' ')).trimmed()));

    // list name
    const auto teilDatum = [](const Datumswerte& w, const QString& zeichen, int leer) {
        if (w.datum == KeinDatum || w.xx.size() < 3 || w.xx[2] == QLatin1Char('X'))
            return QString(leer, QLatin1Char(' '));
        const QString tag = w.xx[0] == QLatin1Char('X') ? QStringLiteral("__") : datumText(w.datum, QStringLiteral("dd"));
        const QString monat = w.xx[1] == QLatin1Char('X') ? QStringLiteral("__") : datumText(w.datum, QStringLiteral("MM"));
        return zeichen + tag + QLatin1Char('.') + monat + QLatin1Char('.') + datumText(w.datum, QStringLiteral("yyyy")) +
               (w.ca.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("~"));
    };
    e.listname = utf8(teile.gefunden() ? auffuellen(nn, 29) + QLatin1Char(' ') + auffuellen(vn, 19) + QLatin1Char(' ') +
                                             teilDatum(geb, QStringLiteral("*"), 12) + QLatin1Char(' ') +
                                             teilDatum(tod, QString(QChar(0x2020)), 10)
                                       : QStringLiteral("Person "));
    e.vnamen = utf8(vn.isEmpty() ? QStringLiteral(" ") : vn);
    e.nnamen = utf8(nn.isEmpty() ? QStringLiteral(" ") : nn);
    e.name = (vn + QLatin1Char(' ') + nn).trimmed();
    e.titel = utf8(links255(teile.titel + QLatin1Char(' ')));
    e.sex = utf8(sex);
    e.geb = geb;
    e.tod = tod;
    e.gebXX = utf8(geb.xx);
    e.gebCa = utf8(auffuellen(geb.ca, 6));
    e.todXX = utf8(tod.xx);
    e.todCa = utf8(auffuellen(tod.ca, 6));
    e.nnSoundex = utf8(Soundexmodul::Soundex_bilden(nn));
    e.vnSoundex = utf8(Soundexmodul::Soundex_bilden(vn));
    e.guid = utf8(Datenbankmodul::neue_GUID());
    if (!sofort) {
        // the person's own events: their list texts for the place names their lines give
        for (EreignisEntwurf& ev : e.ereignisse) {
            if (ev.p1 != e.person || ev.p2 != 0)
                continue;
            ev.ortAnnahme = ev.ortZeile < 0 ? QString() : links255(s_.text(ev.ortZeile).trimmed().toString() + QLatin1Char(' ')).trimmed();
            ev.liste8 = utf8(listentext(ev, ev.ortAnnahme, e.name, QString()));
            ev.fertig = true;
        }
    }
    schrittMachen(e, {Schritt::PersonEnde, kopf, -1}, sofort);
}

void Lauf::personAbschliessen(Entwurf& e)
{
    const qint64 person = e.person;
    int stellung = 0;
    for (const Entwurf::Wort& t : e.woerter) {
        const QString key = vergleichsschluessel(t.wort);
        auto it = woerter_.find(key);
        const bool neu = it == woerter_.end();
        if (neu)
            it = woerter_.insert(key, Wort{++nWort_, t.wort, QStringLiteral("__________")});
        QString vorkommen = QString(it->vorkommen).remove(QLatin1Char('_'));
        for (QChar c : t.art)
            if (!vorkommen.contains(c))
                vorkommen += c;
        vorkommen = vorkommen.trimmed().left(10);
        if (neu) {
            z_->insWort.bind(1, it->counter).bind(2, t.wort).bind(3, t.soundex).bind(4, vorkommen).bind(5, jetzt_).bind(6, jetzt_);
            z_->insWort.execute();
        } else if (it->vorkommen != vorkommen || it->namen != t.wort) {
            z_->updWort.bind(1, t.wort).bind(2, t.soundex).bind(3, vorkommen).bind(4, it->counter);
            z_->updWort.execute();
        }
        it->vorkommen = vorkommen;
        it->namen = t.wort;
        z_->insNamenDS.bind(1, person).bind(2, it->counter).bind(3, t.wort)
            .bind(4, t.art.isEmpty() ? QStringLiteral(" ") : t.art.left(10)).bind(5, ++stellung).bind(6, u"D");
        z_->insNamenDS.execute();
    }
    namen_[size_t(person)] = e.name;
    baum_.geburt[size_t(person)] = e.geb.datum;
    baum_.sterbe[size_t(person)] = e.tod.datum;

    db::Statement& a = z_->insDaten;
    a.bind(1, person).bind(2, e.vnamen).bind(3, e.nnamen).bind(4, u" ").bind(5, e.titel).bind(6, e.sex)
        .bind(7, e.geb.datum).bind(8, e.gebXX).bind(9, e.gebCa)
        .bind(10, e.tod.datum).bind(11, e.todXX).bind(12, e.todCa)
        .bind(13, baum_.vater[size_t(person)]).bind(14, baum_.mutter[size_t(person)])
        .bind(15, e.referenz).bind(16, e.listname).bind(17, e.namenrtf).bind(18, e.memo)
        .bind(19, e.nnSoundex).bind(20, e.vnSoundex).bind(21, e.guid).bind(22, jetzt_).bind(23, jetzt_);
    a.execute();
    ++r_.personen;
    ereignisseSchreiben();
}

void Lauf::personFuellen(int kopf)
{
    Entwurf e;
    personGehen(kontext_, e, kopf, true);
}

// ---- families ----

void Lauf::familiespeichern(int kopf)
{
    qint64 mann = 0, frau = 0;
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const QStringView tag = s_.kennung(j);
        if (tag.isEmpty() || tag.startsWith(QLatin1Char('_')))
            continue;
        if (tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL") {
            const int z = personZeile(j);
            if (z < 0) {
                melden(QStringLiteral("Verweis"), QStringLiteral("Zeile %1: Verweis auf eine fehlende Person %2")
                                                        .arg(s_[j].counter)
                                                        .arg(s_.kennung2(j).toString()));
                continue;
            }
            if (tag == u"HUSB")
                mann = s_[z].kdnr;
            else if (tag == u"WIFE")
                frau = s_[z].kdnr;
        } else if (s_[j].k2Len == 0 && artFuer(kontext_, tag) >= 0) {
            // the marriage and every other family event: both spouses are its main persons
            Entwurf e;
            j = ereignisGehen(kontext_, e, j, mann, frau, true);
            ereignisseSchreiben();
        } else if (s_.nr(j) == 1) {
            melden(QStringLiteral("Familienzeile"), QStringLiteral("Zeile %1: %2 einer Familie nicht übernommen")
                                                          .arg(s_[j].counter)
                                                          .arg(tag.toString()));
        }
    }
    if (mann > 0 && frau > 0) {
        z_->insDatenDS.bind(1, mann).bind(2, frau).bind(3, u"E");
        z_->insDatenDS.execute();
    }
    ++r_.familien;
}

// ---- run ----

Laufergebnis Lauf::ausfuehren()
{
    const QDir ordner(o_.importordner);
    r_.zielname = QFileInfo(o_.zielname).fileName();   // always inside the importer's folder
    if (r_.zielname.isEmpty()) {
        const QString n = QFileInfo(o_.gedcomDatei).fileName();
        r_.zielname = n.left(std::max<qsizetype>(0, n.size() - 4)) + QStringLiteral(".kd");
    }
    r_.zielpfad = ordner.filePath(r_.zielname);
    const QString arbeit = ordner.filePath(QStringLiteral("~") + r_.zielname + QStringLiteral(".tmp"));
    const auto entfernen = [&] {
        z_.reset();
        if (d_)
            d_->close();
        d_.reset();
        for (const char* e : {"", "-wal", "-shm", "-journal"})
            QFile::remove(arbeit + QString::fromLatin1(e));
    };

    text(1380);
    text(1381);
    QFile::remove(ordner.filePath(QStringLiteral("kd.mdb")));
    if (QFile::exists(r_.zielpfad)) {
        if (!o_.ueberschreiben || !o_.ueberschreiben(r_.zielpfad)) {
            text(1395);
            r_.status = Laufergebnis::Verweigert;
            return r_;
        }
    }
    const QDateTime nun = QDateTime::currentDateTime();
    jetzt_ = db::toSerial(nun);
    artenIndexBauen();
    heute_ = double(QDate(1899, 12, 30).daysTo(nun.date()));
    try {
        entfernen();
        if (!QFile::copy(o_.vorlage, arbeit))
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1 to %2").arg(o_.vorlage, arbeit)};
        QFile::setPermissions(arbeit, QFile::permissions(arbeit) | QFileDevice::WriteOwner);
        d_ = db::Database::open(arbeit);
        d_->disableChangeTracking();
        Datenbankmodul::Schema_aktualisieren(*d_, true);
        // a work file until the run is complete: no journal on disk, no waiting for the disk
        d_->execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        d_->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        d_->execute(QStringLiteral("PRAGMA cache_size=-4096"));
        // index sorts on helper threads, as many as there are processors to spare
        d_->execute(QStringLiteral("PRAGMA threads=%1").arg(std::clamp(prozessoren() - 1, 0, 4)));
        db::Transaction tx(*d_);
        db::Database& d = *d_;
        // Indexes whose keys arrive in ascending order (or nearly) are kept up while the rows go
        // in; the others are built at the end, sorted on several threads.
        const QStringList indizes = indizesAbnehmen(
            d,
            {QStringLiteral("Daten"), QStringLiteral("Ereignis"), QStringLiteral("Namen_DS"), QStringLiteral("Daten_DS"),
             QStringLiteral("Adressen_DS"), QStringLiteral("Quellen_DS"), QStringLiteral("Ereignis_DS")},
            {QStringLiteral("Namen_DS.Quelle"), QStringLiteral("Ereignis_DS.Quelle"),
             QStringLiteral("Ereignis_DS.Ziel")});
        z_ = std::make_unique<Zielanweisungen>(d);

        for (int i = 0; i < s_.size(); ++i) {
            s_.zeile(i).kdnr = 0;
            s_.zeile(i).kdtyp = ' ';
        }

        // pass 1: one record per level-0 record
        const Koepfe alle = koepfe();
        const auto& sour = alle.quellen;
        const auto& adressen = alle.adressen;
        const auto& notizen = alle.notizen;
        const auto& orte = alle.orte;
        const auto& personen = alle.personen;
        const auto& familien = alle.familien;
        const auto setze = [&](int i, qint64 c, char typ) {
            s_.zeile(i).kdnr = qint32(c);
            s_.zeile(i).kdtyp = typ;
        };
        if (!sour.empty())
            text(1382);
        schritt(sour, [&](int i) { setze(i, dokumentNeu(QStringLiteral("Dokument"), s_.kennung(i).toString(), false), 'U'); });
        if (!adressen.empty())
            text(1383);
        schritt(adressen, [&](int i) { setze(i, adresseNeu(QStringLiteral("Adresse"), s_.kennung(i).toString()), 'A'); });
        if (!notizen.empty())
            text(1384);
        schritt(notizen, [&](int i) { setze(i, notizNeu(QStringLiteral("Notiz"), s_.kennung(i).toString()), 'R'); });
        if (!orte.empty())
            text(1385);
        schritt(orte, [&](int i) {
            const QString k = s_.kennung(i).toString();
            setze(i, ortspeichern(k.isEmpty() ? QStringLiteral("ORT") : k, k), 'O');
        });
        if (!personen.empty())
            text(1385);
        schritt(personen, [&](int i) { setze(i, ++nPerson_, 'D'); });
        // the staging database gets the record numbers on a thread of its own, once written
        if (o_.stagingNummern) {
            const QString gedtmp = o_.stagingDatei.isEmpty() ? ordner.filePath(QStringLiteral("gedtmp.mdb")) : o_.stagingDatei;
            nummernFaden_.starten(o_.schreiber, gedtmp, kopfnummern(s_));
        }
        namen_.assign(size_t(nPerson_ + 1), QString());
        baum_.vater.assign(size_t(nPerson_ + 1), 0);
        baum_.mutter.assign(size_t(nPerson_ + 1), 0);
        baum_.geburt.assign(size_t(nPerson_ + 1), KeinDatum);
        baum_.sterbe.assign(size_t(nPerson_ + 1), KeinDatum);
        baum_.plaus.assign(size_t(nPerson_ + 1), 0);

        // import log
        if (o_.protokoll) {
            const QString titel = Sprachtext(1335) + nun.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
            logDok_ = dokumentNeu(titel, o_.kopfRtf, false);
            const QString datei = QFileInfo(o_.gedcomDatei).fileName();
            const qint64 notiz = notizNeu(datei, datei);
            link(logDok_, 'U', notiz, 'R');
            pruefen();
        }

        // pass 2: fill the records
        if (!sour.empty())
            text(1387);
        schritt(sour, [&](int i) {
            dokumentFuellen(i, s_[i].kdnr, QString());
            logLink(s_[i].kdnr, 'U');
        });
        const auto& subm = alle.adressen;
        if (!subm.empty())
            text(1388);
        schritt(subm, [&](int i) {
            adresseFuellen(i, s_[i].kdnr);
            logLink(s_[i].kdnr, 'A');
        });
        if (!notizen.empty())
            text(1389);
        schritt(notizen, [&](int i) {
            notizFuellen(i, s_[i].kdnr, QString());
            logLink(s_[i].kdnr, 'R');
        });
        if (!orte.empty())
            text(1390);
        schritt(orte, [&](int i) {
            ortFuellen(i, s_[i].kdnr);
            logLink(s_[i].kdnr, 'O');
        });
        const auto& addr = alle.nurAdressen;
        if (!addr.empty())
            text(1391);
        schritt(addr, [&](int i) {
            adresseFuellen(i, s_[i].kdnr);
            logLink(s_[i].kdnr, 'A');
        });
        // parents of the children, as the families give them (the family handled last wins)
        for (int f : familien) {
            qint64 mann = 0, frau = 0;
            std::vector<qint64> kinder;
            for (int j = f + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
                const QStringView tag = s_.kennung(j);
                if (tag != u"HUSB" && tag != u"WIFE" && tag != u"CHIL")
                    continue;
                const int z = personZeile(j);
                if (z < 0 || s_[z].kdnr <= 0)
                    continue;
                if (tag == u"HUSB")
                    mann = s_[z].kdnr;
                else if (tag == u"WIFE")
                    frau = s_[z].kdnr;
                else
                    kinder.push_back(s_[z].kdnr);
            }
            for (qint64 k : kinder) {
                baum_.vater[size_t(k)] = mann;
                baum_.mutter[size_t(k)] = frau;
            }
        }
        if (!personen.empty())
            text(1392);
        {
            // the texts are built ahead on other threads; the steps run here, in the file's order
            int faeden = o_.vorbereiter;
            if (faeden < 0)
                faeden = personen.size() < 256 ? 0 : std::clamp(prozessoren() - 3, 1, 4);
            Vorbereiter<Entwurf, Kontext> vorbereiter(faeden > 0 ? personen.size() : 0, faeden, [&](size_t k, Kontext& kx, Entwurf& e) {
                personGehen(kx, e, personen[k], false);
            });
            size_t k = 0;
            schritt(personen, [&](int i) {
                Entwurf* e = faeden > 0 ? &vorbereiter.holen(k++) : nullptr;
                if (!e || e->schwer) {
                    personFuellen(i);
                } else {
                    for (const Schritt& st : e->schritte)
                        schrittAusfuehren(*e, st);
                }
                logLink(s_[i].kdnr, 'D');
            });
        }

        // families
        text(1393);
        schritt(familien, [&](int i) { familiespeichern(i); });

        // birth-year estimates
        if (o_.plausgeburt && nPerson_ > 0) {
            text(1394);
            baum_.kinderBauen();
            std::vector<int> alle;
            for (qint64 p = 1; p <= nPerson_; ++p)
                alle.push_back(int(p));
            schritt(alle, [&](int p) {
                const int j = plausgeburtermitteln(baum_, p, o_.generationenzeitraum, o_.lebenserwartung, heute_);
                baum_.plaus[size_t(p)] = j;
                if (j != 0) {
                    z_->updPlaus.bind(1, qint64(j)).bind(2, qint64(p));
                    z_->updPlaus.execute();
                }
            });
        }
        stufe("rows built");
        z_->faden.wait();
        stufe("rows written");
        z_.reset();
        // the indexes are sorted on several threads, each with memory of its own: less page cache
        d.execute(QStringLiteral("PRAGMA cache_size=-1024"));
        indizesAnlegen(d, indizes);
        stufe("indexes built");
        tx.commit();
        d_->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        d_->close();
        d_.reset();
        // the complete database takes the target name in one step: a failure keeps the old target
        const bool ersetzt = o_.ersetzen ? o_.ersetzen(arbeit, r_.zielpfad) : [&] {
            std::error_code ec;
            std::filesystem::rename(std::filesystem::path(QFile::encodeName(arbeit).toStdString()),
                                    std::filesystem::path(QFile::encodeName(r_.zielpfad).toStdString()), ec);
            return !ec;
        }();
        if (!ersetzt) {
            entfernen();
            r_.fehler = Sprachtext(1329);
            r_.protokoll << r_.fehler;
            r_.status = Laufergebnis::Fehler;
            return r_;
        }
    } catch (const Abbruch&) {
        entfernen();
        text(1395);
        r_.status = Laufergebnis::Abgebrochen;
        return r_;
    } catch (const db::Error& e) {
        entfernen();
        r_.fehler = e.text;
        r_.protokoll << e.text;
        r_.status = Laufergebnis::Fehler;
        return r_;
    } catch (const std::exception& e) {
        // out of memory on a helper thread and the like: no half database either
        entfernen();
        r_.fehler = QString::fromLocal8Bit(e.what());
        r_.protokoll << r_.fehler;
        r_.status = Laufergebnis::Fehler;
        return r_;
    }
    for (auto it = meldungen_.cbegin(); it != meldungen_.cend(); ++it)
        if (it.value() > 20) {
            const QString t = QStringLiteral("%1: %2 weitere Meldungen").arg(it.key()).arg(it.value() - 20);
            r_.protokoll << t;
            r_.meldungen << t;
        }
    stufe("database complete");
    for (const QString& f : nummernFaden_.warten()) {
        r_.protokoll << f;
        r_.meldungen << f;
    }
    r_.status = Laufergebnis::Fertig;
    // the completion text and the counts end the log
    text(1396);
    r_.protokoll << anzahlenText(r_);
    if (o_.fortschritt)
        o_.fortschritt(r_.protokoll.last());
    return r_;
}

}  // namespace

Laufergebnis importieren(Staging& s, const Tagtexte& tags, const Laufoptionen& o)
{
    Lauf l(s, tags, o);
    return l.ausfuehren();
}

QString anzahlenText(const Laufergebnis& r)
{
    const QString t = Sprachtext(1397);
    if (!t.contains(QLatin1String("%7")))   // no text database: the numbers alone
        return QStringLiteral("%1 / %2 / %3 / %4 / %5 / %6 / %7")
            .arg(r.personen).arg(r.familien).arg(r.ereignisse).arg(r.dokumente).arg(r.notizen).arg(r.orte).arg(r.adressen);
    return t
        .arg(r.personen)
        .arg(r.familien)
        .arg(r.ereignisse)
        .arg(r.dokumente)
        .arg(r.notizen)
        .arg(r.orte)
        .arg(r.adressen);
}

QString protokolldatei(const Laufergebnis& r)
{
    const QFileInfo db(r.zielpfad);
    return db.dir().filePath(db.completeBaseName() + QStringLiteral(".log"));
}

bool protokollSchreiben(const QString& datei, const QStringList& zeilen)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& z : zeilen)
        f.write((z + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

}  // namespace Gedcomimport
