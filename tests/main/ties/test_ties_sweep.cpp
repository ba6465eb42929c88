// The sweep behind the declaration of ties. Every delete the program refuses in words ("不能删除",
// "只能停用", "不允许删除"), every count over another table that a delete makes first, and every
// column of the schema named as another table's key is a declared tie, or is declared untied with
// its reason. A refusal, a count or a column added without either fails here by its name and place.

#include "fun/transactions/ties.h"
#include "main/ties/TieWrites.h"
#include "runtime/db/Transaction.h"
#include "support/TestDb.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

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

// Calls `each` with every source file's path (from the source folder) and text, or every file's of
// `kinds`; the declarations, which name what they declare, are left out.
// `root` is a tree laid out as the source folder is (a planted one), its paths given from its top.
template <class Each>
void eachSource(Each each, const QStringList &kinds = {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                const QString &root = QStringLiteral(VQ_SOURCE_DIR))
{
    QDirIterator it(root + QStringLiteral("/src"), kinds, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(u"_ties.cpp"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        each(path.mid(root.size() + 1), QString::fromUtf8(f.readAll()));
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

// Helpers that build a statement from a table their caller names: the helper's name -> its
// statement with "%1" where the first argument goes.
using Helpers = QMap<QString, QStringList>;

// A function's statements as the database reads them: string literals written across lines or
// joined by "+" are one literal, and a literal's "%N" is filled from its .arg(): a literal given
// there, or a name bound in the function to literals (a loop over a list, a lambda's parameter
// called with them, an initialised local); without `fill`, as written. A name bound to none leaves
// its place unfilled. Calls of `helpers` with a literal first argument add the helper's statements.
QStringList statementsOf(const QString &body, const Helpers &helpers = {}, bool fill = true)
{
    // A literal's wrapper dropped, adjacent literals joined, then each literal with its .arg() calls.
    static const QRegularExpression wrapped(
        QStringLiteral(R"re((?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\s*\(\s*("(?:[^"\\\n]|\\.)*")\s*\))re"));
    static const QRegularExpression joint(QStringLiteral(R"re("\s*(?:\+\s*)?")re"));
    static const QRegularExpression literal(
        QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"((?:\s*\.arg\s*\((?:[^()]|\([^()]*\))*\))*))re"));
    static const QRegularExpression argCall(QStringLiteral(R"re(\.arg\s*\(((?:[^()]|\([^()]*\))*)\))re"));
    static const QRegularExpression unwrap(QStringLiteral(R"re(^(?:QLatin1String|QString::fromLatin1|QString::fromUtf8|QString)\s*\((.*)\)$)re"));
    static const QRegularExpression loop(QStringLiteral(R"re(for\s*\(\s*(?:const\s+)?[\w:]+\s*[*&]?\s*(\w+)\s*:\s*\{([^{}]*)\})re"));
    static const QRegularExpression lambda(
        QStringLiteral(R"re((\w+)\s*=\s*\[[^\]]*\]\s*\(\s*(?:const\s+)?[\w:]+\s*[*&]?\s*(\w+)\s*[,)])re"));
    static const QRegularExpression local(QStringLiteral(R"re((?:QString|auto|char\s*\*)\s+(\w+)\s*=\s*("[^"\n]*"(?:\s*:\s*"[^"\n]*")?))re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"\\\n]*)")re"));
    QString text = body;
    text.replace(wrapped, QStringLiteral("\\1"));
    text.replace(joint, QString());
    const auto literalsIn = [](const QString &list) {
        QStringList out;
        for (auto q = quoted.globalMatch(list); q.hasNext();)
            out << q.next().captured(1);
        return out;
    };
    QMap<QString, QStringList> bound;
    for (auto m = loop.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        bound[l.captured(1)] << literalsIn(l.captured(2));
    }
    for (auto m = local.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        bound[l.captured(1)] << literalsIn(l.captured(2));
    }
    for (auto m = lambda.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        const QRegularExpression call(QStringLiteral(R"re(\b%1\s*\(\s*"([^"\\\n]*)")re").arg(l.captured(1)));
        for (auto c = call.globalMatch(text); c.hasNext();)
            bound[l.captured(2)] << c.next().captured(1);
    }
    QStringList out;
    for (auto m = literal.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        QStringList forms{l.captured(1)};
        int n = 0;
        for (auto a = argCall.globalMatch(fill ? l.captured(2) : QString()); a.hasNext();) {
            for (QString given : a.next().captured(1).split(u',')) {
                const QString place = QStringLiteral("%") + QString::number(++n);
                given = given.trimmed();
                if (const QRegularExpressionMatch u = unwrap.match(given); u.hasMatch())
                    given = u.captured(1).trimmed();
                const QStringList values = given.startsWith(u'"') ? literalsIn(given) : bound.value(given);
                if (values.isEmpty())
                    continue;
                QStringList filled;
                for (const QString &f : forms)
                    for (const QString &v : values)
                        filled << QString(f).replace(place, v);
                forms = filled;
            }
        }
        out << forms;
    }
    for (auto h = helpers.cbegin(); h != helpers.cend(); ++h) {
        const QRegularExpression call(QStringLiteral(R"re(\b%1\s*\(\s*"([^"\\\n]*)")re").arg(h.key()));
        for (auto c = call.globalMatch(text); c.hasNext();) {
            const QString table = c.next().captured(1);
            for (const QString &st : h.value())
                out << QString(st).replace(QStringLiteral("%1"), table);
        }
    }
    return out;
}

// Every function of the source whose first parameter is a string it puts into its statements'
// "%1" through .arg(): a helper that builds a count from its caller's table.
Helpers countHelpers(const QMap<QString, QString> &sources)
{
    static const QRegularExpression head(
        QStringLiteral(R"re(\n[\w:<>*& ]*?\b(\w+)\s*\(\s*const\s+QString\s*&\s*(\w+)\s*[,)][^;{]*\{)re"));
    static const QRegularExpression functionEnd(QStringLiteral(R"re(\n\}[^\n]*)re"));
    Helpers out;
    for (const QString &text : sources) {
        for (auto h = head.globalMatch(text); h.hasNext();) {
            const QRegularExpressionMatch m = h.next();
            const QRegularExpressionMatch e = functionEnd.match(text, m.capturedEnd());
            const QString body = text.mid(m.capturedEnd(), (e.hasMatch() ? e.capturedEnd() : text.size()) - m.capturedEnd());
            const QRegularExpression uses(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*%1(?:[^"\\\n]|\\.)*)"\s*\)?\s*\.arg\s*\(\s*%2\s*\))re")
                                              .arg(QStringLiteral("%1"), m.captured(2)));
            for (auto u = uses.globalMatch(body); u.hasNext();)
                out[m.captured(1)] << u.next().captured(1);
        }
    }
    return out;
}

// The reader of a function's statements finds a count however the function writes it.
TEST(TiesSweep, AFunctionsStatementsAreReadWhole)
{
    struct Case {
        const char *name;
        const char *body;
        const char *count;   // a statement the reader must give
    };
    const Case cases[] = {
        {"split across lines", "q(QStringLiteral(\"select count(*) from tb_a \"\n        \"where fds_b = ?\"), {code});",
         "select count(*) from tb_a where fds_b = ?"},
        {"joined by +", "q(QStringLiteral(\"select count(*) from tb_a \") + QStringLiteral(\"where fds_b = ?\"));",
         "select count(*) from tb_a where fds_b = ?"},
        {"a loop's table", "for (const char *table : {\"tb_a\", \"tb_c\"})\n    n += q(QStringLiteral(\"select count(*) from %1 where fds_b = ?\").arg(QLatin1String(table)));",
         "select count(*) from tb_c where fds_b = ?"},
        {"a lambda called with its table",
         "auto used = [&](const char *table) { return q(QStringLiteral(\"select count(*) from %1 where fds_b = ?\").arg(QLatin1String(table))); };\n"
         "if (used(\"tb_a\") || used(\"tb_c\")) return;",
         "select count(*) from tb_c where fds_b = ?"},
        {"a literal argument", "q(QStringLiteral(\"select count(*) from %1 where %2 = ?\").arg(QStringLiteral(\"tb_a\"), QStringLiteral(\"fds_b\")));",
         "select count(*) from tb_a where fds_b = ?"},
        {"a helper named with its table", "if (usedIn(\"tb_a\", code) > 0) return;", "select count(*) from tb_a where fds_b = ?"},
    };
    const Helpers helpers = countHelpers(
        {{QStringLiteral("h.cpp"), QStringLiteral("\nint usedIn(const QString &table, const QString &code)\n{\n"
                                                  "    return q(QStringLiteral(\"select count(*) from %1 where fds_b = ?\").arg(table), {code});\n}\n")}});
    for (const Case &c : cases)
        EXPECT_TRUE(statementsOf(QString::fromUtf8(c.body), helpers).contains(QString::fromUtf8(c.count)))
            << c.name << ": " << statementsOf(QString::fromUtf8(c.body), helpers).join(u'|').toStdString();
}

// A count before a delete: in a function that deletes a row (a statement, a mark of fdb_scbs or a
// DataWindow's row) a count, sum or existence read of another table by a column compared with a
// bound value, after any fixed conditions. What it counts is a dependant of the row deleted:
// "table.column" is a tie's or is untied.
TEST(TiesSweep, EveryCountBeforeADeleteIsADeclaredTieOrUntiedWithItsReason)
{
    const QSet<QString> known = knownUntied() + tiedColumns();
    static const QRegularExpression count(
        QStringLiteral("select\\s+(?:count\\s*\\(\\s*(?:\\*|1|\\w+)\\s*\\)|1|coalesce\\s*\\(\\s*sum\\s*\\([^)]*\\)\\s*,\\s*0\\s*\\))\\s+"
                       "from\\s+(\\w+)(?:\\s+(?!where\\b)\\w+)?\\s+where\\s+"
                       "(?:(?:\\w+\\.)?\\w+\\s*(?:=|<>)\\s*(?:\\d+|'[^']*')\\s+and\\s+)*"
                       "(?:trim\\s*\\(\\s*)?(?:\\w+\\.)?(\\w+)\\s*\\)?\\s*=\\s*(?:\\?|trim\\s*\\(\\s*\\?\\s*\\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deletes(QStringLiteral("delete\\s+from\\s+(\\w+)|update\\s+(\\w+)\\s+set\\s+fdb_scbs\\s*=\\s*1"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression functionEnd(QStringLiteral("\\n\\}[^\\n]*"));
    QMap<QString, QString> sources;
    eachSource([&](const QString &path, const QString &text) { sources.insert(path, text); });
    const Helpers helpers = countHelpers(sources);
    QStringList unknown;
    int found = 0;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        const QString &path = s.key(), &text = s.value();
        qsizetype from = 0;
        for (auto end = functionEnd.globalMatch(text); end.hasNext();) {
            const QRegularExpressionMatch e = end.next();
            const QString body = text.mid(from, e.capturedEnd() - from);
            const QStringList statements = statementsOf(body, helpers);
            // The tables it deletes as written: a table a loop deletes by name may be a dependant counted first.
            QSet<QString> deleted;
            for (const QString &st : statementsOf(body, {}, false))
                for (auto d = deletes.globalMatch(st); d.hasNext();) {
                    const QRegularExpressionMatch m = d.next();
                    deleted.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower());
                }
            if (!deleted.isEmpty() || body.contains(QStringLiteral("deleteRow("))) {
                QSet<QString> seen;
                for (const QString &st : statements)
                    for (auto c = count.globalMatch(st); c.hasNext();) {
                        const QRegularExpressionMatch m = c.next();
                        const QString table = m.captured(1).toLower();
                        const QString what = table + QLatin1Char('.') + m.captured(2).toLower();
                        if (deleted.contains(table) || seen.contains(what))
                            continue;   // the delete's own table: a read of the row itself
                        seen.insert(what);
                        ++found;
                        if (!known.contains(what))
                            unknown << QStringLiteral("%1  (%2:%3)").arg(what, path).arg(lineAt(text, from));
                    }
            }
            from = e.capturedEnd();
        }
    }
    EXPECT_GT(found, 0) << "the sweep found no count before a delete";
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
}

// What a layout's update writes: its table and the columns it updates.
struct LayoutUpdate {
    QString table;
    QSet<QString> columns;
};

// Every layout's update by its name ("d_zl_ckb" -> tb_zl_ckb and its columns), from the layouts of the source.
QMap<QString, LayoutUpdate> updateTables(const QString &root = QStringLiteral(VQ_SOURCE_DIR))
{
    static const QRegularExpression update(QStringLiteral("\\bupdate=\"(\\w+)\""));
    static const QRegularExpression column(QStringLiteral("\\bupdate=yes\\b[^)]*\\bdbname=\"\\w+\\.(\\w+)\""));
    QMap<QString, LayoutUpdate> out;
    eachSource(
        [&](const QString &path, const QString &text) {
            const QRegularExpressionMatch m = update.match(text);
            if (!m.hasMatch())
                return;
            LayoutUpdate &u = out[QFileInfo(path).completeBaseName()];
            u.table = m.captured(1).toLower();
            for (auto c = column.globalMatch(text); c.hasNext();)
                u.columns.insert(c.next().captured(1).toLower());
        },
        {QStringLiteral("*.dw")}, root);
    return out;
}

// `body` without the calls of saveRetrying: what runs outside a retried save's transaction.
QString outsideRetrying(QString body)
{
    static const QRegularExpression call(QStringLiteral("\\bsaveRetrying\\s*\\("));
    for (QRegularExpressionMatch m = call.match(body); m.hasMatch(); m = call.match(body, m.capturedStart())) {
        qsizetype at = m.capturedEnd(), depth = 1;
        while (at < body.size() && depth > 0) {
            const QChar c = body.at(at++);
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        }
        body.remove(m.capturedStart(), at - m.capturedStart());
    }
    return body;
}

// The writers that open their own transaction outside saveRetrying, each with why: they write with
// the ties off for that transaction, rows arriving in another order as a stored database holds them.
const QMap<QString, QString> &bareWriters()
{
    static const QMap<QString, QString> writers{
        {QStringLiteral("src/synclib/transfer/table_copy.cpp"),
         QStringLiteral("the transfer copies each table of a site whole, in the order of its list, in one transaction per table")},
        {QStringLiteral("src/syslib/salesimport/w_sltowy_interface.cpp"),
         QStringLiteral("the sales import writes the rooms, customers and contracts of another program's file as they come")},
        {QStringLiteral("src/main/maintenance/w_init.cpp"),
         QStringLiteral("the initialisation empties and refills the tables in the order of its list")},
    };
    return writers;
}

// The names a transaction object goes by in `sources`, by its type: every variable, member,
// parameter or function declared a Transaction, a reference or pointer to one, or an owner of one.
QStringList transactionNames(const QMap<QString, QString> &sources)
{
    static const QRegularExpression declared(QStringLiteral(R"re(\bTransaction\s*>?\s*[&*]*\s*([A-Za-z_]\w*))re"));
    QStringList names;
    for (const QString &text : sources)
        for (auto d = declared.globalMatch(text); d.hasNext();)
            if (const QString n = d.next().captured(1); n != u"operator" && n != u"const" && !names.contains(n))
                names << n;
    return names;
}

// A transaction opened or ended by hand on any of `names` (a function's own, called as name()).
QRegularExpression bareTransaction(const QStringList &names)
{
    QStringList alternatives{QStringLiteral("sqlca\\s*\\(\\s*\\)")};
    if (!names.isEmpty())
        alternatives << QStringLiteral("\\b(?:%1)\\b(?:\\s*\\(\\s*\\))?").arg(names.join(u'|'));
    return QRegularExpression(QStringLiteral("\\b(?:begin_trans|commit_trans)\\s*\\(|(?:%1)\\s*(?:\\.|->)\\s*(?:begin|commit)\\s*\\(")
                                  .arg(alternatives.join(u'|')));
}

// The writes a tie holds that `sources` make in a transaction opened outside saveRetrying, each by
// its place; `bareFunctions` counts the functions that open one.
QStringList bareTieWrites(const QMap<QString, QString> &sources, const QMap<QString, LayoutUpdate> &layouts, int &bareFunctions)
{
    const QRegularExpression bare = bareTransaction(transactionNames(sources));
    // Every DataWindow update, whatever it is given (update(true, false) keeps the flags for a retry).
    static const QRegularExpression dwUpdate(QStringLiteral("(?:\\.|->)\\s*update\\s*\\([^()]*\\)"));
    static const QRegularExpression layout(QStringLiteral("\"(d_\\w+)\""));
    static const QRegularExpression functionEnd(QStringLiteral("\\n\\}[^\\n]*"));
    static const QRegularExpression rowDeleted(QStringLiteral("(?:\\.|->)\\s*deleteRow\\s*\\("));
    const Helpers helpers = countHelpers(sources);
    QStringList found;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        const QString &path = s.key(), &text = s.value();
        if (bareWriters().contains(path))
            continue;
        // The layouts the file's windows show: a DataWindow's update inserts and changes its
        // layout's columns, and deletes the rows its deleteRow took out.
        QList<LayoutUpdate> shown;
        for (auto l = layout.globalMatch(text); l.hasNext();)
            if (const auto u = layouts.constFind(l.next().captured(1)); u != layouts.cend())
                shown << *u;
        qsizetype from = 0;
        for (auto end = functionEnd.globalMatch(text); end.hasNext();) {
            const QRegularExpressionMatch e = end.next();
            const QString body = outsideRetrying(text.mid(from, e.capturedEnd() - from));
            const int line = lineAt(text, from);
            from = e.capturedEnd();
            if (!body.contains(bare))
                continue;
            ++bareFunctions;
            for (const QString &st : statementsOf(body, helpers))
                if (const QString write = tieWrite(st); !write.isEmpty())
                    found << QStringLiteral("%1:%2 %3").arg(path).arg(line).arg(write);
            if (!body.contains(dwUpdate))
                continue;
            for (const LayoutUpdate &u : shown)
                for (const RecordTie &t : declaredTies()) {
                    if (u.table == t.dependant && u.columns.contains(t.column))
                        found << QStringLiteral("%1:%2 a DataWindow's update of %3.%4 (%5)").arg(path).arg(line).arg(t.dependant, t.column, t.id);
                    if (u.table == t.parent && body.contains(rowDeleted))
                        found << QStringLiteral("%1:%2 a DataWindow's delete of %3 (%4)").arg(path).arg(line).arg(t.parent, t.id);
                }
        }
    }
    found.removeDuplicates();
    return found;
}

// A write that a tie holds runs in a retried save (saveRetrying), where a crossing workstation's
// write is met and the loser runs again: a transaction opened around it in any other way, on its own
// statements or a DataWindow's update of a tie's table, fails here by its place.
TEST(TiesSweep, EveryWriteATieHoldsRunsInARetriedSave)
{
    QMap<QString, QString> sources;
    eachSource([&](const QString &path, const QString &text) { sources.insert(path, text); });
    const QMap<QString, LayoutUpdate> layouts = updateTables();
    ASSERT_FALSE(layouts.isEmpty()) << "the sweep read no layout";
    int bareFunctions = 0;
    const QStringList found = bareTieWrites(sources, layouts, bareFunctions);
    EXPECT_GT(bareFunctions, 0) << "the sweep found no transaction of its own";
    EXPECT_TRUE(found.isEmpty()) << found.size() << " writes:\n" << found.join(u'\n').toStdString();
    // Each writer let through writes with the ties off.
    for (auto w = bareWriters().cbegin(); w != bareWriters().cend(); ++w)
        EXPECT_TRUE(sources.value(w.key()).contains(QStringLiteral("tiesOff()"))) << w.key().toStdString() << ": " << w.value().toStdString();
}

// The sweep bites on a bare transaction around each kind of write a tie holds, a DataWindow's
// update of a tie's table included, and lets the same writes through saveRetrying.
TEST(TiesSweep, TheRetriedSaveSweepBitesOnABareTransaction)
{
    const RecordTie &t = declaredTies().first();
    const QString writes =
        QStringLiteral("    sqlca().execute(QStringLiteral(\"insert into %1 (%2) values (?)\"), {code});\n"
                       "    sqlca().execute(QStringLiteral(\"update %1 set %2 = ? where k = ?\"), {code, key});\n"
                       "    sqlca().execute(QStringLiteral(\"update %3 set fdb_scbs = 1 where %4 = ?\"), {code});\n"
                       "    sqlca().execute(QStringLiteral(\"delete from %3 where %4 = ?\"), {code});\n"
                       "    dw_1->update();\n")
            .arg(t.dependant, t.column, t.parent, t.key);
    const QMap<QString, QString> sources{
        {QStringLiteral("bare.cpp"), QStringLiteral("void w::ue_dw(QString k)\n{\n    dw_1->setDataObject(\"d_x\");\n    sqlca().begin();\n")
                                         + writes + QStringLiteral("    sqlca().commit();\n}\n")},
        {QStringLiteral("retried.cpp"), QStringLiteral("void w::ue_dw(QString k)\n{\n    dw_1->setDataObject(\"d_x\");\n    saveRetrying(sqlca(), [&] {\n")
                                            + writes + QStringLiteral("        return true;\n    });\n}\n")}};
    int bareFunctions = 0;
    const QStringList found = bareTieWrites(sources, {{QStringLiteral("d_x"), LayoutUpdate{t.dependant, {t.column}}}}, bareFunctions);
    EXPECT_EQ(bareFunctions, 1);
    // The insert, the tied column set, the parent deleted (by either statement), the DataWindow's update.
    EXPECT_EQ(found.size(), 4) << found.join(u'\n').toStdString();
    for (const QString &f : found)
        EXPECT_TRUE(f.startsWith(u"bare.cpp:")) << f.toStdString();
}

// The planted tree (tests/main/ties/planted) holds a bare update(true, false) of a tied table and a
// transaction object named as no other: the sweep finds each by its place, and nothing else.
TEST(TiesSweep, TheRetriedSaveSweepFindsThePlantedWrites)
{
    const QString root = QStringLiteral(VQ_SOURCE_DIR "/tests/main/ties/planted");
    QMap<QString, QString> sources;
    // Named .cc, so that no build takes them for the tests' own sources.
    eachSource([&](const QString &path, const QString &text) { sources.insert(path, text); }, {QStringLiteral("*.cc")}, root);
    ASSERT_FALSE(sources.isEmpty()) << "nothing planted";
    QFile expected(root + QStringLiteral("/expected.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList want = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
    int bareFunctions = 0;
    QStringList found = bareTieWrites(sources, updateTables(root), bareFunctions);
    found.sort();
    want.sort();
    EXPECT_EQ(found, want) << found.join(u'\n').toStdString();
}

// A delete that takes a tie's dependants with it: its statements delete the dependant's rows by the
// tie's column and delete or mark deleted the parent's row. Each is declared taken with its parent,
// and each tie declared so is one the source takes.
TEST(TiesSweep, EveryCascadeInTheSourceIsDeclaredTakenWithItsParent)
{
    static const QRegularExpression functionEnd(QStringLiteral("\\n\\}[^\\n]*"));
    static const QRegularExpression list(QStringLiteral(R"re((\w+)\s*\[\s*\]\s*=\s*\{([^{}]*)\})re"));
    QMap<QString, QString> sources;
    eachSource([&](const QString &path, const QString &text) { sources.insert(path, text); });
    const Helpers helpers = countHelpers(sources);
    struct Cascade {
        const RecordTie *tie;
        QRegularExpression takes, removes;
    };
    QVector<Cascade> cascades;
    for (const RecordTie &t : declaredTies()) {
        // A delete refused while any dependant stands takes none with it.
        if (t.parent == t.dependant || (t.guarded && t.counts.isEmpty() && t.paidSum.isEmpty()))
            continue;
        cascades.append({&t,
                         QRegularExpression(QStringLiteral("^\\s*delete\\s+from\\s+%1\\s+where\\b.*\\b%2\\s*\\)?\\s*(?:=|in\\b)").arg(t.dependant, t.column),
                                            QRegularExpression::CaseInsensitiveOption),
                         QRegularExpression(QStringLiteral("^\\s*(?:delete\\s+from\\s+%1\\b|update\\s+%1\\s+set\\s+fdb_scbs\\s*=\\s*1)").arg(t.parent),
                                            QRegularExpression::CaseInsensitiveOption)});
    }
    QSet<QString> found;
    QStringList undeclared;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        // A loop over a list the file names reads as a loop over the list's literals.
        QString text = s.value();
        for (auto l = list.globalMatch(s.value()); l.hasNext();) {
            const QRegularExpressionMatch m = l.next();
            text.replace(QRegularExpression(QStringLiteral(":\\s*%1\\s*\\)").arg(m.captured(1))), QStringLiteral(": {%1})").arg(m.captured(2).simplified()));
        }
        qsizetype from = 0;
        for (auto end = functionEnd.globalMatch(text); end.hasNext();) {
            const QRegularExpressionMatch e = end.next();
            const QString body = text.mid(from, e.capturedEnd() - from);
            QStringList statements = statementsOf(body, helpers);
            // The cascade's deletes made from the declaration, by the parent it names.
            static const QRegularExpression generated(QStringLiteral(R"re(\btakenWith\s*\(\s*(?:QStringLiteral\s*\(\s*)?"(\w+)")re"));
            for (auto g = generated.globalMatch(body); g.hasNext();)
                statements += takenWith(g.next().captured(1));
            const int line = lineAt(text, from);
            from = e.capturedEnd();
            if (std::none_of(statements.cbegin(), statements.cend(), [](const QString &st) { return st.contains(u"delete", Qt::CaseInsensitive); }))
                continue;
            for (const Cascade &c : cascades) {
                const auto any = [&](const QRegularExpression &re) {
                    return std::any_of(statements.cbegin(), statements.cend(), [&](const QString &st) { return re.match(st).hasMatch(); });
                };
                if (!any(c.takes) || !any(c.removes))
                    continue;
                const RecordTie &t = *c.tie;
                found.insert(t.id);
                if (!t.taken)
                    undeclared << QStringLiteral("%1  (%2:%3)").arg(t.id, s.key()).arg(line);
            }
        }
    }
    EXPECT_TRUE(undeclared.isEmpty()) << undeclared.join(u'\n').toStdString();
    for (const RecordTie &t : declaredTies())
        if (t.taken) {
            EXPECT_TRUE(found.contains(t.id)) << t.id.toStdString() << " is declared taken with its parent, and no delete takes it";
        }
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

// The tables each view of the schema reads, by the view's name: a view's code column is its
// table's, as the owing view's room is its receivables'.
QMap<QString, QSet<QString>> viewTables()
{
    static const QRegularExpression view(QStringLiteral(R"re(create\s+(?:or\s+replace\s+)?view\s+(\w+)\s+as\b(.*?)(?:;|$))re"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression read(QStringLiteral(R"re(\b(?:from|join)\s+(\w+))re"), QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QSet<QString>> out;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto v = view.globalMatch(text); v.hasNext();) {
            const QRegularExpressionMatch m = v.next();
            QSet<QString> &tables = out[m.captured(1).toLower()];
            for (auto r = read.globalMatch(m.captured(2)); r.hasNext();)
                tables.insert(r.next().captured(1).toLower());
        }
    }
    return out;
}

// The comparisons of a tie's code in `statement` not trimmed on both sides: a dependant's column
// against its parent's key (a join), and, in a delete or a count, sum or existence read, a
// dependant's column (or a view's reading it) against a bound code.
QStringList untrimmedCodes(const QString &statement, const QMap<QString, QSet<QString>> &views)
{
    static const QRegularExpression named(QStringLiteral(R"re(\b(?:from|join|update|into)\s+(\w+)(?:\s+(?:as\s+)?(\w+))?)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression compared(
        QStringLiteral(R"re((?<![\w.])((?:r?trim)\s*\(\s*)?((?:\w+\.)?\w+|\?)\s*(\))?\s*=\s*((?:r?trim)\s*\(\s*)?((?:\w+\.)?\w+|\?)(\s*\))?)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reads(QStringLiteral(R"re(^\s*delete\b|\bcount\s*\(|\bsum\s*\(|\bexists\s*\(|\bselect\s+1\s+from\b)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> keywords{QStringLiteral("where"), QStringLiteral("on"), QStringLiteral("join"), QStringLiteral("left"),
                                        QStringLiteral("inner"), QStringLiteral("group"), QStringLiteral("order"), QStringLiteral("limit"),
                                        QStringLiteral("set"), QStringLiteral("union"), QStringLiteral("cross"), QStringLiteral("values"),
                                        QStringLiteral("select"), QStringLiteral("and"), QStringLiteral("having")};
    QMap<QString, QString> alias;
    QStringList tables;
    for (auto n = named.globalMatch(statement); n.hasNext();) {
        const QRegularExpressionMatch m = n.next();
        const QString table = m.captured(1).toLower();
        tables << table;
        alias.insert(table, table);
        if (const QString a = m.captured(2).toLower(); !a.isEmpty() && !keywords.contains(a))
            alias.insert(a, table);
    }
    // The tables a side may name: its alias's, or any of the statement's when it names none.
    const auto tablesOf = [&](const QString &side) {
        const qsizetype dot = side.indexOf(u'.');
        QStringList named = dot < 0 ? tables : QStringList{alias.value(side.left(dot).toLower())};
        QStringList out;
        for (const QString &t : named)
            out << t << QStringList(views.value(t).cbegin(), views.value(t).cend());
        return out;
    };
    const auto columnOf = [](const QString &side) { return side.mid(side.indexOf(u'.') + 1).toLower(); };
    const auto names = [&](const QString &side, const QString &table, const QString &column) {
        return side != u"?" && columnOf(side) == column && tablesOf(side).contains(table);
    };
    const bool counting = reads.match(statement).hasMatch();
    QStringList out;
    for (auto c = compared.globalMatch(statement); c.hasNext();) {
        const QRegularExpressionMatch m = c.next();
        const bool trimmed = !m.captured(1).isEmpty() && !m.captured(3).isEmpty() && !m.captured(4).isEmpty() && !m.captured(6).isEmpty();
        if (trimmed)
            continue;
        const QString l = m.captured(2), r = m.captured(5);
        for (const RecordTie &t : declaredTies()) {
            const bool join = (names(l, t.dependant, t.column) && names(r, t.parent, t.key))
                              || (names(r, t.dependant, t.column) && names(l, t.parent, t.key));
            const bool bound = counting && ((l == u"?" && names(r, t.dependant, t.column)) || (r == u"?" && names(l, t.dependant, t.column)));
            if (join || bound) {
                out << QStringLiteral("%1 (%2)").arg(m.captured(0), t.id);
                break;
            }
        }
    }
    return out;
}

// The sweep below finds an untrimmed comparison of a tie's code however the statement writes it.
TEST(TiesSweep, TheCodeSweepBitesOnAnUntrimmedComparison)
{
    const QMap<QString, QSet<QString>> views = viewTables();
    ASSERT_TRUE(views.value(QStringLiteral("v_cw_qkmxb")).contains(QStringLiteral("tb_cw_ysmxb")));
    struct Case {
        const char *name;
        const char *statement;
        bool untrimmed;
    };
    const Case cases[] = {
        {"a cascade's delete", "delete from tb_zl_fcfyb where fds_fybzbm = ?", true},
        {"a cascade's delete trimmed", "delete from tb_zl_fcfyb where trim(fds_fybzbm) = trim(?)", false},
        {"one side trimmed", "delete from tb_zl_fcfyb where trim(fds_fybzbm) = ?", true},
        {"a join to the parent", "select 1 from tb_zl_fcfyb a left join tb_zl_fybzb b on b.fds_fybzbm = a.fds_fybzbm", true},
        {"a join to the parent trimmed", "select a.fdn_je from tb_zl_fcfyb a left join tb_zl_fybzb b on trim(b.fds_fybzbm) = trim(a.fds_fybzbm)", false},
        {"a count over a view of the dependant", "select sum(fdn_sqje) from v_cw_qkmxb where fds_fcbm = ? and fdn_sqje > 0", true},
        {"a count over a view trimmed", "select sum(fdn_sqje) from v_cw_qkmxb where trim(fds_fcbm) = trim(?) and fdn_sqje > 0", false},
        {"a parent's own row", "delete from tb_zl_fybzb where fds_fybzbm = ?", false},
        {"a list read, no count", "select fdn_je from tb_zl_fcfyb where fds_fybzbm = ?", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!untrimmedCodes(QString::fromUtf8(c.statement), views).isEmpty(), c.untrimmed) << c.name;
}

// Stored codes are left as they are, a trailing blank and all: every statement of the program that
// joins a dependant to its parent, and every delete or count of a dependant by a bound code,
// compares the code trimmed on both sides, as the ties' triggers do, by the trimmed indexes.
TEST(TiesSweep, EveryStatementComparesATiesCodeTrimmed)
{
    static const QRegularExpression functionEnd(QStringLiteral("\\n\\}[^\\n]*"));
    const QMap<QString, QSet<QString>> views = viewTables();
    QMap<QString, QString> sources;
    eachSource([&](const QString &path, const QString &text) { sources.insert(path, text); });
    const Helpers helpers = countHelpers(sources);
    QStringList untrimmed;
    int statements = 0;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        const QString &text = s.value();
        qsizetype from = 0;
        for (auto end = functionEnd.globalMatch(text); end.hasNext();) {
            const QRegularExpressionMatch e = end.next();
            for (const QString &st : statementsOf(text.mid(from, e.capturedEnd() - from), helpers)) {
                ++statements;
                for (const QString &u : untrimmedCodes(st, views))
                    untrimmed << QStringLiteral("%1:%2: %3").arg(s.key()).arg(lineAt(text, from)).arg(u);
            }
            from = e.capturedEnd();
        }
    }
    EXPECT_GT(statements, 1000) << "the sweep read no statement";
    EXPECT_TRUE(untrimmed.isEmpty()) << untrimmed.size() << "\n" << untrimmed.join(u'\n').toStdString();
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
