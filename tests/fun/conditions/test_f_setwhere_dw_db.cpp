// The splice and the drop-down retrieve on a DataWindow control.
#include "fun/conditions/f_setwhere.h"

#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "support/UiHarness.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

const char *const roomLayout =
    "datawindow(units=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=a dbname=\"t_sw.a\" )\ncolumn=(type=char(10) name=lx dbname=\"t_sw.lx\" )\n"
    "retrieve=\"select a, lx from t_sw order by a\" )\n"
    "column(name=a band=detail id=1 x=10 y=4 width=200 height=64 tabsequence=10 )\n"
    "column(name=lx band=detail id=2 x=220 y=4 width=200 height=64 tabsequence=20 "
    "dddw.name=\"ddw_fun_test_lx\" dddw.displaycolumn=mc dddw.datacolumn=bm )\n";

const char *const kindLayout =
    "datawindow(units=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=bm dbname=\"t_lx.bm\" )\ncolumn=(type=char(20) name=mc dbname=\"t_lx.mc\" )\n"
    "retrieve=\"select bm, mc from t_lx\" )\n"
    "column(name=mc band=detail id=2 x=0 y=0 width=200 height=64 )\n";

class ControlSetwhereDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        dw::registerLayout(QStringLiteral("ddw_fun_test_lx"), QString::fromUtf8(kindLayout), Registration::Replace);
        db().execute(QStringLiteral("create table t_sw (a varchar(10), lx varchar(10), x int)"));
        db().execute(QStringLiteral("create table t_lx (bm varchar(10), mc varchar(20))"));
        for (auto [a, x] : {std::pair{"r1", 1}, {"r2", 0}, {"r3", 1}})
            db().execute(QStringLiteral("insert into t_sw (a, lx, x) values (?, 'W', ?)"), {QString::fromUtf8(a), x});
        for (auto [bm, mc] : {std::pair{"W", "水费"}, {"E", "电费"}})
            db().execute(QStringLiteral("insert into t_lx (bm, mc) values (?, ?)"),
                         {QString::fromUtf8(bm), QString::fromUtf8(mc)});
        window = std::make_unique<ui::Window>(QStringLiteral("w_setwhere_test"));
        control = new ui::DwControl(window.get());
        ASSERT_EQ(control->create(QString::fromUtf8(roomLayout)), 1);
        control->setTransObject(&db());
    }
    void TearDown() override
    {
        window.reset();
        UiDbTest::TearDown();
    }
    std::unique_ptr<ui::Window> window;
    ui::DwControl *control = nullptr;
};

TEST_F(ControlSetwhereDb, ShowsTheMatchingRowsAndKeepsItsStatement)
{
    int retrieveEnds = 0;
    control->on(QStringLiteral("retrieveend"), [&] { ++retrieveEnds; });
    const QString own = control->dataStore()->getSQLSelect();
    EXPECT_EQ(f_setwhere(control, QStringLiteral("x = ?"), QVariantList{1}), 2);
    EXPECT_EQ(control->rowCount(), 2);
    // The first row retrieved is current, as after the control's own retrieve.
    EXPECT_EQ(control->getRow(), 1);
    EXPECT_EQ(gf_setwhere(control, QStringLiteral("x = 0")), 1);
    EXPECT_EQ(control->dataStore()->getSQLSelect(), own);
    EXPECT_EQ(retrieveEnds, 2);
    EXPECT_EQ(f_setwhere(static_cast<ui::DwControl *>(nullptr), QStringLiteral("x = 1")), -1);
}

TEST_F(ControlSetwhereDb, DropDownRetrievedOverSqlca)
{
    dw::DataStore *child = nullptr;
    ASSERT_EQ(control->dataStore()->getChild(QStringLiteral("lx"), child), 1);
    child->reset();
    f_dddwretrieve(control, QStringLiteral("lx"));
    EXPECT_EQ(child->transObject(), &db());
    EXPECT_EQ(child->rowCount(), 2);
    // A column without a drop-down is left alone.
    f_dddwretrieve(control, QStringLiteral("a"));
    f_dddwretrieve(nullptr, QStringLiteral("lx"));
}

} // namespace
