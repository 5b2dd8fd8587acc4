#include "namenform.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"

#include "base/saetze/name_satz.h"
#include "base/saetze/namen.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <algorithm>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Namenform::Namenform()
    : Referenzfenster(QStringLiteral("Namenform"), Art{Tabelle{QStringLiteral("Namen"), Saetze::Namen::listenspalte(),
                                                               QStringLiteral("Namensatz"), false, T(8060)},
                                                       QStringLiteral("N"), true, true, 6332, 6301})
{
    // Page 1: the word, its occurrences, its meaning and its parent's.
    auto* bed = new Feldseite;
    auto* g = new QGridLayout(bed);
    Namenname = Feld_anlegen("Namenname", 6321);
    Namenname->setProperty("Tag", QString());
    Namenname->installEventFilter(this);
    g->addWidget(Beschriftung(1089, Namenname), 0, 0, 1, 2);
    g->addWidget(Namenname, 1, 0, 1, 2);
    auto* boxen = new QVBoxLayout;
    for (int i = 0; i < 9; ++i) {
        Vorkommen[i] = new QCheckBox(T(6302 + 2 * i));
        Vorkommen[i]->setObjectName(QStringLiteral("Vorkommen(%1)").arg(i));
        Vorkommen[i]->setToolTip(T(6303 + 2 * i));
        boxen->addWidget(Vorkommen[i]);
    }
    boxen->addStretch();
    auto* vk = Beschriftung(6320, Vorkommen[0]);
    g->addWidget(vk, 2, 0);
    g->addLayout(boxen, 3, 0, 3, 1);
    auto* texte = new QVBoxLayout;
    Namentext[0] = rtf_anlegen(texte, QStringLiteral("Namentext(0)"), 6325);
    g->addWidget(Beschriftung(6337, Namentext[0]), 2, 1);
    Obername = new QLabel;
    Obername->setObjectName(QStringLiteral("Obername"));
    Obername->setToolTip(T(6327));
    texte->addWidget(Obername);
    Namentext[1] = new rtf::RichTextBox;
    Namentext[1]->setObjectName(QStringLiteral("Namentext(1)"));
    Namentext[1]->setToolTip(T(6326));
    Namentext[1]->setReadOnly(true);
    texte->addWidget(Namentext[1], 1);
    g->addLayout(texte, 3, 1, 3, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);
    connect(Namenname, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A locked word only changes the case of its letters; anything else is undone.
        const QString sperre = Namenname->property("Tag").toString();
        if (!sperre.isEmpty() && t.compare(sperre, Qt::CaseInsensitive) != 0) {
            const int c = Namenname->cursorPosition();
            Namenname->setText(sperre);
            Namenname->setCursorPosition(std::min(c, int(sperre.size())));
        } else if (!sperre.isEmpty()) {
            Namenname->setProperty("Tag", t);
        }
        Satzpanel()->setText(textzahl::trim(Namenname->text()));
    });
    seite_hinzufuegen(bed, T(6338));

    // Page 2: note, place, keywords.
    auto* sonst = new Feldseite;
    auto* sh = new QHBoxLayout(sonst);
    auto* felder = new QVBoxLayout;
    auto* nz = new QHBoxLayout;
    Notiz = Verknuepfungsfeld_anlegen(nz, *this, Verknuepfungsfeldart::Notiz);
    felder->addWidget(Beschriftung(1071, Notiz));
    felder->addLayout(nz);
    auto* oz = new QHBoxLayout;
    Ort = Verknuepfungsfeld_anlegen(oz, *this, Verknuepfungsfeldart::Ort);
    Ort->setToolTip(T(1045));
    felder->addWidget(Beschriftung(1070, Ort));
    felder->addLayout(oz);
    felder->addStretch();
    sh->addLayout(felder, 1);
    auto* sw = new QVBoxLayout;
    Stichwortliste = stichwortliste_anlegen(sw);
    sh->addLayout(sw, 1);
    seite_hinzufuegen(sonst, T(8063));

    auto* verkn = verknuepfungsseite_anlegen(
        true, 1084, [](db::Database& d, qint64 n) { return Verwendung_laden(d, QStringLiteral("Namen"), n); });
    seite_hinzufuegen(verkn, T(8064));
}

bool Namenform::gesperrt() const
{
    return !Namenname->property("Tag").toString().isEmpty();
}

bool Namenform::loeschen_moeglich() const
{
    return satzTag() > 0 && !gesperrt();
}

bool Namenform::eventFilter(QObject* o, QEvent* e)
{
    if (o != Namenname || e->type() != QEvent::KeyPress || !gesperrt())
        return Referenzfenster::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString text = k->text();
    if (text.isEmpty() || !text[0].isPrint())
        // Cursor and modifier keys pass; deleting keys are swallowed.
        return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
    const int c = Namenname->cursorPosition();
    if (const auto neu = Sperre_tippen(Namenname->text(), c, text[0])) {
        Namenname->setText(*neu);
        Namenname->setCursorPosition(c);
        Namenname->setProperty("Tag", *neu);
        Satzpanel()->setText(textzahl::trim(*neu));
        aenderung_pruefen();
    } else {
        Namenname->setText(Namenname->property("Tag").toString());
        Namenname->setCursorPosition(c);
    }
    return true;
}

void Namenform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const qint64 n = satzTag();
    for (QCheckBox* b : Vorkommen)
        b->setChecked(false);
    Namenname->setProperty("Tag", QString());
    Namenname->setText(QString());
    Obername->clear();
    Namentext[1]->setText(QString());
    Stichwortliste->clear();
    qint64 treffer = 0;
    if (satz && d) {
        const QSignalBlocker b(Namentext[0]);
        Saetze::Namen::ort_nachtragen(*d, n);
        const Saetze::Name name = Saetze::Namen::aus_zeile(*satz);
        const QString wort = name.namen;
        Namenname->setText(wort);
        const auto boxen = Vorkommen_lesen(name.vorkommen);
        for (int i = 0; i < 9; ++i)
            Vorkommen[i]->setChecked(boxen[size_t(i)]);
        Ui::RTF_laden(*Namentext[0], name.text);
        const auto versuch = [](auto f) {
            try {
                f();
            } catch (const db::Error&) {
            }
        };
        versuch([&] {
            if (const auto o = Saetze::Namen::wort(*d, name.obername)) {
                Obername->setText(o->namen);
                Ui::RTF_laden(*Namentext[1], o->text);
            }
        });
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), name.ort);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), name.referenz);
        if (Ort->text().isEmpty())
            Feld_tag_setzen(Ort, 0);
        if (Notiz->text().isEmpty())
            Feld_tag_setzen(Notiz, 0);
        versuch([&] { Liste_fuellen(Stichwortliste, Stichwortliste_laden(*d, n, QStringLiteral("N"))); });
        if (auto& namen = Datenbankmodul::offen().namenDb)
            versuch([&] { treffer = Saetze::Namen::mit_namen(*namen, textzahl::trim(wort)); });
        versuch([&] {
            if (Name_in_Gebrauch(*d, n))
                Namenname->setProperty("Tag", wort);
        });
    } else {
        Ui::RTF_laden(*Namentext[0], QString());
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), 0);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), 0);
    }
    datenbankknopf(treffer);
}

void Namenform::felder_lesen(Spaltenwerte& w) const
{
    const QString wort = textzahl::trim(Namenname->text());
    std::array<bool, 9> boxen{};
    for (int i = 0; i < 9; ++i)
        boxen[size_t(i)] = Vorkommen[i]->isChecked();
    Saetze::Name name;
    name.namen = wort + u' ';
    name.vorkommen = Vorkommen_bilden(boxen);
    name.referenz = Feld_tag(Notiz);
    name.text = Namentext[0]->textRTF();
    name.ort = Feld_tag(Ort);
    for (auto& spalte : Saetze::Namen::eingaben(name))
        w.push_back(std::move(spalte));
}

void Namenform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    Saetze::Namen::einfuegen(d, n, titel, db::toSerial(QDateTime::currentDateTime()));
}

void Namenform::datensatz_loeschen()
{
    db::Database* d = Datenbankmodul::offen().kd.get();
    if (d && satzTag() > 0) {
        bool benutzt = true;
        try {
            benutzt = Name_in_Gebrauch(*d, satzTag());
        } catch (const db::Error&) {
        }
        if (benutzt) {
            Ui::ask(T(21100), Ui::OK, Ui::Stopp, Programm::zustand().titel);
            return;
        }
    }
    Referenzfenster::datensatz_loeschen();
}

void Namenform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Name_loeschen(d, satz);
}

void Namenform::Filter_Reset()
{
    Referenzfenster::Filter_Reset();
    Datensatz_laden(0);
}

void Namenform::Datenbank_aufrufen()
{
    const qint64 n = satzTag();
    const qint64 treffer = datenbanktreffer();
    Fenster_aufrufen(QStringLiteral("Namendatenbankform"), treffer ? 2 : 0, treffer, 0);
    // A copy may have made another name the shown one.
    if (treffer && n && satzTag())
        Datensatz_laden(satzTag());
}

}  // namespace ZIVIR1
