// Language databases: table Languages, one column per language, from a TSV source
// (header "Counter<TAB>Deutsch<TAB>English").
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "db/db.h"

namespace {

int makeLanguageDb(const QString& source, const QString& target)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(source, t))
        return 1;
    // Column 0 is read as the text number below, and at least one language must follow it.
    if (t.kopf.size() < 2 || t.kopf[0] != QLatin1String("Counter"))
        return mkdb::fail(source + QStringLiteral(": first line must be Counter<TAB>language..."));
    return mkdb::schreiben(target, QString(), [&](db::Database& d) {
        std::vector<db::FieldDef> fields{{QStringLiteral("Counter"), db::FieldType::Long, 0}};
        for (int i = 1; i < t.kopf.size(); ++i)
            fields.push_back({t.kopf[i], db::FieldType::Memo, 0});
        // These two columns are created for each database but left out of the INSERT, so no source
        // text reaches them.
        for (const char* m : {"Info", "Routinen"})
            fields.push_back({QString::fromLatin1(m), db::FieldType::Memo, 0});
        for (const char* m : {"Nocheck", "Nichtuebersetzen"})
            fields.push_back({QString::fromLatin1(m), db::FieldType::Boolean, 0});
        d.createTable(QStringLiteral("Languages"), fields);
        d.createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
        // The statement is built once from the header and reused for each row. With Counter,
        // Deutsch, English it lists Counter, "Deutsch", "English", Nocheck, Nichtuebersetzen and
        // the values ?1, ?2, ?3, 0, 0.
        QString sql = QStringLiteral("INSERT INTO Languages (Counter");
        QString marks = QStringLiteral("?1");
        for (int i = 1; i < t.kopf.size(); ++i) {
            sql += QStringLiteral(", \"%1\"").arg(t.kopf[i]);
            // Parameters count from 1 and ?1 is the Counter, so language column i takes ?(i + 1).
            marks += QStringLiteral(", ?%1").arg(i + 1);
        }
        sql += QStringLiteral(", Nocheck, Nichtuebersetzen) VALUES (") + marks + QStringLiteral(", 0, 0)");
        db::Transaction tr(d);
        for (const QStringList& z : t.zeilen) {
            bool ok = false;
            const int n = z[0].toInt(&ok);
            if (!ok) {  // text numbers are whole numbers of 32 bits
                mkdb::fail(QStringLiteral("%1: bad number %2").arg(source, z[0]));
                // Returning false makes schreiben delete the temporary file, so one bad number
                // leaves an existing target as it was.
                return false;
            }
            // The values must stand in the order of the placeholders: the number first, then the
            // texts in header order.
            std::vector<db::Value> p{db::Value(n)};
            for (int i = 1; i < z.size(); ++i)
                p.emplace_back(z[i]);
            d.execute(sql, p);
        }
        tr.commit();
        return true;
    });
}

const mkdb::Befehl befehl{"lang", "<source.tsv> <target.mdb>",
                          [](const QStringList& a) { return a.size() == 2 ? makeLanguageDb(a[0], a[1]) : -1; }};

}  // namespace
