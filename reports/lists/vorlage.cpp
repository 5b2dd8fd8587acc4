/*
 * Turns filter boxes into record-list queries, keeps the print list sorted by text and prints its
 * entries one after the other. A run makes one pass over the list, or two when the user wants one
 * HTML file per record: first into the files, then into the preview. Whatever touches the window
 * comes in through the hooks in Lauf, which also carries the cancel flag in and the file names and
 * page count out.
 */
#include "vorlage.h"

#include "bericht.h"

#include "reportframe/dokument.h"
#include "reportframe/drucklauf.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "print/savefile.h"

#include <QFileInfo>

#include <utility>

namespace Listen {

namespace {

std::function<void(const QString&, int)>& schrittanzeige()
{
    static std::function<void(const QString&, int)> f;
    return f;
}

}  // namespace

// Does nothing until setSchrittanzeige has stored a display, so print procedures may call it
// without a window. A text number of 0 or less passes an empty caption: schritt(0, 90) reports
// just the 90 percent.
void schritt(int text, int prozent)
{
    if (schrittanzeige())
        schrittanzeige()(text > 0 ? Sprachemodul::Text_holen(text) : QString(), prozent);
}

void setSchrittanzeige(std::function<void(const QString&, int)> anzeige)
{
    schrittanzeige() = std::move(anzeige);
}

Abfrage alle(const QString& tabelle, const QString& feld)
{
    return Saetze::Satz::alle_zeilen(tabelle, feld);
}

void aenderungsbereich(Abfrage& a, const QString& von, const QString& bis)
{
    // geaendert holds the time of day: the whole to-day counts.
    const std::optional<qint64> b = Modul::datumszahl(bis);
    // With a to-day of 45000 the upper bound handed on is 45001, so a change at 45000.75 still
    // lies below it.
    Saetze::Satz::geaendert_bereich(a, Modul::datumszahl(von), b ? std::optional<qint64>(*b + 1) : std::nullopt);
}

Abfrage suche(const QString& tabelle, const QString& feld, const QString& muster)
{
    return Saetze::Satz::zeilen_nach_muster(tabelle, feld, muster);
}

Abfrage listenfilter(const QString& tabelle, const QString& feld, const QString& muster, const QString& von, const QString& bis)
{
    // Keep this order: suche opens the query, the date range appends conditions to it, and ordnen
    // closes it.
    Abfrage a = suche(tabelle, feld, muster);
    aenderungsbereich(a, von, bis);
    ordnen(a, feld);
    return a;
}

bool vorhanden(db::Database& kd, const QString& tabelle, qint64 nummer)
{
    return Saetze::Satz::zeile_vorhanden(kd, tabelle, nummer);
}

std::vector<Eintrag> zeilen(db::Database& kd, const Abfrage& a, const QString& feld)
{
    std::vector<Eintrag> r;
    std::vector<Saetze::Eintrag> z = Saetze::Satz::abfragezeilen(kd, a, feld);
    r.reserve(z.size());
    for (Saetze::Eintrag& e : z)
        r.push_back({std::move(e.text), e.nummer});
    return r;
}

// ---- print list ----------------------------------------------------------------------------------

int Druckauswahl::einfuegestelle(const QString& text) const
{
    // The binary search needs e_ sorted by this same comparison. An equal text goes behind those
    // already there: "Berg" into Adler, Berg, Celle gives index 2.
    const auto it = std::upper_bound(e_.begin(), e_.end(), text,
                                     [](const QString& t, const Eintrag& e) { return db::compareText(t, e.text) < 0; });
    return int(it - e_.begin());
}

int Druckauswahl::position(qint64 nummer) const
{
    for (size_t i = 0; i < e_.size(); ++i)
        if (e_[i].nummer == nummer)
            return int(i);
    return -1;
}

bool Druckauswahl::hinzufuegen(const QString& text, qint64 nummer)
{
    // The number decides, not the text: two records with the same text can both be in the list.
    if (position(nummer) >= 0)
        return false;
    anhaengen(text, nummer);
    return true;
}

void Druckauswahl::anhaengen(const QString& text, qint64 nummer)
{
    e_.insert(e_.begin() + einfuegestelle(text), Eintrag{text, nummer});
}

void Druckauswahl::entfernen(int index)
{
    if (index >= 0 && index < anzahl())
        e_.erase(e_.begin() + index);
}

// ---- print run -----------------------------------------------------------------------------------

QString einzeldatei(const QString& basis, const QString& buchstabe, qint64 nummer)
{
    return basis + u'-' + buchstabe + QString::number(nummer) + QStringLiteral(".html");
}

namespace {

// One pass over the list; true when it was cancelled.
bool durchgang(Lauf& l, const std::vector<Eintrag>& liste, const QString& basis)
{
    print::Control& pv = *l.pv;
    // Without a base the whole list is one document, opened here and closed after the loop; with a
    // base each record opens and closes its own.
    if (basis.isEmpty())
        pv.startDoc();
    pv.setPageBorder(pv.exportFormat() == 0 ? 1 : 0);
    bool abgebrochen = false;
    int gedruckt = 0;
    for (size_t i = 0; i < liste.size(); ++i) {
        const Eintrag& e = liste[i];
        if (l.eintrag)
            l.eintrag(int(i));
        // A skipped entry does not raise gedruckt, so action(4) comes between printed records and
        // not ahead of the first one.
        if (e.nummer > 0 && (!l.vorhanden || l.vorhanden(e.nummer))) {
            if (!basis.isEmpty()) {
                pv.setExportFile(einzeldatei(basis, l.buchstabe, e.nummer));
                pv.startDoc();
            } else if (gedruckt > 0) {
                pv.action(4);
            }
            // Counts list entries, skipped ones included: three entries give 33, 66 and 100.
            if (l.fortschritt)
                l.fortschritt(e.text, int((i + 1) * 100 / liste.size()));
            l.drucken(e.nummer);
            ++gedruckt;
            if (!basis.isEmpty()) {
                QString datei = pv.exportFile();
                if (!pv.endDoc()) {
                    // The first page that cannot be written ends the export with one message.
                    if (l.fehlerMelden)
                        l.fehlerMelden(Modul::schreibfehler(datei));
                    // False means "not cancelled": the caller still makes the preview pass.
                    return false;
                }
                Modul::html_nachbearbeiten(datei);
                l.dateien << datei;
                // Later records link to it as to a page that is there.
                Modul::exportseite_anmelden(datei);
            }
        }
        if (l.ereignisse)
            l.ereignisse();
        if (l.abbruch) {
            if (l.abbruchMelden)
                l.abbruchMelden();
            // Reset here, or the preview pass after a cancelled file pass would stop after its
            // first entry.
            l.abbruch = false;
            abgebrochen = true;
            break;
        }
    }
    if (basis.isEmpty()) {
        if (!pv.endDoc() && l.fehlerMelden)
            l.fehlerMelden(Modul::schreibfehler(pv.exportFile()));
        if (pv.exportFormat() == 1) {
            QString datei = pv.exportFile();
            Modul::html_nachbearbeiten(datei);
        }
    }
    return abgebrochen;
}

}  // namespace

Ergebnis auswahldrucken(Lauf& l, const std::vector<Eintrag>& liste)
{
    // The hook ereignisse lets window events in during a run, so a second start can arrive here
    // while the first is still printing.
    if (l.laeuft || !l.pv || !l.drucken || !l.offen)
        return Ergebnis::Besetzt;
    l.laeuft = true;
    l.abbruch = false;
    l.dateien.clear();
    // One read of the settings and the database for the whole run, look-ups prepared once, with a
    // small page cache.
    const Modul::Drucklauf lauf(*l.offen, Modul::Drucklauf::Umfang::Bericht);
    print::Control& pv = *l.pv;
    if (l.beginn)
        l.beginn();
    QString basis;
    if (pv.exportFormat() == 1 && l.einzelnFragen && l.einzelnFragen()) {
        const QString datei = pv.exportFile();
        // Cuts the extension, but not at a dot in a folder name: "/a.b/liste.html" becomes
        // "/a.b/liste", while "/a.b/liste" stays whole. Record 17 with letter N then goes to
        // "/a.b/liste-N17.html".
        const int punkt = datei.lastIndexOf(u'.');
        basis = punkt > datei.lastIndexOf(u'/') ? datei.left(punkt) : datei;
    }
    Modul::setExportbasis(basis);
    bool abgebrochen = false;
    // Thousands of pages: each is put in place when whole, the disk synced once at the end (while
    // the preview run goes on; the run ends when the sync has).
    print::SyncWait platte;
    {
        // The pages and pictures of the folder are looked at once, not once a record.
        struct Ordner {
            explicit Ordner(const QString& basis)
            {
                if (!basis.isEmpty())
                    Modul::exportseiten_beginnen(basis);
            }
            ~Ordner() { Modul::exportseiten_beenden(); }
        } const ordner(basis);
        // Declared after ordner, so it is destroyed first; both end with this block, before the
        // preview pass and before platte.wait().
        const print::SaveBatch seiten(&platte);
        abgebrochen = durchgang(l, liste, basis);
    }
    if (!basis.isEmpty()) {
        // The files are written; the same selection once more into the preview.
        pv.setExportFormat(0);
        pv.setExportFile(QString());
        if (l.beginn)
            l.beginn();
        Modul::setExportbasis(QString());
        // The call stands left of the "or" so that the preview is made even after a cancelled
        // export.
        abgebrochen = durchgang(l, liste, QString()) || abgebrochen;
    }
    Modul::setExportbasis(QString());
    l.seiten = pv.pageCount();
    // laeuft stays set until the wait is over, so a new run is refused up to then.
    platte.wait();
    l.laeuft = false;
    return abgebrochen ? Ergebnis::Abgebrochen : Ergebnis::Fertig;
}

}  // namespace Listen
