/*
 * Shows and edits one record of the table Ort inside the common Referenzfenster frame. Ortseite
 * holds the name, description and picture, and Ortsonstiges the filing note, addresses and
 * keywords. Both fill themselves from the same record and return their own columns on saving, so
 * Referenz comes from Ortsonstiges alone. After a load, nach_laden updates the gallery button and
 * looks the name up in the places database; Datenbank_aufrufen opens the browser with that hit.
 */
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

// A missing INI entry counts as "1"; a text that is no number gives 0.
qint64 neue_markierung()
{
    return INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"),
                          QStringLiteral("1"))
        .toLongLong();
}

// The place's other page: its filing note, addresses and keywords.
class Ortsonstiges : public Satzseite {
public:
    explicit Ortsonstiges(Referenzfenster& fenster) : m_fenster(fenster)
    {
        auto* sv = new QVBoxLayout(this);
        auto* notizzeile = new QHBoxLayout;
        m_notiz = Verknuepfungsfeld_anlegen(notizzeile, fenster, Verknuepfungsfeldart::Notiz);
        notizzeile->insertWidget(0, Beschriftung(1071, m_notiz));
        sv->addLayout(notizzeile);
        auto* listen = new QHBoxLayout;
        auto* links = new QVBoxLayout;
        auto* rechts = new QVBoxLayout;
        m_adressen = fenster.adressenliste_anlegen(links);
        m_stichwoerter = fenster.stichwortliste_anlegen(rechts);
        listen->addLayout(links, 2);
        listen->addLayout(rechts, 1);
        sv->addLayout(listen, 1);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // Done before the check for a record, so that without one the field is shown with link 0
        // instead of keeping the previous place's note.
        Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), satz ? Saetze::Orte::aus_zeile(*satz).referenz : 0);
        m_stichwoerter->clear();
        m_adressen->clear();
        if (!d || !satz)
            return;
        // The lists are filed under the number of the window's record, so the window must already
        // carry the new number when the pages are filled.
        const qint64 n = m_fenster.satzTag();
        // Each list on its own: one that cannot be read leaves the other.
        Zuordnungsliste_fuellen(m_stichwoerter, *d, n, false, QStringLiteral("O"));
        Zuordnungsliste_fuellen(m_adressen, *d, n, true, QStringLiteral("O"));
    }

    // Saves the linked note's number held in the field's tag, not the name the field shows.
    void lesen(Spaltenwerte& w) const override { w.emplace_back(QStringLiteral("Referenz"), db::Value(Feld_tag(m_notiz))); }

private:
    Referenzfenster& m_fenster;
    QLineEdit* m_notiz = nullptr;
    QListWidget* m_adressen = nullptr;
    QListWidget* m_stichwoerter = nullptr;
};

}  // namespace

// The place's page: its name, the description and the picture.
class Ortseite : public Satzseite {
public:
    Ortseite(Referenzfenster& fenster, Datenbankmodul::Offen& offen) : m_fenster(fenster)
    {
        auto* g = new QGridLayout(this);
        m_name = Feld_anlegen("Ortname", 6512);
        g->addWidget(Beschriftung(7261, m_name), 0, 0);
        g->addWidget(m_name, 1, 0);
        auto* memo = new QVBoxLayout;
        m_memo = Referenzfenster::rtf_anlegen(memo, QStringLiteral("Memotext"), 6508);
        g->addWidget(Beschriftung(6508, m_memo), 2, 0);
        g->addLayout(memo, 3, 0);
        // The picture field takes the whole right column beside the four rows of name and
        // description.
        g->addWidget(Bildfeld_anlegen(fenster, offen, QStringLiteral("Orte")), 0, 1, 4, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
        connect(m_name, &QLineEdit::textEdited, this,
                [&fenster](const QString& t) { fenster.Satzpanel()->setText(textzahl::trim(t)); });
    }

    void fuellen(db::Database*, const db::Dynaset* satz) override
    {
        const Saetze::Ort ort = satz ? Saetze::Orte::aus_zeile(*satz) : Saetze::Ort{};
        m_name->setText(textzahl::trim(ort.name));  // imported names carry a trailing blank
        {
            // Loading the description must not count as an edit. The name needs no such guard
            // against its handler above, since setText does not emit textEdited.
            const QSignalBlocker b(m_memo);
            Ui::RTF_laden(*m_memo, ort.memo);
        }
        Bildfeld_zeigen(m_fenster, ort.bild);
    }

    void lesen(Spaltenwerte& w) const override
    {
        Saetze::Ort ort;
        ort.name = m_name->text();
        ort.memo = m_memo->textRTF();
        // The picture field is not kept as a member but found by its object name "Bild" among this
        // page's children, so that name must not change. The column receives the number in its
        // tag.
        ort.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
        // The mark belongs to the window's frame and not to this page, yet it is saved from here,
        // as 1 or 0.
        ort.marker = m_fenster.Satzmarker()->isChecked() ? 1 : 0;
        for (auto& spalte : Saetze::Orte::eingaben(ort))
            w.push_back(std::move(spalte));
        // This Ort was built afresh and its Referenz is a default, which would otherwise compete
        // with the note's number from Ortsonstiges.
        Spalten_entfernen(w, {QLatin1String("Referenz")});  // the other page's
    }

    QString name() const { return textzahl::trim(m_name->text()); }

private:
    Referenzfenster& m_fenster;
    QLineEdit* m_name = nullptr;
    rtf::RichTextBox* m_memo = nullptr;
};

Orteform::Orteform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(zustand, offen, QStringLiteral("Orteform"),
                      Art{Tabelle{QStringLiteral("Ort"), Saetze::Orte::listenspalte(), QStringLiteral("Ortsatz"), true, T(8060)},
                          QStringLiteral("O"), true, true, 6505, 6503})
{
    connect(sprungknopf_anlegen(6513, QStringLiteral("AGalerienform")), &QToolButton::clicked, this,
            [this] { galerie_springen(); });
    // nach_laden asks m_ort for the name without a null check, so the page must exist before the
    // first record is loaded.
    seite_hinzufuegen(m_ort = new Ortseite(*this, offen), T(8068));
    seite_hinzufuegen(new Ortsonstiges(*this), T(8063));
    // Typed links, the records of the place, the typed links to it.
    auto* verkn = verknuepfungsseite_anlegen(
        true, 1607, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Ort, n); });
    seite_hinzufuegen(verkn, T(8064));
}

void Orteform::nach_laden()
{
    const bool gezeigt = aktueller_satz() != nullptr;
    // Passes 0 when no record is shown, so that the button does not keep the previous place's
    // number.
    galerieknopf_zeigen(gezeigt ? satzTag() : 0);
    // Remains 0 if the places database is not open, no place is shown or the lookup throws; the
    // button is then set with 0.
    qint64 treffer = 0;
    if (auto& orte = offen().orteDb; orte && gezeigt)
        try {
            treffer = Saetze::Orte::mit_namen(*orte, m_ort->name());
        } catch (const db::Error&) {
        }
    datenbankknopf(treffer);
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
    // Reloads the place on display, where the windows of names and notes load 0 after a filter
    // reset.
    Datensatz_laden(satzTag());
}

void Orteform::Datenbank_aufrufen()
{
    // Number and hit are taken before the browser opens, as a copy made there can change
    // satzTag(). The reload then uses the new number: with 7 shown before and 9 after, 9 is
    // loaded. It is skipped if there was no hit, no place before or none now.
    const qint64 n = satzTag();
    const qint64 treffer = datenbanktreffer();
    Fenster_aufrufen(QStringLiteral("Ortedatenbankform"), treffer ? 2 : 0, treffer, 0);
    // A copy may have made another place the shown one.
    if (treffer && n && satzTag())
        Datensatz_laden(satzTag());
}

}  // namespace ZIVIR1
