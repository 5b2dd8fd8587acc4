// The glossary's data exchange: the HTML exports (with links from the four templates, and the short
// list), the tab-separated export, the bar-separated list, the text import and the renumbering in
// name order. The exports write the rows of the main list in its order.
#pragma once

#include "glossar.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Bibliothek {

// CR LF and every remaining CR become "<br>", a TAB a blank.
QString phpcheck(QString& text);
// The text without TAB characters, trimmed.
QString tabkill(const QString& text);

// The category state of the search menu as the exports see it.
struct Kategoriewahl {
    bool alle = true;    // "Alle Begriffe zeigen" checked
    QString buchstaben;  // the checked category items' letters, in menu order
    QString titel;       // their captions, each followed by a blank, without "&"
};

// The file names of the two HTML exports.
QString html_dateiname(const Kategoriewahl& k, bool mit_links);
// A term as a file name: umlauts and "ß" written out, blanks as "_", ".html" after, lower case.
QString htmlname(const QString& text);

// Text numbers of the exchange's messages.
enum Meldung : int {
    Titel_fehlt = 45046,  // "Bitte titel.html anlegen"
    Eintrag_fehlt = 45047,
    Ende_fehlt = 45048,
    Strich_im_Namen = 45049,  // "Bitte den Begriff:%1 ohne | schreiben"
};

struct Ausgabe {
    QString datei;    // the file written
    int meldung = 0;  // the text of a missing template (Meldung), 0 when complete
};
// The export with links from the templates of `vorlagen` into the folder `ziel`.
Ausgabe html_mit_links(db::Database& d, const std::vector<Zeile>& zeilen, const Kategoriewahl& k, const QString& hintergrund,
                       const QString& vorlagen, const QString& ziel);
// The short export without templates.
Ausgabe html_ohne_links(db::Database& d, const std::vector<Zeile>& zeilen, const Kategoriewahl& k, const QString& ziel);

// The tab-separated export: name, explanation, linked main terms, sources, each followed by a TAB.
void tab_export(db::Database& d, const std::vector<Zeile>& zeilen, const QString& datei);

// The bar-separated list: name|stored explanation|categories| and an empty line per term. In the
// stored (scrambled) form "\" is written "\\", NUL "\0", CR "\r", LF "\n" and "|" "\p", so a
// reader can undo them (bar_entschluesseln).
struct Listenergebnis {
    int anzahl = 0;  // records written
    QString strich;  // the name holding a "|" that ended the list, empty otherwise
};
Listenergebnis bar_export(db::Database& d, const std::vector<Zeile>& zeilen, const QString& datei,
                          const std::function<void(int prozent)>& fortschritt = {});
QByteArray bar_maskieren(const QByteArray& gespeichert);
QByteArray bar_entschluesseln(const QByteArray& feld);

// The text import: one term a line, name, separator, explanation.
struct Importergebnis {
    bool datei_fehlt = false;
    QStringList fehlerzeilen;      // lines without the separator
    bool unterschiedlich = false;  // an existing term was extended
    qint64 letzte_nummer = 1;      // the number cursor at the end
    int neu = 0, erweitert = 0;
};
Importergebnis importieren(db::Database& d, const QString& datei, const QString& trenner, const QString& kategorien);

// Renumbers every term 1 to N in name order in one transaction; links and source links follow
// their terms (numbers of missing terms are exchanged alike, so they still join no term).
void umnummerieren(db::Database& d, const Pruefpunkt& pruef = {});

}  // namespace Bibliothek
