/*
 * Builds the five pages of the upload wizard and carries out the transfer behind the last one. The
 * shared window base supplies the filter row, the two person lists and the transfer page; this
 * class adds the pages between them and ties everything to fixed page numbers. Choices on the
 * pages are stored in the INI settings as soon as they are clicked, and the transfer later reads
 * them back from the widgets. A run goes through the base's steps in order: start, sign-on, person
 * loop, closing message, end. The lock and the running flag keep a run from starting.
 */
#include "db_internetform.h"

#include "onlineauswahl.h"
#include "onlinefilterzeile.h"
#include "main/onlineclient/onlinemodul.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/registry.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizardPage>

#include <algorithm>
#include <iterator>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// A centred frame on a page.
QWidget* mittig(QWidget* inhalt)
{
    // Equal stretches on all four sides keep the frame in the middle at its own size when the
    // window is maximised.
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    v->addStretch();
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(inhalt);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    return s;
}

}  // namespace

bool Servicecode_gueltig(const QString& code)
{
    // A missing setting splits into one empty part, so the size check already refuses it.
    const QStringList p = INI::lesen("DB_Internet", QStringLiteral("Servicepruefung"), "").split(u',');
    if (p.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const qint64 modul = p[0].trimmed().toLongLong(&ok1), rest = p[1].trimmed().toLongLong(&ok2);
    // A modulus of 0 would make the remainder below undefined, and a negative one makes no sense
    // as a divisor here.
    if (!ok1 || !ok2 || modul <= 0)
        return false;
    qint64 summe = 0;
    // The position counts from 1, so swapped characters change the sum. With the setting "10,7"
    // the code "AB" gives 65*1 + 66*2 = 197, remainder 7, and is accepted; "BA" gives 66*1 + 65*2
    // = 196, remainder 6, and is refused.
    for (int i = 0; i < code.size(); ++i)
        summe += qint64(code[i].unicode()) * (i + 1);
    return summe % modul == rest;
}

DB_Internetform::DB_Internetform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                                 QWidget* parent)
    : Onlinefenster(QStringLiteral("DB_Internetform"), Saetze::Online::Wahl::Hochladen, zustand, offen, hauptfenster, parent)
{
    setWindowTitle(T(9724));
    QBoxLayout* zusatz = nullptr;
    // The order of these calls fixes the page numbers 1 to 5 that the page rules, the page signals
    // and the lists rely on. A page inserted in between shifts all later numbers.
    wizard().seiteHinzufuegen(mittig(anmeldeseite()));
    wizard().seiteHinzufuegen(datenbankenseite());
    wizard().seiteHinzufuegen(listenseite());
    wizard().seiteHinzufuegen(mittig(datenschutzseite()));
    // Three result labels, one for each index of the counters that the transfer fills.
    wizard().seiteHinzufuegen(uebertragungsseite(
        9722, 3, true, [this] { uebertragen(); }, zusatz));
    seiten_einrichten();

    // A missing setting selects the first option. A stored number outside 0 to 2 leaves all three
    // buttons off, which the transfer passes on as permission 3.
    const int weitergabe = textzahl::ganz(textzahl::val(INI::lesen("DB_Internet", QStringLiteral("Datenweitergabe"), "0")));
    if (weitergabe >= 0 && weitergabe <= 2)
        AnwenderDatenschutz[weitergabe]->setChecked(true);
    // Must come last: it fills both lists and opens page 1, so the pages have to exist. It also
    // reaches the virtual query of the lower list, which resolves to this class only once the base
    // constructor is done.
    laden_beenden();
}

// The sign-on data, the contact permission and the button to change the data.
QGroupBox* DB_Internetform::anmeldeseite()
{
    auto* r1 = new QGroupBox;
    auto* v1 = new QVBoxLayout(r1);
    Adressenfeld = new QLabel(T(7347));
    Adressenfeld->setObjectName(QStringLiteral("Adressenfeld"));
    Adressenfeld->setFrameShape(QFrame::StyledPanel);
    // Room for 50 characters by 9 lines; the address block set later takes seven lines, two of
    // them blank.
    Adressenfeld->setMinimumSize(Adressenfeld->fontMetrics().horizontalAdvance(u'x') * 50,
                                 Adressenfeld->fontMetrics().height() * 9);
    Adressenfeld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* frage = new QLabel(T(9715));
    frage->setWordWrap(true);
    v1->addWidget(Adressenfeld);
    v1->addWidget(frage);
    const int optionen[3] = {9716, 9717, 9718};
    for (int i = 0; i < 3; ++i) {
        AnwenderDatenschutz[i] = new QRadioButton(T(optionen[i]));
        AnwenderDatenschutz[i]->setObjectName(QStringLiteral("AnwenderDatenschutz(%1)").arg(i));
        v1->addWidget(AnwenderDatenschutz[i]);
        // The clicked signal comes from the user only, so restoring the stored choice with
        // setChecked does not write it back.
        connect(AnwenderDatenschutz[i], &QRadioButton::clicked, this,
                [i] { INI::schreiben("DB_Internet", QStringLiteral("Datenweitergabe"), QString::number(i)); });
    }
    Datenaendern = new QPushButton(T(9719));
    Datenaendern->setObjectName(QStringLiteral("Datenaendern"));
    Datenaendern->setToolTip(T(9720));
    // A push button's clicked signal answers the left button only, so the right click has to be
    // caught in the event filter.
    Datenaendern->installEventFilter(this);
    v1->addWidget(Datenaendern, 0, Qt::AlignLeft);
    // The form may have changed or removed the name, so the address block and the Next button are
    // worked out again after it closes.
    connect(Datenaendern, &QPushButton::clicked, this, [this] {
        Modal_zeigen({QStringLiteral("Anwenderdatenform")});
        registerdaten_ermitteln();
    });
    return r1;
}

// The partner databases with their stored choice.
QWidget* DB_Internetform::datenbankenseite()
{
    auto* s2 = new QWidget;
    auto* v2 = new QVBoxLayout(s2);
    Datenbankenliste = new QListWidget;
    Datenbankenliste->setObjectName(QStringLiteral("Datenbankenliste"));
    Datenbankenliste->setToolTip(T(6017));
    Landicon = new QLabel;
    Landicon->setObjectName(QStringLiteral("Landicon"));
    URLDatenbank = new QLabel;
    URLDatenbank->setObjectName(QStringLiteral("URLDatenbank"));
    URLDatenbank->setToolTip(T(4053));
    Datenbankinfo = new QLabel;
    Datenbankinfo->setObjectName(QStringLiteral("Datenbankinfo"));
    Datenbankinfo->setWordWrap(true);
    v2->addWidget(Datenbankenliste, 1);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(Landicon);
    h2->addWidget(URLDatenbank, 1);
    v2->addLayout(h2);
    v2->addWidget(Datenbankinfo);
    v2->addWidget(new QLabel(T(9732)));
    for (int n = 9500; n <= 9695; n += 5) {
        const QString t = T(n);
        if (t.contains(QLatin1String("??")))
            break;
        auto* it = new QListWidgetItem(textzahl::trim(t.mid(4)), Datenbankenliste);
        // The text number travels with the entry, because sorting separates the row from the block
        // order.
        it->setData(Qt::UserRole, n);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(INI::lesen("Freigabe_Datenbanken", QString::number(n), "False") == QLatin1String("True")
                              ? Qt::Checked
                              : Qt::Unchecked);
    }
    Datenbankenliste->sortItems();
    // Connected only after filling and sorting, so that setting the stored check marks does not
    // run the handler.
    connect(Datenbankenliste, &QListWidget::itemChanged, this, [this] { datenbankenhinweis(); });
    connect(Datenbankenliste, &QListWidget::currentItemChanged, this, [this] { datenbankenhinweis(); });
    return s2;
}

// The privacy options for persons born from 1900 on.
QGroupBox* DB_Internetform::datenschutzseite()
{
    auto* r4 = new QGroupBox(QStringLiteral("Bei Personen,welche nach 1900 geboren wurden"));
    auto* v4 = new QVBoxLayout(r4);
    const char* schutz[3] = {"Kein Geburtsdatum ausgeben", "Kein Sterbedatum ausgeben", "Vornamen auf einen Buchstaben kürzen"};
    for (int i = 0; i < 3; ++i) {
        Datenschutzcheck[i] = new QCheckBox(QString::fromUtf8(schutz[i]));
        Datenschutzcheck[i]->setObjectName(QStringLiteral("Datenschutzcheck(%1)").arg(i));
        // Without a stored setting each option is on, so the data is held back until the user
        // decides otherwise.
        Datenschutzcheck[i]->setChecked(INI::lesen("Datenschutz", QString::number(i), "1") == QLatin1String("1"));
        v4->addWidget(Datenschutzcheck[i]);
        connect(Datenschutzcheck[i], &QCheckBox::clicked, this, [this, i](bool an) {
            // While the lists are loading the whole window is disabled, and nothing is stored
            // then.
            if (isEnabled())
                INI::schreiben("Datenschutz", QString::number(i), an ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }
    return r4;
}

void DB_Internetform::seiten_einrichten()
{
    wizard().setKopf(1, T(9710), T(9711));
    wizard().setKopf(2, T(9730), T(9731));
    wizard().setKopf(3, T(8352), T(9721));
    wizard().setKopf(4, T(9750), T(9751));
    wizard().setKopf(5, T(9724), T(9725));
    // The hidden page is still built, since the transfer reads the checked databases from its
    // list.
    wizard().setSeiteSichtbar(2, false);
    wizard().setSeiteBrauchtAuswahl(3, true);
    wizard().seite(5)->setFinalPage(true);
    // Cancel is offered only while a run is going on, where it means ending that run.
    abbrechen_anbieten(false);
    connect(&wizard(), &Ui::Assistent::seiteGezeigt, this, &DB_Internetform::seite_gezeigt);
    connect(&wizard(), &Ui::Assistent::vorSeitenwechsel, this, [this](int alt, int neu) {
        // Going forward from the privacy page clears the answer, the counters and the progress of
        // an earlier run before the transfer page appears.
        if (alt == 4 && neu == 5)
            antwort_leeren();
    });
    // Finish starts the same transfer as the button on the page; the running flag keeps the two
    // from overlapping.
    connect(&wizard(), &Ui::Assistent::fertigGeklickt, this, [this] { uebertragen(); });
}

QString DB_Internetform::untere_Abfrage() const
{
    return Onlineauswahl::zum_hochladen().sql;
}

void DB_Internetform::erste_Aktivierung()
{
    eigene_pruefen();
}

Onlinefenster::Anwender DB_Internetform::registerdaten_ermitteln()
{
    QString name;
    const Anwender a = anwender_erfragen(name);
    // Only a name that was actually read allows going on. The other two results, asked before
    // without success and cancelled, show the placeholder text and block Next.
    if (a == Anwender::Name) {
        // The indexes used here need a list of at least nine entries.
        const QStringList r = Onlinemodul::Registerdaten_lesen();
        Adressenfeld->setText(name + u'\n' + r[2] + QStringLiteral("\n\n") + r[3] + u' ' + r[4] + u'\n' + r[5] +
                              QStringLiteral("\n\n") + r[8]);
        // A name alone does not lift the lock, so the button also depends on it.
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, !gesperrt());
    } else {
        Adressenfeld->setText(T(7347));
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, false);
    }
    return a;
}

void DB_Internetform::datenbankenhinweis()
{
    QListWidgetItem* it = Datenbankenliste->currentItem();
    // The list counts as disabled while its window is, so refreshing the lists cannot store a
    // choice. No current entry means there is nothing to show.
    if (!it || !Datenbankenliste->isEnabled())
        return;
    const int n = it->data(Qt::UserRole).toInt();
    INI::schreiben("Freigabe_Datenbanken", QString::number(n),
                   it->checkState() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
    URLDatenbank->setText(textzahl::trim(T(n + 2).mid(2)));
    Datenbankinfo->setText(T(n + 1));
}

void DB_Internetform::seite_gezeigt(int seite)
{
    wizard().setKnopfSichtbar(Ui::Assistent::Fertig, false);
    // Page 3 reloads its lists on each visit, so marks changed elsewhere in the meantime show up.
    if (seite == 3)
        listen_auffrischen();
    if (seite == 5) {
        wizard().setKnopfSichtbar(Ui::Assistent::Fertig, true);
        // The count is taken anew on each visit; with nothing to send, both Start and Finish are
        // switched off.
        zu_uebertragen(9726, zu_senden());
    }
}

qint64 DB_Internetform::zu_senden() const
{
    auto& o = offen();
    if (!o.offen())
        return 0;
    return Onlineauswahl::zu_senden_zahl(*o.kd);
}

void DB_Internetform::person_gewaehlt(int liste, qint64 person)
{
    // A double click in the upper list (0) chooses the person, one in the lower list (1) takes the
    // choice back.
    auswahl_setzen(person, liste == 0);
}

void DB_Internetform::uebertragen()
{
    // The running flag is set by this call and stays set until the last line, because events are
    // processed between persons and a second click on Start could otherwise begin a nested run.
    // Any return added further down must clear it.
    if (!lauf_anfangen(m_laeuft, false))
        return;
    auto& o = offen();
    // The value 3 stands when none of the three buttons is on.
    int erlaubnis = 3;
    for (int i = 0; i < 3; ++i)
        if (AnwenderDatenschutz[i]->isChecked())
            erlaubnis = i;
    QString datenbanken;
    for (int i = 0; i < Datenbankenliste->count(); ++i)
        if (Datenbankenliste->item(i)->checkState() == Qt::Checked)
            datenbanken += T(Datenbankenliste->item(i)->data(Qt::UserRole).toInt() + 3);
    const int anmeldung = Onlinemodul::Anwender_anmelden(erlaubnis, datenbanken);
    antwort_zeigen();
    if (anmeldung == 0)
        Ui::ask(T(9781), Ui::OK, Ui::Stopp, programmzustand().titel);
    std::fill(std::begin(zaehler), std::end(zaehler), 0);
    const std::vector<Onlineauswahl::Person> personen = lauf_beginnen(Onlineauswahl::zu_senden);
    // One letter for each checked option, in fixed order: the first and third together give "GN".
    QString buchstaben;
    if (Datenschutzcheck[0]->isChecked())
        buchstaben += u'G';
    if (Datenschutzcheck[1]->isChecked())
        buchstaben += u'T';
    if (Datenschutzcheck[2]->isChecked())
        buchstaben += u'N';
    for (size_t i = 0; i < personen.size(); ++i) {
        person_zeigen(i, personen[i].listname);
        const int r = Onlinemodul::Person_hochladen(personen[i].person, 1900, buchstaben);
        antwort_zeigen();
        // Only a successful result stamps the person as sent. A failed one keeps its old stamp.
        if (r != 0)
            Onlineauswahl::gesendet(*o.kd, personen[i].person);
        // The result doubles as an index and must stay within 0 to 2. It also picks the label
        // text: result 2 uses text 9762 and the third label.
        ++zaehler[r];
        resultat_zeigen(r, T(9760 + r) + QString::number(zaehler[r]));
        // Lets a click on Cancel arrive, so that the check right after it can see it. The current
        // person is always finished first.
        QApplication::processEvents();
        // Cancelled, or the main program has begun to end (its transfer is broken off).
        if (lauf_abgebrochen())
            break;
    }
    // Cancel goes away before the closing message, while the running flag still blocks a new start
    // until the message is closed.
    abbrechen_anbieten(false);
    if (auto* c = hauptfenster())
        c->statusbaranzeige(0, 0, 0, 0, 0, QString());
    Ui::ask(T(9733), Ui::OK, Ui::Information, programmzustand().titel);
    lauf_beenden();
    m_laeuft = false;
}

bool DB_Internetform::eventFilter(QObject* o, QEvent* e)
{
    if (o == Datenaendern && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The modifiers must be exactly Shift; Ctrl and Shift together do not count. Returning
        // true keeps the press from the button.
        if (m->button() == Qt::RightButton && m->modifiers() == Qt::ShiftModifier) {
            Servicefunktion();
            return true;
        }
    }
    return Onlinefenster::eventFilter(o, e);
}

void DB_Internetform::Servicefunktion()
{
    if (Ui::ask(T(9764), Ui::OKAbbrechen, Ui::Warnung, programmzustand().titel, 2) != Ui::ErgOK)
        return;
    const QPoint p = mapToGlobal(QPoint(0, 0));
    // Centres an input box of 5000 by 500 twips over the window: with a window 12000 twips wide it
    // starts (12000 - 5000) / 2 = 3500 from the left edge.
    const int x = Ui::pixelZuTwips(p.x()) + (Ui::pixelZuTwips(width()) - 5000) / 2;
    const int y = Ui::pixelZuTwips(p.y()) + (Ui::pixelZuTwips(height()) - 500) / 2;
    const std::optional<QString> eingabe = Ui::input(T(9765), programmzustand().titel, QString(), x, y);
    // A cancelled box and a blank entry are treated alike and end here without a message.
    const QString code = eingabe ? eingabe->trimmed() : QString();
    if (code.isEmpty())
        return;
    const QString app = QStringLiteral("Dovirazazidora"), abschnitt = QStringLiteral("GUID");
    // A code that was entered before and one with a wrong checksum get the same message, and both
    // are recorded.
    if (registry::GetSetting(app, abschnitt, code, QString()) == QLatin1String("1") || !Servicecode_gueltig(code)) {
        registry::SaveSetting(app, abschnitt, code, QStringLiteral("1"));
        Ui::ask(T(9766), Ui::OK, Ui::Information, programmzustand().titel);
        return;
    }
    // Recorded before the server is asked, so the code counts as used whatever the deletion
    // returns.
    registry::SaveSetting(app, abschnitt, code, QStringLiteral("1"));
    // The database's identity is taken only after the server has confirmed the deletion.
    if (!Onlinemodul::Anwenderdaten_loeschen(Onlinemodul::Installationskennung())) {
        Ui::ask(T(21414), Ui::OK, Ui::Stopp, programmzustand().titel);
        return;
    }
    auto& o = offen();
    const QString neu = o.offen() ? Onlineauswahl::anwender_guid(*o.kd) : QString();
    if (neu.isEmpty())
        return;
    // The identity is replaced in memory and in the registry together, so the running program and
    // the next start agree.
    Datenbankmodul::zustand().installationsId = neu;
    registry::SaveSetting(app, abschnitt, QStringLiteral("Schluessel"), neu);
    // Unlocking switches Next on regardless of the name, so the sign-on data has to be read
    // afterwards to switch it off again where no name is found.
    sperren(false);
    registerdaten_ermitteln();
}

void DB_Internetform::closeEvent(QCloseEvent* e)
{
    // Page and window are noted while the wizard still has its current page, before the base
    // handles the closing.
    Navigation_speichern(offen(), T(9724), name(), wizard().aktuelleSeite(), 0, 0);
    Onlinefenster::closeEvent(e);
}

}  // namespace ZIVIR1
