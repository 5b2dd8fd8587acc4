/*
 * Runs the command named by the first program argument and turns its result into the exit code.
 * Commands enter a shared table through Befehl objects built before main starts; main looks the
 * name up and passes on the remaining arguments. The reading helper reports its errors through
 * fail, so its callers need only hand the failure on.
 */
#include "mkdb.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <map>
#include <string>

namespace mkdb {

namespace {
struct Eintrag {
    std::string args;
    std::function<int(const QStringList&)> run;
};
// The table is created on first use, so registration works in whatever order the static objects of
// the source files are built.
std::map<std::string, Eintrag>& befehle()
{
    static std::map<std::string, Eintrag> m;
    return m;
}
}  // namespace

Befehl::Befehl(const char* name, const char* args, std::function<int(const QStringList&)> run)
{
    befehle()[name] = Eintrag{args, std::move(run)};
}

// The 1 serves as exit code; functions returning bool write fail(...) == 0 to get false.
int fail(const QString& msg)
{
    std::fprintf(stderr, "kd_mkdb: %s\n", qPrintable(msg));
    return 1;
}

// Works in one pass: a doubled backslash before an n gives a backslash and an n, not a line break.
// Unknown pairs and a single backslash at the end stay as they are.
QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (n == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            else {
                out += c;
                out += n;
            }
        } else {
            out += c;
        }
    }
    return out;
}

bool tsvLesen(const QString& pfad, Tabelle& out)
{
    QFile in(pfad);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + pfad) == 0;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    int nr = 0;
    for (QString line : lines) {
        // Counts skipped lines too, so messages give the line number an editor shows.
        ++nr;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splitting comes before unescaping, so an escaped tab stays inside its field.
        QStringList f = line.split(QLatin1Char('\t'));
        if (out.kopf.isEmpty()) {
            out.kopf = f;
            continue;
        }
        if (f.size() != out.kopf.size()) {
            fail(QStringLiteral("%1:%2: %3 fields, expected %4").arg(pfad).arg(nr).arg(f.size()).arg(out.kopf.size()));
            return false;
        }
        for (QString& x : f)
            x = unescape(x);
        out.zeilen.push_back(std::move(f));
    }
    if (out.kopf.isEmpty()) {
        fail(pfad + QStringLiteral(": no header line"));
        return false;
    }
    return true;
}

void abschliessen(db::Database& d)
{
    d.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    d.close();
}

}  // namespace mkdb

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 2) {
        auto it = mkdb::befehle().find(a[1].toStdString());
        if (it != mkdb::befehle().end()) {
            const int r = it->second.run(a.mid(2));
            // A negative result prints the command's usage and gives exit code 1; an unknown or
            // absent command lists them all and gives 2.
            if (r >= 0)
                return r;
            return mkdb::fail(QStringLiteral("usage: kd_mkdb %1 %2").arg(a[1], QString::fromStdString(it->second.args)));
        }
    }
    std::fprintf(stderr, "usage: kd_mkdb <command> <args>; commands:\n");
    for (const auto& [name, e] : mkdb::befehle())
        std::fprintf(stderr, "  %s %s\n", name.c_str(), e.args.c_str());
    return 2;
}
