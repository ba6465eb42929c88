// A renovation application entered on a fresh sheet with the mouse, as the clerk enters it: the
// project chosen from its list opens the building, the building the room, the room the owner; each
// choice stays while the next field is clicked, and the save stores them.
#include "carelib/RenovationFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwPainter.h"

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
