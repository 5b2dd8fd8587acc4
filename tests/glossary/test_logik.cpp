// The glossary's scrambler, phonetic code, search, save/new/delete and page assembly.
#include "fixture.h"

#include "bibliothek/glossary/crypter.h"
#include "bibliothek/glossary/seite.h"

#include "rtf/rtf.h"

using namespace glossartest;
using namespace Bibliothek;

TEST(GlossarCrypter, RoundTripOverLengthsAroundTheKeyAndNul)
{
    for (int n : {0, 1, 7, 8, 9, 16, 17, 33}) {
        QByteArray klar;
        for (int i = 0; i < n; ++i)
            klar += char(i % 3 == 0 ? 0 : 200 + i);  // NUL bytes and bytes above 127
        const QByteArray s = Crypter::text_umschluesseln(klar);
        EXPECT_EQ(s.size(), n);
        EXPECT_EQ(Crypter::text_umschluesseln(s), klar) << n;
        if (n > 0) {
            EXPECT_NE(s, klar) << n;
        }
    }
    // The key repeats every eight characters: a text of the key twice scrambles to NUL bytes.
    const QByteArray doppelt = QByteArray(Crypter::Schluessel) + Crypter::Schluessel + Crypter::Schluessel[0];
    EXPECT_EQ(Crypter::text_umschluesseln(doppelt), QByteArray(17, '\0'));
}

TEST_F(Glossar, ScrambledExplanationWithNulAndUmlautsSurvivesTheDatabase)
{
    // The clear text equals the key at its start, so the stored value begins with NUL bytes.
    const QString klar = QString::fromLatin1(Crypter::Schluessel) + QStringLiteral(" Äöüß €");
    begriff({1, "x", " W", false, false, ""});
    d->execute(QStringLiteral("UPDATE Begriff SET erlaeuterung = ?1"), {db::Value(Crypter::verschluesseln(klar))});
    const QByteArray gespeichert = d->scalar(QStringLiteral("SELECT erlaeuterung FROM Begriff")).bytes();
    EXPECT_EQ(gespeichert.left(8), QByteArray(8, '\0'));
    EXPECT_EQ(gespeichert.size(), klar.size());
    EXPECT_EQ(begriff_lesen(*d, 1)->erlaeuterung, klar);
    EXPECT_EQ(Crypter::entschluesseln(Crypter::verschluesseln(QStringLiteral(" "))), QStringLiteral(" "));
}

TEST(GlossarSoundex, CodesOfNames)
{
    const struct {
        const char* name;
        const char* code;
    } faelle[] = {
        {"Müller", "M46 "},
        {"Mueller", "M46 "},
        {"Möller", "M46 "},
        {"Schmidt", "S253 "},
        {"Pfeiffer", "P16 "},
        {"Straße", "S362 "},
        {"Anna Maria", "A5 M6 "},
        {"Anna  Maria", "A5   M6 "},
        {" Anna", "A5 "},
        {"Müller-Lüdenscheid", "M4643523 "},
        {"", " "},
        {"ßa", "ß "},
        {"Lloyd", "L43 "},
        {"Äbte", "Ä13 "},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(begriff_soundex(QString::fromUtf8(f.name)), QString::fromUtf8(f.code)) << f.name;
}

TEST_F(Glossar, SearchPerSwitch)
{
    fuellen();
    const struct {
        const char* fall;
        Suche s;
        std::vector<qint64> erwartet;
    } faelle[] = {
        {"name part, case ignored", suche(QStringLiteral("MÜLL")), {1, 4}},
        {"phonetic", suche(QStringLiteral("Müller"), true), {3, 2, 1}},  // umlauts sort as their letters
        {"phonetic, hyphenated name apart", suche(QStringLiteral("Müller-Lüdenscheid"), true), {4}},
        {"to-do only", suche({}, false, true), {2, 6}},
        {"category", suche({}, false, false, QStringLiteral("B")), {5, 3, 1}},
        {"category and text", suche(QStringLiteral("a"), false, false, QStringLiteral("K")), {5}},
        {"picker leaves the shown term out", suche(QStringLiteral("ll"), false, false, {}, 1), {3, 2, 4}},
        {"apostrophe", suche(QStringLiteral("O'B")), {6}},
        {"bracket as typed", suche(QStringLiteral("[sic")), {7}},
        {"user wildcard ?", suche(QStringLiteral("M?ller")), {3, 1, 4}},
        {"user wildcard *", suche(QStringLiteral("cop*i")), {9}},
        {"number order", suche({}, false, false, {}, 0, true), {1, 2, 3, 4, 5, 6, 7, 9, 10, 12}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(nummern(suchen(*d, f.s)), f.erwartet) << f.fall;
    // An empty text finds every term, in the order of the filter reset.
    EXPECT_EQ(nummern(suchen(*d, suche())), nummern(alle_begriffe(*d)));
    EXPECT_EQ(alle_begriffe(*d).size(), 10u);
}

TEST_F(Glossar, SaveRewritesLinksAndSourcesAndRollsBackOnError)
{
    fuellen();
    Bearbeitung b;
    b.counter = 1;
    b.namen = QStringLiteral("  Müllerin  ");
    b.erlaeuterung = rtf_aus_text(QStringLiteral("Neu"));
    b.vorkommen = QStringLiteral(" BW");
    b.hauptbegriff = true;
    b.verweise = {12, 2};
    b.quellen = {2};
    QString name;
    ASSERT_TRUE(speichern(*d, b, &name));
    EXPECT_EQ(name, QStringLiteral("Müllerin"));
    const Begriff g = *begriff_lesen(*d, 1);
    EXPECT_EQ(g.namen, QStringLiteral("Müllerin"));
    EXPECT_EQ(g.soundex, QStringLiteral("M465 "));
    EXPECT_EQ(klartext(g.erlaeuterung).trimmed(), QStringLiteral("Neu"));
    // All old rows on both sides are gone; the new ones carry the term's number in Begriff1.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff1 = 1 OR Begriff2 = 1")).toInt(), 2);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff2 = 1")).toInt(), 0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT group_concat(quelle) FROM Quellen_DS WHERE Begriff = 1")).text(),
              QStringLiteral("2"));

    // An empty name becomes a single blank with its code.
    b.namen = QStringLiteral("   ");
    ASSERT_TRUE(speichern(*d, b, &name));
    EXPECT_EQ(begriff_lesen(*d, 1)->namen, QStringLiteral(" "));
    EXPECT_EQ(begriff_lesen(*d, 1)->soundex, QStringLiteral(" "));

    // A failure between the writes leaves the term, its links and its sources as they were.
    for (const char* schritt : {"Begriff", "Begriff_DS", "Quellen_DS"}) {
        Bearbeitung f = b;
        f.namen = QStringLiteral("Kaputt");
        f.verweise = {5};
        f.quellen = {1};
        EXPECT_THROW(speichern(*d, f, nullptr,
                               [schritt](const char* s) {
                                   if (qstrcmp(s, schritt) == 0)
                                       throw db::Error{db::ErrGeneral, QStringLiteral("test")};
                               }),
                     db::Error)
            << schritt;
        EXPECT_EQ(begriff_lesen(*d, 1)->namen, QStringLiteral(" ")) << schritt;
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT group_concat(Begriff2) FROM (SELECT Begriff2 FROM Begriff_DS WHERE "
                                           "Begriff1 = 1 ORDER BY Begriff2)"))
                      .text(),
                  QStringLiteral("2,12"))
            << schritt;
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT group_concat(quelle) FROM Quellen_DS WHERE Begriff = 1")).text(),
                  QStringLiteral("2"))
            << schritt;
    }
    // Characters outside the scrambler's code page survive as escapes of the rich text.
    for (const QString& erl : {QStringLiteral("Łódź €"), QStringLiteral("{\\rtf1\\ansi Łódź €\\par}")}) {
        Bearbeitung u = b;
        u.erlaeuterung = erl;
        ASSERT_TRUE(speichern(*d, u));
        EXPECT_EQ(klartext(begriff_lesen(*d, 1)->erlaeuterung).trimmed(), QStringLiteral("Łódź €")) << qPrintable(erl);
    }
    // A term deleted meanwhile stores nothing.
    b.counter = 77;
    EXPECT_FALSE(speichern(*d, b));
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff1 = 77")).toInt(), 0);
}

TEST_F(Glossar, NewTermTakesTheLowestFreeNumberAndDeleteRemovesItsLinks)
{
    fuellen();
    EXPECT_EQ(neuer_begriff(*d), 8);
    const Begriff n = *begriff_lesen(*d, 8);
    EXPECT_EQ(n.namen, QStringLiteral(" "));
    EXPECT_EQ(n.erlaeuterung, QStringLiteral(" "));
    EXPECT_TRUE(n.soundex.isEmpty());
    // A new term has no phonetic code yet, so the phonetic search for every code leaves it out.
    EXPECT_EQ(suchen(*d, suche({}, true)).size(), 10u);
    EXPECT_EQ(neuer_begriff(*d), 11);

    ASSERT_TRUE(loeschen(*d, 1));
    EXPECT_FALSE(begriff_lesen(*d, 1));
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff1 = 1 OR Begriff2 = 1")).toInt(), 0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Begriff = 1")).toInt(), 0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS")).toInt(), 1);  // 9 - 12 stays
    EXPECT_FALSE(loeschen(*d, 1));
    EXPECT_EQ(neuer_begriff(*d), 1);  // the deleted number is used again

    EXPECT_EQ(neue_quelle(*d), 3);
    quelle_speichern(*d, {3, QStringLiteral("Neu"), QStringLiteral("Text")});
    EXPECT_EQ(alle_quellen(*d).front().titel, QStringLiteral("Grimm"));
    quelle_loeschen(*d, 2);
    EXPECT_EQ(alle_quellen(*d).size(), 2u);
}

TEST_F(Glossar, LinksAreOrderedByNameAndSkipMissingTermsAndSources)
{
    fuellen();
    QStringList n;
    for (const Verweis& v : verweise(*d, 1))
        n << v.namen;
    EXPECT_EQ(n, QStringList({"Bader", "copulati", "Mueller"}));
    const auto q = quellen_des_begriffs(*d, 1);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].titel, QStringLiteral("Grimm"));  // in the order of the links
    EXPECT_EQ(q[1].titel, QStringLiteral("Krünitz"));
}

namespace {
QString text_nr(int n)
{
    return QStringLiteral("K%1&").arg(n);
}
QString seitentext(db::Database& d, qint64 n, Seite* s = nullptr)
{
    const Seite seite = seite_bauen(d, *begriff_lesen(d, n), seitenvorlage(), text_nr);
    if (s)
        *s = seite;
    return rtf::toPlain(seite.rtf);
}
}  // namespace

TEST_F(Glossar, PageGroupsVanishWhenEmpty)
{
    fuellen();
    ASSERT_FALSE(seitenvorlage().isEmpty());
    const QString makron = QString(43, QChar(0x00AF));

    Seite s;
    const QString voll = seitentext(*d, 1, &s);
    EXPECT_TRUE(voll.contains(QStringLiteral("Müller")));
    EXPECT_TRUE(voll.contains(QStringLiteral("Betreiber einer Mühle.")));
    EXPECT_TRUE(voll.contains(QStringLiteral("Siehe:Bader")));
    EXPECT_TRUE(voll.contains(QStringLiteral("Auch:\r\ncopulati, Mueller")));
    EXPECT_TRUE(voll.contains(QStringLiteral("Quellen:\r\nDeutsches Wörterbuch <1854>\r\nOekonomische Encyklopädie")));
    EXPECT_TRUE(voll.contains(QStringLiteral("Vorkommen:\r\nK2250")));  // "&" removed
    EXPECT_EQ(voll.count(makron), 4);                                   // under the name, before Siehe, Auch and Quellen
    EXPECT_FALSE(voll.contains(QStringLiteral("<<")));
    ASSERT_EQ(s.siehe.size(), 1u);
    EXPECT_EQ(s.siehe[0].counter, 5);
    ASSERT_EQ(s.auch.size(), 2u);

    // No links, no sources, only category W: name, line and explanation only.
    const QString leer = seitentext(*d, 6, &s);
    EXPECT_FALSE(leer.contains(QStringLiteral("Siehe:")));
    EXPECT_FALSE(leer.contains(QStringLiteral("Auch:")));
    EXPECT_FALSE(leer.contains(QStringLiteral("Quellen:")));
    EXPECT_FALSE(leer.contains(QStringLiteral("Vorkommen:")));
    EXPECT_EQ(leer.count(makron), 1);
    EXPECT_TRUE(s.siehe.empty() && s.auch.empty());

    // An empty explanation with a main-term link: "Siehe:" without the line before it.
    begriff({20, "Leer", " L", false, false, ""});
    link(20, 12);
    link(20, 9);
    const QString ohne = seitentext(*d, 20);
    EXPECT_TRUE(ohne.contains(QStringLiteral("Siehe:sponsa")));
    EXPECT_EQ(ohne.count(makron), 2);  // under the name and before "Auch:"

    // A name that holds a marker is not searched again.
    begriff({21, "<<Quellen>>", " W", false, false, "x"});
    EXPECT_TRUE(seitentext(*d, 21).contains(QStringLiteral("<<Quellen>>")));
}
