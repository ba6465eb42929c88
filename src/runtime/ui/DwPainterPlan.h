#pragma once
// The vertical plan of a DataWindow: which band instances follow one another (group headers,
// detail rows, group trailers, summary) and where each starts, in layout units, and how they
// are cut into pages. Pure logic over the layout and its rows, shared by screen and print.

#include "runtime/dw/DwLayout.h"
#include "runtime/dw/Expression.h"

#include <vector>

namespace vq::ui {

// Background and foreground objects lie behind and over the whole view or page, once.
enum class BandKind { Header, GroupHeader, Detail, GroupTrailer, Summary, Footer, Background, Foreground };

// The band key that objects carry in their "band" property: header, header.1, detail, trailer.1, ...
QString bandKey(BandKind kind, int level = 0);

// One band instance of the body. `row` is the row its objects show: the detail's own row, the
// first row of a group for its header, the last for its trailer, the last row for the summary.
struct BandRun {
    BandKind kind = BandKind::Detail;
    int level = 0;
    int row = 0;
    int height = 0;
};

struct DwPage {
    int firstRun = 0;   // runs [firstRun, lastRun) of the body
    int lastRun = 0;
    int firstRow = 0;   // detail rows on the page, 0 when none
    int lastRow = 0;
};

class BandPlan {
public:
    // Band heights are read from the layout; group breaks from the rows (compared with
    // compareValues on each group's "by" columns or expressions).
    void build(const dw::DwLayout &layout, const dw::ExprContext &rows);

    int headerHeight() const { return m_header; }
    int footerHeight() const { return m_footer; }
    int detailHeight() const { return m_detail; }
    int rowCount() const { return m_rows; }

    int runCount() const;
    BandRun run(int index) const;
    int runTop(int index) const;            // layout units from the top of the body
    int bodyHeight() const;
    // The run that covers `y` (clamped into the body); -1 when the body is empty.
    int runAt(int y) const;
    // The detail run of a row (1-based); -1 when there is none.
    int runOfRow(int row) const;
    // The run of a body band that shows a row: its detail, the header of the group it lies in, the
    // trailer that closes that group, the summary; -1 for the header and footer and when none.
    int runOfBand(BandKind kind, int level, int row) const;

    // Cuts the body into pages of `bodyHeight` layout units; a group with newpage starts a page.
    std::vector<DwPage> paginate(int bodyHeight) const;

private:
    int m_header = 0, m_footer = 0, m_detail = 0, m_summary = 0, m_rows = 0;
    bool m_groupsPresent = false;
    std::vector<bool> m_newPage;            // per group level (index level - 1)
    std::vector<BandRun> m_runs;            // only with groups; without them runs are arithmetic
    std::vector<int> m_tops;                // parallel to m_runs, plus the end
};

} // namespace vq::ui
