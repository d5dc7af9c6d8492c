// What a standard stream receives while a capture lives, kept instead of printed.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace tindora {

class StreamCapture {
  public:
    explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())) {}
    ~StreamCapture() { stream_.rdbuf(saved_); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string text() const { return buffer_.str(); }
    void clear() { buffer_.str({}); }

  private:
    std::stringstream buffer_;  // first: it must exist before the swap
    std::ostream& stream_;
    std::streambuf* saved_;
};

// Standard error while it lives.
struct CaptureErr : StreamCapture {
    CaptureErr() : StreamCapture(std::cerr) {}
};

// Standard output while it lives.
struct CaptureOut : StreamCapture {
    CaptureOut() : StreamCapture(std::cout) {}
};

}  // namespace tindora
