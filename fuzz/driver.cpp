// A mutation loop for the fuzz targets where libFuzzer is not at hand (gcc builds). It reads the
// options libFuzzer reads (-max_total_time= -runs= -max_len= -seed= -dict= -artifact_prefix=),
// takes directories as the corpus (new inputs that reach new code are written to the first) and
// plain files as inputs to run once. Under -fsanitize-coverage=trace-pc it is guided by the edges
// the runtime passes through; without it, it mutates blindly. A crash leaves the input behind as
// <artifact_prefix>crash-<hash>; the sanitizers print what happened.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fs = std::filesystem;

namespace {

constexpr size_t MapSize = 1 << 16;
uint8_t g_edges[MapSize];
uintptr_t g_previous = 0;

// The input being run, for the crash handlers (which may only write it out).
const uint8_t *g_data = nullptr;
size_t g_size = 0;
char g_crashPath[4096];
char g_timeoutPath[4096];

using Bytes = std::vector<uint8_t>;

uint64_t hashOf(const uint8_t *p, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void saveTo(const char *path)
{
    if (!g_data && g_size)
        return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < g_size) {
        const ssize_t w = ::write(fd, g_data + done, g_size - done);
        if (w <= 0)
            break;
        done += size_t(w);
    }
    ::close(fd);
    const char msg[] = "fuzz: the input is saved as ";
    (void)!::write(2, msg, sizeof msg - 1);
    (void)!::write(2, path, strlen(path));
    (void)!::write(2, "\n", 1);
}

void saveCrash() { saveTo(g_crashPath); }

void onSignal(int sig)
{
    saveCrash();
    signal(sig, SIG_DFL);
    raise(sig);
}

std::string g_prefix;
unsigned g_timeout = 20;

void prepareCrashPath(const uint8_t *data, size_t size)
{
    g_data = data;
    g_size = size;
    const unsigned long long h = hashOf(data, size);
    snprintf(g_crashPath, sizeof g_crashPath, "%scrash-%016llx", g_prefix.c_str(), h);
    snprintf(g_timeoutPath, sizeof g_timeoutPath, "%stimeout-%016llx", g_prefix.c_str(), h);
}

Bytes readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Tokens of a libFuzzer dictionary: lines name="text" or "text", with \xNN and \\ \" escapes.
std::vector<Bytes> readDictionary(const std::string &path)
{
    std::vector<Bytes> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes t;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    t.push_back(uint8_t(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    t.push_back(uint8_t(line[++i]));
                }
            } else {
                t.push_back(uint8_t(line[i]));
            }
        }
        if (!t.empty())
            out.push_back(std::move(t));
    }
    return out;
}

// Counts bucketed as AFL does, so that a loop taken once more is no news but ten times more is.
uint8_t bucket(uint8_t c)
{
    if (c <= 3)
        return c;
    if (c <= 7)
        return 4;
    if (c <= 15)
        return 8;
    if (c <= 31)
        return 16;
    if (c <= 127)
        return 32;
    return 128;
}

struct Loop {
    std::mt19937_64 rng;
    size_t maxLen = 4096;
    std::vector<Bytes> corpus;
    std::vector<Bytes> dict;
    uint8_t seen[MapSize] = {};
    size_t features = 0;

    size_t below(size_t n) { return n ? size_t(rng() % n) : 0; }

    // Runs one input; true when it reached edges (or counts) not seen before.
    bool run(const Bytes &in)
    {
        memset(g_edges, 0, sizeof g_edges);
        g_previous = 0;
        prepareCrashPath(in.data(), in.size());
        alarm(g_timeout);
        LLVMFuzzerTestOneInput(in.data(), in.size());
        alarm(0);
        bool fresh = false;
        for (size_t i = 0; i < MapSize; ++i) {
            if (!g_edges[i])
                continue;
            const uint8_t b = bucket(g_edges[i]);
            if (!(seen[i] & b)) {
                if (!seen[i])
                    ++features;
                seen[i] |= b;
                fresh = true;
            }
        }
        return fresh;
    }

    Bytes mutate(Bytes d)
    {
        const int rounds = 1 + int(below(6));
        for (int r = 0; r < rounds; ++r) {
            switch (below(d.empty() ? 3 : 10)) {
            case 0: { // insert a dictionary token or a random byte
                Bytes t = dict.empty() || below(3) == 0 ? Bytes{uint8_t(rng())} : dict[below(dict.size())];
                d.insert(d.begin() + ptrdiff_t(below(d.size() + 1)), t.begin(), t.end());
                break;
            }
            case 1: { // splice in a piece of another input
                const Bytes &o = corpus[below(corpus.size())];
                if (o.empty())
                    break;
                const size_t from = below(o.size()), n = 1 + below(std::min<size_t>(o.size() - from, 64));
                d.insert(d.begin() + ptrdiff_t(below(d.size() + 1)), o.begin() + ptrdiff_t(from), o.begin() + ptrdiff_t(from + n));
                break;
            }
            case 2: { // a token repeated many times: nesting and length limits
                const Bytes t = dict.empty() ? Bytes{uint8_t(rng())} : dict[below(dict.size())];
                const size_t times = 1 + below(below(2) ? 64 : 2048);
                Bytes run;
                for (size_t k = 0; k < times && run.size() < maxLen; ++k)
                    run.insert(run.end(), t.begin(), t.end());
                d.insert(d.begin() + ptrdiff_t(below(d.size() + 1)), run.begin(), run.end());
                break;
            }
            case 3: d[below(d.size())] ^= uint8_t(1u << below(8)); break;
            case 4: d[below(d.size())] = uint8_t(rng()); break;
            case 5: { // erase a range
                const size_t from = below(d.size()), n = 1 + below(std::min<size_t>(d.size() - from, 16));
                d.erase(d.begin() + ptrdiff_t(from), d.begin() + ptrdiff_t(from + n));
                break;
            }
            case 6: { // duplicate a range
                const size_t from = below(d.size()), n = 1 + below(std::min<size_t>(d.size() - from, 32));
                const Bytes piece(d.begin() + ptrdiff_t(from), d.begin() + ptrdiff_t(from + n));
                d.insert(d.begin() + ptrdiff_t(below(d.size() + 1)), piece.begin(), piece.end());
                break;
            }
            case 7: { // an interesting byte
                static const uint8_t special[] = {0, 1, 0x7f, 0x80, 0xff, '\n', '\r', '"', '\'', '(', ')', '~', '=', '\t', '9'};
                d[below(d.size())] = special[below(sizeof special)];
                break;
            }
            case 8: { // overwrite with a dictionary token
                if (dict.empty())
                    break;
                const Bytes &t = dict[below(dict.size())];
                const size_t at = below(d.size());
                for (size_t k = 0; k < t.size() && at + k < d.size(); ++k)
                    d[at + k] = t[k];
                break;
            }
            default: { // swap two bytes
                std::swap(d[below(d.size())], d[below(d.size())]);
                break;
            }
            }
        }
        if (d.size() > maxLen)
            d.resize(maxLen);
        return d;
    }
};

} // namespace

// The edge callback -fsanitize-coverage=trace-pc puts at every basic block.
extern "C" void __sanitizer_cov_trace_pc()
{
    const uintptr_t pc = uintptr_t(__builtin_return_address(0));
    const uintptr_t here = (pc >> 4) ^ (pc << 8);
    ++g_edges[(here ^ g_previous) & (MapSize - 1)];
    g_previous = here >> 1;
}

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

int main(int argc, char **argv)
{
    long long maxTime = 0, runs = -1;
    unsigned long long seed = std::random_device{}();
    Loop loop;
    std::vector<std::string> dirs, files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char *name) -> const char * {
            const size_t n = strlen(name);
            return a.compare(0, n, name) == 0 ? argv[i] + n : nullptr;
        };
        if (const char *v = value("-max_total_time="))
            maxTime = atoll(v);
        else if (const char *v = value("-runs="))
            runs = atoll(v);
        else if (const char *v = value("-max_len="))
            loop.maxLen = size_t(atoll(v));
        else if (const char *v = value("-seed="))
            seed = strtoull(v, nullptr, 10);
        else if (const char *v = value("-dict="))
            loop.dict = readDictionary(v);
        else if (const char *v = value("-artifact_prefix="))
            g_prefix = v;
        else if (const char *v = value("-timeout="))
            g_timeout = unsigned(atoi(v));
        else if (value("-rss_limit_mb=") || value("-detect_leaks=") || value("-print_final_stats="))
            ;   // libFuzzer's, and nothing to do here
        else if (a[0] == '-')
            fprintf(stderr, "fuzz: option %s is not known here, left alone\n", a.c_str());
        else if (fs::is_directory(a))
            dirs.push_back(a);
        else if (fs::exists(a))
            files.push_back(a);
    }
    loop.rng.seed(seed);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        signal(sig, onSignal);
    // An input that runs for -timeout= seconds (20) is a hang: kept like a crash.
    signal(SIGALRM, [](int) {
        saveTo(g_timeoutPath);
        _exit(70);
    });
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(saveCrash);

    long long executed = 0;
    // Plain files: each run once, as a regression check.
    for (const std::string &f : files) {
        loop.run(readFile(f));
        ++executed;
    }
    if (dirs.empty()) {
        fprintf(stderr, "stat::number_of_executed_units: %lld\n", executed);
        return 0;
    }
    for (const std::string &d : dirs) {
        std::vector<fs::path> paths;
        for (const auto &e : fs::directory_iterator(d))
            if (e.is_regular_file())
                paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        for (const fs::path &p : paths) {
            Bytes in = readFile(p);
            if (in.size() > loop.maxLen)
                in.resize(loop.maxLen);
            loop.run(in);
            ++executed;
            loop.corpus.push_back(std::move(in));
        }
    }
    if (loop.corpus.empty())
        loop.corpus.push_back(Bytes());
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count(); };
    if (runs < 0 && maxTime == 0)
        runs = 1 << 30;
    long long added = 0;
    for (long long n = 0; (runs < 0 || n < runs) && (maxTime == 0 || elapsed() < maxTime); ++n) {
        Bytes in = loop.mutate(loop.corpus[loop.below(loop.corpus.size())]);
        ++executed;
        if (loop.run(in)) {
            ++added;
            std::ofstream(fs::path(dirs[0]) / ("new-" + std::to_string(hashOf(in.data(), in.size()))), std::ios::binary)
                .write(reinterpret_cast<const char *>(in.data()), std::streamsize(in.size()));
            loop.corpus.push_back(std::move(in));
        }
        if ((n & 0xffff) == 0 && n)
            fprintf(stderr, "#%lld cov: %zu corp: %zu\n", executed, loop.features, loop.corpus.size());
    }
    fprintf(stderr, "#%lld DONE cov: %zu corp: %zu new: %lld\n", executed, loop.features, loop.corpus.size(), added);
    fprintf(stderr, "stat::number_of_executed_units: %lld\n", executed);
    return 0;
}
