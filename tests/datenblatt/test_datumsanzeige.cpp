// A date as the user reads it in every place that shows a person's dates: the free tree's and the
// ancestor table's boxes, the data sheet's relatives bar and life history, the letter's title.
#include "main/charts/stammbaumform.h"
#include "main/commands/sev_menu.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/letters/anschreibenform.h"
#include "main/records/datenblattform.h"
#include "genealogy/datum.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "chart/chart.h"
#include "db/db.h"
#include "ui/outlookbar.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include "tests/hilfen/ahnentafelvorlage.h"
#include "tests/hilfen/familienfenster.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <vector>

using namespace ZIVIR1;

namespace {

// Kim's father Hans born "um 1850" (the year only, the qualifier stored) and died on 12 March 1921,
// with his own birth event of the same date and qualifier.
class Datumsanzeige : public testhilfe::Familie_im_Hauptfenster {
protected:
    void einrichten() override
    {
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        setIni(QStringLiteral("Internet"), QStringLiteral("autom_DB_Abfrage"), QStringLiteral("0"));
        Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Flowchart::Stammbaumfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Anschreibenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
        const qint64 geburt = Serial_aus_Datum(QDate(1850, 1, 1)), tod = Serial_aus_Datum(QDate(1921, 3, 12));
        kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = 'XX________', ca1 = 'um    ', "
                                    "sterbedatum = ?2, sterbe_XX = '__________', ca2 = '      ' WHERE Counter = 1"),
                     {db::Value(geburt), db::Value(tod)});
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_XX, datum_bis, datum_bis_XX, ca, "
                                    "Listentext) VALUES (2, 1, ?1, 'XX________', 767011, 'XXX_______', 'um    ', 'Geburt')"),
                     {db::Value(geburt)});
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 2, 'd')"));
        // Kim's free tree (built from the database on opening) and ancestor table.
        kd().execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) VALUES "
                                    "(1, 'Baum', 3, 'D', ' ', '6DO', ' '), (7, 'Tafel', 3, 'P', ' ', '6DO', 'kim.kdv')"));
        kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 7 WHERE Counter = 3"));
    }
    // The text of the chart box of person 1 in the chart window opened on the chart.
    QString boxtext(qint64 baum, int art)
    {
        Fenster_aufrufen(QStringLiteral("Stammbaumform"), art, baum, 3);
        QCoreApplication::processEvents();
        auto* f = qobject_cast<Flowchart::Stammbaumform*>(c->fenster(QStringLiteral("Stammbaumform")));
        if (!f)
            return QStringLiteral("(no chart window)");
        for (const fc::Box* b : f->FC()->boxes())
            if (b->userString.contains(QLatin1String("|P|")) && b->userString.section(u'|', 0, 0) == QLatin1String("1"))
                return b->text;
        return QStringLiteral("(no box of Hans)");
    }
    Datenblattform* datenblatt(qint64 person)
    {
        return testhilfe::Fenster_oeffnen<Datenblattform>(*c, QStringLiteral("Datenblattform"), person, 1);
    }
    // The father's entry of the relatives bar of Kim's data sheet.
    QString leisteneintrag()
    {
        Datenblattform* f = datenblatt(3);
        auto* b = f ? f->findChild<Ui::OutlookBar*>(QStringLiteral("Personen")) : nullptr;
        auto* l = b ? qobject_cast<QListWidget*>(b->widget(0)) : nullptr;
        return l && l->item(0) ? l->item(0)->text() : QStringLiteral("(no entry)");
    }
    // A line of the life history: Hans's own birth, or the father's line of Kim's with relatives.
    QString lebenslaufzeile(qint64 person, const QString& schluessel, int spalte)
    {
        Datenblattform* f = datenblatt(person);
        if (!f)
            return QStringLiteral("(no data sheet)");
        auto* liste = f->findChild<QTreeWidget*>(QStringLiteral("Lebenslauf"));
        if (schluessel.startsWith(u'P'))
            f->findChild<QCheckBox*>(QStringLiteral("verwandtschaftcheck"))->click();
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->data(0, Qt::UserRole).toString() == schluessel)
                return liste->topLevelItem(i)->text(spalte);
        return QStringLiteral("(no line)");
    }
    // The letter's title box after Hans was chosen and the wizard reached the subject page.
    QString brieftitel()
    {
        Fenster_aufrufen(QStringLiteral("Anschreibenform"));
        auto* f = qobject_cast<Anschreibenform*>(c->fenster(QStringLiteral("Anschreibenform")));
        if (!f)
            return QStringLiteral("(no letter window)");
        auto* personen = f->findChild<QListWidget*>(QStringLiteral("Liste_Personen"));
        for (int i = 0; i < personen->count(); ++i)
            if (personen->item(i)->text().startsWith(QLatin1String("Meier, Hans")))
                personen->setCurrentRow(i);
        auto* w = f->findChild<Ui::Assistent*>(QStringLiteral("Wizard"));
        w->setAktuelleSeite(2);
        w->setAktuelleSeite(3);
        return f->findChild<QLineEdit*>(QStringLiteral("Titeltext"))->text();
    }
};

}  // namespace

TEST_F(Datumsanzeige, EveryPlaceShowsTheQualifierAndOneFormOfTheDate)
{
    ASSERT_FALSE(testhilfe::kimvorlage_schreiben().isEmpty());
    struct Ort {
        const char* wo;
        QString gezeigt;
        QString erwartet;  // the dates as read there
    };
    // The chart boxes keep "dd.mm.yyyy" and "+" for death, the relatives bar "+"; the life history
    // keeps its year-first column. Each shows the qualifier in front of the date it qualifies.
    const std::vector<Ort> orte{
        {"free tree box", boxtext(1, 1), QStringLiteral("*um 1850 +12.03.1921")},
        {"ancestor table box", boxtext(7, 3), QStringLiteral("*um 1850 +12.03.1921")},
        // the bar binds the qualifier to its date with a no-break space, so a wrap keeps them together
        {"relatives bar", leisteneintrag(),
         QStringLiteral("Hans Meier *um") + QChar(0x00A0) + QStringLiteral("1850 +12-03-1921")},
        {"life history, own birth", lebenslaufzeile(1, QStringLiteral("I2"), 0), QStringLiteral(" um 1850")},
        {"life history, father's line", lebenslaufzeile(3, QStringLiteral("P1"), 1),
         QStringLiteral("Hans Meier *um 1850 ") + QChar(0x2020) + QStringLiteral("12-03-1921")},
        {"letter title", brieftitel(), QStringLiteral("*um 1850 ") + QChar(0x2020) + QStringLiteral("12-03-1921")},
    };
    for (const Ort& o : orte) {
        EXPECT_TRUE(o.gezeigt.contains(o.erwartet)) << o.wo << ": " << o.gezeigt.toStdString();
        // no second form, no loose "~" and no padding run
        EXPECT_FALSE(o.gezeigt.contains(u'~')) << o.wo;
        EXPECT_FALSE(o.gezeigt.contains(QLatin1String("1921-03-12")) && o.erwartet.contains(QLatin1String("1921"))) << o.wo;
        EXPECT_FALSE(o.gezeigt.contains(QLatin1String("    "))) << o.wo << ": " << o.gezeigt.toStdString();
    }
}
