/*
 * Supplies the steps that record windows share around loading, saving, creating and deleting a
 * record, while the windows handle their own fields. A load runs laden_beginnen, the window's own
 * filling and then laden_beenden; a save runs Speicherabfrage, the window's write and
 * nach_speichern; a delete goes from Loeschabfrage to nach_loeschen, which loads another record.
 * These steps are tied together by the one changed flag, the record number kept with setSatzTag
 * and the table of focused controls. Controls that a window lacks are skipped.
 */
#include "datensatzablauf.h"

#include "befehlsstatus.h"
#include "container.h"
#include "navigation.h"
#include "verknuepfung_auswahl.h"
#include "datensatzfenster.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>

#include <cmath>

namespace ZIVIR1 {

Ui::Aenderungsflag& aenderungsflag()
{
    // Created on first use and never deleted, so it stays valid for code that runs while the
    // program shuts down.
    static Ui::Aenderungsflag* f = new Ui::Aenderungsflag;
    return *f;
}

// Only -1 has an effect: (0, 0) just reads the flag, (-1, 0) sets it, and (-1, -1) leaves it
// cleared.
bool Speichern_Status(int setzen, int loeschen)
{
    if (loeschen == -1)
        aenderungsflag().setzen(false);
    else if (setzen == -1)
        aenderungsflag().setzen(true);
    return aenderungsflag().gesetzt();
}

bool Loeschen_bestaetigen(const Programm::Zustand& zustand, int fragen)
{
    const bool an = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0")) ==
                    QLatin1String("1");
    if (fragen != -1)
        return an;
    if (!an)
        return true;
    return Ui::ask(Sprachemodul::Text_holen(1021), Ui::JaNein, Ui::Stopp, zustand.titel, 2) == Ui::ErgJa;
}

}  // namespace ZIVIR1

namespace Datensatz {

using ZIVIR1::Datensatzfenster;

namespace {

double heute()
{
    return std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void fortschritt(Datensatzfenster& f, int wert, bool sichtbar)
{
    if (QProgressBar* p = f.Updateleiste())
        p->setValue(wert);
    if (QWidget* r = f.Updaterahmen())
        r->setVisible(sichtbar);
}

void suchen(Datensatzfenster& f, qint64 n)
{
    if (db::Dynaset* ds = f.Data_Source())
        ds->findFirst(QStringLiteral("Counter = %1").arg(n));
}

QString satzpanelText(Datensatzfenster& f)
{
    QLabel* p = f.Satzpanel();
    return p ? p->text() : QString();
}

// The control that had the focus when a load disabled the window: disabling moves the focus out
// of the window, so the arrow keys in its list would reach another control afterwards.
QHash<const QObject*, QPointer<QWidget>>& ladefokus()
{
    static QHash<const QObject*, QPointer<QWidget>> f;
    return f;
}

void sperren(Datensatzfenster& f)
{
    // The focus is read before the window is disabled, since afterwards it has moved on. A focus
    // outside this window is not recorded.
    QWidget* w = QApplication::focusWidget();
    if (w && f.isAncestorOf(w))
        ladefokus().insert(&f, w);
    f.setEnabled(false);
}

void frei(Datensatzfenster& f)
{
    // Enabling comes first, because a control inside a disabled window counts as disabled and
    // would fail the test below. take removes the entry, and the QPointer is null if the control
    // was deleted meanwhile.
    f.setEnabled(true);
    f.unsetCursor();
    const QPointer<QWidget> w = ladefokus().take(&f);
    if (w && w->isEnabled() && w->isVisible() && f.isAncestorOf(w))
        w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void laden_beginnen(Datensatzfenster& f, qint64& n)
{
    // Saving must precede sperren: nach_speichern, the last step of a save, enables the window and
    // resets the cursor, which would end the lock of this load too early.
    if (ZIVIR1::Speichern_Status(0, 0))
        f.Datensatz_speichern();
    f.setCursor(Qt::WaitCursor);
    sperren(f);
    bool gefunden = false;
    try {
        if (db::Dynaset* ds = f.Data_Source()) {
            suchen(f, n);
            gefunden = !ds->noMatch();
        }
    } catch (const db::Error&) {
    }
    if (!gefunden) {
        // The first row of the list, or nothing when the list is empty (a number that is not in
        // the list is never shown as if it were).
        qint64 erster = 0;
        try {
            if (db::Dynaset* ds = f.Data_Source()) {
                ds->moveFirst();
                erster = Saetze::Satz::nummer(*ds);
            }
        } catch (const db::Error&) {
        }
        n = erster;
        // The window is still disabled and shows the wait cursor on this return, so the caller has
        // to reach laden_beenden for an empty list too.
        if (n == 0) {
            fortschritt(f, 0, false);
            if (QLabel* p = f.Satzpanel())
                p->setText(QString());
            f.setSatzTag(0);
            return;
        }
    }
    f.setSatzTag(n);
    if (QCheckBox* m = f.Satzmarker())
        m->setChecked(false);
    fortschritt(f, 0, true);
}

void laden_beenden(Datensatzfenster& f, Datenbankmodul::Offen& offen)
{
    // the anchors beside the note and place fields take their links (windows without them: nothing)
    for (const auto& [anker, feld] : {std::pair{"notizanker", "Notiz"}, std::pair{"Ortanker", "Ort"}}) {
        QWidget* a = f.findChild<QWidget*>(QString::fromLatin1(anker));
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(feld));
        if (a && w)
            ZIVIR1::Feld_tag_setzen(a, ZIVIR1::Feld_tag(w));
    }
    fortschritt(f, 100, false);
    ZIVIR1::Menue_einstellen(f.name());
    frei(f);
    if (f.satzTag() > 0)
        ZIVIR1::Navigation_speichern(offen, satzpanelText(f), f.name(), f.seite(), f.satzTag(), 0);
}

bool Speicherabfrage(Datensatzfenster& f, const Programm::Zustand& zustand, bool ohneFrage)
{
    if (!ZIVIR1::Speichern_Status(0, 0))
        return false;
    if (!ohneFrage) {
        // Autospeicherung other than "1" saves without a question. With "1", a No must be
        // confirmed: with Sicherheitsabfrage_Loeschen at "0" that is granted at once, the flag is
        // cleared and false returned; if the confirmation is declined, the save question comes
        // again.
        for (;;) {
            const QString auto_ = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
            if (auto_ != QLatin1String("1"))
                break;
            if (Ui::ask(Sprachemodul::Text_holen(1006), Ui::JaNein, Ui::Fragezeichen, zustand.titel) != Ui::ErgNein)
                break;
            if (ZIVIR1::Loeschen_bestaetigen(zustand, -1)) {
                ZIVIR1::Speichern_Status(0, -1);
                return false;
            }
        }
    }
    // Cleared before the caller writes, so a load that starts during the write finds nothing to
    // save and does not call the save again.
    ZIVIR1::Speichern_Status(0, -1);
    return true;
}

void nach_speichern(Datensatzfenster& f, Datenbankmodul::Offen& offen)
{
    try {
        if (db::Dynaset* ds = f.Data_Source())
            ds->requery();
        suchen(f, f.satzTag());
    } catch (const db::Error&) {
    }
    QCoreApplication::processEvents();
    fortschritt(f, 100, false);
    frei(f);
    ZIVIR1::Navigation_speichern(offen, satzpanelText(f), f.name(), f.seite(), f.satzTag(), 0);
}

bool Loeschabfrage(const Programm::Zustand& zustand, const QString& satz)
{
    QString frage = Sprachemodul::Text_holen(8078);
    if (const QString name = satz.trimmed(); !name.isEmpty())
        frage += QStringLiteral("\n\n") + name;
    return Ui::ask(frage, Ui::OKAbbrechen, Ui::Stopp, zustand.titel, 2) == Ui::ErgOK;
}

void nach_loeschen(Datensatzfenster& f)
{
    f.Datenquelle_auffrischen();
    f.setSeite(0);
    try {
        if (db::Dynaset* ds = f.Data_Source())
            ds->moveFirst();
        f.Datensatz_laden(f.Datenliste_BoundText());
    } catch (const db::Error& e) {
        // Datenliste_BoundText throws this when the list has no row left. The filter is then
        // dropped and record 0 requested, which laden_beginnen turns into the first row of the
        // unfiltered list or, if that is empty too, into an empty window.
        if (e.number == db::ErrNoCurrentRecord) {
            f.Filter_Reset();
            f.Datensatz_laden(0);
        } else if (e.number != 0 && e.number != db::ErrTypeMismatch) {
            Ui::ask(QString::number(e.number));
        }
    }
}

void Satz_anzeigen(Datensatzfenster& f, qint64 n)
{
    // The list is reread first, because laden_beginnen would not find the new record in the old
    // list and would show the first row instead.
    f.Datenquelle_auffrischen();
    try {
        suchen(f, n);
    } catch (const db::Error&) {
    }
    f.Datensatz_laden(n);
    f.setSeite(1);
}

void Satzpanel_leeren(Datensatzfenster& f)
{
    // The list page is the one page that Tab_pruefen accepts without a record.
    f.setSeite(0);
    if (QLabel* p = f.Satzpanel())
        p->setText(QString());
    f.setSatzTag(0);
}

void Tab_pruefen(Datensatzfenster& f, const Programm::Zustand& zustand)
{
    // A window being loaded is disabled, so page changes during a load pass without the message.
    if (!f.isVisible() || !f.isEnabled() || f.isMinimized())
        return;
    if (f.seite() != 0 && f.satzTag() == 0) {
        f.setSeite(0);
        Ui::ask(Sprachemodul::Text_holen(4535), Ui::OK, Ui::Stopp, zustand.titel);
        return;
    }
    f.tabausrichtungrefresh();
}

void Satz_fehlt(Datensatzfenster& f, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    if (f.fensterTag() != 0)
        return;
    Ui::ask(Sprachemodul::Text_holen(8089), Ui::OK, Ui::Stopp, zustand.titel);
    int schritt = ZIVIR1::Navigation_aktuell(offen);
    // Without a current step the first one is dropped. From step 4, step 4 is removed and 3
    // becomes current; from 0, step 1 is removed and 0 becomes current.
    if (schritt == 0)
        schritt = 1;
    try {
        ZIVIR1::Navigation_schritt_entfernen(offen, schritt);
    } catch (const db::Error&) {
    }
    ZIVIR1::Navigation_setzen(offen, schritt - 1);
    ZIVIR1::Navigationsmenues_fuellen(offen);
    if (ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen())
        c->fensterEntladen(&f);
}

qint64 neuer_Satz(Datensatzfenster* f, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& art,
                  QString& geschlecht)
{
    auto& kd = offen.kd;
    if (!kd)
        return 0;
    const qint64 marker = INI::neue_markieren(Programm::programmIni());
    const double h = heute();
    constexpr qint64 keinDatum = 767011;
    if (art == QLatin1String("Dokument")) {
        int x = -1, y = -1;
        // Centres an area of 5000 by 500 twips over the window: a left edge of 1500 and a width of
        // 12000 give x = 1500 + 3500 = 5000. Without a window both stay -1.
        if (f) {
            const QRect g = f->geometry();
            x = Ui::pixelZuTwips(g.left()) + (Ui::pixelZuTwips(g.width()) - 5000) / 2;
            y = Ui::pixelZuTwips(g.top()) + (Ui::pixelZuTwips(g.height()) - 500) / 2;
        }
        const std::optional<QString> text = Ui::input(Sprachemodul::Text_holen(7253), zustand.titel, QString(), x, y);
        if (!text || text->trimmed().isEmpty()) {
            if (f)
                f->unsetCursor();
            return 0;
        }
        const qint64 n = Datensatz::naechster_Counter(*kd, QStringLiteral("Dokument"));
        Saetze::Dokumente::leer_anlegen(*kd, n, *text, keinDatum, h, marker);
        return n;
    }
    if (art == QLatin1String("Datenblatt")) {
        // The answer goes back through the reference, so the caller learns the sex chosen; any
        // answer but the first two creates nothing.
        if (geschlecht.isEmpty()) {
            const int k =
                Ui::ask3(zustand.titel, Sprachemodul::Text_holen(8074),
                         {Sprachemodul::Text_holen(8016), Sprachemodul::Text_holen(8017), Sprachemodul::Text_holen(57)}, 3);
            if (k == 1)
                geschlecht = QStringLiteral("M");
            else if (k == 2)
                geschlecht = QStringLiteral("W");
            else
                return 0;
        }
        const qint64 n =
            Saetze::Personen::anlegen(*kd, {geschlecht, Sprachemodul::Text_holen(8005), marker, Datenbankmodul::neue_GUID(), h});
        return n;
    }
    return 0;
}

}  // namespace Datensatz
