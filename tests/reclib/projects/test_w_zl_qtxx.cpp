// The other information of a building, opened by "其他信息..." on the building page of the project
// window reached from the main menu: what its close does with a count typed and not saved.

#include "reclib/ProjectDetailFixture.h"
#include "support/DeclaredSaves.h"

#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

class BuildingInformationDb : public ProjectDetailDb {
protected:
    void SetUp() override
    {
        ProjectDetailDb::SetUp();
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdn_dlcs, fdn_dtsl, fdb_scbs, fds_ywdbm) "
                "values ('001001001', '001001', '1', '1栋', 8, 1, 0, '001')");
    }
    // The building chosen in the project window's tree, and its record in edit.
    void editBuilding()
    {
        ASSERT_TRUE(m_project);
        uo_tree_jz &tv = *m_project->tv_1;
        const long project = treeChild(tv, tv.findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园小区"));
        chooseTreeItem(tv, treeChild(tv, project, QStringLiteral("1栋")));
        ASSERT_EQ(m_project->dw_master->getItemString(1, QStringLiteral("fds_dlbm")), QStringLiteral("001001001"));
        editProject();
    }
};

TEST_F(BuildingInformationDb, DeclaredSave_w_zl_qtxx)
{
    // The operator editing the building with the project window's save right, the counts' own.
    ASSERT_TRUE(openProject(Who::SaveRight));
    editBuilding();
    driveDeclaredSave(
        responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_qtxx"),
        {.reach =
                          [this](const std::function<void(ui::Window *)> &inside) {
                              press(QStringLiteral("b_qtxx"), QStringLiteral("w_zl_qtxx"), inside);
                          },
                      .type =
                          [](ui::Window *d) {
                              ASSERT_TRUE(typeInCell(d, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_dtsl"), QStringLiteral("3")));
                          },
                      .stored =
                          [this] {
                              return rows(QStringLiteral("select fds_dlmc, fdn_dtsl from tb_zl_dlb where fdb_scbs = 0")).join(QLatin1Char(','));
                          },
                      .before = QStringLiteral("1栋|1"),
                      .after = QStringLiteral("1栋|3"),
                      .closeButton = QStringLiteral("cb_2"),
                      .saveRight = QStringLiteral("01_01_02"), .told = {QStringLiteral("保存成功!")}});
}

} // namespace
