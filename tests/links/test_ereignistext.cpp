#include "fixture.h"

#include "base/schema_begleit.h"
#include "genealogy/ereignistext.h"
#include "main/core/anzeige.h"

#include <QComboBox>

#include <optional>
#include <utility>
#include <vector>

using namespace ZIVIR1;
using kdtest::unbekannt;

namespace {

Ereignisart art(int index, const QString& name, const QString& vor, const QString& nach, const QString& grund,
                std::optional<int> sortindex = 0, std::optional<int> intend = std::nullopt)
{
    return Ereignisart{index, name, vor, nach, grund, sortindex, intend, std::nullopt};
}

class Ereignissatz : public kdtest::Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        arten.zeilen = {art(1, "Geburt", " Geburt von ", " geboren ", ""), art(4, "Heirat", "Heirat von", "mit", "Grund:"),
                        art(5, "Tod", "Tod von", "gestorben", "Ursache:"),
                        art(4, "Heirat (zweite Zeile)", "falsch", "falsch", "falsch")};
        person(1, " Karl ", "Müller ", "M");
        setze("Daten", 1, "Titel", db::Value(" Dr. "));
        person(2, "Anna", "Schmidt", "W");
        setze("Daten", 2, "Geburtsname", db::Value(" {Weber,Berg} "));
        person(3, "Hans", "Müller", "M");
        person(4, "Paul", "Pate", "M");
        person(5, "Otto", "Zeuge", "M");
        person(6, "Eva", "Müller", "W");
        ort(7, "Berlin");

        ereignis(10, 4, kdtest::tag(1880, 5, 1), Maske_voll, 7);  // marriage, bride entered first
        teilnehmer(2, 10, "d");
        teilnehmer(1, 10, "d");

        ereignis(11, 1, kdtest::tag(1881, 3, 1), Maske_voll, 7);  // birth with godparent and witness
        teilnehmer(5, 11, "D");                                   // a further person first: never a main person
        teilnehmer(3, 11, "d");
        teilnehmer(4, 11, "P");

        ereignis(12, 1);  // only a further person
        teilnehmer(5, 12, "D");

        ereignis(13, 5, unbekannt, Maske_unbekannt, 0, db::Value(" Typhus "), " im Lazarett ");

        ereignis(14, 1, unbekannt, Maske_unbekannt, 0, db::Value());  // Null reason
        teilnehmer(99, 14, "d");                                      // main person whose record is gone

        ereignis(15, 1);  // a daughter baptised
        teilnehmer(6, 15, "d");
        teilnehmer(4, 15, "P");

        person(8, "Kim", "Müller", " ");
        ereignis(16, 1);  // a child of unknown sex baptised
        teilnehmer(8, 16, "d");
        teilnehmer(4, 16, "P");
    }

    QString satz(qint64 e, qint64 p, const QString& modus, QString ortstext = QString(), const QString& grund = QString(),
                 const QString& kurz = QString(), int kind = 0)
    {
        return Ereignistext_bilden(*db, arten, e, p, modus, ortstext, grund, kurz, kind);
    }

    Ereignisarten arten;
};

TEST_F(Ereignissatz, SentencesPerModeAndView)
{
    struct Fall {
        qint64 ereignis, person;
        QString modus, ort, erwartet;
    };
    const std::vector<Fall> faelle{
        // marriage: the man comes first, the bride by her birth name without marks and commas
        {10, 0, "Kurztext", "Berlin", "Heirat von Karl Müller Dr. in Berlin mit Anna Weber Berg"},
        {10, 0, "Ltext", "Berlin", "Karl Müller Dr. in Berlin mit Anna Weber Berg"},
        {10, 0, "Etext", "", "Karl Müller Dr. mit Anna Weber Berg"},
        {10, 2, "Namen", "Berlin", "mit Karl Müller Dr. in Berlin"},  // the bride sees the groom
        {10, 1, "Namen", "Berlin", "mit Anna Weber Berg in Berlin"},  // the groom sees the bride
        // birth: one main person; "D" is not a main person even though it comes first
        {11, 0, "Ltext", "Berlin", "Hans Müller in Berlin"},
        {11, 0, "Kurztext", "Berlin", "Geburt von Hans Müller in Berlin geboren"},
        {11, 3, "Namen", "Berlin", "in Berlin"},                              // the child's own line
        {11, 4, "Namen", "Berlin", "geboren Hans Müller [T1980] in Berlin"},  // godparent
        {11, 5, "Namen", "", "geboren Hans Müller"},                          // witness: no relation text
        {15, 4, "Namen", "", "geboren Eva Müller [T1981]"},                   // godparent of a daughter
        {16, 4, "Namen", "", "geboren Kim Müller [T1980 / T1981]"},           // of a child of unknown sex
        // no main person
        {12, 5, "Etext", "Berlin", "in Berlin geboren"},
        {12, 0, "Ltext", "Berlin", ""},
        {12, 5, "Kurztext", "Berlin", ""},
        {12, 5, "Namen", "Berlin", "in Berlin"},
        // reason label, reason and short text end the sentence
        {13, 0, "Kurztext", "", "Ursache: Typhus im Lazarett"},
        {13, 0, "Ltext", "Berlin", "Ursache: Typhus im Lazarett"},
        // a missing main person
        {14, 0, "Kurztext", "", "Geburt von ??? geboren"},
        // unknown mode, unknown event with the caller's kind
        {10, 0, "Unsinn", "Berlin", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(satz(f.ereignis, f.person, f.modus, f.ort), f.erwartet)
            << f.ereignis << " " << f.person << " " << f.modus.toStdString();
}

TEST_F(Ereignissatz, CallerValuesPlaceAndKindComeBack)
{
    // A single blank keeps the stored reason and short text out.
    EXPECT_EQ(satz(13, 0, "Kurztext", "", " ", " "), "");
    // The caller's reason alone: the stored short text is not taken either.
    EXPECT_EQ(satz(13, 0, "Kurztext", "", " Fieber ", ""), "Ursache: Fieber");
    EXPECT_EQ(satz(13, 0, "Kurztext", "", "", "zu Hause"), "zu Hause");

    QString ortstext = QStringLiteral(" Berlin ");
    int kind = 0;
    Ereignistext_bilden(*db, arten, 10, 0, "Ltext", ortstext, QString(), QString(), kind);
    EXPECT_EQ(ortstext, "in Berlin");
    EXPECT_EQ(kind, 4);
    ortstext = QStringLiteral("   ");
    Ereignistext_bilden(*db, arten, 10, 0, "Ltext", ortstext, QString(), QString(), kind);
    EXPECT_EQ(ortstext, "");

    // A kind given by the caller wins over the stored one; a kind without a row has no texts.
    EXPECT_EQ(satz(10, 0, "Kurztext", "", "", "", 1), "Geburt von Karl Müller Dr. geboren Anna Weber Berg");
    EXPECT_EQ(satz(10, 0, "Kurztext", "", "", "", 77), "Karl Müller Dr. Anna Weber Berg");
    // An event not yet saved: only what the caller gives.
    EXPECT_EQ(satz(500, 0, "Kurztext", "Köln", "x", "", 5), "Ursache: x");
}

TEST_F(Ereignissatz, ShowingNeverWrites)
{
    satz(14, 0, "Kurztext");
    satz(10, 0, "Kurztext");
    EXPECT_TRUE(db->scalar("SELECT Grund FROM Ereignis WHERE Counter = 14").isNull());
    setze("Daten", 2, "Geburtsname", db::Value());
    EXPECT_EQ(satz(10, 0, "Ltext"), "Karl Müller Dr. mit Anna Schmidt");
    EXPECT_TRUE(db->scalar("SELECT Geburtsname FROM Daten WHERE Counter = 2").isNull());
}

TEST(Ereignisartenliste, OrderFilterEntriesAndLeftOutKinds)
{
    Ereignisarten arten;
    arten.zeilen = {art(7, "Sieben", "", "", "", 0, 2), art(3, "Drei", "", "", "", 5),
                    art(2, "Zwei", "", "", "", 0),      art(9, "Ohne", "", "", "", std::nullopt),
                    art(8, "Negativ", "", "", "", -1),  art(6, "Zu gross", "", "", "", 208),
                    art(5, "Grenze", "", "", "", 207)};
    using E = Ereignisartenlisteneintrag;
    const std::vector<E> arten_erwartet{
        {"I7", "Sieben", "I7", 2}, {"I2", "Zwei", "I2", 0}, {"I3", "Drei", "I3", 0}, {"I5", "Grenze", "I5", 0}};
    EXPECT_EQ(Ereignisartenliste_fuellen(arten, 0), arten_erwartet);

    std::vector<E> mit_filter{{"-2I", "**ohne Geschichte**", "", 0}, {"-1I", "**Alle Ereignisse**", "", 0}};
    mit_filter.insert(mit_filter.end(), arten_erwartet.begin(), arten_erwartet.end());
    EXPECT_EQ(Ereignisartenliste_fuellen(arten, 1), mit_filter);

    const auto leer = Ereignisartenliste_fuellen(arten, 2);
    ASSERT_EQ(leer.size(), 5u);
    EXPECT_EQ(leer.front(), (E{"-1I", " ", "", 0}));

    kdtest::app();
    QComboBox combo;
    combo.addItem("alt");
    QPixmap bild(8, 8);
    bild.fill(Qt::red);
    Ereignisartenliste_anzeigen(&combo, mit_filter, {{"I2", QIcon(bild)}});
    ASSERT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.itemText(0), "**ohne Geschichte**");
    EXPECT_EQ(combo.itemData(2, Ereignisart_Schluesselrolle).toString(), "I7");
    EXPECT_EQ(combo.itemData(2, Ereignisart_Einzugrolle).toInt(), 2);
    EXPECT_FALSE(combo.itemIcon(3).isNull());
    EXPECT_TRUE(combo.itemIcon(2).isNull());
}

TEST(Ereignisartenliste, LoadsTheLanguageTableInTableOrder)
{
    QTemporaryDir dir;
    auto d = db::Database::open(dir.filePath("Ereignis.mdb"), db::Database::Options{false, false, true});
    SchemaBegleit::anlegen(*d, SchemaBegleit::Datenbank::Ereignis);
    const char* sql = "INSERT INTO Deutsch (\"Index\", Art, Text_vor, Text_nach, sortIndex, Intend, Ereignisgrund) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
    d->execute(sql, {db::Value(5), db::Value("Tod"), db::Value("Tod von"), db::Value(), db::Value(3), db::Value(),
                     db::Value("Ursache:")});
    d->execute(sql, {db::Value(1), db::Value("Geburt"), db::Value("Geburt von"), db::Value("geboren"), db::Value(), db::Value(1),
                     db::Value()});
    const Ereignisarten arten = Ereignisarten_laden(*d, "Deutsch");
    ASSERT_EQ(arten.zeilen.size(), 2u);
    EXPECT_EQ(arten.zeilen[0].index, 5);
    EXPECT_EQ(arten.zeilen[0].ereignisgrund, "Ursache:");
    EXPECT_EQ(arten.zeilen[0].sortindex, 3);
    EXPECT_FALSE(arten.zeilen[0].intend.has_value());
    EXPECT_EQ(arten.zeilen[1].text_nach, "geboren");
    EXPECT_FALSE(arten.zeilen[1].sortindex.has_value());
    ASSERT_NE(arten.finden(1), nullptr);
    EXPECT_EQ(arten.finden(1)->art, "Geburt");
    EXPECT_EQ(arten.finden(2), nullptr);
    EXPECT_THROW(Ereignisarten_laden(*d, "Klingonisch"), db::Error);
}

}  // namespace

// The year of a date kept as the file's text, negative before Christ.
TEST(Datumstext, TheYearOfADateKeptAsText)
{
    const std::vector<std::pair<QString, std::optional<int>>> faelle{
        {QStringLiteral("367 BC"), -367},
        {QStringLiteral("10 JAN 85 B.C."), -85},
        {QStringLiteral("um 40 v. Chr."), -40},
        {QStringLiteral("BET 400 BC AND 300 BC"), -400},
        {QStringLiteral("ABT 85"), 85},
        {QStringLiteral("1637/1638"), 1637},
        {QStringLiteral("12 BCE"), -12},
        {QStringLiteral("Sommer"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [text, jahr] : faelle)
        EXPECT_EQ(ZIVIR1::Jahr_aus_Datumstext(text), jahr) << text.toStdString();
}
