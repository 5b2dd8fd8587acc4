// A list model over record numbers: the list holds the record number of each row; the texts are
// read when the view asks for them, a page of rows at a time, so that filling a list of many rows
// costs its numbers only and showing it the rows shown.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZIVIR1 {

// The row's text comes from the text source, given the row.
class Satzliste : public QAbstractListModel {
public:
    using Textquelle = std::function<QString(int zeile)>;
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : int(saetze.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (!i.isValid() || i.row() < 0 || size_t(i.row()) >= saetze.size())
            return {};
        if (rolle == Qt::DisplayRole)
            return text(i.row());
        if (rolle == Qt::UserRole)
            return saetze[size_t(i.row())];
        return {};
    }
    void setzen(std::vector<qint64> neu, Textquelle quelle)
    {
        beginResetModel();
        saetze = std::move(neu);
        m_quelle = std::move(quelle);
        m_seiten.clear();
        endResetModel();
    }
    qint64 satz(int zeile) const { return zeile >= 0 && size_t(zeile) < saetze.size() ? saetze[size_t(zeile)] : 0; }
    QString text(int zeile) const
    {
        if (zeile < 0 || size_t(zeile) >= saetze.size() || !m_quelle)
            return {};
        const int seite = zeile / Seitenlaenge;
        auto it = m_seiten.find(seite);
        if (it == m_seiten.end()) {
            // The pages already read stay while they are few; then the list starts afresh.
            if (m_seiten.size() >= Hoechstseiten)
                m_seiten.clear();
            std::vector<QString> t;
            const int ende = std::min(int(saetze.size()), (seite + 1) * Seitenlaenge);
            t.reserve(size_t(ende - seite * Seitenlaenge));
            for (int z = seite * Seitenlaenge; z < ende; ++z)
                t.push_back(m_quelle(z));
            it = m_seiten.emplace(seite, std::move(t)).first;
        }
        return it->second[size_t(zeile - seite * Seitenlaenge)];
    }
    std::vector<qint64> saetze;

private:
    static constexpr int Seitenlaenge = 64;
    static constexpr size_t Hoechstseiten = 256;
    Textquelle m_quelle;
    mutable std::unordered_map<int, std::vector<QString>> m_seiten;
};

}  // namespace ZIVIR1
