// Shared fixture of the GEDCOM import tests: an importer folder with the shipped files, the
// text database, and helpers that turn GEDCOM text into staging rows.
#pragma once

#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"

#include "base/sprachemodul.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testhilfe {

inline QString programm(const QString& name = QString())
{
    return QDir(QStringLiteral(KD_PROGRAM_DIR)).filePath(name);
}

// A fresh importer folder with the template, the tag texts and the character-set tables.
struct Importordner {
    QTemporaryDir dir;
    Gedcomimport::Tagtexte tags;
    Importordner()
    {
        if (!Sprachemodul::Sprachdatenbank_offen())
            Sprachemodul::Sprachdatenbank_oeffnen(programm(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
        const QDir ex(programm(QStringLiteral("exchange")));
        for (const QString& f : ex.entryList(QDir::Files))
            QFile::copy(ex.filePath(f), pfad(f));
        tags.laden(pfad(QStringLiteral("gedtags-deutsch.txt")));
    }
    QString pfad(const QString& name) const { return QDir(dir.path()).filePath(name); }
    Gedcomimport::Leseoptionen optionen(QStringList* meldungen = nullptr) const
    {
        Gedcomimport::Leseoptionen o;
        o.importordner = dir.path();
        o.tagdatei = pfad(QStringLiteral("gedtags-deutsch.txt"));
        if (meldungen)
            o.meldung = [meldungen](const QString& m) { *meldungen << m; };
        return o;
    }
    Gedcomimport::Leseergebnis lesen(const QByteArray& daten, QStringList* meldungen = nullptr) const
    {
        return Gedcomimport::gedLesen(daten, optionen(meldungen), &tags);
    }
};

// GEDCOM text with "\n" line ends turned into CR LF, in code page 1252 (Latin-1 here).
inline QByteArray ged(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

struct Zeile {
    int counter;
    double nr;
    QString kennung, kennung2, text;
    bool operator==(const Zeile& o) const
    {
        return counter == o.counter && nr == o.nr && kennung == o.kennung && kennung2 == o.kennung2 && text == o.text;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Zeile& z)
{
    return os << "{" << z.counter << ", " << z.nr << ", \"" << z.kennung.toStdString() << "\", \"" << z.kennung2.toStdString()
              << "\", \"" << z.text.toStdString() << "\"}";
}
inline std::vector<Zeile> zeilen(const Gedcomimport::Staging& s)
{
    std::vector<Zeile> v;
    for (int i = 0; i < s.size(); ++i)
        v.push_back({s[i].counter, s[i].nr, s.kennung(i).toString(), s.kennung2(i).toString(), s.text(i).toString()});
    return v;
}
// The row of the first line with that tag.
inline Zeile zeileMit(const Gedcomimport::Staging& s, const QString& tag)
{
    for (const Zeile& z : zeilen(s))
        if (z.kennung == tag)
            return z;
    return {};
}

}  // namespace testhilfe
