// Kindrel main program. Until the main window lands this opens a plain window showing the
// program name and the family database chosen at start.
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Programm::Zustand& z = Programm::zustand();
    z.programmordner = Programm::ermittleProgrammordner(QCoreApplication::applicationDirPath(), true);
    sys::setProgramFolder(z.programmordner);
    const QString ini = Programm::programmIni();
    INI::ini_schreiben(ini, QStringLiteral("Programm"), QStringLiteral("Name"), z.titel);

    const QString sprachdb = Programm::pfad(QStringLiteral("language.mdb"));
    if (!QFileInfo::exists(sprachdb)) {
        QMessageBox::critical(nullptr, z.titel,
                              QStringLiteral("Language database not found (") + z.programmordner.toUpper()
                                  + QStringLiteral("/LANGUAGE.MDB)."));
        return 1;
    }
    z.sprache = INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
    try {
        Sprachemodul::Sprachdatenbank_oeffnen(sprachdb);
    } catch (const db::Error& e) {
        QMessageBox::critical(nullptr, z.titel, e.text);
        return 1;
    }

    QString datei;
    QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        QString a = args.mid(1).join(QLatin1Char(' '));
        a.remove(QLatin1Char('"'));
        if (!a.trimmed().isEmpty() && QFileInfo(a).isFile())
            datei = QFileInfo(a).absoluteFilePath();
    }
    if (datei.isEmpty()) {
        const QString beispiel = Programm::pfad(QStringLiteral("Beispiel.KD"));
        datei = INI::ini_lesen(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), beispiel);
        if (!QFileInfo::exists(datei)) {
            INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), beispiel);
            datei = beispiel;
        }
    }

    QMainWindow fenster;
    fenster.setObjectName(QStringLiteral("Container"));
    fenster.setWindowTitle(z.titel + QStringLiteral("__") + Sprachemodul::Text_holen(1002)
                           + QFileInfo(datei).fileName().toUpper() + QStringLiteral("__"));
    auto* label = new QLabel(z.titel.trimmed() + QStringLiteral("\n\n") + QDir::toNativeSeparators(datei));
    label->setAlignment(Qt::AlignCenter);
    fenster.setCentralWidget(label);
    fenster.resize(800, 600);
    fenster.show();
    return app.exec();
}
