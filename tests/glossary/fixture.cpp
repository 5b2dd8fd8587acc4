/*
 * Builds a small glossary database for each test and fills it with terms, links and sources. SetUp
 * opens the file in the temporary folder and creates the schema, which has to happen before any of
 * the inserting helpers run. Those write straight into the tables, so a test can also store rows
 * that point to nothing. The remaining helpers turn result rows, search switches and written files
 * into values that are easy to compare.
 */
#include "fixture.h"

#include "bibliothek/glossary/crypter.h"

#include "rtf/rtf.h"
#include "sys/cp1252.h"

#include <QFile>

namespace glossartest {

void Glossar::SetUp()
{
    // Without a usable folder there is nowhere to put the database, so the test stops here.
    ASSERT_TRUE(dir.isValid());
    d = db::Database::open(pfad(QStringLiteral("glossary.mdb")), {false, false, true});
    Bibliothek::schema_anlegen(*d);
}

void Glossar::begriff(const Eintrag& e)
{
    const QString erl = QString::fromUtf8(e.erlaeuterung);
    db::Statement st(*d, "INSERT INTO Begriff (Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff, nochbearbeiten) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // The Soundex code is derived from the name on insertion, so a search by sound finds these
    // terms too.
    st.bind(1, e.n).bind(2, QString::fromUtf8(e.name)).bind(3, Bibliothek::begriff_soundex(QString::fromUtf8(e.name)));
    // Plain text is wrapped as RTF before it's encrypted. An empty explanation stays empty, so
    // tests can tell it from an RTF frame without text.
    st.bind(4, db::Value(Crypter::verschluesseln(rtf::isRtf(erl) || erl.isEmpty() ? erl : Bibliothek::rtf_aus_text(erl))));
    // nullptr is stored as NULL, which isn't the same as an empty string.
    if (e.vorkommen)
        st.bind(5, QString::fromUtf8(e.vorkommen));
    else
        st.bindNull(5);
    st.bind(6, e.haupt).bind(7, e.todo).execute();
}

void Glossar::link(qint64 a, qint64 b)
{
    d->execute(QStringLiteral("INSERT INTO Begriff_DS (Begriff1, Begriff2) VALUES (?1, ?2)"), {a, b});
}

void Glossar::quelle(qint64 n, const QString& titel, const QString& text)
{
    d->execute(QStringLiteral("INSERT INTO Quellen (Counter, Titel, Text) VALUES (?1, ?2, ?3)"), {n, titel, text});
}

void Glossar::quellenlink(qint64 begriff, qint64 quelle)
{
    d->execute(QStringLiteral("INSERT INTO Quellen_DS (Begriff, quelle) VALUES (?1, ?2)"), {begriff, quelle});
}

void Glossar::fuellen()
{
    // The numbers 8 and 11 are left free on purpose of the import test, which expects new terms to
    // fill these gaps before it goes past 12.
    const Eintrag e[] = {
        {1, "Müller", " B", true, false, "Betreiber einer Mühle."},
        {2, "Mueller", " W", false, true, "Schreibweise von Müller."},
        {3, "Möller", " B", false, false, "Norddeutsch für Müller."},
        {4, "Müller-Lüdenscheid", " W", false, false, "Ein Doppelname."},
        {5, "Bader", " BK", true, false, "Betreiber einer Badestube."},
        {6, "O'Brien", " W", false, true, "Name mit Apostroph."},
        {7, "[sic]", " A", false, false, "So steht es in der Vorlage."},
        {9, "copulati", " L", false, false, "Getraut."},
        {10, "Ähnlichkeit", " W", false, false, ""},
        {12, "sponsa", " L", true, false, "Braut."},
    };
    for (const Eintrag& x : e)
        begriff(x);
    link(1, 5);   // Müller - Bader (main term)
    link(2, 1);   // Mueller - Müller, written the other way round
    link(1, 9);   // Müller - copulati
    link(1, 99);  // a link to a missing term
    link(9, 12);
    quelle(1, QStringLiteral("Krünitz"), QStringLiteral("Oekonomische Encyklopädie"));
    quelle(2, QStringLiteral("Grimm"), QStringLiteral("Deutsches Wörterbuch <1854>"));
    quellenlink(1, 2);
    quellenlink(1, 1);
    quellenlink(1, 7);  // a missing source
}

std::vector<qint64> Glossar::nummern(const std::vector<Bibliothek::Zeile>& z) const
{
    std::vector<qint64> out;
    for (const auto& x : z)
        out.push_back(x.counter);
    return out;
}

QStringList Glossar::namen(const std::vector<Bibliothek::Zeile>& z) const
{
    QStringList out;
    for (const auto& x : z)
        out << x.text;
    return out;
}

Bibliothek::Suche suche(const QString& text, bool soundex, bool todo, const QString& kategorie, qint64 ohne, bool nach_nummer)
{
    Bibliothek::Suche s;
    s.text = text;
    s.soundex = soundex;
    s.nur_nochbearbeiten = todo;
    s.kategorie = kategorie;
    s.ohne = ohne;
    s.nach_nummer = nach_nummer;
    return s;
}

QString lesen(const QString& pfad)
{
    QFile f(pfad);
    // A marker instead of an empty text, so a file that was never written can't pass for an empty
    // one.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return cp1252::decode(f.readAll());
}

}  // namespace glossartest
