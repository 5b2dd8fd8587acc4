// The first-start wizard: five pages with three explanatory rich texts and the most important
// options; finishing stores them and writes the marker [Ansicht] ErsterProgstart = "Erfolgt".
#pragma once

#include "ui/assistent.h"

#include <QHash>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

// A check box or the list and its setting in programm.ini.
struct Erststarteinstellung {
    const char* steuerelement;
    const char* abschnitt;
    const char* schluessel;
    const char* vorgabe;
};
// In the order they are stored.
const std::vector<Erststarteinstellung>& Erststarteinstellungen();

class ErsterProgstartfrm : public Ui::Assistent {
    Q_OBJECT
public:
    explicit ErsterProgstartfrm(QWidget* parent = nullptr);

    void einstellungenladen();
    void einstellungensichern();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCheckBox* box(const QString& name) const { return m_boxen.value(name); }
    // The parts of the pages: an explanation, the check boxes with their captions, the backups row.
    rtf::RichTextBox* hinweis_bauen(int i);
    void boxen_bauen(QVBoxLayout* const (&lay)[5]);
    QHBoxLayout* backupzeile_bauen();

    rtf::RichTextBox* Hinweisrtf[3] = {nullptr, nullptr, nullptr};
    QComboBox* maxbackups = nullptr;
    QLabel* maxbackupcaption = nullptr;
    QHash<QString, QCheckBox*> m_boxen;
    bool m_geladen = false;
};

// Registers the wizard with the window opener ("Wizardform" and "ErsterProgstartfrm").
void Erststart_registrieren();

}  // namespace ZIVIR1
