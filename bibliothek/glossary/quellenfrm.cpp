#include "quellenfrm.h"

#include "glossar.h"

#include "base/benutzer.h"
#include "base/sprachemodul.h"
#include "reportframe/fenster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setAccessibleName(T(45002));
    liste->setMinimumWidth(200);
    haupt->addWidget(liste);
    auto* rechts = felder_bauen();
    rechts->addLayout(knoepfe_bauen());
    haupt->addLayout(rechts, 1);
    resize(620, 360);
    verbinden();
    fuellen(0);
    Modul::form_zentrieren(this);
}

QVBoxLayout* Quellenfrm::felder_bauen()
{
    auto* rechts = new QVBoxLayout;
    auto* tl = new QLabel(T(45027), this);
    Quellentitel = new QLineEdit(this);
    Quellentitel->setObjectName(QStringLiteral("Quellentitel"));
    tl->setBuddy(Quellentitel);
    auto* xl = new QLabel(T(45026), this);
    Quellentext = new QPlainTextEdit(this);
    Quellentext->setObjectName(QStringLiteral("Quellentext"));
    Quellentext->setToolTip(T(45026));
    xl->setBuddy(Quellentext);
    rechts->addWidget(tl);
    rechts->addWidget(Quellentitel);
    rechts->addWidget(xl);
    rechts->addWidget(Quellentext, 1);
    return rechts;
}

QHBoxLayout* Quellenfrm::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    const struct {
        QStyle::StandardPixmap bild;
        int tipp;
    } k[2] = {{QStyle::SP_FileIcon, 45028}, {QStyle::SP_TrashIcon, 45015}};
    for (int i = 0; i < 2; ++i) {
        Dateioperation[i] = new QToolButton(this);
        Dateioperation[i]->setObjectName(QStringLiteral("Dateioperation%1").arg(i));
        Dateioperation[i]->setIcon(style()->standardIcon(k[i].bild));
        Dateioperation[i]->setToolTip(T(k[i].tipp));
        Dateioperation[i]->setAccessibleName(T(k[i].tipp));
        knoepfe->addWidget(Dateioperation[i]);
    }
    knoepfe->addStretch(1);
    OK = new QPushButton(T(45029), this);
    OK->setObjectName(QStringLiteral("OK"));
    knoepfe->addWidget(OK);
    return knoepfe;
}

void Quellenfrm::verbinden()
{
    connect(liste, &QListWidget::currentRowChanged, this, [this](int r) { waehlen(r); });
    connect(Quellentitel, &QLineEdit::textEdited, this, [this] { geaendert_ = true; });
    connect(Quellentext, &QPlainTextEdit::textChanged, this, [this] { geaendert_ = Quellentext->hasFocus() || geaendert_; });
    connect(Dateioperation[0], &QToolButton::clicked, this, [this] { neu(); });
    connect(Dateioperation[1], &QToolButton::clicked, this, [this] { loeschen(); });
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
}

void Quellenfrm::fuellen(qint64 zeigen)
{
    {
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
    gezeigt_ = 0;
    waehlen(liste->currentRow());
}

void Quellenfrm::schreiben()
{
    if (!geaendert_ || gezeigt_ == 0)
        return;
    try {
        quelle_speichern(*db_, {gezeigt_, Quellentitel->text(), Quellentext->toPlainText()});
        for (int r = 0; r < liste->count(); ++r)
            if (liste->item(r)->data(Qt::UserRole).toLongLong() == gezeigt_)
                liste->item(r)->setText(Quellentitel->text());
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, windowTitle());
    }
    geaendert_ = false;
}

void Quellenfrm::waehlen(int zeile)
{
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
    Dateioperation[1]->setEnabled(gezeigt_ != 0);
    geaendert_ = false;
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
    geaendert_ = false;
    try {
        quelle_loeschen(*db_, gezeigt_);
    } catch (const db::Error& e) {
        Benutzer::melden(e.text, Benutzer::Stopp, windowTitle());
    }
    fuellen(0);
}

void Quellenfrm::done(int r)
{
    schreiben();
    QDialog::done(r);
}

}  // namespace Bibliothek
