/*
 * Rewrites filter text, key codes and line breaks in place, each result also being returned.
 */
#include "zivir1_text.h"

#include "sys/textzahl.h"

namespace ZIVIR1 {

QString Suchmuster_bilden(QString& text)
{
    text = textzahl::trim(text);
    if (text.isEmpty())
        text = QStringLiteral("*");
    // A lone "*" passes both tests and stays single; "Ann" becomes "*Ann*".
    if (!text.startsWith(u'*'))
        text.prepend(u'*');
    if (!text.endsWith(u'*'))
        text.append(u'*');
    return text;
}

int Taste_pruefen(int& taste)
{
    if (taste == '\'' || taste == '{' || taste == '}')
        taste = 0;
    return taste;
}

QString Zeilenumbrueche_entfernen(QString& text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    // Words parted only by LF join up: "a\nb" gives "ab".
    text.remove(u'\n');
    return text;
}

}  // namespace ZIVIR1
