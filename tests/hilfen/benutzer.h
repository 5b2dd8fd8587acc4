// Test helper: a stand-in for the user. While it lives it takes every question of the program
// (messages, questions, input, file and modal windows), records it and answers from its scripted
// replies; without one it answers the default.
#pragma once

#include "base/benutzer.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace testhilfe {

class Benutzerattrappe : public Benutzer::Schnittstelle {
public:
    using Frage = Benutzer::Frage;
    using Antwort = Benutzer::Antwort;

    // How a question is answered when no reply is scripted: the first button (Yes, OK; a retry
    // never: Cancel), or OK for every button question.
    enum class Vorgabe { ErsterKnopf, ImmerOK };

    explicit Benutzerattrappe(Vorgabe v = Vorgabe::ErsterKnopf) : m_vorgabe(v), m_vorher(Benutzer::setErsatz(this)) {}
    // The replacement it displaced takes the questions again.
    ~Benutzerattrappe() override { Benutzer::setErsatz(m_vorher); }
    Benutzerattrappe(const Benutzerattrappe&) = delete;
    Benutzerattrappe& operator=(const Benutzerattrappe&) = delete;

    Antwort fragen(const Frage& f) override
    {
        gestellt.push_back(f);
        if (f.art == Frage::Art::Eingabe || f.art == Frage::Art::Datei) {
            if (eingaben.empty() || !eingaben.front()) {
                if (!eingaben.empty())
                    eingaben.pop_front();
                return {Benutzer::ErgAbbrechen, std::nullopt};
            }
            Antwort a{Benutzer::ErgOK, eingaben.front()};
            eingaben.pop_front();
            return a;
        }
        if (f.art == Frage::Art::Modal) {
            if (modalarbeit)
                modalarbeit(f);
            return {modal, std::nullopt};
        }
        if (!antworten.empty()) {
            const int e = antworten.front();
            antworten.pop_front();
            return {e, std::nullopt};
        }
        if (immer)
            return {*immer, std::nullopt};
        if (f.art == Frage::Art::Dreiknopf || m_vorgabe == Vorgabe::ImmerOK)
            return {f.art == Frage::Art::Dreiknopf ? 1 : int(Benutzer::ErgOK), std::nullopt};
        const int e = Benutzer::ergebnisse(f.knoepfe).first();
        return {e == Benutzer::ErgWiederholen ? int(Benutzer::ErgAbbrechen) : e, std::nullopt};
    }

    void fortschritt(const QString& text, int prozent) override { fortschritte.emplace_back(text, prozent); }

    void beschaeftigt(bool an) override
    {
        zeiger += an ? 1 : -1;
        zeigerHoechstens = std::max(zeigerHoechstens, zeiger);
    }

    // The texts asked, in order.
    QStringList texte() const
    {
        QStringList t;
        for (const Frage& f : gestellt)
            t << f.text;
        return t;
    }
    // How many questions contain the text.
    int anzahl(const QString& teil) const
    {
        int n = 0;
        for (const Frage& f : gestellt)
            n += f.text.contains(teil);
        return n;
    }
    // How many questions were the text itself.
    int gefragt(const QString& text) const
    {
        return int(std::count_if(gestellt.begin(), gestellt.end(), [&text](const Frage& f) { return f.text == text; }));
    }

    std::vector<Frage> gestellt;                        // every question, in order
    std::deque<int> antworten;                          // button results of the next questions
    std::deque<std::optional<QString>> eingaben;        // input texts and file paths; nullopt = cancel
    std::optional<int> immer;                           // result of every unscripted button question
    int modal = 1;                                      // result of a modal window
    std::function<void(const Frage&)> modalarbeit;      // does a modal window's work (its name in the text)
    std::vector<std::pair<QString, int>> fortschritte;  // progress calls
    int zeiger = 0;                                     // busy pointer: open calls
    int zeigerHoechstens = 0;

private:
    Vorgabe m_vorgabe;
    Benutzer::Schnittstelle* m_vorher;
};

}  // namespace testhilfe
