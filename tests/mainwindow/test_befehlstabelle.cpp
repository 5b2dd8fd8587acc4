// The command table on its own: every entry with a caption, every leaf with a command, the keys
// the menus get at run time found by their families.
#include "main/commands/befehlstabelle.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Sev_Menu;

// Goes through the table once, in its own order. The set gesehen grows as keys pass, so a parent
// is found there only if its entry stands earlier. The set eltern is filled from the whole table
// beforehand, because whether an entry is a submenu depends on entries that come later.
TEST(Befehlstabelle, EveryEntryHasACaptionEveryLeafACommandAndItsMenuComesFirst)
{
    // The captions come from the shipped text database, opened as a copy. QFile::copy takes over
    // the source's permissions, so a read-only original would give a read-only copy; the owner's
    // write right is set before the copy is opened.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sprache = dir.filePath(QStringLiteral("language.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/language.mdb"), sprache));
    QFile::setPermissions(sprache, QFile::ReadOwner | QFile::WriteOwner);
    Sprachemodul::Sprachdatenbank_oeffnen(sprache);

    const std::vector<Befehl>& t = Befehlstabelle();
    QSet<QString> eltern;
    for (const Befehl& b : t)
        eltern.insert(b.eltern);
    QSet<QString> gesehen;
    int eintraege = 0;
    for (const Befehl& b : t) {
        SCOPED_TRACE(b.schluessel.toStdString() + " in " + b.eltern.toStdString());
        // Separators may have an empty key, so the check for doubles and the insertion below both
        // leave empty keys out.
        if (!b.schluessel.isEmpty()) {
            EXPECT_FALSE(gesehen.contains(b.schluessel)) << "key twice";
        }
        // Menus and context menus are roots: no parent and no command. An entry needs an earlier
        // parent and a caption. Separators and the places for languages and links need a parent
        // but carry no command of their own.
        switch (b.art) {
        case Art::Menue:
        case Art::Kontext:
            EXPECT_TRUE(b.eltern.isEmpty());
            EXPECT_FALSE(b.handlung);
            if (b.art == Art::Menue) {
                EXPECT_FALSE(Beschriftung(b).trimmed().isEmpty());
            }
            break;
        case Art::Eintrag: {
            ++eintraege;
            EXPECT_TRUE(gesehen.contains(b.eltern)) << "its menu comes later or is missing";
            const QString text = Beschriftung(b);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(QLatin1String("???")));
            // a leaf carries a command out; an entry with entries in it opens its submenu
            EXPECT_EQ(bool(b.handlung), !eltern.contains(b.schluessel));
            // Zero means that no command letter governs the entry. It needs its own clause, since
            // the byte array holds just the five letters and a search for zero in it fails.
            EXPECT_TRUE(b.regel == 0 || QByteArray("NFMLD").contains(b.regel)) << b.regel;
            // A help text number of zero stands for no help text; any other number must lead to a
            // text that is not empty.
            if (b.hilfetext) {
                EXPECT_FALSE(Sprachemodul::T(b.hilfetext).isEmpty());
            }
            break;
        }
        case Art::Trenner:
        case Art::Sprachen:
        case Art::Links:
            EXPECT_TRUE(gesehen.contains(b.eltern));
            EXPECT_FALSE(b.handlung);
            break;
        }
        // The key is inserted after the checks, so an entry that named itself as its parent would
        // fail like one whose menu comes later.
        if (!b.schluessel.isEmpty())
            gesehen.insert(b.schluessel);
    }
    EXPECT_GT(eintraege, 200);
    // the edit menu's entries by the window's command letters
    const std::pair<const char*, char> regeln[] = {{"B_N", 'N'}, {"B_S", 'F'}, {"B_M", 'M'}, {"B_D", 'D'}, {"B_L", 'L'}};
    for (const auto& [k, r] : regeln) {
        const Befehl* b = Befehl_finden(QString::fromLatin1(k));
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(b->regel, r) << k;
    }
    // The text database is program-wide, so it is closed by hand; this also lets go of the file
    // before the temporary folder is removed at the end of the scope.
    Sprachemodul::Sprachdatenbank_schliessen();
}

// Keys that come into being at run time have no table entry and are recognised by the family whose
// test fits. The cases sit at the edges: E_S_19 fits and E_S_20 does not, I_7 fits and I_0 does
// not, and a letter in place of the number fits nothing.
TEST(Befehlstabelle, KeysOfTheRunTimeEntriesFindTheirFamilyAndNoOther)
{
    auto familie = [](const char* k) {
        QString name;
        // The loop goes on after a hit, so a key that fits two families is reported instead of
        // being settled by the order of the families. An empty name means that none fits.
        for (const Befehlsfamilie& f : Befehlsfamilien())
            if (f.passt(QString::fromLatin1(k))) {
                EXPECT_TRUE(name.isEmpty()) << k << " fits two families";
                name = QString::fromLatin1(f.name);
            }
        return name;
    };
    const std::pair<const char*, const char*> faelle[] = {{"B_D_1", "print list"},
                                                          {"B_D_12", "print list"},
                                                          {"E_S_3", "languages"},
                                                          {"E_S_19", "languages"},
                                                          {"E_S_20", ""},
                                                          {"I_7", "links"},
                                                          {"I_0", ""},
                                                          {"I_Hp", ""},
                                                          {"R_Menu_Namen_5", "name kinds"},
                                                          {"R_Menu_Namen_Fonts_9", "name kinds"},
                                                          {"R_Menu_Namen_X", ""},
                                                          {"R_Menu_Galerie_neu", "gallery"},
                                                          {"R_Menu_Stbaum_neu", "chart"},
                                                          {"R_Menu_StZivir_neu", "chart"},
                                                          {"X_gibt_es_nicht", ""},
                                                          {"D_De_X", ""}};
    for (const auto& [k, name] : faelle)
        EXPECT_EQ(familie(k), QString::fromLatin1(name)) << k;
    // a key of the table is carried out by its entry, not by a family
    EXPECT_NE(Befehl_finden(QStringLiteral("B_D_aF")), nullptr);
    // B_D_1 has no table entry and B_D_aF has one, although both begin alike. The lookup in the
    // table therefore has to compare the whole key.
    EXPECT_EQ(Befehl_finden(QStringLiteral("B_D_1")), nullptr);
}

// The three answers are kept apart: a key nobody knows, a key that names a menu or submenu, and,
// with no dispatcher installed, any key at all, even the known E_Kh.
TEST(Befehlstabelle, AnUnknownKeyIsRefusedWithoutAnyCommandRunning)
{
    using ZIVIR1::Befehlsergebnis;
    Programm::Zustand zustand;
    Datenbankmodul::Offen offen;
    // The context has no main window and a closed database. The refusals must come from the key
    // alone, before anything in the context is used.
    const Befehlskontext kontext{nullptr, zustand, offen};
    EXPECT_EQ(Befehl_verteilen(kontext, QStringLiteral("X_gibt_es_nicht")), Befehlsergebnis::Unbekannt);
    EXPECT_EQ(Befehl_verteilen(kontext, QString()), Befehlsergebnis::Unbekannt);
    EXPECT_EQ(Befehl_verteilen(kontext, QStringLiteral("D_De_X")), Befehlsergebnis::Unbekannt);
    // menus and submenus carry nothing out
    for (const char* k : {"D", "D_De", "B_D", "E_S", "R_Menu_Stbaum_Tafel_Layout", "R_Menu_Namen_Fonts", "R_Menu_Stbaum_Header"})
        EXPECT_EQ(Befehl_verteilen(kontext, QString::fromLatin1(k)), Befehlsergebnis::Ohne_Befehl) << k;
    // without a dispatcher installed the core refuses every key
    ZIVIR1::Befehlsverteiler_einsetzen(nullptr);
    EXPECT_EQ(ZIVIR1::Befehl_ausfuehren(QStringLiteral("E_Kh")), Befehlsergebnis::Unbekannt);
}
