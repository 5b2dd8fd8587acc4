/*
 * Lets the user edit nine registration items in a dialog and writes them back through Onlinemodul.
 * The constructor keeps the values as read in m_geladen, and geaendert compares the fields with
 * them. OK runs speichern first and closes the dialog just when that succeeds, while Cancel drops
 * the input.
 */
#include "anwenderdatenform.h"

#include "onlinefenster.h"

#include "onlineauswahl.h"
#include "onlinefilterzeile.h"
#include "main/onlineclient/onlinemodul.h"

#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "genealogy/tafeltext.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QFontDatabase>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

// ---- User data ---------------------------------------------------------------------------------------------

Anwenderdatenform::Anwenderdatenform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Anwenderdatenform"));
    setWindowTitle(T(21403));
    auto* l = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QStringList r = Onlinemodul::Registerdaten_lesen();
    // value(i) gives an empty string where the file holds fewer than nine items, so each field
    // exists in any case. The labels run in step with the fields: field 0 has text 21404, field 8
    // has 21412.
    for (int i = 0; i < 9; ++i) {
        m_geladen << r.value(i);
        Feld[i] = new QLineEdit(r.value(i));
        Feld[i]->setObjectName(QStringLiteral("Feld(%1)").arg(i));
        Feld[i]->setMinimumWidth(Feld[i]->fontMetrics().horizontalAdvance(u'x') * 40);
        form->addRow(Beschriftung(T(21404 + i), Feld[i]), Feld[i]);
    }
    l->addLayout(form);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->setObjectName(QStringLiteral("Knoepfe"));
    l->addWidget(knoepfe);
    // After a failed write the dialog stays open with the input, so the user can try again or
    // cancel.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (speichern())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool Anwenderdatenform::geaendert() const
{
    // Both sides are trimmed, because speichern trims too: an added blank alone must not cause a
    // write.
    for (int i = 0; i < 9; ++i)
        if (Feld[i]->text().trimmed() != m_geladen.value(i).trimmed())
            return true;
    return false;
}

bool Anwenderdatenform::speichern()
{
    // Unchanged, the file stays as it is, with any items beyond the nine shown here.
    if (!geaendert())
        return true;
    // The order of the fields is the order of the items in the file, the same one the constructor
    // reads.
    QStringList neun;
    for (QLineEdit* f : Feld)
        neun << f->text().trimmed();
    if (!Onlinemodul::Registerdaten_schreiben(neun)) {
        Ui::ask(T(21413) + Onlinemodul::Registerdatei(), Ui::OK, Ui::Stopp, Meldungstitel());
        return false;
    }
    return true;
}

}  // namespace ZIVIR1
