/*
 * Edits one rich text for a chart or gallery window and hands it back in two ways: into that
 * window's "Texttmp" box and through a process-wide order struct. Textform_oeffnen() fills the
 * struct, the registered factory copies caller and text into a new form, and the accepted signal
 * writes the result back. Text and tag must be set before the form is shown, because the first
 * show runs aktivieren(), which depends on the tag and changes the text's alignment.
 */
#include "textform.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/container.h"
#include "pfadform.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "db/db.h"
#include "ui/eingabeseite.h"
#include "ui/richtextbox.h"
#include "ui/uebersetzen.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ZIVIR1 {

// Holds toolbar and text box so that the page can compare the rich text itself; a change of
// formatting therefore counts as an edit just as a change of wording does.
class Textform::Textseite : public Ui::Eingabeseite {
public:
    explicit Textseite(QWidget* parent) : Ui::Eingabeseite(parent)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        Toolbar = new Ui::RTF_Leiste(this);
        l->addWidget(Toolbar);
        textfeld = new rtf::RichTextBox(this);
        textfeld->setObjectName(QStringLiteral("textfeld"));
        l->addWidget(textfeld, 1);
    }
    Ui::RTF_Leiste* Toolbar = nullptr;
    rtf::RichTextBox* textfeld = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override
    {
        werte.emplace_back(QStringLiteral("Text"), db::Value(textfeld->textRTF()));
    }
};

Textform::Textform(const Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("Textform"));
    auto* lay = new QVBoxLayout(this);
    m_seite = new Textseite(this);
    // The form keeps its own pointers to the page's widgets; the page remains their Qt parent and
    // deletes them.
    Toolbar = m_seite->Toolbar;
    textfeld = m_seite->textfeld;
    lay->addWidget(m_seite, 1);
    auto* knoepfe = new QHBoxLayout;
    OK = new QPushButton(Sprachemodul::Text_holen(56), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setToolTip(Sprachemodul::Text_holen(59));
    Cancel = new QPushButton(Sprachemodul::Text_holen(57), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setToolTip(Sprachemodul::Text_holen(64));
    knoepfe->addStretch();
    knoepfe->addWidget(OK);
    knoepfe->addWidget(Cancel);
    lay->addLayout(knoepfe);
    resize(460, 300);
    Ui::Formular_uebersetzen(this);

    Ui::RTF_Leiste_verbinden(*textfeld, *Toolbar);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void Textform::aktivieren()
{
    if (m_tag == QLatin1String("Stammbaumform") || m_tag == QLatin1String("Galerieform")) {
        const QStringList& k = Ui::RTF_Leiste::Schluessel();
        // The first three keys stay visible, everything from index 3 on is hidden.
        for (int i = 3; i < k.size(); ++i)
            Toolbar->setSichtbar(k.at(i), false);
        // The alignment applies to the selection, so the whole text is selected first. Clearing
        // the selection afterwards keeps the user's first keystroke from replacing everything.
        textfeld->selectAllText();
        textfeld->setSelAlignment(2);
        QTextCursor c = textfeld->textCursor();
        c.clearSelection();
        textfeld->setTextCursor(c);
    }
    // The text as activated is the one shown: what the window centred is no edit.
    m_seite->stand_merken();
    m_aktiviert = true;
}

bool Textform::geaendert() const
{
    // Before activation the answer is no, so a form that was never shown closes without a
    // question.
    return m_aktiviert && m_seite->geaendert();
}

void Textform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Once only: showing the form again must not centre the text anew or take the user's edits as
    // the unchanged state.
    if (!m_aktiviert)
        aktivieren();
}

void Textform::OK_Click()
{
    if (m_tag == QLatin1String("Stammbaumform") || m_tag == QLatin1String("Galerieform")) {
        m_ergebnis = textfeld->textRTF();
        // Main window, target window and box may each be missing; the text is then still available
        // from ergebnis().
        if (m_haupt)
            if (Datensatzfenster* f = m_haupt->fenster(m_tag))
                if (auto* t = f->findChild<rtf::RichTextBox*>(QStringLiteral("Texttmp")))
                    t->setTextRTF(m_ergebnis);
    } else {
        // For any other tag the text is not taken over: m_ergebnis stays empty, yet the dialog
        // still ends as accepted.
        Ui::ask(Sprachemodul::Text_holen(39758).arg(m_tag), Ui::OK, Ui::Stopp, m_zustand.titel);
    }
    m_ok = true;
    accept();
}

bool Textform::schliessenErlaubt()
{
    // Shared by reject() and closeEvent(), so each way out asks at most once and only about
    // unsaved edits.
    if (m_ok || !geaendert())
        return true;
    return Ui::ask(Sprachemodul::Text_holen(130), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2) == Ui::ErgJa;
}

void Textform::reject()
{
    if (schliessenErlaubt())
        QDialog::reject();
}

void Textform::closeEvent(QCloseEvent* e)
{
    if (schliessenErlaubt())
        e->accept();
    else
        e->ignore();
}

void Textform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        Fenster_aufrufen(QStringLiteral("Hilfe"));
    QDialog::keyReleaseEvent(e);
}

void Textform::setText(const QString& rtf)
{
    Ui::RTF_laden(*textfeld, rtf);
    // Loaded text counts as unchanged, also when it is loaded after activation.
    m_seite->stand_merken();
}

Textauftrag& textauftrag()
{
    static Textauftrag a;
    return a;
}

QString Textform_oeffnen(const QString& aufrufer, const QString& text)
{
    // The order must be in place before the call, since the factory reads it while the form is
    // being created.
    textauftrag() = {aufrufer, text, QString()};
    Fenster_aufrufen(QStringLiteral("Textform"));
    // Copied before the reset, which empties the order so that no text or result leaks into the
    // next call.
    const QString r = textauftrag().ergebnis;
    textauftrag() = {};
    return r;
}

void Textform_registrieren(const Programm::Zustand& zustand)
{
    // Only the address of zustand is captured, so the object must live as long as the
    // registration.
    Dialog_registrieren(QStringLiteral("Textform"), [z = &zustand](const Fensteraufruf&) -> QDialog* {
        auto* t = new Textform(*z, Container::instanz());
        t->setTag(textauftrag().aufrufer);
        t->setText(textauftrag().text);
        // OK_Click() sets the result before accept(), so it is complete when this signal arrives;
        // a cancelled form leaves the order's result empty.
        QObject::connect(t, &QDialog::accepted, t, [t] { textauftrag().ergebnis = t->ergebnis(); });
        return t;
    });
    Dialog_registrieren(QStringLiteral("Pfadform"),
                        [z = &zustand](const Fensteraufruf&) -> QDialog* { return new Pfadform(*z); });
}

}  // namespace ZIVIR1
