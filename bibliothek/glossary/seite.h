// The formatted page of a term: the page template's markers replaced by the term's name,
// explanation, see-also terms (main terms after "Siehe:", the others after "Auch:"), sources and
// categories; a group of line, title and content vanishes when its content is empty.
#pragma once

#include "glossar.h"

#include <QString>

#include <functional>
#include <vector>

namespace Bibliothek {

// The page template (rich text with the markers), shipped as a resource.
QString seitenvorlage();

struct Seite {
    QString rtf;                 // the assembled page
    std::vector<Verweis> siehe;  // linked main terms: the jump menu's first group
    std::vector<Verweis> auch;   // the other linked terms: its second group
};

// Texts by number (the category names); tests hand their own.
using Textquelle = std::function<QString(int)>;

// Assembles the page of a term from the template.
Seite seite_bauen(db::Database& d, const Begriff& b, const QString& vorlage, const Textquelle& text);

// The category names shown for the letters, joined by ", " ("W" has none).
QString kategorienamen(const QString& vorkommen, const Textquelle& text);

}  // namespace Bibliothek
