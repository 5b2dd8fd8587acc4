// The shipped files of the GEDCOM importer:
//   gedcom-vorlage <target.mdb>                 staging template gedtmpvorlage.mdb (table GED)
//   gedcom-tags <tags.tsv> <folder>             gedtags-<language>.txt, one per language column
//   gedcom-zeichensatz <source.tsv | -> <target.char>   character-set table ("-": no pairs)
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "db/db.h"
#include "sys/cp1252.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

int vorlage(const QString& target)
{
    return mkdb::schreiben(target, QString(), [](db::Database& d) {
        using T = db::FieldType;
        d.createTable(QStringLiteral("GED"), {{QStringLiteral("Counter"), T::Long, 0},
                                              {QStringLiteral("nr"), T::Double, 0},
                                              {QStringLiteral("Kennung"), T::Text, 255},
                                              {QStringLiteral("Kennung2"), T::Text, 255},
                                              {QStringLiteral("Text"), T::Memo, 0},
                                              {QStringLiteral("kdtyp"), T::Text, 1},
                                              {QStringLiteral("kdnr"), T::Currency, 0}});
        // The index holds the record heads (level 0), the rows sought by identifier and record
        // type, not every line of the file: its sort at the end of a reading takes a sixteenth
        // of the keys. It keeps its keys in byte order, what the engine compares fastest; the
        // columns keep the text collation, so a query on them compares without regard to case.
        d.execute(QStringLiteral("CREATE INDEX \"GED.Satzkennung\" ON \"GED\" (\"Kennung\" COLLATE BINARY, "
                                 "\"Kennung2\" COLLATE BINARY) WHERE \"nr\" = 0"));
        return true;
    });
}

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        return false;
    f.close();
    QFile::remove(pfad);
    return QFile::rename(pfad + QStringLiteral(".tmp"), pfad);
}

// Lines "TAG text|" in code page 1252, sorted by the tag's character codes.
int tags(const QString& quelle, const QString& ordner)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(quelle, t))
        return 1;
    if (t.kopf.size() < 2 || t.kopf[0] != QStringLiteral("Tag"))
        return mkdb::fail(quelle + QStringLiteral(": first column must be Tag"));
    auto zeilen = t.zeilen;
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    for (int i = 1; i + 1 < int(zeilen.size()); ++i)
        if (zeilen[i][0] == zeilen[i + 1][0])
            return mkdb::fail(quelle + QStringLiteral(": tag twice: ") + zeilen[i][0]);
    QDir().mkpath(ordner);
    for (int spalte = 1; spalte < t.kopf.size(); ++spalte) {
        QString text;
        for (const QStringList& z : zeilen) {
            if (z[0] != z[0].toUpper() || z[0].contains(QLatin1Char(' ')) || z[spalte].contains(QLatin1Char('|')))
                return mkdb::fail(quelle + QStringLiteral(": bad line for ") + z[0]);
            text += z[0] + QLatin1Char(' ') + z[spalte] + QStringLiteral("|\r\n");
        }
        if (!cp1252::canEncode(text))
            return mkdb::fail(quelle + QStringLiteral(": text outside code page 1252 in ") + t.kopf[spalte]);
        const QString ziel = ordner + QStringLiteral("/gedtags-") + t.kopf[spalte].toLower() + QStringLiteral(".txt");
        if (!schreiben(ziel, cp1252::encode(text)))
            return mkdb::fail(QStringLiteral("cannot write ") + ziel);
    }
    return 0;
}

QString feld(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Pairs (find text, replacement): the find text is the file's bytes as characters of code page
// 1252, the replacement Unicode; written as UTF-8, one quoted pair a line. A non-spacing mark
// comes before its letter in the file and after it in Unicode: each mark is listed with every
// letter first, the mark alone last.
int zeichensatz(const QString& quelle, const QString& ziel)
{
    QString text;
    if (quelle != QStringLiteral("-")) {
        mkdb::Tabelle t;
        if (!mkdb::tsvLesen(quelle, t))
            return 1;
        if (t.kopf.size() < 3 || t.kopf[0] != QStringLiteral("Byte") || t.kopf[1] != QStringLiteral("Unicode"))
            return mkdb::fail(quelle + QStringLiteral(": columns Byte, Unicode, Art expected"));
        QString marken;
        for (const QStringList& z : t.zeilen) {
            bool ok1 = false, ok2 = false;
            const int byte = z[0].toInt(&ok1, 16);
            const uint code = z[1].toUInt(&ok2, 16);
            if (!ok1 || !ok2 || byte < 0x80 || byte > 0xFF || code == 0 || code > 0xFFFF)
                return mkdb::fail(quelle + QStringLiteral(": bad line ") + z.join(QLatin1Char(' ')));
            const QString find(QChar(cp1252::toUnicode(static_cast<unsigned char>(byte))));
            const QString ersatz = QString(QChar(char16_t(code)));
            if (z[2] == QStringLiteral("combining")) {
                const QString basis = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
                for (QChar b : basis) {
                    QString komb = QString(b) + ersatz;
                    const QString nfc = komb.normalized(QString::NormalizationForm_C);
                    text += feld(find + b) + QLatin1Char(',') + feld(nfc) + QStringLiteral("\n");
                }
                marken += feld(find) + QLatin1Char(',') + feld(ersatz) + QStringLiteral("\n");
            } else {
                text += feld(find) + QLatin1Char(',') + feld(ersatz) + QStringLiteral("\n");
            }
        }
        text += marken;
    }
    if (!schreiben(ziel, text.toUtf8()))
        return mkdb::fail(QStringLiteral("cannot write ") + ziel);
    return 0;
}

const mkdb::Befehl b1{"gedcom-vorlage", "<target.mdb>", [](const QStringList& a) { return a.size() == 1 ? vorlage(a[0]) : -1; }};
const mkdb::Befehl b2{"gedcom-tags", "<tags.tsv> <folder>",
                      [](const QStringList& a) { return a.size() == 2 ? tags(a[0], a[1]) : -1; }};
const mkdb::Befehl b3{"gedcom-zeichensatz", "<source.tsv or -> <target.char>",
                      [](const QStringList& a) { return a.size() == 2 ? zeichensatz(a[0], a[1]) : -1; }};

}  // namespace
