/*
 * Keeps a rich-text box and a table of its words in step: row n belongs to the n-th word, and its
 * kind letters decide how that word is drawn. einrichten supplies databases and styles, then laden
 * replaces text and table together. While the user types, a key release can complete the word at
 * the caret from the dictionary, and a blank or enter behind a word re-reads the whole box, as
 * does losing the focus. The menu ticks mirror the word displayed last, and a menu choice starts
 * from them.
 */
#include "namenbox.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/datensatzfenster.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/saetze/namen.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "print/document.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

namespace ZIVIR1 {

namespace {

bool ist_blank(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// The held keys add up as bits, so Shift with Alt gives 1 + 4 = 5.
int umschaltung(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// After these keys taste_losgelassen neither completes nor re-reads a word.
bool ignorierte_taste(int t)
{
    return t == 8 || t == 9 || t == 16 || t == 18 || (t >= 35 && t <= 40) || t == 45 || t == 46 || t == 116;
}

// Puts a style row on the word between anfang and ende (namen_position's blanks).
void stil_setzen(QTextCursor& c, int anfang, int ende, const Namenfontzeile& z)
{
    // The 1-based blanks serve directly as caret positions: in "Anna Maria " the second word has
    // anfang 5 and ende 11, so 5 to 10 is selected and the blank behind it keeps its format. The
    // clamp holds the end inside the document, because callers measure a text with one extra
    // blank.
    c.setPosition(anfang);
    c.setPosition(std::min(ende - 1, c.document()->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(z.kursiv);
    f.setFontStrikeOut(z.durchgestrichen);
    f.setFontUnderline(z.unterstrichen);
    // An empty name or a size of 0 leaves the word's present font, since the format is merged and
    // not replaced.
    if (!z.name.isEmpty())
        f.setFontFamilies(QStringList{z.name});
    if (z.groesse > 0)
        f.setFontPointSize(z.groesse);
    f.setForeground(print::bgrColor(z.farbe));
    c.mergeCharFormat(f);
}

void namen_kopieren(Datenbankmodul::Offen& offen, qint64 referenz)
{
    try {
        Namen_kopieren(offen, referenz);
    } catch (const db::Error&) {
        // the word keeps the kinds found in the reference; a broken chain copies what it can
    }
}

}  // namespace

Namenbox::Namenbox(QWidget* parent) : rtf::RichTextBox(parent)
{
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Stores the addresses of zustand, offen and the databases without owning them, so they must
// outlive the box; the styles are copied. It has to run before laden, because without kd no word
// gets a dictionary kind.
void Namenbox::einrichten(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, db::Database* kd, db::Database* namenDb,
                          const Namenfonts& fonts)
{
    m_zustand = &zustand;
    m_offen = &offen;
    m_kd = kd;
    m_namenDb = namenDb;
    m_fonts = fonts;
}

QString Namenbox::art_text(int eintrag)
{
    // Indexed by menu entry, so the text numbers need not ascend: entry 2 shows text 118. The 0 at
    // entry 5 stands for the separator and gives an empty string.
    static constexpr int texte[Namensmenue_eintraege] = {110, 111, 118, 112, 113, 0, 117, 114, 115, 116};
    return eintrag >= 0 && eintrag < Namensmenue_eintraege && texte[eintrag] ? Sprachemodul::T(texte[eintrag]) : QString();
}

QString Namenbox::klartext() const
{
    return document()->toPlainText();
}

void Namenbox::blank_anhaengen()
{
    QTextCursor c = textCursor();
    // A caret at the end of the text would be pushed behind the new blank, so anchor and position
    // are noted first and put back afterwards.
    const int anker = c.anchor(), pos = c.position();
    QTextCursor ende(document());
    ende.movePosition(QTextCursor::End);
    ende.insertText(QStringLiteral(" "));
    c.setPosition(anker);
    c.setPosition(pos, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void Namenbox::anzeige_setzen(const QString& t)
{
    // This runs on each key release, so the signal is sent only when the text differs.
    if (t == m_anzeige)
        return;
    m_anzeige = t;
    emit artanzeigeGeaendert(t);
}

void Namenbox::laden(const QString& rtf, const Namenwoerter& woerter)
{
    // Text and table have to be exchanged before the re-reading, which matches them row by row.
    // The words in m_ohne_art belong to the names shown before and are dropped with them.
    setTextRTF(rtf);
    m_woerter = woerter.empty() ? Namenwoerter_leer() : woerter;
    m_ohne_art.clear();
    QTextCursor c = textCursor();
    c.setPosition(0);
    setTextCursor(c);
    const QString t = klartext();
    if (t.isEmpty() || !ist_blank(t.back()))
        blank_anhaengen();
    namen_ueberarbeiten_alle();
    namen_art_ausgeben(0);
}

int Namenbox::namen_nummer(int cursorpos)
{
    return namen_nummer_ermitteln(klartext(), cursorpos, m_woerter);
}

void Namenbox::namen_ueberarbeiten_alle()
{
    // A last word without its blank is still a whole word.
    const QString t = klartext() + u' ';
    m_woerter = ZIVIR1::namen_ueberarbeiten_alle(t, m_woerter, [this](const QString& wort) {
        // A word whose last kind the user unticked stays without one.
        if (!m_kd || !m_offen || m_ohne_art.contains(wort))
            return QString();
        // A word found only in the reference database is copied on the way, so re-reading the box
        // can write to the family database.
        return namen_wort_neu(*m_kd, m_namenDb, wort, [this](qint64 referenz) { namen_kopieren(*m_offen, referenz); });
    });
    // Places and rows come from the same text, so place i belongs to row i + 1. The separate
    // cursor leaves the user's caret and selection alone, and the edit block joins the style
    // changes into one undo step.
    const auto grenzen = namen_grenzen(t);
    QTextCursor c(document());
    c.beginEditBlock();
    for (std::size_t i = 0; i < grenzen.size() && i + 1 < m_woerter.size(); ++i) {
        const auto [a, e] = grenzen[i];
        stil_setzen(c, a, e, ZIVIR1::namen_formatierung(m_woerter[i + 1].arten, m_fonts));
    }
    c.endEditBlock();
}

void Namenbox::namen_ueberarbeiten_alle_komplett()
{
    namen_ueberarbeiten_alle();
    emit geaendert();
}

void Namenbox::namen_formatierung(int cursorpos)
{
    const QString t = klartext() + u' ';
    // This call can add the missing row, which is why row n may be read below. It gives 0 behind
    // the last word and also between two blanks.
    const int n = namen_nummer_ermitteln(t, cursorpos, m_woerter);
    const auto grenzen = namen_grenzen(t);
    if (n <= 0 || n > int(grenzen.size()))
        return;
    const auto [a, e] = grenzen[std::size_t(n - 1)];
    QTextCursor c(document());
    stil_setzen(c, a, e, ZIVIR1::namen_formatierung(m_woerter[std::size_t(n)].arten, m_fonts));
}

void Namenbox::namen_art_ausgeben(int cursorpos)
{
    const QString t = klartext();
    if (t.isEmpty() || (!ist_blank(t.front()) && !ist_blank(t.back())))
        blank_anhaengen();
    // The ticks are cleared first so that those of the previous word do not stay when the caret is
    // on no word. The display is then empty, whereas a word without kinds shows text 32300.
    m_haken = Namensmenue{};
    const int n = namen_nummer(cursorpos);
    if (n <= 0) {
        anzeige_setzen(QString());
        return;
    }
    m_haken = namen_art_haken(m_woerter[std::size_t(n)].arten);
    anzeige_setzen(namen_art_anzeige(m_haken, &Namenbox::art_text));
}

void Namenbox::art_waehlen(int eintrag)
{
    if (eintrag < 0 || eintrag >= Namensmenue_eintraege || eintrag == 5)
        return;
    const int pos = selStart();
    const int n = namen_nummer(pos);
    // m_haken must hold the ticks of the word at the cursor. For a word with "N ", entry 0 gives
    // "V ", while entry 1, chosen a second time, leaves just a blank.
    m_haken = namen_art_waehlen(m_haken, eintrag);
    if (n > 0) {
        Namenwort& w = m_woerter[std::size_t(n)];
        w.arten = namenart_speichern(m_haken);
        // Without this note the next re-reading would find an empty kind and fetch the
        // dictionary's again. The note goes by spelling, so it covers each occurrence of the word
        // in the box; giving the word a kind lifts it.
        if (textzahl::trim(w.arten).isEmpty())
            m_ohne_art.insert(w.wort);
        else
            m_ohne_art.remove(w.wort);
        namen_formatierung(pos);
        emit geaendert();
    }
    namen_art_ausgeben(pos);
}

void Namenbox::schrift_aendern(int zeile)
{
    if (zeile < 0 || zeile > 8)
        return;
    // As a reference into m_fonts, z changes the box's own style at once, even if saving it below
    // fails.
    Namenfontzeile& z = m_fonts[std::size_t(zeile)];
    Ui::Schriftwahl v;
    v.name = z.name;
    v.groesse = z.groesse;
    v.fett = z.fett;
    v.kursiv = z.kursiv;
    v.unterstrichen = z.unterstrichen;
    v.durchgestrichen = z.durchgestrichen;
    v.farbe = print::bgrColor(z.farbe);
    // Cancelling writes the row back as it was.
    if (const std::optional<Ui::Schriftwahl> w = Ui::Schrift_waehlen(v)) {
        if (!w->name.isEmpty())
            z.name = w->name;
        if (w->groesse > 0)
            z.groesse = w->groesse;
        z.fett = w->fett;
        z.kursiv = w->kursiv;
        z.unterstrichen = w->unterstrichen;
        z.durchgestrichen = w->durchgestrichen;
        z.farbe = print::bgrValue(w->farbe);
    }
    // A database set by setEreignisdatenbank goes before the one in m_offen. With neither, or with
    // a closed one, the style changes in memory only.
    db::Database* d = m_ereignisDb ? m_ereignisDb : m_offen ? m_offen->ereignisDb.get() : nullptr;
    if (d && d->isOpen()) {
        try {
            Namenfont_speichern(*d, zeile, z);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        }
    }
    namen_ueberarbeiten_alle();
}

void Namenbox::wort_oeffnen(int cursorpos)
{
    const int n = namen_nummer(cursorpos);
    if (n <= 0 || !m_kd)
        return;
    const QString wort = textzahl::trim(m_woerter[std::size_t(n)].wort);
    const qint64 satz = wort.isEmpty() ? 0 : Saetze::Namen::mit_namen(*m_kd, wort);
    if (satz == 0) {
        Ui::ask(Sprachemodul::T(8075), Ui::OK, Ui::Warnung, titel());
        return;
    }
    Fenster_entladen(QStringLiteral("Namenform"));
    Verknuepfung_aufrufen(satz, QStringLiteral("N"));
    if (Hauptrahmen* c = Hauptrahmen::offen())
        if (Datensatzfenster* f = c->fenster(QStringLiteral("Namenform")))
            f->setSeite(0);
}

void Namenbox::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // A single character typed without Ctrl goes through Taste_pruefen first. When that gives 0,
    // the base class does not get the key, but geaendert is still sent.
    if (t.size() == 1 && !(e->modifiers() & Qt::ControlModifier)) {
        int zeichen = t[0].unicode();
        if (Taste_pruefen(zeichen) == 0) {
            e->accept();
            emit geaendert();
            return;
        }
    }
    rtf::RichTextBox::keyPressEvent(e);
    if (!t.isEmpty())
        emit geaendert();
}

void Namenbox::keyReleaseEvent(QKeyEvent* e)
{
    rtf::RichTextBox::keyReleaseEvent(e);
    // The work is done on release because the typed character is in the text only after the press
    // has been handled.
    taste_losgelassen(AllgemeineModule::Tastencode(*e), umschaltung(e->modifiers()));
}

void Namenbox::taste_losgelassen(int taste, int shift)
{
    const QString t = klartext();
    if (t.isEmpty() || !ist_blank(t.back())) {
        QTextCursor c = textCursor();
        // Setting the position drops a selection, which insertText would otherwise replace.
        // Stepping back afterwards keeps the caret in front of the new blank.
        c.setPosition(c.position());
        c.insertText(QStringLiteral(" "));
        c.movePosition(QTextCursor::PreviousCharacter);
        setTextCursor(c);
    }
    // This has to come before the test by ignorierte_taste, which would pass over 45; as 13 the
    // key can re-read the box like an ended word.
    if (taste == 45 && shift == 1)
        taste = 13;
    const bool alt = (shift & 4) != 0;
    // With Alt held the key goes to Navigation_Tasten and is not reported as a change to the
    // names.
    auto veraendert = [&] {
        if (alt)
            Navigation_Tasten(taste, shift);
        else
            emit geaendert();
    };

    if (ignorierte_taste(taste)) {
        // nothing but the display below
    } else if (taste == 13 || taste == 32) {
        QTextCursor c = textCursor();
        const int pos = c.position();
        if (pos >= 1) {
            // Takes strike-out and underline off the character just typed, so that a word's line
            // does not run on through the blank behind it.
            c.setPosition(pos - 1);
            c.setPosition(pos, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setFontStrikeOut(false);
            f.setFontUnderline(false);
            c.mergeCharFormat(f);
            c.setPosition(pos);
            setTextCursor(c);
            const QString jetzt = klartext();
            // Only the first blank behind a word ends it. With "Anna " and caret 5, character 3 is
            // "a" and the box is re-read; after a second blank, character 4 is a blank and nothing
            // is read.
            if (pos >= 2 && pos - 2 < jetzt.size() && !ist_blank(jetzt[pos - 2]))
                namen_ueberarbeiten_alle();
        }
        veraendert();
    } else if (!m_taste_laeuft) {
        // Keeps a nested key release from completing again while the text is being changed. It is
        // cleared at the end of this branch, so an early return in between would switch completion
        // off for good.
        m_taste_laeuft = true;
        const QString jetzt = klartext();
        const int pos = selStart();
        // For "Anna Ma " with caret 7 this gives a = 5 and e = 8, so getippt is "Ma" and 7 >= e -
        // 1 puts the caret at the word's end. With caret 6 it is inside the word.
        int a = 0, e = 0;
        namen_position(jetzt + u' ', pos, a, e);
        const QString getippt = textzahl::trim(jetzt.mid(a, std::max(0, pos - a)));
        // Inside a word (letters behind the cursor) nothing is completed or replaced; the word is
        // re-read when it is ended or the box is left.
        const bool am_wortende = pos >= e - 1;
        if (!am_wortende && !getippt.isEmpty())
            veraendert();
        else if (!getippt.isEmpty() && m_kd) {
            std::optional<Namenvorschlag> v;
            try {
                v = Namen_vervollstaendigen(*m_kd, getippt);
            } catch (const db::Error&) {
                v.reset();
            }
            const int n = namen_nummer(pos);
            if (!v) {
                // The blank kind makes a later re-reading ask the dictionary for this word.
                if (n > 0)
                    m_woerter[std::size_t(n)] = Namenwort{getippt, QStringLiteral(" "), n};
                setSelLength(0);
            } else {
                QString wort = getippt;
                if (INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Namencomplete"),
                                   QStringLiteral("1")) == QLatin1String("1")) {
                    // With "An" typed and "Anna" found, positions 0 to 2 are replaced by "Anna ",
                    // so the typed letters take the stored spelling as well. Then 2 to 5 is
                    // selected, and the next letter typed overwrites the proposal.
                    QTextCursor c = textCursor();
                    c.setPosition(a);
                    c.setPosition(std::max(a, e - 1), QTextCursor::KeepAnchor);
                    setTextCursor(c);
                    setSelText(v->wort + u' ');
                    wort = v->wort;
                    QTextCursor r = textCursor();
                    r.setPosition(pos);
                    r.setPosition(std::min(a + int(wort.size()) + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
                    setTextCursor(r);
                }
                // The row takes the kinds of the word found, even when the setting leaves the
                // typed text as it is.
                if (n > 0)
                    m_woerter[std::size_t(n)] = Namenwort{wort, v->vorkommen.isEmpty() ? QStringLiteral(" ") : v->vorkommen, n};
            }
            veraendert();
        }
        m_taste_laeuft = false;
    }
    // Ignored keys get here too, since they may have moved the caret to another word.
    namen_art_ausgeben(selStart());
}

void Namenbox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        const QTextCursor hier = cursorForPosition(e->position().toPoint());
        const QTextCursor c = textCursor();
        // A right-click inside a selection keeps it.
        if (!c.hasSelection() || hier.position() < c.selectionStart() || hier.position() > c.selectionEnd())
            setTextCursor(hier);
        // Done before the base class handles the press, so that the ticks are right by the time
        // the menu opens.
        namen_art_ausgeben(selStart());
    }
    rtf::RichTextBox::mousePressEvent(e);
}

void Namenbox::mouseReleaseEvent(QMouseEvent* e)
{
    rtf::RichTextBox::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        // An empty box is left out because namen_art_ausgeben would put a blank into it.
        if (!textzahl::trim(klartext()).isEmpty())
            namen_art_ausgeben(selStart());
    } else if (e->button() == Qt::RightButton) {
        emit geaendert();
    }
}

void Namenbox::mouseDoubleClickEvent(QMouseEvent* e)
{
    rtf::RichTextBox::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        wort_oeffnen(selStart());
}

void Namenbox::focusOutEvent(QFocusEvent* e)
{
    rtf::RichTextBox::focusOutEvent(e);
    // Catches words that were changed in the middle or not ended by a blank, which the key release
    // left unread.
    namen_ueberarbeiten_alle();
}

}  // namespace ZIVIR1
