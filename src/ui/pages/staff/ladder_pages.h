#pragma once

// The ladders of a title's commission rules. A ladder pays by count: steps "次数大于 N"
// with an amount each, in the order they were entered, and a `LadderMode`.
//
// - LadderDeductPerserviceRoute (`per` "1": one service's ladder of the ladder-per-service
//   scheme, with the services counted together with it; `per` "0": the single ladder of the
//   all-clocks scheme). Step "0" holds the base amount and is not listed.
// - AllServiceLadderDeductEditRoute: the appointment-clock ladder over all services, with
//   its switch; "0" is a step like any other.
// - AddPerladderRoute: one step, added (action 2, the steps map as argument) or changed or
//   deleted (action 1, {"key", "value"}).
//
// A step change reaches the ladder at once, so a ladder the rules already held keeps it when
// its page is left by back; the rest reaches the rules on "保存".

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_page.h"
#include "ui/pages/staff/deduct_rules_page.h"
#include "ui/pages/staff/staff_routes.h"

namespace tallora {

class ClickItem;

// How a ladder pays: each band of counts at its own step's amount, or every count at the
// amount of the highest step reached (the ladder's "aggressive").
enum class LadderMode { eachBand, highestReached };

// What the two ladder pages share: the ladder, its mode, its step rows and the step page.
class LadderRulesPage : public DeductRulesPage {
  Q_OBJECT
 public:
  LadderRulesPage(PageMode action, DeductRules rules, QString per, bool pointsLadder, QWidget* parent = nullptr);

  LadderEntity ladder;  // the page's ladder
  LadderMode mode = LadderMode::eachBand;

  // The step page's answer for the step row `threshold`: DELETE, or the {"key", "value"}
  // it was saved with.
  void applyStepResult(const QString& threshold, const QVariant& result);
  // The step page's answer to "add": the steps map with the new step.
  void applyAddedStep(const QVariant& result);
  // The steps map (made when missing).
  Json& steps();

 protected:
  // A ladder the rules hold: the page's step changes go there at once.
  virtual void writeSteps() {}
  void takeMode(const LadderEntity& l) {
    mode = l.aggressive.value_or(true) ? LadderMode::highestReached : LadderMode::eachBand;
  }
  void modeRow(KeyedRows& rows);
  void stepRows(KeyedRows& rows, bool withBase);
  void addStepRow(KeyedRows& rows, const QString& title);

  const QString per_;
  const bool pointsLadder_;

 private:
  void openStep(const QString& threshold);
  void openAddStep();
  AddPerladderRoute stepRoute(int action) const;
};

class LadderDeductPerServiceEditPage : public LadderRulesPage {
  Q_OBJECT
 public:
  explicit LadderDeductPerServiceEditPage(LadderDeductPerserviceRoute route, QWidget* parent = nullptr);

  QString baseText;  // the base amount as typed
  // Copies of the store's services; `checked` marks those counted together with this one.
  QList<ServiceItemEntity> services;
  bool listOpen = false;

  void save() override;
  void setBaseText(const QString& text);
  void setChecked(qint64 serviceId, bool on);
  TextEditController* countField(qint64 serviceId) const;
  bool showsServices() const;

 protected:
  void initState() override;
  QString pageTitle() const override;
  void buildRows(KeyedRows& rows) override;
  void writeSteps() override;

 private:
  bool perService() const { return per_ == QLatin1String("1"); }
  bool pooled() const;
  void inputBase();

  QString serviceId_;
  QString serviceName_;
  bool owned_ = false;  // the rules hold the ladder
};

class AllServiceLadderDeductEditPage : public LadderRulesPage {
  Q_OBJECT
 public:
  explicit AllServiceLadderDeductEditPage(AllServiceLadderDeductEditRoute route, QWidget* parent = nullptr);

  bool enabledLadder = false;

  void save() override;

 protected:
  void initState() override;
  QString pageTitle() const override;
  void buildRows(KeyedRows& rows) override;
  void writeSteps() override;
};

class AddLadderPage : public BasePage {
  Q_OBJECT
 public:
  explicit AddLadderPage(AddPerladderRoute route, QWidget* parent = nullptr);

  std::optional<QString> threshold;
  TextEditController* amountField() const { return amount_; }
  ClickItem* thresholdRow() const { return thresholdRow_; }

  // A typed threshold: as the number it reads ("05" is 5).
  void setThreshold(const QString& typed);
  void onTapInputTimes();
  void save();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  QString thresholdText() const;

  int action_;
  QString per_;
  bool pointsLadder_;
  QVariantMap args_;
  double amount0_ = 0;
  TextEditController* amount_ = nullptr;
  ClickItem* thresholdRow_ = nullptr;
};

}  // namespace tallora
