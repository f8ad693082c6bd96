/*
 * Builds a single-choice list whose rows are painted by one widget class and whose logic sits in
 * the dialog around them. The dialog copies the given rows into shared objects and keeps a list of
 * those on show; opening a group, closing one or searching edits that list and then calls
 * refreshRows(), which makes or reuses a widget per row and hands them to the selection list.
 * Widgets and sub-rows are looked up by the address of the row object, so those objects must stay
 * where they are as long as the dialog lives. A click reaches activateRow(), which either toggles
 * a group or reports the pick; a focus change moves the highlight.
 */
#include "ui/widgets/list_select_dialog.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Opaque fill of a group row; the highlight colour takes its place while the row is highlighted.
constexpr quint32 kGroupFill = 0xFFF7EDE1;

QColor rowBorderColour() {
  const QColor c = ThemeExtension::dividerColor();
  return c.isValid() ? c : argb(0x3DFFFFFF);  // white at 24 %
}

// Only one role of the label's palette is changed, so its other colours stay as they were.
void setLabelColour(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

}  // namespace

// ---- ListSelectRow ----

ListSelectRow::ListSelectRow(QWidget* parent) : TapButton(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  // Padding 8 × 4 around a box whose content sits 10 inside its border.
  row->setContentsMargins(18, 12, 14, 12);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout();
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(4);
  text_ = Spoken::partLabel(this, 14);
  text_->setWordWrap(false);
  texts->addWidget(text_);
  description_ = Spoken::partLabel(this, 12);
  description_->setWordWrap(true);
  // Room for two lines and 2 pixels to spare: with a line spacing of 16 the limit is 34, and a
  // longer description is cut off.
  description_->setMaximumHeight(description_->fontMetrics().lineSpacing() * 2 + 2);
  texts->addWidget(description_);
  row->addLayout(texts, 1);
  arrow_ = new PaintedIcon(PaintedIcon::Kind::chevronRight, 20, this);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
  // The labels and the arrow store their colours, so a theme change has to set them again. Fill
  // and border are read while painting and need only the update().
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] {
    setLabelColour(text_, ThemeUtils::getTextColor());
    setLabelColour(description_, ThemeUtils::getTextLightColor());
    arrow_->setColor(ThemeUtils::getTextLightColor());
    update();
  });
}

// Can be called again at will on the same widget: texts, arrow, colours and spoken label are all
// set anew. An empty description is hidden, so that it takes no room in the layout.
void ListSelectRow::showRow(const ObjectItemEntity& row, bool group, bool open, bool highlighted) {
  group_ = group;
  highlighted_ = highlighted;
  const QString text = row.item.value_or(QString());
  text_->setText(group ? (open ? QStringLiteral("收起") : QStringLiteral("展开")) + text : text);
  const QString desc = row.description.value_or(QString());
  description_->setText(desc);
  description_->setVisible(!desc.isEmpty());
  arrow_->setKind(group && open ? PaintedIcon::Kind::expandMore : PaintedIcon::Kind::chevronRight);
  setLabelColour(text_, ThemeUtils::getTextColor());
  setLabelColour(description_, ThemeUtils::getTextLightColor());
  arrow_->setColor(ThemeUtils::getTextLightColor());
  // Read as its texts: there is no label of its own.
  Spoken::setLabel(this, desc.isEmpty() ? text_->text() : text_->text() + QStringLiteral("，") + desc);
  update();
}

QString ListSelectRow::shownText() const { return text_->text(); }
// isVisible() also needs the parents to be shown, so this is empty until the row itself is on
// screen.
QString ListSelectRow::shownDescription() const { return description_->isVisible() ? description_->text() : QString(); }
bool ListSelectRow::arrowDown() const { return arrow_->kind() == PaintedIcon::Kind::expandMore; }

// The highlight wins over the group fill; a plain row lets the background through.
QColor ListSelectRow::fillColor() const {
  if (highlighted_) return ThemeExtension::selectItemColor();
  if (group_) return argb(kGroupFill);
  return Qt::transparent;
}

void ListSelectRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The extra 0.3 is half of the 0.6 pen, which is drawn centred on the rectangle's edge, so the
  // border's outer side lies exactly at the 8 × 4 padding.
  const QRectF box = QRectF(rect()).adjusted(8.3, 4.3, -8.3, -4.3);
  p.fillRect(box, fillColor());
  p.setPen(QPen(rowBorderColour(), 0.6));
  p.drawRect(box);
}

// The dialog listens to this signal to move its highlight, whether the focus came by key, click or
// code.
void ListSelectRow::focusInEvent(QFocusEvent* e) {
  TapButton::focusInEvent(e);
  Q_EMIT focused();
}

// ---- ListSelectDialog ----

ListSelectDialog::ListSelectDialog(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  ElasticDialogRoute::markBackdrop(this);
  if (options_.key) options_.key->dialog = this;
  // Each row gets an object of its own on the heap, because its address is the key of children_
  // and widgets_ and visible_ shares it. The given list is then dropped, leaving one set of rows
  // to change.
  for (const ObjectItemEntity& r : options_.items) items_.append(std::make_shared<ObjectItemEntity>(r));
  options_.items.clear();
  visible_ = items_;
  moreItems_ = options_.moreItems;

  list_ = new SelectionList();
  // Must come before refreshRows(), which puts the search field above the other entries if there
  // is one.
  makeSearchController();

  // The first focus: a shadowed tile leading the extra controls, else the entry at
  // focusIndex over the extra controls and the rows; never the search field.
  if (!moreItems_.isEmpty() && qobject_cast<BoxShadowState*>(moreItems_.first())) {
    firstFocus_ = moreItems_.first();
  }
  // The row widgets are created here, so a focus index that points at a row can be resolved only
  // afterwards.
  refreshRows();
  if (!firstFocus_) {
    // Counts the extra controls first, then the rows: with 2 extra controls, index 3 is the row at
    // 3 - 2 = 1, the second one. An index outside both leaves firstFocus_ empty and no focus is
    // requested.
    const int at = options_.focusIndex.value_or(0);
    if (at >= 0 && at < moreItems_.size()) firstFocus_ = moreItems_[at];
    else if (at >= moreItems_.size() && at - moreItems_.size() < visible_.size())
      firstFocus_ = widgets_.value(visible_[at - moreItems_.size()].get());
  }
  if (firstFocus_) Toast::focus(firstFocus_, true, 400);

  BaseDialog::Options fo;
  fo.hiddenTitle = true;
  // The bottom buttons appear only when there is a confirm action to run.
  fo.hiddenBottomBtn = !options_.confirmPressed;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new BaseDialog(list_, options_.confirmPressed, options_.title, std::move(fo), this);
  lay->addWidget(frame_);

  // A new theme gives a new, empty search field, and with it every row again.
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] {
    // With no search text the rows are left alone, so groups that are open stay open.
    if (searchController_ && !searchController_->getText().isEmpty()) {
      searchController_->setText(QString());
      search(QString());
    }
  });
}

ListSelectDialog::~ListSelectDialog() {
  closed_ = true;
  if (searchController_) searchController_->dispose();
}

void ListSelectDialog::makeSearchController() {
  // Ten rows get no field, eleven do. Without one both search pointers stay null, which the other
  // methods test for.
  if (!options_.search || items_.size() < kSearchFrom) return;
  const SelectionSearch s = SelectionSearch::make(this, 50, [this](const QString& text) { search(text); });
  searchController_ = s.controller;
  searchRow_ = s.row;
}

// Top-level rows only, without sub-rows. The pointers belong to the dialog and are valid only
// while it exists.
QList<ObjectItemEntity*> ListSelectDialog::items() const {
  QList<ObjectItemEntity*> out;
  for (const Row& r : items_) out.append(r.get());
  return out;
}

QList<const ObjectItemEntity*> ListSelectDialog::visibleRows() const {
  QList<const ObjectItemEntity*> out;
  for (const Row& r : visible_) out.append(r.get());
  return out;
}

ListSelectRow* ListSelectDialog::rowWidget(int visibleIndex) const {
  if (visibleIndex < 0 || visibleIndex >= visible_.size()) return nullptr;
  return widgets_.value(visible_[visibleIndex].get());
}

// An empty list of sub-rows still makes a group in looks, though activateRow() treats it as a
// plain row.
bool ListSelectDialog::isGroup(const ObjectItemEntity& row) const { return row.children() != nullptr; }

// Sub-rows are copied on first use and kept, so each call returns the same objects; comparing them
// with visible_ and finding their widgets depends on that. The reference points into the hash and
// must not be held across a call that may add another entry.
const QList<ListSelectDialog::Row>& ListSelectDialog::childrenOf(const Row& row) {
  auto it = children_.find(row.get());
  if (it == children_.end()) {
    QList<Row> kids;
    if (const QList<ObjectItemEntity>* c = row->children())
      for (const ObjectItemEntity& k : *c) kids.append(std::make_shared<ObjectItemEntity>(k));
    it = children_.insert(row.get(), kids);
  }
  return it.value();
}

// A group's open state is not stored anywhere: it counts as open when its first sub-row is in
// visible_.
bool ListSelectDialog::hasOpenMoreItem(const ObjectItemEntity& row) const {
  if (!isGroup(row)) return false;
  const auto it = children_.constFind(&row);
  if (it == children_.cend() || it->isEmpty()) return false;
  return visible_.contains(it->first());
}

void ListSelectDialog::rebuild() { refreshRows(); }

// Brings the widgets in line with visible_ without changing which rows are on show. A widget stays
// in widgets_ when its row is hidden and is used again when the row returns.
void ListSelectDialog::refreshRows() {
  QList<QWidget*> entries;
  if (searchRow_) entries.append(searchRow_);
  entries.append(moreItems_);
  for (const Row& r : visible_) {
    if (isGroup(*r)) childrenOf(r);
    ListSelectRow* w = widgets_.value(r.get());
    if (!w) {
      w = new ListSelectRow();
      const ObjectItemEntity* key = r.get();
      // The click handler holds the row weakly, so the connection does not keep it alive; lock()
      // then holds it for the whole of activateRow().
      std::weak_ptr<ObjectItemEntity> weak = r;
      connect(w, &QAbstractButton::clicked, this, [this, weak] {
        if (Row row = weak.lock()) activateRow(row);
      });
      connect(w, &ListSelectRow::focused, this, [this, key] { onRowFocused(key); });
      widgets_.insert(key, w);
    }
    w->showRow(*r, isGroup(*r), hasOpenMoreItem(*r), highlighted_ == r.get());
    entries.append(w);
  }
  list_->setEntries(entries);
}

// Only the row that lost the highlight and the one that gained it are shown again, not the whole
// list. At first there is no earlier row, and the null key finds no widget.
void ListSelectDialog::onRowFocused(const ObjectItemEntity* row) {
  if (highlighted_ == row) return;
  const ObjectItemEntity* before = highlighted_;
  highlighted_ = row;
  for (const ObjectItemEntity* r : {before, row}) {
    if (ListSelectRow* w = widgets_.value(r)) {
      for (const Row& v : visible_)
        if (v.get() == r) w->showRow(*v, isGroup(*v), hasOpenMoreItem(*v), highlighted_ == r);
    }
  }
}

void ListSelectDialog::activate(int visibleIndex) {
  if (visibleIndex < 0 || visibleIndex >= visible_.size()) return;
  activateRow(visible_[visibleIndex]);
}

void ListSelectDialog::activateRow(const Row& row) {
  if (closed_) return;
  if (ElasticDialogRoute* route = ElasticDialogRoute::of(this); route && route->isClosed()) return;
  const QList<Row>& kids = childrenOf(row);
  if (isGroup(*row) && !kids.isEmpty()) {
    // Closing takes out the sub-rows wherever they stand; opening puts them right after the group.
    // A group at position 2 with three sub-rows places them at 3, 4 and 5.
    const int at = static_cast<int>(visible_.indexOf(row));
    if (visible_.contains(kids.first())) {
      for (const Row& k : kids) visible_.removeAll(k);
    } else if (at >= 0) {
      for (int i = 0; i < kids.size(); ++i) visible_.insert(at + 1 + i, kids[i]);
    }
    refreshRows();
    return;
  }
  // Row and callback are copied before closing, so the call below does not depend on the dialog
  // still existing.
  const ObjectItemEntity picked = *row;
  const auto onSelect = options_.onSelect;
  if (options_.needBack) {
    // Later taps are ignored from here on. Without needBack the flag stays unset, and the dialog
    // can report one pick after another.
    closed_ = true;
    closeDialogOf(this);
  }
  if (onSelect) onSelect(picked);
}

// Sub-rows are searched even if their group is closed, and they follow all top-level rows: a group
// A with a1 and a2, then B, is tried as A, B, a1, a2. The result replaces visible_, so groups
// opened before do not keep their place.
void ListSelectDialog::search(const QString& text) {
  QList<Row> candidates = items_;
  for (const Row& r : items_) {
    if (isGroup(*r)) candidates.append(childrenOf(r));
  }
  visible_.clear();
  for (const Row& r : candidates) {
    if (r->isPair(text)) visible_.append(r);
  }
  refreshRows();
}

}  // namespace tallora
