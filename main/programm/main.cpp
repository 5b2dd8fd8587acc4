// Kindrel main program.
#include "main/commands/befehlstabelle.h"
#include "main/commands/einstellungenform.h"
#include "main/core/ausnahmen.h"
#include "main/onlineclient/onlinemodul.h"
#include "main/start/dienste.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/baeumeform.h"
#include "main/charts/galerieform.h"
#include "main/records/familieauswahlform.h"
#include "main/charts/stammbaum_wizard.h"
#include "main/charts/stammbaumform.h"
#include "main/records/personendienste.h"
#include "main/records/person_speichern.h"
#include "main/records/personenform.h"
#include "main/start/startup.h"
#include "main/core/zivir1_datenbank.h"

#include "main/letters/anschreibenform.h"
#include "main/online/onlinefenster.h"
#include "main/pruefung/pruefungform.h"
#include "main/letters/bilderform.h"
#include "main/records/datenblattform.h"
#include "main/records/datenblattschnellform.h"
#include "main/records/familienform.h"
#include "main/reference/ereignisseform.h"
#include "main/reference/geschichteform.h"
#include "main/reference/referenzformen.h"
#include "main/reference/personform.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {
// The person save's online probe query, through the online database's client.
class Onlinemodulabfrage : public ZIVIR1::Onlineabfrage {
public:
    // The qualified name matters in both methods: a plain call would find the member itself and
    // recurse without end.
    bool eigene_Datenbank() override { return Onlinemodul::eigene_Datenbank(); }
    int Person_abfragen(qint64 person, int genauigkeit, bool test) override
    {
        return Onlinemodul::Person_abfragen(person, genauigkeit, test);
    }
};
}  // namespace

// The backend variable is set before the application object exists, so that it stands before media
// code can read it, and only when a matching plugin file is found in the multimedia folder. After
// that come the services and windows, and ZIVIR1::Main last. A new registration belongs above that
// call.
int main(int argc, char** argv)
{
    // The media layer's FFmpeg backend brings its own decoders; the GStreamer one depends on the
    // plugins installed and fails without them. A choice in the environment stands.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND") &&
        !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia"))
             .entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files)
             .isEmpty())
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    ZIVIR1::Anwendung app(argc, argv);
    // The same two references go to nearly all registrations, so the windows work on one shared
    // program state and one set of open databases.
    Programm::Zustand& zustand = Programm::zustand();
    Datenbankmodul::Offen& offen = Datenbankmodul::offen();
    ZIVIR1::Datenbankdienste_einrichten();
    ZIVIR1::Personendienste_einrichten();
    ZIVIR1::Dienstfenster_registrieren(zustand);
    ZIVIR1::Einstellungen_registrieren(zustand, offen);
    Sev_Menu::Befehle_einsetzen(zustand, offen);
    // Only its address is handed over, so the object is static and outlives everything that runs
    // within main.
    static Onlinemodulabfrage onlineabfrage;
    ZIVIR1::Onlineabfrage_einsetzen(&onlineabfrage);
    ZIVIR1::Referenzfenster_registrieren(zustand, offen);
    ZIVIR1::Chronikfenster_registrieren(zustand, offen);
    ZIVIR1::Referenzsatzfenster_registrieren(zustand, offen);
    ZIVIR1::Pruefungfenster_registrieren(zustand, offen);
    ZIVIR1::Anschreibenfenster_registrieren(zustand, offen);
    ZIVIR1::Verwandtenwahl_registrieren(zustand, offen);
    ZIVIR1::Bilderfenster_registrieren(zustand, offen);
    ZIVIR1::Personenfenster_registrieren(zustand, offen);
    ZIVIR1::Onlinefenster_registrieren(zustand, offen);
    ZIVIR1::Familienfenster_registrieren(zustand, offen);
    ZIVIR1::Schnellerfassung_registrieren(zustand, offen);
    Flowchart::Chartdialoge_registrieren();
    // Lets the user pick a person for a chart. The id passed in goes along as a.tafel, and the
    // chosen person's id comes back; 0 means that the dialog ended without a choice, so callers
    // must test for it before using the id.
    Flowchart::tafelwaehler().person = [](qint64 zuletzt) {
        ZIVIR1::Personwahlauftrag a;
        a.modus = ZIVIR1::Personwahlmodus::Stammbaumformtafel;
        a.tafel = zuletzt;
        const ZIVIR1::Personwahlauftrag r = ZIVIR1::Personwahl_oeffnen(a);
        return r.gewaehlt ? r.person : qint64(0);
    };
    // The result of the dialog is dropped here and the caller gets nothing back, unlike with the
    // person callback above.
    Flowchart::tafelwaehler().kopie_person = [] {
        ZIVIR1::Personwahlauftrag a;
        a.modus = ZIVIR1::Personwahlmodus::FStkopieren;
        ZIVIR1::Personwahl_oeffnen(a);
    };
    Flowchart::Stammbaumfenster_registrieren(zustand, offen);
    Flowchart::Listenfenster_registrieren(zustand, offen);
    Flowchart::Baumassistenten_registrieren(zustand, offen);
    Flowchart::Galeriefenster_registrieren(zustand, offen);
    ZIVIR1::Familieauswahl_registrieren();
    // arguments() needs the application object created above. Any code other than 0 becomes the
    // exit code at once, and neither the event loop nor Beenden runs.
    const int rc = ZIVIR1::Main(QCoreApplication::arguments());
    if (rc != 0)
        return rc;
    // Blocks until the application quits. Its code is kept so that Beenden can run before main
    // returns it.
    const int ende = app.exec();
    ZIVIR1::Beenden();
    return ende;
}
