#pragma once

// The help document: "/useInstruction" ("使用说明") shows the session's document, searches
// its function topics by title and fetches it again ("检查更新"). In the editors' mode
// (preference "edit_use_instructions", switched by a hidden command) the sections and topics
// are edited in the session's document itself, topics through "/useInstructionEdit", and
// "生成文档" writes the document as "use_instructions.json" to the Downloads folder. The
// document's texts are shown as plain text.

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/use_instructions_entity.h"
#include "core/enums/functions.h"
#include "ui/pages/base/form_host_page.h"
#include "ui/pages/setting/setting_routes.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;
class TextEditController;

class UseInstructionsMainPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit UseInstructionsMainPage(QWidget* parent = nullptr);

  bool editing() const { return editing_; }
  bool searching() const { return searching_; }
  // The rows shown, top to bottom: the sections, the group header, the topics.
  QStringList rowTitles() const;
  QList<ClickItem*> rows() const;
  TextEditController* searchField() const { return search_; }

  // An empty text shows the whole document again; any other the topics whose title holds it.
  void search(const QString& text);
  // Fetches the document again; a failure keeps the one shown.
  QCoro::Task<> refreshData();
  // The menu of the shown topic at `index` in the editors' mode, and a choice made there
  // (0 up, 1 down, 2 edit, 3 delete).
  QList<ObjectItemEntity> topicMenu(int index) const;
  void applyTopicChoice(int index, int value);
  // Opens the editor for a new topic.
  void addTopic();
  // "生成文档": asks, writes the file, offers to open it.
  QCoro::Task<> generateDocument();
  // The file's text: the session's document (empty without one).
  static QByteArray documentBytes();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QList<UseInstructionsFunctionsItem>* sessionTopics() const;
  // The session index of each shown topic.
  QList<int> shownTopics() const;
  void initData();
  void rebuild();
  void openSection(int code);
  void tapTopic(int shownIndex);
  void openTopicEditor(std::optional<int> sessionIndex);
  void onEditorResult(std::optional<int> sessionIndex, const QVariant& result);

  bool editing_ = false;
  bool searching_ = false;
  QString searchText_;
  QList<int> matches_;  // session indexes of the topics a search found
  TextEditController* search_ = nullptr;
  QPointer<QVBoxLayout> rowsColumn_;
  QList<QPair<QString, ClickItem*>> rows_;
};

class UseInstructionsEditPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit UseInstructionsEditPage(UseInstructionEditRoute route, QWidget* parent = nullptr);

  QString title() const { return action_ == PageMode::kEditing ? QStringLiteral("编辑说明") : QStringLiteral("新增说明"); }
  TextEditController* titleField() const { return title_; }
  TextEditController* contentField() const { return content_; }
  ClickItem* typeRow() const { return typeRow_; }
  void chooseType(std::optional<Functions> function);
  // "完成": the texts checked, then the page closes with the topic.
  void saveOrUpdate();
  // "删除" (an existing topic): the page closes with OperationType::DELETE.
  void deleteTopic();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void selectType();
  PageMode action_;
  UseInstructionsFunctionsItem topic_;
  std::optional<Functions> type_;
  TextEditController* title_ = nullptr;
  TextEditController* content_ = nullptr;
  ClickItem* typeRow_ = nullptr;
};


}  // namespace tallora
