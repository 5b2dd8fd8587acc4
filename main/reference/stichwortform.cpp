/*
 * Builds the keyword window from the common reference frame, adding a page with name and info text
 * and a page of links. The frame calls back into the window to insert or delete a keyword row. The
 * page's fuellen turns a row into field contents and lesen turns the fields back into column
 * values; both go through the record layer's Stichwort, so column names stay out of the window.
 */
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

namespace {

// The keyword's page: its name and its info text.
class Stichwortseite : public Satzseite {
public:
    explicit Stichwortseite(Satzfenster& fenster) : m_fenster(fenster)
    {
        auto* v = new QVBoxLayout(this);
        m_name = Feld_anlegen("stichwortname", 4904);
        QFont f = m_name->font();
        f.setBold(true);
        m_name->setFont(f);
        v->addWidget(Beschriftung(7261, m_name));
        v->addWidget(m_name);
        auto* text = new QVBoxLayout;
        Ui::RTF_Leiste* leiste = nullptr;
        m_text = Referenzfenster::rtf_anlegen(text, QStringLiteral("Memotext"), 6714, &leiste);
        // This window keeps its info text plain: the formatting bar stays hidden.
        leiste->hide();
        v->addWidget(Beschriftung(4909, m_text));
        v->addLayout(text, 1);
        // textEdited fires for the user's typing but not for setText, so loading a record in
        // fuellen doesn't touch the title panel.
        connect(m_name, &QLineEdit::textEdited, this,
                [&fenster](const QString& t) { fenster.Satzpanel()->setText(textzahl::trim(t)); });
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        const qint64 n = m_fenster.satzTag();
        // Without a record an empty Stichwort is used, which clears both fields instead of leaving
        // the previous keyword's contents on show.
        const Saetze::Stichwort stichwort = satz ? Saetze::Stichwoerter::aus_zeile(*satz) : Saetze::Stichwort{};
        m_name->setText(stichwort.name);
        {
            // Keeps the box's signals quiet while the text is loaded, so that listeners don't take
            // the loading for an edit; the inner block ends the silence right afterwards.
            const QSignalBlocker b(m_text);
            Ui::RTF_laden(*m_text, textzahl::trim(stichwort.text));
        }
        if (!satz || !d)
            return;
        // The fields are already filled at this point, so a database error here is swallowed and
        // the keyword can still be viewed.
        try {
            Saetze::Stichwoerter::nachtragen(*d, n, db::toSerial(QDateTime::currentDateTime()));
        } catch (const db::Error&) {
        }
    }

    void lesen(Spaltenwerte& w) const override
    {
        Saetze::Stichwort stichwort;
        stichwort.text = m_text->textRTF();
        stichwort.name = m_name->text();
        // eingaben decides which columns are written; the values are appended to w, so entries
        // already there are kept.
        for (auto& spalte : Saetze::Stichwoerter::eingaben(stichwort))
            w.push_back(std::move(spalte));
    }

private:
    Satzfenster& m_fenster;
    QLineEdit* m_name = nullptr;
    rtf::RichTextBox* m_text = nullptr;
};

}  // namespace

// The flags after the record letter "S" ask for the catalogue tree but no search by sound. Text
// 4906 is the prompt for a new keyword's title, and 8083 serves both as window caption and as name
// of the first page.
Stichwortform::Stichwortform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(zustand, offen, QStringLiteral("Stichwortform"),
                      Art{Tabelle{QStringLiteral("Stichwort"), Saetze::Stichwoerter::listenspalte(), QString(), true, T(8060)},
                          QStringLiteral("S"), true, false, 4906, 8083})
{
    seite_hinzufuegen(new Stichwortseite(*this), T(8083));
    // The false leaves out the typed links from the record; the loader fills the upper list with
    // the uses of keyword n.
    auto* verkn = verknuepfungsseite_anlegen(
        false, 1084, [](db::Database& d, qint64 n) { return Verwendung_laden(d, QStringLiteral("Stichwort"), n); });
    seite_hinzufuegen(verkn, T(8064));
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
