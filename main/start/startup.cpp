#include "startup.h"

#include "main/sicherung/autobackup.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "einfuehrung.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "startform.h"
#include "genealogy/verwandtschaft.h"
#include "main/charts/formen.h"
#include "main/core/zivir1_datenbank.h"

#include "base/dateienmodul.h"
#include "base/datenbankformat.h"
#include "base/datenbankmodul.h"
#include "main/druck/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zipmodul.h"
#include "ini/ini.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/vorladen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <future>
#include <memory>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
bool existiert(const QString& p)
{
    return QFileInfo(sys::toSlashes(p)).isFile();
}

std::unique_ptr<Container>& hauptfensterZeiger()
{
    static std::unique_ptr<Container> c;
    return c;
}

std::unique_ptr<Hintergrundsicherung>& hintergrundsicherungZeiger()
{
    static std::unique_ptr<Hintergrundsicherung> h;
    return h;
}

QString gifStatt(const QString& pfad)
{
    return pfad.left(pfad.size() - 3) + QStringLiteral("gif");
}

// The check of the file the start opens, made beside the opening: the backup's check of its copy
// when it backs up that file, else a check of the file on a thread of its own.
std::shared_ptr<Datenbankmodul::Spaetpruefung> pruefungBeiseite(Hintergrundsicherung* h, const QString& pfad)
{
    if (h && h->pruefung() && QFileInfo(h->quelle()).canonicalFilePath() == QFileInfo(pfad).canonicalFilePath())
        return h->pruefung();
    auto p = std::make_shared<Datenbankmodul::Spaetpruefung>();
    p->starten(pfad);
    return p;
}

// The opened database was found damaged and closed, the sample opened in its place: its windows
// go unsaved (nothing is written to the damaged file), the main window shows the sample.
void verworfenAnzeigen(Datenbankmodul::Offen& offen)
{
    Container* c = Container::instanz();
    if (c)
        for (Datensatzfenster* f : c->fenster()) {
            Fensterposition_speichern(*f);
            c->fensterEntladen(f);
        }
    if (offen.offen())
        Datenbankmodul::letzte_Dateien_merken(offen.pfad());
    Datenbank_geoeffnet();
    if (c) {
        c->ereignis_data_laden();
        c->MENUE_letzte_files_laden();
    }
}

}  // namespace

Startdatenbank Startdatenbank_waehlen(const QStringList& argumente)
{
    const Programm::Zustand& z = Programm::zustand();
    Startdatenbank s;
    s.ordner = INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), z.programmordner);
    QString zeile = argumente.mid(1).join(QLatin1Char(' '));
    zeile.remove(QLatin1Char('"'));
    zeile = textzahl::trim(zeile);
    if (!zeile.isEmpty()) {
        const QFileInfo fi(sys::toSlashes(zeile));
        const QString gross = fi.fileName().toUpper();
        const QString anzeige = QDir::toNativeSeparators(fi.absoluteFilePath());
        if (fi.isDir())
            s.meldung = T(1033) + QLatin1Char('\n') + anzeige;
        else if (!fi.isFile())
            s.meldung = T(225) + QLatin1Char('\n') + anzeige;
        else if (!gross.endsWith(QLatin1String(".KD")) && !gross.endsWith(QLatin1String(".MDB")))
            s.meldung = T(4081) + QLatin1Char('\n') + anzeige;
        if (s.meldung.isEmpty()) {
            s.ordner = fi.absolutePath();
            s.datei = fi.fileName();
            return s;
        }
    }
    const QString beispiel = QDir::toNativeSeparators(Programm::pfad(QStringLiteral("Beispiel.KD")));
    const QString k0 = INI::lesen(QStringLiteral("KD-Files"), QStringLiteral("0"), beispiel);
    if (existiert(k0)) {
        s.datei = sys::fileNamePart(k0);
        // A current database outside the database folder is opened where it is.
        const QString inOrdner = QDir(sys::toSlashes(s.ordner)).filePath(s.datei);
        if (!existiert(inOrdner))
            s.ordner = QFileInfo(sys::toSlashes(k0)).absolutePath();
    } else {
        INI::schreiben(QStringLiteral("KD-Files"), QStringLiteral("0"), beispiel);
        s.ordner = z.programmordner;
        s.datei = QStringLiteral("Beispiel.KD");
    }
    return s;
}

QStringList Fehlende_Dateien()
{
    QStringList fehlt;
    for (int n = 953; n <= 999; ++n) {
        const QString name = T(n);
        if (name == QLatin1String("**ENDE**"))
            break;
        const QString p = Programm::pfad(name);
        if (!existiert(p) && !existiert(gifStatt(p)))
            fehlt << name;
    }
    return fehlt;
}

namespace {

// 1 to 3: the program folder, the reserved window size, the installation's id and the program's
// name in the settings.
void programm_einrichten(Programm::Zustand& z)
{
    if (z.programmordner.isEmpty())
        z.programmordner = Programm::ermittleProgrammordner(QCoreApplication::applicationDirPath(), true);
    sys::setProgramFolder(z.programmordner);
    z.programmende = false;
    reserviert().hoehe =
        textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Fenster"), QStringLiteral("Höhe"), QStringLiteral("1800"))));
    reserviert().breite =
        textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Fenster"), QStringLiteral("Breite"), QStringLiteral("1800"))));
    Datenbankmodul::zustand().installationsId.clear();  // the per-user settings' one, else a new one
    Datenbankmodul::Installationskennung_anlegen();
    INI::schreiben(QStringLiteral("Programm"), QStringLiteral("Name"), z.titel);
}

// 4: the language database of the chosen language opened; false (said) when it is missing or
// cannot be opened.
bool sprache_oeffnen(Programm::Zustand& z, const QString& sprachdb, const QString& titel)
{
    if (!existiert(sprachdb)) {
        Ui::ask(QStringLiteral("Language database not found (") + QDir::toNativeSeparators(z.programmordner).toUpper() +
                    QStringLiteral("/LANGUAGE.MDB)."),
                Ui::OK, Ui::Stopp, titel);
        return false;
    }
    z.sprache = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
    try {
        Sprachemodul::Sprachdatenbank_oeffnen(sprachdb);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel);
        return false;
    }
    return true;
}

// The background picture of the settings (the GIF beside a missing one), read beside the start.
std::future<QImage> hintergrund_lesen()
{
    QString hg = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Hintergrundbild"), Programm::pfad(T(4091)));
    if (!existiert(hg))
        hg = gifStatt(hg);
    return Ui::bild_vorlesen({sys::toSlashes(hg)}, Ui::Eile::Spaeter);
}

// 7: the view's settings read (short help, update address); true when music plays at the start.
bool ansicht_lesen(Programm::Zustand& z)
{
    INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), Dateienmodul::CD_Laufwerk());
    const bool musik =
        INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Musikstart"), QStringLiteral("0")) != QLatin1String("0");
    z.kurzhilfe =
        textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Kurzhilfe"), QStringLiteral("1"))));
    INI::schreiben(
        QStringLiteral("Internet"), QStringLiteral("UpdateURL"),
        T(INI::lesen(QStringLiteral("Internet"), QStringLiteral("Betaversionen"), QStringLiteral("0")) == QLatin1String("0")
              ? 9903
              : 9909));
    return musik;
}

// 8.1 to 8.5: the screen's size and the system's font size checked, the system named.
void anzeige_pruefen(const QString& titel)
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        if (s->size().width() < 790 && s->size().height() < 590)
            Ui::ask(T(1019), Ui::OK, Ui::Warnung, titel);
    if (Dateienmodul::kleine_Schriften()) {
        INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Fonts"), QStringLiteral("Small"));
        INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Fonts_large"), QStringLiteral("0"));
    } else {
        const int n = textzahl::ganz(
            textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Fonts_large"), QStringLiteral("0"))));
        if (n < 3) {
            Ui::ask(T(1008), Ui::OK, Ui::Information, titel);
            INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Fonts"), QStringLiteral("Large"));
            INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Fonts_large"), QString::number(n + 1));
        }
    }
    QString name, sp;
    int typ = 0;
    Dateienmodul::Betriebssystem_ermitteln(name, typ, sp);
}

// 8: the splash shown and the checks made until no file of the program folder is missing; a
// missing file in another language than German goes back to German and checks again. False when
// the files are missing in German: the program ends.
bool startform_zeigen(Programm::Zustand& z, Startform& start, std::future<QImage>& startbild, std::future<QImage>& hintergrund,
                      const QString& sprachdb, const QString& titel)
{
    for (;;) {
        if (startbild.valid())
            start.bild_laden(titel, startbild.get());
        else
            start.bild_laden(titel);
        start.version_zeigen(T(1001) + sys::buildVersion().section(QLatin1Char('.'), 0, 2));
        start.adjustSize();
        Fenster_zentrieren(start);
        start.schritt(T(901), -1);
        start.show();
        anzeige_pruefen(titel);
        // 8.6, the printer check, is taken when the database is open (drucker_pruefen): the
        // system's printing service can take long to answer, and its look-up runs beside the start.
        const QStringList fehlt = Fehlende_Dateien();
        if (fehlt.isEmpty())
            return true;
        Ui::ask(T(951) + QLatin1Char('\r') + QLatin1Char('\r') + fehlt.join(QLatin1Char('\r')) + QStringLiteral("\r\r") + T(952) +
                    QLatin1Char('\r') + QDir::toNativeSeparators(z.programmordner),
                Ui::OK, Ui::Stopp, titel);
        if (z.sprache == QLatin1String("Deutsch"))
            return false;
        Ui::ask(QStringLiteral("Setze auf deutsche Sprachversion zurück"));
        INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
        z.sprache = QStringLiteral("Deutsch");
        Sprachemodul::Sprachdatenbank_schliessen();
        Sprachemodul::Sprachdatenbank_oeffnen(sprachdb);
        hintergrund = hintergrund_lesen();
    }
}

// 9: the folder of printed files, made when the settings name none.
void druckordner_anlegen()
{
    if (!INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"), QString()).isEmpty())
        return;
    const QString prints = Programm::pfad(T(982));
    QDir().mkpath(sys::toSlashes(prints));
    INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"),
                   QDir::toNativeSeparators(prints) + QDir::separator());
}

// 12: the backup copies the file on a thread of its own while the opening goes on; the opening
// waits only until the state to be copied is held before it writes. The copy is checked and
// packed beside the running program; its check is the opening's check, for which the first
// write waits.
void sicherung_beginnen(const Startdatenbank& db)
{
    ZIPModul::Wiederherstellungsreste_entfernen();
    // A write broken off is rolled back, with its message, before the backup reads the file; one
    // that cannot be is reported by the opening.
    try {
        Datenbankmodul::Journal_zuruecknehmen(QDir(sys::toSlashes(db.ordner)).filePath(db.datei));
    } catch (const db::Error&) {
    }
    Sicherungsauftrag sicherung;
    try {
        sicherung = Autobackup_vorbereiten(db.ordner, db.datei);
    } catch (...) {
    }
    auto& hs = hintergrundsicherungZeiger();
    hs.reset();
    if (sicherung.leer())
        return;
    // A file of another kind or of a newer layout is left as it is: the opening refuses it.
    sicherung.artPruefen = [quelle = sicherung.quelle](const QStringList& tabellen) {
        Datenbankmodul::Familientabellen_pruefen(tabellen, quelle);
        Datenbankmodul::Format_pruefen(quelle);
    };
    hs = std::make_unique<Hintergrundsicherung>(std::move(sicherung), nullptr, std::make_shared<Datenbankmodul::Spaetpruefung>());
}

// 14: the family database opened with the splash showing the waits for locks (the backup's and
// the opening's own); a database opened goes into the recent files.
void datenbank_oeffnen(Startform& start, const Startdatenbank& db, Datenbankmodul::Offen& offen, const QString& titel)
{
    Hintergrundsicherung* hs = hintergrundsicherungZeiger().get();
    Datenbankmodul::zustand().upgradeMeldung = false;
    Datenbankmodul::Dienste& d = Datenbankmodul::dienste();
    // The backup's wait for a lock another program holds shows on the splash as the opening's does.
    if (hs)
        d.vorDemSchreiben = [hs, &start] {
            bool gezeigt = false;
            hs->standAbwarten([&start, &gezeigt](int gewartet, int hoechstens) {
                gezeigt = true;
                start.schritt(Datenbankmodul::Sperrwartetext(gewartet, hoechstens),
                              hoechstens > 0 ? gewartet * 100 / hoechstens : 100);
            });
            if (gezeigt)
                start.schritt(T(903), 40);
        };
    d.pruefungUebernehmen = [hs](const QString& pfad) { return pruefungBeiseite(hs, pfad); };
    d.verworfen = [&offen] { verworfenAnzeigen(offen); };
    // A lock another program holds is waited for on the splash: its bar shows the share waited.
    d.sperreWarten = [&start](int gewartet, int hoechstens) {
        if (gewartet < 0)
            start.schritt(T(903), 40);
        else
            start.schritt(Datenbankmodul::Sperrwartetext(gewartet, hoechstens),
                          hoechstens > 0 ? gewartet * 100 / hoechstens : 100);
    };
    try {
        Datenbankmodul::Datenbank_oeffnen_intern(db.ordner, db.datei);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel);
    }
    d.vorDemSchreiben = nullptr;
    d.pruefungUebernehmen = nullptr;
    d.sperreWarten = nullptr;
    if (offen.offen())
        Datenbankmodul::letzte_Dateien_merken(offen.pfad());
}

// 8.6: without a printer the first three starts say so.
void drucker_pruefen(std::future<bool>& drucker, const QString& titel)
{
    if (drucker.valid() ? drucker.get() : Druckermodul::Drucker_vorhanden()) {
        INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Drucker_installiert"), QStringLiteral("0"));
        return;
    }
    const int n = textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Drucker_installiert"), QStringLiteral("0"))));
    if (n < 3) {
        INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Drucker_installiert"), QString::number(n + 1));
        Ui::ask(T(1009), Ui::OK, Ui::Information, titel);
    }
}

// 15 to 19: the main window made with its elements, the event data, the backup's progress, the
// menu, the background, the chart shapes, the music and the relationship degrees.
Container& hauptfenster_aufbauen(Startform& start, Programm::Zustand& z, Datenbankmodul::Offen& offen,
                                 std::future<QImage>& hintergrund, bool musik)
{
    start.schritt(T(904), 60);
    auto& c = hauptfensterZeiger();
    c = std::make_unique<Container>(z, offen);
    Fensterposition_laden(*c);
    c->setWindowTitle(Hauptfenstertitel(offen.datei));
    c->Elemente_anzeigen();
    c->ereignis_data_laden();
    if (Hintergrundsicherung* hs = hintergrundsicherungZeiger().get()) {
        QObject::connect(hs, &Hintergrundsicherung::fortschritt, c.get(), &Container::sicherungsfortschritt);
        QObject::connect(hs, &Hintergrundsicherung::fertig, c.get(), [k = c.get()] { k->sicherungsfortschritt(100); });
        if (hs->laeuft())
            c->sicherungsfortschritt(0);
    }
    start.schritt(T(906), 70);
    Menue_einstellen(QStringLiteral(" "));
    c->containerbildladen(hintergrund.get());
    start.schritt(QString(), 80);
    Formenliste() = Formen_lesen(Programm::pfad(T(1) + QStringLiteral("-shapes.ini")));
    start.schritt(T(2263), 90);
    c->musikspielen(musik ? 1 : 0);
    try {
        Verwandtschaftsgrade_laden();
    } catch (...) {
    }
    start.schritt(QString(""), 100);
    return *c;
}

// 20 to 23: the result file of a former run removed, the splash hidden, the main window shown at
// its place and in its state.
void hauptfenster_zeigen(Startform& start, Container& c)
{
    const QString ergebnis = Programm::pfad(QStringLiteral("ergebnis.dat"));
    if (QFile::exists(ergebnis))
        QFile::remove(ergebnis);
    const QString fi = Programm::fensterIni();
    const QString zustand = INI::ini_lesen(fi, QStringLiteral("Container"), QStringLiteral("Windowstate"), QStringLiteral("2"));
    const QString left = INI::ini_lesen(fi, QStringLiteral("Container"), QStringLiteral("Left"), QString());
    const QString top = INI::ini_lesen(fi, QStringLiteral("Container"), QStringLiteral("Top"), QString());
    if (!left.isEmpty() && !top.isEmpty())
        c.move(Ui::twipsZuPixel(textzahl::ganz(textzahl::val(left))), Ui::twipsZuPixel(textzahl::ganz(textzahl::val(top))));
    start.hide();
    if (zustand == QLatin1String("2"))
        c.showMaximized();
    else if (zustand == QLatin1String("1"))
        c.showMinimized();
    else
        c.show();
    c.activateWindow();
}

}  // namespace

int Main(const QStringList& argumente)
{
    Ui::einrichten();
    // The font list, which the splash's first text would wait for, is read beside the start.
    const std::future<void> schriften = Ui::schriften_vorladen();
    // So are the splash and background pictures and the printer look-up (the system's printing
    // libraries load for it) from the language's opening on; the look-up starts last, as a thread
    // started while those libraries load waits for them. The splash's check waits for its answer.
    std::future<QImage> startbild, hintergrund;
    std::future<bool> drucker;
    // The start reads the settings files again and again: each is parsed once until it is written.
    const ini::ReadCache einmalLesen;
    // It sets a dozen keys on its way: each changed file is written once, when the start is done.
    const ini::DeferredWrites einmalSchreiben;
    Programm::Zustand& z = Programm::zustand();
    Datenbankmodul::Offen& offen = Datenbankmodul::offen();
    programm_einrichten(z);
    const QString titel = z.titel;
    const QString sprachdb = Programm::pfad(QStringLiteral("language.mdb"));
    if (!sprache_oeffnen(z, sprachdb, titel))
        return 1;
    startbild = Ui::bild_vorlesen(Startform::bilddateien());
    hintergrund = hintergrund_lesen();
    const std::future<void> bildleser = Ui::bildleser_vorladen();
    drucker = Druckermodul::Drucker_suchen();
    // 5, 6
    Startdatenbank db = Startdatenbank_waehlen(argumente);
    if (!db.meldung.isEmpty())
        Ui::ask(db.meldung, Ui::OK, Ui::Stopp, titel);
    const bool musik = ansicht_lesen(z);
    // The companions of the family database open while the font list is read beside (the splash's
    // first text waits for it).
    Datenbankmodul::Begleitdatenbanken_vorbereiten();
    Startform start;
    if (!startform_zeigen(z, start, startbild, hintergrund, sprachdb, titel))
        return 2;
    druckordner_anlegen();
    // 10, 11
    start.schritt(T(902), 10);
    if (db.datei.isEmpty() || !existiert(QDir(sys::toSlashes(db.ordner)).filePath(db.datei))) {
        db.ordner = z.programmordner;
        db.datei = QStringLiteral("Beispiel.KD");
    }
    sicherung_beginnen(db);
    // 13: there is no resource meter on this system.
    start.schritt(T(912), 20);
    start.schritt(QString(), 30);
    start.schritt(T(903), 40);
    datenbank_oeffnen(start, db, offen, titel);
    drucker_pruefen(drucker, titel);
    hauptfenster_zeigen(start, hauptfenster_aufbauen(start, z, offen, hintergrund, musik));
    return 0;
}

Hintergrundsicherung* Startsicherung()
{
    return hintergrundsicherungZeiger().get();
}

void Beenden()
{
    // A backup still packing is given up: the archives stay as they were.
    hintergrundsicherungZeiger().reset();
    auto& c = hauptfensterZeiger();
    if (c) {
        c->ohneFrageSchliessen();
        c.reset();
    }
}

}  // namespace ZIVIR1
