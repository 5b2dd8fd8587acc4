// Test helper: an archive made with libzip itself; names are given as raw bytes, unflagged unless
// utf8; a name ending in "/" is a folder entry.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testhilfe {

struct Eintrag {
    QByteArray name;
    QByteArray inhalt;
    bool utf8 = false;
};

inline void archivBauen(const QString& pfad, const std::vector<Eintrag>& eintraege)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const Eintrag& e : eintraege) {
        if (e.name.endsWith('/')) {
            ASSERT_GE(zip_dir_add(za, e.name.constData(), ZIP_FL_ENC_GUESS), 0);
            continue;
        }
        // The buffer source keeps a pointer: the data must live until zip_close.
        char* kopie = static_cast<char*>(malloc(std::max<qsizetype>(1, e.inhalt.size())));
        memcpy(kopie, e.inhalt.constData(), e.inhalt.size());
        zip_source_t* zs = zip_source_buffer(za, kopie, e.inhalt.size(), 1);
        ASSERT_NE(zs, nullptr);
        ASSERT_GE(zip_file_add(za, e.name.constData(), zs, e.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437), 0)
            << e.name.constData();
    }
    ASSERT_EQ(zip_close(za), 0);
}

}  // namespace testhilfe
