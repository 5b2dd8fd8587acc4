/*
 * Lets the user search, edit and open documents by fitting a filter frame, a list query and two
 * edit pages into the common reference window. Both pages fill themselves from the same database
 * row in fuellen and append column values to one list in lesen, each supplying its own columns.
 * The filter controls end in filtern, which switches m_filterAktiv on; listenabfrage reads them
 * while that flag is set, but the sort order at any time. Two code tables tie option buttons,
 * ribbons and query together by index. The title alone has a shorter way and is written on leaving
 * its box.
 */
#include "dokumentenform.h"
#include "referenzsaetze.h"

#include "ereignisse.h"

#include "main/core/anzeige.h"
#include "main/core/bildfeld.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"

#include "base/saetze/dokument_satz.h"
#include "base/saetze/melder.h"
#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// The position in this table is the number of the option: radio button, ribbon button, caption and
// query use the same index. Reordering it without the caption tables would store a different code
// than the one the user picked.
const char* const Dokarten[5] = {"D", "H", "T", "A", "F"};
// Works by position like Dokarten. The "?" is an ordinary stored code: option 3 writes it, and
// fuellen finds it again by plain equality.
const char* const Vorlagen[5] = {"O", "K", "A", "?", "H"};

using Datenbankmodul::kd;

// A ribbon button: pressing it releases the others of its row; a pressed one can be released.
QToolButton* band(const QString& name, const QString& text, int tipp)
{
    // Created without a parent; the layout it is added to hands it to the widget that carries the
    // layout.
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    b->setToolTip(T(tipp));
    return b;
}

}  // namespace

// The document's page: its title, date, reference, text, remark, picture and outside file.
class Dokumentseite : public Satzseite {
public:
    Dokumentseite(Dokumentenform& fenster, Datenbankmodul::Offen& offen) : m_fenster(fenster)
    {
        auto* g = new QGridLayout(this);
        m_titel = Feld_anlegen("Dokumentname");
        g->addWidget(Beschriftung(7261, m_titel), 0, 0);
        g->addWidget(m_titel, 0, 1, 1, 2);
        // textEdited fires for the user's typing and not for setText, so filling the page does not
        // write to the Satzpanel from here.
        connect(m_titel, &QLineEdit::textEdited, this,
                [&fenster](const QString& t) { fenster.Satzpanel()->setText(textzahl::trim(t)); });
        connect(m_titel, &QLineEdit::editingFinished, this, [this] { titel_verlassen(); });
        m_datum = Ui::Datumsbox(QStringLiteral("datum_bild"));
        m_ca = Qualifizierungsbox_anlegen();
        Ui::Qualifizierungsbox_setzen(m_datum, m_ca);
        auto* datum = new QHBoxLayout;
        datum->addWidget(m_ca);
        datum->addWidget(m_datum);
        datum->addStretch();
        g->addWidget(Beschriftung(1072, m_datum), 1, 0);
        g->addLayout(datum, 1, 1, 1, 2);
        m_ref = Feld_anlegen("Dokumentref");
        g->addWidget(Beschriftung(7213, m_ref), 2, 0);
        g->addWidget(m_ref, 2, 1, 1, 2);
        auto* text = new QVBoxLayout;
        m_text = Referenzfenster::rtf_anlegen(text, QStringLiteral("Dokumententext"), 0);
        auto* tl = Beschriftung(7221, m_text);
        tl->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        g->addWidget(tl, 3, 0);
        g->addLayout(text, 3, 1, 1, 2);

        auto* rechts = new QVBoxLayout;
        m_anmerkung = Feld_anlegen("Anmerkung");
        rechts->addWidget(Beschriftung(7260, m_anmerkung));
        rechts->addWidget(m_anmerkung);
        rechts->addWidget(Bildfeld_anlegen(fenster, offen, QStringLiteral("Dokumente")), 1);
        g->addLayout(rechts, 0, 3, 4, 1);

        m_pfad = Feld_anlegen("Dateipfad");
        m_zeigen = new QToolButton;
        m_zeigen->setObjectName(QStringLiteral("Dateipfadzeigen"));
        m_zeigen->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        m_zeigen->setToolTip(T(7263));
        QToolButton* anker = Plusknopf("dateipfadanker");
        auto* pfad = new QHBoxLayout;
        pfad->addWidget(m_pfad, 1);
        pfad->addWidget(m_zeigen);
        pfad->addWidget(anker);
        g->addWidget(Beschriftung(7263, m_pfad), 4, 0);
        g->addLayout(pfad, 4, 1, 1, 3);
        // An empty Tag means that nobody has typed in the path box. Paths set by fuellen or
        // datei_waehlen leave it alone, because setText does not emit textEdited.
        m_pfad->setProperty("Tag", QString());
        connect(m_pfad, &QLineEdit::textEdited, this, [this] { m_pfad->setProperty("Tag", QStringLiteral("Geändert")); });
        connect(m_pfad, &QLineEdit::editingFinished, this, [this] { datei_pruefen(); });
        connect(m_zeigen, &QToolButton::clicked, this, [this] { datei_oeffnen(); });
        connect(anker, &QToolButton::clicked, this, [this] { datei_waehlen(); });
        g->setColumnStretch(2, 2);
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // The enabled state also serves as a guard: titel_verlassen writes nothing while the box
        // is disabled, so an empty page cannot name a record.
        m_titel->setEnabled(satz != nullptr);
        // Blocks the text box's signals until the method returns, on the early return as well, so
        // that loading a text does not look like an edit to whoever listens.
        const QSignalBlocker b(m_text);
        if (!satz || !d) {
            for (QLineEdit* e : {m_titel, m_ca, m_ref, m_anmerkung, m_pfad})
                e->clear();
            // An empty date box holds the Leerdatum text and not an empty string, as in
            // Filter_Reset.
            m_datum->setText(Programm::Leerdatum);
            Ui::RTF_laden(*m_text, QString());
            Bildfeld_zeigen(m_fenster, 0);
            m_zeigen->hide();
            return;
        }
        // Empty columns are filled in before either page reads the row.
        try {
            // A failed repair does not keep the record from being shown: the error is dropped and
            // the row is read as it stands.
            Dokument_reparieren(*d, m_fenster.satzTag());
        } catch (const db::Error&) {
        }
        const Saetze::Dokument dok = Saetze::Dokumente::aus_zeile(*satz);
        m_titel->setText(dok.listentext);
        m_ca->setText(textzahl::trim(dok.ca));
        // A row without a stored mask is shown with the mask for an unknown date, the same one
        // that lesen writes when the box holds no readable date.
        m_datum->setText(Dokument_datumsbox(dok.datum, dok.datum_xx.isNull() ? Maske_unbekannt : dok.datum_xx.text()));
        m_ref->setText(textzahl::trim(dok.dokref));
        Ui::RTF_laden(*m_text, dok.text);
        m_anmerkung->setText(dok.anmerkung);
        Bildfeld_zeigen(m_fenster, dok.bild);
        m_pfad->setText(textzahl::trim(dok.dateipfad));
        m_zeigen->setVisible(!m_pfad->text().isEmpty());
    }

    void lesen(Spaltenwerte& w) const override
    {
        // Starts from a blank record and sets what this page shows; the fields of the other page
        // keep their defaults, which is why their columns are taken out at the end.
        Saetze::Dokument dok;
        dok.text = m_text->textRTF();
        // The appended blank means that an empty box is stored as " " and not as an empty string.
        // Comparisons must therefore trim, as titel_verlassen does.
        dok.listentext = textzahl::trim(m_titel->text()) + u' ';
        dok.dokref = textzahl::trim(m_ref->text()) + u' ';
        dok.marker = m_fenster.Satzmarker()->isChecked() ? 1 : 0;
        dok.dateipfad = textzahl::trim(m_pfad->text()) + u' ';
        // Day number and mask belong together and are always set as a pair; a box that cannot be
        // read gives the pair for an unknown date.
        if (const auto d = Ereignis_datum_lesen(m_datum->text())) {
            dok.datum = db::Value(d->first);
            dok.datum_xx = db::Value(d->second);
        } else {
            dok.datum = db::Value(Datum_unbekannt);
            dok.datum_xx = db::Value(Maske_unbekannt);
        }
        dok.ca = Qualifier(m_ca->text());
        dok.level = 0;
        // Whatever goes beyond 255 characters is dropped from the stored remark.
        dok.anmerkung = m_anmerkung->text().left(255);
        // The page keeps no pointer to the picture field, so it is looked up among the child
        // widgets by its object name; renaming that widget would break this line.
        dok.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
        // eingaben also returns the columns the other page is responsible for, filled with
        // defaults. If they stayed in, a default Art could replace the stored event kind, since
        // the other page leaves Art out when none is chosen. The removal works on the whole of w,
        // so this page has to be read before Dokumentsonstiges; otherwise it would strip that
        // page's values.
        for (auto& spalte : Saetze::Dokumente::eingaben(dok))
            w.push_back(std::move(spalte));
        // The other page's.
        Spalten_entfernen(w, {QLatin1String("Art"), QLatin1String("Dok_Art"), QLatin1String("Vorlage"), QLatin1String("Referenz"),
                              QLatin1String("Ort")});
    }

    // Leaving the title box writes the title at once, without the changed flag.
    void titel_verlassen()
    {
        db::Database* d = kd();
        const qint64 n = m_fenster.satzTag();
        if (!d || n == 0 || !m_titel->isEnabled())
            return;
        // A title left as it was stored is not written again (an imported one keeps its blanks).
        const db::Dynaset* zeile = m_fenster.aktueller_satz();
        const QString titel = textzahl::trim(m_titel->text());
        // Both sides are trimmed: a stored "Brief " and a box showing "Brief" count as equal, and
        // nothing is written. Without a current row the comparison is skipped and the title is
        // written.
        if (zeile && textzahl::trim(Saetze::Dokumente::aus_zeile(*zeile).listentext) == titel)
            return;
        try {
            const Saetze::Melderquelle quelle(&m_fenster);
            if (Dokument_benennen(*d, n, titel + u' ')) {
                // The search box is emptied before the list is refreshed, because listenabfrage
                // takes its pattern from there. A pattern that matched the old title could
                // otherwise hide the renamed document.
                m_fenster.Presse()->clear();
                m_fenster.Datenquelle_auffrischen();
            }
        } catch (const db::Error& e) {
            // The error ends here as a message. This method also runs as a slot, and Qt does not
            // support exceptions leaving a slot.
            Ui::ask(e.text, Ui::OK, Ui::Stopp, m_fenster.zustand().titel);
        }
    }

    void datei_waehlen()
    {
        const std::optional<QString> datei = Ui::dateiWaehlen(
            T(7263), QStringLiteral("Alle Dateien (*.*)|*.*|Texte|*.txt;*.doc;*.rtf|Multimedia|*.wav;*.avi;*.mid"),
            m_pfad->text(), false);
        // No value means the dialog was cancelled; path, button and change state stay as they
        // were.
        if (!datei)
            return;
        // setText emits no textEdited, so neither the Tag nor a change is noted by itself. That is
        // why the edit is reported by hand below.
        m_pfad->setText(textzahl::trim(*datei));
        m_zeigen->setVisible(!m_pfad->text().isEmpty());
        aenderung_melden();  // a file chosen is an edit of the record
    }

    // Only a path the user typed is checked.
    void datei_pruefen()
    {
        if (m_pfad->property("Tag").toString().isEmpty())
            return;
        // Either finding leads to a message and nothing more: the text stays in the box, and lesen
        // still hands it on for storing.
        switch (Dateipfad_pruefen(m_pfad->text())) {
        case Pfadbefund::Platzhalter: Ui::ask(T(7225), Ui::OK, Ui::Stopp, m_fenster.zustand().titel); break;
        case Pfadbefund::Fehlt: Ui::ask(T(7264), Ui::OK, Ui::Stopp, m_fenster.zustand().titel); break;
        default: break;
        }
    }

    void datei_oeffnen()
    {
        const QString pfad = textzahl::trim(m_pfad->text());
        // The path is checked again at the moment of opening, since a stored path has not passed
        // datei_pruefen and a file can vanish in between. Any finding other than Vorhanden, a
        // placeholder included, ends with the same message.
        if (Dateipfad_pruefen(pfad) != Pfadbefund::Vorhanden) {
            Ui::ask(T(7264), Ui::OK, Ui::Stopp, m_fenster.zustand().titel);
            return;
        }
        // A program or launcher runs only when the user agrees: the path may come from elsewhere.
        if (Ausfuehrbare_Datei(pfad) &&
            Ui::ask(T(21101) + QStringLiteral("\n") + pfad, Ui::JaNein, Ui::Warnung, m_fenster.zustand().titel, 2) != Ui::ErgJa)
            return;
        Dateienmodul::Datei_oeffnen_mit(pfad);
    }

private:
    Dokumentenform& m_fenster;
    QLineEdit* m_titel = nullptr;
    QLineEdit* m_datum = nullptr;
    QLineEdit* m_ca = nullptr;
    QLineEdit* m_ref = nullptr;
    rtf::RichTextBox* m_text = nullptr;
    QLineEdit* m_anmerkung = nullptr;
    QLineEdit* m_pfad = nullptr;
    QToolButton* m_zeigen = nullptr;
};

namespace {

// The document's other page: its kind and form, event kind, place, note, keywords, addresses.
class Dokumentsonstiges : public Satzseite {
public:
    Dokumentsonstiges(Referenzfenster& fenster, const Ereignisarten& arten) : m_fenster(fenster)
    {
        auto* h = new QHBoxLayout(this);
        auto* links = new QVBoxLayout;
        auto* rahmen = new QGroupBox;
        rahmen->setObjectName(QStringLiteral("Docartframe"));
        auto* rg = new QGridLayout(rahmen);
        // The four tables run parallel to Dokarten and Vorlagen, one entry for each option. A tip
        // number of 0 means the button gets no tooltip.
        const int kindtexte[5] = {7229, 7230, 7232, 7234, 7265};
        const int kindtipps[5] = {0, 7231, 7233, 7235, 0};
        const int formtexte[5] = {7237, 7239, 7241, 7243, 7245};
        const int formtipps[5] = {7238, 7240, 7242, 7244, 0};
        // All ten radio buttons share one parent, and Qt would treat them as a single choice. The
        // two groups keep kind and form independent, so one option of each can be selected.
        auto* gruppe_art = new QButtonGroup(this);
        auto* gruppe_form = new QButtonGroup(this);
        for (int i = 0; i < 5; ++i) {
            m_art[i] = new QRadioButton(T(kindtexte[i]));
            m_art[i]->setObjectName(QStringLiteral("Dok_Art_Opt(%1)").arg(i));
            if (kindtipps[i])
                m_art[i]->setToolTip(T(kindtipps[i]));
            m_form[i] = new QRadioButton(T(formtexte[i]));
            m_form[i]->setObjectName(QStringLiteral("Dok_Vor_Opt(%1)").arg(i));
            if (formtipps[i])
                m_form[i]->setToolTip(T(formtipps[i]));
            gruppe_art->addButton(m_art[i], i);
            gruppe_form->addButton(m_form[i], i);
            rg->addWidget(m_art[i], i, 0);
            rg->addWidget(m_form[i], i, 1);
        }
        links->addWidget(rahmen);
        m_ereignisart = new QComboBox;
        m_ereignisart->setObjectName(QStringLiteral("Ereignis_art_liste(1)"));
        Ereignisartenliste_anzeigen(m_ereignisart, Ereignisartenliste_fuellen(arten, 0), Ereignisbilder());
        links->addWidget(Beschriftung(7262, m_ereignisart));
        links->addWidget(m_ereignisart);
        m_ort = Verknuepfungsfeld_anlegen(links, fenster, Verknuepfungsfeldart::Ort, 1070);
        m_notiz = Verknuepfungsfeld_anlegen(links, fenster, Verknuepfungsfeldart::Notiz, 1071);
        links->addStretch();
        h->addLayout(links, 1);
        auto* rechts = new QVBoxLayout;
        m_stichwoerter = fenster.stichwortliste_anlegen(rechts);
        m_adressen = fenster.adressenliste_anlegen(rechts);
        h->addLayout(rechts, 1);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // Both lists are emptied before the early return, so a window without a record does not
        // keep the entries of the last one.
        m_stichwoerter->clear();
        m_adressen->clear();
        // No option of the previous document stays selected.
        for (QRadioButton* const* reihe : std::initializer_list<QRadioButton* const*>{m_art, m_form}) {
            // An exclusive group does not allow its checked button to be unchecked. Without
            // switching this off for a moment, a document with no kind or form would still show
            // the options of the one before.
            reihe[0]->group()->setExclusive(false);
            for (int i = 0; i < 5; ++i)
                reihe[i]->setChecked(false);
            reihe[0]->group()->setExclusive(true);
        }
        // Index -1 also matters for storing: lesen writes no Art column while nothing is selected.
        m_ereignisart->setCurrentIndex(-1);
        if (!satz || !d) {
            Verknuepfungsfeld_zeigen(*m_ort, d, QStringLiteral("Ort"), 0);
            Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), 0);
            return;
        }
        const Saetze::Dokument dok = Saetze::Dokumente::aus_zeile(*satz);
        // Kinds are keyed "I" + number; a document of kind 0 (new or imported) shows none.
        const qint64 art = dok.art.toInt();
        // Kind 7 is looked up as "I7". findData returns -1 for a kind that is not in the list, so
        // it shows as no selection, and the number in the row survives the next save.
        m_ereignisart->setCurrentIndex(art ? m_ereignisart->findData(u'I' + QString::number(art), Ereignisart_Schluesselrolle)
                                           : -1);
        // Compares whole codes. The single blank that lesen stores for "nothing chosen" equals
        // none of them, so such a record comes back with both columns of options empty.
        for (int i = 0; i < 5; ++i) {
            m_art[i]->setChecked(dok.dok_art == QLatin1String(Dokarten[i]));
            m_form[i]->setChecked(dok.vorlage == QLatin1String(Vorlagen[i]));
        }
        Verknuepfungsfeld_zeigen(*m_ort, d, QStringLiteral("Ort"), dok.ort);
        Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), dok.referenz);
        const qint64 n = m_fenster.satzTag();
        Zuordnungsliste_fuellen(m_stichwoerter, *d, n, false, QStringLiteral("U"));
        Zuordnungsliste_fuellen(m_adressen, *d, n, true, QStringLiteral("U"));
    }

    void lesen(Spaltenwerte& w) const override
    {
        // Without a chosen event kind the stored one stays.
        if (m_ereignisart->currentIndex() >= 0)
            w.emplace_back(QStringLiteral("Art"), db::Value(qint64(Ereignisart_gewaehlt(m_ereignisart))));
        // Unlike Art, these two columns are written each time, with one blank when no option is
        // checked.
        QString dok_art = QStringLiteral(" "), vorlage = QStringLiteral(" ");
        for (int i = 0; i < 5; ++i) {
            if (m_art[i]->isChecked())
                dok_art = QString::fromLatin1(Dokarten[i]);
            if (m_form[i]->isChecked())
                vorlage = QString::fromLatin1(Vorlagen[i]);
        }
        w.emplace_back(QStringLiteral("Dok_Art"), db::Value(dok_art));
        w.emplace_back(QStringLiteral("Vorlage"), db::Value(vorlage));
        // The columns take the record number held by the link field, not the text it displays.
        w.emplace_back(QStringLiteral("Referenz"), db::Value(Feld_tag(m_notiz)));
        w.emplace_back(QStringLiteral("Ort"), db::Value(Feld_tag(m_ort)));
    }

private:
    Referenzfenster& m_fenster;
    QRadioButton* m_art[5] = {};
    QRadioButton* m_form[5] = {};
    QComboBox* m_ereignisart = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_notiz = nullptr;
    QListWidget* m_stichwoerter = nullptr;
    QListWidget* m_adressen = nullptr;
};

}  // namespace

// The list's filters: where to search, the date range, event kind, kind and form ribbons.
QGroupBox* Dokumentenform::filterrahmen()
{
    auto* filter = new QGroupBox;
    filter->setObjectName(QStringLiteral("Filterrahmen"));
    auto* fg = new QGridLayout(filter);
    auto* wo = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Filtertextwo[i] = band(QStringLiteral("Filtertextwo(%1)").arg(i), T(i == 0 ? 7261 : 7221), i == 0 ? 7202 : 7203);
        // Here one of the two buttons stays pressed at all times, unlike in the ribbons below. Qt
        // applies this to buttons with the same parent, so both must stay in the same frame.
        Filtertextwo[i]->setAutoExclusive(true);
        wo->addWidget(Filtertextwo[i]);
        connect(Filtertextwo[i], &QToolButton::clicked, this, [this] { filtern(); });
    }
    // Searching starts in the title. setChecked does not emit clicked, so no query runs while the
    // window is being built.
    Filtertextwo[0]->setChecked(true);
    wo->addStretch();
    fg->addLayout(wo, 0, 0, 1, 5);
    // The helpers share this grid by fixed rows: date and event kind take 1 and 2, the ribbons 3
    // and 4, marker and sort order 5. A further row has to start at 6 or move the others.
    filter_datum(fg);
    filter_baender(fg);
    filter_sortierung(fg);
    fg->setColumnStretch(4, 1);
    return filter;
}

void Dokumentenform::filter_datum(QGridLayout* fg)
{
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum(%1)").arg(i));
        Presse_Datum[i]->setToolTip(T(7214));
        // The sample text has 12 characters, two more than a date such as 01-02-1900, which leaves
        // some room at the edges.
        Presse_Datum[i]->setMaximumWidth(Presse_Datum[i]->fontMetrics().horizontalAdvance(QStringLiteral("00-00-000000")));
        // Only the return key starts the search; just leaving the box does not run a query.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this] { filtern(); });
    }
    fg->addWidget(Beschriftung(1072, Presse_Datum[0]), 1, 0);
    fg->addWidget(Presse_Datum[0], 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("–")), 1, 2);
    fg->addWidget(Presse_Datum[1], 1, 3);
    Ereignis_art_filter = new QComboBox;
    Ereignis_art_filter->setObjectName(QStringLiteral("Ereignis_art_liste(0)"));
    Ereignisartenliste_anzeigen(Ereignis_art_filter, Ereignisartenliste_fuellen(m_arten, 2), Ereignisbilder());
    Ereignis_art_filter->setCurrentIndex(0);
    fg->addWidget(Beschriftung(7262, Ereignis_art_filter), 2, 0);
    fg->addWidget(Ereignis_art_filter, 2, 1, 1, 4);
    // activated reports the user's choices only, so the setCurrentIndex in Filter_Reset does not
    // start a search.
    connect(Ereignis_art_filter, &QComboBox::activated, this, [this] { filtern(); });
}

void Dokumentenform::filter_baender(QGridLayout* fg)
{
    const int kindtipps[5] = {7204, 7205, 7206, 7207, 7267};
    const int kindtexte[5] = {7229, 7230, 7232, 7234, 7265};
    const int formtexte[5] = {7237, 7239, 7241, 7243, 7245};
    auto* arten = new QHBoxLayout;
    auto* formen = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        FilterDokArt[i] = band(QStringLiteral("FilterDokArt(%1)").arg(i), T(kindtexte[i]), kindtipps[i]);
        FilterDokArt[i]->setProperty("Tag", QString::fromLatin1(Dokarten[i]));
        // The tooltips are numbered in sequence: form 0 gets text 7208 and form 4 gets 7212.
        FilterDokvor[i] = band(QStringLiteral("FilterDokvor(%1)").arg(i), T(formtexte[i]), 7208 + i);
        FilterDokvor[i]->setProperty("Tag", QString::fromLatin1(Vorlagen[i]));
        arten->addWidget(FilterDokArt[i]);
        formen->addWidget(FilterDokvor[i]);
        // reihe points to the member array itself, so the handler sees all five buttons although
        // later ones do not exist yet when it is connected.
        for (QToolButton** reihe : std::initializer_list<QToolButton**>{FilterDokArt, FilterDokvor})
            connect(reihe[i], &QToolButton::clicked, this, [this, reihe, i](bool an) {
                // With button 0 down, a click on button 1 arrives with an true and releases 0, 2,
                // 3 and 4. A second click on button 1 arrives with an false and leaves the whole
                // row released, which lifts this filter. setChecked emits no clicked, so the
                // handler does not call itself.
                if (an)
                    for (int k = 0; k < 5; ++k)
                        if (k != i)
                            reihe[k]->setChecked(false);
                filtern();
            });
    }
    arten->addStretch();
    formen->addStretch();
    fg->addLayout(arten, 3, 0, 1, 5);
    fg->addLayout(formen, 4, 0, 1, 5);
}

void Dokumentenform::filter_sortierung(QGridLayout* fg)
{
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    fg->addWidget(Filtermarker, 5, 0, 1, 2);
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });
    Sortiertnachcombo = new QComboBox;
    Sortiertnachcombo->setObjectName(QStringLiteral("Sortiertnachcombo"));
    // Each entry carries its text number as data, and listenabfrage tests for 1622. The entries
    // can change places without changing the query.
    Sortiertnachcombo->addItem(T(1621), 1621);
    Sortiertnachcombo->addItem(T(1622), 1622);
    fg->addWidget(Sortiertnachcombo, 5, 2, 1, 3);
    connect(Sortiertnachcombo, &QComboBox::activated, this, [this] { filtern(); });
}

Dokumentenform::Dokumentenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Referenzfenster(zustand, offen, QStringLiteral("Dokumentenform"),
                      Art{Tabelle{QStringLiteral("Dokument"), Saetze::Dokumente::listenspalte(), QStringLiteral("Dokumentensatz"),
                                  true, T(8060)},
                          QStringLiteral("U"), true, false, 7253, 7201})
{
    // Has to come before the filter frame and the pages, which build their event kind lists from
    // m_arten. If the event database is absent or cannot be read, m_arten stays empty and the
    // window opens all the same.
    if (offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*offen.ereignisDb, zustand.sprache);
        } catch (const db::Error&) {
        }
    }
    Datenliste()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(sprungknopf_anlegen(7248, QStringLiteral("AGalerienform")), &QToolButton::clicked, this,
            [this] { galerie_springen(); });
    listenunterseite()->insertWidget(1, filterrahmen());
    // The order of these two pages matters beyond the tabs, because Dokumentseite::lesen removes
    // the other page's columns from the shared list. The pointer is kept for the public methods
    // that pass calls on to this page.
    seite_hinzufuegen(m_dokument = new Dokumentseite(*this, offen), T(7219));
    seite_hinzufuegen(new Dokumentsonstiges(*this, m_arten), T(8063));
    auto* verkn = verknuepfungsseite_anlegen(true, {{QStringLiteral("Lupenliste"), 1607, 0, [](db::Database& d, qint64 n) {
                                                         return Verweisliste_laden(d, n, QStringLiteral("U"));
                                                     }}});
    seite_hinzufuegen(verkn, T(8064));
}

void Dokumentenform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    Dokumentfilter f;
    // The sort order applies with or without an active filter. The null check covers a call made
    // before filter_sortierung has created the box.
    f.nach_datum = Sortiertnachcombo && Sortiertnachcombo->currentData().toInt() == 1622;
    if (m_filterAktiv) {
        f.im_text = Filtertextwo[1]->isChecked();
        f.muster = Presse()->text();
        f.von = Presse_Datum[0]->text();
        f.bis = Presse_Datum[1]->text();
        // A blank entry stands for all event kinds and gives 0.
        f.ereignisart =
            textzahl::trim(Ereignis_art_filter->currentText()).isEmpty() ? 0 : Ereignisart_gewaehlt(Ereignis_art_filter);
        for (int i = 0; i < 5; ++i) {
            // The first pressed button wins; the ribbon handler keeps at most one pressed, so the
            // order of the search makes no difference in use.
            if (f.dokart.isEmpty() && FilterDokArt[i]->isChecked())
                f.dokart = QString::fromLatin1(Dokarten[i]);
            if (f.vorlage.isEmpty() && FilterDokvor[i]->isChecked())
                f.vorlage = QString::fromLatin1(Vorlagen[i]);
        }
        f.nur_markierte = Filtermarker->isChecked();
    }
    Abfrage a = Dokumentliste_abfrage(f);
    sql = a.sql;
    werte = std::move(a.werte);
}

void Dokumentenform::filtern()
{
    // Suchmuster_bilden changes its argument and also returns the text for the box, so it works on
    // a copy.
    QString t = Presse()->text();
    Presse()->setText(Suchmuster_bilden(t));
    // Set before the base class call, so that the query built for the new list already takes the
    // filter controls into account.
    m_filterAktiv = true;
    // The first row of the new list is shown.
    setSatzTag(0);
    Satzfenster::filtern();
}

void Dokumentenform::Filter_Reset()
{
    // None of these calls emits a signal that is connected to filtern, so the controls can be put
    // back one after another without a query for each.
    for (QLineEdit* d : Presse_Datum)
        d->setText(Programm::Leerdatum);
    Ereignis_art_filter->setCurrentIndex(0);
    Filtermarker->setChecked(false);
    // Switched off before the base class takes over, so that a list loaded from there is built
    // without the filters. The sort order is left as it is here.
    m_filterAktiv = false;
    Referenzfenster::Filter_Reset();
}

qint64 Dokumentenform::neuen_satz_anlegen(db::Database&, const QString&)
{
    // neuer_Satz expects a string it can write to; for documents the content is not used.
    QString geschlecht;
    return Datensatz::neuer_Satz(this, zustand(), offen(), QStringLiteral("Dokument"), geschlecht);
}

void Dokumentenform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Dokument_loeschen(d, satz);
}

// This method and the three after it let code outside the page run the same steps that the page's
// own signals start.
void Dokumentenform::Dokumentname_verlassen()
{
    m_dokument->titel_verlassen();
}

void Dokumentenform::Dateipfad_waehlen()
{
    m_dokument->datei_waehlen();
}

void Dokumentenform::Dateipfad_verlassen()
{
    m_dokument->datei_pruefen();
}

void Dokumentenform::Datei_oeffnen()
{
    m_dokument->datei_oeffnen();
}

void Dokumentenform::nach_laden()
{
    // Without a current row 0 is passed on, even if satzTag still holds a number.
    galerieknopf_zeigen(aktueller_satz() ? satzTag() : 0);
}

}  // namespace ZIVIR1
