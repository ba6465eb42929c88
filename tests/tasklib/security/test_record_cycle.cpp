// The editing cycle as each record page runs it (visitors, handovers, cases, major events): first
// entry, the question before a new record, keys per prefix, the list's current row after a save
// and the deletes; then what the handover and case pages add. Read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QClipboard>

using namespace vq;
using namespace vq::test;

namespace {

struct Page {
    const char *name;
    int tab;
    uo_datawindow *w_gz_bawh::*form;
    uo_datawindow *w_gz_bawh::*list;
    const char *table;
    const char *key;
    const char *typed;      // a column typed into to make a record
    const char *first;      // the cursor's place in a new record
    const char *refusal;    // what refuses a record with nothing typed, or null when none does
    bool dated;             // the key's prefix carries the server's date
    bool follows;           // the saved new record becomes the list's current row
};

const Page kPages[] = {
    {"visitors", 4, &w_gz_bawh::dw_lf, &w_gz_bawh::dw_7, "tb_ba_lfdjb", "fds_djbm", "fds_lfrmc", "fds_lfrmc", "来访人姓名 为空值, 请输入数据", true, true},
    {"handovers", 5, &w_gz_bawh::dw_jb, &w_gz_bawh::dw_9, "tb_ba_jjbjlb", "fds_jlbm", "fds_bbqk", "fds_zdbm", nullptr, true, true},
    {"cases", 6, &w_gz_bawh::dw_aj, &w_gz_bawh::dw_8, "tb_ba_zaajb", "fds_djbm", "fds_djbh", "fds_djbh", "请输入‘登记编号’", false, true},
    {"events", 7, &w_gz_bawh::dw_sj, &w_gz_bawh::dw_10, "tb_ba_zdsjjlb", "fds_djbm", "fds_djbh", "fds_djbh", nullptr, false, false},
};

class RecordCycleDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('040902', '040', '西门', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100001', '040901', '早班'), "
                "('00100002', '040902', '夜班')");
        addGuard(QStringLiteral("00100001"), QStringLiteral("欧阳小明明"));
        addGuard(QStringLiteral("00100002"), QStringLiteral("走了"), 1);
    }

    w_gz_bawh *openPage(const Page &p)
    {
        if (!sheet) {
            sheet = openSheet();
            if (!sheet)
                return nullptr;
        }
        sheet->tab_1->selectTab(p.tab);
        processEvents();
        EXPECT_EQ(sheet->idw_tab, sheet->*p.form) << p.name;
        prefix = QStringLiteral("001") + (p.dated ? f_getsysdate().toString(QStringLiteral("yyyyMMdd")) : QString());
        return sheet;
    }

    void store(const Page &p, const QString &key, const QString &point = QStringLiteral("001"))
    {
        execute(QStringLiteral("insert into %1 (%2, fds_ywdbm) values (?, ?)").arg(QString::fromLatin1(p.table), QString::fromLatin1(p.key)),
                {key, point});
    }

    int save(w_gz_bawh *w)
    {
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    // A new record with `text` typed in, saved; its key.
    QString record(w_gz_bawh *w, const Page &p, const QString &text)
    {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->*p.form, 1, QString::fromLatin1(p.typed), text);
        EXPECT_EQ(save(w), 0) << p.name;
        return stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(QString::fromLatin1(p.key), QString::fromLatin1(p.table),
                                                                          QString::fromLatin1(p.typed)),
                      {text});
    }

    w_gz_bawh *sheet = nullptr;
    QString prefix;
};

TEST_F(RecordCycleDb, EachPageStartsBlankAndAsksBeforeANewRecordDropsItsChanges)
{
    for (const Page &p : kPages) {
        w_gz_bawh *w = openPage(p);
        ASSERT_TRUE(w);
        uo_datawindow *form = w->*p.form;
        EXPECT_EQ(form->rowCount(), 1) << p.name;
        EXPECT_TRUE(form->readOnly()) << p.name;
        EXPECT_EQ((w->*p.list)->rowCount(), 0) << p.name;
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            EXPECT_FALSE(usable(w, n)) << p.name << " " << n;
        // The blank row asks nothing; the new record's defaults count as changes.
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(form->getColumnName(), QString::fromLatin1(p.first)) << p.name;
        EXPECT_FALSE(form->readOnly()) << p.name;
        EXPECT_EQ(responder.pending(), 0) << p.name;
        struct Step { int answer; bool refused; bool kept; };
        const Step steps[] = {
            {3, false, true},          // Cancel
            {1, true, true},           // Yes, and the save refused
            {2, false, false},         // No
        };
        typeCell(form, 1, QStringLiteral("fds_bz"), QStringLiteral("留"));
        for (const Step &s : steps) {
            if (s.refused && !p.refusal)
                store(p, prefix + QStringLiteral("999"));
            responder.answer(s.answer, QStringLiteral("数据已更改,是否保存"));
            if (s.refused)
                responder.answer(1, p.refusal ? QString::fromUtf8(p.refusal) : QStringLiteral("编码已用完，不能再增加记录！"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))) << p.name;
            EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_bz")), s.kept ? QStringLiteral("留") : QString()) << p.name << " " << s.answer;
            EXPECT_EQ(responder.pending(), 0) << p.name << " " << s.answer;
        }
        EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 where fds_czybm is not null").arg(QString::fromLatin1(p.table))),
                  QStringLiteral("0"))
            << p.name;
    }
}

TEST_F(RecordCycleDb, EachPagesKeysFollowTheHighestOfItsPrefixAndItsListShowsTheSavedRecord)
{
    for (const Page &p : kPages) {
        w_gz_bawh *w = openPage(p);
        ASSERT_TRUE(w);
        uo_datawindow *list = w->*p.list;
        struct Case { const char *arrange; const char *remove; const char *tail; };
        const Case cases[] = {
            {nullptr, nullptr, "001"},
            {"002 003 004 005", "003", "006"},
            {nullptr, "005 006", "005"},
        };
        int n = 0;
        for (const Case &c : cases) {
            for (const QString &t : QString::fromLatin1(c.arrange).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                store(p, prefix + t);
            for (const QString &t : QString::fromLatin1(c.remove).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                execute(QStringLiteral("delete from %1 where %2 = ?").arg(QString::fromLatin1(p.table), QString::fromLatin1(p.key)),
                        {prefix + t});
            // Another site's keys, and on the dated pages another day's, take no part.
            store(p, (p.dated ? QStringLiteral("00220100101") : QStringLiteral("002")) + QStringLiteral("9%1").arg(n, 2, 10, QLatin1Char('0')),
                  QStringLiteral("002"));
            if (p.dated)
                store(p, QStringLiteral("00120100101") + QStringLiteral("9%1").arg(n, 2, 10, QLatin1Char('0')));
            const int before = list->getRow();
            const QString text = QStringLiteral("第%1").arg(++n);
            EXPECT_EQ(record(w, p, text), prefix + QString::fromLatin1(c.tail)) << p.name << " " << n;
            // The saved record closes the list; on the pages that follow it, it is the list's
            // current row and the form shows it read back.
            ASSERT_EQ(list->rowCount(), n) << p.name;
            EXPECT_EQ(list->getItemString(n, QString::fromLatin1(p.key)), prefix + QString::fromLatin1(c.tail)) << p.name;
            EXPECT_EQ(list->getRow(), p.follows ? n : before) << p.name << " " << n;
            EXPECT_EQ((w->*p.form)->getItemString(1, QString::fromLatin1(p.typed)), text) << p.name;
            EXPECT_TRUE((w->*p.form)->readOnly()) << p.name;
            EXPECT_TRUE(usable(w, "m_operation_del")) << p.name;
            EXPECT_FALSE(usable(w, "m_operation_save")) << p.name;
        }
        EXPECT_EQ(responder.pending(), 0) << p.name;
    }
}

TEST_F(RecordCycleDb, EachPageDeletesTheOnlyRecordAndANeverSavedOne)
{
    for (const Page &p : kPages) {
        w_gz_bawh *w = openPage(p);
        ASSERT_TRUE(w);
        uo_datawindow *form = w->*p.form;
        const QString key = record(w, p, QStringLiteral("唯一"));
        // Every delete answered Yes beeps once, a record never saved too; No beeps none.
        struct Step { const char *name; bool fresh; int answer; int stored; int listed; int beeps; };
        const Step steps[] = {
            {"No", false, 2, 1, 1, 0},
            {"never saved", true, 1, 1, 1, 1},
            {"the only record", false, 1, 0, 0, 1},
            {"never saved, none listed", true, 1, 0, 0, 1},
        };
        for (const Step &s : steps) {
            if (s.fresh) {
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            }
            responder.answer(s.answer, QStringLiteral("真的要删除吗?"));
            const int beeps = responder.beeps();
            // A new record leaves 删除记录 off: the sheet's event is what the item would send.
            if (s.fresh)
                w->trigger(QStringLiteral("ue_action_del"));
            else
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del"))) << p.name << " " << s.name;
            EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 where fds_czybm is not null").arg(QString::fromLatin1(p.table))),
                      QString::number(s.stored))
                << p.name << " " << s.name;
            EXPECT_EQ((w->*p.list)->rowCount(), s.listed) << p.name << " " << s.name;
            EXPECT_EQ(responder.pending(), 0) << p.name << " " << s.name;
            EXPECT_EQ(responder.beeps() - beeps, s.beeps) << p.name << " " << s.name;
            if (s.fresh) {
                // The unsaved record gone, the list's first record shows, or a blank row.
                ASSERT_EQ(form->rowCount(), 1) << p.name << " " << s.name;
                EXPECT_EQ(form->getItemString(1, QString::fromLatin1(p.key)), s.listed ? key : QString()) << p.name;
                EXPECT_TRUE(form->readOnly()) << p.name << " " << s.name;
            }
        }
        ASSERT_EQ(form->rowCount(), 1) << p.name;
        EXPECT_EQ(form->getItemString(1, QString::fromLatin1(p.key)), QString()) << p.name;
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            EXPECT_FALSE(usable(w, n)) << p.name << " " << n;
    }
}

TEST_F(RecordCycleDb, AHandoversShiftWaitsForItsPostAndItsGuardsAreStoredByWholeName)
{
    const Page &p = kPages[1];
    w_gz_bawh *w = openPage(p);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_jb->getItemDateTime(1, QStringLiteral("fdt_jjsj")).date(), f_getsysdate().date());
    // A shift before any post is refused, and the cursor goes to the post.
    responder.answer(1, QStringLiteral("请先选择岗位!"));
    typeCell(w->dw_jb, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
    EXPECT_EQ(w->dw_jb->getItemString(1, QStringLiteral("fds_bcbm")), QString());
    EXPECT_EQ(w->dw_jb->getColumnName(), QStringLiteral("fds_zdbm"));
    EXPECT_EQ(responder.pending(), 0);
    // A post narrows the shifts to its own; one chosen earlier stays.
    dw::DataStore *shifts = nullptr;
    w->dw_jb->dataStore()->getChild(QStringLiteral("fds_bcbm"), shifts);
    ASSERT_TRUE(shifts);
    typeCell(w->dw_jb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
    EXPECT_EQ(shifts->rowCount(), 1);
    typeCell(w->dw_jb, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
    typeCell(w->dw_jb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
    EXPECT_EQ(w->dw_jb->getItemString(1, QStringLiteral("fds_bcbm")), QStringLiteral("00100001"));
    EXPECT_EQ(shifts->rowCount(), 1);
    EXPECT_EQ(shifts->getItemString(1, QStringLiteral("fds_bcbm")), QStringLiteral("00100002"));
    // Guards by name, a deleted one too, and a five-character name whole.
    dw::DataStore *guards = nullptr;
    w->dw_jb->dataStore()->getChild(QStringLiteral("fds_jbr"), guards);
    ASSERT_TRUE(guards);
    EXPECT_EQ(guards->rowCount(), 2);
    typeCell(w->dw_jb, 1, QStringLiteral("fds_ygbm"), QStringLiteral("欧阳小明明"));
    typeCell(w->dw_jb, 1, QStringLiteral("fds_jbr"), QStringLiteral("走了"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_zdbm || '|' || fds_bcbm || '|' || fds_ygbm || '|' || fds_jbr from tb_ba_jjbjlb"),
              QStringLiteral("040902|00100001|欧阳小明明|走了"));
    EXPECT_EQ(w->dw_9->getItemText(1, QStringLiteral("fds_ygbm")), QStringLiteral("欧阳小明明"));
    // Changed and saved again: the code and stamps stay, the list row is read again.
    execute("update tb_ba_jjbjlb set fds_czybm = '99999999'");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_jb, 1, QStringLiteral("fds_jjwp"), QStringLiteral("对讲机"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_jlbm || '|' || fds_czybm || '|' || fds_jjwp from tb_ba_jjbjlb"),
              prefix + QStringLiteral("001|99999999|对讲机"));
    EXPECT_EQ(w->dw_9->getItemString(1, QStringLiteral("fds_jjwp")), QStringLiteral("对讲机"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RecordCycleDb, ACaseNeedsItsRegisterNumberAndIsReadBackIntoTheFormOnceSaved)
{
    const Page &p = kPages[2];
    w_gz_bawh *w = openPage(p);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_aj->getItemDateTime(1, QStringLiteral("fdd_djsj")), f_getsysdate());
    EXPECT_EQ(w->dw_aj->getItemDateTime(1, QStringLiteral("fdd_basj")).date(), f_getsysdate().date());
    typeCell(w->dw_aj, 1, QStringLiteral("fds_bar"), QStringLiteral("报案人"));
    responder.answer(1, QStringLiteral("请输入‘登记编号’"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(w->dw_aj->getColumnName(), QStringLiteral("fds_djbh"));
    EXPECT_EQ(stored("select count(*) from tb_ba_zaajb"), QStringLiteral("0"));
    // Only the number typed, the dates cleared: stored, with its key and stamps.
    typeCell(w->dw_aj, 1, QStringLiteral("fds_djbh"), QStringLiteral("A-1"));
    typeCell(w->dw_aj, 1, QStringLiteral("fds_fasj"), QStringLiteral("昨夜十点左右"));
    w->dw_aj->setItem(1, QStringLiteral("fdd_djsj"), QVariant());
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_djbm || '|' || fds_ywdbm || '|' || fds_czybm || '|' || fds_bar || '|' || fds_fasj from tb_ba_zaajb "
                     "where fdd_djsj is null"),
              QStringLiteral("001001|001|") + gs_czybm + QStringLiteral("|报案人|昨夜十点左右"));
    EXPECT_EQ(w->dw_aj->getItemString(1, QStringLiteral("fds_djbm")), QStringLiteral("001001"));
    EXPECT_EQ(responder.pending(), 0);
}

// A work unit pasted longer than the field takes is cut to what fits, and the operator is told so;
// the record keeps the part that fitted.
TEST_F(RecordCycleDb, ACasesWorkUnitPastedPastItsLengthIsToldAndTheFirstFiftyCharactersAreSaved)
{
    const Page &p = kPages[2];
    w_gz_bawh *w = openPage(p);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_aj, 1, QStringLiteral("fds_djbh"), QStringLiteral("A-2"));
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_aj"), 1, QStringLiteral("fds_gzdw")));
    QWidget *field = QApplication::focusWidget();
    ASSERT_TRUE(field && w->dw_aj->editor() && (field == w->dw_aj->editor() || w->dw_aj->editor()->isAncestorOf(field)));
    QApplication::clipboard()->setText(QStringLiteral("北京市海淀区中关村南大街").repeated(10));
    responder.answer(1, QStringLiteral("“工作单位”最多能录入50个字，多出的部分未能录入。"));
    key(w, QString(), Qt::Key_V, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << "the cut was not told";
    EXPECT_EQ(responder.messages().size(), 1);
    key(w, QString(), Qt::Key_Tab);
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_gzdw from tb_ba_zaajb where fds_djbh = 'A-2'").trimmed(),
              QStringLiteral("北京市海淀区中关村南大街北京市海淀区中关村南大街北京市海淀区中关村南大街北京市海淀区中关村南大街北京"));
    EXPECT_EQ(responder.pending(), 0);
}


} // namespace
