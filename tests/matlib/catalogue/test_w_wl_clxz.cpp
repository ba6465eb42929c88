// The material picker opened as its openers open it: the list of the mode, the narrowing of the
// opener and of the filter box matched as values, the one-row pick, and every way of leaving it
// without a pick answering "ggg".
#include "matlib/MaterialsFixture.h"

#include "matlib/catalogue/w_wl_clxz.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QLineEdit>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

class MaterialPickerDb : public MaterialsDb {
protected:
    void SetUp() override
    {
        MaterialsDb::SetUp();
        if (HasFatalFailure())
            return;
        addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
        addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("50%沙子"));
        addMaterial(QStringLiteral("00100003"), QStringLiteral("M03"), QStringLiteral("50号石子"));
        addMaterial(QStringLiteral("00100004"), QStringLiteral("M04"), QStringLiteral("旧漆"), 1);
        addMaterial(QStringLiteral("00200001"), QStringLiteral("M'5"), QStringLiteral("木板"));
        execute("update tb_wl_clsxb set fds_gg = '42.5', fds_xh = 'P.O', fds_dw = '吨', fdn_bzllj = 2.5, fds_zjm = 'sn' "
                "where fds_clbm = '00100001'");
        frame = loginHolding(allRights());
    }

    // Opens the picker with the mode and narrowing; `script` runs while it stands. The answer:
    // the picked structure, or the text it closed with.
    QVariant pickWith(const QString &mode, const QString &column, const QString &text,
                      const std::function<void(w_wl_clxz *)> &script)
    {
        gstru_cs parm;
        parm.s[1] = mode;
        parm.s[2] = column;
        if (!text.isNull())
            parm.values << text;
        if (script)
            responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *w) { script(dynamic_cast<w_wl_clxz *>(w)); });
        message().StringParm.clear();
        message().PowerObjectParm = QVariant();
        open(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm), frame);
        processEvents();
        if (message().PowerObjectParm.canConvert<gstru_cs>())
            return message().PowerObjectParm;
        return message().StringParm;
    }

    static QStringList listed(w_wl_clxz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->idw_tab->rowCount(); ++r)
            out << w->idw_tab->dataStore()->getItemString(r, QStringLiteral("fds_clbh"));
        return out;
    }
};

TEST_F(MaterialPickerDb, TheReceiptModeListsTheLiveCatalogueAndAnswersThePickedMaterial)
{
    ASSERT_TRUE(frame);
    const QVariant answer = pickWith(QStringLiteral("rk"), QString(), QString(), [](w_wl_clxz *w) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->idw_tab, w->dw_rk);
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        for (ui::UserObject *p : {w->tabpage_2, w->tabpage_3, w->tabpage_4, w->tabpage_5})
            EXPECT_FALSE(w->tab_1->isPageVisible(p));
        EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), "M'5,M01,M02,M03");
        EXPECT_TRUE(w->dw_rk->readOnly());
        EXPECT_TRUE(w->cb_1->isDefault());
        EXPECT_FALSE(shot(w, QStringLiteral("w_wl_clxz_rk.png")).isEmpty());
        ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_rk"), 2, QStringLiteral("fds_clmc")));
    });
    ASSERT_TRUE(answer.canConvert<gstru_cs>());
    const gstru_cs got = answer.value<gstru_cs>();
    EXPECT_EQ(QStringList({got.s.value(1), got.s.value(2), got.s.value(3), got.s.value(4), got.s.value(5)}).join(QLatin1Char('/')),
              QStringLiteral("00100001/水泥/42.5/P.O/吨"));
    EXPECT_DOUBLE_EQ(got.d.value(1), 1.25);
    EXPECT_DOUBLE_EQ(got.d.value(2), 2.5);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MaterialPickerDb, NarrowingMatchesTheTextAsAValueAndASingleRowIsPickedAtOnce)
{
    ASSERT_TRUE(frame);
    // The opener's narrowing: a column of the fixed list and a text; anything else narrows nothing.
    struct Opened { const char *what; QString column; QString text; const char *picked; const char *list; };
    const Opened opened[] = {
        {"one number", QStringLiteral("fds_clbh"), QStringLiteral("M02"), "00100002", nullptr},
        {"a quote", QStringLiteral("fds_clbh"), QStringLiteral("'"), "00200001", nullptr},
        {"a percent sign", QStringLiteral("fds_clmc"), QStringLiteral("%"), "00100002", nullptr},
        {"two names", QStringLiteral("fds_clmc"), QStringLiteral("50"), nullptr, "M02,M03"},
        {"not a listed column", QStringLiteral("1=1 or fds_clbh"), QStringLiteral("M"), nullptr, "M'5,M01,M02,M03"},
    };
    for (const Opened &c : opened) {
        SCOPED_TRACE(c.what);
        std::function<void(w_wl_clxz *)> look;
        if (c.list)
            look = [&c](w_wl_clxz *w) {
                EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), c.list);
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            };
        const QVariant answer = pickWith(QStringLiteral("rk"), c.column, c.text, look);
        if (c.picked) {
            ASSERT_TRUE(answer.canConvert<gstru_cs>());
            EXPECT_EQ(answer.value<gstru_cs>().s.value(1), QString::fromLatin1(c.picked));
        } else {
            EXPECT_EQ(answer.toString(), QStringLiteral("ggg"));
        }
    }
    // The filter box: the column chosen, the text trimmed and matched literally; blanks list all,
    // and a single row left is picked once the query has ended.
    struct Filter { const char *column; const char *text; const char *list; const char *picked; };
    const Filter filters[] = {{"材料名称", "50", "M02,M03", nullptr}, {"材料名称", "  ", "M'5,M01,M02,M03", nullptr},
                              {"材料编号", "_", "", nullptr},         {"助记码", "sn", nullptr, "00100001"},
                              {"材料编号", "'", nullptr, "00200001"}, {"材料名称", "%", nullptr, "00100002"}};
    for (const Filter &f : filters) {
        SCOPED_TRACE(f.text);
        const QVariant answer = pickWith(QStringLiteral("rk"), QString(), QString(), [&f](w_wl_clxz *w) {
            w->ddlb_1->selectItem(QString::fromUtf8(f.column));
            w->sle_1->setText(QString::fromUtf8(f.text));
            QPointer<w_wl_clxz> alive(w);
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            if (f.list) {
                EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), f.list);
                EXPECT_TRUE(w->cb_3->isDefault());
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            } else {
                EXPECT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
            }
        });
        if (f.picked) {
            ASSERT_TRUE(answer.canConvert<gstru_cs>());
            EXPECT_EQ(answer.value<gstru_cs>().s.value(1), QString::fromLatin1(f.picked));
        } else {
            EXPECT_EQ(answer.toString(), QStringLiteral("ggg"));
        }
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(MaterialPickerDb, LeavingWithoutAPickAnswersGgg)
{
    ASSERT_TRUE(frame);
    struct Case { const char *what; QString mode; std::function<void(w_wl_clxz *)> leave; const char *message; };
    const Case cases[] = {
        {"cancel", QStringLiteral("rk"), [](w_wl_clxz *w) { ASSERT_TRUE(click(w, QStringLiteral("cb_2"))); }, nullptr},
        {"Esc", QStringLiteral("rk"), [](w_wl_clxz *w) { key(w, QStringLiteral("sle_1"), Qt::Key_Escape); }, nullptr},
        {"close box", QStringLiteral("rk"), [](w_wl_clxz *w) { w->close(); }, nullptr},
        {"OK without a current row", QStringLiteral("rk"),
         [](w_wl_clxz *w) {
             w->dw_rk->reset();
             ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
             EXPECT_TRUE(w->isVisible());
             w->close();
         },
         nullptr},
        {"a mode outside the five", QStringLiteral("xx"), nullptr, "参数调用错误！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(pickWith(c.mode, QString(), QString(), c.leave).toString(), QStringLiteral("ggg"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace
