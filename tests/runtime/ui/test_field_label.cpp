// A field is named in messages by the heading the operator sees beside or above it: its
// "<name>_t", else a grid's header text over the column, else a form's text to its left on the
// same line, else the column's own name. Shipped layouts whose fields have no heading of their
// own name are read as they are.
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwEdit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vq;

namespace {

QString shipped(const char *path)
{
    QFile f(QStringLiteral(VQ_SOURCE_DIR "/src/") + QString::fromLatin1(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(f.readAll());
}

const char *const gridText =
    "datawindow(units=0 processing=1 )\nheader(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=char(10) name=fds_bz dbname=\"t.fds_bz\" )\n"
    "retrieve=\"select fds_bm, fdn_je, fds_bz from t\" )\n"
    "text(name=t_1 band=header x=0 y=0 width=300 height=60 text=\"编码\" )\n"
    "text(name=t_2 band=header x=310 y=0 width=400 height=60 text=\"金~r~n额\" )\n"
    "column(name=fds_bm band=detail id=1 x=0 y=0 width=300 height=64 )\n"
    "column(name=fdn_je band=detail id=2 x=320 y=0 width=380 height=64 )\n"
    "column(name=fds_bz band=detail id=3 x=720 y=0 width=300 height=64 )\n";

} // namespace

TEST(FieldLabel, IsTheHeadingTheOperatorSees)
{
    struct Case {
        const char *layout;   // a shipped layout's path, or null for the grid above
        const char *column, *label;
    };
    const Case cases[] = {
        {"reclib/rooms/d_zl_fcwh.dw", "fdn_jzmj", "建筑面积"},          // its own heading
        {"reclib/rooms/d_zl_fcwh.dw", "fds_hxmc", "户型"},              // the heading to its left
        {"reclib/rooms/d_zl_fcwh.dw", "fds_txmc", "套型"},
        {"finlib/balances/d_cw_fycshlr.dw", "fdd_sfrq", "日期"},        // its colon dropped
        {"finlib/balances/d_cw_fycshlr.dw", "fds_zhbm", "客户名称"},
        {"finlib/balances/d_cw_fycshlr.dw", "fdn_fkje", "小写金额"},
        {"finlib/fees/d_cw_sfbz_free.dw", "fdn_ysrq", "收费截止日期"},  // past the field beside it
        {nullptr, "fds_bm", "编码"},                                    // a grid's header over it
        {nullptr, "fdn_je", "金额"},
        {nullptr, "fds_bz", "fds_bz"},                                  // nothing above it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.layout ? c.layout : "grid") + " " + c.column);
        dw::DataStore s;
        ASSERT_EQ(s.create(c.layout ? shipped(c.layout) : QString::fromUtf8(gridText)), 1);
        EXPECT_EQ(ui::fieldLabel(s, QString::fromLatin1(c.column)), QString::fromUtf8(c.label));
    }
}
