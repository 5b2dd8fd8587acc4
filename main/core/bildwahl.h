// What the picture chooser hands back, and to whom. The opener names its receiver by a fixed word
// and gives the receiver object itself; the chooser hands the chosen picture to that object by the
// word's rule, never by looking controls up by name.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace ZIVIR1 {

// Takes the picture the chooser hands back.
class Bildempfaenger {
public:
    virtual ~Bildempfaenger() = default;
    // The chosen picture's number; 0 = no picture (the picture is removed).
    virtual void Bild_uebernehmen(qint64 n) = 0;
    // The chooser was cancelled.
    virtual void Bildwahl_abgebrochen() {}
};

// The receiver words and the rule of each.
enum class Bildempfaengerart {
    Keine,        // an unknown word: nothing is handed back
    Satzfenster,  // "Datenblatt", "Familien", "Ereignisse", "Dokumente", "Orte": the record's picture, shown at once
    Galerie,      // "Galerieform": the gallery's pending picture
    Stammbaum,    // "Stammbaumform": the chart's pending picture; Cancel empties it
};
Bildempfaengerart Bildempfaenger_art(const QString& wort);

// Whether the chooser offers "no picture" (loeschen): not for a chart, nor while the gallery is
// the active window.
bool Bildwahl_ohne_bild_erlaubt(const QString& wort, const QString& aktives_fenster);

// One opening of the chooser: the receiver word and the receiver.
struct Bildwahlauftrag {
    QString wort;
    Bildempfaenger* empfaenger = nullptr;
};
// Set by the opener before the chooser opens, cleared afterwards.
Bildwahlauftrag& bildwahlauftrag();

// The hand-back by the word's rule: OK, a double-click and loeschen give the number; Cancel only
// reaches the chart. Unknown words and a missing receiver take nothing.
void Bildwahl_uebergeben(const Bildwahlauftrag& a, qint64 n);
void Bildwahl_abbrechen(const Bildwahlauftrag& a);

// The receiver of a record window with a picture frame: the number goes into the Tag of its
// control "Bild" and the picture is shown at once.
class Satzbildempfaenger : public Bildempfaenger {
public:
    explicit Satzbildempfaenger(QWidget& fenster) : m_fenster(&fenster) {}
    void Bild_uebernehmen(qint64 n) override;

private:
    QPointer<QWidget> m_fenster;
};

// The receiver of a gallery or chart window: the number goes into the Tag of its picture tool
// button ("bild" of toolbar 2); Cancel empties that Tag when leeren_bei_abbruch is set.
class Knopfbildempfaenger : public Bildempfaenger {
public:
    Knopfbildempfaenger(QWidget& knopf, bool leeren_bei_abbruch) : m_knopf(&knopf), m_leeren(leeren_bei_abbruch) {}
    void Bild_uebernehmen(qint64 n) override;
    void Bildwahl_abgebrochen() override;

private:
    QPointer<QWidget> m_knopf;
    bool m_leeren;
};

}  // namespace ZIVIR1
