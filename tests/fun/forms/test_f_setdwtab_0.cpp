// Tab order and protection of every column of a DataWindow control.
#include "fun/forms/f_setdwtab_0.h"

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "support/UiHarness.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

QString layoutWithTabs(const std::vector<int> &tabs)
{
    QString table = QStringLiteral("table(");
    QString columns;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const QString name = QStringLiteral("c%1").arg(i + 1);
        table += QStringLiteral("column=(type=char(10) name=%1 dbname=\"t.%1\" )\n").arg(name);
        columns += QStringLiteral("column(name=%1 band=detail id=%2 x=%3 y=4 width=100 height=64 tabsequence=%4 )\n")
                       .arg(name)
                       .arg(i + 1)
                       .arg(10 + 110 * int(i))
                       .arg(tabs[i]);
    }
    table += QStringLiteral("retrieve=\"select * from t\" )\n");
    return QStringLiteral("datawindow(units=0 )\ndetail(height=72 )\n") + table + columns;
}

class ColumnState : public test::UiTest {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>(QStringLiteral("w_tab_test"));
        dw = new ui::DwControl(window.get());
    }
    void load(const std::vector<int> &tabs)
    {
        QString error;
        ASSERT_EQ(dw->create(layoutWithTabs(tabs), &error), 1) << error.toStdString();
    }
    QStringList tabs() const
    {
        QStringList out;
        const int n = dw->describe(QStringLiteral("DataWindow.Column.Count")).toInt();
        for (int i = 1; i <= n; ++i)
            out << dw->describe(QStringLiteral("c%1.TabSequence").arg(i));
        return out;
    }
    std::unique_ptr<ui::Window> window;
    ui::DwControl *dw = nullptr;
};

TEST_F(ColumnState, HighestAndLowestPositiveTabOrder)
{
    load({10, 0, 30, 30, 5});
    QString highest, lowest;
    f_getmaxmincolname(dw, highest, lowest);
    EXPECT_EQ(highest, QStringLiteral("c3"));
    EXPECT_EQ(lowest, QStringLiteral("c5"));
}

TEST_F(ColumnState, NoPositiveTabOrderLeavesTheNames)
{
    load({0, 0});
    QString highest = QStringLiteral("h"), lowest = QStringLiteral("l");
    f_getmaxmincolname(dw, highest, lowest);
    EXPECT_EQ(highest, QStringLiteral("h"));
    EXPECT_EQ(lowest, QStringLiteral("l"));
}

TEST_F(ColumnState, SaveClearAndRestoreGiveTheFirstTabOrders)
{
    load({10, 0, 30, 20});
    QStringList saved{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("kept")};
    f_savedwtab(dw, saved);
    EXPECT_EQ(saved, (QStringList{QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("20"),
                                  QStringLiteral("kept")}));
    f_setdwtab_0(dw);
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    f_restoredwtab(dw, saved);
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("20")}));
}

TEST_F(ColumnState, AShortListRestoresOnlyItsColumns)
{
    load({10, 20, 30});
    f_setdwtab_0(dw);
    f_restoredwtab(dw, QStringList{QStringLiteral("7")});
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(ColumnState, ProtectionOfEveryColumn)
{
    load({10, 20});
    f_setdwprotect(dw, 1);
    EXPECT_EQ(dw->describe(QStringLiteral("c1.Protect")), QStringLiteral("1"));
    EXPECT_EQ(dw->describe(QStringLiteral("c2.Protect")), QStringLiteral("1"));
    f_setdwprotect(dw, 0);
    EXPECT_EQ(dw->describe(QStringLiteral("c2.Protect")), QStringLiteral("0"));
    f_setdwprotect(nullptr, 1);
}

TEST_F(ColumnState, WithoutColumnsNothingHappens)
{
    QString highest = QStringLiteral("h"), lowest = QStringLiteral("l");
    QStringList saved{QStringLiteral("x")};
    f_setdwtab_0(dw);
    f_savedwtab(dw, saved);
    f_restoredwtab(dw, saved);
    f_getmaxmincolname(dw, highest, lowest);
    EXPECT_EQ(saved, QStringList{QStringLiteral("x")});
    EXPECT_EQ(highest, QStringLiteral("h"));
    EXPECT_EQ(lowest, QStringLiteral("l"));
}

} // namespace
