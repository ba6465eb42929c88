#pragma once
// Drives the fake SMS client library (FakeSms.cpp, built with the tests): the gateway layer is
// pointed at it, results are scripted per operation, and the calls it received are read back
// decoded from code page 936 ("Sms_Send|13800000000|您好"). `during` runs inside each call.

#include "runtime/core/Text.h"
#include "runtime/sms/SmsGateway.h"

#include <QLibrary>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace vq::test {

class FakeSms {
public:
    FakeSms() : m_lib(QStringLiteral(VQ_FAKE_SMS))
    {
        EXPECT_TRUE(m_lib.load()) << m_lib.errorString().toStdString();
        m_reset = reinterpret_cast<void (*)()>(m_lib.resolve("Fake_Reset"));
        m_script = reinterpret_cast<void (*)(const char *, unsigned)>(m_lib.resolve("Fake_Script"));
        m_default = reinterpret_cast<void (*)(const char *, unsigned)>(m_lib.resolve("Fake_Default"));
        m_count = reinterpret_cast<int (*)()>(m_lib.resolve("Fake_CallCount"));
        m_call = reinterpret_cast<int (*)(int, char *, int)>(m_lib.resolve("Fake_Call"));
        m_onCall = reinterpret_cast<void (*)(void (*)(const char *))>(m_lib.resolve("Fake_OnCall"));
        m_reset();
        m_onCall(&FakeSms::called);
        sms::useLibrary(QStringLiteral(VQ_FAKE_SMS));
    }
    ~FakeSms()
    {
        m_onCall(nullptr);
        during() = nullptr;
        m_reset();
    }
    FakeSms(const FakeSms &) = delete;
    FakeSms &operator=(const FakeSms &) = delete;

    // The next results of `op` ("Sms_Send"), in order; then its default.
    void script(const char *op, std::initializer_list<qint64> results)
    {
        for (qint64 r : results)
            m_script(op, unsigned(quint32(r)));
    }
    void setDefault(const char *op, qint64 result) { m_default(op, unsigned(quint32(result))); }
    QStringList calls() const
    {
        QStringList out;
        char buf[4096];
        for (int i = 0; i < m_count(); ++i) {
            const int n = m_call(i, buf, int(sizeof buf));
            out << text::fromCp936(QByteArray(buf, n));
        }
        return out;
    }
    // The calls of one operation.
    QStringList calls(const QString &op) const
    {
        QStringList out;
        for (const QString &c : calls())
            if (c == op || c.startsWith(op + QLatin1Char('|')))
                out << c;
        return out;
    }
    static std::function<void(const QString &op)> &during()
    {
        static std::function<void(const QString &)> f;
        return f;
    }

private:
    static void called(const char *op)
    {
        if (during())
            during()(QString::fromLatin1(op));
    }
    QLibrary m_lib;
    void (*m_reset)() = nullptr;
    void (*m_script)(const char *, unsigned) = nullptr;
    void (*m_default)(const char *, unsigned) = nullptr;
    int (*m_count)() = nullptr;
    int (*m_call)(int, char *, int) = nullptr;
    void (*m_onCall)(void (*)(const char *)) = nullptr;
};

} // namespace vq::test
