#include "melder.h"

#include <QPointer>

namespace Saetze {

namespace {
thread_local const QObject* quelle_jetzt = nullptr;
}

Satzmelder& Satzmelder::instanz()
{
    static Satzmelder* m = new Satzmelder;
    return *m;
}

void Satzmelder::melden(const QString& tabelle, qint64 satz, Satzaenderung aenderung, const QObject* quelle)
{
    emit satzGeaendert(tabelle, satz, aenderung, quelle);
}

void melden(db::Database& kd, const QString& tabelle, qint64 satz, Satzaenderung aenderung)
{
    // The source may be gone by the commit; then the announcement names none.
    const QPointer<QObject> quelle(const_cast<QObject*>(quelle_jetzt));
    // The same record announced twice in one transaction is announced once.
    const QString schluessel = QStringLiteral("Saetze:%1:%2:%3").arg(tabelle).arg(satz).arg(int(aenderung));
    kd.afterCommit([tabelle, satz, aenderung, quelle] { Satzmelder::instanz().melden(tabelle, satz, aenderung, quelle.data()); },
                   schluessel);
}

Melderquelle::Melderquelle(const QObject* quelle) : m_vorher(quelle_jetzt) { quelle_jetzt = quelle; }
Melderquelle::~Melderquelle() { quelle_jetzt = m_vorher; }
const QObject* Melderquelle::aktuell() { return quelle_jetzt; }

}  // namespace Saetze
