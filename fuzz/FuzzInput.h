#pragma once
// The bytes of one fuzz input, taken from the front: single bytes for choices, runs of bytes
// for data. An exhausted input gives zeros and empty runs, so a target never reads past it.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    size_t remaining() const { return m_size - m_pos; }

    uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }
    // A choice among count values (count > 0).
    int pick(int count) { return byte() % count; }
    QByteArray bytes(size_t count) {
        if (count > remaining())
            count = remaining();
        const QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(count));
        m_pos += count;
        return out;
    }
    // Everything not taken yet.
    QByteArray rest() { return bytes(remaining()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A broken promise of the code under test: reported, then abort() so that libFuzzer keeps the
// input (and the replay run fails).
[[noreturn]] inline void Violated(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

} // namespace qm::fuzz

#define QM_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::qm::fuzz::Violated(#condition, __FILE__, __LINE__);                                  \
    } while (0)
