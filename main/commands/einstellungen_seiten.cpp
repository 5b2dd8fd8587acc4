/*
 * Builds the controls of a settings page from the rows of the settings table and moves values
 * between those controls and a map keyed by field name. seite_bauen picks the rows of one page,
 * feld_bauen chooses a builder by kind, and the input widget that comes back is filed in m_felder
 * under its field name. werte_zeigen and werte walk the same table, one filling the controls and
 * the other reading them. Period lists and path fields also keep their underlying value in the
 * dynamic property "Tag", so an entry nobody touched is read back as it was loaded.
 */
#include "einstellungenform.h"
#include "einstellungsspalten.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/dialoge/pfadform.h"
#include "main/tipps/tipps.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
using A = Einstellungsart;

// A folder or file as shown: "/" between its parts, no doubled separators.
QString pfad_zeigen(const QString& pfad)
{
    QString p = sys::toSlashes(pfad);
    // One pass is not enough: replacing in "a///b" leaves "a//b", and only the second pass gives
    // "a/b". A double separator at the start is shortened too, so the result is for display and
    // werte compares against it before storing.
    while (p.contains(QStringLiteral("//")))
        p.replace(QStringLiteral("//"), QStringLiteral("/"));
    return p;
}

// The caption belongs to the check box itself, so the row has no separate label. The tick is set
// later by werte_zeigen.
QWidget* schalter_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* b = new QCheckBox(Ui::ohneKuerzel(T(e.text)));
    b->setObjectName(e.feld);
    f.addRow(b);
    return b;
}

QWidget* liste_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    // Editable, so that a stored value outside the offered numbers, such as 5, can still be shown
    // and typed; werte reads the text, not the index.
    l->setEditable(true);
    l->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                 QStringLiteral("8"), QStringLiteral("10")});
    f.addRow(Einstellungsbeschriftung(e.text, l), l);
    return l;
}

// A period's "from" or "to" list in the frame's table of periods (made with the first one).
QWidget* zeitraum_bauen(const Einstellung& e, QFormLayout& f, QGridLayout*& zeitraeume)
{
    // The pointer belongs to seite_bauen and starts as null for each page. The first period field
    // creates the grid in its own frame, and later ones on that page join it whatever frame they
    // name.
    if (!zeitraeume) {
        zeitraeume = new QGridLayout;
        zeitraeume->addWidget(new QLabel(T(20700)), 0, 1);
        zeitraeume->addWidget(new QLabel(T(20701)), 0, 2);
        f.addRow(zeitraeume);
    }
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    l->addItems(Zeitraumeintraege(Zeitraum_negativ(e.feld)));
    // The digit before the closing bracket gives the row below the headings: "Zeitraumvon(0)" goes
    // to row 1, "Zeitraumvon(1)" to row 2. A name without brackets takes row 1. Only one digit is
    // read, so the index has to stay below 10.
    const int zeile = e.feld.back() == u')' ? e.feld.at(e.feld.size() - 2).digitValue() + 1 : 1;
    const int sp = e.feld.startsWith(QLatin1String("Zeitraumvon")) ? 1 : 2;
    // The "from" and "to" lists of a period share one row, so only the "from" list adds the
    // caption.
    if (sp == 1)
        zeitraeume->addWidget(Einstellungsbeschriftung(e.text, l), zeile, 0);
    zeitraeume->addWidget(l, zeile, sp);
    // The signal activated comes only from a choice by the user, not from setCurrentIndex. A
    // loaded 12, which matches no entry, therefore stays in "Tag" while the list shows no
    // selection, and werte returns it unchanged.
    QObject::connect(l, &QComboBox::activated, l, [l](int i) { l->setProperty("Tag", textzahl::val(l->itemText(i))); });
    return l;
}

// A row of its own for a field and the controls beside it.
QHBoxLayout* zeile_bauen(QWidget*& zeile)
{
    // Hands the new widget back through the parameter; the caller puts it into the form, which
    // then takes it over. Without the zero margins the row would sit indented against plain
    // fields.
    zeile = new QWidget;
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

}  // namespace

QWidget* Einstellungenform::seite_bauen(int seite, const std::vector<Einstellung>& tabelle)
{
    auto* w = new QWidget;
    Einstellungsspalten spalten(w);
    QGridLayout* zeitraeume = nullptr;
    for (const Einstellung& e : tabelle) {
        if (e.seite != seite)
            continue;
        // Option buttons return null and so get no entry in m_felder; they are reached through
        // Menuansicht instead.
        if (QWidget* f = feld_bauen(e, *spalten.rahmen(e.rahmen), zeitraeume))
            m_felder.insert(e.feld, f);
    }
    // The reset button stands for an action and not a stored value, so it has no row in the table
    // and is added by hand.
    if (seite == 0) {
        Tippreset = new QPushButton(Ui::ohneKuerzel(T(2105)));
        Tippreset->setObjectName(QStringLiteral("Tippreset"));
        spalten.rahmen(2256)->addRow(Tippreset);
        connect(Tippreset, &QPushButton::clicked, this, &Einstellungenform::Tippreset_Click);
    }
    if (seite == 5)
        kennzeichnung_bauen(spalten);
    spalten.abschliessen();
    // Has to follow the loop, which creates the check box. A click changes the running state at
    // once, before the dialog is confirmed; setting the box from code does not emit clicked and
    // leaves the state alone.
    if (seite == 0)
        if (auto* k = qobject_cast<QCheckBox*>(m_felder.value(QStringLiteral("Kurzhilfestart"))))
            connect(k, &QCheckBox::clicked, this, [this](bool an) { m_zustand.kurzhilfe = an ? 1 : 0; });
    return w;
}

QWidget* Einstellungenform::feld_bauen(const Einstellung& e, QFormLayout& f, QGridLayout*& zeitraeume)
{
    switch (e.art) {
    case A::Schalter: return schalter_bauen(e, f);
    case A::Text:
    case A::Zahl: return textfeld_bauen(e, f);
    case A::Liste: return liste_bauen(e, f);
    case A::Zeitraum: return zeitraum_bauen(e, f, zeitraeume);
    case A::Ordner:
    case A::Bild: return pfad_bauen(e, f);
    case A::Menues: menues_bauen(f); return nullptr;
    case A::Zaehler: return zaehler_bauen(e, f);
    }
    // Reached only with a value outside the enumeration, since each kind has its case above.
    return nullptr;
}

QWidget* Einstellungenform::textfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    // What goes into the form may be a row with a label behind the input, but the function returns
    // the line edit itself, because werte_zeigen and werte cast the registered widget to
    // QLineEdit.
    QWidget* feld = t;
    if (e.feld == QLatin1String("Plauszeitraum") || e.feld == QLatin1String("Lebenserwartung")) {
        QHBoxLayout* h = zeile_bauen(feld);
        h->addWidget(t);
        h->addWidget(new QLabel(T(2363)));
    }
    f.addRow(Einstellungsbeschriftung(e.text, t), feld);
    // The check is skipped when the focus went to OK or Cancel, so a refused entry cannot hold up
    // leaving the dialog. The field name is captured by value because the table entry is only a
    // reference here and may be gone when the signal arrives.
    connect(t, &QLineEdit::editingFinished, this, [this, n = e.feld] {
        if (focusWidget() != OK && focusWidget() != Cancel)
            feld_verlassen(n);
    });
    return t;
}

QWidget* Einstellungenform::pfad_bauen(const Einstellung& e, QFormLayout& f)
{
    // The number in the name links field and button: "Pfadangabe(3)" gets Drive[3], and
    // Drive_Click builds the field name again from it. The name must end in a one-digit index, as
    // digitValue gives -1 for other characters.
    const int nr = e.feld.at(e.feld.size() - 2).digitValue();
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);  // a whole path
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    h->addWidget(t, 1);
    Drive[nr] = new QToolButton;
    Drive[nr]->setObjectName(QStringLiteral("Drive(%1)").arg(nr));
    Drive[nr]->setText(QStringLiteral("…"));
    Drive[nr]->setToolTip(T(e.art == A::Bild ? 14 : e.text));
    h->addWidget(Drive[nr]);
    f.addRow(Einstellungsbeschriftung(e.text, t), zeile);
    connect(Drive[nr], &QToolButton::clicked, this, [this, nr] { Drive_Click(nr); });
    return t;
}

void Einstellungenform::menues_bauen(QFormLayout& f)
{
    // The position in this list is the number that is stored, so changing the order would change
    // the meaning of values already saved.
    const QString texte[5] = {T(2302), T(2299), T(2260), T(2303), T(38201)};
    for (int i = 0; i < 5; ++i) {
        Menuansicht[i] = new QRadioButton(Ui::ohneKuerzel(texte[i]));
        Menuansicht[i]->setObjectName(QStringLiteral("Menuansicht(%1)").arg(i));
        f.addRow(Menuansicht[i]);
    }
}

// The buttons take slots 0 and 2, matching the numbers Generation_Click expects for down and up; 1
// is the call that only refreshes.
QWidget* Einstellungenform::zaehler_bauen(const Einstellung& e, QFormLayout& f)
{
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    Generationplusminus[0] = new QToolButton;
    Generationplusminus[0]->setObjectName(QStringLiteral("Generationplusminus(0)"));
    Generationplusminus[0]->setText(QStringLiteral("-"));
    Generationplusminus[2] = new QToolButton;
    Generationplusminus[2]->setObjectName(QStringLiteral("Generationplusminus(2)"));
    Generationplusminus[2]->setText(QStringLiteral("+"));
    Generationenzahllabel = new QLabel;
    Generationenzahllabel->setObjectName(e.feld);
    Generationenzahllabel->setAlignment(Qt::AlignCenter);
    Generationenzahllabel->setMinimumWidth(24);
    h->addWidget(Generationplusminus[0]);
    h->addWidget(Generationenzahllabel);
    h->addWidget(Generationplusminus[2]);
    h->addStretch();
    f.addRow(Einstellungsbeschriftung(e.text, Generationplusminus[0]), zeile);
    connect(Generationplusminus[0], &QToolButton::clicked, this, [this] { Generation_Click(0); });
    connect(Generationplusminus[2], &QToolButton::clicked, this, [this] { Generation_Click(2); });
    return Generationenzahllabel;
}

void Einstellungenform::werte_zeigen(const Einstellungswerte& w)
{
    const std::vector<Einstellung> tabelle = Einstellungstabelle(m_ini);
    for (const Einstellung& e : tabelle) {
        // A field missing from the map yields an empty text, which leaves a check box unticked and
        // a text field blank.
        const QString v = w.value(e.feld);
        QWidget* f = feld(e.feld);
        switch (e.art) {
        case A::Schalter:
            if (auto* b = qobject_cast<QCheckBox*>(f))
                b->setChecked(v == QLatin1String("1"));
            break;
        case A::Liste:
            if (auto* l = qobject_cast<QComboBox*>(f))
                l->setCurrentText(v);
            break;
        case A::Zeitraum:
            if (auto* l = qobject_cast<QComboBox*>(f)) {
                l->setProperty("Tag", textzahl::val(v));
                l->setCurrentIndex(Zeitraum_index(Zeitraumeintraege(Zeitraum_negativ(e.feld)), textzahl::val(v)));
            }
            break;
        case A::Menues:
            // The clamp keeps the index inside the five buttons: a stored 7 selects the last one,
            // a stored -1 the first.
            if (Menuansicht[0])
                Menuansicht[std::clamp(textzahl::ganz(textzahl::val(v)), 0, 4)]->setChecked(true);
            break;
        case A::Zaehler:
            // The call with 1 changes nothing by itself but applies the limits and sets the
            // buttons: a stored 12 appears as 9 with "+" disabled.
            Generationenzahllabel->setText(v);
            Generation_Click(1);
            break;
        default:
            if (auto* t = qobject_cast<QLineEdit*>(f)) {
                // folders and files are shown with "/" between their parts
                t->setText(e.art == A::Ordner || e.art == A::Bild ? pfad_zeigen(v) : v);
                // Keeps the value as loaded, not as displayed; for paths the two can differ.
                t->setProperty("Tag", v);
            }
        }
    }
}

// A check box, list or text field that was not built adds no entry, so the caller can tell it from
// an empty one.
Einstellungswerte Einstellungenform::werte() const
{
    Einstellungswerte w;
    for (const Einstellung& e : Einstellungstabelle(m_ini)) {
        QWidget* f = feld(e.feld);
        switch (e.art) {
        case A::Schalter:
            if (auto* b = qobject_cast<QCheckBox*>(f))
                w[e.feld] = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case A::Liste:
            if (auto* l = qobject_cast<QComboBox*>(f))
                w[e.feld] = l->currentText();
            break;
        case A::Zeitraum:
            // Reads the number in "Tag" and not the list's text, because a loaded value without a
            // matching entry has no text to read.
            if (f)
                w[e.feld] = textzahl::str(f->property("Tag").toDouble()).trimmed();
            break;
        case A::Menues:
            for (int i = 0; i < 5; ++i)
                if (Menuansicht[i] && Menuansicht[i]->isChecked())
                    w[e.feld] = QString::number(i);
            break;
        case A::Zaehler: w[e.feld] = Generationenzahllabel->text(); break;
        default:
            if (auto* t = qobject_cast<QLineEdit*>(f)) {
                // a folder left as shown keeps the form it was stored in
                const QString alt = t->property("Tag").toString();
                const bool pfad = e.art == A::Ordner || e.art == A::Bild;
                w[e.feld] = pfad && t->text() == pfad_zeigen(alt) ? alt : t->text();
            }
        }
    }
    return w;
}

// 0 counts down, 2 counts up, and another number only brings label and buttons into line. At "9" a
// step up gives 10, which is limited to 9 again.
void Einstellungenform::Generation_Click(int nr)
{
    int n = textzahl::ganz(textzahl::val(Generationenzahllabel->text()));
    if (nr == 0)
        --n;
    else if (nr == 2)
        ++n;
    n = Generationen_begrenzen(n);
    Generationenzahllabel->setText(QString::number(n));
    Generationplusminus[0]->setEnabled(n > 1);
    Generationplusminus[2]->setEnabled(n < 9);
}

void Einstellungenform::Drive_Click(int nr)
{
    auto* t = qobject_cast<QLineEdit*>(feld(QStringLiteral("Pfadangabe(%1)").arg(nr)));
    if (!t)
        return;
    // Numbers below 5 are folders, the rest picture files. The folder window exchanges its path
    // through Gewaehlter_Pfad, which must be set before the call and read after it.
    if (nr < 5) {
        Gewaehlter_Pfad() = t->text();
        Fenster_aufrufen(QStringLiteral("Pfadform"));
        t->setText(Gewaehlter_Pfad());
        return;
    }
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(14), QStringLiteral("Bilder (BMP,JPG)|*.bmp;*.jpg"), t->text(), false);
    if (!datei)
        return;
    Container* c = m_haupt;
    // The picture has to load in the main window before its path enters the field. If it fails, or
    // there is no main window, the message appears and the old path stays.
    if (!c || !c->containerbildladen(*datei)) {
        Ui::ask(T(2208), Ui::OK, Ui::Warnung, titel());
        return;
    }
    t->setText(*datei);
}

// Takes effect immediately and does not wait for OK.
void Einstellungenform::Tippreset_Click()
{
    Tipps_zuruecksetzen(Tipdatenbank(m_zustand.sprache), m_ini);
    Ui::ask(T(2075), Ui::OK, Ui::Information, titel());
}

}  // namespace ZIVIR1
