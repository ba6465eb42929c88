#include "WindowHooks.h"

#include <QHash>

namespace vq::ui {

namespace {

std::function<void(Window *)> &openingHook()
{
    static std::function<void(Window *)> hook;
    return hook;
}

QHash<const Window *, QVariant> &handedBack()
{
    static QHash<const Window *, QVariant> values;
    return values;
}

} // namespace

void setWindowOpening(std::function<void(Window *)> hook)
{
    openingHook() = std::move(hook);
}

void windowOpening(Window *window)
{
    if (openingHook())
        openingHook()(window);
}

void handBackOnClose(Window *window, const QVariant &value)
{
    handedBack().insert(window, value);
}

bool takeHandBack(const Window *window, QVariant &value)
{
    const auto it = handedBack().constFind(window);
    if (it == handedBack().cend())
        return false;
    value = *it;
    handedBack().erase(it);
    return true;
}

} // namespace vq::ui
