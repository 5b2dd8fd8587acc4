/*
 * Talks to the online database and the download server through one shared transfer object, and
 * keeps the user's registration file. A request builds a percent-encoded query, anfragen() puts
 * the address texts before it, holen() waits for the answer in a file, and the items of that file
 * become a result code or a text. The requests share one answer file, so a new one replaces the
 * last answer. The hooks, the time limit and the life data of the last formatted person are module
 * state. Person_abfragen() needs an earlier Onlinestatus_pruefen(), because the online state is
 * kept as a property of the status label.
 */
#include "onlinemodul.h"

#include "genealogy/datum.h"
#include "genealogy/verknuepfung.h"
#include "uebertragung.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/familien.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace Onlinemodul {

using Sprachemodul::T;

namespace {

// Not owned: the pointer turns null when the transfer object is deleted, and uebertragung() then
// falls back to the next choice.
QPointer<ZIVIR1::Internetuebertragung> g_uebertragung;
QPointer<QLabel> g_statusbild;
// Tells "no label set" from "label set but deleted since". In the second case statusbild() gives
// null and not the main window's label.
bool g_statusbild_gesetzt = false;
Hauptfenster g_haupt;
// Milliseconds; setZeitlimit() keeps it between 1 and the transfer's own Zeitlimit.
int g_zeitlimit = 30000;
std::function<bool(const QString&)> g_oeffner;
// Belongs to the person formatted last; Person_hochladen() replaces it with the values as sent,
// after the privacy step.
Lebensdaten g_leben;

QString titel()
{
    return Programm::zustand().titel;
}

// Sends the address and waits, at most the time limit, for the answer in the target file (an
// answer page of the online database at most). The old file is removed first, so a failed request
// leaves none.
bool holen(const QString& adresse, const QString& ziel, int grenze)
{
    ZIVIR1::Internetuebertragung& u = uebertragung();
    QFile::remove(ziel);
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    bool fertig = false, erfolg = false;
    QEventLoop schleife;
    const auto verbindung = QObject::connect(&u, &ZIVIR1::Internetuebertragung::fertig, &schleife, [&](bool e) {
        fertig = true;
        erfolg = e;
        schleife.quit();
    });
    QTimer uhr;
    uhr.setSingleShot(true);
    QObject::connect(&uhr, &QTimer::timeout, &schleife, &QEventLoop::quit);
    u.anfordern(adresse, ziel, grenze, ZIVIR1::Internetuebertragung::Grenze_Antwort);
    // The transfer may report its end inside anfordern(). quit() would then have come before
    // exec(), and the loop would wait for the timer for nothing.
    if (!fertig) {
        // Half a second more than the transfer's own limit, so that it can normally report its
        // timeout itself: 30000 gives 30500 ms.
        uhr.start(grenze + 500);
        schleife.exec();
    }
    // The handler writes to local variables; it is cut off before abbrechen() so that a late
    // signal cannot change the result.
    QObject::disconnect(verbindung);
    if (!fertig) {
        u.abbrechen();
        // Removes what a transfer stopped halfway may have written, so nobody reads half an
        // answer.
        QFile::remove(ziel);
    }
    return fertig && erfolg && QFileInfo(ziel).isFile();
}

// One request of the online database: text 9401, the request's text, the query.
std::optional<QStringList> anfragen(int teil, const QString& abfrage)
{
    const QString ziel = Antwortdatei();
    // nullopt means that no answer came; the callers turn it into 0, an empty text or false.
    if (!holen(T(9401).trimmed() + T(teil).trimmed() + abfrage, ziel, g_zeitlimit))
        return std::nullopt;
    return Elemente_lesen(ziel);
}

// key=encoded value, with "&" unless it is the first key.
void schluessel(QString& q, const char* name, const QString& wert)
{
    if (!q.isEmpty())
        q += u'&';
    q += QString::fromLatin1(name) + u'=' + Kodieren(wert);
}

// The first item that contains all sentences decides.
int suchen(const std::optional<QStringList>& elemente, const char* satz2, const char* satz1)
{
    // 2 is an update, 1 an insert. 0 covers a failed request as well as an answer without a
    // matching sentence.
    if (!elemente)
        return 0;
    for (const QString& e : *elemente) {
        // Compared in capitals, so the sentences passed in must be in capitals too. They contain
        // umlauts and are therefore read as UTF-8.
        const QString g = e.toUpper();
        if (!g.contains(QLatin1String("ERFOLGREICH")))
            continue;
        if (g.contains(QString::fromUtf8(satz2)))
            return 2;
        if (g.contains(QString::fromUtf8(satz1)))
            return 1;
    }
    return 0;
}

// Takes the two marker texts out of a name and turns commas into blanks: with "*" as both markers,
// "Berg,*Anna*" becomes "Berg Anna". An empty marker is skipped.
QString entfernen(QString t, const QString& a, const QString& b)
{
    t = textzahl::trim(t);
    t.replace(u',', u' ');
    if (!a.isEmpty())
        t.remove(a);
    if (!b.isEmpty())
        t.remove(b);
    return t;
}

// Keeps a missing date apart from a serial number, so that Onlinedatum() gives an empty text for
// it.
std::optional<double> datum(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Number 0 stands for no person, as with an unrecorded father. A number without a record gives an
// empty text too.
QString guid_von(db::Database& d, qint64 person)
{
    if (person == 0)
        return QString();
    return Saetze::Personen::lesen(d, person).value_or(Saetze::Person{}).guid;
}

// Starts from empty life data, so nothing of the former person stays. The places remain empty
// here; Person_hochladen() fills them.
void formatieren(const Saetze::Person& p)
{
    g_leben = Lebensdaten{};
    g_leben.geburtsdatum = Onlinedatum(datum(p.geburtsdatum), p.geburt_xx);
    g_leben.sterbedatum = Onlinedatum(datum(p.sterbedatum), p.sterbe_xx);
}

bool oeffnen(const QString& adresse)
{
    return g_oeffner ? g_oeffner(adresse) : sys::openUrl(adresse);
}

QLabel* hauptstatusbild()
{
    return g_haupt.statusbild ? g_haupt.statusbild() : nullptr;
}

QLabel* statusbild()
{
    return g_statusbild_gesetzt ? g_statusbild.data() : hauptstatusbild();
}

void status_zeigen(bool online)
{
    if (QLabel* l = statusbild()) {
        l->setProperty("Bild", online ? QStringLiteral("Online") : QStringLiteral("Onlinesw"));
        // This property is the online state itself: ist_online() reads it back. Without a label
        // nothing is stored and the program counts as offline.
        l->setProperty("Tag", online ? QStringLiteral("Online") : QString());
        // Only the main window's label gets a picture here; a label set with setStatusbild() gets
        // the properties alone.
        if (l == hauptstatusbild()) {
            const QIcon i = l->style()->standardIcon(QStyle::SP_DriveNetIcon);
            l->setPixmap(i.pixmap(16, online ? QIcon::Normal : QIcon::Disabled));
        }
    }
}

}  // namespace

// ---- Settings ----------------------------------------------------------------------------------------------

void setUebertragung(ZIVIR1::Internetuebertragung* u)
{
    g_uebertragung = u;
}

// The order is the object set, then the main window's, then one of its own. The hook is asked on
// each call, so a transfer object the main window creates later is still found. The own one is
// made at first need and kept until the program ends.
ZIVIR1::Internetuebertragung& uebertragung()
{
    if (g_uebertragung)
        return *g_uebertragung;
    if (ZIVIR1::Internetuebertragung* u = g_haupt.uebertragung ? g_haupt.uebertragung() : nullptr)
        return *u;
    static ZIVIR1::Internetuebertragung* eigene = new ZIVIR1::Internetuebertragung;
    return *eigene;
}

// Replaces the whole set of hooks. Each may be left empty, as they are tested before use.
void anbinden(Hauptfenster h)
{
    g_haupt = std::move(h);
}

// A null pointer goes back to the main window's label.
void setStatusbild(QLabel* bild)
{
    g_statusbild = bild;
    g_statusbild_gesetzt = bild != nullptr;
}

void setZeitlimit(int ms)
{
    // 0, a negative value or one at or above Zeitlimit gives Zeitlimit; 5000 stays 5000 if
    // Zeitlimit is larger.
    g_zeitlimit = ms > 0 && ms < ZIVIR1::Internetuebertragung::Zeitlimit ? ms : ZIVIR1::Internetuebertragung::Zeitlimit;
}
int zeitlimit()
{
    return g_zeitlimit;
}
void setOeffner(std::function<bool(const QString&)> o)
{
    g_oeffner = std::move(o);
}

// ---- Files ----------------------------------------------------------------------------------------------

QString Antwortdatei()
{
    return sys::shippedFile(QStringLiteral("Internet\\tmp.html"));
}
QStringList Zeilen_lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray roh = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8.decode(roh);
    // One invalid byte sequence makes the whole file cp1252. A lone FC byte for "ü", for example,
    // is not valid UTF-8, while plain ASCII reads the same both ways.
    if (utf8.hasError())
        t = cp1252::decode(roh);
    // The pairs go first; otherwise each "\r\n" would become two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList z = t.split(u'\n');
    // The line end that closes the last line makes no extra entry: "a\nb\n" gives two lines, and
    // an empty file gives none.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Rewrites the file with the nine items in front, adding empty ones when the file is missing or
// shorter. A list with fewer than nine entries writes empty items for the rest. False means the
// file could not be written.
bool Registerdaten_schreiben(const QStringList& neun)
{
    // The items after the nine belong to others and stay.
    QStringList alle = Elemente_lesen(Registerdatei()).value_or(QStringList());
    while (alle.size() < 9)
        alle << QString();
    QByteArray b;
    for (int i = 0; i < alle.size(); ++i) {
        QString w = i < 9 ? neun.value(i) : alle[i];
        // A quote would end the item early.
        w.replace(u'"', u'\'');
        w.remove(u'\r');
        // Each item takes one line of the file, so line ends inside a value are dropped.
        w.remove(u'\n');
        b += '"' + cp1252::encode(w) + "\"\r\n";
    }
    // Written beside the file and put in its place when whole.
    QSaveFile f(Registerdatei());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Without commit() the old file stays as it was, so a short write does not damage it.
    return f.write(b) == b.size() && f.commit();
}

QString Anwendername(const QStringList& r)
{
    // The ninth item must hold an "@"; without it the user counts as having no name, even when the
    // first two items are filled.
    if (!r.value(8).contains(u'@'))
        return QString();
    return textzahl::trim(r.value(0) + u' ' + r.value(1));
}

// Encodes the cp1252 bytes, not UTF-8: "Müller 2" becomes "M%FCller%202". Letters, digits and - _
// . ~ stay as they are.
QString Kodieren(const QString& wert)
{
    static const char hex[] = "0123456789ABCDEF";
    QString aus;
    for (const char c : cp1252::encode(wert)) {
        // char may be signed; without the cast, FC would be negative and b >> 4 would index
        // outside the digits. As unsigned it gives 15 and 12, so "FC".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_' || b == '.' ||
            b == '~') {
            aus += QChar(char16_t(b));
        } else {
            aus += u'%';
            aus += QLatin1Char(hex[b >> 4]);
            aus += QLatin1Char(hex[b & 15]);
        }
    }
    return aus;
}

// ---- Identity ----------------------------------------------------------------------------------------------

QString Installationskennung()
{
    return Datenbankmodul::zustand().installationsId;
}

bool eigene_Datenbank()
{
    auto& o = Datenbankmodul::offen();
    if (!o.offen())
        return false;
    try {
        const QString g = o.kd->scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text().trimmed();
        // The test for an empty value keeps two missing identifiers from counting as a match. No
        // open database or a failed query also gives false.
        return !g.isEmpty() && g == Datenbankmodul::zustand().installationsId;
    } catch (const db::Error&) {
        return false;
    }
}

QString Anwendername_lesen()
{
    return Anwendername(Registerdaten_lesen());
}

// ---- Life data ----------------------------------------------------------------------------------------------

QString Onlinedatum(const std::optional<double>& serial, const QString& maske)
{
    // Gives year-month-day, shortened to what is known. The mask has one place each for day, month
    // and year, and an "X" marks that part as unknown. 12-03-1850 gives "1850-03-12", with mask
    // "X" it gives "1850-03", and with "XX" it gives "1850".
    if (!serial)
        return QString();
    const QString d = ZIVIR1::Datumtext(*serial, u'-');
    QString tag = d.mid(0, 2), monat = d.mid(3, 2), jahr = d.mid(6);
    if (maske.mid(0, 1) == QLatin1String("X"))
        tag = QStringLiteral("__");
    if (maske.mid(1, 1) == QLatin1String("X"))
        monat = QStringLiteral("__");
    // Without a known year nothing is sent; the year 4000 is treated the same way.
    if (maske.mid(2, 1) == QLatin1String("X") || jahr == QLatin1String("4000"))
        return QString();
    if (jahr.size() == 2)
        jahr = QStringLiteral("19") + jahr;
    const int j = jahr.toInt();
    // Years from 201 to 999 are filled to four digits: 850 becomes "0850".
    if (j > 200 && j < 1000)
        jahr = jahr.rightJustified(4, u'0');
    QString t = jahr + u'-' + monat + u'-' + tag;
    // The dash goes together with its placeholder, so "1850-03-__" does not end in a dash.
    t.remove(QStringLiteral("-__"));
    t.remove(u'_');
    return textzahl::trim(t);
}

const Lebensdaten& lebensdaten()
{
    return g_leben;
}

void Lebensdaten_formatieren(qint64 person)
{
    // Emptied before any test, so a closed database or a missing record does not leave the former
    // person's data.
    g_leben = Lebensdaten{};
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    if (const auto p = Saetze::Personen::lesen(*d, person))
        formatieren(*p);
}

// ---- Requests ------------------------------------------------------------------------------------------

int Anwender_anmelden(int kontakterlaubnis, const QString& datenbankerlaubnis)
{
    const QStringList r = Registerdaten_lesen();
    QString q;
    schluessel(q, "guid", Installationskennung());
    const char* namen[] = {"vorname", "nachname", "strasse", "plz", "ort", "land", "telefon"};
    // Items 0 to 6 go out under these names in this order, so the array must follow the order of
    // the registration file. The mail address is item 8; item 7 is not sent.
    for (int i = 0; i < 7; ++i)
        schluessel(q, namen[i], textzahl::trim(r.value(i)));
    schluessel(q, "email", textzahl::trim(r.value(8)));
    schluessel(q, "kontakterlaubnis", QString::number(kontakterlaubnis));
    schluessel(q, "datenbankerlaubnis", datenbankerlaubnis);
    // The transfer object is shared, and a download may still be running after
    // Datei_herunterladen() has returned.
    uebertragung().abbrechen();
    return suchen(anfragen(9402, q), "UPDATE DES BENUTZERS", "EINFÜGEN DES BENUTZERS");
}

// Sends one person with life data, relatives and Soundex codes, and returns 2 for an update, 1 for
// an insert and 0 for a failure. The record is read first, then places and relatives are
// collected, then the privacy letters are applied, and only then is the query built; a value added
// after the privacy step would go out unprotected.
int Person_hochladen(qint64 person, int jahrgrenze, const QString& buchstaben)
{
    db::Database* d = Datenbankmodul::kd();
    const std::optional<Saetze::Person> p = d ? Saetze::Personen::lesen(*d, person) : std::nullopt;
    if (!p) {
        Benutzer::melden(Sprachemodul::Text_holen(39759).arg(person));
        return 0;
    }
    // The column name becomes part of the statement text, so only fixed names belong here. d is
    // not null from here on, because p could only be read with it.
    auto version = [&](const char* f) {
        return d->scalar(QStringLiteral("SELECT %1 FROM Version").arg(QString::fromLatin1(f))).text();
    };
    const QString vornamen = entfernen(p->vnamen, version("KzRufnamevor"), version("KzRufnamenach"));
    const QString nachname = entfernen(p->nnamen, version("KzTitelvor"), version("KzTitelnach"));
    const QString geburtsname = entfernen(p->geburtsname, version("KzGeburtsnamevor"), version("KzGeburtsnamenach"));
    QString vncode = textzahl::trim(p->vnsoundex);
    formatieren(*p);
    Lebensdaten l = g_leben;

    // Privacy applies to persons born in or after the year limit (the estimated year without a date).
    const db::Value gd = p->geburtsdatum;
    const qint64 geburt = gd.isNull() ? ZIVIR1::Datum_unbekannt : textzahl::ganz64(gd.toDouble());
    const int jahr = geburt == ZIVIR1::Datum_unbekannt ? int(p->plausgeburt) : ZIVIR1::Datum_aus_Serial(double(geburt)).year();
    // Needs letters, a limit of at least 1900 and a birth year not below it: with limit 1920 a
    // person born in 1920 is protected and one born in 1919 is not. A limit of 0 turns protection
    // off.
    const bool schutz = !buchstaben.isEmpty() && jahrgrenze >= 1900 && jahr >= jahrgrenze;

    // Places from the person's own birth and death events on the person's dates.
    const db::Value td = p->sterbedatum;
    // A place is taken only when both the event and the person have the date and the two are
    // equal. If several events match, the last one counts.
    for (const Saetze::Verknuepfungen::Teilnahme& e : Saetze::Verknuepfungen::personenereignisse(*d, person)) {
        const db::Value& von = e.datum_von;
        if (e.art == 1 && !von.isNull() && !gd.isNull() && von.toDouble() == gd.toDouble())
            l.geburtsort = ZIVIR1::Ortname_holen(*d, e.ort);
        else if (e.art == 5 && !von.isNull() && !td.isNull() && von.toDouble() == td.toDouble())
            l.sterbeort = ZIVIR1::Ortname_holen(*d, e.ort);
    }
    const QString vater = guid_von(*d, p->vater);
    const QString mutter = guid_von(*d, p->mutter);
    QString ehepartner, kinder;
    // The identifiers follow each other without a separator; a partner number without a record
    // adds nothing.
    for (const qint64 partner : Saetze::Verknuepfungen::ehepartner_je_zeile(*d, person))
        ehepartner += guid_von(*d, partner);
    for (const QString& kind : Saetze::Personen::kinderkennungen(*d, person))
        kinder += kind;
    // p was read before this call, so the birth name is read again afterwards. Its Soundex code
    // comes from the new value, while the key geburtsname still uses p.
    Saetze::Personen::geburtsname_fuellen(*d, person);
    const QString gespeichert = Saetze::Personen::namen(*d, person).value_or(Saetze::Personen::Namen{}).geburtsname;

    QString vn = vornamen;
    if (schutz) {
        // G hides birth date and place, T death date and place, N the first names. Surname and
        // birth name are sent in any case.
        if (buchstaben.contains(u'G')) {
            l.geburtsdatum.clear();
            l.geburtsort.clear();
        }
        if (buchstaben.contains(u'T')) {
            l.sterbedatum.clear();
            l.sterbeort.clear();
        }
        if (buchstaben.contains(u'N') && !vn.isEmpty()) {
            vn = vn.left(1) + u'.';
            // "Anna Maria" is sent as "A."; the Soundex code is emptied too, as it would still
            // hint at the full name.
            vncode.clear();
        }
    }
    // From here lebensdaten() returns the values as sent, places included and hidden ones empty.
    g_leben = l;

    QString q;
    schluessel(q, "guid", p->guid);
    schluessel(q, "vorname", vn);
    schluessel(q, "nachname", nachname);
    schluessel(q, "geburtsname", geburtsname);
    schluessel(q, "svorname", vncode);
    schluessel(q, "snachname", textzahl::trim(p->nnsoundex));
    schluessel(q, "sgeburtsname", Soundexmodul::Soundex_bilden(gespeichert));
    schluessel(q, "geburtsdatum", l.geburtsdatum);
    schluessel(q, "geburtsort", l.geburtsort);
    schluessel(q, "sterbedatum", l.sterbedatum);
    schluessel(q, "sterbeort", l.sterbeort);
    schluessel(q, "vater", vater);
    schluessel(q, "mutter", mutter);
    schluessel(q, "ehepartner", ehepartner);
    schluessel(q, "kinder", kinder);
    schluessel(q, "memotext", textzahl::trim(p->onlinememo));
    schluessel(q, "aenderung", QString());
    schluessel(q, "eguid", Installationskennung());
    for (const QString& t : {l.geburtsdatum, l.sterbedatum})
        if (!t.isEmpty() && textzahl::val(t) == 0)
            Benutzer::melden(t);
    return suchen(anfragen(9403, q), "UPDATE DER PERSON", "EINFÜGEN DER PERSON");
}

// Returns 0 when there is no usable answer (offline, no surname, request failed, user not
// registered), 1 when nothing was found and 2 for any other answer, whose items stay in the answer
// file.
int Person_abfragen(qint64 person, int genauigkeit, bool test)
{
    // Looks at the stored state only; no connection is tried here.
    if (!ist_online())
        return 0;
    db::Database* d = Datenbankmodul::kd();
    const std::optional<Saetze::Person> p = d ? Saetze::Personen::lesen(*d, person) : std::nullopt;
    if (!p || textzahl::trim(p->nnamen).isEmpty())
        return 0;
    formatieren(*p);
    QString q;
    // Unlike schluessel(), this puts "&" before the first key as well.
    auto add = [&q](const char* k, const QString& v) { q += u'&' + QString::fromLatin1(k) + u'=' + Kodieren(v); };
    // 0 to 2 search by Soundex codes, 3 to 5 by the names as written. Within each group the first
    // step sends no dates, the second the years and the third the full dates: 4 sends names and
    // years, and 7 is cut to 5.
    const int g = std::clamp(genauigkeit, 0, 5);
    if (g <= 2) {
        add("svorname", textzahl::trim(p->vnsoundex));
        add("snachname", textzahl::trim(p->nnsoundex));
    } else {
        add("vorname", textzahl::trim(p->vnamen));
        add("nachname", textzahl::trim(p->nnamen));
    }
    if (g == 1 || g == 4) {
        // The year is in front, so "1850-03-12" gives "1850"; a missing date is sent as an empty
        // value.
        add("geburtsdatum", g_leben.geburtsdatum.left(4));
        add("sterbedatum", g_leben.sterbedatum.left(4));
    } else if (g == 2 || g == 5) {
        add("geburtsdatum", g_leben.geburtsdatum);
        add("sterbedatum", g_leben.sterbedatum);
    }
    add("eguid", Installationskennung());
    if (test)
        q += QStringLiteral("&test=ja");
    uebertragung().abbrechen();
    const std::optional<QStringList> e = anfragen(9404, q);
    if (!e || e->isEmpty())
        return 0;
    // Only the first item tells the outcome, and it must match exactly, capitals included.
    const QString erstes = e->first();
    if (erstes == QLatin1String("BENUTZER NICHT ANGEMELDET"))
        return 0;
    if (erstes == QLatin1String("NICHTS GEFUNDEN"))
        return 1;
    return 2;
}

QString Kontakt_anfragen(const QString& treffer, const QString& eigene)
{
    QString q;
    schluessel(q, "guid2", textzahl::trim(Installationskennung()));
    schluessel(q, "guid3", textzahl::trim(treffer));
    schluessel(q, "guid4", textzahl::trim(eigene));
    const std::optional<QStringList> e = anfragen(9406, q);
    // The items are joined without a separator, since the line breaks come from the <br> marks. An
    // empty text means that no answer came.
    QString t = e ? e->join(QString()) : QString();
    t.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    if (g_haupt.statuszeile_leeren)
        g_haupt.statuszeile_leeren();
    return t;
}

bool Anwenderdaten_loeschen(const QString& kennung)
{
    // The identifier goes out as a bare encoded value without a key, unlike in the other requests.
    const std::optional<QStringList> e = anfragen(9407, Kodieren(kennung));
    bool geloescht = false;
    if (e)
        for (const QString& s : *e)
            if (s.toUpper().contains(QStringLiteral("ALLES GELÖSCHT"))) {
                Benutzer::melden(T(9729), Benutzer::Information, titel());
                geloescht = true;
            }
    return geloescht;
}

// ---- Online check and downloads ------------------------------------------------------------------------

bool ist_online()
{
    // Reads what Onlinestatus_pruefen() stored last; a connection lost since then does not show
    // here.
    QLabel* l = statusbild();
    return l && l->property("Tag").toString() == QLatin1String("Online");
}

// One spelling of the download folder, so that every path to it names the same folder.
static const char kDownloadordner[] = "internet\\updates";

QString Downloadordner()
{
    return sys::shippedFile(QLatin1String(kDownloadordner));
}

QString Downloaddatei(const QString& datei)
{
    return sys::shippedFile(QLatin1String(kDownloadordner) + QLatin1Char('\\') + datei);
}

bool Onlinestatus_pruefen()
{
    // Offline is set first, so the early returns below leave the right state behind.
    status_zeigen(false);
    // Unless the setting is 1, no connection is attempted.
    if (textzahl::val(INI::lesen("Internet", "DSL", "0")) != 1)
        return false;
    const QString ziel = Downloaddatei(QStringLiteral("check.txt"));
    Datei_herunterladen(QStringLiteral("check.txt"), ziel);
    // Datei_herunterladen() removes the old file before it asks for a new one, so a file found
    // here comes from this check.
    if (!QFileInfo(ziel).isFile())
        return false;
    status_zeigen(true);
    return true;
}

// Fetches a file from the download server and returns nothing; a caller has to look whether the
// target file exists.
void Datei_herunterladen(const QString& datei, const QString& ziel)
{
    // Shows the program as busy until the function returns; the small check file is fetched
    // without it.
    std::optional<Benutzer::Beschaeftigt> sanduhr;
    if (datei.compare(QLatin1String("check.txt"), Qt::CaseInsensitive) != 0)
        sanduhr.emplace();
    QDir().mkpath(Downloadordner());
    // The target may lie outside the download folder, so an old copy is removed in both places.
    QFile::remove(Downloaddatei(datei));
    QFile::remove(sys::toSlashes(ziel));
    ZIVIR1::Internetuebertragung& u = uebertragung();
    u.abbrechen();
    const QString basis = T(INI::lesen("Internet", "Betaversionen", "0") == QLatin1String("0") ? 9903 : 9909).trimmed();
    // The transfer goes on after the wait, within its time limit; the announcement is a few
    // bytes, a file ends at its announced size.
    const bool ankuendigung = datei.compare(QLatin1String("check.txt"), Qt::CaseInsensitive) == 0;
    u.anfordern(basis + datei, sys::toSlashes(ziel), g_zeitlimit,
                ankuendigung ? ZIVIR1::Internetuebertragung::Grenze_Ankuendigung : ZIVIR1::Internetuebertragung::Grenze_Datei);
    QElapsedTimer t;
    t.start();
    // Waits at most 5 seconds and handles events meanwhile, so user input can start other actions
    // during the wait. A longer transfer is still running on return.
    while (u.laeuft() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Called after the wait whatever the outcome, so also after a failure or while the transfer
    // still runs.
    if (g_haupt.nach_download)
        g_haupt.nach_download();
}

// ---- Web pages and mail ------------------------------------------------------------------------------------

bool Webseite_oeffnen(QString& ziel)
{
    // The short names are replaced in the caller's own variable, which afterwards holds the real
    // address.
    if (ziel == QLatin1String("Homepage"))
        ziel = T(9902);
    else if (ziel == QLatin1String("Support"))
        ziel = T(9904);
    const QString a = textzahl::trim(ziel);
    // Only web and mail addresses reach the system's opener; a file path, for example, ends in the
    // message below.
    const bool adresse = a.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
                         a.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
                         a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    if (!adresse) {
        Benutzer::melden(T(21400) + QStringLiteral("\n\n") + a, Benutzer::Warnung, titel());
        return false;
    }
    // The user has already been told when false comes back, so the caller needs no message of its
    // own.
    if (!oeffnen(a)) {
        Benutzer::melden(T(21401) + QStringLiteral("\n\n") + a, Benutzer::Warnung, titel());
        return false;
    }
    return true;
}

void Supportmail_oeffnen(QString& text)
{
    // The caller gets the address even when opening it fails.
    text = QStringLiteral("mailto:") + T(9907).trimmed();
    if (!oeffnen(text))
        Benutzer::melden(T(7301), Benutzer::Warnung, titel());
}

}  // namespace Onlinemodul
