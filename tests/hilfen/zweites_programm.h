// Test helper: a second program that holds a database open (kd_satellit_probe in mode "roh" or
// "halten", kd_dateidialog_probe) and runs statements on it when told to.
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
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment(),
                 const QString& arbeitsordner = QString())
    {
        m_p.setProcessEnvironment(umgebung);
        if (!arbeitsordner.isEmpty())
            m_p.setWorkingDirectory(arbeitsordner);
        m_p.start(probe, argumente);
        return m_p.waitForStarted(5000) && zeile() == QLatin1String("offen");
    }
    // One statement on its connection: "ok" or "fehler <number> ...".
    QString sql(const QString& anweisung)
    {
        m_p.write(("sql " + anweisung + "\n").toUtf8());
        return zeile();
    }
    // A line of input, and the lines it answers up to the line `bis` (without it); the lines so
    // far when no more come.
    QStringList befehl(const QString& zeile_, const QString& bis)
    {
        m_p.write((zeile_ + "\n").toUtf8());
        QStringList antwort;
        for (QString z = zeile(); !z.isNull() && z != bis; z = zeile())
            antwort << z;
        return antwort;
    }
    // A line of input and the one line it answers.
    QString antwort(const QString& zeile_)
    {
        m_p.write((zeile_ + "\n").toUtf8());
        return zeile();
    }
    // The program's process id (0 when it does not run).
    qint64 pid() const { return m_p.processId(); }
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
    // A loaded machine may take long over a window's work: the wait only bounds a probe that hangs.
    QString zeile()
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(60000))
                return QString();
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    QProcess m_p;
};

}  // namespace testhilfe
