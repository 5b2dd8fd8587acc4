#include "sonstigeseite.h"

#include "anzeige.h"
#include "fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "verknuepfungsfeld.h"

#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace ZIVIR1 {

Sonstigeseite::Sonstigeseite(Satzfenster& fenster, const QString& art, QWidget* vorn, int vorn_beschriftung)
    : m_fenster(fenster), m_art(art)
{
    auto* g = m_raster = new QGridLayout(this);
    int spalte = 0;
    if (vorn) {
        g->addWidget(Beschriftung(vorn_beschriftung, vorn), 0, spalte);
        g->addWidget(vorn, 1, spalte++);
    }
    auto* ortzeile = new QHBoxLayout;
    ort = Verknuepfungsfeld_anlegen(ortzeile, fenster, Verknuepfungsfeldart::Ort);
    g->addWidget(Beschriftung(1070, ort), 0, spalte);
    g->addLayout(ortzeile, 1, spalte++);
    auto* notizzeile = new QHBoxLayout;
    notiz = Verknuepfungsfeld_anlegen(notizzeile, fenster, Verknuepfungsfeldart::Notiz);
    g->addWidget(Beschriftung(1071, notiz), 0, spalte);
    g->addLayout(notizzeile, 1, spalte++);
    const int spalten = spalte;

    // The addresses across all columns but the last, the keywords in it.
    auto* akopf = new QHBoxLayout;
    adressen = Zuordnungsliste_anlegen(akopf, fenster, true, art);
    auto* skopf = new QHBoxLayout;
    stichwoerter = Zuordnungsliste_anlegen(skopf, fenster, false, art);
    g->addLayout(akopf, 2, 0, 1, spalten - 1);
    g->addWidget(adressen, 3, 0, 1, spalten - 1);
    g->addLayout(skopf, 2, spalten - 1);
    g->addWidget(stichwoerter, 3, spalten - 1);
    connect(adressen, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* it) { Verknuepfung_aufrufen(it->data(Schluesselrolle).toLongLong(), QStringLiteral("A")); });

    memo = new rtf::RichTextBox;
    memo->setObjectName(QStringLiteral("memotext"));
    leiste = new Ui::RTF_Leiste;
    leiste->setObjectName(QStringLiteral("Toolbar"));
    Ui::RTF_Leiste_verbinden(*memo, *leiste);
    auto* mkopf = new QHBoxLayout;
    mkopf->addWidget(Beschriftung(5751, memo), 1);
    mkopf->addWidget(leiste);
    g->addLayout(mkopf, 4, 0, 1, spalten);
    g->addWidget(memo, 5, 0, 1, spalten);
    g->setRowStretch(5, 1);
    for (int c = 0; c < spalten; ++c)
        g->setColumnStretch(c, 1);
}

void Sonstigeseite::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    adressen->clear();
    stichwoerter->clear();
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    if (!kd || n <= 0)
        return;
    // Each list on its own: one that cannot be read leaves the other.
    try {
        Liste_fuellen(stichwoerter, Stichwortliste_laden(*kd, n, m_art));
    } catch (const db::Error&) {
    }
    try {
        Liste_fuellen(adressen, Adressenliste_laden(*kd, n, m_art));
    } catch (const db::Error&) {
    }
}

}  // namespace ZIVIR1
