// Work inspections and training records on the guard page: the codes by server day and by
// guard, the checks, the guards a new record may choose, the deletes, and a save against the
// guard's or the post's delete on another workstation.
#include "tasklib/SecurityFixture.h"

#include "support/TieOrders.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class InspectionsTrainingDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
        addGuard(QStringLiteral("00100002"), QStringLiteral("李四"));
        addGuard(QStringLiteral("00100003"), QStringLiteral("走了"), 1);
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('040902', '040', '停用岗', 1)");
    }

    w_gz_bawh *openKind(const char *radio)
    {
        w_gz_bawh *w = openSheet();
        if (w) {
            EXPECT_TRUE(click(w, QString::fromLatin1(radio)));
        }
        return w;
    }

    int save(w_gz_bawh *w)
    {
        message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(message().DoubleParm);
    }

    int newInspection(w_gz_bawh *w, const QString &inspector, const QString &date = QString())
    {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_jc, 1, QStringLiteral("fds_jcr"), inspector);
        typeCell(w->dw_jc, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
        typeCell(w->dw_jc, 1, QStringLiteral("fds_ygbm"), QStringLiteral("张三"));
        if (!date.isEmpty())
            typeCell(w->dw_jc, 1, QStringLiteral("fdd_jcrq"), date);
        return save(w);
    }

    int newTraining(w_gz_bawh *w, const QString &guard, const QString &subject)
    {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_kh, 1, QStringLiteral("fds_ygbm"), guard);
        typeCell(w->dw_kh, 1, QStringLiteral("fds_khnr"), subject);
        return save(w);
    }

    // The names a form's guard drop-down offers.
    static QStringList offered(ui::DwControl *form)
    {
        dw::DataStore *child = nullptr;
        form->dataStore()->getChild(QStringLiteral("fds_ygbm"), child);
        QStringList out;
        for (int r = 1; child && r <= child->rowCount(); ++r)
            out << child->getItemString(r, QStringLiteral("fds_ygxm"));
        out.sort();
        return out;
    }
};

TEST_F(InspectionsTrainingDb, InspectionCodesRunByTheServerDayOfTheSaveWhateverTheInspectionDate)
{
    execute("insert into tb_ba_gzjcb (fds_jcbm, fds_jcr, fds_ygbm, fds_zdbm) values ('0012000010107', '旧', '00100001', '040901')");
    w_gz_bawh *w = openKind("rb_8");
    ASSERT_TRUE(w);
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const QString yesterday = f_getsysdate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    struct Case { const char *inspector; QString date; const char *tail; };
    for (const Case &c : {Case{"甲", QString(), "01"}, Case{"乙", QString(), "02"}, Case{"丙", yesterday, "03"}}) {
        ASSERT_EQ(newInspection(w, QString::fromUtf8(c.inspector), c.date), 0) << c.inspector;
        EXPECT_EQ(stored("select fds_jcbm from tb_ba_gzjcb where fds_jcr = ?", {QString::fromUtf8(c.inspector)}),
                  prefix + QString::fromLatin1(c.tail));
    }
    EXPECT_EQ(stored("select fds_czybm || '/' || fds_ywdbm from tb_ba_gzjcb where fds_jcr = '丙'"), QStringLiteral("00000009/001"));
    // The saved inspection ends the list and still names its guard once the guard has left.
    EXPECT_EQ(w->dw_3->getItemString(w->dw_3->getRow(), QStringLiteral("fds_jcr")), QStringLiteral("丙"));
    EXPECT_EQ(offered(w->dw_jc), (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("走了")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InspectionsTrainingDb, AnInspectionNeedsInspectorGuardPostAndADateAfter1900)
{
    w_gz_bawh *w = openKind("rb_8");
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    // A new inspection offers the live guards only.
    EXPECT_EQ(offered(w->dw_jc), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_FALSE(w->dw_jc->isItemNull(1, QStringLiteral("fdd_jcrq")));
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fds_bz", "无", "检查人 为空值"},
        {"fds_jcr", "王队", "受检人 为空值"},
        {"fds_ygbm", "李四", "岗位 为空值"},
        {"fds_zdbm", "东门", nullptr},
        {"fdd_jcrq", "1900-01-01", "请输入检查日期"},
        {"fdd_jcrq", "1900-01-02", nullptr},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_jc, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (QLatin1String(s.column) == QLatin1String("fds_zdbm"))
            continue;
        if (s.message)
            responder.answer(1, QString::fromUtf8(s.message));
        EXPECT_EQ(save(w), s.message ? 3 : 0) << s.text;
        EXPECT_EQ(stored("select count(*) from tb_ba_gzjcb"), QString::fromLatin1(s.message ? "0" : "1")) << s.text;
    }
    EXPECT_EQ(stored("select fds_ygbm || '/' || fds_zdbm from tb_ba_gzjcb"), QStringLiteral("00100002/040901"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InspectionsTrainingDb, DeletingInspectionsShowsTheFirstLeftAndTheLastLeavesAnEmptyForm)
{
    execute("insert into tb_ba_gzjcb (fds_jcbm, fds_jcr, fds_ygbm, fds_zdbm) values "
            "('0012024010101', '甲', '00100001', '040901'), ('0012024010102', '乙', '00100002', '040901'), "
            "('0012024010103', '丙', '00100003', '040901')");
    w_gz_bawh *w = openKind("rb_8");
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    // The left guard's inspection is not listed.
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    struct Case { int answer; const char *left; const char *shown; };
    for (const Case &c : {Case{2, "3", "甲"}, Case{1, "2", "乙"}, Case{1, "1", ""}}) {
        w->dw_3->setRow(1);
        w->dw_3->trigger(QStringLiteral("rowfocuschanged"), {1});
        responder.answer(c.answer, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_ba_gzjcb"), QString::fromLatin1(c.left));
        ASSERT_EQ(w->dw_jc->rowCount(), 1);
        EXPECT_EQ(w->dw_jc->getItemString(1, QStringLiteral("fds_jcr")), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(w->dw_jc->readOnly());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InspectionsTrainingDb, TrainingCodesRunPerGuardGapsKeptAndTheHighestTakenAgainAfterItsDelete)
{
    execute("insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr) values ('00100001001', '00100001', '一'), "
            "('00100001002', '00100001', '二'), ('00100001005', '00100001', '五'), ('00100002998', '00100002', '满')");
    w_gz_bawh *w = openKind("rb_9");
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(offered(w->dw_kh), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    struct Case { const char *guard; const char *subject; const char *code; };
    for (const Case &c : {Case{"张三", "射击", "00100001006"}, Case{"李四", "体能", "00100002999"}}) {
        ASSERT_EQ(newTraining(w, QString::fromUtf8(c.guard), QString::fromUtf8(c.subject)), 0) << c.code;
        EXPECT_EQ(stored("select fds_khbm from tb_ba_xlkhb where fds_khnr = ?", {QString::fromUtf8(c.subject)}), QString::fromLatin1(c.code));
    }
    // The guard's sequence is full: nothing is stored.
    responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
    EXPECT_EQ(newTraining(w, QStringLiteral("李四"), QStringLiteral("多一条")), 3);
    EXPECT_EQ(stored("select count(*) from tb_ba_xlkhb"), QStringLiteral("6"));
    // The refused record is dropped (No to the refresh's question); deleting 006 frees it for the next
    // record of the guard.
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const int at = w->dw_4->find(QStringLiteral("fds_khbm = '00100001006'"), 1, w->dw_4->rowCount());
    ASSERT_GT(at, 0);
    w->dw_4->setRow(at);
    w->dw_4->trigger(QStringLiteral("rowfocuschanged"), {at});
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    ASSERT_EQ(newTraining(w, QStringLiteral("张三"), QStringLiteral("复训")), 0);
    EXPECT_EQ(stored("select fds_khbm from tb_ba_xlkhb where fds_khnr = '复训'"), QStringLiteral("00100001006"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InspectionsTrainingDb, ATrainingRecordNeedsItsGuardAndSubject)
{
    w_gz_bawh *w = openKind("rb_9");
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Step { const char *column; const char *text; const char *message; };
    for (const Step &s : {Step{"fds_pdjg", "良", "保安名称 为空值"}, Step{"fds_ygbm", "张三", "考核内容 为空值"},
                          Step{"fds_khnr", "擒拿", nullptr}}) {
        typeCell(w->dw_kh, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (s.message)
            responder.answer(1, QString::fromUtf8(s.message));
        EXPECT_EQ(save(w), s.message ? 3 : 0) << s.text;
    }
    // Score and result may stay empty; a saved record keeps its code on a later edit.
    EXPECT_EQ(stored("select fds_khbm || '/' || coalesce(fds_pdjg, '-') from tb_ba_xlkhb"), QStringLiteral("00100001001/良"));
    EXPECT_TRUE(reader().selectValue(QStringLiteral("select fdn_df from tb_ba_xlkhb")).isNull());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_kh, 1, QStringLiteral("fdn_df"), QStringLiteral("88.5"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_khbm || '/' || fds_czybm from tb_ba_xlkhb"), QStringLiteral("00100001001/00000009"));
    const auto score = Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_df from tb_ba_xlkhb")));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->toString(2), QStringLiteral("88.50"));
    EXPECT_EQ(responder.pending(), 0);
}

// The guard marked left, or the post deleted from the dictionary, on another workstation before or
// while the inspection typed here is saved: the tie's text told once, nothing stored, the typing
// still in the form for another guard or post.
TEST_F(InspectionsTrainingDb, AnInspectionWhoseGuardOrPostIsDeletedElsewhereIsRefusedAndKeepsItsTyping)
{
    struct Case {
        const char *name, *gone, *refusal;
    };
    const Case cases[] = {
        {"guard left", "update tb_bg_ygdab set fdb_scbs = 1 where fds_ygbm = '00100001'", "该保安已被其他操作员删除（或修改），不能保存！"},
        {"post deleted", "update tb_gy_xtzdwh set fdb_scbs = 1 where fds_zdbm = '040901'", "该岗位已被其他操作员删除（或修改），不能保存！"},
    };
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(other);
    w_gz_bawh *w = openKind("rb_8");
    ASSERT_TRUE(w);
    for (const Case &c : cases)
        for (const TieOrder order : {TieOrder::DeleteCommittedFirst, TieOrder::DeleteOpenWhileSaving}) {
            SCOPED_TRACE(std::string(c.name) + ": " + tieOrderName(order));
            execute("update tb_bg_ygdab set fdb_scbs = 0 where fds_ygbm = '00100001'");
            execute("update tb_gy_xtzdwh set fdb_scbs = 0 where fds_zdbm = '040901'");
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_jc, 1, QStringLiteral("fds_jcr"), QStringLiteral("王队"));
            typeCell(w->dw_jc, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
            typeCell(w->dw_jc, 1, QStringLiteral("fds_ygbm"), QStringLiteral("张三"));
            const QString gone = QString::fromUtf8(c.gone);
            auto theirs = otherSide(order, *other, {}, [gone](Transaction &t) { return t.execute(gone) == 0; });
            responder.clear();
            responder.answer(1, QString::fromUtf8(c.refusal));
            EXPECT_EQ(save(w), 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(responder.messageTexts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(stored("select count(*) from tb_ba_gzjcb"), QStringLiteral("0"));
            EXPECT_FALSE(w->dw_jc->readOnly());
            EXPECT_TRUE(w->dw_jc->isItemNull(1, QStringLiteral("fds_jcbm")));
            EXPECT_EQ(w->dw_jc->getItemString(1, QStringLiteral("fds_jcr")), QStringLiteral("王队"));
            EXPECT_EQ(w->dw_jc->getItemString(1, QStringLiteral("fds_ygbm")), QStringLiteral("00100001"));
            EXPECT_FALSE(sqlca().inTransaction());
            // The typing dropped at the next add.
            responder.answer(2);
        }
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
