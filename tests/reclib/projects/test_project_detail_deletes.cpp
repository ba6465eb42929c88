// The project window's dialogs delete at once, under the right their save reads (the project
// window's 01_01_02): taken away from another workstation while the dialog stands, the delete is
// refused in the kit's words with the row still there; granted again, the same delete is done.

#include "reclib/ProjectDetailFixture.h"

#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

struct DetailDelete {
    const char *name;
    const char *window;
    const char *button;    // the project form's button that opens it
    const char *remove;    // its delete button
    const char *row;       // the row deleted: a find expression on its form
    const char *confirm;   // its question before the delete; null: none
    const char *done;      // what it tells once done; null: nothing
    const char *stored;    // the row as a second connection reads it
};

const DetailDelete kDeletes[] = {
    {"开发商", "w_zl_zlwh", "b_kfs", "cb_5", "fds_kfsbm = '001002'", "您确定要删除开发商“万科集团”吗？", nullptr,
     "select fdb_scbs from tb_zl_kfsb where fds_kfsbm = '001002'"},
    {"土地资料维护", "w_tdzlwh", "b_tdzl", "cb_2", "fds_tdbm = 'T01'", nullptr, "删除成功!",
     "select fdb_scbs from tb_zl_cqzlb where fds_tdbm = 'T01'"},
};

class DetailDeleteRightDb : public ProjectDetailDb, public testing::WithParamInterface<DetailDelete> {
protected:
    void SetUp() override
    {
        ProjectDetailDb::SetUp();
        execute("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fdb_scbs, fds_ywdbm) values "
                "('001001', '华远地产', 0, '001'), ('001002', '万科集团', 0, '001')");
        execute("insert into tb_zl_cqzlb (fds_xmbm, fds_tdbm, fds_tdmc, fdb_scbs) values "
                "('001001', 'T01', '东地块', 0), ('001001', 'T02', '西地块', 0)");
    }
};

} // namespace

TEST_P(DetailDeleteRightDb, TheDeleteReadsTheSaveRightAtTheWrite)
{
    const DetailDelete &d = GetParam();
    ASSERT_TRUE(openProject(Who::SaveRight));
    editProject();
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    const QString sql = QString::fromUtf8(d.stored);
    // The delete pressed on its row, answered Yes, then `told` answered.
    auto pressDelete = [&](ui::Window *w, const QString &told) {
        ui::DwControl *dw = form(w);
        const int row = dw->find(QString::fromUtf8(d.row), 1, dw->rowCount());
        ASSERT_GT(row, 0);
        dw->setRow(row);
        if (d.confirm)
            responder.answer(1, QString::fromUtf8(d.confirm));
        if (!told.isEmpty())
            responder.answer(1, told);
        ASSERT_TRUE(click(w, QString::fromLatin1(d.remove)));
    };
    press(QString::fromLatin1(d.button), QString::fromLatin1(d.window), [&](ui::Window *w) {
        revokeMeanwhile(QStringLiteral("01_01_02"));
        responder.clear();
        pressDelete(w, noRight);
        EXPECT_EQ(responder.pending(), 0);
        QStringList told;
        if (d.confirm)
            told << QString::fromUtf8(d.confirm);
        told << noRight;
        EXPECT_EQ(responder.messageTexts(), told);
        EXPECT_EQ(rows(sql), QStringList{"0"}) << "deleted without the right";
        EXPECT_GT(form(w)->find(QString::fromUtf8(d.row), 1, form(w)->rowCount()), 0);

        grantMeanwhile(QStringLiteral("01_01_02"));
        responder.clear();
        pressDelete(w, d.done ? QString::fromUtf8(d.done) : QString());
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_FALSE(responder.messageTexts().contains(noRight));
        EXPECT_EQ(rows(sql), QStringList{"1"});
        EXPECT_EQ(form(w)->find(QString::fromUtf8(d.row), 1, form(w)->rowCount()), 0);
        w->close();
    });
    EXPECT_EQ(responder.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DetailDeleteRightDb, testing::ValuesIn(kDeletes));
