// A report benchmark's program folder of its own (standing for the program folder, programmordner.h,
// its programm.ini naming the database) and the report frame started in its "listen" folder on
// the database, and the common close of a run. The run's messages go to the error output; a stop
// message (a file that could not be written) or a PDF that could not be written fails the run:
// the program then ends with a code other than 0.
#pragma once

#include "reportframe/allgemein.h"
#include "reportframe/dokument.h"
#include "reportframe/kontext.h"
#include "reportframe/drucklauf.h"
#include "reportframe/modul.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "print/control.h"
#include "bench/common/pdfgrenze.h"
#include "bench/common/programmordner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace kd_bench {

// The stop messages of the run so far.
inline int& stoppmeldungen()
{
    static int n = 0;
    return n;
}

// Every message to the error output, every question answered by its default.
inline void meldungen_ausgeben()
{
    Benutzer::setSkript([](const Benutzer::Frage& f) {
        if (f.symbol == Benutzer::Stopp)
            ++stoppmeldungen();
        Benutzer::Ohne ohne;
        return ohne.fragen(f);
    });
}

// The program's arguments without its name: the database file first, which must be there
// ("no database" on the error output, false otherwise).
inline bool datenbank_da(const QStringList& a)
{
    if (!a.isEmpty() && QFileInfo(a[0]).isFile())
        return true;
    std::fprintf(stderr, "no database %s\n", qPrintable(a.value(0)));
    return false;
}

// The run's program folder in ordner (programmordner_anlegen), its programm.ini naming the
// database as the current one; false when the folder cannot be made.
inline bool berichtsordner_anlegen(const QString& ordner, const QFileInfo& datenbank)
{
    if (!programmordner_anlegen(ordner))
        return false;
    const QDir dir(ordner);
    dir.mkpath(QStringLiteral("listen"));
    const QString ini = dir.filePath(QStringLiteral("programm.ini"));
    INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), datenbank.absoluteFilePath());
    INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), datenbank.absolutePath());
    return true;
}

// The frame started in the "listen" folder of the program folder in ordner, which
// berichtsordner_anlegen made (the start may build the report's window): the opening of the family
// database the start filled, nullptr when the frame did not start. The folder must outlive the run.
inline Datenbankmodul::Offen* rahmen_starten(const QString& ordner, const Modul::Start& start = {})
{
    meldungen_ausgeben();
    if (Modul::Main(QDir(ordner).filePath(QStringLiteral("listen")), start) != 0)
        return nullptr;
    return &Datenbankmodul::offen();
}

// Both: the program folder made and the frame started on the database.
inline Datenbankmodul::Offen* berichtsrahmen_starten(const QString& ordner, const QFileInfo& datenbank)
{
    return berichtsordner_anlegen(ordner, datenbank) ? rahmen_starten(ordner) : nullptr;
}

// The frame started as berichtsrahmen_starten does, pv its print view and the event kinds loaded:
// the opening the frame's start filled, nullptr when the frame did not start.
inline Datenbankmodul::Offen* druckrahmen_starten(const QString& ordner, const QFileInfo& datenbank, print::Control& pv)
{
    Datenbankmodul::Offen* offen = berichtsrahmen_starten(ordner, datenbank);
    if (!offen)
        return nullptr;
    Modul::setPrintView(&pv);
    Modul::allgemein().ereignis_art_laden(*offen);
    return offen;
}

// A report's run as its window opens it (Modul::Drucklauf::Umfang::Bericht), the peak memory
// counted from the scope's start on; returns the run's milliseconds.
template <typename Lauf>
qint64 berichtslauf(Datenbankmodul::Offen& offen, Lauf&& lauf)
{
    const Modul::Drucklauf druck(offen, Modul::Drucklauf::Umfang::Bericht);
    laufBeginnt();
    QElapsedTimer t;
    t.start();
    lauf();
    return t.elapsed();
}

// The PDF of the pages written to aus, its time printed and added to gesamt; false, with the
// messages on the error output, when it could not be written.
inline bool pdf_schreiben(print::Control& pv, const QString& aus, qint64& gesamt)
{
    QElapsedTimer t;
    t.start();
    const bool geschrieben = pv.pdfExport(aus);
    if (!geschrieben)
        std::fprintf(stderr, "\n%s\n%s\n", qPrintable(Modul::schreibfehler(aus)), qPrintable(pv.lastError()));
    gesamt += t.elapsed();
    std::printf(", PDF %lld ms", t.elapsed());
    return geschrieben;
}

// The end of a run of gesamt milliseconds: the limit's page beside aus, the frame's print view
// and language databases closed.
inline void lauf_schliessen(print::Control& pv, const QString& aus, qint64 gesamt)
{
    grenzeDrucken(gesamt / 1000.0, pv, aus + QStringLiteral(".grenze.pdf"));
    Modul::setPrintView(nullptr);
    Sprachemodul::Datenbanken_schliessen(QString());
}

// After the print run (its time in lauf): the pagination, for OUT ending in .pdf the PDF, the
// figures, the total, the peak memory and the ratio to writing the pages' own contents printed; the
// frame closed. False when the PDF or any file of the run
// could not be written (a stop message).
inline bool abschliessen(print::Control& pv, const QString& aus, qint64 lauf)
{
    const double nachLauf = statusMb("VmHWM");
    QElapsedTimer t;
    t.start();
    const int seiten = pv.pageCount();
    qint64 gesamt = lauf + t.elapsed();
    std::printf(", pagination %lld ms, %d pages", t.elapsed(), seiten);
    const double nachSeiten = statusMb("VmHWM");
    bool geschrieben = true;
    if (aus.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        geschrieben = pdf_schreiben(pv, aus, gesamt);
    std::printf(", total %lld ms\n  peak memory %.0f MB after the print run, %.0f MB after the pagination\n", gesamt, nachLauf,
                nachSeiten);
    lauf_schliessen(pv, aus, gesamt);
    return geschrieben && stoppmeldungen() == 0;
}

}  // namespace kd_bench
