// The harness drives a DataWindow's cells as the operator does: click a cell, type into it, read
// what it shows.
#include "support/UiHarness.h"

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <memory>

using namespace vq;

namespace {

const char *const grid =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "retrieve=\"select fds_mc, fdn_je from t\" )\n"
    "column(name=fds_mc band=detail id=1 x=10 y=4 width=500 height=64 tabsequence=10 )\n"
    "column(name=fdn_je band=detail id=2 x=520 y=4 width=300 height=64 format=\"#,##0.00\" tabsequence=20 )\n";

class HarnessCells : public test::UiTest {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>(QStringLiteral("w_cells"));
        window->resize(600, 300);
        dw = new ui::DwControl(window.get());
        dw->setObjectName(QStringLiteral("dw_1"));
        dw->setGeometry(0, 0, 600, 300);
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(grid), &error), 1) << error.toStdString();
        for (int r = 1; r <= 3; ++r) {
            dw->dataStore()->insertRow(0);
            dw->dataStore()->setItem(r, "fds_mc", QStringLiteral("行%1").arg(r));
            dw->dataStore()->setItem(r, "fdn_je", Decimal(r * 1000));
        }
        window->show();
        test::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<ui::Window> window;
    ui::DwControl *dw = nullptr;
};

TEST_F(HarnessCells, TypesIntoTheCellItClicksAndReadsWhatTheCellsShow)
{
    EXPECT_EQ(test::cellText(window.get(), "dw_1", 3, "fdn_je"), QStringLiteral("3,000.00"));

    ASSERT_TRUE(test::focusCell(window.get(), "dw_1", 2, "fds_mc"));
    EXPECT_EQ(dw->getRow(), 2);
    EXPECT_EQ(test::cellText(window.get(), "dw_1", 2, "fds_mc"), QStringLiteral("行2"));

    ASSERT_TRUE(test::typeInCell(window.get(), "dw_1", 3, "fdn_je", QStringLiteral("1234.5")));
    EXPECT_EQ(test::cellText(window.get(), "dw_1", 3, "fdn_je"), QStringLiteral("1234.5"));   // still being typed
    ASSERT_TRUE(test::focusCell(window.get(), "dw_1", 1, "fds_mc"));   // leaving the cell accepts the text
    EXPECT_EQ(dw->dataStore()->getItemNumber(3, "fdn_je"), Decimal::fromString(QStringLiteral("1234.5")));
    EXPECT_EQ(test::cellText(window.get(), "dw_1", 3, "fdn_je"), QStringLiteral("1,234.50"));
}

} // namespace
