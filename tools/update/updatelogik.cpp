/*
 * Holds the rules of the update: which index is accepted, which entries are offered, how files are
 * fetched and checked, and how a swap is recorded. index_holen gives the table, angebot filters
 * it, installieren unpacks the chosen files into the updates folder and writes doupdate.txt, and
 * after the swap and restart abschluss finishes and records the result. The two runs share their
 * state through files: rueck.ini and doupdate.txt in the updates folder, updatestand.ini and
 * update.ini in the manager folder. A target is checked by erlaubtes_ziel when offered and again
 * when installed.
 */
#include "tools/update/updatelogik.h"
#include "tools/update/tausch.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/zipmodul.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "zip/zipkit.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>

namespace Update {

namespace {

const QHash<int, QString>& texte()
{
    static const QHash<int, QString> t = [] {
        QHash<int, QString> h;
        QFile f(QStringLiteral(":/update/texte.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return h;
        const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const QString& z : zeilen) {
            if (z.isEmpty() || z.startsWith(u'#'))
                continue;
            const int tab = z.indexOf(u'\t');
            bool ok = false;
            const int n = z.left(tab).toInt(&ok);
            if (tab < 0 || !ok)
                continue;
            // Escapes: \n, \r, \t and \\.
            const QString roh = z.mid(tab + 1);
            QString s;
            for (int i = 0; i < roh.size(); ++i) {
                // A backslash at the very end is kept. Before n, r or t it forms the escape;
                // before another character it is dropped, which also covers the doubled backslash.
                if (roh[i] != u'\\' || i + 1 == roh.size()) {
                    s += roh[i];
                    continue;
                }
                const QChar c = roh[++i];
                s += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
            }
            h.insert(n, s);
        }
        return h;
    }();
    return t;
}

QString updateIni(const Ordner& o)
{
    return o.manager + QStringLiteral("/update.ini");
}
QString standIni(const Ordner& o)
{
    return o.manager + QStringLiteral("/updatestand.ini");
}
// The key of a target in the manager's state: its path below the program folder.
QString standSchluessel(const Ordner& o, const QString& ziel)
{
    return QDir(o.programm).relativeFilePath(ziel);
}

bool einfacherName(const QString& n)
{
    return !n.isEmpty() && !n.contains(u'/') && !n.contains(u'\\') && n != QLatin1String(".") && n != QLatin1String("..");
}

// Compares cleaned text only; wirklich_innerhalb is the one that follows links. The slash at the
// end keeps /opt/kd2/x out of /opt/kd, and a relative pfad does not count as inside.
bool innerhalb(const QString& ordner, const QString& pfad)
{
    const QString o = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()) + u'/';
    return QDir::cleanPath(pfad).startsWith(o);
}

// The first pattern that fits wins and the time is dropped: 05.03.2024 14:20:00 gives 5 March
// 2024. Text that fits none gives an invalid date, which anbieten treats as no update so far.
QDate datum_lesen(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "dd-MM-yyyy hh:mm:ss", "dd.MM.yyyy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d.date();
        const QDate nur = QDate::fromString(t, QString::fromLatin1(f));
        if (nur.isValid())
            return nur;
    }
    return {};
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sha256(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

// The work files of the updates folder: no new file may take their names.
bool arbeitsdatei(const QString& name)
{
    // Case is ignored because abschluss finds rueck.ini and doupdate.txt in whatever case they are
    // written.
    for (const char* n : {"dateien.txt", "dateien.txt.sig", "doupdate.txt", "rueck.ini", "backup"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString name_von(const Eintrag& e)
{
    return e.beschreibung.isEmpty() ? e.archiv : e.beschreibung;
}

bool ist_swapper(const QString& ziel)
{
    const QString n = QFileInfo(ziel).fileName();
    return n.compare(QLatin1String("swapper"), Qt::CaseInsensitive) == 0 ||
           n.compare(QLatin1String("swapper.exe"), Qt::CaseInsensitive) == 0;
}

// The target of an entry, "" when it may not be installed: besides what zielpfad refuses, a file
// of the updates folder (but the swap program) and a name of its work files.
QString erlaubtes_ziel(const Ordner& o, const Eintrag& e)
{
    const QString ziel = zielpfad(o, e.ziel);
    if (ziel.isEmpty() || !einfacherName(e.archiv) || arbeitsdatei(QFileInfo(ziel).fileName()) || arbeitsdatei(e.archiv))
        return {};
    // The updates folder lies below the program folder, so zielpfad alone would let its files
    // through.
    if (innerhalb(o.updates, ziel) && !ist_swapper(ziel))
        return {};
    // The manager's own state is no target.
    if (QDir::cleanPath(ziel) == QDir::cleanPath(standIni(o)))
        return {};
    return ziel;
}

}  // namespace

QString text(int nummer)
{
    return texte().value(nummer);
}
QString titel()
{
    return QStringLiteral("KD-Update");
}

// For a manager in /opt/kd/update the program folder is /opt/kd. An existing updates folder is
// taken in whatever case it is written. The swap program looks for the program folder two levels
// above updates, so this nesting must stay.
Ordner ordner(const QString& managerordner)
{
    Ordner o;
    o.manager = QDir::cleanPath(QFileInfo(sys::toSlashes(managerordner)).absoluteFilePath());
    o.programm = QFileInfo(o.manager).absolutePath();
    const QString u = sys::findCaseInsensitive(o.manager, QStringLiteral("updates"));
    o.updates = u.isEmpty() ? o.manager + QStringLiteral("/updates") : u;
    return o;
}

// The table index is the entry's own number, so slot 0 and gaps exist and belegt marks a filled
// slot. Parsing begins with the second line; the first is the heading that indexstand reads. Lines
// without nine fields or with a number outside 1 to 32767 are skipped.
Tabelle index_lesen(const QByteArray& daten)
{
    Tabelle t;
    QStringList zeilen = QString::fromUtf8(daten).split(QStringLiteral("\n"));
    for (int i = 1; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        if (z.endsWith(u'\r'))
            z.chop(1);
        if (!z.contains(u'#'))
            continue;
        QStringList f;
        int von = 0;
        // Eight separators are split off and the rest is the ninth field, further # signs
        // included: 7#a#b#c#d#e#f#g#h#i goes to slot 7 with h#i as its last field.
        for (int k = 0; k < 8; ++k) {
            const int bei = z.indexOf(u'#', von);
            if (bei < 0)
                break;
            f << z.mid(von, bei - von).trimmed();
            von = bei + 1;
        }
        if (f.size() < 8)
            continue;  // cannot be split into nine fields
        f << z.mid(von).trimmed();
        const double zahl = textzahl::val(f[0]);
        if (!(zahl >= 1 && zahl <= 32767))
            continue;
        const int n = textzahl::ganz(zahl);
        t.resize(size_t(n) + 1);
        Eintrag& e = t[size_t(n)];
        e = Eintrag{n, f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], true};
    }
    return t;
}

// Only an Ed25519 public key in PEM form is accepted. A missing signature or key, a parse error
// and a failed check all give false, so the caller cannot tell them apart.
bool signatur_gueltig(const QByteArray& daten, const QByteArray& signatur, const QByteArray& schluesselPem)
{
    if (signatur.isEmpty() || schluesselPem.isEmpty())
        return false;
    BIO* bio = BIO_new_mem_buf(schluesselPem.constData(), int(schluesselPem.size()));
    if (!bio)
        return false;
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return false;
    bool ok = false;
    if (EVP_PKEY_id(key) == EVP_PKEY_ED25519) {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // Ed25519 takes the whole message in one call and no separate digest, hence the null
        // digest argument.
        if (ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1)
            ok = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signatur.constData()), size_t(signatur.size()),
                                  reinterpret_cast<const unsigned char*>(daten.constData()), size_t(daten.size())) == 1;
        EVP_MD_CTX_free(ctx);
    }
    EVP_PKEY_free(key);
    return ok;
}

QByteArray schluessel(const Ordner& o)
{
    const QString p = sys::findCaseInsensitive(o.manager, QStringLiteral("update.pub"));
    return p.isEmpty() ? QByteArray() : lesen(p);
}

// Turns the target field into a clean path inside the program folder, or an empty string as
// refusal. KD /bin/x.dat becomes bin/x.dat below the program folder; KD bin/x.dat, without the
// slash, is refused, as is a field beginning with SYS.
QString zielpfad(const Ordner& o, const QString& feld2)
{
    const QString f = feld2.trimmed();
    if (f.isEmpty() || f.startsWith(QLatin1String("SYS"), Qt::CaseInsensitive))
        return {};
    QString pfad;
    const sys::PathResolver aufloeser(o.programm);
    if (f.startsWith(QLatin1String("KD "), Qt::CaseInsensitive)) {
        QString rest = sys::toSlashes(f.mid(3));
        if (!rest.startsWith(u'/'))
            return {};
        if (rest.split(u'/').contains(QStringLiteral("..")))
            return {};
        pfad = aufloeser.resolve(rest.mid(1));
    } else {
        const QString s = sys::toSlashes(f);
        if (s.split(u'/').contains(QStringLiteral("..")))
            return {};
        pfad = aufloeser.resolve(s);
    }
    // The resolved path is checked again, as text and with links followed, because a folder on the
    // way may be a link that leads out.
    if (!innerhalb(o.programm, pfad) || !wirklich_innerhalb(o.programm, pfad) || QFileInfo(pfad).isDir() ||
        QFileInfo(pfad).fileName().isEmpty())
        return {};
    return QDir::cleanPath(pfad);
}

QString versionsnummer(const QString& nummer)
{
    QStringList teile = nummer.split(u'.');
    for (int i = 1; i < teile.size() && i < 4; ++i) {
        const QString z = QString::number(textzahl::ganz64(textzahl::val(teile[i])));
        teile[i] = z.size() > 3 ? z.right(3) : z.rightJustified(3, u'0');
    }
    return teile.join(u'.');
}

// At most nine digits per part, so toLongLong cannot overflow. Exactly four parts are needed:
// 1.2.3 gives nothing.
std::optional<std::array<qint64, 4>> versionsteile(const QString& v)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = form.match(v);
    if (!m.hasMatch())
        return std::nullopt;
    return std::array<qint64, 4>{m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong(),
                                 m.captured(4).toLongLong()};
}

// The recorded version counts only while the checksum stored with it matches the file; a file
// replaced by other means falls back to the version read from the file itself.
std::optional<std::array<qint64, 4>> installierte_version(const Ordner& o, const QString& ziel)
{
    // What the finishing run recorded holds while the file is still the one it installed.
    const QString stand = INI::ini_lesen(standIni(o), "Installiert", standSchluessel(o, ziel), QString());
    if (!stand.isEmpty() && stand.section(u' ', 0, 0) == sha256(ziel))
        if (const auto v = versionsteile(stand.section(u' ', 1)))
            return v;
    const auto v = versionsteile(Dateienmodul::Dateiversion(ziel).version);
    if (v && *v != std::array<qint64, 4>{0, 0, 0, 0})
        return v;
    return std::nullopt;
}

bool anbieten(const Ordner& o, const Eintrag& e)
{
    static const QRegularExpression hash(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (!e.belegt || e.groesse.isEmpty() || !hash.match(e.pruefsumme).hasMatch())
        return false;
    const QString ziel = erlaubtes_ziel(o, e);
    if (ziel.isEmpty())
        return false;
    const QFileInfo fi(ziel);
    if (!fi.exists())
        return true;
    const auto installiert = installierte_version(o, ziel);
    if (installiert) {
        const auto neu = versionsteile(e.version);
        return neu && *installiert < *neu;
    }
    const QDate neu = QDate::fromString(e.version.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!neu.isValid())
        return false;
    // abschluss writes this date under the bare file name. With no entry the default of 1 January
    // 2001 applies, so a version dated 2024-03-05 is offered.
    const QDate am = datum_lesen(INI::ini_lesen(updateIni(o), "Updatedatum", fi.fileName(), QStringLiteral("01-01-2001")));
    return !am.isValid() || am < neu;
}

// 60 characters of description, one of mark and ten of size, 71 in all. An over-long size keeps
// its right end, so the unit stays visible.
QString angebotszeile(const Eintrag& e)
{
    QString z = e.beschreibung.left(60).leftJustified(60, u' ');
    z += e.marke.isEmpty() ? QChar(u' ') : e.marke.at(0);
    const QString g = e.groesse + QStringLiteral("kb");
    z += g.size() > 10 ? g.right(10) : g.rightJustified(10, u' ');
    return z;
}

// Repeats until a pass adds nothing. With 1, 2, 3 offered, 3 needing 2 and 2 needing 1, a choice
// of 3 adds 2 in the first pass and 1 in the second. The set grows only by offered numbers, so
// circular dependencies end too.
std::set<int> abhaengigkeiten_ergaenzen(const Tabelle& t, const std::vector<int>& angeboten, std::set<int> gewaehlt)
{
    bool weiter = true;
    while (weiter) {
        weiter = false;
        for (int n : angeboten) {
            if (!gewaehlt.count(n) || n < 0 || size_t(n) >= t.size())
                continue;
            for (const QString& teil : t[size_t(n)].abhaengigkeiten.split(u',', Qt::SkipEmptyParts)) {
                const int d = textzahl::ganz(textzahl::val(teil));
                if (!gewaehlt.count(d) && std::find(angeboten.begin(), angeboten.end(), d) != angeboten.end()) {
                    gewaehlt.insert(d);
                    weiter = true;
                }
            }
        }
    }
    return gewaehlt;
}

HttpTransport::HttpTransport(const Ordner& o, net::Begleitung b) : begleitung(std::move(b))
{
    const QString ini = o.programm + QStringLiteral("/programm.ini");
    basis = INI::ini_lesen(ini, "Internet", "UpdateURL", text(9903));
    const double t = textzahl::val(INI::ini_lesen(ini, "Internet", "Onlinetestzeit", QStringLiteral("30")));
    // Clamped to 1 to 3600 seconds before the conversion, so the product fits an int and is never
    // zero.
    stillstandMs = std::clamp(textzahl::ganz(t), 1, 3600) * 1000;
}

net::Antwort HttpTransport::holen(const QString& name, const QString& ziel, qint64 hoechstens)
{
    net::Grenzen g;
    g.hoechstens = hoechstens;
    g.stillstandMs = stillstandMs;
    g.mindestrate = mindestrate;
    // The total limit is the permitted stall plus the time the largest allowed size takes at the
    // minimum rate, capped at six hours, which also keeps the value within int.
    g.gesamtMs = int(std::min<qint64>(qint64(stillstandMs) + hoechstens * 1000 / std::max(1, mindestrate), 6LL * 3600 * 1000));
    return net::holen(basis + name, ziel, g, begleitung);
}

QString fehlertext(const net::Antwort& a)
{
    switch (a.ergebnis) {
    case net::Ergebnis::Ok: return {};
    case net::Ergebnis::UngueltigeAdresse: return text(4647);
    case net::Ergebnis::Stillstand: return text(4641);
    case net::Ergebnis::Zeitlimit: return text(4650);
    case net::Ergebnis::ZuLangsam: return text(4642);
    case net::Ergebnis::Fehlerstatus: return text(4644).arg(a.status);
    case net::Ergebnis::Umleitung: return text(4648);
    case net::Ergebnis::ZuGross: return text(4643);
    case net::Ergebnis::Unvollstaendig: return text(4645);
    case net::Ergebnis::Transportfehler: return text(4646);
    case net::Ergebnis::Schreibfehler: return text(4649);
    case net::Ergebnis::Abgebrochen: return {};
    }
    return {};
}

// Adds an eighth of headroom, at least 2048 bytes, to the size given in kilobytes: 100 gives
// 102400 + 12800 = 115200, 4 gives 4096 + 2048 = 6144. The result never exceeds 256 MiB.
qint64 archivgrenze(const Eintrag& e)
{
    const qint64 kb = textzahl::clng(textzahl::val(e.groesse));
    const qint64 bytes = std::clamp<qint64>(kb, 0, 256LL * 1024) * 1024;
    return std::min<qint64>(bytes + std::max<qint64>(2048, bytes / 8), 256LL * 1024 * 1024);
}

// Looks only at the first line. Stand: 17 gives 17, a heading without it gives 0. Eighteen digits
// still fit a qint64.
qint64 indexstand(const QByteArray& index)
{
    static const QRegularExpression form(QStringLiteral("\\bStand\\s*[:=]?\\s*(\\d{1,18})\\b"));
    const QString kopf = QString::fromUtf8(index.left(index.indexOf('\n') < 0 ? index.size() : index.indexOf('\n')));
    const QRegularExpressionMatch m = form.match(kopf);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// No entry is parsed before the signature and the index number have passed. Each refusal goes
// through weg, which removes both downloaded files and reports the reason if grund is given.
std::optional<Tabelle> index_holen(const Ordner& o, Transport& t, QString* grund)
{
    QFile::remove(o.manager + QStringLiteral("/dateien.txt"));
    QDir().mkpath(o.updates);
    const QString index = o.datei(QStringLiteral("dateien.txt"));
    const QString sig = o.datei(QStringLiteral("dateien.txt.sig"));
    const auto weg = [&](const QString& warum) {
        QFile::remove(index);
        QFile::remove(sig);
        if (grund)
            *grund = warum;
        return std::nullopt;
    };
    net::Antwort a = t.holen(QStringLiteral("dateien.txt"), index, 1024 * 1024);
    if (!a.ok())
        return weg(fehlertext(a));
    a = t.holen(QStringLiteral("dateien.txt.sig"), sig, 4096);
    if (!a.ok())
        return weg(fehlertext(a));
    const QByteArray daten = lesen(index);
    if (!signatur_gueltig(daten, lesen(sig), schluessel(o)))
        return weg(text(4622));
    // A signed index older than the last one accepted is a replay.
    const qint64 stand = indexstand(daten);
    bool ok = false;
    const qint64 zuletzt = INI::ini_lesen(standIni(o), "Index", "Stand", QStringLiteral("0")).toLongLong(&ok);
    if (ok && stand < zuletzt)
        return weg(text(4651));
    // An equal number is accepted without a write, so the same index can be fetched again.
    if (!ok || stand > zuletzt)
        INI::ini_schreiben(standIni(o), QStringLiteral("Index"), QStringLiteral("Stand"), QString::number(stand));
    return index_lesen(daten);
}

std::vector<int> angebot(const Ordner& o, const Tabelle& t)
{
    std::vector<int> r;
    for (const Eintrag& e : t)
        if (anbieten(o, e))
            r.push_back(e.nummer);
    return r;
}

// Downloads, checks and unpacks the chosen entries into the updates folder and writes the swap
// list. Targets stay untouched here, except that a new swap program goes straight to its place and
// is not listed.
Ergebnis installieren(const Ordner& o, const Tabelle& t, const std::vector<int>& gewaehlt, Transport& tr, int versuche)
{
    struct Zeilen {
        QString neu, ziel, version, pruefsumme;
    };
    // Nochmal stands for a failed download or a wrong checksum, which another round may cure;
    // Endgueltig ends the entry without a further try.
    enum class Ausgang { Ok, Nochmal, Endgueltig };
    Ergebnis erg;
    QDir().mkpath(o.updates + QStringLiteral("/backup"));
    const QString liste = o.datei(QStringLiteral("doupdate.txt"));
    // Removed first, so a run that breaks off leaves no list of an earlier one for the swap
    // program.
    QFile::remove(liste);
    std::vector<Zeilen> zeilen;

    const auto eines = [&](const Eintrag& e) -> Ausgang {
        const QString ziel = erlaubtes_ziel(o, e);
        if (ziel.isEmpty())
            return Ausgang::Endgueltig;
        const QString name = QFileInfo(ziel).fileName();
        const QString archiv = o.datei(e.archiv);
        const qint64 grenze = archivgrenze(e);
        if (!tr.holen(e.archiv, archiv, grenze).ok() || !QFileInfo(archiv).isFile()) {
            QFile::remove(archiv);
            return Ausgang::Nochmal;
        }
        if (sha256(archiv).compare(e.pruefsumme, Qt::CaseInsensitive) != 0) {
            QFile::remove(archiv);
            return Ausgang::Nochmal;
        }
        // Nothing but the target's own file, before anything is written.
        const std::optional<QStringList> namen = zipkit::entryNames(archiv);
        const QString neu = o.datei(name);
        // New files lie side by side under their bare names, so a second target of the same name
        // in another folder would overwrite the first and is refused.
        const bool doppelt = std::any_of(zeilen.begin(), zeilen.end(), [&](const Zeilen& z) { return z.neu == neu; });
        // A line break in a path would shift the groups of three lines in the swap list.
        const bool unerlaubt = neu.contains(u',') || ziel.contains(u',') || neu.contains(u'\n') || ziel.contains(u'\n') ||
                               neu.contains(u'\r') || ziel.contains(u'\r');
        if (!namen || *namen != QStringList{name} || doppelt || unerlaubt) {
            QFile::remove(archiv);
            return Ausgang::Endgueltig;
        }
        if (!QDir().mkpath(QFileInfo(ziel).absolutePath()))
            return Ausgang::Endgueltig;
        const bool swapprogramm = ist_swapper(ziel);
        // Saved before unpacking replaces it; the earlier backup is removed first because
        // QFile::copy does not overwrite an existing file.
        if (swapprogramm && QFileInfo(neu).isFile()) {
            const QString sicherung = o.updates + QStringLiteral("/backup/") + name;
            QFile::remove(sicherung);
            QFile::copy(neu, sicherung);
        }
        const int r = ZIPModul::Zip_ausfuehren_ergebnis(archiv, QString(), QStringLiteral("unzip"));
        QFile::remove(archiv);
        if (r != 1 || !QFileInfo(neu).isFile())
            return Ausgang::Endgueltig;
        if (swapprogramm) {
            // The swap program's own update takes its place in the updates folder at once.
            QFile f(neu);
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                             QFileDevice::ExeOther);
            return Ausgang::Ok;
        }
        if (QFileInfo(ziel).isFile()) {
            const QString sicherung = o.updates + QStringLiteral("/backup/") + name;
            QFile::remove(sicherung);
            // Without a backup the entry is given up and its new file removed, so no existing
            // target is listed for the swap unless its old content is kept.
            if (!QFile::copy(ziel, sicherung)) {
                QFile::remove(neu);
                return Ausgang::Endgueltig;
            }
        }
        // This is the checksum of the unpacked file, not of the archive: abschluss compares it
        // with the target.
        zeilen.push_back({neu, ziel, e.version, sha256(neu)});
        return Ausgang::Ok;
    };

    std::vector<int> offen = gewaehlt;
    std::vector<int> endgueltig;
    for (int versuch = 0; versuch < std::max(1, versuche) && !offen.empty(); ++versuch) {
        std::vector<int> nochmal;
        for (int n : offen) {
            if (n < 1 || size_t(n) >= t.size() || !t[size_t(n)].belegt)
                continue;
            const Ausgang a = eines(t[size_t(n)]);
            if (a == Ausgang::Ok) {
                erg.installiert << name_von(t[size_t(n)]);
                erg.nummern.push_back(n);
            } else if (a == Ausgang::Nochmal)
                nochmal.push_back(n);
            else
                endgueltig.push_back(n);
        }
        offen = nochmal;
    }
    // After the first round offen and endgueltig hold only numbers that passed the range check, so
    // t[n] is valid here.
    for (int n : gewaehlt)
        if (std::find(offen.begin(), offen.end(), n) != offen.end() ||
            std::find(endgueltig.begin(), endgueltig.end(), n) != endgueltig.end())
            erg.fehlgeschlagen << name_von(t[size_t(n)]);

    // What each target is to become: the finishing run records a target only with this content.
    INI::ini_aendern(standIni(o), [&](ini::IniFile& ini) {
        // Written before the list exists, because abschluss records nothing for a target without
        // this entry.
        for (const Zeilen& z : zeilen)
            ini.setValue(QStringLiteral("Ausstehend"), standSchluessel(o, z.ziel), z.pruefsumme + u' ' + z.version);
    });
    // QSaveFile puts the list in place on commit, so the swap program does not meet a half-written
    // one.
    QSaveFile f(liste);
    if (f.open(QIODevice::WriteOnly)) {
        for (const Zeilen& z : zeilen) {
            const QString ordner = QFileInfo(z.ziel).absolutePath() + u'/';
            // The swap program uses the second line as the target, abschluss the third; both name
            // the same file because the new file bears the target's name.
            f.write((z.neu + QStringLiteral("\r\n") + ordner + QFileInfo(z.neu).fileName() + QStringLiteral("\r\n") + z.ziel +
                     QStringLiteral("\r\n"))
                        .toUtf8());
        }
        f.commit();
    }
    erg.swapperFehlt = swapper(o).isEmpty();
    return erg;
}

QString swapper(const Ordner& o)
{
    for (const char* n : {"swapper", "swapper.exe"}) {
        const QString p = sys::findCaseInsensitive(o.updates, QString::fromLatin1(n));
        if (!p.isEmpty() && QFileInfo(p).isFile())
            return p;
    }
    return {};
}

// The swap program starts the program named here, and abschluss takes the file's presence as the
// sign that a swap was handed over.
bool rueckdatei_schreiben(const Ordner& o, const QString& managerprogramm)
{
    QSaveFile f(o.datei(QStringLiteral("rueck.ini")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((managerprogramm + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

// Returns false only without rueck.ini, an ordinary start, and main then shows the window.
// Otherwise it returns true, even with no list or nothing recorded, and main starts the main
// program.
bool abschluss(const Ordner& o)
{
    const QString rueck = sys::findCaseInsensitive(o.updates, QStringLiteral("rueck.ini"));
    if (rueck.isEmpty())
        return false;
    // Removed before the work begins, so the next start is an ordinary one even if this run breaks
    // off.
    QFile::remove(rueck);
    const QString liste = sys::findCaseInsensitive(o.updates, QStringLiteral("doupdate.txt"));
    if (liste.isEmpty())
        return true;
    QStringList zeilen = QString::fromUtf8(lesen(liste)).split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    bool eine = false;
    // The last line break leaves an empty element: two groups give seven elements, and the bound
    // ends the loop after index 3.
    for (int i = 0; i + 2 < zeilen.size(); i += 3) {
        const QString& neu = zeilen[i];
        const QString ziel = QDir::cleanPath(zeilen[i + 2]);
        if (neu.isEmpty() || !innerhalb(o.updates, neu) || !innerhalb(o.programm, ziel) || !wirklich_innerhalb(o.programm, ziel))
            continue;
        const QString schluessel = standSchluessel(o, ziel);
        // Only what this manager installed, with the content it unpacked ("<SHA-256> <version>").
        const QString soll = INI::ini_lesen(standIni(o), "Ausstehend", schluessel, QString());
        const QString pruefsumme = soll.section(u' ', 0, 0), version = soll.section(u' ', 1);
        // A swap that was broken off is finished here: from the new file still waiting, or from
        // the swap file beside the target when it holds the new content.
        if (!pruefsumme.isEmpty() && sha256(ziel) != pruefsumme) {
            if (QFileInfo(neu).isFile() && sha256(neu) == pruefsumme)
                tauschen(neu, ziel);
            else if (QFileInfo(tauschdatei(ziel)).isFile() && sha256(tauschdatei(ziel)) == pruefsumme)
                tausch_einsetzen(ziel);
        }
        // Only after the attempt above, since either file may have been its source.
        QFile::remove(tauschdatei(ziel));
        QFile::remove(neu);
        INI::ini_schreiben(standIni(o), QStringLiteral("Ausstehend"), schluessel, QString());
        // Recorded only when the target now holds the new file's content.
        if (pruefsumme.isEmpty() || sha256(ziel) != pruefsumme)
            continue;
        // The date serves anbieten for targets without a version; the checksum and version written
        // next serve installierte_version.
        INI::ini_schreiben(updateIni(o), QStringLiteral("Updatedatum"), QFileInfo(ziel).fileName(), jetzt());
        INI::ini_schreiben(standIni(o), QStringLiteral("Installiert"), schluessel, pruefsumme + u' ' + version);
        eine = true;
    }
    QFile::remove(liste);
    QFile::remove(o.datei(QStringLiteral("dateien.txt")));
    QFile::remove(o.datei(QStringLiteral("dateien.txt.sig")));
    if (eine)
        INI::ini_schreiben(updateIni(o), QStringLiteral("Internet"), QStringLiteral("lastupdate"), jetzt());
    return true;
}

void pruefung_festhalten(const Ordner& o)
{
    INI::ini_schreiben(updateIni(o), QStringLiteral("Internet"), QStringLiteral("lastupdate"), jetzt());
}

// The format must stay one that datum_lesen knows, as the value is read back from update.ini.
QString jetzt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace Update
