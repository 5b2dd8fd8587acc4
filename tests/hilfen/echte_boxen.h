// Test helper: the program's real message boxes, answered as a user would. While it lives the
// stand-in user steps aside; each box that shows gets the next answer (a standard button, or the
// button with a caption), and its text is kept.
#pragma once

#include "base/benutzer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <utility>
#include <variant>
#include <vector>

namespace testhilfe {

class EchteBoxen {
public:
    using Antwort = std::variant<QMessageBox::StandardButton, QString>;

    explicit EchteBoxen(std::deque<Antwort> antworten) : m_antworten(std::move(antworten)), m_vorher(Benutzer::setErsatz(nullptr))
    {
        QObject::connect(&m_uhr, &QTimer::timeout, [this] { beantworten(); });
        m_uhr.start(10);
    }
    ~EchteBoxen()
    {
        m_uhr.stop();
        Benutzer::setErsatz(m_vorher);
    }
    EchteBoxen(const EchteBoxen&) = delete;
    EchteBoxen& operator=(const EchteBoxen&) = delete;

    QStringList texte;                       // the text of every box answered, in order
    QStringList titel;                       // and its title
    std::vector<QMessageBox::Icon> symbole;  // and its icon
    // and its default button (NoButton when it has none of the standard ones)
    std::vector<QMessageBox::StandardButton> vorgaben;
    // The answers not given (no box asked for them).
    std::size_t offen() const { return m_antworten.size(); }

private:
    void beantworten()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texte << box->text();
        titel << box->windowTitle();
        symbole.push_back(box->icon());
        vorgaben.push_back(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton);
        if (m_antworten.empty()) {
            ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
            box->reject();
            return;
        }
        const Antwort a = m_antworten.front();
        m_antworten.pop_front();
        QAbstractButton* knopf = nullptr;
        if (const auto* k = std::get_if<QMessageBox::StandardButton>(&a))
            knopf = box->button(*k);
        else
            for (QAbstractButton* b : box->buttons())
                if (b->text() == std::get<QString>(a))
                    knopf = b;
        if (!knopf) {
            ADD_FAILURE() << "no such button in: " << box->text().toStdString();
            box->reject();
            return;
        }
        knopf->click();
    }

    std::deque<Antwort> m_antworten;
    Benutzer::Schnittstelle* m_vorher;
    QTimer m_uhr;
};

}  // namespace testhilfe
