#include "ui/pages/base/base_search_page.h"

#include "ui/framework/base_presenter.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/global/global_info.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/utils.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- SearchMap ----

void SearchMap::insert(const QString& key, ObjectItemEntity row) {
  if (ObjectItemEntity* r = find(key)) {
    *r = std::move(row);
    return;
  }
  rows_.append({key, std::move(row)});
}

bool SearchMap::contains(const QString& key) const { return find(key) != nullptr; }

ObjectItemEntity* SearchMap::find(const QString& key) {
  for (auto& e : rows_)
    if (e.first == key) return &e.second;
  return nullptr;
}

const ObjectItemEntity* SearchMap::find(const QString& key) const {
  for (const auto& e : rows_)
    if (e.first == key) return &e.second;
  return nullptr;
}

QStringList SearchMap::keys() const {
  QStringList out;
  for (const auto& e : rows_) out << e.first;
  return out;
}

bool SearchMap::set(const QString& key, const QString& description, std::any value) {
  ObjectItemEntity* r = find(key);
  if (!r) return false;
  r->description = description;
  r->entity = std::move(value);
  return true;
}

// ---- SearchConditions ----

namespace {
const QString kDateKey = QStringLiteral("cdate");
}  // namespace

SearchConditions::SearchConditions(QWidget* page, SearchMap* map, std::function<void()> onConfirmSearch,
                                   SearchExport exporting)
    : page_(page), map_(map), onConfirmSearch_(std::move(onConfirmSearch)), exporting_(std::move(exporting)) {}

QString SearchConditions::keyOfKind(qint64 kind) {
  switch (kind) {
    case 0: return kDateKey;
    case 1: return QStringLiteral("remark");
    case 2: return QStringLiteral("store");
    case 3: return QStringLiteral("rankType");
    case 4: return QStringLiteral("balanceType");
    case 5: return QStringLiteral("supplyType");
    case 6: return QStringLiteral("employeeId");
    case 7: return QStringLiteral("attendanceType");
    case 8: return QStringLiteral("searchWay");
    case 9: return QStringLiteral("gradeId");
    case 10: return QStringLiteral("type");
    default: return QString();
  }
}

void SearchConditions::onDataSearch(int callbackType, int dateType, const QString& title, const QStringList& listed) {
  showConditions(title, listed, [this, callbackType, dateType](const QString& key, qint64 kind,
                                                                std::function<void()> refresh) {
    openPicker(key, kind, callbackType, dateType, std::move(refresh));
  });
}

void SearchConditions::onOwnConditions(const QString& title, const QStringList& keys, Picker picker) {
  QPointer<QWidget> page = page_;
  SearchConditions* self = this;  // alive while the page is
  showConditions(title, keys, [self, page, picker](const QString& key, qint64, std::function<void()> refresh) {
    picker(key, [self, page, key, refresh](const QString& text, std::any value) {
      if (!page) return;
      self->map_->set(key, text, std::move(value));
      refresh();
    });
  });
}

void SearchConditions::showConditions(const QString& title, const QStringList& listed, Open open) {
  if (!page_) return;
  QList<ObjectItemEntity> rows;
  QStringList keys;
  for (const QString& key : listed.isEmpty() ? map_->keys() : listed) {
    if (key == kDateKey || !map_->contains(key)) continue;
    keys << key;
    rows.append(*map_->find(key));
  }
  if (rows.isEmpty()) return;
  auto dialogKey = std::make_shared<ListSelectDialogKey>();
  QPointer<QWidget> page = page_;
  SearchConditions* self = this;  // alive while the page is
  // Shows the map's current choices in the open dialog.
  auto refresh = [dialogKey, keys, self, page] {
    if (!page || !dialogKey->dialog) return;
    const QList<ObjectItemEntity*> shown = dialogKey->dialog->items();
    for (int i = 0; i < shown.size() && i < keys.size(); ++i)
      if (const ObjectItemEntity* r = self->map_->find(keys[i])) *shown[i] = *r;
    dialogKey->dialog->rebuild();
  };
  ListSelectWithItemOptions o;
  o.search = false;
  o.needBack = false;
  o.key = dialogKey;
  auto close = [dialogKey] {
    if (dialogKey->dialog) closeDialogOf(dialogKey->dialog);
  };
  o.confirmPressed = [close, self, page] {
    close();
    if (page && self->onConfirmSearch_) self->onConfirmSearch_();
  };
  DialogSelectUtils::showListSelectWithItemDialog(
      page_, title, rows,
      [self, page, keys, open, refresh, close](const ObjectItemEntity& row) {
        if (!page || !row.id) return;
        if (*row.id == kExportKind) {
          self->askExport(close);
          return;
        }
        // The row's own key: a page may list a kind under a key of its own.
        QString key = keyOfKind(*row.id);
        for (const QString& k : keys)
          if (const ObjectItemEntity* r = self->map_->find(k); r && r->id == row.id) key = k;
        open(key, *row.id, refresh);
      },
      std::move(o));
}

void SearchConditions::openPicker(const QString& key, qint64 kind, int callbackType, int dateType,
                                  std::function<void()> refresh) {
  QPointer<QWidget> page = page_;
  SearchConditions* self = this;
  // Writes a choice into the row of the kind's key and shows it.
  auto write = [self, page, key, refresh](const QString& text, std::any value) {
    if (!page) return;
    self->map_->set(key, text, std::move(value));
    refresh();
  };
  auto rowWrite = [write](const ObjectItemEntity& row) {
    std::any value = row.entity;
    if (auto code = payloadAs<qint64>(row.entity)) value = *code;
    write(row.item.value_or(QString()), std::move(value));
  };
  switch (kind) {
    case 0:
      onSearchTime(callbackType, dateType, false, true);
      return;
    case 1:
      DateSearchDialog::showRemarkDialog(page_, [write](const QString& text, const DateSearchDialog::RemarkValue& v) {
        if (const auto* code = std::get_if<qint64>(&v))
          write(text, *code);
        else
          write(text, std::get<QString>(v));
      });
      return;
    case 2: {
      if (!map_->contains(key)) return;
      QList<ObjectItemEntity> rows;
      for (const Store& s : GlobalInfo::stores) {
        ObjectItemEntity r(s.id, s.shopName);
        r.entity = s.id.value_or(0);
        rows.append(std::move(r));
      }
      ObjectItemEntity all(0, QStringLiteral("全部"));
      all.entity = qint64(0);
      rows.append(std::move(all));
      DialogSelectUtils::showListSelectWithItemDialog(page_, QStringLiteral("操作店铺"), rows, rowWrite);
      return;
    }
    case 3:
      DateSearchDialog::showRanks(page_, rowWrite);
      return;
    case 4:
      DateSearchDialog::showBalanceTypeDialog(page_, [write](const QString&, const QString& text, qint64 code) {
        write(text, code);
      });
      return;
    case 5:
      // The dialog's rows read "会员消费记录", "现金消费记录", ….
      DialogSelectUtils::showConsumePaymentSelectDialog(page_, rowWrite, QStringLiteral("消费"));
      return;
    case 6:
      DateSearchDialog::showEmployees(page_, rowWrite, true);
      return;
    case 7:
      DateSearchDialog::showAttendanceType(page_, rowWrite);
      return;
    case 8:
      DateSearchDialog::showSearchWay(page_, rowWrite);
      return;
    case 9:
      DialogSelectUtils::showGradeSelectDialog(
          page_,
          [write](std::optional<CustomerGradeEntity> g) {
            if (g)
              write(g->name.value_or(QString()), g->id.value_or(0));
            else
              write(QStringLiteral("所有卡"), qint64(0));
          },
          true);
      return;
    case 10:
      DateSearchDialog::showCasesType(page_, rowWrite);
      return;
    default:
      return;
  }
}

void SearchConditions::askExport(std::function<void()> closeConditions) {
  if (!page_ || !exporting_.run) return;
  // One row is no data: it is the totals row of the lists that have one.
  if ((exporting_.shownRows ? exporting_.shownRows() : 0) <= 1) {
    Toast::show(QStringLiteral("暂无数据"));
    return;
  }
  QPointer<QWidget> page = page_;
  SearchConditions* self = this;
  Utils::showConfirmDialog(page_, QStringLiteral("温馨提示"), QStringLiteral("确定要导出当前数据吗？"),
                           [self, page, closeConditions = std::move(closeConditions)] {
                             if (!page) return;
                             closeConditions();
                             self->exporting_.run();
                           });
}

void SearchConditions::onSearchTime(int callbackType, int dateType, bool showAll, bool withSday) {
  if (!page_) return;
  QPointer<QWidget> page = page_;
  SearchConditions* self = this;
  // The menu has closed itself: the period goes into "cdate" and the search runs at once.
  auto callback = [self, page](const QString& label, const DateSearchDialog::DateValue& value) {
    if (!page) return;
    std::any v;
    if (const auto* text = std::get_if<QString>(&value))
      v = *text;
    else
      v = std::get<QList<qint64>>(value);
    self->map_->set(kDateKey, label, std::move(v));
    if (self->onConfirmSearch_) self->onConfirmSearch_();
  };
  if (dateType == 1) {
    DateSearchDialog::showOnlyMonth(page_, callback, withSday);
  } else if (dateType == 2) {
    DateSearchDialog::showMonthSearchDialog(page_, callback, callbackType, withSday, !showAll);
  } else {
    DateSearchDialog::SearchOptions o;
    o.callbackType = callbackType;
    o.withSday = true;
    o.showAll = showAll;
    o.otherCallback = [](const ObjectItemEntity&) {};
    DateSearchDialog::showSearchDialog(page_, callback, o);
  }
}

}  // namespace tallora
