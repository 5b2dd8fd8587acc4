// The entries of the print-settings dialog as data: its element labels and a list report's page
// of them (the dialog is initform.h).
#pragma once

#include <vector>

namespace Modul {

// One element label of the dialog.
struct Initelement {
    int nummer = 0;        // element number 1..20
    int text = 0;          // caption text number
    int tip = 0;           // tool tip text number of the label (0 none)
    int schaltertip = -1;  // tool tip text number of its print switch; -1: no switch
    // Its place on the page model: -1 across the page, 0 the number column of an entry, 1 its
    // text column. The entry's picture takes a third column beside them; the footer (9) sits at
    // the foot of the page.
    int spalte = -1;
    // On a list report's page (Initseite) an entry may instead stand for the main-text area
    // (Label(0) with caption text, Groesse(0), and the print switch of element nummer when
    // schaltertip >= 0; its size list's tool tip is tip, 77 when 0), for the sample picture with
    // the picture switch Checkbild(nummer), for a print switch Check(nummer) with caption text of
    // its own and no element label, or for the list of empty rows around each entry, Groesse(2)
    // (label text, tool tip tip).
    enum Art { Element, Textbereich, Bildschalter, Schalter, Leerzeilenliste };
    Art art = Element;
    int faktor = 0;  // a text area's label and size list: Label(faktor), Groesse(faktor) (0 or 1)
};

// The page of a list report's dialog: its entries top to bottom, and the header and footer
// elements that share one font (a left click on either edits the header's, after message 44
// under title text kopftitel).
struct Initseite {
    std::vector<Initelement> elemente;
    int kopf = 0, fuss = 1;
    int kopftitel = 200;
};

}  // namespace Modul
