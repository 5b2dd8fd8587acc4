// The settings page "Add-In": add-in windows on top, the picture quality and the least picture
// height.
#pragma once

#include "einstellungsseite.h"

namespace ZIVIR1 {

class EinstellungsseiteAddin : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteAddin(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    void eingaben_berichtigen() override;
};

}  // namespace ZIVIR1
