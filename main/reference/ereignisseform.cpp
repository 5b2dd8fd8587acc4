/*
 * Shows and edits one event at a time beside a filterable list of events. The pages fill
 * themselves from the loaded row and hand back columns or linked rows for a save, while the window
 * keeps what spans them: the sentence, the list text, the title and the matching world-history
 * event. After the pages are filled, nach_laden derives what needs several of them. The current
 * person is kept in the Tag of the person bar, the chosen life-history entry in the Tag of the
 * tree. The closing function registers the window and its dialogs, whose input and results travel
 * through shared request objects.
 */
#include "ereignisseform.h"

#include "ereignisse.h"
#include "kurzeingabeform.h"
#include "personform.h"
#include "ankerform.h"
#include "ankerxxform.h"
#include "quellenform.h"

#include "main/core/verknuepfungsseite.h"
#include "main/core/anzeige.h"
#include "main/core/ehepartnerfragen_dialog.h"
#include "main/core/bildfeld.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "genealogy/tafeltext.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/verwandtenleiste.h"
#include "main/core/container.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/namen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

using Datenbankmodul::kd;

QLineEdit* datumsbox(const char* name, int tipp)
{
    QLineEdit* e = Ui::Datumsbox(QString::fromLatin1(name));
    e->setToolTip(T(tipp));
    return e;
}

// A date box of the event: takes a date as the user types it.
QLineEdit* ereignisdatumsbox(const char* name)
{
    QLineEdit* e = Ui::Datumsbox(QString::fromLatin1(name));
    e->setToolTip(T(5734) + u'\n' + T(32423));
    return e;
}

// Selects the entry whose key is stored under Ereignisart_Schluesselrolle, such as "I7" for kind
// 7. A key that is not in the list makes findData return -1, which leaves the box without a
// selection.
void schluessel_waehlen(QComboBox* c, const QString& schluessel)
{
    // The earlier blocking state is put back instead of switching signals on:
    // Ereignisfelder::fuellen calls this while its own blocker is active, and a plain unblock
    // would end that blocking too early.
    const bool alt = c->blockSignals(true);
    c->setCurrentIndex(c->findData(schluessel, Ereignisart_Schluesselrolle));
    c->blockSignals(alt);
}

}  // namespace

// The event's page: its kind, dates, reason, texts and chronicle options.
class Ereignisfelder : public Satzseite {
public:
    // Runs inside the constructor of EreignisseForm, so f.m_arten must be loaded by then; f.m_e is
    // assigned when this constructor has returned.
    explicit Ereignisfelder(EreignisseForm& f) : m_f(f)
    {
        auto* g = new QGridLayout(this);
        Ereignis_art = new QComboBox;
        Ereignis_art->setObjectName(QStringLiteral("Ereignis_art_liste(0)"));
        Ereignisartenliste_anzeigen(Ereignis_art, Ereignisartenliste_fuellen(f.m_arten, 0), Ereignisbilder());
        g->addWidget(Beschriftung(8066, Ereignis_art), 0, 0);
        g->addWidget(Ereignis_art, 0, 1, 1, 3);
        listecheck = new QCheckBox(T(5731));
        listecheck->setObjectName(QStringLiteral("listecheck"));
        g->addWidget(listecheck, 0, 4);

        ca = Qualifizierungsbox_anlegen();
        auto* daten = new QHBoxLayout;
        QLabel* zusatz = Beschriftung(32408, ca);
        zusatz->setObjectName(QStringLiteral("Zusatzbeschriftung"));
        daten->addWidget(zusatz);
        daten->addWidget(ca);
        for (int i = 0; i < 2; ++i) {
            datum_Ereignis[i] = ereignisdatumsbox(i == 0 ? "datum_Ereignis(0)" : "datum_Ereignis(1)");
            // Both date boxes share the one qualifier box, so a qualifier belongs to the event and
            // not to one of its two dates.
            Ui::Qualifizierungsbox_setzen(datum_Ereignis[i], ca);
            Wochentag_Ereignis[i] = Wochentag_beschriftung(i);
            if (i == 1)
                daten->addWidget(Bis_beschriftung(datum_Ereignis[1]));
            daten->addWidget(datum_Ereignis[i]);
            daten->addWidget(Wochentag_Ereignis[i]);
            connect(datum_Ereignis[i], &QLineEdit::editingFinished, &f, [&f, i] { f.datum_verlassen(i); });
        }
        daten->addStretch();
        g->addWidget(Beschriftung(8392, datum_Ereignis[0]), 1, 0);
        g->addLayout(daten, 1, 1, 1, 4);

        Autotext = new QLabel;
        Autotext->setObjectName(QStringLiteral("Autotext"));
        Autotext->setToolTip(T(5739));
        Autotext->setWordWrap(true);
        Autotext->setTextFormat(Qt::PlainText);
        Autotext->setFrameShape(QFrame::StyledPanel);
        g->addWidget(Autotext, 2, 0, 1, 5);

        Ereignisgrund = new QLineEdit;
        Ereignisgrund->setObjectName(QStringLiteral("Ereignisgrund"));
        // With the blank that spalten appends, 254 characters make at most 255 in the column; the
        // same holds for Kurztext below.
        Ereignisgrund->setMaxLength(254);
        g->addWidget(Beschriftung(3722, Ereignisgrund), 3, 0);
        g->addWidget(Ereignisgrund, 3, 1, 1, 4);
        Kurztext = new QLineEdit;
        Kurztext->setObjectName(QStringLiteral("Kurztext"));
        Kurztext->setMaxLength(254);
        Kurztext->setToolTip(T(5740));
        g->addWidget(Beschriftung(1615, Kurztext), 4, 0);
        g->addWidget(Kurztext, 4, 1, 1, 3);
        for (int i = 0; i < 2; ++i) {
            inchronik[i] = new QRadioButton(T(5736));
            inchronik[i]->setObjectName(i == 0 ? QStringLiteral("inchronik(0)") : QStringLiteral("inchronik(1)"));
            // Auto-exclusive radio buttons of one parent cannot both be switched off by code, but
            // an event with neither chronicle letter needs both off. The click handler below does
            // the excluding instead.
            inchronik[i]->setAutoExclusive(false);
            // A click on a checked button that is not auto-exclusive switches it off. Setting it
            // again afterwards makes a click mean "this one": the clicked button ends up on and
            // the other one off.
            connect(inchronik[i], &QRadioButton::clicked, this, [this, i] {
                inchronik[1 - i]->setChecked(false);
                inchronik[i]->setChecked(true);
            });
        }
        g->addWidget(inchronik[1], 4, 4);
        Ereignis_text = new rtf::RichTextBox;
        Ereignis_text->setObjectName(QStringLiteral("Ereignis_text"));
        Ereignis_text->setToolTip(T(5738));
        Ereignis_text->installEventFilter(&f);
        auto* memo = Beschriftung(5751, Ereignis_text);
        memo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        g->addWidget(memo, 5, 0);
        g->addWidget(Ereignis_text, 5, 1, 1, 4);
        g->addWidget(inchronik[0], 6, 4);
        g->setRowStretch(4, 1);
        g->setColumnStretch(3, 1);

        // textEdited is sent for typing but not for setText, so filling the page does not rebuild
        // the sentence once per field; nach_laden builds it after a load.
        for (QLineEdit* e : {ca, Ereignisgrund, Kurztext})
            connect(e, &QLineEdit::textEdited, &f, [&f] { f.Autotext_bilden(); });
        connect(Ereignis_art, &QComboBox::activated, &f, [&f] { f.Autotext_bilden(); });
    }

    // Without a row or a database the page is emptied, together with the window's title and kind
    // icon, which follow from the loaded event. Otherwise the stored row is repaired, read into a
    // record and spread over the fields.
    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        QWidget* const felder[] = {Ereignis_art,  ca,         datum_Ereignis[0], datum_Ereignis[1], Ereignisgrund, Kurztext,
                                   Ereignis_text, listecheck, inchronik[0],      inchronik[1]};
        // The blockers live until the function returns, so the early exit for an empty page is
        // covered as well as the full load, and signals come back on either path.
        std::vector<QSignalBlocker> still;
        still.reserve(std::size(felder));
        for (QWidget* w : felder)
            still.emplace_back(w);
        // Cleared before the test for a row: the letters of the event shown before would otherwise
        // be carried into the next record through spalten.
        m_chronik.clear();
        Autotext->clear();
        if (!satz || !d) {
            m_f.Satzpanel()->clear();
            m_f.m_icon->hide();
            ca->clear();
            for (int i = 0; i < 2; ++i) {
                datum_Ereignis[i]->setText(Programm::Leerdatum);
                Wochentag_Ereignis[i]->clear();
            }
            Ereignis_art->setCurrentIndex(-1);
            Ereignisgrund->clear();
            Kurztext->clear();
            Ereignis_text->setText(QString());
            return;
        }
        // Empty columns of the stored row are repaired.
        Ereignis_reparieren(*d, m_f.satzTag());
        const Saetze::Ereignis e = Saetze::Ereignisse::aus_zeile(*satz);
        ca->setText(textzahl::trim(e.ca));
        // A null date is passed on as Datum_unbekannt, so the conversion to a number does not turn
        // it into day 0.
        const QString von =
            Ereignis_datumsbox(e.datum_von.isNull() ? double(Datum_unbekannt) : e.datum_von.toDouble(), e.datum_von_xx);
        QString bis = Ereignis_datumsbox(e.datum_bis.isNull() ? double(Datum_unbekannt) : e.datum_bis.toDouble(), e.datum_bis_xx);
        // An event on a single day can be stored with the same date twice. The second one is shown
        // as an empty box, so 05-03-1850 to 05-03-1850 appears as one date.
        if (bis == von)
            bis = Programm::Leerdatum;
        datum_Ereignis[0]->setText(von);
        datum_Ereignis[1]->setText(bis);
        for (int i = 0; i < 2; ++i) {
            const QString t = datum_Ereignis[i]->text();
            Wochentag_Ereignis[i]->setText(Ereignis_datum_vollstaendig(t) ? Wochentag_holen(t) : QString());
        }
        // The title comes from the stored list text, not from one newly built: the other pages may
        // not be filled yet, and listentext_bilden reads the place and the person from them.
        m_f.titel_zeigen(e.listentext);
        schluessel_waehlen(Ereignis_art, u'I' + QString::number(e.art));
        m_f.art_icon_zeigen(int(e.art));
        // The stored letters are kept whole as the starting point for the next save, and the three
        // controls show what they contain. For example "KN" ticks listecheck and inchronik[1] and
        // leaves inchronik[0] off.
        m_chronik = e.chronik;
        listecheck->setChecked(m_chronik.contains(u'N', Qt::CaseInsensitive));
        inchronik[0]->setChecked(m_chronik.contains(u'T', Qt::CaseInsensitive));
        inchronik[1]->setChecked(m_chronik.contains(u'K', Qt::CaseInsensitive));
        Ereignisgrund->setText(textzahl::trim(e.grund));
        Kurztext->setText(textzahl::trim(e.kurztext));
        Ui::RTF_laden(*Ereignis_text, e.text);
    }

    // Hands over the page's own columns and the list text. The list text is built from the live
    // widgets of several pages, so all of them must show the same event when this runs.
    void lesen(Spaltenwerte& w) const override
    {
        spalten(w);
        w.emplace_back(QStringLiteral("Listentext"), db::Value(m_f.listentext_bilden()));
    }

protected:
    // Without the list text: it follows from the fields and the person shown beside them.
    void vergleichswerte(Spaltenwerte& w) const override
    {
        spalten(w);
        Saetze::Satz::ohne_marker(w);
    }

private:
    friend class EreignisseForm;

    // Collects the columns of this page from the widgets, for lesen and for vergleichswerte alike,
    // so that the saved values and the compared ones come from the same code.
    void spalten(Spaltenwerte& w) const
    {
        Saetze::Ereignis e;
        e.art = m_f.gewaehlte_art();
        for (int i = 0; i < 2; ++i) {
            // A text that cannot be read is skipped and leaves the date fields of the fresh record
            // at their defaults. eingaben_pruefen tests the boxes too and returns false for a date
            // that is not valid.
            const auto d = Ereignis_datum_lesen(datum_Ereignis[i]->text());
            if (!d)
                continue;
            (i == 0 ? e.datum_von : e.datum_bis) = db::Value(d->first);
            (i == 0 ? e.datum_von_xx : e.datum_bis_xx) = d->second;
        }
        // The stored letters go in as the base, because two unchecked buttons mean "keep what is
        // stored" and not "remove". If both buttons are on, the short text wins.
        e.chronik = Ereignis_chronik(m_chronik, inchronik[0]->isChecked(), inchronik[1]->isChecked(), listecheck->isChecked());
        e.text = Ereignis_text->textRTF();
        e.ca = Qualifier(ca->text());
        // The appended blank means the text handed over is not empty even for an empty box.
        // fuellen trims it again, so it does not grow by one with each load and save.
        e.grund = Ereignisgrund->text() + u' ';
        e.kurztext = textzahl::left(Kurztext->text(), 255) + u' ';
        // The record e got no level, place, picture or note here. Left in the list, their defaults
        // would stand beside the real values that Ereignissonstiges adds under the same column
        // names.
        Spaltenwerte eigene = Saetze::Ereignisse::eingaben(e);
        // The other page's columns, and the list text that follows from both.
        Spalten_entfernen(eigene, {QLatin1String("Level"), QLatin1String("Ort"), QLatin1String("Bild"),
                                   QLatin1String("bild_chronik"), QLatin1String("Referenz"), QLatin1String("Listentext")});
        w.insert(w.end(), eigene.begin(), eigene.end());
    }

    EreignisseForm& m_f;
    QString m_chronik;  // the stored chronicle marks (the letters the page does not show stay)
    QComboBox* Ereignis_art = nullptr;
    QLineEdit* ca = nullptr;
    QLineEdit* datum_Ereignis[2] = {};
    QLabel* Wochentag_Ereignis[2] = {};
    QCheckBox* listecheck = nullptr;
    QLabel* Autotext = nullptr;
    QLineEdit* Ereignisgrund = nullptr;
    QLineEdit* Kurztext = nullptr;
    rtf::RichTextBox* Ereignis_text = nullptr;
    QRadioButton* inchronik[2] = {};
};

// The event's persons with the relatives of the one shown and that person's life history; the
// save writes the event's participants.
class Ereignispersonen : public Satzseite {
public:
    explicit Ereignispersonen(EreignisseForm& f) : m_f(f)
    {
        auto* h = new QHBoxLayout(this);
        auto* links = new QVBoxLayout;
        Personen = new Ui::OutlookBar;
        Personen->setObjectName(QStringLiteral("Personen"));
        // This Tag holds the number of the current person, 0 for none. aktuelle_person, the life
        // history, the sentence and the participant written by a save all start from it.
        Personen->setProperty("Tag", qint64(0));
        Personen->setMinimumWidth(Personen->fontMetrics().horizontalAdvance(QStringLiteral("Hauptperson Ammerbach")));
        links->addWidget(Personen, 1);
        auto* plus = Plusknopf("personenlistebutton");
        links->addWidget(plus, 0, Qt::AlignRight);
        h->addLayout(links);
        auto* rechts = new QVBoxLayout;
        verwandtschaftcheck = new QCheckBox(T(5724));
        verwandtschaftcheck->setObjectName(QStringLiteral("verwandtschaftcheck"));
        rechts->addWidget(verwandtschaftcheck);
        Lebenslauf = new QTreeWidget;
        Lebenslauf->setObjectName(QStringLiteral("Lebenslauf"));
        Lebenslauf->setColumnCount(3);
        Lebenslauf->setHeaderLabels({QStringLiteral("Art / Datum "), QStringLiteral("Text"), QString()});
        Lebenslauf->setRootIsDecorated(false);
        Lebenslauf->setColumnWidth(0, Lebenslauf->fontMetrics().horizontalAdvance(QStringLiteral(" 1850-03-05 1860-01-01 ~")));
        Lebenslauf->hideColumn(2);
        // Key of the chosen life-history entry: a letter and a number, or "0" for none.
        // lebenslauf_laden and lebenslauf_klick keep it up to date, and
        // Datensatz_loeschen_Lebenslauf acts on it.
        Lebenslauf->setProperty("Tag", QStringLiteral("0"));
        rechts->addWidget(Lebenslauf, 1);
        h->addLayout(rechts, 1);

        // Queued: the load refills the bar, which removes the list that sent the click.
        connect(
            Personen, &Ui::OutlookBar::eintragGeklickt, &f,
            [&f](int, int, const QString& k) { f.person_geklickt(k.toLongLong()); }, Qt::QueuedConnection);
        // The first click made the person current; its data sheet opens on page 1 (after the click's
        // refill, so that the window closes outside the bar's own events).
        connect(
            Personen, &Ui::OutlookBar::eintragDoppelgeklickt, &f,
            [&f] {
                if (const qint64 p = f.aktuelle_person(); p > 0)
                    Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, p, 0);
            },
            Qt::QueuedConnection);
        connect(plus, &QToolButton::clicked, &f, [&f] { f.personverknuepfen(); });
        connect(verwandtschaftcheck, &QCheckBox::clicked, &f, [&f] { f.lebenslauf_laden(); });
        connect(Lebenslauf, &QTreeWidget::itemClicked, &f, [&f] { f.lebenslauf_klick(); });
        // A double click on an event entry turns to the event's field page; one on a person entry
        // opens that person's data sheet. The key's letter decides, so "P17" opens the sheet of
        // person 17 and "P0" does nothing.
        connect(Lebenslauf, &QTreeWidget::itemDoubleClicked, &f, [&f](QTreeWidgetItem* it) {
            const QString k = it->data(0, Qt::UserRole).toString();
            if (k.startsWith(u'I'))
                f.Tabulator()->setCurrentIndex(1);
            else if (k.startsWith(u'P') && k.mid(1).toLongLong() != 0)
                Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, k.mid(1).toLongLong(), 0);
        });
    }

    // Settles just the current person. The bar itself is filled later by nach_laden, which reads
    // the Tag set here, so this has to come first. The person shown so far is passed in and stays
    // current if it is a main person of the new event too.
    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        if (!satz || !d) {
            Personen->leeren();
            Lebenslauf->clear();
            return;
        }
        // If the participants cannot be read, the Tag stays as it was and the event is shown with
        // the person from before.
        try {
            Feld_tag_setzen(Personen, Ereignis_hauptperson(*d, m_f.satzTag(), person()));
        } catch (const db::Error&) {
        }
    }

    // The page adds no columns to the event row: the person is stored as a participant row. A
    // person who already takes part keeps the existing role, so repeated saves add nothing.
    void schreiben(db::Database& d, qint64 satz) override { Ereignis_teilnehmer_sichern(d, satz, person()); }

    qint64 person() const { return Feld_tag(Personen); }

protected:
    // The person shown and the life history's breadth are a view, no edit.
    void vergleichswerte(Spaltenwerte&) const override {}

private:
    friend class EreignisseForm;
    EreignisseForm& m_f;
    Ui::OutlookBar* Personen = nullptr;
    QCheckBox* verwandtschaftcheck = nullptr;
    QTreeWidget* Lebenslauf = nullptr;
};

// The event's other fields: the chronicle level, its filing note and place, keywords and picture.
class Ereignissonstiges : public Satzseite {
public:
    explicit Ereignissonstiges(EreignisseForm& f) : m_f(f)
    {
        auto* g = new QGridLayout(this);
        Chroniklevel = new QComboBox;
        Chroniklevel->setObjectName(QStringLiteral("Chroniklevel"));
        // The position in the box is the level that gets stored: text 1510 stands for 0 and text
        // 1516 for 6. Inserting or reordering entries would change the meaning of stored events.
        for (int i = 1510; i <= 1516; ++i)
            Chroniklevel->addItem(T(i));
        g->addWidget(Beschriftung(5747, Chroniklevel), 0, 0);
        g->addWidget(Chroniklevel, 0, 1);

        // The column behind this field is called Referenz. For the note and the place alike, the
        // number of the linked record sits in the field's Tag and is what a save stores, while the
        // text is for display.
        Notiz = Verknuepfungsfeld_anlegen(g, 1, 0, f, Verknuepfungsfeldart::Notiz, 1071);
        Ort = Verknuepfungsfeld_anlegen(g, 2, 0, f, Verknuepfungsfeldart::Ort, 1070);
        // The place text goes into the sentence made by satz_bilden, so typing has to renew the
        // displayed sentence.
        for (QLineEdit* e : {Notiz, Ort})
            connect(e, &QLineEdit::textEdited, &f, [&f] { f.Autotext_bilden(); });

        auto* stichwortkopf = new QHBoxLayout;
        Stichwortliste = Zuordnungsliste_anlegen(stichwortkopf, f, f.offen(), false, QStringLiteral("E"));
        g->addLayout(stichwortkopf, 0, 2);
        g->addWidget(Stichwortliste, 1, 2, 3, 1);
        Zuordnungsliste_verbinden(Stichwortliste, f, false);

        g->addWidget(Bildfeld_anlegen(f, f.offen(), QStringLiteral("Ereignisse")), 4, 0, 1, 3);
        KD_ja = new QCheckBox(T(5745));
        KD_ja->setObjectName(QStringLiteral("KD_ja"));
        g->addWidget(KD_ja, 5, 0, 1, 3);
        g->setRowStretch(4, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        const QSignalBlocker still(Chroniklevel);
        Stichwortliste->clear();
        if (!satz || !d) {
            Ort->clear();
            Notiz->clear();
            // lesen stores the Tags, not the texts. Clearing the text alone would leave the links
            // of the previous event to be written into the next record.
            Feld_tag_setzen(Ort, 0);
            Feld_tag_setzen(Notiz, 0);
            KD_ja->setChecked(false);
            Bildfeld_zeigen(*this, 0);
            return;
        }
        const Saetze::Ereignis e = Saetze::Ereignisse::aus_zeile(*satz);
        // A missing level counts as 6, and so does a number outside the box: 9 and -1 both select
        // the last entry, while 0 to 6 select their own position.
        const int level = e.level.isNull() ? 6 : int(e.level.toInt());
        Chroniklevel->setCurrentIndex(level >= 0 && level <= 6 ? level : 6);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), e.referenz);
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), e.ort);
        KD_ja->setChecked(e.bild_chronik != 0);
        Bildfeld_zeigen(*this, e.bild);
        Zuordnungsliste_fuellen(Stichwortliste, *d, m_f.satzTag(), false, QStringLiteral("E"));
    }

    // Hands over the columns that Ereignisfelder::spalten removes from its own list. The keyword
    // list is not part of them.
    void lesen(Spaltenwerte& w) const override
    {
        // currentIndex is -1 while nothing is selected; that is stored as level 0.
        w.emplace_back(QStringLiteral("Level"), db::Value(qint64(std::max(0, Chroniklevel->currentIndex()))));
        w.emplace_back(QStringLiteral("Ort"), db::Value(Feld_tag(Ort)));
        // Bildfeld_anlegen made the picture field, and the page keeps no pointer to it, so it is
        // looked up by its object name; its Tag holds the picture number.
        w.emplace_back(QStringLiteral("Bild"), db::Value(Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")))));
        // Ticked is stored as -1 and not as 1. fuellen tests for any value other than 0, so both
        // would be read as ticked.
        w.emplace_back(QStringLiteral("bild_chronik"), db::Value(qint64(KD_ja->isChecked() ? -1 : 0)));
        w.emplace_back(QStringLiteral("Referenz"), db::Value(Feld_tag(Notiz)));
    }

private:
    friend class EreignisseForm;
    EreignisseForm& m_f;
    QComboBox* Chroniklevel = nullptr;
    QLineEdit* Notiz = nullptr;
    QLineEdit* Ort = nullptr;
    QListWidget* Stichwortliste = nullptr;
    QCheckBox* KD_ja = nullptr;
};

EreignisseForm::EreignisseForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Satzfenster(
          zustand, offen, QStringLiteral("EreignisseForm"),
          Tabelle{QStringLiteral("Ereignis"), Saetze::Ereignisse::listenspalte(), QStringLiteral("Ereignissatz"), true, T(8060)})
{
    setWindowTitle(T(8066));
    // Has to come before the kind lists and the pages are made, as their constructors read
    // m_arten. Without the database, or when reading fails, m_arten stays empty and the window
    // still opens.
    if (offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*offen.ereignisDb, zustand.sprache);
        } catch (const db::Error&) {
        }
    }
    Presse()->setToolTip(T(1600));
    // The list text is laid out in columns.
    Datenliste()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // In a Qt item view the mouse presses arrive at the viewport and not at the list, so the
    // filter for the right button sits there.
    Datenliste()->viewport()->installEventFilter(this);

    // The list page's filters above the list.
    auto* filter = new QHBoxLayout;
    m_artfilter = new QComboBox;
    m_artfilter->setObjectName(QStringLiteral("Ereignis_art_liste(1)"));
    Ereignisartenliste_anzeigen(m_artfilter, Ereignisartenliste_fuellen(m_arten, 1), Ereignisbilder());
    schluessel_waehlen(m_artfilter, QStringLiteral("-1I"));
    filter->addWidget(m_artfilter, 1);
    for (int i = 0; i < 2; ++i) {
        m_filterdatum[i] = datumsbox(i == 0 ? "Presse_Datum(0)" : "Presse_Datum(1)", 5720);
        filter->addWidget(m_filterdatum[i]);
        // A date filter takes effect on the Return key, whereas the kind and the marker below
        // filter as soon as they are changed.
        connect(m_filterdatum[i], &QLineEdit::returnPressed, this, [this] { filtern(); });
    }
    m_filtermarker = new QCheckBox(T(8086));
    m_filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    filter->addWidget(m_filtermarker);
    listenseite()->insertLayout(0, filter);
    connect(m_filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });
    connect(m_artfilter, &QComboBox::activated, this, [this] { filtern(); });

    // The kind icon left of the title.
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("Ereignis_icons"));
    m_icon->setFixedSize(20, 20);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->hide();
    // The header layout was built by the template and is not known by name. indexOf gives -1 in a
    // layout without the title, so the search stops at the one that holds it and puts the icon at
    // the title's position, which moves the title to the right.
    for (QHBoxLayout* kopf : findChildren<QHBoxLayout*>())
        if (kopf->indexOf(Satzpanel()) >= 0) {
            kopf->insertWidget(kopf->indexOf(Satzpanel()), m_icon);
            break;
        }

    // The order of these calls fixes the tab numbers used elsewhere: 1 is the field page, where
    // eingaben_pruefen shows a wrong date, and 2 is the person page, which kurzeingabe opens. A
    // page inserted between them would need those numbers changed.
    seite_hinzufuegen(m_e = new Ereignisfelder(*this), T(8066));
    seite_hinzufuegen(m_p = new Ereignispersonen(*this), T(8067));
    seite_hinzufuegen(m_s = new Ereignissonstiges(*this), T(8063));
    m_verknuepfungen = new Verknuepfungsseite(
        *this, offen, {QStringLiteral("E"), true, 0, true, {{QStringLiteral("Lupenliste"), 1607, 0, {}, false}}});
    seite_hinzufuegen(m_verknuepfungen, T(8064));
}

unsigned EreignisseForm::faehigkeiten() const
{
    return Satzfenster::faehigkeiten() | F_Datenbank | F_LebenslaufAnlegen | F_LebenslaufLoeschen;
}

qint64 EreignisseForm::aktuelle_person() const
{
    return Feld_tag(m_p->Personen);
}

int EreignisseForm::gewaehlte_art() const
{
    return Ereignisart_gewaehlt(m_e->Ereignis_art);
}

// Builds the event's sentence from the live fields, so input not yet saved is included. For
// Modus_Ltext the reason and short text go in untrimmed with a blank appended, for other modes
// they are trimmed. The result is empty without a database or when reading fails.
QString EreignisseForm::satz_bilden(const QString& modus, int art) const
{
    db::Database* d = kd();
    if (!d)
        return {};
    QString ort = textzahl::trim(m_s->Ort->text());
    int a = art;
    try {
        if (modus == Modus_Ltext)
            return Ereignistext_bilden(*d, m_arten, satzTag(), aktuelle_person(), modus, ort, m_e->Ereignisgrund->text() + u' ',
                                       m_e->Kurztext->text() + u' ', a);
        return Ereignistext_bilden(*d, m_arten, satzTag(), aktuelle_person(), modus, ort,
                                   textzahl::trim(m_e->Ereignisgrund->text()), textzahl::trim(m_e->Kurztext->text()), a);
    } catch (const db::Error&) {
        return {};
    }
}

// Takes the kind selected in the box, not the stored one, so a new choice is visible in the
// sentence before it is saved.
void EreignisseForm::Autotext_bilden()
{
    m_e->Autotext->setText(satz_bilden(Modus_Kurztext, gewaehlte_art()));
}

// Until filtern has run, the list shows the plain query of all events, whatever the filter widgets
// contain. With the filter active, a filter widget that does not exist yet counts as an empty
// filter.
void EreignisseForm::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    if (!m_filterAktiv) {
        Abfrage a = Ereignisliste_abfrage();
        sql = a.sql;
        werte = std::move(a.werte);
        return;
    }
    Ereignisfilter f;
    f.suchtext = Presse()->text();
    f.von_box = m_filterdatum[0] ? m_filterdatum[0]->text() : Programm::Leerdatum;
    f.bis_box = m_filterdatum[1] ? m_filterdatum[1]->text() : Programm::Leerdatum;
    // A box without a selection is treated as -1, every kind, so that it does not narrow the list.
    f.art = m_artfilter && m_artfilter->currentIndex() >= 0 ? Ereignisart_gewaehlt(m_artfilter) : -1;
    f.nur_markierte = m_filtermarker && m_filtermarker->isChecked();
    Abfrage a = Ereignisfilter_abfrage(f);
    sql = a.sql;
    werte = std::move(a.werte);
}

void EreignisseForm::filtern()
{
    // Set before the template filters, so that a list query made from there already uses the
    // filter branch of listenabfrage.
    m_filterAktiv = true;
    Satzfenster::filtern();
}

void EreignisseForm::Filter_Reset()
{
    // The window's own filters first: the template's reset then fills the list once.
    schluessel_waehlen(m_artfilter, QStringLiteral("-1I"));
    m_filtermarker->setChecked(false);
    // From here on listenabfrage leaves the filter widgets unread, so a text remaining in a date
    // box does not narrow the refilled list.
    m_filterAktiv = false;
    Satzfenster::Filter_Reset();
}

// The label is shown even when it has no picture, which keeps its place beside the title. A
// picture appears if the kind is listed in m_arten and an icon exists under its key, "I7" for kind
// 7.
void EreignisseForm::art_icon_zeigen(int art)
{
    m_icon->clear();
    m_icon->show();
    const bool bekannt =
        std::any_of(m_arten.zeilen.begin(), m_arten.zeilen.end(), [art](const Ereignisart& a) { return a.index == art; });
    const auto b = Ereignisbilder().constFind(u'I' + QString::number(art));
    if (bekannt && b != Ereignisbilder().constEnd())
        m_icon->setPixmap(b->pixmap(16, 16));
}

// The title is cut out of the list text first and the call-name markers are replaced afterwards.
// Without an open database the title is shown with its markers.
void EreignisseForm::titel_zeigen(const QString& listentext)
{
    const QString titel = Ereignis_titel(listentext);
    Satzpanel()->setText(kd() ? Rufnamen_zeigen(*kd(), titel) : titel);
}

void EreignisseForm::nach_eigenem_speichern()
{
    // The frame put the stored list text into the title: the title a load shows instead.
    db::Database* d = kd();
    if (!d)
        return;
    try {
        // The row is read again because the save has just written a new list text. On an error the
        // frame's title stays.
        if (const auto e = Saetze::Ereignisse::lesen(*d, satzTag()))
            titel_zeigen(e->listentext);
    } catch (const db::Error&) {
    }
}

void EreignisseForm::nach_laden()
{
    // The sentence and the chronicle's period follow from every page's fields.
    geschichte_pruefen();
    // geschichte_pruefen has already run at this point, also for an empty window, so the
    // world-history event found for the previous event does not stay on the button.
    if (satzTag() == 0)
        return;
    m_e->Autotext->setText(satz_bilden(Modus_Kurztext, 0));
    // Filled once the window is enabled again: the fill keeps the bar's enabled state.
    Verwandtenleiste_fuellen(*m_p->Personen, aktuelle_person(), satzTag(), -1, 0);
    lebenslauf_laden();
}

void EreignisseForm::datum_verlassen(int i)
{
    QLineEdit* box = m_e->datum_Ereignis[i];
    // The weekday is cleared before the text is tested, so an unreadable or partly unknown date
    // does not keep the weekday of the old one. "05-03-1850" gets a weekday, "__-03-1850" gets
    // none.
    m_e->Wochentag_Ereignis[i]->clear();
    // The box has read itself: a date as typed is in its form, a word typed with it in the
    // qualifier box.
    if (!Datum_eingeben(box->text()).gueltig())
        return;
    const QString t = box->text();
    if (Ereignis_datum_vollstaendig(t))
        m_e->Wochentag_Ereignis[i]->setText(Wochentag_holen(t));
}

// Works in two passes: both boxes are tested first, and they are brought into their stored form
// only if both are valid. A wrong second date therefore leaves the first box as typed.
bool EreignisseForm::eingaben_pruefen()
{
    // A date that cannot be stored is reported and nothing is stored over the stored date.
    for (int i = 0; i < 2; ++i)
        if (!Datum_eingeben(m_e->datum_Ereignis[i]->text()).gueltig()) {
            // The window turns to the field page first, so that the box being reported is visible.
            Tabulator()->setCurrentIndex(1);
            Ui::Datumsbox_uebernehmen(m_e->datum_Ereignis[i]);
            return false;
        }
    // A save can come while the cursor is still in a box and its text is as typed. The column
    // values and the list text are read from the boxes, so the boxes have to be converted before
    // that.
    for (int i = 0; i < 2; ++i)
        Ui::Datumsbox_uebernehmen(m_e->datum_Ereignis[i]);
    return true;
}

// Only the first date goes into the list text; the second one has no influence on the sorting. The
// result depends on the current person too, through satz_bilden.
QString EreignisseForm::listentext_bilden() const
{
    return Ereignis_listentext(m_e->datum_Ereignis[0]->text(), Qualifier(m_e->ca->text()), m_e->Ereignis_art->currentText(),
                               satz_bilden(Modus_Ltext, gewaehlte_art()));
}

// Called when the text box loses the focus. Blank text or an unchanged record needs no question.
// Yes copies the text into the short text; after either answer the text is marked for the
// chronicle.
void EreignisseForm::Ereignistext_verlassen()
{
    const QString klartext = m_e->Ereignis_text->text().trimmed();
    if (klartext.isEmpty() || !geaendert())
        return;
    if (Ui::ask(T(5752), Ui::JaNein, Ui::Fragezeichen, zustand().titel, 2) == Ui::ErgJa) {
        // Kurztext itself accepts 254 characters, so a longer text loses its end here. setText
        // sends no textEdited, which is why the sentence is renewed by an explicit call.
        m_e->Kurztext->setText(klartext.left(255));
        Autotext_bilden();
    }
    // Only the option itself: the other one keeps its state.
    m_e->inchronik[0]->setChecked(true);
}

// Rebuilds the stored list text of the events now in the list. listentext_bilden reads the
// widgets, so each event is loaded into the window in turn, and the last one loaded stays on view.
void EreignisseForm::Listentexte_erneuern()
{
    db::Database* d = offen().kd.get();
    // processEvents in the loop lets the user trigger this again while it is running; m_erneuert
    // turns such a nested call away.
    if (!d || m_erneuert)
        return;
    m_erneuert = true;
    // The numbers are collected beforehand, because loading and the events handled in between may
    // change the list and its rows.
    std::vector<qint64> saetze;
    for (int z = 0; z < listenzeilen(); ++z)
        saetze.push_back(listensatz(z));
    try {
        // This window wrote the list texts: its own list needs no refresh for each.
        const Saetze::Melderquelle quelle(this);
        for (qint64 n : saetze) {
            Datensatz_laden(n);
            QCoreApplication::processEvents();
            // The load may have failed, or a handled event may have moved the window to another
            // record. Without this test the list text of one event would be written into another.
            if (satzTag() == n)
                Ereignis_listentext_schreiben(*d, n, listentext_bilden());
        }
    } catch (...) {
        // The mark is taken back before the error goes on; otherwise later calls would return
        // without doing anything.
        m_erneuert = false;
        throw;
    }
    m_erneuert = false;
}

bool EreignisseForm::eventFilter(QObject* o, QEvent* e)
{
    // The filter is installed inside the constructor of Ereignisfelder, before m_e is assigned, so
    // events can arrive while m_e is not set.
    if (m_e && o == m_e->Ereignis_text && e->type() == QEvent::FocusOut) {
        // Another window or a menu taking the focus does not leave the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            Ereignistext_verlassen();
    }
    if (o == Datenliste()->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            // A press loads the list's selected event; Shift at the top left corner rebuilds the list texts.
            const QModelIndex i = Datenliste()->currentIndex();
            if (i.isValid())
                Datensatz_laden(listensatz(i.row()));
            // The press is given relative to the viewport, which the list's frame can shift. The
            // corner is meant on the list itself, so the point is converted.
            const QPoint p = Datenliste()->viewport()->mapTo(Datenliste(), m->position().toPoint());
            // Twips are 1/1440 inch: at 96 dots per inch a pixel is 15 twips, so the corner is
            // about 3 pixels wide and high.
            const int rand = Ui::twipsZuPixel(50);
            // The comparison is for Shift alone; Shift together with Ctrl does not start the
            // rebuild.
            if (m->modifiers() == Qt::ShiftModifier && p.x() <= rand && p.y() <= rand)
                Listentexte_erneuern();
        }
    }
    return Satzfenster::eventFilter(o, e);
}

void EreignisseForm::weitere_loeschen(db::Database& d, qint64 satz)
{
    Ereignis_loeschen(d, satz);
}

// Looks for a world-history event near the dates now in the boxes and shows the result on the main
// window's buttons. m_geschichte is 0 when there is no event, no history database, no first date
// or no match, and also after a read error.
void EreignisseForm::geschichte_pruefen()
{
    m_geschichte = 0;
    // A missing setting is read as "0", which adds no years before or after the event.
    const int jahre = textzahl::ganz(textzahl::val(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ereignisse"),
                                                                  QStringLiteral("Geschichtszeitraum"), QStringLiteral("0"))));
    if (satzTag() > 0 && offen().geschichteDb)
        if (const auto z = Geschichtszeitraum(m_e->datum_Ereignis[0]->text(), m_e->datum_Ereignis[1]->text(), jahre)) {
            try {
                m_geschichte = Geschichte_suchen(*offen().geschichteDb, z->first, z->second);
            } catch (const db::Error&) {
            }
        }
    if (Hauptrahmen* c = Hauptrahmen::offen()) {
        // The two buttons take turns: exactly one of the conditions is true, so a match swaps the
        // plain button for the other one.
        c->knopfSichtbar(QStringLiteral("Datenbank"), m_geschichte == 0);
        c->knopfSichtbar(QStringLiteral("Datenbank_ja"), m_geschichte != 0);
        c->knopfAktiv(QStringLiteral("Datenbank"), true);
        c->knopfAktiv(QStringLiteral("Datenbank_ja"), true);
        if (QToolButton* k = c->knopf(QStringLiteral("Datenbank_ja")))
            k->setProperty("Tag", m_geschichte);
    }
}

void EreignisseForm::Datenbank_aufrufen()
{
    // The number is remembered before the history window opens, because that window can bring
    // another event into this one. The event is reloaded if it is still the one on view and there
    // was a match.
    const qint64 n = satzTag();
    Fenster_aufrufen(QStringLiteral("Geschichteform"), 0, m_geschichte, 0);
    // A copied event is on view already (the chronicle shows it when it closes).
    if (m_geschichte != 0 && n != 0 && satzTag() == n)
        Datensatz_laden(n);
}

// Fills the tree for the current person, with the loaded event passed along. A read error leaves
// the tree empty, not showing the entries of the previous person.
void EreignisseForm::lebenslauf_laden()
{
    db::Database* d = kd();
    if (!d)
        return;
    try {
        Lebenslauf_anzeigen(m_p->Lebenslauf,
                            ZIVIR1::Lebenslauf_laden(*d, m_arten, aktuelle_person(), m_p->verwandtschaftcheck->isChecked()),
                            Ereignisbilder(), satzTag());
    } catch (const db::Error&) {
        m_p->Lebenslauf->clear();
    }
    // The Tag falls back in steps: the current entry's key if there is one, else the first
    // entry's, else "0". Since "0" does not begin with "I", the delete command does nothing on an
    // empty tree.
    QTreeWidgetItem* erste = m_p->Lebenslauf->topLevelItem(0);
    m_p->Lebenslauf->setProperty("Tag", erste ? erste->data(0, Qt::UserRole).toString() : QStringLiteral("0"));
    if (QTreeWidgetItem* it = m_p->Lebenslauf->currentItem())
        m_p->Lebenslauf->setProperty("Tag", it->data(0, Qt::UserRole).toString());
}

void EreignisseForm::lebenslauf_klick()
{
    QTreeWidgetItem* it = m_p->Lebenslauf->currentItem();
    if (!it)
        return;
    // The key is copied out of the item first: loading an event refills the tree through
    // nach_laden, and the item must not be used after that. "I42" gives event 42, "P17" person 17.
    const QString k = it->data(0, Qt::UserRole).toString();
    m_p->Lebenslauf->setProperty("Tag", k);
    const qint64 n = k.mid(1).toLongLong();
    // The event already on view is not loaded again, which leaves unsaved input in the fields
    // alone.
    if (k.startsWith(u'I') && n > 0 && n != satzTag()) {
        Datensatz_laden(n);
    } else if (k.startsWith(u'P') && n != 0) {
        Datensatz_speichern(false);
        Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, n, 0);
    }
}

// The Tag is changed first, since the life history reads the current person from it. The event
// stays loaded. A click on the current person ends at once, so nothing is refilled.
void EreignisseForm::person_geklickt(qint64 person)
{
    if (person == aktuelle_person())
        return;
    Feld_tag_setzen(m_p->Personen, person);
    lebenslauf_laden();
    Verwandtenleiste_fuellen(*m_p->Personen, person, satzTag(), -1, 0);
}

void EreignisseForm::personverknuepfen()
{
    const qint64 n = satzTag();
    if (n == 0)
        return;
    // The window loads the event again at the end, so input still in the fields is saved before
    // the chooser opens.
    Datensatz_speichern(false);
    Personwahlauftrag a;
    a.modus = Personwahlmodus::EreignisseForm;
    a.ereignis = n;
    Personwahl_oeffnen(a);
    if (db::Database* d = kd()) {
        Ehepartnerfragen_Dialog fragen(this);
        try {
            Ehepartner_verknuepfen(*d, n, fragen);
        } catch (const db::Error&) {
        }
    }
    // Runs after a failed spouse step too, so that the pages show the participants that were
    // actually stored.
    Datensatz_laden(n);
}

void EreignisseForm::Datensatz_anlegen_Lebenslauf()
{
    const qint64 p = aktuelle_person();
    // A life-history entry needs a person it belongs to; without one a warning is shown and no
    // dialog opens.
    if (p == 0) {
        Ui::ask(T(5707), Ui::OK, Ui::Warnung, zustand().titel);
        return;
    }
    QString name;
    if (db::Database* d = kd())
        try {
            name = textzahl::trim(Saetze::Personen::listname(*d, p).value_or(QString()));
        } catch (const db::Error&) {
        }
    // Names longer than 30 characters are shortened to exactly 30: a name of 35 keeps its first 27
    // and gets three dots, one of 30 stays whole. If the name cannot be read the title is empty.
    kurzeingabe(p, name.size() > 30 ? name.left(27) + QStringLiteral("...") : name);
    lebenslauf_laden();
}

// A new event made from the window itself starts without a person, hence the 0. The current event
// is saved first because the new one will replace it on view.
void EreignisseForm::datensatz_anlegen(const QString&)
{
    Datensatz_speichern(false);
    kurzeingabe(0, QStringLiteral("Neues Ereignis"));
}

void EreignisseForm::kurzeingabe(qint64 person, const QString& titel)
{
    // The request is a shared object, held here by reference. The dialog registered below reads it
    // when it is built and writes the number of the saved event into ergebnis when it finishes.
    Kurzeingabeauftrag& a = kurzeingabeauftrag();
    a = Kurzeingabeauftrag{Kurzeingabe_aufrufer::Ereignisse, titel, 0, nullptr};
    {
        const Saetze::Melderquelle quelle(this);
        Modal_zeigen(Fensteraufruf{QStringLiteral("Kurzeingabeform"), 0, person, 0});
    }
    // The result is copied out before the request is emptied, and emptying it keeps the next
    // caller from finding an old title or result. 0 means that nothing was saved, and the window
    // stays as it was.
    const qint64 n = a.ergebnis;
    a = {};
    if (n == 0)
        return;
    // An active filter could hide the new event, so the whole list is shown before it is loaded.
    Filter_Reset();
    Datensatz_laden(n);
    Tabulator()->setCurrentIndex(2);
}

// Works in two questions: the first takes the current person out of the chosen event, the second
// deletes the event itself. No to the second question keeps the event.
void EreignisseForm::Datensatz_loeschen_Lebenslauf()
{
    db::Database* d = kd();
    const QString k = m_p->Lebenslauf->property("Tag").toString();
    const qint64 e = k.mid(1).toLongLong();
    // Event and person are taken before any question or save, so both steps refer to the entry
    // chosen at the start.
    const qint64 p = aktuelle_person();
    if (!d || !k.startsWith(u'I') || e <= 0)
        return;
    try {
        const Saetze::Melderquelle quelle(this);
        const std::optional<QString> l = Ereignis_listentext_gezeigt(*d, e);
        // Without a stored list text there is nothing to name in the question, so the event is not
        // touched.
        if (l && Ui::ask(T(8072) + textzahl::trim(*l) + T(8073), Ui::JaNein, Ui::Fragezeichen, zustand().titel, 2) == Ui::ErgJa) {
            Ereignis_person_entfernen(*d, e, p);
            Datensatz_speichern(false);
            if (Ui::ask(T(5753), Ui::JaNein, Ui::Warnung, zustand().titel) == Ui::ErgJa) {
                Ereignis_loeschen(*d, e);
                // The deleted number is taken out of the navigation as well, so that going back
                // does not lead to an event that no longer exists.
                Navigation_loeschen(offen(), name(), e, 0);
            }
        }
    } catch (const db::Error& f) {
        Ui::ask(f.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
    lebenslauf_laden();
    // The refreshed history's first entry decides what is shown next: if it is an event it is
    // loaded, while a person entry or an empty history leaves the window as it is.
    if (QTreeWidgetItem* erste = m_p->Lebenslauf->topLevelItem(0)) {
        const QString k1 = erste->data(0, Qt::UserRole).toString();
        if (k1.startsWith(u'I'))
            Datensatz_laden(k1.mid(1).toLongLong());
    }
}

void Referenzfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The factory keeps the addresses of zustand and offen and runs whenever the window is
    // requested, so both objects must outlive the registration.
    Fenster_registrieren(QStringLiteral("EreignisseForm"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new EreignisseForm(*z, *o); });
    Dialog_registrieren(QStringLiteral("Kurzeingabeform"), [](const Fensteraufruf& a) -> QDialog* {
        const Kurzeingabeauftrag& x = kurzeingabeauftrag();
        auto* d = new Kurzeingabeform(x.aufrufer, a.satz, x.titel);
        d->setDatenblatt(x.datenblatt);
        // The number is handed over on finishing, whichever way the dialog closes, and kurzeingabe
        // reads it after the modal call returns. The shared request is fetched anew at that moment
        // instead of keeping a reference to it.
        QObject::connect(d, &QDialog::finished, d, [d] { kurzeingabeauftrag().ergebnis = d->gespeichert(); });
        return d;
    });
    // The person chooser takes the caller's request; the sub-record is the person to keep.
    Dialog_registrieren(QStringLiteral("Personform"), [](const Fensteraufruf& a) -> QDialog* {
        // A copy is changed here, so the person to keep goes to this dialog without altering the
        // shared request. When the dialog finishes, its whole request is written back for the
        // caller.
        Personwahlauftrag x = personwahlauftrag();
        if (a.untersatz != 0)
            x.behalten = a.untersatz;
        auto* d = new Personform(x);
        QObject::connect(d, &QDialog::finished, d, [d] { personwahlauftrag() = d->auftrag(); });
        return d;
    });
    // The link dialogs read what the opener put into the pick request.
    Dialog_registrieren(QStringLiteral("Quellenform"), [](const Fensteraufruf& a) -> QDialog* {
        const Auswahlauftrag& x = auswahlauftrag();
        return new Quellenform(a.satz, x.quellentab, x.titel);
    });
    // One dialog class serves two uses: the tag "Ort" switches it to places. The target is passed
    // as a line edit, and qobject_cast gives null if the opener set another kind of widget or
    // none.
    Dialog_registrieren(QStringLiteral("Ankerform"), [](const Fensteraufruf& a) -> QDialog* {
        const Auswahlauftrag& x = auswahlauftrag();
        return new Ankerform(x.tag == QLatin1String("Ort"), x.formen, a.satz, a.untersatz, x.info,
                             qobject_cast<QLineEdit*>(x.ziel));
    });
    Dialog_registrieren(QStringLiteral("Ankerxxform"), [](const Fensteraufruf& a) -> QDialog* {
        const Auswahlauftrag& x = auswahlauftrag();
        // Here the tag "Stichwort" picks the keyword form of the dialog; any other tag gives the
        // other form.
        return new Ankerxxform(x.tag == QLatin1String("Stichwort"), x.quellecaption, a.satz, x.titel);
    });
}

}  // namespace ZIVIR1
