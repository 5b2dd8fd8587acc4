// The address bank of the program folder from its text source:
//   adressen <source.tsv> <target>        ready-made addresses of archives and parish offices
// The list name, kind, special field and country are stored followed by one blank.
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "base/schema_begleit.h"

using SchemaBegleit::Datenbank;

namespace {

int adressen(const QString& quelle, const QString& ziel)
{
    const Schema::Tabelle& t = *SchemaBegleit::tabelle(Datenbank::Adressen, QStringLiteral("Adressen"));
    std::vector<mkdb::Zeile> zeilen;
    if (!mkdb::zeilenLesen(quelle, t, zeilen))
        return 1;
    qint64 nr = 0;
    for (mkdb::Zeile& z : zeilen) {
        z.setzen(QStringLiteral("Counter"), ++nr);
        if (z.text(QStringLiteral("Listenname")).trimmed().isEmpty())
            return mkdb::fail(QStringLiteral("%1: row %2: an address without a list name").arg(quelle).arg(nr));
        for (const char* s : {"Listenname", "Art", "Gebiet", "Land"}) {
            const QString spalte = QString::fromLatin1(s);
            z.setzen(spalte, z.text(spalte).trimmed() + QLatin1Char(' '));
        }
        for (const char* s : {"Adresse", "Memo"})
            if (z.text(QString::fromLatin1(s)).trimmed().isEmpty())
                z.setzen(QString::fromLatin1(s), QStringLiteral(" "));
    }
    return mkdb::schreiben(ziel, QString(), [&](db::Database& d) {
        SchemaBegleit::anlegen(d, Datenbank::Adressen);
        db::Transaction tr(d);
        for (const mkdb::Zeile& z : zeilen)
            z.einfuegen(d);
        tr.commit();
        return true;
    });
}

const mkdb::Befehl b{"adressen", "<source.tsv> <target.mdb>",
                     [](const QStringList& a) { return a.size() == 2 ? adressen(a[0], a[1]) : -1; }};

}  // namespace
