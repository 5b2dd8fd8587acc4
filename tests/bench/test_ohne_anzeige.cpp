// The benchmarks' command-line entry points run where no display is set, on small data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

namespace {

// Starts the benchmark programs as child processes with QProcess and judges them from outside, by
// exit status, exit code and what they write to the two output streams. Each test works in a
// temporary folder of its own, runs through a table of programs or arguments and keeps what the
// children write to named files inside that folder. The first test expects success without a
// display, the second an error code for an output path whose folder is missing, the third an error
// code for damaged databases. A child that does not start ends its test at once, while a wrong
// result is noted and the loop goes on.
TEST(BenchOhneAnzeige, EveryEntryPointRunsWithoutADisplay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD");
    ASSERT_TRUE(QFile::exists(beispiel));
    // The rows run in this order in one folder. The --write row for c.cro stands before the row
    // that names the same c.cro with c.pdf, and likewise for o.ocr, so moving a row can take away
    // the file that a later one names.
    const struct {
        const char* programm;
        QStringList argumente;  // "KD" stands for a copy of the sample database of its own
    } faelle[] = {
        {KD_BENCH_LIST_REPORTS,
         {QStringLiteral("KD"), QStringLiteral("Familien"), dir.filePath(QStringLiteral("f.html")), QStringLiteral("--count"),
          QStringLiteral("1")}},
        {KD_BENCH_STARTUP, {QStringLiteral("KD")}},
        {KD_BENCH_EVENTS, {QStringLiteral("KD")}},
        {KD_BENCH_RTF, {QStringLiteral("20")}},
        {KD_BENCH_PRINT, {dir.filePath(QStringLiteral("p.pdf")), QStringLiteral("5")}},
        {KD_BENCH_DBSWAP, {QStringLiteral("KD"), QStringLiteral("KD"), QStringLiteral("personen")}},
        {KD_BENCH_CHRONIK,
         {QStringLiteral("KD"), dir.filePath(QStringLiteral("c.cro")), QStringLiteral("--write"), QStringLiteral("3")}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("c.cro")), dir.filePath(QStringLiteral("c.pdf"))}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("o.ocr")), QStringLiteral("--write")}},
        {KD_BENCH_CHRONIK, {QStringLiteral("KD"), dir.filePath(QStringLiteral("o.ocr")), dir.filePath(QStringLiteral("o.html"))}},
        {KD_BENCH_KINLIST,
         {QStringLiteral("KD"), QStringLiteral("1"), QStringLiteral("desc"), dir.filePath(QStringLiteral("k.pdf"))}},
        {KD_BENCH_GEDCOM_EXPORT, {QStringLiteral("KD"), dir.filePath(QStringLiteral("e.ged")), QStringLiteral("all")}},
        {KD_BENCH_CHOOSER, {QStringLiteral("KD"), QStringLiteral("KD")}},
        {KD_BENCH_LISTNAMES, {QStringLiteral("KD"), QStringLiteral("KD")}},
        {KD_BENCH_ANNIVERSARIES, {QStringLiteral("KD"), QStringLiteral("01-05-2020")}},
        {KD_BENCH_PLAUSI, {QStringLiteral("KD")}},
        {BENCH_LEBENSLAUF, {QStringLiteral("KD"), QStringLiteral("--count"), QStringLiteral("5")}},
        {KD_BENCH_TREE, {QStringLiteral("KD"), QStringLiteral("Ort"), dir.filePath(QStringLiteral("o.dat"))}},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, because an inherited "offscreen" would hide a program that
    // does not choose a platform for itself.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    // Counts over all rows, not per row: the first row gets kopie1.KD, and the row with two "KD"
    // arguments gets kopie4.KD and kopie5.KD. QFile::copy does not overwrite, so a name used twice
    // would fail the assertion below.
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        // The table is const, so the placeholders are replaced in a copy of the row's list.
        QStringList argumente = f.argumente;
        for (QString& a : argumente) {
            if (a != QLatin1String("KD"))
                continue;
            a = dir.filePath(QStringLiteral("kopie%1.KD").arg(++n));
            ASSERT_TRUE(QFile::copy(beispiel, a));
            // QFile::copy takes over the permissions of the source; from a read-only sample the
            // copy would be read-only too.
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
        // QProcess collects both streams while waitForFinished runs, so reading them after the end
        // still yields the whole text.
        const QByteArray fehler = p.readAllStandardError();
        EXPECT_TRUE(fertig);
        // Checked beside the exit code because the code means nothing after a crash.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.constData();
        EXPECT_EQ(p.exitCode(), 0) << fehler.constData();
        EXPECT_FALSE(fehler.contains("could not connect to display")) << fehler.constData();
        EXPECT_FALSE(p.readAllStandardOutput().isEmpty());
    }
    // Of the files written, only this one is looked at. size() is 0 for a missing file as well, so
    // the line covers both "not written" and "written empty".
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("k.pdf"))).size(), 0);
}

// A report that cannot be written (its folder is missing) is reported by the file's name and the
// program ends with a code other than 0, so that a script notices.
TEST(BenchOhneAnzeige, AnOutputThatCannotBeWrittenEndsWithAnErrorCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kd = dir.filePath(QStringLiteral("kopie.KD"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD"), kd));
    QFile(kd).setPermissions(QFile(kd).permissions() | QFileDevice::WriteOwner);
    // gemeldet is a part of the expected message. With --per-record the message names a file
    // derived from f.html, so that row holds only its beginning, "fehlt/f-F".
    const struct {
        QStringList argumente;
        QString gemeldet;
    } faelle[] = {
        {{QStringLiteral("Familien"), dir.filePath(QStringLiteral("fehlt/f.pdf")), QStringLiteral("--count"),
          QStringLiteral("1")},
         dir.filePath(QStringLiteral("fehlt/f.pdf"))},
        {{QStringLiteral("Familien"), dir.filePath(QStringLiteral("fehlt/f.html")), QStringLiteral("--per-record"),
          QStringLiteral("--count"), QStringLiteral("2")},
         dir.filePath(QStringLiteral("fehlt/f-F"))},
        {{QStringLiteral("Personenliste"), dir.filePath(QStringLiteral("fehlt/p.pdf")), QStringLiteral("--count"),
          QStringLiteral("3")},
         dir.filePath(QStringLiteral("fehlt/p.pdf"))},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.argumente.join(u' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the offscreen platform set, a missing display cannot be the reason for the error
        // code expected here.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(KD_BENCH_LIST_REPORTS), QStringList{kd} + f.argumente);
        ASSERT_TRUE(p.waitForStarted(10000));
        const bool fertig = p.waitForFinished(120000);
        if (!fertig)
            p.kill();
        EXPECT_TRUE(fertig);
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("Diese Datei konnte nicht geschrieben werden"))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(f.gemeldet)) << fehler.toStdString();
        // The program must not create the folder itself; if it did, the next row would no longer
        // have a missing one.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    }
}

// A damaged database (no database at all, or one whose pages are overwritten, from the third or in
// the second half) ends
// each entry point that reads one with a message and exit code 1, never an abort.
TEST(BenchOhneAnzeige, ADamagedDatabaseEndsWithAMessageAndExitCode1)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile beispiel(QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD"));
    ASSERT_TRUE(beispiel.open(QIODevice::ReadOnly));
    const QByteArray heil = beispiel.readAll();
    // Above 65536 bytes, half the size is at least 32768, so the two starting points, 8192 and the
    // middle, lie well apart and inside the file.
    ASSERT_GT(heil.size(), 64 * 1024);
    // Overwritten from the third page on, and only in the second half (the schema whole).
    const auto zerstoert = [&heil](qsizetype ab) {
        QByteArray d = heil;
        // Changes every seventh byte and leaves the length alone. The value is the low byte of i *
        // 31: at 8192 it is 0, at 8199 it is 217. Being computed, the damage is the same in every
        // run.
        for (qsizetype i = ab; i < d.size(); i += 7)
            d[i] = char(i * 31);
        return d;
    };
    const struct {
        const char* name;
        QByteArray inhalt;
    } dateien[] = {
        {"keine.KD", "no database, a text\n"}, {"zerstoert.KD", zerstoert(8192)}, {"halb.KD", zerstoert(heil.size() / 2)}};
    const struct {
        const char* programm;
        QStringList danach;  // the arguments after the file
    } faelle[] = {
        {KD_BENCH_EVENTS, {}},
        {KD_BENCH_CHOOSER, {}},
        {KD_BENCH_LISTNAMES, {}},
        {KD_BENCH_ANNIVERSARIES, {QStringLiteral("01-05-2020")}},
        {KD_BENCH_PLAUSI, {}},
        {BENCH_LEBENSLAUF, {}},
        {KD_BENCH_TREE, {QStringLiteral("Ort"), dir.filePath(QStringLiteral("o.dat"))}},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each content is written once and then read by all programs in turn; it is not renewed
    // between them.
    for (const auto& d : dateien) {
        const QString datei = dir.filePath(QString::fromLatin1(d.name));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.inhalt);
        // Closing flushes the buffered bytes, so the child process finds the whole file.
        f.close();
        for (const auto& c : faelle) {
            SCOPED_TRACE(std::string(d.name) + " " + c.programm);
            QProcess p;
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(dir.path());
            p.start(QString::fromUtf8(c.programm), QStringList{datei} + c.danach);
            ASSERT_TRUE(p.waitForStarted(10000));
            const bool fertig = p.waitForFinished(120000);
            if (!fertig)
                p.kill();
            EXPECT_TRUE(fertig);
            const QByteArray fehler = p.readAllStandardError();
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.constData();
            EXPECT_EQ(p.exitCode(), 1) << fehler.constData();
            // Trimmed first, so that a bare line break does not count as a message.
            EXPECT_FALSE(fehler.trimmed().isEmpty());
        }
    }
}

}  // namespace
