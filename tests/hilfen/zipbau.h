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
    unsigned modus = 0;  // a Unix file mode (0755, 04755), stored as a Unix archive does; 0: none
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
        const zip_int64_t i = zip_file_add(za, e.name.constData(), zs, e.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437);
        ASSERT_GE(i, 0) << e.name.constData();
        if (e.modus != 0) {
            ASSERT_EQ(
                zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100000 | e.modus) << 16),
                0);
        }
    }
    ASSERT_EQ(zip_close(za), 0);
}

}  // namespace testhilfe
