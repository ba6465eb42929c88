// Editing a stored record as an ordinary operator: the operator opens the window from the main menu
// holding only its rights, chooses the record, switches 修改数据 on once, clicks into a field with
// the mouse, types and saves; a second connection reads what was stored. Fields the window keeps
// protected on a stored record do not take the cursor.
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"
#include "reclib/TreeItems.h"
#include "reclib/pickers/uo_tree_jz.h"

#include "runtime/core/Decimal.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kProjectRights = {QStringLiteral("01_01_01"), QStringLiteral("01_01_02"), QStringLiteral("01_01_03"),
                                    QStringLiteral("01_01_04"), QStringLiteral("01_01_05")};
const QStringList kRoomRights = {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                 QStringLiteral("01_02_05")};

// 花园 with building A座, room 1-101 of 88.5 and a land parcel, granted to the operator.
const char *const kEstate[] = {
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdn_zdmj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', "
    "1000, 0, '001')",
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')",
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdn_jzmj, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', "
    "'A座', 3000, 0, '001')",
    "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)",
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) "
    "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 88.5, 0)",
    "insert into tb_zl_cqzlb (fds_tdbm, fds_tdmc, fds_tdmj, fds_xmbm, fdb_scbs, fds_ywdbm, fds_czybm) values ('T01', '东地块', 500, "
    "'001001', 0, '001', '00000001')",
};

struct Edit {
    const char *name;
    const char *menu;
    QStringList rights;
    QStringList tree;            // the tree items chosen one below the other
    const char *inner;           // the response window a form button opens over the sheet; null: the sheet's own form
    const char *button;          // that button of the sheet's form
    const char *form;            // the control typed in
    const char *column;
    const char *typed;
    const char *protectedColumn; // kept protected on a stored record; null: none
    const char *saveButton;      // null: the sheet menu's 数据存盘
    const char *told;            // the boxes the save tells, split by "|"
    const char *storedSql;
    const char *stored;          // as stored, at its scale
};

const Edit kEdits[] = {
    {"ProjectArea", "m_管理区资料", kProjectRights, {QStringLiteral("花园")}, nullptr, nullptr, "dw_master", "fdn_zdmj", "1250.5",
     "fds_xmdm", nullptr, nullptr, "select fdn_zdmj from tb_zl_xmb where fds_xmbm = '001001'", "1250.50"},
    {"ProjectName", "m_管理区资料", kProjectRights, {QStringLiteral("花园")}, nullptr, nullptr, "dw_master", "fds_xmmc", "花园新村",
     "fds_xmdm", nullptr, nullptr, "select fds_xmmc from tb_zl_xmb where fds_xmbm = '001001'", "花园新村"},
    {"BuildingArea", "m_管理区资料", kProjectRights, {QStringLiteral("花园"), QStringLiteral("A座")}, nullptr, nullptr, "dw_master",
     "fdn_jzmj", "3200.5", "fds_dldm", nullptr, nullptr, "select fdn_jzmj from tb_zl_dlb where fds_dlbm = '001001001'", "3200.50"},
    {"LandArea", "m_管理区资料", kProjectRights, {QStringLiteral("花园")}, "w_tdzlwh", "b_tdzl", "dw_1", "fds_tdmj", "1200.5", nullptr,
     "cb_3", "保存成功!", "select fds_tdmj from tb_zl_cqzlb where fds_tdbm = 'T01'", "1200.500"},
    {"StoredRoomArea", "m_房产资料", kRoomRights,
     {QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"), QStringLiteral("1-101")}, nullptr, nullptr, "dw_master",
     "fdn_jzmj", "95.5", "fds_fchm", nullptr, nullptr, "select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'", "95.500"},
};

class OperatorEditDb : public RefDataDb, public testing::WithParamInterface<Edit> {
protected:
    QString stored(const Edit &e)
    {
        const QVariant v = reader().selectValue(QString::fromUtf8(e.storedSql));
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toString();
        return v.toString().trimmed();
    }

    // Clicks the field, types and leaves it with Tab; a protected field keeps the cursor off it.
    void typeAndSave(const Edit &e, ui::Window *w)
    {
        const QString form = QString::fromLatin1(e.form);
        auto *dw = control<ui::DwControl>(w, form);
        ASSERT_TRUE(dw);
        ASSERT_TRUE(enterInCell(w, form, 1, QString::fromLatin1(e.column), QString::fromUtf8(e.typed)));
        if (e.protectedColumn) {
            const QString left = dw->getColumnName();
            ASSERT_TRUE(clickRow(w, form, 1, QString::fromLatin1(e.protectedColumn)));
            EXPECT_EQ(dw->getColumnName(), left) << "a stored record's " << e.protectedColumn << " took the cursor";
        }
        if (e.told)
            for (const QString &told : QString::fromUtf8(e.told).split(QLatin1Char('|')))
                responder.answer(1, told);
        if (e.saveButton) {
            EXPECT_TRUE(click(w, QString::fromLatin1(e.saveButton)));
        } else {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        }
        processEvents();
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(e), QString::fromUtf8(e.stored));
    }
};

TEST_P(OperatorEditDb, AFieldClickedInEditModeTakesTheTypingAndIsSaved)
{
    const Edit &e = GetParam();
    for (const char *sql : kEstate)
        execute(QString::fromUtf8(sql));
    ui::Frame *frame = loginHolding(e.rights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(e.menu)));
    processEvents();
    QPointer<ui::Window> w = opened(frame);
    ASSERT_TRUE(w);
    auto *tv = dynamic_cast<uo_tree_jz *>(control(w, QStringLiteral("tv_1")));
    ASSERT_TRUE(tv);
    ASSERT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    long h = tv->findItem(ui::TreeNavigation::RootTreeItem);
    for (const QString &label : e.tree) {
        h = treeChild(*tv, h, label);
        ASSERT_GT(h, 0) << label.toStdString();
        chooseTreeItem(*tv, h);
        processEvents();
    }
    // One 修改数据, as the operator gives it.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(w->menu());
    EXPECT_TRUE(w->menu()->find(QStringLiteral("m_operation_modify"))->checked());
    if (!e.inner) {
        typeAndSave(e, w);
        return;
    }
    bool reached = false;
    responder.onWindow(QString::fromLatin1(e.inner), [&](ui::Window *in) {
        reached = true;
        QPointer<ui::Window> kept(in);
        typeAndSave(e, in);
        if (kept && kept->isOpen())
            kept->forceClose();
    });
    clickInForm(control<ui::DwControl>(w, QStringLiteral("dw_master")), QString::fromLatin1(e.button));
    EXPECT_TRUE(reached) << e.inner << " did not open";
}

INSTANTIATE_TEST_SUITE_P(Windows, OperatorEditDb, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit> &i) { return std::string(i.param.name); });

} // namespace
