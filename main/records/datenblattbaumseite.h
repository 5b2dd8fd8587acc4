// The small-tree page of the data sheet: the person's relationship to the start person, the
// person's tree over a number of generations with its zoom, and the copy of the tree to the
// clipboard. The page holds no field of the record; the tree is built once the page asks for it
// (a one-shot timer, so that one rebuild follows any number of asks).
#pragma once

#include "main/core/satzfenster.h"

#include <QPointF>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLabel;
class QTimer;
class QToolButton;

namespace fc {
class Chart;
class ChartView;
}  // namespace fc

namespace ZIVIR1 {

class Datenblattbaumseite : public Satzseite {
    Q_OBJECT
public:
    // zustand: the title of its messages; offen: the opening whose family database the tree shows.
    Datenblattbaumseite(Satzfenster& fenster, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

    // Shows the person's relationship to the start person and tells it (verwandtschaftGezeigt).
    void fuellen(db::Database* kd, const db::Dynaset* satz) override;

    // The rebuild of the tree asked for: done once, after the events that asked.
    void neu_aufbauen();
    // The tree of another person: hidden until it is built again.
    void verbergen();
    // Whether a tree of the shown person is there.
    bool gebaut() const;
    // The style dialog of the chart elements on the small tree, then the tree again.
    void stildialog_zeigen(const QString& dialog, const QString& fenstertitel);

signals:
    // The relationship's text (empty: none).
    void verwandtschaftGezeigt(const QString& text);
    // A person's box clicked: the person to load (another than the shown one).
    void personGewaehlt(qint64 person);

private:
    // The parts of the page: the head row with the relationship, the zoom and generation counters
    // and the copy button; the tree and its mouse handling.
    QHBoxLayout* kopf_bauen();
    QLabel* knopfpaar_bauen(QHBoxLayout& kopf, QToolButton* (&paar)[2], const char* name, const char* labelname, int text);
    QToolButton* kopierknopf_bauen();
    fc::ChartView* baum_bauen();
    void baum_verbinden();

    void aufbauen();
    void generationen_aendern(int schritt);
    void zoom_aendern(int schritt);
    // The view's zoom brought into kleinst to the counter's largest zoom and shown by the counter.
    void zoom_uebernehmen(int kleinst);
    void box_geklickt(const QString& kennung, int knopf);

    Satzfenster& m_fenster;
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    fc::ChartView* m_ansicht = nullptr;
    fc::Chart* m_baum = nullptr;
    QLabel* m_verwandtschaft = nullptr;
    QLabel* m_zoomfaktor = nullptr;
    QLabel* m_generationenzahl = nullptr;
    QToolButton* m_generationen_knopf[2] = {};
    QToolButton* m_zoom_knopf[2] = {};
    QTimer* m_timer = nullptr;
    int m_generationen = 2;
    int m_zoom = 100;
    std::optional<QPointF> m_ziehen;
};

}  // namespace ZIVIR1
