/*
 * Runs the two polling jobs of the main window. Fenstertimer_Timer consumes the hand-back file
 * and, after a question, switches to the database it names. Onlinetimer::tick works in cycles: it
 * requests the announcement file, looks for it on each tick, and either hands over to
 * pruefeAnkuendigung or gives up after the time limit. A cycle given up can be begun again with
 * starten, while an arrived announcement ends the checks for this run. Zeitgeber_einrichten
 * connects timers, main window and online client.
 */
#include "zeitgeber.h"

#include "satellit.h"

#include "main/onlineclient/onlinemodul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "container.h"
#include "datenbank_wechsel.h"
#include "genealogy/datum.h"
#include "fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}

// The first item of a file: up to the first comma or line end, blanks trimmed.
QString erstesElement(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // One line at most of the length of a path or an announcement.
    QString z = QString::fromLatin1(f.readLine(8 * 1024));
    f.close();
    // Cutting at the comma usually removes the line end too; the loop is for a line without one,
    // where "a.KD\r\n" loses first "\n" and then "\r".
    z = z.section(QLatin1Char(','), 0, 0);
    while (z.endsWith(u'\n') || z.endsWith(u'\r'))
        z.chop(1);
    return textzahl::trim(z);
}

// The result is stored as lastupdate and parsed again by Updatedatum_lesen, so this format has to
// stay one that function accepts.
QString jetztText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace

// ---- Hand-back file ---------------------------------------------------------------------------------

QString Rueckgabedatei()
{
    return sys::toSlashes(Programm::pfad(QStringLiteral("exchange\\import.tmp")));
}

QString Rueckgabe_lesen(const QString& datei)
{
    if (!QFileInfo(datei).isFile())
        return QString();
    const QString p = erstesElement(datei);
    // Deleted right after reading, so a name is offered once: neither an unsuitable file nor a No
    // brings the question back on the next tick.
    QFile::remove(datei);
    return p;
}

bool ist_Familiendatenbank(const QString& pfad)
{
    const QFileInfo fi(sys::toSlashes(pfad));
    // The cheap tests on the name come first; the engine is asked only about an existing file with
    // the right suffix, in upper or lower case.
    if (!fi.isFile() || fi.suffix().compare(QLatin1String("KD"), Qt::CaseInsensitive) != 0)
        return false;
    // read through the engine: the file may be the open database, whose locks a file opened and
    // closed beside it would drop
    if (!db::hasDatabaseHeader(fi.absoluteFilePath()))
        return false;
    // The file counts as a family database only if both tables are there. It is opened read-only,
    // and a database error on the way means no.
    try {
        db::Database::Options o;
        o.readOnly = true;
        auto d = db::Database::open(fi.absoluteFilePath(), o);
        const bool ja = d->hasTable(QStringLiteral("Daten")) && d->hasTable(QStringLiteral("Version"));
        d->close();
        return ja;
    } catch (const db::Error&) {
        return false;
    }
}

bool Fenstertimer_Timer(const Rueckgabedienste& dienste)
{
    if (Programm::zustand().programmende)
        return false;
    // From here on the hand-back file is gone, whatever the checks below decide.
    const QString pfad = sys::toSlashes(Rueckgabe_lesen(Rueckgabedatei()));
    if (pfad.isEmpty() || !ist_Familiendatenbank(pfad))
        return false;
    // a yes/no question: Yes and No
    if (Ui::ask(T(4024) + QStringLiteral("\n\n") + QDir::toNativeSeparators(pfad), Ui::JaNein, Ui::Fragezeichen, titel()) !=
        Ui::ErgJa)
        return false;
    // A supplied service does the whole job itself, closing of windows included. Otherwise the
    // record windows are saved and closed first, and if that fails the switch is not attempted.
    if (dienste.oeffnen) {
        dienste.oeffnen(pfad);
    } else {
        if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
            return false;
        const QFileInfo fi(pfad);
        return Datenbank_umschalten(fi.absolutePath(), fi.fileName());
    }
    return true;
}

// ---- Online timer --------------------------------------------------------------------------------------

QString Ankuendigungsdatei()
{
    return Onlinemodul::Downloaddatei(QStringLiteral("check.txt"));
}
QString Updateini()
{
    return Programm::pfad(QStringLiteral("internet\\update.ini"));
}

std::optional<QDateTime> Updatedatum_lesen(const QString& text)
{
    const QString t = textzahl::trim(text);
    // A server may answer with an error page in place of the announcement; text containing "HTML"
    // in any case is refused before parsing.
    if (t.isEmpty() || t.contains(QLatin1String("HTML"), Qt::CaseInsensitive))
        return std::nullopt;
    static const QRegularExpression zahl(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    // Only whole numbers are day serials. "12.5" contains a point, goes on to the date form, does
    // not match it and gives nullopt.
    if (zahl.match(t).hasMatch() && !t.contains(u'.')) {
        const QDateTime d = db::fromSerial(t.toDouble());
        return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
    }
    // Day, month and four-digit year, then optionally hours and minutes, then optionally seconds.
    // "05-03-2024 7:30" gives the captures 05, 03, 2024, 7 and 30 with the seconds empty, hence 5
    // March 2024, 07:30:00.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,2})[.\\-/]([0-9]{1,2})[.\\-/]([0-9]{4})(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks digits only; a day such as 31.02.2024 passes it and is refused here by
    // QDate.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    // A date without a time counts as midnight, so it is older than the same day with a later
    // time.
    QTime zeit(0, 0);
    if (!m.captured(4).isEmpty()) {
        zeit = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!zeit.isValid())
            return std::nullopt;
    }
    return QDateTime(d, zeit);
}

// zustand is kept as a reference and must outlive this object. The timer may be null; tick then
// has to be called from outside.
Onlinetimer::Onlinetimer(const Programm::Zustand& zustand, QTimer* timer, Anbindung a, QObject* parent)
    : QObject(parent), m_zustand(zustand), m_timer(timer), m_a(std::move(a))
{
    if (m_timer)
        connect(m_timer, &QTimer::timeout, this, &Onlinetimer::tick);
    connect(&m_internet, &Internetuebertragung::zustand, this, [this](int z) {
        // The check's own request reports in the online icon; a download asked for, in the status bar.
        if (m_internet.hintergrund()) {
            // The error text is kept for the tooltip that tick sets when the cycle runs out;
            // nothing is shown at this moment.
            if (z == 11)
                m_fehler = m_internet.fehlertext();
            return;
        }
        if (m_a.statusanzeige)
            m_a.statusanzeige(m_internet.zustandstext(z));
    });
}

bool Onlinetimer::laeuft() const
{
    // Without a timer m_aktiv stands in for its state, so it has to be set wherever the timer is
    // started or stopped.
    return m_timer ? m_timer->isActive() : m_aktiv;
}

// Leaves the cycle's start time and request alone: a call during a running cycle neither repeats
// the request nor extends the limit.
void Onlinetimer::starten()
{
    if (m_erledigt)
        return;
    m_aktiv = true;
    if (m_timer)
        m_timer->start(1000);
}

void Onlinetimer::zeigen(const QString& bild, const QString& tooltip, bool online)
{
    // Recorded even when there is no label, so icon() gives the current state in either case.
    m_icon = bild;
    if (QLabel* l = m_a.onlinestatus) {
        const QIcon i = l->style()->standardIcon(QStyle::SP_DriveNetIcon);
        QPixmap p = i.pixmap(16, bild == QLatin1String("Onlinesw") ? QIcon::Disabled : QIcon::Normal);
        if (bild == QLatin1String("Update"))
            p = l->style()->standardIcon(QStyle::SP_ArrowUp).pixmap(16);
        l->setPixmap(p);
        l->setProperty("Bild", bild);
        l->setToolTip(tooltip);
        l->setProperty("Tag", online ? QStringLiteral("Online") : QString());
        l->setEnabled(true);
    }
}

// One step of the check. m_angefordert and m_zyklusStart carry the cycle from tick to tick; both
// are reset when the limit passes, and m_erledigt blocks everything once the announcement has
// come.
void Onlinetimer::tick()
{
    if (m_erledigt) {
        // A timer started again after the announcement has arrived fires no more.
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (m_zustand.programmende)
        return;
    // A missing callback counts as an active window. The start time is not moved during a pause,
    // so the first tick afterwards may already lie beyond the limit.
    if (m_a.hauptfensterAktiv && !m_a.hauptfensterAktiv())
        return;
    const qint64 jetzt = m_a.jetztMs ? m_a.jetztMs() : QDateTime::currentMSecsSinceEpoch();
    // 0 means that no cycle is running, which is also what zyklusLaeuft reports.
    if (m_zyklusStart == 0)
        m_zyklusStart = jetzt;
    const QString ziel = Ankuendigungsdatei();
    // The setting is in seconds: "30" gives a limit of 30000 ms.
    const qint64 grenze = textzahl::ganz64(textzahl::val(INI::lesen("Internet", "Onlinetestzeit", "30")) * 1000);
    if (!m_angefordert) {
        // A file left from an earlier check must go before the request, because its mere existence
        // is taken below as the arrival of the announcement.
        QFile::remove(ziel);
        m_fehler.clear();
        const QString basis = m_a.basisadresse
                                  ? m_a.basisadresse()
                                  : T(INI::lesen("Internet", "Betaversionen", "0") == QLatin1String("0") ? 9903 : 9909);
        // The request's own time limit is kept between 1000 ms and zeitlimit(): a setting of "0"
        // still gives the request one second.
        m_internet.anfordern(basis + QStringLiteral("check.txt"), ziel,
                             int(std::min<qint64>(std::max<qint64>(grenze, 1000), Onlinemodul::zeitlimit())),
                             Internetuebertragung::Grenze_Ankuendigung, true);
        m_angefordert = true;
    }
    if (QFileInfo(ziel).isFile()) {
        pruefeAnkuendigung();
    } else if (jetzt - m_zyklusStart > grenze) {
        // The cycle ends without an announcement: online only with a permanent connection.
        const bool online = INI::lesen("Internet", "DSL", "0") == QLatin1String("1") && m_internet.antwortcode() >= 200 &&
                            m_internet.antwortcode() < 300;
        m_internet.abbrechen();
        if (online) {
            zeigen(QStringLiteral("Online"), T(4054), true);
            if (m_a.H_Iv_aktiv)
                m_a.H_Iv_aktiv(false);
        } else {
            zeigen(QStringLiteral("Onlinesw"), m_fehler.isEmpty() ? T(4047) : T(4047) + u'\n' + T(21476).arg(m_fehler), false);
            // The menu command is enabled when the check ends offline and disabled when online, so
            // a new check can be started by hand.
            if (m_a.H_Iv_aktiv)
                m_a.H_Iv_aktiv(true);
        }
        m_aktiv = false;
        if (m_timer)
            m_timer->stop();
        // Clearing both fields lets the next starten begin afresh with a new request and a new
        // start time.
        m_angefordert = false;
        m_zyklusStart = 0;
        if (m_a.onlineDatenbankVerfuegbar)
            m_a.onlineDatenbankVerfuegbar();
        return;
    } else {
        // Alternates the icon each second while waiting: 3500 ms gives second 3, odd, hence
        // "Onlinesw"; 4000 ms gives "Online".
        const qint64 sekunde = (jetzt - m_zyklusStart) / 1000;
        zeigen(sekunde % 2 ? QStringLiteral("Onlinesw") : QStringLiteral("Online"), T(4053), false);
    }
    if (m_a.onlineDatenbankVerfuegbar)
        m_a.onlineDatenbankVerfuegbar();
    // The flag was clear at the top of this tick, so it can only have been set meanwhile, for
    // instance while a question was open; the close is then carried out here.
    if (m_zustand.programmende && m_a.hauptfensterSchliessen)
        m_a.hauptfensterSchliessen();
}

void Onlinetimer::pruefeAnkuendigung()
{
    // The announcement has arrived: no further cycle in this run.
    m_erledigt = true;
    // Timer and flags are settled before any question is asked, so a tick that arrives while one
    // is open returns at once.
    m_aktiv = false;
    if (m_timer)
        m_timer->stop();
    zeigen(QStringLiteral("Online"), T(4054), true);
    if (m_zustand.programmende)
        return;
    if (m_a.H_Iv_aktiv)
        m_a.H_Iv_aktiv(false);
    const std::optional<QDateTime> neu = Updatedatum_lesen(erstesElement(Ankuendigungsdatei()));
    if (!neu)
        return;
    const QString updateIni = Updateini();
    const std::optional<QDateTime> installiert =
        Updatedatum_lesen(INI::ini_lesen(updateIni, "Internet", "lastupdate", "01-01-2002"));
    // An equal date is not newer. An unreadable installed date does not hold the offer back.
    if (installiert && !(*neu > *installiert))
        return;
    zeigen(QStringLiteral("Update"), T(4055), true);
    // The icon already shows the update at this point; a refusal silences only the question. After
    // one stored at 10.05.2024 12:00:00, an announcement dated 09.05.2024 stays quiet and one of
    // 11.05.2024 asks again.
    const std::optional<QDateTime> abgelehnt = Updatedatum_lesen(INI::lesen("Internet", "lastupdate", "0"));
    if (abgelehnt && !(*neu > *abgelehnt))
        return;
    if (Ui::ask(T(1080), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel) == Ui::ErgJa) {
        // The update manager records the check once it has fetched and verified the index.
        if (m_a.updateStarten)
            m_a.updateStarten();
        else
            Fenster_aufrufen(QStringLiteral("Update"));
    } else if (Ui::ask(T(1095), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel) != Ui::ErgJa) {
        // Stores the present time, not the announced date. Answering Yes to the second question
        // stores nothing, so a later run asks again.
        INI::schreiben(QStringLiteral("Internet"), QStringLiteral("lastupdate"), jetztText());
    }
}

QString Updatemanager()
{
    const QString programm = Satellit_finden(QStringLiteral("Internet\\update"));
    if (!programm.isEmpty())
        return programm;
    Ui::ask(T(21474).arg(QDir::toNativeSeparators(Programm::pfad(QStringLiteral("Internet\\update")))), Ui::OK, Ui::Warnung,
            titel());
    return QString();
}

// ---- Online-database buttons ------------------------------------------------------------------------

void Online_Datenbank_verfuegbar(Ui::Werkzeugleiste& l, bool eigene, const QString& anwender)
{
    const QString online = QStringLiteral("Online"), suche = QStringLiteral("Online_suche");
    if (!eigene) {
        l.setSichtbar(online, false);
        l.setSichtbar(suche, false);
    } else {
        const bool registriert = !anwender.trimmed().isEmpty();
        l.setSichtbar(online, !registriert);
        l.setSichtbar(suche, registriert);
    }
    l.setAktiv(online, true);
    l.setAktiv(suche, true);
}

void Container::Online_Datenbank_verfuegbar()
{
    // The namespace must be spelled out: inside the class the member of the same name hides the
    // free function.
    if (toolbar)
        ZIVIR1::Online_Datenbank_verfuegbar(*toolbar, Onlinemodul::eigene_Datenbank(), Onlinemodul::Anwendername_lesen());
}

Onlinetimer* Zeitgeber_einrichten(Container& c, const Programm::Zustand& zustand, QTimer* fenstertimer, QTimer* internettimer,
                                  QLabel* onlinestatus)
{
    // Either timer may be missing. The result of the tick is not needed here, as the next timeout
    // looks for a new file anyway.
    if (fenstertimer)
        QObject::connect(fenstertimer, &QTimer::timeout, &c, [] { Fenstertimer_Timer(); });
    Onlinetimer::Anbindung a;
    a.onlinestatus = onlinestatus;
    a.H_Iv_aktiv = [&c](bool an) {
        if (Ui::Menueleiste* m = c.menueleiste())
            m->setAktiv(QStringLiteral("H_Iv"), an);
    };
    a.onlineDatenbankVerfuegbar = [&c] { c.Online_Datenbank_verfuegbar(); };
    // While the main window is disabled the check pauses.
    a.hauptfensterAktiv = [&c] { return c.isEnabled(); };
    a.hauptfensterSchliessen = [&c] { c.ohneFrageSchliessen(); };
    a.statusanzeige = [&c](const QString& t) { c.statusbaranzeige(1, 0, 0, 0, 0, t); };
    // The main window is the parent and so deletes the timer object; the callbacks above hold a
    // plain reference to that window.
    auto* t = new Onlinetimer(zustand, internettimer, std::move(a), &c);
    // The online client reaches the main window only through what it lends it here.
    const QPointer<Container> cp(&c);
    // The functions handed to the online client use guarded pointers, so after the window, label
    // or timer is destroyed they return null or do nothing.
    const QPointer<QLabel> sp(onlinestatus);
    const QPointer<Onlinetimer> tp(t);
    Onlinemodul::Hauptfenster h;
    h.uebertragung = [tp]() -> Internetuebertragung* { return tp ? &tp->internet() : nullptr; };
    h.statusbild = [sp]() -> QLabel* { return sp; };
    h.statuszeile_leeren = [cp] {
        if (cp)
            cp->statusbaranzeige(0, 0, 0, 0, 0, QString());
    };
    // After a download the check is started again; starten ignores this if the announcement has
    // already arrived.
    h.nach_download = [tp] {
        if (tp)
            tp->starten();
    };
    Onlinemodul::anbinden(std::move(h));
    return t;
}

}  // namespace ZIVIR1
