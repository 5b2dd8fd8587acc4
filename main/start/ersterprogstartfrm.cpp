/*
 * Builds a wizard for the start options and moves their values between its controls and
 * programm.ini. Two tables drive it: one places the check boxes on the pages, the other ties each
 * control to an INI section, key and default, and the control's name links the two through
 * m_boxen. The constructor has to make the controls before it loads their values, and a show event
 * loads them again. The finish signal triggers einstellungensichern, which stores the settings in
 * one pass and then the values that depend on them.
 */
#include "ersterprogstartfrm.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/fenster_aufrufen.h"
#include "ui/richtextbox.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// seite counts pages from 1, while text and tooltip are numbers of language texts that are looked
// up with T when the box is made.
struct Boxdef {
    const char* name;
    int seite;
    int text;
    int tooltip;
};

// Rows are added to their page from top to bottom in this order. Each name becomes the object name
// and the key in m_boxen, so it must match the steuerelement in Erststarteinstellungen exactly,
// including a suffix such as "(0)".
const Boxdef boxdefs[] = {
    {"Musikstart", 2, 2263, 2264},
    {"Autobackupja", 2, 2203, 2204},
    {"Einfuehrungstart", 2, 2257, 2258},
    {"Tipfensterstart", 2, 2251, 2252},
    {"Jahrestagestart", 2, 2253, 2254},
    {"autospeicherung", 3, 2243, 2248},
    {"Sicherheitsabfrageloeschen", 3, 2246, 2247},
    {"Fehlende_Bilder_melden", 3, 2173, 2174},
    {"autocomplete(0)", 3, 2226, 2227},
    {"autocomplete(1)", 3, 2228, 2229},
    {"Markieren", 3, 2281, 2282},
    {"Ehepartnerauto(0)", 3, 2288, 2289},
    {"Ehepartnerauto(1)", 3, 2293, 2294},
    {"Quellenauto", 3, 2297, 2298},
    {"Autoupdatecheck(1)", 4, 2267, 2268},
    {"autom_DB_Abfrage", 4, 2271, 2272},
    {"Betaupdates", 5, 2296, 2286},
};

}  // namespace

// An option needs a row here and, unless it is "maxbackups", one in boxdefs too. A name without a
// box is passed over when loading, but saving would still write its key, with a null text.
const std::vector<Erststarteinstellung>& Erststarteinstellungen()
{
    static const std::vector<Erststarteinstellung> t{
        {"Autobackupja", "Backups", "Autobackup", "1"},
        {"maxbackups", "Backups", "Anzahl", "10"},
        {"Tipfensterstart", "Tipps", "Autostart", "1"},
        {"Jahrestagestart", "Ansicht", "Jahrestage", "1"},
        {"Musikstart", "Ansicht", "Musikstart", "0"},
        {"autospeicherung", "Ansicht", "Autospeicherung", "1"},
        {"Sicherheitsabfrageloeschen", "Ansicht", "Sicherheitsabfrage_Loeschen", "1"},
        {"Einfuehrungstart", "Ansicht", "Einfuehrung", "1"},
        {"Autoupdatecheck(1)", "Internet", "AutoUpdatecheck", "1"},
        {"autocomplete(0)", "Ansicht", "Namencomplete", "1"},
        {"autocomplete(1)", "Ansicht", "Refortcomplete", "1"},
        {"Markieren", "Ansicht", "NeueMarkieren", "1"},
        {"Ehepartnerauto(0)", "Ansicht", "Ehepartnerauto", "1"},
        {"Ehepartnerauto(1)", "Ansicht", "Ehepartnerauto2", "1"},
        {"Quellenauto", "Ansicht", "Quellenauto", "1"},
        {"Betaupdates", "Internet", "Betaversionen", "0"},
        {"autom_DB_Abfrage", "Internet", "autom_DB_Abfrage", "1"},
        {"Fehlende_Bilder_melden", "Ansicht", "Fehlende_Bilder_melden", "1"},
    };
    return t;
}

ErsterProgstartfrm::ErsterProgstartfrm(QWidget* parent) : Ui::Assistent(parent)
{
    setObjectName(QStringLiteral("ErsterProgstartfrm"));
    setWindowTitle(T(3251));
    QWidget* seiten[5];
    QVBoxLayout* lay[5];
    for (int i = 0; i < 5; ++i) {
        seiten[i] = new QWidget;
        lay[i] = new QVBoxLayout(seiten[i]);
    }
    // The explanations go into pages 1, 4 and 5 before boxen_bauen runs, so on pages 4 and 5 they
    // stand above the check boxes.
    for (int i = 0; i < 3; ++i)
        Hinweisrtf[i] = hinweis_bauen(i);
    lay[0]->addWidget(Hinweisrtf[0]);
    lay[3]->addWidget(Hinweisrtf[1]);
    lay[4]->addWidget(Hinweisrtf[2]);
    boxen_bauen(lay);
    for (int i = 0; i < 5; ++i) {
        // The stretch pushes the boxes of pages 2 to 5 to the top. Page 1 gets none, which leaves
        // its height to the explanation.
        if (i >= 1)
            lay[i]->addStretch();
        seiteHinzufuegen(seiten[i]);
        // Each page takes two consecutive texts for its heading: page 1 uses 3270 and 3271, page 5
        // (i = 4) uses 3278 and 3279.
        setKopf(i + 1, T(3270 + 2 * i), T(3271 + 2 * i));
    }
    setKnopftext(Hilfe, T(391));
    setKnopftext(Zurueck, T(8400));
    setKnopftext(Weiter, T(8401));
    setKnopftext(Fertig, T(8403));
    setKnopftext(Abbrechen, T(8402));
    // The height is 4760 twips plus the reserved height, for example 4760 + 1800 when the start
    // read the default reserve.
    resize(Ui::twipsZuPixel(9000), Ui::twipsZuPixel(6000 + 360 - 1600) + Ui::twipsZuPixel(reserviert().hoehe));
    connect(this, &Ui::Assistent::fertigGeklickt, this, [this] { einstellungensichern(); });
    connect(this, &Ui::Assistent::hilfeGeklickt, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });
    // Must come after boxen_bauen, because loading uses maxbackups without a null check.
    einstellungenladen();
}

rtf::RichTextBox* ErsterProgstartfrm::hinweis_bauen(int i)
{
    // The explanation's file is named by a language text; a missing one shows a notice.
    auto* r = new rtf::RichTextBox;
    r->setObjectName(QStringLiteral("Hinweisrtf(%1)").arg(i));
    r->setLocked(true);
    QString name = T(3290 + i);
    if (name.trimmed().isEmpty() || name == QLatin1String("???"))
        name = QStringLiteral("XXX");
    const QString datei = sys::toSlashes(Programm::pfad(QStringLiteral("INI\\") + name));
    if (!QFileInfo(datei).isFile() || !r->loadFile(datei))
        r->setText(T(3253));
    return r;
}

// Taking the array by reference fixes its size at five, so seite must lie between 1 and 5 for the
// index seite - 1 to be valid.
void ErsterProgstartfrm::boxen_bauen(QVBoxLayout* const (&lay)[5])
{
    for (const Boxdef& b : boxdefs) {
        auto* c = new QCheckBox(T(b.text));
        c->setObjectName(QString::fromLatin1(b.name));
        c->setToolTip(T(b.tooltip));
        m_boxen.insert(c->objectName(), c);
        // The caption is added just before its box and so lands directly above it. Its page is
        // fixed as lay[2], so moving the row to another page in boxdefs would leave the caption
        // behind.
        if (qstrcmp(b.name, "autocomplete(0)") == 0) {
            auto* l = new QLabel(T(2225));
            l->setObjectName(QStringLiteral("Label11"));
            lay[2]->addWidget(l);
        }
        lay[b.seite - 1]->addWidget(c);
        if (qstrcmp(b.name, "Autobackupja") == 0)
            lay[1]->addLayout(backupzeile_bauen());
    }
}

// Sets maxbackups as a side effect. The returned row has no parent until boxen_bauen adds it to
// page 2, right below the "Autobackupja" box.
QHBoxLayout* ErsterProgstartfrm::backupzeile_bauen()
{
    auto* zeile = new QHBoxLayout;
    maxbackupcaption = new QLabel(T(2205));
    maxbackupcaption->setObjectName(QStringLiteral("maxbackupcaption"));
    maxbackupcaption->setToolTip(T(2206));
    maxbackups = new QComboBox;
    maxbackups->setObjectName(QStringLiteral("maxbackups"));
    maxbackups->setToolTip(T(2006));
    for (const char* n : {"1", "2", "3", "4", "6", "8", "10"})
        maxbackups->addItem(QString::fromLatin1(n));
    zeile->addWidget(maxbackupcaption);
    zeile->addWidget(maxbackups);
    zeile->addStretch();
    return zeile;
}

void ErsterProgstartfrm::showEvent(QShowEvent* e)
{
    // Reading again on a show event replaces whatever the controls held with the stored values.
    Ui::Assistent::showEvent(e);
    einstellungenladen();
}

void ErsterProgstartfrm::einstellungenladen()
{
    const QString ini = Programm::programmIni();
    for (const Erststarteinstellung& s : Erststarteinstellungen()) {
        const QString wert = INI::ini_lesen(ini, QString::fromLatin1(s.abschnitt), QString::fromLatin1(s.schluessel),
                                            QString::fromLatin1(s.vorgabe));
        if (qstrcmp(s.steuerelement, "maxbackups") == 0) {
            const int i = maxbackups->findText(wert.trimmed());
            // findText gives -1 for a number that is not in the list, and the last entry is taken
            // then: a stored "5" shows as "10", and finishing would store that "10".
            maxbackups->setCurrentIndex(i >= 0 ? i : maxbackups->count() - 1);
        } else if (QCheckBox* c = box(QString::fromLatin1(s.steuerelement))) {
            // Only "1" ticks the box, with blanks around it ignored; "0", an empty value or any
            // other text clears it.
            c->setChecked(wert.trimmed() == QLatin1String("1"));
        }
    }
}

void ErsterProgstartfrm::einstellungensichern()
{
    const QString ini = Programm::programmIni();
    for (const Erststarteinstellung& s : Erststarteinstellungen()) {
        QString wert;
        if (qstrcmp(s.steuerelement, "maxbackups") == 0)
            wert = maxbackups->currentText();
        else if (QCheckBox* c = box(QString::fromLatin1(s.steuerelement)))
            wert = c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        INI::ini_schreiben(ini, QString::fromLatin1(s.abschnitt), QString::fromLatin1(s.schluessel), wert);
    }
    // Reads back the value the loop has just stored, so it must follow the loop. "0" selects text
    // 9903 as the update address, anything else 9909, the same choice ansicht_lesen makes at each
    // program start.
    const bool beta = INI::ini_lesen(ini, QStringLiteral("Internet"), QStringLiteral("Betaversionen"), QStringLiteral("0")) !=
                      QLatin1String("0");
    INI::ini_schreiben(ini, QStringLiteral("Internet"), QStringLiteral("UpdateURL"), T(beta ? 9909 : 9903));
    INI::ini_schreiben(ini, QStringLiteral("Ansicht"), QStringLiteral("AddInonTop"), QStringLiteral("0"));
    INI::ini_schreiben(ini, QStringLiteral("Ansicht"), QStringLiteral("ErsterProgstart"), QStringLiteral("Erfolgt"));
}

void Erststart_registrieren()
{
    // Both names open the same wizard, and each call makes a new one, so no state is carried over
    // from an earlier window.
    for (const char* n : {"Wizardform", "ErsterProgstartfrm"})
        Dialog_registrieren(QString::fromLatin1(n), [](const Fensteraufruf&) -> QDialog* { return new ErsterProgstartfrm; });
}

}  // namespace ZIVIR1
