// Runs a program with an argument vector (no shell) and captures its standard
// output, its standard error and its exit status separately.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ProcessResult {
  std::string out;
  std::string err;
  // The exit status (0 to 255); -N when the process was killed by signal N;
  // -1000 when it could not be started.
  int status = -1000;
  // Killed for running past RunOptions::timeoutSeconds.
  bool timedOut = false;
};

struct RunOptions {
  // When set, standard output goes to this file (such as /dev/full) and is
  // not captured.
  std::string stdoutFile;
  // Start the program with SIGPIPE ignored, as many harnesses do.
  bool ignoreSigpipe = false;
  // Close the reading end of standard output after this many lines, like a
  // reader that has seen enough; 0 reads to the end.
  int closeOutputAfterLines = 0;
  // Kill the program once it has run this long (0: no limit), so that a run
  // that never ends fails its test rather than the test's time limit.
  int timeoutSeconds = 0;
};

// Cuts text after its first n lines; true when it held that many.
inline bool keepLines(std::string& text, int n) {
  std::string::size_type end = 0;
  for (int line = 0; line < n; ++line) {
    end = text.find('\n', end);
    if (end == std::string::npos) return false;
    ++end;
  }
  text.erase(end);
  return true;
}

inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                                const RunOptions& options = RunOptions()) {
  ProcessResult result;
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return result;
  }

  std::vector<std::string> argvStrings;
  argvStrings.push_back(program);
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argvStrings) argv.push_back(&s[0]);
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copies; the originals close at exec.
  if (options.stdoutFile.empty())
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutFile.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  // An ignored signal stays ignored across exec.
  struct sigaction ignore = {}, saved = {};
  ignore.sa_handler = SIG_IGN;
  if (options.ignoreSigpipe) sigaction(SIGPIPE, &ignore, &saved);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  if (options.ignoreSigpipe) sigaction(SIGPIPE, &saved, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
  }

  // Drain both pipes together so that neither can fill up and block the child.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[4096];
  const auto stopReading = [&](int i) {
    close(fds[i].fd);
    fds[i].fd = -1;
    --open;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  while (open > 0) {
    int wait = -1;
    if (options.timeoutSeconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        kill(pid, SIGKILL);
        result.timedOut = true;
        break;
      }
      wait = static_cast<int>(left.count());
    }
    const int ready = poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready == 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
        if (i == 0 && options.closeOutputAfterLines > 0 && keepLines(result.out, options.closeOutputAfterLines))
          stopReading(i);
      } else if (n == 0 || errno != EINTR) {
        stopReading(i);
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);

  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0)
    if (errno != EINTR) return result;
  if (WIFEXITED(wstatus))
    result.status = WEXITSTATUS(wstatus);
  else if (WIFSIGNALED(wstatus))
    result.status = -WTERMSIG(wstatus);
  return result;
}
