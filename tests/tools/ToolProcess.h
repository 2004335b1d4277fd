#pragma once
// Runs one of our command-line tools as a technician would, and collects its
// exit status and both output streams.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace dazeze::test {

struct ToolRun {
    int status = -1;  // exit status, -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

inline std::string SlurpFile(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    ::lseek(fd, 0, SEEK_SET);
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// `environment` replaces every DAZEZE_VPRINTER_* and XDG_STATE_HOME variable
// of ours, so a test never touches the technician's virtual printers, and
// any other variable it names (XDG_DATA_HOME for the backup file).
inline ToolRun RunTool(const std::string& program, std::vector<std::string> arguments,
                       const std::vector<std::string>& environment, const std::string& workingDirectory = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DAZEZE_VPRINTER_", 0) == 0 || entry.rfind("XDG_STATE_HOME=", 0) == 0) continue;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::any_of(environment.begin(), environment.end(),
                        [&name](const std::string& set) { return set.rfind(name, 0) == 0; })) {
            continue;
        }
        env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    arguments.insert(arguments.begin(), program);

    std::vector<char*> argv, envp;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    char outName[] = "/tmp/dazeze-tool-out-XXXXXX";
    char errName[] = "/tmp/dazeze-tool-err-XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    ::unlink(outName);
    ::unlink(errName);
    ToolRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = SlurpFile(out);
    run.err = SlurpFile(err);
    ::close(out);
    ::close(err);
    return run;
}

// A tool's output, line by line.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace dazeze::test
