#include "staging.h"

#include "anweisung.h"

#include "db/db.h"

#include <QFile>

#include <algorithm>
#include <mutex>
#include <memory>

namespace Gedcomimport {

QString vergleichsschluessel(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n).toString().toCaseFolded();
}

quint32 Staging::ablegen(QStringView s)
{
    const qsizetype n = s.size();
    if (n == 0)
        return 0;
    if (texte_.size() >= (size_t(1) << (32 - TextBits)))
        throw db::Error{db::ErrOverflow, QStringLiteral("The GEDCOM file is too large")};
    if (n > TextBlock) {
        texte_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(n)));
        std::copy(s.utf16(), s.utf16() + n, texte_.back().get());
        return quint32(texte_.size() - 1) << TextBits;
    }
    if (aktuell_ < 0 || frei_ + n > TextBlock) {
        texte_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(TextBlock)));
        aktuell_ = int(texte_.size() - 1);
        frei_ = 0;
    }
    std::copy(s.utf16(), s.utf16() + n, texte_[size_t(aktuell_)].get() + frei_);
    const quint32 off = (quint32(aktuell_) << TextBits) | quint32(frei_);
    frei_ += n;
    return off;
}

quint32 Staging::kurzAblegen(QStringView s)
{
    if (s.size() > 8 || s.startsWith(QLatin1Char('@')))
        return ablegen(s);
    const QString key = s.toString();
    auto it = kurz_.constFind(key);
    if (it != kurz_.constEnd())
        return *it;
    const quint32 off = ablegen(s);
    kurz_.insert(key, off);
    return off;
}

void Staging::anhaengen(qint32 counter, double nr, QStringView kennung, QStringView kennung2, QStringView text)
{
    GedZeile z;
    z.counter = counter;
    z.nr = nr;
    kennung = kennung.left(65535);
    kennung2 = kennung2.left(65535);
    z.kOff = kurzAblegen(kennung);
    z.kLen = quint16(kennung.size());
    z.k2Off = kurzAblegen(kennung2);
    z.k2Len = quint16(kennung2.size());
    z.tOff = ablegen(text);
    z.tLen = quint32(text.size());
    if ((size_t(anzahl_) & ZeilenMaske) == 0)
        zeilen_.push_back(std::make_unique<GedZeile[]>(ZeilenMaske + 1));
    zeile(anzahl_++) = z;
}

void Staging::indexBauen()
{
    index_.clear();
    for (int i = 0; i < size(); ++i) {
        const QStringView k = kennung(i);
        if (!k.startsWith(QLatin1Char('@')))
            continue;
        QString key = vergleichsschluessel(k) + QChar(1) + vergleichsschluessel(kennung2(i));
        if (!index_.contains(key))
            index_.insert(key, i);
    }
}

int Staging::suchen(QStringView kennung, QStringView typ) const
{
    if (!kennung.startsWith(QLatin1Char('@')))
        return -1;
    return index_.value(vergleichsschluessel(kennung) + QChar(1) + vergleichsschluessel(typ), -1);
}

int Staging::zeileVon(qint32 counter) const
{
    int a = 0, b = anzahl_;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if ((*this)[m].counter < counter)
            a = m + 1;
        else
            b = m;
    }
    return a < anzahl_ && (*this)[a].counter == counter ? a : -1;
}

void Staging::leeren()
{
    zeilen_.clear();
    anzahl_ = 0;
    texte_.clear();
    aktuell_ = -1;
    frei_ = 0;
    index_.clear();
    kurz_.clear();
}

void Staging::reservieren(size_t zeilen, qsizetype zeichen)
{
    zeilen_.reserve((zeilen >> ZeilenBits) + 1);
    texte_.reserve(size_t(zeichen / TextBlock) + 1);
}

namespace {

// One writer at a time: a new reading must not delete the file another thread still writes.
std::mutex& schreibsperre()
{
    static std::mutex m;
    return m;
}

// The staging database is a work file made anew by each reading: no journal safety needed.
void schnell(db::Database& d)
{
    pragma(d, "PRAGMA journal_mode=OFF");
    pragma(d, "PRAGMA synchronous=OFF");
    pragma(d, "PRAGMA cache_size=-4096");
    pragma(d, "PRAGMA threads=0");
}

QStringView feld255(QStringView s)
{
    return s.left(255);
}

}  // namespace

bool stagingSchreiben(const QString& vorlage, const QString& datei, const Staging& s)
{
    const std::lock_guard<std::mutex> sperre(schreibsperre());
    if (!QFile::exists(vorlage))
        return false;
    QFile::remove(datei);
    QFile::remove(datei + QStringLiteral("-wal"));
    QFile::remove(datei + QStringLiteral("-shm"));
    if (!QFile::copy(vorlage, datei))
        throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1 to %2").arg(vorlage, datei)};
    QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
    auto d = db::Database::open(datei);
    ohneBenachrichtigung(*d);
    schnell(*d);
    {
        db::Transaction t(*d);
        const QStringList indizes = indizesAbnehmen(*d, {QStringLiteral("GED")});
        {
        Anweisung ins(*d, "INSERT OR FAIL INTO GED (Counter, nr, Kennung, Kennung2, Text, kdtyp, kdnr) VALUES (?,?,?,?,?,?,?)");
        for (int i = 0; i < s.size(); ++i) {
            const GedZeile& z = s[i];
            ins.bind(1, qint64(z.counter))
                .bind(2, z.nr)
                .bind(3, feld255(s.kennung(i)))
                .bind(4, feld255(s.kennung2(i)))
                .bind(5, s.text(i))
                .bind(6, QStringView(u" "))
                .bind(7, qint64(0));
            ins.ausfuehren();
        }
        }
        indizesAnlegen(*d, indizes);
        t.commit();
    }
    d->close();
    return true;
}

Stagingschreiber::Stagingschreiber(QString vorlage, QString datei, std::shared_ptr<const Staging> s)
    : datei_(datei)
{
    t_ = std::thread([this, vorlage, datei, s] {
        try {
            ok_ = stagingSchreiben(vorlage, datei, *s);
            if (!ok_)
                fehler_ = QStringLiteral("Missing template ") + vorlage;
        } catch (const db::Error& e) {
            fehler_ = e.text;
        } catch (...) {
            fehler_ = QStringLiteral("Cannot write ") + datei;
        }
    });
}

Stagingschreiber::~Stagingschreiber()
{
    warten();
}

bool Stagingschreiber::warten(QString* fehler)
{
    if (t_.joinable())
        t_.join();
    if (fehler)
        *fehler = fehler_;
    return ok_;
}

Staging stagingLaden(const QString& datei)
{
    Staging s;
    auto d = db::Database::open(datei);
    Anweisung q(*d, "SELECT Counter, nr, Kennung, Kennung2, Text, kdtyp, kdnr FROM GED ORDER BY Counter");
    while (q.naechste()) {
        const QString k = q.text(2), k2 = q.text(3), t = q.text(4);
        s.anhaengen(qint32(q.ganz(0)), q.zahl(1), k, k2, t);
        GedZeile& z = s.zeile(s.size() - 1);
        const QString typ = q.text(5);
        z.kdtyp = typ.isEmpty() ? ' ' : char(typ[0].toLatin1());
        z.kdnr = qint32(q.ganz(6));
    }
    d->close();
    s.indexBauen();
    return s;
}

void stagingNummernSchreiben(const QString& datei, const Staging& s)
{
    const std::lock_guard<std::mutex> sperre(schreibsperre());
    auto d = db::Database::open(datei);
    schnell(*d);
    db::Transaction t(*d);
    d->execute(QStringLiteral("Update GED SET KDNR = 0 WHERE KDNR > 0 ;"));
    d->execute(QStringLiteral("Update GED SET kdtyp = ' ' WHERE kdtyp <> ' ' ;"));
    pragma(*d, "CREATE TEMP TABLE IF NOT EXISTS nummern (Counter INTEGER PRIMARY KEY, kdtyp TEXT, kdnr INTEGER)");
    pragma(*d, "DELETE FROM temp.nummern");
    {
        Anweisung ins(*d, "INSERT OR IGNORE INTO temp.nummern (Counter, kdtyp, kdnr) VALUES (?,?,?)");
        for (int i = 0; i < s.size(); ++i) {
            const GedZeile& z = s[i];
            if (z.nr != 0 || z.kdnr == 0)
                continue;
            ins.bind(1, qint64(z.counter)).bind(2, QString(QLatin1Char(z.kdtyp))).bind(3, qint64(z.kdnr));
            ins.ausfuehren();
        }
    }
    pragma(*d, "UPDATE GED SET kdtyp = n.kdtyp, kdnr = n.kdnr FROM temp.nummern AS n "
               "WHERE GED.Counter = n.Counter AND GED.nr = 0");
    t.commit();
    d->close();
}

}  // namespace Gedcomimport
