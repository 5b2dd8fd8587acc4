// Texts that the platform's controls show but the program owns: its title and its texts by
// number. The base library supplies both; without a source a text is empty.
#pragma once

#include <QString>

#include <functional>

namespace sys {

void setTextSource(std::function<QString(int number)> text, std::function<QString()> title);
QString programText(int number);
QString programTitle();

}  // namespace sys
