#pragma once

#include <ostream>
#include <streambuf>

namespace Tarvix::App::Test {

// An output stream whose file takes nothing: every write fails at once (a closed pipe), or the writes are
// buffered and the flush fails (a full disk, as /dev/full does).
class FailingOutput : public std::ostream {
public:
    enum class When { Writing, Flushing };

    explicit FailingOutput(When when) : std::ostream(nullptr), buffer_(when) { rdbuf(&buffer_); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(When when) : when_(when) {}

    protected:
        int_type overflow(int_type c) override { return when_ == When::Writing ? traits_type::eof() : c; }
        std::streamsize xsputn(const char*, std::streamsize count) override {
            return when_ == When::Writing ? 0 : count;
        }
        int sync() override { return -1; }

    private:
        When when_;
    };

    Buffer buffer_;
};

}  // namespace Tarvix::App::Test
