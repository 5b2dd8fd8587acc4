/*
 * Builds the tree of available checks from numbered texts, runs the ticked ones and collects their
 * findings in a result tree that can be saved and loaded. String keys tie the parts together: a
 * finding's key holds its check, record and kind, and serves to hide the finding in an INI file
 * and to find the window that shows the record. Pruefungen_ausfuehren announces title and check,
 * the check function reports through Bericht::melden, and the announced nodes are added only with
 * the first visible finding. Detail texts lie in a shared list beside the tree, matched by node
 * position.
 */
#include "pruefbericht.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/treemodul.h"

#include "ini/ini.h"

#include <QFile>
#include <QHash>

namespace Pruefung {

// The leading blank is part of every key: 7701 gives " 7701". Fundschluessel_lesen counts on it.
QString Nummerntext(qint64 n)
{
    return u' ' + QString::number(n);
}

// Leading blanks go and runs shrink to one, so "  Anna   Maria " becomes "Anna Maria". At most one
// blank can remain at the end, hence the single chop.
QString Kompaktname(const QString& listname)
{
    // Blanks only: a tab or a line break in a name stays what it is.
    QString s;
    s.reserve(listname.size());
    for (const QChar c : listname)
        if (c != u' ' || (!s.isEmpty() && !s.endsWith(u' ')))
            s += c;
    if (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString Personenname(const QString& listname, const QString& vnamen, const QString& nnamen)
{
    // The list name as it stands, unless its name block lost part of a name to its widths.
    const QString namen = Kompaktname(nnamen + u' ' + vnamen);
    // The first 50 characters are the name block. If a word of surname or first names is missing
    // there, the full names replace the block and the rest from character 51 on is kept.
    const QString block = listname.left(50);
    bool ganz = true;
    for (const QString& wort : namen.split(u' ', Qt::SkipEmptyParts))
        ganz = ganz && block.contains(wort);
    if (ganz)
        return Kompaktname(listname);
    return Kompaktname(namen + u' ' + listname.mid(50));
}

QString Titelschluessel(int basis)
{
    return Nummerntext(basis) + QStringLiteral("Titel");
}
QString Pruefschluessel(int nummer)
{
    return Nummerntext(nummer) + QStringLiteral("Pruefen");
}

// Check 7701, record 123 and kind B give " 7701Pruefen  123B ". Changing this layout breaks
// Fundschluessel_lesen and the entries already in the INI file.
QString Fundschluessel(const QString& pruefschluessel, qint64 satz, QChar art)
{
    return pruefschluessel + u' ' + Nummerntext(satz) + art + u' ';
}

Fundziel Fundschluessel_lesen(const QString& schluessel)
{
    Fundziel z;
    // The number from the 14th character on, read up to the first character that is no digit.
    qsizetype i = 13;
    while (i < schluessel.size() && schluessel[i] == u' ')
        ++i;
    // The bound keeps the product within 64 bits: a value below 2^58 times ten plus a digit still
    // fits. Further digits are left unread.
    while (i < schluessel.size() && schluessel[i].isDigit() && z.satz < (qint64(1) << 58))
        z.satz = z.satz * 10 + schluessel[i++].digitValue();
    // The last two characters are the kind and the closing blank, so "B " gives "B".
    z.art = schluessel.right(2).remove(u' ');
    return z;
}

QString Ignorierdatei(const QString& ordner, const QString& datei)
{
    QString name = datei;
    // Only the last extension is replaced: "a.b.mdb" becomes "a.b.INI". A name whose only dot is
    // its first character stays whole.
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt > 0)
        name.truncate(punkt);
    QString o = ordner;
    while (o.endsWith(u'/') || o.endsWith(u'\\'))
        o.chop(1);
    return o + u'/' + name + QStringLiteral(".INI");
}

// ---- check tree ----

std::vector<Pruefknoten> Pruefbaum_bauen(const std::function<QString(int)>& text)
{
    std::vector<Pruefknoten> baum;
    QHash<QString, int> titel;
    int basis = 7700;
    for (int n = 7700; n <= 7899;) {
        const QString t = text(n);
        if (t.startsWith(QStringLiteral("???"))) {
            // Goes to the next block of ten, which may lie behind n. If group 7700 runs to 7712
            // and 7713 is missing, n returns to 7710; 7710 to 7712 find no title for that base and
            // are skipped, and 7713 then leads on to 7720. The loop ends because basis grows each
            // time.
            basis += 10;
            n = basis;
            continue;
        }
        if (t.startsWith(QStringLiteral("-----"))) {
            Pruefknoten k;
            k.schluessel = Titelschluessel(basis);
            k.text = QString(t).remove(u'-');
            k.bild = 4;
            // The index is taken before push_back and is therefore the title's own position, which
            // its checks store as eltern.
            titel.insert(k.schluessel, int(baum.size()));
            baum.push_back(k);
        } else if (auto it = titel.constFind(Titelschluessel(basis)); it != titel.constEnd()) {
            Pruefknoten k;
            k.schluessel = Pruefschluessel(n);
            k.text = t;
            k.eltern = *it;
            k.bild = 3;
            baum.push_back(k);
        }
        ++n;
    }
    return baum;
}

// A title passes its tick on to its checks. Ticking a check also ticks its title, because
// Pruefungen_ausfuehren announces ticked titles only; unticking a check leaves the title as it is.
void Pruefbaum_ankreuzen(std::vector<Pruefknoten>& baum, int index, bool an)
{
    if (index < 0 || index >= int(baum.size()))
        return;
    baum[index].angekreuzt = an;
    bool hatKinder = false;
    for (Pruefknoten& k : baum)
        if (k.eltern == index) {
            k.angekreuzt = an;
            hatKinder = true;
        }
    if (!hatKinder && an && baum[index].eltern >= 0)
        baum[baum[index].eltern].angekreuzt = true;
}

// ---- result tree ----

int Ergebnisbaum::finden(const QString& schluessel) const
{
    for (size_t i = 0; i < knoten.size(); ++i)
        if (knoten[i].schluessel == schluessel)
            return int(i);
    return -1;
}

int Ergebnisbaum::kinder(int index) const
{
    int n = 0;
    for (const Ergebnisknoten& k : knoten)
        n += k.eltern == index ? 1 : 0;
    return n;
}

std::vector<QString>& Fehlerdetail()
{
    static std::vector<QString> liste;
    return liste;
}

// Positions count from 1, node index plus one; 0 or a position beyond the list gives an empty
// text.
QString Fehlerdetail_holen(int position)
{
    const auto& l = Fehlerdetail();
    return position > 0 && position < int(l.size()) ? l[size_t(position)] : QString();
}

bool Ergebnis_speichern(const QString& datei, const Ergebnisbaum& baum)
{
    Treemodul::Baum t;
    std::vector<int> ids;
    ids.reserve(baum.knoten.size());
    for (const Ergebnisknoten& k : baum.knoten) {
        // ids maps node index to tree id, so a parent must stand before its children; otherwise
        // the node is saved at the top level.
        const int eltern = k.eltern >= 0 && k.eltern < int(ids.size()) ? ids[size_t(k.eltern)] : -1;
        const int id = t.hinzufuegen(eltern, k.schluessel, k.text, k.bild);
        t.knoten(id).selectedImage = k.bild;
        t.knoten(id).expanded = k.offen;
        ids.push_back(id);
    }
    try {
        Treemodul::baum_speichern(t, datei);
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

bool Ergebnis_laden(const QString& datei, Ergebnisbaum& baum)
{
    // Emptied first, so a failed load leaves an empty tree and not the previous result.
    baum.leeren();
    Treemodul::Baum t;
    if (!Treemodul::baum_laden(t, datei).gefunden)
        return false;
    // The file lists a parent before its children, so the ids run in the order of the nodes.
    for (int id = 0; id < t.umfang(); ++id) {
        const Treemodul::Knoten& k = t.knoten(id);
        baum.knoten.push_back(Ergebnisknoten{k.key, k.text, k.eltern, k.image, k.expanded});
    }
    return true;
}

QString Ergebnisdatei()
{
    return Programm::pfad(QStringLiteral("ergebnis.dat"));
}

// The letter at the end of the key chooses the window. Title and check keys, other letters and a
// record number of 0 give no target.
std::optional<Sprungziel> Sprungziel_fuer(const QString& schluessel)
{
    const Fundziel z = Fundschluessel_lesen(schluessel);
    if (z.satz <= 0)
        return std::nullopt;
    if (z.art == QLatin1String("B"))
        return Sprungziel{QStringLiteral("Bilderform"), 1, z.satz};
    if (z.art == QLatin1String("D"))
        return Sprungziel{QStringLiteral("Datenblattform"), 1, z.satz};
    if (z.art == QLatin1String("E"))
        return Sprungziel{QStringLiteral("EreignisseForm"), 1, z.satz};
    if (z.art == QLatin1String("S"))
        return Sprungziel{QStringLiteral("Freier_Stammbaum"), 0, z.satz};
    return std::nullopt;
}

// ---- reporting ----

Bericht::Bericht(Ergebnisbaum& baum, std::vector<Pruefknoten> pruefbaum, const QString& ignorierdatei, bool alle)
    : m_baum(baum), m_pruefbaum(std::move(pruefbaum)), m_alle(alle)
{
    // The file does not change while the checks run: it is read once.
    if (!alle)
        m_ignoriert = std::make_unique<ini::IniFile>(ini::IniFile::load(ini::resolveFile(ignorierdatei)));
}

// Defined here, where ini/ini.h makes IniFile a complete type, as unique_ptr needs to delete it.
Bericht::~Bericht() = default;

// The section is the current check's key, so aktuelle_pruefung must be set before. A missing
// entry, "0" or text that is no number leaves the finding visible.
bool Bericht::verborgen(const QString& fundschluessel) const
{
    if (m_alle || !m_ignoriert)
        return false;
    const auto w = m_ignoriert->value(aktuelle_pruefung.trimmed(), fundschluessel.trimmed());
    return w && w->trimmed().toLongLong() != 0;
}

QString Bericht::pruefbaumtext(const QString& schluessel) const
{
    for (const Pruefknoten& k : m_pruefbaum)
        if (k.schluessel == schluessel)
            return k.text;
    return QString();
}

// The title goes in before the check, which looks it up as its parent. Clearing both keys makes
// each node appear once, while letzter_titel stays for further checks of the group.
void Bericht::Ausgabe_fehlertitel()
{
    if (!anstehender_titel.isEmpty()) {
        m_baum.knoten.push_back({anstehender_titel, pruefbaumtext(anstehender_titel), -1, 4, false});
        letzter_titel = anstehender_titel;
        anstehender_titel.clear();
    }
    if (!anstehende_pruefung.isEmpty()) {
        m_baum.knoten.push_back(
            {anstehende_pruefung, pruefbaumtext(anstehende_pruefung), m_baum.finden(letzter_titel), 4, false});
        anstehende_pruefung.clear();
    }
}

bool Bericht::melden(QChar art, qint64 satz, const QString& text, int bild, const QString& detail)
{
    aktueller_fund = Fundschluessel(aktuelle_pruefung, satz, art);
    // A hidden finding leaves before the pending nodes are added, so a check with nothing but
    // hidden findings does not show up in the tree.
    if (verborgen(aktueller_fund))
        return false;
    Ausgabe_fehlertitel();
    // The check node is the last one added with the check key.
    int eltern = m_pruefknoten >= 0 && m_pruefknoten < int(m_baum.knoten.size()) &&
                         m_baum.knoten[size_t(m_pruefknoten)].schluessel == aktuelle_pruefung
                     ? m_pruefknoten
                     : -1;
    // Runs only if the remembered index no longer points to the current check's node; searching
    // from the end finds the newest one.
    for (int i = int(m_baum.knoten.size()) - 1; i >= 0 && eltern < 0; --i)
        if (m_baum.knoten[size_t(i)].schluessel == aktuelle_pruefung)
            eltern = m_pruefknoten = i;
    m_baum.knoten.push_back({aktueller_fund, text, eltern, bild, false});
    auto& d = Fehlerdetail();
    // The fifth node, index 4, makes the list 6 long and puts its detail in slot 5. The resize
    // also gives title and check nodes their empty entries.
    d.resize(m_baum.knoten.size() + 1);
    d[m_baum.knoten.size()] = detail;
    return true;
}

namespace {

// Bases whose title nodes are announced in the result. A new group in the texts needs its base
// here as well, or its title is passed over.
const int Gruppentitel[] = {7700, 7750, 7770, 7800, 7830, 7860};

}  // namespace

const Pruefungseintrag* Pruefung_suchen(const QString& schluessel)
{
    const QString k = QString(schluessel).remove(u' ');
    for (const Pruefungseintrag& e : Pruefungstabelle())
        if (k == QString::number(e.nummer) + QStringLiteral("Pruefen"))
            return &e;
    return nullptr;
}

// Returns the number of checks run, not of findings. Old results and pending keys are cleared
// first so that nothing from an earlier run is carried over.
int Pruefungen_ausfuehren(db::Database& db, Bericht& b)
{
    b.baum().leeren();
    Fehlerdetail().clear();
    b.anstehender_titel.clear();
    b.anstehende_pruefung.clear();
    int gelaufen = 0;
    for (size_t i = 0; i < b.pruefbaum().size(); ++i) {
        const Pruefknoten& k = b.pruefbaum()[i];
        // Called for unticked nodes too, before the tick is tested.
        b.knoten_bearbeiten(int(i));
        if (!k.angekreuzt)
            continue;
        const QString ohne = QString(k.schluessel).remove(u' ');
        bool titel = false;
        for (int g : Gruppentitel)
            titel = titel || ohne == QString::number(g) + QStringLiteral("Titel");
        if (titel) {
            b.anstehender_titel = k.schluessel;
        } else if (const Pruefungseintrag* e = Pruefung_suchen(k.schluessel)) {
            // Must be set before the function runs, since its first visible finding adds the check
            // node from this key.
            b.anstehende_pruefung = k.schluessel;
            e->funktion(db, b);
            ++gelaufen;
        }
    }
    return gelaufen;
}

bool Fund_verborgen(const QString& ignorierdatei, const QString& abschnitt, const QString& schluessel)
{
    return INI::ini_lesen(ignorierdatei, abschnitt.trimmed(), schluessel.trimmed(), QStringLiteral("0")).toLongLong() != 0;
}

// Showing a finding again writes "0" and keeps the entry. A Bericht that already exists has its
// own copy of the file and does not notice the change.
void Fund_verbergen(const QString& ignorierdatei, const QString& abschnitt, const QString& schluessel, bool an)
{
    INI::ini_schreiben(ignorierdatei, abschnitt.trimmed(), schluessel.trimmed(), an ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace Pruefung
