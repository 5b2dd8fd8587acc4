/*
 * Adds the name markers and list-name widths to the completion page. anfuegen makes six
 * one-character fields and two number fields, and these hold the values while the page is open.
 * fuellen loads them from a Kennzeichnung, and kennzeichnung() gathers them into one again.
 * vergleichswerte hands the same values on under their column names, after those of the base
 * class.
 */
#include "einstellungsseite_vervollstaendigen.h"
#include "einstellungsspalten.h"

#include "base/zivir1_text.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <utility>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// Removes the characters that must not reach a stored text through the field.
void zeichen_sperren(QLineEdit* e)
{
    // textEdited is sent for the user's input but not for setText, so the correction below does
    // not call this handler again, and markers loaded by fuellen pass unfiltered.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        QString s;
        for (const QChar c : t)
            if (int taste = c.unicode(); Taste_pruefen(taste) != 0)
                s += c;
        // Writes back only when a character was dropped, since setText moves the cursor to the end
        // and clears the undo history.
        if (s != t)
            e->setText(s);
    });
}

}  // namespace

EinstellungsseiteVervollstaendigen::EinstellungsseiteVervollstaendigen(const QString& ini, Programm::Zustand& zustand,
                                                                       QWidget* parent)
    : Einstellungsseite(5, ini, zustand, parent)
{
    bauen();
}

void EinstellungsseiteVervollstaendigen::anfuegen(Einstellungsspalten& spalten)
{
    // The name markers and list-name widths of the database.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(T(2231)), 0, 1);
    grid->addWidget(new QLabel(T(2235)), 0, 2);
    // The three arrays run in parallel and must keep the same order. reihen points at the member
    // arrays, so storing through it fills the members: r = 1, i = 0 makes "Titelkennzeichnung(0)",
    // kept in Titelkennzeichnung[0] and placed in grid row 2, column 1.
    QLineEdit** reihen[3] = {Rufnamenkennzeichnung, Titelkennzeichnung, Geburtsnamekennzeichnung};
    const int texte[3] = {2240, 2241, 118};
    const char* namen[3] = {"Rufnamenkennzeichnung", "Titelkennzeichnung", "Geburtsnamekennzeichnung"};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 2; ++i) {
            auto* e = new QLineEdit;
            e->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(namen[r])).arg(i));
            e->setMaxLength(1);
            e->setMaximumWidth(40);
            // The visible caption has only the first field of the row as its buddy, so each field
            // gets a name of its own, made of the row's and the column's text, for screen readers.
            e->setAccessibleName(T(texte[r]) + u' ' + T(i ? 2235 : 2231));
            // The filter covers the first two rows; the birth name markers in row 2 accept any
            // character.
            if (r < 2)
                zeichen_sperren(e);
            reihen[r][i] = e;
            if (i == 0)
                grid->addWidget(Einstellungsbeschriftung(texte[r], e), r + 1, 0);
            grid->addWidget(e, r + 1, i + 1);
        }
    QFormLayout* f = spalten.rahmen(2239);
    f->addRow(grid);
    for (int i = 0; i < 2; ++i) {
        Spaltenbreite[i] = new QLineEdit;
        Spaltenbreite[i]->setObjectName(QStringLiteral("Spaltenbreite(%1)").arg(i));
        // The pattern also accepts an empty text. That matters because a line edit with a
        // validator sends editingFinished only for acceptable input; so an emptied field still
        // reaches feld_verlassen.
        Spaltenbreite[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Spaltenbreite[i]));
        Spaltenbreite[i]->setMaximumWidth(60);
        f->addRow(Einstellungsbeschriftung(20702 + i, Spaltenbreite[i]), Spaltenbreite[i]);
        connect(Spaltenbreite[i], &QLineEdit::editingFinished, this, [this, i] { feld_verlassen(Spaltenbreite[i]); });
    }
}

void EinstellungsseiteVervollstaendigen::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    Einstellungsseite::fuellen(kd, satz);
    // k keeps its default values when kd is null or the read throws, because the assignment
    // happens only after a successful read. The fields are set in either case, so nothing from an
    // earlier fill remains in them.
    Kennzeichnung k;
    if (kd) {
        try {
            k = Kennzeichnung_lesen(*kd);
        } catch (const db::Error&) {
        }
    }
    Rufnamenkennzeichnung[0]->setText(k.rufname_vor);
    Rufnamenkennzeichnung[1]->setText(k.rufname_nach);
    Titelkennzeichnung[0]->setText(k.titel_vor);
    Titelkennzeichnung[1]->setText(k.titel_nach);
    Geburtsnamekennzeichnung[0]->setText(k.geburtsname_vor);
    Geburtsnamekennzeichnung[1]->setText(k.geburtsname_nach);
    Spaltenbreite[0]->setText(QString::number(k.nachname_laenge));
    Spaltenbreite[1]->setText(QString::number(k.vorname_laenge));
}

Kennzeichnung EinstellungsseiteVervollstaendigen::kennzeichnung() const
{
    Kennzeichnung k;
    k.rufname_vor = Rufnamenkennzeichnung[0]->text();
    k.rufname_nach = Rufnamenkennzeichnung[1]->text();
    k.titel_vor = Titelkennzeichnung[0]->text();
    k.titel_nach = Titelkennzeichnung[1]->text();
    k.geburtsname_vor = Geburtsnamekennzeichnung[0]->text();
    k.geburtsname_nach = Geburtsnamekennzeichnung[1]->text();
    // Each width passes through Feld_pruefen here as well, so the result holds checked numbers
    // even while the cursor is still in the field. The field's own text is not altered; correcting
    // that is left to eingaben_berichtigen.
    k.nachname_laenge =
        textzahl::ganz(textzahl::val(Feld_pruefen(QStringLiteral("Spaltenbreite(0)"), Spaltenbreite[0]->text(), {}).wert));
    k.vorname_laenge =
        textzahl::ganz(textzahl::val(Feld_pruefen(QStringLiteral("Spaltenbreite(1)"), Spaltenbreite[1]->text(), {}).wert));
    return k;
}

void EinstellungsseiteVervollstaendigen::eingaben_berichtigen()
{
    feld_verlassen(Spaltenbreite[0]);
    feld_verlassen(Spaltenbreite[1]);
}

void EinstellungsseiteVervollstaendigen::vergleichswerte(Spaltenwerte& werte) const
{
    Einstellungsseite::vergleichswerte(werte);
    // Taking the values from kennzeichnung() means the widths are compared as checked numbers and
    // not as the text typed.
    const Kennzeichnung k = kennzeichnung();
    for (const auto& [name, wert] :
         {std::pair{"KzRufnamevor", k.rufname_vor}, std::pair{"KzRufnamenach", k.rufname_nach},
          std::pair{"KzTitelvor", k.titel_vor}, std::pair{"KzTitelnach", k.titel_nach},
          std::pair{"KzGeburtsnamevor", k.geburtsname_vor}, std::pair{"KzGeburtsnamenach", k.geburtsname_nach}})
        werte.emplace_back(QString::fromLatin1(name), db::Value(wert));
    werte.emplace_back(QStringLiteral("Nachnamen_Laenge"), db::Value(k.nachname_laenge));
    werte.emplace_back(QStringLiteral("Vornamen_Laenge"), db::Value(k.vorname_laenge));
}

}  // namespace ZIVIR1
