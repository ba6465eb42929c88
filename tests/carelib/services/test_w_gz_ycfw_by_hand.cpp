// A repair request begun on a sheet without any, with the mouse: the ticket typed, the project
// chosen from its list, then building, room and applicant; each stays while the next field is
// clicked, so the save goes past them to the missing work item.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class ServiceByHandDb : public ServiceDb {};

TEST_F(ServiceByHandDb, TheTicketAndTheChoicesStayUntilTheSave)
{
    w_gz_ycfw *w = openSheet(QStringLiteral("m_报修管理"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 0);
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_add")));
    processEvents();
    dw::DataStore *ds = w->dw_sq->dataStore();
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_sq"), 1, QStringLiteral("fds_jddh"), QStringLiteral("R001")));
    struct Step { const char *column; const char *entry; const char *stored; };
    const Step steps[] = {
        {"fds_xmbm", "花园", "001001"},
        {"fds_dlbm", "A座", "001001001"},
        {"fds_fcbm", "1-101", "001001001001"},
        {"fds_khbm", "王五", "KH00100001"},
    };
    for (const Step &s : steps)
        ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_sq"), 1, QString::fromLatin1(s.column), QString::fromUtf8(s.entry))) << s.column;
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_sq"), 1, QStringLiteral("fds_jddh")));
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_jddh")), QStringLiteral("R001"));
    for (const Step &s : steps)
        EXPECT_EQ(ds->getItemString(1, QString::fromLatin1(s.column)), QString::fromLatin1(s.stored)) << s.column;
    responder.answer(1, QStringLiteral("请添加申请项目"));
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
