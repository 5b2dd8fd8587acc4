/*
 * Moves persons between an upper list of those not chosen and a lower list of those chosen, and
 * prints the lower one. The choice lives in the database, not in the window: every move writes the
 * marks there and then calls neu_laden(), whose filter run reads both lists again. One callback,
 * set by filter_setzen(), serves both lists, and the option buttons decide which of them it
 * narrows. Printing runs inside the frame's drucklauf() and hands liste_drucken() callbacks for
 * progress and stopping.
 */
#include "fenster.h"

#include "reports/lists/bausteine.h"

#include "reportframe/druckvorschau.h"
#include "reportframe/modul.h"

#include "base/saetze/satz.h"
#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "ui/uebersetzen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Personenliste {

using Sprachemodul::T;

Listen::Bericht bericht()
{
    Listen::Bericht b = Listen::personenbericht();
    b.titel = 901;
    b.hilfe = 903;
    b.vorauswahl = QStringLiteral("Datenblattsatz");
    b.inidatei = Inidatei;
    b.leerText = 205;
    b.leerTitel = 901;
    b.drucklisteTip = 202;
    b.einstellungen = einstellungen();
    b.seite = seite();
    return b;
}

namespace {

// Leaves all other fields at their defaults, so just the side (chosen or not) limits the persons.
Listen::Personenwahl ohneFilter(bool gewaehlt)
{
    Listen::Personenwahl w;
    w.gewaehlt = gewaehlt;
    return w;
}

}  // namespace

// The order matters. The filter callback must be set before neu_laden() runs it, and the column
// must exist before the form is translated, because its captions are still text numbers. The
// stored title is read last of these, with a single blank as default, which liste_drucken() trims
// away and so prints no title.
Fenster::Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Listen::Personenauswahl(eigenerOrdner, offen, Personenliste::bericht(), parent)
{
    filter_setzen();
    Neben[0]->addLayout(spalte_bauen());
    Ui::Formular_uebersetzen(this);
    setWindowTitle(T(901));
    Listentitel->setText(INI::ini_lesen(iniDatei(), QStringLiteral("Titel"), QStringLiteral("Text"), QStringLiteral(" ")));
    groesse_festlegen();
    neu_laden();
    // The person the main program shows is chosen with its ancestors (the boxes' start state).
    vorauswahl();
}

// The callback does two jobs: it fills the lower list itself and returns the query for the upper
// one. With button 1 checked and the pattern "M*", the lower list gets the pattern and the upper
// list is read unfiltered; with button 0 it is the other way round.
void Fenster::filter_setzen()
{
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Listen::Personenwahl w = wahl();
        w.muster = muster;
        w.von = von;
        w.bis = bis;
        // Before spalte_bauen() has made the buttons the pointers are null; the filter then counts
        // as the upper list's.
        const bool unten = Filterliste[1] && Filterliste[1]->isChecked();
        Listen::Personenwahl u = unten ? w : ohneFilter(true);
        // Set after the copy, because w carries whatever side wahl() gave it; the same holds for
        // the upper list below.
        u.gewaehlt = true;
        druckliste_setzen(Listen::zeilen(*m_offen.kd, Listen::personenabfrage(u), Saetze::listenspalte(Saetze::Satzart::Person)));
        Listen::Personenwahl o = unten ? ohneFilter(false) : w;
        o.gewaehlt = false;
        return Listen::personenabfrage(o);
    });
}

QLayout* Fenster::spalte_bauen()
{
    auto* spalte = new QVBoxLayout();
    auto* gruppe = new QGroupBox(Sprachemodul::T(1420), this);
    auto* gl = new QVBoxLayout(gruppe);
    for (int i = 0; i < 2; ++i) {
        Filterliste[i] = new QRadioButton(Sprachemodul::T(41009 + i), gruppe);
        Filterliste[i]->setObjectName(QStringLiteral("Filterliste_%1").arg(i));
        gl->addWidget(Filterliste[i]);
        // clicked() is not emitted by setChecked(), so preselecting button 0 below does not start
        // a filter run.
        connect(Filterliste[i], &QRadioButton::clicked, this, [this] { filtern(); });
    }
    Filterliste[0]->setChecked(true);
    spalte->addWidget(gruppe);
    const int texte[2] = {923, 924}, tips[2] = {925, 41013};
    for (int i = 0; i < 2; ++i) {
        quellenpincl[i] = new QCheckBox(QString::number(texte[i]), this);
        quellenpincl[i]->setObjectName(QStringLiteral("quellenpincl_%1").arg(i));
        quellenpincl[i]->setProperty("Tag", texte[i]);
        quellenpincl[i]->setToolTip(tips[i] > 0 ? QString::number(tips[i]) : T(tips[i]));
        spalte->addWidget(quellenpincl[i]);
    }
    // markieren() reads box 0 for the descendants and box 1 for the ancestors, so ancestors go
    // along unless the user unchecks this.
    quellenpincl[1]->setChecked(true);
    auto* titel = new QLabel(QStringLiteral("910"), this);
    titel->setProperty("Tag", 910);
    Listentitel = new QLineEdit(this);
    Listentitel->setObjectName(QStringLiteral("Listentitel"));
    titel->setBuddy(Listentitel);
    spalte->addWidget(titel);
    spalte->addWidget(Listentitel);
    spalte->addStretch(1);
    return spalte;
}

// One call is enough for both lists, since the filter callback refills the lower one as well.
void Fenster::neu_laden()
{
    filtern();
}

// Removing a person follows the same boxes as adding one, so relatives can leave the list together
// with p. The window is disabled until the lists are rebuilt, so no click can hit a row that is
// about to change.
void Fenster::markieren(qint64 p, bool wert)
{
    db::Database& kd = *m_offen.kd;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    std::vector<qint64> personen{p};
    bool aufgegeben = false;
    if (quellenpincl[0]->isChecked()) {
        const auto w = Saetze::Personen::nachfahren(kd, p, true);
        personen.insert(personen.end(), w.personen.begin(), w.personen.end());
    }
    if (quellenpincl[1]->isChecked()) {
        const auto w = Saetze::Personen::vorfahren(kd, p);
        personen.insert(personen.end(), w.personen.begin(), w.personen.end());
        // The ancestor walk may give up early. The persons it found are still marked, and the
        // message waits until cursor and window are usable again.
        aufgegeben = w.aufgegeben;
    }
    Saetze::Personen::waehlen(kd, personen, wert);
    neu_laden();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (aufgegeben)
        Benutzer::melden(T(927), Benutzer::KeinSymbol, T(901));
}

// A row outside the list, such as -1, is ignored. The number is passed by value, so it outlives
// the rebuilding of the list in markieren().
void Fenster::hinzufuegen(int zeile)
{
    if (zeile >= 0 && zeile < int(datensaetze().size()))
        markieren(datensaetze()[size_t(zeile)].nummer, true);
}

void Fenster::druckliste_entfernen(int i)
{
    if (i >= 0 && i < druckliste().anzahl())
        markieren(druckliste().eintraege()[size_t(i)].nummer, false);
}

// Unlike markieren(), this ignores the walk boxes: no relatives are added.
void Fenster::alle_auswaehlen()
{
    // Everything the upper list shows, by one update under the upper list's filter.
    Listen::Personenwahl w = Filterliste[0]->isChecked() ? wahl() : ohneFilter(false);
    w.muster = Presse->text();
    w.gewaehlt = false;
    Saetze::Personen::alle_waehlen(*m_offen.kd, Listen::personenfilter(w), true);
    neu_laden();
}

// With the filter on the lower list, just the persons it shows lose their mark; the hidden ones
// stay chosen and are still printed. Otherwise the pattern "*" is used and the filter fields are
// left out.
void Fenster::druckliste_leeren()
{
    Listen::Personenwahl w = Filterliste[1]->isChecked() ? wahl() : ohneFilter(true);
    w.muster = Filterliste[1]->isChecked() ? Presse->text() : QStringLiteral("*");
    w.gewaehlt = true;
    Saetze::Personen::alle_waehlen(*m_offen.kd, Listen::personenfilter(w), false);
    neu_laden();
}

// The stop callback processes events during the run, so the print command can arrive again;
// laeuft_ turns such a nested call away.
void Fenster::auswahldrucken()
{
    if (laeuft_)
        return;
    laeuft_ = true;
    print::Control& pv = vorschau()->steuerung();
    bool html = false;
    drucklauf(&abbruch_, true, [&] {
        initladen();
        Lauf l;
        l.titel = Listentitel->text();
        l.fortschritt = [this](const QString& text, int prozent) {
            Fortschrittstext[0]->setText(text);
            Fortschrittsbalken[0]->setValue(prozent);
        };
        l.person = [this](int prozent) { Fortschrittsbalken[1]->setValue(prozent); };
        l.abbruch = [this] {
            QApplication::processEvents();
            return abbruch_;
        };
        bool fertig = true;
        html =
            Listen::dokumentdrucken(pv, u'-' + T(905) + QStringLiteral(".html"), [&] { fertig = liste_drucken(m_offen, pv, l); });
        if (!fertig) {
            Benutzer::melden(T(116), Benutzer::KeinSymbol, T(902));
            // Cleared so that a later run does not find the old stop request.
            abbruch_ = false;
        }
        // After an HTML document the same list goes into the preview.
        return !html;
    });
    // Must be reset before the call below, which would otherwise return at once.
    laeuft_ = false;
    if (html)
        auswahldrucken();
}

// Uses the same section and key the constructor reads, so the title returns when the window is
// next opened.
void Fenster::schliessen()
{
    INI::ini_schreiben(iniDatei(), QStringLiteral("Titel"), QStringLiteral("Text"), Listentitel->text());
}

}  // namespace Personenliste
