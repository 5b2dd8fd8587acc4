#pragma once

#include "genealogy/verknuepfung.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace Programm {
struct Zustand;
}

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ZIVIR1 {

// Page 3: subject, spouse and information text.
class Betreffseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Betreffseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString betreff() const;
    void setBetreff(const QString& t);
    // The information text with CR LF line ends, as the letter and the document keep it.
    QString infotext() const;
    void setInfotext(const QString& t);
    // The texts the two buttons add; a button without text is disabled.
    void infoarten_setzen(const QString& lebenslauf, const QString& verweise);
    bool infoartBereit(int i) const;
    QString infoart(int i) const;
    // Fills the spouses keeping the one chosen if it is there again; the list and its label are
    // hidden without spouses. Returns the current row (0 without spouses).
    int ehepartner_fuellen(const std::vector<Listeneintrag>& partner);
    // Makes the row current without a click.
    void ehepartnerZeigen(int zeile);
    qint64 ehepartner() const;

signals:
    void betreffVerlassen();
    void infotextVerlassen();
    void infoartGeklickt(int i);
    void ehepartnerGeklickt(int zeile);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The parts of the page: the fields, the buttons of the kinds of information.
    void felder_bauen(const Programm::Zustand& zustand);
    QHBoxLayout* infoknoepfe_bauen(const Programm::Zustand& zustand);

    QLineEdit* Betrefftext = nullptr;
    QListWidget* Ehepartnerliste = nullptr;
    QPushButton* Infoart[2] = {nullptr, nullptr};  // life history, document references
    QPlainTextEdit* Infotext = nullptr;
    QLabel* Label[3] = {nullptr, nullptr, nullptr};  // subject, spouse, information
};

}  // namespace ZIVIR1
