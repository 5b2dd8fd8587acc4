// The selection window of a report that prints.
#pragma once

#include "auswahlfenster.h"

#include <cstddef>
#include <utility>

namespace Modul {

// A report's selection window: the frame's "init" shows the print settings (druckeinstellungen,
// the window not on top meanwhile) and then prints; the status bar's panels are answered by
// panelbefehl with the window's panelbefehle. While besetzt (a run goes on) "init" does nothing.
class Berichtsfenster : public Auswahlfenster {
    Q_OBJECT
public:
    using Auswahlfenster::Auswahlfenster;
    ~Berichtsfenster() override;

    void init() override;
    void panelaufruf(const QString& befehl) override;

protected:
    // The Font buttons of the window's format toolbars ask for no printer while the window lives.
    void schriftOhneDrucker();
    // The print-settings dialog, shown until it is closed.
    virtual void druckeinstellungen() = 0;
    virtual Panelbefehle panelbefehle() { return {}; }
    virtual bool besetzt() const { return false; }

private:
    bool schriftOhneDrucker_ = false;
};

}  // namespace Modul
