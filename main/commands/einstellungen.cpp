/*
 * Reads, checks and stores the program's settings by one table that ties each field to its ini
 * section, key, default, kind and page. Einstellungen_lesen brings the ini texts into a normal
 * form by kind, Feld_pruefen limits a single input, and Einstellungen_schreiben puts the values
 * back through the same rows. Einstellungen_sichern is the saving path and depends on its order:
 * ini first, then the birth years estimated anew if the user agrees, then the name marks in the
 * database, and last the update address, chosen from the ini just written. Without a database the
 * two database steps are left out.
 */
#include "einstellungen.h"

#include "genealogy/geburtsjahr.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/namenszeichen.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QDir>
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
using A = Einstellungsart;

// The trim keeps padding from str out of the ini and the fields, so a number has one spelling
// wherever it is written.
QString zahltext(double d)
{
    return textzahl::str(d).trimmed();
}

}  // namespace

// Built anew on each call, because several defaults depend on the ini, the program folder and the
// text table. The field name is the key in Einstellungswerte, so it must be unique; section and
// key say where the value lies in the ini.
std::vector<Einstellung> Einstellungstabelle(const QString& ini)
{
    // Read before the table is built, since the defaults of Bilder and Kurzfilme lie below this
    // path. A CD-ROM entry in the ini therefore moves both defaults, but not paths that have an
    // ini entry of their own.
    const QString cd =
        INI::ini_lesen(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), Dateienmodul::CD_Laufwerk());
    const QString p = Programm::zustand().programmordner;
    auto S = [](const char* s) { return QString::fromUtf8(s); };
    // Each row starts with field, section, key, default, kind and page. The kind decides how the
    // value is normalised on reading and writing. Page 3 has no rows, so reading that page alone
    // gives an empty result.
    return {
        // page 0
        {S("Menuansicht"), S("Ansicht"), S("Menus"), S("1"), A::Menues, 0, 2259, 0},
        {S("Einfuehrungstart"), S("Ansicht"), S("Einfuehrung"), S("1"), A::Schalter, 0, 2256, 2257},
        {S("Tipfensterstart"), S("Tipps"), S("Autostart"), S("1"), A::Schalter, 0, 2256, 2251},
        {S("Jahrestagestart"), S("Ansicht"), S("Jahrestage"), S("1"), A::Schalter, 0, 2256, 2253},
        {S("Ressourcenanzeige"), S("Ansicht"), S("RSRCMTR"), S("0"), A::Schalter, 0, 2255, 2277},
        {S("Autoupdatecheck(0)"), S("Internet"), S("AutoUpdatecheck"), S("1"), A::Schalter, 0, 2255, 2267},
        {S("Kurzhilfestart"), S("Ansicht"), S("Kurzhilfe"), S("1"), A::Schalter, 0, 2255, 2265},
        {S("Musikstart"), S("Ansicht"), S("Musikstart"), S("1"), A::Schalter, 0, 2255, 2263},
        {S("Autobackupja"), S("Backups"), S("Autobackup"), S("1"), A::Schalter, 0, 2220, 2203},
        {S("maxbackups"), S("Backups"), S("Anzahl"), S("10"), A::Liste, 0, 2220, 2205},
        // page 1
        {S("Geschichtszeitraum"), S("Ereignisse"), S("Geschichtszeitraum"), S("0"), A::Text, 1, 2051, 2051},
        {S("autospeicherung"), S("Ansicht"), S("Autospeicherung"), S("1"), A::Schalter, 1, 2237, 2243},
        {S("Sicherheitsabfrageloeschen"), S("Ansicht"), S("Sicherheitsabfrage_Loeschen"), S("0"), A::Schalter, 1, 2237, 2246},
        {S("Lebenslaufplausibel"), S("Ereignisse"), S("Lebenslaufplausibel"), S("1"), A::Schalter, 1, 2351, 2374},
        {S("UnterstrichDatum"), S("Ereignisse"), S("Unterstrichdatum"), S("1"), A::Schalter, 1, 2351, 2372},
        {S("Zeitraumvon(0)"), S("Ereignisse"), S("Elterngebvon"), S("-50"), A::Zeitraum, 1, 2351, 2354},
        {S("Zeitraumbis(0)"), S("Ereignisse"), S("Elternstarbis"), S("70"), A::Zeitraum, 1, 2351, 2354},
        {S("Zeitraumvon(1)"), S("Ereignisse"), S("Ehepartnergebvon"), S("-30"), A::Zeitraum, 1, 2351, 2355},
        {S("Zeitraumbis(1)"), S("Ereignisse"), S("Ehepartnerstarbbis"), S("60"), A::Zeitraum, 1, 2351, 2355},
        {S("Zeitraumvon(2)"), S("Ereignisse"), S("Kindgebvon"), S("15"), A::Zeitraum, 1, 2351, 2356},
        {S("Zeitraumbis(2)"), S("Ereignisse"), S("Kindstarbbis"), S("80"), A::Zeitraum, 1, 2351, 2356},
        {S("Plauszeitraum"), S("Ereignisse"), S("Generationenzeitraum"), S("30"), A::Text, 1, 2351, 2367},
        {S("Lebenserwartung"), S("Ereignisse"), S("Lebenserwartung"), S("80"), A::Text, 1, 2351, 2368},
        {S("Verwandtschaftsgradcheck"), S("Ansicht"), S("Verwandtschaftcheck"), S("1"), A::Schalter, 1, 2073, 2074},
        // page 2
        {S("Pfadangabe(0)"), S("Verzeichnisse"), S("Bilder"), QDir::cleanPath(cd + S("/Bilder")), A::Ordner, 2, 2150, 2151},
        {S("Pfadangabe(1)"), S("Verzeichnisse"), S("Backup"), QDir::cleanPath(p + S("/Backup")), A::Ordner, 2, 2150, 2153},
        {S("Pfadangabe(2)"), S("Verzeichnisse"), S("Kurzfilme"), QDir::cleanPath(cd + S("/Kurzfilme")), A::Ordner, 2, 2150, 2155},
        {S("Pfadangabe(3)"), S("Verzeichnisse"), S("CD-ROM"), Dateienmodul::CD_Laufwerk(), A::Ordner, 2, 2150, 2157},
        {S("Pfadangabe(4)"), S("Verzeichnisse"), S("Sound"), QDir::cleanPath(p + S("/Sound")), A::Ordner, 2, 2150, 2159},
        {S("Pfadangabe(5)"), S("Ansicht"), S("Hintergrundbild"), Programm::pfad(T(4091)), A::Bild, 2, 2150, 2202},
        // page 4
        {S("AbstandElternKinder(0)"), S("Freierstammbaum"), S("AbstandElternKinderY"), S("60"), A::Zahl, 4, 2166, 2168},
        {S("AbstandElternKinder(1)"), S("Freierstammbaum"), S("AbstandElternKinderX"), S("30"), A::Zahl, 4, 2166, 2170},
        {S("Generationenzahllabel"), S("Ansicht"), S("Generationenanzahl"), S("2"), A::Zaehler, 4, 7937, 2104},
        {S("Galerie_Abmessung_Standart(0)"), S("Galerie"), S("Standartbreite"), S("500"), A::Zahl, 4, 4122, 4124},
        {S("Galerie_Abmessung_Standart(1)"), S("Galerie"), S("Standarthoehe"), S("300"), A::Zahl, 4, 4122, 2125},
        {S("Fehlende_Bilder_melden"), S("Ansicht"), S("Fehlende_Bilder_melden"), S("1"), A::Schalter, 4, 0, 2173},
        {S("GDI_Plus"), S("Ansicht"), S("GDI_Plus_verwenden"), S("0"), A::Schalter, 4, 0, 2175},
        // page 5
        {S("autocomplete(0)"), S("Ansicht"), S("Namencomplete"), S("1"), A::Schalter, 5, 2234, 2226},
        {S("autocomplete(1)"), S("Ansicht"), S("Refortcomplete"), S("1"), A::Schalter, 5, 2234, 2228},
        {S("Markieren"), S("Ansicht"), S("NeueMarkieren"), S("1"), A::Schalter, 5, 2234, 2281},
        {S("Ehepartnerauto(0)"), S("Ansicht"), S("Ehepartnerauto"), S("1"), A::Schalter, 5, 2234, 2288},
        {S("Ehepartnerauto(1)"), S("Ansicht"), S("Ehepartnerauto2"), S("1"), A::Schalter, 5, 2234, 2293},
        {S("Quellenauto"), S("Ansicht"), S("Quellenauto"), S("0"), A::Schalter, 5, 2234, 2297},
        {S("ohneNamen"), S("Ansicht"), S("ohneNamen"), S("N.N."), A::Text, 5, 2239, 2244},
        // page 6
        {S("AddInonTop"), S("Ansicht"), S("AddInonTop"), S("0"), A::Schalter, 6, 2284, 2285},
        {S("jpgfaktor"), S("Grafik"), S("JPG-Faktor"), S("70"), A::Text, 6, 2290, 2291},
        {S("Bildmindesthoehe"), S("Ansicht"), S("Bildminhoehe"), S("3000"), A::Text, 6, 2290, 2292},
        // page 7
        {S("Betaupdates"), S("Internet"), S("Betaversionen"), S("0"), A::Schalter, 7, 2295, 2296},
        {S("autom_DB_Abfrage"), S("Internet"), S("autom_DB_Abfrage"), S("1"), A::Schalter, 7, 2222, 2271},
        {S("Autoupdatecheck(1)"), S("Internet"), S("Autoverbindung"), S("1"), A::Schalter, 7, 2222, 20711},
        {S("onlineverbindung"), S("Internet"), S("DSL"), S("0"), A::Schalter, 7, 2222, 2269},
        {S("Onlinetestzeit"), S("Internet"), S("Onlinetestzeit"), S("30"), A::Text, 7, 2222, 2223},
    };
}

// Returns a pointer into the caller's table, valid only while that vector lives and is not
// changed; do not pass the temporary result of Einstellungstabelle. The name must match exactly,
// index included, as in "Zeitraumvon(0)". nullptr when no row has it.
const Einstellung* Einstellung_suchen(const std::vector<Einstellung>& tabelle, const QString& feld)
{
    for (const Einstellung& e : tabelle)
        if (e.feld == feld)
            return &e;
    return nullptr;
}

// A negative page reads all pages, otherwise only the rows of that page enter the result. A key
// missing in the ini gets the row's default, which then runs through the same normalisation as a
// stored value.
Einstellungswerte Einstellungen_lesen(const QString& ini, int seite)
{
    Einstellungswerte w;
    for (const Einstellung& e : Einstellungstabelle(ini)) {
        if (seite >= 0 && e.seite != seite)
            continue;
        const QString v = INI::ini_lesen(ini, e.abschnitt, e.schluessel, e.vorgabe);
        switch (e.art) {
        // Any number other than 0 counts as on, so a stored "5" is returned as "1" and callers
        // need to know only "0" and "1".
        case A::Schalter: w[e.feld] = textzahl::val(v) != 0 ? QStringLiteral("1") : QStringLiteral("0"); break;
        case A::Zahl:
        case A::Zeitraum: w[e.feld] = zahltext(textzahl::val(v)); break;
        // Held to 0..4, so a 7 put into the ini by hand arrives as "4".
        case A::Menues: w[e.feld] = QString::number(std::clamp(textzahl::ganz(textzahl::val(v)), 0, 4)); break;
        // Held to 1..9 by the shared limit, so 12 arrives as "9" and 0 as "1".
        case A::Zaehler: w[e.feld] = QString::number(Generationen_begrenzen(textzahl::ganz(textzahl::val(v)))); break;
        // Texts, lists, folders and pictures pass through unchanged.
        default: w[e.feld] = v;
        }
    }
    return w;
}

// Normalises by kind once more, so the values may come straight from input fields.
void Einstellungen_schreiben(const QString& ini, const Einstellungswerte& werte)
{
    for (const Einstellung& e : Einstellungstabelle(ini)) {
        // Fields absent from werte keep their ini entry, so a caller can save a single page
        // without touching the others.
        if (!werte.contains(e.feld))
            continue;
        QString v = werte.value(e.feld);
        switch (e.art) {
        case A::Schalter: v = textzahl::val(v) != 0 ? QStringLiteral("1") : QStringLiteral("0"); break;
        case A::Zahl:
        case A::Zeitraum: v = zahltext(textzahl::val(v)); break;
        // Only made whole here; the limits 0..4 and 1..9 are applied by Einstellungen_lesen.
        case A::Menues:
        case A::Zaehler: v = QString::number(textzahl::ganz(textzahl::val(v))); break;
        default:
            // Only this text loses its outer blanks; the other texts are stored as given.
            if (e.feld == QLatin1String("ohneNamen"))
                v = v.trimmed();
        }
        INI::ini_schreiben(ini, e.abschnitt, e.schluessel, v);
    }
}

// Returns the text the field is to hold, with a message number where the input is refused. geladen
// is the earlier value, used only by the two fields that fall back to it. A field without a rule
// gets its input back unchanged.
Feldpruefung Feld_pruefen(const QString& feld, const QString& eingabe, const QString& geladen)
{
    const double n = textzahl::val(eingabe);
    auto grenzen = [&](double wert, double unten, double oben) { return Feldpruefung{zahltext(std::clamp(wert, unten, oben))}; };
    // Out of 0..999 the typed number is kept, not replaced: 1200 comes back with message 2301 and
    // the focus stays, so the user corrects it in place.
    if (feld == QLatin1String("Geschichtszeitraum")) {
        Feldpruefung p{zahltext(n)};
        if (n > 999 || n < 0) {
            p.meldung = 2301;
            p.fokus_bleibt = true;
        }
        return p;
    }
    // 15 and 60 are still accepted; 14 or 61 brings back the loaded value with a message. An
    // accepted input keeps its spelling.
    if (feld == QLatin1String("Plauszeitraum"))
        return n < 15 || n > 60 ? Feldpruefung{geladen, 2366} : Feldpruefung{eingabe};
    // Has a lower limit only: 10 passes, 9 brings back the loaded value.
    if (feld == QLatin1String("Lebenserwartung"))
        return n < 10 ? Feldpruefung{geladen, 2370} : Feldpruefung{eingabe};
    if (feld == QLatin1String("jpgfaktor"))
        return grenzen(n, 10, 100);
    // Raised to at least 500, with no upper limit.
    if (feld == QLatin1String("Bildmindesthoehe"))
        return Feldpruefung{zahltext(std::max(n, 500.0))};
    // The sign is dropped before the cap: -60 becomes 60 and -1500 becomes 1000.
    if (feld.startsWith(QLatin1String("AbstandElternKinder(")))
        return Feldpruefung{zahltext(std::min(std::fabs(n), 1000.0))};
    // Sign dropped, then limited: -400 becomes 400, while 100 becomes 300.
    if (feld == QLatin1String("Galerie_Abmessung_Standart(0)"))
        return grenzen(std::fabs(n), 300, 3000);
    if (feld == QLatin1String("Galerie_Abmessung_Standart(1)"))
        return grenzen(std::fabs(n), 200, 2000);
    // No row of Einstellungstabelle has this name, so Einstellungen_schreiben does not store the
    // value limited here.
    if (feld.startsWith(QLatin1String("Spaltenbreite(")))
        return grenzen(n, 10, 50);
    return Feldpruefung{eingabe};
}

// Gives 19 entries from 10 to 100 in steps of 5, each with a sign or blank in front and a blank
// behind, such as "-10 " or " 10 ".
QStringList Zeitraumeintraege(bool negativ)
{
    QStringList l;
    for (int n = 10; n <= 100; n += 5)
        l << (negativ ? QStringLiteral("-%1 ").arg(n) : QStringLiteral(" %1 ").arg(n));
    return l;
}

// Compares by number, so the blanks in the entries do not matter. In the positive list 15 is found
// at index 1 and 70 at index 12; a value off the steps, such as 12, gives -1.
int Zeitraum_index(const QStringList& eintraege, double wert)
{
    for (int i = 0; i < eintraege.size(); ++i)
        if (textzahl::val(eintraege.at(i)) == wert)
            return i;
    return -1;
}

// Only the starts of the first two ranges count backwards, matching their defaults -50 and -30.
// The third start, with default 15, and all the range ends use the positive list.
bool Zeitraum_negativ(const QString& feld)
{
    return feld == QLatin1String("Zeitraumvon(0)") || feld == QLatin1String("Zeitraumvon(1)");
}

int Generationen_begrenzen(int n)
{
    return std::clamp(n, 1, 9);
}

// Without a record of marks the result keeps its default values and the widths are not read. If
// only the widths are missing, theirs fall back to the defaults of Namensbreiten.
Kennzeichnung Kennzeichnung_lesen(db::Database& kd)
{
    Kennzeichnung k;
    const std::optional<Saetze::Namenszeichen> z = Saetze::namenszeichen(kd);
    if (!z)
        return k;
    // A mark stored as a blank becomes empty here; Kennzeichen_zeichen turns it back into a blank
    // for comparing and storing.
    k.rufname_vor = z->rufvor.trimmed();
    k.rufname_nach = z->rufnach.trimmed();
    k.titel_vor = z->titelvor.trimmed();
    k.titel_nach = z->titelnach.trimmed();
    k.geburtsname_vor = z->geburtvor.trimmed();
    k.geburtsname_nach = z->geburtnach.trimmed();
    const Saetze::Namensbreiten b = Saetze::namensbreiten(kd).value_or(Saetze::Namensbreiten{});
    k.nachname_laenge = int(b.nachnamen);
    k.vorname_laenge = int(b.vornamen);
    return k;
}

// Reduces a mark to the one character that is stored: "<<" becomes "<", and empty becomes a blank,
// so the column never gets an empty text from here.
QString Kennzeichen_zeichen(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

// Writes only when something differs from the stored state and returns whether it did;
// Einstellungen_sichern shows its message on that result.
bool Kennzeichnung_schreiben(db::Database& kd, const Kennzeichnung& neu)
{
    const Kennzeichnung alt = Kennzeichnung_lesen(kd);
    // The three arrays run in parallel: position i must mean the same mark in columns, new and old
    // values, or a mark lands in the wrong column.
    const QString spalten[] = {QStringLiteral("KzRufnamevor"),     QStringLiteral("KzRufnamenach"),
                               QStringLiteral("KzTitelvor"),       QStringLiteral("KzTitelnach"),
                               QStringLiteral("KzGeburtsnamevor"), QStringLiteral("KzGeburtsnamenach")};
    const QString neue[] = {neu.rufname_vor, neu.rufname_nach,    neu.titel_vor,
                            neu.titel_nach,  neu.geburtsname_vor, neu.geburtsname_nach};
    const QString alte[] = {alt.rufname_vor, alt.rufname_nach,    alt.titel_vor,
                            alt.titel_nach,  alt.geburtsname_vor, alt.geburtsname_nach};
    bool anders = neu.nachname_laenge != alt.nachname_laenge || neu.vorname_laenge != alt.vorname_laenge;
    // Both sides are compared in their stored form, so a longer input with the same first
    // character, or a blank instead of an empty text, is no change.
    for (int i = 0; i < 6; ++i)
        anders = anders || Kennzeichen_zeichen(neue[i]) != Kennzeichen_zeichen(alte[i]);
    if (!anders)
        return false;
    QString sql = QStringLiteral("UPDATE Version SET ");
    std::vector<db::Value> werte;
    for (int i = 0; i < 6; ++i) {
        // Positions 0 to 5 become ?1 to ?6, and the closing comma leads on to the widths at ?7 and
        // ?8. The values must be appended in this same order.
        sql += spalten[i] + QStringLiteral(" = ?%1, ").arg(i + 1);
        werte.emplace_back(Kennzeichen_zeichen(neue[i]));
    }
    sql += QStringLiteral("Nachnamen_Laenge = ?7, Vornamen_Laenge = ?8 WHERE rowid = (SELECT MIN(rowid) FROM Version)");
    werte.emplace_back(neu.nachname_laenge);
    werte.emplace_back(neu.vorname_laenge);
    kd.execute(sql, werte);
    return true;
}

// Estimates anew the birth year of each person whose birth serial lies after the present moment
// and returns how many were handled, whether or not their year changed.
int Geburtsjahre_neu_schaetzen(db::Database& kd, int generationenzeitraum, int lebenserwartung)
{
    Datenbankmodul::Personenstamm stamm = Datenbankmodul::Personenstamm_laden(kd);
    Datenbankmodul::Geburtsschaetzung werte;
    werte.generationenzeitraum = generationenzeitraum;
    werte.lebenserwartung = lebenserwartung;
    const double jetzt = db::toSerial(QDateTime::currentDateTime());
    std::vector<qint64> personen;
    for (auto it = stamm.personen.cbegin(); it != stamm.personen.cend(); ++it)
        if (it->geburt > jetzt)
            personen.push_back(it.key());
    // Fixes the order by person number, since each estimate goes back into stamm before the next
    // one is made and the order could otherwise affect the results.
    std::sort(personen.begin(), personen.end());
    // All years are stored in one transaction: an error in estimating or writing rolls back and is
    // passed on, so no half-renewed set remains.
    kd.begin();
    try {
        std::vector<std::pair<qint64, qint64>> jahre;
        for (qint64 p : personen) {
            const int jahr = Datenbankmodul::Geburt_plausibel(stamm, p, werte);
            jahre.emplace_back(p, jahr);
            // The next call of Geburt_plausibel gets the stock with this year already in it.
            stamm.personen[p].plausgeburt = jahr;
        }
        Saetze::Personen::plausgeburten_setzen(kd, jahre);
        kd.commit();
    } catch (...) {
        kd.rollback();
        throw;
    }
    return int(personen.size());
}

// Marks the tips as unread and resets the ini entries. A db::Error is swallowed, so the ini is
// reset even when the tip database cannot be used.
void Tipps_zuruecksetzen(const QString& tipdatenbank, const QString& ini)
{
    qint64 erster = 0;
    try {
        auto d = db::Database::open(tipdatenbank);
        d->execute(QStringLiteral("UPDATE Tips SET gelesen = 'N' WHERE gelesen = 'J'"));
        erster = d->scalar(QStringLiteral("SELECT MIN(Counter) FROM Tips")).toInt();
    } catch (const db::Error&) {
    }
    INI::ini_schreiben(ini, QStringLiteral("Tipps"), QStringLiteral("gelesen"), QStringLiteral("2"));
    INI::ini_schreiben(ini, QStringLiteral("Tipps"), QStringLiteral("Thema"), T(3004));
    // erster stays 0 if the database failed; the stored tip number is then left as it is.
    if (erster > 0)
        INI::ini_schreiben(ini, QStringLiteral("Tipps"), QStringLiteral("Tipnummer"), QString::number(erster));
}

// werte and geladen should cover the same pages: a year field present in only one of them can
// count as changed and raise the question. kd may be nullptr, then only the ini is written.
void Einstellungen_sichern(const QString& ini, const Einstellungswerte& werte, const Einstellungswerte& geladen, db::Database* kd,
                           const Kennzeichnung& kennzeichnung)
{
    const QString titel = Programm::zustand().titel;
    Einstellungen_schreiben(ini, werte);
    const QString gz = QStringLiteral("Plauszeitraum"), le = QStringLiteral("Lebenserwartung");
    // Compared as numbers, so a different spelling of the same value does not ask. The estimate
    // itself is costly enough to need the user's consent and uses the new values, not the loaded
    // ones.
    if (textzahl::val(werte.value(gz)) != textzahl::val(geladen.value(gz)) ||
        textzahl::val(werte.value(le)) != textzahl::val(geladen.value(le))) {
        if (Ui::ask(T(2365), Ui::JaNein, Ui::Fragezeichen, titel, 2) == Ui::ErgJa && kd) {
            sys::BusyCursor sanduhr;
            Geburtsjahre_neu_schaetzen(*kd, textzahl::ganz(textzahl::val(werte.value(gz))),
                                       textzahl::ganz(textzahl::val(werte.value(le))));
        }
    }
    if (kd && Kennzeichnung_schreiben(*kd, kennzeichnung)) {
        Ui::ask(T(8058), Ui::OK, Ui::Information, titel);
        INI::ini_schreiben(ini, QStringLiteral("Kennzeichen"), QStringLiteral("Update"), QStringLiteral("True"));
    }
    // Read back from the ini, not from werte, so it also holds when the page with this switch was
    // not passed. It must therefore follow Einstellungen_schreiben, which stores the switch as "0"
    // or "1".
    const bool beta = INI::ini_lesen(ini, QStringLiteral("Internet"), QStringLiteral("Betaversionen"), QStringLiteral("0")) !=
                      QLatin1String("0");
    INI::ini_schreiben(ini, QStringLiteral("Internet"), QStringLiteral("UpdateURL"), T(beta ? 9909 : 9903));
}

}  // namespace ZIVIR1
