// Copies of a gallery to a person or family and of a free tree to a family: the gallery window's
// page work that a copy needs, the copies themselves, and how the choosers are opened for them.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>

namespace ZIVIR1 {

// The gallery window's page work that a gallery copy needs; the gallery window implements it.
class Galerieseiten {
public:
    virtual ~Galerieseiten() = default;
    // The page the gallery window shows now.
    virtual int aktuelle_seite() const = 0;
    // Loads page seite of the gallery into the window; false when it could not.
    virtual bool seite_laden(qint64 galerie, int seite) = 0;
    // Stores the page shown as the same page of the gallery neu, marked changed, without a question.
    virtual void seite_speichern_unter(qint64 neu) = 0;
    // Shows the gallery at the page under the title.
    virtual void zeigen(qint64 galerie, int seite, const QString& titel) = 0;
};

enum class Galeriekopie { Kopiert, Abgebrochen, Keine_Quelle };
// Copies the gallery to the receiver (art "D" person, "F" family): the source is looked for
// first; an own gallery of the receiver is replaced after its question (4758 person, 25000
// family) and text 1021 (Cancel at either ends the copy and keeps it); the old gallery goes and
// the new row comes in one transaction; then each page goes through the page interface, the new
// gallery is shown (title text 3508 or 3509 + the receiver's name) and text 4757 said.
// Throws db::Error.
Galeriekopie Galerie_kopieren(db::Database& kd, Galerieseiten& seiten, qint64 galerie, qint64 empfaenger,
                              const QString& art = QStringLiteral("D"));

enum class Baumkopie { Kopiert, Abgebrochen, Keine_Quelle };
// Copies the free tree to the family: the source is looked for first; the family's own free tree
// is replaced after texts 4729 and 1021; the old tree with its index rows goes and the new row
// with a copy of the source's index rows comes in one transaction. The new chart's Counter is
// passed back. Throws db::Error.
Baumkopie Baum_kopieren_Familie(db::Database& kd, qint64 baum, qint64 familie, qint64& neu);

// What a chooser is opened for when it receives a copy.
struct Kopierauftrag {
    QString modus;                    // "Galerie_kopieren" or "FStkopieren"
    qint64 quelle = 0;                // the gallery or the chart shown
    Galerieseiten* seiten = nullptr;  // the gallery window (gallery copies)
};
// The chooser windows register how they are opened for a copy ("Personform", "Familieauswahlform").
using Kopiewahl = std::function<void(const Kopierauftrag&)>;
void Kopiewahl_registrieren(const QString& fenster, Kopiewahl wahl);
// Opens the chooser for the copy; false when none is registered under that name.
bool Kopie_waehlen(const QString& fenster, const Kopierauftrag& auftrag);

}  // namespace ZIVIR1
