// linein: the GEDCOM import.
#include "auswahl.h"

#include "reportframe/kontext.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString ordner = QCoreApplication::applicationDirPath();
    Modul::Start s;
    s.info.produkttext = 1305;
    s.info.major = 4;
    s.info.minor = 1;
    s.hauptfenster = [ordner]() -> Modul::IReportHost* { return new Linein::Auswahl(ordner); };
    const int rc = Modul::Main(ordner, s);
    if (rc != 0)
        return rc;
    return app.exec();
}
