// Every save that fails writes its cause into the error log once, whichever way it is made: through
// saveRetrying, the bare begin_trans and rollback_trans, a DataStore's update in its own transaction
// or a DataWindow control's, inside or outside the caller's transaction. A save refused by its own
// check, one that went past a failure and committed, and an attempt run again after another
// workstation came first log nothing.
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/numbering.h"
#include "support/UiHarness.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ErrorLogTook.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <functional>
#include <memory>

using namespace vq;

namespace {

const char kLayout[] =
    "table(column=(type=char(10) update=yes key=yes name=fds_bm dbname=\"t_save.fds_bm\" )\n"
    "column=(type=char(20) update=yes name=fds_mc dbname=\"t_save.fds_mc\" )\n"
    "retrieve=\"select fds_bm, fds_mc from t_save order by fds_bm\" update=\"t_save\" updatewhere=0 )\n"
    "column(name=fds_bm band=detail id=1 x=0 y=0 width=200 height=64 )\n"
    "column(name=fds_mc band=detail id=2 x=200 y=0 width=200 height=64 )\n";

struct Logged {
    QString what, text, statement;
};

class FailedSaveLogDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_save (fds_bm varchar(10) not null primary key, "
                                              "fds_mc varchar(20) not null)")),
                  0)
            << db().SQLErrText.toStdString();
        ui::setDatabaseErrorLog([this](const QString &what, const QString &text, const QString &statement) {
            logged.push_back({what, text, statement});
        });
        ui::setErrorLogTook([this] { return logTakesRows; });
        window = std::make_unique<ui::Window>(QStringLiteral("w_failed_save_test"));
        control = new ui::DwControl(window.get());
        ASSERT_EQ(control->create(QString::fromUtf8(kLayout)), 1);
        control->setTransObject(&db());
    }
    void TearDown() override
    {
        window.reset();
        ui::setDatabaseErrorLog({});
        ui::setErrorLogTook({});
        UiDbTest::TearDown();
    }
    bool insert(Transaction &t, const QString &code, const QVariant &name)
    {
        return t.execute(QStringLiteral("insert into t_save (fds_bm, fds_mc) values (?, ?)"), {code, name}) == 0;
    }
    int rows() { return db().selectValue(QStringLiteral("select count(*) from t_save")).toInt(); }
    // Two new rows in a store or the control, the second with no name, which the table refuses.
    void twoRowsTheSecondRefused(dw::DataStore &ds)
    {
        ds.reset();
        for (const char *code : {"A1", "A2"}) {
            const int row = ds.insertRow(0);
            ds.setItem(row, QStringLiteral("fds_bm"), QString::fromLatin1(code));
            if (row == 1)
                ds.setItem(row, QStringLiteral("fds_mc"), QStringLiteral("甲"));
        }
    }
    std::vector<Logged> logged;
    bool logTakesRows = true;   // false: the log's database cannot take the row now (kept in memory)
    std::unique_ptr<ui::Window> window;
    ui::DwControl *control = nullptr;
};

} // namespace

TEST_F(FailedSaveLogDb, EverySaveThatFailsLogsItsCauseOnce)
{
    const QString box = QStringLiteral("保存数据失败！\n详细原因已记入系统出错日志。");
    const QString refusal = QStringLiteral("“-1”不是“面积”的有效值。");
    const struct {
        const char *name;
        std::function<bool()> save;   // false: the save failed
        bool logs;                    // one row with the failure's cause
        const char *cause;            // its text when the program gave it; else the database's own
        const char *statementStarts;  // the statement the row names ("": none, no statement caused it)
        bool tellsABox = false;       // the control's database-error box, pointing to the log
    } cases[] = {
        {"saveRetrying, a statement the database refuses", [&] {
             return saveRetrying(db(), [&] { return insert(db(), QStringLiteral("B1"), QStringLiteral("x")) && insert(db(), QStringLiteral("B2"), QVariant()); }) == 0;
         }, true, nullptr, "insert into t_save"},
        {"saveRetrying, a value the form refused put into the status", [&] {
             return saveRetrying(db(), [&] {
                        if (!insert(db(), QStringLiteral("B1"), QStringLiteral("x")))
                            return false;
                        db().SQLCode = -1;
                        db().SQLErrText = refusal;
                        return false;
                    }) == 0;
         }, true, "“-1”不是“面积”的有效值。", ""},
        {"saveRetrying, refused by its own check (told in the window's words)", [&] {
             return saveRetrying(db(), [&] { return db().selectValue(QStringLiteral("select count(*) from t_save where fds_bm = 'Z9'")).toInt() > 0; }) == 0;
         }, false, nullptr, nullptr},
        {"saveRetrying, a failure gone past and committed", [&] {
             return saveRetrying(db(), [&] {
                        insert(db(), QStringLiteral("B1"), QVariant());
                        return insert(db(), QStringLiteral("B1"), QStringLiteral("x"));
                    }) == 0;
         }, false, nullptr, nullptr},
        {"saveRetrying, an attempt run again after another workstation stored the key first", [&] {
             auto other = secondConnection();
             EXPECT_TRUE(insert(*other, QStringLiteral("C1"), QStringLiteral("other")));
             int attempt = 0;
             return saveRetrying(db(), [&] {
                        return insert(db(), ++attempt == 1 ? QStringLiteral("C1") : QStringLiteral("C2"), QStringLiteral("x"));
                    }) == 0;
         }, false, nullptr, nullptr},
        {"begin_trans and rollback_trans", [&] {
             begin_trans();
             const bool ok = insert(db(), QStringLiteral("D1"), QStringLiteral("x")) && insert(db(), QStringLiteral("D2"), QVariant());
             if (ok) {
                 commit_trans();
                 return db().SQLCode == 0;
             }
             rollback_trans();
             return false;
         }, true, nullptr, "insert into t_save"},
        {"a DataStore's update in its own transaction", [&] {
             dw::DataStore ds;
             EXPECT_EQ(ds.create(QString::fromUtf8(kLayout)), 1);
             ds.setTransObject(&db());
             twoRowsTheSecondRefused(ds);
             return ds.update() == 1;
         }, true, nullptr, "INSERT INTO t_save"},
        {"a control's update in its own transaction", [&] {
             twoRowsTheSecondRefused(*control->dataStore());
             return control->update() == 1;
         }, true, nullptr, "INSERT INTO t_save", true},
        {"a control's update inside saveRetrying", [&] {
             twoRowsTheSecondRefused(*control->dataStore());
             return saveRetrying(db(), [&] { return control->update(true, false) == 1; }) == 0;
         }, true, nullptr, "INSERT INTO t_save", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_save")), 0);
        logged.clear();
        responder.clear();
        if (c.tellsABox)
            responder.answer(1, box);
        const bool saved = c.save();
        EXPECT_EQ(responder.pending(), 0);
        if (!c.tellsABox) {
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        }
        if (!c.logs) {
            EXPECT_TRUE(logged.empty()) << (logged.empty() ? std::string() : logged[0].text.toStdString());
            continue;
        }
        EXPECT_FALSE(saved);
        // Nothing of the failed save is stored; its cause is in the log once.
        EXPECT_EQ(rows(), 0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_FALSE(logged[0].text.trimmed().isEmpty());
        if (c.cause) {
            EXPECT_EQ(logged[0].text, QString::fromUtf8(c.cause));
        }
        if (*c.statementStarts) {
            EXPECT_TRUE(logged[0].statement.startsWith(QString::fromLatin1(c.statementStarts), Qt::CaseInsensitive))
                << logged[0].statement.toStdString();
        } else {
            EXPECT_EQ(logged[0].statement, QString());
        }
        if (!c.tellsABox) {
            EXPECT_EQ(logged[0].what, ui::failedSaveText());
        }
    }
}

// A log that cannot take the row now (its database gone or replaced) keeps it in memory only, and
// the close the operator is asked for drops it: the box does not say it was logged.
TEST_F(FailedSaveLogDb, ARowTheLogCouldNotTakeIsToldAsNotLogged)
{
    logTakesRows = false;
    const struct {
        const char *name;
        std::function<bool()> save;
    } cases[] = {
        {"a control's update in its own transaction", [&] { return control->update() == 1; }},
        {"a control's update inside saveRetrying",
         [&] { return saveRetrying(db(), [&] { return control->update(true, false) == 1; }) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        twoRowsTheSecondRefused(*control->dataStore());
        responder.clear();
        responder.answer(1, QStringLiteral("保存数据失败！\n详细原因未能记入系统出错日志。"));
        EXPECT_FALSE(c.save());
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存数据失败！\n详细原因未能记入系统出错日志。")});
    }
}
