// A pair of filter check boxes (the two sexes, birth and death) and the rule the pair keeps when
// one of them is clicked; the window lays the two boxes out where it wants them.
#pragma once

#include <QObject>
#include <QString>

#include <array>

class QCheckBox;

namespace Ui {

class Filterpaar : public QObject {
    Q_OBJECT
public:
    enum class Regel {
        Frei,             // each box on its own
        EinerBleibt,      // once one box was checked one stays so: unchecking the only checked box checks the other
        Einer,            // as two option buttons: the clicked box alone is checked (only setzen clears both)
        HoechstensEiner,  // checking one box clears the other; both may be cleared
    };
    // The boxes with their captions, named name(0) and name(1).
    Filterpaar(const QString& text0, const QString& text1, const QString& name, Regel regel, QObject* parent = nullptr);

    QCheckBox* box(int i) const { return boxen_[size_t(i)]; }
    bool an(int i) const;
    // Sets both states without a signal.
    void setzen(bool an0, bool an1);

    // The states after a click on box i, given the states the click left.
    static std::array<bool, 2> nach_klick(Regel regel, std::array<bool, 2> zustand, int i);

signals:
    // Box i was clicked; the rule has set both states.
    void geklickt(int i);

private:
    std::array<QCheckBox*, 2> boxen_{};
    Regel regel_;
};

}  // namespace Ui
