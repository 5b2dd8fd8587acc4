// The settings page "Stammbäume / Galerien": the free tree's spacing, the number of generations
// (1 to 9, with "-" and "+"), the gallery's standard size, missing pictures and the graphics switch.
#pragma once

#include "einstellungsseite.h"

class QLabel;
class QToolButton;

namespace ZIVIR1 {

class EinstellungsseiteStammbaum : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteStammbaum(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void eingaben_berichtigen() override;
    // One generation fewer (0), as shown (1) or more (2).
    void Generation_Click(int nr);

protected:
    QWidget* seitenfeld_bauen(const Einstellung& e, QFormLayout& f) override;
    bool zeigen(const Einstellung& e, const QString& wert) override;
    std::optional<QString> wert(const Einstellung& e) const override;

private:
    QLabel* Generationenzahllabel = nullptr;
    QToolButton* Generationplusminus[3] = {};  // [0] "-", [2] "+"
};

}  // namespace ZIVIR1
