#pragma once

// "/GroupCardAdd" ("单位集体办卡"): many member cards for one organisation at once, with
// consecutive card numbers from a first one, one card type and, for stored-value and
// discount cards, the same first recharge. The server numbers and creates the cards.

#include <QMap>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "core/enums/card_type.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/form_items.h"

namespace tallora {

class TextEditController;

class GroupCardAddPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // True once the cards were created (a failure shown).
  QCoro::Task<bool> createArray(Json form);
};

class GroupCardAddPage : public BasePage {
  Q_OBJECT
 public:
  explicit GroupCardAddPage(QWidget* parent = nullptr);

  TextEditController* field(const QString& key) const { return fields_.value(key); }
  ClickItem* row(const QString& key) const { return rows_.value(key); }
  qint64 gradeId() const { return gradeId_; }
  qint64 paymentId() const { return paymentId_; }
  bool avoidFours() const { return avoid_; }
  // Whether the money rows are shown (stored-value and discount cards).
  bool moneyShown() const;
  void setGrade(qint64 id, const QString& name, CardType kind);
  void setPayment(qint64 id, const QString& name);
  void flipAvoid();
  // The form of "api/customer/createarray.do"; none with the refusal shown.
  std::optional<Json> buildForm() const;
  void saveOrUpdate();
  void keyCtrlS2SaveData() override { saveOrUpdate(); }

 protected:
  BasePresenter* createPresenter() override { return new GroupCardAddPresenter(); }
  void initState() override;

 private:
  QCoro::Task<> save(Json form);
  void build();
  void redraw();

  QMap<QString, TextEditController*> fields_;
  QMap<QString, QPointer<ClickItem>> rows_;
  QList<QPointer<QWidget>> moneyRows_;
  QString gradeName_ = QStringLiteral("请选择"), paymentName_ = QStringLiteral("请选择");
  qint64 gradeId_ = 0, paymentId_ = 0;
  CardType kind_ = CardType::NORMAL;
  bool avoid_ = false;
  bool saving_ = false;
};

}  // namespace tallora
