/*
 * Runs one HTTP GET at a time, reporting its course through zustand and its end through fertig.
 * anfordern drops whatever ran before and starts the reply together with a deadline timer; the
 * reply's signals then drive the header check, the reading in pieces and the closing step. A
 * time-out or an oversized answer drops reply and file before signalling, so a null m_antwort
 * tells later handlers that the request is over. The body collects in a QSaveFile, which becomes
 * the target only on commit.
 */
#include "uebertragung.h"

#include "base/benutzer.h"
#include "base/programm.h"
#include "base/sprachemodul.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace ZIVIR1 {

using Sprachemodul::T;

Internetuebertragung::Internetuebertragung(QObject* parent)
    : QObject(parent), m_netz(new QNetworkAccessManager(this)), m_frist(new QTimer(this))
{
    m_frist->setSingleShot(true);
    // Data does not restart this timer, so it bounds the whole request. The text names whole
    // seconds, rounded up: 1500 ms gives (1500 + 999) / 1000 = 2.
    connect(m_frist, &QTimer::timeout, this, [this] {
        if (!m_antwort)
            return;
        // A silent server counts as unreachable; a slow one ran out of time.
        if (m_empfangen)
            fehlschlag(Code_Zeitlimit, T(21472).arg((m_frist->interval() + 999) / 1000));
        else
            fehlschlag(12029, QString());
    });
}

// Dropping the reply here keeps its signals from reaching a half-destroyed object.
Internetuebertragung::~Internetuebertragung()
{
    verwerfen();
}

bool Internetuebertragung::laeuft() const
{
    return m_antwort && m_antwort->isRunning();
}

// Also called when nothing runs. m_code and m_info stay untouched, so a caller can still set or
// read them.
void Internetuebertragung::verwerfen()
{
    m_frist->stop();
    if (m_datei) {
        m_datei->cancelWriting();
        m_datei.reset();
    }
    if (m_antwort) {
        QNetworkReply* r = m_antwort;
        m_antwort = nullptr;
        // abort() emits finished at once; without the disconnect beendet would run in the middle
        // of the clean-up.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

// lief is taken first because verwerfen clears m_antwort. Without a running request no fertig is
// sent, and state 11 is not reported in either case.
void Internetuebertragung::abbrechen()
{
    const bool lief = m_antwort != nullptr;
    verwerfen();
    if (lief)
        emit fertig(false);
}

// Code and info are set before the signals, since a receiver of state 11 may ask for fehlertext at
// once.
void Internetuebertragung::fehlschlag(int code, const QString& info)
{
    verwerfen();
    m_code = code;
    m_info = info;
    emit zustand(11);
    emit fertig(false);
}

void Internetuebertragung::zu_gross()
{
    fehlschlag(Code_zu_gross, T(21471).arg(m_hoechstens));
}

void Internetuebertragung::anfordern(const QString& adresse, const QString& zieldatei, int zeitlimitMs, qint64 hoechstens,
                                     bool hintergrund)
{
    // A request replaced here ends without fertig; only the new one reports.
    verwerfen();
    m_ziel = zieldatei;
    m_adresse = adresse;
    m_hintergrund = hintergrund;
    m_code = 0;
    m_info.clear();
    m_empfangen = false;
    m_schreibfehler = false;
    m_gelesen = 0;
    // Zero or a negative limit falls back to Grenze_Antwort, 65536 bytes.
    m_hoechstens = hoechstens > 0 ? hoechstens : Grenze_Antwort;
    const int frist = zeitlimitMs <= 0 || zeitlimitMs > Zeitlimit ? Zeitlimit : zeitlimitMs;
    emit zustand(1);
    const QUrl url(adresse);
    // Both signals are sent before anfordern returns, so receivers must be connected before the
    // call.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        m_code = 12007;
        m_info = QStringLiteral("Ungültige Adresse");
        emit zustand(11);
        emit fertig(false);
        return;
    }
    QNetworkRequest req(url);
    // The query carries the user's data: it goes to the configured server only.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // This one watches for a stalled connection, while m_frist limits the total. Qt ends a stall
    // as OperationCanceledError, which beendet turns into 12029.
    req.setTransferTimeout(frist);
    emit zustand(5);
    m_antwort = m_netz->get(req);
    // Read as it comes, so that no more than a piece is held.
    m_antwort->setReadBufferSize(64 * 1024);
    m_frist->start(frist);
    emit zustand(6);
    connect(m_antwort, &QNetworkReply::metaDataChanged, this, [this] { kopf_pruefen(); });
    connect(m_antwort, &QNetworkReply::readyRead, this, [this] { lesen(); });
    connect(m_antwort, &QNetworkReply::finished, this, [this] { beendet(); });
}

void Internetuebertragung::kopf_pruefen()
{
    if (!m_antwort)
        return;
    // An answer without a length, such as a chunked one, passes here and is caught by the byte
    // count in lesen.
    const QVariant laenge = m_antwort->header(QNetworkRequest::ContentLengthHeader);
    if (laenge.isValid() && laenge.toLongLong() > m_hoechstens)
        zu_gross();
}

void Internetuebertragung::lesen()
{
    QNetworkReply* r = m_antwort;
    if (!r)
        return;
    if (!m_empfangen) {
        m_empfangen = true;
        emit zustand(7);
    }
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of an error page is read and counted against the limit but not stored.
    const bool behalten = status >= 200 && status < 300 && !m_ziel.isEmpty();
    while (r->bytesAvailable() > 0) {
        const QByteArray teil = r->read(std::min<qint64>(r->bytesAvailable(), 64 * 1024));
        m_gelesen += teil.size();
        if (m_gelesen > m_hoechstens) {
            zu_gross();
            return;
        }
        if (behalten && datei_bereit() && m_datei->write(teil) != teil.size())
            m_schreibfehler = true;
    }
}

// m_schreibfehler stops a second attempt after a failure. A file that would not open stays in
// m_datei, so beendet can still show its error text.
bool Internetuebertragung::datei_bereit()
{
    if (!m_datei && !m_schreibfehler) {
        QDir().mkpath(QFileInfo(m_ziel).absolutePath());
        // The target appears only when the whole answer is there.
        m_datei = std::make_unique<QSaveFile>(m_ziel);
        m_schreibfehler = !m_datei->open(QIODevice::WriteOnly);
    }
    return !m_schreibfehler;
}

void Internetuebertragung::beendet()
{
    if (!m_antwort)
        return;
    // What is left in the reply counts against the limit too.
    lesen();
    // lesen may have broken off the request as too large and already sent fertig(false); the
    // second test prevents a second ending.
    QNetworkReply* r = m_antwort;
    if (!r)
        return;
    m_frist->stop();
    m_antwort = nullptr;
    r->deleteLater();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool erfolg = false;
    if (r->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        if (m_datei) {
            m_datei->cancelWriting();
            m_datei.reset();
        }
        // With an HTTP status that number is the code, e.g. 404; without one it is Qt's error
        // number. 12007 and 12029 both lead to text 4068.
        switch (r->error()) {
        case QNetworkReply::HostNotFoundError: m_code = 12007; break;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError: m_code = 12029; break;
        default: m_code = status > 0 ? status : int(r->error()); break;
        }
        // Qt reports a redirect to another origin with this error, and the info then names the
        // refused target. The blank at the end separates the info from the code Zustandstext
        // appends.
        if (r->error() == QNetworkReply::InsecureRedirectError)
            m_info = T(21473) + r->header(QNetworkRequest::LocationHeader).toUrl().toString() + QLatin1Char(' ');
        else
            m_info = status > 0 ? r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() + QLatin1Char(' ')
                                : r->errorString() + QLatin1Char(' ');
        emit zustand(11);
    } else {
        m_code = status;
        // States 8 and 12 come before the file is committed; only fertig(true) means that the
        // target is in place.
        emit zustand(8);
        emit zustand(12);
        erfolg = true;
        if (!m_ziel.isEmpty()) {
            // datei_bereit is called here too, so that a successful answer with an empty body
            // still produces a file, holding just the line end.
            if (datei_bereit() && (m_datei->write("\r\n") != 2 || !m_datei->commit()))
                m_schreibfehler = true;
            if (m_schreibfehler) {
                erfolg = false;
                const QString grund = m_datei ? m_datei->errorString() : QString();
                if (m_datei)
                    m_datei->cancelWriting();
                Benutzer::melden(QStringLiteral("Unbekannter Fehler:\n75: ") + grund, Benutzer::Stopp, Programm::zustand().titel);
            }
            m_datei.reset();
        }
    }
    emit fertig(erfolg);
}

QString Internetuebertragung::Zustandstext(int z, int code, const QString& info)
{
    // Indexed by state; entry 0 only fills the gap. State 5 gives text 4061, state 6 text 4064.
    static const int texte[] = {0, 4057, 4058, 4059, 4060, 4061, 4064, 4065, 4066, 4067};
    if (z >= 1 && z <= 9)
        return T(texte[z]);
    if (z == 10)
        return QStringLiteral("Verbindung erfolgreich beendet");
    if (z == 11) {
        if (code == 12007 || code == 12029)
            return T(4068);
        // The transfer's own limits say what happened in their text.
        if (code == Code_Zeitlimit || code == Code_zu_gross)
            return info;
        return info + QString::number(code);
    }
    if (z == 12)
        return T(4069);
    return QString();
}

QString Internetuebertragung::fehlertext() const
{
    // Named without the query, which may carry the user's data.
    const QUrl url(m_adresse);
    // Without a host there is no server to name, so the info and the address up to the "?" are
    // shown.
    if (!url.isValid() || url.host().isEmpty())
        return m_info.trimmed() + QStringLiteral(": ") + m_adresse.section(u'?', 0, 0);
    const QString grund = Zustandstext(11, m_code, m_info).trimmed();
    // An address ending in "/" has no file name and shows its path; one without a path shows "/".
    const QString datei = url.fileName().isEmpty() ? url.path() : url.fileName();
    return T(21475).arg(datei.isEmpty() ? QStringLiteral("/") : datei, url.host(), grund);
}

QString Internetuebertragung::zustandstext(int z) const
{
    return z == 11 ? fehlertext() : Zustandstext(z, m_code, m_info);
}

}  // namespace ZIVIR1
