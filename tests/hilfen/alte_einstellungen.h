// Test helper: a report window reads a settings file that the report wrote before its reading
// came from the declaration (tests/data/einstellungen/: every declared element in "Courier New" 11,
// colour 255 on 65535, its switches turned over, columns 10 twips wider, introduction factor 1.25,
// closing factor 0.75, margins 1000, 900, 800, 700, landscape) and writes it back byte for byte.
#pragma once

#include "reportframe/auswahlfenster.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/einstellungen.h"

#include "print/control.h"
#include "tests/hilfen/dateien.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testhilfe {

inline void alteEinstellungen(Modul::Auswahlfenster& w, const Modul::Berichtsangabe& b, const char* name)
{
    SCOPED_TRACE(name);
    const QString alt = QStringLiteral(KD_SOURCE_DIR "/tests/data/einstellungen/") + QString::fromLatin1(name);
    const QByteArray inhalt = dateiinhalt(alt);
    ASSERT_FALSE(inhalt.isEmpty());
    {
        QFile f(w.iniDatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << w.iniDatei().toStdString();
        f.write(inhalt);
    }
    Modul::druckelemente() = Modul::Druckelemente{};
    const Modul::Druckelemente v = Modul::vorgaben(b);
    w.initladen();
    const Modul::Druckelemente& d = Modul::druckelemente();
    for (const Modul::Elementangabe& g : b.elemente) {
        if (g.nummer < 0)
            continue;
        SCOPED_TRACE(g.abschnitt.toStdString());
        EXPECT_EQ(d[g.nummer].Fontname, QStringLiteral("Courier New"));
        EXPECT_EQ(d[g.nummer].Fontsize, QStringLiteral("11"));
        EXPECT_EQ(d[g.nummer].Fontcolor, QStringLiteral("255"));
        EXPECT_EQ(d[g.nummer].Backcolor, QStringLiteral("65535"));
        EXPECT_NE(d[g.nummer].Fontbold, v[g.nummer].Fontbold);
        if (!g.schalter.isEmpty() && g.schalterLesen) {
            if (g.bildschalter > 0) {
                EXPECT_NE(d.Bildprint[size_t(g.bildschalter)], v.Bildprint[size_t(g.bildschalter)]);
            } else {
                EXPECT_NE(d[g.nummer].Print, v[g.nummer].Print);
            }
        }
    }
    for (size_t i = 0; i < b.spalten.size(); ++i) {
        if (b.spalten[i] != 0) {
            EXPECT_EQ(d.Spaltenbreite[i + 1], b.spalten[i] + 10) << i + 1;
        }
    }
    if (b.vorEinleitung >= 0) {
        EXPECT_DOUBLE_EQ(d.Textfaktor[0], 1.25);
        EXPECT_DOUBLE_EQ(d.Textfaktor[1], 0.75);
    }
    const print::Control& pv = w.vorschau()->steuerung();
    EXPECT_EQ(pv.marginLeft(), 1000);
    EXPECT_EQ(pv.marginTop(), 900);
    EXPECT_EQ(pv.marginRight(), 800);
    EXPECT_EQ(pv.marginBottom(), 700);
    EXPECT_EQ(pv.orientation(), 1);
    w.initspeichern();
    EXPECT_EQ(dateiinhalt(w.iniDatei()).toStdString(), inhalt.toStdString());
}

}  // namespace testhilfe
