#pragma once
// Little-endian binary writing and bounded reading for stored records.
//
// BinaryReader never reads past its input: every read checks the bytes left first, and a length
// or count read from the input is checked against what is left before anything is allocated.
// After the first failed read the reader stays failed and every later read fails too, so a
// parser can read a whole record and test Failed() once at the end.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

class BinaryWriter {
public:
    void WriteU8(uint8_t v) { _bytes.push_back(char(v)); }
    void WriteU16(uint16_t v) { WriteLe(v, 2); }
    void WriteU32(uint32_t v) { WriteLe(v, 4); }
    void WriteU64(uint64_t v) { WriteLe(v, 8); }
    // IEEE 754 binary64, little-endian; every bit pattern (NaN payloads too) is kept.
    void WriteF64(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        WriteU64(bits);
    }
    void WriteBytes(std::string_view bytes) { _bytes.append(bytes); }
    // A 32-bit byte length followed by the bytes.
    void WriteString32(std::string_view text) {
        WriteU32(uint32_t(text.size()));
        WriteBytes(text);
    }

    const std::string& Bytes() const { return _bytes; }
    std::string Take() { return std::move(_bytes); }

private:
    void WriteLe(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) _bytes.push_back(char((v >> (8 * i)) & 0xFF));
    }
    std::string _bytes;
};

class BinaryReader {
public:
    explicit BinaryReader(std::string_view input) : _in(input) {}

    bool ReadU8(uint8_t& v) {
        uint64_t x = 0;
        if (!ReadLe(x, 1)) return false;
        v = uint8_t(x);
        return true;
    }
    bool ReadU16(uint16_t& v) {
        uint64_t x = 0;
        if (!ReadLe(x, 2)) return false;
        v = uint16_t(x);
        return true;
    }
    bool ReadU32(uint32_t& v) {
        uint64_t x = 0;
        if (!ReadLe(x, 4)) return false;
        v = uint32_t(x);
        return true;
    }
    bool ReadU64(uint64_t& v) { return ReadLe(v, 8); }
    bool ReadF64(double& v) {
        uint64_t bits = 0;
        if (!ReadU64(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    // Exactly `n` bytes, or failure without allocating when fewer are left.
    bool ReadBytes(size_t n, std::string_view& out) {
        if (_failed || n > Remaining()) return Fail();
        out = _in.substr(_pos, n);
        _pos += n;
        return true;
    }
    // A 32-bit length and that many bytes; fails if the length exceeds `maxLength` or the input.
    bool ReadString32(std::string& out, size_t maxLength = SIZE_MAX) {
        uint32_t len = 0;
        if (!ReadU32(len)) return false;
        if (len > maxLength) return Fail();
        std::string_view bytes;
        if (!ReadBytes(len, bytes)) return false;
        out.assign(bytes);
        return true;
    }
    // A 32-bit count of items that each take at least `minItemBytes` bytes; fails when that many
    // items cannot fit in what is left, so the caller may reserve `count` safely.
    bool ReadCount32(uint32_t& count, size_t minItemBytes) {
        if (!ReadU32(count)) return false;
        if (minItemBytes > 0 && count > Remaining() / minItemBytes) return Fail();
        return true;
    }

    size_t Remaining() const { return _in.size() - _pos; }
    bool AtEnd() const { return _pos == _in.size(); }
    bool Failed() const { return _failed; }
    // Marks the input as bad (a parser found a value it cannot accept).
    bool Fail() {
        _failed = true;
        return false;
    }

private:
    bool ReadLe(uint64_t& v, size_t n) {
        if (_failed || n > Remaining()) return Fail();
        v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t(static_cast<unsigned char>(_in[_pos + i])) << (8 * i);
        _pos += n;
        return true;
    }
    std::string_view _in;
    size_t _pos = 0;
    bool _failed = false;
};

}  // namespace engine
