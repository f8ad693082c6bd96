/*
 * Asks for consent to the privacy policy and runs the callback only on agreement. The text is
 * built from one table of runs, once as coloured HTML for the eye and once as plain text for the
 * screen reader. Clicking the text calls an opener that is set once for all such dialogs, while
 * the agree button and Enter go to onPress.
 */
#include "ui/widgets/ument_agree_dialog.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/global/umeng_helper.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

std::function<void(QWidget*)>& privacyOpener() {
  static std::function<void(QWidget*)> f;
  return f;
}

// Runs 1 and 3 are the ones drawn in blue, and refresh picks them by index and loops to 5, so a
// change to this table has to be matched there.
const char* const kRuns[] = {
    "Tallora于2023年2月1号更新了",
    "《隐私政策》",
    "请您详细阅读，理解后同意该隐私政策后才能继续使用Tallora。您是否同意Tallora",
    "《隐私政策》",
    "？",
};

// The consent text: one tappable, focusable block.
class PolicyText : public QLabel {
 public:
  explicit PolicyText(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    setTextFormat(Qt::RichText);  // our own fixed text, two runs in blue
    setCursor(Qt::PointingHandCursor);
    refresh();
    // The normal text colour is written into the HTML, so a theme change needs the whole string
    // rebuilt.
    connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] { refresh(); });
  }
  void refresh() {
    const QString text = ThemeUtils::getTextColor().name();
    QString html = QStringLiteral("<span style=\"font-size:14px\">");
    for (int i = 0; i < 5; ++i) {
      const QString colour = (i == 1 || i == 3) ? QStringLiteral("#2196F3") : text;
      html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                  .arg(colour, QString::fromUtf8(kRuns[i]).toHtmlEscaped());
    }
    setText(html + QStringLiteral("</span>"));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A release outside the text does nothing, so a press can be cancelled by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && privacyOpener())
      privacyOpener()(this);
    e->accept();
  }
  // Accepting the press makes this label receive the matching release; an ignored press would pass
  // to the parent.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

}  // namespace

QString UmentAgreeDialog::spokenText() {
  QString s;
  for (const char* r : kRuns) s += QString::fromUtf8(r);
  return s;
}

void UmentAgreeDialog::setPrivacyPolicyOpener(std::function<void(QWidget*)> opener) {
  privacyOpener() = std::move(opener);
}

UmentAgreeDialog::UmentAgreeDialog(std::function<void()> onAgree, QWidget* parent)
    : QWidget(parent), onAgree_(std::move(onAgree)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);

  text_ = new PolicyText(nullptr);
  // The label is set from the plain runs, so no HTML is read out.
  Spoken::setLabel(text_, spokenText());
  QWidget* body = paddedBox(text_, QMargins(15, 15, 15, 0));
  auto* keys = new ConfirmKeyCode([this] { onPress(); }, nullptr, body);
  // The text has not been shown yet, so the focus request waits for its first show and then adds
  // no further delay.
  Toast::focus(text_, true, 0);

  auto* row = new QWidget();
  auto* rl = new QHBoxLayout(row);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->setSpacing(0);
  // Refusing only closes the dialog: neither UmengHelper::agree nor the callback runs.
  refuse_ = makeDialogButton(QStringLiteral("不同意"), ThemeExtension::primaryColor(),
                             [this] { closeDialogOf(this); }, 16, row);
  agree_ = makeDialogButton(QStringLiteral("同意"), ThemeExtension::primaryColor(),
                            [this] { onPress(); }, 16, row);
  rl->addWidget(refuse_, 1);
  rl->addWidget(makeDivider(true, 48, row));
  rl->addWidget(agree_, 1);

  BaseDialog::Options fo;
  fo.hiddenTitle = true;
  fo.hiddenCancel = true;
  fo.bottomChild = row;
  fo.bottomDefault = 1;  // Enter agrees
  frame_ = new BaseDialog(keys, nullptr, QStringLiteral("服务协议"), std::move(fo), this);
  lay->addWidget(frame_);
}

void UmentAgreeDialog::onPress() {
  // The copy outlives the dialog, which closing may destroy. UmengHelper::agree comes before the
  // callback, so code started by the callback runs with that call already made.
  const auto action = onAgree_;
  closeDialogOf(this);
  UmengHelper::agree();
  if (action) action();
}

}  // namespace tallora
