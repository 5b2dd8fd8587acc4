// Every text number the code looks up with a literal number exists in the language source of the
// program that asks for it, with a text in every language column, so no window shows "???".
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace {

const QString quelle = QStringLiteral(KD_SOURCE_DIR);

// The numbers of a language source whose texts are filled in every language column (not blank,
// not marked as untranslated with "+++").
QSet<int> vorhandene_texte(const QString& datei)
{
    QSet<int> nummern;
    QFile f(quelle + QStringLiteral("/data/lang/") + datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << datei.toStdString();
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    int spalten = 0;
    while (!s.atEnd()) {
        const QString zeile = s.readLine();
        if (zeile.startsWith(u'#') || zeile.isEmpty())
            continue;
        const QStringList teile = zeile.split(u'\t');
        if (spalten == 0) {
            spalten = int(teile.size());
            continue;
        }
        bool zahl = false;
        const int n = teile[0].toInt(&zahl);
        if (!zahl || teile.size() < spalten)
            continue;
        bool gefuellt = true;
        for (int i = 1; i < spalten; ++i)
            gefuellt = gefuellt && !teile[i].trimmed().isEmpty() && !teile[i].startsWith(QStringLiteral("+++"));
        if (gefuellt)
            nummern.insert(n);
    }
    return nummern;
}

struct Abruf {
    int nummer;
    QString ort;
};

// The literal text numbers of the lookups T(n), Text_holen(n) and T(condition ? n : m) in the
// C++ files below the folder.
std::vector<Abruf> abrufe(const QString& ordner)
{
    static const QRegularExpression aufruf(QStringLiteral(R"((?<![\w.>])(?:Sprachemodul::)?(?:T|Text_holen)\(([^()]*)\))"));
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*(-?\d+)\s*$)"));
    static const QRegularExpression wahl(QStringLiteral(R"(^[^?]*\?\s*(-?\d+)\s*:\s*(-?\d+)\s*$)"));
    std::vector<Abruf> v;
    QDirIterator it(quelle + u'/' + ordner, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
        for (int i = 0; i < zeilen.size(); ++i) {
            auto treffer = aufruf.globalMatch(zeilen[i]);
            while (treffer.hasNext()) {
                const QString argument = treffer.next().captured(1);
                const QString ort = pfad.mid(quelle.size() + 1) + u':' + QString::number(i + 1);
                if (const auto m = zahl.match(argument); m.hasMatch())
                    v.push_back({m.captured(1).toInt(), ort});
                else if (const auto w = wahl.match(argument); w.hasMatch()) {
                    v.push_back({w.captured(1).toInt(), ort});
                    v.push_back({w.captured(2).toInt(), ort});
                }
            }
        }
    }
    return v;
}

TEST(Texte, EveryNumberTheCodeAsksForIsInItsLanguageSource)
{
    const QSet<int> haupt = vorhandene_texte(QStringLiteral("language.tsv"));
    const QSet<int> satelliten = vorhandene_texte(QStringLiteral("addin.tsv"));
    ASSERT_GT(haupt.size(), 0);
    ASSERT_GT(satelliten.size(), 0);
    // The main program reads language.mdb, the satellites ADD-IN-LANGUAGE.MDB; the shared layers
    // serve both, so their numbers must exist in one of the two.
    struct Bereich {
        const char* ordner;
        bool haupt, satellit;
    };
    const Bereich bereiche[] = {{"main", true, false},   {"reports", false, true}, {"reportframe", false, true},
                                {"gedcom", false, true}, {"base", true, true},     {"platform", true, true}};
    QStringList fehlen;
    size_t gefunden = 0;
    for (const Bereich& b : bereiche) {
        const std::vector<Abruf> v = abrufe(QString::fromLatin1(b.ordner));
        gefunden += v.size();
        for (const Abruf& a : v)
            if (!(b.haupt && haupt.contains(a.nummer)) && !(b.satellit && satelliten.contains(a.nummer)))
                fehlen << a.ort + QStringLiteral(" text ") + QString::number(a.nummer);
    }
    EXPECT_GT(gefunden, 0u);
    EXPECT_TRUE(fehlen.isEmpty()) << fehlen.join(u'\n').toStdString();
}

// The texts of a language source by number, in its first language column.
QMap<int, QString> texte(const QString& datei)
{
    QMap<int, QString> t;
    QFile f(quelle + QStringLiteral("/data/lang/") + datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << datei.toStdString();
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    while (!s.atEnd()) {
        const QStringList teile = s.readLine().split(u'\t');
        bool zahl = false;
        const int n = teile[0].toInt(&zahl);
        if (zahl && teile.size() > 1)
            t.insert(n, teile[1]);
    }
    return t;
}

// Every satellite's info window shows its product name (the text of the number its start names)
// and, under the next number, a sentence that describes it (no help file name, no copy of the name).
TEST(Texte, EverySatellitesInfoWindowNamesAndDescribesIt)
{
    const QMap<int, QString> t = texte(QStringLiteral("addin.tsv"));
    static const QRegularExpression start(QStringLiteral(R"(Modul::laufen\(\s*argc,\s*argv,\s*\{(\d+)\})"));
    QStringList fehler;
    int programme = 0;
    for (const char* ordner : {"reports", "gedcom", "tools", "bibliothek"}) {
        QDirIterator it(quelle + u'/' + QString::fromLatin1(ordner), {QStringLiteral("main.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const auto m = start.match(QString::fromUtf8(f.readAll()));
            if (!m.hasMatch())
                continue;
            ++programme;
            const int n = m.captured(1).toInt();
            const QString name = t.value(n), beschreibung = t.value(n + 1);
            const QString ort = pfad.mid(quelle.size() + 1) + QStringLiteral(" text ") + QString::number(n);
            if (name.trimmed().isEmpty())
                fehler << ort + QStringLiteral(": no product name");
            if (!beschreibung.contains(u' ') || beschreibung.startsWith(u'\\') || beschreibung == name ||
                beschreibung.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive))
                fehler << ort + QStringLiteral(": description \"") + beschreibung + u'"';
        }
    }
    EXPECT_GE(programme, 20);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

}  // namespace
