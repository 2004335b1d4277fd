#pragma once
// Runs one of our tools with a terminal of its own on its standard input (a
// pseudo-terminal), as a technician at the keyboard runs it: the test reads
// what the tool writes until a prompt has appeared, acts, and types the
// answer. Nothing waits on the clock: every read blocks until the tool has
// written or ended.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ToolProcess.h"

namespace dazeze::test {

class TerminalSession {
public:
    // `environment` replaces our DAZEZE_VPRINTER_* and XDG_STATE_HOME
    // variables, as RunTool's does.
    TerminalSession(const std::string& program, std::vector<std::string> arguments,
                    const std::vector<std::string>& environment) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DAZEZE_VPRINTER_", 0) == 0 || entry.rfind("XDG_STATE_HOME=", 0) == 0) continue;
            env.push_back(entry);
        }
        env.insert(env.end(), environment.begin(), environment.end());
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv, envp;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        const std::string terminal = ::ptsname(master_);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        char errName[] = "/tmp/dazeze-tool-err-XXXXXX";
        err_ = ::mkstemp(errName);
        ::unlink(errName);

        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int tty = ::open(terminal.c_str(), O_RDWR);
            if (tty < 0) ::_exit(126);
            // What is typed is not echoed back: nobody reads the terminal's output.
            termios settings{};
            ::tcgetattr(tty, &settings);
            settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(tty, TCSANOW, &settings);
            ::dup2(tty, 0);
            ::dup2(out[1], 1);
            ::dup2(err_, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }

    ~TerminalSession() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {master_, out_, err_}) {
            if (fd >= 0) ::close(fd);
        }
    }

    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads standard output until `text` appears after whatever an earlier
    // call found; false when the tool ends without writing it.
    bool ReadUntil(std::string_view text) {
        for (;;) {
            const std::size_t found = output_.find(text, searchFrom_);
            if (found != std::string::npos) {
                searchFrom_ = found + text.size();
                return true;
            }
            if (!ReadSome()) return false;
        }
    }

    // Types `line` and Enter.
    void Type(std::string_view line) {
        const std::string typed = std::string(line) + "\n";
        if (::write(master_, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
            throw std::runtime_error("cannot type at the terminal");
        }
    }

    // The rest of the output and the exit status, once the tool has ended.
    ToolRun Finish() {
        while (ReadSome()) {
        }
        ToolRun run;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = output_;
        run.err = SlurpFile(err_);
        return run;
    }

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t n;
        do {
            n = ::read(out_, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string output_;
    std::size_t searchFrom_ = 0;
};

}  // namespace dazeze::test
