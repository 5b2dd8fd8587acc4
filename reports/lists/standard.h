// What most list reports share: the report over a record table, the page header and footer, the
// name element, the address, keyword and link sections with their defaults and labels.
#pragma once

#include "bericht.h"

#include "reportframe/einstellungen.h"

#include "base/saetze/melder.h"
#include "reportframe/initseite.h"

#include <vector>

namespace Listen {

using Modul::element;
using Modul::Elementangabe;
using Modul::Schluessel;
using Modul::schrift;

// A report over the records of the kind: its caption and help texts, its table and list field.
Bericht satzbericht(Saetze::Satzart art, int titel, int hilfe);

// Header (0) and Footer (1), both with a switch, Arial 8.
std::vector<Elementangabe> kopf_und_fuss();
// Titeladresse (5, switch), Listennameadresse (6), Adresse (11).
std::vector<Elementangabe> adressen();
// Stichworttitel (7, switch), Stichwort (4) and, when ober, Oberstichwort (12).
std::vector<Elementangabe> stichwoerter(bool ober);
// Titelquellen (8, switch), Quellentexte (9), Quellenreferenz (10, switch); the title's size and
// underline and the entries' size as given.
std::vector<Elementangabe> quellen(const char* titelgroesse = "16", const char* titelunterstrichen = "#True#",
                                   const char* textgroesse = "12");
// The record's name element (number 2, no switch): Arial 20, bold and underlined.
Elementangabe titelelement(const char* name);
// A section without font keys holding the size factor k (key Textfaktor, default 1).
Elementangabe faktorabschnitt(const char* name, int k);
// A section without font keys holding the main text's size factor 0 and picture switch 1.
Elementangabe hintergrundtext(const char* name, const char* faktor);

// Dialog entries: an element label (text, tool tip, with a switch when schalter), the main-text
// area, the picture switch and a switch of its own.
Modul::Initelement eintrag(int nummer, int text, int tip, bool schalter = false);
Modul::Initelement textbereich(int text, int schalter = -1, int faktor = 0);
Modul::Initelement bildschalter(int k, int text = 0);
// A print switch Check(nummer) with its own caption (text number), without an element label.
Modul::Initelement schalter(int nummer, int text, int tip = 0);
// The labels of the sections above, in the same order; the source labels number their elements
// from erstes on.
std::vector<Modul::Initelement> kopf_und_fuss_eintraege(int kopftext);
std::vector<Modul::Initelement> adressen_eintraege();
std::vector<Modul::Initelement> stichwort_eintraege(bool ober);
std::vector<Modul::Initelement> quellen_eintraege(int erstes = 8);

// The address, keyword and link sections that close a record report: their print elements
// (stichwoerter(ober)) and their labels (stichwort_eintraege(oberEintrag)).
void verweisabschnitte(Bericht& b, bool ober, bool oberEintrag);

template <class T>
void anhaengen(std::vector<T>& v, const std::vector<T>& w)
{
    v.insert(v.end(), w.begin(), w.end());
}

}  // namespace Listen
