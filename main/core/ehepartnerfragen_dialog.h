// The spouse-link questions of the record windows.
#pragma once

#include "genealogy/ehepartner.h"

class QWidget;

namespace ZIVIR1 {

// The questions as message boxes over a window, titled with the program title.
class Ehepartnerfragen_Dialog : public Ehepartnerfragen {
public:
    explicit Ehepartnerfragen_Dialog(QWidget* fenster = nullptr) : fenster_(fenster) {}
    bool verknuepfen() override;
    bool nicht_verknuepfen_bestaetigen() override;

private:
    QWidget* fenster_;
};

}  // namespace ZIVIR1
