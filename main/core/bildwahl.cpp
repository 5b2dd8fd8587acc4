/*
 * Decides by a receiver word who gets the number chosen in the picture chooser and whom a cancel
 * reaches. The opener fills bildwahlauftrag() with word and receiver; both hand-back functions
 * turn the word into its kind before they call the receiver.
 */
#include "bildwahl.h"

#include "bilder.h"

namespace ZIVIR1 {

Bildempfaengerart Bildempfaenger_art(const QString& wort)
{
    for (const char* w : {"Datenblatt", "Familien", "Ereignisse", "Dokumente", "Orte"})
        if (wort == QLatin1String(w))
            return Bildempfaengerart::Satzfenster;
    if (wort == QLatin1String("Galerieform"))
        return Bildempfaengerart::Galerie;
    if (wort == QLatin1String("Stammbaumform"))
        return Bildempfaengerart::Stammbaum;
    return Bildempfaengerart::Keine;
}

bool Bildwahl_ohne_bild_erlaubt(const QString& wort, const QString& aktives_fenster)
{
    return Bildempfaenger_art(wort) != Bildempfaengerart::Stammbaum && aktives_fenster != QLatin1String("Galerieform");
}

Bildwahlauftrag& bildwahlauftrag()
{
    // One instance serves the whole program, so it describes one opening at a time.
    static Bildwahlauftrag a;
    return a;
}

void Bildwahl_uebergeben(const Bildwahlauftrag& a, qint64 n)
{
    if (a.empfaenger && Bildempfaenger_art(a.wort) != Bildempfaengerart::Keine)
        a.empfaenger->Bild_uebernehmen(n);
}

void Bildwahl_abbrechen(const Bildwahlauftrag& a)
{
    if (a.empfaenger && Bildempfaenger_art(a.wort) == Bildempfaengerart::Stammbaum)
        a.empfaenger->Bildwahl_abgebrochen();
}

void Satzbildempfaenger::Bild_uebernehmen(qint64 n)
{
    // The guarded pointer is null once the window is destroyed; the number is then dropped.
    if (!m_fenster)
        return;
    Bild_tag_setzen(m_fenster->findChild<QWidget*>(QStringLiteral("Bild")), n);
    Bild_anzeigen(*m_fenster, n);
}

void Knopfbildempfaenger::Bild_uebernehmen(qint64 n)
{
    // Stored as text: "0" means no picture, while a cancel leaves an empty Tag.
    if (m_knopf)
        m_knopf->setProperty("Tag", QString::number(n));
}

void Knopfbildempfaenger::Bildwahl_abgebrochen()
{
    if (m_knopf && m_leeren)
        m_knopf->setProperty("Tag", QString());
}

}  // namespace ZIVIR1
