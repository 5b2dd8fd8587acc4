// Tips databases <language>.TIP: table Tips (Counter, Thema, gelesen, ZMInfo, Text, Bild) from a
// TSV source (header "Counter<TAB>Thema<TAB>ZMInfo<TAB>Text"). The text becomes rich text in
// Arial 10, its lines paragraphs; every tip starts unread. The picture of a tip is the picture of
// its topic, bilder/<topic>.png beside the source, when there is one.
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "db/db.h"
#include "sys/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString alsRtf(const QString& text)
{
    // The blank at the end closes the control word fs20 and is not part of the text; the one after
    // \par does the same. Without it a following letter would be read as part of the word.
    QString r =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                       "\\pard\\plain\\f0\\fs20 ");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            r += QStringLiteral("\\par ");
        else if (u == u'\\' || u == u'{' || u == u'}')
            r += QLatin1Char('\\') + c;
        else if (u >= 32 && u < 128)
            r += c;
        else if (const int b = cp1252::fromUnicode(u); b >= 0)
            r += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        else
            r += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
    }
    return r + QLatin1Char('}');
}

int makeTips(const QString& source, const QString& target)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(source, t))
        return 1;
    if (t.kopf !=
        QStringList{QStringLiteral("Counter"), QStringLiteral("Thema"), QStringLiteral("ZMInfo"), QStringLiteral("Text")})
        return mkdb::fail(source + QStringLiteral(": first line must be Counter<TAB>Thema<TAB>ZMInfo<TAB>Text"));
    return mkdb::schreiben(target, QString(), [&](db::Database& d) {
        d.createTable(QStringLiteral("Tips"), {{QStringLiteral("Counter"), db::FieldType::Long, 0},
                                               {QStringLiteral("Thema"), db::FieldType::Text, 50},
                                               {QStringLiteral("gelesen"), db::FieldType::Text, 1},
                                               {QStringLiteral("ZMInfo"), db::FieldType::Text, 255},
                                               {QStringLiteral("Text"), db::FieldType::Memo, 0},
                                               {QStringLiteral("Bild"), db::FieldType::Blob, 0}});
        d.createIndex({QStringLiteral("Counter"), QStringLiteral("Tips"), {QStringLiteral("Counter")}, false, false});
        db::Transaction tr(d);
        for (const QStringList& z : t.zeilen) {
            bool ok = false;
            const int n = z.value(0).toInt(&ok);
            // The size is tested before z[3] is touched, so a short row is reported rather than
            // read past its end. A tip without text is refused as well.
            if (!ok || z.size() != 4 || z[3].trimmed().isEmpty()) {
                mkdb::fail(QStringLiteral("%1: bad tip %2").arg(source, z.value(0)));
                return false;
            }
            // ZMInfo is stored with one leading blank, and as a single blank when the source has
            // none.
            const QString zm = z[2].trimmed().isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + z[2].trimmed();
            QFile bild(QFileInfo(source).dir().filePath(QStringLiteral("bilder/") + z[1].trimmed() + QStringLiteral(".png")));
            // A picture that cannot be opened is no error: the array stays empty and Bild is bound
            // as an empty db::Value.
            const QByteArray b = bild.open(QIODevice::ReadOnly) ? bild.readAll() : QByteArray();
            d.execute(
                QStringLiteral("INSERT INTO Tips (Counter, Thema, gelesen, ZMInfo, Text, Bild) VALUES (?1, ?2, 'N', ?3, ?4, ?5)"),
                {db::Value(n), db::Value(z[1]), db::Value(zm), db::Value(alsRtf(z[3])),
                 b.isEmpty() ? db::Value() : db::Value(b)});
        }
        tr.commit();
        return true;
    });
}

const mkdb::Befehl befehl{"tips", "<source.tsv> <target.TIP>",
                          [](const QStringList& a) { return a.size() == 2 ? makeTips(a[0], a[1]) : -1; }};

}  // namespace
