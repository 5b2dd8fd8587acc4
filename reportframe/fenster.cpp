/*
 * Places windows on their screen, reads the kind chosen in a list, supplies desktop dialogs as
 * callable slots and embeds a wizard in a window. standardDialoge fills only the slots still
 * empty, so a function set there earlier stays in force. Colours pass through the slots as
 * numbers; print::bgrColor and print::bgrValue convert them at the border to Qt.
 */
#include "fenster.h"

#include "infoform.h"

#include "base/sprachemodul.h"
#include "print/document.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace Modul {

void form_zentrieren(QWidget* form)
{
    if (!form)
        return;
    QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect r = s->availableGeometry();
    // r.left() and r.top() count because a second screen need not begin at 0. With left 1920,
    // width 1000 and a form 400 wide, x is 1920 + 300 = 2220.
    form->move(r.left() + (r.width() - form->width()) / 2, r.top() + (r.height() - form->height()) / 2);
}

int gewaehlte_art(const QComboBox& arten)
{
    return arten.currentIndex() >= 0 ? arten.currentData().toInt() : -1;
}

void standardDialoge(Dialoge& d, QWidget* fenster)
{
    // The dialogs outlive the window that set them up: they keep a guarded pointer to it.
    QPointer<QWidget> eltern(fenster);
    if (!d.speichern)
        d.speichern = [eltern](const QString& titel, const QString& filter, const QString& ordner,
                               const QString& endung) -> std::optional<QString> {
            const std::optional<QString> f = Ui::speichernWaehlen(eltern, titel, filter, ordner, endung);
            // An empty path counts as cancelled, so a caller has to test only the optional.
            if (!f || f->isEmpty())
                return std::nullopt;
            return f;
        };
    if (!d.schrift)
        d.schrift = [eltern](const Schriftwahl& v) -> std::optional<Schriftwahl> {
            QFont vorgabe(v.name);
            // Qt accepts only point sizes above 0; a missing size starts the dialog at 10.
            vorgabe.setPointSizeF(v.groesse > 0 ? v.groesse : 10);
            vorgabe.setBold(v.fett);
            vorgabe.setItalic(v.kursiv);
            vorgabe.setUnderline(v.unterstrichen);
            vorgabe.setStrikeOut(v.durchgestrichen);
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, vorgabe, eltern);
            if (!ok)
                return std::nullopt;
            Schriftwahl s{f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline(), f.strikeOut(), v.farbe};
            // The font dialog has no colour: the text colour is chosen right after it.
            const QColor c = QColorDialog::getColor(print::bgrColor(v.farbe), eltern);
            // Cancelling the colour keeps the font just chosen, with the old colour.
            if (c.isValid())
                s.farbe = print::bgrValue(c);
            return s;
        };
    if (!d.farbe)
        d.farbe = [eltern](qint64 v) -> std::optional<qint64> {
            const QColor c = QColorDialog::getColor(print::bgrColor(v), eltern);
            if (!c.isValid())
                return std::nullopt;
            return print::bgrValue(c);
        };
}

Ui::Assistent* Assistent_einbetten(QWidget* fenster, const std::vector<QWidget*>& seiten, int kopftext,
                                   const std::function<bool()>& bleiben)
{
    using Sprachemodul::T;
    auto* w = new Ui::Assistent(fenster);
    w->setObjectName(QStringLiteral("Wizard"));
    // As a dialog the wizard would open as a window of its own; Qt::Widget makes it a child that
    // the layout can hold.
    w->setWindowFlags(Qt::Widget);
    for (QWidget* s : seiten) {
        const int n = w->seiteHinzufuegen(s);
        w->setKopf(n, T(kopftext + 2 * (n - 1)), T(kopftext + 2 * (n - 1) + 1));
    }
    w->setKnopftext(Ui::Assistent::Hilfe, T(13));
    w->setKnopftext(Ui::Assistent::Zurueck, T(11));
    w->setKnopftext(Ui::Assistent::Weiter, T(12));
    w->setKnopftext(Ui::Assistent::Fertig, T(15));
    w->setKnopftext(Ui::Assistent::Abbrechen, T(14));
    auto* lay = new QVBoxLayout(fenster);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(w);
    QObject::connect(w, &Ui::Assistent::hilfeGeklickt, fenster, [fenster] {
        Infoform f(fenster);
        Ui::modal(&f);
    });
    // the finish button closes a dialog; here the wizard stays in the window
    QObject::connect(w, &QDialog::finished, fenster, [w, bleiben] {
        if (bleiben())
            w->show();
    });
    return w;
}

}  // namespace Modul
