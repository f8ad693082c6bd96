// Two records' own cells over a figure of 1.
QHash<QString, QString> Row::getTableColumns() const;
QHash<QString, QString> Other::getTableColumns() const;
// A record picking a page's texts by the tag the page stamped on it: one more type tag.
QString Row::label() const { return type == QStringLiteral("keyed_list") ? name : QString(); }
