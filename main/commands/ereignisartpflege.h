// Editing the catalogue of event kinds in Ereignis.mdb: reading and storing one kind, new kinds,
// deleting unused own kinds, the roles a kind allows and resetting the chronicle level of events.
// The editor works on the kind table of the current language.
#pragma once

#include "db/db.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ZIVIR1 {

// Own kinds are numbered from here.
inline constexpr int Erste_eigene_Ereignisart = 500;

// One kind as the editor shows it.
struct Ereignisartsatz {
    int index = 0;
    QString art;
    QString text_vor, text_nach;
    int sortindex = 50;  // 50 when the column is empty
    int level = 0;
    bool aenderbar = false;
    QString intend;  // a blank when the column is empty
    int maxhauptpersonen = 1;
    QString txtzeichen;
    QString gedtag;  // "EVEN" when the column is empty
    QString ereignisgrund;
    QList<int> rollen;            // text numbers of the allowed roles, in list order
    QByteArray icon, icon_druck;  // picture data (PNG or BMP)
};

// The kind table the editor works on: the current language's, "Deutsch" when the language has none.
QString Ereignisarttabelle(db::Database& ereignisdb, const QString& sprache);
// The language tables of the database (every table that has the kind columns).
QStringList Ereignisartsprachen(db::Database& ereignisdb);

// The kind with that Index; nothing when there is none.
std::optional<Ereignisartsatz> Ereignisart_lesen(db::Database& ereignisdb, const QString& tabelle, int index);
// Stores the kind's row (found by its Index; the Index itself is never rewritten). A kind that is
// not the user's keeps its stored name, screen icon and GEDCOM tag. txtzeichen: the text with a
// blank, cut to 10 characters; an empty tag a blank; Ereignisgrund trimmed with a blank; roles as
// " 1801 1805 ". False when the row is missing.
bool Ereignisart_speichern(db::Database& ereignisdb, const QString& tabelle, const Ereignisartsatz& s);

// The first number from start up that no language table uses.
int Ereignisart_freie_nummer(db::Database& ereignisdb, int start);
// Adds a kind numbered from start up to every language table (so events of it have a kind in
// every language): name "*******", blank texts, sorted after the last kind, the user's own from
// 500 up.
// The new number.
int Ereignisart_anlegen(db::Database& ereignisdb, int start, int level);

enum class Loeschergebnis { Geloescht, Geschuetzt, Benutzt, Fehlt };
// Deletes an own kind from every language table, in one transaction; a shipped kind, and a kind
// that events of the family database use, stay.
Loeschergebnis Ereignisart_loeschen(db::Database& ereignisdb, db::Database* kd, int index);
// Events of the family database of that kind.
qint64 Ereignisart_benutzt(db::Database& kd, int index);

// Sets the chronicle level of every event of that kind; the number of events.
int Chroniklevel_zuruecksetzen(db::Database& kd, int art, int level);

// The roles: texts 1801, 1803 ... 1897 up to the first "**ENDE**", blank texts skipped.
std::vector<std::pair<int, QString>> Rollenliste();

// Whether a chosen icon file may be taken (BMP files only).
bool Ereignisicon_erlaubt(const QString& datei);

}  // namespace ZIVIR1
