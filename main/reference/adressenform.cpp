/*
 * Builds the record window for addresses on the common frame of Referenzfenster, with one page for
 * the address's own fields and a second for the records linked to it. A loaded row becomes a
 * Saetze::Adresse and is spread over the boxes; on the way back the boxes fill a fresh Adresse,
 * whose columns are appended to the values to write. The window adds what is special to addresses:
 * the insert with its time stamp, the further deletion, the search and the call of the address
 * database.
 */
#include "adressenform.h"
#include "referenzsaetze.h"

#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"

#include "base/saetze/adresse_satz.h"
#include "base/saetze/adressen.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// The address's page: its list name, the address and the memo.
class Adressenseite : public Satzseite {
public:
    explicit Adressenseite(Satzfenster& fenster)
    {
        auto* g = new QGridLayout(this);
        m_name = Feld_anlegen("Listenname", 4508);
        // lesen() adds a blank to the trimmed name, so 254 typed characters are stored as 255 at
        // most.
        m_name->setMaxLength(254);
        QFont f = m_name->font();
        f.setBold(true);
        m_name->setFont(f);
        g->addWidget(Beschriftung(1077, m_name), 0, 0, 1, 2);
        g->addWidget(m_name, 1, 0, 1, 2);
        const int tipps[2] = {4511, 4512}, labels[2] = {4511, 1081};
        for (int i = 0; i < 2; ++i) {
            auto* box = new QVBoxLayout;
            Ui::RTF_Leiste* leiste = nullptr;
            m_text[i] = Referenzfenster::rtf_anlegen(box, QStringLiteral("Memotext(%1)").arg(i), tipps[i], &leiste);
            leiste->setObjectName(QStringLiteral("Toolbar(%1)").arg(i));
            g->addWidget(Beschriftung(labels[i], m_text[i]), 2, i);
            g->addLayout(box, 3, i);
        }
        g->setRowStretch(3, 1);
        // textEdited comes from the user's edits and not from setText(), so fuellen() leaves the
        // panel's caption alone.
        connect(m_name, &QLineEdit::textEdited, this,
                [&fenster](const QString& t) { fenster.Satzpanel()->setText(textzahl::trim(t)); });
        connect(m_name, &QLineEdit::returnPressed, this, [&fenster] { fenster.Datenliste()->setFocus(); });
    }

    // Without a record the page is filled from an empty Adresse, which clears all three boxes.
    void fuellen(db::Database*, const db::Dynaset* satz) override
    {
        const Saetze::Adresse adresse = satz ? Saetze::Adressen::aus_zeile(*satz) : Saetze::Adresse{};
        m_name->setText(adresse.listenname);
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker b(m_text[i]);
            Ui::RTF_laden(*m_text[i], i == 0 ? adresse.anschrift : adresse.memo);
        }
    }

    void lesen(Spaltenwerte& w) const override
    {
        Saetze::Adresse adresse;
        // The name handed over ends in a blank; an empty box gives a single blank, not an empty
        // text.
        adresse.listenname = textzahl::trim(m_name->text()) + u' ';
        adresse.anschrift = m_text[0]->textRTF();
        adresse.memo = m_text[1]->textRTF();
        for (auto& spalte : Saetze::Adressen::eingaben(adresse))
            w.push_back(std::move(spalte));
    }

private:
    QLineEdit* m_name = nullptr;
    // Index 0 holds the address and 1 the memo; the constructor, fuellen() and lesen() must keep
    // to this order.
    rtf::RichTextBox* m_text[2] = {};
};

}  // namespace

Adressenform::Adressenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(zustand, offen, QStringLiteral("Adressenform"),
                      Art{Tabelle{QStringLiteral("Adressen"), Saetze::Adressen::listenspalte(), QStringLiteral("Adressensatz"),
                                  true, T(8060)},
                          QStringLiteral("A"), false, false, 4526, 4525})
{
    connect(sprungknopf_anlegen(4216, QStringLiteral("Anschreibenform")), &QToolButton::clicked, this,
            [] { Fenster_aufrufen(QStringLiteral("Anschreibenform"), 0, 0, 0); });
    seite_hinzufuegen(new Adressenseite(*this), T(8069));
    // The records that name the address, and those with typed links to it.
    auto* verkn = verknuepfungsseite_anlegen(
        true, 1084, [](db::Database& d, qint64 n) { return Verwendung_laden(d, QStringLiteral("Adressen"), n); });
    seite_hinzufuegen(verkn, T(8064));
}

void Adressenform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    Saetze::Adressen::einfuegen(d, n, titel, db::toSerial(QDateTime::currentDateTime()));
}

void Adressenform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Adresse_loeschen(d, satz);
}

// The tag goes to 0 before the base search runs, so that the search has no current record to hold
// on to.
void Adressenform::filtern()
{
    setSatzTag(0);
    Referenzfenster::filtern();
}

void Adressenform::Datenbank_aufrufen()
{
    Fenster_aufrufen(QStringLiteral("Adressenbankform"), 0, 0, 0);
    Filter_Reset();
    // satzTag() is read after Filter_Reset(), so the record loaded is the one current at that
    // moment, which need not be the one shown before the call.
    Datensatz_laden(satzTag());
}

}  // namespace ZIVIR1
