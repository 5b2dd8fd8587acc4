// lineout: the GEDCOM export.
#include "assistent.h"

#include "reportframe/kontext.h"

#include "base/sprachemodul.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString ordner = QCoreApplication::applicationDirPath();
    Modul::Start s;
    s.info.produkttext = 2001;
    s.info.major = 4;
    s.hauptfenster = [ordner]() -> Modul::IReportHost* {
        auto* w = new Lineout::Auswahl(ordner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    const int rc = Modul::Main(ordner, s);
    if (rc != 0)
        return rc;
    const int ende = app.exec();
    Sprachemodul::Datenbanken_schliessen(QString());
    return ende;
}
