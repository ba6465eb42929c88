// A stand-in for the SMS provider's client library, built with the tests: every call is recorded
// (its string arguments as the bytes passed) and answers the next result scripted for it, or the
// operation's default. The Fake_ functions drive it from a test that loads the same file.
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#define FAKE_API extern "C" __declspec(dllexport)
#define FAKE_CALL __stdcall
#else
#define FAKE_API extern "C" __attribute__((visibility("default")))
#define FAKE_CALL
#endif

namespace {

struct State {
    std::map<std::string, std::deque<unsigned int>> scripted;
    std::map<std::string, unsigned int> defaults;
    std::vector<std::string> calls;
    int nextId = 1000;
    void (*onCall)(const char *op) = nullptr;
    bool connected = false;
};

State &state()
{
    static State s;
    return s;
}

unsigned int answer(const std::string &op, const std::string &call)
{
    State &s = state();
    s.calls.push_back(call);
    if (s.onCall)
        s.onCall(op.c_str());
    auto &q = s.scripted[op];
    if (!q.empty()) {
        const unsigned int r = q.front();
        q.pop_front();
        return r;
    }
    auto d = s.defaults.find(op);
    if (d != s.defaults.end())
        return d->second;
    if (op == "Sms_Status")
        return s.connected ? 0u : unsigned(-1);
    return op == "Sms_KYSms" ? 100u : 0u;
}

} // namespace

FAKE_API unsigned int FAKE_CALL Sms_Connect(char *pserver, int lcorpid, char *ploginname, char *ppasswd, int ltimeout,
                                            unsigned int hwnd)
{
    const unsigned int r = answer("Sms_Connect", std::string("Sms_Connect|") + pserver + "|" + std::to_string(lcorpid) + "|"
                                                     + ploginname + "|" + ppasswd + "|" + std::to_string(ltimeout) + "|"
                                                     + std::to_string(hwnd));
    state().connected = int(r) >= 0;
    return r;
}

FAKE_API unsigned int FAKE_CALL Sms_Send(char *pmobile, char *pmsg, int *lsmsid)
{
    const unsigned int r = answer("Sms_Send", std::string("Sms_Send|") + pmobile + "|" + pmsg);
    if (int(r) >= 0)
        *lsmsid = state().nextId++;
    return r;
}

FAKE_API unsigned int FAKE_CALL Sms_KYSms()
{
    return answer("Sms_KYSms", "Sms_KYSms");
}

FAKE_API unsigned int FAKE_CALL Sms_DisConnect()
{
    state().connected = false;
    return answer("Sms_DisConnect", "Sms_DisConnect");
}

FAKE_API unsigned int FAKE_CALL Sms_Status(int lsmsid)
{
    return answer("Sms_Status", "Sms_Status|" + std::to_string(lsmsid));
}

FAKE_API unsigned int FAKE_CALL Sms_Get(char *pno, char *pmsg, char *ptime)
{
    const unsigned int r = answer("Sms_Get", std::string("Sms_Get|") + pno + "|" + pmsg + "|" + ptime);
    std::strcpy(pno, "13800000000");
    std::strcpy(pmsg, "reply");
    std::strcpy(ptime, "2026-01-02 03:04:05");
    return r;
}

FAKE_API void Fake_Reset()
{
    state() = State();
}

FAKE_API void Fake_Script(const char *op, unsigned int result)
{
    state().scripted[op].push_back(result);
}

FAKE_API void Fake_Default(const char *op, unsigned int result)
{
    state().defaults[op] = result;
}

FAKE_API int Fake_CallCount()
{
    return int(state().calls.size());
}

// The bytes of call `i`, 0-terminated into `buf`; their length.
FAKE_API int Fake_Call(int i, char *buf, int size)
{
    const std::string &c = state().calls.at(size_t(i));
    const int n = int(c.size()) < size - 1 ? int(c.size()) : size - 1;
    std::memcpy(buf, c.data(), size_t(n));
    buf[n] = '\0';
    return n;
}

FAKE_API void Fake_OnCall(void (*cb)(const char *op))
{
    state().onCall = cb;
}
