/*
 * Closes the record windows, makes new databases from a template file and switches between
 * databases. The two paths for a new database pick a name, copy the template with Vorlage_kopieren
 * and open the copy through Datenbank_umschalten, which also serves plain opening. The Container
 * commands first call Fenster_speichern_schliessen and stop when it refuses, whereas
 * Datenbank_anlegen_Dialog closes no windows itself. What is open is read from the one object
 * behind Datenbankmodul::offen(), and the database errors caught here are shown by melden.
 */
#include "datenbank_wechsel.h"

#include "befehlsstatus.h"
#include "fenster_aufrufen.h"
#include "container.h"
#include "datensatzfenster.h"
#include "zivir1_datenbank.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}
const QString kFilter = QStringLiteral("Datenbank (*.KD)|*.KD");

// Names of the windows whose record is saved on closing, provided they also offer F_Speichern;
// other windows are closed without a save.
const QStringList& datensatzfenster()
{
    static const QStringList l{"Adressenform",   "Bilderform",   "Datenblattform", "Datenblattschnellform", "Dokumentenform",
                               "EreignisseForm", "Familienform", "Namenform",      "Notizenform",           "Orteform",
                               "Stichwortform",  "Galerieform",  "Stammbaumform"};
    return l;
}

void melden(const QString& text)
{
    Ui::ask(text, Ui::OK, Ui::Stopp, titel());
}

// A new database always carries the ending the opening expects.
QString mitEndung(QString pfad)
{
    // The test ignores case: "Stamm.kd" stays as it is, while "Stamm.mdb" becomes "Stamm.mdb.KD".
    if (!pfad.toUpper().endsWith(QLatin1String(".KD")))
        pfad += QStringLiteral(".KD");
    return pfad;
}

}  // namespace

namespace Datenbankmodul {

bool Fenster_speichern_schliessen(const QString& behalten)
{
    ZIVIR1::Container* c = ZIVIR1::Container::instanz();
    if (!c)
        return true;
    // All windows are asked before the first one is closed, because a refusal found halfway would
    // leave some of them already gone.
    for (ZIVIR1::Datensatzfenster* f : c->fenster())
        if (f->name() != behalten && !f->verlassen_erlaubt())
            return false;
    c->fensterschliesserAktiv(false);
    c->statusbaranzeige(1, 0, 0, 0, 0, QString());
    for (ZIVIR1::Datensatzfenster* f : c->fenster()) {
        if (f->name() == behalten)
            continue;
        if (datensatzfenster().contains(f->name()) && f->bietet(ZIVIR1::F_Speichern)) {
            // The save may ask its question, as ohneFrage keeps its default of false. A database
            // error is reported here and does not stop the closing.
            try {
                f->Datensatz_speichern();
            } catch (const db::Error& e) {
                melden(e.text);
            }
        }
        f->verlassen();
        ZIVIR1::Fensterposition_speichern(*f);
        c->fensterEntladen(f);
    }
    if (!c->fenster().isEmpty())
        c->fensterschliesserAktiv(true);
    ZIVIR1::Menue_einstellen(QStringLiteral("Container"));
    return true;
}

void Datenbank_anlegen_Dialog()
{
    ZIVIR1::Container* c = ZIVIR1::Container::instanz();
    bool ersetzt = false;
    QString pfad;
    for (;;) {
        const std::optional<QString> wahl = Ui::dateiWaehlen(T(228), kFilter, QString(), true);
        if (!wahl || wahl->trimmed().isEmpty())
            return;
        // The ending is added before the existence test, so the test looks at the name that will
        // really be written.
        pfad = mitEndung(QFileInfo(*wahl).absoluteFilePath());
        if (!QFileInfo::exists(pfad))
            break;
        // Both questions preselect the second button, and anything but OK leads back to the file
        // dialog with nothing deleted.
        if (Ui::ask(T(226), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
            continue;
        if (Ui::ask(T(227), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
            continue;
        // The file may be the open database: close it before it is replaced.
        if (QFileInfo(offen().pfad()).absoluteFilePath() == pfad)
            offen().schliessen();
        Sprachemodul::Datenbanken_schliessen(pfad);
        if (!QFile::remove(pfad)) {
            melden(T(226) + QLatin1Char('\n') + QDir::toNativeSeparators(pfad));
            return;
        }
        ersetzt = true;
        break;
    }
    if (!ZIVIR1::Vorlage_kopieren(pfad))
        return;
    if (!ZIVIR1::Datenbank_umschalten(pfad))
        return;
    if (c) {
        c->ereignis_data_laden();
        c->MENUE_letzte_files_laden();
    }
    if (!ersetzt)
        Ui::ask(T(224), Ui::OK, Ui::Information, titel());
}

}  // namespace Datenbankmodul

namespace ZIVIR1 {

bool Datenbank_umschalten(const QString& ordner, const QString& datei)
{
    // The opening replaces the members of this one object: it shows the new database afterwards.
    const Datenbankmodul::Offen& o = Datenbankmodul::offen();
    bool ok = false;
    try {
        ok = Datenbankmodul::Datenbank_oeffnen_intern(ordner, datei);
    } catch (const db::Error& e) {
        melden(e.text);
    }
    // The path comes from the open object and not from the arguments: after a fall-back the list
    // has to name the database that is really open.
    if (o.offen())
        Datenbankmodul::letzte_Dateien_merken(o.pfad());
    Datenbank_geoeffnet();
    if (Container* c = Container::instanz())
        c->MENUE_letzte_files_laden();
    // ok alone is not enough, since the opening may have ended on another file. Asked for A.KD in
    // C:/Daten with Beispiel.KD open afterwards, the comparison fails and the result is false.
    return ok && QFileInfo(o.pfad()) == QFileInfo(QDir(sys::toSlashes(ordner)).filePath(datei));
}

bool Datenbank_umschalten(const QString& pfad)
{
    const QFileInfo fi(sys::toSlashes(pfad));
    return Datenbank_umschalten(fi.absolutePath(), fi.fileName());
}

bool Vorlage_kopieren(const QString& ziel)
{
    const QString vorlage = sys::toSlashes(Programm::pfad(QStringLiteral("KD.MDB")));
    QFile f(vorlage);
    if (!f.exists()) {
        melden(T(1086) + QDir::toNativeSeparators(vorlage));
        return false;
    }
    try {
        db::copyFile(vorlage, ziel);
    } catch (const db::Error& e) {
        melden(e.text + QLatin1Char('\n') + QDir::toNativeSeparators(ziel));
        return false;
    }
    // Adds owner read and write to the rights the copy already has, so a copy that came out
    // read-only can still be written.
    QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

void Container::Datenbank_anlegen()
{
    // The windows are closed before the file dialog appears, so cancelling the dialog leaves them
    // closed.
    if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
        return;
    QString pfad;
    for (;;) {
        const std::optional<QString> wahl = Ui::dateiWaehlen(T(223), kFilter, QString(), true);
        if (!wahl || wahl->trimmed().isEmpty())
            return;
        pfad = mitEndung(QFileInfo(*wahl).absoluteFilePath());
        if (!QFileInfo::exists(pfad))
            break;
        // Unlike in Datenbank_anlegen_Dialog, an existing file is not replaced here: the message
        // leads back to the dialog.
        Ui::ask(T(226), Ui::OK, Ui::Stopp, titel());
    }
    if (!Vorlage_kopieren(pfad))
        return;
    if (!Datenbank_umschalten(pfad))
        return;
    ereignis_data_laden();
    try {
        Datenbankmodul::Datenbank_aktualisieren();
        Datenbankmodul::Listennamen_pruefen();
    } catch (const db::Error& e) {
        melden(e.text);
    }
    MENUE_letzte_files_laden();
    Ui::ask(T(224), Ui::OK, Ui::Information, titel());
}

void Container::Datenbank_oeffnen()
{
    if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
        return;
    Fensterschliesser->setEnabled(false);
    statusbaranzeige(1, 0, 0, 0, 0, QString());
    const QString vorgabe =
        INI::lesen(QStringLiteral("KD-Files"), QStringLiteral("0"), Programm::pfad(QStringLiteral("Beispiel.KD")));
    QString pfad;
    for (;;) {
        const std::optional<QString> wahl = Ui::dateiWaehlen(T(230), kFilter, vorgabe, false);
        if (!wahl || wahl->trimmed().isEmpty())
            return;
        if (!wahl->toUpper().endsWith(QLatin1String(".KD"))) {
            if (Ui::ask(T(4081), Ui::WiederholenAbbrechen, Ui::Fragezeichen, titel()) == Ui::ErgWiederholen)
                continue;
            return;
        }
        pfad = QFileInfo(sys::toSlashes(*wahl)).absoluteFilePath();
        if (!QFileInfo(pfad).isFile()) {
            Ui::ask(T(225), Ui::OK, Ui::Stopp, titel());
            continue;
        }
        break;
    }
    // The result is not tested: the steps below refresh the main window for whichever database is
    // open now, also after a fall-back.
    Datenbank_umschalten(pfad);
    ereignis_data_laden();
    MENUE_letzte_files_laden();
    Jahrestage_suchen();
    Online_Datenbank_verfuegbar();
}

}  // namespace ZIVIR1
