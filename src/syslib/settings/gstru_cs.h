#pragma once
// The window parameter structure: texts, DataWindow controls, numbers, windows and drop-down
// children that a caller passes to the window it opens, and that a dialog may hand back. It is a
// value (each holder has its own copy); the object members refer to objects the caller owns.

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QMetaType>
#include <QPointer>
#include <QVariantList>
#include <QVector>

namespace vq {

namespace dw {
class DataStore;
}

// A variable-size array numbered from 1: writing past the end extends it with empty elements,
// reading past the end gives an empty element.
template <class T> class gstru_array {
public:
    T &operator[](int i)
    {
        if (i > m_items.size())
            m_items.resize(i);
        return m_items[i - 1];
    }
    T value(int i) const { return i >= 1 && i <= m_items.size() ? m_items[i - 1] : T(); }
    int size() const { return int(m_items.size()); }

private:
    QVector<T> m_items;
};

struct gstru_cs {
    gstru_array<QString> s;
    gstru_array<QPointer<ui::DwControl>> dw;
    gstru_array<double> d;
    gstru_array<QPointer<ui::Window>> win;
    gstru_array<dw::DataStore *> dwc;
    // The values bound, in order, to the "?" marks of a condition passed in s: a condition is
    // fixed text, and whatever the operator typed or the data holds travels here.
    QVariantList values;
};

} // namespace vq

Q_DECLARE_METATYPE(vq::gstru_cs)
