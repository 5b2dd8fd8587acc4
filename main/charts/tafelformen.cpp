/*
 * Holds the decisions behind the person, text and picture box dialogs, kept apart from their
 * widgets. One constant record per dialog kind supplies tags, captions and section suffixes, and
 * the other functions work on strings, rectangles and flags handed to them. On OK the preview
 * group's style is stored under a name, the caller's groups are restyled by that name, and the
 * confirmation is written last. The tag strings of the boxes carry the layout data that is read
 * here.
 */
#include "tafelformen.h"

#include "kennung.h"
#include "stil.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <QFileInfo>

namespace Flowchart {

namespace {
using Sprachemodul::T;
}  // namespace

// The records are function statics, so the returned reference stays valid; a value other than Text
// or Bild gets the person record.
const Tafelartdaten& tafelartdaten(Tafelart art)
{
    static const Tafelartdaten person{
        "FC_Tafelform", 4853, "|GP|", "_Tafel", "Tafelform", {4860, 4884, 4880, 77}, {0, 1, 2}, 1, "0|P|%B.J", "",
        true,           true, 1,      true};
    static const Tafelartdaten text{"FC_Textform", 4854, "|GT|", "_Text", "Textform", {4860, 4884}, {0, 3}, 3,
                                    "0|P|%B.J",    "",   false,  true,    3,          false};
    static const Tafelartdaten bild{"FC_Bildform", 4851,   "|GB|", "_Bild", "Bildform", {4860, 4880}, {0, 2}, 2,
                                    "0|B|",        "0|B|", true,   false,   0,          false};
    switch (art) {
    case Tafelart::Text: return text;
    case Tafelart::Bild: return bild;
    default: return person;
    }
}

QStringList textliste(int von, int bis, const std::function<QString(int)>& text)
{
    QStringList l;
    for (int n = von; n <= bis; ++n) {
        const QString t = text(n);
        if (t.startsWith(QLatin1String("???")))
            break;
        l << t;
    }
    return l;
}

// Layout 9 with the first, second and fourth box ticked gives "9DOE". The leading number is what
// textumfang_layout reads back.
QString textumfang_code(int layout, const std::array<bool, 5>& haken)
{
    static const char* const buchstaben = "DOHE#";
    QString code = QString::number(layout);
    for (int i = 0; i < 5; ++i)
        if (haken[i])
            code += QLatin1Char(buchstaben[i]);
    return code;
}

Mitgliedplaetze mitgliedplaetze(const QString& master, const QString& person)
{
    auto z = [](const QString& k, const char* c) { return textzahl::val(kennungwert_lesen(k, QLatin1String(c))); };
    Mitgliedplaetze p;
    p.bild = {z(master, "|%BL"), z(master, "|%BT"), z(master, "|%BR"), z(master, "|%BB")};
    // Left 75 and right 25 add up to 100 and count as a rectangle; 0 and 0 do not. In that case
    // the person's own values are not read either, so the two defaults always fit together.
    if (p.bild.l + p.bild.r <= 0 || p.bild.t + p.bild.b <= 0) {
        p.person = {0, 0, 75, 100};
        p.bild = {75, 0, 100, 100};
        return p;
    }
    p.person = {z(person, "|%L+"), z(person, "|%T+"), z(person, "|%R+"), z(person, "|%B+")};
    // Only values read from the tags are rounded to whole percents; the defaults above are whole
    // already.
    for (double* v : {&p.person.l, &p.person.t, &p.person.r, &p.person.b, &p.bild.l, &p.bild.t, &p.bild.r, &p.bild.b})
        *v = std::round(*v);
    return p;
}

QString hintergrund_suchen(const QString& pfad, QString* versucht)
{
    QString p = pfad.trimmed();
    if (versucht)
        *versucht = p;
    if (p.isEmpty())
        return {};
    if (QFileInfo(p).isFile())
        return p;
    const QFileInfo fi(p);
    const QString name = fi.fileName();
    // The dot is looked for in the file name alone, so a dot in a folder name cuts nothing:
    // "a.b/bild" is tried as "a.b/bild.wmf" and "a.b/bild.bmp" as "a.b/bild.wmf".
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    QString wmf = p.left(p.size() - name.size()) + (punkt < 0 ? name : name.left(punkt)) + QStringLiteral(".wmf");
    if (versucht)
        *versucht = wmf;
    return QFileInfo(wmf).isFile() ? wmf : QString();
}

QString hintergrund_start(const QString& masterkennung, const QString& programmordner)
{
    QString start = apppath_aufloesen(kennungwert_lesen(masterkennung, QStringLiteral("|%G")).trimmed(), programmordner);
    if (start.isEmpty())
        start = programmordner + QStringLiteral("/bmp/baum/*.wmf");
    const qsizetype punkt = start.lastIndexOf(QLatin1Char('.'));
    // Both kinds of slash count as separators. A dot before the last one belongs to a folder and
    // stays; with neither dot nor separator both positions are -1 and the path is unchanged.
    const qsizetype trenner = std::max(start.lastIndexOf(QLatin1Char('/')), start.lastIndexOf(QLatin1Char('\\')));
    if (punkt > trenner)
        start = start.left(punkt);
    return start;
}

bool transparenzfrage_noetig(Tafelart art, const std::array<bool, 4>& t)
{
    switch (art) {
    case Tafelart::Person: return !(t[1] && t[2]);
    case Tafelart::Text: return !t[3];
    case Tafelart::Bild: return !t[2];
    }
    return false;
}

bool standard_gesperrt(const QString& fenster)
{
    return fenster == u"Datenblattform" || fenster == u"Stammbaum_wizardForm";
}

void tafelbestaetigung_schreiben(Tafelart art, const Aufrufer& fenster, bool ok)
{
    INI::schreiben(fenster.Name() + QString::fromLatin1(tafelartdaten(art).endung), QStringLiteral("Edit"),
                   ok ? QStringLiteral("1") : QStringLiteral("0"));
}

void tafelstil_uebernehmen(db::Database* db, Tafelart art, const fc::Group* vorschau, Aufrufer& fenster, bool standart)
{
    const Tafelartdaten& d = tafelartdaten(art);
    const QString stil = fenster.Stilfenster();
    // The lock applies to person boxes only; text and picture dialogs opened from the same windows
    // take the "TMP" path.
    const bool gesperrt = art == Tafelart::Person && standard_gesperrt(fenster.Name());
    if (standart || gesperrt)
        tafelstil_speichern(vorschau, stil, QStringLiteral("STANDART"));
    if (!gesperrt) {
        // The style has to be stored before the refresh, which is given only its name and not the
        // preview group.
        tafelstil_speichern(vorschau, stil, QStringLiteral("TMP"));
        gruppen_auffrischen(db, stil, fenster.FC(), QString::fromLatin1(d.gruppe), QStringLiteral("TMP"), 0);
    } else {
        gruppen_auffrischen(db, stil, fenster.FC(), QString::fromLatin1(d.gruppe), QStringLiteral("STANDART"), -1);
        // the wizard gives its chart row the content code of the standard person box
        if (fenster.Name() == u"Stammbaum_wizardForm" && vorschau)
            for (const fc::Box* b : vorschau->memberBoxes())
                if (hat(b, "|P|")) {
                    // Only the first person member is used, and its "|TU" value goes to the same
                    // "_Tafel" suffix that the person record names.
                    INI::schreiben(stil + QStringLiteral("_Tafel"), QStringLiteral("Textumfang"),
                                   kennungwert_lesen(b->userString, QStringLiteral("|TU")));
                    break;
                }
    }
    tafelbestaetigung_schreiben(art, fenster, true);
}

}  // namespace Flowchart
