// Two records' own cells over a figure of 1.
QHash<QString, QString> Row::getTableColumns() const;
QHash<QString, QString> Other::getTableColumns() const;
