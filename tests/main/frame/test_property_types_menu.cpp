// The property types reached as the program reaches them: an operator holding the module logs in,
// chooses "物业类型维护" in the main menu and keeps the types in the modal window it opens.

#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"

using namespace vq;
using namespace vq::test;

class PropertyTypesMenuDb : public SessionDb {};

TEST_F(PropertyTypesMenuDb, AnOperatorHoldingTheModuleAddsSavesAndDeletesTypesFromTheMenu)
{
    addSuperUser(QStringLiteral("S1"));
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    ASSERT_EQ(db().execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '04_02', '04', 'T')")), 0);
    for (const char *right : {"04_02_08", "04_02_09", "04_02_10"})
        ASSERT_EQ(db().execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', ?, '04_02')"),
                               {QString::fromLatin1(right)}), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fdb_scbs) "
                                          "values ('001001', '住宅', 0, 0, 0)")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_wylx) values ('001001001001', '001001', '001001')")), 0);
    db().commit();
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    responder.clear();

    bool opened = false;
    responder.onWindow(QStringLiteral("w_zl_wylxwh"), [&](ui::Window *w) {
        opened = true;
        auto *dw = qobject_cast<ui::DwControl *>(control(w, QStringLiteral("dw_1")));
        ASSERT_TRUE(dw);
        ASSERT_EQ(dw->rowCount(), 1);
        // A new type, saved with the next code of the site.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("商铺")));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        // The type a room holds stays; the new one goes.
        ASSERT_EQ(dw->setRow(1), 1);
        responder.answer(1, QStringLiteral("你不能删除该项,在相应库里有记录!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        ASSERT_EQ(dw->setRow(2), 1);
        responder.answer(1, QStringLiteral("你确实要删除吗?")).answer(1, QStringLiteral("删除成功...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(dw->rowCount(), 1);
        shot(w, QStringLiteral("w_zl_wylxwh.png"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_物业类型维护")));
    processEvents();
    EXPECT_TRUE(opened);
    EXPECT_EQ(gs_mk_id, QStringLiteral("04_02"));
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("保存成功!"), QStringLiteral("你不能删除该项,在相应库里有记录!"),
                                                     QStringLiteral("你确实要删除吗?"), QStringLiteral("删除成功...!")}));
    auto c = db().open(QStringLiteral("select fds_lxbm, fds_lxmc, fdb_scbs, fds_czybm, fds_ywdbm from tb_zl_wylxb order by fds_lxbm"));
    QStringList rows;
    while (c->fetch() == 0)
        rows << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(), c->value(3).toString(),
                            c->value(4).toString()}
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("001001|住宅|0||"), QStringLiteral("001002|商铺|1|00000001|001")}));
}
