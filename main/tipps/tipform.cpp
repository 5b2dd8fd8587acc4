/*
 * Shows the tips of a database one at a time and, in editing mode, lets them be changed, inserted,
 * moved, renumbered and deleted. The filters for topic, read state and marker lead to
 * datenauswahl, which fills m_auswahl with tip numbers; m_pos points into that list, and anzeigen
 * loads the tip it points to. Changes are found by comparing the page's values with those noted by
 * the last stand_merken, and are written before an arrow moves on or the window closes. The INI
 * group "Tipps" carries the filters, the last tip and the start option from one window to the
 * next. Without a database the window closes itself again.
 */
#include "tipform.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/druck/druckausgabeform.h"
#include "ui/eingabeseite.h"
#include "ui/richtextbox.h"
#include "ui/uebersetzen.h"
#include "ui/rtf_leiste.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "sys/gehalten.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

// The page that tells whether the shown tip was edited. It reads Text and Editierbereich through
// the window, and it is created before both, so its values must not be asked for until the
// constructor has built them.
class Tipform::Tipseite : public Ui::Eingabeseite {
public:
    explicit Tipseite(Tipform& f) : Ui::Eingabeseite(&f), m_f(f) {}

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override
    {
        werte.emplace_back(QStringLiteral("Text"), db::Value(m_f.Text->textRTF()));
        werte.emplace_back(QStringLiteral("ZMInfo"), db::Value(m_f.Editierbereich->zusatz()));
    }

private:
    const Tipform& m_f;
};

Tipform::Tipform(Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent) : QDialog(parent), m_zustand(zustand)
{
    setObjectName(QStringLiteral("Tipform"));
    setWindowTitle(QString());
    m_seite = new Tipseite(*this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(m_seite);
    auto* lay = new QVBoxLayout(m_seite);
    // The three parts create their widgets as children of the window; adding them to this layout
    // moves them to m_seite, on which it is installed.
    kopf_bauen(lay);
    mitte_bauen(lay);
    fuss_bauen(lay);
    // Editing controls, shown in editing mode only.
    Editierbereich = new Tip_editierbereich(this);
    lay->addWidget(Editierbereich);
    Editierbereich->hide();
    resize(560, 300);

    Fensterposition_laden(*this);
    Ui::Formular_uebersetzen(this);
    Editierbereich->mit_text_verbinden(*Text);
    // Comes last, because loading fills and reads widgets that the steps above create.
    laden(hauptfenster);
}

void Tipform::kopf_bauen(QVBoxLayout* lay)
{
    auto* oben = new QHBoxLayout;
    Thema = new QComboBox(this);
    Thema->setObjectName(QStringLiteral("Thema"));
    Thema->setToolTip(T(7503));
    gelesencombo = new QComboBox(this);
    gelesencombo->setObjectName(QStringLiteral("gelesencombo"));
    gelesencombo->setToolTip(T(7504));
    oben->addWidget(Thema, 1);
    oben->addWidget(gelesencombo);
    lay->addLayout(oben);
}

void Tipform::mitte_bauen(QVBoxLayout* lay)
{
    auto* mitte = new QHBoxLayout;
    Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    // The fixed size holds at once, so anzeigen can scale a picture to Bild->size() while the
    // constructor is still running and no layout has been done.
    Bild->setFixedSize(120, 120);
    Bild->setAlignment(Qt::AlignCenter);
    mitte->addWidget(Bild);
    Text = new rtf::RichTextBox(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setLocked(true);
    mitte->addWidget(Text, 1);
    lay->addLayout(mitte, 1);
}

void Tipform::fuss_bauen(QVBoxLayout* lay)
{
    auto* unten = new QHBoxLayout;
    startzeigen = new QCheckBox(T(7507), this);
    startzeigen->setObjectName(QStringLiteral("startzeigen"));
    Pfeil0 = new QPushButton(QStringLiteral("\u25C0"), this);
    Pfeil0->setObjectName(QStringLiteral("Pfeil(0)"));
    Pfeil0->setToolTip(T(7506));
    Pfeil1 = new QPushButton(QStringLiteral("\u25B6"), this);
    Pfeil1->setObjectName(QStringLiteral("Pfeil(1)"));
    Pfeil1->setToolTip(T(7505));
    drucker_Button = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this);
    drucker_Button->setObjectName(QStringLiteral("drucker_Button"));
    drucker_Button->setToolTip(QString::number(7502));
    drucker_Button->hide();
    unten->addWidget(startzeigen);
    unten->addStretch();
    unten->addWidget(drucker_Button);
    unten->addWidget(Pfeil0);
    unten->addWidget(Pfeil1);
    lay->addLayout(unten);
}

// Opens the database and restores the last state. The order matters: datenauswahl does nothing
// while either combo box has no current entry, and gehe_zu can only find a number in the selection
// that datenauswahl has read. If the file is missing or does not open, the method leaves early
// with m_db null, the lists empty and no signals connected; showEvent then closes the window.
void Tipform::laden(Container* hauptfenster)
{
    const QString datei = Tipdatenbank(m_zustand.sprache);
    if (!QFileInfo(datei).isFile())
        return;
    try {
        m_db = db::Database::open(datei);
    } catch (const db::Error&) {
        m_db.reset();
        return;
    }
    gelesencombo->addItem(T(3003), 0);
    gelesencombo->addItem(T(3002), 1);
    gelesencombo->addItem(T(3001), 2);
    // The stored value is an index into the three entries above, kept within 0..2 so that a
    // damaged INI entry still selects one: 7 becomes 2, -1 becomes 0.
    gelesencombo->setCurrentIndex(
        std::clamp(textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Tipps"), "gelesen", QStringLiteral("0")))), 0, 2));
    themenladen();
    datenauswahl();
    // If the stored tip is not in the selection, the first tip shown by datenauswahl stays.
    gehe_zu(textzahl::ganz64(textzahl::val(INI::lesen(QStringLiteral("Tipps"), "Tipnummer", QStringLiteral("1")))));
    startzeigen->setChecked(INI::lesen(QStringLiteral("Tipps"), "Autostart", QStringLiteral("1")) == QLatin1String("1"));
    if (Container* c = hauptfenster)
        if (c->bearbeitungAn())
            setEditiermodus(true);
    verbinden();
}

void Tipform::verbinden()
{
    // activated comes only from the user's choice. Code that sets the current index, as
    // themenladen does, therefore has to call datenauswahl itself.
    connect(Thema, &QComboBox::activated, this, [this] { datenauswahl(); });
    connect(gelesencombo, &QComboBox::activated, this, [this] { datenauswahl(); });
    connect(Editierbereich, &Tip_editierbereich::markierteGeschaltet, this, [this] { datenauswahl(); });
    connect(Pfeil0, &QPushButton::clicked, this, [this] { Pfeil_Click(0); });
    connect(Pfeil1, &QPushButton::clicked, this, [this] { Pfeil_Click(1); });
    connect(startzeigen, &QCheckBox::clicked, this, [this] { startzeigen_Click(); });
    connect(drucker_Button, &QPushButton::clicked, this, [this] { drucker_Button_Click(); });
    connect(Editierbereich, &Tip_editierbereich::indel, this, &Tipform::Indel_Click);
    connect(Editierbereich, &Tip_editierbereich::loeschen, this, [this] { Image1_Click(); });
    connect(Editierbereich, &Tip_editierbereich::bildWaehlen, this, [this] {
        const std::optional<QString> d =
            Ui::dateiWaehlen(T(14), QStringLiteral("Bilder (BMP,JPG)|*.bmp;*.jpg"), QStringLiteral("*.*"), false);
        if (d)
            Bildopen_Click(*d);
    });
}

Tipform::~Tipform()
{
    if (m_db)
        m_db->close();
}

// Unlocking the text and showing the editing controls are separate: the text opens whenever the
// mode is on, the controls only if the development INI also has "Tipps" set to "1" under
// "Editieren".
void Tipform::setEditiermodus(bool an)
{
    m_editieren = an;
    Text->setLocked(!an);
    const bool gross = an && INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Tipps"),
                                            QStringLiteral("0")) == QLatin1String("1");
    Editierbereich->setVisible(gross);
    if (gross)
        resize(width(), Ui::twipsZuPixel(7400));
}

// Rebuilds both topic lists from the database. The selected topic is taken from the INI and not
// from the choice before the call, so a caller that wants to keep the choice has to restore it. On
// a database error the lists hold what was read until then.
void Tipform::themenladen()
{
    if (!m_db)
        return;
    Thema->clear();
    Editierbereich->themen_leeren();
    struct Eintrag {
        QString text;
        int daten;
    };
    // daten 0 marks the entry for all topics, 1 a real topic. The mark is needed because the entry
    // is sorted in with the others and may stand anywhere in the list. Editierbereich does not get
    // it, since it is no topic a tip can have.
    std::vector<Eintrag> e{{T(3004), 0}};
    try {
        auto ds = m_db->openDynaset(QStringLiteral("Select DISTINCT Thema FROM Tips ;"));
        for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext()) {
            const QString t = ds->field(QStringLiteral("Thema")).text();
            e.push_back({t, 1});
            Editierbereich->thema_hinzufuegen(t);
        }
    } catch (const db::Error&) {
    }
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(e.begin(), e.end(), [&](const Eintrag& a, const Eintrag& b) { return c.compare(a.text, b.text) < 0; });
    for (const Eintrag& x : e)
        Thema->addItem(x.text, x.daten);
    const int i = Thema->findText(INI::lesen(QStringLiteral("Tipps"), "Thema", T(3004)));
    Thema->setCurrentIndex(i >= 0 ? i : 0);
}

// Reads the numbers of the tips that fit the filters and shows the first one, or the empty state
// with m_pos -1. The old position is lost, so callers that want a certain tip follow with gehe_zu.
void Tipform::datenauswahl()
{
    if (!m_db || Thema->currentIndex() < 0 || gelesencombo->currentIndex() < 0)
        return;
    setWindowTitle(QString());
    const bool alle = Thema->currentData().toInt() == 0;
    const Tipabfrage a = Tipauswahl_abfrage(alle ? QString() : Thema->currentText(), gelesencombo->currentData().toInt(),
                                            Editierbereich->nur_markierte());
    m_auswahl.clear();
    try {
        auto ds = m_db->openDynaset(a.sql, a.parameter);
        for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
            m_auswahl.push_back(ds->field(QStringLiteral("Counter")).toInt());
    } catch (const db::Error&) {
    }
    m_pos = m_auswahl.empty() ? -1 : 0;
    anzeigen();
}

// Returns 0 when no tip is current; the callers use that as the sign for "no tip", so 0 cannot
// serve as a tip's number.
qint64 Tipform::aktuellerTip() const
{
    return (m_pos >= 0 && m_pos < int(m_auswahl.size())) ? m_auswahl[size_t(m_pos)] : 0;
}

// Moves to the tip if the selection has it, else changes nothing. With the selection 4, 9, 12, the
// number 9 sets m_pos to 1, while 5 leaves both position and display alone.
void Tipform::gehe_zu(qint64 nummer)
{
    const auto it = std::find(m_auswahl.begin(), m_auswahl.end(), nummer);
    if (it != m_auswahl.end()) {
        m_pos = int(it - m_auswahl.begin());
        anzeigen();
    }
}

// Empties all fields before reading, so a failed read cannot leave the text or picture of the
// previous tip under the new position. Both ways out end with stand_merken, so that what was just
// loaded does not count as an edit.
void Tipform::anzeigen()
{
    Text->clear();
    Bild->clear();
    m_bild = QImage();
    Editierbereich->leeren();
    const qint64 n = aktuellerTip();
    if (n == 0) {
        setWindowTitle(m_auswahl.empty() ? T(3007) + gelesencombo->currentText() : QString());
        m_seite->stand_merken();
        return;
    }
    try {
        if (const std::optional<Tip> tip = Tip_lesen(*m_db, n)) {
            const QString thema = tip->thema;
            setWindowTitle(T(3006) + textzahl::str(static_cast<long long>(n)) + QString(10, u' ') + thema);
            Text->setTextRTF(tip->text);
            const QImage img = QImage::fromData(tip->bild);
            m_bild = img;
            if (!img.isNull())
                Bild->setPixmap(QPixmap::fromImage(img).scaled(Bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Editierbereich->setNummer(QString::number(n));
            Editierbereich->setThema(thema);
            // speichernWennGeaendert stores the marker text with a space in front; trimming takes
            // it off again, so "x" is stored as " x" and shown as "x".
            Editierbereich->setZusatz(textzahl::trim(tip->zusatz));
        }
    } catch (const db::Error&) {
    }
    m_seite->stand_merken();
}

// The selection is not read again here: a tip whose new state no longer fits the filter can still
// be reached with the arrows until the next datenauswahl. Database errors are passed over, since a
// missing mark must not stop the user from moving on.
void Tipform::alsGelesen()
{
    if (const qint64 n = aktuellerTip(); n != 0 && m_db) {
        try {
            Tip_gelesen(*m_db, n);
        } catch (const db::Error&) {
        }
    }
}

// Returns true when the caller may go on, also when there was nothing to save, and false only when
// writing failed. After a save the selection is read again and the tip looked up under its new
// number: tip 7 renumbered to 12 is found as 12. If it no longer fits the filters, the first tip
// is shown instead.
bool Tipform::speichernWennGeaendert()
{
    if (!m_editieren || !m_seite->geaendert() || !m_db)
        return true;
    const qint64 alt = aktuellerTip();
    const qint64 nr = textzahl::ganz64(textzahl::val(Editierbereich->nummer()));
    // Noted here because themenladen puts the topic from the INI in place of the current choice.
    const QString themaVorher = Thema->currentText();
    try {
        if (alt == 0)
            return true;
        const QString altesThema = Tip_schreiben(*m_db, alt, nr, Text->textRTF(), Editierbereich->thema(),
                                                 QLatin1Char(' ') + textzahl::trim(Editierbereich->zusatz()));
        m_seite->stand_merken();
        if (altesThema != Editierbereich->thema()) {
            themenladen();
            // The old choice may be gone from the list, for instance when its last tip has just
            // been given another topic; then the first entry is taken.
            const int i = Thema->findText(themaVorher);
            Thema->setCurrentIndex(i >= 0 ? i : 0);
        }
    } catch (const db::Error& e) {
        // The edit stays in the window, still to be saved.
        fehler_melden(e);
        return false;
    }
    datenauswahl();
    gehe_zu(nr);
    return true;
}

void Tipform::fehler_melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
}

void Tipform::Pfeil_Click(int index)
{
    // Has to come before saving, which can renumber the tip or leave another one current, so that
    // the mark would go to the wrong tip.
    alsGelesen();
    if (!speichernWennGeaendert())
        return;
    if (m_auswahl.empty()) {
        anzeigen();
        return;
    }
    const int n = int(m_auswahl.size());
    // Both directions wrap around: with five tips, back from position 0 leads to 4 and forward
    // from 4 leads to 0.
    if (index == 0)
        m_pos = (m_pos <= 0) ? n - 1 : m_pos - 1;
    else
        m_pos = (m_pos < 0 || m_pos >= n - 1) ? 0 : m_pos + 1;
    anzeigen();
}

void Tipform::drucker_Button_Click()
{
    Fenster_entladen(QStringLiteral("Druckausgabeform"));
    Druckausgabeform::instanz().drucktip(*this);
}

void Tipform::startzeigen_Click()
{
    // Written at once and not with the other settings in einstellungenSichern, so the choice does
    // not depend on how the window is closed.
    INI::schreiben(QStringLiteral("Tipps"), "Autostart", startzeigen->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tipform::Indel_Click(int index)
{
    if (!m_db)
        return;
    try {
        if (index == 0) {
            qint64 nr = textzahl::ganz64(textzahl::val(Editierbereich->nummer()));
            // A number from the field is used only if a tip is current and the number is positive;
            // otherwise the new tip goes behind the highest one. With 40 as the highest number, a
            // field holding 0 gives 41.
            if (aktuellerTip() == 0 || nr <= 0)
                nr = Tips_hoechste(*m_db) + 1;
            // The topic is read before themenladen, which empties the topic field.
            Tip_einfuegen(*m_db, nr, Editierbereich->thema());
            themenladen();
            datenauswahl();
            gehe_zu(nr);
        } else if (index == 1) {
            if (const qint64 n = aktuellerTip()) {
                Tip_ans_Ende(*m_db, n);
                datenauswahl();
            }
        } else if (index == 2) {
            // The tips are passed in the order of the current selection, so the filters decide
            // which numbers are handed over.
            Tips_nummerieren(*m_db, m_auswahl);
            datenauswahl();
        }
    } catch (const db::Error& e) {
        fehler_melden(e);
    }
}

void Tipform::Image1_Click()
{
    const qint64 n = aktuellerTip();
    if (!m_db || n == 0)
        return;
    // The tip is gone for good: ask first.
    if (Ui::ask(T(1021), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2) != Ui::ErgJa)
        return;
    try {
        Tip_loeschen(*m_db, n);
    } catch (const db::Error& e) {
        fehler_melden(e);
    }
    // Also runs after a failed delete, so the window shows what the database really holds.
    datenauswahl();
}

void Tipform::Bildopen_Click(const QString& datei)
{
    const qint64 n = aktuellerTip();
    // "*.*" is the preset of the file dialog and stands for no file chosen.
    if (!m_db || n == 0 || datei.isEmpty() || datei == QLatin1String("*.*"))
        return;
    // a file the database engine holds is not opened beside it
    QFile f(sys::toSlashes(datei));
    if (sys::gehalten(f.fileName()) || !f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.readAll();
    // Decoding is only a test that keeps a file Qt cannot read as a picture from replacing the
    // present one; the file's bytes are stored unchanged.
    if (QImage::fromData(b).isNull())
        return;
    try {
        Tip_bild_setzen(*m_db, n, b);
    } catch (const db::Error& e) {
        fehler_melden(e);
        return;
    }
    anzeigen();
}

// closeEvent and done both come here, and one closing may pass through both, so m_geschlossen lets
// the work run once. Without a database nothing is written, which keeps the stored filters and tip
// number for a later start.
void Tipform::einstellungenSichern()
{
    if (m_geschlossen || !m_db)
        return;
    m_geschlossen = true;
    alsGelesen();
    speichernWennGeaendert();
    INI::schreiben(QStringLiteral("Tipps"), "Thema", Thema->currentText());
    INI::schreiben(QStringLiteral("Tipps"), "gelesen", QString::number(gelesencombo->currentIndex()));
    // Asked after saving, so a tip that was just renumbered is stored under its new number. With
    // no current tip the old entry stays.
    if (const qint64 n = aktuellerTip())
        INI::schreiben(QStringLiteral("Tipps"), "Tipnummer", QString::number(n));
    Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Tipform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_db) {
        // The zero timer puts the closing off until control is back in the event loop, so the
        // dialog is not rejected in the middle of being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
}

void Tipform::closeEvent(QCloseEvent* e)
{
    einstellungenSichern();
    e->accept();
}

void Tipform::done(int r)
{
    einstellungenSichern();
    QDialog::done(r);
}

void Tipform::Editiermodus_schalten(bool an)
{
    setEditiermodus(an);
    // Set after setEditiermodus, so this height replaces the one chosen there when the editing
    // controls appear.
    resize(width(), Ui::twipsZuPixel(an ? 7200 : 5250));
}

QString Tipform::tiptext() const
{
    // Taken from the window and not from the database, so it includes edits that are not saved
    // yet.
    return Text->textRTF();
}

// Both registered functions keep a pointer to zustand, so it must live as long as they can be
// called.
void Tipfenster_registrieren(Programm::Zustand& zustand)
{
    Dialog_registrieren(QStringLiteral("Tipform"),
                        [z = &zustand](const Fensteraufruf&) -> QDialog* { return new Tipform(*z, Container::instanz()); });
    Druckausgabe::Tipsuche_setzen([z = &zustand](const std::function<void(Druckausgabe::Tipquelle&)>& drucken) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<Tipform*>(w)) {
                drucken(*t);
                return;
            }
        // No tips window is open: one is loaded for the purpose, with the selection it would show.
        Tipform t(*z, Container::instanz());
        drucken(t);
    });
}

}  // namespace ZIVIR1
