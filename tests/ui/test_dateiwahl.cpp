// The drive, folder and file lists of one side: files by the pattern without regard to case, the
// chosen name selected in any case, the drive following the folder, a drive change moving only
// its own side, a missing folder refused.
#include "ui/dateiwahl.h"
#include "tests/hilfen/kind.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void sicherstellenApp()
{
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

}  // namespace

TEST(Dateiwahl, FilesByPatternChosenNameInAnyCaseAndDrivesPerSide)
{
    sicherstellenApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* f : {"a.KD", "b.kd", "c.Kd", "d.txt", "eKD"})
        QFile(QDir(dir.path()).filePath(QString::fromLatin1(f))).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("x.KD"));  // a folder is no file
    Ui::Dateiwahl links(QStringLiteral("&Laufwerk:"), QStringLiteral("&Ordner:"), QStringLiteral("Da&teien:"),
                        QStringLiteral("*.KD"));
    Ui::Dateiwahl rechts(QStringLiteral("&Laufwerk:"), QStringLiteral("&Ordner:"), QStringLiteral("Da&teien:"),
                         QStringLiteral("*.KD"));
    QSignalSpy gewechselt(&links, &Ui::Dateiwahl::ordnerGewechselt);

    links.setGewaehlt(QStringLiteral("B.KD"));
    ASSERT_TRUE(links.setOrdner(dir.path()));
    EXPECT_EQ(gewechselt.count(), 1);
    EXPECT_EQ(links.dateien(), (QStringList{QStringLiteral("a.KD"), QStringLiteral("b.kd"), QStringLiteral("c.Kd")}));
    ASSERT_NE(testhilfe::kind<QListWidget>(&links, "Dateien")->currentItem(), nullptr);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&links, "Dateien")->currentItem()->text(), QStringLiteral("b.kd"));
    EXPECT_EQ(testhilfe::kind<QComboBox>(&links, "Laufwerk")->currentData().toString(), QStorageInfo(dir.path()).rootPath());
    // a name not listed selects nothing
    links.setGewaehlt(QStringLiteral("z.KD"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(&links, "Dateien")->currentItem(), nullptr);
    // a missing folder is refused and nothing changes
    EXPECT_FALSE(links.setOrdner(QDir(dir.path()).filePath(QStringLiteral("fehlt"))));
    EXPECT_EQ(links.ordner(), QDir::cleanPath(dir.path()));

    ASSERT_TRUE(rechts.setOrdner(dir.path()));
    links.setLaufwerk(testhilfe::kind<QComboBox>(&links, "Laufwerk")->currentIndex());
    EXPECT_EQ(links.ordner(), QDir::cleanPath(QStorageInfo(dir.path()).rootPath()));
    EXPECT_EQ(rechts.ordner(), QDir::cleanPath(dir.path()));
}
