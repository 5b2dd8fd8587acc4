// The shared record routines of the record windows: loading, saving, creating and deleting a record,
// the one record-changed flag and the delete confirmation.
#pragma once

#include <QString>

namespace Ui {
class Aenderungsflag;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Datensatzfenster;

// The program-wide record-changed flag; the toolbar's "save" button shows it.
Ui::Aenderungsflag& aenderungsflag();

// set = -1 sets the flag, clear = -1 clears it (clear wins); returns the flag.
bool Speichern_Status(int setzen, int loeschen);

// ask = -1: with [Ansicht] Sicherheitsabfrage_Loeschen = 1 asks text 1021 (Yes/No, No default)
// and returns true only for Yes, else true without asking. Any other ask: true when the key is 1.
// The questions here and below bear the title of the program state given.
bool Loeschen_bestaetigen(const Programm::Zustand& zustand, int fragen);

}  // namespace ZIVIR1

namespace Datensatz {

// First half of a window's Datensatz_laden: saves a changed record, finds n in the window's list or
// takes the first row (n is passed back; 0 when the list is empty and the window shows nothing).
void laden_beginnen(ZIVIR1::Datensatzfenster& f, qint64& n);
// Last step of a window's Datensatz_laden: progress frame off, command states, history step.
void laden_beenden(ZIVIR1::Datensatzfenster& f, Datenbankmodul::Offen& offen);
// First step of Datensatz_speichern: true when the caller is to write the record.
bool Speicherabfrage(ZIVIR1::Datensatzfenster& f, const Programm::Zustand& zustand, bool ohneFrage);
// Last step of Datensatz_speichern.
void nach_speichern(ZIVIR1::Datensatzfenster& f, Datenbankmodul::Offen& offen);
// First step of datensatz_loeschen: the one question, text 8078 naming the record (satz, its
// panel text; "" names none). True on OK.
bool Loeschabfrage(const Programm::Zustand& zustand, const QString& satz = QString());
// Last step of datensatz_loeschen: list page, first remaining record.
void nach_loeschen(ZIVIR1::Datensatzfenster& f);
// Shows a record just created, on the first detail page.
void Satz_anzeigen(ZIVIR1::Datensatzfenster& f, qint64 n);
// The window shows no record.
void Satzpanel_leeren(ZIVIR1::Datensatzfenster& f);
// Page change of the window's Tabulator.
void Tab_pruefen(ZIVIR1::Datensatzfenster& f, const Programm::Zustand& zustand);
// Activation check of the chart and gallery windows: a window without record says so, drops its
// history step and is closed.
void Satz_fehlt(ZIVIR1::Datensatzfenster& f, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
// A new person ("Datenblatt") or document ("Dokument") in the family database of the opening; sex
// "M"/"W" asked when empty. Returns the new record number, 0 when nothing was created.
qint64 neuer_Satz(ZIVIR1::Datensatzfenster* f, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& art,
                  QString& geschlecht);

}  // namespace Datensatz
