/*
 * Runs the window in which picture records are listed, filtered, shown and edited. Loading passes
 * through fuellen of the pages and saving through lesen, where Bildfelder and Bilddetails share
 * one record and each leaves out the other's columns. The picture is not drawn by fuellen: that
 * waits until tabausrichtungrefresh finds the picture page in view, because its size comes from
 * the laid-out frame. Files picked or removed change only the strings held in Bildfelder until the
 * record is saved. The end of the code registers the window and its dialogs under the names by
 * which they are called.
 */
#include "bilderform.h"

#include "bilderregeln.h"
#include "bildflaeche.h"
#include "bildteile.h"
#include "bildwahlform.h"
#include "einzelbildform.h"

#include "main/druck/druckausgabeform.h"
#include "main/core/anzeige.h"
#include "main/core/bilder.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/verknuepfungsseite.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/bilder.h"
#include "base/saetze/melder.h"
#include "base/sprachemodul.h"
#include "sys/gehalten.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

// The button is made without a parent and gets one from the layout it is put into. A tipp of 0
// means no tooltip.
QToolButton* knopf(const char* name, const QString& text, int tipp = 0)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    if (tipp)
        b->setToolTip(T(tipp));
    return b;
}

}  // namespace

// The picture's page: its title, the picture file with its frame and text, the media file with
// its sign and text. The file parts are held here until the save.
class Bildfelder : public Satzseite {
public:
    // The page keeps the form by reference and writes the title to its panel, so the form has to
    // outlive the page.
    explicit Bildfelder(Bilderform& f) : m_f(f)
    {
        auto* g = new QGridLayout(this);
        m_titel = new QLineEdit;
        m_titel->setObjectName(QStringLiteral("Listentextfeld"));
        m_titel->setMaxLength(254);
        g->addWidget(Beschriftung(1089, m_titel), 0, 0);
        g->addWidget(m_titel, 0, 1, 1, 3);

        auto* links = new QVBoxLayout;
        auto* kopf = new QHBoxLayout;
        m_dateiname = new QLabel;
        m_dateiname->setObjectName(QStringLiteral("Filenameinfo"));
        m_dateiname->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kopf->addWidget(m_dateiname, 1);
        auto* bildanker = knopf("Bildanker", QStringLiteral("+"));
        // The second button is made further down with the media row. The loop at the end connects
        // both, so it has to stay behind that point.
        QToolButton* loeschen[2] = {knopf("loeschen(0)", QStringLiteral("\u2715"), 3611), nullptr};
        kopf->addWidget(bildanker);
        kopf->addWidget(loeschen[0]);
        links->addLayout(kopf);
        // Bildflaeche brings its own frame and picture label. The frame gives the size to fit
        // into, the label takes the picture and the mouse clicks.
        auto* flaeche = new Bildflaeche;
        m_rahmen = flaeche->rahmen();
        m_bild = flaeche->bild();
        links->addWidget(flaeche, 1);
        m_bild->installEventFilter(this);
        g->addLayout(links, 1, 0, 3, 2);

        m_text[0] = new QTextEdit;
        m_text[0]->setObjectName(QStringLiteral("Text(0)"));
        // Pasted formatting is dropped, which matches lesen: it takes the plain text only.
        m_text[0]->setAcceptRichText(false);
        g->addWidget(Beschriftung(5210, m_text[0]), 1, 2, 1, 2);
        g->addWidget(m_text[0], 2, 2, 1, 2);
        auto* medien = new QVBoxLayout;
        auto* mkopf = new QHBoxLayout;
        // The label goes into the header row before its text field exists, so the buddy is set
        // later, once m_text[1] is there.
        auto* mlabel = Beschriftung(5211, nullptr);
        mkopf->addWidget(mlabel);
        m_zeichen = new QLabel;
        m_zeichen->setObjectName(QStringLiteral("multimed"));
        m_zeichen->setCursor(Qt::PointingHandCursor);
        m_zeichen->hide();
        m_zeichen->installEventFilter(this);
        mkopf->addWidget(m_zeichen);
        m_mediendatei = new QLineEdit;
        m_mediendatei->setObjectName(QStringLiteral("Multimedfile"));
        m_mediendatei->setReadOnly(true);
        m_mediendatei->setAlignment(Qt::AlignRight);
        mkopf->addWidget(m_mediendatei, 1);
        auto* medienanker = knopf("multimedanker", QStringLiteral("+"));
        loeschen[1] = knopf("loeschen(1)", QStringLiteral("\u2715"), 3611);
        mkopf->addWidget(medienanker);
        mkopf->addWidget(loeschen[1]);
        medien->addLayout(mkopf);
        m_text[1] = new QTextEdit;
        m_text[1]->setObjectName(QStringLiteral("Text(1)"));
        m_text[1]->setAcceptRichText(false);
        mlabel->setBuddy(m_text[1]);
        medien->addWidget(m_text[1], 1);
        g->addLayout(medien, 3, 2, 1, 2);
        g->setColumnStretch(1, 2);
        g->setColumnStretch(3, 1);
        g->setRowStretch(2, 1);
        g->setRowStretch(3, 1);

        // textEdited comes from the user's typing and not from setText, so filling the page does
        // not write to the panel.
        connect(m_titel, &QLineEdit::textEdited, &f, [&f](const QString& t) { f.Satzpanel()->setText(textzahl::trim(t)); });
        connect(bildanker, &QToolButton::clicked, this, [this] { datei_oeffnen(0); });
        connect(medienanker, &QToolButton::clicked, this, [this] { datei_oeffnen(1); });
        for (int i = 0; i < 2; ++i)
            connect(loeschen[i], &QToolButton::clicked, this, [this, i] { entfernen(i); });
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // The title and both texts are filled without signals, so loading a record does not look
        // like typing.
        const QSignalBlocker a(m_titel), b(m_text[0]), c(m_text[1]);
        // Without a database, a row or a record number n is 0 and the page is emptied, including
        // the paths that lesen would hand over.
        const qint64 n = satz && d ? m_f.satzTag() : 0;
        if (n == 0) {
            m_bildpfad.clear();
            m_bilddatei.clear();
            m_medienpfad.clear();
            m_mediendateiname.clear();
            m_titel->clear();
            m_text[0]->clear();
            m_text[1]->clear();
        } else {
            try {
                // A failed repair is passed over on purpose of the display: the row is shown with
                // the values it has.
                Bildsatz_reparieren(*d, n);
            } catch (const db::Error&) {
            }
            const Saetze::Bild bild = Saetze::Bilder::aus_zeile(*satz);
            m_bildpfad = textzahl::trim(bild.bildpfad);
            m_bilddatei = textzahl::trim(bild.bildfile);
            m_medienpfad = textzahl::trim(bild.mcipfad);
            m_mediendateiname = textzahl::trim(bild.mcifile);
            m_titel->setText(bild.listentext);
            m_text[0]->setPlainText(textzahl::trim(bild.bildtext));
            m_text[1]->setPlainText(textzahl::trim(bild.mcitext));
        }
        m_dateiname->setText(m_bilddatei);
        m_mediendatei->setText(m_mediendateiname);
        medienzeichen();
        // The picture follows when the picture page is laid out.
        m_geladen = n > 0 ? m_bildpfad + m_bilddatei : QString();
        // If the same file is still on show, for instance after the record is loaded again, the
        // picture stays and need not be read a second time.
        if (n == 0 || m_geladen != m_gezeigt) {
            m_bild->clear();
            m_bild->hide();
            // A line feed marks "nothing shown yet". It differs from a stored path and also from
            // the empty string of a record without a file, so ausrichten sees work to do in both
            // cases. Without a record both strings are empty and nothing is pending.
            m_gezeigt = n == 0 ? QString() : QStringLiteral("\n");
        }
    }

    void lesen(Spaltenwerte& w) const override
    {
        Bildsatzfelder b;
        b.listentext = m_titel->text();
        b.bildpfad = m_bildpfad;
        b.bildfile = m_bilddatei;
        b.mcipfad = m_medienpfad;
        b.mcifile = m_mediendateiname;
        b.bildtext = m_text[0]->toPlainText();
        b.mcitext = m_text[1]->toPlainText();
        Spaltenwerte eigene;
        // Bildsatz_spalten works on the whole set of picture fields, and those of the other page
        // are still at their defaults in b. Their columns are taken out again so that they cannot
        // compete with the values from Bilddetails. A new column has to be kept by one page and
        // removed by the other.
        Bildsatz_spalten(b, eigene);
        // The other page's columns.
        Spalten_entfernen(eigene, {QLatin1String("Datum"), QLatin1String("datum_xx"), QLatin1String("ca"),
                                   QLatin1String("Referenz"), QLatin1String("Ort")});
        w.insert(w.end(), eigene.begin(), eigene.end());
    }

    void datei_oeffnen(int index)
    {
        const bool bild = index == 0;
        const QString ordner = bild ? m_bildpfad : m_medienpfad;
        const QString datei = bild ? m_bilddatei : m_mediendateiname;
        QString start = datei.isEmpty()
                            ? sys::withTrailingSeparator(sys::toSlashes(textzahl::trim(ordner))) + QStringLiteral("*.*")
                            : sys::toSlashes(Dateienmodul::Verzeichnis_von_Pfad(ordner)) + datei;
        // Without a file name the folder has to exist, with one the file itself. If not, the
        // dialog begins in the folder from the settings, or in the program's own folder if none is
        // set there.
        if (datei.isEmpty() ? !QFileInfo(sys::toSlashes(textzahl::trim(ordner))).isDir() : !QFileInfo(start).isFile()) {
            const QString vorgabe = bild ? INI::lesen("Verzeichnisse", "Bilder", Programm::pfad(QStringLiteral("Bilder")))
                                         : INI::lesen("Verzeichnisse", "Sound", Programm::pfad(QStringLiteral("Sound")));
            start = sys::withTrailingSeparator(sys::toSlashes(vorgabe)) + QStringLiteral("*.*");
        }
        const QString filter =
            bild ? QStringLiteral(
                       "Alle Bilder|*.jpg;*.jpeg;*.png;*.bmp;*.ico|JPG (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|"
                       "ICO (*.ico)|*.ico")
                 : QStringLiteral("Alle Multimediafiles|*.wav;*.avi;*.mid|MIDI-Musikfiles (*.mid)|*.mid|AVI-Filme *.avi|*.avi|"
                                  "WAV-Sounddatei|*.wav");
        // The dialog starts in the folder; a start name with wildcards names no file.
        const QString vorgabe = start.endsWith(QLatin1String("*.*")) ? start.left(start.size() - 3) : start;
        // A cancelled dialog gives no value and ends as an empty path, so the fields stay as they
        // were.
        const std::optional<QString> gewaehlt = Ui::dateiWaehlen(m_f.windowTitle(), filter, vorgabe, false);
        QString pfad = gewaehlt ? textzahl::trim(*gewaehlt) : QString();
        if (pfad.isEmpty())
            return;
        if (bild) {
            // The path to store is the one returned here, which need not be the one picked.
            // Without a result nothing has been changed yet.
            const std::optional<QString> ziel = Bildwahl_uebernehmen(pfad, Programm::pfad(QStringLiteral("Bilder")));
            if (!ziel)
                return;
            pfad = sys::toSlashes(*ziel);
            m_bildpfad = Dateienmodul::Verzeichnis_von_Pfad(pfad);
            // The name is what follows the folder, so the folder has to include its separator. For
            // "/d/bilder/a.jpg" the folder "/d/bilder/" has 10 characters and mid(10) gives
            // "a.jpg".
            m_bilddatei = pfad.mid(m_bildpfad.size());
            m_dateiname->setText(m_bilddatei);
            bild_platzieren(pfad);
            // This key is another one than "Bilder", from which the starting folder was read
            // above, so a choice does not move that default.
            INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilderaktuell"), m_bildpfad);
        } else {
            pfad = sys::toSlashes(pfad);
            m_medienpfad = Dateienmodul::Verzeichnis_von_Pfad(pfad);
            m_mediendateiname = pfad.mid(m_medienpfad.size());
            m_mediendatei->setText(m_mediendateiname);
            medienzeichen();
            INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Soundaktuell"), m_medienpfad);
        }
        // Picking the file that was already set is no change. If start ended in "*.*", the path
        // differs from it and is reported.
        if (pfad != start)
            aenderung_melden();
    }

    // Only the fields held here are emptied; the file on disk is not touched and the text beside
    // it stays. The record loses the file when it is saved.
    void entfernen(int index)
    {
        if (index == 0) {
            m_bildpfad.clear();
            m_bilddatei.clear();
            m_dateiname->clear();
            bild_platzieren(QString());
        } else {
            m_medienpfad.clear();
            m_mediendateiname.clear();
            m_mediendatei->clear();
            m_zeichen->hide();
        }
        aenderung_melden();
    }

    // The picture of the loaded record once the page is laid out, else the shown one fitted.
    void ausrichten()
    {
        const qint64 n = m_f.satzTag();
        // The two strings differ when fuellen has left a picture to be shown. This branch empties
        // the label and spares the search for a file.
        if (m_geladen != m_gezeigt && m_bilddatei.isEmpty()) {
            // No file: nothing to look for.
            bild_platzieren(QString());
            m_gezeigt = m_geladen;
        } else if (m_geladen != m_gezeigt) {
            // The picture is loaded by record number, not from the strings held here. Setting
            // m_gezeigt afterwards makes the next call, such as one from a resize, take the branch
            // that only fits the picture.
            Bild_anzeigen(m_f, n);
            m_gezeigt = m_geladen;
            // The search may have corrected the stored place of the file: it is shown as stored.
            db::Database* d = DM::kd();
            std::optional<Saetze::Bilder::Ablage> a;
            try {
                if (d)
                    a = Saetze::Bilder::ablage(*d, n);
            } catch (const db::Error&) {
            }
            // If the place could not be read, a stays empty and the page keeps the strings it had.
            if (a)
                gespeichertes_zeigen([this, &a] {
                    m_bildpfad = textzahl::trim(a->pfad);
                    m_bilddatei = textzahl::trim(a->datei);
                    m_dateiname->setText(m_bilddatei);
                    // Both strings get the corrected place together. If only one did, the next
                    // call would find a difference and load the picture again.
                    m_geladen = m_gezeigt = m_bildpfad + m_bilddatei;
                });
            medienzeichen();
        } else {
            // The picture is current and only the frame may have a new size, so nothing is read
            // from disk.
            Bilder::Bild_einpassen(m_bild, m_rahmen);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // A click opens the large view of the stored record, so it does nothing while there is
            // no record.
            if (o == m_bild && m_f.satzTag() > 0) {
                Fenster_aufrufen(QStringLiteral("Einzelbildform"), 0, m_f.satzTag(), 0);
            } else if (o == m_zeichen) {
                // A folder relative to the program folder is found there; a missing file plays nothing.
                QString pfad = m_mediendateiname.isEmpty()
                                   ? QString()
                                   : Dateienmodul::Datei_suchen(Dateienmodul::Verzeichnis_von_Pfad(m_medienpfad) +
                                                                    textzahl::trim(m_mediendateiname),
                                                                Soundordner(), 1);
                // Datei_suchen is skipped without a file name, and an empty result ends here
                // without playing. The event goes on to the base class in either case.
                if (!pfad.isEmpty())
                    Multimedia_abspielen(m_f.satzTag(), pfad);
            }
        }
        return Satzseite::eventFilter(o, e);
    }

private:
    // An empty path clears the picture, since the last argument tells the call whether there is
    // one. The frame is measured in pixels and handed over in twips.
    void bild_platzieren(const QString& pfad)
    {
        QString p = pfad;
        const QRect r = m_rahmen->geometry();
        Bilder::Bild_platzieren(m_bild, Ui::pixelZuTwips(r.left()), Ui::pixelZuTwips(r.top()), Ui::pixelZuTwips(r.width()),
                                Ui::pixelZuTwips(r.height()), p, !p.isEmpty());
        // After a file is picked the new picture is on show while m_geladen still names the
        // record's old file. Making the two equal keeps a later resize from loading the old
        // picture over the new one.
        m_gezeigt = m_geladen;
    }

    void medienzeichen() { Medienzeichen_setzen(m_zeichen, m_mediendateiname); }

    Bilderform& m_f;
    QString m_bildpfad, m_bilddatei, m_medienpfad, m_mediendateiname;
    // A difference between this string and m_gezeigt is what makes ausrichten load a picture; code
    // that sets one has to consider the other.
    QString m_geladen;  // picture file of the loaded record
    QString m_gezeigt;  // picture file shown last
    QLineEdit* m_titel = nullptr;
    QFrame* m_rahmen = nullptr;
    QLabel* m_bild = nullptr;
    QLabel* m_dateiname = nullptr;
    QTextEdit* m_text[2] = {};
    QLabel* m_zeichen = nullptr;
    QLineEdit* m_mediendatei = nullptr;
};

// The picture's date, place, note and keywords.
class Bilddetails : public Satzseite {
public:
    // As in Bildfelder, the form is kept by reference. The pages have no database of their own and
    // ask the form for the record number.
    explicit Bilddetails(Bilderform& f) : m_f(f)
    {
        auto* g = new QGridLayout(this);
        m_ca = Qualifizierungsbox_anlegen();
        m_datum = Datumsbox_anlegen(QStringLiteral("datum_bild"), 0);
        // Both boxes have to exist before they are tied together, so the qualifier is made first
        // although it is the lesser field.
        Ui::Qualifizierungsbox_setzen(m_datum, m_ca);
        auto* datum = new QHBoxLayout;
        datum->addWidget(m_ca);
        datum->addWidget(m_datum);
        datum->addStretch();
        g->addWidget(Beschriftung(1072, m_datum), 0, 0);
        g->addLayout(datum, 0, 1);
        m_ort = Verknuepfungsfeld_anlegen(g, 1, 0, f, Verknuepfungsfeldart::Ort, 1070);
        m_notiz = Verknuepfungsfeld_anlegen(g, 2, 0, f, Verknuepfungsfeldart::Notiz, 1071);

        auto* skopf = new QHBoxLayout;
        // "B" is the kind of record the keywords belong to. The same letter is used again when the
        // list is filled and on the page of links, and these have to agree.
        m_stichwoerter = Zuordnungsliste_anlegen(skopf, f, f.offen(), false, QStringLiteral("B"));
        g->addLayout(skopf, 0, 2);
        g->addWidget(m_stichwoerter, 1, 2, 3, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 1);

        Zuordnungsliste_verbinden(m_stichwoerter, f, false);
        // Place and note are watched for the double click that opens the linked record.
        m_ort->installEventFilter(this);
        m_notiz->installEventFilter(this);
    }

    void fuellen(db::Database* d, const db::Dynaset* satz) override
    {
        // The four fields are filled without signals. The keyword list is not covered by this; it
        // is emptied first, so the early return below leaves it empty too.
        const QSignalBlocker a(m_ca), b(m_datum), c(m_ort), e(m_notiz);
        m_stichwoerter->clear();
        if (!satz || !d) {
            m_ca->clear();
            m_datum->setText(Programm::Leerdatum);
            // The number 0 means no link. The database pointer may be null on this path.
            Verknuepfungsfeld_zeigen(*m_ort, d, QStringLiteral("Ort"), 0);
            Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), 0);
            return;
        }
        const Saetze::Bild bild = Saetze::Bilder::aus_zeile(*satz);
        m_datum->setText(Bilddatum_box(bild.datum.isNull() ? double(Datum_unbekannt) : bild.datum.toDouble(), bild.datum_xx));
        m_ca->setText(textzahl::trim(bild.ca));
        Verknuepfungsfeld_zeigen(*m_ort, d, QStringLiteral("Ort"), bild.ort);
        Verknuepfungsfeld_zeigen(*m_notiz, d, QStringLiteral("Referenz"), bild.referenz);
        Zuordnungsliste_fuellen(m_stichwoerter, *d, m_f.satzTag(), false, QStringLiteral("B"));
    }

    void lesen(Spaltenwerte& w) const override
    {
        Bildsatzfelder b;
        b.datum_box = m_datum->text();
        b.ca = m_ca->text();
        // Place and note are saved by the record number kept at the field, not by the text the
        // user sees.
        b.ort = Feld_tag(m_ort);
        b.referenz = Feld_tag(m_notiz);
        Spaltenwerte eigene;
        Bildsatz_spalten(b, eigene);
        // The counterpart to the removal in Bildfelder: title, file and text columns are dropped
        // here, because b holds only defaults for them.
        Spalten_entfernen(eigene, {QLatin1String("Listentext"), QLatin1String("bildpfad"), QLatin1String("bildfile"),
                                   QLatin1String("MCIpfad"), QLatin1String("MCIfile"), QLatin1String("bildtext"),
                                   QLatin1String("MCItext")});
        w.insert(w.end(), eigene.begin(), eigene.end());
    }

    // A date that cannot be read is reported; the stored date is not replaced by "no date".
    bool pruefen()
    {
        // The test uses the same box text that lesen passes on, so it has to come before the save.
        if (Datumsbox_lesen(m_datum->text()))
            return true;
        Ui::ask(T(1061), Ui::OK, Ui::Stopp, Meldungstitel());
        // Tab 2 is this page, after the list (0) and the picture (1). It is brought to the front
        // before the field gets the focus, so the user sees where the error is.
        m_f.Tabulator()->setCurrentIndex(2);
        m_datum->setFocus();
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick && (o == m_ort || o == m_notiz)) {
            const qint64 n = Feld_tag(static_cast<QWidget*>(o));
            if (n > 0) {
                // The record is saved before the other window opens, so that changes made here are
                // kept. An empty field has the number 0 and leaves the double click to the base
                // class.
                m_f.Datensatz_speichern(false);
                Verknuepfung_aufrufen(n, o == m_ort ? QStringLiteral("O") : QStringLiteral("R"));
                return true;
            }
        }
        return Satzseite::eventFilter(o, e);
    }

private:
    Bilderform& m_f;
    QLineEdit* m_ca = nullptr;
    QLineEdit* m_datum = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_notiz = nullptr;
    QListWidget* m_stichwoerter = nullptr;
};

// The base class gets the table, its list column and the record's name; the constructor adds the
// filter row and the pages. The order of the pages is fixed by the code that uses their numbers.
Bilderform::Bilderform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Satzfenster(zustand, offen, QStringLiteral("Bilderform"),
                  Tabelle{QStringLiteral("Bilder"), Saetze::Bilder::listenspalte(), QStringLiteral("Bildersatz"), true, T(8060)})
{
    setWindowTitle(T(5218));
    Presse()->setToolTip(T(1600));

    auto* filter = new QHBoxLayout;
    const Ui::Suchzeile such(Presse(), {.knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Pfeil});
    // The helper object ends with the constructor, while its button stays in the layout. The reset
    // goes through Filter_Reset of this class, which also loads the record again.
    such.verbinden(this, {}, [this] { Filter_Reset(); });
    filter->addWidget(such.knopf());
    filter->addStretch();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("Filterdatumbox"));
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* zeitraum = new QLabel(T(20414));
    bl->addWidget(zeitraum);
    for (int i = 0; i < 2; ++i) {
        m_filterdatum[i] = Datumsbox_anlegen(i == 0 ? QStringLiteral("Presse_Datum(0)") : QStringLiteral("Presse_Datum(1)"));
        m_filterdatum[i]->setToolTip(T(20414));
        if (i == 0)
            zeitraum->setBuddy(m_filterdatum[i]);
        bl->addWidget(m_filterdatum[i]);
        // The index is captured by value, so each box checks its own text when Enter is pressed.
        connect(m_filterdatum[i], &QLineEdit::returnPressed, this, [this, i] { Filterdatum_Enter(i); });
    }
    filter->addWidget(box);
    m_filtermarker = new QCheckBox(T(8086));
    m_filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    filter->addWidget(m_filtermarker);
    // Position 0 puts the filter row above what the list page already holds.
    listenseite()->insertLayout(0, filter);
    connect(m_filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });

    // Added after the list page, the picture page becomes tab 1 and the details tab 2. nach_laden
    // and tabausrichtungrefresh rely on the 1, Bilddetails::pruefen on the 2, so a page put in
    // between needs changes in all three.
    seite_hinzufuegen(m_bild = new Bildfelder(*this), T(20902));
    seite_hinzufuegen(m_details = new Bilddetails(*this), T(8063));
    seite_hinzufuegen(verknuepfungsseite(), T(8064));
}

Verknuepfungsseite* Bilderform::verknuepfungsseite()
{
    // The lists on this page differ only in name, heading and loader, so the remaining settings
    // are fixed in this helper.
    const auto liste = [](const char* name, int text, auto laden) {
        return Verknuepfungsseite::Liste{QString::fromLatin1(name), text, 0, laden, true};
    };
    // Shown from the top: "Top", "Verweise", "Galerien / Stammbäume".
    auto* s = new Verknuepfungsseite(
        *this, offen(),
        {QStringLiteral("B"),
         true,
         0,
         true,
         {liste("Lupenliste(1)", 1084, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Bild, n); }),
          liste("Lupenliste(0)", 1087, [](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, QStringLiteral("B")); }),
          liste("Lupenliste(2)", 1088, Bild_galerien_laden)}});
    // The source list is found by its object name and gets a share of 2 of the height. With a
    // layout of another kind the step is left out.
    if (auto* v = qobject_cast<QBoxLayout*>(s->layout()))
        v->setStretchFactor(s->findChild<QTreeWidget*>(QStringLiteral("Quellenliste")), 2);
    // A chart ("T") opens in the chart window; the page opens the other records.
    connect(s->findChild<QTreeWidget*>(QStringLiteral("Lupenliste(2)")), &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* it) {
                // The key stored in column 0 holds kind and number. An unreadable key, a number of
                // 0 or another kind than "T" does nothing here.
                const std::optional<Verknuepfungsziel> z = Schluessel_lesen(it->data(0, Schluesselrolle).toString());
                if (z && z->satz > 0 && z->art == QLatin1String("T"))
                    Fenster_aufrufen(QStringLiteral("Stammbaumform"), 0, z->satz, 0);
            });
    return s;
}

void Bilderform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    // The filter is read from the widgets at each call, so the query follows what is on screen. A
    // date box that does not exist yet counts as Leerdatum, a missing marker box as not ticked.
    Bilderfilter f;
    f.suchtext = Presse()->text();
    f.von_box = m_filterdatum[0] ? m_filterdatum[0]->text() : Programm::Leerdatum;
    f.bis_box = m_filterdatum[1] ? m_filterdatum[1]->text() : Programm::Leerdatum;
    f.nur_markierte = m_filtermarker && m_filtermarker->isChecked();
    Abfrage a = Bilderfilter_abfrage(f, Saetze::Bilder::alle_spalten());
    // The statement and its values belong together and are replaced as a pair, since the values
    // are bound to the statement's parameters.
    sql = a.sql;
    werte = std::move(a.werte);
}

unsigned Bilderform::faehigkeiten() const
{
    // Printing is added to the abilities of the base class, which stay as they are.
    return Satzfenster::faehigkeiten() | F_Drucken;
}

void Bilderform::Datensatz_drucken()
{
    // The file is looked up by record number and not taken from the paths held in Bildfelder. If
    // no file is found or the image cannot be read, nothing is printed and no message appears.
    const QString datei = Bilddatei_suchen(satzTag());
    if (datei.isEmpty())
        return;
    const QImage b = sys::bildLesen(sys::toSlashes(datei), true);
    if (!b.isNull())
        Druckausgabeform::instanz().druckenbild(b);
}

void Bilderform::Filter_Reset()
{
    // The base class resets first; then the record that is current at that point is loaded again.
    Satzfenster::Filter_Reset();
    Datensatz_laden(satzTag());
}

void Bilderform::Filterdatum_Enter(int index)
{
    // The qualified name is needed: inside the class the method of the same name hides the free
    // function. The list is filtered only if that function accepts the date.
    if (ZIVIR1::Filterdatum_Enter(*m_filterdatum[index]))
        filtern();
}

void Bilderform::nach_laden()
{
    // fuellen has hidden a changed picture, so it has to be brought back at once if the picture
    // page is in view. On another page it stays pending in Bildfelder.
    if (satzTag() > 0 && seite() == 1)
        tabausrichtungrefresh();
}

bool Bilderform::eingaben_pruefen()
{
    // Of the two field pages only the details can refuse a save, because of an unreadable date.
    return m_details->pruefen();
}

void Bilderform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Bild_verknuepfungen_loeschen(d, satz);
}

void Bilderform::datensatz_anlegen(const QString&)
{
    const QRect g = geometry();
    // The offsets centre a box of 5000 by 500 twips over the window. With a left edge at 1000 and
    // a width of 15000 twips, x is 1000 + (15000 - 5000) / 2 = 6000.
    const std::optional<QString> antwort =
        Ui::input(T(5201), Meldungstitel(), QString(), Ui::pixelZuTwips(g.left()) + (Ui::pixelZuTwips(g.width()) - 5000) / 2,
                  Ui::pixelZuTwips(g.top()) + (Ui::pixelZuTwips(g.height()) - 500) / 2);
    const QString t = antwort ? textzahl::trim(*antwort) : QString();
    // A cancelled or blank title ends here, before the current record is saved or anything is
    // created.
    if (t.isEmpty())
        return;
    // The record on show is saved first, because Satz_anzeigen replaces the contents of the pages
    // with the new one.
    Datensatz_speichern(false);
    db::Database* d = datenbank();
    if (!d)
        return;
    qint64 n = 0;
    try {
        // The object lives until the end of the try block and so spans the creation of the record.
        const Saetze::Melderquelle quelle(this);
        // Without the setting new pictures are marked (1); a value that is not a number reads as
        // 0.
        n = Bildsatz_anlegen(*d, t, Bilderordner(), Soundordner(),
                             INI::lesen("Ansicht", "NeueMarkieren", QStringLiteral("1")).toLongLong());
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Meldungstitel());
        return;
    }
    // The new record has to be on show before the file dialog opens, since the chosen file goes
    // into the fields of the page. If the dialog is cancelled, the record remains without a file.
    Datensatz::Satz_anzeigen(*this, n);
    Datei_oeffnen(0);
}

void Bilderform::Datei_oeffnen(int index)
{
    // Index 0 is the picture file and 1 the media file, as in Loeschen_Click.
    m_bild->datei_oeffnen(index);
}

void Bilderform::Loeschen_Click(int index)
{
    m_bild->entfernen(index);
}

void Bilderform::tabausrichtungrefresh()
{
    // The frame's geometry is usable only once the page is laid out and visible, and without a
    // record there is nothing to fit. Callers may therefore call this at any time; a picture not
    // shown yet stays pending.
    if (!Tabulator()->isVisible() || seite() != 1 || satzTag() == 0)
        return;
    m_bild->ausrichten();
}

void Bilderform::resizeEvent(QResizeEvent* e)
{
    // The base class handles the new size first. The fitting after it normally reads no file,
    // because the picture is already current.
    Satzfenster::resizeEvent(e);
    tabausrichtungrefresh();
}

void Bilderfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The window is made later, on demand, from the two captured pointers. Both objects therefore
    // have to live as long as the registration.
    Fenster_registrieren(QStringLiteral("Bilderform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Bilderform(*z, *o); });
    Dialog_registrieren(QStringLiteral("Bildwahlform"), [o = &offen](const Fensteraufruf& a) -> QDialog* {
        Hauptrahmen* c = Hauptrahmen::offen();
        // The order for the picture choice and the name of the active window are read when the
        // dialog is made, not now. Without a main window the name is empty.
        return new Bildwahlform(*o, bildwahlauftrag(), a.satz, c ? c->aktiverFenstername() : QString());
    });
    // This is the name that a click on the picture in Bildfelder uses, so both places have to
    // change together.
    Dialog_registrieren(QStringLiteral("Einzelbildform"),
                        [](const Fensteraufruf& a) -> QDialog* { return new Einzelbildform(a.satz); });
    Medienfenster_registrieren();
}

}  // namespace ZIVIR1
