#include "namenszeichen.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <tuple>

namespace Saetze {

std::optional<Namenszeichen> namenszeichen(db::Database& kd)
{
    db::Statement q(kd, "SELECT KzRufnamevor, KzRufnamenach, KzTitelvor, KzTitelnach, KzGeburtsnamevor, KzGeburtsnamenach "
                        "FROM Version ORDER BY rowid LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return Namenszeichen{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)};
}

std::optional<Namensbreiten> namensbreiten(db::Database& kd)
{
    db::Statement q(kd, "SELECT Vornamen_Laenge, Nachnamen_Laenge FROM Version ORDER BY rowid LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return Namensbreiten{q.value(0).toInt(), q.value(1).toInt()};
}

QString rufmarker(const QString& m)
{
    const QString t = m.trimmed();
    return (t == QStringLiteral("<") || t == QStringLiteral(">")) ? QString() : t;
}

QString ohne_rufmarker(const QString& text, const QString& rufvor, const QString& rufnach)
{
    const QString vor = rufmarker(rufvor), nach = rufmarker(rufnach);
    if (vor.isEmpty() && nach.isEmpty())
        return text;
    QString aus;
    aus.reserve(text.size());
    qsizetype offen = 0;  // markers taken out and not yet made up by blanks
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        if (!vor.isEmpty() && rest.startsWith(vor)) {
            offen += vor.size();
            i += vor.size();
            continue;
        }
        if (!nach.isEmpty() && rest.startsWith(nach)) {
            offen += nach.size();
            i += nach.size();
            continue;
        }
        if (offen > 0 && rest.startsWith(QLatin1String("  "))) {
            aus += QString(offen, u' ');
            offen = 0;
        }
        aus += text.at(i);
        ++i;
    }
    return aus;
}

std::pair<QString, QString> rufnamenmarker(db::Database& kd)
{
    try {
        if (const std::optional<Namenszeichen> z = namenszeichen(kd))
            return {rufmarker(z->rufvor), rufmarker(z->rufnach)};
    } catch (const db::Error&) {
        // no Version row or an older layout: no markers
    }
    return {};
}

Listenanzeige listenanzeige(db::Database& kd)
{
    Listenanzeige a;
    std::tie(a.rufvor, a.rufnach) = rufnamenmarker(kd);
    try {
        if (const std::optional<Namensbreiten> b = namensbreiten(kd)) {
            a.vornamen = int(std::clamp<qint64>(b->vornamen, 0, 255));
            a.nachnamen = int(std::clamp<qint64>(b->nachnamen, 0, 255));
        }
    } catch (const db::Error&) {
        // an older layout without widths: the markers only
    }
    return a;
}

QString namensspalte(QString t)
{
    t.replace(u'_', u' ');
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    return t;
}

namespace {

// Whether the list name's surname column starts with the stored surname or birth name: then its
// next column holds the given names (a person without either has them in front).
bool mit_vornamenspalte(const Listennamen& n, const QString& kopf)
{
    const QString spalte = QString(kopf).replace(u'_', u' ');
    for (const QString& t : {n.nnamen.trimmed(), n.geburtsname.trimmed()})
        if (!t.isEmpty())
            return spalte.startsWith(QString(t).replace(u'_', u' ').left(kopf.size() - 1));
    return false;
}

}  // namespace

QString listname_zeigen(const Listennamen& n, const Listenanzeige& a)
{
    const int vn = a.vornamen, nn = a.nachnamen;
    const QString& l = n.listname;
    if (vn <= 0 || nn <= 0 || l.size() < vn + nn)
        return ohne_rufmarker(l, a.rufvor, a.rufnach);
    QString kopf = l.left(nn);
    if (!mit_vornamenspalte(n, kopf))
        return listname_zeigen(l, a);
    // The surname column whole when the stored one is its start (cut at its width).
    const QString ganz = namensspalte(n.nnamen + u' ' + n.geburtsname + u' ' + n.titel).trimmed();
    if (ganz.size() > nn - 1 && ganz.startsWith(namensspalte(kopf).trimmed()))
        kopf = ganz + u' ';
    // The given names whole: a long one moves the dates of its own row only.
    const QString vornamen = ohne_rufmarker(n.vnamen, a.rufvor, a.rufnach).simplified();
    return kopf + vornamen.leftJustified(vn - 1) + u' ' + l.mid(vn + nn);
}

QString listname_zeigen(const QString& l, const Listenanzeige& a)
{
    const int block = a.vornamen + a.nachnamen;
    if (a.vornamen <= 0 || a.nachnamen <= 0 || l.size() < block)
        return ohne_rufmarker(l, a.rufvor, a.rufnach);
    return ohne_rufmarker(l.left(block), a.rufvor, a.rufnach).leftJustified(block) + l.mid(block);
}

QString listennamenspalten()
{
    return QStringLiteral("vnamen, nnamen, Geburtsname, Titel");
}

namespace {

// The markers a list name's order leaves out, as the Version row names them.
constexpr const char* kOrdnungsmarker[] = {"KzRufnamevor", "KzRufnamenach", "KzGeburtsnamevor", "KzGeburtsnamenach"};

}  // namespace

QString listname_ordnung(const QString& spalte)
{
    // The first Version row, as a table scan reads it; no ORDER BY inside, so that the query's own
    // ORDER BY is the last one in its text; CHAR() is the empty text, so the query holds no quote.
    QString t = spalte;
    for (const char* m : kOrdnungsmarker)
        t = QStringLiteral("REPLACE(%1, COALESCE((SELECT TRIM(%2) FROM Version LIMIT 1), CHAR()), CHAR())")
                .arg(t, QLatin1String(m));
    return t + QStringLiteral(" COLLATE KDTEXT");
}

Listnamensordnung::Listnamensordnung(db::Database& kd)
{
    QStringList spalten;
    for (const char* m : kOrdnungsmarker)
        spalten << QStringLiteral("COALESCE((SELECT TRIM(%1) FROM Version LIMIT 1), CHAR())").arg(QLatin1String(m));
    db::Statement q(kd, QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")));
    if (q.step())
        for (int i = 0; i < spalten.size(); ++i)
            marker_.emplace_back(q.utf8(i));
}

void Listnamensordnung::dazu(qint64 nummer, std::optional<std::string_view> listname)
{
    if (!listname) {
        ohne_namen_.push_back(nummer);
        return;
    }
    // Each marker taken out in turn, as REPLACE does: bytewise, left to right.
    std::string_view t = *listname;
    for (const std::string& m : marker_) {
        if (m.empty() || t.find(m) == std::string_view::npos)
            continue;
        std::string aus;
        aus.reserve(t.size());
        for (size_t i = 0;;) {
            const size_t f = t.find(m, i);
            aus.append(t.substr(i, f == std::string_view::npos ? std::string_view::npos : f - i));
            if (f == std::string_view::npos)
                break;
            i = f + m.size();
        }
        ohne_ = std::move(aus);
        t = ohne_;
    }
    const size_t von = schluessel_.size();
    db::sortKeyUtf8(t.data(), t.size(), schluessel_);
    zeilen_.push_back({0, von, std::uint32_t(schluessel_.size() - von), nummer});
}

// Sorts by the keys' eight bytes from tiefe on, then each run of equal bytes by the next eight,
// so that the comparisons read the words in the rows and each key is read once a depth. A key
// holds one 0 byte: keys equal in a word in which both end are equal, and go by number.
void Listnamensordnung::ordnen(std::string_view alle, Zeile* a, Zeile* e, size_t tiefe)
{
    for (Zeile* z = a; z != e; ++z) {
        std::uint64_t w = 0;
        for (size_t i = tiefe; i < tiefe + 8; ++i)
            w = (w << 8) | (i < z->laenge ? std::uint8_t(alle[z->von + i]) : 0u);
        z->wort = w;
    }
    std::sort(a, e, [](const Zeile& x, const Zeile& y) { return x.wort < y.wort; });
    for (Zeile* lauf = a; lauf != e;) {
        Zeile* ende = lauf;
        bool weiter = false;
        for (; ende != e && ende->wort == lauf->wort; ++ende)
            weiter = weiter || ende->laenge > tiefe + 8;
        if (ende - lauf > 1) {
            if (weiter)
                ordnen(alle, lauf, ende, tiefe + 8);
            else
                std::sort(lauf, ende, [](const Zeile& x, const Zeile& y) { return x.nummer < y.nummer; });
        }
        lauf = ende;
    }
}

std::vector<qint64> Listnamensordnung::nummern()
{
    std::vector<qint64> r = std::move(ohne_namen_);
    std::sort(r.begin(), r.end());
    ordnen(schluessel_, zeilen_.data(), zeilen_.data() + zeilen_.size(), 0);
    r.reserve(r.size() + zeilen_.size());
    for (const Zeile& z : zeilen_)
        r.push_back(z.nummer);
    zeilen_.clear();
    schluessel_.clear();
    ohne_namen_.clear();
    return r;
}

}  // namespace Saetze
