// Test helper: the controls of the print-settings dialog (reportframe/initform.h) by their object
// names, a missing one failing the test: element n's label and print switch, picture switch k, size
// list and its label i, column width box i, OK (0) and Cancel (1), the page model; druck::text(d, 3).
#pragma once

#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace testhilfe::druck {

inline QString name(const char* art, int n)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(art)).arg(n);
}
inline QLabel* text(const QObject* d, int n)
{
    return kind<QLabel>(d, name("Text", n));
}
inline QCheckBox* schalter(const QObject* d, int n)
{
    return kind<QCheckBox>(d, name("Check", n));
}
inline QCheckBox* bildschalter(const QObject* d, int k)
{
    return kind<QCheckBox>(d, name("Checkbild", k));
}
inline QComboBox* groesse(const QObject* d, int i)
{
    return kind<QComboBox>(d, name("Groesse", i));
}
inline QLabel* beschriftung(const QObject* d, int i)
{
    return kind<QLabel>(d, name("Label", i));
}
inline QLineEdit* spalte(const QObject* d, int i)
{
    return kind<QLineEdit>(d, name("Spaltenbreite", i));
}
inline QPushButton* ende(const QObject* d, int i)
{
    return kind<QPushButton>(d, name("Ende", i));
}
inline QWidget* seite(const QObject* d)
{
    return kind<QWidget>(d, QStringLiteral("Seite"));
}

}  // namespace testhilfe::druck

namespace druck = testhilfe::druck;
