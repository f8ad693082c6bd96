#include "ui/pages/reservation/reservation_refuse_main_page.h"

#include <QPointer>

#include "core/endpoints/store_endpoints.h"
#include "core/enums/others.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kTitle = QStringLiteral("拒绝原因");
const QString kHint = QStringLiteral("请填写拒绝原因…");

}  // namespace

void ReservationRefusePresenter::requestData(int page) {
  Q_UNUSED(page);
  const ZELKIOption option = ZELKIOption::RESERVATION_REFUSE_REASION;
  QList<ReservationRefuse> rows;
  for (const QString& text : reservation::refuseReasons(
           StoreOptionUtils::getOptionStringByKey(zelkiOptionKey(option), zelkiOptionDefault(option)))) {
    ReservationRefuse r;
    r.item = text;
    rows << r;
  }
  BaseEntity<ReservationRefuse> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

QCoro::Task<bool> ReservationRefusePresenter::saveRefuseReasonOption(QStringList texts) {
  Json form = Json::object();
  form["option"] = reservation::refuseReasonOption(texts).toStdString();
  auto sending = pageRequest<Json>(endpoints::kStoreSetoption.url(), std::move(form));
  const auto r = co_await sending;
  if (!r) co_return false;
  // The server has it: only the cache changes now.
  auto caching = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::RESERVATION_REFUSE_REASION,
                                                         reservation::encodeReasons(texts));
  co_await caching;
  co_return true;
}

ReservationRefuseMainPage::ReservationRefuseMainPage(ReservationRefuseMainRoute route, QWidget* parent)
    : BaseMainPageState<ReservationRefuse>(parent), mode_(route.action) {}

QStringList ReservationRefuseMainPage::texts() const {
  QStringList out;
  for (int i = 0; i < provider.size(); ++i) out << provider.at(i)->item.value_or(QString());
  return out;
}

QWidget* ReservationRefuseMainPage::createBuildItem(int index) {
  const ReservationRefuse* reason = rowAt(index);
  if (!reason) return new QWidget();
  BaseListItem::Options o;
  o.item = reason;
  o.title = reason->item.value_or(QString());
  o.description = QString();
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void ReservationRefuseMainPage::onTapMenu(const ReservationRefuse& reason, int index) {
  if (picking()) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(reason));
    return;
  }
  NavigatorUtils::goInputTextActionPage(
      this, 2, kTitle, kHint, reason.item.value_or(QString()), [this, index](const QVariant& result) {
        if (!rowAt(index)) return;
        QStringList list = texts();
        if (result.metaType() == QMetaType::fromType<OperationType>()) {
          if (result.value<OperationType>() != OperationType::DELETE) return;
          list.removeAt(index);
          whileOpen(this, onSaveRefuseReasonOption(list, [this, index] {
                      Toast::show(QStringLiteral("删除成功"));
                      onDeleteCallback(index);
                    }));
          return;
        }
        if (result.metaType() != QMetaType::fromType<QString>()) return;
        const QString text = result.toString();
        list[index] = text;
        whileOpen(this, onSaveRefuseReasonOption(list, [this, index, text] {
                    Toast::show(QStringLiteral("修改成功"));
                    ReservationRefuse changed;
                    changed.item = text;
                    onTapEditCallback(index, changed);
                  }));
      });
}

void ReservationRefuseMainPage::onTapAdd() {
  NavigatorUtils::goInputTextActionPage(this, 0, kTitle, kHint, QString(), [this](const QVariant& result) {
    if (result.metaType() != QMetaType::fromType<QString>()) return;
    const QString text = result.toString();
    QStringList list = texts();
    list << text;
    whileOpen(this, onSaveRefuseReasonOption(list, [this, text] {
                Toast::show(QStringLiteral("添加成功"));
                ReservationRefuse added;
                added.item = text;
                if (provider.items) provider.items->append(added);
              }));
  });
}

QCoro::Task<> ReservationRefuseMainPage::onSaveRefuseReasonOption(QStringList reasons, std::function<void()> onDone) {
  ReservationRefusePresenter* p = refusePresenter();
  if (!p) co_return;
  // The option's cache is written after the server's answer, outside the page's waits:
  // `onDone` (the page's own code) runs only for a page still there.
  QPointer<ReservationRefuseMainPage> self(this);
  auto saving = p->saveRefuseReasonOption(std::move(reasons));
  const bool ok = co_await saving;
  if (ok && self && onDone) onDone();
}

}  // namespace tallora
