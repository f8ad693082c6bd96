/*
 * Keeps the user's reusable SMS texts in a stored preference list and mirrors each change into the
 * rows on screen. The page turns taps and returned input into presenter calls; the presenter reads
 * the stored list, changes it, writes it back and then adjusts `items`. Position is the only link
 * between a row and its text, so both lists must keep the same order.
 */
#include "ui/pages/sms/sms_template_page.h"

#include "core/utils/prefs/desk_prefs.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_text.h"

namespace tallora {

namespace {

using pageText::s;

ObjectItemEntity rowOf(const QString& text) { return ObjectItemEntity(std::nullopt, text, QString()); }

}  // namespace

QStringList SmsTemplatePagePresenter::storedTemplates() { return SpUtil::get(Prefs::smsTemplates); }

void SmsTemplatePagePresenter::store(const QStringList& texts) { SpUtil::set(Prefs::smsTemplates, texts); }

void SmsTemplatePagePresenter::requestData(int page) {
  Q_UNUSED(page);
  BaseEntity<ObjectItemEntity> e;
  // The rows go to loadData wrapped as a successful answer, although nothing is requested from a
  // server.
  e.code = 200;
  e.result = s("查询成功");
  QList<ObjectItemEntity> rows;
  for (const QString& t : storedTemplates()) rows << rowOf(t);
  e.items = rows;
  loadData(e);
}

void SmsTemplatePagePresenter::saveSmsTemplate(const QString& text) {
  QStringList texts = storedTemplates();
  texts << text;
  store(texts);
  items.append(rowOf(text));
  Toast::show(s("添加成功"));
}

// The position is checked against the stored list first: with 3 templates, 3 or -1 changes nothing
// and shows no message. `items` is a separate list, so it gets its own check.
void SmsTemplatePagePresenter::updateSmsTemplate(int index, const QString& text) {
  QStringList texts = storedTemplates();
  if (index < 0 || index >= texts.size()) return;
  texts[index] = text;
  store(texts);
  if (index < items.size()) items.replace(index, rowOf(text));
  Toast::show(s("修改成功"));
}

// Removal goes by position, so of two equal texts only the chosen one goes, and later templates
// move up by one.
void SmsTemplatePagePresenter::deleteSmsTemplate(int index) {
  QStringList texts = storedTemplates();
  if (index < 0 || index >= texts.size()) return;
  texts.removeAt(index);
  store(texts);
  if (index < items.size()) items.removeAt(index);
  Toast::show(s("删除成功"));
}

QWidget* SmsTemplatePage::createBuildItem(int index) {
  BaseListItem::Options o;
  o.item = rowAt(index);
  o.description = QString();
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void SmsTemplatePage::onTapAdd() {
  NavigatorUtils::goInputTextActionPage(
      this, 0, s("短信模板"), s("请输入短信模板内容…"), QString(),
      [this](const QVariant& r) {
        if (!presenter() || r.metaType() != QMetaType::fromType<QString>()) return;
        presenter()->saveSmsTemplate(r.toString());
      },
      300);
}

void SmsTemplatePage::onTapMenu(const ObjectItemEntity& item, int index) {
  QList<ObjectItemEntity> menu{ObjectItemEntity(0, s("选择")), ObjectItemEntity(1, s("查看与编辑"))};
  const QString text = item.item.value_or(QString());
  DialogSelectUtils::showListSelectWithItemDialog(this, s("操作菜单"), menu, [this, item, index, text](const ObjectItemEntity& e) {
    if (e.id == 0)
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(text));
    else
      _showEditBottomSheet(item, index);
  });
}

void SmsTemplatePage::_showEditBottomSheet(const ObjectItemEntity& item, int index) {
  NavigatorUtils::goInputTextActionPage(
      this, 2, s("短信模板"), s("请输入短信模板内容…"), item.item.value_or(QString()),
      [this, index](const QVariant& r) {
        if (!presenter()) return;
        // The type of the result decides: DELETE removes the template, another operation changes
        // nothing, and a QString replaces the text.
        if (r.metaType() == QMetaType::fromType<OperationType>()) {
          if (r.value<OperationType>() == OperationType::DELETE) presenter()->deleteSmsTemplate(index);
          return;
        }
        if (r.metaType() == QMetaType::fromType<QString>()) presenter()->updateSmsTemplate(index, r.toString());
      },
      300);
}

}  // namespace tallora
