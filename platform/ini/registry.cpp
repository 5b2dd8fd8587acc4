/*
 * Keeps program settings as escaped text in one profile file, read and changed through ini.h.
 * GetSetting() and SaveSetting() take the file from storePath() and pass every name through
 * escape(), so a name is looked up in the form it was written. The only shared state is the path
 * override, guarded by a mutex.
 */
#include "registry.h"

#include "ini.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace registry {
namespace {

QMutex g_mutex;
QString g_path;

QString sectionName(const QString& app, const QString& section)
{
    // The separator cannot be mistaken for a backslash inside a name, as escape() turns that into
    // "%5C".
    return escape(app) + u'\\' + escape(section);
}

}  // namespace

void setStorePath(const QString& path)
{
    QMutexLocker lock(&g_mutex);
    g_path = path;
}

QString storePath()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_path.isEmpty())
            return g_path;
    }
    const QString env = qEnvironmentVariable("KINDREL_REGISTRY");
    if (!env.isEmpty())
        return env;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kindrel/registry.ini");
}

QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype first = 0, last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t'))
        ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t'))
        --last;
    // Blanks are escaped only at the ends, where a profile read would trim them: " a b" becomes
    // "%20a b". In a text of blanks alone, first reaches the end and every one is escaped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool edgeBlank = (i < first || i >= last);
        if (edgeBlank || c == u'%' || c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'\r' || c == u'\n' ||
            c == u'\\' || c == u'"' || c.unicode() == 0)
            out += u'%' + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    // value() would cut a long text to 255 characters, so the raw text is taken.
    const auto v = ini::content(storePath()).rawValue(sectionName(app, section), escape(key));
    return v ? unescape(*v) : defaultValue;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    const QString path = storePath();
    QDir().mkpath(QFileInfo(path).path());
    // The change function can run twice, first as a trial without the lock, so it touches nothing
    // but f.
    ini::update(path, [&](ini::IniFile& f) { f.setValue(sectionName(app, section), escape(key), escape(value)); });
}

}  // namespace registry
