// The benchmarks' command-line entry points run where no display is set, on small data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

TEST(BenchOhneAnzeige, EveryEntryPointRunsWithoutADisplay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD");
    ASSERT_TRUE(QFile::exists(beispiel));
    const struct {
        const char* programm;
        QStringList argumente;   // "KD" stands for a copy of the sample database of its own
    } faelle[] = {
        {KD_BENCH_LIST_REPORTS, {QStringLiteral("KD"), QStringLiteral("Familien"), dir.filePath(QStringLiteral("f.html")),
                                 QStringLiteral("--count"), QStringLiteral("1")}},
        {KD_BENCH_STARTUP, {QStringLiteral("KD")}},
        {KD_BENCH_EVENTS, {QStringLiteral("KD")}},
        {KD_BENCH_RTF, {QStringLiteral("20")}},
        {KD_BENCH_PRINT, {dir.filePath(QStringLiteral("p.pdf")), QStringLiteral("5")}},
        {KD_BENCH_DBSWAP, {QStringLiteral("KD"), QStringLiteral("KD"), QStringLiteral("personen")}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("c.cro")), QStringLiteral("--write"), QStringLiteral("3")}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("c.cro")), dir.filePath(QStringLiteral("c.pdf"))}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("o.ocr")), QStringLiteral("--write")}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("o.ocr")), dir.filePath(QStringLiteral("o.html"))}},
        {KD_BENCH_KINLIST, {QStringLiteral("KD"), QStringLiteral("1"), QStringLiteral("desc"), dir.filePath(QStringLiteral("k.pdf"))}},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        QStringList argumente = f.argumente;
        for (QString& a : argumente) {
            if (a != QLatin1String("KD"))
                continue;
            a = dir.filePath(QStringLiteral("kopie%1.KD").arg(++n));
            ASSERT_TRUE(QFile::copy(beispiel, a));
            QFile(a).setPermissions(QFile(a).permissions() | QFileDevice::WriteOwner);
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QString::fromUtf8(f.programm), argumente);
        ASSERT_TRUE(p.waitForStarted(10000));
        const bool fertig = p.waitForFinished(240000);
        if (!fertig)
            p.kill();
        const QByteArray fehler = p.readAllStandardError();
        EXPECT_TRUE(fertig);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.constData();
        EXPECT_EQ(p.exitCode(), 0) << fehler.constData();
        EXPECT_FALSE(fehler.contains("could not connect to display")) << fehler.constData();
        EXPECT_FALSE(p.readAllStandardOutput().isEmpty());
    }
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("k.pdf"))).size(), 0);
}

}  // namespace
