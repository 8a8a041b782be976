// Packing and unpacking a whole data folder with the own zip code next to the
// zip and unzip command-line programs on the same folder, so the ratio of
// their throughputs can be read from one run. The folder is generated once
// under /tmp (200 working folders, about 100 MB, mostly text with some
// incompressible photos) and removed when the run ends. Throughput is the
// unpacked folder's size per second of wall time: the programs run in child
// processes, whose CPU time this process does not see.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "projects/zip_archive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProjects = 200;
constexpr int kIterations = 3;

// splitmix64: the same folder on every run.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

  private:
    std::uint64_t m_state;
};

const char* const kWords[] = {
    "the",
    "and",
    "of",
    "a",
    "to",
    "in",
    "was",
    "she",
    "he",
    "that",
    "it",
    "with",
    "for",
    "on",
    "had",
    "her",
    "his",
    "at",
    "lighthouse",
    "storm",
    "letter",
    "harbour",
    "morning",
    "window",
    "printer",
    "proofs",
    "chapter",
    "draft",
    "scene",
    "light",
    "caf\xC3\xA9",
    "r\xC3\xA9sum\xC3\xA9",
    "na\xC3\xAFve",
    "M\xC3\xBCller",
    "fa\xC3\xA7"
    "ade",
    "remembered",
    "quietly",
    "across",
    "between",
    "afternoon",
    "because",
    "garden",
    "kitchen",
    "station",
    "whispered",
    "carefully",
    "yesterday",
    "river",
    "bridge",
    "winter",
    "summer",
    "question",
    "answer",
    "notebook",
    "pencil",
    "ink",
    "paper",
    "shadow",
    "island",
    "boat",
    "fisherman",
    "keeper",
    "lamp",
    "tide",
    "wind",
    "rain",
    "salt",
    "rope",
    "stairs",
    "door",
    "north",
    "old",
    "new",
    "long",
    "small",
    "grey",
    "bright",
    "would",
    "could",
    "never",
    "always",
    "again",
    "still",
    "into",
    "from",
    "under",
    "over",
    "through",
    "without",
};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];

// Prose-like text: sentences of vocabulary words with punctuation, numbers
// and paragraph breaks, so it compresses about as well as a writer's pad.
std::string MakeText(Random& random, std::size_t size) {
    std::string text;
    text.reserve(size + 64);
    bool sentence_start = true;
    while (text.size() < size) {
        std::string word = kWords[random.Below(kWordCount)];
        if (sentence_start && word[0] >= 'a' && word[0] <= 'z') {
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        }
        text += word;
        sentence_start = false;
        std::size_t roll = random.Below(100);
        if (roll < 8) {
            text += ". ";
            sentence_start = true;
        } else if (roll < 12) {
            text += ", ";
        } else if (roll < 13) {
            text += " " + std::to_string(random.Below(10000)) + " ";
        } else if (roll < 14) {
            text += ".\n\n";
            sentence_start = true;
        } else {
            text += ' ';
        }
    }
    return text;
}

std::string MakeNotesXml(Random& random, std::size_t items) {
    static const char* const kColours[] = {"yellow", "blue", "green", "purple", "pink", "orange"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes>";
    char buffer[256];
    for (std::size_t i = 0; i < items; ++i) {
        std::snprintf(buffer, sizeof buffer,
                      "<Sticky x=\"%.3f\" y=\"%.3f\" colour=\"%s\" scratched=\"%d\" text=\"",
                      static_cast<double>(random.Below(100000)) / 1000.0,
                      static_cast<double>(random.Below(100000)) / 1000.0, kColours[random.Below(6)],
                      static_cast<int>(random.Below(8)));
        xml += buffer;
        xml += MakeText(random, 40 + random.Below(200));
        xml += "\"/>";
    }
    xml += "</notes>\n";
    return xml;
}

std::string MakeBlob(Random& random, std::size_t size) {
    std::string blob(size, '\0');
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t value = random.Next();
        for (std::size_t k = 0; k < 8 && i + k < size; ++k) {
            blob[i + k] = static_cast<char>(value >> (8 * k));
        }
    }
    return blob;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Everything the cases share: the temporary folder holding the data folder
// and a ready-made archive of it.
struct Corpus {
    fs::path temp;           // removed at the end of the run
    fs::path data;           // the generated data folder
    fs::path archive;        // the data folder packed once, for the unpack cases
    std::int64_t bytes = 0;  // total size of the files in the data folder
    std::string error;       // set when the corpus could not be made
};

std::unique_ptr<Corpus> g_corpus;

Corpus& TheCorpus() {
    if (g_corpus) {
        return *g_corpus;
    }
    g_corpus = std::make_unique<Corpus>();
    Corpus& corpus = *g_corpus;
    char pattern[] = "/tmp/penwick-archive-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        corpus.error = "cannot make a temporary folder";
        return corpus;
    }
    corpus.temp = pattern;
    corpus.data = corpus.temp / "data";
    Random random(20240601);
    std::error_code ec;
    for (int p = 0; p < kProjects; ++p) {
        const fs::path project = corpus.data / ("file_" + std::to_string(p));
        bool ok = fs::create_directories(project, ec);
        ok = ok && WriteFile(project / "pad.txt", MakeText(random, 120000 + random.Below(300000)));
        ok = ok && WriteFile(project / "paper.xml",
                             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper lined=\"1\" "
                             "colour=\"white\">" +
                                 MakeText(random, 2000 + random.Below(20000)) + "</paper>\n");
        ok = ok && WriteFile(project / "pinfo.xml",
                             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<pinfo name=\"" +
                                 MakeText(random, 20) + "\" space=\"" +
                                 std::to_string(random.Below(4)) + "\"/>\n");
        for (int s = 0; s < 4; ++s) {
            const fs::path space = project / ("space" + std::to_string(s));
            ok = ok && fs::create_directory(space, ec);
            ok = ok && WriteFile(space / "notes.xml", MakeNotesXml(random, 20 + random.Below(120)));
        }
        // Every third project holds photos: the original as the writer
        // dropped it and the picture shown on the desk.
        if (p % 3 == 0) {
            for (int k = 0; k < 2; ++k) {
                const fs::path pic = project / ("pic_" + std::to_string(p * 2 + k) + ".pic");
                ok = ok && fs::create_directory(pic, ec);
                ok = ok && WriteFile(pic / "original.jpg",
                                     MakeBlob(random, 80000 + random.Below(160000)));
                ok = ok &&
                     WriteFile(pic / "photo.png", MakeBlob(random, 20000 + random.Below(40000)));
            }
        }
        if (!ok) {
            corpus.error = "cannot write the data folder under " + corpus.temp.string();
            return corpus;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(corpus.data)) {
        if (entry.is_regular_file()) {
            corpus.bytes += static_cast<std::int64_t>(entry.file_size());
        }
    }
    corpus.archive = corpus.temp / "data.pwkb";
    if (!ZipFolder(corpus.data.string(), corpus.archive.string())) {
        corpus.error = "the own packer failed on the data folder";
    }
    return corpus;
}

// CPU time this process has used so far, in seconds.
double ProcessCpuSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const struct timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs a program with an argument vector (no shell) in the given folder, its
// output discarded, and waits for it, adding the CPU time it used to
// cpu_seconds; its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& args, const fs::path& folder, double& cpu_seconds) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        // The programs' messages (unzip warns once per entry about the
        // format's leading backslash) would only slow them and flood the run.
        int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, STDOUT_FILENO);
            dup2(null_fd, STDERR_FILENO);
        }
        if (chdir(folder.c_str()) == 0) {
            execvp(argv[0], argv.data());
        }
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    cpu_seconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a program of that name is on the search path.
bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        std::string folder = folders.substr(start, end - start);
        if (access(((folder.empty() ? "." : folder) + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Total size and number of the regular files under a folder.
std::pair<std::int64_t, std::size_t> FolderSize(const fs::path& folder) {
    std::int64_t bytes = 0;
    std::size_t files = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) {
            bytes += static_cast<std::int64_t>(it->file_size());
            ++files;
        }
    }
    return {bytes, files};
}

// Bytes per second of wall time, and of CPU time (user and system, the
// child's for the programs), which a busy machine disturbs much less.
void Finish(benchmark::State& state, const Corpus& corpus, double cpu_seconds) {
    const std::int64_t total = static_cast<std::int64_t>(state.iterations()) * corpus.bytes;
    state.SetBytesProcessed(total);
    if (cpu_seconds > 0) {
        state.counters["cpu_bytes_per_second"] =
            benchmark::Counter(static_cast<double>(total) / cpu_seconds,
                               benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    }
    state.SetLabel(std::to_string(corpus.bytes / (1024 * 1024)) + " MiB folder");
}

bool Ready(benchmark::State& state, const Corpus& corpus) {
    if (!corpus.error.empty()) {
        state.SkipWithError(corpus.error.c_str());
        return false;
    }
    return true;
}

void BM_PenwickPack(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!Ready(state, corpus)) {
        return;
    }
    const fs::path archive = corpus.temp / "pack.pwkb";
    double cpu_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(archive);
        state.ResumeTiming();
        const double start = ProcessCpuSeconds();
        const bool ok = ZipFolder(corpus.data.string(), archive.string());
        cpu_seconds += ProcessCpuSeconds() - start;
        if (!ok) {
            state.SkipWithError("PackFolder failed");
            break;
        }
    }
    fs::remove(archive);
    Finish(state, corpus, cpu_seconds);
}

void BM_ZipCommand(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!Ready(state, corpus)) {
        return;
    }
    if (!HaveProgram("zip")) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const fs::path archive = corpus.temp / "pack.zip";
    double cpu_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(archive);  // zip would otherwise update the old archive
        state.ResumeTiming();
        if (RunProgram({"zip", "-r", "-6", "-q", archive.string(), "."}, corpus.data,
                       cpu_seconds) != 0) {
            state.SkipWithError("zip failed");
            break;
        }
    }
    fs::remove(archive);
    Finish(state, corpus, cpu_seconds);
}

// Unpacks into a new empty folder each time; the previous one is removed
// outside the timing, and the last one is checked against the data folder.
template <typename Unpack>
void RunUnpack(benchmark::State& state, const Corpus& corpus, const char* what, Unpack unpack) {
    const fs::path out = corpus.temp / "out";
    double cpu_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directory(out);
        state.ResumeTiming();
        if (!unpack(out, cpu_seconds)) {
            state.SkipWithError(what);
            break;
        }
    }
    auto unpacked = FolderSize(out);
    auto source = FolderSize(corpus.data);
    fs::remove_all(out);
    if (unpacked != source) {
        state.SkipWithError("the unpacked folder differs from the data folder");
        return;
    }
    Finish(state, corpus, cpu_seconds);
}

void BM_PenwickUnpack(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!Ready(state, corpus)) {
        return;
    }
    RunUnpack(state, corpus, "UnpackArchive failed", [&](const fs::path& out, double& cpu_seconds) {
        const double start = ProcessCpuSeconds();
        const bool ok = UnpackArchive(corpus.archive.string(), out.string()).Clean();
        cpu_seconds += ProcessCpuSeconds() - start;
        return ok;
    });
}

void BM_UnzipCommand(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!Ready(state, corpus)) {
        return;
    }
    if (!HaveProgram("unzip")) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    // unzip reads the backslash names as folder separators and strips the
    // leading one, warning about both (exit status 1); worse is a failure.
    RunUnpack(state, corpus, "unzip failed", [&](const fs::path& out, double& cpu_seconds) {
        int status = RunProgram({"unzip", "-q", corpus.archive.string(), "-d", out.string()}, "/",
                                cpu_seconds);
        return status == 0 || status == 1;
    });
}

BENCHMARK(BM_PenwickPack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);
BENCHMARK(BM_PenwickUnpack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_corpus && !g_corpus->temp.empty()) {
        std::error_code ec;
        fs::remove_all(g_corpus->temp, ec);
    }
    return 0;
}
