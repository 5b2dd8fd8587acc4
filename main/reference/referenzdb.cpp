#include "referenzdb.h"

#include "main/core/verknuepfung_auswahl.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/satz.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/ort_satz.h"
#include "base/schema_begleit.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace Referenzdb {

namespace {

db::Value jetzt()
{
    return db::Value(db::toSerial(QDateTime::currentDateTime()));
}

QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Only a file name, and only when that file lies in the program folder.
QString im_programmordner(const QString& name)
{
    const QString datei = QFileInfo(sys::toSlashes(textzahl::trim(name))).fileName();
    if (datei.isEmpty() || datei == QLatin1String(".") || datei == QLatin1String(".."))
        return {};
    const QString pfad = Programm::pfad(datei);
    return QFileInfo(sys::toSlashes(pfad)).isFile() ? pfad : QString();
}

// Whether kandidat lies on the parent chain of start in the family table (start included).
bool in_der_kette(db::Database& kd, const QString& tabelle, const QString& eltern, qint64 start, qint64 kandidat)
{
    QSet<qint64> gesehen;
    for (qint64 n = start; n != 0 && !gesehen.contains(n);) {
        if (n == kandidat)
            return true;
        gesehen.insert(n);
        n = Saetze::Satz::zahl(kd, tabelle, eltern, n);
    }
    return false;
}

// The family table that receives a kind's copies.
struct Ziel {
    QString tabelle, namenspalte, elternspalte;
};

// The parent-chain copy: walks from entry n up the reference's parents until a top-level entry,
// a missing entry or an entry seen before; each entry is found in the family table by its name
// (equal ignoring case), else created by `anlegen`; an existing one is refreshed by
// `auffrischen`. A family record without a parent gets the next record up the chain; an existing
// parent stays, and a link that would close a circle in the family table is left out.
Kopie kette(db::Database& bank, const Bankart& art, db::Database& kd, const Ziel& z, qint64 n,
            const std::function<qint64(const db::Dynaset& r)>& anlegen,
            const std::function<void(const db::Dynaset& r, qint64 f)>& auffrischen)
{
    Kopie k;
    db::Transaction tr(kd);
    QSet<qint64> gesehen;
    qint64 wartet = 0;
    for (qint64 w = n; w != 0;) {
        if (gesehen.contains(w)) {
            k.kreis = true;
            break;
        }
        gesehen.insert(w);
        auto r = bank.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(art.tabelle), {db::Value(w)});
        if (r->recordCount() == 0)
            break;
        r->moveFirst();
        const QString name = r->field(art.namenspalte).text();
        const std::optional<qint64> da = Saetze::Satz::erster_mit(kd, z.tabelle, z.namenspalte, db::Value(name));
        qint64 f = 0;
        if (!da) {
            f = anlegen(*r);
            k.neu.push_back(f);
        } else {
            f = *da;
            auffrischen(*r, f);
        }
        if (wartet != 0 && wartet != f && !in_der_kette(kd, z.tabelle, z.elternspalte, f, wartet) &&
            Saetze::Satz::zahl(kd, z.tabelle, z.elternspalte, wartet) == 0)
            Saetze::Satz::aendern(kd, z.tabelle, wartet, {{z.elternspalte, db::Value(f)}});
        if (k.erster == 0)
            k.erster = f;
        wartet = f;
        w = r->field(art.elternspalte).toInt();
    }
    tr.commit();
    return k;
}

}  // namespace

const Bankart& Orte()
{
    static const Bankart a{QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("OberOrt"), QStringLiteral("Orte")};
    return a;
}
const Bankart& Namen()
{
    static const Bankart a{QStringLiteral("Namen"), QStringLiteral("Namen"), QStringLiteral("Obername"), QStringLiteral("Namen")};
    return a;
}
const Bankart& Notizen()
{
    static const Bankart a{QStringLiteral("Referenz"), QStringLiteral("Name"), QStringLiteral("Oberreferenz"),
                           QStringLiteral("Notizen")};
    return a;
}
const Bankart& Adressen()
{
    static const Bankart a{QStringLiteral("Adressen"), QStringLiteral("Listenname"), QString(), QStringLiteral("Adressen")};
    return a;
}

bool Editiermodus(const QString& schluessel, bool editon)
{
    return editon && INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), schluessel, QStringLiteral("0")) ==
                         QLatin1String("1");
}

bool Editiermodus(const Bankart& art, bool editon)
{
    return Editiermodus(art.editierschluessel, editon);
}

QString Suchmuster(const QString& text, bool praefix)
{
    QString t = text;
    if (!praefix)
        return ZIVIR1::Suchmuster_bilden(t);
    t = textzahl::trim(t);
    if (!t.contains(u'*'))
        t += u'*';
    return t;
}

std::vector<Zeile> Liste(db::Database& bank, const Bankart& art, const QString& muster)
{
    std::vector<Zeile> z;
    auto r = bank.openDynaset(
        QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %1 LIKE ?1 ORDER BY %1, Counter").arg(art.namenspalte, art.tabelle),
        {db::Value(db::userPattern(textzahl::trim(muster)))});
    for (qint64 i = 0, n = r->recordCount(); i < n; ++i)
        z.push_back({r->valueAt(i, QStringLiteral("Counter")).toInt(), r->valueAt(i, art.namenspalte).text()});
    return z;
}

qint64 Erster_Treffer(db::Database& bank, const Bankart& art, const QString& text)
{
    try {
        return bank
            .scalar(
                QStringLiteral("SELECT Counter FROM %2 WHERE %1 LIKE ?1 ORDER BY %1, Counter").arg(art.namenspalte, art.tabelle),
                {db::Value(db::userPattern(textzahl::trim(text)) + u'*')})
            .toInt();
    } catch (const db::Error&) {
        return 0;
    }
}

QString Notizdatenbank_pfad()
{
    return im_programmordner(Sprachemodul::Text_holen(960));
}
QString Adressbank_pfad()
{
    return im_programmordner(SchemaBegleit::dateiname(SchemaBegleit::Datenbank::Adressen));
}

std::shared_ptr<db::Database> Bank_oeffnen(const QString& pfad)
{
    if (pfad.isEmpty())
        return nullptr;
    try {
        auto d = db::Database::open(pfad);
        return d && d->isOpen() ? d : nullptr;
    } catch (const db::Error&) {
        return nullptr;
    }
}

db::Value Spalte_lesen(const std::function<db::Value()>& lesen)
{
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            return lesen();
        } catch (const db::Error&) {
        }
    }
    return {};
}

// ---- Entries ------------------------------------------------------------------------------------------

void Eintrag_anlegen(db::Database& bank, const Bankart& art, qint64 n, const QString& name)
{
    if (&art == &Orte())
        Saetze::Orte::bank_anlegen(bank, n, textzahl::trim(name), jetzt().toDouble());
    else if (&art == &Namen())
        bank.execute(
            QStringLiteral("INSERT INTO Namen (Counter, Namen, Soundex, Vorkommen, Obername, Text, Namenstag, Ort, Referenz, "
                           "erfasst, geaendert) VALUES (?1, ?2, ?3, ' ', 0, ' ', '__-__', 0, 0, ?4, ?4)"),
            {db::Value(n), db::Value(name), db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(name))), jetzt()});
    else if (&art == &Notizen())
        Saetze::Notizen::bank_anlegen(bank, n, textzahl::trim(name), jetzt().toDouble());
    else
        bank.execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Memo, Adresse, erfasst, geaendert) VALUES (?1, "
                                    "?2, ' ', ' ', ?3, ?3)"),
                     {db::Value(n), db::Value(name), jetzt()});
}

void Name_schreiben(db::Database& bank, const Bankart& art, qint64 n, const QString& name)
{
    bank.execute(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(art.tabelle, art.namenspalte),
                 {db::Value(name), db::Value(n)});
}

bool Eintrag_vorhanden(db::Database& bank, const Bankart& art, qint64 n)
{
    return !bank.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE Counter = ?1").arg(art.tabelle), {db::Value(n)}).isNull();
}

std::unique_ptr<db::Dynaset> Eintrag_lesen(db::Database& bank, const Bankart& art, qint64 n)
{
    auto r = bank.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(art.tabelle), {db::Value(n)});
    if (r->recordCount() == 0)
        return nullptr;
    r->moveFirst();
    return r;
}

void Ortbild_setzen(db::Database& orte, qint64 n, const QString& bildfile)
{
    Saetze::Orte::bank_bild_setzen(orte, n, bildfile);
}

void Eintrag_loeschen(db::Database& bank, const Bankart& art, qint64 n)
{
    db::Transaction tr(bank);
    if (!art.elternspalte.isEmpty())
        bank.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = ?1").arg(art.tabelle, art.elternspalte), {db::Value(n)});
    bank.execute(QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(art.tabelle), {db::Value(n)});
    tr.commit();
}

void Ort_speichern(db::Database& orte, qint64 n, const QString& memo, const QString& bildpfad, const QString& bildtext)
{
    const QString datei =
        textzahl::trim(bildpfad).isEmpty() ? QStringLiteral(" ") : QFileInfo(sys::toSlashes(textzahl::trim(bildpfad))).fileName();
    Saetze::Orte::bank_speichern(orte, n, memo, datei, rtrim(bildtext) + u' ', jetzt().toDouble());
}

void Name_speichern(db::Database& namen, qint64 n, const QString& name, const QString& vorkommen, const QString& namenstag,
                    const QString& text)
{
    namen.execute(
        QStringLiteral("UPDATE Namen SET Namen = ?1, Soundex = ?2, Vorkommen = ?3, Namenstag = ?4, Referenz = 0, Text = ?5, "
                       "geaendert = ?6, Ort = 0 WHERE Counter = ?7"),
        {db::Value(name), db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(name))), db::Value(vorkommen),
         db::Value(namenstag), db::Value(text), jetzt(), db::Value(n)});
}

void Notiz_speichern(db::Database& notizen, qint64 n, const QString& memo)
{
    Saetze::Notizen::bank_speichern(notizen, n, memo, jetzt().toDouble());
}

QString Namenstag_anzeigen(const QString& gespeichert)
{
    const QString t = gespeichert.left(5).leftJustified(5, u'_');
    return t.right(2) + u'/' + t.left(2);
}

QString Namenstag_speichern(const QString& box)
{
    QString t = box;
    t.replace(u' ', u'_');
    if (textzahl::trim(QString(t).remove(u'_').remove(u'/')).isEmpty())
        return QStringLiteral("__-__");
    t = t.leftJustified(5, u'_');
    return t.right(2) + u'-' + t.left(2);
}

// ---- Copies -------------------------------------------------------------------------------------------

Kopie Ort_kopieren(db::Database& orte, db::Database& kd, qint64 n, const QString& bilderordner, qint64 marker)
{
    const auto anlegen = [&](const db::Dynaset& r) {
        const qint64 f = Datensatz::naechster_Counter(kd, QStringLiteral("Ort"));
        const QString name = r.field(QStringLiteral("Name")).text();
        const db::Value memo = r.field(QStringLiteral("Memo"));
        qint64 bild = 0;
        const QString datei = r.field(QStringLiteral("Bildfile")).text();
        if (!textzahl::trim(datei).isEmpty() && textzahl::trim(datei) != QLatin1String("Kein Bild")) {
            const QString text = rtrim(r.field(QStringLiteral("Bildtext")).text()) + u' ';
            const std::optional<qint64> da = Saetze::Satz::erster_mit(kd, Saetze::tabelle(Saetze::Satzart::Bild),
                                                                      QStringLiteral("bildfile"), db::Value(datei));
            if (!da) {
                const QString pfad = Dateienmodul::Datei_suchen(datei, bilderordner, 0);
                bild = Datensatz::naechster_Counter(kd, QStringLiteral("Bilder"));
                const db::Value stand = jetzt();
                Saetze::Satz::anlegen(kd, Saetze::Satzart::Bild, bild,
                                      {{QStringLiteral("bildpfad"), db::Value(Dateienmodul::Verzeichnis_von_Pfad(pfad))},
                                       {QStringLiteral("bildfile"), db::Value(datei)},
                                       {QStringLiteral("MCIpfad"), db::Value(QStringLiteral(" "))},
                                       {QStringLiteral("MCIfile"), db::Value(QStringLiteral(" "))},
                                       {QStringLiteral("Listentext"), db::Value(datei)},
                                       {QStringLiteral("bildtext"), db::Value(text)},
                                       {QStringLiteral("MCItext"), db::Value(QStringLiteral(" "))},
                                       {QStringLiteral("Datum"), db::Value(767011)},
                                       {QStringLiteral("ca"), db::Value(QStringLiteral("     "))},
                                       {QStringLiteral("datum_xx"), db::Value(QStringLiteral("XXX_______"))},
                                       {QStringLiteral("erfasst"), stand},
                                       {QStringLiteral("geaendert"), stand},
                                       {QStringLiteral("marker"), db::Value(marker)},
                                       {QStringLiteral("Referenz"), db::Value(0)}});
            } else {
                bild = *da;
                Saetze::Satz::aendern(kd, Saetze::Satzart::Bild, bild, {{QStringLiteral("bildtext"), db::Value(text)}});
            }
        }
        Saetze::Ort o;
        o.nummer = f;
        o.name = name;
        o.soundex = Soundexmodul::Soundex_bilden(name);
        o.memo = memo.isNull() ? QStringLiteral(" ") : memo.text();
        o.erfasst = o.geaendert = jetzt().toDouble();
        o.bild = bild;
        Saetze::Orte::einfuegen(kd, o);
        return f;
    };
    const auto auffrischen = [&](const db::Dynaset& r, qint64 f) {
        const db::Value memo = r.field(QStringLiteral("Memo"));
        if (std::optional<Saetze::Ort> o = Saetze::Orte::lesen(kd, f)) {
            o->memo = memo.isNull() ? QStringLiteral(" ") : memo.text();
            o->geaendert = jetzt().toDouble();
            o->markierung = 0;
            Saetze::Orte::speichern(kd, *o);
        }
    };
    Kopie k = kette(orte, Orte(), kd, Ziel{QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Oberort")}, n, anlegen,
                    auffrischen);
    return k;
}

Kopie Notiz_kopieren(db::Database& notizen, db::Database& kd, qint64 n)
{
    const auto anlegen = [&](const db::Dynaset& r) {
        const qint64 f = Datensatz::naechster_Counter(kd, QStringLiteral("Referenz"));
        const db::Value memo = r.field(QStringLiteral("Memo"));
        Saetze::Notiz notiz;
        notiz.nummer = f;
        notiz.name = r.field(QStringLiteral("Name")).text();
        notiz.memo = memo.isNull() ? QStringLiteral(" ") : memo.text();
        notiz.erfasst = notiz.geaendert = jetzt().toDouble();
        notiz.marker = 1;
        Saetze::Notizen::einfuegen(kd, notiz);
        return f;
    };
    const auto auffrischen = [&](const db::Dynaset& r, qint64 f) {
        const db::Value memo = r.field(QStringLiteral("Memo"));
        if (std::optional<Saetze::Notiz> notiz = Saetze::Notizen::lesen(kd, f)) {
            notiz->memo = memo.isNull() ? QStringLiteral(" ") : memo.text();
            notiz->geaendert = jetzt().toDouble();
            notiz->markierung = 0;
            Saetze::Notizen::speichern(kd, *notiz);
        }
    };
    Kopie k =
        kette(notizen, Notizen(), kd, Ziel{QStringLiteral("Referenz"), QStringLiteral("Name"), QStringLiteral("Oberreferenz")}, n,
              anlegen, auffrischen);
    return k;
}

qint64 Name_kopieren(qint64 n)
{
    auto& o = Datenbankmodul::offen();
    if (!o.offen() || !o.namenDb)
        return 0;
    db::Database& namen = *o.namenDb;
    db::Database& kd = *o.kd;
    const QString name = namen.scalar(QStringLiteral("SELECT Namen FROM Namen WHERE Counter = ?1"), {db::Value(n)}).text();
    if (n == 0 || textzahl::trim(name).isEmpty())
        return 0;
    // Whether the chain ends at a top-level name: the name copy stops with an error at a circle or
    // a missing parent, and what it copied up to there stays.
    bool heil = true;
    QSet<qint64> gesehen;
    for (qint64 w = n; w != 0;) {
        if (gesehen.contains(w)) {
            heil = false;
            break;
        }
        gesehen.insert(w);
        const db::Value eltern = namen.scalar(QStringLiteral("SELECT Obername FROM Namen WHERE Counter = ?1"), {db::Value(w)});
        if (eltern.isNull() && w != n) {
            heil = false;
            break;
        }
        w = eltern.toInt();
    }
    {
        db::Transaction tr(kd);
        try {
            ZIVIR1::Namen_kopieren(n);
        } catch (const db::Error&) {
            if (heil)
                throw;
        }
        tr.commit();
    }
    return Saetze::Satz::erster_mit(kd, Saetze::tabelle(Saetze::Satzart::Name), QStringLiteral("Namen"), db::Value(name))
        .value_or(0);
}

// ---- Address bank -------------------------------------------------------------------------------------

std::vector<Zeile> Adressen_suchen(db::Database& bank, const QString& muster, const QString& art, const QString& land)
{
    QString sql = QStringLiteral("SELECT Counter, Listenname FROM Adressen WHERE (Listenname LIKE ?1 OR Gebiet LIKE ?1)");
    std::vector<db::Value> werte{db::Value(db::userPattern(textzahl::trim(muster)))};
    if (!textzahl::trim(art).isEmpty()) {
        werte.emplace_back(textzahl::trim(art) + u' ');
        sql += QStringLiteral(" AND Art = ?%1").arg(werte.size());
    }
    if (!textzahl::trim(land).isEmpty()) {
        // The country is stored with one trailing blank, the pattern matches it with or without.
        werte.emplace_back(db::userPattern(textzahl::trim(land)));
        werte.emplace_back(db::userPattern(textzahl::trim(land)) + u' ');
        sql += QStringLiteral(" AND (Land LIKE ?%1 OR Land LIKE ?%2)").arg(werte.size() - 1).arg(werte.size());
    }
    sql += QStringLiteral(" ORDER BY Listenname, Counter");
    std::vector<Zeile> z;
    auto r = bank.openDynaset(sql, werte);
    for (qint64 i = 0, n = r->recordCount(); i < n; ++i)
        z.push_back({r->valueAt(i, QStringLiteral("Counter")).toInt(), r->valueAt(i, QStringLiteral("Listenname")).text()});
    return z;
}

QStringList Adresswerte(db::Database& bank, const QString& spalte)
{
    QStringList w;
    try {
        auto r = bank.openDynaset(QStringLiteral("SELECT DISTINCT %1 FROM Adressen ORDER BY %1").arg(spalte));
        for (qint64 i = 0, n = r->recordCount(); i < n; ++i) {
            const QString t = textzahl::trim(r->valueAt(i, spalte).text());
            if (!t.isEmpty() && !w.contains(t, Qt::CaseInsensitive))
                w << t;
        }
    } catch (const db::Error&) {
    }
    return w;
}

void Adresse_speichern(db::Database& bank, qint64 n, const Adressfelder& f)
{
    const auto feld = [](const QString& s) { return db::Value(textzahl::trim(s.left(254)) + u' '); };
    bank.execute(QStringLiteral("UPDATE Adressen SET Listenname = ?1, Adresse = ?2, Memo = ?3, Art = ?4, Gebiet = ?5, Land = ?6 "
                                "WHERE Counter = ?7"),
                 {db::Value(f.listenname + u' '), db::Value(f.adresse), db::Value(f.memo), feld(f.art),
                  db::Value(textzahl::trim(f.gebiet) + u' '), feld(f.land), db::Value(n)});
}

Adresskopie Adresse_kopieren(db::Database& bank, db::Database& kd, qint64 n)
{
    auto r = bank.openDynaset(QStringLiteral("SELECT * FROM Adressen WHERE Counter = ?1"), {db::Value(n)});
    if (n == 0 || r->recordCount() == 0)
        return Adresskopie::Keine;
    r->moveFirst();
    const db::Value name = r->field(QStringLiteral("Listenname"));
    if (Saetze::Satz::erster_mit(kd, Saetze::tabelle(Saetze::Satzart::Adresse), QStringLiteral("Listenname"), name))
        return Adresskopie::Vorhanden;
    const auto text = [&](const char* s) {
        const db::Value v = r->field(QString::fromLatin1(s));
        return v.isNull() ? db::Value(QStringLiteral(" ")) : v;
    };
    db::Transaction tr(kd);
    const qint64 f = Datensatz::naechster_Counter(kd, QStringLiteral("Adressen"));
    const db::Value stand = jetzt();
    Saetze::Satz::anlegen(kd, Saetze::Satzart::Adresse, f,
                          {{QStringLiteral("Listenname"), name},
                           {QStringLiteral("Memo"), text("Memo")},
                           {QStringLiteral("Adresse"), text("Adresse")},
                           {QStringLiteral("erfasst"), stand},
                           {QStringLiteral("geaendert"), stand},
                           {QStringLiteral("markierung"), db::Value(0)}});
    tr.commit();
    return Adresskopie::Kopiert;
}

}  // namespace Referenzdb
