/*
 * Supplies the chronicle's settings table, the selection logic for the place tree and the event
 * kinds, and the saving and loading of templates. The tree functions share the check marks held in
 * the nodes: some set them, others turn them into the printing order and the heading level. A
 * template is a pair of files, an ini file for the choices and a companion for the three long
 * texts, and loading depends on the layout that saving wrote.
 */
#include "ortschronik.h"

#include "reportframe/vorlagenfelder.h"

#include "base/ini.h"
#include "base/wahrheit.h"
#include "sys/cp1252.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>

#include <algorithm>

namespace Ortschronik {

// Each entry ties an ini section to an element number, its default font and its print switch, or
// only to single values that go into numbered slots of the settings.
Modul::Berichtsangabe angabe()
{
    using Modul::Schluessel;
    auto element = [](int n, const char* abschnitt, const Modul::Druckelement& v, const char* schalter = "", int vorgabe = 1) {
        Modul::Elementangabe g;
        g.nummer = n;
        g.abschnitt = QString::fromLatin1(abschnitt);
        g.schalter = QString::fromLatin1(schalter);
        g.vorgabe = v;
        g.vorgabe.Print = vorgabe;
        return g;
    };
    auto nur = [](const char* abschnitt, std::vector<Schluessel> weitere) {
        Modul::Elementangabe g;
        g.abschnitt = QString::fromLatin1(abschnitt);
        g.weitere = std::move(weitere);
        return g;
    };
    auto s = [](const char* groesse, const char* fett, const char* unter, const char* kursiv = "#False#") {
        return Modul::schrift("Arial", groesse, fett, unter, "#False#", kursiv);
    };
    Modul::Berichtsangabe b;
    auto& e = b.elemente;
    Modul::Elementangabe kopf = element(Kopf, "Header", s("8", "#False#", "#False"), "Print", 0);
    kopf.schalterLesen = false;
    Modul::Elementangabe fuss = element(Fuss, "Footer", s("8", "#False#", "#False"), "Print", 0);
    fuss.schalterLesen = false;
    e.push_back(kopf);
    e.push_back(fuss);
    e.push_back(element(Titel, "Titel", s("20", "#True#", "#True#")));
    // The value lands in Textrand, the indent that druck.cpp passes to spaltenbreiten; 300 applies
    // if the key is absent.
    e.push_back(nur("Ortsnamen", {{QStringLiteral("Einzugfaktor"), Schluessel::Textrand, 0, QStringLiteral("300")}}));
    e.push_back(element(Ortsname1, "Ortsname1", s("16", "#True#", "#True#")));
    e.push_back(element(Ortsname1 + 1, "Ortsname2", s("16", "#True#", "#False#")));
    e.push_back(element(Ortsname1 + 2, "Ortsname3", s("12", "#True#", "#True#")));
    e.push_back(element(Ortsname1 + 3, "Ortsname4", s("12", "#True#", "#False#")));
    e.push_back(nur("Hintergrundtextort", {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0},
                                           {QStringLiteral("Bildprint"), Schluessel::Bildprint, Ortsbild}}));
    e.push_back(element(Ueberort, "Ueberort", s("8", "#False#", "#False", "#True#"), "Print", 1));
    e.push_back(nur("Ereignisicon", {{QStringLiteral("Bildprint"), Schluessel::Bildprint, Ereignisicon}}));
    e.push_back(nur("Ereignisbild", {{QStringLiteral("Bildprint"), Schluessel::Bildprint, Ereignisbild}}));
    e.push_back(nur("EreigniseineZeile", {{QStringLiteral("Print"), Schluessel::Print, EineZeile}}));
    e.push_back(element(Ereignisdatum, "Ereignisdatum", s("16", "#True#", "#True#")));
    e.push_back(nur("Ereignisart", {{QStringLiteral("Print"), Schluessel::Print, MitArt, QStringLiteral("0")}}));
    Modul::Elementangabe text = element(Ereignistext, "Ereignistext", s("12", "#FALSE#", "#False"), "Print", 1);
    // Slot 1 scales the event texts; slot 0, filled from Hintergrundtextort, belongs to the
    // place's own text.
    text.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 1, QStringLiteral("2")}};
    e.push_back(text);
    b.ausrichtungAktuell = true;
    b.nurAngegebene = true;
    return b;
}

// ---- the place tree --------------------------------------------------------------------------------

void teilbaum_setzen(Treemodul::Baum& b, int knoten)
{
    if (!b.gueltig(knoten))
        return;
    // The node's own mark is the source and stays as it is; its valid descendants take it over. A
    // work list replaces recursion, and its order does not matter because they all get the same
    // value.
    const bool an = b.knoten(knoten).checked;
    std::vector<int> offen(b.knoten(knoten).kinder.begin(), b.knoten(knoten).kinder.end());
    while (!offen.empty()) {
        const int k = offen.back();
        offen.pop_back();
        if (!b.gueltig(k))
            continue;
        b.knoten(k).checked = an;
        offen.insert(offen.end(), b.knoten(k).kinder.begin(), b.knoten(k).kinder.end());
    }
}

// Returns the node now checked, or -1 for an empty tree, which leaves nummer unchanged. If nummer
// is not in the tree, the first root takes its place and its number is written back, so that
// nummer and the returned node still agree.
int vorauswahl(Treemodul::Baum& b, qint64& nummer)
{
    int k = b.suchen(Treemodul::Schluessel(nummer));
    if (k < 0) {
        if (b.wurzeln().empty())
            return -1;
        k = b.wurzeln().front();
        nummer = Treemodul::Satznummer(b.knoten(k).key);
    }
    b.knoten(k).checked = true;
    teilbaum_setzen(b, k);
    return k;
}

// Parents come before their children and siblings keep tree order. The list is worked from its
// end, so nodes go in reversed: root A with children B and C, followed by root D, gives A, B, C,
// D. An unchecked node is left out, but its children are still visited.
std::vector<int> gepruefte(const Treemodul::Baum& b)
{
    std::vector<int> v;
    std::vector<int> offen(b.wurzeln().rbegin(), b.wurzeln().rend());
    while (!offen.empty()) {
        const int k = offen.back();
        offen.pop_back();
        if (!b.gueltig(k))
            continue;
        if (b.knoten(k).checked)
            v.push_back(k);
        const auto& kinder = b.knoten(k).kinder;
        offen.insert(offen.end(), kinder.rbegin(), kinder.rend());
    }
    return v;
}

// One more than the number of checked ancestors, capped at Tiefste. Unchecked ancestors do not
// count: a village under an unchecked county in a checked country gets 2.
int ebene(const Treemodul::Baum& b, int knoten)
{
    int d = 1;
    for (int e = b.gueltig(knoten) ? b.knoten(knoten).eltern : -1; e >= 0 && b.gueltig(e); e = b.knoten(e).eltern)
        if (b.knoten(e).checked)
            ++d;
    return std::min(d, Tiefste);
}

// ---- the kind list ---------------------------------------------------------------------------------

void arten_sortieren(std::vector<Artposten>& liste)
{
    // Kinds without a name are removed from the caller's list itself, not merely sorted to the
    // end.
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const Artposten& a) { return a.text.isEmpty(); }), liste.end());
    // Selected kinds come first, then the upper-cased names by character code, so Ä follows Z.
    // Names that differ only in case keep their earlier order.
    std::stable_sort(liste.begin(), liste.end(), [](const Artposten& x, const Artposten& y) {
        if (x.an != y.an)
            return x.an;
        return QString::compare(x.text.toUpper(), y.text.toUpper(), Qt::CaseSensitive) < 0;
    });
}

// ---- templates -------------------------------------------------------------------------------------

QString begleitdatei(const QString& vorlage)
{
    // Whatever follows the last dot is replaced: buch.ocr gives buch.ocr_text, and so does buch
    // without a dot.
    const qsizetype punkt = vorlage.lastIndexOf(u'.');
    return (punkt >= 0 ? vorlage.left(punkt + 1) : vorlage + u'.') + QStringLiteral("ocr_text");
}

namespace {

const QString Zeilen = QStringLiteral("Zeilen");

// A title of several lines: the first line under the key, each further one under the key and
// "_2", "_3", ... (a profile value holds one line).
void mehrzeilig_schreiben(ini::IniFile& f, const QString& schluessel, const QString& text)
{
    const QStringList z = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    f.setValue(Zeilen, schluessel, z.value(0));
    for (int i = 1; i < z.size(); ++i)
        f.setValue(Zeilen, schluessel + QStringLiteral("_%1").arg(i + 1), z[i]);
}

QString mehrzeilig_lesen(const ini::IniFile& f, const QString& schluessel)
{
    QString t = INI::ini_wert(f, Zeilen, schluessel, QString());
    // This default tells an absent key from a stored empty line, so a title with a blank second
    // line is read to its end; the first missing number stops the loop.
    const QString fehlt = QStringLiteral("\x01");
    for (int i = 2;; ++i) {
        const QString z = INI::ini_wert(f, Zeilen, schluessel + QStringLiteral("_%1").arg(i), fehlt);
        if (z == fehlt)
            return t;
        t += u'\n' + z;
    }
}

QString ortsschluessel(qint64 ort)
{
    return QString::number(ort) + u'S';
}

}  // namespace

// Fails for a name that does not end in .ocr, in whatever letter case, and for a failed removal or
// write. The ini file is written first and names the companion, so it already stands if the
// companion then fails.
bool vorlage_speichern(const QString& datei, const Vorlage& v)
{
    if (datei.isEmpty() || !datei.toUpper().endsWith(QStringLiteral(".OCR")))
        return false;
    // The old file goes first because the writes below set keys but remove none: a _3 line of an
    // earlier, longer title could otherwise be read back as part of the new one.
    if (QFileInfo::exists(datei) && !QFile::remove(datei))
        return false;
    const QString begleit = begleitdatei(datei);
    // The whole template in one write.
    const bool geschrieben = INI::ini_aendern(datei, [&](ini::IniFile& f) {
        f.setValue(QStringLiteral("Datenbank"), QStringLiteral("Datei"), v.datenbank);
        // Only chosen places are stored, each with 1; vorlage_laden takes an absent key as 0.
        std::vector<std::pair<QString, QString>> orte;
        orte.reserve(v.orte.size());
        for (qint64 o : v.orte)
            orte.emplace_back(ortsschluessel(o), QStringLiteral("1"));
        f.setValues(QStringLiteral("Ortswahl"), orte);
        f.setValue(QStringLiteral("Ereignisse"), QStringLiteral("Chroniklevel"), QString::number(v.level));
        for (const auto& a : v.arten)
            f.setValue(QStringLiteral("Ereignisarten"), QString::number(a.first), Wahrheit::flagtext(a.second));
        mehrzeilig_schreiben(f, QStringLiteral("Chroniktitel"), v.titel);
        f.setValue(Zeilen, QStringLiteral("Kopfzeile"), v.kopfzeile);
        f.setValue(Zeilen, QStringLiteral("Fusszeile"), v.fusszeile);
        f.setValue(QStringLiteral("Orte"), QStringLiteral("Alle"), v.alleOrte ? QStringLiteral("1") : QStringLiteral("0"));
        f.setValue(Zeilen, QStringLiteral("Texte"), begleit);
    });
    if (!geschrieben)
        return false;
    // Introduction, closing text, notes: vorlage_laden reads them by position, so the order must
    // match its array. The blank added to the notes is trimmed off there.
    return Modul::vorlage_ablegen(begleit, Modul::vorlagentext(v.einleitung) + Modul::vorlagentext(v.schluss) +
                                               Modul::vorlagentext(v.anmerkungen + u' '));
}

// Walks the places and kinds the caller passes, not those in the file, so stored entries for
// others are ignored and the result keeps the caller's order.
Vorlage vorlage_laden(const QString& datei, const std::vector<int>& arten, const std::vector<qint64>& orte)
{
    Vorlage v;
    // The template read once.
    const ini::IniFile f = INI::ini_inhalt(datei);
    // Filled once, so that each place needs only a hash lookup; both sides are case-folded, so the
    // letter case of the keys does not matter.
    QHash<QString, QString> wahl;
    for (const auto& [schluessel, wert] : f.entries(QStringLiteral("Ortswahl")))
        wahl.insert(schluessel.toCaseFolded(), wert);
    for (qint64 o : orte)
        if (wahl.value(ortsschluessel(o).toCaseFolded(), QStringLiteral("0")) == QStringLiteral("1"))
            v.orte.push_back(o);
    v.datenbank = INI::ini_wert(f, QStringLiteral("Datenbank"), QStringLiteral("Datei"), QString());
    // A level outside 0 to 5 is pulled to the nearer end: a stored 9 becomes 5. A missing key
    // gives 0.
    v.level = std::clamp(
        Modul::ganzzahl(INI::ini_wert(f, QStringLiteral("Ereignisse"), QStringLiteral("Chroniklevel"), QStringLiteral("0"))), 0,
        5);
    for (int a : arten)
        v.arten.emplace_back(a, Wahrheit::ist_wahr(INI::ini_wert(f, QStringLiteral("Ereignisarten"), QString::number(a),
                                                                 Wahrheit::flagtext(false))));
    v.titel = mehrzeilig_lesen(f, QStringLiteral("Chroniktitel"));
    v.kopfzeile = INI::ini_wert(f, Zeilen, QStringLiteral("Kopfzeile"), QString());
    v.fusszeile = INI::ini_wert(f, Zeilen, QStringLiteral("Fusszeile"), QString());
    // A template without this key counts as having all places wanted.
    v.alleOrte = Modul::ganzzahl(INI::ini_wert(f, QStringLiteral("Orte"), QStringLiteral("Alle"), QStringLiteral("1"))) != 0;
    const QString begleit = INI::ini_wert(f, Zeilen, QStringLiteral("Texte"), QString());
    if (!begleit.isEmpty()) {
        QFile texte_datei(begleit);
        // a file the database engine holds is not opened beside it
        if (!sys::gehalten(begleit) && texte_datei.open(QIODevice::ReadOnly)) {
            Modul::Vorlagenleser l(texte_datei.readAll());
            QString* texte[] = {&v.einleitung, &v.schluss, &v.anmerkungen};
            // If the companion holds fewer than three texts, the remaining ones stay empty, as all
            // three do when it cannot be opened.
            for (QString* t : texte)
                if (auto w = l.naechster())
                    *t = *w;
            v.anmerkungen = v.anmerkungen.trimmed();
        }
    }
    return v;
}

}  // namespace Ortschronik
