// The developer register: record moves, add, modify, save (the code drawn inside the save, live
// names unique), delete (refused while a live project or building names the developer), choose
// (only a stored developer's code leaves), the question on closing with changes, and a window
// that only browses while the project window is not editing or the operator may not save there.

#include "ZlFixture.h"

#include "reclib/w_zl_zlwh.h"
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

class DeveloperRegisterDb : public ZlDb {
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
    QVariant openRegister(bool editing, std::function<void(ui::Window *)> script)
    {
        return openOver(QStringLiteral("w_zl_zlwh"), QString(), editing, std::move(script));
    }
};

TEST_F(DeveloperRegisterDb, ANewCodeFollowsTheHighestTailOfAnyDeveloper)
{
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
    const QVariant answer = openRegister(true, [&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("开发商信息维护"));
        ASSERT_EQ(form(w)->rowCount(), 1);
        EXPECT_EQ(current(w, "fds_kfsbm"), QStringLiteral("001001"));
        EXPECT_FALSE(form(w)->readOnly());
        EXPECT_EQ(moves(w), QStringLiteral("0000"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(answer.typeId(), QMetaType::QString);
    EXPECT_TRUE(message().StringParm.isNull());
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(developers().isEmpty());
}

TEST_F(DeveloperRegisterDb, TheMovesKeepTheirButtonsInStep)
{
    threeDevelopers();
    openRegister(true, [&](ui::Window *w) {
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
    openRegister(true, [&](ui::Window *w) {
        EXPECT_EQ(moves(w), QStringLiteral("0000"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
}

TEST_F(DeveloperRegisterDb, AnAddedDeveloperIsStoredLiveUnderTheCodeDrawnAtItsSave)
{
    threeDevelopers();
    auto other = secondConnection();
    openRegister(true, [&](ui::Window *w) {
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
        openRegister(true, [&](ui::Window *w) {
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
    openRegister(true, [&](ui::Window *w) {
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
        EXPECT_EQ(responder.beeps(), 2);

        // A developer another workstation removed meanwhile: the delete is reported, and the
        // developer stays as it was in the form.
        show(w, "001003");
        ASSERT_EQ(other->execute("update tb_zl_xmb set fdb_scbs = 1"), 0);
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
    // The project and building forms' drop-down lists live developers only.
    dw::DataStore list(QStringLiteral("ddw_kfsb"));
    list.setTransObject(&db());
    ASSERT_EQ(list.retrieve(), 1);
    EXPECT_EQ(list.getItemString(1, QStringLiteral("fds_kfsmc")), QStringLiteral("华远地产"));
}

TEST_F(DeveloperRegisterDb, ChoosingHandsBackOnlyTheCodeOfAStoredDeveloper)
{
    threeDevelopers();
    QString chosen;
    QVariant answer = openRegister(true, [&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_l")));
        chosen = current(w, "fds_kfsbm");
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(answer.toString(), chosen);

    // A new developer is stored first, and its code answered.
    answer = openRegister(true, [&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_zj")));
        typeField(w, QStringLiteral("fds_kfsmc"), QStringLiteral("招商蛇口"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(answer.toString(), QStringLiteral("001004"));
    EXPECT_EQ(rows("select fds_kfsmc, fdb_scbs from tb_zl_kfsb where fds_kfsbm = '001004'"),
              QStringList{QStringLiteral("招商蛇口|0")});

    // A blank new developer has no row behind its code: the window says so and stays.
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fdb_scbs = 1"), 0);
    answer = openRegister(true, [&](ui::Window *w) {
        ASSERT_EQ(current(w, "fds_kfsbm"), QStringLiteral("001005"));
        responder.answer(1, QStringLiteral("请输入开发商名称...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_TRUE(w->isOpen());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_TRUE(message().StringParm.isNull());
    EXPECT_EQ(rows("select count(*) from tb_zl_kfsb where fds_kfsbm = '001005'"), QStringList{"0"});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeveloperRegisterDb, ClosingWithUnsavedChangesAsksFirst)
{
    threeDevelopers();
    QVariant answer = openRegister(true, [&](ui::Window *w) {
        show(w, "001001");
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        typeField(w, QStringLiteral("fds_szdz"), QStringLiteral("北京市朝阳区"));
        // Cancel: the window stays with its change.
        responder.answer(3, QStringLiteral("您要保存所作的修改吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(w->isOpen());
        EXPECT_EQ(responder.beeps(), 1);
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
    EXPECT_TRUE(message().StringParm.isNull());
    EXPECT_EQ(rows("select fds_kfsmc, fds_szdz from tb_zl_kfsb where fds_kfsbm = '001001'"),
              QStringList{QStringLiteral("华远置业|北京市朝阳区")});

    // No: closed unsaved; Escape answers as 关闭 does.
    answer = openRegister(true, [&](ui::Window *w) {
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
    EXPECT_TRUE(message().StringParm.isNull());
    EXPECT_EQ(rows("select fds_zjm from tb_zl_kfsb where fds_kfsbm = '001001'"), QStringList{QString()});

    // A change to the field labelled "营业执照" alone is not asked about; Enter moves on as Tab.
    openRegister(true, [&](ui::Window *w) {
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

TEST_F(DeveloperRegisterDb, ItBrowsesWhileTheProjectWindowIsNotEditingOrTheOperatorMayNotSave)
{
    threeDevelopers();
    struct Case {
        const char *name;
        bool editing;
        const char *operatorKind;   // "super", "right", "none"
        bool writable;
    };
    const Case cases[] = {
        {"not editing, super user", false, "super", false},
        {"editing, super user", true, "super", true},
        {"editing, operator with the save right", true, "right", true},
        {"editing, operator without it", true, "none", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("delete from user_power"), 0);
        gs_czybm = SuperUserCode;
        if (QLatin1String(c.operatorKind) != QLatin1String("super"))
            loginOperator(QLatin1String(c.operatorKind) == QLatin1String("right"));
        openRegister(c.editing, [&](ui::Window *w) {
            for (int round = 0; round < 2; ++round) {
                EXPECT_TRUE(form(w)->readOnly());
                for (const char *b : {"cb_zj", "cb_5", "cb_4", "cb_3", "cb_2"})
                    EXPECT_EQ(control(w, QString::fromLatin1(b))->isEnabled(), c.writable) << b;
                for (const char *b : {"cb_6", "cb_n", "cb_l", "cb_1"})
                    EXPECT_TRUE(control(w, QString::fromLatin1(b))->isEnabled()) << b;
                // Refresh leaves them as they were.
                ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
            }
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
    }
    // With no live developer, an operator who may not save sees the blank one read-only.
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fdb_scbs = 1"), 0);
    openRegister(true, [&](ui::Window *w) {
        EXPECT_EQ(form(w)->rowCount(), 1);
        EXPECT_TRUE(form(w)->readOnly());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(DeveloperRegisterDb, Picture)
{
    threeDevelopers();
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fds_zjm = 'HY', fds_szdz = '北京市朝阳区建国路88号', fds_yzbm = '100022', "
                           "fds_yyzz = '一级', fds_zzzs = '李明', fds_frdbzw = '董事长', fds_frdh = '010-65881234', "
                           "fds_frdb = '王芳', fds_dlrdh = '13901234567', fds_wtdlrzw = '经理', fds_dlryb = '100022', "
                           "fds_dlrdz = '北京市东城区', fds_dlr = '工商银行', fds_jgyh = '华远地产', fds_zhmc = '0200001234', "
                           "fds_zhbm = '110000001234567' where fds_kfsbm = '001001'"),
              0);
    openRegister(true, [&](ui::Window *w) {
        show(w, "001001");
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_zlwh.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
}
