// Stand-ins for the main-window members and main-program routines that library routines of the
// main program expect. A satellite has no main window of that kind: they do nothing.
#pragma once

#include <QString>

namespace Fehlende_Routinen {

void nach_datenbank_oeffnen();
void menue_einstellen(const QString& fenstername);

}  // namespace Fehlende_Routinen

namespace Modul {

// The main-window stand-in; never shown.
struct Containerersatz {
    void statusbaranzeige(int) {}
    void MENUE_letzte_files_laden() {}
    void ereignis_data_laden() {}
};
Containerersatz& Container();

}  // namespace Modul
