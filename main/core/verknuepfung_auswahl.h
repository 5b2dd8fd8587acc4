// Setting a record's links: the picker openers, the checks of typed-in place and note fields, the
// creation of a place, note, keyword or address from a typed text, the type-ahead of place and note
// fields, and the copying of a name chain from the name reference database.
//
// A single-link field is a QLineEdit whose text is the linked record's name and which holds the
// linked record's Counter (0 for none) as a Satzverweis. Typed text reaches the database only as
// a bound parameter, wildcards in it taken literally, and is stored as the user typed it.
#pragma once

#include "base/saetze/melder.h"

#include <QString>
#include <QVariant>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Datensatzfenster;

// A control that links one record (a place or note field, a picture): the record's number is its
// member.
class Satzverweis {
public:
    virtual ~Satzverweis() = default;
    qint64 verweis() const { return m_verweis; }
    void setVerweis(qint64 n) { m_verweis = n; }

private:
    qint64 m_verweis = 0;
};

// The linked number of a link field or picture control: a Satzverweis's own, else the control's
// "Tag" as a number ("NoAction" and empty give 0).
qint64 Feld_tag(const QWidget* feld);
void Feld_tag_setzen(QWidget* feld, const QVariant& wert);

// What a picker window is given before it opens; it writes its choice into ziel (the field's text
// and Tag, or the picture's Tag) and into the record.
struct Auswahlauftrag {
    QString info;           // the record's title
    QString anker;          // the field's current text
    QString formen;         // the calling window's name
    QString tag;            // "Ort", "Notiz", "Stichwort", "Adresse", or the picture caller text
    QString quellecaption;  // kind letter of the keyword and address pickers
    QString titel;          // caption of the keyword/address picker and the link dialog
    QString quellentab;     // kind letter of the link dialog
    QWidget* ziel = nullptr;
};
Auswahlauftrag& auswahlauftrag();

// The link dialog's caption on one line (line breaks become blanks): titles longer than 30
// characters are cut to 27 and "...".
QString Quellenauswahl_titel(const QString& titel);

void Ortauswahl_oeffnen(Datensatzfenster& fenster);
// The place picker for the place field of a window that is no record window: fenster is its name,
// info its title, satz its record. True when the field's link changed; the changed flag is left.
bool Ortauswahl_oeffnen(QLineEdit& feld, const QString& fenster, const QString& info, qint64 satz);
void Notizauswahl_oeffnen(Datensatzfenster& fenster);
void Stichwortauswahl_oeffnen(Datensatzfenster& fenster, const QString& art);
void Adressenauswahl_oeffnen(Datensatzfenster& fenster, const QString& art);
// The link dialog for the record of fenster; its source list is refilled from offen.
void Quellenauswahl_oeffnen(Datensatzfenster& fenster, Datenbankmodul::Offen& offen, const QString& art);
// The picture chooser for the record of fenster, on the pictures of offen.
void Bildauswahl_oeffnen(Datensatzfenster& fenster, Datenbankmodul::Offen& offen, const QString& aufrufer);

// After the user has left the field Ort / Notiz of the window.
void Ortfeld_pruefen(QWidget& fenster);
void Notizfeld_pruefen(QWidget& fenster);

// Find or create the record the box's text names; its Counter goes into the box's Tag. A place
// the user declines to create gives the box back what it held before the edit (Ortsangabe_merken),
// else leaves it empty.
void Ort_anlegen(QLineEdit& box);
// Remembers what a place box holds (text and link) while the user has not edited it since it was
// filled or checked; called when the box gets the focus and on every key press in it.
void Ortsangabe_merken(QLineEdit& box);
void Notiz_anlegen(QLineEdit& box);
void Stichwort_anlegen(QLineEdit& box);
void Adresse_anlegen(QLineEdit& box);

// Copies the name with its chain of parent names from the name reference database of offen into
// its family database. Throws db::Error when a parent of the chain is missing in the reference (the rows
// copied so far stay) or the chain runs in a circle.
void Namen_kopieren(Datenbankmodul::Offen& offen, qint64 referenzname);

}  // namespace ZIVIR1

namespace AllgemeineModule {

// The key code of a key (the codes of the classic virtual keys: 8 Backspace, 9 Tab, 38 up, 40 down
// ...), letters and digits as their capital's code, any other key a code above 0xFFFF, so that a
// character such as "(" never reads as an arrow key; a key with Ctrl (a shortcut) is the Control
// key's 17.
int Tastencode(const QKeyEvent& e);

// Type-ahead on every key release in a place or note field (art Ort or Notiz; any other kind
// completes nothing). The first record whose name begins with the box's text completes it; cursor
// up and down step through the matches. Backspace keeps the box's own editing (one character, or
// the selected completion, gone) and completes nothing.
void Eingabe_vervollstaendigen(QLineEdit& box, Saetze::Satzart art, int taste);

// Forgets the remembered search (tests, database switch).
void Vervollstaendigung_zuruecksetzen();

}  // namespace AllgemeineModule
