// What the data tests use to look at files: a temporary folder of a test's
// own, a whole file read back as text or bytes, files written from either,
// and a folder's sorted names.
//
//   TempFolder             make (prefix), path (), remove (); removed when it goes
//   slurp (path)           the file as text, "<missing>" when it can't be read
//   slurp_bytes (path)     the file as bytes, none when it can't be read
//   slurp_into (path, out) appends the file to a string or bytes; false when it can't be read
//   spit (path, text), spit_bytes (path, bytes), spit_data (path, data, size)
//                          make missing folders; fail the test when the file can't be made
//   listing (dir)          the names in dir, sorted, one space between; "<missing>" when
//                          there is no such folder
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A folder made with mkdtemp and removed with all it holds. Only the process that made it
// removes it: a test's forked child that ends through exit() leaves it to the test.
class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder() { remove(); }

    // prefix + six random characters, e.g. "/tmp/zp-saves-"; false when it can't be made.
    bool make(const std::string &prefix)
    {
        remove();
        std::string name = prefix + "XXXXXX";
        if (!mkdtemp(name.data()))
            return false;
        path_ = name;
        owner_ = getpid();
        return true;
    }
    void remove()
    {
        if (!path_.empty() && owner_ == getpid()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
        path_.clear();
    }
    const std::string &path() const { return path_; }

private:
    std::string path_;
    pid_t owner_ = 0;
};

// Appends the whole file to out (a string or bytes); false when it can't be opened.
template <class Out> bool slurp_into(const std::string &path, Out &out)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

inline std::string slurp(const std::string &path)
{
    std::string text;
    return slurp_into(path, text) ? text : "<missing>";
}

inline Bytes slurp_bytes(const std::string &path)
{
    Bytes bytes;
    slurp_into(path, bytes);
    return bytes;
}

inline void spit_data(const std::string &path, const void *data, size_t size)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << "can't write " << path;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void spit(const std::string &path, const std::string &text)
{
    spit_data(path, text.data(), text.size());
}

inline void spit_bytes(const std::string &path, const Bytes &bytes)
{
    spit_data(path, bytes.data(), bytes.size());
}

inline std::string listing(const std::string &dir)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return "<missing>";
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto &n : names)
        s += (s.empty() ? "" : " ") + n;
    return s;
}
