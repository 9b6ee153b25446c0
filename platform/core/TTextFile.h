// Reads an 8-bit text file line by line in large blocks. A line ends at CR; an LF
// right after the CR belongs to the line end, any other LF is an ordinary
// character; Ctrl-Z ends the file. Failures raise EInOutError.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TFileSource;

class TTextFile {
  public:
    explicit TTextFile(TFileSource& source);
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // The next line, valid until the next call; false at the end.
    [[nodiscard]] bool ReadLine(std::string_view& line);
    // File offset of the line ReadLine gave last.
    [[nodiscard]] std::uint64_t LineOffset() const { return lineOffset_; }
    // Called after every block read, so a caller can keep its window alive.
    void SetBlockHandler(std::function<void()> handler) { blockHandler_ = std::move(handler); }

    static constexpr std::size_t kBlockSize = 1 << 20;

  private:
    bool Refill();

    TFileSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool skipLf_ = false;
    std::string carry_;
    std::function<void()> blockHandler_;
};
