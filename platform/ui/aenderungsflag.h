// The one flag for unsaved changes of the shown record, bound to buttons.
#pragma once

#include <QObject>

namespace Ui {

// The one flag for unsaved changes of the shown record. Buttons are bound to it; the flag is the
// source, the button shows it.
class Aenderungsflag : public QObject {
    Q_OBJECT
public:
    bool gesetzt() const { return m_gesetzt; }
    void setzen(bool an);
    // The button's enabled state follows the flag from now on.
    void binden(QWidget* knopf);
signals:
    void geaendert(bool gesetzt);

private:
    bool m_gesetzt = false;
};

}  // namespace Ui
