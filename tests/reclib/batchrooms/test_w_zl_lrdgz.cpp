// The fill dialog as the batch room entry opens it: the value typed as it is (empty is empty, Close
// is null), at most the column's limit; for "套型" the suite types of the dictionary, an entry
// added in the editor coming back by its name.

#include "support/UiHarness.h"

#include "reclib/batchrooms/w_zl_lrdgz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

class FillDialogDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        ASSERT_EQ(db().execute("delete from tb_gy_xtzdwh where fds_bm = '001'"), 0);
    }
    void suiteTypes(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(db().execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values (?, '001', ?, 0, 0)",
                                   {QStringLiteral("00100%1").arg(i), QStringLiteral("%1室").arg(i)}),
                      0);
        db().commit();
    }
    // Opens the dialog as the batch entry does; what it handed back.
    QVariant run(const QString &caption, const QString &value, const QString &limit, const std::function<void(w_zl_lrdgz *)> &script)
    {
        gstru_cs cs;
        cs.s[1] = caption;
        cs.s[2] = value;
        cs.s[3] = limit;
        responder.onWindow(QStringLiteral("w_zl_lrdgz"), [&](ui::Window *w) {
            auto *d = dynamic_cast<w_zl_lrdgz *>(w);
            ASSERT_TRUE(d);
            script(d);
        });
        message().StringParm = QStringLiteral("unset");
        ui::openWindow(QStringLiteral("w_zl_lrdgz"), QVariant::fromValue(cs));
        return message().StringParm.isNull() ? QVariant() : QVariant(message().StringParm);
    }
    static QStringList offered(w_zl_lrdgz *d)
    {
        dw::DataStore *types = nullptr;
        d->dw_1->dataStore()->getChild(QStringLiteral("fds_txmc"), types);
        QStringList out;
        for (int r = 1; types && r <= types->rowCount(); ++r)
            out << types->getItemString(r, QStringLiteral("fds_sjmc")).trimmed();
        return out;
    }
};

TEST_F(FillDialogDb, TextEntryHandsBackWhatWasTypedWithinTheLimit)
{
    const struct {
        const char *caption, *limit, *typed;
        QVariant result;
    } cases[] = {
        {"建筑面积", "0", "123.5", QStringLiteral("123.5")},
        {"备注", "5", "一二三四五六七", QStringLiteral("一二三四五")},
        {"备注", "abc", "一二三四五六七", QStringLiteral("一二三四五六七")},
        {"备注", "30", "", QStringLiteral("")},
        // Only the exact caption offers the list.
        {" 套型", "50", "两房", QStringLiteral("两房")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + c.limit);
        const QVariant got = run(QString::fromUtf8(c.caption), QStringLiteral("9.5"), QString::fromLatin1(c.limit), [&](w_zl_lrdgz *d) {
            EXPECT_EQ(d->st_1->text(), QStringLiteral("请输入 ") + QString::fromUtf8(c.caption) + QStringLiteral(" 的值："));
            EXPECT_EQ(d->sle_1->text(), QStringLiteral("9.5"));
            EXPECT_TRUE(d->cb_3->isHidden());
            ASSERT_TRUE(type(d, QStringLiteral("sle_1"), QString::fromUtf8(c.typed)) || !*c.typed);
            if (!*c.typed)
                d->sle_1->clear();
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        });
        EXPECT_EQ(got, c.result);
        EXPECT_FALSE(got.toString().isNull());
    }
    EXPECT_FALSE(run(QStringLiteral("备注"), QStringLiteral("x"), QStringLiteral("30"), [](w_zl_lrdgz *d) { click(d, QStringLiteral("cb_1")); })
                     .isValid());
}

TEST_F(FillDialogDb, SuiteTypesComeFromTheDictionary)
{
    const struct {
        int entries;
        QStringList offered;
    } cases[] = {
        {0, {QString()}},
        {1, {QStringLiteral("1室")}},
        {2, {QStringLiteral("1室"), QStringLiteral("2室")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entries);
        ASSERT_EQ(db().execute("delete from tb_gy_xtzdwh where fds_bm = '001'"), 0);
        suiteTypes(c.entries);
        // OK without a choice hands back nothing.
        const QVariant got = run(QStringLiteral("套型"), QStringLiteral("旧值"), QStringLiteral("50"), [&](w_zl_lrdgz *d) {
            EXPECT_TRUE(d->sle_1->isHidden());
            EXPECT_FALSE(d->cb_3->isHidden());
            EXPECT_EQ(offered(d), c.offered);
            EXPECT_EQ(d->dw_1->rowCount(), 1);
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        });
        EXPECT_FALSE(got.isValid());
    }
}

TEST_F(FillDialogDb, AnEntryAddedInTheEditorComesBackByItsName)
{
    suiteTypes(2);
    const QVariant got = run(QStringLiteral("套型"), QString(), QStringLiteral("50"), [&](w_zl_lrdgz *d) {
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *e) {
            ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
            ASSERT_TRUE(type(e, QStringLiteral("fds_sjmc"), QStringLiteral("三室两厅")));
            responder.answer(1, QStringLiteral("保存成功!"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_3")));
            ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
        });
        EXPECT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_txmc")), QStringLiteral("三室两厅"));
        EXPECT_EQ(offered(d).size(), 3);
        EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(got, QVariant(QStringLiteral("三室两厅")));
    EXPECT_EQ(reader().selectValue("select fds_zdbm from tb_gy_xtzdwh where fds_sjmc = '三室两厅'").toString(), QStringLiteral("001003"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
}
