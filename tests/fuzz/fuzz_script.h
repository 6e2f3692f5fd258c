// A headless driver script made from fuzz bytes a line at a time, as the
// driver reads it: each line is asked for only when the one before has been
// carried out, so a target can make its next line from the game's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

class FuzzScript : public std::streambuf {
public:
    FuzzScript(const uint8_t* data, size_t size) : data_(data), size_(size) {}

protected:
    // The next line, without its newline; empty ends the script.
    virtual std::string NextLine() = 0;

    // The next input byte; 0 once they are used up.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        line_ = NextLine();
        if (line_.empty()) return traits_type::eof();
        line_ += '\n';
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;

private:
    std::string line_;
};
