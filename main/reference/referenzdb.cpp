/*
 * Does the windowless work on the four reference databases. A Bankart names the table and its
 * columns, and the functions here tidy the text they are given before handing it with the bank to
 * the Saetze layer, which runs the SQL. Copies of places and notes share kette, which walks up the
 * parents inside one transaction and gets the kind's own way to create or refresh a record as two
 * callables. Names take another path through ZIVIR1::Namen_kopieren, and addresses have no chain
 * to walk. Database errors mostly pass to the caller; the readers that replace an error by an
 * empty result catch it themselves.
 */
#include "referenzdb.h"

#include "main/core/verknuepfung_auswahl.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/referenzbank.h"
#include "base/schema_begleit.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace Referenzdb {

namespace {

db::Value jetzt()
{
    return db::Value(db::toSerial(QDateTime::currentDateTime()));
}

// Strips blanks at the end and nothing else; leading blanks, tabs and line ends stay. Callers add
// one blank afterwards, so a caption "Markt   " is stored as "Markt " however often it is saved.
QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Only a file name, and only when that file lies in the program folder.
QString im_programmordner(const QString& name)
{
    // The folder part is cut off before the program folder is put in front, so "daten/notiz.mdb"
    // is looked up as "notiz.mdb".
    const QString datei = QFileInfo(sys::toSlashes(textzahl::trim(name))).fileName();
    // "." and ".." come through fileName() unchanged and would name a folder, so they are turned
    // away with the empty name.
    if (datei.isEmpty() || datei == QLatin1String(".") || datei == QLatin1String(".."))
        return {};
    const QString pfad = Programm::pfad(datei);
    return QFileInfo(sys::toSlashes(pfad)).isFile() ? pfad : QString();
}

// Whether kandidat lies on the parent chain of start in the family table (start included).
bool in_der_kette(db::Database& kd, Saetze::Referenzbank::Art art, qint64 start, qint64 kandidat)
{
    // The set ends the walk when the family table already holds a circle that does not contain
    // kandidat; without it the loop would not stop.
    QSet<qint64> gesehen;
    for (qint64 n = start; n != 0 && !gesehen.contains(n);) {
        if (n == kandidat)
            return true;
        gesehen.insert(n);
        n = Saetze::Referenzbank::kopie_eltern(kd, art, n);
    }
    return false;
}

// The parent-chain copy: walks from entry n up the reference's parents until a top-level entry,
// a missing entry or an entry seen before; each entry is found in the family table by its name
// (equal ignoring case), else created by `anlegen`; an existing one is refreshed by
// `auffrischen`. A family record without a parent gets the next record up the chain; an existing
// parent stays, and a link that would close a circle in the family table is left out.
Kopie kette(db::Database& bank, const Bankart& art, db::Database& kd, qint64 n,
            const std::function<qint64(const Saetze::Referenzbank::Bankeintrag& r)>& anlegen,
            const std::function<void(const Saetze::Referenzbank::Bankeintrag& r, qint64 f)>& auffrischen)
{
    namespace R = Saetze::Referenzbank;
    // Each pass deals with one entry and links the one before it, because the parent's family
    // number is known only one step later. For village 5 under district 3, pass one makes the
    // village's copy and keeps it in wartet, and pass two makes the district's copy and sets it as
    // the village's parent. The commit is reached only after the whole walk, so an error thrown on
    // the way skips it.
    Kopie k;
    db::Transaction tr(kd);
    QSet<qint64> gesehen;
    qint64 wartet = 0;
    for (qint64 w = n; w != 0;) {
        // For parents A, B, A the second A stops the walk here: both copies stay and A is linked
        // to B, but B gets no link back to A.
        if (gesehen.contains(w)) {
            k.kreis = true;
            break;
        }
        gesehen.insert(w);
        const std::optional<R::Bankeintrag> r = R::lesen(bank, art.art, w);
        // A parent number that leads to no entry ends the chain quietly; what was copied below it
        // is kept. If the chosen entry itself is missing, erster stays 0.
        if (!r)
            break;
        const QString name = r->name.text();
        const std::optional<qint64> da = R::kopie_finden(kd, art.art, name);
        qint64 f = 0;
        if (!da) {
            f = anlegen(*r);
            k.neu.push_back(f);
        } else {
            f = *da;
            auffrischen(*r, f);
        }
        // The link needs all four conditions. wartet is 0 in the first pass; wartet equals f when
        // two entries up the chain share a name and so one family record; and a parent already set
        // in the family table wins. The chain test starts at f: if f is 7 with parent 4 and wartet
        // is 4, the walk 7, 4 meets wartet, and linking 4 under 7 would close a circle.
        if (wartet != 0 && wartet != f && !in_der_kette(kd, art.art, f, wartet) && R::kopie_eltern(kd, art.art, wartet) == 0)
            R::kopie_eltern_setzen(kd, art.art, wartet, f);
        // Set in the first pass, so it names the copy of the chosen entry and not that of a
        // parent.
        if (k.erster == 0)
            k.erster = f;
        wartet = f;
        w = r->eltern.toInt();
    }
    tr.commit();
    return k;
}

std::vector<Zeile> zeilen(const std::vector<Saetze::Eintrag>& e)
{
    std::vector<Zeile> z;
    z.reserve(e.size());
    for (const Saetze::Eintrag& x : e)
        z.push_back({x.nummer, x.text});
    return z;
}

Bankart bankart(Saetze::Referenzbank::Art a, const char* schluessel)
{
    namespace R = Saetze::Referenzbank;
    return {a, R::tabelle(a), R::namenspalte(a), R::elternspalte(a), QString::fromLatin1(schluessel)};
}
}  // namespace

const Bankart& Orte()
{
    // Built at the first call and kept, so each call returns the same object. Eintrag_anlegen
    // tells the kinds apart by this address, so a Bankart has to be passed on by reference: a copy
    // of it would match none of the kinds compared there and be taken for an address.
    static const Bankart a = bankart(Saetze::Referenzbank::Art::Orte, "Orte");
    return a;
}
const Bankart& Namen()
{
    static const Bankart a = bankart(Saetze::Referenzbank::Art::Namen, "Namen");
    return a;
}
const Bankart& Notizen()
{
    static const Bankart a = bankart(Saetze::Referenzbank::Art::Notizen, "Notizen");
    return a;
}
const Bankart& Adressen()
{
    static const Bankart a = bankart(Saetze::Referenzbank::Art::Adressen, "Adressen");
    return a;
}

bool Editiermodus(const QString& schluessel, bool editon)
{
    // With the button up the ini file is not read at all. A missing key reads as "0", and any
    // value other than exactly "1" leaves editing off.
    return editon && INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), schluessel, QStringLiteral("0")) ==
                         QLatin1String("1");
}

bool Editiermodus(const Bankart& art, bool editon)
{
    return Editiermodus(art.editierschluessel, editon);
}

QString Suchmuster(const QString& text, bool praefix)
{
    QString t = text;
    if (!praefix)
        return ZIVIR1::Suchmuster_bilden(t);
    // Prefix form: " Mey " becomes "Mey*", "M*er" keeps its own star and gets no other, and empty
    // text becomes "*".
    t = textzahl::trim(t);
    if (!t.contains(u'*'))
        t += u'*';
    return t;
}

std::vector<Zeile> Liste(db::Database& bank, const Bankart& art, const QString& muster)
{
    return zeilen(Saetze::Referenzbank::liste(bank, art.art, db::userPattern(textzahl::trim(muster))));
}

qint64 Erster_Treffer(db::Database& bank, const Bankart& art, const QString& text)
{
    // The star is added after the typed text has been converted, so "Ber" looks for names
    // beginning with Ber. An error counts as no hit.
    try {
        return Saetze::Referenzbank::erster(bank, art.art, db::userPattern(textzahl::trim(text)) + u'*');
    } catch (const db::Error&) {
        return 0;
    }
}

QString Notizdatenbank_pfad()
{
    return im_programmordner(Sprachemodul::Text_holen(960));
}
QString Adressbank_pfad()
{
    return im_programmordner(SchemaBegleit::dateiname(SchemaBegleit::Datenbank::Adressen));
}

std::shared_ptr<db::Database> Bank_oeffnen(const QString& pfad)
{
    // The path functions return an empty path for a file that is not there, so that case ends here
    // without an attempt to open it.
    if (pfad.isEmpty())
        return nullptr;
    try {
        auto d = db::Database::open(pfad);
        return d && d->isOpen() ? d : nullptr;
    } catch (const db::Error&) {
        return nullptr;
    }
}

db::Value Spalte_lesen(const std::function<db::Value()>& lesen)
{
    // lesen may run twice, so it must be repeatable without side effects. Only database errors are
    // caught; the second one is dropped and the Null value below is returned.
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            return lesen();
        } catch (const db::Error&) {
        }
    }
    return {};
}

// ---- Entries ------------------------------------------------------------------------------------------

void Eintrag_anlegen(db::Database& bank, const Bankart& art, qint64 n, const QString& name)
{
    // The kind is found by comparing addresses with the four static objects. Places and notes get
    // the trimmed name, while names and addresses are handed on as typed.
    if (&art == &Orte())
        Saetze::Orte::bank_anlegen(bank, n, textzahl::trim(name), jetzt().toDouble());
    else if (&art == &Namen())
        Saetze::Referenzbank::name_anlegen(bank, n, name, jetzt().toDouble());
    else if (&art == &Notizen())
        Saetze::Notizen::bank_anlegen(bank, n, textzahl::trim(name), jetzt().toDouble());
    else
        Saetze::Referenzbank::adresse_anlegen(bank, n, name, jetzt().toDouble());
}

void Name_schreiben(db::Database& bank, const Bankart& art, qint64 n, const QString& name)
{
    Saetze::Referenzbank::name_setzen(bank, art.art, n, name);
}

bool Eintrag_vorhanden(db::Database& bank, const Bankart& art, qint64 n)
{
    return Saetze::Referenzbank::vorhanden(bank, art.art, n);
}

std::optional<Saetze::Referenzbank::Bankeintrag> Eintrag_lesen(db::Database& bank, const Bankart& art, qint64 n)
{
    return Saetze::Referenzbank::lesen(bank, art.art, n);
}

void Ortbild_setzen(db::Database& orte, qint64 n, const QString& bildfile)
{
    Saetze::Orte::bank_bild_setzen(orte, n, bildfile);
}

void Eintrag_loeschen(db::Database& bank, const Bankart& art, qint64 n)
{
    Saetze::Referenzbank::loeschen(bank, art.art, n);
}

void Ort_speichern(db::Database& orte, qint64 n, const QString& memo, const QString& bildpfad, const QString& bildtext)
{
    // Without a picture a single blank is stored, which Ort_kopieren trims away and so reads as no
    // picture. Otherwise the folder is dropped: "bilder/dom.jpg" is kept as "dom.jpg".
    const QString datei =
        textzahl::trim(bildpfad).isEmpty() ? QStringLiteral(" ") : QFileInfo(sys::toSlashes(textzahl::trim(bildpfad))).fileName();
    Saetze::Orte::bank_speichern(orte, n, memo, datei, rtrim(bildtext) + u' ', jetzt().toDouble());
}

void Name_speichern(db::Database& namen, qint64 n, const QString& name, const QString& vorkommen, const QString& namenstag,
                    const QString& text)
{
    Saetze::Referenzbank::name_speichern(namen, n, name, vorkommen, namenstag, text, jetzt().toDouble());
}

void Notiz_speichern(db::Database& notizen, qint64 n, const QString& memo)
{
    Saetze::Notizen::bank_speichern(notizen, n, memo, jetzt().toDouble());
}

QString Namenstag_anzeigen(const QString& gespeichert)
{
    // Padding to five characters first keeps both halves two wide: "03-19" shows as "19/03", and
    // an empty value as "__/__".
    const QString t = gespeichert.left(5).leftJustified(5, u'_');
    return t.right(2) + u'/' + t.left(2);
}

QString Namenstag_speichern(const QString& box)
{
    QString t = box;
    t.replace(u' ', u'_');
    // The test works on a copy, since remove() changes the string it is called on and t is still
    // needed. A box of only blanks, underscores and slashes counts as empty.
    if (textzahl::trim(QString(t).remove(u'_').remove(u'/')).isEmpty())
        return QStringLiteral("__-__");
    // The halves are swapped back: "19/03" is stored as "03-19". Blanks have become underscores,
    // so " 9/03" gives "03-_9", and the short "19/3" is padded to "19/3_" and gives "3_-19".
    t = t.leftJustified(5, u'_');
    return t.right(2) + u'-' + t.left(2);
}

// ---- Copies -------------------------------------------------------------------------------------------

Kopie Ort_kopieren(db::Database& orte, db::Database& kd, qint64 n, const QString& bilderordner, qint64 marker)
{
    // Called by kette for a place whose name the family table lacks, inside kette's transaction,
    // so the new number, the picture row and the place belong together.
    const auto anlegen = [&](const Saetze::Referenzbank::Bankeintrag& r) {
        const qint64 f = Datensatz::naechster_Counter(kd, Orte().tabelle);
        const QString name = r.name.text();
        qint64 bild = 0;
        const QString datei = r.bildfile.text();
        // A blank file name and the text "Kein Bild" both mean no picture, and the place then
        // keeps picture number 0.
        if (!textzahl::trim(datei).isEmpty() && textzahl::trim(datei) != QLatin1String("Kein Bild"))
            bild = Saetze::Referenzbank::ortbild_uebernehmen(
                kd, datei, rtrim(r.bildtext.text()) + u' ', marker, jetzt().toDouble(),
                [&] { return Dateienmodul::Verzeichnis_von_Pfad(Dateienmodul::Datei_suchen(datei, bilderordner, 0)); });
        Saetze::Ort o;
        o.nummer = f;
        o.name = name;
        o.soundex = Soundexmodul::Soundex_bilden(name);
        o.memo = r.memo.isNull() ? QStringLiteral(" ") : r.memo.text();
        o.erfasst = o.geaendert = jetzt().toDouble();
        o.bild = bild;
        Saetze::Orte::einfuegen(kd, o);
        return f;
    };
    // A place already there gets the reference's memo, a new change date and a cleared mark; its
    // name, sound code, picture and parent are not touched here. The record is read whole before
    // it is saved so that the other fields keep their values.
    const auto auffrischen = [&](const Saetze::Referenzbank::Bankeintrag& r, qint64 f) {
        if (std::optional<Saetze::Ort> o = Saetze::Orte::lesen(kd, f)) {
            o->memo = r.memo.isNull() ? QStringLiteral(" ") : r.memo.text();
            o->geaendert = jetzt().toDouble();
            o->markierung = 0;
            Saetze::Orte::speichern(kd, *o);
        }
    };
    return kette(orte, Orte(), kd, n, anlegen, auffrischen);
}

Kopie Notiz_kopieren(db::Database& notizen, db::Database& kd, qint64 n)
{
    const auto anlegen = [&](const Saetze::Referenzbank::Bankeintrag& r) {
        const qint64 f = Datensatz::naechster_Counter(kd, Notizen().tabelle);
        Saetze::Notiz notiz;
        notiz.nummer = f;
        notiz.name = r.name.text();
        notiz.memo = r.memo.isNull() ? QStringLiteral(" ") : r.memo.text();
        notiz.erfasst = notiz.geaendert = jetzt().toDouble();
        notiz.marker = 1;
        Saetze::Notizen::einfuegen(kd, notiz);
        return f;
    };
    // As with places, only memo, change date and mark of an existing note change, and its former
    // memo is replaced.
    const auto auffrischen = [&](const Saetze::Referenzbank::Bankeintrag& r, qint64 f) {
        if (std::optional<Saetze::Notiz> notiz = Saetze::Notizen::lesen(kd, f)) {
            notiz->memo = r.memo.isNull() ? QStringLiteral(" ") : r.memo.text();
            notiz->geaendert = jetzt().toDouble();
            notiz->markierung = 0;
            Saetze::Notizen::speichern(kd, *notiz);
        }
    };
    return kette(notizen, Notizen(), kd, n, anlegen, auffrischen);
}

qint64 Name_kopieren(qint64 n)
{
    // Needs both the family database and the names bank open, since it works on the program's open
    // databases and not on parameters.
    auto& o = Datenbankmodul::offen();
    if (!o.offen() || !o.namenDb)
        return 0;
    db::Database& namen = *o.namenDb;
    db::Database& kd = *o.kd;
    const std::optional<Saetze::Referenzbank::Bankeintrag> eintrag = Saetze::Referenzbank::lesen(namen, Namen().art, n);
    const QString name = eintrag ? eintrag->name.text() : QString();
    // The copy is found again by its name at the end, so an entry that is missing or has a blank
    // name cannot be copied.
    if (n == 0 || textzahl::trim(name).isEmpty())
        return 0;
    // Whether the chain ends at a top-level name: the name copy stops with an error at a circle or
    // a missing parent, and what it copied up to there stays.
    bool heil = true;
    // A reading walk ahead of the copy that decides what an error during the copy means. Parents
    // 5, 3, 5 make heil false. A Null parent on the chosen name is a proper end, but further up it
    // counts as a break.
    QSet<qint64> gesehen;
    for (qint64 w = n; w != 0;) {
        if (gesehen.contains(w)) {
            heil = false;
            break;
        }
        gesehen.insert(w);
        const std::optional<Saetze::Referenzbank::Bankeintrag> e = Saetze::Referenzbank::lesen(namen, Namen().art, w);
        const db::Value eltern = e ? e->eltern : db::Value();
        if (eltern.isNull() && w != n) {
            heil = false;
            break;
        }
        w = eltern.toInt();
    }
    {
        db::Transaction tr(kd);
        try {
            ZIVIR1::Namen_kopieren(o, n);
        } catch (const db::Error&) {
            // With a sound chain the error leaves before the commit; with a broken one it is
            // swallowed and the commit below keeps the part already copied.
            if (heil)
                throw;
        }
        tr.commit();
    }
    return Saetze::Referenzbank::kopie_finden(kd, Namen().art, name).value_or(0);
}

// ---- Address bank -------------------------------------------------------------------------------------

std::vector<Zeile> Adressen_suchen(db::Database& bank, const QString& muster, const QString& art, const QString& land)
{
    // The country is stored with one trailing blank, the pattern matches it with or without.
    const QString l = textzahl::trim(land).isEmpty() ? QString() : db::userPattern(textzahl::trim(land));
    // Kind and country differ: the kind is compared in one form, "Archiv" as "Archiv ", while the
    // country goes in twice, as a pattern without and with the blank. A blank filter is passed as
    // an empty string.
    return zeilen(Saetze::Referenzbank::adressen_suchen(bank, db::userPattern(textzahl::trim(muster)),
                                                        textzahl::trim(art).isEmpty() ? QString() : textzahl::trim(art) + u' ', l,
                                                        l.isEmpty() ? QString() : l + u' '));
}

QStringList Adresswerte(db::Database& bank, Saetze::Referenzbank::Adresswert spalte)
{
    QStringList w;
    try {
        for (const QString& wert : Saetze::Referenzbank::adresswerte(bank, spalte)) {
            const QString t = textzahl::trim(wert);
            // Case is ignored, so of "Archiv" and "archiv " the first one read stays. A failed
            // read leaves the list empty.
            if (!t.isEmpty() && !w.contains(t, Qt::CaseInsensitive))
                w << t;
        }
    } catch (const db::Error&) {
    }
    return w;
}

void Adresse_speichern(db::Database& bank, qint64 n, const Adressfelder& f)
{
    // Cut before trimming and adding the blank, so the stored text has at most 255 characters.
    const auto feld = [](const QString& s) { return textzahl::trim(s.left(254)) + u' '; };
    Saetze::Referenzbank::adresse_speichern(
        bank, n, {f.listenname + u' ', f.adresse, f.memo, feld(f.art), textzahl::trim(f.gebiet) + u' ', feld(f.land)});
}

Adresskopie Adresse_kopieren(db::Database& bank, db::Database& kd, qint64 n)
{
    return Saetze::Referenzbank::adresse_kopieren(bank, kd, n, jetzt().toDouble());
}

}  // namespace Referenzdb
