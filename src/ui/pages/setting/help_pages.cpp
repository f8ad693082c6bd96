/*
 * Shows the instructions document held in GlobalInfo::useInstructions and, in editing mode,
 * changes it and writes it out as JSON. The main page draws its rows from that session document,
 * so an edit alters the document in place and rebuild then redraws the rows. A topic has two
 * positions, one among the shown rows and one in the session's list, and matches_ maps the first
 * to the second during a search. The topic editor works on its own copy and hands back a topic or
 * a delete request, which onEditorResult applies.
 */
#include "ui/pages/setting/help_pages.h"

#include <QDateTime>
#include <QUrl>
#include <QVBoxLayout>

#include "core/entity/page_arguments.h"
#include "core/enums/enum_traits.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/net/dio_utils.h"
#include "core/utils/output_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The sections in their order, with the title shown when the document gives none.
struct SectionRow {
  const char* fallback;
  // Gives a pointer into the document, or null when the document lacks the section. It is good
  // until the document is replaced.
  UseInstructionsSection* (*of)(UseInstructionsEntity&);
};
// A section's code is its index here. rebuild counts to a literal 4, so a new entry needs that
// bound raised as well.
const SectionRow kSections[] = {
    {"QuorvathTallora特色", [](UseInstructionsEntity& d) -> UseInstructionsSection* { return d.characteristic.get(); }},
    {"角色划分", [](UseInstructionsEntity& d) -> UseInstructionsSection* { return d.role.get(); }},
    {"会员和非会员", [](UseInstructionsEntity& d) -> UseInstructionsSection* { return d.customer.get(); }},
    {"联系方式", [](UseInstructionsEntity& d) -> UseInstructionsSection* { return d.contact.get(); }},
};

// The code isn't checked; it must be an index of kSections.
QString sectionTitle(int code, const UseInstructionsSection& s) {
  return s.title.value_or(QString::fromUtf8(kSections[code].fallback));
}

}  // namespace

// ---- the help page ----

UseInstructionsMainPage::UseInstructionsMainPage(QWidget* parent) : FormHostPage(parent) {
  setObjectName(QStringLiteral("UseInstructionsMainPage"));
}

BasePresenter* UseInstructionsMainPage::createPresenter() { return new BasePagePresenter(); }

// Null when the document, its functions group or the group's list is absent. The pointer leads
// into the session's document and allows changes, so callers fetch it anew rather than keep it
// across a refresh.
QList<UseInstructionsFunctionsItem>* UseInstructionsMainPage::sessionTopics() const {
  auto& doc = GlobalInfo::useInstructions;
  if (!doc || !doc->functions || !doc->functions->item) return nullptr;
  return &*doc->functions->item;
}

// Maps shown positions to session indexes: a search matching topics 1 and 4 gives {1, 4}, so shown
// row 1 is topic 4. Outside a search the two are equal.
QList<int> UseInstructionsMainPage::shownTopics() const {
  if (searching_) return matches_;
  QList<int> all;
  if (const auto* topics = sessionTopics())
    for (int i = 0; i < topics->size(); ++i) all << i;
  return all;
}

void UseInstructionsMainPage::initState() {
  FormHostPage::initState();
  // The mode decides the title bar's action, the button at the bottom and what a tap on a row
  // does.
  editing_ = SpUtil::get(Prefs::editUseInstructions);
  MyAppBar::Options bo;
  bo.title = QStringLiteral("使用说明");
  bo.actionName = editing_ ? QStringLiteral("添加功能") : QStringLiteral("检查更新");
  bo.onPressed = [this] {
    if (editing_) addTopic();
    else whileOpen(this, refreshData());
  };
  search_ = new TextEditController(QStringLiteral("search"), QStringLiteral("搜索"),
                                   {.hintText = QStringLiteral("搜索：请输入说明名称关键字"), .maxLength = 50,
                                    .textAlign = Qt::AlignLeft},
                                   this);
  connect(search_->textController(), &TextEditingController::changed, this, [this] {
    // A notification that leaves the text unchanged is dropped, so the rows aren't rebuilt for
    // nothing.
    if (search_->getText() != searchText_) search(search_->getText());
  });
  auto* rowsHost = new QWidget();
  rowsColumn_ = new QVBoxLayout(rowsHost);
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(0);
  QWidget* bottom = nullptr;
  if (editing_) {
    auto* make = new MyButton(QStringLiteral("生成文档"));
    make->setOnPressed([this] {
      whileOpen(this, generateDocument());
    });
    bottom = make;
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({new TextFieldItem(search_), rowsHost}, QMargins(), Qt::AlignLeft, bottom), so));
  // Comes last because rebuild does nothing until rowsColumn_ exists.
  initData();
}

void UseInstructionsMainPage::initData() {
  // The matches go together with the flag: outside a search matches_ is empty, which
  // applyTopicChoice can rely on.
  searching_ = false;
  matches_.clear();
  rebuild();
}

void UseInstructionsMainPage::search(const QString& text) {
  searchText_ = text;
  if (text.isEmpty()) {
    initData();
    return;
  }
  searching_ = true;
  matches_.clear();
  // Stores indexes, not copies, so edits made from the results reach the document. The comparison
  // is case-sensitive, and a topic without a title doesn't match.
  if (const auto* topics = sessionTopics())
    for (int i = 0; i < topics->size(); ++i)
      if ((*topics)[i].title && (*topics)[i].title->contains(text)) matches_ << i;
  rebuild();
}

void UseInstructionsMainPage::rebuild() {
  if (!rowsColumn_) return;
  while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
    // takeAt hands over the layout item but doesn't delete its widget. The widget goes by
    // deleteLater because a rebuild can start from a tap on that very row, whose handler must
    // finish first.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // Cleared along with the widgets, so that rows() hands out no pointer to a discarded row.
  rows_.clear();
  const auto add = [this](const QString& title, std::function<void()> onTap) {
    auto* row = new ClickItem(title, QString(), std::move(onTap));
    rowsColumn_->addWidget(row);
    rows_.append({title, row});
  };
  auto& doc = GlobalInfo::useInstructions;
  if (!searching_ && doc) {
    for (int code = 0; code < 4; ++code)
      if (UseInstructionsSection* s = kSections[code].of(*doc))
        add(sectionTitle(code, *s), [this, code] {
          openSection(code);
        });
  }
  // A search shows its own group, without a title; outside one the document's.
  const bool group = searching_ || (doc && doc->functions);
  if (group) {
    // Outside a search, group is true just when the document has its functions, so the dereference
    // is sound; during a search the first test keeps it from being reached.
    const QString header = !searching_ && doc->functions->title ? *doc->functions->title : QStringLiteral("详细功能");
    // The header is a row without an action, but it counts in rows_: with two sections shown, the
    // header is entry 2 and the first topic entry 3.
    add(header, {});
    const QList<int> shown = shownTopics();
    const auto* topics = sessionTopics();
    // Each row captures its shown position, and tapTopic translates that into a session index when
    // tapped.
    for (int i = 0; i < shown.size() && topics; ++i)
      add((*topics)[shown[i]].title.value_or(QString()), [this, i] {
        tapTopic(i);
      });
  }
}

QStringList UseInstructionsMainPage::rowTitles() const {
  QStringList out;
  for (const auto& r : rows_) out << r.first;
  return out;
}

QList<ClickItem*> UseInstructionsMainPage::rows() const {
  QList<ClickItem*> out;
  for (const auto& r : rows_) out << r.second;
  return out;
}

QCoro::Task<> UseInstructionsMainPage::refreshData() {
  QPointer<UseInstructionsMainPage> self(this);
  showProgress();
  // The time keeps caches from answering.
  const QString url = CommonService::useInstructionsUrl() + QStringLiteral("?time=") +
                      QString::number(QDateTime::currentMSecsSinceEpoch());
  // Both are filled by the request's callbacks and read after the wait: fetched by a parsed
  // document, refused by an error message.
  std::optional<UseInstructionsEntity> fetched;
  QString refused;
  auto fetching = DioUtils::normalRequest(
      url, [&fetched](const Json& document) { fetched = UseInstructionsEntity::fromJson(document); }, nullptr,
      [&refused](auto, const QString& message) { refused = message; });
  const std::optional<NetError> failed = co_await fetching;
  if (!self) co_return;
  self->closeProgress();
  // Whatever went wrong (the transfer, an answer that is no document) is said, and the
  // document shown stays.
  if (failed && failed->code != 1007) Toast::show(failed->message);
  else if (!refused.isEmpty()) Toast::show(refused);
  if (!fetched) co_return;
  GlobalInfo::useInstructions = std::move(fetched);
  // The indexes in matches_ belong to the former document, so the current search is run again on
  // the new one. An empty text goes through initData and shows everything.
  self->search(self->searchText_);
}

void UseInstructionsMainPage::openSection(int code) {
  auto& doc = GlobalInfo::useInstructions;
  if (!doc) return;
  UseInstructionsSection* s = kSections[code].of(*doc);
  if (!s) return;
  const QString title = sectionTitle(code, *s);
  if (!editing_) {
    NavigatorUtils::goContentPage(this, title, s->text.value_or(QString()), 3.0);
    return;
  }
  NavigatorUtils::goInputTextPage(
      this, title, QStringLiteral("请输入") + title, s->text.value_or(QString()),
      [this, code](const QVariant& r) {
        // A result that isn't a string, as when the page is left without one, changes nothing. The
        // section is looked up again because the document may have been replaced while the input
        // page was open. No rebuild follows, since the row shows the title and not the text.
        if (r.metaType() != QMetaType::fromType<QString>() || !GlobalInfo::useInstructions) return;
        if (UseInstructionsSection* sec = kSections[code].of(*GlobalInfo::useInstructions)) sec->text = r.toString();
      },
      10000);
}

// Takes a shown position. Of three topics outside a search, the first gets 下移, 编辑 and 删除, the
// middle one also 上移. Moves are left out during a search, where neighbouring rows needn't be
// neighbours in the document. The ids 0 to 3 are the values applyTopicChoice switches on.
QList<ObjectItemEntity> UseInstructionsMainPage::topicMenu(int index) const {
  QList<ObjectItemEntity> out;
  const int count = static_cast<int>(shownTopics().size());
  if (index < 0 || index >= count) return out;
  if (!searching_ && index > 0) out << ObjectItemEntity(0, QStringLiteral("上移"));
  if (!searching_ && index < count - 1) out << ObjectItemEntity(1, QStringLiteral("下移"));
  out << ObjectItemEntity(2, QStringLiteral("编辑")) << ObjectItemEntity(3, QStringLiteral("删除"));
  return out;
}

void UseInstructionsMainPage::tapTopic(int shownIndex) {
  const QList<int> shown = shownTopics();
  const auto* topics = sessionTopics();
  // The bounds are tested again, as the list may have changed since the row was built.
  if (!topics || shownIndex < 0 || shownIndex >= shown.size()) return;
  const UseInstructionsFunctionsItem& topic = (*topics)[shown[shownIndex]];
  if (!editing_) {
    NavigatorUtils::goContentPage(this, topic.title.value_or(QString()), topic.text.value_or(QString()), 3.0);
    return;
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作"), topicMenu(shownIndex),
                                                  [this, shownIndex](const ObjectItemEntity& row) {
                                                    if (row.id) applyTopicChoice(shownIndex, int(*row.id));
                                                  });
}

// Checks the position and the moves once more instead of trusting the menu, which was built before
// the choice was made. With matches {1, 4}, index 1 acts on session topic 4.
void UseInstructionsMainPage::applyTopicChoice(int index, int value) {
  auto* topics = sessionTopics();
  const QList<int> shown = shownTopics();
  if (!topics || index < 0 || index >= shown.size()) return;
  const int at = shown[index];
  switch (value) {
    case 0:
      if (!searching_ && at > 0) topics->move(at, at - 1);
      break;
    case 1:
      if (!searching_ && at < topics->size() - 1) topics->move(at, at + 1);
      break;
    // Nothing has changed yet, so there is no rebuild; onEditorResult does it when the editor
    // returns.
    case 2: openTopicEditor(at); return;
    case 3: {
      // Exactly that topic: others may share its id (or have none).
      topics->removeAt(at);
      // Later topics move down by one, so the remaining matches must follow: deleting topic 4
      // turns {1, 4, 6} into {1, 5}.
      matches_.removeAll(at);
      for (int& m : matches_)
        if (m > at) --m;
      break;
    }
    default: return;
  }
  rebuild();
}

void UseInstructionsMainPage::addTopic() { openTopicEditor(std::nullopt); }

// Without an index the editor opens empty to add a topic; with one it gets a copy of that topic,
// so the document is unchanged until a result comes back.
void UseInstructionsMainPage::openTopicEditor(std::optional<int> sessionIndex) {
  const auto* topics = sessionTopics();
  UseInstructionEditRoute route{.action = sessionIndex ? PageMode::kEditing : PageMode::kAdd};
  if (sessionIndex && topics && *sessionIndex < topics->size()) route.topic = (*topics)[*sessionIndex];
  pushRouteResult(this, route, [this, sessionIndex](const QVariant& r) { onEditorResult(sessionIndex, r); });
}

void UseInstructionsMainPage::onEditorResult(std::optional<int> sessionIndex, const QVariant& result) {
  auto* topics = sessionTopics();
  // The type of the result tells the cases apart: an OperationType asks for a deletion, a topic is
  // saved, and anything else, such as a plain return, is ignored.
  if (result.metaType() == QMetaType::fromType<OperationType>()) {
    if (result.value<OperationType>() == OperationType::DELETE && sessionIndex && topics &&
        *sessionIndex < topics->size()) {
      // applyTopicChoice expects a shown position, so the session index is mapped back. It is -1
      // when the topic isn't among the shown ones, and nothing is deleted then.
      const int shown = static_cast<int>(shownTopics().indexOf(*sessionIndex));
      if (shown >= 0) applyTopicChoice(shown, 3);
    }
    return;
  }
  if (result.metaType() != QMetaType::fromType<UseInstructionsFunctionsItem>()) return;
  const auto topic = result.value<UseInstructionsFunctionsItem>();
  if (!topics) return;  // no document: a new topic has no list to go into
  if (!sessionIndex) {
    topics->append(topic);
    // A topic added during a search joins the matches whatever its title, so it is visible at
    // once.
    if (searching_) matches_ << static_cast<int>(topics->size() - 1);
  } else if (*sessionIndex < topics->size()) {
    (*topics)[*sessionIndex] = topic;
  }
  rebuild();
}

QByteArray UseInstructionsMainPage::documentBytes() {
  if (!GlobalInfo::useInstructions) return {};
  // Serialises the session's document with the edits made so far; without a document the bytes are
  // empty.
  return GlobalInfo::useInstructions->toString().toUtf8();
}

QCoro::Task<> UseInstructionsMainPage::generateDocument() {
  QPointer<UseInstructionsMainPage> self(this);
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("提示"), QStringLiteral("是否生成文档？"));
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  // Into the Downloads folder, replacing an earlier file of that name.
  auto saving = OutputUtil::save(StandardFolders::instance().downloads(), QStringLiteral("use_instructions"),
                                 documentBytes(), QStringLiteral(".json"));
  const SavedFile saved = co_await saving;
  if (!self) co_return;
  if (!saved.ok()) {
    Toast::show(saved.error);
    co_return;
  }
  auto opening = Utils::showConfirmDialogAwait(self, QStringLiteral("温馨提示"), QStringLiteral("文档生成成功，是否打开？"));
  const bool open = co_await opening;
  // Uses just the saved path, so a page closed during the question does no harm.
  if (open) UrlLauncher::instance().openUrl(QUrl::fromLocalFile(saved.path).toString());
}

// ---- the topic editor ----

UseInstructionsEditPage::UseInstructionsEditPage(UseInstructionEditRoute route, QWidget* parent)
    : FormHostPage(parent), action_(route.action), topic_(std::move(route.topic)) {
  setObjectName(QStringLiteral("UseInstructionsEditPage"));
}

BasePresenter* UseInstructionsEditPage::createPresenter() { return new BasePagePresenter(); }

void UseInstructionsEditPage::initState() {
  FormHostPage::initState();
  // The topic's id is looked up as the name of a Functions value; saveOrUpdate writes that name
  // back.
  type_ = functionsFindByName(topic_.id.value_or(QString()));
  title_ = new TextEditController(QStringLiteral("title"), QStringLiteral("标题"),
                                  {.hintText = QStringLiteral("请输入标题"), .maxLength = 20,
                                   .text = topic_.title.value_or(QString())},
                                  this);
  content_ = new TextEditController(QStringLiteral("content"), QStringLiteral("说明"),
                                    {.hintText = QStringLiteral("请输入说明信息"), .maxLength = 10000, .maxLines = 5,
                                     .text = topic_.text.value_or(QString())},
                                    this);
  typeRow_ = new ClickItem(QStringLiteral("类型"), QString(), [this] {
    selectType();
  });
  // Called after typeRow_ is created, so that the row shows the starting type.
  chooseType(type_);
  auto* done = new MyButton(QStringLiteral("完成"));
  done->setOnPressed([this] {
    saveOrUpdate();
  });
  MyAppBar::Options bo;
  bo.title = title();
  // A topic being added isn't in the document yet, so the delete action is offered just for an
  // existing one.
  if (action_ == PageMode::kEditing) {
    bo.actionName = QStringLiteral("删除");
    bo.onPressed = [this] {
      deleteTopic();
    };
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(
      new MyScrollView({new TextFieldItem(title_), new TextFieldItem(content_), typeRow_}, QMargins(), Qt::AlignLeft, done),
      so));
}

void UseInstructionsEditPage::chooseType(std::optional<Functions> function) {
  type_ = function;
  // Without a function the row reads "暂无".
  if (typeRow_) typeRow_->setContent(type_ ? functionTitle(*type_) : QStringLiteral("暂无"));
}

void UseInstructionsEditPage::selectType() {
  QList<ObjectItemEntity> items;
  const auto all = enumValues<Functions>();
  // A row's id is the function's place in enumValues, which the callback uses to find it again.
  // There is no row for having no type.
  for (int i = 0; i < static_cast<int>(all.size()); ++i) items << ObjectItemEntity(i, functionTitle(all[i]));
  ListSelectWithItemOptions o;
  o.search = true;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("选择类型"), items,
      [this](const ObjectItemEntity& row) {
        const auto all = enumValues<Functions>();
        // The id is checked against the bounds before it is used as an index.
        if (row.id && *row.id >= 0 && *row.id < static_cast<qint64>(all.size())) chooseType(all[*row.id]);
      },
      o);
}

void UseInstructionsEditPage::saveOrUpdate() {
  const QString title = title_->getText();
  const QString content = content_->getText();
  // The fields are checked one after the other, so one message appears at a time and the page
  // stays open.
  if (title.isEmpty()) {
    Toast::show(QStringLiteral("请输入标题"));
    return;
  }
  if (content.isEmpty()) {
    Toast::show(QStringLiteral("请输入说明信息"));
    return;
  }
  // Without a chosen type the id is stored as an empty string.
  topic_.id = type_ ? enumNameQ(*type_) : QString();
  topic_.title = title;
  topic_.text = content;
  // Hands back the edited copy; the session's list is changed by onEditorResult.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(topic_));
}

void UseInstructionsEditPage::deleteTopic() {
  // Sends the operation instead of a topic, so unsaved changes to the fields are dropped with the
  // page.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
