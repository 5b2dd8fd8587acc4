#include "austausch.h"

#include "crypter.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace Bibliothek {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString br = QStringLiteral("<br>");

// An output file of single-byte lines, each write one line ended by CR LF.
class Zeilendatei {
public:
    explicit Zeilendatei(const QString& pfad) : f_(pfad)
    {
        if (!f_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw db::Error{db::ErrGeneral, QStringLiteral("%1: %2").arg(pfad, f_.errorString())};
    }
    void zeile(const QString& text) { roh(cp1252::encode(text) + "\r\n"); }
    void roh(const QByteArray& bytes)
    {
        if (f_.write(bytes) != bytes.size())
            throw db::Error{db::ErrGeneral, QStringLiteral("%1: %2").arg(f_.fileName(), f_.errorString())};
    }

private:
    QFile f_;
};

// Text for HTML: markup characters escaped, characters outside code page 1252 as references.
QString html(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default:
            if (cp1252::fromUnicode(c.unicode()) < 0)
                out += QStringLiteral("&#%1;").arg(int(c.unicode()));
            else
                out += c;
        }
    }
    return out;
}

QString umbrueche(QString text)
{
    return text.replace(crlf, br).replace(u'\r', br);
}

// The explanation's plain text as the short export and the tab export write it.
QString erlaeuterung_zeile(const Begriff& b, bool escape)
{
    QString t = klartext(b.erlaeuterung).trimmed();
    if (escape)
        t = html(t);
    t = umbrueche(t);
    if (t.endsWith(br))
        t.chop(br.size());
    return t;
}

QString hauptbegriffe(db::Database& d, qint64 n, bool escape)
{
    QStringList s;
    for (const Verweis& v : verweise(d, n))
        if (v.hauptbegriff)
            s << (escape ? html(v.namen.trimmed()) : v.namen.trimmed());
    return s.join(QStringLiteral(", "));
}

QString quellentexte(db::Database& d, qint64 n, bool escape)
{
    QStringList s;
    for (const Quelle& q : quellen_des_begriffs(d, n))
        s << (escape ? umbrueche(html(q.text)) : q.text);
    return s.join(br);
}

bool lesen(const QString& pfad, QString& text)
{
    // a file the database engine holds is not opened beside it
    QFile f(pfad);
    if (sys::gehalten(pfad) || !f.open(QIODevice::ReadOnly))
        return false;
    text = cp1252::decode(f.readAll());
    return true;
}

}  // namespace

QString phpcheck(QString& text)
{
    text.replace(crlf, br).replace(u'\r', br).replace(u'\t', u' ');
    return text;
}

QString tabkill(const QString& text)
{
    QString t = text;
    t.remove(u'\t');
    return t.trimmed();
}

QString html_dateiname(const Kategoriewahl& k, bool mit_links)
{
    const QString kern = k.alle ? QStringLiteral("Bibliothek") : k.buchstaben;
    return (mit_links ? QString() : QStringLiteral("Kurz-")) + kern + QStringLiteral(".html");
}

QString htmlname(const QString& text)
{
    QString t = text + QStringLiteral(".HTML");
    t.replace(u'ä', QStringLiteral("ae")).replace(u'ü', QStringLiteral("ue")).replace(u'ö', QStringLiteral("oe"));
    t.replace(u'ß', QStringLiteral("ss")).replace(u' ', u'_');
    return t.toLower();
}

Ausgabe html_mit_links(db::Database& d, const std::vector<Zeile>& zeilen, const Kategoriewahl& k, const QString& hintergrund,
                       const QString& vorlagen, const QString& ziel)
{
    Ausgabe a;
    a.datei = ziel + u'/' + html_dateiname(k, true);
    Zeilendatei out(a.datei);
    const QString titel = k.alle ? QStringLiteral("Alle Begriffe") : k.titel;

    QString kopf;
    if (!lesen(vorlagen + QStringLiteral("/titel.html"), kopf)) {
        a.meldung = Titel_fehlt;
        return a;
    }
    kopf.replace(QStringLiteral("#Hintergrund#"), html(hintergrund)).replace(QStringLiteral("#Titel#"), html(titel));
    QString tags;
    for (char16_t l = u'A'; l <= u'Z'; ++l) {
        const bool da = std::any_of(zeilen.begin(), zeilen.end(),
                                    [l](const Zeile& z) { return !z.text.isEmpty() && z.text.at(0).toUpper() == QChar(l); });
        if (da)
            tags += QStringLiteral("<a href=\"#%1\"> %1 </a>").arg(QChar(l));
    }
    kopf.replace(QStringLiteral("#Tags#"), tags);
    out.zeile(kopf);

    QString kapitel;
    lesen(vorlagen + QStringLiteral("/kapitel.html"), kapitel);
    QString eintrag;
    if (!lesen(vorlagen + QStringLiteral("/eintrag.html"), eintrag)) {
        a.meldung = Eintrag_fehlt;
        return a;
    }

    QChar vorher;
    bool erste = true;
    for (const Zeile& z : zeilen) {
        const std::optional<Begriff> b = begriff_lesen(d, z.counter);
        if (!b)
            continue;
        const QChar kb = b->namen.isEmpty() ? QChar() : b->namen.at(0).toUpper();
        if (erste || kb != vorher) {
            if (kb >= u'A' && kb <= u'Z')
                out.zeile(QString(kapitel).replace(QStringLiteral("#Anker#"), QStringLiteral("<a name =\"%1\">%1</a>").arg(kb)));
            vorher = kb;
            erste = false;
        }
        QString siehe, weitere;
        for (const Verweis& v : verweise(d, b->counter)) {
            QString ziel_datei;
            if (!k.alle) {
                const QString vk = v.vorkommen.trimmed();
                ziel_datei = (vk.isEmpty() ? QStringLiteral(" ") : vk.left(1)) + QStringLiteral(".html");
            }
            const QString link =
                QStringLiteral("<a href=\"%1#%2\">%3</a> ").arg(html(ziel_datei)).arg(v.counter).arg(html(v.namen));
            (v.hauptbegriff ? siehe : weitere) += link;
        }
        QString name = html(b->namen);
        if (!siehe.isEmpty() || !weitere.isEmpty())
            name = QStringLiteral("<a name =\"%1\">%2</a>").arg(b->counter).arg(name);
        QString siehetitel = siehe.isEmpty() ? QString() : QStringLiteral("Siehe:");
        const QString weiteretitel = weitere.isEmpty() ? QString() : QStringLiteral("<BR>Auch:");
        const QString quellen = quellentexte(d, b->counter, true);
        const QString erl = umbrueche(html(klartext(b->erlaeuterung)));
        if (!erl.isEmpty() && !siehetitel.isEmpty())
            siehetitel.prepend(br);
        QString e = eintrag;
        e.replace(QStringLiteral("#Namen#"), name);
        if (!quellen.isEmpty())
            e.replace(QStringLiteral("#Quellentitel#"), QStringLiteral("Quellen:")).replace(QStringLiteral("#Quellen#"), quellen);
        e.replace(QStringLiteral("#Eintrag#"), erl);
        e.remove(QStringLiteral("#Quellentitel#"));
        e.replace(QStringLiteral("#Quellen#"), quellen);
        e.replace(QStringLiteral("#siehetitel#"), siehetitel).replace(QStringLiteral("#siehe#"), siehe);
        e.replace(QStringLiteral("#weiteretitel#"), weiteretitel).replace(QStringLiteral("#weitere#"), weitere);
        out.zeile(e);
    }

    QString ende;
    if (!lesen(vorlagen + QStringLiteral("/ende.html"), ende)) {
        a.meldung = Ende_fehlt;
        return a;
    }
    out.zeile(ende);
    return a;
}

Ausgabe html_ohne_links(db::Database& d, const std::vector<Zeile>& zeilen, const Kategoriewahl& k, const QString& ziel)
{
    Ausgabe a;
    a.datei = ziel + u'/' + html_dateiname(k, false);
    Zeilendatei out(a.datei);
    for (const Zeile& z : zeilen) {
        const std::optional<Begriff> b = begriff_lesen(d, z.counter);
        if (!b)
            continue;
        const QString siehe = hauptbegriffe(d, b->counter, true);
        const QString quellen = quellentexte(d, b->counter, true);
        const QString erl = erlaeuterung_zeile(*b, true);
        out.zeile(QStringLiteral("<H2>") + html(b->namen.trimmed()) + QStringLiteral("</H2>"));
        out.zeile(erl);
        if (!erl.isEmpty() && (!siehe.isEmpty() || !quellen.isEmpty()))
            out.zeile(br);
        if (!siehe.isEmpty())
            out.zeile(QStringLiteral("<i><b>Siehe:</b></i>") + siehe + br);
        if (!quellen.isEmpty() && !siehe.isEmpty())
            out.zeile(br);
        if (!quellen.isEmpty())
            out.zeile(QStringLiteral("<FONT Size=-2><i>Quelle:</i>") + quellen + QStringLiteral("</i></font>"));
    }
    return a;
}

void tab_export(db::Database& d, const std::vector<Zeile>& zeilen, const QString& datei)
{
    Zeilendatei out(datei);
    for (const Zeile& z : zeilen) {
        const std::optional<Begriff> b = begriff_lesen(d, z.counter);
        if (!b)
            continue;
        QString f[4] = {b->namen.trimmed(), erlaeuterung_zeile(*b, false), hauptbegriffe(d, b->counter, false),
                        quellentexte(d, b->counter, false)};
        QString zeile;
        for (QString& x : f)
            zeile += phpcheck(x) + u'\t';
        out.zeile(zeile);
    }
}

QByteArray bar_maskieren(const QByteArray& gespeichert)
{
    QByteArray out;
    out.reserve(gespeichert.size() + 8);
    for (const char c : gespeichert) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\0': out += "\\0"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '|': out += "\\p"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray bar_entschluesseln(const QByteArray& feld)
{
    QByteArray out;
    out.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] != '\\' || i + 1 == feld.size()) {
            out += feld[i];
            continue;
        }
        switch (feld[++i]) {
        case '0': out += '\0'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 'p': out += '|'; break;
        default: out += feld[i];
        }
    }
    return out;
}

Listenergebnis bar_export(db::Database& d, const std::vector<Zeile>& zeilen, const QString& datei,
                          const std::function<void(int)>& fortschritt)
{
    Listenergebnis r;
    Zeilendatei out(datei);
    const qint64 hoechste = d.scalar(QStringLiteral("SELECT MAX(Counter) FROM Begriff")).toInt();
    db::Statement st(d, "SELECT namen, erlaeuterung, Vorkommen FROM Begriff WHERE Counter = ?1");
    for (const Zeile& z : zeilen) {
        st.bind(1, z.counter);
        if (!st.step())
            continue;
        const QString name = st.text(0).trimmed();
        const QByteArray gespeichert = st.bytes(1);
        const QString vorkommen = st.text(2).trimmed();
        st.reset();
        ++r.anzahl;
        if (fortschritt && hoechste > 0)
            fortschritt(int(qMin<qint64>(100, r.anzahl * 100 / hoechste)));
        // A "|" of the explanation is escaped; one in the name would break the record.
        if (name.contains(u'|'))
            r.strich = name;
        out.roh(cp1252::encode(name) + '|' + bar_maskieren(gespeichert) + '|' + cp1252::encode(vorkommen) + "|\r\n\r\n");
        if (!r.strich.isEmpty())
            break;
    }
    return r;
}

Importergebnis importieren(db::Database& d, const QString& datei, const QString& trenner, const QString& kategorien)
{
    Importergebnis r;
    QString inhalt;
    if (!lesen(datei, inhalt)) {
        r.datei_fehlt = true;
        return r;
    }
    const QString sep = trenner.isEmpty() ? QStringLiteral("#") : trenner;
    const QString kat = kategorien.isEmpty() ? QStringLiteral(" ") : kategorien;
    QStringList zeilen = inhalt.split(u'\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();

    db::Transaction tx(d);
    db::Statement gleich(d, "SELECT Counter, erlaeuterung, Vorkommen FROM Begriff WHERE namen = ?1 ORDER BY Counter");
    db::Statement aehnlich(d, "SELECT Counter, erlaeuterung, Vorkommen FROM Begriff WHERE namen LIKE ?1 ORDER BY Counter");
    db::Statement frei(d, "SELECT 1 FROM Begriff WHERE Counter = ?1");
    db::Statement neu(d, "INSERT INTO Begriff (Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff, nochbearbeiten) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, 0, -1)");
    db::Statement erweitern(d, "UPDATE Begriff SET erlaeuterung = ?2, nochbearbeiten = -1, Vorkommen = ?3 WHERE Counter = ?1");
    for (QString zeile : zeilen) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        const qsizetype p = zeile.indexOf(sep);
        if (p < 0) {
            r.fehlerzeilen << zeile;
            continue;
        }
        QString name = tabkill(zeile.left(p));
        if (name.isEmpty())
            name = QStringLiteral(" ");  // a name is never stored empty
        const QString erl = tabkill(zeile.mid(p + 1));
        try {
            db::Statement* gefunden = &gleich;
            gleich.bind(1, name);
            if (!gleich.step()) {
                aehnlich.bind(1, QStringLiteral("??") + db::userPattern(name));
                gefunden = aehnlich.step() ? &aehnlich : nullptr;
            }
            if (!gefunden) {
                for (;;) {
                    frei.bind(1, ++r.letzte_nummer);
                    const bool belegt = frei.step();
                    frei.reset();
                    if (!belegt)
                        break;
                }
                const QString gespeichert = in_codepage(erl);
                neu.bind(1, r.letzte_nummer).bind(2, name).bind(3, begriff_soundex(name));
                neu.bind(4, db::Value(Crypter::verschluesseln(gespeichert))).bind(5, kat);
                neu.execute();
                ++r.neu;
                continue;
            }
            const qint64 n = gefunden->integer(0);
            const QString alt = klartext(Crypter::entschluesseln(gefunden->bytes(1))).trimmed();
            const bool ohne_vorkommen = gefunden->isNull(2);
            QString vorkommen = gefunden->text(2);
            gefunden->reset();
            if (alt.toUpper().contains(erl.trimmed().toUpper()))
                continue;
            const QString text = alt + crlf + QString(14, u'#') + crlf + erl;
            if (!ohne_vorkommen)
                for (const QChar c : kat)
                    if (!vorkommen.contains(c))
                        vorkommen += c;
            erweitern.bind(1, n).bind(2, db::Value(Crypter::verschluesseln(rtf_aus_text(text))));
            if (ohne_vorkommen)
                erweitern.bindNull(3);
            else
                erweitern.bind(3, vorkommen);
            erweitern.execute();
            ++r.erweitert;
            r.unterschiedlich = true;
        } catch (const db::Error&) {
            // A line the database refuses is passed over; the next line goes on.
            gleich.reset();
            aehnlich.reset();
        }
    }
    tx.commit();
    return r;
}

void umnummerieren(db::Database& d, const Pruefpunkt& pruef)
{
    // The exchanges of the numbers k and c in name order, followed on a map of the numbers:
    // wo[original] = its number now, wer[number now] = its original.
    std::vector<qint64> reihe;
    {
        db::Statement st(d, "SELECT Counter FROM Begriff ORDER BY namen, Counter");
        while (st.step())
            reihe.push_back(st.integer(0));
    }
    QHash<qint64, qint64> wo, wer;
    const auto jetzt = [&wo](qint64 o) { return wo.value(o, o); };
    const auto von = [&wer](qint64 n) { return wer.value(n, n); };
    qint64 k = 0;
    for (qint64 o : reihe) {
        ++k;
        const qint64 c = jetzt(o);
        if (c == k)
            continue;
        const qint64 andere = von(k);
        wo[andere] = c;
        wer[c] = andere;
        wo[o] = k;
        wer[k] = o;
    }

    db::Transaction tx(d);
    const char* const setzen[] = {
        "UPDATE Begriff SET Counter = ?2 WHERE Counter = ?1", "UPDATE Begriff_DS SET Begriff1 = ?2 WHERE Begriff1 = ?1",
        "UPDATE Begriff_DS SET Begriff2 = ?2 WHERE Begriff2 = ?1", "UPDATE Quellen_DS SET Begriff = ?2 WHERE Begriff = ?1"};
    const char* const umkehren[] = {"UPDATE Begriff SET Counter = -Counter WHERE Counter < 0",
                                    "UPDATE Begriff_DS SET Begriff1 = -Begriff1 WHERE Begriff1 < 0",
                                    "UPDATE Begriff_DS SET Begriff2 = -Begriff2 WHERE Begriff2 < 0",
                                    "UPDATE Quellen_DS SET Begriff = -Begriff WHERE Begriff < 0"};
    // Negative numbers meanwhile, so that no two rows of Begriff hold one number at a time.
    for (int t = 0; t < 4; ++t) {
        db::Statement st(d, setzen[t]);
        for (auto it = wo.cbegin(); it != wo.cend(); ++it)
            if (it.key() != it.value())
                st.bind(1, it.key()).bind(2, -it.value()).execute();
        if (pruef)
            pruef(setzen[t]);
    }
    for (const char* sql : umkehren)
        db::Statement(d, sql).execute();
    tx.commit();
}

}  // namespace Bibliothek
