// The tag string of a chart box (its UserString): an optional leading record number followed by
// tags "|<code><value>", a value running up to the next "|" or the end of the string.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace fc {
class Box;
}

namespace Flowchart {

// The box's tag string contains the code (exact, case-sensitive); false for no box.
bool hat(const fc::Box* b, const char* code);

// The value of the first tag with that code (exact, case-sensitive substring search); "" when the
// string is empty or lacks the code.
QString kennungwert_lesen(const QString& kennung, const QString& code);

// The string with the value of the first tag with that code replaced; a missing code is appended
// with its value at the end (without a closing "|").
QString kennungwert_setzen(const QString& kennung, const QString& code, const QString& wert);

// The number at the start of a tag string (optional "-" and digits); 0 when it has none.
qint64 fuehrende_zahl(const QString& kennung);

// The tag strings of a group's member boxes in the control's order: the whole tag string of the
// first member whose string contains the code, or its leading number; nullopt when none does.
std::optional<QString> gruppenkennung_suchen(const QStringList& mitglieder, const QString& code);
std::optional<qint64> gruppennummer_suchen(const QStringList& mitglieder, const QString& code);

// Picture paths in tags name the program folder by the placeholder "\\apppath\\" (one or two
// separators on each side are read). Einsetzen replaces a leading program folder (any case, either
// separator) by the placeholder; aufloesen puts the folder back ("/" separators after it).
QString apppath_einsetzen(const QString& pfad, const QString& programmordner);
QString apppath_aufloesen(const QString& pfad, const QString& programmordner);

}  // namespace Flowchart
