// The fee formula editor as the operator reaches it: "收费项目设置", a formula standard changed, its
// "…" button. The keys and word lists append only where the end of the formula allows (else one
// beep); the check names the first fault of a formula or confirms it, the evaluator that bills
// it having the last word; "确定(&Y)" hands a sound formula to the standard's form (which saves
// it) or, opened for the database, stores it itself; "返回(&C)" hands back nothing.
#include "finlib/FeeFixture.h"

#include "finlib/fees/w_cw_edit.h"
#include "finlib/fees/uo_command.h"
#include "finlib/fees/w_gscustom.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "syslib/settings/gstru_cs.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRights = {QStringLiteral("02_01_01"), QStringLiteral("02_01_03"), QStringLiteral("02_01_05"),
                             QStringLiteral("02_01_08"), QStringLiteral("02_01_09")};
const QString kStandard = QStringLiteral("00100100402");
const QString kFormula = QStringLiteral("金额 = 建筑面积 * 1.5");

class FormulaEditorDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        ASSERT_TRUE(work.isValid());
        gs_workpath = work.path() + QLatin1Char('/');
        exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fds_qfgs, fdn_sfzq, "
                            "fdn_sfkqy, fdb_csbs, fdb_scbs) values (?, '001001004', '面积标准', 1, 0, ?, 1, 0, 0, 0)"),
             {kStandard, kFormula});
        // Variables beside the shipped ones: two listed kinds, one out of use, one of no kind, and
        // two pairs of names one ending the other (the shorter listed first, then last).
        const char *variables[][3] = {{"户数", "1", "1"}, {"人口", "1", "1"}, {"用量", "2", "0"}, {"停用", "1", "0"},
                                      {"其他", "3", "1"},  {"公摊", "1", "1"}, {"户公摊", "1", "1"}, {"大车位", "1", "1"},
                                      {"车位", "1", "1"}};
        for (const auto &v : variables)
            exec(QStringLiteral("insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) "
                                "values (?, 'x', 'tb_zl_fczlb', ?, ?, 0)"),
                 {QString::fromUtf8(v[0]), QString::fromLatin1(v[2]).toInt(), QString::fromLatin1(v[1])});
    }
    void TearDown() override
    {
        FeeDb::TearDown();
        gs_workpath.clear();
    }
    void exec(const QString &sql, const QVariantList &args = {})
    {
        ASSERT_EQ(db().execute(sql, args), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }

    // From the menu to the formula standard's editor, whose "…" opens the formula editor that
    // `script` works and must close; `after` then sees the standard's editor, which is left
    // without saving unless `after` saved it.
    void throughTheSheet(const std::function<void(w_gscustom *)> &script, const std::function<void(w_cw_edit *)> &after = {})
    {
        ASSERT_TRUE(login(kRights));
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收费项目设置")));
        processEvents();
        ui::Window *sheet = frame->activeSheet();
        ASSERT_TRUE(sheet);
        auto *tab = dynamic_cast<ui::Tab *>(control(sheet, QStringLiteral("tab_1")));
        ASSERT_TRUE(tab);
        tab->selectTab(2);
        processEvents();
        pick(sheet, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"), QStringLiteral("fds_ejfymc"));
        pick(sheet, "dw_2", QStringLiteral("fds_fybzbm"), kStandard, QStringLiteral("fds_fybzmc"));
        bool edited = false;
        responder.onWindow(QStringLiteral("w_cw_edit"), [&](ui::Window *w) {
            auto *e = dynamic_cast<w_cw_edit *>(w);
            ASSERT_TRUE(e);
            responder.onWindow(QStringLiteral("w_gscustom"), [&](ui::Window *g) {
                edited = true;
                auto *f = dynamic_cast<w_gscustom *>(g);
                ASSERT_TRUE(f);
                script(f);
                if (f->isOpen()) {
                    ADD_FAILURE() << "the formula editor is still open";
                    f->forceClose();
                }
            });
            EXPECT_EQ(e->dw_1->pressButton(QStringLiteral("b_gs"), 1), 1);
            if (after)
                after(e);
            if (e->isOpen()) {
                responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
                ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
            }
        });
        ASSERT_TRUE(chooseMenu(sheet, QStringLiteral("m_operation_modify")));
        processEvents();
        EXPECT_TRUE(edited);
    }
    void pick(ui::Window *w, const char *dw, const QString &column, const QString &value, const QString &shown)
    {
        auto *grid = control<ui::DwControl>(w, QString::fromLatin1(dw));
        const int row = rowOf(grid, column, value);
        ASSERT_GT(row, 0) << value.toStdString();
        ASSERT_TRUE(clickRow(w, QString::fromLatin1(dw), row, shown));
        processEvents();
    }
    QString storedFormula()
    {
        return reader().selectValue(QStringLiteral("select fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?"), {kStandard}).toString();
    }
    QTemporaryDir work;
};

// Clicks the list's item as the operator does.
void chooseItem(ui::ListBox *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << list->objectName().toStdString() << " has no " << text.toStdString();
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// A key by its name ("cb_7"), or a list's item ("lb_1:户数"; "lb_2:" is the empty one).
void press(w_gscustom *w, const QString &what)
{
    if (what.startsWith(QLatin1String("lb_")))
        chooseItem(what.startsWith(QLatin1String("lb_1")) ? w->lb_1 : w->lb_2, what.mid(5));
    else
        ASSERT_TRUE(click(w, what));
}

// The check's first box: its title and text ("" when none came).
std::pair<QString, QString> checked(Responder &responder, w_gscustom *w, const QString &formula)
{
    w->mle_1->setText(formula);
    const qsizetype before = responder.messages().size();
    responder.answer(1);
    click(w, QStringLiteral("cb_19"));
    const QVector<DialogCall> shown = responder.messages();
    if (shown.size() <= before)
        return {};
    return {shown.at(before).title, shown.at(before).text};
}

TEST_F(FormulaEditorDb, TheWordListsAreListedAsStored)
{
    throughTheSheet([&](w_gscustom *w) {
        EXPECT_EQ(w->title(), QString());
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(w->mle_1->text(), kFormula);
        EXPECT_EQ(w->mle_gs, w->mle_1);
        EXPECT_EQ(w->tab_1->page(1)->text(), QStringLiteral("收费项目公式"));
        QStringList variables;
        for (int i = 1; i <= w->lb_1->totalItems(); ++i)
            variables << w->lb_1->text(i);
        // Kind '2' whatever its flag, kind '1' in use only, no other kind.
        for (const char *listed : {"建筑面积", "套内面积", "使用面积", "水用量", "电金额", "户数", "人口", "用量", "户公摊", "车位"})
            EXPECT_TRUE(variables.contains(QString::fromUtf8(listed))) << listed;
        EXPECT_FALSE(variables.contains(QStringLiteral("停用")));
        EXPECT_FALSE(variables.contains(QStringLiteral("其他")));
        auto items = [](const ui::ListBox *l) {
            QStringList out;
            for (int i = 1; i <= l->totalItems(); ++i)
                out << l->text(i);
            return out;
        };
        EXPECT_EQ(items(w->lb_2), (QStringList{QStringLiteral("如果"), QStringLiteral("并且"), QStringLiteral("或者"),
                                              QStringLiteral("|"), QStringLiteral("金额"), QStringLiteral("空格"), QString()}));
        EXPECT_EQ(items(w->lb_4).size(), 24);
        EXPECT_EQ(items(w->lb_4).last(), QStringLiteral("金额"));
        EXPECT_EQ(items(w->lb_5).size(), 12);
        const QStringList pairs = items(w->lb_3);
        ASSERT_EQ(pairs.size(), 89);
        EXPECT_EQ(pairs.at(3), pairs.at(22));
        EXPECT_EQ(pairs.at(48), pairs.at(49));
        EXPECT_EQ(pairs.at(6), QStringLiteral("\\"));
        EXPECT_EQ(pairs.at(73), QStringLiteral("。"));
        EXPECT_EQ(pairs.at(78), QStringLiteral(">  ="));
        EXPECT_EQ(pairs.last(), QStringLiteral("(/"));
        for (ui::ListBox *hidden : {w->lb_3, w->lb_4, w->lb_5})
            EXPECT_FALSE(hidden->isVisible());
        EXPECT_FALSE(grab(w, QStringLiteral("w_gscustom.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_22")));
    });
}

TEST_F(FormulaEditorDb, KeysAndListsAppendWhereTheEndAllowsElseBeep)
{
    struct Case {
        const char *start;
        const char *keys;    // pressed in turn
        const char *result;
        int beeps;
        bool boxFocused;     // the formula box has the focus afterwards
    };
    // cb_7 "7", cb_12 "5", cb_17 "3", cb_14 ".", cb_1 "+", cb_2 "-", cb_3 "*", cb_4 "/", cb_5 "(",
    // cb_6 ")", cb_25 "=", cb_24 "<", cb_23 ">", cb_18 "撤消".
    const Case cases[] = {
        // digits
        {"", "cb_7", "7", 0, true},
        {"   ", "cb_7", "7", 0, true},
        {"(1+2)", "cb_17", "(1+2)", 1, false},
        {"(1+2", "cb_17", "(1+23", 0, true},
        {"(  ", "cb_12", "(  5", 0, true},
        {"金额=", "cb_12", "金额=5", 0, true},
        {"5<", "cb_12", "5<5", 0, true},
        {"户数 ", "cb_12", "户数 ", 1, false},
        {"5|", "cb_12", "5|", 1, false},
        {"5\n", "cb_12", "5\n", 1, false},
        // the point
        {"   ", "cb_14", "   ", 1, true},
        {"12", "cb_14 cb_14", "12.", 1, true},
        {"1.5", "cb_14", "1.5.", 0, true},
        {"户数", "cb_14", "户数", 1, false},
        // operators and brackets
        {"", "cb_1 cb_2 cb_3 cb_4 cb_6", "", 5, false},
        {"   ", "cb_1", "   ", 1, false},
        {"   ", "cb_5", "(", 0, true},
        {"5", "cb_1 cb_1 cb_5", "5+(", 1, true},
        {"5(", "cb_6", "5(", 1, false},
        {"5( ", "cb_6", "5( ", 1, false},
        {"5)", "cb_5", "5)", 1, false},
        {"5 ", "cb_1", "5 +", 0, true},
        {"5+", "cb_6", "5+)", 0, true},
        {"5)", "cb_6", "5))", 0, true},
        {"(", "cb_5", "((", 0, true},
        {"5\n", "cb_1", "5\n+", 0, true},
        {"5\n", "cb_4", "5\n/", 0, true},
        {"5\n", "cb_5", "5\n(", 0, true},
        {"5\n", "cb_6", "5\n)", 0, true},
        {"用量", "cb_3", "用量*", 0, true},
        {"如果", "cb_5", "如果(", 0, true},
        {"金额=", "cb_2 cb_12", "金额=-5", 0, true},
        {"5(", "cb_2", "5(", 1, false},
        // comparisons
        {"", "cb_25", "", 1, false},
        {"金额 ", "cb_25", "金额 =", 0, true},
        {"5<", "cb_24", "5<", 1, false},
        {"5=", "cb_23", "5=", 1, false},
        {"5>", "cb_23", "5>>", 0, true},
        {"5=", "cb_24", "5=<", 0, true},
        {"5<", "cb_25", "5<=", 0, true},
        {"(", "cb_25 cb_24 cb_23", "(", 3, false},
        {"5*", "cb_25", "5*", 1, false},
        // keywords
        {"", "lb_2:并且 lb_2:或者 lb_2:|", "", 3, false},
        {"", "lb_2:如果", "如果 ", 0, true},
        {"", "lb_2:空格", " ", 0, true},
        {" ", "lb_2:", " ", 0, true},
        {"如果 ", "lb_2:空格", "如果 ", 0, true},
        {"如果 ", "lb_2:并且 lb_2:金额 lb_2:", "如果 ", 3, false},
        {"  5  ", "lb_2:并且", "5并且 ", 0, true},
        {"5", "lb_2:| lb_2:如果", "5| 如果 ", 0, false},
        {"5| ", "lb_2:金额 lb_2:空格 lb_2:", "5| ", 3, false},
        {"|", "lb_2:如果", "|", 1, false},
        {"5", "lb_2:", "5 ", 0, true},
        // variables
        {"", "lb_1:户数", "户数", 0, false},
        {"   ", "lb_1:户数", "户数", 0, false},
        {"金额 = ( ", "lb_1:户数", "金额=(户数 ", 0, true},
        {"如果 ", "lb_1:户数", "如果户数 ", 0, true},
        {"如果 用量 > ", "lb_1:户数", "如果用量>户数 ", 0, true},
        {"户数 ", "lb_1:人口", "户数 ", 1, false},
        {"金额", "lb_1:户数", "金额", 1, false},
        {"5", "lb_1:户数", "5", 1, false},
        {"5)", "lb_1:户数", "5)", 1, false},
        {"5|", "lb_1:户数", "5|", 1, false},
        {"5*\n", "lb_1:户数", "5*\n", 1, false},
        // undo
        {"", "cb_18", "", 0, false},
        {"12+34", "cb_18", "12+3", 0, false},
        {"12+34", "cb_18 cb_18 cb_18 cb_18 cb_18", "", 0, false},
        {"(户数+人口 ", "cb_18", "(户数+", 0, false},
        {"(户数+人口 ", "cb_18 cb_18 cb_18 cb_18", "", 0, false},
        {"户数", "cb_18", "户数", 0, true},
        {"如果户数", "cb_18", "如果户数", 0, true},
        {"+户公摊", "cb_18", "+", 0, false},
        {"+大车位", "cb_18", "+", 0, false},
        {"5 如果 ", "cb_18", "5", 0, false},
        {"5 |", "cb_18", "5", 0, false},
        {"5金额", "cb_18", "5", 0, false},
        {" 元 ", "cb_18", " 元 ", 0, true},
        {"5\n", "cb_18", "5\n", 0, true},
    };
    throughTheSheet([&](w_gscustom *w) {
        // What the cases rely on of the listing order.
        auto at = [w](const char *name) {
            const QList<QListWidgetItem *> found = w->lb_1->findItems(QString::fromUtf8(name), Qt::MatchExactly);
            return found.isEmpty() ? -1 : w->lb_1->row(found.first());
        };
        ASSERT_LT(at("公摊"), at("户公摊"));
        ASSERT_GT(at("车位"), at("大车位"));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.start) + " | " + c.keys);
            w->mle_1->setText(QString::fromUtf8(c.start));
            w->lb_1->selectItem(0);
            w->lb_2->selectItem(0);
            w->cb_19->setFocus();
            processEvents();
            const int beeps = responder.beeps();
            for (const QString &k : QString::fromUtf8(c.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                press(w, k);
            processEvents();
            EXPECT_EQ(w->mle_1->text().toStdString(), c.result);
            EXPECT_EQ(responder.beeps() - beeps, c.beeps);
            EXPECT_EQ(w->mle_1->hasFocus(), c.boxFocused);
        }

        // Whatever the caret, a key appends at the end.
        w->mle_1->setText(QStringLiteral("12"));
        w->mle_1->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->mle_1->text(), QStringLiteral("12+"));
        // and what is typed next follows it.
        ASSERT_TRUE(type(w, QStringLiteral("mle_1"), QStringLiteral("3")));
        EXPECT_EQ(w->mle_1->text(), QStringLiteral("12+3"));

        // A selection changed is one attempt: the item already chosen none, each item the arrow
        // keys pass one.
        w->mle_1->setText(QStringLiteral("5"));
        const int beeps = responder.beeps();
        chooseItem(w->lb_2, QStringLiteral("并且"));
        chooseItem(w->lb_2, QStringLiteral("并且"));
        EXPECT_EQ(w->mle_1->text(), QStringLiteral("5并且 "));
        for (int i = 0; i < 4; ++i)
            key(w, QStringLiteral("lb_2"), Qt::Key_Down);   // 或者, |, 金额 refused; 空格 taken
        EXPECT_EQ(w->mle_1->text(), QStringLiteral("5并且 "));
        EXPECT_EQ(responder.beeps() - beeps, 3);
        EXPECT_EQ(w->lb_2->selectedIndex(), 6);
        ASSERT_TRUE(click(w, QStringLiteral("cb_22")));
    });
}

TEST_F(FormulaEditorDb, TheCheckNamesTheFirstFaultOrConfirms)
{
    const QString result = QStringLiteral("公式检测结果");
    const QString info = QStringLiteral("信息提示");
    struct Case {
        const char *formula;
        const QString &title;
        const char *text;
    };
    const Case cases[] = {
        {"   ", info, "表达式不能为空 !"},
        {"金额 = 建筑面积 * 1.5", result, "正确 !"},
        {"如果 用量 <= 10 金额 = 用量 * 2 | 如果 用量 > 10 金额 = 20 + (用量 - 10) * 3", result, "正确 !"},
        {"金额=5|如果用量>1金额=2", result, "正确 !"},
        {"金额=1.5+2.5", result, "正确 !"},
        {"金额=2*(用量+1)", result, "正确 !"},
        {"如果用量>=10并且人口<3金额=5|如果用量>=10或者人口>=3金额=8", result, "正确 !"},
        // the closing sign and the points
        {"金额=5.", result, "运算符.不应出现在公式最后!"},
        {"金额=用量*", result, "运算符*不应出现在公式最后!"},
        {"金额=.5", result, "小数点前应是数字!"},
        {"金额=2*.5", result, "小数点前应是数字!"},
        {"金额=5.+1", result, "小数点后应是数字!"},
        {"金额=1.2.3", result, "错误的表达式：\r\n.2."},
        // forbidden pairs, stray characters, the first place, single words
        {"金额=用量++1", info, "非法的比较运算符 '++'!"},
        {"如果用量=>1金额=5", info, "非法的比较运算符 '=>'!"},
        {"金额=（5）", info, "非法的比较运算符 '（'!"},
        {"如果用量>10金额=5\n|如果用量<=10金额=3", result, "表达式中不应该有以下字符\r\n\n"},
        {"金额=用量*2a", result, "表达式中不应该有以下字符\r\na"},
        {"金额=停用*2", result, "表达式中不应该有以下字符\r\n停用"},
        {"-5", info, "减号'-'不能出现在第一位 !"},
        {"并且用量>1", info, "'并且'不能出现在第一位 !"},
        {"|如果用量>1金额=1", info, "'|'不能出现在第一位 !"},
        {"用量", info, "无效的表达式'用量' !"},
        {"金额", info, "无效的表达式'金额' !"},
        {"金额=5|", result, "字符 '|' 后必须是 '如果'!"},
        // one fault at a time: corrected, the next is told
        {"金额=用量*2a|", result, "表达式中不应该有以下字符\r\na"},
        {"金额=用量*2|", result, "字符 '|' 后必须是 '如果'!"},
        {"金额=用量*2", result, "正确 !"},
        // words touching
        {"金额=用量2", result, "错误的字符：\r\n用量2"},
        {"金额=2用量", result, "错误的字符：\r\n2用量"},
        {"金额=用量用量", result, "错误的字符：\r\n用量用量"},
        {"金额=户数人口", result, "错误的字符：\r\n户数人口"},
        {"金额=(1+2)用量", result, "错误的字符：\r\n )用量"},
        {"金额=用量(1+2)", result, "错误的字符：\r\n (用量"},
        {"如果用量>1并且或者用量>2金额=1", result, "错误的字符：\r\n或者并且"},
        {"如果金额>5金额=1", result, "错误的字符：\r\n金额如果"},
        {"如果10<用量<20金额=1", result, "条件值：'用量'左右不能同时存在运算符!"},
        // clauses, conditions and amounts
        {"用量*2", result, "金额计算表达式应为：\r\n金额 = <计算表达式>"},
        {"如果用量>10金额=5如果用量<=10金额=3", info, "两'如果'之间必需'|'作分隔 !"},
        {"如果用量>10", info, "每一个'如果'后必须有金额计算公式!"},
        {"如果(用量>10金额=1", result, "表达式：\r\n(用量>10'如果'后条件表达式中左括号'('和右括号')'个数不等!"},
        {"如果用量金额=1", QStringLiteral("表达式错误"),
         "表达式：\r\n用量中必须要有下列比较运算符之一:\r\n=,>,<,>=,<=,<>"},
        {"如果用量>10或者人口>2并且人口<5金额=1", QStringLiteral("表达式错误"),
         "表达式：\r\n用量>10或者人口>2中不能有以下非法字符\r\n或者"},
        {"如果用量>1金额", result, "金额表达式中必须有等号: '='!"},
        {"金额>=5", result, "金额表达式中只能是等号 '='!"},
        {"金额1=5", result, "在 '金额' 与等号 '=' 之间不能有其他非空字符1!"},
        {"金额=(用量*2", result, "金额计算表达式:\r\n金额=(用量*2\r\n中左括号'('和右括号')'个数不等!"},
        {"金额=-5", info, "减号'-'不能出现在第一位 !"},
        {"金额=>5", info, "非法的比较运算符 '=>'!"},
        {"金额=<5", info, "非法的比较运算符 '=<'!"},
        // what the rules let through but billing cannot compute
        {"金额=)5(", result, "金额公式有误...!\r\n"},
    };
    throughTheSheet([&](w_gscustom *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.formula);
            const auto [title, text] = checked(responder, w, QString::fromUtf8(c.formula));
            EXPECT_EQ(title.toStdString(), c.title.toStdString());
            if (QString::fromUtf8(c.text).endsWith(QLatin1String("...!\r\n"))) {
                EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.text)) && text.size() > QString::fromUtf8(c.text).size()) << text.toStdString();
            } else {
                EXPECT_EQ(text.toStdString(), c.text);
            }
            // One box, the check button usable again, the text as typed.
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_TRUE(w->cb_19->isEnabled());
            EXPECT_EQ(w->mle_1->text(), QString::fromUtf8(c.formula));
        }
        // Enter on a command button is its click.
        w->mle_1->setText(QStringLiteral("金额=5"));
        responder.answer(1, QStringLiteral("正确 !"));
        key(w, QStringLiteral("cb_19"), Qt::Key_Return);
        EXPECT_EQ(responder.pending(), 0);
        key(w, QStringLiteral("cb_22"), Qt::Key_Return);
        EXPECT_FALSE(w->isOpen());
    });
}

// The checks' own branches that the whole check never reaches (it refuses those texts earlier).
TEST_F(FormulaEditorDb, EachCheckAloneTellsItsOwnFault)
{
    const QString result = QStringLiteral("公式检测结果");
    const QString wrong = QStringLiteral("表达式错误");
    struct Case {
        const char *name;
        std::function<int(w_gscustom *)> call;
        int outcome;
        QString title;   // "" when no box
        const char *text;
    };
    const Case cases[] = {
        {"empty side", [](w_gscustom *w) { return w->wf_zzychecked(QString(), QStringLiteral("用量"), 1); }, 1, {}, ""},
        {"| before 如果", [](w_gscustom *w) { return w->wf_bdschecked(QStringLiteral("如果用量>1"), QStringLiteral("|"), 2); }, 1, {}, ""},
        {"金额 in a comparison", [](w_gscustom *w) { return w->wf_expresschecked(QStringLiteral("金额>5")); }, -1, wrong,
         "表达式：\r\n金额>5中不能有以下非法字符\r\n金额"},
        {"two comparisons as one", [](w_gscustom *w) { return w->wf_expresschecked(QStringLiteral("用量>10并且人口<3")); }, -1,
         wrong, "表达式：\r\n用量>10并且人口<3中不能有以下非法字符\r\n并且"},
        {"empty comparison", [](w_gscustom *w) { return w->wf_expresschecked(QString()); }, -1, {}, ""},
        {"comparison", [](w_gscustom *w) { return w->wf_expresschecked(QStringLiteral("用量>=10")); }, 1, {}, ""},
        {"并且 last", [](w_gscustom *w) { return w->wf_tjgschecked(QStringLiteral("用量>10并且")); }, -1, result,
         "'并且' 后必须输入表达式\r\n正确的表达式格式为：\r\n如果 <比较表达式一> 并且 <比较表达式二>"},
        {"或者 last", [](w_gscustom *w) { return w->wf_tjgschecked(QStringLiteral("用量>10或者")); }, -1, result,
         "表达式用量>10或者'或者' 后必须输入表达式\r\n正确的表达式格式为：\r\n如果 <比较表达式一> 或者 <比较表达式二>"},
        {"并且 first", [](w_gscustom *w) { return w->wf_tjgschecked(QStringLiteral("并且用量>10")); }, -1, result,
         "'如果' 后不能直接跟 '并且' ！"},
        {"condition cut at 金额", [](w_gscustom *w) { return w->wf_rgcheck(QStringLiteral("如果金额>100金额=5")); }, -1, result,
         "'如果' 后的条件表达式必须输入 \r\n正确的'如果'表达式为：\r\n如果 <条件表达式> 金额 = <金额计算表达式>"},
        {"blank amount", [](w_gscustom *w) { return w->wf_jegschecked(QStringLiteral("  ")); }, -1, result, "必须输入金额表达式!"},
        {"nothing after =", [](w_gscustom *w) { return w->wf_jegschecked(QStringLiteral("金额=")); }, -1, result,
         "等号后的金额计算表达式必须输入!"},
        {"stray word", [](w_gscustom *w) { return w->wf_jegschecked(QStringLiteral("金额=用量*2元")); }, -1,
         QStringLiteral("公式检测结果dddd"), "金额计算表达式:\r\n金额=用量*2元\r\n中不应该有以下字符\r\n元"},
        {"> first", [](w_gscustom *w) { return w->wf_jegschecked(QStringLiteral("金额=>5")); }, -1, QStringLiteral("信息提示"),
         "大于号'>'不能出现在第一位 !"},
        {"amount", [](w_gscustom *w) { return w->wf_jegschecked(QStringLiteral("金额=2*(用量+1)")); }, 1, {}, ""},
    };
    throughTheSheet([&](w_gscustom *w) {
        // Pieces never overlap; a cut that forms the piece again is cut too; no piece counts nothing.
        EXPECT_EQ(w->wf_getcharnum(QStringLiteral("(((("), QStringLiteral("((")), 2);
        EXPECT_EQ(w->wf_getcharnum(QStringLiteral("abc"), QString()), 0);
        EXPECT_EQ(w->wf_delchar(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
        EXPECT_EQ(w->wf_delchar(QStringLiteral("abc"), QString()), QString());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const qsizetype before = responder.messages().size();
            if (!c.title.isEmpty())
                responder.answer(1);
            EXPECT_EQ(c.call(w), c.outcome);
            const QVector<DialogCall> shown = responder.messages();
            ASSERT_EQ(shown.size() - before, c.title.isEmpty() ? 0 : 1);
            if (!c.title.isEmpty()) {
                EXPECT_EQ(shown.last().title.toStdString(), c.title.toStdString());
                EXPECT_EQ(shown.last().text.toStdString(), c.text);
            }
        }
        ASSERT_TRUE(click(w, QStringLiteral("cb_22")));
    });
}

TEST_F(FormulaEditorDb, OkHandsASoundFormulaToTheStandardWhichSavesIt)
{
    const QString typed = QStringLiteral("  如果 户数 > 2 金额 = 户数 * 10 | 如果 户数 <= 2 金额 = 20 ");
    throughTheSheet(
        [&](w_gscustom *w) {
            // A refused formula hands nothing on and leaves the editor open; while the check's box
            // stands, the check cannot start again.
            w->mle_1->setText(QStringLiteral("金额=5|"));
            responder.answer(1, QStringLiteral("字符 '|' 后必须是 '如果'!"), [w] { EXPECT_FALSE(w->cb_19->isEnabled()); });
            ASSERT_TRUE(click(w, QStringLiteral("cb_21")));
            EXPECT_TRUE(w->isOpen());
            // The evaluator's refusal too.
            w->mle_1->setText(QStringLiteral("金额=)5("));
            responder.answer(1, QStringLiteral("金额公式有误...!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_21")));
            EXPECT_TRUE(w->isOpen());
            w->mle_1->setText(typed);
            responder.answer(1, QStringLiteral("正确 !"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_21")));
            EXPECT_FALSE(w->isOpen());
        },
        [&](w_cw_edit *e) {
            EXPECT_EQ(message().StringParm, QStringLiteral("ok"));
            // Only the form holds it yet; its own save stores it, blanks and all.
            EXPECT_EQ(storedFormula(), kFormula);
            EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_qfgs")), typed);
            EXPECT_TRUE(e->cb_1->isEnabled());
            ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
            EXPECT_FALSE(e->isOpen());
        });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedFormula(), typed);
}

TEST_F(FormulaEditorDb, ReturnHandsBackNothing)
{
    throughTheSheet(
        [&](w_gscustom *w) {
            ASSERT_TRUE(click(w, QStringLiteral("cb_20")));
            EXPECT_EQ(w->mle_1->text(), QString());
            ASSERT_TRUE(click(w, QStringLiteral("cb_12")));
            ASSERT_TRUE(click(w, QStringLiteral("cb_22")));
            EXPECT_FALSE(w->isOpen());
        },
        [&](w_cw_edit *e) {
            EXPECT_EQ(message().StringParm, QString());
            EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_qfgs")), kFormula);
        });
    EXPECT_EQ(storedFormula(), kFormula);
}

// Opened for the database (no opener offers it): the standard's row is updated at once; a
// standard that is not there stores nothing and says so.
TEST_F(FormulaEditorDb, DatabaseModeStoresTheFormulaItself)
{
    ASSERT_TRUE(login(kRights));
    const QString typed = QStringLiteral("金额 = 使用面积 * 2 ");
    struct Case { QString code; const char *mode; bool stores; };
    const Case cases[] = {{kStandard, "2", true}, {kStandard, nullptr, true}, {QStringLiteral("99999999999"), "2", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString() + (c.mode ? c.mode : "-"));
        exec(QStringLiteral("update tb_zl_fybzb set fds_qfgs = ? where fds_fybzbm = ?"), {kFormula, kStandard});
        gstru_cs cs;
        cs.s[1] = kFormula;
        cs.s[2] = c.code;
        cs.s[3] = QStringLiteral("fds_qfgs");
        if (c.mode)
            cs.s[4] = QString::fromLatin1(c.mode);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_gscustom"), [&](ui::Window *g) {
            ran = true;
            auto *w = dynamic_cast<w_gscustom *>(g);
            ASSERT_TRUE(w);
            // Refused by the check: nothing stored.
            w->mle_1->setText(QStringLiteral("金额 ="));
            responder.answer(1, QStringLiteral("运算符=不应出现在公式最后!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_21")));
            EXPECT_EQ(storedFormula(), kFormula);
            w->mle_1->setText(typed);
            responder.answer(1, QStringLiteral("正确 !"));
            if (!c.stores)
                responder.answer(1, QStringLiteral("保存公式失败...!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_21")));
            EXPECT_EQ(w->isOpen(), !c.stores);
            if (w->isOpen()) {
                EXPECT_EQ(w->mle_1->text(), typed);
                EXPECT_FALSE(db().inTransaction());
                ASSERT_TRUE(click(w, QStringLiteral("cb_22")));
            }
        });
        open(QStringLiteral("w_gscustom"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(message().StringParm, c.stores ? QStringLiteral("ok") : QString());
        EXPECT_EQ(storedFormula(), c.stores ? typed : kFormula);
        if (!c.stores) {
            EXPECT_EQ(responder.messages().last().title, gs_ts);
        }
    }
}

} // namespace
