#include "leser.h"

#include "sys/cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

    bool naechste(QString& zeile)
    {
        return acht_ ? naechsteAcht(zeile) : naechsteText(zeile);
    }

private:
    bool fuellen()
    {
        if (ende_)
            return false;
        if (pos_ > 0) {
            buf_.remove(0, pos_);
            pos_ = 0;
        }
        const QByteArray mehr = dev_.read(1 << 20);
        if (mehr.isEmpty()) {
            ende_ = true;
            return false;
        }
        buf_ += mehr;
        return true;
    }

    bool naechsteAcht(QString& zeile)
    {
        qsizetype e = pos_;
        for (;;) {
            const char* p = buf_.constData();
            const qsizetype n = buf_.size();
            while (e < n && p[e] != '\r' && p[e] != '\n')
                ++e;
            if (e < n && !(p[e] == '\r' && e + 1 == n && !ende_))
                break;
            const qsizetype rel = e - pos_;
            if (!fuellen()) {
                if (pos_ >= buf_.size())
                    return false;
                e = buf_.size();
                break;
            }
            e = pos_ + rel;
        }
        ++physisch_;
        const char* p = buf_.constData();
        zeile = zeileDekodieren(p + pos_, e - pos_, utf8_);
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
    bool acht_ = false, ende_ = false, utf8_ = false;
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

// Problems of the file, each kind reported for its first lines and then counted.
class Protokoll {
public:
    explicit Protokoll(QStringList& l) : l_(l) {}
    void melden(const QString& art, const QString& text)
    {
        int& n = anzahl_[art];
        ++n;
        if (n <= 20)
            l_ << text;
    }
    void abschliessen()
    {
        for (auto it = anzahl_.cbegin(); it != anzahl_.cend(); ++it)
            if (it.value() > 20)
                l_ << QStringLiteral("%1: %2 weitere Zeilen").arg(it.key()).arg(it.value() - 20);
    }

private:
    QStringList& l_;
    QMap<QString, int> anzahl_;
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

bool istGedcomZeile(const QString& z)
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
    if (!z.tag.startsWith(QLatin1Char('@')) && !z.zweit.startsWith(QLatin1Char('@'))) {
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

Leseergebnis gedLesen(QIODevice& daten, const Leseoptionen& o, const Tagtexte* tags)
{
    Leseergebnis e;
    Protokoll log(e.protokoll);
    int bom = 0;
    daten.seek(0);
    e.kodierung = kodierungErkennen(daten.peek(4), bom);

    // Character set: the first CHAR line names it.
    bool utf8 = e.kodierung == Kodierung::Utf8;
    Zeichentabelle tabelle;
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
    if (e.kodierung == Kodierung::Cp1252 && !e.zeichensatz.isEmpty()) {
        if (istUnicodeName(e.zeichensatz)) {
            utf8 = true;
            e.kodierung = Kodierung::Utf8;
        } else {
            const QDir dir(o.importordner);
            QString pfad = dir.filePath(e.zeichensatz + QStringLiteral(".char"));
            if (!QFile::exists(pfad))
                pfad = dir.filePath(e.zeichensatz.toLower() + QStringLiteral(".char"));
            QString name = e.zeichensatz;
            if (!QFile::exists(pfad)) {
                if (o.meldung)
                    o.meldung(Sprachtext(1332) + QDir::toNativeSeparators(dir.filePath(e.zeichensatz + QStringLiteral(".char"))));
                pfad = dir.filePath(QStringLiteral("ansel.char"));
                name = QStringLiteral("ansel");
            }
            if (tabelle.laden(pfad))
                e.tabelle = name;
            else
                log.melden(QStringLiteral("Zeichensatz"),
                           QStringLiteral("Die Zeichensatztabelle fehlt, die Zeichen bleiben unverändert: ") + pfad);
        }
    }
    Zeilenquelle quelle(daten, bom, e.kodierung);
    quelle.utf8(utf8);

    QString erste;
    if (!quelle.naechste(erste) || !erste.toUpper().contains(QStringLiteral("HEAD"))) {
        e.status = Leseergebnis::KeinGedcom;
        return e;
    }
    erste = trimBlanks(erste);
    e.staging->reservieren(size_t(daten.size() / 16), daten.size());

    std::vector<Satzzeile> satz;
    std::vector<bool> fort;
    int zeilennummer = 0;
    bool abgebrochen = false;
    bool trailer = false;
    QString zeile;
    while (!abgebrochen) {
        // one record: the given first line and the lines up to the next level-0 line
        satz.clear();
        satz.push_back(zeileZerlegen(erste));
        bool naechsteGefunden = false;
        while (quelle.naechste(zeile)) {
            if (zeile.size() > 255)
                log.melden(QStringLiteral("Lange Zeilen"),
                           QStringLiteral("Zeile %1: länger als 255 Zeichen (%2)").arg(quelle.physisch()).arg(zeile.size()));
            if (steuerzeichenEntfernen(zeile))
                log.melden(QStringLiteral("Steuerzeichen"),
                           QStringLiteral("Zeile %1: Steuerzeichen oder ungültige Zeichen durch Leerzeichen ersetzt").arg(quelle.physisch()));
            zeile = trimBlanks(zeile);
            if (!zeile.isEmpty() && !istGedcomZeile(zeile))
                log.melden(QStringLiteral("Keine GEDCOM-Zeile"),
                           QStringLiteral("Zeile %1: keine GEDCOM-Zeile: %2").arg(quelle.physisch()).arg(zeile.left(60)));
            if (val(zeile) == 0) {
                erste = zeile;
                naechsteGefunden = true;
                break;
            }
            satz.push_back(zeileZerlegen(zeile));
        }
        // continuation lines
        fort.assign(satz.size(), false);
        int ziel = 0;
        for (int i = 0; i < int(satz.size()); ++i) {
            const QString tag = satz[i].tag.toUpper();
            const bool cont = tag == QStringLiteral("CONT"), conc = tag == QStringLiteral("CONC");
            if (i > 0 && (cont || conc)) {
                if (cont)
                    satz[ziel].wert += QStringLiteral("\r\n");
                satz[ziel].wert += satz[i].wert;
                satz[i].ebene.clear();
            } else {
                ziel = i;
            }
        }
        if (satz.size() > 1) {
            std::vector<Satzzeile> rest;
            rest.reserve(satz.size());
            for (auto& s : satz)
                if (!s.ebene.isEmpty())
                    rest.push_back(std::move(s));
            if (rest.empty())
                rest.push_back(std::move(satz.front()));
            satz.swap(rest);
        }
        // store
        if (satz.front().zweit.toUpper() == QStringLiteral("INDI"))
            ++e.personen;
        if (satz.front().tag.compare(QLatin1String("TRLR"), Qt::CaseInsensitive) == 0)
            trailer = true;
        ++e.saetze;
        if (o.zaehler)
            o.zaehler(e.saetze, zeilennummer);
        for (size_t i = 0; i < satz.size(); ++i) {
            ++zeilennummer;
            const Satzzeile& s = satz[i];
            if (s.wert.trimmed() == QStringLiteral("N") &&
                (i + 1 == satz.size() || satz[i + 1].ebene == s.ebene))
                continue;
            QString text = s.wert;
            if (!tabelle.leer() && !text.trimmed().isEmpty())
                text = tabelle.anwenden(text);
            text += QLatin1Char(' ');
            e.staging->anhaengen(zeilennummer, val(s.ebene), s.tag, s.zweit, text);
            if (o.abbrechen && o.abbrechen()) {
                abgebrochen = true;
                break;
            }
        }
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

QString kopfZusammenfassung(const Staging& s, const Tagtexte& tags)
{
    QString rtf = RtfKopf;
    int kopf = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s.nr(i) == 0 && s.kennung(i).compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0) {
            kopf = i;
            break;
        }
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
            QString v = s.text(i).toString();
            v.replace(QLatin1Char('\\'), QLatin1Char('/'));
            v = rtfvbcrlftranslate(v);
            const bool vLeer = v.trimmed().isEmpty();
            if (!vLeer && !t.isEmpty())
                rtf += QStringLiteral("{ \\b ") + t + QStringLiteral(": \\b0 } \\tab {") + v + QStringLiteral("} \\par ");
            else if (!vLeer)
                rtf += QStringLiteral(" \\tab {") + v + QStringLiteral("} \\par ");
            else if (!t.isEmpty())
                rtf += QStringLiteral("\\tab { \\b \\ul ") + t + QStringLiteral(": \\ulnone \\b0 } \\par");
        }
    }
    for (int z : verweise) {
        rtf += QStringLiteral("\\tab { \\b \\ul ") + tags.translate(s.kennung2(z)) + QStringLiteral(": \\ulnone \\b0} \\par ");
        if (!s.text(z).trimmed().isEmpty())
            rtf += QStringLiteral(" \\tab {") + s.text(z).toString() + QStringLiteral("} \\par ");
        for (int i = z + 1; i < s.size() && s.nr(i) != 0; ++i)
            rtf += QStringLiteral("{ \\b ") + tags.translate(s.kennung(i)) + QStringLiteral(": \\b0 } \\tab {") +
                   rtfvbcrlftranslate(s.text(i).toString()) + QStringLiteral("} \\par ");
    }
    rtf += QLatin1Char('}');
    return rtf;
}

Leseergebnis gedoeffnen(const QString& datei, const Leseoptionen& o, Tagtexte& tags)
{
    Leseergebnis e;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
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
    if (e.status != Leseergebnis::Gelesen && e.status != Leseergebnis::Abgebrochen)
        return e;
    e.schreiber = std::make_shared<Stagingschreiber>(vorlage, dir.filePath(QStringLiteral("gedtmp.mdb")), e.staging);
    return e;
}

}  // namespace Gedcomimport
