// The settings page "Verzeichnisse": the program's folders, each with the folder chooser, and the
// main window's background picture, tried out on the main window when chosen. Folders and files
// are shown with single "/" between their parts; one left as shown keeps the form it was stored in.
#pragma once

#include "einstellungsseite.h"

class QToolButton;

namespace ZIVIR1 {

class Container;

class EinstellungsseiteVerzeichnisse : public Einstellungsseite {
    Q_OBJECT
public:
    // hauptfenster: the main window the picture is tried out on (null when there is none).
    EinstellungsseiteVerzeichnisse(const QString& ini, Programm::Zustand& zustand, Container* hauptfenster,
                                   QWidget* parent = nullptr);

    // Chooses folder nr (0 to 4) or the picture (5).
    void Drive_Click(int nr);
    // The main window shows the stored picture again.
    void verwerfen() override;

protected:
    QWidget* seitenfeld_bauen(const Einstellung& e, QFormLayout& f) override;
    bool zeigen(const Einstellung& e, const QString& wert) override;
    std::optional<QString> wert(const Einstellung& e) const override;

private:
    QToolButton* Drive[6] = {};
    Container* m_haupt;
};

}  // namespace ZIVIR1
