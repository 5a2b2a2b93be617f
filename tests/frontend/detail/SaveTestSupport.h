#pragma once
// A detail page as a table of values, for the tests of the save's statements and checks.
#include "frontend/detail/uSaveStatements.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <ostream>

namespace savesql {
inline void PrintTo(const SqlParam &p, std::ostream *os)
{
    *os << p.name.toStdString() << "=" << int(p.value.kind) << ":" << p.value.value.toString().toStdString();
}
} // namespace savesql

namespace savetest {

inline QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class TablePage : public savesql::SavePage {
public:
    QMap<int, QString> values; // gid -> value for saving; a gid without an entry gives none
    QMap<int, QString> plain;  // PWD and MEMO texts
    QMap<int, QString> memos;  // MEMO contents
    QMap<QString, int> gids;   // title -> gid, for SetValue
    std::function<QString(const QString &)> evaluate;
    QStringList written; // "title=value" in the order SetValue was called

    std::optional<QString> Value(int gid) const override
    {
        if (!values.contains(gid))
            return std::nullopt;
        return values.value(gid);
    }
    QString Evaluate(const QString &expression) override { return evaluate ? evaluate(expression) : QString(); }
    void SetValue(const QString &title, const QString &value) override
    {
        written << title + QLatin1Char('=') + value;
        if (gids.contains(title))
            values[gids.value(title)] = value;
    }
    QString MemoContent(int gid) const override { return memos.value(gid); }
    QString PlainText(int gid) const override { return plain.value(gid); }
};

// A field of a page: gid, title, table, column, control kind and the record's column type.
inline savesql::SaveField Field(int gid, const QString &title, const QString &table, const QString &column,
                                meta::ControlKind kind, db::FieldKind dataKind = db::FieldKind::String)
{
    savesql::SaveField f;
    f.gid = gid;
    f.title = title;
    f.table = table;
    f.column = column;
    f.kind = kind;
    f.dataKind = dataKind;
    return f;
}

// A key column (col_key -1) with the record's key text and an optional key procedure.
inline savesql::SaveField KeyField(int gid, const QString &table, const QString &column, const QString &recordText,
                                   const QString &procedure = QString())
{
    savesql::SaveField f = Field(gid, column, table, column, meta::ControlKind::Edit, db::FieldKind::Integer);
    f.key = meta::KeyColumn;
    f.recordText = recordText;
    f.formula = procedure;
    return f;
}

} // namespace savetest
