#pragma once

// What every seed function of the demo chain works with: the data file, the moment the file
// is made (dates of the demo data are relative to it) and short ways to add rows.

#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/entity/json.h"
#include "lib/context.h"
#include "lib/seed.h"

namespace tallora::standin {

// The demo chain's second store (the first is the signed-in one).
inline constexpr qint64 kSecondStoreId = 3;

class DemoSeed {
 public:
  explicit DemoSeed(StandinContext& ctx);

  StandinContext& ctx;
  // When the data file is made, by the servers' clock.
  const QDateTime made;
  // When the demo store opened: thirty days before the file was made. The creation time of
  // records that have always been there.
  const qint64 openedMs;

  // When something of the demo's past happened: on the day `days` after the day the file is
  // made (negative: before it), at `time` local time. What happened on the day itself lies
  // before the file is made: the times of the day not yet reached are pressed, in their
  // order, into the two hours before (not before the business day's start at 03:00), so that
  // onDay(0, QTime(14, 30)) made at 06:40 falls between 04:40 and 06:40.
  QDateTime onDay(int days, QTime time) const;
  // What is booked ahead (a reservation, overtime): `time` on that day as given, also later
  // than the file is made.
  QDateTime planned(int days, QTime time) const;
  static qint64 ms(const QDateTime& t) { return t.toMSecsSinceEpoch(); }
  // "yyyy-MM-dd HH:mm:ss", the way records with text times keep them.
  static QString text(const QDateTime& t);

  // Adds a row of the demo store; a record without an "id" gets the module's next one.
  // Returns the stored record.
  Json add(const QString& module, Json record);
  // A row an earlier seed added; a missing one is a fault of the seed order and throws.
  Json record(const QString& module, qint64 id) const;
  void option(OptionStore::Scope scope, const char* key, const char* value);
};

}  // namespace tallora::standin
