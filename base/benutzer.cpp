/*
 * Builds a Frage for each kind of question and passes it to one handler, chosen anew at each call:
 * the replacement if there is one, else the standard, else an Ohne that answers without asking.
 * The choice rests on a single state shared by the whole program. The standard and a replacement
 * given to setErsatz belong to whoever installed them and have to outlive their use, while scripts
 * are owned here.
 */
#include "benutzer.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Benutzer {

namespace {

class Skript : public Schnittstelle {
public:
    explicit Skript(std::function<Antwort(const Frage&)> f) : m_f(std::move(f)) {}
    Antwort fragen(const Frage& f) override { return m_f(f); }
    void fortschritt(const QString&, int) override {}
    void beschaeftigt(bool) override {}
    Schnittstelle* vorher = nullptr;

private:
    std::function<Antwort(const Frage&)> m_f;
};

struct Stand {
    Schnittstelle* standard = nullptr;
    Schnittstelle* ersatz = nullptr;
    std::unique_ptr<Skript> skript;
    std::vector<std::unique_ptr<Skript>> alteSkripte;
};

Stand& stand()
{
    static Stand s;
    return s;
}

}  // namespace

QList<int> ergebnisse(int knoepfe)
{
    switch (knoepfe) {
    case OKAbbrechen: return {ErgOK, ErgAbbrechen};
    case JaNeinAbbrechen: return {ErgJa, ErgNein, ErgAbbrechen};
    case JaNein: return {ErgJa, ErgNein};
    case WiederholenAbbrechen: return {ErgWiederholen, ErgAbbrechen};
    default: return {ErgOK};
    }
}

Antwort Ohne::fragen(const Frage& f)
{
    switch (f.art) {
    case Frage::Art::Meldung: {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(f.titel), f.titel.isEmpty() ? "" : ": ", qPrintable(f.text));
        const QList<int> e = ergebnisse(f.knoepfe);
        // vorgabe counts from 1: JaNein with vorgabe 2 gives index 1 and so ErgNein. A number out
        // of range falls back to the first button.
        const int r = e.value(f.vorgabe - 1, e.first());
        // With Retry as the answer, a caller that repeats its attempt on it could loop without
        // end, as nobody is there to stop it.
        return {r == ErgWiederholen ? ErgAbbrechen : r, std::nullopt};
    }
    case Frage::Art::Dreiknopf: return {3, std::nullopt};
    case Frage::Art::Modal: return {0, std::nullopt};
    default: return {ErgAbbrechen, std::nullopt};
    }
}

void setStandard(Schnittstelle* s)
{
    stand().standard = s;
}

Schnittstelle* setErsatz(Schnittstelle* s)
{
    return std::exchange(stand().ersatz, s);
}

bool ersetzt()
{
    return stand().ersatz != nullptr;
}

Schnittstelle& aktuell()
{
    static Ohne ohne;
    Stand& s = stand();
    return s.ersatz ? *s.ersatz : s.standard ? *s.standard : ohne;
}

void setSkript(std::function<Antwort(const Frage&)> skript)
{
    // A script hands the questions back to what it displaced (a script it replaces hands on its
    // own predecessor). The scripts stay alive, as a nested replacement may still return to one.
    Stand& st = stand();
    Schnittstelle* vorher = st.ersatz;
    // The script is bypassed only while it is the current replacement. If setErsatz has put
    // another handler over it, that one becomes the predecessor, and an empty script then changes
    // nothing.
    if (st.skript && st.ersatz == st.skript.get())
        vorher = st.skript->vorher;
    if (!skript) {
        if (st.skript && st.ersatz == st.skript.get())
            st.ersatz = vorher;
        return;
    }
    auto neu = std::make_unique<Skript>(std::move(skript));
    neu->vorher = vorher;
    st.ersatz = neu.get();
    // The old script is moved away before st.skript takes the new one, as the assignment would
    // otherwise destroy it.
    if (st.skript)
        st.alteSkripte.push_back(std::move(st.skript));
    st.skript = std::move(neu);
}

int fragen(const QString& text, int knoepfe, int symbol, const QString& titel, int vorgabe)
{
    Frage f;
    f.text = text;
    f.titel = titel;
    f.knoepfe = knoepfe;
    f.vorgabe = vorgabe;
    f.symbol = symbol;
    return aktuell().fragen(f).ergebnis;
}

void melden(const QString& text, int symbol, const QString& titel)
{
    fragen(text, OK, symbol, titel);
}

int dreiknopf(const QString& titel, const QString& text, const QStringList& beschriftungen, int vorgabe)
{
    Frage f;
    f.art = Frage::Art::Dreiknopf;
    f.text = text;
    f.titel = titel;
    f.vorgabe = vorgabe;
    f.symbol = Fragezeichen;
    f.beschriftungen = beschriftungen;
    return aktuell().fragen(f).ergebnis;
}

std::optional<QString> eingabe(const QString& prompt, const QString& titel, const QString& vorgabe, int xTwips, int yTwips)
{
    Frage f;
    f.art = Frage::Art::Eingabe;
    f.text = prompt;
    f.titel = titel;
    f.knoepfe = OKAbbrechen;
    f.eingabe = vorgabe;
    f.xTwips = xTwips;
    f.yTwips = yTwips;
    const Antwort a = aktuell().fragen(f);
    // A cancel wins over any text that the handler sent along with it.
    return a.ergebnis == ErgAbbrechen ? std::nullopt : a.text;
}

void fortschritt(const QString& text, int prozent)
{
    aktuell().fortschritt(text, prozent);
}

}  // namespace Benutzer
