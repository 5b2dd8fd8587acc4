/*
 * Keeps one pointer to the installed dispatcher and forwards the menu calls to it; without one
 * they do nothing or return Unbekannt. The pointer is not owned, so an installed dispatcher must
 * outlive its use or be replaced by nullptr first.
 */
#include "befehlsverteiler.h"

namespace ZIVIR1 {

namespace {
Befehlsverteiler*& eingesetzt()
{
    static Befehlsverteiler* v = nullptr;
    return v;
}
}  // namespace

void Befehlsverteiler_einsetzen(Befehlsverteiler* v)
{
    eingesetzt() = v;
}

Befehlsverteiler* Befehlsverteiler_aktiv()
{
    return eingesetzt();
}

void Menue_aufbauen()
{
    if (Befehlsverteiler* v = eingesetzt())
        v->menue_aufbauen();
}

Befehlsergebnis Befehl_ausfuehren(const QString& schluessel)
{
    Befehlsverteiler* v = eingesetzt();
    return v ? v->ausfuehren(schluessel) : Befehlsergebnis::Unbekannt;
}

void Befehlszustaende_setzen(const QString& buchstaben)
{
    if (Befehlsverteiler* v = eingesetzt())
        v->zustaende_setzen(buchstaben);
}

std::function<bool(const QString&)>& Galeriebefehle()
{
    static std::function<bool(const QString&)> b;
    return b;
}

}  // namespace ZIVIR1
