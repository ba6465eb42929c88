// Decimal parsing and arithmetic: what parses prints back to itself, compares consistently, and
// arithmetic either gives a value or throws std::overflow_error / std::domain_error, nothing else.

#include "runtime/core/Decimal.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using vq::Decimal;
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    const size_t cut = all.find(' ', 1);
    const std::string_view first = cut == std::string_view::npos ? all : all.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
    const auto a = Decimal::parse(first);
    Decimal::parse(QString::fromUtf8(first.data(), qsizetype(first.size())));
    if (!a)
        return 0;
    const auto back = Decimal::parse(a->toStdString());
    if (!back || *back != *a || back->scale() != a->scale())
        abort();
    const auto b = Decimal::parse(second).value_or(Decimal(3));
    if ((*a <=> b) != (0 <=> (b <=> *a)))
        abort();
    int places = 0;
    if (size >= 4)
        memcpy(&places, data + size - 4, 4);
    for (int p : {places, places % 40, INT_MIN, INT_MAX, places == INT_MIN ? 0 : -places}) {
        try {
            const Decimal r = a->round(p), t = a->truncate(p);
            if (t.abs() > a->abs())
                abort();
            // Decimals past MaxScale are padded: only a width a picture could ask for.
            a->toString(p % 64);
            (void)r;
        } catch (const std::overflow_error &) {
        }
    }
    auto guarded = [](auto &&f) {
        try {
            f();
        } catch (const std::overflow_error &) {
        } catch (const std::domain_error &) {
        }
    };
    guarded([&] { (void)(*a + b); });
    guarded([&] { (void)(*a - b); });
    guarded([&] { (void)(*a * b); });
    guarded([&] { (void)(*a / b); });
    guarded([&] { (void)a->divide(b, places % 30); });
    guarded([&] { (void)a->mod(b); });
    guarded([&] { (void)a->rescaled(places % 30); });
    guarded([&] { (void)Decimal::fromDouble(a->toDouble()); });
    guarded([&] { (void)a->ceil(); });
    guarded([&] { (void)a->floor(); });
    a->normalized();
    a->toLongLong();
    return 0;
}
