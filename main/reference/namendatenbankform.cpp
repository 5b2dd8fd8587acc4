/*
 * Shows and edits the entries of a names database on two tab pages, on top of the list, name box
 * and database handle that Referenzbrowser supplies. The constructor builds both pages first and
 * only then picks the opening entry, because loading and saving use the controls without null
 * checks. Loading spreads one entry over the controls; saving gathers them again and writes them
 * in one call, whichever control set it off. Editing mode, held in m_edit, decides whether the
 * boxes are enabled and whether a save or a delete goes through.
 */
#include "namendatenbankform.h"

#include "referenzbrowser.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"

#include "base/saetze/namen.h"
#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Namendatenbankform::Namendatenbankform(bool handBack, qint64 satz, int seite)
    : Referenzbrowser(QStringLiteral("Namendatenbankform"), Referenzdb::Namen(), Datenbankmodul::offen().namenDb,
                      Referenzdb::Editiermodus(Referenzdb::Namen(), Editon_gedrueckt()), true, QStringLiteral("namen.mdb")),
      m_handBack(handBack)
{
    setWindowTitle(T(22006));
    Kopierknopf()->setToolTip(T(6334));
    Namensbox()->setToolTip(T(6321));
    seite_hinzufuegen(artenblatt_bauen(), T(6320));
    seite_hinzufuegen(bedeutungsblatt_bauen(), T(6338));

    // The Delete key in the list deletes the name (editing mode).
    Taste_losgelassen(Datenliste(), [this](const QKeyEvent& k) {
        // m_edit is tested when the key is let go, so outside editing mode the key has no effect
        // here.
        if (k.key() == Qt::Key_Delete && m_edit)
            loeschen();
    });
    beginnen(satz, seite);
}

QWidget* Namendatenbankform::artenblatt_bauen()
{
    // Page 1: the kinds of name and the name day.
    auto* s1 = new QWidget;
    auto* g = new QGridLayout(s1);
    auto* boxen = new QVBoxLayout;
    for (int i = 0; i < 9; ++i) {
        // Captions and tooltips alternate in the text table: box 0 takes 6302 and 6303, box 8
        // takes 6318 and 6319.
        Vorkommen[i] = new QCheckBox(T(6302 + 2 * i));
        Vorkommen[i]->setObjectName(QStringLiteral("Vorkommen(%1)").arg(i));
        Vorkommen[i]->setToolTip(T(6303 + 2 * i));
        Vorkommen[i]->setEnabled(m_edit);
        boxen->addWidget(Vorkommen[i]);
        // clicked, unlike toggled, is not emitted by setChecked, so filling the boxes in laden
        // does not trigger a save.
        connect(Vorkommen[i], &QCheckBox::clicked, this, [this] { speichern(); });
    }
    boxen->addStretch();
    g->addWidget(Beschriftung(6320, Vorkommen[0]), 0, 0);
    g->addLayout(boxen, 1, 0);
    g->addLayout(namenstag_bauen(), 0, 1, 2, 1);
    g->setColumnStretch(1, 1);
    return s1;
}

QVBoxLayout* Namendatenbankform::namenstag_bauen()
{
    Namenstag = new QLineEdit;
    Namenstag->setObjectName(QStringLiteral("Namenstag"));
    // Each 0 lets a digit be left out, and an open position shows as an underscore.
    Namenstag->setInputMask(QStringLiteral("00/00;_"));
    Namenstag->setMaximumWidth(Namenstag->fontMetrics().horizontalAdvance(QStringLiteral("00/00")) * 3);
    Namenstag->setEnabled(m_edit);
    beim_verlassen_speichern(Namenstag);
    auto* tag = new QVBoxLayout;
    tag->addWidget(Beschriftung(6341, Namenstag));
    tag->addWidget(Namenstag);
    tag->addStretch();
    return tag;
}

QWidget* Namendatenbankform::bedeutungsblatt_bauen()
{
    // Page 2: the meaning, the parent name and its meaning.
    auto* s2 = new QWidget;
    auto* l2 = new QVBoxLayout(s2);
    auto* platz = new QVBoxLayout;
    // The text box has to exist before its caption, which takes it as an argument. The separate
    // layout still lets the caption stand above it.
    Namentext[0] = rtf_anlegen(platz, QStringLiteral("Namentext(0)"), 6325);
    l2->addWidget(Beschriftung(6337, Namentext[0]));
    l2->addLayout(platz, 2);
    l2->addLayout(obername_bauen());
    // Namentext[1] is created by obername_bauen, so this line must stay after that call.
    l2->addWidget(Namentext[1], 1);
    return s2;
}

QHBoxLayout* Namendatenbankform::obername_bauen()
{
    // The parent name in bold; its meaning, read only, goes below the row.
    auto* ober = new QHBoxLayout;
    Obername = new QLabel;
    Obername->setObjectName(QStringLiteral("Obername"));
    Obername->setToolTip(T(6327));
    QFont fett = Obername->font();
    fett.setBold(true);
    Obername->setFont(fett);
    Namentext[1] = new rtf::RichTextBox;
    Namentext[1]->setObjectName(QStringLiteral("Namentext(1)"));
    Namentext[1]->setToolTip(T(6326));
    Namentext[1]->setReadOnly(true);
    ober->addWidget(Beschriftung(T(6327) + u':', Namentext[1]));
    ober->addWidget(Obername, 1);
    return ober;
}

void Namendatenbankform::beginnen(qint64 satz, int seite)
{
    // Opened by the name window without a match: the list starts at the name that window shows.
    qint64 start = satz;
    if (start == 0 && m_handBack && bank())
        start = Referenzdb::Erster_Treffer(*bank(), m_art, Aufruferliste_text(QStringLiteral("Namenform")));
    anfangen(start);
    // The page is switched only if the requested entry really became the current one; page 0 or an
    // index beyond the tabs leaves the selection alone.
    if (satz > 0 && this->satz() == satz && seite > 0 && seite < Tabulator()->count())
        Tabulator()->setCurrentIndex(seite);
}

void Namendatenbankform::laden(qint64 n)
{
    const std::optional<Saetze::Referenzbank::Bankeintrag> r = eintrag_lesen(n);
    // The kinds and the parent's fields are emptied before anything else, so an entry without a
    // parent, or a failed read, shows nothing left over from the previous one.
    for (QCheckBox* b : Vorkommen)
        b->setChecked(false);
    Obername->clear();
    Namentext[1]->setText(QString());
    if (!r) {
        zeigen(0, QString());
        Namenstag->setText(QString());
        // With its signals blocked, the box does not report the loading as a change to its text.
        const QSignalBlocker b(Namentext[0]);
        Ui::RTF_laden(*Namentext[0], QString());
        return;
    }
    Namenstag->setText(Referenzdb::Namenstag_anzeigen(r->namenstag.text()));
    const auto boxen = Vorkommen_lesen(r->vorkommen.text());
    for (int i = 0; i < 9; ++i)
        Vorkommen[i]->setChecked(boxen[size_t(i)]);
    {
        const QSignalBlocker b(Namentext[0]);
        Ui::RTF_laden(*Namentext[0], r->text.text());
    }
    const qint64 eltern = r->eltern.toInt();
    // An eltern value of 0 means no parent. If the parent row is missing or the read fails, its
    // fields stay empty and the entry itself is still shown.
    if (eltern != 0)
        try {
            if (const auto o = Saetze::Namen::wort(*bank(), eltern)) {
                Obername->setText(textzahl::trim(o->namen));
                Ui::RTF_laden(*Namentext[1], o->text);
            }
        } catch (const db::Error&) {
        }
    zeigen(n, r->name.text());
}

void Namendatenbankform::speichern()
{
    if (!m_edit || satz() <= 0)
        return;
    std::array<bool, 9> boxen{};
    for (int i = 0; i < 9; ++i)
        boxen[size_t(i)] = Vorkommen[i]->isChecked();
    try {
        // An entry that no longer exists ends the save quietly, without a write or a message.
        if (!Referenzdb::Eintrag_vorhanden(*bank(), Referenzdb::Namen(), satz()))
            return;
        // displayText keeps the mask's blanks, where text would drop them: with only the day 12
        // typed it gives "12/__" instead of "12/".
        Referenzdb::Name_speichern(*bank(), satz(), Namensbox()->text() + u' ', Vorkommen_bilden(boxen),
                                   Referenzdb::Namenstag_speichern(Namenstag->displayText()), Namentext[0]->textRTF());
    } catch (const db::Error& e) {
        fehler(e);
    }
}

void Namendatenbankform::kopieren()
{
    // f stays 0 without a database or a current entry, and then the copy mark is left as it was. A
    // database error returns before the message.
    qint64 f = 0;
    if (bank() && satz() > 0)
        try {
            f = Referenzdb::Name_kopieren(satz());
        } catch (const db::Error& e) {
            fehler(e);
            return;
        }
    kopiermeldung(6324, false);
    if (f > 0)
        setKopiermarke(f);
}

}  // namespace ZIVIR1
