// A small glossary database of its own for the tests, made in a temporary folder.
#pragma once

#include "bibliothek/glossary/glossar.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace glossartest {

struct Eintrag {
    qint64 n;
    const char* name;
    const char* vorkommen;  // nullptr: never set
    bool haupt;
    bool todo;
    const char* erlaeuterung;  // plain text, stored as the explanation's rich text
};

class Glossar : public ::testing::Test {
protected:
    void SetUp() override;
    // Adds a term; an explanation that is RTF already is stored as it stands.
    void begriff(const Eintrag& e);
    void link(qint64 a, qint64 b);
    void quelle(qint64 n, const QString& titel, const QString& text);
    void quellenlink(qint64 begriff, qint64 quelle);
    // The standard fixture: trades, Latin and kinship terms with links and sources.
    void fuellen();
    std::vector<qint64> nummern(const std::vector<Bibliothek::Zeile>& z) const;
    QStringList namen(const std::vector<Bibliothek::Zeile>& z) const;
    QString pfad(const QString& name) const { return dir.path() + u'/' + name; }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> d;
};

// A search with its switches.
Bibliothek::Suche suche(const QString& text = {}, bool soundex = false, bool todo = false, const QString& kategorie = {},
                        qint64 ohne = 0, bool nach_nummer = false);

// The file's bytes as text of code page 1252.
QString lesen(const QString& pfad);

}  // namespace glossartest
