#include "leser.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace Gedcomimport {

namespace {

// Lines of the file: a line ends at CR LF, CR or LF. 8-bit text is read in pieces from the
// device, 16-bit text is decoded as a whole.
class Zeilenquelle {
public:
    Zeilenquelle(QIODevice& dev, int bom, Kodierung k) : dev_(dev)
    {
        dev_.seek(0);
        if (k == Kodierung::Utf16LE || k == Kodierung::Utf16BE) {
            const QByteArray daten = dev_.readAll();
            QStringDecoder dec(k == Kodierung::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            text_ = dec.decode(QByteArrayView(daten.constData() + bom, daten.size() - bom));
            n_ = text_.size();
        } else {
            dev_.read(bom);
            acht_ = true;
        }
    }
    void utf8(bool ja) { utf8_ = ja; }
    bool amEnde()
    {
        if (!acht_)
            return pos_ >= n_;
        if (pos_ >= buf_.size())
            fuellen();
        return pos_ >= buf_.size();
    }
    int physisch() const { return physisch_; }
    // The last line read holds no control character (known without looking at it again).
    bool sauber() const { return sauber_; }

    bool naechste(QString& zeile) { return acht_ ? naechsteAcht(zeile) : naechsteText(zeile); }

private:
    // The first carriage return or line feed in p from e on, else n; eight bytes looked at at once.
    static qsizetype zeilenende(const char* p, qsizetype e, qsizetype n)
    {
        constexpr std::uint64_t eins = 0x0101010101010101ULL, hoch = 0x8080808080808080ULL;
        constexpr std::uint64_t lf = eins * '\n', cr = eins * '\r';
        for (; e + 8 <= n; e += 8) {
            std::uint64_t x;
            std::memcpy(&x, p + e, 8);
            const std::uint64_t a = x ^ lf, b = x ^ cr;
            // a byte that is zero in a or b; the lowest one found is exact
            const std::uint64_t m = (((a - eins) & ~a) | ((b - eins) & ~b)) & hoch;
            if (m != 0) {
                if constexpr (std::endian::native == std::endian::little)
                    return e + std::countr_zero(m) / 8;
                break;
            }
        }
        while (e < n && p[e] != '\r' && p[e] != '\n')
            ++e;
        return e;
    }

    bool fuellen()
    {
        if (ende_)
            return false;
        // the rest moves to the front and the next piece is read behind it, into the same memory
        const qsizetype rest = buf_.size() - pos_;
        if (pos_ > 0) {
            std::memmove(buf_.data(), buf_.constData() + pos_, size_t(rest));
            pos_ = 0;
        }
        constexpr qsizetype Stueck = qsizetype(1) << 20;
        buf_.resize(rest + Stueck);
        const qint64 n = dev_.read(buf_.data() + rest, Stueck);
        buf_.resize(rest + std::max<qint64>(n, 0));
        if (n <= 0) {
            ende_ = true;
            return false;
        }
        return true;
    }

    bool naechsteAcht(QString& zeile)
    {
        qsizetype e = pos_;
        for (;;) {
            const char* p = buf_.constData();
            const qsizetype n = buf_.size();
            e = zeilenende(p, e, n);
            if (e < n && !(p[e] == '\r' && e + 1 == n && !ende_))
                break;
            const qsizetype rel = e - pos_;
            if (!fuellen()) {
                if (pos_ >= buf_.size())
                    return false;
                e = pos_ + rel;  // the end of the file, or a carriage return that ends it
                break;
            }
            e = pos_ + rel;
        }
        ++physisch_;
        const char* p = buf_.constData();
        sauber_ = zeileDekodieren(p + pos_, e - pos_, utf8_, zeile);
        pos_ = e;
        if (pos_ < buf_.size()) {
            if (p[pos_] == '\r' && pos_ + 1 < buf_.size() && p[pos_ + 1] == '\n')
                pos_ += 2;
            else
                ++pos_;
        }
        return true;
    }

    bool naechsteText(QString& zeile)
    {
        if (pos_ >= n_)
            return false;
        ++physisch_;
        sauber_ = false;
        const QChar* t = text_.constData();
        qsizetype e = pos_;
        while (e < n_ && t[e] != QLatin1Char('\r') && t[e] != QLatin1Char('\n'))
            ++e;
        zeile = text_.mid(pos_, e - pos_);
        pos_ = e;
        if (pos_ < n_) {
            if (t[pos_] == QLatin1Char('\r') && pos_ + 1 < n_ && t[pos_ + 1] == QLatin1Char('\n'))
                pos_ += 2;
            else
                ++pos_;
        }
        return true;
    }

    QIODevice& dev_;
    bool acht_ = false, ende_ = false, utf8_ = false, sauber_ = false;
    QByteArray buf_;
    QString text_;
    qsizetype n_ = 0, pos_ = 0;
    int physisch_ = 0;
};

// Trims blanks (not tabs), as the line reading does.
QString trimBlanks(const QString& s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == QLatin1Char(' '))
        ++a;
    while (e > a && s[e - 1] == QLatin1Char(' '))
        --e;
    return (a == 0 && e == s.size()) ? s : s.mid(a, e - a);
}

// Problems of the file, each kind reported for its first lines and then how many more there were.
class Protokoll {
public:
    explicit Protokoll(QStringList& l) : l_(l) {}
    ~Protokoll() { abschliessen(); }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;
    void melden(const QString& art, const QString& text)
    {
        auto it = arten_.find(art);
        if (it == arten_.end()) {
            it = arten_.insert(art, {});
            folge_ << art;
        }
        if (++it->anzahl <= 20)
            it->erste << text;
    }
    void abschliessen()
    {
        for (const QString& art : std::exchange(folge_, {})) {
            const Art& a = arten_[art];
            l_ += a.erste;
            if (a.anzahl > a.erste.size())
                l_ << QStringLiteral("... und %1 weitere Zeilen dieser Art").arg(a.anzahl - a.erste.size());
        }
    }

private:
    struct Art {
        QStringList erste;
        qint64 anzahl = 0;
    };
    QStringList& l_;
    QHash<QString, Art> arten_;
    QStringList folge_;
};

// Control characters other than tab become blanks; true when there were any.
bool steuerzeichenEntfernen(QString& z)
{
    bool gefunden = false;
    for (qsizetype i = 0; i < z.size(); ++i) {
        const char16_t c = z[i].unicode();
        if ((c < 0x20 && c != '\t') || c == 0x7F || c == 0xFFFD) {
            if (!gefunden)
                z.detach();
            z[i] = QLatin1Char(' ');
            gefunden = true;
        }
    }
    return gefunden;
}

// A cross-reference such as "@I1@"; a calendar escape "@#DJULIAN@" belongs to the value.
bool zeigerAnfang(QStringView t)
{
    return t.startsWith(QLatin1Char('@')) && !t.startsWith(u"@#");
}

bool istGedcomZeile(QStringView z)
{
    qsizetype i = 0;
    while (i < z.size() && z[i].isDigit())
        ++i;
    return i > 0 && (i == z.size() || z[i] == QLatin1Char(' '));
}

}  // namespace

double val(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    double vz = 1;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        vz = s[i] == QLatin1Char('-') ? -1 : 1;
        ++i;
    }
    double v = 0;
    while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9')
        v = v * 10 + (s[i++].unicode() - '0');
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        double f = 0.1;
        ++i;
        while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            v += f * (s[i++].unicode() - '0');
            f /= 10;
        }
    }
    return vz * v;
}

Satzzeile zeileZerlegen(const QString& zeile)
{
    const QString s = zeile + QStringLiteral("    ");
    const qsizetype b1 = s.indexOf(QLatin1Char(' '));
    const qsizetype b2 = s.indexOf(QLatin1Char(' '), b1 + 1);
    const qsizetype b3 = s.indexOf(QLatin1Char(' '), b2 + 1);
    Satzzeile z;
    z.ebene = s.left(b1).trimmed();
    z.tag = s.mid(b1, b2 - b1 + 1).trimmed();
    z.zweit = s.mid(b2 + 1, b3 - b2 - 1).trimmed();
    const QString rest = rtrim(QStringView(s).mid(b3 + 1));
    if (!zeigerAnfang(z.tag) && !zeigerAnfang(z.zweit)) {
        z.wert = z.zweit + QLatin1Char(' ') + rest;
        z.zweit.clear();
    } else {
        z.wert = rest;
    }
    return z;
}

Leseergebnis gedLesen(const QByteArray& daten, const Leseoptionen& o, const Tagtexte* tags)
{
    QBuffer b;
    b.setData(daten);
    b.open(QIODevice::ReadOnly);
    return gedLesen(b, o, tags);
}

namespace {

// The character set the file's first CHAR line names (e.zeichensatz, e.kodierung) and the table
// of an 8-bit one of the import folder in `tabelle`; true when the lines are UTF-8.
bool zeichensatzLesen(QIODevice& daten, int bom, const Leseoptionen& o, Leseergebnis& e, Protokoll& log, Zeichentabelle& tabelle)
{
    bool utf8 = e.kodierung == Kodierung::Utf8;
    {
        Zeilenquelle suche(daten, bom, e.kodierung);
        QString z;
        while (suche.naechste(z)) {
            const Satzzeile s = zeileZerlegen(trimBlanks(z));
            if (s.tag.compare(QLatin1String("CHAR"), Qt::CaseInsensitive) == 0) {
                e.zeichensatz = (s.zweit.isEmpty() ? s.wert : s.zweit).trimmed();
                break;
            }
        }
    }
    if (e.kodierung != Kodierung::Cp1252 || e.zeichensatz.isEmpty())
        return utf8;
    if (istUnicodeName(e.zeichensatz)) {
        e.kodierung = Kodierung::Utf8;
        return true;
    }
    const QDir dir(o.importordner);
    const QString satz = tabellenname(e.zeichensatz);
    // the value names a table of the folder, never a path: anything else is unknown
    const bool nurName = !satz.contains(QLatin1Char('/')) && !satz.contains(QLatin1Char('\\')) &&
                         !satz.contains(QLatin1String("..")) && !satz.contains(QLatin1Char(':'));
    QString pfad = dir.filePath(satz + QStringLiteral(".char"));
    if (nurName && !QFile::exists(pfad))
        pfad = dir.filePath(satz.toLower() + QStringLiteral(".char"));
    QString name = satz;
    if (!nurName || !QFile::exists(pfad)) {
        if (o.meldung)
            o.meldung(Sprachtext(1332) +
                      (nurName ? QDir::toNativeSeparators(dir.filePath(satz + QStringLiteral(".char"))) : e.zeichensatz));
        pfad = dir.filePath(QStringLiteral("ansel.char"));
        name = QStringLiteral("ansel");
    }
    if (tabelle.laden(pfad))
        e.tabelle = name;
    else
        log.melden(QStringLiteral("Zeichensatz"),
                   QStringLiteral("Die Zeichensatztabelle fehlt, die Zeichen bleiben unverändert: ") + pfad);
    return utf8;
}

// The tag, ignoring the letter case (t upper-case ASCII).
bool istTag(QStringView v, QLatin1StringView t)
{
    if (v.size() != t.size())
        return false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v[i].unicode(), g = t[i].unicode();
        if (c >= 0x80)
            return v.compare(t, Qt::CaseInsensitive) == 0;  // letters beyond ASCII
        if (c != g && !(c >= 'a' && c <= 'z' && c - 32 == g))
            return false;
    }
    return true;
}

// The lines of one record live in `puffer`, each followed by one blank, their cells as places in
// it; the joined values are built in `werte`. Both keep their memory from record to record.
class Satzpuffer {
public:
    struct Zelle {
        qsizetype off = 0, len = 0;
    };
    struct Teilzeile {
        Zelle ebene, tag, zweit, wert;
        Zelle roh;                // the value as written, up to the line's end (in `puffer`)
        bool wertGebaut = false;  // wert lies in `werte`, not in `puffer`
        bool verbunden = false;   // wert is the joined value at the end of `werte`
        qint32 datei = 0;         // the line of the file
    };
    std::vector<Teilzeile> satz;      // the record's lines as read
    std::vector<Teilzeile> behalten;  // those kept, continuation lines joined

    void leeren()
    {
        satz.clear();
        puffer.clear();
        werte.clear();
    }
    QStringView sicht(Zelle z) const { return sichtIn(puffer, z); }
    QStringView wertSicht(const Teilzeile& t) const { return sichtIn(t.wertGebaut ? werte : puffer, t.wert); }

    // The cells of a line (as zeileZerlegen cuts them), its text appended to `puffer`; datei:
    // its line in the file.
    void zerlegen(QStringView z, qint32 datei)
    {
        const qsizetype basis = qsizetype(puffer.size());
        puffer.append(z.utf16(), size_t(z.size()));
        puffer.push_back(u' ');  // a value "second token, blank" is then one piece of the buffer
        const QStringView v(z);
        const qsizetype n = v.size();
        const char16_t* zeichen = z.utf16();
        const auto blank = [&](qsizetype ab) {
            qsizetype i = ab;
            while (i < n && zeichen[i] != u' ')
                ++i;
            return i;
        };
        const qsizetype b1 = blank(0), b2 = blank(b1 + 1), b3 = blank(b2 + 1);
        Teilzeile t;
        t.datei = datei;
        t.ebene = trimmen(v, 0, std::min(b1, n));
        t.tag = trimmen(v, std::min(b1, n), std::min(b2 + 1, n));
        t.zweit = trimmen(v, std::min(b2 + 1, n), std::min(b3, n));
        qsizetype restVon = std::min(b3 + 1, n), restBis = n;
        while (restBis > restVon && v[restBis - 1] == QLatin1Char(' '))
            --restBis;
        const bool zeiger = zeigerAnfang(v.mid(t.tag.off, t.tag.len)) || zeigerAnfang(v.mid(t.zweit.off, t.zweit.len));
        t.roh = zeiger ? Zelle{restVon, n - restVon} : Zelle{std::min(b2 + 1, n), n - std::min(b2 + 1, n)};
        if (zeiger) {
            t.wert = Zelle{restVon, restBis - restVon};
        } else if (t.zweit.len > 0 && t.zweit.off + t.zweit.len == b3 && b3 < n && restVon == b3 + 1) {
            // second token, blank, rest: one piece of the line
            t.wert = Zelle{t.zweit.off, restBis - t.zweit.off};
            t.zweit = Zelle{};
        } else if (t.zweit.len > 0 && t.zweit.off + t.zweit.len == n) {
            // the second token ends the line: it and the blank behind the line
            t.wert = Zelle{t.zweit.off, t.zweit.len + 1};
            t.zweit = Zelle{};
        } else if (t.zweit.len == 0 && (restBis == restVon || (restVon > 0 && v[restVon - 1] == QLatin1Char(' ')))) {
            // no second token: a blank and the rest
            t.wert = restBis == restVon ? Zelle{n, 1} : Zelle{restVon - 1, restBis - restVon + 1};
        } else {
            const qsizetype von = qsizetype(werte.size());
            anfuegen(werte, v.mid(t.zweit.off, t.zweit.len));
            werte.push_back(u' ');
            anfuegen(werte, v.mid(restVon, restBis - restVon));
            t.wert = Zelle{von, qsizetype(werte.size()) - von};
            t.wertGebaut = true;
            t.zweit = Zelle{};
        }
        for (Zelle* c : {&t.ebene, &t.tag, &t.zweit, &t.roh})
            c->off += basis;
        if (!t.wertGebaut)
            t.wert.off += basis;
        satz.push_back(t);
    }

    // Continuation lines join the line they continue; lines without a level go.
    void verbinden()
    {
        behalten.clear();
        // a value that CONC continues is taken as written, its blanks at the end included
        const auto weiterMitConc = [&](size_t i) {
            return i + 1 < satz.size() && istTag(sichtIn(puffer, satz[i + 1].tag), QLatin1StringView("CONC"));
        };
        for (size_t i = 0; i < satz.size(); ++i) {
            const Teilzeile& t = satz[i];
            const QStringView tag = sichtIn(puffer, t.tag);
            const bool cont = istTag(tag, QLatin1StringView("CONT")), conc = istTag(tag, QLatin1StringView("CONC"));
            if (i > 0 && (cont || conc)) {
                if (behalten.empty())
                    continue;  // the record's first line had no level: nothing to join into
                Teilzeile& ziel = behalten.back();
                if (!ziel.verbunden) {
                    const QStringView a = conc ? sichtIn(puffer, ziel.roh) : wertSicht(ziel);
                    const std::u16string alt(a.utf16(), size_t(a.size()));
                    ziel.wert = Zelle{qsizetype(werte.size()), qsizetype(alt.size())};
                    werte += alt;
                    ziel.wertGebaut = true;
                    ziel.verbunden = true;
                }
                if (cont)
                    werte += u"\r\n";
                anfuegen(werte, weiterMitConc(i) ? sichtIn(puffer, t.roh) : wertSicht(t));
                ziel.wert.len = qsizetype(werte.size()) - ziel.wert.off;
            } else if (i == 0 || t.ebene.len > 0) {
                behalten.push_back(t);
            }
        }
        // a first line without a level is kept only when nothing else is
        if (!behalten.empty() && behalten.front().ebene.len == 0 && behalten.size() > 1)
            behalten.erase(behalten.begin());
    }

private:
    static QStringView sichtIn(const std::u16string& b, Zelle z) { return QStringView(b.data() + z.off, z.len); }
    static void anfuegen(std::u16string& b, QStringView v) { b.append(v.utf16(), size_t(v.size())); }
    static Zelle trimmen(QStringView v, qsizetype von, qsizetype bis)
    {
        while (von < bis && v[von].isSpace())
            ++von;
        while (bis > von && v[bis - 1].isSpace())
            --bis;
        return Zelle{von, bis - von};
    }

    std::u16string puffer, werte;
};

// The lines after a record's first one into p, each checked, up to the next level-0 line, which
// `erste` then holds; false at the file's end. `zeile` keeps its memory from call to call.
bool zeilenLesen(Zeilenquelle& quelle, Satzpuffer& p, QString& zeile, QString& erste, Protokoll& log)
{
    while (quelle.naechste(zeile)) {
        if (zeile.size() > 255)
            log.melden(QStringLiteral("Lange Zeilen"),
                       QStringLiteral("Zeile %1: länger als 255 Zeichen (%2)").arg(quelle.physisch()).arg(zeile.size()));
        if (!quelle.sauber() && steuerzeichenEntfernen(zeile))
            log.melden(QStringLiteral("Steuerzeichen"),
                       QStringLiteral("Zeile %1: Steuerzeichen oder ungültige Zeichen durch Leerzeichen ersetzt")
                           .arg(quelle.physisch()));
        // blanks at the end stay: a value that CONC continues goes on right after them
        QStringView z(zeile);
        while (!z.isEmpty() && z.front() == QLatin1Char(' '))
            z = z.mid(1);
        if (!istGedcomZeile(z) && !z.trimmed().isEmpty())
            log.melden(QStringLiteral("Keine GEDCOM-Zeile"),
                       QStringLiteral("Zeile %1: keine GEDCOM-Zeile: %2").arg(quelle.physisch()).arg(z.left(60)));
        if (val(z) == 0) {
            erste = z.toString();
            return true;
        }
        p.zerlegen(z, quelle.physisch());
    }
    return false;
}

// The value, trimmed, is exactly "N".
bool nurN(QStringView w)
{
    qsizetype a = 0, e = w.size();
    while (a < e && w[a].isSpace())
        ++a;
    while (e > a && w[e - 1].isSpace())
        --e;
    return e == a + 1 && w[a] == QLatin1Char('N');
}

// The kept lines of a record into the staging rows, numbered on from `zeilennummer`; a TRLR
// record sets `trailer`. True when the reading is stopped.
bool satzSpeichern(const Satzpuffer& p, const Leseoptionen& o, const Zeichentabelle& tabelle, Leseergebnis& e, int& zeilennummer,
                   bool& trailer)
{
    const std::vector<Satzpuffer::Teilzeile>& behalten = p.behalten;
    const Satzpuffer::Teilzeile& kopf = behalten.front();
    if (istTag(p.sicht(kopf.zweit), QLatin1StringView("INDI")))
        ++e.personen;
    if (istTag(p.sicht(kopf.tag), QLatin1StringView("TRLR")))
        trailer = true;
    ++e.saetze;
    if (o.zaehler)
        o.zaehler(e.saetze, zeilennummer);
    for (size_t i = 0; i < behalten.size(); ++i) {
        ++zeilennummer;
        const Satzpuffer::Teilzeile& t = behalten[i];
        const QStringView wert = p.wertSicht(t);
        const QStringView ebene = p.sicht(t.ebene);
        if (nurN(wert) && (i + 1 == behalten.size() || p.sicht(behalten[i + 1].ebene) == ebene))
            continue;
        // the stored text ends in a blank
        if (!tabelle.leer() && !wert.trimmed().isEmpty())
            e.staging->anhaengen(zeilennummer, val(ebene), p.sicht(t.tag), p.sicht(t.zweit), tabelle.anwenden(wert.toString()),
                                 true, t.datei);
        else
            e.staging->anhaengen(zeilennummer, val(ebene), p.sicht(t.tag), p.sicht(t.zweit), wert, true, t.datei);
        if (o.abbrechen && o.abbrechen())
            return true;
    }
    return false;
}

}  // namespace

Leseergebnis gedLesen(QIODevice& daten, const Leseoptionen& o, const Tagtexte* tags)
{
    Blockvorrat vorrat;
    Leseergebnis e;
    Protokoll log(e.protokoll);
    int bom = 0;
    daten.seek(0);
    e.kodierung = kodierungErkennen(daten.peek(4), bom);
    Zeichentabelle tabelle;
    const bool utf8 = zeichensatzLesen(daten, bom, o, e, log, tabelle);
    Zeilenquelle quelle(daten, bom, e.kodierung);
    quelle.utf8(utf8);

    QString erste;
    if (!quelle.naechste(erste) || !erste.toUpper().contains(QStringLiteral("HEAD"))) {
        e.status = Leseergebnis::KeinGedcom;
        return e;
    }
    erste = trimBlanks(erste);

    Satzpuffer p;
    int zeilennummer = 0;
    bool abgebrochen = false;
    bool trailer = false;
    QString zeile;
    while (!abgebrochen) {
        // one record: the given first line and the lines up to the next level-0 line
        p.leeren();
        p.zerlegen(erste, quelle.physisch());
        const bool naechsteGefunden = zeilenLesen(quelle, p, zeile, erste, log);
        p.verbinden();
        abgebrochen = satzSpeichern(p, o, tabelle, e, zeilennummer, trailer);
        if (!naechsteGefunden)
            break;
        if (quelle.amEnde()) {
            // the file's last line, normally its TRLR line, is not stored
            if (zeileZerlegen(erste).tag.compare(QLatin1String("TRLR"), Qt::CaseInsensitive) == 0)
                trailer = true;
            else if (!erste.isEmpty())
                log.melden(QStringLiteral("Letzte Zeile"),
                           QStringLiteral("Zeile %1: die letzte Zeile der Datei wurde nicht übernommen: %2")
                               .arg(quelle.physisch())
                               .arg(erste.left(60)));
            break;
        }
    }
    if (!trailer && !abgebrochen)
        log.melden(QStringLiteral("Ende"), QStringLiteral("Die Datei endet ohne TRLR-Zeile (unvollständig?)"));
    log.abschliessen();
    e.staging->anhaengen(zeilennummer + 1, 0, u"TRLR", u" ", u" ");
    e.zeilennummer = zeilennummer;
    e.staging->indexBauen();
    if (abgebrochen) {
        e.status = Leseergebnis::Abgebrochen;
        return e;
    }
    if (tags)
        e.kopfRtf = kopfZusammenfassung(*e.staging, *tags);
    e.status = Leseergebnis::Gelesen;
    return e;
}

namespace {

// A line the summary leaves out, with the lines below it: a tag without a text of its own (a
// writing program's private tag), the bookkeeping of a record, a bare list of record numbers.
bool ausgelassen(const Staging& s, int i, const QString& text, bool imKopf)
{
    if (text.isEmpty())
        return true;
    const QStringView tag = s.kennung(i);
    if (!imKopf && (tag == u"RIN" || tag == u"_UID" || tag == u"_UPD" || tag == u"CHAN"))
        return true;
    static const QRegularExpression liste(QStringLiteral("^@?[A-Za-z]{0,4}\\d+@?(\\s*[,;]\\s*@?[A-Za-z]{0,4}\\d+@?)+$"));
    return liste.match(s.text(i).trimmed()).hasMatch();
}

// The last row below row i.
int unterEnde(const Staging& s, int i)
{
    int letzte = i;
    for (int j = i + 1; j < s.size() && s.nr(j) > s.nr(i) && s.nr(j) != 0; ++j)
        letzte = j;
    return letzte;
}

}  // namespace

QString kopfZusammenfassung(const Staging& s, const Tagtexte& tags)
{
    QString rtf = RtfKopf;
    int kopf = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s.nr(i) == 0 && s.kennung(i).compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0) {
            kopf = i;
            break;
        }
    const auto zeile = [&](const QString& t, const QString& wert) {
        QString v = wert;
        v.replace(QLatin1Char('\\'), QLatin1Char('/'));
        v = rtfvbcrlftranslate(v);
        if (!v.trimmed().isEmpty())
            rtf += QStringLiteral("{ \\b ") + t + QStringLiteral(": \\b0 } \\tab {") + v + QStringLiteral("} \\par ");
        else
            rtf += QStringLiteral("\\tab { \\b \\ul ") + t + QStringLiteral(": \\ulnone \\b0 } \\par ");
    };
    std::vector<int> verweise;
    if (kopf >= 0) {
        for (int i = kopf + 1; i < s.size() && s.nr(i) != 0; ++i) {
            if (s.kennung2(i).contains(QLatin1Char('@'))) {
                const int z = s.suchen(s.kennung2(i), s.kennung(i));
                if (z >= 0)
                    verweise.push_back(z);
                continue;
            }
            const QString t = tags.translate(s.kennung(i));
            if (ausgelassen(s, i, t, true))
                i = unterEnde(s, i);
            else
                zeile(t, s.text(i).toString());
        }
    }
    for (int z : verweise) {
        const QString art = tags.translate(s.kennung2(z));
        if (art.isEmpty())
            continue;
        rtf += QStringLiteral("\\tab { \\b \\ul ") + art + QStringLiteral(": \\ulnone \\b0} \\par ");
        if (!s.text(z).trimmed().isEmpty())
            rtf += QStringLiteral(" \\tab {") + s.text(z).toString() + QStringLiteral("} \\par ");
        for (int i = z + 1; i < s.size() && s.nr(i) != 0; ++i) {
            const QString t = tags.translate(s.kennung(i));
            if (ausgelassen(s, i, t, false))
                i = unterEnde(s, i);
            else
                zeile(t, s.text(i).toString());
        }
    }
    rtf += QLatin1Char('}');
    return rtf;
}

Leseergebnis gedoeffnen(const QString& datei, const Leseoptionen& o, Tagtexte& tags)
{
    Leseergebnis e;
    QFile f(datei);
    // a file the database engine holds is not opened beside it
    if (sys::gehalten(datei) || !f.open(QIODevice::ReadOnly)) {
        e.status = Leseergebnis::Lesefehler;
        e.protokoll << QStringLiteral("Die Datei kann nicht gelesen werden: ") + QDir::toNativeSeparators(datei);
        return e;
    }
    const QDir dir(o.importordner);
    const QString vorlage = dir.filePath(QStringLiteral("gedtmpvorlage.mdb"));
    {
        // header test before anything is touched
        int bom = 0;
        const Kodierung k = kodierungErkennen(f.peek(4), bom);
        Zeilenquelle q(f, bom, k);
        QString erste;
        if (!q.naechste(erste) || !erste.toUpper().contains(QStringLiteral("HEAD"))) {
            e.status = Leseergebnis::KeinGedcom;
            return e;
        }
    }
    if (!QFile::exists(vorlage)) {
        e.status = Leseergebnis::VorlageFehlt;
        return e;
    }
    if (!tags.geladen() && !tags.laden(o.tagdatei)) {
        e.status = Leseergebnis::TagdateiFehlt;
        return e;
    }
    e = gedLesen(f, o, &tags);
    f.close();
    return e;
}

}  // namespace Gedcomimport
