// A record page of the security sheet (the major-event register): page entry, new records with
// their defaults, the question before a new record, keys per site, saves and deletes through the
// form and its list, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class RecordPagesDb : public SecurityDb {
protected:
    w_gz_bawh *openEvents()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(7);
        processEvents();
        EXPECT_EQ(w->idw_tab, w->dw_sj);
        return w;
    }

    void addEvent(const QString &key, const QString &number, const QString &point = QStringLiteral("001"))
    {
        execute("insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fds_ywdbm, fds_czybm) values (?, ?, ?, '99999999')", {key, number, point});
    }

    int save(w_gz_bawh *w, const char *message = nullptr)
    {
        if (message)
            responder.answer(1, QString::fromUtf8(message));
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    // A new record with its number typed in, saved.
    void record(w_gz_bawh *w, const QString &number)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_sj, 1, QStringLiteral("fds_djbh"), number);
        ASSERT_EQ(save(w), 0) << number.toStdString();
    }
};

TEST_F(RecordPagesDb, ANewRecordTakesItsDefaultsAndTheQuestionBeforeAnotherKeepsDropsOrSavesIt)
{
    w_gz_bawh *w = openEvents();
    ASSERT_TRUE(w);
    // First entry: one blank row, read-only, and nothing to modify, delete or save.
    EXPECT_EQ(w->dw_sj->rowCount(), 1);
    EXPECT_TRUE(w->dw_sj->readOnly());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_FALSE(w->dw_sj->readOnly());
    EXPECT_EQ(w->dw_sj->getColumnName(), QStringLiteral("fds_djbh"));
    const QDateTime day = f_getsysdate();
    EXPECT_EQ(w->dw_sj->getItemDateTime(1, QStringLiteral("fdd_djsj")), day);
    EXPECT_EQ(w->dw_sj->getItemDateTime(1, QStringLiteral("fdd_fssj")).date(), day.date());
    typeCell(w->dw_sj, 1, QStringLiteral("fds_djbh"), QStringLiteral("甲"));
    addEvent(QStringLiteral("001999"), QStringLiteral("满"));
    db().commit();
    struct Step { int answer; const char *also; const char *number; const char *stored; };
    const Step steps[] = {
        {3, nullptr, "甲", "1"},                                 // Cancel keeps the record
        {1, "编码已用完，不能再增加记录！", "甲", "1"},          // Yes, and the save refused: it stays
        {2, nullptr, "", "1"},                                   // No drops it for a new one
    };
    for (const Step &s : steps) {
        responder.answer(s.answer, QStringLiteral("数据已更改,是否保存"));
        if (s.also)
            responder.answer(1, QString::fromUtf8(s.also));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbh")), QString::fromUtf8(s.number)) << s.answer;
        EXPECT_EQ(stored("select count(*) from tb_ba_zdsjjlb"), QString::fromLatin1(s.stored)) << s.answer;
        EXPECT_EQ(responder.pending(), 0) << s.answer;
    }
    // Yes saves the new record with every field empty but its two dates, and starts another.
    execute("delete from tb_ba_zdsjjlb");
    db().commit();
    responder.answer(1, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(stored("select fds_djbm || '/' || fds_ywdbm || '/' || fds_czybm from tb_ba_zdsjjlb where fds_djbh is null"),
              QStringLiteral("001001/001/") + gs_czybm);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fdd_djsj from tb_ba_zdsjjlb")).toDateTime(), day);
    EXPECT_EQ(w->dw_10->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RecordPagesDb, KeysFollowTheSitesHighestAndTheListShowsTheSavedRecord)
{
    w_gz_bawh *w = openEvents();
    ASSERT_TRUE(w);
    struct Case { const char *arrange; const char *number; const char *key; };
    const Case cases[] = {
        {nullptr, "一", "001001"},
        {"insert into tb_ba_zdsjjlb (fds_djbm, fds_ywdbm) values ('001002', '001'), ('001003', '001'), ('001005', '001')", "二", "001006"},
        {"delete from tb_ba_zdsjjlb where fds_djbm in ('001003', '001005', '001006')", "三", "001003"},
        {"insert into tb_ba_zdsjjlb (fds_djbm, fds_ywdbm) values ('002009', '002')", "四", "001004"},
    };
    int listed = 0;
    for (const Case &c : cases) {
        if (c.arrange) {
            execute(c.arrange);
            db().commit();
        }
        record(w, QString::fromUtf8(c.number));
        EXPECT_EQ(stored("select fds_djbm from tb_ba_zdsjjlb where fds_djbh = ?", {QString::fromUtf8(c.number)}), QString::fromLatin1(c.key));
        // The saved record closes the list, whose current row stays; the form shows it read-only.
        ++listed;
        EXPECT_EQ(w->dw_10->rowCount(), listed);
        EXPECT_EQ(w->dw_10->getRow(), 0);
        EXPECT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbm")), QString::fromLatin1(c.key));
        EXPECT_EQ(w->dw_10->getItemString(listed, QStringLiteral("fds_djbm")), QString::fromLatin1(c.key));
        EXPECT_TRUE(w->dw_sj->readOnly());
        EXPECT_TRUE(usable(w, "m_operation_del"));
        EXPECT_FALSE(usable(w, "m_operation_save"));
    }
    // A stored record edited keeps its key and stamps.
    execute("update tb_ba_zdsjjlb set fds_czybm = '99999999' where fds_djbm = '001004'");
    db().commit();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_10->rowCount(), 5);
    int row = 0;
    for (int r = 1; r <= w->dw_10->rowCount(); ++r)
        if (w->dw_10->getItemString(r, QStringLiteral("fds_djbm")) == QLatin1String("001004"))
            row = r;
    ASSERT_GT(row, 0);
    w->dw_10->setRow(row);
    w->dw_10->trigger(QStringLiteral("rowfocuschanged"), {row});
    ASSERT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbh")), QStringLiteral("四"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_sj, 1, QStringLiteral("fds_djr"), QStringLiteral("老张"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_djbm || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fds_djr from tb_ba_zdsjjlb where fds_djbh = '四'"),
              QStringLiteral("001004/001/99999999/老张"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RecordPagesDb, DeletesTakeTheRecordFromTableFormAndListThenShowTheFirst)
{
    addEvent(QStringLiteral("001001"), QStringLiteral("一"));
    addEvent(QStringLiteral("001002"), QStringLiteral("二"));
    w_gz_bawh *w = openEvents();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_10->rowCount(), 2);
    w->dw_10->setRow(2);
    w->dw_10->trigger(QStringLiteral("rowfocuschanged"), {2});
    ASSERT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbm")), QStringLiteral("001002"));
    struct Step { const char *name; int answer; const char *stored; int listed; const char *shown; };
    const Step steps[] = {
        {"No", 2, "2", 2, "001002"},
        {"Yes", 1, "1", 1, "001001"},
        {"the only record", 1, "0", 0, ""},
    };
    for (const Step &s : steps) {
        responder.answer(s.answer, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del"))) << s.name;
        EXPECT_EQ(stored("select count(*) from tb_ba_zdsjjlb"), QString::fromLatin1(s.stored)) << s.name;
        EXPECT_EQ(w->dw_10->rowCount(), s.listed) << s.name;
        ASSERT_EQ(w->dw_sj->rowCount(), 1) << s.name;
        EXPECT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbm")), QString::fromLatin1(s.shown)) << s.name;
        EXPECT_EQ(responder.pending(), 0) << s.name;
    }
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
}

// A stored record the list no longer holds (the list read again without it) is deleted like any
// other: the form then shows the list's first record, without a question.
TEST_F(RecordPagesDb, DeletingARecordTheListDoesNotHoldShowsTheListsFirst)
{
    addEvent(QStringLiteral("001001"), QStringLiteral("一"));
    addEvent(QStringLiteral("001002"), QStringLiteral("二"));
    w_gz_bawh *w = openEvents();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_10->rowCount(), 2);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_10"), 2, QStringLiteral("fds_djbh")));
    ASSERT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbm")), QStringLiteral("001002"));
    w->dw_10->dataStore()->rowsDiscard(2, 2, dw::Buffer::Primary);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fds_djbm from tb_ba_zdsjjlb"), QStringLiteral("001001"));
    ASSERT_EQ(w->dw_sj->rowCount(), 1);
    EXPECT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbm")), QStringLiteral("001001"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("真的要删除吗?")});
}

} // namespace
