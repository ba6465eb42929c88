// The detail-text dialog opened by name on the follow-up form's remark: display only or editable by
// d[2], the text written back as the operator's edit, empty text for a null, and a text wider than
// the column refused with the dialog kept open.
#include "carelib/ServiceFixture.h"

#include "carelib/services/w_zlwd_tsyd.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRequest = QStringLiteral("0012024030101");
const QString kCaption = QStringLiteral("回访备注详细信息");

class DetailTextDb : public ServiceDb {
protected:
    // The follow-up page of a stored request, edit mode on; the remark as given.
    w_gz_ycfw *openFollowUp(const QVariant &remark)
    {
        addRequest(kRequest, 0, QStringLiteral("J-1"), {kRequest + QStringLiteral("01")});
        execute("update tb_fw_fwsqb set fds_hfbz = ?, fds_hfr = '李四', fdd_hfsj = ?, fds_hfxs = '电话'",
                {remark, QDateTime(QDate(2024, 3, 9), QTime(0, 0))});
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->dw_1->setRow(1);
        processEvents();
        w->tab_1->selectTab(6);
        processEvents();
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        return w;
    }

    // The dialog over dw_hf's remark with the numbers `d`; `script` runs while it stands.
    void openDialog(w_gz_ycfw *w, const QList<double> &d, const std::function<void(w_zlwd_tsyd *)> &script)
    {
        gstru_cs parm;
        parm.dw[1] = w->dw_hf;
        parm.s[1] = QStringLiteral("fds_hfbz");
        parm.s[2] = kCaption;
        for (int i = 0; i < d.size(); ++i)
            parm.d[i + 1] = d[i];
        responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *dialog) { script(dynamic_cast<w_zlwd_tsyd *>(dialog)); });
        open(QStringLiteral("w_zlwd_tsyd"), QVariant::fromValue(parm), w);
        processEvents();
    }
};

TEST_F(DetailTextDb, TheSecondNumberMakesTheTextDisplayOnlyByItsWholePart)
{
    struct Case { const char *name; QList<double> d; bool displayOnly; };
    const Case cases[] = {{"absent", {}, false}, {"one entry only", {1}, false}, {"0", {1, 0}, false},
                          {"0.6", {0, 0.6}, false}, {"1", {0, 1}, true},          {"-1", {0, -1}, true}};
    w_gz_ycfw *w = openFollowUp(QStringLiteral("原有备注"));
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openDialog(w, c.d, [&](w_zlwd_tsyd *dialog) {
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->title(), kCaption);
            EXPECT_EQ(dialog->tabpage_1->text(), kCaption);
            EXPECT_EQ(dialog->mle_1->text(), QStringLiteral("原有备注"));
            EXPECT_EQ(dialog->mle_1->isReadOnly(), c.displayOnly);
            EXPECT_EQ(dialog->cb_1->isEnabled(), !c.displayOnly);
            if (QLatin1String(c.name) == QLatin1String("1")) {
                EXPECT_FALSE(shot(dialog, QStringLiteral("w_zlwd_tsyd.png")).isEmpty());
            }
            EXPECT_TRUE(click(dialog, QStringLiteral("cb_2")));
        });
    }
    // Closing wrote nothing and counted as no edit.
    EXPECT_EQ(w->dw_hf->getItemString(1, QStringLiteral("fds_hfbz")), QStringLiteral("原有备注"));
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DetailTextDb, OkWritesTheTextBackAsAnEditAndTheFollowUpSaveStoresIt)
{
    struct Case {
        const char *name;
        QVariant before;
        std::function<void(w_zlwd_tsyd *)> edit;
        const char *stored;   // null: the column stays null
    };
    const Case cases[] = {
        {"unchanged", QStringLiteral("原有备注"), [](w_zlwd_tsyd *) {}, "原有备注"},
        {"a null left empty", QVariant(), [](w_zlwd_tsyd *) {}, ""},
        {"two lines typed", QVariant(), [](w_zlwd_tsyd *d) { d->mle_1->setText(QStringLiteral("第一行\n第二行")); }, "第一行\n第二行"},
        {"closed after typing", QStringLiteral("原有备注"), nullptr, "原有备注"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openFollowUp(c.before);
        ASSERT_TRUE(w);
        ASSERT_FALSE(item(w, "m_operation_save")->enabled());
        openDialog(w, {0, 0}, [&](w_zlwd_tsyd *dialog) {
            ASSERT_TRUE(dialog);
            if (c.edit) {
                c.edit(dialog);
                EXPECT_TRUE(click(dialog, QStringLiteral("cb_1")));
            } else {
                dialog->mle_1->setText(QStringLiteral("不要的"));
                closeByFrame(dialog);
            }
        });
        // OK counts as the operator's edit, even when the text is unchanged.
        EXPECT_EQ(item(w, "m_operation_save")->enabled(), bool(c.edit));
        if (c.edit) {
            message().DoubleParm = -1;
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
            EXPECT_EQ(int(message().DoubleParm), 0);
        }
        const QVariant got = reader().selectValue(QStringLiteral("select fds_hfbz from tb_fw_fwsqb where fds_sqbm = ?"), {kRequest});
        EXPECT_FALSE(got.isNull());
        EXPECT_EQ(got.toString().trimmed(), QString::fromUtf8(c.stored));
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(DetailTextDb, ATextWiderThanTheColumnIsRefusedAndKept)
{
    w_gz_ycfw *w = openFollowUp(QVariant());
    ASSERT_TRUE(w);
    // 35 Chinese characters fill the 70 bytes of the column; one letter more does not fit.
    const QString full = QString(35, QChar(0x5b57));
    openDialog(w, {}, [&](w_zlwd_tsyd *dialog) {
        ASSERT_TRUE(dialog);
        QPointer<w_zlwd_tsyd> alive(dialog);
        dialog->mle_1->setText(full + QStringLiteral("a"));
        responder.answer(1, QStringLiteral("内容不能超过70个字节！"));
        EXPECT_TRUE(click(dialog, QStringLiteral("cb_1")));
        ASSERT_TRUE(alive && alive->isVisible());
        EXPECT_EQ(dialog->mle_1->text(), full + QStringLiteral("a"));
        EXPECT_TRUE(w->dw_hf->dataStore()->isItemNull(1, QStringLiteral("fds_hfbz")));
        dialog->mle_1->setText(full);
        EXPECT_TRUE(click(dialog, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(w->dw_hf->getItemString(1, QStringLiteral("fds_hfbz")), full);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_hfbz from tb_fw_fwsqb where fds_sqbm = ?", {kRequest}).trimmed(), full);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
