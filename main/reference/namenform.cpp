/*
 * Shows and edits one record of the Namen table inside the common Referenzfenster frame. Namenform
 * adds two Satzseite pages and a page of links; on loading, fuellen spreads the record over the
 * fields, and lesen turns them back into column values. The two pages divide one record, so
 * Namenseite drops the columns Referenz and Ort, which Namensonstiges supplies. Namenseite keeps
 * the lock of a word in use in m_sperre, and Namenform consults it before offering deletion. After
 * a load, nach_laden looks the word up in the names database, and Datenbank_aufrufen opens the
 * browser with that hit.
 */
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

// The name's page: the word, its occurrences, its meaning and its parent's. A word persons use is
// locked: only the case of its letters may change.
class Namenseite : public Satzseite {
public:
    explicit Namenseite(Satzfenster& fenster) : m_fenster(fenster)
    {
        auto* g = new QGridLayout(this);
        m_wort = Feld_anlegen("Namenname", 6321);
        // The filter sees a key before the line edit does, which lets a locked word be overtyped
        // in place instead of growing by a letter.
        m_wort->installEventFilter(this);
        g->addWidget(Beschriftung(1089, m_wort), 0, 0, 1, 2);
        g->addWidget(m_wort, 1, 0, 1, 2);
        auto* boxen = new QVBoxLayout;
        // Captions and tooltips alternate in the text table: box 0 takes 6302 and 6303, box 8
        // takes 6318 and 6319.
        for (int i = 0; i < 9; ++i) {
            m_vorkommen[i] = new QCheckBox(T(6302 + 2 * i));
            m_vorkommen[i]->setObjectName(QStringLiteral("Vorkommen(%1)").arg(i));
            m_vorkommen[i]->setToolTip(T(6303 + 2 * i));
            boxen->addWidget(m_vorkommen[i]);
        }
        boxen->addStretch();
        g->addWidget(Beschriftung(6320, m_vorkommen[0]), 2, 0);
        g->addLayout(boxen, 3, 0, 3, 1);
        auto* texte = new QVBoxLayout;
        m_text[0] = Referenzfenster::rtf_anlegen(texte, QStringLiteral("Namentext(0)"), 6325);
        g->addWidget(Beschriftung(6337, m_text[0]), 2, 1);
        m_obername = new QLabel;
        m_obername->setObjectName(QStringLiteral("Obername"));
        m_obername->setToolTip(T(6327));
        texte->addWidget(m_obername);
        m_text[1] = new rtf::RichTextBox;
        m_text[1]->setObjectName(QStringLiteral("Namentext(1)"));
        m_text[1]->setToolTip(T(6326));
        m_text[1]->setReadOnly(true);
        texte->addWidget(m_text[1], 1);
        g->addLayout(texte, 3, 1, 3, 1);
        g->setColumnStretch(1, 1);
        g->setRowStretch(4, 1);
        // Catches what the key filter lets through, such as pasting. textEdited is not emitted by
        // setText, so putting the word back below does not call this again.
        connect(m_wort, &QLineEdit::textEdited, this, [this](const QString& t) {
            // A locked word only changes the case of its letters; anything else is undone.
            if (!m_sperre.isEmpty() && t.compare(m_sperre, Qt::CaseInsensitive) != 0) {
                // setText moves the cursor to the end, so its place is read first. With "Anna"
                // locked, a paste giving "Annabel" leaves the cursor at 7, which is cut to 4 for
                // the restored word.
                const int c = m_wort->cursorPosition();
                m_wort->setText(m_sperre);
                m_wort->setCursorPosition(std::min(c, int(m_sperre.size())));
            } else if (!m_sperre.isEmpty()) {
                // The accepted spelling becomes the new lock: after "Anna" was changed to "ANNA",
                // a later undo brings back "ANNA".
                m_sperre = t;
            }
            // Reads the field and not t, since t may just have been undone.
            m_fenster.Satzpanel()->setText(textzahl::trim(m_wort->text()));
        });
    }

    bool gesperrt() const { return !m_sperre.isEmpty(); }
    QString wort() const { return textzahl::trim(m_wort->text()); }

    // Empties everything before looking at the record, so that neither the lock nor the parent's
    // text of the previous name can linger when there is no record or a query below throws.
    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        for (QCheckBox* b : m_vorkommen)
            b->setChecked(false);
        m_sperre.clear();
        m_wort->setText(QString());
        m_obername->clear();
        m_text[1]->setText(QString());
        // Holds until the function ends, so that loading the name's own text is not taken for an
        // edit by the user.
        const QSignalBlocker b(m_text[0]);
        if (!satz || !d) {
            Ui::RTF_laden(*m_text[0], QString());
            return;
        }
        const qint64 n = m_fenster.satzTag();
        Saetze::Namen::ort_nachtragen(*d, n);  // before either page reads the row
        const Saetze::Name name = Saetze::Namen::aus_zeile(*satz);
        m_wort->setText(name.namen);
        const auto boxen = Vorkommen_lesen(name.vorkommen);
        for (int i = 0; i < 9; ++i)
            m_vorkommen[i]->setChecked(boxen[size_t(i)]);
        Ui::RTF_laden(*m_text[0], name.text);
        // The parent is an extra: if it cannot be read, its label and text stay empty as cleared
        // above, and the rest of the page is still filled.
        try {
            if (const auto o = Saetze::Namen::wort(*d, name.obername)) {
                m_obername->setText(o->namen);
                Ui::RTF_laden(*m_text[1], o->text);
            }
        } catch (const db::Error&) {
        }
        try {
            if (Name_in_Gebrauch(*d, n))
                m_sperre = name.namen;
        } catch (const db::Error&) {
        }
    }

    void lesen(Spaltenwerte& w) const override
    {
        std::array<bool, 9> boxen{};
        for (int i = 0; i < 9; ++i)
            boxen[size_t(i)] = m_vorkommen[i]->isChecked();
        Saetze::Name name;
        // The word is stored with one blank behind it: "Anna" goes out as "Anna ". wort() trims
        // first, so saving again does not add another blank.
        name.namen = wort() + u' ';
        name.vorkommen = Vorkommen_bilden(boxen);
        name.text = m_text[0]->textRTF();
        for (auto& spalte : Saetze::Namen::eingaben(name))
            w.push_back(std::move(spalte));
        // This Name was built afresh, so its Referenz and Ort hold defaults; left in the list,
        // they would compete with the values Namensonstiges adds.
        Spalten_entfernen(w, {QLatin1String("Referenz"), QLatin1String("Ort")});  // the other page's
    }

protected:
    // Turns the field into an overtyping one while the word is locked. Returning true swallows the
    // key; a free word and events of other kinds take the normal way.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_wort || e->type() != QEvent::KeyPress || !gesperrt())
            return Satzseite::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Ctrl+V also lands here, since its text is a control character; the pasted result is then
        // checked by the textEdited handler.
        if (text.isEmpty() || !text[0].isPrint())
            // Cursor and modifier keys pass; deleting keys are swallowed.
            return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        const int c = m_wort->cursorPosition();
        // A result from Sperre_tippen is the whole new word, and an empty optional means the key
        // is refused. In both cases the cursor returns to where it stood, because setText would
        // leave it at the end.
        if (const auto neu = Sperre_tippen(m_wort->text(), c, text[0])) {
            m_wort->setText(*neu);
            m_wort->setCursorPosition(c);
            m_sperre = *neu;
            // setText raises no textEdited, so the title panel and the change notice, which typing
            // would otherwise bring about, are done by hand.
            m_fenster.Satzpanel()->setText(textzahl::trim(*neu));
            aenderung_melden();
        } else {
            m_wort->setText(m_sperre);
            m_wort->setCursorPosition(c);
        }
        return true;
    }

private:
    Satzfenster& m_fenster;
    QLineEdit* m_wort = nullptr;
    QString m_sperre;  // the locked word as it stands, "" when the word is free
    QCheckBox* m_vorkommen[9] = {};
    // Index 0 is the name's own text, index 1 the read-only text of the parent name.
    rtf::RichTextBox* m_text[2] = {};
    QLabel* m_obername = nullptr;
};

namespace {

// The name's other page: note, place and keywords.
class Namensonstiges : public Satzseite {
public:
    explicit Namensonstiges(Referenzfenster& fenster) : m_fenster(fenster)
    {
        auto* sh = new QHBoxLayout(this);
        auto* felder = new QVBoxLayout;
        m_notiz = Verknuepfungsfeld_anlegen(felder, fenster, Verknuepfungsfeldart::Notiz, 1071);
        m_ort = Verknuepfungsfeld_anlegen(felder, fenster, Verknuepfungsfeldart::Ort, 1070);
        m_ort->setToolTip(T(1045));
        felder->addStretch();
        sh->addLayout(felder, 1);
        auto* sw = new QVBoxLayout;
        m_stichwoerter = fenster.stichwortliste_anlegen(sw);
        sh->addLayout(sw, 1);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        m_stichwoerter->clear();
        const Saetze::Name name = satz && d ? Saetze::Namen::aus_zeile(*satz) : Saetze::Name{};
        // Both link fields are shown before the check for a record, so without one they are reset
        // with the values of an empty Name.
        Verknuepfungsfeld_zeigen(*m_ort, d, QStringLiteral("Ort"), name.ort);
        Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), name.referenz);
        if (!satz || !d)
            return;
        // lesen saves the tag and not the visible text. A link that shows no text therefore gets
        // tag 0, and the next save writes 0 instead of a number that leads nowhere.
        if (m_ort->text().isEmpty())
            Feld_tag_setzen(m_ort, 0);
        if (m_notiz->text().isEmpty())
            Feld_tag_setzen(m_notiz, 0);
        Zuordnungsliste_fuellen(m_stichwoerter, *d, m_fenster.satzTag(), false, QStringLiteral("N"));
    }

    void lesen(Spaltenwerte& w) const override
    {
        w.emplace_back(QStringLiteral("Referenz"), db::Value(Feld_tag(m_notiz)));
        w.emplace_back(QStringLiteral("Ort"), db::Value(Feld_tag(m_ort)));
    }

private:
    Referenzfenster& m_fenster;
    QLineEdit* m_notiz = nullptr;
    QLineEdit* m_ort = nullptr;
    QListWidget* m_stichwoerter = nullptr;
};

}  // namespace

Namenform::Namenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(
          zustand, offen, QStringLiteral("Namenform"),
          Art{Tabelle{QStringLiteral("Namen"), Saetze::Namen::listenspalte(), QStringLiteral("Namensatz"), false, T(8060)},
              QStringLiteral("N"), true, true, 6332, 6301})
{
    // gesperrt and nach_laden use m_name without a null check, so no record may be loaded before
    // this page exists.
    seite_hinzufuegen(m_name = new Namenseite(*this), T(6338));
    seite_hinzufuegen(new Namensonstiges(*this), T(8063));
    auto* verkn = verknuepfungsseite_anlegen(
        true, 1084, [](db::Database& d, qint64 n) { return Verwendung_laden(d, QStringLiteral("Namen"), n); });
    seite_hinzufuegen(verkn, T(8064));
}

bool Namenform::gesperrt() const
{
    return m_name->gesperrt();
}

// Relies on the lock found when the record was loaded; datensatz_loeschen asks the database anew
// before it deletes.
bool Namenform::loeschen_moeglich() const
{
    return satzTag() > 0 && !gesperrt();
}

void Namenform::nach_laden()
{
    // Stays 0 when the names database is not open, no record is shown or the lookup fails; the
    // button is updated in these cases too.
    qint64 treffer = 0;
    if (auto& namen = offen().namenDb; namen && aktueller_satz())
        try {
            treffer = Saetze::Namen::mit_namen(*namen, m_name->wort());
        } catch (const db::Error&) {
        }
    datenbankknopf(treffer);
}

void Namenform::satz_einfuegen(db::Database& d, qint64 n, const QString& titel)
{
    Saetze::Namen::einfuegen(d, n, titel, db::toSerial(QDateTime::currentDateTime()));
}

void Namenform::datensatz_loeschen()
{
    db::Database* d = offen().kd.get();
    if (d && satzTag() > 0) {
        // Starts as true so that a failed query counts as "in use" and stops the deletion.
        bool benutzt = true;
        try {
            benutzt = Name_in_Gebrauch(*d, satzTag());
        } catch (const db::Error&) {
        }
        if (benutzt) {
            Ui::ask(T(21100), Ui::OK, Ui::Stopp, zustand().titel);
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
    // Both values are read before the browser opens, because copying there can change satzTag().
    // If name 12 was shown with a hit and the copy made 15 the shown one, 15 is loaded below;
    // without a hit nothing is reloaded here.
    const qint64 n = satzTag();
    const qint64 treffer = datenbanktreffer();
    Fenster_aufrufen(QStringLiteral("Namendatenbankform"), treffer ? 2 : 0, treffer, 0);
    // A copy may have made another name the shown one.
    if (treffer && n && satzTag())
        Datensatz_laden(satzTag());
}

}  // namespace ZIVIR1
