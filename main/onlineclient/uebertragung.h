// The transfer every download and online request of the main program goes through.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

namespace ZIVIR1 {

// A GET over HTTP with the state events of the old transfer control: 1 resolving, 5 requesting,
// 6 request sent, 7 receiving, 8 response received, 12 completed, 11 error. The body is written to
// the target file (followed by a line end) only when the server answered with a success status;
// an error status, a failed connection, a time-out or an answer beyond its limit writes nothing.
// Redirects are followed only to the same scheme, host and port.
class Internetuebertragung : public QObject {
    Q_OBJECT
public:
    // The largest answers by kind, in bytes: the update announcement, an answer page of the online
    // database, a downloaded file (which also ends at its announced size).
    static constexpr qint64 Grenze_Ankuendigung = 4 * 1024;
    static constexpr qint64 Grenze_Antwort = 64 * 1024;
    static constexpr qint64 Grenze_Datei = 256LL * 1024 * 1024;
    // Every request ends within this time (ms), whether the server is silent or slow.
    static constexpr int Zeitlimit = 30000;
    // Codes of state 11: the time limit ran out while data still came; the answer was too large.
    static constexpr int Code_Zeitlimit = 12002;
    static constexpr int Code_zu_gross = 12150;

    explicit Internetuebertragung(QObject* parent = nullptr);
    ~Internetuebertragung() override;

    // Cancels a running transfer and requests the address; the answer goes to zieldatei ("" keeps
    // it nowhere). The request ends after zeitlimitMs (0 or more than Zeitlimit: Zeitlimit) at the
    // latest; an answer announced or grown beyond hoechstens bytes is broken off at once.
    // hintergrund: a request nobody asked for (the online check), whose states the status bar
    // does not show.
    void anfordern(const QString& adresse, const QString& zieldatei, int zeitlimitMs, qint64 hoechstens = Grenze_Antwort,
                   bool hintergrund = false);
    bool hintergrund() const { return m_hintergrund; }
    bool laeuft() const;
    // Breaks off a running transfer; it ends with fertig(false) and writes nothing.
    void abbrechen();
    int antwortcode() const { return m_code; }
    QString antwortinfo() const { return m_info; }

    // The status-bar text of a state (Internet_StateChanged); code and info of state 11.
    static QString Zustandstext(int zustand, int code, const QString& info);
    // What failed in the last request: the file asked for, its server and the text of state 11
    // (text 21475); an address that is none is named as it was given.
    QString fehlertext() const;
    // The status-bar text of a state of the current request (state 11: fehlertext).
    QString zustandstext(int zustand) const;

signals:
    void zustand(int nummer);
    void fertig(bool erfolg);

private:
    void lesen();
    // The target file opened for writing (once per answer); false after a failure.
    bool datei_bereit();
    void kopf_pruefen();
    void beendet();
    // Breaks off the transfer with state 11, the code and the info.
    void fehlschlag(int code, const QString& info);
    void zu_gross();
    // The reply and the unfinished file dropped without a signal.
    void verwerfen();
    QNetworkAccessManager* m_netz = nullptr;
    QPointer<QNetworkReply> m_antwort;
    QTimer* m_frist = nullptr;
    std::unique_ptr<QSaveFile> m_datei;
    QString m_ziel;
    QString m_adresse;
    bool m_hintergrund = false;
    int m_code = 0;
    QString m_info;
    bool m_empfangen = false;
    bool m_schreibfehler = false;
    qint64 m_gelesen = 0;
    qint64 m_hoechstens = Grenze_Antwort;
};

}  // namespace ZIVIR1
