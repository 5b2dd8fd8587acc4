#include "orteform.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"
#include "main/core/bildfeld.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

double jetzt()
{
    return db::toSerial(QDateTime::currentDateTime());
}

qint64 neue_markierung()
{
    return INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"),
                          QStringLiteral("1"))
        .toLongLong();
}

}  // namespace

Orteform::Orteform()
    : Referenzfenster(QStringLiteral("Orteform"),
                      Art{Tabelle{QStringLiteral("Ort"), Saetze::Orte::listenspalte(), QStringLiteral("Ortsatz"), true, T(8060)},
                          QStringLiteral("O"), true, true, 6505, 6503})
{
    sprungknopf_anlegen(6513, QStringLiteral("AGalerienform"));
    connect(Sprungbutton, &QToolButton::clicked, this, [this] { galerie_springen(); });

    // Page 1: the name, the description and the picture.
    auto* info = new Feldseite;
    auto* g = new QGridLayout(info);
    Ortname = Feld_anlegen("Ortname", 6512);
    g->addWidget(Beschriftung(7261, Ortname), 0, 0);
    g->addWidget(Ortname, 1, 0);
    auto* memo = new QVBoxLayout;
    Memotext = rtf_anlegen(memo, QStringLiteral("Memotext"), 6508);
    g->addWidget(Beschriftung(6508, Memotext), 2, 0);
    g->addLayout(memo, 3, 0);
    g->addWidget(Bildfeld_anlegen(*this, QStringLiteral("Orte")), 0, 1, 4, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    connect(Ortname, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(textzahl::trim(t)); });
    seite_hinzufuegen(info, T(8068));

    // Page 2: filing note, addresses and keywords.
    auto* sonst = new Feldseite;
    auto* sv = new QVBoxLayout(sonst);
    auto* notizzeile = new QHBoxLayout;
    Notiz = Verknuepfungsfeld_anlegen(notizzeile, *this, Verknuepfungsfeldart::Notiz);
    notizzeile->insertWidget(0, Beschriftung(1071, Notiz));
    sv->addLayout(notizzeile);
    auto* listen = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    Adressenliste = adressenliste_anlegen(links);
    Stichwortliste = stichwortliste_anlegen(rechts);
    listen->addLayout(links, 2);
    listen->addLayout(rechts, 1);
    sv->addLayout(listen, 1);
    seite_hinzufuegen(sonst, T(8063));

    // Page 3: typed links, the records of the place, the typed links to it.
    auto* verkn = verknuepfungsseite_anlegen(
        true, 1607, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Ort, n); });
    seite_hinzufuegen(verkn, T(8064));
}

void Orteform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const qint64 n = satz ? satzTag() : 0;
    const Saetze::Ort ort = satz ? Saetze::Orte::aus_zeile(*satz) : Saetze::Ort{};
    Ortname->setText(textzahl::trim(ort.name));  // imported names carry a trailing blank
    {
        const QSignalBlocker b(Memotext);
        Ui::RTF_laden(*Memotext, ort.memo);
    }
    Bildfeld_zeigen(*this, ort.bild);
    Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), ort.referenz);
    Stichwortliste->clear();
    Adressenliste->clear();
    galerieknopf_zeigen(n);
    qint64 treffer = 0;
    if (d && satz) {
        // Each list on its own: one that cannot be read leaves the others.
        const auto versuch = [](auto f) {
            try {
                f();
            } catch (const db::Error&) {
            }
        };
        versuch([&] { Liste_fuellen(Stichwortliste, Stichwortliste_laden(*d, n, QStringLiteral("O"))); });
        versuch([&] { Liste_fuellen(Adressenliste, Adressenliste_laden(*d, n, QStringLiteral("O"))); });
        if (auto& orte = Datenbankmodul::offen().orteDb)
            versuch([&] { treffer = Saetze::Orte::mit_namen(*orte, textzahl::trim(Ortname->text())); });
    }
    datenbankknopf(treffer);
}

void Orteform::felder_lesen(Spaltenwerte& w) const
{
    Saetze::Ort ort;
    ort.name = Ortname->text();
    ort.memo = Memotext->textRTF();
    ort.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
    ort.referenz = Feld_tag(Notiz);
    ort.marker = Satzmarker()->isChecked() ? 1 : 0;
    for (auto& spalte : Saetze::Orte::eingaben(ort))
        w.push_back(std::move(spalte));
}

void Orteform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    Saetze::Orte::einfuegen(d, n, titel, neue_markierung(), jetzt());
}

void Orteform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Saetze::Orte::loeschen(d, satz);
}

void Orteform::Filter_Reset()
{
    Referenzfenster::Filter_Reset();
    Datensatz_laden(satzTag());
}

void Orteform::Datenbank_aufrufen()
{
    const qint64 n = satzTag();
    const qint64 treffer = datenbanktreffer();
    Fenster_aufrufen(QStringLiteral("Ortedatenbankform"), treffer ? 2 : 0, treffer, 0);
    // A copy may have made another place the shown one.
    if (treffer && n && satzTag())
        Datensatz_laden(satzTag());
}

}  // namespace ZIVIR1
