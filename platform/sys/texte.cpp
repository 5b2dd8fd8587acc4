/*
 * Hands texts of the program to the platform layer through two callbacks kept in one shared
 * object. setTextSource replaces both; programText and programTitle call them anew on each
 * request. fileErrorText maps an error number to a text number, asks programText and falls back to
 * the system's wording.
 */
#include "texte.h"

#include <cerrno>
#include <cstring>

namespace sys {

namespace {

struct Quelle {
    std::function<QString(int)> text;
    std::function<QString()> titel;
};

Quelle& quelle()
{
    // Created at first use, so a call during static initialisation finds it ready.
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

QString fileErrorText(int errorNumber)
{
    int nummer = 0;
    switch (errorNumber) {
    case 0: nummer = 20020; break;
    case ENOSPC:
    case EDQUOT: nummer = 20021; break;
    case EFBIG: nummer = 20022; break;
    case EACCES:
    case EPERM: nummer = 20023; break;
    case EROFS: nummer = 20024; break;
    case ENOENT:
    case ENOTDIR: nummer = 20025; break;
    case EIO: nummer = 20026; break;
    case EBUSY: nummer = 20027; break;
    default: break;
    }
    const QString text = nummer ? programText(nummer) : QString();
    // a text database without the number shows "???" or "??N??"
    if (!text.isEmpty() && !text.startsWith(QLatin1String("??")))
        return text;
    // strerror would report success for 0, hence the fixed sentence.
    return errorNumber ? QString::fromLocal8Bit(std::strerror(errorNumber)) : QStringLiteral("The file could not be written");
}

}  // namespace sys
