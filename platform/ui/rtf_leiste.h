// The formatting toolbar of the rich-text fields and the three routines every rich-text field uses:
// loading a stored text, showing the selection's format on the toolbar, applying a button.
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QToolBar>

#include <functional>
#include <optional>

class QToolButton;

namespace rtf {
class RichTextBox;
}

namespace Ui {

// Toolbar beside a rich-text box. Buttons by key: Bold, Italic, Underline, Durchstrichen,
// Linksbuendig, Zentriert, Rechtsbuendig, Bullet, Font (in this order, buttons 1 to 9). Every
// button but Font is pressed, not pressed or mixed (the selection is partly formatted).
class RTF_Leiste : public QToolBar {
    Q_OBJECT
public:
    explicit RTF_Leiste(QWidget* parent = nullptr);

    static const QStringList& Schluessel();
    QToolButton* knopf(const QString& schluessel) const;
    bool gedrueckt(const QString& schluessel) const;
    void setGedrueckt(const QString& schluessel, bool an);
    bool gemischt(const QString& schluessel) const;
    void setGemischt(const QString& schluessel, bool an);
    void setSichtbar(const QString& schluessel, bool an);
    bool sichtbar(const QString& schluessel) const;
    // As a click of the user: the button toggles (a mixed button becomes pressed), then the click
    // is reported.
    void klicken(const QString& schluessel);

signals:
    void knopfGeklickt(const QString& schluessel);

private:
    void zeichnen(QToolButton* k);
    QHash<QString, QToolButton*> m_knoepfe;
    QHash<QString, QAction*> m_aktionen;
};

// RTF_laden: a text holding "rtf1" and "ansi" is set as rich text; any other text becomes the
// trimmed text and one blank, in Arial 10, black, without bold, italic, underline or strike-through.
// A text (or rich text) of nothing but blanks gives an empty box in that format.
void RTF_laden(rtf::RichTextBox& box, const QString& text);

// Sets the toolbar's buttons from the box's selection (called on every selection change).
void RTF_Leiste_anzeigen(rtf::RichTextBox& box, RTF_Leiste& leiste);

// Applies a clicked button to the box's selection.
void RTF_Leiste_Klick(rtf::RichTextBox& box, RTF_Leiste& leiste, const QString& schluessel);

// Connects the box's selection changes and the toolbar's clicks to the two routines above.
void RTF_Leiste_verbinden(rtf::RichTextBox& box, RTF_Leiste& leiste);

// The font dialog of the Font button; tests replace it. Cancel gives nullopt.
struct Schriftwahl {
    QString name;
    double groesse = 10;
    bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
    QColor farbe = Qt::black;
};
using Schriftdialog = std::function<std::optional<Schriftwahl>(const Schriftwahl& vorgabe)>;
void setSchriftdialog(Schriftdialog d);  // empty: the standard dialog
// Shows the font dialog (the replacement when one is set) preset from vorgabe.
std::optional<Schriftwahl> Schrift_waehlen(const Schriftwahl& vorgabe);
// Whether a printer is installed (Font needs one); tests replace it. Empty: the print layer.
void setDruckerpruefung(std::function<bool()> p);

}  // namespace Ui
