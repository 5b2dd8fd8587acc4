// The main program's service windows and timers, wired into the main window in one place.
#pragma once

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Container;
class Onlinetimer;

// Registers the windows of the services with the window opener: Pfadform, Textform, MCI_Form
// (unless another is registered), Tipform, Wizardform / ErsterProgstartfrm, Einfuehrungform,
// Updateinfo and Infoform, and the unloading of Druckausgabeform. Call once before the main
// window is first activated. zustand: the program state the windows use.
void Dienstfenster_registrieren(Programm::Zustand& zustand);

}  // namespace ZIVIR1
