/*
 * Describes the tables of the companion databases as literal lists and creates them in an empty
 * file. baue turns the short literals into Schema::Tabelle values, beschreibung gathers them per
 * database, and tabellen keeps the finished descriptions for the life of the program. tabelle and
 * anlegen both read from tabellen, so a lookup and a newly created file follow the same layout. A
 * change of layout is made in beschreibung or, for the event kinds, in ereignisarten.
 */
#include "schema_begleit.h"

namespace SchemaBegleit {

namespace {

using T = db::FieldType;

// Literal form of a field. breite counts only for Text, where 0 stands for the full 255
// characters.
struct F {
    const char* name;
    T typ;
    int breite = 0;
};

// Literal form of an index. spalten only refers to its list of names and does not own it, so a
// value written inside a call must be copied before that statement ends; baue does this.
struct I {
    const char* name;
    std::initializer_list<const char*> spalten;
    bool unique = false;
    bool primary = false;
};

// Copies the literals into a table description. A Text field without a width gets 255, so {"Art",
// T::Text, 50} gives 50 and {"Text_vor", T::Text} gives 255; for other types the width becomes 0.
// schritt keeps its default 0, so everything counts as part of the layout from the start.
Schema::Tabelle baue(const QString& name, std::initializer_list<F> felder, std::initializer_list<I> indizes)
{
    Schema::Tabelle t;
    t.name = name;
    for (const F& f : felder)
        t.felder.push_back({QString::fromUtf8(f.name), f.typ, f.typ == T::Text ? (f.breite ? f.breite : 255) : 0});
    for (const I& i : indizes) {
        Schema::Index x;
        x.name = QString::fromUtf8(i.name);
        for (const char* s : i.spalten)
            x.spalten << QString::fromUtf8(s);
        x.unique = i.unique;
        x.primary = i.primary;
        t.indizes.push_back(x);
    }
    return t;
}

// Shared primary key for the tables numbered by Counter. The list behind spalten lives as long as
// this constant, so copies of it in later calls stay valid.
const I counterIndex{"Counter", {"Counter"}, true, true};

// One event-kind table; every language has the same layout.
Schema::Tabelle ereignisarten(const QString& sprache)
{
    return baue(sprache,
                {{"Index", T::Integer},
                 {"Art", T::Text, 50},
                 {"Text_vor", T::Text},
                 {"Text_nach", T::Text},
                 {"sortIndex", T::Integer},
                 {"Level", T::Integer},
                 {"Intend", T::Integer},
                 {"Icon", T::Blob},
                 {"Icon_Druck", T::Blob},
                 {"Personenarten", T::Text},
                 {"maxhauptpersonen", T::Integer},
                 {"Ereignisgrund", T::Text},
                 {"GedTag", T::Text, 31},
                 {"Aenderbar", T::Boolean},
                 {"txtzeichen", T::Text, 10}},
                {{"Index", {"Index"}, true, true}, {"sortIndex", {"sortIndex"}}, {"GedTag", {"GedTag"}}});
}

// Builds the list afresh on each call; tabellen calls it once per database and keeps the result.
// The order of push_back is the order in which anlegen creates the tables.
std::vector<Schema::Tabelle> beschreibung(Datenbank which)
{
    std::vector<Schema::Tabelle> v;
    switch (which) {
    case Datenbank::Ereignis:
        for (const QString& s : sprachen())
            v.push_back(ereignisarten(s));
        v.push_back(baue(QStringLiteral("Namenfont"),
                         {{"Counter", T::Integer},
                          {"Name", T::Text, 64},
                          {"Size", T::Double},
                          {"Bold", T::Boolean},
                          {"Italic", T::Boolean},
                          {"Underline", T::Boolean},
                          {"Strikethrough", T::Boolean},
                          {"ForeColor", T::Long}},
                         {counterIndex}));
        break;
    case Datenbank::Geschichte:
        v.push_back(
            baue(QStringLiteral("Ereignis"),
                 {{"Counter", T::Currency},
                  {"Art", T::Integer},
                  {"Level", T::Integer},
                  {"datum_von", T::Date},
                  {"datum_von_xx", T::Text, 10},
                  {"datum_bis", T::Date},
                  {"datum_bis_xx", T::Text, 10},
                  {"jtage_von", T::Text, 5},
                  {"Chronik", T::Text, 2},
                  {"ca", T::Text, 6},
                  {"Kurztext", T::Text},
                  {"Text", T::Memo},
                  {"Listentext", T::Text},
                  {"Ort", T::Text},
                  {"Referenz", T::Text},
                  {"Bildname", T::Text},
                  {"Bildtext", T::Text},
                  {"erfasst", T::Date},
                  {"geaendert", T::Date}},
                 {counterIndex, {"datum_von", {"datum_von"}}, {"jtage_von", {"jtage_von"}}, {"Listentext", {"Listentext"}}}));
        // This table has no primary key, and neither index is unique, so the same Quelle or Ziel
        // can occur in several rows.
        v.push_back(baue(QStringLiteral("Ereignis_DS"),
                         {{"Quelle", T::Currency}, {"Ziel", T::Currency}, {"Ursprung", T::Text, 1}},
                         {{"Quelle", {"Quelle"}}, {"Ziel", {"Ziel"}}}));
        break;
    case Datenbank::Namen:
        // The index on column Obername is named Obernamen; code that selects an index must use the
        // index name, not the column's.
        v.push_back(baue(QStringLiteral("Namen"),
                         {{"Counter", T::Currency},
                          {"Namen", T::Text},
                          {"Soundex", T::Text},
                          {"Vorkommen", T::Text, 10},
                          {"Obername", T::Currency},
                          {"Text", T::Memo},
                          {"Namenstag", T::Text, 5},
                          {"Ort", T::Currency},
                          {"Referenz", T::Currency},
                          {"erfasst", T::Date},
                          {"geaendert", T::Date}},
                         {counterIndex, {"Namen", {"Namen"}}, {"Obernamen", {"Obername"}}, {"Namenstag", {"Namenstag"}}}));
        break;
    case Datenbank::Orte:
        v.push_back(baue(QStringLiteral("Ort"),
                         {{"Counter", T::Currency},
                          {"Name", T::Text},
                          {"Oberort", T::Currency},
                          {"Memo", T::Memo},
                          {"Bildfile", T::Text},
                          {"Bildtext", T::Text},
                          {"Referenz", T::Currency},
                          {"erfasst", T::Date},
                          {"geaendert", T::Date}},
                         {counterIndex, {"Name", {"Name"}}, {"Oberort", {"Oberort"}}}));
        break;
    case Datenbank::Adressen:
        v.push_back(baue(QStringLiteral("Adressen"),
                         {{"Counter", T::Currency},
                          {"Listenname", T::Text},
                          {"Adresse", T::Memo},
                          {"Memo", T::Memo},
                          {"Art", T::Text},
                          {"Gebiet", T::Text},
                          {"Land", T::Text},
                          {"erfasst", T::Date},
                          {"geaendert", T::Date}},
                         {counterIndex, {"Listenname", {"Listenname"}}}));
        break;
    case Datenbank::Notizen:
        // The enumerator is Notizen, but the table is called Referenz.
        v.push_back(baue(QStringLiteral("Referenz"),
                         {{"Counter", T::Currency},
                          {"Name", T::Text},
                          {"Memo", T::Memo},
                          {"Oberreferenz", T::Currency},
                          {"erfasst", T::Date},
                          {"geaendert", T::Date}},
                         {counterIndex, {"Name", {"Name"}}, {"Oberreferenz", {"Oberreferenz"}}}));
        break;
    }
    return v;
}

}  // namespace

// The spelling, including the small first letter of namen.mdb, matters where file names are
// case-sensitive.
QString dateiname(Datenbank which)
{
    switch (which) {
    case Datenbank::Ereignis: return QStringLiteral("Ereignis.mdb");
    case Datenbank::Geschichte: return QStringLiteral("Geschichte.mdb");
    case Datenbank::Namen: return QStringLiteral("namen.mdb");
    case Datenbank::Orte: return QStringLiteral("Orte.mdb");
    case Datenbank::Adressen: return QStringLiteral("Adressen.mdb");
    case Datenbank::Notizen: return QStringLiteral("Referenzen.mdb");
    }
    return {};
}

// Each entry serves as a table name, so adding one gives Ereignis.mdb a further table with the
// layout of ereignisarten.
const QStringList& sprachen()
{
    static const QStringList s{QStringLiteral("Deutsch"), QStringLiteral("English")};
    return s;
}

// The first call builds all six descriptions, whichever one is asked for. They are constant and
// live until the program ends, so references and pointers into them may be kept.
const std::vector<Schema::Tabelle>& tabellen(Datenbank which)
{
    static const std::vector<Schema::Tabelle> e = beschreibung(Datenbank::Ereignis);
    static const std::vector<Schema::Tabelle> g = beschreibung(Datenbank::Geschichte);
    static const std::vector<Schema::Tabelle> n = beschreibung(Datenbank::Namen);
    static const std::vector<Schema::Tabelle> o = beschreibung(Datenbank::Orte);
    static const std::vector<Schema::Tabelle> a = beschreibung(Datenbank::Adressen);
    static const std::vector<Schema::Tabelle> r = beschreibung(Datenbank::Notizen);
    switch (which) {
    case Datenbank::Ereignis: return e;
    case Datenbank::Geschichte: return g;
    case Datenbank::Namen: return n;
    case Datenbank::Adressen: return a;
    case Datenbank::Notizen: return r;
    case Datenbank::Orte: break;
    }
    return o;
}

// Blanks around the name are ignored as well, so " ort " finds Ort in Datenbank::Orte. The result
// points into the kept description and must not be deleted.
const Schema::Tabelle* tabelle(Datenbank which, const QString& name)
{
    const QString n = name.trimmed();
    for (const Schema::Tabelle& t : tabellen(which))
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The file must not hold these tables yet. An exception from createTable or createIndex leaves the
// function before commit is reached.
void anlegen(db::Database& d, Datenbank which)
{
    db::Transaction tr(d);
    for (const Schema::Tabelle& t : tabellen(which)) {
        std::vector<db::FieldDef> felder;
        for (const Schema::Feld& f : t.felder)
            felder.push_back(Schema::feldDef(f));
        d.createTable(t.name, felder);
        // Indexes come after their table, since they refer to its columns.
        for (const Schema::Index& i : t.indizes)
            d.createIndex(Schema::indexDef(t, i));
    }
    tr.commit();
}

}  // namespace SchemaBegleit
