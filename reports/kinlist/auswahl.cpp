/*
 * Runs the window of the list report: its pages collect texts, a picture, a start person, sorting
 * and event kinds, and printing turns them into one order. The current row of the upper person
 * list is the start person; choosing one marks persons in the database, and the lower list shows
 * those marked. Opening a template saves the one in use, reloads the event kinds, resets texts and
 * options and then fills them from the file or from the program's settings. The order matters,
 * since the reset builds the kind list from the kinds just loaded. Closing writes the template and
 * the last choices back.
 */
#include "auswahl.h"
#include "kurzpanel.h"

#include "markieren.h"
#include "personen.h"
#include "vorlage.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/fenster.h"
#include "reportframe/initform.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/filterpaar.h"
#include "ui/rtf_leiste.h"
#include "print/control.h"
#include "ui/richtextbox.h"
#include "ui/steuerelemente.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QApplication>
#include <QPainter>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include "ui/ui.h"
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kinlist {

namespace {

using Sprachemodul::T;

// Divides the measures kept in twips: the window's 9705 by 7095 becomes 647 by 473 pixels.
constexpr int Px = 15;  // twips per pixel

}  // namespace

Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Modul::Berichtsfenster(Kinlist::iniDatei(eigenerOrdner), Kinlist::bericht(), offen, parent), ordner_(eigenerOrdner),
      offen_(offen)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(T(851));
    setFixedSize(9705 / Px, 7095 / Px);
    // Creates the controls, so it has to come before everything below that fills or reads them.
    aufbauen();
    // The Font buttons use the frame's shared font dialog; they need no printer here.
    Ui::setSchriftdialog([this](const Ui::Schriftwahl& v) { return schriftdialog(v); });
    // Follows setSchriftdialog, whose function captures this window; the destructor takes that
    // function back.
    schriftOhneDrucker();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    position_laden();
    // Filled here once, as vorlageclear leaves this box alone. vorlageoeffnen takes a template's
    // level only if it is a row of this box, so the box must be full before a template is read.
    levelliste(Chroniklevel);
    // T(891) is the name vorlageoeffnen takes for "no template": person, introduction and picture
    // then come from the program's settings.
    vorlageoeffnen(T(891));
    Tabulator->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
}

Auswahl::~Auswahl()
{
    // The function set in the constructor holds a pointer to this window; left in place, a Font
    // button used later would call into a destroyed object.
    Ui::setSchriftdialog({});
}

// ---- building the window -------------------------------------------------------------------------

void Auswahl::aufbauen()
{
    menues_anlegen([this] { filterReset(false); });
    loeschen = vorlagenleiste({829, 830, 831}, [this](const QString& k) { menuVorlage(k); });

    QWidget* mitte = new QWidget(this);
    auto* lay = new QVBoxLayout(mitte);
    Tabulator = new QTabWidget(mitte);
    Tabulator->addTab(seiteTitel(), T(860));
    Tabulator->addTab(seitePersonen(), T(68));
    Tabulator->addTab(seiteSchluss(), T(808));
    Tabulator->addTab(seiteOptionen(), T(875));
    lay->addWidget(Tabulator);
    setCentralWidget(mitte);

    fortschritt_anlegen(this, QSize(360, 120), QFrame::Box, QFrame::Plain);
    // A child of the window itself and in no layout, so that liste_klick can centre it above the
    // pages while persons are being marked.
    Drucklisteinfo = new QLabel(this);
    Drucklisteinfo->setFrameShape(QFrame::Box);
    Drucklisteinfo->setAutoFillBackground(true);
    Drucklisteinfo->setAlignment(Qt::AlignCenter);
    Drucklisteinfo->resize(360, 40);
    Drucklisteinfo->hide();

    // The controls' names, by which tests find them.
    benennen({{Tabulator, "Tabulator"},
              {Personenselect, "Personenselect"},
              {Kopfzeile, "Kopfzeile"},
              {Listentitel, "Listentitel"},
              {Fusszeile, "Fusszeile"},
              {Presse, "Presse"},
              {bild, "bild"},
              {nachsoundex, "nachsoundex"},
              {Filtermarker, "Filtermarker"},
              {farbicons, "farbicons"},
              {Anmerkungen, "Anmerkungen"},
              {Sortierfolge, "Sortierfolge"},
              {Nummerierung, "Nummerierung"},
              {EAusgabeart, "EAusgabeart"},
              {Chroniklevel, "Chroniklevel"},
              {Ereignisarten, "Ereignisarten"},
              {Drucklisteinfo, "Drucklisteinfo"}});
    benennen(Listenart, "Listenart");
    benennen(RTFtextFeld, "RTFtextFeld");
    benennen(liste, "liste");
    benennen(Datumfilter, "Datumfilter");

    statusleiste_anlegen();
}

QWidget* Auswahl::seiteTitel()
{
    auto* s = new QWidget;
    Personenselect = new Kurzpanel(s);
    Personenselect->setFrameShape(QFrame::Panel);
    Personenselect->setGeometry(8, 8, 400, 24);
    Listenart[0] = new QRadioButton(T(871), s);
    Listenart[1] = new QRadioButton(T(872), s);
    Listenart[0]->setGeometry(8, 36, 200, 22);
    Listenart[1]->setGeometry(210, 36, 200, 22);
    for (int i = 0; i < 2; ++i)
        connect(Listenart[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // toggled comes from the button going off as well as from the one going on. Only the
            // latter counts, so that one change of the list kind marks the persons once.
            if (an)
                listenartGewaehlt(i);
        });
    auto* lk = new QLabel(T(812), s);
    lk->setGeometry(8, 64, 100, 20);
    Kopfzeile = new QLineEdit(s);
    Kopfzeile->setGeometry(110, 64, 298, 22);
    Kopfzeile->setToolTip(T(813));
    auto* lt = new QLabel(T(860), s);
    lt->setGeometry(8, 90, 100, 20);
    Listentitel = new QLineEdit(s);
    Listentitel->setGeometry(110, 90, 298, 22);
    Listentitel->setToolTip(T(802));
    auto* le = new QLabel(T(861), s);
    le->setGeometry(8, 118, 200, 20);
    formatleiste(0, s);
    Toolbar[0]->setGeometry(8, 138, 400, 26);
    RTFtextFeld[0]->setGeometry(8, 166, 600, 150);
    RTFtextFeld[0]->setToolTip(T(803));
    bild = new QLabel(s);
    // 417, 28 and 173 by 115 in pixels. bildanzeigen scales to the same 2595 by 1725 twips, so the
    // two places must change together.
    bild->setGeometry(6255 / Px, 420 / Px, 2595 / Px, 1725 / Px);
    bild->setAlignment(Qt::AlignCenter);
    bild->setFrameShape(QFrame::Box);
    auto* plus = new QPushButton(QStringLiteral("+"), s);
    plus->setObjectName(QStringLiteral("BildOeffnen"));
    plus->setToolTip(T(815));
    plus->setGeometry(6255 / Px + 2595 / Px + 4, 420 / Px, 20, 20);
    connect(plus, &QPushButton::clicked, this, &Auswahl::bildWaehlen);
    return s;
}

QWidget* Auswahl::seitePersonen()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    auto* z1 = new QHBoxLayout;
    Presse = new QLineEdit(s);
    Presse->setToolTip(T(103));
    connect(Presse, &QLineEdit::returnPressed, this, &Auswahl::Filtern);
    auto* reset = new QToolButton(s);
    reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    reset->setToolTip(T(110));
    connect(reset, &QToolButton::clicked, this, [this] { filterReset(true); });
    nachsoundex = new QCheckBox(T(121), s);
    nachsoundex->setToolTip(T(122));
    Filtermarker = new QCheckBox(T(123), s);
    Filtermarker->setToolTip(T(124));
    z1->addWidget(Presse, 1);
    z1->addWidget(reset);
    z1->addWidget(nachsoundex);
    z1->addWidget(Filtermarker);
    lay->addLayout(z1);
    auto* z2 = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(i));
        Presse_Datum[i]->setParent(s);
        Presse_Datum[i]->setToolTip(T(104));
        Presse_Datum[i]->setAccessibleName(T(62) + QStringLiteral(" (%1)").arg(i + 1));
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datumEnter(i); });
        z2->addWidget(Presse_Datum[i]);
    }
    for (int i = 0; i < 3; ++i) {
        Datumfilter[i] = new QCheckBox(QStringList{QStringLiteral("*"), QStringLiteral("+"), QStringLiteral("~")}[i], s);
        Datumfilter[i]->setToolTip(T(105 + i));
        z2->addWidget(Datumfilter[i]);
    }
    // Each sex box on its own: with both checked nobody passes (see personen).
    auto* geschlechter = new Ui::Filterpaar(QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("geschlechtfilter"),
                                            Ui::Filterpaar::Regel::Frei, this);
    for (int i = 0; i < 2; ++i) {
        geschlechtfilter[i] = geschlechter->box(i);
        geschlechtfilter[i]->setToolTip(T(i == 0 ? 108 : 111));
        z2->addWidget(geschlechtfilter[i]);
    }
    lay->addLayout(z2);
    // Connected to the pair, not to the boxes, whose states Filtern reads for itself.
    connect(geschlechter, &Ui::Filterpaar::geklickt, this, &Auswahl::Filtern);
    // clicked comes from the user only, not from setChecked. filterReset can therefore clear all
    // the boxes and still run the filter just once.
    for (QCheckBox* c : {nachsoundex, Filtermarker, Datumfilter[0], Datumfilter[1], Datumfilter[2]})
        connect(c, &QCheckBox::clicked, this, &Auswahl::Filtern);
    for (int i = 0; i < 2; ++i) {
        liste[i] = new QListWidget(s);
        liste[i]->setFont(QFont(QStringLiteral("Courier New"), 9));
        lay->addWidget(liste[i], i == 0 ? 3 : 2);
    }
    // Only the upper list reacts, and only to a click: a row set by code, as in vorlageoeffnen,
    // sends no itemClicked, so that method calls liste_klick itself.
    connect(liste[0], &QListWidget::itemClicked, this, [this] { person_gewaehlt(); });
    return s;
}

QWidget* Auswahl::seiteSchluss()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(new QLabel(T(808), s));
    formatleiste(1, s);
    lay->addWidget(Toolbar[1]);
    RTFtextFeld[1]->setToolTip(T(808));
    lay->addWidget(RTFtextFeld[1], 2);
    auto* f = new QFormLayout;
    Fusszeile = new QLineEdit(s);
    Fusszeile->setToolTip(T(813));
    f->addRow(T(821), Fusszeile);
    Anmerkungen = new QPlainTextEdit(s);
    Anmerkungen->setToolTip(T(823));
    f->addRow(T(822), Anmerkungen);
    lay->addLayout(f, 1);
    return s;
}

QWidget* Auswahl::seiteOptionen()
{
    auto* s = new QWidget;
    auto* lay = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* gs = new QGroupBox(T(875), s);
    auto* gsl = new QVBoxLayout(gs);
    gsl->addWidget(new QLabel(T(876), gs));
    Sortierfolge = new QComboBox(gs);
    gsl->addWidget(Sortierfolge);
    // The signal also comes when a first item is added to the empty box, which is why vorlageclear
    // blocks it while filling.
    connect(Sortierfolge, &QComboBox::currentIndexChanged, this, [this] { sortierfolgeGewaehlt(); });
    links->addWidget(gs);
    auto* gn = new QGroupBox(T(880), s);
    auto* gnl = new QVBoxLayout(gn);
    gnl->addWidget(new QLabel(T(881), gn));
    Nummerierung = new QComboBox(gn);
    Nummerierung->setFont(QFont(QStringLiteral("Courier New"), 8));
    gnl->addWidget(Nummerierung);
    links->addWidget(gn);
    links->addWidget(new QLabel(T(877), s));
    EAusgabeart = new QComboBox(s);
    links->addWidget(EAusgabeart);
    Chroniklevel = new QComboBox(s);
    links->addWidget(Chroniklevel);
    links->addStretch();
    lay->addLayout(links, 1);
    auto* ge = new QGroupBox(T(419), s);
    auto* gel = new QVBoxLayout(ge);
    Ereignisarten = new QListWidget(ge);
    // The user may drag the rows into another order; gewaehlteArten returns the ticked kinds in
    // that order to the template and to the print run.
    Ereignisarten->setDragDropMode(QAbstractItemView::InternalMove);
    gel->addWidget(Ereignisarten);
    farbicons = new QCheckBox(T(878), ge);
    // Loads the kinds again for the box's new state. Only arten_ and lauf_.arten are replaced; the
    // rows of Ereignisarten keep their ticks and their order.
    connect(farbicons, &QCheckBox::clicked, this, [this] {
        Modul::allgemein().farbigeIcons = farbicons->isChecked();
        Modul::allgemein().ereignis_art_laden(offen_);
        artenLaden();
    });
    gel->addWidget(farbicons);
    auto* hinweis = new QLabel(T(882), ge);
    hinweis->setWordWrap(true);
    gel->addWidget(hinweis);
    lay->addWidget(ge, 1);
    return s;
}

// Creates toolbar and text box number i as a pair: 0 is the introduction, 1 the closing text. The
// page must call it before it places or labels either of them. A changed selection updates the
// buttons, and a button acts on the box of its own pair.
void Auswahl::formatleiste(int i, QWidget* seite)
{
    Toolbar[i] = new Ui::RTF_Leiste(seite);
    Toolbar[i]->setObjectName(QStringLiteral("Toolbar%1").arg(i));
    RTFtextFeld[i] = new rtf::RichTextBox(seite);
    RTFtextFeld[i]->setBulletIndent(300);
    rtf::RichTextBox* box = RTFtextFeld[i];
    Ui::RTF_Leiste* leiste = Toolbar[i];
    connect(box, &rtf::RichTextBox::selChange, leiste, [box, leiste] { Ui::RTF_Leiste_anzeigen(*box, *leiste); });
    connect(leiste, &Ui::RTF_Leiste::knopfGeklickt, box, [this, i, box, leiste](const QString& k) {
        // Has to be set before the click is handled: the Font button ends up in schriftdialog,
        // which is not told the box and finds it through this number.
        schriftfeld_ = i;
        Ui::RTF_Leiste_Klick(*box, *leiste, k);
        // After the font dialog the buttons follow the selection's new format.
        if (k == QLatin1String("Font"))
            Ui::RTF_Leiste_anzeigen(*box, *leiste);
    });
    Ui::RTF_Leiste_anzeigen(*box, *leiste);
}

// The Font button's dialog: the shared font dialog of the frame, preset with what the selection has
// throughout; a value that is mixed keeps what the dialog showed at its last use.
std::optional<Ui::Schriftwahl> Auswahl::schriftdialog(const Ui::Schriftwahl& vorgabe)
{
    // Works on the box whose toolbar was clicked last. The selection's values go into the frame's
    // own structure, and the answer is turned back into the toolbar's.
    const rtf::RichTextBox& box = *RTFtextFeld[schriftfeld_];
    const Ui::Schriftwahl alt = letzteSchrift_.value_or(vorgabe);
    Modul::Schriftwahl v;
    v.name = box.selFontName().value_or(alt.name);
    v.groesse = box.selFontSize().value_or(alt.groesse);
    v.fett = box.selBold().value_or(alt.fett);
    v.kursiv = box.selItalic().value_or(alt.kursiv);
    v.durchgestrichen = box.selStrikeThru().value_or(alt.durchgestrichen);
    v.unterstrichen = box.selUnderline().value_or(alt.unterstrichen);
    const QColor c = box.selColor().value_or(alt.farbe);
    // Red goes into the lowest byte, green into the second, blue into the third: red 255, green
    // 128, blue 0 gives 255 + 128 * 256 = 33023. The line that fills r.farbe takes it apart in the
    // same order.
    v.farbe = qint64(c.red()) | qint64(c.green()) << 8 | qint64(c.blue()) << 16;
    Modul::Dialoge& d = Modul::allgemein().Dialog;
    // The standard dialogs are put in only when no font dialog is set, so one already in place is
    // kept.
    if (!d.schrift)
        Modul::standardDialoge(d, this);
    obenHalten(false);
    const std::optional<Modul::Schriftwahl> w = d.schrift(v);
    // Stands before the test for a cancelled dialog, so that both ways out switch it on again.
    obenHalten(true);
    if (!w)
        return std::nullopt;
    Ui::Schriftwahl r;
    r.name = w->name;
    r.groesse = w->groesse;
    r.fett = w->fett;
    r.kursiv = w->kursiv;
    r.unterstrichen = w->unterstrichen;
    r.durchgestrichen = w->durchgestrichen;
    r.farbe = QColor(int(w->farbe & 0xFF), int(w->farbe >> 8 & 0xFF), int(w->farbe >> 16 & 0xFF));
    // Kept only after a confirmed dialog; a cancelled one leaves the values of the last use for
    // mixed selections.
    letzteSchrift_ = r;
    return r;
}

// ---- person list -----------------------------------------------------------------------------------

void Auswahl::Filtern()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString such = Modul::suchmuster(Presse->text());
    // The search pattern goes back into the field, so that the user sees what is really being
    // searched for and the next run starts from it.
    Presse->setText(such);
    Saetze::Personenfilter::Zeile f;
    f.muster = such;
    f.soundex = nachsoundex->isChecked();
    f.maenner = geschlechtfilter[0]->isChecked();
    f.frauen = geschlechtfilter[1]->isChecked();
    f.von = Modul::datumszahl(Presse_Datum[0]->text());
    f.bis = Modul::datumszahl(Presse_Datum[1]->text());
    f.geburt = Datumfilter[0]->isChecked();
    f.tod = Datumfilter[1]->isChecked();
    f.geaendert = Datumfilter[2]->isChecked();
    f.marker = Filtermarker->isChecked();
    // listeFuellen calls the function before it returns, so the reference to the local f stays
    // valid.
    listeFuellen(liste[0], [&] { return personen(*offen_.kd, f); });
    QApplication::restoreOverrideCursor();
}

// Replaces the rows of a person list. lesen returns its whole result before the first row is made,
// so a database error leaves the list empty, not half filled. Clearing also drops the current row,
// and in the upper list the start person goes with it.
void Auswahl::listeFuellen(QListWidget* l, const std::function<std::vector<Personeneintrag>()>& lesen)
{
    l->clear();
    try {
        for (const Personeneintrag& e : lesen()) {
            auto* it = new QListWidgetItem(e.listname, l);
            // The person's number travels with the row; startperson and the search in
            // vorlageoeffnen rely on it, not on the text shown.
            it->setData(Qt::UserRole, e.nummer);
        }
    } catch (const db::Error&) {
    }
}

// Handles Enter in a date field. The text as datum_eingeben returns it goes back into the field,
// then a valid date starts the filter; an invalid one brings a message and returns the focus to
// the field, while the list stays as it was.
void Auswahl::datumEnter(int i)
{
    const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[i]->text());
    if (e.text != Presse_Datum[i]->text())
        Presse_Datum[i]->setText(e.text);
    if (e.gueltig) {
        Filtern();
        return;
    }
    meldung(T(91), QMessageBox::Ok, 0);
    Presse_Datum[i]->setFocus();
}

// Clears pattern and dates and filters again. With alles false, as from the menu, the check boxes
// keep their state and still narrow the list; with true, as from the reset button, they are
// cleared too.
void Auswahl::filterReset(bool alles)
{
    Presse->clear();
    Presse_Datum[0]->setText(Programm::Leerdatum);
    Presse_Datum[1]->setText(Programm::Leerdatum);
    if (alles)
        for (QCheckBox* c : {Datumfilter[0], Datumfilter[1], Datumfilter[2], nachsoundex, Filtermarker, geschlechtfilter[0],
                             geschlechtfilter[1]})
            c->setChecked(false);
    Filtern();
}

void Auswahl::untereListe()
{
    listeFuellen(liste[1], [this] { return markierte_personen(*offen_.kd); });
}

// Number of the person in the upper list's current row, 0 when there is none. vorlagespeichern
// writes 0 as an empty text.
qint64 Auswahl::startperson() const
{
    const QListWidgetItem* it = liste[0]->currentItem();
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

// Marks the persons that belong to the current row, for the list kind chosen, and shows the
// outcome: markieren returns the caption and possibly a message, then untereListe reads the marked
// persons back from the database. Without a current row it passes person 0. It changes
// Personenselect, so a caller that needs the old caption must read it first.
void Auswahl::liste_klick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QListWidgetItem* it = liste[0]->currentItem();
    Drucklisteinfo->move((width() - Drucklisteinfo->width()) / 2, (height() - Drucklisteinfo->height()) / 2);
    Drucklisteinfo->show();
    Drucklisteinfo->raise();
    int schritt = 0;
    const Markierung m = markieren(*offen_.kd, it ? it->data(Qt::UserRole).toLongLong() : 0, Listenart[1]->isChecked(),
                                   [this, &schritt](const QString& t) {
                                       Drucklisteinfo->setText(t);
                                       // Nothing here lets the event loop paint, so the label is
                                       // painted directly, but only at steps 50, 100, 150 and so
                                       // on, because painting at each step would slow the marking
                                       // down.
                                       if (++schritt % 50 == 0)
                                           Drucklisteinfo->repaint();
                                   });
    Personenselect->setText(m.caption);
    Personenselect->setToolTip(m.caption);  // a long name runs past the panel
    // Before the message, so that the user does not answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (m.meldung == 890)
        meldung(T(890), QMessageBox::Ok, 0);
    untereListe();
    Drucklisteinfo->hide();
    liste[0]->setFocus();
}

void Auswahl::person_gewaehlt()
{
    // A title the user has not written himself follows the person chosen.
    const QString alt = Personenselect->text();
    // Overwrites Personenselect, hence the copy in alt. If title and old caption are both "A" and
    // the new caption is "B", the title becomes "B"; a title "Our family" stays.
    liste_klick();
    if (Listentitel->text().trimmed().isEmpty() || Listentitel->text() == alt) {
        Listentitel->setText(Personenselect->text());
        Listentitel->setCursorPosition(0);
    }
}

// Marks anew for the other list kind, then offers to replace a title that differs from the new
// caption. Unlike person_gewaehlt it asks first, whether or not the title came from the old
// caption.
void Auswahl::listenartGewaehlt(int i)
{
    // A disabled button still sends toggled when code checks it. vorlageclear uses this: it
    // disables both buttons while it sets the kind, so that no marking and no question start then.
    if (!Listenart[i]->isEnabled())
        return;
    liste_klick();
    if (Listentitel->text() != Personenselect->text()) {
        if (meldung(T(889), QMessageBox::Yes | QMessageBox::No, 1) == QMessageBox::Yes)
            Listentitel->setText(Personenselect->text());
    }
}

// Fills the numbering box with the choices of the sort order and selects the first. The values
// differ from order to order (0 to 3, 100 and 101, 200 and 201), so a stored 101 is not found
// under order 2 and the first row stays selected. An order outside 0 to 2 leaves the box empty.
void Auswahl::sortierfolgeGewaehlt()
{
    Nummerierung->clear();
    switch (Sortierfolge->currentData().toInt()) {
    case 0:
        for (int i = 0; i < 4; ++i)
            Nummerierung->addItem(T(451 + i), i);
        break;
    case 1:
        Nummerierung->addItem(T(460), 100);
        Nummerierung->addItem(T(461), 101);
        break;
    case 2:
        Nummerierung->addItem(T(460), 200);
        Nummerierung->addItem(T(461), 201);
        break;
    default: break;
    }
    if (Nummerierung->count() > 0)
        Nummerierung->setCurrentIndex(0);
}

// Reads the event kinds into arten_, from which vorlageclear builds the visible list, and into
// lauf_.arten, where the print run finds them by index. Without an event database arten_ stays as
// it was; after a database error it is empty. lauf_.arten is rebuilt from it in each case.
void Auswahl::artenLaden()
{
    lauf_.arten.clear();
    try {
        if (offen_.ereignisDb)
            arten_ = arten_laden(*offen_.ereignisDb, Modul::kontext().sprache, farbicons && farbicons->isChecked());
    } catch (const db::Error&) {
        arten_.clear();
    }
    for (const Ereignisart& a : arten_)
        lauf_.arten.insert(a.index, a);
}

// Indexes of the ticked kinds from top to bottom, so the order the user dragged them into is kept.
std::vector<int> Auswahl::gewaehlteArten() const
{
    std::vector<int> v;
    for (int i = 0; i < Ereignisarten->count(); ++i)
        if (Ereignisarten->item(i)->checkState() == Qt::Checked)
            v.push_back(Ereignisarten->item(i)->data(Qt::UserRole).toInt());
    return v;
}

// ---- templates -------------------------------------------------------------------------------------

namespace {

// Selects the entry whose value is wert; an unknown value changes nothing and danach is not
// called. danach is needed because setCurrentIndex sends no signal when the row is already
// current: sort order 0 chosen again in a refilled box would otherwise leave the old numbering
// choices standing.
template <typename F>
void setzeWahl(QComboBox* c, int wert, F&& danach)
{
    const int i = c->findData(wert);
    if (i >= 0) {
        c->setCurrentIndex(i);
        danach();
    }
}

// Rebuilds the kind list from v in the order given; artenLesen is its counterpart and returns
// rows, texts and ticks in the same form. Together they let a template rearrange the list outside
// the control.
void artenZeigen(QListWidget* l, const std::vector<Artposten>& v)
{
    l->clear();
    for (const Artposten& a : v) {
        auto* it = new QListWidgetItem(a.text, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        it->setCheckState(a.an ? Qt::Checked : Qt::Unchecked);
        it->setData(Qt::UserRole, a.index);
    }
    if (l->count() > 0)
        l->setCurrentRow(0);
}

std::vector<Artposten> artenLesen(QListWidget* l)
{
    std::vector<Artposten> v;
    for (int i = 0; i < l->count(); ++i)
        v.push_back({l->item(i)->data(Qt::UserRole).toInt(), l->item(i)->text(), l->item(i)->checkState() == Qt::Checked});
    return v;
}

}  // namespace

// Writes the window's state to datei and makes it the template in use, so the next opening or
// closing saves there again. An empty name does nothing.
void Auswahl::vorlagespeichern(const QString& datei)
{
    if (datei.isEmpty())
        return;
    Vorlage v;
    v.datenbank = QDir::toNativeSeparators(offen_.pfad());
    v.person = startperson() ? QString::number(startperson()) : QString();
    v.kopfzeile = Kopfzeile->text();
    v.titel = Listentitel->text();
    v.bildpfad = bildTag;
    // An empty box is stored as an empty text, since rtf::write is meant for a document with
    // content and the reader should find nothing to show.
    v.einleitung = RTFtextFeld[0]->document()->isEmpty() ? QString() : rtf::write(*RTFtextFeld[0]->document());
    v.schluss = RTFtextFeld[1]->document()->isEmpty() ? QString() : rtf::write(*RTFtextFeld[1]->document());
    v.fusszeile = Fusszeile->text();
    v.anmerkungen = Anmerkungen->toPlainText();
    v.sortierfolge = Sortierfolge->currentData().toInt();
    v.nummerierung = Nummerierung->currentData().toInt();
    v.ausgabeart = EAusgabeart->currentData().toInt();
    // The row is stored here, not a value as for the boxes above; vorlageoeffnen checks it against
    // the number of rows.
    v.chroniklevel = Chroniklevel->currentIndex();
    v.ereignisarten = gewaehlteArten();
    vorlage_schreiben(datei, v);
    loeschen->setEnabled(true);
    vorlagedatei_ = datei;
}

// Empties the texts and picture, and resets the options to the last choices in the settings file.
// artenLaden must have run before, as the kind rows come from arten_. Since it also forgets the
// template's name, a template in use has to be saved first.
void Auswahl::vorlageclear()
{
    // Otherwise the first item added would become current and call sortierfolgeGewaehlt while the
    // box is still being filled.
    Sortierfolge->blockSignals(true);
    Sortierfolge->clear();
    for (int i = 0; i < 3; ++i)
        Sortierfolge->addItem(T(470 + i), i);
    Sortierfolge->blockSignals(false);
    EAusgabeart->clear();
    // The values run from -1 to 15, one less than the row: row 0 carries -1, row 16 carries 15.
    for (int i = 0; i <= 16; ++i)
        EAusgabeart->addItem(T(480 + i), i - 1);
    std::vector<Artposten> arten;
    for (const Ereignisart& a : arten_)
        arten.push_back({a.index, a.art, false});
    arten_zuruecksetzen(arten, [this](int k) { return ereignisart_gewaehlt(iniDatei(), k); });
    artenZeigen(Ereignisarten, arten);

    const Letzte l = letzte_lesen(iniDatei());
    // Disabled buttons make listenartGewaehlt return at once, so setting the kind does not mark
    // anyone before a start person is known.
    Listenart[0]->setEnabled(false);
    Listenart[1]->setEnabled(false);
    Listenart[l.kinlist == 1 ? 1 : 0]->setChecked(true);
    Listenart[0]->setEnabled(true);
    Listenart[1]->setEnabled(true);
    // The sort order comes before the numbering, because it decides which numberings can be found
    // at all.
    setzeWahl(Sortierfolge, l.sortierfolge, [this] { sortierfolgeGewaehlt(); });
    // Reached when the stored order is not in the list and setzeWahl did nothing; the numberings
    // of the box's current row are then filled in.
    if (Nummerierung->count() == 0)
        sortierfolgeGewaehlt();
    setzeWahl(Nummerierung, l.nummerierung, [] {});
    setzeWahl(EAusgabeart, l.ausgabeart, [] {});

    Kopfzeile->clear();
    Listentitel->clear();
    RTFtextFeld[0]->clear();
    RTFtextFeld[1]->clear();
    Fusszeile->clear();
    Anmerkungen->clear();
    bild->clear();
    bildTag.clear();
    loeschen->setEnabled(false);
    vorlagedatei_.clear();
}

// Takes start person, introduction and picture from the program's settings. Under the subtype
// Datenblattform the data sheet's person starts, otherwise the family's start person if a family
// is found. With data sheet 12 and a family starting at 30, the former gives 12 and the latter 30;
// without a family it is 12 in both cases. The family's text and picture are used whenever there
// is one.
void Auswahl::kontextUebernehmen(qint64& person)
{
    const QString ini = Modul::kontext().programmIni();
    auto lies = [&](const char* k, const char* v) {
        return INI::ini_lesen(ini, QStringLiteral("ADD-IN"), QString::fromLatin1(k), QString::fromLatin1(v));
    };
    bildTag.clear();
    const QString untertyp = lies("Untertyp", " ");
    const qint64 datenblatt = textzahl::ganz64(textzahl::val(lies("Datenblattsatz", "0")));
    const qint64 familie = textzahl::ganz64(textzahl::val(lies("Familiensatz", "0")));
    const std::optional<Familienvorgabe> fam = familienvorgabe(*offen_.kd, familie);
    // Uses fam without a test, so it may be called only where fam is known to hold a value.
    auto familieUebernehmen = [&] {
        rtf::read(fam->text, *RTFtextFeld[0]->document());
        if (fam->bilddatei) {
            QString p = *fam->bilddatei;
            bildTag = Modul::bildpfad_suchen(p);
        }
    };
    if (untertyp == QStringLiteral("Datenblattform")) {
        person = datenblatt;
        if (fam)
            familieUebernehmen();
    } else if (fam) {
        person = fam->startperson;
        familieUebernehmen();
    } else {
        person = datenblatt;
    }
    // A number left in the settings may have no person in this database; 0 makes vorlageoeffnen
    // select and mark nobody.
    if (!person_vorhanden(*offen_.kd, person))
        person = 0;
}

// Loads a template or, for an empty name, T(891) or a missing file, the program's settings, then
// rebuilds both lists and marks for the start person. A template whose database cannot be found
// brings a message and is treated as none.
void Auswahl::vorlageoeffnen(const QString& datei)
{
    // Before vorlageclear, which empties the fields and the name and would lose the changes made
    // to this template.
    if (!vorlagedatei_.isEmpty())
        vorlagespeichern(vorlagedatei_);
    Modul::allgemein().ereignis_art_laden(offen_);
    artenLaden();
    vorlageclear();
    qint64 person = 0;
    bool mitVorlage = false;
    if (!datei.isEmpty() && datei != T(891) && QFileInfo(datei).isFile()) {
        vorlagedatei_ = datei;
        const std::optional<Vorlage> v = vorlage_lesen(datei);
        const QString db = v ? sys::toSlashes(v->datenbank) : QString();
        if (!v || db.trimmed().isEmpty() || !QFileInfo(sys::PathResolver(Modul::kontext().programmordner).resolve(db)).isFile()) {
            meldung(T(842), QMessageBox::Ok, 2);
            vorlagedatei_.clear();
        } else {
            mitVorlage = true;
            const QString pfad = sys::PathResolver(Modul::kontext().programmordner).resolve(db);
            const QFileInfo fi(pfad);
            // Canonical paths make two spellings of one file equal, so the database is opened
            // again only when the template belongs to another.
            if (QFileInfo(offen_.pfad()).canonicalFilePath() != fi.canonicalFilePath())
                Datenbankmodul::Datenbank_oeffnen_intern(fi.absolutePath(), fi.fileName());
            person = textzahl::ganz64(textzahl::val(v->person));
            Kopfzeile->setText(v->kopfzeile);
            Listentitel->setText(v->titel);
            bildTag = v->bildpfad;
            for (int i = 0; i < 2; ++i) {
                const QString& t = i == 0 ? v->einleitung : v->schluss;
                rtf::read(t, *RTFtextFeld[i]->document());
            }
            Fusszeile->setText(v->fusszeile);
            Anmerkungen->setPlainText(v->anmerkungen);
            // The numbering is looked up among the entries that the sort order has just filled in,
            // so these two lines must keep their order.
            setzeWahl(Sortierfolge, v->sortierfolge, [this] { sortierfolgeGewaehlt(); });
            setzeWahl(Nummerierung, v->nummerierung, [] {});
            setzeWahl(EAusgabeart, v->ausgabeart, [] {});
            if (v->chroniklevel >= 0 && v->chroniklevel < Chroniklevel->count())
                Chroniklevel->setCurrentIndex(v->chroniklevel);
            // Starts from the rows that vorlageclear has just built, so kinds are taken from the
            // current database and the template only acts on them.
            std::vector<Artposten> arten = artenLesen(Ereignisarten);
            arten_aus_vorlage(arten, v->ereignisarten);
            artenZeigen(Ereignisarten, arten);
            loeschen->setEnabled(true);
        }
    }
    if (!mitVorlage)
        kontextUebernehmen(person);
    bildanzeigen(bildTag);
    // Removes the marks of the earlier choice first; if no start person follows, the lower list
    // shows none of them.
    markierungen_aufheben(*offen_.kd);
    untereListe();
    // The upper list holds every person here, whatever the filter boxes show, so that the start
    // person is found even when the filter would hide it; the next filter run narrows it again.
    listeFuellen(liste[0], [this] { return alle_personen(*offen_.kd); });
    if (person > 0) {
        for (int i = 0; i < liste[0]->count(); ++i)
            if (liste[0]->item(i)->data(Qt::UserRole).toLongLong() == person) {
                // liste_klick takes the person from the current row, so the row has to be set
                // first.
                liste[0]->setCurrentRow(i);
                liste[0]->scrollToItem(liste[0]->item(i));
                liste_klick();
                break;
            }
    }
    // Only an empty title takes the person's caption; one from the template stays.
    if (Listentitel->text().trimmed().isEmpty())
        Listentitel->setText(Personenselect->text());
    Listentitel->setCursorPosition(0);
}

void Auswahl::menuVorlage(const QString& k)
{
    Vorlagenmenue m;
    m.filter = QStringLiteral("*.kin|*.kin");
    m.ordner = ordner_;
    // A function and not a finished name, so the proposal is built from the list kind and start
    // person at the moment it is asked for.
    m.vorschlag = [this] {
        const QString art = Listenart[1]->isChecked() ? Listenart[1]->text() : Listenart[0]->text();
        return vorlage_vorschlag(*offen_.kd, art, startperson());
    };
    m.loeschfrage = 47104;
    m.titel = 47105;
    vorlagenbefehl(k, vorlagedatei_, m);
}

// ---- picture -----------------------------------------------------------------------------------------

void Auswahl::bildanzeigen(const QString& datei)
{
    // Shows the picture and remembers its path for template and printing. An empty or unreadable
    // file clears both, so bildTag names only a picture that could be loaded. vorlageoeffnen
    // passes bildTag itself: once it has been cleared, datei is empty too and must not be read.
    const QImage b = datei.isEmpty() ? QImage() : QImage(datei);
    if (b.isNull()) {
        bild->clear();
        bildTag.clear();
        return;
    }
    const QSize box(2595 / Px, 1725 / Px);
    // Only larger pictures are scaled, with their proportions kept: 800 by 600 becomes 153 by 115,
    // while 100 by 80 stays as it is.
    bild->setPixmap(QPixmap::fromImage(
        b.width() > box.width() || b.height() > box.height() ? b.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation) : b));
    bildTag = datei;
}

void Auswahl::bildWaehlen()
{
    obenHalten(false);
    const QString ordner = Modul::bilderordner();
    const QString d =
        Ui::dateiWaehlen(QString(), QStringLiteral("Alle Bilder|*.gif;*.jpg;*.bmp;*.ico|JPG|*.jpg|GIF|*.gif|BMP|*.bmp|ICO|*.ico"),
                         ordner + u'/', false)
            .value_or(QString());
    // A cancelled dialog gives an empty name here, and the picture shown before stays.
    if (!d.trimmed().isEmpty() && QFileInfo(d.trimmed()).isFile())
        bildanzeigen(d.trimmed());
    obenHalten(true);
}

// ---- commands ------------------------------------------------------------------------------------

std::function<int(const QString&, int, int)>& Auswahl::frage()
{
    // One function for all windows. While it is set, meldung shows no box and returns its answer,
    // which has to be a button value such as QMessageBox::Yes, since callers compare with that.
    static std::function<int(const QString&, int, int)> f;
    return f;
}

// Shows a message and returns the button pressed. knoepfe is a combination of button values;
// symbol 2 means critical, 1 warning, anything else no icon.
int Auswahl::meldung(const QString& text, int knoepfe, int symbol)
{
    if (frage())
        return frage()(text, knoepfe, symbol);
    obenHalten(false);
    QMessageBox box(symbol == 2   ? QMessageBox::Critical
                    : symbol == 1 ? QMessageBox::Warning
                                  : QMessageBox::NoIcon,
                    T(851), text, QMessageBox::StandardButtons(knoepfe), this);
    // Enter chooses the button that changes nothing, Cancel before No: at the title question in
    // listenartGewaehlt it keeps the title.
    if (knoepfe & QMessageBox::Cancel)
        box.setDefaultButton(QMessageBox::Cancel);
    else if (knoepfe & QMessageBox::No)
        box.setDefaultButton(QMessageBox::No);
    const int r = box.exec();
    obenHalten(true);
    return r;
}

// Carries out a command of the button bar. Override cursors form a stack, so each branch takes the
// wait cursor off before it opens something for the user and puts it back for the restore at the
// end; a new branch must keep this balance.
void Auswahl::panelaufruf(const QString& k)
{
    obenHalten(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Closing leaves at once, with its cursor already restored, and does not reach the lines that
    // end the other commands.
    if (k == QStringLiteral("KD")) {
        QApplication::restoreOverrideCursor();
        beenden();
        return;
    }
    if (k == QStringLiteral("Drucken")) {
        QApplication::restoreOverrideCursor();
        auswahldrucken();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (k == QStringLiteral("Hilfe")) {
        QApplication::restoreOverrideCursor();
        const QString fehlt = hilfe_oeffnen(852);
        if (!fehlt.isEmpty())
            meldung(T(115) + u'\n' + fehlt, QMessageBox::Ok, 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (k == QStringLiteral("Info")) {
        QApplication::restoreOverrideCursor();
        info_zeigen();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    obenHalten(true);
}

void Auswahl::druckeinstellungen()
{
    Modul::initform f(Modul::ahnenlisteElemente(), this, true, 851);
    f.exec();
}

// Copies the fields into an order, gives the run its database, preview and callbacks, and starts
// it under the progress display. Afterwards the preview replaces this window, unless there was
// nobody to print or the user stopped the run.
void Auswahl::auswahldrucken()
{
    Auftrag a;
    a.vorfahren = Listenart[1]->isChecked();
    a.start = startperson();
    // The lower list's rows stand for the marked persons; with none, drucklauf is told so by its
    // second argument.
    a.markiert = liste[1]->count();
    a.personenselect = Personenselect->text();
    a.listentitel = Listentitel->text();
    a.kopfzeile = Kopfzeile->text();
    a.fusszeile = Fusszeile->text();
    a.einleitung = rtf_oder_leer(*RTFtextFeld[0]);
    a.schluss = rtf_oder_leer(*RTFtextFeld[1]);
    a.bildpfad = bildTag;
    a.sortiertext = Sortierfolge->currentText();
    a.nummerierungtext = Nummerierung->currentText();
    // An empty box would yield 0, which is a real numbering; -1 keeps the two apart.
    a.nummerierung = Nummerierung->count() ? Nummerierung->currentData().toInt() : -1;
    a.ausgabeart = EAusgabeart->currentData().toInt();
    // Counted from 1 for the run: row 0 becomes 1, and no selection, -1, becomes 0.
    a.chroniklevel = Chroniklevel->currentIndex() + 1;
    a.ereignisarten = gewaehlteArten();

    lauf_.kd = offen_.kd.get();
    lauf_.pv = &vorschau()->steuerung();
    lauf_.iniDatei = iniDatei();
    lauf_.programmIni = Modul::kontext().programmIni();
    lauf_.symbole = Modul::allgemein().Quellenimage;
    // After message 893 the page with the person lists comes to the front.
    lauf_.melden = [this](int t) {
        meldung(T(t), QMessageBox::Ok, 0);
        if (t == 893)
            Tabulator->setCurrentIndex(1);
    };
    lauf_.aufgabe = [this](int b, int t) {
        Fortschrittsbalken[0]->setValue(b);
        Fortschrittstext[0]->setText(T(t));
    };
    lauf_.person = [this](const QString& n, int b) {
        Fortschrittstext[1]->setText(n);
        Fortschrittsbalken[1]->setValue(std::clamp(b, 0, 100));
    };
    // The run blocks the event loop, so it calls this to let the window repaint and the user's
    // keys arrive.
    lauf_.ereignisse = [] { QApplication::processEvents(); };
    // The value that ends the method quietly, should the function below not be called.
    Ergebnis e = Ergebnis::KeinePersonen;
    drucklauf(&lauf_.abbruch, a.markiert > 0, [&] {
        e = Kinlist::auswahldrucken(lauf_, a);
        return false;
    });
    if (e == Ergebnis::KeinePersonen)
        return;
    if (!lauf_.fehler.isEmpty())
        meldung(lauf_.fehler, QMessageBox::Ok, 2);
    vorschau()->steuerung().setExportFormat(0);
    // Esc ended the run: its message was the end; the list window stays.
    if (e == Ergebnis::Abgebrochen)
        return;
    vorschau()->anzeigen();
    hide();
}

// ---- events ---------------------------------------------------------------------------------------

void Auswahl::schliessen()
{
    // Saves the template while the database is still open, since its path goes into the file; the
    // databases are closed last.
    if (!vorlagedatei_.isEmpty())
        vorlagespeichern(vorlagedatei_);
    // The choices that letzte_lesen gives back to vorlageclear at the next reset.
    letzte_schreiben(iniDatei(), {Listenart[1]->isChecked() ? 1 : 0, Sortierfolge->currentData().toInt(),
                                  Nummerierung->currentData().toInt(), EAusgabeart->currentData().toInt()});
    // Keyed by the kind's index, so the ticks of all rows are handed on, but not the order they
    // were dragged into.
    std::map<int, bool> arten;
    for (const Artposten& a : artenLesen(Ereignisarten))
        arten[a.index] = a.an;
    ereignisarten_schreiben(iniDatei(), arten);
    Sprachemodul::Datenbanken_schliessen(QString());
}

}  // namespace Kinlist
