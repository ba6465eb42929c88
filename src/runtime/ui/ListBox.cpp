#include "runtime/ui/ListBox.h"

#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Window.h"

namespace vq::ui {

ListBox::ListBox(QWidget *parent, const QString &name) : Control<QListWidget>(parent, name)
{
    declare(QStringLiteral("selectionchanged"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A list a window chooses its record with is a row change like a grid's: the focused text is
    // taken first, a form its script reads again over typing asks, and a stopped change goes back.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_quiet || row < 0) {
            m_shown = row;
            return;
        }
        const int before = std::exchange(m_shown, row);
        CommandScope command(windowOf(this), GatedCommand::RowChange);
        try {
            if (!command.accept()) {
                goBack(before);
                return;
            }
            trigger(QStringLiteral("selectionchanged"), {row + 1});
        } catch (const CommandStopped &) {
            goBack(before);
        }
    });
}

void ListBox::goBack(int row)
{
    const bool was = std::exchange(m_quiet, true);
    setCurrentRow(row);
    m_quiet = was;
    m_shown = row;
    m_wentBack = true;
}

void ListBox::mousePressEvent(QMouseEvent *e)
{
    m_wentBack = false;
    QListWidget::mousePressEvent(e);
    // The press selects the item it hit after the change went back: the item shown is the current one.
    if (std::exchange(m_wentBack, false))
        goBack(m_shown);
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
