#include "ui/pages/recharge/recharge_cells.h"

#include "core/utils/number_ex.h"

namespace tallora::recharge_cells {

QList<ListColumn<OnceCardInfoEntity>> onceCardItems(bool onceCard) {
  using I = OnceCardInfoEntity;
  QList<ListColumn<I>> out{
      column<I>("名称", [](const I& i) -> QString { return i.currentServiceName(); }),
      // Uses are kept in tenths.
      column<I>("服务次数", [](const I& i) -> QString { return intEx::toStrWithDigits(i.num.value_or(0), 1); }),
  };
  if (onceCard)
    out << column<I>("服务单价",
                     [](const I& i) -> QString { return i.newPrice ? intEx::toStrWithDigits(i.newPrice->fen(), 2) : QString(); })
        << column<I>("服务总价", [](const I& i) -> QString { return i.findAllPrice(); });
  else
    out << column<I>("有效天数", [](const I& i) -> QString { return QString::number(i.vDuration) + QStringLiteral("天"); });
  return out;
}

}  // namespace tallora::recharge_cells
