/*
 * Runs a QWizard whose pages are numbered from 1 outside and by QWizard id from 0 inside, so
 * number = id + 1 throughout. Three vectors, one entry per page at index id, hold the page, its
 * visibility and whether it needs a choice. QWizard asks nextId() where to go, which skips hidden
 * pages, and reports each move through currentIdChanged, which becomes the page signals.
 * Separately, weiter_pruefen() holds the next button off while a choice is missing.
 */
#include "assistent.h"

#include <QAbstractButton>
#include <QEvent>
#include <QVBoxLayout>
#include <QWizardPage>

namespace Ui {

Assistent::Assistent(QWidget* parent) : QWizard(parent)
{
    setWizardStyle(QWizard::ModernStyle);
    setOptions(QWizard::HaveHelpButton | QWizard::NoBackButtonOnStartPage);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    // Both signals come from this one notice, when currentId() already is the new page; the old
    // number survives only in m_letzte. The first page shown gives vorSeitenwechsel(0, 1), then
    // seiteGezeigt(1). An id of -1 means no page and is passed over.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        const int neu = id + 1;
        if (id >= 0) {
            emit vorSeitenwechsel(m_letzte, neu);
            m_letzte = neu;
            emit seiteGezeigt(neu);
        }
    });
    connect(this, &QWizard::helpRequested, this, &Assistent::hilfeGeklickt);
    if (QAbstractButton* b = button(QWizard::NextButton))
        b->installEventFilter(this);
}

int Assistent::seiteHinzufuegen(QWidget* inhalt)
{
    auto* s = new QWizardPage(this);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 0, 0, 0);
    if (inhalt)
        l->addWidget(inhalt);
    // The id is the index the page is about to get, so it must be read before the push_back; the
    // first page gets id 0 and returns 1. All three vectors grow together, since nextId() and the
    // range checks index them by the same id.
    const int id = int(m_seiten.size());
    setPage(id, s);
    m_seiten.push_back(s);
    m_sichtbar.push_back(true);
    m_braucht.push_back(false);
    return id + 1;
}

QWizardPage* Assistent::seite(int n) const
{
    return (n >= 1 && n <= int(m_seiten.size())) ? m_seiten[size_t(n - 1)] : nullptr;
}

void Assistent::setKopf(int n, const QString& titel, const QString& beschreibung)
{
    if (QWizardPage* s = seite(n)) {
        s->setTitle(titel);
        s->setSubTitle(beschreibung);
    }
}

QString Assistent::kopftitel(int n) const
{
    return seite(n) ? seite(n)->title() : QString();
}
QString Assistent::kopfbeschreibung(int n) const
{
    return seite(n) ? seite(n)->subTitle() : QString();
}

void Assistent::setSeiteSichtbar(int n, bool an)
{
    if (n >= 1 && n <= int(m_sichtbar.size()))
        m_sichtbar[size_t(n - 1)] = an;
}

bool Assistent::seiteSichtbar(int n) const
{
    return n >= 1 && n <= int(m_sichtbar.size()) && m_sichtbar[size_t(n - 1)];
}

void Assistent::setAuswahl(bool an)
{
    m_auswahl = an;
    weiter_pruefen();
}

void Assistent::setSeiteBrauchtAuswahl(int n, bool an)
{
    if (n >= 1 && n <= int(m_braucht.size()))
        m_braucht[size_t(n - 1)] = an;
    weiter_pruefen();
}

// Reached from both setters and, through eventFilter(), whenever the next button's enabled state
// changes. Before the wizard starts n is 0, so nothing is held off.
void Assistent::weiter_pruefen()
{
    const int n = aktuelleSeite();
    QAbstractButton* b = button(QWizard::NextButton);
    if (!b)
        return;
    const bool aus = !m_auswahl && n >= 1 && n <= int(m_braucht.size()) && m_braucht[size_t(n - 1)];
    // isEnabledTo(this) asks for the button's own state, even while the whole wizard is disabled.
    // m_gesperrt is set before setEnabled(), because the EnabledChange that follows runs this
    // method again; that inner run finds the button off and does nothing.
    if (aus && b->isEnabledTo(this)) {
        m_gesperrt = true;
        b->setEnabled(false);
    } else if (!aus && m_gesperrt) {
        // Only what the choice state switched off is switched on again.
        m_gesperrt = false;
        // On the last visible page there is no next page, so the button stays off.
        if (nextId() >= 0)
            b->setEnabled(true);
    }
}

bool Assistent::eventFilter(QObject* o, QEvent* e)
{
    // The wizard enables its next button itself on every change of page; the choice state may
    // keep it off. Only the next button: finish and back stay as the wizard sets them.
    if (e->type() == QEvent::EnabledChange && o == button(QWizard::NextButton))
        weiter_pruefen();
    return QWizard::eventFilter(o, e);
}

int Assistent::aktuelleSeite() const
{
    return currentId() + 1;
}

void Assistent::setAktuelleSeite(int n)
{
    if (!seite(n))
        return;
    // Without a current page there is nothing to step from, so the wanted page becomes the start
    // page, even a hidden one.
    if (currentId() < 0) {
        setStartId(n - 1);
        restart();
        return;
    }
    // Steps page by page and never past n: from page 2 with page 3 hidden, a request for 3 finds
    // nextId() = 3 (page 4), which is not below 3, and stays on 2.
    while (aktuelleSeite() < n && nextId() >= 0 && nextId() < n)
        next();
    // Goes back only through pages already visited, ending at the first of them; started on page
    // 3, a request for page 1 stays on 3.
    while (aktuelleSeite() > n && !visitedIds().isEmpty() && visitedIds().first() != currentId())
        back();
}

// QWizard calls this for next() and to choose between the next and finish buttons; -1 marks the
// last page. From id 0 with page 2 hidden it returns 2, which is page 3.
int Assistent::nextId() const
{
    for (int i = currentId() + 1; i < int(m_seiten.size()); ++i)
        if (m_sichtbar[size_t(i)])
            return i;
    return -1;
}

QAbstractButton* Assistent::knopf(Knopf k) const
{
    switch (k) {
    case Hilfe: return button(QWizard::HelpButton);
    case Zurueck: return button(QWizard::BackButton);
    case Weiter: return button(QWizard::NextButton);
    case Fertig: return button(QWizard::FinishButton);
    case Abbrechen: return button(QWizard::CancelButton);
    }
    return nullptr;
}

static QWizard::WizardButton art(Assistent::Knopf k)
{
    switch (k) {
    case Assistent::Hilfe: return QWizard::HelpButton;
    case Assistent::Zurueck: return QWizard::BackButton;
    case Assistent::Weiter: return QWizard::NextButton;
    case Assistent::Fertig: return QWizard::FinishButton;
    case Assistent::Abbrechen: return QWizard::CancelButton;
    }
    return QWizard::CancelButton;
}

void Assistent::setKnopftext(Knopf k, const QString& text)
{
    setButtonText(art(k), text);
}
QString Assistent::knopftext(Knopf k) const
{
    return buttonText(art(k));
}
void Assistent::setKnopfAktiv(Knopf k, bool an)
{
    if (QAbstractButton* b = knopf(k))
        b->setEnabled(an);
}
void Assistent::setKnopfSichtbar(Knopf k, bool an)
{
    if (QAbstractButton* b = knopf(k))
        b->setVisible(an);
}

// Calls the wizard directly and not through the buttons, so a disabled button does not stop it.
void Assistent::klicken(Knopf k)
{
    switch (k) {
    case Hilfe: emit hilfeGeklickt(); break;
    case Zurueck: back(); break;
    case Weiter: next(); break;
    case Fertig: done(QDialog::Accepted); break;
    case Abbrechen: done(QDialog::Rejected); break;
    }
}

// QDialog's accept() and reject() end here too, so the buttons and klicken() share one path. The
// signal goes out before the base class closes the dialog; a result other than Accepted counts as
// cancel.
void Assistent::done(int result)
{
    if (result == QDialog::Accepted)
        emit fertigGeklickt();
    else
        emit abbrechenGeklickt();
    QWizard::done(result);
}

}  // namespace Ui
