// Benchmarks of reading a framework and posting its stable model.
//
//   velmora2_bench scaling [--min A] [--max A] [--dir D] [--keep]
//       generates frameworks from A = 10^3 to 10^6 attacks (arguments = A/10)
//       and measures each one in a fresh child process;
//   velmora2_bench real [DIR]
//       the same figures for every .apx file of DIR (default:
//       ../shared/instances/real from the repository root);
//   velmora2_bench generate ARGS ATTACKS SEED [FILE]
//       writes a random framework (distinct attacks, no self-attacks);
//   velmora2_bench generate-weighted ARGS ATTACKS SEED [FILE]
//       the same with weights from 1/8 to 1 in steps of 1/8 (fit for both
//       graded semirings);
//   velmora2_bench measure FILE
//       the child side: one line of key=value figures on standard output.
//
// Times are the process's CPU time (user and system) around each step, the
// best of a few repetitions; memory is the process's resident peak, so each file is
// measured in its own process and the peak belongs to that file alone.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "models/Stable.hpp"
#include "SplitMix64.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU seconds of this process (user and system): unlike the wall clock it
// holds on a machine that other work keeps busy.
double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in kB (VmRSS, VmHWM), 0 when unreadable.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t len = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, len, field) == 0 && line.size() > len && line[len] == ':')
      return std::atol(line.c_str() + len + 1);
  return 0;
}

long peakKb() {
  long hwm = statusKb("VmHWM");
  if (hwm > 0) return hwm;
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long fileBytes(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Arguments a1..aN, then the attacks in random order.
bool generate(long numArgs, long numAttacks, uint64_t seed, std::FILE* out, bool weighted = false) {
  if (numArgs < 2 || numAttacks > numArgs * (numArgs - 1)) {
    std::cerr << "cannot place " << numAttacks << " distinct attacks on " << numArgs << " arguments" << std::endl;
    return false;
  }
  for (long i = 1; i <= numArgs; i++) std::fprintf(out, "arg(a%ld).\n", i);
  SplitMix64 rnd(seed);
  std::unordered_set<uint64_t> seen;
  seen.reserve(static_cast<size_t>(numAttacks) * 2);
  long placed = 0;
  while (placed < numAttacks) {
    const long from = rnd.below(numArgs), to = rnd.below(numArgs);
    if (from == to) continue;
    if (!seen.insert(static_cast<uint64_t>(from) * static_cast<uint64_t>(numArgs) + static_cast<uint64_t>(to)).second)
      continue;
    if (weighted)
      std::fprintf(out, "att(a%ld,a%ld) :- %g.\n", from + 1, to + 1, static_cast<double>(1 + rnd.below(8)) / 8.0);
    else
      std::fprintf(out, "att(a%ld,a%ld).\n", from + 1, to + 1);
    placed++;
  }
  return std::fflush(out) == 0;
}

// The child side: parse and post, the first time for the memory peaks, then
// again for the best time: up to 3 runs within 10 s, up to 20 within 0.5 s.
int measure(const std::string& path) {
  const long baseKb = statusKb("VmRSS");
  double parseBest = 1e300, postBest = 1e300;
  long parsePeakKb = 0, postPeakKb = 0;
  int args = 0, attacks = 0;
  int runs = 0;
  const auto started = Clock::now();
  for (;;) {
    double t0 = cpuSeconds();
    auto af = std::make_unique<AF::DLFile>(path, 0);
    parseBest = std::min(parseBest, cpuSeconds() - t0);
    if (!af->isLoaded()) {
      std::cout << "error=load" << std::endl;
      return 1;
    }
    if (runs == 0) parsePeakKb = peakKb();
    args = af->getNumArgs();
    attacks = af->getNumAttacks();

    AF::Settings settings;
    settings.setExtensionCode(AF::EXT_STABLE);
    settings.setTask(AF::TASK_ENUMERATE);
    settings.setSemiring(AF::SEMIRING_DUNG);
    t0 = cpuSeconds();
    auto model = std::make_unique<AF::Stable>(af.get(), &settings);
    model->post();
    model->cleanup();
    postBest = std::min(postBest, cpuSeconds() - t0);
    if (runs == 0) postPeakKb = peakKb();
    model.reset();
    af.reset();
    runs++;
    const double spent = secondsSince(started);
    if (!((runs < 3 && spent < 10.0) || (runs < 20 && spent < 0.5))) break;
  }
  std::printf("args=%d attacks=%d runs=%d parse_s=%.9f post_s=%.9f base_kb=%ld parse_peak_kb=%ld post_peak_kb=%ld\n",
              args, attacks, runs, parseBest, postBest, baseKb, parsePeakKb, postPeakKb);
  return 0;
}

struct Figures {
  std::string name;
  long bytes = 0;
  long args = 0, attacks = 0;
  double parse = 0, post = 0;
  long baseKb = 0, parsePeakKb = 0, postPeakKb = 0;
  bool ok = false;
};

// Runs "measure FILE" in a fresh copy of this program and reads its line.
Figures measureInChild(const std::string& self, const std::string& path) {
  Figures f;
  f.bytes = fileBytes(path);
  int fds[2];
  if (pipe(fds) != 0) return f;
  const pid_t pid = fork();
  if (pid < 0) return f;
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(self.c_str(), self.c_str(), "measure", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return f;
  std::map<std::string, std::string> kv;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    const size_t eq = item.find('=');
    if (eq != std::string::npos) kv[item.substr(0, eq)] = item.substr(eq + 1);
  }
  if (!kv.count("post_peak_kb")) return f;
  f.args = std::atol(kv["args"].c_str());
  f.attacks = std::atol(kv["attacks"].c_str());
  f.parse = std::atof(kv["parse_s"].c_str());
  f.post = std::atof(kv["post_s"].c_str());
  f.baseKb = std::atol(kv["base_kb"].c_str());
  f.parsePeakKb = std::atol(kv["parse_peak_kb"].c_str());
  f.postPeakKb = std::atol(kv["post_peak_kb"].c_str());
  f.ok = true;
  return f;
}

// Nanoseconds per n*log2(n), n being the file size in bytes.
double perNLogN(double seconds, long bytes) {
  const double n = static_cast<double>(std::max(2L, bytes));
  return seconds * 1e9 / (n * std::log2(n));
}

// Bytes of peak growth (over the child's starting resident size) per attack.
double bytesPerAttack(long peakKb, long baseKb, long attacks) {
  if (attacks <= 0) return 0.0;
  return static_cast<double>(peakKb - baseKb) * 1024.0 / static_cast<double>(attacks);
}

void printHeader(bool withGrowth) {
  std::printf("%-34s %8s %9s %11s %10s %10s %9s %9s %9s %8s %8s", "framework", "args", "attacks", "bytes",
              "parse_ms", "post_ms", "parse_MiB", "peak_MiB", "B/attack", "parseNL", "postNL");
  if (withGrowth) std::printf(" %7s %7s %7s %7s", "parse_x", "post_x", "parse_k", "post_k");
  std::printf("\n");
}

// Local growth exponent: log(t / t0) / log(bytes / bytes0).
double exponent(double t, long bytes, double t0, long bytes0) {
  if (t <= 0 || t0 <= 0 || bytes <= bytes0) return 0.0;
  return std::log(t / t0) / std::log(static_cast<double>(bytes) / static_cast<double>(bytes0));
}

// With first and previous (the smallest and the preceding size) the growth
// columns are printed too.
void printRow(const Figures& f, const Figures* first, const Figures* previous) {
  if (!f.ok) {
    std::printf("%-34s   (measurement failed)\n", f.name.c_str());
    return;
  }
  std::printf("%-34s %8ld %9ld %11ld %10.3f %10.3f %9.1f %9.1f", f.name.c_str(), f.args, f.attacks, f.bytes,
              f.parse * 1e3, f.post * 1e3, (f.parsePeakKb - f.baseKb) / 1024.0, (f.postPeakKb - f.baseKb) / 1024.0);
  // Below a thousand attacks the fixed start-up allocations dominate.
  if (f.attacks >= 1000) std::printf(" %9.0f", bytesPerAttack(f.postPeakKb, f.baseKb, f.attacks));
  else std::printf(" %9s", "-");
  std::printf(" %8.3f %8.3f", perNLogN(f.parse, f.bytes), perNLogN(f.post, f.bytes));
  if (first != nullptr && first->ok) {
    std::printf(" %7.2f %7.2f", perNLogN(f.parse, f.bytes) / perNLogN(first->parse, first->bytes),
                perNLogN(f.post, f.bytes) / perNLogN(first->post, first->bytes));
    if (previous != nullptr && previous->ok)
      std::printf(" %7.2f %7.2f", exponent(f.parse, f.bytes, previous->parse, previous->bytes),
                  exponent(f.post, f.bytes, previous->post, previous->bytes));
    else
      std::printf(" %7s %7s", "-", "-");
  }
  std::printf("\n");
  std::fflush(stdout);
}

void printLegend() {
  std::printf(
      "parse_ms: DLFile(path, 0); post_ms: Stable model construction + post() + cleanup(); CPU time, best of\n"
      "the runs of one process. parse_MiB / peak_MiB: resident peak after parsing / after posting, over the\n"
      "process's starting size; B/attack: peak_MiB per attack in bytes. parseNL / postNL: ns per n*log2(n),\n"
      "n = file bytes;\n"
      "parse_x / post_x: the same ratio relative to the smallest size (flat or falling = n log n or better);\n"
      "parse_k / post_k: growth exponent against the previous size, log(t/t') / log(n/n') (n log n: about 1.05).\n\n");
}

std::string selfPath(const char* argv0) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0;
}

int scaling(const std::string& self, int argc, char** argv) {
  long minAttacks = 1000, maxAttacks = 1000000;
  std::string dir;
  bool keep = false;
  for (int i = 0; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--min" && i + 1 < argc) minAttacks = std::atol(argv[++i]);
    else if (a == "--max" && i + 1 < argc) maxAttacks = std::atol(argv[++i]);
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--keep") keep = true;
    else {
      std::cerr << "unknown option " << a << std::endl;
      return 2;
    }
  }
  bool madeDir = false;
  if (dir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/velmora2_bench.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    dir = name.data();
    madeDir = true;
  }
  // 1, 2, 5 steps per decade.
  std::vector<long> sizes;
  for (long decade = 1; decade <= maxAttacks; decade *= 10)
    for (long step : {1L, 2L, 5L})
      if (decade * step >= minAttacks && decade * step <= maxAttacks) sizes.push_back(decade * step);

  std::printf("Scaling: random frameworks, arguments = attacks / 10, one fresh process per size (files in %s)\n",
              dir.c_str());
  printLegend();
  printHeader(true);
  Figures first, previous;
  bool haveFirst = false;
  for (long attacks : sizes) {
    const long numArgs = std::max(10L, attacks / 10);
    const std::string path = dir + "/random_" + std::to_string(attacks) + ".apx";
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr || !generate(numArgs, attacks, 20240601u + static_cast<uint64_t>(attacks), out)) {
      if (out != nullptr) std::fclose(out);
      std::cerr << "cannot write " << path << std::endl;
      return 1;
    }
    std::fclose(out);
    Figures f = measureInChild(self, path);
    f.name = "random_" + std::to_string(attacks);
    if (!haveFirst && f.ok) {
      first = f;
      haveFirst = true;
    }
    printRow(f, haveFirst ? &first : nullptr, previous.ok ? &previous : nullptr);
    previous = f;
    if (!keep) std::remove(path.c_str());
  }
  if (madeDir && !keep) rmdir(dir.c_str());
  return 0;
}

int real(const std::string& self, const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    std::perror(dir.c_str());
    return 1;
  }
  std::vector<std::string> files;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".apx") == 0) files.push_back(name);
  }
  closedir(d);
  std::vector<Figures> all;
  for (const std::string& name : files) {
    Figures f = measureInChild(self, dir + "/" + name);
    f.name = name.size() > 34 ? name.substr(0, 31) + "..." : name;
    all.push_back(f);
  }
  std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.bytes < b.bytes; });
  std::printf("Real frameworks of %s, one fresh process per file, by file size\n", dir.c_str());
  printLegend();
  printHeader(false);
  for (const Figures& f : all) printRow(f, nullptr, nullptr);
  return 0;
}

int usage() {
  std::cerr << "usage: velmora2_bench scaling [--min A] [--max A] [--dir D] [--keep]\n"
               "       velmora2_bench real [DIR]\n"
               "       velmora2_bench generate ARGS ATTACKS SEED [FILE]\n"
               "       velmora2_bench generate-weighted ARGS ATTACKS SEED [FILE]\n"
               "       velmora2_bench measure FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  const std::string self = selfPath(argv[0]);
  if (mode == "measure" && argc == 3) return measure(argv[2]);
  if (mode == "scaling") return scaling(self, argc - 2, argv + 2);
  if (mode == "real") return real(self, argc >= 3 ? argv[2] : VELMORA2_SOURCE_DIR "/../shared/instances/real");
  if ((mode == "generate" || mode == "generate-weighted") && (argc == 5 || argc == 6)) {
    std::FILE* out = argc == 6 ? std::fopen(argv[5], "w") : stdout;
    if (out == nullptr) {
      std::perror(argv[5]);
      return 1;
    }
    const bool ok = generate(std::atol(argv[2]), std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10), out,
                             mode == "generate-weighted");
    if (out != stdout) std::fclose(out);
    return ok ? 0 : 1;
  }
  return usage();
}
