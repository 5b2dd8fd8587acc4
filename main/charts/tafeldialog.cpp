/*
 * Loads a box dialog with the settings of the group shown in its preview chart. The first group's
 * master and its first person, picture and text member go into a four-slot array, and that array
 * drives the rest: shape and colours for each filled slot, then shadows, alignment, fonts and
 * content ticks for the slots that have them. Without a chart or a group an error text is shown
 * and no control is touched.
 */
#include "tafeldialog.h"

#include "kennung.h"
#include "sys/textzahl.h"

namespace Flowchart {

// Digits too large for an int give 8 as well, because toInt then reports failure; "9EHDO" gives 9.
int textumfang_layout(const QString& code)
{
    qsizetype n = 0;
    while (n < code.size() && code[n].isDigit())
        ++n;
    bool ok = false;
    const int v = code.left(n).toInt(&ok);
    return ok ? v : 8;
}

void tafeldialog_fuellen(Tafeldialog& d, const QStringList& formen)
{
    fc::Chart* chart = d.FC();
    if (!chart || chart->groups().empty()) {
        d.Meldung(QStringLiteral("FEHLER: GRUPPE NICHT GEFUNDEN"));
        return;
    }
    const fc::Group* g = chart->groups().front();
    const fc::Box* master = g->MainObject();
    const fc::Box* element[4] = {master, nullptr, nullptr, nullptr};
    for (const fc::Box* b : g->memberBoxes()) {
        // The first member with a tag takes the slot. A kind the group lacks leaves its slot null,
        // which the later steps test.
        if (!element[1] && b->userString.contains(QLatin1String("|P|")))
            element[1] = b;
        else if (!element[2] && b->userString.contains(QLatin1String("|B|")))
            element[2] = b;
        else if (!element[3] && b->userString.contains(QLatin1String("|T|")))
            element[3] = b;
    }
    for (int i = 0; i < 4; ++i) {
        const fc::Box* b = element[i];
        if (!b)
            continue;
        d.transparent(i, b->transparent);
        const int form = int(formen.indexOf(b->shape));
        d.Tafelform(i, form < 0 ? 0 : form);
        d.Farbe(i, 0, b->fillColor);
        d.Farbe(i, 1, b->fillColor2);
        d.Farbe(i, 2, b->frameColor);
        d.Farbverlauf(i, b->gradient);
    }
    d.Schatten(0, 0, master->shadowX);
    d.Schatten(0, 1, master->shadowY);
    if (element[2]) {
        d.Schatten(2, 0, element[2]->shadowX);
        d.Schatten(2, 1, element[2]->shadowY);
    }
    const QString a = kennungwert_lesen(master->userString, QStringLiteral("|%A"));
    const QStringList daten = d.Ausrichtungsdaten();
    int eintrag = 1;
    // Searched from the end, so of equal entries the last one is selected; without a match entry 1
    // stays.
    for (int k = int(daten.size()) - 1; k >= 0; --k)
        if (daten[k] == a) {
            eintrag = k;
            break;
        }
    d.Hintergrundbildausrichtung(eintrag);
    if (d.hat_Bildanzeigen())
        d.Bildanzeigen(element[2] && kennungwert_lesen(master->userString, QStringLiteral("|%B.")) != u"N");
    auto schrift = [&](const fc::Box* b) { d.Schrift(b->font ? *b->font : chart->chartFont); };
    // Placement 2001 becomes entry 1; values outside 2000 to 2002 land on the nearest end.
    auto ausrichtung = [](int platz) { return std::clamp(platz - 2000, 0, 2); };
    if (const fc::Box* p = element[1]) {
        d.Tabulator(1);
        d.Schriftausrichtung(1, ausrichtung(p->textPlacement));
        schrift(p);
        QString tu = kennungwert_lesen(p->userString, QStringLiteral("|TU"));
        if (tu.isEmpty())
            tu = QStringLiteral("8DEHO");
        d.Textumfang_Namen(textumfang_layout(tu));
        const char* codes = "DOHE#";
        for (int k = 0; k < 5; ++k)
            d.Textumfang(k, tu.contains(QLatin1Char(codes[k])));
    }
    if (const fc::Box* t = element[3]) {
        d.Schriftausrichtung(3, ausrichtung(t->textPlacement));
        schrift(t);
    }
}

}  // namespace Flowchart
