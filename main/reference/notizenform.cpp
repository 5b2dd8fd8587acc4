/*
 * Shows and edits one note, a record of the table Referenz, inside the common Referenzfenster
 * frame. Notizseite holds the name and text and is the page here that writes columns back;
 * Notizadressen lists the addresses filed under the note, and a third page shows links. Unlike
 * names and places, a note is not looked up by name in its shipped database, so the browser is
 * opened without a hit.
 */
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

namespace {

// The note's page: its name and its text.
class Notizseite : public Satzseite {
public:
    // The page does not store the window, but the handler below keeps a reference to it, so the
    // window must outlive the page.
    explicit Notizseite(Satzfenster& fenster)
    {
        auto* v = new QVBoxLayout(this);
        m_name = Feld_anlegen("Notizname");
        v->addWidget(Beschriftung(7261, m_name));
        v->addWidget(m_name);
        auto* text = new QVBoxLayout;
        m_text = Referenzfenster::rtf_anlegen(text, QStringLiteral("Notiztext"), 6714);
        v->addWidget(Beschriftung(6714, m_text));
        v->addLayout(text, 1);
        // The title bar follows the box untrimmed.
        connect(m_name, &QLineEdit::textEdited, this, [&fenster](const QString& t) { fenster.Satzpanel()->setText(t); });
    }

    void fuellen(db::Database*, const db::Dynaset* satz) override
    {
        // Without a record an empty Notiz is shown, which clears both fields by the same path.
        const Saetze::Notiz notiz = satz ? Saetze::Notizen::aus_zeile(*satz) : Saetze::Notiz{};
        m_name->setText(notiz.name);
        const QSignalBlocker b(m_text);
        Ui::RTF_laden(*m_text, notiz.memo);
    }

    void lesen(Spaltenwerte& w) const override
    {
        Saetze::Notiz notiz;
        // Written just as typed, without the trimming and the closing blank that a name's word
        // gets.
        notiz.name = m_name->text();
        notiz.memo = m_text->textRTF();
        for (auto& spalte : Saetze::Notizen::eingaben(notiz))
            w.push_back(std::move(spalte));
    }

private:
    QLineEdit* m_name = nullptr;
    rtf::RichTextBox* m_text = nullptr;
};

// The note's other page: the addresses filed under it.
class Notizadressen : public Satzseite {
public:
    explicit Notizadressen(Referenzfenster& fenster) : m_fenster(fenster)
    {
        m_liste = fenster.adressenliste_anlegen(new QVBoxLayout(this));
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // Cleared before the check, so that the previous note's addresses vanish even when no
        // record follows.
        m_liste->clear();
        if (satz && d)
            Zuordnungsliste_fuellen(m_liste, *d, m_fenster.satzTag(), true, QStringLiteral("R"));
    }

private:
    Referenzfenster& m_fenster;
    QListWidget* m_liste = nullptr;
};

}  // namespace

Notizenform::Notizenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(
          zustand, offen, QStringLiteral("Notizenform"),
          Art{Tabelle{QStringLiteral("Referenz"), Saetze::Notizen::listenspalte(), QStringLiteral("Referenzsatz"), true, T(8060)},
              QStringLiteral("R"), true, false, 6710, 6703})
{
    seite_hinzufuegen(new Notizseite(*this), T(8081));
    seite_hinzufuegen(new Notizadressen(*this), T(8063));
    // The records filed under the note, and those with typed links to it.
    auto* verkn = verknuepfungsseite_anlegen(
        false, 1607, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Notiz, n); });
    seite_hinzufuegen(verkn, T(8064));
}

// Passes a fixed 0, with which Datenbank_aufrufen then opens the browser.
void Notizenform::nach_laden()
{
    datenbankknopf(0);
}

void Notizenform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    const double jetzt = db::toSerial(QDateTime::currentDateTime());
    // The mark for new notes comes from the program's INI file. A missing entry counts as "1",
    // while a text that is no number becomes 0 through toLongLong.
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
    // The base class resets the filter first, so that the load after it already runs without the
    // filter.
    Referenzfenster::Filter_Reset();
    Datensatz_laden(0);
}

void Notizenform::Datenbank_aufrufen()
{
    if (datenbanktreffer() == 0)
        Fenster_aufrufen(QStringLiteral("Notizendatenbankform"), 0, 0, 0);
}

}  // namespace ZIVIR1
