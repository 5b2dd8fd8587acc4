// The settings page "Allgemein": the history period, saving and the delete question, the
// plausibility checks with their periods, generation span and life expectancy, the relationship
// check.
#pragma once

#include "einstellungsseite.h"

class QGridLayout;

namespace ZIVIR1 {

class EinstellungsseiteAllgemein : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteAllgemein(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    // A history period out of range is refused.
    QWidget* eingaben_pruefen() override;
    void eingaben_berichtigen() override;

protected:
    QWidget* seitenfeld_bauen(const Einstellung& e, QFormLayout& f) override;
    bool zeigen(const Einstellung& e, const QString& wert) override;
    std::optional<QString> wert(const Einstellung& e) const override;

private:
    // A period's "from" or "to" list in the frame's table of periods (made with the first one).
    QWidget* zeitraum_bauen(const Einstellung& e, QFormLayout& f);
    // The generation span and the life expectancy, in years.
    QWidget* jahre_bauen(const Einstellung& e, QFormLayout& f);

    QGridLayout* m_zeitraeume = nullptr;
};

}  // namespace ZIVIR1
