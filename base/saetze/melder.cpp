/*
 * Pairs record kinds with table names and carries a write's announcement to the listeners. A
 * writer calls the free melden, which runs the test hook, notes the current thread's source and
 * hands afterCommit a callback; that callback emits the signal of the one Satzmelder. The source
 * is captured when melden is called and not at the commit, so a Melderquelle has to be alive
 * around the write itself.
 */
#include "melder.h"

#include <QPointer>

namespace Saetze {

namespace {
// Kept per thread, so a Melderquelle on one thread does not mark the writes of another.
thread_local const QObject* quelle_jetzt = nullptr;

struct Art {
    Satzart art;
    const char* tabelle;
};
constexpr Art Arten[] = {
    {Satzart::Person, "Daten"},      {Satzart::Familie, "Familie"},
    {Satzart::Ereignis, "Ereignis"}, {Satzart::Dokument, "Dokument"},
    {Satzart::Bild, "Bilder"},       {Satzart::Name, "Namen"},
    {Satzart::Ort, "Ort"},           {Satzart::Notiz, "Referenz"},
    {Satzart::Adresse, "Adressen"},  {Satzart::Stichwort, "Stichwort"},
    {Satzart::Baum, "Baum"},         {Satzart::Galerie, "Galerie"},
};
}  // namespace

QString tabelle(Satzart art)
{
    for (const Art& a : Arten)
        if (a.art == art)
            return QString::fromLatin1(a.tabelle);
    return QString();
}

std::optional<Satzart> satzart(const QString& tabelle)
{
    const QString t = tabelle.trimmed();
    for (const Art& a : Arten)
        if (t.compare(QLatin1String(a.tabelle), Qt::CaseInsensitive) == 0)
            return a.art;
    return std::nullopt;
}

Satzmelder& Satzmelder::instanz()
{
    // Created at the first call and not deleted here, so the reference stays valid for callers
    // that run late in the program's exit.
    static Satzmelder* m = new Satzmelder;
    return *m;
}

void Satzmelder::melden(Satzart art, qint64 satz, Satzaenderung aenderung, const QObject* quelle)
{
    emit satzGeaendert(art, satz, aenderung, quelle);
}

std::function<void(Satzart, qint64, Satzaenderung)>& melde_pruefpunkt()
{
    static std::function<void(Satzart, qint64, Satzaenderung)> f;
    return f;
}

void melden(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung)
{
    // A throw from the hook leaves before afterCommit is reached, so the failed write has no
    // announcement waiting.
    if (const auto& pruefen = melde_pruefpunkt())
        pruefen(art, satz, aenderung);
    // The source may be gone by the commit; then the announcement names none.
    const QPointer<QObject> quelle(const_cast<QObject*>(quelle_jetzt));
    // The same record announced twice in one transaction is announced once.
    const QString schluessel = QStringLiteral("Saetze:%1:%2:%3").arg(int(art)).arg(satz).arg(int(aenderung));
    // Person 7 saved and then deleted in one transaction gives the keys Saetze:0:7:0 and
    // Saetze:0:7:2, so both changes are announced.
    kd.afterCommit([art, satz, aenderung, quelle] { Satzmelder::instanz().melden(art, satz, aenderung, quelle.data()); },
                   schluessel);
}

void melden(db::Database& kd, const QString& tabelle, qint64 satz, Satzaenderung aenderung)
{
    if (const std::optional<Satzart> art = satzart(tabelle))
        melden(kd, *art, satz, aenderung);
}

Melderquelle::Melderquelle(const QObject* quelle) : m_vorher(quelle_jetzt)
{
    quelle_jetzt = quelle;
}
Melderquelle::~Melderquelle()
{
    // Puts back the source found at construction, so nested objects must end in reverse order, as
    // local variables do.
    quelle_jetzt = m_vorher;
}
const QObject* Melderquelle::aktuell()
{
    return quelle_jetzt;
}

}  // namespace Saetze
