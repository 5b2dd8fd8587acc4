// Kindrel main program.
#include "dienste.h"
#include "main/charts/chartdialoge.h"
#include "main/records/personendienste.h"
#include "startup.h"
#include "zivir1_datenbank.h"

#include "main/records/datenblattform.h"
#include "main/reference/ereignisseform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The registrations come before Main, so that the services and windows are known when it
    // starts.
    ZIVIR1::Datenbankdienste_einrichten();
    ZIVIR1::Personendienste_einrichten();
    ZIVIR1::Dienstfenster_registrieren();
    ZIVIR1::Referenzfenster_registrieren();
    ZIVIR1::Personenfenster_registrieren();
    Flowchart::Chartdialoge_registrieren();
    const int rc = ZIVIR1::Main(QCoreApplication::arguments());
    // A start that fails returns here, without the event loop and without Beenden.
    if (rc != 0)
        return rc;
    const int ende = app.exec();
    // Runs while the application object still exists.
    ZIVIR1::Beenden();
    return ende;
}
