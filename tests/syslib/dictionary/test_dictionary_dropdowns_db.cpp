// The fixed-type drop-downs over the dictionary entries: each offers the live entries of its one
// type; the stock modules' list offers every entry and is narrowed by its form; the acceptance
// items' list names its column.
#include "support/TestDb.h"
#include "support/UiHarness.h"

#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

class DictionaryDropDownsDb : public DbTest {
protected:
    void add(const QString &code, const QString &type, int deleted)
    {
        ASSERT_EQ(db().execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values (?, ?, ?, 0, ?)",
                               {code, type, QStringLiteral("名") + code, deleted}),
                  0)
            << db().SQLErrText.toStdString();
    }
    QStringList codes(const QString &layout, int *columns = nullptr)
    {
        QStringList out;
        dw::DataStore ds;
        ds.setDataObject(layout);
        ds.setTransObject(&db());
        EXPECT_GE(ds.retrieve(), 0) << layout.toStdString();
        for (int r = 1; r <= ds.rowCount(); ++r)
            out << ds.getItemString(r, QStringLiteral("fds_zdbm"));
        if (columns)
            *columns = ds.columnCount();
        out.sort();
        return out;
    }
};

TEST_F(DictionaryDropDownsDb, EachFixedTypeListOffersTheLiveEntriesOfItsTypeOnly)
{
    // The shipped entries aside: only what this test stores is listed.
    ASSERT_EQ(db().execute("delete from tb_gy_xtzdwh"), 0);
    struct Case { const char *layout, *type; };
    const Case cases[] = {
        {"ddw_zdxm_whcd", "008"}, {"ddw_zdxm_zj", "016"},   {"ddw_zdxm_jg", "017"},   {"ddw_zdxm_zymc", "018"},
        {"ddw_zdxm_zzmm", "019"}, {"ddw_zdxm_fkfs", "020"}, {"ddw_zdxm_yh", "021"},   {"ddw_zdxm_bmgw", "038"},
        {"ddw_bagw", "040"},      {"ddw_zdxm_zjfs", "043"}, {"ddw_zdxm_zclb", "044"}, {"ddw_zdxm_gdzj", "045"},
        {"ddw_zdxm_syqk", "046"}, {"ddw_zdxm_jhlb", "047"}, {"ddw_zdxm_fplx", "048"}, {"ddw_zdxm_zyfl", "054"},
        {"ddw_zdxm_yb", "058"},   {"ddw_zdxm_ysxm", "059"},
    };
    QStringList all;
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.type);
        add(t + QStringLiteral("002"), t, 0);
        add(t + QStringLiteral("003"), t, 1);
        all << t + QStringLiteral("002") << t + QStringLiteral("003");
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        const QString layout = QString::fromLatin1(c.layout);
        ASSERT_TRUE(dw::hasLayout(layout));
        int columns = 0;
        EXPECT_EQ(codes(layout, &columns), QStringList{QString::fromLatin1(c.type) + QStringLiteral("002")});
        EXPECT_EQ(columns, 3);
    }
    // The stock modules' list: code and name of every entry, deleted ones too.
    int columns = 0;
    all.sort();
    EXPECT_EQ(codes(QStringLiteral("ddw_sjzd"), &columns), all);
    EXPECT_EQ(columns, 2);
}

// The acceptance items' list, opened with the mouse on a field that offers it, names its column.
TEST_F(DictionaryDropDownsDb, TheAcceptanceItemsListShowsItsNamesUnderTheirHeading)
{
    ui::Window window(QStringLiteral("w_ysxm_test"));
    window.resize(400, 200);
    auto *form = new ui::DwControl(&window);
    form->setGeometry(0, 0, 400, 200);
    QString error;
    ASSERT_EQ(form->create(QStringLiteral(
                  "datawindow(units=0 processing=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=100 )\n"
                  "table(column=(type=char(30) name=fds_ysxm dbname=\"t.fds_ysxm\" ) )\n"
                  "column(name=fds_ysxm band=detail id=1 x=10 y=10 width=900 height=64 tabsequence=10 font.face=\"宋体\" "
                  "font.height=-9 dddw.name=\"ddw_zdxm_ysxm\" dddw.displaycolumn=fds_sjmc dddw.datacolumn=fds_sjmc )\n"),
                  &error),
              1)
        << error.toStdString();
    form->setTransObject(&db());
    dw::DataStore *child = nullptr;
    ASSERT_EQ(form->dataStore()->getChild(QStringLiteral("fds_ysxm"), child), 1);
    child->setTransObject(&db());
    child->retrieve();
    form->insertRow(0);
    window.show();
    QApplication::setActiveWindow(&window);
    processEvents();
    QTest::mouseClick(form->viewport(), Qt::LeftButton, {}, form->cellRect(1, QStringLiteral("fds_ysxm")).center());
    processEvents();
    auto *combo = qobject_cast<QComboBox *>(form->editor());
    ASSERT_TRUE(combo);
    auto *list = qobject_cast<QTableView *>(combo->view());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->horizontalHeader()->isHidden());
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("数据名称"));
}

} // namespace
