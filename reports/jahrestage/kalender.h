// The anniversary calendar: the texts of its wizard and their files, the collection of the fully
// dated events of one kind of the chosen persons, and the calendar printed day by day through a
// leap year under a heading per month or per day.
#pragma once

#include "reportframe/einstellungen.h"
#include "reportframe/initseite.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}
namespace print {
class Control;
}

namespace Jahrestage {

// The settings file and the introduction file in the program's own folder.
inline const QString Inidatei = QStringLiteral("Jahrestage_liste.ini");
inline const QString Einleitungsdatei = QStringLiteral("Jahrestage_einleitung.txt");

// The texts of the wizard's first page and the chosen kind's place in the sorted kind list.
struct Texte {
    QString kopfzeile, titel, einleitung, fusszeile;
    bool jederTag = false;
    int art = -1;
};
Texte texte_laden(const QString& ordner);
void texte_speichern(const QString& ordner, const Texte& t);
// The introduction file's one field: in double quotes, a double quote inside doubled.
QString einleitung_feld(const QString& text);
QString einleitung_lesen(const QString& inhalt);

// One collected anniversary.
struct Eintrag {
    qint64 ereignis = 0;
    double datum = 0;
    qint64 person = 0;
};
// The events of the kind, dated in every part and not on 1 January 200, that the persons are
// linked to in role "d" or "D", by date (equal dates in the order collected).
std::vector<Eintrag> sammeln(db::Database& kd, const std::vector<qint64>& personen, int art,
                             const std::function<void(int i)>& fortschritt = {});

// The settings file's print elements and the dialog's page.
Modul::Berichtsangabe einstellungen();
Modul::Initseite seite();

// The heading that an entry on day d brings after the last day printed (invalid: none yet); "" none.
QString ueberschrift(const QDate& tag, const QDate& zuletzt, bool jederTag);
// The date column's text.
QString datumsspalte(double datum, const QString& maske, const QString& ca, bool jederTag);

// The calendar into the control as one document: page texts, title, introduction, then every day
// of the year 2004 with its entries, read from the opening given. abbruch is asked after every entry; fortschritt gets the
// caption and the per cent done. False when it was stopped.
struct Lauf {
    std::function<void(const QString& text, int prozent)> fortschritt;
    std::function<bool()> abbruch;
};
bool kalender_drucken(Datenbankmodul::Offen& offen, print::Control& pv, const Texte& t, const std::vector<Eintrag>& eintraege,
                      const Lauf& l = {});
// The HTML file of a calendar exported to datei: its name without the ending, "-Jahrestage.html".
QString exportdatei(const QString& datei);

}  // namespace Jahrestage
