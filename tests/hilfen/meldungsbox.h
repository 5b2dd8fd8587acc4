// Test helper: the program's real message boxes, answered as a user clicks them. While it lives,
// a stand-in for the user (Benutzerattrappe) is put aside, so every question shows its own
// QMessageBox; each box that comes up is read and its next scripted button clicked (Escape when
// none is left).
#pragma once

#include "base/benutzer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace testhilfe {

class Meldungsboxen {
public:
    explicit Meldungsboxen(std::deque<QMessageBox::StandardButton> knoepfe = {})
        : knoepfe(std::move(knoepfe)), m_vorher(Benutzer::setErsatz(nullptr))
    {
        QObject::connect(&m_uhr, &QTimer::timeout, [this] { antworten(); });
        m_uhr.start(20);
    }
    ~Meldungsboxen() { Benutzer::setErsatz(m_vorher); }
    Meldungsboxen(const Meldungsboxen&) = delete;
    Meldungsboxen& operator=(const Meldungsboxen&) = delete;

    std::deque<QMessageBox::StandardButton> knoepfe;  // the buttons to click, in order
    QStringList texte;                                // the text of every box, in order
    std::vector<QMessageBox::Icon> symbole;           // and its icon

private:
    void antworten()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_beantwortet)
            return;
        m_beantwortet = box;
        texte << box->text();
        symbole.push_back(box->icon());
        QAbstractButton* b = nullptr;
        if (!knoepfe.empty()) {
            b = box->button(knoepfe.front());
            knoepfe.pop_front();
        }
        if (b)
            b->click();
        else
            box->reject();
    }

    QTimer m_uhr;
    QPointer<QMessageBox> m_beantwortet;
    Benutzer::Schnittstelle* m_vorher;
};

}  // namespace testhilfe
