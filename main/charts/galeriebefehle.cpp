// The gallery window's context commands, carried out for the command dispatcher.
#include "galerie.h"
#include "galerieform.h"
#include "gruppen.h"
#include "kennung.h"
#include "baeumeform.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/sprachemodul.h"
#include "main/core/befehlsverteiler.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/dialoge/textform.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QPointer>
#include <QToolButton>

#include <cmath>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// Serves as the window lookup key, the name given to the text and picture dialogs and the key of
// the box styles; the settings section "Galerieform_Text" further down is written out separately
// and has to stay in step with it.
const QString kGaleriefenster = QStringLiteral("Galerieform");
// The box the command acts on: the clicked box, else the first selected one.
fc::Box* aktuelle_tafel(fc::Chart* chart)
{
    if (fc::Box* b = chart->activeBox())
        return b;
    const auto s = chart->selectedBoxes();
    return s.empty() ? nullptr : s.front();
}
// A box that heads a group yields that group, and only otherwise the group it is a member of, so a
// click on the frame, the picture or the text leads to the same group. Null for a null box or one
// in no group.
fc::Group* gruppe_von(fc::Box* b)
{
    if (!b)
        return nullptr;
    return b->subordinateGroup() ? b->subordinateGroup() : b->masterGroup();
}
// The first member matching the code wins. A null group is accepted, so the result of gruppe_von
// can be passed on without a test.
fc::Box* mitglied(fc::Group* g, const char* code)
{
    if (!g)
        return nullptr;
    for (fc::Box* m : g->memberBoxes())
        if (hat(m, code))
            return m;
    return nullptr;
}
// The page box never goes with the selection.
void seitenbox_abwaehlen(fc::Chart* chart)
{
    if (fc::Box* s = seitenbox(*chart))
        s->setSelected(false);
}
// True for OK alone. It is handed to gruppen_loeschen as a callback, so that function decides when
// the question appears.
bool loeschfrage(const Galerieform& f)
{
    return Ui::ask(T(4764), Ui::OKAbbrechen, Ui::Fragezeichen, f.zustand().titel, 2) == Ui::ErgOK;
}

// Gives the box the proportions of its "min" size without making either side smaller than before.
// Example: 200 by 100 shrinks to 50 by 50, so fx is 0.25 and fy 0.5; the width stays 200 and the
// height becomes 100 * (0.5 / 0.25) = 200, square like the fitted box.
void optimale_groesse(fc::Box* b)
{
    fc::Group* g = gruppe_von(b);
    if (!b || !g)
        return;
    // Read before the fit below, which changes the bounds. The lower limit of 1 in the divisions
    // keeps a box without width or height from dividing by zero.
    const double w0 = b->bounds().width(), h0 = b->bounds().height();
    tafelgroesse_anpassen(g, QStringLiteral("min"));
    const float fx = float(b->bounds().width() / std::max(1.0, w0));
    const float fy = float(b->bounds().height() / std::max(1.0, h0));
    if (fx > fy)
        b->SetSize(std::round(w0 * (fx / fy)), h0);
    else
        b->SetSize(w0, std::round(h0 * (fy / fx)));
}

// Edits the text member of the box's group, whose userString is "|T|" followed by the RTF text. An
// empty result leads to the deletion of the whole group, after a question.
void text_bearbeiten(Galerieform* f, fc::Box* b)
{
    fc::Chart* chart = f->FC();
    fc::Group* g = gruppe_von(b);
    fc::Box* m = mitglied(g, "|T|");
    if (!m)
        return;
    // Drops the three characters of "|T|"; the same prefix is put back when the new text is
    // stored.
    const QString rtf = m->userString.mid(3);
    const QString neu = ZIVIR1::Textform_oeffnen(kGaleriefenster, rtf);
    f->Texttmp = neu;
    if (!neu.isEmpty()) {
        m->userString = QStringLiteral("|T|") + neu;
        m->text = rtf_in_tafeltext(neu);
        m->update();
        return;
    }
    // Narrows the selection to this group's master, so that other selected groups do not go with
    // it. The group cannot be null here, because a member was found in it.
    chart->clearSelection();
    g->MainObject()->setSelected(true);
    gruppen_loeschen(chart, 0, [f] { return loeschfrage(*f); });
}

// Exchanges the picture of a picture group. The chooser hands its result back through the "Tag"
// property of the side bar's picture button, which first receives the present number; if the
// chooser leaves it alone, old and new are equal and nothing changes.
void bild_wechseln(Galerieform* f, fc::Box* b)
{
    fc::Box* m = mitglied(gruppe_von(b), "|B|");
    if (!m)
        return;
    const qint64 alt = fuehrende_zahl(m->userString);
    QToolButton* knopf = f->werkzeugleiste(2)->knopf(QStringLiteral("bild"));
    knopf->setProperty("Tag", QString::number(alt));
    ZIVIR1::Knopfbildempfaenger annahme(*knopf, false);
    ZIVIR1::bildwahlauftrag() = {kGaleriefenster, &annahme};
    ZIVIR1::Modal_zeigen({QStringLiteral("Bildwahlform"), 0, alt, 0});
    // The order held a pointer to the local receiver, so it must be emptied before this function
    // returns.
    ZIVIR1::bildwahlauftrag() = {};
    const qint64 neu = textzahl::ganz64(textzahl::val(knopf->property("Tag").toString()));
    if (neu == alt)
        return;
    if (neu == 0)
        return;
    // Only the leading number is replaced, the X and Y values are carried over: "12|B|X10|Y5|"
    // with picture 34 chosen becomes "34|B|X10|Y5|".
    m->userString =
        QStringLiteral("%1|B|X%2|Y%3|")
            .arg(neu)
            .arg(kennungwert_lesen(m->userString, QStringLiteral("|X")), kennungwert_lesen(m->userString, QStringLiteral("|Y")));
    qint64 n = 0;
    tafel_fuellen(f->Datenbank(), m, n);
}

void stapelordnung(Galerieform* f)
{
    Chartdialog_zeigen(QStringLiteral("FC_ZorderForm"), f);
}

}  // namespace

namespace {

// The command of a key on the open gallery window.
bool galeriebefehl(const QString& k)
{
    // True means the key is known, even if there was nothing to do; false is left to header
    // entries and unknown keys. The header test comes before the window test, so those entries are
    // refused with no gallery open too.
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    // The header menu's entries have no command but the stacking order: the dispatcher's error box.
    if (k.startsWith(QLatin1String("R_Menu_Galerie_Header")) && k != QLatin1String("R_Menu_Galerie_Header_ZOrder_Einstellen"))
        return false;
    auto* f = c ? qobject_cast<Galerieform*>(c->fenster(kGaleriefenster)) : nullptr;
    if (!f)
        return true;  // no gallery shown: nothing to do
    fc::Chart* chart = f->FC();
    db::Database* d = f->Datenbank();
    // May be null. The helpers that receive it accept that, and the branch that reads its bounds
    // directly tests it first.
    fc::Box* b = aktuelle_tafel(chart);
    const qint64 galerie = f->fensterTag();
    const auto ist = [&](const char* s) { return k == QLatin1String(s); };

    if (ist("R_Menu_Galerie_Editiermodus") || ist("R_Menu_Galerie_Editiermodus_exit")) {
        f->optionen_anwenden();
        f->FlowChart_editiermodus(ist("R_Menu_Galerie_Editiermodus") ? -1 : 0);
    } else if (ist("R_Menu_Galerie_Optionen")) {
        Chartdialog_zeigen(QStringLiteral("FC_Optionenform"), f);
        // The present mode is set once more after the dialog, because view mode has to switch grid
        // and page marks off again and edit mode has to check the grid button.
        f->FlowChart_editiermodus(f->bearbeiten() ? -1 : 0);
    } else if (ist("R_Menu_Galerie_Namen_aendern")) {
        if (!d)
            return true;
        const std::optional<Saetze::Diagramme::Galeriekopf> kopf = Saetze::Diagramme::galerie(*d, galerie);
        if (!kopf)
            return true;
        // Cancelling and an empty entry both end up as an empty string, so a gallery cannot lose
        // its name here.
        QString neu = Ui::input(T(4734), f->zustand().titel, kopf->name).value_or(QString());
        if (neu.isEmpty())
            return true;
        // An apostrophe is stored as an acute accent: "Anna's" becomes "Anna´s".
        neu.replace(QLatin1Char('\''), QChar(0x00B4));
        Saetze::Diagramme::galerie_umbenennen(*d, galerie, neu);
        f->umbenannt();
    } else if (ist("R_Menu_Galerie_Kopieren_Person") || ist("R_Menu_Galerie_Kopieren_Familie")) {
        const bool person = ist("R_Menu_Galerie_Kopieren_Person");
        Ui::ask(T(person ? 4756 : 4728), Ui::OK, Ui::Information, f->zustand().titel);
        ZIVIR1::Kopie_waehlen(person ? QStringLiteral("Personform") : QStringLiteral("Familieauswahlform"),
                              {QStringLiteral("Galerie_kopieren"), galerie, f});
    } else if (ist("R_Menu_Galerie_Loeschen_ganz")) {
        Galerie_loeschen(f->zustand(), f->offen(), galerie);
    } else if (ist("R_Menu_Galerie_Loeschen_Seite")) {
        f->datensatz_loeschen();
    } else if (ist("R_Menu_Galerie_Loeschen_Eintraege")) {
        if (Ui::ask(Sprachemodul::Text_holen(39760), Ui::OKAbbrechen, Ui::Fragezeichen, f->zustand().titel, 2) != Ui::ErgOK)
            return true;
        seitenbox_abwaehlen(chart);
        // The question was put above, so no callback is passed and no second one is asked here.
        gruppen_loeschen(chart, -1, {});
    } else if (ist("R_Menu_Galerie_Bild_Edit")) {
        bild_wechseln(f, b);
    } else if (ist("R_Menu_Galerie_Bild_Layout_Aendern")) {
        Chartdialog_zeigen(QStringLiteral("FC_Bildform"), f);
        if (INI::lesen(QStringLiteral("Galerieform_Bild"), "Edit", "0") == u"1") {
            f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setProperty("Tag", 1);
        }
    } else if (ist("R_Menu_Galerie_Text_Layout_Aendern")) {
        Chartdialog_zeigen(QStringLiteral("FC_Textform"), f);
    } else if (ist("R_Menu_Galerie_Bild_Layout_Standart") || ist("R_Menu_Galerie_Text_Layout_Standart") ||
               ist("R_Menu_Galerie_Bild_Layout_GRP_uebertragen") || ist("R_Menu_Galerie_Text_Layout_GRP_uebertragen")) {
        // The key itself selects kind and style: "R_Menu_Galerie_Text_Layout_GRP_uebertragen"
        // gives "|GT|" with "TMP", the style that the copy command below stores.
        const QString art = k.contains(QLatin1String("_Bild_")) ? QStringLiteral("|GB|") : QStringLiteral("|GT|");
        gruppen_auffrischen(d, kGaleriefenster, chart, art,
                            k.endsWith(QLatin1String("Standart")) ? QStringLiteral("STANDART") : QStringLiteral("TMP"), 0);
    } else if (ist("R_Menu_Galerie_Bild_Layout_Kopieren") || ist("R_Menu_Galerie_Text_Layout_Kopieren")) {
        if (fc::Group* g = gruppe_von(b))
            tafelstil_speichern(g, kGaleriefenster, QStringLiteral("TMP"));
    } else if (ist("R_Menu_Galerie_Bild_ZOrder_Hintergrund") || ist("R_Menu_Galerie_Bild_ZOrder_Vordergrund") ||
               ist("R_Menu_Galerie_Text_ZOrder_Hintergrund") || ist("R_Menu_Galerie_Text_ZOrder_Vordergrund")) {
        const QString art = k.contains(QLatin1String("_Bild_")) ? QStringLiteral("|GB|") : QStringLiteral("|GT|");
        if (k.endsWith(QLatin1String("Hintergrund")))
            gruppe_in_hintergrund(chart, art);
        else
            gruppe_in_vordergrund(chart, art);
        // Moving groups to the back can put them behind the page box, whose background would then
        // cover them; it therefore goes to the back last.
        if (fc::Box* s = seitenbox(*chart))
            s->toBack();
    } else if (k.endsWith(QLatin1String("_ZOrder_Einstellen"))) {
        stapelordnung(f);
    } else if (ist("R_Menu_Galerie_Bild_Groesse_optimal")) {
        // Has to be tested before the general size prefix below, which would otherwise pass
        // "optimal" on as a size.
        optimale_groesse(b);
    } else if (k.startsWith(QLatin1String("R_Menu_Galerie_Bild_Groesse_"))) {
        // The prefix is 28 characters long, so a key ending in "_Groesse_100" leaves "100", which
        // is passed on as "gleich"; other endings go through unchanged.
        const QString stufe = k.mid(28);
        if (fc::Group* g = gruppe_von(b))
            tafelgroesse_anpassen(g, stufe == u"100" ? QStringLiteral("gleich") : stufe);
    } else if (ist("R_Menu_Galerie_Bild_Loeschen") || ist("R_Menu_Galerie_Text_Loeschen")) {
        seitenbox_abwaehlen(chart);
        gruppen_loeschen(chart, 0, [f] { return loeschfrage(*f); });
    } else if (ist("R_Menu_Galerie_Text_Edit")) {
        text_bearbeiten(f, b);
    } else if (ist("R_Menu_Galerie_Text_kopiere_Groesse")) {
        if (!b)
            return true;
        INI::schreiben(QStringLiteral("Galerieform_Text"), QStringLiteral("Breite"),
                       QString::number(qRound(b->bounds().width())));
        INI::schreiben(QStringLiteral("Galerieform_Text"), QStringLiteral("Hoehe"),
                       QString::number(qRound(b->bounds().height())));
    } else if (ist("R_Menu_Galerie_Text_uebertrage_Groesse")) {
        fc::Group* g = gruppe_von(b);
        if (!g)
            return true;
        // The size goes to the group's master even if the click landed on a member; 300 by 200
        // applies while no size has been copied.
        fc::Box* m = g->MainObject();
        m->SetSize(textzahl::val(INI::lesen(QStringLiteral("Galerieform_Text"), "Breite", "300")),
                   textzahl::val(INI::lesen(QStringLiteral("Galerieform_Text"), "Hoehe", "200")));
        m->MoveTo(m->pos().x(), m->pos().y());
    } else if (ist("R_Menu_Galerie_Text_min_Groesse")) {
        // Only masters of text groups carry exactly "|GT|", so selected pictures and single
        // members are passed over.
        for (fc::Box* s : chart->selectedBoxes())
            if (s->userString == u"|GT|")
                if (fc::Group* g = gruppe_von(s))
                    tafelgroesse_anpassen(g, QStringLiteral("min"));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Runs the command, then has the window check its page for changes. The guarded pointer is taken
// beforehand because a command may destroy the window, and a tag of 0 means that no gallery is
// shown any more.
bool Galeriebefehl_ausfuehren(const QString& k)
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    const QPointer<Galerieform> f = c ? qobject_cast<Galerieform*>(c->fenster(kGaleriefenster)) : nullptr;
    const bool bekannt = galeriebefehl(k);
    // what the command changed on the page (a deleted gallery has left the window)
    if (f && f->fensterTag() != 0)
        f->Geaendert();
    return bekannt;
}

// Puts the function above into the dispatcher's slot; Galeriefenster_registrieren calls this, so
// the commands become available together with the window.
void Galeriebefehle_anmelden()
{
    ZIVIR1::Galeriebefehle() = Galeriebefehl_ausfuehren;
}

}  // namespace Flowchart
