/*
 * Supplies the building blocks from which list reports put together their settings sections and
 * the matching entries of their dialog page. Sections and entries are tied together only by the
 * element number, so a number changed on one side has to change on the other. Most functions
 * return fresh values; verweisabschnitte instead appends a whole closing group to a report that
 * the caller already holds.
 */
#include "standard.h"

#include "base/saetze/satz.h"

namespace Listen {

namespace {

// Shared by the header, the footer and Oberstichwort, so a change here alters the defaults of all
// three.
Modul::Druckelement klein()
{
    return schrift("Arial", "8", "#False#", "#False", "#False#", "#False#");
}

}  // namespace

// Fields not set here keep the defaults of Bericht; the settings file, the print procedure and the
// rest are left to the caller.
Bericht satzbericht(Saetze::Satzart art, int titel, int hilfe)
{
    Bericht b;
    b.titel = titel;
    b.hilfe = hilfe;
    b.tabelle = Saetze::tabelle(art);
    b.feld = Saetze::listenspalte(art);
    return b;
}

std::vector<Elementangabe> kopf_und_fuss()
{
    return {element("Header", 0, klein(), true), element("Footer", 1, klein(), true)};
}

Elementangabe titelelement(const char* name)
{
    return element(name, 2, schrift("Arial", "20", "#True#", "#True#", "#False#", "#False#"), false);
}

// The numbers 5, 6 and 11 must match those in adressen_eintraege.
std::vector<Elementangabe> adressen()
{
    return {element("Titeladresse", 5, schrift("Arial", "16", "#True#", "#True#", "#False#", "#False#"), true),
            element("Listennameadresse", 6, schrift("Arial", "12", "#True#", "#False", "#False#", "#TRUE#"), false),
            element("Adresse", 11, schrift("Arial", "12", "#FALSE#", "#False", "#False#", "#False#"), false)};
}

std::vector<Elementangabe> stichwoerter(bool ober)
{
    std::vector<Elementangabe> v{
        element("Stichworttitel", 7, schrift("Arial", "16", "#TRUE#", "#False#", "#False#", "#False#"), true),
        element("Stichwort", 4, schrift("Arial", "12", "#False#", "#False", "#False#", "#False#"), false)};
    if (ober)
        v.push_back(element("Oberstichwort", 12, klein(), false));
    return v;
}

std::vector<Elementangabe> quellen(const char* titelgroesse, const char* titelunterstrichen, const char* textgroesse)
{
    return {element("Titelquellen", 8, schrift("Arial", titelgroesse, "#True#", titelunterstrichen, "#False#", "#False#"), true),
            element("Quellentexte", 9, schrift("Arial", textgroesse, "#False#", "#False", "#False#", "#False#"), false),
            element("Quellenreferenz", 10, schrift("Arial", "8", "#False#", "#False#", "#False#", "#False#"), true)};
}

// k selects which size factor the key holds, so two sections with the same k would share one
// value.
Elementangabe faktorabschnitt(const char* name, int k)
{
    Elementangabe a;
    a.abschnitt = QString::fromLatin1(name);
    a.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, k}};
    return a;
}

Elementangabe hintergrundtext(const char* name, const char* faktor)
{
    Elementangabe a;
    a.abschnitt = QString::fromLatin1(name);
    a.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0, QString::fromLatin1(faktor)},
                 {QStringLiteral("Bildprint"), Schluessel::Bildprint, 1, QStringLiteral("1")}};
    return a;
}

Modul::Initelement eintrag(int nummer, int text, int tip, bool schalter)
{
    Modul::Initelement e;
    e.nummer = nummer;
    e.text = text;
    e.tip = tip;
    // A tip of -1 goes with an entry that has no switch.
    e.schaltertip = schalter ? 47 : -1;
    return e;
}

Modul::Initelement textbereich(int text, int schalter, int faktor)
{
    Modul::Initelement e;
    e.art = Modul::Initelement::Textbereich;
    e.faktor = faktor;
    // The number here is the element whose switch belongs to the text area. By default it is -1,
    // and then the switch tip becomes -1 as well; with 3 it would be element 3 and tip 47.
    e.nummer = schalter;
    e.text = text;
    e.schaltertip = schalter >= 0 ? 47 : -1;
    return e;
}

Modul::Initelement schalter(int nummer, int text, int tip)
{
    Modul::Initelement e;
    e.art = Modul::Initelement::Schalter;
    e.nummer = nummer;
    e.text = text;
    // The tip goes to the switch and not to the tip field that eintrag fills, as there is no
    // element label to carry it.
    e.schaltertip = tip;
    return e;
}

Modul::Initelement bildschalter(int k, int text)
{
    Modul::Initelement e;
    e.art = Modul::Initelement::Bildschalter;
    // This number is an index into the picture switches, not an element number.
    e.nummer = k;
    e.text = text;
    return e;
}

std::vector<Modul::Initelement> kopf_und_fuss_eintraege(int kopftext)
{
    return {eintrag(0, kopftext, 51, true), eintrag(1, 50, 51, true)};
}

std::vector<Modul::Initelement> adressen_eintraege()
{
    return {eintrag(5, 606, 607, true), eintrag(6, 608, 609), eintrag(11, 610, 610)};
}

std::vector<Modul::Initelement> stichwort_eintraege(bool ober)
{
    std::vector<Modul::Initelement> v{eintrag(7, 611, 612, true), eintrag(4, 613, 613)};
    if (ober)
        v.push_back(eintrag(12, 621, 621));
    return v;
}

std::vector<Modul::Initelement> quellen_eintraege(int erstes)
{
    // With the default 8 the labels belong to elements 8, 9 and 10, as declared by quellen. That
    // function has fixed numbers, so a caller passing another start must declare the matching
    // elements itself.
    return {eintrag(erstes, 57, 58, true), eintrag(erstes + 1, 55, 56), eintrag(erstes + 2, 53, 54, true)};
}

// Appends to both lists, so the report's own sections and entries have to be added first if they
// are to stand before these, and a second call would add everything twice. With ober true and
// oberEintrag false, element 12 has settings but no label in the dialog.
void verweisabschnitte(Bericht& b, bool ober, bool oberEintrag)
{
    auto& a = b.einstellungen.elemente;
    anhaengen(a, adressen());
    anhaengen(a, stichwoerter(ober));
    anhaengen(a, quellen());
    auto& s = b.seite.elemente;
    anhaengen(s, adressen_eintraege());
    anhaengen(s, stichwort_eintraege(oberEintrag));
    anhaengen(s, quellen_eintraege());
}

}  // namespace Listen
