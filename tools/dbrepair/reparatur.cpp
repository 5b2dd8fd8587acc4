#include "tools/dbrepair/reparatur.h"

#include "base/benutzer.h"
#include "base/sprachemodul.h"
#include "db/db.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace Dbrepair {

namespace {

std::function<void(const QString&)>& haken()
{
    static std::function<void(const QString&)> h;
    return h;
}

void schritt(const QString& name)
{
    if (haken())
        haken()(name);
}

QString T(int n) { return Sprachemodul::Text_holen(n); }

void melden(const QString& text, int symbol) { Benutzer::melden(text, symbol, T(3501)); }

// A failed step: its text, a line break and the engine's text.
void fehlschlag(int nummer, const db::Error& e) { melden(T(nummer) + QLatin1Char('\n') + e.text, Benutzer::Stopp); }

}  // namespace

QString altdatei(const QString& p) { return p + QStringLiteral("_old"); }
QString arbeitsdatei(const QString& p) { return p + QStringLiteral("_tmp"); }
QString neudatei(const QString& p) { return p + QStringLiteral("_new"); }

void setSchritthaken(std::function<void(const QString& schritt)> h) { haken() = std::move(h); }

Ausgang reparieren(const QString& pfad)
{
    const QString p = pfad;
    const QFileInfo fi(p);
    if (!p.endsWith(QLatin1String(".KD"), Qt::CaseInsensitive) || p.contains(u'*') || !fi.isFile())
        return Ausgang::Nichts;

    melden(T(3503) + QStringLiteral("\r\n") + fi.fileName() + QStringLiteral("_old"), Benutzer::Information);
    const QString alt = altdatei(p), tmp = arbeitsdatei(p), neu = neudatei(p);
    if (QFileInfo::exists(alt)) {
        if (Benutzer::fragen(T(3504), Benutzer::JaNein, Benutzer::Stopp, T(3501), 2) != Benutzer::ErgJa)
            return Ausgang::Nein;
        if (!QFile::remove(alt)) {
            melden(T(3506), Benutzer::Stopp);
            return Ausgang::Offen;
        }
    }
    Benutzer::Beschaeftigt sanduhr;
    try {
        if (db::isHeldOpen(p)) {
            melden(T(3506), Benutzer::Stopp);
            return Ausgang::Offen;
        }
    } catch (const db::Error&) {
        melden(T(3506), Benutzer::Stopp);
        return Ausgang::Offen;
    }

    // What this run made goes again after a failure; P itself is never touched before the end.
    const auto aufraeumen = [&](bool auchAlt) {
        for (const QString& f : {tmp, neu})
            QFile::remove(f);
        if (auchAlt)
            QFile::remove(alt);
    };
    QFile::remove(tmp);
    QFile::remove(neu);

    try {
        schritt(QStringLiteral("kopie"));
        db::snapshot(p, alt);
        db::snapshot(p, tmp);
    } catch (const db::Error& e) {
        aufraeumen(true);
        fehlschlag(4600, e);
        return Ausgang::Kopie;
    }

    // What is still wrong after the repair (the quick check's findings count as damage).
    std::vector<db::Error> rest;
    try {
        schritt(QStringLiteral("reparatur"));
        db::repair(tmp);
        for (const QString& r : db::quickCheck(tmp))
            rest.push_back({db::ErrDamaged, r});
    } catch (const db::Error& e) {
        rest.push_back(e);
    }
    if (!rest.empty()) {
        aufraeumen(true);
        for (const db::Error& r : rest)
            Benutzer::melden(QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: %1\r%2").arg(r.number).arg(r.text),
                             Benutzer::KeinSymbol, QString());
        return Ausgang::Reparatur;
    }

    try {
        schritt(QStringLiteral("kompression"));
        db::compact(tmp, neu);
        const QStringList probleme = db::quickCheck(neu);
        if (!probleme.isEmpty())
            throw db::Error{db::ErrDamaged, probleme.join(QLatin1Char('\n'))};
    } catch (const db::Error& e) {
        aufraeumen(true);
        fehlschlag(4601, e);
        return Ausgang::Kompression;
    }

    try {
        schritt(QStringLiteral("ersetzen"));
        db::replaceDatabase(neu, p);
    } catch (const db::Error& e) {
        aufraeumen(true);
        if (e.number == db::ErrInUse)
            melden(T(3506), Benutzer::Stopp);
        else
            fehlschlag(4602, e);
        return e.number == db::ErrInUse ? Ausgang::Offen : Ausgang::Ersetzen;
    }
    aufraeumen(false);
    melden(T(3505), Benutzer::Information);
    return Ausgang::Erfolg;
}

}  // namespace Dbrepair
