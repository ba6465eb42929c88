#pragma once
// What the program keeps of a window's opening (the module chosen then), and the answer a close
// hands back where a save the close ran gave one: the window calls these, the program installs them.

#include <QVariant>
#include <functional>

namespace vq::ui {

class Window;

// Set on a window whose typing is a query's input, never stored (its reason): the program's rule
// over typed work asks nothing there.
inline constexpr char kQueryInput[] = "vqQueryInput";

// Runs as each window opens: its parameter is in the message object, its open script still to run.
void setWindowOpening(std::function<void(Window *)> hook);
void windowOpening(Window *window);

// Inside the close of `window`: what its opener gets (the answer the window's own save closes with).
void handBackOnClose(Window *window, const QVariant &value);
// The window's close takes it; false when none was given.
bool takeHandBack(const Window *window, QVariant &value);

} // namespace vq::ui
