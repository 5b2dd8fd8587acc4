// The client of the online person database: sign-on, person upload, query, contact request and
// deletion as HTTP GET requests through the main window's transfer, the answer file and its item
// reader, the life-data texts, the online check, single downloads, the web pages and the support
// mail. Free functions; no window of its own.
#pragma once

#include "base/registerdaten.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;

namespace ZIVIR1 {
class Internetuebertragung;
}

namespace Onlinemodul {

// ---- What the main window lends the module ----------------------------------------------------------

struct Hauptfenster {
    std::function<ZIVIR1::Internetuebertragung*()> uebertragung;  // the online timer's transfer
    std::function<QLabel*()> statusbild;                          // the online-status picture
    std::function<void()> statuszeile_leeren;                     // after a contact request
    std::function<void()> nach_download;                          // the online timer runs again
};
// Installed by the main window while it exists (an empty one when it goes); without it the module
// uses a transfer of its own and shows no status.
void anbinden(Hauptfenster h);

// ---- Settings of the module (tests replace them) ----------------------------------------------------

// The transfer every request goes through; nullptr: the main window's (or one of the module's own).
void setUebertragung(ZIVIR1::Internetuebertragung* u);
ZIVIR1::Internetuebertragung& uebertragung();
// The online-status picture; nullptr: the main window's.
void setStatusbild(QLabel* bild);
// How long a request or a download may take at most (ms; default and most 30 seconds).
void setZeitlimit(int ms);
int zeitlimit();
// How an address is opened; empty: the desktop.
void setOeffner(std::function<bool(const QString&)> oeffner);

// ---- Files ----------------------------------------------------------------------------------------------

// <program folder>/Internet/tmp.html; reg.dat and its items are the base library's.
QString Antwortdatei();
using Registerdaten::Elemente_lesen;
using Registerdaten::Registerdatei;
using Registerdaten::Registerdaten_lesen;
// The lines of a file as the query window reads them (line ends dropped); empty when missing.
QStringList Zeilen_lesen(const QString& datei);

// Writes the nine lines of reg.dat (first name, surname, street, post code, town, country,
// telephone, fax, e-mail), each quoted, in code page 1252; the file's items after them stay.
// False when it could not be written.
bool Registerdaten_schreiben(const QStringList& neun);
// Line 1, a blank, line 2, trimmed; empty when line 9 holds no "@".
QString Anwendername(const QStringList& registerdaten);

// Every byte of the code-page-1252 text except letters, digits and "-_.~" as "%XX".
QString Kodieren(const QString& wert);

// ---- Identity ----------------------------------------------------------------------------------------------

// The installation identifier.
QString Installationskennung();
// The open database's Version.GUID_Anwender equals the installation identifier.
bool eigene_Datenbank();
QString Anwendername_lesen();

// ---- Life data ------------------------------------------------------------------------------------------

// "yyyy-mm-dd" of a stored date and its mask, shortened by the unknown parts; "" for an unknown
// year, the no-date value or Null (a negative serial counts as given).
QString Onlinedatum(const std::optional<double>& serial, const QString& maske);

struct Lebensdaten {
    QString geburtsdatum, geburtsort, sterbedatum, sterbeort;
};
// The module's life-data table of the last person formatted or uploaded.
const Lebensdaten& lebensdaten();
// Fills the two date texts of the table from the person (places cleared).
void Lebensdaten_formatieren(qint64 person);

// ---- Requests ------------------------------------------------------------------------------------------

// 2 user updated, 1 user created, 0 failed.
int Anwender_anmelden(int kontakterlaubnis, const QString& datenbankerlaubnis);
// 2 person updated, 1 created, 0 failed (also: the person is missing, no answer).
int Person_hochladen(qint64 person, int jahrgrenze, const QString& buchstaben);
// 0 not possible or user unknown, 1 nothing found, 2 hits.
int Person_abfragen(qint64 person, int genauigkeit, bool test);
// The server's answer with "<br>" as line breaks; "" when none came.
QString Kontakt_anfragen(const QString& treffer, const QString& eigene);
// True when the server confirmed the deletion (text 9729 is shown then).
bool Anwenderdaten_loeschen(const QString& kennung);

// The status picture says "Online".
bool ist_online();
// Online only with [Internet] DSL = 1 and check.txt downloaded; sets the status picture.
bool Onlinestatus_pruefen();
// Downloads a file of the update folder (text 9903, or 9909 with [Internet] Betaversionen) to the
// target; waits at most 5 seconds, the file may arrive later, within the time limit. check.txt
// larger than a few KB, or a file beyond its announced size, is refused.
void Datei_herunterladen(const QString& datei, const QString& ziel);
// <program folder>/internet/updates, and a file in it (one spelling of the folder everywhere).
QString Downloadordner();
QString Downloaddatei(const QString& datei);

// "Homepage" becomes text 9902, "Support" text 9904; only addresses beginning with "http:",
// "https:" or "mailto:" are opened, anything else is refused with a message. The argument holds the
// address afterwards. True when it was opened.
bool Webseite_oeffnen(QString& ziel);
// A mail to support (text 9907); a failure shows text 7301.
void Supportmail_oeffnen(QString& text);

}  // namespace Onlinemodul
