// The user-data dialog of the online windows.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;

namespace ZIVIR1 {

// The user's name and address, written to reg.dat on OK.
class Anwenderdatenform : public QDialog {
    Q_OBJECT
public:
    explicit Anwenderdatenform(QWidget* parent = nullptr);
    // A field differs from what reg.dat held when the window opened (blanks around it aside).
    bool geaendert() const;
    // Writes reg.dat when a field changed; false (after a message) when it could not be written.
    bool speichern();

private:
    QLineEdit* Feld[9] = {};
    QStringList m_geladen;
};

}  // namespace ZIVIR1
