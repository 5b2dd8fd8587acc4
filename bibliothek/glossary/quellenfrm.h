// The source management window: the sources by title, the shown source's title and text, new,
// delete and OK. Edits are written when another source is chosen and when the window closes.
#pragma once

#include "db/db.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Bibliothek {

class Quellenfrm : public QDialog {
    Q_OBJECT
public:
    explicit Quellenfrm(std::shared_ptr<db::Database> d, QWidget* parent = nullptr);

    void neu();
    void loeschen();
    void waehlen(int zeile);

    QListWidget* liste = nullptr;
    QLineEdit* Quellentitel = nullptr;
    QPlainTextEdit* Quellentext = nullptr;
    QToolButton* Dateioperation[2] = {};
    QPushButton* OK = nullptr;

protected:
    void done(int r) override;

private:
    void fuellen(qint64 zeigen);
    void schreiben();

    std::shared_ptr<db::Database> db_;
    qint64 gezeigt_ = 0;
    bool geaendert_ = false;
};

}  // namespace Bibliothek
