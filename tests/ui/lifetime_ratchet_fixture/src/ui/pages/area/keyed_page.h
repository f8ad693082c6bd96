// Two grid columns by key, a key column and a row type tag over figures of 1, 0 and 0.
QList<ColumnEntity> KeyedPage::columns() {
  return {ColumnEntity("名称", "name"), ColumnEntity("金额", "money")};
}
const auto kColumns = {keyColumn<Row>("时间", "cdate")};
void KeyedPage::arrived(QList<Row>& rows) {
  for (Row& r : rows) r.type = QStringLiteral("keyed");
  button.type = QStringLiteral("view");  // a menu button's type on the wire: not a tag
}
