// The run: its stages in order, in one transaction on a work file that takes the target's name
// when complete. What each kind of record writes is in a file of its own (see lauf_intern.h).
#include "lauf.h"

#include "lauf_intern.h"
#include "vorbereiter.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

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
    int n =
        INI::ini_lesen(programmIni, QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum"), QStringLiteral("30"))
            .trimmed()
            .toInt(&ok);
    o.generationenzeitraum = ok ? n : 30;
    n = INI::ini_lesen(programmIni, QStringLiteral("Ereignisse"), QStringLiteral("Lebenserwartung"), QStringLiteral("80"))
            .trimmed()
            .toInt(&ok);
    o.lebenserwartung = ok ? n : 80;
    o.ohneNamen = INI::ini_lesen(programmIni, QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QStringLiteral("N.N."));
    o.marker = INI::neue_markieren(programmIni);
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
    const QByteArray zeile = (QDir::toNativeSeparators(ex.filePath(datenbankname)) + QStringLiteral("\r\n")).toUtf8();
    // (filePath keeps a full path as it is)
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

// ---- work files ----

namespace {

// The lock a run into the target holds from its start to its end, beside the target. Runs learn
// of each other through it alone: none opens another run's work file.
QString sperrpfad(const QDir& ordner, const QString& zielname)
{
    return ordner.filePath(QStringLiteral("~") + zielname + QStringLiteral(".lock"));
}

void sperreEinrichten(QLockFile& l)
{
    // only a run whose program has ended lets go of it, however long the run takes
    l.setStaleLockTime(0);
}

// The targets a work file "~<target>.tmp" or "~<target>.XXXXXX.tmp" may be made for.
QStringList zieleVon(const QString& arbeitsdatei)
{
    QString rest = arbeitsdatei.mid(1);
    rest.chop(4);
    QStringList ziele{rest};
    const qsizetype punkt = rest.lastIndexOf(u'.');
    if (punkt > 0 && rest.size() - punkt == 7)
        ziele << rest.left(punkt);
    return ziele;
}

}  // namespace

void arbeitsdateienEntfernen(const QString& importordner)
{
    const QDir ordner(importordner);
    for (const QString& name : ordner.entryList({QStringLiteral("~*.tmp")}, QDir::Files | QDir::Hidden)) {
        const QString pfad = ordner.filePath(name);
        // the work file of a run still going on stays: its lock is held
        bool gehalten = false, gesperrt = false;
        std::vector<std::unique_ptr<QLockFile>> sperren;
        for (const QString& ziel : zieleVon(name)) {
            const QString s = sperrpfad(ordner, ziel);
            if (!QFileInfo::exists(s))
                continue;
            gesperrt = true;
            auto l = std::make_unique<QLockFile>(s);
            sperreEinrichten(*l);
            if (!l->tryLock(0))
                gehalten = true;
            sperren.push_back(std::move(l));
        }
        // a work file without a lock is an older version's, held open by its engine while it runs
        if (!gesperrt) {
            gehalten = true;
            try {
                gehalten = db::isHeldOpen(pfad);
            } catch (const db::Error&) {
            }
        }
        if (gehalten)
            continue;
        for (const char* e : {"", "-wal", "-shm", "-journal"})
            QFile::remove(pfad + QString::fromLatin1(e));
    }
    // the locks that runs ended before their end left
    for (const QString& name : ordner.entryList({QStringLiteral("~*.lock")}, QDir::Files | QDir::Hidden)) {
        QLockFile l(ordner.filePath(name));
        sperreEinrichten(l);
        if (l.tryLock(0))
            l.unlock();
    }
}

// ---- the run ----

namespace intern {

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

double Lauf::aenderung(int j) const
{
    // "17 MAR 2013", its time "10:08:59" after it (an _UPD line) or on a TIME line below
    QString datum, zeit;
    if (tagGleich(s_.kennung(j), u"CHAN")) {
        for (int k = j + 1; k < s_.size() && s_.nr(k) > s_.nr(j) && s_.nr(k) != 0; ++k)
            if (tagGleich(s_.kennung(k), u"DATE") && s_.nr(k) == s_.nr(j) + 1)
                datum = s_.text(k).trimmed().toString();
            else if (tagGleich(s_.kennung(k), u"TIME") && !datum.isEmpty() && zeit.isEmpty())
                zeit = s_.text(k).trimmed().toString();
    } else {
        datum = s_.text(j).trimmed().toString();
    }
    static const QRegularExpression teile(
        QStringLiteral("^(\\d{1,2} [A-Za-z]{3} \\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?"));
    const QRegularExpressionMatch m = teile.match(datum.simplified());
    if (!m.hasMatch())
        return 0;
    const Datumsangabe a = datumLesen(m.captured(1));
    if (!a.genau || a.vonXX != u"__________" || a.von >= KeinDatum)
        return 0;
    int h = 0, min = 0, sek = 0;
    static const QRegularExpression uhr(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?"));
    if (m.capturedLength(2) > 0) {
        h = m.captured(2).toInt(), min = m.captured(3).toInt(), sek = m.captured(4).toInt();
    } else if (const QRegularExpressionMatch u = uhr.match(zeit); u.hasMatch()) {
        h = u.captured(1).toInt(), min = u.captured(2).toInt(), sek = u.captured(3).toInt();
    }
    if (h > 23 || min > 59 || sek > 59)
        h = min = sek = 0;
    return a.von + (h * 3600 + min * 60 + sek) / 86400.0;
}

void Lauf::melden(const QString& art, const QString& t)
{
    auto it = meldungen_.find(art);
    if (it == meldungen_.end()) {
        it = meldungen_.insert(art, {});
        meldungsarten_ << art;
    }
    if (++it->anzahl <= 20) {
        r_.protokoll << t;
        it->erste << t;
    }
}

void Lauf::artenIndexBauen()
{
    artIndex_.clear();
    for (size_t k = o_.ereignisarten.size(); k-- > 0;) {
        const QString key = vergleichsschluessel(o_.ereignisarten[k].gedtag);
        if (!key.isEmpty())
            artIndex_.insert(key, int(k));  // the first kind of a tag wins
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

void Lauf::verweis(Linkmenge& schon, int i, qint64 quelle, char aq, int z)
{
    if (z == -2)
        z = s_.suchen(s_.kennung2(i), s_.kennung(i));
    // no record, or one the import made nothing of (a link to it would point nowhere)
    if (z < 0 || s_[z].kdtyp == ' ' || s_[z].kdnr <= 0) {
        fehlenderVerweis(i);
        return;
    }
    linkEinmal(schon, quelle, aq, s_[z].kdnr, s_[z].kdtyp);
}

void Lauf::fehlenderVerweis(int i)
{
    // A record under that pointer of another type is there: the import passes it over.
    const int z = kopfZeilen_.value(s_.kennung2(i).toString().toCaseFolded(), -1);
    if (z >= 0) {
        static const QStringList importiert{QStringLiteral("INDI"), QStringLiteral("FAM"),  QStringLiteral("SOUR"),
                                            QStringLiteral("NOTE"), QStringLiteral("PLAC"), QStringLiteral("ADDR"),
                                            QStringLiteral("SUBM"), QStringLiteral("AUTH")};
        const QString typ = s_.kennung2(z).toString().trimmed();
        melden(QStringLiteral("Nicht importiert"),
               QStringLiteral("Zeile %1: %2 %3 verweist auf einen Datensatz der Art %4, %5")
                   .arg(s_.dateizeile(i))
                   .arg(s_.kennung(i).toString(), s_.kennung2(i).toString(), typ,
                        importiert.contains(typ, Qt::CaseInsensitive) ? QStringLiteral("der Verweis wird nicht übernommen")
                                                                      : QStringLiteral("die nicht importiert wird")));
        return;
    }
    melden(QStringLiteral("Verweis ") + s_.kennung(i).toString(),
           QStringLiteral("Zeile %1: Verweis auf einen fehlenden Datensatz %2 %3")
               .arg(s_.dateizeile(i))
               .arg(s_.kennung(i).toString(), s_.kennung2(i).toString()));
}

Lauf::Koepfe Lauf::koepfe() const
{
    // the lists a record type's heads go to
    struct Kopfart {
        QLatin1StringView typ;
        std::vector<int> Koepfe::*liste;
        std::vector<int> Koepfe::*auch = nullptr;
    };
    static const Kopfart arten[] = {
        {QLatin1StringView("INDI"), &Koepfe::personen}, {QLatin1StringView("FAM"), &Koepfe::familien},
        {QLatin1StringView("SOUR"), &Koepfe::quellen},  {QLatin1StringView("NOTE"), &Koepfe::notizen},
        {QLatin1StringView("PLAC"), &Koepfe::orte},     {QLatin1StringView("ADDR"), &Koepfe::adressen, &Koepfe::nurAdressen},
        {QLatin1StringView("SUBM"), &Koepfe::adressen}, {QLatin1StringView("AUTH"), &Koepfe::adressen},
    };
    Koepfe k;
    for (int i = 0; i < s_.size(); ++i) {
        if (s_.nr(i) != 0 || s_[i].kLen == 0 || s_[i].k2Len == 0)
            continue;
        // the record type without trailing blanks and case
        QStringView k2 = s_.kennung2(i);
        while (!k2.isEmpty() && k2.back() == QLatin1Char(' '))
            k2.chop(1);
        for (const Kopfart& a : arten)
            if (k2.compare(a.typ, Qt::CaseInsensitive) == 0) {
                (k.*a.liste).push_back(i);
                if (a.auch)
                    (k.*a.auch).push_back(i);
                break;
            }
    }
    return k;
}

template <class F>
void Lauf::schritt(const std::vector<int>& zeilen, F f)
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

// Pass 1: one record per level-0 record, its number on the head row.
void Lauf::ersterDurchgang(const Koepfe& alle)
{
    kopfZeilen_.clear();
    for (int i = 0; i < s_.size(); ++i) {
        s_.zeile(i).kdnr = 0;
        s_.zeile(i).kdtyp = ' ';
        if (s_.nr(i) == 0 && s_[i].kLen > 0 && s_.kennung(i).startsWith(QLatin1Char('@'))) {
            const QString k = s_.kennung(i).toString().toCaseFolded();
            if (!kopfZeilen_.contains(k))
                kopfZeilen_.insert(k, i);
        }
    }
    const auto setze = [&](int i, qint64 c, char typ) {
        s_.zeile(i).kdnr = qint32(c);
        s_.zeile(i).kdtyp = typ;
    };
    if (!alle.quellen.empty())
        text(1382);
    schritt(alle.quellen,
            [&](int i) { setze(i, dokumentNeu(QStringLiteral("Dokument"), s_.kennung(i).toString(), false), 'U'); });
    if (!alle.adressen.empty())
        text(1383);
    schritt(alle.adressen, [&](int i) { setze(i, adresseNeu(QStringLiteral("Adresse"), s_.kennung(i).toString()), 'A'); });
    if (!alle.notizen.empty())
        text(1384);
    schritt(alle.notizen, [&](int i) { setze(i, notizNeu(QStringLiteral("Notiz"), s_.kennung(i).toString()), 'R'); });
    if (!alle.orte.empty())
        text(1385);
    schritt(alle.orte, [&](int i) {
        const QString k = s_.kennung(i).toString();
        setze(i, ortspeichern(k.isEmpty() ? QStringLiteral("ORT") : k, k), 'O');
    });
    if (!alle.personen.empty())
        text(1385);
    schritt(alle.personen, [&](int i) { setze(i, ++nPerson_, 'D'); });
    namen_.assign(size_t(nPerson_ + 1), QString());
    baum_.vater.assign(size_t(nPerson_ + 1), 0);
    baum_.mutter.assign(size_t(nPerson_ + 1), 0);
    baum_.geburt.assign(size_t(nPerson_ + 1), KeinDatum);
    baum_.sterbe.assign(size_t(nPerson_ + 1), KeinDatum);
    baum_.plaus.assign(size_t(nPerson_ + 1), 0);
}

// The import-log document with the file's name as its note.
void Lauf::protokollAnlegen(const QDateTime& nun)
{
    const QString titel = Sprachtext(1335) + nun.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    logDok_ = dokumentNeu(titel, o_.kopfRtf, false);
    const QString datei = QFileInfo(o_.gedcomDatei).fileName();
    const qint64 notiz = notizNeu(datei, datei);
    link(logDok_, 'U', notiz, 'R');
    pruefen();
}

// Pass 2: every record filled and linked, in the order of their kinds.
void Lauf::zweiterDurchgang(const Koepfe& alle)
{
    // each record of a list filled by its writer and linked to the log as kind `art`
    using Fueller = int (*)(Lauf & l, int kopf, qint64 counter);
    const auto fuellen = [&](const std::vector<int>& koepfe, int meldung, char art, Fueller f) {
        if (!koepfe.empty())
            text(meldung);
        schritt(koepfe, [&](int i) {
            f(*this, i, s_[i].kdnr);
            logLink(s_[i].kdnr, art);
        });
    };
    const Fueller adresse = [](Lauf& l, int i, qint64 c) { return l.adresseFuellen(i, c); };
    fuellen(alle.quellen, 1387, 'U', [](Lauf& l, int i, qint64 c) { return l.dokumentFuellen(i, c, QString()); });
    fuellen(alle.adressen, 1388, 'A', adresse);
    fuellen(alle.notizen, 1389, 'R', [](Lauf& l, int i, qint64 c) { return l.notizFuellen(i, c, QString()); });
    fuellen(alle.orte, 1390, 'O', [](Lauf& l, int i, qint64 c) { return l.ortFuellen(i, c); });
    fuellen(alle.nurAdressen, 1391, 'A', adresse);
    elternSetzen(alle.familien);
    if (!alle.personen.empty())
        text(1392);
    personenFuellen(alle.personen);
    for (db::Statement& index : z_->personenIndizes)
        index.execute();
    text(1393);
    schritt(alle.familien, [&](int i) { familiespeichern(i); });
}

// The persons: their texts built ahead on other threads, the steps run here in the file's order.
void Lauf::personenFuellen(const std::vector<int>& personen)
{
    // On two processors the row writers keep the second one busy: drafts built ahead there would
    // only add their own cost.
    int faeden = o_.vorbereiter;
    if (faeden < 0)
        faeden = personen.size() < 256 || prozessoren() <= 2 ? 0 : std::clamp(prozessoren() - 3, 1, 4);
    Vorbereiter<Entwurf, Kontext> vorbereiter(faeden > 0 ? personen.size() : 0, faeden,
                                              [&](size_t k, Kontext& kx, Entwurf& e) { personGehen(kx, e, personen[k], false); });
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

void Lauf::geburtsjahreSchaetzen()
{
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

// The target's name and path in its folder (always inside it), by default the file's name.
void Lauf::zielBestimmen(const QDir& ordner)
{
    r_.zielname = QFileInfo(o_.zielname).fileName();
    if (r_.zielname.isEmpty()) {
        const QString n = QFileInfo(o_.gedcomDatei).fileName();
        r_.zielname = n.left(std::max<qsizetype>(0, n.size() - 4)) + QStringLiteral(".kd");
    }
    r_.zielpfad = ordner.filePath(r_.zielname);
}

// In a folder of the user's the work files of this target alone, left by a run that ended
// before its end (the lock held now, no other run makes them).
void Lauf::eigeneArbeitsdateienEntfernen(const QDir& ordner) const
{
    static const QRegularExpression arbeitsname(QStringLiteral("^~.+\\.[A-Za-z0-9]{6}\\.tmp$"));
    const QString vorn = QStringLiteral("~") + r_.zielname + QLatin1Char('.');
    for (const QString& name : ordner.entryList({vorn + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden))
        if (name.size() == vorn.size() + 10 && arbeitsname.match(name).hasMatch())
            for (const char* e : {"", "-wal", "-shm", "-journal"})
                QFile::remove(ordner.filePath(name) + QString::fromLatin1(e));
}

// The work database beside the target: the empty template copied in under a name no other run
// has (in `arbeit` once made), opened, its schema brought up to date, set for a bulk load.
void Lauf::arbeitsdatenbankAnlegen(const QDir& ordner, QString& arbeit, int kerne)
{
    {
        QTemporaryFile t(ordner.filePath(QStringLiteral("~") + r_.zielname + QStringLiteral(".XXXXXX.tmp")));
        t.setAutoRemove(false);
        QFile v(o_.vorlage);
        if (t.open())
            arbeit = t.fileName();
        if (arbeit.isEmpty() || !v.open(QIODevice::ReadOnly) || t.write(v.readAll()) != v.size() || !t.flush())
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1 to %2").arg(o_.vorlage, t.fileName())};
    }
    QFile::setPermissions(arbeit, QFile::permissions(o_.vorlage) | QFileDevice::WriteOwner);
    d_ = db::Database::open(arbeit);
    d_->disableChangeTracking();
    Datenbankmodul::Installationskennung_anlegen();
    Datenbankmodul::Schema_aktualisieren(*d_, true);
    Datenbankmodul::Installationskennung_eintragen(*d_);
    marken_ = ZIVIR1::Namensmarken_laden(*d_);
    // a work file until the run is complete: no journal on disk, no waiting for the disk
    d_->execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    d_->execute(QStringLiteral("PRAGMA synchronous=OFF"));
    d_->execute(QStringLiteral("PRAGMA cache_size=-4096"));
    // index sorts on helper threads, as many as there are processors to spare; with fewer than
    // four the helpers cost more than they give and the sorts run on this thread
    d_->execute(QStringLiteral("PRAGMA threads=%1").arg(kerne < 4 ? 0 : std::clamp(kerne - 1, 0, 4)));
}

// The row writers of the new database, most of its indexes dropped first; returns the indexes
// to build once the rows are in.
QStringList Lauf::zielanweisungenAnlegen(db::Database& d)
{
    // Indexes whose keys arrive in ascending order (or nearly) are kept up while the rows go
    // in: the links' sources and targets, the picture and note columns (written as 0) and the
    // persons' places (written as 0), the log links (one target, their sources ascending), and
    // the marked events (none are marked). The others are built afterwards, sorted on several
    // threads: among them the parents, the name words' persons and the events' places, whose
    // rows land all over their index (few keys or keys in no order), so that keeping them up
    // would cost the writer's thread a descent and page splits in the middle of the index for
    // every row, more than one sort at the end.
    QStringList indizes = indizesAbnehmen(
        d,
        {QStringLiteral("Daten"), QStringLiteral("Ereignis"), QStringLiteral("Namen_DS"), QStringLiteral("Daten_DS"),
         QStringLiteral("Adressen_DS"), QStringLiteral("Quellen_DS"), QStringLiteral("Ereignis_DS")},
        {QStringLiteral("Namen_DS.Quelle"), QStringLiteral("Ereignis_DS.Quelle"), QStringLiteral("Ereignis_DS.Ziel"),
         QStringLiteral("Daten.Bild"), QStringLiteral("Daten.Referenz"), QStringLiteral("Daten.Ort"),
         QStringLiteral("Ereignis.Bild"), QStringLiteral("Ereignis.Referenz"), QStringLiteral("Quellen_DS.Suchen"),
         QStringLiteral("Quellen_DS.Ziel"), QStringLiteral("Ereignis.Markierung")});
    // the indexes of the persons' tables (list texts, parents, name words' persons) are made on
    // the writer's thread once the persons are in, while this thread goes on with the families
    QStringList personenIndizes;
    for (qsizetype i = 0; i < indizes.size();) {
        static const QRegularExpression personen(
            QStringLiteral("^CREATE INDEX \"(Daten\\.(listname|vater|mutter)|Namen_DS\\.Ziel)\" "),
            QRegularExpression::CaseInsensitiveOption);
        if (personen.match(indizes[i]).hasMatch())
            personenIndizes << indizes.takeAt(i);
        else
            ++i;
    }
    z_ = std::make_unique<Zielanweisungen>(d, personenIndizes);
    return indizes;
}

// The passes over the records, up to the rows written.
void Lauf::durchgaengeLaufen(const QDateTime& nun)
{
    const Koepfe alle = koepfe();
    ersterDurchgang(alle);
    if (o_.protokoll)
        protokollAnlegen(nun);
    zweiterDurchgang(alle);
    if (o_.plausgeburt && nPerson_ > 0)
        geburtsjahreSchaetzen();
    stufe("rows built");
    z_->faden.wait();
    stufe("rows written");
    z_.reset();
}

// The messages and counts that end the log of a complete run.
void Lauf::abschlussmeldungen()
{
    // each kind's first messages, then how many more of that kind there were
    for (const QString& art : std::as_const(meldungsarten_)) {
        const Meldungsart& m = meldungen_[art];
        r_.meldungen += m.erste;
        if (m.anzahl > m.erste.size()) {
            const QString t = QStringLiteral("... und %1 weitere Meldungen dieser Art").arg(m.anzahl - m.erste.size());
            r_.protokoll << t;
            r_.meldungen << t;
        }
    }
    // what the run kept, but not as the file has it
    const std::pair<qint64, const char*> zaehler[] = {
        {r_.datenAlsText, "Daten nicht genau lesbar, als Text behalten: %1"},
        {r_.geschlechtUnbekannt, "Personen ohne bekanntes Geschlecht: %1"},
        {r_.orteZusammengefuehrt, "Ortsnamen mit einem gleichen anderer Schreibung zusammengeführt: %1"}};
    for (const auto& z : zaehler)
        if (z.first > 0) {
            const QString t = QString::fromUtf8(z.second).arg(z.first);
            r_.protokoll << t;
            r_.meldungen << t;
        }
    stufe("database complete");
    r_.status = Laufergebnis::Fertig;
    // the completion text and the counts end the log
    text(1396);
    r_.protokoll << anzahlenText(r_);
    if (o_.fortschritt)
        o_.fortschritt(r_.protokoll.last());
}

Laufergebnis Lauf::ausfuehren()
{
    const QDir ordner(o_.zielordner.isEmpty() ? o_.importordner : o_.zielordner);
    zielBestimmen(ordner);
    QString arbeit;  // this run's own work file beside the target, once made
    const auto entfernen = [&] {
        z_.reset();
        if (d_)
            d_->close();
        d_.reset();
        if (!arbeit.isEmpty())
            for (const char* e : {"", "-wal", "-shm", "-journal"})
                QFile::remove(arbeit + QString::fromLatin1(e));
    };
    const auto fehler = [&](const QString& text) {
        entfernen();
        r_.fehler = text;
        r_.protokoll << text;
        r_.status = Laufergebnis::Fehler;
        return r_;
    };

    const auto belegt = [&] { return fehler(Sprachtext(1328) + QDir::toNativeSeparators(r_.zielpfad)); };

    text(1380);
    text(1381);
    // the work file of older versions, unless a program holds it
    try {
        if (const QString alt = QDir(o_.importordner).filePath(QStringLiteral("kd.mdb")); !db::isHeldOpen(alt))
            QFile::remove(alt);
    } catch (const db::Error&) {
    }
    arbeitsdateienEntfernen(o_.importordner);
    // another run into this target goes on: it is left to finish (the wait covers the moment in
    // which another importer looks at the lock)
    const QString sperrdatei = sperrpfad(ordner, r_.zielname);
    QLockFile sperre(sperrdatei);
    sperreEinrichten(sperre);
    if (!sperre.tryLock(2000)) {
        r_.fehler = sperre.error() == QLockFile::LockFailedError ? Sprachtext(53700) + QDir::toNativeSeparators(r_.zielpfad)
                                                                 : Sprachtext(53701) + QDir::toNativeSeparators(sperrdatei);
        r_.protokoll << r_.fehler;
        r_.status = Laufergebnis::Fehler;
        return r_;
    }
    if (ordner != QDir(o_.importordner))
        eigeneArbeitsdateienEntfernen(ordner);
    if (QFile::exists(r_.zielpfad)) {
        if (!o_.ueberschreiben || !o_.ueberschreiben(r_.zielpfad)) {
            text(1395);
            r_.status = Laufergebnis::Verweigert;
            return r_;
        }
        // Known before the run: a database another program holds open is not replaced.
        if (db::isHeldOpen(r_.zielpfad))
            return belegt();
    }
    const QDateTime nun = QDateTime::currentDateTime();
    jetzt_ = db::toSerial(nun);
    artenIndexBauen();
    heute_ = double(QDate(1899, 12, 30).daysTo(nun.date()));
    try {
        const int kerne = prozessoren();
        arbeitsdatenbankAnlegen(ordner, arbeit, kerne);
        db::Transaction tx(*d_);
        db::Database& d = *d_;
        const QStringList indizes = zielanweisungenAnlegen(d);
        durchgaengeLaufen(nun);
        // sorted on several threads, each with memory of its own, the indexes get less page cache;
        // sorted on this thread alone, they get room for the events' list texts, so that the sort
        // writes fewer runs to its files and merges them in fewer passes
        d.execute(QStringLiteral("PRAGMA cache_size=%1").arg(kerne < 4 ? -8192 : -1024));
        indizesAnlegen(d, indizes);
        stufe("indexes built");
        tx.commit();
        d_->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        d_->close();
        d_.reset();
        // the complete database takes the target's place by a rename under the target's lock: a
        // failure keeps the old target as it was, and a target another program holds open is
        // left alone
        bool ersetzt = false;
        if (o_.ersetzen) {
            ersetzt = o_.ersetzen(arbeit, r_.zielpfad);
        } else {
            try {
                db::replaceDatabaseByRename(arbeit, r_.zielpfad);
                ersetzt = true;
            } catch (const db::Error& e) {
                if (e.number == db::ErrInUse)
                    return belegt();
            }
        }
        if (!ersetzt)
            return fehler(Sprachtext(1329));
    } catch (const Abbruch&) {
        entfernen();
        text(1395);
        r_.status = Laufergebnis::Abgebrochen;
        return r_;
    } catch (const db::Error& e) {
        return fehler(e.text);
    } catch (const std::exception& e) {
        // out of memory on a helper thread and the like: no half database either
        return fehler(QString::fromLocal8Bit(e.what()));
    }
    abschlussmeldungen();
    return r_;
}

}  // namespace intern

Laufergebnis importieren(Staging& s, const Tagtexte& tags, const Laufoptionen& o)
{
    intern::Lauf l(s, tags, o);
    return l.ausfuehren();
}

QString anzahlenText(const Laufergebnis& r)
{
    const QString t = Sprachtext(1397);
    if (!t.contains(QLatin1String("%7")))  // no text database: the numbers alone
        return QStringLiteral("%1 / %2 / %3 / %4 / %5 / %6 / %7")
            .arg(r.personen)
            .arg(r.familien)
            .arg(r.ereignisse)
            .arg(r.dokumente)
            .arg(r.notizen)
            .arg(r.orte)
            .arg(r.adressen);
    return t.arg(r.personen).arg(r.familien).arg(r.ereignisse).arg(r.dokumente).arg(r.notizen).arg(r.orte).arg(r.adressen);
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
