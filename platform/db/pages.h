// Reading a database file page by page, beside the engine: the rows that lie whole on the leaf
// pages of tables, whether or not a table's tree still reaches them.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace db::detail {

// A value of a row as the file stores it.
struct PageValue {
    enum Kind : unsigned char { Null, Int, Real, Text, Blob } kind = Null;
    qint64 i = 0;
    double r = 0;
    QByteArray bytes;  // text (in the file's encoding) and blob
};

struct PageRow {
    qint64 rowid = 0;
    std::vector<PageValue> values;  // the record's fields; fewer than the table's columns when
                                    // the row predates columns added later
};

// What a table's rows must look like.
struct PageTable {
    qint64 root = 0;
    // The affinity of each column: 'T' text, 'I' integer, 'N' numeric, 'R' real, 'B' none.
    QByteArray affinity;
    int alias = -1;       // the column that is the rowid (stored as NULL), -1 for none
    bool wanted = false;  // its rows are asked for (and it may own pages no tree reaches)
};

struct PageScan {
    bool readable = false;    // the file could be read as pages at all
    int encoding = 1;         // 1 UTF-8, 2 UTF-16le, 3 UTF-16be
    qint64 orphanPages = 0;   // leaf pages of tables that no tree reaches
    qint64 unattributed = 0;  // of these, the ones that fit no wanted table, or more than one
};

// Reads every page of the file: each table's tree from its root as far as it reads, the free
// list, and then each table leaf page. The rows of a leaf page that a wanted table's tree reaches
// go to that table; a leaf page that no tree reaches (below a damaged interior page, or beyond a
// cut-off end of the tree) goes to the one wanted table whose shape every cell on it fits, and
// where several fit, to the one of them that holds none of its rowids yet (`holds`). Pages of the
// free list are never read for rows. Each row that decodes whole (its overflow chain included)
// and fits the table's shape goes to `row` with the table's index in `tables`.
// A leaf page of a wanted table whose rowids `holdsAll` finds all taken already (the table holds
// `count` rows from `first` to `last`) is not decoded. Without `orphans`, only the pages the
// trees reach are read for rows.
PageScan scanPages(const QString& path, const std::vector<PageTable>& tables, bool orphans,
                   const std::function<bool(size_t table, qint64 rowid)>& holds,
                   const std::function<bool(size_t table, qint64 first, qint64 last, qint64 count)>& holdsAll,
                   const std::function<void(size_t table, const PageRow& row)>& row);

// The trees with the root pages `roots` of the file `from` appended behind the last page of `to`,
// page for page with their page numbers moved: their rows and index entries as they are, without
// a rebuild. Both files must have the same page size, reserved bytes, encoding and schema format,
// no auto-vacuum; no connection may change the pages of these trees meanwhile (other pages of
// `from` may be written beside), nor hold `to` open (its file is written and closed beside the
// engine); `to`'s header then counts the new pages. Called again, it appends behind the pages of
// the call before. Returns each root's new page number; nothing when the files do not fit, a page
// does not read as a page of its tree's kind, or a write fails (`to` is as it was then).
std::optional<std::vector<qint64>> appendTrees(const QString& from, const std::vector<qint64>& roots, const QString& to);

}  // namespace db::detail
