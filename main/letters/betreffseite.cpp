/*
 * Shows the subject, the spouses and the information text of a letter and passes on what the user
 * does with them. The owner fills the page through the setters, learns of a lost focus, a button
 * click or a chosen spouse through the signals, and then reads the values back. Changes the
 * program makes to the spouse list run with its signals blocked, so they do not look like a
 * choice. Line ends are converted on the way in and out, because the edit field works with LF
 * alone.
 */
#include "betreffseite.h"

#include "anschreibenseiten.h"

#include "genealogy/tafeltext.h"
#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/filterpaare.h"
#include "main/letters/anschreiben.h"
#include "main/records/filterzeile.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "base/saetze/adressen.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// Expects bare LF, as toPlainText() returns it; a text that already had CR LF would get a second
// CR. For example "a\nb" with 3 characters comes back as "a\r\nb" with 4.
QString mit_crlf(const QString& t)
{
    QString s = t;
    return s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
// The way back for setInfotext, so a CR LF text that is set and read again keeps its line ends.
QString ohne_crlf(const QString& t)
{
    QString s = t;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

Betreffseite::Betreffseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l3 = new QVBoxLayout(this);
    // The fields and buttons have to exist before the labels and layouts below, which are given
    // pointers to them.
    felder_bauen(zustand);
    QHBoxLayout* knoepfe3 = infoknoepfe_bauen(zustand);
    Label[0] = Beschriftung(5018, Betrefftext);
    Label[1] = Beschriftung(8003, Ehepartnerliste);
    Label[2] = Beschriftung(5016, Infotext);
    // The object names count from 2 to 4 while the array counts from 0 to 2.
    for (int i = 0; i < 3; ++i)
        Label[i]->setObjectName(Indexname("Label", 2 + i));
    l3->addWidget(Label[0]);
    l3->addWidget(Betrefftext);
    l3->addWidget(Label[1]);
    l3->addWidget(Ehepartnerliste);
    l3->addSpacing(Ui::twipsZuPixel(200));
    auto* infokopf = new QHBoxLayout;
    infokopf->addWidget(Label[2]);
    infokopf->addLayout(knoepfe3, 1);
    l3->addLayout(infokopf);
    l3->addWidget(Infotext, 1);

    // The signal follows the selection, so moving by keyboard counts like a click.
    connect(Ehepartnerliste, &QListWidget::itemSelectionChanged, this,
            [this] { emit ehepartnerGeklickt(Ehepartnerliste->currentRow()); });
    // QPlainTextEdit has no signal for the end of editing, so the loss of focus is watched in
    // eventFilter for both fields.
    Betrefftext->installEventFilter(this);
    Infotext->installEventFilter(this);
}

void Betreffseite::felder_bauen(const Programm::Zustand& zustand)
{
    // the subject, the spouses to choose from and the text of what is known
    Betrefftext = new QLineEdit;
    Betrefftext->setObjectName(QStringLiteral("Betrefftext"));
    Anschreibenseiten::tipp(zustand, Betrefftext, 5009);
    Ehepartnerliste = new QListWidget;
    Ehepartnerliste->setObjectName(QStringLiteral("Ehepartnerliste"));
    Ehepartnerliste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Anschreibenseiten::tipp(zustand, Ehepartnerliste, 5006);
    Infotext = new QPlainTextEdit;
    Infotext->setObjectName(QStringLiteral("Infotext"));
    Anschreibenseiten::tipp(zustand, Infotext, 5008);
}

QHBoxLayout* Betreffseite::infoknoepfe_bauen(const Programm::Zustand& zustand)
{
    // the two kinds of information added to the text, off until the person has them
    const int infoarten[2] = {5013, 5014};
    auto* knoepfe3 = new QHBoxLayout;
    knoepfe3->addStretch();
    // The index i ties a button's parts together: its caption, its tooltip 5011 or 5012 and the
    // argument of infoartGeklickt.
    for (int i = 0; i < 2; ++i) {
        Infoart[i] = new QPushButton(T(infoarten[i]));
        Infoart[i]->setObjectName(Indexname("Infoart", i));
        Anschreibenseiten::tipp(zustand, Infoart[i], 5011 + i);
        Infoart[i]->setEnabled(false);
        knoepfe3->addWidget(Infoart[i]);
        connect(Infoart[i], &QPushButton::clicked, this, [this, i] { emit infoartGeklickt(i); });
    }
    return knoepfe3;
}

bool Betreffseite::eventFilter(QObject* o, QEvent* e)
{
    // The event is only watched and still goes to the base class. Focus is also lost when the
    // window is deactivated, so the signals do not prove that the text has changed.
    if (e->type() == QEvent::FocusOut) {
        if (o == Betrefftext)
            emit betreffVerlassen();
        else if (o == Infotext)
            emit infotextVerlassen();
    }
    return QWidget::eventFilter(o, e);
}

QString Betreffseite::betreff() const
{
    return Betrefftext->text();
}

void Betreffseite::setBetreff(const QString& t)
{
    Betrefftext->setText(t);
}

QString Betreffseite::infotext() const
{
    return mit_crlf(Infotext->toPlainText());
}

void Betreffseite::setInfotext(const QString& t)
{
    Infotext->setPlainText(ohne_crlf(t));
}

void Betreffseite::infoarten_setzen(const QString& lebenslauf, const QString& verweise)
{
    // The text lives in the button's Tag property, where infoart() reads it, and the enabled state
    // is what infoartBereit() reports. Both are set here together so that they agree.
    Infoart[0]->setProperty("Tag", lebenslauf);
    Infoart[1]->setProperty("Tag", verweise);
    Infoart[0]->setEnabled(!lebenslauf.isEmpty());
    Infoart[1]->setEnabled(!verweise.isEmpty());
}

bool Betreffseite::infoartBereit(int i) const
{
    return Infoart[i]->isEnabled();
}

QString Betreffseite::infoart(int i) const
{
    return Infoart[i]->property("Tag").toString();
}

int Betreffseite::ehepartner_fuellen(const std::vector<Listeneintrag>& partner)
{
    // This has to be read before clear(), which drops the rows and their numbers.
    const qint64 gewaehlt = Anschreibenseiten::zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow());
    const bool alt = Ehepartnerliste->blockSignals(true);
    Ehepartnerliste->clear();
    Liste_fuellen(Ehepartnerliste, partner);
    const bool da = Ehepartnerliste->count() > 0;
    Ehepartnerliste->setVisible(da);
    Label[1]->setVisible(da);
    // If the spouse chosen before is now in row 2, z is 2. If that number is gone, zeile_mit gives
    // -1 and max turns it into row 0. Without spouses z is -1, which leaves no current row, and
    // the return value becomes 0.
    const int z = da ? std::max(0, Anschreibenseiten::zeile_mit(Ehepartnerliste, gewaehlt)) : -1;
    Ehepartnerliste->setCurrentRow(z);
    Ehepartnerliste->blockSignals(alt);
    return std::max(0, z);
}

void Betreffseite::ehepartnerZeigen(int zeile)
{
    // Row -1 takes the current row away, after which ehepartner() returns 0.
    Anschreibenseiten::zeile_setzen(Ehepartnerliste, zeile);
}

qint64 Betreffseite::ehepartner() const
{
    return Anschreibenseiten::zeilenwert(Ehepartnerliste, Ehepartnerliste->currentRow());
}

}  // namespace ZIVIR1
