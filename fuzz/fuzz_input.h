#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A failed invariant is a finding: print what broke and stop, so libFuzzer
// keeps the input as a crash file.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Reads fuzz bytes front to back; running out yields zeros and empty texts.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    int64_t int64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return int64_t(v);
    }

    // The rest as text. Odd modes read raw UTF-16 units, so lone surrogates
    // (a broken clipboard) reach the code too; even modes read UTF-8.
    QString rest(uint8_t mode)
    {
        const char *p = reinterpret_cast<const char *>(m_data + m_at);
        const size_t n = m_size - m_at;
        m_at = m_size;
        if (mode % 2 == 0)
            return QString::fromUtf8(p, qsizetype(n));
        QString s(qsizetype(n / 2), Qt::Uninitialized);
        std::memcpy(s.data(), p, (n / 2) * 2);
        return s;
    }

    // Text up to the next 0xFF byte (or the end), as UTF-8.
    QString part()
    {
        const size_t from = m_at;
        while (m_at < m_size && m_data[m_at] != 0xFF)
            ++m_at;
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(m_data + from), qsizetype(m_at - from));
        if (m_at < m_size)
            ++m_at;
        return s;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

inline QString asciiDigits(const QString &s)
{
    QString out;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

// Only digits and single spaces, neither leading nor trailing.
inline bool isGroupedDigits(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u' ') {
            if (i == 0 || i == s.size() - 1 || s.at(i - 1) == u' ')
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}
