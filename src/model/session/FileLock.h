// Keeps a second editor off a file for as long as this one has it open. A lock is a file in the
// recovery folder that its editor holds with flock(): the kernel lets go when the process ends,
// however it ends, so a lock file that nobody holds is a dead editor's whatever it says (empty,
// garbage, another host's name) and is taken over. Its text, the pid, the program and the host,
// is for a person who looks. A name taken by something else (a folder, a link) is cleared when
// that loses nothing, else the lock is refused and names what is in the way.
#pragma once

#include "model/format/Errors.h"

#include <optional>
#include <string>
#include <vector>

class LockFile {
public:
    enum class State {
        Held,
        // A running process holds it.
        HeldElsewhere,
        // Something at the lock's name cannot be taken over or cleared: Error() names it.
        Refused,
        // The folder cannot hold the lock file (missing, not a folder, read-only, full).
        NoFolder,
    };

    // Tries once, without waiting.
    explicit LockFile(std::string path);
    // Lets go, and removes the file while it is still ours.
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    State GetState() const { return fState; }
    const std::string& Path() const { return fPath; }
    // Why it was not taken, unless Held.
    const std::optional<FileError>& Error() const { return fError; }

private:
    void Release();
    void Fail(int errorCode);

    std::string fPath;
    int fDescriptor = -1;
    State fState = State::Refused;
    std::optional<FileError> fError;
};

// The lock files of one open file, taken together: it is held only when every one is.
class FileLock {
public:
    // Wants nothing, and so holds it.
    FileLock() = default;

    // Takes the lock files at paths in order. Those that held holds already are left to it and
    // count as taken; Adopt() moves them over. When a running editor holds one, what was taken is
    // let go; on any other failure it is kept, and Retake() tries the rest again.
    static FileLock Take(std::vector<std::string> paths, const FileLock* held = nullptr);
    // Moves over from's lock files that this one wants and lacks; from is no longer held then.
    void Adopt(FileLock& from);
    // Tries again the lock files not held; true when all are.
    bool Retake();

    bool Held() const { return fState == LockFile::State::Held; }
    // Held, or the first failure's kind and its error.
    LockFile::State GetState() const { return fState; }
    const std::optional<FileError>& Error() const { return fError; }
    const std::vector<std::string>& Paths() const { return fPaths; }

private:
    bool HoldsPath(const std::string& path) const;
    void TakeMissing(const FileLock* held);

    std::vector<std::string> fPaths;
    std::vector<LockFile> fFiles;
    LockFile::State fState = LockFile::State::Held;
    std::optional<FileError> fError;
};
