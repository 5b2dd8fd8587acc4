/*
 * Decides which commands a window allows and shows that in the edit menu, the toolbar and their
 * drop-down lists, then carries out the toolbar's clicks. A window's name leads through the
 * command table to its letters, which are narrowed by the shown record and by what the window
 * offers. The keys put into the drop-down lists here are the ones the click handlers compare
 * later, so both sides must change together. The handlers check again that the active window
 * offers the member before calling it.
 */
#include "befehlsstatus.h"

#include "befehlsverteiler.h"
#include "container.h"
#include "fenster_aufrufen.h"
#include "navigation.h"
#include "datensatzfenster.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/person_satz.h"
#include "base/sprachemodul.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <optional>

namespace ZIVIR1 {

namespace {

// One window's row: its object name, its command letters and the code that picks its lines from
// the print list.
struct Zeile {
    const char* name;
    const char* buchstaben;
    const char* code;
};

// Searched from the top by exact name. Every row with a D also has a code; with an empty one,
// Druckliste_lesen would pick the lines whose first three columns are blank.
const Zeile kBefehle[] = {
    {"Addinform", "F", ""},
    {"Adressenform", "NFKDLM", "A"},
    {"AGalerienform", "FL", ""},
    {"Baeumeform", "FL", ""},
    {"Anschreibenform", "D", "{"},
    {"Bilderform", "NFDLM", "B"},
    {"Container", "", ""},
    {"Datenblattform", "MNFDL", "D"},
    {"Datenblattschnellform", "NF", ""},
    {"Dokumentenform", "MNFDL", "U"},
    {"Einzelbildform", "D", "@"},
    {"EreignisseForm", "MNFKDL", "E"},
    {"Familienform", "MNFDL", "F"},
    {"Galerieform", "NDL", "%"},
    {"Namenform", "NFDKL", "N"},
    {"Orteform", "MNFDKL", "O"},
    {"Notizenform", "MNFDKL", "R"},
    {"Stammbaumform", "D", "#"},
    {"Stichwortform", "NMFDL", "S"},
    {"Tipform", "", "?"},
};

// The member a command letter needs; print (D) runs the print list and needs none.
unsigned faehigkeitFuer(QChar b)
{
    switch (b.unicode()) {
    case 'N': return F_Anlegen;
    case 'F': return F_Filtern;
    case 'K': return F_Datenbank;
    case 'M': return F_Satzmarker;
    case 'L': return F_Loeschen;
    default: return 0;
    }
}

Container* haupt()
{
    return Container::instanz();
}

using Sprachemodul::T;

}  // namespace

Befehlsstand Befehle_des_Fensters(const QString& name)
{
    for (const Zeile& z : kBefehle)
        if (name == QLatin1String(z.name))
            return {QString::fromLatin1(z.buchstaben), QString::fromLatin1(z.code)};
    return {};
}

// Narrows the table's letters in two steps. The first looks at the active window, the second at
// the window called name. Adressenform starts with "NFKDLM"; if the active window has a record
// panel but shows no record, "NM" is left, and if the named window offers no F_Satzmarker, only
// "N". Without a main window the table's letters come back unchanged.
QString Befehle_in_Kraft(const QString& name)
{
    QString b = Befehle_des_Fensters(name).buchstaben;
    Container* c = haupt();
    if (!c)
        return b;
    if (Datensatzfenster* a = c->aktivesFenster()) {
        if (a->Satzpanel() && a->satzTag() == 0 && a->fensterTag() == 0)
            for (QChar x : {u'F', u'L', u'D', u'K'})
                b.remove(x);
    }
    if (Datensatzfenster* f = c->fenster(name)) {
        QString bleibt;
        // A letter mapped to 0 needs no member and stays; of the letters in the table that is D
        // alone.
        for (QChar x : b)
            if (faehigkeitFuer(x) == 0 || f->bietet(static_cast<Faehigkeit>(faehigkeitFuer(x))))
                bleibt += x;
        b = bleibt;
    }
    return b;
}

QString Druckliste_datei()
{
    // A leading separator is cut off so that the text is joined to the program folder as a
    // relative path.
    QString rel = T(964);
    if (rel.startsWith(QLatin1Char('\\')) || rel.startsWith(QLatin1Char('/')))
        rel = rel.mid(1);
    return Programm::pfad(rel);
}

// Reads a Windows-1252 text with fixed columns, counted from 1. The code is compared after
// trimming, so a line starting with "A" and two blanks belongs to code "A". The order of the file
// is kept, and it becomes the order of the print menu. A file that cannot be opened gives an empty
// list.
std::vector<Druckeintrag> Druckliste_lesen(const QString& datei, const QString& code)
{
    std::vector<Druckeintrag> v;
    QFile f(sys::toSlashes(datei));
    if (!f.open(QIODevice::ReadOnly))
        return v;
    const QStringList zeilen = cp1252::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString z : zeilen) {
        z.remove(QLatin1Char('\r'));
        if (z.isEmpty())
            continue;
        if (textzahl::trim(textzahl::left(z, 3)) != code)
            continue;
        v.push_back({textzahl::trim(textzahl::mid(z, 5, 49)), textzahl::trim(textzahl::mid(z, 56))});
    }
    return v;
}

// Builds the drop-down list of the "neu" button; the keys are what Toolbar_ButtonMenuClick
// receives. With father 12, mother 0 and "M" for Datenblattschnellform_Person, "Vater" is
// disabled, "Mutter" enabled and "Ehefrau" offered. Any other sex text, an empty one included,
// offers "Ehemann".
Menueintraege Neumenue_eintraege(const QString& name, qint64 vater, qint64 mutter, const QString& geschlecht)
{
    Menueintraege m{{QStringLiteral("Datensatz"), T(255)}};
    auto verwandte = [&](qint64 v, qint64 mu, const QString& sex, bool lebenslauf) {
        m.push_back({QStringLiteral("leer"), QStringLiteral("-")});
        // An existing parent's entry stays in its place, disabled, so the entries below keep theirs.
        m.push_back({QStringLiteral("Vater"), T(256), v == 0});
        m.push_back({QStringLiteral("Mutter"), T(257), mu == 0});
        m.push_back({QStringLiteral("leer2"), QStringLiteral("-")});
        if (sex == QLatin1String("M"))
            m.push_back({QStringLiteral("Ehefrau"), T(260)});
        else
            m.push_back({QStringLiteral("Ehemann"), T(259)});
        m.push_back({QStringLiteral("leer3"), QStringLiteral("-")});
        m.push_back({QStringLiteral("Kind"), T(258)});
        m.push_back({QStringLiteral("Geschwister"), T(261)});
        if (lebenslauf) {
            m.push_back({QStringLiteral("leer4"), QStringLiteral("-")});
            m.push_back({QStringLiteral("Lebenslauf"), T(262)});
        }
    };
    if (name == QLatin1String("Datenblattschnellform_Person")) {
        verwandte(vater, mutter, geschlecht, false);
    } else if (name == QLatin1String("Datenblattform")) {
        // Here the father, mother and sex passed in are not used: they are read from the person
        // the window shows, which is why Menue_einstellen can pass zeros. When there is no window,
        // database or person, or reading fails, only "Datensatz" remains and the button becomes a
        // plain one.
        Container* c = haupt();
        Datensatzfenster* f = c ? c->fenster(name) : nullptr;
        db::Database* kd = c ? c->oeffnung().datenbank() : nullptr;
        if (f && kd) {
            try {
                if (const std::optional<Saetze::Person> p = Saetze::Personen::lesen(*kd, f->satzTag()))
                    verwandte(p->vater, p->mutter, p->geschlecht, true);
            } catch (const db::Error&) {
            }
        }
    } else if (name == QLatin1String("EreignisseForm")) {
        m.push_back({QStringLiteral("leer"), QStringLiteral("-")});
        m.push_back({QStringLiteral("Lebenslauf"), T(262)});
    }
    return m;
}

// For windows other than these two the list has the single entry "Datensatz", which listeSetzen
// turns into a button without a list.
Menueintraege Loeschmenue_eintraege(const QString& name)
{
    Menueintraege m{{QStringLiteral("Datensatz"), T(255)}};
    if (name == QLatin1String("Datenblattform") || name == QLatin1String("EreignisseForm")) {
        m.push_back({QStringLiteral("leer"), QStringLiteral("-")});
        m.push_back({QStringLiteral("Lebenslauf"), T(262)});
    }
    return m;
}

namespace {

// Gives the button style 5 and a fresh list. A single entry would only repeat what the button
// itself does, so then the list is emptied again and the style set to 2.
void listeSetzen(Ui::Werkzeugleiste* t, const QString& knopf, const Menueintraege& m)
{
    t->setStil(knopf, 5);
    t->listeLeeren(knopf);
    for (const Menueintrag& e : m)
        t->listeHinzufuegen(knopf, e.schluessel, e.text, e.aktiv);
    if (m.size() == 1) {
        t->listeLeeren(knopf);
        t->setStil(knopf, 2);
    }
}

}  // namespace

void Neumenue_einrichten(const QString& name, qint64 vater, qint64 mutter, const QString& geschlecht)
{
    if (Container* c = haupt())
        listeSetzen(c->werkzeugleiste(), QStringLiteral("neu"), Neumenue_eintraege(name, vater, mutter, geschlecht));
}

void Loeschmenue_einrichten(const QString& name)
{
    if (Container* c = haupt())
        listeSetzen(c->werkzeugleiste(), QStringLiteral("loeschen"), Loeschmenue_eintraege(name));
}

// Rebuilds the whole state from the window's name, so it can be called again at each change of
// window or record. The old print entries go first, otherwise they would pile up. Nothing happens
// while the main window is missing or not visible.
void Menue_einstellen(const QString& name)
{
    Container* c = haupt();
    if (!c || !c->isVisible())
        return;
    Ui::Menueleiste* m = c->menueleiste();
    Ui::Werkzeugleiste* t = c->werkzeugleiste();
    // 1, 2
    m->kinderEntfernen(QStringLiteral("B_D"));
    t->listeLeeren(QStringLiteral("drucken"));
    Neumenue_einrichten(name, 0, 0, QString());
    Loeschmenue_einrichten(name);
    // 3, 4
    const Befehlsstand stand = Befehle_des_Fensters(name);
    // Two results are needed: b decides what is enabled, while stand still supplies the code for
    // the print list.
    const QString b = Befehle_in_Kraft(name);
    // 5
    m->setAktiv(QStringLiteral("B"), !b.isEmpty());
    // Switched off as a whole first, because Befehlszustaende_setzen deals only with the entries
    // that have a letter rule. Calling it before this loop would lose what it enabled.
    for (QAction* a : m->kinder(QStringLiteral("B")))
        a->setEnabled(false);
    // 6, 8, 9, 10: the menu entries by the command table's rules
    Befehlszustaende_setzen(b);
    t->setAktiv(QStringLiteral("neu"), b.contains(u'N'));
    t->setAktiv(QStringLiteral("suchen"), b.contains(u'F'));
    // 7
    if (b.contains(u'K')) {
        t->setAktiv(QStringLiteral("Datenbank"), true);
    } else {
        // Two buttons share this place. Without K the plain one is shown disabled and
        // "Datenbank_ja" hidden; with K their visibility is left as it is.
        t->setSichtbar(QStringLiteral("Datenbank"), true);
        t->setSichtbar(QStringLiteral("Datenbank_ja"), false);
        t->setAktiv(QStringLiteral("Datenbank"), false);
    }
    if (!b.contains(u'L'))
        t->setAktiv(QStringLiteral("loeschen"), false);
    // 10
    if (b.contains(u'D')) {
        t->setStil(QStringLiteral("drucken"), 5);
        t->listeLeeren(QStringLiteral("drucken"));
        int j = 0;
        for (const Druckeintrag& e : Druckliste_lesen(Druckliste_datei(), stand.code)) {
            ++j;
            // The same key, "B_D_1" for the first entry, goes into the menu and the toolbar list.
            // That lets a click in the list run the menu's command, found by the prefix "B_D".
            const QString k = QStringLiteral("B_D_") + QString::number(j);
            m->hinzufuegen(QStringLiteral("B_D"), k, e.titel, QString(), e.befehl);
            t->listeHinzufuegen(QStringLiteral("drucken"), k, e.titel);
        }
        // With a single print command the button needs no list: Toolbar_ButtonClick runs the first
        // entry of the menu by itself.
        if (t->liste(QStringLiteral("drucken")).size() == 1) {
            t->listeLeeren(QStringLiteral("drucken"));
            t->setStil(QStringLiteral("drucken"), 2);
        }
        t->setAktiv(QStringLiteral("drucken"), true);
    } else {
        t->setAktiv(QStringLiteral("drucken"), false);
    }
    // 11
    if (!m->kinder(QStringLiteral("B_D")).isEmpty())
        m->hinzufuegen(QStringLiteral("B_D"), QString(), QStringLiteral("-"));
    // Added whatever the letters are, and after the print list's entries. When that list gave
    // none, this is the first entry and so the one the print button runs.
    m->hinzufuegen(QStringLiteral("B_D"), QStringLiteral("B_D_aF"), T(288),
                   QStringLiteral("Gibt das aktuelle Fenster auf dem Drucker als Hardcopy aus."),
                   QStringLiteral("Bildschirm Hardcopy"));
    // 12
    if (Datensatzfenster* f = c->fenster(name))
        f->Befehle_nachstellen();
}

// Sorts the buttons into those that work on the main window as a whole, which run at once, and
// those that need a member of the active window, which are mapped to a Faehigkeit and tried in a
// loop.
void Toolbar_ButtonClick(const QString& knopf)
{
    Container* c = haupt();
    if (!c)
        return;
    // While this holds the click is dropped before any button is looked at, so no command starts
    // during a navigation.
    if (navigierend()) {
        c->werkzeugleiste()->hide();
        c->werkzeugleiste()->show();
        return;
    }
    if (knopf == QLatin1String("Fensterrueck") || knopf == QLatin1String("Fenstervor")) {
        Navigation_schritt(c->oeffnung(), knopf == QLatin1String("Fensterrueck") ? -1 : 1);
        return;
    }
    if (knopf == QLatin1String("suchen")) {
        Befehl_ausfuehren(QStringLiteral("B_S"));
        return;
    }
    if (knopf == QLatin1String("Jahrestage") || knopf == QLatin1String("Online") || knopf == QLatin1String("Online_suche")) {
        const QString ziel = knopf == QLatin1String("Jahrestage") ? QStringLiteral("Jtageform")
                             : knopf == QLatin1String("Online")   ? QStringLiteral("DB_Internetform")
                                                                  : QStringLiteral("DB_Internetabfrageform");
        Fenster_aufrufen(ziel);
        return;
    }
    if (knopf == QLatin1String("drucken")) {
        Datensatzfenster* a = c->aktivesFenster();
        // This window prints its own record and does not use the print list.
        if (a && a->name() == QLatin1String("Anschreibenform")) {
            if (a->bietet(F_Drucken))
                a->Datensatz_drucken();
            return;
        }
        const QList<QAction*> liste = c->menueleiste()->kinder(QStringLiteral("B_D"));
        // Separators are skipped, as they carry no command; the loop ends after the first real
        // entry.
        for (QAction* e : liste)
            if (!e->isSeparator()) {
                Befehl_ausfuehren(e->objectName());
                break;
            }
        return;
    }
    Faehigkeit noetig;
    if (knopf == QLatin1String("neu"))
        noetig = F_Anlegen;
    else if (knopf == QLatin1String("save"))
        noetig = F_Speichern;
    else if (knopf == QLatin1String("loeschen"))
        noetig = F_Loeschen;
    else if (knopf == QLatin1String("Datenbank") || knopf == QLatin1String("Datenbank_ja"))
        noetig = F_Datenbank;
    else
        return;
    // The active window may still be becoming active: let pending events run and try again, a
    // bounded number of times.
    for (int versuch = 0; versuch <= Klick_wiederholungen; ++versuch) {
        // Asked anew in each pass, because the events run below can change the active window. With
        // Klick_wiederholungen at 20 there are at most 21 attempts; after that the click is given
        // up without a message.
        Datensatzfenster* a = c->aktivesFenster();
        if (a && a->bietet(noetig)) {
            try {
                switch (noetig) {
                case F_Anlegen: a->datensatz_anlegen(QStringLiteral("Neu")); break;
                case F_Speichern: a->Datensatz_speichern(true); break;
                case F_Loeschen: a->datensatz_loeschen(); break;
                default: a->Datenbank_aufrufen(); break;
                }
            } catch (...) {
                // every other error ends the click silently
            }
            // Leaves after the first call even when it threw, so a failed create, save or delete
            // is not repeated by the loop.
            return;
        }
        QCoreApplication::processEvents();
    }
}

// Chooses by the entry's key, and for "Datensatz" and "Lebenslauf" also by the button, since both
// drop-down lists use these keys. Unlike the button's click there is a single attempt: if the
// active window does not offer the member, nothing happens.
void Toolbar_ButtonMenuClick(const QString& knopf, const QString& eintrag)
{
    Container* c = haupt();
    if (!c)
        return;
    Datensatzfenster* a = c->aktivesFenster();
    try {
        if (eintrag.startsWith(QLatin1String("B_D"))) {
            Befehl_ausfuehren(eintrag);
        } else if (eintrag == QLatin1String("Datensatz")) {
            // Passes an empty text where the button itself passes "Neu", so datensatz_anlegen
            // receives different values for the two ways.
            if (knopf == QLatin1String("neu") && a && a->bietet(F_Anlegen))
                a->datensatz_anlegen(QString());
            else if (knopf == QLatin1String("loeschen") && a && a->bietet(F_Loeschen))
                a->datensatz_loeschen();
        } else if (eintrag == QLatin1String("Lebenslauf")) {
            if (a && (a->name() == QLatin1String("Datenblattform") || a->name() == QLatin1String("EreignisseForm"))) {
                if (knopf == QLatin1String("neu") && a->bietet(F_LebenslaufAnlegen))
                    a->Datensatz_anlegen_Lebenslauf();
                else if (knopf == QLatin1String("loeschen") && a->bietet(F_LebenslaufLoeschen))
                    a->Datensatz_loeschen_Lebenslauf();
            }
        } else if (QStringList{QStringLiteral("Vater"), QStringLiteral("Mutter"), QStringLiteral("Ehemann"),
                               QStringLiteral("Ehefrau"), QStringLiteral("Geschwister"), QStringLiteral("Kind")}
                       .contains(eintrag)) {
            // The key itself names the relationship: "Vater" reaches the window unchanged, so the
            // keys of Neumenue_eintraege are part of what datensatz_anlegen has to understand.
            if (a && a->bietet(F_Anlegen))
                a->datensatz_anlegen(eintrag);
        } else if (const int n = textzahl::ganz(textzahl::val(eintrag)); n > 0) {
            // Keys that are none of the words above count as numbers: "3" opens entry 3 of the
            // navigation, while texts giving 0 or less, such as "leer", are ignored.
            Navigation_oeffnen(c->oeffnung(), n);
        }
    } catch (...) {
    }
}

}  // namespace ZIVIR1
