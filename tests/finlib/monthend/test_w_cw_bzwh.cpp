// The currency register as the operator reaches it from "币种维护": the live rows, the codes (drawn
// again in the save, counting deleted rows, ending at "999"), the checks and their messages, the
// base-currency tick, delete, exit, and the buttons by right. What a save stored is read through a
// second connection, rates at their scale of three places.
#include "finlib/FeeFixture.h"

#include "finlib/monthend/w_cw_bzwh.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kAll = {QStringLiteral("04_05_08"), QStringLiteral("04_05_09"), QStringLiteral("04_05_10")};

} // namespace

class CurrencyDb : public FeeDb {
protected:
    w_cw_bzwh *openRegister(const QStringList &rights = kAll)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_币种维护")));
        processEvents();
        auto *w = dynamic_cast<w_cw_bzwh *>(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
        EXPECT_TRUE(w);
        EXPECT_EQ(gs_mk_id, QStringLiteral("04_05"));
        return w;
    }
    // The sheets closed, the operator still logged in, the register opened again from the menu.
    w_cw_bzwh *reopen()
    {
        for (ui::Window *sheet : frame->sheets())
            sheet->forceClose();
        processEvents();
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_币种维护")));
        processEvents();
        return dynamic_cast<w_cw_bzwh *>(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
    }
    // The table as the system ships it: the base currency "001" alone.
    void shippedTable()
    {
        execute("delete from tb_cw_bzb");
        execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fds_bzsx, fds_zjm, fdn_bzhl, fdb_csbs, fdb_scbs, fdb_bwbbs) "
                "values ('001', '人民币', 'RMB', 'RMB', 1, 1, 0, 1)");
    }
    // Presses a button, answering the boxes it raises in order (1 yes or OK, 2 no); what they said.
    QStringList press(w_cw_bzwh *w, const char *button, QList<int> answers = {1})
    {
        const int before = int(responder.messageTexts().size());
        for (int a : answers)
            responder.answer(a);
        EXPECT_TRUE(click(w, QString::fromLatin1(button)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    // Adds a row and types its name, abbreviation and rate (an empty text leaves the cell alone).
    void addRow(w_cw_bzwh *w, const QString &name, const QString &rate = QString())
    {
        press(w, "cb_1", {});
        const int row = w->dw_1->rowCount();
        if (!name.isEmpty())
            typeCell(w->dw_1, row, QStringLiteral("fds_bzmc"), name);
        if (!rate.isEmpty())
            typeCell(w->dw_1, row, QStringLiteral("fdn_bzhl"), rate);
    }
    QStringList shownCodes(w_cw_bzwh *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_bzbm")).trimmed();
        return out;
    }
    // The table as stored: "code name rate base deleted" per row, by code.
    QStringList storedRows()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_bzbm, fds_bzmc, fdn_bzhl, fdb_bwbbs, fdb_scbs from tb_cw_bzb order by fds_bzbm"));
        while (c->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i < 5; ++i)
                cells << (i == 2 && !c->value(i).isNull() ? Decimal::fromVariant(c->value(i)).value().toString(3)
                                                          : c->value(i).toString().trimmed());
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    QString focused(w_cw_bzwh *w) { return QString::number(w->dw_1->getRow()) + QLatin1Char(':') + w->dw_1->getColumnName(); }
};

TEST_F(CurrencyDb, OpensOnTheLiveRowsWithTheInitialRowProtected)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl, fdb_scbs) values ('002', '旧币', 2, 1), ('003', '美元', 7.1, 0)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("币种维护"));
    EXPECT_EQ(shownCodes(w), (QStringList{"001", "003"}));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_bzhl")), QStringLiteral("1.000"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc_t.text")), QStringLiteral("币种名称"));
    // The initial row's name takes no typing, and it cannot be deleted.
    clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_bzmc"));
    EXPECT_NE(w->dw_1->getColumnName(), QStringLiteral("fds_bzmc"));
    // A name emptied after it was typed is refused without a word: the cell keeps it.
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bzmc"), QStringLiteral("欧元")));
    key(w, QString(), Qt::Key_Tab);
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bzmc"), QString()));
    key(w, QString(), Qt::Key_Backspace);
    EXPECT_EQ(text(w->dw_1, w->dw_1->editor()->objectName()), QString());
    key(w, QString(), Qt::Key_Tab);
    EXPECT_EQ(w->dw_1->getItemString(2, QStringLiteral("fds_bzmc")).trimmed(), QStringLiteral("欧元"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bzmc")).trimmed(), QStringLiteral("欧元"));
    // So is a letter in a rate: the rate it had comes back and the cursor goes on.
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_bzhl"), QStringLiteral("7.2x")));
    EXPECT_EQ(w->dw_1->getItemNumber(2, QStringLiteral("fdn_bzhl")).toString(3), QStringLiteral("7.100"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_bzhl")), QStringLiteral("7.100"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    w->dw_1->setRow(1);
    EXPECT_EQ(press(w, "cb_2", {1, 1}), (QStringList{"你确实要删除吗?是/否?", "你不能删除该初始数据"}));
    EXPECT_EQ(responder.messages().at(0).defaultButton, 2);
    EXPECT_EQ(storedRows().first(), QStringLiteral("001 人民币 1.000 1 0"));
    shot(w, QStringLiteral("w_cw_bzwh.png"));
}

// A comma or a space in a rate groups three digits before the point; anywhere else the rate is no
// number (never "1,2" as 12), refused without a word as a letter is, the rate it had kept. The
// rate's picture holds two places before the point, so a grouped rate never fits it.
TEST_F(CurrencyDb, ARateGroupsThousandsOnlyByThreeDigits)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl, fdb_scbs) values ('003', '美元', 7.1, 0)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    struct Case { const char *name, *typed, *kept; };
    const Case cases[] = {
        {"a comma inside a group", "1,2", "7.100"},
        {"a space inside a group", "1 2", "7.100"},
        {"a group of four", "1,2345", "7.100"},
        {"a plain rate", "12.345", "12.345"},
        {"a space before the point", "1 2.5", "12.345"},
        {"more whole places than the mask holds", "701", "12.345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_bzhl"), QString::fromUtf8(c.typed)));
        EXPECT_EQ(w->dw_1->getItemNumber(2, QStringLiteral("fdn_bzhl")).toString(3), QString::fromLatin1(c.kept));
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(press(w, "cb_4"), QStringList{"保存成功!"});
    EXPECT_EQ(storedRows(), (QStringList{"001 人民币 1.000 1 0", "003 美元 12.345 0 0"}));
}

// What a rate shows once the cursor has left it is what its row holds and what the save stores:
// spaces alone empty it (the checks let an empty rate be saved); a rate that its column's three
// places would round past the mask's two whole places, or one written with an exponent, is refused
// without a word as "701" is, the rate it had shown again at once.
TEST_F(CurrencyDb, WhatARateShowsOnceLeftIsWhatTheSaveStores)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl, fdb_scbs) values "
            "('003', '币3', 7.1, 0), ('004', '币4', 7.1, 0), ('005', '币5', 7.1, 0), ('006', '币6', 7.1, 0), ('007', '币7', 7.1, 0)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    struct Case { const char *name, *typed, *shown; };
    const Case cases[] = {
        {"two spaces", "  ", ""},
        {"rounded up past two whole places", "99.9995", "7.100"},
        {"rounded down within them", "99.9994", "99.999"},
        {"an exponent", "1e1", "7.100"},
        {"a capital exponent", "1E-1", "7.100"},
    };
    int row = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++row;
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fdn_bzhl"), QString::fromUtf8(c.typed)));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), row, QStringLiteral("fdn_bzhl")), QString::fromUtf8(c.shown));
        const QVariant held = w->dw_1->getItem(row, QStringLiteral("fdn_bzhl"));
        EXPECT_EQ(held.isNull() ? QString() : Decimal::fromVariant(held).value().toString(3), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    // Two spaces still in the cell when the save is pressed: the same.
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 6, QStringLiteral("fdn_bzhl"), QStringLiteral("  ")));
    EXPECT_EQ(press(w, "cb_4"), QStringList{"保存成功!"});
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 6, QStringLiteral("fdn_bzhl")).trimmed(), QString());
    EXPECT_EQ(storedRows(), (QStringList{"001 人民币 1.000 1 0", "003 币3  0 0", "004 币4 7.100 0 0", "005 币5 99.999 0 0",
                                         "006 币6 7.100 0 0", "007 币7  0 0"}));
}

TEST_F(CurrencyDb, CodesFollowTheTableAndTheSaveStoresWhatItShows)
{
    struct Case {
        const char *name;
        QStringList before;       // code|deleted rows added to the table first ("-" empties it)
        int adds;
        int deleteBeforeSave;     // row to delete before saving and add again after, 0 none
        QString other;            // code another workstation stores before the save
        QStringList shown, saved, after;   // codes shown on adding, after the save, the next one shown
        QString outcome;
    };
    const Case cases[] = {
        {"empty table", {"-"}, 2, 0, {}, {"001", "002"}, {"001", "002"}, {"003"}, "保存成功!"},
        {"after the initial row", {}, 1, 0, {}, {"001", "002"}, {"001", "002"}, {"003"}, "保存成功!"},
        {"deleted highest counts", {"007|1"}, 1, 0, {}, {"001", "008"}, {"001", "008"}, {"009"}, "保存成功!"},
        {"follows the row above", {"003|0"}, 2, 3, {}, {"001", "003", "005", "006"}, {"001", "003", "004", "005"}, {"006"}, "保存成功!"},
        {"another workstation first", {}, 1, 0, "002", {"001", "002"}, {"001", "003"}, {"004"}, "保存成功!"},
        {"the last code", {"998|0"}, 1, 0, {}, {"001", "998", "999"}, {"001", "998", "999"}, {"1000"}, "保存成功!"},
        {"past the last code", {"999|1"}, 1, 0, {}, {"001", "1000"}, {"001", "1000"}, {}, "保存失败!"},
    };
    ASSERT_TRUE(login(kAll));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shippedTable();
        for (const QString &b : c.before) {
            if (b == QLatin1String("-"))
                execute("delete from tb_cw_bzb");
            else
                execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl, fdb_scbs) values (?, ?, 1, ?)",
                        {b.section(u'|', 0, 0), QStringLiteral("币") + b.left(3), b.section(u'|', 1).toInt()});
        }
        w_cw_bzwh *w = reopen();
        ASSERT_TRUE(w);
        for (int i = 0; i < c.adds; ++i)
            addRow(w, QStringLiteral("新币%1").arg(i), QStringLiteral("2"));
        if (c.deleteBeforeSave) {
            w->dw_1->setRow(c.deleteBeforeSave);
            EXPECT_EQ(press(w, "cb_2", {1, 1}).value(1), QStringLiteral("删除成功!"));
            addRow(w, QStringLiteral("新币9"), QStringLiteral("2"));
        }
        QStringList shown = shownCodes(w);
        EXPECT_EQ(shown, c.shown);
        if (!c.other.isEmpty())
            execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values (?, '别处', 1)", {c.other});
        EXPECT_EQ(press(w, "cb_4"), QStringList{c.outcome});
        shown = shownCodes(w);
        EXPECT_EQ(shown, c.saved);
        if (c.outcome == QStringLiteral("保存成功!")) {
            for (const QString &code : c.saved)
                EXPECT_EQ(reader().selectValue("select count(*) from tb_cw_bzb where fds_bzbm = ? and fdb_scbs = 0", {code}).toInt(), 1)
                    << code.toStdString();
            addRow(w, QString());
            EXPECT_EQ(shownCodes(w).last(), c.after.first());
        } else {
            EXPECT_EQ(w->dw_1->modifiedCount(), 1);
            EXPECT_EQ(reader().selectValue("select count(*) from tb_cw_bzb where fds_bzmc like '新币%'").toInt(), 0);
        }
        w->dw_1->reset();
    }
}

TEST_F(CurrencyDb, ChecksStopTheSaveWithTheirMessageAndCursor)
{
    struct Case {
        const char *name;
        QList<QPair<QString, QString>> rows;   // name, rate of rows added
        QString message, cursor;
    };
    const Case cases[] = {
        {"no name", {{"美元", "7"}, {"", "2"}}, "币种名称 为空值, 请输入数据", "3:fds_bzmc"},
        {"names alike but for blanks", {{" 美元", "7"}, {"英镑", "9"}, {"美元 ", "7"}}, "币种名称不能重复!", "4:fds_bzmc"},
        {"rate zero", {{"美元", "7"}, {"英镑", "0"}}, "汇率必须大于零", "3:fdn_bzhl"},
        {"rate below zero", {{"美元", "-0.5"}}, "汇率必须大于零", "2:fdn_bzhl"},
        {"an empty rate passes", {{"美元", ""}, {"英镑", "9.5"}}, "保存成功!", ""},
    };
    ASSERT_TRUE(login(kAll));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shippedTable();
        w_cw_bzwh *w = reopen();
        ASSERT_TRUE(w);
        for (const auto &r : c.rows)
            addRow(w, r.first, r.second);
        const QStringList said = press(w, "cb_4");
        EXPECT_EQ(said, QStringList{c.message});
        if (c.message == QStringLiteral("币种名称 为空值, 请输入数据"))
            EXPECT_EQ(responder.messages().last().title, sappname);
        else
            EXPECT_EQ(responder.messages().last().title, gs_ts);
        if (c.cursor.isEmpty()) {
            EXPECT_EQ(storedRows().mid(1), (QStringList{"002 美元  0 0", "003 英镑 9.500 0 0"}));
            EXPECT_TRUE(press(w, "cb_4", {}).isEmpty());   // nothing changed: nothing said
        } else {
            EXPECT_EQ(focused(w), c.cursor);
            EXPECT_EQ(storedRows().size(), 1);
            w->dw_1->reset();
        }
    }
}

TEST_F(CurrencyDb, TheBaseCurrencyMovesAndIsNeverLeftWithout)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values ('002', '美元', 7.1), ('003', '英镑', 9)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    const auto ticks = [w] {
        QString out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out += w->dw_1->getItemString(r, QStringLiteral("fdb_bwbbs"));
        return out;
    };
    ASSERT_TRUE(clickCheckBox(w, QStringLiteral("dw_1"), 3, QStringLiteral("fdb_bwbbs")));
    EXPECT_EQ(ticks(), QStringLiteral("001"));
    ASSERT_TRUE(clickCheckBox(w, QStringLiteral("dw_1"), 3, QStringLiteral("fdb_bwbbs")));
    EXPECT_EQ(ticks(), QStringLiteral("001"));
    EXPECT_EQ(press(w, "cb_4"), QStringList{"保存成功!"});
    // The list asks for no order: rows are told by their codes.
    EXPECT_EQ(reader().selectValue("select fds_bzbm from tb_cw_bzb where fdb_bwbbs = 1").toString(), shownCodes(w).at(2));

    // With no row ticked the save makes the first row the base currency.
    execute("update tb_cw_bzb set fdb_bwbbs = 0");
    w = reopen();
    ASSERT_TRUE(w);
    typeCell(w->dw_1, 2, QStringLiteral("fds_bzsx"), QStringLiteral("USD"));
    EXPECT_EQ(press(w, "cb_4"), QStringList{"保存成功!"});
    EXPECT_EQ(reader().selectValue("select fds_bzbm from tb_cw_bzb where fdb_bwbbs = 1").toString(), shownCodes(w).at(0));
}

TEST_F(CurrencyDb, DeleteMarksTheRowAndNoLaterSaveBringsItBack)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values ('002', '美元', 7.1), ('003', '英镑', 9)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    EXPECT_EQ(press(w, "cb_2", {2}), QStringList{"你确实要删除吗?是/否?"});
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(press(w, "cb_2", {1, 1}).value(1), QStringLiteral("删除成功!"));
    EXPECT_EQ(shownCodes(w), (QStringList{"001", "003"}));
    typeCell(w->dw_1, 2, QStringLiteral("fds_zjm"), QStringLiteral("YB"));
    // A row never saved leaves the list only.
    addRow(w, QStringLiteral("日元"));
    EXPECT_EQ(w->il_count, 1);
    EXPECT_EQ(press(w, "cb_2", {1, 1}).value(1), QStringLiteral("删除成功!"));
    EXPECT_EQ(w->il_count, 0);
    EXPECT_EQ(press(w, "cb_4"), QStringList{"保存成功!"});
    EXPECT_EQ(storedRows(), (QStringList{"001 人民币 1.000 1 0", "002 美元 7.100 0 1", "003 英镑 9.000 0 0"}));
}

TEST_F(CurrencyDb, ExitOffersTheSaveAndStaysOpenAfterIt)
{
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    addRow(w, QStringLiteral("美元"), QStringLiteral("7"));
    EXPECT_EQ(press(w, "cb_3", {1, 1}), (QStringList{"数据已经发生改变要保存吗?是/否?", "保存成功!"}));
    EXPECT_TRUE(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
    EXPECT_TRUE(press(w, "cb_3", {}).isEmpty());
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));

    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_币种维护")));
    processEvents();
    w = dynamic_cast<w_cw_bzwh *>(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
    ASSERT_TRUE(w);
    addRow(w, QStringLiteral("英镑"), QStringLiteral("9"));
    EXPECT_EQ(press(w, "cb_3", {2}), QStringList{"数据已经发生改变要保存吗?是/否?"});
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
    EXPECT_EQ(storedRows().size(), 2);
}

TEST_F(CurrencyDb, ButtonsFollowTheRightsAndExitSavesOnlyWithTheSaveRight)
{
    struct Case {
        QStringList rights;
        bool add, remove, save;
    };
    const Case cases[] = {
        {{"04_05_08"}, true, false, false},
        {{"04_05_09"}, false, true, false},
        {{"04_05_10"}, false, false, true},
        {{"04_05_08", "04_05_09", "04_05_10"}, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights.join(u',').toStdString());
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
        w_cw_bzwh *w = openRegister(c.rights);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cb_1->isVisible(), c.add);
        EXPECT_EQ(w->cb_2->isVisible(), c.remove);
        EXPECT_EQ(w->cb_4->isVisible(), c.save);
        EXPECT_TRUE(w->cb_3->isVisible());
        if (!c.add) {
            // Typing a change and answering yes at Exit saves nothing, the refusal told: the sheet stays.
            typeCell(w->dw_1, 1, QStringLiteral("fds_zjm"), QStringLiteral("RM"));
            if (!c.save) {
                EXPECT_EQ(press(w, "cb_3", {1, 1}),
                          (QStringList{"数据已经发生改变要保存吗?是/否?", "你没有此项操作权限，请与系统管理员联系！"}));
                EXPECT_TRUE(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
                EXPECT_EQ(reader().selectValue("select fds_zjm from tb_cw_bzb where fds_bzbm = '001'").toString().trimmed(),
                          QStringLiteral("RMB"));
            }
            w->dw_1->reset();
        }
    }
    // The super user sees every button.
    closeAllWindows();
    addSuperUser(QStringLiteral("S1"));
    db().commit();
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_币种维护")));
    processEvents();
    auto *w = dynamic_cast<w_cw_bzwh *>(ui::findOpenWindow(QStringLiteral("w_cw_bzwh")));
    ASSERT_TRUE(w);
    for (ui::CommandButton *b : {w->cb_1, w->cb_2, w->cb_3, w->cb_4})
        EXPECT_TRUE(b->isVisible());
}

// The buttons show the rights held at the open; the delete and the save read theirs when clicked.
// Taken away at another workstation meanwhile, both are refused before anything is asked and nothing
// is written.
TEST_F(CurrencyDb, ARightTakenAwayMeanwhileRefusesTheDeleteAndTheSave)
{
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values ('002', '美元', 7.1)");
    w_cw_bzwh *w = openRegister();
    ASSERT_TRUE(w);
    const QStringList before = storedRows();
    revokeMeanwhile(QStringLiteral("04_05_09"));
    revokeMeanwhile(QStringLiteral("04_05_10"));
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    w->dw_1->setRow(2);
    EXPECT_EQ(press(w, "cb_2"), QStringList{noRight});
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    typeCell(w->dw_1, 2, QStringLiteral("fds_zjm"), QStringLiteral("USD"));
    EXPECT_EQ(press(w, "cb_4"), QStringList{noRight});
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(responder.pending(), 0);
}
