#pragma once
// DataWindow objects by name. Each library ships its layouts as Qt resources under ":/dw"
// (":/dw/<library>/<name>.dw"), read on the first look-up; more folders and texts can be
// registered. A name is taken once: a second layout under it is a RegistryError naming both,
// unless a test replaces it.

#include "runtime/core/Registry.h"
#include "runtime/dw/DwLayout.h"

#include <QString>
#include <memory>
#include <source_location>

namespace vq::dw {

// Registers every "*.dw" file of `dir` under its base name; returns how many were found.
int registerLayoutDir(const QString &dir, Registration how = Registration::Refuse);
// Registers a syntax text under a name.
void registerLayout(const QString &name, const QString &syntax, Registration how = Registration::Refuse,
                    std::source_location where = std::source_location::current());
bool hasLayout(const QString &name);
// Syntax text of a DataWindow object, without regard to the case of its name; empty when unknown.
QString layoutText(const QString &name);
// The parsed layout, parsed once per name. nullptr with *error when unknown or not parsable.
std::shared_ptr<const DwLayout> findLayout(const QString &name, QString *error = nullptr);

} // namespace vq::dw
