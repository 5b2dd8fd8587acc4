// The rich-text entry of chart and gallery text boxes: a rich-text box with the formatting toolbar.
// The caller fills the text, names itself in the window's tag and reads the result from its hidden
// rich-text box "Texttmp" (or from ergebnis()).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;

namespace Programm {
struct Zustand;
}

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

class Container;

class Textform : public QDialog {
    Q_OBJECT
public:
    // zustand: the program state whose title the question carries; hauptfenster: the main window
    // whose chart or gallery window takes the text (none without one).
    Textform(const Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent = nullptr);

    // The calling window's name ("Stammbaumform", "Galerieform").
    QString tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    // Loads the rich text into the text box.
    void setText(const QString& rtf);
    // Whether the text differs from what the window showed once activated (or loaded since).
    bool geaendert() const;
    // The rich text handed over by OK; empty when nothing was handed over.
    QString ergebnis() const { return m_ergebnis; }

    // The activation step: for charts and galleries only bold, italic and underline stay and the
    // text is centred.
    void aktivieren();
    void OK_Click();

public:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool schliessenErlaubt();
    const Programm::Zustand& m_zustand;
    QPointer<Container> m_haupt;
    // The toolbar and the text box on the page model (its compared value: the rich text).
    class Textseite;
    Textseite* m_seite = nullptr;
    rtf::RichTextBox* textfeld = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QString m_tag;
    QString m_ergebnis;
    bool m_ok = false;
    bool m_aktiviert = false;
};

// What the opener gives the window ("Textform" through the window opener): the caller's name and
// the text; after OK the rich text handed over (empty when nothing was handed over).
struct Textauftrag {
    QString aufrufer;
    QString text;
    QString ergebnis;
};
Textauftrag& textauftrag();

// Opens the rich-text entry modally for the caller with the text; the rich text after OK, else
// an empty text.
QString Textform_oeffnen(const QString& aufrufer, const QString& text);

// Registers "Textform" and "Pfadform" with the window opener.
// zustand: the program state both windows use.
void Textform_registrieren(const Programm::Zustand& zustand);

}  // namespace ZIVIR1
