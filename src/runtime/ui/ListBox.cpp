#include "runtime/ui/ListBox.h"

namespace vq::ui {

ListBox::ListBox(QWidget *parent, const QString &name) : Control<QListWidget>(parent, name)
{
    declare(QStringLiteral("selectionchanged"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_quiet && row >= 0)
            trigger(QStringLiteral("selectionchanged"), {row + 1});
    });
}

int ListBox::addItem(const QString &text)
{
    const bool was = std::exchange(m_quiet, true);
    QListWidget::addItem(text);
    m_quiet = was;
    return count();
}

QString ListBox::text(int index) const
{
    const QListWidgetItem *i = index >= 1 ? item(index - 1) : nullptr;
    return i ? i->text() : QString(QLatin1String(""));
}

void ListBox::resetItems()
{
    const bool was = std::exchange(m_quiet, true);
    clear();
    m_quiet = was;
}

int ListBox::selectItem(int index)
{
    if (index < 0 || index > count())
        return -1;
    const bool was = std::exchange(m_quiet, true);
    setCurrentRow(index - 1);
    if (index == 0)
        clearSelection();
    m_quiet = was;
    return index;
}

void ListBox::setScrollBars(bool horizontal, bool vertical)
{
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

} // namespace vq::ui
