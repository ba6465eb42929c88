// The transfer, suspension, value-change and attached-equipment pages of the fixed-asset sheet,
// reached from the main menu: each page's new row, its checks, the codes drawn per asset, deletes
// beside pending edits, the question before another asset is chosen and two workstations saving
// at once; what a save stored is read back through a second connection.
#include "carelib/AssetsFixture.h"

#include "fun/globals.h"
#include "support/OtherWorkstation.h"

#include <tuple>

using namespace vq;
using namespace vq::test;

namespace {

struct PageSpec {
    int index;
    const char *table;
    const char *key;
    const char *first;         // the column a new row starts in
    const char *dated;         // the date a new row starts with, or null
    const char *heading;       // that date's heading, when the layout requires it
    // A record as the operator types it, the same read back (after the date of a dated page).
    std::vector<std::pair<const char *, const char *>> typed;
    const char *typedBack;
    // A stored record's columns, its values, the same breaking the page's check, and that check.
    const char *storedColumns;
    const char *storedValues;
    const char *brokenValues;
    const char *brokenMessage;
    const char *brokenColumn;
    const char *text;          // a text column an edit goes to
    const char *fullMessage;
};

const PageSpec kPages[] = {
    {3, "tb_zl_zczyjl", "fds_zybm", "fdd_zyrq", "fdd_zyrq", "日期",
     {{"fds_pzh", "P1"}, {"fds_sydw", "工程部"}, {"fds_cfdd", "三楼"}}, "P1 工程部 三楼",
     "fds_cfdd", "'二楼'", "''", "请输入存放地点!", "fds_cfdd", "fds_cfdd", "该资产的内部转移记录已满，不能再增加！"},
    {4, "tb_zl_zctyjlb", "fds_tybm", "fds_tyyy", "fdd_tyrq", "停用日期",
     {{"fds_tyyy", "检修"}, {"fdd_qyrq", "2024-09-01"}}, "检修 2024-09-01",
     "fds_tyyy", "'检修'", "''", "请输入停用原因!", "fds_tyyy", "fds_tyyy", "该资产的停用记录已满，不能再增加！"},
    {5, "tb_zl_zcyjbd", "fds_bdbm", "fdd_bdrq", "fdd_bdrq", "变动日期",
     {{"fds_pzh", "P2"}, {"fds_bdfs", "评估"}, {"fdn_bdje", "-50.25"}, {"fdn_bdhje", "1200.25"}}, "P2 评估 -50.25 1200.25",
     "fds_bdfs, fdn_bdje, fdn_bdhje", "'评估', 10.00, 1000.00", "'评估', 10.00, 0", "请输入变动后金额!", "fdn_bdhje",
     "fds_bdfs", "该资产的原价变动记录已满，不能再增加！"},
    {6, "tb_zl_zcfssb", "fds_sbbm", "fds_sbmc", nullptr, nullptr,
     {{"fds_sbmc", "遥控器"}, {"fds_gg", "RC-1"}, {"fds_dw", "个"}, {"fdn_sl", "2"}, {"fdn_je", "20.5"}}, "遥控器 RC-1 个 2 20.50",
     "fds_sbmc, fdn_sl, fdn_je", "'遥控器', 1, 20.00", "'遥控器', 0, 20.00", "请输入数量!", "fdn_sl", "fds_sbmc",
     "该资产的附属设备已满，不能再增加！"},
};

// The columns each page's read-back shows after the code, asset, operator and business point.
const char *shownColumns(int index)
{
    switch (index) {
    case 3: return "fdd_zyrq, fds_pzh, fds_sydw, fds_cfdd";
    case 4: return "fdd_tyrq, fds_tyyy, fdd_qyrq";
    case 5: return "fdd_bdrq, fds_pzh, fds_bdfs, fdn_bdje, fdn_bdhje";
    default: return "fds_sbmc, fds_gg, fds_dw, fdn_sl, fdn_je";
    }
}

class ChangeRecordsDb : public AssetsDb {
protected:
    void SetUp() override
    {
        AssetsDb::SetUp();
        if (HasFatalFailure())
            return;
        addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
        addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
        addAsset(QStringLiteral("00100003"), QStringLiteral("K3"), QStringLiteral("水泵"));
    }
    static uo_datawindow *pageOf(w_gz_gdzc *w, int index)
    {
        uo_datawindow *const pages[] = {w->dw_zy, w->dw_ty, w->dw_bd, w->dw_fs};
        return pages[index - 3];
    }
    // The page chosen as the operator chooses it, and its DataWindow.
    static uo_datawindow *show(w_gz_gdzc *w, const PageSpec &p)
    {
        page(w, p.index);
        return pageOf(w, p.index);
    }
    QString count(const PageSpec &p) { return stored(QStringLiteral("select count(*) from %1").arg(QLatin1String(p.table))); }
    // A stored record of the page, valid or breaking the page's check.
    void storeRow(const PageSpec &p, const QString &code, bool broken = false)
    {
        QString columns = QStringLiteral("%1, fds_zcbm, fds_czybm, fds_ywdbm, %2").arg(QLatin1String(p.key), QLatin1String(p.storedColumns));
        QString values = QStringLiteral("?, ?, '00000001', '001', ") + QString::fromUtf8(broken ? p.brokenValues : p.storedValues);
        QVariantList args{code, code.left(8)};
        if (p.dated) {
            columns += QStringLiteral(", ") + QLatin1String(p.dated);
            values += QStringLiteral(", ?");
            args << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        }
        execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(QLatin1String(p.table), columns, values), args);
    }
    // Empties a cell as the operator does: its text selected and taken away, then Tab.
    static void clearCell(uo_datawindow *dw, int row, const QString &column)
    {
        typeCell(dw, row, column, QString());
        dw->setColumn(column);
        QWidget *editor = dw->editor();
        ASSERT_TRUE(editor);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        dw->acceptText();
        processEvents();
        EXPECT_TRUE(dw->dataStore()->isItemNull(row, column)) << column.toStdString();
    }
    static void typeRecord(uo_datawindow *dw, int row, const PageSpec &p)
    {
        for (const auto &[column, text] : p.typed)
            typeCell(dw, row, QString::fromLatin1(column), QString::fromUtf8(text));
    }
    // The asset's stored records after `after`, one line each: code, asset, operator, business
    // point and the page's own columns; dates as days, money at its scale.
    QString records(const PageSpec &p, const QString &asset, const QString &after = QString())
    {
        const QStringList shown = QString::fromLatin1(shownColumns(p.index)).split(QStringLiteral(", "));
        auto c = reader().open(QStringLiteral("select %1, fds_zcbm, fds_czybm, fds_ywdbm, %2 from %3 where fds_zcbm = ? and %1 > ? order by %1")
                                   .arg(QLatin1String(p.key), shown.join(QStringLiteral(", ")), QLatin1String(p.table)),
                               {asset, after});
        QStringList out;
        while (c->fetch() == 0) {
            QStringList f;
            for (int i = 0; i < 4 + shown.size(); ++i) {
                const QString column = i < 4 ? QString() : shown[i - 4];
                const QVariant v = c->value(i);
                if (column.startsWith(QLatin1String("fdd_")))
                    f << (v.isNull() ? QStringLiteral("-") : v.toString().left(10));
                else if (column == QLatin1String("fdn_je") || column.startsWith(QLatin1String("fdn_bd")))
                    f << (v.isNull() ? QStringLiteral("null") : Decimal::fromVariant(v).value_or(Decimal(0)).toString(2));
                else
                    f << v.toString().trimmed();
            }
            out << f.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('\n'));
    }
    // The card of the asset as stored, every column.
    QString card(const QString &asset)
    {
        auto c = reader().open(QStringLiteral("select * from tb_zl_gdzcb where fds_zcbm = ?"), {asset});
        QStringList out;
        if (c->fetch() == 0)
            for (int i = 0; i < c->columnCount(); ++i)
                out << c->value(i).toString();
        return out.join(QLatin1Char('|'));
    }
    QString today() { return reader().serverNow().date().toString(Qt::ISODate); }
    static int rowOfCode(uo_datawindow *dw, const PageSpec &p, const QString &code)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->dataStore()->getItemString(r, QString::fromLatin1(p.key)).trimmed() == code)
                return r;
        return 0;
    }
};

TEST_F(ChangeRecordsDb, EachPageStartsItsRowItsOwnWayAndNumbersNewRecordsAfterTheAssetsHighest)
{
    for (const PageSpec &p : kPages) {
        storeRow(p, QStringLiteral("0010000107"));
        storeRow(p, QStringLiteral("0010000209"));
    }
    const QString cardBefore = card(QStringLiteral("00100001"));
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    for (const PageSpec &p : kPages) {
        SCOPED_TRACE(p.table);
        uo_datawindow *dw = show(w, p);
        ASSERT_EQ(w->idw_tab, dw);
        ASSERT_EQ(dw->rowCount(), 1);
        EXPECT_EQ(menuState(w), QStringLiteral("1110"));
        EXPECT_TRUE(dw->readOnly());
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(dw->getRow(), 2);
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(p.first));
        EXPECT_FALSE(dw->readOnly());
        EXPECT_TRUE(on(w, "m_operation_del"));
        if (p.dated) {
            // Today's server date, which is a change of the row at once.
            EXPECT_EQ(dw->dataStore()->getItem(2, QString::fromLatin1(p.dated)).toDateTime(),
                      QDateTime(reader().serverNow().date(), QTime(0, 0)));
            EXPECT_EQ(dw->dataStore()->getItemStatus(2, 0), dw::ItemStatus::NewModified);
        } else {
            EXPECT_EQ(dw->dataStore()->getItemStatus(2, 0), dw::ItemStatus::New);
        }
        typeRecord(dw, 2, p);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeRecord(dw, 3, p);
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(responder.pending(), 0);
        const QString head = p.dated ? today() + QLatin1Char(' ') : QString();
        const QString line = QStringLiteral(" 00100001 00000009 001 ") + head + QString::fromUtf8(p.typedBack);
        EXPECT_EQ(records(p, QStringLiteral("00100001"), QStringLiteral("0010000107")),
                  QStringLiteral("0010000108") + line + QStringLiteral("\n0010000109") + line);
        // Stored: read-only and out of edit mode, the rows kept as they are.
        EXPECT_EQ(menuState(w), QStringLiteral("1110"));
        EXPECT_FALSE(item(w, "m_operation_modify")->checked());
        EXPECT_TRUE(dw->readOnly());
        EXPECT_EQ(dw->dataStore()->getItemString(3, QString::fromLatin1(p.key)), QStringLiteral("0010000109"));
        if (p.heading) {
            // A stored record's date cleared: the layout's required date is asked for first.
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
            clearCell(dw, 1, QString::fromLatin1(p.dated));
            responder.answer(1, QString::fromUtf8(p.heading) + QStringLiteral(" 为空值, 请输入数据"));
            save(w);
            EXPECT_EQ(int(message().DoubleParm), 3);
            ASSERT_FALSE(responder.messages().isEmpty());
            EXPECT_EQ(responder.messages().last().title, sappname);
            EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(p.dated));
            EXPECT_EQ(records(p, QStringLiteral("00100001")).left(24), QStringLiteral("0010000107 00100001 0000"));
            // The refresh asks before the cleared date goes; No drops it.
            responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        }
    }
    // The first record of an asset is its 01, whatever other assets hold.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    const PageSpec &p = kPages[1];
    page(w, p.index);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeRecord(pageOf(w, p.index), 1, p);
    save(w);
    EXPECT_EQ(records(p, QStringLiteral("00100003")).left(10), QStringLiteral("0010000301"));
    // An attached item left as it came is nothing to save, yet the page holding only such rows,
    // shown again, stays in edit mode with its save on.
    page(w, 6);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(menuState(w), QStringLiteral("1010"));
    page(w, 1);
    page(w, 6);
    EXPECT_EQ(w->dw_fs->rowCount(), 1);
    EXPECT_EQ(menuState(w), QStringLiteral("1111"));
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    EXPECT_EQ(responder.pending(), 0);
    // No page writes the card.
    EXPECT_EQ(card(QStringLiteral("00100001")), cardBefore);
}

TEST_F(ChangeRecordsDb, TheSaveRefusesAtEachPagesChecksInTheirOrder)
{
    for (const PageSpec &p : kPages)
        storeRow(p, QStringLiteral("0010000101"));
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    // Rows typed after the stored one (row 1); the row and column the refusal shows.
    using Typed = std::tuple<int, const char *, const char *>;
    struct Case { int index; std::vector<Typed> typed; const char *message; const char *column; int row; };
    const Case cases[] = {
        {3, {{2, "fds_sydw", "工程部"}}, "请输入存放地点!", "fds_cfdd", 2},
        {4, {{2, "fdd_qyrq", "2024-09-01"}}, "请输入停用原因!", "fds_tyyy", 2},
        {5, {{2, "fds_pzh", "P"}}, "请输入变动方式!", "fds_bdfs", 2},
        // Both amounts start at 0.
        {5, {{2, "fds_bdfs", "评估"}}, "请输入变动金额!", "fdn_bdje", 2},
        {5, {{2, "fds_bdfs", "评估"}, {2, "fdn_bdje", "5"}}, "请输入变动后金额!", "fdn_bdhje", 2},
        {5, {{2, "fds_bdfs", "评估"}, {2, "fdn_bdje", "5"}, {2, "fdn_bdhje", "-1"}}, "请输入变动后金额!", "fdn_bdhje", 2},
        // The method is looked for in every row before any amount.
        {5, {{2, "fds_bdfs", "评估"}, {3, "fdn_bdje", "5"}, {3, "fdn_bdhje", "100"}}, "请输入变动方式!", "fds_bdfs", 3},
        {6, {{2, "fds_gg", "X"}}, "请输入设备名称!", "fds_sbmc", 2},
        {6, {{2, "fds_sbmc", "泵"}, {2, "fdn_sl", "0"}, {2, "fdn_je", "0"}}, "请输入数量!", "fdn_sl", 2},
        {6, {{2, "fds_sbmc", "泵"}, {2, "fdn_sl", "-1"}, {2, "fdn_je", "5"}}, "请输入数量!", "fdn_sl", 2},
        {6, {{2, "fds_sbmc", "泵"}, {2, "fdn_je", "5"}}, "请输入数量!", "fdn_sl", 2},
        {6, {{2, "fds_sbmc", "泵"}, {2, "fdn_sl", "1"}, {2, "fdn_je", "0"}}, "请输入金额!", "fdn_je", 2},
        {6, {{2, "fds_sbmc", "泵"}, {2, "fdn_sl", "1"}}, "请输入金额!", "fdn_je", 2},
    };
    for (const Case &c : cases) {
        const PageSpec &p = kPages[c.index - 3];
        SCOPED_TRACE(testing::Message() << p.table << " " << c.message << " " << &c - cases);
        page(w, c.index);
        uo_datawindow *dw = pageOf(w, c.index);
        for (const auto &[row, column, text] : c.typed) {
            while (dw->rowCount() < row)
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            if (*text)
                typeCell(dw, row, QString::fromLatin1(column), QString::fromUtf8(text));
            else
                clearCell(dw, row, QString::fromLatin1(column));
        }
        dw->setRow(1);
        responder.answer(1, QString::fromUtf8(c.message));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(dw->getRow(), c.row);
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(c.column));
        EXPECT_EQ(count(p), QStringLiteral("1"));
        EXPECT_TRUE(on(w, "m_operation_save"));
        // A refresh asks before the unsaved rows go; No drops them.
        responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        EXPECT_EQ(dw->rowCount(), 1);
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ChangeRecordsDb, AnEmptyChangeAmountMatchesNeitherCheckAndIsStoredEmpty)
{
    w_gz_gdzc *w = openOnPage(5);
    ASSERT_TRUE(w);
    // Either amount left empty passes; the other still has its own check.
    struct Case { const char *bdje; const char *bdhje; const char *stored; };
    for (const Case &c : {Case{"", "100", "null 100.00"}, Case{"5", "", "5.00 null"}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const int row = w->dw_bd->rowCount();
        typeCell(w->dw_bd, row, QStringLiteral("fds_bdfs"), QStringLiteral("评估"));
        for (const auto &[column, text] : {std::pair{"fdn_bdje", c.bdje}, std::pair{"fdn_bdhje", c.bdhje}}) {
            if (*text)
                typeCell(w->dw_bd, row, QString::fromLatin1(column), QString::fromLatin1(text));
            else
                clearCell(w->dw_bd, row, QString::fromLatin1(column));
        }
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(money(QStringLiteral("select fdn_bdje from tb_zl_zcyjbd where fds_bdbm = ?"), {QStringLiteral("00100001%1").arg(row, 2, 10, QLatin1Char('0'))})
                      + QLatin1Char(' ')
                      + money(QStringLiteral("select fdn_bdhje from tb_zl_zcyjbd where fds_bdbm = ?"), {QStringLiteral("00100001%1").arg(row, 2, 10, QLatin1Char('0'))}),
                  QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ChangeRecordsDb, AStoredRecordBreakingACheckHoldsBackEveryOtherUntilItIsMended)
{
    for (const PageSpec &p : kPages) {
        storeRow(p, QStringLiteral("0010000101"));
        storeRow(p, QStringLiteral("0010000102"), true);
    }
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    for (const PageSpec &p : kPages) {
        SCOPED_TRACE(p.table);
        uo_datawindow *dw = show(w, p);
        ASSERT_EQ(dw->rowCount(), 2);
        const int broken = rowOfCode(dw, p, QStringLiteral("0010000102"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeRecord(dw, 3, p);
        responder.answer(1, QString::fromUtf8(p.brokenMessage));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(dw->getRow(), broken);
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(p.brokenColumn));
        EXPECT_EQ(count(p), QStringLiteral("2"));
        // Mended, the stored record and the new one go together.
        typeCell(dw, broken, QString::fromLatin1(p.brokenColumn), QStringLiteral("7"));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(count(p), QStringLiteral("3"));
        EXPECT_EQ(stored(QStringLiteral("select fds_czybm from %1 where %2 = '0010000102'").arg(QLatin1String(p.table), QLatin1String(p.key))),
                  QStringLiteral("00000009"));
        EXPECT_EQ(stored(QStringLiteral("select fds_czybm from %1 where %2 = '0010000101'").arg(QLatin1String(p.table), QLatin1String(p.key))),
                  QStringLiteral("00000001"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ChangeRecordsDb, The99thCodeIsTheLastAndAFailedReadFailsTheSave)
{
    for (const PageSpec &p : kPages)
        storeRow(p, QStringLiteral("0010000198"));
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    for (const PageSpec &p : kPages) {
        SCOPED_TRACE(p.table);
        uo_datawindow *dw = show(w, p);
        // Two new records where one code is left: refused before anything is written.
        for (int row : {2, 3}) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeRecord(dw, row, p);
        }
        responder.answer(1, QString::fromUtf8(p.fullMessage));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(count(p), QStringLiteral("1"));
        EXPECT_TRUE(dw->dataStore()->getItemString(2, QString::fromLatin1(p.key)).isEmpty());
        EXPECT_TRUE(dw->dataStore()->getItemString(2, QStringLiteral("fds_zcbm")).isEmpty());
        // A code that cannot be read fails the save.
        execute(QStringLiteral("alter table %1 rename to %1_away").arg(QLatin1String(p.table)));
        responder.answer(1, QStringLiteral("保存数据失败!"));
        save(w);
        execute(QStringLiteral("alter table %1_away rename to %1").arg(QLatin1String(p.table)));
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(responder.pending(), 0);
        // One new record takes the 99th.
        dw->setRow(3);
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(records(p, QStringLiteral("00100001"), QStringLiteral("0010000198")).left(10), QStringLiteral("0010000199"));
    }
}

TEST_F(ChangeRecordsDb, ADeleteTakesOnlyItsRowAndLeavesTheOtherEditsForTheSave)
{
    for (const PageSpec &p : kPages)
        for (const char *code : {"0010000101", "0010000102", "0010000103"})
            storeRow(p, QString::fromLatin1(code));
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    for (const PageSpec &p : kPages) {
        SCOPED_TRACE(p.table);
        uo_datawindow *dw = show(w, p);
        ASSERT_EQ(dw->rowCount(), 3);
        const QString text = QString::fromLatin1(p.text);
        const QString first = dw->dataStore()->getItemString(1, QString::fromLatin1(p.key)).trimmed();
        const QString second = dw->dataStore()->getItemString(2, QString::fromLatin1(p.key)).trimmed();
        const QString third = dw->dataStore()->getItemString(3, QString::fromLatin1(p.key)).trimmed();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(dw, 3, text, QStringLiteral("改"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeRecord(dw, 4, p);
        // Another workstation changes the record that moves up: it is read again.
        execute(QStringLiteral("update %1 set %2 = '他改' where %3 = ?").arg(QLatin1String(p.table), text, QLatin1String(p.key)), {second});
        dw->setRow(1);
        responder.answer(2, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(dw->rowCount(), 4);
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(p.table), QLatin1String(p.key)), {first}),
                  QStringLiteral("0"));
        ASSERT_EQ(dw->rowCount(), 3);
        EXPECT_EQ(dw->dataStore()->getItemString(1, text), QStringLiteral("他改"));
        EXPECT_EQ(dw->dataStore()->getItemString(2, text), QStringLiteral("改"));
        // The new row goes without a statement; a failing delete keeps its row.
        dw->setRow(3);
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(dw->rowCount(), 2);
        execute(QStringLiteral("alter table %1 rename to %1_away").arg(QLatin1String(p.table)));
        dw->setRow(1);
        responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("删除失败"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        execute(QStringLiteral("alter table %1_away rename to %1").arg(QLatin1String(p.table)));
        EXPECT_EQ(dw->rowCount(), 2);
        // The pending edit is stored; the deleted record is not deleted a second time.
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(count(p), QStringLiteral("2"));
        EXPECT_EQ(stored(QStringLiteral("select %2 from %1 where %3 = ?").arg(QLatin1String(p.table), text, QLatin1String(p.key)), {third}),
                  QStringLiteral("改"));
        // Once the last row is gone the page has nothing to modify, save or delete.
        for (int n = 0; n < 2; ++n) {
            responder.answer(1, QStringLiteral("真的要删除吗?"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        }
        EXPECT_EQ(menuState(w), QStringLiteral("1000"));
        EXPECT_EQ(count(p), QStringLiteral("0"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ChangeRecordsDb, RowsTypedForOneAssetAreNeverStoredUnderAnother)
{
    const PageSpec &transfer = kPages[0];
    storeRow(transfer, QStringLiteral("0010000201"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    page(w, 3);
    // The third asset has no transfers: a row typed there, then No to the question.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_zy, 1, QStringLiteral("fds_cfdd"), QStringLiteral("三楼"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_prior")));
    EXPECT_EQ(w->dw_1->getRow(), 2);
    // The page shows the second asset's transfers; the row is gone and nothing stored.
    ASSERT_EQ(w->dw_zy->rowCount(), 1);
    EXPECT_EQ(w->dw_zy->dataStore()->getItemString(1, QStringLiteral("fds_zybm")), QStringLiteral("0010000201"));
    EXPECT_EQ(menuState(w), QStringLiteral("1110"));
    EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl"), QStringLiteral("1"));
    // Cancel, and a Yes whose save is refused, keep the asset; Yes stores under it.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Step { int answer; const char *place; const char *refusal; int row; };
    for (const Step &s : {Step{3, nullptr, nullptr, 2}, Step{1, nullptr, "请输入存放地点!", 2}, Step{1, "四楼", nullptr, 1}}) {
        SCOPED_TRACE(s.answer);
        if (s.place)
            typeCell(w->dw_zy, 2, QStringLiteral("fds_cfdd"), QString::fromUtf8(s.place));
        responder.answer(s.answer, QStringLiteral("数据已更改,是否保存?"));
        if (s.refusal)
            responder.answer(1, QString::fromUtf8(s.refusal));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_prior")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_1->getRow(), s.row);
    }
    EXPECT_EQ(records(transfer, QStringLiteral("00100002"), QStringLiteral("0010000201")).section(QLatin1Char(' '), 0, 0),
              QStringLiteral("0010000202"));
    EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl where fds_zcbm = '00100001'"), QStringLiteral("0"));
    // A row never typed into asks nothing and stays with its asset too.
    page(w, 6);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(w->dw_fs->rowCount(), 0);
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
}

TEST_F(ChangeRecordsDb, TwoWorkstationsSavingOneAssetsRecordsAtOnceTakeTheNextCodesInTurn)
{
    const PageSpec &transfer = kPages[0];
    storeRow(transfer, QStringLiteral("0010000107"));
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeRecord(w->dw_zy, 2, transfer);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    OtherWorkstation station(*other, [](Transaction &t) {
        return t.execute("insert into tb_zl_zczyjl (fds_zybm, fds_zcbm, fds_cfdd, fds_czybm, fds_ywdbm) "
                         "values ('0010000108', '00100001', '他处', '00000001', '001')") == 0;
    });
    int inserts = 0;
    station.releaseAtInsert(w->dw_zy, inserts);
    save(w);
    EXPECT_EQ(station.finish(), 0);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_cfdd from tb_zl_zczyjl where fds_zybm = '0010000108'"), QStringLiteral("他处"));
    EXPECT_EQ(stored("select fds_cfdd from tb_zl_zczyjl where fds_zybm = '0010000109'"), QStringLiteral("三楼"));
    EXPECT_EQ(w->dw_zy->dataStore()->getItemString(2, QStringLiteral("fds_zybm")), QStringLiteral("0010000109"));
}

TEST_F(ChangeRecordsDb, TheSheetKeepsItsOwnModulesRightsAfterAnotherModuleWasOpened)
{
    // The sheet's rights, and the renovation module on the menu without one of its own.
    w_gz_gdzc *w = openSheet(allRights() + QStringList{QStringLiteral("06_10_99")});
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_二次装修")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("06_10"));
    ASSERT_NE(frame->activeSheet(), w);
    frame->activateSheet(w);
    processEvents();
    page(w, 3);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_zy, 1, QStringLiteral("fds_cfdd"), QStringLiteral("三楼"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(count(kPages[0]), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ChangeRecordsDb, RowsTypedOnAnyPageAreAskedAboutWhenAnotherAssetIsChosenFromTheCard)
{
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    // Cancel keeps the asset and every page's rows; No drops them; Yes stores them under it.
    struct Case { int answer; int row; int pending; const char *transfers; const char *equipment; };
    for (const Case &c : {Case{3, 1, 2, "0", "0"}, Case{2, 2, 0, "0", "0"}, Case{1, 2, 0, "1", "1"}}) {
        SCOPED_TRACE(c.answer);
        page(w, 1);
        w->dw_1->setRow(1);
        if (w->dw_zy->modifiedCount() == 0) {
            page(w, 3);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_zy, w->dw_zy->rowCount(), QStringLiteral("fds_cfdd"), QStringLiteral("三楼"));
            page(w, 6);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            const int row = w->dw_fs->rowCount();
            typeCell(w->dw_fs, row, QStringLiteral("fds_sbmc"), QStringLiteral("泵"));
            typeCell(w->dw_fs, row, QStringLiteral("fdn_sl"), QStringLiteral("1"));
            typeCell(w->dw_fs, row, QStringLiteral("fdn_je"), QStringLiteral("5"));
            page(w, 1);
        }
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_1->getRow(), c.row);
        EXPECT_EQ(int(w->dw_zy->modifiedCount() > 0) + int(w->dw_fs->modifiedCount() > 0), c.pending);
        EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl where fds_zcbm = '00100001'"), QString::fromLatin1(c.transfers));
        EXPECT_EQ(stored("select count(*) from tb_zl_zcfssb where fds_zcbm = '00100001'"), QString::fromLatin1(c.equipment));
    }
    EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl where fds_zcbm <> '00100001'"), QStringLiteral("0"));
}

TEST_F(ChangeRecordsDb, RowsTypedForAnAssetAreAskedAboutBeforeANewCardOrTheCardsRefresh)
{
    w_gz_gdzc *w = openOnPage(3);
    ASSERT_TRUE(w);
    // From the card page: 增加记录 and 数据刷新 would show another asset over the transfer typed for
    // the first. Cancel keeps both; No drops the transfer; Yes stores it under the first asset.
    struct Case { const char *command; int answer; bool kept; bool newCard; const char *transfers; };
    for (const Case &c : {Case{"m_operation_add", 3, true, false, "0"}, Case{"m_operation_refrash", 3, true, false, "0"},
                          Case{"m_operation_refrash", 2, false, false, "0"}, Case{"m_operation_add", 1, false, true, "1"}}) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer));
        if (w->dw_zy->modifiedCount() == 0) {
            page(w, 1);
            w->dw_1->setRow(1);
            page(w, 3);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_zy, w->dw_zy->rowCount(), QStringLiteral("fds_cfdd"), QStringLiteral("三楼"));
        }
        page(w, 1);
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.command)));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_zy->modifiedCount() > 0, c.kept);
        EXPECT_EQ(w->dw_2->dataStore()->isRowNew(1), c.newCard);
        if (!c.newCard) {
            EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_zcbm")), QStringLiteral("00100001"));
        }
        EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl where fds_zcbm = '00100001'"), QString::fromLatin1(c.transfers));
    }
    EXPECT_EQ(stored("select count(*) from tb_zl_zczyjl"), QStringLiteral("1"));
}

TEST_F(ChangeRecordsDb, AnItemTheOperatorHoldsNoRightToStaysOffOnEveryPage)
{
    for (const PageSpec &p : kPages)
        storeRow(p, QStringLiteral("0010000101"));
    // Adding and deleting withheld: no page's retrieval, check or save turns them on.
    w_gz_gdzc *w = openSheet({QStringLiteral("06_12_01"), QStringLiteral("06_12_02")});
    ASSERT_TRUE(w);
    processEvents();
    for (const PageSpec &p : kPages) {
        SCOPED_TRACE(p.table);
        uo_datawindow *dw = show(w, p);
        EXPECT_EQ(menuState(w), QStringLiteral("0100"));
        EXPECT_FALSE(item(w, "m_operation_add")->visible());
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(dw, 1, QString::fromLatin1(p.text), QStringLiteral("改"));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 0);
        EXPECT_EQ(menuState(w), QStringLiteral("0100"));
        page(w, 1);
        page(w, p.index);
        EXPECT_EQ(menuState(w), QStringLiteral("0100"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
