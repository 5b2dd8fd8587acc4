#include "stichwortform.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"

#include "base/saetze/stichwoerter.h"
#include "base/saetze/stichwort_satz.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Stichwortform::Stichwortform()
    : Referenzfenster(QStringLiteral("Stichwortform"),
                      Art{Tabelle{QStringLiteral("Stichwort"), Saetze::Stichwoerter::listenspalte(), QString(), true, T(8060)},
                          QStringLiteral("S"), true, false, 4906, 8083})
{
    auto* seite = new Feldseite;
    auto* v = new QVBoxLayout(seite);
    stichwortname = Feld_anlegen("stichwortname", 4904);
    QFont f = stichwortname->font();
    f.setBold(true);
    stichwortname->setFont(f);
    v->addWidget(Beschriftung(7261, stichwortname));
    v->addWidget(stichwortname);
    auto* text = new QVBoxLayout;
    Ui::RTF_Leiste* leiste = nullptr;
    Memotext = rtf_anlegen(text, QStringLiteral("Memotext"), 6714, &leiste);
    // This window keeps its info text plain: the formatting bar stays hidden.
    leiste->hide();
    v->addWidget(Beschriftung(4909, Memotext));
    v->addLayout(text, 1);
    connect(stichwortname, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(textzahl::trim(t)); });
    seite_hinzufuegen(seite, T(8083));

    auto* verkn = verknuepfungsseite_anlegen(
        false, 1084, [](db::Database& d, qint64 n) { return Verwendung_laden(d, QStringLiteral("Stichwort"), n); });
    seite_hinzufuegen(verkn, T(8064));
}

void Stichwortform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const qint64 n = satzTag();
    const Saetze::Stichwort stichwort = satz ? Saetze::Stichwoerter::aus_zeile(*satz) : Saetze::Stichwort{};
    stichwortname->setText(stichwort.name);
    {
        const QSignalBlocker b(Memotext);
        Ui::RTF_laden(*Memotext, textzahl::trim(stichwort.text));
    }
    if (!satz || !d)
        return;
    try {
        Saetze::Stichwoerter::nachtragen(*d, n, db::toSerial(QDateTime::currentDateTime()));
    } catch (const db::Error&) {
    }
}

void Stichwortform::felder_lesen(Spaltenwerte& w) const
{
    Saetze::Stichwort stichwort;
    stichwort.text = Memotext->textRTF();
    stichwort.name = stichwortname->text();
    for (auto& spalte : Saetze::Stichwoerter::eingaben(stichwort))
        w.push_back(std::move(spalte));
}

void Stichwortform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    Saetze::Stichwoerter::einfuegen(d, n, titel, db::toSerial(QDateTime::currentDateTime()));
}

void Stichwortform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Stichwort_loeschen(d, satz);
}

}  // namespace ZIVIR1
