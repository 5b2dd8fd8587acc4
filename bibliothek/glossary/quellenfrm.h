// The source management window: the sources by title, the shown source's title and text, new,
// delete and OK. Edits are written when another source is chosen and when the window closes.
#pragma once

#include "db/db.h"

#include <QDialog>

#include <memory>

class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace Bibliothek {

class Quellenfrm : public QDialog {
    Q_OBJECT
public:
    explicit Quellenfrm(std::shared_ptr<db::Database> d, QWidget* parent = nullptr);

    void neu();
    void loeschen();
    void waehlen(int zeile);

protected:
    void done(int r) override;

private:
    QListWidget* liste_bauen();
    // The shown source's title and text under their labels, and the buttons below them.
    QLayout* felder_bauen();
    QLayout* knoepfe_bauen();
    void fuellen(qint64 zeigen);
    void schreiben();

    QListWidget* liste = nullptr;
    QLineEdit* Quellentitel = nullptr;
    QPlainTextEdit* Quellentext = nullptr;
    QToolButton* loeschknopf_ = nullptr;
    std::shared_ptr<db::Database> db_;
    qint64 gezeigt_ = 0;
    bool geaendert_ = false;
};

}  // namespace Bibliothek
