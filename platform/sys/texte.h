// Texts that the platform's controls show but the program owns: its title and its texts by
// number. The base library supplies both; without a source a text is empty.
#pragma once

#include <QString>

#include <functional>

namespace sys {

void setTextSource(std::function<QString(int number)> text, std::function<QString()> title);
QString programText(int number);
QString programTitle();

// The cause of a failed file write by its system error number (errno), as a text of the
// program's language: no room on the disk, a file too large for it, no right to write, a
// read-only disk, a missing folder, a fault of the disk, and for 0 a write that failed for no
// reason the system gave. Other numbers, and every number without a text source, in the
// system's own words.
QString fileErrorText(int errorNumber);

}  // namespace sys
