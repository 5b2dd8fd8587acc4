/*
 * Turns the state of the person filter controls into a query and supplies the fixed values of a
 * person report. The controls' state goes through personenfilter into the record layer's filter,
 * which then builds the SQL text and its values.
 */
#include "personen.h"

#include "reportframe/suche.h"

#include "base/saetze/satz.h"
#include "base/saetze/personen.h"

namespace Listen {

Bericht personenbericht()
{
    Bericht b;
    b.tabelle = Saetze::tabelle(Saetze::Satzart::Person);
    b.feld = Saetze::listenspalte(Saetze::Satzart::Person);
    b.buchstabe = QStringLiteral("D");
    b.positionSpeichern = true;
    b.kdSchliesst = true;
    b.datumbeschriftung = 21508;
    return b;
}

Saetze::Personenfilter personenfilter(const Personenwahl& w)
{
    Saetze::Personenfilter::Zeile z;
    z.muster = w.muster;
    z.soundex = w.soundex;
    z.maenner = w.geschlecht[0];
    z.frauen = w.geschlecht[1];
    z.geburt = w.datum[0];
    z.tod = w.datum[1];
    z.geaendert = w.datum[2];
    z.von = Modul::datumszahl(w.von);
    z.bis = Modul::datumszahl(w.bis);
    z.marker = w.markiert;
    Saetze::Personenfilter f(z);
    // auchMarkierung has an effect only together with markiert.
    if (w.markiert && w.auchMarkierung)
        f.gewaehlt(true);
    if (w.gewaehlt)
        f.gewaehlt(*w.gewaehlt);
    if (w.lebt)
        f.lebt(*w.lebt);
    return f;
}

Abfrage personenabfrage(const Personenwahl& w)
{
    Abfrage a;
    a.sql = personenfilter(w).abfrage(a.werte);
    return a;
}

std::array<bool, 3> datumfilter_klick(std::array<bool, 3> nach, int i)
{
    // With only birth checked, a click on it leaves both off, so index 1 - 0 = 1, death, is
    // switched on. A click on the third check changes nothing here.
    if ((i == 0 || i == 1) && !nach[0] && !nach[1])
        nach[size_t(1 - i)] = true;
    return nach;
}

}  // namespace Listen
