// The parts the pages of the settings dialog share: the two columns of frames a page is laid out in
// and the caption of a control.
#pragma once

#include <QHash>

class QFormLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace ZIVIR1 {

// The two columns of a settings page; its frames, each made when first used, alternate between them.
class Einstellungsspalten {
public:
    explicit Einstellungsspalten(QWidget* seite);
    // The frame of the text (0: one without a title).
    QFormLayout* rahmen(int text);
    void abschliessen();

private:
    QVBoxLayout* m_spalte[2] = {};
    QHash<int, QFormLayout*> m_rahmen;
};

// The caption of a control: the language text without its access key, its buddy the control.
QLabel* Einstellungsbeschriftung(int text, QWidget* buddy);

}  // namespace ZIVIR1
