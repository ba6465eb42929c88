// A renovation application entered on a fresh sheet with the mouse, as the clerk enters it: the
// project chosen from its list opens the building, the building the room, the room the owner; each
// choice stays while the next field is clicked, and the save stores them.
#include "carelib/RenovationFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwPainter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

using namespace vq;
using namespace vq::test;

namespace {

class RenovationByHandDb : public RenovationDb {};

TEST_F(RenovationByHandDb, AnApplicationIsEnteredByMouseOnASheetWithoutAny)
{
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 0);
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_add")));
    processEvents();
    dw::DataStore *ds = w->dw_2->dataStore();
    ASSERT_EQ(ds->rowCount(), 1);
    // Each choice, then what the form holds once the next field has been clicked.
    struct Step { const char *column; const char *entry; const char *stored; };
    const Step steps[] = {
        {"fds_xmbm", "花园", "001001"},
        {"fds_dlbm", "A座", "001001001"},
        {"fds_fcbm", "1-101", "001001001001"},
        {"fds_khbm", "王五", "KH00100001"},
        {"fds_dwbm", "好家装饰", "001001"},
    };
    const Step *before = nullptr;
    for (const Step &s : steps) {
        ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_2"), 1, QString::fromLatin1(s.column), QString::fromUtf8(s.entry))) << s.column;
        if (before) {
            EXPECT_EQ(ds->getItemString(1, QString::fromLatin1(before->column)), QString::fromLatin1(before->stored)) << before->column;
        }
        before = &s;
    }
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造")));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_bz")));
    for (const Step &s : steps)
        EXPECT_EQ(ds->getItemString(1, QString::fromLatin1(s.column)), QString::fromLatin1(s.stored)) << s.column;
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(stored("select fds_xmbm || '/' || fds_dlbm || '/' || fds_fcbm || '/' || fds_khbm || '/' || fds_dwbm || '/' || "
                     "fds_zzhm || '/' || fds_zxfwnr from tb_zx_zxsqb"),
              QStringLiteral("001001/001001001/001001001001/KH00100001/001001/LIC-1/厨房改造"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_eczx_by_hand.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

// Every label of the application form shows its whole text in its box.
TEST_F(RenovationByHandDb, TheFormsLabelsShowTheirWholeText)
{
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_add")));
    processEvents();
    ui::DwControl *dw = w->dw_2;
    for (const dw::DwObject &o : dw->dataStore()->layout().objects) {
        if (o.kind != u"text")
            continue;
        const QFontMetrics fm(dw->painter().objectFont(o, 1));
        const QString text = o.props.value(u"text");
        EXPECT_LE(fm.horizontalAdvance(text), dw->cellRect(1, o.name()).width()) << text.toStdString();
    }
}

} // namespace

namespace {

// The items of the drop-down's list as it opens.
QStringList listed(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// On a fresh database with no contractor yet, the clerk adds one through 装修单位's "…" while
// typing an application; the drop-down then opens with it, by the mouse and by Alt+Down, without
// the sheet closed and opened again, and the application is stored with it.
TEST_F(RenovationByHandDb, AContractorAddedThroughItsRegisterIsChosenAtOnceOnAFreshDatabase)
{
    execute("delete from tb_zx_zxdwb");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_add")));
    processEvents();
    for (const auto &[column, entry] : {std::pair{"fds_xmbm", "花园"}, {"fds_dlbm", "A座"}, {"fds_fcbm", "1-101"}, {"fds_khbm", "王五"}})
        ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_2"), 1, QString::fromLatin1(column), QString::fromUtf8(entry))) << column;
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造")));
    // The list is empty: the clerk opens the register from the field's "…".
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_dwbm")));
    auto *combo = qobject_cast<QComboBox *>(w->dw_2->editor());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 0);
    bool registered = false;
    responder.onWindow(QStringLiteral("w_zx_zxdw"), [&](ui::Window *c) {
        registered = true;
        // With none stored yet the register offers one empty row to type into.
        auto *form = control<ui::DwControl>(c, QStringLiteral("dw_2"));
        ASSERT_TRUE(form);
        ASSERT_EQ(form->rowCount(), 1);
        ASSERT_TRUE(typeInCell(c, QStringLiteral("dw_2"), 1, QStringLiteral("fds_dwmc"), QStringLiteral("宏达装饰")));
        ASSERT_TRUE(click(c, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(c, QStringLiteral("cb_4")));
    });
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 1, QStringLiteral("b_zxdw")));
    processEvents();
    ASSERT_TRUE(registered);
    EXPECT_EQ(stored("select fds_dwmc from tb_zx_zxdwb"), QStringLiteral("宏达装饰"));
    // Opened by Alt+Down in the field, then by the mouse, the list holds the new contractor.
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_dwbm")));
    combo = qobject_cast<QComboBox *>(w->dw_2->editor());
    ASSERT_TRUE(combo);
    key(w, QString(), Qt::Key_Down, Qt::AltModifier);
    processEvents();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(listed(combo), QStringList{QStringLiteral("宏达装饰")});
    combo->hidePopup();
    ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_dwbm"), QStringLiteral("宏达装饰")));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_bz")));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zxfwnr")), QStringLiteral("厨房改造"));
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(stored("select fds_fcbm || '/' || fds_khbm || '/' || fds_dwbm || '/' || fds_zxfwnr from tb_zx_zxsqb"),
              QStringLiteral("001001001001/KH00100001/001001/厨房改造"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_eczx_new_contractor.png")).isEmpty());
}

} // namespace
