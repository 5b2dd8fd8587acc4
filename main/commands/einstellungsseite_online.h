// The settings page "Online": beta versions, the online database's queries, the update check
// (the same setting as on the start page), the permanent connection and the online test time.
#pragma once

#include "einstellungsseite.h"

namespace ZIVIR1 {

class EinstellungsseiteOnline : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteOnline(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);
};

}  // namespace ZIVIR1
