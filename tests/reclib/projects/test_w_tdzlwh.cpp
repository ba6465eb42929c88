// The land parcels of a project, opened by "土地资料..." of the project window reached from the main
// menu: each parcel saved and deleted alone, new parcels live, land codes unique among live
// parcels, the end date checked, and a window that only browses while the project window is not
// editing or the operator may not save there.

#include "reclib/ProjectDetailFixture.h"
#include "support/DeclaredSaves.h"

#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

// The parcel on `row` of the form, as the operator types it: the field, then Tab.
void typeField(ui::Window *w, int row, const QString &column, const QString &text)
{
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, column, text));
}

int rowOfCode(ui::Window *w, const QString &code)
{
    dw::DataStore *s = form(w)->dataStore();
    for (int r = 1; r <= s->rowCount(); ++r)
        if (s->getItemString(r, QStringLiteral("fds_tdbm")) == code)
            return r;
    return 0;
}

} // namespace

class LandParcelsDb : public ProjectDetailDb {
protected:
    void SetUp() override
    {
        ProjectDetailDb::SetUp();
        // Two parcels of the project 001001 and one of another project.
        for (const char *values : {"('001001', 'T01', '东地块', 0)", "('001001', 'T02', '西地块', 0)",
                                   "('001002', 'T09', '别处', 0)", "('001002', 'T07', '已删', 1)"})
            execute(QStringLiteral("insert into tb_zl_cqzlb (fds_xmbm, fds_tdbm, fds_tdmc, fdb_scbs) values %1")
                        .arg(QString::fromUtf8(values)));
    }
    // The super user in the project window, editing the project.
    void openEditing()
    {
        ASSERT_TRUE(openProject());
        editProject();
    }
    QStringList parcels(const QString &project)
    {
        return rows(QStringLiteral("select fds_tdbm, fds_tdmc, fdb_scbs from tb_zl_cqzlb where fds_xmbm = ? order by fds_tdbm"),
                    {project});
    }
};

TEST_F(LandParcelsDb, AParcelSavedOrDeletedAloneLeavesItsSiblingsUntouched)
{
    openEditing();
    auto other = secondConnection();
    openLand([&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("蓝桥物业管理系统-土地资料维护"));
        EXPECT_FALSE(grab(w, QStringLiteral("w_tdzlwh.png")).isEmpty());
        ASSERT_EQ(form(w)->rowCount(), 2);
        const int west = rowOfCode(w, QStringLiteral("T02"));
        typeField(w, west, QStringLiteral("fds_tdmc"), QStringLiteral("西地块二期"));
        // Meanwhile another workstation renames the sibling.
        ASSERT_EQ(other->execute("update tb_zl_cqzlb set fds_tdmc = '东地块(他处改)' where fds_tdbm = 'T01'"), 0);
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块(他处改)|0", "T02|西地块二期|0"}));

        // A new parcel: the project's, the session's, live.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(form(w)->getRow(), 3);
        EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_tdbm"));
        typeField(w, 3, QStringLiteral("fds_tdbm"), QStringLiteral("T03"));
        typeField(w, 3, QStringLiteral("fds_tdmc"), QStringLiteral("南地块"));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(rows("select fds_xmbm, fds_ywdbm, fds_czybm, fdb_scbs from tb_zl_cqzlb where fds_tdbm = 'T03'"),
                  QStringList{"001001|001|00000000|0"});
        EXPECT_FALSE(form(w)->isItemNull(3, QStringLiteral("fdn_tdid")));

        // Deleting the current parcel marks that one only; it leaves the form, its siblings stay.
        form(w)->setRow(rowOfCode(w, QStringLiteral("T01")));
        responder.answer(1, QStringLiteral("删除成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块(他处改)|1", "T02|西地块二期|0", "T03|南地块|0"}));
        EXPECT_EQ(form(w)->rowCount(), 2);
        // A later save writes what changed and never removes the deleted parcel's row.
        typeField(w, rowOfCode(w, QStringLiteral("T03")), QStringLiteral("fds_tddj"), QStringLiteral("一级"));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(rows("select count(*) from tb_zl_cqzlb where fds_xmbm = '001001'"), QStringList{"3"});
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    });
    EXPECT_EQ(parcels(QStringLiteral("001002")), (QStringList{"T07|已删|1", "T09|别处|0"}));
    EXPECT_EQ(responder.pending(), 0);

    // Opened again, the project's live parcels are listed.
    openLand([&](ui::Window *w) {
        EXPECT_EQ(form(w)->rowCount(), 2);
        EXPECT_GT(rowOfCode(w, QStringLiteral("T03")), 0);
        EXPECT_EQ(rowOfCode(w, QStringLiteral("T01")), 0);
        w->close();
    });
}

// One login each: the super user, an operator with the project window's save right, one without.
class LandParcelsAsDb : public LandParcelsDb, public ::testing::WithParamInterface<Who> {};

TEST_P(LandParcelsAsDb, ItBrowsesWhileTheProjectWindowIsNotEditingOrTheOperatorMayNotSave)
{
    ASSERT_TRUE(openProject(GetParam()));
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        if (editing)
            editProject();
        const bool writable = editing && GetParam() != Who::NoSaveRight;
        openLand([&](ui::Window *w) {
            EXPECT_EQ(form(w)->readOnly(), !writable);
            for (const char *b : {"cb_1", "cb_2", "cb_3"})
                EXPECT_EQ(control(w, QString::fromLatin1(b))->isEnabled(), writable) << b;
            EXPECT_TRUE(control(w, QStringLiteral("cb_4"))->isEnabled());
            if (!writable) {
                // Nothing typed reaches the form.
                form(w)->setFocus();
                form(w)->setRow(1);
                form(w)->setColumn(QStringLiteral("fds_tdmc"));
                EXPECT_EQ(form(w)->editor(), nullptr);
            } else {
                // A parcel added here carries the operator who saved it.
                ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                typeField(w, 3, QStringLiteral("fds_tdbm"), QStringLiteral("T05"));
                responder.answer(1, QStringLiteral("保存成功!"));
                ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            }
            ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        });
    }
    const bool saved = GetParam() != Who::NoSaveRight;
    EXPECT_EQ(rows("select fds_czybm from tb_zl_cqzlb where fds_tdbm = 'T05'"),
              saved ? QStringList{GetParam() == Who::SuperUser ? "00000000" : "00000009"} : QStringList());
    ASSERT_EQ(db().execute("delete from tb_zl_cqzlb where fds_tdbm = 'T05'"), 0);
    EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块|0", "T02|西地块|0"}));
    EXPECT_EQ(responder.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operators, LandParcelsAsDb, ::testing::Values(Who::SuperUser, Who::SaveRight, Who::NoSaveRight),
                         [](const ::testing::TestParamInfo<Who> &info) { return std::string(whoName(info.param)); });

TEST_F(LandParcelsDb, ALandCodeIsTakenOnceAmongLiveParcels)
{
    openEditing();
    const int beeps = responder.beeps();
    auto other = secondConnection();
    openLand([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        // The live code of another project: refused with a beep, the field emptied and kept.
        responder.answer(1, QStringLiteral("土地编码不能重复!"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_tdbm"), QStringLiteral("T09")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(responder.beeps(), beeps + 1);
        EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_tdbm"));
        EXPECT_TRUE(form(w)->isItemNull(3, QStringLiteral("fds_tdbm")));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_tdbm")), QString());
        // Blanks: refused with a beep and no message.
        ASSERT_TRUE(type(form(w), form(w)->editor()->objectName(), QStringLiteral("  ")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(responder.beeps(), beeps + 2);
        EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_tdbm"));
        // The code of a deleted parcel is free again.
        ASSERT_TRUE(type(form(w), form(w)->editor()->objectName(), QStringLiteral("T07")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(form(w)->getItemString(3, QStringLiteral("fds_tdbm")), QStringLiteral("T07"));
        EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_tdmc"));

        // Another workstation takes the code before the save, for a project of its own: the database
        // refuses the second.
        ASSERT_EQ(other->execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                                 "values ('001003', 'C', '别处', '', 0, '001')"),
                  0);
        ASSERT_EQ(other->execute("insert into tb_zl_cqzlb (fds_xmbm, fds_tdbm, fdb_scbs) values ('001003', 'T07', 0)"), 0);
        responder.answer(1);                       // the database's own refusal
        responder.answer(1, QStringLiteral("保存失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(form(w)->getItemString(3, QStringLiteral("fds_tdbm")), QStringLiteral("T07"));
        EXPECT_TRUE(form(w)->isItemNull(3, QStringLiteral("fdn_tdid")));
        EXPECT_EQ(form(w)->modifiedCount(), 1);
        // Corrected, it saves.
        typeField(w, 3, QStringLiteral("fds_tdbm"), QStringLiteral("T08"));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    });
    EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块|0", "T02|西地块|0", "T08||0"}));
    EXPECT_EQ(responder.pending(), 0);
}

// A code typed with trailing blanks is the code without them: the live "T09" typed "T09 " is
// refused with the window's own text, and a new one is stored without its blanks.
TEST_F(LandParcelsDb, ALandCodeTypedWithATrailingBlankIsTheSameCode)
{
    openEditing();
    openLand([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        responder.answer(1, QStringLiteral("土地编码不能重复!"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_tdbm"), QStringLiteral("T09 ")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_TRUE(form(w)->isItemNull(3, QStringLiteral("fds_tdbm")));
        ASSERT_TRUE(type(form(w), form(w)->editor()->objectName(), QStringLiteral("T08  ")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(form(w)->getItemString(3, QStringLiteral("fds_tdbm")), QStringLiteral("T08"));
        typeField(w, 3, QStringLiteral("fds_tdmc"), QStringLiteral("北地块 "));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    });
    // The name keeps what was typed.
    EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块|0", "T02|西地块|0", "T08|北地块 |0"}));
    EXPECT_EQ(responder.pending(), 0);
}

// A value a parcel's field cannot take is refused without a word; the field keeps the cursor and
// the text, and nothing is stored.
TEST_F(LandParcelsDb, AValueAFieldCannotTakeIsRefusedWithoutAWordAndNothingStored)
{
    openEditing();
    openLand([&](ui::Window *w) {
        const int row = rowOfCode(w, QStringLiteral("T02"));
        form(w)->setRow(row);
        for (const char *typed : {"abc", "1.2.3"}) {
            SCOPED_TRACE(typed);
            const QString column = QStringLiteral("fds_tdrjl");
            typeField(w, row, column, QString::fromLatin1(typed));
            EXPECT_EQ(form(w)->getColumnName(), column);
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), row, column), QString::fromLatin1(typed));
            form(w)->cancelEdit();
        }
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        w->close();
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(rows("select fds_tdrjl from tb_zl_cqzlb where fds_tdbm = 'T02'"), QStringList{QString()});
}

TEST_F(LandParcelsDb, TheEndDateIsCheckedOnTheCurrentParcelOnly)
{
    struct Case {
        const char *name;
        const char *start;
        const char *end;
        const char *message;   // null: saved
    };
    const Case cases[] = {
        {"end on 1900-01-01 without a start", "", "1900-01-01", "输入的结束日期不合法...!"},
        {"end on 1900-01-02 without a start", "", "1900-01-02", nullptr},
        {"end a day before the start", "2024-03-02", "2024-03-01", "结束日期不能小于开始日期...!"},
        {"end on the start's day", "2024-03-02", "2024-03-02", nullptr},
        {"no end date", "2024-03-02", "", nullptr},
    };
    openEditing();
    const int told = responder.messages().size();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("地块%1").arg(++n);
        openLand([&](ui::Window *w) {
            const int row = rowOfCode(w, QStringLiteral("T02"));
            form(w)->setRow(row);
            if (*c.start)
                typeField(w, row, QStringLiteral("fds_tdksrq"), QString::fromLatin1(c.start).remove(u'-'));
            if (*c.end)
                typeField(w, row, QStringLiteral("fds_tdjsrq"), QString::fromLatin1(c.end).remove(u'-'));
            typeField(w, row, QStringLiteral("fds_tdmc"), name);
            responder.answer(1, c.message ? QString::fromUtf8(c.message) : QStringLiteral("保存成功!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            if (c.message) {
                EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_tdjsrq"));
                // The refused parcel is still typed: the close asks, and No drops it.
                responder.answer(2, QStringLiteral("有数据未存盘"));
            }
            w->close();
        });
        EXPECT_EQ(rows("select fds_tdmc from tb_zl_cqzlb where fds_tdbm = 'T02'") == QStringList{name},
                  c.message == nullptr);
    }
    // Nothing changed: the save says nothing and writes nothing.
    openLand([&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        w->close();
    });
    EXPECT_EQ(responder.pending(), 0);
    // Five tellings and the two close questions over refused parcels.
    EXPECT_EQ(responder.messages().size(), told + 7);
}

TEST_F(LandParcelsDb, ADeleteThatMarksNothingIsReportedAndLeavesTheForm)
{
    openEditing();
    auto other = secondConnection();
    openLand([&](ui::Window *w) {
        form(w)->setRow(rowOfCode(w, QStringLiteral("T01")));
        // Another workstation deleted the parcel meanwhile.
        ASSERT_EQ(other->execute("update tb_zl_cqzlb set fdb_scbs = 1 where fds_tdbm = 'T01'"), 0);
        responder.answer(1, QStringLiteral("删除失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(form(w)->rowCount(), 2);
        // A parcel never saved goes from the form without a word.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(form(w)->rowCount(), 2);
        w->close();
    });
    EXPECT_EQ(parcels(QStringLiteral("001001")), (QStringList{"T01|东地块|1", "T02|西地块|0"}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(LandParcelsDb, DeclaredSave_w_tdzlwh)
{
    // The operator editing the project with its save right, the one the parcels are stored under.
    ASSERT_TRUE(openProject(Who::SaveRight));
    editProject();
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_tdzlwh"),
                      {.reach = [this](const std::function<void(ui::Window *)> &inside) { openLand(inside); },
                                    .type =
                                        [](ui::Window *w) {
                                            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                                            typeField(w, 3, QStringLiteral("fds_tdbm"), QStringLiteral("T05"));
                                            typeField(w, 3, QStringLiteral("fds_tdmc"), QStringLiteral("南地块"));
                                        },
                                    .stored = [this] { return parcels(QStringLiteral("001001")).join(QLatin1Char(',')); },
                                    .before = QStringLiteral("T01|东地块|0,T02|西地块|0"),
                                    .after = QStringLiteral("T01|东地块|0,T02|西地块|0,T05|南地块|0"),
                                    .closeButton = QStringLiteral("cb_4"),
                                    .saveRight = QStringLiteral("01_01_02"), .told = {QStringLiteral("保存成功!")}});
}
