#include "DwEdit.h"

#include "Application.h"
#include "Dialogs.h"
#include "Units.h"
#include "runtime/core/Text.h"
#include "runtime/dw/Format.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace vq::ui {

DwEdit::DwEdit(EditStyle style, QWidget *widget, const QString &column, int row)
    : m_style(style), m_widget(widget), m_column(column), m_row(row)
{
}

DwEdit::~DwEdit()
{
    delete m_widget;
}

void DwEdit::start(const QString &data)
{
    setData(data);
    m_initial = this->data();
}

void DwEdit::edited() const
{
    if (onEdited)
        onEdited(data());
}

void DwEdit::focusEditor()
{
    m_widget->setFocus(Qt::OtherFocusReason);
}

namespace {

// A text object's words as the operator reads them: its line breaks and a closing colon dropped.
QString shownText(const dw::DwObject &text)
{
    QString t = text.props.value(u"text");
    t.remove(QStringLiteral("~r")).remove(QStringLiteral("~n")).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    t = t.trimmed();
    while (t.endsWith(QChar(u'：')) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

} // namespace

int maskWholePlaces(const QString &mask)
{
    int places = 0;
    for (QChar c : mask) {
        if (c == u'.' || c == u';')
            break;
        if (c == u'#' || c == u'0')
            ++places;
    }
    return places;
}

QString fieldLabel(const dw::DataStore &store, const QString &name)
{
    const dw::DwLayout &l = store.layout();
    if (const dw::DwObject *header = l.findObject(name + QStringLiteral("_t")))
        return shownText(*header);
    const dw::DwObject *column = l.findObject(name);
    if (!column)
        return name;
    const dw::PropertyMap &c = column->props;
    const int x = c.number(u"x"), y = c.number(u"y"), right = x + c.number(u"width"), bottom = y + c.number(u"height");
    const QString band = c.value(u"band").toLower();
    const int processing = l.datawindow.number(u"processing", 0);
    const dw::DwObject *best = nullptr;
    int bestScore = 0;
    for (const dw::DwObject &o : l.objects) {
        if (o.kind != u"text" || shownText(o).isEmpty())
            continue;
        const dw::PropertyMap &t = o.props;
        const int tx = t.number(u"x"), ty = t.number(u"y"), tr = tx + t.number(u"width"), tb = ty + t.number(u"height");
        int score = 0;
        if (processing == 1 || processing == 2) {
            // A grid's heading: the header text over most of the column's width.
            if (t.value(u"band").toLower() == u"header")
                score = std::min(right, tr) - std::max(x, tx);
        } else if (t.value(u"band").toLower() == band && std::min(bottom, tb) > std::max(y, ty) && tx < x && tr <= x + (right - x) / 2) {
            // A form's label: the nearest text to its left on the same line.
            score = 1000000 - (x - std::min(tr, x));
        }
        if (score > bestScore) {
            bestScore = score;
            best = &o;
        }
    }
    return best ? shownText(*best) : name;
}

bool cursorToFirstBlank(QLineEdit *e)
{
    if (e->inputMask().isEmpty())
        return false;
    const int blank = int(e->displayText().indexOf(QLatin1Char('_')));
    if (blank < 0 || (e->cursorPosition() <= blank && !e->hasSelectedText()))
        return false;
    e->setCursorPosition(blank);
    return true;
}

namespace {

class MaskedDateClicks : public QObject {
public:
    explicit MaskedDateClicks(QLineEdit *field) : QObject(field), m_field(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_field || m_field->inputMask().isEmpty())
            return false;
        if (e->type() == QEvent::FocusIn) {
            // The press that brings the focus comes after it; its release decides.
            m_focusingClick = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
            if (!m_focusingClick)
                QMetaObject::invokeMethod(this, [this] { cursorToFirstBlank(m_field); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton || (m->modifiers() & Qt::ShiftModifier)) {
                m_focusingClick = false;
                return false;
            }
            const bool filled = !m_field->displayText().contains(QLatin1Char('_'));
            // The press has placed the cursor by now.
            if (std::exchange(m_focusingClick, false) && filled)
                m_field->selectAll();
            else if (!m_field->hasSelectedText())
                cursorToFirstBlank(m_field);
        }
        return false;
    }

private:
    QLineEdit *m_field;
    bool m_focusingClick = false;
};

} // namespace

void takeMaskedDateClicks(QLineEdit *e)
{
    new MaskedDateClicks(e);
}

namespace {

bool isDateMask(const QString &mask)
{
    const QString m = mask.toLower();
    return m.contains(u"yy") || m.contains(u"dd") || m.contains(u"hh") || m.contains(u"ss");
}

// "yyyy-mm-dd" -> Qt's input mask "0000-00-00": every letter of the picture is one digit.
QString qtInputMask(const QString &mask)
{
    QString out;
    for (QChar c : mask) {
        const char16_t l = c.toLower().unicode();
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's' || l == u'f')
            out += u'9';
        else if (QStringLiteral("AaNnXx90#Hh>!<\\{}[]").contains(c))
            out += QStringLiteral("\\") + c;
        else
            out += c;
    }
    return out + QStringLiteral(";_");
}

// A cell's line.
class CellLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // True while what the operator types is being taken in: a key, or what an input method
    // commits (a whole word at once), but not a paste.
    bool typing() const { return m_typing; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        m_typing = !e->text().isEmpty() && !e->matches(QKeySequence::Paste);
        QLineEdit::keyPressEvent(e);
        m_typing = false;
    }
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        m_typing = true;
        QLineEdit::inputMethodEvent(e);
        m_typing = false;
    }

private:
    bool m_typing = false;
};

// A typed text as the item's data text: the value read back with the column's format, then printed
// plainly, so that "1,234.50" becomes "1234.50" and "2024年03月01日" becomes "2024-03-01".
class LineEdit : public DwEdit {
public:
    LineEdit(EditStyle style, const dw::DwObject &o, const dw::DataStore &store, int row, QWidget *parent)
        : DwEdit(style, nullptr, o.name(), row)
    {
        const dw::PropertyMap &p = o.props;
        m_format = style == EditStyle::EditMask ? p.value(u"editmask.mask") : p.value(u"format");
        if (m_format.compare(u"[general]", Qt::CaseInsensitive) == 0)
            m_format.clear();
        m_autoSelect = p.flag(u"edit.autoselect", true);
        const QString textCase = p.value(u"edit.case").toLower();
        m_upper = textCase == u"upper";
        m_lower = textCase == u"lower";
        const bool multi = style == EditStyle::Edit && (p.flag(u"edit.autovscroll") || p.flag(u"edit.vscrollbar"));
        const QVariant v = store.getItem(row, o.name());
        if (multi) {
            m_plain = new QPlainTextEdit(parent);
            m_plain->setFrameShape(QFrame::NoFrame);
            m_widget = m_plain;
            QObject::connect(m_plain, &QPlainTextEdit::textChanged, [this] {
                if (!m_setting)
                    edited();
            });
        } else {
            m_line = new CellLine(parent);
            m_line->setFrame(false);
            const int limit = p.number(u"edit.limit", 0);
            if (limit > 0)
                m_line->setMaxLength(limit);
            if (p.flag(u"edit.password"))
                m_line->setEchoMode(QLineEdit::Password);
            const int col = store.columnIndex(o.name());
            const dw::ColType type = col > 0 ? store.columnType(col).type : dw::ColType::Char;
            if (style == EditStyle::EditMask && !m_format.isEmpty()) {
                // A number's picture takes whatever is typed: a letter is answered when the field is
                // left, by name, as any number field answers it. A text's picture of digits keeps
                // out what is not a digit.
                if (isDateMask(m_format)) {
                    m_line->setInputMask(qtInputMask(m_format));
                    takeMaskedDateClicks(m_line);
                }
                else if (type == dw::ColType::Char)
                    m_line->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QStringLiteral("-?[0-9,]*\\.?[0-9]*%?")), m_line));
            }
            // Typing past the field's length is heard (what fits goes in); a paste cut to what fits
            // is told, by name.
            if (m_line->inputMask().isEmpty())
                QObject::connect(m_line, &QLineEdit::inputRejected, m_line, [line = m_line, limit, label = fieldLabel(store, o.name())] {
                    if (static_cast<CellLine *>(line)->typing())
                        beep();
                    else if (limit > 0 && line->text().size() >= limit)
                        // Told once the paste is done, and the keyboard given back to the field.
                        QTimer::singleShot(0, line, [line, limit, label] {
                            messageBox(Application::instance().promptTitle(),
                                       QStringLiteral("“%1”最多能录入%2个字，多出的部分未能录入。").arg(label).arg(limit),
                                       Icon::Exclamation);
                            line->window()->activateWindow();
                            line->setFocus(Qt::OtherFocusReason);
                        });
                });
            m_widget = m_line;
            QObject::connect(m_line, &QLineEdit::textEdited, [this](const QString &t) {
                if (m_upper || m_lower) {
                    const QString c = m_upper ? t.toUpper() : t.toLower();
                    if (c != t) {
                        const int pos = m_line->cursorPosition();
                        m_line->setText(c);
                        m_line->setCursorPosition(pos);
                    }
                }
                edited();
            });
        }
        start(dw::formatValue(v, m_format));
    }
    QString data() const override
    {
        if (!m_line)
            return m_plain->toPlainText();
        // A date mask with nothing typed into it is an empty field, not "--".
        const QString t = m_line->text();
        if (!m_line->inputMask().isEmpty() && std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return t;
    }
    void setData(const QString &data) override
    {
        m_setting = true;
        if (m_line)
            m_line->setText(data);
        else
            m_plain->setPlainText(data);
        m_setting = false;
    }
    void focusEditor() override
    {
        DwEdit::focusEditor();
        if (m_line) {
            if (cursorToFirstBlank(m_line))
                return;
            // A filled date is typed over whole.
            if (m_autoSelect || !m_line->inputMask().isEmpty())
                m_line->selectAll();
            else
                m_line->end(false);
        }
    }

private:
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    bool m_upper = false, m_lower = false, m_setting = false;
};

// The list of a drop-down DataWindow: the child's columns side by side, as wide as the child
// lays them out; the list opens as wide as the column's percent width asks.
struct DddwGrid {
    QStringList headers;
    std::vector<int> widths;            // pixels
    std::vector<QStringList> rows;      // shown texts, one per header
    int displayColumn = 0;              // the one the closed field shows
    int percentWidth = 0;               // of the field's width; 0: as wide as the columns
    bool showHeader = false;            // some column has a header text
};

class DddwCombo : public QComboBox {
public:
    DddwCombo(QWidget *parent, int percentWidth) : QComboBox(parent), m_percent(percentWidth) {}
    int popupWidth() const
    {
        if (m_percent > 0)
            return width() * m_percent / 100;
        auto *table = qobject_cast<QTableView *>(view());
        int w = 0;
        for (int c = 0; table && c < table->model()->columnCount(); ++c)
            if (!table->isColumnHidden(c))
                w += table->columnWidth(c);
        return std::max(width(), w + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
    }
    void showPopup() override
    {
        view()->setMinimumWidth(popupWidth());
        QComboBox::showPopup();
    }

private:
    int m_percent;
};

// A drop-down of display texts with their data texts: the code table, or the child store's rows.
class ListEdit : public DwEdit {
public:
    ListEdit(EditStyle style, const dw::DwObject &o, std::vector<CodeEntry> entries, bool allowEdit,
             const QVariant &value, int row, QWidget *parent, const DddwGrid *grid = nullptr)
        : DwEdit(style, grid ? new DddwCombo(parent, grid->percentWidth) : new QComboBox(parent), o.name(), row),
          m_entries(std::move(entries))
    {
        m_combo = static_cast<QComboBox *>(m_widget);
        m_combo->setEditable(allowEdit);
        m_combo->setFrame(false);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        m_combo->setMaxVisibleItems(std::max(1, o.props.number(style == EditStyle::Dddw ? u"dddw.lines" : u"ddlb.lines", 10)));
        if (grid)
            fillGrid(*grid);
        else
            for (const CodeEntry &e : m_entries)
                m_combo->addItem(e.display, e.code);
        const CodeEntry *chosen = findCode(m_entries, value);
        QString data = chosen ? chosen->code : QString();
        if (data.isNull())
            data = variantText(value);
        start(data);
        QObject::connect(m_combo, &QComboBox::activated, [this](int) {
            edited();
            if (onChosen)
                onChosen();
        });
        if (allowEdit)
            QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, [this](const QString &) { edited(); });
    }
    QString data() const override
    {
        const int i = m_combo->currentIndex();
        if (m_combo->isEditable()) {
            const QString t = m_combo->currentText();
            if (i >= 0 && m_combo->itemText(i) == t)
                return m_combo->itemData(i).toString();
            return t;
        }
        return i >= 0 ? m_combo->itemData(i).toString() : m_none;
    }
    void setData(const QString &data) override
    {
        const int i = m_combo->findData(data);
        if (i >= 0 || !m_combo->isEditable()) {
            m_combo->setCurrentIndex(i);
            m_none = i >= 0 ? QString() : data;
        } else {
            m_combo->setCurrentIndex(-1);
            m_combo->setEditText(data);
        }
    }

private:
    void fillGrid(const DddwGrid &grid)
    {
        auto *model = new QStandardItemModel(int(grid.rows.size()), int(grid.headers.size()), m_combo);
        model->setHorizontalHeaderLabels(grid.headers);
        for (size_t r = 0; r < grid.rows.size(); ++r)
            for (int c = 0; c < int(grid.headers.size()); ++c) {
                auto *item = new QStandardItem(grid.rows[r].value(c));
                if (c == grid.displayColumn)
                    item->setData(m_entries[r].code, Qt::UserRole);
                model->setItem(int(r), c, item);
            }
        auto *table = new QTableView(m_combo);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setVisible(grid.showHeader);
        table->setShowGrid(true);
        table->setWordWrap(false);
        m_combo->setModel(model);
        m_combo->setView(table);
        m_combo->setModelColumn(grid.displayColumn);
        for (int c = 0; c < int(grid.widths.size()); ++c)
            table->setColumnWidth(c, grid.widths[size_t(c)]);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    }

    QComboBox *m_combo;
    std::vector<CodeEntry> m_entries;
    QString m_none;   // a value the list does not hold stays what it was
};

class CheckEdit : public DwEdit {
public:
    CheckEdit(const dw::DwObject &o, const QVariant &value, int row, QWidget *parent)
        : DwEdit(EditStyle::CheckBox, new QCheckBox(parent), o.name(), row)
    {
        m_box = static_cast<QCheckBox *>(m_widget);
        m_box->setText(o.props.value(u"checkbox.text"));
        m_on = o.props.value(u"checkbox.on", QStringLiteral("1"));
        m_off = o.props.value(u"checkbox.off", QStringLiteral("0"));
        m_box->setAutoFillBackground(true);
        start(codeMatches(value, m_on) ? m_on : m_off);
        QObject::connect(m_box, &QCheckBox::clicked, [this](bool) {
            edited();
            if (onChosen)
                onChosen();
        });
    }
    QString data() const override { return m_box->isChecked() ? m_on : m_off; }
    void setData(const QString &data) override { m_box->setChecked(data == m_on); }

private:
    QCheckBox *m_box;
    QString m_on, m_off;
};

class RadioEdit : public DwEdit {
public:
    RadioEdit(const dw::DwObject &o, std::vector<CodeEntry> entries, const QVariant &value, int row, QWidget *parent)
        : DwEdit(EditStyle::RadioButtons, new QWidget(parent), o.name(), row), m_entries(std::move(entries))
    {
        m_widget->setAutoFillBackground(true);
        auto *grid = new QGridLayout(m_widget);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        m_group = new QButtonGroup(m_widget);
        const int cols = std::max(1, o.props.number(u"radiobuttons.columns", 1));
        for (int i = 0; i < int(m_entries.size()); ++i) {
            auto *b = new QRadioButton(m_entries[size_t(i)].display, m_widget);
            b->setObjectName(m_entries[size_t(i)].display);
            m_group->addButton(b, i);
            grid->addWidget(b, i / cols, i % cols);
        }
        QString data;
        for (const CodeEntry &e : m_entries)
            if (codeMatches(value, e.code))
                data = e.code;
        start(data);
        QObject::connect(m_group, &QButtonGroup::idClicked, [this](int) {
            edited();
            if (onChosen)
                onChosen();
        });
    }
    QString data() const override
    {
        const int i = m_group->checkedId();
        return i >= 0 ? m_entries[size_t(i)].code : QString();
    }
    void setData(const QString &data) override
    {
        for (int i = 0; i < int(m_entries.size()); ++i)
            if (m_entries[size_t(i)].code == data) {
                m_group->button(i)->setChecked(true);
                return;
            }
        m_group->setExclusive(false);
        for (QAbstractButton *b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
    }

private:
    std::vector<CodeEntry> m_entries;
    QButtonGroup *m_group;
};

std::vector<CodeEntry> childRows(const dw::DwObject &o, dw::DataStore &store, DddwGrid *grid)
{
    std::vector<CodeEntry> out;
    dw::DataStore *child = nullptr;
    if (store.getChild(o.name(), child) != 1 || !child)
        return out;
    const QString shown = o.props.value(u"dddw.displaycolumn");
    const QString data = o.props.value(u"dddw.datacolumn");
    for (int r = 1; r <= child->rowCount(); ++r)
        out.push_back({child->getItemText(r, shown), variantText(child->getItem(r, data))});

    // The child's visible detail columns, left to right; the shown column always among them.
    std::vector<const dw::DwObject *> cols;
    for (const dw::DwObject &c : child->layout().objects)
        if (c.kind == u"column" && c.props.value(u"band", QStringLiteral("detail")).compare(u"detail", Qt::CaseInsensitive) == 0
            && c.props.value(u"visible", QStringLiteral("1")).trimmed() != u"0")
            cols.push_back(&c);
    std::stable_sort(cols.begin(), cols.end(), [](const dw::DwObject *a, const dw::DwObject *b) {
        return a->props.number(u"x") < b->props.number(u"x");
    });
    // A column's header is its "_t" text in the child's header band; a child without a header band
    // shows none (a column name is no caption).
    grid->displayColumn = -1;
    const bool headerBand = child->layout().header.number(u"height", 0) > 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        const QString name = cols[i]->name();
        const dw::DwObject *header = headerBand ? child->layout().findObject(name + QStringLiteral("_t")) : nullptr;
        if (header && header->props.value(u"band").compare(u"header", Qt::CaseInsensitive) == 0
            && header->kind == u"text") {
            grid->headers << header->props.value(u"text");
            grid->showHeader = true;
        } else {
            grid->headers << QString();
        }
        grid->widths.push_back(units::toPixelsX(cols[i]->props.number(u"width")));
        if (name.compare(shown, Qt::CaseInsensitive) == 0)
            grid->displayColumn = int(i);
    }
    if (grid->displayColumn < 0) {
        grid->displayColumn = int(grid->headers.size());
        grid->headers << QString();
        grid->widths.push_back(0);
    }
    for (int r = 1; r <= child->rowCount(); ++r) {
        QStringList texts;
        for (const dw::DwObject *c : cols)
            texts << child->getItemText(r, c->name());
        if (texts.size() < grid->headers.size())
            texts << out[size_t(r - 1)].display;
        grid->rows.push_back(texts);
    }
    grid->percentWidth = o.props.number(u"dddw.percentwidth", 0);
    return out;
}

} // namespace

std::unique_ptr<DwEdit> DwEdit::create(const dw::DwObject &column, dw::DataStore &store, int row, QWidget *parent)
{
    const EditStyle style = editStyle(column);
    const QVariant value = store.getItem(row, column.name());
    const int index = store.layout().columnIndex(column.name());
    std::unique_ptr<DwEdit> e;
    switch (style) {
    case EditStyle::CheckBox:
        e = std::make_unique<CheckEdit>(column, value, row, parent);
        break;
    case EditStyle::RadioButtons:
        e = std::make_unique<RadioEdit>(column, columnCodes(column, store.layout(), index), value, row, parent);
        break;
    case EditStyle::Ddlb: {
        std::vector<CodeEntry> codes = columnCodes(column, store.layout(), index);
        if (column.props.flag(u"ddlb.sorted"))
            std::stable_sort(codes.begin(), codes.end(),
                             [](const CodeEntry &a, const CodeEntry &b) { return vq::text::compare(a.display, b.display) < 0; });
        e = std::make_unique<ListEdit>(style, column, std::move(codes), column.props.flag(u"ddlb.allowedit"), value, row, parent);
        break;
    }
    case EditStyle::Dddw: {
        DddwGrid grid;
        std::vector<CodeEntry> rows = childRows(column, store, &grid);
        e = std::make_unique<ListEdit>(style, column, std::move(rows), column.props.flag(u"dddw.allowedit"), value, row,
                                       parent, grid.widths.empty() ? nullptr : &grid);
        break;
    }
    default:
        e = std::make_unique<LineEdit>(style, column, store, row, parent);
        break;
    }
    e->widget()->setObjectName(column.name());
    e->m_value = value;
    return e;
}

} // namespace vq::ui
