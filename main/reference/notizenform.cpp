#include "notizenform.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/notizen.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Notizenform::Notizenform()
    : Referenzfenster(QStringLiteral("Notizenform"), Art{Tabelle{QStringLiteral("Referenz"), Saetze::Notizen::listenspalte(),
                                                                 QStringLiteral("Referenzsatz"), true, T(8060)},
                                                         QStringLiteral("R"), true, false, 6710, 6703})
{
    auto* notiz = new Feldseite;
    auto* v = new QVBoxLayout(notiz);
    Notizname = Feld_anlegen("Notizname");
    v->addWidget(Beschriftung(7261, Notizname));
    v->addWidget(Notizname);
    auto* text = new QVBoxLayout;
    Notiztext = rtf_anlegen(text, QStringLiteral("Notiztext"), 6714);
    v->addWidget(Beschriftung(6714, Notiztext));
    v->addLayout(text, 1);
    // The title bar follows the box untrimmed.
    connect(Notizname, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(t); });
    seite_hinzufuegen(notiz, T(8081));

    auto* sonst = new Feldseite;
    auto* sv = new QVBoxLayout(sonst);
    Adressenliste = adressenliste_anlegen(sv);
    seite_hinzufuegen(sonst, T(8063));

    // The records filed under the note, and those with typed links to it.
    auto* verkn = verknuepfungsseite_anlegen(
        false, 1607, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Notiz, n); });
    seite_hinzufuegen(verkn, T(8064));
}

void Notizenform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const qint64 n = satzTag();
    const Saetze::Notiz notiz = satz ? Saetze::Notizen::aus_zeile(*satz) : Saetze::Notiz{};
    Notizname->setText(notiz.name);
    {
        const QSignalBlocker b(Notiztext);
        Ui::RTF_laden(*Notiztext, notiz.memo);
    }
    Adressenliste->clear();
    if (satz && d) {
        try {
            Liste_fuellen(Adressenliste, Adressenliste_laden(*d, n, QStringLiteral("R")));
        } catch (const db::Error&) {
        }
    }
    datenbankknopf(0);
}

void Notizenform::felder_lesen(Spaltenwerte& w) const
{
    Saetze::Notiz notiz;
    notiz.name = Notizname->text();
    notiz.memo = Notiztext->textRTF();
    for (auto& spalte : Saetze::Notizen::eingaben(notiz))
        w.push_back(std::move(spalte));
}

void Notizenform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    const double jetzt = db::toSerial(QDateTime::currentDateTime());
    const qint64 marker =
        INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))
            .toLongLong();
    Saetze::Notizen::einfuegen(d, n, titel, marker, jetzt);
}

void Notizenform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Saetze::Notizen::loeschen(d, satz);
}

void Notizenform::Filter_Reset()
{
    Referenzfenster::Filter_Reset();
    Datensatz_laden(0);
}

void Notizenform::Datenbank_aufrufen()
{
    if (datenbanktreffer() == 0)
        Fenster_aufrufen(QStringLiteral("Notizendatenbankform"), 0, 0, 0);
}

}  // namespace ZIVIR1
