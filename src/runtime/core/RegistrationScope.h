#pragma once
// Registrations taken back: while a scope is open, each name a registry gives a new object is
// recorded with what stood under it before, and put back when the scope closes, the last first.
// The test entry opens one around every test suite and every test, so that no test leaves a name
// behind for the tests after it in the same process. What a registry loads for itself on first use
// belongs to the process and is made under ProcessWide.

#include <QString>

#include <functional>

namespace vq {

class RegistrationScope {
public:
    RegistrationScope();
    ~RegistrationScope();
    RegistrationScope(const RegistrationScope &) = delete;
    RegistrationScope &operator=(const RegistrationScope &) = delete;

    class ProcessWide {
    public:
        ProcessWide();
        ~ProcessWide();
        ProcessWide(const ProcessWide &) = delete;
        ProcessWide &operator=(const ProcessWide &) = delete;
    };

    // True while a scope is open and no ProcessWide holds this thread.
    static bool recording();
    // Kept by the innermost open scope, run when it closes.
    static void record(std::function<void()> putBack);
};

using Locked = std::function<void(const std::function<void()> &)>;

// Called by a registry (a NameRegistry) just before `name` takes a new object: while a scope is
// open, what stands under the name now is put back when the scope closes. `locked`, for a registry
// that is locked, runs the call it is given under the registry's lock.
template <class Registry>
void keepForPutBack(Registry &registry, const QString &name, Locked locked = {})
{
    if (!RegistrationScope::recording())
        return;
    RegistrationScope::record([&registry, name, before = registry.save(name), locked]() mutable {
        const auto putBack = [&] { registry.restore(name, std::move(before)); };
        if (locked)
            locked(putBack);
        else
            putBack();
    });
}

} // namespace vq
