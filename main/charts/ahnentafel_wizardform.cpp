/*
 * Lets the user pick an ancestor-table template with a preview and stores the choice for a chart.
 * The file name travels with each list entry, and both the preview and OK read it from the current
 * entry. The dialog talks to its caller through dynamic properties: "Tag" is the chart's number,
 * "Art" and "FCTag" are used when a chart is created. They must be set before the dialog is shown.
 * Afterwards "Tag" holds the number of a newly created chart, or 0 after the Cancel button or when
 * there are no templates.
 */
#include "ahnentafel_wizardform.h"

#include "stammbaum_wizard.h"

#include "baumbau.h"
#include "chartdialoge.h"
#include "freierbaum.h"
#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/datenbankmodul.h"
#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/baum_satz.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QFrame>
#include <QListWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

// The template file of an entry of the template list.
QString datei(const QListWidgetItem* it)
{
    return it->data(Qt::UserRole).toString();
}

}  // namespace

Ahnentafel_wizardForm::Ahnentafel_wizardForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen)
{
    setObjectName(QStringLiteral("Ahnentafel_wizardForm"));
    setWindowTitle(T(4801));
    m_chart = new fc::Chart(this);
    m_chart->setReadOnly(true);
    formen_anmelden(m_chart);
    m_ansicht = new fc::ChartView(m_chart);
    m_ansicht->setObjectName(QStringLiteral("FC"));
    m_ansicht->setMinimumSize(360, 300);
    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    Vorlagenliste = new QListWidget;
    Vorlagenliste->setObjectName(QStringLiteral("Vorlagenliste"));
    // The list sorts itself by the shown name, so a row number says nothing about the position in
    // vorlagen().
    Vorlagenliste->setSortingEnabled(true);
    links->addWidget(ZIVIR1::Beschriftung(4826, Vorlagenliste));
    links->addWidget(Vorlagenliste, 1);
    oben->addLayout(links);
    oben->addWidget(vorschaurahmen_bauen(), 1);
    l->addLayout(oben, 1);
    l->addLayout(knopfzeile_anlegen(OKButton, CancelButton, QStringLiteral("OKButton"), QStringLiteral("CancelButton")));
    // Offered by name; the file name goes with each entry.
    for (const QString& v : vorlagen()) {
        auto* it = new QListWidgetItem(Vorlagenname(v));
        it->setData(Qt::UserRole, v);
        it->setToolTip(v);
        Vorlagenliste->addItem(it);
    }
    connect(Vorlagenliste, &QListWidget::currentRowChanged, this, [this] { vorschau(); });
    connect(OKButton, &QPushButton::clicked, this, &Ahnentafel_wizardForm::ok);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        // The 0 must be set before reject(), so that the caller finds it once the dialog has
        // closed.
        setProperty("Tag", qint64(0));
        reject();
    });
    resize(680, 440);
}

QFrame* Ahnentafel_wizardForm::vorschaurahmen_bauen()
{
    // the preview's frame: "Lade Vorschau" behind the preview, seen while a template loads
    auto* rahmen = new QFrame;
    rahmen->setObjectName(QStringLiteral("FC_Rahmen"));
    rahmen->setFrameShape(QFrame::StyledPanel);
    auto* stapel = new QStackedLayout(rahmen);
    // StackAll keeps both widgets visible at once; the default mode would show just one of them,
    // and the text could not lie behind the preview.
    stapel->setStackingMode(QStackedLayout::StackAll);
    Label2 = new QLabel(T(2519));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    stapel->addWidget(m_ansicht);
    stapel->addWidget(Label2);
    m_ansicht->raise();
    m_ansicht->hide();
    return rahmen;
}

void Ahnentafel_wizardForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can receive further show events, and choosing the row again would undo the user's
    // selection.
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    if (Vorlagenliste->count() == 0) {
        Ui::ask(T(2518), Ui::OK, Ui::Stopp, m_zustand.titel);
        setProperty("Tag", qint64(0));
        // Queued, because the dialog is still being shown at this point; it closes once the event
        // loop runs again.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    int zeile = 0;
    if (db::Database* d = m_offen.datenbank()) {
        // Preselects the template the chart already uses, ignoring case and outer blanks in the
        // stored name. A chart without a template, or with one that is not in the list, starts at
        // row 0.
        const QString ini = Saetze::Diagramme::baum_vorlage(*d, property("Tag").toLongLong());
        for (int i = 0; i < Vorlagenliste->count(); ++i)
            if (!ini.isEmpty() && datei(Vorlagenliste->item(i)).compare(ini.trimmed(), Qt::CaseInsensitive) == 0)
                zeile = i;
    }
    Vorlagenliste->setCurrentRow(zeile);
    // Called directly as well, because setCurrentRow sends no signal when the row is already the
    // current one.
    vorschau();
}

void Ahnentafel_wizardForm::vorschau()
{
    m_ansicht->hide();
    Label2->show();
    // Painted at once: loading below blocks the event loop, so an ordinary update would show the
    // text too late.
    Label2->repaint();
    m_chart->clearChart();
    QListWidgetItem* it = Vorlagenliste->currentItem();
    if (!it)
        return;
    // a template that cannot be read leaves the preview hidden
    if (!m_chart->loadFile(Dateienmodul::Programmordner() + QStringLiteral("/INI/") + datei(it)))
        return;
    // Set after the load, so that these settings hold whatever the template brings with it.
    m_chart->setReadOnly(true);
    m_chart->options.showGrid = false;
    m_ansicht->show();
    m_ansicht->raise();
    m_ansicht->zoomToFit();
}

void Ahnentafel_wizardForm::ok()
{
    db::Database* d = m_offen.datenbank();
    QListWidgetItem* it = Vorlagenliste->currentItem();
    // Without an open database or a chosen template nothing is written and the dialog stays open.
    if (!d || !it)
        return;
    const qint64 n = property("Tag").toLongLong();
    if (!Saetze::Diagramme::baum_vorhanden(*d, n)) {
        // Just 2 is passed on as it is; any other value, and a missing property, becomes 3.
        const int art = property("Art").toInt() == 2 ? 2 : 3;
        setProperty("Tag", baum_anlegen(*d, art, property("FCTag").toLongLong(), datei(it)));
    } else {
        // An existing chart keeps its row and number, so "Tag" stays unchanged here.
        Saetze::Diagramme::baum_vorlage_aendern(*d, n, datei(it));
    }
    accept();
}

void Ahnentafel_wizardForm::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    // The key is handed on to the dialog even after F1 has opened the help.
    QDialog::keyReleaseEvent(e);
}

}  // namespace Flowchart
