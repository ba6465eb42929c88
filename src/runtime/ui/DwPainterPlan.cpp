#include "DwPainterPlan.h"

#include <algorithm>

namespace vq::ui {

QString bandKey(BandKind kind, int level)
{
    switch (kind) {
    case BandKind::Header: return QStringLiteral("header");
    case BandKind::GroupHeader: return QStringLiteral("header.%1").arg(level);
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::GroupTrailer: return QStringLiteral("trailer.%1").arg(level);
    case BandKind::Summary: return QStringLiteral("summary");
    case BandKind::Footer: return QStringLiteral("footer");
    case BandKind::Background: return QStringLiteral("background");
    case BandKind::Foreground: return QStringLiteral("foreground");
    }
    return {};
}

namespace {

// What a group compares from row to row: columns by index, anything else as an expression.
struct GroupKey {
    int level = 0;
    int headerHeight = 0;
    int trailerHeight = 0;
    std::vector<int> columns;
    std::vector<dw::Expression> expressions;
};

bool sameGroup(const GroupKey &g, const dw::ExprContext &rows, int a, int b)
{
    for (int c : g.columns)
        if (dw::compareValues(rows.columnValue(c, a), rows.columnValue(c, b)) != 0)
            return false;
    for (const dw::Expression &e : g.expressions)
        if (dw::compareValues(e.evaluate(rows, a), e.evaluate(rows, b)) != 0)
            return false;
    return true;
}

} // namespace

void BandPlan::build(const dw::DwLayout &layout, const dw::ExprContext &rows)
{
    m_header = std::max(0, layout.header.number(u"height"));
    m_footer = std::max(0, layout.footer.number(u"height"));
    m_detail = std::max(0, layout.detail.number(u"height"));
    m_summary = std::max(0, layout.summary.number(u"height"));
    m_rows = std::max(0, rows.rowCount());
    m_runs.clear();
    m_tops.clear();
    m_newPage.clear();

    std::vector<GroupKey> groups;
    for (const dw::PropertyMap &g : layout.groups) {
        GroupKey k;
        k.level = g.number(u"level", int(groups.size()) + 1);
        k.headerHeight = std::max(0, g.number(u"header.height"));
        k.trailerHeight = std::max(0, g.number(u"trailer.height"));
        for (const QString &by : dw::listItems(g.value(u"by"))) {
            const int c = rows.columnIndex(by);
            if (c > 0) {
                k.columns.push_back(c);
            } else {
                dw::Expression e = dw::Expression::parse(by);
                if (e.isValid())
                    k.expressions.push_back(std::move(e));
            }
        }
        groups.push_back(std::move(k));
    }
    std::sort(groups.begin(), groups.end(), [](const GroupKey &a, const GroupKey &b) { return a.level < b.level; });
    m_groupsPresent = !groups.empty();
    if (!m_groupsPresent)
        return;
    for (const dw::PropertyMap &g : layout.groups) {
        const int level = g.number(u"level", 0);
        if (level >= 1) {
            if (int(m_newPage.size()) < level)
                m_newPage.resize(size_t(level), false);
            m_newPage[size_t(level - 1)] = g.flag(u"newpage");
        }
    }

    const int n = int(groups.size());
    // breakAt[r]: index of the outermost group that starts at row r (a break there opens every inner one too).
    auto breakAt = [&](int r) {
        if (r == 1)
            return 0;
        for (int i = 0; i < n; ++i)
            if (!sameGroup(groups[size_t(i)], rows, r - 1, r))
                return i;
        return n;
    };
    m_runs.reserve(size_t(m_rows) * 2 + 1);
    int next = m_rows >= 1 ? breakAt(1) : n;
    for (int r = 1; r <= m_rows; ++r) {
        const int opens = next;
        for (int i = opens; i < n; ++i)
            m_runs.push_back({BandKind::GroupHeader, groups[size_t(i)].level, r, groups[size_t(i)].headerHeight});
        m_runs.push_back({BandKind::Detail, 0, r, m_detail});
        next = r < m_rows ? breakAt(r + 1) : 0;
        for (int i = n - 1; i >= next; --i)
            m_runs.push_back({BandKind::GroupTrailer, groups[size_t(i)].level, r, groups[size_t(i)].trailerHeight});
    }
    if (m_summary > 0)
        m_runs.push_back({BandKind::Summary, 0, m_rows, m_summary});
    m_tops.resize(m_runs.size() + 1);
    int y = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        m_tops[i] = y;
        y += m_runs[i].height;
    }
    m_tops[m_runs.size()] = y;
}

int BandPlan::runCount() const
{
    if (m_groupsPresent)
        return int(m_runs.size());
    return m_rows + (m_summary > 0 ? 1 : 0);
}

BandRun BandPlan::run(int index) const
{
    if (m_groupsPresent)
        return m_runs[size_t(index)];
    if (index < m_rows)
        return {BandKind::Detail, 0, index + 1, m_detail};
    return {BandKind::Summary, 0, m_rows, m_summary};
}

int BandPlan::runTop(int index) const
{
    if (m_groupsPresent)
        return m_tops[size_t(std::clamp(index, 0, int(m_runs.size())))];
    index = std::clamp(index, 0, runCount());
    return index <= m_rows ? index * m_detail : m_rows * m_detail + m_summary;
}

int BandPlan::bodyHeight() const
{
    return runTop(runCount());
}

int BandPlan::runAt(int y) const
{
    const int count = runCount();
    if (count == 0)
        return -1;
    if (y <= 0)
        return 0;
    if (!m_groupsPresent) {
        if (m_detail > 0 && y < m_rows * m_detail)
            return y / m_detail;
        return count - 1;
    }
    auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
    return std::clamp(int(it - m_tops.begin()) - 1, 0, count - 1);
}

int BandPlan::runOfRow(int row) const
{
    if (row < 1 || row > m_rows)
        return -1;
    if (!m_groupsPresent)
        return row - 1;
    // Runs are in row order: find the first run of the row, then its detail.
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), row, [](const BandRun &r, int v) { return r.row < v; });
    for (; it != m_runs.end() && it->row == row; ++it)
        if (it->kind == BandKind::Detail)
            return int(it - m_runs.begin());
    return -1;
}

int BandPlan::runOfBand(BandKind kind, int level, int row) const
{
    const int detail = runOfRow(row);
    const auto matches = [&](int i) { return run(i).kind == kind && run(i).level == level; };
    switch (kind) {
    case BandKind::Detail:
        return detail;
    case BandKind::Summary:
        return runCount() > 0 && matches(runCount() - 1) ? runCount() - 1 : -1;
    case BandKind::GroupHeader:
        for (int i = detail; i >= 0; --i)
            if (matches(i))
                return i;
        return -1;
    case BandKind::GroupTrailer:
        for (int i = detail; i >= 0 && i < runCount(); ++i)
            if (matches(i))
                return i;
        return -1;
    default:
        return -1;
    }
}

std::vector<DwPage> BandPlan::paginate(int bodyHeight) const
{
    std::vector<DwPage> pages;
    const int count = runCount();
    DwPage page;
    int used = 0;
    auto close = [&](int end) {
        page.lastRun = end;
        pages.push_back(page);
        page = DwPage{end, end, 0, 0};
        used = 0;
    };
    for (int i = 0; i < count; ++i) {
        const BandRun r = run(i);
        const bool forced = r.kind == BandKind::GroupHeader && r.level >= 1 && r.level <= int(m_newPage.size())
            && m_newPage[size_t(r.level - 1)] && page.firstRow != 0;
        if (i > page.firstRun && (forced || (used > 0 && used + r.height > bodyHeight)))
            close(i);
        used += r.height;
        if (r.kind == BandKind::Detail) {
            if (page.firstRow == 0)
                page.firstRow = r.row;
            page.lastRow = r.row;
        }
    }
    if (count > 0 || pages.empty())
        close(count);
    return pages;
}

} // namespace vq::ui
