// The room-status chart from "租赁管理 → 租赁图文查询": the project and building lists, the grid
// generated for a building (sizes, headings, floors, units, rooms, the large-grid question), the
// chart kept in the drawings table and loaded again, the redraw, and the states' marks and shares.

#include "rentlib/RefDataFixture.h"
#include "support/PdfText.h"
#include "support/DeclaredSaves.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "rentlib/chart/w_xs_twzx.h"
#include "rentlib/common/u_color_selection.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Menu.h"
#include "runtime/core/Message.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QMouseEvent>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

struct Room {
    QString code;
    QString building;
    QVariant type;
    QVariant unit;
    QVariant floor;
    QVariant number;
    QVariant rent;
    QVariant state = QStringLiteral("0");
    int deleted = 0;
};

} // namespace

class ChartDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        addSuperUser(QStringLiteral("S1"));
        project(QStringLiteral("001001"), QStringLiteral("花园"), true);
        building(QStringLiteral("001001001"), QStringLiteral("001001"), QStringLiteral("A座"));
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001002', '商铺', 0)");
    }

    void project(const QString &code, const QString &name, bool granted, int deleted = 0)
    {
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values (?, ?, ?, '', ?, '001')",
                {code, code.right(3), name, deleted});
        if (granted)
            execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, '00000000', '001', ?)",
                    {QStringLiteral("00000000") + code, code});
    }
    void building(const QString &code, const QString &project, const QString &name, int deleted = 0)
    {
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?, '001')",
                {code, project, code.right(3), name, deleted});
    }
    void room(const Room &r)
    {
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_dyhm, fds_fclc, fds_fchm, "
                "fdn_zjzj, fds_fczt, fdb_scbs) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {r.code, r.number.isNull() ? QVariant(r.code) : r.number, r.building.left(6), r.building, r.type, r.unit,
                 r.floor, r.number, r.rent, r.state, r.deleted});
    }
    // Rooms on floors 1..floors of one type and unit, `positions` room numbers, one room each.
    void rooms(const QString &building, int floors, int positions, const QString &type = QStringLiteral("001001"))
    {
        ASSERT_EQ(db().begin(), 0);
        for (int i = 0; i < std::max(floors, positions); ++i) {
            const QString n = QStringLiteral("%1").arg(i % positions + 1, 2, 10, QLatin1Char('0'));
            const QString code = building.right(3) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + type.right(1);
            ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_dyhm, fds_fclc, "
                                   "fds_fchm, fdn_zjzj, fds_fczt, fdb_scbs) values (?, ?, ?, ?, ?, '', ?, ?, 100, '0', 0)",
                                   {code, n, building.left(6), building, type, QString::number(i % floors + 1), n}),
                      0);
        }
        db().commit();
    }

    w_xs_twzx *openChart()
    {
        ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        m_frame = frame;
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_租赁图文查询")));
        auto *w = dynamic_cast<w_xs_twzx *>(ui::findOpenWindow(QStringLiteral("w_xs_twzx")));
        EXPECT_TRUE(w);
        processEvents();
        return w;
    }
    static bool choose(ui::DropDownListBox *list, const QString &code)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (w_xs_twzx::listCode(list->itemText(i)) == code) {
                list->setCurrentIndex(i);
                Q_EMIT list->activated(i);
                processEvents();
                return true;
            }
        }
        ADD_FAILURE() << "no entry " << code.toStdString();
        return false;
    }
    static QStringList items(ui::DropDownListBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    static QString cell(w_xs_twzx *w, int c, int r) { return w->dw_1->describe(QStringLiteral("col%1t%2_t.text").arg(c).arg(r)); }
    static bool printing(w_xs_twzx *w) { return w->im_work->find(QStringLiteral("m_cs"))->enabled(); }

    // The building's kept charts as "code|kind|owner|name|operator|point|source", read afresh.
    QStringList stored(const QString &building)
    {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open("select fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fds_czybm, fds_ywdbm, fdb_scbs, fdi_tznr from tb_zl_tzglb "
                             "where fds_lxbm = ? order by fds_tzbm",
                             {building});
        while (c && c->fetch() == 0) {
            QStringList f;
            for (int i = 0; i < 7; ++i)
                f << c->value(i).toString();
            f << text::fromCp936(c->value(7).toByteArray());
            out << f.join(u'|');
        }
        return out;
    }
    ui::Frame *m_frame = nullptr;
    QString prefix() { return gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd")); }
};

TEST_F(ChartDb, ListsTheGrantedProjectsWithLiveRoomsAndTheirBuildings)
{
    project(QStringLiteral("001002"), QStringLiteral("旧区"), true);                 // only a deleted room
    project(QStringLiteral("001003"), QStringLiteral("别人"), false);                // not granted
    project(QStringLiteral("001004"), QStringLiteral("撤销"), true, 1);              // master row deleted
    project(QStringLiteral("001005"), QStringLiteral("东 区 二"), true);             // blanks in the name
    building(QStringLiteral("001001002"), QStringLiteral("001001"), QStringLiteral("B 座"), 1);
    const QString live = QStringLiteral("001001");
    room({"1", "001001001", live, "", "1", "01", 100});
    room({"2", "001001002", live, "", "1", "01", 100});
    room({"3", "001001009", live, "", "1", "01", 100});   // a building tb_zl_dlb does not hold
    room({"4", "001002001", live, "", "1", "01", 100, "0", 1});
    room({"5", "001003001", live, "", "1", "01", 100});
    room({"6", "001004001", live, "", "1", "01", 100});
    room({"7", "001005001", live, "", "1", "01", 0});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    const QString gap(80, QLatin1Char(' '));
    EXPECT_EQ(items(w->ddlb_3), (QStringList{"花园" + gap + "001001", gap + "001004", "东 区 二" + gap + "001005"}));
    EXPECT_FALSE(printing(w));
    EXPECT_EQ(w->ddlb_2->count(), 0);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    EXPECT_EQ(items(w->ddlb_2), (QStringList{"A座" + gap + "001001001", gap + "001001002"}));
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001005")));
    EXPECT_EQ(items(w->ddlb_2), QStringList());
}

namespace {

struct Expect {
    int col, row;
    QString text;
};

struct GenerationCase {
    const char *what;
    std::function<void(ChartDb *, const QString &)> rooms;
    int question;          // 0: no question; 1 Yes, 2 No
    int rows, cols;        // -1: no chart
    std::vector<Expect> cells;
    std::vector<std::pair<int, int>> tagged = {};   // unit cells tagged "1"
    std::vector<std::pair<int, int>> widths = {};   // (col, row) -> width in the next list
    std::vector<int> widthValues = {};
};

} // namespace

class ChartGenerationDb : public ChartDb {
public:
    using ChartDb::room;
    using ChartDb::rooms;
};

TEST_F(ChartGenerationDb, SizesHeadsAndPlacesEachBuilding)
{
    const QString h = QStringLiteral("001001");   // the first property type
    const QString s = QStringLiteral("001002");
    auto one = [](const QString &t, const QVariant &unit, const QVariant &floor, const QVariant &number, const QVariant &rent = 100) {
        return std::tuple{t, unit, floor, number, rent};
    };
    using R = std::tuple<QString, QVariant, QVariant, QVariant, QVariant>;
    auto put = [](std::vector<R> list) {
        return [list](ChartDb *db, const QString &b) {
            int i = 0;
            for (const auto &[t, unit, floor, number, rent] : list)
                static_cast<ChartGenerationDb *>(db)->room({b + QString::number(i++), b, t, unit, floor, number, rent});
        };
    };
    auto grid = [](int floors, int positions) {
        return [floors, positions](ChartDb *db, const QString &b) { static_cast<ChartGenerationDb *>(db)->rooms(b, floors, positions); };
    };
    const std::vector<GenerationCase> cases = {
        {"one type, floors 3 2 1, no units", put({one(h, "", "3", "01"), one(h, "", "2", "02"), one(h, "", "1", "01")}), 0, 6, 4,
         {{1, 1, "大楼名称"}, {3, 1, "花园  B0"}, {1, 2, "单元"}, {1, 3, "楼层"}, {2, 3, "房号"}, {3, 3, "01"}, {4, 3, "02"},
          {1, 4, "3"}, {1, 5, "2"}, {1, 6, "1"}, {3, 4, "@0[01]"}, {4, 5, "@1[02]"}, {3, 6, "@2[01]"}, {4, 4, "Col4T4:"}},
         {{3, 2}, {4, 2}}, {{1, 1}, {3, 1}, {1, 4}}, {440, 440, 440}},
        {"999 cells ask nothing", grid(24, 35), 0, 27, 37, {}},
        {"1000 cells, No", grid(22, 38), 2, -1, -1, {}},
        {"Yes with 40 rows", grid(37, 26), 1, 40, 25, {}},
        {"Yes with 300 rows", grid(297, 2), 1, 300, 3, {{1, 300, "1"}}},
        {"Yes with 1001 rows", grid(998, 1), 1, 1001, 0, {}},
        {"types of 5 and 2 floors", [](ChartDb *db, const QString &b) {
             auto *g = static_cast<ChartGenerationDb *>(db);
             g->rooms(b, 5, 4, QStringLiteral("001001"));
             g->rooms(b, 2, 3, QStringLiteral("001002"));
         }, 0, 13, 6,
         {{1, 9, "物业类型：商铺"}, {1, 10, "单元"}, {1, 11, "楼层"}, {2, 11, "房号"}, {1, 12, "2"}, {1, 13, "1"}, {5, 11, "03"}},
         {{3, 10}}, {{1, 9}, {1, 10}, {3, 1}}, {910, 450, 880}},
        {"floors 2, 10, 12 by their keys", put({one(h, "", "2", "01"), one(h, "", "10", "01"), one(h, "", "12", "01")}), 0, 6, 3,
         {{1, 4, "12"}, {1, 5, "10"}, {1, 6, "2"}}},
        {"an empty floor without 1 above", put({one(h, "", "2", "01"), one(h, "", "", "01")}), 0, 5, 3,
         {{1, 4, "2"}, {1, 5, "1"}, {3, 5, "@1[01]"}}},
        {"empty and null floors under 1", put({one(h, "", "1", "01"), one(h, "", "", "02"), one(h, "", QVariant(), "03")}), 0, 5, 5,
         {{1, 4, "1"}, {1, 5, ""}, {4, 4, "@1[02]"}, {5, 4, "@2[03]"}}},
        {"named and unnamed units", put({one(h, "A", "1", "01"), one(h, "A", "1", "02"), one(h, "A", "1", "03"), one(h, "", "1", "01")}),
         0, 4, 6, {{4, 2, "A"}, {3, 3, "01"}, {4, 3, "01"}, {6, 3, "03"}, {3, 4, "@3[01]"}, {6, 4, "@2[03]"}, {5, 2, "Col5T2:"}},
         {{3, 2}}, {{4, 2}}, {660}},
        {"rent 0 leaves its room out", put({one(h, "", "1", "01"), one(h, "", "1", "02", 0)}), 0, 4, 4,
         {{3, 3, "01"}, {4, 3, "Col4T3:"}, {4, 4, "Col4T4:"}}},
        {"a quote in a unit", put({one(h, "A'B", "1", "01")}), 0, 4, 3, {{3, 2, "A'B"}, {3, 4, "@0[01]"}}},
        // A type whose rooms pay no rent is sized but gets no block; a deleted room's type neither.
        {"a type without rent and a deleted room's", [](ChartDb *db, const QString &b) {
             auto *g = static_cast<ChartGenerationDb *>(db);
             g->room({b + QStringLiteral("0"), b, QStringLiteral("001001"), "", "1", "01", 100});
             g->room({b + QStringLiteral("1"), b, QStringLiteral("001002"), "", "2", "01", 0});
             g->room({b + QStringLiteral("2"), b, QStringLiteral("001003"), "", "3", "01", 100, QStringLiteral("0"), 1});
         }, 0, 8, 3, {{3, 3, "01"}, {1, 4, "1"}, {3, 4, "@0[01]"}}},
    };
    int n = 0;
    for (const GenerationCase &c : cases) {
        const QString b = QStringLiteral("0010011%1").arg(n, 2, 10, QLatin1Char('0'));
        building(b, QStringLiteral("001001"), QStringLiteral("B%1").arg(n++));
        c.rooms(this, b);
    }
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    n = 0;
    for (const GenerationCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString b = QStringLiteral("0010011%1").arg(n++, 2, 10, QLatin1Char('0'));
        if (c.question)
            responder.answer(c.question, QStringLiteral("该楼房间过多"));
        ASSERT_TRUE(choose(w->ddlb_2, b));
        EXPECT_EQ(responder.messages().size(), c.question ? 1 : 0);
        if (c.question) {
            EXPECT_EQ(responder.messages().value(0).buttons, ui::Buttons::YesNo);
        }
        responder.clear();
        if (c.rows < 0) {
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.column.count")), QStringLiteral("0"));
            EXPECT_FALSE(printing(w));
            EXPECT_EQ(stored(b), QStringList());
            continue;
        }
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("currow.text")), QString::number(c.rows));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("curcol.text")), QString::number(c.cols));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.column.count")), QString::number(1 + c.rows * c.cols));
        EXPECT_TRUE(printing(w));
        for (const Expect &e : c.cells) {
            QString want = e.text;
            want.replace(QLatin1Char('@'), b);
            EXPECT_EQ(cell(w, e.col, e.row), want) << e.col << "T" << e.row;
        }
        for (const auto &[col, row] : c.tagged)
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("col%1t%2_t.tag").arg(col).arg(row)), QStringLiteral("1")) << col << "T" << row;
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("col%1t%2.width").arg(c.widths[i].first).arg(c.widths[i].second)),
                      QString::number(c.widthValues[i]));
        EXPECT_EQ(stored(b).size(), 1);
    }
}

TEST_F(ChartDb, TheSmallestGridHasItsIdsAndGeometry)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    room({"R2", "001001001", "001001", "", "1", "02", 100});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    const QStringList props{"id", "x", "y", "width", "height", "border", "alignment"};
    QStringList got;
    for (const QString &p : props)
        got << w->dw_1->describe(QStringLiteral("col4T4.") + p);
    // A cell is 220 wide and at least 100 high: as high as its two lines need (measured below).
    const int h = w->dw_1->describe(QStringLiteral("col4T4.height")).toInt();
    EXPECT_GE(h, 100);
    const QString y = QString::number(3 * h + 50);
    EXPECT_EQ(got, (QStringList{"17", "710", y, "220", QString::number(h), "2", "2"}));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("#17.name")).toLower(), QStringLiteral("col4t4"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col4T4_t.x")) + "," + w->dw_1->describe(QStringLiteral("col4T4_t.y")),
              QStringLiteral("710,") + y);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.detail.height")), QString::number(4 * h + 70));

    // As drawn: the cell's two lines (nothing, then the square) wrapped in the cell's font fit inside
    // its box, and the square's ink lies within the box's edges.
    processEvents();
    const QRect cell = w->dw_1->cellRect(1, QStringLiteral("col4t4"));
    ASSERT_TRUE(cell.isValid());
    const dw::DwObject *o = w->dw_1->dataStore()->layout().findObject(u"col4t4");
    ASSERT_TRUE(o);
    const QFontMetrics fm(w->dw_1->painter().objectFont(*o, 1));
    const QString shown = w->dw_1->getItemString(1, QStringLiteral("col4t4")).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ASSERT_EQ(shown.count(u'\n'), 1);
    const QRect lines = fm.boundingRect(QRect(0, 0, cell.width() - 2, 10000), Qt::AlignTop | Qt::TextWordWrap, shown);
    EXPECT_LE(lines.height(), cell.height() - 2) << "two lines of " << fm.lineSpacing() << " px in a cell of " << cell.height();
    const QImage shot = w->dw_1->viewport()->grab().toImage();
    const QRect inside = cell.adjusted(1, 1, -1, -1);
    int inkTop = -1, inkBottom = -1;
    for (int py = inside.top(); py <= inside.bottom(); ++py)
        for (int px = inside.left(); px <= inside.right(); ++px)
            if (shot.pixelColor(px, py) != QColor(Qt::white)) {
                if (inkTop < 0)
                    inkTop = py;
                inkBottom = py;
                break;
            }
    EXPECT_GT(inkTop, inside.top() + fm.lineSpacing() / 2) << "the square stands on the second line";
    EXPECT_LT(inkBottom, inside.bottom()) << "the square's foot is inside the box";
}

TEST_F(ChartDb, AChartKeptWithLowerCellsShowsThemAsHighAsTheirLinesNeed)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    room({"R2", "001001001", "001001", "", "2", "01", 100});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    const int h = w->dw_1->describe(QStringLiteral("col1T1.height")).toInt();
    ASSERT_GT(h, 100);
    const dw::DwLayout made = w->dw_1->dataStore()->layout();
    // The same chart as it was kept when a cell was 100 high: every row of the grid 100 high.
    dw::DwLayout low = made;
    low.data.clear();
    for (dw::DwObject &o : low.objects) {
        const int y = o.props.number(u"y"), height = o.props.number(u"height");
        if (o.props.value(u"band") != u"detail" || y < 50 || (y - 50) % h != 0 || height % h != 0)
            continue;
        o.props.set(QStringLiteral("y"), QString::number(50 + (y - 50) / h * 100));
        o.props.set(QStringLiteral("height"), QString::number(height / h * 100));
    }
    const int rows = (made.detail.number(u"height") - 70) / h;
    low.detail.set(QStringLiteral("height"), QString::number(rows * 100 + 70));
    execute("update tb_zl_tzglb set fdi_tznr = ? where fds_lxbm = '001001001'", {text::toCp936(dw::printSyntax(low))});
    w->close();
    processEvents();

    // Shown again: on rows as high as before the chart was kept low, the same places as generated.
    w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    for (const char *o : {"col1T1", "col3T4", "col3T5", "col3T5_t", "col1T4"})
        for (const char *p : {"x", "y", "width", "height"}) {
            const QString property = QString::fromLatin1(o) + u'.' + QLatin1String(p);
            const QString generated = made.findObject(QString::fromLatin1(o))->props.value(QString::fromLatin1(p));
            EXPECT_EQ(w->dw_1->describe(property), generated) << property.toStdString();
        }
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.detail.height")), made.detail.value(u"height"));
}

TEST_F(ChartDb, KeepsTheGeneratedChartAndLoadsItNextTime)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    room({"R2", "001001001", "001001", "", "1", "02", 100, "3"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    // Another drawing of the day under the same prefix comes first.
    execute("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fdb_scbs) values (?, '房间', 'X', 'X', 0)",
            {prefix() + QStringLiteral("0001")});
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    QStringList rows = stored(QStringLiteral("001001001"));
    ASSERT_EQ(rows.size(), 1);
    const QStringList f = rows[0].split(u'|');
    EXPECT_EQ(f.mid(0, 7), (QStringList{prefix() + "0002", "图文咨询", "001001001", "001001001", gs_czybm, gs_ywdbm, "0"}));
    // The layout as shown, without the row the cells show.
    const std::optional<dw::DwLayout> kept = dw::parseSyntax(f.mid(7).join(u'|'));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->objects == w->dw_1->dataStore()->layout().objects);
    EXPECT_TRUE(kept->data.empty());

    // Loaded the next time, with the states read afresh: nothing generated or stored.
    execute("update tb_zl_fczlb set fds_fczt = '3' where fds_fcbm = 'R1'");
    execute("update tb_zl_fczlb set fds_fjh = 'changed' where fds_fcbm = 'R1'");
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    EXPECT_EQ(stored(QStringLiteral("001001001")), rows);
    EXPECT_EQ(cell(w, 3, 4), QStringLiteral("R1[01]"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t4.color")), QStringLiteral("255"));
    EXPECT_EQ(w->st_yz->text(), QStringLiteral("100%"));
    EXPECT_TRUE(printing(w));

    // The redraw throws away every kept chart of the building and keeps a new one.
    execute("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fdb_scbs) values (?, '图文咨询', '001001001', 'x', 0)",
            {prefix() + QStringLiteral("0003")});
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    rows = stored(QStringLiteral("001001001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(prefix() + QStringLiteral("0002|")));
    EXPECT_EQ(cell(w, 3, 4), QStringLiteral("R1[changed]"));
}

TEST_F(ChartDb, AnEventWaitingAsTheBuildingIsChosenComesInOnlyOnceItsChartIsKept)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    // A click or a timer due while the chart is generated: handled after the choice, not inside it.
    qsizetype keptThen = -1;
    QTimer::singleShot(0, w, [&] { keptThen = stored(QStringLiteral("001001001")).size(); });
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    EXPECT_EQ(keptThen, 1);
}

TEST_F(ChartDb, BuildingsOfOneSizeInTurnKeepEachItsOwnChart)
{
    // Two buildings of the same grid, unlike in their units, floors, numbers and all states but
    // the first room's, and a third of another size: each chart generated after another is the
    // chart generated after the third.
    building(QStringLiteral("001001002"), QStringLiteral("001001"), QStringLiteral("B座"));
    building(QStringLiteral("001001003"), QStringLiteral("001001"), QStringLiteral("C座"));
    room({"A1", "001001001", "001001", "A", "1", "01", 100});
    room({"A2", "001001001", "001001", "A", "1", "02", 100, "3"});
    room({"A3", "001001001", "001001", "A", "1", "03", 100});
    room({"B1", "001001002", "001001", "", "2", "05", 100});
    room({"B2", "001001002", "001001", "", "2", "06", 0});
    room({"B3", "001001002", "001001", "", "2", "07", 100, "2"});
    room({"C1", "001001003", "001001", "", "1", "01", 100});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    const auto generate = [&](const QString &b) {
        execute("delete from tb_zl_tzglb");
        if (!choose(w->ddlb_2, b))
            return QString();
        const QStringList rows = stored(b);
        return rows.size() == 1 ? rows[0].section(u'|', 7) : QString();
    };
    const QString a = generate(QStringLiteral("001001001"));
    const QString b = generate(QStringLiteral("001001002"));
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.column.count")), QStringLiteral("21"));
    EXPECT_EQ(cell(w, 3, 2), QStringLiteral("Col3T2:"));
    EXPECT_EQ(cell(w, 3, 4), QStringLiteral("B1[05]"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t4.color")), QString::number(w->st_kz->backColor()));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col4t4.color")), QString::number(w->st_ld->backColor()));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col4t4.background.mode")), QStringLiteral("0"));
    EXPECT_EQ(generate(QStringLiteral("001001001")), a);
    ASSERT_FALSE(generate(QStringLiteral("001001003")).isEmpty());
    EXPECT_EQ(generate(QStringLiteral("001001002")), b);
    EXPECT_EQ(generate(QStringLiteral("001001001")), a);
    EXPECT_EQ(cell(w, 3, 2), QStringLiteral("A"));
    EXPECT_EQ(w->st_total->text(), QStringLiteral("共3套"));
}

TEST_F(ChartDb, AChoiceReadsTheChartIntoThePainterOnlyWhenEmptiedAndWhenFilled)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    room({"R2", "001001001", "001001", "", "2", "01", 100, "3"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    // Generated and kept the first time, loaded the second: the cells are filled before the chart
    // goes into the control, which then reads it once.
    for (const int pass : {1, 2}) {
        const quint64 before = w->dw_1->painter().fullCompiles();
        ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
        EXPECT_EQ(w->dw_1->painter().fullCompiles() - before, 2u) << "choice " << pass;
        EXPECT_EQ(stored(QStringLiteral("001001001")).size(), 1) << "choice " << pass;
        EXPECT_EQ(cell(w, 3, 4), QStringLiteral("R2[01]")) << "choice " << pass;
        EXPECT_EQ(w->st_total->text(), QStringLiteral("共2套")) << "choice " << pass;
    }
}

TEST_F(ChartDb, ShowsWhatIsNotKeptAndKeepsNothingWhenTheStoreFails)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    // Today's codes are used up: the chart shows, nothing is kept, the next choice generates again.
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    execute("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fdb_scbs) values (?, '房间', 'X', 'X', 0)",
            {prefix() + QStringLiteral("9999")});
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    EXPECT_EQ(cell(w, 3, 4), QStringLiteral("R1[01]"));
    EXPECT_EQ(stored(QStringLiteral("001001001")), QStringList());
    execute("delete from tb_zl_tzglb");
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    // The first of the day under the prefix.
    const QStringList rows = stored(QStringLiteral("001001001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(prefix() + QStringLiteral("0001|"))) << rows[0].left(20).toStdString();
}

TEST_F(ChartDb, AColourEntryWithoutTheSizeTextsMakesNoChart)
{
    room({"R1", "001001001", "001001", "", "1", "01", 100});
    const QString lib = workDir() + QStringLiteral("vqwy_td.pbl");
    QFile::remove(lib);
    ASSERT_EQ(dw::libraryCreate(lib), 1);
    QFile f(QStringLiteral(":/dw/rentlib/d_root_pic.dw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString base = QString::fromUtf8(f.readAll());
    base.remove(QRegularExpression(QStringLiteral("text\\(name=curcol[^\\n]*\\n")));
    QString error;
    ASSERT_EQ(dw::libraryImport(lib, QStringLiteral("d_root_pic"), base, QString(), &error), 1) << error.toStdString();
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    responder.answer(1, QStringLiteral("生成失败...!"));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001001")));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.column.count")), QStringLiteral("0"));
    EXPECT_FALSE(printing(w));
    EXPECT_EQ(stored(QStringLiteral("001001001")), QStringList());
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_wait")));
}

TEST_F(ChartDb, MarksColoursAndCountsTheStates)
{
    const QString b = QStringLiteral("001001001");
    room({"V", b, "001001", "", "1", "01", 100, "0"});
    room({"L1", b, "001001", "", "1", "02", 100, "3"});
    room({"L2", b, "001001", "", "1", "03", 100, "3"});
    room({"F", b, "001001", "", "1", "04", 100, "1"});
    room({"N", b, "001001", "", "1", "05", QVariant(), "3"});   // no rent: counted as a position, not shown
    room({"S4", b, "001001", "", "1", "06", 100, "4"});
    room({"SN", b, "001001", "", "1", "07", 100, QVariant()});
    building(QStringLiteral("001001002"), QStringLiteral("001001"), QStringLiteral("空楼"));
    room({"E", "001001002", "001001", "", "1", "01", 100, "4"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    const QString mark = QStringLiteral("\r\n■");
    struct Cell {
        int col;
        QString value, color, background;
    };
    const std::vector<Cell> cells = {
        {3, mark, "16711680", "16777215"}, {4, mark, "255", "16777215"}, {6, mark, "32896", "16777215"},
        {7, "", "0", "16777215"}, {8, "", "0", "16777215"},
    };
    for (const Cell &c : cells) {
        const QString col = QStringLiteral("col%1t4").arg(c.col);
        EXPECT_EQ(w->dw_1->getItemString(1, col), c.value) << c.col;
        EXPECT_EQ(w->dw_1->describe(col + ".color"), c.color) << c.col;
        EXPECT_EQ(w->dw_1->describe(col + ".background.color"), c.background) << c.col << cell(w, c.col, 4).toStdString();
        EXPECT_EQ(w->dw_1->describe(col + ".background.mode"), QStringLiteral("0")) << c.col;
    }
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col1t4")), QStringLiteral("1"));
    // Shares of the 4 counted rooms; the frozen share goes to the hidden box.
    EXPECT_EQ(QStringList({w->st_kz->text(), w->st_dj->text(), w->st_ld->text(), w->st_yz->text(), w->st_total->text()}),
              (QStringList{"25%", "25%", "0%", "50%", "共4套"}));
    EXPECT_FALSE(w->st_dj->isVisible());
    // The unnamed unit's cells stay, the spare cells go, and none takes the focus.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t2.visible")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col2t2.visible")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col9t4.visible")), QStringLiteral("0"));
    for (const QString &c : {QStringLiteral("col2t2"), QStringLiteral("col3t4"), QStringLiteral("col1t1")})
        EXPECT_EQ(w->dw_1->describe(c + QStringLiteral(".tabsequence")), QStringLiteral("0")) << c.toStdString();

    // A building with no counted room says so.
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001002")));
    EXPECT_EQ(QStringList({w->st_kz->text(), w->st_ld->text(), w->st_yz->text(), w->st_total->text()}),
              (QStringList{"0%", "0%", "0%", "共0套"}));
}

TEST_F(ChartDb, SharesAreRoundedOneByOne)
{
    const QString b = QStringLiteral("001001001");
    room({"V", b, "001001", "", "1", "01", 100, "0"});
    room({"L1", b, "001001", "", "1", "02", 100, "3"});
    room({"L2", b, "001001", "", "1", "03", 100, "3"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    EXPECT_EQ(QStringList({w->st_kz->text(), w->st_yz->text(), w->st_total->text()}), (QStringList{"33.33%", "66.67%", "共3套"}));
}

namespace {

u_color_selection *picker(ui::Window *d)
{
    return dynamic_cast<u_color_selection *>(control(d, QStringLiteral("uo_back_color")));
}

void doubleClick(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    processEvents();
}

} // namespace

TEST_F(ChartDb, TheColourDialogAnswersAndTheColoursComeBack)
{
    const QString b = QStringLiteral("001001001");
    room({"L1", b, "001001", "", "1", "01", 100, "3"});
    room({"V1", b, "001001", "", "1", "02", 100, "0"});
    ASSERT_EQ(dw::libraryCreate(workDir() + QStringLiteral("vqwy_td.pbl")), 1);
    struct Case {
        const char *what;
        std::function<void(ui::Window *)> act;
        long shown;   // the leased colour afterwards
    };
    const std::vector<Case> cases = {
        {"accepted unchanged", [](ui::Window *d) { click(d, QStringLiteral("cb_1")); }, 255},
        {"black", [](ui::Window *d) {
             picker(d)->uf_set_rgb(0);
             click(d, QStringLiteral("cb_1"));
         }, 0},
        {"left by its button", [](ui::Window *d) {
             picker(d)->uf_set_rgb(65280);
             click(d, QStringLiteral("cb_2"));
         }, 0},
        {"left by the close box", [](ui::Window *d) { closeByFrame(d); }, 0},
    };
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool opened = false;
        responder.onWindow(QStringLiteral("w_xs_ztcolors"), [&](ui::Window *d) {
            opened = true;
            EXPECT_EQ(d->title(), QStringLiteral("图文咨询--颜色修改"));
            EXPECT_EQ(control<QGroupBox>(d, QStringLiteral("gb_1"))->title(), QStringLiteral("已租:显示颜色"));
            EXPECT_EQ(picker(d)->uf_get_rgb(), w->st_yz->backColor());
            c.act(d);
        });
        doubleClick(w->st_yz);
        EXPECT_TRUE(opened);
        EXPECT_EQ(w->st_yz->backColor(), c.shown);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t4.color")), QString::number(c.shown));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("col4t4.color")), QStringLiteral("16711680"));
    }
    // The next opening starts from the colours kept in the library file.
    closeByFrame(w);
    ASSERT_TRUE(chooseMenu(m_frame, QStringLiteral("m_租赁图文查询")));
    w = dynamic_cast<w_xs_twzx *>(ui::findOpenWindow(QStringLiteral("w_xs_twzx")));
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->st_yz->backColor(), 0);
    EXPECT_EQ(w->st_kz->backColor(), 16711680);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t4.color")), QStringLiteral("0"));
}

TEST_F(ChartDb, ShowsTheChosenContentUnderEachSquare)
{
    const QString b = QStringLiteral("001001001");
    room({"R1", b, "001001", "", "1", "01", 1500, "3"});
    room({"R2", b, "001001", "", "1", "02", 800, "0"});
    execute("update tb_zl_fczlb set fdn_jzmj = 88.125, fdn_tnmj = 70.5, fdn_mjdj = 12.99, fds_hxmc = '两室' where fds_fcbm = 'R1'");
    building(QStringLiteral("001001002"), QStringLiteral("001001"), QStringLiteral("二号"));
    room({"Q1", "001001002", "001001", "", "1", "01", 100, "0"});
    execute("update tb_zl_fczlb set fdn_mjdj = 7.5 where fds_fcbm = 'Q1'");
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    // R2 deleted since its chart was made: its rent and price still show, its areas do not.
    execute("update tb_zl_fczlb set fdn_jzmj = 60.5, fdn_tnmj = 50.25, fdb_scbs = 1 where fds_fcbm = 'R2'");
    const QString square = QStringLiteral("■\r\n");
    struct Case {
        const char *button;
        QString r1, r2;
    };
    const std::vector<Case> cases = {
        {"rb_6", square + "1500.00", square + "800.00"},
        {"rb_3", square + "88.125", "\r\n■"},
        {"rb_4", square + "70.500", "\r\n■"},
        {"rb_8", square + "两室", "\r\n■"},
        {"rb_9", square + "12", "\r\n■"},
        {"rb_7", "\r\n■", "\r\n■"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
        EXPECT_TRUE(w->tab_1->isVisible());
        ASSERT_TRUE(click(w->tabpage_1, QString::fromLatin1(c.button)));
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
        EXPECT_FALSE(w->tab_1->isVisible());
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col3t4")), c.r1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col4t4")), c.r2);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col1t4")), QStringLiteral("1"));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("col3t4.color")), QStringLiteral("255"));
        if (QLatin1String(c.button) == QLatin1String("rb_6")) {
            EXPECT_FALSE(shot(w, QStringLiteral("w_xs_twzx_rent.png")).isEmpty());
        }
    }
    // Cancel keeps the chart; the choice applies to the next building.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_9")));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_6")));
    EXPECT_FALSE(w->tab_1->isVisible());
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col3t4")), QStringLiteral("\r\n■"));
    ASSERT_TRUE(choose(w->ddlb_2, QStringLiteral("001001002")));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("col3t4")), square + "7");
    // The menu item shows and hides the panel.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
    EXPECT_TRUE(w->tab_1->isVisible());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
    EXPECT_FALSE(w->tab_1->isVisible());
}

TEST_F(ChartDb, F1OpensTheHelpAtTheChartsEntry)
{
    QDir(workDir()).mkpath(QStringLiteral("help"));
    QFile help(workDir() + QStringLiteral("help/vexahelp.hlp"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html>help</html>");
    help.close();
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    responder.answerHelp(true);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w, &f1);
    processEvents();
    ASSERT_EQ(responder.calls().size(), 1);
    EXPECT_EQ(responder.calls()[0].kind, QStringLiteral("help"));
    EXPECT_TRUE(responder.calls()[0].text.endsWith(QStringLiteral("help/vexahelp.hlp"))) << responder.calls()[0].text.toStdString();
    EXPECT_EQ(responder.calls()[0].detail, QStringLiteral("图文咨询"));
}

namespace {

QStringList &handedOver()
{
    static QStringList list;
    return list;
}

// Stands in for a viewer: notes what it was handed and closes.
struct Viewer : ui::Window {
    explicit Viewer(const QString &name) : ui::Window(name, ui::WindowType::Response)
    {
        on(QStringLiteral("open"), [this] {
            QString handed = message().StringParm;
            if (message().PowerObjectParm.canConvert<gstru_cs>()) {
                const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
                handed = cs.s.value(1) + u'/' + cs.s.value(2) + u'/' + cs.s.value(3);
            }
            handedOver() << className() + u':' + handed;
            close();
        });
    }
};

void pointerClick(ui::DwControl *dw, const QString &column, Qt::MouseButton button)
{
    const QRect r = dw->cellRect(1, column);
    const QPoint at = r.isValid() ? r.center() : QPoint(dw->viewport()->width() - 5, dw->viewport()->height() - 5);
    QWidget *v = dw->viewport();
    QMouseEvent move(QEvent::MouseMove, at, v->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, v->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(v, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, v->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &release);
    processEvents();
}

} // namespace

TEST_F(ChartDb, TheClickedCellOpensItsViewersAndDrawings)
{
    const QString b = QStringLiteral("001001001");
    room({"R0", b, "001001", "", "1", "01", 100, "0"});
    room({"RL", b, "001001", "", "1", "02", 100, "3"});
    room({"RN", b, "001001", "", "1", "03", 100, QVariant()});
    room({"RD", b, "001001", "", "1", "04", 100, "2"});
    ui::WindowStandIn fcxx{QStringLiteral("w_twzx_fcxx"), [] { return new Viewer(QStringLiteral("w_twzx_fcxx")); }};
    ui::WindowStandIn zlxx{QStringLiteral("w_twzx_zlxx"), [] { return new Viewer(QStringLiteral("w_twzx_zlxx")); }};
    ui::WindowStandIn drawgl{QStringLiteral("w_zl_drawgl"), [] { return new Viewer(QStringLiteral("w_zl_drawgl")); }};
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    // A right click before any chart does nothing.
    pointerClick(w->dw_1, QStringLiteral("col3t4"), Qt::RightButton);
    EXPECT_TRUE(responder.calls().isEmpty());
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    // The room's row is deleted after the chart was drawn.
    execute("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = 'RD'");

    struct Case {
        const char *what;
        QString cell;                 // clicked
        Qt::MouseButton button;
        QString popupItem;            // answered at the popup; "" closes it without a choice; null: no popup
        QString menuItem;             // then chosen from the chart menu; "" none
        QString opens;                // what opened, "" nothing
        QString yellow;               // the one yellow cell afterwards, "" none
    };
    const std::vector<Case> cases = {
        {"left click selects", "col3t4", Qt::LeftButton, QString(), "", "", "col3t4"},
        {"another cell takes it", "col4t4", Qt::LeftButton, QString(), "", "", "col4t4"},
        {"the same cell again", "col4t4", Qt::LeftButton, QString(), "", "", "col4t4"},
        {"menu room", "col4t4", Qt::LeftButton, QString(), "m_", "w_twzx_fcxx:RL", "col4t4"},
        {"menu lease of a leased room", "col4t4", Qt::LeftButton, QString(), "m_租赁信息", "w_twzx_zlxx:RL", "col4t4"},
        {"menu lease of a vacant room", "col3t4", Qt::LeftButton, QString(), "m_租赁信息", "", "col3t4"},
        {"menu room drawings", "col3t4", Qt::LeftButton, QString(), "m_fjtz", "w_zl_drawgl:R0/房间图纸/房间号", "col3t4"},
        {"menu project drawings", "col3t4", Qt::LeftButton, QString(), "m_xm", "w_zl_drawgl:001001/项目图纸/项目名称", "col3t4"},
        {"menu building drawings", "col3t4", Qt::LeftButton, QString(), "m_dl", "w_zl_drawgl:001001001/大楼图纸/大楼名称", "col3t4"},
        {"a label deselects", "col1t4", Qt::LeftButton, QString(), "m_", "", ""},
        {"beside the grid", "nothing", Qt::LeftButton, QString(), "m_fjtz", "", ""},
        {"popup room", "col3t4", Qt::RightButton, "m_房产资料", "", "w_twzx_fcxx:R0", "col3t4"},
        {"popup lease of a vacant room", "col3t4", Qt::RightButton, "m_房产销售查看", "", "", "col3t4"},
        {"popup lease of a null state", "col5t4", Qt::RightButton, "m_房产销售查看", "", "w_twzx_zlxx:RN", "col5t4"},
        {"popup closed", "col5t4", Qt::RightButton, "", "", "", "col5t4"},
        {"popup project of a deleted room", "col6t4", Qt::RightButton, "m_项目平面图", "", "w_zl_drawgl:/项目图纸/项目名称", "col6t4"},
        {"popup room drawings of a deleted room", "col6t4", Qt::RightButton, "m_户型图", "", "w_zl_drawgl:RD/房间图纸/房间号", "col6t4"},
        {"right click on a label", "col1t4", Qt::RightButton, QString(), "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        handedOver().clear();
        responder.clear();
        if (!c.popupItem.isNull()) {
            if (c.popupItem.isEmpty())
                responder.answerPopup(QString());
            else
                responder.answerPopup(c.popupItem);
        }
        pointerClick(w->dw_1, c.cell, c.button);
        if (!c.menuItem.isEmpty()) {
            ASSERT_TRUE(chooseMenu(w, c.menuItem));
        }
        EXPECT_EQ(handedOver(), c.opens.isEmpty() ? QStringList() : QStringList{c.opens});
        int popups = 0;
        for (const DialogCall &call : responder.calls())
            popups += call.kind == QLatin1String("popup");
        EXPECT_EQ(popups, c.popupItem.isNull() ? 0 : 1);
        for (const QString &cell : {QStringLiteral("col3t4"), QStringLiteral("col4t4"), QStringLiteral("col5t4"), QStringLiteral("col6t4")})
            EXPECT_EQ(w->dw_1->describe(cell + ".background.color"), cell == c.yellow ? QStringLiteral("65535") : QStringLiteral("16777215"))
                << cell.toStdString();
        // And so they look: a blank spot inside each cell, beside its border and its square.
        const QImage shown = w->dw_1->viewport()->grab().toImage();
        for (const QString &cell : {QStringLiteral("col3t4"), QStringLiteral("col4t4"), QStringLiteral("col5t4"), QStringLiteral("col6t4")})
            EXPECT_EQ(shown.pixelColor(w->dw_1->cellRect(1, cell).topLeft() + QPoint(4, 4)),
                      cell == c.yellow ? QColor(Qt::yellow) : QColor(Qt::white))
                << cell.toStdString();
    }
    // Contents applied: the selected cell is white and still the one the menu acts on.
    pointerClick(w->dw_1, QStringLiteral("col4t4"), Qt::LeftButton);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("col4t4.background.color")), QStringLiteral("16777215"));
    handedOver().clear();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_")));
    EXPECT_EQ(handedOver(), QStringList{QStringLiteral("w_twzx_fcxx:RL")});
    // Another building: nothing is selected until a cell is clicked.
    ASSERT_TRUE(choose(w->ddlb_2, b));
    handedOver().clear();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_")));
    EXPECT_EQ(handedOver(), QStringList());
}

namespace {

// The chart menu's sealing: the range picker confirmed with the project's whole range, the
// sealing window it opens found and handed to the script, the picker closed afterwards.
void seal(ChartDb *, w_xs_twzx *w, Responder &responder, const std::function<void(ui::Window *, ui::DwControl *)> &script)
{
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *picker) {
        ASSERT_TRUE(click(picker, QStringLiteral("cb_1")));
        ui::Window *f = ui::findOpenWindow(QStringLiteral("w_twzx_ffcl"));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->title(), QStringLiteral("封房处理"));
        script(f, dynamic_cast<ui::DwControl *>(control(f, QStringLiteral("dw_1"))));
        if (f->isOpen())
            f->forceClose();
        EXPECT_TRUE(picker->isOpen());
        picker->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_逢房处理")));
}

QStringList column(ui::DwControl *dw, const QString &name)
{
    QStringList out;
    for (int r = 1; r <= dw->rowCount(); ++r)
        out << dw->getItemString(r, name).trimmed();
    return out;
}

void chooseState(ui::Window *f, const QString &text)
{
    auto *list = dynamic_cast<ui::DropDownListBox *>(control(f, QStringLiteral("ddlb_1")));
    ASSERT_TRUE(list);
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << list->count();
    list->setCurrentIndex(i);
    Q_EMIT list->activated(i);
    processEvents();
}

} // namespace

TEST_F(ChartDb, SealsTheRangesRoomsThatAreNotLeased)
{
    const QString b = QStringLiteral("001001001");
    room({"U10", b, "001001", "10", "1", "01", 100, "0"});
    room({"U2", b, "001001", "2", "1", "01", 100, "1"});
    room({"U5", b, "001001", "10000", "1", "01", 100, "2"});
    room({"UL", b, "001001", "2", "1", "02", 100, "3"});
    room({"UN", b, "001001", "2", "1", "03", 100, QVariant()});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    const auto states = [&other] {
        QStringList out;
        auto c = other->open("select fds_fcbm, fds_fczt from tb_zl_fczlb order by fds_fcbm");
        while (c && c->fetch() == 0)
            out << c->value(0).toString() + u'=' + c->value(1).toString();
        return out;
    };
    seal(this, w, responder, [&](ui::Window *f, ui::DwControl *dw) {
        ASSERT_TRUE(dw);
        // Leased and null-state rooms are left out; units sort as zero-filled texts.
        EXPECT_EQ(column(dw, QStringLiteral("fds_fcbm")), (QStringList{"U2", "U10", "U5"}));
        chooseState(f, QStringLiteral("冻结"));
        chooseState(f, QStringLiteral("临订"));
        EXPECT_EQ(column(dw, QStringLiteral("fds_fczt")), (QStringList{"2", "2", "2"}));
        ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.beeps(), 1);
        EXPECT_TRUE(responder.messages().isEmpty());
        EXPECT_EQ(states(), (QStringList{"U10=2", "U2=2", "U5=2", "UL=3", "UN="}));
        // One room changed alone.
        dw->setItem(1, QStringLiteral("fds_fczt"), QStringLiteral("0"));
        ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
        EXPECT_EQ(states(), (QStringList{"U10=2", "U2=0", "U5=2", "UL=3", "UN="}));
        // A room leased by another workstation meanwhile fails the save: nothing is written.
        ASSERT_EQ(other->execute("update tb_zl_fczlb set fds_fczt = '3' where fds_fcbm = 'U5'"), 0);
        chooseState(f, QStringLiteral("冻结"));
        responder.answer(1, QStringLiteral("保存数据失败!"));
        ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(states(), (QStringList{"U10=2", "U2=0", "U5=3", "UL=3", "UN="}));
        EXPECT_EQ(column(dw, QStringLiteral("fds_fczt")), (QStringList{"1", "1", "1"}));
    });
    // A range of leased rooms only: an empty list, a state changes nothing, the save beeps.
    ASSERT_EQ(other->execute("update tb_zl_fczlb set fds_fczt = '3'"), 0);
    responder.clear();
    seal(this, w, responder, [&](ui::Window *f, ui::DwControl *dw) {
        ASSERT_TRUE(dw);
        EXPECT_EQ(dw->rowCount(), 0);
        chooseState(f, QStringLiteral("冻结"));
        ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.beeps(), 1);
    });
}

// States chosen and closed over are asked about; Yes saves them as 保存 does.
TEST_F(ChartDb, DeclaredSave_w_twzx_ffcl)
{
    const QString b = QStringLiteral("001001001");
    room({"U1", b, "001001", "1", "1", "01", 100, "0"});
    room({"U2", b, "001001", "1", "1", "02", 100, "0"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_twzx_ffcl"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               seal(this, w, responder, [&](ui::Window *f, ui::DwControl *) { inside(f); });
                           },
                       .type = [](ui::Window *f) { chooseState(f, QStringLiteral("冻结")); },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where fds_fczt = '1'"))
                                   .toString();
                           },
                       .before = QStringLiteral("0"),
                       .after = QStringLiteral("2"),
                       .closeButton = QStringLiteral("cb_2")});
}

TEST_F(ChartDb, PreviewsSetsUpAndPrintsTheChart)
{
    const QString b = QStringLiteral("001001001");
    room({"R1", b, "001001", "", "2", "01", 1500, "3"});
    room({"R2", b, "001001", "", "1", "02", 800, "0"});
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    const auto preview = [w] { return w->dw_1->describe(QStringLiteral("datawindow.print.preview")); };
    EXPECT_FALSE(printing(w));
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印预览")));
    EXPECT_EQ(preview(), QStringLiteral("yes"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印预览")));
    EXPECT_EQ(preview(), QStringLiteral("no"));

    // Cancelled in preview: out of preview, the orientation as before.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印预览")));
    const QString orientation = w->dw_1->describe(QStringLiteral("datawindow.print.orientation"));
    responder.onWindow(QStringLiteral("w_dw_print_options"), [](ui::Window *d) {
        control<QRadioButton>(d, QStringLiteral("rb_landscape"))->setChecked(true);
        click(d, QStringLiteral("cb_cancel"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印设置")));
    EXPECT_EQ(preview(), QStringLiteral("no"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.orientation")), orientation);

    // Confirmed: into a PDF file, in preview; the print shows the chart.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_显示内容设置")));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_6")));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    const QString pdf = workDir() + QStringLiteral("chart.pdf");
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&pdf](ui::Window *d) {
        control<QRadioButton>(d, QStringLiteral("rb_pdf"))->setChecked(true);
        control<QLineEdit>(d, QStringLiteral("sle_file"))->setText(pdf);
        click(d, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印设置")));
    EXPECT_EQ(preview(), QStringLiteral("yes"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印")));
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(preview(), QStringLiteral("yes"));
    const QString printed = pdfText(pdf);
    for (const QString &t : {QStringLiteral("大楼名称"), QStringLiteral("花园"), QStringLiteral("A座"), QStringLiteral("楼层"), QStringLiteral("房号"),
                             QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("■"), QStringLiteral("1500.00"),
                             QStringLiteral("800.00")})
        EXPECT_TRUE(printed.contains(t)) << t.toStdString() << "\n" << printed.toStdString();

    // A print that fails says so once.
    w->dw_1->modify(QStringLiteral("datawindow.print.filename='") + workDir() + QStringLiteral("no/such/folder/x.pdf'"));
    responder.answer(1, QStringLiteral("打印失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印")));
    EXPECT_EQ(responder.messages().size(), 1);
}

TEST_F(ChartDb, TheRoomViewerShowsTheRecordReadOnly)
{
    const QString b = QStringLiteral("001001001");
    room({"R1", b, "001001", "A", "3", "01", 1234.5, "0"});
    room({"R2", b, "001001", "A", "3", "02", 800, "0"});
    execute("update tb_zl_fczlb set fdn_jzmj = 1234.5, fdn_gtxs = 0.125, fdn_mjdj = 12.5, fds_fcjg = '旧结构', "
            "fds_txmc = '三房' where fds_fcbm = 'R1'");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001901', '001', '三房', 0, 0, '001')");
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));
    struct Case {
        const char *what;
        std::function<void()> before;
        QString cell;
        QStringList shown;   // fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_fcjg, fds_txmc, fdn_jzmj, fdn_gtxs, fdn_mjdj, fdn_zjzj
    };
    const QStringList columns{"fds_fjh", "fds_xmbm", "fds_dlbm", "fds_wylx", "fds_fcjg", "fds_txmc", "fdn_jzmj", "fdn_gtxs", "fdn_mjdj", "fdn_zjzj"};
    const std::vector<Case> cases = {
        {"names and formats", [] {}, "col3t4", {"01", "花园", "A座", "住宅", "旧结构", "三房", "1,234.500", "0.125000", "12.50", "1234.50"}},
        {"deleted project, type and building", [this] {
             execute("update tb_zl_xmb set fdb_scbs = 1");
             execute("update tb_zl_wylxb set fdb_scbs = 1");
             execute("update tb_zl_dlb set fdb_scbs = 1");
         }, "col3t4", {"01", "001001", "A座", "001001", "旧结构", "三房", "1,234.500", "0.125000", "12.50", "1234.50"}},
        {"a deleted room", [this] { execute("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = 'R2'"); }, "col4t4", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        bool seen = false;
        responder.onWindow(QStringLiteral("w_twzx_fcxx"), [&](ui::Window *v) {
            seen = true;
            EXPECT_EQ(v->title(), QStringLiteral("图文咨询---房产信息浏览"));
            auto *dw = control<ui::DwControl>(v, QStringLiteral("dw_1"));
            ASSERT_EQ(dw->rowCount(), c.shown.isEmpty() ? 0 : 1);
            if (!c.shown.isEmpty()) {
                QStringList got;
                for (const QString &col : columns)
                    got << cellText(v, QStringLiteral("dw_1"), 1, col).trimmed();
                EXPECT_EQ(got, c.shown);
                EXPECT_EQ(dw->describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
                dw->setFocus();
                QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
                QApplication::sendEvent(dw, &x);
                dw->acceptText();
                EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("01"));
                EXPECT_EQ(dw->editor(), nullptr);
            }
            click(v, QStringLiteral("cb_1"));
        });
        responder.answerPopup(QStringLiteral("m_房产资料"));
        pointerClick(w->dw_1, c.cell, Qt::RightButton);
        EXPECT_TRUE(seen);
    }
}

TEST_F(ChartDb, TheLeaseViewerShowsEachLeaseWithItsOwnCustomer)
{
    const QString b = QStringLiteral("001001001");
    room({"RL", b, "001001", "", "1", "01", 100, "3"});
    room({"RN", b, "001001", "", "1", "02", 100, "3"});
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00000001', '张三', '0', 0), "
            "('KH00000002', '某公司', '1', 1), ('KH00000003', '王五', '0', 0)");
    // Registered out of code order; a deleted lease of a third customer beside them.
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdn_fzje, fdb_scbs) values "
            "('ZL0000000000002', 'RL', 'KH00000002', 'HT2', 2500.5, 0), ('ZL0000000000001', 'RL', 'KH00000001', 'HT1', 1200, 0), "
            "('ZL0000000000000', 'RL', 'KH00000003', 'HT0', 900, 1), ('ZL0000000000003', 'RN', 'KH00000003', 'HTN', 900, 1)");
    w_xs_twzx *w = openChart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w->ddlb_3, QStringLiteral("001001")));
    ASSERT_TRUE(choose(w->ddlb_2, b));

    // What the two forms show: "contract|rent|lessee" per lease row, then the customer rows.
    auto shown = [](ui::Window *v) {
        auto *leases = control<ui::DwControl>(v, QStringLiteral("dw_1"));
        auto *customer = control<ui::DwControl>(v, QStringLiteral("dw_2"));
        QStringList out;
        for (int r = 1; r <= leases->rowCount(); ++r)
            out << leases->getItemString(r, QStringLiteral("fds_zlhth")).trimmed() + u'|' +
                       leases->getItemNumber(r, QStringLiteral("fdn_fzje")).toString();
        out << QStringLiteral("customers:%1").arg(customer->rowCount());
        for (int r = 1; r <= customer->rowCount(); ++r)
            out << customer->getItemString(r, QStringLiteral("fds_khmc")).trimmed();
        return out;
    };
    struct Case {
        const char *what;
        QString cell;
        bool popup;                                      // from the cell popup, else from the chart menu
        QStringList opened;                              // as shown on opening
        std::vector<std::pair<int, QString>> moves;      // then keys pressed in the lease form (0: its scroll bar to the end),
                                                         // each with the lessee after it
    };
    const std::vector<Case> cases = {
        {"two leases from the popup", "col3t4", true, {"HT1|1200.00", "HT2|2500.50", "customers:1", "张三"},
         {{Qt::Key_Down, "某公司"}, {Qt::Key_Up, "张三"}}},
        {"two leases from the menu", "col3t4", false, {"HT1|1200.00", "HT2|2500.50", "customers:1", "张三"},
         {{Qt::Key_PageDown, "某公司"}, {Qt::Key_Up, "张三"}, {0, "某公司"}}},
        {"only a deleted lease", "col4t4", true, {"customers:1", ""}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        responder.onWindow(QStringLiteral("w_twzx_zlxx"), [&](ui::Window *v) {
            seen = true;
            EXPECT_EQ(v->title(), QStringLiteral("租赁合同"));
            EXPECT_EQ(shown(v), c.opened);
            auto *leases = control<ui::DwControl>(v, QStringLiteral("dw_1"));
            auto *customer = control<ui::DwControl>(v, QStringLiteral("dw_2"));
            for (ui::DwControl *dw : {leases, customer})
                EXPECT_EQ(dw->describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
            for (const auto &[key, lessee] : c.moves) {
                if (key) {
                    leases->setFocus();
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    QApplication::sendEvent(leases, &press);
                } else {
                    leases->verticalScrollBar()->setValue(leases->verticalScrollBar()->maximum());
                }
                processEvents();
                // The lease on show is the one whose customer is shown.
                EXPECT_EQ(leases->firstVisibleRow(), leases->getRow() + (key ? 0 : 1)) << key;
                ASSERT_EQ(customer->rowCount(), 1);
                EXPECT_EQ(customer->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), lessee) << key;
            }
            // Typing changes no field.
            customer->setFocus();
            QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
            QApplication::sendEvent(customer, &x);
            customer->acceptText();
            EXPECT_EQ(customer->editor(), nullptr);
            EXPECT_FALSE(customer->getItemString(1, QStringLiteral("fds_khmc")).contains(u'X'));
            click(v, QStringLiteral("cb_1"));
        });
        if (c.popup) {
            responder.answerPopup(QStringLiteral("m_房产销售查看"));
            pointerClick(w->dw_1, c.cell, Qt::RightButton);
        } else {
            pointerClick(w->dw_1, c.cell, Qt::LeftButton);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_租赁信息")));
        }
        EXPECT_TRUE(seen);
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}
