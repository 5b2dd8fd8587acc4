/*
 * Copies a gallery or a free tree to a new owner and keeps the registry through which choosers are
 * opened for such a copy. Both copies check the source first, then any chart the receiver already
 * has, and ask before replacing it. A gallery's pages travel through the window, one by one, while
 * a tree is copied by a single database call.
 */
#include "kopien.h"

#include "base/programm.h"
#include "base/saetze/familien.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QHash>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

QHash<QString, Kopiewahl>& kopiewahlen()
{
    // Built on first use, so a window may register even during static initialisation.
    static QHash<QString, Kopiewahl> h;
    return h;
}

bool bestaetigt(int frage)
{
    const QString titel = Programm::zustand().titel;
    // The second question appears only after OK to the first; both need OK.
    return Ui::ask(T(frage), Ui::OKAbbrechen, Ui::Warnung, titel, 2) == Ui::ErgOK &&
           Ui::ask(T(1021), Ui::OKAbbrechen, Ui::Stopp, titel, 2) == Ui::ErgOK;
}

}  // namespace

Galeriekopie Galerie_kopieren(db::Database& kd, Galerieseiten& seiten, qint64 galerie, qint64 empfaenger, const QString& art)
{
    const bool familie = art == QLatin1String("F");
    const std::optional<db::Value> hintergrund = Saetze::Diagramme::galerie_hintergrund(kd, galerie);
    if (!hintergrund)
        return Galeriekopie::Keine_Quelle;

    const std::optional<qint64> alt = Saetze::Diagramme::galerie_von(kd, empfaenger, art);
    // The receiver's own gallery is the one shown: nothing to copy, and it must not go.
    if (alt && *alt == galerie)
        return Galeriekopie::Abgebrochen;
    if (alt && !bestaetigt(familie ? 25000 : 4758))
        return Galeriekopie::Abgebrochen;
    const QString name = textzahl::trim(familie ? Saetze::Familien::name(kd, empfaenger).value_or(QString())
                                                : Saetze::Personen::gezeigter_listname(kd, empfaenger).value_or(QString()));

    qint64 neu = 0;
    {
        // The block commits before the page loop, which needs the new number and runs outside this
        // transaction.
        db::Transaction t(kd);
        if (alt)
            Saetze::Diagramme::galerie_loeschen(kd, *alt);
        neu = Saetze::Diagramme::galerie_anlegen(kd, empfaenger, art, db::Value(name), *hintergrund);
        t.commit();
    }

    // Remembered now because loading pages changes what the window shows.
    const int gezeigt = seiten.aktuelle_seite();
    // Page 0 is tried without a check; a page that fails to load is skipped. With pages 0 to 2,
    // the loop ends when page 3 is not found.
    for (int p = 0;; ++p) {
        if (seiten.seite_laden(galerie, p))
            seiten.seite_speichern_unter(neu);
        if (!Saetze::Diagramme::galerieseite_da(kd, galerie, p + 1))
            break;
    }
    seiten.zeigen(neu, gezeigt, T(familie ? 3509 : 3508) + name);
    Ui::ask(T(4757), Ui::OK, Ui::Information, Programm::zustand().titel);
    return Galeriekopie::Kopiert;
}

Baumkopie Baum_kopieren_Familie(db::Database& kd, qint64 baum, qint64 familie, qint64& neu)
{
    // Cleared first, so each return without a copy leaves 0.
    neu = 0;
    if (!Saetze::Diagramme::baum_vorhanden(kd, baum))
        return Baumkopie::Keine_Quelle;
    // The family's chart (number 0 is none).
    const qint64 alt = Saetze::Diagramme::baum_von(kd, familie, QStringLiteral("S"));
    if (alt != 0 && alt == baum)
        return Baumkopie::Abgebrochen;
    if (alt != 0 && !bestaetigt(4729))
        return Baumkopie::Abgebrochen;
    QString name = Saetze::Familien::name(kd, familie).value_or(QString()).left(255);
    // One pass turns four spaces into two, hence the loop. The cut to 255 comes earlier, so the
    // name may end up shorter.
    while (name.contains(QLatin1String("  ")))
        name.replace(QLatin1String("  "), QLatin1String(" "));
    // The old chart's number goes along for replacement; 0 means there is none.
    neu = Saetze::Diagramme::baum_kopieren_familie(kd, baum, familie, name, alt);
    return Baumkopie::Kopiert;
}

void Kopiewahl_registrieren(const QString& fenster, Kopiewahl wahl)
{
    // A later registration under the same name replaces the earlier one.
    kopiewahlen().insert(fenster, std::move(wahl));
}

bool Kopie_waehlen(const QString& fenster, const Kopierauftrag& auftrag)
{
    auto it = kopiewahlen().find(fenster);
    // An empty function counts as unregistered, since calling it would throw.
    if (it == kopiewahlen().end() || !*it)
        return false;
    (*it)(auftrag);
    // True means the chooser was called, not that a copy was made.
    return true;
}

}  // namespace ZIVIR1
