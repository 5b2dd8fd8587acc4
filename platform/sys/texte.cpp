#include "texte.h"

namespace sys {

namespace {

struct Quelle {
    std::function<QString(int)> text;
    std::function<QString()> titel;
};

Quelle& quelle()
{
    static Quelle q;
    return q;
}

}  // namespace

void setTextSource(std::function<QString(int)> text, std::function<QString()> title)
{
    quelle() = Quelle{std::move(text), std::move(title)};
}

QString programText(int number)
{
    return quelle().text ? quelle().text(number) : QString();
}
QString programTitle()
{
    return quelle().titel ? quelle().titel() : QString();
}

}  // namespace sys
