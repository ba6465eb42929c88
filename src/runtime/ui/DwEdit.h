#pragma once
// The editor that the DataWindow control lays over its current cell, one kind per edit style:
// a line edit (limit, case, password; several lines when the column scrolls vertically), an
// edit mask for numbers and dates, a drop-down list of the code table, a drop-down DataWindow
// filled from the column's child store, a check box with its on and off values, and radio
// buttons. The editor speaks in data texts: the text that becomes the item's value (a code, the
// on value, the typed number), never the display text.

#include "DwEditStyle.h"
#include "runtime/dw/DataStore.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

namespace vq::ui {

// A masked field ("____-__-__") takes typing only at a blank: a click beyond what was typed, or
// focus given to it, puts the cursor at its first blank. True when the cursor was moved there.
bool cursorToFirstBlank(QLineEdit *e);
// How a masked date takes the mouse, in a cell and in an edit-mask control alike: the click that
// gives a filled date the focus selects its text, so a whole date typed replaces it, and a further
// click places the cursor; a date with blanks takes a click beyond what was typed, or focus given
// other than by a click, at its first blank.
void takeMaskedDateClicks(QLineEdit *e);

// The whole places a number edit mask holds: its '#' and '0' before its point (or its ';').
int maskWholePlaces(const QString &mask);

// The label a column is known by in messages, the heading the operator sees: the text of its
// "<name>_t"; else, in a grid, the header text above it, in a form the text to its left on its
// line; else its name.
QString fieldLabel(const dw::DataStore &store, const QString &name);

class DwEdit {
public:
    // The editor of a column object for a row of `store`; its widget is a child of `parent`.
    static std::unique_ptr<DwEdit> create(const dw::DwObject &column, dw::DataStore &store, int row, QWidget *parent);
    virtual ~DwEdit();

    EditStyle style() const { return m_style; }
    QWidget *widget() const { return m_widget; }
    QString columnName() const { return m_column; }
    int row() const { return m_row; }

    // The data text now shown, and a new one (SetText); `changed` compares with the item's text.
    virtual QString data() const = 0;
    virtual void setData(const QString &data) = 0;
    bool changed() const { return data() != m_initial; }
    // The item's value is the shown data again (after a rejected value that lets focus move on).
    void revert() { setData(m_initial); }
    // The value has been taken into the row: what is shown now counts as unchanged.
    void settle() { m_initial = data(); }
    // The text shown is one the control refused; Escape takes it back.
    bool refused = false;
    // The text whose refusal a box told in this turn of the event loop: the click that leaves the
    // field and the command the click then starts refuse the same text, and tell it once.
    QString toldThisTurn;
    // The item's value when the editor opened, to notice a value set underneath it.
    QVariant openedWith() const { return m_value; }
    // How typed text turns into a value: the mask or display format of the column.
    QString format() const { return m_format; }

    // Every edit the operator makes (editchanged), and a choice that is complete at once
    // (a check box, a radio button or a list entry chosen): the control accepts it then.
    std::function<void(const QString &data)> onEdited;
    std::function<void()> onChosen;

    // Drops the selection and puts the caret at the end, or selects all (autoselect).
    virtual void focusEditor();

protected:
    DwEdit(EditStyle style, QWidget *widget, const QString &column, int row);
    void start(const QString &data);
    void edited() const;

    EditStyle m_style;
    QWidget *m_widget;
    QString m_column;
    int m_row;
    QString m_initial;
    QVariant m_value;
    QString m_format;
    bool m_autoSelect = true;
};

} // namespace vq::ui
