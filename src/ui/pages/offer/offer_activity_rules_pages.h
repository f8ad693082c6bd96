#pragma once

// The rules of one offer, all in memory until the offer is saved: the rule list
// ("/OfferActivityRulesMain"), the rule editor ("/OfferActivityRulesEdit") and the batch
// editor ("/OfferActivityRulesMultipleEdit"), which makes one rule per chosen service and
// card type.

#include <QList>

#include "core/entity/object_item.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/pages/offer/offer_routes.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/pages/offer/offer_cells.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class TextEditController;

class OfferActivityRulesPresenter
    : public BaseListPagePresenter<ListIMvpView<StoreOfferRuleItemEntity>, StoreOfferRuleItemEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityRulesPresenter(QList<StoreOfferRuleItemEntity> rules) : rules_(std::move(rules)) {}
  // The rules it was given, as a successful answer; nothing is requested.
  void requestData(int page) override;

 private:
  QList<StoreOfferRuleItemEntity> rules_;
};

class OfferActivityRulesMainPage : public BaseMainPageState<StoreOfferRuleItemEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityRulesMainPage(OfferActivityRulesMainRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("优惠规则"); }
  QString getMenuTitle() override;
  EditRoute getEditRoute() override { return OfferActivityRulesEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<StoreOfferRuleItemEntity>> cells_ = list_columns::shown(offer_cells::rules());
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  // The menu "操作菜单": one rule, or a batch.
  void onTapAdd() override;
  void onTapMenu(const StoreOfferRuleItemEntity& item, int index) override;
  void onAddCallback(const StoreOfferRuleItemEntity& item) override;
  void onTapEditCallback(int index, const StoreOfferRuleItemEntity& item) override;
  void onDeleteCallback(int index) override;
  // "保存": closes with the rules shown.
  void _onSave();
  // Appends a batch of rules at once.
  void appendRules(const QList<StoreOfferRuleItemEntity>& rules);

 protected:
  BasePresenter* createPresenter() override;

 private:
  PageMode action_;
  OfferActivityRulesArguments args_;
  // For each row the place of its rule in the opener's list; -1 for a rule added here.
  QList<int> origins_;
};

class OfferActivityRulesEditPage : public BaseUpdateChangeState<StoreOfferRuleItemEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityRulesEditPage(OfferActivityRulesEditRoute route, QWidget* parent = nullptr);

  qint64 serviceId = 0;
  qint64 gradeId = -1;
  qint64 type = 0;

  // Checks the value and closes with the rule.
  void saveOrUpdate();
  QString getActionName() const override { return QStringLiteral("删除"); }
  // "删除": closes with DELETE after the question; nothing is sent.
  void onTapMenu() override;
  void setType(qint64 t);
  void _showServiceDialog();
  void _showGradeDialog();
  TextEditController* valueField() const { return value_; }
  ClickItem* serviceRow() const { return service_; }
  ClickItem* gradeRow() const { return grade_; }

  static QString serviceText(qint64 id);
  static QString gradeText(qint64 id);

 protected:
  BasePresenter* createPresenter() override;
  StoreOfferRuleItemEntity getItem() override { return rule_; }
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override { saveOrUpdate(); }
  QString deleteUrl() const override { return {}; }
  QString recordKind() const override { return QStringLiteral("优惠规则"); }
  void initState() override;

 private:
  QCoro::Task<> askDelete();
  StoreOfferRuleItemEntity rule_;
  TextEditController* value_ = nullptr;
  ClickItem* service_ = nullptr;
  ClickItem* grade_ = nullptr;
  CheckBoxButton* priced_ = nullptr;
};

class OfferActivityRulesMultipleEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit OfferActivityRulesMultipleEditPage(QWidget* parent = nullptr);

  qint64 type = 0;
  QList<ObjectItemEntity> services;
  QList<ObjectItemEntity> grades;

  // Checks the choices and the value and closes with the new rules.
  void saveOrUpdate();
  void setType(qint64 t);
  void _showServiceDialog();
  void _showGradeDialog();
  void setServices(const QList<ObjectItemEntity>& rows);
  void setGrades(const QList<ObjectItemEntity>& rows);
  TextEditController* valueField() const { return value_; }
  ClickItem* serviceRow() const { return service_; }
  ClickItem* gradeRow() const { return grade_; }

  // The rows of the two pickers.
  static QList<ObjectItemEntity> serviceRows();
  static QList<ObjectItemEntity> gradeRows(bool allKinds);

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  void refresh();
  TextEditController* value_ = nullptr;
  ClickItem* service_ = nullptr;
  ClickItem* grade_ = nullptr;
  CheckBoxButton* priced_ = nullptr;
};

}  // namespace tallora
