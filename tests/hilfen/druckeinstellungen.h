// Test helper: the controls of the print-settings dialog (reportframe/initform.h) by their object
// names, a missing one failing the test: element n's label and print switch, picture switch k, size
// list and its label i, column width box i, OK (0) and Cancel (1), and the page model.
#pragma once

#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace testhilfe::druck {

// A kind of control of the dialog, named "<art>_<n>": druck::text(d, 3) is the label "Text_3".
template <typename T>
struct Teil {
    const char* art;
    T* operator()(const QObject* d, int n) const { return kind<T>(d, QStringLiteral("%1_%2").arg(QLatin1String(art)).arg(n)); }
};

inline constexpr Teil<QLabel> text{"Text"};
inline constexpr Teil<QCheckBox> schalter{"Check"};
inline constexpr Teil<QCheckBox> bildschalter{"Checkbild"};
inline constexpr Teil<QComboBox> groesse{"Groesse"};
inline constexpr Teil<QLabel> beschriftung{"Label"};
inline constexpr Teil<QLineEdit> spalte{"Spaltenbreite"};
inline constexpr Teil<QPushButton> ende{"Ende"};

inline QWidget* seite(const QObject* d)
{
    return kind<QWidget>(d, QStringLiteral("Seite"));
}

}  // namespace testhilfe::druck

namespace druck = testhilfe::druck;
