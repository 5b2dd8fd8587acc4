/*
 * Loads and saves the chart options as text entries of a settings section and holds the small
 * rules the dialog pages share. optionen_lesen and optionen_schreiben go through the helper pair
 * lesen and schreiben, which puts STANDART in front of the key, so both sides must use the same
 * key endings. Numbers and switches travel as decimal text, colours through farbe_lesen and
 * farbe_text. The path, routing and index rules keep no state and work from their arguments;
 * hintergrundbild_start also looks at the disk.
 */
#include "optionenform.h"
#include "fc_optionenform.h"

#include "galerie.h"

#include "stammbaum.h"
#include "stil.h"
#include "tafelformen.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "db/db.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QSlider>

namespace Flowchart {

namespace {

using Sprachemodul::T;

QString lesen(const QString& a, const char* k, const char* v)
{
    return INI::lesen(a, QStringLiteral("STANDART") + QLatin1String(k), QLatin1String(v));
}

void schreiben(const QString& a, const char* k, const QString& w)
{
    INI::schreiben(a, QStringLiteral("STANDART") + QLatin1String(k), w);
}

int zahl(const QString& a, const char* k, const char* v)
{
    return textzahl::ganz(textzahl::val(lesen(a, k, v)));
}

QString janein(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

namespace Optionenseiten {

// The slider is made without a parent, so the caller has to put it into a widget's layout, which
// then owns it. ankreuzfeld hands out its check box the same way.
QSlider* regler(int von, int bis, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(QLatin1String(name));
    s->setRange(von, bis);
    s->setMinimumWidth(160);
    return s;
}

QCheckBox* ankreuzfeld(const QString& text, const char* name, bool an)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    c->setChecked(an);
    return c;
}

}  // namespace Optionenseiten

// The default texts for switches and numbers repeat the member initialisers of Diagrammoptionen
// (snap distance 10, undo 100, radius 5), so a changed default belongs in both places.
Diagrammoptionen optionen_lesen(const QString& a)
{
    Diagrammoptionen o;
    o.rasterfarbe = farbe_lesen(lesen(a, "_Rasterfarbe", "&H00968C8C&"));
    // A switch is on for any number except 0, while janein writes just "1" or "0".
    o.rasterlinien = zahl(a, "_Rasterlinien", "0") != 0;
    o.rasterausrichten = zahl(a, "_Rasterausrichten", "1") != 0;
    o.elementesnap = zahl(a, "_Elementesnap", "1") != 0;
    o.snapdistanz = zahl(a, "_Elementesnapdistance", "10");
    o.tooltips = zahl(a, "_Tooltipszeigen", "1") != 0;
    o.undo = zahl(a, "_Undo", "100");
    o.schattenfarbe = farbe_lesen(lesen(a, "_Schattenfarbe", "&H008C6E6E&"));
    o.kreuzung = zahl(a, "_LinienKreuzung", "1");
    o.radius = zahl(a, "_LinienKreuzungradius", "5");
    return o;
}

void optionen_schreiben(const QString& a, const Diagrammoptionen& o, const QColor& hintergrundfarbe,
                        const QString& hintergrundbild)
{
    schreiben(a, "_Rasterfarbe", farbe_text(o.rasterfarbe));
    schreiben(a, "_Rasterausrichten", janein(o.rasterausrichten));
    schreiben(a, "_Rasterlinien", janein(o.rasterlinien));
    schreiben(a, "_Elementesnap", janein(o.elementesnap));
    schreiben(a, "_Elementesnapdistance", QString::number(o.snapdistanz));
    schreiben(a, "_Tooltipszeigen", janein(o.tooltips));
    schreiben(a, "_Undo", QString::number(o.undo));
    // Background colour and picture are no members of Diagrammoptionen, so they come as arguments
    // of their own and optionen_lesen does not bring them back.
    schreiben(a, "_Hintergrundfarbe", farbe_text(hintergrundfarbe));
    schreiben(a, "_Hintergrundbild", hintergrundbild);
    schreiben(a, "_Schattenfarbe", farbe_text(o.schattenfarbe));
    schreiben(a, "_LinienKreuzung", QString::number(o.kreuzung));
    schreiben(a, "_LinienKreuzungradius", QString::number(o.radius));
}

int autoroute_zustand(const fc::Chart& chart)
{
    int an = 0;
    for (const fc::Line* l : chart.lines())
        an += l->autoRoute ? 1 : 0;
    // This test must come first: a chart without lines has an == 0 and size 0 and would otherwise
    // be reported as 1, all automatic. With 2 of 3 lines automatic the result is 2.
    if (an == 0)
        return 0;
    return an == int(chart.lines().size()) ? 1 : 2;
}

QString bildpfad_speichern(const QString& pfad)
{
    // An empty path becomes a single blank, which hintergrundbild_start trims away again.
    return pfad.trimmed() + QLatin1Char(' ');
}

QString hintergrundbild_start(const QString& gespeichert, const QString& ordner, bool galerie)
{
    const QString unter = ordner + (galerie ? QStringLiteral("/bmp/galerie") : QStringLiteral("/bmp/baum"));
    QString start = gespeichert.trimmed();
    // A stored path that is no file here is reduced to its file name, which is looked up in the
    // program's folder. If that fails too, start becomes empty and takes the "*.*" branch below.
    if (!start.isEmpty() && !QFileInfo(start).isFile()) {
        const QString gefunden = sys::findCaseInsensitive(unter, sys::fileNamePart(start));
        start = gefunden.isEmpty() ? QString() : gefunden;
    }
    if (start.isEmpty())
        start = unter + QStringLiteral("/*.*");
    return start;
}

int bildposition_index(int picturePos)
{
    // 4098 gives index 2 and 4107 gives 11; 4108 would be 12 and falls back to 0.
    const int i = picturePos - 4096;
    return i >= 0 && i <= 11 ? i : 0;
}

void Optionenform_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_Optionenform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        // Without a calling window the factory returns null and builds no dialog.
        return aufrufendes_fenster() ? new FC_Optionenform(aufrufendes_fenster()) : nullptr;
    });
}

}  // namespace Flowchart
