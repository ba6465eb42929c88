// The sweep behind the declaration of ties. Every delete the program refuses in words ("不能删除",
// "只能停用", "不允许删除"), every count over another table that a delete makes first, and every
// column of the schema named as another table's key is a declared tie, or is declared untied with
// its reason. A refusal, a count or a column added without either fails here by its name and place.

#include "fun/transactions/ties.h"
#include "runtime/db/Transaction.h"
#include "support/TestDb.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

QSet<QString> knownUntied()
{
    QSet<QString> known;
    for (const Untied &u : declaredUntied()) {
        EXPECT_FALSE(u.reason.trimmed().isEmpty()) << u.what.toStdString();
        known.insert(u.what);
    }
    return known;
}

// "table.column" of every declared tie's dependant.
QSet<QString> tiedColumns()
{
    QSet<QString> tied;
    for (const RecordTie &t : declaredTies())
        tied.insert(t.dependant + QLatin1Char('.') + t.column);
    return tied;
}

// Calls `each` with every source file's path (from the source folder) and text; the declarations,
// which name what they declare, are left out.
template <class Each>
void eachSource(Each each)
{
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(u"_ties.cpp"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        each(path.mid(qsizetype(sizeof(VQ_SOURCE_DIR))), QString::fromUtf8(f.readAll()));
    }
}

int lineAt(const QString &text, qsizetype offset)
{
    return int(QStringView(text).left(offset).count(u'\n')) + 1;
}

TEST(TiesSweep, EveryDeleteRefusalInTheSourceIsADeclaredTieOrUntiedWithItsReason)
{
    QSet<QString> known = knownUntied();
    for (const RecordTie &t : declaredTies())
        known.insert(t.deleteText);
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*(?:不能删除|只能停用|不允许删除)[^\"\\n]*)\""));
    QStringList unknown;
    int found = 0;
    eachSource([&](const QString &path, const QString &text) {
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString refusal = m.next().captured(1);
            ++found;
            if (!known.contains(refusal))
                unknown << refusal + QStringLiteral("  (") + path + QLatin1Char(')');
        }
    });
    EXPECT_GT(found, 0) << "the sweep read no source";
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
}

// A count before a delete: in a function that deletes a row (a statement, a mark of fdb_scbs or a
// DataWindow's row) a count, sum or existence read of another table by a column compared with a bound value. What it counts is a
// dependant of the row deleted: "table.column" is a tie's or is untied.
TEST(TiesSweep, EveryCountBeforeADeleteIsADeclaredTieOrUntiedWithItsReason)
{
    const QSet<QString> known = knownUntied() + tiedColumns();
    static const QRegularExpression count(
        QStringLiteral("select\\s+(?:count\\s*\\(\\s*(?:\\*|1|\\w+)\\s*\\)|1|coalesce\\s*\\(\\s*sum\\s*\\([^)]*\\)\\s*,\\s*0\\s*\\))\\s+"
                       "from\\s+(\\w+)(?:\\s+(?!where\\b)\\w+)?\\s+where\\s+(?:\\w+\\.)?(\\w+)\\s*=\\s*(?:\\?|trim\\s*\\(\\s*\\?\\s*\\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deletes(QStringLiteral("delete\\s+from\\s+(\\w+)|update\\s+(\\w+)\\s+set\\s+fdb_scbs\\s*=\\s*1"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression functionEnd(QStringLiteral("\\n\\}[^\\n]*"));
    QStringList unknown;
    int found = 0;
    eachSource([&](const QString &path, const QString &text) {
        qsizetype from = 0;
        for (auto end = functionEnd.globalMatch(text); end.hasNext();) {
            const QRegularExpressionMatch e = end.next();
            const QString body = text.mid(from, e.capturedEnd() - from);
            QSet<QString> deleted;
            for (auto d = deletes.globalMatch(body); d.hasNext();) {
                const QRegularExpressionMatch m = d.next();
                deleted.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower());
            }
            if (!deleted.isEmpty() || body.contains(QStringLiteral("deleteRow("))) {
                for (auto c = count.globalMatch(body); c.hasNext();) {
                    const QRegularExpressionMatch m = c.next();
                    const QString table = m.captured(1).toLower();
                    if (deleted.contains(table))
                        continue;   // the delete's own table: a read of the row itself
                    ++found;
                    const QString what = table + QLatin1Char('.') + m.captured(2).toLower();
                    if (!known.contains(what))
                        unknown << QStringLiteral("%1  (%2:%3)").arg(what, path).arg(lineAt(text, from + m.capturedStart()));
                }
            }
            from = e.capturedEnd();
        }
    });
    EXPECT_GT(found, 0) << "the sweep found no count before a delete";
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
}

class TiesSweepDb : public DbTest {
protected:
    // Each base table's columns, as the backend's catalogue gives them after every migration.
    QMap<QString, QStringList> columns()
    {
        QMap<QString, QStringList> out;
        if (db().dbms() == Dbms::SQLite) {
            auto c = db().open(QStringLiteral("select m.name, p.name from sqlite_master m join pragma_table_info(m.name) p "
                                              "where m.type = 'table' and m.name not like 'sqlite\\_%' escape '\\'"));
            while (c->fetch() == 0)
                out[c->value(0).toString().toLower()] << c->value(1).toString().toLower();
        } else {
            auto c = db().open(QStringLiteral("select c.table_name, c.column_name from information_schema.columns c "
                                              "join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name "
                                              "where c.table_schema = current_schema() and t.table_type = 'BASE TABLE'"));
            while (c->fetch() == 0)
                out[c->value(0).toString().toLower()] << c->value(1).toString().toLower();
        }
        return out;
    }
    // Each table's one-column keys: its primary key and its unique indexes of one column.
    QMap<QString, QSet<QString>> keys()
    {
        QMap<QString, QSet<QString>> out;
        if (db().dbms() == Dbms::SQLite) {
            auto c = db().open(QStringLiteral(
                "select m.name, p.name from sqlite_master m join pragma_table_info(m.name) p where m.type = 'table' and p.pk = 1 "
                "and (select count(*) from pragma_table_info(m.name) q where q.pk > 0) = 1 "
                "union select m.name, ii.name from sqlite_master m join pragma_index_list(m.name) il join pragma_index_info(il.name) ii "
                "where m.type = 'table' and il.\"unique\" = 1 and ii.name is not null "
                "and (select count(*) from pragma_index_info(il.name)) = 1"));
            while (c->fetch() == 0)
                out[c->value(0).toString().toLower()].insert(c->value(1).toString().toLower());
        } else {
            auto c = db().open(QStringLiteral("select c.relname, a.attname from pg_index i join pg_class c on c.oid = i.indrelid "
                                              "join pg_namespace n on n.oid = c.relnamespace "
                                              "join pg_attribute a on a.attrelid = c.oid and a.attnum = i.indkey[0] "
                                              "where n.nspname = current_schema() and i.indisunique and i.indnatts = 1 and i.indexprs is null"));
            while (c->fetch() == 0)
                out[c->value(0).toString().toLower()].insert(c->value(1).toString().toLower());
        }
        return out;
    }
};

// A column carrying another table's one-column key names a row of it: it is a tie's dependant
// column, or untied with its reason.
TEST_F(TiesSweepDb, EveryColumnNamedAsAnotherTablesKeyIsADeclaredTieOrUntiedWithItsReason)
{
    const QSet<QString> known = knownUntied() + tiedColumns();
    const QMap<QString, QStringList> all = columns();
    const QMap<QString, QSet<QString>> keyed = keys();
    QMap<QString, QStringList> keyOf;   // a key column's name -> the tables it is the key of
    for (auto k = keyed.cbegin(); k != keyed.cend(); ++k)
        for (const QString &column : k.value())
            keyOf[column] << k.key();
    ASSERT_FALSE(keyOf.isEmpty()) << "the catalogue gave no key";
    QStringList unknown;
    int found = 0;
    for (auto t = all.cbegin(); t != all.cend(); ++t) {
        for (const QString &column : t.value()) {
            const QStringList parents = keyOf.value(column);
            // A table keyed by the column itself is no dependant of another keyed by it.
            if (parents.isEmpty() || keyed.value(t.key()).contains(column))
                continue;
            ++found;
            const QString what = t.key() + QLatin1Char('.') + column;
            if (!known.contains(what))
                unknown << what + QStringLiteral("  (the key of ") + parents.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    EXPECT_GT(found, 0) << "the catalogue gave no column naming another table's key";
    unknown.sort();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.size() << " columns:\n" << unknown.join(u'\n').toStdString();
}

// A column is tied or untied, never both: a tie declared later takes its column off the untied list.
TEST(TiesSweep, NoColumnIsBothTiedAndUntied)
{
    const QSet<QString> tied = tiedColumns();
    QStringList both;
    for (const Untied &u : declaredUntied())
        if (tied.contains(u.what))
            both << u.what;
    EXPECT_TRUE(both.isEmpty()) << both.join(u'\n').toStdString();
}

} // namespace
} // namespace vq::test
