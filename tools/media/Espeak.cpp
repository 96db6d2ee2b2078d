/*
 * Turns text into 16-bit PCM or phoneme notation by running the speech program once per call. Both
 * speak and phonemes put the text into a TextFile, hand its path to run, check how the process
 * ended and then use what it wrote to standard output. Sound also passes through fixWavSizes
 * before the engine's decoder reads it. The temporary file lives until the calling function
 * returns, and run waits for the child, so the child can read the file for its whole life.
 */
#include "tools/media/Espeak.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/media/SoundDecoder.h"

extern char** environ;

namespace media_tools {

namespace {

// A temporary file holding the text, removed when it goes out of scope.
class TextFile {
public:
    // An empty path() is the only sign of failure, so callers test it before they use the file. An
    // unset or empty TMPDIR falls back to /tmp.
    explicit TextFile(const std::string& text) {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/vk_speech_XXXXXX";
        // mkstemp replaces the six X characters in place, so path_ holds the real name afterwards
        // and parallel calls get different files.
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            path_.clear();
            return;
        }
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::close(fd);
        // A partly written text would be spoken cut short, so it counts as a failure: the file
        // goes at once and the cleared path leaves the destructor nothing to remove.
        if (written != text.size()) {
            ::unlink(path_.c_str());
            path_.clear();
        }
    }
    ~TextFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // file under the other.
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct RunResult {
    bool started = false;
    // The raw status from waitpid, to be read with WIFEXITED and WEXITSTATUS; it means something
    // only when started is true.
    int status = -1;
    std::string output;
};

// Runs `argv` with standard output into a pipe and standard error discarded.
RunResult run(std::vector<std::string> args) {
    RunResult result;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of children that other threads spawn meanwhile. A
    // stray copy of the write end would hold back end-of-file here until that other child ended.
    // The dup2 action below gives this child a standard output without the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // posix_spawnp wants writable, null-terminated strings. The pointers lead into args, which run
    // owns by value and no longer changes.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;
    char buffer[65536];
    // The pipe is drained before waitpid: a child with more output than the pipe holds blocks
    // until someone reads, so waiting first would hang both sides. A read interrupted by a signal
    // is tried again.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    result.status = status;
    return result;
}

// espeak-ng writes its WAV header before it knows the length; put the real sizes in.
void fixWavSizes(std::string& wav) {
    // Only the plain layout is patched, with a 44-byte header and "data" at byte 36; other output
    // is left as it came.
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(36, 4, "data") != 0) return;
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The RIFF size leaves out its first 8 bytes and the data size the whole header: 1044 bytes of
    // output give 1036 and 1000, stored low byte first, so 1036 becomes 0C 04 00 00.
    put32(4, static_cast<std::uint32_t>(wav.size() - 8));
    put32(40, static_cast<std::uint32_t>(wav.size() - 44));
}

}  // namespace

bool speechProgramFound(const SpeechVoice& settings) {
    const RunResult r = run({settings.program, "--version"});
    return r.started && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
}

std::optional<SpokenPcm> speak(const SpeechVoice& settings, const std::string& voice, const std::string& text,
                               std::string& error) {
    const TextFile file(text);
    if (file.path().empty()) {
        error = "could not write a temporary text file";
        return std::nullopt;
    }
    RunResult r = run({settings.program, "-v", voice, "-s", std::to_string(settings.wordsPerMinute), "-g",
                       std::to_string(settings.wordGap), "-b", "1", "--stdout", "-f", file.path()});
    if (!r.started) {
        error = settings.program + " could not be started (install Debian's espeak-ng)";
        return std::nullopt;
    }
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
        error = settings.program + " failed for voice " + voice;
        return std::nullopt;
    }
    fixWavSizes(r.output);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.output.data());
    const engine::SoundClip clip = engine::decodeWav({bytes, r.output.size()}, "espeak-ng output");
    if (clip.empty()) {
        error = settings.program + " gave no sound for voice " + voice;
        return std::nullopt;
    }
    SpokenPcm pcm;
    pcm.sampleRate = clip.sampleRate();
    pcm.channels = clip.channels();
    pcm.samples = clip.toInt16();
    return pcm;
}

std::optional<std::string> phonemes(const SpeechVoice& settings, const std::string& voice, const std::string& text,
                                    std::string& error) {
    const TextFile file(text);
    if (file.path().empty()) {
        error = "could not write a temporary text file";
        return std::nullopt;
    }
    RunResult r = run({settings.program, "-v", voice, "-q", "-x", "-f", file.path()});
    if (!r.started) {
        error = settings.program + " could not be started (install Debian's espeak-ng)";
        return std::nullopt;
    }
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
        error = settings.program + " failed for voice " + voice;
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid
    // copying the output.
    return std::move(r.output);
}

}  // namespace media_tools
