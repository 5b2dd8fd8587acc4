// Test helper: a second program that holds a database open (kd_satellit_probe in mode "roh" or
// "halten") and runs statements on it when told to.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testhilfe {

class ZweitesProgramm {
public:
    ~ZweitesProgramm() { beenden(); }

    // Starts the probe; true once it reported the file open.
    bool starten(const QString& probe, const QStringList& argumente,
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment())
    {
        m_p.setProcessEnvironment(umgebung);
        m_p.start(probe, argumente);
        return m_p.waitForStarted(5000) && zeile() == QLatin1String("offen");
    }
    // One statement on its connection: "ok" or "fehler <number> ...".
    QString sql(const QString& anweisung)
    {
        m_p.write(("sql " + anweisung + "\n").toUtf8());
        return zeile();
    }
    // Closes the connection and waits for the end; true when it ended well.
    bool beenden()
    {
        if (m_p.state() == QProcess::NotRunning)
            return m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
        m_p.write("ende\n");
        m_p.closeWriteChannel();
        return m_p.waitForFinished(10000) && m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
    }
    // Ends it at once (SIGKILL), in the middle of whatever it does.
    void toeten()
    {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    QString fehlerausgabe() { return QString::fromUtf8(m_p.readAllStandardError()); }

private:
    QString zeile()
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    QProcess m_p;
};

}  // namespace testhilfe
