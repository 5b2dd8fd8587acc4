// The source management window: the sources by title, the shown source's title and text, new,
// delete and OK. Edits are written when another source is chosen and when the window closes.
#pragma once

#include "db/db.h"

#include <QDialog>

#include <memory>

class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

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
    // Right of the list: the title and the text with their labels.
    QVBoxLayout* felder_bauen();
    // New, delete and OK below them.
    QHBoxLayout* knoepfe_bauen();
    void verbinden();
    void fuellen(qint64 zeigen);
    void schreiben();

    QListWidget* liste = nullptr;
    QLineEdit* Quellentitel = nullptr;
    QPlainTextEdit* Quellentext = nullptr;
    QToolButton* Dateioperation[2] = {};
    QPushButton* OK = nullptr;
    std::shared_ptr<db::Database> db_;
    qint64 gezeigt_ = 0;
    bool geaendert_ = false;
};

}  // namespace Bibliothek
