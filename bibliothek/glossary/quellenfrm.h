// The source management window: the sources by title, the shown source's title and text, new,
// delete and OK. Edits (the source page changed) are written when another source is chosen and
// when the window closes.
#pragma once

#include "quellenseite.h"

#include "db/db.h"
#include "ui/eingabeseite.h"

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
    // Whether the shown source holds edits not yet written.
    bool geaendert() const { return seite_->geaendert(); }

protected:
    void done(int r) override;

private:
    QListWidget* liste_bauen();
    // The source page, and the buttons below it.
    QLayout* felder_bauen();
    QLayout* knoepfe_bauen();
    void fuellen(qint64 zeigen);
    void schreiben();

    QListWidget* liste = nullptr;
    QLineEdit* Quellentitel = nullptr;
    QPlainTextEdit* Quellentext = nullptr;
    QToolButton* loeschknopf_ = nullptr;
    Quellenseite* seite_ = nullptr;
    std::shared_ptr<db::Database> db_;
    qint64 gezeigt_ = 0;
};

}  // namespace Bibliothek
