#include "lauf.h"

#include "anweisung.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/soundexmodul.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <deque>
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

// ---- birth-year estimate ----

void Stammbaum::kinderBauen()
{
    kinder.assign(vater.size(), {});
    for (size_t p = 1; p < vater.size(); ++p) {
        const qint64 v = vater[p], m = mutter[p];
        if (v > 0 && size_t(v) < kinder.size())
            kinder[size_t(v)].push_back(qint64(p));
        if (m > 0 && m != v && size_t(m) < kinder.size())
            kinder[size_t(m)].push_back(qint64(p));
    }
}

int plausgeburtermitteln(const Stammbaum& b, qint64 person, int spanne, int lebenserwartung, double heute)
{
    if (person <= 0 || size_t(person) >= b.geburt.size())
        return 0;
    const size_t p = size_t(person);
    if (b.geburt[p] != KeinDatum)
        return jahrVon(b.geburt[p]);
    if (b.sterbe[p] != KeinDatum)
        return jahrVon(b.sterbe[p]) - lebenserwartung;
    int rueckfall = 0;
    // descendants, breadth first; a person is queued once, so a loop in the parent links ends
    std::deque<std::pair<qint64, int>> schlange{{person, 1}};
    QSet<qint64> gesehen{person};
    int eintraege = 0;
    while (!schlange.empty() && eintraege < 100) {
        const auto [n, gen] = schlange.front();
        schlange.pop_front();
        ++eintraege;
        if (size_t(n) >= b.kinder.size())
            continue;
        for (qint64 k : b.kinder[size_t(n)]) {
            const double g = b.geburt[size_t(k)];
            if (g != KeinDatum && g < heute)
                return jahrVon(g) - spanne * gen;
            if (rueckfall == 0 && b.plaus[size_t(k)] > 0)
                rueckfall = b.plaus[size_t(k)] - spanne * gen;
            if (!gesehen.contains(k)) {
                gesehen.insert(k);
                schlange.emplace_back(k, gen + 1);
            }
        }
    }
    for (qint64 e : {b.vater[p], b.mutter[p]}) {
        if (e > 0 && size_t(e) < b.geburt.size()) {
            const double g = b.geburt[size_t(e)];
            if (g != KeinDatum && g < heute)
                return jahrVon(g) + spanne;
        }
    }
    return rueckfall >= 1 ? rueckfall : 0;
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
    qint64 finden(QStringView name) const
    {
        const auto it = m_.constFind(vergleichsschluessel(name));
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
size_t qHash(const Link& l, size_t seed = 0)
{
    return ::qHash(l.quelle, seed) ^ (::qHash(l.ziel, seed) * 31) ^ (size_t(l.aq) << 8) ^ size_t(l.az);
}

struct Datumswerte {
    QString ca = QStringLiteral(" ");
    double datum = KeinDatum;
    QString xx = MaskeKeinDatum;
};

struct OffenesEreignis {
    qint64 counter = 0;
    QString listentext;
    int art = 0, level = 0;
    Datumswerte d;
    QString kurztext, grund, text;
    qint64 ort = 0;
    qint64 p1 = 0, p2 = 0;
};

// Writes the record numbers into the staging database while the run goes on.
class Nummernfaden {
public:
    ~Nummernfaden() { warten(); }
    void starten(std::shared_ptr<Stagingschreiber> schreiber, QString datei, std::vector<Kopfnummer> n)
    {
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
    int notizFuellen(int i, qint64 counter, QString titel);
    qint64 notizspeichernZeile(int& i, const QString& titel, const QString& text);
    qint64 dokumentspeichernZeile(int& i, const QString& titel, const QString& text);
    qint64 ortspeichern(const QString& titel, const QString& text);
    int ortFuellen(int i, qint64 counter);
    qint64 adresseNeu(const QString& text, const QString& titel);
    int adresseFuellen(int i, qint64 counter);
    void personFuellen(int i);
    void familiespeichern(int i);
    qint64 ereignisspeichern(int& i, Datumswerte& w, qint64 p1, qint64 p2);
    void ereignisseSchreiben();

    void link(qint64 quelle, char aq, qint64 ziel, char az);
    void linkEinmal(QSet<Link>& schon, qint64 quelle, char aq, qint64 ziel, char az);
    void verweis(QSet<Link>& schon, int i, qint64 quelle, char aq);
    void logLink(qint64 quelle, char aq);
    QString label(QStringView tag) const;
    bool kindVon(int i, const char* typ) const;
    void pruefen();
    void text(int nr);
    void melden(const QString& art, const QString& t);
    int artFuer(QStringView tag) const;
    QString personName(qint64 p) const;
    template <class F> void schritt(const std::vector<int>& zeilen, F f);
    std::vector<int> koepfe(std::initializer_list<const char*> typen) const;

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
    std::vector<OffenesEreignis> offen_;
    QMap<QString, int> meldungen_;
    mutable QHash<QString, int> artIndex_;
    mutable QHash<quint64, int> artKurz_;

    void freigeben()
    {
        for (auto* a : {&insDaten_, &insWort_, &updWort_, &insNamenDS_, &insQuellenDS_, &insAdressenDS_, &insDatenDS_,
                        &insEreignisDS_, &insEreignis_, &insDok_, &updDok_, &insNotiz_, &updNotiz_, &insOrt_, &updOrt_,
                        &insAdr_, &updAdr_, &updPlaus_})
            a->reset();
    }
    std::unique_ptr<Anweisung> insDaten_, insWort_, updWort_, insNamenDS_, insQuellenDS_, insAdressenDS_,
        insDatenDS_, insEreignisDS_, insEreignis_, insDok_, updDok_, insNotiz_, updNotiz_, insOrt_, updOrt_,
        insAdr_, updAdr_, updPlaus_;
    std::unique_ptr<Schreibfaden> faden_;   // runs the statements above; gone before them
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
    if (++n <= 20)
        r_.protokoll << t;
}

QString Lauf::label(QStringView tag) const
{
    const QString t = tags_.translate(tag);
    return t.isEmpty() ? tag.toString() : t;
}

int Lauf::artFuer(QStringView tag) const
{
    if (artIndex_.isEmpty() && !o_.ereignisarten.empty()) {
        artKurz_.clear();
        for (size_t k = o_.ereignisarten.size(); k-- > 0;) {
            const QString key = vergleichsschluessel(o_.ereignisarten[k].gedtag);
            if (!key.isEmpty())
                artIndex_.insert(key, int(k));   // the first kind of a tag wins
        }
    }
    // short ASCII tags (nearly all) are looked up once each
    quint64 zahl;
    if (kurzschluessel(tag, zahl)) {
        const auto it = artKurz_.constFind(zahl);
        if (it != artKurz_.constEnd())
            return *it;
        const int k = artIndex_.value(vergleichsschluessel(tag), -1);
        artKurz_.insert(zahl, k);
        return k;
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
    insQuellenDS_->bind(1, quelle).bind(2, QStringView(q, 1)).bind(3, ziel).bind(4, QStringView(z, 1));
    insQuellenDS_->ausfuehren();
}

void Lauf::linkEinmal(QSet<Link>& schon, qint64 quelle, char aq, qint64 ziel, char az)
{
    const Link l{quelle, ziel, aq, az};
    if (schon.contains(l))
        return;
    schon.insert(l);
    link(quelle, aq, ziel, az);
}

// A pointer line: a link to the record it names (found by pointer and the line's tag as type).
void Lauf::verweis(QSet<Link>& schon, int i, qint64 quelle, char aq)
{
    const int z = s_.suchen(s_.kennung2(i), s_.kennung(i));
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

bool Lauf::kindVon(int i, const char* typ) const
{
    return s_.nr(i) == 0 && rtrim(s_.kennung2(i)).compare(QLatin1String(typ), Qt::CaseInsensitive) == 0;
}

std::vector<int> Lauf::koepfe(std::initializer_list<const char*> typen) const
{
    std::vector<int> v;
    for (int i = 0; i < s_.size(); ++i) {
        if (s_.nr(i) != 0 || s_[i].kLen == 0 || s_[i].k2Len == 0)
            continue;
        for (const char* t : typen)
            if (kindVon(i, t)) {
                v.push_back(i);
                break;
            }
    }
    return v;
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
    insDok_->bind(1, c).bind(2, t).bind(3, text).bind(4, jetzt_).bind(5, u"__________").bind(6, u"     ")
        .bind(7, jetzt_).bind(8, jetzt_);
    insDok_->ausfuehren();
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
    QSet<Link> schon;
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
    updDok_->bind(1, titel).bind(2, memo).bind(3, w.xx).bind(4, w.datum).bind(5, (w.ca + QLatin1Char(' ')).left(6))
        .bind(6, dokref).bind(7, jetzt_).bind(8, datei + QLatin1Char(' ')).bind(9, counter);
    updDok_->ausfuehren();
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
    insNotiz_->bind(1, c).bind(2, titel).bind(3, text).bind(4, jetzt_).bind(5, jetzt_);
    insNotiz_->ausfuehren();
    notizIndex_.setzen(c, titel);
    notizInhalt_.insert(c, {titel, text});
    ++r_.notizen;
    return c;
}

int Lauf::notizFuellen(int i, qint64 counter, QString titel)
{
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    QString einzeilig;
    if (!roh.trimmed().isEmpty()) {
        memo += QLatin1Char('{') + roh + QLatin1Char('}');
        einzeilig = QString(roh).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).trimmed();
    }
    QSet<Link> schon;
    const double ebene = s_.nr(i);
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j) {
        letzte = j;
        if (s_[j].k2Len > 0) {
            verweis(schon, j, counter, 'R');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        const auto labelZeile = [&] {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        };
        if (tag == u"ABBR")
            titel = v;
        else if ((tag == u"TITL" || tag == u"NAME") && titel.isEmpty())
            titel = v;
        else
            labelZeile();
    }
    if (titel.trimmed().isEmpty())
        titel = einzeilig;
    titel = links255(titel + QLatin1Char(' '));
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    const auto alt = notizInhalt_.constFind(counter);
    if (alt == notizInhalt_.constEnd() || alt->first != titel || alt->second != memo) {
        updNotiz_->bind(1, titel).bind(2, jetzt_).bind(3, KeinDatum).bind(4, memo).bind(5, counter);
        updNotiz_->ausfuehren();
        notizInhalt_.insert(counter, {titel, memo});
        notizIndex_.setzen(counter, titel);
    }
    return letzte;
}

qint64 Lauf::notizspeichernZeile(int& i, const QString& titel, const QString& text)
{
    qint64 c = notizIndex_.finden(text);
    if (!c) {
        c = ++nNotiz_;
        const QString name = titel.left(255);
        insNotiz_->bind(1, c).bind(2, name).bind(3, text).bind(4, jetzt_).bind(5, jetzt_);
        insNotiz_->ausfuehren();
        notizIndex_.setzen(c, name);
        notizInhalt_.insert(c, {name, text});
        ++r_.notizen;
    }
    i = notizFuellen(i, c, titel);
    return c;
}

// ---- places ----

qint64 Lauf::ortspeichern(const QString& titel, const QString& text)
{
    if (titel.trimmed().isEmpty())
        return 0;
    if (const qint64 c = ortIndex_.finden(titel))
        return c;
    const qint64 c = ++nOrt_;
    const QString name = links255(titel.trimmed() + QLatin1Char(' '));
    QString memo = text + QLatin1Char(' ');
    if (titel.trimmed().size() > 255)
        memo = titel.trimmed() + QStringLiteral("\r\n") + memo;
    insOrt_->bind(1, c).bind(2, name).bind(3, Soundexmodul::Soundex_bilden(name.trimmed()).trimmed().left(255))
        .bind(4, memo).bind(5, jetzt_).bind(6, jetzt_);
    insOrt_->ausfuehren();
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
    QSet<Link> schon;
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
    updOrt_->bind(1, titel).bind(2, Soundexmodul::Soundex_bilden(titel)).bind(3, memo).bind(4, jetzt_).bind(5, jetzt_)
        .bind(6, counter);
    updOrt_->ausfuehren();
    ortIndex_.setzen(counter, titel);
    ortName_.insert(counter, titel.trimmed());
    return letzte;
}

// ---- addresses ----

qint64 Lauf::adresseNeu(const QString& text, const QString& titel)
{
    const qint64 c = ++nAdr_;
    insAdr_->bind(1, c).bind(2, links255((titel.isEmpty() ? text : titel) + QLatin1Char(' '))).bind(3, text)
        .bind(4, jetzt_).bind(5, jetzt_);
    insAdr_->ausfuehren();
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
    QSet<Link> schon;
    for (int j = i + 1; j <= letzte; ++j) {
        if (s_[j].k2Len > 0) {
            verweis(schon, j, counter, 'A');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        if (tag == u"TITL") {
            titel += v;
        } else if (tag == u"NAME") {
            titel += v;
            adr += QStringLiteral("{ \\b ") + v + QStringLiteral(" \\b0 } \\par ");
        } else if (tag == u"ADDR") {
            adr += QStringLiteral(" {") + v + QStringLiteral("} \\par ");
            ersatz = v;
        } else if (tag == u"ADR1" || tag == u"ADR2" || tag == u"CTRY") {
            adr += QStringLiteral(" {") + v + QStringLiteral("} \\par ");
        } else if (tag == u"PLAC") {
            adr += QStringLiteral(" { \\b ") + v + QStringLiteral("  \\b0 } \\par ");
        } else if (tag == u"POST") {
            adr += QStringLiteral("{ \\b ") + v + QStringLiteral(" \\b0 } ");
        } else {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        }
    }
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    adr = rtfvbcrlftranslate2(adr) + QLatin1Char('}');
    if (titel.isEmpty())
        titel = ersatz;
    titel = titel.left(254) + QLatin1Char(' ');
    updAdr_->bind(1, titel).bind(2, memo).bind(3, adr).bind(4, KeinDatum).bind(5, jetzt_).bind(6, counter);
    updAdr_->ausfuehren();
    return letzte;
}

// ---- events ----

qint64 Lauf::ereignisspeichern(int& i, Datumswerte& w, qint64 p1, qint64 p2)
{
    const int kopf = i;
    if (s_[kopf].counter == letzterKopf_)
        return 0;
    letzterKopf_ = s_[kopf].counter;
    OffenesEreignis e;
    e.counter = ++nEreignis_;
    w = Datumswerte{};
    QString memo = RtfKopf;
    QString kurz = ohneBlanks(s_.text(kopf));
    QString titel, grund, typ;
    bool mitTyp = false;
    qint64 ort = 0;
    int k = artFuer(s_.kennung(kopf));
    if (k < 0)
        k = 0;
    Ereignisart art;
    if (!o_.ereignisarten.empty())
        art = o_.ereignisarten[size_t(k)];
    QSet<Link> schon;
    const double ebene = s_.nr(kopf);
    int letzte = kopf;
    for (int j = kopf; j < s_.size(); ++j) {
        if (j > kopf && (s_.nr(j) <= ebene || s_.nr(j) == 0))
            break;
        letzte = j;
        if (s_[j].k2Len > 0) {
            verweis(schon, j, e.counter, 'E');
            continue;
        }
        const QStringView tag = s_.kennung(j);
        const QString roh = s_.text(j).toString();
        const QString v = roh.trimmed() + QLatin1Char(' ');
        if (tag == u"DATE") {
            datumtranslate(roh, w.ca, w.datum, w.xx);
        } else if (tag == u"TITL" || tag == u"NAME") {
            titel += v;
        } else if (tag == u"NOTE") {
            memo += QStringLiteral("{ \\b ") + roh + QStringLiteral(" \\b0 }\r\n");
            kurz += QLatin1Char(' ') + roh;
        } else if (tag == u"CAUS" || tag == u"OCCU") {
            grund = roh;
        } else if (tag == u"PLAC") {
            ort = ortspeichern(roh, QString());
        } else if (tag == u"TYPE") {
            typ = roh.trimmed();
            mitTyp = true;
            memo += QStringLiteral("{ \\b ") + tags_.translate(u"TYPE") + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        } else if (tag == u"REFN" || tag == u"PAGE") {
            const qint64 n = notizspeichernZeile(j, v, v);
            link(e.counter, 'E', n, 'R');
        } else if (tag == u"SOUR") {
            qint64 dok = dokIndex_.finden(roh.trimmed());
            if (!dok)
                dok = dokumentspeichernZeile(j, v, v);
            link(e.counter, 'E', dok, 'U');
        } else if (tag == u"EVEN") {
            if (j > kopf) {
                Datumswerte w2;
                const qint64 n = ereignisspeichern(j, w2, p1, p2);
                link(e.counter, 'E', n, 'E');
            }
        } else if (!art.gedtag.isEmpty() && tag.compare(rtrim(art.gedtag), Qt::CaseInsensitive) == 0) {
            if (!v.trimmed().isEmpty())
                memo += QLatin1Char('{') + v + QStringLiteral("} \\par ");
        } else {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 } {") + v + QStringLiteral("} \\par ");
        }
        letzte = j;
    }
    i = letzte;
    if (titel.isEmpty())
        titel = kurz.trimmed();
    if (titel.size() > 255)
        memo += QStringLiteral("{ \\i ") + tags_.translate(u"TYPE") + QStringLiteral(": ") + titel + QStringLiteral(" \\i0 } \\par ");
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    // list text: date column, type column, sentence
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
    satz = (mitTyp ? typ : QString()) + satz;
    if (ort > 0 && ortName_.contains(ort))
        satz += QStringLiteral(" in ") + ortName_.value(ort);
    if (kurz.trimmed() == grund.trimmed())
        kurz.clear();
    e.listentext = (spalte + QStringLiteral("| ") + typspalte + QStringLiteral(" | ") + satz).left(255);
    e.art = art.index;
    e.level = art.level;
    e.d = w;
    e.kurztext = links255(kurz + QLatin1Char(' '));
    e.grund = links255(grund + QLatin1Char(' '));
    e.text = memo;
    e.ort = ort;
    e.p1 = p1;
    e.p2 = p2;
    offen_.push_back(std::move(e));
    ++r_.ereignisse;
    return offen_.back().counter;
}

// The events written since the last call, with their participants' names in the list text.
void Lauf::ereignisseSchreiben()
{
    static const QString p1 = QStringLiteral("##PERSON1##"), p2 = QStringLiteral("##PERSON2##");
    for (OffenesEreignis& e : offen_) {
        QString t = e.listentext;
        for (qint64 p : {e.p1, e.p2}) {
            if (p <= 0)
                continue;
            const QString name = personName(p);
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
        insEreignis_->bind(1, e.counter).bind(2, e.art).bind(3, e.d.datum).bind(4, e.d.xx).bind(5, KeinDatum)
            .bind(6, MaskeKeinDatum).bind(7, auffuellen(e.d.ca, 6)).bind(8, e.kurztext).bind(9, e.text).bind(10, t)
            .bind(11, e.grund).bind(12, e.ort).bind(13, e.level).bind(14, jetzt_).bind(15, jetzt_);
        insEreignis_->ausfuehren();
        for (qint64 p : {e.p1, e.p2}) {
            if (p <= 0)
                continue;
            insEreignisDS_->bind(1, p).bind(2, e.counter).bind(3, u"d");
            insEreignisDS_->ausfuehren();
            logLink(e.counter, 'E');
        }
    }
    offen_.clear();
}

// ---- persons ----

void Lauf::personFuellen(int kopf)
{
    const qint64 person = s_[kopf].kdnr;
    Datumswerte geb, tod;
    QString sex = QStringLiteral("W");
    Namensteile teile;
    QString memo = RtfKopf;
    if (!s_.text(kopf).trimmed().isEmpty())
        memo += QLatin1Char('{') + s_.text(kopf).toString() + QLatin1Char('}');
    qint64 referenz = 0;
    QSet<Link> schon;
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const QStringView tag = s_.kennung(j);
        if (tag == u"FAMS" || tag == u"FAMC")
            continue;
        if (s_[j].k2Len > 0) {
            if (tag == u"ADDR") {
                const int z = s_.suchen(s_.kennung2(j), u"ADDR");
                if (z >= 0) {
                    insAdressenDS_->bind(1, person).bind(2, u"D").bind(3, qint64(s_[z].kdnr));
                    insAdressenDS_->ausfuehren();
                } else {
                    melden(QStringLiteral("Verweis"), QStringLiteral("Zeile %1: Verweis auf einen fehlenden Datensatz %2 %3")
                                                            .arg(s_[j].counter)
                                                            .arg(tag.toString(), s_.kennung2(j).toString()));
                }
            } else {
                verweis(schon, j, person, 'D');
            }
            continue;
        }
        if (artFuer(tag) >= 0) {
            Datumswerte w;
            const QString t = tag.toString();
            ereignisspeichern(j, w, person, 0);
            if (t == QStringLiteral("BIRT"))
                geb = w;
            else if (t == QStringLiteral("DEAT"))
                tod = w;
            continue;
        }
        const QString roh = s_.text(j).toString();
        const QString wert = roh.trimmed();
        const QString v = wert + QLatin1Char(' ');
        if (tag == u"DATE") {
            // the working date of the original only fed the capture date; the run's time is used
        } else if (tag == u"SEX") {
            if (wert == QStringLiteral("M"))
                sex = QStringLiteral("M");
        } else if (tag == u"NAME" || tag == u"TITL") {
            j = namentranslate(s_, j, tags_, teile);
        } else if (tag == u"NOTE") {
            memo += QStringLiteral("{ \\b ") + wert + QStringLiteral(" \\b0 }\r\n\r\n");
        } else if (tag == u"PLAC") {
            ortspeichern(roh, QString());
        } else if (tag == u"REF") {
            referenz = notizspeichernZeile(j, v, v);
            link(person, 'D', referenz, 'R');
        } else if (tag == u"SOUR") {
            qint64 dok = dokIndex_.finden(wert);
            if (!dok)
                dok = dokumentspeichernZeile(j, v, v);
            link(person, 'D', dok, 'U');
        } else if (tag == u"EVEN") {
            Datumswerte w;
            ereignisspeichern(j, w, person, 0);
        } else {
            memo += QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 }") + wert + QStringLiteral("\r\n\r\n");
        }
    }
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');

    const bool mitNamen = teile.gefunden();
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
    for (int k = 0; k < 6; ++k) {
        if (teil[k].trimmed().isEmpty())
            continue;
        for (int a = 0; a < woerter.size(); ++a)
            if (!woerter[a].isEmpty() && teil[k].contains(woerter[a]))
                arten[a] += QLatin1Char(buchstabe[k]);
    }
    int stellung = 0;
    for (int a = 0; a < woerter.size(); ++a) {
        const QString& wort = woerter[a];
        if (wort.isEmpty())
            continue;
        const QString key = vergleichsschluessel(wort);
        auto it = woerter_.find(key);
        const bool neu = it == woerter_.end();
        if (neu)
            it = woerter_.insert(key, Wort{++nWort_, wort, QStringLiteral("__________")});
        QString vorkommen = QString(it->vorkommen).remove(QLatin1Char('_'));
        for (QChar c : arten[a])
            if (!vorkommen.contains(c))
                vorkommen += c;
        vorkommen = vorkommen.trimmed().left(10);
        const QString soundex = Soundexmodul::Soundex_bilden(wort);
        if (neu) {
            insWort_->bind(1, it->counter).bind(2, wort).bind(3, soundex).bind(4, vorkommen).bind(5, jetzt_).bind(6, jetzt_);
            insWort_->ausfuehren();
        } else if (it->vorkommen != vorkommen || it->namen != wort) {
            updWort_->bind(1, wort).bind(2, soundex).bind(3, vorkommen).bind(4, it->counter);
            updWort_->ausfuehren();
        }
        it->vorkommen = vorkommen;
        it->namen = wort;
        insNamenDS_->bind(1, person).bind(2, it->counter).bind(3, wort)
            .bind(4, arten[a].isEmpty() ? QStringLiteral(" ") : arten[a].left(10)).bind(5, ++stellung).bind(6, u"D");
        insNamenDS_->ausfuehren();
    }
    const QString namenrtf = rtfAusText(woerter.join(QLatin1Char(' ')).trimmed());

    // list name
    const auto teilDatum = [](const Datumswerte& w, const QString& zeichen, int leer) {
        if (w.datum == KeinDatum || w.xx.size() < 3 || w.xx[2] == QLatin1Char('X'))
            return QString(leer, QLatin1Char(' '));
        const QString tag = w.xx[0] == QLatin1Char('X') ? QStringLiteral("__") : datumText(w.datum, QStringLiteral("dd"));
        const QString monat = w.xx[1] == QLatin1Char('X') ? QStringLiteral("__") : datumText(w.datum, QStringLiteral("MM"));
        return zeichen + tag + QLatin1Char('.') + monat + QLatin1Char('.') + datumText(w.datum, QStringLiteral("yyyy")) +
               (w.ca.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("~"));
    };
    const QString listname = mitNamen ? auffuellen(nn, 29) + QLatin1Char(' ') + auffuellen(vn, 19) + QLatin1Char(' ') +
                                            teilDatum(geb, QStringLiteral("*"), 12) + QLatin1Char(' ') +
                                            teilDatum(tod, QString(QChar(0x2020)), 10)
                                      : QStringLiteral("Person ");
    const QString vnamen = vn.isEmpty() ? QStringLiteral(" ") : vn;
    const QString nnamen = nn.isEmpty() ? QStringLiteral(" ") : nn;
    namen_[size_t(person)] = (vn + QLatin1Char(' ') + nn).trimmed();
    baum_.geburt[size_t(person)] = geb.datum;
    baum_.sterbe[size_t(person)] = tod.datum;

    Anweisung& a = *insDaten_;
    a.bind(1, person).bind(2, vnamen).bind(3, nnamen).bind(4, u" ")
        .bind(5, links255(teile.titel + QLatin1Char(' '))).bind(6, sex)
        .bind(7, geb.datum).bind(8, geb.xx).bind(9, auffuellen(geb.ca, 6))
        .bind(10, tod.datum).bind(11, tod.xx).bind(12, auffuellen(tod.ca, 6))
        .bind(13, baum_.vater[size_t(person)]).bind(14, baum_.mutter[size_t(person)])
        .bind(15, referenz).bind(16, listname).bind(17, namenrtf).bind(18, memo)
        .bind(19, Soundexmodul::Soundex_bilden(nn)).bind(20, Soundexmodul::Soundex_bilden(vn))
        .bind(21, Datenbankmodul::neue_GUID()).bind(22, jetzt_).bind(23, jetzt_);
    a.ausfuehren();
    ++r_.personen;
    ereignisseSchreiben();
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
            const int z = s_.suchen(s_.kennung2(j), u"INDI");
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
        } else if (tag == u"MARR") {
            Datumswerte w;
            ereignisspeichern(j, w, mann, frau);
            ereignisseSchreiben();
        }
    }
    if (mann > 0 && frau > 0) {
        insDatenDS_->bind(1, mann).bind(2, frau).bind(3, u"E");
        insDatenDS_->ausfuehren();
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
        if (faden_)
            faden_->stoppen();
        faden_.reset();
        freigeben();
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
    heute_ = double(QDate(1899, 12, 30).daysTo(nun.date()));
    try {
        entfernen();
        if (!QFile::copy(o_.vorlage, arbeit))
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1 to %2").arg(o_.vorlage, arbeit)};
        QFile::setPermissions(arbeit, QFile::permissions(arbeit) | QFileDevice::WriteOwner);
        d_ = db::Database::open(arbeit);
        ohneBenachrichtigung(*d_);
        Datenbankmodul::Schema_aktualisieren(*d_, true);
        // a work file until the run is complete: no journal on disk, no waiting for the disk
        pragma(*d_, "PRAGMA journal_mode=MEMORY");
        pragma(*d_, "PRAGMA synchronous=OFF");
        pragma(*d_, "PRAGMA cache_size=-16384");
        pragma(*d_, "PRAGMA threads=4");
        db::Transaction tx(*d_);
        db::Database& d = *d_;
        // Indexes whose keys arrive in ascending order (or nearly) are kept up while the rows go
        // in; the others are built at the end, sorted on several threads.
        const QStringList indizes = indizesAbnehmen(
            d,
            {QStringLiteral("Daten"), QStringLiteral("Ereignis"), QStringLiteral("Namen_DS"), QStringLiteral("Daten_DS"),
             QStringLiteral("Adressen_DS"), QStringLiteral("Quellen_DS"), QStringLiteral("Ereignis_DS")},
            {QStringLiteral("Quellen_DS.Suchen"), QStringLiteral("Ereignis_DS.Quelle"), QStringLiteral("Ereignis_DS.Ziel")});
        faden_ = std::make_unique<Schreibfaden>(d);
        insDaten_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, geburtsdatum, geburt_XX, ca1, "
            "sterbedatum, sterbe_XX, ca2, vater, mutter, referenz, listname, namenrtf, memo, NNSoundex, VNSoundex, GUID, "
            "erfasst, geaendert, ort, bild, tafeltext, ahnennummer, Kekuel, Plausgeburt, Ahnentafel, markierung, marker) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,0,0,' ',' ',0,0,0,0,1)");
        insWort_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Namen (Counter, Namen, Soundex, Vorkommen, Obername, Text, Ort, Referenz, markierung, erfasst, geaendert) "
            "VALUES (?1,?2,?3,?4,0,' ',0,0,0,?5,?6)");
        updWort_ = std::make_unique<Anweisung>(d, faden_.get(), "UPDATE OR FAIL Namen SET Namen = ?1, Soundex = ?2, Vorkommen = ?3 WHERE Counter = ?4");
        insNamenDS_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1,?2,?3,?4,?5,?6)");
        insQuellenDS_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1,?2,?3,?4)");
        insAdressenDS_ = std::make_unique<Anweisung>(d, faden_.get(), "INSERT OR FAIL INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (?1,?2,?3)");
        insDatenDS_ = std::make_unique<Anweisung>(d, faden_.get(), "INSERT OR FAIL INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1,?2,?3)");
        insEreignisDS_ = std::make_unique<Anweisung>(d, faden_.get(), "INSERT OR FAIL INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1,?2,?3)");
        insEreignis_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, Kurztext, Text, "
            "Listentext, Grund, Ort, Level, erfasst, geaendert, Bild, Referenz, bild_chronik, Chronik, markierung, marker) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,0,0,0,'K',0,1)");
        insDok_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Dokument (Counter, Listentext, Text, Datum, datum_xx, ca, erfasst, geaendert, Referenz, Art, Bild, "
            "Dokref, Anmerkung, Dok_Art, Vorlage, Dateipfad, markierung, marker) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,0,0,0,' ',' ',' ','O',' ',0,1)");
        updDok_ = std::make_unique<Anweisung>(d, faden_.get(),
            "UPDATE OR FAIL Dokument SET Listentext = ?1, Text = ?2, datum_xx = ?3, Datum = ?4, ca = ?5, Dokref = ?6, Anmerkung = ' ', "
            "geaendert = ?7, Dateipfad = ?8, marker = 1 WHERE Counter = ?9");
        insNotiz_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Referenz (Counter, Name, Memo, Oberreferenz, markierung, erfasst, geaendert, marker) "
            "VALUES (?1,?2,?3,0,0,?4,?5,1)");
        updNotiz_ = std::make_unique<Anweisung>(d, faden_.get(),
            "UPDATE OR FAIL Referenz SET Oberreferenz = 0, Name = ?1, geaendert = ?2, erfasst = ?3, marker = 1, Memo = ?4 WHERE Counter = ?5");
        insOrt_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Ort (Counter, Name, Soundex, Oberort, Memo, Bild, Referenz, markierung, erfasst, geaendert, marker) "
            "VALUES (?1,?2,?3,0,?4,0,0,0,?5,?6,1)");
        updOrt_ = std::make_unique<Anweisung>(d, faden_.get(),
            "UPDATE OR FAIL Ort SET Name = ?1, Soundex = ?2, Oberort = 0, Referenz = 0, Memo = ?3, erfasst = ?4, geaendert = ?5, "
            "marker = 1 WHERE Counter = ?6");
        insAdr_ = std::make_unique<Anweisung>(d, faden_.get(),
            "INSERT OR FAIL INTO Adressen (Counter, Listenname, Memo, Adresse, markierung, erfasst, geaendert, marker) "
            "VALUES (?1,?2,?3,' ',0,?4,?5,1)");
        updAdr_ = std::make_unique<Anweisung>(d, faden_.get(),
            "UPDATE OR FAIL Adressen SET Listenname = ?1, Memo = ?2, Adresse = ?3, erfasst = ?4, geaendert = ?5, marker = 1 WHERE Counter = ?6");
        updPlaus_ = std::make_unique<Anweisung>(d, faden_.get(), "UPDATE OR FAIL Daten SET Plausgeburt = ?1 WHERE Counter = ?2");

        for (int i = 0; i < s_.size(); ++i) {
            s_.zeile(i).kdnr = 0;
            s_.zeile(i).kdtyp = ' ';
        }

        // pass 1: one record per level-0 record
        const auto sour = koepfe({"SOUR"});
        const auto adressen = koepfe({"ADDR", "SUBM", "AUTH"});
        const auto notizen = koepfe({"NOTE"});
        const auto orte = koepfe({"PLAC"});
        const auto personen = koepfe({"INDI"});
        const auto familien = koepfe({"FAM"});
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
        const auto subm = koepfe({"SUBM", "AUTH", "ADDR"});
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
        const auto addr = koepfe({"ADDR"});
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
                const int z = s_.suchen(s_.kennung2(j), u"INDI");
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
        schritt(personen, [&](int i) {
            personFuellen(i);
            logLink(s_[i].kdnr, 'D');
        });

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
                    updPlaus_->bind(1, qint64(j)).bind(2, qint64(p));
                    updPlaus_->ausfuehren();
                }
            });
        }
        faden_->warten();
        faden_.reset();
        freigeben();
        // the indexes are sorted on several threads, each with memory of its own: less page cache
        pragma(d, "PRAGMA cache_size=-2048");
        indizesAnlegen(d, indizes);
        tx.commit();
        pragma(*d_, "PRAGMA journal_mode=DELETE");
        d_->close();
        d_.reset();
        // the complete database takes the target name
        if (QFile::exists(r_.zielpfad) && !QFile::remove(r_.zielpfad)) {
            entfernen();
            r_.fehler = Sprachtext(1329);
            r_.protokoll << r_.fehler;
            r_.status = Laufergebnis::Fehler;
            return r_;
        }
        if (!QFile::rename(arbeit, r_.zielpfad))
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot rename %1 to %2").arg(arbeit, r_.zielpfad)};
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
    }
    for (auto it = meldungen_.cbegin(); it != meldungen_.cend(); ++it)
        if (it.value() > 20)
            r_.protokoll << QStringLiteral("%1: %2 weitere Meldungen").arg(it.key()).arg(it.value() - 20);
    for (const QString& f : nummernFaden_.warten())
        r_.protokoll << f;
    r_.status = Laufergebnis::Fertig;
    return r_;
}

}  // namespace

Laufergebnis importieren(Staging& s, const Tagtexte& tags, const Laufoptionen& o)
{
    Lauf l(s, tags, o);
    return l.ausfuehren();
}

}  // namespace Gedcomimport
