/*
 * Ties a list of sources, two text fields and the database together through gezeigt_, the number
 * of the source whose texts stand in the fields. Filling the list and choosing a row both end in
 * waehlen, which first lets schreiben store pending edits under the old number and then loads the
 * new source. Number 0 means that no source is shown: nothing is saved and the fields are
 * disabled. Creating and deleting change the database first and then rebuild the list.
 */
#include "quellenfrm.h"
#include "quellenseite.h"

#include "glossar.h"

#include "base/benutzer.h"
#include "base/sprachemodul.h"
#include "reportframe/fenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Bibliothek {

using Sprachemodul::T;

Quellenfrm::Quellenfrm(std::shared_ptr<db::Database> d, QWidget* parent) : QDialog(parent), db_(std::move(d))
{
    setObjectName(QStringLiteral("Quellenfrm"));
    setWindowTitle(QStringLiteral("Quellenverwaltung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(liste_bauen());
    haupt->addLayout(felder_bauen(), 1);
    resize(620, 360);
    // Comes after both build steps, because waehlen, reached through fuellen, uses the list, the
    // fields, the page and the delete button.
    fuellen(0);
    Modul::form_zentrieren(this);
}

QListWidget* Quellenfrm::liste_bauen()
{
    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setAccessibleName(T(45002));
    liste->setMinimumWidth(200);
    connect(liste, &QListWidget::currentRowChanged, this, [this](int r) { waehlen(r); });
    return liste;
}

QLayout* Quellenfrm::felder_bauen()
{
    auto* rechts = new QVBoxLayout;
    seite_ = new Quellenseite(this);
    Quellentitel = seite_->Quellentitel;
    Quellentext = seite_->Quellentext;
    rechts->addWidget(seite_, 1);
    rechts->addLayout(knoepfe_bauen());
    return rechts;
}

QLayout* Quellenfrm::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    const struct {
        QStyle::StandardPixmap bild;
        int tipp;
        void (Quellenfrm::*aktion)();
    } k[2] = {{QStyle::SP_FileIcon, 45028, &Quellenfrm::neu}, {QStyle::SP_TrashIcon, 45015, &Quellenfrm::loeschen}};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Dateioperation%1").arg(i));
        b->setIcon(style()->standardIcon(k[i].bild));
        b->setToolTip(T(k[i].tipp));
        b->setAccessibleName(T(k[i].tipp));
        knoepfe->addWidget(b);
        if (i == 1)
            loeschknopf_ = b;
        // The action is captured by value, since the table k is gone when the button is clicked.
        connect(b, &QToolButton::clicked, this, [this, aktion = k[i].aktion] { (this->*aktion)(); });
    }
    knoepfe->addStretch(1);
    auto* ok = new QPushButton(T(45029), this);
    ok->setObjectName(QStringLiteral("OK"));
    knoepfe->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    return knoepfe;
}

void Quellenfrm::fuellen(qint64 zeigen)
{
    {
        // Without the blocker, clear() and setCurrentItem() could run waehlen on a half-filled
        // list; it runs once below instead.
        const QSignalBlocker sperre(liste);
        liste->clear();
        for (const Quelle& q : alle_quellen(*db_)) {
            auto* it = new QListWidgetItem(q.titel, liste);
            it->setData(Qt::UserRole, q.counter);
            it->setData(Qt::UserRole + 1, q.text);
            if (q.counter == zeigen)
                liste->setCurrentItem(it);
        }
        if (!liste->currentItem() && liste->count() > 0)
            liste->setCurrentRow(0);
    }
    // The fields still hold the former source. With 0 here, the schreiben call inside waehlen
    // saves nothing, so a caller that wants to keep edits must write them first, as neu does. An
    // empty list passes on row -1, which clears and disables the fields.
    gezeigt_ = 0;
    waehlen(liste->currentRow());
}

void Quellenfrm::schreiben()
{
    if (!seite_->geaendert() || gezeigt_ == 0)
        return;
    try {
        quelle_speichern(*db_, {gezeigt_, Quellentitel->text(), Quellentext->toPlainText()});
        // Renames the row in place, so the current row stays put; a failed save skips this through
        // the exception.
        for (int r = 0; r < liste->count(); ++r)
            if (liste->item(r)->data(Qt::UserRole).toLongLong() == gezeigt_)
                liste->item(r)->setText(Quellentitel->text());
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, windowTitle());
    }
    seite_->stand_merken();
}

void Quellenfrm::waehlen(int zeile)
{
    // Must run before gezeigt_ changes: the fields still belong to the old source and would
    // otherwise be saved under the new number.
    schreiben();
    const QListWidgetItem* it = zeile >= 0 ? liste->item(zeile) : nullptr;
    gezeigt_ = it ? it->data(Qt::UserRole).toLongLong() : 0;
    // The list may show a title written meanwhile: the texts come from the database.
    Quellentitel->setText(QString());
    Quellentext->setPlainText(QString());
    for (const Quelle& q : alle_quellen(*db_))
        if (q.counter == gezeigt_) {
            Quellentitel->setText(q.titel);
            Quellentext->setPlainText(q.text);
        }
    Quellentitel->setEnabled(gezeigt_ != 0);
    Quellentext->setEnabled(gezeigt_ != 0);
    loeschknopf_->setEnabled(gezeigt_ != 0);
    // Makes the loaded texts the state to compare with, so that filling the fields does not count
    // as an edit.
    seite_->stand_merken();
}

void Quellenfrm::neu()
{
    schreiben();
    try {
        const qint64 n = neue_quelle(*db_);
        fuellen(n);
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, windowTitle());
    }
    Quellentitel->setFocus();
    Quellentitel->selectAll();
}

void Quellenfrm::loeschen()
{
    if (gezeigt_ == 0)
        return;
    seite_->stand_merken();  // the edits of the source go with it
    try {
        quelle_loeschen(*db_, gezeigt_);
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, windowTitle());
    }
    fuellen(0);
}

// accept and reject both pass through here, so Escape and the close box save pending edits just as
// OK does.
void Quellenfrm::done(int r)
{
    schreiben();
    QDialog::done(r);
}

}  // namespace Bibliothek
