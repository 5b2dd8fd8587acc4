// Start-up of a satellite and its program-wide context.
#include "kontext.h"

#include "ersatz.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ini/registry.h"
#include "genealogy/geburtsjahr.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace Fehlende_Routinen {
void nach_datenbank_oeffnen() {}
void menue_einstellen(const QString&) {}
}  // namespace Fehlende_Routinen

namespace Modul {

Containerersatz& Container()
{
    static Containerersatz c;
    return c;
}

namespace {

// Opens the text database of the satellites; false when it cannot be opened.
bool textdatenbankOeffnen(const Kontext& k)
{
    QString pfad = sys::findCaseInsensitive(k.programmordner, QStringLiteral("ADD-IN-LANGUAGE.MDB"));
    if (pfad.isEmpty())
        pfad = k.programmordner + QStringLiteral("/ADD-IN-LANGUAGE.MDB");
    if (!QFileInfo(pfad).isFile())
        return false;
    try {
        Sprachemodul::Sprachdatenbank_oeffnen(pfad);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

// 13. The report's main window.
int hauptfenster_bauen(Kontext& k, const Start& start)
{
    if (start.hauptfenster) {
        k.hauptfenster = start.hauptfenster();
        // A satellite started after others comes up in front of them, with the keyboard.
        if (start.anzeigen && k.hauptfenster && k.hauptfenster->fenster())
            Ui::vorneZeigen(k.hauptfenster->fenster());
    }
    return 0;
}

}  // namespace

int Main(const QString& eigenerOrdner, const Start& start)
{
    Kontext& k = kontext();
    k = Kontext{};
    Ui::einrichten();
    k.info = start.info;

    // 1. The satellites lie in category folders one level below the program folder.
    k.programmordner = Programm::ermittleProgrammordner(sys::toSlashes(eigenerOrdner), false);
    Programm::Zustand& z = Programm::zustand();
    z = Programm::Zustand{};
    z.hauptprogramm = false;
    z.programmordner = k.programmordner;
    sys::setProgramFolder(k.programmordner);
    const QString ini = k.programmIni();

    // 2.-5. Title, installation identifier, language, short help.
    k.titel = INI::ini_lesen(ini, "Programm", "Name", QStringLiteral("Programm"));
    k.installationsId =
        registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"), QString());
    k.sprache = INI::ini_lesen(ini, "Ansicht", "Sprache", QStringLiteral("Deutsch"));
    k.kurzhilfe = textzahl::ganz(textzahl::val(INI::ini_lesen(ini, "Ansicht", "Kurzhilfe", QStringLiteral("1"))));
    z.titel = k.titel;
    z.sprache = k.sprache;
    z.kurzhilfe = k.kurzhilfe;
    Datenbankmodul::zustand().installationsId = k.installationsId;
    // The keep-on-top switch of the satellites follows the main program's setting.
    Ui::setObenHaltenSchalter(textzahl::ganz(textzahl::val(INI::ini_lesen(ini, "Ansicht", "AddInonTop", QStringLiteral("0")))));

    // 7. Without the text database no message can be looked up: a fixed text.
    if (!textdatenbankOeffnen(k)) {
        melden(QStringLiteral("Die Textdatenbank ADD-IN-LANGUAGE.MDB wurde im Programmordner %1 nicht gefunden "
                              "oder kann nicht geöffnet werden. Das Programm wird beendet.")
                   .arg(QDir::toNativeSeparators(k.programmordner)),
               Fehler);
        return 2;
    }

    if (!start.familiendatenbank)
        return hauptfenster_bauen(k, start);

    // 8.-9. The file name of the current database, looked for in the database folder.
    const QString gespeichert = INI::ini_lesen(ini, "KD-Files", "0", QStringLiteral("xxx.kd"));
    const sys::PathResolver aufloeser(k.programmordner);
    if (QFileInfo(aufloeser.resolve(gespeichert)).isFile())
        k.datenbankdatei = sys::fileNamePart(gespeichert);
    k.datenbankordner = sys::toSlashes(INI::ini_lesen(ini, "Verzeichnisse", "KD", k.programmordner));
    while (k.datenbankordner.size() > 1 && k.datenbankordner.endsWith(u'/'))
        k.datenbankordner.chop(1);
    k.datenbankordner = aufloeser.resolve(k.datenbankordner);

    // 10. No database: text 100 and end.
    QString gefunden;
    if (!k.datenbankdatei.isEmpty())
        gefunden = sys::findCaseInsensitive(k.datenbankordner, k.datenbankdatei);
    if (gefunden.isEmpty() || !QFileInfo(gefunden).isFile()) {
        melden(Sprachemodul::Text_holen(100), Fehler);
        return 1;
    }
    k.datenbankdatei = QFileInfo(gefunden).fileName();

    // 11. Open it with the companion databases and the shared record sets.
    Datenbankmodul::Dienste& d = Datenbankmodul::dienste();
    d.geburtsjahreSchaetzen = ZIVIR1::Geburtsjahre_schaetzen;
    d.listennamenUeberarbeiten = nullptr;
    Datenbankmodul::Offen& oeffnung = Datenbankmodul::offen();
    bool offen = false;
    try {
        offen = Datenbankmodul::Datenbank_oeffnen_intern(k.datenbankordner, k.datenbankdatei);
    } catch (const db::Error& e) {
        melden(Sprachemodul::Text_holen(1005) + QLatin1Char('\n') + e.text, Fehler);
        offen = false;
    }
    // The opener falls back to another database when this one fails; a report on another
    // database than the user's would be wrong, so the satellite ends (the opener has told why).
    if (!offen) {
        oeffnung.schliessen();
        return 3;
    }

    // 12. The opener may have closed the text database.
    if (!Sprachemodul::Sprachdatenbank_offen() && !textdatenbankOeffnen(k)) {
        oeffnung.schliessen();
        return 2;
    }

    return hauptfenster_bauen(k, start);
}

int laufen(int& argc, char** argv, const Programminfo& info, const Berichtsbau& hauptfenster, bool familiendatenbank)
{
    // The opening the start fills, handed to the report's window.
    Datenbankmodul::Offen& offen = Datenbankmodul::offen();
    return laufen(argc, argv, info,
                  hauptfenster ? Fensterbau([&](const QString& ordner) { return hauptfenster(ordner, offen); }) : Fensterbau(),
                  familiendatenbank);
}

int laufen(int& argc, char** argv, const Programminfo& info, const Fensterbau& hauptfenster, bool familiendatenbank)
{
    QApplication app(argc, argv);
    const QString ordner = QCoreApplication::applicationDirPath();
    Start s;
    s.info = info;
    s.familiendatenbank = familiendatenbank;
    if (hauptfenster)
        s.hauptfenster = [&]() { return hauptfenster(ordner); };
    const int rc = Main(ordner, s);
    if (rc != 0)
        return rc;
    const int ende = app.exec();
    Sprachemodul::Datenbanken_schliessen(QString());
    return ende;
}

}  // namespace Modul
