// Language databases: table Languages, one column per language, from a TSV source
// (header "Counter<TAB>Deutsch<TAB>English").
#include "mkdb.h"

#include "db/db.h"

#include <QFile>

namespace {

int makeLanguageDb(const QString& source, const QString& target)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(source, t))
        return 1;
    if (t.kopf.size() < 2 || t.kopf[0] != QLatin1String("Counter"))
        return mkdb::fail(source + QStringLiteral(": first line must be Counter<TAB>language..."));
    const QString tmp = target + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        auto d = db::Database::open(tmp, db::Database::Options{false, false, true});
        std::vector<db::FieldDef> fields{{QStringLiteral("Counter"), db::FieldType::Integer, 0}};
        for (int i = 1; i < t.kopf.size(); ++i)
            fields.push_back({t.kopf[i], db::FieldType::Memo, 0});
        for (const char* m : {"Info", "Routinen"})
            fields.push_back({QString::fromLatin1(m), db::FieldType::Memo, 0});
        for (const char* m : {"Nocheck", "Nichtuebersetzen"})
            fields.push_back({QString::fromLatin1(m), db::FieldType::Boolean, 0});
        d->createTable(QStringLiteral("Languages"), fields);
        d->createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
        QString sql = QStringLiteral("INSERT INTO Languages (Counter");
        QString marks = QStringLiteral("?1");
        for (int i = 1; i < t.kopf.size(); ++i) {
            sql += QStringLiteral(", \"%1\"").arg(t.kopf[i]);
            marks += QStringLiteral(", ?%1").arg(i + 1);
        }
        sql += QStringLiteral(", Nocheck, Nichtuebersetzen) VALUES (") + marks + QStringLiteral(", 0, 0)");
        db::Transaction tr(*d);
        for (const QStringList& z : t.zeilen) {
            bool ok = false;
            const int n = z[0].toInt(&ok);
            if (!ok || n < -32768 || n > 32767)
                return mkdb::fail(QStringLiteral("%1: bad number %2").arg(source, z[0]));
            std::vector<db::Value> p{db::Value(n)};
            for (int i = 1; i < z.size(); ++i)
                p.emplace_back(z[i]);
            d->execute(sql, p);
        }
        tr.commit();
        mkdb::abschliessen(*d);
    } catch (const db::Error& e) {
        QFile::remove(tmp);
        return mkdb::fail(QStringLiteral("%1: error %2 %3").arg(source).arg(e.number).arg(e.text));
    }
    QFile::remove(target);
    if (!QFile::rename(tmp, target))
        return mkdb::fail(QStringLiteral("cannot write ") + target);
    return 0;
}

const mkdb::Befehl befehl{"lang", "<source.tsv> <target.mdb>", [](const QStringList& a) {
    return a.size() == 2 ? makeLanguageDb(a[0], a[1]) : -1;
}};

}  // namespace
