// The program-wide context of a satellite, its messages and its print control.
#include "kontext.h"

#include "base/benutzer.h"

namespace Modul {

// Works with or without a trailing slash: "/p" and "/p/" both give "/p/programm.ini".
QString Kontext::programmIni() const
{
    return programmordner.endsWith(u'/') ? programmordner + QStringLiteral("programm.ini")
                                         : programmordner + QStringLiteral("/programm.ini");
}

Kontext& kontext()
{
    // Main resets this object by assignment, so references taken earlier stay valid but see the
    // new values.
    static Kontext k;
    return k;
}

namespace {

print::Control*& printView()
{
    // Not owned: setPrintView deletes nothing, so its caller must clear it before the control
    // dies.
    static print::Control* c = nullptr;
    return c;
}

}  // namespace

void melden(const QString& text, int symbol)
{
    melden_titel(text, kontext().titel, symbol);
}

void melden_titel(const QString& text, const QString& titel, int symbol)
{
    Benutzer::melden(text, symbol, titel);
}

print::Control* PrintView()
{
    return printView();
}
void setPrintView(print::Control* c)
{
    printView() = c;
}

}  // namespace Modul
