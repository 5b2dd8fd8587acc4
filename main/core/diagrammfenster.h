// The chart window as the window opener and the menu commands reach it: its state, which the opener
// sets before showing it, and the members they call.
#pragma once

#include "datensatzablauf.h"
#include "datensatzfenster.h"

namespace ZIVIR1 {

class Diagrammfenster : public Datensatzfenster {
    Q_OBJECT
public:
    using Datensatzfenster::Datensatzfenster;

    // The chart's Counter is the window's own Tag (fensterTag), its owner record Satzpanel.Tag.
    int diagrammart = 0;          // 0 free tree of a family, 1 of a person, 2/3 ancestor tables
    qint64 proband = 0;           // the person whose ancestors a table shows; a free tree's root
    int neu_geladen = 0;          // reload marker: 1 after every completed load, 0 after opening
    qint64 gewaehlte_person = 0;  // chosen for a new person box
    qint64 gewaehltes_bild = 0;   // chosen for a new picture box
    QString gewaehlter_text;      // rich text chosen for a new text box
    // The free tree's row was just made by the wizard for this opening and has not been stored
    // since: only such a chart is built as a change and goes again when its storing is declined.
    bool neu_angelegt = false;

    // The activation: the first one for a chart loads it.
    virtual void aktivieren() = 0;
    // ohne_sicherheitsabfrage: store a changed free tree without asking; bleibt_offen: the window
    // stays open (pictures are put back, a template is written without the question).
    virtual void speichern(bool ohne_sicherheitsabfrage, bool bleibt_offen) = 0;
    virtual void FlowChart_editiermodus(bool bearbeiten) = 0;
    virtual void Toolbar_ButtonClick(const QString& schluessel) = 0;
    virtual void tafelsuchen(qint64 person) = 0;
    virtual void markiere_alle(const QString& geschlecht) = 0;
    // A command of the chart's context menus by its key; false for a key without one.
    virtual bool Befehl_ausfuehren(const QString& schluessel) = 0;
};

}  // namespace ZIVIR1
