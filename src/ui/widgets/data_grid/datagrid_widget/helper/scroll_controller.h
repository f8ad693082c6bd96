#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

class QScrollBar;

namespace tallora {

// A scroll position that outlives the grid showing it: the data source owns the vertical one
// (it listens to it for paging and jumps it to bring a row into view); the grid attaches it
// to its scroll bar while it shows the source.
class GridScrollController : public QObject {
  Q_OBJECT
 public:
  explicit GridScrollController(QObject* parent = nullptr);

  // Whether a grid shows this position now.
  bool hasClients() const { return bar_ != nullptr; }
  double pixels() const;
  double minScrollExtent() const { return 0; }
  double maxScrollExtent() const;
  bool atEdge() const { return pixels() <= minScrollExtent() || pixels() >= maxScrollExtent(); }
  // How many whole rows the view shows at once (the bar's page over its step, a row's height;
  // at least one, one without a grid): the distance PageUp and PageDown move.
  int rowsPerPage() const;
  // Jumps without animation; clamped to the scroll range.
  void jumpTo(double pixels);

  void attach(QScrollBar* bar);
  void detach(QScrollBar* bar);
  // The grid showing this position laid its rows out (the range may be unchanged).
  void notifyLaidOut() { Q_EMIT laidOut(); }

 Q_SIGNALS:
  void positionChanged();
  void laidOut();

 private:
  QPointer<QScrollBar> bar_;
  QMetaObject::Connection valueConnection_;
  QMetaObject::Connection rangeConnection_;
};

}  // namespace tallora
