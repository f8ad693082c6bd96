#pragma once

// "/SmsTemplateMain": the texts the user reuses for SMS, kept only on this PC in the
// preference "sms_template_content_key" (a list of texts in the order added; a template is
// its position). The list is written back after every change. A row's "选择" closes the
// list with the text (a QString) for the page that opened it.

#include <QString>
#include <QStringList>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class SmsTemplatePagePresenter
    : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // The stored texts, in order.
  static QStringList storedTemplates();

  // All rows at once from the preference; the page number is not used.
  void requestData(int page) override;
  void saveSmsTemplate(const QString& text);
  void updateSmsTemplate(int index, const QString& text);
  void deleteSmsTemplate(int index);

 private:
  static void store(const QStringList& texts);
};

class SmsTemplatePage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;

  QString getTitle() override { return QStringLiteral("短信模板"); }
  QWidget* createBuildItem(int index) override;
  void onTapAdd() override;
  void onTapMenu(const ObjectItemEntity& item, int index) override;
  // "查看与编辑": the text read-only with "编辑" and "删除".
  void _showEditBottomSheet(const ObjectItemEntity& item, int index);
  SmsTemplatePagePresenter* presenter() const { return presenterAs<SmsTemplatePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new SmsTemplatePagePresenter(); }
};

}  // namespace tallora
