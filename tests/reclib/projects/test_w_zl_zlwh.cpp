// The developer register, opened by the button beside the developer of the project window reached
// from the main menu: record moves, add, modify, save (the code drawn inside the save, live names
// unique), delete (refused while a live project or building names the developer), choose (only a
// stored developer's code goes back into the project), the question on closing with changes, and
// a window that only browses while the project window is not editing or the operator may not save
// there.

#include "reclib/ProjectDetailFixture.h"

#include "reclib/projects/w_zl_zlwh.h"
#include "support/DeclaredSaves.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

// Types into a field of the developer shown, then Tab; an empty text clears the field.
void typeField(ui::Window *w, const QString &column, const QString &text)
{
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), form(w)->getRow(), column, text));
    if (text.isEmpty())
        key(w, QString(), Qt::Key_Delete);
    key(w, QString(), Qt::Key_Tab);
    processEvents();
}

// The register lists its developers in the database's order: they are found by code.
int rowOf(ui::Window *w, const char *code)
{
    dw::DataStore *s = form(w)->dataStore();
    for (int r = 1; r <= s->rowCount(); ++r)
        if (s->getItemString(r, QStringLiteral("fds_kfsbm")) == QLatin1String(code))
            return r;
    ADD_FAILURE() << "no developer " << code;
    return 0;
}

void show(ui::Window *w, const char *code)
{
    form(w)->setRow(rowOf(w, code));
}

QString current(ui::Window *w, const char *column = "fds_kfsmc")
{
    return form(w)->getItemString(form(w)->getRow(), QString::fromLatin1(column));
}

// Which of the four moves can be pressed, in the order |< < > >|.
QString moves(ui::Window *w)
{
    QString out;
    for (const char *b : {"cb_f", "cb_p", "cb_n", "cb_l"})
        out += control(w, QString::fromLatin1(b))->isEnabled() ? u'1' : u'0';
    return out;
}

} // namespace

class DeveloperRegisterDb : public ProjectDetailDb {
protected:
    void addDeveloper(const char *code, const char *name, int scbs = 0)
    {
        ASSERT_EQ(db().execute("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?)",
                               {QString::fromUtf8(code), QString::fromUtf8(name), scbs, QString::fromUtf8(code).left(3)}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void threeDevelopers()
    {
        addDeveloper("001001", "华远地产");
        addDeveloper("001002", "万科集团");
        addDeveloper("001003", "保利置业");
    }
    QStringList developers()
    {
        return rows("select fds_kfsbm, fds_kfsmc, fdb_scbs from tb_zl_kfsb order by fds_kfsbm");
    }
    // The register over the project window, which the super user opened and is editing in.
    QString openRegister(const std::function<void(ui::Window *)> &script)
    {
        if (!m_project) {
            if (!openProject()) {
                ADD_FAILURE() << "no project window";
                return QString();
            }
            editProject();
        }
        return openDevelopers(script);
    }
    // The developer the project form shows.
    QString projectDeveloper()
    {
        return m_project ? m_project->dw_master->getItemString(1, QStringLiteral("fds_kfsbm")) : QStringLiteral("<no project window>");
    }
    // The names the project form's developer drop-down lists.
    QStringList listedDevelopers()
    {
        QStringList out;
        dw::DataStore *list = nullptr;
        if (!m_project || m_project->dw_master->dataStore()->getChild(QStringLiteral("fds_kfsbm"), list) != 1)
            return {QStringLiteral("<no drop-down>")};
        for (int r = 1; r <= list->rowCount(); ++r)
            out << list->getItemString(r, QStringLiteral("fds_kfsmc"));
        return out;
    }
};

TEST_F(DeveloperRegisterDb, ANewCodeFollowsTheHighestTailOfAnyDeveloper)
{
    gs_ywdbm = QStringLiteral("001");   // the business point a login leaves
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, int>> stored;   // code, deleted
        const char *next;
    };
    const Case cases[] = {
        {"an empty register", {}, "001001"},
        {"deleted ones and other business points count", {{"001005", 1}, {"002007", 0}}, "001008"},
        {"the highest tail, not the highest code", {{"002003", 0}, {"001009", 0}}, "001010"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("delete from tb_zl_kfsb"), 0);
        int n = 0;
        for (const auto &[code, deleted] : c.stored)
            addDeveloper(code, QStringLiteral("开发商%1").arg(++n).toUtf8().constData(), deleted);
        CodesUsedUp usedUp;
        EXPECT_EQ(w_zl_zlwh::wf_fds_kfsbm_max(db(), usedUp), QString::fromLatin1(c.next));
    }
}

TEST_F(DeveloperRegisterDb, AnEmptyRegisterOpensOnOneBlankCodedDeveloperAndClosesWithoutAsking)
{
    const QString answer = openRegister([&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("开发商信息维护"));
        ASSERT_EQ(form(w)->rowCount(), 1);
        EXPECT_EQ(current(w, "fds_kfsbm"), QStringLiteral("001001"));
        EXPECT_FALSE(form(w)->readOnly());
        EXPECT_EQ(moves(w), QStringLiteral("0000"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(projectDeveloper(), QString());
    EXPECT_FALSE(m_project->dw_master->ib_need_save);
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(developers().isEmpty());
}

TEST_F(DeveloperRegisterDb, TheMovesKeepTheirButtonsInStep)
{
    threeDevelopers();
    openRegister([&](ui::Window *w) {
        EXPECT_TRUE(form(w)->readOnly());
        EXPECT_EQ(form(w)->getRow(), 1);
        EXPECT_EQ(moves(w), QStringLiteral("0011"));
        struct Step { const char *button; int row; const char *moves; };
        const Step steps[] = {
            {"cb_n", 2, "1111"}, {"cb_n", 3, "1100"}, {"cb_p", 2, "1111"}, {"cb_p", 1, "0011"},
            {"cb_l", 3, "1100"}, {"cb_f", 1, "0011"},
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.button);
            ASSERT_TRUE(click(w, QString::fromLatin1(s.button)));
            EXPECT_EQ(form(w)->getRow(), s.row);
            EXPECT_EQ(moves(w), QString::fromLatin1(s.moves));
        }
        // Refresh goes back to the first developer.
        ASSERT_TRUE(click(w, QStringLiteral("cb_n")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
        EXPECT_EQ(form(w)->getRow(), 1);
        EXPECT_EQ(moves(w), QStringLiteral("0011"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    ASSERT_EQ(db().execute("delete from tb_zl_kfsb where fds_kfsbm <> '001001'"), 0);
    openRegister([&](ui::Window *w) {
        EXPECT_EQ(moves(w), QStringLiteral("0000"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
}

TEST_F(DeveloperRegisterDb, AnAddedDeveloperIsStoredLiveUnderTheCodeDrawnAtItsSave)
{
    threeDevelopers();
    auto other = secondConnection();
    openRegister([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_zj")));
        EXPECT_EQ(form(w)->rowCount(), 1);
        EXPECT_EQ(current(w, "fds_kfsbm"), QStringLiteral("001004"));
        EXPECT_FALSE(form(w)->readOnly());
        typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("绿城中国"));
        typeField(w, QStringLiteral("fds_yzbm"), QStringLiteral("310000"));
        // Another workstation stores the code this one was shown.
        ASSERT_EQ(other->execute("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fdb_scbs) values ('001004', '别处新增', 0)"), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_TRUE(form(w)->readOnly());
        EXPECT_EQ(form(w)->rowCount(), 5);
        EXPECT_EQ(form(w)->getRow(), 1);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(rows("select fds_kfsbm, fds_yzbm, fdb_scbs, fds_czybm, fds_ywdbm from tb_zl_kfsb where fds_kfsmc = ?",
                   {QStringLiteral("绿城中国")}),
              QStringList{"001005|310000|0|00000000|001"});
}

TEST_F(DeveloperRegisterDb, ASaveChecksTheNameOfTheCurrentDeveloperAmongLiveOnes)
{
    threeDevelopers();
    addDeveloper("001009", "旧开发商", 1);
    struct Case {
        const char *name;
        const char *typed;     // the new name of the second developer
        const char *message;   // null: saved
    };
    const Case cases[] = {
        {"an empty name", "", "请输入开发商名称...!"},
        {"the name of another live developer", "华远地产", "开发商名称重复...!"},
        {"the name of a deleted developer", "旧开发商", nullptr},
        {"its own name unchanged", "旧开发商", nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = developers();
        const QString mnemonic = QStringLiteral("WK%1").arg(++n);
        openRegister([&](ui::Window *w) {
            show(w, "001002");
            const int shown = form(w)->getRow();
            ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
            EXPECT_FALSE(form(w)->readOnly());
            if (current(w) != QString::fromUtf8(c.typed))
                typeField(w, QStringLiteral("fds_kfsmc"), QString::fromUtf8(c.typed));
            typeField(w, QStringLiteral("fds_zjm"), mnemonic);
            if (c.message)
                responder.answer(1, QString::fromUtf8(c.message));
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            // A refused save keeps the edits; a save reads the register again and stays on the
            // row number it was on.
            EXPECT_EQ(form(w)->readOnly(), c.message == nullptr);
            EXPECT_EQ(form(w)->getRow(), shown);
            EXPECT_EQ(form(w)->getItemString(rowOf(w, "001002"), QStringLiteral("fds_zjm")), mnemonic);
            if (c.message)
                responder.answer(2, QStringLiteral("您要保存所作的修改吗？"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
        if (c.message) {
            EXPECT_EQ(developers(), before);
        } else {
            EXPECT_EQ(rows("select fds_kfsmc, fds_zjm, fdb_scbs from tb_zl_kfsb where fds_kfsbm = '001002'"),
                      QStringList{QStringLiteral("旧开发商|%1|0").arg(mnemonic)});
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeveloperRegisterDb, ADeveloperNamedByALiveProjectOrBuildingIsNotDeleted)
{
    threeDevelopers();
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_kfsbm, fdb_scbs) values ('001001001', '001001', '001001', 0)"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_kfsbm, fdb_scbs) values ('001002', '001003', 0)"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_kfsbm, fdb_scbs) values ('001003', '001002', 1)"), 0);
    auto other = secondConnection();
    int beeps = 0;
    openRegister([&](ui::Window *w) {
        beeps = responder.beeps();
        for (const char *code : {"001001", "001003"}) {
            show(w, code);
            responder.answer(1, QStringLiteral("此开发商在系统中已被使用，不能删除！"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        }
        // Named by a deleted project only: asked, Cancel keeps it, OK marks it deleted.
        show(w, "001002");
        responder.answer(2, QStringLiteral("您确定要删除开发商“万科集团”吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_EQ(form(w)->rowCount(), 3);
        responder.answer(1, QStringLiteral("您确定要删除开发商“万科集团”吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_EQ(form(w)->rowCount(), 2);
        EXPECT_EQ(responder.beeps(), beeps + 2);

        // A developer another workstation removed meanwhile: the delete is reported, and the
        // developer stays as it was in the form.
        show(w, "001003");
        ASSERT_EQ(other->execute("update tb_zl_xmb set fdb_scbs = 1 where fds_xmbm = '001002'"), 0);
        ASSERT_EQ(other->execute("delete from tb_zl_kfsb where fds_kfsbm = '001003'"), 0);
        responder.answer(1, QStringLiteral("您确定要删除开发商“保利置业”吗？"));
        responder.answer(1);   // the database's refusal
        responder.answer(1, QStringLiteral("删除失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_EQ(current(w, "fdb_scbs"), QStringLiteral("0"));
        EXPECT_EQ(form(w)->modifiedCount(), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(developers(), (QStringList{"001001|华远地产|0", "001002|万科集团|1"}));
    EXPECT_EQ(responder.pending(), 0);
    // Back in the project window, its developer drop-down was read again: live developers only.
    EXPECT_EQ(listedDevelopers(), QStringList{QStringLiteral("华远地产")});
}

TEST_F(DeveloperRegisterDb, ChoosingHandsBackOnlyTheCodeOfAStoredDeveloper)
{
    threeDevelopers();
    QString chosen;
    QString answer = openRegister([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_l")));
        chosen = current(w, "fds_kfsbm");
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(answer, chosen);
    EXPECT_EQ(projectDeveloper(), chosen);

    // A new developer is stored first, and its code answered.
    answer = openRegister([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_zj")));
        typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("招商蛇口"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(answer, QStringLiteral("001004"));
    EXPECT_EQ(rows("select fds_kfsmc, fdb_scbs from tb_zl_kfsb where fds_kfsbm = '001004'"),
              QStringList{QStringLiteral("招商蛇口|0")});
    // The project shows it by name from its drop-down read again, and its save stores it.
    EXPECT_EQ(projectDeveloper(), QStringLiteral("001004"));
    EXPECT_TRUE(listedDevelopers().contains(QStringLiteral("招商蛇口")));
    ASSERT_TRUE(m_project);
    EXPECT_EQ(cellText(m_project, QStringLiteral("dw_master"), 1, QStringLiteral("fds_kfsbm")), QStringLiteral("招商蛇口"));
    EXPECT_TRUE(chooseMenu(m_project, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows("select fds_kfsbm from tb_zl_xmb where fds_xmbm = '001001'"), QStringList{"001004"});

    // A blank new developer has no row behind its code: the window says so and stays.
    ASSERT_EQ(vq::test::seedAsStored(db(), "update tb_zl_kfsb set fdb_scbs = 1"), 0);
    answer = openRegister([&](ui::Window *w) {
        ASSERT_EQ(current(w, "fds_kfsbm"), QStringLiteral("001005"));
        responder.answer(1, QStringLiteral("请输入开发商名称...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_TRUE(w->isOpen());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(projectDeveloper(), QStringLiteral("001004"));
    EXPECT_EQ(rows("select count(*) from tb_zl_kfsb where fds_kfsbm = '001005'"), QStringList{"0"});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeveloperRegisterDb, ADeveloperChosenForANewProjectGoesIntoItsRowAndIsStoredWithIt)
{
    threeDevelopers();
    ASSERT_TRUE(openProject());
    uo_tree_jz &tv = *m_project->tv_1;
    chooseTreeItem(tv, tv.findItem(ui::TreeNavigation::RootTreeItem));
    ASSERT_TRUE(chooseMenu(m_project, QStringLiteral("m_operation_add")));
    // The land parcels wait for the project's save; the developer button works all the same.
    const int beeps = responder.beeps();
    responder.answer(1, QStringLiteral("在查看之前请先保存您的修改!"));
    EXPECT_EQ(m_project->dw_master->pressButton(QStringLiteral("b_tdzl"), 1), 1);
    EXPECT_EQ(responder.beeps(), beeps + 1);
    // Closed by its title bar after moving to a developer: nothing chosen, nothing written.
    QString answer = openDevelopers([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_l")));
        w->close();
    });
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(projectDeveloper(), QString());
    answer = openDevelopers([&](ui::Window *w) {
        show(w, "001002");
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(answer, QStringLiteral("001002"));
    EXPECT_EQ(projectDeveloper(), QStringLiteral("001002"));
    for (const auto &[column, text] : {std::pair{"fds_xmdm", "B"}, std::pair{"fds_xmmc", "乙区"}}) {
        ASSERT_TRUE(typeInCell(m_project, QStringLiteral("dw_master"), 1, QString::fromLatin1(column), QString::fromUtf8(text)));
        m_project->dw_master->acceptText();
    }
    EXPECT_TRUE(chooseMenu(m_project, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows("select fds_xmbm, fds_kfsbm from tb_zl_xmb where fds_xmmc = ?", {QStringLiteral("乙区")}),
              QStringList{"001002|001002"});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeveloperRegisterDb, ClosingWithUnsavedChangesAsksFirst)
{
    threeDevelopers();
    int beeps = 0;
    QString answer = openRegister([&](ui::Window *w) {
        beeps = responder.beeps();
        show(w, "001001");
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        typeField(w, QStringLiteral("fds_szdz"), QStringLiteral("北京市朝阳区"));
        // Cancel: the window stays with its change.
        responder.answer(3, QStringLiteral("您要保存所作的修改吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(w->isOpen());
        EXPECT_EQ(responder.beeps(), beeps + 1);
        // Yes, with a save that is refused: the window stays too.
        typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("万科集团"));
        responder.answer(1, QStringLiteral("您要保存所作的修改吗？"));
        responder.answer(1, QStringLiteral("开发商名称重复...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(w->isOpen());
        // Yes with a good name: saved, then closed.
        typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("华远置业"));
        responder.answer(1, QStringLiteral("您要保存所作的修改吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(rows("select fds_kfsmc, fds_szdz from tb_zl_kfsb where fds_kfsbm = '001001'"),
              QStringList{QStringLiteral("华远置业|北京市朝阳区")});

    // No: closed unsaved; Escape answers as 关闭 does.
    answer = openRegister([&](ui::Window *w) {
        show(w, "001001");
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        typeField(w, QStringLiteral("fds_zjm"), QStringLiteral("HY"));
        responder.answer(2, QStringLiteral("您要保存所作的修改吗？"));
        // The closed window may be gone once the events have run.
        const QPointer<ui::Window> alive(w);
        key(w, QString(), Qt::Key_Escape);
        processEvents();
        EXPECT_TRUE(!alive || !alive->isOpen());
    });
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(projectDeveloper(), QString());
    EXPECT_EQ(rows("select fds_zjm from tb_zl_kfsb where fds_kfsbm = '001001'"), QStringList{QString()});

    // A change to the field labelled "营业执照" alone is not asked about; Enter moves on as Tab.
    openRegister([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), form(w)->getRow(), QStringLiteral("fds_kfsmc")));
        for (const char *next : {"fds_zjm", "fds_szdz"}) {
            key(w, QString(), Qt::Key_Return);
            processEvents();
            EXPECT_EQ(form(w)->getColumnName(), QLatin1String(next));
        }
        typeField(w, QStringLiteral("fds_zhbm"), QStringLiteral("91110000"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeveloperRegisterDb, DeclaredSave_w_zl_zlwh)
{
    addDeveloper("001001", "华远地产");
    // The operator editing the project with its save right, the one developers are stored under.
    ASSERT_TRUE(openProject(Who::SaveRight));
    editProject();
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_zlwh"),
                      {.reach = [this](const std::function<void(ui::Window *)> &inside) { openDevelopers(inside); },
                       .type =
                           [](ui::Window *w) {
                               ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
                               typeField(w, QStringLiteral("fds_szdz"), QStringLiteral("北京市朝阳区"));
                           },
                       .stored = [this] { return rows("select fds_kfsbm, fds_kfsmc, fds_szdz from tb_zl_kfsb").join(QLatin1Char(',')); },
                       .before = QStringLiteral("001001|华远地产|"),
                       .after = QStringLiteral("001001|华远地产|北京市朝阳区"),
                       .closeButton = QStringLiteral("cb_1"),
                       .saveRight = QStringLiteral("01_01_02"),
                       .question = QStringLiteral("您要保存所作的修改吗？")});
}

// One login each: the super user, an operator with the project window's save right, one without.
class DeveloperRegisterAsDb : public DeveloperRegisterDb, public ::testing::WithParamInterface<Who> {};

TEST_P(DeveloperRegisterAsDb, ItBrowsesWhileTheProjectWindowIsNotEditingOrTheOperatorMayNotSave)
{
    threeDevelopers();
    ASSERT_TRUE(openProject(GetParam()));
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        if (editing)
            editProject();
        const bool writable = editing && GetParam() != Who::NoSaveRight;
        openDevelopers([&](ui::Window *w) {
            for (int round = 0; round < 2; ++round) {
                EXPECT_TRUE(form(w)->readOnly());
                for (const char *b : {"cb_zj", "cb_5", "cb_4", "cb_3", "cb_2"})
                    EXPECT_EQ(control(w, QString::fromLatin1(b))->isEnabled(), writable) << b;
                for (const char *b : {"cb_6", "cb_n", "cb_l", "cb_1"})
                    EXPECT_TRUE(control(w, QString::fromLatin1(b))->isEnabled()) << b;
                // Refresh leaves them as they were.
                ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
            }
            if (writable) {
                // A developer added here is stored under the operator who added it.
                ASSERT_TRUE(click(w, QStringLiteral("cb_zj")));
                typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("绿城中国"));
                ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            }
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
    }
    EXPECT_EQ(rows("select fds_czybm from tb_zl_kfsb where fds_kfsmc = ?", {QStringLiteral("绿城中国")}),
              GetParam() == Who::NoSaveRight ? QStringList()
                                             : QStringList{GetParam() == Who::SuperUser ? "00000000" : "00000009"});
    if (GetParam() == Who::NoSaveRight) {
        // With no live developer, an operator who may not save sees the blank one read-only.
        ASSERT_EQ(db().execute("update tb_zl_kfsb set fdb_scbs = 1"), 0);
        openDevelopers([&](ui::Window *w) {
            EXPECT_EQ(form(w)->rowCount(), 1);
            EXPECT_TRUE(form(w)->readOnly());
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operators, DeveloperRegisterAsDb, ::testing::Values(Who::SuperUser, Who::SaveRight, Who::NoSaveRight),
                         [](const ::testing::TestParamInfo<Who> &info) { return std::string(whoName(info.param)); });

TEST_F(DeveloperRegisterDb, Picture)
{
    threeDevelopers();
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fds_zjm = 'HY', fds_szdz = '北京市朝阳区建国路88号', fds_yzbm = '100022', "
                           "fds_yyzz = '一级', fds_zzzs = '李明', fds_frdbzw = '董事长', fds_frdh = '010-65881234', "
                           "fds_frdb = '王芳', fds_dlrdh = '13901234567', fds_wtdlrzw = '经理', fds_dlryb = '100022', "
                           "fds_dlrdz = '北京市东城区', fds_dlr = '工商银行', fds_jgyh = '华远地产', fds_zhmc = '0200001234', "
                           "fds_zhbm = '110000001234567' where fds_kfsbm = '001001'"),
              0);
    openRegister([&](ui::Window *w) {
        show(w, "001001");
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_zlwh.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
}
