// The box shapes the chart dialogs offer: the shape list read at start.
#pragma once

#include <QString>

#include <vector>

namespace ZIVIR1 {

// A row of the shape list: display name and the chart control's shape name.
struct Form {
    QString anzeige;
    QString name;
};
// <program folder>/<text 1>-shapes.ini, each line split at its first "|"; lines without one are skipped.
std::vector<Form> Formen_lesen(const QString& datei);
std::vector<Form>& Formenliste();

}  // namespace ZIVIR1
