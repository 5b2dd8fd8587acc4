// The settings page "Prog. Start": the menu style, what opens at the start, the start's basic
// settings (the short help follows its box at once) and the backups, with the tips reset.
#pragma once

#include "einstellungsseite.h"

class QPushButton;
class QRadioButton;

namespace ZIVIR1 {

class EinstellungsseiteStart : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteStart(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    void Tippreset_Click();
    // The short help as it was when the page was made.
    void verwerfen() override;

protected:
    QWidget* seitenfeld_bauen(const Einstellung& e, QFormLayout& f) override;
    void anfuegen(Einstellungsspalten& spalten) override;
    bool zeigen(const Einstellung& e, const QString& wert) override;
    std::optional<QString> wert(const Einstellung& e) const override;

private:
    QWidget* liste_bauen(const Einstellung& e, QFormLayout& f);
    void menues_bauen(QFormLayout& f);

    QRadioButton* Menuansicht[5] = {};
    QPushButton* Tippreset = nullptr;
    int m_kurzhilfe;
};

}  // namespace ZIVIR1
