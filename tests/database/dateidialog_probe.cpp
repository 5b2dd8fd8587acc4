// The main program on the family database, with its file dialogs and folder choosers shown on the
// database's folder.
//   kd_dateidialog_probe <program folder> <folder> <file>
// Opens the file as the main program does and prints "offen"; then runs the lines of its input:
// "dialoge" shows each file dialog (open, new database, picture and PDF save) and each folder
// chooser on the folder (which holds a folder "Bilder"), closes it once its list read the folder,
// and prints "typ <list> <the type it shows for the database file, else for "Bilder">" for each
// and then "ok"; "sql <statement>" prints "ok" or "fehler <number>"; "ende" or the end of the input closes it.
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "main/dialoge/pfadform.h"
#include "ui/dateiwahl.h"
#include "ui/ui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

void zeile(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Whether the list read the folder: it shows the folder "Bilder" beside the database with a type.
// The database file, its log and its shared memory are looked up in it too, as a name typed into
// the dialog is (their entries made, hidden or not, with their types).
bool gelistet(QFileSystemModel& m, const QString& pfad)
{
    for (const char* endung : {"", "-wal", "-shm"})
        (void)m.index(pfad + QLatin1String(endung));
    const QModelIndex i = m.index(QFileInfo(pfad).absolutePath() + QStringLiteral("/Bilder"));
    return i.isValid() && !m.type(i).isEmpty();
}

// The type the list shows for the database file; for a list that does not show it, of "Bilder".
QString gezeigterTyp(QFileSystemModel& m, const QString& pfad)
{
    const QModelIndex i = m.index(pfad);
    return i.isValid() ? m.type(i) : m.type(m.index(QFileInfo(pfad).absolutePath() + QStringLiteral("/Bilder")));
}

// Runs `zeigen` (which shows a modal window and returns when it is closed) and closes the window
// it shows once the window's file system model read the folder; the type shown (gezeigterTyp).
QString zeigenUndSchliessen(const QString& pfad, const std::function<void()>& zeigen)
{
    QString typ;
    QTimer pruefen;
    QObject::connect(&pruefen, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        auto* m = w ? w->findChild<QFileSystemModel*>() : nullptr;
        if (!m || !gelistet(*m, pfad))
            return;
        typ = gezeigterTyp(*m, pfad);
        w->close();
    });
    pruefen.start(20);
    zeigen();
    return typ;
}

int befehleAusfuehren(const QString& ordner, const QString& pfad)
{
    zeile(QStringLiteral("offen"));
    char puffer[4096];
    db::Database& d = *Datenbankmodul::offen().kd;
    const QString kd = QStringLiteral("Datenbank (*.KD)|*.KD");
    while (std::fgets(puffer, sizeof puffer, stdin)) {
        const QString befehl = QString::fromUtf8(puffer).trimmed();
        if (befehl == QLatin1String("ende"))
            break;
        if (befehl == QLatin1String("dialoge")) {
            // As Datei > "Datenbank öffnen" and "Neue Datenbank anlegen" (started in the folder of
            // the program's start), the chart's "Als Bild speichern" and the chart print's PDF.
            const auto typ = [&](const char* liste, const std::function<void()>& zeigen) {
                zeile(QStringLiteral("typ %1 %2").arg(QLatin1String(liste), zeigenUndSchliessen(pfad, zeigen)));
            };
            typ("oeffnen", [&] { Ui::dateiWaehlen(QStringLiteral("Datenbank öffnen"), kd, pfad, false); });
            typ("anlegen", [&] { Ui::dateiWaehlen(QStringLiteral("Neue Datenbank anlegen"), kd, QString(), true); });
            typ("bild", [&] {
                Ui::speichernWaehlen(nullptr, QStringLiteral("Als Bild speichern"),
                                     QStringLiteral("SVG (*.svg)|*.svg|PNG (*.png)|*.png|JPG (*.jpg)|*.jpg"), ordner,
                                     QStringLiteral("*.svg"));
            });
            typ("pdf", [&] {
                Ui::speichernWaehlen(nullptr, QStringLiteral("PDF"), QStringLiteral("PDF (*.pdf)|*.pdf"), ordner,
                                     QStringLiteral("*.pdf"));
            });
            typ("ordner", [&] {
                ZIVIR1::Gewaehlter_Pfad() = ordner;
                ZIVIR1::Pfadform f(Programm::zustand());
                f.setVerzeichnis(ordner);
                f.exec();
            });
            typ("dateiwahl", [&] {
                QDialog f;
                auto* w = new Ui::Dateiwahl(QStringLiteral("Laufwerk"), QStringLiteral("Ordner"), QStringLiteral("Dateien"),
                                            QStringLiteral("*.KD"), &f);
                w->setOrdner(ordner);
                f.exec();
            });
            zeile(QStringLiteral("ok"));
        } else if (befehl.startsWith(QLatin1String("sql "))) {
            try {
                d.execute(befehl.mid(4));
                zeile(QStringLiteral("ok"));
            } catch (const db::Error& e) {
                zeile(QStringLiteral("fehler %1 %2").arg(e.number).arg(e.text));
            }
        }
    }
    Datenbankmodul::offen().schliessen();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    try {
        Programm::zustand().programmordner = a[1];
        Programm::zustand().hauptprogramm = true;
        if (!Datenbankmodul::Datenbank_oeffnen_intern(a[2], a[3]))
            return 3;
        return befehleAusfuehren(QDir(a[2]).absolutePath(), QDir(a[2]).absoluteFilePath(a[3]));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "error %d %s\n", e.number, qPrintable(e.text));
        return 1;
    }
}
