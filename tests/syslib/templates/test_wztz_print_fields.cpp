// "打印字段" on the shipped pages, reached as an operator reaches the print-position window on a
// fresh work folder: "套打位置调整", a template, "样张预览", "套打", "调整位置"; or "样张选择", the
// ticked sample, "位置调整(&Y)". The list is what the chooser paints, row by row.

#include "SampleSheetFixture.h"

#include "syslib/templates/w_tdxz.h"

using namespace vq;
using namespace vq::test;

namespace {

// The chooser's rows as "object tick shown-name", the name as the list paints it.
QStringList chooserRows(uo_tdset *p)
{
    QStringList out;
    for (int r = 1; r <= p->dw_4->rowCount(); ++r)
        out << p->dw_4->getItemString(r, QStringLiteral("fds_zdmc")) + u' ' + p->dw_4->getItemNumber(r, QStringLiteral("fdb_xs")).toString()
                   + u' ' + cellText(p, QStringLiteral("dw_4"), r, QStringLiteral("fds_zdsm"));
    return out;
}

QStringList rows(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *s : list)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

class PrintFieldsDb : public SampleSheetDb {
protected:
    // From the sheet of `label` by "套打" and "调整位置" into the editor; the chooser of its first
    // page opened with the mouse, and its rows.
    // `then` runs in the editor, the chooser closed again, before the window closes.
    QStringList fieldsAdjusted(const QString &label, const std::function<void(uo_tdset *)> &then = {})
    {
        QStringList listed;
        openSheet(label, [&](w_tdyzxz *sheet) {
            ASSERT_TRUE(clickOnScreen(sheet, QStringLiteral("rb_2")));
            responder.onWindow(QStringLiteral("w_wztz"), [&](ui::Window *win) { listed = fieldsOf(win, then); });
            ASSERT_TRUE(clickOnScreen(sheet, QStringLiteral("cb_7")));
            processEvents();
        });
        EXPECT_EQ(responder.pending(), 0);
        return listed;
    }
    // From the sheet of "收据" by "样张选择": the sample in row `row` ticked, saved, clicked again
    // and adjusted.
    QStringList fieldsChosen(int row)
    {
        QStringList listed;
        openSheet(QStringLiteral("收据"), [&](w_tdyzxz *sheet) {
            ASSERT_TRUE(clickOnScreen(sheet, QStringLiteral("cb_1")));
            processEvents();
            // The choice stands beside the sheet, not in front of it as a response window would.
            w_tdxz *choice = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *w = dynamic_cast<w_tdxz *>(top); w && w->isVisible())
                    choice = w;
            ASSERT_TRUE(choice);
            ASSERT_TRUE(clickRow(choice, QStringLiteral("dw_1"), row, QStringLiteral("tb_gy_tdyz_fds_yzmc")));
            ASSERT_TRUE(clickOnScreen(choice, QStringLiteral("cb_3")));
            processEvents();
            ASSERT_TRUE(clickRow(choice, QStringLiteral("dw_1"), row, QStringLiteral("tb_gy_tdyz_fds_yzmc")));
            responder.onWindow(QStringLiteral("w_wztz"), [&](ui::Window *wztz) { listed = fieldsOf(wztz); });
            ASSERT_TRUE(clickOnScreen(choice, QStringLiteral("cb_1")));
            processEvents();
            if (ui::isValid(choice) && choice->isOpen())
                choice->close();
        });
        EXPECT_EQ(responder.pending(), 0);
        return listed;
    }
    QStringList fieldsOf(ui::Window *win, const std::function<void(uo_tdset *)> &then = {})
    {
        QStringList listed;
        auto *w = dynamic_cast<w_wztz *>(win);
        EXPECT_TRUE(w);
        if (!w)
            return listed;
        w->show();
        processEvents();
        uo_tdset *p = page(w, 1);
        EXPECT_TRUE(p && p->ib_cl);
        if (p && clickOnScreen(p, QStringLiteral("cb_5"))) {
            EXPECT_TRUE(p->tab_1->isVisible());
            listed = chooserRows(p);
            clickOnScreen(p, QStringLiteral("cb_9"));
            if (then)
                then(p);
        }
        w->forceClose();
        return listed;
    }
};

TEST_F(PrintFieldsDb, TheShippedPagesOfferTheirPrintedFieldsByName)
{
    struct Case {
        const char *label;
        QStringList fields;
    };
    const Case cases[] = {
        {"收据", rows({"fds_sjh 1 收据号", "fds_fjh 1 房号", "fds_khmc 1 交款人", "fdd_sfrq 1 日期", "tb_zl_ejfyb_fds_ejfymc 1 收费项目",
                       "fdn_mxje 1 金额", "dxje 1 合计金额大写", "ysje 1 合计金额", "tb_cw_skzd_fdn_ssje 1 实收金额", "ssdx 1 实收金额大写",
                       "fds_bz 1 备注", "fds_jsfs 1 结算方式", "fds_czybm 1 收款人"})},
        {"走表收据", rows({"fds_sjh 1 收据号", "fds_fjh 1 房号", "fds_khmc 1 交款人", "fdd_sfrq 1 日期", "tb_zl_ejfyb_fds_ejfymc 1 收费项目",
                           "fds_ksyf 1 月份", "fdn_qsds 1 起数", "fdn_jsds 1 止数", "fdn_ysje 1 应收金额", "fdn_mxje 1 实收金额",
                           "dxje 1 合计金额大写", "ysje 1 合计金额", "tb_cw_skzd_fdn_ssje 1 实收合计", "ssdx 1 实收金额大写", "fds_bz 1 备注",
                           "fds_jsfs 1 结算方式", "fds_czybm 1 收款人"})},
        // The notice designer's tags: each field under its whole tag, "&n" entry and all.
        {"缴款通知单", rows({"fds_xmmc 1 &n项目名称", "fds_fjh 1 &n房号", "fds_khmc 1 &n客户名称", "fds_yf 1 &n收费月份", "fdn_hjje 1 &n合计金额"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fieldsAdjusted(QString::fromUtf8(c.label)), c.fields);
    }
}

// The notice page hidden a field and saved keeps the designer's tags, and opens with the field
// unticked under its caption.
TEST_F(PrintFieldsDb, TheNoticePageSavedKeepsItsCaptionsAndTheChoice)
{
    fieldsAdjusted(QStringLiteral("缴款通知单"), [&](uo_tdset *p) {
        ASSERT_TRUE(clickOnScreen(p, QStringLiteral("cb_5")));
        ASSERT_TRUE(clickCheckBox(p, QStringLiteral("dw_4"), 2, QStringLiteral("fdb_xs")));
        ASSERT_TRUE(clickOnScreen(p, QStringLiteral("cb_8")));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(clickOnScreen(p, QStringLiteral("cb_3")));
    });
    const QString stored = dw::libraryExport(library(), QStringLiteral("d_cw_jktzd_td"));
    for (const char *tag : {"tag=\"&n项目名称\"", "tag=\"&n房号\"", "tag=\"&n客户名称\"", "tag=\"&n收费月份\"", "tag=\"&n合计金额\""})
        EXPECT_TRUE(stored.contains(QString::fromUtf8(tag))) << tag;
    EXPECT_EQ(fieldsAdjusted(QStringLiteral("缴款通知单")),
              rows({"fds_xmmc 1 &n项目名称", "fds_fjh 0 &n房号", "fds_khmc 1 &n客户名称", "fds_yf 1 &n收费月份", "fdn_hjje 1 &n合计金额"}));
}

TEST_F(PrintFieldsDb, TheOtherReceiptSamplesOfferTheirPrintedFieldsByName)
{
    const QStringList head = rows({"fds_sjh 1 收据号", "fds_fjh 1 房号", "fds_khmc 1 交款人", "fdd_sfrq 1 日期", "fds_lxdh 1 电话"});
    const QStringList lines = rows({"fds_ejfymc 1 收费项目", "tb_cw_skmx_fds_ysyf 1 月份", "tb_cw_skmx_fdd_ksrq 1 起始日期",
                                    "tb_cw_skmx_fdd_jsrq 1 结束日期", "fdn_syds 1 上次读数", "fdn_byds 1 本次读数", "fdn_gtl 1 公摊",
                                    "fdn_sjyl 1 用量", "tb_zl_ejfyb_fds_dw 1 单位", "fdn_mxje 1 金额", "dxje 1 合计金额大写", "hjje 1 合计金额",
                                    "ssje 1 实收金额", "ssdx 1 实收金额大写"});
    const QStringList foot = rows({"fds_bz 1 备注", "fds_jsfs 1 结算方式", "fds_czybm 1 收款人"});
    struct Case {
        int row;   // in the sample list: 收据1, 收据2, 收据3, 收据示范
        QStringList fields;
    };
    const Case cases[] = {
        {1, head
                + rows({"tb_zl_ejfyb_fds_ejfymc 1 收费项目", "tb_cw_cbjlb_fdn_syds 1 上次读数", "tb_cw_cbjlb_fdn_byds 1 本次读数",
                        "tb_cw_cbjlb_fdn_gtl 1 公摊", "tb_cw_cbjlb_fdn_sjyl 1 用量", "fdn_mxje 1 金额", "hjje 1 合计金额", "dxje 1 合计金额大写",
                        "tb_cw_skzd_fdn_ssje 1 实收金额", "ssdx 1 实收金额大写"})
                + foot},
        {2, head + lines + foot},
        {3, head + lines + rows({"sywj 1 上次未缴", "bywj 1 本次未缴"}) + foot},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(fieldsChosen(c.row), c.fields);
    }
}

class TagFormsDb : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    }
};

// A field is described by its tag's text as it stands, a tag of the notice designer's entries
// ("&n" caption and all) included; an empty tag or "?", "!" or "null" offers nothing.
TEST_F(TagFormsDb, TheChooserDescribesAFieldByItsWholeTag)
{
    struct Case {
        const char *tag;
        const char *listed;   // null: not offered
    };
    const Case cases[] = {
        {"收据号", "收据号"},
        {"&n水费", "&n水费"},
        {"&N水费&v1", "&N水费&v1"},
        {"&v1&n水费", "&v1&n水费"},
        {"&n", "&n"},
        {"1", "1"},
        {"?", nullptr},
        {"!", nullptr},
        {"null", nullptr},
        {"", nullptr},
    };
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tag);
            p->dw_1->setObjectProperty(QStringLiteral("c_b"), QStringLiteral("tag"), QString::fromUtf8(c.tag));
            ASSERT_TRUE(clickOnScreen(p, QStringLiteral("cb_5")));
            EXPECT_EQ(chooserRows(p), c.listed ? QStringList{QStringLiteral("c_b 1 ") + QString::fromUtf8(c.listed)} : QStringList{});
            ASSERT_TRUE(clickOnScreen(p, QStringLiteral("cb_9")));
        }
    }));
}
