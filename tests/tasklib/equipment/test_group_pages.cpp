// The readings kind of the running page and the patrol page of "设备管理": one list row per group
// in the server's month, the form filled with the current group, the new command's dictionary
// check, whole groups deleted, and the dictionary buttons with the form's names read again.
#include "tasklib/equipment/GroupFixture.h"

#include "runtime/core/Message.h"

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentGroupPagesDb : public EquipmentGroupDb {
protected:
    // Two groups of two rows each at `first` and `second`, one of the lift at `first`.
    void storeGroups(const QString &kind, const QDateTime &first, const QDateTime &second)
    {
        if (kind == QLatin1String("yxcs")) {
            addReading(QStringLiteral("0010010001"), QStringLiteral("000001"), first, QStringLiteral("001001001"), QStringLiteral("220"));
            addReading(QStringLiteral("0010010002"), QStringLiteral("000001"), first, QStringLiteral("001001002"), QStringLiteral("5"));
            addReading(QStringLiteral("0010010003"), QStringLiteral("000002"), second, QStringLiteral("001001001"), QStringLiteral("221"));
            addReading(QStringLiteral("0010010004"), QStringLiteral("000002"), second, QStringLiteral("001001002"), QStringLiteral("6"));
            addReading(QStringLiteral("0010020001"), QStringLiteral("000001"), first, QStringLiteral("001002001"), QStringLiteral("1"));
        } else {
            addPatrol(QStringLiteral("001001001"), QStringLiteral("0000000001"), first, QStringLiteral("001001001"), QStringLiteral("好"));
            addPatrol(QStringLiteral("001001002"), QStringLiteral("0000000001"), first, QStringLiteral("001001002"), QStringLiteral("响"));
            addPatrol(QStringLiteral("001001003"), QStringLiteral("0000000002"), second, QStringLiteral("001001001"), QStringLiteral("好2"));
            addPatrol(QStringLiteral("001001004"), QStringLiteral("0000000002"), second, QStringLiteral("001001002"), QStringLiteral("响2"));
            addPatrol(QStringLiteral("001002001"), QStringLiteral("0000000001"), first, QStringLiteral("001002001"), QStringLiteral("梯"));
        }
    }
    static const char *groupColumn(w_gz_sbwh *w) { return w->is_cs == QLatin1String("yxcs") ? "fds_xh" : "fds_xcbh"; }
    static const char *valueColumn(w_gz_sbwh *w) { return w->is_cs == QLatin1String("yxcs") ? "fds_csz" : "fds_xcqk"; }
    const char *table(w_gz_sbwh *w) const { return w->is_cs == QLatin1String("yxcs") ? "tb_sb_sbyxcsb" : "tb_sb_sbxcjlb"; }
};

TEST_F(EquipmentGroupPagesDb, ListsShowOneRowPerGroupOfTheMonthAndTheFormTheCurrentGroup)
{
    const MonthWindow m = monthWindow(today().date());
    struct Case { const char *name; QDateTime first; QDateTime second; const char *month; };
    const Case cases[] = {
        {"the first day in, the next month's first out", QDateTime(m.start, QTime(0, 0)), QDateTime(m.end, QTime(0, 0)), "1"},
        {"the month's last minute in, the day before it out", QDateTime(m.start.addDays(-1), QTime(23, 59)),
         QDateTime(m.end.addDays(-1), QTime(23, 59)), "2"},
    };
    for (const char *kind : {"yxcs", "xcjl"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            execute("delete from tb_sb_sbyxcsb");
            execute("delete from tb_sb_sbxcjlb");
            storeGroups(QString::fromLatin1(kind), c.first, c.second);
            w_gz_sbwh *w = openOn(QString::fromLatin1(kind));
            ASSERT_TRUE(w);
            ui::DwControl *l = list(w);
            EXPECT_EQ(columnText(l, groupColumn(w)), QString::fromLatin1(kind) == QLatin1String("yxcs")
                                                         ? QString::fromLatin1(c.month).rightJustified(6, QLatin1Char('0'))
                                                         : QString::fromLatin1(c.month).rightJustified(10, QLatin1Char('0')));
            EXPECT_EQ(menuState(w), QStringLiteral("111"));
            EXPECT_EQ(form(w)->rowCount(), 2);
            EXPECT_EQ(columnText(form(w), groupColumn(w)), columnText(l, groupColumn(w)) + QLatin1Char(',') + columnText(l, groupColumn(w)));
            // A refresh lists both groups; choosing the second fills the form with its rows.
            press(w, "m_operation_refrash");
            ASSERT_EQ(l->rowCount(), 2);
            const int second = l->getItemString(1, QString::fromLatin1(groupColumn(w))).endsWith(QLatin1Char('2')) ? 1 : 2;
            EXPECT_TRUE(clickRow(w, l->objectName(), second, QString::fromLatin1(w->is_cs == QLatin1String("yxcs") ? "fds_jlr" : "fds_xcr")));
            EXPECT_EQ(columnText(form(w), valueColumn(w)),
                      QString::fromLatin1(kind) == QLatin1String("yxcs") ? QStringLiteral("221,6") : QStringLiteral("好2,响2"));
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentGroupPagesDb, ANewGroupWantsTheEquipmentsEntriesAndIsListedAfterItsSave)
{
    struct Case { const char *kind; const char *refusal; const char *type; };
    const Case cases[] = {
        {"yxcs", "该设备还未设置运行参数，请先进行设置后再增加记录！", "2"},
        {"xcjl", "该设备还未设置巡查项目，请先进行设置后再增加记录！", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        execute("delete from tb_sb_sbzdb");
        // The other type's entries do not count.
        addEntry(QStringLiteral("001001009"), QString::fromLatin1(c.type) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"),
                 QStringLiteral("别的"));
        w_gz_sbwh *w = openOn(QString::fromLatin1(c.kind));
        ASSERT_TRUE(w);
        responder.answer(1, QString::fromUtf8(c.refusal));
        const qsizetype before = responder.calls().size();
        press(w, "m_operation_add");
        for (qsizetype i = before; i < responder.calls().size(); ++i)
            EXPECT_NE(responder.calls()[i].text, QStringLiteral("w_sb_cswh"));
        // Set up through the page's button, the same command opens the dialog.
        EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
            click(d, QStringLiteral("cb_1"));
            EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zdmc"), QStringLiteral("第一项")));
            click(d, QStringLiteral("cb_3"));
        }));
        const bool opened = inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
            if (w->is_cs == QLatin1String("xcjl")) {
                EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_2"), 1, QStringLiteral("fds_fzr"), QStringLiteral("赵六")));
            }
            EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(valueColumn(w)), QStringLiteral("读数")));
            click(d, QStringLiteral("cb_1"));
            EXPECT_FALSE(d->isOpen());
        });
        EXPECT_TRUE(opened);
        // The list is read again and shows the new group, the form its row by the entry's name.
        ASSERT_EQ(list(w)->rowCount(), 1);
        EXPECT_FALSE(list(w)->getItemString(1, QString::fromLatin1(groupColumn(w))).isEmpty());
        EXPECT_EQ(menuState(w), QStringLiteral("111"));
        EXPECT_EQ(cellText(w, form(w)->objectName(), 1, QString::fromLatin1(valueColumn(w))), QStringLiteral("读数"));
        EXPECT_EQ(cellText(w, form(w)->objectName(), 1, QString::fromLatin1(w->is_cs == QLatin1String("yxcs") ? "fds_csmc" : "fds_xcxm")),
                  QStringLiteral("第一项"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(EquipmentGroupPagesDb, AllParametersFlaggedPassTheCheckAndTheDialogFindsNone)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"), 1);
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("增加失败！"));
    EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [](w_sb_cswh *d) { EXPECT_EQ(d->dw_1->rowCount(), 0); }));
    EXPECT_EQ(list(w)->rowCount(), 1);
    EXPECT_EQ(menuState(w), QStringLiteral("100"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentGroupPagesDb, DeletingAGroupRemovesAllItsRowsOnlyOnYes)
{
    const QDateTime day = today();
    for (const char *kind : {"yxcs", "xcjl"}) {
        SCOPED_TRACE(kind);
        storeGroups(QString::fromLatin1(kind), day, day);
        w_gz_sbwh *w = openOn(QString::fromLatin1(kind));
        ASSERT_TRUE(w);
        const QString ask = w->is_cs == QLatin1String("yxcs") ? QStringLiteral("确定要删除当前记录吗？") : QStringLiteral("确定要删除该记录吗？");
        ASSERT_EQ(list(w)->rowCount(), 2);
        // No and Cancel delete nothing.
        responder.answer(2, ask);
        responder.answer(3, ask);
        press(w, "m_operation_del");
        press(w, "m_operation_del");
        EXPECT_EQ(count(QString::fromLatin1(table(w)), QStringLiteral("001001")), 4);
        EXPECT_EQ(responder.messages().last().buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(responder.messages().last().defaultButton, 2);
        // Yes: the group's rows go, the other group is shown.
        const QString gone = list(w)->getItemString(1, QString::fromLatin1(groupColumn(w)));
        responder.answer(1, ask);
        press(w, "m_operation_del");
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from %1 where fds_sbbm = '001001' and %2 = ?")
                                           .arg(QString::fromLatin1(table(w)), QString::fromLatin1(groupColumn(w))),
                                       {gone}).toInt(),
                  0);
        EXPECT_EQ(count(QString::fromLatin1(table(w)), QStringLiteral("001001")), 2);
        EXPECT_EQ(count(QString::fromLatin1(table(w)), QStringLiteral("001002")), 1);
        ASSERT_EQ(list(w)->rowCount(), 1);
        EXPECT_EQ(columnText(form(w), groupColumn(w)).split(QLatin1Char(',')).value(0), list(w)->getItemString(1, QString::fromLatin1(groupColumn(w))));
        // The last one, already removed by another workstation: still a success, the placeholder stays.
        execute(QStringLiteral("delete from %1 where fds_sbbm = '001001'").arg(QString::fromLatin1(table(w))));
        responder.answer(1, ask);
        press(w, "m_operation_del");
        ASSERT_EQ(list(w)->rowCount(), 1);
        EXPECT_TRUE(list(w)->getItemString(1, QString::fromLatin1(groupColumn(w))).isEmpty());
        EXPECT_EQ(form(w)->rowCount(), 0);
        EXPECT_EQ(menuState(w), QStringLiteral("100"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(EquipmentGroupPagesDb, ThePatrolFormNamesItsItemsAgainAfterTheDictionaryAndKeepsFlaggedOnes)
{
    const QDateTime day = today();
    addEntry(QStringLiteral("001001001"), QStringLiteral("1"), QStringLiteral("外观"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("1"), QStringLiteral("已停用"), 1);
    storeGroups(QStringLiteral("xcjl"), day, day.addSecs(3600));
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_xcjlf->rowCount(), 2);
    auto names = [&] {
        return cellText(w, QStringLiteral("dw_xcjlf"), 1, QStringLiteral("fds_xcxm")) + QLatin1Char(',')
               + cellText(w, QStringLiteral("dw_xcjlf"), 2, QStringLiteral("fds_xcxm"));
    };
    EXPECT_EQ(names(), QStringLiteral("外观,已停用"));
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zdmc"), QStringLiteral("外观与标识")));
        click(d, QStringLiteral("cb_3"));
    }));
    EXPECT_EQ(names(), QStringLiteral("外观与标识,已停用"));
    // Without a chosen piece of equipment the button still opens the dictionary, on no prefix.
    w->tv_1->selectItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    processEvents();
    w->is_sbbm.clear();
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) { EXPECT_EQ(d->dw_1->rowCount(), 0); }));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentGroupPagesDb, AChangedReadingIsReadAgainIntoItsListRowAndTheForm)
{
    const QDateTime day = today();
    storeGroups(QStringLiteral("yxcs"), day, day.addSecs(60));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_sbyxg->rowCount(), 2);
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_sbyxg"), 2, QStringLiteral("fds_jlr")));
    const QString group = w->dw_sbyxg->getItemString(2, QStringLiteral("fds_xh"));
    EXPECT_TRUE(inReadingDialog(w, "m_operation_modify", [&](w_sb_cswh *d) {
        EXPECT_EQ(columnText(d->dw_1, "fds_xh"), group + QLatin1Char(',') + group);
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_2"), 1, QStringLiteral("fds_jlr"), QStringLiteral("周八")));
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_csz"), QStringLiteral("230")));
        click(d, QStringLiteral("cb_1"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(w->dw_sbyxg->getItemString(2, QStringLiteral("fds_jlr")).trimmed(), QStringLiteral("周八"));
    EXPECT_EQ(columnText(w->dw_sbyxf, "fds_jlr"), QStringLiteral("周八,周八"));
    EXPECT_EQ(stored("select count(*) from tb_sb_sbyxcsb where fds_xh = ? and fds_jlr = '周八'", {group}), QStringLiteral("2"));
    EXPECT_EQ(w->dw_sbyxg->getItemString(1, QStringLiteral("fds_jlr")).trimmed(), QStringLiteral("李四"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
