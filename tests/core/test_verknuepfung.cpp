// Link pickers and typed-in links.
#include "umgebung.h"

#include "tests/hilfen/zweite_oeffnung.h"

#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satzfenster.h"
#include "main/core/verknuepfung_auswahl.h"
#include "base/saetze/adressen.h"
#include "base/soundexmodul.h"
#include "ui/steuerelemente.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class Links : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        AllgemeineModule::Vervollstaendigung_zuruecksetzen();
        ZIVIR1::Speichern_Status(0, -1);
    }
    void ort(qint64 n, const QString& name)
    {
        kd().execute(
            QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (?1, ?2, 0, ' ', 0, 1)"),
            {db::Value(n), db::Value(name)});
        requery();
    }
    qint64 zahl(const QString& sql, const std::vector<db::Value>& p = {}) { return kd().scalar(sql, p).toInt(); }
    QString text(const QString& sql, const std::vector<db::Value>& p = {}) { return kd().scalar(sql, p).text(); }
    bool flag() { return ZIVIR1::Speichern_Status(0, 0); }
};

// A record window with a title, a place field and a note field.
// A page that only holds fields.
class Feldtraeger : public ZIVIR1::Satzseite {
public:
    using Satzseite::Satzseite;
    void fuellen(db::Database*, const db::Dynaset*) override {}
};

// A record window whose link fields sit on a page; the page's report of a change marks the
// record changed, as the record-window template does.
class Fenster : public ZIVIR1::Datensatzfenster {
public:
    Fenster() : ZIVIR1::Datensatzfenster(QStringLiteral("Orteform"))
    {
        m_panel = new QLabel(QStringLiteral("Berlin"), this);
        setSatzTag(4);
        auto* seite = new Feldtraeger(this);
        ort = new QLineEdit(seite);
        ort->setObjectName(QStringLiteral("Ort"));
        notiz = new QLineEdit(seite);
        notiz->setObjectName(QStringLiteral("Notiz"));
        connect(seite, &ZIVIR1::Satzseite::bearbeitet, this, [] { ZIVIR1::Speichern_Status(-1, 0); });
    }
    QLabel* Satzpanel() const override { return m_panel; }
    QLineEdit* ort;
    QLineEdit* notiz;

private:
    QLabel* m_panel;
};

}  // namespace

TEST_F(Links, TypedPlaceLinksTheExactNameOrAsks)
{
    Fragen fragen;
    ort(1, QStringLiteral("Bergheim"));
    ort(2, QStringLiteral("Berg"));
    ort(3, QStringLiteral("O'Briendorf"));
    QLineEdit box;

    box.setText(QStringLiteral(" Berg "));
    ZIVIR1::Ort_anlegen(box);
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 2);
    EXPECT_TRUE(fragen.gestellt.empty());

    // Another case is another place: asked, and No gives back the place the box held.
    box.setText(QStringLiteral("berg"));
    fragen.antworten = {Ui::ErgNein};
    ZIVIR1::Ort_anlegen(box);
    EXPECT_EQ(fragen.anzahl(T(8076) + QStringLiteral("berg")), 1);
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 2);
    EXPECT_EQ(box.text(), QStringLiteral(" Berg "));
    // A box that never held a place is left empty.
    QLineEdit neu(QStringLiteral("berg"));
    fragen.antworten = {Ui::ErgNein};
    ZIVIR1::Ort_anlegen(neu);
    EXPECT_EQ(ZIVIR1::Feld_tag(&neu), 0);
    EXPECT_TRUE(neu.text().isEmpty());

    // Quotes and wildcards are the user's text: "*" matches nothing but itself, and the name is
    // stored as typed.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("0"));
    box.setText(QStringLiteral("O'Brien*"));
    ZIVIR1::Ort_anlegen(box);  // Yes
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 4")), QStringLiteral("O'Brien*"));
    EXPECT_EQ(text(QStringLiteral("SELECT Soundex FROM Ort WHERE Counter = 4")),
              Soundexmodul::Soundex_bilden(QStringLiteral("O'Brien*")));
    EXPECT_EQ(zahl(QStringLiteral("SELECT marker FROM Ort WHERE Counter = 4")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Oberort FROM Ort WHERE Counter = 4")), 0);
    EXPECT_GT(kd().scalar(QStringLiteral("SELECT erfasst FROM Ort WHERE Counter = 4")).toDouble(), 40000.0);
    box.setText(QStringLiteral("O'Brien*"));
    ZIVIR1::Ort_anlegen(box);
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 4);
    box.setText(QStringLiteral("[B]erg"));
    fragen.antworten = {Ui::ErgNein};
    ZIVIR1::Ort_anlegen(box);
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 4);

    box.setText(QStringLiteral("   "));
    ZIVIR1::Feld_tag_setzen(&box, 2);
    ZIVIR1::Ort_anlegen(box);
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 0);
}

TEST_F(Links, FieldChecksSetTheChangedFlagOnlyOnChange)
{
    Fragen fragen;
    ort(1, QStringLiteral("Köln"));
    Fenster f;
    f.ort->setText(QStringLiteral("Köln"));
    ZIVIR1::Feld_tag_setzen(f.ort, 1);
    ZIVIR1::Ortfeld_pruefen(f);
    EXPECT_FALSE(flag());
    f.ort->setText(QStringLiteral("Bonn"));
    ZIVIR1::Ortfeld_pruefen(f);  // Yes: a new place
    EXPECT_TRUE(flag());
    EXPECT_EQ(ZIVIR1::Feld_tag(f.ort), 2);

    // A note field with text and a link is left alone.
    ZIVIR1::Speichern_Status(0, -1);
    f.notiz->setText(QStringLiteral("Kirchenbuch"));
    ZIVIR1::Feld_tag_setzen(f.notiz, 9);
    ZIVIR1::Notizfeld_pruefen(f);
    EXPECT_TRUE(fragen.gestellt.size() == 1);
    EXPECT_FALSE(flag());
    // Without a link: asked with No preselected; Yes creates it from the trimmed text.
    ZIVIR1::Feld_tag_setzen(f.notiz, 0);
    f.notiz->setText(QStringLiteral("  Taufe 'St. Peter'  "));
    ZIVIR1::Notizfeld_pruefen(f);
    ASSERT_EQ(fragen.gestellt.size(), 2u);
    EXPECT_EQ(fragen.gestellt[1].vorgabe, 2);
    EXPECT_EQ(ZIVIR1::Feld_tag(f.notiz), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Referenz WHERE Counter = 1")), QStringLiteral("Taufe 'St. Peter'"));
    EXPECT_TRUE(flag());
    // No leaves text and link as they are.
    ZIVIR1::Feld_tag_setzen(f.notiz, 0);
    fragen.antworten = {Ui::ErgNein};
    ZIVIR1::Notizfeld_pruefen(f);
    EXPECT_EQ(ZIVIR1::Feld_tag(f.notiz), 0);
    EXPECT_EQ(f.notiz->text(), QStringLiteral("  Taufe 'St. Peter'  "));
}

TEST_F(Links, KeywordsAndAddressesFollowTheNotePattern)
{
    Fragen fragen;
    setIni(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("0"));
    QLineEdit s;
    s.setText(QStringLiteral("Auswanderung 1850*"));
    ZIVIR1::Stichwort_anlegen(s);
    EXPECT_EQ(fragen.anzahl(T(75)), 1);
    EXPECT_EQ(ZIVIR1::Feld_tag(&s), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Stichwort FROM Stichwort WHERE Counter = 1")), QStringLiteral("Auswanderung 1850*"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Oberstichwort FROM Stichwort WHERE Counter = 1")), 0);
    QLineEdit a;
    a.setText(QStringLiteral("Archiv O'Neill"));
    ZIVIR1::Adresse_anlegen(a);
    EXPECT_EQ(fragen.anzahl(T(76)), 1);
    EXPECT_EQ(ZIVIR1::Feld_tag(&a), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Listenname FROM Adressen WHERE Counter = 1")), QStringLiteral("Archiv O'Neill"));
    // An address is always marked.
    EXPECT_EQ(zahl(QStringLiteral("SELECT marker FROM Adressen WHERE Counter = 1")), 1);
}

// The family database's open record sets follow the layer's writes without a refresh by hand (they
// notice a change of their table): a keyword created from its field is found at once, and so are
// addresses written one after the other outside a transaction.
TEST_F(Links, OpenRecordSetsFollowTheLayersWrites)
{
    Fragen fragen;
    QLineEdit s;
    s.setText(QStringLiteral("Auswanderung"));
    ZIVIR1::Stichwort_anlegen(s);
    const qint64 stichwort = ZIVIR1::Feld_tag(&s);
    ASSERT_GT(stichwort, 0);
    db::Table* t = Datenbankmodul::offen().Stichwort.get();
    ASSERT_NE(t, nullptr);
    t->seek(QStringLiteral("="), {db::Value(stichwort)});
    ASSERT_FALSE(t->noMatch());
    EXPECT_EQ(t->field(QStringLiteral("Stichwort")).text(), QStringLiteral("Auswanderung"));

    db::Table* a = Datenbankmodul::offen().Adressen.get();
    ASSERT_NE(a, nullptr);
    const qint64 vorher = a->recordCount();
    Saetze::Adressen::einfuegen(kd(), 31, QStringLiteral("Archiv A"), 46000);
    Saetze::Adressen::einfuegen(kd(), 32, QStringLiteral("Archiv B"), 46000);
    EXPECT_EQ(a->recordCount(), vorher + 2);
    a->seek(QStringLiteral("="), {db::Value(32)});
    ASSERT_FALSE(a->noMatch());
    EXPECT_EQ(a->field(QStringLiteral("Listenname")).text(), QStringLiteral("Archiv B"));
}

TEST_F(Links, TypeAheadCompletesStepsAndEmpties)
{
    ort(1, QStringLiteral("Bergheim"));
    ort(2, QStringLiteral("Berg"));
    ort(3, QStringLiteral("Bonn"));
    ort(4, QStringLiteral("Be*chen"));
    // A box of a record window's page: a completion is the page's edit.
    Fenster f;
    QLineEdit& box = *f.ort;
    auto tippen = [&](const QString& t, int taste) {
        box.setText(t);
        box.setCursorPosition(int(t.size()));
        AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Ort, taste);
    };
    tippen(QStringLiteral("Ber"), 'R');
    EXPECT_EQ(box.text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("gheim"));
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 1);
    EXPECT_TRUE(flag());
    AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Ort, 40);
    EXPECT_EQ(box.text(), QStringLiteral("Berg"));
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 2);
    AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Ort, 40);
    EXPECT_EQ(box.text(), QStringLiteral("Berg"));  // the last match stays
    AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Ort, 38);
    EXPECT_EQ(box.text(), QStringLiteral("Bergheim"));

    // A "*" typed is a character, not a wildcard.
    tippen(QStringLiteral("Be*"), '*');
    EXPECT_EQ(box.text(), QStringLiteral("Be*chen"));
    tippen(QStringLiteral("O'"), '\'');
    EXPECT_EQ(box.text(), QStringLiteral("O'"));
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 0);

    // Backspace completes nothing (the box has taken its character) and unlinks.
    tippen(QStringLiteral("Bergh"), 8);
    EXPECT_EQ(box.text(), QStringLiteral("Bergh"));
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 0);

    // Off: nothing happens.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Refortcomplete"), QStringLiteral("0"));
    tippen(QStringLiteral("Bo"), 'O');
    EXPECT_EQ(box.text(), QStringLiteral("Bo"));
    // A kind of record that is neither place nor note completes nothing.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Refortcomplete"), QStringLiteral("1"));
    box.setText(QStringLiteral("Bo"));
    AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Person, 'O');
    EXPECT_EQ(box.text(), QStringLiteral("Bo"));
    // A box of no record window's page (a dialog's) changes no record: the flag stays clear.
    ZIVIR1::Speichern_Status(0, -1);
    QLineEdit frei(QStringLiteral("Bon"));
    frei.setCursorPosition(3);
    AllgemeineModule::Eingabe_vervollstaendigen(frei, Saetze::Satzart::Ort, 'N');
    EXPECT_EQ(frei.text(), QStringLiteral("Bonn"));
    EXPECT_FALSE(flag());
    // Notes: the table Referenz.
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (7, 'Standesamt', ' ')"));
    box.setText(QStringLiteral("Stand"));
    box.setCursorPosition(5);
    AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Notiz, 'D');
    EXPECT_EQ(box.text(), QStringLiteral("Standesamt"));
    EXPECT_EQ(ZIVIR1::Feld_tag(&box), 7);
}

// A character typed whose code is that of an arrow key ("(" and "&") searches again and does not
// step through the matches shown.
TEST_F(Links, TypedCharactersLikeArrowCodesCompleteAgain)
{
    ort(1, QStringLiteral("Bergheim"));
    ort(2, QStringLiteral("Berlin"));
    ort(3, QStringLiteral("Berlin (Ost)"));
    ort(4, QStringLiteral("Berlin & Co"));
    Fenster f;
    QLineEdit& box = *f.ort;
    const struct {
        Qt::Key taste;
        QString zeichen, vervollstaendigt;
        qint64 ort;
    } faelle[] = {
        {Qt::Key_ParenLeft, QStringLiteral("("), QStringLiteral("Berlin (Ost)"), 3},
        {Qt::Key_Ampersand, QStringLiteral("&"), QStringLiteral("Berlin & Co"), 4},
    };
    for (const auto& fall : faelle) {
        AllgemeineModule::Vervollstaendigung_zuruecksetzen();
        for (const QString& t : {QStringLiteral("Ber"), QStringLiteral("Berlin ") + fall.zeichen}) {
            box.setText(t);
            box.setCursorPosition(int(t.size()));
            const QKeyEvent k(QEvent::KeyRelease, t.size() == 3 ? Qt::Key_R : fall.taste, Qt::NoModifier, t.right(1));
            AllgemeineModule::Eingabe_vervollstaendigen(box, Saetze::Satzart::Ort, AllgemeineModule::Tastencode(k));
        }
        EXPECT_EQ(box.text(), fall.vervollstaendigt) << fall.zeichen.toStdString();
        EXPECT_EQ(ZIVIR1::Feld_tag(&box), fall.ort) << fall.zeichen.toStdString();
    }
}

TEST(LinkDialog, CaptionIsCutAfterThirtyCharacters)
{
    const QString dreissig(30, u'x');
    EXPECT_EQ(ZIVIR1::Quellenauswahl_titel(dreissig), dreissig);
    EXPECT_EQ(ZIVIR1::Quellenauswahl_titel(dreissig + QLatin1Char('y')), QString(27, u'x') + QStringLiteral("..."));
    // A record panel of two lines gives a caption of one.
    EXPECT_EQ(ZIVIR1::Quellenauswahl_titel(QStringLiteral("Kim Berg\r\n* 1900")), QStringLiteral("Kim Berg * 1900"));
    EXPECT_EQ(ZIVIR1::Quellenauswahl_titel(QStringLiteral("Geburt\nKim")), QStringLiteral("Geburt Kim"));
}

TEST_F(Links, PickersHandOverAndSetTheFlagOnChange)
{
    Fragen fragen;
    Fenster f;
    ZIVIR1::Auswahlauftrag gesehen;
    qint64 zweite = -1;
    ZIVIR1::Dialog_registrieren(QStringLiteral("Ankerform"), [&](const ZIVIR1::Fensteraufruf& a) -> QDialog* {
        gesehen = ZIVIR1::auswahlauftrag();
        zweite = a.untersatz;
        if (gesehen.tag == QLatin1String("Ort"))
            ZIVIR1::Feld_tag_setzen(gesehen.ziel, 12);
        return new QDialog;
    });
    f.ort->setText(QStringLiteral("Alt"));
    ZIVIR1::Feld_tag_setzen(f.ort, 3);
    ZIVIR1::Ortauswahl_oeffnen(f);
    EXPECT_EQ(gesehen.info, QStringLiteral("Berlin"));
    EXPECT_EQ(gesehen.anker, QStringLiteral("Alt"));
    EXPECT_EQ(gesehen.formen, QStringLiteral("Orteform"));
    EXPECT_EQ(zweite, 3);
    EXPECT_EQ(ZIVIR1::Feld_tag(f.ort), 12);
    EXPECT_TRUE(flag());
    ZIVIR1::Speichern_Status(0, -1);
    ZIVIR1::Notizauswahl_oeffnen(f);  // the picker changes nothing
    EXPECT_EQ(gesehen.tag, QStringLiteral("Notiz"));
    EXPECT_FALSE(flag());

    // No picture record at all: OK asks for a new one.
    auto* anker = new QWidget(&f);
    anker->setObjectName(QStringLiteral("Bildanker"));
    ZIVIR1::Bildauswahl_oeffnen(f, Datenbankmodul::offen(), QStringLiteral("Orte"));
    EXPECT_EQ(fragen.anzahl(T(5226)), 1);
    EXPECT_EQ(anker->property("Tag").toString(), QStringLiteral("?"));
    ZIVIR1::Dialog_registrieren(QStringLiteral("Ankerform"), {});
}

// The picture chooser counts the pictures of the opening it is given: none there asks for a new
// one although the program's own database holds one.
TEST_F(Links, PictureChooserCountsThePicturesOfTheOpeningItIsGiven)
{
    Fragen fragen;
    Fenster f;
    kd().execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext) VALUES (1, 'Programmbild')"));
    testhilfe::Zweite_oeffnung zweite(dir.filePath(QStringLiteral("Zweite.KD")));
    auto* anker = new QWidget(&f);
    anker->setObjectName(QStringLiteral("Bildanker"));
    ZIVIR1::Bildauswahl_oeffnen(f, zweite.offen, QStringLiteral("Orte"));
    EXPECT_EQ(fragen.anzahl(T(5226)), 1);
    EXPECT_EQ(anker->property("Tag").toString(), QStringLiteral("?"));
}

TEST_F(Links, NameChainArrivesWithItsParent)
{
    auto& ref = *Datenbankmodul::offen().namenDb;
    auto refname = [&](qint64 n, const char* wort, qint64 eltern, const char* text) {
        ref.execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Obername, Text) VALUES (?1, ?2, 'N', ?3, ?4)"),
                    {db::Value(n), db::Value(wort), db::Value(eltern), db::Value(text)});
    };
    refname(1, "Meier", 0, "Hauptform");
    refname(2, "Meyer", 1, "Variante");
    refname(3, "Mayr", 2, "Variante der Variante");
    refname(4, "Kreis", 5, "");
    refname(5, "Ring", 4, "");
    refname(6, "Waise", 99, "");

    ZIVIR1::Namen_kopieren(Datenbankmodul::offen(), 2);
    const qint64 meyer = zahl(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = 'Meyer'"));
    const qint64 meier = zahl(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = 'Meier'"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Obername FROM Namen WHERE Counter = ?1"), {db::Value(meyer)}), meier);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Obername FROM Namen WHERE Counter = ?1"), {db::Value(meier)}), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Soundex FROM Namen WHERE Counter = ?1"), {db::Value(meyer)}),
              Soundexmodul::Soundex_bilden(QStringLiteral("Meyer")));

    // Existing rows take the reference's text; the new variant hangs below the existing one.
    kd().execute(QStringLiteral("UPDATE Namen SET Text = 'alt' WHERE Counter = ?1"), {db::Value(meier)});
    ZIVIR1::Namen_kopieren(Datenbankmodul::offen(), 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT Text FROM Namen WHERE Counter = ?1"), {db::Value(meier)}), QStringLiteral("Hauptform"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Obername FROM Namen WHERE Namen = 'Mayr'")), meyer);

    // A circle or a missing parent stops with an error; what was copied stays.
    EXPECT_THROW(ZIVIR1::Namen_kopieren(Datenbankmodul::offen(), 4), db::Error);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Namen IN ('Kreis', 'Ring')")), 2);
    EXPECT_THROW(ZIVIR1::Namen_kopieren(Datenbankmodul::offen(), 6), db::Error);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Namen = 'Waise'")), 1);
}

// A second opening takes the chain from its reference into its own family database; the
// program's stays as it was.
TEST_F(Links, NameChainGoesIntoTheOpeningItIsGiven)
{
    auto& ref = *Datenbankmodul::offen().namenDb;
    ref.execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Obername, Text) VALUES (1, 'Meier', 'N', 0, ''), "
                               "(2, 'Meyer', 'N', 1, '')"));
    testhilfe::Zweite_oeffnung zweite(dir.filePath(QStringLiteral("Zweite.KD")));
    zweite.offen.namenDb = Datenbankmodul::offen().namenDb;
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Namen"));

    ZIVIR1::Namen_kopieren(zweite.offen, 2);
    EXPECT_EQ(zweite.kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Namen IN ('Meier', 'Meyer')")).toInt(), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen")), vorher);
}
