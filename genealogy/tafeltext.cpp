#include "tafeltext.h"

#include "datum.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ZIVIR1 {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString namensteil(QString t)
{
    return textzahl::trim(t.replace(u'_', u' '));
}

struct Marker {
    QString titelvor, titelnach, rufvor, rufnach;
};

QString marker(const QString& m)
{
    const QString t = textzahl::trim(m);
    return (t == QStringLiteral("<") || t == QStringLiteral(">")) ? QString() : t;
}

}  // namespace

struct Tafeltextvorrat::Impl {
    db::Database* db = nullptr;
    Impl* vorher = nullptr;
    std::map<const char*, std::unique_ptr<db::Statement>> abfragen;  // by their SQL text
    std::optional<Marker> marker;
};

namespace {

thread_local Tafeltextvorrat::Impl* vorrat = nullptr;

Tafeltextvorrat::Impl* vorrat_fuer(db::Database& db)
{
    return vorrat && vorrat->db == &db ? vorrat : nullptr;
}

// A look-up over `sql`: prepared once while a Tafeltextvorrat for the database lives (and reset
// when this use ends, so that no read stays open), else prepared for this use alone. A held
// statement is never used twice at once: no look-up of this file runs inside another of the same
// SQL.
class Abfrage {
public:
    Abfrage(db::Database& db, const char* sql)
    {
        if (Tafeltextvorrat::Impl* v = vorrat_fuer(db)) {
            std::unique_ptr<db::Statement>& st = v->abfragen[sql];
            if (!st)
                st = std::make_unique<db::Statement>(db, sql);
            s_ = st.get();
            gehalten_ = true;
        } else {
            s_ = &eigen_.emplace(db, sql);
        }
    }
    ~Abfrage()
    {
        if (gehalten_)
            s_->reset();
    }
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;
    db::Statement* operator->() const { return s_; }

private:
    std::optional<db::Statement> eigen_;
    db::Statement* s_ = nullptr;
    bool gehalten_ = false;
};

Marker marker_lesen_neu(db::Database& db)
{
    Marker m;
    try {
        db::Statement rs(db, "SELECT KzTitelvor, KzTitelnach, KzRufnamevor, KzRufnamenach FROM Version ORDER BY rowid");
        if (rs.step()) {
            m.titelvor = marker(rs.text(0));
            m.titelnach = marker(rs.text(1));
            m.rufvor = marker(rs.text(2));
            m.rufnach = marker(rs.text(3));
        }
    } catch (const db::Error&) {
        // no Version row or an older layout: no markers
    }
    return m;
}

Marker marker_lesen(db::Database& db)
{
    Tafeltextvorrat::Impl* v = vorrat_fuer(db);
    if (!v)
        return marker_lesen_neu(db);
    if (!v->marker)
        v->marker = marker_lesen_neu(db);
    return *v->marker;
}

void paare_umsetzen(QString& text, const QString& vor, const QString& nach, const QString& auf, const QString& zu)
{
    if (vor.isEmpty() || nach.isEmpty())
        return;
    if (vor != nach) {
        text.replace(vor, auf);
        text.replace(nach, zu);
        return;
    }
    QString neu;
    bool offen = false;
    qsizetype von = 0;
    for (qsizetype pos; (pos = text.indexOf(vor, von)) >= 0; von = pos + vor.size()) {
        neu += text.mid(von, pos - von) + (offen ? zu : auf);
        offen = !offen;
    }
    text = neu + text.mid(von);
}

// Leading whole number of a code ("8DEHO" -> 8); 0 without one.
int fuehrende_ganzzahl(const QString& code)
{
    const QString t = code.trimmed();
    qsizetype i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        minus = t[i++] == u'-';
    qint64 n = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && n < 100000000; ++i)
        n = n * 10 + (t[i].unicode() - u'0');
    return int(minus ? -n : n);
}

// Birth or death date text of a person box: unknown day or month as "__", empty for an unknown
// year; with luecken_entfernen the placeholders are dropped.
QString boxdatum(const db::Value& datum, const QString& maske, bool luecken_entfernen)
{
    if (datum.isNull())
        return QString();
    const double serial = datum.toDouble();
    if (Datum_aus_Serial(serial).year() == 4000)
        return QString();
    const QString t = Datum_anzeigen(serial, maske);
    return luecken_entfernen ? Datumluecken_entfernen(t) : t;
}

QString ortname(db::Database& db, qint64 ort)
{
    return textzahl::trim(Saetze::Orte::name(db, ort).value_or(QString()));
}

// Initials of the first names: every word's first character and "."; a leading call-name marker
// is passed over for the next character. Blanks between the words are kept.
QString initialen(const QString& vornamen, const QString& rufvor)
{
    QString ergebnis;
    const QStringList woerter = vornamen.split(u' ');
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        if (i > 0)
            ergebnis += u' ';
        const QString& w = woerter[i];
        if (w.isEmpty())
            continue;
        if (!rufvor.isEmpty() && rufvor.contains(w[0]) && w.size() > 1)
            ergebnis += w.mid(1, 1) + u'.';
        else
            ergebnis += w.left(1) + u'.';
    }
    return ergebnis;
}

// Name words of layout 8 with the tags of their name kinds.
QString namenworte(db::Database& db, qint64 person)
{
    QString ergebnis;
    Abfrage rs(db, "SELECT Ziel, Art, Stellung FROM Namen_DS WHERE Quelle = ?1 ORDER BY Stellung, rowid");
    rs->bind(1, person);
    Abfrage namen(db, "SELECT Namen FROM Namen WHERE Counter = ?1");
    while (rs->step()) {
        namen->bind(1, rs->value(0));
        const db::Value wort = namen->step() ? namen->value(0) : db::Value();
        namen->reset();
        if (wort.isNull())
            continue;
        const QString art = rs->text(1);
        QString auf, zu;
        if (!art.contains(u'D')) {
            if (art.contains(u'N') || art.contains(u'V')) {
                auf += QStringLiteral("<b>");
                zu += QStringLiteral("</b>");
            }
            if (art.contains(u'R')) {
                auf += QStringLiteral("<u>");
                zu += QStringLiteral("</u>");
            }
            if (art.contains(u'T')) {
                auf += QStringLiteral("<i>");
                zu += QStringLiteral("</i>");
            }
        }
        ergebnis += auf + textzahl::trim(wort.text()) + zu + u' ';
    }
    return ergebnis;
}

struct Personzeile {
    QString vnamen, nnamen, geburtsname, titel, listname, tafeltext, geburt_xx, sterbe_xx;
    db::Value geburtsdatum, sterbedatum;
};

std::optional<Personzeile> person_lesen(db::Database& db, qint64 person)
{
    Abfrage rs(db, "SELECT vnamen, nnamen, Geburtsname, Titel, listname, tafeltext, "
                   "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX FROM Daten WHERE Counter = ?1");
    rs->bind(1, person);
    if (!rs->step())
        return std::nullopt;
    Personzeile p;
    p.vnamen = rs->text(0);
    p.nnamen = rs->text(1);
    p.geburtsname = rs->text(2);  // Null counts as blank
    p.titel = rs->text(3);
    p.listname = rs->text(4);
    p.tafeltext = rs->text(5);
    p.geburtsdatum = rs->value(6);
    p.geburt_xx = rs->text(7);
    p.sterbedatum = rs->value(8);
    p.sterbe_xx = rs->text(9);
    return p;
}

// Events in which the person takes part as main or further person ("d" or "D"), by event number.
std::vector<qint64> eigene_ereignisse(db::Database& db, qint64 person)
{
    std::vector<qint64> ergebnis;
    Abfrage rs(db, "SELECT DISTINCT Ziel, Ursprung FROM Ereignis_DS WHERE Quelle = ?1 AND Ursprung = 'D' ORDER BY Ziel");
    rs->bind(1, person);
    while (rs->step()) {
        const QString u = rs->text(1);
        const qint64 z = rs->value(0).toInt();
        if ((u == QStringLiteral("d") || u == QStringLiteral("D")) && (ergebnis.empty() || ergebnis.back() != z))
            ergebnis.push_back(z);
    }
    return ergebnis;
}

QString partnertext(db::Database& db, qint64 partner, bool daten)
{
    const auto p = person_lesen(db, partner);
    if (!p)
        return QString();
    QString text = textzahl::trim(textzahl::trim(p->vnamen) + u' ' + textzahl::trim(p->nnamen)) + u' ' + textzahl::trim(p->titel);
    if (daten) {
        QString d = textzahl::mid(p->listname, 51);
        if (!textzahl::trim(d).isEmpty()) {
            d.replace(u'-', u'.');
            d.remove(QStringLiteral("__."));
            d.remove(QStringLiteral("__-"));
            d.replace(QChar(0x2020), u'+');  // the dagger of code page 1252 (byte 134)
            text += CrLf + d;
        }
    }
    return text;
}

// The block of marriages and spouses that follows the names and dates.
QString ehe_block(db::Database& db, qint64 person, bool daten, bool orte, bool ehepartner, bool hochzeiten, bool luecken)
{
    std::vector<qint64> partner;
    {
        Abfrage rs(db, "SELECT DISTINCT Ziel, Quelle FROM Daten_DS WHERE Art = 'E' AND "
                       "(Quelle = ?1 OR Ziel = ?1) ORDER BY Ziel, Quelle");
        rs->bind(1, person);
        Abfrage da(db, "SELECT 1 FROM Daten WHERE Counter = ?1");
        while (rs->step()) {
            const qint64 q = rs->value(1).toInt();
            const qint64 z = rs->value(0).toInt();
            const qint64 anderer = q == person ? z : q;
            da->bind(1, anderer);
            const bool vorhanden = da->step();
            da->reset();
            if (vorhanden)
                partner.push_back(anderer);
        }
    }

    struct Eintrag {
        QString datum, ort, partnertext;
    };
    std::vector<Eintrag> eintraege;
    if (hochzeiten) {
        Abfrage ev(db, "SELECT Art, datum_von, datum_von_xx, Ort FROM Ereignis WHERE Counter = ?1");
        Abfrage teil(db, "SELECT DISTINCT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 "
                         "AND Ursprung = 'D' ORDER BY Quelle, Ursprung");
        for (qint64 e : eigene_ereignisse(db, person)) {
            ev->reset();
            ev->bind(1, e);
            if (!ev->step() || ev->value(0).toInt() != 4)
                continue;
            std::optional<qint64> gatte;
            teil->reset();
            teil->bind(1, e);
            while (teil->step())
                if (teil->text(1) == QStringLiteral("d") && teil->value(0).toInt() != person) {
                    gatte = teil->value(0).toInt();
                    break;
                }
            if (!gatte)
                continue;
            std::erase(partner, *gatte);
            Eintrag eintrag;
            if (daten) {
                eintrag.datum = Datumluecken_entfernen(boxdatum(ev->value(1), ev->text(2), luecken));
                if (orte)
                    eintrag.ort = ortname(db, ev->value(3).toInt());
            }
            if (ehepartner)
                eintrag.partnertext = partnertext(db, *gatte, daten);
            eintraege.push_back(eintrag);
        }
    }
    if (ehepartner)
        for (qint64 p : partner)
            eintraege.push_back({QString(), QString(), partnertext(db, p, daten)});

    QString block;
    for (const Eintrag& e : eintraege) {
        if (!textzahl::trim(e.datum + u' ' + e.ort).isEmpty())
            block += CrLf + QStringLiteral("oo ") + e.datum + u' ' + e.ort + CrLf;
        else
            block += CrLf + QStringLiteral("oo ");
        block += e.partnertext;
    }
    return block;
}

// Template text for a box whose person is not (yet) in the database.
QString vorlage(int layout, const Tafelinhalt& f)
{
    const auto t = Sprachemodul::T;
    QString text = t(2180 + layout);
    if (f.daten) {
        const QString datum = CrLf + u'*' + t(2110) + (f.orte ? t(1070) : QString()) + (f.getrennt ? CrLf : QStringLiteral(" ")) +
                              u'+' + t(2110) + u' ' + (f.orte ? t(1070) : QString());
        if (text.contains(QStringLiteral("*+")))
            text.replace(QStringLiteral("*+"), datum + CrLf);
        else
            text += datum;
    }
    if (f.ehepartner)
        text += CrLf + t(2108);
    if (f.hochzeiten)
        text += CrLf + QStringLiteral("oo") + t(2110) + u' ' + t(1070);
    return text;
}

}  // namespace

Tafeltextvorrat::Tafeltextvorrat(db::Database& db) : d(std::make_unique<Impl>())
{
    d->db = &db;
    d->vorher = vorrat;
    vorrat = d.get();
}

Tafeltextvorrat::~Tafeltextvorrat()
{
    vorrat = d->vorher;
}

Tafelinhalt Textumfang_lesen(const QString& code)
{
    Tafelinhalt f;
    f.layout = fuehrende_ganzzahl(code);
    f.daten = code.contains(u'D');
    f.orte = code.contains(u'O');
    f.ehepartner = code.contains(u'E');
    f.hochzeiten = code.contains(u'H');
    f.getrennt = code.contains(u'#');
    return f;
}

QString Markierungen_umsetzen(const QString& text, const QString& titelvor, const QString& titelnach, const QString& rufvor,
                              const QString& rufnach)
{
    QString t = text;
    paare_umsetzen(t, marker(titelvor), marker(titelnach), QStringLiteral("<i>"), QStringLiteral("</i>"));
    paare_umsetzen(t, marker(rufvor), marker(rufnach), QStringLiteral("<u>"), QStringLiteral("</u>"));
    return t;
}

QString Rufnamen_zeigen(const QString& text, const QString& rufvor, const QString& rufnach)
{
    const QString vor = marker(rufvor), nach = marker(rufnach);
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

std::pair<QString, QString> Rufnamenmarker(db::Database& db)
{
    const Marker m = marker_lesen(db);
    return {m.rufvor, m.rufnach};
}

QString Rufnamen_zeigen(db::Database& db, const QString& text)
{
    const Marker m = marker_lesen(db);
    return Rufnamen_zeigen(text, m.rufvor, m.rufnach);
}

QString Tafeltext_bilden(db::Database& db, qint64 person, const Tafelinhalt& f, bool markup)
{
    const Marker m = marker_lesen(db);
    auto umsetzen = [&](const QString& t) {
        return markup ? Markierungen_umsetzen(t, m.titelvor, m.titelnach, m.rufvor, m.rufnach) : t;
    };

    const auto p = person_lesen(db, person);
    if (!p)
        return textzahl::trim(umsetzen(vorlage(f.layout, f)));
    if (!textzahl::trim(p->tafeltext).isEmpty())
        return textzahl::trim(umsetzen(p->tafeltext));

    const bool luecken = textzahl::trim(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"),
                                                   QStringLiteral("1"))) == QStringLiteral("1");
    const QString vn = namensteil(p->vnamen);
    const QString nn = namensteil(p->nnamen);
    const QString gn = namensteil(p->geburtsname);
    const QString titel = namensteil(p->titel);
    const QString F = markup && !vn.isEmpty() ? QStringLiteral("<b>") + vn + QStringLiteral("</b>") : vn;
    const QString S = markup && !nn.isEmpty() ? QStringLiteral("<b>") + nn + QStringLiteral("</b>") : nn;
    const QString BS = gn.isEmpty() ? S : gn;

    QString namen;
    bool bekannt = true;
    switch (f.layout) {
    case 0: namen = S; break;
    case 1: namen = initialen(vn, m.rufvor) + u' ' + S; break;
    case 2:
    case 6: namen = F + u' ' + S; break;
    case 3:
    case 7: namen = F + u' ' + BS; break;
    case 4: namen = F + u' ' + S + u' ' + titel; break;
    case 5: namen = F + u' ' + BS + u' ' + titel; break;
    case 8: namen = umsetzen(namenworte(db, person).replace(u'_', u' ')); break;  // imported words keep their markers
    default: bekannt = false; break;
    }

    QString datumblock;
    if (bekannt && f.daten) {
        QString geburt = boxdatum(p->geburtsdatum, p->geburt_xx, luecken);
        QString tod = boxdatum(p->sterbedatum, p->sterbe_xx, luecken);
        QString gebort, todort;
        if (f.orte) {
            const qint64 gd =
                p->geburtsdatum.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(p->geburtsdatum.toDouble()));
            const qint64 td = p->sterbedatum.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(p->sterbedatum.toDouble()));
            Abfrage ev(db, "SELECT Art, datum_von, Ort FROM Ereignis WHERE Counter = ?1");
            for (qint64 e : eigene_ereignisse(db, person)) {
                ev->reset();
                ev->bind(1, e);
                if (!ev->step())
                    continue;
                const int art = int(ev->value(0).toInt());
                const db::Value von = ev->value(1);
                const qint64 vd = von.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(von.toDouble()));
                if (art == 1 && vd == gd)
                    gebort = ortname(db, ev->value(2).toInt());
                else if (art == 5 && vd == td)
                    todort = ortname(db, ev->value(2).toInt());
            }
        }
        if (!geburt.isEmpty())
            geburt = textzahl::trim(u'*' + geburt + u' ' + gebort);
        if (!tod.isEmpty())
            tod = textzahl::trim(u'+' + tod + u' ' + todort);
        if (!geburt.isEmpty() && !tod.isEmpty())
            datumblock = CrLf + geburt + (f.getrennt ? CrLf : QStringLiteral(" ")) + tod;
        else if (!geburt.isEmpty() || !tod.isEmpty())
            datumblock = CrLf + geburt + tod;
    }

    QString text = namen + datumblock;
    if ((f.layout == 6 || f.layout == 7) && !titel.isEmpty())
        text += CrLf + titel;
    if (textzahl::trim(text).isEmpty()) {
        const QString ohne = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QStringLiteral("N.N."));
        text = textzahl::trim(ohne).isEmpty() ? QStringLiteral(" ") : ohne;
    }
    const QString block = ehe_block(db, person, f.daten, f.orte, f.ehepartner, f.hochzeiten, luecken);
    if (f.layout == 8)
        return textzahl::trim(text + umsetzen(block));
    return textzahl::trim(umsetzen(text + block));
}

QString Tafeltext_bilden(db::Database& db, qint64 person, int layout, bool daten, bool orte, bool ehepartner, bool hochzeiten,
                         bool markup, bool getrennt)
{
    return Tafeltext_bilden(db, person, Tafelinhalt{layout, daten, orte, ehepartner, hochzeiten, getrennt}, markup);
}

QString Tafeltext_holen(db::Database& db, const QString& kennung)
{
    // The tag grammar of the chart boxes: "|TU" followed by its value up to the next "|".
    QString code;
    const qsizetype pos = kennung.indexOf(QStringLiteral("|TU"));
    if (pos >= 0) {
        const qsizetype anfang = pos + 3;
        const qsizetype ende = kennung.indexOf(u'|', anfang);
        code = kennung.mid(anfang, ende < 0 ? -1 : ende - anfang);
    } else {
        code = INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), QStringLiteral("8DEHO"));
    }
    // Leading record number of the tag (optional "-" and digits).
    qsizetype i = kennung.startsWith(u'-') ? 1 : 0;
    qint64 person = 0;
    for (; i < kennung.size() && kennung[i] >= u'0' && kennung[i] <= u'9' && person < 100000000000000LL; ++i)
        person = person * 10 + (kennung[i].unicode() - u'0');
    if (kennung.startsWith(u'-'))
        person = -person;
    const QString text = Tafeltext_bilden(db, person, Textumfang_lesen(code), true);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace ZIVIR1
