/*
 * Runs a two-page wizard that chooses an event kind, the calendar's texts and a filtered set of
 * persons, and then prints the anniversaries. Filtern() turns the filter controls into personen_
 * and the visible list, starten() turns personen_ into eintraege_, and auswahldrucken() prints
 * eintraege_ with the texts read from the controls at that moment. A reprint from the preview
 * therefore uses the last collection again. laeuft_ keeps a second run out while events are
 * processed during printing, and abbruch_ carries the user's cancel into the run.
 */
#include "fenster.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/personenauswahl.h"
#include "reports/lists/zusatz.h"

#include "reportframe/drucklauf.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/fenster.h"
#include "reportframe/initform.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/uebersetzen.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Jahrestage {

using Sprachemodul::T;

// The order matters here. The event kinds are loaded before the wizard is built, because the first
// page fills its combo box from them. Translation runs once the pages exist, since their labels
// hold only text numbers until then. The stored texts and the first Filtern() need the finished
// controls.
Fenster::Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Modul::Berichtsfenster(eigenerOrdner + u'/' + Inidatei, einstellungen(), offen, parent), m_offen(offen),
      ordner_(eigenerOrdner)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Modul::allgemein().ereignis_art_laden(offen);
    setCentralWidget(assistent_bauen());
    // Over the wizard but not inside it: the wizard is disabled while the frame shows and takes Esc.
    fortschritt_anlegen(this, QSize(420, 130), QFrame::Panel, QFrame::Raised);

    menues_anlegen([this] { filter_zuruecksetzen(); }, false).hilfe->setShortcut(QKeySequence(Qt::Key_F1));

    Ui::Formular_uebersetzen(this);
    setWindowTitle(T(1400));
    texte_zeigen(texte_laden(ordner_));
    Filtern();
    Wizard->restart();
    adjustSize();
    position_laden();
    QApplication::restoreOverrideCursor();
    obenHalten(true);
}

Ui::Assistent* Fenster::assistent_bauen()
{
    Wizard = new Ui::Assistent(this);
    Wizard->setObjectName(QStringLiteral("Wizard"));
    // A dialog is a window of its own by default; the plain widget flag lets it sit inside this
    // window as the central widget.
    Wizard->setWindowFlags(Qt::Widget);
    auto* s1 = new QWidget;
    auto* s2 = new QWidget;
    seite1(s1);
    seite2(s2);
    Wizard->seiteHinzufuegen(s1);
    Wizard->seiteHinzufuegen(s2);
    Wizard->setKopf(1, T(1420), T(1421));
    Wizard->setKopf(2, T(1422), T(1423));
    Wizard->setKnopftext(Ui::Assistent::Hilfe, T(13));
    Wizard->setKnopftext(Ui::Assistent::Zurueck, T(11));
    Wizard->setKnopftext(Ui::Assistent::Weiter, T(12));
    Wizard->setKnopftext(Ui::Assistent::Fertig, T(15));
    Wizard->setKnopftext(Ui::Assistent::Abbrechen, T(14));
    // At 15 twips to a pixel, 9500 / 15 gives 633 and 6800 / 15 gives 453, with the fractions
    // dropped.
    Wizard->setMinimumSize(633, 453);  // 9500 x 6800 twips
    assistent_verbinden();
    return Wizard;
}

void Fenster::assistent_verbinden()
{
    connect(Wizard, &Ui::Assistent::hilfeGeklickt, this, [this] { panelaufruf(QStringLiteral("Info")); });
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] { starten(); });
    connect(Wizard, &Ui::Assistent::abbrechenGeklickt, this, [this] {
        // Set before close(), so that a finished signal arriving from here on does not show the
        // wizard again.
        beendet_ = true;
        close();
    });
    // The start button closes a dialog; here the wizard stays in the window, also while the window
    // is hidden behind the preview, so that it is there for the next calendar.
    connect(Wizard, &QDialog::finished, this, [this] {
        if (!beendet_)
            Wizard->show();
    });
}

void Fenster::texte_zeigen(const Texte& t)
{
    // The kinds by their text, the stored place or else the kind of Index 1.
    int wahl = t.art >= 0 && t.art < Ereignis_art_liste->count() ? t.art : Ereignis_art_liste->findData(1);
    // With five kinds a stored place of 4 is kept, while 5 or the default -1 falls back to the
    // search. If that search fails too, findData gives -1 and the box shows no choice.
    Ereignis_art_liste->setCurrentIndex(wahl);
    Kopfzeile->setText(t.kopfzeile);
    Fusszeile->setText(t.fusszeile);
    Titel->setText(t.titel);
    Einleitung->setPlainText(t.einleitung);
    Titel_jeder_Tag->setChecked(t.jederTag);
}

void Fenster::seite1(QWidget* s)
{
    auto* f = new QFormLayout(s);
    Ereignis_art_liste = new QComboBox(s);
    Ereignis_art_liste->setObjectName(QStringLiteral("Ereignis_art_liste"));
    // The kind's index travels as item data, because the position in the list depends on the
    // sorting by name.
    for (const auto& [text, index] : Modul::allgemein().arten_nach_namen())
        Ereignis_art_liste->addItem(text, index);
    // Adds one labelled row in the order of the calls. The label starts with the text number as
    // its caption and also keeps it in the Tag property for the translation; the buddy link lets
    // the label's shortcut reach the field.
    auto feld = [&](QWidget* w, const char* name, int text) {
        w->setObjectName(QLatin1String(name));
        auto* l = new QLabel(QString::number(text), s);
        l->setProperty("Tag", text);
        l->setBuddy(w);
        f->addRow(l, w);
    };
    feld(Ereignis_art_liste, "Ereignis_art_liste", 82);
    Kopfzeile = new QLineEdit(s);
    Kopfzeile->setMaxLength(255);
    feld(Kopfzeile, "Kopfzeile", 801);
    Titel = new QLineEdit(s);
    Titel->setMaxLength(255);
    QFont fett = Titel->font();
    fett.setBold(true);
    Titel->setFont(fett);
    feld(Titel, "Titel", 860);
    Einleitung = new QPlainTextEdit(s);
    feld(Einleitung, "Einleitung", 861);
    Fusszeile = new QLineEdit(s);
    Fusszeile->setMaxLength(255);
    feld(Fusszeile, "Fusszeile", 821);
    Titel_jeder_Tag = new QCheckBox(QStringLiteral("1412"), s);
    Titel_jeder_Tag->setObjectName(QStringLiteral("Titel_jeder_Tag"));
    Titel_jeder_Tag->setProperty("Tag", 1412);
    f->addRow(Titel_jeder_Tag);
}

void Fenster::seite2(QWidget* s)
{
    auto* g = new QGridLayout(s);
    auto* suche = new QLabel(QStringLiteral("21501"), s);
    suche->setProperty("Tag", 21501);
    Presse = new QLineEdit(s);
    Presse->setObjectName(QStringLiteral("Presse"));
    Presse->setToolTip(QStringLiteral("103"));
    suche->setBuddy(Presse);
    g->addWidget(suche, 0, 0);
    g->addWidget(Presse, 0, 1, 1, 3);
    // Typing alone does not query the database; the list is rebuilt when Return is pressed.
    connect(Presse, &QLineEdit::returnPressed, this, &Fenster::Filtern);
    auto* zeile = new QHBoxLayout();
    nachsoundex = Listen::filterschalter(s, zeile, QStringLiteral("nachsoundex"), 121, 122, [this] { Filtern(); });
    Filtermarker = Listen::filterschalter(s, zeile, QStringLiteral("Filtermarker"), 123, 124, [this] { Filtern(); });
    Lebtauswahl = new QComboBox(s);
    Lebtauswahl->setObjectName(QStringLiteral("Lebtauswahl"));
    Lebtauswahl->addItems({T(1402), T(1403), T(1404)});
    Lebtauswahl->setCurrentIndex(0);
    Lebtauswahl->setToolTip(T(1402) + QStringLiteral(" / ") + T(1403) + QStringLiteral(" / ") + T(1404));
    zeile->addWidget(Lebtauswahl);
    // activated is sent only for a choice made by the user, so setting the index in code does not
    // start a query.
    connect(Lebtauswahl, &QComboBox::activated, this, &Fenster::Filtern);
    Listen::geschlechtschecks(s, zeile, geschlechtfilter, [this] { Filtern(); });
    zeile->addStretch(1);
    g->addLayout(zeile, 1, 0, 1, 4);
    auto* datum = new QLabel(QStringLiteral("21508"), s);
    datum->setProperty("Tag", 21508);
    auto* dz = new QHBoxLayout();
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(i));
        Presse_Datum[i]->setParent(s);
        Presse_Datum[i]->setToolTip(QStringLiteral("104"));
        dz->addWidget(Presse_Datum[i]);
        // i is captured by value, because the loop variable is gone by the time Return is pressed.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datum_enter(i); });
    }
    datum->setBuddy(Presse_Datum[0]);
    // The to-box is named by the range's label as well.
    Presse_Datum[1]->setAccessibleName(T(21508).remove(u'&'));
    Listen::datumschecks(s, dz, Datumfilter, [this] { Filtern(); });
    dz->addStretch(1);
    g->addWidget(datum, 2, 0);
    g->addLayout(dz, 2, 1, 1, 3);
    liste = new QListWidget(s);
    liste->setObjectName(QStringLiteral("liste"));
    QFont fest(QStringLiteral("Courier New"));
    // The hint makes Qt choose another fixed-width font where Courier New is not installed, so
    // that columns in the rows stay aligned.
    fest.setStyleHint(QFont::Monospace);
    fest.setPointSizeF(8.25);
    liste->setFont(fest);
    auto* l = new QLabel(QStringLiteral("21503"), s);
    l->setProperty("Tag", 21503);
    l->setBuddy(liste);
    g->addWidget(l, 3, 0, 1, 4);
    g->addWidget(liste, 4, 0, 1, 4);
}

Listen::Personenwahl Fenster::wahl() const
{
    Listen::Personenwahl w;
    w.muster = Presse->text();
    w.von = Presse_Datum[0]->text();
    w.bis = Presse_Datum[1]->text();
    w.soundex = nachsoundex->isChecked();
    w.markiert = Filtermarker->isChecked();
    w.auchMarkierung = true;
    for (int i = 0; i < 2; ++i)
        w.geschlecht[size_t(i)] = geschlechtfilter[i]->isChecked();
    for (int i = 0; i < 3; ++i)
        w.datum[size_t(i)] = Datumfilter[i]->isChecked();
    // The first choice, index 0, assigns nothing and leaves lebt as Personenwahl sets it up. Index
    // 1 asks for true and index 2 for false.
    if (Lebtauswahl->currentIndex() == 1)
        w.lebt = true;
    else if (Lebtauswahl->currentIndex() == 2)
        w.lebt = false;
    return w;
}

// Fills personen_ and the list widget in step, so row i of the list shows personen_[i]; the
// progress text in starten() depends on this. When the query fails, the rows read before the error
// stay in both.
void Fenster::Filtern()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The converted pattern goes back into the field first, because wahl() reads it from there.
    Presse->setText(Modul::suchmuster(Presse->text()));
    personen_.clear();
    liste->clear();
    try {
        for (const Listen::Eintrag& e :
             Listen::zeilen(*m_offen.kd, Listen::personenabfrage(wahl()), Saetze::listenspalte(Saetze::Satzart::Person))) {
            personen_.push_back(e.nummer);
            liste->addItem(e.text);
        }
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, T(1400));
    }
    QApplication::restoreOverrideCursor();
}

// The text is replaced by what datum_eingeben returns, whether valid or not. Only a valid date
// starts the filter; otherwise the user gets a message and the focus returns to the same box.
void Fenster::datum_enter(int i)
{
    const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[i]->text());
    Presse_Datum[i]->setText(e.text);
    if (e.gueltig) {
        Filtern();
        return;
    }
    Benutzer::melden(T(91), Benutzer::KeinSymbol, T(1400));
    Presse_Datum[i]->setFocus();
}

void Fenster::filter_zuruecksetzen()
{
    Presse->clear();
    for (QCheckBox* c : Datumfilter)
        c->setChecked(false);
    for (QLineEdit* d : Presse_Datum)
        d->setText(Programm::Leerdatum);
    for (QCheckBox* c : geschlechtfilter)
        c->setChecked(false);
    // Called last, so that the query sees all the controls above in their reset state.
    Filtern();
}

Texte Fenster::texte() const
{
    Texte t;
    t.kopfzeile = Kopfzeile->text();
    t.titel = Titel->text();
    t.einleitung = Einleitung->toPlainText();
    t.fusszeile = Fusszeile->text();
    t.jederTag = Titel_jeder_Tag->isChecked();
    // This is the position in the list and not the kind's index, which is also how texte_zeigen()
    // reads it back.
    t.art = Ereignis_art_liste->currentIndex();
    return t;
}

// Collects first and prints only if something was found. A true result means that printing was
// started; it is also returned when the user cancels the print.
bool Fenster::starten()
{
    if (laeuft_)
        return false;
    const int art = Modul::gewaehlte_art(*Ereignis_art_liste);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sperren(true);
    lauf_beginnen(&abbruch_);
    liste->hide();
    // At least 1, so the percentage below has no zero divisor. With 200 persons, i = 49 gives 100
    // * 50 / 200 = 25.
    const int n = std::max<int>(1, int(personen_.size()));
    eintraege_ = sammeln(*m_offen.kd, personen_, art, [&](int i) {
        Fortschrittstext[0]->setText(liste->item(i) ? liste->item(i)->text() : QString());
        Fortschrittsbalken[0]->setValue(100 * (i + 1) / n);
    });
    Fortschrittstext[0]->clear();
    lauf_beenden();
    liste->show();
    QApplication::restoreOverrideCursor();
    // auswahldrucken() is not reached on this path, so the controls have to be enabled again here.
    // The wizard then goes back to its first page, where another event kind can be chosen.
    if (eintraege_.empty()) {
        sperren(false);
        obenHalten(false);
        Benutzer::melden(T(1405) + Ereignis_art_liste->currentText() + T(1406), Benutzer::Information, T(1400));
        obenHalten(true);
        Wizard->setAktuelleSeite(1);
        return false;
    }
    auswahldrucken();
    return true;
}

void Fenster::auswahldrucken()
{
    if (laeuft_)
        return;
    // The cancel check below processes events, so another print request can arrive in the middle
    // of a run. The flag turns it away, and it also keeps starten() from replacing eintraege_
    // while the calendar is reading it.
    laeuft_ = true;
    print::Control& pv = vorschau()->steuerung();
    sperren(true);
    Lauf l;
    l.fortschritt = [this](const QString& text, int prozent) {
        Fortschrittstext[1]->setText(text);
        Fortschrittsbalken[1]->setValue(prozent);
    };
    // Events are processed before the flag is read; otherwise a cancel key pressed during the run
    // would not yet have been handled.
    l.abbruch = [this] {
        QApplication::processEvents();
        return abbruch_;
    };
    drucklauf(&abbruch_, true, [&] {
        initladen();
        // dokumentdrucken returns whether the output was HTML, so the calendar's own result leaves
        // the inner function through this variable.
        bool fertig = true;
        const bool html = Listen::dokumentdrucken(pv, QStringLiteral("-Jahrestage.html"),
                                                  [&] { fertig = kalender_drucken(m_offen, pv, texte(), eintraege_, l); });
        if (!fertig) {
            obenHalten(false);
            Benutzer::melden(T(116), Benutzer::KeinSymbol, T(1400));
            obenHalten(true);
            // Cleared once the cancel has been reported, so that it does not carry over.
            abbruch_ = false;
        }
        // After an HTML export the user stays on the wizard.
        return !html;
    });
    sperren(false);
    laeuft_ = false;
}

// The calls are not counted: a single sperren(false) enables everything again, however often it
// was locked. That is why starten() and auswahldrucken() may both lock.
void Fenster::sperren(bool an)
{
    Wizard->setEnabled(!an);
    menuBar()->setEnabled(!an);
}

void Fenster::druckeinstellungen()
{
    Modul::initform f(seite(), this);
    f.exec();
}

// The settings are saved before the new print, because auswahldrucken() loads them again through
// initladen(). The persons are not collected anew.
void Fenster::initrand()
{
    vorschau()->steuerung().action(14);
    initspeichern();
    vorschau()->close();
    auswahldrucken();
}

Fenster::Panelbefehle Fenster::panelbefehle()
{
    // Its menus and wizard send no "Drucken".
    return {{}, 1407, [](const QString& fehlt) { Benutzer::melden(T(115) + u'\r' + fehlt, Benutzer::KeinSymbol, T(1400)); }};
}

void Fenster::schliessen()
{
    // The person filter is not part of Texte, so it is not kept for the next start.
    texte_speichern(ordner_, texte());
}

}  // namespace Jahrestage
