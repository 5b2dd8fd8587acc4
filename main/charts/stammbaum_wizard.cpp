/*
 * Supplies the two tree wizards with what they share: the anchor pattern for a mode and direction,
 * checked box sizes, the new chart row and the template list. A wizard calls baum_anlegen to get
 * the number of a fresh row whose drawing is just a blank, and passes its other choices on through
 * the settings sections named here. Registration ties both dialogs to the program state and the
 * open database.
 */
#include "stammbaum_wizard.h"
#include "ahnentafel_wizardform.h"
#include "stammbaum_wizardform.h"

#include "baumbau.h"
#include "chartdialoge.h"
#include "freierbaum.h"
#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/datenbankmodul.h"
#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/baum_satz.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QDateTime>
#include <QDir>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

namespace Baumassistent {

// The header declares both names extern. Without that declaration in sight a const at namespace
// scope would be private to this source file and others could not link to it.
const QString kForm = QStringLiteral("Stammbaumform");

const QString kTafel = QStringLiteral("Stammbaumform_Tafel");

}  // namespace Baumassistent

QString ankermuster_fuer(int modus, int richtung)
{
    // The odd modes add children, which follow the direction; the even ones add on the opposite
    // side and get the mirrored pattern. For direction 0, mode 3 gives TopBottom and mode 2 gives
    // BottomTop.
    const bool kinder = modus == 1 || modus == 3 || modus == 5;
    switch (richtung) {
    case 0: return kinder ? QStringLiteral("TopBottom") : QStringLiteral("BottomTop");
    case 1: return kinder ? QStringLiteral("BottomTop") : QStringLiteral("TopBottom");
    case 2: return kinder ? QStringLiteral("LeftRight") : QStringLiteral("RightLeft");
    case 3: return kinder ? QStringLiteral("RightLeft") : QStringLiteral("LeftRight");
    // Also reached with -1, when no direction is chosen; the pattern name is then empty.
    default: return {};
    }
}

// A value outside the range is replaced by the default, not moved to the nearest limit: a width of
// 1001 becomes 200, a height of 49 becomes 100.
int fixgroesse(int i, const QString& text)
{
    const int n = textzahl::ganz(textzahl::val(text));
    if (i == 0)
        return n < 100 || n > 1000 ? 200 : n;
    return n < 50 || n > 500 ? 100 : n;
}

qint64 baum_anlegen(db::Database& db, int art, qint64 besitzer, const QString& vorlage)
{
    // Kinds 0 and 2 belong to a family, 1 and 3 to a person, so besitzer is a family number or a
    // person number depending on art.
    const bool familie = art == 0 || art == 2;
    QString name;
    if (familie) {
        name = Saetze::Familien::name(db, besitzer).value_or(QString());
    } else {
        // the person's name as the lists show it, its names whole
        name = Saetze::Personen::gezeigter_listname(db, besitzer).value_or(QString()).simplified();
    }
    // At most 254 characters plus the blank, so 255 in all. An owner without a name gives a single
    // blank rather than an empty text.
    name = name.left(254) + QLatin1Char(' ');
    static const char* const buchstaben[] = {"S", "D", "F", "A"};
    // Taken once, so the created and changed times of the new row are equal.
    const double jetzt = db::Value::fromDateTime(QDateTime::currentDateTime()).toDouble();
    const QString blank = QStringLiteral(" ");
    const bool tafel = art >= 2;
    Saetze::Baum b;
    b.erfasst = b.geaendert = jetzt;
    b.quelle = besitzer;
    // The clamp keeps the index inside the table. diagrammart turns the letter back into the kind,
    // so both must agree.
    b.quelle_art = QString::fromLatin1(buchstaben[std::clamp(art, 0, 3)]);
    b.name = name;
    b.chronik = QStringLiteral("T");
    b.text = b.baumtext = b.hintergrundbild = b.flowchart = blank;
    // Only ancestor tables keep a template name; a free tree gets a blank even if one is passed.
    b.ini = tafel ? vorlage : blank;
    b.bild = 0;
    b.linien_art = 1;
    b.linien_dicke = 1;
    b.linien_farbe = 0;
    b.linien_prioritaet = db::Value(-1);
    // A free tree takes its background from the settings, with the same number as default that an
    // ancestor table gets outright.
    b.hintergrundfarbe = tafel ? 16776960
                               : textzahl::ganz64(textzahl::val(INI::lesen(
                                     Baumassistent::kForm, QStringLiteral("Hintergrundfarbe"), QStringLiteral("16776960"))));
    b.textumfang =
        INI::lesen(Baumassistent::kTafel, QStringLiteral("Textumfang"), tafel ? QStringLiteral("6EHDO") : QStringLiteral("6DO"));
    return Saetze::Baeume::anlegen(db, b);
}

QStringList vorlagen()
{
    // Gives bare file names without the folder; if the folder does not exist, the list is empty.
    QStringList v =
        QDir(Dateienmodul::Programmordner() + QStringLiteral("/INI")).entryList({QStringLiteral("*.kdv")}, QDir::Files);
    v.sort(Qt::CaseInsensitive);
    return v;
}

QString Vorlagenname(const QString& datei)
{
    QString name = datei;
    // The ending is matched in any case, so ".KDV" is cut off as well.
    if (name.endsWith(QLatin1String(".kdv"), Qt::CaseInsensitive))
        name.chop(4);
    name.replace(u'_', u' ');
    // When nothing but blanks is left, as with "_.kdv", the full file name is returned so that the
    // entry stays readable.
    return name.simplified().isEmpty() ? datei : name.simplified();
}

// The factories keep the addresses of both arguments and use them whenever a wizard is opened, so
// both objects must live as long as the registration.
void Baumassistenten_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("Ahnentafel_wizardForm"),
                                [z = &zustand, o = &offen](const ZIVIR1::Fensteraufruf& a) -> QDialog* {
                                    auto* w = new Ahnentafel_wizardForm(*z, *o);
                                    // The numbers travel as dynamic properties, set before the
                                    // dialog is handed back and so before it can be shown.
                                    w->setProperty("Tag", a.satz);
                                    w->setProperty("FCTag", a.untersatz);
                                    w->setProperty("Art", a.seite);
                                    return w;
                                });
    ZIVIR1::Dialog_registrieren(QStringLiteral("Stammbaum_wizardForm"),
                                [z = &zustand, o = &offen](const ZIVIR1::Fensteraufruf& a) -> QDialog* {
                                    return new Stammbaum_wizardForm(*z, *o, a.untersatz);
                                });
}

}  // namespace Flowchart
