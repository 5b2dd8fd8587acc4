/*
 * Shows, edits and filters the address reference database on top of Referenzbrowser, and registers
 * the four reference database windows. The constructor opens the bank and builds the filter boxes
 * and the address page; suchen then gives the list its rows and laden puts one record into the
 * boxes. m_stand holds the box contents as last loaded or saved, and geaendert compares the boxes
 * with it, so that speichern writes only real edits. Saving a kind or country also refreshes the
 * value lists, which the detail boxes and the filter boxes share.
 */
#include "adressenbankform.h"
#include "namendatenbankform.h"
#include "notizendatenbankform.h"
#include "ortedatenbankform.h"

#include "referenzbrowser.h"

#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// Refills both boxes from the same values without losing what they show: the texts are read first
// because clear() drops them, and put back afterwards. The signals stay blocked meanwhile, so the
// refill does not look like a choice. Only the filter gets a leading blank, the entry Filter_Reset
// goes back to.
void werte_setzen(QComboBox* detail, QComboBox* filter, const QStringList& werte)
{
    const QString d = detail->currentText();
    const QString f = filter->currentText();
    const QSignalBlocker b1(detail);
    const QSignalBlocker b2(filter);
    detail->clear();
    filter->clear();
    filter->addItem(QStringLiteral(" "));
    detail->addItems(werte);
    filter->addItems(werte);
    detail->setEditText(d);
    // A filter value no longer in the list survives only in an editable box: with "X" gone from
    // the values, the country filter still shows "X", while the kind filter stays on the blank
    // entry that the refill put first.
    const int i = filter->findText(f);
    if (i >= 0)
        filter->setCurrentIndex(i);
    else if (filter->isEditable())
        filter->setEditText(f);
}

}  // namespace

Adressenbankform::Adressenbankform()
    : Referenzbrowser(QStringLiteral("Adressenbankform"), Referenzdb::Adressen(),
                      Referenzdb::Bank_oeffnen(Referenzdb::Adressbank_pfad()),
                      Referenzdb::Editiermodus(Referenzdb::Adressen(), Editon_gedrueckt()), false, QStringLiteral("Adressen.mdb"))
{
    setWindowTitle(T(4509));
    Kopierknopf()->setToolTip(T(4502));
    Satzpanel()->setToolTip(T(4510));
    // The list name is edited on the detail page.
    Namensbox()->hide();
    listenlayout()->insertLayout(1, filter_bauen());
    seite_hinzufuegen(adressblatt_bauen(), T(22003));
    // The value lists go into the detail and the filter boxes, so both must have been built by
    // now. Without an open bank they stay empty, since artladen and landladen dereference it.
    if (bank()) {
        artladen();
        landladen();
    }
    anfangen();
}

QHBoxLayout* Adressenbankform::filter_bauen()
{
    // The kind and country filters above the list.
    auto* filter = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ArtGebietfiltern[i] = new QComboBox;
        ArtGebietfiltern[i]->setObjectName(QStringLiteral("ArtGebietfiltern(%1)").arg(i));
        ArtGebietfiltern[i]->setToolTip(T(i == 0 ? 4506 : 4507));
        // Index 0 is the kind, which can only be picked, and index 1 the country, which can also
        // be typed. Only an editable box has a line edit, which is why Return is connected for
        // index 1 alone below.
        ArtGebietfiltern[i]->setEditable(i == 1);
        ArtGebietfiltern[i]->setMinimumContentsLength(14);
        filter->addWidget(Beschriftung(i == 0 ? 4531 : 4533, ArtGebietfiltern[i]));
        filter->addWidget(ArtGebietfiltern[i], 1);
        // activated comes only from the user's choice, so setting the index in code, as
        // Filter_Reset does, does not start filtern from here.
        connect(ArtGebietfiltern[i], &QComboBox::activated, this, [this] { filtern(); });
    }
    connect(ArtGebietfiltern[1]->lineEdit(), &QLineEdit::returnPressed, this, [this] { filtern(); });
    return filter;
}

QWidget* Adressenbankform::adressblatt_bauen()
{
    // Page 1: the address.
    auto* s1 = new QWidget;
    auto* g = new QGridLayout(s1);
    // listenname_bauen creates Listenname while the caption is being made, so this line must stay
    // before the one that places the box.
    g->addWidget(Beschriftung(1077, listenname_bauen()), 0, 0, 1, 2);
    g->addWidget(Listenname, 1, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        auto* platz = new QVBoxLayout;
        Memotext[i] = rtf_anlegen(platz, QStringLiteral("Memotext(%1)").arg(i), i == 0 ? 4511 : 4512);
        g->addWidget(Beschriftung(i == 0 ? 4511 : 1081, Memotext[i]), 2, i);
        g->addLayout(platz, 3, i);
    }
    g->addLayout(felder_bauen(), 4, 0, 1, 2);
    g->setRowStretch(3, 1);
    // Outside edit mode these boxes are disabled. The loop has to follow felder_bauen, which
    // creates all of them but Listenname.
    for (QWidget* w : std::initializer_list<QWidget*>{Listenname, ArtGebiet[0], ArtGebiet[1], spezialgebiet})
        w->setEnabled(m_edit);
    return s1;
}

QLineEdit* Adressenbankform::listenname_bauen()
{
    Listenname = new QLineEdit;
    Listenname->setObjectName(QStringLiteral("Listenname"));
    Listenname->setToolTip(T(4508));
    // textEdited fires only for the user's typing, so the panel follows each keystroke but not the
    // setText in laden.
    connect(Listenname, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(textzahl::trim(t)); });
    // Return and loss of focus both end an edit, so this can run twice for one entry; after a
    // successful save geaendert is false and the second run stops. The list is searched again
    // because the changed name may alter its rows.
    connect(Listenname, &QLineEdit::editingFinished, this, [this] {
        if (!geaendert())
            return;
        speichern();
        liste_zeigen(suchen(Presse()->text()));
    });
    connect(Listenname, &QLineEdit::returnPressed, this, [this] { Datenliste()->setFocus(); });
    return Listenname;
}

QGridLayout* Adressenbankform::felder_bauen()
{
    // Kind, special field and country, each saved when left.
    auto* felder = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        ArtGebiet[i] = new QComboBox;
        // The object names number the kind 0 and the country 2, while the array index of the
        // country is 1.
        ArtGebiet[i]->setObjectName(QStringLiteral("ArtGebiet(%1)").arg(i == 0 ? 0 : 2));
        ArtGebiet[i]->setEditable(true);
        ArtGebiet[i]->setToolTip(T(i == 0 ? 4513 : 4515));
        beim_verlassen_speichern(ArtGebiet[i]);
    }
    spezialgebiet = new QLineEdit;
    spezialgebiet->setObjectName(QStringLiteral("spezialgebiet"));
    spezialgebiet->setMaxLength(254);
    beim_verlassen_speichern(spezialgebiet);
    felder->addWidget(Beschriftung(4531, ArtGebiet[0]), 0, 0);
    felder->addWidget(ArtGebiet[0], 1, 0);
    felder->addWidget(Beschriftung(4532, spezialgebiet), 0, 1);
    felder->addWidget(spezialgebiet, 1, 1);
    felder->addWidget(Beschriftung(4533, ArtGebiet[1]), 0, 2);
    felder->addWidget(ArtGebiet[1], 1, 2);
    return felder;
}

// Without a bank or after a database error the result is empty; the error is reported through
// fehler and does not reach the caller.
std::vector<Referenzdb::Zeile> Adressenbankform::suchen(const QString& muster)
{
    if (!bank())
        return {};
    try {
        return Referenzdb::Adressen_suchen(*bank(), muster, ArtGebietfiltern[0]->currentText(),
                                           ArtGebietfiltern[1]->currentText());
    } catch (const db::Error& e) {
        fehler(e);
        return {};
    }
}

void Adressenbankform::artladen()
{
    werte_setzen(ArtGebiet[0], ArtGebietfiltern[0], Referenzdb::Adresswerte(*bank(), Saetze::Referenzbank::Adresswert::Art));
}

void Adressenbankform::landladen()
{
    werte_setzen(ArtGebiet[1], ArtGebietfiltern[1], Referenzdb::Adresswerte(*bank(), Saetze::Referenzbank::Adresswert::Land));
}

QString Adressenbankform::neutitel() const
{
    return Programm::zustand().titel + T(4527);
}

// Fills the page from record n, or empties it when the record is not found.
void Adressenbankform::laden(qint64 n)
{
    const std::optional<Saetze::Referenzbank::Bankeintrag> r = eintrag_lesen(n);
    const QSignalBlocker b0(Memotext[0]);
    const QSignalBlocker b1(Memotext[1]);
    const QSignalBlocker b2(ArtGebiet[0]);
    const QSignalBlocker b3(ArtGebiet[1]);
    if (!r) {
        zeigen(0, QString());
        Listenname->clear();
        for (rtf::RichTextBox* m : Memotext)
            Ui::RTF_laden(*m, QString());
        ArtGebiet[0]->setEditText(QString());
        ArtGebiet[1]->setEditText(QString());
        spezialgebiet->clear();
        m_stand = werte();
        return;
    }
    const QString name = r->name.text();
    Listenname->setText(name.trimmed());
    Ui::RTF_laden(*Memotext[0], r->adresse.text());
    Ui::RTF_laden(*Memotext[1], r->memo.text());
    ArtGebiet[0]->setEditText(textzahl::trim(r->art.text()));
    spezialgebiet->setText(textzahl::trim(r->gebiet.text()));
    ArtGebiet[1]->setEditText(textzahl::trim(r->land.text()));
    zeigen(n, name);
    // The state is taken from the boxes, not from the record, because trimming and the rich text
    // control can change a text on the way in. A stored kind " A " is shown and remembered as "A",
    // so merely loading it does not count as an edit.
    m_stand = werte();
}

Referenzdb::Adressfelder Adressenbankform::werte() const
{
    // The order must match the members of Adressfelder: list name, address, memo, kind, special
    // field, country. The two memos are compared as RTF, so a change of formatting alone counts as
    // an edit.
    return {Listenname->text(),          Memotext[0]->textRTF(), Memotext[1]->textRTF(),
            ArtGebiet[0]->currentText(), spezialgebiet->text(),  ArtGebiet[1]->currentText()};
}

bool Adressenbankform::geaendert() const
{
    // Without edit mode or a current record nothing counts as changed, which also keeps speichern
    // from writing.
    if (!m_edit || satz() <= 0)
        return false;
    const Referenzdb::Adressfelder w = werte();
    return w.listenname != m_stand.listenname || w.adresse != m_stand.adresse || w.memo != m_stand.memo || w.art != m_stand.art ||
           w.gebiet != m_stand.gebiet || w.land != m_stand.land;
}

void Adressenbankform::speichern()
{
    if (!geaendert())
        return;
    const Referenzdb::Adressfelder w = werte();
    try {
        // A record that has disappeared from the bank meanwhile is not written, and m_stand stays
        // as it was.
        if (!Referenzdb::Eintrag_vorhanden(*bank(), Referenzdb::Adressen(), satz()))
            return;
        Referenzdb::Adresse_speichern(*bank(), satz(), w);
        // Set right after the write and before the lists are reloaded: if a reload throws, the
        // stored values still count as saved. If the write itself throws, m_stand keeps the old
        // values and the next leave tries again.
        m_stand = w;
        if (!textzahl::trim(ArtGebiet[0]->currentText()).isEmpty())
            artladen();
        if (!textzahl::trim(ArtGebiet[1]->currentText()).isEmpty())
            landladen();
    } catch (const db::Error& e) {
        fehler(e);
    }
}

void Adressenbankform::Filter_Reset()
{
    // Both boxes are blanked before the base class resets its part, so whatever that does already
    // meets empty filters. The country box can hold typed text, so its text is set besides the
    // index.
    for (QComboBox* f : ArtGebietfiltern) {
        f->setCurrentIndex(0);
        if (f->isEditable())
            f->setEditText(QStringLiteral(" "));
    }
    Referenzbrowser::Filter_Reset();
}

void Adressenbankform::neu()
{
    if (!m_edit)
        return;
    // The new address has no kind and no country: the filters go first, so that it is listed.
    Filter_Reset();
    // Read after the reset, so that a change of record during the reset is not taken for a new
    // address. The base call returns no result; only a different, positive number shows that one
    // was made.
    const qint64 vorher = satz();
    Referenzbrowser::neu();
    if (satz() != vorher && satz() > 0) {
        Tabulator()->setCurrentIndex(1);
        Listenname->setFocus();
    }
}

// Copies the current address from the bank into the open database, so both must be open. The user
// is told whether it was copied or was already there; Keine ends without a message.
void Adressenbankform::kopieren()
{
    auto& o = Datenbankmodul::offen();
    if (!bank() || !o.offen())
        return;
    try {
        switch (Referenzdb::Adresse_kopieren(*bank(), *o.kd, satz())) {
        case Referenzdb::Adresskopie::Keine: return;
        case Referenzdb::Adresskopie::Vorhanden: Ui::ask(T(4529), Ui::OK, Ui::Warnung, Programm::zustand().titel); return;
        case Referenzdb::Adresskopie::Kopiert: Ui::ask(T(4528), Ui::OK, Ui::Information, Programm::zustand().titel); return;
        }
    } catch (const db::Error& e) {
        fehler(e);
    }
}

// ---- Registration ---------------------------------------------------------------------------------------

void Referenzdatenbanken_registrieren()
{
    Dialog_registrieren(QStringLiteral("Ortedatenbankform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Ortedatenbankform; });
    Dialog_registrieren(QStringLiteral("Namendatenbankform"), [](const Fensteraufruf& a) -> QDialog* {
        // Only the name window gets the copied name back.
        Hauptrahmen* c = Hauptrahmen::offen();
        // Evaluated each time the window is requested, since the active window differs from call
        // to call; without an open main frame it is false.
        const bool namenfenster = c && c->aktiverFenstername() == QLatin1String("Namenform");
        return new Namendatenbankform(namenfenster, a.satz, a.seite);
    });
    Dialog_registrieren(QStringLiteral("Notizendatenbankform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Notizendatenbankform; });
    Dialog_registrieren(QStringLiteral("Adressenbankform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Adressenbankform; });
}

}  // namespace ZIVIR1
