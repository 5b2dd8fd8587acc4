// The numbered person list: its settings and dialog page, the list numbers of the chosen persons,
// the life-event and relatives texts, and the one table of every chosen person.
#pragma once

#include "reportframe/einstellungen.h"
#include "reportframe/initseite.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <map>

namespace Datenbankmodul {
struct Offen;
}
namespace print {
class Control;
}

namespace Personenliste {

inline const QString Inidatei = QStringLiteral("Personenliste.ini");

Modul::Berichtsangabe einstellungen();
Modul::Initseite seite();

// The chosen persons (Markierung set) numbered 1, 2, ... in the order of their list names.
using Nummern = std::map<qint64, int>;
Nummern nummern(db::Database& kd);
// A person's number as text; "0" for one not chosen.
QString nummer(const Nummern& n, qint64 person);

// The first events of the kinds birth (1 "*"), baptism (2 "~"), death (5 "+") and burial (21 "[]")
// through the person's links in role "d" or "D", earliest first: sign, date without its unknown
// parts, place; one a line (zeilenweise) or on one line.
QString lebensdaten(Datenbankmodul::Offen& offen, qint64 person, bool zeilenweise);

// The relatives' numbers: father, mother, partners, children and siblings; plain and with links to
// the numbers' anchors.
struct Verwandte {
    QString text, html;
};
Verwandte verwandte(db::Database& kd, qint64 person, const Nummern& n);

// The whole list into the control as one document; false when stopped.
struct Lauf {
    QString titel;
    std::function<void(const QString& text, int prozent)> fortschritt;
    std::function<void(int prozent)> person;
    std::function<bool()> abbruch;
};
bool liste_drucken(Datenbankmodul::Offen& offen, print::Control& pv, const Lauf& l);
// The HTML file of a list exported to datei: its name without the ending, "-", text 905, ".html".
QString exportdatei(const QString& datei);

}  // namespace Personenliste
