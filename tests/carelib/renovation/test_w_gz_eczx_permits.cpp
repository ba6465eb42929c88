// The permit page of the renovation sheet opened from the main menu: the two modes and their
// fields, new permits checked and numbered after the highest code of the business point, a delete
// beside pending rows, the refusal to edit a permit handed back, and pending permits kept while
// the application stays.
#include "carelib/RenovationFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class RenovationPermitsDb : public RenovationDb {
protected:
    void addPermit(const QString &code, const QString &application, const QString &name, const QVariant &returned = QVariant(),
                   const QString &holder = QStringLiteral("张三"))
    {
        execute("insert into tb_zx_zxbzb (fds_blbm, fds_sqbm, fds_zjmc, fds_cyrmc, fdd_hsrq, fds_czybm, fds_ywdbm) "
                "values (?, ?, ?, ?, ?, '00000001', '001')",
                {code, application, name, holder, returned});
    }
    w_gz_eczx *openPermits()
    {
        w_gz_eczx *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->tab_1->selectTab(4);
        processEvents();
        return w;
    }
    static QString prop(w_gz_eczx *w, const char *column, const char *what)
    {
        return w->dw_bz->describe(QStringLiteral("%1.%2").arg(QString::fromLatin1(column), QString::fromLatin1(what)));
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
};

TEST_F(RenovationPermitsDb, TheModesOpenTheirFieldsAndMenuItems)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addPermit(QStringLiteral("001000001"), QStringLiteral("001000001"), QStringLiteral("出入证"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_bz->rowCount(), 1);
    EXPECT_EQ(w->dw_3->rowCount(), 1);
    EXPECT_TRUE(w->rb_1->isChecked());
    const QString grey = QString::number(gl_backcolor);
    struct Case { const char *button; bool add; bool del; const char *issue; const char *issueColour; const char *back; };
    const Case cases[] = {
        {"rb_2", false, false, "1", nullptr, "0"},
        {"rb_1", true, true, "0", "16777215", "1"},
        {"rb_2", false, false, "1", nullptr, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(click(w, QString::fromLatin1(c.button)));
        EXPECT_EQ(item(w, "m_operation_add")->enabled(), c.add);
        EXPECT_EQ(item(w, "m_operation_del")->enabled(), c.del);
        EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
        EXPECT_FALSE(item(w, "m_operation_save")->enabled());
        EXPECT_TRUE(w->dw_bz->readOnly());
        for (const char *f : {"fds_zjmc", "fdd_bzrq", "fds_jbr"}) {
            EXPECT_EQ(prop(w, f, "protect"), QString::fromLatin1(c.issue)) << f;
            EXPECT_EQ(prop(w, f, "background.color"), c.issueColour ? QString::fromLatin1(c.issueColour) : grey) << f;
        }
        for (const char *f : {"fdd_hsrq", "fds_hsjbr"})
            EXPECT_EQ(prop(w, f, "protect"), QString::fromLatin1(c.back)) << f;
        EXPECT_NE(prop(w, "fds_bz", "protect"), QStringLiteral("1"));
    }
    // The return mode survives a page change: add stays off.
    w->tab_1->selectTab(1);
    processEvents();
    w->tab_1->selectTab(4);
    processEvents();
    EXPECT_TRUE(w->rb_2->isChecked());
    EXPECT_FALSE(item(w, "m_operation_add")->enabled());
    EXPECT_EQ(prop(w, "fds_zjmc", "protect"), QStringLiteral("1"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_eczx_permits_return.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationPermitsDb, NewPermitsAreCheckedThenNumberedAfterTheHighestCodeOfTheBusinessPoint)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    addPermit(QStringLiteral("001000041"), QStringLiteral("001000002"), QStringLiteral("旧证"));
    // Stored with an empty holder, and with an empty name.
    addPermit(QStringLiteral("001000040"), QStringLiteral("001000002"), QStringLiteral("门禁卡"), QVariant(), QStringLiteral(""));
    addPermit(QStringLiteral("001000039"), QStringLiteral("001000002"), QStringLiteral(""), QVariant(), QStringLiteral("赵工"));
    addPermit(QStringLiteral("002000077"), QStringLiteral("X"), QStringLiteral("别处"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_bz->dataStore();
    // No permits: one empty row, filled by add, twice, never a second row.
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(w->dw_3->rowCount(), 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        ASSERT_EQ(ds->rowCount(), 1);
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_jbr")), gs_czyxm);
        EXPECT_EQ(ds->getItem(1, QStringLiteral("fdd_bzrq")).toDateTime().time(), QTime(0, 0));
        EXPECT_FALSE(w->dw_bz->readOnly());
    }
    EXPECT_EQ(w->dw_bz->getColumnName(), QStringLiteral("fds_zjmc"));
    // Never typed (null): the required check's message, the name before the holder.
    typeCell(w->dw_bz, 1, QStringLiteral("fds_cyrmc"), QStringLiteral("李四"));
    struct Null { const char *message; const char *typed; const char *emptied; };
    for (const Null &n : {Null{"证件名称 为空值", "fds_zjmc", "fds_cyrmc"}, Null{"持有人 为空值", nullptr, nullptr}}) {
        responder.answer(1, QString::fromUtf8(n.message));
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), 3) << n.message;
        if (n.typed) {
            typeCell(w->dw_bz, 1, QString::fromLatin1(n.typed), QStringLiteral("临时证"));
            ds->setItem(1, QString::fromLatin1(n.emptied), QVariant());
        }
    }
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("4"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    processEvents();
    ASSERT_EQ(ds->rowCount(), 3);
    ASSERT_EQ(ds->getItemString(1, QStringLiteral("fds_blbm")), QStringLiteral("001000041"));

    // With stored permits each add appends. The required check looks at the rows added or
    // changed; the save's own checks at every row, the name over all rows before the holder.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(ds->rowCount(), 5);
    EXPECT_EQ(w->dw_bz->getRow(), 5);
    EXPECT_EQ(w->dw_3->getRow(), 1);
    struct Step { int row; const char *column; const char *text; const char *message; int at; const char *at_column; };
    const Step steps[] = {
        {4, "fds_zjmc", "施工证", nullptr, 0, nullptr},
        {4, "fds_cyrmc", "李四", nullptr, 0, nullptr},
        {5, "fds_cyrmc", "王工", "证件名称 为空值", 5, "fds_zjmc"},
        {5, "fds_zjmc", "出入证", "请输入证件名称!", 3, "fds_zjmc"},
        {3, "fds_zjmc", "巡查证", "请输入持有人!", 2, "fds_cyrmc"},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_bz, s.row, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        responder.answer(1, QString::fromUtf8(s.message));
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), 3) << s.message;
        EXPECT_EQ(w->dw_bz->getRow(), s.at) << s.message;
        EXPECT_EQ(w->dw_bz->getColumnName(), QString::fromLatin1(s.at_column)) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("4"));
    }
    typeCell(w->dw_bz, 2, QStringLiteral("fds_cyrmc"), QStringLiteral("钱工"));
    message().DoubleParm = 3;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    // New permits numbered in row order; stored ones keep their code and take the saving operator.
    struct Stored { const char *code; const char *name; const char *czybm; };
    for (const Stored &s : {Stored{"001000041", "旧证", "00000001"}, Stored{"001000040", "门禁卡", "00000009"},
                            Stored{"001000039", "巡查证", "00000009"}, Stored{"001000042", "施工证", "00000009"},
                            Stored{"001000043", "出入证", "00000009"}})
        EXPECT_EQ(stored("select fds_zjmc || '/' || fds_czybm from tb_zx_zxbzb where fds_blbm = ? and fds_sqbm = '001000002' "
                         "and fds_ywdbm = '001'",
                         {QString::fromLatin1(s.code)}),
                  QString::fromUtf8(s.name) + QLatin1Char('/') + QString::fromLatin1(s.czybm))
            << s.code;
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("6"));
    EXPECT_TRUE(w->dw_bz->readOnly());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(w->dw_3->rowCount(), 5);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationPermitsDb, AUsedUpSequenceRefusesTheNewPermitAndStoresNothing)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addPermit(QStringLiteral("001999999"), QStringLiteral("X"), QStringLiteral("旧证"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_zjmc"), QStringLiteral("施工证"));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_cyrmc"), QStringLiteral("李四"));
    responder.answer(1, QStringLiteral("办证编码已用完，不能再增加办证记录！"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("1"));
    // Still a new permit: another add fills it again rather than appending.
    EXPECT_TRUE(w->dw_bz->dataStore()->getItemString(1, QStringLiteral("fds_blbm")).isEmpty());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_bz->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationPermitsDb, ADeleteLeavesTheTableAtOnceAndThePendingRowsPending)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addPermit(QStringLiteral("001000001"), QStringLiteral("001000001"), QStringLiteral("出入证"));
    addPermit(QStringLiteral("001000002"), QStringLiteral("001000001"), QStringLiteral("施工证"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_bz->dataStore();
    ASSERT_EQ(ds->rowCount(), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_bz, 2, QStringLiteral("fds_zjbh"), QStringLiteral("NO-7"));
    w->dw_bz->setRow(1);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("2"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb where fds_blbm = '001000001'"), QStringLiteral("0"));
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->modifiedCount(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_zjbh || '/' || fds_czybm from tb_zx_zxbzb where fds_blbm = '001000002'"),
              QStringLiteral("NO-7/00000009"));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("1"));
    // The last one: nothing left to edit, delete or save.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("0"));
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    EXPECT_TRUE(w->dw_bz->readOnly());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationPermitsDb, APermitHandedBackCannotBeEditedWhileIssuing)
{
    struct Case { QVariant returned; bool returnMode; bool editing; };
    const Case cases[] = {
        {day(2008, 5, 1), false, false}, {QVariant(), false, true}, {day(1900, 1, 1), false, true},
        {day(2008, 5, 1), true, true},   {QVariant(), true, true},  {day(1900, 1, 1), true, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        const QString code = QStringLiteral("00100000%1").arg(++n);
        addApplication(code, QStringLiteral("刷墙"));
        addPermit(code, code, QStringLiteral("出入证"), c.returned);
    }
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    for (int i = 0; i < n; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        w->dw_1->setRow(i + 1);
        processEvents();
        ASSERT_EQ(w->dw_bz->dataStore()->getItemString(1, QStringLiteral("fds_sqbm")), QStringLiteral("00100000%1").arg(i + 1));
        ASSERT_TRUE(click(w, c.returnMode ? QStringLiteral("rb_2") : QStringLiteral("rb_1")));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_EQ(item(w, "m_operation_modify")->checked(), c.editing);
        EXPECT_EQ(w->dw_bz->readOnly(), !c.editing);
        if (c.editing) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationPermitsDb, APermitPendingWhenANewApplicationIsStartedIsFiledUnderItsOwnApplication)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_zjmc"), QStringLiteral("施工证"));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_cyrmc"), QStringLiteral("李四"));
    w->tab_1->selectTab(1);
    processEvents();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_sqbm from tb_zx_zxbzb where fds_zjmc = '施工证'"), QStringLiteral("001000001"));
    EXPECT_EQ(w->dw_bz->dataStore()->modifiedCount(), 0);
    EXPECT_TRUE(w->dw_2->dataStore()->isRowNew(1));
}

TEST_F(RenovationPermitsDb, PendingPermitsStayWithTheirApplicationUntilAnotherIsChosen)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    addPermit(QStringLiteral("001000001"), QStringLiteral("001000002"), QStringLiteral("旧证"));
    w_gz_eczx *w = openPermits();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_bz->dataStore();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_zjmc"), QStringLiteral("施工证"));
    typeCell(w->dw_bz, 1, QStringLiteral("fds_cyrmc"), QStringLiteral("李四"));
    // Leaving the page and coming back keeps them, editing on.
    w->tab_1->selectTab(1);
    processEvents();
    w->tab_1->selectTab(4);
    processEvents();
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zjmc")), QStringLiteral("施工证"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    // Another application: Cancel keeps all; No drops them, and the next one shows its own.
    struct Case { int answer; int listRow; const char *name; };
    for (const Case &c : {Case{3, 1, "施工证"}, Case{2, 2, "旧证"}}) {
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
        processEvents();
        EXPECT_EQ(w->dw_1->getRow(), c.listRow);
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zjmc")).trimmed(), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(stored("select count(*) from tb_zx_zxbzb"), QStringLiteral("1"));
    // Back on the first: nothing pending asks, and its permits are none.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_prior")));
    EXPECT_EQ(ds->rowCount(), 1);
    EXPECT_TRUE(ds->getItemString(1, QStringLiteral("fds_zjmc")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
