// The sales return from area 9 of 物料管理: a receipt whose lines show both the receipt and the
// return price and take shelf and batch, entered without a warehouse question, saved only with
// customer and handler, and approved without a stock check; its return price is the receipt price
// until one is typed, and the print-out shows the price stored.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/common/w_rck_wlmlcz.h"
#include "stocklib/documents/w_rck_zltk.h"
#include "stocklib/queries/w_rck_rckddy.h"

#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

class SalesReturnDb : public DocumentSheetDb {
protected:
    w_rck_zltk *openSheet() { return openArea<w_rck_zltk>("tmk_9"); }
    static QString enter(w_rck_root *w)
    {
        key(w, QString(), Qt::Key_Return);
        processEvents();
        return w->dw_2->getColumnName() + QLatin1Char('@') + QString::number(w->dw_2->getRow());
    }
};

TEST_F(SalesReturnDb, TheLinesShowBothPricesAndWalkThroughShelfAndBatch)
{
    w_rck_zltk *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("销售退库"));
    EXPECT_EQ(w->ii_rcbz, 0);
    struct Column { const char *name; const char *caption; };
    const Column columns[] = {{"fdn_wljj", "入库单价"}, {"fdn_ckdj", "退货单价"}};
    for (const Column &c : columns) {
        const QString n = QString::fromLatin1(c.name);
        EXPECT_EQ(w->dw_2->describe(n + QStringLiteral("_t.Text")), QString::fromUtf8(c.caption));
        EXPECT_NE(w->dw_2->describe(n + QStringLiteral(".Visible")), QStringLiteral("0")) << c.name;
        EXPECT_NE(w->dw_2->describe(n + QStringLiteral(".Width")), QStringLiteral("0")) << c.name;
    }
    w->pb_6->click();
    // No warehouse: a receipt asks for none before the part search.
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString());
    bool searched = false;
    responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *win) {
        auto *s = dynamic_cast<w_rck_wlmlcz *>(win);
        ASSERT_TRUE(s);
        searched = true;
        for (int r = 1; r <= s->dw_1->rowCount(); ++r)
            if (s->dw_1->getItemString(r, QStringLiteral("fds_wlbm")) == QLatin1String("00000001"))
                s->dw_1->setRow(r);
        s->pb_1->click();
    });
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_cz"), QStringLiteral("1001")));
    key(w, QString(), Qt::Key_Return);
    processEvents();
    EXPECT_TRUE(searched);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlbm")), QStringLiteral("00000001"));
    // Quantity, receipt price, return price, shelf, batch, then a new line.
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fdn_rcsl"));
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2")));
    EXPECT_EQ(enter(w), QStringLiteral("fdn_wljj@1"));
    EXPECT_EQ(enter(w), QStringLiteral("fdn_ckdj@1"));
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_ckdj"), QStringLiteral("13.5")));
    EXPECT_EQ(enter(w), QStringLiteral("fds_hw@1"));
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_hw"), QStringLiteral("B-02")));
    EXPECT_EQ(enter(w), QStringLiteral("fds_ph@1"));
    // The batch lies right of the narrower grid's edge: scrolled into sight, it takes entry.
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_ph"), QStringLiteral("P7")));
    EXPECT_EQ(enter(w), QStringLiteral("fds_cz@2"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_wljj")) + u'|' + w->dw_2->getItemString(1, QStringLiteral("fdn_ckdj"))
                  + u'|' + w->dw_2->getItemString(1, QStringLiteral("fdn_je")),
              QStringLiteral("12.5000|13.5000|25.0000"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_rck_zltk.png")).isEmpty());
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_hw")) + u'|' + w->dw_2->getItemString(1, QStringLiteral("fds_ph")),
              QStringLiteral("B-02|P7"));
    w->ib_need_save = false;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesReturnDb, ASaveNeedsCustomerAndHandlerAndTheApprovalNoStock)
{
    w_rck_zltk *w = openSheet();
    ASSERT_TRUE(w);
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    h->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000003"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("4"));
    struct Case { const char *customer; const char *handler; const char *message; };
    const Case cases[] = {
        {"", "", "客户不能为空，请选择！"},
        {"客户甲", "", "经办人不能为空，请输入！"},
        {"客户甲", "王五", "数据保存成功！"},
    };
    for (const Case &c : cases) {
        h->setItem(1, QStringLiteral("fds_khbm"), QString::fromUtf8(c.customer));
        h->setItem(1, QStringLiteral("fds_llr"), QString::fromUtf8(c.handler));
        responder.answer(1, QString::fromUtf8(c.message));
        w->pb_1->click();
    }
    const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    EXPECT_TRUE(h->getItemString(1, QStringLiteral("fds_rckdbh")).startsWith(u'R'));
    EXPECT_EQ(storedHeader(key, QStringLiteral("fds_rcklx fdb_rcbz fds_khbm fds_llr fdb_szbz")), QStringLiteral("07|0|客户甲|王五|0"));
    // No stock of the part at all: a receipt is approved all the same.
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    EXPECT_EQ(storedHeader(key, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("1|李四"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesReturnDb, TheReturnPriceIsTheReceiptPriceUntilTypedAndThePrintOutShowsIt)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '张三', 0)");
    execute("update tb_gy_xtcsb set fds_dybt = '华城物业'");
    w_rck_zltk *w = openSheet();
    ASSERT_TRUE(w);
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    h->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    h->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("KH00100001"));
    h->setItem(1, QStringLiteral("fds_llr"), QStringLiteral("00000009"));
    responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *win) {
        auto *s = dynamic_cast<w_rck_wlmlcz *>(win);
        ASSERT_TRUE(s);
        for (int r = 1; r <= s->dw_1->rowCount(); ++r)
            if (s->dw_1->getItemString(r, QStringLiteral("fds_wlbm")) == QLatin1String("00000001"))
                s->dw_1->setRow(r);
        s->pb_1->click();
    });
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_cz"), QStringLiteral("1001")));
    key(w, QString(), Qt::Key_Return);
    processEvents();
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2")));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString document = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    const QString number = h->getItemString(1, QStringLiteral("fds_rckdbh"));
    // Quantity, receipt price, return price and amount as stored, at the columns' four places.
    auto storedLine = [&] {
        QVariantList row;
        if (secondConnection()->selectInto(QStringLiteral("select fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je from tb_kcgl_rckmx where fds_rckdbm = ?"),
                                           {document}, row) != 0)
            return QStringLiteral("(none)");
        QStringList out;
        for (const QVariant &v : row)
            out << (Decimal::fromVariant(v) ? Decimal::fromVariant(v)->rescaled(4).toString() : QStringLiteral("null"));
        return out.join(u'|');
    };
    // The catalogue's plan price 12.50 in both price columns; the amount 2 × 12.50.
    EXPECT_EQ(storedLine(), QStringLiteral("2.0000|12.5000|12.5000|25.0000"));

    // Printed whole from the sheet's Print.
    auto printed = [&](int n) {
        w->pb_7->click();
        processEvents();
        auto *p = dynamic_cast<w_rck_rckddy *>(frame->activeSheet());
        if (!p)
            return QStringLiteral("(no print-out)");
        const QString file = workDir() + QStringLiteral("return%1.pdf").arg(n);
        p->dw_1->modify(QStringLiteral("DataWindow.Print.Filename='%1'").arg(file));
        p->pb_1->click();
        processEvents();
        p->pb_2->click();
        processEvents();
        QStringList out;
        for (const QString &line : pdfText(file).split(u'\n')) {
            const QString t = line.simplified();
            if (!t.isEmpty() && t != QLatin1String("\f"))
                out << t;
        }
        return out.join(u'\n');
    };
    const QString day = QDate::fromString(number.mid(1, 8), QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"));
    auto page = [&](const char *line, const char *totals) {
        return QStringList{QStringLiteral("华城物业销售退库单"),
                           QStringLiteral("单号： %1 日期： %2 仓库： 总库 客户名称： 张三").arg(number, day),
                           QStringLiteral("序号 物料编号 物料名称 规格 产地 单位 单价 数量 金额"), QString::fromUtf8(line),
                           QString::fromUtf8(totals), QStringLiteral("经办人： 李四 制单： 李四 复核：")}
            .join(u'\n')
            .normalized(QString::NormalizationForm_KC);
    };
    EXPECT_EQ(printed(1).toStdString(),
              page("1 1001 螺丝 个 12.50 2.00 25.00", "品种合计 1 数量合计 2.00 金额合计 25.00 金额大写 贰拾伍元整").toStdString());

    // A return price typed stays; the amount follows the receipt price, the print-out what was typed.
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_ckdj"), QStringLiteral("13.5")));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(storedLine(), QStringLiteral("2.0000|12.5000|13.5000|25.0000"));
    EXPECT_EQ(printed(2).toStdString(),
              page("1 1001 螺丝 个 13.50 2.00 27.00", "品种合计 1 数量合计 2.00 金额合计 27.00 金额大写 贰拾柒元整").toStdString());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
