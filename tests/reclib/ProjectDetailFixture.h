#pragma once
// The windows the project window opens over itself, reached as the operator reaches them: he logs
// in, opens the project window from the main menu, chooses the project in its tree, chooses
// 修改数据 when he is to edit, and presses the form's button. The program's own commit mode; what
// a save stored is read through a second connection.

#include "TreeItems.h"
#include "ZlFixture.h"
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "reclib/projects/w_zl_xmwh.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Frame.h"

#include <functional>

namespace vq::test {

// Who logs in: the super user, or an operator holding the project window's edit right with or
// without its save right.
enum class Who { SuperUser, SaveRight, NoSaveRight };

inline const char *whoName(Who who)
{
    switch (who) {
    case Who::SuperUser: return "SuperUser";
    case Who::SaveRight: return "SaveRight";
    case Who::NoSaveRight: return "NoSaveRight";
    }
    return "";
}

class ProjectDetailDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                "values ('001001', 'A', '花园小区', '', 0, '001')");
    }

    // Logs in, opens the project window from the menu and chooses the project 001001; null when
    // any step fails.
    w_zl_xmwh *openProject(Who who = Who::SuperUser)
    {
        const QString code = who == Who::SuperUser ? QStringLiteral("00000000") : QStringLiteral("00000009");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, ?, '001', '001001')",
                {code + QStringLiteral("001001"), code});
        ui::Frame *frame = nullptr;
        if (who == Who::SuperUser) {
            addSuperUser(QStringLiteral("S1"));
            frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        } else {
            QStringList rights{QStringLiteral("01_01_01")};
            if (who == Who::SaveRight)
                rights << QStringLiteral("01_01_02");
            frame = loginHolding(rights);
        }
        if (!frame) {
            ADD_FAILURE() << "no login";
            return nullptr;
        }
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_管理区资料")));
        m_project = dynamic_cast<w_zl_xmwh *>(frame->activeSheet());
        if (!m_project) {
            ADD_FAILURE() << "no project window " << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
            return nullptr;
        }
        uo_tree_jz &tv = *m_project->tv_1;
        EXPECT_TRUE(waitFor([&tv] { return tv.findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        chooseTreeItem(tv, treeChild(tv, tv.findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园小区")));
        EXPECT_EQ(m_project->dw_master->getItemString(1, QStringLiteral("fds_xmbm")), QStringLiteral("001001"));
        return m_project;
    }

    // 修改数据 in the project window.
    void editProject()
    {
        if (m_project) {
            EXPECT_TRUE(chooseMenu(m_project, QStringLiteral("m_operation_modify")));
        }
    }

    // Presses the project form's button; `script` drives the window it opens while the project
    // window waits. The string that window closed with.
    QString press(const QString &button, const QString &window, const std::function<void(ui::Window *)> &script)
    {
        if (!m_project) {
            ADD_FAILURE() << "no project window to press " << button.toStdString() << " in";
            return QString();
        }
        bool opened = false;
        responder.onWindow(window, [&](ui::Window *w) {
            opened = true;
            script(w);
        });
        EXPECT_EQ(m_project->dw_master->pressButton(button, 1), 1) << button.toStdString();
        EXPECT_TRUE(opened) << window.toStdString();
        return message().StringParm;
    }
    QString openLand(const std::function<void(ui::Window *)> &script)
    {
        return press(QStringLiteral("b_tdzl"), QStringLiteral("w_tdzlwh"), script);
    }
    QString openDevelopers(const std::function<void(ui::Window *)> &script)
    {
        return press(QStringLiteral("b_kfs"), QStringLiteral("w_zl_zlwh"), script);
    }

    // Rows of a SELECT, read through the second connection, each as its values joined by "|".
    QStringList rows(const QString &sql, const QVariantList &args = {}) { return joinedRows(reader(), sql, args); }

    w_zl_xmwh *m_project = nullptr;
};

} // namespace vq::test
