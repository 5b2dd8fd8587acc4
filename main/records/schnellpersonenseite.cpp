/*
 * Builds the page for one person out of three framed blocks on the left, with an outlook bar on
 * the right, and reports the entered values for comparison. The constructor calls one builder per
 * block; each fills the public control pointers and returns its frame for the layout. Controls of
 * a row share one index across several arrays, so row r means the same life event in each of them.
 * vergleichswerte relies on every builder having run, as it reads the pointers without a check.
 */
#include "schnellpersonenseite.h"

#include "datenblattschnellseiten.h"

#include "datenblattschnell.h"

#include "genealogy/ereignistext.h"
#include "main/core/anzeige.h"
#include "main/core/hauptrahmen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/outlookbar.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstddef>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// The button's object name is the key of the entry, so the names given by the builders must differ
// from one another.
void haken_vergleichen(Ui::Seitenwerte& w, const QAbstractButton* b)
{
    w.emplace_back(b->objectName(), db::Value(b->isChecked()));
}

// The record a field names (a place, the spouse), compared beside its text.
void tag_vergleichen(Ui::Seitenwerte& w, const QLineEdit* e)
{
    // The suffix keeps this entry apart from the field's text. Two places with the same name but
    // different records differ only here.
    w.emplace_back(e->objectName() + QStringLiteral(" Tag"), db::Value(Feld_tag(e)));
}

}  // namespace

// ---- The person page -----------------------------------------------------------------------------

Schnellpersonenseite::Schnellpersonenseite(const Ereignisarten& arten, QWidget* parent) : Ui::Eingabeseite(parent)
{
    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    // The stretch gives spare width to the left column.
    aussen->addLayout(links, 1);
    links->addWidget(namensrahmen());
    links->addWidget(ereigniszeilen(arten));
    links->addWidget(dokumentrahmen());
    links->addStretch();

    Personen = new Ui::OutlookBar;
    Personen->setObjectName(QStringLiteral("Personen"));
    // The minimum width is measured from a sample text in the bar's own font, so it follows the
    // font size.
    Personen->setMinimumWidth(Personen->fontMetrics().horizontalAdvance(QStringLiteral("Hauptperson Ammerbach-Meier")));
    aussen->addWidget(Personen);
}

QWidget* Schnellpersonenseite::namensrahmen()
{
    // Names, sex and the person's proof.
    auto* namen = new QGroupBox;
    namen->setObjectName(QStringLiteral("Frame(0)"));
    auto* ng = new QGridLayout(namen);
    const int beschriftung[5] = {136, 137, 138, 112, 139};
    for (int k = 0; k < 5; ++k) {
        Namen[k] = new QLineEdit;
        Namen[k]->setObjectName(Indexname("Namen", k));
        // Three names go into column 0 and two into column 1, each taking a caption row and a
        // field row. For k = 4 the column is 1 and the row (4 - 3) * 2 = 2, so the caption is in
        // row 2 and the field in row 3.
        const int spalte = k < 3 ? 0 : 1, zeile = (k < 3 ? k : k - 3) * 2;
        ng->addWidget(Beschriftung(T(beschriftung[k]), Namen[k]), zeile, spalte, Qt::AlignBottom);
        ng->addWidget(Namen[k], zeile + 1, spalte);
    }
    personengeschlechtrahmen = new QGroupBox;
    personengeschlechtrahmen->setObjectName(QStringLiteral("personengeschlechtrahmen"));
    auto* gl = new QHBoxLayout(personengeschlechtrahmen);
    const int geschlecht[3] = {21014, 21015, 21010};
    for (int i = 0; i < 3; ++i) {
        Persongeschlecht[i] = new QRadioButton(T(geschlecht[i]));
        Persongeschlecht[i]->setObjectName(Indexname("Persongeschlecht", i));
        gl->addWidget(Persongeschlecht[i]);
    }
    Docdatenblattverknuepfung = new QCheckBox(T(21011));
    Docdatenblattverknuepfung->setObjectName(QStringLiteral("Docdatenblattverknuepfung"));
    // Rows 4 and 5 of column 1 are free because that column holds two names, while the third name
    // of column 0 fills the same rows there.
    ng->addWidget(personengeschlechtrahmen, 4, 1);
    ng->addWidget(Docdatenblattverknuepfung, 5, 1);
    return namen;
}

QWidget* Schnellpersonenseite::ereigniszeilen(const Ereignisarten& arten)
{
    // The six life-event rows.
    auto* zeilen = new QGroupBox;
    zeilen->setObjectName(QStringLiteral("Frame(1)"));
    auto* zg = new QGridLayout(zeilen);
    const int kopf[4] = {8391, 8392, 8393, 8394};
    // The captions are not stored in column order: kopf[1] heads the date in column 2 and kopf[0]
    // the ca field in column 3. Column 5 has no heading, as it holds just the spouse button.
    zg->addWidget(new QLabel(T(kopf[1])), 0, 2);
    zg->addWidget(new QLabel(T(kopf[0])), 0, 3);
    zg->addWidget(new QLabel(T(kopf[2])), 0, 4);
    zg->addWidget(new QLabel(T(kopf[3])), 0, 6);
    auto* belegkopf = new QLabel(T(21012));
    zg->addWidget(belegkopf, 0, 7);
    for (int r = 0; r < 6; ++r) {
        // The table gives the event kind of each row. It must have at least six entries, and its
        // order decides which row Schnellzeile_Ehe has to name.
        const int art = Schnellzeilenarten[size_t(r)];
        Lebenslaufimage[r] = new QToolButton;
        Lebenslaufimage[r]->setObjectName(Indexname("Lebenslaufimage", r));
        Lebenslaufimage[r]->setAutoRaise(true);
        // Without an open main frame the button stays without a picture; the row is still named by
        // its label.
        if (Hauptrahmen* c = Hauptrahmen::offen())
            Lebenslaufimage[r]->setIcon(c->ereignisbild(QStringLiteral("I%1").arg(art)));
        Lebenslaufimage[r]->setProperty("Tag", qint64(0));
        const Ereignisart* ea = arten.finden(art);
        // A kind missing from the list shows its number, so the row never stays unlabelled for
        // that reason.
        auto* name = new QLabel(ea ? textzahl::trim(ea->art) : QString::number(art));
        // The button shows a picture only: screen readers name it by its row.
        Lebenslaufimage[r]->setAccessibleName(name->text());
        Datumlebenslauf[r] = Ui::Datumsbox(Indexname("Datumlebenslauf", r));
        Datumlebenslauf[r]->setMaximumWidth(
            Datumlebenslauf[r]->fontMetrics().horizontalAdvance(QStringLiteral("__-__-________")) + 16);
        name->setBuddy(Datumlebenslauf[r]);
        ca[r] = new QLineEdit;
        ca[r]->setObjectName(Indexname("ca", r));
        ca[r]->setMaxLength(6);
        // The width fits six wide letters, matching the limit of six characters set above.
        ca[r]->setMaximumWidth(ca[r]->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
        Ui::Qualifizierungsbox_setzen(Datumlebenslauf[r], ca[r]);
        Ortsangabe[r] = new QLineEdit;
        Ortsangabe[r]->setObjectName(Indexname("Ortsangabe", r));
        Kurztext[r] = new QLineEdit;
        Kurztext[r]->setObjectName(Indexname("Kurztext", r));
        Docverknuepfung[r] = new QCheckBox;
        Docverknuepfung[r]->setObjectName(Indexname("Docverknuepfung", r));
        Docverknuepfung[r]->setToolTip(T(21012));
        zg->addWidget(Lebenslaufimage[r], r + 1, 0);
        zg->addWidget(name, r + 1, 1);
        zg->addWidget(Datumlebenslauf[r], r + 1, 2);
        zg->addWidget(ca[r], r + 1, 3);
        zg->addWidget(Ortsangabe[r], r + 1, 4);
        zg->addWidget(Kurztext[r], r + 1, 6);
        zg->addWidget(Docverknuepfung[r], r + 1, 7, Qt::AlignCenter);
    }
    // The spouse field is filled by the chooser only.
    Kurztext[Schnellzeile_Ehe]->setReadOnly(true);
    // Created after the loop, because the button belongs to the marriage row alone. Row 0 holds
    // the headings, hence the + 1, and column 5 puts it directly before the spouse field.
    Ankerperson = Plusknopf("Ankerperson");
    Ankerperson->setToolTip(T(21013));
    zg->addWidget(Ankerperson, Schnellzeile_Ehe + 1, 5);
    // Places and short texts share the spare width at 1 to 2; the other columns keep their natural
    // size.
    zg->setColumnStretch(4, 1);
    zg->setColumnStretch(6, 2);
    return zeilen;
}

QWidget* Schnellpersonenseite::dokumentrahmen()
{
    auto* dok = new QGroupBox;
    dok->setObjectName(QStringLiteral("Frame(2)"));
    auto* dl = new QHBoxLayout(dok);
    Docpic = new QLabel;
    Docpic->setObjectName(QStringLiteral("Docpic"));
    Docpic->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    Docname = new QLabel;
    Docname->setObjectName(QStringLiteral("Docname"));
    dl->addWidget(Docpic);
    dl->addWidget(Docname, 1);
    return dok;
}

// Takes in what the user can enter. The pictures, the document's name and the outlook bar are left
// out, so changing them does not alter the compared values.
void Schnellpersonenseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    for (const QLineEdit* n : Namen)
        Schnellseiten::text_vergleichen(werte, n);
    for (const QRadioButton* g : Persongeschlecht)
        haken_vergleichen(werte, g);
    for (int r = 0; r < 6; ++r) {
        for (const QLineEdit* e : {Datumlebenslauf[r], ca[r], Ortsangabe[r], Kurztext[r]})
            Schnellseiten::text_vergleichen(werte, e);
        tag_vergleichen(werte, Ortsangabe[r]);
        haken_vergleichen(werte, Docverknuepfung[r]);
    }
    // Only the marriage row's short text stands for a record, the spouse, so it alone gets a
    // second entry beside its text.
    tag_vergleichen(werte, Kurztext[Schnellzeile_Ehe]);
    haken_vergleichen(werte, Docdatenblattverknuepfung);
}

}  // namespace ZIVIR1
