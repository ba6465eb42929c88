// Leaving the request page, choosing another request and starting a new one while something typed
// is unsaved: the question, and what Yes, No and Cancel each keep or drop.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwPainter.h"

#include <QFontMetrics>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

class ServicePagesDb : public ServiceDb {
protected:
    w_gz_ycfw *openTwoRequests()
    {
        addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"),
                   {QStringLiteral("001202403010101"), QStringLiteral("001202403010102")});
        addRequest(QStringLiteral("0012024030102"), 0, QStringLiteral("J-2"), {QStringLiteral("001202403010201")});
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        return w;
    }

    // Keys typed into a cell and left there, not yet accepted.
    static void keyIn(ui::DwControl *dw, int row, const QString &column, const QString &text)
    {
        dw->setFocus();
        dw->setRow(row);
        dw->setColumn(column);
        QWidget *editor = dw->editor();
        ASSERT_TRUE(editor);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
    }
};

TEST_F(ServicePagesDb, LeavingTheRequestPageAsksAndEachAnswerKeepsOrDropsWhatWasTyped)
{
    struct Case {
        const char *name;
        int answer;
        bool blankItem;      // a work item without number: the save then refuses
        int page;            // the page current afterwards
        const char *remark;  // the form's remark afterwards
        const char *stored;  // the stored remark
        int items;           // the work items listed afterwards
    };
    const Case cases[] = {
        {"cancel", 3, false, 1, "急", "", 3},
        {"yes, the save refused", 1, true, 1, "急", "", 4},
        // The work item typed stays shown, given up: nothing of it is pending any more.
        {"no", 2, false, 2, "", "", 3},
        {"yes, saved", 1, false, 2, "急", "急", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openTwoRequests();
        ASSERT_TRUE(w);
        w->cb_1->click();
        typeCell(w->dw_2, 3, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
        if (c.blankItem)
            w->cb_1->click();
        keyIn(w->dw_sq, 1, QStringLiteral("fds_bz"), QStringLiteral("急"));
        responder.answer(c.answer, QStringLiteral("数据已更改,是否存盘?"));
        if (c.blankItem)
            responder.answer(1, QStringLiteral("请输入申请编号"));
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(w->tab_1->selectedTab(), c.page);
        EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_bz")), QString::fromUtf8(c.remark));
        EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_fw_fwsqb where fds_sqbm = '0012024030101'"), QString::fromUtf8(c.stored));
        EXPECT_EQ(w->dw_2->rowCount(), c.items);
        EXPECT_EQ(responder.pending(), 0);
        if (c.answer == 2) {
            EXPECT_FALSE(w->hasPendingChanges());
            EXPECT_TRUE(w->dw_2->readOnly());
            EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_sqbm = '0012024030101'"), QStringLiteral("2"));
        }
        if (c.page == 1) {
            // What stays typed is dropped on the way out, so the next case starts afresh.
            responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
            w->tab_1->selectTab(2);
            processEvents();
        }
        // Pages 2 to 6 never ask.
        w->tab_1->selectTab(3);
        processEvents();
        EXPECT_EQ(w->tab_1->selectedTab(), 3);
        forgetOperator();
    }
}

TEST_F(ServicePagesDb, AnotherRequestOrANewOneAsksFirstWhateverHoldsTheChange)
{
    struct Case {
        const char *name;
        const char *action;   // "choose": the list's second row; "new": 增加记录
        const char *change;   // "item": a work item's amount; "dispatch": a dispatch row
        int answer;
        const char *question;
        int listRow;          // the list's current row afterwards
        const char *storedAmount;
    };
    const Case cases[] = {
        {"new, item, cancel", "new", "item", 3, "数据已更改,是否保存", 1, "20.00"},
        {"choose, item, cancel", "choose", "item", 3, "数据已更改,是否存盘?", 1, "20.00"},
        {"choose, item, no", "choose", "item", 2, "数据已更改,是否存盘?", 2, "20.00"},
        {"choose, item, yes", "choose", "item", 1, "数据已更改,是否存盘?", 2, "33.30"},
        {"new, item, yes", "new", "item", 1, "数据已更改,是否保存", 1, "33.30"},
        {"choose, dispatch, yes", "choose", "dispatch", 1, "数据已更改,是否存盘?", 2, "20.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwpgb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openTwoRequests();
        ASSERT_TRUE(w);
        const bool dispatch = QLatin1String(c.change) == QLatin1String("dispatch");
        if (dispatch) {
            w->tab_1->selectTab(2);
            processEvents();
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_pg, 1, QStringLiteral("fds_ygmc"), QStringLiteral("王"));
        } else {
            typeCell(w->dw_2, 1, QStringLiteral("fdn_je"), QStringLiteral("33.3"));
        }
        responder.answer(c.answer, QString::fromUtf8(c.question));
        if (QLatin1String(c.action) == QLatin1String("choose"))
            w->dw_1->setRow(2);
        else
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_EQ(w->dw_1->getRow(), c.listRow);
        EXPECT_EQ(stored("select fdn_je from tb_fw_fwxmb where fds_xmbm = '001202403010101'").left(5), QString::fromLatin1(c.storedAmount).left(5));
        if (dispatch) {
            EXPECT_EQ(stored("select fds_xmbm from tb_fw_fwpgb where fds_ygmc = '王'"), QStringLiteral("001202403010101"));
        }
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

} // namespace

// The request form as it stands on a new request: every label shows its whole text in its place
// and runs under no field; a date field holds a whole date.
TEST_F(ServicePagesDb, TheRequestFormsLabelsAndDatesFitTheirPlaces)
{
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ui::DwControl *form = w->dw_sq;
    ASSERT_GE(form->rowCount(), 1);
    ui::DwPainter &painter = form->painter();
    const dw::DwLayout &layout = form->dataStore()->layout();
    std::vector<std::pair<QString, QRect>> fields;
    for (const dw::DwObject &o : layout.objects)
        if (o.kind == u"column" && painter.objectVisible(o, 1))
            fields.push_back({o.name(), painter.objectRect(o, 1)});
    for (const dw::DwObject &o : layout.objects) {
        if (o.kind != u"text" || !painter.objectVisible(o, 1))
            continue;
        const QString shown = painter.displayText(o, 1);
        const QRect place = painter.objectRect(o, 1);
        const QFontMetrics metrics(painter.objectFont(o, 1));
        EXPECT_LE(metrics.horizontalAdvance(shown), place.width()) << shown.toStdString();
        for (const auto &[name, field] : fields)
            EXPECT_FALSE(place.intersects(field)) << shown.toStdString() << " runs under " << name.toStdString();
    }
    for (const dw::DwObject &o : layout.objects) {
        if (o.kind != u"column" || !o.name().startsWith(u"fdd_"))
            continue;
        const QFontMetrics metrics(painter.objectFont(o, 1));
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("2020-03-08")) + 6, painter.objectRect(o, 1).width()) << o.name().toStdString();
    }
}
