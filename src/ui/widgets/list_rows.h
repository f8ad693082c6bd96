#pragma once

// The rows of a list page, kept in one place: the page's presenter owns a `ListRows<T>`
// (its `items`), and everything that shows the rows reads that list. Each change of it
// sends one `changed` notification saying what changed (a reset, or rows inserted, updated
// or removed at an index), after the list has changed; the list page base turns it into
// the grid's and the phone list's update. Nothing else keeps a copy of the records.
//
// A presenter changes its rows through the list, each call one notification:
//
//   items.append(row);            // a record the server created, at the end
//   items.replace(index, row);    // a record changed in place
//   items.removeAt(index);        // a record deleted
//   items.reset(rows);            // a new list (loadData does this for a first page)
//
// The results of a page's add and edit pages are applied to the same list by the list page
// base (see BaseMainPageState): an added row is appended, an edited one replaced, a deleted
// one removed.

#include <QList>
#include <QObject>
#include <algorithm>
#include <type_traits>
#include <utility>

#include "core/entity/base_item_entity.h"
#include "core/utils/free_later.h"

namespace tallora {

// What one change did to a list of rows. Indexes are of the list after the change for
// `insert` and `update`, of the list before it for `remove`.
struct RowsChange {
  enum class Kind { reset, insert, update, remove };
  Kind kind = Kind::reset;
  int index = 0;  // first row concerned (0 for a reset)
  int count = 0;  // rows concerned; for a reset, the new number of rows

  bool operator==(const RowsChange&) const = default;
};

// The read side of a list of rows, whatever their record type: what the grid's table
// adapter and the row views need.
class RowList : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual int size() const = 0;
  // The record at `index` (0 <= index < size()).
  virtual const BaseItemEntity& entityAt(int index) const = 0;
  bool isEmpty() const { return size() == 0; }

 Q_SIGNALS:
  // Sent once per change, after the list has changed.
  void changed(const tallora::RowsChange& change);
};

template <class T>
class ListRows final : public RowList {
  static_assert(std::is_base_of_v<BaseItemEntity, T>, "list rows are BaseItemEntity records");

 public:
  using Row = T;
  using RowList::RowList;
  // A long list of rows goes on a worker, as a reset's old rows do.
  ~ListRows() override { freeLater(rows_); }

  // ---- reading ----
  int size() const override { return static_cast<int>(rows_.size()); }
  const T& at(int index) const { return rows_.at(index); }
  const T& operator[](int index) const { return rows_.at(index); }
  const BaseItemEntity& entityAt(int index) const override { return rows_.at(index); }
  // The record at `index`; none outside the rows.
  const T* find(int index) const { return index >= 0 && index < size() ? &rows_.at(index) : nullptr; }
  const QList<T>& list() const { return rows_; }
  typename QList<T>::const_iterator begin() const { return rows_.cbegin(); }
  typename QList<T>::const_iterator end() const { return rows_.cend(); }

  // ---- changing: each call sends one notification; an index outside the rows changes
  // nothing and sends none ----
  // All rows replaced (also by none); a long list of the old ones is freed on a worker.
  void reset(QList<T> rows) {
    QList<T> old = std::exchange(rows_, std::move(rows));
    Q_EMIT changed({RowsChange::Kind::reset, 0, size()});
    freeLater(old);
  }
  void clear() { reset({}); }
  void append(const T& row) { insert(size(), QList<T>{row}); }
  void append(const QList<T>& rows) { insert(size(), rows); }
  void insert(int index, const T& row) { insert(index, QList<T>{row}); }
  // Rows inserted before `index` (size(): at the end). An empty list changes nothing.
  void insert(int index, const QList<T>& rows) {
    if (index < 0 || index > size() || rows.isEmpty()) return;
    for (int i = 0; i < rows.size(); ++i) rows_.insert(index + i, rows.at(i));
    Q_EMIT changed({RowsChange::Kind::insert, index, static_cast<int>(rows.size())});
  }
  void replace(int index, const T& row) {
    if (index < 0 || index >= size()) return;
    rows_[index] = row;
    Q_EMIT changed({RowsChange::Kind::update, index, 1});
  }
  // `count` rows from `index` removed (fewer when the list ends first).
  void removeAt(int index, int count = 1) {
    if (index < 0 || index >= size() || count < 1) return;
    count = std::min(count, size() - index);
    rows_.remove(index, count);
    Q_EMIT changed({RowsChange::Kind::remove, index, count});
  }

 private:
  QList<T> rows_;
};

}  // namespace tallora
