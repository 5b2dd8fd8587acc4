/*
 * Links records to places, notes, keywords, addresses, sources and pictures, through picker
 * windows or from typed text. A picker opener fills the one shared Auswahlauftrag, calls
 * Fenster_aufrufen, empties the order and then compares the link or refills a list. During typing,
 * Eingabe_vervollstaendigen searches by prefix and puts a match's text and number into the box;
 * the later check, Ort_anlegen or anlegenMitFrage, settles the link or asks before creating a
 * record. Links are read and written through Feld_tag and Feld_tag_setzen, and aenderung_melden
 * passes a change on to the enclosing Satzseite.
 */
#include "verknuepfung_auswahl.h"

#include "anzeige.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/adressen.h"
#include "base/saetze/satz.h"
#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "base/saetze/namen.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/notizen.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "base/sprachemodul.h"
#include "bilder.h"
#include "bildwahl.h"
#include "satzfenster.h"
#include "genealogy/datum.h"
#include "fenster_aufrufen.h"
#include "datensatzfenster.h"
#include "genealogy/verknuepfung.h"
#include "ui/ui.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}

db::Value heute()
{
    return db::Value(Serial_aus_Datum(QDate::currentDate()));
}

qint64 neueMarkierung()
{
    return INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1")).toLongLong();
}

// Only blanks are trimmed, as everywhere in the stored texts.
QString trimmen(const QString& s)
{
    // For "  Ulm " a stops at 2 and e at 5, so mid(2, 3) gives "Ulm". Blanks alone end with a == e
    // and give an empty string. Tabs stay, unlike with QString::trimmed().
    qsizetype a = 0, e = s.size();
    while (a < e && s.at(a) == u' ')
        ++a;
    while (e > a && s.at(e - 1) == u' ')
        --e;
    return s.mid(a, e - a);
}

// Every pattern character of the engine's LIKE taken literally, then "*".
QString praefixmuster(const QString& text)
{
    QString m;
    // A wildcard in brackets stands for itself: "Hof #2" becomes "Hof [#]2*", which does not match
    // "Hof 12".
    for (QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            m += QLatin1Char('[') + c + QLatin1Char(']');
        else
            m += c;
    }
    return m + QLatin1Char('*');
}

// The record panel's text on one line (a caption holds no line break).
QString satztitel(Datensatzfenster& f)
{
    const QLabel* p = f.Satzpanel();
    return p ? p->text().simplified() : QString();
}

template <typename T>
T* kind(QWidget& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

// The program changed a field on the user's behalf (a link completed or chosen): the page that
// holds the field tests its record again (its compared values hold the link). A field outside a
// record window's page (a dialog's) belongs to no record the window tracks.
void aenderung_melden(QWidget* feld)
{
    for (QWidget* w = feld; w; w = w->parentWidget())
        if (auto* seite = qobject_cast<Satzseite*>(w)) {
            seite->aenderung_melden();
            return;
        }
}

}  // namespace

// A null field, a missing Tag and a Tag that is no number all count as unlinked, so callers can
// compare links without testing the field first. The dynamic_cast is needed because QWidget and
// Satzverweis are unrelated bases that meet only in the concrete control.
qint64 Feld_tag(const QWidget* feld)
{
    if (!feld)
        return 0;
    if (const auto* v = dynamic_cast<const Satzverweis*>(feld))
        return v->verweis();
    bool ok = false;
    const qint64 n = feld->property("Tag").toLongLong(&ok);
    return ok ? n : 0;
}

void Feld_tag_setzen(QWidget* feld, const QVariant& wert)
{
    if (auto* v = dynamic_cast<Satzverweis*>(feld)) {
        bool ok = false;
        const qint64 n = wert.toLongLong(&ok);
        v->setVerweis(ok ? n : 0);
    } else if (feld) {
        feld->setProperty("Tag", wert);
    }
}

// A single object serves all openers. Each one resets it to {} after the picker call, so that ziel
// does not go on pointing at a widget that may be deleted later.
Auswahlauftrag& auswahlauftrag()
{
    static Auswahlauftrag a;
    return a;
}

QString Quellenauswahl_titel(const QString& titel)
{
    const QString t = titel.simplified();
    return t.size() > 30 ? t.left(27) + QStringLiteral("...") : t;
}

namespace {

// The single-link picker for the field; true when the field's link changed.
bool ankerOeffnen(QLineEdit* feld, const QString& fenster, const QString& info, qint64 satz, const char* tag)
{
    // The old link goes to the picker and is also kept for the comparison at the end, which relies
    // on the choice being in the field when Fenster_aufrufen returns. A null field reads 0 both
    // times and gives false.
    const qint64 vorher = Feld_tag(feld);
    Auswahlauftrag a;
    a.info = info;
    a.anker = feld ? feld->text() : QString();
    a.formen = fenster;
    a.tag = QString::fromLatin1(tag);
    a.ziel = feld;
    auswahlauftrag() = a;
    Fenster_aufrufen(QStringLiteral("Ankerform"), 0, satz, vorher);
    auswahlauftrag() = {};
    return Feld_tag(feld) != vorher;
}

void ankerOeffnen(Datensatzfenster& f, const char* feldname, const char* tag)
{
    QLineEdit* feld = kind<QLineEdit>(f, feldname);
    if (ankerOeffnen(feld, f.name(), satztitel(f), f.satzTag(), tag))
        aenderung_melden(feld);
}

}  // namespace

void Ortauswahl_oeffnen(Datensatzfenster& f)
{
    ankerOeffnen(f, "Ort", "Ort");
}
bool Ortauswahl_oeffnen(QLineEdit& feld, const QString& fenster, const QString& info, qint64 satz)
{
    return ankerOeffnen(&feld, fenster, info, satz, "Ort");
}
void Notizauswahl_oeffnen(Datensatzfenster& f)
{
    ankerOeffnen(f, "Notiz", "Notiz");
}

namespace {

void listenauswahl(Datensatzfenster& f, const QString& art, bool stichwort)
{
    // Here stichwort selects both the order's tag and the list to refill. With no single field to
    // compare, the list is read again whatever the picker did.
    Auswahlauftrag a;
    a.quellecaption = art;
    a.tag = stichwort ? QStringLiteral("Stichwort") : QStringLiteral("Adresse");
    a.titel = satztitel(f);
    a.formen = f.name();
    auswahlauftrag() = a;
    Fenster_aufrufen(QStringLiteral("Ankerxxform"), 0, f.satzTag(), 0);
    auswahlauftrag() = {};
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    if (auto* l = kind<QListWidget>(f, stichwort ? "Stichwortliste" : "Adressenliste"))
        Zuordnungsliste_fuellen(l, *d, f.satzTag(), !stichwort, art);
}

}  // namespace

void Stichwortauswahl_oeffnen(Datensatzfenster& f, const QString& art)
{
    listenauswahl(f, art, true);
}
void Adressenauswahl_oeffnen(Datensatzfenster& f, const QString& art)
{
    listenauswahl(f, art, false);
}

void Quellenauswahl_oeffnen(Datensatzfenster& f, Datenbankmodul::Offen& offen, const QString& art)
{
    Auswahlauftrag a;
    a.titel = Quellenauswahl_titel(satztitel(f));
    a.quellentab = art;
    a.formen = f.name();
    auswahlauftrag() = a;
    Fenster_aufrufen(QStringLiteral("Quellenform"), 0, f.satzTag(), 0);
    auswahlauftrag() = {};
    if (db::Database* d = offen.datenbank())
        if (auto* l = kind<QTreeWidget>(f, "Quellenliste")) {
            try {
                // Quellenliste_laden runs before the display is touched, so the old rows stay when
                // it throws db::Error.
                Quellenliste_anzeigen(l, Quellenliste_laden(*d, f.satzTag(), art));
            } catch (const db::Error&) {
            }
        }
    // The dialog writes its links at once: the record itself is not changed by it.
}

void Bildauswahl_oeffnen(Datensatzfenster& f, Datenbankmodul::Offen& offen, const QString& aufrufer)
{
    db::Database* d = offen.datenbank();
    if (!d)
        return;
    QWidget* bild = kind<QWidget>(f, "Bild");
    QWidget* anker = kind<QWidget>(f, "Bildanker");
    qint64 anzahl = 0;
    try {
        anzahl = Saetze::Bilder::anzahl(*d);
    } catch (const db::Error&) {
    }
    if (anzahl == 0) {
        if (Ui::ask(T(5226), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) == Ui::ErgOK)
            Feld_tag_setzen(anker, QStringLiteral("?"));
        return;
    }
    const qint64 vorher = Feld_tag(anker);
    Auswahlauftrag a;
    a.tag = aufrufer;
    a.formen = f.name();
    a.ziel = bild;
    auswahlauftrag() = a;
    // The receiver lives in this stack frame, so bildwahlauftrag has to be emptied before the
    // function ends, or it would keep a dangling pointer.
    Satzbildempfaenger empfaenger(f);
    bildwahlauftrag() = {aufrufer, &empfaenger};
    Fenster_aufrufen(QStringLiteral("Bildwahlform"), 0, Feld_tag(bild), 0);
    bildwahlauftrag() = {};
    auswahlauftrag() = {};
    if (Feld_tag(bild) != vorher) {
        aenderung_melden(bild);
        Bild_anzeigen(f, Feld_tag(bild));
    }
    if (bild)
        bild->setVisible(Feld_tag(bild) != 0);
}

void Ortfeld_pruefen(QWidget& f)
{
    if (QLineEdit* feld = kind<QLineEdit>(f, "Ort")) {
        // Ort_anlegen can find, create, clear or restore a link; comparing the numbers reports
        // only a link that really differs afterwards.
        const qint64 vorher = Feld_tag(feld);
        Ort_anlegen(*feld);
        if (Feld_tag(feld) != vorher)
            aenderung_melden(feld);
    }
}

void Notizfeld_pruefen(QWidget& f)
{
    if (QLineEdit* feld = kind<QLineEdit>(f, "Notiz")) {
        const qint64 vorher = Feld_tag(feld);
        Notiz_anlegen(*feld);
        if (Feld_tag(feld) != vorher)
            aenderung_melden(feld);
    }
}

namespace {

const char* const Ort_vorher_text = "Ort_vorher_text";
const char* const Ort_vorher_nummer = "Ort_vorher_nummer";

// The box holds a settled link: the next edit starts from it.
void Ortsangabe_fest(QLineEdit& box, qint64 nummer)
{
    // The cleared modified flag and the two properties belong together: while the flag is clear,
    // Ortsangabe_merken may take the box's content as its settled state.
    Feld_tag_setzen(&box, nummer);
    box.setModified(false);
    box.setProperty(Ort_vorher_text, box.text());
    box.setProperty(Ort_vorher_nummer, nummer);
}

}  // namespace

void Ortsangabe_merken(QLineEdit& box)
{
    // An edited box keeps what was remembered, but a box with nothing remembered yet is stored
    // even when modified.
    if (box.isModified() && box.property(Ort_vorher_text).isValid())
        return;
    box.setProperty(Ort_vorher_text, box.text());
    box.setProperty(Ort_vorher_nummer, Feld_tag(&box));
}

void Ort_anlegen(QLineEdit& box)
{
    const QString text = trimmen(box.text());
    if (text.isEmpty()) {
        box.clear();
        Ortsangabe_fest(box, 0);
        return;
    }
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    try {
        // The prefix search also returns longer names: "Bern" brings "Bernau" as well. Only a text
        // equal after trimming, case included, counts. The typed text decides here, not a link
        // left by the type-ahead.
        for (const Saetze::Eintrag& o : Saetze::Orte::nach_anfang(*d, praefixmuster(text))) {
            if (trimmen(o.text) == text) {
                Ortsangabe_fest(box, o.nummer);
                return;
            }
        }
        if (Ui::ask(T(8076) + box.text(), Ui::JaNein, Ui::Fragezeichen, titel()) == Ui::ErgJa) {
            Ortsangabe_fest(box, Saetze::Orte::anlegen(*d, box.text(), neueMarkierung(), heute().toDouble()));
            return;
        }
    } catch (const db::Error&) {
        // Text and link stay as they are and nothing is settled, so the state from before the edit
        // remains remembered.
        return;
    }
    // Declined: what the box held before the edit, else nothing.
    const QVariant vorher = box.property(Ort_vorher_text);
    // The text goes in first because Ortsangabe_fest stores whatever the box shows. If the box
    // held "Ulm" with link 12 and the user declines to create "Umm", then "Ulm" and 12 come back.
    box.setText(vorher.isValid() ? vorher.toString() : QString());
    Ortsangabe_fest(box, vorher.isValid() ? box.property(Ort_vorher_nummer).toLongLong() : 0);
}

namespace {

// The note, keyword and address pattern: only a box without a link asks and creates.
void anlegenMitFrage(QLineEdit& box, int frage, const std::function<qint64(db::Database&)>& anlegen)
{
    const QString text = trimmen(box.text());
    if (text.isEmpty()) {
        Feld_tag_setzen(&box, 0);
        return;
    }
    // No search for an equal name happens here, unlike in Ort_anlegen: a link that is already set
    // is taken as it stands. If creating fails, the link stays 0 and the next check asks again.
    if (Feld_tag(&box) != 0)
        return;
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    if (Ui::ask(T(frage) + box.text(), Ui::JaNein, Ui::Fragezeichen, titel(), 2) != Ui::ErgJa)
        return;
    try {
        Feld_tag_setzen(&box, anlegen(*d));
    } catch (const db::Error&) {
    }
}

}  // namespace

void Notiz_anlegen(QLineEdit& box)
{
    anlegenMitFrage(box, 8098, [&box](db::Database& d) {
        return Saetze::Notizen::anlegen(d, trimmen(box.text()), neueMarkierung(), heute().toDouble());
    });
}

void Stichwort_anlegen(QLineEdit& box)
{
    anlegenMitFrage(box, 75, [&box](db::Database& d) {
        // The number is drawn first because the new row needs it and the box then receives the
        // same number as its link.
        const qint64 n = Datensatz::naechster_Counter(d, QStringLiteral("Stichwort"));
        Saetze::Stichwoerter::einfuegen(d, n, box.text(), heute().toDouble());
        return n;
    });
}

void Adresse_anlegen(QLineEdit& box)
{
    anlegenMitFrage(box, 76, [&box](db::Database& d) {
        const qint64 n = Datensatz::naechster_Counter(d, QStringLiteral("Adressen"));
        Saetze::Adressen::einfuegen(d, n, box.text(), heute().toDouble());
        return n;
    });
}

void Namen_kopieren(Datenbankmodul::Offen& offen, qint64 referenzname)
{
    db::Database* d = offen.datenbank();
    // Without both databases nothing is copied and no error is raised; errors of the copying
    // itself reach the caller.
    if (!d || !offen.namenDb)
        return;
    Saetze::Namen::kette_uebernehmen(*d, *offen.namenDb, referenzname, heute().toDouble());
}

}  // namespace ZIVIR1

namespace AllgemeineModule {

namespace {

// The one remembered search, shared by all boxes. While aktiv is set, treffer is not empty and
// stelle is a valid index, which zeigen relies on without a check. caret marks the end of the
// typed part.
struct Vervollstaendigung {
    bool aktiv = false;  // a search is remembered
    int caret = 0;
    std::vector<Saetze::Eintrag> treffer;
    std::size_t stelle = 0;
};

Vervollstaendigung& zustand()
{
    static Vervollstaendigung v;
    return v;
}

void zeigen(QLineEdit& box, const Vervollstaendigung& v)
{
    const Saetze::Eintrag& e = v.treffer[v.stelle];
    // setText() clears the modified flag, so the flag must be set after it. Otherwise
    // Ortsangabe_merken would store the completion as the settled state on the next key press, and
    // declining could no longer bring back the earlier place.
    box.setText(e.text);
    // A completion is the user's edit, not a settled link.
    box.setModified(true);
    ZIVIR1::Feld_tag_setzen(&box, e.nummer);
    // After typing "Ber" the caret is 3, so "Berlin" gets its last three characters selected and
    // the next typed letter replaces them. The minimum keeps the start inside a shorter text.
    const int c = std::min<int>(v.caret, int(box.text().size()));
    box.setSelection(c, int(box.text().size()) - c);
}

}  // namespace

int Tastencode(const QKeyEvent& e)
{
    // A shortcut (Ctrl+A selecting the text) is no typing: it counts as the Control key.
    if (e.key() != Qt::Key_Backspace && (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return 17;
    switch (e.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_F5: return 116;
    default:
        // letters and digits as they are; other characters' codes must not meet the keys above
        if ((e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9) || (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z))
            return e.key();
        // Qt's code for "(" is 40, the number returned above for cursor down; the added bit makes
        // it 65576.
        return 0x10000 | (e.key() & 0xFFFF);
    }
}

void Vervollstaendigung_zuruecksetzen()
{
    zustand() = {};
}

void Eingabe_vervollstaendigen(QLineEdit& box, Saetze::Satzart art, int taste)
{
    if (INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Refortcomplete"), QStringLiteral("1")) == QLatin1String("0"))
        return;
    Vervollstaendigung& v = zustand();
    if (taste == 8) {
        // The box's own editing has taken one character (or the selected completion) away; the
        // rest names no completed record until it is checked.
        v = {};
        ZIVIR1::Feld_tag_setzen(&box, 0);
        ZIVIR1::aenderung_melden(&box);
        return;
    }
    // Releasing Shift after a capital must not search again. "B" has just become "Berlin" with
    // "erlin" selected and the cursor at the end; a second search would take 6 as the caret,
    // select nothing, and the next letter would be appended to "Berlin".
    if (taste < 32 && taste != 0)
        return;
    if (box.text().trimmed().isEmpty()) {
        ZIVIR1::Feld_tag_setzen(&box, 0);
        v = {};
        return;
    }
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    // Stepping stops at both ends instead of wrapping round. The caret stays that of the search:
    // with "Ber" typed and the matches "Berlin" and "Bern", cursor down shows "Bern" with only the
    // "n" selected.
    if ((taste == 40 || taste == 38) && v.aktiv) {
        if (taste == 40 && v.stelle + 1 < v.treffer.size())
            ++v.stelle;
        else if (taste == 38 && v.stelle > 0)
            --v.stelle;
        zeigen(box, v);
        ZIVIR1::aenderung_melden(&box);
        return;
    }
    if (art != Saetze::Satzart::Ort && art != Saetze::Satzart::Notiz)
        return;
    try {
        v.treffer = Saetze::Satz::nach_namen(*d, art, ZIVIR1::praefixmuster(box.text()));
    } catch (const db::Error&) {
        v = {};
        return;
    }
    // The typed text stays but loses its link. For a note this matters when the field is left,
    // since anlegenMitFrage offers to create a record only for a box whose link is 0.
    if (v.treffer.empty()) {
        ZIVIR1::Feld_tag_setzen(&box, 0);
        v = {};
        ZIVIR1::aenderung_melden(&box);
        return;
    }
    v.aktiv = true;
    // Read before zeigen replaces the text, because setText() moves the cursor to the end and the
    // length of the typed part would be lost.
    v.caret = box.cursorPosition();
    v.stelle = 0;
    ZIVIR1::Feld_tag_setzen(&box, QStringLiteral("NoAction"));
    zeigen(box, v);
    ZIVIR1::aenderung_melden(&box);
}

}  // namespace AllgemeineModule
