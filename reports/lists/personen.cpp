#include "personen.h"

#include "reportframe/suche.h"

#include "base/saetze/personen.h"

namespace Listen {

Bericht personenbericht()
{
    Bericht b;
    b.tabelle = QStringLiteral("Daten");
    b.feld = QStringLiteral("Listname");
    b.buchstabe = QStringLiteral("D");
    b.positionSpeichern = true;
    b.kdSchliesst = true;
    b.datumbeschriftung = 21508;
    return b;
}

Saetze::Personen::Filter personenfilter(const Personenwahl& w)
{
    Saetze::Personen::Filter f;
    f.muster = w.muster.isEmpty() ? QStringLiteral("*") : w.muster;
    f.soundex = w.soundex;
    f.maenner = w.geschlecht[0];
    f.frauen = w.geschlecht[1];
    f.geburt = w.datum[0];
    f.tod = w.datum[1];
    f.geaendert = w.datum[2];
    f.von = Modul::datumszahl(w.von);
    f.bis = Modul::datumszahl(w.bis);
    f.markiert = w.markiert;
    f.auchMarkierung = w.auchMarkierung;
    f.lebt = w.lebt;
    f.gewaehlt = w.gewaehlt;
    return f;
}

Abfrage personenabfrage(const Personenwahl& w)
{
    const Saetze::Personen::Filter f = personenfilter(w);
    Abfrage a;
    a.sql = QStringLiteral("SELECT Counter, Listname FROM Daten WHERE ");
    a.sql += Saetze::Personen::filterbedingungen(f, a.werte);
    ordnen(a, QStringLiteral("Listname"));
    return a;
}

std::array<bool, 2> geschlecht_klick(int i) { return {i == 0, i == 1}; }

std::array<bool, 3> datumfilter_klick(std::array<bool, 3> nach, int i)
{
    if ((i == 0 || i == 1) && !nach[0] && !nach[1])
        nach[size_t(1 - i)] = true;
    return nach;
}

}  // namespace Listen
