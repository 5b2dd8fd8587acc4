// Test helper: a small HTTP server on 127.0.0.1 and a free port. It records every request (path with
// query) and answers as told per path prefix: status, body, delay, or never.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace testhilfe {

class Testserver : public QObject {
public:
    struct Antwort {
        int status = 200;
        QByteArray body;
        int verzoegerungMs = 0;
        bool nie = false;                // never answers
        QByteArray kopf = QByteArray();  // further header lines, each ended by CR LF ("Location: ...\r\n")
        int teil = -1;                   // only this many bytes of the body are sent (the length announced is the whole)
        bool stocken = false;            // after the part the connection stays open without a byte more
        int tropfenMs = 0;               // after the header, one byte of the body every so many ms
    };

    Testserver()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/" followed by the path.
    QString adresse(const QString& pfad = QString()) const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()) + pfad; }

    // The answer for every request whose path (after "/") begins with the prefix; the longest
    // prefix wins; without one: 200 and an empty body.
    void setAntwort(const QString& praefix, const Antwort& a) { m_antworten[praefix] = a; }
    void setAntwort(const QString& praefix, const QByteArray& body) { m_antworten[praefix] = Antwort{200, body}; }
    // A sequence of bodies for a prefix, one per request (the last one repeats).
    void setFolge(const QString& praefix, const QList<QByteArray>& bodies) { m_folgen[praefix] = bodies; }

    // The requested paths with their queries, without the leading "/", in order.
    QStringList anfragen;
    // The header lines of each request, in the same order.
    QList<QByteArrayList> koepfe;
    QStringList anfragen_mit(const QString& praefix) const
    {
        QStringList r;
        for (const QString& a : anfragen)
            if (a.startsWith(praefix))
                r << a;
        return r;
    }

private:
    void lesen(QTcpSocket* s)
    {
        QByteArray& puffer = m_puffer[s];
        puffer += s->readAll();
        if (!puffer.contains("\r\n\r\n"))
            return;
        const QByteArray pfad = puffer.split(' ').value(1);
        koepfe << puffer.left(puffer.indexOf("\r\n\r\n")).split('\n');
        m_puffer.remove(s);
        const QString p = QString::fromLatin1(pfad.mid(1));
        anfragen << p;
        Antwort a;
        int laenge = -1;
        for (auto it = m_antworten.cbegin(); it != m_antworten.cend(); ++it)
            if (p.startsWith(it.key()) && int(it.key().size()) > laenge) {
                a = it.value();
                laenge = int(it.key().size());
            }
        for (auto it = m_folgen.begin(); it != m_folgen.end(); ++it)
            if (p.startsWith(it.key()) && !it.value().isEmpty()) {
                a = Antwort{200, it.value().first()};
                if (it.value().size() > 1)
                    it.value().removeFirst();
            }
        if (a.nie)
            return;
        QPointer<QTcpSocket> z(s);
        if (a.tropfenMs > 0) {
            s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(a.body.size()) + "\r\n" + a.kopf + "Connection: close\r\n\r\n");
            auto* takt = new QTimer(s);
            auto gesendet = std::make_shared<qsizetype>(0);
            connect(takt, &QTimer::timeout, s, [z, a, gesendet, takt] {
                if (!z || *gesendet >= a.body.size()) {
                    takt->stop();
                    return;
                }
                z->write(a.body.mid((*gesendet)++, 1));
            });
            takt->start(a.tropfenMs);
            return;
        }
        auto senden = [z, a] {
            if (!z)
                return;
            z->write("HTTP/1.1 " + QByteArray::number(a.status) +
                     " X\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\n" + a.kopf +
                     "Connection: close\r\n\r\n" + (a.teil >= 0 ? a.body.left(a.teil) : a.body));
            z->flush();
            if (!a.stocken)
                z->disconnectFromHost();
        };
        if (a.verzoegerungMs > 0)
            QTimer::singleShot(a.verzoegerungMs, this, senden);
        else
            senden();
    }
    QTcpServer m_server;
    QHash<QString, Antwort> m_antworten;
    QHash<QString, QList<QByteArray>> m_folgen;
    QHash<QTcpSocket*, QByteArray> m_puffer;
};

// Lets events run until the condition holds or the time is up.
inline bool warten(const std::function<bool()>& bis, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!bis() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bis();
}

}  // namespace testhilfe
