/*
 * Carries the print options from the settings file to the printed page. druckoptionen_lesen and
 * druckoptionen_schreiben move them between an INI section and a Druckoptionen, and
 * druckeinstellungen turns that into the settings the chart printer takes. druckvorschau_zeigen
 * paints the chart with such settings into a preview, or hands over to als_pdf_drucken when there
 * is no printer. The settings last confirmed are kept in one object for the whole program run.
 */
#include "druckoptionen.h"

#include "base/dateienmodul.h"
#include "main/druck/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>

namespace Flowchart {

namespace {

QString abschnitt(const QString& fenster)
{
    return fenster + QStringLiteral("_Drucken");
}

// A missing key reads as "0" and so as off; any number other than 0 is on.
bool an(const QString& a, const char* k)
{
    return textzahl::val(INI::lesen(a, QLatin1String(k), QStringLiteral("0"))) != 0;
}

QString zahl(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

Druckoptionen druckoptionen_lesen(const QString& fenster)
{
    const QString a = abschnitt(fenster);
    Druckoptionen o;
    // Kept within the five header layouts whatever the file holds: 7 becomes 4, -1 becomes 0.
    o.titel = std::clamp(textzahl::cint(textzahl::val(INI::lesen(a, QStringLiteral("Titel"), QStringLiteral("0")))), 0, 4);
    o.rahmen = an(a, "Rahmen");
    o.hintergrundfarbe = an(a, "Hintergrundfarbe");
    o.hintergrundbild = an(a, "Hintergrundbild");
    return o;
}

// Stores four values; document title, page label and the switches for pictures, gradients and
// shadows are not written and start from their defaults at the next reading.
void druckoptionen_schreiben(const QString& fenster, const Druckoptionen& o)
{
    const QString a = abschnitt(fenster);
    INI::schreiben(a, "Titel", QString::number(o.titel));
    INI::schreiben(a, "Rahmen", zahl(o.rahmen));
    INI::schreiben(a, "Hintergrundfarbe", zahl(o.hintergrundfarbe));
    INI::schreiben(a, "Hintergrundbild", zahl(o.hintergrundbild));
}

// Holds default settings until a caller assigns through the reference.
fc::PrintSettings& letzte_druckeinstellungen()
{
    static fc::PrintSettings s;
    return s;
}

// onePage is not set here, since Druckoptionen has no such value; the print-options dialog sets it
// on the result.
fc::PrintSettings druckeinstellungen(const Druckoptionen& o)
{
    fc::PrintSettings s;
    s.docName = o.dokument;
    s.pageLabel = o.seiten;
    s.header = fc::headerFormat(o.titel);
    s.frame = o.rahmen;
    s.render.background = o.hintergrundfarbe;
    s.render.backgroundPicture = o.hintergrundbild;
    s.render.pictures = o.bilder;
    s.render.gradients = o.farbverlauf;
    s.render.shadows = o.schatten;
    return s;
}

// Needs exactly "1"; a missing key means no preview.
bool vorschau_verlangt()
{
    return INI::lesen(QStringLiteral("Stammbaumform_Drucken"), QStringLiteral("Vorschau"), QStringLiteral("0")) == u"1";
}

void vorschau_beschriften(QPrintPreviewDialog& vorschau, bool galerie)
{
    vorschau.setWindowTitle(Sprachemodul::Text_holen(5310) + QStringLiteral(" - ") +
                            Sprachemodul::Text_holen(galerie ? 5302 : 5301));
    struct Beschriftung {
        const char* quelle;
        int nummer;
    };
    const Beschriftung liste[] = {{"Print", 5311},     {"Page setup", 5312}, {"Previous page", 5313},
                                  {"Next page", 5314}, {"Zoom in", 5315},    {"Zoom out", 5316}};
    const QList<QAction*> aktionen = vorschau.findChildren<QAction*>();
    for (const Beschriftung& b : liste) {
        // The dialog's actions are recognised by their caption, so the search text has to be the
        // one Qt shows in the current language, taken from the translation context of its own
        // preview dialog. An action whose caption does not match keeps its text.
        const QString qt = QCoreApplication::translate("QPrintPreviewDialog", b.quelle);
        for (QAction* a : aktionen)
            if (a->text() == qt) {
                a->setText(Sprachemodul::Text_holen(b.nummer));
                // Print has a tool tip of its own; the others repeat their caption.
                a->setToolTip(b.nummer == 5311 ? Sprachemodul::Text_holen(4042) : Sprachemodul::Text_holen(b.nummer));
            }
    }
    // The object name marks the close button, so calling this twice on one preview does not add a
    // second.
    if (QToolBar* leiste = vorschau.findChild<QToolBar*>();
        leiste && !vorschau.findChild<QAction*>(QStringLiteral("schliessen"))) {
        leiste->addSeparator();
        QAction* schliessen = leiste->addAction(Sprachemodul::Text_holen(5317));
        schliessen->setObjectName(QStringLiteral("schliessen"));
        QObject::connect(schliessen, &QAction::triggered, &vorschau, &QDialog::reject);
    }
}

bool als_pdf_drucken(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent)
{
    if (!chart)
        return false;
    const QString titel = Programm::zustand().titel;
    // Checked before any question, so the user is not asked for a file name for a chart that
    // cannot be written.
    if (!fc::geometryFinite(*chart)) {
        Ui::ask(Sprachemodul::Text_holen(26700), Ui::OK, Ui::Stopp, titel);
        return false;
    }
    // Any answer but Yes ends here, before a file is chosen.
    if (Ui::ask(Sprachemodul::Text_holen(1009) + QStringLiteral("\n\n") + Sprachemodul::Text_holen(26702), Ui::JaNein,
                Ui::Information, titel) != Ui::ErgJa)
        return false;
    const auto datei = Ui::speichernWaehlen(parent, Sprachemodul::Text_holen(5310), QStringLiteral("PDF (*.pdf)|*.pdf"),
                                            Dateienmodul::Programmordner(), QStringLiteral("*.pdf"));
    // No choice and a blank name both count as cancelled, without a message.
    if (!datei || datei->trimmed().isEmpty())
        return false;
    const QString name = datei->trimmed();
    QString fehler;
    if (fc::printChartPdf(*chart, name, s, &fehler))
        return true;
    Ui::ask(Sprachemodul::Text_holen(26701) + name, Ui::OK, Ui::Stopp, titel);
    return false;
}

bool druckvorschau_zeigen(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent, bool galerie)
{
    if (!chart)
        return false;
    // Comes before the geometry check, because als_pdf_drucken makes that check and shows the
    // message itself.
    if (!Druckermodul::Drucker_vorhanden())
        return als_pdf_drucken(chart, s, parent);
    if (!fc::geometryFinite(*chart)) {
        Ui::ask(Sprachemodul::Text_holen(26700), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return false;
    }
    // Declared before the preview, which keeps a pointer to it; locals are destroyed in reverse
    // order, so the printer outlives the dialog.
    QPrinter drucker(QPrinter::HighResolution);
    QPrintPreviewDialog vorschau(&drucker, parent);
    vorschau_beschriften(vorschau, galerie);
    // Connected before exec because the preview asks for its pages when it is shown, and again
    // when page setup changes or the user prints. Capturing by reference holds, since exec returns
    // only after the dialog has closed.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                     [&](QPrinter* p) { fc::printChart(*chart, *p, s); });
    vorschau.exec();
    // True means the preview was shown, whether or not anything was printed.
    return true;
}

}  // namespace Flowchart
