// Another row picked in a list while the form shown holds changes: the sheet asks first. Yes
// saves and moves on, Cancel or a refused save stays on the row, No drops the changes. Every
// record page and the rota, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kQuestion = QStringLiteral("数据已更改,是否保存");

struct Page {
    const char *name;
    int tab;
    const char *kind;    // page 1's radio button, or null
    uo_datawindow *w_gz_bawh::*form;
    uo_datawindow *w_gz_bawh::*list;
    uo_datawindow *w_gz_bawh::*lines;  // the record's rows typed into, or null for the form itself
    const char *table;
    const char *key;
    const char *typed;
    const char *seed;    // two stored records, keyed K1 and K2
    const char *refusal; // what refuses a new record with nothing typed, or null when it saves
};

const Page kPages[] = {
    {"guards", 1, "rb_7", &w_gz_bawh::dw_1, &w_gz_bawh::dw_2, nullptr, "tb_bg_ygdab", "fds_ygbm", "fds_lxdh",
     "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm, fdd_rgsrq) values "
     "('K1', '甲', 'ccc00000', 0, '001', '2024-01-01 00:00:00'), ('K2', '乙', 'ccc00000', 0, '001', '2024-01-01 00:00:00')",
     "保安姓名 为空值, 请输入数据"},
    {"inspections", 1, "rb_8", &w_gz_bawh::dw_jc, &w_gz_bawh::dw_3, nullptr, "tb_ba_gzjcb", "fds_jcbm", "fds_bz",
     "insert into tb_ba_gzjcb (fds_jcbm, fds_zdbm, fds_ygbm, fds_jcr, fdd_jcrq, fds_ywdbm) values "
     "('K1', '040901', 'G1', '王', '2024-01-01 00:00:00', '001'), ('K2', '040901', 'G1', '王', '2024-01-01 00:00:00', '001')",
     "检查人 为空值, 请输入数据"},
    {"training", 1, "rb_9", &w_gz_bawh::dw_kh, &w_gz_bawh::dw_4, nullptr, "tb_ba_xlkhb", "fds_khbm", "fds_pdjg",
     "insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr, fds_ywdbm) values ('K1', 'G1', '队列', '001'), "
     "('K2', 'G1', '体能', '001')",
     "保安名称 为空值, 请输入数据"},
    {"patrols", 3, nullptr, &w_gz_bawh::dw_xl, &w_gz_bawh::dw_5, &w_gz_bawh::dw_xm, "tb_ba_baxlb", "fds_xh", "fds_xcqk",
     "insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zdbm, fds_bcbm, fds_zbry, fdd_dbsj, fdd_xlsj, fds_xcxm, fds_ywdbm) values "
     "('L1', 'K1', '040901', 'B1', '甲', '2024-01-01 00:00:00', '2024-01-01 09:00:00', '门窗', '001'), "
     "('L2', 'K2', '040901', 'B1', '甲', '2024-01-02 00:00:00', '2024-01-02 09:00:00', '门窗', '001')",
     "请选择岗位!"},
    {"visitors", 4, nullptr, &w_gz_bawh::dw_lf, &w_gz_bawh::dw_7, nullptr, "tb_ba_lfdjb", "fds_djbm", "fds_bz",
     "insert into tb_ba_lfdjb (fds_djbm, fds_lfrmc, fds_ywdbm) values ('K1', '访甲', '001'), ('K2', '访乙', '001')",
     "来访人姓名 为空值, 请输入数据"},
    {"handovers", 5, nullptr, &w_gz_bawh::dw_jb, &w_gz_bawh::dw_9, nullptr, "tb_ba_jjbjlb", "fds_jlbm", "fds_bz",
     "insert into tb_ba_jjbjlb (fds_jlbm, fds_ywdbm) values ('K1', '001'), ('K2', '001')", nullptr},
    {"cases", 6, nullptr, &w_gz_bawh::dw_aj, &w_gz_bawh::dw_8, nullptr, "tb_ba_zaajb", "fds_djbm", "fds_bz",
     "insert into tb_ba_zaajb (fds_djbm, fds_djbh, fds_ywdbm) values ('K1', 'A-1', '001'), ('K2', 'A-2', '001')",
     "请输入‘登记编号’"},
    {"events", 7, nullptr, &w_gz_bawh::dw_sj, &w_gz_bawh::dw_10, nullptr, "tb_ba_zdsjjlb", "fds_djbm", "fds_bz",
     "insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fds_ywdbm) values ('K1', 'E-1', '001'), ('K2', 'E-2', '001')", nullptr},
};

class RowChangeDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        addGuard(QStringLiteral("G1"), QStringLiteral("甲"));
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('041001', '041', '门窗', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('B1', '040901', '早班')");
    }

    // The record's row in `list`.
    static int rowOf(ui::DwControl *list, const char *key, const QString &code)
    {
        for (int r = 1; r <= list->rowCount(); ++r)
            if (list->getItemString(r, QString::fromLatin1(key)) == code)
                return r;
        return 0;
    }

    // Picks the record in the list as a click on its row would, `answer` given to the question.
    void pick(ui::DwControl *list, const char *key, const QString &code, int answer, const char *also = nullptr)
    {
        responder.answer(answer, kQuestion);
        if (also)
            responder.answer(1, QString::fromUtf8(also));
        list->setRow(rowOf(list, key, code));
        processEvents();
    }

    // Edit mode on: the list's row change leaves the item unchecked while the menu's own state
    // may still be on, so one choice can switch it off.
    static void editing(w_gz_bawh *w)
    {
        for (int i = 0; i < 2 && !item(w, "m_operation_modify")->checked(); ++i)
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    }

    QString count(const Page &p, const QString &where, const QVariantList &params = {})
    {
        return stored(QStringLiteral("select count(*) from %1 where %2").arg(QString::fromLatin1(p.table), where), params);
    }
};

TEST_F(RowChangeDb, EachRecordPageAsksBeforeAnotherRowShowsAndYesSavesCancelStaysNoDrops)
{
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    for (const Page &p : kPages) {
        execute(QString::fromUtf8(p.seed));
        w->tab_1->selectTab(p.tab);
        processEvents();
        if (p.kind) {
            ASSERT_TRUE(click(w, QString::fromLatin1(p.kind))) << p.name;
        }
        uo_datawindow *form = w->*p.form;
        uo_datawindow *list = w->*p.list;
        ui::DwControl *typedIn = p.lines ? static_cast<ui::DwControl *>(w->*p.lines) : form;
        ASSERT_EQ(w->idw_tab, form) << p.name;
        // The visitors' refresh asks for a range first: cancelled, it lists every visit.
        if (p.tab == 4) {
            responder.onWindow(QStringLiteral("w_sjd"), [](ui::Window *d) { ASSERT_TRUE(click(d, QStringLiteral("cb_2"))); });
        }
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash"))) << p.name;
        processEvents();
        // The guards' list holds the fixture's guard too.
        ASSERT_EQ(list->rowCount(), p.tab == 1 && QByteArray(p.kind) == "rb_7" ? 3 : 2) << p.name;
        const QString key = QString::fromLatin1(p.key);
        const QString typed = QString::fromLatin1(p.typed);
        const QString shown = QStringLiteral("K1");
        const QString other = QStringLiteral("K2");
        list->setRow(rowOf(list, p.key, shown));
        processEvents();
        ASSERT_EQ(form->getItemString(1, key), shown) << p.name;
        const QString stored1 = QStringLiteral("%1 = ? and %2 = ?").arg(key, typed);

        // Cancel: the row stays, the typed value with it.
        editing(w);
        typeCell(typedIn, 1, typed, QStringLiteral("改一"));
        pick(list, p.key, other, 3);
        EXPECT_EQ(list->getItemString(list->getRow(), key), shown) << p.name;
        EXPECT_EQ(form->getItemString(1, key), shown) << p.name;
        EXPECT_EQ(typedIn->getItemString(1, typed), QStringLiteral("改一")) << p.name;
        EXPECT_EQ(count(p, stored1, {shown, QStringLiteral("改一")}), QStringLiteral("0")) << p.name;
        // Yes: stored, and the other record shows.
        pick(list, p.key, other, 1);
        EXPECT_EQ(count(p, stored1, {shown, QStringLiteral("改一")}), QStringLiteral("1")) << p.name;
        EXPECT_EQ(form->getItemString(1, key), other) << p.name;
        EXPECT_EQ(list->getItemString(list->getRow(), key), other) << p.name;
        // No: the changes are gone, from the screen and the table.
        editing(w);
        typeCell(typedIn, 1, typed, QStringLiteral("改二"));
        pick(list, p.key, shown, 2);
        EXPECT_EQ(form->getItemString(1, key), shown) << p.name;
        EXPECT_EQ(typedIn->getItemString(1, typed), QStringLiteral("改一")) << p.name;
        EXPECT_EQ(count(p, QStringLiteral("%1 = ?").arg(typed), {QStringLiteral("改二")}), QStringLiteral("0")) << p.name;

        // A new record typed into: a refused Yes and Cancel keep it, No drops it.
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))) << p.name;
        typeCell(typedIn, 1, typed, QStringLiteral("新"));
        if (p.refusal) {
            pick(list, p.key, other, 1, p.refusal);
            EXPECT_EQ(form->getItemString(1, key), QString()) << p.name;
            EXPECT_FALSE(form->readOnly()) << p.name;
        }
        pick(list, p.key, other, 3);
        EXPECT_EQ(form->getItemString(1, key), QString()) << p.name;
        EXPECT_EQ(list->getItemString(list->getRow(), key), shown) << p.name;
        pick(list, p.key, other, 2);
        EXPECT_EQ(form->getItemString(1, key), other) << p.name;
        EXPECT_EQ(count(p, QStringLiteral("fds_czybm is not null")), QStringLiteral("0")) << p.name;
        EXPECT_EQ(responder.pending(), 0) << p.name;
    }
}

TEST_F(RowChangeDb, TheRotaListAsksOverTheRotaAndItsLines)
{
    addGuard(QStringLiteral("G2"), QStringLiteral("乙"));
    for (int group : {1, 2})
        execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, "
                "fdn_lhts) values (?, ?, '2025-01-01 00:00:00', '2025-01-31 00:00:00', '040901', 'B1', '甲', '001', 1, ?)",
                {QStringLiteral("P%1").arg(group), QStringLiteral("第%1").arg(group), group});
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_12->rowCount(), 2);
    // Each rota chosen once, nothing pending: the form shows the list's current one.
    w->dw_12->setRow(2);
    w->dw_12->setRow(1);
    processEvents();
    const QString shown = w->dw_12->getItemString(1, QStringLiteral("fds_pbmc"));
    const QString other = w->dw_12->getItemString(2, QStringLiteral("fds_pbmc"));
    ASSERT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), shown);
    const auto pickRota = [&](const QString &name, int answer) {
        responder.answer(answer, kQuestion);
        w->dw_12->setRow(rowOf(w->dw_12, "fds_pbmc", name));
        processEvents();
    };
    // A line's guard changed: Cancel stays, Yes stores it and shows the other rota.
    editing(w);
    typeCell(w->dw_6, 1, QStringLiteral("fds_zbry"), QStringLiteral("乙"));
    pickRota(other, 3);
    EXPECT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), shown);
    EXPECT_EQ(w->dw_6->getItemString(1, QStringLiteral("fds_zbry")), QStringLiteral("乙"));
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb where fds_zbry = '乙'"), QStringLiteral("0"));
    pickRota(other, 1);
    EXPECT_EQ(stored("select fds_pbmc from tb_ba_bapbb where fds_zbry = '乙'"), shown);
    EXPECT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), other);
    EXPECT_EQ(w->dw_6->getItemString(1, QStringLiteral("fds_zbry")), QStringLiteral("甲"));
    // The name changed: No drops it.
    editing(w);
    typeCell(w->dw_pb, 1, QStringLiteral("fds_pbmc"), QStringLiteral("改名"));
    pickRota(shown, 2);
    EXPECT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), shown);
    EXPECT_TRUE(w->dw_6->readOnly());
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb where fds_pbmc = '改名'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
