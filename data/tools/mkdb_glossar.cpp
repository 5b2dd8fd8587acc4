// The glossary database glossary.mdb from data/glossar: the terms with their categories, see-also
// links (by name) and sources; explanations as rich text, scrambled.
#include "mkdb.h"

#include "bibliothek/glossary/crypter.h"
#include "bibliothek/glossary/glossar.h"
#include "db/db.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace {

int glossar(const QStringList& args)
{
    // A result of -1 stands for a wrong number of arguments, as in the other commands; 1 or the
    // result of mkdb::fail stands for a failed run.
    if (args.size() != 3)
        return -1;
    mkdb::Tabelle begriffe, quellen;
    if (!mkdb::tsvLesen(args[0], begriffe) || !mkdb::tsvLesen(args[1], quellen))
        return 1;
    // The headers must match in names and in order, since the rows below are read by position:
    // z[1] is the name, z[5] the see-also list, z[7] the explanation.
    const QStringList kb{"Counter", "namen", "Vorkommen", "hauptbegriff", "nochbearbeiten", "siehe", "quellen", "erlaeuterung"};
    const QStringList kq{"Counter", "Titel", "Text"};
    if (begriffe.kopf != kb || quellen.kopf != kq)
        return mkdb::fail(QStringLiteral("unexpected header in the glossary sources"));
    QFile::remove(args[2]);
    auto d = db::Database::open(args[2], {false, false, true});
    Bibliothek::schema_anlegen(*d);
    db::Transaction tx(*d);
    // Maps the trimmed, case-folded name of a term to its Counter. It is filled for the whole
    // source before the links are written, so a term may refer to one further down.
    QHash<QString, qint64> nummer;
    {
        db::Statement st(*d, "INSERT INTO Begriff (Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff, "
                             "nochbearbeiten) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (const QStringList& z : begriffe.zeilen) {
            const qint64 n = z[0].toLongLong();
            const QString schluessel = z[1].trimmed().toCaseFolded();
            // Counters must be positive because 0 is what the lookup of a see-also name gives for
            // an unknown term. Names differing only in case or outer blanks count as repeated.
            if (n <= 0 || nummer.contains(schluessel))
                return mkdb::fail(QStringLiteral("bad or repeated term: ") + z[1]);
            nummer.insert(schluessel, n);
            st.bind(1, n).bind(2, z[1]).bind(3, Bibliothek::begriff_soundex(z[1]));
            st.bind(4, db::Value(Crypter::verschluesseln(Bibliothek::rtf_aus_text(z[7]))));
            // Vorkommen gets a leading blank, so an empty source field is stored as one blank.
            // Only the text 1 sets a flag.
            st.bind(5, QStringLiteral(" ") + z[2]).bind(6, z[3] == QLatin1String("1")).bind(7, z[4] == QLatin1String("1"));
            st.execute();
        }
    }
    {
        db::Statement st(*d, "INSERT INTO Quellen (Counter, Titel, Text) VALUES (?1, ?2, ?3)");
        for (const QStringList& z : quellen.zeilen)
            st.bind(1, z[0].toLongLong()).bind(2, z[1]).bind(3, z[2]).execute();
    }
    db::Statement link(*d, "INSERT INTO Begriff_DS (Begriff1, Begriff2) VALUES (?1, ?2)");
    db::Statement ql(*d, "INSERT INTO Quellen_DS (Begriff, quelle) VALUES (?1, ?2)");
    QSet<QPair<qint64, qint64>> verbunden;  // a link named on both sides is written once
    for (const QStringList& z : begriffe.zeilen) {
        const qint64 n = z[0].toLongLong();
        for (const QString& s : z[5].split(u';', Qt::SkipEmptyParts)) {
            const qint64 m = nummer.value(s.trimmed().toCaseFolded());
            if (m == 0)
                return mkdb::fail(QStringLiteral("see-also term not found: ") + s + QStringLiteral(" (") + z[1] + u')');
            // The key is the ordered pair: when term 3 names 7 and term 7 later names 3, both give
            // (3, 7) and only the first is inserted, in the direction it was named.
            if (verbunden.contains({qMin(n, m), qMax(n, m)}))
                continue;
            verbunden.insert({qMin(n, m), qMax(n, m)});
            link.bind(1, n).bind(2, m).execute();
        }
        // Sources are listed by number and split at commas, unlike the see-also names, which are
        // split at semicolons.
        for (const QString& q : z[6].split(u',', Qt::SkipEmptyParts))
            ql.bind(1, n).bind(2, q.trimmed().toLongLong()).execute();
    }
    tx.commit();
    mkdb::abschliessen(*d);
    return 0;
}

const mkdb::Befehl befehl{"glossar", "<begriffe.tsv> <quellen.tsv> <glossary.mdb>", glossar};

}  // namespace
