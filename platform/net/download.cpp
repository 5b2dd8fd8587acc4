/*
 * Runs one HTTP transfer per call inside a nested event loop and puts the target file in place
 * only on full success. The free function holen() checks the address and hands over to Lauf, where
 * the reply's signals and two timers can each end the loop through ende(). lesen() moves the bytes
 * that have come into a QSaveFile, abschluss() turns a finished reply into a result, and only
 * Ergebnis::Ok leads to the commit.
 */
#include "download.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace net {

namespace {

// Serves a single transfer: m_a and m_fertig are not reset, so each download needs a new object.
class Lauf {
public:
    Lauf(const Grenzen& g, const Begleitung& b) : m_g(g), m_b(b) {}

    Antwort holen(const QUrl& url, const QString& ziel)
    {
        QNetworkAccessManager netz;
        QNetworkRequest req(url);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        req.setMaximumRedirectsAllowed(5);
        // The bytes as they are: a compressed answer would not match its announced length.
        req.setRawHeader("Accept-Encoding", "identity");
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        m_datei = std::make_unique<QSaveFile>(ziel);
        if (!m_datei->open(QIODevice::WriteOnly)) {
            m_a.ergebnis = Ergebnis::Schreibfehler;
            m_a.info = m_datei->errorString();
            return m_a;
        }
        m_r = netz.get(req);
        // Bounds what Qt holds unread. lesen() drains it at each readyRead, so memory use does not
        // grow with the size of the answer.
        m_r->setReadBufferSize(64 * 1024);

        QEventLoop schleife;
        QTimer stillstand;
        stillstand.setSingleShot(true);
        QTimer takt;  // the caller's break-off and the overall limit
        QElapsedTimer uhr;
        uhr.start();
        // Only the first call counts; later ones return at once. The loop's exit and the finished
        // handler both rely on m_fertig.
        const auto ende = [&](Ergebnis e) {
            if (m_fertig)
                return;
            m_fertig = true;
            m_a.ergebnis = e;
            schleife.quit();
        };
        QObject::connect(&stillstand, &QTimer::timeout, &schleife, [&] { ende(Ergebnis::Stillstand); });
        // Checked every 50 ms, the caller's wish first. The minimum rate sets all bytes so far
        // against the time after the stall period: with stillstandMs 30000 and mindestrate 1000,
        // at 40 s fewer than 10000 bytes end the transfer.
        QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
            if (m_b.abbrechen && m_b.abbrechen())
                ende(Ergebnis::Abgebrochen);
            else if (uhr.elapsed() >= m_g.gesamtMs)
                ende(Ergebnis::Zeitlimit);
            else if (m_g.mindestrate > 0 && uhr.elapsed() > m_g.stillstandMs &&
                     m_a.bytes * 1000 < qint64(m_g.mindestrate) * (uhr.elapsed() - m_g.stillstandMs))
                ende(Ergebnis::ZuLangsam);
            else if (m_b.wartend && m_a.bytes == 0)
                m_b.wartend(uhr.elapsed());
        });
        QObject::connect(m_r, &QNetworkReply::metaDataChanged, &schleife, [&] {
            // The headers count as a sign of life, as does each readyRead below, and restart the
            // single-shot timer.
            stillstand.start(std::max(1, m_g.stillstandMs));
            const QVariant laenge = m_r->header(QNetworkRequest::ContentLengthHeader);
            if (laenge.isValid() && laenge.toLongLong() > m_g.hoechstens) {
                m_a.info = QStringLiteral("announced %1 bytes, more than %2").arg(laenge.toLongLong()).arg(m_g.hoechstens);
                ende(Ergebnis::ZuGross);
            }
        });
        QObject::connect(m_r, &QNetworkReply::readyRead, &schleife, [&] {
            stillstand.start(std::max(1, m_g.stillstandMs));
            if (!lesen())
                ende(m_a.ergebnis);
        });
        QObject::connect(m_r, &QNetworkReply::finished, &schleife, [&] {
            if (m_fertig)
                return;
            // Bytes can still be unread when the reply finishes; they have to be counted before
            // abschluss() compares the total with the announced length.
            if (!lesen()) {
                ende(m_a.ergebnis);
                return;
            }
            ende(abschluss());
        });
        stillstand.start(std::max(1, m_g.stillstandMs));
        takt.start(50);
        // A quit() before exec() has no effect, so a transfer already ended must not enter the
        // loop.
        if (!m_fertig)
            schleife.exec();
        stillstand.stop();
        takt.stop();
        // Status and error text are taken while the reply still exists. A text set earlier, such
        // as the exceeded limit, is kept.
        m_a.status = m_r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_a.info.isEmpty() && m_a.ergebnis != Ergebnis::Ok)
            m_a.info = m_r->errorString();
        // The handlers are cut off first because abort() can emit signals of its own.
        m_r->disconnect();
        m_r->abort();
        delete m_r;
        if (m_a.ergebnis == Ergebnis::Ok) {
            if (!m_datei->commit()) {
                m_a.ergebnis = Ergebnis::Schreibfehler;
                m_a.info = m_datei->errorString();
            }
        } else {
            // Drops the temporary file behind QSaveFile, so no partial file appears under the
            // target name.
            m_datei->cancelWriting();
        }
        m_datei.reset();
        return m_a;
    }

private:
    // Takes what has come; false (with the result set) when the transfer is to end.
    bool lesen()
    {
        const int status = m_r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body of an answer without a success status is read and counted against the limit,
        // but not written.
        const bool erfolg = status >= 200 && status < 300;
        while (m_r->bytesAvailable() > 0) {
            const QByteArray teil = m_r->read(std::min<qint64>(m_r->bytesAvailable(), 64 * 1024));
            m_a.bytes += teil.size();
            // Tested before writing; an answer of exactly hoechstens bytes still passes.
            if (m_a.bytes > m_g.hoechstens) {
                m_a.ergebnis = Ergebnis::ZuGross;
                m_a.info = QStringLiteral("more than %1 bytes").arg(m_g.hoechstens);
                return false;
            }
            if (erfolg && m_datei->write(teil) != teil.size()) {
                m_a.ergebnis = Ergebnis::Schreibfehler;
                m_a.info = m_datei->errorString();
                return false;
            }
        }
        if (m_b.fortschritt) {
            const QVariant laenge = m_r->header(QNetworkRequest::ContentLengthHeader);
            m_b.fortschritt(m_a.bytes, laenge.isValid() ? laenge.toLongLong() : 0);
        }
        return true;
    }

    // Judges a reply that ended by itself, its error first. A status of 400 or more wins over the
    // transport error Qt reports along with it; otherwise a break after some bytes is
    // Unvollstaendig and one before the first byte Transportfehler.
    Ergebnis abschluss()
    {
        const int status = m_r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        switch (m_r->error()) {
        case QNetworkReply::NoError: break;
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::TooManyRedirectsError: m_a.info = m_r->errorString(); return Ergebnis::Umleitung;
        default:
            if (status >= 400)
                return Ergebnis::Fehlerstatus;
            m_a.info = m_r->errorString();
            return m_a.bytes > 0 ? Ergebnis::Unvollstaendig : Ergebnis::Transportfehler;
        }
        // Reached without a reply error: a 304, for example, gives Umleitung, and a missing status
        // (0) gives Fehlerstatus.
        if (status < 200 || status >= 300)
            return status >= 300 && status < 400 ? Ergebnis::Umleitung : Ergebnis::Fehlerstatus;
        const QVariant laenge = m_r->header(QNetworkRequest::ContentLengthHeader);
        if (laenge.isValid() && laenge.toLongLong() != m_a.bytes)
            return Ergebnis::Unvollstaendig;
        return Ergebnis::Ok;
    }

    Grenzen m_g;
    Begleitung m_b;
    Antwort m_a;
    QNetworkReply* m_r = nullptr;
    std::unique_ptr<QSaveFile> m_datei;
    bool m_fertig = false;
};

}  // namespace

Antwort holen(const QString& adresse, const QString& ziel, const Grenzen& grenzen, const Begleitung& begleitung)
{
    // Comes before the address check, so an earlier file is gone even when the address is refused.
    QFile::remove(ziel);
    const QUrl url(adresse);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty()) {
        Antwort a;
        a.ergebnis = Ergebnis::UngueltigeAdresse;
        a.info = adresse;
        return a;
    }
    Lauf lauf(grenzen, begleitung);
    return lauf.holen(url, ziel);
}

}  // namespace net
