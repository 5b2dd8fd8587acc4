#include "schema.h"

#include <algorithm>

namespace Schema {

namespace {

using T = db::FieldType;

// Text fields whose width the layout leaves open get 255 characters: the programs cut what they
// write at 255 where they cut at all.
constexpr int Lang = 255;

// Shorthand for one field. A breite of 0 on a text field means Lang, and on other types the width
// is not used. schritt is the upgrade step that brings the field, 0 for the first layout; to give
// a step to a field without a width, the 0 must be written out, as in {"Lebt", T::Boolean, 0, 26}.
struct F {
    const char* name;
    T typ;
    int breite = 0;
    int schritt = 0;
};

// Shorthand for one index, its columns in key order. A bedingung that is not empty limits the
// index to the rows that meet it.
struct I {
    const char* name;
    std::initializer_list<const char*> spalten;
    bool unique = false;
    int schritt = 0;
    const char* bedingung = "";
};

using Felder = std::vector<F>;

// The fields of a, then those of b.
Felder operator+(Felder a, const Felder& b)
{
    // a is a copy, so shared lists such as bezuege and datumsfelder stay unchanged when they are
    // joined into a table.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expands the shorthand into a full table. A schritt other than 0 says that the whole table
// arrives with that step, and it becomes the lower bound for the steps of its fields and indexes.
Tabelle baue(const char* name, const Felder& felder, const std::vector<I>& indizes, int schritt = 0)
{
    Tabelle t;
    t.name = QString::fromUtf8(name);
    t.schritt = schritt;
    for (const F& f : felder) {
        int breite = f.breite;
        if (f.typ == T::Text && breite == 0)
            breite = Lang;
        // A field cannot be older than its table: Navigation comes with step 21, so its fields,
        // written with 0, get 21. Names are read as UTF-8, which the umlaut in linien_priorität
        // needs.
        t.felder.push_back({QString::fromUtf8(f.name), f.typ, breite, std::max(f.schritt, schritt)});
    }
    // Fields the upgrade adds come after the first ones, in the order of its steps.
    std::stable_sort(t.felder.begin(), t.felder.end(), [](const Feld& a, const Feld& b) { return a.schritt < b.schritt; });
    // Indexes keep the order they are written in; unlike the fields they are not sorted by step.
    for (const I& i : indizes) {
        Index x;
        x.name = QString::fromUtf8(i.name);
        for (const char* s : i.spalten)
            x.spalten << QString::fromUtf8(s);
        x.unique = i.unique;
        x.schritt = std::max(i.schritt, schritt);
        x.bedingung = QString::fromUtf8(i.bedingung);
        t.indizes.push_back(x);
    }
    return t;
}

// The index every record table has on its record number.
const I counterIndex{"Counter", {"Counter"}, true};

// The indexes of a record table's place, picture and filing-reference columns: a record's uses
// are found by them.
constexpr int Verwendungsschritt = 29;
// A table may use one of these only if it has a column of that name. Daten writes its own three,
// because its columns are spelled in lower case.
const I ortIndex{"Ort", {"Ort"}, false, Verwendungsschritt};
const I bildIndex{"Bild", {"Bild"}, false, Verwendungsschritt};
const I referenzIndex{"Referenz", {"Referenz"}, false, Verwendungsschritt};
// Those columns side by side: the record's place, picture and filing reference.
const Felder bezuege{{"Ort", T::Currency}, {"Bild", T::Currency}, {"Referenz", T::Currency}};

// A date with its mask of unknown parts and its qualifier.
const Felder datumsfelder{{"Datum", T::Date}, {"datum_xx", T::Text, 10}, {"ca", T::Text, 6, 14}};

// The font of a chart's or a gallery's text after its font name.
const Felder schriftfelder{{"font_size", T::Integer},      {"Font_Bold", T::Boolean},   {"Font_kursiv", T::Boolean},
                           {"Font_Underline", T::Boolean}, {"Font_Strich", T::Boolean}, {"Font_color", T::Long}};

// A link table from a record (the kind letter in Ursprung) to an entry of its own list.
Tabelle zuordnungen(const char* name)
{
    // The first index serves the search for the entries of one record, where number and kind
    // letter are both given; the second finds the records attached to one entry.
    return baue(name, {{"Quelle", T::Currency}, {"Ursprung", T::Text, 1}, {"Ziel", T::Currency}},
                {{"Quelle", {"Quelle", "Ursprung"}}, {"Ziel", {"Ziel"}}});
}

// A record table: its record number first and its unique index first, the dates of entry and
// change after its own fields.
Tabelle satztabelle(const char* name, const Felder& felder, std::initializer_list<I> indizes)
{
    // counterIndex goes in front of the table's own indexes, so the tables built here need not
    // list it.
    std::vector<I> i{counterIndex};
    i.insert(i.end(), indizes);
    // Both dates have step 0, so the sort in baue puts them before every field that a later step
    // adds. Familie, for example, ends with Tafel_eins, erfasst, geaendert, marker (17),
    // Ahnentafel (25), although Ahnentafel is written before marker and both before the dates.
    return baue(name, Felder{{"Counter", T::Currency}} + felder + Felder{{"erfasst", T::Date}, {"geaendert", T::Date}}, i);
}

// The record tables of persons, families and events.
void stammtabellen(std::vector<Tabelle>& v)
{
    // The order written here groups related fields and is not the order in the table. After
    // geaendert come Plausgeburt (1), the two Soundex fields (7), marker (9), Titel (13), ca1 and
    // ca2 (14), Kekuel (16), the GUID and online fields (19), Geburtsname (24), Ahnentafel (25)
    // and Lebt (26). Fields of the same step keep their written order, since the sort is stable.
    v.push_back(satztabelle("Daten",
                            {{"vnamen", T::Text, 255},
                             {"nnamen", T::Text, 255},
                             {"Geburtsname", T::Text, 255, 24},
                             {"Titel", T::Text, 255, 13},
                             {"geschlecht", T::Text},
                             {"geburtsdatum", T::Date},
                             {"geburt_XX", T::Text, 10},
                             {"ca1", T::Text, 6, 14},
                             {"sterbedatum", T::Date},
                             {"sterbe_XX", T::Text, 10},
                             {"ca2", T::Text, 6, 14},
                             {"vater", T::Currency},
                             {"mutter", T::Currency},
                             {"ort", T::Currency},
                             {"bild", T::Currency},
                             {"referenz", T::Currency},
                             {"listname", T::Text},
                             {"namenrtf", T::Memo},
                             {"memo", T::Memo},
                             {"tafeltext", T::Text},
                             {"ahnennummer", T::Text},
                             {"Kekuel", T::Long, 0, 16},  // step 6 added it as Integer, step 16 makes it Long
                             {"Plausgeburt", T::Integer, 0, 1},
                             {"NNSoundex", T::Text, 255, 7},
                             {"VNSoundex", T::Text, 255, 7},
                             {"Lebt", T::Boolean, 0, 26},
                             {"GUID", T::Text, 38, 19},
                             {"OnlineDB", T::Boolean, 0, 19},
                             {"OnlineabfrageDB", T::Boolean, 0, 19},
                             {"OnlineDate", T::Date, 0, 19},
                             {"OnlineMemo", T::Memo, 0, 19},
                             {"Ahnentafel", T::Currency, 0, 25},
                             {"markierung", T::Boolean},
                             {"marker", T::Integer, 0, 9}},
                            {{"vater", {"vater"}},
                             {"mutter", {"mutter"}},
                             {"listname", {"listname"}},
                             {"Ort", {"ort"}, false, Verwendungsschritt},
                             {"Bild", {"bild"}, false, Verwendungsschritt},
                             {"Referenz", {"referenz"}, false, Verwendungsschritt}}));

    // The Suchen index is unique, so two families cannot carry the same name; code that saves or
    // imports families has to expect a refusal. The name indexes of the other record tables allow
    // duplicates.
    v.push_back(satztabelle("Familie",
                            Felder{{"Name", T::Text}, {"Text", T::Memo}} + bezuege +
                                Felder{{"start_fam", T::Text},
                                       {"Chronik", T::Text, 1},
                                       {"Tafel_eins", T::Currency},
                                       {"Ahnentafel", T::Currency, 0, 25},
                                       {"marker", T::Integer, 0, 17}},
                            {{"Suchen", {"Name"}, true}, ortIndex, bildIndex, referenzIndex}));

    // The three references from bezuege belong to the first layout and stay in the middle where
    // they are written. Grund (8), marker (9) and ca (14) move behind geaendert, in that order.
    v.push_back(satztabelle("Ereignis",
                            Felder{{"Art", T::Integer},
                                   {"datum_von", T::Date},
                                   {"datum_von_xx", T::Text, 10},
                                   {"datum_bis", T::Date},
                                   {"datum_bis_xx", T::Text, 10},
                                   {"ca", T::Text, 6, 14},
                                   {"Kurztext", T::Text},
                                   {"Text", T::Memo},
                                   {"Listentext", T::Text},
                                   {"Grund", T::Text, 255, 8}} +
                                bezuege +
                                Felder{{"bild_chronik", T::Boolean},
                                       {"Chronik", T::Text},
                                       {"Level", T::Integer},
                                       {"markierung", T::Boolean},
                                       {"marker", T::Integer, 0, 9}},
                            {{"Listentext", {"Listentext"}},
                             // The list's order in one index, record number included: the list reads no table rows.
                             {"Liste", {"Listentext", "Counter"}, false, 27},
                             ortIndex,
                             bildIndex,
                             referenzIndex,
                             // Only the chosen events: clearing and listing the choice reads no other row.
                             {"Markierung", {"markierung"}, false, Verwendungsschritt, "markierung <> 0"}}));
}

// The record tables of documents, pictures, names, places, sources, addresses and keywords.
void sammlungstabellen(std::vector<Tabelle>& v)
{
    // Oberdoc holds the number of another document, and its index finds the documents placed under
    // one. The ca that comes in through datumsfelder carries step 14 and so ends up last, behind
    // Dateipfad (5) and marker (9).
    v.push_back(satztabelle("Dokument",
                            Felder{{"Listentext", T::Text}, {"Text", T::Memo}} + datumsfelder +
                                Felder{{"Dok_Art", T::Text},
                                       {"Art", T::Integer},
                                       {"Vorlage", T::Text},
                                       {"Dokref", T::Text},
                                       {"Anmerkung", T::Memo},
                                       {"Dateipfad", T::Memo, 0, 5},
                                       {"Name", T::Text},
                                       {"Memo", T::Memo},
                                       {"Oberdoc", T::Currency},
                                       {"Level", T::Integer}} +
                                bezuege + Felder{{"markierung", T::Boolean}, {"marker", T::Integer, 0, 9}},
                            {{"Oberdokument", {"Oberdoc"}}, ortIndex, bildIndex, referenzIndex}));

    // A picture has no Bild column, so Ort and Referenz are written out instead of using bezuege,
    // and bildIndex is left out of the indexes.
    v.push_back(satztabelle(
        "Bilder",
        Felder{{"Listentext", T::Text},
               {"bildtext", T::Memo},
               {"bildpfad", T::Text},
               {"bildfile", T::Text},
               {"MCIfile", T::Text},
               {"MCIpfad", T::Text},
               {"MCItext", T::Memo}} +
            datumsfelder +
            Felder{{"Ort", T::Currency}, {"Referenz", T::Currency}, {"markierung", T::Boolean}, {"marker", T::Integer, 0, 9}},
        {{"Filename", {"bildfile"}}, ortIndex, referenzIndex}));

    // Obername refers to another row of this table, and its index finds the names placed under
    // one. Soundex (7) is the only later field and therefore stands after geaendert.
    v.push_back(satztabelle("Namen",
                            {{"Namen", T::Text},
                             {"Soundex", T::Text, 255, 7},
                             {"Vorkommen", T::Text, 10},
                             {"Obername", T::Currency},
                             {"Text", T::Memo},
                             {"Ort", T::Currency},
                             {"Referenz", T::Currency},
                             {"markierung", T::Boolean}},
                            {{"Namen", {"Namen"}}, {"Obernamen", {"Obername"}}}));

    // Places form a tree through Oberort, which names the place above; there is no Ort column and
    // hence no ortIndex. Soundex (7) and marker (12) follow the dates.
    v.push_back(satztabelle("Ort",
                            {{"Name", T::Text},
                             {"Soundex", T::Text, 255, 7},
                             {"Oberort", T::Currency},
                             {"Memo", T::Memo},
                             {"Bild", T::Currency},
                             {"Referenz", T::Currency},
                             {"markierung", T::Boolean},
                             {"marker", T::Integer, 0, 12}},
                            {{"Name", {"Name"}}, {"Oberort", {"Oberort"}}, bildIndex, referenzIndex}));

    // Filing references form a tree through Oberreferenz and carry no place, picture or reference
    // of their own, so none of the shared indexes applies.
    v.push_back(satztabelle("Referenz",
                            {{"Name", T::Text},
                             {"Memo", T::Memo},
                             {"Oberreferenz", T::Currency},
                             {"markierung", T::Boolean},
                             {"marker", T::Integer, 0, 11}},
                            {{"Name", {"Name"}}, {"Oberreferenz", {"Oberreferenz"}}}));

    // The empty list still leaves the unique index on Counter, which satztabelle adds.
    v.push_back(satztabelle("Adressen",
                            {{"Listenname", T::Text},
                             {"Adresse", T::Memo},
                             {"Art", T::Text},
                             {"Land", T::Text},
                             {"Memo", T::Memo},
                             {"markierung", T::Boolean},
                             {"marker", T::Integer, 0, 10}},
                            {}));

    // Built with baue and not with satztabelle, because here the two dates arrive only with step
    // 20, while satztabelle would give them step 0. Counter and its index must therefore be listed
    // by hand.
    v.push_back(baue("Stichwort",
                     {{"Counter", T::Currency},
                      {"Stichwort", T::Text},
                      {"Text", T::Memo},
                      {"Oberstichwort", T::Currency},
                      {"erfasst", T::Date, 0, 20},
                      {"geaendert", T::Date, 0, 20},
                      {"marker", T::Integer, 0, 20}},
                     {counterIndex, {"Oberstichwort", {"Oberstichwort"}}}));
}

// The link tables (no Counter).
void verknuepfungstabellen(std::vector<Tabelle>& v)
{
    // One index for each end, so that a link can be followed from either person without reading
    // the whole table.
    v.push_back(baue("Daten_DS", {{"Quelle", T::Currency}, {"Ziel", T::Currency}, {"Art", T::Text, 1}, {"Personart", T::Long}},
                     {{"Quelle", {"Quelle"}}, {"Ziel", {"Ziel"}}}));

    v.push_back(baue("Ereignis_DS", {{"Quelle", T::Currency}, {"Ziel", T::Currency}, {"Ursprung", T::Text, 1}},
                     {{"Quelle", {"Quelle"}}, {"Ziel", {"Ziel"}}}));

    v.push_back(baue("Namen_DS",
                     {{"Quelle", T::Currency},
                      {"Ziel", T::Currency},
                      {"Namen", T::Text},
                      {"Art", T::Text, 10},
                      {"Stellung", T::Integer},
                      {"Ursprung", T::Text, 1}},
                     {{"Ziel", {"Ziel"}}, {"Quelle", {"Quelle"}}}));

    // Record numbers are unique only within one table: a person 5 and a place 5 can both exist.
    // Each end is therefore a pair of number and kind letter. The Suchen index starts with the
    // source pair and so also serves searches by source alone; searches by target need the second
    // index.
    v.push_back(baue("Quellen_DS",
                     {{"Quelle", T::Currency}, {"Art_Quelle", T::Text, 1}, {"Ziel", T::Currency}, {"Art_Ziel", T::Text, 1}},
                     {{"Suchen", {"Quelle", "Art_Quelle", "Ziel", "Art_Ziel"}}, {"Ziel", {"Ziel", "Art_Ziel"}}}));

    // Both tables share one shape, so the joins in stichwoerter and adressen differ only in the
    // table and text column they read.
    v.push_back(zuordnungen("Stichwort_DS"));
    v.push_back(zuordnungen("Adressen_DS"));
}

// Charts and galleries.
void diagrammtabellen(std::vector<Tabelle>& v)
{
    // Quelle and Quelle_Art together name the record a chart belongs to, and the Suchen index
    // finds its charts by that pair. Bild is an Integer here, not a Currency record number as in
    // the other tables, and has no index.
    v.push_back(satztabelle("Baum",
                            {{"Name", T::Text},
                             {"Text", T::Memo},
                             {"baumtext", T::Memo},
                             {"Quelle", T::Currency},
                             {"Quelle_Art", T::Text, 1},
                             {"Flowchart", T::Memo, 0, 15},
                             {"Textumfang", T::Text, 10, 3},
                             {"Bildrichtung", T::Integer, 0, 4},
                             {"Bild", T::Integer},
                             {"Hintergrundbild", T::Text},
                             {"Hintergrundfarbe", T::Long},
                             {"INI", T::Text},
                             {"Linien_art", T::Integer},
                             {"linien_Dicke", T::Integer},
                             {"Linien_Farbe", T::Integer},
                             {"linien_priorität", T::Integer},
                             {"Chronik", T::Text, 1}},
                            {{"Suchen", {"Quelle", "Quelle_Art"}}}));

    // The boxes of a chart, tied to it by the chart's number in Baum. They have no number or dates
    // of their own, hence baue; deleting a chart's row does not by itself remove them, as the
    // description holds no foreign keys.
    v.push_back(baue("Baum_DS",
                     Felder{{"Baum", T::Currency},
                            {"Quelle", T::Currency},
                            {"Art", T::Text, 1},
                            {"X", T::Integer},
                            {"Y", T::Integer},
                            {"Breite", T::Integer},
                            {"Hoehe", T::Integer},
                            {"Text", T::Memo},
                            {"tafel_color", T::Long},
                            {"Font_name", T::Text}} +
                         schriftfelder,
                     {{"Baum", {"Baum"}}}));

    // A gallery belongs to a record through the same pair of number and kind letter as a chart.
    // Its pages are found through its Counter, so a delete has to clear Galerie_DS while this row
    // still exists.
    v.push_back(satztabelle(
        "Galerie", {{"Name", T::Text}, {"Quelle", T::Currency}, {"Quelle_Art", T::Text, 1}, {"Hintergrundbild", T::Text}},
        {{"Suchen", {"Quelle", "Quelle_Art"}}}));

    // The index on gallery and page finds a single page as well as, by its first column, the whole
    // gallery. Flowchart (23) is sorted to the end, even behind the font fields that are appended
    // after it.
    v.push_back(baue("Galerie_DS",
                     Felder{{"Galerie", T::Currency},
                            {"Seite", T::Integer},
                            {"Flowchart", T::Memo, 0, 23},
                            {"Quelle", T::Currency},
                            {"Quelle_Art", T::Text, 1},
                            {"X", T::Integer},
                            {"Y", T::Integer},
                            {"Faktor", T::Integer},
                            {"Text", T::Memo},
                            {"Text_Ausgabe", T::Text},
                            {"Font", T::Text}} +
                         schriftfelder,
                     {{"Galerie", {"Galerie", "Seite"}}}));
}

// The settings row and the navigation history.
void verwaltungstabellen(std::vector<Tabelle>& v)
{
    // Older layouts also carry kztitelliste, kztiteltafel, kzrufnameliste and kzrufnametafel; the
    // upgrade copies them into the mark fields once and leaves them where they are.
    v.push_back(baue("Version",
                     {{"versionname", T::Text},
                      {"GUID_Anwender", T::Text, 38, 18},
                      {"KzTitelvor", T::Text, 1, 2},
                      {"KzTitelnach", T::Text, 1, 2},
                      {"KzRufnamevor", T::Text, 1, 2},
                      {"KzRufnamenach", T::Text, 1, 2},
                      {"KzGeburtsnamevor", T::Text, 1, 2},
                      {"KzGeburtsnamenach", T::Text, 1, 2},
                      {"Vornamen_Laenge", T::Integer, 0, 22},
                      {"Nachnamen_Laenge", T::Integer, 0, 22},
                      {"Navigation", T::Integer, 0, 21},
                      // the form of the data the file holds: 1 = name columns without joining underscores
                      {"Datenstand", T::Integer, 0, 30}},
                     {}));

    // The last argument, 21, is the step of the whole table and raises its fields and its index to
    // that step. The index on Counter is not unique here, so counterIndex cannot be used.
    v.push_back(baue("Navigation",
                     {{"Counter", T::Integer},
                      {"Titel", T::Text, 255},
                      {"Fenster", T::Text, 50},
                      {"Tabulator", T::Byte},
                      {"Satz", T::Currency},
                      {"Untersatz", T::Currency}},
                     {{"Counter", {"Counter"}, false}}, 21));
}

// The order of these calls is the order in which anlegen creates the tables. Nothing refers across
// tables here, so a new table can go into whichever group suits it.
std::vector<Tabelle> beschreibung()
{
    std::vector<Tabelle> v;
    stammtabellen(v);
    sammlungstabellen(v);
    verknuepfungstabellen(v);
    diagrammtabellen(v);
    verwaltungstabellen(v);
    return v;
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers and references into it stay
// valid until the program ends. C++ guarantees that the static is initialised once even if threads
// call this at the same time.
const std::vector<Tabelle>& familiendatenbank()
{
    static const std::vector<Tabelle> v = beschreibung();
    return v;
}

// Ignores case and surrounding blanks: " daten " finds Daten. The pointer belongs to the shared
// description and must not be deleted; an unknown name gives nullptr.
const Tabelle* tabelle(const QString& name)
{
    const QString n = name.trimmed();
    for (const Tabelle& t : familiendatenbank())
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Matches both names as tabelle does, so "VATER" in "daten" finds vater. nullptr can mean an
// unknown table as well as an unknown field.
const Feld* feld(const QString& tabellenname, const QString& feldname)
{
    const Tabelle* t = tabelle(tabellenname);
    if (!t)
        return nullptr;
    const QString n = feldname.trimmed();
    for (const Feld& f : t->felder)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Only text fields pass on a width; for other types it is set to 0. The step is dropped, since it
// matters to the description and not to the database.
db::FieldDef feldDef(const Feld& f)
{
    return db::FieldDef{f.name, f.typ, f.typ == db::FieldType::Text ? f.breite : 0};
}

// The table is passed separately because an Index does not know which one it belongs to.
db::IndexDef indexDef(const Tabelle& t, const Index& i)
{
    return db::IndexDef{i.name, t.name, i.spalten, i.unique, i.primary, i.bedingung};
}

// The values of the settings row in a new file. Each name must be a column of Version, or the
// INSERT in anlegen fails; at present all twelve columns are covered, in the same order. A column
// added to Version without an entry here would be left out of that INSERT.
std::vector<std::pair<QString, db::Value>> versionVorgaben()
{
    return {
        {QStringLiteral("versionname"), db::Value(programmversion())},
        {QStringLiteral("GUID_Anwender"), db::Value(QStringLiteral(" "))},
        {QStringLiteral("KzTitelvor"), db::Value(QStringLiteral("["))},
        {QStringLiteral("KzTitelnach"), db::Value(QStringLiteral("]"))},
        {QStringLiteral("KzRufnamevor"), db::Value(QStringLiteral("°"))},
        {QStringLiteral("KzRufnamenach"), db::Value(QStringLiteral("°"))},
        {QStringLiteral("KzGeburtsnamevor"), db::Value(QStringLiteral("{"))},
        {QStringLiteral("KzGeburtsnamenach"), db::Value(QStringLiteral("}"))},
        {QStringLiteral("Vornamen_Laenge"), db::Value(20)},
        {QStringLiteral("Nachnamen_Laenge"), db::Value(30)},
        {QStringLiteral("Navigation"), db::Value(0)},
        {QStringLiteral("Datenstand"), db::Value(Datenstand)},
    };
}

// Also stored as versionname in every new file through versionVorgaben, so changing it changes
// what new files carry.
QString programmversion()
{
    return QStringLiteral("4.1.0");
}

// Creates the complete current layout at once, without going through the upgrade steps. They still
// show in the field order, because baue has sorted later fields to the end, where an upgrade that
// appends them would put them too.
void anlegen(db::Database& d)
{
    db::Transaction tr(d);
    for (const Tabelle& t : familiendatenbank()) {
        std::vector<db::FieldDef> felder;
        for (const Feld& f : t.felder)
            felder.push_back(feldDef(f));
        // The table has to exist before its indexes can be created, and the fields are passed in
        // the sorted order of the description.
        d.createTable(t.name, felder);
        for (const Index& i : t.indizes)
            d.createIndex(indexDef(t, i));
    }
    // The three lists grow together, one entry per setting, so that name, placeholder and value
    // match by position.
    QStringList namen, marken;
    std::vector<db::Value> werte;
    for (const auto& [name, wert] : versionVorgaben()) {
        namen << QLatin1Char('"') + name + QLatin1Char('"');
        werte.push_back(wert);
        // The value has already been added, so the size is its parameter number: versionname gets
        // ?1 and Datenstand, the twelfth, ?12.
        marken << QStringLiteral("?%1").arg(werte.size());
    }
    // This must run after the loop over the tables, which creates Version, and before the commit,
    // so that the settings row belongs to the same transaction as the layout.
    d.execute(QStringLiteral("INSERT INTO Version (%1) VALUES (%2)").arg(namen.join(u", "), marken.join(u", ")), werte);
    tr.commit();
}

}  // namespace Schema
