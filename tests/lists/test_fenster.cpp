// The selection-and-print window: preselection, the print list's commands, the empty print list,
// and the event report's extra filter controls and resets.
#include "fixture.h"

#include "reports/ereignisse/fenster.h"
#include "reports/familien/familien.h"
#include "reports/lists/auswahl.h"

#include "reportframe/druckvorschau.h"
#include "reportframe/kontext.h"

#include "base/sprachemodul.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using Sprachemodul::T;

TEST_F(Beispiel, WindowPreselectsAndKeepsThePrintListFree)
{
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Familiensatz"), QStringLiteral("2"));
    starten();
    Listen::Auswahl w(pfad(QStringLiteral("listen")), Familien::bericht());
    Modul::kontext().hauptfenster = &w;
    EXPECT_EQ(w.windowTitle(), T(712));
    ASSERT_EQ(w.Druckliste->count(), 1);
    EXPECT_EQ(w.Druckliste->item(0)->data(Qt::UserRole).toLongLong(), 2);
    // The same record twice: one entry.
    const int zeile = int(std::find_if(w.datensaetze().begin(), w.datensaetze().end(),
                                       [](const Listen::Eintrag& e) { return e.nummer == 2; }) -
                          w.datensaetze().begin());
    w.hinzufuegen(zeile);
    EXPECT_EQ(w.Druckliste->count(), 1);
    w.druckliste_entfernen(-1);
    EXPECT_EQ(w.Druckliste->count(), 1);
    // Select all after a manual add: no doubles.
    w.alle_auswaehlen();
    EXPECT_EQ(w.Druckliste->count(), int(w.datensaetze().size()));
    w.druckliste_leeren();
    EXPECT_EQ(w.Druckliste->count(), 0);
    // An empty print list is reported and nothing is printed.
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_EQ(benutzer.anzahl(T(709)), 1);
    EXPECT_TRUE(w.vorschau()->PrintView.document().blocks.empty());
    // The filter writes the pattern back; a date without year is refused.
    w.Presse->setText(QStringLiteral("Wiegand"));
    w.filtern();
    EXPECT_EQ(w.Presse->text(), QStringLiteral("*Wiegand*"));
    ASSERT_FALSE(w.datensaetze().empty());
    for (const Listen::Eintrag& e : w.datensaetze())
        EXPECT_TRUE(e.text.contains(QStringLiteral("Wiegand")));
    w.Presse_Datum[0]->setText(QStringLiteral("12-03-____"));
    w.datum_enter(0);
    EXPECT_EQ(benutzer.anzahl(T(91)), 1);
    w.filter_zuruecksetzen();
    EXPECT_EQ(w.Presse->text(), QStringLiteral("*"));
    EXPECT_GT(w.datensaetze().size(), 1u);
    // A print: the preview shows it.
    w.hinzufuegen(0);
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_GE(w.vorschau()->PrintView.pageCount(), 1);
    EXPECT_TRUE(w.vorschau()->isVisible());
    w.vorschau()->hide();
}

TEST_F(Beispiel, PreselectionOfZeroOrAMissingRecordAddsNothing)
{
    for (const char* wert : {"0", "999"}) {
        ini(QStringLiteral("ADD-IN"), QStringLiteral("Familiensatz"), QString::fromLatin1(wert));
        starten();
        Listen::Auswahl w(pfad(QStringLiteral("listen")), Familien::bericht());
        EXPECT_EQ(w.Druckliste->count(), 0) << wert;
        TearDown();
        SetUp();
    }
}

TEST_F(Beispiel, EventWindowFiltersByKindAndResets)
{
    starten();
    Ereignisse::Fenster w(pfad(QStringLiteral("listen")));
    ASSERT_GT(w.Ereignis_art_liste->count(), 1);
    EXPECT_EQ(w.Ereignis_art_liste->itemData(0).toInt(), -1);
    EXPECT_EQ(w.Ereignis_art_liste->currentIndex(), -1);
    const size_t alle = w.datensaetze().size();
    w.Ereignis_art_liste->setCurrentIndex(w.Ereignis_art_liste->findData(1));
    w.Filtermarker->setChecked(true);
    w.filtern();
    EXPECT_LT(w.datensaetze().size(), alle);
    // The button: blank kind, mark off, the event-date switch on.
    w.Datumfilter[1]->setChecked(true);
    w.filter_zuruecksetzen(false);
    EXPECT_EQ(w.Ereignis_art_liste->currentIndex(), 0);
    EXPECT_FALSE(w.Filtermarker->isChecked());
    EXPECT_TRUE(w.Datumfilter[0]->isChecked());
    EXPECT_TRUE(w.Datumfilter[1]->isChecked());
    EXPECT_EQ(w.datensaetze().size(), alle);
    // The menu: both date switches off, the mark as it was.
    w.Filtermarker->setChecked(true);
    w.filter_zuruecksetzen(true);
    EXPECT_FALSE(w.Datumfilter[0]->isChecked());
    EXPECT_FALSE(w.Datumfilter[1]->isChecked());
    EXPECT_TRUE(w.Filtermarker->isChecked());
}

TEST_F(Beispiel, EscStopsARunningPrintWhereverTheRunLeavesTheFocus)
{
    starten();
    Listen::Auswahl w(pfad(QStringLiteral("listen")), Familien::bericht());
    Modul::kontext().hauptfenster = &w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.alle_auswaehlen();
    const int alle = w.Druckliste->count();
    ASSERT_GT(alle, 2);
    // The user presses Esc while the run goes on (at its second look at the window's events),
    // without a click: the key goes to the control that holds the focus, else to the active
    // window, else nowhere.
    bool gedrueckt = false;
    int blicke = 0;
    QTimer taste;
    taste.setInterval(0);
    QObject::connect(&taste, &QTimer::timeout, &w, [&] {
        if (++blicke < 2)
            return;
        taste.stop();
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!ziel)
            return;
        gedrueckt = true;
        QTest::keyClick(ziel, Qt::Key_Escape);
    });
    taste.start();
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_TRUE(gedrueckt);
    EXPECT_EQ(benutzer.anzahl(T(116)), 1);
    // What was printed before the stop stays: fewer families than chosen.
    EXPECT_LT(w.vorschau()->PrintView.pageCount(), alle);
    w.vorschau()->hide();
    Modul::kontext().hauptfenster = nullptr;
}
