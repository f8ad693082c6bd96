#include "ui/pages/sms/sms_cells.h"

#include "core/utils/number_ex.h"

namespace tallora::sms_cells {

namespace {

QString seconds(qint64 ms) { return intEx::toTime(ms, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

QList<ListColumn<SMSExamineLogEntity>> broadcasts() {
  using L = SMSExamineLogEntity;
  return {
      column<L>("创建时间", [](const L& l) -> QString { return seconds(l.cdate.value_or(0)); }),
      column<L>("发送短信条数", [](const L& l) -> QString { return QString::number(l.getRealSmsCount()); }),
      column<L>("短信内容", [](const L& l) -> QString { return l.content.value_or(QString()); }),
      column<L>("发送结果", [](const L& l) -> QString { return l.status.value_or(QString()); }),
      column<L>("审批状态", [](const L& l) -> QString { return l.examineStatus ? enumTitle(*l.examineStatus) : QString(); }),
      // Not reviewed yet: none.
      column<L>("审核时间",
                [](const L& l) -> QString { return l.examineTime.value_or(0) > 0 ? seconds(*l.examineTime) : QString(); }),
      column<L>("备注", [](const L& l) -> QString { return l.remark.value_or(QString()); }),
      column<L>("退还短信条数", [](const L& l) -> QString { return QString::number(l.backSmsCount.value_or(0)); }),
  };
}

}  // namespace tallora::sms_cells
