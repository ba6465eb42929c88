#pragma once
// The background colour that DataWindow expressions paint with (the current-row markers):
// gl_backcolor as the login window left it, 0 before the first login.

namespace vq {

long f_getbackcolor();

} // namespace vq
