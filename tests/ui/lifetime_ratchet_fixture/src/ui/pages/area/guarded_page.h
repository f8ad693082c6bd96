// Three guards (one of a template) and two detached tasks, over figures of 2 and 1.
void GuardedPage::load() {
  QPointer<GuardedPage> self(this);
  QPointer<ListPage<Row>> self(this);
  runDetached(reload());
}
void GuardedPage::save() {
  QPointer<GuardedPage>  self{this};
  runDetached(send());
  QPointer<QWidget> other(parent);  // not a guard of the page itself
}
