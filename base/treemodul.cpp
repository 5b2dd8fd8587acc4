/*
 * Keeps the parent hierarchy of a record table as a tree, fills it, moves nodes while writing the
 * parent column, and stores it as text lines. Nodes sit in one vector and a node's id is its index
 * there, so child lists, roots, key lookup and highlight hold ids. A key carries the record
 * number: the fill builds it with Schluessel, and Satznummer reads it back to find children and to
 * write parents. The highlight must be set before a move; a completed move puts it on the moved
 * node. Adding a node can reallocate the vector, so no node reference may be kept across an add.
 */
#include "treemodul.h"

#include "benutzer.h"
#include "sprachemodul.h"

#include "saetze/referenzbank.h"
#include "saetze/satz.h"

#include "sys/cp1252.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace Treemodul {

QString Schluessel(qint64 satz)
{
    return u' ' + QString::number(satz) + u'S';
}

qint64 Satznummer(const QString& key)
{
    // " 17S" gives i = 1 and e = 3, so "17" is converted.
    int i = 0;
    while (i < key.size() && key[i] == u' ')
        ++i;
    int e = i;
    if (e < key.size() && (key[e] == u'-' || key[e] == u'+'))
        ++e;
    while (e < key.size() && key[e].isDigit())
        ++e;
    // Without digits, or with a number too large for 64 bits, the conversion yields 0, which
    // callers treat as no record.
    return key.mid(i, e - i).toLongLong();
}

// ---- The tree ---------------------------------------------------------------------------------------

int Baum::hinzufuegen(int eltern, const QString& key, const QString& text, int image)
{
    Knoten k;
    k.key = key;
    k.text = text;
    k.image = k.selectedImage = image;
    // A dead or unknown parent puts the node at the top level, so it stays reachable from the
    // roots.
    k.eltern = gueltig(eltern) ? eltern : -1;
    // Taken before the push, the old size is the index the new node gets.
    const int id = umfang();
    m_knoten.push_back(std::move(k));
    if (m_knoten.back().eltern >= 0)
        m_knoten[size_t(m_knoten.back().eltern)].kinder.push_back(id);
    else
        m_wurzeln.push_back(id);
    // The first node of a key is the one found.
    if (!m_schluessel.contains(key))
        m_schluessel.insert(key, id);
    ++m_anzahl;
    return id;
}

void Baum::leeren()
{
    // Ids start at 0 again afterwards, so ids kept from before the call must be dropped.
    m_knoten.clear();
    m_wurzeln.clear();
    m_schluessel.clear();
    m_anzahl = 0;
    hervorgehoben = -1;
}

int Baum::suchen(const QString& key) const
{
    const auto it = m_schluessel.constFind(key);
    return it == m_schluessel.constEnd() || !gueltig(*it) ? -1 : *it;
}

int Baum::tiefe(int id) const
{
    int t = 0;
    for (int e = knoten(id).eltern; e >= 0; e = knoten(e).eltern)
        ++t;
    return t;
}

bool Baum::im_teilbaum(int id, int oben) const
{
    // The walk starts at id itself, which is why a node counts as part of its own subtree; an id
    // of -1 gives false.
    for (int k = id; k >= 0; k = knoten(k).eltern)
        if (k == oben)
            return true;
    return false;
}

void Baum::entfernen(int id)
{
    if (!gueltig(id))
        return;
    std::vector<int>& geschwister = knoten(id).eltern >= 0 ? knoten(knoten(id).eltern).kinder : m_wurzeln;
    geschwister.erase(std::remove(geschwister.begin(), geschwister.end(), id), geschwister.end());
    // An explicit stack replaces recursion, so a deep subtree costs no call depth. The slots are
    // only marked dead, never erased, because erasing would shift the ids of later nodes.
    std::vector<int> weg{id};
    while (!weg.empty()) {
        const int k = weg.back();
        weg.pop_back();
        Knoten& n = knoten(k);
        n.lebt = false;
        --m_anzahl;
        if (hervorgehoben == k)
            hervorgehoben = -1;
        // With a duplicate key the entry may belong to another node; it goes only if it points at
        // this one.
        if (m_schluessel.value(n.key, -1) == k)
            m_schluessel.remove(n.key);
        // The children are copied to the stack before their list is cleared, otherwise the subtree
        // would stay alive but unreachable.
        weg.insert(weg.end(), n.kinder.begin(), n.kinder.end());
        n.kinder.clear();
    }
}

bool Baum::umhaengen(int id, int eltern)
{
    // The new parent is looked for inside id's subtree, which also refuses hanging a node under
    // itself. Checking before the first change leaves the tree whole on failure.
    if (!gueltig(id) || (eltern >= 0 && (!gueltig(eltern) || im_teilbaum(eltern, id))))
        return false;
    // The id leaves its old list before it is appended to the new one, so moving it to its present
    // parent just makes it the last child.
    std::vector<int>& alt = knoten(id).eltern >= 0 ? knoten(knoten(id).eltern).kinder : m_wurzeln;
    alt.erase(std::remove(alt.begin(), alt.end(), id), alt.end());
    knoten(id).eltern = eltern;
    (eltern >= 0 ? knoten(eltern).kinder : m_wurzeln).push_back(id);
    return true;
}

// ---- Tables ------------------------------------------------------------------------------------------

const Katalogtabelle* Katalogtabelle_fuer(const QString& name)
{
    // Static, so the returned pointers stay valid for the rest of the run and callers do not free
    // them.
    static const Katalogtabelle ort{QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("OberOrt")};
    static const Katalogtabelle namen{QStringLiteral("Namen"), QStringLiteral("Namen"), QStringLiteral("Obername")};
    static const Katalogtabelle referenz{QStringLiteral("Referenz"), QStringLiteral("Name"), QStringLiteral("Oberreferenz")};
    static const Katalogtabelle dokument{QStringLiteral("Dokument"), QStringLiteral("Listentext"), QStringLiteral("Oberdoc")};
    static const Katalogtabelle stichwort{QStringLiteral("Stichwort"), QStringLiteral("Stichwort"),
                                          QStringLiteral("OberStichwort")};
    static const std::pair<const char*, const Katalogtabelle*> namen_[] = {
        {"Orteform", &ort},
        {"Auswahl", &ort},
        {"Ort", &ort},
        {"Namenform", &namen},
        {"Namen", &namen},
        {"Notizenform", &referenz},
        {"Referenz", &referenz},
        {"Dokumentenform", &dokument},
        {"Dokument", &dokument},
        {"Stichwortform", &stichwort},
        {"Stichwort", &stichwort},
    };
    for (const auto& [n, t] : namen_)
        if (name == QLatin1String(n))
            return t;
    return nullptr;
}

// ---- Fill ----------------------------------------------------------------------------------------------

void katalogbaum_fuellen(Baum& baum, db::Database& kd, const Katalogtabelle& t, int satzzahl,
                         const std::function<void(int)>& fortschritt)
{
    baum.leeren();
    struct Zeile {
        qint64 satz;
        QString text;
    };
    // The children of each parent number, in text order; the table is read once.
    std::unordered_map<qint64, std::vector<Zeile>> kinder;
    // Rows without a parent value are left out; top-level records hold 0. Counter breaks ties
    // between equal texts, so the order is the same on each fill.
    const QString sql = QStringLiteral("SELECT Counter, %1, %2 FROM %3 WHERE %2 IS NOT NULL ORDER BY %1, Counter")
                            .arg(t.textspalte, t.elternspalte, t.tabelle);
    kd.openDynaset(sql, {}, {QStringLiteral("Counter"), t.textspalte, t.elternspalte},
                   [&kinder](qint64 position, const std::vector<db::Value>& z) {
                       // Row 0 starts a new collection, so rows gathered by an earlier pass cannot
                       // appear twice.
                       if (position == 0)
                           kinder.clear();
                       kinder[z[2].toInt()].push_back(Zeile{z[0].toInt(), z[1].text()});
                   });
    const auto oben = kinder.find(0);
    int zeilen_oben = 0;
    if (oben != kinder.end())
        for (const Zeile& z : oben->second) {
            // The limit is tested before each add, here and below, so the tree never exceeds
            // Hoechstknoten.
            if (baum.anzahl() >= Hoechstknoten)
                break;
            baum.hinzufuegen(-1, Schluessel(z.satz), z.text, Bild_blatt);
            ++zeilen_oben;
        }
    int besucht = 0;
    // The growing node vector serves as the queue: umfang() is read anew on each round. With roots
    // 0 and 1, a child of 0 gets id 2 and is visited after root 1, hence breadth first.
    for (int id = 0; id < baum.umfang() && baum.anzahl() < Hoechstknoten; ++id) {
        const qint64 n = Satznummer(baum.knoten(id).key);
        // Parent number 0 stands for the top level. Without this skip a record numbered 0 would
        // get all top-level rows again as its children.
        if (n == 0)
            continue;
        ++besucht;
        const auto it = kinder.find(n);
        if (it != kinder.end() && !it->second.empty()) {
            baum.knoten(id).image = baum.knoten(id).selectedImage = Bild_zu;
            for (const Zeile& z : it->second) {
                if (baum.anzahl() >= Hoechstknoten)
                    break;
                baum.hinzufuegen(id, Schluessel(z.satz), z.text, Bild_blatt);
            }
        }
        // Top-level rows count once when added and once when visited, the others only when
        // visited. With 10 records, 4 of them at the top, the last call gives 50 * 14 / 10 = 70;
        // min() caps the value if satzzahl is too small.
        if (fortschritt && satzzahl > 0)
            fortschritt(std::min(100, int(50LL * (zeilen_oben + besucht) / satzzahl)));
    }
}

void oberbegriff_setzen(db::Database& kd, const Katalogtabelle& t, qint64 satz, qint64 eltern, bool referenzbank)
{
    if (referenzbank)
        Saetze::Referenzbank::oberbegriff_setzen(kd, t.tabelle, t.elternspalte, satz, eltern);
    else
        Saetze::Satz::oberbegriff_setzen(kd, t.tabelle, t.elternspalte, satz, eltern);
}

Verschiebung knoten_verschieben(Baum& baum, db::Database& kd, const Katalogtabelle& t, int taste, int knoten, qint64 gezeigt,
                                bool referenzbank)
{
    if (!baum.gueltig(knoten) || !baum.gueltig(baum.hervorgehoben))
        return Verschiebung::Nichts;
    const int ziel = baum.hervorgehoben;
    // Has to run before umhaengen: a count of 1 means the node about to leave is the only child,
    // so its parent turns into a leaf.
    const auto blatt_wenn_einzig = [&baum](int eltern) {
        if (eltern >= 0 && baum.knoten(eltern).kinder.size() == 1)
            baum.knoten(eltern).image = baum.knoten(eltern).selectedImage = Bild_blatt;
    };
    // Keys are compared, not ids, so two nodes of the same record count as the same node.
    const bool selbst = baum.knoten(ziel).key == baum.knoten(knoten).key;
    if (taste == 2 && selbst) {
        // The row written is that of gezeigt, while the tree moves knoten, so both must stand for
        // the same record. An exception from the write leaves the tree unmoved.
        oberbegriff_setzen(kd, t, gezeigt, 0, referenzbank);
        blatt_wenn_einzig(baum.knoten(knoten).eltern);
        // The node goes to the top with its sub-nodes, which keep their parent.
        baum.umhaengen(knoten, -1);
        if (baum.knoten(knoten).kinder.empty())
            baum.knoten(knoten).image = baum.knoten(knoten).selectedImage = Bild_blatt;
        baum.hervorgehoben = knoten;
        return Verschiebung::Nach_oben;
    }
    if (selbst)
        return Verschiebung::Nichts;
    // A cycle is refused before anything changes.
    if (baum.im_teilbaum(ziel, knoten)) {
        // With the highlight gone, another attempt returns Nichts until a new target is set.
        baum.hervorgehoben = -1;
        return Verschiebung::Zyklus;
    }
    blatt_wenn_einzig(baum.knoten(knoten).eltern);
    baum.umhaengen(knoten, ziel);
    baum.knoten(ziel).image = baum.knoten(ziel).selectedImage = Bild_offen;
    baum.hervorgehoben = knoten;
    oberbegriff_setzen(kd, t, Satznummer(baum.knoten(knoten).key), Satznummer(baum.knoten(ziel).key), referenzbank);
    return Verschiebung::Verschoben;
}

bool Rechtsklick_bestaetigen(const Baum& baum, int knoten, const QString& titel)
{
    // The cases follow knoten_verschieben for a right click. Where that would move nothing, no
    // question appears and true lets the move run and report its own result.
    if (!baum.gueltig(knoten) || !baum.gueltig(baum.hervorgehoben))
        return true;
    const Knoten& k = baum.knoten(knoten);
    const Knoten& ziel = baum.knoten(baum.hervorgehoben);
    // Both texts go into one arg() call, so a "%2" inside the first node's text is not taken for a
    // placeholder.
    QString frage;
    if (ziel.key == k.key)
        frage = Sprachemodul::T(1625).arg(k.text);
    else if (!baum.im_teilbaum(baum.hervorgehoben, knoten))
        frage = Sprachemodul::T(1626).arg(k.text, ziel.text);
    else
        return true;  // refused by the move itself
    return Benutzer::fragen(frage, Benutzer::JaNein, Benutzer::Fragezeichen, titel, 2) == Benutzer::ErgJa;
}

// ---- Tree text file ---------------------------------------------------------------------------------

namespace {

QString wahr(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// TAB, CR and LF would break the line's fields: they become blanks.
QString feld(QString s)
{
    for (QChar& c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}

void schreiben(const Baum& baum, int id, int ebene, QByteArray& aus)
{
    // A node is written before its children, the order baum_laden relies on to find each parent
    // already added.
    aus += cp1252::encode(knotenzeile_bilden(ebene, baum.knoten(id)));
    aus += "\r\n";
    for (int k : baum.knoten(id).kinder)
        schreiben(baum, k, ebene + 1, aus);
}

// The leading whole number of a field within [unten, oben]; empty gives 0; false when the field
// does not begin with a number or it is out of range.
bool zahl(const QString& f, qint64 unten, qint64 oben, qint64& wert)
{
    const QString s = f.trimmed();
    if (s.isEmpty()) {
        wert = 0;
        return true;
    }
    // Text after the digits is ignored: "12abc" gives 12, while "abc" or a lone "-" is refused.
    int e = 0;
    if (e < s.size() && (s[e] == u'-' || s[e] == u'+'))
        ++e;
    const int ziffern = e;
    while (e < s.size() && s[e].isDigit())
        ++e;
    if (e == ziffern)
        return false;
    // ok turns false when the digits overflow 64 bits. wert may be set even if the result is
    // false, so callers must test the result first.
    bool ok = false;
    wert = s.left(e).toLongLong(&ok);
    return ok && wert >= unten && wert <= oben;
}

bool flagge(const QString& f, bool& wert)
{
    // Only these exact spellings count, the ones wahr() writes; "true" or an empty field makes the
    // line malformed.
    if (f == QLatin1String("True"))
        wert = true;
    else if (f == QLatin1String("False"))
        wert = false;
    else
        return false;
    return true;
}

}  // namespace

QString knotenzeile_bilden(int ebene, const Knoten& k)
{
    // Image 0 is written as an empty field, which zahl() reads back as 0.
    const auto bild = [](int b) { return b == 0 ? QString() : QString::number(b); };
    // The order of the twelve fields is the file format: baum_laden picks them by index. The level
    // becomes dots, so level 2 starts with "..".
    return QStringList{QString(ebene, u'.'),
                       feld(k.key),
                       feld(k.text),
                       bild(k.image),
                       bild(k.selectedImage),
                       QString::number(k.foreColor),
                       QString::number(k.backColor),
                       wahr(k.bold),
                       feld(k.tag),
                       wahr(k.checked),
                       wahr(k.expanded),
                       wahr(k.sorted)}
        .join(u'\t');
}

void baum_speichern(const Baum& baum, const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::Error{db::ErrReadOnly, f.errorString()};
    QByteArray aus;
    // The depth is the node's place in the tree, so a text holding "\" cannot shift it.
    for (int id : baum.wurzeln())
        schreiben(baum, id, 0, aus);
    f.write(aus);
}

Ladeergebnis baum_laden(Baum& baum, const QString& pfad)
{
    Ladeergebnis e;
    QFile f(pfad);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return e;
    e.gefunden = true;
    // Emptied only after the file is open, so a failed open keeps the old nodes.
    baum.leeren();
    const QString alles = cp1252::decode(f.readAll());
    // The parent for each depth: the last node added at the depth above.
    std::vector<int> letzte;
    for (QString zeile : alles.split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        const QStringList f = zeile.split(u'\t');
        bool gut = f.size() >= 12;
        const int tiefe = gut ? int(f[0].size()) : 0;
        // letzte holds the path to the last added node. With two entries a line may have 0, 1 or 2
        // dots; the first node must have none, as no parent exists yet.
        gut = gut && tiefe <= int(letzte.size()) && std::all_of(f[0].begin(), f[0].end(), [](QChar c) { return c == u'.'; });
        qint64 bild = 0, auswahl = 0, vorne = 0, hinten = 0;
        bool fett = false, haken = false, offen = false, sortiert = false;
        // The checks stop at the first failure, so a line with too few fields is never read past
        // its end.
        gut = gut && zahl(f[3], -32768, 32767, bild) && zahl(f[4], -32768, 32767, auswahl) &&
              zahl(f[5], INT32_MIN, INT32_MAX, vorne) && zahl(f[6], INT32_MIN, INT32_MAX, hinten) && flagge(f[7], fett) &&
              flagge(f[9], haken) && flagge(f[10], offen) && flagge(f[11], sortiert);
        if (!gut) {
            ++e.uebersprungen;
            continue;
        }
        const int id = baum.hinzufuegen(tiefe == 0 ? -1 : letzte[size_t(tiefe - 1)], f[1], f[2], int(bild));
        // The reference is taken after the add, which may have moved the nodes.
        Knoten& k = baum.knoten(id);
        k.selectedImage = int(auswahl);
        k.foreColor = qint32(vorne);
        k.backColor = qint32(hinten);
        k.bold = fett;
        k.tag = f[8];
        k.checked = haken;
        k.expanded = offen;
        k.sorted = sortiert;
        // Cuts the path back to this node's parent. With ids {5, 6, 7} and a line of one dot, the
        // parent is 5; the path shrinks to {5} and becomes {5, 8} with new id 8.
        letzte.resize(size_t(tiefe));
        letzte.push_back(id);
        ++e.zeilen;
    }
    return e;
}

}  // namespace Treemodul
