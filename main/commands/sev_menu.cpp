#include "sev_menu.h"

#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/recordwindow.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

namespace Sev_Menu {

namespace {

QString T(int n) { return Sprachemodul::Text_holen(n); }

ZIVIR1::Container* haupt() { return ZIVIR1::Container::instanz(); }

ZIVIR1::Datensatzfenster* aktiv()
{
    ZIVIR1::Container* c = haupt();
    return c ? c->aktivesFenster() : nullptr;
}

void hardcopy()
{
    ZIVIR1::Container* c = haupt();
    QWidget* w = aktiv() ? static_cast<QWidget*>(aktiv()) : static_cast<QWidget*>(c);
    if (!w)
        return;
    if (!sys::printerPresent()) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    QPrinter drucker;
    QPainter p;
    if (!p.begin(&drucker)) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    const QPixmap bild = w->grab();
    const QRect seite = p.viewport();
    p.drawPixmap(QRect(QPoint(0, 0), bild.size().scaled(seite.size(), Qt::KeepAspectRatio)), bild);
    p.end();
}

void drucken(const QString& schluessel)
{
    ZIVIR1::Container* c = haupt();
    QAction* a = c ? c->MenuBar->item(schluessel) : nullptr;
    if (!a)
        return;
    const QString befehl = a->data().toString().trimmed();
    const QString gross = befehl.toUpper();
    ZIVIR1::Datensatzfenster* f = aktiv();
    if (gross == QLatin1String("DRUCKENGALERIE") || gross == QLatin1String("DRUCKENSTAMMBAUM") ||
        gross == QLatin1String("DRUCKENANSCHREIBEN") || gross == QLatin1String("DRUCKENBILD") ||
        gross == QLatin1String("DRUCKENTIP")) {
        if (f && f->bietet(ZIVIR1::F_Drucken))
            f->Datensatz_drucken();
        return;
    }
    // A report program below the program folder, started without arguments.
    QString rel = befehl;
    while (rel.startsWith(QLatin1Char('\\')) || rel.startsWith(QLatin1Char('/')))
        rel = rel.mid(1);
    sys::startProgram(Programm::pfad(rel));
}

}  // namespace

void Menue_aufbauen()
{
    ZIVIR1::Container* c = haupt();
    if (!c)
        return;
    Ui::Menueleiste* m = c->MenuBar;
    m->allesEntfernen();
    m->hinzufuegen(QString(), QStringLiteral("D"), T(200));
    m->hinzufuegen(QStringLiteral("D"), QStringLiteral("D_Da"), T(223));
    m->hinzufuegen(QStringLiteral("D"), QStringLiteral("D_Doe"), T(230));
    m->hinzufuegen(QStringLiteral("D"), QString(), QStringLiteral("-"));
    for (int i = 0; i < 4; ++i)
        m->hinzufuegen(QStringLiteral("D"), QStringLiteral("D_DB_%1").arg(i), QString());
    m->hinzufuegen(QStringLiteral("D"), QString(), QStringLiteral("-"));
    m->hinzufuegen(QStringLiteral("D"), QStringLiteral("D_Dat_Nav"), T(231));
    m->hinzufuegen(QStringLiteral("D"), QString(), QStringLiteral("-"));
    m->hinzufuegen(QStringLiteral("D"), QStringLiteral("D_exit"), T(218));
    m->hinzufuegen(QString(), QStringLiteral("B"), T(211));
    m->hinzufuegen(QStringLiteral("B"), QStringLiteral("B_N"), T(250));
    m->hinzufuegen(QStringLiteral("B"), QStringLiteral("B_S"), T(252));
    m->hinzufuegen(QStringLiteral("B"), QStringLiteral("B_M"), T(8084));
    m->hinzufuegen(QStringLiteral("B"), QStringLiteral("B_L"), T(253));
    m->hinzufuegen(QStringLiteral("B"), QStringLiteral("B_D"), T(270));
    m->hinzufuegen(QString(), QStringLiteral("H"), T(391));
    m->hinzufuegen(QStringLiteral("H"), QStringLiteral("Hilfe"), T(4141));
    m->hinzufuegen(QStringLiteral("H"), QStringLiteral("Handbuch"), T(4145));
    m->hinzufuegen(QStringLiteral("H"), QStringLiteral("Infoform"), T(4146));
}

void Menue_ausfuehren(const QString& schluessel, const QString& text)
{
    ZIVIR1::Container* c = haupt();
    const QString& k = schluessel;
    const QString titel = Programm::zustand().titel;
    if (k.startsWith(QLatin1String("D_DB_")) && k.size() == 6) {
        const QString pfad = INI::ini_lesen(Programm::programmIni(), QStringLiteral("KD-Files"), k.mid(5), QString());
        Datenbankmodul::Fenster_speichern_schliessen(QString());
        if (!pfad.isEmpty())
            ZIVIR1::Datenbank_umschalten(pfad);
        return;
    }
    if (k == QLatin1String("D_Da")) {
        Datenbankmodul::Datenbank_anlegen_Dialog();
        return;
    }
    if (k == QLatin1String("D_Doe")) {
        if (c)
            c->Datenbank_oeffnen();
        return;
    }
    if (k == QLatin1String("D_exit")) {
        Datenbankmodul::Fenster_speichern_schliessen(QString());
        if (Ui::ask(T(1015), Ui::OKAbbrechen, Ui::Fragezeichen, titel) == Ui::ErgOK) {
            Programm::zustand().programmende = true;
            if (c)
                c->close();
        }
        return;
    }
    if (k == QLatin1String("D_Dat_Nav")) {
        ZIVIR1::Navigation_leeren();
        return;
    }
    ZIVIR1::Datensatzfenster* f = aktiv();
    if (k == QLatin1String("B_N")) {
        if (f && f->bietet(ZIVIR1::F_Anlegen))
            f->datensatz_anlegen(QString());
        return;
    }
    if (k == QLatin1String("B_L")) {
        if (f && f->bietet(ZIVIR1::F_Loeschen))
            f->datensatz_loeschen();
        return;
    }
    if (k == QLatin1String("B_M")) {
        if (f && f->Satzmarker() && f->Satzmarker()->isVisible() && f->bietet(ZIVIR1::F_Satzmarker)) {
            f->Satzmarker()->setChecked(!f->Satzmarker()->isChecked());
            f->Satzmarker_MouseUp();
        }
        return;
    }
    if (k == QLatin1String("B_S")) {
        if (!f || !f->bietet(ZIVIR1::F_Filtern))
            return;
        const std::optional<QString> such = Ui::input(T(4071), titel);
        if (!such)
            return;
        if (QLineEdit* p = f->Presse()) {
            p->setText(*such);
            p->setFocus();
        }
        f->filtern();
        return;
    }
    if (k == QLatin1String("B_D_aF")) {
        hardcopy();
        return;
    }
    if (k.startsWith(QLatin1String("B_D_"))) {
        drucken(k);
        return;
    }
    if (k == QLatin1String("B_D") || k == QLatin1String("B") || k == QLatin1String("D") || k == QLatin1String("H"))
        return;
    if (ZIVIR1::Fenstereintrag_suchen(k)) {
        ZIVIR1::Fenster_aufrufen(k);
        return;
    }
    Ui::ask(QStringLiteral("Menüpunkt nicht gefunden: ") + k, Ui::OK, Ui::Stopp, titel);
}

}  // namespace Sev_Menu
