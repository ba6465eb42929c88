#pragma once
// The controls the windows place: thin Qt widgets with the system's behaviours and events by name.
// Positions and sizes are layout units. Each control names itself (objectName) so that scripts
// and tests find it: `new CommandButton(this, "cb_ok", "确定")`.
//
// Events: all controls "getfocus", "losefocus"; buttons, check boxes, radio buttons, pictures and
// static texts "clicked"; single-line edits and edit masks "modified" (text changed, then focus
// left or Enter), "editchanged"; drop-down lists "selectionchanged" (index, 1-based), editable ones
// "modified" too; tabs "clicked" (index) for every press of a tab, the selected one too, before
// "selectionchanging" (old, new; 1 refuses) and "selectionchanged" (old, new); date pickers
// "valuechanged".

#include "EventHost.h"
#include "Units.h"
#include "Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

namespace vq::ui {

// What every control shares: its name, tag, layout-unit geometry and its window's name for errors.
template <class W> class Control : public W, public EventHost {
public:
    explicit Control(QWidget *parent, const QString &name) : W(parent)
    {
        this->setObjectName(name);
        declare(QStringLiteral("getfocus"));
        declare(QStringLiteral("losefocus"));
    }
    QString tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }
    void setPosition(int x, int y, int width, int height) { this->setGeometry(units::toPixels(x, y, width, height)); }
    void setUnitPosition(int x, int y) { this->move(units::toPixelsX(x), units::toPixelsY(y)); }
    QString hostWindowName() const override
    {
        Window *w = windowOf(this);
        return w ? w->className() : QString();
    }
    QString hostObjectName() const override { return this->objectName(); }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        W::focusInEvent(e);
        trigger(QStringLiteral("getfocus"));
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        W::focusOutEvent(e);
        trigger(QStringLiteral("losefocus"));
    }

private:
    QString m_tag;
};

// Enter moves on to the next control as Tab does, for controls that ask for it.
bool moveOnAsTab(QWidget *w);

// A plain field whose "modified" script is a search or a check (it loads what the text names, or
// tells the text's refusal), not typing a window keeps: a close or a menu item leaves it as it
// stands, and only the focus moving to another control of the open window runs its script.
void markSearchField(QWidget *field);
bool isSearchField(const QWidget *field);

// What leaving it would do, done for the plain field that has the focus in `window` (an edit, a
// mask, a spin or an editable box raises its "modified" over typed text); the focus stays. A field
// marked as a search is left alone unless `searches`.
void leaveFocusedField(const QWidget *window, bool searches = true);

class SingleLineEdit : public Control<QLineEdit> {
public:
    SingleLineEdit(QWidget *parent, const QString &name, const QString &text = QString());
    // The text the program sets. Set to what the control already shows, with nothing the setting
    // would reset (cursor at the end, no selection, no undo, no focus), it changes nothing and
    // posts nothing: windows set the same text again on every row change.
    void setText(const QString &t);
    void setPassword(bool on);
    bool password() const { return echoMode() == QLineEdit::Password; }
    // Typed letters become capitals.
    void setUpperCase(bool on) { m_upper = on; }
    // At most `bytes` bytes of the code page (a Chinese character takes two); 0: no limit.
    void setLimit(int bytes) { m_limit = bytes; }
    int limit() const { return m_limit; }
    // All the text is selected when the control gets the focus.
    void setAutoSelect(bool on) { m_autoSelect = on; }
    void setEnterMovesAsTab(bool on) { m_enterAsTab = on; }
    void setDisplayOnly(bool on) { setReadOnly(on); }
    // Changed since it got the focus or since the last "modified".
    bool isModified() const { return m_dirty; }
    // "modified", when changed.
    void fireModified();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    QString fitted(const QString &typed) const;
    bool m_upper = false;
    int m_limit = 0;
    bool m_autoSelect = false;
    bool m_enterAsTab = false;
    bool m_dirty = false;
};

// Edit masks: "###0" (whole numbers), "#####.##" (decimals), "yyyy-mm" (month), "yyyy-mm-dd" (date).
class EditMask : public Control<QLineEdit> {
public:
    EditMask(QWidget *parent, const QString &name, const QString &mask);
    QString mask() const { return m_mask; }
    void setMask(const QString &mask);
    // The value: a Decimal for number masks, a QDate for dates ("yyyy-mm": the first of the month);
    // null when empty or not a valid value.
    QVariant value() const;
    void setValue(const QVariant &v);
    bool isDateMask() const;
    void setEnterMovesAsTab(bool on) { m_enterAsTab = on; }
    // Spin buttons (and the Up and Down keys) step the value by `increment`: months for "yyyy-mm",
    // days for a date, units for a number; within `range` "min~max" when given (for a date mask
    // a bound of four digits is a year). Spinning an empty field starts at the range's minimum.
    void setSpin(bool on, int increment = 1, const QString &range = QString());
    bool spin() const { return m_spinUp != nullptr; }
    // Steps as one press of the up (steps > 0) or down button would, `steps` times.
    void spinBy(int steps);
    // "modified", when the text changed since the last.
    void fireModified();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void placeSpin();
    QString m_mask;
    QString m_lastText;
    bool m_enterAsTab = false;
    QWidget *m_spinUp = nullptr;
    QWidget *m_spinDown = nullptr;
    int m_increment = 1;
    QVariant m_min, m_max;
};

class MultiLineEdit : public Control<QPlainTextEdit> {
public:
    MultiLineEdit(QWidget *parent, const QString &name, const QString &text = QString());
    QString text() const { return toPlainText(); }
    void setText(const QString &t) { setPlainText(t); }
};

class StaticText : public Control<QLabel> {
public:
    StaticText(QWidget *parent, const QString &name, const QString &text = QString());

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A picture from a file under the work folder (or a stock picture), at its own size or stretched.
class Picture : public Control<QLabel> {
public:
    Picture(QWidget *parent, const QString &name, const QString &file = QString());
    bool setPictureName(const QString &file);
    QString pictureName() const { return m_file; }
    // A picture from the bytes of an image file (a blob), its format read from the bytes. Bytes that
    // hold no readable image leave the control as it was; false then.
    bool setPicture(const QByteArray &bytes);
    void setOriginalSize(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    QPixmap load(const QString &file) const;
    QString m_file;
    bool m_original = true;
};

// A picture that acts as a link: a hand pointer, another picture while the pointer is over it.
class PictureLink : public Picture {
public:
    PictureLink(QWidget *parent, const QString &name, const QString &file, const QString &hoverFile = QString());
    void setHoverPicture(const QString &file) { m_hover = file; }

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QString m_normal;
    QString m_hover;
};

// Enter presses the window's default button and Esc its cancel button.
class CommandButton : public Control<QPushButton> {
public:
    CommandButton(QWidget *parent, const QString &name, const QString &text = QString());
    void setDefaultButton(bool on);
    bool isDefaultButton() const { return m_default; }
    void setCancelButton(bool on) { m_cancel = on; }
    bool isCancelButton() const { return m_cancel; }
    // Runs the clicked event as the operator's click would.
    void click() { QPushButton::click(); }
    // The default or cancel button of the window holding `w` that can be pressed now, or null.
    static CommandButton *defaultOf(QWidget *w);
    static CommandButton *cancelOf(QWidget *w);

private:
    bool m_default = false;
    bool m_cancel = false;
};

class CheckBox : public Control<QCheckBox> {
public:
    CheckBox(QWidget *parent, const QString &name, const QString &text = QString());
};

class RadioButton : public Control<QRadioButton> {
public:
    RadioButton(QWidget *parent, const QString &name, const QString &text = QString());
};

class GroupBox : public Control<QGroupBox> {
public:
    GroupBox(QWidget *parent, const QString &name, const QString &text = QString());
};

class DropDownListBox : public Control<QComboBox> {
public:
    DropDownListBox(QWidget *parent, const QString &name);
    // A sorted list keeps its items in text order (text::compare): an added item takes its place
    // after equal texts, and item numbers count in that order.
    void setSorted(bool on);
    bool sorted() const { return m_sorted; }
    int addItem(const QString &text);                 // the item's index, 1-based
    void setItems(const QStringList &items);
    QString text(int index) const;                     // 1-based; "" beyond the end
    QString text() const { return currentText(); }
    int selectItem(const QString &text, int startIndex = 0);   // 1-based index, 0 when not found
    int selectItem(int index);                         // 0 clears the selection
    int selectedIndex() const { return currentIndex() + 1; }
    int findItem(const QString &text, int startIndex = 0) const;
    // An editable box raises "modified" when typed text is left (focus gone or Enter); typed text
    // is never added to the items.
    void setAllowEdit(bool on);
    void setEnterMovesAsTab(bool on) { m_enterAsTab = on; }
    // The height a layout gives the box counts its dropped list too: the box itself stays one line.
    void setPosition(int x, int y, int width, int height);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_enterAsTab = false;
    bool m_sorted = false;
    bool m_typed = false;
};

class DatePicker : public Control<QDateTimeEdit> {
public:
    DatePicker(QWidget *parent, const QString &name, bool withTime = false);
    QDate date() const { return QDateTimeEdit::date(); }
    void setDate(const QDate &d) { QDateTimeEdit::setDate(d); }
    QDateTime dateTime() const { return QDateTimeEdit::dateTime(); }
    void setEnterMovesAsTab(bool on) { m_enterAsTab = on; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_enterAsTab = false;
};

// A visual user object: a panel with its own controls and events, placed on windows and tab pages.
class UserObject : public Control<QWidget> {
public:
    UserObject(QWidget *parent, const QString &className);
    QString className() const { return m_class; }
    // Text and picture shown on a tab control's page.
    QString text() const { return m_text; }
    void setText(const QString &t);
    QString pictureName() const { return m_picture; }
    void setPictureName(const QString &p);
    // The tip shown over the page's tab.
    QString powerTipText() const { return m_tip; }
    void setPowerTipText(const QString &t);

private:
    void tabChanged();
    QString m_class;
    QString m_text;
    QString m_picture;
    QString m_tip;
};

// User objects by class name; a class registered twice is a RegistryError naming both places,
// unless a test replaces it.
using UserObjectFactory = std::function<UserObject *(QWidget *parent)>;
bool registerUserObject(const QString &className, UserObjectFactory factory, Registration how = Registration::Refuse,
                        std::source_location where = std::source_location::current());
bool isUserObjectRegistered(const QString &className);
// A new user object of the class on `parent`; a RuntimeError when no library registered it.
UserObject *createUserObject(const QString &className, QWidget *parent);

class Tab : public Control<QTabWidget> {
public:
    Tab(QWidget *parent, const QString &name);
    // Adds a page (the page's text and picture show on its tab); index 1-based, 0 appends.
    int openTab(UserObject *page, int index = 0);
    // Opens a page of a user-object class at run time; answers the page.
    UserObject *openTab(const QString &className, int index = 0);
    int closeTab(UserObject *page);
    int selectedTab() const { return currentIndex() + 1; }
    int selectTab(int index);
    UserObject *page(int index) const;                 // 1-based
    int pageCount() const { return count(); }
    // A hidden page keeps its place and number; its tab is gone until it is shown again.
    int setPageVisible(UserObject *page, bool visible);
    bool isPageVisible(UserObject *page) const;
    // Shows the page's text, picture and tip on its tab again (they changed after it opened).
    void refreshPage(UserObject *page);

private:
    int m_last = 0;
    bool m_reverting = false;
};

} // namespace vq::ui
