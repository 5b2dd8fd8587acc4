// The family chooser: a modal list of families that picks one and gives it a copy of the gallery
// or the free tree shown.
#pragma once

#include "main/charts/kopien.h"

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace db {
class Database;
}

namespace ZIVIR1 {

// What the chooser is opened for (mode "Galerie_kopieren", "FStkopieren" or none); set by the
// opener before it opens the window "Familieauswahlform".
Kopierauftrag& familienwahlauftrag();

// The families whose name matches the filter text (a pattern as the filters build it), by name:
// (Counter, name).
std::vector<std::pair<qint64, QString>> Familien_filtern(db::Database& kd, const QString& filtertext);

class Familieauswahlform : public QDialog {
    Q_OBJECT
public:
    explicit Familieauswahlform(const Kopierauftrag& auftrag, QWidget* parent = nullptr);

    // Enter in Presse: the filter pattern applied, the list focused.
    void filtern();
    void Filter_Reset();
    // A click on a family: picked.
    void familie_geklickt();
    // Double-click or Enter on the current family: picked and closed as OK.
    void familie_waehlen();
    void reject() override;
    // Closing with a picked family makes the copy for it.
    void done(int r) override;

    bool gewaehlt() const { return m_gewaehlt; }
    qint64 familie() const;
    // The chart a free-tree copy created (0 when none).
    qint64 neuer_baum() const { return m_neuer_baum; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's parts: the search row, the list with its caption, the OK and Cancel buttons;
    // the family of the copy's source chosen at the start.
    QHBoxLayout* suchzeile_bauen();
    void liste_bauen(QVBoxLayout& haupt);
    QDialogButtonBox* knoepfe_bauen();
    void quelle_waehlen();
    void kopieren();

    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QListWidget* liste = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    Kopierauftrag m_a;
    bool m_gewaehlt = false;
    bool m_geschlossen = false;
    qint64 m_neuer_baum = 0;
};

// Registers the family chooser and how both choosers are opened for a copy.
void Familieauswahl_registrieren();

}  // namespace ZIVIR1
