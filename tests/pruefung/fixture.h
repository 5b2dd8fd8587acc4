// A temporary program folder with the check texts and a family database, for the plausibility
// checks and their window.
#pragma once

#include "main/pruefung/pruefbericht.h"

#include "db/db.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

class Pruefdaten : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped texts 7600 to 7899 and the checks' own texts, read from the project's text source;
    // ohne: numbers left out, extra: further texts.
    void texte_oeffnen(const std::vector<int>& ohne = {}, const std::vector<std::pair<int, QString>>& extra = {});
    // Empties every table the checks read.
    void leeren();

    // A person with unknown dates; listname "nnamen, vnamen" unless given.
    void person(qint64 nr, const QString& vnamen, const QString& nnamen, const QString& geschlecht = QStringLiteral("M"),
                qint64 vater = 0, qint64 mutter = 0);
    void setze(qint64 nr, const QString& spalte, const db::Value& wert);
    void lebensdaten(qint64 nr, const QDate& geburt, const QDate& tod);
    // An event of that kind from von to bis (invalid dates: no date), linked to the person in a role.
    void ereignis(qint64 nr, int art, const QDate& von, const QDate& bis = QDate(), const QString& listentext = QString());
    void ereignis_serial(qint64 nr, int art, double von, double bis);
    void teilnahme(qint64 person, qint64 ereignis, const QString& rolle);
    void ehe(qint64 quelle, qint64 ziel);
    void namenwort(qint64 person, const QString& art);
    void bild(qint64 nr, const QString& pfad, const QString& datei, const QString& listentext);
    void stammbaum(qint64 nr, const QString& name, qint64 quelle, const QString& art);
    void baumeintrag(qint64 baum, qint64 person, const QString& art);
    qint64 kekuel(qint64 nr);

    // Runs one check (its node ticked in the check tree) and returns the numbers of the finding
    // nodes in order.
    std::vector<qint64> laufen(int nummer, bool alle = true, qint64 proband = 0);
    // The detail text of the n-th finding of the last run.
    QString detail(int n) const;
    QString knotentext(int n) const;
    int knotenbild(int n) const;

    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;
    Pruefung::Ergebnisbaum baum;
    std::vector<int> fundpositionen;
    QString ignorierdatei;
};

double serial(const QDate& d);
