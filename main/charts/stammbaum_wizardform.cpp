/*
 * Lets the user set up a free tree and leaves the choices in the settings, with a preview of one
 * person's box. The constructor builds the controls and then loads the stored values; the first
 * show draws the preview and selects the stored mode. Mode and size controls redraw through
 * tafeldarstellen, which remembers the person in vorschau_person. The dynamic properties Tag
 * (chart row), FCTag (person) and Art carry data between caller and dialog. ok creates the chart
 * row if needed, writes the settings and saves the preview's styles.
 */
#include "stammbaum_wizardform.h"

#include "stammbaum_wizard.h"

#include "baumbau.h"
#include "chartdialoge.h"
#include "freierbaum.h"
#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/datenbankmodul.h"
#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/baum_satz.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QListWidget>
#include <QStackedLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

// Direction pictures: a parent box and a child box joined in the direction, two ways for both sides.
QIcon richtungsbild(int bild)
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(0x20, 0x4a, 0x87), 2));
    // The remainder gives the direction and 4 or more means both sides: picture 6 is direction 2,
    // to the right, with a second box on the left.
    const int r = bild % 4;
    const bool beide = bild >= 4;
    auto box = [&](QPointF c) { m.drawRect(QRectF(c.x() - 6, c.y() - 5, 12, 10)); };
    const QPointF mitte(20, 20);
    // Pixmap coordinates grow downwards, so direction 0 with +13 points down and 1 points up.
    const QPointF schritt = r == 0 ? QPointF(0, 13) : r == 1 ? QPointF(0, -13) : r == 2 ? QPointF(13, 0) : QPointF(-13, 0);
    box(mitte);
    box(mitte + schritt);
    // The line bridges the gap between the boxes. Downwards the middle box ends at y 25 and the
    // next begins at 28; 0.4 and 0.6 of 13 put the line from 25.2 to 27.8.
    m.drawLine(mitte + schritt * 0.4, mitte + schritt * 0.6);
    if (beide) {
        // The box on the opposite side is drawn in another colour to tell the two sides apart.
        m.setPen(QPen(QColor(0x4e, 0x9a, 0x06), 2));
        box(mitte - schritt);
        m.drawLine(mitte - schritt * 0.4, mitte - schritt * 0.6);
    }
    return QIcon(p);
}

}  // namespace

db::Database* Stammbaum_wizardForm::Datenbank() const
{
    // Asked anew on each use; callers treat null as no open database.
    return m_offen.datenbank();
}

Stammbaum_wizardForm::Stammbaum_wizardForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 besitzer,
                                           QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen), m_besitzer(besitzer)
{
    setObjectName(QStringLiteral("Stammbaum_wizardForm"));
    setWindowTitle(T(4801));
    m_chart = new fc::Chart(this);
    m_ansicht = new fc::ChartView(m_chart);
    m_ansicht->setObjectName(QStringLiteral("FC"));
    m_ansicht->setMinimumSize(260, 220);
    // The chart serves only as a preview, so the user cannot edit it with the mouse.
    m_chart->setReadOnly(true);
    formen_anmelden(m_chart);

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(verwandte_bauen());
    richtung_bauen(links);
    links->addLayout(generationen_bauen());
    links->addLayout(groesse_bauen());
    links->addStretch();
    haupt->addLayout(links);
    haupt->addLayout(vorschau_bauen(), 1);
    // Has to follow the build functions, because it sets values in the controls they create.
    einstellungen_laden();
    resize(720, 440);
}

QGroupBox* Stammbaum_wizardForm::verwandte_bauen()
{
    auto* wer = new QGroupBox;
    auto* wl = new QVBoxLayout(wer);
    // The index is the mode 0 to 5 that is stored under KindEltern and passed to ankermuster_fuer,
    // so a new order of the texts would change what stored values mean.
    const int texte[6] = {4822, 4824, 4808, 4810, 4812, 4818};
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        Kindeltern[i] = new QRadioButton(T(texte[i]));
        Kindeltern[i]->setObjectName(QStringLiteral("Kindeltern(%1)").arg(i));
        gruppe->addButton(Kindeltern[i], i);
        wl->addWidget(Kindeltern[i]);
        // clicked fires only on user action, not on setChecked; code that ticks a button must call
        // kindeltern_klick itself, as showEvent does.
        connect(Kindeltern[i], &QRadioButton::clicked, this, [this, i] { kindeltern_klick(i); });
    }
    return wer;
}

void Stammbaum_wizardForm::richtung_bauen(QVBoxLayout* links)
{
    // Fills the array Ausrichtung, so it must run before the loop and the label that use the
    // buttons.
    QHBoxLayout* richtung = richtungsknoepfe(Ausrichtung, this);
    for (QToolButton* k : Ausrichtung)
        k->setIconSize(QSize(32, 32));
    links->addWidget(ZIVIR1::Beschriftung(4820, Ausrichtung[0]));
    links->addLayout(richtung);
    Zentriert = new QCheckBox(T(4814));
    Zentriert->setObjectName(QStringLiteral("Zentriert"));
    links->addWidget(Zentriert);
}

QHBoxLayout* Stammbaum_wizardForm::generationen_bauen()
{
    auto* gen = new QHBoxLayout;
    Generationen = new QSlider(Qt::Horizontal);
    Generationen->setObjectName(QStringLiteral("Generationen"));
    Generationen->setRange(1, 99);
    Generationen->setToolTip(T(4828));
    auto* genwert = new QLabel;
    genwert->setMinimumWidth(24);
    connect(Generationen, &QSlider::valueChanged, genwert, [genwert](int v) { genwert->setNum(v); });
    gen->addWidget(ZIVIR1::Beschriftung(4827, Generationen));
    gen->addWidget(Generationen, 1);
    gen->addWidget(genwert);
    return gen;
}

QGridLayout* Stammbaum_wizardForm::groesse_bauen()
{
    auto* groesse = new QGridLayout;
    auto* gg = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        // Button 0 lets the box fit its content, button 1 uses the width and height fields.
        Tafelgroesse[i] = new QRadioButton(T(i == 0 ? 4805 : 4806));
        Tafelgroesse[i]->setObjectName(QStringLiteral("Tafelgroesse(%1)").arg(i));
        gg->addButton(Tafelgroesse[i], i);
        Fixgroesse[i] = new QLineEdit;
        Fixgroesse[i]->setObjectName(QStringLiteral("Fixgroesse(%1)").arg(i));
        Fixgroesse[i]->setMaximumWidth(70);
        // Matches the start with button 0 ticked; the click handler below enables both fields for
        // button 1 and disables them for button 0.
        Fixgroesse[i]->setEnabled(false);
        connect(Tafelgroesse[i], &QRadioButton::clicked, this, [this, i] {
            for (int j = 0; j < 2; ++j)
                Fixgroesse[j]->setEnabled(i == 1);
            tafeldarstellen(vorschau_person);
        });
        connect(Fixgroesse[i], &QLineEdit::editingFinished, this, [this, i] {
            // The checked value is written back into the field, so the user sees what applies: a
            // width of 1500 turns into 200.
            Fixgroesse[i]->setText(QString::number(fixgroesse(i, Fixgroesse[i]->text())));
            tafeldarstellen(vorschau_person);
        });
    }
    groesse->addWidget(Tafelgroesse[0], 0, 0);
    groesse->addWidget(Tafelgroesse[1], 1, 0);
    groesse->addWidget(Fixgroesse[0], 1, 1);
    groesse->addWidget(new QLabel(QStringLiteral("×")), 1, 2);
    groesse->addWidget(Fixgroesse[1], 1, 3);
    groesse->setColumnStretch(4, 1);
    return groesse;
}

QVBoxLayout* Stammbaum_wizardForm::vorschau_bauen()
{
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_ansicht, 1);
    auto* stile = new QHBoxLayout;
    Tafeleinstellung = new QPushButton(T(4816));
    Tafeleinstellung->setObjectName(QStringLiteral("Tafeleinstellung"));
    Pfeileinstellung = new QPushButton(T(4802));
    Pfeileinstellung->setObjectName(QStringLiteral("Pfeileinstellung(4)"));
    stile->addWidget(Tafeleinstellung);
    stile->addWidget(Pfeileinstellung);
    rechts->addLayout(stile);
    rechts->addLayout(knopfzeile_anlegen(OKButton, CancelButton, QStringLiteral("OKButton"), QStringLiteral("CancelButton")));

    connect(Tafeleinstellung, &QPushButton::clicked, this, [this] {
        Chartdialog_zeigen(QStringLiteral("FC_Tafelform"), this);
        if (db::Database* d = Datenbank())
            Saetze::Baeume::textumfang_setzen(
                *d, Satz(), INI::lesen(Baumassistent::kTafel, QStringLiteral("Textumfang"), QStringLiteral("8DEHO")));
    });
    connect(Pfeileinstellung, &QPushButton::clicked, this, [this] { Chartdialog_zeigen(QStringLiteral("FC_Linienform"), this); });
    connect(OKButton, &QPushButton::clicked, this, &Stammbaum_wizardForm::ok);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        // Clears the number, so that after a cancel the caller finds no chart in Tag.
        setProperty("Tag", qint64(0));
        reject();
    });
    return rechts;
}

void Stammbaum_wizardForm::einstellungen_laden()
{
    Fixgroesse[0]->setText(INI::lesen(Baumassistent::kTafel, QStringLiteral("FIXBreite"), QStringLiteral("200")));
    Fixgroesse[1]->setText(INI::lesen(Baumassistent::kTafel, QStringLiteral("FIXHoehe"), QStringLiteral("100")));
    // Kept within the slider's range of 1 to 99 whatever the settings hold.
    Generationen->setValue(std::clamp(
        textzahl::ganz(textzahl::val(INI::lesen(Baumassistent::kForm, QStringLiteral("Generationenmax"), QStringLiteral("99")))),
        1, 99));
    // Only the exact text "0" unticks the box; any other stored text counts as centred.
    Zentriert->setChecked(INI::lesen(Baumassistent::kForm, QStringLiteral("zentriert"), QStringLiteral("1")) !=
                          QLatin1String("0"));
    const int r =
        textzahl::ganz(textzahl::val(INI::lesen(Baumassistent::kForm, QStringLiteral("Ausrichtung"), QStringLiteral("1"))));
    // A stored number outside 0 to 3 ticks no direction button and avoids an index outside the
    // array.
    if (r >= 0 && r < 4)
        Ausrichtung[r]->setChecked(true);
    // The dialog opens with the automatic size. setChecked does not fire clicked, so no preview is
    // drawn here and the size fields stay disabled.
    Tafelgroesse[0]->setChecked(true);
    // Loads the line defaults into the preview chart; ok stores them from there again.
    linienstandard_laden(m_chart, Baumassistent::kForm);
}

void Stammbaum_wizardForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later show events must not reset the mode the user has chosen meanwhile.
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    // The preview waits for the first show because the caller can set the property FCTag only
    // after construction.
    tafeldarstellen(property("FCTag").toLongLong());
    const int m = std::clamp(
        textzahl::ganz(textzahl::val(INI::lesen(Baumassistent::kForm, QStringLiteral("KindEltern"), QStringLiteral("0")))), 0, 5);
    Kindeltern[m]->setChecked(true);
    // setChecked does not trigger the click handler, so pictures, tooltips and the generation
    // slider are brought in line by hand. The person is drawn again only if the mode leads to
    // another one or the preview is empty.
    kindeltern_klick(m);
}

void Stammbaum_wizardForm::kindeltern_klick(int i)
{
    for (int b = 0; b < 4; ++b) {
        // Mode 4 uses the pictures for both sides: button 2 then shows picture 6, in the other
        // modes picture 2.
        const int bild = (i == 4 ? 4 : 0) + b;
        Ausrichtung[b]->setIcon(richtungsbild(bild));
        Ausrichtung[b]->setToolTip(richtungstext(bild));
    }
    db::Database* d = Datenbank();
    // The tree of a mode may start from another person than the one in FCTag; bauwurzel gives that
    // person, and without a database it is 0.
    const qint64 p = d ? bauwurzel(*d, property("FCTag").toLongLong(), QString::number(i)) : 0;
    // Redraws only for a new person or an empty preview, so switching between modes with the same
    // root keeps the picture.
    if (p != vorschau_person || m_chart->boxes().empty())
        tafeldarstellen(p);
    vorschau_person = p;
    // The number of generations can be set only for modes 2 to 5.
    Generationen->setEnabled(i >= 2);
}

void Stammbaum_wizardForm::tafeldarstellen(qint64 person)
{
    // Clearing comes first, so without a database or for an unknown person the preview is empty
    // instead of showing the previous person.
    m_chart->clearChart();
    db::Database* d = Datenbank();
    if (!d)
        return;
    QString code;
    const auto z = Saetze::Diagramme::zeichnung(*d, Satz());
    // Without a stored chart row there is no text scope, and the person mark gets no |TU part.
    const bool mit_code = z.has_value();
    if (mit_code) {
        code = z->textumfang;
        INI::schreiben(Baumassistent::kForm, QStringLiteral("TXTumfang"), code);
    }
    const auto p = Saetze::Personen::eltern(*d, person);
    if (!p)
        return;
    fc::Box* master = m_chart->createBox(10, 10, 210, 210);
    QString kennung = personenkennung(person, p->vater, p->mutter);
    // The code always takes 10 characters: "6DO" is filled with seven blanks, a longer one is cut.
    if (mit_code)
        kennung += QStringLiteral("|TU") + code.leftJustified(10, QLatin1Char(' '), true);
    const qint64 bild = Saetze::Personen::bild(*d, person).value_or(0);
    // Picture number 0 means that the person has none; the picture box then gets the number -1.
    const QString bildtag = bild != 0 ? bildkennung(bild, INI::lesen(Baumassistent::kTafel, QStringLiteral("Bildzeigen"),
                                                                     QStringLiteral("1")) != QLatin1String("0"))
                                      : QStringLiteral("-1|B|");
    fc::Group* g = tafelgruppe_erstellen(m_chart, QStringLiteral("|GP|"), kennung, bildtag, master);
    // Must be written before the box is sized, because the size adjustment below reads this
    // setting back.
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("Autosize"),
                   Tafelgroesse[1]->isChecked() ? QStringLiteral("gleich") : QStringLiteral("min"));
    tafelstil_anwenden(g, m_chart, QStringLiteral("Stammbaum_wizardForm"), QStringLiteral("STANDART"), -1, QString());
    gruppenbilder_laden(d, g, m_chart);
    for (fc::Box* b : g->memberBoxes()) {
        // tafel_fuellen needs a variable for this argument; its value is not used here.
        qint64 n = 0;
        tafel_fuellen(d, b, n);
    }
    tafelgroesse_anpassen(g, INI::lesen(Baumassistent::kTafel, QStringLiteral("Autosize"), QStringLiteral("min")));
    // The fixed size is set after the automatic adjustment, which would otherwise overwrite it.
    // The texts are checked again, so a value still being typed cannot give a size out of range.
    if (Tafelgroesse[1]->isChecked())
        master->SetSize(fixgroesse(0, Fixgroesse[0]->text()), fixgroesse(1, Fixgroesse[1]->text()));
    master->MoveTo(master->pos().x(), master->pos().y());
    m_chart->fitDocument(10);
    m_ansicht->zoomToFit();
    // Remembered for the size controls, which redraw the same person.
    vorschau_person = person;
}

// Leaves only mode i to choose. i must be 0 to 5, since it is used as an index unchecked.
void Stammbaum_wizardForm::nur_verwandte(int i)
{
    for (int k = 0; k < 6; ++k)
        Kindeltern[k]->setVisible(k == i);
    Kindeltern[i]->setChecked(true);
}

void Stammbaum_wizardForm::ok()
{
    db::Database* d = Datenbank();
    // With no database nothing is written and the dialog stays open.
    if (!d)
        return;
    // A row is made only when the current number has none, so an existing chart is reused. The new
    // number goes into Tag before Satz() is asked again.
    if (!Saetze::Diagramme::baum_vorhanden(*d, Satz()))
        setProperty("Tag", baum_anlegen(*d, property("Art").toInt(), m_besitzer));
    const qint64 baum = Satz();
    const auto z = Saetze::Diagramme::zeichnung(*d, baum);
    // Brings the setting in line with the chart row, without padding; it becomes empty when the
    // row cannot be read.
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("Textumfang"), z ? z->textumfang.trimmed() : QString());
    // Stays -1 when no mode is ticked; the stored mode is then left alone.
    int modus = -1;
    for (int i = 0; i < 6; ++i)
        if (Kindeltern[i]->isChecked())
            modus = i;
    const int richtung = gewaehlte_richtung(Ausrichtung);
    if (modus >= 0)
        INI::schreiben(Baumassistent::kForm, QStringLiteral("KindEltern"), QString::number(modus));
    if (richtung >= 0)
        INI::schreiben(Baumassistent::kForm, QStringLiteral("Ausrichtung"), QString::number(richtung));
    // Here a missing direction is stored as 4, whereas Ausrichtung keeps its old value in that
    // case.
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("Ausrichten"), QString::number(richtung >= 0 ? richtung : 4));
    INI::schreiben(Baumassistent::kForm, QStringLiteral("zentriert"),
                   Zentriert->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    INI::schreiben(Baumassistent::kForm, QStringLiteral("Symetrisch"), QStringLiteral("0"));
    INI::schreiben(Baumassistent::kForm, QStringLiteral("Generationenmax"), QString::number(Generationen->value()));
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("Autosize"),
                   Tafelgroesse[1]->isChecked() ? QStringLiteral("gleich") : QStringLiteral("min"));
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("FIXBreite_var"), Fixgroesse[0]->text());
    INI::schreiben(Baumassistent::kTafel, QStringLiteral("FIXHoehe_var"), Fixgroesse[1]->text());
    // Without a mode, 0 is assumed. Mode 3 with direction 1 stores "BottomTop"; without a
    // direction the entry becomes empty.
    INI::schreiben(Baumassistent::kForm, QStringLiteral("STANDART_Ankerpattern"), ankermuster_fuer(std::max(modus, 0), richtung));
    // The preview holds one |GP| group, so the search ends at the first. FCTag is taken from its
    // person box, because the mode may have moved the preview to another person than the one the
    // dialog was opened with.
    for (fc::Group* g : m_chart->groups())
        if (g->MainObject()->userString.startsWith(QLatin1String("|GP|"))) {
            for (fc::Box* b : g->memberBoxes())
                if (b->userString.contains(QLatin1String("|P|")))
                    setProperty("FCTag", fuehrende_zahl(b->userString));
            tafelstil_speichern(g, Baumassistent::kForm, QStringLiteral("STANDART"));
            break;
        }
    // Counterpart of linienstandard_laden: keeps the line style that was set on the preview chart.
    linienstandard_speichern(m_chart, Baumassistent::kForm);
    // Comes last, so that settings and properties are complete once the dialog reports success.
    accept();
}

void Stammbaum_wizardForm::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    // The key goes on to QDialog in any case, also after F1 has opened the help.
    QDialog::keyReleaseEvent(e);
}

}  // namespace Flowchart
