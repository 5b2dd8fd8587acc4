/*
 * Copies a gallery to a person or family and a tree to a family, and passes copy orders to
 * handlers registered by window name. Both copies keep one order: the source must exist, the
 * receiver's present record must not be the source itself, and replacing a present record needs
 * two confirmations. Only then is anything written. The handlers share one static table, so a
 * window has to register before Kopie_waehlen can reach it.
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
    static QHash<QString, Kopiewahl> h;
    return h;
}

// Cancelling the first question skips the second, since && stops there.
bool bestaetigt(int frage)
{
    const QString titel = Programm::zustand().titel;
    return Ui::ask(T(frage), Ui::OKAbbrechen, Ui::Warnung, titel, 2) == Ui::ErgOK &&
           Ui::ask(T(1021), Ui::OKAbbrechen, Ui::Stopp, titel, 2) == Ui::ErgOK;
}

}  // namespace

Galeriekopie Galerie_kopieren(db::Database& kd, Galerieseiten& seiten, qint64 galerie, qint64 empfaenger, const QString& art)
{
    const bool familie = art == QLatin1String("F");
    auto quelle = kd.openDynaset(QStringLiteral("SELECT Counter, Hintergrundbild FROM Galerie WHERE Counter = ?1"),
                                 {db::Value(galerie)});
    if (quelle->recordCount() == 0)
        return Galeriekopie::Keine_Quelle;
    quelle->moveFirst();
    const db::Value hintergrund = quelle->field(QStringLiteral("Hintergrundbild"));
    // The background is kept in its own value, so the dynaset can be let go before the writes.
    quelle.reset();

    const db::Value alt = kd.scalar(QStringLiteral("SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2 "
                                                   "ORDER BY Counter"),
                                    {db::Value(empfaenger), db::Value(art)});
    // The receiver's own gallery is the one shown: nothing to copy, and it must not go.
    if (!alt.isNull() && alt.toInt() == galerie)
        return Galeriekopie::Abgebrochen;
    if (!alt.isNull() && !bestaetigt(familie ? 25000 : 4758))
        return Galeriekopie::Abgebrochen;
    const QString name = textzahl::trim(familie ? Saetze::Familien::name(kd, empfaenger).value_or(QString())
                                          : Saetze::Personen::listname(kd, empfaenger).value_or(QString()));

    qint64 neu = 0;
    {
        // Removing the old gallery and creating the new one are committed together; the pages
        // follow afterwards.
        db::Transaction t(kd);
        if (!alt.isNull())
            Saetze::Diagramme::galerie_loeschen(kd, alt.toInt());
        neu = Saetze::Diagramme::galerie_anlegen(kd, empfaenger, art, db::Value(name), hintergrund);
        t.commit();
    }

    // Noted before the loop loads other pages, so that the copy opens at the same page number.
    const int gezeigt = seiten.aktuelle_seite();
    // Page 0 is tried in any case, and the loop goes on while rows with Seite p + 1 exist. With
    // Seite 1 and 2 present, p runs through 0, 1 and 2; a gap in the numbers ends it.
    for (int p = 0;; ++p) {
        if (seiten.seite_laden(galerie, p))
            seiten.seite_speichern_unter(neu);
        if (kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = ?1 AND Seite = ?2"),
                      {db::Value(galerie), db::Value(qint64(p + 1))})
                .toInt() == 0)
            break;
    }
    seiten.zeigen(neu, gezeigt, T(familie ? 3509 : 3508) + name);
    Ui::ask(T(4757), Ui::OK, Ui::Information, Programm::zustand().titel);
    return Galeriekopie::Kopiert;
}

Baumkopie Baum_kopieren_Familie(db::Database& kd, qint64 baum, qint64 familie, qint64& neu)
{
    // Callers get 0 on each early return.
    neu = 0;
    if (kd.scalar(QStringLiteral("SELECT Counter FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).isNull())
        return Baumkopie::Keine_Quelle;
    const db::Value alt = kd.scalar(QStringLiteral("SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'S' "
                                                   "ORDER BY Counter"),
                                    {db::Value(familie)});
    if (!alt.isNull() && alt.toInt() == baum)
        return Baumkopie::Abgebrochen;
    if (!alt.isNull() && !bestaetigt(4729))
        return Baumkopie::Abgebrochen;
    QString name = kd.scalar(QStringLiteral("SELECT Name FROM Familie WHERE Counter = ?1"), {db::Value(familie)}).text().left(255);
    // One pass only halves a run of blanks: four become two, and the second pass leaves one.
    while (name.contains(QLatin1String("  ")))
        name.replace(QLatin1String("  "), QLatin1String(" "));
    neu = Saetze::Diagramme::baum_kopieren_familie(kd, baum, familie, name, alt.isNull() ? 0 : alt.toInt());
    return Baumkopie::Kopiert;
}

void Kopiewahl_registrieren(const QString& fenster, Kopiewahl wahl) { kopiewahlen().insert(fenster, std::move(wahl)); }

bool Kopie_waehlen(const QString& fenster, const Kopierauftrag& auftrag)
{
    // An empty function counts as not registered. True means that the handler was called, not that
    // it copied something.
    auto it = kopiewahlen().find(fenster);
    if (it == kopiewahlen().end() || !*it)
        return false;
    (*it)(auftrag);
    return true;
}

}  // namespace ZIVIR1
