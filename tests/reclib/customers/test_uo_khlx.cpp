// The registration dialog's customer panel: three forms over one row, the form of the customer's
// kind shown with the common form's read-only state, the row written only in its caller's
// transaction, the name button's customer picker, and Enter naming the column it leaves.
#include "reclib/ZlFixture.h"

#include "reclib/customers/uo_khlx.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/uo_dw.h"

using namespace vq;
using namespace vq::test;

namespace {

class RegistrationPanelDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        customer("KH00100001", "张三", "0");
        customer("KH00100002", "张氏贸易公司", "1");
        customer("KH00100003", "张四", "0", 1);
        customer("KH00100004", "李五", "0");
        host = std::make_unique<ui::Window>(QStringLiteral("w_host"), ui::WindowType::Main);
        panel = dynamic_cast<uo_khlx *>(ui::createUserObject(QStringLiteral("uo_khlx"), host.get()));
        ASSERT_TRUE(panel);
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        ZlDb::TearDown();
    }
    void customer(const char *code, const char *name, const char *kind, int deleted = 0)
    {
        ASSERT_EQ(db().execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, ?, ?)",
                               {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(kind), deleted}),
                  0);
    }
    // The visible kind form, "jt" or "gs".
    QString shown() const
    {
        EXPECT_NE(panel->dw_jt->isVisible(), panel->dw_gs->isVisible());
        return panel->dw_jt->isVisible() ? QStringLiteral("jt") : QStringLiteral("gs");
    }
    std::unique_ptr<ui::Window> host;
    uo_khlx *panel = nullptr;
};

TEST_F(RegistrationPanelDb, ItStartsWithOneEmptyHouseholdRowSharedByItsThreeForms)
{
    EXPECT_EQ(panel->idw_kh, panel->dw_kh);
    ASSERT_EQ(panel->dw_kh->rowCount(), 1);
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khlx")), QStringLiteral("0"));
    EXPECT_EQ(shown(), QStringLiteral("jt"));
    EXPECT_EQ(panel->dw_kh->dataStore()->columnCount(), 28);
    EXPECT_EQ(panel->dw_kh->describe(QStringLiteral("fds_khmc_t.text")), QStringLiteral("客户名称"));

    // What is typed in one form is the row of the others; ue_saveAccept takes the pending edits.
    ASSERT_TRUE(typeInCell(host.get(), QStringLiteral("dw_jt"), 1, QStringLiteral("fds_zjbh"), QStringLiteral("110101")));
    panel->trigger(QStringLiteral("ue_saveAccept"));
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_zjbh")), QStringLiteral("110101"));
    panel->dw_kh->setItem(1, QStringLiteral("fds_khmc"), QStringLiteral("王六"));
    EXPECT_EQ(panel->dw_gs->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("王六"));
}

TEST_F(RegistrationPanelDb, UeRetrieveShowsTheFormOfTheCustomersKindAndAlwaysOneRow)
{
    struct Case { const char *name, *code, *form, *shownName; bool readOnly; };
    const Case cases[] = {
        {"a company", "KH00100002", "gs", "张氏贸易公司", true},
        {"a household, read-only like the common form", "KH00100001", "jt", "张三", true},
        {"no customer: the text khbm", "khbm", "jt", "", false},
        {"no customer: an empty code", "", "jt", "", false},
        {"an unknown code: any other kind, an empty row", "KH00199999", "gs", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->dw_kh->setReadOnly(c.readOnly);
        panel->trigger(QStringLiteral("ue_retrieve"), {QString::fromLatin1(c.code)});
        EXPECT_EQ(shown(), QString::fromLatin1(c.form));
        ASSERT_EQ(panel->dw_kh->rowCount(), 1);
        EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QString::fromUtf8(c.shownName));
        EXPECT_EQ((c.form[0] == 'j' ? panel->dw_jt : panel->dw_gs)->readOnly(), c.readOnly);
    }
}

TEST_F(RegistrationPanelDb, UpdatingTheFormInUseWritesTheRowInsideItsCallersTransaction)
{
    panel->idw_kh->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("KH00100005"));
    panel->idw_kh->setItem(1, QStringLiteral("fds_khmc"), QStringLiteral("赵七"));
    ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0);
    EXPECT_EQ(panel->idw_kh->update(true, false), 1);
    ASSERT_EQ(db().rollback(), 0);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_khdab where fds_khbm = 'KH00100005'").toInt(), 0);

    ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0);
    EXPECT_EQ(panel->idw_kh->update(true, false), 1);
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(rows("select fds_khmc, fds_khlx from tb_zl_khdab where fds_khbm = 'KH00100005'"), QStringList{"赵七|0"});
}

TEST_F(RegistrationPanelDb, TheNameButtonPicksALiveCustomerOfTheFormsKindOrOfAnyKindWithAll)
{
    panel->dw_kh->setItem(1, QStringLiteral("fds_khmc"), QStringLiteral("张"));
    QStringList listed;
    const auto listing = [&](ui::Window *w) {
        listed.clear();
        auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        for (int r = 1; r <= list->rowCount(); ++r)
            listed << list->getItemString(r, QStringLiteral("fds_khmc")).trimmed();
    };
    // Closed without a choice: the panel keeps what it holds.
    responder.onWindow(QStringLiteral("w_zl_khxz"), [&](ui::Window *w) {
        EXPECT_EQ(text(w, QStringLiteral("sle_1")), QStringLiteral("张"));
        listing(w);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(clickRow(host.get(), QStringLiteral("dw_kh"), 1, QStringLiteral("b_khmc")));
    EXPECT_EQ(listed, QStringList{QStringLiteral("张三")}) << "live households whose name holds the text";
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张"));
    EXPECT_EQ(panel->is_cs.dw.value(1), panel->dw_kh);

    // The dialog's panel widens the picker to every kind; the company picked is shown in its form.
    panel->on(QStringLiteral("ue_xzkh"), [this] { panel->is_cs.s[1] = QStringLiteral("all"); });
    responder.onWindow(QStringLiteral("w_zl_khxz"), [&](ui::Window *w) {
        listing(w);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_khmc")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(clickRow(host.get(), QStringLiteral("dw_kh"), 1, QStringLiteral("b_khmc")));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("张三"), QStringLiteral("张氏贸易公司")}));
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100002"));
    EXPECT_EQ(shown(), QStringLiteral("gs"));

    // A name typed in the picker finds that customer.
    responder.onWindow(QStringLiteral("w_zl_khxz"), [&](ui::Window *w) {
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("李")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        listing(w);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(clickRow(host.get(), QStringLiteral("dw_kh"), 1, QStringLiteral("b_khmc")));
    EXPECT_EQ(listed, QStringList{QStringLiteral("李五")});
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100004"));
    EXPECT_EQ(shown(), QStringLiteral("jt"));
}

TEST_F(RegistrationPanelDb, EnterInAFormNamesTheColumnItLeaves)
{
    QStringList left;
    panel->on(QStringLiteral("ue_getcol"), [&](const QVariantList &a) { left << a.value(0).toString(); });
    ASSERT_TRUE(focusCell(host.get(), QStringLiteral("dw_jt"), 1, QStringLiteral("fds_yhzh")));
    key(host.get(), QStringLiteral("dw_jt"), Qt::Key_Return);
    panel->trigger(QStringLiteral("ue_retrieve"), {QStringLiteral("KH00100002")});
    ASSERT_TRUE(focusCell(host.get(), QStringLiteral("dw_gs"), 1, QStringLiteral("fds_bz")));
    key(host.get(), QStringLiteral("dw_gs"), Qt::Key_Return);
    EXPECT_EQ(left, (QStringList{QStringLiteral("fds_yhzh"), QStringLiteral("fds_bz")}));
}

} // namespace
