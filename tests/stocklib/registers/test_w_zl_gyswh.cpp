// The supplier register from its picture on 物料管理: one key sequence over all sites, the entry's
// checks and search code, the company-type drop-down, and a delete whatever documents name it.
#include "stocklib/StockFixture.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/registers/w_zl_gyslr.h"
#include "stocklib/registers/w_zl_gyswh.h"

using namespace vq;
using namespace vq::test;

namespace {

class SupplierDb : public StockDb {
protected:
    w_zl_gyswh *openList() { return openRegister<w_zl_gyswh>(QStringLiteral("mk_2")); }

    void addSupplier(const QString &key, const QString &code, const QString &name, int deleted = 0,
                     const QString &type = QString())
    {
        execute("insert into tb_zl_gysb (fds_gysbm, fds_gysdm, fds_gysmc, fds_gsxz, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?, '002')",
                {key, code, name, type.isNull() ? QVariant() : QVariant(type), deleted});
    }

    // Opens the entry with `how`, runs `script` on it and presses OK with `answers` scripted.
    void enter(w_zl_gyswh *w, const char *how, const std::function<void(w_zl_gyslr *)> &script,
               const QStringList &answers = {})
    {
        enterIn<w_zl_gyslr>(QStringLiteral("w_zl_gyslr"), menuItem(w, how), script, answers);
    }

    static std::function<void(w_zl_gyslr *)> typing(const QString &code, const QString &name)
    {
        return [code, name](w_zl_gyslr *e) {
            if (!code.isNull())
                typeCell(e->dw_1, 1, QStringLiteral("fds_gysdm"), code);
            if (!name.isNull())
                typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), name);
        };
    }
};

TEST_F(SupplierDb, KeysAreOneSequenceOverAllSitesCountingDeletedOnes)
{
    struct Case { const char *name; std::vector<std::pair<const char *, int>> before; const char *key; const char *message; };
    const Case cases[] = {
        {"empty table", {}, "00001", nullptr},
        {"after a deleted highest, another site's among them", {{"00003", 0}, {"00005", 0}, {"00007", 1}}, "00008", nullptr},
        {"past 99999", {{"99999", 0}}, "", "供应商编码已用完，不能再增加供应商！"},
    };
    w_zl_gyswh *w = openList();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_gysb");
        int n = 0;
        for (const auto &[key, deleted] : c.before) {
            ++n;
            addSupplier(QString::fromLatin1(key), QStringLiteral("S%1").arg(n), QStringLiteral("商家%1").arg(n), deleted);
        }
        db().commit();
        const QStringList answers = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        enter(w, "m_operation_add", typing(QStringLiteral("NEW"), QStringLiteral("新商家")), answers);
        EXPECT_EQ(stored("select fds_gysbm from tb_zl_gysb where fds_gysmc = '新商家'"), QString::fromLatin1(c.key));
        if (*c.key) {
            EXPECT_EQ(stored("select fds_ywdbm || '/' || fdb_scbs from tb_zl_gysb where fds_gysbm = ?", {QString::fromLatin1(c.key)}),
                      QStringLiteral("001/0"));
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SupplierDb, TheEntryChecksCodeAndNameAndTheSearchCodeFollowsTheName)
{
    addSupplier(QStringLiteral("00001"), QStringLiteral("S01"), QStringLiteral("华联"));
    addSupplier(QStringLiteral("00002"), QStringLiteral("S02"), QStringLiteral("旧商家"), 1);
    db().commit();
    w_zl_gyswh *w = openList();
    ASSERT_TRUE(w);
    struct Case { const char *code; const char *name; const char *message; };
    const Case cases[] = {
        {nullptr, "新商家", "请输入供应商代码！"},
        {" S01 ", "新商家", "供应商代码输入重复，请检查！"},
        {"S03", nullptr, "请输入供应商名称！"},
        {"S03", "华联 ", "供应商名称输入重复，请检查！"},
    };
    for (const Case &c : cases)
        enter(w, "m_operation_add", typing(c.code ? QString::fromUtf8(c.code) : QString(), c.name ? QString::fromUtf8(c.name) : QString()),
              {QString::fromUtf8(c.message)});
    EXPECT_EQ(stored("select count(*) from tb_zl_gysb"), QStringLiteral("2"));
    // A deleted supplier's code and name are free; "000000" typed as a code is a code.
    enter(w, "m_operation_add", [](w_zl_gyslr *e) {
        typeCell(e->dw_1, 1, QStringLiteral("fds_gysdm"), QStringLiteral("000000"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("旧商家"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("北京Abc公司有限责任公司"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_bz"), QStringLiteral("备注"));
    });
    EXPECT_EQ(stored("select fds_gysdm || '/' || fds_zjm from tb_zl_gysb where fds_gysbm = '00003'"),
              QStringLiteral("000000/BJABCGSYXZ"));
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(w->dw_1->rowCount(), QStringLiteral("fds_zjm")), QStringLiteral("BJABCGSYXZ"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SupplierDb, TheCompanyTypeDropDownHoldsLiveEntriesTheRecordsOwnAndTheAddAndClearRows)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('002901', '002', '已停类型', 1)");
    addSupplier(QStringLiteral("00001"), QStringLiteral("S01"), QStringLiteral("华联"), 0, QStringLiteral("002901"));
    db().commit();
    const int live = stored("select count(*) from tb_gy_xtzdwh where fds_bm = '002' and fdb_scbs = 0").toInt();
    w_zl_gyswh *w = openList();
    ASSERT_TRUE(w);
    processEvents();
    // The list names a deleted entry too.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('lookupdisplay(fds_gsxz)', 1)")), QStringLiteral("已停类型"));
    enter(w, "m_operation_modify", [&](w_zl_gyslr *e) {
        processEvents();
        dw::DataStore *child = nullptr;
        ASSERT_EQ(e->dw_1->dataStore()->getChild(QStringLiteral("fds_gsxz"), child), 1);
        ASSERT_EQ(child->rowCount(), live + 3);
        const int n = child->rowCount();
        EXPECT_EQ(child->getItemString(n - 1, QStringLiteral("fds_zdbm")), QStringLiteral("000000"));
        EXPECT_EQ(child->getItemString(n - 1, QStringLiteral("fds_sjmc")), QStringLiteral("新增公司性质"));
        EXPECT_EQ(child->getItemString(n, QStringLiteral("fds_sjmc")), QStringLiteral("取消选择"));
        EXPECT_GT(child->find(QStringLiteral("fds_zdbm = '002901'"), 1, n), 0);
        // 取消选择 empties the column and counts as a change.
        e->dw_1->setRow(1);
        e->dw_1->setColumn(QStringLiteral("fds_gsxz"));
        e->dw_1->setText(QString());
        e->dw_1->acceptText();
    });
    EXPECT_EQ(stored("select coalesce(fds_gsxz, '') from tb_zl_gysb where fds_gysbm = '00001'"), QString());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SupplierDb, ASupplierThatDocumentsNameIsDeleted)
{
    addSupplier(QStringLiteral("00001"), QStringLiteral("S01"), QStringLiteral("华联"));
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_gysbm) values ('001000000000001', '00001')");
    db().commit();
    w_zl_gyswh *w = openList();
    ASSERT_TRUE(w);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_zl_gyswh.png")).isEmpty());
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(w->is_bm.isEmpty());
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_gysb"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SupplierDb, DeclaredSave_w_zl_gyslr)
{
    w_zl_gyswh *w = openRegister<w_zl_gyswh>(QStringLiteral("mk_2"), {QStringLiteral("06_07_03"), QStringLiteral("06_07_07")});
    ASSERT_TRUE(w);
    driveEntry(w, QStringLiteral("w_zl_gyslr"), [](ui::Window *e) { typing(QStringLiteral("S9"), QStringLiteral("新商家"))(dynamic_cast<w_zl_gyslr *>(e)); },
               "select count(*) from tb_zl_gysb where fds_gysmc = '新商家' and fdb_scbs = 0");
}

} // namespace
