/*
 * Lays out a page of link fields, two lists and a formatted memo on one grid, and moves their
 * contents between the record and the controls. The constructor builds the grid from the top down,
 * and the column count found while placing the link fields sets the spans of everything below.
 * Place, note and memo go through the page only once spalten_setzen has named their columns; until
 * then fuellen and lesen pass over them. The two lists are filled for the record number the window
 * holds, and clicks on keywords leave the page as signals.
 */
#include "sonstigeseite.h"

#include "anzeige.h"
#include "fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "verknuepfung_auswahl.h"
#include "verknuepfungsfeld.h"

#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace ZIVIR1 {

Sonstigeseite::Sonstigeseite(Satzfenster& fenster, Datenbankmodul::Offen& offen, const QString& art, QWidget* vorn,
                             int vorn_beschriftung)
    : m_fenster(fenster), m_offen(offen), m_art(art)
{
    m_raster = new QGridLayout(this);
    // Has to run first: it sets m_spalten, which the next two steps use for their spans.
    verweise_bauen(vorn, vorn_beschriftung);
    listen_bauen();
    memo_bauen();
    // Row 5 holds the memo, so it takes the spare height when the window grows.
    m_raster->setRowStretch(5, 1);
    for (int c = 0; c < m_spalten; ++c)
        m_raster->setColumnStretch(c, 1);
}

void Sonstigeseite::verweise_bauen(QWidget* vorn, int vorn_beschriftung)
{
    QGridLayout* g = m_raster;
    int spalte = 0;
    if (vorn) {
        g->addWidget(Beschriftung(vorn_beschriftung, vorn), 0, spalte);
        // The column moves on only here, after the label above has used the same one. With a field
        // in front the page has three columns, without it two.
        g->addWidget(vorn, 1, spalte++);
    }
    m_ort = Verknuepfungsfeld_anlegen(g, 0, spalte++, m_fenster, Verknuepfungsfeldart::Ort, 1070, Qt::Vertical);
    m_notiz = Verknuepfungsfeld_anlegen(g, 0, spalte++, m_fenster, Verknuepfungsfeldart::Notiz, 1071, Qt::Vertical);
    m_spalten = spalte;
}

void Sonstigeseite::listen_bauen()
{
    // The addresses across all columns but the last, the keywords in it.
    QGridLayout* g = m_raster;
    const int spalten = m_spalten;
    auto* akopf = new QHBoxLayout;
    m_adressen = Zuordnungsliste_anlegen(akopf, m_fenster, m_offen, true, m_art);
    auto* skopf = new QHBoxLayout;
    m_stichwoerter = Zuordnungsliste_anlegen(skopf, m_fenster, m_offen, false, m_art);
    for (QListWidget* l : {m_adressen, m_stichwoerter})
        l->setMaximumHeight(l->fontMetrics().height() * 6);
    // With three columns the addresses span columns 0 and 1 and the keywords sit in column 2; with
    // two, each list gets one.
    g->addLayout(akopf, 2, 0, 1, spalten - 1);
    g->addWidget(m_adressen, 3, 0, 1, spalten - 1);
    g->addLayout(skopf, 2, spalten - 1);
    g->addWidget(m_stichwoerter, 3, spalten - 1);
    connect(m_adressen, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* it) { Verknuepfung_aufrufen(it->data(Schluesselrolle).toLongLong(), QStringLiteral("A")); });
    connect(m_stichwoerter, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { emit stichwortGeklickt(it->data(Schluesselrolle).toLongLong()); });
    // Qt reports the first click of a double-click as itemClicked, so stichwortGeklickt has
    // already gone out for the keyword.
    connect(m_stichwoerter, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { emit stichwortDoppelgeklickt(it->data(Schluesselrolle).toLongLong()); });
}

void Sonstigeseite::memo_bauen()
{
    // Created without a parent; adding it to the page's grid below makes the page its owner.
    m_memo = new rtf::RichTextBox;
    m_memo->setObjectName(QStringLiteral("memotext"));
    m_leiste = new Ui::RTF_Leiste;
    m_leiste->setObjectName(QStringLiteral("Toolbar"));
    Ui::RTF_Leiste_verbinden(*m_memo, *m_leiste);
    auto* mkopf = new QHBoxLayout;
    mkopf->addWidget(Beschriftung(5751, m_memo), 1);
    mkopf->addWidget(m_leiste);
    m_raster->addLayout(mkopf, 4, 0, 1, m_spalten);
    m_raster->addWidget(m_memo, 5, 0, 1, m_spalten);
}

void Sonstigeseite::unten_anfuegen(const QString& beschriftung, QWidget* feld)
{
    // Each call uses two rows, counted on from 6 just below the memo: the first call fills 6 and
    // 7, the second 8 and 9.
    m_raster->addWidget(Beschriftung(beschriftung, feld), m_zeile++, 0, 1, m_spalten);
    m_raster->addWidget(feld, m_zeile++, 0, 1, m_spalten);
}

qint64 Sonstigeseite::ort() const
{
    return Feld_tag(m_ort);
}
qint64 Sonstigeseite::notiz() const
{
    return Feld_tag(m_notiz);
}
QString Sonstigeseite::ortname() const
{
    return m_ort->text();
}
QString Sonstigeseite::notizname() const
{
    return m_notiz->text();
}

void Sonstigeseite::verweise_zeigen(db::Database* kd, qint64 ort, qint64 notiz)
{
    Verknuepfungsfeld_zeigen(*m_notiz, kd, QStringLiteral("Referenz"), notiz);
    Verknuepfungsfeld_zeigen(*m_ort, kd, QStringLiteral("Ort"), ort);
}

QString Sonstigeseite::memo() const
{
    return m_memo->textRTF();
}
bool Sonstigeseite::memo_leer() const
{
    // Tests the plain text, because the RTF form carries control words even without any visible
    // text.
    return textzahl::trim(m_memo->text()).isEmpty();
}

void Sonstigeseite::memo_zeigen(const QString& rtf)
{
    m_memo->clear();
    Ui::RTF_laden(*m_memo, rtf);
}

// The base class's vergleichswerte calls this too, so the columns added here also decide whether
// the page counts as changed.
void Sonstigeseite::lesen(Spaltenwerte& werte) const
{
    if (!m_eigene)
        return;
    werte.emplace_back(m_eigene->ort, db::Value(ort()));
    werte.emplace_back(m_eigene->notiz, db::Value(notiz()));
    werte.emplace_back(m_eigene->memo, db::Value(memo()));
}

void Sonstigeseite::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    if (m_eigene) {
        // These defaults are shown when there is no record, which empties the fields of the one
        // shown before.
        qint64 ort = 0, notiz = 0;
        QString memo;
        if (satz)
            try {
                ort = satz->field(m_eigene->ort).toInt();
                notiz = satz->field(m_eigene->notiz).toInt();
                memo = satz->field(m_eigene->memo).text();
            } catch (const db::Error&) {
            }
        verweise_zeigen(kd, ort, notiz);
        memo_zeigen(memo);
    }
    m_adressen->clear();
    m_stichwoerter->clear();
    // The number comes from the window, not from the row, so the window must already hold the new
    // record's number when it calls this.
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    if (!kd || n <= 0)
        return;
    // Each list on its own: one that cannot be read leaves the other.
    Zuordnungsliste_fuellen(m_stichwoerter, *kd, n, false, m_art);
    Zuordnungsliste_fuellen(m_adressen, *kd, n, true, m_art);
}

}  // namespace ZIVIR1
