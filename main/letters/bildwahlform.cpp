/*
 * Runs the dialog in which a picture is chosen from a filtered list and shown beside it. The
 * constructor builds both halves, connects them and then fills the list, because filling reads the
 * filter fields and showing needs the picture area. Each filter change rebuilds the list through
 * filtern, which then settles the choice again. m_gewaehlt holds the number that OK hands over,
 * while m_vorauswahl keeps the caller's number for a search without hits.
 */
#include "bildwahlform.h"

#include "bilderregeln.h"
#include "bildflaeche.h"
#include "bildteile.h"

#include "main/core/bilder.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/saetze/bild_satz.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

Bildwahlform::Bildwahlform(Datenbankmodul::Offen& offen, const Bildwahlauftrag& auftrag, qint64 vorauswahl,
                           const QString& aktives_fenster, QWidget* eltern)
    : QDialog(eltern), m_offen(offen), m_auftrag(auftrag), m_gewaehlt(vorauswahl), m_vorauswahl(vorauswahl)
{
    setWindowTitle(T(5217));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(filterseite());
    haupt->addLayout(bildseite(), 1);
    // Done only after both halves are in the dialog's layout: the button has its parent by then,
    // and a widget made visible without one would open as a window of its own.
    loeschen->setVisible(Bildwahl_ohne_bild_erlaubt(m_auftrag.wort, aktives_fenster));
    verbinden();
    aktivieren();
}

QVBoxLayout* Bildwahlform::filterseite()
{
    // The layout is built without a parent; its widgets become children of the dialog when the
    // constructor adds it to the main layout.
    auto* links = new QVBoxLayout;
    auto* suche = new QHBoxLayout;
    const Ui::Suchzeile such(
        {.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Pfeil});
    such.verbinden(
        this, [this] { filtern(); }, [this] { Filter_Reset(); });
    Presse = such.feld();
    suche->addWidget(Presse, 1);
    suche->addWidget(such.knopf());
    links->addLayout(suche);
    auto* daten = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Datumsbox_anlegen(i == 0 ? QStringLiteral("Presse_Datum(0)") : QStringLiteral("Presse_Datum(1)"));
        daten->addWidget(Presse_Datum[i]);
        Ui::Enter_im_Feld_behalten(Presse_Datum[i]);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { Filterdatum_Enter(i); });
    }
    links->addLayout(daten);
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    Filtermarker->setToolTip(T(8087));
    links->addWidget(Filtermarker);
    Datenliste = new QListWidget;
    Datenliste->setObjectName(QStringLiteral("Datenliste"));
    // Measured with the list's own font, so a title of this length has room at any font size.
    Datenliste->setMinimumWidth(Datenliste->fontMetrics().horizontalAdvance(QStringLiteral("Auswanderung nach New York 1849")));
    links->addWidget(Datenliste, 1);
    return links;
}

QVBoxLayout* Bildwahlform::bildseite()
{
    auto* rechts = new QVBoxLayout;
    auto* flaeche = new Bildflaeche;
    flaeche->setMinimumSize(320, 240);
    // Both pointers are borrowed from flaeche, which owns the frame and the label.
    Bildrahmen = flaeche->rahmen();
    Bild = flaeche->bild();
    rechts->addWidget(flaeche, 1);
    Originaltext = new QLabel;
    Originaltext->setObjectName(QStringLiteral("Originaltext"));
    Originaltext->setToolTip(T(5210));
    Originaltext->setWordWrap(true);
    rechts->addWidget(Originaltext);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    const auto knopf = [knoepfe](int text, int tipp, const char* name) {
        auto* b = new QPushButton(T(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(T(tipp));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a filter
        // field could then press one of them instead of just filtering.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    OK = knopf(56, 59, "OK");
    OK->setDefault(false);
    loeschen = knopf(58, 1612, "loeschen");
    Cancel = knopf(57, 64, "Cancel");
    rechts->addLayout(knoepfe);
    return rechts;
}

void Bildwahlform::verbinden()
{
    // clicked is sent only for the user's action, not for setChecked, so Filter_Reset can clear
    // the box without starting a second search.
    connect(Filtermarker, &QCheckBox::clicked, this, &Bildwahlform::filtern);
    connect(Datenliste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { waehlen(Datenliste->row(it)); });
    connect(Datenliste, &QListWidget::currentRowChanged, this, [this](int z) {
        // Follows the keyboard in the list. Rows set by aktivieren and filtern while the focus is
        // elsewhere are ignored, as those methods show the picture themselves; -1 means that no
        // row is current.
        if (Datenliste->hasFocus() && z >= 0)
            waehlen(z);
    });
    connect(Datenliste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        waehlen(Datenliste->row(it));
        OK_Click();
    });
    connect(OK, &QPushButton::clicked, this, &Bildwahlform::OK_Click);
    connect(loeschen, &QPushButton::clicked, this, &Bildwahlform::loeschen_Click);
    connect(Cancel, &QPushButton::clicked, this, &Bildwahlform::Cancel_Click);
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });
}

// The preselected picture, the list's first when it is gone or none was given.
void Bildwahlform::aktivieren()
{
    liste_fuellen();
    int zeile = 0;
    for (int i = 0; i < Datenliste->count(); ++i)
        if (Datenliste->item(i)->data(Qt::UserRole).toLongLong() == m_gewaehlt) {
            zeile = i;
            break;
        }
    // With an empty list m_gewaehlt keeps the preselected number, which is then still shown and
    // handed back by OK.
    if (Datenliste->count() > 0) {
        Datenliste->setCurrentRow(zeile);
        m_gewaehlt = Datenliste->item(zeile)->data(Qt::UserRole).toLongLong();
    }
    // Resized before zeigen, so that the picture is fitted to the dialog's opening size.
    resize(760, 460);
    zeigen(m_gewaehlt);
    Presse->setFocus();
}

// Rebuilds the rows from the current filter fields. Without a database the list stays empty; after
// a database error it holds the rows read so far. m_gewaehlt is not touched, so the caller has to
// settle the choice afterwards.
void Bildwahlform::liste_fuellen()
{
    Datenliste->clear();
    db::Database* d = m_offen.datenbank();
    if (!d)
        return;
    Bilderfilter f;
    f.suchtext = Presse->text();
    f.von_box = Presse_Datum[0]->text();
    f.bis_box = Presse_Datum[1]->text();
    f.nur_markierte = Filtermarker->isChecked();
    const Abfrage a = Bilderfilter_abfrage(f, Saetze::Bilder::titelspalten());
    try {
        intern::Zeilen(*d, a.sql, a.werte, [this](const db::Dynaset& z) {
            const auto [nummer, titel] = Saetze::Bilder::titelzeile(z);
            auto* it = new QListWidgetItem(titel.trimmed());
            // The number travels with the row, so pictures with equal titles stay distinct and a
            // choice can be found again after the list is rebuilt.
            it->setData(Qt::UserRole, nummer);
            Datenliste->addItem(it);
        });
    } catch (const db::Error&) {
    }
}

// The numbers stand in row order, so an index in the result is also a row of Datenliste; filtern
// relies on this.
QList<qint64> Bildwahlform::liste() const
{
    QList<qint64> l;
    for (int i = 0; i < Datenliste->count(); ++i)
        l << Datenliste->item(i)->data(Qt::UserRole).toLongLong();
    return l;
}

// Asks the label and not m_gewaehlt, because the two part after a search without hits: zeigen gets
// 0 while m_gewaehlt returns to the preselection.
qint64 Bildwahlform::gezeigt() const
{
    return Bild_tag(Bild);
}

void Bildwahlform::zeigen(qint64 n)
{
    // Cleared first, so that the previous picture's text cannot remain beside the new one.
    Originaltext->clear();
    // The frame takes its size from the layout before the picture is fitted into it.
    if (QLayout* l = layout())
        l->activate();
    Bild_anzeigen(*this, n);
}

// Takes over the row's number and shows its picture, but does not move the list's current row; a
// row out of range changes nothing.
void Bildwahlform::waehlen(int zeile)
{
    if (zeile < 0 || zeile >= Datenliste->count())
        return;
    m_gewaehlt = Datenliste->item(zeile)->data(Qt::UserRole).toLongLong();
    zeigen(m_gewaehlt);
}

void Bildwahlform::filtern()
{
    QString t = Presse->text();
    // The finished pattern goes back into the field because liste_fuellen reads it from there.
    Presse->setText(Suchmuster_bilden(t));
    liste_fuellen();
    // The chosen picture stays when it is listed, else the first one listed is shown and chosen;
    // with none listed OK hands back the caller's picture, never one the search left out.
    int zeile = int(liste().indexOf(m_gewaehlt));
    if (zeile < 0 && Datenliste->count() > 0)
        zeile = 0;
    // With 40 chosen and the rows 12, 40, 7, row 1 stays chosen; if the search leaves 12 and 7,
    // row 0 and so picture 12 is taken. waehlen is called directly because the row signal is
    // ignored while the list lacks the focus.
    if (zeile >= 0) {
        Datenliste->setCurrentRow(zeile);
        waehlen(zeile);
    } else {
        m_gewaehlt = m_vorauswahl;
        zeigen(0);
    }
}

// Sets all the fields first and searches once at the end; none of these setters starts a search by
// itself.
void Bildwahlform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    for (QLineEdit* e : Presse_Datum)
        e->setText(Programm::Leerdatum);
    Filtermarker->setChecked(false);
    filtern();
}

void Bildwahlform::Filterdatum_Enter(int index)
{
    // The qualifier is needed: the member of the same name hides the free function. On an invalid
    // date the list stays as it was.
    if (ZIVIR1::Filterdatum_Enter(*Presse_Datum[index]))
        filtern();
}

void Bildwahlform::OK_Click()
{
    Bildwahl_uebergeben(m_auftrag, m_gewaehlt);
    accept();
}

void Bildwahlform::loeschen_Click()
{
    // Choosing no picture is handed over as number 0 by the same route as any other choice.
    m_gewaehlt = 0;
    zeigen(0);
    OK_Click();
}

void Bildwahlform::Cancel_Click()
{
    Bildwahl_abbrechen(m_auftrag);
    reject();
}

}  // namespace ZIVIR1
