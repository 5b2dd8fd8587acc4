// The user-interaction interface with its window implementation, and the window helpers.
#include "base/benutzer.h"
#include "base/programm.h"
#include "ui/fenster.h"
#include "ui/spaetesicon.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/vorladen.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/bilder.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/getippte_daten.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QHeaderView>
#include <QTreeView>
#include <QFileDialog>
#include <QPixmap>
#include <QWindow>

#include <string>
#include <vector>

namespace {

QApplication& app()
{
    return *testhilfe::anwendung("test_ui");
}

using Benutzer::Frage;

TEST(Benutzer, WithoutWindowsEveryQuestionTakesItsDefault)
{
    Benutzer::Ohne ohne;
    const struct {
        int knoepfe, vorgabe, ergebnis;
    } faelle[] = {
        {Benutzer::OK, 1, Benutzer::ErgOK},
        {Benutzer::OKAbbrechen, 1, Benutzer::ErgOK},
        {Benutzer::OKAbbrechen, 2, Benutzer::ErgAbbrechen},
        {Benutzer::JaNein, 1, Benutzer::ErgJa},
        {Benutzer::JaNein, 2, Benutzer::ErgNein},
        {Benutzer::JaNeinAbbrechen, 3, Benutzer::ErgAbbrechen},
        {Benutzer::JaNeinAbbrechen, 7, Benutzer::ErgJa},              // no such button: the first
        {Benutzer::WiederholenAbbrechen, 1, Benutzer::ErgAbbrechen},  // never a retry
    };
    for (const auto& f : faelle) {
        Frage q;
        q.knoepfe = f.knoepfe;
        q.vorgabe = f.vorgabe;
        EXPECT_EQ(ohne.fragen(q).ergebnis, f.ergebnis) << f.knoepfe << "/" << f.vorgabe;
    }
    Frage q;
    q.art = Frage::Art::Dreiknopf;
    EXPECT_EQ(ohne.fragen(q).ergebnis, 3);
    q.art = Frage::Art::Eingabe;
    q.eingabe = QStringLiteral("Vorgabe");
    EXPECT_FALSE(ohne.fragen(q).text.has_value());
    q.art = Frage::Art::Modal;
    EXPECT_EQ(ohne.fragen(q).ergebnis, 0);
}

TEST(Benutzer, TheBoxesOfTheWindowLibraryReachTheReplacementWithEveryDetail)
{
    testhilfe::Benutzerattrappe b;
    b.antworten = {Benutzer::ErgNein, 2};
    b.eingaben = {QStringLiteral("Ort 2")};
    EXPECT_EQ(Ui::ask(QStringLiteral("Speichern?"), Ui::JaNein, Ui::Fragezeichen, QStringLiteral("Titel"), 2), Ui::ErgNein);
    EXPECT_EQ(
        Ui::ask3(QStringLiteral("T"), QStringLiteral("Welche?"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
        2);
    EXPECT_EQ(Ui::input(QStringLiteral("Ort"), QStringLiteral("T"), QStringLiteral("alt"), 300, 600), QStringLiteral("Ort 2"));
    EXPECT_FALSE(Ui::input(QStringLiteral("Ort"), QStringLiteral("T")).has_value());  // nothing queued: cancelled
    Benutzer::fortschritt(QStringLiteral("Lauf"), 40);

    ASSERT_EQ(b.gestellt.size(), 4u);
    const Frage& m = b.gestellt[0];
    EXPECT_EQ(m.art, Frage::Art::Meldung);
    EXPECT_EQ(m.text, QStringLiteral("Speichern?"));
    EXPECT_EQ(m.titel, QStringLiteral("Titel"));
    EXPECT_EQ(m.knoepfe, Ui::JaNein);
    EXPECT_EQ(m.symbol, Ui::Fragezeichen);
    EXPECT_EQ(m.vorgabe, 2);
    EXPECT_EQ(b.gestellt[1].art, Frage::Art::Dreiknopf);
    EXPECT_EQ(b.gestellt[1].beschriftungen, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(b.gestellt[1].vorgabe, 3);
    const Frage& e = b.gestellt[2];
    EXPECT_EQ(e.art, Frage::Art::Eingabe);
    EXPECT_EQ(e.eingabe, QStringLiteral("alt"));
    EXPECT_EQ(e.xTwips, 300);
    EXPECT_EQ(e.yTwips, 600);
    ASSERT_EQ(b.fortschritte.size(), 1u);
    EXPECT_EQ(b.fortschritte[0], std::make_pair(QStringLiteral("Lauf"), 40));
}

TEST(Benutzer, ANestedReplacementHandsTheQuestionsBack)
{
    testhilfe::Benutzerattrappe aussen;
    {
        testhilfe::Benutzerattrappe innen;
        Benutzer::melden(QStringLiteral("innen"));
        Ui::setSkript([](const Frage&) { return Benutzer::Antwort{Benutzer::ErgNein, std::nullopt}; });
        EXPECT_EQ(Benutzer::fragen(QStringLiteral("Skript"), Benutzer::JaNein), Benutzer::ErgNein);
        Ui::setSkript({});
        Benutzer::melden(QStringLiteral("wieder innen"));
        EXPECT_EQ(innen.texte(), (QStringList{QStringLiteral("innen"), QStringLiteral("wieder innen")}));
    }
    Benutzer::melden(QStringLiteral("aussen"));
    EXPECT_EQ(aussen.texte(), (QStringList{QStringLiteral("aussen")}));
    {
        testhilfe::Benutzerattrappe busy;
        {
            Benutzer::Beschaeftigt a;
            Benutzer::Beschaeftigt b;
            EXPECT_EQ(busy.zeiger, 2);
        }
        EXPECT_EQ(busy.zeiger, 0);
    }
}

// The standard boxes: the active window leaves the stay-on-top order while a box is open and
// returns to it afterwards; progress and the busy pointer.
TEST(Fensterdialoge, ABoxReleasesTheKeepOnTopWindowAndProgressShowsADialog)
{
    app();
    Ui::einrichten();
    ASSERT_FALSE(Benutzer::ersetzt());
    QWidget fenster;
    fenster.resize(300, 200);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(Ui::obenHalten(&fenster, true, true));
    QApplication::setActiveWindow(&fenster);
    ASSERT_EQ(QApplication::activeWindow(), &fenster);

    bool obenWaehrend = true;
    QString gezeigt;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            obenWaehrend = fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            gezeigt = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    schliessen.start(10);
    EXPECT_EQ(Benutzer::fragen(QStringLiteral("Wirklich?"), Benutzer::JaNein), Benutzer::ErgNein);
    schliessen.stop();
    EXPECT_EQ(gezeigt, QStringLiteral("Wirklich?"));
    EXPECT_FALSE(obenWaehrend);
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Ui::obenHalten(&fenster, false, false);

    Benutzer::fortschritt(QStringLiteral("Lauf"), 30);
    auto* d = fenster.window()->findChild<QProgressDialog*>();
    if (!d)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((d = qobject_cast<QProgressDialog*>(w)))
                break;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->value(), 30);
    EXPECT_EQ(d->labelText(), QStringLiteral("Lauf"));
    QPointer<QProgressDialog> weg(d);
    Benutzer::fortschritt(QString(), -1);
    EXPECT_TRUE(weg.isNull());

    {
        Benutzer::Beschaeftigt b;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A box asked from an open modal dialog belongs to that dialog, not to the main window, so the
// dialog stays in front of the main window while the box shows; without a dialog, the main window.
TEST(Fensterdialoge, ABoxBelongsToTheModalDialogThatAsks)
{
    app();
    Ui::einrichten();
    ASSERT_FALSE(Benutzer::ersetzt());
    QWidget haupt;
    haupt.resize(400, 300);
    haupt.show();
    Ui::setHauptfenster(&haupt);
    QApplication::setActiveWindow(&haupt);

    QWidget* eltern = nullptr;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            eltern = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        }
    });
    schliessen.start(10);
    Benutzer::melden(QStringLiteral("ohne Dialog"));
    EXPECT_EQ(eltern, &haupt);

    QDialog dialog(&haupt);
    dialog.setModal(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    eltern = nullptr;
    Benutzer::melden(QStringLiteral("aus dem Dialog"));
    EXPECT_EQ(eltern, &dialog);
    EXPECT_EQ(Ui::boxEltern(), &dialog);
    schliessen.stop();
    dialog.hide();
    Ui::setHauptfenster(nullptr);
}

// Another program's window is active (a second satellite kept on top): a box of this program still
// belongs to this program's window, the one kept on top, and itself stands above every window, so
// that the other program's window kept on top does not hide it.
TEST(Fensterdialoge, ABoxWithoutAnActiveWindowStandsAboveItsOwnProgramsWindow)
{
    app();
    Ui::einrichten();
    ASSERT_FALSE(Benutzer::ersetzt());
    QWidget nebenbei;
    nebenbei.resize(200, 100);
    nebenbei.show();
    QWidget fenster;
    fenster.resize(300, 200);
    fenster.show();
    ASSERT_TRUE(Ui::obenHalten(&fenster, true, false));
    QApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    QWidget* eltern = nullptr;
    bool oben = false;
    bool uebergeordnet = false;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                eltern = box->parentWidget();
                oben = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                uebergeordnet = box->windowHandle() && box->windowHandle()->transientParent() == fenster.windowHandle();
                box->button(QMessageBox::Ok)->click();
            }
    });
    schliessen.start(10);
    Benutzer::melden(QStringLiteral("Nachricht"));
    schliessen.stop();
    EXPECT_EQ(eltern, &fenster);
    EXPECT_TRUE(oben);
    EXPECT_TRUE(uebergeordnet);
    // The window is kept on top again afterwards.
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Ui::obenHalten(&fenster, false, false);
}

// Assistive tools read every control's name: a toolbar button by its tool tip, not its internal
// key; an icon button by its tool tip; a field by its label (anywhere in the window), else its
// tool tip; a caption or a name given stays; a later tool tip follows.
TEST(Bedienhilfe, ControlsAreNamedFromTheirTextsNotTheirKeys)
{
    app();
    Ui::Bedienhilfe_einrichten();
    QWidget fenster;
    auto* lay = new QVBoxLayout(&fenster);
    auto* leiste = new Ui::Werkzeugleiste;
    lay->addWidget(leiste);
    QToolButton* save = leiste->knopfHinzufuegen(QStringLiteral("save"), QIcon(), QStringLiteral("save"));
    leiste->setTooltip(QStringLiteral("save"), QStringLiteral("&Speichern"));
    auto* symbol = new QPushButton;
    symbol->setToolTip(QStringLiteral("Ort wählen"));
    auto* beschriftet = new QPushButton(QStringLiteral("&Suchen"));
    beschriftet->setToolTip(QStringLiteral("Sucht"));
    auto* innen = new QWidget;
    auto* ca = new QLineEdit(innen);
    ca->setToolTip(QStringLiteral("circa"));
    auto* ort = new QLineEdit;
    auto* ortLabel = new QLabel(QStringLiteral("O&rt:"));
    ortLabel->setBuddy(ort);
    auto* gesetzt = new QLineEdit;
    gesetzt->setAccessibleName(QStringLiteral("eigen"));
    gesetzt->setToolTip(QStringLiteral("Tipp"));
    auto* liste = new QComboBox;
    liste->setEditable(true);
    liste->setToolTip(QStringLiteral("Grund"));
    for (QWidget* w : std::initializer_list<QWidget*>{symbol, beschriftet, innen, ortLabel, ort, gesetzt, liste})
        lay->addWidget(w);
    fenster.show();
    QCoreApplication::processEvents();

    const auto name = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(save), QStringLiteral("Speichern"));
    EXPECT_EQ(name(symbol), QStringLiteral("Ort wählen"));
    EXPECT_EQ(name(beschriftet), QStringLiteral("Suchen"));
    EXPECT_EQ(name(ca), QStringLiteral("circa"));
    EXPECT_EQ(name(ort), QStringLiteral("Ort:"));
    EXPECT_EQ(name(gesetzt), QStringLiteral("eigen"));
    EXPECT_EQ(liste->accessibleName(), QStringLiteral("Grund"));  // a combo box shows its text as its name
    EXPECT_EQ(name(liste->lineEdit()), QStringLiteral("Grund"));
    // A tool tip set later (a language switch) renames the button.
    leiste->setTooltip(QStringLiteral("save"), QStringLiteral("Save"));
    EXPECT_EQ(name(save), QStringLiteral("Save"));
}

TEST(Fenster, WindowsOnTopAndBalloon)
{
    app();
    QWidget fenster;
    fenster.resize(300, 200);
    auto* ballon = new QLabel(&fenster);
    ballon->setObjectName("ballonhelp");
    ballon->hide();
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_EQ(QApplication::activeWindow(), &fenster);

    EXPECT_TRUE(Ui::Fenster_oben_halten(&fenster, -1, 0));
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(Ui::Fenster_oben_halten(&fenster, 1, 0));  // switch off: nothing
    EXPECT_TRUE(Ui::Fenster_oben_halten(&fenster, 0, 0));
    EXPECT_FALSE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Ui::setObenHaltenSchalter(1);
    EXPECT_TRUE(Ui::Fenster_oben_halten(&fenster, 1, 0));
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Ui::setObenHaltenSchalter(0);
    EXPECT_FALSE(Ui::Fenster_oben_halten(nullptr, -1, -1));
    QApplication::setActiveWindow(&fenster);

    Programm::zustand().kurzhilfe = 1;
    Ui::Ballonhilfe_zeigen(&fenster, "Quelle", 15 * 20, 15 * 30);
    EXPECT_TRUE(ballon->isVisible());
    EXPECT_EQ(ballon->text(), " Quelle ");
    EXPECT_EQ(ballon->pos(), QPoint(20, 30));
    Ui::Ballonhilfe_zeigen(&fenster, "", -1, -1);
    EXPECT_TRUE(ballon->isVisible());  // first empty call only remembers
    Ui::Ballonhilfe_zeigen(&fenster, "", -1, -1);
    EXPECT_FALSE(ballon->isVisible());

    // Kept inside the window's width.
    Ui::Ballonhilfe_zeigen(&fenster, "Ein langer Hinweis", 15 * 290, 0);
    EXPECT_TRUE(ballon->isVisible());
    EXPECT_EQ(ballon->x(), fenster.width() - ballon->width() - 7);  // 100 twips at 15 twips per pixel

    ballon->hide();
    Programm::zustand().kurzhilfe = 0;
    Ui::Ballonhilfe_zeigen(&fenster, "Anderes", 0, 0);
    EXPECT_FALSE(ballon->isVisible());
    Programm::zustand().kurzhilfe = 1;
}

}  // namespace

// The masked date box as the user types into it: into the empty box a date is taken as typed;
// into a date digits fill the free places around the fixed dashes, Backspace and Delete put the
// "_" back, a selection is cleared first; every keystroke counts as the user's edit.
TEST(Datumsbox, TypingFillsTheMaskAndKeepsItsShape)
{
    app();
    struct Fall {
        const char* anfang;
        int cursor;
        const char* tasten;
        const char* text;
    } const faelle[] = {
        // Into the empty box: a date as typed, read when the box is left (below).
        {"__-__-____", 0, "12031950", "12031950"},
        {"__-__-____", 10, "1905", "1905"},  // a click right of the empty box's text
        {"__-__-____", 0, "3.4.1901", "3.4.1901"},
        {"__-__-____", 0, "ABT 1905", "ABT 1905"},
        // Into a date: the mask is filled from the cursor on.
        {"15-06-1870", 2, "07", "15-07-1870"},
        {"15-06-1870", 0, "0307", "03-07-1870"},
        {"__-__-1870", 0, "1", "1_-__-1870"},
    };
    for (const Fall& f : faelle) {
        QLineEdit* e = Ui::Datumsbox(QStringLiteral("d"));
        e->setText(QString::fromLatin1(f.anfang));
        e->setCursorPosition(f.cursor);
        QSignalSpy bearbeitet(e, &QLineEdit::textEdited);
        QTest::keyClicks(e, QString::fromLatin1(f.tasten));
        EXPECT_EQ(e->text().toStdString(), f.text) << f.tasten;
        EXPECT_TRUE(e->isModified()) << f.tasten;
        EXPECT_GT(bearbeitet.count(), 0) << f.tasten;
        delete e;
    }

    QLineEdit* e = Ui::Datumsbox(QStringLiteral("d"));
    e->setText(QStringLiteral("12-03-1950"));
    e->setCursorPosition(6);
    QTest::keyClick(e, Qt::Key_Backspace);  // over the dash onto the month's last digit
    EXPECT_EQ(e->text(), QStringLiteral("12-0_-1950"));
    EXPECT_EQ(e->cursorPosition(), 4);
    e->setCursorPosition(5);
    QTest::keyClick(e, Qt::Key_Delete);  // the dash is passed over
    EXPECT_EQ(e->text(), QStringLiteral("12-0_-_950"));
    e->setSelection(0, 5);
    QTest::keyClicks(e, QStringLiteral("9"));
    EXPECT_EQ(e->text(), QStringLiteral("9_-__-_950"));
    // Another shape is edited as usual.
    e->setText(QString());
    QTest::keyClicks(e, QStringLiteral("abc"));
    EXPECT_EQ(e->text(), QStringLiteral("abc"));
    delete e;
}

// A date typed into a date box is read through the one reading on Return: a year stays a year,
// a word before the date goes into the box's qualifier box (a filter's box has none and keeps the
// date); Ctrl+A lets the user type over a date. A date the columns cannot hold shows a real error
// box, the box keeps its text and Return goes no further.
TEST(Datumsbox, TypedDatesAreReadThroughTheOneReading)
{
    app();
    QWidget fenster;
    auto* ca = new QLineEdit(&fenster);
    QLineEdit* mit = Ui::Datumsbox(QStringLiteral("mit"));
    QLineEdit* ohne = Ui::Datumsbox(QStringLiteral("ohne"));
    mit->setParent(&fenster);
    ohne->setParent(&fenster);
    Ui::Qualifizierungsbox_setzen(mit, ca);
    auto faelle = testhilfe::Getippte_Daten();
    faelle.push_back({"12031950", true, QDate(1950, 3, 12), "__________", "      ", {}});
    for (const testhilfe::Getipptes& fall : faelle)
        for (QLineEdit* box : {mit, ohne}) {
            SCOPED_TRACE(std::string(fall.getippt) + " " + box->objectName().toStdString());
            ca->clear();
            box->setText(QStringLiteral("01-01-1800"));  // typed over with Ctrl+A
            QSignalSpy eingabe(box, &QLineEdit::returnPressed);
            testhilfe::EchteBoxen boxen({QMessageBox::Ok});
            testhilfe::Getipptes ohne_verlassen = fall;
            ohne_verlassen.verlassen = false;
            testhilfe::eintippen(box, ohne_verlassen);
            QTest::keyClick(box, Qt::Key_Return);
            if (!fall.maske) {
                EXPECT_EQ(boxen.texte.size(), 1);
                EXPECT_EQ(boxen.symbole, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
                EXPECT_EQ(eingabe.count(), 0);
                EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
                continue;
            }
            EXPECT_TRUE(boxen.texte.isEmpty());
            EXPECT_EQ(eingabe.count(), 1);
            const auto gelesen = ZIVIR1::Datumsbox_lesen(box->text());
            ASSERT_TRUE(gelesen) << box->text().toStdString();
            EXPECT_EQ(box->text().size(), 10);
            testhilfe::gespeichert_pruefen(fall, gelesen->first, gelesen->second,
                                           box == mit ? ca->text() : QString::fromLatin1(fall.ca));
            if (box == ohne) {
                EXPECT_TRUE(ca->text().isEmpty());
            }
        }
}

static QImage einfarbig(QSize groesse, Qt::GlobalColor farbe)
{
    return testhilfe::einfarbig(groesse, farbe, QImage::Format_ARGB32);
}

// Icons read when drawn give the pictures the plain icons give; what cannot be read draws the
// replacement or nothing, and no file gives no icon.
TEST(Bilder, IconsReadWhenDrawnLookAsTheFileOrDataLook)
{
    app();
    QTemporaryDir dir;
    const QImage rot = einfarbig(QSize(16, 16), Qt::red);
    const QString datei = dir.filePath(QStringLiteral("rot.png"));
    ASSERT_TRUE(rot.save(datei));
    QFile kaputt(dir.filePath(QStringLiteral("kaputt.ico")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    const QByteArray png = testhilfe::png(rot);
    const QIcon ersatz(QPixmap::fromImage(einfarbig(QSize(16, 16), Qt::blue)));
    const auto farbe = [](const QIcon& i) { return i.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8); };

    const QIcon ausDatei = Ui::spaetesIcon(datei);
    EXPECT_FALSE(ausDatei.isNull());
    EXPECT_EQ(farbe(ausDatei), farbe(QIcon(datei)));
    EXPECT_EQ(farbe(ausDatei), QColor(Qt::red));
    EXPECT_EQ(ausDatei.availableSizes(), QIcon(datei).availableSizes());
    EXPECT_EQ(farbe(Ui::spaetesIcon(png, ersatz)), QColor(Qt::red));
    EXPECT_EQ(farbe(Ui::spaetesIcon(QByteArray("kein Bild"), ersatz)), QColor(Qt::blue));
    EXPECT_EQ(farbe(Ui::spaetesIcon(QByteArray(), ersatz)), QColor(Qt::blue));
    EXPECT_TRUE(Ui::spaetesIcon(dir.filePath(QStringLiteral("fehlt.png"))).isNull());
    const QIcon unlesbar = Ui::spaetesIcon(kaputt.fileName());
    EXPECT_TRUE(unlesbar.pixmap(QSize(16, 16)).isNull());
    EXPECT_EQ(unlesbar.isNull(), QIcon(kaputt.fileName()).isNull());
    EXPECT_FALSE(Ui::spaetesIcon(QStyle::SP_ArrowUp).pixmap(QSize(16, 16)).isNull());
    // A copy drawn in a disabled state is the plain icon's disabled picture.
    EXPECT_EQ(ausDatei.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
              QIcon(datei).pixmap(QSize(16, 16), QIcon::Disabled).toImage());
}

// Pictures read beside the start: the first file that can be read, none when none can.
TEST(Bilder, PicturesReadBesideTheStartTakeTheFirstReadableFile)
{
    app();
    QTemporaryDir dir;
    const QString gruen = dir.filePath(QStringLiteral("a.png")), rot = dir.filePath(QStringLiteral("b.gif"));
    ASSERT_TRUE(einfarbig(QSize(3, 2), Qt::green).save(gruen));
    ASSERT_TRUE(einfarbig(QSize(2, 2), Qt::red).save(rot, "PNG"));  // a name that does not say its kind
    QFile kaputt(dir.filePath(QStringLiteral("kaputt.jpg")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly) && kaputt.write("kein Bild") > 0);
    kaputt.close();
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.jpg"));
    struct Fall {
        QStringList dateien;
        QColor farbe;  // invalid: no picture
    } faelle[] = {{{gruen, rot}, Qt::green},
                  {{fehlt, rot}, Qt::red},
                  {{kaputt.fileName(), gruen}, Qt::green},
                  {{fehlt, kaputt.fileName()}, QColor()},
                  {{}, QColor()}};
    for (const Fall& f : faelle) {
        const QImage bild = Ui::bild_vorlesen(f.dateien).get();
        EXPECT_EQ(bild.isNull(), !f.farbe.isValid()) << f.dateien.join(u' ').toStdString();
        if (!bild.isNull()) {
            EXPECT_EQ(bild.pixelColor(0, 0), f.farbe);
        }
    }
    Ui::schriften_vorladen().get();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    Ui::Hintergrundflaeche f;
    EXPECT_TRUE(f.setBild(Ui::bild_vorlesen({gruen}).get()));
    EXPECT_FALSE(f.setBild(QImage()));
    EXPECT_FALSE(f.hatBild());
}

// The background picture covers the whole area at every size.
TEST(Bilder, TheBackgroundPictureIsStretchedOverTheArea)
{
    app();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("hg.png"));
    ASSERT_TRUE(einfarbig(QSize(4, 2), Qt::green).save(datei));
    Ui::Hintergrundflaeche f;
    ASSERT_TRUE(f.setBild(datei));
    for (const QSize groesse : {QSize(300, 200), QSize(640, 120)}) {
        f.resize(groesse);
        const QImage aufnahme = f.viewport()->grab().toImage();
        const QSize v = f.viewport()->size();
        for (const QPoint p : {QPoint(1, 1), QPoint(v.width() - 2, v.height() - 2), QPoint(v.width() / 2, v.height() / 2)})
            EXPECT_EQ(aufnahme.pixelColor(p), QColor(Qt::green)) << groesse.width() << " " << p.x() << "," << p.y();
    }
    EXPECT_FALSE(f.setBild(dir.filePath(QStringLiteral("fehlt.jpg"))));
    const QImage leer = f.viewport()->grab().toImage();
    EXPECT_NE(leer.pixelColor(5, 5), QColor(Qt::green));
}

namespace {

// A button turned into a split button at once shows the room for its arrow, and loses it when turned back.
TEST(Werkzeugleiste, ASplitButtonShowsItsArrowWithoutHover)
{
    app();
    QWidget fenster;
    auto* l = new QVBoxLayout(&fenster);
    auto* leiste = new Ui::Werkzeugleiste;
    l->addWidget(leiste);
    QPixmap bild(16, 16);
    bild.fill(Qt::blue);
    leiste->knopfHinzufuegen(QStringLiteral("neu"), QIcon(bild), QStringLiteral("Neu"));
    leiste->knopfHinzufuegen(QStringLiteral("loeschen"), QIcon(bild), QStringLiteral("L\u00f6schen"));
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QToolButton* neu = leiste->knopf(QStringLiteral("neu"));
    const int einfach = neu->width();
    const struct {
        int stil;
        QToolButton::ToolButtonPopupMode art;
    } schritte[] = {{5, QToolButton::MenuButtonPopup}, {2, QToolButton::DelayedPopup}};
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.stil);
        leiste->setStil(QStringLiteral("neu"), s.stil);
        if (s.stil == 5)
            leiste->listeHinzufuegen(QStringLiteral("neu"), QStringLiteral("Vater"), QStringLiteral("Vater"));
        QTest::qWait(50);
        EXPECT_EQ(neu->popupMode(), s.art);
        EXPECT_EQ(neu->width(), neu->sizeHint().width());
        if (s.stil == 5)
            EXPECT_GT(neu->width(), einfach);
        else
            EXPECT_EQ(neu->width(), einfach);
    }
}

}  // namespace

namespace {

// The file dialog opens wide enough to show its size, type and date columns whole, beside the name.
TEST(Dateidialog, OpensWideEnoughForItsColumns)
{
    app();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile f(ordner.filePath(QStringLiteral("Stammbaum der Familie Ammerbach.KD")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(liste);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount(liste->rootIndex()) > 0; }, 3000));
        QTest::qWait(100);
        const QModelIndex zeile = liste->model()->index(0, 0, liste->rootIndex());
        ASSERT_TRUE(zeile.isValid());
        int summe = 0;
        for (int c = 0; c < liste->header()->count(); ++c) {
            const QString text = liste->model()->index(0, c, liste->rootIndex()).data().toString();
            const QString kopf = liste->model()->headerData(c, Qt::Horizontal).toString();
            if (c > 0) {  // the name may be elided, the other columns not
                EXPECT_GE(liste->columnWidth(c), liste->fontMetrics().horizontalAdvance(text)) << c << text.toStdString();
            }
            EXPECT_GE(liste->columnWidth(c), liste->fontMetrics().horizontalAdvance(kopf)) << kopf.toStdString();
            summe += liste->columnWidth(c);
        }
        EXPECT_LE(summe, liste->viewport()->width());
        geprueft = true;
        d->reject();
    });
    EXPECT_FALSE(Ui::dateiWaehlen(QStringLiteral("Datenbank"), QStringLiteral("Datenbank (*.KD)|*.KD"),
                                  ordner.path() + QLatin1Char('/'), false));
    EXPECT_TRUE(geprueft);
}

}  // namespace
