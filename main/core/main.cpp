// Kindrel main program.
#include "dienste.h"
#include "main/charts/chartdialoge.h"
#include "startup.h"

#include "main/reference/ereignisseform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ZIVIR1::Dienstfenster_registrieren();
    ZIVIR1::Referenzfenster_registrieren();
    Flowchart::Chartdialoge_registrieren();
    const int rc = ZIVIR1::Main(QCoreApplication::arguments());
    if (rc != 0)
        return rc;
    const int ende = app.exec();
    ZIVIR1::Beenden();
    return ende;
}
