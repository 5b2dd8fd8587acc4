// The window of the database exchange: a four-page wizard over the exchange run. Page 1 chooses
// the source (opened at once as the family database), page 2 the kinds of marked records to copy,
// page 3 the target, page 4 names both and starts the run.
#pragma once

#include "lauf.h"

#include "reportframe/kontext.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace Datenbankmodul {
struct Offen;
}
namespace Ui {
class Assistent;
class Dateiwahl;
}  // namespace Ui

namespace Dbswap {

class Auswahl : public QWidget, public Modul::IHauptfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the tool's folder (the exchange folder below the program folder); offen the
    // opening of the family database, the source, which a click in the source list opens anew.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void initladen() override {}
    void initspeichern() override {}
    QWidget* fenster() override { return this; }

    // The page change as the wizard reports it (pages 1 to 4).
    void austauschseite_pruefen(int seite);
    // A click on a file name in the source (0) or target (1) list.
    void datei_klick(int index, const QString& datei);
    // The finish button: the exchange run.
    Ergebnis austausch_starten();

    QString ordner(int index) const { return m_ordner[index]; }
    QString datei(int index) const { return m_datei[index]; }
    Umfang umfang() const;
    // What the next and the finish button allow now.
    bool weiter() const;
    bool start() const { return m_start; }

    // Called at each block of a run (tests inject a failure here).
    std::function<void(const char*)> pruefpunkt;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* seite_datei(int index);
    QWidget* seite_umfang();
    QWidget* seite_start();
    void weiterAktiv(bool an);
    void startAktiv(bool an);
    // The open source; nullptr when none is open.
    db::Database* quelle() const;

    Ui::Assistent* Wizard = nullptr;
    Ui::Dateiwahl* wahl[2] = {};
    QCheckBox* Umfangcheck[Artenzahl] = {};
    QLabel* Datenbanklabel[2] = {};
    QProgressBar* Fortschritt = nullptr;

    QString m_eigen;
    Datenbankmodul::Offen& m_offen;
    QString m_ordner[2], m_datei[2];
    bool m_weiter[5] = {false, true, false, false, false};  // per page
    bool m_start = false;
    bool m_laeuft = false;
    bool m_geschlossen = false;
};

}  // namespace Dbswap
