#pragma once
// DataWindow objects by name. Each library ships its layouts as Qt resources ":/dw/<name>.dw";
// the folder ":/dw" is read on the first look-up, and more folders can be registered.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <memory>

namespace vq::dw {

// Registers every "*.dw" file of `dir` under its base name; returns how many were found.
int registerLayoutDir(const QString &dir);
// Registers a syntax text under a name (a later registration of the name replaces it).
void registerLayout(const QString &name, const QString &syntax);
bool hasLayout(const QString &name);
// Syntax text of a DataWindow object, without regard to the case of its name; empty when unknown.
QString layoutText(const QString &name);
// The parsed layout, parsed once per name. nullptr with *error when unknown or not parsable.
std::shared_ptr<const DwLayout> findLayout(const QString &name, QString *error = nullptr);

} // namespace vq::dw
