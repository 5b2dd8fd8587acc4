/*
 * Maps rows of Baum and Baum_DS onto structs through two column lists, each built on first use and
 * then shared. Whole-row reads, saves and inserts pass straight to the Zeilen::Tabelle behind the
 * list, while anlegen and textumfang_setzen hand named columns to Satz. Baum_DS is only read here.
 */
#include "baum_satz.h"

#include "satz.h"
#include "zeilen.h"

#include "base/datensatz.h"

namespace Saetze::Baeume {

namespace {

const Zeilen::Tabelle<Baum>& tabelle()
{
    using namespace Zeilen;
    // Each entry ties a column name to the member that holds it. anlegen walks this same list, so
    // a column added here is written for its new charts as well, unless it is excluded there by
    // name.
    static const Tabelle<Baum> t{"Baum",
                                 {feld("Counter", &Baum::nummer),
                                  feld("Name", &Baum::name),
                                  feld("Text", &Baum::text),
                                  feld("baumtext", &Baum::baumtext),
                                  feld("Quelle", &Baum::quelle),
                                  feld("Quelle_Art", &Baum::quelle_art),
                                  feld("Flowchart", &Baum::flowchart),
                                  feld("Textumfang", &Baum::textumfang),
                                  feld("Bildrichtung", &Baum::bildrichtung),
                                  feld("Bild", &Baum::bild),
                                  feld("Hintergrundbild", &Baum::hintergrundbild),
                                  feld("Hintergrundfarbe", &Baum::hintergrundfarbe),
                                  feld("INI", &Baum::ini),
                                  feld("Linien_art", &Baum::linien_art),
                                  feld("linien_Dicke", &Baum::linien_dicke),
                                  feld("Linien_Farbe", &Baum::linien_farbe),
                                  feld("linien_priorität", &Baum::linien_prioritaet),
                                  feld("Chronik", &Baum::chronik),
                                  feld("erfasst", &Baum::erfasst),
                                  feld("geaendert", &Baum::geaendert)}};
    return t;
}

const Zeilen::Tabelle<Baumzeile>& indextabelle()
{
    using namespace Zeilen;
    static const Tabelle<Baumzeile> t{
        "Baum_DS",
        {feld("Baum", &Baumzeile::baum), feld("Quelle", &Baumzeile::quelle), feld("Art", &Baumzeile::art),
         feld("X", &Baumzeile::x), feld("Y", &Baumzeile::y), feld("Breite", &Baumzeile::breite), feld("Hoehe", &Baumzeile::hoehe),
         feld("Text", &Baumzeile::text), feld("tafel_color", &Baumzeile::tafel_color), feld("Font_name", &Baumzeile::font_name),
         feld("font_size", &Baumzeile::font_size), feld("Font_Bold", &Baumzeile::font_bold),
         feld("Font_kursiv", &Baumzeile::font_kursiv), feld("Font_Underline", &Baumzeile::font_underline),
         feld("Font_Strich", &Baumzeile::font_strich), feld("Font_color", &Baumzeile::font_color)}};
    return t;
}

}  // namespace

std::optional<Baum> lesen(db::Database& kd, qint64 baum)
{
    return tabelle().lesen(kd, baum);
}
Baum aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Baum> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Baum& b, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, b, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Baum b, const std::function<void()>& pruefpunkt)
{
    // b is the function's own copy, so a number chosen on the way never shows in the caller's
    // chart; the return value is the way to learn it.
    return tabelle().einfuegen(kd, std::move(b), pruefpunkt);
}

qint64 anlegen(db::Database& kd, const Baum& b)
{
    // A given number is kept: nummer 12 creates row 12, and only 0 asks for the next free Counter.
    const qint64 n = b.nummer ? b.nummer : Datensatz::naechster_Counter(kd, QStringLiteral("Baum"));
    Satz::Spaltenwerte w;
    // Counter is skipped because n goes to Satz::anlegen on its own, and b.nummer may still be 0
    // here. qstrcmp compares case too, so both names must be spelled exactly as in the column
    // list. fromUtf8 is needed for linien_priorität, whose name is not plain ASCII.
    for (const Zeilen::Spalte<Baum>& s : tabelle().spalten)
        if (qstrcmp(s.name, "Counter") != 0 && qstrcmp(s.name, "Bildrichtung") != 0)
            w.emplace_back(QString::fromUtf8(s.name), s.wert(b));
    Satz::anlegen(kd, Satzart::Baum, n, w);
    return n;
}

bool textumfang_setzen(db::Database& kd, qint64 baum, const QString& textumfang)
{
    return Satz::aendern(kd, Satzart::Baum, baum, {{QStringLiteral("Textumfang"), db::Value(textumfang)}});
}

std::vector<Baumzeile> zeilen(db::Database& kd, qint64 baum, const QString& art)
{
    // The values fill the placeholders by position: the chart number ?1, the kind letter ?2.
    return indextabelle().alle(kd, QStringLiteral("WHERE Baum = ?1 AND Art = ?2"), {db::Value(baum), db::Value(art)});
}

}  // namespace Saetze::Baeume
